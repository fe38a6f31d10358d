// The host program end to end: it loads each deliverable, plots, and its
// printer data decodes back into a page; failures say why and exit non-zero.
#include <gtest/gtest.h>

#include <cups/raster.h>
#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

namespace {

const char* const deliverables[] = {
    "tovan_mx1_sp_6", "tovan_mx2_ko_7", "tovan_mx2_tc_6", "tovan_mx1_tc_7", "tovan_mx1_ge_6"};

std::string own_folder() {
  char path[4096];
  ssize_t n = readlink("/proc/self/exe", path, sizeof path - 1);
  std::string p(path, n > 0 ? static_cast<std::size_t>(n) : 0);
  return p.substr(0, p.find_last_of('/') + 1);
}

struct run_result {
  int status = -1;
  std::string output;  // standard output and error together
};

// A run of the host program under way; several run at once.
class plothost_run {
 public:
  explicit plothost_run(const std::string& arguments)
      : m_pipe(popen((own_folder() + "plothost " + arguments + " 2>&1").c_str(), "r")) {}
  plothost_run(const plothost_run&) = delete;
  plothost_run& operator=(const plothost_run&) = delete;
  ~plothost_run() { finish(); }
  // Waits for the program to end.
  const run_result& finish() {
    if (!m_pipe) return m_result;
    char buffer[4096];
    for (std::size_t n; (n = std::fread(buffer, 1, sizeof buffer, m_pipe)) > 0;) m_result.output.append(buffer, n);
    const int status = pclose(m_pipe);
    m_pipe = nullptr;
    m_result.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return m_result;
  }

