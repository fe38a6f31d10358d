// Scripted modal runs: script errors with their lines, nested runs, the end of
// a script, the notifications of each user action in their order, data
// exchange and the printed state of a dialog.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "afxcmn.h"
#include "afxwin.h"
#include "win32_platform.h"
#include "win32_ui.h"

namespace {

// Shared log in which the handlers of TestDialog and plain_proc record what reached them, in the
// order they ran. It is global so that it outlives each dialog and can be examined after DoModal
// returns; ScriptedRun::SetUp empties it, tests outside that fixture leave their entries in it.
std::vector<std::string> events;

// Returns at most 255 bytes, since GetWindowTextA cuts the text to the buffer and ends it with a
// null; longer texts compare by their beginning only.
std::string text_of(HWND window) {
  char buffer[256];
  GetWindowTextA(window, buffer, sizeof buffer);
  return buffer;
}

// Smallest dialog for nested runs: on OK the exchange copies edit 30 of template 201 into m_text,
// which stays readable after the window is gone.
class InnerDialog : public CDialog {
 public:
  InnerDialog() : CDialog(201) {}
  CString m_text;

 protected:
  void DoDataExchange(CDataExchange* dx) override { DDX_Text(dx, 30, m_text); }
};

// Template 200 with a handler for everything its controls report.
class TestDialog : public CDialog {
 public:
  TestDialog() : CDialog(200) {}
  CComboBox m_list;
  CSliderCtrl m_slider;
  CString m_text;
  CString m_item;
  int m_check = 0;
  // 0 means no limit; the exchange then skips DDV_MaxChars altogether.
  int m_limit = 0;
  // Off by default, so that the exchange neither selects in list 21 nor reads from it unless a
  // test asks for that.
  bool m_exchange_item = false;
  // Runs at the end of OnInitDialog, when Alfa and Beta are items 0 and 1; items added by this
  // hook therefore start at index 2.
  std::function<void(TestDialog&)> on_init;
  std::function<void(TestDialog&)> on_open;
  // Runs after the update has been logged, so notifications raised by the hook itself appear
  // behind the entry that caused them.
  std::function<void(TestDialog&)> on_update;

