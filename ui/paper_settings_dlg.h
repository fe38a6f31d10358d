// The paper-configuration dialog: the eight paper settings of the shown paper,
// edited on copies of paper_settings that OK copies back.
#pragma once

#include "afxcmn.h"
#include "afxwin.h"

// Holds each setting as an integer. Seven also have a CString for their text, and four have a
// slider, so one setting can exist in three forms that must agree. Edit and slider notifications
// arrive at separate handlers, while value_edit_updated and slider_moved take the setting as a
// parameter and so can serve several controls.
class CPaperSettingsDlg : public CDialog {
 public:
  enum { IDD = 133 };

  explicit CPaperSettingsDlg(CWnd* parent = nullptr);
  ~CPaperSettingsDlg() override;

  CString m_strFeedOffset;
  int m_nFeedOffset = 0;
  CString m_strDelayTime;
  int m_nDelayTime = 0;
  CString m_strPaperThick;
  int m_nPaperThick = 0;
  CString m_strCutMethod;
  int m_nCutMethod = 0;
  CString m_strPlatenGap;
  int m_nPlatenGap = 0;
  CString m_strEjectRoller;
  int m_nEjectRoller = 0;
  // The one setting with no CString beside it.
  int m_nVacuum = 0;
  CSliderCtrl m_sliderInkDensity;
  CSliderCtrl m_sliderDelayTime;
  CSliderCtrl m_sliderFeedOffset;
  CSliderCtrl m_sliderVacuum;
  CString m_strInkDensity;
  int m_nInkDensity = 0;

 protected:
  DECLARE_MESSAGE_MAP()

  void DoDataExchange(CDataExchange* pDX) override;
  BOOL OnInitDialog() override;
  void OnOK() override;
  void OnCancel() override;

  afx_msg void OnRestoreDefaults();
  afx_msg void OnListEdit();
  afx_msg void OnCutMethodChange();
  afx_msg void OnPlatenGapChange();
  afx_msg void OnEjectRollerChange();
  afx_msg void OnInkDensitySliderChange(NMHDR* header, LRESULT* result);
  afx_msg void OnDelayTimeSliderChange(NMHDR* header, LRESULT* result);
  afx_msg void OnFeedOffsetSliderChange(NMHDR* header, LRESULT* result);
  afx_msg void OnVacuumSliderChange(NMHDR* header, LRESULT* result);
  afx_msg void OnInkDensityEditUpdate();
  afx_msg void OnDelayTimeEditUpdate();
  afx_msg void OnFeedOffsetEditUpdate();
  afx_msg void OnPaperThickEditUpdate();

 private:
  // Declared only by name, which is enough for the reference parameter below; code that reads its
  // members needs the full definition first.
  struct value_edit;
  void set_up_controls();
  void value_edit_updated(const value_edit& edit);
  // The text is a pointer, unlike the slider and value, because a setting such as vacuum has no
  // string to pass.
  void slider_moved(CSliderCtrl& slider, int& value, int edit_id, CString* text);
};
