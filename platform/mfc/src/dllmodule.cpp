// Linked into every module: the module's own class-library state, made current
// for the module's static initialisation and handed to the loader's attach.
#include "afxwin.h"
#include "win32_platform.h"

namespace {

AFX_MODULE_STATE module_state;
AFX_MODULE_STATE* state_before_load = nullptr;

BOOL module_entry(HINSTANCE instance, DWORD reason, void*) {
  if (reason == DLL_PROCESS_ATTACH) {
    AfxSetModuleState(state_before_load);
    return AfxDllAttach(&module_state, instance);
  }
  if (reason == DLL_PROCESS_DETACH) AfxDllDetach(&module_state);
  return TRUE;
}

// Runs before the module's other static initialisers, so that its application
// object registers with this module's state.
__attribute__((constructor(101))) void enter_module_state() {
  state_before_load = AfxSetModuleState(&module_state);
  win32::register_module_entry(win32::module_of_address(&module_state), &module_entry);
}

}  // namespace

AFX_MODULE_STATE* AfxGetStaticModuleState() { return &module_state; }
