// The paper-configuration dialog run under scripts of user actions: the sign
// rules, bounds and caret of its edits, its sliders, lists, restore defaults,
// OK and Cancel.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "common/build_identity.h"
#include "commctrl.h"
#include "ui/dialog_state.h"
#include "ui/paper_settings_dlg.h"
#include "win32_ui.h"

namespace {

// What the dialog shows and holds after one action.
struct shown {
  std::string ink_density, delay_time, feed_offset, paper_thick;  // edits 1036, 1037, 1035, 1033
  int ink_slider, delay_slider, feed_slider, vacuum_slider;       // 1034, 1038, 1039, 1040
  int m_ink, m_delay, m_feed, m_thick, m_vacuum;
  DWORD caret_1036, caret_1037, caret_1035;  // selection start | end << 16
};

// Texts longer than 63 characters would come back cut, since the call writes at most sizeof text
// bytes, the ending null included.
std::string item_text(HWND dialog, int id) {
  char text[64] = {};
  GetDlgItemTextA(dialog, id, text, sizeof text);
  return text;
}

// The cast keeps the sign, so a slider at its left part reads as -50 rather than as a large
// unsigned number.
int slider_position(HWND dialog, int id) { return static_cast<int>(SendDlgItemMessageA(dialog, id, TBM_GETPOS, 0, 0)); }

// With both pointer arguments null, the packed return value is the only result: start in the low
// word, end in the high word.
DWORD selection(HWND dialog, int id) { return static_cast<DWORD>(SendDlgItemMessageA(dialog, id, EM_GETSEL, 0, 0)); }

// An empty selection has its start equal to its end, so a caret after three characters is
// 0x00030003.
DWORD caret_at(int n) { return static_cast<DWORD>(n) | (static_cast<DWORD>(n) << 16); }

// The paper dialog, also noting every text that edit 1035 takes.
class watched_paper_dialog : public CPaperSettingsDlg {
 public:
  // Holds one entry per change notification, so the same text may appear several times in a row.
  std::vector<std::string> feed_texts;

 protected:
  // MFC searches this class's message map before the base's, and this handler does not forward, so
  // a base handler for the same notification of 1035 would not run in this class.
  afx_msg void OnFeedOffsetChange() {
    CString text;
    GetDlgItemText(1035, text);
    feed_texts.emplace_back(static_cast<const char*>(text));
  }
  DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(watched_paper_dialog, CPaperSettingsDlg)
  ON_EN_CHANGE(1035, &watched_paper_dialog::OnFeedOffsetChange)
END_MESSAGE_MAP()

constexpr paper_configuration nondefault_settings = {2, 11, 12, 13, 9, 3, 4, 3};

class PaperSettingsDialog : public ::testing::Test {
 protected:
  // Tests write the globals paper_settings and paper_slot_index, and several expect untouched
  // values to read 0, so the state is reset before each test and not left to the order in which
  // tests run.
  void SetUp() override {
    reset_dialog_state();
    win32::set_ansi_code_page(build_identity::code_page);
    win32::set_ui_output([this](const std::string& line) { reports.push_back(line); });
  }
  // The observer holds references to a dialog and locals that end with the test body, and the
  // output callback holds this, so both are taken out before the fixture goes away.
  void TearDown() override {
    win32::set_dialog_observer(nullptr);
    win32::clear_script();
    win32::set_ui_output(nullptr);
  }

  // Runs the dialog under script; after[i] is what it shows once action i has
  // run (after[0] right after the opening, before the first action).
  INT_PTR run(const std::string& script) {
    CPaperSettingsDlg dialog;
    return run(dialog, script);
  }

