// The host's property-tree reader and its loader of printer description files.
#include "pm_object.h"

#include "host_error.h"
#include "win32_platform.h"

#include <nlohmann/json.hpp>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <sstream>
#include <string>

// The parsed file. PM_Object and its iterators share it by shared_ptr, so an iterator's bare node
// pointer stays valid after the object loads another file or is destroyed. The ordered json type
// keeps object entries in the order of the file.
class PM_Tree {
 public:
  nlohmann::ordered_json root;
};

namespace {

using json = nlohmann::ordered_json;

constexpr const char* loader_where = "PM_DRC_Caps_Loader::Load";
constexpr const char* reader_where = "PM_Object::load";
// Larger files are not printer descriptions.
constexpr std::streamoff max_file_size = 16 * 1024 * 1024;
// Deeper nesting is not a printer description either (the files nest five deep);
// the bound keeps every reader of the tree within its stack.
constexpr int max_nesting = 64;

// Tells the two failures apart so that PM_Object::load can word them differently.
enum class description_read { read, not_read, too_large };

// The whole file, read only when it is a file: a FIFO or a device in its
// place is not read, and opening it does not wait for a writer.
description_read read_description_file(const std::string& native, std::string& text) {
  const int fd = ::open(native.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
  if (fd < 0) return description_read::not_read;
  struct stat st;
  description_read result = description_read::read;
  // The check is made on the open descriptor, not on the path, so it speaks of the very file that
  // is read below.
  if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode))
    result = description_read::not_read;
  else if (st.st_size > max_file_size)
    result = description_read::too_large;
  else
    ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
  char buffer[65536];
  // Skipped altogether when the checks above failed. After a failure inside the loop, text may
  // hold part of the file, so it counts only with the answer read.
  while (result == description_read::read) {
    const ssize_t n = ::read(fd, buffer, sizeof buffer);
    // A signal interrupted the read before any byte came; it is tried again.
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) result = description_read::not_read;
    if (n <= 0) break;
    text.append(buffer, static_cast<std::size_t>(n));
    // Checked again while reading, because the file may have grown since fstat gave its size.
    if (static_cast<std::streamoff>(text.size()) > max_file_size) result = description_read::too_large;
  }
  ::close(fd);
  return result;
}

// Whether the nesting of objects and lists in the text stays within max_nesting;
// brackets inside strings do not count.
bool nesting_within_bound(const std::string& text) {
  // A plain scan that needs no recursion, so it can run on any text before the parser does.
  // Malformed text is not judged here; that is left to json::parse.
  int depth = 0;
  bool in_string = false;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    if (in_string) {
      // Steps over the escaped character, so that \" does not end the string and a bracket after
      // it is not counted.
      if (c == '\\')
        ++i;
      else if (c == '"')
        in_string = false;
    } else if (c == '"') {
      in_string = true;
    } else if (c == '{' || c == '[') {
      // The 64th open bracket still passes; the 65th is refused.
      if (++depth > max_nesting) return false;
    } else if (c == '}' || c == ']') {
      --depth;
    }
  }
  return true;
}

// The bytes a text carries: every character must lie in U+0000 .. U+00FF.
bool utf8_to_bytes(const std::string& text, std::string& bytes) {
  // On false, bytes holds what was converted up to the refused character.
  bytes.clear();
  for (std::size_t i = 0; i < text.size(); ++i) {
    unsigned char c = static_cast<unsigned char>(text[i]);
    if (c < 0x80) {
      bytes.push_back(static_cast<char>(c));
      continue;
    }
    // Two-byte forms C2 80 .. C3 BF are the only ones at or below U+00FF.
    if ((c != 0xC2 && c != 0xC3) || i + 1 >= text.size()) return false;
    unsigned char next = static_cast<unsigned char>(text[i + 1]);
    if ((next & 0xC0) != 0x80) return false;
    // The low two bits of the lead byte become the top two of the result. C3 A9 gives C0 | 29,
    // which is the single byte E9.
    bytes.push_back(static_cast<char>(((c & 0x03) << 6) | (next & 0x3F)));
    ++i;
  }
  return true;
}

