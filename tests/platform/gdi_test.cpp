// Headless GDI: the display switch, what device contexts record and paint,
// palettes, object lifetimes, and the owner-draw traffic of a list.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "afxwin.h"
#include "win32_platform.h"
#include "win32_ui.h"

namespace {

// Gives each test a visible 120 by 40 window and an empty record list, and puts the display back
// to true colour afterwards, since a test may have switched it.
class Gdi : public testing::Test {
 protected:
  void SetUp() override {
    window = CreateWindowExA(0, "Static", "", WS_POPUP | WS_VISIBLE, 0, 0, 120, 40, nullptr, nullptr, nullptr, nullptr);
    ASSERT_NE(window, nullptr);
    // Cleared only after the window exists, so that anything recorded while creating it cannot be
    // taken for a call of the test.
    win32::clear_gdi_records();
  }
  void TearDown() override {
    DestroyWindow(window);
    win32::set_display(win32::display_kind::true_colour);
  }
  // Walks the records from the newest back, so a call made several times yields its latest record.
  // The answer is null when the call was not recorded.
  const win32::gdi_record* last(const char* call) {
    const auto& r = win32::gdi_records();
    for (auto it = r.rbegin(); it != r.rend(); ++it)
      if (it->call == call) return &*it;
    return nullptr;
  }
  HWND window = nullptr;
};

TEST_F(Gdi, TheDisplaySwitchChangesTheCapabilitiesAndTheSystemPalette) {
  // Each row pairs a display kind with the answers expected from it. True colour has no palette:
  // no RC_PALETTE bit, a palette size of 0, NUMCOLORS of -1 and no system entries. The 256-colour
  // display reports 20 static colours out of 256 entries at 8 bits.
  struct expected {
    win32::display_kind kind;
    int palette_caps, size_palette, num_colors, bits;
    UINT system_entries;
  } cases[] = {{win32::display_kind::true_colour, 0, 0, -1, 32, 0},
               {win32::display_kind::palette_256, RC_PALETTE, 256, 20, 8, 256}};
  for (const expected& c : cases) {
    win32::set_display(c.kind);
    HDC dc = CreateCompatibleDC(nullptr);
    EXPECT_EQ(GetDeviceCaps(dc, RASTERCAPS) & RC_PALETTE, c.palette_caps);
    EXPECT_EQ(GetDeviceCaps(dc, SIZEPALETTE), c.size_palette);
    EXPECT_EQ(GetDeviceCaps(dc, NUMCOLORS), c.num_colors);
    EXPECT_EQ(GetDeviceCaps(dc, BITSPIXEL), c.bits);
    PALETTEENTRY entries[256]{};
    EXPECT_EQ(GetSystemPaletteEntries(dc, 0, 256, entries), c.system_entries);
    // On true colour the call copies nothing and the array stays zeroed, so the static colours are
    // compared only where entries were returned.
    if (c.system_entries) {
      // The static colours: black first, dark red, ..., red at 249, white last.
      EXPECT_EQ(RGB(entries[0].peRed, entries[0].peGreen, entries[0].peBlue), RGB(0, 0, 0));
      EXPECT_EQ(RGB(entries[1].peRed, entries[1].peGreen, entries[1].peBlue), RGB(128, 0, 0));
      EXPECT_EQ(RGB(entries[249].peRed, entries[249].peGreen, entries[249].peBlue), RGB(255, 0, 0));
      EXPECT_EQ(RGB(entries[255].peRed, entries[255].peGreen, entries[255].peBlue), RGB(255, 255, 255));
    }
    DeleteDC(dc);
  }
}

TEST_F(Gdi, FillFrameAndTextAreRecordedAndPainted) {
  HDC dc = GetDC(window);
  SetTextColor(dc, GetSysColor(COLOR_GRAYTEXT));
  SetBkColor(dc, GetSysColor(COLOR_3DFACE));
  RECT item{0, 0, 60, 13};
  // Ten characters of 6 pixels starting at x = 16 would reach x = 76, but the item rectangle ends
  // at 60. ETO_OPAQUE fills that rectangle with the background colour and ETO_CLIPPED cuts the
  // text at its edge.
  ExtTextOutA(dc, 16, 0, ETO_OPAQUE | ETO_CLIPPED, &item, "Rojo Negro", 10, nullptr);
  // The high byte 02 marks a palette-relative colour, as PALETTERGB does. The record keeps it in
  // colour, while painted holds the plain RGB value that reached the surface.
  HBRUSH red = CreateSolidBrush(0x020000FF);
  // Right and bottom are exclusive, so the swatch covers pixels 2 to 10 each way. The frame then
  // takes the outermost pixel on each side, which is why x = 2 reads black and (5, 5) still reads
  // red.
  RECT swatch{2, 2, 11, 11};
  FillRect(dc, &swatch, red);
  FrameRect(dc, &swatch, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)));
  // FillRect takes the brush as an argument and does not leave it selected, so it can be deleted
  // while the device context is still in use.
  EXPECT_TRUE(DeleteObject(red));

  const win32::gdi_record* fill = last("FillRect");
  ASSERT_NE(fill, nullptr);
  EXPECT_EQ(fill->colour, 0x020000FFu);
  EXPECT_EQ(fill->painted, 0x0000FFu);  // true colour: the colour itself
  EXPECT_EQ(fill->rect.left, 2);
  EXPECT_EQ(fill->rect.bottom, 11);
  const win32::gdi_record* frame = last("FrameRect");
  ASSERT_NE(frame, nullptr);
  EXPECT_TRUE(frame->stock);
  EXPECT_EQ(frame->colour, 0u);
  const win32::gdi_record* text = last("ExtTextOutA");
  ASSERT_NE(text, nullptr);
  EXPECT_EQ(text->text, "Rojo Negro");
  EXPECT_EQ(text->x, 16);
  EXPECT_EQ(text->options, static_cast<UINT>(ETO_OPAQUE | ETO_CLIPPED));
  EXPECT_EQ(text->text_colour, RGB(128, 128, 128));
  EXPECT_EQ(text->bk_colour, RGB(192, 192, 192));

  EXPECT_EQ(GetPixel(dc, 5, 5), RGB(255, 0, 0));       // inside the swatch
  EXPECT_EQ(GetPixel(dc, 2, 5), RGB(0, 0, 0));         // its frame
  EXPECT_EQ(GetPixel(dc, 14, 6), RGB(192, 192, 192));  // the opaque background before the text
  EXPECT_EQ(GetPixel(dc, 18, 6), RGB(128, 128, 128));  // the first glyph
  // Clipped at x = 60: the text runs on to x = 76 but paints nothing there.
  EXPECT_EQ(win32::window_pixel(window, 64, 6), GetSysColor(COLOR_3DFACE));
  // Row 20 lies below the item, which ends at 13, so the opaque fill must not have reached it.
  EXPECT_EQ(GetPixel(dc, 64, 20), GetSysColor(COLOR_3DFACE));
  ReleaseDC(window, dc);
}

