// A test's call run in a child process, so that a call that blocks or
// changes process limits fails the test instead of holding up the run.
#pragma once

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <functional>

// The child's exit status (body's answer), -1 when it has not ended within
// the seconds (it is then killed), -3 when a signal ended it.
inline int in_child(const std::function<int()>& body, int seconds = 60) {
  const pid_t child = fork();
  if (child == 0) _exit(body());
  if (child < 0) return -2;
  for (int waited = 0; waited < seconds * 100; ++waited) {
    int status = 0;
    if (waitpid(child, &status, WNOHANG) == child) return WIFEXITED(status) ? WEXITSTATUS(status) : -3;
    usleep(10000);
  }
  kill(child, SIGKILL);
  waitpid(child, nullptr, 0);
  return -1;
}
