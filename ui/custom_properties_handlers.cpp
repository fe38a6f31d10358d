// The custom-properties dialog's control handlers: help, the enabling of the
// colour conversion, the print settings, the paper configuration, export and
// import of the advanced definitions file, and Cancel.
#include <memory>

#include "afxdlgs.h"
#include "common/build_identity.h"
#include "common/handler_texts.h"
#include "common/lang/custom_properties_texts.h"
#include "common/option_tables.h"
#include "ui/custom_properties.h"
#include "ui/definitions_file.h"
#include "ui/dialog_control.h"
#include "ui/paper_settings_dlg.h"
#include "ui/path_text.h"
#include "dxreg.h"

namespace id = custom_properties_id;

namespace {

constexpr const char* help_topic = "Custom Properties setting";
constexpr int help_command_topic = 0;
constexpr int help_command_context = 8;

constexpr const char* definitions_extension = "px_";
constexpr const char* import_proposed_name = "*.px_";
constexpr const char* initial_folder = "c:\\";

constexpr int photo_black_group = 1;
constexpr int matte_black_group = 0;

// The lists of the three substitution rows: screen colours, then printed colours.
constexpr int color_list_ids[color_row_count] = {
    id::compare1_list, id::compare2_list, id::compare3_list, id::swap1_list, id::swap2_list, id::swap3_list};
constexpr int substitution_ids[3] = {id::substitution1, id::substitution2, id::substitution3};

// The current selection of a list, CB_ERR for none.
int list_selection(const CWnd& dialog, int list_id) {
  dialog_control<CComboBox> list(dialog, list_id);
  return list.exists() ? list->GetCurSel() : CB_ERR;
}

void select_list_item(const CWnd& dialog, int list_id, int item) {
  dialog_control<CComboBox> list(dialog, list_id);
  if (list.exists()) list->SetCurSel(item);
}

void enable_control(CWnd& dialog, int control_id, bool enabled) {
  if (CWnd* control = dialog.GetDlgItem(control_id)) control->EnableWindow(enabled ? TRUE : FALSE);
}

// The two lists of substitution row 0 to 2.
void enable_row_lists(CWnd& dialog, int row, bool enabled) {
  enable_control(dialog, color_list_ids[row], enabled);
  enable_control(dialog, color_list_ids[row + 3], enabled);
}

void disable_rows(CWnd& dialog) {
  for (int row = 0; row < 3; ++row) {
    enable_control(dialog, substitution_ids[row], false);
    enable_row_lists(dialog, row, false);
  }
}

// The row switches enabled, and each row's lists as its switch says.
void enable_rows(CWnd& dialog, const BOOL (&switches)[3]) {
  for (int row = 0; row < 3; ++row) {
    enable_control(dialog, substitution_ids[row], true);
    enable_row_lists(dialog, row, switches[row] != 0);
  }
}

BOOL inverted(BOOL value) { return value ? FALSE : TRUE; }

// "Words (tovanmx1.px_)|*.px_||" of the build's language and model.
CString file_filter() {
  CString filter;
  filter.Format("%s (%s)|*.px_||", handler_texts::filter_words, build_identity::definitions_file_name);
  return filter;
}

void show_error(CWnd& dialog, const char* text) {
  dialog.MessageBox(text, custom_properties_texts::error_caption, MB_OK | MB_ICONERROR);
}

// Stores the ten shown values as the record of (index, group).
void store_shown_values(CCustomPropertiesDlg& dialog, int index, int group) {
  store_paper_record(index, dialog.record_resolution(), group, shown_values(dialog.m_nGamma, dialog.m_nBothway));
}

// Loads the record of (index, group) into the ten shown values and shows gamma
// and the bidirectional check; a bothway other than 0 or 1 leaves the check.
void load_shown_values(CCustomPropertiesDlg& dialog, int index, int group) {
  // A record that lacks a tag sets the values before it, as the parser does.
  paper_record record = shown_values(dialog.m_nGamma, dialog.m_nBothway);
  load_paper_record(index, dialog.record_resolution(), group, record);
  set_shown_values(record, dialog.m_nGamma, dialog.m_nBothway);
  select_list_item(dialog, id::gamma_list, dialog.m_nGamma);
  if (dialog.m_nBothway == 0) dialog.CheckDlgButton(id::bidirectional, BST_UNCHECKED);
  if (dialog.m_nBothway == 1) dialog.CheckDlgButton(id::bidirectional, BST_CHECKED);
}

}  // namespace

// ---- Help.

void CCustomPropertiesDlg::OnHelp() { _DoHelp(m_hWnd, build_identity::help_file_name, help_topic, help_command_topic); }

