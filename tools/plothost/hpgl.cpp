// HP-GL/2 reader of the host program.
#include "tools/plothost/hpgl.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdlib>

namespace hpgl {
namespace {

constexpr double max_coordinate = 1073741823.0;  // the language's range of plotter units
constexpr int pen_count = 256;
constexpr double pi = 3.14159265358979323846;
constexpr std::size_t max_warnings = 50;

const std::uint32_t default_colors[8] = {0xFFFFFF, 0x000000, 0xFF0000, 0x00FF00,
                                         0xFFFF00, 0x0000FF, 0xFF00FF, 0x00FFFF};

std::uint32_t default_color(int pen) { return pen >= 0 && pen < 8 ? default_colors[pen] : 0x000000; }

class reader {
 public:
  reader(const std::string& text, plot& out) : m_text(text), m_out(out) { initialize(); }

  bool run(std::string& error) {
    bool any = false;
    while (skip_separators()) {
      char a = m_text[m_pos];
      if (a == '\x1b') {
        skip_escape();
        continue;
      }
      if (!std::isalpha(static_cast<unsigned char>(a)) || m_pos + 1 >= m_text.size() ||
          !std::isalpha(static_cast<unsigned char>(m_text[m_pos + 1]))) {
        // Stray bytes between instructions (PJL lines, line ends) are passed over.
        ++m_pos;
        continue;
      }
      std::string name{static_cast<char>(std::toupper(a)),
                       static_cast<char>(std::toupper(static_cast<unsigned char>(m_text[m_pos + 1])))};
      m_pos += 2;
      std::vector<double> args;
      if (!read_numbers(name, args, error)) return false;
      instruction(name, args);
      any = true;
    }
    flush_stroke();
    if (!any) {
      error = "no HP-GL/2 instruction found";
      return false;
    }
    extent();
    return true;
  }

 private:
  void initialize() {
    flush_stroke();
    m_x = m_y = 0;
    m_absolute = true;
    m_pen_down = false;
    m_pen = 1;
    for (int p = 0; p < pen_count; ++p) {
      m_colors[p] = default_color(p);
      m_widths[p] = default_pen_width_mm;
    }
    m_polygon_mode = false;
    m_polygon.clear();
  }

  bool skip_separators() {
    while (m_pos < m_text.size()) {
      char c = m_text[m_pos];
      if (c == ';' || c == ',' || std::isspace(static_cast<unsigned char>(c))) {
        ++m_pos;
        continue;
      }
      if (c == '@' && m_text.compare(m_pos, 4, "@PJL") == 0) {
        std::size_t end = m_text.find('\n', m_pos);
        m_pos = end == std::string::npos ? m_text.size() : end + 1;
        continue;
      }
      return true;
    }
    return false;
  }

  // PCL escapes: ESC, then either a one-character command or a parameterised
  // one ending in an upper-case letter (ESC%-12345X, ESC%1B, ESC*c0P ...).
  void skip_escape() {
    ++m_pos;
    if (m_pos >= m_text.size()) return;
    char c = m_text[m_pos++];
    if (c != '%' && c != '&' && c != '*' && c != '(' && c != ')') return;
    while (m_pos < m_text.size()) {
      char t = m_text[m_pos++];
      if (t >= '@' && t <= 'Z') return;
    }
  }

  bool read_numbers(const std::string& name, std::vector<double>& args, std::string& error) {
    if (name == "LB") {  // label text runs to its terminator
      std::size_t end = m_text.find('\x03', m_pos);
      m_pos = end == std::string::npos ? m_text.size() : end + 1;
      return true;
    }
    if (name == "SM" || name == "DT") {  // a single character argument
      while (m_pos < m_text.size() && m_text[m_pos] != ';' && !std::isalpha(static_cast<unsigned char>(m_text[m_pos]))) ++m_pos;
      if (m_pos < m_text.size() && m_text[m_pos] != ';') ++m_pos;
      return true;
    }
    for (;;) {
      while (m_pos < m_text.size() && (m_text[m_pos] == ',' || m_text[m_pos] == ' ' || m_text[m_pos] == '\t' ||
                                       m_text[m_pos] == '\r' || m_text[m_pos] == '\n'))
        ++m_pos;
      if (m_pos >= m_text.size()) return true;
      char c = m_text[m_pos];
      if (!(std::isdigit(static_cast<unsigned char>(c)) || c == '-' || c == '+' || c == '.')) return true;
      std::size_t start = m_pos;
      if (c == '-' || c == '+') ++m_pos;
      bool digits = false;
      while (m_pos < m_text.size() && std::isdigit(static_cast<unsigned char>(m_text[m_pos]))) {
        ++m_pos;
        digits = true;
      }
      if (m_pos < m_text.size() && m_text[m_pos] == '.') {
        ++m_pos;
        while (m_pos < m_text.size() && std::isdigit(static_cast<unsigned char>(m_text[m_pos]))) {
          ++m_pos;
          digits = true;
        }
      }
      if (!digits) {
        error = "malformed number in " + name + " at byte " + std::to_string(start);
        return false;
      }
      double v = std::strtod(m_text.substr(start, m_pos - start).c_str(), nullptr);
      args.push_back(std::clamp(v, -max_coordinate, max_coordinate));
    }
  }

