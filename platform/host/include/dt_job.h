// The host's plot job as a shoebox carries it: the cancel monitor a device
// asks while it plots, the folder for temporary files and the job's output
// name. The host owns both objects for the length of the plot; shoeboxes and
// devices only borrow them.
#pragma once

#include "dt_object.h"
#include "dt_string.h"

#include <cstdint>

class DRAVI_API DT_Cancel_Monitor : public DT_Object {
 public:
  // Status queries: 0 asks whether the plot is cancelled, 2 reports a failed
  // write to the plotter output (which cancels nothing by itself).
  static constexpr std::int32_t query_cancelled = 0;
  static constexpr std::int32_t report_write_failure = 2;

  DT_Cancel_Monitor() = default;
  DT_Cancel_Monitor(const DT_Cancel_Monitor&) = delete;
  DT_Cancel_Monitor& operator=(const DT_Cancel_Monitor&) = delete;
  ~DT_Cancel_Monitor() override = default;

  // Answers non-zero while the plot is cancelled, for every query.
  virtual std::int32_t status(std::int32_t query) {
    ++m_queries;
    if (query == report_write_failure) ++m_write_failures;
    return m_cancelled ? 1 : 0;
  }

  // What the user's cancel button does.
  void cancel() { m_cancelled = true; }
  bool cancelled() const { return m_cancelled; }
  int query_count() const { return m_queries; }
  int write_failure_count() const { return m_write_failures; }

 private:
  bool m_cancelled = false;
  int m_queries = 0;
  int m_write_failures = 0;
};

class DRAVI_API DT_Plot_Job : public DT_Object {
 public:
  DT_Plot_Job() = default;
  DT_Plot_Job(const DT_Plot_Job&) = delete;
  DT_Plot_Job& operator=(const DT_Plot_Job&) = delete;
  ~DT_Plot_Job() override = default;

  // Borrowed; null when the host gives the plot none.
  DT_Cancel_Monitor* get_cancel_monitor() const { return m_cancel_monitor; }
  void set_cancel_monitor(DT_Cancel_Monitor* monitor) { m_cancel_monitor = monitor; }
  // Windows paths; an empty text when there is none.
  const char* get_temporary_folder() const { return m_temporary_folder.c_str(); }
  void set_temporary_folder(const char* folder) { m_temporary_folder = folder; }
  const char* get_output_name() const { return m_output_name.c_str(); }
  void set_output_name(const char* name) { m_output_name = name; }

 private:
  DT_Cancel_Monitor* m_cancel_monitor = nullptr;
  DT_String m_temporary_folder;
  DT_String m_output_name;
};
