// The custom-properties dialog: construction, data exchange, the message map,
// the opening and OK. The control handlers live in custom_properties_handlers.cpp.
#include "ui/custom_properties.h"

#include <cstring>

#include "common/custom_config_keys.h"
#include "common/custom_keys.h"
#include "common/lang/custom_properties_texts.h"
#include "common/option_tables.h"
#include "common/selected_resolution.h"
#include "dt_color_cube.h"
#include "dt_palette.h"
#include "ui/definitions_file.h"
#include "ui/dialog_control.h"
#include "ui/path_text.h"

namespace {

namespace id = custom_properties_id;

// Compared with == in at_360_dpi, so just an exact 360.0 counts as 360 dpi. An x resolution of 0,
// as the constructor leaves it, is treated like 720.
constexpr float dpi_360 = 360.0f;
constexpr float dpi_720 = 720.0f;
constexpr int module_name_size = 2048;
constexpr int first_color_name = 3;  // string id of the first colour name (white)

// Lists of the six colour rows, and the keys their items hold, in row order.
constexpr int row_list_ids[color_row_count] = {
    id::compare1_list, id::compare2_list, id::compare3_list, id::swap1_list, id::swap2_list, id::swap3_list};
// The + 1 and + 2 need the three compare keys, and likewise the three swap keys, to be consecutive
// in custom_config_keys. Row r also uses slot compare1_index_color + r, so row 3, the first swap
// row, lands in slot 5 + 3 = 8, which is swap1_index_color.
constexpr int row_keys[color_row_count] = {custom_key::compare1_index_color,
                                           custom_key::compare1_index_color + 1,
                                           custom_key::compare1_index_color + 2,
                                           custom_key::swap1_index_color,
                                           custom_key::swap1_index_color + 1,
                                           custom_key::swap1_index_color + 2};

// The conversion switches, their keys and their item slots.
constexpr int switch_keys[5] = {custom_key::change_color,
                                custom_key::draw_to_black,
                                custom_key::convert_color1,
                                custom_key::convert_color1 + 1,
                                custom_key::convert_color1 + 2};

// The ten resolution pairs in the order OK refreshes the other resolution,
// with the slot each one uses.
struct pair_slot {
  // The 360 dpi member of the pair; custom_key::for_resolution turns it into the key of the
  // resolution wanted.
  int key_360;
  int slot;
};
// The order must match the values array in refresh_other_resolution, which pairs the two by
// position. Swapping two rows here without swapping them there would write a value under another
// setting's key.
constexpr pair_slot refreshed_pairs[custom_key::pair_count] = {
    {custom_key::gamma_mode, item_slot::gamma_mode},
    {custom_key::both_side_process, item_slot::both_side_process},
    {custom_key::cut_adjust_mode, item_slot::cut_adjust_mode},
    {custom_key::feed_offset, item_slot::feed_offset},
    {custom_key::ink_density, item_slot::ink_density},
    {custom_key::path_delay_time, item_slot::path_delay_time},
    {custom_key::paper_thick, item_slot::paper_thick},
    {custom_key::vacuum_index, item_slot::vacuum_index},
    {custom_key::platen_gap_mode, item_slot::platen_gap_mode},
    {custom_key::eject_roller_mode, item_slot::eject_roller_mode},
};

// The eight basic item values of the colour lists never set a list's swatch.
bool is_basic_item_value(std::int32_t color) {
  for (std::int32_t basic : basic_item_values)
    if (basic == color) return true;
  return false;
}

bool in_color_index_table(std::int32_t color) {
  // Starts at 1, as color_to_index does. Entry 0 is 0xFFFFFF, a basic value that DoDataExchange
  // has already ruled out before it asks here.
  for (int index = 1; index < color_index_count; ++index)
    if (color_index_table[index] == color) return true;
  return false;
}

// The 256 entries of a logical palette, laid out as LOGPALETTE expects.
struct logical_palette_256 {
  // LOGPALETTE declares an array of one entry, so this type supplies the room for 256. Field order
  // and types must stay the same as there, because build_display_palette casts its address to
  // LOGPALETTE*.
  WORD palVersion;
  WORD palNumEntries;
  PALETTEENTRY palPalEntry[256];
};

}  // namespace

// ---- Construction and destruction

