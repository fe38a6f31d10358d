// color.dll, headless: the colour dialog takes its answer from the user-action
// script after checking the device context it was given.
#include "colordll.h"
#include "win32_ui.h"

extern "C" {

__attribute__((visibility("default"))) int InitColorDLL() {
  win32::note_colour_library_init();
  return 1;
}

__attribute__((visibility("default"))) int DoColorDialog(CDC* dc, int current, int count, int reserved1,
                                                         int reserved2) {
  return win32::run_colour_dialog(dc ? dc->m_hDC : nullptr, current, count, reserved1, reserved2);
}

}  // extern "C"

static_assert(sizeof(InitColorDLL_function) == sizeof(void*));
