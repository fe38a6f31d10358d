// The device object: what a new device holds, its error handler and plotter
// output, and what its destruction frees.
#include <gtest/gtest.h>

#include "device/raster.h"
#include "device_fixture.h"
#include "driver/engine_entry.h"

namespace {

using DeviceCreation = DeviceTest;

// Creates plotter devices through DK_Create_Plotter_Device and checks what they hold at first,
// what set_error_handler adds to them and what goes back when they are destroyed. The counters for
// purges, references, live allocations and engine objects are shared by the whole program, so the
// tests read them first and compare differences, not absolute numbers. A test that calls device()
// gets a device with the fixture's error handler and so with a plotter output; the tests that need
// a bare device make their own in a device_holder.
TEST_F(DeviceCreation, FreshDeviceHoldsItsCreationValuesAndDrawingActions) {
  const int purges = ieTestCounters().purges;
  const int none_refs = csNone->references();
  device_holder held(static_cast<RASTER_Driver*>(DK_Create_Plotter_Device()));
  ASSERT_TRUE(held);
  RASTER_Driver& d = *held;
  // Creation purges the engine once and destruction once more, which is why the count after the
  // reset below is purges + 2. The memory size expected next is 2000 x 2^20 = 2097152000.
  EXPECT_EQ(ieTestCounters().purges, purges + 1);
  EXPECT_EQ(ieRep->memorySize(), 0x7D000000u);

  EXPECT_EQ(d.m_picture_counter, 1);
  EXPECT_EQ(d.m_color_system, 0);
  EXPECT_EQ(d.m_resolution, 0);
  EXPECT_EQ(d.m_background_color, 0u);
  EXPECT_FALSE(d.m_plotter_io);
  EXPECT_EQ(d.own_definition(), nullptr);
  EXPECT_EQ(d.m_cancel_monitor, nullptr);
  EXPECT_EQ(d.m_page_image, nullptr);
  EXPECT_EQ(d.m_write_context, nullptr);
  EXPECT_STREQ(d.m_ie_file_type.c_str(), "");
  EXPECT_STREQ(d.m_document_info.m_document_name.c_str(), "");
  EXPECT_EQ(d.m_color_space.get(), csNone);
  // The device's colour space counts as one reference to the shared csNone, and destruction must
  // give it back: the last check of this test expects the starting count again.
  EXPECT_EQ(csNone->references(), none_refs + 1);
  EXPECT_FALSE(d.is_plot_cancelled());

  const DT_Renderer_Options& options = d.renderer_options();
  EXPECT_EQ(options.buffer_depth(), 8);
  EXPECT_EQ(options.pixel_aspect(), 1.0);
  EXPECT_EQ(options.window_origin().x, 0);
  EXPECT_EQ(options.window_origin().y, 0);
  EXPECT_EQ(options.window_size().x, 32767);
  EXPECT_EQ(options.window_size().y, 32767);
  EXPECT_FALSE(d.standard_actions());

  EXPECT_TRUE(d.m_draw_dci_dot.is_on());
  EXPECT_EQ(d.m_draw_dci_dot.m_callback, &raster_plotter_draw_dci_dot);
  EXPECT_EQ(d.m_draw_dci_polytriangle.m_callback, &raster_plotter_draw_dci_polytriangle);
  EXPECT_EQ(d.m_draw_dc_image.m_callback, &raster_plotter_draw_dc_image);
  EXPECT_EQ(d.m_draw_dci_image.m_callback, &raster_plotter_draw_dci_image);
  EXPECT_EQ(d.m_clear_drawing_buffer.m_callback, &raster_plotter_clear_drawing_buffer);
  // A callback takes the device as its first argument while invoke() is not given one, so an
  // action with another owner would draw on the wrong device.
  for (const auto* owner : {d.m_draw_dci_dot.m_owner,
                            d.m_draw_dci_polytriangle.m_owner,
                            d.m_draw_dc_image.m_owner,
                            d.m_draw_dci_image.m_owner,
                            d.m_clear_drawing_buffer.m_owner})
    EXPECT_EQ(owner, &d);
  EXPECT_TRUE(d.m_draw_dci_polytriangle.is_on() && d.m_draw_dc_image.is_on() && d.m_draw_dci_image.is_on() &&
              d.m_clear_drawing_buffer.is_on());
  EXPECT_FALSE(d.m_draw_rgb32_image.is_on());
  EXPECT_FALSE(d.m_draw_index8_image.is_on());
  EXPECT_FALSE(d.m_draw_dci_bitonal_image.is_on());

  d.reserved_hook();
  // Destroyed by hand here, since the purge and the csNone reference can be read only after the
  // device is gone.
  held.reset();
  EXPECT_EQ(ieTestCounters().purges, purges + 2);
  EXPECT_EQ(csNone->references(), none_refs);
}

TEST_F(DeviceCreation, DeviceThatCannotBeAllocatedIsNull) {
  // Makes the very next allocation fail. The fixture's TearDown switches the failure off again, so
  // nothing is undone here.
  DK_Test_Fail_Allocation(1);
  EXPECT_EQ(DK_Create_Plotter_Device(), nullptr);
}

TEST_F(DeviceCreation, SecondErrorHandlerReplacesThePlotterOutput) {
  RASTER_Driver& d = device();
  DT_Plotter_IO* first = d.m_plotter_io.get();
  ASSERT_NE(first, nullptr);
  // Read with the first output alive. What follows adds a handler and an output and frees the
  // first output: 1 + 1 - 1 = 1 more live allocation.
  const long live = DK_Live_Allocations();

  DT_Smart_Pointer<DT_Error_Handler> second(new DT_Error_Handler);
  d.set_error_handler(second);
  ASSERT_TRUE(d.m_plotter_io);
  EXPECT_EQ(SPMP().count(d.m_plotter_io.get()), 1);
  EXPECT_EQ(SPMP().count(second.get()), 2);
  EXPECT_EQ(SPMP().count(m_handler.get()), 1) << "the first handler is released";
  // The first output went: one output object and the new handler are live.
  EXPECT_EQ(DK_Live_Allocations(), live + 1);
}

// The standard factory is the call's first allocation, the plotter output its second.
struct output_failure_case {
  int failing_allocation;
  const char* item;
};
class PlotterOutputFailure : public DeviceTest, public testing::WithParamInterface<output_failure_case> {};

TEST_P(PlotterOutputFailure, RaisesMemoryAllocationAndKeepsTheHandler) {
  // Made before the failure is armed, and without device(), which would already have set the
  // handler: the allocation that fails must be one of the tested call's own.
  device_holder d(static_cast<RASTER_Driver*>(DK_Create_Plotter_Device()));
  DK_Test_Fail_Allocation(GetParam().failing_allocation);
  const raised_error error = raised_by([&] { d->set_error_handler(m_handler); });
  DK_Test_Fail_Allocation(0);
  EXPECT_EQ(error.message_id, 100);
  EXPECT_EQ(error.kind, 2);
  EXPECT_EQ(error.where, raster_source_path);
  EXPECT_EQ(error.item, GetParam().item);
  EXPECT_EQ(error.source_id, revision_id::raster);
  EXPECT_FALSE(d->m_plotter_io);
  // The fixture's pointer and the device's: the handler is taken even though the output could not
  // be made.
  EXPECT_EQ(SPMP().count(m_handler.get()), 2);
}

INSTANTIATE_TEST_SUITE_P(Allocations, PlotterOutputFailure,
                         testing::Values(output_failure_case{1, "pCF"}, output_failure_case{2, "m_plotter_io"}));

// A picture that raised after making its page raster leaves it to the
// destructor, which frees the write context and the image.
TEST_F(DeviceCreation, DestructionFreesAPageRasterLeftBehind) {
  const ieCounters before = ieTestCounters();
  RASTER_Driver& d = device();
  ieImgRep* image = ieImgRepConstructor2(ieSize{64, 8}, iePixelIndex8, csRgb, ieSizeAny);
  ASSERT_NE(image, nullptr);
  d.m_page_image = new RASTER_Page_Image;
  d.m_page_image->m_image = image;
  d.m_write_context = image->makeWriteContext(ieSizeFull, 0);
  ASSERT_NE(d.m_write_context, nullptr);
  // The fixture's device is destroyed early so that the counters can be compared inside the test;
  // TearDown then resets an empty pointer.
  m_device.reset();
  EXPECT_EQ(ieTestCounters().images_alive, before.images_alive);
  EXPECT_EQ(ieTestCounters().write_contexts_alive, before.write_contexts_alive);
  EXPECT_EQ(ieTestCounters().blocks_alive, before.blocks_alive);
}

TEST_F(DeviceCreation, ShortWriteIsReportedOnceAndLaterDataDropped) {
  RASTER_Driver& d = device();
  DT_Cancel_Monitor monitor;
  d.m_cancel_monitor = &monitor;
  d.m_plotter_io->set_destination("");  // nowhere to write: every write comes short
  const std::uint8_t bytes[4] = {1, 2, 3, 4};
  // The first short write answers 1, sets m_write_failed and tells the monitor; after that the
  // next call answers 0 and reports nothing, which keeps the failure count at 1.
  EXPECT_EQ(d.write_printer_data(bytes, sizeof bytes), 1);
  EXPECT_EQ(d.write_printer_data(bytes, sizeof bytes), 0);
  EXPECT_EQ(monitor.write_failure_count(), 1);
  EXPECT_EQ(d.m_write_failed, 1);
  monitor.cancel();
  EXPECT_TRUE(d.is_plot_cancelled());
}

}  // namespace