CCustomPropertiesDlg::CCustomPropertiesDlg(DT_Smart_Pointer<DT_Plotter_Definition> definition, CWnd* pParent)
    : CDialog(IDD, pParent),
      m_colorDll(nullptr),
      m_bChangeColor(0),
      m_bDraw2Black(0),
      m_bConvertColor1(0),
      m_bConvertColor2(0),
      m_bConvertColor3(0),
      m_bColorCorrectAvailable(1),
      m_nColorCorrect(0),
      m_nGamma(0),
      m_nPaperMk(0),
      m_nPaperPk(0),
      m_nBothway(0),
      m_nCartridge(0),
      m_nColor8Mode(0),
      m_nDeviceId(0),
      m_resolution{0.0f, 0.0f},
      m_customColor(0),
      m_rowCustomColor{0, 0, 0, 0, 0, 0},
      m_definition(definition) {
  // Each row starts on white: the first colour name goes with value 0, which is the white item's
  // value and not black's. A list colour of -1 means that the other-colours item has no swatch
  // yet.
  for (color_row& row : m_rows) {
    row.list.m_color = -1;
    row.text = "";
    row.text.LoadString(first_color_name);
    row.color = 0;
    row.custom_item = 0;
  }
}

// Members go last declared first: the items, then the definition, the strings,
// the lists and the base. color.dll and display_palette stay.
CCustomPropertiesDlg::~CCustomPropertiesDlg() = default;

// The template name passed in is ignored; the dialog is created from its own resource id.
BOOL CCustomPropertiesDlg::Create(LPCTSTR, CWnd* pParentWnd) {
  return CDialog::Create(MAKEINTRESOURCEA(IDD), pParentWnd);
}

BOOL CCustomPropertiesDlg::PreCreateWindow(CREATESTRUCT& cs) { return CDialog::PreCreateWindow(cs); }

// ---- Data exchange

void CCustomPropertiesDlg::DoDataExchange(CDataExchange* pDX) {
  CDialog::DoDataExchange(pDX);
  DDX_Check(pDX, id::apply_conversion, m_bChangeColor);
  DDX_Check(pDX, id::all_black, m_bDraw2Black);
  DDX_Check(pDX, id::substitution1, m_bConvertColor1);
  DDX_Check(pDX, id::substitution2, m_bConvertColor2);
  DDX_Check(pDX, id::substitution3, m_bConvertColor3);
  for (int r = 0; r < color_row_count; ++r) {
    // The control exchange must come before the string exchange of the same list. On the first
    // pass it attaches row.list to the window, and read_color_rows later fills the list through
    // that object.
    DDX_Control(pDX, row_list_ids[r], m_rows[r].list);
    DDX_CBString(pDX, row_list_ids[r], m_rows[r].text);
  }
  DDX_CBString(pDX, id::color_correct_list, m_strColorCorrect);
  DDX_CBString(pDX, id::gamma_list, m_strGamma);
  DDX_CBString(pDX, id::paper_list, m_strPaper);
  // A custom colour of the table shows as the other-colours item's swatch.
  for (color_row& row : m_rows) {
    // For example 0x003FFF, table entry 20, becomes the swatch, while 0x0000FF is a basic value
    // and leaves m_color alone. The last UpdateData of OnInitDialog matters here, since
    // read_color_rows has by then reset m_color to -1 and read the configured colour.
    if (!is_basic_item_value(row.color) && in_color_index_table(row.color)) row.list.m_color = row.color;
  }
}

// ---- Message map

