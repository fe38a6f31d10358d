// Win32 file handles on POSIX descriptors.
#include "handles.h"
#include "windows.h"
#include "win32_platform.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// Kernel object behind a file handle. It owns its descriptor: nothing else may close fd, or the
// destructor could later close an unrelated file that was given the same number.
struct file_object : win32::kernel_object {
  int fd;
  // The mapped path used at opening, kept so that forced_failure can match later reads and writes
  // by name. It does not follow a rename.
  std::string path;
  file_object(int f, std::string p) : fd(f), path(std::move(p)) {}
  ~file_object() override { ::close(fd); }
};

// A handle to another kind of kernel object fails the cast and gives null, so callers need a
// single test.
file_object* as_file(HANDLE h) { return dynamic_cast<file_object*>(win32::lookup_handle(h)); }

// The test switch: which calls fail, on which file, from which call on.
struct file_failure_switch {
  std::string name;
  win32::file_failure call = win32::file_failure::create;
  // Matching calls up to and including the first that fails. It stops at 1 rather than 0, so later
  // matching calls go on failing.
  int calls_left = 0;
};
file_failure_switch failure_switch;

// Counts a call of this kind on path; true when it is to fail.
bool forced_failure(win32::file_failure call, const std::string& path) {
  const std::string& name = failure_switch.name;
  // The name is matched against the end of the path: "b.txt" fits "/a/b.txt" and also "/a/ab.txt".
  // A path shorter than the name is ruled out first, as the subtraction would wrap.
  if (name.empty() || failure_switch.call != call || path.size() < name.size() ||
      path.compare(path.size() - name.size(), name.size(), name) != 0)
    return false;
  // With nth 3 the first two matching calls pass and take the count to 2 and 1; the third finds 1
  // and fails.
  if (failure_switch.calls_left > 1) {
    --failure_switch.calls_left;
    return false;
  }
  return true;
}

// A new file in the folder of target, named after it, for writing; -1 with
// errno when none can be made.
int create_beside(const std::string& target, std::string& made) {
  static unsigned counter = 0;
  for (int attempt = 0; attempt < 100; ++attempt) {
    char suffix[32];
    // For target "out.txt", process 0x1234 and counter 0 the name is "out.txt.~1234.0". The
    // counter moves on with each attempt, so a taken name is not tried twice in a row.
    std::snprintf(suffix, sizeof suffix, ".~%x.%x", static_cast<unsigned>(::getpid()), counter++);
    made = target + suffix;
    // O_EXCL refuses a name that exists, even as a link, so no other file is opened by mistake.
    // Errors other than EEXIST end the search and reach the caller through errno.
    int fd = ::open(made.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
    if (fd >= 0 || errno != EEXIST) return fd;
  }
  return -1;
}

}  // namespace

void win32::fail_file_calls(const char* name, file_failure call, int nth) {
  failure_switch.name = name ? name : "";
  failure_switch.call = call;
  failure_switch.calls_left = nth < 1 ? 1 : nth;
}

