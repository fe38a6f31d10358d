// Common controls of the Win32 stand-in: trackbars ("msctls_trackbar32") and
// the notifications they send through WM_NOTIFY; progress bars are in winuser.h.
#pragma once

#include "windows.h"

// Gives client code the constants and the one structure it needs to create a trackbar by class
// name, drive it with messages and answer its custom drawing. Requests go to the control as TBM_
// messages. News comes back to the parent as scroll codes, or as a notification whose NMHDR code
// is one of the NM_ values. For NM_CUSTOMDRAW the parent reads an NMCUSTOMDRAW and returns CDRF_
// bits.
#define TRACKBAR_CLASSA "msctls_trackbar32"
#define PROGRESS_CLASSA "msctls_progress32"

// Trackbar styles
constexpr DWORD TBS_AUTOTICKS = 0x1;
constexpr DWORD TBS_VERT = 0x2;
// Zero styles name the default, so a bit test against them never succeeds; test that TBS_VERT is
// absent instead.
constexpr DWORD TBS_HORZ = 0x0;
constexpr DWORD TBS_TOP = 0x4;
constexpr DWORD TBS_BOTTOM = 0x0;
// Same bit as TBS_TOP: TBS_VERT decides which of the two names applies.
constexpr DWORD TBS_LEFT = 0x4;
constexpr DWORD TBS_RIGHT = 0x0;
constexpr DWORD TBS_BOTH = 0x8;
constexpr DWORD TBS_NOTICKS = 0x10;
constexpr DWORD TBS_ENABLESELRANGE = 0x20;
constexpr DWORD TBS_FIXEDLENGTH = 0x40;
constexpr DWORD TBS_NOTHUMB = 0x80;

// Trackbar messages
constexpr UINT TBM_GETPOS = WM_USER;
constexpr UINT TBM_GETRANGEMIN = WM_USER + 1;
constexpr UINT TBM_GETRANGEMAX = WM_USER + 2;
constexpr UINT TBM_GETTIC = WM_USER + 3;
constexpr UINT TBM_SETTIC = WM_USER + 4;
constexpr UINT TBM_SETPOS = WM_USER + 5;
constexpr UINT TBM_SETRANGE = WM_USER + 6;
constexpr UINT TBM_SETRANGEMIN = WM_USER + 7;
constexpr UINT TBM_SETRANGEMAX = WM_USER + 8;
constexpr UINT TBM_CLEARTICS = WM_USER + 9;
constexpr UINT TBM_GETNUMTICS = WM_USER + 16;
constexpr UINT TBM_SETTICFREQ = WM_USER + 20;
constexpr UINT TBM_SETPAGESIZE = WM_USER + 21;
constexpr UINT TBM_GETPAGESIZE = WM_USER + 22;
constexpr UINT TBM_SETLINESIZE = WM_USER + 23;
constexpr UINT TBM_GETLINESIZE = WM_USER + 24;
constexpr UINT TBM_GETTHUMBRECT = WM_USER + 25;
constexpr UINT TBM_GETCHANNELRECT = WM_USER + 26;

// Scroll codes a trackbar sends in WM_HSCROLL / WM_VSCROLL
constexpr WORD TB_LINEUP = 0;
constexpr WORD TB_LINEDOWN = 1;
constexpr WORD TB_PAGEUP = 2;
constexpr WORD TB_PAGEDOWN = 3;
constexpr WORD TB_THUMBPOSITION = 4;
constexpr WORD TB_THUMBTRACK = 5;
constexpr WORD TB_TOP = 6;
constexpr WORD TB_BOTTOM = 7;
constexpr WORD TB_ENDTRACK = 8;

// Common notification codes
constexpr UINT NM_FIRST = 0;
// Unsigned subtraction wraps: NM_FIRST - 1 is 0xFFFFFFFF, so codes count down from the top of the
// UINT range.
constexpr UINT NM_OUTOFMEMORY = NM_FIRST - 1;
constexpr UINT NM_CLICK = NM_FIRST - 2;
constexpr UINT NM_DBLCLK = NM_FIRST - 3;
constexpr UINT NM_RETURN = NM_FIRST - 4;
constexpr UINT NM_RCLICK = NM_FIRST - 5;
constexpr UINT NM_SETFOCUS = NM_FIRST - 7;
constexpr UINT NM_KILLFOCUS = NM_FIRST - 8;
constexpr UINT NM_CUSTOMDRAW = NM_FIRST - 12;
constexpr UINT NM_HOVER = NM_FIRST - 13;
constexpr UINT NM_RELEASEDCAPTURE = NM_FIRST - 16;

// Custom draw
constexpr DWORD CDDS_PREPAINT = 0x1;
constexpr DWORD CDDS_POSTPAINT = 0x2;
// Stages are values, not separate bits: 0x3 equals CDDS_PREPAINT | CDDS_POSTPAINT, so compare
// dwDrawStage whole.
constexpr DWORD CDDS_PREERASE = 0x3;
constexpr DWORD CDDS_POSTERASE = 0x4;
constexpr DWORD CDDS_ITEM = 0x10000;
// 0x10000 | 0x1 gives 0x10001, distinct from the whole-control stage 0x1.
constexpr DWORD CDDS_ITEMPREPAINT = CDDS_ITEM | CDDS_PREPAINT;
constexpr DWORD CDDS_ITEMPOSTPAINT = CDDS_ITEM | CDDS_POSTPAINT;
constexpr LRESULT CDRF_DODEFAULT = 0x0;
constexpr LRESULT CDRF_NEWFONT = 0x2;
constexpr LRESULT CDRF_SKIPDEFAULT = 0x4;
constexpr LRESULT CDRF_NOTIFYPOSTPAINT = 0x10;
constexpr LRESULT CDRF_NOTIFYITEMDRAW = 0x20;
constexpr UINT CDIS_SELECTED = 0x1;
constexpr UINT CDIS_GRAYED = 0x2;
constexpr UINT CDIS_DISABLED = 0x4;
constexpr UINT CDIS_FOCUS = 0x10;
// Parts of a trackbar in custom draw (dwItemSpec)
constexpr DWORD_PTR TBCD_TICS = 1;
constexpr DWORD_PTR TBCD_THUMB = 2;
constexpr DWORD_PTR TBCD_CHANNEL = 3;

struct NMCUSTOMDRAW {
  // Must stay first, so that the NMHDR pointer a WM_NOTIFY carries can be cast to this structure.
  NMHDR hdr;
  DWORD dwDrawStage;
  HDC hdc;
  RECT rc;
  DWORD_PTR dwItemSpec;
  UINT uItemState;
  LPARAM lItemlParam;
};
using LPNMCUSTOMDRAW = NMCUSTOMDRAW*;

extern "C" {
void WINAPI InitCommonControls();
}
