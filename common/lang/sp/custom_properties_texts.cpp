// Spanish texts of the custom-properties dialog.
#include "common/lang/custom_properties_texts.h"

namespace custom_properties_texts {

const char error_caption[] = "Error Propiedades personalizadas";
const char invalid_definitions[] =
    "Los contenidos del archivo de definición son incorrectos.\nSe utilizarán los que haya por defecto.";
const char quality_360[] = "Selección Calidad: Rápida";
const char quality_other[] = "Selección Calidad: Alta";

}  // namespace custom_properties_texts
