// Images, their pixel blocks, write contexts, source views and paste.
#include "engine_state.h"
#include "fill_words.h"

#include <sys/mman.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <new>
#include <vector>

namespace ie_internal {
namespace {

// Blocks from this size on come straight from the page mapper, whose pages the
// system commits only when they are first touched.
constexpr std::size_t page_mapper_threshold = 64u << 20;

}  // namespace

// Zero stands for every refusal. An unknown kind needs no test of its own, since ieRowBytes gives
// 0 for it and so the product is 0. A bitonal image of 33 x 10 has rows of 8 bytes, 80 in all. The
// product is taken in 64 bits so that the limit test sees the true size.
std::uint64_t image_bytes(std::int32_t kind, const ieSize& size) {
  if (size.width < 1 || size.height < 1 || size.width > ieMaxSide || size.height > ieMaxSide) return 0;
  std::uint64_t bytes = std::uint64_t{ieRowBytes(kind, size.width)} * std::uint64_t(size.height);
  if (bytes > std::uint64_t(PTRDIFF_MAX)) return 0;
  return bytes;
}

// The block comes back with one reference, which belongs to the caller. Both ways of getting
// memory give zeroed bytes, which is what lets pristine start as true.
ieStorage* new_storage(std::int32_t width, std::int32_t height, std::int32_t kind) {
  std::uint64_t bytes = image_bytes(kind, ieSize{width, height});
  if (bytes == 0) return nullptr;
  auto* s = new (std::nothrow) ieStorage{};
  if (!s) return nullptr;
  s->bytes = static_cast<std::size_t>(bytes);
  if (s->bytes >= page_mapper_threshold) {
    void* p = ::mmap(nullptr, s->bytes, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS | MAP_NORESERVE, -1, 0);
    // mmap reports failure with MAP_FAILED, not null; turning it into null lets one test below
    // serve both branches.
    s->data = p == MAP_FAILED ? nullptr : static_cast<std::uint8_t*>(p);
    s->mapped = true;
    // Large pages where the system offers them: a page fill touches every byte.
    if (s->data) ::madvise(s->data, s->bytes, MADV_HUGEPAGE);
  } else {
    s->data = static_cast<std::uint8_t*>(std::calloc(s->bytes, 1));
  }
  if (!s->data) {
    delete s;
    return nullptr;
  }
  s->width = width;
  s->height = height;
  s->kind = kind;
  s->row_bytes = ieRowBytes(kind, width);
  s->refs = 1;
  s->pristine = true;
  // Counted only once nothing can fail any more; release_storage takes off the same number of
  // bytes.
  state().memory_in_use += s->bytes;
  ++counters().blocks_alive;
  return s;
}

void add_storage_ref(ieStorage* storage) { ++storage->refs; }

void release_storage(ieStorage* storage) {
  // Null is accepted because an image that never needed pixels has no block. Only the last holder
  // gets past this line.
  if (!storage || --storage->refs > 0) return;
  // The block must go back the way it came: munmap for mapped pages, free for the heap.
  if (storage->mapped)
    ::munmap(storage->data, storage->bytes);
  else
    std::free(storage->data);
  state().memory_in_use -= storage->bytes;
  --counters().blocks_alive;
  delete storage;
}

}  // namespace ie_internal

using ie_internal::counters;
using ie_internal::fill_words;

