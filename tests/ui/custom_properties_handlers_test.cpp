// The custom-properties dialog's handlers in each deliverable, driven by
// scripts: help, the enabling of the colour conversion, the shown paper's
// values across paper and cartridge changes, the paper-configuration dialog,
// and the export and import of the advanced definitions file.
#include "driver/custom_properties_fixture.h"

#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "commdlg.h"
#include "dxreg.h"

namespace custom_properties_test {
namespace {

constexpr int entry_360 = 0;  // 360 dpi, 256 colours

struct handler_texts {
  const char* caption;
  const char* export_not_saved;
  const char* filter_words;
  const char* export_title;
  const char* export_refused;
  const char* import_title;
  const char* import_own_file;
  const char* import_other_name;
  const char* import_unreadable;
  const char* import_invalid;
};

const handler_texts& texts() {
  static const std::map<std::string, handler_texts> by_language = {
      {"sp",
       {"Error Propiedades personalizadas",
        "No puede exportar hasta que no se hayan establecido los ajustes de Propiedades Personalizadas.\n\n"
        "Pulse el botón Aceptar para cerrar Propiedades Personalizadas,\n"
        "después vuelva a abrir Propiedades Personalizadas para exportar.",
        "Definiciones Avanzadas",
        "Seleccione Carpeta",
        "La carpeta seleccionada no se puede utilizar para exportar.",
        "Seleccione Archivo de Definiciones Avanzadas para Importar",
        "No puede importar el archivo seleccionado.",
        "No puede importar este tipo de archivo.",
        "No se puede leer el archivo seleccionado.",
        "Los contenidos del archivo seleccionado no son correctos."}},
      {"ge",
       {"Benutzerspezifische Eigenschaften-Fehler",
        "Sie können erst einen Export durchführen, \nwenn die Einstellungen für Tovan Benutzerspezifische "
        "Eigenschaften vorgenommen sind.\n\nKlicken Sie auf OK, um Tovan Benutzerspezifische Eigenschaften zu "
        "beenden.\nRufen Sie Tovan Benutzerspezifische Eigenschaften anschließend erneut auf, \nund führen Sie den "
        "Export durch.",
        "Erweiterte Einstellungen",
        "Ordner auswählen",
        "Der ausgewählte Ordner kann nicht zum Exportieren verwendet werden.",
        "Wählen Sie die Datei mit den erweiterten Einstellungen zum Importieren aus.",
        "Die ausgewählte Datei kann nicht importiert werden.",
        "Dieser Dateityp kann nicht importiert werden.",
        "Die ausgewählte Datei kann nicht gelesen werden.",
        "Der Inhalt der ausgewählten Datei ist nicht korrekt."}},
      {"ko",
       {"사용자 정의 오류 ",
        "사용자 정의 설정이 완료 되기 전에 보내기를 할 수 없습니다.\n\n확인 버튼을 눌러 사용자 정의 설정을 닫은 후 "
        "사용자 정의 설정을 다시 열고 보내기를 재 시도하십시오.",
        "확장된 정의",
        "폴더 선택",
        "선택한 폴더는 보내기 폴더로 사용할 수 없습니다.",
        "확장된 정의 파일을 불러 오기로 선택 하십시오.",
        "선택한 파일을 불러 올 수 없습니다.",
        "이와 같은 파일형식은 불러올 수 없습니다.",
        "선택한 파일을 읽을 수 없습니다.",
        "선택된 파일 내용이 바르지 않습니다."}},
      {"tc",
       {"自訂性質發生錯誤",
        "請按下『確定』鍵，關閉〝Tovan自訂性質〞對話框，\n再開啟〝Tovan自訂性質〞對話框，匯出設定值。",
        "進階設定",
        "選擇資料夾",
        "選定的資料夾無法做為匯出的資料夾。",
        "匯入所選擇的進階設定檔案",
        "無法匯入所選擇的檔案。",
        "無法匯入這種檔案類型。",
        "無法讀取所選擇的檔案。",
        "選擇的檔案內容不正確。"}},
  };
  return by_language.at(TOVAN_LANG);
}

std::string message(const char* text) {
  return "message " + win32::quoted(texts().caption) + " " + win32::quoted(text);
}

std::string file_name() { return std::string("tovanmx") + (std::string(TOVAN_MODEL) == "mx2" ? "2" : "1") + ".px_"; }

std::string upper(std::string text) {
  for (char& c : text)
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  return text;
}

class CustomPropertiesHandlers : public CustomProperties {
 protected:
  void SetUp() override {
    CustomProperties::SetUp();
    dxreg::clear_help_calls();
    win32::clear_file_dialogs();
    m_other = m_folder + "/other";
    std::filesystem::create_directory(m_other);
  }

