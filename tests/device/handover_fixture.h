// A device ready for the page hand-over: a job whose media and output the test
// chooses, a small page image drawn by the test, the plotter output open, and
// the printer data read back and decoded as PWG Raster.
#pragma once

#include "device_fixture.h"

#include <cups/raster.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

#include "device/raster_output.h"
#include "dt_job.h"
#include "qmod/qmod_fixture.h"
#include "win32_platform.h"

using qmod_test::decode;
using qmod_test::decoded_page;
using qmod_test::test_switch_guard;

struct page_choice {
  int color_system = DK_Color_System_RGB;
  float dpi = 360;
  const char* source = "P0";
  int copies = 1;
  const char* output_name = "";  // the job's output name, Windows form
  std::int32_t width = 17;       // printed pixels of a row
  std::int32_t height = 14;      // rows of the page
};

class HandOverTest : public DeviceTest {
 protected:
  void SetUp() override {
    DeviceTest::SetUp();
    // Every deliverable's program runs at the same time as the others: each
    // test has a folder of its own, removed after it.
    std::string pattern = testing::TempDir() + "handover_" + TOVAN_DELIVERABLE + ".XXXXXX";
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    m_folder = pattern + "/";
  }
  void TearDown() override {
    DK_Test_Short_Write(-1);
    win32::fail_file_calls("", win32::file_failure::create);
    DeviceTest::TearDown();
    std::error_code ignored;
    if (!m_folder.empty()) std::filesystem::remove_all(m_folder, ignored);
  }

  std::string windows_folder() const { return win32::windows_path(m_folder); }
  std::string output_path() const { return m_folder + m_output_file; }

  // A device with the job's definition, its members set as the page set-up
  // and the page raster would set them, and its page image filled white.
  RASTER_Driver& prepare(const page_choice& choice, const std::vector<custom_item>& items = {}) {
    DT_Plot_Choices choices;
    choices.copies = choice.copies;
    choices.destination = win32::windows_path(output_path());
    job(choices);
    select_entry(res_color_mem_entry(choice.color_system, choice.dpi));
    set_custom_items(items);
    // A size the host gives, at least as large as the page.
    DT_Smart_Pointer<DT_Media_Configuration> media = m_job->get_plotter_configuration()->get_media_configuration();
    EXPECT_TRUE(media);
    if (!media) return device();
    const float area[4] = {
        0.0f, static_cast<float>(choice.width) / 14.0f, 0.0f, static_cast<float>(choice.height) / 14.0f};
    media->set_printable_area(area);
    media->set_media_source_name(choice.source);
    media->set_media_name("UserDefined");
    m_plot_job.set_cancel_monitor(&m_monitor);
    m_plot_job.set_output_name(choice.output_name);
    DT_Shoebox shoebox;
    shoebox.set_job(&m_plot_job);
    m_job->set_shoebox(&shoebox);

    RASTER_Driver& d = device();
    d.set_plotter_definition(m_job.get());
    d.m_resolution = static_cast<std::int32_t>(choice.dpi);
    d.m_cancel_monitor = &m_monitor;
    d.m_print_width = choice.width;
    d.m_left_pad = 0;
    d.m_page_width = choice.width - 1 + 10;
    d.m_page_height = choice.height;
    switch (d.m_color_system) {
      case DK_Color_System_Palette:
        d.m_pixel_kind = iePixelIndex8;
        d.m_color_space.reset(csRgb);
        break;
      case DK_Color_System_RGB:
        d.m_pixel_kind = iePixelRgb32;
        d.m_color_space.reset(csRgb);
        break;
      default:
        d.m_pixel_kind = iePixelBitonal;
        d.m_color_space.reset(csBitonal);
        break;
    }
    d.m_page_image = new RASTER_Page_Image;
    d.m_page_image->m_image = ieImgRepConstructor2(
        ieSize{d.m_page_width + 1, d.m_page_height + 1}, d.m_pixel_kind, d.m_color_space.get(), ieSizeAny);
    const std::uint32_t white = d.m_color_system == DK_Color_System_RGB ? 0x00FFFFFFu : 0u;
    d.m_page_image->m_image->fill(white, ieSizeFull, ieOffsetOrigin, 0);
    d.m_write_context = d.m_page_image->m_image->makeWriteContext(ieSizeFull, 0);
    d.m_plotter_io->open();
    d.m_write_failed = 0;
    d.select_paper_source();
    d.select_paper_index();
    d.select_color_mode();
    d.select_copies();
    current_device = &d;  // as the first drawing action makes it
    return d;
  }

  // Sets one pixel of the page: RGB as 0x00BBGGRR, an index, or ink.
  void put(std::int32_t x, std::int32_t y, std::uint32_t value) {
    RASTER_Driver& d = device();
    std::uint8_t* row = d.m_write_context->rowPointer(y);
    switch (d.m_pixel_kind) {
      case iePixelRgb32: std::memcpy(row + 4 * x, &value, 4); break;
      case iePixelIndex8: row[x] = static_cast<std::uint8_t>(value); break;
      default: row[x / 8] |= static_cast<std::uint8_t>(0x80u >> (x % 8)); break;
    }
  }

  static std::vector<std::uint8_t> read_file(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  }
  std::vector<std::uint8_t> printed() const { return read_file(output_path()); }
  std::vector<std::uint8_t> spooled() const { return read_file(m_folder + spool_file_name); }
  bool spool_exists() const { return std::ifstream(m_folder + spool_file_name).good(); }

  DT_Cancel_Monitor m_monitor;
  DT_Plot_Job m_plot_job;
  std::string m_folder;
  std::string m_output_file = "printer.out";  // the plotter output's file in the folder
};