namespace {

// Words per mapped window of a write context in mapped mode.
constexpr std::int32_t mapped_window_words = 64;

// Bitonal rows are bit strings, the first pixel in the top bit of the first byte.
inline bool get_bit(const std::uint8_t* p, std::uint32_t i) { return (p[i >> 3] & (0x80u >> (i & 7))) != 0; }

// Pixel 10 is in byte 1 under mask 0x80 >> 2 = 0x20; the other seven pixels of the byte keep their
// values.
inline void put_bit(std::uint8_t* p, std::uint32_t i, bool ink) {
  std::uint8_t mask = static_cast<std::uint8_t>(0x80u >> (i & 7));
  if (ink)
    p[i >> 3] |= mask;
  else
    p[i >> 3] &= static_cast<std::uint8_t>(~mask);
}

// Copies n bits; source and destination do not overlap.
void copy_bits(std::uint8_t* dst, std::uint32_t dst_bit, const std::uint8_t* src, std::uint32_t src_bit,
               std::uint32_t n) {
  // Single bits up to a byte boundary of the destination, then whole bytes, then the remaining
  // bits. With dst_bit 3, src_bit 0 and n 20, five bits go singly, one whole byte is made from
  // source bits 5 to 12, and seven bits are left over.
  std::uint32_t i = 0;
  for (; i < n && ((dst_bit + i) & 7); ++i) put_bit(dst, dst_bit + i, get_bit(src, src_bit + i));
  std::uint32_t whole = (n - i) / 8;
  std::uint8_t* d = dst + (dst_bit + i) / 8;
  std::uint32_t sb = src_bit + i;
  std::uint32_t shift = sb & 7;
  const std::uint8_t* s = src + sb / 8;
  // An aligned source has its own branch: the shifting loop also reads s[k + 1], which here could
  // lie past the end of the run.
  if (shift == 0) {
    std::memcpy(d, s, whole);
  } else {
    // Each whole byte takes bits from two source bytes, both inside the source run.
    for (std::uint32_t k = 0; k < whole; ++k) d[k] = std::uint8_t((s[k] << shift) | (s[k + 1] >> (8 - shift)));
  }
  for (i += whole * 8; i < n; ++i) put_bit(dst, dst_bit + i, get_bit(src, src_bit + i));
}

// The same three steps as copy_bits. From pixel 5 for 14 pixels: 5 to 7 singly, byte 1 by memset,
// 16 to 18 singly. A run that ends inside its first byte leaves whole at 0, so memset writes
// nothing.
void fill_bits(std::uint8_t* row, std::uint32_t first, std::uint32_t n, bool ink) {
  std::uint32_t i = first;
  std::uint32_t end = first + n;
  for (; i < end && (i & 7); ++i) put_bit(row, i, ink);
  std::uint32_t whole = (end - i) / 8;
  std::memset(row + i / 8, ink ? 0xFF : 0x00, whole);
  for (i += whole * 8; i < end; ++i) put_bit(row, i, ink);
}

// Bytes per pixel of the byte-addressed kinds.
inline std::uint32_t pixel_size(std::int32_t kind) { return kind == iePixelIndex8 ? 1 : 4; }

inline bool is_rgb(std::int32_t kind) { return kind == iePixelRgb24 || kind == iePixelRgb32; }

// Counts the 32-bit words that ieRowBytes gives a row, so 33 index pixels take 9 words. Write
// contexts measure their windows in these.
std::int32_t words_per_row(std::int32_t kind, std::int32_t width) {
  switch (kind) {
    case iePixelBitonal: return (width + 31) / 32;
    case iePixelIndex8: return (width + 3) / 4;
    default: return width;
  }
}

// The pixels of a row of storage (or of an image with none yet, all zero) into out.
std::int32_t read_pixels(const ieStorage* s, std::int32_t width, std::int32_t height, std::int32_t kind, std::int32_t x,
                         std::int32_t y, std::int32_t count, void* out, std::size_t out_bytes) {
  // A start left of or above the image is refused and not clipped, unlike in writeRow.
  if (!out || x < 0 || y < 0 || x >= width || y >= height || count < 1) return 0;
  // Cut to what the buffer holds.
  std::uint64_t fits = kind == iePixelBitonal  ? std::uint64_t(out_bytes) * 8
                       : kind == iePixelIndex8 ? std::uint64_t(out_bytes)
                                               : std::uint64_t(out_bytes) / 4;
  // The smallest of three limits wins. For RGB with width 100, x 90, count 20 and a 24-byte
  // buffer, 10 pixels remain in the row but only 6 fit, so 6 are read and returned.
  std::int32_t n = std::int32_t(std::min<std::uint64_t>(std::uint64_t(std::min(count, width - x)), fits));
  if (n <= 0) return 0;
  auto* dst = static_cast<std::uint8_t*>(out);
  std::uint32_t bytes = iePixelBytes(kind, n);
  // An image without a block reads as zeros, so reading never makes it allocate one.
  if (!s) {
    std::memset(dst, 0, bytes);
    return n;
  }
  const std::uint8_t* row = s->data + std::size_t(s->row_bytes) * std::size_t(y);
  if (kind == iePixelBitonal) {
    // copy_bits sets the last bits one by one and keeps their neighbours, so whatever the caller's
    // buffer held there must be cleared first.
    dst[bytes - 1] = 0;  // the bits after the last pixel stay clear
    copy_bits(dst, 0, row, std::uint32_t(x), std::uint32_t(n));
    return n;
  }
  std::memcpy(dst, row + std::size_t(x) * pixel_size(kind), bytes);
  return n;
}

// Entry j is the mask of pixel j within a 32-bit word. Pixel 0 gives 1 << 7 and pixel 8 gives 1 <<
// 15, the top bit of the second byte in memory. Built once and then shared.
const std::uint32_t* set_bit_table() {
  static const auto table = [] {
    struct masks {
      std::uint32_t bits[32];
    } m{};
    // Bit 7 of the word's first byte in memory comes first (the words are little-endian).
    for (std::uint32_t j = 0; j < 32; ++j) m.bits[j] = 1u << ((j / 8) * 8 + (7 - j % 8));
    return m;
  }();
  return table.bits;
}

}  // namespace

