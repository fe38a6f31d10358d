// Paths in the build's code page: the folder ends at the last separator
// character, and letter case is ignored only in single-byte characters.
#include <gtest/gtest.h>

#include <string>

#include "common/build_identity.h"
#include "ui/path_text.h"

namespace {

bool double_byte_build() { return build_identity::code_page == 949 || build_identity::code_page == 950; }

TEST(PathText, TheFolderEndsAtTheLastSeparatorOrDrive) {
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

TEST(PathText, ATrailByteThatLooksLikeABackslashEndsNoFolderInDoubleByteBuilds) {
  // 0xB3 0x5C is one character in Big5 and in the Korean code page's lead-byte
  // range; in the single-byte builds 0x5C is a separator.
  const std::string path = "C:\\dir\\\xB3\x5C" "abc";
  EXPECT_EQ(directory_length(path.c_str()), double_byte_build() ? 7u : 9u);
  EXPECT_STREQ(file_name_part(path.c_str()), double_byte_build() ? "\xB3\x5C" "abc" : "abc");
}

TEST(PathText, CaseIsIgnoredInSingleByteLettersOnly) {
  EXPECT_TRUE(same_text_ignoring_case("C:\\Tmp\\TOVANMX1.PX_", "c:\\tmp\\tovanmx1.px_"));
  EXPECT_FALSE(same_text_ignoring_case("C:\\tmp\\a", "C:\\tmp\\ab"));
  EXPECT_FALSE(same_text_ignoring_case("C:\\tmp\\a", "C:\\tmq\\a"));
  EXPECT_TRUE(same_text_ignoring_case("", ""));
  // Trail bytes "A" and "a" make two different double-byte characters.
  EXPECT_EQ(same_text_ignoring_case("\xB0\x41", "\xB0\x61"), !double_byte_build());
}

}  // namespace
