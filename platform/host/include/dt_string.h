// The host's text type: bytes in the build's code page.
#pragma once

#include "dt_object.h"

#include <string>

// Holds text in a std::string and converts to and from C strings implicitly. A null pointer counts
// as empty text when constructing from or assigning a lone pointer, appends nothing, and compares
// unequal to every text.
class DRAVI_API DT_String {
 public:
  DT_String() = default;
  DT_String(const char* text) : m_text(text ? text : "") {}  // NOLINT: host texts convert implicitly
  // Copies exactly length bytes, so embedded zero bytes are kept and counted by length().
  DT_String(const char* text, std::size_t length) : m_text(text, length) {}

  const char* c_str() const { return m_text.c_str(); }
  // The pointer belongs to m_text and is good only until this text changes or is destroyed.
  operator const char*() const { return m_text.c_str(); }  // NOLINT
  std::size_t length() const { return m_text.size(); }
  bool is_empty() const { return m_text.empty(); }

  DT_String& operator=(const char* text) {
    m_text = text ? text : "";
    return *this;
  }
  DT_String& operator+=(const char* text) {
    if (text) m_text += text;
    return *this;
  }
  DT_String& operator+=(const DT_String& text) {
    m_text += text.m_text;
    return *this;
  }
  friend DT_String operator+(DT_String a, const DT_String& b) { return a += b; }
  bool operator==(const DT_String& other) const { return m_text == other.m_text; }
  bool operator==(const char* other) const { return other && m_text == other; }

  // printf-style formatting; replaces the text.
  DT_String& Format(const char* format, ...) __attribute__((format(printf, 2, 3)));

 private:
  std::string m_text;
};
