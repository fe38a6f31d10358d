// The user's choices against what the module offers.
#include "suggestions.h"

#include "settings_file.h"
#include "text.h"

#include <algorithm>
#include <cctype>

namespace plothost {

namespace {

// Edits (insert, delete, replace) from one name to the other, letter case aside.
std::size_t distance(const std::string& a, const std::string& b) {
  // One row of the edit table stands for the whole of it: after round i, row[j] is the number of
  // edits from the first i characters of a to the first j of b. It starts as j insertions, so an
  // empty a answers b.size().
  std::vector<std::size_t> row(b.size() + 1);
  for (std::size_t j = 0; j <= b.size(); ++j) row[j] = j;
  for (std::size_t i = 1; i <= a.size(); ++i) {
    std::size_t diagonal = row[0];
    row[0] = i;
    for (std::size_t j = 1; j <= b.size(); ++j) {
      // The old row[j] is saved before it is overwritten, because the next column needs it as its
      // diagonal.
      const std::size_t above = row[j];
      // tolower is undefined for negative values, which a plain char can give for bytes from 0x80
      // up, hence the casts.
      const bool same =
          std::tolower(static_cast<unsigned char>(a[i - 1])) == std::tolower(static_cast<unsigned char>(b[j - 1]));
      // The three terms are a deletion, an insertion and a replacement that is free for equal
      // letters. For "ab" and "AC" the row goes 0 1 2, then 1 0 1, then 2 1 1, so the distance is
      // 1.
      row[j] = std::min({row[j] + 1, row[j - 1] + 1, diagonal + (same ? 0 : 1)});
      diagonal = above;
    }
  }
  return row[b.size()];
}

const char* type_name(DT_Custom_Data_Type type) {
  switch (type) {
    case DK_CUSTOM_LONG: return "whole number";
    case DK_CUSTOM_BOOLEAN: return "true or false";
    case DK_CUSTOM_DOUBLE: return "number";
    case DK_CUSTOM_STRING: return "text";
    case DK_CUSTOM_RAW: return "data (cannot be set)";
  }
  return "unknown";
}

// Each entry begins with a newline rather than ending with one, so the list can follow the colon
// of an error message directly.
std::string sources_text(const DT_Media_Capabilities& media) {
  std::string text;
  for (int s = 0; s < media.sources().get_count(); ++s) {
    DT_Smart_Pointer<DT_Media_Source> source = media.sources().get_source(s);
    text += std::string("\n  ") + source->get_name() + "  " + terminal_text(source->get_description());
  }
  return text;
}

std::string sizes_text(const DT_Media_Source& source) {
  std::string text;
  // Numbers are shown from 1 while entries are counted from 0: entry 0 is listed as "#1", the form
  // that check_media accepts as a size.
  for (int p = 0; p < source.sizes().get_count(); ++p)
    text += "\n  #" + std::to_string(p + 1) + "  \"" + terminal_text(source.sizes().get_entry(p)->get_name()) + "\"";
  return text;
}

bool check_media(const DT_Media_Capabilities& media, const DT_Plot_Choices& choices, std::string& error) {
  // A module that lists no sources gives nothing to check against, so any choice passes.
  if (media.sources().get_count() == 0) return true;
  // With no source chosen, the size is checked against the first one.
  DT_Smart_Pointer<DT_Media_Source> source = choices.media_source.empty()
                                                 ? media.sources().get_source(0)
                                                 : media.sources().find_source(choices.media_source.c_str());
  if (!source) {
    error = "no paper source \"" + choices.media_source + "\"; the paper sources:" + sources_text(media);
    return false;
  }
  // "#N" is the N-th size, looked up once the source is known to be there.
  const bool numbered = choices.media_name.size() > 1 && choices.media_name[0] == '#';
  // An empty size passes, and so does "#3", without its number being compared with the count here.
  // A lone "#" is looked up as a name.
  if (choices.media_name.empty() || numbered || source->sizes().contains(choices.media_name.c_str())) return true;
  error = std::string("paper source ") + source->get_name() + " holds no size \"" +
          terminal_text(choices.media_name.c_str()) + "\"; its sizes (by name or number):" + sizes_text(*source);
  return false;
}

bool check_custom_keys(const DT_Custom_Capabilities& keys, const DT_Plot_Choices& choices,
                       const std::vector<std::string>& origins, std::string& error) {
  // Stops at the first unknown key, so one error is reported at a time. Only the key is checked,
  // not its value.
  for (std::size_t i = 0; i < choices.custom.size(); ++i) {
    const std::string& key = choices.custom[i].first;
    if (keys.find(key.c_str())) continue;
    std::vector<std::string> names;
    for (int k = 0; k < keys.get_count(); ++k) names.push_back(keys.get_capability(k)->get_name());
    // origins runs parallel to choices.custom but may be shorter; a key without an origin gets no
    // prefix.
    const std::string origin = i < origins.size() && !origins[i].empty() ? origins[i] + ": " : std::string();
    error = origin + "the printer has no custom key " + key;
    const std::vector<std::string> closest = closest_names(key, names);
    // A printer without any custom keys yields no names, and the "closest" part is then left out.
    for (std::size_t c = 0; c < closest.size(); ++c) error += (c == 0 ? "; the closest: " : ", ") + closest[c];
    error += " (--describe lists them all)";
    return false;
  }
  return true;
}

}  // namespace

std::vector<std::string> closest_names(const std::string& name, const std::vector<std::string>& candidates,
                                       std::size_t count) {
  std::vector<std::pair<std::size_t, std::string>> ranked;
  for (const std::string& c : candidates) ranked.emplace_back(distance(name, c), c);
  // Only the distances are compared and the sort is stable, so equally close names stay in the
  // order of the candidates. There is no limit on the distance: even quite different names are
  // offered.
  std::stable_sort(ranked.begin(), ranked.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
  std::vector<std::string> out;
  for (std::size_t i = 0; i < ranked.size() && i < count; ++i) out.push_back(ranked[i].second);
  return out;
}

bool check_choices(const DT_Plotter_Capabilities& capabilities, const DT_Plot_Choices& choices,
                   const std::vector<std::string>& origins, std::string& error) {
  // Media come before custom keys, so when both are wrong the error is about the paper. A null
  // capabilities object skips its check.
  if (DT_Smart_Pointer<DT_Media_Capabilities> media = capabilities.get_media_capabilities();
      media && !check_media(*media, choices, error))
    return false;
  DT_Smart_Pointer<DT_Custom_Capabilities> keys = capabilities.get_custom_capabilities();
  return !keys || check_custom_keys(*keys, choices, origins, error);
}

std::string custom_keys_text(const DT_Custom_Capabilities& keys) {
  std::string text = "custom keys: " + std::to_string(keys.get_count()) + "\n";
  for (int k = 0; k < keys.get_count(); ++k) {
    DT_Smart_Pointer<DT_Custom_Capability> key = keys.get_capability(k);
    std::string value;
    // The text is written into value within this statement, while the temporary pointer still
    // holds the datum. A kind without a text form shows "-" as its default.
    const bool shown = custom_datum_text(key->get_default_data_value().get(), value);
    // 40 and 14 are minimum widths: padded never cuts, so a longer name or type pushes the rest of
    // its line to the right.
    text += "  " + padded(key->get_name(), 40) + " " + padded(type_name(key->get_data_type()), 14) + " default " +
            (shown ? value : std::string("-")) + "\n";
  }
  return text;
}

}  // namespace plothost
