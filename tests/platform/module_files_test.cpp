// Hostile module files: headers whose offsets and sizes lie outside the file,
// and modules cut short, reach the resource reader and the loader.
#include <gtest/gtest.h>

#include <elf.h>
#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "test_paths.h"
#include "windows.h"
#include "win32_platform.h"

namespace {

using bytes = std::vector<unsigned char>;

// A file that cannot be opened gives an empty vector rather than an error, so SetUp checks the
// size.
bytes read_all(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Each test works on its own copies of a module in its own folder.
class ModuleFileTest : public testing::Test {
 protected:
  void SetUp() override {
    // mkdtemp overwrites the X characters in place, so this has to be a writable array and not a
    // pointer to a literal.
    char folder[] = "/tmp/modfileXXXXXX";
    ASSERT_NE(mkdtemp(folder), nullptr);
    m_folder = folder;
    m_module = read_all(win32::map_path(module_path("tovan_mx1_sp_6").c_str()));
    // Keeps the longest cut of the truncation test, 100 * 1024 = 102400 bytes, inside the vector.
    ASSERT_GT(m_module.size(), 100u * 1024u);
  }
  void TearDown() override {
    // The files go first, since rmdir removes only an empty folder. A name written twice is listed
    // twice, and its second removal merely fails.
    for (const std::string& f : m_files) std::remove(f.c_str());
    rmdir(m_folder.c_str());
  }

  // Writes the file and answers its Windows path.
  std::string write(const char* name, const bytes& content) {
    const std::string path = m_folder + "/" + name;
    // The temporary stream is destroyed at the end of this statement, so the content is flushed
    // and the file closed before the path is handed out. An existing file of that name is
    // replaced.
    std::ofstream(path, std::ios::binary)
        .write(reinterpret_cast<const char*>(content.data()), static_cast<std::streamsize>(content.size()));
    m_files.push_back(path);
    return win32::windows_path(path);
  }

  Elf32_Ehdr header() const {
    Elf32_Ehdr eh;
    std::memcpy(&eh, m_module.data(), sizeof eh);
    return eh;
  }
  std::size_t section_header_at(std::size_t index) const { return header().e_shoff + index * sizeof(Elf32_Shdr); }
  // The index of the named section, read with the module's own name table.
  std::size_t section_index(const char* name) const {
    const Elf32_Ehdr eh = header();
    Elf32_Shdr names;
    // e_shstrndx picks the section whose content holds the names; each sh_name is an offset into
    // that content.
    std::memcpy(&names, m_module.data() + section_header_at(eh.e_shstrndx), sizeof names);
    for (std::size_t i = 0; i < eh.e_shnum; ++i) {
      Elf32_Shdr sh;
      std::memcpy(&sh, m_module.data() + section_header_at(i), sizeof sh);
      if (std::strcmp(reinterpret_cast<const char*>(m_module.data() + names.sh_offset + sh.sh_name), name) == 0)
        return i;
    }
    ADD_FAILURE() << "no section " << name;
    // The failure above does not stop the test, so some index must still come back.
    return 0;
  }
  // A copy of the module with one section's offset and size replaced.
  bytes with_section(std::size_t index, std::uint32_t offset, std::uint32_t size) const {
    bytes copy = m_module;
    const std::size_t at = section_header_at(index);
    // Only the two header fields change; the file keeps its length and the section its content.
    std::memcpy(copy.data() + at + offsetof(Elf32_Shdr, sh_offset), &offset, 4);
    std::memcpy(copy.data() + at + offsetof(Elf32_Shdr, sh_size), &size, 4);
    return copy;
  }

  std::string m_folder;
  bytes m_module;
  std::vector<std::string> m_files;
};

TEST_F(ModuleFileTest, SectionBoundsThatWrapRoundAreABadImage) {
  const Elf32_Ehdr eh = header();
  bytes table_wraps = m_module;
  // With 40-byte section headers, the header at index 1 would start at 0xFFFFFFF0 + 0x28, which
  // wraps to 0x18 in 32 bits and looks as if it lay inside the file. The sections below wrap
  // likewise: 0xFFFFF000 + 0x1010 gives 0x10, and 0xFFFFFF00 + 0x200 gives 0x100.
  const std::uint32_t shoff = 0xFFFFFFF0u;
  std::memcpy(table_wraps.data() + offsetof(Elf32_Ehdr, e_shoff), &shoff, 4);
  const struct {
    const char* name;
    bytes content;
  } cases[] = {
      {"names.drx", with_section(eh.e_shstrndx, 0xFFFFF000u, 0x1010u)},
      {"rsrc.drx", with_section(section_index(".rsrc"), 0xFFFFFF00u, 0x200u)},
      {"table.drx", table_wraps},
  };
  for (const auto& c : cases) {
    const std::string path = write(c.name, c.content);
    // Starts at 1 so that the 0 expected below proves the call wrote it even though it failed.
    DWORD handle = 1;
    SetLastError(0);
    EXPECT_EQ(GetFileVersionInfoSizeA(path.c_str(), &handle), 0u) << c.name;
    EXPECT_EQ(GetLastError(), ERROR_BAD_EXE_FORMAT) << c.name;
    EXPECT_EQ(handle, 0u) << c.name;
    char block[512];
    EXPECT_FALSE(GetFileVersionInfoA(path.c_str(), 0, sizeof block, block)) << c.name;
    win32::resource_view view;
    EXPECT_FALSE(win32::find_file_resource(path.c_str(), win32::RES_STRING, 2, view)) << c.name;
  }
}

TEST_F(ModuleFileTest, AFileReplacedUnderItsPathIsReadAnew) {
  const std::string path = write("same.drx", with_section(header().e_shstrndx, 0xFFFFF000u, 0x1010u));
  DWORD handle;
  EXPECT_EQ(GetFileVersionInfoSizeA(path.c_str(), &handle), 0u);
  // Same path, good content: an answer remembered by path alone would still be 0 here.
  write("same.drx", m_module);
  EXPECT_GT(GetFileVersionInfoSizeA(path.c_str(), &handle), 0u);
}

TEST_F(ModuleFileTest, AModuleCutShortFailsToLoadAsABadImage) {
  // 40 bytes are less than the 52 of an ELF32 header, so that case fails before any segment is
  // looked at; the two longer cuts hold the whole header and fail on a segment.
  const struct {
    const char* name;
    std::size_t size;
    const char* reason;
  } cases[] = {
      {"cut_1k.drx", 1024, "segment"},
      {"cut_100k.drx", 100 * 1024, "segment"},
      {"cut_40.drx", 40, "ELF header"},
  };
  for (const auto& c : cases) {
    const std::string path = write(c.name, bytes(m_module.begin(), m_module.begin() + static_cast<long>(c.size)));
    SetLastError(0);
    EXPECT_EQ(LoadLibraryA(path.c_str()), nullptr) << c.name;
    EXPECT_EQ(GetLastError(), ERROR_BAD_EXE_FORMAT) << c.name;
    EXPECT_NE(win32::last_load_error().find(c.reason), std::string::npos) << win32::last_load_error();
  }
  // These 12 bytes are also shorter than an ELF header, yet another reason is expected, because
  // unlike the 40-byte cut they do not begin with the ELF magic.
  const std::string text = write("text.drx", bytes{'n', 'o', 't', ' ', 'a', ' ', 'm', 'o', 'd', 'u', 'l', 'e'});
  EXPECT_EQ(LoadLibraryA(text.c_str()), nullptr);
  EXPECT_EQ(GetLastError(), ERROR_BAD_EXE_FORMAT);
  EXPECT_NE(win32::last_load_error().find("not a module image"), std::string::npos) << win32::last_load_error();
}

}  // namespace
