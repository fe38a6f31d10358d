// Where the built programs and modules look for the libraries they link: only
// in the folders they are installed with, named relative to themselves.
#include <gtest/gtest.h>

#include <elf.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

#include "test_paths.h"

namespace {

namespace fs = std::filesystem;

// The run paths (DT_RUNPATH and DT_RPATH) of a 32-bit ELF file; none for a
// file of another kind.
std::optional<std::vector<std::string>> run_paths(const fs::path& file) {
  // Read in one piece: the sanitizer builds' programs are large.
  std::ifstream in(file, std::ios::binary | std::ios::ate);
  const std::streamoff size = in ? static_cast<std::streamoff>(in.tellg()) : -1;
  if (size < 0) return std::nullopt;
  std::vector<char> bytes(static_cast<std::size_t>(size));
  in.seekg(0);
  in.read(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  if (!in) return std::nullopt;
  Elf32_Ehdr header;
  if (bytes.size() < sizeof header) return std::nullopt;
  std::memcpy(&header, bytes.data(), sizeof header);
  if (std::memcmp(header.e_ident, ELFMAG, SELFMAG) != 0 || header.e_ident[EI_CLASS] != ELFCLASS32) return std::nullopt;
  const auto at = [&](std::size_t offset, auto& out) {
    if (offset > bytes.size() || bytes.size() - offset < sizeof out) return false;
    std::memcpy(&out, bytes.data() + offset, sizeof out);
    return true;
  };
  std::vector<Elf32_Phdr> segments(header.e_phnum);
  for (std::size_t i = 0; i < segments.size(); ++i)
    if (!at(header.e_phoff + i * sizeof(Elf32_Phdr), segments[i])) return std::nullopt;
  const auto file_offset = [&](Elf32_Addr address) -> std::optional<std::size_t> {
    for (const Elf32_Phdr& s : segments)
      if (s.p_type == PT_LOAD && address >= s.p_vaddr && address - s.p_vaddr < s.p_filesz)
        return s.p_offset + (address - s.p_vaddr);
    return std::nullopt;
  };
  std::vector<std::string> paths;
  for (const Elf32_Phdr& s : segments) {
    if (s.p_type != PT_DYNAMIC) continue;
    std::vector<Elf32_Dyn> entries;
    Elf32_Addr strings = 0;
    for (std::size_t off = s.p_offset; off + sizeof(Elf32_Dyn) <= s.p_offset + s.p_filesz; off += sizeof(Elf32_Dyn)) {
      Elf32_Dyn entry;
      if (!at(off, entry) || entry.d_tag == DT_NULL) break;
      if (entry.d_tag == DT_STRTAB) strings = entry.d_un.d_ptr;
      entries.push_back(entry);
    }
    const std::optional<std::size_t> table = file_offset(strings);
    for (const Elf32_Dyn& entry : entries) {
      if (entry.d_tag != DT_RUNPATH && entry.d_tag != DT_RPATH) continue;
      if (!table || *table + entry.d_un.d_val >= bytes.size()) return std::nullopt;
      const std::string list(bytes.data() + *table + entry.d_un.d_val);
      for (std::size_t start = 0;;) {
        const std::size_t colon = list.find(':', start);
        paths.push_back(list.substr(start, colon - start));
        if (colon == std::string::npos) break;
        start = colon + 1;
      }
    }
  }
  return paths;
}

// Programs and modules of the program folder look only beside themselves; the
// print processing modules in drv/ (and the benchmarks' copy) only in the folder
// above, where the platform libraries are.
TEST(RunPath, NamesOnlyTheFoldersTheFilesAreInstalledWith) {
  const fs::path bin = win32::map_path(program_folder().c_str());
  const struct {
    fs::path folder;
    std::vector<std::string> allowed;
  } folders[] = {{bin, {"$ORIGIN"}},
                 {bin / "drv", {"$ORIGIN/..", "$ORIGIN/../"}},
                 {bin / "bench_drv", {"$ORIGIN/..", "$ORIGIN/../"}}};
  int files = 0;
  for (const auto& f : folders) {
    if (f.folder != bin && !fs::exists(f.folder)) continue;
    for (const fs::directory_entry& entry : fs::directory_iterator(f.folder)) {
      if (!entry.is_regular_file()) continue;
      const std::optional<std::vector<std::string>> paths = run_paths(entry.path());
      if (!paths) continue;
      ++files;
      for (const std::string& p : *paths)
        EXPECT_NE(std::find(f.allowed.begin(), f.allowed.end(), p), f.allowed.end()) << entry.path() << ": " << p;
    }
  }
  EXPECT_GT(files, 20);
}

// The same reader sees what the linker wrote.
TEST(RunPath, ReaderFindsTheModulesLibraries) {
  const std::optional<std::vector<std::string>> paths =
      run_paths(win32::map_path(module_path("tovan_mx1_sp_6").c_str()));
  ASSERT_TRUE(paths);
  EXPECT_EQ(*paths, std::vector<std::string>{"$ORIGIN"});
  const std::optional<std::vector<std::string>> qmod =
      run_paths(win32::map_path((program_folder() + "drv\\QMOD1.DLL").c_str()));
  ASSERT_TRUE(qmod);
  EXPECT_EQ(qmod->size(), 1u);
}

}  // namespace
