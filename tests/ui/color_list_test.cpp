// The owner-drawn colour lists in a small dialog of their own: filling,
// drawing, and the close-up with the colour library's dialog.
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "common/build_identity.h"
#include "ui/color_combo.h"
#include "ui/dialog_state.h"
#include "win32_ui.h"

namespace {

// Shows a small dialog with one owner-drawn colour list under scripted input, and checks the
// list's contents, its recorded drawing calls and the colour that closing it adopts. The fixture's
// run installs the script and an observer, shows the dialog modally, passes the open window to the
// test and saves the list's final state before the window goes. Display kind, colour library,
// palette and GDI records are process-wide settings, so SetUp puts them in a known state and a
// test that needs another library mode sets it before run.
constexpr int list_id = 1004;  // a colour list of the custom-properties template

// One colour list of the custom-properties template, served as that dialog serves it.
class color_list_dialog : public CDialog {
 public:
  explicit color_list_dialog(std::int32_t color) : CDialog(101), initial_color(color) {}

  color_row row;
  // Adopted colours lie between 0 and 0xFFFFFF, and 0 is a real value here, so -1 can stand for
  // "nothing adopted yet".
  std::int32_t row_custom_color = -1;
  std::int32_t custom_color = -1;
  HMODULE color_dll = nullptr;
  std::int32_t initial_color;

 protected:
  void DoDataExchange(CDataExchange* pDX) override { DDX_Control(pDX, list_id, row.list); }
  BOOL OnInitDialog() override {
    // The base call runs the data exchange, which attaches row.list to the control; filling the
    // list before it would have no window to work on.
    CDialog::OnInitDialog();
    fill_color_combo(row.list, initial_color, row.text);
    row.custom_item = color_other_item;
    return TRUE;
  }
  // The braces pass the dialog's own members, so an adopted colour can be read from
  // row_custom_color after the dialog has ended, and the same color_dll serves each close-up.
  afx_msg void OnCloseUp() { close_up_color_row(row, {*this, row_custom_color, custom_color, color_dll}); }
  DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(color_list_dialog, CDialog)
  ON_CBN_CLOSEUP(list_id, &color_list_dialog::OnCloseUp)
END_MESSAGE_MAP()

// The colour names of each language (UTF-8), white to other colours.
struct language_names {
  const char* lang;
  const char* names[9];
};
constexpr language_names color_names[] = {
    {"sp", {"Blanco", "Rojo", "Amarillo", "Verde", "Cián", "Azul", "Magenta", "Negro", "Otros Colores"}},
    {"ge", {"Weiß ", "Rot", "Gelb", "Grün ", "Cyan", "Blau", "Magenta", "Schwarz", "Andere Farben"}},
    {"ko", {"백색 ", "적색 ", "노랑 ", "녹색 ", "청록", "청색 ", "진홍", "검정", "다른 컬러"}},
    {"tc", {"白色", "紅色", "黃色", "綠色", "青藍色", "藍色", "紫紅色", "黑色", "其它顏色"}},
};

// Gives null when the build's language has no row in the table, so a caller checks the result
// before indexing it.
const char* const* names_of_this_build() {
  for (const language_names& l : color_names)
    if (std::string(l.lang) == build_identity::language) return l.names;
  return nullptr;
}

// Item values of positions 0 to 7 and the swatch each shows.
constexpr std::int32_t item_values[8] = {0, 0xFF, 0xFFFF, 0xFF00, 0xFFFF00, 0xFF0000, 0xFF00FF, 0xFFFFFF};
constexpr COLORREF swatches[8] = {0xFFFFFF, 0x0000FF, 0x00FFFF, 0x00FF00, 0xFFFF00, 0xFF0000, 0xFF00FF, 0x000000};

std::string utf8(const CString& text) {
  return win32::to_utf8(static_cast<const char*>(text), build_identity::code_page);
}

class ColorList : public ::testing::Test {
 protected:
  void SetUp() override {
    reset_dialog_state();
    win32::set_ansi_code_page(build_identity::code_page);
    win32::set_ui_output([this](const std::string& line) { reports.push_back(line); });
    win32::set_display(win32::display_kind::palette_256);
    win32::set_colour_library(win32::colour_library::present);
    win32::clear_colour_dialogs();
    win32::clear_gdi_records();
    make_display_palette();
  }
  // The observer and the output hook hold lambdas that refer to this fixture or to a finished run,
  // so both are removed before the fixture is destroyed.
  void TearDown() override {
    win32::set_dialog_observer(nullptr);
    win32::clear_script();
    win32::set_ui_output(nullptr);
    win32::set_colour_library(win32::colour_library::present);
    win32::set_display(win32::display_kind::true_colour);
    reset_dialog_state();
  }

