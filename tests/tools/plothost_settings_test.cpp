// The host program's settings file and the options of the custom properties.
#include <gtest/gtest.h>

#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "dt_custom.h"
#include "tools/plothost/configure.h"
#include "tools/plothost/text.h"
#include "tools/plothost/options.h"
#include "tools/plothost/settings_file.h"

namespace {

// Checks that a settings file survives a round trip in order, keeps its earlier content when a
// write fails, and is merged with the command line's choices. Each fixture test gets a fresh
// temporary folder, so path() names a file that does not exist until the test or
// write_settings_file creates it. The settings tests build a configuration with add() or write raw
// text, then compare what read_settings_file or apply_settings_file yields. The ConfigureOptions
// tests need no folder, as they check only parsed options and code pages.
class SettingsFile : public testing::Test {
 protected:
  void SetUp() override {
    // A writable array, because mkdtemp replaces the X's in place with the name it created.
    char pattern[] = "/tmp/plothost_settings.XXXXXX";
    ASSERT_TRUE(mkdtemp(pattern));
    m_folder = pattern;
  }
  void TearDown() override { std::filesystem::remove_all(m_folder); }
  std::string path() const { return m_folder + "/settings.txt"; }
  std::string m_folder;
};

// Callers pass temporaries that end with the calling statement, so the address given to set_data
// is valid only until then. The item is handed to the configuration and not deleted here.
void add(DT_Custom_Configurations& configuration, const char* key, const DT_Custom_Data& data) {
  auto* item = new DT_Custom_Config_Item;
  item->set_name(key);
  item->set_data(&data);
  configuration.add_item(item);
}

TEST_F(SettingsFile, EveryItemIsWrittenAndReadBackInOrder) {
  DT_Custom_Configurations configuration;
  add(configuration, "RASTER_IE_File_Type", DT_Std_String_Custom_Data("BMP"));
  add(configuration, "RASTER_ChangeColor", DT_Std_Boolean_Custom_Data(1));
  add(configuration, "RASTER_Draw2Black", DT_Std_Boolean_Custom_Data(0));
  add(configuration, "FeedOffset_360", DT_Std_Long_Custom_Data(-70));
  add(configuration, "RASTER_RGB_Swap1_IndexColor", DT_Std_Long_Custom_Data(0xFF0000));
  std::string error;
  ASSERT_TRUE(plothost::write_settings_file(path(), configuration, error)) << error;
  plothost::custom_settings read;
  ASSERT_TRUE(plothost::read_settings_file(path(), read, error)) << error;
  // The comparison covers order as well as content. Booleans come back as words and numbers in
  // decimal, so 0xFF0000 is expected as 16711680.
  const plothost::custom_settings expected = {{"RASTER_IE_File_Type", "BMP"},
                                              {"RASTER_ChangeColor", "true"},
                                              {"RASTER_Draw2Black", "false"},
                                              {"FeedOffset_360", "-70"},
                                              {"RASTER_RGB_Swap1_IndexColor", "16711680"}};
  EXPECT_EQ(read, expected);
}

TEST_F(SettingsFile, AFileThatCannotBeWrittenWholeLeavesTheEarlierOneAsItWas) {
  DT_Custom_Configurations configuration;
  // The 4000-character value alone exceeds the child's 1000-byte limit, so the write must fail
  // partway.
  add(configuration, "RASTER_IE_File_Type", DT_Std_String_Custom_Data(std::string(4000, 'x').c_str()));
  const std::string earlier = "RASTER_ChangeColor = true\n";
  // The unnamed stream closes at the end of this statement, so the earlier text is on disk before
  // the fork.
  std::ofstream(path()) << earlier;
  // A child whose files may not grow past 1000 bytes, as on a full disk.
  const pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    // Without this, passing the limit would kill the child by SIGXFSZ; ignored, it makes the write
    // fail with an error that the code can report.
    signal(SIGXFSZ, SIG_IGN);
    const rlimit limit{1000, 1000};
    setrlimit(RLIMIT_FSIZE, &limit);
    std::string error;
    const bool written = plothost::write_settings_file(path(), configuration, error);
    // The child reports only through its exit status: 0 needs both a failed write and the expected
    // message. _exit keeps it from running the parent's test cleanup or flushing inherited
    // buffers.
    _exit(!written && error.find("left as it was") != std::string::npos ? 0 : 1);
  }
  int status = 0;
  ASSERT_EQ(waitpid(child, &status, 0), child);
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
  std::ifstream in(path());
  std::stringstream text;
  text << in.rdbuf();
  EXPECT_EQ(text.str(), earlier);
  // Nor is a half-written file left beside it.
  std::size_t files = 0;
  for (const auto& entry : std::filesystem::directory_iterator(m_folder)) files += entry.is_regular_file();
  EXPECT_EQ(files, 1u);
}