  void warn(const std::string& text) {
    if (m_out.warnings.size() < max_warnings) m_out.warnings.push_back(text);
  }

  void instruction(const std::string& name, const std::vector<double>& a) {
    if (name == "IN") return initialize();
    if (name == "SP") {
      flush_stroke();
      int pen = a.empty() ? 0 : static_cast<int>(a[0]);
      m_pen = std::clamp(pen, 0, pen_count - 1);
      return;
    }
    if (name == "PC") return pen_color(a);
    if (name == "PW") return pen_width(a);
    if (name == "PU") return move(a, false, m_absolute);
    if (name == "PD") return move(a, true, m_absolute);
    if (name == "PA") {
      m_absolute = true;
      return move(a, m_pen_down, true);
    }
    if (name == "PR") {
      m_absolute = false;
      return move(a, m_pen_down, false);
    }
    if (name == "CI") return circle(a);
    if (name == "EA" || name == "ER" || name == "RA" || name == "RR") return rectangle(name, a);
    if (name == "PM") return polygon_mode(a.empty() ? 0 : static_cast<int>(a[0]));
    if (name == "FP") return fill_polygon(!a.empty() && static_cast<int>(a[0]) == 1 ? false : true);
    if (name == "EP") return edge_polygon();
    if (name == "LT") {
      if (!a.empty()) warn("LT: only solid lines are drawn");
      return;
    }
    if (name == "LB" || name == "SM" || name == "DT") {
      warn(name + ": not drawn");
      return;
    }
    warn("unknown instruction " + name + " skipped");
  }

  void pen_color(const std::vector<double>& a) {
    if (a.empty()) {
      for (int p = 0; p < pen_count; ++p) m_colors[p] = default_color(p);
      return;
    }
    int pen = std::clamp(static_cast<int>(a[0]), 0, pen_count - 1);
    if (a.size() < 4) {
      m_colors[pen] = default_color(pen);
      return;
    }
    auto c = [&](double v) { return static_cast<std::uint32_t>(std::clamp(std::lround(v), 0L, 255L)); };
    flush_stroke();
    m_colors[pen] = c(a[1]) << 16 | c(a[2]) << 8 | c(a[3]);
  }

  void pen_width(const std::vector<double>& a) {
    flush_stroke();
    double w = a.empty() ? default_pen_width_mm : std::clamp(a[0], 0.0, 100.0);
    if (a.size() >= 2) {
      m_widths[std::clamp(static_cast<int>(a[1]), 0, pen_count - 1)] = w;
      return;
    }
    for (double& pw : m_widths) pw = w;
  }

  void move(const std::vector<double>& a, bool down, bool absolute) {
    if (down != m_pen_down) flush_stroke();
    m_pen_down = down;
    for (std::size_t i = 0; i + 1 < a.size(); i += 2) {
      double x = absolute ? a[i] : m_x + a[i];
      double y = absolute ? a[i + 1] : m_y + a[i + 1];
      if (m_polygon_mode) {
        if (!down || m_polygon.empty()) {
          m_polygon.push_back({{x, y}});
        } else {
          if (m_polygon.back().empty()) m_polygon.back().push_back({m_x, m_y});
          m_polygon.back().push_back({x, y});
        }
      } else if (down) {
        if (m_stroke.empty()) m_stroke.push_back({m_x, m_y});
        m_stroke.push_back({x, y});
      }
      m_x = x;
      m_y = y;
    }
    if (a.size() % 2) warn("odd number of coordinates: last one ignored");
  }

