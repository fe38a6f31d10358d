// Option tables, the paper list and the paper names of each paper source, in
// the build's language and code page.
#include "common/build_identity.h"
#include "common/option_tables.h"
#include "common/paper_names.h"
#include "common/paper_tables.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

namespace {

// Stands in for a combo box: keeps what it is told.
struct recording_list {
  // Starts with a stale entry, so a fill that did not call ResetContent first would end with one
  // row too many.
  std::vector<std::string> items{"left from before"};
  int selection = -1;

  void ResetContent() { items.clear(); }
  // Answers the position of the new entry, as a combo box does: the first text after a reset gets
  // 0.
  int AddString(const char* text) {
    items.emplace_back(text);
    return static_cast<int>(items.size()) - 1;
  }
  int SetCurSel(int index) {
    selection = index;
    return index;
  }
};

struct option_case {
  const char* name;
  const option_row* table;
  // One expected value per row with the end row left out, so its size is also the expected row
  // count.
  std::vector<int> values;
};

// Row index and stored value are different things: colour correction holds 0 and 2 in rows 0 and
// 1, and row 2 of the gamma table holds 220.
const option_case option_cases[] = {
    {"gamma", gamma_table, {150, 180, 220}},
    {"colour correction", color_correct_table, {0, 2}},
    {"cut method", cut_method_table, {0, 1, 2, 3}},
    {"platen gap", platen_gap_table, {0, 1, 2, 3, 4}},
    {"roll eject", eject_roller_table, {0, 1, 2, 3}},
};

TEST(OptionTables, ListHoldsTheRowsUpToTheEndRowAndSelectsTheStoredRow) {
  for (const option_case& c : option_cases) {
    SCOPED_TRACE(c.name);
    const int rows = static_cast<int>(c.values.size());
    recording_list list;
    // Asks for the last row, the highest index that still has an entry. For gamma that is 2, which
    // cannot be mistaken for the initial selection of -1.
    fill_list(list, c.table, rows - 1);
    // Stops on a wrong count, since the loop below indexes items by the expected number of rows.
    ASSERT_EQ(static_cast<int>(list.items.size()), rows);
    EXPECT_EQ(option_row_count(c.table), rows);
    for (int i = 0; i < rows; ++i) {
      EXPECT_EQ(list.items[i], c.table[i].name);
      EXPECT_EQ(c.table[i].value, c.values[i]) << "row " << i;
    }
    EXPECT_EQ(list.selection, rows - 1);
    // The end row holds value 0, but so does row 0 of the cut method table, so a zero value alone
    // does not mark the end.
    EXPECT_EQ(c.table[rows].value, 0);
  }
}

// A gamma value is a hundred times the number in its name: row 1 reads "1.8" and stores 180.
TEST(OptionTables, GammaNamesAreTheGammaValues) {
  EXPECT_STREQ(gamma_table[0].name, "1.5");
  EXPECT_STREQ(gamma_table[1].name, "1.8");
  EXPECT_STREQ(gamma_table[2].name, "2.2");
}

TEST(PaperList, OffersEightPapersForMatteBlackAndElevenForPhotoBlack) {
  recording_list matte;
  fill_list(matte, matte_black_media_names, 0);
  recording_list photo;
  // Position 10 is the eleventh paper, which only the photo black list has.
  fill_list(photo, photo_black_media_names, 10);
  EXPECT_EQ(matte.items.size(), 8u);
  EXPECT_EQ(photo.items.size(), 11u);
  EXPECT_EQ(media_name_count(matte_black_media_names), 8);
  EXPECT_EQ(media_name_count(photo_black_media_names), 11);
  EXPECT_EQ(photo.selection, 10);
  // A paper index means the same medium with either cartridge.
  for (int i = 0; i < 8; ++i) EXPECT_EQ(matte.items[i], photo.items[i]) << "row " << i;
  for (const std::string& name : photo.items)
    EXPECT_EQ(std::count(photo.items.begin(), photo.items.end(), name), 1) << name;
}

// Texts of one language, written with the bytes of its code page.
struct language_texts {
  // Matched against build_identity::language to pick the entry. The digit that ends each other
  // field's name is the row where the text is expected.
  const char* language;
  const char* color_correct_0;
  const char* cut_method_1;
  const char* eject_roller_3;
  const char* photo_paper_9;
  const char* borderless_name_0;
  const char* manual_feed_name_0;
};

// The Spanish photo paper name is split into two literals because a hex escape takes in every hex
// digit that follows: the "f" after "\xE1" would become part of the number. A blank at the end of
// a text belongs to the text.
const language_texts texts_by_language[] = {
    {"sp",
     "Foto real",
     "Papel Fino",
     "Rollo Normal",
     "Papel fotogr\xE1"
     "fico brillante",
     "Carta_Vert._Rollo_Sin_M\xE1rgenes",
     "Carta_Alim._Manual"},
    {"ge",
     "Fotorealistisch",
     "D\xFCnnes Papier ",
     "Keine Walze-Normales Rollenpapier",
     "Fotopapier gl\xE4nzend",
     "Letter_Hoch._Rolle_Randlos",
     "Letter_Manuelle_Zuf\xFChrung"},
    {"ko",
     "\xBB\xE7\xC1\xF8\xC3\xB3\xB7\xB3",
     "\xBE\xE3\xC0\xBA \xBF\xEB\xC1\xF6 ",
     "\xB7\xD1\xB7\xAF \xBE\xF8\xC0\xBD-\xC0\xCF\xB9\xDD \xB7\xD1 \xBF\xEB\xC1\xF6 ",
     "\xB1\xA4\xC5\xC3 \xC0\xCE\xC8\xAD\xC1\xF6",
     "\xB7\xB9\xC5\xCD_\xBC\xBC\xB7\xCE_\xB9\xAB\xBF\xA9\xB9\xE9_\xB7\xD1",
     "\xB7\xB9\xC5\xCD_\xBC\xF6\xB5\xBF_\xB1\xDE\xC1\xF6"},
    {"tc",
     "\xBCv\xB9\xB3\xBCg\xAFu",
     "\xC1\xA1\xAF\xC8",
     "\xA4@\xAF\xEB\xBAu\xB5\xA9\xAF\xC8\xBC\xD2\xA6\xA1",
     "\xABG\xAD\xB1\xAC\xDB\xAF\xC8",
     "Letter_\xAA\xBD\xA6\xA1_\xB5L\xC3\xE4\xAC\xC9_\xBAu\xB5\xA9\xAF\xC8",
     "Letter_\xA4\xE2\xB0\xCA\xB6i\xAF\xC8"},
};

const language_texts& build_texts() {
  for (const language_texts& texts : texts_by_language) {
    if (std::strcmp(texts.language, build_identity::language) == 0) return texts;
  }
  // Records the failure without leaving, because the function must still return a reference; the
  // first entry serves, and the test fails whatever the comparisons give.
  ADD_FAILURE() << "no texts for " << build_identity::language;
  return texts_by_language[0];
}

TEST(LanguageTexts, NamesAreInTheBuildCodePageWithTheirTrailingBlanks) {
  const language_texts& expected = build_texts();
  EXPECT_STREQ(color_correct_table[0].name, expected.color_correct_0);
  EXPECT_STREQ(cut_method_table[1].name, expected.cut_method_1);
  EXPECT_STREQ(eject_roller_table[3].name, expected.eject_roller_3);
  EXPECT_STREQ(photo_black_media_names[9], expected.photo_paper_9);
  EXPECT_STREQ(paper_names::name(paper_source::borderless_roll, 0), expected.borderless_name_0);
  EXPECT_STREQ(paper_names::name(paper_source::manual_feed, 0), expected.manual_feed_name_0);
}

TEST(PaperNames, EachSourceNamesEveryRowOfItsPaperSizeTable) {
  // Sized by source_count, so a source added without a number here is expected to have 0 names.
  const int counts[paper_names::source_count] = {13, 9, 11, 9, 9};
  for (int source = 0; source < paper_names::source_count; ++source) {
    EXPECT_EQ(paper_names::count(source), counts[source]) << "source " << source;
    EXPECT_EQ(paper_names::count(source), paper_size_tables[source].row_count) << "source " << source;
    // The last name sits at count - 1: with 13 names, "UserDefined" is at position 12.
    EXPECT_STREQ(paper_names::name(source, counts[source] - 1), "UserDefined") << "source " << source;
  }
}

TEST(PaperNames, OutsideTheListsThereIsNoName) {
  EXPECT_EQ(paper_names::count(-1), 0);
  EXPECT_EQ(paper_names::count(paper_names::source_count), 0);
  EXPECT_EQ(paper_names::name(-1, 0), nullptr);
  EXPECT_EQ(paper_names::name(paper_names::source_count, 0), nullptr);
  EXPECT_EQ(paper_names::name(paper_source::roll, -1), nullptr);
  // 13 and 9 are the counts of these two lists, hence the first positions past their ends.
  EXPECT_EQ(paper_names::name(paper_source::roll, 13), nullptr);
  EXPECT_EQ(paper_names::name(paper_source::save_roll, 9), nullptr);
}

// The media name is matched by prefix and the last equal entry wins, so no
// entry may begin with a later one; a backslash byte would split the name in
// the description file's paths.
TEST(PaperNames, EveryNameFindsItsOwnPositionAndHoldsNoBackslash) {
  for (int source = 0; source < paper_names::source_count; ++source) {
    const int count = paper_names::count(source);
    for (int i = 0; i < count; ++i) {
      const char* earlier = paper_names::name(source, i);
      // A null name must stop the test here, as the string functions below would read through it.
      ASSERT_NE(earlier, nullptr);
      // Searches bytes, not characters, so it also finds a double-byte character whose trail byte
      // is 5C.
      EXPECT_EQ(std::strchr(earlier, '\\'), nullptr) << earlier;
      // Strictly less, which leaves room for the terminating zero in option_name_size bytes.
      EXPECT_LT(std::strlen(earlier), static_cast<size_t>(option_name_size)) << earlier;
      for (int j = i + 1; j < count; ++j) {
        const char* later = paper_names::name(source, j);
        // Compares only as many bytes as the later name has. An earlier "AB_C" and a later "AB"
        // agree over 2 bytes and fail; an earlier "AB" and a later "AB_C" differ at the third byte
        // and pass.
        EXPECT_NE(std::strncmp(earlier, later, std::strlen(later)), 0)
            << "source " << source << ": " << later << " takes " << earlier;
      }
    }
  }
}

}  // namespace