BOOL CCustomPropertiesDlg::OnHelpInfo(HELPINFO* pHelpInfo) {
  _DoHelp(static_cast<HWND>(pHelpInfo->hItemHandle),
          build_identity::help_file_name,
          reinterpret_cast<const char*>(static_cast<UINT_PTR>(pHelpInfo->dwContextId)),
          help_command_context);
  return TRUE;
}

// ---- Enabling of the colour conversion.

void CCustomPropertiesDlg::OnApplyConversion() {
  m_bChangeColor = inverted(m_bChangeColor);
  CheckDlgButton(id::apply_conversion, m_bChangeColor);
  if (!m_bChangeColor) {
    enable_control(*this, id::all_black, false);
    disable_rows(*this);
    return;
  }
  enable_control(*this, id::all_black, true);
  if (m_bDraw2Black) {
    disable_rows(*this);
    return;
  }
  const BOOL switches[3] = {m_bConvertColor1, m_bConvertColor2, m_bConvertColor3};
  enable_rows(*this, switches);
}

void CCustomPropertiesDlg::OnAllBlack() {
  m_bDraw2Black = inverted(m_bDraw2Black);
  CheckDlgButton(id::all_black, m_bDraw2Black);
  if (m_bDraw2Black) {
    disable_rows(*this);
    return;
  }
  const BOOL switches[3] = {m_bConvertColor1, m_bConvertColor2, m_bConvertColor3};
  enable_rows(*this, switches);
}

void CCustomPropertiesDlg::OnApplySubstitution1() { OnApplySubstitution(0); }
void CCustomPropertiesDlg::OnApplySubstitution2() { OnApplySubstitution(1); }
void CCustomPropertiesDlg::OnApplySubstitution3() { OnApplySubstitution(2); }

void CCustomPropertiesDlg::OnApplySubstitution(int row) {
  BOOL* switches[3] = {&m_bConvertColor1, &m_bConvertColor2, &m_bConvertColor3};
  BOOL& on = *switches[row];
  on = inverted(on);
  CheckDlgButton(substitution_ids[row], on);
  enable_row_lists(*this, row, on != 0);
}

// ---- Colour lists.

void CCustomPropertiesDlg::OnCloseUpColor1() { OnCloseUpColor(0); }
void CCustomPropertiesDlg::OnCloseUpColor2() { OnCloseUpColor(1); }
void CCustomPropertiesDlg::OnCloseUpColor3() { OnCloseUpColor(2); }
void CCustomPropertiesDlg::OnCloseUpColor4() { OnCloseUpColor(3); }
void CCustomPropertiesDlg::OnCloseUpColor5() { OnCloseUpColor(4); }
void CCustomPropertiesDlg::OnCloseUpColor6() { OnCloseUpColor(5); }

void CCustomPropertiesDlg::OnCloseUpColor(int row) {
  // A list whose key the configuration lacks is not served, even when enabled.
  DT_Smart_Pointer<DT_Plotter_Capabilities> capabilities = m_definition->get_plotter_capabilities();
  DT_Smart_Pointer<DT_Plotter_Configuration> configuration = m_definition->get_plotter_configuration();
  if (capabilities.get() == nullptr || configuration.get() == nullptr) return;
  if (GetDlgItem(color_list_ids[row]) == nullptr) return;
  if (m_items[item_slot::compare1_index_color + row].get() == nullptr) return;
  close_up_color_row(m_rows[row], {*this, m_rowCustomColor[row], m_customColor, m_colorDll});
}

// ---- Print settings.

void CCustomPropertiesDlg::OnColorCorrectEdit() { UpdateData(TRUE); }

void CCustomPropertiesDlg::OnColorCorrectChange() { m_nColorCorrect = list_selection(*this, id::color_correct_list); }

void CCustomPropertiesDlg::OnListEdit() {
  UpdateData(TRUE);
  settings_saved_flag = 0;
}

void CCustomPropertiesDlg::OnGammaChange() {
  m_nGamma = list_selection(*this, id::gamma_list);
  settings_saved_flag = 0;
}

void CCustomPropertiesDlg::OnBidirectional() {
  m_nBothway = IsDlgButtonChecked(id::bidirectional) == BST_CHECKED ? 1 : 0;
  UpdateData(TRUE);
  settings_saved_flag = 0;
}

void CCustomPropertiesDlg::OnPaperTypeChange() {
  const int selected = list_selection(*this, id::paper_list);
  const int group = shown_paper_group();
  std::int32_t& index = group == photo_black_group ? m_nPaperPk : m_nPaperMk;
  // The paper already shown is not stored: its record is reloaded over the edits.
  if (index != selected) {
    store_shown_values(*this, index, group);
    index = selected;
  }
  load_shown_values(*this, index, group);
  settings_saved_flag = 0;
}

