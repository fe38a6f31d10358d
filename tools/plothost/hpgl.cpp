// HP-GL/2 reader of the host program.
#include "tools/plothost/hpgl.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <charconv>
#include <cmath>
#include <cstring>

namespace hpgl {
namespace {

// Turns HP-GL/2 bytes, arriving in pieces of any size, into strokes and fills passed one by one to
// a sink. Each piece joins the unread rest of the last one; a scanner splits the bytes into
// two-letter instructions and numbers, and every instruction acts on one shared set of pen,
// scaling and polygon state. Moves are carried out pair by pair as they are read, other
// instructions once their arguments end. Open strokes wait in a buffer that is emptied at pen
// changes, so the end of the input must be announced for the last one to come out. The one-call
// parse collects the shapes and their extent.
constexpr double max_coordinate = 1073741823.0;  // the language's range of plotter units
constexpr int pen_count = 256;
constexpr double pi = 3.14159265358979323846;
// Caps the memory that repeated warnings can take; past this many, further ones are dropped
// without a note.
constexpr std::size_t max_warnings = 50;
// Arguments kept of an instruction other than a move; the subset needs a few.
constexpr std::size_t max_arguments = 16;
// Longest number we read; anything longer is malformed.
constexpr std::size_t max_number_length = 400;
// Digits of a whole number that a double holds exactly (10^15 < 2^53).
constexpr std::size_t max_exact_digits = 15;

const std::uint32_t default_colors[8] = {
    0xFFFFFF, 0x000000, 0xFF0000, 0x00FF00, 0xFFFF00, 0x0000FF, 0xFF00FF, 0x00FFFF};

// Pens 8 and up start out black. Pen 0 is white, and that is also the pen an SP without arguments
// selects.
std::uint32_t default_color(int pen) { return pen >= 0 && pen < 8 ? default_colors[pen] : 0x000000; }

// The language's letters and digits are ASCII, whatever the locale.
bool is_alpha(char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }
bool is_digit(char c) { return c >= '0' && c <= '9'; }
bool is_space(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f'; }
char upper(char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c; }
bool is_number_start(char c) { return is_digit(c) || c == '-' || c == '+' || c == '.'; }
bool is_argument_gap(char c) { return c == ',' || c == ' ' || c == '\t' || c == '\r' || c == '\n'; }

// A number of the language: sign, digits, point, digits; read the same in
// every locale. Beyond what a double holds it is the range's end (or zero).
double number_value(const char* first, const char* last) {
  // The sign is taken off by hand because from_chars does not accept a leading plus.
  bool negative = false;
  if (*first == '+' || *first == '-') negative = *first++ == '-';
  double v = 0;
  const std::from_chars_result r = std::from_chars(first, last, v, std::chars_format::fixed);
  // On a range error from_chars leaves v untouched, so the digits decide: a nonzero digit ahead of
  // the point means too large, otherwise too small. A 1 with 350 zeros gives max_coordinate; a
  // point, 350 zeros and a 1 gives 0.
  if (r.ec == std::errc::result_out_of_range) {
    const char* nonzero = std::find_if(first, last, [](char c) { return c >= '1' && c <= '9'; });
    const char* point = std::find(first, last, '.');
    v = nonzero < point ? max_coordinate : 0.0;
  }
  // Holding the magnitude to max_coordinate also lets later code cast an argument to int without
  // overflow.
  v = std::min(v, max_coordinate);
  return negative ? -v : v;
}

// What a left-out instruction stands for in the report.
struct left_out_kind {
  const char* name;
  const char* one;
  const char* more;
};
// The order is fixed: the counting code uses the bare indices 0 for LB, 1 for SM and 2 for LT into
// m_left_out, which runs parallel to this table.
constexpr left_out_kind left_out_kinds[] = {{"LB", "label", "labels"},
                                            {"SM", "symbol mode", "symbol modes"},
                                            {"LT", "line type drawn solid", "line types drawn solid"}};

}  // namespace

// The reader proper: the byte scanner keeps only the bytes of a token that a
// piece of input cut short; the instructions act on the pen as they come.
class stream_reader::state {
 public:
  state(shape_sink sink, const page_frame& page) : m_sink(std::move(sink)), m_page(page) { initialize(); }