 protected:
  // Serves both directions: loading binds the two control members and fills the controls, saving
  // reads them back. The two members are bound by the first exchange, so m_list and m_slider have
  // no window before it.
  void DoDataExchange(CDataExchange* dx) override {
    DDX_Check(dx, 10, m_check);
    DDX_Control(dx, 21, m_list);
    DDX_Control(dx, 40, m_slider);
    if (m_exchange_item) DDX_CBString(dx, 21, m_item);
    DDX_Text(dx, 30, m_text);
    // Has to stay right behind the DDX_Text of control 30, because a DDV routine works on the
    // control exchanged last. On loading it limits what can be typed, on saving it checks the
    // length of m_text.
    if (m_limit) DDV_MaxChars(dx, m_text, m_limit);
  }
  // The base call comes first because its exchange binds m_list and m_slider; AddString and
  // SetRange need those windows. The range 0..20 set here is what cuts a dragged 99 down to 20.
  BOOL OnInitDialog() override {
    CDialog::OnInitDialog();
    m_list.AddString("Alfa");
    m_list.AddString("Beta");
    m_slider.SetRange(0, 20, TRUE);
    if (on_init) on_init(*this);
    return TRUE;
  }
  // Logs before the base class ends the dialog. Failed, exhausted and interrupted scripts are
  // expected to leave through here too, so a final "cancel" entry shows that the dialog's own
  // handler was used.
  void OnCancel() override {
    events.push_back("cancel");
    CDialog::OnCancel();
  }
  // Reads the check from inside the handler, so the entry tells whether the box had already
  // changed when the click was reported.
  afx_msg void OnCheck() { events.push_back("clicked 10 " + std::to_string(IsDlgButtonChecked(10))); }
  afx_msg void OnRed() { events.push_back("clicked 11"); }
  afx_msg void OnDropDown() { events.push_back("dropdown"); }
  afx_msg void OnSelChange() { events.push_back("selchange " + std::to_string(m_list.GetCurSel())); }
  afx_msg void OnSelEndOk() { events.push_back("selendok"); }
  // Logs the dropped state as the handler sees it: 0 means the list is already closed when the
  // notification arrives.
  afx_msg void OnCloseUp() { events.push_back("closeup " + std::to_string(m_list.GetDroppedState())); }
  afx_msg void OnEditUpdate() {
    events.push_back("update " + text_of(::GetDlgItem(m_hWnd, 30)));
    if (on_update) on_update(*this);
  }
  afx_msg void OnEditChange() { events.push_back("change " + text_of(::GetDlgItem(m_hWnd, 30))); }
  // Logs the draw stage, 1 being the stage before painting. The answer CDRF_DODEFAULT asks for no
  // further stages, so one repaint leaves one entry.
  afx_msg void OnCustomDraw(NMHDR* header, LRESULT* result) {
    events.push_back("customdraw " + std::to_string(reinterpret_cast<NMCUSTOMDRAW*>(header)->dwDrawStage));
    *result = CDRF_DODEFAULT;
  }
  afx_msg void OnReleased(NMHDR*, LRESULT* result) {
    events.push_back("released " + std::to_string(m_slider.GetPos()));
    *result = 0;
  }
  // Logs code, position and whether the sender is the bound m_slider object. The pointers are
  // compared as void* because a slider is a CWnd but no CScrollBar, although the handler's
  // signature says so.
  afx_msg void OnHScroll(UINT code, UINT position, CScrollBar* bar) {
    events.push_back("hscroll " + std::to_string(code) + " " + std::to_string(position) + " " +
                     std::to_string(static_cast<void*>(bar) == static_cast<void*>(&m_slider)));
  }
  // Logs control id, help context and context type, then two checks as 0 or 1: the size field
  // matches the structure and the item handle is the window of that control.
  afx_msg BOOL OnHelpInfo(HELPINFO* info) {
    events.push_back("help " + std::to_string(info->iCtrlId) + " " + std::to_string(info->dwContextId) + " " +
                     std::to_string(info->iContextType) + " " + std::to_string(info->cbSize == sizeof(HELPINFO)) + " " +
                     std::to_string(info->hItemHandle == ::GetDlgItem(m_hWnd, info->iCtrlId)));
    // TRUE marks the request as handled.
    return TRUE;
  }
  // Called for the owner-drawn list 20 before OnInitDialog, so it must not use m_list or m_slider,
  // which are not bound yet. The cast shows the unsigned itemID of the selection field as -1;
  // items start at 0.
  afx_msg void OnMeasureItem(int id, LPMEASUREITEMSTRUCT measure) {
    events.push_back("measure " + std::to_string(id) + " " + std::to_string(static_cast<int>(measure->itemID)));
    measure->itemHeight = 16;
  }
  // Lets a test run code from inside a click handler, which is how nested dialogs and message
  // boxes are opened in the middle of a run.
  afx_msg void OnOpen() {
    if (on_open) on_open(*this);
  }
  DECLARE_MESSAGE_MAP()
};

// Radio button 12 has no entry on purpose of the expectations below: clicking it changes the
// checks but adds nothing to the log, while 10 and 11 each report their click.
BEGIN_MESSAGE_MAP(TestDialog, CDialog)
  ON_BN_CLICKED(10, &TestDialog::OnCheck)
  ON_BN_CLICKED(11, &TestDialog::OnRed)
  ON_CBN_DROPDOWN(21, &TestDialog::OnDropDown)
  ON_CBN_SELCHANGE(21, &TestDialog::OnSelChange)
  ON_CBN_SELENDOK(21, &TestDialog::OnSelEndOk)
  ON_CBN_CLOSEUP(21, &TestDialog::OnCloseUp)
  ON_EN_UPDATE(30, &TestDialog::OnEditUpdate)
  ON_EN_CHANGE(30, &TestDialog::OnEditChange)
  ON_NOTIFY(NM_CUSTOMDRAW, 40, &TestDialog::OnCustomDraw)
  ON_NOTIFY(NM_RELEASEDCAPTURE, 40, &TestDialog::OnReleased)
  ON_WM_HSCROLL()
  ON_WM_HELPINFO()
  ON_WM_MEASUREITEM()
  ON_BN_CLICKED(50, &TestDialog::OnOpen)
END_MESSAGE_MAP()

class ScriptedRun : public testing::Test {
 protected:
  void SetUp() override {
    events.clear();
    win32::clear_message_boxes();
    // The sink holds a pointer to this fixture, so TearDown has to remove it before the fixture is
    // destroyed.
    win32::set_ui_output([this](const std::string& line) { reports.push_back(line); });
  }
  // Script, output sink, observer and code page belong to the process, not to a dialog. Without
  // this reset a later test would inherit them, and the observers set by the tests refer to local
  // variables that no longer exist by now.
  void TearDown() override {
    win32::clear_script();
    win32::set_ui_output(nullptr);
    win32::set_dialog_observer(nullptr);
    win32::set_ansi_code_page(1252);
  }
  // ASSERT_TRUE returns from this helper only: a rejected script marks the test as failed, but the
  // test body goes on.
  void script(const std::string& text) {
    std::string error;
    ASSERT_TRUE(win32::set_script(text, &error)) << error;
  }
  // Returns the tail of the log from the first entry that begins with the given text, or an empty
  // vector when there is none. It is a prefix test: "update a" would also find "update ab".
  std::vector<std::string> from(const std::string& first) const {
    for (std::size_t i = 0; i < events.size(); ++i)
      if (events[i].rfind(first, 0) == 0)
        return std::vector<std::string>(events.begin() + static_cast<long>(i), events.end());
    return {};
  }
  // The events after the owner-drawn list was measured, without repaints when asked.
  std::vector<std::string> actions(bool keep_paints = false) const {
    std::vector<std::string> out;
    for (const std::string& e : events)
      if (e.rfind("measure", 0) != 0 && (keep_paints || e.rfind("customdraw", 0) != 0)) out.push_back(e);
    return out;
  }
  // Lines the platform layer writes about the run, in the order it writes them; filled by the sink
  // from SetUp.
  std::vector<std::string> reports;
};

TEST(NotificationCodes, HaveTheValuesOfTheRealControls) {
  struct code {
    // The values are long so that negative notification codes fit. NM_CUSTOMDRAW and
    // NM_RELEASEDCAPTURE are unsigned and pass through int first; widened directly to a 64-bit
    // long they would become large positive numbers instead of -12 and -16.
    long value, expected;
  } codes[] = {{BN_CLICKED, 0},
               {CBN_SELCHANGE, 1},
               {CBN_EDITCHANGE, 5},
               {CBN_EDITUPDATE, 6},
               {CBN_DROPDOWN, 7},
               {CBN_CLOSEUP, 8},
               {CBN_SELENDOK, 9},
               {EN_CHANGE, 0x300},
               {EN_UPDATE, 0x400},
               {EN_MAXTEXT, 0x501},
               {TB_THUMBPOSITION, 4},
               {TB_THUMBTRACK, 5},
               {TB_ENDTRACK, 8},
               {static_cast<int>(NM_CUSTOMDRAW), -12},
               {static_cast<int>(NM_RELEASEDCAPTURE), -16},
               {WM_HELP, 0x53},
               {WM_DRAWITEM, 0x2B},
               {WM_MEASUREITEM, 0x2C},
               {WM_NOTIFY, 0x4E},
               {WM_HSCROLL, 0x114},
               {TBM_SETPOS, 0x405},
               {CB_SELECTSTRING, 0x14D},
               {EM_LIMITTEXT, 0xC5}};
  for (const code& c : codes) EXPECT_EQ(c.value, c.expected);
}

TEST(ScriptParsing, ABadLineIsReportedWithItsNumber) {
  struct bad {
    const char* script;
    const char* error;
  } cases[] = {
      {"click\n", "line 1: click needs a control id"},
      {"ok\n\nchoose 20\n", "line 3: choose needs a \"TEXT\" or #N"},
      {"# note\ntype 30 \"abc\n", "line 2: unterminated text"},
      {"drag 40 1 2\n", "line 1: drag needs positions and ends with release"},
      {"drag 40 release\n", "line 1: drag needs positions and ends with release"},
      {"answer maybe\n", "line 1: answer needs ok, cancel, yes or no"},
      {"press 1\n", "line 1: unknown action \"press\""},
      {"ok now\n", "line 1: unexpected \"now\" after ok"},
      {"colour red\n", "line 1: colour needs an index or cancel"},
      {"colour 256\n", "line 1: colour 256 is no index from 0 to 255"},
      {"colour -5\n", "line 1: colour -5 is no index from 0 to 255"},
      {"colour 999\n", "line 1: colour 999 is no index from 0 to 255"},
      {"file /tmp/x\n", "line 1: file needs a \"PATH\" or cancel"},
  };
  for (const bad& c : cases) {
    std::vector<win32::script_action> actions;
    std::string error;
    EXPECT_FALSE(win32::parse_script(c.script, actions, error)) << c.script;
    EXPECT_EQ(error, c.error) << c.script;
    // The same text must be refused by set_script, called here without a place for the error, and
    // must leave no script installed.
    EXPECT_FALSE(win32::set_script(c.script));
    EXPECT_FALSE(win32::script_installed());
  }
}

TEST(ScriptParsing, ActionsKeepTheirLinesAndArguments) {
  std::vector<win32::script_action> a;
  std::string error;
  ASSERT_TRUE(
      win32::parse_script("# comment\nclick 10  # trailing note\nchoose 20 #2\r\nchoose 20 \"Un \\\"b\\\" \"\n\n"
                          "drag 40 -5 7 release\ncolour cancel\nfile \"/tmp/x y\"\nanswer no\ncolour 255\n",
                          a,
                          error))
      << error;
  ASSERT_EQ(a.size(), 8u);
  EXPECT_EQ(a[0].kind, win32::action_kind::click);
  EXPECT_EQ(a[0].line, 2);
  EXPECT_EQ(a[0].id, 10);
  EXPECT_TRUE(a[1].by_number);
  // This line of the script ends in \r\n; the carriage return must not spoil the item number.
  EXPECT_EQ(a[1].number, 2);
  // Inside quotes \" stands for a quote, and the blank before the closing quote is part of the
  // text.
  EXPECT_EQ(a[2].text, "Un \"b\" ");
  EXPECT_EQ(a[2].line, 4);
  EXPECT_EQ(a[3].positions, (std::vector<int>{-5, 7}));
  EXPECT_EQ(a[3].line, 6);
  EXPECT_TRUE(a[4].cancel);
  EXPECT_EQ(a[5].text, "/tmp/x y");
  // The answer is stored as the id of the button, so it can be compared with what a message box
  // returns.
  EXPECT_EQ(a[6].number, IDNO);
  EXPECT_EQ(a[7].number, 255);
}

TEST_F(ScriptedRun, ChooseSelectsThenClosesTheListUp) {
  script("choose 21 \"Beta\"\nok\n");
  TestDialog dialog;
  EXPECT_EQ(dialog.DoModal(), IDOK);
  // Beta is item 1, and selchange already sees it selected. The list reports its closing last,
  // after selendok.
  EXPECT_EQ(from("dropdown"), (std::vector<std::string>{"dropdown", "selchange 1", "selendok", "closeup 0"}));
  EXPECT_EQ(win32::script_error(), "");
}

TEST_F(ScriptedRun, TypingRaisesUpdateThenChangeForEveryCharacterAlsoNested) {
  script("type 30 \"ab\"\nok\n");
  TestDialog dialog;
  // A handler that changes the text raises the notifications again, inside its own.
  dialog.on_update = [](TestDialog& d) {
    // The condition ends the recursion: setting "a" raises update and change again, but the text
    // is then no longer "ab", so the hook does nothing the second time.
    if (text_of(::GetDlgItem(d.m_hWnd, 30)) == "ab") ::SetDlgItemTextA(d.m_hWnd, 30, "a");
  };
  EXPECT_EQ(dialog.DoModal(), IDOK);
  // Typing a gives the first pair. Typing b gives "update ab", whose hook sets "a" and so raises
  // "update a" and "change a" inside it; the outer change comes last and reads the text as it is
  // by then, "a" again.
  EXPECT_EQ(actions(),
            (std::vector<std::string>{"update a", "change a", "update ab", "update a", "change a", "change a"}));
  EXPECT_EQ(dialog.m_text, "a");
}

TEST_F(ScriptedRun, TheControlThatLosesTheFocusToAnEditRepaintsBeforeTheFirstCharacter) {
  // The drag leaves the focus on the slider, so typing in 30 has to move it. The slider's repaint
  // for the lost focus must come before the first character, not between the characters.
  script("drag 40 5 release\ntype 30 \"ab\"\nok\n");
  TestDialog dialog;
  dialog.DoModal();
  const std::vector<std::string> typed = from("update a");
  ASSERT_FALSE(typed.empty());
  EXPECT_EQ(
      std::count_if(typed.begin(), typed.end(), [](const std::string& e) { return e.rfind("customdraw", 0) == 0; }), 0);
  EXPECT_EQ(dialog.m_text, "ab");
}

TEST_F(ScriptedRun, DraggingTracksEachNewPositionThenReleases) {
  // Position 5 is tracked once though given twice, then 12, then 99 as 20. Each tracked position
  // arrives with code 5 after a repaint; release sends code 4 with the final 20, code 8 with
  // position 0, the released notification and one last repaint.
  script("drag 40 5 5 12 99 release\nok\n");
  TestDialog dialog;
  EXPECT_EQ(dialog.DoModal(), IDOK);
  // 99 is beyond the range 0..20; a position equal to the last one is no move.
  EXPECT_EQ(actions(true),
            (std::vector<std::string>{"customdraw 1",
                                      "hscroll 5 5 1",
                                      "customdraw 1",
                                      "hscroll 5 12 1",
                                      "customdraw 1",
                                      "hscroll 5 20 1",
                                      "customdraw 1",
                                      "hscroll 4 20 1",
                                      "hscroll 8 0 1",
                                      "released 20",
                                      "customdraw 1"}));
}

TEST_F(ScriptedRun, HelpSendsTheHelpRecordOfTheControl) {
  script("help 30\nhelp 10\ncancel\n");
  TestDialog dialog;
  EXPECT_EQ(dialog.DoModal(), IDCANCEL);
  // Read as id, context, type, size check, handle check: edit 30 carries help context 777,
  // checkbox 10 has none and reports 0.
  EXPECT_EQ(actions(), (std::vector<std::string>{"help 30 777 1 1 1", "help 10 0 1 1 1", "cancel"}));
}

TEST_F(ScriptedRun, AutoButtonsChangeTheirCheckBeforeTheyReportTheClick) {
  script("click 11\nclick 12\nclick 10\nok\n");
  TestDialog dialog;
  std::vector<std::string> states;
  win32::set_dialog_observer([&](win32::dialog_event e, HWND d, const win32::script_action* next) {
    // The next action is read only for before_action, the one event for which these tests use that
    // pointer.
    if (e == win32::dialog_event::before_action)
      states.push_back(std::to_string(next->line) + ":" + std::to_string(IsDlgButtonChecked(d, 11)) +
                       std::to_string(IsDlgButtonChecked(d, 12)) + std::to_string(IsDlgButtonChecked(d, 10)));
  });
  EXPECT_EQ(dialog.DoModal(), IDOK);
  // Each entry is the line of the next action and the checks of 11, 12 and 10 before it runs.
  // "2:100" shows radio 11 set, "3:010" shows that clicking 12 cleared 11, and "4:011" adds the
  // checkbox, which is independent of the radio group.
  EXPECT_EQ(states, (std::vector<std::string>{"1:000", "2:100", "3:010", "4:011"}));
  // The click on 12 is missing because the message map has no handler for it; "clicked 10 1" shows
  // that the box was already checked when it reported.
  EXPECT_EQ(actions(), (std::vector<std::string>{"clicked 11", "clicked 10 1"}));
  EXPECT_EQ(dialog.m_check, 1);
}

TEST_F(ScriptedRun, AnActionThatCannotApplyEndsTheRunWithCancel) {
  struct bad {
    const char* script;
    const char* error;
  } cases[] = {
      {"click 99\nclick 10\nok\n", "line 1: no control 99 in dialog 200"},
      {"click 10\nclick 51\nok\n", "line 2: control 51 of dialog 200 is disabled"},
      {"click 52\n", "line 1: control 52 of dialog 200 is hidden"},
      {"type 10 \"x\"\n", "line 1: control 10 of dialog 200 is a checkbox, not an edit"},
      {"click -1\n", "line 1: control -1 of dialog 200 is a groupbox, not a button"},
      {"choose 21 \"Gamma\"\n",
       "line 1: list 21 of dialog 200 has no item \"Gamma\"; its 2 items: #0 \"Alfa\", #1 \"Beta\""},
      {"choose 21 #2\n", "line 1: list 21 of dialog 200 has no item #2; its 2 items: #0 \"Alfa\", #1 \"Beta\""},
      {"answer ok\n", "line 1: no message box is open"},
      {"colour 3\n", "line 1: no colour dialog is open"},
      {"file cancel\n", "line 1: no file dialog is open"},
  };
  for (const bad& c : cases) {
    SCOPED_TRACE(c.script);
    // SetUp runs once for the whole test, not for each case, so the logs are emptied here;
    // otherwise the front report would be that of the first case.
    events.clear();
    reports.clear();
    script(c.script);
    TestDialog dialog;
    EXPECT_EQ(dialog.DoModal(), IDCANCEL);
    EXPECT_EQ(win32::script_error(), c.error);
    ASSERT_FALSE(reports.empty());
    EXPECT_EQ(reports.front(), std::string("script ") + c.error);
    EXPECT_EQ(events.back(), "cancel");  // through the dialog's own OnCancel
    EXPECT_EQ(dialog.m_check, 0);        // nothing after the error ran
  }
}

// The same text wins over one that differs in trailing blanks: with "Gris" at 2 and "Gris " at 3,
// choosing "Gris " gives 3. Only without such an item are trailing blanks ignored, and then
// exactly one item may match.
TEST_F(ScriptedRun, ChooseTakesTheOneItemThatDiffersOnlyByTrailingBlanks) {
  const struct {
    std::vector<const char*> items;  // after Alfa and Beta
    const char* script;
    int selection;  // -1: the script fails
  } cases[] = {
      {{"Rojo "}, "choose 21 \"Rojo\"\nok\n", 2},
      {{"Verde"}, "choose 21 \"Verde  \"\nok\n", 2},
      {{"Gris", "Gris "}, "choose 21 \"Gris \"\nok\n", 3},    // the same text first
      {{"Azul ", "Azul  "}, "choose 21 \"Azul\"\nok\n", -1},  // two candidates: neither
      {{" Negro"}, "choose 21 \"Negro\"\nok\n", -1},          // leading blanks count
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.script);
    script(c.script);
    TestDialog dialog;
    // -2 is no result of CB_GETCURSEL, which gives -1 for no selection, so a value still at -2
    // shows that the observer was not called.
    int selection = -2;
    dialog.on_init = [&](TestDialog& d) {
      for (const char* item : c.items) d.m_list.AddString(item);
    };
    // The selection is read at the ended event, while the list still exists; after DoModal there
    // is no window left to ask.
    win32::set_dialog_observer([&](win32::dialog_event e, HWND d, const win32::script_action*) {
      if (e == win32::dialog_event::ended)
        selection = static_cast<int>(SendMessageA(GetDlgItem(d, 21), CB_GETCURSEL, 0, 0));
    });
    EXPECT_EQ(dialog.DoModal(), c.selection < 0 ? IDCANCEL : IDOK);
    if (c.selection >= 0) {
      EXPECT_EQ(selection, c.selection);
    } else {
      // The message lists every item, so the one added by the case follows Alfa and Beta as #2.
      EXPECT_NE(win32::script_error().find(" items: #0 \"Alfa\", #1 \"Beta\", #2 "), std::string::npos)
          << win32::script_error();
    }
  }
}

