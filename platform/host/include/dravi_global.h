// The host's process-wide state: one per process, in the host library.
#pragma once

#include "dt_object.h"
#include "windows.h"

struct DRAVI_API DT_Dravi {
  DT_Dravi();
  ~DT_Dravi();
  // Guards reference counts of shared host handles.
  CRITICAL_SECTION m_critical_section;

  void enter() { EnterCriticalSection(&m_critical_section); }
  void leave() { LeaveCriticalSection(&m_critical_section); }
};

DRAVI_API extern DT_Dravi DRAVI;

// Holds the DRAVI critical section for a scope.
class DT_Dravi_Lock {
 public:
  DT_Dravi_Lock() { DRAVI.enter(); }
  ~DT_Dravi_Lock() { DRAVI.leave(); }
  DT_Dravi_Lock(const DT_Dravi_Lock&) = delete;
  DT_Dravi_Lock& operator=(const DT_Dravi_Lock&) = delete;
};
