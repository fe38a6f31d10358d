// Spanish texts of the custom-properties dialog's messages, export and import.
#include "common/handler_texts.h"

namespace handler_texts {

const char* const export_not_saved =
    "No puede exportar hasta que no se hayan establecido los ajustes de Propiedades Personalizadas.\n\n"
    "Pulse el botón Aceptar para cerrar Propiedades Personalizadas,\n"
    "después vuelva a abrir Propiedades Personalizadas para exportar.";
const char* const filter_words = "Definiciones Avanzadas";
const char* const export_title = "Seleccione Carpeta";
const char* const export_folder_refused = "La carpeta seleccionada no se puede utilizar para exportar.";
const char* const import_title = "Seleccione Archivo de Definiciones Avanzadas para Importar";
const char* const import_own_file = "No puede importar el archivo seleccionado.";
const char* const import_other_name = "No puede importar este tipo de archivo.";
const char* const import_unreadable = "No se puede leer el archivo seleccionado.";
const char* const import_invalid = "Los contenidos del archivo seleccionado no son correctos.";

}  // namespace handler_texts
