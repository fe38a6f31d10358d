// The driver's one way of reporting a failure to the host: a host exception
// carrying a message id of the driver's string table.
#pragma once

#include "dt_exception.h"

// Raises message_id as DT_Severe_Error (ids 102 and 117) or DT_Error (all others),
// with the item text cut to its first 127 bytes.
[[noreturn]] void raise_driver_error(int message_id, const char* where, const char* item, const char* source_id);

// The same, with the text of a further message of the string table as the item.
[[noreturn]] void raise_driver_error_with_message(int message_id, const char* where, int item_message_id,
                                                  const char* source_id);

// Records where in the exception's trace while there is room (32 entries).
void add_trace_entry(DT_Exception& exception, const char* where);

// Runs body; a host exception passing through gets where added to its trace and
// goes on unchanged otherwise. The host raises by value, its property reader by
// pointer: both are recorded.
template <typename Body>
decltype(auto) with_trace(const char* where, Body&& body) {
  try {
    return body();
  } catch (DT_Exception& exception) {
    add_trace_entry(exception, where);
    throw;
  } catch (DT_Exception* exception) {
    if (exception) add_trace_entry(*exception, where);
    throw;
  }
}
