// The host's plotter output to a file.
#include "dt_plotter_io.h"

#include "dt_plotter.h"
#include "pwg_join.h"
#include "win32_platform.h"

#include <algorithm>
#include <new>

namespace {
// Bytes that may still go out before writes are cut short; a negative value means no limit. The
// count is shared by every output in the process.
long short_write_after = -1;
}

void DK_Test_Short_Write(long bytes) noexcept { short_write_after = bytes; }

DT_Plotter_IO::~DT_Plotter_IO() { close(); }

bool DT_Plotter_IO::configure(const DT_Plotter_Definition* definition) {
  if (!definition) return false;
  DT_Smart_Pointer<DT_Plotter_Configuration> configuration = definition->get_plotter_configuration();
  if (!configuration) return false;
  DT_Smart_Pointer<DT_Plotter_IO_Configuration> io = configuration->get_io_configuration();
  if (!io || !*io->get_destination()) return false;
  m_destination = io->get_destination();
  return true;
}

bool DT_Plotter_IO::open() {
  // Finishes a file that is still open, so that neither it nor its join is lost when the members
  // are set again.
  close();
  if (m_destination.is_empty()) return false;
  m_file = std::fopen(win32::map_path(m_destination.c_str()).c_str(), "wb");
  // Without an exception on failure, the file just opened can be closed below; close() nulls
  // m_file, and open() then answers false.
  if (m_file) m_join = new (std::nothrow) pwg_join;
  if (m_file && !m_join) close();
  return m_file != nullptr;
}

namespace {

// Where the joined pieces of one write go: the file, as far as the
// short-write switch lets them.
struct file_sink {
  std::FILE* file;
  bool whole = true;  // every piece went out in full

  // With 10 bytes left and two pieces of 6, the first goes out whole and leaves 4; the second
  // writes 4 of its 6 and clears whole.
  static void put(void* context, const std::uint8_t* data, std::size_t size) {
    file_sink& sink = *static_cast<file_sink*>(context);
    std::size_t allowed = size;
    if (short_write_after >= 0) {
      allowed = std::min(allowed, static_cast<std::size_t>(short_write_after));
      short_write_after -= static_cast<long>(allowed);
    }
    const std::size_t written = allowed == 0 ? 0 : std::fwrite(data, 1, allowed, sink.file);
    if (written != size) sink.whole = false;
  }
};

}  // namespace

long DT_Plotter_IO::write(const void* bytes, long count) {
  if (!m_file || !bytes || count <= 0) return 0;
  file_sink sink{m_file};
  m_join->feed(static_cast<const std::uint8_t*>(bytes), static_cast<std::size_t>(count), file_sink::put, &sink);
  // A short write answers fewer bytes than were given.
  return sink.whole ? count : count - 1;
}

bool DT_Plotter_IO::close() {
  if (!m_file) return true;
  file_sink sink{m_file};
  // Must come before fclose, since the join may still hand pieces to the sink here.
  if (m_join) m_join->finish(file_sink::put, &sink);
  bool ok = sink.whole;
  delete m_join;
  m_join = nullptr;
  // fclose stands first so that it runs even after a failed piece; it also flushes buffered bytes,
  // so its failure counts.
  ok = std::fclose(m_file) == 0 && ok;
  m_file = nullptr;
  return ok;
}