BEGIN_MESSAGE_MAP(CCustomPropertiesDlg, CDialog)
  ON_BN_CLICKED(custom_properties_id::help, &CCustomPropertiesDlg::OnHelp)
  ON_WM_HELPINFO()
  ON_BN_CLICKED(custom_properties_id::apply_conversion, &CCustomPropertiesDlg::OnApplyConversion)
  ON_BN_CLICKED(custom_properties_id::all_black, &CCustomPropertiesDlg::OnAllBlack)
  ON_BN_CLICKED(custom_properties_id::substitution1, &CCustomPropertiesDlg::OnApplySubstitution1)
  ON_BN_CLICKED(custom_properties_id::substitution2, &CCustomPropertiesDlg::OnApplySubstitution2)
  ON_BN_CLICKED(custom_properties_id::substitution3, &CCustomPropertiesDlg::OnApplySubstitution3)
  ON_CBN_CLOSEUP(custom_properties_id::compare1_list, &CCustomPropertiesDlg::OnCloseUpColor1)
  ON_CBN_CLOSEUP(custom_properties_id::compare2_list, &CCustomPropertiesDlg::OnCloseUpColor2)
  ON_CBN_CLOSEUP(custom_properties_id::compare3_list, &CCustomPropertiesDlg::OnCloseUpColor3)
  ON_CBN_CLOSEUP(custom_properties_id::swap1_list, &CCustomPropertiesDlg::OnCloseUpColor4)
  ON_CBN_CLOSEUP(custom_properties_id::swap2_list, &CCustomPropertiesDlg::OnCloseUpColor5)
  ON_CBN_CLOSEUP(custom_properties_id::swap3_list, &CCustomPropertiesDlg::OnCloseUpColor6)
  ON_CBN_EDITCHANGE(custom_properties_id::color_correct_list, &CCustomPropertiesDlg::OnColorCorrectEdit)
  ON_CBN_EDITUPDATE(custom_properties_id::color_correct_list, &CCustomPropertiesDlg::OnColorCorrectEdit)
  ON_CBN_SELCHANGE(custom_properties_id::color_correct_list, &CCustomPropertiesDlg::OnColorCorrectChange)
  ON_CBN_EDITCHANGE(custom_properties_id::gamma_list, &CCustomPropertiesDlg::OnListEdit)
  ON_CBN_EDITUPDATE(custom_properties_id::gamma_list, &CCustomPropertiesDlg::OnListEdit)
  ON_CBN_SELCHANGE(custom_properties_id::gamma_list, &CCustomPropertiesDlg::OnGammaChange)
  ON_CBN_EDITCHANGE(custom_properties_id::paper_list, &CCustomPropertiesDlg::OnListEdit)
  ON_CBN_EDITUPDATE(custom_properties_id::paper_list, &CCustomPropertiesDlg::OnListEdit)
  ON_CBN_SELCHANGE(custom_properties_id::paper_list, &CCustomPropertiesDlg::OnPaperTypeChange)
  ON_BN_CLICKED(custom_properties_id::paper_settings_button, &CCustomPropertiesDlg::OnPaperSettings)
  ON_BN_CLICKED(custom_properties_id::export_button, &CCustomPropertiesDlg::OnExport)
  ON_BN_CLICKED(custom_properties_id::import_button, &CCustomPropertiesDlg::OnImport)
  ON_BN_CLICKED(custom_properties_id::bidirectional, &CCustomPropertiesDlg::OnBidirectional)
  ON_BN_CLICKED(custom_properties_id::matte_black, &CCustomPropertiesDlg::OnMatteBlack)
  ON_BN_CLICKED(custom_properties_id::photo_black, &CCustomPropertiesDlg::OnPhotoBlack)
END_MESSAGE_MAP()

// ---- Helpers

bool CCustomPropertiesDlg::at_360_dpi() const { return m_resolution.x == dpi_360; }

float CCustomPropertiesDlg::record_resolution() const { return at_360_dpi() ? dpi_360 : dpi_720; }

// The index counts within the paper group of the current cartridge, so pass it together with
// shown_paper_group. Index 3 with group 0 and index 3 with group 1 are different papers.
int CCustomPropertiesDlg::shown_paper_index() const { return m_nCartridge != 0 ? m_nPaperPk : m_nPaperMk; }

int CCustomPropertiesDlg::shown_paper_group() const { return m_nCartridge != 0 ? 1 : 0; }

// ---- Opening

// The advanced definitions file beside the module, named by the build.
void CCustomPropertiesDlg::locate_definitions_file() {
  // These are shared state outside the dialog object, so they are cleared before any early return.
  // An empty definitions_path is the sign, tested in read_definitions and OnOK, that there is no
  // file to work with.
  definitions_directory[0] = '\0';
  definitions_path[0] = '\0';
  definitions_valid = 0;
  char module_name[module_name_size];
  // A path that does not fit makes the call return the buffer size, 2048, and a failure returns 0.
  // The test below therefore refuses a cut path as well as a failed call.
  const DWORD length = GetModuleFileNameA(AfxGetInstanceHandle(), module_name, sizeof module_name);
  // Without the module's own full name there is no folder to put the file in.
  if (length == 0 || length >= sizeof module_name) return;
  const std::size_t directory_end = directory_length(module_name);
  // Equality is refused too, because the terminator goes at index directory_end and needs one more
  // byte after the copied text.
  if (directory_end >= sizeof definitions_directory) return;
  std::memcpy(definitions_directory, module_name, directory_end);
  definitions_directory[directory_end] = '\0';
  if (!make_definitions_path(definitions_directory, definitions_path, sizeof definitions_path))
    definitions_directory[0] = '\0';
}