// The node a path names; null when there is none.
const json* find_node(const json& root, const char* path, char separator) {
  // Walks down from the root one name at a time. With a backslash as separator, sizes\0\name takes
  // the member sizes, its first entry and that entry's name. The result points into the tree and
  // lives as long as it does.
  const json* node = &root;
  if (!path) return nullptr;
  std::string rest(path);
  std::size_t pos = 0;
  while (pos <= rest.size()) {
    std::size_t end = rest.find(separator, pos);
    if (end == std::string::npos) end = rest.size();
    std::string name = rest.substr(pos, end - pos);
    pos = end + 1;
    // Leading, doubled and trailing separators are skipped, and an empty path names the root
    // itself.
    if (name.empty()) continue;
    if (node->is_object()) {
      auto it = node->find(name);
      if (it == node->end()) return nullptr;
      node = &*it;
    } else if (node->is_array()) {
      char* stop = nullptr;
      // strtoul sets errno on overflow but does not clear it on success, so an old value would
      // look like a failure.
      errno = 0;
      unsigned long index = std::strtoul(name.c_str(), &stop, 10);
      // A character left after the digits, as in 2x, means the name is no index.
      if (errno || *stop || index >= node->size()) return nullptr;
      node = &(*node)[index];
    } else {
      // Text, numbers, booleans and null have nothing below them, so a path that goes on past one
      // names nothing.
      return nullptr;
    }
  }
  return node;
}

// The text of a property node; false for keys and lists.
bool property_text(const json& node, std::string& text) {
  // Strings come out as code-page bytes, booleans as 1 or 0, null as an empty text and numbers as
  // json writes them, so 600 gives "600". A string with a character above U+00FF also answers
  // false.
  if (node.is_object() || node.is_array()) return false;
  if (node.is_string()) return utf8_to_bytes(node.get_ref<const std::string&>(), text);
  if (node.is_boolean()) {
    text = node.get<bool>() ? "1" : "0";
    return true;
  }
  if (node.is_null()) {
    text.clear();
    return true;
  }
  text = node.dump();
  return true;
}

// A negative index asks for the node itself. Zero or more picks an entry of it, and then the node
// must be a list long enough to hold that entry.
const json* property_node(const json& root, const char* path, char separator, int index) {
  const json* node = find_node(root, path, separator);
  if (!node) return nullptr;
  if (index >= 0) {
    if (!node->is_array() || static_cast<std::size_t>(index) >= node->size()) return nullptr;
    node = &(*node)[static_cast<std::size_t>(index)];
  }
  return node;
}

// ---- Reading the capabilities, with the place of every fault

class drc_reader {
 public:
  // Keeps the pointer alone, so the file name must outlive the reader.
  explicit drc_reader(const char* file) : m_file(file) {}

  // Does not return, which lets the checks below go straight on with a value known to be good. The
  // place reads like media_capabilities.sizes[2].name.
  [[noreturn]] void fault(const std::string& place, const char* expected) const {
    raise_host_error(loader_where, m_file, "printer description file %s: %s: %s", m_file, place.c_str(), expected);
  }

  // The answer is a reference into the tree, not a copy. The place given is that of the object;
  // the member's name is added for the message when it is missing.
  const json& member(const json& object, const char* name, const std::string& place) const {
    if (!object.is_object()) fault(place, "expected an object");
    auto it = object.find(name);
    if (it == object.end()) fault(place + "." + name, "missing");
    return *it;
  }

  const json& array(const json& object, const char* name, const std::string& place, bool non_empty) const {
    const json& node = member(object, name, place);
    if (!node.is_array()) fault(place + "." + name, "expected a list");
    if (non_empty && node.empty()) fault(place + "." + name, "expected at least one entry");
    return node;
  }

  // Answers converted bytes, not UTF-8, so names compared later are compared in the same form as
  // they are stored.
  std::string text(const json& node, const std::string& place, bool non_empty) const {
    if (!node.is_string()) fault(place, "expected a text");
    std::string bytes;
    if (!utf8_to_bytes(node.get_ref<const std::string&>(), bytes))
      fault(place, "text holds a character above U+00FF (texts carry code-page bytes)");
    if (non_empty && bytes.empty()) fault(place, "expected a non-empty text");
    return bytes;
  }

  // Both bounds are included. A value written as 1.0 is a floating-point number to the parser and
  // is refused, as is true.
  long integer(const json& node, const std::string& place, long low, long high) const {
    if (!node.is_number_integer()) fault(place, "expected a whole number");
    long long value = node.get<long long>();
    if (value < low || value > high) fault(place, "number out of range");
    return static_cast<long>(value);
  }

  float number(const json& node, const std::string& place, double low, double high) const {
    if (!node.is_number()) fault(place, "expected a number");
    double value = node.get<double>();
    // Written as a negated test so that a NaN, for which both comparisons are false, would be
    // refused too.
    if (!(value >= low && value <= high)) fault(place, "number out of range");
    return static_cast<float>(value);
  }

