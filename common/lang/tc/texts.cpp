// Traditional Chinese texts of the option tables, the paper list and the paper names.
#include "common/lang/paper_name_lists.h"
#include "common/option_tables.h"

const option_row color_correct_table[3] = {
    {"影像寫真", 0},
    {"鮮豔", 2},
    {"", 0},
};

const option_row cut_method_table[5] = {
    {"標準", 0},
    {"薄紙", 1},
    {"厚紙, 快速裁切", 2},
    {"厚紙, 慢速裁切", 3},
    {"", 0},
};

const option_row platen_gap_table[6] = {
    {"自動", 0},
    {"較寬", 1},
    {"寬", 2},
    {"標準", 3},
    {"窄", 4},
    {"", 0},
};

const option_row eject_roller_table[5] = {
    {"自動", 0},
    {"單張紙模式", 1},
    {"增強滾筒紙模式", 2},
    {"一般滾筒紙模式", 3},
    {"", 0},
};

const char matte_black_media_names[9][option_name_size] = {
    "普通紙",
    "線條圖用普通紙",
    "經濟型普通紙",
    "描圖紙",
    "噴墨專用紙",
    "噴墨霧面紙",
    "厚磅霧面紙",
    "典藏霧面紙",
    "",
};

const char photo_black_media_names[12][option_name_size] = {
    "普通紙",
    "線條圖用普通紙",
    "經濟型普通紙",
    "描圖紙",
    "噴墨專用紙",
    "噴墨霧面紙",
    "厚磅霧面紙",
    "典藏霧面紙",
    "絲光相紙",
    "亮面相紙",
    "半亮面相紙",
    "",
};

namespace paper_names {

const char* const roll_names[13] = {
    "Letter_滾筒紙",
    "A4_直式_滾筒紙",
    "A4_橫式_滾筒紙",
    "A3_直式_滾筒紙",
    "A3_橫式_滾筒紙",
    "A2_直式_滾筒紙",
    "ANSI_B_直式_滾筒紙",
    "ANSI_B_橫式_滾筒紙",
    "ANSI_C_直式_滾筒紙",
    "ARCH_A_直式_滾筒紙",
    "ARCH_A_橫式_滾筒紙",
    "ARCH_B_直式_滾筒紙",
    "UserDefined",
};

const char* const save_roll_names[9] = {
    "Letter_節省_滾筒紙",
    "A4_節省_滾筒紙",
    "A3_節省_滾筒紙",
    "A2_節省_滾筒紙",
    "ANSI_B_節省_滾筒紙",
    "ANSI_C_節省_滾筒紙",
    "ARCH_A_節省_滾筒紙",
    "ARCH_B_節省_滾筒紙",
    "UserDefined",
};

const char* const borderless_roll_names[11] = {
    "Letter_直式_無邊界_滾筒紙",
    "A4_直式_無邊界_滾筒紙",
    "A4_橫式_無邊界_滾筒紙",
    "A3_直式_無邊界_滾筒紙",
    "A3_橫式_無邊界_滾筒紙",
    "A2_直式_無邊界_滾筒紙",
    "ANSI_B_橫式_無邊界_滾筒紙",
    "ANSI_C_直式_無邊界_滾筒紙",
    "ARCH_A_橫式_無邊界_滾筒紙",
    "ARCH_B_直式_無邊界_滾筒紙",
    "UserDefined",
};

const char* const manual_feed_names[9] = {
    "Letter_手動進紙",
    "A4_手動進紙",
    "A3_手動進紙",
    "A2_手動進紙",
    "ANSI_B_手動進紙",
    "ANSI_C_手動進紙",
    "ARCH_A_手動進紙",
    "ARCH_B_手動進紙",
    "UserDefined",
};

const char* const paper_tray_names[9] = {
    "Letter_紙匣",
    "A4_紙匣",
    "A3_紙匣",
    "A2_紙匣",
    "ANSI_B_紙匣",
    "ANSI_C_紙匣",
    "ARCH_A_紙匣",
    "ARCH_B_紙匣",
    "UserDefined",
};

}  // namespace paper_names
