// The print processing modules' interface: the records a driver fills, the job
// interface of QMOD1.DLL and the output callback through which it hands back the
// printer data stream.
//
// The records are the wire format between a driver and QMOD1: little-endian,
// 32-bit pointers, every field at the offset asserted below. Bytes marked
// "unused" are never read. The job interface and the callback remove their own
// arguments (stdcall) and answer 0 for success or one of the negative codes below.
//
// What this stand-in does:
// - InitJob checks the records and the module files QMOD2 and QMOD3 and every
//   colour module of the list (each file must load and answer its own number
//   from QueryModuleId), opens the stream and sends its sync word;
// - InitPage sends a PWG Raster page header made from the job record: resolution,
//   page size (paper width and length), raster size (printable width and length),
//   colour space from the colour code, media type from the media type code, media
//   position from the paper-source code;
// - BandOut places the rows of a band at their page rows, top to bottom; rows
//   and columns beyond the printable size are not printed, row gaps print white;
// - TerminatePage completes the page with white rows, so every page carries
//   exactly its printable length of rows;
// - DestroyJob ends an open page as TerminatePage does and frees the job.
// A failed InitJob leaves no job (handle 0). A job still open when the module is
// unloaded (a driver that gives up after a failed call) is freed with it and
// sends nothing more.
// Every byte the stream writer produces goes to the output callback at once,
// inside the call that produced it; the module keeps no output buffer. The PWG
// encoder holds the last row it was given until it knows whether the next row
// repeats it, so that row's bytes leave with the next band that differs or with
// the end of the page: once TerminatePage (or TerminatePageEx, ResetJob,
// DestroyJob with a page open) returns, the whole page has been delivered.
//
// What it does not do: no printer command language, no ink, cut, suction or
// gamma processing (the print-settings, ink and page records are checked, not
// applied), no colour modules' colour conversion (QMOD2 to QMOD6 are checked and
// unloaded again), one thread only.
//
// Grey and bitonal pages: the job record carries colour code 0 for both, so both
// are sent as 8-bit grey ("sgray_8"); a bitonal page's rows come as black and
// white pixels and stay exactly that.
//
// Test switch: the environment variable QMOD_TEST_FAIL, read when a job opens,
// holds "<call>:<code>[:<n>]", for example "BandOut:-7:3": the n-th call of that
// name within the job (n 1 when left out, 0 for every call) answers the code and
// does nothing else. "InitJob:<code>" makes the opening call itself fail (no job,
// handle 0). Names: InitJob, InitPage, BandOut, TerminatePage, DestroyJob,
// ResetJob, TerminatePageEx. A text that does not parse is ignored.
#pragma once

#include <cstddef>
#include <cstdint>

#include "windows.h"

static_assert(sizeof(void*) == 4, "the records hold 32-bit pointers: build with -m32");