  // Passes a new part through, or reports a null one as out of memory at its place. The caller
  // still has to take ownership of what comes back.
  template <typename T>
  T* made(T* part, const std::string& place) const {
    if (!part)
      raise_host_error(loader_where, m_file, "printer description file %s: %s: out of memory", m_file, place.c_str());
    return part;
  }

 private:
  const char* m_file;
};

std::string at(const std::string& place, std::size_t index) { return place + "[" + std::to_string(index) + "]"; }

// Sizes are read before sources, because each source lists its sizes by name and those names are
// looked up among the ones already read. The caller owns the result.
DT_Media_Capabilities* read_media(const drc_reader& r, const json& root) {
  const std::string place = "media_capabilities";
  const json& media = r.member(root, "media_capabilities", "file");
  std::unique_ptr<DT_Media_Capabilities> caps(r.made(new DT_Media_Capabilities, place));

  const json& sizes = r.array(media, "sizes", place, true);
  for (std::size_t i = 0; i < sizes.size(); ++i) {
    const std::string p = at(place + ".sizes", i);
    const json& s = sizes[i];
    std::unique_ptr<DT_Media_Size> size(r.made(new DT_Media_Size, p));
    size->set_name(r.text(r.member(s, "name", p), p + ".name", true).c_str());
    // The range keeps the cast to unsigned char from losing bits.
    size->set_units_flag(static_cast<unsigned char>(r.integer(r.member(s, "units", p), p + ".units", 0, 255)));
    size->set_size(r.number(r.member(s, "width", p), p + ".width", 0, 1e6),
                   r.number(r.member(s, "height", p), p + ".height", 0, 1e6));
    const json& area = r.array(s, "printable_area", p, true);
    // The count is checked first, since the loop below reads exactly four entries into q.
    if (area.size() != 4) r.fault(p + ".printable_area", "expected four numbers");
    float q[4];
    for (std::size_t k = 0; k < 4; ++k) q[k] = r.number(area[k], at(p + ".printable_area", k), -1e6, 1e6);
    size->set_printable_area(q);
    // Until this point the unique_ptr owns the size; release gives it over to the list.
    caps->sizes().add_size(size.release());
  }

  const json& sources = r.array(media, "sources", place, true);
  for (std::size_t i = 0; i < sources.size(); ++i) {
    const std::string p = at(place + ".sources", i);
    const json& s = sources[i];
    std::unique_ptr<DT_Media_Source> source(r.made(new DT_Media_Source, p));
    std::string name = r.text(r.member(s, "name", p), p + ".name", true);
    // Looked up before this source is added, so a hit means an earlier entry has the same name.
    if (caps->sources().find_source(name.c_str())) r.fault(p + ".name", "paper source named twice");
    source->set_name(name.c_str());
    // Optional, and it may be empty. The reads above have already shown that s is an object.
    if (s.contains("description")) source->set_description(r.text(s["description"], p + ".description", false).c_str());
    const json& names = r.array(s, "sizes", p, true);
    for (std::size_t k = 0; k < names.size(); ++k) {
      std::string size_name = r.text(names[k], at(p + ".sizes", k), true);
      if (!caps->sizes().find_exact(size_name.c_str())) r.fault(at(p + ".sizes", k), "names no media size");
      source->sizes().add_name(size_name.c_str());
    }
    caps->sources().add_source(source.release());
  }
  return caps.release();
}

