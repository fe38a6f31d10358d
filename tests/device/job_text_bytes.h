// The texts of the page hand-over as each build carries them, in the bytes
// of the build's code page (Windows-1252 for the Spanish and German builds,
// 949 for Korean, 950 for Traditional Chinese): the status window's title
// for four copies and its single-bar label, and the messages of the print
// processing module's error codes.
#pragma once

#include <cstdint>
#include <cstring>

#include "common/build_identity.h"

namespace job_text_bytes {

struct text_row {
  std::int32_t code;
  const char* bytes;
};

// Codes -15, -10, -5, -4, -2, then -7 for any other code.
inline constexpr int row_count = 6;

struct language_rows {
  const char* language;
  const char* title_of_four_copies;
  const char* page_label;
  text_row rows[row_count];
};

inline constexpr language_rows by_language[] = {
    {"sp",
     "Estado Cola de Impresi\xF3n (4 Copias)",
     "P\xE1gina Actual",
     {{-15, "Error de cola de espera"},
      {-10, "Ha ocurrido un error. No se puede identificar la causa."},
      {-5, "Palanca usada incorrecta."},
      {-4, "Fallo al escribir en la memoria."},
      {-2, "Violaci\xF3n del Procedimiento API Call"},
      {-7, "Otro Error"}}},
    {"ge",
     "Druck-Spool-Status (4 Exemplare)",
     "Aktuelle Seite",
     {{-15, "Spooler-Fehler"},
      {-10, "Ein Fehler ist aufgetreten. Die Ursache kann nicht festgestellt werden."},
      {-5, "Falsches Handle verwendet."},
      {-4, "Es konnte nicht gespeichert werden."},
      {-2, "Verletzung API-Aufruf-Verfahren"},
      {-7, "Anderer Fehler"}}},
    {"ko",
     "\xC0\xCE\xBC\xE2 \xBD\xBA\xC7\xAE \xBB\xF3\xC5\xC2 (4 \xBA\xB9\xBB\xE7 \xB8\xC5\xBC\xF6 )",
     "\xC7\xF6\xC0\xE7 \xC6\xE4\xC0\xCC\xC1\xF6 ",         // 인쇄 스풀 상태 (4 복사 매수 ), 현재 페이지
     {{-15, "\xBD\xBA\xC7\xAE\xB7\xAF \xBF\xC0\xB7\xF9"},  // 스풀러 오류
      {-10,
       "\xBF\xC0\xB7\xF9\xB0\xA1 \xB9\xDF\xBB\xFD\xC7\xDF\xBD\xC0\xB4\xCF\xB4\xD9. "
       "\xBF\xF8\xC0\xCE\xC0\xBB \xC8\xAE\xC0\xCE\xC7\xD2 \xBC\xF6 \xBE\xF8\xBD\xC0\xB4\xCF\xB4\xD9."},
      {-5, "\xC0\xDF\xB8\xF8\xB5\xC8 \xC7\xDA\xB5\xE9\xC0\xBB \xBB\xE7\xBF\xEB\xC7\xDF\xBD\xC0\xB4\xCF\xB4\xD9."},
      {-4, "\xB8\xDE\xB8\xF0\xB8\xAE\xBF\xA1 \xBE\xB2\xC1\xF6 \xB8\xF8\xC7\xDF\xBD\xC0\xB4\xCF\xB4\xD9."},
      {-2, "API \xC8\xA3\xC3\xE2 \xC0\xFD\xC2\xF7 \xC0\xA7\xB9\xDD"},  // API 호출 절차 위반
      {-7, "\xB1\xE2\xC5\xB8 \xBF\xC0\xB7\xF9"}}},                     // 기타 오류
    {"tc",
     "\xA6"
     "C\xA6L\xAA\xAC\xBA"
     "A (4 \xA6"
     "C\xA6L\xA5\xF7\xBC\xC6)",
     "\xA5\xD8\xAB"
     "e\xAD\xB6\xAD\xB1",  // 列印狀態 (4 列印份數), 目前頁面
     {{-15,
       "\xA6"
       "C\xA6L\xB1\xC6\xB5{\xBE\xB9\xBF\xF9\xBB~"},  // 列印排程器錯誤
      {-10,
       "\xB5o\xA5\xCD\xBF\xF9\xBB~\xA1"
       "C\xB5L\xAAk\xA7P\xC2_\xAD\xEC\xA6]\xA1"
       "C"},
      {-5,
       "\xA8\xCF\xA5\xCE\xA4"
       "F\xBF\xF9\xBB~\xAA\xBA\xB1\xB1\xA8\xEE\xA5N\xBDX\xA1"
       "C"},
      {-4,
       "\xB5L\xAAk\xBCg\xA4J\xB0O\xBE\xD0\xC5\xE9\xA1"
       "C"},                                              // 無法寫入記憶體。
      {-2, "\xB9H\xA4\xCF API \xA9I\xA5s\xB5{\xA7\xC7"},  // 違反 API 呼叫程序
      {-7, "\xA8\xE4\xA5L\xBF\xF9\xBB~"}}},               // 其他錯誤
};

// The texts of this build's language; null for a language not listed.
inline const language_rows* texts_of_build() {
  for (const language_rows& language : by_language)
    if (std::strcmp(language.language, build_identity::language) == 0) return &language;
  return nullptr;
}
inline const text_row* rows_of_build() {
  const language_rows* texts = texts_of_build();
  return texts ? texts->rows : nullptr;
}

// The text of a code in this build, "" for a language not listed.
inline const char* text_of(std::int32_t code) {
  const text_row* rows = rows_of_build();
  if (!rows) return "";
  for (int i = 0; i < row_count - 1; ++i)
    if (rows[i].code == code) return rows[i].bytes;
  return rows[row_count - 1].bytes;
}

}  // namespace job_text_bytes
