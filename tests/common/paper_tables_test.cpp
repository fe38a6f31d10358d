// Paper-size tables, print-mode tables and the ink codes.
#include "common/paper_tables.h"

#include <gtest/gtest.h>

#include <cstring>

namespace {

TEST(PaperSizeTables, EveryTableEndsInTheUserDefinedRow) {
  // Sized by paper_source::count and indexed by source, so the numbers must stand in the order of
  // the source values.
  const int counts[paper_source::count] = {13, 9, 11, 9, 9};
  for (int source = 0; source < paper_source::count; ++source) {
    const paper_size_table& table = paper_size_tables[source];
    ASSERT_EQ(table.row_count, counts[source]) << "source " << source;
    // Read only after the row count has been asserted, because a count of 0 would index row -1.
    const paper_size_row& last = table.rows[table.row_count - 1];
    EXPECT_STREQ(last.name, "UserDefined");
    // Code 256 does not identify this row: the borderless roll rows carry it too. The name is what
    // tells it apart.
    EXPECT_EQ(last.code, 256);
    // The OR is 0 only if all four sizes are 0, so one check covers them.
    EXPECT_EQ(last.width | last.height | last.printable_width | last.printable_height, 0);
    for (int row = 0; row < table.row_count - 1; ++row) {
      EXPECT_STRNE(table.rows[row].name, "UserDefined") << "source " << source << " row " << row;
    }
  }
}

TEST(PaperSizeTables, RowsHoldThePrintersSizes) {
  struct case_ {
    int source;
    int row;
    // Initialised in the order name, code, width, height, printable width, printable height.
    paper_size_row expected;
  };
  // Sizes count 360 to the inch: Letter, 8.5 by 11 inches, is 3060 by 3960. The borderless rows
  // print wider than the paper, 4293 against 4209 for A4 landscape.
  const case_ cases[] = {
      {paper_source::roll, 1, {"A4 Roll Paper Portrait", 9, 2976, 4209, 2892, 4125}},
      {paper_source::roll, 5, {"A2 Roll Paper Portrait", 257, 5953, 8419, 5869, 8335}},
      {paper_source::save_roll, 4, {"ANSI B Save Roll Paper", 262, 3960, 6120, 3876, 6120}},
      {paper_source::borderless_roll, 2, {"A4 Roll Borderless Landscape", 256, 4209, 3005, 4293, 3005}},
      {paper_source::borderless_roll, 9, {"ARCH B Roll Borderless Portrait", 256, 4320, 6508, 4404, 6508}},
      {paper_source::manual_feed, 5, {"ANSI C Manual Feed", 261, 6120, 7920, 6036, 7680}},
      {paper_source::paper_tray, 0, {"Letter Paper Tray", 1, 3060, 3960, 2976, 3720}},
  };
  for (const case_& c : cases) {
    const paper_size_row* row = find_paper_size_row(c.source, c.row);
    ASSERT_NE(row, nullptr);
    SCOPED_TRACE(c.expected.name);
    // Names are zero-filled, so the whole row compares as bytes.
    EXPECT_EQ(std::memcmp(row, &c.expected, sizeof(paper_size_row)), 0);
    // Repeats two fields already covered by the byte comparison, so that a failure shows their
    // values and not just a nonzero result.
    EXPECT_EQ(row->code, c.expected.code);
    EXPECT_EQ(row->printable_height, c.expected.printable_height);
  }
}

// Each source keeps its own margins around every named size.
TEST(PaperSizeTables, PrintableAreaFollowsTheMarginsOfTheSource) {
  // Signed change from paper size to printable size. Letter from the tray goes from 3060 by 3960
  // to 2976 by 3720, a change of -84 and -240.
  struct margins {
    int source;
    int width_change;
    int height_change;
  };
  const margins cases[] = {
      {paper_source::roll, -84, -84},
      {paper_source::save_roll, -84, 0},
      {paper_source::borderless_roll, 84, 0},
      {paper_source::manual_feed, -84, -240},
      {paper_source::paper_tray, -84, -240},
  };
  for (const margins& m : cases) {
    const paper_size_table& table = paper_size_tables[m.source];
    // Leaves out the last row, UserDefined, whose zero sizes follow no margin.
    for (int i = 0; i < table.row_count - 1; ++i) {
      const paper_size_row& row = table.rows[i];
      EXPECT_EQ(row.printable_width, row.width + m.width_change) << row.name;
      EXPECT_EQ(row.printable_height, row.height + m.height_change) << row.name;
      if (m.source == paper_source::borderless_roll) {
        EXPECT_EQ(row.code, 256) << row.name;
      }
    }
  }
}

TEST(PaperSizeTables, ManualFeedHasTheSizesOfThePaperTray) {
  const paper_size_table& manual = paper_size_tables[paper_source::manual_feed];
  const paper_size_table& tray = paper_size_tables[paper_source::paper_tray];
  // Both tables are indexed by the same i below, so unequal counts must stop the test.
  ASSERT_EQ(manual.row_count, tray.row_count);
  for (int i = 0; i < manual.row_count; ++i) {
    // Compares the five numbers from code onward and skips the names, which differ by source. This
    // relies on the sizes following code in the row without a gap.
    EXPECT_EQ(std::memcmp(&manual.rows[i].code, &tray.rows[i].code, 5 * sizeof(std::int32_t)), 0) << i;
  }
}

TEST(PaperSizeTables, RowsOutsideATableAreNotFound) {
  EXPECT_EQ(find_paper_size_row(-1, 0), nullptr);
  EXPECT_EQ(find_paper_size_row(paper_source::count, 0), nullptr);
  EXPECT_EQ(find_paper_size_row(paper_source::roll, -1), nullptr);
  EXPECT_EQ(find_paper_size_row(paper_source::roll, 13), nullptr);
  EXPECT_EQ(find_paper_size_row(paper_source::save_roll, 9), nullptr);
  // The counterpart of the check for row 13: 12 is the last row of the roll table and must still
  // be found.
  EXPECT_NE(find_paper_size_row(paper_source::roll, 12), nullptr);
}

// Expected values that vary between the tables. A field named c2, c3 or c10 is the value of that
// column in every row; the last three hold only for the rows in their names.
struct mode_table_case {
  const char* name;
  bool color_output;
  bool color8_mode;
  int rows;
  int c2;
  int c3;
  int c10;
  int row0_c8;
  int c6_even_8_to_14;
  int c7_even_8_to_14;
};

// Color8Mode adds rows 16 to 21 and changes column 2 from 1 to 9. Without colour output, columns 3
// and 10 are 0 in both tables.
const mode_table_case mode_tables[] = {
    {"colour", true, false, 16, 1, 1, 2, 3, 360, 720},
    {"colour, Color8Mode", true, true, 22, 9, 9, 2, 1, 720, 360},
    {"monochrome", false, false, 16, 1, 0, 0, 3, 360, 720},
    {"monochrome, Color8Mode", false, true, 22, 9, 0, 0, 1, 720, 720},
};

// Media type and c12 by mode row, the same in every table.
const int media_type_by_row[22] = {1,   1,   332, 332, 1,   1,   305, 305, 318, 318, 306,
                                   306, 274, 274, 330, 330, 360, 360, 307, 307, 308, 308};
// Indexed by row like the media types; a table of 16 rows uses only the first 16 entries.
const int c12_by_row[22] = {1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 2, 2, 2, 2, 1, 1, 3, 3, 3, 3, 3, 3};

TEST(PrintModeTables, TableIsChosenByColourOutputAndColor8Mode) {
  for (const mode_table_case& t : mode_tables) {
    SCOPED_TRACE(t.name);
    const print_mode_table& table = select_print_mode_table(t.color_output, t.color8_mode);
    // Has to stop on a mismatch: the two arrays indexed by r below hold 22 entries.
    ASSERT_EQ(table.row_count, t.rows);
    for (int r = 0; r < table.row_count; ++r) {
      const std::int32_t* c = table.rows[r].c;
      SCOPED_TRACE(r);
      EXPECT_EQ(c[0], media_type_by_row[r]);
      EXPECT_EQ(c[1], 7);
      EXPECT_EQ(c[2], t.c2);
      EXPECT_EQ(c[3], t.c3);
      // Rows come in pairs with one media type, the even row at 360 and the odd one at 720: rows 2
      // and 3 are both type 332.
      EXPECT_EQ(c[4], r % 2 == 0 ? 360 : 720);
      EXPECT_EQ(c[5], c[4]);
      EXPECT_EQ(c[10], t.c10);
      EXPECT_EQ(c[11], 1024);
      EXPECT_EQ(c[12], c12_by_row[r]);
      EXPECT_EQ(c[13], 100);
      EXPECT_EQ(c[14] | c[15] | c[16], 0);
    }
  }
}

TEST(PrintModeTables, RowFourAloneHasNoDirectionFlagsAndColumnNineOne) {
  for (const print_mode_table& table : print_mode_tables) {
    for (int r = 0; r < table.row_count; ++r) {
      const std::int32_t* c = table.rows[r].c;
      const bool plain = c[8] == 0 && c[9] == 1;
      // Checks both directions: row 4 must have this pair of values and no other row may.
      EXPECT_EQ(plain, r == 4) << "row " << r;
      if (r != 4) {
        EXPECT_EQ(c[9], 2) << "row " << r;
      }
    }
  }
}

TEST(PrintModeTables, DirectionFlagsOfTheFirstRowsDependOnColor8Mode) {
  // Starts at row 1, because row 0 depends on the table. Entry 3 is therefore row 4 with 0, and
  // entry 5 is row 6 with 1.
  const int c8_from_row_1[15] = {3, 3, 3, 0, 3, 1, 3, 3, 3, 3, 3, 3, 3, 3, 3};
  for (const mode_table_case& t : mode_tables) {
    SCOPED_TRACE(t.name);
    const print_mode_table& table = select_print_mode_table(t.color_output, t.color8_mode);
    EXPECT_EQ(table.rows[0].c[8], t.row0_c8);
    for (int r = 1; r < 16; ++r) EXPECT_EQ(table.rows[r].c[8], c8_from_row_1[r - 1]) << "row " << r;
    // Does nothing for the tables of 16 rows.
    for (int r = 16; r < table.row_count; ++r) EXPECT_EQ(table.rows[r].c[8], 3) << "row " << r;
  }
}

TEST(PrintModeTables, ColumnsSixAndSevenPerTable) {
  for (const mode_table_case& t : mode_tables) {
    SCOPED_TRACE(t.name);
    const print_mode_table& table = select_print_mode_table(t.color_output, t.color8_mode);
    const bool color8 = t.color8_mode;
    // Row 0 is the one row outside 8 to 14 whose column 6 changes with Color8Mode.
    EXPECT_EQ(table.rows[0].c[6], color8 ? 360 : 720);
    EXPECT_EQ(table.rows[0].c[7], 360);
    EXPECT_EQ(table.rows[2].c[6], 720);
    EXPECT_EQ(table.rows[2].c[7], 360);
    for (int r : {4, 6}) {
      EXPECT_EQ(table.rows[r].c[6], 360) << "row " << r;
      EXPECT_EQ(table.rows[r].c[7], 360) << "row " << r;
    }
    for (int r = 8; r <= 15; ++r) {
      // The even rows differ by table: 360 and 720 without Color8Mode, 720 and 360 with it in
      // colour, 720 twice with it in monochrome. The odd rows hold 720 in both columns everywhere.
      const bool even = r % 2 == 0;
      EXPECT_EQ(table.rows[r].c[6], even ? t.c6_even_8_to_14 : 720) << "row " << r;
      EXPECT_EQ(table.rows[r].c[7], even ? t.c7_even_8_to_14 : 720) << "row " << r;
    }
    for (int r = 1; r < table.row_count; r += 2) {
      EXPECT_EQ(table.rows[r].c[6], 720) << "row " << r;
      EXPECT_EQ(table.rows[r].c[7], 720) << "row " << r;
    }
    for (int r = 16; r < table.row_count; ++r) {
      EXPECT_EQ(table.rows[r].c[6], 720) << "row " << r;
      EXPECT_EQ(table.rows[r].c[7], 720) << "row " << r;
    }
  }
}

TEST(InkRecordTemplate, HoldsTheInkCodesInOrder) {
  // Fixes the size at compile time, so a fifth value could not be added unnoticed by the four
  // checks below.
  static_assert(sizeof(ink_record_template) == 8, "four 16-bit values");
  EXPECT_EQ(ink_record_template[0], 1);
  // 11 is expected twice, at positions 1 and 2; the repetition is part of the record.
  EXPECT_EQ(ink_record_template[1], 11);
  EXPECT_EQ(ink_record_template[2], 11);
  EXPECT_EQ(ink_record_template[3], 0);
}

}  // namespace
