// Raising of the driver's failures as host exceptions.
#include "driver/driver_error.h"

#include "common/message_ids.h"
#include "driver/driver_app.h"

namespace {

constexpr int further_message_size = 4096;

bool is_severe(int message_id) {
  return message_id == message_id::device_initialization || message_id == message_id::virtual_memory_low;
}

}  // namespace

void raise_driver_error(int message_id, const char* where, const char* item, const char* source_id) {
  if (is_severe(message_id)) throw DT_Severe_Error(GetDriverInstance(), message_id, where, item, source_id);
  throw DT_Error(GetDriverInstance(), message_id, where, item, source_id);
}

void raise_driver_error_with_message(int message_id, const char* where, int item_message_id, const char* source_id) {
  char item[further_message_size];
  if (LoadStringA(GetDriverInstance(), static_cast<UINT>(item_message_id), item, sizeof item) <= 0) item[0] = '\0';
  raise_driver_error(message_id, where, item, source_id);
}

void add_trace_entry(DT_Exception& exception, const char* where) {
  if (exception.m_trace_depth < 0 || exception.m_trace_depth >= DT_Exception::max_trace_depth) return;
  exception.m_trace[exception.m_trace_depth++] = where;
}
