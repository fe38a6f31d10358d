// User-action scripts and the modal loop they drive, the printed state of a
// dialog, the reports to the user, and the colour dialog of color.dll.
#include "commctrl.h"
#include "script_runner.h"
#include "win32_platform.h"
#include "win32_ui.h"
#include "window_object.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace win32 {

namespace {

// Painting can go on as long as handlers keep changing what they show; a
// dialog that never settles is cut off here.
constexpr int max_paint_rounds = 64;

// Allocated once and not freed, so reports can still be made while static objects are being
// destroyed.
ui_output& sink() {
  static auto* s = new ui_output;
  return *s;
}

// All that scripts, modal loops, message boxes and the colour dialog share. Nested dialogs work on
// the same action list through next, which is how one script drives them all.
struct script_state {
  bool installed = false;
  std::vector<script_action> actions;
  // Index of the first action not yet consumed; equal to the list's size when the script has
  // ended.
  std::size_t next = 0;
  // The first failure's text; empty means no failure, which is what failed() tests.
  std::string error;
  dialog_observer observer;
  // Dialogs whose loops are running, the innermost last.
  std::vector<HWND> modal;
  std::vector<idle_handler> idle;
  std::vector<colour_dialog_record> colours;
  // Answers queued by push_colour_answer; run_colour_dialog uses them up before it asks the
  // script.
  std::vector<int> colour_answers;
  int colour_inits = 0;
  interrupt_check interrupt = nullptr;
  // Stays set once the check has reported an interrupt, until a script is installed or cleared.
  bool interrupted = false;
};

script_state& state() {
  static auto* s = new script_state;
  return *s;
}

bool failed() { return !state().error.empty(); }

// The colour dialog's palette has 256 entries.
constexpr int largest_colour_index = 255;

// ---- Parsing

struct token {
  std::string text;
  // Tells the text "release" from the word release, and keeps "5" from being taken as a number.
  bool quoted = false;
};

// Splits a line into bare words and quoted texts. A quoted empty text still yields a token, so
// typing an empty text can be written.
bool tokenize(const std::string& line, std::vector<token>& out, std::string& why) {
  std::size_t i = 0;
  while (i < line.size()) {
    char c = line[i];
    if (std::isspace(static_cast<unsigned char>(c))) {
      ++i;
      continue;
    }
    // A '#' where a token would start opens a comment unless a digit follows: in "choose 5 #2" the
    // last token is #2, while "# 2" is dropped to the end of the line.
    if (c == '#' && !(i + 1 < line.size() && std::isdigit(static_cast<unsigned char>(line[i + 1])))) break;
    token t;
    if (c == '"') {
      t.quoted = true;
      ++i;
      bool closed = false;
      while (i < line.size()) {
        char d = line[i++];
        if (d == '"') {
          closed = true;
          break;
        }
        // Four escapes are known; before any other character the backslash stays. So "C:\dir"
        // keeps its text, but "C:\new" would get a line break and must be written "C:\\new".
        if (d == '\\' && i < line.size()) {
          char e = line[i];
          if (e == '"' || e == '\\') {
            t.text += e;
            ++i;
            continue;
          }
          if (e == 'n' || e == 't') {
            t.text += e == 'n' ? '\n' : '\t';
            ++i;
            continue;
          }
        }
        t.text += d;
      }
      if (!closed) {
        why = "unterminated text";
        return false;
      }
    } else {
      // A quote also ends a bare word, so type 5"x" gives the three tokens type, 5 and x.
      while (i < line.size() && !std::isspace(static_cast<unsigned char>(line[i])) && line[i] != '"')
        t.text += line[i++];
    }
    out.push_back(t);
  }
  return true;
}

// Accepts an optional sign and decimal digits, for values from -2147483647 to 2147483647. out is
// written on success alone.
bool to_int(const token& t, int& out) {
  if (t.quoted || t.text.empty()) return false;
  std::size_t i = t.text[0] == '-' || t.text[0] == '+' ? 1 : 0;
  if (i == t.text.size()) return false;
  long long v = 0;
  for (; i < t.text.size(); ++i) {
    if (!std::isdigit(static_cast<unsigned char>(t.text[i]))) return false;
    v = v * 10 + (t.text[i] - '0');
    // Tested after each digit, so v cannot overflow however many digits follow.
    if (v > 0x7FFFFFFF) return false;
  }
  out = static_cast<int>(t.text[0] == '-' ? -v : v);
  return true;
}

// Needs at least one token; parse_script skips empty lines before calling. Each verb checks its
// own operands and then has no_more refuse anything left over, so a misplaced word is an error and
// not ignored.
bool parse_line(const std::vector<token>& t, script_action& a, std::string& why) {
  const std::string& verb = t[0].text;
  std::size_t n = t.size();
  auto need_id = [&](const char* what) {
    if (n < 2 || !to_int(t[1], a.id)) {
      why = std::string(what) + " needs a control id";
      return false;
    }
    return true;
  };
  // used is the number of tokens the verb has consumed, so t[used] is the first surplus one: click
  // 5 6 calls it with 2 and reports "6".
  auto no_more = [&](std::size_t used) {
    if (n > used) {
      why = "unexpected \"" + t[used].text + "\" after " + verb;
      return false;
    }
    return true;
  };
  if (t[0].quoted) {
    why = "an action must come first";
    return false;
  }
  if (verb == "click" || verb == "help") {
    a.kind = verb == "click" ? action_kind::click : action_kind::help;
    return need_id(verb.c_str()) && no_more(2);
  }
  if (verb == "choose") {
    a.kind = action_kind::choose;
    if (!need_id("choose")) return false;
    // A quoted operand is an item's text even when it looks like a number: choose 5 "#2" looks for
    // an item reading #2, and choose 5 #2 takes the item at index 2.
    if (n >= 3 && t[2].quoted) {
      a.text = t[2].text;
      return no_more(3);
    }
    if (n >= 3 && t[2].text.size() > 1 && t[2].text[0] == '#' && to_int(token{t[2].text.substr(1), false}, a.number) &&
        a.number >= 0) {
      a.by_number = true;
      return no_more(3);
    }
    why = "choose needs a \"TEXT\" or #N";
    return false;
  }
  if (verb == "type") {
    a.kind = action_kind::type;
    if (!need_id("type")) return false;
    if (n < 3 || !t[2].quoted) {
      why = "type needs a \"TEXT\"";
      return false;
    }
    a.text = t[2].text;
    return no_more(3);
  }
  if (verb == "drag") {
    a.kind = action_kind::drag;
    if (!need_id("drag")) return false;
    // For drag 7 10 40 release the positions are 10 and 40, the loop stops at i = 4, and five
    // tokens are used.
    std::size_t i = 2;
    for (; i < n && t[i].text != "release"; ++i) {
      int p = 0;
      if (!to_int(t[i], p)) {
        why = "drag position \"" + t[i].text + "\" is not a number";
        return false;
      }
      a.positions.push_back(p);
    }
    // Running out of tokens means release is missing; a quoted "release" stops the loop as well
    // but is refused here.
    if (a.positions.empty() || i >= n || t[i].quoted) {
      why = "drag needs positions and ends with release";
      return false;
    }
    return no_more(i + 1);
  }
  if (verb == "answer") {
    a.kind = action_kind::answer;
    // A missing word becomes empty text and falls through to the error below.
    const std::string w = n >= 2 ? t[1].text : "";
    if (w == "ok")
      a.number = IDOK;
    else if (w == "cancel")
      a.number = IDCANCEL;
    else if (w == "yes")
      a.number = IDYES;
    else if (w == "no")
      a.number = IDNO;
    else {
      why = "answer needs ok, cancel, yes or no";
      return false;
    }
    return no_more(2);
  }
  if (verb == "file") {
    a.kind = action_kind::file;
    if (n >= 2 && t[1].quoted) {
      a.text = t[1].text;
      return no_more(2);
    }
    if (n >= 2 && t[1].text == "cancel") {
      a.cancel = true;
      return no_more(2);
    }
    why = "file needs a \"PATH\" or cancel";
    return false;
  }
  if (verb == "colour") {
    a.kind = action_kind::colour;
    if (n >= 2 && t[1].text == "cancel") {
      a.cancel = true;
      return no_more(2);
    }
    if (n >= 2 && to_int(t[1], a.number)) {
      if (a.number < 0 || a.number > largest_colour_index) {
        why = "colour " + t[1].text + " is no index from 0 to " + std::to_string(largest_colour_index);
        return false;
      }
      return no_more(2);
    }
    why = "colour needs an index or cancel";
    return false;
  }
  if (verb == "ok" || verb == "cancel") {
    a.kind = verb == "ok" ? action_kind::ok : action_kind::cancel;
    return no_more(1);
  }
  why = "unknown action \"" + verb + "\"";
  return false;
}

// ---- Modal runs

int template_of(HWND dialog) { return dialog_template_id(dialog); }

std::string dialog_name(HWND dialog) { return "dialog " + std::to_string(template_of(dialog)); }

// These words appear in printed states and in errors, and control_state compares against
// "checkbox" and "radio", so a change of spelling must be made there too. Null means the kind has
// no word of its own, and kind_text uses the class name.
const char* kind_name(const window_object* w) {
  switch (w->kind) {
    case window_kind::button:
      switch (button_type(w->style)) {
        case BS_DEFPUSHBUTTON: return "defbutton";
        case BS_CHECKBOX:
        case BS_AUTOCHECKBOX:
        case BS_3STATE:
        case BS_AUTO3STATE: return "checkbox";
        case BS_RADIOBUTTON:
        case BS_AUTORADIOBUTTON: return "radio";
        case BS_GROUPBOX: return "groupbox";
        default: return "button";
      }
    case window_kind::edit: return "edit";
    case window_kind::combo: return "combobox";
    case window_kind::static_text: return "static";
    case window_kind::trackbar: return "trackbar";
    case window_kind::progress: return "progress";
    case window_kind::dialog: return "dialog";
    default: return nullptr;
  }
}

std::string kind_text(const window_object* w) {
  if (const char* k = kind_name(w)) return k;
  std::string s = w->class_name;
  for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return s;
}

// Ends a dialog the way a user would, by its Cancel command, so that its own handler can run.
void end_with_cancel(HWND dialog) {
  window_object* w = object_of(dialog);
  if (!w || w->ended) return;
  SendMessageA(
      dialog, WM_COMMAND, MAKEWPARAM(IDCANCEL, BN_CLICKED), reinterpret_cast<LPARAM>(GetDlgItem(dialog, IDCANCEL)));
  process_pending();
  // The handler may have destroyed the dialog, so it is looked up again. If it ignored the
  // command, the dialog is ended by force; otherwise run_modal_loop would cancel it over and over.
  if ((w = object_of(dialog)) && !w->ended) EndDialog(dialog, IDCANCEL);
}

// The control an action names, or why it cannot take the action.
HWND usable_control(HWND dialog, const script_action& a, std::string& why) {
  // The checks go from existence to visibility, enabled state, kind and read-only, and the first
  // that fails gives the message.
  HWND c = GetDlgItem(dialog, a.id);
  window_object* w = object_of(c);
  std::string name = "control " + std::to_string(a.id) + " of " + dialog_name(dialog);
  if (!w) {
    why = "no control " + std::to_string(a.id) + " in " + dialog_name(dialog);
    return nullptr;
  }
  if (!IsWindowVisible(c)) {
    why = name + " is hidden";
    return nullptr;
  }
  if (!w->enabled) {
    why = name + " is disabled";
    return nullptr;
  }
  // The value other stands for no demand on the kind; help keeps it, so it works on a control of
  // any kind.
  window_kind wanted = window_kind::other;
  const char* wanted_name = "control";
  switch (a.kind) {
    case action_kind::click:
      wanted = window_kind::button;
      wanted_name = "button";
      break;
    case action_kind::choose:
      wanted = window_kind::combo;
      wanted_name = "combobox";
      break;
    case action_kind::type:
      wanted = window_kind::edit;
      wanted_name = "edit";
      break;
    case action_kind::drag:
      wanted = window_kind::trackbar;
      wanted_name = "trackbar";
      break;
    default: break;
  }
  // A group box shares the button kind but cannot be clicked, so it needs a test of its own.
  bool groupbox = w->kind == window_kind::button && button_type(w->style) == BS_GROUPBOX;
  if (wanted != window_kind::other && (w->kind != wanted || (a.kind == action_kind::click && groupbox))) {
    auto article = [](const std::string& k) {
      return std::string("aeiou").find(k[0]) != std::string::npos ? "an " : "a ";
    };
    why = name + " is " + article(kind_text(w)) + kind_text(w) + ", not " + article(wanted_name) + wanted_name;
    return nullptr;
  }
  if (a.kind == action_kind::type && w->read_only) {
    why = name + " is read-only";
    return nullptr;
  }
  return c;
}

// Strips spaces but not tabs; a text of spaces alone becomes empty.
std::string without_trailing_blanks(const std::string& text) {
  const std::size_t end = text.find_last_not_of(' ');
  return end == std::string::npos ? std::string() : text.substr(0, end + 1);
}

// The item with the text, else the only one that differs from it by trailing
// blanks alone (item texts may carry such blanks); -1 when none or several.
template <typename Items>
int item_of(const Items& items, const std::string& text) {
  // An exact match goes first, and among equal texts the lowest index wins.
  for (std::size_t i = 0; i < items.size(); ++i)
    if (items[i].text == text) return static_cast<int>(i);
  int found = -1;
  const std::string bare = without_trailing_blanks(text);
  for (std::size_t i = 0; i < items.size(); ++i) {
    if (without_trailing_blanks(items[i].text) != bare) continue;
    // A second near match makes the choice ambiguous. For "Red", a list with the sole near match
    // "Red " gives that item, while one with both "Red " and "Red  " gives -1.
    if (found >= 0) return -1;
    found = static_cast<int>(i);
  }
  return found;
}

// The items a user can choose from, for the error that found none.
template <typename Items>
std::string items_text(const Items& items) {
  // For two items A and B this gives: its 2 items: #0 "A", #1 "B". The numbers are those that
  // choose accepts after '#'.
  std::string out = "its " + std::to_string(items.size()) + (items.size() == 1 ? " item:" : " items:");
  for (std::size_t i = 0; i < items.size(); ++i)
    out += (i ? ", #" : " #") + std::to_string(i) + " " + quoted(to_utf8(items[i].text));
  return out;
}

// Runs one action on the innermost dialog; false with why when it cannot apply.
bool apply(HWND dialog, const script_action& a, std::string& why) {
  // The first switch settles the actions that name no control; the others need usable_control to
  // find theirs. A false return becomes a script failure in run_modal_loop.
  switch (a.kind) {
    case action_kind::ok:
    case action_kind::cancel: {
      int id = a.kind == action_kind::ok ? IDOK : IDCANCEL;
      HWND button = GetDlgItem(dialog, id);
      // A dialog without such a button still gets the command, with a null handle; only a button
      // that exists and is disabled refuses the action.
      if (button && !IsWindowEnabled(button)) {
        why = std::string(id == IDOK ? "OK" : "Cancel") + " of " + dialog_name(dialog) + " is disabled";
        return false;
      }
      SendMessageA(dialog, WM_COMMAND, MAKEWPARAM(static_cast<WORD>(id), BN_CLICKED), reinterpret_cast<LPARAM>(button));
      return true;
    }
    // scripted_message_box takes its answer through take_action while it is open. An answer that
    // arrives here met a dialog instead.
    case action_kind::answer: why = "no message box is open"; return false;
    case action_kind::file: why = "no file dialog is open"; return false;
    case action_kind::colour: why = "no colour dialog is open"; return false;
    default: break;
  }
  HWND c = usable_control(dialog, a, why);
  if (!c) return false;
  switch (a.kind) {
    case action_kind::click: SendMessageA(c, BM_CLICK, 0, 0); return true;
    case action_kind::help: {
      SetFocus(c);
      // Moving the focus runs handlers, which may destroy the control; the action then counts as
      // done.
      if (!object_of(c)) return true;
      HELPINFO info{};
      info.cbSize = sizeof info;
      info.iContextType = HELPINFO_WINDOW;
      info.iCtrlId = a.id;
      info.hItemHandle = c;
      info.dwContextId = GetWindowContextHelpId(c);
      RECT r{};
      GetWindowRect(c, &r);
      // The middle of the control relative to its own corner: 80 by 20 gives (40, 10), which is
      // then turned into screen coordinates.
      POINT p{(r.right - r.left) / 2, (r.bottom - r.top) / 2};
      ClientToScreen(c, &p);
      info.MousePos = p;
      SendMessageA(c, WM_HELP, 0, reinterpret_cast<LPARAM>(&info));
      return true;
    }
    case action_kind::drag: trackbar_drag(c, a.positions); return true;
    case action_kind::type:
    case action_kind::choose: {
      std::string text;
      // Scripts are UTF-8, while the controls hold text in the process's code page. Text that
      // cannot be converted is an error, since a substitute would type or match something else. A
      // choice by number has no text to convert.
      if (!a.by_number && !from_utf8(a.text, text)) {
        why = "text " + quoted(a.text) + " has no form in code page " + std::to_string(GetACP());
        return false;
      }
      if (a.kind == action_kind::type) {
        edit_type(c, text);
        return true;
      }
      window_object* w = object_of(c);
      // Both ways of choosing end in an index, with -1 for a number past the end or a text not
      // found, so one error covers them.
      const int index =
          a.by_number ? (a.number < static_cast<int>(w->items.size()) ? a.number : -1) : item_of(w->items, text);
      if (index < 0) {
        why = "list " + std::to_string(a.id) + " of " + dialog_name(dialog) + " has no item " +
              (a.by_number ? "#" + std::to_string(a.number) : quoted(a.text)) + "; " + items_text(w->items);
        return false;
      }
      combo_choose(c, index);
      return true;
    }
    default: return false;
  }
}

std::string action_verb(action_kind k) {
  switch (k) {
    case action_kind::click: return "click";
    case action_kind::choose: return "choose";
    case action_kind::type: return "type";
    case action_kind::drag: return "drag";
    case action_kind::help: return "help";
    case action_kind::answer: return "answer";
    case action_kind::file: return "file";
    case action_kind::colour: return "colour";
    case action_kind::ok: return "ok";
    default: return "cancel";
  }
}

}  // namespace