// Needs at least one entry, and at least one resolution in each. The caller owns the result.
DT_ResColorMem_Capabilities* read_res_color_mem(const drc_reader& r, const json& root) {
  const std::string place = "res_color_mem_capabilities";
  const json& entries = r.array(root, "res_color_mem_capabilities", "file", true);
  std::unique_ptr<DT_ResColorMem_Capabilities> caps(r.made(new DT_ResColorMem_Capabilities, place));
  for (std::size_t i = 0; i < entries.size(); ++i) {
    const std::string p = at(place, i);
    const json& e = entries[i];
    std::unique_ptr<DT_ResColorMem> entry(r.made(new DT_ResColorMem, p));
    entry->set_name(r.text(r.member(e, "name", p), p + ".name", true).c_str());
    entry->set_color_system(static_cast<int>(r.integer(r.member(e, "color_system", p), p + ".color_system", 0, 255)));
    entry->set_color_count(r.integer(r.member(e, "colors", p), p + ".colors", -16777216L, 16777216L));
    entry->set_bits_per_pixel(
        static_cast<int>(r.integer(r.member(e, "bits_per_pixel", p), p + ".bits_per_pixel", 1, 32)));
    // When the member is absent, the entry keeps the memory value it was constructed with.
    if (e.contains("memory")) entry->set_memory(r.integer(e["memory"], p + ".memory", 0, 0x7FFFFFFFL));
    const json& resolutions = r.array(e, "resolutions", p, true);
    for (std::size_t k = 0; k < resolutions.size(); ++k) {
      const std::string q = at(p + ".resolutions", k);
      const json& pair = resolutions[k];
      // A resolution is a pair such as [600, 300]; a single number is refused, even when x and y
      // are equal.
      if (!pair.is_array() || pair.size() != 2) r.fault(q, "expected two numbers (x and y dots per inch)");
      float x = r.number(pair[0], q + "[0]", 1, 100000);
      float y = r.number(pair[1], q + "[1]", 1, 100000);
      entry->resolutions().add_resolution(r.made(new DT_Resolution(x, y), q));
    }
    caps->add_entry(entry.release());
  }
  return caps.release();
}

// The declared type decides how the node is read, so a default that does not fit it is a fault at
// its place. The caller owns the new datum.
DT_Custom_Data* read_datum(const drc_reader& r, const json& node, DT_Custom_Data_Type type, const std::string& p) {
  switch (type) {
    case DK_CUSTOM_LONG:
      // The low bound is written as a difference because 2147483648 does not fit a 32-bit long.
      return r.made(new DT_Std_Long_Custom_Data(r.integer(node, p, -2147483647L - 1, 2147483647L)), p);
    case DK_CUSTOM_BOOLEAN:
      // A boolean default may be written as true or false, or as the whole numbers 1 or 0.
      if (node.is_boolean()) return r.made(new DT_Std_Boolean_Custom_Data(node.get<bool>() ? 1 : 0), p);
      return r.made(new DT_Std_Boolean_Custom_Data(r.integer(node, p, 0, 1) ? 1 : 0), p);
    case DK_CUSTOM_DOUBLE: return r.made(new DT_Std_Double_Custom_Data(r.number(node, p, -1e300, 1e300)), p);
    case DK_CUSTOM_STRING: return r.made(new DT_Std_String_Custom_Data(r.text(node, p, false).c_str()), p);
    // None of the four type names read_custom accepts leads here; raw data ends in the fault
    // below.
    case DK_CUSTOM_RAW: break;
  }
  r.fault(p, "unknown data type");
}

DT_Custom_Capabilities* read_custom(const drc_reader& r, const json& root) {
  const std::string place = "custom_capabilities";
  // The list itself must be present but may be empty, unlike those for sizes, sources and
  // resolutions.
  const json& entries = r.array(root, "custom_capabilities", "file", false);
  std::unique_ptr<DT_Custom_Capabilities> caps(r.made(new DT_Custom_Capabilities, place));
  for (std::size_t i = 0; i < entries.size(); ++i) {
    const std::string p = at(place, i);
    const json& e = entries[i];
    std::unique_ptr<DT_Custom_Capability> capability(r.made(new DT_Custom_Capability, p));
    std::string name = r.text(r.member(e, "name", p), p + ".name", true);
    if (caps->find(name.c_str())) r.fault(p + ".name", "custom capability named twice");
    capability->set_name(name.c_str());
    std::string kind = r.text(r.member(e, "type", p), p + ".type", true);
    // Has no value until the chain below sets it; the last branch does not return, so it is set
    // wherever it is used.
    DT_Custom_Data_Type type;
    if (kind == "long")
      type = DK_CUSTOM_LONG;
    else if (kind == "boolean")
      type = DK_CUSTOM_BOOLEAN;
    else if (kind == "double")
      type = DK_CUSTOM_DOUBLE;
    else if (kind == "string")
      type = DK_CUSTOM_STRING;
    else
      r.fault(p + ".type", "expected \"long\", \"boolean\", \"double\" or \"string\"");
    capability->set_data_type(type);
    // The datum stays owned here and is freed at the end of this pass, also after its pointer was
    // given to the capability.
    std::unique_ptr<DT_Custom_Data> datum(read_datum(r, r.member(e, "default", p), type, p + ".default"));
    // A refused default is reported as out of memory, by handing made a null part.
    if (!capability->set_default_data_value(datum.get())) r.made<DT_Custom_Data>(nullptr, p);
    caps->add_capability(capability.release());
  }
  return caps.release();
}

}  // namespace

