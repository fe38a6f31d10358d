// The custom-properties dialog (template 101): the colour conversion of plotted
// colours, the ink cartridge option, paper type, colour correction, gamma and
// bidirectional printing of the host's plot configuration.
#pragma once

#include <cstdint>

#include "afxwin.h"
#include "dt_custom.h"
#include "dt_plotter.h"
#include "dt_smart_pointer.h"
#include "ui/color_combo.h"
#include "ui/dialog_state.h"

// Control ids of template 101.
namespace custom_properties_id {
constexpr int dialog = 101;
constexpr int apply_conversion = 1001;
constexpr int paper_list = 1002;
constexpr int help = 1003;
constexpr int compare1_list = 1004;
constexpr int all_black = 1005;
constexpr int compare2_list = 1006;
constexpr int compare3_list = 1007;
constexpr int swap1_list = 1008;
constexpr int swap2_list = 1009;
constexpr int swap3_list = 1010;
constexpr int color_correct_list = 1011;
constexpr int gamma_list = 1012;
constexpr int substitution1 = 1021;
constexpr int substitution2 = 1022;
constexpr int substitution3 = 1023;
constexpr int paper_label = 1026;
constexpr int gamma_label = 1027;
constexpr int bidirectional = 1028;
constexpr int quality_text = 1031;
constexpr int paper_settings_button = 1032;
constexpr int import_button = 1033;
constexpr int export_button = 1034;
constexpr int quality_frame = 1035;
constexpr int cartridge_frame = 1036;
constexpr int photo_black = 1037;
constexpr int matte_black = 1038;
}  // namespace custom_properties_id

constexpr int color_row_count = 6;
constexpr int custom_item_count = 27;

// Slots of m_items (from 0): the key each one holds; a pair slot holds the
// member of the configured resolution.
namespace item_slot {
constexpr int change_color = 0;
constexpr int draw_to_black = 1;
constexpr int convert_color1 = 2;        // rows 2 and 3 follow
constexpr int compare1_index_color = 5;  // compare 2, 3, then swap 1, 2, 3 follow
constexpr int swap1_index_color = 8;
constexpr int device_id = 11;
constexpr int gamma_mode = 12;
constexpr int paper_kind_mode_mk = 13;
constexpr int paper_kind_mode_pk = 14;
constexpr int both_side_process = 15;
constexpr int color_correct_mode = 16;
constexpr int cut_adjust_mode = 17;
constexpr int feed_offset = 18;
constexpr int ink_density = 19;
constexpr int path_delay_time = 20;
constexpr int paper_thick = 21;
constexpr int vacuum_index = 22;
constexpr int cartrige_opt = 23;
constexpr int color8_mode = 24;
constexpr int platen_gap_mode = 25;
constexpr int eject_roller_mode = 26;
}  // namespace item_slot

class CCustomPropertiesDlg : public CDialog {
 public:
  enum { IDD = custom_properties_id::dialog };

  // Holds its own reference to the definition whose configuration it edits.
  CCustomPropertiesDlg(DT_Smart_Pointer<DT_Plotter_Definition> definition, CWnd* pParent);
  ~CCustomPropertiesDlg() override;

  // Modeless creation from template 101; the driver itself runs the dialog modally.
  BOOL Create(LPCTSTR lpszTemplateName, CWnd* pParentWnd = nullptr) override;
  BOOL PreCreateWindow(CREATESTRUCT& cs) override;

 protected:
  void DoDataExchange(CDataExchange* pDX) override;
  BOOL OnInitDialog() override;
  void OnOK() override;
  void OnCancel() override;

  // Control handlers.
  afx_msg void OnHelp();
  afx_msg BOOL OnHelpInfo(HELPINFO* pHelpInfo);
  afx_msg void OnApplyConversion();
  afx_msg void OnAllBlack();
  afx_msg void OnApplySubstitution1();
  afx_msg void OnApplySubstitution2();
  afx_msg void OnApplySubstitution3();
  afx_msg void OnCloseUpColor1();
  afx_msg void OnCloseUpColor2();
  afx_msg void OnCloseUpColor3();
  afx_msg void OnCloseUpColor4();
  afx_msg void OnCloseUpColor5();
  afx_msg void OnCloseUpColor6();
  afx_msg void OnColorCorrectEdit();  // list 1011's edit notifications: the flag stays
  afx_msg void OnColorCorrectChange();
  afx_msg void OnListEdit();  // lists 1012 and 1002: clears the saved flag
  afx_msg void OnGammaChange();
  afx_msg void OnPaperTypeChange();
  afx_msg void OnPaperSettings();
  afx_msg void OnExport();
  afx_msg void OnImport();
  afx_msg void OnBidirectional();
  afx_msg void OnMatteBlack();
  afx_msg void OnPhotoBlack();

  // The work of the per-row handlers; row 0 to 2 (substitution) or 0 to 5 (lists).
  void OnApplySubstitution(int row);
  void OnCloseUpColor(int row);

  DECLARE_MESSAGE_MAP()

 public:
  // Members, in this order.
  HMODULE m_colorDll;
  BOOL m_bChangeColor;
  BOOL m_bDraw2Black;
  BOOL m_bConvertColor1;
  BOOL m_bConvertColor2;
  BOOL m_bConvertColor3;
  color_row m_rows[color_row_count];
  std::int32_t m_bColorCorrectAvailable;
  CString m_strColorCorrect;
  std::int32_t m_nColorCorrect;
  CString m_strGamma;
  std::int32_t m_nGamma;
  CString m_strPaper;
  std::int32_t m_nPaperMk;
  std::int32_t m_nPaperPk;
  std::int32_t m_nBothway;
  std::int32_t m_nCartridge;
  std::int32_t m_nColor8Mode;
  std::int32_t m_nDeviceId;
  struct {
    float x;
    float y;
  } m_resolution;
  std::int32_t m_customColor;
  std::int32_t m_rowCustomColor[color_row_count];
  DT_Smart_Pointer<DT_Plotter_Definition> m_definition;
  DT_Smart_Pointer<DT_Custom_Config_Item> m_items[custom_item_count];

 private:
  // Stages of the opening.
  void locate_definitions_file();
  void read_definitions();
  void build_display_palette();
  void read_color_count_and_resolution(const DT_Plotter_Capabilities* capabilities,
                                       const DT_Plotter_Configuration* configuration);
  void read_color_rows(DT_Custom_Configurations* custom);
  void read_conversion_switches(DT_Custom_Configurations* custom);
  void enable_conversion_controls();
  void read_print_settings(DT_Custom_Configurations* custom, DT_Custom_Capabilities* capabilities);

  // Stages of OK.
  void write_color_rows();
  void write_conversion_switches();
  void write_configured_resolution();
  void refresh_other_resolution(DT_Plotter_Configuration* configuration);

  // The shown paper: its index and group (1 photo black, 0 matte black).
  int shown_paper_index() const;
  int shown_paper_group() const;
  bool at_360_dpi() const;

 public:
  // The resolution of the paper records that stand for the configured one:
  // exactly 360 dpi is 360.0, every other resolution shares the 720.0 records,
  // as it shares the "_720" keys.
  float record_resolution() const;
};