// Rows in a block are padded to 4 bytes, which keeps each row start aligned for word access: 5
// index pixels take 8 bytes. A width out of range or an unknown kind gives 0, which callers treat
// as a refusal.
std::uint32_t ieRowBytes(std::int32_t pixel_kind, std::int32_t width) {
  if (width < 1 || width > ieMaxSide) return 0;
  std::uint32_t w = std::uint32_t(width);
  switch (pixel_kind) {
    case iePixelBitonal: return 4 * ((w + 31) / 32);
    case iePixelIndex8: return 4 * ((w + 3) / 4);
    case iePixelRgb24:
    case iePixelRgb32: return 4 * w;
    default: return 0;
  }
}

// The packed size of a run, without the padding of ieRowBytes: 9 bitonal pixels take 2 bytes here,
// but a row that wide takes 4.
std::uint32_t iePixelBytes(std::int32_t pixel_kind, std::int32_t count) {
  if (count < 1) return 0;
  std::uint32_t n = std::uint32_t(count);
  switch (pixel_kind) {
    case iePixelBitonal: return (n + 7) / 8;
    case iePixelIndex8: return n;
    case iePixelRgb24:
    case iePixelRgb32: return 4 * n;
    default: return 0;
  }
}

// ---------------------------------------------------------------------------
// Images.

ieImgRep* ieImgRepConstructor2(const ieSize& size, std::int32_t pixel_kind, csSpaceRep* space, const ieSize&) {
  ieTestSwitches& sw = ieTestSwitch();
  // Each forced failure uses up one count. This stands before the argument checks, so a call with
  // wrong arguments uses one up too.
  if (sw.fail_images > 0) {
    --sw.fail_images;
    return nullptr;
  }
  // The size is checked here although no pixels are allocated yet; the block is made at first use
  // by reservePixels.
  if (!space || ie_internal::image_bytes(pixel_kind, size) == 0) return nullptr;
  auto* image = new (std::nothrow) ieImgRep(size, pixel_kind, space);
  if (!image) return nullptr;
  // The caller gets an image and not null; it shows its state through isValid, and fill, paste and
  // the makers of contexts and views refuse it.
  if (sw.invalid_images > 0) {
    --sw.invalid_images;
    image->m_valid = false;
  }
  // The reservation made for this image is used up.
  ie_internal::state().reserved = 0;
  ++counters().images_made;
  return image;
}

ieImgRep::ieImgRep(const ieSize& size, std::int32_t kind, csSpaceRep* space)
    : m_width(size.width),
      m_height(size.height),
      m_kind(kind),
      m_row_bytes(ieRowBytes(kind, size.width)),
      m_space(space),
      m_storage(nullptr),
      m_refs(1),
      m_valid(true),
      m_content(false) {
  m_space->addRef();
  ++counters().images_alive;
}

