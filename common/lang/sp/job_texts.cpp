// Spanish texts of the page hand-over.
#include "common/job_texts.h"

namespace job_texts {

const char* const status_title_format = "Estado Cola de Impresión (%d Copias)";
const char* const status_page_label = "Página Actual";

const error_row error_texts[error_row_count] = {
    {-15, "Error de cola de espera"},
    {-10, "Ha ocurrido un error. No se puede identificar la causa."},
    {-5, "Palanca usada incorrecta."},
    {-4, "Fallo al escribir en la memoria."},
    {-2, "Violación del Procedimiento API Call"},
};
const char* const other_error_text = "Otro Error";

}  // namespace job_texts
