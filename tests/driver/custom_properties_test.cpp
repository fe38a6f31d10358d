// The custom-properties dialog of each deliverable, opened by the host through
// the definition's CustomConfigure and driven by scripts of user actions: the
// advanced definitions file beside the module, the values shown for the
// configured resolution, the enabling of the conversion controls, the
// display palette, and what OK writes into the configuration and the file.
#include "custom_properties_fixture.h"

#include "child_process.h"

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <functional>
#include <set>
#include <tuple>

namespace custom_properties_test {
namespace {

constexpr int entry_360 = 0;     // 360 dpi, 256 colours
constexpr int entry_360_bw = 5;  // 360 dpi, black and white: 2 colours
constexpr int entry_720 = 6;     // 720 dpi, 256 colours

struct language_texts {
  const char* caption;
  const char* error_caption;
  const char* invalid_file;  // as reported: line breaks as \n
  const char* quality_360;
  const char* quality_other;
};

// The doubled backslash in the messages leaves a backslash and an n as two characters, the form in
// which a report shows a line break. Blanks at the end of a text count in the comparisons. A
// language without a row makes at() throw.
const language_texts& texts() {
  static const std::map<std::string, language_texts> by_language = {
      {"sp",
       {"Propiedades Personalizadas Tovan",
        "Error Propiedades personalizadas",
        "Los contenidos del archivo de definición son incorrectos.\\nSe utilizarán los que haya por defecto.",
        "Selección Calidad: Rápida",
        "Selección Calidad: Alta"}},
      {"ge",
       {"Tovan Benutzerspezifische Eigenschaften",
        "Benutzerspezifische Eigenschaften-Fehler",
        "Der Inhalt der Definitionsdatei ist nicht korrekt.\\nEs werden Standardeinstellungen verwendet.",
        "Qualitätsauswahl: Schnell",
        "Qualitätsauswahl: Hoch"}},
      {"ko",
       {"Tovan 사용자 정의",
        "사용자 정의 오류 ",
        "정의한 파일 내용이 올바르지 않습니다.\\n기본값을 사용할 것입니다.",
        "품질 선택 - 고속",
        "품질 선택 - 고품질 "}},
      {"tc",
       {"Tovan 自訂性質",
        "自訂性質發生錯誤",
        "自訂檔案的內容不正確。\\n將會使用預設值。",
        "品質選項; 快速",
        "品質選項; 高品質 "}},
  };
  return by_language.at(TOVAN_LANG);
}

std::string quoted_text(const std::string& text) { return "\"" + text + "\""; }

// Cuts the first occurrence of the part. If the part is not there, the check fails and the text
// comes back whole, so a change in the file's format cannot pass unnoticed as a damaged file.
std::string without(std::string text, const std::string& part) {
  const std::size_t at = text.find(part);
  EXPECT_NE(at, std::string::npos) << part;
  if (at != std::string::npos) text.erase(at, part.size());
  return text;
}

// Searches from the end, because a tag such as the roller's occurs in the records before the last
// one too, and the damage has to sit in the last.
std::string without_last(std::string text, const std::string& part) {
  const std::size_t at = text.rfind(part);
  EXPECT_NE(at, std::string::npos) << part;
  if (at != std::string::npos) text.erase(at, part.size());
  return text;
}

// ---- The advanced definitions file at the opening

TEST_F(CustomProperties, AMissingFileIsCreatedWithTheDefaultsWithoutAMessage) {
  load(entry_360);
  EXPECT_FALSE(configure("cancel\n"));
  // The dialog was cancelled, so the file must have been written while opening and not by OK.
  EXPECT_EQ(read_text(definitions_file()), definitions_text());
  EXPECT_TRUE(message_reports().empty());
  ASSERT_EQ(m_opened.size(), 1u);
  // The snapshot's first line holds the dialog's number and caption; the lines after it are left
  // out of the comparison.
  EXPECT_EQ(m_opened[0].text.substr(0, m_opened[0].text.find('\n')), "dialog 101 " + quoted_text(texts().caption));
}

TEST_F(CustomProperties, AnInvalidFileIsReplacedByTheDefaultsAfterTheMessage) {
  // Paper 3 at 360 dpi gets values of its own here, so the default text expected below differs
  // from what each case wrote. A file that was repaired while keeping its readable records would
  // fail the comparison.
  const std::string valid = definitions_text({{{360, 3}, {2, 0, 5, 5, 5, 1, 1, 4, 1, 1}}});
  const struct {
    const char* name;
    std::string text;
  } cases[] = {
      {"empty", ""},
      {"no end of the root", without(valid, "</tovan>")},
      {"a paper missing",
       without(valid, "    <paper07>\n      " + record_text(default_record(7)) + "\n    </paper07>\n")},
      {"a tag missing in the last record", without_last(valid, "<roller>0</roller>")},
  };
  load(entry_360);
  const std::string message = "message " + quoted_text(texts().error_caption) + " " + quoted_text(texts().invalid_file);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    write_text(definitions_file(), c.text);
    // Without this, the message of the case before would still be in the list and the comparison
    // with exactly one message would fail.
    m_reports.clear();
    // The first action answers the message box, which comes up before the dialog; the second then
    // cancels the dialog.
    EXPECT_FALSE(configure("answer ok\ncancel\n"));
    EXPECT_EQ(message_reports(), std::vector<std::string>{message});
    EXPECT_EQ(read_text(definitions_file()), definitions_text());
  }
  // A valid file is neither reported nor rewritten, also with blanks and CR LF between the elements.
  std::string spaced = valid;
  // One character becomes three, so the search resumes behind all of them. A newline at 7 turns
  // into CR at 7, LF at 8 and a blank at 9, and the next search starts at 10. Moving on by one
  // would find the inserted LF again and the loop would not end.
  for (std::size_t at = 0; (at = spaced.find('\n', at)) != std::string::npos; at += 3) spaced.replace(at, 1, "\r\n ");
  write_text(definitions_file(), spaced);
  m_reports.clear();
  EXPECT_FALSE(configure("cancel\n"));
  EXPECT_TRUE(message_reports().empty());
  // The comparison is with the spaced text, so even a rewrite with the same values in the usual
  // layout would be noticed.
  EXPECT_EQ(read_text(definitions_file()), spaced);
}

TEST_F(CustomProperties, ASecondOpeningValidatesOnlyTheBytesOfItsOwnFile) {
  const std::string valid = definitions_text();
  load(entry_360);
  // Blanks behind the root's end leave the file valid. They also make the first text longer than
  // the second, which agrees with it byte for byte up to the cut, so the missing end tag would lie
  // exactly where the second text stops.
  write_text(definitions_file(), valid + std::string(4000, ' '));
  EXPECT_FALSE(configure("cancel\n"));
  EXPECT_TRUE(message_reports().empty());
  // The same text without its last line: what the first file left in memory
  // after it must not complete the second.
  write_text(definitions_file(), valid.substr(0, valid.size() - std::string("</tovan>\n").size()));
  EXPECT_FALSE(configure("answer ok\ncancel\n"));
  EXPECT_EQ(message_reports().size(), 1u);
  EXPECT_EQ(read_text(definitions_file()), valid);
}

TEST_F(CustomProperties, AFileTooLargeForTheTextIsInvalidAndNothingOverflows) {
  load(entry_360);
  // The blanks themselves are no reason to reject the file: the test above opens one with 4000 of
  // them without a message. Here the size makes the difference.
  write_text(definitions_file(), definitions_text() + std::string(40000, ' '));
  EXPECT_FALSE(configure("answer ok\ncancel\n"));
  EXPECT_EQ(message_reports().size(), 1u);
  EXPECT_EQ(read_text(definitions_file()), definitions_text());
}

// ---- Values of the configured resolution

TEST_F(CustomProperties, TheResolutionChoosesTheKeysAndTheQualityText) {
  // The two resolutions get different values, gamma 1 against 2 and bidirectional on against off,
  // so reading the key of the wrong resolution shows up in the controls. The 600 dpi case expects
  // the same as the 720 dpi one.
  const struct {
    const char* name;
    int entry;
    int dpi;  // 0: as the description file has it
    const char* quality;
    int gamma;
    bool bidirectional;
  } cases[] = {
      {"360 dpi", entry_360, 0, texts().quality_360, 1, true},
      {"720 dpi", entry_720, 0, texts().quality_other, 2, false},
      {"600 dpi", entry_720, 600, texts().quality_other, 2, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Each case needs a fresh fixture. The framework has already called SetUp and will call
    // TearDown after the body, so the pair runs in this order to keep the calls balanced.
    TearDown();
    SetUp();
    // Done ahead of load, so that the definition is loaded with the changed resolution.
    if (c.dpi) set_entry_resolution(c.entry, c.dpi);
    load(c.entry,
         {{"GammaMode_360", "1"}, {"GammaMode_720", "2"}, {"BothSideProcess_360", "1"}, {"BothSideProcess_720", "0"}});
    EXPECT_FALSE(configure("cancel\n"));
    ASSERT_EQ(m_opened.size(), 1u);
    EXPECT_EQ(m_opened[0].control(1031), "1031 static " + quoted_text(c.quality));
    EXPECT_EQ(m_opened[0].selection(1012), c.gamma);
    EXPECT_EQ(m_opened[0].checked(1028), c.bidirectional);
  }
}

TEST_F(CustomProperties, TheCartridgeOptionFollowsTheColourMode) {
  const struct {
    const char* color8_mode;
    const char* cartridge;
    bool photo_hidden, photo_checked, matte_checked;
    // The two paper keys hold different indexes, so the selection tells which of them the list was
    // filled from: 3 with the matte option, 5 with the photo option.
    int paper_selection;  // PaperKindMode_mk 3, PaperKindMode_pk 5
    const char* cartridge_written;
  } cases[] = {
      {"0", "1", true, false, true, 3, "0"},
      {"1", "1", false, true, false, 5, "1"},
      {"2", "0", false, false, true, 3, "0"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string("Color8Mode ") + c.color8_mode + ", CartrigeOpt " + c.cartridge);
    TearDown();
    SetUp();
    load(entry_360,
         {{"Color8Mode", c.color8_mode},
          {"CartrigeOpt", c.cartridge},
          {"PaperKindMode_mk", "3"},
          {"PaperKindMode_pk", "5"},
          {"Device_ID", "77"}});
    EXPECT_TRUE(configure("ok\n"));
    ASSERT_EQ(m_opened.size(), 1u);
    // In mode 0 the photo option is hidden, so the stored cartridge 1 cannot be shown: matte is
    // checked instead, and OK writes 0. In mode 1 the same stored value shows as photo and stays
    // 1.
    EXPECT_EQ(m_opened[0].hidden(1037), c.photo_hidden);
    EXPECT_EQ(m_opened[0].checked(1037), c.photo_checked);
    EXPECT_EQ(m_opened[0].checked(1038), c.matte_checked);
    EXPECT_EQ(m_opened[0].selection(1002), c.paper_selection);
    EXPECT_EQ(item("CartrigeOpt"), c.cartridge_written);
    EXPECT_EQ(item("Color8Mode"), c.color8_mode);
    EXPECT_EQ(item("Device_ID"), "77");
    // The list showed just one of the two paper kinds, yet both keys must come through OK with
    // their values.
    EXPECT_EQ(item("PaperKindMode_mk"), "3");
    EXPECT_EQ(item("PaperKindMode_pk"), "5");
  }
}

TEST_F(CustomProperties, ColourCorrectionIsOfferedForFourOr256ColoursOnly) {
  for (int entry : {entry_360, entry_360_bw}) {
    SCOPED_TRACE(entry);
    TearDown();
    SetUp();
    load(entry, {{"ColorCorrectMode", "1"}});
    EXPECT_TRUE(configure("ok\n"));
    ASSERT_EQ(m_opened.size(), 1u);
    EXPECT_EQ(m_opened[0].disabled(1011), entry == entry_360_bw);
    // With two colours the list is disabled and has no selection, although the key holds 1.
    EXPECT_EQ(m_opened[0].selection(1011), entry == entry_360_bw ? -1 : 1);
    // The key must still read 1 for the two-colour entry. Writing back the list's selection there
    // would store -1.
    EXPECT_EQ(item("ColorCorrectMode"), "1");
  }
}

TEST_F(CustomProperties, TheConversionSwitchesEnableTheirControls) {
  const struct {
    const char* name;
    std::vector<std::pair<std::string, std::string>> switches;
    // The field checks stands for the three row switches 1021 to 1023; each row field stands for
    // that row's two lists, such as 1004 and 1008 for row 1. A row's lists are enabled when
    // conversion is on, all-to-black is off and the row's own switch is on.
    bool all_black, checks, row1, row2, row3;  // enabled
  } cases[] = {
      {"conversion off",
       {{"RASTER_Draw2Black", "true"}, {"RASTER_ConvertColor1", "true"}},
       false,
       false,
       false,
       false,
       false},
      {"conversion and all to black",
       {{"RASTER_ChangeColor", "true"},
        {"RASTER_Draw2Black", "true"},
        {"RASTER_ConvertColor1", "true"},
        {"RASTER_ConvertColor2", "true"},
        {"RASTER_ConvertColor3", "true"}},
       true,
       false,
       false,
       false,
       false},
      {"conversion with rows 1 and 3",
       {{"RASTER_ChangeColor", "true"}, {"RASTER_ConvertColor1", "true"}, {"RASTER_ConvertColor3", "true"}},
       true,
       true,
       true,
       false,
       true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    TearDown();
    SetUp();
    load(entry_360, c.switches);
    EXPECT_FALSE(configure("cancel\n"));
    ASSERT_EQ(m_opened.size(), 1u);
    const dialog_snapshot& s = m_opened[0];
    // The main conversion switch stays enabled in each case; otherwise a user could not turn
    // conversion on again.
    EXPECT_FALSE(s.disabled(1001));
    EXPECT_EQ(!s.disabled(1005), c.all_black);
    for (int check : {1021, 1022, 1023}) EXPECT_EQ(!s.disabled(check), c.checks) << check;
    EXPECT_EQ(!s.disabled(1004), c.row1);
    EXPECT_EQ(!s.disabled(1008), c.row1);
    EXPECT_EQ(!s.disabled(1006), c.row2);
    EXPECT_EQ(!s.disabled(1009), c.row2);
    EXPECT_EQ(!s.disabled(1007), c.row3);
    EXPECT_EQ(!s.disabled(1010), c.row3);
    // A disabled switch still shows its stored state. With conversion off, 1005 is disabled but
    // must be checked, because its key is true. The last branch of the choice takes the one key
    // left, RASTER_ConvertColor3.
    for (const auto& [key, value] : c.switches) {
      const int id = key == "RASTER_ChangeColor"     ? 1001
                     : key == "RASTER_Draw2Black"    ? 1005
                     : key == "RASTER_ConvertColor1" ? 1021
                     : key == "RASTER_ConvertColor2" ? 1022
                                                     : 1023;
      EXPECT_TRUE(s.checked(id)) << key;
    }
  }
}

TEST_F(CustomProperties, TheColourRowsShowTheirKeysAndOkWritesThemBack) {
  // Taken away before load, so the second row's target list has no key to read.
  remove_capability("RASTER_RGB_Swap2_IndexColor");
  // Red, a colour of the colour dialog's table, blue, white (stored as 0), and
  // one that is in no table.
  load(entry_360,
       {{"RASTER_ChangeColor", "true"},
        {"RASTER_ConvertColor1", "true"},
        {"RASTER_ConvertColor2", "true"},
        {"RASTER_ConvertColor3", "true"},
        {"RASTER_RGB_Compare1_IndexColor", "255"},
        {"RASTER_RGB_Compare2_IndexColor", std::to_string(0x7F7FFF)},
        {"RASTER_RGB_Compare3_IndexColor", std::to_string(0xFF0000)},
        {"RASTER_RGB_Swap1_IndexColor", "0"},
        {"RASTER_RGB_Swap3_IndexColor", std::to_string(0x123456)}});
  // A COLORREF has red in its low byte and blue in its third, so 255 is red and 0xFF0000 is blue.
  // OK is pressed without touching a list, so a key that changes was changed by the dialog itself.
  EXPECT_TRUE(configure("ok\n"));
  ASSERT_EQ(m_opened.size(), 1u);
  const dialog_snapshot& s = m_opened[0];
  EXPECT_EQ(s.selection(1004), 1);   // red
  EXPECT_EQ(s.selection(1006), 8);   // other colours
  EXPECT_EQ(s.selection(1007), 5);   // blue
  EXPECT_EQ(s.selection(1008), 0);   // white
  EXPECT_EQ(s.selection(1009), -1);  // no key: an empty list
  EXPECT_EQ(s.selection(1010), 8);
  EXPECT_FALSE(s.disabled(1009));  // its switch is on: the enabling table wins
  EXPECT_EQ(item("RASTER_RGB_Compare1_IndexColor"), "255");
  // This colour and 0x123456 below both show as item 8, so the selection alone cannot give the
  // value back. The row has to keep the colour itself for OK to write it unchanged.
  EXPECT_EQ(item("RASTER_RGB_Compare2_IndexColor"), std::to_string(0x7F7FFF));
  EXPECT_EQ(item("RASTER_RGB_Compare3_IndexColor"), std::to_string(0xFF0000));
  EXPECT_EQ(item("RASTER_RGB_Swap1_IndexColor"), "0");
  EXPECT_EQ(item("RASTER_RGB_Swap3_IndexColor"), std::to_string(0x123456));
  EXPECT_EQ(item("RASTER_ChangeColor"), "true");
  // The test did not set this key, but OK writes the switch as it is shown, which is off.
  EXPECT_EQ(item("RASTER_Draw2Black"), "false");
}

TEST_F(CustomProperties, APaperThicknessTheHostDoesNotOfferIsOne) {
  remove_capability("PaperThick_360");
  // The key counts papers from 0 and the file from 1, so index 5 is paper 06.
  load(entry_360, {{"PaperKindMode_mk", "5"}, {"InkDensity_360", "9"}});  // paper 06: 2 thick in the file
  EXPECT_TRUE(configure("ok\n"));
  // OK must not create a key that the host does not offer.
  EXPECT_EQ(item("PaperThick_360"), "absent");
  const std::string text = read_text(definitions_file());
  // The values stand in the order of the file's record: the third is the ink density 9 from the
  // key, the eighth the paper thickness. That becomes 1 although the file had 2, and the other
  // values are the zeros that were shown.
  record shown = {0, 0, 9, 0, 0, 0, 0, 1, 0, 0};
  EXPECT_EQ(text, definitions_text({{{360, 6}, shown}}));
}

// ---- The display palette of the colour lists

// The palette a colour list selected while it drew, or null.
HPALETTE palette_of_the_lists() {
  for (const win32::gdi_record& r : win32::gdi_records()) {
    if (r.call != "SelectPalette" || !r.object) continue;
    PALETTEENTRY entries[256] = {};
    // GetPaletteEntries returns the number of entries it copied, so a smaller palette, such as the
    // system's default one, is passed over here.
    if (GetPaletteEntries(reinterpret_cast<HPALETTE>(r.object), 0, 256, entries) != 256) continue;
    // Three entries of the grey ramp identify the palette: black at 226, the first step 13 at 227
    // and white at 245. The first match is returned.
    if (entries[245].peRed == 255 && entries[226].peRed == 0 && entries[227].peRed == 13)
      return reinterpret_cast<HPALETTE>(r.object);
  }
  return nullptr;
}

TEST_F(CustomProperties, OnlyAPaletteDisplayGetsTheDisplayPaletteAndOnlyOnce) {
  load(entry_360,
       {{"RASTER_ChangeColor", "true"}, {"RASTER_ConvertColor1", "true"}, {"RASTER_RGB_Compare1_IndexColor", "255"}});
  // Records of earlier drawing are dropped, so a palette found below was selected during this
  // opening.
  win32::clear_gdi_records();
  EXPECT_FALSE(configure("choose 1004 #2\ncancel\n"));
  EXPECT_EQ(palette_of_the_lists(), nullptr) << "a true-colour display has no palette to build";

  // The display changes between two openings in the same process, so the palette has to be made
  // when it is first needed and not once at the start.
  win32::set_display(win32::display_kind::palette_256);
  win32::clear_gdi_records();
  EXPECT_FALSE(configure("choose 1004 #2\ncancel\n"));
  const HPALETTE palette = palette_of_the_lists();
  ASSERT_NE(palette, nullptr);
  PALETTEENTRY entries[256] = {};
  ASSERT_EQ(GetPaletteEntries(palette, 0, 256, entries), 256u);
  // Entries 10 to 225: the six levels of each primary, every combination once.
  std::set<std::tuple<int, int, int>> cube;
  const std::set<int> levels = {0, 51, 102, 153, 204, 255};
  for (int i = 10; i <= 225; ++i) {
    EXPECT_TRUE(levels.count(entries[i].peRed) && levels.count(entries[i].peGreen) && levels.count(entries[i].peBlue))
        << i;
    EXPECT_EQ(entries[i].peFlags, PC_NOCOLLAPSE) << i;
    cube.insert({entries[i].peRed, entries[i].peGreen, entries[i].peBlue});
  }
  // Entries 10 to 225 are 216 in number, and six levels for three primaries give 6 * 6 * 6 = 216
  // combinations. As each entry uses those levels, 216 different ones mean that none is missing
  // and none is repeated.
  EXPECT_EQ(cube.size(), 216u);
  // The greys divide 0 to 255 into 19 steps and drop the fraction: step k is k * 255 / 19, so k =
  // 4 gives 53.68 and is stored as 53. Rounding to the nearest value would give 54 and fail.
  const int greys[20] = {0, 13, 26, 40, 53, 67, 80, 93, 107, 120, 134, 147, 161, 174, 187, 201, 214, 228, 241, 255};
  for (int k = 0; k < 20; ++k) {
    const PALETTEENTRY& e = entries[226 + k];
    EXPECT_EQ(std::make_tuple(e.peRed, e.peGreen, e.peBlue, e.peFlags),
              std::make_tuple(BYTE(greys[k]), BYTE(greys[k]), BYTE(greys[k]), BYTE(PC_NOCOLLAPSE)))
        << k;
  }

  win32::clear_gdi_records();
  EXPECT_FALSE(configure("choose 1004 #2\ncancel\n"));
  // Comparing the handles shows that the palette is the same object; a second one with equal
  // entries would have another handle.
  EXPECT_EQ(palette_of_the_lists(), palette) << "made once, then kept";
}

// A row colour from the colour dialog's table shows as the other-colours
// item's swatch; one that is in no table leaves the swatch white.
TEST_F(CustomProperties, ATableColourOfARowShowsAsTheOtherColoursSwatch) {
  load(entry_360,
       {{"RASTER_ChangeColor", "true"},
        {"RASTER_ConvertColor1", "true"},
        {"RASTER_ConvertColor2", "true"},
        {"RASTER_RGB_Compare1_IndexColor", std::to_string(0x7F7FFF)},
        {"RASTER_RGB_Compare2_IndexColor", std::to_string(0x123456)}});
  // Row 1 holds the table's colour and expects it as the swatch. Row 2 holds the colour that is in
  // no table and expects white.
  const struct {
    int list;
    COLORREF swatch;
  } cases[] = {{1004, 0x7F7FFF}, {1006, 0xFFFFFF}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.list);
    win32::clear_gdi_records();
    // Choosing item 8 brings up the colour dialog, so the script has two dialogs to cancel, the
    // inner one first.
    EXPECT_FALSE(configure("choose " + std::to_string(c.list) + " #8\ncolour cancel\ncancel\n"));
    bool found = false;
    // The high byte 2 marks a PALETTERGB colour, so the row 1 swatch is recorded as 0x027F7FFF and
    // is masked before the comparison. Fills with a stock brush are left out; otherwise an
    // ordinary white background could pass for the white swatch.
    for (const win32::gdi_record& r : win32::gdi_records())
      if (r.call == "FillRect" && !r.stock && (r.colour & 0xFFFFFF) == c.swatch && (r.colour >> 24) == 2) found = true;
    EXPECT_TRUE(found);
  }
}

// ---- OK

TEST_F(CustomProperties, OkWritesBothMembersOfEveryPair) {
  // The two records differ in every column, so a value taken from the record of the wrong
  // resolution cannot go unnoticed.
  const record file_360 = {2, 0, -5, 10, 20, 3, 1, 5, 2, 1};
  const record file_720 = {0, 1, 7, 15, -30, 4, 2, 6, 3, 2};
  const std::vector<std::pair<std::string, int>> shown = {{"GammaMode_", 1},
                                                          {"BothSideProcess_", 1},
                                                          {"InkDensity_", -12},
                                                          {"PathDelayTime_", 33},
                                                          {"FeedOffset_", 44},
                                                          {"VacuumIndex_", 2},
                                                          {"CutAdjustMode_", 3},
                                                          {"PaperThick_", 9},
                                                          {"PlatenGapMode_", 4},
                                                          {"EjectRollerMode_", 3}};
  // The same ten numbers as in the list above, in the order of a record. The two have to be
  // changed together.
  const record shown_record = {1, 1, -12, 33, 44, 2, 3, 9, 4, 3};
  // Every resolution but exactly 360 dpi uses the "_720" keys and, by our
  // choice, the 720 dpi records, so 600 dpi behaves as 720 dpi does.
  for (int dpi : {360, 720, 600}) {
    SCOPED_TRACE(dpi);
    TearDown();
    SetUp();
    const std::string configured = dpi == 360 ? "360" : "720";
    const std::string other = dpi == 360 ? "720" : "360";
    // Paper index 1 is the file's paper 2, which is why the records below are stored under {360,
    // 2} and {720, 2}.
    std::vector<std::pair<std::string, std::string>> custom = {{"PaperKindMode_mk", "1"}};
    // Just the keys of the configured resolution are set. What the other resolution's keys hold
    // after OK must therefore come from the file.
    for (const auto& [key, value] : shown) custom.emplace_back(key + configured, std::to_string(value));
    if (dpi == 600) set_entry_resolution(entry_720, 600);
    load(dpi == 360 ? entry_360 : entry_720, custom);
    write_text(definitions_file(), definitions_text({{{360, 2}, file_360}, {{720, 2}, file_720}}));
    EXPECT_TRUE(configure("ok\n"));
    const record& other_record = dpi == 360 ? file_720 : file_360;
    const std::map<std::string, int> column = {{"GammaMode_", 0},
                                               {"BothSideProcess_", 1},
                                               {"InkDensity_", 2},
                                               {"PathDelayTime_", 3},
                                               {"FeedOffset_", 4},
                                               {"VacuumIndex_", 5},
                                               {"CutAdjustMode_", 6},
                                               {"PaperThick_", 7},
                                               {"PlatenGapMode_", 8},
                                               {"EjectRollerMode_", 9}};
    // At 360 dpi, InkDensity_360 keeps the shown -12, while InkDensity_720 takes 7 from the file's
    // 720 dpi record. At 720 and 600 dpi it is the other way round, and InkDensity_360 takes -5.
    for (const auto& [key, value] : shown) {
      EXPECT_EQ(item(key + configured), std::to_string(value)) << key;
      EXPECT_EQ(item(key + other), std::to_string(other_record[column.at(key)])) << key;
    }
    records expected = {{{360, 2}, file_360}, {{720, 2}, file_720}};
    // One record is replaced by the shown values and the other stays as it was. For 600 dpi the
    // replaced one is the 720 dpi record; no record for 600 is added.
    expected[{dpi == 360 ? 360 : 720, 2}] = shown_record;
    EXPECT_EQ(read_text(definitions_file()), definitions_text(expected));
  }
}

// A paper index that its list cannot show has no record: OK writes the shown
// values to the configured keys and leaves the file and the other keys alone.
TEST_F(CustomProperties, APaperOutsideItsGroupHasNoRecordToStoreOrLoad) {
  load(entry_360, {{"PaperKindMode_mk", "12"}, {"InkDensity_360", "8"}, {"InkDensity_720", "-3"}});
  write_text(definitions_file(), definitions_text());
  EXPECT_TRUE(configure("ok\n"));
  ASSERT_EQ(m_opened.size(), 1u);
  EXPECT_EQ(m_opened[0].selection(1002), -1);
  // The list shows no selection, but OK must not write that -1 over the stored index.
  EXPECT_EQ(item("PaperKindMode_mk"), "12");
  EXPECT_EQ(item("InkDensity_360"), "8");
  // With a valid paper this key would be filled from the file's record for the other resolution.
  // Here there is no such record, so the host's -3 has to survive.
  EXPECT_EQ(item("InkDensity_720"), "-3");
  EXPECT_EQ(read_text(definitions_file()), definitions_text());
}

TEST_F(CustomProperties, TheOnlyGammaMemberOfferedTakesTheShownGamma) {
  // The 360 dpi member of the pair is gone while the 720 dpi entry is configured, so OK has one
  // key to write and must not bring back the other.
  remove_capability("GammaMode_360");
  load(entry_720, {{"GammaMode_720", "2"}});
  EXPECT_TRUE(configure("ok\n"));
  EXPECT_EQ(item("GammaMode_720"), "2");
  EXPECT_EQ(item("GammaMode_360"), "absent");
}

TEST_F(CustomProperties, AReadOnlyDefinitionsFolderStillEndsWithOk) {
  const std::string old_text = definitions_text({{{360, 1}, {2, 0, 1, 1, 1, 1, 1, 1, 1, 1}}});
  write_text(definitions_file(), old_text);
  load(entry_360, {{"InkDensity_360", "-7"}});
  // Comes last in the preparation, since the old file has to be in the folder before writing is
  // blocked.
  make_read_only();
  EXPECT_TRUE(configure("ok\n"));
  // The configuration does not depend on the file: the value arrives there even though the file
  // cannot be written.
  EXPECT_EQ(item("InkDensity_360"), "-7");
  EXPECT_EQ(read_text(definitions_file()), old_text);
  // The next opening finds the old file and takes it as it is.
  EXPECT_TRUE(configure("ok\n"));
  // The reports were not cleared in between, so this covers both openings: neither the failed
  // write nor the old file may cause a message.
  EXPECT_TRUE(message_reports().empty());
  EXPECT_EQ(read_text(definitions_file()), old_text);
}

// A full disk while OK rewrites the file: the old file stays byte for byte,
// OK still ends with OK, and the next opening finds the old file.
TEST_F(CustomProperties, OkWithTheDiskFullLeavesTheOldFileAsItWas) {
  const std::string name = model_b() ? "tovanmx2.px_" : "tovanmx1.px_";
  const std::string old_text = definitions_text({{{360, 1}, {2, 0, 1, 1, 1, 1, 1, 1, 1, 1}}});
  write_text(definitions_file(), old_text);
  load(entry_360, {{"InkDensity_360", "-7"}});
  // Set after the old file is written and the definition loaded, so the failure meets the
  // rewriting done by OK.
  win32::fail_file_calls(name.c_str(), win32::file_failure::write);
  EXPECT_TRUE(configure("ok\n"));
  win32::fail_file_calls("", win32::file_failure::write);
  EXPECT_EQ(item("InkDensity_360"), "-7");
  EXPECT_TRUE(read_text(definitions_file()) == old_text);
  // A fourth name would be a half-written file left behind by the failed rewrite.
  EXPECT_EQ(names_beside_libraries(m_folder).size(), 3u) << "module, description, file";
  EXPECT_TRUE(configure("ok\n"));
  EXPECT_TRUE(message_reports().empty());
  // The configuration kept -7 from the first OK, so the second one can bring the file up to date
  // without the value being entered again.
  EXPECT_NE(read_text(definitions_file()).find("<inkdensity>-7</inkdensity>"), std::string::npos);
}

// A FIFO in the file's place does not hold up the opening: it is no file,
// and the default file takes its place without a message.
TEST_F(CustomProperties, APipeInTheDefinitionsFilesPlaceIsTakenAsNoFile) {
  ASSERT_EQ(mkfifo(definitions_file().c_str(), 0644), 0);
  load(entry_360);
  // Opening a FIFO for reading normally waits for a writer, so a run that did this could hang; it
  // takes place in a child process. The reports collected there stay in the child's memory, so the
  // function checks them itself and passes the result on as its status.
  const int status = in_child([this] { return !configure("cancel\n") && message_reports().empty() ? 0 : 1; });
  EXPECT_EQ(status, 0) << "the opening ends, without a message";
  EXPECT_TRUE(std::filesystem::is_regular_file(definitions_file()));
  EXPECT_TRUE(read_text(definitions_file()) == definitions_text());
}

// On a system of code page 950, 功 is A5 5C: its trail byte is no separator,
// so the module's files stay in the module's folder under their own names
// (kept on disk in UTF-8).
TEST_F(CustomProperties, AModuleNamedWithATrailByte5CKeepsItsFilesInItsFolder) {
  // The code page has to be in force before the rename and the load, because it decides how the
  // bytes of the module's path are split into characters.
  win32::set_ansi_code_page(950);
  rename_module("\xE5\x8A\x9F.drx", "\xE5\x8A\x9F.DRC");
  load(entry_360);
  EXPECT_TRUE(configure("ok\n"));
  // A search by bytes for the last backslash would stop at the trail byte 5C and cut the path
  // inside the character. Comparing the complete set of names catches both a file that went
  // elsewhere and one with a mangled name.
  EXPECT_EQ(
      names_beside_libraries(m_folder),
      (std::set<std::string>{"\xE5\x8A\x9F.drx", "\xE5\x8A\x9F.DRC", model_b() ? "tovanmx2.px_" : "tovanmx1.px_"}));
}

// The description file's name is the module's with its extension replaced,
// and a dot before 功 is the extension's: "tovan.x功" reads "tovan.DRC".
TEST_F(CustomProperties, TheDescriptionFileOfAModuleNamedWithATrailByte5CIsFoundByCharacters) {
  win32::set_ansi_code_page(950);
  rename_module("tovan.x\xE5\x8A\x9F", "tovan.DRC");
  load(entry_360);
  // In code page 950 the module's name ends in the byte 5C. Taken as a separator, it would lie
  // behind the dot, the name would seem to have no extension, and the path of the description file
  // would come out wrong.
  EXPECT_STREQ(m_definition->get_meta_capabilities()->get_driver_path(), win32::windows_path(module_file()).c_str());
}

// ---- The entry: CustomConfigure

TEST_F(CustomProperties, CancelAnswersFalseAndOkTrueAndTheHostKeepsItsWindowAndReference) {
  load(entry_360, {{"InkDensity_360", "4"}});
  // Counted after load, so that the references taken while loading belong to the starting value.
  const long references = SPMP().count(m_definition.get());
  const struct {
    const char* actions;
    bool answer;
  } runs[] = {{"cancel\n", false}, {"ok\n", true}};
  for (const auto& run : runs) {
    SCOPED_TRACE(run.actions);
    EXPECT_EQ(configure(run.actions), run.answer);
    EXPECT_EQ(SPMP().count(m_definition.get()), references);
    ASSERT_TRUE(IsWindow(m_host_window));
    // Setting the title and reading it back shows that the window still works for the host, beyond
    // its handle being valid.
    EXPECT_TRUE(SetWindowTextA(m_host_window, "still here"));
    char text[32] = {};
    GetWindowTextA(m_host_window, text, sizeof text);
    EXPECT_STREQ(text, "still here");
  }
  EXPECT_EQ(item("InkDensity_360"), "4");
}

TEST_F(CustomProperties, AFailedRunLeavesTheHostItsWindowAndReference) {
  load(entry_360);
  const long references = SPMP().count(m_definition.get());
  std::string error;
  // The first action cannot be carried out, so the run has to end with false and a script error,
  // although an OK follows in the script.
  ASSERT_TRUE(win32::set_script("click 4242\nok\n", &error)) << error;
  EXPECT_FALSE(m_definition->CustomConfigure(m_host_window));
  EXPECT_NE(win32::script_error(), "");
  win32::clear_script();
  EXPECT_EQ(SPMP().count(m_definition.get()), references);
  EXPECT_TRUE(IsWindow(m_host_window));
  // And the next opening works as before.
  EXPECT_TRUE(configure("ok\n"));
}

// A host may call through a plain pointer that holds no reference of the pool:
// the run's own references must not delete the definition when they go.
TEST_F(CustomProperties, TheDefinitionOutlivesARunOfWhichTheHostHeldNoReference) {
  load(entry_360);
  DT_Plotter_Definition* raw = m_definition.get();
  // The number is read from the pool and not assumed, because the same number of references has to
  // be given back at the end.
  const long held = SPMP().count(raw);
  // Releasing through the pool brings the count to 0 but leaves the definition alive, which is the
  // state of a host that holds a plain pointer. The run then takes the count up from 0 and back
  // down to it.
  for (long n = 0; n < held; ++n) SPMP().release(raw);
  std::string error;
  ASSERT_TRUE(win32::set_script("ok\n", &error)) << error;
  EXPECT_TRUE(raw->CustomConfigure(m_host_window));
  win32::clear_script();
  EXPECT_EQ(SPMP().count(raw), 0);
  // The fixture's smart pointers still exist and will release their references when they go, so
  // the count must be restored before the test ends.
  for (long n = 0; n < held; ++n) SPMP().add_ref(raw);
  // Calls into the definition after the run to show that the object is still there.
  EXPECT_TRUE(raw->get_plotter_configuration());
}

}  // namespace
}  // namespace custom_properties_test
