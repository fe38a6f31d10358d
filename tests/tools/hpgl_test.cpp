// The host program's HP-GL/2 reader.
#include <gtest/gtest.h>

#include "tools/plothost/hpgl.h"

namespace {

// Short instruction strings go through the reader, and the tests check the shapes, extents,
// summaries and warnings that come out. Most use read, which records a parse failure with its
// message but still returns the plot, so each test asserts the shape count before it indexes.
// Tests that need a page frame or expect a refusal call hpgl::parse themselves. A second group
// feeds the streaming reader in pieces and compares the result with the whole text read at once.
hpgl::plot read(const std::string& text) {
  hpgl::plot p;
  std::string error;
  EXPECT_TRUE(hpgl::parse(text, p, error)) << error;
  return p;
}

// The pen-up position is the first point, and the second PD goes on with the same contour: 0,0,
// 100,0, 100,100 and 0,100 make four points. Without a PW the width is the default.
TEST(Hpgl, ConnectedPenDownMovesMakeOneStroke) {
  hpgl::plot p = read("IN;SP1;PU0,0;PD100,0,100,100;PD0,100;PU;");
  ASSERT_EQ(p.shapes.size(), 1u);
  const hpgl::shape& s = p.shapes[0];
  EXPECT_EQ(s.kind, hpgl::shape::stroke);
  ASSERT_EQ(s.contours.size(), 1u);
  EXPECT_EQ(s.contours[0].size(), 4u);
  EXPECT_EQ(s.rgb, 0x000000u);
  EXPECT_DOUBLE_EQ(s.width_mm, 0.35);
  EXPECT_FALSE(s.closed);
}

// After PR the pairs are offsets from the pen: 100,100 plus 50,0 gives 150,100, and 0,50 more
// gives 150,150. The decimal colour 10,20,30 is 0A 14 1E in hex.
TEST(Hpgl, RelativeMovesPenColourAndWidth) {
  hpgl::plot p = read("IN;PC2,10,20,30;PW1.5;SP2;PA100,100;PR;PD50,0,0,50;");
  ASSERT_EQ(p.shapes.size(), 1u);
  const auto& c = p.shapes[0].contours[0];
  ASSERT_EQ(c.size(), 3u);
  EXPECT_DOUBLE_EQ(c[1].x, 150);
  EXPECT_DOUBLE_EQ(c[2].y, 150);
  EXPECT_EQ(p.shapes[0].rgb, 0x0A141Eu);
  EXPECT_DOUBLE_EQ(p.shapes[0].width_mm, 1.5);
}

// All three shapes start from the pen at 10,10, so neither rectangle may move it: RA names its far
// corner outright, ER reaches 10 + 20 = 30, and the circle of radius 40 begins at x = 50.
TEST(Hpgl, RectanglesAndCircles) {
  hpgl::plot p = read("IN;SP3;PU10,10;RA110,60;ER20,20;CI40;");
  ASSERT_EQ(p.shapes.size(), 3u);
  EXPECT_EQ(p.shapes[0].kind, hpgl::shape::fill);
  EXPECT_EQ(p.shapes[0].rgb, 0x00FF00u);
  // Point 2 is the corner opposite the pen.
  EXPECT_DOUBLE_EQ(p.shapes[0].contours[0][2].x, 110);
  EXPECT_EQ(p.shapes[1].kind, hpgl::shape::stroke);
  EXPECT_TRUE(p.shapes[1].closed);
  EXPECT_DOUBLE_EQ(p.shapes[1].contours[0][2].x, 30);
  // 360 / 5 = 72 points, so the first one is not repeated at the end.
  EXPECT_EQ(p.shapes[2].contours[0].size(), 72u);  // 5 degree chords
  EXPECT_NEAR(p.shapes[2].contours[0][0].x, 50, 1e-9);
}

// PM1 ends the first square and PM2 the whole polygon. The polygon outlives FP, since EP then
// outlines the same two contours. The first square repeats its start point and the second does
// not; both must be accepted. Under the even-odd rule the inner square stays a hole.
TEST(Hpgl, PolygonModeFillsEveryClosedSubpolygon) {
  hpgl::plot p = read("IN;SP1;PU0,0;PM0;PD100,0,100,100,0,100,0,0;PM1;PU25,25;PD75,25,75,75,25,75;PM2;FP;EP;");
  ASSERT_EQ(p.shapes.size(), 2u);
  EXPECT_EQ(p.shapes[0].kind, hpgl::shape::fill);
  EXPECT_TRUE(p.shapes[0].even_odd);
  EXPECT_EQ(p.shapes[0].contours.size(), 2u);
  EXPECT_EQ(p.shapes[1].kind, hpgl::shape::stroke);
  EXPECT_EQ(p.shapes[1].contours.size(), 2u);
}

TEST(Hpgl, EscapesLabelsAndUnknownInstructionsAreSkipped) {
  // The literal is split before the E because E is a hex digit and would otherwise join the \x1b
  // escape. The label holds PD1,1 to show that label text is not run as an instruction.
  hpgl::plot p = read(
      "\x1b%-12345X@PJL ENTER LANGUAGE=HPGL2\n\x1b"
      "E\x1b%1BIN;DF;LBHELLO PD1,1\x03;SP1;PD0,0,5,5;\x1b%-12345X");
  ASSERT_EQ(p.shapes.size(), 1u);
  EXPECT_EQ(p.shapes[0].contours[0].size(), 3u);  // from the start point, twice at 0,0
  EXPECT_EQ(p.left_out, "left out: 1 label (LB); skipped: DF 1");
}

TEST(Hpgl, WhatIsNotDrawnIsCountedInOneLine) {
  // Instructions that only restore a default, such as a bare LT or SM, are not counted as left
  // out, while an empty label is. Under skipped, every use counts, so DI1,0, DI and DI0,1 make
  // three.
  const struct {
    const char* text;
    const char* left_out;
  } cases[] = {
      {"IN;SP1;PU0,0;PD5,5;", ""},
      {"IN;LBA\x03LBB\x03;DI1,0;SR1,1;DI;DI0,1;LT1;SM*;SM;PU0,0;PD5,5;LB\x03",
       "left out: 3 labels (LB), 1 symbol mode (SM), 1 line type drawn solid (LT); skipped: DI 3, SR 1"},
      {"IN;DF;DF;RO90;", "skipped: DF 2, RO 1"},
      {"IN;LT;LT0;LT2,4;", "left out: 2 line types drawn solid (LT)"},
  };
  for (const auto& c : cases) {
    const hpgl::plot p = read(c.text);
    EXPECT_EQ(p.left_out, c.left_out) << c.text;
    // The message is only built when the check fails, so front() is not called on an empty list.
    EXPECT_TRUE(p.warnings.empty()) << c.text << ": " << p.warnings.front();
  }
}

// In turn: a semicolon inside a label is text, the default terminator is text once DT has set
// another, and a bare DT brings the default back.
TEST(Hpgl, ALabelEndsAtTheTerminatorThatDtSets) {
  // SM's one character is the symbol: the instruction after it is read.
  for (const char* text : {"IN;DT#;LBA;B#PU0,0;PD5,5;",
                           "IN;DT#,1;LBA\x03#PU0,0;PD5,5;",
                           "IN;DT#;DT;LBA#\x03PU0,0;PD5,5;",
                           "IN;SM*PU0,0;PD5,5;SM;"}) {
    const hpgl::plot p = read(text);
    // A label that ran past its end would swallow the PU and PD and leave no shape.
    ASSERT_EQ(p.shapes.size(), 1u) << text;
    EXPECT_DOUBLE_EQ(p.shapes[0].contours[0].back().x, 5) << text;
  }
}

TEST(Hpgl, UserUnitsOfScLandOnP1AndP2) {
  // A page of 1000 x 500 plotter units: P1 at 0,0 and P2 at 1000,500 by default.
  const hpgl::page_frame page{1000, 500};
  // The expected points are in plotter units. For the centred isotropic case the scale is the
  // smaller of 1000 / 100 and 500 / 100, which is 5, so the x range covers 500 units and the spare
  // 500 is split into 250 on each side. With factors, x = 20 gives (20 - 10) * 2 = 20 and y = 30
  // gives (30 - 20) * 3 = 30.
  const struct {
    const char* text;
    hpgl::point first, last;
  } cases[] = {
      {"SC0,100,0,100;PU0,0;PD100,100;", {0, 0}, {1000, 500}},
      {"SC100,0,0,100;PU0,0;PD100,100;", {1000, 0}, {0, 500}},                   // mirrored
      {"SC0,100,0,100,1;PU0,0;PD100,100;", {250, 0}, {750, 500}},                // isotropic, centred
      {"SC0,100,0,100,1,0,0;PU0,0;PD100,100;", {0, 0}, {500, 500}},              // isotropic, to the left
      {"SC0,100,0,100,1,100,0;PU0,0;PD100,100;", {500, 0}, {1000, 500}},         // isotropic, to the right
      {"SC10,2,20,3,2;PU10,20;PD20,30;", {0, 0}, {20, 30}},                      // factors
      {"IP100,100,300,200;SC0,10,0,10;PU0,0;PD10,10;", {100, 100}, {300, 200}},  // P1 and P2 first
      {"SC0,10,0,10;IP0,0,100,100;PU0,0;PD10,10;", {0, 0}, {100, 100}},          // or after
      {"IP100,100;SC0,10,0,10;PU0,0;PD10,10;", {100, 100}, {1100, 600}},         // P2 follows P1
      {"IR50,50;SC0,10,0,10;PU0,0;PD10,10;", {500, 250}, {1500, 750}},           // per cent of the page
      {"SC0,10,0,10;IP100,100,300,200;IP;PU0,0;PD10,10;", {0, 0}, {1000, 500}},  // the page's P1 and P2 again
      {"SC0,100,0,100;PU10,10;PR;PD10,0;", {100, 50}, {200, 50}},                // relative moves in user units
      {"SC0,100,0,100;SC;PU0,0;PD7,7;", {0, 0}, {7, 7}},                         // plotter units again
      {"SC0,100,0,100;IN;PU0,0;PD7,7;", {0, 0}, {7, 7}},
      {"SC0,100,0,100;PU0,0;RA50,50;", {0, 0}, {0, 250}},         // the rectangle's corner at 500,250
      {"SC5,5,0,10;PU0,0;PD7,7;", {0, 0}, {7, 7}},                // an empty range is ignored
      {"IP100;SC0,10,0,10;PU0,0;PD10,10;", {0, 0}, {1000, 500}},  // and so is half a point
  };
  for (const auto& c : cases) {
    hpgl::plot p;
    std::string error;
    ASSERT_TRUE(hpgl::parse(std::string("IN;SP1;") + c.text, p, error, page)) << error;
    ASSERT_EQ(p.shapes.size(), 1u) << c.text;
    const auto& points = p.shapes[0].contours[0];
    EXPECT_NEAR(points.front().x, c.first.x, 1e-9) << c.text;
    EXPECT_NEAR(points.front().y, c.first.y, 1e-9) << c.text;
    EXPECT_NEAR(points.back().x, c.last.x, 1e-9) << c.text;
    EXPECT_NEAR(points.back().y, c.last.y, 1e-9) << c.text;
  }
  hpgl::plot p;
  std::string error;
  // One user unit is 10 plotter units in x and 5 in y, so the centre 50,50 lands on 500,250 and
  // the radius of 10 reaches x = 600.
  ASSERT_TRUE(hpgl::parse("IN;SC0,100,0,100;PU50,50;CI10;PU0,0;RA50,50;", p, error, page));
  ASSERT_EQ(p.shapes.size(), 2u);
  EXPECT_NEAR(p.shapes[0].contours[0][0].x, 600, 1e-9);  // the radius along x
  EXPECT_NEAR(p.shapes[0].contours[0][0].y, 250, 1e-9);
  EXPECT_NEAR(p.shapes[1].contours[0][2].x, 500, 1e-9);
  EXPECT_NEAR(p.shapes[1].contours[0][2].y, 250, 1e-9);
}

TEST(Hpgl, NumbersBeyondADoubleEndAtTheRange) {
  // The first is far above the largest double and the second far below the smallest, so they must
  // end at the limit and at zero.
  const std::string huge(390, '9'), tiny = "0." + std::string(390, '0') + "1";
  // Six numbers make three points after the start. The last three also cover a plus sign, a
  // missing leading digit and a missing fraction.
  const hpgl::plot p = read("IN;SP1;PU0,0;PD" + huge + ",-" + tiny + ",-" + huge + ",+12.5,.5,7.;");
  ASSERT_EQ(p.shapes.size(), 1u);
  const auto& c = p.shapes[0].contours[0];
  ASSERT_EQ(c.size(), 4u);
  EXPECT_DOUBLE_EQ(c[1].x, 1073741823.0);
  EXPECT_DOUBLE_EQ(c[1].y, 0);
  EXPECT_DOUBLE_EQ(c[2].x, -1073741823.0);
  EXPECT_DOUBLE_EQ(c[2].y, 12.5);
  EXPECT_DOUBLE_EQ(c[3].x, 0.5);
  EXPECT_DOUBLE_EQ(c[3].y, 7);
}

// A 1 mm pen is 40 units wide, so half of it, 20 units, is added on every side of the line.
TEST(Hpgl, ExtentCoversStrokeWidths) {
  hpgl::plot p = read("IN;PW1;SP1;PU0,0;PD400,0;");
  EXPECT_DOUBLE_EQ(p.min_x, -20);
  EXPECT_DOUBLE_EQ(p.max_x, 420);
  EXPECT_DOUBLE_EQ(p.max_y, 20);
}

TEST(Hpgl, BadInputIsRefusedWithAMessage) {
  hpgl::plot p;
  std::string error;
  EXPECT_FALSE(hpgl::parse("", p, error));
  EXPECT_FALSE(error.empty());
  // A sign with no digits after it is not a number.
  EXPECT_FALSE(hpgl::parse("IN;PD-,5;", p, error));
  EXPECT_NE(error.find("malformed number"), std::string::npos);
  EXPECT_TRUE(hpgl::parse("IN;PD1e999999;", p, error) || !error.empty());
}

}  // namespace