// ---- Reports

void set_ui_output(ui_output s) { sink() = std::move(s); }

// The line goes to the installed sink, or to standard error when there is none.
void ui_report(const std::string& line) {
  if (sink()) {
    sink()(line);
    return;
  }
  std::fprintf(stderr, "%s\n", line.c_str());
  std::fflush(stderr);
}

// Writes the escapes that tokenize reads back, so a printed text can be pasted into a script: a"b
// becomes "a\"b", and a line break becomes \n, which keeps the report on one line.
std::string quoted(const std::string& utf8) {
  std::string out = "\"";
  for (char c : utf8) {
    if (c == '"' || c == '\\')
      out += '\\', out += c;
    else if (c == '\n')
      out += "\\n";
    else if (c == '\t')
      out += "\\t";
    else
      out += c;
  }
  return out + "\"";
}

// ---- Scripts

bool parse_script(const std::string& text, std::vector<script_action>& out, std::string& error) {
  // On failure out holds the actions before the faulty line, so callers should use it on success
  // alone, as set_script does.
  out.clear();
  std::istringstream in(text);
  std::string line;
  int number = 0;
  while (std::getline(in, line)) {
    // Blank and comment lines count too, so the numbers in errors match the script's text.
    ++number;
    // getline leaves the carriage return of CRLF text in place.
    if (!line.empty() && line.back() == '\r') line.pop_back();
    std::vector<token> tokens;
    std::string why;
    if (!tokenize(line, tokens, why)) {
      error = "line " + std::to_string(number) + ": " + why;
      return false;
    }
    if (tokens.empty()) continue;
    script_action a;
    a.line = number;
    if (!parse_line(tokens, a, why)) {
      error = "line " + std::to_string(number) + ": " + why;
      return false;
    }
    out.push_back(a);
  }
  return true;
}