TEST_F(Gdi, TextExtentsCountDoubleByteCharactersOnce) {
  HDC dc = GetDC(window);
  SIZE size{};
  ASSERT_TRUE(GetTextExtentPoint32A(dc, "Rojo", 4, &size));
  // A single-byte character is 6 wide and 13 high: 4 x 6 = 24.
  EXPECT_EQ(size.cx, 24);
  EXPECT_EQ(size.cy, 13);
  // Under 949 the two bytes form one character of double width, 12. Under 1252 they are two
  // characters of 6, which also makes 12, so layout by width agrees in both code pages.
  win32::set_ansi_code_page(949);
  ASSERT_TRUE(GetTextExtentPoint32A(dc, "\xB0\xA1", 2, &size));
  EXPECT_EQ(size.cx, 12);
  win32::set_ansi_code_page(1252);
  ASSERT_TRUE(GetTextExtentPoint32A(dc, "\xB0\xA1", 2, &size));
  EXPECT_EQ(size.cx, 12);  // two single-byte characters
  ReleaseDC(window, dc);
}

TEST_F(Gdi, AnObjectSelectedIntoADcCannotBeDeleted) {
  std::size_t before = win32::live_gdi_objects();
  HDC dc = CreateCompatibleDC(nullptr);
  HBRUSH brush = CreateSolidBrush(RGB(1, 2, 3));
  // The previous brush has to be kept: selecting it again is what takes the new one out of the
  // device context.
  HGDIOBJ old = SelectObject(dc, brush);
  EXPECT_EQ(GetObjectType(old), OBJ_BRUSH);
  EXPECT_EQ(GetObjectType(reinterpret_cast<HGDIOBJ>(dc)), OBJ_MEMDC);
  // The refusal leaves the brush intact. After it is deselected, one delete succeeds and a second
  // fails, because the handle no longer names an object.
  EXPECT_FALSE(DeleteObject(brush));
  SelectObject(dc, old);
  EXPECT_TRUE(DeleteObject(brush));
  EXPECT_FALSE(DeleteObject(brush));
  EXPECT_TRUE(DeleteObject(GetStockObject(BLACK_BRUSH)));  // stock objects stay
  EXPECT_TRUE(DeleteDC(dc));
  // The device context and the brush are both gone, and deleting the stock brush reported success
  // without changing the count.
  EXPECT_EQ(win32::live_gdi_objects(), before);
}

