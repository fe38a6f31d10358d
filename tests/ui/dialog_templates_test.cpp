// Dialog templates 101 (custom properties) and 133 (paper configuration) as
// each built module carries them: every control's id, kind, style and caption
// in tab order, the Spanish layout, and the texts of every language.
#include <gtest/gtest.h>

#include <strings.h>

#include <cstdint>
#include <cstring>
#include <ostream>
#include <string>
#include <vector>

#include "commctrl.h"
#include "test_paths.h"
#include "win32_ui.h"

namespace {

enum control_kind {
  group_box,
  group_box_group,
  auto_check,
  auto_radio,
  auto_radio_group,
  static_text,
  static_sunken,
  colour_list,
  drop_list,
  push,
  default_push,
  trackbar,
  trackbar_ticks,
  edit,
};

struct class_and_style {
  const char* window_class;
  DWORD style;  // besides child and visible, which every control is
};

class_and_style expected_of(control_kind kind) {
  switch (kind) {
    case group_box: return {"BUTTON", BS_GROUPBOX};
    case group_box_group: return {"BUTTON", BS_GROUPBOX | WS_GROUP};
    case auto_check: return {"BUTTON", BS_AUTOCHECKBOX | WS_TABSTOP};
    case auto_radio: return {"BUTTON", BS_AUTORADIOBUTTON | WS_TABSTOP};
    case auto_radio_group: return {"BUTTON", BS_AUTORADIOBUTTON | WS_GROUP | WS_TABSTOP};
    case static_text: return {"STATIC", SS_LEFT | WS_GROUP};
    case static_sunken: return {"STATIC", SS_LEFT | SS_SUNKEN | WS_GROUP};
    case colour_list:
      return {"COMBOBOX", CBS_DROPDOWNLIST | CBS_OWNERDRAWFIXED | CBS_HASSTRINGS | WS_VSCROLL | WS_TABSTOP};
    case drop_list: return {"COMBOBOX", CBS_DROPDOWNLIST | WS_VSCROLL | WS_GROUP | WS_TABSTOP};
    case push: return {"BUTTON", BS_PUSHBUTTON | WS_TABSTOP};
    case default_push: return {"BUTTON", BS_DEFPUSHBUTTON | WS_TABSTOP};
    case trackbar: return {"msctls_trackbar32", WS_TABSTOP};
    case trackbar_ticks: return {"msctls_trackbar32", TBS_AUTOTICKS | WS_TABSTOP};
    case edit: return {"EDIT", WS_BORDER | ES_AUTOHSCROLL | WS_TABSTOP};
  }
  return {"", 0};
}

struct place {
  int x, y, cx, cy;
  bool operator==(const place& o) const { return x == o.x && y == o.y && cx == o.cx && cy == o.cy; }
};

// A control of a template in tab order, with its Spanish caption and place.
struct control_row {
  int id;
  control_kind kind;
  const char* spanish;
  place at;
};

// The captions of the other languages; rows are indexes into the template's
// controls, -1 the dialog's caption.
struct caption_row {
  std::vector<int> rows;
  const char* german;
  const char* korean;
  const char* chinese;
};

const control_row template_101[] = {
    {-1, group_box, "Conversión del color de impresión", {6, 5, 310, 103}},
    {1001, auto_check, "Aplicar Conversión del Color", {65, 15, 106, 10}},
    {1005, auto_check, "Convertir todo a negro", {175, 15, 93, 10}},
    {-1, group_box, "Sustitución", {15, 25, 293, 77}},
    {-1, static_text, "Color de Pantalla Original", {81, 36, 99, 10}},
    {-1, static_text, "Imprimir Color Convertido", {189, 37, 90, 10}},
    {1021, auto_check, "Aplicar", {20, 48, 48, 10}},
    {1004, colour_list, "", {75, 46, 80, 70}},
    {-1, static_text, "->", {167, 49, 12, 8}},
    {1008, colour_list, "", {185, 47, 80, 70}},
    {1022, auto_check, "Aplicar", {20, 64, 48, 10}},
    {1006, colour_list, "", {75, 63, 80, 70}},
    {-1, static_text, "->", {167, 65, 12, 8}},
    {1009, colour_list, "", {185, 63, 80, 70}},
    {1023, auto_check, "Aplicar", {20, 80, 48, 10}},
    {1007, colour_list, "", {75, 79, 80, 70}},
    {-1, static_text, "->", {167, 83, 12, 8}},
    {1010, colour_list, "", {185, 79, 80, 70}},
    {-1, group_box, "Ajustes Impresión", {6, 114, 311, 71}},
    {1036, group_box_group, "Opción Cartucho", {11, 124, 301, 35}},
    {1037, auto_radio_group, "Photo Black", {16, 140, 129, 10}},
    {1038, auto_radio, "Matte Black", {154, 139, 145, 10}},
    {1026, static_text, "Tipo Papel", {11, 168, 42, 8}},
    {1002, drop_list, "", {59, 166, 167, 83}},
    {1028, auto_check, "Impresión Bidireccional", {229, 166, 84, 10}},
    {1035, group_box_group, "Modo Ajustes", {6, 189, 196, 50}},
    {1031, static_sunken, "Selección Calidad; Alta", {23, 202, 106, 10}},
    {1011, drop_list, "", {23, 218, 104, 51}},
    {1032, push, "Config Papel...", {139, 202, 54, 14}},
    {1027, static_text, "Gama", {215, 195, 25, 8}},
    {1012, drop_list, "", {244, 193, 65, 50}},
    {1033, push, "Importar...", {6, 251, 45, 14}},
    {1034, push, "Exportar...", {65, 251, 44, 14}},
    {1, default_push, "Aceptar", {128, 251, 50, 14}},
    {2, push, "Cancelar", {193, 251, 50, 14}},
    {1003, push, "Ayuda", {258, 251, 50, 14}},
};
const caption_row captions_101[] = {
    {{0}, "Druckfarbenkonvertierung", "컬러 변환 인쇄 ", "轉換列印色彩"},                  // conversion frame
    {{1}, "Farbkonvertierung anwenden", "컬러 변환 적용 ", "套用色彩轉換"},                // 1001
    {{2}, "Alle ins Schwarz konvertieren", "모두 검정으로 변환", "將所有顏色轉換成黑色"},  // 1005
    {{3}, "Ersetzung", "대체", "代替"},                                                    // substitution frame
    {{4}, "Originalbildschirmfarbe", "원본 컬러 화면 ", "原始螢幕色彩"},                   // screen-colour column
    {{5}, "Konvertierte Farbe drucken", "변환한 컬러 인쇄 ", "列印轉換的色彩"},            // printed column
    {{6, 10, 14}, "Übernehmen", "적용 ", "套用"},                                          // 1021, 1022, 1023
    {{18}, "Druckeinstellungen", "인쇄 설정", "列印設定值"},                               // print-settings frame
    {{19}, "Patronenoption", "카트리지 옵션", "墨水卡匣選項"},                             // 1036
    {{20}, "Photo Black", "포토 검정", "Photo Black"},                                     // 1037
    {{21}, "Matte Black", "매트 검정", "Matte Black"},                                     // 1038
    {{22}, "Druckmedium", "매체 형식", "紙張種類"},                                        // 1026
    {{24}, "Bidirektionaldruck", "양방향 인쇄 ", "雙向列印"},                              // 1028
    {{25}, "Moduseinstellungen", "모드 설정", "模式設定值"},                               // 1035
    {{26}, "Qualitätsauswahl; Hoch", "품질 선택 - 고품질 ", "品質選項; 高品質"},           // 1031 (template text)
    {{28}, "Papierkonfiguration...", "용지 구성...", "紙張設定..."},                       // 1032
    {{29}, "Gamma", "감마", "Gamma"},                                                      // 1027
    {{31}, "Importieren...", "불러오기...", "匯入..."},                                    // 1033
    {{32}, "Exportieren...", "보내기...", "匯出..."},                                      // 1034
    {{33}, "OK", "확인", "確定"},                                                          // 1
    {{34}, "Abbrechen", "취소", "取消"},                                                   // 2
    {{35}, "Hilfe", "도움말", "說明"},                                                     // 1003
};
const control_row template_133[] = {
    {-1, group_box, "Densidad de Color", {7, 5, 223, 49}},
    {1034, trackbar_ticks, "Slider1", {50, 15, 95, 23}},
    {-1, static_text, "-50", {53, 41, 12, 8}},
    {-1, static_text, "50", {134, 41, 12, 8}},
    {1036, edit, "", {155, 20, 20, 12}},
    {-1, static_text, "(%)", {180, 23, 10, 8}},
    {-1, group_box, "Tiempo secado por pasada del cabezal", {6, 58, 224, 48}},
    {1038, trackbar, "Slider1", {50, 68, 95, 21}},
    {-1, static_text, "0", {57, 93, 8, 8}},
    {-1, static_text, "50", {134, 93, 11, 8}},
    {1037, edit, "", {154, 73, 20, 12}},
    {-1, static_text, "(0.1 seg)", {180, 75, 33, 8}},
    {-1, group_box, "Ajuste Alimentación Papel", {7, 111, 223, 49}},
    {1039, trackbar_ticks, "Slider1", {50, 121, 95, 23}},
    {-1, static_text, "-70", {53, 147, 12, 8}},
    {-1, static_text, "70", {134, 147, 12, 8}},
    {1035, edit, "", {155, 126, 20, 12}},
    {-1, static_text, "(0.01%)", {180, 128, 33, 8}},
    {-1, group_box, "Grosor Papel", {7, 165, 223, 30}},
    {1033, edit, "", {62, 177, 20, 12}},
    {-1, static_text, "(0.1mm)", {88, 179, 37, 8}},
    {-1, group_box, "Succión del Papel", {7, 201, 223, 50}},
    {1040, trackbar_ticks, "Slider1", {50, 211, 95, 25}},
    {-1, static_text, "Estándar  -1      -2      -3       -4", {44, 239, 106, 8}},
    {-1, group_box, "Método de Corte", {7, 255, 223, 32}},
    {1032, drop_list, "", {70, 267, 150, 71}},
    {-1, group_box, "Separación Cabezal", {7, 293, 223, 32}},
    {1041, drop_list, "", {70, 305, 150, 73}},
    {-1, group_box, "Tipo Expulsión Rollo", {7, 331, 223, 32}},
    {1042, drop_list, "", {70, 343, 150, 79}},
    {1031, push, "Volver a valores por defecto", {7, 371, 104, 14}},
    {1, default_push, "Aceptar", {120, 371, 50, 14}},
    {2, push, "Cancelar", {179, 371, 50, 14}},
};
const caption_row captions_133[] = {
    {{-1}, "Papierkonfiguration", "용지 구성", "紙張設定"},  // dialog caption
    {{0}, "Farbdichte", "컬러 농도", "色彩濃度"},            // density frame
    {{6},
     "Trocknungszeit pro Druckkopfbewegung",
     "프린트 헤드 패스당 건조 시간",
     "印字頭等待墨水乾燥時間設定"},                                    // drying-time frame
    {{11}, "(0.1 Sek)", "(0.1 초)", "(0.1 秒)"},                       // drying-time unit
    {{12}, "Papiereinzugseinstellung", "용지 급지 조정", "進紙調整"},  // feed frame
    {{18}, "Papierstärke", "용지 두께", "紙張厚度"},                   // thickness frame
    {{21}, "Papieransaugung", "용지 흡입", "紙張吸力"},                // suction frame
    {{23},
     "Standard  -1      -2       -3       -4",
     "표준    -1     -2      -3      -4",
     "標準    -1      -2      -3      -4"},                                          // suction tick labels
    {{24}, "Schneideverfahren", "절단 방법", "裁切方式"},                            // cutting frame
    {{26}, "Walzenabstand", "플래튼 간격", "滾筒間距"},                              // platen-gap frame
    {{28}, "Ausgabewalzentyp", "배출 롤러 형식", "出紙滾輪方式"},                    // roll-eject frame
    {{30}, "Auf Standardwerte zurücksetzen ", "기본값으로 초기화", "回復至預設值"},  // 1031
    {{31}, "OK", "확인", "確定"},                                                    // 1
    {{32}, "Abbrechen", "취소", "取消"},                                             // 2
};

struct language {
  const char* deliverable;
  UINT code_page;
  const char* caption_101;
  const char* caption_133;
  const char* caption_row::*texts;  // null: Spanish
};
void PrintTo(const language& l, std::ostream* out) { *out << l.deliverable; }

const language languages[] = {
    {"tovan_mx1_sp_6", 1252, "Propiedades Personalizadas Tovan", "Config Papel", nullptr},
    {"tovan_mx1_ge_6", 1252, "Tovan Benutzerspezifische Eigenschaften", nullptr, &caption_row::german},
    {"tovan_mx2_ko_7", 949, "Tovan 사용자 정의", nullptr, &caption_row::korean},
    {"tovan_mx2_tc_6", 950, "Tovan 自訂性質", nullptr, &caption_row::chinese},
    {"tovan_mx1_tc_7", 950, "Tovan 自訂性質", nullptr, &caption_row::chinese},
};

// A dialog template as the module's resource holds it: style, extended style,
// place, caption, font, point size, controls (id, class, text, style, extended
// style, help id, place), little-endian, texts in the build's code page.
struct read_control {
  int id = 0;
  std::string window_class, text;
  DWORD style = 0;
  place at{};
};
struct read_template {
  DWORD style = 0;
  place at{};
  std::string caption, font;
  int points = 0;
  std::vector<read_control> controls;
};

class template_bytes {
 public:
  template_bytes(const std::uint8_t* data, std::size_t size) : m_p(data), m_end(data + size) {}
  template <typename T>
  T number() {
    T v{};
    if (static_cast<std::size_t>(m_end - m_p) < sizeof v) {
      m_ok = false;
      return v;
    }
    std::memcpy(&v, m_p, sizeof v);
    m_p += sizeof v;
    return v;
  }
  std::string text() {
    const void* zero = std::memchr(m_p, 0, static_cast<std::size_t>(m_end - m_p));
    if (!zero) {
      m_ok = false;
      return std::string();
    }
    std::string s(reinterpret_cast<const char*>(m_p), static_cast<const std::uint8_t*>(zero) - m_p);
    m_p = static_cast<const std::uint8_t*>(zero) + 1;
    return s;
  }
  place at() {
    const int x = number<std::int16_t>(), y = number<std::int16_t>();
    const int cx = number<std::int16_t>(), cy = number<std::int16_t>();
    return {x, y, cx, cy};
  }
  bool ok() const { return m_ok && m_p == m_end; }