  // Opens the dialog with the actions, keeping what it shows before each action
  // it takes itself and at its end: shown[0] right after the opening, shown[i]
  // once its action i and what that action opened have run.
  bool configure_watching(const std::string& actions) {
    shown.clear();
    win32::set_dialog_observer([this](win32::dialog_event event, HWND dialog, const win32::script_action*) {
      if (event == win32::dialog_event::opened) return;
      if (win32::dialog_template_id(dialog) == 101) shown.push_back(snapshot_of(win32::dialog_state(dialog)));
    });
    return configure(actions);
  }

  std::string file_action(const std::string& path) const { return "file \"" + path + "\"\n"; }

  std::vector<dialog_snapshot> shown;
  std::string m_other;
};

// ---- Help

TEST_F(CustomPropertiesHandlers, HelpOpensTheTopicAndF1TheControlsContext) {
  load(entry_360);
  configure("click 1003\nhelp 1012\ncancel\n");
  const std::string help_file = std::string("drv_tovan_") + TOVAN_MODEL + "_" + TOVAN_LANG + ".HLP";
  const std::vector<dxreg::help_call>& calls = dxreg::help_calls();
  ASSERT_EQ(calls.size(), 2u);
  EXPECT_EQ(calls[0].file, help_file);
  EXPECT_EQ(calls[0].topic, "Custom Properties setting");
  EXPECT_EQ(calls[0].command, 0);
  EXPECT_EQ(calls[1].file, help_file);
  EXPECT_EQ(calls[1].command, 8);
  EXPECT_EQ(calls[1].topic, "0");               // the template gives the list no help id
  EXPECT_NE(calls[0].window, calls[1].window);  // the dialog, then the list the request names
  EXPECT_NE(calls[1].window, nullptr);
}

// ---- Enabling of the colour conversion

TEST_F(CustomPropertiesHandlers, ConversionOffAndOnRestoresTheRowsEnablingFromTheirSwitches) {
  load(entry_360, {{"RASTER_ChangeColor", "1"}, {"RASTER_ConvertColor2", "1"}});
  configure_watching("click 1001\nclick 1001\nclick 1021\nclick 1005\nclick 1005\ncancel\n");
  ASSERT_EQ(shown.size(), 7u);
  const int lists[3][2] = {{1004, 1008}, {1006, 1009}, {1007, 1010}};
  // Off: everything but 1001 disabled.
  for (int id : {1005, 1021, 1022, 1023, 1004, 1006, 1007, 1008, 1009, 1010}) EXPECT_TRUE(shown[1].disabled(id)) << id;
  EXPECT_FALSE(shown[1].disabled(1001));
  // On again: the switches decide (only row 2 is on).
  for (int id : {1005, 1021, 1022, 1023}) EXPECT_FALSE(shown[2].disabled(id)) << id;
  for (int row = 0; row < 3; ++row)
    for (int id : lists[row]) EXPECT_EQ(shown[2].disabled(id), row != 1) << id;
  // Row 1 switched on enables its two lists.
  EXPECT_TRUE(shown[3].checked(1021));
  for (int id : lists[0]) EXPECT_FALSE(shown[3].disabled(id)) << id;
  // Everything to black disables the rows; off again, the switches decide.
  for (int id : {1021, 1022, 1023, 1004, 1006, 1007, 1008, 1009, 1010}) EXPECT_TRUE(shown[4].disabled(id)) << id;
  for (int row = 0; row < 3; ++row)
    for (int id : lists[row]) EXPECT_EQ(shown[5].disabled(id), row == 2) << id;
}

TEST_F(CustomPropertiesHandlers, WithEverythingToBlackTheRowsStayDisabledThroughConversionOffAndOn) {
  load(entry_360, {{"RASTER_ChangeColor", "1"}, {"RASTER_Draw2Black", "1"}, {"RASTER_ConvertColor1", "1"}});
  configure_watching("click 1001\nclick 1001\ncancel\n");
  ASSERT_EQ(shown.size(), 4u);
  EXPECT_FALSE(shown[2].disabled(1005));
  EXPECT_TRUE(shown[2].checked(1005));
  for (int id : {1021, 1022, 1023, 1004, 1006, 1007, 1008, 1009, 1010}) EXPECT_TRUE(shown[2].disabled(id)) << id;
}

// ---- Colour lists

TEST_F(CustomPropertiesHandlers, AColourFromTheColourDialogReachesItsKeyWithOk) {
  win32::set_display(win32::display_kind::palette_256);
  win32::clear_colour_dialogs();
  load(entry_360,
       {{"RASTER_ChangeColor", "1"}, {"RASTER_ConvertColor1", "1"}, {"RASTER_RGB_Compare1_IndexColor", "255"}});
  EXPECT_TRUE(configure("choose 1004 #8\ncolour 20\nchoose 1008 #7\nok\n"));
  EXPECT_EQ(item("RASTER_RGB_Compare1_IndexColor"), std::to_string(0x003FFF));  // entry 20
  EXPECT_EQ(item("RASTER_RGB_Swap1_IndexColor"), std::to_string(0xFFFFFF));     // the black item
  ASSERT_EQ(win32::colour_dialogs().size(), 1u);
  EXPECT_EQ(win32::colour_dialogs()[0].current, 1);  // red, the row's colour before
  EXPECT_EQ(win32::colour_dialogs()[0].palette_entries, 256);
  EXPECT_TRUE(win32::colour_dialogs()[0].shown);
}

// ---- The shown paper

TEST_F(CustomPropertiesHandlers, MatteToPhotoBlackAndBackRestoresTheMatteValuesAsShown) {
  load(entry_360, {{"Color8Mode", "1"}, {"GammaMode_360", "1"}, {"BothSideProcess_360", "1"}});
  // Paper 01 (matte, index 0) shown; gamma and bidirectional edited, then the
  // photo-black paper 09 is shown with its own record, then paper 01 again.
  write_text(definitions_file(), definitions_text({{{360, 9}, {0, 1, 0, 0, 0, 0, 0, 1, 0, 0}}}));
  configure_watching("choose 1012 #2\nclick 1028\nclick 1037\nclick 1038\nok\n");
  ASSERT_EQ(shown.size(), 6u);
  EXPECT_EQ(shown[2].selection(1012), 2);
  EXPECT_FALSE(shown[2].checked(1028));
  EXPECT_EQ(shown[3].selection(1012), 0);  // paper 09's record
  EXPECT_TRUE(shown[3].checked(1028));
  EXPECT_EQ(shown[3].selection(1002), 0);
  EXPECT_EQ(shown[4].selection(1012), 2);  // paper 01 as it was shown
  EXPECT_FALSE(shown[4].checked(1028));
  EXPECT_EQ(item("GammaMode_360"), "2");
  EXPECT_EQ(item("BothSideProcess_360"), "0");
  EXPECT_EQ(item("CartrigeOpt"), "0");
}

TEST_F(CustomPropertiesHandlers, ReselectingTheShownPaperReloadsItsRecord) {
  load(entry_360);
  write_text(definitions_file(), definitions_text({{{360, 3}, {2, 0, 0, 0, 0, 0, 0, 1, 0, 0}}}));
  configure_watching("choose 1012 #0\nchoose 1002 #0\nchoose 1002 #2\nchoose 1012 #1\nchoose 1002 #2\ncancel\n");
  ASSERT_EQ(shown.size(), 7u);
  EXPECT_EQ(shown[1].selection(1012), 0);
  EXPECT_EQ(shown[2].selection(1012), 1);  // paper 01's record again: the edit is gone
  EXPECT_EQ(shown[3].selection(1012), 2);  // paper 03's record
  EXPECT_FALSE(shown[3].checked(1028));
  EXPECT_EQ(shown[5].selection(1012), 2);  // reloaded over the edit of gamma
}

// ---- Paper configuration and the saved flag

TEST_F(CustomPropertiesHandlers, ThePaperDialogEndingWithOkClearsTheSavedFlagAndCancelDoesNot) {
  load(entry_360);
  const std::string target = m_other + "/" + file_name();
  EXPECT_TRUE(configure("ok\n"));
  configure("click 1032\ncancel\nclick 1034\n" + file_action(m_other + "/x.px_") + "ok\n");
  EXPECT_TRUE(std::filesystem::exists(target));
  std::filesystem::remove(target);
  configure("click 1032\nok\nclick 1034\nanswer ok\ncancel\n");
  EXPECT_FALSE(std::filesystem::exists(target));
  EXPECT_EQ(message_reports(), std::vector<std::string>{message(texts().export_not_saved)});
}

TEST_F(CustomPropertiesHandlers, ThePaperDialogEditsTheShownPapersSettingsAndRestoresItsDefaults) {
  // Paper 06, 2 thick by default.
  load(entry_360,
       {{"PaperKindMode_mk", "5"},
        {"GammaMode_360", "1"},
        {"BothSideProcess_360", "1"},
        {"InkDensity_360", "9"},
        {"PaperThick_360", "7"},
        {"VacuumIndex_360", "2"}});
  configure("click 1032\nclick 1031\nok\nok\n");
  EXPECT_EQ(item("PaperThick_360"), "2");
  EXPECT_EQ(item("InkDensity_360"), "0");
  EXPECT_EQ(item("VacuumIndex_360"), "0");
  EXPECT_NE(read_text(definitions_file()).find(record_text({1, 1, 0, 0, 0, 0, 0, 2, 0, 0})), std::string::npos);
}

// ---- Export

TEST_F(CustomPropertiesHandlers, ExportNeedsAnOkInThisProcessAndNoPrintSettingChangedSince) {
  load(entry_360);
  configure("click 1034\nanswer ok\ncancel\n");
  EXPECT_EQ(message_reports(), std::vector<std::string>{message(texts().export_not_saved)});
  EXPECT_TRUE(win32::file_dialogs().empty());

  m_reports.clear();
  EXPECT_TRUE(configure("ok\n"));
  configure("click 1034\n" + file_action(m_other + "/any name.txt") +
            "choose 1012 #2\nclick 1034\nanswer ok\ncancel\n");
  EXPECT_EQ(message_reports(), std::vector<std::string>{message(texts().export_not_saved)});
  // The typed name is ignored: the driver's file is copied under its own name.
  EXPECT_EQ(read_text(m_other + "/" + file_name()), read_text(definitions_file()));
  EXPECT_FALSE(std::filesystem::exists(m_other + "/any name.txt"));
  ASSERT_EQ(win32::file_dialogs().size(), 1u);
  const win32::file_dialog_record& save = win32::file_dialogs().front();
  EXPECT_TRUE(save.save);
  EXPECT_EQ(save.default_ext, "px_");
  EXPECT_EQ(save.proposed_name, file_name());
  EXPECT_EQ(save.initial_dir, "c:\\");
  EXPECT_EQ(win32::to_utf8(save.title), texts().export_title);
  EXPECT_EQ(win32::to_utf8(save.filter), std::string(texts().filter_words) + " (" + file_name() + ")|*.px_||");
  EXPECT_TRUE(save.flags & OFN_HIDEREADONLY);
  EXPECT_TRUE(save.flags & OFN_OVERWRITEPROMPT);
  EXPECT_FALSE(save.flags & OFN_FILEMUSTEXIST);

  // Cancel clears the flag as well.
  m_reports.clear();
  EXPECT_TRUE(configure("ok\n"));
  EXPECT_FALSE(configure("cancel\n"));
  configure("click 1034\nanswer ok\ncancel\n");
  EXPECT_EQ(message_reports(), std::vector<std::string>{message(texts().export_not_saved)});
}

TEST_F(CustomPropertiesHandlers, ExportIntoTheDriversOwnFolderInAnotherCaseIsRefused) {
  load(entry_360);
  EXPECT_TRUE(configure("ok\n"));
  const std::string before = read_text(definitions_file());
  configure("click 1034\n" + file_action(upper(m_folder) + "/x.px_") + "answer ok\ncancel\n");
  EXPECT_EQ(message_reports(), std::vector<std::string>{message(texts().export_refused)});
  EXPECT_EQ(read_text(definitions_file()), before);
}

TEST_F(CustomPropertiesHandlers, AnExportThatCannotBeCopiedIsNotReported) {
  load(entry_360);
  EXPECT_TRUE(configure("ok\n"));
  configure("click 1034\n" + file_action(m_other + "/missing/x.px_") + "cancel\n");
  EXPECT_TRUE(message_reports().empty());
  EXPECT_FALSE(std::filesystem::exists(m_other + "/missing"));
}

// The driver's folder reached another way than its own spelling is its
// folder all the same: refused, and its file stays as it was.
TEST_F(CustomPropertiesHandlers, ExportIntoTheDriversFolderReachedAnyWayIsRefused) {
  load(entry_360);
  EXPECT_TRUE(configure("ok\n"));
  const std::string before = read_text(definitions_file());
  std::filesystem::create_directory_symlink(m_folder, m_other + "/link");
  for (const std::string& chosen :
       {m_folder + "/./x.px_", m_folder + "//x.px_", m_other + "/../x.px_", m_other + "/link/x.px_"}) {
    m_reports.clear();
    configure("click 1034\n" + file_action(chosen) + "answer ok\nok\n");
    EXPECT_EQ(message_reports(), std::vector<std::string>{message(texts().export_refused)}) << chosen;
    EXPECT_TRUE(read_text(definitions_file()) == before) << chosen;
  }
}

// What stands under the name in the export folder is replaced whole, never
// written through: a link's target and the driver's own file through a hard
// link stay as they were, and a copy that fails leaves the old export.
TEST_F(CustomPropertiesHandlers, ExportReplacesWhatStandsUnderTheNameAndNeverWritesThroughIt) {
  load(entry_360);
  EXPECT_TRUE(configure("ok\n"));
  const std::string before = read_text(definitions_file());
  const std::string name = file_name();
  for (const char* folder : {"link", "dangling", "hard", "full"})
    std::filesystem::create_directory(m_other + "/" + folder);
  write_text(m_other + "/victim", "keep");
  std::filesystem::create_symlink(m_other + "/victim", m_other + "/link/" + name);
  std::filesystem::create_symlink(m_other + "/nothing", m_other + "/dangling/" + name);
  write_text(m_other + "/full/" + name, "the last export");

  for (const char* folder : {"link", "dangling", "hard"}) {
    // Made now: each OK puts a new file in the old one's place.
    if (std::string(folder) == "hard") std::filesystem::create_hard_link(definitions_file(), m_other + "/hard/" + name);
    configure("click 1034\n" + file_action(m_other + "/" + folder + "/x.px_") + "ok\n");
    EXPECT_FALSE(std::filesystem::is_symlink(m_other + "/" + folder + "/" + name)) << folder;
    EXPECT_TRUE(read_text(m_other + "/" + folder + "/" + name) == before) << folder;
  }
  EXPECT_EQ(read_text(m_other + "/victim"), "keep");
  EXPECT_FALSE(std::filesystem::exists(m_other + "/nothing"));
  EXPECT_TRUE(read_text(definitions_file()) == before);

  win32::fail_file_calls(("full/" + name).c_str(), win32::file_failure::write);
  configure("click 1034\n" + file_action(m_other + "/full/x.px_") + "ok\n");
  win32::fail_file_calls("", win32::file_failure::write);
  EXPECT_TRUE(message_reports().empty());
  EXPECT_EQ(read_text(m_other + "/full/" + name), "the last export");
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(m_other + "/full"), {}), 1);
}