ieImgRep::~ieImgRep() {
  // Drops just the image's own reference. A write context or source view that is still alive keeps
  // the block.
  ie_internal::release_storage(m_storage);
  m_space->release();
  --counters().images_alive;
}

void ieImgRep::addRef() { ++m_refs; }

void ieImgRep::release() {
  if (--m_refs == 0) delete this;
}

int ieImgRep::isValid() const { return m_valid ? 1 : 0; }

// Makes the block on first need and keeps an existing one, so callers can ask before each use
// without losing pixels. After a failure m_storage is still null and a later call tries again.
bool ieImgRep::reservePixels() {
  if (m_storage) return true;
  m_storage = ie_internal::new_storage(m_width, m_height, m_kind);
  return m_storage != nullptr;
}

// Gives the caller an image that no other holder of an image reference shares. With one reference
// that is this image. With three, the result is a deep copy with one reference and this image goes
// down to two, since the caller's reference is traded for the copy. On null nothing was traded and
// the caller still holds its reference here.
ieImgRep* ieImgRep::unshare() {
  if (m_refs == 1) return this;
  auto* copy = new (std::nothrow) ieImgRep(ieSize{m_width, m_height}, m_kind, m_space);
  if (!copy) return nullptr;
  copy->m_valid = m_valid;
  copy->m_content = m_content;
  if (m_storage) {
    if (!copy->reservePixels()) {
      // Also gives back the colour-space reference that the copy's constructor took.
      copy->release();
      return nullptr;
    }
    std::memcpy(copy->m_storage->data, m_storage->data, m_storage->bytes);
    // The flag describes the bytes just copied, so it stays true for the copy exactly when it was
    // true here.
    copy->m_storage->pristine = m_storage->pristine;
  }
  ++counters().images_made;
  release();
  return copy;
}

int ieImgRep::fill(std::uint32_t value, const ieSize& size, const ieOffset& offset, int flags) {
  if (!m_valid || flags != 0) return 0;
  if (offset.x < 0 || offset.y < 0) return 0;
  bool full = size == ieSizeFull;
  if (!full && (size.width < 0 || size.height < 0)) return 0;
  if (!reservePixels()) return 0;
  // Set before clipping: a fill that falls wholly outside the image still succeeds and marks it as
  // having content.
  m_content = true;
  // 64-bit corners, so offset plus size cannot overflow. With width 100, offset 90 and size 20, x1
  // is min(100, 110) = 100. The full size runs from the offset to the image's far edges.
  std::int64_t x0 = offset.x;
  std::int64_t y0 = offset.y;
  std::int64_t x1 = full ? m_width : std::min<std::int64_t>(m_width, x0 + size.width);
  std::int64_t y1 = full ? m_height : std::min<std::int64_t>(m_height, y0 + size.height);
  if (x0 >= x1 || y0 >= y1) return 1;
  ieStorage* s = m_storage;
  bool whole = x0 == 0 && y0 == 0 && x1 == m_width && y1 == m_height;
  // Index pixels use only the low byte of the value, so 0x100 counts as zero for them.
  bool zero = m_kind == iePixelBitonal ? value == 0 : m_kind == iePixelIndex8 ? (value & 0xFF) == 0 : value == 0;
  // A fresh block is zero already: a page of index 0 or no ink costs no writes.
  if (whole && zero && s->pristine) return 1;
  // Has to be cleared before any byte changes; otherwise a later fill with zero would return early
  // and leave the old pixels standing.
  s->pristine = false;
  // Whole RGB rows lie one after another: one run of words.
  if (m_kind != iePixelBitonal && m_kind != iePixelIndex8 && x0 == 0 && x1 == m_width) {
    // RGB rows have no padding, so the run covers all rows from y0 to y1. A 1000 x 2000 page is
    // one fill of 2,000,000 words, enough to be streamed, which single rows of 1000 words would
    // not be.
    fill_words(reinterpret_cast<std::uint32_t*>(s->data + std::size_t(s->row_bytes) * std::size_t(y0)),
               std::size_t(s->row_bytes / 4) * std::size_t(y1 - y0),
               value);
    return 1;
  }
  for (std::int64_t y = y0; y < y1; ++y) {
    std::uint8_t* row = s->data + std::size_t(s->row_bytes) * std::size_t(y);
    std::uint32_t n = std::uint32_t(x1 - x0);
    switch (m_kind) {
      case iePixelBitonal: fill_bits(row, std::uint32_t(x0), n, value != 0); break;
      case iePixelIndex8: std::memset(row + x0, int(value & 0xFF), n); break;
      default: fill_words(reinterpret_cast<std::uint32_t*>(row) + x0, n, value); break;
    }
  }
  return 1;
}