TEST_F(ScriptedRun, AnInterruptStopsTypingAndEndsTheRunWithCancel) {
  // Static, so that the lambda can count without a capture. The assignment below resets it when
  // the test is repeated in the same process.
  static int asked;
  asked = 0;
  // Answers false for the first 100 questions and true from then on, which falls in the middle of
  // the long text, provided that the run asks while typing and not just between actions.
  win32::set_script_interrupt([] { return ++asked > 100; });
  script("type 30 \"" + std::string(100000, 'x') + "\"\nclick 10\nok\n");
  TestDialog dialog;
  EXPECT_EQ(dialog.DoModal(), IDCANCEL);
  // TearDown does not touch the interrupt hook, so it is removed here; left in place it would
  // interrupt the scripts of later tests.
  win32::set_script_interrupt(nullptr);
  EXPECT_TRUE(win32::script_interrupted());
  EXPECT_LT(dialog.m_text.GetLength(), 200);  // typing stopped soon after
  EXPECT_EQ(dialog.m_check, 0);               // no later action ran
  EXPECT_EQ(reports.back(), "dialog 200 ended with cancel: interrupted");
  // Clearing the script also clears the interrupted state, so the next run starts fresh.
  win32::clear_script();
  EXPECT_FALSE(win32::script_interrupted());
}

