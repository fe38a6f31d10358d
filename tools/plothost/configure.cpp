// The custom properties as the host opens them.
#include "configure.h"

#include "interrupt.h"
#include "plot_job.h"
#include "win32_platform.h"
#include "win32_ui.h"
#include "windows.h"

#include <sys/stat.h>

#include <iostream>
#include <iterator>
#include <sstream>

namespace plothost {

namespace {

// True for anything stat can reach, a folder included; a path that can't be examined counts as
// absent.
bool file_exists(const std::string& path) {
  struct stat st {};
  return stat(path.c_str(), &st) == 0;
}

// The user's actions: the file, or standard input.
bool install_actions(const options& options, std::string& error) {
  if (!options.actions.empty()) return win32::set_script_file(options.actions, &error);
  std::ostringstream text;
  text << std::cin.rdbuf();
  return win32::set_script(text.str(), &error);
}

// The host's own window, which the dialog takes as its parent.
class host_window {
 public:
  // A failure leaves m_window null, which the caller has to test through get().
  host_window() {
    m_window = CreateWindowExA(0,
                               "STATIC",
                               "plothost",
                               WS_OVERLAPPED | WS_CAPTION | WS_VISIBLE,
                               0,
                               0,
                               640,
                               480,
                               nullptr,
                               nullptr,
                               nullptr,
                               nullptr);
  }
  ~host_window() {
    // The window may already have been destroyed while the dialogs ran, so the handle is checked
    // first.
    if (m_window && IsWindow(m_window)) DestroyWindow(m_window);
  }
  host_window(const host_window&) = delete;
  host_window& operator=(const host_window&) = delete;
  HWND get() const { return m_window; }

 private:
  HWND m_window = nullptr;
};

bool interrupted() { return interruption() != 0; }

// Prints each dialog's state when it has opened and when it has ended, and
// lets a signal stop the dialogs.
class state_printer {
 public:
  // The observer captures this, so the object must stay in place while registered; that is why
  // copying is deleted and the destructor takes both callbacks out.
  explicit state_printer(std::FILE* out) : m_out(out) {
    win32::set_script_interrupt(interrupted);
    win32::set_dialog_observer([this](win32::dialog_event event, HWND dialog, const win32::script_action*) {
      if (event == win32::dialog_event::before_action) return;
      // Lets run_configure tell a dialog that was cancelled from one that never opened.
      if (event == win32::dialog_event::opened) ++m_opened;
      std::fputs(win32::dialog_state(dialog).c_str(), m_out);
      std::fflush(m_out);
    });
  }
  ~state_printer() {
    win32::set_dialog_observer(nullptr);
    win32::set_script_interrupt(nullptr);
  }
  state_printer(const state_printer&) = delete;
  state_printer& operator=(const state_printer&) = delete;
  int opened() const { return m_opened; }

 private:
  std::FILE* m_out;
  int m_opened = 0;
};

}  // namespace

bool apply_settings_file(const options& options, DT_Plot_Choices& choices, std::string& error,
                         std::vector<std::string>* origins) {
  // Keeps origins parallel to choices.custom: entries already there get an empty origin. With two
  // settings read from the file and one already present, the result is two "file:line" texts
  // followed by one empty text.
  if (origins) origins->assign(choices.custom.size(), std::string());
  if (options.settings.empty()) return true;
  // When configuring, the file may not exist yet, as run_configure writes it at the end. Otherwise
  // a missing file goes on to the reader.
  if (options.configure && !file_exists(options.settings)) return true;
  custom_settings settings;
  std::vector<int> lines;
  if (!read_settings_file(options.settings, settings, error, &lines)) return false;
  if (origins) {
    std::vector<std::string> read;
    for (int line : lines) read.push_back(options.settings + ":" + std::to_string(line));
    origins->insert(origins->begin(), read.begin(), read.end());
  }
  // The file's settings go in front of those already chosen, the same order as the insertion into
  // origins above. Changing one without the other would give settings the wrong origin.
  settings.insert(settings.end(), choices.custom.begin(), choices.custom.end());
  choices.custom = std::move(settings);
  return true;
}

int run_configure(DT_Plotter_Definition& definition, const options& options, std::FILE* out, std::FILE* err) {
  std::string error;
  // Comes first, so actions that can't be read end the run before any window is made.
  if (!install_actions(options, error)) {
    std::fprintf(err, "plothost: actions: %s\n", error.c_str());
    return exit_usage;
  }
  host_window window;
  if (!window.get()) {
    std::fprintf(err, "plothost: cannot make the host window\n");
    return exit_failed;
  }
  {
    // The inner block ends the printer, and with it the callbacks, before the results are examined
    // and the file is written.
    state_printer printer(out);
    // A user who reopens the custom properties: once, and again while actions
    // remain and the last opening took some of them.
    for (;;) {
      // Both counts are taken before the opening, to be compared with the counts after it. With 5
      // actions of which the first opening takes 3, the 2 left cause another opening; with no
      // actions at all the dialog still opens once.
      const std::size_t left = win32::script_actions_left();
      const int opened = printer.opened();
      const bool ok = definition.CustomConfigure(window.get());
      // The host's message loop falls idle: the class library frees its temporary objects.
      win32::process_pending();
      std::fprintf(out, "custom properties: %s\n", ok ? "OK" : "Cancel");
      std::fflush(out);
      if (!IsWindow(window.get())) {
        std::fprintf(err, "plothost: the host window is gone after the custom properties\n");
        return exit_failed;
      }
      // Leaves the loop rather than returning, so the message for an interruption is printed in
      // one place below.
      if (win32::script_interrupted()) break;
      if (printer.opened() == opened) {
        const std::string why = win32::last_dialog_failure();
        std::fprintf(err, "plothost: the custom properties did not open%s%s\n", why.empty() ? "" : ": ", why.c_str());
        win32::clear_script();
        return exit_failed;
      }
      if (win32::script_actions_left() == 0 || !win32::script_error().empty()) break;
      // Nothing was used up, so opening again would repeat without end.
      if (win32::script_actions_left() == left) {
        std::fprintf(err, "plothost: the custom properties took none of the actions left\n");
        win32::clear_script();
        return exit_failed;
      }
    }
  }
  // Both results are copied before the script is cleared.
  const std::string script_error = win32::script_error();
  const bool stopped = win32::script_interrupted();
  win32::clear_script();
  // Stopped by a signal: what the dialogs did is not kept.
  if (stopped || interruption()) {
    std::fprintf(err, "plothost: interrupted; nothing was written\n");
    return exit_failed;
  }
  // The window layer has told the script's error where it stopped the script.
  if (!script_error.empty()) return exit_usage;
  if (options.settings.empty()) return 0;
  // Either pointer may be null, and the lookup is skipped without a configuration, so the one test
  // of custom covers both cases.
  DT_Smart_Pointer<DT_Plotter_Configuration> configuration = definition.get_plotter_configuration();
  DT_Smart_Pointer<DT_Custom_Configurations> custom =
      configuration ? configuration->get_custom_configuration() : DT_Smart_Pointer<DT_Custom_Configurations>();
  if (!custom) {
    std::fprintf(err, "plothost: the configuration holds no custom items\n");
    return exit_failed;
  }
  // Reached after Cancel as well as after OK, since ok is only printed: the file gets whatever the
  // configuration holds now.
  if (!write_settings_file(options.settings, *custom, error)) {
    std::fprintf(err, "plothost: %s\n", error.c_str());
    return exit_failed;
  }
  std::fprintf(out, "wrote the settings to %s\n", options.settings.c_str());
  return 0;
}

}  // namespace plothost
