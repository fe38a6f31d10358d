// The module's application object and its instance accessor.
#pragma once

#include "afxwin.h"

class CDriverApp : public CWinApp {
 public:
  CDriverApp();
  ~CDriverApp() override;
  BOOL InitInstance() override;
  const AFX_MSGMAP* GetMessageMap() const override;
};

// The driver module's instance, through which every message text is loaded.
HINSTANCE GetDriverInstance();