  // Consumed bytes are dropped and counted into m_offset before m_pos goes back to 0, so that
  // m_offset plus a buffer index stays a position in the whole input. If 1000 bytes were consumed,
  // index 5 of the new buffer is byte 1005.
  bool feed(const char* data, std::size_t size, std::string& error) {
    m_buffer.erase(0, m_pos);
    m_offset += m_pos;
    m_pos = 0;
    m_buffer.append(data, size);
    return scan(false, error);
  }

  // Nothing can follow now, so waiting tokens are taken as complete. An instruction that ran to
  // the end without a terminator is still in numbers mode and is carried out here, before the last
  // open stroke is handed on.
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

  // Builds the one-line report from both tallies: the kinds in table order, then the skipped names
  // in the order first met. One label and two DI give "left out: 1 label (LB); skipped: DI 2".
  std::string left_out() const {
    std::string drawn_not;
    for (std::size_t k = 0; k < std::size(left_out_kinds); ++k)
      if (m_left_out[k] > 0)
        drawn_not += (drawn_not.empty() ? "" : ", ") + std::to_string(m_left_out[k]) + " " +
                     (m_left_out[k] == 1 ? left_out_kinds[k].one : left_out_kinds[k].more) + " (" +
                     left_out_kinds[k].name + ")";
    std::string skipped;
    for (const auto& [name, count] : m_skipped)
      skipped += (skipped.empty() ? "" : ", ") + name + " " + std::to_string(count);
    if (drawn_not.empty() && skipped.empty()) return std::string();
    if (skipped.empty()) return "left out: " + drawn_not;
    if (drawn_not.empty()) return "skipped: " + skipped;
    return "left out: " + drawn_not + "; skipped: " + skipped;
  }

 private:
  // Says what the next byte means to scan. It is a member, not a local, so a label, an escape
  // sequence or an argument list may be spread over several pieces of input.
  enum class mode { between, escape, escape_parameters, pjl_line, label, terminator, character_argument, numbers };

  std::size_t left() const { return m_buffer.size() - m_pos; }

