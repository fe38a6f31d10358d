// Traditional Chinese texts of the custom-properties dialog's messages, export and import.
#include "common/handler_texts.h"

namespace handler_texts {

const char* const export_not_saved =
    "請按下『確定』鍵，關閉〝Tovan自訂性質〞對話框，\n"
    "再開啟〝Tovan自訂性質〞對話框，匯出設定值。";
const char* const filter_words = "進階設定";
const char* const export_title = "選擇資料夾";
const char* const export_folder_refused = "選定的資料夾無法做為匯出的資料夾。";
const char* const import_title = "匯入所選擇的進階設定檔案";
const char* const import_own_file = "無法匯入所選擇的檔案。";
const char* const import_other_name = "無法匯入這種檔案類型。";
const char* const import_unreadable = "無法讀取所選擇的檔案。";
const char* const import_invalid = "選擇的檔案內容不正確。";

}  // namespace handler_texts