 private:
  std::FILE* m_pipe;
  run_result m_result;
};

run_result run_plothost(const std::string& arguments) {
  plothost_run run(arguments);
  return run.finish();
}

using rgb = std::array<int, 3>;

// The printed pages of a PWG stream as libcups reads it, each as its rows.
struct printed_page {
  cups_page_header2_t header{};
  std::vector<std::vector<std::uint8_t>> rows;
  rgb at(std::size_t x, std::size_t y) const {
    const unsigned n = header.cupsBitsPerPixel / 8;
    const std::uint8_t* p = rows.at(y).data() + n * x;
    return n >= 3 ? rgb{p[0], p[1], p[2]} : rgb{p[0], p[0], p[0]};
  }
};

std::vector<printed_page> read_pages(const std::string& path) {
  std::vector<printed_page> pages;
  const int fd = open(path.c_str(), O_RDONLY);
  if (fd < 0) return pages;
  cups_raster_t* raster = cupsRasterOpen(fd, CUPS_RASTER_READ);
  printed_page page;
  while (raster && cupsRasterReadHeader2(raster, &page.header)) {
    page.rows.assign(page.header.cupsHeight, std::vector<std::uint8_t>(page.header.cupsBytesPerLine));
    for (auto& row : page.rows)
      if (cupsRasterReadPixels(raster, row.data(), page.header.cupsBytesPerLine) != page.header.cupsBytesPerLine) {
        pages.clear();
        break;
      }
    pages.push_back(page);
  }
  if (raster) cupsRasterClose(raster);
  close(fd);
  return pages;
}

// The page the program says it plots on, "plotting test chart on W x H dots".
bool chart_size(const std::string& output, double& width, double& height) {
  const std::size_t at = output.find("test chart on ");
  return at != std::string::npos && std::sscanf(output.c_str() + at, "test chart on %lf x %lf", &width, &height) == 2;
}

// The centre of the test chart's red patch, the second of its row of eight
// patches, as a printed column and row: the chart's cells are a 3 x 4 grid
// inside a margin of 3 % of the shorter side, and the patch row spans the
// third row of the grid.
bool red_patch(const std::string& output, std::size_t& column, std::size_t& row) {
  double w = 0, h = 0;
  if (!chart_size(output, w, h)) return false;
  const double margin = std::min(w, h) * 0.03;
  const double cell_height = (h - 2 * margin) / 4;
  const double x0 = margin + (w - 2 * margin) / 3 * 0.02;
  const double y0 = h - margin - 3 * cell_height;
  const double wide = (w - 2 * margin) * 0.98;
  const double patch = wide * 0.9 / 8;
  column = static_cast<std::size_t>(x0 + wide * 0.05 + patch * 1.45);
  row = static_cast<std::size_t>(h - (y0 + cell_height * 0.9 * 0.5));
  return true;
}

class PlothostRun : public ::testing::Test {
 protected:
  void SetUp() override {
    char pattern[] = "/tmp/plothost_run.XXXXXX";
    ASSERT_TRUE(mkdtemp(pattern));
    m_folder = pattern;
  }
  void TearDown() override { std::filesystem::remove_all(m_folder); }
  std::string driver(const char* deliverable) const { return "--driver " + own_folder() + deliverable + ".drx"; }
  std::string m_folder;
};

// The colour changes of the custom properties as the host program hands them
// over: colours as the colour lists store them, red in the low byte.
const char* const red_to_blue =
    " --custom RASTER_ChangeColor=true --custom RASTER_ConvertColor1=true"
    " --custom RASTER_RGB_Compare1_IndexColor=0x0000FF --custom RASTER_RGB_Swap1_IndexColor=0xFF0000";
const char* const all_to_black = " --custom RASTER_ChangeColor=true --custom RASTER_Draw2Black=true";

// Every deliverable plots the test chart through its own module into printer
// data that libcups reads back: the red patch prints red, in the swap colour
// of a substitution, and black when everything goes to black.
TEST_F(PlothostRun, EveryDeliverablePrintsTheChartAndItsColourChanges) {
  const struct {
    const char* name;
    const char* custom;
    rgb patch;
  } changes[] = {
      {"plain", "", {255, 0, 0}},
      {"red to blue", red_to_blue, {0, 0, 255}},
      {"all to black", all_to_black, {0, 0, 0}},
  };
  struct job {
    std::string deliverable, change, pwg, png;
    rgb patch;
    std::unique_ptr<plothost_run> run;
  };
  std::vector<job> jobs;
  for (const char* dlv : deliverables) {
    for (const auto& c : changes) {
      job j{dlv, c.name, m_folder + "/" + dlv + "_" + std::to_string(jobs.size()) + ".pwg", "", c.patch, nullptr};
      std::string arguments = driver(dlv) + " --output " + j.pwg + c.custom;
      if (c.custom[0] == '\0') {
        j.png = m_folder + "/" + dlv + ".png";
        arguments += " --preview " + j.png;
      }
      j.run = std::make_unique<plothost_run>(arguments);
      jobs.push_back(std::move(j));
    }
  }
  for (job& j : jobs) {
    SCOPED_TRACE(j.deliverable + ", " + j.change);
    const run_result& r = j.run->finish();
    ASSERT_EQ(r.status, 0) << r.output;
    const std::vector<printed_page> pages = read_pages(j.pwg);
    ASSERT_EQ(pages.size(), 1u) << r.output;
    std::size_t column = 0, row = 0;
    ASSERT_TRUE(red_patch(r.output, column, row)) << r.output;
    EXPECT_EQ(pages[0].at(column, row), j.patch) << "the red patch at " << column << ", " << row;
    EXPECT_EQ(pages[0].at(column, 2), (rgb{255, 255, 255})) << "above the chart's frame";
    if (!j.png.empty()) {
      EXPECT_GT(std::filesystem::file_size(j.png), 0u);
      EXPECT_NE(r.output.find("wrote the preview"), std::string::npos) << r.output;
    }
  }
}

// Copies of a job that names only a folder are one stream of as many pages.
TEST_F(PlothostRun, CopiesArePagesOfOneStream) {
  const std::string pwg = m_folder + "/copies.pwg";
  const run_result r = run_plothost(driver("tovan_mx1_sp_6") + " --copies 3 --output " + pwg);
  ASSERT_EQ(r.status, 0) << r.output;
  const std::vector<printed_page> pages = read_pages(pwg);
  ASSERT_EQ(pages.size(), 3u) << r.output;
  EXPECT_NE(
      r.output.find("wrote " + std::to_string(std::filesystem::file_size(pwg)) + " bytes of printer data, 3 pages of "),
      std::string::npos)
      << r.output;
  std::size_t column = 0, row = 0;
  ASSERT_TRUE(red_patch(r.output, column, row)) << r.output;
  for (const printed_page& page : pages) EXPECT_EQ(page.at(column, row), (rgb{255, 0, 0}));
}

TEST_F(PlothostRun, AnHpglFilePlots) {
  const std::string plot = m_folder + "/plot.hpgl";
  std::ofstream(plot) << "IN;SP1;PW0.5;PU400,400;PD4400,400,4400,4400,400,4400,400,400;SP2;PU1000,1000;RA2000,2000;";
  const std::string pwg = m_folder + "/plot.pwg";
  const run_result r = run_plothost(driver("tovan_mx1_sp_6") + " --output " + pwg + " " + plot);
  ASSERT_EQ(r.status, 0) << r.output;
  EXPECT_EQ(read_pages(pwg).size(), 1u);
  // The report names the choices the plot was made with.
  EXPECT_NE(r.output.find("\n  paper source P0 \""), std::string::npos) << r.output;
  EXPECT_NE(r.output.find("\", resolution entry 0 \""), std::string::npos) << r.output;
  EXPECT_NE(r.output.find("a page of "), std::string::npos) << r.output;
}

// User units of SC fill the page from P1 to P2: a square over the middle half
// of the user range covers the middle half of the page, whatever its shape;
// what is not drawn is told once, counted.
TEST_F(PlothostRun, ScaledUserUnitsSpanThePage) {
  const std::string plot = m_folder + "/scaled.hpgl";
  std::ofstream(plot) << "IN;SC0,100,0,100;SP0;PU0,0;PM0;PD100,0,100,100,0,100;PM2;FP;LBone\x03LBtwo\x03;DI0,1;"
                         "SP1;PU25,25;PM0;PD75,25,75,75,25,75;PM2;FP;DI;";
  const std::string pwg = m_folder + "/scaled.pwg";
  const run_result r = run_plothost(driver("tovan_mx1_sp_6") + " --output " + pwg + " " + plot);
  ASSERT_EQ(r.status, 0) << r.output;
  const std::vector<printed_page> pages = read_pages(pwg);
  ASSERT_EQ(pages.size(), 1u) << r.output;
  const printed_page& page = pages[0];
  const double w = page.header.cupsWidth, h = page.header.cupsHeight;
  const struct {
    double x, y;  // share of the page across and down
    bool black;
  } probes[] = {{0.5, 0.5, true},
                {0.27, 0.27, true},
                {0.73, 0.73, true},
                {0.27, 0.73, true},
                {0.23, 0.5, false},
                {0.77, 0.5, false},
                {0.5, 0.23, false},
                {0.5, 0.77, false},
                {0.02, 0.02, false},
                {0.98, 0.98, false}};
  for (const auto& p : probes)
    EXPECT_EQ(page.at(static_cast<std::size_t>(p.x * w), static_cast<std::size_t>(p.y * h)),
              p.black ? (rgb{0, 0, 0}) : (rgb{255, 255, 255}))
        << p.x << ", " << p.y;
  const std::string line = "scaled.hpgl: left out: 2 labels (LB); skipped: DI 2\n";
  ASSERT_NE(r.output.find(line), std::string::npos) << r.output;
  EXPECT_EQ(r.output.find(line), r.output.rfind(line)) << r.output;
  EXPECT_EQ(r.output.find("not drawn"), std::string::npos) << r.output;
}

TEST_F(PlothostRun, FailuresSayWhyAndExitNonZero) {
  const struct {
    std::string arguments;
    int status;
    const char* says;
  } cases[] = {
      {"--media-source P9", 1, "no paper source \"P9\""},
      {"--custom NoSuchKey=1", 1, "the printer has no custom key NoSuchKey; the closest: "},
      {"--media '#99'", 1, "has no size #99"},
      {"/no/such/plot.hpgl", 1, "cannot read /no/such/plot.hpgl"},
      {"--copies none", 2, "--copies takes a number"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.arguments);
    const run_result r = run_plothost(driver("tovan_mx1_sp_6") + " --output " + m_folder + "/x.pwg " + c.arguments);
    EXPECT_EQ(r.status, c.status) << r.output;
    EXPECT_NE(r.output.find(c.says), std::string::npos) << r.output;
  }
  const run_result missing = run_plothost("--driver " + m_folder + "/none.drx");
  EXPECT_NE(missing.status, 0);
}

}  // namespace
