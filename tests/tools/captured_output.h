// Text a program part writes to a stream, kept in memory for a test to read.
#pragma once

#include <cstdio>
#include <cstdlib>
#include <string>

struct captured {
  char* text = nullptr;
  std::size_t size = 0;
  std::FILE* file = open_memstream(&text, &size);
  captured() = default;
  captured(const captured&) = delete;
  captured& operator=(const captured&) = delete;
  ~captured() {
    if (file) std::fclose(file);
    std::free(text);
  }
  std::string str() {
    std::fflush(file);
    return std::string(text, size);
  }
};