bool set_script(const std::string& text, std::string* error) {
  // Parsed into a local list first, so a faulty script leaves the installed one and its progress
  // untouched.
  std::vector<script_action> actions;
  std::string why;
  if (!parse_script(text, actions, why)) {
    if (error) *error = why;
    return false;
  }
  script_state& s = state();
  // Starts from the first action with no error or interrupt left over. The observer, the idle
  // handlers and the colour records stay. A script without actions is still installed, and dialogs
  // then end with the "script ended" report.
  s.installed = true;
  s.actions = std::move(actions);
  s.next = 0;
  s.error.clear();
  s.interrupted = false;
  return true;
}

bool set_script_file(const std::string& posix_path, std::string* error) {
  std::ifstream in(posix_path, std::ios::binary);
  if (!in) {
    if (error) *error = posix_path + ": cannot be read";
    return false;
  }
  std::ostringstream text;
  text << in.rdbuf();
  return set_script(text.str(), error);
}

// Puts back the state without a script; the interrupt check, observer and idle handlers remain
// registered.
void clear_script() {
  script_state& s = state();
  s.installed = false;
  s.actions.clear();
  s.next = 0;
  s.error.clear();
  s.interrupted = false;
}

void set_script_interrupt(interrupt_check check) { state().interrupt = check; }

