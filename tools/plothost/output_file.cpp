// Outputs of the host program, written so that nothing is destroyed.
#include "output_file.h"

#include <dirent.h>
#include <fcntl.h>
#include <strings.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>

namespace plothost {

namespace {

constexpr mode_t default_mode = 0666;

std::string name_of(const std::string& path) {
  const std::size_t slash = path.find_last_of('/');
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

std::string stem_of(const std::string& name) {
  const std::size_t dot = name.find_last_of('.');
  return dot == std::string::npos ? name : name.substr(0, dot);
}

bool has_extension(const std::string& name, const char* extension) {
  const std::size_t dot = name.find_last_of('.');
  return dot != std::string::npos && strcasecmp(name.c_str() + dot + 1, extension) == 0;
}

std::string absolute(const std::string& path) {
  std::error_code failed;
  std::filesystem::path p = std::filesystem::absolute(path, failed);
  return failed ? path : p.lexically_normal().string();
}

// The mode a new file gets from the process's umask.
mode_t new_file_mode() {
  const mode_t mask = umask(0);
  umask(mask);
  return default_mode & ~mask;
}

// A file that replaces path keeps the mode of the one it replaces, or a new file's.
mode_t replacement_mode(const std::string& path) {
  struct stat old {};
  return stat(path.c_str(), &old) == 0 ? (old.st_mode & 07777) : new_file_mode();
}

// A new file beside path for what replaces it; -1 with errno when none can be made.
int create_beside(const std::string& path, std::string& made) {
  made = folder_of(path) + "/." + name_of(path) + ".XXXXXX";
  return mkstemp(made.data());
}

bool write_all(int fd, const std::string& text) {
  for (std::size_t done = 0; done < text.size();) {
    const ssize_t n = write(fd, text.data() + done, text.size() - done);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    done += static_cast<std::size_t>(n);
  }
  return true;
}

bool copy_into(int from, int to) {
  char buffer[1 << 16];
  for (;;) {
    const ssize_t n = read(from, buffer, sizeof buffer);
    if (n == 0) return true;
    if (n < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    for (ssize_t done = 0; done < n;) {
      const ssize_t w = write(to, buffer + done, static_cast<std::size_t>(n - done));
      if (w < 0 && errno == EINTR) continue;
      if (w <= 0) return false;
      done += w;
    }
  }
}

}  // namespace

std::string folder_of(const std::string& path) {
  const std::size_t slash = path.find_last_of('/');
  if (slash == std::string::npos) return ".";
  return slash == 0 ? "/" : path.substr(0, slash);
}

std::string replaced_path(const std::string& path) {
  std::error_code failed;
  const std::filesystem::path named = std::filesystem::canonical(path, failed);
  return failed ? path : named.string();
}

bool replace_whole(const std::string& target, const std::string& text, std::string& reason) {
  const std::string path = replaced_path(target);
  std::string temporary;
  const int fd = create_beside(path, temporary);
  if (fd < 0) {
    reason = std::strerror(errno);
    return false;
  }
  fchmod(fd, replacement_mode(path));
  bool ok = write_all(fd, text) && fsync(fd) == 0;
  int error = errno;
  if (close(fd) != 0 && ok) {
    ok = false;
    error = errno;
  }
  if (ok && rename(temporary.c_str(), path.c_str()) != 0) {
    ok = false;
    error = errno;
  }
  if (!ok) {
    unlink(temporary.c_str());
    reason = std::strerror(error);
  }
  return ok;
}

bool same_file(const std::string& a, const std::string& b) {
  struct stat sa {
  }, sb{};
  const bool ea = stat(a.c_str(), &sa) == 0, eb = stat(b.c_str(), &sb) == 0;
  if (ea && eb) return sa.st_dev == sb.st_dev && sa.st_ino == sb.st_ino;
  if (ea || eb) return false;
  return absolute(a) == absolute(b);
}

std::vector<kept_file> files_to_keep(const std::string& plot_file, const std::string& module_path,
                                     const std::string& drv_folder) {
  std::vector<kept_file> keep;
  if (!plot_file.empty()) keep.push_back({plot_file, "the plot file"});
  if (!module_path.empty()) {
    keep.push_back({module_path, "the driver module"});
    // Beside the module: its description file and whatever else carries its
    // name, the advanced definitions file and the help file.
    const std::string folder = folder_of(module_path);
    const std::string stem = stem_of(name_of(module_path));
    if (DIR* dir = opendir(folder.c_str())) {
      while (const dirent* entry = readdir(dir)) {
        const std::string name = entry->d_name;
        if (name == name_of(module_path)) continue;
        if (strcasecmp(stem_of(name).c_str(), stem.c_str()) == 0 || has_extension(name, "px_") ||
            has_extension(name, "hlp"))
          keep.push_back({folder + "/" + name, "a file of the driver module"});
      }
      closedir(dir);
    }
  }
  if (!drv_folder.empty()) {
    if (DIR* dir = opendir(drv_folder.c_str())) {
      while (const dirent* entry = readdir(dir)) {
        const std::string name = entry->d_name;
        if (name == "." || name == "..") continue;
        keep.push_back({drv_folder + "/" + name, "a print processing module"});
      }
      closedir(dir);
    }
  }
  return keep;
}

output_file::output_file(std::string given, std::string target)
    : m_given(std::move(given)), m_target(std::move(target)) {}

output_file::~output_file() {
  if (!m_temporary.empty() && !m_committed) unlink(m_temporary.c_str());
}

bool output_file::prepare(const std::vector<kept_file>& keep, const std::string& scratch_folder, std::string& error) {
  if (to_standard_output()) {
    m_regular = false;
  } else {
    if (m_target.empty()) m_target = absolute(m_given);
    struct stat st {};
    if (stat(m_target.c_str(), &st) == 0) {
      // A link stays a link: what it names is replaced.
      m_target = replaced_path(m_target);
      if (S_ISDIR(st.st_mode)) {
        error = m_given + " is a folder";
        return false;
      }
      m_regular = S_ISREG(st.st_mode);
      for (const kept_file& k : keep)
        if (same_file(m_target, k.path)) {
          error = m_given + " is " + k.what + ": it is not overwritten";
          return false;
        }
      if (access(m_target.c_str(), W_OK) != 0) {
        error = "cannot write " + m_given + ": " + std::strerror(errno);
        return false;
      }
    } else if (errno != ENOENT) {
      error = "cannot write " + m_given + ": " + std::strerror(errno);
      return false;
    } else {
      struct stat folder {};
      const std::string parent = folder_of(m_target);
      if (stat(parent.c_str(), &folder) != 0 || !S_ISDIR(folder.st_mode)) {
        error = "cannot write " + m_given + ": " + std::strerror(stat(parent.c_str(), &folder) != 0 ? errno : ENOTDIR);
        return false;
      }
    }
  }
  std::string pattern = scratch_folder + "/output.XXXXXX";
  const int fd = m_regular ? create_beside(m_target, pattern) : mkstemp(pattern.data());
  if (fd < 0) {
    error = "cannot write " + m_given + ": " + std::strerror(errno);
    return false;
  }
  fchmod(fd, m_regular ? replacement_mode(m_target) : new_file_mode());
  close(fd);
  m_temporary = pattern;
  return true;
}

bool output_file::commit(std::string& error) {
  if (m_temporary.empty()) {
    error = "nothing was written for " + m_given;
    return false;
  }
  if (m_regular) {
    if (rename(m_temporary.c_str(), m_target.c_str()) != 0) {
      error = "cannot write " + m_given + ": " + std::strerror(errno);
      return false;
    }
    m_committed = true;
    return true;
  }
  const int from = open(m_temporary.c_str(), O_RDONLY | O_CLOEXEC);
  const int to = to_standard_output() ? STDOUT_FILENO : open(m_target.c_str(), O_WRONLY | O_CLOEXEC);
  const bool copied = from >= 0 && to >= 0 && copy_into(from, to);
  const int reason = errno;
  if (from >= 0) close(from);
  if (to >= 0 && to != STDOUT_FILENO) close(to);
  if (!copied) {
    error = "cannot write " + m_given + ": " + std::strerror(reason);
    return false;
  }
  return true;
}

}  // namespace plothost
