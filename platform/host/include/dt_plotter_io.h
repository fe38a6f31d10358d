// The host's plotter output: where the printer data of a plot goes. The
// stand-in writes to the file named by the configuration's input/output part.
#pragma once

#include "dt_object.h"
#include "dt_string.h"

#include <cstdio>

class DT_Plotter_Definition;
class pwg_join;

class DRAVI_API DT_Plotter_IO : public DT_Object {
 public:
  DT_Plotter_IO() = default;
  DT_Plotter_IO(const DT_Plotter_IO&) = delete;
  DT_Plotter_IO& operator=(const DT_Plotter_IO&) = delete;
  ~DT_Plotter_IO() override;
  // Takes the destination from the definition's configuration; false when it has none.
  virtual bool configure(const DT_Plotter_Definition* definition);
  virtual bool open();
  // Answers the bytes written. The output is a PWG file: the further streams
  // of one document (copies replayed from a spool file) join its first.
  virtual long write(const void* bytes, long count);
  virtual bool close();
  // Whether the output is open for writing.
  bool is_ready() const { return m_file != nullptr; }
  const char* get_destination() const { return m_destination.c_str(); }
  void set_destination(const char* path) { m_destination = path; }

 private:
  DT_String m_destination;
  std::FILE* m_file = nullptr;
  pwg_join* m_join = nullptr;  // while the document is open
};

// Makes every write after the next `bytes` bytes short (a full device); a
// negative count disarms.
DRAVI_API void DK_Test_Short_Write(long bytes) noexcept;
