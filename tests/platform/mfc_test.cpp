// The class library's module state.
#include <gtest/gtest.h>

#include <stdexcept>

#include "afxwin.h"

namespace {

TEST(ModuleState, ScopeRestoresOnEveryExit) {
  AFX_MODULE_STATE own;
  // An arbitrary non-null value: the test only compares it and does not use it as a real module.
  own.m_hCurrentInstanceHandle = reinterpret_cast<HINSTANCE>(0x1234);
  AFX_MODULE_STATE* before = AfxGetModuleState();
  try {
    AFX_MAINTAIN_STATE2 scope(&own);
    EXPECT_EQ(AfxGetModuleState(), &own);
    EXPECT_EQ(AfxGetInstanceHandle(), reinterpret_cast<HINSTANCE>(0x1234));
    // The exception leaves the block by stack unwinding, so only the destructor of scope can put
    // the earlier state back.
    throw std::runtime_error("leave");
  } catch (const std::runtime_error&) {
  }
  EXPECT_EQ(AfxGetModuleState(), before);
}

TEST(ModuleState, ScopesNest) {
  AFX_MODULE_STATE a, b;
  AFX_MODULE_STATE* before = AfxGetModuleState();
  {
    AFX_MAINTAIN_STATE2 outer(&a);
    {
      AFX_MAINTAIN_STATE2 inner(&b);
      EXPECT_EQ(AfxGetModuleState(), &b);
    }
    EXPECT_EQ(AfxGetModuleState(), &a);
  }
  EXPECT_EQ(AfxGetModuleState(), before);
}

class counting_app : public CWinApp {
 public:
  BOOL InitInstance() override {
    // Keeps the handle as it stood at the moment of the call, which lets the attach test check the
    // order of events.
    seen_instance = m_hInstance;
    return TRUE;
  }
  HINSTANCE seen_instance = nullptr;
};

TEST(ModuleState, AttachRecordsTheInstanceBeforeInitInstance) {
  AFX_MODULE_STATE state;
  counting_app* app;
  {
    AFX_MAINTAIN_STATE2 scope(&state);
    // The constructor must run while state is current, because that is how state comes to record
    // the application.
    app = new counting_app;
  }
  EXPECT_EQ(state.m_pCurrentWinApp, app);
  auto instance = reinterpret_cast<HINSTANCE>(0x4000);
  EXPECT_TRUE(AfxDllAttach(&state, instance));
  EXPECT_EQ(app->seen_instance, instance);
  EXPECT_EQ(state.m_hCurrentResourceHandle, instance);
  {
    AFX_MAINTAIN_STATE2 scope(&state);
    // Deleted under the same state, whose pointer is then expected to be cleared.
    delete app;
  }
  EXPECT_EQ(state.m_pCurrentWinApp, nullptr);
}

}  // namespace