 private:
  const std::uint8_t* m_p;
  const std::uint8_t* m_end;
  bool m_ok = true;
};

bool read_dialog(HMODULE module, std::uint32_t id, UINT code_page, read_template& out) {
  win32::resource_view view;
  if (!win32::find_resource(module, win32::RES_DIALOG, id, view)) return false;
  template_bytes r(view.data, view.size);
  out.style = r.number<DWORD>();
  r.number<DWORD>();
  out.at = r.at();
  out.caption = win32::to_utf8(r.text(), code_page);
  out.font = r.text();
  out.points = r.number<std::uint16_t>();
  const int count = r.number<std::uint16_t>();
  for (int i = 0; i < count; ++i) {
    read_control c;
    c.id = r.number<std::int32_t>();
    c.window_class = r.text();
    c.text = win32::to_utf8(r.text(), code_page);
    c.style = r.number<DWORD>();
    r.number<DWORD>();
    r.number<DWORD>();
    c.at = r.at();
    out.controls.push_back(c);
  }
  return r.ok();
}

class DialogTemplates : public testing::TestWithParam<language> {
 protected:
  void SetUp() override {
    m_module = LoadLibraryA(module_path(GetParam().deliverable).c_str());
    ASSERT_TRUE(m_module) << win32::last_load_error();
  }
  void TearDown() override {
    if (m_module) FreeLibrary(m_module);
  }

