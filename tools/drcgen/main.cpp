// Writes a deliverable's printer description file: the model's template with
// the media sizes of every paper source, named as the build language names
// them, and the custom capabilities of every custom-configuration key.
//
// usage: drcgen TEMPLATE.json OUTPUT.DRC
#include "common/custom_config_keys.h"
#include "common/paper_names.h"
#include "common/paper_tables.h"

#include <nlohmann/json.hpp>

#include <cstdio>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>

namespace {

using json = nlohmann::ordered_json;

constexpr double mm_per_dot = 25.4 / 360.0;  // the tables count dots at 360 dpi
constexpr const char* user_defined = "UserDefined";

// Code-page bytes as the file carries them: byte b becomes the character U+00b.
std::string bytes_as_text(const char* bytes) {
  std::string out;
  // Read as unsigned, since a plain char may be negative for bytes from 0x80 on and would then
  // pass the ASCII test.
  for (const unsigned char* p = reinterpret_cast<const unsigned char*>(bytes); *p; ++p) {
    if (*p < 0x80) {
      out.push_back(static_cast<char>(*p));
    } else {
      // Two-byte UTF-8: 0xE9 becomes 0xC0 | 3 = 0xC3, then 0x80 | 0x29 = 0xA9.
      out.push_back(static_cast<char>(0xC0 | (*p >> 6)));
      out.push_back(static_cast<char>(0x80 | (*p & 0x3F)));
    }
  }
  return out;
}

// 720 dots give 50.8 mm.
double mm(std::int32_t dots) { return dots * mm_per_dot; }

// The printable area is two ranges, across and then down, both starting at 0. All lengths must
// already be in millimetres.
json size_entry(const std::string& name, double width, double height, double printable_width, double printable_height) {
  json size;
  size["name"] = name;
  size["units"] = 1;
  size["width"] = width;
  size["height"] = height;
  size["printable_area"] = json::array({0.0, printable_width, 0.0, printable_height});
  return size;
}

enum class key_kind { text, boolean, number };

// The kind follows from the key's position alone, so a key added to the list takes the kind of the
// range it falls in. The upper end of the boolean range is exclusive, and whatever lies outside
// the first two ranges is a number.
key_kind kind_of(int key) {
  if (key <= custom_key::ie_module_name) return key_kind::text;
  if (key >= custom_key::change_color && key < custom_key::compare1_index_color) return key_kind::boolean;
  return key_kind::number;
}

bool fail(const std::string& message) {
  std::cerr << "drcgen: " << message << "\n";
  return false;
}

// Returns false after printing the reason, and out may then be half filled. Entries missing from
// the template that are read with at() throw instead, which main catches. The JSON type keeps
// insertion order, so the order of assignments here is the order in the file.
bool generate(const json& model, json& out) {
  out = json::object();
  if (!model.contains("DPIA_directory")) return fail("template has no DPIA_directory");
  out["DPIA_directory"] = model["DPIA_directory"];

  const json& media = model.at("media_capabilities");
  const json& sources = media.at("sources");
  if (sources.size() != static_cast<std::size_t>(paper_names::source_count))
    return fail("template must name five paper sources");
  double user_width = media.at("user_defined_size_mm").at(0).get<double>();
  double user_height = media.at("user_defined_size_mm").at(1).get<double>();

  json sizes = json::array();
  json out_sources = json::array();
  for (int s = 0; s < paper_names::source_count; ++s) {
    const paper_size_table& table = paper_size_tables[s];
    // Names and table rows are matched by index, so unequal lengths would pair names with wrong
    // sizes or read past an end.
    if (paper_names::count(s) != table.row_count) return fail("paper names and paper table differ in length");
    // A copy, so the template's own fields of the source are kept and only "sizes" is set.
    json source = sources[static_cast<std::size_t>(s)];
    json names = json::array();
    for (int p = 0; p < table.row_count; ++p) {
      const paper_size_row& row = table.rows[p];
      std::string name = bytes_as_text(paper_names::name(s, p));
      names.push_back(name);
      bool known = false;
      for (const json& size : sizes)
        if (size["name"] == name) known = true;
      if (known) {
        // Sizes are looked up by name alone, so a name may be defined once. The user-defined size
        // may recur because it has the same template measures in every source.
        if (name != user_defined) return fail("paper name " + name + " stands for two sizes");
        continue;
      }
      if (std::string(row.name) == user_defined)
        sizes.push_back(size_entry(name, user_width, user_height, user_width, user_height));
      else
        sizes.push_back(
            size_entry(name, mm(row.width), mm(row.height), mm(row.printable_width), mm(row.printable_height)));
    }
    source["sizes"] = names;
    out_sources.push_back(source);
  }
  out["media_capabilities"] = {{"sources", out_sources}, {"sizes", sizes}};
  out["res_color_mem_capabilities"] = model.at("res_color_mem_capabilities");

  const json& defaults = model.at("custom_defaults");
  json custom = json::array();
  for (int key = 0; key < custom_config_key_count; ++key) {
    const std::string name = custom_config_keys[key];
    json capability;
    capability["name"] = name;
    switch (kind_of(key)) {
      case key_kind::text:
        capability["type"] = "string";
        // A key absent from the template gets an empty string, false or 0 according to its kind; a
        // template value of another type throws.
        capability["default"] = defaults.value(name, std::string());
        break;
      case key_kind::boolean:
        capability["type"] = "boolean";
        capability["default"] = defaults.value(name, false);
        break;
      case key_kind::number:
        capability["type"] = "long";
        capability["default"] = defaults.value(name, 0);
        break;
    }
    custom.push_back(capability);
  }
  out["custom_capabilities"] = custom;
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) {
    std::cerr << "usage: drcgen TEMPLATE.json OUTPUT.DRC\n";
    return 2;
  }
  std::ifstream in(argv[1]);
  if (!in) {
    std::cerr << "drcgen: cannot read " << argv[1] << "\n";
    return 1;
  }
  json out;
  try {
    // Runs before the output is opened, so a bad template leaves an existing output file as it
    // was.
    if (!generate(json::parse(in), out)) return 1;
  } catch (const json::exception& error) {
    std::cerr << "drcgen: " << argv[1] << ": " << error.what() << "\n";
    return 1;
  }
  std::ofstream file(argv[2], std::ios::binary);
  file << out.dump(1, '\t', true) << "\n";
  // A stream that failed to open stays failed through the write, so opening needs no check of its
  // own.
  if (!file) {
    std::cerr << "drcgen: cannot write " << argv[2] << "\n";
    return 1;
  }
  return 0;
}