// ---- Import

TEST_F(CustomPropertiesHandlers, ImportsThatCannotBeTakenSayWhyAndChangeNothing) {
  load(entry_360);
  EXPECT_TRUE(configure("ok\n"));
  const std::string before = read_text(definitions_file());
  const std::string imported = definitions_text({{{360, 1}, {2, 0, 5, 5, 5, 1, 1, 5, 1, 1}}});
  write_text(m_other + "/other.px_", imported);
  // A file that exists and that nobody, root included, may read.
  std::filesystem::create_directory(m_folder + "/dir");
  std::filesystem::create_symlink("/proc/sys/vm/drop_caches", m_folder + "/dir/" + file_name());
  std::filesystem::create_directory(m_folder + "/bad");
  write_text(m_folder + "/bad/" + file_name(), "<tovan></tovan>");
  std::filesystem::create_directory(m_folder + "/big");
  write_text(m_folder + "/big/" + file_name(), imported + std::string(34900 - imported.size(), ' '));
  const struct {
    std::string path;
    const char* text;
  } cases[] = {
      {definitions_file(), texts().import_own_file},
      {m_other + "/other.px_", texts().import_other_name},
      {m_folder + "/dir/" + file_name(), texts().import_unreadable},
      {m_folder + "/bad/" + file_name(), texts().import_invalid},
      {m_folder + "/big/" + file_name(), texts().import_invalid},  // one byte more than the text can hold
  };
  for (const auto& c : cases) {
    m_reports.clear();
    win32::clear_file_dialogs();
    // OK, not Cancel, ends each opening: Cancel would clear the flag for the next.
    configure_watching("click 1033\n" + file_action(c.path) + "answer ok\nclick 1034\n" +
                       file_action(m_other + "/x.px_") + "ok\n");
    EXPECT_EQ(message_reports(), std::vector<std::string>{message(c.text)}) << c.path;
    EXPECT_EQ(read_text(definitions_file()), before) << c.path;
    ASSERT_EQ(shown.size(), 4u) << c.path;
    EXPECT_EQ(shown[1].control(1012), shown[0].control(1012)) << c.path;
    EXPECT_EQ(shown[1].control(1028), shown[0].control(1028)) << c.path;
    // The flag is untouched: the export after it still works.
    EXPECT_EQ(read_text(m_other + "/" + file_name()), before) << c.path;
    std::filesystem::remove(m_other + "/" + file_name());
    ASSERT_FALSE(win32::file_dialogs().empty());
    const win32::file_dialog_record& open = win32::file_dialogs().front();
    EXPECT_FALSE(open.save);
    EXPECT_EQ(open.default_ext, "px_");
    EXPECT_EQ(open.proposed_name, "*.px_");
    EXPECT_EQ(open.initial_dir, "c:\\");
    EXPECT_EQ(win32::to_utf8(open.title), texts().import_title);
    EXPECT_TRUE(open.flags & OFN_FILEMUSTEXIST);
    EXPECT_TRUE(open.flags & OFN_HIDEREADONLY);
    EXPECT_FALSE(open.flags & OFN_OVERWRITEPROMPT);
  }
}

