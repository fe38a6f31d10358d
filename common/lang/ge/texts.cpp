// German texts of the option tables, the paper list and the paper names.
#include "common/lang/paper_name_lists.h"
#include "common/option_tables.h"

const option_row color_correct_table[3] = {
    {"Fotorealistisch", 0},
    {"Leuchtend", 2},
    {"", 0},
};

const option_row cut_method_table[5] = {
    {"Standard", 0},
    {"Dünnes Papier ", 1},
    {"Schweres Papier, schnell", 2},
    {"Schweres Papier, langsam", 3},
    {"", 0},
};

const option_row platen_gap_table[6] = {
    {"Auto", 0},
    {"Breiter", 1},
    {"Breit", 2},
    {"Standard", 3},
    {"Eng", 4},
    {"", 0},
};

const option_row eject_roller_table[5] = {
    {"Auto", 0},
    {"Metallrädchen-Einzelblatt", 1},
    {"Metallrädchen-Rollenpapier", 2},
    {"Keine Walze-Normales Rollenpapier", 3},
    {"", 0},
};

const char matte_black_media_names[9][option_name_size] = {
    "Normalpapier",
    "Normalpapier für Strichzeichnungen",
    "Normalpapier, Sparqualität",
    "Transparentpapier",
    "Inkjet-Papier",
    "Inkjet-Mattpapier",
    "Mattpapier, schwer",
    "Archiv-Mattpapier",
    "",
};

const char photo_black_media_names[12][option_name_size] = {
    "Normalpapier",
    "Normalpapier für Strichzeichnungen",
    "Normalpapier, Sparqualität",
    "Transparentpapier",
    "Inkjet-Papier",
    "Inkjet-Mattpapier",
    "Mattpapier, schwer",
    "Archiv-Mattpapier",
    "Fotopapier Luster",
    "Fotopapier glänzend",
    "Fotopapier seidenglänzend",
    "",
};

namespace paper_names {

const char* const roll_names[13] = {
    "Letter_Rollenpapier",
    "A4_Hochformat_Rollenpapier",
    "A4_Querformat_Rollenpapier",
    "A3_Hochformat_Rollenpapier",
    "A3_Querformat_Rollenpapier",
    "A2_Hochformat_Rollenpapier",
    "ANSI_B_Hochformat_Rollenpapier",
    "ANSI_B_Querformat_Rollenpapier",
    "ANSI_C_Hochformat_Rollenpapier",
    "ARCH_A_Hochformat_Rollenpapier",
    "ARCH_A_Querformat_Rollenpapier",
    "ARCH_B_Hochformat_Rollenpapier",
    "UserDefined",
};

const char* const save_roll_names[9] = {
    "Letter_Spar-Rollenpapier",
    "A4_Spar-Rollenpapier",
    "A3_Spar-Rollenpapier",
    "A2_Spar-Rollenpapier",
    "ANSI_B_Spar-Rollenpapier",
    "ANSI_C_Spar-Rollenpapier",
    "ARCH_A_Spar-Rollenpapier",
    "ARCH_B_Spar-Rollenpapier",
    "UserDefined",
};

const char* const borderless_roll_names[11] = {
    "Letter_Hoch._Rolle_Randlos",
    "A4_Hoch._Rolle_Randlos",
    "A4_Quer._Rolle_Randlos",
    "A3_Hoch._Rolle_Randlos",
    "A3_Quer._Rolle_Randlos",
    "A2_Hoch._Rolle_Randlos",
    "ANSI_B_Quer._Rolle_Randlos",
    "ANSI_C_Hoch._Rolle_Randlos",
    "ARCH_A_Quer._Rolle_Randlos",
    "ARCH_B_Hoch._Rolle_Randlos",
    "UserDefined",
};

const char* const manual_feed_names[9] = {
    "Letter_Manuelle_Zuführung",
    "A4_Manuelle_Zuführung",
    "A3_Manuelle_Zuführung",
    "A2_Manuelle_Zuführung",
    "ANSI_B_Manuelle_Zuführung",
    "ANSI_C_Manuelle_Zuführung",
    "ARCH_A_Manuelle_Zuführung",
    "ARCH_B_Manuelle_Zuführung",
    "UserDefined",
};

const char* const paper_tray_names[9] = {
    "Letter_Papierfach",
    "A4_Papierfach",
    "A3_Papierfach",
    "A2_Papierfach",
    "ANSI_B_Papierfach",
    "ANSI_C_Papierfach",
    "ARCH_A_Papierfach",
    "ARCH_B_Papierfach",
    "UserDefined",
};

}  // namespace paper_names
