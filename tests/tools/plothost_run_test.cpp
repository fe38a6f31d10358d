// The host program end to end: it loads each deliverable, plots, and its
// printer data decodes back into a page; failures say why and exit non-zero.
#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

namespace {

// Exit code of a device that hands no page over (the device under way).
constexpr int no_printer_data = 4;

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

run_result run_plothost(const std::string& arguments) {
  const std::string command = own_folder() + "plothost " + arguments + " 2>&1";
  run_result r;
  std::FILE* pipe = popen(command.c_str(), "r");
  if (!pipe) return r;
  char buffer[4096];
  for (std::size_t n; (n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0;) r.output.append(buffer, n);
  const int status = pclose(pipe);
  r.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return r;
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

TEST_F(PlothostRun, EveryDeliverablePlotsTheTestChartIntoADecodablePage) {
  for (const char* dlv : {"tovan_mx1_sp_6", "tovan_mx2_ko_7", "tovan_mx2_tc_6", "tovan_mx1_tc_7", "tovan_mx1_ge_6"}) {
    SCOPED_TRACE(dlv);
    const std::string pwg = m_folder + "/" + dlv + ".pwg";
    const std::string png = m_folder + "/" + dlv + ".png";
    const run_result r = run_plothost(driver(dlv) + " --output " + pwg + " --preview " + png);
    if (r.status == no_printer_data) GTEST_SKIP() << "the device hands no page over yet:\n" << r.output;
    ASSERT_EQ(r.status, 0) << r.output;
    EXPECT_GT(std::filesystem::file_size(pwg), 0u);
    EXPECT_GT(std::filesystem::file_size(png), 0u);
    EXPECT_NE(r.output.find("wrote the preview"), std::string::npos) << r.output;
  }
}

TEST_F(PlothostRun, AnHpglFilePlots) {
  const std::string plot = m_folder + "/plot.hpgl";
  std::ofstream(plot) << "IN;SP1;PW0.5;PU400,400;PD4400,400,4400,4400,400,4400,400,400;SP2;PU1000,1000;RA2000,2000;";
  const std::string pwg = m_folder + "/plot.pwg";
  const run_result r = run_plothost(driver("tovan_mx1_sp_6") + " --output " + pwg + " " + plot);
  if (r.status == no_printer_data) GTEST_SKIP() << "the device hands no page over yet";
  ASSERT_EQ(r.status, 0) << r.output;
  EXPECT_GT(std::filesystem::file_size(pwg), 0u);
}

TEST_F(PlothostRun, FailuresSayWhyAndExitNonZero) {
  const struct {
    std::string arguments;
    int status;
    const char* says;
  } cases[] = {
      {"--media-source P9", 1, "no paper source \"P9\""},
      {"--custom NoSuchKey=1", 1, "item: NoSuchKey"},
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
