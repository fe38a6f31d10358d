// A print processing module that takes every band and sends nothing: the
// hand-over's own cost, without a stream writer.
#include "qmod.h"

namespace {
constexpr qmod_job_handle the_job = 1;
volatile std::uint32_t band_sum = 0;
}  // namespace

extern "C" {

__attribute__((visibility("default"))) std::int32_t WINAPI InitJob(qmod_job_handle* job, const qmod_job_record*,
                                                                   const qmod_module_list*) {
  *job = the_job;
  return QMOD_OK;
}
__attribute__((visibility("default"))) std::int32_t WINAPI InitPage(qmod_job_handle, const qmod_page_record*) {
  return QMOD_OK;
}
__attribute__((visibility("default"))) std::int32_t WINAPI BandOut(qmod_job_handle, const qmod_rect* band,
                                                                   const qmod_row_buffer* rows, const void*,
                                                                   const qmod_rect*, const qmod_band_options*) {
  // Touch the band so that its rows are really read.
  band_sum = band_sum + rows->pixels[0] + rows->pixels[(band->bottom - 1) * rows->stride];
  return QMOD_OK;
}
__attribute__((visibility("default"))) std::int32_t WINAPI TerminatePage(qmod_job_handle) { return QMOD_OK; }
__attribute__((visibility("default"))) std::int32_t WINAPI DestroyJob(qmod_job_handle) { return QMOD_OK; }
__attribute__((visibility("default"))) std::int32_t WINAPI ResetJob(qmod_job_handle) { return QMOD_OK; }
__attribute__((visibility("default"))) std::int32_t WINAPI TerminatePageEx(qmod_job_handle, const void*) {
  return QMOD_OK;
}

}  // extern "C"
