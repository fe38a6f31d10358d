// A deliverable loaded as the host program loads it: its factory, a
// definition with the printer description file's capabilities.
#pragma once

#include <gtest/gtest.h>

#include "dt_plot_configuration.h"
#include "dt_plotter.h"
#include "test_paths.h"
#include "driver_factory.h"

#include <memory>

// Loads the deliverable before each test and takes from it the factory, handler, definition and
// capabilities that build needs to turn a test's choices into a configuration. All of them depend
// on the loaded module, so they are released before it is unloaded.
class PlothostModule : public ::testing::Test {
 protected:
  void SetUp() override {
    m_module = LoadLibraryA(module_path(TOVAN_TEST_DELIVERABLE).c_str());
    ASSERT_TRUE(m_module) << win32::last_load_error();
    // A fatal failure inside the helper returns from SetUp here, before m_definition is
    // dereferenced.
    ASSERT_NO_FATAL_FAILURE(make_driver_definition(m_module, m_factory, m_handler, m_definition));
    m_capabilities = m_definition->get_plotter_capabilities();
  }
  void TearDown() override {
    m_capabilities = DT_Smart_Pointer<DT_Plotter_Capabilities>();
    m_definition = DT_Smart_Pointer<DT_Plotter_Definition>();
    m_handler = DT_Smart_Pointer<DT_Error_Handler>();
    m_factory.reset();
    // TearDown also runs after a failed SetUp, when the handle may still be null.
    if (m_module) FreeLibrary(m_module);
  }

  std::unique_ptr<DT_Plotter_Configuration> build(const DT_Plot_Choices& choices) {
    return std::unique_ptr<DT_Plotter_Configuration>(DK_Build_Plot_Configuration(*m_capabilities, *m_factory, choices));
  }

  HMODULE m_module = nullptr;
  std::unique_ptr<DT_Plotter_Class_Factory> m_factory;
  DT_Smart_Pointer<DT_Error_Handler> m_handler;
  DT_Smart_Pointer<DT_Plotter_Definition> m_definition;
  DT_Smart_Pointer<DT_Plotter_Capabilities> m_capabilities;
};
