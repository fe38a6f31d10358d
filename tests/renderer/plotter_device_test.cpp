// The plotter device base: the host's picture operations call the device's.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "dt_plotter_device.h"

namespace {

// Overrides the device's side of the picture operations and notes each call as text, so a test can
// compare the whole sequence that the host's operations produce.
class recording_device : public DT_Plotter_Device_Data {
 public:
  std::int32_t establish_configuration() override {
    calls.push_back("establish");
    // What a device sets on the current options must survive establish_all.
    get_current_renderer_options().set_color_system(DK_Color_System_Bitonal);
    get_current_renderer_options().set_pattern_scale(180.0f);
    // An arbitrary number that establish_all has to hand back unchanged.
    return 5;
  }
  // Reads the document name straight away, so info must not be null.
  void begin_picture(const DT_Document_Info* info) override {
    calls.push_back("begin " + std::string(info->m_document_name.c_str()));
  }
  void end_picture() override { calls.push_back("end"); }
  void update(const DT_Int_Rect& area) override { calls.push_back("update " + std::to_string(area.x1)); }
  DT_Smart_Pointer<DT_Error_Handler>& handler() { return m_error_handler; }
  DT_Std_Plotter_Definition* own_definition() const { return m_own_definition; }
  std::vector<std::string> calls;
};

TEST(PlotterDevice, HostOperationsCallTheDevicesInOrder) {
  recording_device d;
  // These go to the requested options. establish_all carries them into the current ones, where the
  // colour system and pattern scale set by the device must not be overwritten.
  d.get_renderer_options().set_window_size(DT_Int_XY{300, 200});
  d.get_renderer_options().set_buffer_depth(8);
  EXPECT_EQ(d.establish_all(), 5);
  DT_Document_Info info;
  info.m_document_name = "plan";
  d.begin_picture_all(&info);
  d.update_all(DT_Int_Rect{0, 0, 7, 7});
  d.end_picture_all();
  const std::vector<std::string> expected = {"establish", "begin plan", "update 7", "end"};
  EXPECT_EQ(d.calls, expected);
  // The current options took the window and kept what the device set.
  EXPECT_EQ(d.get_current_renderer_options().window_size().x, 300);
  EXPECT_EQ(d.get_current_renderer_options().color_system(), DK_Color_System_Bitonal);
  EXPECT_FLOAT_EQ(d.get_current_renderer_options().pattern_scale(), 180.0f);
  // Both accessors have to return the same object, not a copy of it.
  EXPECT_EQ(&d.get_renderer_options(), &d.renderer_options());
  EXPECT_EQ(d.get_device_flags(), 0);
  EXPECT_EQ(d.own_definition(), nullptr);
}

TEST(PlotterDevice, HoldsTheErrorHandlerAndFreesItsOwnParts) {
  // Read before the handler exists, so the last comparison covers the handler, the device and
  // whatever the device made for itself.
  const long before = DK_Live_Allocations();
  auto* handler = new DT_Error_Handler;
  {
    DT_Smart_Pointer<DT_Error_Handler> held(handler);
    auto* d = new recording_device;
    ASSERT_NE(d->get_option_table(), nullptr);
    d->get_option_table()->set("quality", 3);
    std::int32_t v = 0;
    EXPECT_TRUE(d->get_option_table()->find("quality", v));
    EXPECT_EQ(v, 3);
    d->set_error_handler(held);
    // One count for held and one for the device. Deleting the device takes it to 1, and leaving
    // the block takes it to 0 and deletes the handler.
    EXPECT_EQ(SPMP().count(handler), 2);
    // Deleted inside the block, while held still keeps the handler alive and its count can be
    // read.
    delete d;
    EXPECT_EQ(SPMP().count(handler), 1);
  }
  EXPECT_EQ(DK_Live_Allocations(), before);
}

TEST(PlotterDevice, BandingAndBoundsDefaults) {
  recording_device d;
  // A device that overrides none of these does no banding, has no preplot pass and does not ask
  // for text as triangles.
  DT_Int_Rect band{1, 1, 1, 1};
  EXPECT_FALSE(d.get_banding_requirements());
  EXPECT_FALSE(d.get_banding_rectangle(band));
  EXPECT_FALSE(d.is_preplot_pass());
  EXPECT_FALSE(d.get_tessellate_text_to_triangles());
  d.set_true_bounds(DT_Int_Rect{1, 2, 3, 4});
  EXPECT_EQ(d.true_bounds().y1, 4);
#if DK_HOST_INTERFACE >= 7
  d.set_current_viewport_bounds(DT_Int_Rect{5, 6, 7, 8});
  EXPECT_EQ(d.viewport_bounds().x0, 5);
#endif
}

}  // namespace
