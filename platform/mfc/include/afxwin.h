// The class-library subset the driver uses: the application object and the
// module state. A module's own state is current while its static initialisers
// run and inside every AFX_MAINTAIN_STATE2 scope that names it. Not provided:
// document/view, threads other than the host's, OLE.
#pragma once

#include "windows.h"

#define AFX_API __attribute__((visibility("default")))

class CWinApp;

struct AFX_MODULE_STATE {
  CWinApp* m_pCurrentWinApp = nullptr;
  HINSTANCE m_hCurrentInstanceHandle = nullptr;
  HINSTANCE m_hCurrentResourceHandle = nullptr;
  const char* m_lpszCurrentAppName = nullptr;
};

class CCmdTarget;
using AFX_PMSG = void (CCmdTarget::*)();

struct AFX_MSGMAP_ENTRY {
  UINT nMessage;
  UINT nCode;
  UINT nID;
  UINT nLastID;
  UINT_PTR nSig;
  AFX_PMSG pfn;
};

struct AFX_MSGMAP {
  const AFX_MSGMAP* (*pfnGetBaseMap)();
  const AFX_MSGMAP_ENTRY* lpEntries;
};

class AFX_API CObject {
 public:
  virtual ~CObject();
};

class AFX_API CCmdTarget : public CObject {
 public:
  ~CCmdTarget() override;
  virtual const AFX_MSGMAP* GetMessageMap() const;
  static const AFX_MSGMAP* GetThisMessageMap();
};

class AFX_API CWinThread : public CCmdTarget {
 public:
  ~CWinThread() override;
  virtual BOOL InitInstance();
  virtual int ExitInstance();
};

class AFX_API CWinApp : public CWinThread {
 public:
  // Becomes the application object of the module state current at construction.
  explicit CWinApp(const char* app_name = nullptr);
  ~CWinApp() override;
  BOOL InitInstance() override;
  int ExitInstance() override;

  const char* m_pszAppName;
  HINSTANCE m_hInstance = nullptr;
};

// Switches to a module's own state for a scope and restores the previous state
// on every exit, exceptions included.
class AFX_API AFX_MAINTAIN_STATE2 {
 public:
  explicit AFX_MAINTAIN_STATE2(AFX_MODULE_STATE* state);
  ~AFX_MAINTAIN_STATE2();
  AFX_MAINTAIN_STATE2(const AFX_MAINTAIN_STATE2&) = delete;
  AFX_MAINTAIN_STATE2& operator=(const AFX_MAINTAIN_STATE2&) = delete;

 private:
  AFX_MODULE_STATE* m_previous;
};

extern "C++" {
AFX_API AFX_MODULE_STATE* AfxGetModuleState();
// The state of the module that calls it: each module links its own copy.
AFX_MODULE_STATE* AfxGetStaticModuleState();
AFX_API AFX_MODULE_STATE* AfxSetModuleState(AFX_MODULE_STATE* state);
AFX_API HINSTANCE AfxGetInstanceHandle();
AFX_API HINSTANCE AfxGetResourceHandle();
AFX_API CWinApp* AfxGetApp();
// The module attach and detach the loader runs for a module state.
AFX_API BOOL AfxDllAttach(AFX_MODULE_STATE* state, HINSTANCE instance);
AFX_API void AfxDllDetach(AFX_MODULE_STATE* state);
}
