// A control of a dialog served, for one scope, by a class-library object of the
// control's own class. GetDlgItem gives a temporary CWnd for a control that no
// object subclassed, and that CWnd is no CComboBox or CEdit to call into.
#pragma once

#include "afxwin.h"

template <class Control>
class dialog_control {
 public:
  dialog_control(const CWnd& dialog, int id) {
    if (HWND window = ::GetDlgItem(dialog.m_hWnd, id)) m_control.Attach(window);
  }
  ~dialog_control() {
    if (m_control.m_hWnd != nullptr) m_control.Detach();
  }
  dialog_control(const dialog_control&) = delete;
  dialog_control& operator=(const dialog_control&) = delete;

  // False when the dialog has no such control (or another object serves it).
  bool exists() const { return m_control.m_hWnd != nullptr; }
  Control* operator->() { return &m_control; }
  Control& operator*() { return m_control; }

 private:
  Control m_control;
};