extern "C" {

HANDLE WINAPI CreateFileA(LPCSTR name, DWORD access, DWORD, SECURITY_ATTRIBUTES*, DWORD disposition,
                          DWORD flags_and_attributes, HANDLE) {
  if (!name || !*name) {
    SetLastError(ERROR_PATH_NOT_FOUND);
    return INVALID_HANDLE_VALUE;
  }
  // Opening never waits, as on the system: a FIFO without a writer or a
  // device answers at once, and reads then find what is there.
  int flags = O_CLOEXEC | O_NONBLOCK;
  bool rd = access & GENERIC_READ, wr = access & GENERIC_WRITE;
  flags |= (rd && wr) ? O_RDWR : wr ? O_WRONLY : O_RDONLY;
  switch (disposition) {
    case CREATE_NEW: flags |= O_CREAT | O_EXCL; break;
    case CREATE_ALWAYS: flags |= O_CREAT | O_TRUNC; break;
    case OPEN_EXISTING: break;
    case OPEN_ALWAYS: flags |= O_CREAT; break;
    case TRUNCATE_EXISTING: flags |= O_TRUNC; break;
    default: SetLastError(ERROR_INVALID_PARAMETER); return INVALID_HANDLE_VALUE;
  }
  const bool query_only = !rd && !wr && disposition == OPEN_EXISTING;
  // An O_PATH descriptor needs no read permission on the file and still serves fstat, but read and
  // write on it fail.
  if (query_only) flags = O_CLOEXEC | O_PATH;  // neither read nor written: attributes and identity only
  const bool folder_allowed = (flags_and_attributes & FILE_FLAG_BACKUP_SEMANTICS) && disposition == OPEN_EXISTING;
  std::string path = win32::map_path(name);
  // Tested before the open, so a forced failure neither creates nor truncates anything.
  if (disposition != OPEN_EXISTING && forced_failure(win32::file_failure::create, path)) {
    SetLastError(ERROR_ACCESS_DENIED);
    return INVALID_HANDLE_VALUE;
  }
  int fd = ::open(path.c_str(), flags, 0644);
  if (fd < 0) {
    win32::set_error_from_errno(errno);
    return INVALID_HANDLE_VALUE;
  }
  struct stat st;
  // The kind is read from the descriptor, not the path, so it belongs to the file really opened
  // even if the name changes meanwhile.
  if (::fstat(fd, &st) != 0 || (S_ISDIR(st.st_mode) && !folder_allowed)) {
    ::close(fd);
    SetLastError(ERROR_ACCESS_DENIED);
    return INVALID_HANDLE_VALUE;
  }
  // Non-blocking mode was for the open alone. Left on, a read from an empty pipe would fail with
  // EAGAIN instead of waiting.
  if (!query_only) ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
  SetLastError(ERROR_SUCCESS);
  return win32::new_handle(new file_object(fd, path));
}

BOOL WINAPI ReadFile(HANDLE file, LPVOID buffer, DWORD to_read, LPDWORD read, OVERLAPPED*) {
  if (read) *read = 0;
  file_object* f = as_file(file);
  if (!f) {
    SetLastError(ERROR_INVALID_HANDLE);
    return FALSE;
  }
  if (forced_failure(win32::file_failure::read, f->path)) {
    SetLastError(ERROR_READ_FAULT);
    return FALSE;
  }
  DWORD done = 0;
  auto* p = static_cast<char*>(buffer);
  // A single read may bring fewer bytes than asked, so the loop runs until the count is met, the
  // end is reached or an error comes. On a pipe that can mean waiting for the writer.
  while (done < to_read) {
    ssize_t n = ::read(f->fd, p + done, to_read - done);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) {
      win32::set_error_from_errno(errno);
      if (read) *read = done;
      return FALSE;
    }
    // The end of the file is a success: with 10 bytes left, a request for 16 returns TRUE and 10,
    // and the next one TRUE and 0.
    if (n == 0) break;
    done += static_cast<DWORD>(n);
  }
  if (read) *read = done;
  return TRUE;
}

BOOL WINAPI WriteFile(HANDLE file, LPCVOID buffer, DWORD to_write, LPDWORD written, OVERLAPPED*) {
  if (written) *written = 0;
  file_object* f = as_file(file);
  if (!f) {
    SetLastError(ERROR_INVALID_HANDLE);
    return FALSE;
  }
  if (forced_failure(win32::file_failure::write, f->path)) {
    SetLastError(ERROR_DISK_FULL);
    return FALSE;
  }
  DWORD done = 0;
  auto* p = static_cast<const char*>(buffer);
  while (done < to_write) {
    ssize_t n = ::write(f->fd, p + done, to_write - done);
    if (n < 0 && errno == EINTR) continue;
    // A write that takes 0 bytes is reported as a full disk; repeating it could loop forever.
    if (n <= 0) {
      win32::set_error_from_errno(n < 0 ? errno : ENOSPC);
      if (written) *written = done;
      return FALSE;
    }
    done += static_cast<DWORD>(n);
  }
  if (written) *written = done;
  return TRUE;
}

