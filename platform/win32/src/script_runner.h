// The user-action script as the modal pieces of the stand-in take from it.
#pragma once

#include "win32_ui.h"

#include <string>

namespace win32 {

enum class take_result { taken, no_script, ended, failed, interrupted };
// The next action for a message box, file dialog or colour dialog (kind);
// another kind of action fails the script. what names the asker in reports.
take_result take_action(action_kind kind, const std::string& what, script_action& out);
// Fails the script at an action that cannot apply.
void fail_script(int line, const std::string& why);
// A message box while a script is installed.
int scripted_message_box(HWND owner, const std::string& text, const std::string& caption, UINT type);

}  // namespace win32