  // Takes the dialog from the caller so that a test can pass a derived class and read its members
  // once the dialog has closed. Records are appended to after, so a test that runs twice clears it
  // in between.
  INT_PTR run(CPaperSettingsDlg& dialog, const std::string& script) {
    std::string error;
    // EXPECT is used because an ASSERT can't return from a function that has a result.
    EXPECT_TRUE(win32::set_script(script, &error)) << error;
    win32::set_dialog_observer([&](win32::dialog_event event, HWND window, const win32::script_action*) {
      // Before each action and at the end: after[i] is the state once action i has run.
      if (event == win32::dialog_event::opened || win32::dialog_template_id(window) != 133) return;
      // The values fill shown by position, so their order must follow its declaration. Texts and
      // sliders come from the controls, the m_ values from the dialog object, which lets a test
      // tell a control that was not refreshed from a member that was not updated. A script of two
      // edits and a cancel gives after[0] to after[2] before the three actions, and a last record
      // at the end.
      after.push_back({item_text(window, 1036),
                       item_text(window, 1037),
                       item_text(window, 1035),
                       item_text(window, 1033),
                       slider_position(window, 1034),
                       slider_position(window, 1038),
                       slider_position(window, 1039),
                       slider_position(window, 1040),
                       dialog.m_nInkDensity,
                       dialog.m_nDelayTime,
                       dialog.m_nFeedOffset,
                       dialog.m_nPaperThick,
                       dialog.m_nVacuum,
                       selection(window, 1036),
                       selection(window, 1037),
                       selection(window, 1035)});
    });
    const INT_PTR result = dialog.DoModal();
    // Catches an action that could not be carried out, which the checks on after might not notice.
    EXPECT_EQ(win32::script_error(), "");
    return result;
  }

