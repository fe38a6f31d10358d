// A deliverable loaded as the host program loads it: its factory, a
// definition with the printer description file's capabilities.
#pragma once

#include <gtest/gtest.h>

#include "dt_plot_configuration.h"
#include "dt_plotter.h"
#include "test_paths.h"
#include "tools/plothost/factory_name.h"

#include <memory>

class PlothostModule : public ::testing::Test {
 protected:
  void SetUp() override {
    m_module = LoadLibraryA(module_path(TOVAN_TEST_DELIVERABLE).c_str());
    ASSERT_TRUE(m_module) << win32::last_load_error();
    auto construct = reinterpret_cast<void (*)(void*)>(GetProcAddress(m_module, plothost::factory_constructor));
    ASSERT_TRUE(construct);
    void* memory = DK_Allocate(sizeof(DT_Std_Plotter_Class_Factory));
    ASSERT_TRUE(memory);
    construct(memory);
    m_factory.reset(static_cast<DT_Plotter_Class_Factory*>(memory));
    m_handler = DT_Smart_Pointer<DT_Error_Handler>(new DT_Error_Handler);
    m_definition = DT_Smart_Pointer<DT_Plotter_Definition>(m_factory->DK_Create_Plotter_Definition(m_handler));
    std::unique_ptr<DT_Caps_Loader> loader(m_factory->DK_Create_Caps_Loader(m_handler));
    ASSERT_TRUE(m_definition && loader);
    ASSERT_TRUE(loader->Load(m_definition, DT_Caps_Loader::LOAD_REPLACE));
    m_capabilities = m_definition->get_plotter_capabilities();
  }
  void TearDown() override {
    m_capabilities = DT_Smart_Pointer<DT_Plotter_Capabilities>();
    m_definition = DT_Smart_Pointer<DT_Plotter_Definition>();
    m_handler = DT_Smart_Pointer<DT_Error_Handler>();
    m_factory.reset();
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