TEST_F(Gdi, ALogicalPaletteResolvesPaletteRelativeColoursOnAPaletteDisplay) {
  win32::set_display(win32::display_kind::palette_256);
  // LOGPALETTE already contains one entry, so room for 255 more makes 256.
  std::vector<BYTE> storage(sizeof(LOGPALETTE) + 255 * sizeof(PALETTEENTRY));
  auto* log = reinterpret_cast<LOGPALETTE*>(storage.data());
  log->palVersion = 0x300;
  log->palNumEntries = 256;
  // Red rises and green falls with the index, so every entry is distinct: entry 100 is (100, 155,
  // 7). PC_NOCOLLAPSE asks for a system slot of its own instead of a match with a colour already
  // there.
  for (int i = 0; i < 256; ++i)
    log->palPalEntry[i] = PALETTEENTRY{static_cast<BYTE>(i), static_cast<BYTE>(255 - i), 7, PC_NOCOLLAPSE};
  HPALETTE palette = CreatePalette(log);
  ASSERT_NE(palette, nullptr);
  // Asking for zero entries with no buffer returns the size of the palette.
  EXPECT_EQ(GetPaletteEntries(palette, 0, 0, nullptr), 256u);
  HDC dc = GetDC(window);
  // FALSE selects the palette for the foreground and is recorded as option 0; the TRUE used below
  // to put the old one back is recorded as 1.
  HPALETTE old = SelectPalette(dc, palette, FALSE);
  EXPECT_EQ(old, GetStockObject(DEFAULT_PALETTE));
  EXPECT_EQ(last("SelectPalette")->options, 0u);
  EXPECT_EQ(RealizePalette(dc), 236u);  // every entry but the 20 static ones
  PALETTEENTRY system[256]{};
  GetSystemPaletteEntries(dc, 0, 256, system);
  EXPECT_EQ(system[100].peRed, 100);
  EXPECT_EQ(system[100].peGreen, 155);
  // The nearest entry is 101, which holds (101, 154, 7), so the requested blue of 9 comes back as
  // 7.
  EXPECT_EQ(GetNearestColor(dc, PALETTERGB(101, 154, 9)), RGB(101, 154, 7));
  EXPECT_EQ(win32::selected_palette(dc), palette);
  // Like a brush, a palette cannot be deleted while selected; the old one must go back first.
  EXPECT_FALSE(DeleteObject(palette));
  SelectPalette(dc, old, TRUE);
  EXPECT_EQ(last("SelectPalette")->options, 1u);
  ReleaseDC(window, dc);
  EXPECT_TRUE(DeleteObject(palette));

  win32::set_display(win32::display_kind::true_colour);
  dc = GetDC(window);
  // With no palette to match against, the colour keeps its value and loses only the
  // palette-relative mark.
  EXPECT_EQ(GetNearestColor(dc, PALETTERGB(101, 150, 9)), RGB(101, 150, 9));
  ReleaseDC(window, dc);
}

// The owner-draw traffic of a combo box reaches the list object bound to it.
class RecordingList : public CComboBox {
 public:
  std::vector<DRAWITEMSTRUCT> drawn;
  // Copies the structure because the pointer is good only during the call. The hDC in a copy may
  // be tested for null later but not drawn on.
  void DrawItem(LPDRAWITEMSTRUCT draw) override { drawn.push_back(*draw); }
};

class ListDialog : public CDialog {
 public:
  ListDialog() : CDialog(200) {}
  RecordingList m_list;
  std::vector<DRAWITEMSTRUCT> drawn_by_test;