// The file's text and its 38 records, or the defaults when it is missing or invalid.
void CCustomPropertiesDlg::read_definitions() {
  // With no path the state stays not_opened, which leads to the defaults without a message. A file
  // that could not be opened takes the same silent way; the error box is kept for a file that was
  // opened but proved too large or invalid.
  definitions_read read = definitions_read::not_opened;
  if (definitions_path[0] != '\0')
    read = read_definitions_file(definitions_path, definitions_text, sizeof definitions_text);
  if (read != definitions_read::not_opened) {
    // A file too large for the text buffer is told as invalid rather than cut.
    definitions_valid = read == definitions_read::read && validate_definitions(definitions_text) ? 1 : 0;
    if (!definitions_valid)
      MessageBox(
          custom_properties_texts::invalid_definitions, custom_properties_texts::error_caption, MB_ICONERROR | MB_OK);
  }
  // With a path the defaults are also written out, so an invalid file is replaced after the
  // message. Without one they are just built in memory. Either way definitions_text must be filled
  // by now, because fill_paper_records takes the records from it.
  if (!definitions_valid) {
    if (definitions_path[0] != '\0')
      write_default_definitions(definitions_path);
    else
      build_default_definitions();
  }
  fill_paper_records(definitions_text);
}

// The colour lists' palette, on a display with a system palette only.
void CCustomPropertiesDlg::build_display_palette() {
  logical_palette_256 logical{};
  logical.palVersion = 0x300;
  logical.palNumEntries = 256;
  HDC screen = CreateCompatibleDC(nullptr);
  const UINT read = GetSystemPaletteEntries(screen, 0, 256, logical.palPalEntry);
  DeleteDC(screen);
  // A display without a system palette reports 0 entries, and the lists then do without one. On
  // success entries 0 to 9 and 246 to 255 stay as the system gave them; the code below replaces 10
  // to 245.
  if (read != 256) return;

  DT_Smart_Pointer<DT_Palette> host_palette(new DT_Palette);
  if (!host_palette) return;
  DT_Color_Cube cube(DT_Int_RGB{2, 2, 2}, 1.0f, 0);
  cube.set_levels(DT_Int_RGB{6, 6, 6});
  cube.validate();
  cube.set_first_index(10);
  host_palette->install(cube);
  const int cube_end = 10 + cube.entry_count();
  // Indices 10 to 245 are 236 entries, and the greys take what the cube leaves. With a cube of 6 x
  // 6 x 6 = 216 entries, cube_end is 226 and 20 greys fill 226 to 245.
  const int greys = 236 - cube.entry_count();
  for (int k = 0; k < greys; ++k) {
    // Spreads the greys evenly from 0 to 255: with 20 of them, k = 1 gives 255 / 19 = 13 and k =
    // 19 gives 255. A single grey becomes 0, which avoids dividing by zero.
    const std::uint8_t level = static_cast<std::uint8_t>(greys > 1 ? k * 255 / (greys - 1) : 0);
    host_palette->set_entry(cube_end + k, DT_Palette_Entry{level, level, level, 0});
  }
  for (int index = 10; index <= 245; ++index) {
    const DT_Palette_Entry entry = host_palette->get_entry(index);
    logical.palPalEntry[index].peRed = entry.red;
    logical.palPalEntry[index].peGreen = entry.green;
    logical.palPalEntry[index].peBlue = entry.blue;
    // Asks Windows to put the colour in an unused system palette entry instead of matching it to
    // an existing one.
    logical.palPalEntry[index].peFlags = PC_NOCOLLAPSE;
  }
  // The palette is created once; later openings keep the first one, since creating it again on the
  // same CPalette would clash with the handle it already owns. The pointer is set after success
  // alone, so a failed creation is tried again at the next opening.
  if (display_palette) return;
  // Lives as long as the module: no opening deletes it.
  CPalette& palette = palette_of_module();
  if (palette.CreatePalette(reinterpret_cast<LOGPALETTE*>(&logical))) display_palette = &palette;
}