  // Checks a template against its controls and the language's captions.
  void check(std::uint32_t id, const std::vector<control_row>& rows, const std::vector<caption_row>& captions,
             const char* caption, place size) {
    const language& lang = GetParam();
    read_template t;
    ASSERT_TRUE(read_dialog(m_module, id, lang.code_page, t)) << id;
    EXPECT_EQ(t.style, DS_MODALFRAME | WS_POPUP | WS_CAPTION | WS_SYSMENU) << id;
    EXPECT_EQ(t.at, size) << id;
    EXPECT_EQ(t.font, "MS Sans Serif");
    EXPECT_EQ(t.points, 9);
    std::vector<std::string> texts;
    for (const control_row& row : rows) texts.push_back(row.spanish);
    std::string dialog_caption = caption ? caption : "";
    if (lang.texts)
      for (const caption_row& c : captions)
        for (int row : c.rows) (row < 0 ? dialog_caption : texts.at(row)) = c.*lang.texts;
    EXPECT_EQ(t.caption, dialog_caption) << id;
    ASSERT_EQ(t.controls.size(), rows.size()) << id;
    for (std::size_t i = 0; i < rows.size(); ++i) {
      const read_control& c = t.controls[i];
      const class_and_style kind = expected_of(rows[i].kind);
      SCOPED_TRACE(testing::Message() << "template " << id << ", control " << i << " (" << rows[i].id << ")");
      EXPECT_EQ(c.id, rows[i].id);
      EXPECT_EQ(strcasecmp(c.window_class.c_str(), kind.window_class), 0) << c.window_class;
      EXPECT_EQ(c.style, WS_CHILD | WS_VISIBLE | kind.style) << std::hex << c.style;
      EXPECT_EQ(c.text, texts[i]);
      if (!lang.texts) {
        EXPECT_EQ(c.at, rows[i].at);
      }
    }
  }

  HMODULE m_module = nullptr;
};

TEST_P(DialogTemplates, CustomPropertiesTemplate101) {
  check(101,
        std::vector<control_row>(std::begin(template_101), std::end(template_101)),
        std::vector<caption_row>(std::begin(captions_101), std::end(captions_101)),
        GetParam().caption_101,
        {0, 0, 323, 275});
}

TEST_P(DialogTemplates, PaperConfigurationTemplate133) {
  check(133,
        std::vector<control_row>(std::begin(template_133), std::end(template_133)),
        std::vector<caption_row>(std::begin(captions_133), std::end(captions_133)),
        GetParam().caption_133,
        {0, 0, 237, 395});
}

INSTANTIATE_TEST_SUITE_P(EveryLanguage, DialogTemplates, testing::ValuesIn(languages),
                         [](const testing::TestParamInfo<language>& info) {
                           return std::string(info.param.deliverable);
                         });

}  // namespace
