// Command line of the host program.
#include "options.h"

#include "win32_platform.h"
#include "win32_ui.h"

#include <cstdlib>
#include <cstring>
#include <filesystem>

namespace plothost {

namespace {

// Turns the argument list into an options structure, or into a message saying why it can't.
// parse_options first collects the values as typed, checking numbers and colours on the way, and
// only after the loop applies defaults, tests the paths against the code page and makes them
// absolute. Messages can therefore quote what the user wrote. driver_argument is a separate early
// scan, since the code page those tests rely on depends on the module. Nothing here opens a file.
constexpr long largest_number = 100000;
// The largest value of 24 bits, 16777215 in decimal.
constexpr long long largest_colour = 0xFFFFFF;

// Accepts a decimal number between smallest and largest_number and leaves value untouched
// otherwise. The whole text must be used up: "12" passes, while "12x" and an empty string fail.
// Input too big for a long is clamped by strtol to its limit, which the range test then refuses.
bool take_number(const char* text, int& value, long smallest) {
  char* end = nullptr;
  long n = std::strtol(text, &end, 10);
  if (!*text || *end || n < smallest || n > largest_number) return false;
  value = static_cast<int>(n);
  return true;
}

// The custom properties' colour items hold 0xBBGGRR: nothing outside 24 bits.
bool is_colour_key(const std::string& key) {
  // Matched at the end of the key, so every key with this ending is held to the colour range. The
  // size test comes first because the subtraction would wrap around for a shorter key.
  const std::string suffix = "IndexColor";
  return key.size() >= suffix.size() && key.compare(key.size() - suffix.size(), suffix.size(), suffix) == 0;
}

bool is_colour_value(const std::string& value) {
  char* end = nullptr;
  // Base 0 lets the prefix choose the notation: "255" and "0xFF" are the same colour, while a
  // leading zero means octal, so "010" is 8.
  const long long n = std::strtoll(value.c_str(), &end, 0);
  return !value.empty() && !*end && n >= 0 && n <= largest_colour;
}

// A colon in second place marks a drive; a leading backslash covers network paths and paths from
// the root of the current drive.
bool is_absolute_windows(const std::string& path) {
  return (path.size() > 1 && path[1] == ':') || (!path.empty() && path[0] == '\\');
}

// A path given on the command line, in the Windows form the host hands on.
std::string windows_form(const std::string& path, const std::string& current_folder) {
  // Converted before the test, because a POSIX path that starts with a slash shows only in its
  // Windows form that it is absolute. Without a known current folder a relative path stays
  // relative.
  std::string w = win32::windows_path(path);
  if (is_absolute_windows(w) || current_folder.empty()) return w;
  return current_folder + "\\" + w;
}

// A path the host opens itself, made absolute now: a dialog may change the
// current folder before the file is read or written.
std::string absolute_form(const std::string& path, const std::string& current_folder) {
  // An empty path means the option was not given and must stay empty; joining it to the folder
  // would turn "none" into a folder name.
  if (path.empty() || path[0] == '/' || current_folder.empty()) return path;
  // The current folder arrives in Windows form and is mapped back to a host path first.
  // lexically_normal works on the text alone, so the file need not exist yet: folder "/jobs" and
  // "../a.png" give "/a.png".
  return std::filesystem::path(win32::map_path(current_folder.c_str()) + "/" + path).lexically_normal().string();
}

// Every path reaches the module in its code page: one that the code page cannot
// hold would name another file.
bool fits_code_page(const char* option, const std::string& path, std::string& error) {
  // The process's code page, which main has set from the module's language before parsing.
  const unsigned code_page = GetACP();
  const std::string missing = win32::missing_character(path, code_page);
  if (missing.empty()) return true;
  error = std::string(option) + " " + path + ": code page " + std::to_string(code_page) +
          " of the deliverable has no character \"" + missing + "\"";
  return false;
}

}  // namespace

// Reports no errors: a trailing --driver without a value yields an empty string, and parse_options
// produces the message for it later.
std::string driver_argument(int argc, const char* const* argv) {
  for (int i = 1; i + 1 < argc; ++i)
    if (std::strcmp(argv[i], "--driver") == 0) return argv[i + 1];
  return std::string();
}

// The copy limit and the default output name are written out by hand here, so a change to
// largest_number or to the default in parse_options has to be repeated in this text.
const char* usage_text() {
  return "usage: plothost --driver FILE.drx [options] [PLOT.hpgl]\n"
         "       plothost --driver FILE.drx --configure [--actions FILE] [--settings FILE]\n"
         "  --driver FILE.drx        the driver module to load\n"
         "  --describe               print what the module tells the host, plot nothing\n"
         "  --configure              open the driver's custom properties, plot nothing\n"
         "  --actions FILE           the user's actions in the dialogs (default: standard input)\n"
         "  --settings FILE          custom settings kept between runs: a plot uses them,\n"
         "                           --configure starts from them and writes them back\n"
         "  --output FILE|-          where the printer data goes (default plot.pwg; - is\n"
         "                           standard output); a file is replaced only when the\n"
         "                           plot succeeded\n"
         "  --preview FILE.png       a picture of the page, decoded from the printer data\n"
         "  PLOT.hpgl                an HP-GL/2 plot file; without one, the test chart\n"
         "choices of the plot configuration:\n"
         "  --media-source P0..P4    paper source\n"
         "  --media NAME|#N          media name of the source, or its N-th size\n"
         "  --res-entry N            resolution/colour/memory entry\n"
         "  --resolution N           resolution within the entry\n"
         "  --copies N               number of copies, 1 to 100000 (the further ones are\n"
         "                           replayed from the device's spool file)\n"
         "  --custom KEY=VALUE       a custom setting (repeatable)\n";
}

// Stops at the first problem, and out may then be partly filled, so callers should use it only
// after parse_result::ok.
parse_result parse_options(int argc, const char* const* argv, const std::string& current_folder, options& out,
                           std::string& error) {
  // Kept apart from out.output so that the default name is applied only when the user named no
  // output.
  bool output_given = false;
  for (int i = 1; i < argc; ++i) {
    const std::string a = argv[i];
    const bool has_value = i + 1 < argc;
    // Consumes the option's value by advancing i, so it may be called only once has_value is known
    // to be true. On failure argv[i] is already the refused text that the message quotes.
    auto number = [&](int& value, long smallest = 0) {
      if (take_number(argv[++i], value, smallest)) return true;
      error = a + " takes a number from " + std::to_string(smallest) + " to " + std::to_string(largest_number) +
              ", not \"" + argv[i] + "\"";
      return false;
    };
    if (a == "--help" || a == "-h") return parse_result::help;
    if (a == "--describe") {
      out.describe = true;
    } else if (a == "--configure") {
      // A lone "-" is too short to count as an option and is taken as the plot file.
      out.configure = true;
    } else if (!a.empty() && a[0] == '-' && a.size() > 1) {
      if (!has_value) {
        // Reached only when the option is the last argument, to tell a known option lacking its
        // value from an unknown one. A new option with a value needs an entry here as well as a
        // branch below.
        static const char* const with_value[] = {"--driver",
                                                 "--media-source",
                                                 "--media",
                                                 "--res-entry",
                                                 "--resolution",
                                                 "--copies",
                                                 "--custom",
                                                 "--output",
                                                 "--preview",
                                                 "--actions",
                                                 "--settings"};
        bool known = false;
        for (const char* o : with_value) known = known || a == o;
        error = known ? a + " takes a value" : "unknown option " + a;
        return parse_result::failed;
      }
      if (a == "--driver") {
        out.driver_given = argv[++i];
      } else if (a == "--media-source") {
        out.choices.media_source = argv[++i];
      } else if (a == "--media") {
        out.choices.media_name = argv[++i];
      } else if (a == "--res-entry") {
        if (!number(out.choices.res_color_mem_entry)) return parse_result::failed;
      } else if (a == "--resolution") {
        if (!number(out.choices.resolution)) return parse_result::failed;
      } else if (a == "--copies") {
        if (!number(out.choices.copies, 1)) return parse_result::failed;
      } else if (a == "--custom") {
        const std::string setting = argv[++i];
        // Split at the first equals sign, so the value may contain more of them: "A=b=c" sets A to
        // "b=c". An empty key is refused; an empty value passes unless the key is a colour.
        const std::size_t eq = setting.find('=');
        if (eq == std::string::npos || eq == 0) {
          error = "--custom takes KEY=VALUE, not \"" + setting + "\"";
          return parse_result::failed;
        }
        if (is_colour_key(setting.substr(0, eq)) && !is_colour_value(setting.substr(eq + 1))) {
          error = "--custom " + setting.substr(0, eq) + " takes a colour from 0 to 0xFFFFFF, not \"" +
                  setting.substr(eq + 1) + "\"";
          return parse_result::failed;
        }
        // Appended and never merged, so a repeated key stays in the list twice, in command-line
        // order.
        out.choices.custom.emplace_back(setting.substr(0, eq), setting.substr(eq + 1));
      } else if (a == "--output") {
        out.output = argv[++i];
        output_given = true;
      } else if (a == "--preview") {
        out.preview = argv[++i];
      } else if (a == "--actions") {
        out.actions = argv[++i];
      } else if (a == "--settings") {
        out.settings = argv[++i];
      } else {
        error = "unknown option " + a;
        return parse_result::failed;
      }
    } else if (out.plot_file.empty()) {
      out.plot_file = a;
    } else {
      error = "only one plot file, not also " + a;
      return parse_result::failed;
    }
  }
  if (out.driver_given.empty()) {
    error = "--driver FILE.drx is missing";
    return parse_result::failed;
  }
  // With --describe or --configure the output stays empty unless given, and so no destination is
  // set below.
  if (!output_given && !out.describe && !out.configure) out.output = "plot.pwg";
  // Holds pointers into out, so the check reads the final values; when an option is repeated, only
  // its last path is tested.
  const struct {
    const char* option;
    std::string* path;
  } paths[] = {{"--driver", &out.driver_given},
               {"--output", &out.output},
               {"--preview", &out.preview},
               {"--actions", &out.actions},
               {"--settings", &out.settings},
               {"plot file", &out.plot_file}};
  // Done before any path is rewritten, so the message shows the path as the user typed it.
  for (const auto& p : paths)
    if (!fits_code_page(p.option, *p.path, error)) return parse_result::failed;
  out.driver = windows_form(out.driver_given, current_folder);
  // Standard output is a device the plot is copied to when it is done.
  if (!out.output.empty())
    out.choices.destination = windows_form(out.output == "-" ? "/dev/stdout" : out.output, current_folder);
  // These copies must be taken before the loop below overwrites the paths with their absolute
  // forms.
  out.plot_file_given = out.plot_file;
  out.preview_given = out.preview;
  for (std::string* path : {&out.preview, &out.actions, &out.settings, &out.plot_file})
    *path = absolute_form(*path, current_folder);
  return parse_result::ok;
}

}  // namespace plothost