TEST_F(CustomPropertiesHandlers, ImportOfTheFileNamedInCapitalsReplacesTheRecordsAndKeepsTheFlag) {
  load(entry_360);
  EXPECT_TRUE(configure("ok\n"));
  const std::string imported =
      definitions_text({{{360, 1}, {2, 0, 7, 8, 9, 3, 2, 4, 3, 2}}, {{360, 3}, {0, 1, 1, 1, 1, 1, 1, 1, 1, 1}}});
  const std::string path = m_other + "/" + upper(file_name());
  write_text(path, imported);
  std::filesystem::create_directory(m_folder + "/exported");
  configure_watching("click 1033\n" + file_action(path) + "click 1034\n" + file_action(m_folder + "/exported/x.px_") +
                     "click 1032\nok\nchoose 1002 #2\nok\n");
  EXPECT_TRUE(message_reports().empty());
  ASSERT_EQ(shown.size(), 6u);
  EXPECT_EQ(shown[1].selection(1012), 2);  // gamma of paper 01's imported record
  EXPECT_FALSE(shown[1].checked(1028));
  // The export right after the import still works, and copies the imported file.
  EXPECT_EQ(read_text(m_folder + "/exported/" + file_name()), imported);
  // Paper 03's imported record shows when it is chosen; OK writes it.
  EXPECT_EQ(shown.back().selection(1012), 0);
  EXPECT_EQ(item("GammaMode_360"), "0");
  EXPECT_EQ(item("InkDensity_360"), "1");
  EXPECT_NE(read_text(definitions_file()).find(record_text({2, 0, 7, 8, 9, 3, 2, 4, 3, 2})), std::string::npos);
}

