// Whole pictures: drawn by the host's renderer, handed over to QMOD1 and read
// back from the printer data stream.
#include "drawing_fixture.h"

#include "common/paper_tables.h"
#include "device/raster_output.h"
#include "dt_picture.h"
#include "qmod/qmod_fixture.h"

#include <array>
#include <fstream>
#include <iterator>

namespace {

using qmod_test::decode;
using qmod_test::decoded_page;
using rgb_pixel = std::array<int, 3>;

constexpr rgb_pixel red{255, 0, 0};
constexpr rgb_pixel blue{0, 0, 255};
constexpr rgb_pixel black{0, 0, 0};
constexpr rgb_pixel white{255, 255, 255};

struct plot_case {
  int color_system;
  float dpi;
};

class PlottedPicture : public DrawingTest, public testing::WithParamInterface<plot_case> {
 protected:
  // begun_page names this path as the destination and printed_page reads it back. A second plot in
  // the same test goes to the same path, so decode the first page before beginning the next.
  std::string output_path() const { return (m_folder / "printer.out").string(); }

  // A device on A4 manual feed writing its printer data to the test's file,
  // its page begun on a white background.
  RASTER_Driver& begun_page() {
    DT_Plot_Choices choices;
    choices.media_source = "P3";
    choices.media_name = paper_names::name(3, 1);
    choices.destination = win32::windows_path(output_path());
    job(choices);
    select_entry(res_color_mem_entry(GetParam().color_system, GetParam().dpi));
    set_custom_items({});
    // The tests take the expected page size from the A4 table row, so this 10 x 10 area must not
    // show in the printed size.
    const float area[4] = {0, 10, 0, 10};
    if (DT_Smart_Pointer<DT_Media_Configuration> media = m_job->get_plotter_configuration()->get_media_configuration())
      media->set_printable_area(area);
    m_plot_job.set_output_name(win32::windows_path(output_path()).c_str());
    m_job->set_shoebox(&m_shoebox);
    RASTER_Driver& d = device();
    d.set_plotter_definition(m_job.get());
    // The palette and the bitonal format follow the background colour, so it has to be white
    // before spd_initialize_palette and establish_configuration run.
    d.m_background_color = 0xFFFFFFFFu;
    d.spd_initialize_palette();
    d.establish_configuration();
    d.begin_picture(&m_info);
    return d;
  }

  // A 4 x 4 RGB image of one colour (0xRRGGBB) at a point.
  static void add_rgb_square(DT_Picture& picture, std::uint32_t rgb, const DT_Picture_Point& at) {
    std::vector<std::uint8_t> rows;
    // Sixteen pixels of four bytes each, lowest byte first: 0xFF0000 becomes 00 00 FF 00, that is
    // blue, green, red and a zero filler.
    for (int i = 0; i < 16; ++i) {
      rows.push_back(static_cast<std::uint8_t>(rgb));
      rows.push_back(static_cast<std::uint8_t>(rgb >> 8));
      rows.push_back(static_cast<std::uint8_t>(rgb >> 16));
      rows.push_back(0);
    }
    picture.add_image(DK_Image_RGB32, 4, 4, rows, at);
  }

