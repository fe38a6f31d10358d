// A copy of the deliverable in a folder of its own, loaded as the host loads
// it, with a plot configuration of the host's; the custom properties opened
// through CustomConfigure under a host window, driven by a script of user
// actions, with the dialog's states, the reports and the items kept for checks.
#pragma once

#include <gtest/gtest.h>

#include <fcntl.h>
#include <linux/fs.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <nlohmann/json.hpp>

#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "dt_custom.h"
#include "dt_plot_configuration.h"
#include "dt_plotter.h"
#include "test_paths.h"
#include "driver_factory.h"
#include "win32_platform.h"
#include "win32_ui.h"

namespace custom_properties_test {

inline std::string read_text(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream all;
  all << in.rdbuf();
  return all.str();
}

inline void write_text(const std::string& path, const std::string& text) {
  std::ofstream(path, std::ios::binary | std::ios::trunc) << text;
}

// One dialog state as printed: the line of each control by id.
struct dialog_snapshot {
  std::string text;
  std::map<int, std::string> controls;

  const std::string& control(int id) const {
    static const std::string none = "(no such control)";
    auto it = controls.find(id);
    return it == controls.end() ? none : it->second;
  }
  bool disabled(int id) const { return control(id).find(" disabled") != std::string::npos; }
  bool hidden(int id) const { return control(id).find(" hidden") != std::string::npos; }
  bool checked(int id) const { return control(id).find(" checked") != std::string::npos; }
  // The " selection N" part, or -1 without one.
  int selection(int id) const {
    const std::string& line = control(id);
    const std::size_t at = line.find(" selection ");
    return at == std::string::npos ? -1 : std::stoi(line.substr(at + 11));
  }
};

inline dialog_snapshot snapshot_of(const std::string& state) {
  dialog_snapshot s;
  s.text = state;
  std::istringstream lines(state);
  for (std::string line; std::getline(lines, line);) {
    if (line.rfind("dialog ", 0) == 0 || line.empty()) continue;
    s.controls[std::stoi(line)] = line;
  }
  return s;
}

// Sets or clears the immutable flag, which holds for root as well.
inline bool set_immutable(const std::string& path, bool on) {
  const int fd = open(path.c_str(), O_RDONLY | O_NONBLOCK);
  if (fd < 0) return false;
  int flags = 0;
  bool ok = ioctl(fd, FS_IOC_GETFLAGS, &flags) == 0;
  if (ok) {
    flags = on ? (flags | FS_IMMUTABLE_FL) : (flags & ~FS_IMMUTABLE_FL);
    ok = ioctl(fd, FS_IOC_SETFLAGS, &flags) == 0;
  }
  close(fd);
  return ok;
}

// The ten values of a paper record, in the file's column order.
using record = std::array<int, 10>;
constexpr const char* tags[10] = {
    "gamma", "bothway", "inkdensity", "delaytime", "feedoffset", "vacuum", "adjustmode", "paperthick", "gap", "roller"};

inline std::string record_text(const record& r) {
  std::string text;
  for (int i = 0; i < 10; ++i) text += std::string("<") + tags[i] + ">" + std::to_string(r[i]) + "</" + tags[i] + ">";
  return text;
}

// Papers 06, 07, 14 and 15 are 2 thick, 17 to 19 are 3, every other paper 1.
inline record default_record(int paper) {
  const int thick = paper == 6 || paper == 7 || paper == 14 || paper == 15 ? 2 : paper >= 17 ? 3 : 1;
  return {1, 1, 0, 0, 0, 0, 0, thick, 0, 0};
}

using records = std::map<std::pair<int, int>, record>;  // (dpi, paper) -> values

// The file in its normal form, with the default records where none is given.
inline std::string definitions_text(const records& given = {}) {
  std::string text = "<tovan>\n";
  for (int dpi : {360, 720}) {
    text += "  <dpi" + std::to_string(dpi) + ">\n";
    for (int paper = 1; paper <= 19; ++paper) {
      char name[16];
      std::snprintf(name, sizeof name, "paper%02d", paper);
      auto it = given.find({dpi, paper});
      text += std::string("    <") + name + ">\n      " +
              record_text(it == given.end() ? default_record(paper) : it->second) + "\n    </" + name + ">\n";
    }
    text += "  </dpi" + std::to_string(dpi) + ">\n";
  }
  return text + "</tovan>\n";
}

class CustomProperties : public testing::Test {
 protected:
  void SetUp() override {
    m_reports.clear();
    m_opened.clear();
    m_ended.clear();
    char pattern[] = "/tmp/tovan_custom.XXXXXX";
    ASSERT_TRUE(mkdtemp(pattern));
    m_folder = pattern;
    const std::string from = win32::map_path(program_folder().c_str());
    std::filesystem::copy_file(from + TOVAN_DELIVERABLE + ".drx", module_file());
    link_platform_libraries(m_folder);
    m_description = nlohmann::json::parse(read_text(from + TOVAN_DELIVERABLE + ".DRC"));
    win32::set_ansi_code_page(code_page());
    win32::set_ui_output([this](const std::string& line) { m_reports.push_back(line); });
    win32::set_dialog_observer([this](win32::dialog_event event, HWND dialog, const win32::script_action*) {
      if (event == win32::dialog_event::opened) m_opened.push_back(snapshot_of(win32::dialog_state(dialog)));
      if (event == win32::dialog_event::ended) m_ended.push_back(snapshot_of(win32::dialog_state(dialog)));
    });
    m_host_window = CreateWindowExA(0,
                                    "STATIC",
                                    "host",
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

  void TearDown() override {
    win32::clear_script();
    win32::set_dialog_observer(nullptr);
    win32::set_ui_output(nullptr);
    win32::set_display(win32::display_kind::true_colour);
    if (m_read_only) make_writable();
    m_configuration_items.clear();
    m_definition = DT_Smart_Pointer<DT_Plotter_Definition>();
    m_handler = DT_Smart_Pointer<DT_Error_Handler>();
    m_factory.reset();
    if (m_module) FreeLibrary(m_module);
    m_module = nullptr;
    if (m_host_window && IsWindow(m_host_window)) DestroyWindow(m_host_window);
    m_host_window = nullptr;
    std::error_code ignored;
    std::filesystem::remove_all(m_folder, ignored);
  }

  static unsigned code_page() {
    const std::string lang = TOVAN_LANG;
    return lang == "ko" ? 949 : lang == "tc" ? 950 : 1252;
  }
  static bool model_b() { return std::string(TOVAN_MODEL) == "mx2"; }

  std::string module_file() const { return m_folder + "/" + m_module_name; }
  std::string description_file() const { return m_folder + "/" + m_description_name; }
  // The module copy goes by another name, its description file by the one given.
  void rename_module(const std::string& module_name, const std::string& description_name) {
    std::filesystem::rename(module_file(), m_folder + "/" + module_name);
    m_module_name = module_name;
    m_description_name = description_name;
  }
  std::string definitions_file() const { return m_folder + "/" + (model_b() ? "tovanmx2.px_" : "tovanmx1.px_"); }

  // The description file's custom capability of a key is taken away.
  void remove_capability(const std::string& key) {
    auto& caps = m_description["custom_capabilities"];
    for (auto it = caps.begin(); it != caps.end(); ++it)
      if ((*it)["name"] == key) {
        caps.erase(it);
        return;
      }
    ADD_FAILURE() << "no capability " << key;
  }
  // The resolution of a resolution/colour/memory entry is replaced.
  void set_entry_resolution(int entry, int dpi) {
    m_description["res_color_mem_capabilities"][entry]["resolutions"] = nlohmann::json::array({{dpi, dpi}});
  }

  // Writes the description file, loads the copy, and gives its definition a
  // configuration of the entry with the custom values.
  void load(int entry, const std::vector<std::pair<std::string, std::string>>& custom = {}) {
    write_text(description_file(), m_description.dump(1, '\t'));
    m_module = LoadLibraryA(win32::windows_path(module_file()).c_str());
    ASSERT_TRUE(m_module) << win32::last_load_error();
    ASSERT_NO_FATAL_FAILURE(make_driver_definition(m_module, m_factory, m_handler, m_definition));
    DT_Plot_Choices choices;
    choices.res_color_mem_entry = entry;
    choices.custom = custom;
    m_definition->set_plotter_configuration(
        DK_Build_Plot_Configuration(*m_definition->get_plotter_capabilities(), *m_factory, choices));
  }

  // Opens the custom properties once with the actions; answers CustomConfigure's result.
  bool configure(const std::string& actions) {
    std::string error;
    EXPECT_TRUE(win32::set_script(actions, &error)) << error;
    const bool ok = m_definition->CustomConfigure(m_host_window);
    EXPECT_EQ(win32::script_error(), "");
    EXPECT_EQ(win32::script_actions_left(), 0u);
    win32::clear_script();
    return ok;
  }

  // A Long or Boolean item's value as a number; "absent" or "no datum" otherwise.
  std::string item(const std::string& key) const {
    DT_Smart_Pointer<DT_Custom_Configurations> custom =
        m_definition->get_plotter_configuration()->get_custom_configuration();
    DT_Smart_Pointer<DT_Custom_Config_Item> found = custom->find(key.c_str());
    if (!found) return "absent";
    DT_Smart_Pointer<DT_Custom_Data> data = found->get_data();
    if (!data) return "no datum";
    if (data->get_type() == DK_CUSTOM_LONG)
      return std::to_string(static_cast<const DT_Std_Long_Custom_Data*>(data.get())->get_value());
    if (data->get_type() == DK_CUSTOM_BOOLEAN)
      return static_cast<const DT_Std_Boolean_Custom_Data*>(data.get())->get_value() ? "true" : "false";
    return "other";
  }

  // The folder and the file beside the module can no longer be written.
  void make_read_only() {
    m_read_only = true;
    if (geteuid() == 0) {
      if (std::filesystem::exists(definitions_file())) {
        ASSERT_TRUE(set_immutable(definitions_file(), true));
      }
      ASSERT_TRUE(set_immutable(m_folder, true));
    } else {
      chmod(definitions_file().c_str(), 0444);
      chmod(m_folder.c_str(), 0555);
    }
  }
  void make_writable() {
    m_read_only = false;
    set_immutable(m_folder, false);
    set_immutable(definitions_file(), false);
    chmod(m_folder.c_str(), 0755);
    chmod(definitions_file().c_str(), 0644);
  }

  std::vector<std::string> message_reports() const {
    std::vector<std::string> out;
    for (const std::string& line : m_reports)
      if (line.rfind("message ", 0) == 0) out.push_back(line);
    return out;
  }

  std::string m_folder;
  std::string m_module_name = std::string(TOVAN_DELIVERABLE) + ".drx";
  std::string m_description_name = std::string(TOVAN_DELIVERABLE) + ".DRC";
  nlohmann::json m_description;
  HMODULE m_module = nullptr;
  std::unique_ptr<DT_Plotter_Class_Factory> m_factory;
  DT_Smart_Pointer<DT_Error_Handler> m_handler;
  DT_Smart_Pointer<DT_Plotter_Definition> m_definition;
  std::vector<DT_Smart_Pointer<DT_Custom_Config_Item>> m_configuration_items;
  HWND m_host_window = nullptr;
  bool m_read_only = false;
  std::vector<std::string> m_reports;
  std::vector<dialog_snapshot> m_opened;
  std::vector<dialog_snapshot> m_ended;
};

}  // namespace custom_properties_test
