// The terminal face of the job status window: the progress bars that the
// device's status window holds are drawn as one line on the terminal, or,
// when the output is not a terminal, told in a few plain lines (a quarter of
// the page bar at a time), so that logs stay short.
#pragma once

#include "windows.h"

#include <cstdio>
#include <string>
#include <vector>

namespace plothost {

class progress_display {
 public:
  progress_display(std::FILE* out, bool terminal) : m_out(out), m_terminal(terminal) {}
  // Ends a line left open.
  ~progress_display();
  progress_display(const progress_display&) = delete;
  progress_display& operator=(const progress_display&) = delete;

  // Makes this display the window layer's observer; null stops observing.
  static void install(progress_display* display);

  // Hears of a change of a window.
  void observe(HWND window, UINT message);

  // The hand-over is done, every copy of it: the bars of the status window
  // last closed are shown full, should the device have left them short.
  void complete();

 private:
  struct bar {
    HWND window;
    HWND dialog;
    int last_shown;  // percent last drawn, -1 none
  };
  std::string line(const std::vector<int>& percents) const;
  void show(HWND dialog);
  void finish(HWND dialog);

  std::FILE* m_out;
  bool m_terminal;
  bool m_line_open = false;
  std::vector<bar> m_bars;
  std::vector<int> m_closed;  // the last closed window's bars, as last shown
};

// Progress through a file, told in bytes: "reading plot.hpgl 40%  8000 of 20000 bytes"
// on one line of a terminal, or a quarter at a time in plain lines.
class byte_progress {
 public:
  byte_progress(std::FILE* out, bool terminal, std::string label, long long total);
  ~byte_progress();  // ends a line left open
  byte_progress(const byte_progress&) = delete;
  byte_progress& operator=(const byte_progress&) = delete;
  void advance(long long done);

 private:
  std::FILE* m_out;
  bool m_terminal;
  std::string m_label;
  long long m_total;
  int m_last_shown = -1;
  bool m_line_open = false;
};

// The percentage of a bar's position in its range, 0 to 100.
int bar_percent(int range_min, int range_max, int position);

}  // namespace plothost
