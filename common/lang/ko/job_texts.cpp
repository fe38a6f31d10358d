// Korean texts of the page hand-over.
#include "common/job_texts.h"

namespace job_texts {

const char* const status_title_format = "인쇄 스풀 상태 (%d 복사 매수 )";
const char* const status_page_label = "현재 페이지 ";

const error_row error_texts[error_row_count] = {
    {-15, "스풀러 오류"},
    {-10, "오류가 발생했습니다. 원인을 확인할 수 없습니다."},
    {-5, "잘못된 핸들을 사용했습니다."},
    {-4, "메모리에 쓰지 못했습니다."},
    {-2, "API 호출 절차 위반"},
};
const char* const other_error_text = "기타 오류";

}  // namespace job_texts
