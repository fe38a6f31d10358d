// Headless GDI: device contexts over pixel buffers, brushes, bitmaps, logical
// palettes, the system palette of the display, and the record of drawing calls.
#include "win32_ui.h"
#include "window_object.h"

#include <algorithm>
#include <cstring>
#include <map>
#include <set>
#include <vector>

namespace {

// Fixed cell of the one font drawn here. ExtTextOutA, GetTextExtentPoint32A and GetTextMetricsA
// share these sizes, so measured and painted text agree.
constexpr int cell_width = 6;
constexpr int cell_height = 13;
// Bounds a bitmap to 4096 x 4096, or 16777216 pixels, which keeps the allocation and the int
// arithmetic on its sizes in range.
constexpr int max_bitmap_side = 4096;

// One record serves brushes, pens, fonts, palettes and bitmaps; type tells which fields count. The
// address of the record is the handle given to callers.
struct gdi_object {
  DWORD type = 0;
  // Shared objects that DeleteObject leaves alone and live_gdi_objects does not count.
  bool stock = false;
  bool hollow = false;                // the null brush
  COLORREF colour = 0;                // brushes
  std::vector<PALETTEENTRY> entries;  // palettes
  int width = 1, height = 1;          // bitmaps
  // Pixels row by row from the top, width * height of them, already resolved to plain colours.
  std::vector<COLORREF> bits;
  // Saved states add to this count as well, so an object that RestoreDC may bring back cannot be
  // deleted. DeleteObject refuses while it is above 0.
  int selected = 0;  // DCs that have it selected
};

// The part of a DC that SaveDC copies and RestoreDC puts back. Whoever replaces a handle in it
// must call select_into, or the counts in gdi_object go wrong.
struct dc_state {
  HGDIOBJ brush;
  HGDIOBJ bitmap;
  HGDIOBJ font;
  HPALETTE palette;
  COLORREF text_colour = 0;
  COLORREF bk_colour = 0xFFFFFF;
  int bk_mode = OPAQUE;
};

// A DC draws on its window if it has one, otherwise on its selected bitmap. A DC for the whole
// screen has neither, so its calls are recorded but paint nothing.
struct dc_object {
  bool memory = false;
  HWND window = nullptr;
  dc_state state;
  std::vector<dc_state> saved;
};

// State shared by the whole module. The two sets decide which handles are valid; stock and
// sys_brushes cache objects made on first use.
struct gdi_registry {
  std::set<gdi_object*> objects;
  std::set<dc_object*> dcs;
  std::map<int, gdi_object*> stock;
  std::map<int, gdi_object*> sys_brushes;
  std::vector<win32::gdi_record> records;
  bool recording = true;
  win32::display_kind display = win32::display_kind::true_colour;
  PALETTEENTRY system_palette[256]{};
};

// Never destroyed: objects may be deleted from static destructors at exit.
gdi_registry& registry();

// The first ten go to the low end of the system palette and the last ten to the high end. The
// default palette holds all twenty in this order.
constexpr BYTE static_colours[20][3] = {
    {0, 0, 0},       {128, 0, 0},     {0, 128, 0},     {128, 128, 0},   {0, 0, 128},     {128, 0, 128},   {0, 128, 128},
    {192, 192, 192}, {192, 220, 192}, {166, 202, 240}, {255, 251, 240}, {160, 160, 164}, {128, 128, 128}, {255, 0, 0},
    {0, 255, 0},     {255, 255, 0},   {0, 0, 255},     {255, 0, 255},   {0, 255, 255},   {255, 255, 255}};

void reset_system_palette();

gdi_registry& registry() {
  static gdi_registry* r = nullptr;
  if (!r) {
    // r must be set before the reset, which calls registry() itself and would otherwise recurse
    // without end.
    r = new gdi_registry;
    reset_system_palette();
  }
  return *r;
}

gdi_object* object_of(HGDIOBJ h) {
  auto* o = reinterpret_cast<gdi_object*>(h);
  // The address is looked up before it is used, so a foreign value or a null handle gives null
  // without being dereferenced.
  return o && registry().objects.count(o) ? o : nullptr;
}
HGDIOBJ handle_of(gdi_object* o) { return reinterpret_cast<HGDIOBJ>(o); }
dc_object* dc_of(HDC h) {
  auto* d = reinterpret_cast<dc_object*>(h);
  return d && registry().dcs.count(d) ? d : nullptr;
}
HDC handle_of(dc_object* d) { return reinterpret_cast<HDC>(d); }

gdi_object* new_object(DWORD type, bool stock = false) {
  auto* o = new gdi_object;
  o->type = type;
  o->stock = stock;
  registry().objects.insert(o);
  return o;
}

void reset_system_palette() {
  gdi_registry& r = registry();
  for (int i = 0; i < 256; ++i) r.system_palette[i] = PALETTEENTRY{0, 0, 0, 0};
  // The static colours take slots 0 to 9 and 246 to 255: slot 7 is light grey (192, 192, 192),
  // slot 255 white. The 236 slots between stay black until RealizePalette fills them.
  for (int i = 0; i < 10; ++i) {
    r.system_palette[i] = PALETTEENTRY{static_colours[i][0], static_colours[i][1], static_colours[i][2], 0};
    r.system_palette[246 + i] =
        PALETTEENTRY{static_colours[10 + i][0], static_colours[10 + i][1], static_colours[10 + i][2], 0};
  }
}

gdi_object* stock(int index) {
  gdi_registry& r = registry();
  // Made once and then shared, so repeated requests for one index return the same handle.
  auto it = r.stock.find(index);
  if (it != r.stock.end()) return it->second;
  gdi_object* o = nullptr;
  switch (index) {
    case WHITE_BRUSH:
      o = new_object(OBJ_BRUSH, true);
      o->colour = 0xFFFFFF;
      break;
    case LTGRAY_BRUSH:
      o = new_object(OBJ_BRUSH, true);
      o->colour = 0xC0C0C0;
      break;
    case GRAY_BRUSH:
      o = new_object(OBJ_BRUSH, true);
      o->colour = 0x808080;
      break;
    case DKGRAY_BRUSH:
      o = new_object(OBJ_BRUSH, true);
      o->colour = 0x404040;
      break;
    case BLACK_BRUSH:
      o = new_object(OBJ_BRUSH, true);
      o->colour = 0;
      break;
    case NULL_BRUSH:
      o = new_object(OBJ_BRUSH, true);
      o->hollow = true;
      break;
    case WHITE_PEN:
    case BLACK_PEN:
    case NULL_PEN: o = new_object(OBJ_PEN, true); break;
    case SYSTEM_FONT:
    case DEFAULT_GUI_FONT: o = new_object(OBJ_FONT, true); break;
    case DEFAULT_PALETTE:
      o = new_object(OBJ_PAL, true);
      for (const auto& c : static_colours) o->entries.push_back(PALETTEENTRY{c[0], c[1], c[2], 0});
      break;
    case -1:  // the 1 x 1 bitmap of a new memory DC
      o = new_object(OBJ_BITMAP, true);
      o->bits.assign(1, 0xFFFFFF);
      break;
    default: return nullptr;
  }
  r.stock[index] = o;
  return o;
}

bool is_palette_display() { return registry().display == win32::display_kind::palette_256; }

COLORREF entry_colour(const PALETTEENTRY& e) { return RGB(e.peRed, e.peGreen, e.peBlue); }

// Least squared distance over red, green and blue; the first entry wins a tie. Grey (200, 200,
// 200) is 192 from (192, 192, 192) and 528 from (192, 220, 192), so the former is taken. An empty
// list gives 0, which callers must not use as an index.
int nearest_entry(const std::vector<PALETTEENTRY>& entries, COLORREF c) {
  int best = 0;
  long best_d = -1;
  for (std::size_t i = 0; i < entries.size(); ++i) {
    long dr = long(entries[i].peRed) - GetRValue(c), dg = long(entries[i].peGreen) - GetGValue(c),
         db = long(entries[i].peBlue) - GetBValue(c);
    long d = dr * dr + dg * dg + db * db;
    if (best_d < 0 || d < best_d) {
      best_d = d;
      best = static_cast<int>(i);
    }
  }
  return best;
}

// Falls back to the stock palette when the handle is not live. Both sources have at least one
// entry, since CreatePalette refuses an empty palette, and resolve relies on that.
const std::vector<PALETTEENTRY>& palette_entries(const dc_object* d) {
  gdi_object* p = object_of(d->state.palette);
  return p ? p->entries : stock(DEFAULT_PALETTE)->entries;
}

// The colour that reaches the pixels.
COLORREF resolve(const dc_object* d, COLORREF c) {
  const std::vector<PALETTEENTRY>& entries = palette_entries(d);
  // The top byte says how to read the colour. 0x01 marks an index into the palette of the DC: with
  // the default palette 0x01000001 is entry 1, (128, 0, 0), and an index past the end gives black.
  if ((c & 0xFF000000u) == 0x01000000u) {
    std::size_t i = c & 0xFFFF;
    return i < entries.size() ? entry_colour(entries[i]) : 0;
  }
  COLORREF rgb = c & 0xFFFFFF;
  // True colour shows the value as it is, without the top byte.
  if (!is_palette_display()) return rgb;
  // 0x02 asks for the nearest colour in the palette of the DC; a plain colour is matched against
  // the system palette instead, so its result can change after RealizePalette.
  if ((c & 0xFF000000u) == 0x02000000u)
    return entry_colour(entries[static_cast<std::size_t>(nearest_entry(entries, rgb))]);
  std::vector<PALETTEENTRY> system(registry().system_palette, registry().system_palette + 256);
  return entry_colour(system[static_cast<std::size_t>(nearest_entry(system, rgb))]);
}

struct surface {
  std::vector<COLORREF>* pixels = nullptr;
  int width = 0, height = 0;
};

// Fetched anew for each drawing call. The result points into the window or bitmap, so it must not
// be kept beyond that object. Without pixels both sizes are 0.
surface surface_of(const dc_object* d) {
  surface s;
  if (d->window) {
    s.pixels = win32::window_surface(d->window, s.width, s.height);
  } else if (gdi_object* b = object_of(d->state.bitmap)) {
    s.pixels = &b->bits;
    s.width = b->width;
    s.height = b->height;
  }
  if (!s.pixels) s.width = s.height = 0;
  return s;
}

void put(surface& s, long x, long y, COLORREF c) {
  // Last guard before the write: coordinates outside the surface are dropped, so callers may pass
  // shapes that stick out.
  if (x < 0 || y < 0 || x >= s.width || y >= s.height) return;
  (*s.pixels)[static_cast<std::size_t>(y) * static_cast<std::size_t>(s.width) + static_cast<std::size_t>(x)] = c;
}

// Rectangles that do not meet give an inverted result, such as left 20 and right 10; loops over it
// then run zero times.
RECT intersect(const RECT& a, const RECT& b) {
  return RECT{
      std::max(a.left, b.left), std::max(a.top, b.top), std::min(a.right, b.right), std::min(a.bottom, b.bottom)};
}

void fill(surface& s, RECT r, COLORREF c) {
  // Clipped first, so a huge rectangle costs no more than the surface has pixels.
  r = intersect(r, RECT{0, 0, s.width, s.height});
  for (long y = r.top; y < r.bottom; ++y)
    for (long x = r.left; x < r.right; ++x) put(s, x, y, c);
}

// Notes a call with the colours and mode the DC has at that moment, so setters change the state
// first. The reference is good until the next call of record, which may move the vector or
// overwrite scratch; callers fill in the rest at once.
win32::gdi_record& record(dc_object* d, const char* call) {
  static win32::gdi_record scratch;
  gdi_registry& r = registry();
  win32::gdi_record rec;
  rec.dc = handle_of(d);
  rec.window = d->window;
  rec.call = call;
  rec.text_colour = d->state.text_colour;
  rec.bk_colour = d->state.bk_colour;
  rec.bk_mode = d->state.bk_mode;
  if (!r.recording) {
    // With recording off the caller still gets something to write into, and the list does not
    // grow.
    scratch = rec;
    return scratch;
  }
  r.records.push_back(rec);
  return r.records.back();
}

void select_into(dc_object*, HGDIOBJ now, HGDIOBJ before) {
  // Null or dead handles are skipped, so passing null on one side makes this a plain count up or
  // down. Selecting the object already in place leaves its count unchanged.
  if (gdi_object* o = object_of(before)) --o->selected;
  if (gdi_object* o = object_of(now)) ++o->selected;
}

dc_object* new_dc(bool memory, HWND window) {
  auto* d = new dc_object;
  d->memory = memory;
  d->window = window;
  d->state.brush = handle_of(stock(WHITE_BRUSH));
  d->state.font = handle_of(stock(SYSTEM_FONT));
  d->state.palette = static_cast<HPALETTE>(handle_of(stock(DEFAULT_PALETTE)));
  // A memory DC starts with a 1 x 1 bitmap; a bitmap of useful size must be selected before
  // drawing.
  d->state.bitmap = memory ? handle_of(stock(-1)) : nullptr;
  for (HGDIOBJ o : {d->state.brush, d->state.font, static_cast<HGDIOBJ>(d->state.palette), d->state.bitmap})
    select_into(d, o, nullptr);
  registry().dcs.insert(d);
  return d;
}

void delete_dc(dc_object* d) {
  for (HGDIOBJ o : {d->state.brush, d->state.font, static_cast<HGDIOBJ>(d->state.palette), d->state.bitmap})
    select_into(d, nullptr, o);
  registry().dcs.erase(d);
  delete d;
}

gdi_object* brush_of(HBRUSH brush) {
  // (HBRUSH)(COLOR_x + 1) names a system colour.
  auto value = reinterpret_cast<UINT_PTR>(brush);
  // The handle value is the colour index plus 1: (HBRUSH)6 means index 5, white. Values 26 to 31
  // name no colour in the table and end as null.
  if (value >= 1 && value <= 31) return object_of(GetSysColorBrush(static_cast<int>(value - 1)));
  gdi_object* o = object_of(brush);
  return o && o->type == OBJ_BRUSH ? o : nullptr;
}

int char_width(const char* p, const char* end) {
  // A lead byte counts with its trail byte as one double-width character; a lead byte at the very
  // end counts as a single one, so the walk stays inside the text.
  return IsDBCSLeadByteEx(GetACP(), static_cast<BYTE>(*p)) && p + 1 < end ? 2 : 1;
}

}  // namespace

