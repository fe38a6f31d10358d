// The paper names of each paper source as the host's media names carry them.
// Texts are in the build's code page; position p of source s is row p of the
// paper-size table of source s, and the last name of every source is "UserDefined".
#pragma once

namespace paper_names {

constexpr int source_count = 5;  // 0 roll, 1 save roll, 2 borderless roll, 3 manual feed, 4 paper tray

// Number of names of a paper source (13, 9, 11, 9, 9); 0 for an unknown source.
int count(int source);

// Name at a position of a paper source; null outside the source's range.
const char* name(int source, int position);

}  // namespace paper_names
