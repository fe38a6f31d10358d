// The set-up's wait for the package manager's lock: bounded, and said.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <functional>
#include <string>

namespace {

// The status stays -1 when the pipe cannot be opened or the command is ended by a signal, so
// neither case can pass for the 0 or 1 that the test expects.
struct run_result {
  int status = -1;
  std::string output;
};

// Runs the wait; once it says that it waits, calls `waiting` (if given).
run_result wait_for(const std::string& lock, const char* seconds, const std::function<void()>& waiting = {}) {
  // The lock file goes in through the environment and the bound as the argument. Standard error is
  // folded into the pipe, so an empty output means that nothing was said on either stream.
  const std::string command =
      "PACKAGE_LOCK_FILES=" + lock + " " TOVAN_SOURCE_DIR "/scripts/package_lock " + seconds + " 2>&1";
  run_result r;
  std::FILE* pipe = popen(command.c_str(), "r");
  if (!pipe) return r;
  char line[512];
  bool told = false;
  while (std::fgets(line, sizeof line, pipe)) {
    r.output += line;
    // The search covers everything read so far, and `told` lets the callback run once. It runs
    // here between two reads, while the script is still waiting.
    if (!told && waiting && r.output.find("waiting up to") != std::string::npos) {
      told = true;
      waiting();
    }
  }
  const int status = pclose(pipe);
  r.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return r;
}

// A write lock as dpkg and apt take it.
int hold(const std::string& path) {
  const int fd = open(path.c_str(), O_RDWR | O_CREAT, 0600);
  // The zeroed start and length make the lock cover the whole file, whatever its size.
  struct flock lock {};
  lock.l_type = F_WRLCK;
  lock.l_whence = SEEK_SET;
  EXPECT_EQ(fcntl(fd, F_SETLK, &lock), 0);
  return fd;
}

TEST(PackageLock, WaitsForAHeldLockSayingSoAndGivesUpAtTheBound) {
  char pattern[] = "/tmp/package_lock.XXXXXX";
  ASSERT_TRUE(mkdtemp(pattern));
  const std::string lock = std::string(pattern) + "/lock-frontend";

  // The file is made and closed before the lock is taken: closing any descriptor of a file drops
  // all the record locks its process has on it.
  std::FILE* created = std::fopen(lock.c_str(), "w");
  std::fclose(created);
  const run_result free_lock = wait_for(lock, "1");
  EXPECT_EQ(free_lock.status, 0) << free_lock.output;
  EXPECT_TRUE(free_lock.output.empty()) << free_lock.output;

  // A record lock belongs to the process and is not inherited through popen, so the script finds
  // this process in its way, and closing the descriptor here is enough to release it.
  int fd = hold(lock);
  const run_result held = wait_for(lock, "1");
  EXPECT_EQ(held.status, 1);
  const std::string holder = lock + " (process " + std::to_string(getpid()) + ")";
  EXPECT_NE(held.output.find("another installation holds the package manager's lock " + holder + "; waiting up to 1 s"),
            std::string::npos)
      << held.output;
  EXPECT_NE(held.output.find("still held after 1 s"), std::string::npos) << held.output;

  // Let go while it waits: it goes on.
  const run_result released = wait_for(lock, "5", [&] { close(fd); });
  EXPECT_EQ(released.status, 0) << released.output;
  EXPECT_NE(released.output.find("waiting up to 5 s"), std::string::npos) << released.output;
  std::filesystem::remove_all(pattern);
}

}  // namespace
