// German texts of the custom-properties dialog's messages, export and import.
#include "common/handler_texts.h"

namespace handler_texts {

const char* const export_not_saved =
    "Sie können erst einen Export durchführen, \n"
    "wenn die Einstellungen für Tovan Benutzerspezifische Eigenschaften vorgenommen sind.\n\n"
    "Klicken Sie auf OK, um Tovan Benutzerspezifische Eigenschaften zu beenden.\n"
    "Rufen Sie Tovan Benutzerspezifische Eigenschaften anschließend erneut auf, \n"
    "und führen Sie den Export durch.";
const char* const filter_words = "Erweiterte Einstellungen";
const char* const export_title = "Ordner auswählen";
const char* const export_folder_refused = "Der ausgewählte Ordner kann nicht zum Exportieren verwendet werden.";
const char* const import_title = "Wählen Sie die Datei mit den erweiterten Einstellungen zum Importieren aus.";
const char* const import_own_file = "Die ausgewählte Datei kann nicht importiert werden.";
const char* const import_other_name = "Dieser Dateityp kann nicht importiert werden.";
const char* const import_unreadable = "Die ausgewählte Datei kann nicht gelesen werden.";
const char* const import_invalid = "Der Inhalt der ausgewählten Datei ist nicht korrekt.";

}  // namespace handler_texts
