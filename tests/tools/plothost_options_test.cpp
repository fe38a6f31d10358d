// The host program's command line.
#include <gtest/gtest.h>

#include "tools/plothost/options.h"
#include "win32_platform.h"

#include <vector>

namespace {

// Feeds literal argument lists to parse_options and checks the result, the filled options and the
// error text. The parse helper supplies the program name and the fixed current folder C:\work, so
// a test lists only what follows the name. Paths meant for the deliverable are expected in Windows
// form, while the preview and plot file are expected in Unix form. The code page that paths must
// fit is shared state, which the last test changes.
struct parsed {
  plothost::parse_result result;
  plothost::options options;
  std::string error;
};

// The list is taken by value, so putting the program name in front leaves the caller's cases
// untouched. An empty list still gives an argument count of 1.
parsed parse(std::vector<const char*> args) {
  args.insert(args.begin(), "plothost");
  parsed p;
  p.result = plothost::parse_options(static_cast<int>(args.size()), args.data(), "C:\\work", p.options, p.error);
  return p;
}

TEST(PlothostOptions, EveryChoiceReachesThePlotConfiguration) {
  parsed p = parse({"--driver",       "/opt/drv/tovan.drx",
                    "--media-source", "P2",
                    "--media",        "A4",
                    "--res-entry",    "3",
                    "--resolution",   "1",
                    "--copies",       "2",
                    "--custom",       "Color8Mode=1",
                    "--custom",       "RASTER_X=a=b",
                    "--output",       "out/plot.pwg",
                    "--preview",      "out/plot.png",
                    "chart.hpgl"});
  ASSERT_EQ(p.result, plothost::parse_result::ok) << p.error;
  // An absolute Unix path lands on drive C: with its slashes turned, whereas a relative one such
  // as out/plot.pwg is placed under C:\work.
  EXPECT_EQ(p.options.driver, "C:\\opt\\drv\\tovan.drx");
  EXPECT_EQ(p.options.choices.media_source, "P2");
  EXPECT_EQ(p.options.choices.media_name, "A4");
  EXPECT_EQ(p.options.choices.res_color_mem_entry, 3);
  EXPECT_EQ(p.options.choices.resolution, 1);
  EXPECT_EQ(p.options.choices.copies, 2);
  ASSERT_EQ(p.options.choices.custom.size(), 2u);
  EXPECT_EQ(p.options.choices.custom[0], std::make_pair(std::string("Color8Mode"), std::string("1")));
  // Only the first '=' parts key from value.
  EXPECT_EQ(p.options.choices.custom[1], std::make_pair(std::string("RASTER_X"), std::string("a=b")));
  EXPECT_EQ(p.options.choices.destination, "C:\\work\\out\\plot.pwg");
  // Absolute before anything can change the current folder.
  EXPECT_EQ(p.options.preview, "/work/out/plot.png");
  // The current folder C:\work loses its drive letter here, and chart.hpgl becomes
  // /work/chart.hpgl.
  EXPECT_EQ(p.options.plot_file, "/work/chart.hpgl");
  EXPECT_EQ(p.options.output, "out/plot.pwg");  // as given, for the messages
  EXPECT_FALSE(p.options.describe);
}

TEST(PlothostOptions, DefaultsMakeAPlotOfTheTestChartInTheCurrentFolder) {
  parsed p = parse({"--driver", "tovan.drx"});
  ASSERT_EQ(p.result, plothost::parse_result::ok) << p.error;
  EXPECT_EQ(p.options.driver, "C:\\work\\tovan.drx");
  EXPECT_EQ(p.options.choices.destination, "C:\\work\\plot.pwg");
  // An empty plot file is what selects the test chart, so no default name may be filled in.
  EXPECT_TRUE(p.options.plot_file.empty());
  EXPECT_EQ(p.options.choices.copies, 1);
  // -1 tells "no entry given" apart from entry 0.
  EXPECT_EQ(p.options.choices.res_color_mem_entry, -1);

  parsed d = parse({"--describe", "--driver", "tovan.drx"});
  ASSERT_EQ(d.result, plothost::parse_result::ok);
  EXPECT_TRUE(d.options.describe);
  // Describing makes no plot, so the default plot.pwg that a run without --describe gets must not
  // appear here.
  EXPECT_TRUE(d.options.choices.destination.empty());
}

TEST(PlothostOptions, UnusableCommandLinesAreRefusedWithAReason) {
  // Each reason is only a part of the expected message. The fourth row also fixes an order: it has
  // no --driver, yet the unknown option is what gets reported, so the check for a missing driver
  // comes after the scan. "2x" shows that a number must use up its whole argument, and 100001 is
  // one past the upper limit.
  const struct {
    std::vector<const char*> args;
    const char* reason;
  } cases[] = {
      {{}, "--driver"},
      {{"--media", "A4"}, "--driver"},
      {{"--driver"}, "--driver takes a value"},
      {{"--media", "A4", "--colour"}, "unknown option --colour"},
      {{"--driver", "t.drx", "--copies", "0"}, "--copies takes a number from 1 to 100000, not \"0\""},
      {{"--driver", "t.drx", "--copies", "-1"}, "number"},
      {{"--driver", "t.drx", "--copies", "2x"}, "number"},
      {{"--driver", "t.drx", "--res-entry", "100001"}, "number"},
      {{"--driver", "t.drx", "--custom", "=1"}, "KEY=VALUE"},
      {{"--driver", "t.drx", "--custom", "Key"}, "KEY=VALUE"},
      {{"--driver", "t.drx", "--colour", "red"}, "unknown option"},
      {{"--driver", "t.drx", "a.hpgl", "b.hpgl"}, "one plot file"},
      // Colours of the custom properties are 24 bits: nothing is cut to fit.
      {{"--driver", "t.drx", "--custom", "RASTER_RGB_Compare1_IndexColor=-1"},
       "--custom RASTER_RGB_Compare1_IndexColor takes a colour from 0 to 0xFFFFFF, not \"-1\""},
      {{"--driver", "t.drx", "--custom", "RASTER_RGB_Swap2_IndexColor=0x1000000"}, "from 0 to 0xFFFFFF"},
      {{"--driver", "t.drx", "--custom", "RASTER_RGB_Swap3_IndexColor=red"}, "from 0 to 0xFFFFFF"},
  };
  for (const auto& c : cases) {
    parsed p = parse(c.args);
    EXPECT_EQ(p.result, plothost::parse_result::failed) << c.reason;
    EXPECT_NE(p.error.find(c.reason), std::string::npos) << p.error;
  }
  // Help has a result of its own, even when the rest of the line would be usable.
  EXPECT_EQ(parse({"--driver", "t.drx", "--help"}).result, plothost::parse_result::help);
}

TEST(PlothostOptions, PathsAreHandedOnInTheCodePageAndOneItCannotHoldIsRefused) {
  // Kept so that the last line of the test can put back the code page replaced below.
  const UINT saved = GetACP();
  win32::set_ansi_code_page(950);
  parsed p =
      parse({"--driver", "/m/\xE8\xA8\xB1/t.drx", "--output", "\xE8\xA8\xB1.pwg", "--preview", "\xE8\xA8\xB1.png"});
  ASSERT_EQ(p.result, plothost::parse_result::ok) << p.error;
  // The second byte of this character in code page 950 is 0x5C, the same as a backslash. The two
  // 0x5C bytes in a row are therefore the end of the character and the real separator, and neither
  // may be dropped or turned.
  EXPECT_EQ(p.options.driver, "C:\\m\\\xB3\x5C\\t.drx");  // 許 in code page 950
  EXPECT_EQ(p.options.choices.destination, "C:\\work\\\xB3\x5C.pwg");
  EXPECT_EQ(p.options.preview, "/work/\xE8\xA8\xB1.png");  // opened by the host itself
  win32::set_ansi_code_page(1252);
  // The preview path is checked as well, although it stays in UTF-8. In the --driver round the
  // option is given twice, and the second value is the one refused.
  for (const char* option : {"--driver", "--output", "--preview", "--actions", "--settings"}) {
    // The literal is split before the b because b is a hex digit and would otherwise be read as
    // part of the escape \xB1.
    std::vector<const char*> args = {"--driver",
                                     "t.drx",
                                     option,
                                     "a\xE8\xA8\xB1"
                                     "b"};
    parsed refused = parse(args);
    EXPECT_EQ(refused.result, plothost::parse_result::failed) << option;
    EXPECT_EQ(refused.error,
              std::string(option) +
                  " a\xE8\xA8\xB1"
                  "b: code page 1252 of the deliverable has no character \"\xE8\xA8\xB1\"");
  }
  // A plot file has no option name, so its message starts with the words "plot file" instead.
  parsed plot = parse({"--driver", "t.drx", "\xE8\xA8\xB1.hpgl"});
  EXPECT_NE(plot.error.find("plot file \xE8\xA8\xB1.hpgl: code page 1252"), std::string::npos) << plot.error;
  win32::set_ansi_code_page(saved);
}

}  // namespace
