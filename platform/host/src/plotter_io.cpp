// The host's plotter output to a file.
#include "dt_plotter_io.h"

#include "dt_plotter.h"
#include "win32_platform.h"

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
  return m_file != nullptr;
}

long DT_Plotter_IO::write(const void* bytes, long count) {
  if (!m_file || !bytes || count <= 0) return 0;
  long allowed = count;
  if (short_write_after >= 0) {
    if (allowed > short_write_after) allowed = short_write_after;
    short_write_after -= allowed;
  }
  return static_cast<long>(std::fwrite(bytes, 1, static_cast<std::size_t>(allowed), m_file));
}

bool DT_Plotter_IO::close() {
  if (!m_file) return true;
  bool ok = std::fclose(m_file) == 0;
  m_file = nullptr;
  return ok;
}
