// The common controls of the class-library subset: the slider (trackbar).
#pragma once

#include "afxwin.h"

class AFX_API CSliderCtrl : public CWnd {
 public:
  int GetRangeMin() const;
  int GetRangeMax() const;
  void GetRange(int& min_position, int& max_position) const;
  void SetRangeMin(int min_position, BOOL redraw = FALSE);
  void SetRangeMax(int max_position, BOOL redraw = FALSE);
  void SetRange(int min_position, int max_position, BOOL redraw = FALSE);
  int GetPos() const;
  void SetPos(int position);  // redraws
  void SetTicFreq(int frequency);
  int GetNumTics() const;
  void ClearTics(BOOL redraw = FALSE);
  int SetPageSize(int size);
  int GetPageSize() const;
  int SetLineSize(int size);
  int GetLineSize() const;
};