bool script_interrupted() {
  script_state& s = state();
  // The check is asked while a script is installed and no interrupt is noted yet; after a true
  // answer it is not called again for that script.
  if (!s.interrupted && s.installed && s.interrupt && s.interrupt()) s.interrupted = true;
  return s.interrupted;
}

bool script_installed() { return state().installed; }
std::size_t script_actions_left() { return state().actions.size() - state().next; }
std::string script_error() { return state().error; }

void fail_script(int line, const std::string& why) {
  script_state& s = state();
  // The first failure is kept and reported; later ones are often its consequences and are dropped.
  if (!s.error.empty()) return;
  s.error = "line " + std::to_string(line) + ": " + why;
  ui_report("script " + s.error);
}

// For boxes that are not dialogs with a loop of their own: takes the next action if it has the
// wanted kind. out is written for taken alone, and the other results say why the caller must fall
// back.
take_result take_action(action_kind kind, const std::string& what, script_action& out) {
  script_state& s = state();
  if (!s.installed) return take_result::no_script;
  if (failed()) return take_result::failed;
  if (script_interrupted()) return take_result::interrupted;
  if (s.next >= s.actions.size()) return take_result::ended;
  // The action is consumed before its kind is tested, so a mismatch uses it up and fails the
  // script.
  const script_action& a = s.actions[s.next++];
  if (a.kind != kind) {
    fail_script(a.line, action_verb(a.kind) + " cannot apply: " + what);
    return take_result::failed;
  }
  out = a;
  return take_result::taken;
}

