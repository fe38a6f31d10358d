// HP-GL/2 reader of the host program: turns a plot file into shapes in plotter
// units (1/40 mm, y upwards from the lower left), in drawing order. It reads
// piece by piece and hands every shape on as soon as it is finished, so that
// a plot of any length needs only the memory of its largest polygon.
// The subset: IN, SP, PC, PW, PU, PD, PA, PR, CI, EA, RA, ER, RR, PM, FP, EP,
// IP, IR, SC (user units on P1/P2), DT and LT (solid lines only). PCL escape
// sequences around the plot are skipped. Other instructions, and labels, are
// counted and reported once (left_out); nothing else is drawn.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace hpgl {

constexpr double units_per_mm = 40.0;
constexpr double units_per_inch = 1016.0;
constexpr double default_pen_width_mm = 0.35;

struct point {
  double x;
  double y;
};

// A shape is drawn with one colour (0xRRGGBB): a stroke of a given width along
// each contour, or a fill of the contours by the even-odd or non-zero rule.
struct shape {
  enum kind_t { stroke, fill } kind;
  std::vector<std::vector<point>> contours;
  bool closed;      // strokes: the last point joins the first
  bool even_odd;    // fills
  double width_mm;  // strokes
  std::uint32_t rgb;
};

// A long stroke is handed on in pieces of at most this many points; each piece
// starts where the last one ended, so the drawing is the same.
constexpr std::size_t stroke_piece_points = 4096;

// Extent of shapes in plotter units, stroke widths included.
struct extent {
  double min_x = 0, min_y = 0, max_x = 0, max_y = 0;
  bool empty = true;
  void add(const shape& s);
};

// The page's hard-clip limits in plotter units: P1 and P2 start at its lower
// left and upper right corners, and user units of SC are mapped onto them.
struct page_frame {
  double width = 297 * units_per_mm;  // A4 across, when no page is given
  double height = 210 * units_per_mm;
};

struct plot {
  std::vector<shape> shapes;
  std::vector<std::string> warnings;
  std::string left_out;  // what was not drawn, counted; empty when all was
  // Extent of everything drawn, in plotter units; empty when nothing was.
  double min_x = 0, min_y = 0, max_x = 0, max_y = 0;
  bool empty() const { return shapes.empty(); }
};

// The reader for input that comes in pieces. Warnings are kept up to a limit.
class stream_reader {
 public:
  using shape_sink = std::function<void(shape&&)>;
  explicit stream_reader(shape_sink sink, const page_frame& page = page_frame());
  ~stream_reader();
  stream_reader(const stream_reader&) = delete;
  stream_reader& operator=(const stream_reader&) = delete;

  // The next bytes of the plot; false with a message for input it cannot read.
  bool feed(const char* data, std::size_t size, std::string& error);
  // The end of the plot (a file with no instruction is an error).
  bool finish(std::string& error);
  const std::vector<std::string>& warnings() const;
  // What the plot holds that is not drawn, in one line:
  // "left out: 12 labels (LB); skipped: SC 1, DI 3"; empty when nothing was.
  std::string left_out() const;

 private:
  class state;
  std::unique_ptr<state> m_state;
};

// Reads a whole plot. Answers false with a message for input it cannot read
// (a malformed number, a file with no instruction); unknown instructions are
// warnings, not failures.
bool parse(const std::string& text, plot& out, std::string& error, const page_frame& page = page_frame());

}  // namespace hpgl
