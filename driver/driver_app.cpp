// The module's application object: the class library records the module
// instance in it before InitInstance runs.
#include "driver/driver_app.h"

namespace {

const AFX_MSGMAP_ENTRY driver_app_entries[] = {{0, 0, 0, 0, 0, nullptr}};
const AFX_MSGMAP driver_app_map = {&CWinApp::GetThisMessageMap, driver_app_entries};

CDriverApp theApp;

}  // namespace

CDriverApp::CDriverApp() : CWinApp(nullptr) {}
CDriverApp::~CDriverApp() = default;

BOOL CDriverApp::InitInstance() { return CWinApp::InitInstance(); }

const AFX_MSGMAP* CDriverApp::GetMessageMap() const { return &driver_app_map; }

HINSTANCE GetDriverInstance() { return theApp.m_hInstance; }