int ieImgRep::hasContent() const { return m_content ? 1 : 0; }

ieWriteContext* ieImgRep::makeWriteContext(const ieSize& size, int flags) {
  ieTestSwitches& sw = ieTestSwitch();
  if (sw.fail_write_contexts > 0) {
    --sw.fail_write_contexts;
    return nullptr;
  }
  // A context covers the whole image or is not made at all.
  if (!m_valid || !(size == ieSizeFull) || flags != 0) return nullptr;
  if (!reservePixels()) return nullptr;
  // This table of row pointers passes to the context, whose destructor frees it. Until the context
  // exists, each failure has to free it here.
  auto** rows = static_cast<std::uint8_t**>(std::calloc(std::size_t(m_height), sizeof(std::uint8_t*)));
  if (!rows) return nullptr;
  // In mapped mode the pointers stay null until mapRow fills in the row that is asked for.
  if (!sw.mapped_write_contexts)
    for (std::int32_t y = 0; y < m_height; ++y) rows[y] = m_storage->data + std::size_t(m_row_bytes) * std::size_t(y);
  auto* context =
      new (std::nothrow) ieWriteContext(m_storage, m_width, m_height, m_kind, rows, sw.mapped_write_contexts);
  if (!context) {
    std::free(rows);
    return nullptr;
  }
  // Whoever holds row pointers may write anything anywhere.
  m_storage->pristine = false;
  m_content = true;
  return context;
}

// The view covers everything from the offset to the lower right corner. It shares the image's
// block and copies nothing, so later writes to that block show through it. An offset on or past
// the far edge gives null, never an empty view.
ieSourceView* ieImgRep::makeSourceView(const ieSize& size, const ieOffset& offset, int flags, std::int32_t plane_mask,
                                       int mode) {
  if (!m_valid || flags != 0 || plane_mask != -1 || mode != 0) return nullptr;
  if (!(size == ieSizeFull) || offset.x < 0 || offset.y < 0) return nullptr;
  if (offset.x >= m_width || offset.y >= m_height) return nullptr;
  if (!reservePixels()) return nullptr;
  return new (std::nothrow)
      ieSourceView(m_storage, offset.x, offset.y, m_width - offset.x, m_height - offset.y, m_kind);
}

