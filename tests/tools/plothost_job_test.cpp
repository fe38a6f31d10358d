// One plot as the host program runs it, through a stand-in device that notes
// the host's calls and plays the page hand-over.
#include <gtest/gtest.h>

#include "captured_output.h"

#include "dt_exception.h"
#include "dt_job.h"
#include "plothost_module.h"
#include "tools/plothost/plot_job.h"

#include <cups/raster.h>
#include <fcntl.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <new>
#include <string>
#include <vector>

namespace {

// The job's default paper, Carta on the roll, at 360 dpi: 210 x 273.5 mm of
// printable area.
constexpr unsigned default_width = 2976, default_height = 3876;

// Decides what end_picture does: writes a page and shows its progress, returns without writing, or
// throws.
enum class hand_over { page, nothing, raises };

// What the stand-in device saw.
struct device_log {
  hand_over mode = hand_over::page;
  bool out_of_memory = false;  // the fill action runs out of memory
  std::vector<std::string> calls;
  int drawing_actions = 0;
  std::string document_name;
  std::string output_name;
  bool cancel_monitor = false;
  bool temporary_folder_exists = false;
  std::string temporary_folder;
  unsigned page_width = default_width, page_height = default_height;
};
device_log* log_of_device = nullptr;

// Writes a grey sRGB page of PWG Raster to a POSIX path.
void write_page(const std::string& path, unsigned width = default_width, unsigned height = default_height) {
  int fd = open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  cups_raster_t* r = cupsRasterOpen(fd, CUPS_RASTER_WRITE_PWG);
  // The braces zero every field that is not set below, so the header holds no leftover bytes.
  cups_page_header2_t h{};
  h.HWResolution[0] = h.HWResolution[1] = 360;
  h.cupsWidth = width;
  h.cupsHeight = height;
  h.cupsBitsPerColor = 8;
  h.cupsBitsPerPixel = 24;
  h.cupsBytesPerLine = 3 * width;
  h.cupsColorSpace = CUPS_CSPACE_SRGB;
  h.cupsNumColors = 3;
  cupsRasterWriteHeader2(r, &h);
  // One row of 3 * width bytes, all of the same value, is written once for each line of the page,
  // so the whole page need not be in memory.
  std::vector<unsigned char> row(3 * width, 9);
  for (unsigned y = 0; y < height; ++y) cupsRasterWritePixels(r, row.data(), static_cast<unsigned>(row.size()));
  cupsRasterClose(r);
  close(fd);
}

class stand_in_device : public DT_Plotter_Device_Data {
 public:
  stand_in_device() {
    // The standard actions are switched off and replaced by ones that only count, so a plot can be
    // followed without rendering anything.
    set_standard_actions(false);
    m_draw_dci_dot.set(
        this, [](DT_Renderer_Data*, const DT_Rendition*, const DT_DCI_Point*, const std::uint32_t*) { drew(); });
    m_draw_dci_polytriangle.set(this, [](DT_Renderer_Data*, const DT_Rendition*, std::int32_t, const DT_DCI_Point*) {
      // Thrown before drew(), so a failed fill is not counted. The other actions go on working,
      // which gives a picture with a part missing and not one that fails as a whole.
      if (log_of_device->out_of_memory) throw std::bad_alloc();
      drew();
    });
    m_draw_dci_image.set(
        this, [](DT_Renderer_Data*, const DT_Rendition*, const DT_DCI_Point*, const DT_Shared_Image*) { drew(); });
    m_draw_dc_image.set(
        this, [](DT_Renderer_Data*, const DT_Rendition*, float, float, float, const DT_Shared_Image*) { drew(); });
    m_clear_drawing_buffer.set(this, [](DT_Renderer_Data*) { drew(); });
  }
  void set_error_handler(DT_Smart_Pointer<DT_Error_Handler> handler) override {
    log_of_device->calls.push_back("set_error_handler");
    m_error_handler = handler;
  }
  void set_plotter_definition(DT_Plotter_Definition* definition) override {
    log_of_device->calls.push_back("set_plotter_definition");
    m_definition = definition;
  }
  std::int32_t establish_configuration() override {
    log_of_device->calls.push_back("establish_configuration");
    m_current_renderer_options.set_color_system(DK_Color_System_RGB);
    return 0;
  }
  void begin_picture(const DT_Document_Info* info) override {
    log_of_device->calls.push_back("begin_picture");
    log_of_device->document_name = info->m_document_name.c_str();
    // The job is fetched through the definition's shoebox, so the host must have put it there
    // before it begins the picture. What the tests need is copied into the log now, because the
    // shoebox no longer has the job when the run is over.
    DT_Plot_Job* job = m_definition->get_shoebox()->get_job();
    log_of_device->output_name = job->get_output_name();
    log_of_device->cancel_monitor = job->get_cancel_monitor() != nullptr;
    // Checked during the picture, when the folder is in use. The job names it by a Windows path,
    // which is mapped for the file system call.
    log_of_device->temporary_folder_exists =
        std::filesystem::is_directory(win32::map_path(job->get_temporary_folder()));
    log_of_device->temporary_folder = job->get_temporary_folder();
  }
  void end_picture() override {
    log_of_device->calls.push_back("end_picture");
    // Both special modes leave before the page is written and the status window is made, so in
    // them no printer data comes from the device.
    if (log_of_device->mode == hand_over::raises)
      throw DT_Error(nullptr, 104, "RASTER_Driver::end_picture", "Error de cola de espera", "raster 37");
    if (log_of_device->mode == hand_over::nothing) return;
    // The printer data goes where the plotter output writes: the configured destination.
    write_page(win32::map_path(m_definition->get_plotter_configuration()->get_io_configuration()->get_destination()),
               log_of_device->page_width,
               log_of_device->page_height);
    // The status window with its page bar, as the hand-over shows it.
    HWND dialog = CreateWindowExA(0, "#32770", "status", WS_POPUP, 0, 0, 400, 100, nullptr, nullptr, nullptr, nullptr);
    HWND bar =
        CreateWindowExA(0, "msctls_progress32", "", WS_CHILD, 15, 25, 300, 20, dialog, nullptr, nullptr, nullptr);
    // The bar runs from 0 to 2 in steps of 1, so the two steps below take it to its end, which the
    // first test looks for as "page 100%".
    SendMessageA(bar, PBM_SETRANGE, 0, MAKELPARAM(0, 2));
    SendMessageA(bar, PBM_SETSTEP, 1, 0);
    SendMessageA(bar, PBM_STEPIT, 0, 0);
    SendMessageA(bar, PBM_STEPIT, 0, 0);
    EndDialog(dialog, 0);
    DestroyWindow(dialog);
  }

