// Stopping a plot by a signal.
#include "interrupt.h"

#include <signal.h>
#include <unistd.h>

#include <cstdlib>

namespace plothost {

namespace {

volatile sig_atomic_t arrived = 0;

void note(int signal_number) { arrived = signal_number; }

}  // namespace

void catch_interrupts() {
  struct sigaction action {};
  action.sa_handler = note;
  sigemptyset(&action.sa_mask);
  // A closed pipe, a hang-up and a quit end the run as an interrupt does:
  // the clean-up runs first, then the same signal ends the process.
  for (int signal_number : {SIGINT, SIGTERM, SIGHUP, SIGQUIT, SIGPIPE}) sigaction(signal_number, &action, nullptr);
}

int interruption() { return arrived; }

void end_by_interruption() {
  const int signal_number = arrived ? arrived : SIGTERM;
  signal(signal_number, SIG_DFL);
  raise(signal_number);
  _exit(128 + signal_number);
}

}  // namespace plothost