  void make_display_palette() {
    // LOGPALETTE already contains one PALETTEENTRY, so 255 more make room for 256.
    std::vector<unsigned char> memory(sizeof(LOGPALETTE) + 255 * sizeof(PALETTEENTRY));
    auto* logical = reinterpret_cast<LOGPALETTE*>(memory.data());
    logical->palVersion = 0x300;
    logical->palNumEntries = 256;
    // Red equals the index, which makes each entry different from the others; entry 20, for
    // example, is red 20, green 235, blue 10.
    for (int i = 0; i < 256; ++i)
      logical->palPalEntry[i] = {static_cast<BYTE>(i), static_cast<BYTE>(255 - i), static_cast<BYTE>(i / 2), 0};
    palette = std::make_unique<CPalette>();
    ASSERT_TRUE(palette->CreatePalette(logical));
    // This is a plain pointer to an object the fixture owns, so it is good only as long as palette
    // is.
    display_palette = palette.get();
  }

  // Runs the dialog on a list filled with color under script; observe runs once
  // when it has opened.
  INT_PTR run(color_list_dialog& dialog, const std::string& script,
              const std::function<void(HWND)>& observe = nullptr) {
    std::string error;
    EXPECT_TRUE(win32::set_script(script, &error)) << error;
    // Capturing by reference works because DoModal returns before run does, so observe and the
    // other names are still there for each event of this dialog.
    win32::set_dialog_observer([&](win32::dialog_event event, HWND window, const win32::script_action*) {
      if (event == win32::dialog_event::opened && observe) observe(window);
      // The list window no longer exists once DoModal has returned, so its selection and the
      // other-colours value are copied at the ended event.
      if (event != win32::dialog_event::ended) return;
      HWND list = GetDlgItem(window, list_id);
      ended_selection = static_cast<int>(SendMessageA(list, CB_GETCURSEL, 0, 0));
      ended_other_value = static_cast<std::int32_t>(SendMessageA(list, CB_GETITEMDATA, color_other_item, 0));
    });
    const INT_PTR result = dialog.DoModal();
    EXPECT_EQ(win32::script_error(), "");
    return result;
  }

