// The image engine: engine entry, the colour-space module and colour spaces,
// the service object ieRep, images, write contexts, source views and paste,
// file descriptors and file writers.
//
// What this stand-in does not do:
// - no tiles, bands or disk spill: every image is one contiguous block of rows,
//   reserved from the system on its first use (fill, write context, source view,
//   paste into it) and kept until the image's last user goes; checkpointing only
//   records its folder;
// - no cache: purge has no pixels to free, it drops memory reservations;
// - no colour conversion: fill and paste copy pixel values as they are, and paste
//   needs the same pixel kind on both sides (24-bit and 32-bit RGB count as one);
// - write contexts and source views cover the whole image (ieSizeFull) only;
// - no readers: the writer list holds file writers only, none built in; writer
//   modules stay loaded until ieTestResetWriters;
// - one thread: every call comes on the host's thread, nothing is locked.
#pragma once

#include <cstddef>
#include <cstdint>

#define IE_API __attribute__((visibility("default")))

extern "C" {
// Enters the engine with a memory budget; every entry is matched by a leave.
IE_API int ieEnter(std::uint32_t memory_size, int flags, int mode);
IE_API void ieLeave();
// The colour-space module's own start and end; csRep counts who uses it.
IE_API int csInit();
IE_API void csExit();
}

// References on the colour-space module: the first calls csInit, the last csExit.
class IE_API csRep {
 public:
  static void addRef();
  static void release();
  static int references();
};

enum csKind : int { csKindNone = 0, csKindRgb = 1, csKindBitonal = 2, csKindIndexed = 3 };

// A colour space. The constant spaces are never freed; made ones go with their
// last reference.
class IE_API csSpaceRep {
 public:
  // Takes a reference on base (when given) for the life of the space.
  csSpaceRep(csKind kind, csSpaceRep* base, int count, const std::uint8_t* table, bool constant);
  csSpaceRep(const csSpaceRep&) = delete;
  csSpaceRep& operator=(const csSpaceRep&) = delete;

  void addRef();
  void release();
  int references() const { return m_refs; }
  csKind kind() const { return m_kind; }
  int count() const { return m_count; }
  const csSpaceRep* base() const { return m_base; }
  // {red, green, blue, alpha} per entry of an indexed space.
  const std::uint8_t* table() const { return m_table; }
  // Same kind, base and table: two made spaces of one palette are equal.
  bool equals(const csSpaceRep& other) const;

  ~csSpaceRep();

 private:
  csKind m_kind;
  csSpaceRep* m_base;
  int m_count;
  std::uint8_t* m_table;
  int m_refs;
  bool m_constant;
};

IE_API extern csSpaceRep* const csNone;
IE_API extern csSpaceRep* const csRgb;
IE_API extern csSpaceRep* const csBitonal;

// Largest entry count of an indexed space: an 8-bit index reaches no further.
inline constexpr int csMaxIndexedEntries = 256;

// An indexed colour space over base with count entries of four bytes {red, green,
// blue, alpha}, copied from table; one reference for the caller. The two reserved
// arguments are 0. Null when an argument is wrong (no base, no table, count
// outside 1 .. 256, a reserved value not 0) or memory runs out.
IE_API csSpaceRep* csSpaceRepConstructor1(csSpaceRep* base, int count, int reserved1, const std::uint8_t* table,
                                          int reserved2);

// ---------------------------------------------------------------------------
// Sizes, offsets and pixels.

struct ieSize {
  std::int32_t width;
  std::int32_t height;
};
struct ieOffset {
  std::int32_t x;
  std::int32_t y;
};
constexpr bool operator==(const ieSize& a, const ieSize& b) { return a.width == b.width && a.height == b.height; }
constexpr bool operator==(const ieOffset& a, const ieOffset& b) { return a.x == b.x && a.y == b.y; }

static_assert(sizeof(ieSize) == 8 && sizeof(ieOffset) == 8, "two 32-bit values each");