// Whether the selected entry prints colour (colour correction applies), and its resolution.
void CCustomPropertiesDlg::read_color_count_and_resolution(const DT_Plotter_Capabilities* capabilities,
                                                           const DT_Plotter_Configuration* configuration) {
  // Cleared first, so that a missing entry leaves colour correction off. In that case m_resolution
  // keeps its 0, and the later stages use the 720 keys and records.
  m_bColorCorrectAvailable = 0;
  const DT_Smart_Pointer<DT_ResColorMem> entry = selected_res_color_mem(capabilities, configuration);
  if (!entry) return;
  const long colors = entry->get_color_count();
  m_bColorCorrectAvailable = colors == 4 || colors == 256 ? 1 : 0;
  const DT_Smart_Pointer<DT_Resolution> resolution = selected_resolution(*entry, *configuration);
  if (!resolution) return;
  m_resolution.x = resolution->get_x_resolution();
  m_resolution.y = resolution->get_y_resolution();
}

// The six colour lists, each enabled and filled with its configured colour only
// when the host offers its key.
void CCustomPropertiesDlg::read_color_rows(DT_Custom_Configurations* custom) {
  // Empties slots 0 to 10, the five switches and the six rows. read_conversion_switches relies on
  // this: it skips a key that is not offered without touching its slot, so it has to run after
  // this method.
  for (int slot = item_slot::change_color; slot <= item_slot::swap1_index_color + 2; ++slot) m_items[slot].release();
  for (int r = 0; r < color_row_count; ++r) {
    color_row& row = m_rows[r];
    CWnd* list = GetDlgItem(row_list_ids[r]);
    row.custom_item = 0;
    row.text.LoadString(first_color_name);
    // Reset for each row so that one row's value cannot carry over into the next row's
    // m_rowCustomColor.
    m_customColor = -1;
    row.list.m_color = -1;
    if (list) list->EnableWindow(FALSE);
    DT_Smart_Pointer<DT_Custom_Config_Item> item = custom_keys::find_item(custom, custom_config_keys[row_keys[r]]);
    if (item) {
      if (list) list->EnableWindow(TRUE);
      m_items[item_slot::compare1_index_color + r] = item;
      // Preset with the current colour and copied back after a successful read alone, so a failed
      // read leaves row.color as it was.
      std::int32_t value = row.color;
      if (custom_keys::read_long(item.get(), value)) row.color = value;
      fill_color_combo(row.list, row.color, row.text);
      // Position 8, the item after the eight basic colours.
      row.custom_item = color_other_item;
    }
    m_rowCustomColor[r] = m_customColor;
  }
}

// The five colour-conversion switches.
void CCustomPropertiesDlg::read_conversion_switches(DT_Custom_Configurations* custom) {
  // The order must follow switch_keys and slots 0 to 4, because one counter indexes all three. A
  // switch whose key is missing keeps its current value, 0 from the constructor.
  BOOL* const switches[5] = {&m_bChangeColor, &m_bDraw2Black, &m_bConvertColor1, &m_bConvertColor2, &m_bConvertColor3};
  for (int s = 0; s < 5; ++s) {
    DT_Smart_Pointer<DT_Custom_Config_Item> item = custom_keys::find_item(custom, custom_config_keys[switch_keys[s]]);
    if (!item) continue;
    m_items[item_slot::change_color + s] = item;
    std::int32_t value = 0;
    // Just the low byte counts: a stored 1 gives 1, while 256 gives 0.
    if (custom_keys::read_long(item.get(), value)) *switches[s] = value & 0xFF;
  }
}

// Conversion off disables everything but 1001; all-to-black disables the rows.
void CCustomPropertiesDlg::enable_conversion_controls() {
  // Works from the members and not from the check boxes, so they must be up to date before the
  // call. It also replaces the enabled state that read_color_rows gave the six lists, and so runs
  // after it.
  const bool conversion = m_bChangeColor != 0;
  const bool rows = conversion && m_bDraw2Black == 0;
  const BOOL row_on[3] = {m_bConvertColor1, m_bConvertColor2, m_bConvertColor3};
  auto enable = [this](int control, bool on) {
    if (CWnd* window = GetDlgItem(control)) window->EnableWindow(on ? TRUE : FALSE);
  };
  enable(id::all_black, conversion);
  const int checks[3] = {id::substitution1, id::substitution2, id::substitution3};
  for (int r = 0; r < 3; ++r) {
    enable(checks[r], rows);
    enable(row_list_ids[r], rows && row_on[r] != 0);
    // Lists r and r + 3 belong to the same substitution. With conversion on, all-to-black off and
    // just the first substitution set, 1004 and 1008 are enabled and the other four lists are
    // disabled.
    enable(row_list_ids[r + 3], rows && row_on[r] != 0);
  }
}

