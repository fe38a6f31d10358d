// Tables and lookups that are the same in every language, compiled with each
// language's texts so that the texts and their readers link together.
#include "common/lang/paper_name_lists.h"
#include "common/option_tables.h"
#include "common/paper_names.h"

#include <iterator>

const option_row gamma_table[4] = {
    {"1.5", 150},
    {"1.8", 180},
    {"2.2", 220},
    {"", 0},
};

int option_row_count(const option_row* table) {
  int count = 0;
  while (table[count].name[0] != '\0') ++count;
  return count;
}

int media_name_count(const char (*names)[option_name_size]) {
  int count = 0;
  while (names[count][0] != '\0') ++count;
  return count;
}

namespace paper_names {

namespace {

struct name_list {
  const char* const* names;
  int count;
};

const name_list lists[source_count] = {
    {roll_names, static_cast<int>(std::size(roll_names))},
    {save_roll_names, static_cast<int>(std::size(save_roll_names))},
    {borderless_roll_names, static_cast<int>(std::size(borderless_roll_names))},
    {manual_feed_names, static_cast<int>(std::size(manual_feed_names))},
    {paper_tray_names, static_cast<int>(std::size(paper_tray_names))},
};

}  // namespace

int count(int source) {
  if (source < 0 || source >= source_count) return 0;
  return lists[source].count;
}

const char* name(int source, int position) {
  if (position < 0 || position >= count(source)) return nullptr;
  return lists[source].names[position];
}

}  // namespace paper_names
