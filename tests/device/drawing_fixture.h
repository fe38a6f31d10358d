// A device with its page raster made: a small page in one colour system, a
// plot job with a cancel monitor and a temporary folder, and readers of the
// page's pixels. The engine's switches and objects are checked back after
// each test.
#pragma once

#include "device_fixture.h"

#include <filesystem>
#include <string>

#include <unistd.h>

#include "common/paper_names.h"
#include "imgeng.h"
#include "win32_platform.h"

class DrawingTest : public DeviceTest {
 protected:
  void SetUp() override {
    DeviceTest::SetUp();
    ieTestResetSwitches();
    win32::clear_message_boxes();
    m_engine = ieTestCounters();
    m_folder = std::filesystem::temp_directory_path() / ("tovan_drawing_" + std::to_string(::getpid()));
    std::filesystem::create_directories(m_folder);
    m_plot_job.set_cancel_monitor(&m_monitor);
    m_plot_job.set_temporary_folder(win32::windows_path(m_folder.string()).c_str());
    m_shoebox.set_job(&m_plot_job);
  }
  void TearDown() override {
    ieTestResetSwitches();
    win32::clear_message_boxes();
    DeviceTest::TearDown();
    const ieCounters now = ieTestCounters();
    EXPECT_EQ(now.images_alive, m_engine.images_alive) << "engine images left";
    EXPECT_EQ(now.write_contexts_alive, m_engine.write_contexts_alive) << "write contexts left";
    EXPECT_EQ(now.source_views_alive, m_engine.source_views_alive) << "source views left";
    std::error_code ignored;
    std::filesystem::remove_all(m_folder, ignored);
  }

  // A device set up for a page of side_mm millimetres square on A4 paper,
  // before begin_picture: the test may still change its members.
  RASTER_Driver& configured(int color_system, float dpi, float side_mm = 10) {
    DT_Plot_Choices choices;
    choices.media_source = "P3";
    choices.media_name = paper_names::name(3, 1);
    job(choices);
    select_entry(res_color_mem_entry(color_system, dpi));
    set_custom_items({});
    const float area[4] = {0, side_mm, 0, side_mm};
    const DT_Smart_Pointer<DT_Media_Configuration> media =
        m_job->get_plotter_configuration()->get_media_configuration();
    EXPECT_TRUE(media);
    if (media) media->set_printable_area(area);
    m_job->set_shoebox(&m_shoebox);
    RASTER_Driver& d = device();
    d.set_plotter_definition(m_job.get());
    EXPECT_EQ(d.establish_configuration(), 0);
    return d;
  }
  RASTER_Driver& begun(RASTER_Driver& d) {
    d.begin_picture(&m_info);
    return d;
  }
  RASTER_Driver& page(int color_system, float dpi, float side_mm = 10) {
    return begun(configured(color_system, dpi, side_mm));
  }

  // One pixel of the page image: index byte, RGB word or bit.
  std::uint32_t pixel(std::int32_t column, std::int32_t row) const {
    std::uint32_t value = 0;
    m_device->m_page_image->m_image->readRow(column, row, 1, &value, sizeof value);
    if (m_device->m_page_image->m_image->pixelKind() == iePixelBitonal) return (value & 0x80u) ? 1u : 0u;
    return value;
  }
  // Pixels of the page that differ from value.
  int pixels_other_than(std::uint32_t value) const {
    int count = 0;
    for (std::int32_t r = 0; r <= m_device->m_page_height; ++r)
      for (std::int32_t c = 0; c <= m_device->m_page_width; ++c) count += pixel(c, r) != value;
    return count;
  }

  DT_Cancel_Monitor m_monitor;
  DT_Plot_Job m_plot_job;
  DT_Shoebox m_shoebox;
  DT_Document_Info m_info;
  DT_Rendition m_rendition;
  ieCounters m_engine{};
  std::filesystem::path m_folder;
};