int scripted_message_box(HWND, const std::string& text, const std::string& caption, UINT type) {
  ui_report("message " + quoted(to_utf8(caption)) + " " + quoted(to_utf8(text)));
  // The low four bits hold the set of buttons; icon and default-button flags lie above them.
  // MB_YESNO with a question icon is 0x24, and 0x24 & 0xF is 4, MB_YESNO again.
  UINT buttons = type & 0xF;
  std::vector<int> offered;
  switch (buttons) {
    case MB_OKCANCEL: offered = {IDOK, IDCANCEL}; break;
    case MB_YESNO: offered = {IDYES, IDNO}; break;
    case 3: offered = {IDYES, IDNO, IDCANCEL}; break;  // MB_YESNOCANCEL
    default: offered = {IDOK}; break;
  }
  // Escape, or the only button.
  int escape = buttons == MB_YESNO ? IDNO : offered.size() == 1 ? IDOK : IDCANCEL;
  script_action a;
  take_result t = take_action(action_kind::answer, "a message box is open", a);
  if (t == take_result::taken) {
    for (int o : offered)
      if (o == a.number) return o;
    // The answer was a valid word but not on offer, such as yes to a box with OK alone; the script
    // fails and the box closes as if dismissed.
    fail_script(a.line, "the message box has no such button");
    return escape;
  }
  // A failure was already reported by fail_script, so it needs no line here.
  if (t == take_result::ended) ui_report("script ended with a message box open: cancel");
  return escape;
}

