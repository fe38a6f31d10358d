// Traditional Chinese texts of the page hand-over.
#include "common/job_texts.h"

namespace job_texts {

const char* const status_title_format = "列印狀態 (%d 列印份數)";
const char* const status_page_label = "目前頁面";

const error_row error_texts[error_row_count] = {
    {-15, "列印排程器錯誤"},
    {-10, "發生錯誤。無法判斷原因。"},
    {-5, "使用了錯誤的控制代碼。"},
    {-4, "無法寫入記憶體。"},
    {-2, "違反 API 呼叫程序"},
};
const char* const other_error_text = "其他錯誤";

}  // namespace job_texts