  std::vector<point> circle_points(double r, double chord_deg) const {
    chord_deg = std::clamp(chord_deg, 0.5, 180.0);
    int n = std::max(3, static_cast<int>(std::ceil(360.0 / chord_deg)));
    std::vector<point> c;
    c.reserve(static_cast<std::size_t>(n));
    for (int i = 0; i < n; ++i) {
      double t = 2 * pi * i / n;
      c.push_back({m_x + r * std::cos(t), m_y + r * std::sin(t)});
    }
    return c;
  }

  void circle(const std::vector<double>& a) {
    if (a.empty()) return warn("CI without a radius");
    std::vector<point> c = circle_points(std::fabs(a[0]), a.size() > 1 ? a[1] : 5.0);
    if (m_polygon_mode) {
      m_polygon.push_back(std::move(c));
      return;
    }
    flush_stroke();
    add_stroke({std::move(c)}, true);
  }

  void rectangle(const std::string& name, const std::vector<double>& a) {
    if (a.size() < 2) return warn(name + " without a corner");
    bool relative = name[1] == 'R';
    double x = relative ? m_x + a[0] : a[0];
    double y = relative ? m_y + a[1] : a[1];
    std::vector<point> r = {{m_x, m_y}, {x, m_y}, {x, y}, {m_x, y}};
    flush_stroke();
    if (name[0] == 'E') return add_stroke({std::move(r)}, true);
    m_out.shapes.push_back({shape::fill, {std::move(r)}, true, true, 0, m_colors[m_pen]});
  }

  void polygon_mode(int mode) {
    flush_stroke();
    if (mode == 0) {
      m_polygon.clear();
      m_polygon.push_back({{m_x, m_y}});
      m_polygon_mode = true;
      return;
    }
    if (!m_polygon_mode) return warn("PM outside polygon mode");
    if (mode == 1) m_polygon.push_back({});  // next point starts a new subpolygon
    if (mode == 2) m_polygon_mode = false;
  }

  std::vector<std::vector<point>> polygon_contours() const {
    std::vector<std::vector<point>> contours;
    for (const auto& c : m_polygon)
      if (c.size() >= 2) contours.push_back(c);
    return contours;
  }

  void fill_polygon(bool even_odd) {
    flush_stroke();
    auto contours = polygon_contours();
    if (contours.empty()) return;
    m_out.shapes.push_back({shape::fill, std::move(contours), true, even_odd, 0, m_colors[m_pen]});
  }

  void edge_polygon() {
    flush_stroke();
    auto contours = polygon_contours();
    if (!contours.empty()) add_stroke(std::move(contours), true);
  }

  void add_stroke(std::vector<std::vector<point>> contours, bool closed) {
    m_out.shapes.push_back({shape::stroke, std::move(contours), closed, false, m_widths[m_pen], m_colors[m_pen]});
  }

  void flush_stroke() {
    if (m_stroke.size() >= 2) add_stroke({std::move(m_stroke)}, false);
    m_stroke.clear();
  }

  void extent() {
    bool first = true;
    for (const shape& s : m_out.shapes) {
      double half = s.kind == shape::stroke ? s.width_mm * units_per_mm / 2 : 0;
      for (const auto& c : s.contours)
        for (const point& p : c) {
          if (first) {
            m_out.min_x = p.x - half, m_out.max_x = p.x + half;
            m_out.min_y = p.y - half, m_out.max_y = p.y + half;
            first = false;
          }
          m_out.min_x = std::min(m_out.min_x, p.x - half);
          m_out.max_x = std::max(m_out.max_x, p.x + half);
          m_out.min_y = std::min(m_out.min_y, p.y - half);
          m_out.max_y = std::max(m_out.max_y, p.y + half);
        }
    }
  }

  const std::string& m_text;
  plot& m_out;
  std::size_t m_pos = 0;
  double m_x = 0, m_y = 0;
  bool m_absolute = true;
  bool m_pen_down = false;
  int m_pen = 1;
  std::uint32_t m_colors[pen_count];
  double m_widths[pen_count];
  bool m_polygon_mode = false;
  std::vector<std::vector<point>> m_polygon;
  std::vector<point> m_stroke;
};

}  // namespace

bool parse(const std::string& text, plot& out, std::string& error) {
  out = plot{};
  reader r(text, out);
  return r.run(error);
}

}  // namespace hpgl