// Every other key, each with its default where the host does not offer it.
void CCustomPropertiesDlg::read_print_settings(DT_Custom_Configurations* custom, DT_Custom_Capabilities* capabilities) {
  const bool at_360 = at_360_dpi();
  // The slot is assigned even when nothing is found, so no item from before stays in it. The
  // fallback results when the item or its capability is missing or the read fails. An item without
  // a capability still stays in its slot, and OK will write to it.
  auto read = [&](int key, int slot, std::int32_t fallback) {
    const char* name = custom_config_keys[key];
    m_items[slot] = custom_keys::find_item(custom, name);
    std::int32_t value = fallback;
    if (m_items[slot] && custom_keys::find_capability(capabilities, name) &&
        !custom_keys::read_long(m_items[slot].get(), value))
      value = fallback;
    return value;
  };
  // The key depends on the resolution but the slot does not, so a pair slot holds the configured
  // resolution's item until refresh_other_resolution points it at the other one.
  auto pair = [&](int key_360, int slot, std::int32_t fallback) {
    return read(custom_key::for_resolution(key_360, at_360), slot, fallback);
  };

  m_nDeviceId = read(custom_key::device_id, item_slot::device_id, 0);
  m_nColorCorrect = read(custom_key::color_correct_mode, item_slot::color_correct_mode, 0);
  dialog_control<CComboBox> color_correct(*this, id::color_correct_list);
  if (color_correct.exists()) {
    // When correction is unavailable the list is emptied and disabled, but m_nColorCorrect keeps
    // the value read, and OK writes that value back.
    if (m_bColorCorrectAvailable == 1)
      fill_list(*color_correct, color_correct_table, m_nColorCorrect);
    else
      color_correct->ResetContent();
    color_correct->EnableWindow(m_bColorCorrectAvailable == 1 ? TRUE : FALSE);
  }
  SetDlgItemText(id::quality_text,
                 at_360 ? custom_properties_texts::quality_360 : custom_properties_texts::quality_other);

  m_nCartridge = read(custom_key::cartrige_opt, item_slot::cartrige_opt, 0);
  m_nColor8Mode = read(custom_key::color8_mode, item_slot::color8_mode, 0);
  // Without the eight-colour mode the cartridge is forced to matte black whatever was stored: a
  // stored 1 becomes 0 here, and OK then writes 0. This must come before the paper list, whose
  // names depend on the cartridge.
  if (m_nColor8Mode == 0) {
    m_nCartridge = 0;
    if (CWnd* photo = GetDlgItem(id::photo_black)) photo->ShowWindow(SW_HIDE);
    CheckDlgButton(id::matte_black, BST_CHECKED);
  } else {
    // Any nonzero value becomes 1, because the paper list below tests for exactly 1 while
    // shown_paper_index tests for nonzero.
    m_nCartridge = m_nCartridge != 0 ? 1 : 0;
    CheckDlgButton(id::photo_black, m_nCartridge ? BST_CHECKED : BST_UNCHECKED);
    CheckDlgButton(id::matte_black, m_nCartridge ? BST_UNCHECKED : BST_CHECKED);
  }

  // Both papers are read whichever cartridge is set, since OK writes both keys and each cartridge
  // has its own choice.
  m_nPaperMk = read(custom_key::paper_kind_mode_mk, item_slot::paper_kind_mode_mk, 0);
  m_nPaperPk = read(custom_key::paper_kind_mode_pk, item_slot::paper_kind_mode_pk, 0);
  if (dialog_control<CComboBox> paper(*this, id::paper_list); paper.exists()) {
    if (m_nCartridge == 1)
      fill_list(*paper, photo_black_media_names, m_nPaperPk);
    else
      fill_list(*paper, matte_black_media_names, m_nPaperMk);
  }

  m_nGamma = pair(custom_key::gamma_mode, item_slot::gamma_mode, 0);
  if (dialog_control<CComboBox> gamma(*this, id::gamma_list); gamma.exists()) fill_list(*gamma, gamma_table, m_nGamma);

  m_nBothway = pair(custom_key::both_side_process, item_slot::both_side_process, 0);
  // A value other than 0 or 1 leaves the check box as it is and stays in m_nBothway.
  if (m_nBothway == 0) CheckDlgButton(id::bidirectional, BST_UNCHECKED);
  if (m_nBothway == 1) CheckDlgButton(id::bidirectional, BST_CHECKED);

  // paper_settings is shared state outside this class, and OK takes its values from there. The
  // paper thickness falls back to 1, the other seven to 0.
  paper_settings.adjustmode = pair(custom_key::cut_adjust_mode, item_slot::cut_adjust_mode, 0);
  paper_settings.feedoffset = pair(custom_key::feed_offset, item_slot::feed_offset, 0);
  paper_settings.inkdensity = pair(custom_key::ink_density, item_slot::ink_density, 0);
  paper_settings.delaytime = pair(custom_key::path_delay_time, item_slot::path_delay_time, 0);
  paper_settings.paperthick = pair(custom_key::paper_thick, item_slot::paper_thick, 1);
  paper_settings.vacuum = pair(custom_key::vacuum_index, item_slot::vacuum_index, 0);
  paper_settings.gap = pair(custom_key::platen_gap_mode, item_slot::platen_gap_mode, 0);
  paper_settings.roller = pair(custom_key::eject_roller_mode, item_slot::eject_roller_mode, 0);
}

