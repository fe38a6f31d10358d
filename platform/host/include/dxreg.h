// The host's help library (dxreg6, dxreg7 by host interface): _DoHelp opens a
// topic of a help file. Headless: every call is recorded and reported as
// `help FILE TOPIC COMMAND` (win32_ui.h's sink).
#pragma once

#include "windows.h"

#include <string>
#include <vector>

// Commands: 0 opens the topic named by the text; 1 (context) and 8 (context
// popup) take a context number in place of the text pointer.
extern "C" __attribute__((visibility("default"))) int _DoHelp(HWND window, const char* help_file, const char* topic,
                                                              int command);

namespace dxreg {

struct help_call {
  HWND window;
  std::string file;
  std::string topic;  // the text, or the context number in decimal
  int command;
};
__attribute__((visibility("default"))) const std::vector<help_call>& help_calls();
__attribute__((visibility("default"))) void clear_help_calls();

}  // namespace dxreg