namespace win32 {

void set_display(display_kind kind) {
  registry().display = kind;
  // Switching the display also drops colours that palettes have realized.
  reset_system_palette();
}
display_kind display() { return registry().display; }
const std::vector<gdi_record>& gdi_records() { return registry().records; }
void clear_gdi_records() { registry().records.clear(); }
void set_gdi_recording(bool on) { registry().recording = on; }

std::size_t live_gdi_objects() {
  std::size_t n = 0;
  for (gdi_object* o : registry().objects)
    if (!o->stock) ++n;
  return n + registry().dcs.size();
}

COLORREF window_pixel(HWND window, int x, int y) {
  int w = 0, h = 0;
  std::vector<COLORREF>* pixels = window_surface(window, w, h);
  // CLR_INVALID stands for a window without pixels or a point outside it; in other cases this is
  // the colour as painted.
  if (!pixels || x < 0 || y < 0 || x >= w || y >= h) return CLR_INVALID;
  return (*pixels)[static_cast<std::size_t>(y) * static_cast<std::size_t>(w) + static_cast<std::size_t>(x)];
}

HPALETTE selected_palette(HDC dc) {
  dc_object* d = dc_of(dc);
  return d ? d->state.palette : nullptr;
}

void forget_window_dcs(HWND window) {
  // Collected first, because delete_dc erases from the set being walked and would invalidate the
  // iterator.
  std::vector<dc_object*> gone;
  for (dc_object* d : registry().dcs)
    if (d->window == window) gone.push_back(d);
  for (dc_object* d : gone) delete_dc(d);
}

}  // namespace win32

