// The paper-configuration dialog behind "Config Papel..." of the custom properties.
#include "ui/paper_settings_dlg.h"

#include "common/option_tables.h"
#include "ui/dialog_control.h"
#include "ui/definitions_file.h"
#include "ui/dialog_state.h"

namespace {

// Control ids of template 133.
constexpr int id_restore_defaults = 1031;
constexpr int id_cut_method = 1032;
constexpr int id_paper_thick = 1033;
constexpr int id_ink_density_slider = 1034;
constexpr int id_feed_offset = 1035;
constexpr int id_ink_density = 1036;
constexpr int id_delay_time = 1037;
constexpr int id_delay_time_slider = 1038;
constexpr int id_feed_offset_slider = 1039;
constexpr int id_vacuum_slider = 1040;
constexpr int id_platen_gap = 1041;
constexpr int id_eject_roller = 1042;

// Exchange limits of the edits: a bound with its sign fits, nothing longer.
constexpr int feed_offset_chars = 3;
constexpr int delay_time_chars = 2;
constexpr int paper_thick_chars = 2;
constexpr int ink_density_chars = 3;

// Also gives the bounds their text: -50 becomes "-50", three characters, which just fits the
// exchange limit of a signed edit.
CString decimal(int value) {
  CString text;
  text.Format("%d", value);
  return text;
}

bool is_digit(char c) { return c >= '0' && c <= '9'; }

// The list's names in table order, inserted at their row indexes.
void insert_option_names(const CWnd& dialog, int list_id, const option_row* table, int selected_row) {
  // Attached for this call and detached on return, so the list itself outlives the object.
  dialog_control<CComboBox> list(dialog, list_id);
  if (!list.exists()) return;
  // OnRestoreDefaults fills the lists a second time; without the reset the names would appear
  // twice.
  list->ResetContent();
  // An empty name ends the table. InsertString does not sort, even in a sorted list, so a list
  // index stays equal to its table row, and that row is the number kept in paper_settings.
  for (int row = 0; table[row].name[0] != '\0'; ++row) list->InsertString(row, table[row].name);
  // Selecting from code raises no CBN_SELCHANGE, so the change handlers do not run here.
  list->SetCurSel(selected_row);
}

// Answers a table row, as the lists are filled in table order, or CB_ERR when nothing is selected
// or the control does not exist.
int list_selection(const CWnd& dialog, int list_id) {
  dialog_control<CComboBox> list(dialog, list_id);
  return list.exists() ? list->GetCurSel() : CB_ERR;
}

}  // namespace

// An edit's sign rule, bounds and companions.
struct CPaperSettingsDlg::value_edit {
  int id;
  CString& text;
  // The last accepted number; it stays as it is while the edit is empty or holds a lone sign.
  int& value;
  bool sign_allowed;
  int minimum;
  int maximum;
  CSliderCtrl* slider;  // null: no slider follows, and the caret stays
};

// Custom draw arrives with each repaint of a slider, release of the capture at the end of a mouse
// drag. The vacuum slider has no edit to keep in step and handles the release alone.
BEGIN_MESSAGE_MAP(CPaperSettingsDlg, CDialog)
  ON_BN_CLICKED(id_restore_defaults, &CPaperSettingsDlg::OnRestoreDefaults)
  ON_CBN_EDITCHANGE(id_cut_method, &CPaperSettingsDlg::OnListEdit)
  ON_CBN_EDITUPDATE(id_cut_method, &CPaperSettingsDlg::OnListEdit)
  ON_CBN_SELCHANGE(id_cut_method, &CPaperSettingsDlg::OnCutMethodChange)
  ON_NOTIFY(NM_RELEASEDCAPTURE, id_ink_density_slider, &CPaperSettingsDlg::OnInkDensitySliderChange)
  ON_NOTIFY(NM_CUSTOMDRAW, id_ink_density_slider, &CPaperSettingsDlg::OnInkDensitySliderChange)
  ON_NOTIFY(NM_RELEASEDCAPTURE, id_delay_time_slider, &CPaperSettingsDlg::OnDelayTimeSliderChange)
  ON_NOTIFY(NM_CUSTOMDRAW, id_delay_time_slider, &CPaperSettingsDlg::OnDelayTimeSliderChange)
  ON_NOTIFY(NM_RELEASEDCAPTURE, id_feed_offset_slider, &CPaperSettingsDlg::OnFeedOffsetSliderChange)
  ON_NOTIFY(NM_CUSTOMDRAW, id_feed_offset_slider, &CPaperSettingsDlg::OnFeedOffsetSliderChange)
  ON_NOTIFY(NM_RELEASEDCAPTURE, id_vacuum_slider, &CPaperSettingsDlg::OnVacuumSliderChange)
  ON_EN_UPDATE(id_ink_density, &CPaperSettingsDlg::OnInkDensityEditUpdate)
  ON_EN_UPDATE(id_delay_time, &CPaperSettingsDlg::OnDelayTimeEditUpdate)
  ON_EN_UPDATE(id_feed_offset, &CPaperSettingsDlg::OnFeedOffsetEditUpdate)
  ON_EN_UPDATE(id_paper_thick, &CPaperSettingsDlg::OnPaperThickEditUpdate)
  ON_CBN_EDITCHANGE(id_eject_roller, &CPaperSettingsDlg::OnListEdit)
  ON_CBN_EDITUPDATE(id_eject_roller, &CPaperSettingsDlg::OnListEdit)
  ON_CBN_SELCHANGE(id_eject_roller, &CPaperSettingsDlg::OnEjectRollerChange)
  ON_CBN_EDITCHANGE(id_platen_gap, &CPaperSettingsDlg::OnListEdit)
  ON_CBN_EDITUPDATE(id_platen_gap, &CPaperSettingsDlg::OnListEdit)
  ON_CBN_SELCHANGE(id_platen_gap, &CPaperSettingsDlg::OnPlatenGapChange)
