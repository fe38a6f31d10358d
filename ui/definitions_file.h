// The advanced definitions file next to the module: its file routines, the
// in-memory paper records the dialogs edit, the defaults table, and the
// default and rewritten file texts.
#pragma once

#include <cstddef>
#include <cstdint>

#include "ui/definitions_parse.h"
#include "windows.h"

// ---- File routines: results only, no messages, no exceptions.

// The existing file opened for reading, others may read; INVALID_HANDLE_VALUE otherwise.
HANDLE open_for_read(const char* path);
// A file created anew (an existing one is truncated) for reading and writing,
// others may read and write; INVALID_HANDLE_VALUE on failure.
HANDLE create_for_write(const char* path);
void close_file(HANDLE file);
// Size in bytes; INVALID_FILE_SIZE when it does not fit 32 bits, so that every
// size limit refuses such a file.
DWORD get_file_size(HANDLE file);
// count when exactly count bytes were read (written), else 0.
DWORD read_exact(HANDLE file, void* buffer, DWORD count);
DWORD write_exact(HANDLE file, const void* buffer, DWORD count);

// Closes a file of the routines above when it goes out of scope.
class definitions_file_handle {
 public:
  explicit definitions_file_handle(HANDLE file) : file_(file) {}
  ~definitions_file_handle() { close_file(file_); }
  definitions_file_handle(const definitions_file_handle&) = delete;
  definitions_file_handle& operator=(const definitions_file_handle&) = delete;
  HANDLE get() const { return file_; }
  bool is_open() const { return file_ != INVALID_HANDLE_VALUE; }

 private:
  HANDLE file_;
};

// ---- Process-wide texts (one set per loaded module).

constexpr std::size_t definitions_text_size = 34900;  // whole file text, terminating zero included
constexpr std::size_t paper_record_buffer_size = 8192;
constexpr int paper_record_buffer_count = 2 * paper_count;

// The whole file text, as read or as last built.
extern char definitions_text[definitions_text_size];
// The inner text of each paper element, per resolution and paper; empty until
// the first opening of the dialog fills them.
extern char paper_record_buffers[paper_record_buffer_count][paper_record_buffer_size];

// The buffer of (resolution, group, paper index); null for a resolution other
// than exactly 360.0 or 720.0 and for an index outside its group.
char* paper_record_buffer(float resolution, int group, int index);

// Formats values over the selected buffer; does nothing where no buffer is selected.
void store_paper_record(int index, float resolution, int group, const paper_record& values);
// parse_record_values on the selected buffer; 0 and values untouched where none is selected.
int load_paper_record(int index, float resolution, int group, paper_record& values);

// ---- Defaults.

constexpr int paper_default_slot_count = 64;
extern const paper_record paper_defaults[paper_default_slot_count];

// Slot of paper_defaults: index, plus 8 for the photo-black group, plus 32 at
// exactly 720.0. An index outside its group is taken as the nearest paper of
// that group, so the slot always lies in the table.
int defaults_slot_index(int index, float resolution, int group);

// ---- Whole file.

// directory (ending with its separator) followed by the build's file name
// ("tovanmx1.px_" or "tovanmx2.px_") into path; false when it does not fit.
bool make_definitions_path(const char* directory, char* path, std::size_t path_size);

// The default text, built into definitions_text; answers its length.
std::size_t build_default_definitions();
// The text of all 38 records in their normal form, built into definitions_text;
// answers its length. A record that lacks tags keeps its paper's default values.
std::size_t build_definitions_from_records();

// Builds the default text and writes it to path. Answers whether the file was
// written; the text in memory is the default one either way.
bool write_default_definitions(const char* path);
// Builds the text from the records and writes it to path, as the default above.
bool rewrite_definitions(const char* path);

enum class definitions_read {
  read,        // the whole file is in the buffer, zero-terminated
  not_opened,  // no such file, or it does not open
  unreadable,  // too large for the buffer, or the read failed; the buffer holds an empty text
};

// Reads the whole file at path into text (text_size bytes with the zero). A file
// that does not fit is unreadable rather than cut: it is told as invalid.
definitions_read read_definitions_file(const char* path, char* text, std::size_t text_size);

// Extracts "paper01" to "paper19", each from "dpi360" and then "dpi720", into
// their record buffers. Meant for a text that validate_definitions accepted or
// the default text; an element that is missing leaves its buffer as it was.
void fill_paper_records(const char* text);