 private:
  static void drew() {
    // Each action is counted but only the first is noted, so the list of calls shows where drawing
    // began without an entry for every primitive.
    if (log_of_device->drawing_actions++ == 0) log_of_device->calls.push_back("drawing");
  }
  DT_Plotter_Definition* m_definition = nullptr;
};

DT_Plotter_Device_Data* create_stand_in() { return new stand_in_device; }

class PlothostJob : public PlothostModule {
 protected:
  void SetUp() override {
    // The base class goes first, because the lines below already use its definition and its
    // build().
    PlothostModule::SetUp();
    char pattern[] = "/tmp/plothost_job.XXXXXX";
    ASSERT_TRUE(mkdtemp(pattern));
    m_folder = pattern;
    // The destination is a Windows path, as a user of the driver would give it, while the preview
    // is a plain path of the host system.
    m_options.choices.destination = win32::windows_path(m_folder + "/plot.pwg");
    m_options.preview = m_folder + "/plot.png";
    // The definition takes over the configuration, hence the release(). It is a snapshot of the
    // choices: a test that changes them afterwards has to build and set it again.
    m_definition->set_plotter_configuration(build(m_options.choices).release());
    log_of_device = &m_log;
  }
  void TearDown() override {
    // Clean-up runs in the reverse order of SetUp, with the base class last.
    log_of_device = nullptr;
    std::filesystem::remove_all(m_folder);
    PlothostModule::TearDown();
  }
  int run(plothost::device_factory_entry create) {
    return plothost::run_plot(create, m_options, *m_factory, m_handler, m_definition, m_out.file, m_err.file);
  }