int ieImgRep::paste(const ieSourceView* view, const ieOffset& position, std::int32_t plane_mask, int mode, int reserved,
                    const iePixel& transparent, int flags) {
  if (!m_valid || !view || plane_mask != -1 || mode != 0 || reserved != 0 || flags != 0) return 0;
  // The two RGB kinds mix because both take one 4-byte word per pixel. No other kinds are
  // converted into each other.
  bool same_kind = view->m_kind == m_kind || (is_rgb(view->m_kind) && is_rgb(m_kind));
  if (!same_kind) return 0;
  if (!reservePixels()) return 0;
  m_content = true;
  // The part of the view that lands inside this image.
  std::int64_t i0 = std::max<std::int64_t>(0, -std::int64_t(position.x));
  // i and j count in the view's own coordinates. With position.x -5, a view 20 wide and an image
  // 10 wide, i runs from 5 to 14 and lands on columns 0 to 9. Widening before the minus sign keeps
  // the most negative position from overflowing.
  std::int64_t j0 = std::max<std::int64_t>(0, -std::int64_t(position.y));
  std::int64_t i1 = std::min<std::int64_t>(view->m_width, std::int64_t(m_width) - position.x);
  std::int64_t j1 = std::min<std::int64_t>(view->m_height, std::int64_t(m_height) - position.y);
  // Nothing lands inside the image: that is a success, and the block may stay pristine because
  // this comes before the flag is cleared.
  if (i0 >= i1 || j0 >= j1) return 1;
  m_storage->pristine = false;
  const ieStorage* src = view->m_storage;
  std::uint32_t n = std::uint32_t(i1 - i0);
  std::uint32_t key_byte = transparent.value & 0xFF;
  // The fourth byte of 24-bit RGB is no colour: it takes no part in the transparency test.
  std::uint32_t rgb_mask = m_kind == iePixelRgb24 || view->m_kind == iePixelRgb24 ? 0xFFFFFFu : 0xFFFFFFFFu;
  // The key is masked like the pixels it is compared with; a stray fourth byte in it would
  // otherwise keep it from ever matching.
  std::uint32_t key_rgb = transparent.value & rgb_mask;
  // A view of this very block is read from a copy of its rows, so that overlap does no harm.
  std::vector<std::uint8_t> scratch;
  bool overlap = src == m_storage;
  for (std::int64_t j = j0; j < j1; ++j) {
    const std::uint8_t* srow = src->data + std::size_t(src->row_bytes) * std::size_t(view->m_y + j);
    std::uint8_t* drow = m_storage->data + std::size_t(m_row_bytes) * std::size_t(position.y + j);
    std::int64_t sx = view->m_x + i0;
    std::int64_t dx = position.x + i0;
    if (overlap) {
      try {
        scratch.assign(srow, srow + src->row_bytes);
      } catch (const std::bad_alloc&) {
        return 0;
      }
      srow = scratch.data();
    }
    if (m_kind == iePixelBitonal) {
      if (!transparent.given) {
        copy_bits(drow, std::uint32_t(dx), srow, std::uint32_t(sx), n);
        continue;
      }
      // Any non-zero value means ink. With a key of no ink, only the inked pixels are set and the
      // rest of the destination stays as it was.
      bool key = transparent.value != 0;
      for (std::uint32_t i = 0; i < n; ++i) {
        bool ink = get_bit(srow, std::uint32_t(sx) + i);
        if (ink != key) put_bit(drow, std::uint32_t(dx) + i, ink);
      }
      continue;
    }
    if (m_kind == iePixelIndex8) {
      const std::uint8_t* s = srow + sx;
      std::uint8_t* d = drow + dx;
      if (!transparent.given) {
        std::memmove(d, s, n);
        continue;
      }
      for (std::uint32_t i = 0; i < n; ++i)
        if (s[i] != key_byte) d[i] = s[i];
      continue;
    }
    const auto* s = reinterpret_cast<const std::uint32_t*>(srow) + sx;
    auto* d = reinterpret_cast<std::uint32_t*>(drow) + dx;
    if (!transparent.given) {
      std::memmove(d, s, std::size_t(n) * 4);
      continue;
    }
    // The mask serves the comparison only: a pixel that passes is stored as its whole word, fourth
    // byte included.
    for (std::uint32_t i = 0; i < n; ++i)
      if ((s[i] & rgb_mask) != key_rgb) d[i] = s[i];
  }
  return 1;
}

// Works on an image that has no block yet, where it yields zeros, and does not look at m_valid or
// m_content.
std::int32_t ieImgRep::readRow(std::int32_t x, std::int32_t y, std::int32_t count, void* out,
                               std::size_t out_bytes) const {
  return read_pixels(m_storage, m_width, m_height, m_kind, x, y, count, out, out_bytes);
}

// ---------------------------------------------------------------------------
// Write contexts.

ieWriteContext::ieWriteContext(ieStorage* storage, std::int32_t width, std::int32_t height, std::int32_t kind,
                               std::uint8_t** rows, bool mapped)
    : m_rows(rows),
      m_mapped(mapped ? 1 : 0),
      m_first_word(0),
      m_last_word(mapped ? -1 : words_per_row(kind, width) - 1),
      m_storage(storage),
      m_width(width),
      m_height(height),
      m_kind(kind) {
  // In mapped mode the window starts out as words 0 to -1, which is empty, so no word counts as
  // mapped before the first mapRow. Otherwise it spans the whole row from the start.
  const std::uint32_t* bits = set_bit_table();
  for (int j = 0; j < 32; ++j) {
    m_set_bit[j] = bits[j];
    m_clear_bit[j] = ~bits[j];
  }
  // The context's own reference lets it outlive the image it was made from.
  ie_internal::add_storage_ref(m_storage);
  ++counters().write_contexts_alive;
}

