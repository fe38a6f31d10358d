// The built-in test chart.
#include "test_chart.h"

#include <algorithm>
#include <cmath>
#include <iterator>
#include <vector>

namespace plothost {

namespace {

constexpr int smallest_page = 32;
constexpr int columns = 3;
constexpr int rows = 4;
constexpr double pi = 3.14159265358979323846;

// A cell of the chart's grid, lower left corner and size in dots.
struct cell {
  double x, y, w, h;
  double side() const { return std::min(w, h); }
  DT_Picture_Point at(double fx, double fy) const { return {x + fx * w, y + fy * h}; }
};

std::vector<DT_Picture_Point> rectangle(double x0, double y0, double x1, double y1) {
  return {{x0, y0}, {x1, y0}, {x1, y1}, {x0, y1}};
}

std::vector<DT_Picture_Point> star(double cx, double cy, double r, int points) {
  std::vector<DT_Picture_Point> p;
  for (int i = 0; i < points; ++i) {
    const double a = pi / 2 + i * 2 * pi * 2 / points;  // every second corner: a pentagram
    p.push_back({cx + r * std::cos(a), cy + r * std::sin(a)});
  }
  return p;
}

int image_side(const cell& c) { return std::max(8, std::min(chart_image_side, static_cast<int>(c.side() * 0.8))); }

// Single dots on a grid, and a thin line drawn dot by dot.
void dots(DT_Picture& p, const cell& c) {
  const int n = 16;
  for (int i = 0; i < n; ++i)
    for (int j = 0; j < n; ++j)
      p.add_dot({c.x + c.side() * 0.1 + i * c.side() * 0.8 / n, c.y + c.side() * 0.1 + j * c.side() * 0.8 / n},
                (i + j) % 2 ? 0x000000 : 0xFF0000);
  p.add_line({c.at(0.05, 0.95), c.at(0.95, 0.05)}, 1, 0x0000FF);
}

// Wide lines become triangle strips; a fan of widths and a closed polyline.
void strips(DT_Picture& p, const cell& c) {
  const DT_Picture_Point centre = c.at(0.5, 0.5);
  const double r = c.side() * 0.45;
  for (int i = 0; i < 12; ++i) {
    const double a = i * pi / 12;
    p.add_line({{centre.x - r * std::cos(a), centre.y - r * std::sin(a)},
                {centre.x + r * std::cos(a), centre.y + r * std::sin(a)}},
               1.5 + i * c.side() / 400,
               i % 3 == 0   ? 0x000000
               : i % 3 == 1 ? 0x0000FF
                            : 0x00A000);
  }
  p.add_line(rectangle(c.x + c.w * 0.05, c.y + c.h * 0.05, c.x + c.w * 0.95, c.y + c.h * 0.95),
             std::max(2.0, c.side() / 100),
             0xFF00FF,
             true);
}

// Filled polygons: a pentagram by both rules (its centre is a hole only by
// the even-odd rule) and a square with a square hole.
void polygons(DT_Picture& p, const cell& c) {
  const double r = c.side() * 0.22;
  p.add_polygon({star(c.x + c.w * 0.27, c.y + c.h * 0.7, r, 5)}, 0xFF0000, true);
  p.add_polygon({star(c.x + c.w * 0.73, c.y + c.h * 0.7, r, 5)}, 0x0000FF, false);
  const double s = c.side() * 0.2;
  const DT_Picture_Point m = c.at(0.5, 0.25);
  p.add_polygon(
      {rectangle(m.x - s, m.y - s, m.x + s, m.y + s), rectangle(m.x - s / 2, m.y - s / 2, m.x + s / 2, m.y + s / 2)},
      0x00A000,
      true);
}

// A palette index ramp at an integer point, an RGB ramp at a floating point and
// a bitonal checker.
void images(DT_Picture& p, const cell& c) {
  const int n = std::max(8, image_side(c) / 2);
  std::vector<std::uint8_t> index(static_cast<std::size_t>(n) * n);
  for (int y = 0; y < n; ++y)
    for (int x = 0; x < n; ++x)
      index[static_cast<std::size_t>(y) * n + x] = static_cast<std::uint8_t>((x + y) * 255 / (2 * n - 2));
  p.add_image(DK_Image_Index8, n, n, std::move(index), {std::floor(c.x + c.w * 0.05), std::floor(c.y + c.h * 0.95)});

  std::vector<std::uint8_t> rgb(static_cast<std::size_t>(n) * n * 4);
  for (int y = 0; y < n; ++y)
    for (int x = 0; x < n; ++x) {
      std::uint8_t* px = &rgb[(static_cast<std::size_t>(y) * n + x) * 4];
      px[0] = static_cast<std::uint8_t>(y * 255 / (n - 1));        // blue
      px[1] = static_cast<std::uint8_t>(255 - x * 255 / (n - 1));  // green
      px[2] = static_cast<std::uint8_t>(x * 255 / (n - 1));        // red
      px[3] = 255;
    }
  p.add_image(DK_Image_RGB32, n, n, std::move(rgb), {c.x + c.w * 0.5 + 0.5, c.y + c.h * 0.45 + 0.25}, true);

  // 1-bit rows whose set bits are the lit (white) ones: a checker of 4-pixel squares.
  const int m = std::max(8, n / 2);
  const std::size_t row = DK_Image_Row_Bytes(DK_Image_Bitonal, m);
  std::vector<std::uint8_t> bits(row * m, 0);
  for (int y = 0; y < m; ++y)
    for (int x = 0; x < m; ++x)
      if (((x / 4) + (y / 4)) % 2) bits[y * row + x / 8] |= static_cast<std::uint8_t>(0x80 >> (x % 8));
  p.add_image(DK_Image_Bitonal,
              m,
              m,
              std::move(bits),
              {std::floor(c.x + c.w * 0.5), std::floor(c.y + c.h * 0.95)},
              false,
              DT_Bitonal_Format{DK_Bitonal_Set_Is_Lit});
}

// Rows in the format that the job's image-row action takes, so they reach it
// unconverted: bands of the patch colours (or stripes on a bitonal page).
void job_rows(DT_Picture& p, const cell& c, DT_Color_System system) {
  const int n = image_side(c);
  const int colors = static_cast<int>(std::size(chart_patch_colors));
  const DT_Picture_Point at{std::floor(c.x + (c.w - n) / 2), std::floor(c.y + (c.h + n) / 2)};
  if (system == DK_Color_System_Bitonal) {
    const std::size_t row = DK_Image_Row_Bytes(DK_Image_Bitonal, n);
    std::vector<std::uint8_t> bits(row * n, 0);
    for (int y = 0; y < n; ++y)
      for (int x = 0; x < n; ++x)
        if (((x / 8) + (y / 8)) % 2) bits[y * row + x / 8] |= static_cast<std::uint8_t>(0x80 >> (x % 8));
    p.add_image(DK_Image_Bitonal, n, n, std::move(bits), at);
    return;
  }
  if (system == DK_Color_System_Palette) {
    std::vector<std::uint8_t> index(static_cast<std::size_t>(n) * n);
    for (int y = 0; y < n; ++y)
      for (int x = 0; x < n; ++x)
        index[static_cast<std::size_t>(y) * n + x] = static_cast<std::uint8_t>(1 + (x * 16 / n) + 16 * (y * 8 / n));
    p.add_image(DK_Image_Index8, n, n, std::move(index), at);
    return;
  }
  std::vector<std::uint8_t> rgb(static_cast<std::size_t>(n) * n * 4);
  for (int y = 0; y < n; ++y)
    for (int x = 0; x < n; ++x) {
      const std::uint32_t color = chart_patch_colors[(x * colors / n) % colors];
      std::uint8_t* px = &rgb[(static_cast<std::size_t>(y) * n + x) * 4];
      px[0] = static_cast<std::uint8_t>(color);
      px[1] = static_cast<std::uint8_t>(color >> 8);
      px[2] = static_cast<std::uint8_t>(color >> 16);
      px[3] = 255;
    }
  p.add_image(DK_Image_RGB32, n, n, std::move(rgb), at);
}

// One level of the colour wheel from the angle of (dx, dy): 127.5 + 127.5
// cos(a + shift) as a byte.
[[gnu::noinline]] std::uint8_t angle_level(double dx, double dy, double shift) {
  const double a = std::atan2(dy, dx);
  return static_cast<std::uint8_t>(127.5 + 127.5 * std::cos(a + shift));
}

// The wheel's pixels. The cosines come from each pixel's direction without its
// angle, in SSE arithmetic where the compiler has it; a level that lands next
// to a step between bytes (or a pixel with no direction) takes the angle
// instead, so that the wheel keeps the bytes it always had.
#if defined(__GNUC__) && !defined(__clang__) && defined(__i386__)
__attribute__((target("sse2,fpmath=sse")))
#endif
void wheel_pixels(std::uint8_t* rgba, int n) {
  const double r = n / 2.0;
  const double third = 2 * pi / 3;
  const double sin_third = 0.86602540378443864676;
  const auto level = [](double cosine, double dx, double dy, double shift) {
    const double value = 127.5 + 127.5 * cosine;
    const int byte = static_cast<int>(value);
    const double step = value - byte;
    return step > 1e-9 && step < 1 - 1e-9 ? static_cast<std::uint8_t>(byte) : angle_level(dx, dy, shift);
  };
  for (int y = 0; y < n; ++y)
    for (int x = 0; x < n; ++x) {
      const double dx = x + 0.5 - r, dy = y + 0.5 - r;
      const double d = std::sqrt(dx * dx + dy * dy) / r;
      // The centre of an odd wheel has no direction: it takes angle 0.
      const bool centre = dx == 0 && dy == 0;
      const double cosine = centre ? 1 : dx / (d * r), sine = centre ? 0 : dy / (d * r);
      std::uint8_t* px = rgba + (static_cast<std::size_t>(y) * n + x) * 4;
      px[0] = level(cosine, dx, dy, 0);
      px[1] = level(-0.5 * cosine + sin_third * sine, dx, dy, -third);
      px[2] = level(-0.5 * cosine - sin_third * sine, dx, dy, third);
      px[3] = d > 1.0 || (d > 0.55 && d < 0.7) ? 0 : 255;
    }
}

// A disc of colour wheel with a transparent ring, handed over band by band.
void banded(DT_Picture& p, const cell& c) {
  const int n = image_side(c);
  std::vector<std::uint8_t> rgba(static_cast<std::size_t>(n) * n * 4);
  wheel_pixels(rgba.data(), n);
  p.add_banded_image(n, n, std::move(rgba), {std::floor(c.x + (c.w - n) / 2), std::floor(c.y + (c.h + n) / 2)});
}

// Solid patches of the plot colours; a substitution of the custom properties
// shows as a patch printed in another colour.
void patches(DT_Picture& p, const cell& c) {
  const int n = static_cast<int>(std::size(chart_patch_colors));
  const double w = c.w * 0.9 / n;
  for (int i = 0; i < n; ++i)
    p.add_polygon(
        {rectangle(
            c.x + c.w * 0.05 + i * w, c.y + c.h * 0.2, c.x + c.w * 0.05 + (i + 1) * w - w * 0.1, c.y + c.h * 0.8)},
        chart_patch_colors[i]);
}

}  // namespace

DT_Picture make_test_chart(int width, int height, DT_Color_System system) {
  DT_Picture p;
  if (width < smallest_page || height < smallest_page) return p;
  p.add_clear();
  const double margin = std::min(width, height) * 0.03;
  const double cw = (width - 2 * margin) / columns;
  const double ch = (height - 2 * margin) / rows;
  auto at = [&](int column, int row_from_top) {
    return cell{
        margin + column * cw + cw * 0.04, height - margin - (row_from_top + 1) * ch + ch * 0.04, cw * 0.92, ch * 0.92};
  };
  p.add_line(rectangle(margin / 2, margin / 2, width - margin / 2, height - margin / 2),
             std::max(1.0, margin / 8),
             0x000000,
             true);
  dots(p, at(0, 0));
  strips(p, at(1, 0));
  polygons(p, at(2, 0));
  images(p, at(0, 1));
  job_rows(p, at(1, 1), system);
  banded(p, at(2, 1));
  const cell wide{margin + cw * 0.02, height - margin - 3 * ch, (width - 2 * margin) * 0.98, ch * 0.9};
  patches(p, wide);
  // The last row: the same plot colours as thin and wide strokes.
  const cell bottom = cell{margin + cw * 0.02, margin, (width - 2 * margin) * 0.98, ch * 0.9};
  const int n = static_cast<int>(std::size(chart_patch_colors));
  for (int i = 0; i < n; ++i) {
    const double y = bottom.y + bottom.h * (0.1 + 0.8 * i / n);
    p.add_line({{bottom.x, y}, {bottom.x + bottom.w * 0.45, y}}, 1, chart_patch_colors[i]);
    p.add_line({{bottom.x + bottom.w * 0.55, y}, {bottom.x + bottom.w, y}},
               std::max(2.0, bottom.h / (3.0 * n)),
               chart_patch_colors[i]);
  }
  return p;
}

}  // namespace plothost