// Tile size of a new image: the engine chooses (the stand-in always keeps one block).
inline constexpr ieSize ieSizeAny{0, 0};
// The whole image, from the given offset to its far edges.
inline constexpr ieSize ieSizeFull{-1, -1};
inline constexpr ieOffset ieOffsetOrigin{0, 0};

// A pixel value with a flag that says whether it is given: paste skips source
// pixels equal to a given transparent value (the pair 1, 254 makes index 254
// transparent); iePixelNull makes nothing transparent.
struct iePixel {
  std::int32_t given;
  std::uint32_t value;
};
inline constexpr iePixel iePixelNull{0, 0};
static_assert(sizeof(iePixel) == 8, "flag and value, 32 bits each");

// Pixel kinds. Row layouts, from the lowest address of a row:
// - bitonal: one bit per pixel in 32-bit words; column c lies in word c / 32 at
//   the bit of setBitMask()[c % 32]: the first pixel of a word is bit 7 of its
//   first byte, the eighth bit 0 of it, the ninth bit 7 of the next byte; 1 is ink;
// - 8-bit index: one byte per pixel; rows padded to whole 32-bit words;
// - 24-bit and 32-bit RGB: one 32-bit word per pixel, bytes red, green, blue and a
//   fourth byte (kept, but not a colour, in 24-bit RGB).
// Rows follow one another without gaps: row y starts ieRowBytes(kind, width) * y
// bytes after row 0.
inline constexpr std::int32_t iePixelBitonal = 1;
inline constexpr std::int32_t iePixelIndex8 = 2;
inline constexpr std::int32_t iePixelRgb24 = 3;
inline constexpr std::int32_t iePixelRgb32 = 4;

// Bytes of one image row of width pixels (a multiple of 4); 0 for an unknown kind
// or a width below 1.
IE_API std::uint32_t ieRowBytes(std::int32_t pixel_kind, std::int32_t width);
// Bytes that readRow writes and writeRow reads for count pixels: bitonal
// (count + 7) / 8, index count, RGB 4 * count.
IE_API std::uint32_t iePixelBytes(std::int32_t pixel_kind, std::int32_t count);

// Largest image side the engine accepts.
inline constexpr std::int32_t ieMaxSide = 0x7FFFFF;

class ieImgRep;
class ieWriteContext;
class ieSourceView;
class ieFileDescRep;
struct ieStorage;

// ---------------------------------------------------------------------------
// Images.

// An image: reference counted by its owners. Write contexts and source views do
// not count as owners (unsharing never copies because of them); they keep the
// pixels alive on their own, so releasing the image before them is safe, and the
// pixel block goes only when the image and all of them are released.
class IE_API ieImgRep {
 public:
  ieImgRep(const ieImgRep&) = delete;
  ieImgRep& operator=(const ieImgRep&) = delete;

  void addRef();
  // Drops one owner; the last one deletes the image.
  void release();
  int references() const { return m_refs; }

  // Non-zero when the image can be used.
  int isValid() const;
  // An image this caller owns alone: this one when there is no other owner, else
  // a copy with one reference for the caller, whose reference on this one is then
  // dropped. Null when no copy can be made; the caller keeps its reference here.
  ieImgRep* unshare();

  // Fills the rectangle of size at offset (ieSizeFull: to the far edges) with one
  // value: bitonal ink for any non-zero value, index the low byte, RGB the whole
  // word. flags is 0. Answers non-zero when done (parts outside the image are
  // cut), 0 for wrong arguments or when the pixels cannot be reserved.
  int fill(std::uint32_t value, const ieSize& size, const ieOffset& offset, int flags);

  // Non-zero once the image holds pixels: filled, pasted into or given a write
  // context. A new image answers 0.
  int hasContent() const;

  // Row access to the whole image (size ieSizeFull, flags 0); null for any other
  // size, an invalid image, when the pixels cannot be reserved, or by the test
  // switch. The caller releases it.
  ieWriteContext* makeWriteContext(const ieSize& size, int flags);

