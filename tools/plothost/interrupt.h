// SIGINT, SIGTERM, SIGHUP, SIGQUIT and SIGPIPE (the reader of standard output
// went away) stop a plot the way its cancel button does: the job's
// cancel monitor answers cancelled, the host program's own loops end, every
// temporary file and folder is removed on the way out, and the program then
// ends by the same signal, so that its caller sees the usual status.
#pragma once

#include "dt_job.h"

namespace plothost {

// From now on these signals stop the plot instead of ending the process.
void catch_interrupts();

// The signal that arrived, 0 while none did.
int interruption();

// Ends the process by the signal that arrived (after the clean-up).
[[noreturn]] void end_by_interruption();

// The job's cancel monitor: cancelled once a signal arrived.
class interruptible_monitor : public DT_Cancel_Monitor {
 public:
  std::int32_t status(std::int32_t query) override {
    if (interruption()) cancel();
    return DT_Cancel_Monitor::status(query);
  }
};

}  // namespace plothost