  std::unique_ptr<CPalette> palette;
  std::vector<std::string> reports;
  int ended_selection = -1;            // the list's selection when the dialog ended
  std::int32_t ended_other_value = 0;  // the other-colours item's value then
};

TEST_F(ColorList, FillingOffersTheNineNamesAndSelectsByColour) {
  const char* const* names = names_of_this_build();
  ASSERT_NE(names, nullptr);
  // 0 and 0xFFFFFF pick the white and black items, at positions 0 and 7. 0x123456 matches no fixed
  // value and neither does 0xFEFEFE, one step from 0xFFFFFF in each channel, so both land on
  // position 8.
  const struct {
    std::int32_t color;
    int selected;
  } cases[] = {{0xFF, 1}, {0, 0}, {0xFFFFFF, 7}, {0x123456, 8}, {0xFEFEFE, 8}};
  for (const auto& c : cases) {
    color_list_dialog dialog(c.color);
    int count = 0, selected = -1;
    std::vector<std::string> items;
    std::vector<std::int32_t> values;
    run(dialog, "cancel\n", [&](HWND window) {
      HWND list = GetDlgItem(window, list_id);
      count = static_cast<int>(SendMessageA(list, CB_GETCOUNT, 0, 0));
      selected = static_cast<int>(SendMessageA(list, CB_GETCURSEL, 0, 0));
      for (int i = 0; i < count; ++i) {
        // CB_GETLBTEXT is given no buffer size, so this array has to hold the longest name in the
        // build's code page with its terminator.
        char text[64] = {};
        SendMessageA(list, CB_GETLBTEXT, i, reinterpret_cast<LPARAM>(text));
        items.push_back(win32::to_utf8(text, build_identity::code_page));
        values.push_back(static_cast<std::int32_t>(SendMessageA(list, CB_GETITEMDATA, i, 0)));
      }
    });
    // Stops the test here on a wrong count, because the loops below index items and values up to
    // 8.
    ASSERT_EQ(count, 9) << std::hex << c.color;
    EXPECT_EQ(selected, c.selected) << std::hex << c.color;
    for (int i = 0; i < 9; ++i) EXPECT_EQ(items[i], names[i]);
    for (int i = 0; i < 8; ++i) EXPECT_EQ(values[i], item_values[i]);
    // The last item carries the starting colour even when a fixed item is selected: for 0xFF the
    // selection is 1 and item 8 still holds 0xFF.
    EXPECT_EQ(values[8], c.color);
    EXPECT_EQ(utf8(dialog.row.text), names[c.selected]) << std::hex << c.color;
  }
}

TEST_F(ColorList, EachItemDrawsItsNameAfterASwatchFoundByItsText) {
  color_list_dialog dialog(0x123456);
  std::vector<std::vector<win32::gdi_record>> records(9);
  std::size_t objects_before = 0, objects_after = 0;
  run(dialog, "cancel\n", [&](HWND window) {
    HWND list = GetDlgItem(window, list_id);
    // Counting the live objects around all nine draws shows whether drawing an item leaves a brush
    // or other GDI object behind.
    objects_before = win32::live_gdi_objects();
    for (int item = 0; item < 9; ++item) {
      // Emptying the log before each draw keeps one item's calls apart from those of the next.
      win32::clear_gdi_records();
      win32::draw_combo_item(list, item, 0, false);
      records[item] = win32::gdi_records();
    }
    objects_after = win32::live_gdi_objects();
  });
  EXPECT_EQ(objects_after, objects_before);
  for (int item = 0; item < 9; ++item) {
    // Each pointer ends on the last record of its call and stays null if the call was not made,
    // which the assertion after the loop catches.
    const win32::gdi_record *text = nullptr, *fill = nullptr, *frame = nullptr;
    for (const win32::gdi_record& r : records[item]) {
      if (r.call == "ExtTextOutA") text = &r;
      if (r.call == "FillRect") fill = &r;
      if (r.call == "FrameRect") frame = &r;
    }
    ASSERT_TRUE(text && fill && frame) << "item " << item;
    const RECT& box = text->rect;
    // The swatch is a square two pixels inside the item at the top, left and bottom. For an item
    // 16 high, side is 12, the swatch runs from left + 2 to left + 14, and the text starts at left
    // + 17, three pixels further on.
    const int side = (box.bottom - box.top) - 4;
    EXPECT_EQ(text->options, static_cast<UINT>(ETO_OPAQUE | ETO_CLIPPED));
    EXPECT_EQ(text->x, box.left + side + 5);
    EXPECT_EQ(text->text_colour, GetSysColor(COLOR_WINDOWTEXT));
    EXPECT_EQ(text->bk_colour, GetSysColor(COLOR_WINDOW));
    EXPECT_EQ(fill->rect.left, box.left + 2);
    EXPECT_EQ(fill->rect.top, box.top + 2);
    EXPECT_EQ(fill->rect.right, box.left + 2 + side);
    EXPECT_EQ(fill->rect.bottom, box.bottom - 2);
    // The other-colours item of a list whose m_color is still -1 is white.
    const COLORREF swatch = item < 8 ? swatches[item] : 0xFFFFFF;
    // A high byte of 2 is the PALETTERGB form of a COLORREF, which asks for the nearest colour in
    // the selected palette.
    EXPECT_EQ(fill->colour, 0x02000000u | swatch) << "item " << item;
    EXPECT_TRUE(frame->stock) << "item " << item;
    EXPECT_EQ(frame->rect.left, fill->rect.left);
    EXPECT_EQ(frame->rect.bottom, fill->rect.bottom);
  }
}

TEST_F(ColorList, DisabledItemsDrawGreyTextWithTheSwatchInItsColourAndFocusIsFramed) {
  color_list_dialog dialog(0xFF);
  std::vector<win32::gdi_record> disabled, focused;
  run(dialog, "cancel\n", [&](HWND window) {
    HWND list = GetDlgItem(window, list_id);
    win32::clear_gdi_records();
    // Item 1 is red. Disabling changes the text and background colours, but the expected swatch is
    // still 0xFF with the palette byte on top.
    win32::draw_combo_item(list, 1, ODS_DISABLED, true);
    disabled = win32::gdi_records();
    win32::clear_gdi_records();
    // Item 5 is blue, hence the expected fill of 0x02FF0000.
    win32::draw_combo_item(list, 5, ODS_FOCUS | ODS_SELECTED, false);
    focused = win32::gdi_records();
  });
  const win32::gdi_record *text = nullptr, *fill = nullptr;
  for (const win32::gdi_record& r : disabled) {
    if (r.call == "ExtTextOutA") text = &r;
    if (r.call == "FillRect") fill = &r;
  }
  ASSERT_TRUE(text && fill);
  EXPECT_EQ(text->text_colour, GetSysColor(COLOR_GRAYTEXT));
  EXPECT_EQ(text->bk_colour, GetSysColor(COLOR_3DFACE));
  EXPECT_EQ(fill->colour, 0x020000FFu);

  const win32::gdi_record *focus_text = nullptr, *focus = nullptr, *focus_fill = nullptr;
  for (const win32::gdi_record& r : focused) {
    if (r.call == "ExtTextOutA") focus_text = &r;
    if (r.call == "FillRect") focus_fill = &r;
    if (r.call == "DrawFocusRect") focus = &r;
  }
  ASSERT_TRUE(focus_text && focus && focus_fill);
  // A selected item looks like any other.
  EXPECT_EQ(focus_text->text_colour, GetSysColor(COLOR_WINDOWTEXT));
  EXPECT_EQ(focus_text->bk_colour, GetSysColor(COLOR_WINDOW));
  EXPECT_EQ(focus_fill->colour, 0x02FF0000u);
  EXPECT_EQ(focus->rect.left, focus_text->rect.left);
  EXPECT_EQ(focus->rect.bottom, focus_text->rect.bottom);
}

TEST_F(ColorList, DrawingSelectsTheDisplayPaletteUnforcedAndSelectsThePreviousBack) {
  color_list_dialog dialog(0xFF);
  std::vector<win32::gdi_record> drawn;
  run(dialog, "cancel\n", [&](HWND window) {
    win32::clear_gdi_records();
    win32::draw_combo_item(GetDlgItem(window, list_id), 2, 0, false);
    drawn = win32::gdi_records();
  });
  std::vector<std::string> palette_calls;
  for (const win32::gdi_record& r : drawn)
    if (r.call == "SelectPalette" || r.call == "RealizePalette") palette_calls.push_back(r.call);
  // The order matters: the palette is selected, realized so that the colours map through it, and
  // the earlier palette is then selected back into the device context.
  EXPECT_EQ(palette_calls, (std::vector<std::string>{"SelectPalette", "RealizePalette", "SelectPalette"}));
  ASSERT_FALSE(drawn.empty());
  for (const win32::gdi_record& r : drawn) {
    if (r.call == "SelectPalette") {
      // For this call options is the force-background argument, and 0 is expected both when
      // selecting the palette and when putting the previous one back.
      EXPECT_EQ(r.options, 0u);
    }
  }
}

TEST_F(ColorList, AdoptedTableEntriesBecomeTheRowsColourAndFixedOnesSelectTheirItem) {
  const struct {
    int answer;
    std::int32_t color;
    int selected;
  } cases[] = {
      {7, 0x000000, 0},  // black's entry holds white's value: the white item
      {1, 0x0000FF, 1},  // the chromatic entries select their items
      {6, 0xFF00FF, 6},
      {20, 0x003FFF, 8},  // a table colour stays on the other-colours item
      {255, 0xFCFCFC, 8},
  };
  for (const auto& c : cases) {
    // Starting on entry 8 makes 8 the dialog's current index. None of the answers above is 8,
    // because an answer equal to the current index adopts nothing.
    color_list_dialog dialog(0xFEFEFE);  // table entry 8
    win32::clear_colour_dialogs();
    // Choosing position 8 opens the colour dialog on close-up, and the colour line is the index it
    // answers with.
    run(dialog, "choose 1004 #8\ncolour " + std::to_string(c.answer) + "\nok\n");
    const int selected = ended_selection;
    const std::int32_t other_value = ended_other_value;
    EXPECT_EQ(dialog.row.color, c.color) << "answer " << c.answer;
    EXPECT_EQ(dialog.row.list.m_color, c.color) << "answer " << c.answer;
    EXPECT_EQ(dialog.row_custom_color, c.color) << "answer " << c.answer;
    EXPECT_EQ(other_value, c.color) << "answer " << c.answer;
    EXPECT_EQ(selected, c.selected) << "answer " << c.answer;
    ASSERT_EQ(win32::colour_dialogs().size(), 1u);
    const win32::colour_dialog_record& call = win32::colour_dialogs().front();
    EXPECT_TRUE(call.memory_dc);
    EXPECT_EQ(call.palette_entries, 256);
    EXPECT_EQ(call.current, 8);
    EXPECT_EQ(call.count, 256);
    EXPECT_EQ(call.reserved1, 0);
    EXPECT_EQ(call.reserved2, 0);
  }
}

// 0 is a real table index, white's, yet it is turned down like a cancel. 8 is turned down only
// because the starting colour 0xFEFEFE is entry 8. -1 and 256 lie just outside the table.
TEST_F(ColorList, AnswersOutsideOneTo255OrTheCurrentIndexAdoptNothing) {
  // -1 and 256 are no index a script may give: the colour dialog answers them.
  for (const std::string answer : {"colour 0", "-1", "colour 8", "256", "colour cancel"}) {
    color_list_dialog dialog(0xFEFEFE);
    // Searching backwards from position 0 can only match at the start, so this is a "begins with"
    // test.
    const bool scripted = answer.rfind("colour", 0) == 0;
    // These two answers are queued before the dialog runs, and the script then has no colour line
    // for them.
    if (!scripted) win32::push_colour_answer(std::stoi(answer));
    run(dialog, "choose 1004 #8\n" + (scripted ? answer + "\n" : std::string()) + "ok\n");
    EXPECT_EQ(dialog.row.color, 0xFEFEFE) << answer;
    EXPECT_EQ(dialog.row.list.m_color, -1) << answer;
    EXPECT_EQ(dialog.row_custom_color, -1) << answer;
    EXPECT_EQ(ended_selection, 8) << answer;
  }
}

TEST_F(ColorList, ClosingOnAFixedColourOrCancellingReturnsToTheBasicItem) {
  color_list_dialog dialog(0xFF);
  // The starting red no longer counts after the first choice: closing on position 3 makes green
  // the row's colour, and the cancel goes back to that, not to the colour the dialog opened with.
  run(dialog, "choose 1004 #3\nchoose 1004 #8\ncolour cancel\nok\n");
  // Green was adopted and the other-colours item carries it; cancelling the
  // colour dialog moves the list back to the green item.
  EXPECT_EQ(dialog.row.color, 0xFF00);
  EXPECT_EQ(ended_selection, 3);
  EXPECT_EQ(ended_other_value, 0xFF00);
  // Choosing the fixed green item opened no colour dialog; the one record comes from position 8.
  EXPECT_EQ(win32::colour_dialogs().size(), 1u);
}

TEST_F(ColorList, WithoutTheLibraryOrItsDialogTheListReturnsToTheRowsColourSilently) {
  const struct {
    win32::colour_library mode;
    std::size_t dialogs;
    int inits;
  } cases[] = {
      {win32::colour_library::missing, 0, 0},
      {win32::colour_library::without_dialog, 0, 1},  // loaded once, initialised once
      {win32::colour_library::without_init, 2, 0},
  };
  for (const auto& c : cases) {
    win32::set_colour_library(c.mode);
    win32::clear_colour_dialogs();
    // The counter keeps running across cases, so only the difference belongs to this one.
    const int inits_before = win32::colour_library_inits();
    color_list_dialog dialog(0xFF);
    // An answer is scripted only where a colour dialog will open to use it.
    const std::string answers = c.dialogs ? "colour 20\n" : "";
    reports.clear();
    // Two choices in one dialog show what is repeated and what is not. Without the library's init,
    // both open a colour dialog: the first answer adopts entry 20, 0x003FFF, and the second equals
    // the current index and leaves it so.
    run(dialog, "choose 1004 #8\n" + answers + "choose 1004 #8\n" + answers + "ok\n");
    EXPECT_EQ(win32::colour_dialogs().size(), c.dialogs);
    EXPECT_EQ(win32::colour_library_inits() - inits_before, c.inits);
    if (c.dialogs == 0) {
      EXPECT_EQ(dialog.row.color, 0xFF);
      EXPECT_EQ(ended_selection, 1);
      // No report may begin with "message", which means the failure put up no message box.
      for (const std::string& line : reports) EXPECT_EQ(line.rfind("message", 0), std::string::npos) << line;
    } else {
      EXPECT_EQ(dialog.row.color, 0x003FFF);
    }
  }
}

}  // namespace