END_MESSAGE_MAP()

CPaperSettingsDlg::CPaperSettingsDlg(CWnd* parent) : CDialog(IDD, parent) {}

CPaperSettingsDlg::~CPaperSettingsDlg() = default;

// Runs in both directions. Each DDV_MaxChars must directly follow the DDX_Text of its edit,
// because it acts on the control exchanged last: when saving it checks the length, when loading it
// sets the edit's typing limit. DDX_Control attaches the slider members at the first exchange and
// leaves them alone later.
void CPaperSettingsDlg::DoDataExchange(CDataExchange* pDX) {
  CDialog::DoDataExchange(pDX);
  DDX_Text(pDX, id_feed_offset, m_strFeedOffset);
  DDV_MaxChars(pDX, m_strFeedOffset, feed_offset_chars);
  DDX_Text(pDX, id_delay_time, m_strDelayTime);
  DDV_MaxChars(pDX, m_strDelayTime, delay_time_chars);
  DDX_Text(pDX, id_paper_thick, m_strPaperThick);
  DDV_MaxChars(pDX, m_strPaperThick, paper_thick_chars);
  DDX_CBString(pDX, id_cut_method, m_strCutMethod);
  DDX_CBString(pDX, id_platen_gap, m_strPlatenGap);
  DDX_CBString(pDX, id_eject_roller, m_strEjectRoller);
  DDX_Control(pDX, id_ink_density_slider, m_sliderInkDensity);
  DDX_Control(pDX, id_delay_time_slider, m_sliderDelayTime);
  DDX_Control(pDX, id_feed_offset_slider, m_sliderFeedOffset);
  DDX_Control(pDX, id_vacuum_slider, m_sliderVacuum);
  DDX_Text(pDX, id_ink_density, m_strInkDensity);
  DDV_MaxChars(pDX, m_strInkDensity, ink_density_chars);
}

BOOL CPaperSettingsDlg::OnInitDialog() {
  // Must come first: its initial exchange attaches the sliders that set_up_controls calls into.
  CDialog::OnInitDialog();
  // The dialog works on copies, so paper_settings keeps its old values until OnOK writes them
  // back.
  m_nCutMethod = paper_settings.adjustmode;
  m_nFeedOffset = paper_settings.feedoffset;
  m_nInkDensity = paper_settings.inkdensity;
  m_nDelayTime = paper_settings.delaytime;
  m_nPaperThick = paper_settings.paperthick;
  m_nVacuum = paper_settings.vacuum;
  m_nPlatenGap = paper_settings.gap;
  m_nEjectRoller = paper_settings.roller;
  set_up_controls();
  // TRUE lets the system give the focus to the first control.
  return TRUE;
}

