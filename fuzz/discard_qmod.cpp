// A print processing module that takes a job and throws its pages away: it
// reads every byte of every band it is handed, so that the sanitizers see a
// band reaching outside the device's row buffer, and sends the driver a few
// bytes from every call, as a real module would.
#include "qmod.h"

#include <cstdint>

namespace {

qmod_output_callback output = nullptr;
volatile std::uint8_t sink = 0;

void send(std::uint8_t tag) {
  const std::uint8_t data[4] = {tag, 0, 0, 0};
  if (output) output(1, data, sizeof data);
}

}  // namespace

extern "C" {

__attribute__((visibility("default"))) std::int32_t WINAPI InitJob(qmod_job_handle* job, const qmod_job_record* record,
                                                                   const qmod_module_list* modules) {
  if (!job || !record || !modules) return QMOD_ERR_PROCEDURE;
  output = modules->output;
  *job = 1;
  send(1);
  return QMOD_OK;
}

__attribute__((visibility("default"))) std::int32_t WINAPI InitPage(qmod_job_handle, const qmod_page_record* page) {
  if (!page) return QMOD_ERR_PROCEDURE;
  send(2);
  return QMOD_OK;
}

__attribute__((visibility("default"))) std::int32_t WINAPI BandOut(qmod_job_handle, const qmod_rect* band,
                                                                   const qmod_row_buffer* rows, const void*,
                                                                   const qmod_rect* page_rect,
                                                                   const qmod_band_options*) {
  if (!band || !rows || !rows->pixels || !page_rect) return QMOD_ERR_PROCEDURE;
  if (band->left < 0 || band->top < 0 || band->right < band->left || band->bottom < band->top) return QMOD_ERR_RECORD;
  std::uint8_t sum = 0;
  for (std::int32_t y = band->top; y < band->bottom; ++y) {
    const std::uint8_t* row = rows->pixels + static_cast<std::intptr_t>(y) * rows->stride;
    for (std::int32_t x = 4 * band->left; x < 4 * band->right; ++x) sum = static_cast<std::uint8_t>(sum + row[x]);
  }
  sink = sum;
  send(3);
  return QMOD_OK;
}

__attribute__((visibility("default"))) std::int32_t WINAPI TerminatePage(qmod_job_handle) {
  send(4);
  return QMOD_OK;
}

__attribute__((visibility("default"))) std::int32_t WINAPI DestroyJob(qmod_job_handle) {
  send(5);
  output = nullptr;
  return QMOD_OK;
}

__attribute__((visibility("default"))) std::int32_t WINAPI ResetJob(qmod_job_handle) { return QMOD_OK; }

__attribute__((visibility("default"))) std::int32_t WINAPI TerminatePageEx(qmod_job_handle, const void*) {
  return QMOD_OK;
}

}  // extern "C"