// ---- Modal loop

void set_dialog_observer(dialog_observer observer) { state().observer = std::move(observer); }

std::vector<HWND> modal_dialogs() { return state().modal; }

void add_idle_handler(idle_handler handler) { state().idle.push_back(handler); }

void remove_idle_handler(idle_handler handler) {
  // Removes all registrations of the handler, should it have been added more than once.
  std::vector<idle_handler>& idle = state().idle;
  idle.erase(std::remove(idle.begin(), idle.end(), handler), idle.end());
}

// Delivers posted messages and paints until a round paints nothing, since handlers may post or
// invalidate again. Idle handlers run once after that, or after the round limit.
void process_pending() {
  for (int round = 0; round < max_paint_rounds; ++round) {
    deliver_posted_messages();
    bool painted = false;
    for (HWND h : all_windows()) {
      // The list was made before the painting began, and painting one window may destroy another,
      // so each handle is looked up afresh.
      window_object* w = object_of(h);
      if (!w || !w->invalid) continue;
      // A hidden window keeps its invalid mark and does not count as painted, or it would use up
      // all the rounds.
      if (!IsWindowVisible(h)) continue;
      paint_window(h);
      painted = true;
    }
    if (!painted) break;
  }
  // Runs over a copy, so that a handler may add or remove handlers meanwhile.
  for (idle_handler handler : std::vector<idle_handler>(state().idle)) handler();
}