ieWriteContext::~ieWriteContext() {
  // Frees only the table of pointers; the pixels belong to the block, which goes with its last
  // reference.
  std::free(m_rows);
  ie_internal::release_storage(m_storage);
  --counters().write_contexts_alive;
}

// Contexts are not counted: a single release ends one, and the row pointers read from its table
// must not be used after that.
void ieWriteContext::release() { delete this; }

// Returns the start of the row, not of the window, so a word index keeps counting from the left
// edge. Null means that the word or row is outside the image, and the window is then unchanged.
std::uint8_t* ieWriteContext::mapRow(std::int32_t word, std::int32_t row) {
  std::int32_t words = words_per_row(m_kind, m_width);
  if (row < 0 || row >= m_height || word < 0 || word >= words) return nullptr;
  std::uint8_t* start = m_storage->data + std::size_t(m_storage->row_bytes) * std::size_t(row);
  m_rows[row] = start;
  if (m_mapped) {
    // Windows start at multiples of 64 and end with the row. In a row of 150 words, word 100 gives
    // 64 to 127, and word 140 gives 128 to 149.
    m_first_word = word - word % mapped_window_words;
    m_last_word = std::min(m_first_word + mapped_window_words - 1, words - 1);
  }
  return start;
}

std::int32_t ieWriteContext::writeRow(std::int32_t x, std::int32_t y, std::int32_t count, const void* pixels) {
  if (!pixels || y < 0 || y >= m_height || count < 1) return 0;
  // A start left of the image is clipped by skipping source pixels. With x -3, count 10 and width
  // 5, skip is 3, first is 0 and n is min(7, 5) = 5, so source pixels 3 to 7 are written and 5 is
  // returned.
  std::int64_t skip = x < 0 ? -std::int64_t(x) : 0;
  std::int64_t first = std::int64_t(x) + skip;
  std::int64_t n = std::min<std::int64_t>(std::int64_t(count) - skip, std::int64_t(m_width) - first);
  if (n <= 0) return 0;
  std::uint8_t* row = m_storage->data + std::size_t(m_storage->row_bytes) * std::size_t(y);
  const auto* src = static_cast<const std::uint8_t*>(pixels);
  if (m_kind == iePixelBitonal) {
    // A bitonal source is a bit string, so the skipped pixels are passed as a bit offset and need
    // not fill whole bytes.
    copy_bits(row, std::uint32_t(first), src, std::uint32_t(skip), std::uint32_t(n));
    return std::int32_t(n);
  }
  std::uint32_t size = pixel_size(m_kind);
  std::memmove(row + std::size_t(first) * size, src + std::size_t(skip) * size, std::size_t(n) * size);
  return std::int32_t(n);
}

// Reads the same block that writeRow and the row pointers change, so it gives back what was
// written at once, under the limits of read_pixels.
std::int32_t ieWriteContext::readRow(std::int32_t x, std::int32_t y, std::int32_t count, void* out,
                                     std::size_t out_bytes) const {
  return read_pixels(m_storage, m_width, m_height, m_kind, x, y, count, out, out_bytes);
}

// ---------------------------------------------------------------------------
// Source views.

ieSourceView::ieSourceView(ieStorage* storage, std::int32_t x, std::int32_t y, std::int32_t width, std::int32_t height,
                           std::int32_t kind)
    : m_storage(storage), m_x(x), m_y(y), m_width(width), m_height(height), m_kind(kind) {
  // Keeps the pixels alive if the image goes first. The position and size were already checked by
  // makeSourceView, and paste relies on them when it works out source rows.
  ie_internal::add_storage_ref(m_storage);
  ++counters().source_views_alive;
}

ieSourceView::~ieSourceView() {
  ie_internal::release_storage(m_storage);
  --counters().source_views_alive;
}

// As with write contexts, one release ends the view; its block stays for as long as others hold
// it.
void ieSourceView::release() { delete this; }