// ---- PM_Iterator
PM_Iterator::PM_Iterator(std::shared_ptr<const PM_Tree> tree, const void* node, int depth)
    : m_tree(std::move(tree)), m_node(node), m_depth(depth) {}

PM_Iterator::~PM_Iterator() = default;

// Gives the next child and moves on. For the list [5, {}] it answers "0" as a property, then "1"
// as a key, then false. At the end, name is empty and type is PM_NODE_NONE.
bool PM_Iterator::nextNode(DT_String& name, Node_Type& type) {
  name = "";
  type = PM_NODE_NONE;
  const json* node = static_cast<const json*>(m_node);
  if (!node || m_next >= node->size()) return false;
  const json* child = nullptr;
  if (node->is_object()) {
    // Members of a json object cannot be taken by number, so the place is reached by stepping from
    // the first one on every call.
    auto it = node->begin();
    std::advance(it, static_cast<std::ptrdiff_t>(m_next));
    std::string bytes;
    // A key that does not fit the code page is given as its UTF-8 bytes, so the walk goes on.
    if (!utf8_to_bytes(it.key(), bytes)) bytes = it.key();
    name = bytes.c_str();
    child = &*it;
  } else {
    name.Format("%u", static_cast<unsigned>(m_next));
    child = &(*node)[m_next];
  }
  ++m_next;
  type = child->is_object() ? PM_NODE_KEY : child->is_array() ? PM_NODE_LIST : PM_NODE_PROPERTY;
  return true;
}

// ---- PM_Object
PM_Object::PM_Object(DT_Smart_Pointer<DT_Error_Handler> error_handler) : m_error_handler(error_handler) {}

PM_Object::~PM_Object() = default;

// Answers true or raises an error. The old tree is dropped first, so after a failure the object is
// empty and its lookups answer null, -1 or false.
bool PM_Object::load(const char* path, FileType type, char separator) {
  m_tree.reset();
  m_path = path;
  m_separator = separator;
  if (type != PM_FILE_DRC) raise_host_error(reader_where, path, "file type %d is not read by this host", type);
  std::string text;
  switch (read_description_file(win32::map_path(path ? path : ""), text)) {
    case description_read::read: break;
    case description_read::too_large:
      raise_host_error(reader_where, path, "printer description file %s is too large", path);
    case description_read::not_read:
      raise_host_error(reader_where, path, "printer description file %s cannot be read", path);
  }
  if (!nesting_within_bound(text))
    raise_host_error(reader_where, path, "printer description file %s nests deeper than %d levels", path, max_nesting);
  auto tree = std::make_shared<PM_Tree>();
  try {
    // Safe to recurse into only because the nesting was bounded above.
    tree->root = json::parse(text);
  } catch (const json::exception& error) {
    raise_host_error(reader_where, path, "printer description file %s is not well formed: %s", path, error.what());
  }
  if (!tree->root.is_object())
    raise_host_error(reader_where, path, "printer description file %s: expected an object at the top", path);
  // Set after the last check, so a tree that is held has an object at its top. Iterators of an
  // earlier load keep their own tree.
  m_tree = std::move(tree);
  return true;
}

// Null when nothing is loaded, when the path names nothing, or when it names a property, which has
// no children. Otherwise the caller must delete the iterator.
PM_Iterator* PM_Object::newIterator(const char* path, int depth) const {
  if (!m_tree) return nullptr;
  const json* node = find_node(m_tree->root, path, m_separator);
  if (!node || !(node->is_object() || node->is_array())) return nullptr;
  return new PM_Iterator(m_tree, node, depth);
}

// The length leaves out the closing zero, so a buffer for GetProperty needs one byte more. An
// empty text or null gives 0; -1 means there is no such property.
long PM_Object::getPropertySize(const char* path, int index) const {
  if (!m_tree) return -1;
  const json* node = property_node(m_tree->root, path, m_separator, index);
  std::string text;
  if (!node || !property_text(*node, text)) return -1;
  return static_cast<long>(text.size());
}

bool PM_Object::GetProperty(const char* path, char* buffer, long size, int index) const {
  if (!m_tree || !buffer || size < 0) return false;
  const json* node = property_node(m_tree->root, path, m_separator, index);
  std::string text;
  if (!node || !property_text(*node, text)) return false;
  // A text too long for the buffer is cut, and the answer is still true. "abc" with size 2 gives
  // "ab", with size 3 "abc" without a closing zero, and with size 4 "abc" closed by one.
  std::size_t n = text.size() < static_cast<std::size_t>(size) ? text.size() : static_cast<std::size_t>(size);
  std::memcpy(buffer, text.data(), n);
  if (n < static_cast<std::size_t>(size)) buffer[n] = '\0';
  return true;
}

