// Paths read in the process's code page: a trail byte 0x5C of code page 950
// (功 is A5 5C) is no separator, in 1252 the same bytes are two characters.
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "windows.h"
#include "win32_platform.h"

namespace {

// Run with PRINT_CODE_PAGE set, the program prints the code page it starts with
// and ends before any test.
const bool printed_code_page = [] {
  if (!std::getenv("PRINT_CODE_PAGE")) return false;
  std::printf("%u", GetACP());
  std::fflush(stdout);
  std::_Exit(0);
}();

class CodePagePaths : public testing::Test {
 protected:
  void SetUp() override { m_code_page = GetACP(); }
  void TearDown() override { win32::set_ansi_code_page(m_code_page); }
  UINT m_code_page = 1252;
};

TEST_F(CodePagePaths, SplitPathStepsByCharacters) {
  struct row {
    UINT code_page;
    const char* path;
    const char* dir;
    const char* name;
    const char* ext;
  };
  const row rows[] = {
      {950, "C:\\out\\\xA5\x5C.prn", "\\out\\", "\xA5\x5C", ".prn"},
      {950, "C:\\out\\\xA5\x5C", "\\out\\", "\xA5\x5C", ""},
      {950, "C:\\\xA5\x5C\\tovan.cpy", "\\\xA5\x5C\\", "tovan", ".cpy"},
      {950, "C:\\a.b\\\xA5\x5C", "\\a.b\\", "\xA5\x5C", ""},
      {1252, "C:\\out\\\xA5\x5C.prn", "\\out\\\xA5\x5C", "", ".prn"},
      {949, "C:\\\xB0\xA1\\f.x", "\\\xB0\xA1\\", "f", ".x"},  // 가
  };
  for (const row& r : rows) {
    win32::set_ansi_code_page(r.code_page);
    char drive[_MAX_DRIVE], dir[_MAX_DIR], name[_MAX_FNAME], ext[_MAX_EXT];
    _splitpath(r.path, drive, dir, name, ext);
    EXPECT_STREQ(drive, "C:") << r.path;
    EXPECT_STREQ(dir, r.dir) << r.code_page << " " << r.path;
    EXPECT_STREQ(name, r.name) << r.code_page << " " << r.path;
    EXPECT_STREQ(ext, r.ext) << r.code_page << " " << r.path;
  }
}

TEST_F(CodePagePaths, AnOverlongPartIsCutAfterAWholeCharacter) {
  win32::set_ansi_code_page(950);
  // 254 single bytes and then 功: the folder's 255 bytes end inside the character.
  const std::string folder = "\\" + std::string(253, 'd') + "\xA5\x5C" + "x\\";
  char dir[_MAX_DIR], name[_MAX_FNAME];
  _splitpath(("C:" + folder + "f.prn").c_str(), nullptr, dir, name, nullptr);
  EXPECT_EQ(std::string(dir), "\\" + std::string(253, 'd'));
  EXPECT_STREQ(name, "f");
}

TEST_F(CodePagePaths, MakePathAddsTheSeparatorAfterAFolderEndingInATrailByte) {
  win32::set_ansi_code_page(950);
  char path[_MAX_PATH];
  _makepath(path, "C:", "\\out\\\xA5\x5C", "tovan", ".cpy");
  EXPECT_STREQ(path, "C:\\out\\\xA5\x5C\\tovan.cpy");
  _makepath(path, "C:", "\\out\\", "\xA5\x5C", "prn");
  EXPECT_STREQ(path, "C:\\out\\\xA5\x5C.prn");
}

TEST_F(CodePagePaths, MapPathKeepsTheTrailByte) {
  struct row {
    UINT code_page;
    const char* windows;
    const char* posix;
  };
  // The file system's names are UTF-8: 功 is E5 8A 9F there, ¥ C2 A5.
  const row rows[] = {
      {950, "C:\\tmp\\\xA5\x5C.prn", "/tmp/\xE5\x8A\x9F.prn"},
      {950, "C:\\tmp\\\xA5\x5C\\tovan.cpy", "/tmp/\xE5\x8A\x9F/tovan.cpy"},
      {1252, "C:\\tmp\\\xA5\x5C.prn", "/tmp/\xC2\xA5/.prn"},
  };
  for (const row& r : rows) {
    win32::set_ansi_code_page(r.code_page);
    EXPECT_EQ(win32::map_path(r.windows), r.posix) << r.code_page << " " << r.windows;
  }
  win32::set_ansi_code_page(950);
  EXPECT_TRUE(win32::ends_with_separator("C:\\out\\"));
  EXPECT_FALSE(win32::ends_with_separator("C:\\out\\\xA5\x5C"));
}

TEST_F(CodePagePaths, WindowsFormsCarryTheCodePageAndComeBackAsTheFileSystemsNames) {
  struct row {
    UINT code_page;
    const char* posix;
    const char* windows;
  };
  const row rows[] = {
      {950, "/tmp/\xE8\xA8\xB1/a.drx", "C:\\tmp\\\xB3\x5C\\a.drx"},  // 許, whose trail byte is 5C
      {949, "/tmp/\xE8\xA8\xB1/a.drx", "C:\\tmp\\\xFA\xC9\\a.drx"},
      {1252, "/tmp/\xC3\x84/a.drx", "C:\\tmp\\\xC4\\a.drx"},  // Ä
  };
  for (const row& r : rows) {
    win32::set_ansi_code_page(r.code_page);
    EXPECT_EQ(win32::windows_path(r.posix), r.windows) << r.code_page << " " << r.posix;
    EXPECT_EQ(win32::map_path(r.windows), r.posix) << r.code_page << " " << r.posix;
  }
}

TEST_F(CodePagePaths, CaseIsFoldedForSingleByteLettersOnly) {
  // 0x61 'a' and 0x41 'A' are trail bytes of 950: A5 61 and A5 41 are two
  // different characters, while "X" and "x" are one letter.
  char folder[] = "/tmp/w32cpXXXXXX";
  ASSERT_NE(mkdtemp(folder), nullptr);
  // A5 61 is 仟 (E4 BB 9F), A5 41 is 丕 (E4 B8 95).
  const std::string file = std::string(folder) + "/X\xE4\xBB\x9F";
  std::fclose(std::fopen(file.c_str(), "w"));
  win32::set_ansi_code_page(950);
  const std::string windows = win32::windows_path(folder);
  EXPECT_EQ(win32::map_path((windows + "\\x\xA5\x61").c_str()), file);
  EXPECT_EQ(win32::map_path((windows + "\\x\xA5\x41").c_str()), std::string(folder) + "/x\xE4\xB8\x95");
  std::remove(file.c_str());
  rmdir(folder);
}

TEST_F(CodePagePaths, TheLocaleCharacterSetGivesTheStartingCodePage) {
  // GetACP starts from the environment of the program; a child shows it.
  struct row {
    const char* locale;
    const char* code_page;
  };
  for (row r : {row{"zh_TW.BIG5", "950"},
                row{"ko_KR.EUC-KR", "949"},
                row{"ko_KR.cp949", "949"},
                row{"C.UTF-8", "1252"},
                row{"C", "1252"}}) {
    const std::string command =
        std::string("PRINT_CODE_PAGE=1 LC_ALL=") + r.locale + " /proc/" + std::to_string(getpid()) + "/exe";
    FILE* child = popen(command.c_str(), "r");
    ASSERT_NE(child, nullptr);
    char answer[32] = {};
    ASSERT_NE(std::fgets(answer, sizeof answer, child), nullptr) << r.locale;
    pclose(child);
    EXPECT_STREQ(answer, r.code_page) << r.locale;
  }
}

}  // namespace
