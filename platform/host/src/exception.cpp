// The host's exception types.
#include "dt_exception.h"
#include "host_error.h"

#include <cstdarg>
#include <cstdio>
#include <cstring>

DT_Exception::DT_Exception(HINSTANCE module_instance, int message_id, const char* where, const char* item_name,
                           const char* source_id)
    : m_module_instance(module_instance),
      m_message_id(message_id),
      m_trace_depth(0),
      m_where(where),
      m_item_name{},
      m_source_id(source_id),
      m_trace{},
      m_what_text{} {
  copy_item(item_name);
}

void DT_Exception::copy_item(const char* item_name) {
  // The buffer is zeroed first, so a short name leaves no tail of a longer one behind. Null gives
  // an empty name, and a name above max_item_length bytes is cut.
  std::memset(m_item_name, 0, sizeof m_item_name);
  if (item_name) std::memcpy(m_item_name, item_name, strnlen(item_name, max_item_length));
}

DT_Exception::DT_Exception(const DT_Exception& other)
    : std::exception(other), DT_Object(other), m_item_name{}, m_trace{}, m_what_text{} {
  copy_from(other);
}

DT_Exception& DT_Exception::operator=(const DT_Exception& other) {
  // Self-assignment has to stop here: copy_item clears the name buffer before it reads the source,
  // which would then be the same buffer.
  if (this != &other) copy_from(other);
  return *this;
}

void DT_Exception::copy_from(const DT_Exception& other) {
  m_module_instance = other.m_module_instance;
  m_message_id = other.m_message_id;
  m_trace_depth = other.m_trace_depth;
  // The depth is held between 0 and max_trace_depth because it bounds the loop over m_trace below.
  // A depth of -3 becomes 0 and copies no entries.
  if (m_trace_depth < 0) m_trace_depth = 0;
  if (m_trace_depth > max_trace_depth) m_trace_depth = max_trace_depth;
  m_where = other.m_where;
  copy_item(other.m_item_name);
  m_source_id = other.m_source_id;
  std::memset(m_trace, 0, sizeof m_trace);
  for (int i = 0; i < m_trace_depth; ++i) m_trace[i] = other.m_trace[i];
  m_what_text[0] = '\0';
}

DT_Exception::~DT_Exception() = default;

// The text is built anew on each call in a buffer of the exception itself, so the pointer lasts as
// long as the object. With no string resource for id 12 the text is "error 12".
const char* DT_Exception::what() const noexcept {
  if (LoadStringA(m_module_instance, static_cast<UINT>(m_message_id), m_what_text, sizeof m_what_text) <= 0)
    std::snprintf(m_what_text, sizeof m_what_text, "error %d", m_message_id);
  return m_what_text;
}

int DT_Exception::kind() const { return 2; }

DT_Error::~DT_Error() = default;
DT_Severe_Error::~DT_Severe_Error() = default;
int DT_Severe_Error::kind() const { return 4; }

DT_Host_Error::DT_Host_Error(const char* where, const char* item_name, const char* text)
    : DT_Error(nullptr, 0, where, item_name, nullptr), m_text{} {
  if (text) std::memcpy(m_text, text, strnlen(text, max_text_length));
}

DT_Host_Error::DT_Host_Error(const DT_Host_Error& other) : DT_Error(other), m_text{} {
  std::memcpy(m_text, other.m_text, sizeof m_text);
}

DT_Host_Error::~DT_Host_Error() = default;

// The text is formatted on the stack, cut to max_text_length characters, and copied into the
// exception by its constructor before this frame goes away.
void raise_host_error(const char* where, const char* item, const char* format, ...) {
  char text[DT_Host_Error::max_text_length + 1];
  va_list args;
  va_start(args, format);
  std::vsnprintf(text, sizeof text, format, args);
  va_end(args);
  throw DT_Host_Error(where, item, text);
}