  // A view from offset to the far edges (size ieSizeFull; with ieOffsetOrigin the
  // whole image), to paste elsewhere; the other arguments are 0, -1, 0. Null for
  // any other size or argument, or an offset outside the image. The caller
  // releases it.
  ieSourceView* makeSourceView(const ieSize& size, const ieOffset& offset, int flags, std::int32_t plane_mask,
                               int mode);

  // Copies the view into this image with its top left pixel at position, cut at
  // this image's edges; source pixels equal to a given transparent value are
  // skipped. plane_mask is -1 (all bits), mode 0 (copy), reserved and flags 0.
  // Answers non-zero when done, 0 for wrong arguments or different pixel kinds.
  int paste(const ieSourceView* view, const ieOffset& position, std::int32_t plane_mask, int mode, int reserved,
            const iePixel& transparent, int flags);

  // Reads count pixels of row y from column x into out (layout of iePixelBytes),
  // writing at most out_bytes bytes. Answers the pixels read (cut at the edges).
  std::int32_t readRow(std::int32_t x, std::int32_t y, std::int32_t count, void* out, std::size_t out_bytes) const;

  std::int32_t width() const { return m_width; }
  std::int32_t height() const { return m_height; }
  std::int32_t pixelKind() const { return m_kind; }
  std::uint32_t rowBytes() const { return m_row_bytes; }
  const csSpaceRep* colourSpace() const { return m_space; }

 private:
  friend IE_API ieImgRep* ieImgRepConstructor2(const ieSize&, std::int32_t, csSpaceRep*, const ieSize&);
  ieImgRep(const ieSize& size, std::int32_t kind, csSpaceRep* space);
  ~ieImgRep();
  bool reservePixels();

  std::int32_t m_width;
  std::int32_t m_height;
  std::int32_t m_kind;
  std::uint32_t m_row_bytes;
  csSpaceRep* m_space;
  ieStorage* m_storage;
  int m_refs;
  bool m_valid;
  bool m_content;
};

// A new image of size and pixel kind (1 to 4) in the colour space (one reference
// taken); tile is ieSizeAny. One reference for the caller. No pixels are reserved
// yet. Null for wrong arguments (no space, a side outside 1 .. ieMaxSide, an
// image larger than the address space) or by the test switch.
IE_API ieImgRep* ieImgRepConstructor2(const ieSize& size, std::int32_t pixel_kind, csSpaceRep* space,
                                      const ieSize& tile);

// ---------------------------------------------------------------------------
// Write contexts: row pointers into an image, for per-pixel work without calls.
//
// Direct mode (mapped() == 0): rowPointer(r) is the start of row r for every row.
// Mapped mode (mapped() != 0, by the test switch): a row pointer may be null, and
// row pointers serve only for words firstWord() .. lastWord() of a row (the word
// index of column c is c / 32 bitonal, c / 4 index, c RGB). For any other word,
// or a null pointer, mapRow(word, row) answers the row's start and moves the range
// to take in the word. Either way the pixel lies at its byte offset from the row
// start (4 * (c / 32), c or 4 * c).
class IE_API ieWriteContext {
 public:
  ieWriteContext(const ieWriteContext&) = delete;
  ieWriteContext& operator=(const ieWriteContext&) = delete;

  void release();

  // Row 0 .. height() - 1; not checked, this is the per-pixel path.
  std::uint8_t* rowPointer(std::int32_t row) const { return m_rows[row]; }
  std::uint8_t* const* rowPointers() const { return m_rows; }
  int mapped() const { return m_mapped; }
  std::int32_t firstWord() const { return m_first_word; }
  std::int32_t lastWord() const { return m_last_word; }
  // Start of row, with word inside the new range; null when row or word lies
  // outside the image.
  std::uint8_t* mapRow(std::int32_t word, std::int32_t row);