DWORD WINAPI SetFilePointer(HANDLE file, LONG distance, PLONG distance_high, DWORD method) {
  file_object* f = as_file(file);
  if (!f) {
    SetLastError(ERROR_INVALID_HANDLE);
    return INVALID_SET_FILE_POINTER;
  }
  // The low half passes through DWORD so that its sign stays out of the high half: with a high
  // part of 0, distance -1 means 4294967295, while without a high part it means one byte back.
  long long off = distance_high ? ((static_cast<long long>(*distance_high) << 32) | static_cast<DWORD>(distance))
                                : static_cast<long long>(distance);
  int whence = method == FILE_BEGIN ? SEEK_SET : method == FILE_CURRENT ? SEEK_CUR : SEEK_END;
  off_t r = ::lseek(f->fd, static_cast<off_t>(off), whence);
  if (r < 0) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return INVALID_SET_FILE_POINTER;
  }
  long long pos = static_cast<long long>(r);
  if (distance_high) *distance_high = static_cast<LONG>(pos >> 32);
  // The low half of a valid position can equal INVALID_SET_FILE_POINTER; the cleared last error
  // tells the two apart.
  SetLastError(ERROR_SUCCESS);
  return static_cast<DWORD>(pos & 0xFFFFFFFFu);
}

DWORD WINAPI GetFileSize(HANDLE file, LPDWORD size_high) {
  file_object* f = as_file(file);
  struct stat st;
  if (!f || ::fstat(f->fd, &st) != 0) {
    SetLastError(ERROR_INVALID_HANDLE);
    return INVALID_FILE_SIZE;
  }
  unsigned long long size = static_cast<unsigned long long>(st.st_size);
  // A size of 5368709120 bytes splits into high 1 and low 1073741824.
  if (size_high) *size_high = static_cast<DWORD>(size >> 32);
  SetLastError(ERROR_SUCCESS);
  return static_cast<DWORD>(size & 0xFFFFFFFFu);
}

DWORD WINAPI GetFileType(HANDLE file) {
  file_object* f = as_file(file);
  struct stat st;
  if (!f || ::fstat(f->fd, &st) != 0) {
    SetLastError(ERROR_INVALID_HANDLE);
    return FILE_TYPE_UNKNOWN;
  }
  SetLastError(ERROR_SUCCESS);
  if (S_ISREG(st.st_mode) || S_ISDIR(st.st_mode)) return FILE_TYPE_DISK;
  if (S_ISCHR(st.st_mode)) return FILE_TYPE_CHAR;
  if (S_ISFIFO(st.st_mode) || S_ISSOCK(st.st_mode)) return FILE_TYPE_PIPE;
  return FILE_TYPE_UNKNOWN;  // a block device is no disk file here
}

BOOL WINAPI GetFileInformationByHandle(HANDLE file, BY_HANDLE_FILE_INFORMATION* info) {
  file_object* f = as_file(file);
  struct stat st;
  if (!f || !info || ::fstat(f->fd, &st) != 0) {
    SetLastError(ERROR_INVALID_HANDLE);
    return FALSE;
  }
  *info = BY_HANDLE_FILE_INFORMATION{};
  info->dwFileAttributes = S_ISDIR(st.st_mode) ? FILE_ATTRIBUTE_DIRECTORY : FILE_ATTRIBUTE_NORMAL;
  // 100-ns ticks since 1601, as the system counts.
  const unsigned long long ticks = (static_cast<unsigned long long>(st.st_mtim.tv_sec) + 11644473600ull) * 10000000ull +
                                   static_cast<unsigned long long>(st.st_mtim.tv_nsec) / 100;
  // The Unix epoch comes out as 116444736000000000 ticks. A negative tv_sec wraps as unsigned and
  // is put right by the addition: -1 becomes 11644473599 seconds.
  info->ftLastWriteTime = {static_cast<DWORD>(ticks), static_cast<DWORD>(ticks >> 32)};
  info->ftCreationTime = info->ftLastWriteTime;
  info->ftLastAccessTime = info->ftLastWriteTime;
  const unsigned long long device = static_cast<unsigned long long>(st.st_dev);
  // Folds the device number into 32 bits: 0x100000002 gives 2 ^ 1 = 3.
  info->dwVolumeSerialNumber = static_cast<DWORD>(device ^ (device >> 32));
  const unsigned long long size = static_cast<unsigned long long>(st.st_size);
  info->nFileSizeHigh = static_cast<DWORD>(size >> 32);
  info->nFileSizeLow = static_cast<DWORD>(size);
  info->nNumberOfLinks = static_cast<DWORD>(st.st_nlink);
  const unsigned long long index = static_cast<unsigned long long>(st.st_ino);
  info->nFileIndexHigh = static_cast<DWORD>(index >> 32);
  info->nFileIndexLow = static_cast<DWORD>(index);
  SetLastError(ERROR_SUCCESS);
  return TRUE;
}