  std::string m_folder;
  plothost::options m_options;
  device_log m_log;
  captured m_out, m_err;
};

TEST_F(PlothostJob, RunsThePictureThroughTheDeviceInTheHostsOrder) {
  ASSERT_EQ(run(create_stand_in), 0) << m_err.str();
  EXPECT_EQ(m_log.calls,
            (std::vector<std::string>{"set_error_handler",
                                      "set_plotter_definition",
                                      "establish_configuration",
                                      "begin_picture",
                                      "drawing",
                                      "end_picture"}));
  // The list of calls notes drawing once, so this count is what shows that a whole chart was drawn
  // and not a single mark.
  EXPECT_GT(m_log.drawing_actions, 100);
  EXPECT_EQ(m_log.document_name, "test chart");
  // With a single copy the job's output name is the chosen destination itself. The test after this
  // one covers several copies.
  EXPECT_EQ(m_log.output_name, m_options.choices.destination);
  EXPECT_TRUE(m_log.cancel_monitor);
  EXPECT_TRUE(m_log.temporary_folder_exists);
  // The job was the plot's only: the shoebox lets go of it.
  EXPECT_EQ(m_definition->get_shoebox()->get_job(), nullptr);
  EXPECT_NE(m_out.str().find("wrote the preview of the 2976 x 3876 page"), std::string::npos) << m_out.str();
  EXPECT_GT(std::filesystem::file_size(m_options.preview), 0u);
  EXPECT_NE(m_err.str().find("page 100%"), std::string::npos) << m_err.str();
}

TEST_F(PlothostJob, MoreCopiesNameOnlyTheJobsTemporaryFolderForTheJob) {
  m_options.choices.copies = 3;
  // SetUp built the configuration for the default number of copies, so it is replaced to match the
  // changed choice.
  m_definition->set_plotter_configuration(build(m_options.choices).release());
  ASSERT_EQ(run(create_stand_in), 0) << m_err.str();
  // The spool file goes with the job's folder, never into the user's.
  EXPECT_EQ(m_log.output_name, m_log.temporary_folder + "\\");
}

TEST_F(PlothostJob, APagePrintedOtherThanDrawnIsAnErrorAndKeepsTheEarlierFile) {
  // A page far too small, one a single line short, and one 20 dots too wide. A millimetre is 360 /
  // 25.4 = 14.17 dots, so 20 dots are about 1.4 mm and over the allowance, while a missing line is
  // refused however small the loss.
  const struct { unsigned width, height; } cases[] = {{4, 2}, {2976, 3875}, {2976 + 20, 3876}};
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.width) + " x " + std::to_string(c.height));
    // Written anew each round. The device does write a page in these runs, so finding this text
    // afterwards shows that a refused page does not replace the user's file.
    std::ofstream(m_folder + "/plot.pwg") << "earlier";
    m_log.page_width = c.width;
    m_log.page_height = c.height;
    EXPECT_EQ(run(create_stand_in), plothost::exit_failed);
    EXPECT_NE(
        m_err.str().find("the device printed a page of " + std::to_string(c.width) + " x " + std::to_string(c.height) +
                         " dots at 360 x 360 dpi, but the plot was drawn on 2976 x "
                         "3876 dots at 360 dpi"),
        std::string::npos)
        << m_err.str();
    std::ifstream in(m_folder + "/plot.pwg");
    EXPECT_TRUE(std::string(std::istreambuf_iterator<char>(in), {}) == "earlier");
    EXPECT_FALSE(std::filesystem::exists(m_options.preview));
  }
  // A device that adds up to a millimetre of paper prints the page as drawn.
  m_log.page_width = 2976 + 14;
  m_log.page_height = 3876 + 14;
  EXPECT_EQ(run(create_stand_in), 0) << m_err.str();
}

