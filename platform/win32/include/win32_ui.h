// What the headless user interface of the Win32 stand-in offers beyond the
// Win32 names: the user-action scripts that drive modal runs, the printed form
// of a dialog's state, the sink that reports to the user, the record of what
// device contexts drew, the display switch, the file and colour dialog records,
// and the switches that make a library or one of its exports missing.
#pragma once

#include "windows.h"
#include "win32_platform.h"

#include <cstddef>
#include <functional>
#include <string>
#include <vector>

namespace win32 {

// ---- Reports to the user: message boxes, help calls, script notes and errors,
// one line each, in UTF-8, without the line end. The default sink writes to
// standard error; a null sink restores it.
using ui_output = std::function<void(const std::string& line)>;
void set_ui_output(ui_output sink);
void ui_report(const std::string& line);
// "TEXT" with \" \\ \n \t escaped, as the reports and the state lines quote texts.
std::string quoted(const std::string& utf8);

// ---- The process's code page (GetACP; set_ansi_code_page of win32_platform.h) and UTF-8.
// Text of a code page (CP_ACP: the process's) to UTF-8; bytes that do not
// convert become U+FFFD.
std::string to_utf8(const std::string& text, UINT code_page = CP_ACP);
// UTF-8 to a code page; false when a character has no form there.
bool from_utf8(const std::string& utf8, std::string& out, UINT code_page = CP_ACP);
// The first character of a UTF-8 text that has no form in the code page,
// empty when there is none (bytes that are no UTF-8 are not looked at).
std::string missing_character(const std::string& utf8, UINT code_page = CP_ACP);

// ---- User-action scripts, one action a line ('#' starts a comment):
//   click ID | choose ID "TEXT" | choose ID #N | type ID "TEXT" |
//   drag ID POS... release | help ID | answer ok|cancel|yes|no |
//   file "PATH" | file cancel | colour N | colour cancel | ok | cancel
// TEXT is UTF-8 and is converted to the process's code page when the action
// runs. `choose ID "TEXT"` takes the item with this text, else the one item
// that differs from it only by trailing blanks. `colour N` takes 0..255 only;
// push_colour_answer gives the next colour dialog any other answer.
enum class action_kind { click, choose, type, drag, help, answer, file, colour, ok, cancel };
struct script_action {
  action_kind kind = action_kind::ok;
  int line = 0;                // line of the script, from 1
  int id = 0;                  // the control of click/choose/type/drag/help
  std::string text;            // choose/type text (UTF-8); file path as written
  int number = 0;              // choose #N; colour N; answer IDOK/IDCANCEL/IDYES/IDNO
  bool by_number = false;      // choose #N
  bool cancel = false;         // file cancel, colour cancel
  std::vector<int> positions;  // drag
};
// Parses a script; false with "line N: ..." in error on the first bad line.
bool parse_script(const std::string& text, std::vector<script_action>& out, std::string& error);
// Installs the script that the following modal runs, message boxes, file and
// colour dialogs take their actions from, in order; false (and nothing
// installed) when it does not parse.
bool set_script(const std::string& text, std::string* error = nullptr);
bool set_script_file(const std::string& posix_path, std::string* error = nullptr);
// Removes the script: message boxes answer as before (push_message_box_answer,
// else the first button) and modal dialogs end at once with Cancel.
void clear_script();
bool script_installed();
std::size_t script_actions_left();
// The first error of the installed script ("line N: ..."), empty while none.
// After an error every open modal run ends with Cancel.
std::string script_error();
// Asked between actions and while a long text is typed: once it answers true,
// the script stops, every open modal run ends with Cancel and
// script_interrupted() holds. Null: never.
using interrupt_check = bool (*)();
void set_script_interrupt(interrupt_check check);
bool script_interrupted();

// ---- Modal runs. A run reports its dialog to the observer when it has opened
// (after WM_INITDIALOG and the first painting), before each action it takes
// (next is that action) and when it has ended (after EndDialog, with the
// controls still there). Message boxes and file and colour dialogs are not
// dialogs of this kind: they print and record themselves.
enum class dialog_event { opened, before_action, ended };
using dialog_observer = std::function<void(dialog_event event, HWND dialog, const script_action* next)>;
void set_dialog_observer(dialog_observer observer);
// The modal loop for a dialog that exists: takes actions until EndDialog and
// answers its result. DialogBoxParamA and CDialog::DoModal run it.
INT_PTR run_modal_loop(HWND dialog);
// The dialogs of the modal runs in progress, outermost first.
std::vector<HWND> modal_dialogs();
// Delivers posted messages and paints every window whose contents changed, as
// the message loop does when it falls idle (the modal loop does it between
// actions).
void process_pending();
// The next window created (a dialog and before its controls) is handed to the
// hook before it receives any message; the class library attaches its objects so.
using create_hook = void (*)(HWND window, void* context);
void hook_window_create(create_hook hook, void* context);
// Run by the modal loop each time it falls idle (the class library frees its
// temporary objects there).
using idle_handler = void (*)();
void add_idle_handler(idle_handler handler);
// Takes a handler back, as a library that goes away must.
void remove_idle_handler(idle_handler handler);
// The template id a dialog was created from (0 for other windows).
int dialog_template_id(HWND dialog);
// Why the last dialog that was to be made from a template could not be made
// ("dialog 101: ..."), empty when the last one was made.
std::string last_dialog_failure();

// ---- The printed state of a dialog (UTF-8): `dialog ID "CAPTION"`, then one
// line a control in tab order: `ID KIND "TEXT"` and where they apply
// `checked`, `selection N "ITEM"`, `position N`, `disabled`, `hidden`.
// KIND is button, defbutton, checkbox, radio, groupbox, static, edit,
// combobox, trackbar, progress, or the class name in lower case.
std::string dialog_state(HWND dialog);
std::string control_state(HWND control);

// ---- GDI. The display: a 256-colour palette display (RC_PALETTE, 256-entry
// system palette, 20 static colours) or a true-colour display (the default).
enum class display_kind { true_colour, palette_256 };
void set_display(display_kind kind);
display_kind display();
// Every drawing call of every device context is recorded while recording is on
// (the default), in order, until cleared.
struct gdi_record {
  HDC dc = nullptr;
  HWND window = nullptr;     // the window of a window DC
  std::string call;          // the Win32 name: "FillRect", "FrameRect", "ExtTextOutA",
                             // "DrawFocusRect", "SelectPalette", "RealizePalette",
                             // "SelectObject", "SetTextColor", "SetBkColor", "SetBkMode"
  RECT rect{};               // the rectangle argument
  COLORREF colour = 0;       // brush colour (as created), or the colour set
  COLORREF painted = 0;      // the colour that reached the pixels (palette resolved)
  COLORREF text_colour = 0;  // the DC's text colour at the call
  COLORREF bk_colour = 0;    // the DC's background colour at the call
  int bk_mode = OPAQUE;      // the DC's background mode at the call, or the mode set
  int x = 0, y = 0;          // text origin
  UINT options = 0;          // ETO_* flags; SelectPalette's force-background flag
  std::string text;          // text drawn, in the process's code page
  HGDIOBJ object = nullptr;  // object selected or its brush
  bool stock = false;        // the brush or object is a stock object
};
const std::vector<gdi_record>& gdi_records();
void clear_gdi_records();
void set_gdi_recording(bool on);
// GDI objects created and not deleted (stock objects do not count).
std::size_t live_gdi_objects();
// A window's pixels (client area, 0x00BBGGRR), as its device contexts painted them.
COLORREF window_pixel(HWND window, int x, int y);
// The logical palette a DC has selected, or null.
HPALETTE selected_palette(HDC dc);

// ---- Owner-drawn lists for tests: sends the WM_DRAWITEM of one item of a
// combo box to its owner, as the list does when it paints that item (the
// selection field with ODS_COMBOBOXEDIT, or an item of the dropped list).
void draw_combo_item(HWND combo, int item, UINT item_state, bool selection_field);

// ---- Message boxes: see win32_platform.h (message_boxes, answers). With a
// script installed, each box reports `message "CAPTION" "TEXT"` and takes the
// script's next action, which must be an `answer` that the box offers.

// ---- File dialogs: each call is recorded (texts in the process's code page).
struct file_dialog_record {
  bool save = false;
  HWND owner = nullptr;
  std::string title;
  std::string filter;  // the pairs joined by '|', as the class library writes them
  std::string default_ext;
  std::string proposed_name;  // lpstrFile on entry
  std::string initial_dir;
  DWORD flags = 0;
  bool ok = false;
  std::string path;  // the answer, Windows form
};
const std::vector<file_dialog_record>& file_dialogs();
void clear_file_dialogs();

// ---- The colour library (color.dll). The switch takes effect at its next load
// and at every export lookup.
enum class colour_library { present, missing, without_init, without_dialog };
void set_colour_library(colour_library mode);
struct colour_dialog_record {
  bool memory_dc = false;   // the first argument wrapped a memory DC
  int palette_entries = 0;  // entries of the palette selected into it
  int current = 0, count = 0, reserved1 = 0, reserved2 = 0;
  bool shown = false;  // false: refused (bad DC or palette) or no script action
  int answer = 0;
};
const std::vector<colour_dialog_record>& colour_dialogs();
void clear_colour_dialogs();
int colour_library_inits();  // calls of InitColorDLL
// For color.dll: its init and one dialog. Checks the device context, takes the
// script's next `colour` action and records the call; answers the index.
void note_colour_library_init();
int run_colour_dialog(HDC dc, int current, int count, int reserved1, int reserved2);
// The answer of the next colour dialog that shows, ahead of the script (any
// index, also one a script may not give).
void push_colour_answer(int answer);

// ---- Missing libraries and exports (base names, case ignored): LoadLibraryA
// of a missing library fails with ERROR_MOD_NOT_FOUND, GetProcAddress of a
// missing export with ERROR_PROC_NOT_FOUND.
void set_library_missing(const std::string& name, bool missing);
void set_export_missing(const std::string& library, const std::string& export_name, bool missing);
bool library_missing(const std::string& path_or_name);
bool export_missing(HMODULE module, const char* export_name);

}  // namespace win32