// Shows the members. Each edit text raises its update notification, so the
// edit handlers run here too.
void CPaperSettingsDlg::set_up_controls() {
  // The range must be set before the position, which the slider holds within its range.
  m_sliderInkDensity.SetRange(-50, 50, TRUE);
  // Marks at -50, 0 and 50, so the middle mark shows zero.
  m_sliderInkDensity.SetTicFreq(50);
  m_sliderInkDensity.SetPageSize(1);
  m_sliderInkDensity.SetPos(m_nInkDensity);
  m_strInkDensity = decimal(m_nInkDensity);
  SetDlgItemText(id_ink_density, m_strInkDensity);

  m_sliderDelayTime.SetRange(0, 50);
  m_sliderDelayTime.SetTicFreq(1);
  m_sliderDelayTime.SetPageSize(1);
  m_sliderDelayTime.SetPos(m_nDelayTime);
  // Each text member is set right before its own edit, not all of them at the top: the ink density
  // edit's handler has already run a full exchange, which overwrote this member with what the
  // delay edit then held.
  m_strDelayTime = decimal(m_nDelayTime);
  SetDlgItemText(id_delay_time, m_strDelayTime);

  m_sliderFeedOffset.SetRange(-70, 70);
  m_sliderFeedOffset.SetTicFreq(70);
  m_sliderFeedOffset.SetPageSize(1);
  m_sliderFeedOffset.SetPos(m_nFeedOffset);
  m_strFeedOffset = decimal(m_nFeedOffset);
  SetDlgItemText(id_feed_offset, m_strFeedOffset);

  m_sliderVacuum.SetRange(0, 4);
  m_sliderVacuum.SetTicFreq(1);
  m_sliderVacuum.SetPageSize(1);
  m_sliderVacuum.SetPos(m_nVacuum);

  insert_option_names(*this, id_cut_method, cut_method_table, m_nCutMethod);

  m_strPaperThick = decimal(m_nPaperThick);
  SetDlgItemText(id_paper_thick, m_strPaperThick);

  insert_option_names(*this, id_platen_gap, platen_gap_table, m_nPlatenGap);
  insert_option_names(*this, id_eject_roller, eject_roller_table, m_nEjectRoller);
}

// Changes the members and the controls, not paper_settings, so Cancel still drops the restored
// values. The gamma and bothway of the defaults row have no control here and are not taken over.
void CPaperSettingsDlg::OnRestoreDefaults() {
  const paper_record& defaults = paper_defaults[paper_slot_index];
  m_nInkDensity = defaults.inkdensity;
  m_nDelayTime = defaults.delaytime;
  m_nFeedOffset = defaults.feedoffset;
  m_nVacuum = defaults.vacuum;
  m_nCutMethod = defaults.adjustmode;
  m_nPaperThick = defaults.paperthick;
  m_nPlatenGap = defaults.gap;
  m_nEjectRoller = defaults.roller;
  set_up_controls();
}

// Brings the text members in line with the lists; the row numbers change through the selection
// handlers.
void CPaperSettingsDlg::OnListEdit() { UpdateData(TRUE); }

void CPaperSettingsDlg::OnCutMethodChange() { m_nCutMethod = list_selection(*this, id_cut_method); }

void CPaperSettingsDlg::OnPlatenGapChange() { m_nPlatenGap = list_selection(*this, id_platen_gap); }

void CPaperSettingsDlg::OnEjectRollerChange() { m_nEjectRoller = list_selection(*this, id_eject_roller); }

// The slider's position becomes its value and, where it has one, its edit's
// text; custom draw runs this too, so the edit follows a drag.
void CPaperSettingsDlg::slider_moved(CSliderCtrl& slider, int& value, int edit_id, CString* text) {
  value = slider.GetPos();
  // The vacuum slider comes with a null text and edit id 0, so it stops here.
  if (text == nullptr) return;
  // A local copy, because setting the edit's text runs its update handler, whose exchange rewrites
  // *text during the call. That handler parses the same number and sets the slider to the position
  // it already has.
  const CString shown = decimal(value);
  SetDlgItemText(edit_id, shown);
  *text = shown;
}

// For custom draw the result 0 means default drawing, so the slider paints itself; the other
// slider handlers answer the same.
void CPaperSettingsDlg::OnInkDensitySliderChange(NMHDR*, LRESULT* result) {
  slider_moved(m_sliderInkDensity, m_nInkDensity, id_ink_density, &m_strInkDensity);
  *result = 0;
}

void CPaperSettingsDlg::OnDelayTimeSliderChange(NMHDR*, LRESULT* result) {
  slider_moved(m_sliderDelayTime, m_nDelayTime, id_delay_time, &m_strDelayTime);
  *result = 0;
}

void CPaperSettingsDlg::OnFeedOffsetSliderChange(NMHDR*, LRESULT* result) {
  slider_moved(m_sliderFeedOffset, m_nFeedOffset, id_feed_offset, &m_strFeedOffset);
  *result = 0;
}

void CPaperSettingsDlg::OnVacuumSliderChange(NMHDR*, LRESULT* result) {
  slider_moved(m_sliderVacuum, m_nVacuum, 0, nullptr);
  *result = 0;
}

