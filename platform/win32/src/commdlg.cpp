// The open and save file dialogs, answered by the `file` actions of the
// user-action script and checked against their flags as the real dialogs do.
#include "commdlg.h"
#include "script_runner.h"
#include "win32_platform.h"
#include "win32_ui.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cstring>
#include <string>
#include <vector>

namespace {

// Reset when a dialog starts, so after a FALSE result zero means cancelled and any other value an
// error.
DWORD last_dialog_error = 0;

// The vector is allocated once and not deleted, so it stays usable while static objects are
// destroyed at exit.
std::vector<win32::file_dialog_record>& records() {
  static auto* r = new std::vector<win32::file_dialog_record>;
  return *r;
}

// "Words\0*.ext\0\0" in the class library's written form "Words|*.ext||".
std::string joined_filter(const char* filter) {
  if (!filter) return std::string();
  std::string out;
  // Each step skips one string and its null, and the empty string after the last one ends the
  // loop. An empty filter gives "|", a null one gives "".
  for (const char* p = filter; *p; p += std::strlen(p) + 1) out += std::string(p) + "|";
  return out + "|";
}

bool is_file(const std::string& path) {
  struct stat st {};
  return ::stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

bool is_folder(const std::string& path) {
  struct stat st {};
  return ::stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

// "/d/a.txt" gives "/d", "/a.txt" gives "/" and a bare "a.txt" gives ".", so the result can be
// passed to stat and chdir as it is.
std::string folder_of(const std::string& posix) {
  std::size_t p = posix.find_last_of('/');
  if (p == std::string::npos) return ".";
  return p == 0 ? "/" : posix.substr(0, p);
}

BOOL run_file_dialog(OPENFILENAMEA* ofn, bool save) {
  last_dialog_error = 0;
  if (!ofn || ofn->lStructSize < sizeof(OPENFILENAMEA)) {
    last_dialog_error = CDERR_STRUCTSIZE;
    return FALSE;
  }
  // Filled before any action is taken, because lpstrFile is overwritten on success. Cancelled and
  // failed dialogs are recorded too; only a bad structure size returns without a record.
  win32::file_dialog_record rec;
  rec.save = save;
  rec.owner = ofn->hwndOwner;
  rec.title = ofn->lpstrTitle ? ofn->lpstrTitle : "";
  rec.filter = joined_filter(ofn->lpstrFilter);
  rec.default_ext = ofn->lpstrDefExt ? ofn->lpstrDefExt : "";
  rec.proposed_name = ofn->lpstrFile ? ofn->lpstrFile : "";
  rec.initial_dir = ofn->lpstrInitialDir ? ofn->lpstrInitialDir : "";
  rec.flags = ofn->Flags;
  const std::string caption = !rec.title.empty() ? rec.title : save ? "Save As" : "Open";
  DWORD flags = ofn->Flags;
  // Each pass takes one file action. A refused path goes round again for the next action, as a
  // user would type another name, while break closes the dialog.
  for (;;) {
    win32::script_action a;
    win32::take_result t = win32::take_action(win32::action_kind::file, "a file dialog is open", a);
    if (t == win32::take_result::ended) win32::ui_report("script ended with a file dialog open: cancel");
    if (t == win32::take_result::no_script) win32::ui_report("no script: file dialog cancelled");
    if (t != win32::take_result::taken || a.cancel) break;
    // The path reaches the program in the code page; the file system keeps UTF-8.
    if (const std::string missing = win32::missing_character(a.text); !missing.empty()) {
      win32::fail_script(a.line,
                         "path " + win32::quoted(a.text) + ": code page " + std::to_string(GetACP()) +
                             " has no character " + win32::quoted(missing));
      break;
    }
    std::string posix = a.text;
    if (posix.empty()) continue;  // an empty name keeps the dialog open
    // A relative name is taken from the initial folder the program gave, or from the current
    // folder if it gave none.
    if (posix[0] != '/') {
      std::string base = !rec.initial_dir.empty() ? win32::map_path(rec.initial_dir.c_str()) : std::string(".");
      if (base.empty()) base = "/";
      posix = (base.back() == '/' ? base : base + "/") + posix;
    }
    std::string name = posix.substr(posix.find_last_of('/') + 1);
    // The extension is added only to a name without any dot: with "txt", "report" becomes
    // "report.txt" but "report.v2" stays. This comes before the checks so that they test the same
    // path that is returned.
    if (!rec.default_ext.empty() && name.find('.') == std::string::npos) {
      posix += "." + rec.default_ext;
      name += "." + rec.default_ext;
    }
    std::string windows = win32::windows_path(posix);
    // OFN_FILEMUSTEXIST also requires the folder, and for a save dialog this is the only check
    // that flag brings.
    if ((flags & (OFN_PATHMUSTEXIST | OFN_FILEMUSTEXIST)) && !is_folder(folder_of(posix))) {
      MessageBoxA(ofn->hwndOwner,
                  (windows + "\nPath does not exist.\nPlease verify the correct path was given.").c_str(),
                  caption.c_str(),
                  MB_OK | MB_ICONWARNING);
      continue;
    }
    if (!save && (flags & OFN_FILEMUSTEXIST) && !is_file(posix)) {
      MessageBoxA(
          ofn->hwndOwner,
          (win32::windows_path(name) + "\nFile not found.\nPlease verify the correct file name was given.").c_str(),
          caption.c_str(),
          MB_OK | MB_ICONWARNING);
      continue;
    }
    // Any answer but Yes keeps the dialog open for another name.
    if (save && (flags & OFN_OVERWRITEPROMPT) && is_file(posix) &&
        MessageBoxA(ofn->hwndOwner,
                    (windows + " already exists.\nDo you want to replace it?").c_str(),
                    caption.c_str(),
                    MB_YESNO | MB_ICONWARNING) != IDYES)
      continue;
    if (!ofn->lpstrFile || ofn->nMaxFile < windows.size() + 1) {
      if (ofn->lpstrFile && ofn->nMaxFile >= 2) {
        // The caller learns the size it needs from the first two bytes of its own buffer: a path
        // of 20 bytes stores 21, terminator included. The value is capped at 65535 to fit a WORD.
        WORD needed = static_cast<WORD>(std::min<std::size_t>(windows.size() + 1, 0xFFFF));
        std::memcpy(ofn->lpstrFile, &needed, sizeof needed);
      }
      last_dialog_error = FNERR_BUFFERTOOSMALL;
      break;
    }
    std::memcpy(ofn->lpstrFile, windows.c_str(), windows.size() + 1);
    // For "C:\d\a.txt" the name starts at 5, the dot is at 6 and the extension at 7. Without a
    // backslash npos + 1 wraps to 0. A dot in a folder name is before offset and does not count,
    // so the extension then points at the terminator.
    std::size_t offset = windows.find_last_of('\\') + 1;
    std::size_t dot = windows.find_last_of('.');
    ofn->nFileOffset = static_cast<WORD>(offset);
    ofn->nFileExtension = static_cast<WORD>(dot != std::string::npos && dot >= offset ? dot + 1 : windows.size());
    if (ofn->lpstrFileTitle && ofn->nMaxFileTitle > 0) {
      std::string title = windows.substr(offset);
      // The title is cut to leave room for its null; a buffer of 1 receives just the null.
      std::size_t n = std::min<std::size_t>(title.size(), ofn->nMaxFileTitle - 1);
      std::memcpy(ofn->lpstrFileTitle, title.data(), n);
      ofn->lpstrFileTitle[n] = '\0';
    }
    // The current folder belongs to the whole process, so relative paths used after the dialog
    // resolve in the chosen folder unless OFN_NOCHANGEDIR is set.
    if (!(flags & OFN_NOCHANGEDIR) && ::chdir(folder_of(posix).c_str()) != 0) {
      // The folder was checked above; a race leaves the current folder as it was.
    }
    rec.ok = true;
    rec.path = windows;
    break;
  }
  records().push_back(rec);
  return rec.ok ? TRUE : FALSE;
}

}  // namespace

namespace win32 {

const std::vector<file_dialog_record>& file_dialogs() { return records(); }
void clear_file_dialogs() { records().clear(); }

}  // namespace win32

extern "C" {

BOOL WINAPI GetOpenFileNameA(OPENFILENAMEA* ofn) { return run_file_dialog(ofn, false); }
BOOL WINAPI GetSaveFileNameA(OPENFILENAMEA* ofn) { return run_file_dialog(ofn, true); }
DWORD WINAPI CommDlgExtendedError() { return last_dialog_error; }
void WINAPI InitCommonControls() {}

}  // extern "C"