  // Runs over the buffer; false on an error. Without final, a token that
  // reaches the end of the buffer waits for the next piece.
  bool scan(bool final, std::string& error) {
    while (m_pos < m_buffer.size()) {
      const char c = m_buffer[m_pos];
      switch (m_mode) {
        case mode::between:
          if (c == ';' || c == ',' || is_space(c)) {
            ++m_pos;
            continue;
          }
          if (c == '@') {
            // Up to three bytes could still become the PJL prefix, so they wait for more. At the
            // end of the input the comparison simply fails and the bytes are passed over.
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
            // A single letter at the end of a piece may be half a name: "P" now and "U100" next
            // must read as PU.
            if (!final) return true;
            ++m_pos;
            continue;
          }
          // Only the first letter is dropped; the byte after it is looked at afresh, since it may
          // be an escape or a separator.
          if (!is_alpha(m_buffer[m_pos + 1])) {
            ++m_pos;
            continue;
          }
          m_name[0] = upper(c);
          m_name[1] = upper(m_buffer[m_pos + 1]);
          m_pos += 2;
          begin_instruction();
          continue;
        case mode::escape:
          // PCL escapes: ESC, then either a one-character command or a
          // parameterised one ending in an upper-case letter (ESC%-12345X ...).
          ++m_pos;
          // In ESC%-12345X the percent sign leads to the parameters, which run up to the X. ESC
          // followed by E is complete after the E.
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
          if (c == m_terminator) m_mode = mode::between;
          continue;
        case mode::terminator:  // DT: the character, then an optional mode
          // A bare DT restores the default terminator. The semicolon is left unread and is passed
          // over between instructions.
          if (c == ';') {
            m_terminator = '\x03';
            m_mode = mode::between;
            continue;
          }
          ++m_pos;
          m_terminator = c;
          // Going on in numbers mode swallows the optional mode argument; the DT that then ends
          // has no further effect, since the terminator is already set.
          m_mode = mode::numbers;
          continue;
        case mode::character_argument:  // SM: one character, or none to end symbol mode
          m_mode = mode::between;
          if (c == ';') continue;
          ++m_pos;
          ++m_left_out[1];
          continue;
        case mode::numbers: {
          if (is_argument_gap(c)) {
            ++m_pos;
            continue;
          }
          // Whatever cannot belong to a number ends the instruction and stays unread. A semicolon
          // is therefore not required: in PU10,10PD20,20 the P of PD ends the PU and then starts
          // its own instruction.
          if (!is_number_start(c)) {
            end_instruction();
            continue;
          }
          const std::size_t start = m_pos;
          std::size_t p = m_pos;
          if (c == '-' || c == '+') ++p;
          bool digits = false;
          // Whole numbers, the most of most files, are added up on the way.
          std::int64_t whole = 0;
          const std::size_t first_digit = p;
          while (p < m_buffer.size() && is_digit(m_buffer[p])) {
            // Digits past the fifteenth are counted through p but not added, so whole cannot
            // overflow; such numbers are read by number_value instead.
            if (p - first_digit < max_exact_digits) whole = whole * 10 + (m_buffer[p] - '0');
            ++p, digits = true;
          }
          bool fraction = false;
          if (p < m_buffer.size() && m_buffer[p] == '.') {
            ++p;
            while (p < m_buffer.size() && is_digit(m_buffer[p])) ++p, digits = true, fraction = true;
          }
          // A number touching the end of the buffer may go on in the next piece: "12" now and "34"
          // later is 1234. Nothing is consumed, and the number is scanned again from its start.
          // The length limit keeps an endless run of digits from filling the buffer.
          if (p == m_buffer.size() && !final && p - start <= max_number_length) return true;
          // Catches a sign or point without any digit as well as an overlong number. Reading stops
          // here with the byte position in the whole input.
          if (!digits || p - start > max_number_length) {
            error = "malformed number in " + std::string(m_name, 2) + " at byte " + std::to_string(m_offset + start);
            return false;
          }
          m_pos = p;
          if (!fraction && p - first_digit <= max_exact_digits) {
            // Exact: at most 15 digits fit a double's mantissa.
            const double v = std::min(static_cast<double>(whole), max_coordinate);
            argument(c == '-' ? -v : v);
            continue;
          }
          argument(number_value(m_buffer.data() + start, m_buffer.data() + p));
          continue;
        }
      }
    }
    return true;
  }

  bool is(const char* name) const { return m_name[0] == name[0] && m_name[1] == name[1]; }

