// The libraries the driver loads or links beside the windowing: color.dll and
// its switches, the help library's record, and the file dialogs.
#include <gtest/gtest.h>

#include <stdlib.h>
#include <unistd.h>

#include <cstdio>
#include <string>
#include <vector>

#include "afxdlgs.h"
#include "afxwin.h"
#include "colordll.h"
#include "dxreg.h"
#include "win32_platform.h"
#include "win32_ui.h"

namespace {

// Starts each test with empty dialog and help records and collects the lines the platform prints.
// Afterwards it undoes the script, the library switch and the display setting, which would
// otherwise reach the next test.
class Libraries : public testing::Test {
 protected:
  void SetUp() override {
    win32::clear_message_boxes();
    win32::clear_colour_dialogs();
    win32::clear_file_dialogs();
    dxreg::clear_help_calls();
    // The callback holds this fixture's address, so TearDown has to remove it before the fixture
    // is destroyed.
    win32::set_ui_output([this](const std::string& line) { reports.push_back(line); });
  }
  void TearDown() override {
    win32::clear_script();
    win32::set_ui_output(nullptr);
    win32::set_colour_library(win32::colour_library::present);
    win32::set_display(win32::display_kind::true_colour);
  }
  // A failed assertion here returns only from this helper; the test is marked as failed but goes
  // on.
  void script(const std::string& text) {
    std::string error;
    ASSERT_TRUE(win32::set_script(text, &error)) << error;
  }
  std::vector<std::string> reports;
};

TEST_F(Libraries, TheColourLibrarySwitchesHideTheLibraryOrOneExport) {
  // Each row names a switch setting, whether the library loads, and which of the two exports can
  // then be found.
  struct expected {
    win32::colour_library mode;
    bool loads, init, dialog;
  } cases[] = {{win32::colour_library::present, true, true, true},
               {win32::colour_library::missing, false, false, false},
               {win32::colour_library::without_init, true, false, true},
               {win32::colour_library::without_dialog, true, true, false}};
  for (const expected& c : cases) {
    win32::set_colour_library(c.mode);
    HMODULE module = LoadLibraryA("color.dll");
    EXPECT_EQ(module != nullptr, c.loads);
    if (!module) {
      EXPECT_EQ(GetLastError(), ERROR_MOD_NOT_FOUND);
      continue;
    }
    EXPECT_EQ(GetProcAddress(module, "InitColorDLL") != nullptr, c.init);
    EXPECT_EQ(GetProcAddress(module, "DoColorDialog") != nullptr, c.dialog);
    // The error code is checked only for the dialog export because that lookup came last; a
    // failure to find the first export may have been overwritten by it.
    if (!c.dialog) {
      EXPECT_EQ(GetLastError(), ERROR_PROC_NOT_FOUND);
    }
    FreeLibrary(module);
  }
}

TEST_F(Libraries, TheColourDialogAnswersTheScriptForAPaletteDc) {
  win32::set_display(win32::display_kind::palette_256);
  HMODULE module = LoadLibraryA("color.dll");
  ASSERT_NE(module, nullptr);
  auto init = reinterpret_cast<InitColorDLL_function>(GetProcAddress(module, "InitColorDLL"));
  auto dialog = reinterpret_cast<DoColorDialog_function>(GetProcAddress(module, "DoColorDialog"));
  ASSERT_TRUE(init && dialog);
  init();
  EXPECT_EQ(win32::colour_library_inits(), 1);

  // The storage is zeroed, so all 256 entries are black. The test relies only on their number, not
  // on their colours.
  std::vector<BYTE> storage(sizeof(LOGPALETTE) + 255 * sizeof(PALETTEENTRY));
  auto* log = reinterpret_cast<LOGPALETTE*>(storage.data());
  log->palVersion = 0x300;
  log->palNumEntries = 256;
  CPalette palette;
  ASSERT_TRUE(palette.CreatePalette(log));
  CDC memory;
  ASSERT_TRUE(memory.CreateCompatibleDC(nullptr));
  // On a palette display the dialog needs a memory device context with a 256-entry palette
  // selected, so this must precede the calls below.
  CPalette* old = memory.SelectPalette(&palette, FALSE);

  // Each dialog uses up one answer: the first returns 37, the second is cancelled and returns the
  // index passed in.
  script("colour 37\ncolour cancel\n");
  EXPECT_EQ(dialog(&memory, 11, 256, 0, 0), 37);
  EXPECT_EQ(dialog(&memory, 11, 256, 0, 0), 11);   // cancelled: the current index
  // 256 is one past the last index of a 256-entry palette. It comes back unchanged, so a caller
  // has to check the range itself.
  win32::push_colour_answer(256);                  // beyond what a script gives
  EXPECT_EQ(dialog(&memory, 11, 256, 0, 0), 256);  // answered as given
  // The cancelled dialog is recorded too, which makes three.
  ASSERT_EQ(win32::colour_dialogs().size(), 3u);
  const win32::colour_dialog_record& r = win32::colour_dialogs()[0];
  EXPECT_TRUE(r.memory_dc);
  EXPECT_TRUE(r.shown);
  EXPECT_EQ(r.palette_entries, 256);
  EXPECT_EQ(r.current, 11);
  EXPECT_EQ(r.count, 256);
  EXPECT_EQ(r.reserved1, 0);
  EXPECT_EQ(r.reserved2, 0);
  // Puts the original palette back so that the test's palette is no longer selected when it is
  // destroyed.
  memory.SelectPalette(old, FALSE);
  // The two function pointers lead into the module, so it is freed only after the last call
  // through them.
  FreeLibrary(module);
}

TEST_F(Libraries, TheColourDialogRefusesADcWithoutTheDisplayPalette) {
  HMODULE module = LoadLibraryA("color.dll");
  ASSERT_NE(module, nullptr);
  auto dialog = reinterpret_cast<DoColorDialog_function>(GetProcAddress(module, "DoColorDialog"));
  script("colour 5\n");
  win32::set_display(win32::display_kind::palette_256);
  CDC memory;
  ASSERT_TRUE(memory.CreateCompatibleDC(nullptr));  // the default palette of 20 entries
  // A refusal looks to the caller like a cancel: it returns the current index 3, not the scripted
  // 5. Only the reported line tells them apart.
  EXPECT_EQ(dialog(&memory, 3, 256, 0, 0), 3);
  HWND window = CreateWindowExA(0, "Static", "", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr, nullptr, nullptr);
  // A window's device context is refused because it is not a memory one, whatever palette it
  // holds.
  CClientDC screen(CWnd::FromHandle(window));
  EXPECT_EQ(dialog(&screen, 3, 256, 0, 0), 3);
  EXPECT_EQ(reports,
            (std::vector<std::string>{"colour dialog refused: no 256-entry palette selected",
                                      "colour dialog refused: not a memory device context"}));
  EXPECT_EQ(win32::script_actions_left(), 1u);  // the action waits for a dialog that shows
  // A true-colour display has no palette to select.
  win32::set_display(win32::display_kind::true_colour);
  // The same device context, still with its 20-entry palette, is accepted now, and the waiting
  // answer 5 is used.
  EXPECT_EQ(dialog(&memory, 3, 256, 0, 0), 5);
  // Refused calls are recorded as well, so entry 0 is the first refusal, with shown false.
  EXPECT_FALSE(win32::colour_dialogs()[0].shown);
  EXPECT_EQ(win32::colour_dialogs()[0].palette_entries, 20);
  DestroyWindow(window);
  FreeLibrary(module);
}

TEST_F(Libraries, HelpCallsAreRecordedAndReported) {
  // No such window is created; the value only has to come back unchanged in the record.
  HWND window = reinterpret_cast<HWND>(0x1234);
  _DoHelp(window, "drv_tovan_mx1_sp.HLP", "Custom Properties setting", 0);
  // The topic may also be a number carried in the pointer itself, which must not be read as text.
  // It is recorded as 1004 and reported without quotes.
  _DoHelp(window, "drv_tovan_mx1_sp.HLP", reinterpret_cast<const char*>(static_cast<UINT_PTR>(1004)), 8);
  ASSERT_EQ(dxreg::help_calls().size(), 2u);
  EXPECT_EQ(dxreg::help_calls()[0].window, window);
  EXPECT_EQ(dxreg::help_calls()[0].topic, "Custom Properties setting");
  EXPECT_EQ(dxreg::help_calls()[1].topic, "1004");
  EXPECT_EQ(dxreg::help_calls()[1].command, 8);
  EXPECT_EQ(reports,
            (std::vector<std::string>{"help drv_tovan_mx1_sp.HLP \"Custom Properties setting\" 0",
                                      "help drv_tovan_mx1_sp.HLP 1004 8"}));
}

// Adds a temporary folder of its own and remembers the current folder, because a file dialog may
// change it for the whole process.
class FileDialogs : public Libraries {
 protected:
  void SetUp() override {
    Libraries::SetUp();
    // mkdtemp writes the chosen name over the X characters, so this has to be a writable array and
    // not a string literal.
    char pattern[] = "/tmp/platform_files_XXXXXX";
    ASSERT_NE(::mkdtemp(pattern), nullptr);
    folder = pattern;
    char here[4096];
    ASSERT_NE(::getcwd(here, sizeof here), nullptr);
    start = here;
  }
  void TearDown() override {
    // Goes back first, because a dialog may have left the process inside the folder that is about
    // to be removed.
    ASSERT_EQ(::chdir(start.c_str()), 0);
    std::system(("rm -rf " + folder).c_str());
    Libraries::TearDown();
  }
  void touch(const std::string& name) {
    FILE* f = std::fopen((folder + "/" + name).c_str(), "w");
    ASSERT_NE(f, nullptr);
    std::fclose(f);
  }
  // Gives an empty string when the folder cannot be read, which then fails the comparison.
  std::string current() {
    char here[4096];
    return ::getcwd(here, sizeof here) ? here : "";
  }
  std::string folder, start;
};

TEST_F(FileDialogs, SaveAsksBeforeReplacingAndAddsTheDefaultExtension) {
  touch("y.px_");
  // The first name exists, so the dialog asks, and "no" keeps it open for another name. The
  // second, y, gets the default extension, becomes the existing y.px_ and is asked about again;
  // "yes" accepts it. That makes two message boxes but a single dialog record.
  script("file \"" + folder + "/y.px_\"\nanswer no\nfile \"" + folder + "/y\"\nanswer yes\n");
  CFileDialog dialog(FALSE,
                     "px_",
                     "tovanmx1.px_",
                     OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT,
                     "Definiciones Avanzadas (tovanmx1.px_)|*.px_||");
  dialog.m_ofn.lpstrInitialDir = "c:\\";
  dialog.m_ofn.lpstrTitle = "Seleccione Carpeta";
  ASSERT_EQ(dialog.DoModal(), IDOK);
  std::string windows = win32::windows_path(folder + "/y.px_");
  EXPECT_EQ(std::string(dialog.GetPathName()), windows);
  EXPECT_EQ(std::string(dialog.GetFileName()), "y.px_");
  EXPECT_EQ(std::string(dialog.GetFileExt()), "px_");
  EXPECT_EQ(std::string(dialog.GetFileTitle()), "y");
  EXPECT_EQ(std::string(dialog.GetFolderPath()), win32::windows_path(folder));
  ASSERT_EQ(win32::message_boxes().size(), 2u);
  EXPECT_EQ(win32::message_boxes()[0].text, windows + " already exists.\nDo you want to replace it?");
  // The question carries the title given to the dialog.
  EXPECT_EQ(win32::message_boxes()[0].caption, "Seleccione Carpeta");
  EXPECT_EQ(win32::message_boxes()[0].type, static_cast<UINT>(MB_YESNO | MB_ICONWARNING));
  ASSERT_EQ(win32::file_dialogs().size(), 1u);
  const win32::file_dialog_record& r = win32::file_dialogs()[0];
  EXPECT_TRUE(r.save);
  EXPECT_EQ(r.filter, "Definiciones Avanzadas (tovanmx1.px_)|*.px_||");
  EXPECT_EQ(r.default_ext, "px_");
  EXPECT_EQ(r.proposed_name, "tovanmx1.px_");
  EXPECT_EQ(r.initial_dir, "c:\\");
  EXPECT_EQ(r.title, "Seleccione Carpeta");
  EXPECT_TRUE(r.flags & OFN_OVERWRITEPROMPT);
  EXPECT_TRUE(r.flags & OFN_HIDEREADONLY);
  // Without OFN_NOCHANGEDIR the dialog moves the current folder, as the real one does.
  char real[4096];
  // The current folder is reported with symbolic links resolved, so the expected path must be
  // resolved too.
  EXPECT_EQ(current(), std::string(::realpath(folder.c_str(), real)));
}

TEST_F(FileDialogs, APathIsAnsweredInTheCodePageOrRefusedNamingTheCharacter) {
  const std::string xu = "\xE8\xA8\xB1";  // 許: B3 5C in code page 950, none in 1252
  // On disk the folder name is in UTF-8; the dialog has to turn it into the ANSI code page for its
  // answer.
  ASSERT_EQ(::mkdir((folder + "/" + xu).c_str(), 0755), 0);
  touch(xu + "/tovanmx1.px_");
  const std::string action = "file \"" + folder + "/" + xu + "/tovanmx1.px_\"\n";
  const UINT saved = GetACP();
  win32::set_ansi_code_page(950);
  script(action);
  CFileDialog dialog(TRUE, "px_", "*.px_", OFN_FILEMUSTEXIST | OFN_NOCHANGEDIR);
  ASSERT_EQ(dialog.DoModal(), IDOK);
  EXPECT_EQ(std::string(dialog.GetPathName()), win32::windows_path(folder) + "\\\xB3\x5C\\tovanmx1.px_");
  // The 5C inside the converted folder name is half of a character, not a separator, so the file
  // name still starts after the last real backslash.
  EXPECT_EQ(std::string(dialog.GetFileName()), "tovanmx1.px_");
  win32::set_ansi_code_page(1252);
  script(action);
  CFileDialog refused(TRUE, "px_", "*.px_", OFN_FILEMUSTEXIST | OFN_NOCHANGEDIR);
  // 1252 cannot express the folder name, so the dialog ends as cancelled and the script error
  // gives the line, the path and the character.
  EXPECT_EQ(refused.DoModal(), IDCANCEL);
  EXPECT_EQ(win32::script_error(),
            "line 1: path \"" + folder + "/" + xu + "/tovanmx1.px_\": code page 1252 has no character \"" + xu + "\"");
  win32::set_ansi_code_page(saved);
}

TEST_F(FileDialogs, OpenInsistsOnAnExistingFile) {
  touch("tovanmx1.px_");
  // The first name fails on the file and the second on its folder; each shows a message and leaves
  // the dialog open. The third is accepted, and "file cancel" remains for the next dialog.
  script("file \"" + folder + "/missing.px_\"\nanswer ok\nfile \"" + folder +
         "/nofolder/x.px_\"\nanswer ok\n"
         "file \"tovanmx1.px_\"\nfile cancel\n");
  CFileDialog dialog(TRUE, "px_", "*.px_", OFN_FILEMUSTEXIST | OFN_HIDEREADONLY | OFN_NOCHANGEDIR);
  std::string initial = win32::windows_path(folder);
  // The structure keeps only the pointer, so the string must live until DoModal has returned.
  dialog.m_ofn.lpstrInitialDir = initial.c_str();
  ASSERT_EQ(dialog.DoModal(), IDOK);  // a name without a folder is taken from the initial folder
  EXPECT_EQ(std::string(dialog.GetPathName()), win32::windows_path(folder + "/tovanmx1.px_"));
  ASSERT_EQ(win32::message_boxes().size(), 2u);
  EXPECT_EQ(win32::message_boxes()[0].text,
            "missing.px_\nFile not found.\nPlease verify the correct file name was given.");
  // No title was set, so the message falls back to the caption "Open".
  EXPECT_EQ(win32::message_boxes()[0].caption, "Open");
  EXPECT_EQ(win32::message_boxes()[1].text,
            win32::windows_path(folder + "/nofolder/x.px_") +
                "\nPath does not exist.\nPlease verify the correct path was given.");
  EXPECT_EQ(current(), start);  // OFN_NOCHANGEDIR
  EXPECT_EQ(win32::script_actions_left(), 1u);

  CFileDialog again(TRUE, "px_", "*.px_", OFN_FILEMUSTEXIST);
  // Takes the one remaining action, the cancel, and so empties the script.
  EXPECT_EQ(again.DoModal(), IDCANCEL);
  EXPECT_EQ(win32::script_actions_left(), 0u);
}

}  // namespace