extern "C" {

// Answers of the job interface.
constexpr std::int32_t QMOD_OK = 0;
constexpr std::int32_t QMOD_ERR_PROCEDURE = -2;  // call out of order, null or inconsistent argument
constexpr std::int32_t QMOD_ERR_RECORD = -3;     // a record value the module cannot print
constexpr std::int32_t QMOD_ERR_MEMORY = -4;     // out of memory
constexpr std::int32_t QMOD_ERR_HANDLE = -5;     // no such job
constexpr std::int32_t QMOD_ERR_MODULE = -6;     // QMOD2 to QMOD6 missing or not the module named
constexpr std::int32_t QMOD_ERR_INTERNAL = -10;  // the stream writer refused
constexpr std::int32_t QMOD_ERR_OUTPUT = -15;    // the output callback refused data; the job sends nothing more

using qmod_job_handle = std::uint32_t;  // 0 is never a job

// The driver's output callback: (job handle, bytes, byte count); answers
// non-zero when it took the bytes, 0 when it could not. After a 0 the job
// writes nothing more and every later call of the job answers QMOD_ERR_OUTPUT.
using qmod_output_callback = std::int32_t(WINAPI*)(qmod_job_handle job, const std::uint8_t* data, std::uint32_t count);

// Borderless record, only for the borderless roll.
struct qmod_borderless_record {
  std::uint16_t kind;   // 1
  std::uint16_t value;  // 2
  std::int32_t reserved[2];
};

// Print-settings record.
struct qmod_print_settings {
  std::uint16_t kind;  // 2
  std::uint8_t unused2[2];
  std::int32_t constant;         // 959
  std::int32_t ink_density;      // 1024 = 100 %
  std::int16_t feed_adjust;      // hundredths of a per cent
  std::int16_t drying_time;      // tenths of a second per pass
  std::int16_t paper_thickness;  // tenths of a millimetre
  std::int16_t suction;
  std::int32_t cut_method;
  std::uint8_t unused24[2];
  std::int16_t platen_gap;
  std::int16_t roll_eject;
  std::int16_t reserved;
};

// Ink record.
struct qmod_ink_record {
  std::uint16_t kind;  // 1
  std::uint8_t unused2[2];
  const std::uint16_t* ink_code;
  std::int32_t constant;  // 1
  std::int32_t reserved[6];
};

// Job record.
struct qmod_job_record {
  std::uint16_t kind;  // 8
  std::uint8_t unused2[2];
  std::int32_t mode_c1;
  std::int32_t color_code;    // 0 grey or bitonal, otherwise colour
  std::int32_t x_resolution;  // dots per inch
  std::int32_t y_resolution;
  std::int32_t mode_c6;
  std::int32_t mode_c7;
  std::int32_t paper_width;  // dots
  std::int32_t paper_length;
  std::int32_t printable_width;
  std::int32_t printable_length;
  std::int32_t printable_width2;
  std::int32_t printable_length2;
  std::int32_t margin_a;
  std::int32_t margin_b;
  std::int32_t media_type;  // media type code
  std::int32_t mode_c9;
  std::int32_t constant68;  // 1
  std::int32_t print_direction;
  std::uint32_t source_flags;
  std::int32_t reserved80;
  std::int32_t source_code;  // paper-source code: 530 roll, 256 save or borderless roll, 4 manual feed, 7 tray
  std::int32_t paper_code;
  std::uint16_t constant92;  // 0xFFFF
  std::uint8_t unused94[2];
  std::int32_t reserved96;
  std::int32_t ink_color_set;
  const qmod_borderless_record* borderless;
  std::int32_t borderless_overhang;
  std::int32_t reserved112;
  const qmod_print_settings* print_settings;
  const qmod_ink_record* ink;
  std::int32_t reserved124[4];
  const char* qmod1_path;
};

// Module list.
struct qmod_module_list {
  const char* qmod2_path;
  const char* qmod3_path;
  const char* const* color_modules;  // color_module_count paths
  std::int32_t color_module_count;
  qmod_output_callback output;
  std::int32_t reserved;
};

// Page record.
struct qmod_page_record {
  std::uint16_t kind;  // 1
  std::uint8_t unused2[2];
  std::int32_t color_correction;
  std::int32_t reserved8;
  std::int32_t quality;
  std::int32_t reserved16[6];
  std::int32_t gamma;
  std::int32_t reserved44[3];
};

// A rectangle of rows: left and top inclusive, right and bottom exclusive.
struct qmod_rect {
  std::int32_t left;
  std::int32_t top;
  std::int32_t right;
  std::int32_t bottom;
};

// The rows of a band: 4 bytes a pixel (red, green, blue, unused).
struct qmod_row_buffer {
  std::int32_t stride;  // bytes from one row to the next
  const std::uint8_t* pixels;
};

struct qmod_band_options {
  std::uint16_t flags;
  std::uint16_t reserved2;
  std::int32_t reserved[2];
};

// The job interface of QMOD1.DLL, as GetProcAddress finds it.
using qmod_init_job = std::int32_t(WINAPI*)(qmod_job_handle* job, const qmod_job_record* record,
                                            const qmod_module_list* modules);
using qmod_init_page = std::int32_t(WINAPI*)(qmod_job_handle job, const qmod_page_record* page);
// band: the rows within the row buffer; page_rect: the same rows on the page;
// reserved and options may be null.
using qmod_band_out = std::int32_t(WINAPI*)(qmod_job_handle job, const qmod_rect* band, const qmod_row_buffer* rows,
                                            const void* reserved, const qmod_rect* page_rect,
                                            const qmod_band_options* options);
using qmod_terminate_page = std::int32_t(WINAPI*)(qmod_job_handle job);
using qmod_destroy_job = std::int32_t(WINAPI*)(qmod_job_handle job);
// Ends an open page (as TerminatePage) and leaves the job ready for a new page.
using qmod_reset_job = std::int32_t(WINAPI*)(qmod_job_handle job);
// TerminatePage with a reserved argument that must be null.
using qmod_terminate_page_ex = std::int32_t(WINAPI*)(qmod_job_handle job, const void* reserved);

// QMOD2.DLL to QMOD6.DLL export one call: the module's own number (2 to 6).
using qmod_query_module_id = std::int32_t(WINAPI*)();

}  // extern "C"

static_assert(sizeof(qmod_borderless_record) == 12);
static_assert(offsetof(qmod_borderless_record, value) == 2);
static_assert(offsetof(qmod_borderless_record, reserved) == 4);

