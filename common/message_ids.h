// Ids of the driver's string table: titles, colour names and failure texts.
#pragma once

namespace message_id {

constexpr int custom_properties_title = 1;
constexpr int maker_suffix = 2;
constexpr int color_white = 3;  // colour names 3 to 11
constexpr int color_other = 11;

constexpr int memory_allocation = 100;
constexpr int unexpected_null_pointer = 101;
constexpr int device_initialization = 102;
constexpr int driver_initialization = 103;
constexpr int file_writer_load = 104;
constexpr int checkpointing = 105;
constexpr int memory_available = 106;
constexpr int main_image_creation = 107;
constexpr int image_invalid = 108;
constexpr int write_context = 109;
constexpr int store_file = 110;
constexpr int image_not_compatible = 111;
constexpr int compression = 112;
constexpr int output_stream = 113;
constexpr int temporary_file = 114;
constexpr int palette_install = 115;
constexpr int color_system = 116;
constexpr int virtual_memory_low = 117;

}  // namespace message_id
