// The page raster of a picture: colour space and pixel kind, the page image
// and its fill, grey tables, the picture counter, the file writer,
// checkpointing, the print processing module check and the substitution
// indices.
#include <gtest/gtest.h>

#include "common/lang/device_texts.h"
#include "drawing_fixture.h"

namespace {

using PageRaster = DrawingTest;

// A bitonal page has no palette and no substitutions to look up, so the grey flags stay 0 and the
// first compare index is -1, the mark for "no row found".
TEST_F(PageRaster, BitonalPageIsFilledWithoutInk) {
  RASTER_Driver& d = page(2, 360);
  EXPECT_EQ(d.m_color_space.get(), csBitonal);
  EXPECT_EQ(d.m_pixel_kind, 1);
  ASSERT_NE(d.m_page_image, nullptr);
  ASSERT_NE(d.m_write_context, nullptr);
  // The page size members hold the last dot's index, so the image is one dot larger in both
  // directions. Sizing it by the members alone would lose the right column and the bottom row.
  EXPECT_EQ(d.m_page_image->m_image->width(), d.m_page_width + 1);
  EXPECT_EQ(d.m_page_image->m_image->height(), d.m_page_height + 1);
  EXPECT_EQ(pixels_other_than(0), 0);
  EXPECT_EQ(rgb_grey_flag, 0);
  EXPECT_EQ(palette_grey_flag, 0);
  EXPECT_EQ(d.m_compare_index[0], -1);
  EXPECT_EQ(d.m_cancel_monitor, &m_monitor);
  EXPECT_EQ(current_device, nullptr);
  EXPECT_EQ(d.m_write_failed, 0);
}

struct rgb_case {
  int entry;  // index in the description file's list
  std::int32_t pixel_kind;
  std::int32_t grey_flag;
};
class RgbPage : public DrawingTest, public testing::WithParamInterface<rgb_case> {};

TEST_P(RgbPage, TakesPixelKindFillAndGreyFlagFromTheEntry) {
  RASTER_Driver& d = configured(1, 360);
  // The entry is changed after configured() has run, so the definition must be handed over and the
  // page set-up run again. Without both calls the device would still work from the entry it was
  // first configured with.
  select_entry(GetParam().entry);
  d.set_plotter_definition(m_job.get());
  d.establish_configuration();
  // Set after the set-up and before the picture begins, because the fill uses the member's value
  // at that moment. The three colour bytes differ, so a fill with exchanged channels would be
  // noticed.
  d.m_background_color = 0xFF3020A0u;
  begun(d);
  EXPECT_EQ(d.m_color_space.get(), csRgb);
  EXPECT_EQ(d.m_pixel_kind, GetParam().pixel_kind);
  EXPECT_EQ(rgb_grey_flag, GetParam().grey_flag);
  EXPECT_EQ(pixels_other_than(0xFF3020A0u), 0);
}
// Entries 2, 3 and 4: true colour, 32-bit true colour and grey, at 360 dpi.
INSTANTIATE_TEST_SUITE_P(Entries, RgbPage, testing::Values(rgb_case{2, 3, 0}, rgb_case{3, 4, 0}, rgb_case{4, 3, 1}));

TEST_F(PageRaster, PalettePageMakesAColourSpaceOfThePalette) {
  RASTER_Driver& d = configured(0, 360);
  d.m_palette.make_unique();
  // The initialiser runs blue, green, red, alpha: this is red 10, green 20, blue 30. The colour
  // space keeps four bytes for an entry in the order red, green, blue, alpha, so red is at 4 * 7 =
  // 28 and blue at 30.
  d.m_palette.set_entry(7, DT_Palette_Entry{30, 20, 10, 255});
  begun(d);
  EXPECT_EQ(d.m_pixel_kind, 2);
  const csSpaceRep* space = d.m_color_space.get();
  ASSERT_NE(space, nullptr);
  EXPECT_EQ(space->kind(), csKindIndexed);
  EXPECT_EQ(space->count(), 256);
  EXPECT_EQ(space->references(), 2) << "the device's and the page image's";
  EXPECT_EQ(space->table()[4 * 7], 10);
  EXPECT_EQ(space->table()[4 * 7 + 2], 30);
  EXPECT_EQ(space->table()[4 * 7 + 3], 255);
  EXPECT_EQ(palette_rgb_table[7][0], 10);
  EXPECT_EQ(palette_rgb_table[7][2], 30);
  EXPECT_EQ(palette_grey_flag, 0);
  EXPECT_EQ(pixels_other_than(0), 0);
}

// The expected greys agree with weights of 0.30, 0.59 and 0.11 and the fraction dropped. Yellow,
// for example, gives 0.89 * 255 = 226.95 and so 226, where rounding would give 227. The palette's
// own entries must stay coloured; the grey goes into palette_rgb_table.
TEST_F(PageRaster, GreyPaletteRowsTakeTheLuminance) {
  RASTER_Driver& d = configured(0, 360);
  select_entry(1);  // 360 dpi, 256 greys
  d.set_plotter_definition(m_job.get());
  d.establish_configuration();
  struct row {
    int index;
    std::uint8_t r, g, b;
    std::int32_t y;
  };
  const row rows[] = {
      {10, 255, 0, 0, 76},
      {11, 0, 255, 0, 150},
      {12, 0, 0, 255, 28},
      {13, 255, 255, 0, 226},
      {14, 77, 77, 77, 77},
  };
  d.m_palette.make_unique();
  for (const row& r : rows) d.m_palette.set_entry(r.index, DT_Palette_Entry{r.b, r.g, r.r, 255});
  begun(d);
  EXPECT_EQ(palette_grey_flag, 1);
  // Each of the three columns must hold the same grey, so code reading any one of them gets the
  // luminance.
  for (const row& r : rows) {
    SCOPED_TRACE(r.index);
    EXPECT_EQ(palette_rgb_table[r.index][0], r.y);
    EXPECT_EQ(palette_rgb_table[r.index][1], r.y);
    EXPECT_EQ(palette_rgb_table[r.index][2], r.y);
    EXPECT_EQ(d.m_color_space.get()->table()[4 * r.index], r.r) << "the colour space keeps the colour";
  }
}

// Zero is passed over: -1 + 1 would be 0, and the counter takes 1 instead. The next picture then
// counts on normally to 2.
TEST_F(PageRaster, PictureCounterWrapsToOne) {
  RASTER_Driver& d = configured(2, 360);
  d.m_picture_counter = -1;
  begun(d);
  EXPECT_EQ(d.m_picture_counter, 1);
  d.begin_picture(&m_info);
  EXPECT_EQ(d.m_picture_counter, 2);
}

TEST_F(PageRaster, KeepsACopyOfTheDocumentInformation) {
  m_info.m_document_name = "plan.dwg";
  m_info.m_application_name = "Kivadex";
  m_info.m_page_number = 7;
  m_info.m_flags[2] = 9;
  RASTER_Driver& d = page(2, 360);
  // Changed after page() has begun the picture. A device that kept a reference to m_info instead
  // of a copy would now answer "other".
  m_info.m_document_name = "other";
  EXPECT_STREQ(d.m_document_info.m_document_name.c_str(), "plan.dwg");
  EXPECT_STREQ(d.m_document_info.m_application_name.c_str(), "Kivadex");
  EXPECT_EQ(d.m_document_info.m_page_number, 7);
  EXPECT_EQ(d.m_document_info.m_flags[2], 9);
}

TEST_F(PageRaster, WriterModuleIsLoadedOnlyForAnUnknownFileType) {
  // Empties the list of writers first, since a module loaded by an earlier test would leave BMP
  // listed and no load would be seen. The load counter runs on across tests, so it is compared
  // with the value read before the picture.
  ieTestResetWriters();
  RASTER_Driver& d = configured(2, 360);
  const int loads = ieTestCounters().writer_module_loads;
  begun(d);
  EXPECT_EQ(ieTestCounters().writer_module_loads, loads + 1) << "BMP comes with the writer module";
  d.begin_picture(&m_info);
  EXPECT_EQ(ieTestCounters().writer_module_loads, loads + 1) << "listed now: no second load";
}

TEST_F(PageRaster, FileTypeMissingAfterTheModuleLoadFails) {
  RASTER_Driver& d = configured(2, 360);
  d.m_ie_file_type = "bmp";  // compared byte for byte
  const raised_error e = raised_by([&] { begun(d); });
  EXPECT_EQ(e.message_id, 102);
  EXPECT_EQ(e.where, "RASTER_Driver::begin_picture");
  EXPECT_EQ(e.item, "Image Engine File Writer DLL load failure");
  EXPECT_EQ(e.source_id, "$Workfile: raster.cpp $ $Revision: 37 $");
  EXPECT_EQ(d.m_page_image, nullptr);
}

// Runs once with the plot job in the shoebox and once with no job at all; both must raise the same
// error. The unchanged image count shows that the folder is looked at before an image is made, so
// there is nothing to clean up.
TEST_F(PageRaster, NoTemporaryFolderFailsBeforeAnyImage) {
  const int made = ieTestCounters().images_made;
  for (const bool with_job : {true, false}) {
    m_plot_job.set_temporary_folder("");
    m_shoebox.set_job(with_job ? &m_plot_job : nullptr);
    RASTER_Driver& d = configured(2, 360);
    const raised_error e = raised_by([&] { begun(d); });
    EXPECT_EQ(e.item, "Failure enabling Image Engine checkpointing");
    EXPECT_EQ(d.m_page_image, nullptr);
    EXPECT_EQ(ieTestCounters().images_made, made);
  }
}

TEST_F(PageRaster, TemporaryFolderLongerThanItsBufferIsRefused) {
  RASTER_Driver& d = configured(2, 360);
  // The folder is replaced after the configuration, so it is the start of the page that reads it.
  // A path that does not fit must raise and not be cut short, as a cut path would name another
  // folder.
  m_plot_job.set_temporary_folder(std::string(300, 'a').c_str());
  EXPECT_EQ(raised_by([&] { begun(d); }).item, "Failure enabling Image Engine checkpointing");
}

// Each raise of the page's start through the engine's and the host's switches.
struct failure_case {
  const char* name;
  // A plain function pointer, so the lambdas in the table must not capture anything; they reach
  // the switches through ieTestSwitch().
  void (*arm)();
  const char* item;
};
// The memory case refuses two checks because a single refusal is followed by a purge and a second
// try, which would succeed. The other cases need just one failure.
const failure_case failures[] = {
    {"checkpointing",
     [] { ieTestSwitch().refuse_checkpointing = true; },
     "Failure enabling Image Engine checkpointing"},
    {"memory", [] { ieTestSwitch().refuse_memory_checks = 2; }, "Image Engine memory available failure"},
    {"image", [] { ieTestSwitch().fail_images = 1; }, "Image Engine main image creation failure"},
    {"invalid", [] { ieTestSwitch().invalid_images = 1; }, "Image Engine: Image is invalid"},
    {"context", [] { ieTestSwitch().fail_write_contexts = 1; }, "Image Engine make write context failure"},
};
class PageFailure : public DrawingTest, public testing::WithParamInterface<failure_case> {};

TEST_P(PageFailure, RaisesDeviceInitializationWithItsText) {
  RASTER_Driver& d = configured(0, 360);
  // Armed only once the device is configured, so that the set-up cannot use up a switch meant for
  // the start of the page.
  GetParam().arm();
  const raised_error e = raised_by([&] { begun(d); });
  EXPECT_EQ(e.message_id, 102);
  EXPECT_EQ(e.kind, 4) << "a severe error";
  EXPECT_EQ(e.item, GetParam().item);
  // Both pointers must be null whichever step failed, including the write context step. A
  // half-built page left behind could be taken for a usable one by later drawing calls.
  EXPECT_EQ(d.m_page_image, nullptr);
  EXPECT_EQ(d.m_write_context, nullptr);
}
// The names become part of the test names, so they must be unique and hold nothing but letters,
// digits and underscores.
INSTANTIATE_TEST_SUITE_P(Switches, PageFailure, testing::ValuesIn(failures),
                         [](const testing::TestParamInfo<failure_case>& info) { return std::string(info.param.name); });

// One refusal is armed: the first check fails, the purge runs, the second check passes and the
// page is made. The purge count must rise by exactly one.
TEST_F(PageRaster, MemoryCheckIsRetriedOnceAfterAPurge) {
  RASTER_Driver& d = configured(0, 360);
  ieTestSwitch().refuse_memory_checks = 1;
  const int purges = ieTestCounters().purges;
  begun(d);
  EXPECT_NE(d.m_page_image, nullptr);
  EXPECT_EQ(ieTestCounters().purges, purges + 1);
}

TEST_F(PageRaster, HolderNotAllocatedFails) {
  RASTER_Driver& d = configured(2, 360);
  // The first host allocation of the page is the holder.
  DK_Test_Fail_Allocation(1);
  const raised_error e = raised_by([&] { begun(d); });
  // Switched off directly after the call, before the expectations, so that the allocations they
  // make are not affected.
  DK_Test_Fail_Allocation(0);
  EXPECT_EQ(e.item, "Image Engine main image creation failure");
  EXPECT_EQ(d.m_page_image, nullptr);
}

TEST_F(PageRaster, ColourSystemOutsideTheThreeFails) {
  RASTER_Driver& d = configured(2, 360);
  // Written straight into the member, because set_plotter_definition() itself raises for a colour
  // system of 3 and the page would never begin.
  d.m_color_system = 3;
  const raised_error e = raised_by([&] { begun(d); });
  // The location names the dot callback although begin_picture() is running. The same location and
  // text are raised when the definition is taken, so the pair identifies the kind of error and not
  // the caller.
  EXPECT_EQ(e.where, "raster_plotter_draw_dci_dot");
  EXPECT_EQ(e.item, "Invalid color system or palette depth");
}

// Unlike the other failures here, this one comes after the page image exists, and the image is
// kept. Code that handles the error must not conclude from it that there is no page.
TEST_F(PageRaster, MissingPrintModuleShowsTheMessageBoxFirst) {
  RASTER_Driver& d = configured(2, 360);
  std::strcpy(module_directory, "C:\\nowhere\\drv\\");
  const raised_error e = raised_by([&] { begun(d); });
  EXPECT_EQ(e.message_id, 102);
  EXPECT_EQ(e.item, "");
  // Asserted, not just expected, because the next lines index the first box and would read past
  // the end of an empty list.
  ASSERT_EQ(win32::message_boxes().size(), 1u);
  EXPECT_EQ(win32::message_boxes()[0].text, qmod1_missing_text);
  EXPECT_EQ(win32::message_boxes()[0].caption, qmod1_missing_caption);
  EXPECT_EQ(win32::message_boxes()[0].type, static_cast<UINT>(MB_ICONSTOP | MB_OK));
  EXPECT_NE(d.m_page_image, nullptr) << "the page stays until the device goes";
}

TEST_F(PageRaster, NextPictureReplacesThePageWithoutLeaks) {
  RASTER_Driver& d = page(1, 360);
  // Read when the first page is alive, so an equal count after the second picture means that the
  // old image was released as the new one was made.
  const int alive = ieTestCounters().images_alive;
  d.begin_picture(&m_info);
  EXPECT_EQ(ieTestCounters().images_alive, alive);
  EXPECT_EQ(ieTestCounters().write_contexts_alive, m_engine.write_contexts_alive + 1);
}

// The answer must be "not cancelled" in two states: before a picture has begun, and during a
// picture whose job has no monitor.
TEST_F(PageRaster, CancelMonitorMissingAnswersNotCancelled) {
  RASTER_Driver& d = device();
  EXPECT_FALSE(d.is_plot_cancelled());
  m_plot_job.set_cancel_monitor(nullptr);
  page(2, 360);
  EXPECT_FALSE(d.is_plot_cancelled());
  // The call is its own check: with no monitor to ask, it has to return without raising or reading
  // through a null pointer.
  d.update(DT_Int_Rect{});
}

// Substitution indices over a palette the test lays out.
class Substitution : public DrawingTest {
 protected:
  // Fills all 256 rows with grey 200, then lays the given colours over them in the palette and the
  // table alike. configured() has to come first, since taking the definition writes the palette
  // anew. Substitution is switched on here, but a pair takes part only when the test also sets its
  // m_convert_color.
  RASTER_Driver& with_palette(const std::vector<std::pair<int, RASTER_RGB>>& entries) {
    RASTER_Driver& d = configured(0, 360);
    d.m_palette.make_unique();
    // The palette and its table rows, as the palette set-up leaves them.
    for (int i = 0; i < 256; ++i) {
      d.m_palette.set_entry(i, DT_Palette_Entry{200, 200, 200, 255});
      palette_rgb_table[i][0] = palette_rgb_table[i][1] = palette_rgb_table[i][2] = 200;
    }
    for (const auto& [index, c] : entries) {
      d.m_palette.set_entry(index, DT_Palette_Entry{c.blue, c.green, c.red, 255});
      palette_rgb_table[index][0] = c.red;
      palette_rgb_table[index][1] = c.green;
      palette_rgb_table[index][2] = c.blue;
    }
    d.m_change_color = 1;
    return d;
  }
};

// Pair 0 looks for red, finds it in rows 20 and 40 and keeps 40; its blue is in row 50. Pair 1
// looks for blue and gets row 50; its swap colour 1, 2, 3 is in no row, so it is written over row
// 50 and the swap index points there too. Pair 2 is not switched on and stays at -1.
TEST_F(Substitution, CompareTakesTheLastEqualRowAndSwapIsWrittenWhenMissing) {
  RASTER_Driver& d = with_palette({{20, {255, 0, 0}}, {40, {255, 0, 0}}, {50, {0, 0, 255}}});
  d.m_convert_color[0] = 1;
  d.m_compare_color[0] = {255, 0, 0};
  d.m_swap_color[0] = {0, 0, 255};
  d.m_convert_color[1] = 1;
  d.m_compare_color[1] = {0, 0, 255};  // found in row 50 and, after row 1, in 40
  d.m_swap_color[1] = {1, 2, 3};
  begun(d);
  EXPECT_EQ(d.m_compare_index[0], 40);
  EXPECT_EQ(d.m_swap_index[0], 50);
  EXPECT_EQ(d.m_compare_index[1], 50);
  EXPECT_EQ(d.m_swap_index[1], 50) << "a swap colour not in the table goes into the compare row";
  EXPECT_EQ(palette_rgb_table[50][0], 1);
  EXPECT_EQ(palette_rgb_table[50][2], 3);
  EXPECT_EQ(d.m_compare_index[2], -1);
}

TEST_F(Substitution, ReplacedPaletteEntriesKeepTheirTableRow) {
  RASTER_Driver& d = with_palette({{30, {9, 9, 9}}});
  // The palette entry still reads 9, 9, 9 while its table row now reads 1, 9, 9. The search goes
  // by the table, so the compare colour is not found, and beginning the page must not refill the
  // row from the palette.
  palette_rgb_table[30][0] = 1;
  d.m_convert_color[2] = 1;
  d.m_compare_color[2] = {9, 9, 9};
  d.m_swap_color[2] = {200, 200, 200};
  begun(d);
  EXPECT_EQ(palette_rgb_table[30][0], 1);
  EXPECT_EQ(d.m_compare_index[2], -1) << "the compare colour is gone from the table";
}

// With no black among the rows the index falls back to 1, and the 77 set beforehand shows that an
// old value is overwritten. With black in rows 5 and 9 the first one wins, the opposite of the
// compare search, which keeps the last equal row.
TEST_F(Substitution, BlackIndexIsTheFirstBlackRowOrOne) {
  {
    RASTER_Driver& d = with_palette({});
    d.m_draw2black = 1;
    d.m_black_index = 77;
    begun(d);
    EXPECT_EQ(d.m_black_index, 1);
  }
  {
    RASTER_Driver& d = with_palette({{5, {0, 0, 0}}, {9, {0, 0, 0}}});
    d.m_draw2black = 1;
    begun(d);
    EXPECT_EQ(d.m_black_index, 5);
  }
}

// On an RGB page the compare index is still reset to -1, although nothing is searched. The swap
// and black indices keep the values set here, so a reader must look at the compare index before
// trusting the swap index.
TEST_F(Substitution, OtherColourSystemsLeaveTheIndicesAlone) {
  RASTER_Driver& d = configured(1, 360);
  d.m_change_color = 1;
  d.m_draw2black = 1;
  d.m_compare_index[0] = 3;
  d.m_swap_index[0] = 4;
  d.m_black_index = 6;
  begun(d);
  EXPECT_EQ(d.m_compare_index[0], -1);
  EXPECT_EQ(d.m_swap_index[0], 4);
  EXPECT_EQ(d.m_black_index, 6);
}

}  // namespace