// Plays script actions on the dialog until it is ended or destroyed, and returns its result.
// Handlers can open further dialogs, so this function nests: an inner loop continues with the same
// script and leaves the rest to the outer one.
INT_PTR run_modal_loop(HWND dialog) {
  script_state& s = state();
  // The value -1 is how the Windows dialog functions report that no dialog could be run.
  if (!object_of(dialog)) return -1;
  HWND previous_active = SetActiveWindow(dialog);
  s.modal.push_back(dialog);
  process_pending();
  if (s.observer && object_of(dialog)) s.observer(dialog_event::opened, dialog, nullptr);
  // Any message may destroy the dialog, so the object is looked up on each turn and again after
  // process_pending; a pointer kept across either would dangle.
  while (window_object* w = object_of(dialog)) {
    if (w->ended) break;
    process_pending();
    if (!(w = object_of(dialog)) || w->ended) break;
    // With no action to play, the four cases below cancel the dialog, so a run without a user
    // cannot hang on it. Each reports its reason, and the next turn finds the dialog ended.
    if (!s.installed) {
      ui_report("no script: " + dialog_name(dialog) + " cancelled");
      end_with_cancel(dialog);
      continue;
    }
    if (failed()) {
      ui_report(dialog_name(dialog) + " ended with cancel after the script error");
      end_with_cancel(dialog);
      continue;
    }
    if (script_interrupted()) {
      ui_report(dialog_name(dialog) + " ended with cancel: interrupted");
      end_with_cancel(dialog);
      continue;
    }
    if (s.next >= s.actions.size()) {
      ui_report("script ended with " + dialog_name(dialog) + " open: cancel");
      end_with_cancel(dialog);
      continue;
    }
    // A copy, because the observer or a handler may install another script and so replace the
    // list.
    script_action a = s.actions[s.next];
    if (s.observer) s.observer(dialog_event::before_action, dialog, &a);
    // If the observer closed the dialog, the action has not been consumed and stays for the dialog
    // outside.
    if (!object_of(dialog) || object_of(dialog)->ended) continue;
    // Must come before apply: a click may open a nested dialog or message box, which has to go on
    // with the following action and not repeat this one.
    ++s.next;
    std::string why;
    if (!apply(dialog, a, why)) fail_script(a.line, why);
  }
  // A dialog destroyed without a result counts as cancelled.
  INT_PTR result = object_of(dialog) ? object_of(dialog)->end_result : IDCANCEL;
  // The dialog is still listed in modal_dialogs while the observer hears of its end.
  if (s.observer && object_of(dialog)) s.observer(dialog_event::ended, dialog, nullptr);
  if (!s.modal.empty()) s.modal.pop_back();
  // The window active before may have been destroyed by the dialog's handlers.
  if (previous_active && object_of(previous_active)) SetActiveWindow(previous_active);
  return result;
}

// ---- State of a dialog

