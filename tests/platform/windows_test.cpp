// Headless windows: dialogs from a module's templates, texts and progress bars.
#include <gtest/gtest.h>

#include <dlfcn.h>

#include <string>

#include "test_paths.h"
#include "windows.h"
#include "win32_platform.h"
#include "win32_ui.h"

namespace {

UINT seen_init = 0;

INT_PTR CALLBACK record_proc(HWND, UINT message, WPARAM, LPARAM) {
  if (message == WM_INITDIALOG) ++seen_init;
  return message == WM_INITDIALOG;
}

class ModuleDialog : public testing::Test {
 protected:
  void SetUp() override {
    module = LoadLibraryA(module_path("tovan_mx1_sp_6").c_str());
    ASSERT_NE(module, nullptr) << win32::last_load_error();
  }
  void TearDown() override { FreeLibrary(module); }
  HMODULE module = nullptr;
};

TEST_F(ModuleDialog, TemplateGivesCaptionControlsAndInitDialog) {
  seen_init = 0;
  size_t before = win32::live_window_count();
  HWND dialog = CreateDialogParamA(module, MAKEINTRESOURCEA(112), nullptr, record_proc, 0);
  ASSERT_NE(dialog, nullptr);
  EXPECT_EQ(seen_init, 1u);
  char text[128];
  GetWindowTextA(dialog, text, sizeof text);
  EXPECT_STREQ(text, "Estado Cola de Impresi\xF3n");
  EXPECT_GT(GetDlgItemTextA(dialog, 1041, text, sizeof text), 0u);
  EXPECT_STREQ(text, "N\xFAmero de copias");
  GetDlgItemTextA(dialog, 1042, text, sizeof text);
  EXPECT_STREQ(text, "P\xE1gina Actual");
  win32::window_info info;
  ASSERT_TRUE(win32::window_state(dialog, info));
  EXPECT_TRUE(info.visible);
  ASSERT_EQ(info.children.size(), 4u);
  win32::window_info picture;
  ASSERT_TRUE(win32::window_state(info.children[3], picture));
  EXPECT_EQ(picture.text, "#143");
  EXPECT_TRUE(SetDlgItemTextA(dialog, 1042, ""));
  GetDlgItemTextA(dialog, 1042, text, sizeof text);
  EXPECT_STREQ(text, "");
  EXPECT_FALSE(SetDlgItemTextA(dialog, 9999, "x"));

  EXPECT_TRUE(EndDialog(dialog, 0));
  ASSERT_TRUE(win32::window_state(dialog, info));
  EXPECT_TRUE(info.ended);
  EXPECT_FALSE(info.visible);
  EXPECT_TRUE(DestroyWindow(dialog));
  EXPECT_FALSE(IsWindow(dialog));
  EXPECT_EQ(win32::live_window_count(), before);
}

TEST_F(ModuleDialog, MissingTemplateGivesNoWindow) {
  EXPECT_EQ(CreateDialogParamA(module, MAKEINTRESOURCEA(4242), nullptr, record_proc, 0), nullptr);
  EXPECT_EQ(CreateDialogParamA(nullptr, MAKEINTRESOURCEA(112), nullptr, record_proc, 0), nullptr);
}

TEST(ProgressBar, RangeStepPositionAndWrap) {
  HWND parent = CreateWindowExA(0, "#32770", "", WS_POPUP, 0, 0, 100, 100, nullptr, nullptr, nullptr, nullptr);
  HWND bar = CreateWindowExA(0,
                             "msctls_progress32",
                             "",
                             WS_CHILD | WS_VISIBLE | WS_BORDER,
                             15,
                             25,
                             300,
                             20,
                             parent,
                             nullptr,
                             nullptr,
                             nullptr);
  ASSERT_NE(bar, nullptr);
  SendMessageA(bar, PBM_SETRANGE, 0, MAKELPARAM(0, 3));
  SendMessageA(bar, PBM_SETSTEP, 1, 0);
  EXPECT_EQ(SendMessageA(bar, PBM_GETPOS, 0, 0), 0);
  for (int expected : {1, 2, 3, 1}) {
    SendMessageA(bar, PBM_STEPIT, 0, 0);
    EXPECT_EQ(SendMessageA(bar, PBM_GETPOS, 0, 0), expected);
  }
  EXPECT_EQ(SendMessageA(bar, PBM_SETPOS, 9, 0), 1);
  EXPECT_EQ(SendMessageA(bar, PBM_GETPOS, 0, 0), 3);  // clamped to the range
  RECT r;
  ASSERT_TRUE(GetWindowRect(bar, &r));
  EXPECT_EQ(r.left, 15);
  EXPECT_EQ(r.top, 25);
  EXPECT_EQ(r.right - r.left, 300);
  EXPECT_EQ(GetParent(bar), parent);
  DestroyWindow(parent);
  EXPECT_FALSE(IsWindow(bar));
}

TEST(Windows, ForeignHandlesAreRefused) {
  int dummy;
  auto fake = reinterpret_cast<HWND>(&dummy);
  EXPECT_FALSE(IsWindow(fake));
  EXPECT_EQ(SendMessageA(fake, PBM_STEPIT, 0, 0), 0);
  EXPECT_FALSE(SetWindowTextA(fake, "x"));
  EXPECT_FALSE(DestroyWindow(fake));
  EXPECT_EQ(GetDlgItem(fake, 1), nullptr);
}

// The class library registers work for the idle loop; once it is unloaded the
// loop must not call into it (a later module loads it elsewhere).
TEST(IdleLoop, AnUnloadedClassLibraryLeavesNothingToCall) {
  const std::string library = win32::map_path(program_folder().c_str()) + "libmfc.so";
  void* mfc = dlopen(library.c_str(), RTLD_NOW | RTLD_LOCAL);
  ASSERT_TRUE(mfc) << dlerror();
  ASSERT_EQ(dlclose(mfc), 0);
  ASSERT_EQ(dlopen(library.c_str(), RTLD_NOW | RTLD_NOLOAD), nullptr) << "the library is still loaded";
  win32::process_pending();
}

}  // namespace