 protected:
  // Binding control 20 to m_list is what sends the combo box's draw requests to
  // RecordingList::DrawItem.
  void DoDataExchange(CDataExchange* dx) override { DDX_Control(dx, 20, m_list); }
  BOOL OnInitDialog() override {
    // The base call runs the data exchange that binds m_list, so it must come before the list is
    // filled.
    CDialog::OnInitDialog();
    m_list.AddString("Blanco");
    m_list.AddString("Rojo");
    // The value travels with the item and comes back as itemData whenever item 1 is drawn.
    m_list.SetItemData(1, 0xFF);
    m_list.SetCurSel(1);
    return TRUE;
  }
};

TEST(OwnerDraw, ItemsAreDrawnByTheBoundListWithTheirRecord) {
  std::string error;
  // DoModal returns only when the dialog has closed, so the actions that choose an item and close
  // it must be queued beforehand.
  ASSERT_TRUE(win32::set_script("choose 20 \"Blanco\"\ncancel\n", &error)) << error;
  ListDialog dialog;
  std::vector<DRAWITEMSTRUCT> by_test;
  // Runs inside DoModal once the dialog is open. The copy in by_test ends with the test's own
  // drawing, so later entries in drawn come from the scripted choice.
  win32::set_dialog_observer([&](win32::dialog_event e, HWND d, const win32::script_action*) {
    if (e != win32::dialog_event::opened) return;
    HWND combo = GetDlgItem(d, 20);
    // Disabling the list makes the drawing carry ODS_DISABLED beside the ODS_FOCUS passed in. It
    // is enabled again so that the script can choose from it.
    EnableWindow(combo, FALSE);
    win32::draw_combo_item(combo, 1, ODS_FOCUS, false);
    by_test = dialog.m_list.drawn;
    EnableWindow(combo, TRUE);
  });
  dialog.DoModal();
  // The observer refers to local variables, so it is removed before they go out of scope.
  win32::set_dialog_observer(nullptr);
  win32::clear_script();
  const auto& d = dialog.m_list.drawn;
  ASSERT_GE(by_test.size(), 2u);
  // Opening paints the selection field with the selected item.
  EXPECT_EQ(d[0].CtlType, ODT_COMBOBOX);
  EXPECT_EQ(d[0].CtlID, 20u);
  EXPECT_EQ(d[0].itemID, 1u);
  EXPECT_EQ(d[0].itemData, 0xFFu);
  EXPECT_EQ(d[0].itemAction, ODA_DRAWENTIRE);
  EXPECT_TRUE(d[0].itemState & ODS_COMBOBOXEDIT);
  EXPECT_NE(d[0].hDC, nullptr);
  // The test's drawing of item 1 of the disabled list.
  const DRAWITEMSTRUCT& t = by_test.back();
  EXPECT_EQ(t.itemID, 1u);
  EXPECT_EQ(t.itemState, static_cast<UINT>(ODS_FOCUS | ODS_DISABLED));
  EXPECT_EQ(t.rcItem.bottom - t.rcItem.top, 13);
  // Choosing drops the list: both items are drawn, the current one selected, then the field.
  std::vector<DRAWITEMSTRUCT> list_items;
  // Starts after the drawings already seen at opening and leaves out those of the selection field,
  // which leaves one drawing for each list item.
  for (std::size_t i = by_test.size(); i < d.size(); ++i)
    if (!(d[i].itemState & ODS_COMBOBOXEDIT)) list_items.push_back(d[i]);
  ASSERT_EQ(list_items.size(), 2u);
  EXPECT_EQ(list_items[0].itemID, 0u);
  EXPECT_EQ(list_items[0].itemState, 0u);
  EXPECT_EQ(list_items[1].itemID, 1u);
  // Item 1 is still selected here because the list is drawn before the choice takes effect.
  EXPECT_EQ(list_items[1].itemState, static_cast<UINT>(ODS_SELECTED | ODS_FOCUS));
  EXPECT_GT(list_items[1].rcItem.top, list_items[0].rcItem.top);
  // The last drawing is the field showing the newly chosen item 0.
  EXPECT_EQ(d.back().itemID, 0u);
  EXPECT_TRUE(d.back().itemState & ODS_COMBOBOXEDIT);
}

}  // namespace
