// Banded images: bands of at most 512 KiB pulled top first, the four forms
// and their requests, transparency, direct runs and codes, clip points,
// cancellation and the failures.
#include <gtest/gtest.h>

#include "drawing_fixture.h"
#include "dt_contour.h"

#include <functional>

namespace {

// A band source that answers every request with rows of one byte pattern
// per pixel and records what it was asked.
struct test_source {
  DT_Band_Source source{};
  std::vector<DT_Band_Request> requests;
  std::vector<std::uint8_t> pixel;              // bytes of one pixel (depth 1: one byte of bits)
  std::vector<std::vector<std::uint8_t>> rows;  // given rows, repeated; else pixel
  // Backs the band handed out and is overwritten by the next request, so a band's rows are valid
  // only until then.
  std::vector<std::uint8_t> data;
  DT_Band band{};
  int releases = 0;
  // Stays true only if m_busy was 1 at every request and 0 at every release; one wrong state
  // clears it for good.
  bool busy_while_out = true;
  std::int16_t status = 0;   // the second status word of every band
  int clip_point_count = 0;  // clip points to copy from each request
  std::vector<std::int32_t> clip_points;
  std::function<void()> on_release;

  // Corners are inclusive, so a width of 100 ends at m_x1 = 99. m_user points to this object,
  // which therefore must not be copied or moved before drawing.
  test_source(std::int32_t width, std::int32_t height) {
    source.m_x0 = 0;
    source.m_y0 = 0;
    source.m_x1 = width - 1;
    source.m_y1 = height - 1;
    source.m_user = this;
    // Captures nothing, so that it converts to a plain function pointer; the object comes back
    // through user.
    source.m_get_band = [](DT_Band_Request* request, void* user, std::int32_t*) {
      auto& self = *static_cast<test_source*>(user);
      self.requests.push_back(*request);
      self.busy_while_out = self.busy_while_out && self.source.m_busy == 1;
      // A point is two integers. The test has to set clip_point_count itself, as the number of
      // points is not read from the request.
      if (request->m_clip_points)
        self.clip_points.assign(request->m_clip_points, request->m_clip_points + 2 * self.clip_point_count);
      const std::int32_t width = request->m_band[2] - request->m_band[0] + 1;
      const std::int32_t count = request->m_band[3] - request->m_band[1] + 1;
      // Width 1001 gives 128 bytes at depth 1 and 4004 at depth 32. Other depths, 2 included, take
      // one byte per pixel without padding; the band carries this row size along with the data.
      const std::int32_t bytes = request->m_depth == 1    ? (width + 31) / 32 * 4
                                 : request->m_depth == 32 ? 4 * width
                                                          : width;
      self.data.assign(static_cast<std::size_t>(bytes) * count, 0);
      for (std::int32_t r = 0; r < count; ++r) {
        std::uint8_t* out = self.data.data() + static_cast<std::size_t>(bytes) * r;
        if (!self.rows.empty()) {
          // The first given row is the top row of the band, and the repetition starts anew with
          // each band.
          const auto& given = self.rows[static_cast<std::size_t>(r) % self.rows.size()];
          // Copies no more than a row holds; a shorter given row leaves the rest of the row at 0.
          std::memcpy(out, given.data(), std::min<std::size_t>(given.size(), bytes));
          continue;
        }
        // Writes whole pixels only. The step is the pattern size, so an empty pattern would never
        // end the loop: a test whose bands are fetched must set pixel or rows.
        for (std::int32_t i = 0; i + static_cast<std::int32_t>(self.pixel.size()) <= bytes; i += self.pixel.size())
          std::memcpy(out + i, self.pixel.data(), self.pixel.size());
      }
      self.band = DT_Band{self.data.data(), bytes, {0, self.status}};
      return &self.band;
    };
    source.m_release_band = [](DT_Band*, void* user, std::int32_t) {
      auto& self = *static_cast<test_source*>(user);
      self.busy_while_out = self.busy_while_out && self.source.m_busy == 0;
      ++self.releases;
      // Runs after the release is counted, so a test can act between two bands.
      if (self.on_release) self.on_release();
    };
  }
  // First and last row of each requested band, both inclusive, in the order asked.
  std::vector<std::pair<int, int>> band_rows() const {
    std::vector<std::pair<int, int>> out;
    for (const DT_Band_Request& r : requests) out.emplace_back(r.m_band[1], r.m_band[3]);
    return out;
  }
};

class Banded : public DrawingTest {
 protected:
  // Draws the source with its lower left corner at the device point.
  void draw(test_source& s, std::int32_t x, std::int32_t y) {
    const DT_DCI_Point at{x, y, 0};
    raster_plotter_draw_dci_ism_image(m_device.get(), &m_rendition, &at, &s.source);
  }
  // Device x 0 lies m_left_pad pixels into the stored row.
  int column(int x) const { return m_device->m_left_pad + x; }
  // Device y grows upwards while stored rows run downwards, so a larger y gives a smaller row.
  int row(int y) const { return m_device->m_page_height - y; }
};

TEST_F(Banded, TallRgbImageComesInBandsTopFirst) {
  page(1, 360);
  test_source s(100, 3000);
  s.pixel = {1, 2, 3, 255};
  const int made = ieTestCounters().images_made;
  draw(s, 0, 0);
  // A row takes 400 bytes, so 524288 / 400 gives 1310 rows. From the top that is 1690 to 2999,
  // then 380 to 1689, and the remaining 380 rows.
  EXPECT_EQ(s.band_rows(), (std::vector<std::pair<int, int>>{{1690, 2999}, {380, 1689}, {0, 379}}));
  EXPECT_EQ(ieTestCounters().images_made, made + 2) << "one band image, replaced for the last band";
  EXPECT_EQ(s.releases, 3);
  EXPECT_TRUE(s.busy_while_out);
  const DT_Band_Request& r = s.requests[0];
  EXPECT_EQ(r.m_form, 3);
  EXPECT_EQ(r.m_depth, 32);
  EXPECT_EQ(r.m_transparent[0], 42);
  EXPECT_EQ(r.m_transparent[2], 87);
  EXPECT_EQ(r.m_scale, 1.0);
  EXPECT_EQ(r.m_color_table, nullptr);
  EXPECT_EQ(std::vector<int>(r.m_band_again, r.m_band_again + 4), std::vector<int>(r.m_band, r.m_band + 4));
  // The bytes 1, 2, 3, 255 read as a little-endian 32-bit value.
  EXPECT_EQ(pixel(column(0), row(0)), 0xFF030201u) << "pasted as the source gives it";
}

// Bands hold at most 524288 bytes of rows. Row bytes: 1-bit (w + 31) / 8,
// 8-bit (8w + 31) / 8, both rounded down to a multiple of 4; 32-bit 4w.
TEST_F(Banded, BandHeightFollowsTheRowSizeOfEachDepth) {
  struct band_case {
    const char* name;
    int color_system;
    // With both set, the bitonal image is requested as bits at depth 1 instead of codes at depth
    // 2.
    bool white_background_and_clip;  // the bitonal engine band
    std::uint8_t direct_mode;
    std::int32_t width, height;
    std::int16_t depth;
    std::vector<int> bands;
  };
  // Width 1001 at 8 bits: (8008 + 31) / 8 is 1004, and 524288 / 1004 gives 522 rows. At 1 bit,
  // 1032 / 8 is 129, rounded down to 128, which gives 4096 rows.
  const band_case cases[] = {
      // 400 bytes a row: 1310 rows.
      {"rgb engine band", 1, false, 0, 100, 3000, 32, {1310, 1310, 380}},
      {"rgb direct", 1, false, 1, 100, 3000, 32, {1310, 1310, 380}},
      // 1004 bytes a row: 522 rows.
      {"palette", 0, false, 0, 1001, 1200, 8, {522, 522, 156}},
      // 100 bytes a row: 5242 rows, more than the image.
      {"bitonal codes, narrow", 2, false, 0, 100, 3000, 2, {3000}},
      {"bitonal codes", 2, false, 0, 1001, 1200, 2, {522, 522, 156}},
      // 128 bytes a row: 4096 rows.
      {"bitonal bits", 2, true, 0, 1001, 5000, 1, {4096, 904}},
  };
  for (const band_case& c : cases) {
    RASTER_Driver& d = page(c.color_system, 360);
    DT_Contour_Set_Data* region = nullptr;
    if (c.white_background_and_clip) {
      d.m_background_color = 0xFFFFFF;
      region = new DT_Contour_Set_Data({{{0, 0, 0}, {50, 0, 0}, {50, 50, 0}}});
      m_rendition.m_clip_region = region;
    }
    test_source s(c.width, c.height);
    // At depth 32 the pattern is four bytes; for the other depths it is a single byte, which the
    // source repeats along the row.
    s.pixel = c.depth == 32 ? std::vector<std::uint8_t>{1, 2, 3, 255} : std::vector<std::uint8_t>{1};
    s.source.m_direct_mode = c.direct_mode;
    draw(s, 0, 0);
    // Cleared before the region is released, so the rendition shared by the cases never points to
    // a region that is gone.
    m_rendition.m_clip_region = nullptr;
    if (region) region->release_reference();
    std::vector<int> bands;
    for (const DT_Band_Request& r : s.requests) bands.push_back(r.m_band[3] - r.m_band[1] + 1);
    EXPECT_EQ(bands, c.bands) << c.name;
    // Must stop here if nothing was requested, because the next line reads the first request.
    ASSERT_FALSE(s.requests.empty()) << c.name;
    EXPECT_EQ(s.requests[0].m_depth, c.depth) << c.name;
  }
}

TEST_F(Banded, HeightOfWholeBandsKeepsItsBandImage) {
  page(1, 360);
  // 2620 is exactly twice 1310, so both bands have the same height and the first band image serves
  // again.
  test_source s(100, 2620);
  s.pixel = {1, 2, 3, 255};
  const int made = ieTestCounters().images_made;
  draw(s, 0, 0);
  EXPECT_EQ(s.requests.size(), 2u);
  EXPECT_EQ(ieTestCounters().images_made, made + 1);
}

TEST_F(Banded, PaletteBandLeavesThePageWhereItHoldsIndex254) {
  RASTER_Driver& d = page(0, 360);
  const std::uint8_t base = 3;
  const DT_DCI_Point start{0, 3, 0};
  const DT_DCI_Point end{3, 0, 0};
  const std::uint8_t fill[4] = {base, base, base, base};
  raster_plotter_draw_index8_image(&d, &m_rendition, &start, &end, 0, fill);
  test_source s(4, 4);
  // The one row is repeated for all four rows, so columns 1 and 3 hold 254 from top to bottom and
  // must keep the base value 3.
  s.rows = {{9, 254, 9, 254}};
  m_rendition.m_color_index = 17;
  // Taken after the base image is drawn, so the difference of 2 below comes from the banded image
  // alone.
  const std::int32_t counter = d.m_picture_counter;
  draw(s, 0, 0);
  EXPECT_EQ(pixel(column(0), row(0)), 9u);
  EXPECT_EQ(pixel(column(1), row(0)), base);
  EXPECT_EQ(pixel(column(3), row(3)), base);
  const DT_Band_Request& r = s.requests.at(0);
  EXPECT_EQ(r.m_form, 1);
  EXPECT_EQ(r.m_depth, 8);
  EXPECT_EQ(r.m_picture_counter, counter + 2);
  std::int16_t transparent, foreground;
  // In this form the field begins with a 16-bit index, which is copied out as bytes.
  std::memcpy(&transparent, r.m_transparent, 2);
  std::memcpy(&foreground, r.m_foreground, 2);
  EXPECT_EQ(transparent, 254);
  EXPECT_EQ(foreground, 17);
  EXPECT_NE(r.m_color_table, nullptr);
}

TEST_F(Banded, DirectRgbWritesRunsOfPixelsWithAFourthByte) {
  RASTER_Driver& d = page(1, 360);
  test_source s(5, 2);
  s.source.m_direct_mode = 1;
  // Top row: the pixels at 1 and 2 form one run and the pixel at 4 another; those at 0 and 3 have
  // a fourth byte of 0 and are skipped.
  s.rows = {{1, 1, 1, 0, 2, 2, 2, 5, 3, 3, 3, 5, 4, 4, 4, 0, 6, 6, 6, 7}, std::vector<std::uint8_t>(20, 0)};
  const int made = ieTestCounters().images_made;
  draw(s, 0, 0);
  EXPECT_EQ(ieTestCounters().images_made, made) << "no band image";
  const std::uint32_t bg = d.m_background_color;
  // A written pixel keeps its fourth byte: 2, 2, 2, 5 becomes 0x05020202. Skipped pixels show the
  // background.
  const std::uint32_t top[5] = {bg, 0x05020202u, 0x05030303u, bg, 0x07060606u};
  for (int j = 0; j < 5; ++j) EXPECT_EQ(pixel(column(j), row(1)), top[j]) << j;
  EXPECT_EQ(pixels_other_than(bg), 3) << "the row of fourth bytes 0 changes nothing";
}

TEST_F(Banded, DirectBitonalCodesSetClearOrLeaveThePageBits) {
  RASTER_Driver& d = page(2, 360);
  const std::uint32_t ink = 0xFFFFFFFFu;  // black background: a lit dot is ink
  // Inks five dots at y 1 and leaves y 0 blank, so each code is tried on a lit and on an unlit
  // bit.
  for (int x = 0; x < 5; ++x) {
    const DT_DCI_Point p{x, 1, 0};
    raster_plotter_draw_dci_dot(&d, &m_rendition, &p, &ink);
  }
  test_source s(5, 2);
  s.rows = {{0, 1, 2, 3, 4}};
  draw(s, 0, 0);
  // Read by column, the two arrays show each code's effect: 1 sets the bit, 2 and 3 clear it, 0
  // and 4 leave it as it was.
  const std::uint32_t inked[5] = {1, 1, 0, 0, 1};
  const std::uint32_t blank[5] = {0, 1, 0, 0, 0};
  for (int j = 0; j < 5; ++j) {
    EXPECT_EQ(pixel(column(j), row(1)), inked[j]) << j;
    EXPECT_EQ(pixel(column(j), row(0)), blank[j]) << j;
  }
  const DT_Band_Request& r = s.requests.at(0);
  EXPECT_EQ(r.m_depth, 2);
  EXPECT_EQ(r.m_form, 1);
  std::int16_t background;
  std::memcpy(&background, r.m_background, 2);
  EXPECT_EQ(background, 1) << "black background";
}

TEST_F(Banded, ImageReachingPastThePageWritesOnlyInsideIt) {
  // One pass per colour system, all in direct mode. The first draw runs off the left and lower
  // edges, the second off the right and upper ones.
  for (int system : {0, 1, 2}) {
    RASTER_Driver& d = page(system, 360);
    test_source s(300, 300);
    s.pixel = system == 1 ? std::vector<std::uint8_t>{1, 2, 3, 4} : std::vector<std::uint8_t>{1};
    s.source.m_direct_mode = 1;
    draw(s, -100, -100);
    draw(s, d.m_page_width - 50, d.m_page_height - 50);
    // One band per draw: even at 32 bits, 300 rows of 1200 bytes are 360000 bytes, below the band
    // limit.
    EXPECT_EQ(s.releases, 2) << system;
  }
}

TEST_F(Banded, ClippedRgbImageIsWrittenDirectlyWithItsRoundedClipPoints) {
  RASTER_Driver& d = page(1, 360);
  // The halves show the rounding rule: 2.5 becomes 3 but -2.5 becomes -2, so halves go up and not
  // away from zero. 10.4 becomes 10.
  DT_Contour_Set_Data* region = new DT_Contour_Set_Data({{{2.5f, -2.5f, 0}, {10.4f, 0, 0}, {10, 10, 0}}});
  m_rendition.m_clip_region = region;
  test_source s(4, 4);
  s.pixel = {1, 2, 3, 255};
  s.clip_point_count = 3;
  const int made = ieTestCounters().images_made;
  draw(s, 0, 0);
  m_rendition.m_clip_region = nullptr;
  region->release_reference();
  EXPECT_EQ(s.clip_points, (std::vector<std::int32_t>{3, -2, 10, 0, 10, 10}));
  std::int32_t words[2];
  std::memcpy(words, s.requests.at(0).m_clip_words, sizeof words);
  EXPECT_EQ(words[0], 1) << "one contour";
  // m_direct_mode is 0 here, so it is the clip region that makes the image go straight to the
  // page.
  EXPECT_EQ(ieTestCounters().images_made, made) << "direct: no band image";
  EXPECT_EQ(pixel(column(0), row(0)), 0xFF030201u);
  EXPECT_EQ(d.m_picture_counter, s.requests.at(0).m_picture_counter);
}

TEST_F(Banded, CancelBetweenBandsReleasesTheFetchedBandOnce) {
  page(1, 360);
  test_source s(100, 3000);
  s.pixel = {1, 2, 3, 255};
  // Cancels inside the first release, before the second of the three bands is requested.
  s.on_release = [this] { m_monitor.cancel(); };
  draw(s, 0, 0);
  EXPECT_EQ(s.requests.size(), 1u);
  EXPECT_EQ(s.releases, 1);
}

TEST_F(Banded, UnusableBandsEndTheImageQuietly) {
  page(1, 360);
  {
    test_source s(10, 10);
    s.source.m_get_band = nullptr;
    draw(s, 0, 0);
    // Without a band there is nothing to give back.
    EXPECT_EQ(s.releases, 0);
  }
  {
    // A band with a status word set is given back and ends the image.
    test_source s(100, 3000);
    s.pixel = {1, 2, 3, 255};
    s.status = 3;
    draw(s, 0, 0);
    // The image would need three bands; the status of the first one ends it.
    EXPECT_EQ(s.requests.size(), 1u);
    EXPECT_EQ(s.releases, 1);
  }
  {
    test_source s(10, 10);
    s.pixel = {1, 2, 3, 255};
    // The band image is made before the source is asked, so its failure leaves the source
    // untouched.
    ieTestSwitch().fail_images = 1;
    draw(s, 0, 0);
    EXPECT_TRUE(s.requests.empty()) << "no band image, no band";
  }
}

TEST_F(Banded, FailuresRaiseBeforeAnyBand) {
  RASTER_Driver& d = page(1, 360);
  test_source s(10, 10);
  s.pixel = {1, 2, 3, 255};

  d.m_color_system = 9;
  raised_error e = raised_by([&] { draw(s, 0, 0); });
  // Restored before the checks, because the following draws need a valid colour system to reach
  // their own failures.
  d.m_color_system = 1;
  EXPECT_EQ(e.where, "raster_plotter_draw_dci_ism_image");
  EXPECT_EQ(e.item, "Invalid color system or palette depth");

  ieTestSwitch().refuse_memory_checks = 2;
  e = raised_by([&] { draw(s, 0, 0); });
  EXPECT_EQ(e.message_id, 102);
  EXPECT_EQ(e.item, "Image Engine memory available failure");

  DT_Contour_Set_Data* region = new DT_Contour_Set_Data({{{0, 0, 0}, {5, 0, 0}, {5, 5, 0}}});
  m_rendition.m_clip_region = region;
  // Armed only after the region exists, so the failure meets the draw and not the test's own
  // allocation; it is switched off before anything else runs.
  DK_Test_Fail_Allocation(1);
  e = raised_by([&] { draw(s, 0, 0); });
  DK_Test_Fail_Allocation(0);
  m_rendition.m_clip_region = nullptr;
  region->release_reference();
  EXPECT_EQ(e.message_id, 100);
  EXPECT_EQ(e.kind, 2) << "a plain error";
  EXPECT_EQ(e.item, "INTERNAL ERROR - Memory allocation");
  // All three failures used this one source, so an empty list covers each of them.
  EXPECT_TRUE(s.requests.empty());
}

TEST_F(Banded, IntegerImageOfFormat8IsDrawnFromItsLowerLeftCorner) {
  RASTER_Driver& d = page(1, 360);
  test_source s(2, 10);
  s.pixel = {1, 2, 3, 255};
  DT_Shared_Image image{DK_Image_Banded, 2, 10, 0, nullptr, DT_Bitonal_Format{DK_Bitonal_Set_Is_Black}, &s.source};
  // The point is the upper left corner here, unlike in draw(). With a height of 10 the image
  // covers y 41 to 50, since 50 - 10 + 1 is 41.
  const DT_DCI_Point at{20, 50, 0};
  d.m_draw_dci_image.invoke(&m_rendition, &at, static_cast<const DT_Shared_Image*>(&image));
  ASSERT_EQ(s.requests.size(), 1u);
  EXPECT_EQ(pixel(column(20), row(41)), 0xFF030201u) << "lower left at (20, 41)";
  EXPECT_EQ(pixel(column(20), row(50)), 0xFF030201u);
  // One row above the image still shows the background, which pins down the upper edge.
  EXPECT_EQ(pixel(column(20), row(51)), d.m_background_color);
}

}  // namespace
