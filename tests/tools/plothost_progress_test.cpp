// The terminal face of the job status window.
#include <gtest/gtest.h>

#include "captured_output.h"

#include "tools/plothost/progress.h"

#include "windows.h"

#include <cstdio>
#include <string>

namespace {

// Sends progress bar messages to real window handles, as a device's status window would, and
// checks the text that progress_display writes for them. Each test installs the display before it
// creates the dialog and its bars, and uninstalls it before the display goes out of scope; the
// output is read after that. A lone bar is reported as the page, while of two bars the first and
// upper one is the copies.
HWND make_bar(HWND dialog, int y, int range) {
  HWND bar = CreateWindowExA(
      0, "msctls_progress32", "", WS_CHILD | WS_VISIBLE, 15, y, 300, 20, dialog, nullptr, nullptr, nullptr);
  // The range is packed into one parameter, the minimum in the low word and the maximum in the
  // high word, so it must fit in 16 bits.
  SendMessageA(bar, PBM_SETRANGE, 0, MAKELPARAM(0, range));
  SendMessageA(bar, PBM_SETSTEP, 1, 0);
  return bar;
}

int count(const std::string& text, const std::string& what) {
  // The search resumes one character after each hit, so overlapping matches would count too.
  int n = 0;
  for (std::size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) ++n;
  return n;
}

TEST(PlothostProgress, PlainOutputTellsAQuarterOfThePageAtATime) {
  captured out;
  {
    plothost::progress_display display(out.file, false);
    plothost::progress_display::install(&display);
    HWND dialog = CreateWindowExA(0, "#32770", "status", WS_POPUP, 0, 0, 400, 100, nullptr, nullptr, nullptr, nullptr);
    HWND page = make_bar(dialog, 25, 400);
    for (int i = 0; i < 400; ++i) SendMessageA(page, PBM_STEPIT, 0, 0);
    DestroyWindow(dialog);
    plothost::progress_display::install(nullptr);
  }
  const std::string text = out.str();
  // 400 steps may produce only five lines, and just one of them at 100%: destroying the window
  // must not repeat it.
  EXPECT_EQ(count(text, "\n"), 5) << text;
  EXPECT_EQ(count(text, "page 100%"), 1) << text;
  // Plain output may go to a file, so it must not redraw with carriage returns.
  EXPECT_EQ(text.find('\r'), std::string::npos);
}

TEST(PlothostProgress, TerminalOutputRedrawsOneLineWithBothBars) {
  captured out;
  {
    plothost::progress_display display(out.file, true);
    plothost::progress_display::install(&display);
    HWND dialog = CreateWindowExA(0, "#32770", "status", WS_POPUP, 0, 0, 400, 100, nullptr, nullptr, nullptr, nullptr);
    HWND copies = make_bar(dialog, 25, 100);
    HWND page = make_bar(dialog, 75, 10);
    for (int i = 0; i < 50; ++i) SendMessageA(copies, PBM_STEPIT, 0, 0);
    for (int i = 0; i < 10; ++i) SendMessageA(page, PBM_STEPIT, 0, 0);
    EndDialog(dialog, 0);
    // The display is taken out before the window is destroyed, so the single line break expected
    // below cannot depend on DestroyWindow.
    plothost::progress_display::install(nullptr);
    DestroyWindow(dialog);
  }
  const std::string text = out.str();
  // 50 steps of the copies and 10 of the page make 60 messages, and each must redraw the line.
  EXPECT_GE(count(text, "\r"), 60) << text;
  EXPECT_EQ(count(text, "\n"), 1) << text;
  // A bar is 30 cells wide, so 50% fills 15 of them.
  EXPECT_NE(text.find("copies [###############               ] 50%"), std::string::npos) << text;
  EXPECT_NE(text.find("page [##############################] 100%"), std::string::npos) << text;
}

// A device that leaves its bars short of full at the end of a finished
// hand-over (the copies bar stepped by a rounded share, the page bar reset for
// a copy that does not come): the bars end full, on one line of a terminal.
TEST(PlothostProgress, AFinishedHandOverEndsWithEveryBarFull) {
  for (const bool terminal : {false, true}) {
    captured out;
    {
      plothost::progress_display display(out.file, terminal);
      plothost::progress_display::install(&display);
      HWND dialog =
          CreateWindowExA(0, "#32770", "status", WS_POPUP, 0, 0, 400, 100, nullptr, nullptr, nullptr, nullptr);
      HWND copies = make_bar(dialog, 25, 100);
      HWND page = make_bar(dialog, 75, 10);
      for (int i = 0; i < 99; ++i) SendMessageA(copies, PBM_STEPIT, 0, 0);
      for (int i = 0; i < 10; ++i) SendMessageA(page, PBM_STEPIT, 0, 0);
      // At this point the copies stand at 99% and the page is back at 0%, so the full bars
      // expected below can only come from complete.
      SendMessageA(page, PBM_SETPOS, 0, 0);
      EndDialog(dialog, 0);
      DestroyWindow(dialog);
      // Called when the dialog is already gone, so the display must still know which bars it had.
      display.complete();
      plothost::progress_display::install(nullptr);
    }
    const std::string text = out.str();
    // The text ends in a line break, which starting at size - 2 steps over. The search then finds
    // the separator before the last line, and if there is none, npos + 1 wraps to 0 and the whole
    // text is taken.
    const std::string last = text.substr(text.find_last_of(terminal ? '\r' : '\n', text.size() - 2) + 1);
    EXPECT_EQ(last,
              terminal ? "plotting  copies [##############################] 100%  page "
                         "[##############################] 100%\n"
                       : "plotting  copies 100%  page 100%\n")
        << text;
    if (terminal) {
      EXPECT_EQ(count(text, "\n"), 1) << text;
    }
  }
}

TEST(PlothostProgress, PercentOfARange) {
  EXPECT_EQ(plothost::bar_percent(0, 200, 50), 25);
  // An empty range must not lead to a division by zero: it counts as 0% at its start and 100%
  // beyond it.
  EXPECT_EQ(plothost::bar_percent(0, 0, 0), 0);
  EXPECT_EQ(plothost::bar_percent(0, 0, 1), 100);
  // Positions outside the range are held to its ends; unclamped, 30 in 10 to 20 would give 200%
  // and 0 would give -100%.
  EXPECT_EQ(plothost::bar_percent(10, 20, 30), 100);
  EXPECT_EQ(plothost::bar_percent(10, 20, 0), 0);
}

}  // namespace