  // 32 entries each: the bit of a column within its word, and its complement.
  const std::uint32_t* setBitMask() const { return m_set_bit; }
  const std::uint32_t* clearBitMask() const { return m_clear_bit; }

  // Copies count pixels (layout of iePixelBytes) into row y from column x; the
  // parts outside the image are cut. Answers the pixels written.
  std::int32_t writeRow(std::int32_t x, std::int32_t y, std::int32_t count, const void* pixels);
  // As ieImgRep::readRow.
  std::int32_t readRow(std::int32_t x, std::int32_t y, std::int32_t count, void* out, std::size_t out_bytes) const;

  std::int32_t width() const { return m_width; }
  std::int32_t height() const { return m_height; }
  std::int32_t pixelKind() const { return m_kind; }

 private:
  friend class ieImgRep;
  ieWriteContext(ieStorage* storage, std::int32_t width, std::int32_t height, std::int32_t kind, std::uint8_t** rows,
                 bool mapped);
  ~ieWriteContext();

  std::uint8_t** m_rows;
  int m_mapped;
  std::int32_t m_first_word;
  std::int32_t m_last_word;
  std::uint32_t m_set_bit[32];
  std::uint32_t m_clear_bit[32];
  ieStorage* m_storage;
  std::int32_t m_width;
  std::int32_t m_height;
  std::int32_t m_kind;
};

// A rectangle of an image's pixels, to paste. Keeps the pixels alive.
class IE_API ieSourceView {
 public:
  ieSourceView(const ieSourceView&) = delete;
  ieSourceView& operator=(const ieSourceView&) = delete;

  void release();
  std::int32_t width() const { return m_width; }
  std::int32_t height() const { return m_height; }
  std::int32_t pixelKind() const { return m_kind; }

 private:
  friend class ieImgRep;
  ieSourceView(ieStorage* storage, std::int32_t x, std::int32_t y, std::int32_t width, std::int32_t height,
               std::int32_t kind);
  ~ieSourceView();

  ieStorage* m_storage;
  std::int32_t m_x;
  std::int32_t m_y;
  std::int32_t m_width;
  std::int32_t m_height;
  std::int32_t m_kind;
};

// ---------------------------------------------------------------------------
// File descriptors: a file the engine reads or writes, by Windows path.

class IE_API ieFileDescRep {
 public:
  ieFileDescRep(const ieFileDescRep&) = delete;
  ieFileDescRep& operator=(const ieFileDescRep&) = delete;

  void addRef();
  void release();
  int references() const { return m_refs; }
  // The file's name; empty when none was given.
  const char* name() const { return m_name; }

 private:
  friend IE_API ieFileDescRep* ieFileDescConstructor1(const char*);
  explicit ieFileDescRep(char* name) : m_name(name), m_refs(1) {}
  ~ieFileDescRep();

  char* m_name;
  int m_refs;
};

// A file descriptor for name (null: no name yet); one reference for the caller.
// Null when memory runs out.
IE_API ieFileDescRep* ieFileDescConstructor1(const char* name);

// ---------------------------------------------------------------------------
// The service object.

// A file writer: writes the image to the file at the Windows path; non-zero when
// done.
using ieWriterFunction = int (*)(const ieImgRep* image, const char* path);

// A writer module exports this function under ieWriterModuleEntryName; the engine
// calls it once after loading the module, and the module adds its writers.
class ieServiceRep;
using ieWriterModuleEntryFunction = int (*)(ieServiceRep* engine);
inline constexpr const char* ieWriterModuleEntryName = "ieWriterModuleEntry";

// Which list writerList answers.
inline constexpr int ieListWriters = 1;

class IE_API ieServiceRep {
 public:
  // Frees cached memory down to keep_bytes, or all of it with drop_all non-zero.
  // The stand-in caches no pixels: its only cached memory is the memory
  // reservation, which every purge drops.
  void purge(std::uint32_t keep_bytes, int drop_all);

