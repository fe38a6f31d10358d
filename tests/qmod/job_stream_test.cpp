// QMOD1's printer data stream: what each job call sends, the page header made
// from the records, and where the rows of the bands land on the page.
#include <gtest/gtest.h>

#include <cups/raster.h>

#include <string>
#include <vector>

#include "qmod_fixture.h"

namespace qmod_test {
namespace {

using JobStream = QmodTest;

const std::vector<std::uint8_t> white_rgb_row(40 * 3, 0xFF);

std::vector<std::uint8_t> rgb_row(int width, int y, int first_x = 0) {
  std::vector<std::uint8_t> row;
  for (int x = first_x; x < first_x + width; ++x) {
    rgb c = pattern(x, y);
    row.insert(row.end(), {c.r, c.g, c.b});
  }
  return row;
}

TEST_F(JobStream, EachCallDeliversTheStreamBytesItCompletes) {
  qmod_job_handle job = 0;
  ASSERT_EQ(lib.init_job(&job, &records.job, &records.modules), QMOD_OK);
  EXPECT_NE(job, 0u);
  ASSERT_EQ(output().bytes.size(), 4u);  // the sync word
  EXPECT_EQ(std::string(output().bytes.begin(), output().bytes.end()), "RaS2");
  EXPECT_EQ(output().last_job, job);

  ASSERT_EQ(lib.init_page(job, &records.page), QMOD_OK);
  EXPECT_EQ(output().bytes.size(), 4u + 1796u);  // the page header

  EXPECT_EQ(send_band(lib, job, make_rows(40, 2, pattern), 40, 0), QMOD_OK);
  EXPECT_GT(output().bytes.size(), 1800u);  // row 0, once row 1 showed it does not repeat
  auto odd_row = make_rows(40, 1, [](int x, int) { return pattern(x, 2); });
  EXPECT_EQ(send_band(lib, job, odd_row, 40, 2), QMOD_OK);
  ASSERT_EQ(lib.terminate_page(job), QMOD_OK);

  // The page is complete once TerminatePage returns; DestroyJob adds nothing.
  std::vector<std::uint8_t> after_page = output().bytes;
  EXPECT_EQ(lib.destroy_job(job), QMOD_OK);
  EXPECT_EQ(output().bytes, after_page);

  auto pages = decode(after_page);
  ASSERT_TRUE(pages);
  ASSERT_EQ(pages->size(), 1u);
  const decoded_page& page = pages->front();
  ASSERT_EQ(page.rows.size(), 12u);
  for (int y = 0; y < 3; ++y) EXPECT_EQ(page.rows[y], rgb_row(40, y)) << "row " << y;
  for (int y = 3; y < 12; ++y) EXPECT_EQ(page.rows[y], white_rgb_row) << "row " << y;
}

TEST_F(JobStream, PageHeaderComesFromTheJobRecord) {
  struct row {
    std::int32_t color_code, x_resolution, y_resolution, media_type, source_code;
    cups_cspace_t color_space;
    unsigned bits_per_pixel;
    const char* media_type_name;
    unsigned media_position;
  };
  const row rows[] = {
      {1, 360, 360, 1, 530, CUPS_CSPACE_SRGB, 24, "stationery", 9},
      {9, 720, 720, 307, 256, CUPS_CSPACE_SRGB, 24, "photographic-glossy", 9},
      {0, 720, 360, 332, 4, CUPS_CSPACE_SW, 8, "stationery-bond", 4},
      {0, 360, 720, 360, 7, CUPS_CSPACE_SW, 8, "photographic-satin", 1},
      {1, 360, 360, 305, 530, CUPS_CSPACE_SRGB, 24, "tracing-paper", 9},
      {1, 360, 360, 318, 530, CUPS_CSPACE_SRGB, 24, "stationery-inkjet", 9},
      {1, 360, 360, 306, 530, CUPS_CSPACE_SRGB, 24, "stationery-coated", 9},
      {1, 360, 360, 274, 530, CUPS_CSPACE_SRGB, 24, "stationery-heavyweight", 9},
      {1, 360, 360, 330, 530, CUPS_CSPACE_SRGB, 24, "photographic-matte", 9},
      {1, 360, 360, 308, 530, CUPS_CSPACE_SRGB, 24, "photographic-semi-gloss", 9},
  };
  for (const row& r : rows) {
    SCOPED_TRACE(r.media_type_name);
    output() = captured_output{};
    records.job.color_code = r.color_code;
    records.job.x_resolution = r.x_resolution;
    records.job.y_resolution = r.y_resolution;
    records.job.media_type = r.media_type;
    records.job.source_code = r.source_code;
    qmod_job_handle job = open_page();
    ASSERT_NE(job, 0u);
    EXPECT_EQ(lib.destroy_job(job), QMOD_OK);

    auto pages = decode(output().bytes);
    ASSERT_TRUE(pages);
    ASSERT_EQ(pages->size(), 1u);
    const cups_page_header2_t& h = pages->front().header;
    EXPECT_STREQ(h.MediaClass, "PwgRaster");
    EXPECT_EQ(h.HWResolution[0], unsigned(r.x_resolution));
    EXPECT_EQ(h.HWResolution[1], unsigned(r.y_resolution));
    EXPECT_EQ(h.PageSize[0], 50u * 72 / r.x_resolution);
    EXPECT_EQ(h.PageSize[1], 30u * 72 / r.y_resolution);
    EXPECT_EQ(h.cupsWidth, 40u);
    EXPECT_EQ(h.cupsHeight, 12u);
    EXPECT_EQ(h.cupsColorSpace, r.color_space);
    EXPECT_EQ(h.cupsBitsPerColor, 8u);
    EXPECT_EQ(h.cupsBitsPerPixel, r.bits_per_pixel);
    EXPECT_EQ(h.cupsBytesPerLine, 40u * r.bits_per_pixel / 8);
    EXPECT_STREQ(h.MediaType, r.media_type_name);
    EXPECT_EQ(h.MediaPosition, r.media_position);
  }
}

TEST_F(JobStream, NamedPaperSizeCarriesItsPwgName) {
  records.job.paper_width = 2976;  // A4 at 360 dpi
  records.job.paper_length = 4209;
  records.job.printable_width = 8;
  records.job.printable_length = 4;
  qmod_job_handle job = open_page();
  ASSERT_NE(job, 0u);
  EXPECT_EQ(lib.destroy_job(job), QMOD_OK);
  auto pages = decode(output().bytes);
  ASSERT_TRUE(pages);
  EXPECT_STREQ(pages->front().header.cupsPageSizeName, "iso_a4_210x297mm");
  EXPECT_EQ(pages->front().header.PageSize[0], 595u);
  EXPECT_EQ(pages->front().header.PageSize[1], 842u);
}

TEST_F(JobStream, GreyPageTakesTheWeightedMeanOfEachPixel) {
  records.job.color_code = 0;
  records.job.printable_width = 4;
  qmod_job_handle job = open_page();
  ASSERT_NE(job, 0u);
  const rgb pixels[] = {{200, 100, 50}, {255, 255, 255}, {0, 0, 0}, {10, 10, 10}};
  auto rows = make_rows(4, 1, [&](int x, int) { return pixels[x]; });
  EXPECT_EQ(send_band(lib, job, rows, 4, 0), QMOD_OK);
  EXPECT_EQ(lib.destroy_job(job), QMOD_OK);
  auto pages = decode(output().bytes);
  ASSERT_TRUE(pages);
  EXPECT_EQ(pages->front().rows[0], (std::vector<std::uint8_t>{124, 255, 0, 10}));
}

TEST_F(JobStream, RowsOutsideThePrintableAreaAreNotPrinted) {
  qmod_job_handle job = open_page();
  ASSERT_NE(job, 0u);
  // Rows 0-1, wider than the page: cut at column 40.
  EXPECT_EQ(send_band(lib, job, make_rows(50, 2, pattern), 50, 0), QMOD_OK);
  // Rows 5-6 from column 30: rows 2-4 print white, columns 0-29 of rows 5-6 too.
  auto shifted = make_rows(20, 2, [](int x, int y) { return pattern(x + 30, y + 5); });
  EXPECT_EQ(send_band(lib, job, shifted, 20, 5, 30), QMOD_OK);
  // Rows 10-13 of a page of 12: rows 12 and 13 are dropped.
  auto last = make_rows(40, 4, [](int x, int y) { return pattern(x, y + 10); });
  EXPECT_EQ(send_band(lib, job, last, 40, 10), QMOD_OK);
  ASSERT_EQ(lib.terminate_page(job), QMOD_OK);
  EXPECT_EQ(lib.destroy_job(job), QMOD_OK);

  auto pages = decode(output().bytes);
  ASSERT_TRUE(pages);
  const auto& rows = pages->front().rows;
  ASSERT_EQ(rows.size(), 12u);
  EXPECT_EQ(rows[0], rgb_row(40, 0));
  EXPECT_EQ(rows[1], rgb_row(40, 1));
  for (int y : {2, 3, 4, 7, 8, 9}) EXPECT_EQ(rows[y], white_rgb_row) << "row " << y;
  for (int y : {5, 6}) {
    std::vector<std::uint8_t> expected(30 * 3, 0xFF);
    auto right = rgb_row(10, y, 30);
    expected.insert(expected.end(), right.begin(), right.end());
    EXPECT_EQ(rows[y], expected) << "row " << y;
  }
  EXPECT_EQ(rows[10], rgb_row(40, 10));
  EXPECT_EQ(rows[11], rgb_row(40, 11));
}

// A band that covers only part of a row, right after a full one: what it does
// not cover prints white, not what the row before left there.
struct partial_band_case {
  int width;
  int left;
  bool grey;
};
class PartialBands : public QmodTest, public testing::WithParamInterface<partial_band_case> {};

TEST_P(PartialBands, PrintWhiteWhereTheBandDoesNotReach) {
  const partial_band_case& c = GetParam();
  if (c.grey) records.job.color_code = 0;
  qmod_job_handle job = open_page();
  ASSERT_NE(job, 0u);
  EXPECT_EQ(send_band(lib, job, make_rows(40, 2, pattern), 40, 0), QMOD_OK);
  auto rows = make_rows(c.width, 2, [&](int x, int y) { return pattern(x + c.left, y + 2); });
  EXPECT_EQ(send_band(lib, job, rows, c.width, 2, c.left), QMOD_OK);
  EXPECT_EQ(lib.destroy_job(job), QMOD_OK);

  auto pages = decode(output().bytes);
  ASSERT_TRUE(pages);
  const auto& printed = pages->front().rows;
  ASSERT_EQ(printed.size(), 12u);
  for (int y : {2, 3}) {
    std::vector<std::uint8_t> expected;
    for (int x = 0; x < 40; ++x) {
      const bool covered = x >= c.left && x < c.left + c.width;
      const rgb p = covered ? pattern(x, y) : rgb{255, 255, 255};
      if (c.grey)
        expected.push_back(static_cast<std::uint8_t>((30 * p.r + 59 * p.g + 11 * p.b) / 100));
      else
        expected.insert(expected.end(), {p.r, p.g, p.b});
    }
    EXPECT_EQ(printed[y], expected) << "row " << y;
  }
}
INSTANTIATE_TEST_SUITE_P(WidthsAndPlaces, PartialBands,
                         testing::Values(partial_band_case{37, 0, false},   // right end white
                                         partial_band_case{23, 17, false},  // to the right edge
                                         partial_band_case{5, 3, false},    // white both sides
                                         partial_band_case{1, 39, false},   // the last column alone
                                         partial_band_case{30, 20, false},  // cut at the right edge
                                         partial_band_case{19, 4, true},    // grey, white both sides
                                         partial_band_case{33, 7, true}));  // grey, cut at the edge

TEST_F(JobStream, EveryWayOfEndingAPageLeavesACompletePage) {
  // TerminatePage, TerminatePageEx, ResetJob and DestroyJob each end the open
  // page with white rows; a job carries as many pages as it opens.
  qmod_job_handle job = open_page();
  ASSERT_NE(job, 0u);
  EXPECT_EQ(send_band(lib, job, make_rows(40, 2, pattern), 40, 0), QMOD_OK);
  EXPECT_EQ(lib.terminate_page(job), QMOD_OK);
  EXPECT_EQ(lib.init_page(job, &records.page), QMOD_OK);
  EXPECT_EQ(lib.terminate_page_ex(job, nullptr), QMOD_OK);
  EXPECT_EQ(lib.init_page(job, &records.page), QMOD_OK);
  EXPECT_EQ(lib.reset_job(job), QMOD_OK);
  EXPECT_EQ(lib.reset_job(job), QMOD_OK);  // no page open: nothing to end
  EXPECT_EQ(lib.init_page(job, &records.page), QMOD_OK);
  EXPECT_EQ(send_band(lib, job, make_rows(40, 1, pattern), 40, 0), QMOD_OK);
  EXPECT_EQ(lib.destroy_job(job), QMOD_OK);

  auto pages = decode(output().bytes);
  ASSERT_TRUE(pages);
  ASSERT_EQ(pages->size(), 4u);
  for (const decoded_page& page : *pages) EXPECT_EQ(page.rows.size(), 12u);
  EXPECT_EQ((*pages)[0].rows[1], rgb_row(40, 1));
  EXPECT_EQ((*pages)[1].rows[0], white_rgb_row);
  EXPECT_EQ((*pages)[3].rows[0], rgb_row(40, 0));
  EXPECT_EQ((*pages)[3].rows[11], white_rgb_row);
}

TEST_F(JobStream, EachColourModuleOfTheListIsAccepted) {
  for (const char* name : {"QMOD4.DLL", "QMOD5.DLL", "QMOD6.DLL"}) {
    records.color_path = drv_folder() + name;
    records.refresh_paths();
    qmod_job_handle job = 0;
    EXPECT_EQ(lib.init_job(&job, &records.job, &records.modules), QMOD_OK) << name;
    EXPECT_EQ(lib.destroy_job(job), QMOD_OK) << name;
  }
}

}  // namespace
}  // namespace qmod_test
