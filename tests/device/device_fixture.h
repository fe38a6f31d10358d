// A device and the job a host hands it: the deliverable's own description
// file beside the test program, a job definition loaded from it, and a plot
// configuration the host builds with the test's choices.
#pragma once

#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "device/raster.h"
#include "driver/description_file.h"
#include "driver/rasterpldef.h"
#include "dt_plot_configuration.h"

// One custom-configuration item of a test's job.
struct custom_item {
  const char* key;
  bool boolean;
  long value;
};
inline custom_item long_item(const char* key, long value) { return {key, false, value}; }
inline custom_item flag_item(const char* key, bool value) { return {key, true, value ? 1 : 0}; }

// What an exception carried, held outside host memory.
struct raised_error {
  int message_id = 0;
  int kind = 0;
  std::string where;
  std::string item;
  std::string source_id;
};

// Runs body and answers what it raised; a body that raises nothing fails the test.
inline raised_error raised_by(const std::function<void()>& body) {
  try {
    body();
  } catch (const DT_Exception& error) {
    return {error.m_message_id,
            error.kind(),
            error.m_where ? error.m_where : "",
            error.m_item_name,
            error.m_source_id ? error.m_source_id : ""};
  }
  ADD_FAILURE() << "nothing raised";
  return {};
}

struct device_deleter {
  void operator()(RASTER_Driver* device) const { delete device; }
};
using device_holder = std::unique_ptr<RASTER_Driver, device_deleter>;

class DeviceTest : public testing::Test {
 protected:
  void SetUp() override {
    m_file = std::make_unique<description_file_beside_program>(TOVAN_DELIVERABLE);
    ASSERT_FALSE(m_file->deliverable_text().empty());
    reset_device_state();
    m_live = DK_Live_Allocations();
    m_handler = DT_Smart_Pointer<DT_Error_Handler>(new DT_Error_Handler);
  }
  void TearDown() override {
    DK_Test_Fail_Allocation(0);
    DK_Test_Fail_Palette_Install(0);
    m_device.reset();
    m_job.release();
    m_handler.release();
    m_file.reset();
    reset_device_state();
    EXPECT_EQ(DK_Live_Allocations(), m_live) << "host objects leaked";
  }

  // A new device that holds the test's error handler.
  RASTER_Driver& device() {
    if (!m_device) {
      m_device.reset(static_cast<RASTER_Driver*>(DK_Create_Plotter_Device()));
      m_device->set_error_handler(m_handler);
    }
    return *m_device;
  }

  // The job definition: the description file's capabilities and a
  // configuration built with choices.
  DT_Plotter_Definition& job(const DT_Plot_Choices& choices = {}) {
    m_job = DT_Smart_Pointer<DT_Plotter_Definition>(new DT_RASTER_Plotter_Definition(m_handler));
    RASTER_DRC_Caps_Loader loader;
    EXPECT_TRUE(loader.Load(m_job, DT_Caps_Loader::LOAD_REPLACE));
    DT_Std_Plotter_Class_Factory factory;
    m_job->set_plotter_configuration(DK_Build_Plot_Configuration(*m_job->get_plotter_capabilities(), factory, choices));
    return *m_job;
  }

  // Replaces the job's custom configuration by exactly these items.
  void set_custom_items(const std::vector<custom_item>& items) {
    DT_Custom_Configurations custom;
    for (const custom_item& item : items) {
      DT_Custom_Config_Item* entry = new DT_Custom_Config_Item;
      entry->set_name(item.key);
      if (item.boolean) {
        DT_Std_Boolean_Custom_Data data(static_cast<unsigned char>(item.value));
        entry->set_data(&data);
      } else {
        DT_Std_Long_Custom_Data data(item.value);
        entry->set_data(&data);
      }
      custom.add_item(entry);
    }
    m_job->get_plotter_configuration()->set_custom_configuration(&custom);
  }

  // The first ResColorMem entry of a colour system and resolution.
  int res_color_mem_entry(int color_system, float dpi) const {
    DT_Smart_Pointer<DT_ResColorMem_Capabilities> caps =
        m_job->get_plotter_capabilities()->get_res_color_mem_capabilities();
    for (int i = 0; i < caps->get_count(); ++i) {
      DT_Smart_Pointer<DT_ResColorMem> entry = caps->get_entry(i);
      if (entry->get_color_system() == color_system && entry->get_resolution(0)->get_x_resolution() == dpi) return i;
    }
    ADD_FAILURE() << "no entry of colour system " << color_system << " at " << dpi;
    return 0;
  }

  // Selects an entry of the job's capabilities in its configuration.
  void select_entry(int index) {
    DT_Smart_Pointer<DT_ResColorMem_Configuration> config =
        m_job->get_plotter_configuration()->get_res_color_mem_configuration();
    ASSERT_TRUE(config->select(*m_job->get_plotter_capabilities()->get_res_color_mem_capabilities(), index, 0));
  }
  DT_Smart_Pointer<DT_ResColorMem> job_entry(int index) const {
    return m_job->get_plotter_capabilities()->get_res_color_mem_capabilities()->get_entry(index);
  }

  // Job with the entry of a colour system at a resolution, and these custom items.
  void job_with(int color_system, float dpi, const std::vector<custom_item>& items = {}) {
    job();
    select_entry(res_color_mem_entry(color_system, dpi));
    set_custom_items(items);
  }

  std::unique_ptr<description_file_beside_program> m_file;
  DT_Smart_Pointer<DT_Error_Handler> m_handler;
  DT_Smart_Pointer<DT_Plotter_Definition> m_job;
  device_holder m_device;
  long m_live = 0;
};