extern "C" {

HDC WINAPI GetDC(HWND window) {
  if (window && !win32::object_of(window)) return nullptr;
  // A new DC with default settings on each call, not a shared one, so each needs its own
  // ReleaseDC. A null window gives a DC without pixels.
  return handle_of(new_dc(false, window));
}

HDC WINAPI GetWindowDC(HWND window) { return GetDC(window); }

int WINAPI ReleaseDC(HWND, HDC dc) {
  dc_object* d = dc_of(dc);
  // Memory DCs are refused here; they end through DeleteDC.
  if (!d || d->memory) return 0;
  delete_dc(d);
  return 1;
}

HWND WINAPI WindowFromDC(HDC dc) {
  dc_object* d = dc_of(dc);
  return d ? d->window : nullptr;
}

HDC WINAPI CreateCompatibleDC(HDC dc) {
  // The DC given is checked but not copied: the new one starts with defaults whatever is selected
  // there.
  if (dc && !dc_of(dc)) return nullptr;
  return handle_of(new_dc(true, nullptr));
}

BOOL WINAPI DeleteDC(HDC dc) {
  dc_object* d = dc_of(dc);
  if (!d) return FALSE;
  delete_dc(d);
  return TRUE;
}

int WINAPI GetDeviceCaps(HDC dc, int index) {
  if (!dc_of(dc)) return 0;
  bool palette = is_palette_display();
  switch (index) {
    case HORZRES: return 1024;
    case VERTRES: return 768;
    case BITSPIXEL: return palette ? 8 : 32;
    case PLANES: return 1;
    case NUMCOLORS: return palette ? 20 : -1;
    case RASTERCAPS: return palette ? RC_PALETTE : 0;
    case LOGPIXELSX:
    case LOGPIXELSY: return 96;
    case SIZEPALETTE: return palette ? 256 : 0;
    case NUMRESERVED: return palette ? 20 : 0;
    case COLORRES: return palette ? 18 : 24;
    default: return 0;
  }
}

HGDIOBJ WINAPI SelectObject(HDC dc, HGDIOBJ object) {
  dc_object* d = dc_of(dc);
  gdi_object* o = object_of(object);
  if (!d || !o) return nullptr;
  HGDIOBJ* slot = nullptr;
  if (o->type == OBJ_BRUSH)
    slot = &d->state.brush;
  else if (o->type == OBJ_FONT)
    slot = &d->state.font;
  else if (o->type == OBJ_BITMAP && d->memory)
    slot = &d->state.bitmap;
  // Pens, palettes and a bitmap for a window DC have no slot and are refused; palettes go through
  // SelectPalette.
  if (!slot) return nullptr;
  HGDIOBJ before = *slot;
  *slot = object;
  select_into(d, object, before);
  win32::gdi_record& r = record(d, "SelectObject");
  r.object = object;
  r.stock = o->stock;
  r.colour = o->colour;
  return before;
}

HGDIOBJ WINAPI GetCurrentObject(HDC dc, UINT type) {
  dc_object* d = dc_of(dc);
  if (!d) return nullptr;
  switch (type) {
    case OBJ_BRUSH: return d->state.brush;
    case OBJ_FONT: return d->state.font;
    case OBJ_PAL: return d->state.palette;
    case OBJ_BITMAP: return d->state.bitmap;
    default: return nullptr;
  }
}

BOOL WINAPI DeleteObject(HGDIOBJ object) {
  gdi_object* o = object_of(object);
  if (!o) return FALSE;
  // Deleting a shared object reports success and does nothing, so callers need not know where a
  // brush came from.
  if (o->stock) return TRUE;
  if (o->selected > 0) return FALSE;  // still selected into a DC
  registry().objects.erase(o);
  delete o;
  return TRUE;
}

HGDIOBJ WINAPI GetStockObject(int index) {
  gdi_object* o = stock(index);
  return o ? handle_of(o) : nullptr;
}

DWORD WINAPI GetObjectType(HGDIOBJ object) {
  if (gdi_object* o = object_of(object)) return o->type;
  // DC handles share the type with object handles, so both sets are searched.
  if (dc_object* d = dc_of(reinterpret_cast<HDC>(object))) return d->memory ? OBJ_MEMDC : OBJ_DC;
  SetLastError(ERROR_INVALID_HANDLE);
  return 0;
}

int WINAPI GetObjectA(HGDIOBJ object, int size, LPVOID out) {
  gdi_object* o = object_of(object);
  if (!o) return 0;
  if (o->type == OBJ_PAL) {
    if (out && size >= 2) {
      WORD n = static_cast<WORD>(o->entries.size());
      std::memcpy(out, &n, sizeof n);
    }
    return 2;
  }
  if (o->type == OBJ_BRUSH) {
    LOGBRUSH b{o->hollow ? BS_NULL : BS_SOLID, o->colour, 0};
    // A null out just asks for the size.
    if (out && size >= static_cast<int>(sizeof b)) std::memcpy(out, &b, sizeof b);
    return sizeof b;
  }
  if (o->type == OBJ_BITMAP) {
    // Rows are reported as 32-bit pixels, so 10 pixels across make 40 bytes. The bits pointer
    // stays null.
    BITMAP b{0, o->width, o->height, o->width * 4, 1, 32, nullptr};
    if (out && size >= static_cast<int>(sizeof b)) std::memcpy(out, &b, sizeof b);
    return sizeof b;
  }
  return 0;
}

int WINAPI SaveDC(HDC dc) {
  dc_object* d = dc_of(dc);
  if (!d) return 0;
  d->saved.push_back(d->state);
  // The saved copy holds its objects too, so they are counted a second time.
  for (HGDIOBJ o : {d->state.brush, d->state.font, static_cast<HGDIOBJ>(d->state.palette), d->state.bitmap})
    select_into(d, o, nullptr);
  return static_cast<int>(d->saved.size());
}

BOOL WINAPI RestoreDC(HDC dc, int saved) {
  dc_object* d = dc_of(dc);
  if (!d || d->saved.empty()) return FALSE;
  // Positive levels count from the first save, negative ones back from the last: with 3 saved, -1
  // is level 3 and -3 is level 1. -4 gives 0 and is refused; -5 wraps to a huge value and is
  // refused as well.
  std::size_t level =
      saved < 0 ? d->saved.size() + 1 - static_cast<std::size_t>(-saved) : static_cast<std::size_t>(saved);
  if (level < 1 || level > d->saved.size()) return FALSE;
  // Levels above the one asked for are dropped on the way, and each step releases the objects of
  // the state it replaces. The popped copy passes its counts on to the current state, so nothing
  // is added.
  while (d->saved.size() >= level) {
    for (HGDIOBJ o : {d->state.brush, d->state.font, static_cast<HGDIOBJ>(d->state.palette), d->state.bitmap})
      select_into(d, nullptr, o);
    d->state = d->saved.back();
    d->saved.pop_back();
  }
  return TRUE;
}

HBRUSH WINAPI CreateSolidBrush(COLORREF colour) {
  gdi_object* o = new_object(OBJ_BRUSH);
  o->colour = colour;
  return static_cast<HBRUSH>(handle_of(o));
}

HBRUSH WINAPI CreateBrushIndirect(const LOGBRUSH* brush) {
  if (!brush) return nullptr;
  gdi_object* o = new_object(OBJ_BRUSH);
  o->colour = brush->lbColor;
  // Styles other than BS_NULL are treated as solid.
  o->hollow = brush->lbStyle == BS_NULL;
  return static_cast<HBRUSH>(handle_of(o));
}

HBITMAP WINAPI CreateCompatibleBitmap(HDC dc, int width, int height) {
  if (!dc_of(dc) || width <= 0 || height <= 0 || width > max_bitmap_side || height > max_bitmap_side) return nullptr;
  gdi_object* o = new_object(OBJ_BITMAP);
  o->width = width;
  o->height = height;
  // New pixels are black.
  o->bits.assign(static_cast<std::size_t>(width) * static_cast<std::size_t>(height), 0);
  return static_cast<HBITMAP>(handle_of(o));
}

COLORREF WINAPI SetTextColor(HDC dc, COLORREF colour) {
  dc_object* d = dc_of(dc);
  if (!d) return CLR_INVALID;
  COLORREF old = d->state.text_colour;
  d->state.text_colour = colour;
  record(d, "SetTextColor").colour = colour;
  return old;
}

COLORREF WINAPI GetTextColor(HDC dc) {
  dc_object* d = dc_of(dc);
  return d ? d->state.text_colour : CLR_INVALID;
}

COLORREF WINAPI SetBkColor(HDC dc, COLORREF colour) {
  dc_object* d = dc_of(dc);
  if (!d) return CLR_INVALID;
  COLORREF old = d->state.bk_colour;
  d->state.bk_colour = colour;
  record(d, "SetBkColor").colour = colour;
  return old;
}

COLORREF WINAPI GetBkColor(HDC dc) {
  dc_object* d = dc_of(dc);
  return d ? d->state.bk_colour : CLR_INVALID;
}

int WINAPI SetBkMode(HDC dc, int mode) {
  dc_object* d = dc_of(dc);
  // 0 means failure here, so an unknown mode leaves the state and the record untouched.
  if (!d || (mode != OPAQUE && mode != TRANSPARENT)) return 0;
  int old = d->state.bk_mode;
  d->state.bk_mode = mode;
  record(d, "SetBkMode").bk_mode = mode;
  return old;
}

int WINAPI GetBkMode(HDC dc) {
  dc_object* d = dc_of(dc);
  return d ? d->state.bk_mode : 0;
}

BOOL WINAPI ExtTextOutA(HDC dc, int x, int y, UINT options, const RECT* rect, LPCSTR text, UINT count, const int*) {
  dc_object* d = dc_of(dc);
  if (!d || (count && !text)) return FALSE;
  win32::gdi_record& r = record(d, "ExtTextOutA");
  r.x = x;
  r.y = y;
  r.options = options;
  if (rect) r.rect = *rect;
  // count decides the length, so the text needs no terminator and may contain null bytes.
  r.text.assign(text ? text : "", count);
  r.painted = resolve(d, d->state.text_colour);
  surface s = surface_of(d);
  // The record is complete by now, so text drawn on a DC without pixels can still be checked.
  if (!s.pixels) return TRUE;
  COLORREF bk = resolve(d, d->state.bk_colour);
  COLORREF fg = r.painted;
  RECT clip{0, 0, s.width, s.height};
  if (rect && (options & ETO_CLIPPED)) clip = intersect(clip, *rect);
  // Painting goes from back to front: the rectangle, then the cell of a character, then its glyph.
  // Another order would cover the text.
  if (rect && (options & ETO_OPAQUE)) fill(s, *rect, bk);
  long cx = x;
  const char* end = text + count;
  for (const char* p = text; p < end;) {
    int n = char_width(p, end);
    RECT cell{cx, y, cx + n * cell_width, y + cell_height};
    if (d->state.bk_mode == OPAQUE) {
      RECT c = intersect(cell, clip);
      for (long yy = c.top; yy < c.bottom; ++yy)
        for (long xx = c.left; xx < c.right; ++xx) put(s, xx, yy, bk);
    }
    if (*p != ' ') {
      // A glyph is a solid block inside its cell: at (0, 0) a single character fills x 1 to 4 and
      // y 2 to 10, a double one x 1 to 10. Spaces have none.
      RECT glyph = intersect(RECT{cell.left + 1, cell.top + 2, cell.right - 1, cell.bottom - 2}, clip);
      for (long yy = glyph.top; yy < glyph.bottom; ++yy)
        for (long xx = glyph.left; xx < glyph.right; ++xx) put(s, xx, yy, fg);
    }
    cx = cell.right;
    p += n;
  }
  return TRUE;
}

BOOL WINAPI TextOutA(HDC dc, int x, int y, LPCSTR text, int count) {
  // A negative count would turn into a huge one in the cast.
  if (count < 0) return FALSE;
  return ExtTextOutA(dc, x, y, 0, nullptr, text, static_cast<UINT>(count), nullptr);
}

BOOL WINAPI GetTextExtentPoint32A(HDC dc, LPCSTR text, int count, SIZE* size) {
  if (!dc_of(dc) || !size || count < 0 || (count && !text)) return FALSE;
  long width = 0;
  const char* end = text + count;
  for (const char* p = text; p < end;) {
    // The same steps as in ExtTextOutA, so three bytes that form one double and one single
    // character measure 18 wide.
    int n = char_width(p, end);
    width += n * cell_width;
    p += n;
  }
  size->cx = width;
  size->cy = cell_height;
  return TRUE;
}

BOOL WINAPI GetTextMetricsA(HDC dc, TEXTMETRICA* metrics) {
  if (!dc_of(dc) || !metrics) return FALSE;
  *metrics = TEXTMETRICA{};
  metrics->tmHeight = cell_height;
  // Ascent and descent must add up to cell_height: 10 + 3 = 13.
  metrics->tmAscent = 10;
  metrics->tmDescent = 3;
  metrics->tmAveCharWidth = cell_width;
  metrics->tmMaxCharWidth = 2 * cell_width;
  metrics->tmWeight = 400;
  metrics->tmLastChar = 0xFF;
  metrics->tmDefaultChar = '?';
  metrics->tmBreakChar = ' ';
  return TRUE;
}

COLORREF WINAPI SetPixel(HDC dc, int x, int y, COLORREF colour) {
  dc_object* d = dc_of(dc);
  if (!d) return CLR_INVALID;
  surface s = surface_of(d);
  if (!s.pixels || x < 0 || y < 0 || x >= s.width || y >= s.height) return CLR_INVALID;
  // Returns the colour that was stored, which on a palette display can differ from the one asked
  // for. This call leaves no record.
  COLORREF c = resolve(d, colour);
  put(s, x, y, c);
  return c;
}

COLORREF WINAPI GetPixel(HDC dc, int x, int y) {
  dc_object* d = dc_of(dc);
  if (!d) return CLR_INVALID;
  surface s = surface_of(d);
  if (!s.pixels || x < 0 || y < 0 || x >= s.width || y >= s.height) return CLR_INVALID;
  return (*s.pixels)[static_cast<std::size_t>(y) * static_cast<std::size_t>(s.width) + static_cast<std::size_t>(x)];
}

COLORREF WINAPI GetNearestColor(HDC dc, COLORREF colour) {
  dc_object* d = dc_of(dc);
  return d ? resolve(d, colour) : CLR_INVALID;
}

HPALETTE WINAPI CreatePalette(const LOGPALETTE* palette) {
  // The caller must supply as many entries as palNumEntries says, as they are read without a
  // further check.
  if (!palette || palette->palVersion != 0x300 || palette->palNumEntries == 0 || palette->palNumEntries > 1024) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return nullptr;
  }
  gdi_object* o = new_object(OBJ_PAL);
  o->entries.assign(palette->palPalEntry, palette->palPalEntry + palette->palNumEntries);
  return static_cast<HPALETTE>(handle_of(o));
}

