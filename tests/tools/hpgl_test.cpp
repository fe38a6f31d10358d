// The host program's HP-GL/2 reader.
#include <gtest/gtest.h>

#include "tools/plothost/hpgl.h"

namespace {

hpgl::plot read(const std::string& text) {
  hpgl::plot p;
  std::string error;
  EXPECT_TRUE(hpgl::parse(text, p, error)) << error;
  return p;
}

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

TEST(Hpgl, RectanglesAndCircles) {
  hpgl::plot p = read("IN;SP3;PU10,10;RA110,60;ER20,20;CI40;");
  ASSERT_EQ(p.shapes.size(), 3u);
  EXPECT_EQ(p.shapes[0].kind, hpgl::shape::fill);
  EXPECT_EQ(p.shapes[0].rgb, 0x00FF00u);
  EXPECT_DOUBLE_EQ(p.shapes[0].contours[0][2].x, 110);
  EXPECT_EQ(p.shapes[1].kind, hpgl::shape::stroke);
  EXPECT_TRUE(p.shapes[1].closed);
  EXPECT_DOUBLE_EQ(p.shapes[1].contours[0][2].x, 30);
  EXPECT_EQ(p.shapes[2].contours[0].size(), 72u);  // 5 degree chords
  EXPECT_NEAR(p.shapes[2].contours[0][0].x, 50, 1e-9);
}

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
  hpgl::plot p = read("\x1b%-12345X@PJL ENTER LANGUAGE=HPGL2\n\x1b" "E\x1b%1BIN;DF;LBHELLO PD1,1\x03;SP1;PD0,0,5,5;\x1b%-12345X");
  ASSERT_EQ(p.shapes.size(), 1u);
  EXPECT_EQ(p.shapes[0].contours[0].size(), 3u);  // from the start point, twice at 0,0
  ASSERT_FALSE(p.warnings.empty());
  EXPECT_NE(p.warnings[0].find("DF"), std::string::npos);
}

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
  EXPECT_FALSE(hpgl::parse("IN;PD-,5;", p, error));
  EXPECT_NE(error.find("malformed number"), std::string::npos);
  EXPECT_TRUE(hpgl::parse("IN;PD1e999999;", p, error) || !error.empty());
}

}  // namespace
