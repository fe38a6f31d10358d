// The job status window of the last page outlives its hand-over, ended but
// still there, until the module that made it is unloaded.
#include "plothost_module.h"

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "dt_job.h"
#include "dt_picture.h"
#include "dt_plotter_device.h"

namespace {

// Plots a one-dot page through a device created by the loaded module, and compares the live window
// count before the plot, after it and after the module is torn down. SetUp makes a temporary
// folder ahead of the base fixture, and the plotted file goes there. The test tears the module
// down itself halfway, so the count can be read while the fixture still exists.
class StatusWindowUnload : public PlothostModule {
 protected:
  void SetUp() override {
    char pattern[] = "/tmp/status_window_unload.XXXXXX";
    ASSERT_TRUE(mkdtemp(pattern));
    m_folder = pattern;
    PlothostModule::SetUp();
  }
  void TearDown() override {
    PlothostModule::TearDown();
    std::filesystem::remove_all(m_folder);
  }

  // One small page through the module's own device, as the host plots it.
  void plot_one_page() {
    DT_Plot_Choices choices;
    choices.destination = win32::windows_path(m_folder + "/page.pwg");
    std::unique_ptr<DT_Plotter_Configuration> configuration = build(choices);
    ASSERT_TRUE(configuration);
    const float area_mm[4] = {0.0f, 10.0f, 0.0f, 10.0f};
    DT_Smart_Pointer<DT_Media_Configuration> media = configuration->get_media_configuration();
    ASSERT_TRUE(media);
    media->set_printable_area(area_mm);
    // The definition takes the raw pointer here, so media settings are applied first, while the
    // configuration is still held locally.
    m_definition->set_plotter_configuration(configuration.release());
    DT_Cancel_Monitor monitor;
    DT_Plot_Job job;
    job.set_cancel_monitor(&monitor);
    job.set_output_name(choices.destination.c_str());
    job.set_temporary_folder(win32::windows_path(m_folder).c_str());
    std::unique_ptr<DT_Shoebox> shoebox(m_factory->DK_Create_Shoebox());
    ASSERT_TRUE(shoebox);
    m_definition->set_shoebox(shoebox.get());
    m_definition->get_shoebox()->set_job(&job);

    using create_device = DT_Plotter_Device_Data* (*)();
    const auto create = reinterpret_cast<create_device>(GetProcAddress(m_module, "DK_Create_Plotter_Device"));
    ASSERT_TRUE(create);
    std::unique_ptr<DT_Plotter_Device_Data> device(create());
    ASSERT_TRUE(device);
    device->set_error_handler(m_handler);
    device->set_plotter_definition(m_definition.get());
    device->establish_all();
    DT_Picture picture;
    picture.add_dot({20, 20}, 0x0000FF);
    DT_Document_Info info;
    info.m_document_name = "one dot";
    info.m_page_number = 1;
    device->begin_picture_all(&info);
    ASSERT_TRUE(DK_Render_Picture(*device, picture));
    device->end_picture_all();
    // The device is destroyed while the job and shoebox are still in place, so its destructor runs
    // with the same surroundings as the page.
    device.reset();
    // The job is a local variable, so the shoebox drops its address before this function returns.
    m_definition->get_shoebox()->set_job(nullptr);
  }

  std::string m_folder;
};

TEST_F(StatusWindowUnload, TheLastPagesWindowGoesWithTheModule) {
  const std::size_t before = win32::live_window_count();
  plot_one_page();
  // An ASSERT inside plot_one_page only leaves that function; this line stops the test as well.
  ASSERT_FALSE(HasFatalFailure());
  ASSERT_GT(std::filesystem::file_size(m_folder + "/page.pwg"), 0u) << "the page was handed over";
  EXPECT_GT(win32::live_window_count(), before) << "the ended window stays until the next page";

  PlothostModule::TearDown();
  // TearDown runs the base teardown once more after the test body, and must not find the old
  // module handle there.
  m_module = nullptr;
  EXPECT_EQ(win32::live_window_count(), before);
}

}  // namespace