HPALETTE WINAPI SelectPalette(HDC dc, HPALETTE palette, BOOL force_background) {
  dc_object* d = dc_of(dc);
  gdi_object* o = object_of(palette);
  if (!d || !o || o->type != OBJ_PAL) {
    SetLastError(ERROR_INVALID_HANDLE);
    return nullptr;
  }
  HPALETTE before = d->state.palette;
  d->state.palette = palette;
  select_into(d, palette, before);
  win32::gdi_record& r = record(d, "SelectPalette");
  r.object = palette;
  // The background flag is noted in the record and has no other effect here.
  r.options = force_background ? 1 : 0;
  r.stock = o->stock;
  return before;
}

UINT WINAPI RealizePalette(HDC dc) {
  dc_object* d = dc_of(dc);
  if (!d) return GDI_ERROR;
  win32::gdi_record& r = record(d, "RealizePalette");
  r.object = d->state.palette;
  gdi_object* p = object_of(d->state.palette);
  // Stock palettes and true-colour displays have nothing to map; the call is recorded all the
  // same.
  if (!is_palette_display() || !p || p->stock) return 0;
  // A palette realized in the foreground takes the free entries of the system palette.
  UINT mapped = 0;
  std::size_t slot = 10;
  for (std::size_t i = 0; i < p->entries.size() && slot < 246; ++i) {
    // A palette of 256 entries is taken to repeat the static colours at both ends, so entries 10
    // to 245 land in the slots of the same number and 236 are mapped. Other sizes start with entry
    // 0: 100 entries fill slots 10 to 109.
    if (p->entries.size() == 256 && (i < 10 || i >= 246)) continue;
    registry().system_palette[slot++] =
        PALETTEENTRY{p->entries[i].peRed, p->entries[i].peGreen, p->entries[i].peBlue, 0};
    ++mapped;
  }
  return mapped;
}

