// The advanced definitions file: file routines, the in-memory paper records,
// the defaults table, and the default and rewritten texts.
#include "ui/definitions_file.h"

#include <cstdarg>
#include <cstdio>
#include <cstring>

#include "common/build_identity.h"
#include "ui/dialog_state.h"
#include "ui/path_text.h"

char definitions_text[definitions_text_size];
char paper_record_buffers[paper_record_buffer_count][paper_record_buffer_size];

// Papers 06, 07, 14 and 15 are thicker media (2), 17 to 19 the thickest (3).
const paper_record paper_defaults[paper_default_slot_count] = {
    // gamma, bothway, inkdensity, delaytime, feedoffset, vacuum, adjustmode, paperthick, gap, roller
    {1, 1, 0, 0, 0, 0, 0, 1, 0, 0},  //  0 paper 01, 360 dpi
    {1, 1, 0, 0, 0, 0, 0, 1, 0, 0},  //  1 paper 02, 360 dpi
    {1, 1, 0, 0, 0, 0, 0, 1, 0, 0},  //  2 paper 03, 360 dpi
    {1, 1, 0, 0, 0, 0, 0, 1, 0, 0},  //  3 paper 04, 360 dpi
    {1, 1, 0, 0, 0, 0, 0, 1, 0, 0},  //  4 paper 05, 360 dpi
    {1, 1, 0, 0, 0, 0, 0, 2, 0, 0},  //  5 paper 06, 360 dpi
    {1, 1, 0, 0, 0, 0, 0, 2, 0, 0},  //  6 paper 07, 360 dpi
    {1, 1, 0, 0, 0, 0, 0, 1, 0, 0},  //  7 paper 08, 360 dpi
    {1, 1, 0, 0, 0, 0, 0, 1, 0, 0},  //  8 paper 09, 360 dpi
    {1, 1, 0, 0, 0, 0, 0, 1, 0, 0},  //  9 paper 10, 360 dpi
    {1, 1, 0, 0, 0, 0, 0, 1, 0, 0},  // 10 paper 11, 360 dpi
    {1, 1, 0, 0, 0, 0, 0, 1, 0, 0},  // 11 paper 12, 360 dpi
    {1, 1, 0, 0, 0, 0, 0, 1, 0, 0},  // 12 paper 13, 360 dpi
    {1, 1, 0, 0, 0, 0, 0, 2, 0, 0},  // 13 paper 14, 360 dpi
    {1, 1, 0, 0, 0, 0, 0, 2, 0, 0},  // 14 paper 15, 360 dpi
    {1, 1, 0, 0, 0, 0, 0, 1, 0, 0},  // 15 paper 16, 360 dpi
    {1, 1, 0, 0, 0, 0, 0, 3, 0, 0},  // 16 paper 17, 360 dpi
    {1, 1, 0, 0, 0, 0, 0, 3, 0, 0},  // 17 paper 18, 360 dpi
    {1, 1, 0, 0, 0, 0, 0, 3, 0, 0},  // 18 paper 19, 360 dpi
    {0, 0, 0, 0, 0, 0, 0, 0, 0, 0},  // 19 unused
    {0, 0, 0, 0, 0, 0, 0, 0, 0, 0},  // 20 unused
    {0, 0, 0, 0, 0, 0, 0, 0, 0, 0},  // 21 unused
    {0, 0, 0, 0, 0, 0, 0, 0, 0, 0},  // 22 unused
    {0, 0, 0, 0, 0, 0, 0, 0, 0, 0},  // 23 unused
    {0, 0, 0, 0, 0, 0, 0, 0, 0, 0},  // 24 unused
    {0, 0, 0, 0, 0, 0, 0, 0, 0, 0},  // 25 unused
    {0, 0, 0, 0, 0, 0, 0, 0, 0, 0},  // 26 unused
    {0, 0, 0, 0, 0, 0, 0, 0, 0, 0},  // 27 unused
    {0, 0, 0, 0, 0, 0, 0, 0, 0, 0},  // 28 unused
    {0, 0, 0, 0, 0, 0, 0, 0, 0, 0},  // 29 unused
    {0, 0, 0, 0, 0, 0, 0, 0, 0, 0},  // 30 unused
    {0, 0, 0, 0, 0, 0, 0, 0, 0, 0},  // 31 unused
    {1, 1, 0, 0, 0, 0, 0, 1, 0, 0},  // 32 paper 01, 720 dpi
    {1, 1, 0, 0, 0, 0, 0, 1, 0, 0},  // 33 paper 02, 720 dpi
    {1, 1, 0, 0, 0, 0, 0, 1, 0, 0},  // 34 paper 03, 720 dpi
    {1, 1, 0, 0, 0, 0, 0, 1, 0, 0},  // 35 paper 04, 720 dpi
    {1, 1, 0, 0, 0, 0, 0, 1, 0, 0},  // 36 paper 05, 720 dpi
    {1, 1, 0, 0, 0, 0, 0, 2, 0, 0},  // 37 paper 06, 720 dpi
    {1, 1, 0, 0, 0, 0, 0, 2, 0, 0},  // 38 paper 07, 720 dpi
    {1, 1, 0, 0, 0, 0, 0, 1, 0, 0},  // 39 paper 08, 720 dpi
    {1, 1, 0, 0, 0, 0, 0, 1, 0, 0},  // 40 paper 09, 720 dpi
    {1, 1, 0, 0, 0, 0, 0, 1, 0, 0},  // 41 paper 10, 720 dpi
    {1, 1, 0, 0, 0, 0, 0, 1, 0, 0},  // 42 paper 11, 720 dpi
    {1, 1, 0, 0, 0, 0, 0, 1, 0, 0},  // 43 paper 12, 720 dpi
    {1, 1, 0, 0, 0, 0, 0, 1, 0, 0},  // 44 paper 13, 720 dpi
    {1, 1, 0, 0, 0, 0, 0, 2, 0, 0},  // 45 paper 14, 720 dpi
    {1, 1, 0, 0, 0, 0, 0, 2, 0, 0},  // 46 paper 15, 720 dpi
    {1, 1, 0, 0, 0, 0, 0, 1, 0, 0},  // 47 paper 16, 720 dpi
    {1, 1, 0, 0, 0, 0, 0, 3, 0, 0},  // 48 paper 17, 720 dpi
    {1, 1, 0, 0, 0, 0, 0, 3, 0, 0},  // 49 paper 18, 720 dpi
    {1, 1, 0, 0, 0, 0, 0, 3, 0, 0},  // 50 paper 19, 720 dpi
    {0, 0, 0, 0, 0, 0, 0, 0, 0, 0},  // 51 unused
    {0, 0, 0, 0, 0, 0, 0, 0, 0, 0},  // 52 unused
    {0, 0, 0, 0, 0, 0, 0, 0, 0, 0},  // 53 unused
    {0, 0, 0, 0, 0, 0, 0, 0, 0, 0},  // 54 unused
    {0, 0, 0, 0, 0, 0, 0, 0, 0, 0},  // 55 unused
    {0, 0, 0, 0, 0, 0, 0, 0, 0, 0},  // 56 unused
    {0, 0, 0, 0, 0, 0, 0, 0, 0, 0},  // 57 unused
    {0, 0, 0, 0, 0, 0, 0, 0, 0, 0},  // 58 unused
    {0, 0, 0, 0, 0, 0, 0, 0, 0, 0},  // 59 unused
    {0, 0, 0, 0, 0, 0, 0, 0, 0, 0},  // 60 unused
    {0, 0, 0, 0, 0, 0, 0, 0, 0, 0},  // 61 unused
    {0, 0, 0, 0, 0, 0, 0, 0, 0, 0},  // 62 unused
    {0, 0, 0, 0, 0, 0, 0, 0, 0, 0},  // 63 unused
};

