// The colour library "color.dll": a module of its own, loaded by name at run
// time and reached through GetProcAddress. Headless: the colour dialog answers
// the next `colour` action of the user-action script (win32_ui.h).
#pragma once

#include "afxwin.h"

extern "C" {
// Called once after the library has been loaded; the result means nothing.
using InitColorDLL_function = int (*)();
// (device context object of a memory DC with the display palette selected,
// current index 0..255, number of entries 256, 0, 0): the chosen index, or the
// current index when nothing was chosen. Plain C calling convention.
using DoColorDialog_function = int (*)(CDC* dc, int current, int count, int reserved1, int reserved2);
}