TEST_F(ScriptedRun, AScriptThatEndsWithTheDialogOpenCancelsAndSaysSo) {
  script("click 10\n");
  TestDialog dialog;
  EXPECT_EQ(dialog.DoModal(), IDCANCEL);
  EXPECT_EQ(events.back(), "cancel");
  EXPECT_EQ(reports, (std::vector<std::string>{"script ended with dialog 200 open: cancel"}));
  // Running out of actions is reported but does not count as a script error.
  EXPECT_EQ(win32::script_error(), "");
}

TEST_F(ScriptedRun, NestedRunsTakeTheFollowingActionsOfTheSameScript) {
  // Click 50 opens the inner dialog, which uses up the type and its ok. The message box then takes
  // "answer no", and the last ok closes the outer dialog, leaving no action.
  script("click 50\ntype 30 \"hola\"\nok\nanswer no\nok\n");
  TestDialog dialog;
  INT_PTR inner_result = 0;
  CString inner_text;
  int answer = 0;
  HWND inner_owner = nullptr, outer = nullptr;
  dialog.on_open = [&](TestDialog& d) {
    outer = d.m_hWnd;
    InnerDialog inner;  // no parent: the active dialog becomes its owner
    win32::set_dialog_observer([&](win32::dialog_event e, HWND w, const win32::script_action*) {
      // The owner has to be noted while the inner window exists. For a popup window GetParent
      // returns its owner, which must be the outer dialog although none was given.
      if (e == win32::dialog_event::opened && win32::dialog_template_id(w) == 201) inner_owner = GetParent(w);
    });
    inner_result = inner.DoModal();
    inner_text = inner.m_text;
    answer = d.MessageBox("\xBFSeguro?", "Prueba", MB_YESNO | MB_ICONQUESTION);
  };
  EXPECT_EQ(dialog.DoModal(), IDOK);
  EXPECT_EQ(inner_result, IDOK);
  EXPECT_EQ(inner_text, "hola");
  EXPECT_EQ(inner_owner, outer);
  EXPECT_EQ(answer, IDNO);
  // The caption and text reach the message box in code page 1252, where BF is the inverted
  // question mark; the report is UTF-8, where it is C2 BF.
  EXPECT_EQ(reports, (std::vector<std::string>{"message \"Prueba\" \"\xC2\xBFSeguro?\""}));
  EXPECT_EQ(win32::script_actions_left(), 0u);
}