namespace {

constexpr float resolution_360 = 360.0f;
constexpr float resolution_720 = 720.0f;
constexpr float resolutions[] = {resolution_360, resolution_720};

// Appends to a fixed buffer and never past it; the text stays zero-terminated.
class text_builder {
 public:
  text_builder(char* out, std::size_t size) : out_(out), size_(size) { out_[0] = '\0'; }

  void append(const char* format, ...) __attribute__((format(printf, 2, 3))) {
    if (length_ + 1 >= size_) return;
    va_list args;
    va_start(args, format);
    int n = std::vsnprintf(out_ + length_, size_ - length_, format, args);
    va_end(args);
    if (n < 0 || static_cast<std::size_t>(n) >= size_ - length_) {
      out_[length_] = '\0';  // a part that does not fit is left out whole
      return;
    }
    length_ += static_cast<std::size_t>(n);
  }

  std::size_t length() const { return length_; }

 private:
  char* out_;
  std::size_t size_;
  std::size_t length_ = 0;
};

int group_of_paper(int number) { return number <= matte_black_paper_count ? 0 : 1; }

int index_of_paper(int number) {
  return number <= matte_black_paper_count ? number - 1 : number - 1 - matte_black_paper_count;
}

// The whole file in its normal form, each record given by record_of(resolution, group, index).
template <typename RecordOf>
std::size_t build_definitions_text(RecordOf record_of) {
  text_builder text(definitions_text, sizeof definitions_text);
  text.append("<tovan>\n");
  for (float resolution : resolutions) {
    const char* section = resolution == resolution_360 ? "dpi360" : "dpi720";
    text.append("  <%s>\n", section);
    for (int number = 1; number <= paper_count; ++number) {
      char record[record_text_size];
      format_record_values(
          record, sizeof record, record_of(resolution, group_of_paper(number), index_of_paper(number)));
      text.append("    <paper%02d>\n", number);
      text.append("      %s\n", record);
      text.append("    </paper%02d>\n", number);
    }
    text.append("  </%s>\n", section);
  }
  text.append("</tovan>\n");
  return text.length();
}

// A new file beside path, named after it, made here and now (never an
// existing file or link); its name goes to made.
HANDLE create_beside(const char* path, char* made, std::size_t made_size) {
  const std::size_t folder = directory_length(path);
  for (unsigned attempt = 0; attempt < 16; ++attempt) {
    const int n = std::snprintf(made,
                                made_size,
                                "%.*s~%lx-%x%s",
                                static_cast<int>(folder),
                                path,
                                static_cast<unsigned long>(GetCurrentProcessId()),
                                attempt,
                                path + folder);
    if (n < 0 || static_cast<std::size_t>(n) >= made_size) break;
    HANDLE file = CreateFileA(made,
                              GENERIC_READ | GENERIC_WRITE,
                              FILE_SHARE_READ | FILE_SHARE_WRITE,
                              nullptr,
                              CREATE_NEW,
                              FILE_ATTRIBUTE_NORMAL,
                              nullptr);
    if (file != INVALID_HANDLE_VALUE || GetLastError() != ERROR_FILE_EXISTS) return file;
  }
  return INVALID_HANDLE_VALUE;
}

// The whole text goes to a new file that replaces the old one only once every
// byte is written: a full disk or a stop halfway leaves the old file as it was.
bool write_definitions_text(const char* path) {
  char made[definitions_path_size + 32];
  HANDLE file = create_beside(path, made, sizeof made);
  if (file == INVALID_HANDLE_VALUE) return false;
  const DWORD length = static_cast<DWORD>(std::strlen(definitions_text));
  const bool written = write_exact(file, definitions_text, length) == length;
  const bool closed = CloseHandle(file) != FALSE;
  if (written && closed && MoveFileExA(made, path, MOVEFILE_REPLACE_EXISTING)) return true;
  DeleteFileA(made);
  return false;
}

}  // namespace