  std::vector<shown> after;
  std::vector<std::string> reports;
};

TEST_F(PaperSettingsDialog, OpensWithThePaperSettingsInEditsAndSliders) {
  // The four edits get four different values, 12, 13, 11 and 9, so two edits filled from each
  // other's setting would fail the test.
  paper_settings = nondefault_settings;
  EXPECT_EQ(run("cancel\n"), IDCANCEL);
  ASSERT_FALSE(after.empty());
  const shown& opened = after.front();
  EXPECT_EQ(opened.ink_density, "12");
  EXPECT_EQ(opened.delay_time, "13");
  EXPECT_EQ(opened.feed_offset, "11");
  EXPECT_EQ(opened.paper_thick, "9");
  EXPECT_EQ(opened.ink_slider, 12);
  EXPECT_EQ(opened.delay_slider, 13);
  EXPECT_EQ(opened.feed_slider, 11);
  EXPECT_EQ(opened.vacuum_slider, 3);
}

// A minus sign is a valid start of a negative number, so it must stay in the edit while slider and
// member keep their 0. Erasing it at once would make -5 impossible to type.
TEST_F(PaperSettingsDialog, ALoneMinusWaitsForTheNumberThenMovesTheSlider) {
  run("type 1036 \"-\"\n"
      "type 1036 \"-5\"\n"
      "cancel\n");
  ASSERT_GE(after.size(), 3u);
  EXPECT_EQ(after[1].ink_density, "-");
  EXPECT_EQ(after[1].ink_slider, 0);
  EXPECT_EQ(after[1].m_ink, 0);
  EXPECT_EQ(after[2].ink_density, "-5");
  EXPECT_EQ(after[2].ink_slider, -5);
  EXPECT_EQ(after[2].m_ink, -5);
  EXPECT_EQ(after[2].caret_1036, caret_at(2));
}

// The bound replaces the typed text, and setting an edit's text moves its caret to the front. The
// caret must therefore be put back at the end, after three characters for "-50" and two for "70",
// or the next key would land before the number.
TEST_F(PaperSettingsDialog, NumbersOutOfRangeBecomeTheBoundWithItsSliderAndCaret) {
  run("type 1036 \"-60\"\n"
      "type 1035 \"99\"\n"
      "type 1037 \"77\"\n"
      "cancel\n");
  ASSERT_GE(after.size(), 4u);
  EXPECT_EQ(after[1].ink_density, "-50");
  EXPECT_EQ(after[1].ink_slider, -50);
  EXPECT_EQ(after[1].m_ink, -50);
  EXPECT_EQ(after[1].caret_1036, caret_at(3));
  EXPECT_EQ(after[2].feed_offset, "70");
  EXPECT_EQ(after[2].feed_slider, 70);
  EXPECT_EQ(after[2].m_feed, 70);
  EXPECT_EQ(after[2].caret_1035, caret_at(2));
  EXPECT_EQ(after[3].delay_time, "50");
  EXPECT_EQ(after[3].delay_slider, 50);
  EXPECT_EQ(after[3].m_delay, 50);
}

// Edits 1036 and 1035 take a minus in front only, so "4-" is cut to "4" and "-7x" to "-7". Edits
// 1037 and 1033 take no sign, so a lone sign leaves them empty.
TEST_F(PaperSettingsDialog, WrongCharactersAreCutOrEmptyTheEdit) {
  const struct {
    int edit;
    const char* typed;
    const char* shown;
  } cases[] = {
      {1037, "5a", "5"},  // cut back to the valid prefix
      {1037, "a", ""},    // a letter alone
      {1037, "+", ""},    // no sign allowed here
      {1036, "a", ""},
      {1036, "4-", "4"},
      {1035, "-7x", "-7"},
      {1033, "-", ""},
      {1033, "7x", "7"},
  };
  for (const auto& c : cases) {
    // Every case opens a new dialog, and after[1] must belong to this case and not to the first
    // one.
    after.clear();
    run("type " + std::to_string(c.edit) + " \"" + c.typed + "\"\ncancel\n");
    ASSERT_GE(after.size(), 2u);
    const shown& s = after[1];
    // Any id other than the first three reads paper_thick, so a table row for a further edit needs
    // its own branch here.
    const std::string text = c.edit == 1036   ? s.ink_density
                             : c.edit == 1037 ? s.delay_time
                             : c.edit == 1035 ? s.feed_offset
                                              : s.paper_thick;
    EXPECT_EQ(text, c.shown) << c.edit << " typed " << c.typed;
  }
}

// Cutting the text to "5" is not enough: the member and the slider must also get 5, not remain at
// the 0 they had on opening.
TEST_F(PaperSettingsDialog, DigitThenLetterKeepsTheDigitsValue) {
  run("type 1037 \"5a\"\ncancel\n");
  ASSERT_GE(after.size(), 2u);
  EXPECT_EQ(after[1].m_delay, 5);
  EXPECT_EQ(after[1].delay_slider, 5);
}

// The range is 1 to 15, so 0 becomes 1 and 20 becomes 15. Thickness has no slider in the records,
// hence all four sliders must read 0 in every record, the one made after OK included.
TEST_F(PaperSettingsDialog, PaperThicknessIsBoundedWithoutMovingASlider) {
  paper_settings.paperthick = 4;
  run("type 1033 \"0\"\n"
      "type 1033 \"20\"\n"
      "ok\n");
  ASSERT_GE(after.size(), 3u);
  EXPECT_EQ(after[1].paper_thick, "1");
  EXPECT_EQ(after[1].m_thick, 1);
  EXPECT_EQ(after[2].paper_thick, "15");
  EXPECT_EQ(after[2].m_thick, 15);
  for (const shown& s : after) {
    EXPECT_EQ(s.ink_slider, 0);
    EXPECT_EQ(s.delay_slider, 0);
    EXPECT_EQ(s.feed_slider, 0);
    EXPECT_EQ(s.vacuum_slider, 0);
  }
  EXPECT_EQ(paper_settings.paperthick, 15);
}

// The limit acts before the bounds do: "123" loses its last character and gives 12, whereas a
// whole 123 would have been bounded to 50. The sign counts as a character, so "-700" keeps three
// of its four.
TEST_F(PaperSettingsDialog, EditsAcceptNoMoreCharactersThanTheirLimit) {
  run("type 1035 \"-700\"\n"
      "type 1037 \"123\"\n"
      "ok\n");
  ASSERT_GE(after.size(), 3u);
  EXPECT_EQ(after[1].feed_offset, "-70");
  EXPECT_EQ(after[2].delay_time, "12");
  EXPECT_EQ(paper_settings.feedoffset, -70);
  EXPECT_EQ(paper_settings.delaytime, 12);
}

// The records in after are made only between actions, so they show 40 but miss -10 and 25. The
// watched dialog supplies those through its change notifications.
TEST_F(PaperSettingsDialog, DraggingTheFeedSliderUpdatesItsEditAndReleasingSuctionOnlyItsValue) {
  watched_paper_dialog dialog;
  run(dialog,
      "drag 1039 -10 25 40 release\n"
      "drag 1040 3 release\n"
      "ok\n");
  // The edit follows every position of the drag, in order.
  std::vector<std::string> followed;
  // Repeated notifications of one text are folded into one, since only the sequence of values
  // matters here.
  for (const std::string& text : dialog.feed_texts)
    if (followed.empty() || followed.back() != text) followed.push_back(text);
  const std::vector<std::string> positions = {"-10", "25", "40"};
  auto at = followed.begin();
  for (const std::string& position : positions) {
    // Each search starts where the last one stopped, which checks the order and allows other texts
    // in between, such as a first "0". Once a position is missing, at stays at the end and the
    // later ones fail too.
    at = std::find(at, followed.end(), position);
    EXPECT_NE(at, followed.end()) << position;
  }
  ASSERT_GE(after.size(), 3u);
  EXPECT_EQ(after[1].feed_offset, "40");
  EXPECT_EQ(after[1].m_feed, 40);
  EXPECT_EQ(after[2].m_vacuum, 3);
  // Releasing the vacuum slider must leave the three other edits as they were, with the 40 of the
  // first drag still in place.
  EXPECT_EQ(after[2].ink_density, "0");
  EXPECT_EQ(after[2].delay_time, "0");
  EXPECT_EQ(after[2].feed_offset, "40");
  EXPECT_EQ(paper_settings.feedoffset, 40);
  EXPECT_EQ(paper_settings.vacuum, 3);
}

TEST_F(PaperSettingsDialog, OkCopiesEveryValueAndCancelKeepsThePaperSettings) {
  paper_settings = nondefault_settings;
  EXPECT_EQ(run("type 1036 \"-3\"\ntype 1037 \"7\"\ntype 1035 \"5\"\ntype 1033 \"6\"\n"
                "drag 1040 1 release\nchoose 1032 #1\nchoose 1041 #2\nchoose 1042 #3\ncancel\n"),
            IDCANCEL);
  // The byte comparison covers all fields at once, so a change in a field that the dialog doesn't
  // show would be caught as well.
  EXPECT_EQ(std::memcmp(&paper_settings, &nondefault_settings, sizeof paper_settings), 0);

  after.clear();
  EXPECT_EQ(run("type 1036 \"-3\"\ntype 1037 \"7\"\ntype 1035 \"5\"\ntype 1033 \"6\"\n"
                "drag 1040 1 release\nchoose 1032 #1\nchoose 1041 #2\nchoose 1042 #3\nok\n"),
            IDOK);
  // The same actions now end with OK. A choice "#n" counts rows from 0, and the row number is the
  // stored value: #1 in 1032 gives adjustmode 1, #2 in 1041 gap 2 and #3 in 1042 roller 3.
  const paper_configuration expected = {1, 5, -3, 7, 6, 1, 2, 3};
  EXPECT_EQ(paper_settings.adjustmode, expected.adjustmode);
  EXPECT_EQ(paper_settings.feedoffset, expected.feedoffset);
  EXPECT_EQ(paper_settings.inkdensity, expected.inkdensity);
  EXPECT_EQ(paper_settings.delaytime, expected.delaytime);
  EXPECT_EQ(paper_settings.paperthick, expected.paperthick);
  EXPECT_EQ(paper_settings.vacuum, expected.vacuum);
  EXPECT_EQ(paper_settings.gap, expected.gap);
  EXPECT_EQ(paper_settings.roller, expected.roller);
}

// Paper thickness of the defaults: papers 06, 07, 14, 15 are 2, papers 17 to
// 19 are 3, all others 1; every other value restored is 0.
int default_thickness(int group, int index) {
  if ((index == 5 || index == 6)) return 2;
  if (group == 1 && index >= 8) return 3;
  return 1;
}

TEST_F(PaperSettingsDialog, RestoreDefaultsShowsTheShownPapersDefaultsAndOnlyOkKeepsThem) {
  for (float resolution : {360.0f, 720.0f}) {
    for (int group : {0, 1}) {
      for (int index = 0; index < (group == 0 ? 8 : 11); ++index) {
        const std::string where = "group " + std::to_string(group) + " index " + std::to_string(index) + " at " +
                                  std::to_string(static_cast<int>(resolution));
        // Group 1 follows the 8 papers of group 0, and the 720 slots lie 32 above the 360 ones:
        // index 10 of group 1 at 720 is slot 10 + 8 + 32 = 50.
        const int slot = index + (group ? 8 : 0) + (resolution == 720.0f ? 32 : 0);
        paper_slot_index = slot;
        // The OK run of the round before has stored defaults, so the settings are made different
        // again; otherwise a button that did nothing could pass.
        paper_settings = nondefault_settings;
        after.clear();
        EXPECT_EQ(run("click 1031\ncancel\n"), IDCANCEL) << where;
        ASSERT_GE(after.size(), 2u) << where;
        EXPECT_EQ(after[1].paper_thick, std::to_string(default_thickness(group, index))) << where;
        EXPECT_EQ(after[1].ink_density, "0") << where;
        EXPECT_EQ(after[1].delay_time, "0") << where;
        EXPECT_EQ(after[1].feed_offset, "0") << where;
        EXPECT_EQ(after[1].vacuum_slider, 0) << where;
        EXPECT_EQ(std::memcmp(&paper_settings, &nondefault_settings, sizeof paper_settings), 0) << where;

        // The second opening starts from the nondefault settings again, as Cancel has just been
        // shown to keep them.
        after.clear();
        EXPECT_EQ(run("click 1031\nok\n"), IDOK) << where;
        const paper_configuration defaults = {0, 0, 0, 0, default_thickness(group, index), 0, 0, 0};
        EXPECT_EQ(std::memcmp(&paper_settings, &defaults, sizeof paper_settings), 0) << where;
      }
    }
  }
}

// The names of the three lists in each language, as UTF-8.
struct list_names {
  const char* lang;
  std::vector<std::string> cut, gap, eject;
};

// Names are compared exactly, so the spaces at the end of some of them count. Their order counts
// too, because the row number is the value stored in the settings.
const list_names language_lists[] = {
    {"sp",
     {"Estándar", "Papel Fino", "Papel Fino, Rápido", "Papel Fino, Despacio"},
     {"Auto", "Más ancho", "Ancho", "Estándar", "Estrecho"},
     {"Auto", "Hoja", "Rollo Curvado", "Rollo Normal"}},
    {"ge",
     {"Standard", "Dünnes Papier ", "Schweres Papier, schnell", "Schweres Papier, langsam"},
     {"Auto", "Breiter", "Breit", "Standard", "Eng"},
     {"Auto", "Metallrädchen-Einzelblatt", "Metallrädchen-Rollenpapier", "Keine Walze-Normales Rollenpapier"}},
    {"ko",
     {"표준", "얇은 용지 ", "두꺼운 용지 - 고속", "두꺼운 용지 - 저속"},
     {"자동", "더 넓게", "넓게", "표준", "좁게"},
     {"자동", "톱니 휠-낱장 용지 ", "톱니 휠-말린 롤 용지 ", "롤러 없음-일반 롤 용지 "}},
    {"tc",
     {"標準", "薄紙", "厚紙, 快速裁切", "厚紙, 慢速裁切"},
     {"自動", "較寬", "寬", "標準", "窄"},
     {"自動", "單張紙模式", "增強滾筒紙模式", "一般滾筒紙模式"}},
};

// CB_GETLBTEXT is given no buffer size, so text must have room for the longest name in the code
// page. The bytes are turned into UTF-8 to match the table above.
std::vector<std::string> list_items(HWND dialog, int id) {
  std::vector<std::string> items;
  const int count = static_cast<int>(SendDlgItemMessageA(dialog, id, CB_GETCOUNT, 0, 0));
  for (int i = 0; i < count; ++i) {
    char text[128] = {};
    SendDlgItemMessageA(dialog, id, CB_GETLBTEXT, i, reinterpret_cast<LPARAM>(text));
    items.push_back(win32::to_utf8(text, build_identity::code_page));
  }
  return items;
}

// Sets its own observer because run() skips the opened event, and the lists are wanted as they
// stand at that moment.
TEST_F(PaperSettingsDialog, ListsShowTheLanguagesNamesAndSelectTheSettingsRows) {
  const list_names* names = nullptr;
  for (const list_names& l : language_lists)
    if (std::string(l.lang) == build_identity::language) names = &l;
  // A build language without a row in the table stops the test here, before names is used.
  ASSERT_NE(names, nullptr);
  paper_settings = nondefault_settings;  // cut 2, gap 4, eject 3
  std::vector<std::string> cut, gap, eject;
  // Starting from -1 makes the row checks fail if the observer is never called.
  int cut_selected = -1, gap_selected = -1, eject_selected = -1;
  win32::set_script("cancel\n");
  CPaperSettingsDlg dialog;
  win32::set_dialog_observer([&](win32::dialog_event event, HWND window, const win32::script_action*) {
    if (event != win32::dialog_event::opened) return;
    cut = list_items(window, 1032);
    gap = list_items(window, 1041);
    eject = list_items(window, 1042);
    cut_selected = static_cast<int>(SendDlgItemMessageA(window, 1032, CB_GETCURSEL, 0, 0));
    gap_selected = static_cast<int>(SendDlgItemMessageA(window, 1041, CB_GETCURSEL, 0, 0));
    eject_selected = static_cast<int>(SendDlgItemMessageA(window, 1042, CB_GETCURSEL, 0, 0));
  });
  dialog.DoModal();
  EXPECT_EQ(cut, names->cut);
  EXPECT_EQ(gap, names->gap);
  EXPECT_EQ(eject, names->eject);
  EXPECT_EQ(cut_selected, 2);
  EXPECT_EQ(gap_selected, 4);
  EXPECT_EQ(eject_selected, 3);
}

}  // namespace