  // Resets what belongs to a single instruction and picks how its bytes are read. Pen state and
  // coordinate mode of a move change here, before any coordinate, so PD alone already lowers the
  // pen.
  void begin_instruction() {
    m_any = true;
    m_arguments.clear();
    m_pending = false;
    m_dropped = false;
    m_mode = mode::numbers;
    if (is("LB")) {
      m_mode = mode::label;
    } else if (is("DT")) {
      m_mode = mode::terminator;
      m_move = false;
      return;
    } else if (is("SM")) {
      m_mode = mode::character_argument;
      m_move = false;
      return;
    } else if (is("PU")) {
      // PU and PD take the coordinate mode last set by PA or PR, whereas those two keep the pen as
      // it is. After PR, PD10,0 therefore draws 10 units to the right of the current position.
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
    if (m_mode == mode::label) ++m_left_out[0];
  }

  // Coordinates of a move are used up in pairs as they arrive and never stored, so a PD may have
  // any number of them. Other instructions collect theirs up to max_arguments.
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

  // A move has already been carried out, so only a leftover single coordinate is reported. Other
  // instructions run here with their full argument list.
  void end_instruction() {
    m_mode = mode::between;
    if (m_move) {
      if (m_pending) warn("odd number of coordinates: last one ignored");
      return;
    }
    if (m_dropped)
      warn(std::string(m_name, 2) + ": arguments past the " + std::to_string(max_arguments) + "th ignored");
    instruction(std::string(m_name, 2), m_arguments);
  }

  void emit(shape&& s) { m_sink(std::move(s)); }

  // Serves both construction and IN. The open stroke must go out first, while the old pen, colour
  // and width still apply; at construction there is none, so the sink is not called.
  void initialize() {
    flush_stroke();
    m_p1 = {0, 0};
    m_p2 = {m_page.width, m_page.height};
    m_scaling = false;
    m_terminator = '\x03';
    m_x = m_y = 0;
    m_absolute = true;
    m_pen_down = false;
    m_pen = 1;
    for (int p = 0; p < pen_count; ++p) {
      m_colors[p] = default_color(p);
      m_widths[p] = default_pen_width_mm;
    }
    m_polygon_mode = false;
    clear_polygon();
  }

  void warn(const std::string& text) {
    if (m_warnings.size() < max_warnings) m_warnings.push_back(text);
  }

  // Casting arguments to int drops fractions: SP2.7 selects pen 2. Names that match nothing are
  // tallied by skip and do not stop the reading.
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
    // Only FP1 fills by the non-zero rule; FP, FP0 and other values use even-odd.
    if (name == "FP") return fill_polygon(!a.empty() && static_cast<int>(a[0]) == 1 ? false : true);
    if (name == "EP") return edge_polygon();
    if (name == "IP") return input_p1_p2(a, 1.0, 1.0);
    // The arguments of IR are percentages of the page: on the default frame, 11880 units wide, 50
    // becomes 5940.
    if (name == "IR") return input_p1_p2(a, m_page.width / 100, m_page.height / 100);
    if (name == "SC") return scale(a);
    if (name == "LT") {
      if (!a.empty()) ++m_left_out[2];
      return;
    }
    if (name == "DT") return;
    skip(name);
  }

  void skip(const std::string& name) {
    for (auto& [skipped, count] : m_skipped)
      if (skipped == name) return void(++count);
    m_skipped.emplace_back(name, 1);
  }

  // IP and IR: P1, and P2 with it unless given; factor turns arguments into
  // plotter units. Without arguments both go back to the page's corners.
  void input_p1_p2(const std::vector<double>& a, double fx, double fy) {
    if (a.size() == 1) return warn("IP or IR with one coordinate ignored");
    if (a.empty()) {
      m_p1 = {0, 0};
      m_p2 = {m_page.width, m_page.height};
    } else if (a.size() == 2 || a.size() == 3) {
      const point p1{a[0] * fx, a[1] * fy};
      // P2 moves along with P1, so the frame keeps its size: with P2 at 11880,8400 and P1 at 0,0,
      // IP100,200 puts P2 at 11980,8600. This has to use the old m_p1 and so comes before it is
      // replaced.
      m_p2 = {m_p2.x + p1.x - m_p1.x, m_p2.y + p1.y - m_p1.y};
      m_p1 = p1;
    } else {
      m_p1 = {a[0] * fx, a[1] * fy};
      m_p2 = {a[2] * fx, a[3] * fy};
    }
    // The user units hang on P1 and P2, so an active mapping is worked out again from the stored
    // SC arguments.
    if (m_scaling) update_scaling();
  }