namespace {

// The shapes of a plot fed to the reader in pieces of the given size.
hpgl::plot read_in_pieces(const std::string& text, std::size_t piece) {
  hpgl::plot p;
  // Shapes are handed over one by one as the reader completes them. Only shapes and warnings are
  // filled in here, so extents and left_out of the returned plot must not be compared.
  hpgl::stream_reader reader([&](hpgl::shape&& s) { p.shapes.push_back(std::move(s)); });
  std::string error;
  // piece must be above zero or the loop would not advance; the last piece may be shorter.
  for (std::size_t at = 0; at < text.size(); at += piece)
    EXPECT_TRUE(reader.feed(text.data() + at, std::min(piece, text.size() - at), error)) << error;
  // Only this call tells the reader that the text has ended, and a plot may stop with the pen
  // down, as the second one below does.
  EXPECT_TRUE(reader.finish(error)) << error;
  p.warnings = reader.warnings();
  return p;
}

// Coordinates are compared exactly, as the same digits must give the same doubles however they
// were cut. Width, closed and even_odd are not compared.
bool same_points(const hpgl::shape& a, const hpgl::shape& b) {
  if (a.kind != b.kind || a.rgb != b.rgb || a.contours.size() != b.contours.size()) return false;
  for (std::size_t c = 0; c < a.contours.size(); ++c) {
    if (a.contours[c].size() != b.contours[c].size()) return false;
    for (std::size_t i = 0; i < a.contours[c].size(); ++i)
      if (a.contours[c][i].x != b.contours[c][i].x || a.contours[c][i].y != b.contours[c][i].y) return false;
  }
  return true;
}

TEST(Hpgl, InputCutAnywhereReadsAsAWhole) {
  const char* const plots[] = {
      "IN;SP1;PU0,0;PD100,0,100,100;PD0,100;PU;",
      "IN;PC2,10,20,30;PW1.5;SP2;PA100,100;PR;PD50,0,0,50;",
      "\x1b%-12345X@PJL ENTER LANGUAGE=HPGL2\n\x1b"
      "E\x1b%1BIN;DF;LBHELLO PD1,1\x03;SP1;PD-0.25,+12.5,5,5;DTx;",
      "IN;SP1;PU0,0;PM0;PD100,0,100,100,0,100,0,0;PM1;PU25,25;PD75,25,75,75,25,75;PM2;FP;EP;CI40;ER20,20;",
  };
  for (const char* text : plots) {
    SCOPED_TRACE(text);
    const hpgl::plot whole = read(text);
    // Pieces of one byte cut inside every mnemonic, number and escape sequence; the other sizes
    // move the cuts to different places.
    for (std::size_t piece : {1u, 2u, 3u, 7u}) {
      const hpgl::plot cut = read_in_pieces(text, piece);
      ASSERT_EQ(cut.shapes.size(), whole.shapes.size()) << piece;
      for (std::size_t i = 0; i < whole.shapes.size(); ++i) EXPECT_TRUE(same_points(cut.shapes[i], whole.shapes[i]));
      EXPECT_EQ(cut.warnings, whole.warnings);
    }
  }
}

TEST(Hpgl, ALongStrokeComesInPiecesThatJoin) {
  std::string text = "IN;SP1;PU0,0;PD";
  // With N points to a piece, a full piece draws N - 1 segments. The 2N + 10 segments here fill
  // two pieces and leave 12 for a third.
  const std::size_t points = 2 * hpgl::stroke_piece_points + 10;
  for (std::size_t i = 1; i <= points; ++i)
    text += (i > 1 ? "," : "") + std::to_string(i) + "," + std::to_string(i % 2);
  const hpgl::plot p = read(text + ";");
  ASSERT_EQ(p.shapes.size(), 3u);
  std::size_t drawn = 0;
  for (std::size_t s = 0; s < p.shapes.size(); ++s) {
    const auto& c = p.shapes[s].contours[0];
    EXPECT_LE(c.size(), hpgl::stroke_piece_points);
    if (s > 0) {  // each piece starts where the one before ended
      const auto& before = p.shapes[s - 1].contours[0].back();
      EXPECT_EQ(c.front().x, before.x);
      EXPECT_EQ(c.front().y, before.y);
    }
    // The shared joint is a point of both pieces, so segments are counted instead of points.
    drawn += c.size() - 1;
  }
  EXPECT_EQ(drawn, points);  // every segment once
  // The last x plus half the default pen width: 0.35 mm * 40 / 2 = 7 units.
  EXPECT_DOUBLE_EQ(p.max_x, points + hpgl::default_pen_width_mm * hpgl::units_per_mm / 2);
}

// PW gets 1001 arguments. The first must still set the width, and the instructions after the long
// list must still be drawn.
TEST(Hpgl, ArgumentsPastWhatAnInstructionTakesAreDroppedWithAWarning) {
  std::string text = "IN;SP1;PW0.5";
  for (int i = 0; i < 1000; ++i) text += ",1";
  const hpgl::plot p = read(text + ";PU0,0;PD10,10;");
  ASSERT_EQ(p.shapes.size(), 1u);
  EXPECT_DOUBLE_EQ(p.shapes[0].width_mm, 0.5);
  ASSERT_FALSE(p.warnings.empty());
  EXPECT_NE(p.warnings[0].find("PW: arguments past the 16th ignored"), std::string::npos) << p.warnings[0];
}

}  // namespace