// The driver's own file reached another way than its own spelling, a hard
// link included, is its own file: refused, and it stays as it was.
TEST_F(CustomPropertiesHandlers, ImportOfTheDriversFileReachedAnyWayIsRefused) {
  load(entry_360);
  EXPECT_TRUE(configure("ok\n"));
  const std::string before = read_text(definitions_file());
  const std::string name = file_name();
  std::filesystem::create_directory_symlink(m_folder, m_other + "/link");
  std::filesystem::create_directory(m_other + "/hard");
  std::filesystem::create_hard_link(definitions_file(), m_other + "/hard/" + name);
  for (const std::string& chosen : {m_folder + "/./" + name,
                                    m_folder + "//" + name,
                                    m_other + "/../" + name,
                                    m_other + "/link/" + name,
                                    m_other + "/hard/" + name}) {
    m_reports.clear();
    // Cancel, not OK, which would put a new file in the old one's place.
    configure("click 1033\n" + file_action(chosen) + "answer ok\ncancel\n");
    EXPECT_EQ(message_reports(), std::vector<std::string>{message(texts().import_own_file)}) << chosen;
    EXPECT_TRUE(read_text(definitions_file()) == before) << chosen;
  }
}

// A copy over the driver's file that fails leaves that file whole, as it was;
// the imported records are taken all the same.
TEST_F(CustomPropertiesHandlers, AnImportWhoseCopyFailsLeavesTheDriversFileWhole) {
  load(entry_360);
  EXPECT_TRUE(configure("ok\n"));
  const std::string before = read_text(definitions_file());
  const std::string imported = definitions_text({{{360, 1}, {2, 0, 7, 8, 9, 3, 2, 4, 3, 2}}});
  write_text(m_other + "/" + file_name(), imported);
  win32::fail_file_calls(file_name().c_str(), win32::file_failure::write);
  configure_watching("click 1033\n" + file_action(m_other + "/" + file_name()) + "cancel\n");
  win32::fail_file_calls("", win32::file_failure::write);
  EXPECT_TRUE(message_reports().empty());
  EXPECT_TRUE(read_text(definitions_file()) == before);
  EXPECT_EQ(names_beside_libraries(m_folder).size(), 4u) << "module, description, file, other";
  ASSERT_EQ(shown.size(), 3u);
  EXPECT_EQ(shown[1].selection(1012), 2);
}

}  // namespace
}  // namespace custom_properties_test