void CCustomPropertiesDlg::OnPhotoBlack() {
  if (m_nCartridge != 1) {
    store_shown_values(*this, m_nPaperMk, m_nCartridge);
    m_nCartridge = 1;
    load_shown_values(*this, m_nPaperPk, photo_black_group);
  }
  m_nCartridge = 1;
  UpdateData(TRUE);
  dialog_control<CComboBox> papers(*this, id::paper_list);
  if (papers.exists()) fill_list(*papers, photo_black_media_names, m_nPaperPk);
  settings_saved_flag = 0;
}

void CCustomPropertiesDlg::OnMatteBlack() {
  if (m_nCartridge != 0) {
    store_shown_values(*this, m_nPaperPk, m_nCartridge);
    m_nCartridge = 0;
    load_shown_values(*this, m_nPaperMk, matte_black_group);
  }
  m_nCartridge = 0;
  UpdateData(TRUE);
  dialog_control<CComboBox> papers(*this, id::paper_list);
  if (papers.exists()) fill_list(*papers, matte_black_media_names, m_nPaperMk);
  settings_saved_flag = 0;
}

void CCustomPropertiesDlg::OnPaperSettings() {
  paper_slot_index = defaults_slot_index(shown_paper_index(), m_resolution.x, shown_paper_group());
  CPaperSettingsDlg dialog;
  if (dialog.DoModal() == IDOK) settings_saved_flag = 0;
}

// ---- Export and import.

void CCustomPropertiesDlg::OnExport() {
  if (settings_saved_flag == 0) {
    show_error(*this, handler_texts::export_not_saved);
    return;
  }
  const CString filter = file_filter();
  CFileDialog dialog(FALSE,
                     definitions_extension,
                     build_identity::definitions_file_name,
                     OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT,
                     filter);
  dialog.m_ofn.lpstrInitialDir = initial_folder;
  dialog.m_ofn.lpstrTitle = handler_texts::export_title;
  if (dialog.DoModal() != IDOK) return;

  // Only the folder counts: the copy keeps the driver's own file name.
  const CString chosen = dialog.GetPathName();
  const CString folder = chosen.Left(static_cast<int>(directory_length(chosen)));
  // The driver's folder however it is reached: another spelling, a link.
  if (same_text_ignoring_case(folder, definitions_directory) || same_file_on_disk(folder, definitions_directory)) {
    show_error(*this, handler_texts::export_folder_refused);
    return;
  }
  const CString target = folder + build_identity::definitions_file_name;
  // Kept: a copy that fails says nothing, as the dialog always did.
  CopyFileA(definitions_path, target, FALSE);
}

void CCustomPropertiesDlg::OnImport() {
  const CString filter = file_filter();
  CFileDialog dialog(TRUE, definitions_extension, import_proposed_name, OFN_FILEMUSTEXIST | OFN_HIDEREADONLY, filter);
  dialog.m_ofn.lpstrInitialDir = initial_folder;
  dialog.m_ofn.lpstrTitle = handler_texts::import_title;
  if (dialog.DoModal() != IDOK) return;

  const CString chosen = dialog.GetPathName();
  if (same_text_ignoring_case(chosen, definitions_path) || same_file_on_disk(chosen, definitions_path)) {
    show_error(*this, handler_texts::import_own_file);
    return;
  }
  if (!same_text_ignoring_case(file_name_part(chosen), build_identity::definitions_file_name)) {
    show_error(*this, handler_texts::import_other_name);
    return;
  }
  // The text must fit where the opening keeps a file's text; a larger or
  // unreadable one cannot be a file of the driver's.
  const auto text = std::make_unique<char[]>(definitions_text_size);
  switch (read_definitions_file(chosen, text.get(), definitions_text_size)) {
    case definitions_read::not_opened: show_error(*this, handler_texts::import_unreadable); return;
    case definitions_read::unreadable: show_error(*this, handler_texts::import_invalid); return;
    case definitions_read::read: break;
  }
  if (!validate_definitions(text.get())) {
    show_error(*this, handler_texts::import_invalid);
    return;
  }
  CopyFileA(chosen, definitions_path, FALSE);
  fill_paper_records(text.get());
  load_shown_values(*this, shown_paper_index(), shown_paper_group());
}

// ---- Cancel.

void CCustomPropertiesDlg::OnCancel() {
  settings_saved_flag = 0;
  CDialog::OnCancel();
}
