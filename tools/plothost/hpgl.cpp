// HP-GL/2 reader of the host program.
#include "tools/plothost/hpgl.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdlib>
#include <cstring>

namespace hpgl {
namespace {

constexpr double max_coordinate = 1073741823.0;  // the language's range of plotter units
constexpr int pen_count = 256;
constexpr double pi = 3.14159265358979323846;
constexpr std::size_t max_warnings = 50;
// Arguments kept of an instruction other than a move; the subset needs a few.
constexpr std::size_t max_arguments = 16;
// Longest number we read; anything longer is malformed.
constexpr std::size_t max_number_length = 400;

const std::uint32_t default_colors[8] = {0xFFFFFF, 0x000000, 0xFF0000, 0x00FF00,
                                         0xFFFF00, 0x0000FF, 0xFF00FF, 0x00FFFF};

std::uint32_t default_color(int pen) { return pen >= 0 && pen < 8 ? default_colors[pen] : 0x000000; }


bool is_alpha(char c) { return std::isalpha(static_cast<unsigned char>(c)) != 0; }
bool is_digit(char c) { return std::isdigit(static_cast<unsigned char>(c)) != 0; }
bool is_number_start(char c) { return is_digit(c) || c == '-' || c == '+' || c == '.'; }
bool is_argument_gap(char c) { return c == ',' || c == ' ' || c == '\t' || c == '\r' || c == '\n'; }

}  // namespace

// The reader proper: the byte scanner keeps only the bytes of a token that a
// piece of input cut short; the instructions act on the pen as they come.
class stream_reader::state {
 public:
  explicit state(shape_sink sink) : m_sink(std::move(sink)) { initialize(); }

  bool feed(const char* data, std::size_t size, std::string& error) {
    m_buffer.erase(0, m_pos);
    m_offset += m_pos;
    m_pos = 0;
    m_buffer.append(data, size);
    return scan(false, error);
  }

  bool finish(std::string& error) {
    if (!scan(true, error)) return false;
    if (m_mode == mode::numbers) end_instruction();
    flush_stroke();
    if (!m_any) {
      error = "no HP-GL/2 instruction found";
      return false;
    }
    return true;
  }

  const std::vector<std::string>& warnings() const { return m_warnings; }

 private:
  enum class mode { between, escape, escape_parameters, pjl_line, label, character_argument, numbers };

  std::size_t left() const { return m_buffer.size() - m_pos; }

