// Spanish texts of the option tables, the paper list and the paper names.
#include "common/lang/paper_name_lists.h"
#include "common/option_tables.h"

const option_row color_correct_table[3] = {
    {"Foto real", 0},
    {"Vivo", 2},
    {"", 0},
};

const option_row cut_method_table[5] = {
    {"Estándar", 0},
    {"Papel Fino", 1},
    // Kept as the printer's texts have them ("thin" where the others say thick paper).
    {"Papel Fino, Rápido", 2},
    {"Papel Fino, Despacio", 3},
    {"", 0},
};

const option_row platen_gap_table[6] = {
    {"Auto", 0},
    {"Más ancho", 1},
    {"Ancho", 2},
    {"Estándar", 3},
    {"Estrecho", 4},
    {"", 0},
};

const option_row eject_roller_table[5] = {
    {"Auto", 0},
    {"Hoja", 1},
    {"Rollo Curvado", 2},
    {"Rollo Normal", 3},
    {"", 0},
};

const char matte_black_media_names[9][option_name_size] = {
    "Papel normal",
    "Papel normal para dibujo lineal",
    "Papel normal económico",
    "Papel vegetal",
    "Papel para inyección de tinta",
    "Papel mate para inyección de tinta",
    "Papel mate de doble grosor",
    "Papel mate de archivo",
    "",
};

const char photo_black_media_names[12][option_name_size] = {
    "Papel normal",
    "Papel normal para dibujo lineal",
    "Papel normal económico",
    "Papel vegetal",
    "Papel para inyección de tinta",
    "Papel mate para inyección de tinta",
    "Papel mate de doble grosor",
    "Papel mate de archivo",
    "Papel fotográfico lustre",
    "Papel fotográfico brillante",
    "Papel fotográfico semibrillante",
    "",
};

namespace paper_names {

const char* const roll_names[13] = {
    "Carta_Rollo_Papel",
    "A4_Vertical_Rollo_Papel",
    "A4_Horizontal_Rollo_Papel",
    "A3_Vertical_Rollo_Papel",
    "A3_Horizontal_Rollo_Papel",
    "A2_Vertical_Rollo_Papel",
    "ANSI_B_Vertical_Rollo_Papel",
    "ANSI_B_Horizontal_Rollo_Papel",
    "ANSI_C_Vertical_Rollo_Papel",
    "ARCH_A_Vertical_Rollo_Papel",
    "ARCH_A_Horizontal_Rollo_Papel",
    "ARCH_B_Vertical_Rollo_Papel",
    "UserDefined",
};

const char* const save_roll_names[9] = {
    "Carta_Ahorro_Rollo_Papel",
    "A4_Ahorro_Rollo_Papel",
    "A3_Ahorro_Rollo_Papel",
    "A2_Ahorro_Rollo_Papel",
    "ANSI_B_Ahorro_Rollo_Papel",
    "ANSI_C_Ahorro_Rollo_Papel",
    "ARCH_A_Ahorro_Rollo_Papel",
    "ARCH_B_Ahorro_Rollo_Papel",
    "UserDefined",
};

const char* const borderless_roll_names[11] = {
    "Carta_Vert._Rollo_Sin_Márgenes",
    "A4_Vert._Rollo_Sin_Márgenes",
    "A4_Horiz._Rollo_Sin_Márgenes",
    "A3_Vert._Rollo_Sin_Márgenes",
    "A3_Horiz._Rollo_Sin_Márgenes",
    "A2_Vert._Rollo_Sin_Márgenes",
    "ANSI_B_Horiz._Rollo_Sin_Márgenes",
    "ANSI_C_Vert._Rollo_Sin_Márgenes",
    "ARCH_A_Horiz._Rollo_Sin_Márgenes",
    "ARCH_B_Vert._Rollo_Sin_Márgenes",
    "UserDefined",
};

const char* const manual_feed_names[9] = {
    "Carta_Alim._Manual",
    "A4_Alim._Manual",
    "A3_Alim._Manual",
    "A2_Alim._Manual",
    "ANSI_B_Alim._Manual",
    "ANSI_C_Alim._Manual",
    "ARCH_A_Alim._Manual",
    "ARCH_B_Alim._Manual",
    "UserDefined",
};

const char* const paper_tray_names[9] = {
    "Carta_Bandeja_Papel",
    "A4_Bandeja_Papel",
    "A3_Bandeja_Papel",
    "A2_Bandeja_Papel",
    "ANSI_B_Bandeja_Papel",
    "ANSI_C_Bandeja_Papel",
    "ARCH_A_Bandeja_Papel",
    "ARCH_B_Bandeja_Papel",
    "UserDefined",
};

}  // namespace paper_names
