// Paths as the system's code page spells them: where the folder ends, and
// comparison without regard to letter case, as text and as what the paths
// name on disk. A double-byte character is one character, so its trail byte
// is never taken for a separator or a letter.
#pragma once

#include <cstddef>

// Length of the drive and directory of path, its last separator included
// (0 when path has neither).
std::size_t directory_length(const char* path);

// The file name of path: what follows its last separator or drive.
const char* file_name_part(const char* path);

// True when a and b are the same text but for the case of single-byte letters.
bool same_text_ignoring_case(const char* a, const char* b);

// True when a and b name the same file, or the same folder, on disk however
// they are spelled ("." and "..", doubled separators, links, another case);
// false when either names nothing that opens.
bool same_file_on_disk(const char* a, const char* b);