UINT WINAPI GetPaletteEntries(HPALETTE palette, UINT start, UINT count, PALETTEENTRY* entries) {
  gdi_object* o = object_of(palette);
  if (!o || o->type != OBJ_PAL) return 0;
  UINT size = static_cast<UINT>(o->entries.size());
  if (!entries) return size;
  if (start >= size) return 0;
  // start is below size here, so the subtraction cannot wrap: from 250 in a palette of 256, a
  // request for 10 yields 6.
  UINT n = std::min(count, size - start);
  std::copy(o->entries.begin() + start, o->entries.begin() + start + n, entries);
  return n;
}

UINT WINAPI SetPaletteEntries(HPALETTE palette, UINT start, UINT count, const PALETTEENTRY* entries) {
  gdi_object* o = object_of(palette);
  if (!o || o->type != OBJ_PAL || o->stock || !entries) return 0;
  UINT size = static_cast<UINT>(o->entries.size());
  if (start >= size) return 0;
  UINT n = std::min(count, size - start);
  // Changes the palette alone; the system palette follows at the next RealizePalette.
  std::copy(entries, entries + n, o->entries.begin() + start);
  return n;
}

UINT WINAPI GetSystemPaletteEntries(HDC dc, UINT start, UINT count, PALETTEENTRY* entries) {
  if (!dc_of(dc) || !is_palette_display()) return 0;
  if (!entries) return 256;
  if (start >= 256) return 0;
  UINT n = std::min(count, 256 - start);
  std::copy(registry().system_palette + start, registry().system_palette + start + n, entries);
  return n;
}

