// Names of the custom-configuration items through which the custom-properties
// dialog hands its settings to the device, and their positions.
#pragma once

constexpr int custom_config_key_count = 41;

extern const char* const custom_config_keys[custom_config_key_count];

namespace custom_key {

// Strings of the custom capabilities.
constexpr int ie_file_type = 0;
constexpr int ie_compression_type = 1;
constexpr int ie_module_name = 2;
// Longs and Booleans of the custom configuration.
constexpr int rgb_back_color = 3;
constexpr int change_color = 4;          // Boolean
constexpr int draw_to_black = 5;         // Boolean
constexpr int convert_color1 = 6;        // Boolean, rows 2 and 3 follow
constexpr int compare1_index_color = 9;  // rows 2 and 3 follow
constexpr int swap1_index_color = 12;    // rows 2 and 3 follow
constexpr int device_id = 15;
constexpr int paper_kind_mode_mk = 16;
constexpr int paper_kind_mode_pk = 17;
constexpr int color_correct_mode = 18;
constexpr int cartrige_opt = 19;
constexpr int color8_mode = 20;

// Resolution pairs: the "_360" member, and the "_720" member pair_offset later.
constexpr int gamma_mode = 21;
constexpr int both_side_process = 22;
constexpr int cut_adjust_mode = 23;
constexpr int feed_offset = 24;
constexpr int ink_density = 25;
constexpr int path_delay_time = 26;
constexpr int paper_thick = 27;
constexpr int vacuum_index = 28;
constexpr int platen_gap_mode = 29;
constexpr int eject_roller_mode = 30;
constexpr int pair_count = 10;
constexpr int pair_offset = 10;

// The member of a pair (given by its "_360" position) for a resolution: exactly
// 360 dpi takes "_360", every other resolution "_720".
constexpr int for_resolution(int pair_360, bool at_360_dpi) { return at_360_dpi ? pair_360 : pair_360 + pair_offset; }

}  // namespace custom_key
