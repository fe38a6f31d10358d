// Application object and module state of the class-library stand-in.
#include "afxwin.h"

namespace {

AFX_MODULE_STATE& process_state() {
  static AFX_MODULE_STATE state;
  return state;
}

AFX_MODULE_STATE* current_state = nullptr;

const AFX_MSGMAP_ENTRY no_entries[] = {{0, 0, 0, 0, 0, nullptr}};
const AFX_MSGMAP cmd_target_map = {nullptr, no_entries};

}  // namespace

CObject::~CObject() = default;
CCmdTarget::~CCmdTarget() = default;
const AFX_MSGMAP* CCmdTarget::GetMessageMap() const { return &cmd_target_map; }
const AFX_MSGMAP* CCmdTarget::GetThisMessageMap() { return &cmd_target_map; }

CWinThread::~CWinThread() = default;
BOOL CWinThread::InitInstance() { return FALSE; }
int CWinThread::ExitInstance() { return 0; }

CWinApp::CWinApp(const char* app_name) : m_pszAppName(app_name) {
  AFX_MODULE_STATE* state = AfxGetModuleState();
  state->m_pCurrentWinApp = this;
  state->m_lpszCurrentAppName = app_name;
}

CWinApp::~CWinApp() {
  AFX_MODULE_STATE* state = AfxGetModuleState();
  if (state->m_pCurrentWinApp == this) state->m_pCurrentWinApp = nullptr;
}

BOOL CWinApp::InitInstance() { return TRUE; }
int CWinApp::ExitInstance() { return 0; }

AFX_MAINTAIN_STATE2::AFX_MAINTAIN_STATE2(AFX_MODULE_STATE* state)
    : m_previous(AfxSetModuleState(state)) {}
AFX_MAINTAIN_STATE2::~AFX_MAINTAIN_STATE2() { AfxSetModuleState(m_previous); }

AFX_MODULE_STATE* AfxGetModuleState() { return current_state ? current_state : &process_state(); }

AFX_MODULE_STATE* AfxSetModuleState(AFX_MODULE_STATE* state) {
  AFX_MODULE_STATE* previous = current_state;
  current_state = state;
  return previous;
}

HINSTANCE AfxGetInstanceHandle() { return AfxGetModuleState()->m_hCurrentInstanceHandle; }
HINSTANCE AfxGetResourceHandle() { return AfxGetModuleState()->m_hCurrentResourceHandle; }
CWinApp* AfxGetApp() { return AfxGetModuleState()->m_pCurrentWinApp; }

BOOL AfxDllAttach(AFX_MODULE_STATE* state, HINSTANCE instance) {
  state->m_hCurrentInstanceHandle = instance;
  state->m_hCurrentResourceHandle = instance;
  CWinApp* app = state->m_pCurrentWinApp;
  if (!app) return TRUE;
  app->m_hInstance = instance;
  AFX_MAINTAIN_STATE2 scope(state);
  return app->InitInstance();
}

void AfxDllDetach(AFX_MODULE_STATE* state) {
  CWinApp* app = state->m_pCurrentWinApp;
  if (!app) return;
  AFX_MAINTAIN_STATE2 scope(state);
  app->ExitInstance();
}
