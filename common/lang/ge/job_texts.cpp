// German texts of the page hand-over.
#include "common/job_texts.h"

namespace job_texts {

const char* const status_title_format = "Druck-Spool-Status (%d Exemplare)";
const char* const status_page_label = "Aktuelle Seite";

const error_row error_texts[error_row_count] = {
    {-15, "Spooler-Fehler"},
    {-10, "Ein Fehler ist aufgetreten. Die Ursache kann nicht festgestellt werden."},
    {-5, "Falsches Handle verwendet."},
    {-4, "Es konnte nicht gespeichert werden."},
    {-2, "Verletzung API-Aufruf-Verfahren"},
};
const char* const other_error_text = "Anderer Fehler";

}  // namespace job_texts
