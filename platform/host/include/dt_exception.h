// The host's exception types. The driver fills the fields; the host reports them.
#pragma once

#include "dt_object.h"
#include "windows.h"

#include <exception>

class DRAVI_API DT_Exception : public std::exception, public DT_Object {
 public:
  static constexpr int max_item_length = 127;
  static constexpr int max_trace_depth = 32;

  DT_Exception(HINSTANCE module_instance, int message_id, const char* where, const char* item_name,
               const char* source_id);
  DT_Exception(const DT_Exception& other);
  DT_Exception& operator=(const DT_Exception& other);
  ~DT_Exception() override;

  // The message text of m_message_id, loaded from m_module_instance's strings.
  const char* what() const noexcept override;
  virtual int kind() const;

  HINSTANCE m_module_instance;
  int m_message_id;
  int m_trace_depth;
  const char* m_where;
  char m_item_name[max_item_length + 1];
  const char* m_source_id;
  const char* m_trace[max_trace_depth];

 private:
  void copy_from(const DT_Exception& other);
  void copy_item(const char* item_name);
  mutable char m_what_text[512];
};

class DRAVI_API DT_Error : public DT_Exception {
 public:
  using DT_Exception::DT_Exception;
  ~DT_Error() override;
};

class DRAVI_API DT_Severe_Error : public DT_Exception {
 public:
  using DT_Exception::DT_Exception;
  ~DT_Severe_Error() override;
  int kind() const override;
};

// A failure of the host itself (a malformed file, a missing object): it carries
// its own message text instead of a module's string id (message id 0).
class DRAVI_API DT_Host_Error : public DT_Error {
 public:
  static constexpr int max_text_length = 511;
  DT_Host_Error(const char* where, const char* item_name, const char* text);
  DT_Host_Error(const DT_Host_Error& other);
  DT_Host_Error& operator=(const DT_Host_Error&) = delete;
  ~DT_Host_Error() override;
  const char* what() const noexcept override { return m_text; }

 private:
  char m_text[max_text_length + 1];
};
