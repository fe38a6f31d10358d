// The terminal face of the job status window.
#include "progress.h"

#include "win32_platform.h"

#include <algorithm>
#include <cstring>
#include <string>

namespace plothost {

namespace {

constexpr int bar_columns = 30;
constexpr int plain_step = 25;  // percent between plain lines

progress_display*& installed() {
  static progress_display* display = nullptr;
  return display;
}

void observer(HWND window, UINT message) {
  if (installed()) installed()->observe(window, message);
}

bool is_progress_bar(const win32::window_info& w) { return strcasecmp(w.class_name.c_str(), "msctls_progress32") == 0; }

std::string drawn_bar(int percent) {
  const int filled = percent * bar_columns / 100;
  return "[" + std::string(static_cast<std::size_t>(filled), '#') +
         std::string(static_cast<std::size_t>(bar_columns - filled), ' ') + "]";
}

}  // namespace

int bar_percent(int range_min, int range_max, int position) {
  if (range_max <= range_min) return position > range_min ? 100 : 0;
  const long long p = (static_cast<long long>(position) - range_min) * 100 / (range_max - range_min);
  return p < 0 ? 0 : p > 100 ? 100 : static_cast<int>(p);
}

byte_progress::byte_progress(std::FILE* out, bool terminal, std::string label, long long total)
    : m_out(out), m_terminal(terminal), m_label(std::move(label)), m_total(total) {}

byte_progress::~byte_progress() {
  if (m_line_open) std::fputc('\n', m_out);
}

void byte_progress::advance(long long done) {
  const int percent = m_total > 0 ? static_cast<int>(std::min<long long>(done * 100 / m_total, 100)) : 100;
  if (percent == m_last_shown) return;
  const bool plain_due = m_last_shown < 0 || percent / plain_step != m_last_shown / plain_step;
  m_last_shown = percent;
  char sizes[64];
  std::snprintf(sizes, sizeof sizes, "%lld of %lld bytes", done, m_total);
  if (m_terminal) {
    std::fprintf(m_out, "\r%s %s %d%%  %s", m_label.c_str(), drawn_bar(percent).c_str(), percent, sizes);
    m_line_open = true;
  } else if (plain_due) {
    std::fprintf(m_out, "%s %d%%  %s\n", m_label.c_str(), percent, sizes);
  } else {
    return;
  }
  std::fflush(m_out);
}

progress_display::~progress_display() {
  if (installed() == this) install(nullptr);
  if (m_line_open) std::fputc('\n', m_out);
}

void progress_display::install(progress_display* display) {
  installed() = display;
  win32::set_window_observer(display ? observer : nullptr);
}

void progress_display::observe(HWND window, UINT message) {
  win32::window_info w;
  if (!win32::window_state(window, w)) {
    // A window that is gone takes its bars with it.
    for (auto it = m_bars.begin(); it != m_bars.end();)
      it = it->window == window || it->dialog == window ? m_bars.erase(it) : it + 1;
    return;
  }
  if (message == WM_CLOSE || message == WM_DESTROY) {
    finish(window);
    return;
  }
  if (!is_progress_bar(w)) return;
  HWND dialog = GetParent(window);
  bool known = false;
  for (const bar& b : m_bars) known = known || b.window == window;
  if (!known) m_bars.push_back(bar{window, dialog, -1});
  show(dialog);
}

// The line of a status window's bars at these percentages: the page bar, and
// before it the copies bar when the window has two.
std::string progress_display::line(const std::vector<int>& percents) const {
  std::string text = "plotting";
  for (std::size_t i = 0; i < percents.size(); ++i) {
    text += percents.size() > 1 && i == 0 ? "  copies " : "  page ";
    text += m_terminal ? drawn_bar(percents[i]) + " " : std::string();
    text += std::to_string(percents[i]) + "%";
  }
  return text;
}

void progress_display::show(HWND dialog) {
  std::vector<bar*> bars;
  for (bar& b : m_bars)
    if (b.dialog == dialog) bars.push_back(&b);
  if (bars.empty()) return;
  std::vector<int> percents;
  bool changed = false;
  bool plain_due = false;
  for (std::size_t i = 0; i < bars.size(); ++i) {
    win32::window_info w;
    if (!win32::window_state(bars[i]->window, w)) continue;
    const int percent = bar_percent(w.range_min, w.range_max, w.position);
    const bool copies = bars.size() > 1 && i == 0;
    if (percent != bars[i]->last_shown) {
      changed = true;
      // Plain lines follow the page bar only, a quarter at a time.
      if (!copies && (bars[i]->last_shown < 0 || percent / plain_step != bars[i]->last_shown / plain_step))
        plain_due = true;
      bars[i]->last_shown = percent;
    }
    percents.push_back(percent);
  }
  if (!changed) return;
  const std::string text = line(percents);
  if (m_terminal) {
    std::fprintf(m_out, "\r%s", text.c_str());
    m_line_open = true;
  } else if (plain_due) {
    std::fprintf(m_out, "%s\n", text.c_str());
  }
  std::fflush(m_out);
}

// The window's line stays open on a terminal, for complete() to fill.
void progress_display::finish(HWND dialog) {
  std::vector<int> closed;
  for (auto it = m_bars.begin(); it != m_bars.end();) {
    if (it->dialog == dialog) {
      closed.push_back(it->last_shown);
      it = m_bars.erase(it);
    } else {
      ++it;
    }
  }
  if (!closed.empty()) m_closed = std::move(closed);
}

void progress_display::complete() {
  if (m_closed.empty()) return;
  bool short_of_full = false;
  for (int& percent : m_closed) {
    short_of_full = short_of_full || percent != 100;
    percent = 100;
  }
  if (!short_of_full) return;
  std::fprintf(m_out, m_terminal ? "\r%s" : "%s\n", line(m_closed).c_str());
  m_line_open = m_terminal;
  std::fflush(m_out);
}

}  // namespace plothost