TEST_F(ScriptedRun, AMessageBoxTakesOnlyAnAnswer) {
  script("click 50\nok\n");
  TestDialog dialog;
  int answer = 0;
  dialog.on_open = [&](TestDialog& d) { answer = d.MessageBox("Texto", "Prueba", MB_YESNO); };
  // The wrong action ends more than the box: the script fails as a whole, so the outer dialog is
  // cancelled as well.
  EXPECT_EQ(dialog.DoModal(), IDCANCEL);
  EXPECT_EQ(answer, IDNO);  // as Escape would
  EXPECT_EQ(win32::script_error(), "line 2: ok cannot apply: a message box is open");
}

TEST_F(ScriptedRun, MaxCharsFailsWithTheLibraryMessageAndKeepsTheDialogOpen) {
  script("ok\nanswer ok\ncancel\n");
  TestDialog dialog;
  dialog.m_limit = 3;
  // A text limit holds for typing only, so setting the text from the program is the way to get
  // four characters past a limit of three and make the check on OK fail.
  dialog.on_init = [](TestDialog& d) { ::SetDlgItemTextA(d.m_hWnd, 30, "abcd"); };  // not limited
  bool open_at_cancel = false;
  // Samples the window just before the script's cancel, which proves that the failed check left
  // the dialog open and visible after the message was answered.
  win32::set_dialog_observer([&](win32::dialog_event e, HWND d, const win32::script_action* next) {
    if (e == win32::dialog_event::before_action && next->kind == win32::action_kind::cancel)
      open_at_cancel = IsWindow(d) && IsWindowVisible(d);
  });
  EXPECT_EQ(dialog.DoModal(), IDCANCEL);
  EXPECT_TRUE(open_at_cancel);
  ASSERT_EQ(win32::message_boxes().size(), 1u);
  EXPECT_EQ(win32::message_boxes()[0].text, "Please enter no more than 3 characters.");
  // The mask 0xF0 picks the icon bits out of the type, leaving out the button set.
  EXPECT_EQ(win32::message_boxes()[0].type & 0xF0, static_cast<UINT>(MB_ICONEXCLAMATION));
  EXPECT_EQ(win32::script_error(), "");
}

