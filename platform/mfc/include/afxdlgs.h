// The common dialogs of the class-library subset: the file dialog.
#pragma once

#include "afxwin.h"

class AFX_API CCommonDialog : public CDialog {
 public:
  explicit CCommonDialog(CWnd* parent);
};

// Open and save dialogs. The filter is written "Words|*.ext||"; m_ofn may be
// adjusted (initial folder, title) before DoModal, which answers IDOK or IDCANCEL.
class AFX_API CFileDialog : public CCommonDialog {
 public:
  explicit CFileDialog(BOOL open_file_dialog, LPCTSTR default_ext = nullptr, LPCTSTR file_name = nullptr,
                       DWORD flags = OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT, LPCTSTR filter = nullptr,
                       CWnd* parent = nullptr);
  ~CFileDialog() override;
  INT_PTR DoModal() override;
  CString GetPathName() const;
  CString GetFileName() const;
  CString GetFileExt() const;
  CString GetFileTitle() const;
  CString GetFolderPath() const;

  OPENFILENAMEA m_ofn;

 protected:
  BOOL m_bOpenFileDialog;
  CString m_strFilter;
  CString m_strDefExt;
  TCHAR m_szFileTitle[64];
  TCHAR m_szFileName[_MAX_PATH];
};