  // The engine's memory budget in bytes (1 GiB until set), against which the
  // memory check answers; reserving an image's pixels is bounded by the system only.
  void setMemorySize(std::uint32_t bytes);
  std::uint32_t memorySize() const;
  // Bytes of pixels held by the images (and their contexts and views) alive.
  std::uint64_t memoryInUse() const;

  // Whether an image of *pixel_kind and size fits in the budget next to the
  // memory in use (and a pending reservation) and in the address space; non-zero
  // when it fits. Outputs (each may be null): row_bytes, the bytes of one row;
  // kib, the image's size in KiB, rounded up; one_block, 1 when the image is held
  // in one block. With reserve non-zero a check that fits holds the amount back
  // for the next image made: one reservation at a time, replaced by the next
  // reserving check, counted by the checks that do not reserve, dropped by the
  // next image made and by purge.
  int memAvailable(const std::int32_t* pixel_kind, const ieSize& size, std::int32_t* row_bytes, std::int32_t* kib,
                   std::uint8_t* one_block, int reserve);
  std::uint64_t reservedMemory() const;

  // A null-terminated list of names: ieListWriters gives the file types that can
  // be written; any other list is empty. Valid until the next writer is added.
  const char* const* writerList(int which);
  // Loads the writer module module_name (a Windows file name, found as
  // LoadLibraryA finds it) and lets it add its writers; flags is 0. Non-zero when
  // the module is loaded and its entry answered non-zero; a module loaded before
  // is not loaded again.
  int loadWriterModule(const char* module_name, int flags);
  // Adds a writer for file_type (compared byte for byte); a type listed already
  // keeps its first writer. Non-zero when added.
  int addWriter(const char* file_type, ieWriterFunction writer);
  // Writes the image with the writer of file_type to the file's name; non-zero
  // when done.
  int writeImage(const char* file_type, const ieImgRep* image, const ieFileDescRep* file);

  // Switches checkpointing on (on non-zero) in folder (Windows path) for images of
  // at least threshold_kib KiB, or off. Answers non-zero when checkpointing is on:
  // the folder must exist. The stand-in only records it.
  int checkpointing(std::int32_t threshold_kib, const char* folder, int on);
  // The folder while checkpointing is on, else an empty text.
  const char* checkpointFolder() const;
};

IE_API extern ieServiceRep* const ieRep;

// ---------------------------------------------------------------------------
// For tests.

// Counts of the engine's calls and of its live objects.
struct ieCounters {
  int enters;
  int leaves;
  int cs_inits;
  int cs_exits;
  int purges;
  int memory_checks;
  int writer_module_loads;  // modules loaded by loadWriterModule
  int images_made;
  int images_alive;
  int write_contexts_alive;
  int source_views_alive;
  int file_descs_alive;
  int blocks_alive;  // pixel blocks reserved from the system and not yet freed
};
IE_API ieCounters ieTestCounters();

// Failure switches. A count switch acts on that many next calls and counts down.
struct ieTestSwitches {
  // The memory check refuses this pixel kind (1 to 4; -1 every kind; 0 none).
  std::int32_t refuse_memory_kind = 0;
  // The next n memory checks refuse, whatever the kind.
  int refuse_memory_checks = 0;
  // The next n ieImgRepConstructor2 calls answer null.
  int fail_images = 0;
  // The next n images made are invalid (isValid answers 0, nothing works on them).
  int invalid_images = 0;
  // The next n makeWriteContext calls answer null.
  int fail_write_contexts = 0;
  // Checkpointing is refused while set.
  bool refuse_checkpointing = false;
  // Write contexts are made in mapped mode, with no row pointer set and an empty
  // range, so that every first touch of a row goes through mapRow.
  bool mapped_write_contexts = false;
};
IE_API ieTestSwitches& ieTestSwitch();
// All switches back to their defaults.
IE_API void ieTestResetSwitches();
// Removes every writer and frees the writer modules loaded.
IE_API void ieTestResetWriters();
