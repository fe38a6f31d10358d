// Plot files read as a stream.
#include "plot_file.h"

#include "interrupt.h"
#include "progress.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <memory>

namespace plothost {

namespace {

constexpr std::size_t piece_bytes = 1 << 16;

struct file_closer {
  void operator()(std::FILE* f) const { std::fclose(f); }
};
using file_handle = std::unique_ptr<std::FILE, file_closer>;

}  // namespace

bool plot_file::open(const std::string& path, const std::string& scratch_folder, std::string& error,
                     const std::string& given) {
  m_given = given.empty() ? path : given;
  m_path = path;
  struct stat st {};
  if (stat(path.c_str(), &st) != 0) {
    error = "cannot read " + path + ": " + std::strerror(errno);
    return false;
  }
  if (S_ISDIR(st.st_mode)) {
    error = path + " is a folder, not a plot file";
    return false;
  }
  if (S_ISREG(st.st_mode)) {
    m_size = st.st_size;
    return true;
  }
  file_handle in(std::fopen(path.c_str(), "rb"));
  m_path = scratch_folder + "/plot.hpgl";
  file_handle copy(std::fopen(m_path.c_str(), "wb"));
  if (!in || !copy) {
    error = "cannot read " + path + ": " + std::strerror(errno);
    return false;
  }
  std::vector<char> piece(piece_bytes);
  m_size = 0;
  for (std::size_t n; (n = std::fread(piece.data(), 1, piece.size(), in.get())) > 0;
       m_size += static_cast<long long>(n))
    if (std::fwrite(piece.data(), 1, n, copy.get()) != n) {
      error = "cannot keep a copy of " + path + " in " + scratch_folder;
      return false;
    }
  if (std::ferror(in.get()) || std::fflush(copy.get()) != 0) {
    error = "cannot read " + path;
    return false;
  }
  return true;
}

bool plot_file::read(const hpgl::stream_reader::shape_sink& sink, const hpgl::page_frame& page,
                     const std::string& label, std::FILE* err, std::vector<std::string>& warnings, std::string& error) {
  file_handle in(std::fopen(m_path.c_str(), "rb"));
  if (!in) {
    error = "cannot read " + m_given + ": " + std::strerror(errno);
    return false;
  }
  hpgl::stream_reader reader(sink, page);
  byte_progress progress(err, isatty(fileno(err)) != 0, label, m_size);
  std::vector<char> piece(piece_bytes);
  long long done = 0;
  for (std::size_t n; (n = std::fread(piece.data(), 1, piece.size(), in.get())) > 0;) {
    if (interruption()) {
      error = "interrupted";
      return false;
    }
    if (!reader.feed(piece.data(), n, error)) return false;
    done += static_cast<long long>(n);
    progress.advance(done);
  }
  if (std::ferror(in.get())) {
    error = "cannot read " + m_given + ": " + std::strerror(errno);
    return false;
  }
  if (!reader.finish(error)) return false;
  progress.advance(m_size);
  warnings = reader.warnings();
  m_left_out = reader.left_out();
  return true;
}

}  // namespace plothost