  // Runs over the buffer; false on an error. Without final, a token that
  // reaches the end of the buffer waits for the next piece.
  bool scan(bool final, std::string& error) {
    while (m_pos < m_buffer.size()) {
      const char c = m_buffer[m_pos];
      switch (m_mode) {
        case mode::between:
          if (c == ';' || c == ',' || std::isspace(static_cast<unsigned char>(c))) {
            ++m_pos;
            continue;
          }
          if (c == '@') {
            if (left() < 4 && !final) return true;
            if (m_buffer.compare(m_pos, 4, "@PJL") == 0) {
              m_mode = mode::pjl_line;
              m_pos += 4;
              continue;
            }
          }
          if (c == '\x1b') {
            ++m_pos;
            m_mode = mode::escape;
            continue;
          }
          if (!is_alpha(c)) {
            // Stray bytes between instructions (PJL lines, line ends) are passed over.
            ++m_pos;
            continue;
          }
          if (left() < 2) {
            if (!final) return true;
            ++m_pos;
            continue;
          }
          if (!is_alpha(m_buffer[m_pos + 1])) {
            ++m_pos;
            continue;
          }
          m_name[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
          m_name[1] = static_cast<char>(std::toupper(static_cast<unsigned char>(m_buffer[m_pos + 1])));
          m_pos += 2;
          begin_instruction();
          continue;
        case mode::escape:
          // PCL escapes: ESC, then either a one-character command or a
          // parameterised one ending in an upper-case letter (ESC%-12345X ...).
          ++m_pos;
          m_mode = (c == '%' || c == '&' || c == '*' || c == '(' || c == ')') ? mode::escape_parameters : mode::between;
          continue;
        case mode::escape_parameters:
          ++m_pos;
          if (c >= '@' && c <= 'Z') m_mode = mode::between;
          continue;
        case mode::pjl_line:
          ++m_pos;
          if (c == '\n') m_mode = mode::between;
          continue;
        case mode::label:  // label text runs to its terminator
          ++m_pos;
          if (c == '\x03') m_mode = mode::between;
          continue;
        case mode::character_argument:
          if (c == ';') {
            m_mode = mode::between;
            continue;
          }
          ++m_pos;
          if (is_alpha(c)) m_mode = mode::between;
          continue;
        case mode::numbers: {
          if (is_argument_gap(c)) {
            ++m_pos;
            continue;
          }
          if (!is_number_start(c)) {
            end_instruction();
            continue;
          }
          const std::size_t start = m_pos;
          std::size_t p = m_pos;
          if (c == '-' || c == '+') ++p;
          bool digits = false;
          while (p < m_buffer.size() && is_digit(m_buffer[p])) ++p, digits = true;
          if (p < m_buffer.size() && m_buffer[p] == '.') {
            ++p;
            while (p < m_buffer.size() && is_digit(m_buffer[p])) ++p, digits = true;
          }
          if (p == m_buffer.size() && !final && p - start <= max_number_length) return true;
          if (!digits || p - start > max_number_length) {
            error = "malformed number in " + std::string(m_name, 2) + " at byte " + std::to_string(m_offset + start);
            return false;
          }
          char text[max_number_length + 1];
          std::memcpy(text, m_buffer.data() + start, p - start);
          text[p - start] = '\0';
          m_pos = p;
          argument(std::clamp(std::strtod(text, nullptr), -max_coordinate, max_coordinate));
          continue;
        }
      }
    }
    return true;
  }

  bool is(const char* name) const { return m_name[0] == name[0] && m_name[1] == name[1]; }

  void begin_instruction() {
    m_any = true;
    m_arguments.clear();
    m_pending = false;
    m_dropped = false;
    m_mode = mode::numbers;
    if (is("LB")) {
      m_mode = mode::label;
    } else if (is("SM") || is("DT")) {
      m_mode = mode::character_argument;
    } else if (is("PU")) {
      m_move = true, begin_move(false, m_absolute);
    } else if (is("PD")) {
      m_move = true, begin_move(true, m_absolute);
    } else if (is("PA")) {
      m_absolute = true;
      m_move = true, begin_move(m_pen_down, true);
    } else if (is("PR")) {
      m_absolute = false;
      m_move = true, begin_move(m_pen_down, false);
    } else {
      m_move = false;
    }
    if (m_mode != mode::numbers) instruction(std::string(m_name, 2), m_arguments);
  }

  void argument(double v) {
    if (m_move) {
      if (!m_pending) {
        m_pending_x = v;
        m_pending = true;
        return;
      }
      m_pending = false;
      move_to(m_pending_x, v);
      return;
    }
    if (m_arguments.size() < max_arguments)
      m_arguments.push_back(v);
    else
      m_dropped = true;
  }

  void end_instruction() {
    m_mode = mode::between;
    if (m_move) {
      if (m_pending) warn("odd number of coordinates: last one ignored");
      return;
    }
    if (m_dropped) warn(std::string(m_name, 2) + ": arguments past the " + std::to_string(max_arguments) + "th ignored");
    instruction(std::string(m_name, 2), m_arguments);
  }

  void emit(shape&& s) { m_sink(std::move(s)); }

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

  void warn(const std::string& text) {
    if (m_warnings.size() < max_warnings) m_warnings.push_back(text);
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

  // The pen state of a move instruction, before its coordinates.
  void begin_move(bool down, bool absolute) {
    if (down != m_pen_down) flush_stroke();
    m_pen_down = down;
    m_move_absolute = absolute;
  }

  // One coordinate pair of a move instruction.
  void move_to(double ax, double ay) {
    const bool down = m_pen_down;
    double x = m_move_absolute ? ax : m_x + ax;
    double y = m_move_absolute ? ay : m_y + ay;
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
      if (m_stroke.size() >= stroke_piece_points) {
        const point last = m_stroke.back();
        flush_stroke();
        m_stroke.push_back(last);
      }
    }
    m_x = x;
    m_y = y;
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
    emit({shape::fill, {std::move(r)}, true, true, 0, m_colors[m_pen]});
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
    emit({shape::fill, std::move(contours), true, even_odd, 0, m_colors[m_pen]});
  }

  void edge_polygon() {
    flush_stroke();
    auto contours = polygon_contours();
    if (!contours.empty()) add_stroke(std::move(contours), true);
  }

  void add_stroke(std::vector<std::vector<point>> contours, bool closed) {
    emit({shape::stroke, std::move(contours), closed, false, m_widths[m_pen], m_colors[m_pen]});
  }

  void flush_stroke() {
    if (m_stroke.size() >= 2) add_stroke({std::move(m_stroke)}, false);
    m_stroke.clear();
  }

  shape_sink m_sink;
  std::string m_buffer;
  std::size_t m_pos = 0;
  std::size_t m_offset = 0;  // bytes before the buffer
  mode m_mode = mode::between;
  char m_name[2] = {0, 0};
  bool m_any = false;
  std::vector<double> m_arguments;
  bool m_dropped = false;
  bool m_move = false;
  bool m_move_absolute = true;
  bool m_pending = false;
  double m_pending_x = 0;
  std::vector<std::string> m_warnings;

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

stream_reader::stream_reader(shape_sink sink) : m_state(std::make_unique<state>(std::move(sink))) {}
stream_reader::~stream_reader() = default;
bool stream_reader::feed(const char* data, std::size_t size, std::string& error) {
  return m_state->feed(data, size, error);
}
bool stream_reader::finish(std::string& error) { return m_state->finish(error); }
const std::vector<std::string>& stream_reader::warnings() const { return m_state->warnings(); }

void extent::add(const shape& s) {
  const double half = s.kind == shape::stroke ? s.width_mm * units_per_mm / 2 : 0;
  for (const auto& c : s.contours)
    for (const point& p : c) {
      if (empty) {
        min_x = p.x - half, max_x = p.x + half;
        min_y = p.y - half, max_y = p.y + half;
        empty = false;
      }
      min_x = std::min(min_x, p.x - half);
      max_x = std::max(max_x, p.x + half);
      min_y = std::min(min_y, p.y - half);
      max_y = std::max(max_y, p.y + half);
    }
}

bool parse(const std::string& text, plot& out, std::string& error) {
  out = plot{};
  extent bounds;
  stream_reader reader([&](shape&& s) {
    bounds.add(s);
    out.shapes.push_back(std::move(s));
  });
  const bool ok = reader.feed(text.data(), text.size(), error) && reader.finish(error);
  out.warnings = reader.warnings();
  if (!ok) return false;
  out.min_x = bounds.min_x, out.min_y = bounds.min_y, out.max_x = bounds.max_x, out.max_y = bounds.max_y;
  return true;
}

}  // namespace hpgl
