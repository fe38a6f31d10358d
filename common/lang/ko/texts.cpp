// Korean texts of the option tables, the paper list and the paper names.
#include "common/lang/paper_name_lists.h"
#include "common/option_tables.h"

const option_row color_correct_table[3] = {
    {"사진처럼", 0},
    {"선명하게", 2},
    {"", 0},
};

const option_row cut_method_table[5] = {
    {"표준", 0},
    {"얇은 용지 ", 1},
    {"두꺼운 용지 - 고속", 2},
    {"두꺼운 용지 - 저속", 3},
    {"", 0},
};

const option_row platen_gap_table[6] = {
    {"자동", 0},
    {"더 넓게", 1},
    {"넓게", 2},
    {"표준", 3},
    {"좁게", 4},
    {"", 0},
};

const option_row eject_roller_table[5] = {
    {"자동", 0},
    {"톱니 휠-낱장 용지 ", 1},
    {"톱니 휠-말린 롤 용지 ", 2},
    {"롤러 없음-일반 롤 용지 ", 3},
    {"", 0},
};

const char matte_black_media_names[9][option_name_size] = {
    "일반 용지",
    "선화용 일반 용지",
    "일반 용지(절약)",
    "트레이싱 용지",
    "잉크젯 용지",
    "잉크젯 매트 용지",
    "두꺼운 매트 용지",
    "보존용 매트 용지",
    "",
};

const char photo_black_media_names[12][option_name_size] = {
    "일반 용지",
    "선화용 일반 용지",
    "일반 용지(절약)",
    "트레이싱 용지",
    "잉크젯 용지",
    "잉크젯 매트 용지",
    "두꺼운 매트 용지",
    "보존용 매트 용지",
    "러스터 인화지",
    "광택 인화지",
    "반광택 인화지",
    "",
};

namespace paper_names {

const char* const roll_names[13] = {
    "레터_롤_용지",
    "A4_세로_롤_용지",
    "A4_가로_롤_용지",
    "A3_세로_롤_용지",
    "A3_가로_롤_용지",
    "A2_세로_롤_용지",
    "ANSI_B_세로_롤_용지",
    "ANSI_B_가로_롤_용지",
    "ANSI_C_세로_롤_용지",
    "ARCH_A_세로_롤_용지",
    "ARCH_A_가로_롤_용지",
    "ARCH_B_세로_롤_용지",
    "UserDefined",
};

const char* const save_roll_names[9] = {
    "레터_절약_롤_용지",
    "A4_절약_롤_용지",
    "A3_절약_롤_용지",
    "A2_절약_롤_용지",
    "ANSI_B_절약_롤_용지",
    "ANSI_C_절약_롤_용지",
    "ARCH_A_절약_롤_용지",
    "ARCH_B_절약_롤_용지",
    "UserDefined",
};

const char* const borderless_roll_names[11] = {
    "레터_세로_무여백_롤",
    "A4_세로_무여백_롤",
    "A4_가로_무여백_롤",
    "A3_세로_무여백_롤",
    "A3_가로_무여백_롤",
    "A2_세로_무여백_롤",
    "ANSI_B_가로_무여백_롤",
    "ANSI_C_세로_무여백_롤",
    "ARCH_A_가로_무여백_롤",
    "ARCH_B_세로_무여백_롤",
    "UserDefined",
};

const char* const manual_feed_names[9] = {
    "레터_수동_급지",
    "A4_수동_급지",
    "A3_수동_급지",
    "A2_수동_급지",
    "ANSI_B_수동_급지",
    "ANSI_C_수동_급지",
    "ARCH_A_수동_급지",
    "ARCH_B_수동_급지",
    "UserDefined",
};

const char* const paper_tray_names[9] = {
    "레터_용지_트레이",
    "A4_용지_트레이",
    "A3_용지_트레이",
    "A2_용지_트레이",
    "ANSI_B_용지_트레이",
    "ANSI_C_용지_트레이",
    "ARCH_A_용지_트레이",
    "ARCH_B_용지_트레이",
    "UserDefined",
};

}  // namespace paper_names