TEST_F(SettingsFile, ALinkStaysALinkAndItsFileGetsTheSettings) {
  std::ofstream(m_folder + "/kept.txt") << "RASTER_ChangeColor = true\n";
  // The relative target is resolved from the link's own folder, so it names the kept.txt beside
  // it.
  std::filesystem::create_symlink("kept.txt", path());
  DT_Custom_Configurations configuration;
  add(configuration, "RASTER_ChangeColor", DT_Std_Boolean_Custom_Data(0));
  std::string error;
  ASSERT_TRUE(plothost::write_settings_file(path(), configuration, error)) << error;
  EXPECT_TRUE(std::filesystem::is_symlink(path()));
  plothost::custom_settings read;
  // Read by its own name, not through the link, to show that the target itself received the new
  // value.
  ASSERT_TRUE(plothost::read_settings_file(m_folder + "/kept.txt", read, error)) << error;
  EXPECT_EQ(read, (plothost::custom_settings{{"RASTER_ChangeColor", "false"}}));
}

TEST_F(SettingsFile, CommentsAndBlanksAreSkippedAndABadLineIsNamed) {
  std::ofstream(path()) << "# mine\n\n  GammaMode_360 =2 \r\nnot a setting\n";
  plothost::custom_settings read;
  std::string error;
  EXPECT_FALSE(plothost::read_settings_file(path(), read, error));
  EXPECT_NE(error.find(":4:"), std::string::npos) << error;
  std::ofstream(path()) << "# mine\n\n  GammaMode_360 =2 \r\n";
  // Drops anything the failed read may have added, so the comparison below sees one read only.
  read.clear();
  ASSERT_TRUE(plothost::read_settings_file(path(), read, error)) << error;
  EXPECT_EQ(read, (plothost::custom_settings{{"GammaMode_360", "2"}}));
  EXPECT_FALSE(plothost::read_settings_file(m_folder + "/none.txt", read, error));
}

TEST_F(SettingsFile, TheFileComesBeforeTheCommandLineAndIsOptionalForConfigure) {
  std::ofstream(path()) << "GammaMode_360 = 2\nInkDensity_360 = 5\n";
  plothost::options options;
  options.settings = path();
  DT_Plot_Choices choices;
  choices.custom = {{"GammaMode_360", "1"}};
  std::string error;
  ASSERT_TRUE(plothost::apply_settings_file(options, choices, error)) << error;
  // GammaMode_360 appears twice: entries from the file are put ahead of those already in choices,
  // and duplicates are kept rather than merged.
  const plothost::custom_settings expected = {{"GammaMode_360", "2"}, {"InkDensity_360", "5"}, {"GammaMode_360", "1"}};
  EXPECT_EQ(choices.custom, expected);

  // A missing file is an error for a plot but accepted once configure is set.
  options.settings = m_folder + "/later.txt";
  EXPECT_FALSE(plothost::apply_settings_file(options, choices, error));
  options.configure = true;
  EXPECT_TRUE(plothost::apply_settings_file(options, choices, error));
}

TEST(ConfigureOptions, ConfigureTakesActionsAndSettingsAndNamesNoOutput) {
  const char* argv[] = {"plothost", "--driver", "t.drx", "--configure", "--actions", "a.txt", "--settings", "s.txt"};
  plothost::options options;
  std::string error;
  // The count of 8 includes the program name. Relative paths are joined to the working folder,
  // with the drive dropped and slashes turned: a.txt under C:\work becomes /work/a.txt.
  ASSERT_EQ(plothost::parse_options(8, argv, "C:\\work", options, error), plothost::parse_result::ok) << error;
  EXPECT_TRUE(options.configure);
  EXPECT_EQ(options.actions, "/work/a.txt");
  EXPECT_EQ(options.settings, "/work/s.txt");
  EXPECT_TRUE(options.choices.destination.empty());
}

TEST(ConfigureOptions, TheCodePageComesFromTheModulesLanguage) {
  // The language tag in the file name decides: ko gives 949, tc 950, sp and ge 1252. The cases
  // vary the folder part between slashes, backslashes and none.
  EXPECT_EQ(plothost::code_page_of_module("/x/tovan_mx2_ko_7.drx"), 949u);
  EXPECT_EQ(plothost::code_page_of_module("C:\\x\\tovan_mx2_tc_6.drx"), 950u);
  EXPECT_EQ(plothost::code_page_of_module("tovan_mx1_sp_6.drx"), 1252u);
  EXPECT_EQ(plothost::code_page_of_module("tovan_mx1_ge_6.drx"), 1252u);
}

}  // namespace