// The stages depend on each other. The base call attaches the list controls that read_color_rows
// fills. The resolution and colour count must be known before read_print_settings picks its keys
// and fills the correction list. The slot index needs the paper and cartridge read there, and the
// closing UpdateData shows the members that all stages have set.
BOOL CCustomPropertiesDlg::OnInitDialog() {
  locate_definitions_file();
  read_definitions();

  m_customColor = -1;
  CDialog::OnInitDialog();

  build_display_palette();

  DT_Smart_Pointer<DT_Plotter_Capabilities> capabilities;
  DT_Smart_Pointer<DT_Plotter_Configuration> configuration;
  if (m_definition) {
    capabilities = m_definition->get_plotter_capabilities();
    configuration = m_definition->get_plotter_configuration();
  }
  read_color_count_and_resolution(capabilities.get(), configuration.get());

  DT_Smart_Pointer<DT_Custom_Configurations> custom;
  DT_Smart_Pointer<DT_Custom_Capabilities> custom_capabilities;
  if (configuration) custom = configuration->get_custom_configuration();
  if (capabilities) custom_capabilities = capabilities->get_custom_capabilities();

  read_color_rows(custom.get());
  read_conversion_switches(custom.get());
  enable_conversion_controls();
  read_print_settings(custom.get(), custom_capabilities.get());

  paper_slot_index = defaults_slot_index(shown_paper_index(), m_resolution.x, shown_paper_group());

  UpdateData(FALSE);
  // TRUE lets Windows put the focus on the first control, as no stage has set it.
  return TRUE;
}

// ---- OK

// Each colour list's selected item value.
void CCustomPropertiesDlg::write_color_rows() {
  for (int r = 0; r < color_row_count; ++r) {
    CColorComboBox& list = m_rows[r].list;
    // An empty slot means the host did not offer this row's key, so there is nowhere to write the
    // colour.
    DT_Custom_Config_Item* item = m_items[item_slot::compare1_index_color + r].get();
    if (!list.GetSafeHwnd() || !item) continue;
    const int selected = list.GetCurSel();
    // A list without a selection has no colour to give.
    if (selected == CB_ERR) continue;
    // The item data is the colour value, not the list position: white at position 0 writes 0, and
    // black at position 7 writes 0xFFFFFF.
    custom_keys::write_long(item, static_cast<std::int32_t>(list.GetItemData(selected)));
  }
}

// The five colour-conversion switches.
void CCustomPropertiesDlg::write_conversion_switches() {
  // Same order as slots 0 to 4. The members were brought up to date by the UpdateData in OnOK.
  const BOOL switches[5] = {m_bChangeColor, m_bDraw2Black, m_bConvertColor1, m_bConvertColor2, m_bConvertColor3};
  for (int s = 0; s < 5; ++s) custom_keys::write_boolean(m_items[item_slot::change_color + s].get(), switches[s] != 0);
}