TEST_F(ScriptedRun, TheLimitStopsTypingButNotTheProgram) {
  script("type 30 \"abcdef\"\nok\n");
  TestDialog dialog;
  dialog.m_limit = 3;
  EXPECT_EQ(dialog.DoModal(), IDOK);
  EXPECT_EQ(dialog.m_text, "abc");
  // Characters d, e and f are refused without a notification, so the last entry is the one for c.
  EXPECT_EQ(events.back(), "change abc");
}

TEST_F(ScriptedRun, ExchangeLocksOutNotificationsAndBindsControlsOnce) {
  script("ok\n");
  TestDialog dialog;
  dialog.m_text = "preset";
  dialog.m_exchange_item = true;
  dialog.m_item = "be";  // a prefix selects, case ignored
  // The handle is kept separately because m_list.m_hWnd is null once the window has been
  // destroyed.
  HWND list = nullptr;
  int selection = -2;
  dialog.on_init = [&](TestDialog& d) {
    list = ::GetDlgItem(d.m_hWnd, 21);
    // The first exchange ran with "be" while the list was still empty and could select nothing.
    // This one has items to choose from but an empty text, so the selection stays at -1.
    d.m_item = "";  // an empty text leaves the selection
    d.UpdateData(FALSE);
    selection = d.m_list.GetCurSel();
  };
  EXPECT_EQ(dialog.DoModal(), IDOK);
  // The items are added after the first exchange; the second one finds "Beta".
  EXPECT_EQ(selection, -1);
  EXPECT_EQ(CWnd::FromHandlePermanent(list), nullptr);  // the window is gone, the binding with it
  EXPECT_EQ(dialog.m_list.m_hWnd, nullptr);
  EXPECT_EQ(dialog.m_text, "preset");
  // Setting "preset" by the exchange raised EN_UPDATE and EN_CHANGE, but no handler ran.
  EXPECT_TRUE(from("update").empty());
  // The measuring entry is the very first, so nothing was logged for the edit before it either.
  EXPECT_EQ(events.front(), "measure 20 -1");
}

TEST_F(ScriptedRun, CBStringSelectsByPrefixAndReadsTheSelection) {
  script("ok\n");
  TestDialog dialog;
  dialog.m_exchange_item = true;
  int bound_selection = -2;
  bool bound_once = false;
  dialog.on_init = [&](TestDialog& d) {
    d.m_item = "bE";
    HWND before = d.m_list.m_hWnd;
    d.UpdateData(FALSE);
    // OnInitDialog has already bound the list once; a further exchange must keep both the same
    // window and the same object instead of attaching again.
    bound_once = d.m_list.m_hWnd == before && CWnd::FromHandlePermanent(before) == &d.m_list;
    bound_selection = d.m_list.GetCurSel();
    d.m_item = "zz";
    d.UpdateData(FALSE);
  };
  EXPECT_EQ(dialog.DoModal(), IDOK);
  EXPECT_TRUE(bound_once);
  EXPECT_EQ(bound_selection, 1);
  // On OK the exchange works the other way and replaces the "zz" in m_item with the text of the
  // item still selected.
  EXPECT_EQ(dialog.m_item, "Beta");  // "zz" matched nothing and left the selection
}

