// Where the host program writes: the printer data and the preview. Nothing
// that stands at a target's path is ever removed. A regular file is written
// under a temporary name in its own folder and renamed over the target only
// when the plot succeeded; a device, a pipe or standard output ("-") gets the
// finished data as it is. Folders, the plot file and the files of the module
// are refused.
#pragma once

#include <string>
#include <vector>

namespace plothost {

// A file the outputs must leave alone, and what it is to the user.
struct kept_file {
  std::string path;  // POSIX
  std::string what;  // "the plot file", "the driver module" ...
};

// The files of a plot that no output may replace: the plot file, the module,
// the files beside it that carry its name or belong to it, and every file of
// the print processing modules' folder.
std::vector<kept_file> files_to_keep(const std::string& plot_file, const std::string& module_path,
                                     const std::string& drv_folder);

class output_file {
 public:
  // given is the path as the user wrote it ("-" for standard output), target
  // its absolute POSIX form (empty: given, made absolute when prepared).
  explicit output_file(std::string given, std::string target = std::string());
  ~output_file();  // removes the temporary file unless committed
  output_file(const output_file&) = delete;
  output_file& operator=(const output_file&) = delete;

  // Checks the target against the kept files and makes the temporary file the
  // data goes to (beside a regular target, in scratch_folder otherwise).
  // Answers false with a reason that names the target as given.
  bool prepare(const std::vector<kept_file>& keep, const std::string& scratch_folder, std::string& error);

  // Moves the finished data to the target.
  bool commit(std::string& error);

  const std::string& given() const { return m_given; }
  const std::string& temporary() const { return m_temporary; }  // POSIX
  bool to_standard_output() const { return m_given == "-"; }

 private:
  std::string m_given;
  std::string m_target;  // POSIX, absolute
  bool m_regular = true;
  std::string m_temporary;
  bool m_committed = false;
};

// Whether two paths name the same file (or, when neither exists, the same path).
bool same_file(const std::string& a, const std::string& b);

// The folder of a POSIX path ("." for a bare name).
std::string folder_of(const std::string& path);

// What a link at path names, so that the link stays and its file is replaced;
// path itself when it names nothing yet.
std::string replaced_path(const std::string& path);

// The text as a new file beside target, renamed over it once it is whole: a
// full disk or a kill leaves the earlier file as it was. reason says why not.
bool replace_whole(const std::string& target, const std::string& text, std::string& reason);

}  // namespace plothost
