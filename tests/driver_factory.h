// A loaded driver module's class factory and a definition filled from its
// printer description file, made as the host program makes them.
#pragma once

#include <gtest/gtest.h>

#include <memory>

#include "dt_plotter.h"
#include "tools/plothost/factory_name.h"
#include "windows.h"

// Fills factory, handler and definition from module; fails the test when a
// step fails (call it under ASSERT_NO_FATAL_FAILURE).
inline void make_driver_definition(HMODULE module, std::unique_ptr<DT_Plotter_Class_Factory>& factory,
                                   DT_Smart_Pointer<DT_Error_Handler>& handler,
                                   DT_Smart_Pointer<DT_Plotter_Definition>& definition) {
  auto construct = reinterpret_cast<void (*)(void*)>(GetProcAddress(module, plothost::factory_constructor));
  ASSERT_TRUE(construct);
  void* memory = DK_Allocate(sizeof(DT_Std_Plotter_Class_Factory));
  ASSERT_TRUE(memory);
  construct(memory);
  factory.reset(static_cast<DT_Plotter_Class_Factory*>(memory));
  handler = DT_Smart_Pointer<DT_Error_Handler>(new DT_Error_Handler);
  definition = DT_Smart_Pointer<DT_Plotter_Definition>(factory->DK_Create_Plotter_Definition(handler));
  std::unique_ptr<DT_Caps_Loader> loader(factory->DK_Create_Caps_Loader(handler));
  ASSERT_TRUE(definition && loader);
  ASSERT_TRUE(loader->Load(definition, DT_Caps_Loader::LOAD_REPLACE));
}
