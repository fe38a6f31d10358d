// The custom-properties dialog object before it opens: its members in their
// order with their construction values, and the one reference it holds.
#include <gtest/gtest.h>

#include <map>
#include <string>

#include "ui/custom_properties.h"
#include "win32_ui.h"

namespace {

// The code page follows the language the test is built for: "ko" gives 949, "tc" gives 950, and
// all other values fall through to 1252. A language that needs another page must get its own case
// here.
unsigned code_page() {
  const std::string lang = TOVAN_LANG;
  return lang == "ko" ? 949 : lang == "tc" ? 950 : 1252;
}

// The first colour name of the string table (white), in UTF-8.
const char* white_name() {
  // The blank that ends some of these names is part of the expected text. A language without an
  // entry makes at() throw instead of comparing with a wrong name.
  static const std::map<std::string, const char*> names = {
      {"sp", "Blanco"}, {"ge", "Weiß "}, {"ko", "백색 "}, {"tc", "白色"}};
  return names.at(TOVAN_LANG);
}

class CustomPropertiesMembers : public testing::Test {
 protected:
  // The code page is set first, so it is in place before a test constructs a dialog with its row
  // texts.
  void SetUp() override {
    win32::set_ansi_code_page(code_page());
    m_definition =
        DT_Smart_Pointer<DT_Plotter_Definition>(new DT_Std_Plotter_Definition(DT_Smart_Pointer<DT_Error_Handler>()));
  }
  DT_Smart_Pointer<DT_Plotter_Definition> m_definition;
};

TEST_F(CustomPropertiesMembers, ADialogNeverOpenedHoldsOnlyTheDefinition) {
  // Declared ahead of the dialog, so the module state is restored after the dialog is destroyed.
  AFX_MAINTAIN_STATE2 state(AfxGetStaticModuleState());
  // The fixture's own pointer already counts, so the test compares with this starting value and
  // not with a fixed number.
  const long before = SPMP().count(m_definition.get());
  {
    CCustomPropertiesDlg dialog(m_definition, nullptr);
    EXPECT_EQ(SPMP().count(m_definition.get()), before + 1);
    EXPECT_EQ(dialog.m_definition.get(), m_definition.get());
    EXPECT_EQ(dialog.m_colorDll, nullptr);
    for (BOOL value : {dialog.m_bChangeColor,
                       dialog.m_bDraw2Black,
                       dialog.m_bConvertColor1,
                       dialog.m_bConvertColor2,
                       dialog.m_bConvertColor3})
      EXPECT_EQ(value, 0);
    // An untouched row has two different blanks: its list has the colour -1, while the row's own
    // colour is already 0, next to the text for white.
    for (const color_row& row : dialog.m_rows) {
      EXPECT_EQ(row.list.m_color, -1);
      EXPECT_EQ(win32::to_utf8(static_cast<const char*>(row.text)), white_name());
      EXPECT_EQ(row.color, 0);
      EXPECT_EQ(row.custom_item, 0);
    }
    // Unlike the flags above, this one starts at 1.
    EXPECT_EQ(dialog.m_bColorCorrectAvailable, 1);
    EXPECT_TRUE(dialog.m_strColorCorrect.IsEmpty());
    EXPECT_TRUE(dialog.m_strGamma.IsEmpty());
    EXPECT_TRUE(dialog.m_strPaper.IsEmpty());
    for (std::int32_t value : {dialog.m_nColorCorrect,
                               dialog.m_nGamma,
                               dialog.m_nPaperMk,
                               dialog.m_nPaperPk,
                               dialog.m_nBothway,
                               dialog.m_nCartridge,
                               dialog.m_nColor8Mode,
                               dialog.m_nDeviceId})
      EXPECT_EQ(value, 0);
    EXPECT_EQ(dialog.m_resolution.x, 0.0f);
    EXPECT_EQ(dialog.m_resolution.y, 0.0f);
    for (const auto& item : dialog.m_items) EXPECT_FALSE(item);
  }
  // The inner block has destroyed the dialog, so the count must be back at its starting value.
  EXPECT_EQ(SPMP().count(m_definition.get()), before);
}

TEST_F(CustomPropertiesMembers, MembersFollowTheirDeclarationOrder) {
  AFX_MAINTAIN_STATE2 state(AfxGetStaticModuleState());
  CCustomPropertiesDlg dialog(m_definition, nullptr);
  const void* in_order[] = {
      &dialog.m_colorDll,        &dialog.m_bChangeColor,   &dialog.m_bDraw2Black, &dialog.m_bConvertColor1,
      &dialog.m_bConvertColor2,  &dialog.m_bConvertColor3, &dialog.m_rows,        &dialog.m_bColorCorrectAvailable,
      &dialog.m_strColorCorrect, &dialog.m_nColorCorrect,  &dialog.m_strGamma,    &dialog.m_nGamma,
      &dialog.m_strPaper,        &dialog.m_nPaperMk,       &dialog.m_nPaperPk,    &dialog.m_nBothway,
      &dialog.m_nCartridge,      &dialog.m_nColor8Mode,    &dialog.m_nDeviceId,   &dialog.m_resolution,
      &dialog.m_customColor,     &dialog.m_rowCustomColor, &dialog.m_definition,  &dialog.m_items};
  // Each address is compared with the one before it, hence the start at 1. If m_strGamma and
  // m_nGamma changed places, the check would fail at i = 11.
  for (std::size_t i = 1; i < std::size(in_order); ++i)
    EXPECT_LT(static_cast<const char*>(in_order[i - 1]), static_cast<const char*>(in_order[i])) << i;
  // The address comparison says nothing about array lengths, so these are checked separately.
  EXPECT_EQ(std::size(dialog.m_items), 27u);
  EXPECT_EQ(std::size(dialog.m_rows), 6u);
}

}  // namespace
