// Row conversion, the output callback, the plotter output's short writes, the
// module's error texts and the job status window.
#include "handover_fixture.h"

#include "common/build_identity.h"
#include "job_text_bytes.h"

#include <array>
#include <cstring>

namespace {

// A one-row image of a pixel kind with a write context, as the page hand-over reads it.
struct one_row_image {
  one_row_image(std::int32_t kind, std::int32_t width) {
    image = ieImgRepConstructor2(ieSize{width, 1}, kind, kind == iePixelBitonal ? csBitonal : csRgb, ieSizeAny);
    context = image->makeWriteContext(ieSizeFull, 0);
  }
  ~one_row_image() {
    context->release();
    image->release();
  }
  one_row_image(const one_row_image&) = delete;
  one_row_image& operator=(const one_row_image&) = delete;
  std::uint8_t* row() const { return context->rowPointer(0); }
  ieImgRep* image;
  ieWriteContext* context;
};

std::vector<std::uint8_t> convert(const one_row_image& image, std::int32_t bits, std::int32_t grey, std::int32_t n,
                                  std::int32_t pad = 0) {
  std::vector<std::uint8_t> store(4 * (n + 100));
  std::vector<std::uint8_t> out(4 * (n + 2 * pad) + 8, 0xEE);
  convert_raster_row(image.context, store.data(), store.size(), bits, grey, 0, n, out.data(), pad);
  return out;
}

class OutputTest : public HandOverTest {};

TEST_F(OutputTest, PalettePixelsTakeTheirColourFromThePaletteTable) {
  one_row_image image(iePixelIndex8, 8);
  palette_rgb_table[5][0] = 10;
  palette_rgb_table[5][1] = 20;
  palette_rgb_table[5][2] = 30;
  palette_rgb_table[0][0] = palette_rgb_table[0][1] = palette_rgb_table[0][2] = 255;
  image.row()[0] = 0;
  image.row()[1] = 5;
  image.row()[7] = 5;
  const std::vector<std::uint8_t> out = convert(image, 8, 0, 8);
  EXPECT_EQ((std::array<int, 8>{out[0], out[1], out[2], out[3], out[4], out[5], out[6], out[7]}),
            (std::array<int, 8>{255, 255, 255, 0, 10, 20, 30, 0}));
  EXPECT_EQ((std::array<int, 4>{out[28], out[29], out[30], out[31]}), (std::array<int, 4>{10, 20, 30, 0}));
  EXPECT_EQ(out[32], 0xEE) << "nothing past the row";
}

TEST_F(OutputTest, RgbPixelsWithAndWithoutGrey) {
  one_row_image image(iePixelRgb32, 2);
  const std::uint8_t pixels[8] = {200, 100, 50, 77, 40, 40, 40, 9};
  std::memcpy(image.row(), pixels, sizeof pixels);
  const std::vector<std::uint8_t> colour = convert(image, 24, 0, 2);
  EXPECT_EQ((std::vector<int>(colour.begin(), colour.begin() + 8)), (std::vector<int>{200, 100, 50, 0, 40, 40, 40, 0}));
  const std::vector<std::uint8_t> grey = convert(image, 24, 1, 2);
  EXPECT_EQ((std::vector<int>(grey.begin(), grey.begin() + 8)), (std::vector<int>{124, 124, 124, 0, 40, 40, 40, 0}));
}

TEST_F(OutputTest, BitonalBitsGiveBlackAndWhiteFromTheHighBitOn) {
  one_row_image image(iePixelBitonal, 40);
  image.row()[0] = 0x81;  // pixels 0 and 7
  image.row()[1] = 0x80;  // pixel 8
  image.row()[4] = 0x01;  // pixel 39
  const std::vector<std::uint8_t> out = convert(image, 1, 0, 40, 1);
  const auto pixel = [&out](int x) {
    const std::size_t at = 4 * (x + 1);
    return std::array<int, 4>{out[at], out[at + 1], out[at + 2], out[at + 3]};
  };
  const std::array<int, 4> black{0, 0, 0, 0}, white{255, 255, 255, 0};
  EXPECT_EQ((std::array<int, 4>{out[0], out[1], out[2], out[3]}), white) << "pad before the row";
  for (int x = 0; x < 40; ++x) EXPECT_EQ(pixel(x), (x == 0 || x == 7 || x == 8 || x == 39) ? black : white) << x;
  EXPECT_EQ(pixel(40), white) << "pad after the row";
}

// Rows of every length the conversion works through in steps and then pixel
// by pixel, from a direct and from a mapped row reader.
struct row_case {
  std::int32_t kind;
  std::int32_t width;
  bool grey;
  bool mapped;
};
class RowConversion : public OutputTest, public testing::WithParamInterface<row_case> {};

TEST_P(RowConversion, EveryPixelOfTheRowAsItsRuleSays) {
  const row_case& c = GetParam();
  ieTestSwitch().mapped_write_contexts = c.mapped;
  one_row_image image(c.kind, c.width);
  ieTestSwitch().mapped_write_contexts = false;
  std::vector<std::array<int, 4>> expected;
  if (c.kind == iePixelRgb32) {
    std::vector<std::uint32_t> words;
    for (int x = 0; x < c.width; ++x) {
      // Runs of equal channels among unequal ones, the extremes included.
      const int r = x % 5 == 0 ? 255 : (x * 37) % 256;
      const int g = x % 3 == 0 ? r : 255 - (x * 11) % 256;
      const int b = x % 3 == 0 ? r : (x * 29) % 256;
      // Red in the low byte; a fourth byte that must not come out.
      words.push_back(static_cast<std::uint32_t>(r | g << 8 | b << 16) | 0xA5000000u);
      const int level = (30 * r + 59 * g + 11 * b) / 100;
      if (c.grey && !(r == g && g == b))
        expected.push_back({level, level, level, 0});
      else
        expected.push_back({r, g, b, 0});
    }
    ieWriteContext* writer = image.image->makeWriteContext(ieSizeFull, 0);
    writer->writeRow(0, 0, c.width, words.data());
    writer->release();
  } else {
    std::vector<std::uint8_t> bits((c.width + 7) / 8);
    for (int x = 0; x < c.width; ++x) {
      const bool ink = x % 3 == 0 || x % 7 == 2;
      if (ink) bits[x / 8] |= static_cast<std::uint8_t>(0x80 >> (x % 8));
      expected.push_back(ink ? std::array<int, 4>{0, 0, 0, 0} : std::array<int, 4>{255, 255, 255, 0});
    }
    ieWriteContext* writer = image.image->makeWriteContext(ieSizeFull, 0);
    writer->writeRow(0, 0, c.width, bits.data());
    writer->release();
  }
  const std::vector<std::uint8_t> out = convert(image, c.kind == iePixelRgb32 ? 24 : 1, c.grey, c.width);
  for (int x = 0; x < c.width; ++x)
    EXPECT_EQ((std::array<int, 4>{out[4 * x], out[4 * x + 1], out[4 * x + 2], out[4 * x + 3]}), expected[x])
        << "pixel " << x;
  EXPECT_EQ(out[4 * c.width], 0xEE) << "nothing past the row";
}
INSTANTIATE_TEST_SUITE_P(
    Lengths, RowConversion,
    testing::Values(row_case{iePixelRgb32, 1, false, false}, row_case{iePixelRgb32, 8, false, false},
                    row_case{iePixelRgb32, 37, false, false}, row_case{iePixelRgb32, 37, false, true},
                    row_case{iePixelRgb32, 3, true, false}, row_case{iePixelRgb32, 4, true, false},
                    row_case{iePixelRgb32, 61, true, false}, row_case{iePixelRgb32, 61, true, true},
                    row_case{iePixelBitonal, 5, false, false}, row_case{iePixelBitonal, 29, false, false},
                    row_case{iePixelBitonal, 29, false, true}));

TEST_F(OutputTest, ErrorTextsOfTheBuildLanguage) {
  const job_text_bytes::text_row* rows = job_text_bytes::rows_of_build();
  ASSERT_NE(rows, nullptr) << "no texts written for language " << build_identity::language;
  for (int i = 0; i < job_text_bytes::row_count; ++i) {
    DT_String text;
    job_error_text(rows[i].code, text);
    EXPECT_STREQ(text.c_str(), rows[i].bytes) << rows[i].code;
  }
  for (std::int32_t code : {-3, 0, 1}) {
    DT_String text;
    job_error_text(code, text);
    EXPECT_STREQ(text.c_str(), job_text_bytes::text_of(-7)) << code;
  }
}

TEST_F(OutputTest, FirstShortWriteIsReportedOnceAndLaterDataDropped) {
  RASTER_Driver& d = prepare(page_choice{});
  const std::uint8_t bytes[16] = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16};
  EXPECT_EQ(d.write_printer_data(bytes, 4), 0);
  DK_Test_Short_Write(2);
  EXPECT_EQ(d.write_printer_data(bytes + 4, 4), 1);
  DK_Test_Short_Write(-1);
  EXPECT_EQ(d.write_printer_data(bytes + 8, 4), 0);
  EXPECT_EQ(printer_data_callback(0, bytes + 12, 4), 1);
  EXPECT_EQ(m_monitor.write_failure_count(), 1);
  d.m_plotter_io->close();
  EXPECT_EQ(printed(), (std::vector<std::uint8_t>{1, 2, 3, 4, 5, 6}));
  d.release_page_image();
}