// The sixteen keys of the configured resolution, in their order.
void CCustomPropertiesDlg::write_configured_resolution() {
  // The pair slots must still hold the items of the configured resolution, so this has to run
  // before refresh_other_resolution replaces them.
  const struct {
    int slot;
    std::int32_t value;
  } writes[] = {
      {item_slot::device_id, m_nDeviceId},
      {item_slot::paper_kind_mode_mk, m_nPaperMk},
      {item_slot::paper_kind_mode_pk, m_nPaperPk},
      {item_slot::gamma_mode, m_nGamma},
      {item_slot::color_correct_mode, m_nColorCorrect},
      {item_slot::both_side_process, m_nBothway},
      {item_slot::cartrige_opt, m_nCartridge},
      {item_slot::color8_mode, m_nColor8Mode},
      {item_slot::cut_adjust_mode, paper_settings.adjustmode},
      {item_slot::feed_offset, paper_settings.feedoffset},
      {item_slot::ink_density, paper_settings.inkdensity},
      {item_slot::path_delay_time, paper_settings.delaytime},
      {item_slot::paper_thick, paper_settings.paperthick},
      {item_slot::vacuum_index, paper_settings.vacuum},
      {item_slot::platen_gap_mode, paper_settings.gap},
      {item_slot::eject_roller_mode, paper_settings.roller},
  };
  for (const auto& write : writes) custom_keys::write_long(m_items[write.slot].get(), write.value);
}

// The other resolution's ten keys from the shown paper's record there.
// A paper without a record there (an index outside its group) leaves them as
// they are rather than copying the configured resolution's values into them.
void CCustomPropertiesDlg::refresh_other_resolution(DT_Plotter_Configuration* configuration) {
  const bool at_360 = at_360_dpi();
  const float other = at_360 ? dpi_720 : dpi_360;
  // Starts from the values now shown and is then loaded with the stored record. When loading
  // fails, the return comes before any member or slot is changed.
  paper_record record = shown_values(m_nGamma, m_nBothway);
  if (!load_paper_record(shown_paper_index(), other, shown_paper_group(), record)) return;
  // From here on m_nGamma, m_nBothway and paper_settings describe the other resolution, not the
  // configured one. The configured values must therefore have been written and stored already.
  set_shown_values(record, m_nGamma, m_nBothway);

  const std::int32_t values[custom_key::pair_count] = {
      m_nGamma,
      m_nBothway,
      paper_settings.adjustmode,
      paper_settings.feedoffset,
      paper_settings.inkdensity,
      paper_settings.delaytime,
      paper_settings.paperthick,
      paper_settings.vacuum,
      paper_settings.gap,
      paper_settings.roller,
  };
  for (const pair_slot& pair : refreshed_pairs) {
    DT_Smart_Pointer<DT_Custom_Configurations> custom =
        configuration ? configuration->get_custom_configuration() : DT_Smart_Pointer<DT_Custom_Configurations>();
    // The negated flag selects the opposite member: with 360 dpi configured, the gamma slot now
    // gets the item of the 720 key. Nothing points the slots back afterwards.
    const char* key = custom_config_keys[custom_key::for_resolution(pair.key_360, !at_360)];
    m_items[pair.slot] = custom_keys::find_item(custom.get(), key);
  }
  // Position p joins refreshed_pairs[p] to values[p], so p = 3 writes the feed offset to the feed
  // offset slot.
  for (int p = 0; p < custom_key::pair_count; ++p)
    custom_keys::write_long(m_items[refreshed_pairs[p].slot].get(), values[p]);
}

// Does the whole of the base class's work itself, the data exchange and the closing, so
// CDialog::OnOK is not called.
void CCustomPropertiesDlg::OnOK() {
  DT_Smart_Pointer<DT_Plotter_Configuration> configuration;
  if (m_definition) configuration = m_definition->get_plotter_configuration();
  // A failed exchange leaves the dialog open with nothing written and the saved flag unchanged.
  if (!UpdateData(TRUE)) return;
  settings_saved_flag = 1;

  write_color_rows();
  write_conversion_switches();
  write_configured_resolution();

  // The record is stored before the definitions text is rebuilt, so that the text carries the new
  // values. The record is filed under 360 or 720: a plot at 1440 dpi updates the 720 record.
  store_paper_record(shown_paper_index(), record_resolution(), shown_paper_group(), shown_values(m_nGamma, m_nBothway));
  if (definitions_path[0] != '\0')
    rewrite_definitions(definitions_path);
  else
    build_definitions_from_records();

  // Comes last of the writing steps because it overwrites the shown values and the pair slots that
  // the steps above read.
  refresh_other_resolution(configuration.get());
  EndDialog(IDOK);
}