  // Call it after end_picture. A stream that does not decode to exactly one page records a failure
  // without stopping the test, and the caller gets the first page or an empty one. An empty page
  // has no rows, so assert on rows before indexing.
  decoded_page printed_page() const {
    std::ifstream in(output_path(), std::ios::binary);
    const std::vector<std::uint8_t> bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    const std::optional<std::vector<decoded_page>> pages = decode(bytes);
    EXPECT_TRUE(pages && pages->size() == 1) << bytes.size() << " bytes";
    return pages && !pages->empty() ? pages->front() : decoded_page{};
  }
  // The printed pixel of picture point (x, y): the printed row begins with
  // the drawing's column 0, whatever the colour system's blank pad.
  rgb_pixel at(const decoded_page& page, int x, int y) const {
    // Bytes per pixel: 24 bits give 3 and the three samples are returned; 8 bits give 1 and the
    // grey sample is repeated, so black and white compare equal in either format.
    const unsigned n = page.header.cupsBitsPerPixel / 8;
    // Picture y counts up from the bottom while rows count down from the top: with a page height
    // of 4000, y = 20 is row 3980. The height comes from m_device, so read pixels before resetting
    // it. A row out of range throws; x must stay inside the row.
    const std::uint8_t* p = page.rows.at(m_device->m_page_height - y).data() + n * x;
    return n >= 3 ? rgb_pixel{p[0], p[1], p[2]} : rgb_pixel{p[0], p[0], p[0]};
  }
};

TEST_P(PlottedPicture, PatchesPrintInTheirColours) {
  RASTER_Driver& d = begun_page();
  const bool bitonal = d.m_color_system == DK_Color_System_Bitonal;
  DT_Picture picture;
  picture.add_clear();
  picture.add_polygon({{{10, 10}, {30, 10}, {30, 30}, {10, 30}}}, bitonal ? 0x000000 : 0xFF0000);
  ASSERT_TRUE(DK_Render_Picture(d, picture));
  d.end_picture();

  const decoded_page page = printed_page();
  ASSERT_FALSE(page.rows.empty());
  EXPECT_EQ(page.header.HWResolution[0], static_cast<unsigned>(GetParam().dpi));
  const paper_size_row* a4 = find_paper_size_row(paper_source::manual_feed, 1);
  // The table holds dots at 360 dpi, so a 720 dpi page has twice as many each way.
  const unsigned scale = GetParam().dpi == 720 ? 2 : 1;
  EXPECT_EQ(page.header.cupsWidth, a4->printable_width * scale);
  EXPECT_EQ(page.header.cupsHeight, a4->printable_height * scale);
  // A bitonal page goes out with colour code 0, as grey.
  EXPECT_EQ(page.header.cupsColorSpace, bitonal ? CUPS_CSPACE_SW : CUPS_CSPACE_SRGB);
  EXPECT_EQ(at(page, 20, 20), bitonal ? black : red);
  EXPECT_EQ(at(page, 5, 5), white);
  EXPECT_EQ(d.m_page_image, nullptr);
}

// The drawing's left edge prints in the first printed column and its right
// edge in the last, with every colour system.
TEST_P(PlottedPicture, TheDrawingPrintsFromTheFirstToTheLastPrintedColumn) {
  RASTER_Driver& d = begun_page();
  const bool bitonal = d.m_color_system == DK_Color_System_Bitonal;
  const std::int32_t last = d.m_print_width - 1;
  const double right = last;
  DT_Picture picture;
  picture.add_clear();
  const std::uint32_t ink = bitonal ? 0x000000 : 0xFF0000;
  picture.add_polygon({{{0, 10}, {4, 10}, {4, 30}, {0, 30}}}, ink);
  // The right patch runs 40 columns beyond the last one, so ink must both reach the edge column
  // and be cut off there.
  picture.add_polygon({{{right - 4, 10}, {right + 40, 10}, {right + 40, 30}, {right - 4, 30}}}, ink);
  ASSERT_TRUE(DK_Render_Picture(d, picture));
  d.end_picture();

  const decoded_page page = printed_page();
  ASSERT_FALSE(page.rows.empty());
  const rgb_pixel printed_ink = bitonal ? black : red;
  EXPECT_EQ(at(page, 0, 20), printed_ink) << "the drawing's column 0";
  EXPECT_EQ(at(page, 1, 20), printed_ink);
  EXPECT_EQ(at(page, 8, 20), white);
  EXPECT_EQ(at(page, last - 8, 20), white);
  EXPECT_EQ(at(page, last, 20), printed_ink) << "the last printed column";
  EXPECT_EQ(at(page, last + 1, 20), white) << "nothing printed past the printed width";
}

// The RGB image rows, the only image rows of an RGB page.
class PlottedRgbPicture : public PlottedPicture {};

TEST_P(PlottedRgbPicture, SubstitutionAndAllToBlackReachThePrinter) {
  RASTER_Driver& d = begun_page();
  // With m_change_color set, row 0 maps red to blue. The image is pure red, so blue on the page
  // shows that the row was applied.
  d.m_change_color = 1;
  d.m_convert_color[0] = 1;
  d.m_compare_color[0] = {255, 0, 0};
  d.m_swap_color[0] = {0, 0, 255};
  DT_Picture picture;
  add_rgb_square(picture, 0xFF0000, {20, 40});
  ASSERT_TRUE(DK_Render_Picture(d, picture));
  d.end_picture();
  const decoded_page swapped = printed_page();
  ASSERT_FALSE(swapped.rows.empty());
  // The image's point is its top left corner, so the 4 x 4 square at (20, 40) extends downwards
  // and (21, 38) is inside it.
  EXPECT_EQ(at(swapped, 21, 38), blue) << "the swap colour of red";

  m_device.reset();
  RASTER_Driver& e = begun_page();
  e.m_change_color = 1;
  e.m_draw2black = 1;
  DT_Picture again;
  add_rgb_square(again, 0xFF0000, {20, 40});
  ASSERT_TRUE(DK_Render_Picture(e, again));
  e.end_picture();
  EXPECT_EQ(at(printed_page(), 21, 38), black);
}

INSTANTIATE_TEST_SUITE_P(ColourSystems, PlottedPicture,
                         testing::Values(plot_case{0, 360}, plot_case{0, 720}, plot_case{1, 360}, plot_case{1, 720},
                                         plot_case{2, 360}, plot_case{2, 720}));
// A TEST_P belongs to its own suite, so the PlottedPicture tests are not repeated for this derived
// fixture.
INSTANTIATE_TEST_SUITE_P(Rgb, PlottedRgbPicture, testing::Values(plot_case{1, 360}, plot_case{1, 720}));

}  // namespace
