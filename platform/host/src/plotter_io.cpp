// The host's plotter output to a file.
#include "dt_plotter_io.h"

#include "dt_plotter.h"
#include "pwg_join.h"
#include "win32_platform.h"

#include <new>
#include <vector>

namespace {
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
  close();
  if (m_destination.is_empty()) return false;
  m_file = std::fopen(win32::map_path(m_destination.c_str()).c_str(), "wb");
  if (m_file) m_join = new (std::nothrow) pwg_join;
  if (m_file && !m_join) close();
  return m_file != nullptr;
}

namespace {

// Writes bytes to the file as far as the short-write switch lets it; answers the bytes written.
std::size_t write_out(std::FILE* file, const std::vector<std::uint8_t>& bytes) {
  std::size_t allowed = bytes.size();
  if (short_write_after >= 0) {
    allowed = std::min(allowed, static_cast<std::size_t>(short_write_after));
    short_write_after -= static_cast<long>(allowed);
  }
  return allowed == 0 ? 0 : std::fwrite(bytes.data(), 1, allowed, file);
}

}  // namespace

long DT_Plotter_IO::write(const void* bytes, long count) {
  if (!m_file || !bytes || count <= 0) return 0;
  const std::vector<std::uint8_t>& out = m_join->feed(static_cast<const std::uint8_t*>(bytes), static_cast<std::size_t>(count));
  const std::size_t written = write_out(m_file, out);
  if (written == out.size()) return count;
  return static_cast<long>(std::min<std::size_t>(written, static_cast<std::size_t>(count - 1)));
}

bool DT_Plotter_IO::close() {
  if (!m_file) return true;
  bool ok = true;
  if (m_join) {
    const std::vector<std::uint8_t>& held = m_join->finish();
    ok = write_out(m_file, held) == held.size();
  }
  delete m_join;
  m_join = nullptr;
  ok = std::fclose(m_file) == 0 && ok;
  m_file = nullptr;
  return ok;
}