std::string control_state(HWND control) {
  // One line such as: 12 checkbox "Grid" checked. An unknown handle gives empty text.
  window_object* w = object_of(control);
  if (!w) return std::string();
  char text[4096];
  int n = GetWindowTextA(control, text, sizeof text);
  std::string line = std::to_string(w->id) + " " + kind_text(w) + " " +
                     quoted(to_utf8(std::string(text, static_cast<std::size_t>(n > 0 ? n : 0))));
  std::string kind = kind_text(w);
  if ((kind == "checkbox" || kind == "radio") && w->check == BST_CHECKED) line += " checked";
  if ((kind == "checkbox" || kind == "radio") && w->check == BST_INDETERMINATE) line += " indeterminate";
  if (w->kind == window_kind::combo) {
    line += " selection " + std::to_string(w->selection);
    // With selection -1 nothing is chosen, and there is no item to print.
    if (w->selection >= 0) line += " " + quoted(to_utf8(w->items[static_cast<std::size_t>(w->selection)].text));
  }
  if (w->kind == window_kind::trackbar || w->kind == window_kind::progress)
    line += " position " + std::to_string(w->position);
  if (!w->enabled) line += " disabled";
  // This is the control's own flag; usable_control asks IsWindowVisible, which also depends on the
  // parents.
  if (!w->visible) line += " hidden";
  return line;
}

// The dialog's line, then one for each direct child in the order of the list, each with its line
// break.
std::string dialog_state(HWND dialog) {
  window_object* d = object_of(dialog);
  if (!d) return std::string();
  std::string out = "dialog " + std::to_string(d->template_id) + " " + quoted(to_utf8(d->text)) + "\n";
  for (HWND child : d->children) out += control_state(child) + "\n";
  return out;
}

// ---- The colour dialog of color.dll

const std::vector<colour_dialog_record>& colour_dialogs() { return state().colours; }
// Forgets the records, the answers still queued and the count of inits; an installed script is not
// touched.
void clear_colour_dialogs() {
  state().colours.clear();
  state().colour_answers.clear();
  state().colour_inits = 0;
}
int colour_library_inits() { return state().colour_inits; }
void note_colour_library_init() { ++state().colour_inits; }
void push_colour_answer(int answer) { state().colour_answers.push_back(answer); }

// Returns the chosen index, or current when the dialog is refused, cancelled or left unanswered.
// Each way out appends one record, so colour_dialogs shows refused calls too.
int run_colour_dialog(HDC dc, int current, int count, int reserved1, int reserved2) {
  colour_dialog_record rec;
  rec.current = current;
  rec.count = count;
  rec.reserved1 = reserved1;
  rec.reserved2 = reserved2;
  rec.answer = current;
  rec.memory_dc = dc && GetObjectType(reinterpret_cast<HGDIOBJ>(dc)) == OBJ_MEMDC;
  HPALETTE palette = dc ? static_cast<HPALETTE>(GetCurrentObject(dc, OBJ_PAL)) : nullptr;
  // Asking for zero entries with no buffer returns the size of the palette.
  rec.palette_entries = palette ? static_cast<int>(GetPaletteEntries(palette, 0, 0, nullptr)) : 0;
  // The palette matters on a 256-colour display alone; in other display modes its size is recorded
  // but not demanded.
  bool palette_ok = display() != display_kind::palette_256 || rec.palette_entries == 256;
  // A refused call uses up neither a queued answer nor a script action.
  if (!rec.memory_dc || !palette_ok) {
    ui_report(std::string("colour dialog refused: ") +
              (!rec.memory_dc ? "not a memory device context" : "no 256-entry palette selected"));
    state().colours.push_back(rec);
    return current;
  }
  script_action a;
  // Queued answers work without a script and are used first in, first out; the script keeps its
  // place.
  if (!state().colour_answers.empty()) {
    rec.shown = true;
    rec.answer = state().colour_answers.front();
    state().colour_answers.erase(state().colour_answers.begin());
    state().colours.push_back(rec);
    return rec.answer;
  }
  take_result t = take_action(action_kind::colour, "a colour dialog is open", a);
  if (t == take_result::taken) {
    // shown stays false when no action was taken, which tells an unanswered dialog from a cancel
    // in the script although both return current.
    rec.shown = true;
    rec.answer = a.cancel ? current : a.number;
  } else if (t == take_result::ended) {
    ui_report("script ended with a colour dialog open: cancel");
  } else if (t == take_result::no_script) {
    ui_report("no script: colour dialog cancelled");
  }
  state().colours.push_back(rec);
  return rec.answer;
}

}  // namespace win32
