// Paths in the system's code page (here the build's): the folder ends at the
// last separator character, letter case is ignored only in single-byte
// characters, and two paths are the same on disk however they are spelled.
#include <gtest/gtest.h>

#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "common/build_identity.h"
#include "ui/path_text.h"
#include "win32_platform.h"

namespace {

bool double_byte_build() { return build_identity::code_page == 949 || build_identity::code_page == 950; }

// The system runs in the build's code page, as the build's users' systems do.
class PathText : public testing::Test {
 protected:
  void SetUp() override {
    saved_ = GetACP();
    win32::set_ansi_code_page(build_identity::code_page);
  }
  void TearDown() override { win32::set_ansi_code_page(saved_); }

 private:
  UINT saved_ = 0;
};

TEST_F(PathText, TheFolderEndsAtTheLastSeparatorOrDrive) {
  const struct {
    const char* path;
    std::size_t folder;
    const char* name;
  } cases[] = {
      {"C:\\tmp\\out\\tovanmx1.px_", 11, "tovanmx1.px_"},
      {"C:\\tovanmx1.px_", 3, "tovanmx1.px_"},
      {"C:name.px_", 2, "name.px_"},
      {"\\\\server\\share\\", 15, ""},
      {"name.px_", 0, "name.px_"},
      {"", 0, ""},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(directory_length(c.path), c.folder) << c.path;
    EXPECT_STREQ(file_name_part(c.path), c.name) << c.path;
  }
}

TEST_F(PathText, ATrailByteThatLooksLikeABackslashEndsNoFolderInDoubleByteBuilds) {
  // 0xB3 0x5C is one character in Big5 and in the Korean code page's lead-byte
  // range; in the single-byte builds 0x5C is a separator.
  const std::string path =
      "C:\\dir\\\xB3\x5C"
      "abc";
  EXPECT_EQ(directory_length(path.c_str()), double_byte_build() ? 7u : 9u);
  EXPECT_STREQ(file_name_part(path.c_str()),
               double_byte_build() ? "\xB3\x5C"
                                     "abc"
                                   : "abc");
}

TEST_F(PathText, CaseIsIgnoredInSingleByteLettersOnly) {
  EXPECT_TRUE(same_text_ignoring_case("C:\\Tmp\\TOVANMX1.PX_", "c:\\tmp\\tovanmx1.px_"));
  EXPECT_FALSE(same_text_ignoring_case("C:\\tmp\\a", "C:\\tmp\\ab"));
  EXPECT_FALSE(same_text_ignoring_case("C:\\tmp\\a", "C:\\tmq\\a"));
  EXPECT_TRUE(same_text_ignoring_case("", ""));
  // Trail bytes "A" and "a" make two different double-byte characters.
  EXPECT_EQ(same_text_ignoring_case("\xB0\x41", "\xB0\x61"), !double_byte_build());
}

TEST_F(PathText, TheSameFileOrFolderIsFoundHoweverItIsSpelled) {
  char pattern[] = "/tmp/tovan_path_textXXXXXX";
  ASSERT_NE(mkdtemp(pattern), nullptr);
  const std::string root = pattern;
  std::filesystem::create_directories(root + "/mod");
  std::filesystem::create_directories(root + "/saved");
  std::ofstream(root + "/mod/a.px_") << "a";
  std::ofstream(root + "/saved/a.px_") << "a";
  std::filesystem::create_directory_symlink(root + "/mod", root + "/link");
  std::filesystem::create_hard_link(root + "/mod/a.px_", root + "/saved/hard.px_");
  auto windows = [&root](const std::string& tail) { return win32::windows_path(root) + tail; };
  const struct {
    std::string a, b;
    bool same;
  } cases[] = {
      {windows("\\mod\\"), windows("\\mod\\.\\"), true},
      {windows("\\mod\\"), windows("\\\\mod\\\\"), true},
      {windows("\\mod\\"), windows("\\saved\\..\\mod\\"), true},
      {windows("\\mod\\"), windows("\\link\\"), true},
      {windows("\\mod\\"), windows("\\MOD\\"), true},
      {windows("\\mod\\a.px_"), windows("\\link\\a.px_"), true},
      {windows("\\mod\\a.px_"), windows("\\saved\\hard.px_"), true},
      {windows("\\mod\\a.px_"), windows("\\saved\\a.px_"), false},  // same bytes, another file
      {windows("\\mod\\"), windows("\\saved\\"), false},
      {windows("\\mod\\"), windows("\\missing\\"), false},
      {windows("\\missing\\"), windows("\\missing\\"), false},
      {"", "", false},
  };
  for (const auto& c : cases) EXPECT_EQ(same_file_on_disk(c.a.c_str(), c.b.c_str()), c.same) << c.a << " " << c.b;
  std::filesystem::remove_all(root);
}

}  // namespace