// Splits at the first bar: "a|b|c" gives "a" and "b|c", and "a|" gives "a" and an empty second
// part. Without a bar, or with nothing before it, the answer is false and both parts are empty.
bool extract_compound_str_ex(const char* compound, DT_String& first, DT_String& second) {
  first = "";
  second = "";
  if (!compound) return false;
  const char* bar = std::strchr(compound, '|');
  if (!bar || bar == compound) return false;
  first = DT_String(compound, static_cast<std::size_t>(bar - compound));
  second = bar + 1;
  return true;
}

// Replaces the last extension, or adds one where there is none: C:\drv\plot.x.hdi gives
// C:\drv\plot.x.DRC. A dot in a folder name does not count, so a.b\plot gives a.b\plot.DRC.
DT_String DK_DRC_Path(const char* driver_path) {
  std::string path(driver_path ? driver_path : "");
  // The extension is the file name's, read by characters of the code page.
  const char* folder_end = win32::last_separator(path.c_str());
  // In a path such as C:plot.hdi, with no separator, the file name starts after the colon.
  if (!folder_end && path.size() > 1 && path[1] == ':') folder_end = path.c_str() + 1;
  const char* name = folder_end ? folder_end + 1 : path.c_str();
  const char* dot = nullptr;
  for (const char* c = name; *c; c = CharNextExA(static_cast<WORD>(GetACP()), c, 0))
    if (*c == '.') dot = c;
  // dot points into path's own buffer, so it is turned into a length before path changes.
  if (dot) path.resize(static_cast<std::size_t>(dot - path.c_str()));
  path += ".DRC";
  return DT_String(path.c_str());
}

// ---- PM_DRC_Caps_Loader
PM_DRC_Caps_Loader::PM_DRC_Caps_Loader() = default;

PM_DRC_Caps_Loader::PM_DRC_Caps_Loader(DT_Smart_Pointer<DT_Error_Handler> error_handler)
    : m_error_handler(error_handler) {}

PM_DRC_Caps_Loader::~PM_DRC_Caps_Loader() = default;

// Answers false when the definition lacks what is needed to find or hold the capabilities; a file
// that cannot be read or is faulty raises an error instead. The policy is not looked at.
bool PM_DRC_Caps_Loader::Load(DT_Smart_Pointer<DT_Plotter_Definition> definition, Load_Policy) {
  if (!definition) return false;
  DT_Smart_Pointer<DT_Meta_Capabilities> meta = definition->get_meta_capabilities();
  DT_Smart_Pointer<DT_Plotter_Capabilities> capabilities = definition->get_plotter_capabilities();
  if (!meta || !capabilities || !*meta->get_driver_path()) return false;

  DT_String path = DK_DRC_Path(meta->get_driver_path());
  PM_Object file(m_error_handler);
  file.load(path, PM_Object::PM_FILE_DRC, '\\');
  // Refers into the tree that file holds, so file must stay alive until the readers below are
  // done.
  const json& root = file.tree()->root;
  drc_reader reader(path);

  // Every part is read before any is installed: a faulty file changes nothing.
  std::unique_ptr<DT_Media_Capabilities> media(read_media(reader, root));
  std::unique_ptr<DT_ResColorMem_Capabilities> rcm(read_res_color_mem(reader, root));
  std::unique_ptr<DT_Custom_Capabilities> custom(read_custom(reader, root));
  DT_Smart_Pointer<DT_Plotter_IO_Capabilities> io = capabilities->get_io_capabilities();
  std::unique_ptr<DT_Plotter_IO_Capabilities> fresh_io;
  // Made when the definition has none, and before the first setter runs, so running out of memory
  // here also leaves the definition as it was.
  if (!io) fresh_io.reset(reader.made(new DT_Plotter_IO_Capabilities, "io"));

  // The unique_ptrs still own the parts and free them when Load returns, so a bare pointer kept
  // past that would dangle.
  capabilities->set_media_capabilities(media.get());
  capabilities->set_res_color_mem_capabilities(rcm.get());
  capabilities->set_custom_capabilities(custom.get());
  if (fresh_io) capabilities->set_io_capabilities(fresh_io.get());
  return true;
}