TEST_F(OutputTest, CallbackCountsSpooledBytesIntoTheCurrentEntry) {
  prepare(page_choice{});
  const std::string path = m_folder + spool_file_name;
  copies_spool.file = CreateFileA(
      win32::windows_path(path).c_str(), GENERIC_READ | GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
  std::uint32_t index[4] = {0, 0, 0, 0};
  copies_spool.index = index;
  copies_spool.entry_capacity = 4;
  copies_spool.current_entry = 1;
  copies_spool.largest_entry = 0;
  const std::uint8_t bytes[5] = {9, 8, 7, 6, 5};
  printer_data_callback(0, bytes, 3);
  printer_data_callback(0, bytes + 3, 2);
  CloseHandle(copies_spool.file);
  copies_spool = copies_spool_state{};
  EXPECT_EQ(index[1], 5u);
  EXPECT_EQ(spooled(), (std::vector<std::uint8_t>{9, 8, 7, 6, 5}));
  device().m_plotter_io->close();
  EXPECT_EQ(printed(), (std::vector<std::uint8_t>{9, 8, 7, 6, 5}));
  device().release_page_image();
}

// What the job status window shows once the page is handed over.
struct window_view {
  win32::window_info dialog;
  std::vector<win32::window_info> bars;
  std::string copies_label, page_label;
};
window_view view_status_window() {
  window_view view;
  if (!win32::window_state(status_window_values.dialog, view.dialog)) return view;
  for (HWND child : view.dialog.children) {
    win32::window_info info;
    if (win32::window_state(child, info) && info.class_name == "msctls_progress32") view.bars.push_back(info);
  }
  char text[256];
  GetDlgItemTextA(status_window_values.dialog, status_window::copies_label_id, text, sizeof text);
  view.copies_label = text;
  GetDlgItemTextA(status_window_values.dialog, status_window::page_label_id, text, sizeof text);
  view.page_label = text;
  return view;
}

TEST_F(OutputTest, StatusWindowWithOneCopyShowsOneBarUnderTheUpperLabel) {
  RASTER_Driver& d = prepare(page_choice{});
  put(1, 1, 0x0000FF);
  d.end_picture();
  const window_view view = view_status_window();
  ASSERT_EQ(view.bars.size(), 1u);
  EXPECT_EQ(view.bars[0].place.left, status_window::bar_left);
  EXPECT_EQ(view.bars[0].place.top, status_window::first_bar_top);
  EXPECT_EQ(view.bars[0].place.right - view.bars[0].place.left, 300);
  EXPECT_EQ(view.bars[0].range_max, 14);
  EXPECT_EQ(view.bars[0].position, 14) << "one step per row";
  ASSERT_NE(job_text_bytes::texts_of_build(), nullptr);
  EXPECT_EQ(view.copies_label, job_text_bytes::texts_of_build()->page_label);
  EXPECT_EQ(view.page_label, "");
  EXPECT_TRUE(view.dialog.ended);
  EXPECT_EQ(view.dialog.end_result, 0);
  if (std::strcmp(build_identity::language, "sp") == 0) {
    EXPECT_EQ(view.dialog.text, "Estado Cola de Impresi\xF3n");
  }
}

TEST_F(OutputTest, StatusWindowWithFourCopiesShowsTwoBarsAndTheCopiesTitle) {
  page_choice choice;
  choice.copies = 4;
  choice.output_name = "";
  RASTER_Driver& d = prepare(choice);
  m_plot_job.set_output_name(windows_folder().c_str());
  put(1, 1, 0x0000FF);
  d.end_picture();
  const window_view view = view_status_window();
  ASSERT_EQ(view.bars.size(), 2u);
  EXPECT_EQ(view.bars[0].place.top, status_window::first_bar_top);
  EXPECT_EQ(view.bars[0].range_max, 100);
  EXPECT_EQ(view.bars[1].place.top, status_window::second_bar_top);
  ASSERT_NE(job_text_bytes::texts_of_build(), nullptr);
  EXPECT_EQ(view.dialog.text, job_text_bytes::texts_of_build()->title_of_four_copies);
  EXPECT_TRUE(view.dialog.ended);
}

TEST_F(OutputTest, StatusWindowTemplateFollowsDrawingAndOutputName) {
  // The templates differ in their right-hand picture: 112 at 218 with width 55,
  // 116 at 230 and 117 at 228, both 42 wide (dialog units).
  const struct {
    bool drawn;
    const char* output_file;
  } cases[] = {{true, ""}, {true, "page.prn"}, {false, ""}};
  std::vector<RECT> pictures;
  for (const auto& c : cases) {
    RASTER_Driver& d = prepare(page_choice{});
    m_plot_job.set_output_name((windows_folder() + c.output_file).c_str());
    put(1, 1, 0x0000FF);
    if (!c.drawn) current_device = nullptr;
    d.end_picture();
    win32::window_info dialog;
    ASSERT_TRUE(win32::window_state(status_window_values.dialog, dialog));
    for (HWND child : dialog.children) {
      win32::window_info info;
      if (win32::window_state(child, info) && info.class_name == "Static" && info.place.left > dialog.place.left + 100)
        pictures.push_back(info.place);
    }
    m_device.reset();
  }
  ASSERT_EQ(pictures.size(), 3u);
  const auto width = [](const RECT& r) { return r.right - r.left; };
  EXPECT_GT(width(pictures[0]), width(pictures[1])) << "template 112";
  EXPECT_EQ(width(pictures[1]), width(pictures[2]));
  EXPECT_GT(pictures[1].left, pictures[2].left) << "116 for a named file, 117 without drawing";
}

}  // namespace