// Only a file on disk is read: a pipe or a device under the name is taken as no file.
HANDLE open_for_read(const char* path) {
  HANDLE file =
      CreateFileA(path, GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (file == INVALID_HANDLE_VALUE || GetFileType(file) == FILE_TYPE_DISK) return file;
  CloseHandle(file);
  SetLastError(ERROR_FILE_NOT_FOUND);
  return INVALID_HANDLE_VALUE;
}

// Truncates in place: the definitions file itself is replaced whole by
// write_definitions_text, never written through this.
HANDLE create_for_write(const char* path) {
  return CreateFileA(path,
                     GENERIC_READ | GENERIC_WRITE,
                     FILE_SHARE_READ | FILE_SHARE_WRITE,
                     nullptr,
                     CREATE_ALWAYS,
                     FILE_ATTRIBUTE_NORMAL,
                     nullptr);
}

void close_file(HANDLE file) {
  if (file && file != INVALID_HANDLE_VALUE) CloseHandle(file);
}

DWORD get_file_size(HANDLE file) {
  DWORD high = 0;
  const DWORD low = GetFileSize(file, &high);
  return high != 0 ? INVALID_FILE_SIZE : low;
}

DWORD read_exact(HANDLE file, void* buffer, DWORD count) {
  DWORD done = 0;
  if (!ReadFile(file, buffer, count, &done, nullptr) || done != count) return 0;
  return count;
}

DWORD write_exact(HANDLE file, const void* buffer, DWORD count) {
  DWORD done = 0;
  if (!WriteFile(file, buffer, count, &done, nullptr) || done != count) return 0;
  return count;
}

char* paper_record_buffer(float resolution, int group, int index) {
  if (!is_paper_of_group(group, index)) return nullptr;
  int first = 0;
  if (resolution == resolution_720)
    first = paper_count;
  else if (resolution != resolution_360)
    return nullptr;
  return paper_record_buffers[first + paper_number(group, index) - 1];
}

void store_paper_record(int index, float resolution, int group, const paper_record& values) {
  char* buffer = paper_record_buffer(resolution, group, index);
  if (!buffer) return;
  char record[record_text_size];
  const std::size_t length = format_record_values(record, sizeof record, values);
  std::memcpy(buffer, record, length + 1);
}

int load_paper_record(int index, float resolution, int group, paper_record& values) {
  const char* buffer = paper_record_buffer(resolution, group, index);
  if (!buffer) return 0;
  return parse_record_values(buffer, values);
}

int defaults_slot_index(int index, float resolution, int group) {
  const int last = (group == 0 ? matte_black_paper_count : photo_black_paper_count) - 1;
  int slot = index < 0 ? 0 : index > last ? last : index;
  if (group != 0) slot += matte_black_paper_count;
  // Kept: only exactly 720 dpi takes the second half, though other resolutions use the 720 keys.
  if (resolution == resolution_720) slot += 32;
  return slot;
}

bool make_definitions_path(const char* directory, char* path, std::size_t path_size) {
  if (!directory || !path || path_size == 0) return false;
  int n = std::snprintf(path, path_size, "%s%s", directory, build_identity::definitions_file_name);
  if (n < 0 || static_cast<std::size_t>(n) >= path_size) {
    path[0] = '\0';
    return false;
  }
  return true;
}

std::size_t build_default_definitions() {
  return build_definitions_text([](float resolution, int group, int index) {
    return paper_defaults[defaults_slot_index(index, resolution, group)];
  });
}

std::size_t build_definitions_from_records() {
  return build_definitions_text([](float resolution, int group, int index) {
    paper_record values = paper_defaults[defaults_slot_index(index, resolution, group)];
    load_paper_record(index, resolution, group, values);
    return values;
  });
}

bool write_default_definitions(const char* path) {
  build_default_definitions();
  return write_definitions_text(path);
}

bool rewrite_definitions(const char* path) {
  build_definitions_from_records();
  return write_definitions_text(path);
}

definitions_read read_definitions_file(const char* path, char* text, std::size_t text_size) {
  if (!text || text_size == 0) return definitions_read::unreadable;
  definitions_file_handle file(open_for_read(path));
  if (!file.is_open()) return definitions_read::not_opened;
  text[0] = '\0';
  const DWORD size = get_file_size(file.get());
  if (size == INVALID_FILE_SIZE || size >= text_size) return definitions_read::unreadable;
  if (read_exact(file.get(), text, size) != size) {
    text[0] = '\0';
    return definitions_read::unreadable;
  }
  text[size] = '\0';
  return definitions_read::read;
}

void fill_paper_records(const char* text) {
  for (int number = 1; number <= paper_count; ++number) {
    char paper_name[16];
    std::snprintf(paper_name, sizeof paper_name, "paper%02d", number);
    for (float resolution : resolutions) {
      char* buffer = paper_record_buffer(resolution, group_of_paper(number), index_of_paper(number));
      extract_paper_record(
          text, paper_name, resolution == resolution_360 ? "dpi360" : "dpi720", buffer, paper_record_buffer_size);
    }
  }
}
