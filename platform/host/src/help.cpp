// The host's help library, headless: every help request is recorded and
// reported as `help FILE TOPIC COMMAND`.
#include "dxreg.h"
#include "win32_ui.h"

namespace {

// Commands whose topic argument carries a context number.
constexpr int help_context = 1;
constexpr int help_context_popup = 8;

std::vector<dxreg::help_call>& calls() {
  static auto* c = new std::vector<dxreg::help_call>;
  return *c;
}

}  // namespace

namespace dxreg {

const std::vector<help_call>& help_calls() { return calls(); }
void clear_help_calls() { calls().clear(); }

}  // namespace dxreg

extern "C" int _DoHelp(HWND window, const char* help_file, const char* topic, int command) {
  dxreg::help_call call{window, help_file ? help_file : "", "", command};
  bool numbered = command == help_context || command == help_context_popup;
  if (numbered)
    call.topic = std::to_string(reinterpret_cast<UINT_PTR>(topic));
  else
    call.topic = topic ? topic : "";
  calls().push_back(call);
  win32::ui_report("help " + win32::to_utf8(call.file) + " " +
                   (numbered ? call.topic : win32::quoted(win32::to_utf8(call.topic))) + " " + std::to_string(command));
  return 1;
}