TEST_F(ScriptedRun, OwnerDrawnListsAreMeasuredByTheDialogBeforeItOpens) {
  script("cancel\n");
  TestDialog dialog;
  int height = 0;
  dialog.on_init = [&](TestDialog& d) {
    events.push_back("init");
    height = static_cast<int>(::SendDlgItemMessageA(d.m_hWnd, 20, CB_GETITEMHEIGHT, 0, 0));
  };
  dialog.DoModal();
  // -1 is the selection field and 0 the first item, both measured before the hook runs. Only list
  // 20 appears; list 21 is not measured through the dialog.
  EXPECT_EQ((std::vector<std::string>(events.begin(), events.begin() + 3)),
            (std::vector<std::string>{"measure 20 -1", "measure 20 0", "init"}));
  // The height comes from OnMeasureItem, so its answer has already taken effect during
  // initialisation.
  EXPECT_EQ(height, 16);
}

TEST_F(ScriptedRun, TheStateLinesShowEveryControl) {
  script("choose 21 \"Beta\"\nclick 10\ncancel\n");
  TestDialog dialog;
  std::vector<std::string> states;
  win32::set_dialog_observer([&](win32::dialog_event e, HWND d, const win32::script_action*) {
    // Leaving out before_action keeps one state from the opening and one from the end, hence the
    // two expected below.
    if (e != win32::dialog_event::before_action) states.push_back(win32::dialog_state(d));
  });
  dialog.DoModal();
  ASSERT_EQ(states.size(), 2u);
  // The controls appear in one fixed order that is not that of their ids: the groupbox -1 comes
  // second, and the buttons 1 and 2 last. Disabled and hidden controls are listed with a mark.
  EXPECT_EQ(states[0],
            "dialog 200 \"Controles de prueba\"\n"
            "10 checkbox \"Uno\"\n"
            "-1 groupbox \"Grupo\"\n"
            "11 radio \"Rojo\"\n"
            "12 radio \"Verde\"\n"
            "13 static \"Etiqueta\"\n"
            "20 combobox \"\" selection -1\n"
            "21 combobox \"\" selection -1\n"
            "30 edit \"\"\n"
            "40 trackbar \"Slider1\" position 0\n"
            "50 button \"Abrir\"\n"
            "51 button \"Apagado\" disabled\n"
            "52 button \"Oculto\" hidden\n"
            "1 defbutton \"Aceptar\"\n"
            "2 button \"Cancelar\"\n");
  // The line breaks at both ends make the search match the complete line, so extra words in it
  // would fail the test.
  EXPECT_NE(states[1].find("\n10 checkbox \"Uno\" checked\n"), std::string::npos);
  EXPECT_NE(states[1].find("\n21 combobox \"Beta\" selection 1 \"Beta\"\n"), std::string::npos);
}

TEST_F(ScriptedRun, TextIsTypedInTheProcessCodePage) {
  win32::set_ansi_code_page(949);
  script("type 30 \"\xEA\xB0\x80\xEB\x82\x98\"\nok\n");  // two Hangul syllables in UTF-8
  TestDialog dialog;
  std::string state;
  win32::set_dialog_observer([&](win32::dialog_event e, HWND d, const win32::script_action*) {
    if (e == win32::dialog_event::ended) state = win32::control_state(GetDlgItem(d, 30));
  });
  EXPECT_EQ(dialog.DoModal(), IDOK);
  // Two updates for four bytes: a double-byte character is typed as one unit, so no handler sees
  // half of it. The state line converts the text back to UTF-8.
  EXPECT_EQ(dialog.m_text, "\xB0\xA1\xB3\xAA");  // the same syllables in code page 949
  EXPECT_EQ(std::count_if(events.begin(), events.end(), [](const std::string& e) { return e.rfind("update", 0) == 0; }),
            2);
  EXPECT_EQ(state, "30 edit \"\xEA\xB0\x80\xEB\x82\x98\"");
}

TEST_F(ScriptedRun, WithoutAScriptAModalRunEndsAtOnce) {
  TestDialog dialog;
  EXPECT_EQ(dialog.DoModal(), IDCANCEL);
  EXPECT_EQ(reports, (std::vector<std::string>{"no script: dialog 200 cancelled"}));
}

TEST_F(ScriptedRun, AMissingTemplateGivesMinusOne) {
  script("ok\n");
  CDialog dialog(4242);
  EXPECT_EQ(dialog.DoModal(), -1);
  // The failure comes before any action is taken, so the ok is still waiting in the script.
  EXPECT_EQ(win32::script_actions_left(), 1u);
  EXPECT_EQ(win32::last_dialog_failure(), "dialog 4242: the module holds no such template");
}

// Dialog procedure without any CDialog: the start value arrives in lparam of WM_INITDIALOG, and
// WM_COMMAND carries the notification code in the high word and the control id in the low word of
// wparam. It returns nonzero only for WM_INITDIALOG, leaving the rest to the default handling.
INT_PTR CALLBACK plain_proc(HWND d, UINT message, WPARAM wparam, LPARAM lparam) {
  if (message == WM_INITDIALOG) events.push_back("init " + std::to_string(lparam));
  if (message == WM_COMMAND && HIWORD(static_cast<DWORD>(wparam)) == EN_CHANGE) events.push_back("change");
  if (message == WM_COMMAND && LOWORD(static_cast<DWORD>(wparam)) == IDOK) EndDialog(d, 7);
  return message == WM_INITDIALOG;
}