// A picture with a part left out is no plot, whether the test chart or a plot file.
TEST_F(PlothostJob, APictureWithPartsLeftOutFailsAndKeepsTheEarlierFile) {
  const std::string plot = m_folder + "/filled.hpgl";
  // The plot outlines a square of 400 units in polygon mode and fills it. The fill is what leads
  // to the triangle action that runs out of memory.
  std::ofstream(plot) << "IN;SP1;PU0,0;PM0;PD400,0,400,400,0,400;PM2;FP;";
  // With an empty name the run draws the test chart, so both sources of a picture go through the
  // same checks.
  for (const std::string& plot_file : {std::string(), plot}) {
    SCOPED_TRACE(plot_file);
    m_options.plot_file = plot_file;
    std::ofstream(m_folder + "/plot.pwg") << "earlier";
    m_log.out_of_memory = true;
    EXPECT_EQ(run(create_stand_in), plothost::exit_failed);
    EXPECT_NE(m_err.str().find("some of the picture was left out for want of memory"), std::string::npos)
        << m_err.str();
    std::ifstream in(m_folder + "/plot.pwg");
    EXPECT_TRUE(std::string(std::istreambuf_iterator<char>(in), {}) == "earlier");
    EXPECT_FALSE(std::filesystem::exists(m_options.preview));
  }
}

TEST_F(PlothostJob, MoreCopiesToANameEndingInATrailByteStillNameTheJobsFolder) {
  // 功 is A5 5C in code page 950: its trail byte is no separator.
  const UINT code_page = GetACP();
  win32::set_ansi_code_page(950);
  m_options.choices.copies = 3;
  // The second byte of the character has the value of a backslash. A search for the last separator
  // byte by byte would split the name there and take ".prn" for the file. The path is built after
  // the code page is set.
  m_options.choices.destination = win32::windows_path(m_folder) + "\\\xA5\x5C.prn";
  m_definition->set_plotter_configuration(build(m_options.choices).release());
  EXPECT_EQ(run(create_stand_in), 0) << m_err.str();
  win32::set_ansi_code_page(code_page);
  EXPECT_EQ(m_log.output_name, m_log.temporary_folder + "\\");
}

TEST_F(PlothostJob, ARaisedErrorIsShownWithWhereAndItem) {
  m_log.mode = hand_over::raises;
  EXPECT_EQ(run(create_stand_in), plothost::exit_failed);
  const std::string err = m_err.str();
  EXPECT_NE(err.find("where: RASTER_Driver::end_picture"), std::string::npos) << err;
  EXPECT_NE(err.find("item: Error de cola de espera"), std::string::npos) << err;
  // The shoebox must let go of the job on the way out of an error too, just as after a plot that
  // succeeds.
  EXPECT_EQ(m_definition->get_shoebox()->get_job(), nullptr);
}

TEST_F(PlothostJob, NoPageOrNoDeviceIsToldApart) {
  // A file of an earlier plot neither counts as this plot's data nor goes.
  write_page(m_folder + "/plot.pwg", 4, 2);
  const auto earlier = std::filesystem::file_size(m_folder + "/plot.pwg");
  m_log.mode = hand_over::nothing;
  EXPECT_EQ(run(create_stand_in), plothost::exit_no_printer_data);
  EXPECT_NE(m_err.str().find("wrote no printer data"), std::string::npos);
  EXPECT_FALSE(std::filesystem::exists(m_options.preview));
  EXPECT_EQ(std::filesystem::file_size(m_folder + "/plot.pwg"), earlier);

  // Having no factory at all has an exit code of its own, while a factory that returns null counts
  // as a failed plot. The messages differ as well.
  EXPECT_EQ(run(nullptr), plothost::exit_no_device);
  EXPECT_NE(m_err.str().find("exports no DK_Create_Plotter_Device"), std::string::npos);
  EXPECT_EQ(run([]() -> DT_Plotter_Device_Data* { return nullptr; }), plothost::exit_failed);
  EXPECT_NE(m_err.str().find("made no plotter device"), std::string::npos);
}

}  // namespace