  // SC: user units mapped onto P1 and P2 (types 0 anisotropic, 1 isotropic
  // with the left and bottom share of the spare room, 2 a factor per axis);
  // without arguments, plotter units again.
  void scale(const std::vector<double>& a) {
    if (a.empty()) {
      m_scaling = false;
      return;
    }
    const int type = a.size() >= 5 ? static_cast<int>(a[4]) : 0;
    if (a.size() < 4 || type < 0 || type > 2)
      return warn("SC: " + std::to_string(a.size()) + " arguments or type " + std::to_string(type) +
                  " not understood; ignored");
    // Type 2 holds factors in the second and fourth place, which must not be zero. For the others
    // equal ends would divide by zero in update_scaling. A rejected SC leaves the earlier mapping
    // in force.
    if (type == 2 ? (a[1] == 0 || a[3] == 0) : (a[0] == a[1] || a[2] == a[3]))
      return warn("SC: an empty range of user units; ignored");
    m_sc_args = {a[0], a[1], a[2], a[3]};
    m_sc_type = type;
    m_sc_left = type == 1 && a.size() >= 6 ? std::clamp(a[5], 0.0, 100.0) : 50.0;
    m_sc_bottom = type == 1 && a.size() >= 7 ? std::clamp(a[6], 0.0, 100.0) : 50.0;
    m_scaling = true;
    update_scaling();
  }

  // The user-unit mapping for the current P1 and P2.
  void update_scaling() {
    const auto& [x0, x1, y0, y1] = m_sc_args;
    // The given minimum lands on P1: at user x0 the mapping yields m_p1.x - x0 * x1 + x0 * x1.
    if (m_sc_type == 2) return set_mapping({x1, y1}, {m_p1.x - x0 * x1, m_p1.y - y0 * y1});
    const double w = m_p2.x - m_p1.x, h = m_p2.y - m_p1.y;
    double fx = w / (x1 - x0), fy = h / (y1 - y0);
    double gap_x = 0, gap_y = 0;
    if (m_sc_type == 1) {
      // The smaller factor serves both axes and copysign keeps mirrored axes mirrored.
      // SC0,100,0,100,1 on 11880 by 8400 units gives 118.8 and 84; both become 84, and half of the
      // spare 3480 puts the origin at x 1740.
      const double f = std::min(std::fabs(fx), std::fabs(fy));
      fx = std::copysign(f, fx);
      fy = std::copysign(f, fy);
      gap_x = (w - fx * (x1 - x0)) * m_sc_left / 100;
      gap_y = (h - fy * (y1 - y0)) * m_sc_bottom / 100;
    }
    set_mapping({fx, fy}, {m_p1.x + gap_x - x0 * fx, m_p1.y + gap_y - y0 * fy});
  }

  void set_mapping(point factor, point origin) {
    // Extreme ranges can overflow to infinity or end as NaN, which would spread into every later
    // coordinate. Scaling then stays off until another SC succeeds.
    if (!std::isfinite(factor.x) || !std::isfinite(factor.y) || !std::isfinite(origin.x) || !std::isfinite(origin.y)) {
      m_scaling = false;
      return warn("SC: user units that P1 and P2 cannot hold; plotter units are used");
    }
    m_factor = factor;
    m_origin = origin;
  }

  // A coordinate pair of the file in plotter units; a relative one is a distance.
  point plotter_point(double x, double y, bool relative) const {
    if (!m_scaling) return {x, y};
    const point d{x * m_factor.x, y * m_factor.y};
    // A distance takes the factor without the origin. It is not clamped here; callers limit the
    // result after adding it to the pen position.
    return relative ? d : point{clamped(m_origin.x + d.x), clamped(m_origin.y + d.y)};
  }

  double clamped(double v) const { return std::clamp(v, -max_coordinate, max_coordinate); }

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
    // A stroke gets its colour when it is emitted, so the one in progress goes out before the
    // colour changes.
    flush_stroke();
    m_colors[pen] = c(a[1]) << 16 | c(a[2]) << 8 | c(a[3]);
  }

  void pen_width(const std::vector<double>& a) {
    flush_stroke();
    double w = a.empty() ? default_pen_width_mm : std::clamp(a[0], 0.0, 100.0);
    // With a second argument only that pen changes; PW0.5 alone sets all pens to 0.5 mm.
    if (a.size() >= 2) {
      m_widths[std::clamp(static_cast<int>(a[1]), 0, pen_count - 1)] = w;
      return;
    }
    for (double& pw : m_widths) pw = w;
  }

