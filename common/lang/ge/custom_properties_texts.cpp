// German texts of the custom-properties dialog.
#include "common/lang/custom_properties_texts.h"

namespace custom_properties_texts {

const char error_caption[] = "Benutzerspezifische Eigenschaften-Fehler";
const char invalid_definitions[] =
    "Der Inhalt der Definitionsdatei ist nicht korrekt.\nEs werden Standardeinstellungen verwendet.";
const char quality_360[] = "Qualitätsauswahl: Schnell";
const char quality_other[] = "Qualitätsauswahl: Hoch";

}  // namespace custom_properties_texts
