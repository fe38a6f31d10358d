// A plot file read as a stream, twice: once to find the extent the plot
// covers (so that it can be placed on the page), once to draw it shape by
// shape. Memory stays the same whatever the file's length.
#pragma once

#include "hpgl.h"

#include <cstdio>
#include <string>
#include <vector>

namespace plothost {

class plot_file {
 public:
  // Opens path (POSIX), named given in the messages (empty: path). Input that
  // can be read only once (a pipe) is first copied into scratch_folder.
  bool open(const std::string& path, const std::string& scratch_folder, std::string& error,
            const std::string& given = std::string());

  // Reads the file through the HP-GL/2 reader, handing every shape to sink,
  // with progress on err labelled by label. False with a message for a file
  // that cannot be read, input the reader refuses, or an interruption.
  // The page's frame sets the defaults of P1 and P2.
  bool read(const hpgl::stream_reader::shape_sink& sink, const hpgl::page_frame& page, const std::string& label,
            std::FILE* err, std::vector<std::string>& warnings, std::string& error);

  const std::string& given() const { return m_given; }
  // What the last read passed over without drawing, in one line (or empty).
  const std::string& left_out() const { return m_left_out; }

 private:
  std::string m_given;
  std::string m_path;
  long long m_size = 0;
  std::string m_left_out;
};

}  // namespace plothost
