// The custom properties through the host program, end to end: the user's
// actions set a red-to-blue substitution in the dialog, the settings file keeps
// it, and the next plot with those settings prints the red patch blue, as the
// PWG stream decoded by libcups shows. Each test runs its own copy of the
// deliverable in a folder of its own, since the dialog writes beside it.
#include <gtest/gtest.h>

#include <cups/raster.h>
#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "test_paths.h"

namespace {

std::string own_folder() {
  char path[4096];
  ssize_t n = readlink("/proc/self/exe", path, sizeof path - 1);
  std::string p(path, n > 0 ? static_cast<std::size_t>(n) : 0);
  return p.substr(0, p.find_last_of('/') + 1);
}

std::string read_text(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream all;
  all << in.rdbuf();
  return all.str();
}

struct run_result {
  int status = -1;
  std::string out;  // standard output
  std::string err;  // standard error
};

run_result run_plothost(const std::string& arguments, const std::string& folder) {
  const std::string err_file = folder + "/stderr.txt";
  const std::string command = own_folder() + "plothost " + arguments + " 2>" + err_file;
  run_result r;
  std::FILE* pipe = popen(command.c_str(), "r");
  if (!pipe) return r;
  char buffer[4096];
  for (std::size_t n; (n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0;) r.out.append(buffer, n);
  const int status = pclose(pipe);
  r.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  r.err = read_text(err_file);
  return r;
}

// The first page of a PWG stream as 8-bit RGB pixels.
struct page {
  unsigned width = 0, height = 0;
  std::vector<unsigned char> rgb;
  unsigned char at(unsigned x, unsigned y, int channel) const { return rgb[(std::size_t(y) * width + x) * 3 + channel]; }
};

bool decode(const std::string& path, page& out) {
  const int fd = open(path.c_str(), O_RDONLY);
  if (fd < 0) return false;
  cups_raster_t* raster = cupsRasterOpen(fd, CUPS_RASTER_READ);
  cups_page_header2_t header;
  bool ok = raster && cupsRasterReadHeader2(raster, &header) && header.cupsBitsPerColor == 8 &&
            header.cupsColorSpace == CUPS_CSPACE_SRGB && header.cupsNumColors == 3;
  if (ok) {
    out.width = header.cupsWidth;
    out.height = header.cupsHeight;
    out.rgb.resize(std::size_t(header.cupsBytesPerLine) * header.cupsHeight);
    for (unsigned y = 0; y < header.cupsHeight && ok; ++y)
      ok = cupsRasterReadPixels(raster, &out.rgb[std::size_t(y) * header.cupsBytesPerLine], header.cupsBytesPerLine) ==
           header.cupsBytesPerLine;
  }
  if (raster) cupsRasterClose(raster);
  close(fd);
  return ok;
}

class PlothostConfigure : public testing::TestWithParam<const char*> {
 protected:
  void SetUp() override {
    char pattern[] = "/tmp/plothost_configure.XXXXXX";
    ASSERT_TRUE(mkdtemp(pattern));
    m_folder = pattern;
    for (const char* extension : {".drx", ".DRC"})
      std::filesystem::copy_file(own_folder() + GetParam() + extension, m_folder + "/" + GetParam() + extension);
    link_platform_libraries(m_folder);
  }
  void TearDown() override { std::filesystem::remove_all(m_folder); }

  std::string driver() const { return "--driver " + m_folder + "/" + GetParam() + ".drx"; }
  std::string path(const char* name) const { return m_folder + "/" + name; }
  void write(const char* name, const std::string& text) const { std::ofstream(path(name)) << text; }

  std::string m_folder;
};

// Conversion on, row 1 on, red (item 1) to blue (item 5): the user's clicks in any language.
constexpr const char* red_to_blue = "click 1001\nclick 1021\nchoose 1004 #1\nchoose 1008 #5\nok\n";

TEST_P(PlothostConfigure, ARedToBlueSubstitutionReachesTheSettingsAndThePrintedPage) {
  write("actions.txt", red_to_blue);
  const run_result configured =
      run_plothost(driver() + " --configure --actions " + path("actions.txt") + " --settings " + path("settings.txt"),
                   m_folder);
  ASSERT_EQ(configured.status, 0) << configured.out << configured.err;
  // The state when it opened and when it ended, then the answer.
  EXPECT_EQ(configured.out.find("dialog 101 \""), 0u) << configured.out;
  EXPECT_NE(configured.out.find("dialog 101 \"", 1), std::string::npos) << configured.out;
  EXPECT_NE(configured.out.find("custom properties: OK"), std::string::npos) << configured.out;
  const std::string settings = read_text(path("settings.txt"));
  for (const char* line : {"RASTER_ChangeColor = true\n", "RASTER_ConvertColor1 = true\n",
                           "RASTER_RGB_Compare1_IndexColor = 255\n", "RASTER_RGB_Swap1_IndexColor = 16711680\n"})
    EXPECT_NE(settings.find(line), std::string::npos) << line << settings;
  EXPECT_TRUE(std::filesystem::exists(path(std::string(GetParam()).find("mx2") != std::string::npos ? "tovanmx2.px_"
                                                                                                   : "tovanmx1.px_")));

  const run_result plain = run_plothost(driver() + " --output " + path("plain.pwg"), m_folder);
  ASSERT_EQ(plain.status, 0) << plain.err;
  const run_result substituted =
      run_plothost(driver() + " --settings " + path("settings.txt") + " --output " + path("blue.pwg"), m_folder);
  ASSERT_EQ(substituted.status, 0) << substituted.err;
  page before, after;
  ASSERT_TRUE(decode(path("plain.pwg"), before));
  ASSERT_TRUE(decode(path("blue.pwg"), after));
  ASSERT_EQ(before.width, after.width);
  ASSERT_EQ(before.height, after.height);
  // Every pure red pixel of the chart's patch row changed; count those now blue.
  std::size_t red = 0, now_blue = 0, still_red = 0;
  for (unsigned y = 0; y < before.height; ++y)
    for (unsigned x = 0; x < before.width; ++x) {
      if (before.at(x, y, 0) != 255 || before.at(x, y, 1) != 0 || before.at(x, y, 2) != 0) continue;
      ++red;
      if (after.at(x, y, 0) == 0 && after.at(x, y, 1) == 0 && after.at(x, y, 2) == 255) ++now_blue;
      if (after.at(x, y, 0) == 255 && after.at(x, y, 1) == 0 && after.at(x, y, 2) == 0) ++still_red;
    }
  EXPECT_GT(red, 1000u);
  EXPECT_GT(now_blue, red / 4) << red << " red, " << still_red << " still red";
}

TEST_P(PlothostConfigure, ReopeningStartsFromTheSettingsAndActionsLeftReopenTheDialog) {
  write("actions.txt", red_to_blue);
  ASSERT_EQ(run_plothost(driver() + " --configure --actions " + path("actions.txt") + " --settings " +
                             path("settings.txt"),
                         m_folder)
                .status,
            0);
  // Opened from the settings: row 1 is on and shows blue; a cancel, then a
  // second opening in the same run that turns the conversion off.
  write("again.txt", "cancel\nclick 1001\nok\n");
  const run_result again = run_plothost(
      driver() + " --configure --actions " + path("again.txt") + " --settings " + path("settings.txt"), m_folder);
  ASSERT_EQ(again.status, 0) << again.out << again.err;
  EXPECT_NE(again.out.find("1021 checkbox"), std::string::npos);
  EXPECT_NE(again.out.find("1008 combobox"), std::string::npos);
  EXPECT_NE(again.out.find("selection 5"), std::string::npos) << again.out;
  const std::size_t cancel = again.out.find("custom properties: Cancel");
  ASSERT_NE(cancel, std::string::npos) << again.out;
  EXPECT_NE(again.out.find("custom properties: OK", cancel), std::string::npos) << again.out;
  EXPECT_NE(read_text(path("settings.txt")).find("RASTER_ChangeColor = false\n"), std::string::npos);
}

TEST_P(PlothostConfigure, ABadScriptSaysWhereAndWritesNoSettings) {
  write("actions.txt", "click 1001\nclick 4242\nok\n");
  const run_result r = run_plothost(
      driver() + " --configure --actions " + path("actions.txt") + " --settings " + path("settings.txt"), m_folder);
  EXPECT_NE(r.status, 0);
  EXPECT_NE(r.err.find("line 2"), std::string::npos) << r.err;
  EXPECT_FALSE(std::filesystem::exists(path("settings.txt")));
}

TEST_P(PlothostConfigure, WithoutAnActionsFileTheActionsComeFromStandardInput) {
  write("actions.txt", "click 1001\nok\n");
  const run_result r =
      run_plothost(driver() + " --configure --settings " + path("settings.txt") + " < " + path("actions.txt"), m_folder);
  ASSERT_EQ(r.status, 0) << r.out << r.err;
  EXPECT_NE(read_text(path("settings.txt")).find("RASTER_ChangeColor = true\n"), std::string::npos);
}

INSTANTIATE_TEST_SUITE_P(EveryDeliverable, PlothostConfigure,
                         testing::Values("tovan_mx1_sp_6", "tovan_mx2_ko_7", "tovan_mx2_tc_6", "tovan_mx1_tc_7",
                                         "tovan_mx1_ge_6"));

}  // namespace