// The system's copy: the source must be a file; the copy is written to a new
// file beside the target and renamed over it once whole, so that the target
// is replaced (a link there too, not what it points to) or left as it was.
// A file is never copied onto itself.
BOOL WINAPI CopyFileA(LPCSTR existing, LPCSTR new_name, BOOL fail_if_exists) {
  if (!existing || !new_name) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return FALSE;
  }
  std::string from = win32::map_path(existing), to = win32::map_path(new_name);
  // Without O_NONBLOCK a FIFO as source would hang here, before the test for a regular file can
  // refuse it.
  int in = ::open(from.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
  if (in < 0) {
    win32::set_error_from_errno(errno);
    return FALSE;
  }
  struct stat source;
  if (::fstat(in, &source) != 0 || !S_ISREG(source.st_mode)) {
    ::close(in);
    SetLastError(ERROR_ACCESS_DENIED);
    return FALSE;
  }
  ::fcntl(in, F_SETFL, ::fcntl(in, F_GETFL) & ~O_NONBLOCK);
  struct stat target;
  if (::stat(to.c_str(), &target) == 0) {
    // Device and inode also match when the target is a hard link or a symbolic link to the source.
    // This comes before fail_if_exists, so a copy onto itself is a sharing violation either way.
    const bool same = target.st_dev == source.st_dev && target.st_ino == source.st_ino;
    if (same || S_ISDIR(target.st_mode)) {
      ::close(in);
      SetLastError(same ? ERROR_SHARING_VIOLATION : ERROR_ACCESS_DENIED);
      return FALSE;
    }
  }
  // lstat also finds a dangling link, which stat above passes over. Answering here spares a
  // useless copy.
  if (fail_if_exists && ::lstat(to.c_str(), &target) == 0) {
    ::close(in);
    SetLastError(ERROR_FILE_EXISTS);
    return FALSE;
  }
  std::string temporary;
  int out = -1;
  if (forced_failure(win32::file_failure::create, to))
    errno = EACCES;
  else
    out = create_beside(to, temporary);
  if (out < 0) {
    // The error is taken before close, which may change errno.
    win32::set_error_from_errno(errno);
    ::close(in);
    return FALSE;
  }
  bool ok = true;
  int error = 0;
  char buf[65536];
  for (;;) {
    // Counted once per pass, the read that finds the end included: 100000 bytes take reads of
    // 65536, 34464 and 0, so nth 2 fails after the first block was written.
    if (forced_failure(win32::file_failure::read, from)) {
      ok = false;
      error = EIO;
      break;
    }
    ssize_t n = ::read(in, buf, sizeof buf);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) {
      ok = n == 0;
      error = errno;
      break;
    }
    for (ssize_t done = 0; ok && done < n;) {
      if (forced_failure(win32::file_failure::write, to)) {
        ok = false;
        error = ENOSPC;
        break;
      }
      ssize_t w = ::write(out, buf + done, static_cast<std::size_t>(n - done));
      if (w < 0 && errno == EINTR) continue;
      if (w <= 0) {
        ok = false;
        error = w < 0 ? errno : ENOSPC;
        break;
      }
      done += w;
    }
    if (!ok) break;
  }
  ::close(in);
  // Some file systems report a failed write no sooner than close, so its result counts too; an
  // earlier error is kept.
  if (::close(out) != 0 && ok) {
    ok = false;
    error = errno;
  }
  if (ok) {
    // Without replacing, the name is taken only when nothing, not even a link, holds it.
    const int placed = fail_if_exists ? ::link(temporary.c_str(), to.c_str()) : ::rename(temporary.c_str(), to.c_str());
    // link fails with EEXIST if the name was taken since the lstat above; rename replaces the
    // target in one step.
    if (placed != 0) {
      ok = false;
      error = errno;
    }
  }
  // After link the data has two names and the temporary one must go; after a failure the partial
  // copy goes. After a rename the temporary name no longer exists.
  if (!ok || fail_if_exists) ::unlink(temporary.c_str());
  if (!ok) {
    win32::set_error_from_errno(error);
    if (error == ENOSPC) SetLastError(ERROR_DISK_FULL);
    return FALSE;
  }
  SetLastError(ERROR_SUCCESS);
  return TRUE;
}

