// Raising of the host's own failures.
#pragma once

#include "dt_exception.h"

// Raises DT_Host_Error with a printf-style text.
[[noreturn]] void raise_host_error(const char* where, const char* item, const char* format, ...)
    __attribute__((format(printf, 3, 4)));
