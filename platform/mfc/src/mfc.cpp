// Application object and module state of the class-library stand-in.
#include "afxwin.h"

#include <cstdio>

namespace {

// The state is a function-local static, built on the first call, so an application object
// constructed during static initialisation already finds it ready.
AFX_MODULE_STATE& process_state() {
  static AFX_MODULE_STATE state;
  return state;
}

// Null stands for the process's own state, as AfxGetModuleState() resolves it. This is one plain
// pointer shared by all threads.
AFX_MODULE_STATE* current_state = nullptr;

}  // namespace

CObject::~CObject() = default;
CCmdTarget::~CCmdTarget() = default;

// ---- Exceptions

CException::~CException() = default;
// Meant for exceptions made with new, as the AfxThrow functions below make them; an exception on
// the stack must not be passed through here.
void CException::Delete() { delete this; }
BOOL CException::GetErrorMessage(LPTSTR text, UINT size, UINT* help_context) const {
  if (help_context) *help_context = 0;
  if (text && size) text[0] = '\0';
  return FALSE;
}
// The box shows at most 255 characters, and a class that supplies no text gets the fallback
// message.
int CException::ReportError(UINT type, UINT) {
  char text[256];
  if (!GetErrorMessage(text, sizeof text)) std::snprintf(text, sizeof text, "%s", "No error message is available.");
  return AfxMessageBox(text, type);
}

namespace {
// The help context is cleared even when there is no buffer to fill. Text longer than size - 1
// characters is cut and still counts as success.
BOOL copy_message(const char* message, LPTSTR text, UINT size, UINT* help_context) {
  if (help_context) *help_context = 0;
  if (!text || size == 0) return FALSE;
  std::snprintf(text, size, "%s", message);
  return TRUE;
}
}  // namespace

BOOL CNotSupportedException::GetErrorMessage(LPTSTR text, UINT size, UINT* help_context) const {
  return copy_message("An unsupported operation was attempted.", text, size, help_context);
}
BOOL CMemoryException::GetErrorMessage(LPTSTR text, UINT size, UINT* help_context) const {
  return copy_message("Out of memory.", text, size, help_context);
}
BOOL CResourceException::GetErrorMessage(LPTSTR text, UINT size, UINT* help_context) const {
  return copy_message("A required resource was unavailable.", text, size, help_context);
}
// These functions throw pointers, so a handler catches CException* or the derived pointer type and
// ends with Delete().
void AfxThrowUserException() { throw new CUserException; }
void AfxThrowNotSupportedException() { throw new CNotSupportedException; }
void AfxThrowMemoryException() { throw new CMemoryException; }
void AfxThrowResourceException() { throw new CResourceException; }

CWinThread::~CWinThread() = default;
BOOL CWinThread::InitInstance() { return FALSE; }
int CWinThread::ExitInstance() { return 0; }

// The object registers with whichever state is current while it is constructed, so a module's
// state has to be current before its static objects are built.
CWinApp::CWinApp(const char* app_name) : m_pszAppName(app_name) {
  AFX_MODULE_STATE* state = AfxGetModuleState();
  state->m_pCurrentWinApp = this;
  state->m_lpszCurrentAppName = app_name;
}

// The entry is cleared only if it still names this object; a later application object that took
// the place stays registered.
CWinApp::~CWinApp() {
  AFX_MODULE_STATE* state = AfxGetModuleState();
  if (state->m_pCurrentWinApp == this) state->m_pCurrentWinApp = nullptr;
}

BOOL CWinApp::InitInstance() { return TRUE; }
int CWinApp::ExitInstance() { return 0; }

AFX_MAINTAIN_STATE2::AFX_MAINTAIN_STATE2(AFX_MODULE_STATE* state) : m_previous(AfxSetModuleState(state)) {}
AFX_MAINTAIN_STATE2::~AFX_MAINTAIN_STATE2() { AfxSetModuleState(m_previous); }

AFX_MODULE_STATE* AfxGetModuleState() { return current_state ? current_state : &process_state(); }

// Returns the raw pointer, which may be null. Passing that null back later restores the process
// state, so set and restore pair up without a special case.
AFX_MODULE_STATE* AfxSetModuleState(AFX_MODULE_STATE* state) {
  AFX_MODULE_STATE* previous = current_state;
  current_state = state;
  return previous;
}

HINSTANCE AfxGetInstanceHandle() { return AfxGetModuleState()->m_hCurrentInstanceHandle; }
HINSTANCE AfxGetResourceHandle() { return AfxGetModuleState()->m_hCurrentResourceHandle; }
void AfxSetResourceHandle(HINSTANCE instance) { AfxGetModuleState()->m_hCurrentResourceHandle = instance; }
const char* AfxGetAppName() {
  const char* name = AfxGetModuleState()->m_lpszCurrentAppName;
  return name ? name : "";
}
CWnd* AfxGetMainWnd() {
  CWinApp* app = AfxGetApp();
  return app ? app->m_pMainWnd : nullptr;
}

int AfxMessageBox(LPCTSTR text, UINT type, UINT) {
  // Without an icon the library adds the one of the box's buttons.
  if ((type & 0xF0) == 0) {
    // With no icon given, MB_YESNO (4) becomes 0x24, a question mark, and MB_OK (0) becomes 0x30,
    // an exclamation mark.
    UINT buttons = type & 0xF;
    if (buttons == MB_OK || buttons == MB_OKCANCEL) type |= MB_ICONEXCLAMATION;
    if (buttons == MB_YESNO || buttons == 3) type |= MB_ICONQUESTION;  // 3: yes, no and cancel
  }
  CWnd* main = AfxGetMainWnd();
  HWND owner = main && main->m_hWnd ? main->m_hWnd : GetActiveWindow();
  return MessageBoxA(owner, text, AfxGetAppName(), type);
}

int AfxMessageBox(UINT text_id, UINT type, UINT help_id) {
  CString text;
  text.LoadString(text_id);
  // A help id of -1 means none was given, so the text's id takes its place.
  return AfxMessageBox(text, type, help_id == UINT(-1) ? text_id : help_id);
}
CWinApp* AfxGetApp() { return AfxGetModuleState()->m_pCurrentWinApp; }

BOOL AfxDllAttach(AFX_MODULE_STATE* state, HINSTANCE instance) {
  state->m_hCurrentInstanceHandle = instance;
  state->m_hCurrentResourceHandle = instance;
  CWinApp* app = state->m_pCurrentWinApp;
  // A module without an application object has nothing to initialise and attaches successfully.
  if (!app) return TRUE;
  app->m_hInstance = instance;
  // InitInstance() runs with this module's state current, so AfxGetApp() and the resource handle
  // resolve to the module. The previous state returns when the scope ends, also on an exception.
  AFX_MAINTAIN_STATE2 scope(state);
  return app->InitInstance();
}

void AfxDllDetach(AFX_MODULE_STATE* state) {
  CWinApp* app = state->m_pCurrentWinApp;
  if (!app) return;
  AFX_MAINTAIN_STATE2 scope(state);
  app->ExitInstance();
}