static_assert(sizeof(qmod_print_settings) == 32);
static_assert(offsetof(qmod_print_settings, constant) == 4);
static_assert(offsetof(qmod_print_settings, ink_density) == 8);
static_assert(offsetof(qmod_print_settings, feed_adjust) == 12);
static_assert(offsetof(qmod_print_settings, drying_time) == 14);
static_assert(offsetof(qmod_print_settings, paper_thickness) == 16);
static_assert(offsetof(qmod_print_settings, suction) == 18);
static_assert(offsetof(qmod_print_settings, cut_method) == 20);
static_assert(offsetof(qmod_print_settings, unused24) == 24);
static_assert(offsetof(qmod_print_settings, platen_gap) == 26);
static_assert(offsetof(qmod_print_settings, roll_eject) == 28);
static_assert(offsetof(qmod_print_settings, reserved) == 30);

static_assert(sizeof(qmod_ink_record) == 36);
static_assert(offsetof(qmod_ink_record, ink_code) == 4);
static_assert(offsetof(qmod_ink_record, constant) == 8);
static_assert(offsetof(qmod_ink_record, reserved) == 12);

static_assert(sizeof(qmod_job_record) == 144);
static_assert(offsetof(qmod_job_record, mode_c1) == 4);
static_assert(offsetof(qmod_job_record, color_code) == 8);
static_assert(offsetof(qmod_job_record, x_resolution) == 12);
static_assert(offsetof(qmod_job_record, y_resolution) == 16);
static_assert(offsetof(qmod_job_record, mode_c6) == 20);
static_assert(offsetof(qmod_job_record, mode_c7) == 24);
static_assert(offsetof(qmod_job_record, paper_width) == 28);
static_assert(offsetof(qmod_job_record, paper_length) == 32);
static_assert(offsetof(qmod_job_record, printable_width) == 36);
static_assert(offsetof(qmod_job_record, printable_length) == 40);
static_assert(offsetof(qmod_job_record, printable_width2) == 44);
static_assert(offsetof(qmod_job_record, printable_length2) == 48);
static_assert(offsetof(qmod_job_record, margin_a) == 52);
static_assert(offsetof(qmod_job_record, margin_b) == 56);
static_assert(offsetof(qmod_job_record, media_type) == 60);
static_assert(offsetof(qmod_job_record, mode_c9) == 64);
static_assert(offsetof(qmod_job_record, constant68) == 68);
static_assert(offsetof(qmod_job_record, print_direction) == 72);
static_assert(offsetof(qmod_job_record, source_flags) == 76);
static_assert(offsetof(qmod_job_record, reserved80) == 80);
static_assert(offsetof(qmod_job_record, source_code) == 84);
static_assert(offsetof(qmod_job_record, paper_code) == 88);
static_assert(offsetof(qmod_job_record, constant92) == 92);
static_assert(offsetof(qmod_job_record, unused94) == 94);
static_assert(offsetof(qmod_job_record, reserved96) == 96);
static_assert(offsetof(qmod_job_record, ink_color_set) == 100);
static_assert(offsetof(qmod_job_record, borderless) == 104);
static_assert(offsetof(qmod_job_record, borderless_overhang) == 108);
static_assert(offsetof(qmod_job_record, reserved112) == 112);
static_assert(offsetof(qmod_job_record, print_settings) == 116);
static_assert(offsetof(qmod_job_record, ink) == 120);
static_assert(offsetof(qmod_job_record, reserved124) == 124);
static_assert(offsetof(qmod_job_record, qmod1_path) == 140);

static_assert(sizeof(qmod_module_list) == 24);
static_assert(offsetof(qmod_module_list, qmod3_path) == 4);
static_assert(offsetof(qmod_module_list, color_modules) == 8);
static_assert(offsetof(qmod_module_list, color_module_count) == 12);
static_assert(offsetof(qmod_module_list, output) == 16);
static_assert(offsetof(qmod_module_list, reserved) == 20);

static_assert(sizeof(qmod_page_record) == 56);
static_assert(offsetof(qmod_page_record, color_correction) == 4);
static_assert(offsetof(qmod_page_record, reserved8) == 8);
static_assert(offsetof(qmod_page_record, quality) == 12);
static_assert(offsetof(qmod_page_record, reserved16) == 16);
static_assert(offsetof(qmod_page_record, gamma) == 40);
static_assert(offsetof(qmod_page_record, reserved44) == 44);

static_assert(sizeof(qmod_rect) == 16);
static_assert(sizeof(qmod_row_buffer) == 8);
static_assert(offsetof(qmod_row_buffer, pixels) == 4);
static_assert(sizeof(qmod_band_options) == 12);
static_assert(offsetof(qmod_band_options, reserved) == 4);