BOOL WINAPI MoveFileExA(LPCSTR existing, LPCSTR new_name, DWORD flags) {
  if (!existing || !new_name) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return FALSE;
  }
  std::string from = win32::map_path(existing), to = win32::map_path(new_name);
  struct stat st;
  // rename replaces an existing file silently, so the name must be looked up first; lstat counts a
  // dangling link as taken.
  if (!(flags & MOVEFILE_REPLACE_EXISTING) && ::lstat(to.c_str(), &st) == 0) {
    SetLastError(ERROR_ALREADY_EXISTS);
    return FALSE;
  }
  // Works within one file system; across two, rename fails with EXDEV and nothing is copied.
  if (::rename(from.c_str(), to.c_str()) != 0) {
    win32::set_error_from_errno(errno);
    return FALSE;
  }
  SetLastError(ERROR_SUCCESS);
  return TRUE;
}

BOOL WINAPI DeleteFileA(LPCSTR name) {
  if (!name || ::unlink(win32::map_path(name).c_str()) != 0) {
    win32::set_error_from_errno(errno);
    return FALSE;
  }
  return TRUE;
}

DWORD WINAPI GetFileAttributesA(LPCSTR name) {
  struct stat st;
  if (!name || ::stat(win32::map_path(name).c_str(), &st) != 0) {
    win32::set_error_from_errno(errno);
    return INVALID_FILE_ATTRIBUTES;
  }
  return S_ISDIR(st.st_mode) ? FILE_ATTRIBUTE_DIRECTORY : FILE_ATTRIBUTE_NORMAL;
}

BOOL WINAPI CreateDirectoryA(LPCSTR name, SECURITY_ATTRIBUTES*) {
  if (!name || ::mkdir(win32::map_path(name).c_str(), 0755) != 0) {
    win32::set_error_from_errno(errno);
    return FALSE;
  }
  return TRUE;
}

// Answers the folder in Windows form with its trailing separator, as Windows does.
static DWORD copy_out(const std::string& text, DWORD size, LPSTR buffer) {
  // For 7 characters, size 7 returns 8, the room needed with the terminator; size 8 copies and
  // returns 7.
  if (size < text.size() + 1 || !buffer) return static_cast<DWORD>(text.size() + 1);
  std::memcpy(buffer, text.c_str(), text.size() + 1);
  return static_cast<DWORD>(text.size());
}

DWORD WINAPI GetTempPathA(DWORD size, LPSTR buffer) {
  const char* t = std::getenv("TMPDIR");
  std::string dir = win32::windows_path(t && *t ? t : "/tmp");
  if (!win32::ends_with_separator(dir)) dir += '\\';
  return copy_out(dir, size, buffer);
}

DWORD WINAPI GetCurrentDirectoryA(DWORD size, LPSTR buffer) {
  char cwd[4096];
  if (!::getcwd(cwd, sizeof cwd)) return 0;
  return copy_out(win32::windows_path(cwd), size, buffer);
}

}  // extern "C"