UINT WINAPI GetNearestPaletteIndex(HPALETTE palette, COLORREF colour) {
  gdi_object* o = object_of(palette);
  if (!o || o->type != OBJ_PAL) return CLR_INVALID;
  // The top byte is removed, so an index or palette mark is not interpreted here.
  return static_cast<UINT>(nearest_entry(o->entries, colour & 0xFFFFFF));
}

// ---- winuser's drawing

BOOL WINAPI SetRect(RECT* rect, int left, int top, int right, int bottom) {
  if (!rect) return FALSE;
  *rect = RECT{left, top, right, bottom};
  return TRUE;
}
BOOL WINAPI SetRectEmpty(RECT* rect) { return SetRect(rect, 0, 0, 0, 0); }
BOOL WINAPI CopyRect(RECT* dst, const RECT* src) {
  if (!dst || !src) return FALSE;
  *dst = *src;
  return TRUE;
}
BOOL WINAPI InflateRect(RECT* rect, int dx, int dy) {
  if (!rect) return FALSE;
  // Negative amounts shrink: (10, 10, 20, 20) by -2 becomes (12, 12, 18, 18).
  rect->left -= dx;
  rect->top -= dy;
  rect->right += dx;
  rect->bottom += dy;
  return TRUE;
}
BOOL WINAPI OffsetRect(RECT* rect, int dx, int dy) {
  if (!rect) return FALSE;
  rect->left += dx;
  rect->right += dx;
  rect->top += dy;
  rect->bottom += dy;
  return TRUE;
}
BOOL WINAPI IsRectEmpty(const RECT* rect) {
  return !rect || rect->right <= rect->left || rect->bottom <= rect->top ? TRUE : FALSE;
}
BOOL WINAPI PtInRect(const RECT* rect, POINT p) {
  // Left and top belong to the rectangle, right and bottom do not, so adjoining rectangles share
  // no point.
  return rect && p.x >= rect->left && p.x < rect->right && p.y >= rect->top && p.y < rect->bottom ? TRUE : FALSE;
}
BOOL WINAPI IntersectRect(RECT* dst, const RECT* a, const RECT* b) {
  if (!dst || !a || !b) return FALSE;
  *dst = intersect(*a, *b);
  // Sets an inverted result to zeros, so callers do not see rectangles with right below left.
  if (IsRectEmpty(dst)) {
    SetRectEmpty(dst);
    return FALSE;
  }
  return TRUE;
}