// Keeps an edit to a number within its bounds: wrong characters go, a number
// out of range becomes the bound. Every text set here raises the notification
// again, so the new text is validated anew.
void CPaperSettingsDlg::value_edit_updated(const value_edit& edit) {
  // Reads all the controls, not just this edit, so that the UpdateData(FALSE) below writes back
  // what they show instead of older texts.
  UpdateData(TRUE);
  const CString& text = edit.text;
  const int length = text.GetLength();
  // An emptied edit is left alone so that a new number can be typed; the value and the slider keep
  // the last number, and OK would store that one.
  if (length == 0) return;
  const char first = text[0];
  const bool is_sign = first == '-' || first == '+';
  if (edit.sign_allowed && is_sign && length == 1) return;  // a number is awaited
  // A wrong first character clears the whole text: "a5" becomes empty, and so does "-5" where no
  // sign is allowed.
  if (!is_digit(first) && !(edit.sign_allowed && is_sign)) {
    edit.text.Empty();
    UpdateData(FALSE);
    return;
  }
  // Cuts at the first character that is no digit: "12a4" becomes "12", and "-a" becomes "-", which
  // then waits for its number. The nested call made by the new text does the rest, hence the
  // return.
  for (int i = 1; i < length; ++i) {
    if (!is_digit(text[i])) {
      SetDlgItemText(edit.id, text.Left(i));
      return;
    }
  }

  // The exchange limit keeps the text to three characters; stop counting at
  // the bound all the same.
  int value = 0;
  // A sign is skipped here and applied afterwards: "-99" gives 99, then -99, which the ink density
  // bounds turn into -50.
  for (int i = is_sign ? 1 : 0; i < length && value <= edit.maximum - edit.minimum; ++i)
    value = value * 10 + (text[i] - '0');
  if (first == '-') value = -value;
  // Bounds apply while typing, not on leaving the edit: a delay of "75" turns into "50" at once,
  // and a paper thickness of "0" into "1". The bound is itself in range, so the nested call sets
  // no further bound.
  if (value < edit.minimum) {
    value = edit.minimum;
    SetDlgItemText(edit.id, decimal(edit.minimum));
  } else if (value > edit.maximum) {
    value = edit.maximum;
    SetDlgItemText(edit.id, decimal(edit.maximum));
  }

  edit.value = value;
  if (edit.slider == nullptr) return;
  // Keeps the slider in step with typed numbers.
  edit.slider->SetPos(value);
  // The notification of a bound's text has already brought the member up to date.
  const int end = edit.text.GetLength();
  // Setting a text from code puts the caret at the start; moved to the end, the next digit typed
  // follows the number.
  dialog_control<CEdit> control(*this, edit.id);
  if (control.exists()) control->SetSel(end, end);
}

void CPaperSettingsDlg::OnInkDensityEditUpdate() {
  value_edit_updated({id_ink_density, m_strInkDensity, m_nInkDensity, true, -50, 50, &m_sliderInkDensity});
}

void CPaperSettingsDlg::OnDelayTimeEditUpdate() {
  value_edit_updated({id_delay_time, m_strDelayTime, m_nDelayTime, false, 0, 50, &m_sliderDelayTime});
}

void CPaperSettingsDlg::OnFeedOffsetEditUpdate() {
  value_edit_updated({id_feed_offset, m_strFeedOffset, m_nFeedOffset, true, -70, 70, &m_sliderFeedOffset});
}

// The one edit without a slider; its value is stored, but the caret is not moved.
void CPaperSettingsDlg::OnPaperThickEditUpdate() {
  value_edit_updated({id_paper_thick, m_strPaperThick, m_nPaperThick, false, 1, 15, nullptr});
}

void CPaperSettingsDlg::OnOK() {
  // A failed exchange has already told the user, and the dialog stays open with paper_settings
  // untouched.
  if (!UpdateData(TRUE)) return;
  // Stored from the numeric members, which the handlers have kept within bounds, not parsed again
  // from the texts.
  paper_settings.adjustmode = m_nCutMethod;
  paper_settings.feedoffset = m_nFeedOffset;
  paper_settings.inkdensity = m_nInkDensity;
  paper_settings.delaytime = m_nDelayTime;
  paper_settings.paperthick = m_nPaperThick;
  paper_settings.vacuum = m_nVacuum;
  paper_settings.gap = m_nPlatenGap;
  paper_settings.roller = m_nEjectRoller;
  // Ends the dialog directly; the exchange that CDialog::OnOK would run has been done above.
  EndDialog(IDOK);
}

// The edited copies go with the dialog object; paper_settings was not written.
void CPaperSettingsDlg::OnCancel() { CDialog::OnCancel(); }
