// Korean texts of the custom-properties dialog's messages, export and import.
#include "common/handler_texts.h"

namespace handler_texts {

const char* const export_not_saved =
    "사용자 정의 설정이 완료 되기 전에 보내기를 할 수 없습니다.\n\n"
    "확인 버튼을 눌러 사용자 정의 설정을 닫은 후 사용자 정의 설정을 다시 열고 보내기를 재 시도하십시오.";
const char* const filter_words = "확장된 정의";
const char* const export_title = "폴더 선택";
const char* const export_folder_refused = "선택한 폴더는 보내기 폴더로 사용할 수 없습니다.";
const char* const import_title = "확장된 정의 파일을 불러 오기로 선택 하십시오.";
const char* const import_own_file = "선택한 파일을 불러 올 수 없습니다.";
const char* const import_other_name = "이와 같은 파일형식은 불러올 수 없습니다.";
const char* const import_unreadable = "선택한 파일을 읽을 수 없습니다.";
const char* const import_invalid = "선택된 파일 내용이 바르지 않습니다.";

}  // namespace handler_texts