  // The pen state of a move instruction, before its coordinates.
  void begin_move(bool down, bool absolute) {
    // Only a change of pen state ends the stroke: PD10,10;PD20,20 stays one connected line, joined
    // at its corner.
    if (down != m_pen_down) flush_stroke();
    m_pen_down = down;
    m_move_absolute = absolute;
  }

  // One coordinate pair of a move instruction.
  void move_to(double ax, double ay) {
    const bool down = m_pen_down;
    const point to = plotter_point(ax, ay, !m_move_absolute);
    const double x = m_move_absolute ? to.x : clamped(m_x + to.x);
    const double y = m_move_absolute ? to.y : clamped(m_y + to.y);
    if (m_polygon_mode) {
      // A pen-up move starts a new subpolygon at its target. Several in a row leave single-point
      // subpolygons behind, which polygon_contours drops.
      if (!down || m_polygon_starts.empty()) {
        begin_subpolygon();
      } else if (m_polygon_starts.back() == m_polygon_points.size()) {
        // The subpolygon was opened without a point, as PM1 does, so the first line drawn brings
        // its starting position along.
        m_polygon_points.push_back({m_x, m_y});
      }
      m_polygon_points.push_back({x, y});
    } else if (down) {
      // The start is added only with the first drawn segment, so lowering the pen without moving
      // leaves nothing in the buffer.
      if (m_stroke.empty()) m_stroke.push_back({m_x, m_y});
      m_stroke.push_back({x, y});
      if (m_stroke.size() >= stroke_piece_points) {
        // Copied before the flush empties the buffer; it becomes the first point of the next
        // piece, without which the line would have a gap.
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
    // The default chord of 5 degrees gives 72 points and the limit of 0.5 gives 720. At 180
    // degrees two would result, so three is the minimum. The first point is not repeated at the
    // end.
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
    // With user units the radius is measured along x.
    const double radius = std::min(std::fabs(plotter_point(a[0], 0, true).x), max_coordinate);
    std::vector<point> c = circle_points(radius, a.size() > 1 ? a[1] : 5.0);
    if (m_polygon_mode) {
      begin_subpolygon();
      m_polygon_points.insert(m_polygon_points.end(), c.begin(), c.end());
      return;
    }
    flush_stroke();
    add_stroke(one_contour(std::move(c)), true);
  }

  // The second letter tells relative from absolute, the first edging from filling. The current
  // position is the opposite corner, and the pen does not move.
  void rectangle(const std::string& name, const std::vector<double>& a) {
    if (a.size() < 2) return warn(name + " without a corner");
    const bool relative = name[1] == 'R';
    const point corner = plotter_point(a[0], a[1], relative);
    const double x = relative ? clamped(m_x + corner.x) : corner.x;
    const double y = relative ? clamped(m_y + corner.y) : corner.y;
    std::vector<point> r = {{m_x, m_y}, {x, m_y}, {x, y}, {m_x, y}};
    flush_stroke();
    if (name[0] == 'E') return add_stroke(one_contour(std::move(r)), true);
    emit({shape::fill, one_contour(std::move(r)), true, true, 0, m_colors[m_pen]});
  }

  void polygon_mode(int mode) {
    flush_stroke();
    // PM0 discards the earlier polygon and takes the current position as the first point of the
    // new one.
    if (mode == 0) {
      clear_polygon();
      begin_subpolygon();
      m_polygon_points.push_back({m_x, m_y});
      m_polygon_mode = true;
      return;
    }
    if (!m_polygon_mode) return warn("PM outside polygon mode");
    if (mode == 1) begin_subpolygon();  // next point starts a new subpolygon
    if (mode == 2) {
      m_polygon_mode = false;
      // The points stay for later FP and EP; only the spare capacity is given back.
      m_polygon_points.shrink_to_fit();
    }
  }

  // The polygon buffer holds its points one after the other, two coordinates
  // each, and where each subpolygon begins.
  void clear_polygon() {
    m_polygon_points.clear();
    m_polygon_starts.clear();
  }
  void begin_subpolygon() { m_polygon_starts.push_back(m_polygon_points.size()); }

  // Copies the contours out and leaves the buffer as it is, so the same polygon can be filled and
  // then edged. Subpolygon i ends where i + 1 begins, the last one at the end of the points.
  std::vector<std::vector<point>> polygon_contours() const {
    std::vector<std::vector<point>> contours;
    for (std::size_t i = 0; i < m_polygon_starts.size(); ++i) {
      const std::size_t first = m_polygon_starts[i];
      const std::size_t last = i + 1 < m_polygon_starts.size() ? m_polygon_starts[i + 1] : m_polygon_points.size();
      if (last - first >= 2) contours.emplace_back(m_polygon_points.begin() + first, m_polygon_points.begin() + last);
    }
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

  // A braced list would copy the points: they are moved.
  static std::vector<std::vector<point>> one_contour(std::vector<point>&& points) {
    std::vector<std::vector<point>> contours;
    contours.push_back(std::move(points));
    return contours;
  }

  void add_stroke(std::vector<std::vector<point>> contours, bool closed) {
    emit({shape::stroke, std::move(contours), closed, false, m_widths[m_pen], m_colors[m_pen]});
  }

  // A single point, such as the one kept after a full piece, is dropped rather than drawn. The
  // clear is needed after the move too, to leave the buffer in a known empty state.
  void flush_stroke() {
    if (m_stroke.size() >= 2) add_stroke(one_contour(std::move(m_stroke)), false);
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
  std::vector<point> m_polygon_points;
  std::vector<std::size_t> m_polygon_starts;
  std::vector<point> m_stroke;

  page_frame m_page;
  point m_p1{0, 0}, m_p2{0, 0};
  bool m_scaling = false;
  std::array<double, 4> m_sc_args{};  // xmin, xmax (or factor), ymin, ymax (or factor)
  int m_sc_type = 0;
  double m_sc_left = 50, m_sc_bottom = 50;
  point m_factor{1, 1}, m_origin{0, 0};  // plotter units = origin + user units * factor
  char m_terminator = '\x03';
  std::size_t m_left_out[std::size(left_out_kinds)] = {};
  std::vector<std::pair<std::string, std::size_t>> m_skipped;  // in the order first met
};

stream_reader::stream_reader(shape_sink sink, const page_frame& page)
    : m_state(std::make_unique<state>(std::move(sink), page)) {}
// Defined here, where state is a complete type, as the unique_ptr needs to delete it.
stream_reader::~stream_reader() = default;
bool stream_reader::feed(const char* data, std::size_t size, std::string& error) {
  return m_state->feed(data, size, error);
}
bool stream_reader::finish(std::string& error) { return m_state->finish(error); }
const std::vector<std::string>& stream_reader::warnings() const { return m_state->warnings(); }
std::string stream_reader::left_out() const { return m_state->left_out(); }

void extent::add(const shape& s) {
  // Half the pen width reaches beyond the line on each side: 0.35 mm is 14 units, so 7 are added
  // all round. Fills have no pen and add nothing.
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

bool parse(const std::string& text, plot& out, std::string& error, const page_frame& page) {
  out = plot{};
  extent bounds;
  stream_reader reader(
      [&](shape&& s) {
        bounds.add(s);
        out.shapes.push_back(std::move(s));
      },
      page);
  const bool ok = reader.feed(text.data(), text.size(), error) && reader.finish(error);
  // Warnings and the report are handed over even on failure, and shapes read before the error
  // remain in out; the extent is filled in only on success.
  out.warnings = reader.warnings();
  out.left_out = reader.left_out();
  if (!ok) return false;
  out.min_x = bounds.min_x, out.min_y = bounds.min_y, out.max_x = bounds.max_x, out.max_y = bounds.max_y;
  return true;
}

}  // namespace hpgl