TEST_F(ScriptedRun, DialogBoxParamRunsATemplateWithADialogProcedure) {
  script("type 30 \"x\"\nok\n");
  events.clear();
  // The 42 comes back in the init entry, and the 7 given to EndDialog becomes the return value.
  EXPECT_EQ(DialogBoxParamA(nullptr, MAKEINTRESOURCEA(201), nullptr, plain_proc, 42), 7);
  EXPECT_EQ(events, (std::vector<std::string>{"init 42", "change"}));
}

}  // namespace

namespace {

TEST(ForeignWindow, AttachedWindowSurvivesItsDetachedWrapper) {
  HWND host =
      CreateWindowExA(0, "#32770", "Host", WS_POPUP | WS_VISIBLE, 0, 0, 100, 100, nullptr, nullptr, nullptr, nullptr);
  {
    CWnd wrapper;
    ASSERT_TRUE(wrapper.Attach(host));
    EXPECT_EQ(CWnd::FromHandle(host), &wrapper);
    EXPECT_EQ(CWnd::FromHandlePermanent(host), &wrapper);
    CString text;
    wrapper.GetWindowText(text);
    EXPECT_EQ(text, "Host");
    CWnd second;
    EXPECT_FALSE(second.Attach(host));  // one object a window
    // Detach has to come before the end of the scope, because the destructor of a CWnd destroys
    // the window still attached to it.
    EXPECT_EQ(wrapper.Detach(), host);
    EXPECT_EQ(CWnd::FromHandlePermanent(host), nullptr);
  }
  EXPECT_TRUE(IsWindow(host));
  DestroyWindow(host);
}

TEST(ModelessDialog, CreateRunsTheInitialisationWithoutAModalRun) {
  TestDialog dialog;
  bool initialised = false;
  dialog.on_init = [&](TestDialog&) { initialised = true; };
  // No script is installed and none is needed: Create initialises the dialog and returns with the
  // window still open, so the test has to destroy it itself.
  ASSERT_TRUE(dialog.Create(200));
  EXPECT_TRUE(initialised);
  EXPECT_TRUE(IsWindow(dialog.m_hWnd));
  EXPECT_FALSE(IsWindowVisible(dialog.m_hWnd));  // the template has no WS_VISIBLE
  EXPECT_EQ(dialog.m_list.GetCount(), 2);
  // Saved beforehand, since m_hWnd is null after DestroyWindow and could no longer show that the
  // window is gone.
  HWND h = dialog.m_hWnd;
  EXPECT_TRUE(dialog.DestroyWindow());
  EXPECT_FALSE(IsWindow(h));
  EXPECT_EQ(dialog.m_hWnd, nullptr);
}

}  // namespace

namespace {

TEST(CodePages, ScriptTextsConvertToTheBuildCodePagesAndBack) {
  struct sample {
    UINT code_page;
    const char* utf8;
    const char* bytes;
  } samples[] = {{1252, "Ci\xC3\xA1n", "Ci\xE1n"},
                 {949, "\xEA\xB0\x80", "\xB0\xA1"},   // U+AC00
                 {950, "\xE7\x99\xBD", "\xA5\xD5"}};  // U+767D
  for (const sample& s : samples) {
    std::string narrow;
    ASSERT_TRUE(win32::from_utf8(s.utf8, narrow, s.code_page)) << s.code_page;
    EXPECT_EQ(narrow, s.bytes);
    EXPECT_EQ(win32::to_utf8(s.bytes, s.code_page), s.utf8);
    WCHAR wide[8]{};
    // The length -1 includes the terminating null in the count: four characters and the null give
    // 5 in 1252, one double-byte character and the null give 2 in 949 and 950.
    EXPECT_EQ(MultiByteToWideChar(s.code_page, 0, s.bytes, -1, wide, 8), s.code_page == 1252 ? 5 : 2);
  }
  std::string none;
  EXPECT_FALSE(win32::from_utf8("\xEA\xB0\x80", none, 1252));   // Hangul has no form in 1252
  // Reading is lenient where writing is strict: a byte without a meaning becomes U+FFFD, EF BF BD
  // in UTF-8, whereas from_utf8 fails on a character the code page lacks.
  EXPECT_EQ(win32::to_utf8("a\x81z", 1252), "a\xEF\xBF\xBDz");  // an unassigned byte
}

}  // namespace

namespace {

TEST(TemporaryWindows, AControlThatIsNotBoundGetsAnObjectOfItsClass) {
  HWND host = CreateWindowExA(0, "#32770", "", WS_POPUP, 0, 0, 100, 100, nullptr, nullptr, nullptr, nullptr);
  HWND list = CreateWindowExA(
      0, "ComboBox", "", WS_CHILD | CBS_DROPDOWNLIST, 0, 0, 50, 50, host, reinterpret_cast<HMENU>(7), nullptr, nullptr);
  HWND edit =
      CreateWindowExA(0, "Edit", "", WS_CHILD, 0, 0, 50, 12, host, reinterpret_cast<HMENU>(8), nullptr, nullptr);
  CWnd* parent = CWnd::FromHandle(host);
  // Neither control was bound by an exchange, so GetDlgItem makes a temporary object whose type
  // follows the window class. Such pointers must not be kept beyond process_pending below.
  auto* combo = dynamic_cast<CComboBox*>(parent->GetDlgItem(7));
  ASSERT_NE(combo, nullptr);
  EXPECT_EQ(combo->AddString("Uno"), 0);
  EXPECT_NE(dynamic_cast<CEdit*>(parent->GetDlgItem(8)), nullptr);
  EXPECT_EQ(dynamic_cast<CComboBox*>(parent), nullptr);
  (void)list;
  (void)edit;
  // Destroying the host takes its two child windows with it.
  DestroyWindow(host);
  win32::process_pending();  // idle outside any modal run: the temporary objects go
}

}  // namespace