int WINAPI FillRect(HDC dc, const RECT* rect, HBRUSH brush) {
  dc_object* d = dc_of(dc);
  gdi_object* b = brush_of(brush);
  if (!d || !rect || !b) return 0;
  win32::gdi_record& r = record(d, "FillRect");
  r.rect = *rect;
  r.colour = b->colour;
  r.object = handle_of(b);
  r.stock = b->stock;
  // A null brush succeeds and is recorded, but no pixel changes.
  if (b->hollow) return 1;
  r.painted = resolve(d, b->colour);
  surface s = surface_of(d);
  if (s.pixels) fill(s, *rect, r.painted);
  return 1;
}

int WINAPI FrameRect(HDC dc, const RECT* rect, HBRUSH brush) {
  dc_object* d = dc_of(dc);
  gdi_object* b = brush_of(brush);
  if (!d || !rect || !b) return 0;
  win32::gdi_record& r = record(d, "FrameRect");
  r.rect = *rect;
  r.colour = b->colour;
  r.object = handle_of(b);
  r.stock = b->stock;
  if (b->hollow || IsRectEmpty(rect)) return 1;
  r.painted = resolve(d, b->colour);
  surface s = surface_of(d);
  if (!s.pixels) return 1;
  // Four strips one pixel thick, inside the rectangle. They overlap at the corners, which does no
  // harm as they have one colour.
  fill(s, RECT{rect->left, rect->top, rect->right, rect->top + 1}, r.painted);
  fill(s, RECT{rect->left, rect->bottom - 1, rect->right, rect->bottom}, r.painted);
  fill(s, RECT{rect->left, rect->top, rect->left + 1, rect->bottom}, r.painted);
  fill(s, RECT{rect->right - 1, rect->top, rect->right, rect->bottom}, r.painted);
  return 1;
}

// The dotted frame is drawn by inverting every other pixel of the border.
BOOL WINAPI DrawFocusRect(HDC dc, const RECT* rect) {
  dc_object* d = dc_of(dc);
  if (!d || !rect) return FALSE;
  record(d, "DrawFocusRect").rect = *rect;
  surface s = surface_of(d);
  if (!s.pixels || IsRectEmpty(rect)) return TRUE;
  auto invert = [&](long x, long y) {
    // Pixels with an even x + y are inverted. The test uses surface coordinates, so a second call
    // with the same rectangle hits the same pixels and restores them.
    if (x < 0 || y < 0 || x >= s.width || y >= s.height || (x + y) % 2) return;
    COLORREF& p =
        (*s.pixels)[static_cast<std::size_t>(y) * static_cast<std::size_t>(s.width) + static_cast<std::size_t>(x)];
    p ^= 0xFFFFFF;
  };
  for (long x = rect->left; x < rect->right; ++x) {
    invert(x, rect->top);
    // In a frame one pixel high top and bottom are the same row; inverting it twice would erase
    // it.
    if (rect->bottom - 1 > rect->top) invert(x, rect->bottom - 1);
  }
  // Leaves out the top and bottom rows, whose corners were inverted above and must not be turned
  // back.
  for (long y = rect->top + 1; y < rect->bottom - 1; ++y) {
    invert(rect->left, y);
    if (rect->right - 1 > rect->left) invert(rect->right - 1, y);
  }
  return TRUE;
}

DWORD WINAPI GetSysColor(int index) {
  static const COLORREF colours[] = {
      RGB(192, 192, 192), RGB(0, 128, 128),   RGB(0, 0, 128),     RGB(128, 128, 128), RGB(192, 192, 192),
      RGB(255, 255, 255), RGB(0, 0, 0),       RGB(0, 0, 0),       RGB(0, 0, 0),       RGB(255, 255, 255),
      RGB(192, 192, 192), RGB(192, 192, 192), RGB(128, 128, 128), RGB(0, 0, 128),     RGB(255, 255, 255),
      RGB(192, 192, 192), RGB(128, 128, 128), RGB(128, 128, 128), RGB(0, 0, 0),       RGB(192, 192, 192),
      RGB(255, 255, 255), RGB(0, 0, 0),       RGB(223, 223, 223), RGB(0, 0, 0),       RGB(255, 255, 225)};
  // Valid indices are 0 to 24. Others give 0, which is also the value of black.
  if (index < 0 || index >= static_cast<int>(sizeof colours / sizeof colours[0])) return 0;
  return colours[index];
}

HBRUSH WINAPI GetSysColorBrush(int index) {
  if (index < 0 || index > COLOR_INFOBK) return nullptr;
  gdi_registry& r = registry();
  auto it = r.sys_brushes.find(index);
  if (it == r.sys_brushes.end()) {
    // Marked as stock because the brush is shared by all callers: DeleteObject must not free what
    // sys_brushes still points to.
    gdi_object* o = new_object(OBJ_BRUSH, true);
    o->colour = GetSysColor(index);
    it = r.sys_brushes.emplace(index, o).first;
  }
  return static_cast<HBRUSH>(handle_of(it->second));
}

}  // extern "C"
