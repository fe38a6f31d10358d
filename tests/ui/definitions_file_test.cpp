// The advanced definitions file: file routines, paper records, defaults and rewrite.
#include <gtest/gtest.h>

#include <stdlib.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <vector>

#include "afxwin.h"
#include "child_process.h"
#include "common/build_identity.h"
#include "ui/definitions_file.h"
#include "ui/dialog_state.h"
#include "win32_platform.h"

namespace {

// Positional, in the order the tags appear in a record: gamma 1, bothway 1, five zeros, then
// paperthick 1 in eighth place, and two zeros for gap and roller. The thicker papers' defaults
// differ from this only in paperthick.
const paper_record default_values{1, 1, 0, 0, 0, 0, 0, 1, 0, 0};

// Compares raw bytes, so a new field takes part without a change here. It relies on the record
// having no padding, since padding bytes could differ between records with equal values.
bool same(const paper_record& a, const paper_record& b) { return std::memcmp(&a, &b, sizeof a) == 0; }

// A fresh temporary folder, and the dialog side's values as a freshly loaded
// module has them, before and after the test.
class DefinitionsFile : public testing::Test {
 protected:
  // The definitions text and the record buffers are globals, so state left by an earlier test has
  // to go before the body runs.
  void SetUp() override {
    reset_dialog_state();
    // mkdtemp writes the chosen name over the six X's, so this must be a writable array and not a
    // pointer to a literal.
    char pattern[] = "/tmp/tovan_defsXXXXXX";
    ASSERT_NE(mkdtemp(pattern), nullptr);
    folder_ = pattern;
  }

  void TearDown() override {
    reset_dialog_state();
    std::filesystem::remove_all(folder_);
  }

  // The Windows form of a file in the folder.
  std::string path(const std::string& name) const { return win32::windows_path(folder_ + "/" + name); }

  // The stream is a temporary that closes at the end of the statement, so the bytes are on file
  // before the routine under test opens it. Binary mode keeps line ends as given.
  void write(const std::string& name, const std::string& bytes) const {
    std::ofstream(folder_ + "/" + name, std::ios::binary) << bytes;
  }

  // A file that is missing gives an empty string, the same as an empty file, so a test that must
  // tell them apart has to check the folder as well.
  std::string read(const std::string& name) const {
    std::ifstream in(folder_ + "/" + name, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
  }

  // Builds the text in the global definitions_text and returns a copy. A call therefore overwrites
  // what a rewrite left there; check that text before calling this.
  static std::string default_text() {
    build_default_definitions();
    return definitions_text;
  }

  // A POSIX path without a trailing slash; path() turns it into the form the routines take.
  std::string folder_;
};

TEST_F(DefinitionsFile, RoutinesReadAndWriteExactCounts) {
  const std::string file = path("a.px_");
  {
    // The inner scope ends the writing handle before the same file is opened for reading below.
    definitions_file_handle out(create_for_write(file.c_str()));
    ASSERT_TRUE(out.is_open());
    EXPECT_EQ(write_exact(out.get(), "0123456789", 10), 10u);
  }
  definitions_file_handle in(open_for_read(file.c_str()));
  ASSERT_TRUE(in.is_open());
  EXPECT_EQ(get_file_size(in.get()), 10u);
  // Zero-filled, so the four bytes read below are already a terminated string for the comparison.
  char buffer[16] = {};
  EXPECT_EQ(read_exact(in.get(), buffer, 4), 4u);
  EXPECT_STREQ(buffer, "0123");
  // Reads are all or nothing: ten bytes less the four already read leaves six, and asking for
  // seven answers 0, not 6.
  EXPECT_EQ(read_exact(in.get(), buffer, 7), 0u);  // only six are left
  EXPECT_EQ(write_exact(in.get(), "x", 1), 0u);    // opened for reading only
}

TEST_F(DefinitionsFile, CreateForWriteTruncatesAndOpenForReadNeedsAFile) {
  write("b.px_", "old contents");
  definitions_file_handle out(create_for_write(path("b.px_").c_str()));
  ASSERT_TRUE(out.is_open());
  // The twelve old bytes are gone as soon as the file is opened, before anything is written.
  EXPECT_EQ(get_file_size(out.get()), 0u);
  EXPECT_EQ(open_for_read(path("missing.px_").c_str()), INVALID_HANDLE_VALUE);
  // Folders missing from the path are not made; the call fails instead.
  EXPECT_EQ(create_for_write(path("no\\such\\folder.px_").c_str()), INVALID_HANDLE_VALUE);
  close_file(INVALID_HANDLE_VALUE);  // harmless
}

TEST_F(DefinitionsFile, ReadRefusesAFileThatDoesNotFitTheText) {
  // Filled with '#' so that a terminator can come only from the read itself. Without one, the
  // length check below would run past the expected end.
  std::vector<char> text(definitions_text_size, '#');
  // The largest file that fits: one byte of the buffer is kept for the terminator.
  write("fits.px_", std::string(definitions_text_size - 1, 'a'));
  EXPECT_EQ(read_definitions_file(path("fits.px_").c_str(), text.data(), text.size()), definitions_read::read);
  EXPECT_EQ(std::strlen(text.data()), definitions_text_size - 1);

  // One byte more fills the buffer exactly and leaves no room for the terminator. The read is
  // refused as a whole and the text emptied, so no cut-off definitions remain to be used.
  write("large.px_", std::string(definitions_text_size, 'a'));
  EXPECT_EQ(read_definitions_file(path("large.px_").c_str(), text.data(), text.size()), definitions_read::unreadable);
  EXPECT_STREQ(text.data(), "");
  EXPECT_EQ(read_definitions_file(path("missing.px_").c_str(), text.data(), text.size()), definitions_read::not_opened);
}

TEST_F(DefinitionsFile, ReadEndsTheTextAfterTheBytesOfThisFile) {
  // A copy is needed because the reads below go into definitions_text, where the default text was
  // built.
  const std::string valid = default_text();
  write("long.px_", valid + "      ");
  // Ten characters short, read over the longer text. If the read did not terminate after its own
  // bytes, the old tail would still be in place and complete the text, and validation would
  // wrongly pass.
  write("short.px_", valid.substr(0, valid.size() - 10));
  ASSERT_EQ(read_definitions_file(path("long.px_").c_str(), definitions_text, sizeof definitions_text),
            definitions_read::read);
  EXPECT_TRUE(validate_definitions(definitions_text));
  ASSERT_EQ(read_definitions_file(path("short.px_").c_str(), definitions_text, sizeof definitions_text),
            definitions_read::read);
  EXPECT_FALSE(validate_definitions(definitions_text));
  // An empty file counts as read, not as a failure; it is validation that turns it down.
  write("empty.px_", "");
  ASSERT_EQ(read_definitions_file(path("empty.px_").c_str(), definitions_text, sizeof definitions_text),
            definitions_read::read);
  EXPECT_FALSE(validate_definitions(definitions_text));
}

// Group 0 has papers 0 to 7 and group 1 has 0 to 10, so two resolutions give 2 * (8 + 11) = 38
// buffers. They are compared pairwise, since a shared buffer would let one paper's settings
// overwrite another's.
TEST_F(DefinitionsFile, EachPaperAndResolutionHasItsOwnBuffer) {
  std::vector<char*> seen;
  for (float resolution : {360.0f, 720.0f}) {
    for (int index = 0; index < 8; ++index) seen.push_back(paper_record_buffer(resolution, 0, index));
    for (int index = 0; index < 11; ++index) seen.push_back(paper_record_buffer(resolution, 1, index));
  }
  for (std::size_t i = 0; i < seen.size(); ++i) {
    ASSERT_NE(seen[i], nullptr) << i;
    for (std::size_t j = 0; j < i; ++j) EXPECT_NE(seen[i], seen[j]) << i << " " << j;
  }
  // A nonzero group selects the same buffers as group 1; the value is not limited to 0 and 1.
  EXPECT_EQ(paper_record_buffer(360.0f, 3, 10), paper_record_buffer(360.0f, 1, 10));
  EXPECT_EQ(paper_record_buffer(600.0f, 0, 0), nullptr);
  // The resolution must match exactly; a near value is not rounded to 360.
  EXPECT_EQ(paper_record_buffer(360.1f, 0, 0), nullptr);
  // The index limit depends on the group: 8 is past the end for group 0 but would be valid for
  // group 1.
  EXPECT_EQ(paper_record_buffer(360.0f, 0, 8), nullptr);
  EXPECT_EQ(paper_record_buffer(720.0f, 1, 11), nullptr);
  EXPECT_EQ(paper_record_buffer(720.0f, 1, -1), nullptr);
}

TEST_F(DefinitionsFile, StoreThenLoadGivesTheStoredValues) {
  // Mixes negative and two-digit values with distinct neighbours, so a lost sign or swapped fields
  // would show in the round trip.
  const paper_record values{7, 0, -50, 50, -70, 4, 3, 15, 4, 3};
  store_paper_record(4, 720.0f, 1, values);
  // The ten pairs of tags take 202 characters and the values 16 (three each for -50 and -70, two
  // each for 50 and 15, one for the other six), which makes 218 with no spaces between.
  EXPECT_EQ(std::strlen(paper_record_buffer(720.0f, 1, 4)), 218u);
  paper_record back{};
  ASSERT_EQ(load_paper_record(4, 720.0f, 1, back), 1);
  EXPECT_TRUE(same(back, values));
  // The same paper at the other resolution and the other group's paper 4 stay empty.
  paper_record untouched = default_values;
  // An empty buffer answers 0 and leaves the caller's record alone, so values set beforehand
  // survive a failed load.
  EXPECT_EQ(load_paper_record(4, 360.0f, 1, untouched), 0);
  EXPECT_EQ(load_paper_record(4, 720.0f, 0, untouched), 0);
  EXPECT_TRUE(same(untouched, default_values));
}

TEST_F(DefinitionsFile, StoreAndLoadWithoutABufferDoNothing) {
  // Neither store has a buffer: 600 is no known resolution, and index 11 is one past the end of
  // group 1.
  store_paper_record(0, 600.0f, 0, default_values);
  store_paper_record(11, 360.0f, 1, default_values);
  // Nines differ from both zeros and the defaults, so a load that wrote something despite
  // answering 0 would be noticed.
  paper_record values{9, 9, 9, 9, 9, 9, 9, 9, 9, 9};
  EXPECT_EQ(load_paper_record(0, 600.0f, 0, values), 0);
  EXPECT_EQ(load_paper_record(8, 720.0f, 0, values), 0);
  EXPECT_EQ(values.gamma, 9);
  // An out-of-range store must not spill into a neighbour, so the whole set of buffers is checked
  // for being empty.
  for (const auto& buffer : paper_record_buffers) EXPECT_EQ(buffer[0], '\0');
}

// The slot is the index, plus 8 for a nonzero group, plus 32 for exactly 720. Index 4 in group 1
// at 720 gives 4 + 8 + 32 = 44. Unlike paper_record_buffer, this does not refuse odd input: other
// resolutions count as 360, and the index is clamped to its group, so -3 becomes 0 (slot 40 at
// 720) and 1000 becomes 10 (slot 18 at 360).
TEST(DefaultsSlotIndex, AddsTheGroupAndTheResolution) {
  struct row {
    int index;
    float resolution;
    int group;
    int slot;
  };
  const row rows[] = {
      {4, 360.0f, 1, 12},
      {4, 720.0f, 1, 44},
      {0, 360.0f, 0, 0},
      {7, 720.0f, 0, 39},
      {10, 360.0f, 1, 18},
      {10, 720.0f, 1, 50},
      {5, 720.0f, 2, 45},
      {0, 600.0f, 0, 0},
      {0, 719.99f, 1, 8},
      {8, 360.0f, 0, 7},
      {-3, 720.0f, 1, 40},
      {1000, 360.0f, 1, 18},
  };
  for (const row& r : rows)
    EXPECT_EQ(defaults_slot_index(r.index, r.resolution, r.group), r.slot)
        << r.index << " " << r.resolution << " " << r.group;
}

TEST(PaperDefaults, HoldThePaperThicknessOfEachUsedSlot) {
  EXPECT_EQ(paper_defaults[44].paperthick, 1);
  EXPECT_EQ(paper_defaults[45].paperthick, 2);
  for (int slot = 0; slot < paper_default_slot_count; ++slot) {
    // Turns a slot back into a paper number from 1, the same for both resolutions: slot 45 gives
    // 45 % 32 + 1 = 14, whose thickness is 2.
    const int paper = slot % 32 + 1;
    // The slots for papers 20 to 32 belong to no paper and must stay zero in all fields, gamma and
    // bothway included.
    paper_record expected{};
    if (paper <= 19) {
      expected = default_values;
      if (paper == 6 || paper == 7 || paper == 14 || paper == 15) expected.paperthick = 2;
      if (paper >= 17) expected.paperthick = 3;
    }
    EXPECT_TRUE(same(paper_defaults[slot], expected)) << slot;
  }
}

TEST_F(DefinitionsFile, DefaultFileHoldsTheDefaultTextAndFillsEveryRecord) {
  const std::string file = path(build_identity::definitions_file_name);
  // Text from earlier must be replaced, not added to.
  std::strcpy(definitions_text, "previous text");
  ASSERT_TRUE(write_default_definitions(file.c_str()));
  const std::string written = read(build_identity::definitions_file_name);
  EXPECT_EQ(written.size(), 9487u);
  // The file and the text in memory must agree byte for byte, with no terminator written out.
  EXPECT_EQ(written, definitions_text);

  // Takes the generated text apart into the record buffers, so the loop checks text and table
  // against each other through the slot index.
  fill_paper_records(definitions_text);
  for (float resolution : {360.0f, 720.0f}) {
    for (int group : {0, 1}) {
      for (int index = 0; index < (group ? 11 : 8); ++index) {
        paper_record values{};
        ASSERT_EQ(load_paper_record(index, resolution, group, values), 1);
        EXPECT_TRUE(same(values, paper_defaults[defaults_slot_index(index, resolution, group)]))
            << resolution << " " << group << " " << index;
      }
    }
  }
}

// The text is built before the file is attempted, so a failed write still leaves complete defaults
// to work with.
TEST_F(DefinitionsFile, DefaultTextStaysInMemoryWhenTheFileCannotBeWritten) {
  EXPECT_FALSE(write_default_definitions(path("missing\\tovanmx1.px_").c_str()));
  EXPECT_EQ(std::strlen(definitions_text), 9487u);
}

TEST_F(DefinitionsFile, RewriteWritesEveryRecordInItsNormalForm) {
  std::string text = default_text();
  // The search resumes two characters on, past the inserted pair. Resuming at the next character
  // would find the same newline again and never end.
  for (std::size_t at = text.find('\n'); at != std::string::npos; at = text.find('\n', at + 2))
    text.replace(at, 1, "\r\n");
  for (std::size_t at = text.find("><"); at != std::string::npos; at = text.find("><", at + 4))
    text.replace(at, 2, ">  <");
  ASSERT_TRUE(validate_definitions(text.c_str()));
  // The rewrite works from the records and not from the text they came from, which is why the
  // altered line ends and spaces vanish from the result.
  fill_paper_records(text.c_str());

  const std::string file = path(build_identity::definitions_file_name);
  ASSERT_TRUE(rewrite_definitions(file.c_str()));
  EXPECT_EQ(read(build_identity::definitions_file_name), default_text());
}

TEST_F(DefinitionsFile, RewriteCarriesStoredValuesUnclamped) {
  fill_paper_records(default_text().c_str());
  // Values such as -99, 500 and 1000 must come back as stored; limiting them is not the rewrite's
  // job.
  const paper_record values{7, 2, -99, 500, 1000, 9, 8, 0, -1, 12};
  store_paper_record(5, 360.0f, 1, values);  // paper 14

  const std::string file = path(build_identity::definitions_file_name);
  ASSERT_TRUE(rewrite_definitions(file.c_str()));
  const std::string written = read(build_identity::definitions_file_name);
  ASSERT_TRUE(validate_definitions(written.c_str()));
  EXPECT_EQ(written, definitions_text);

  char record[paper_record_buffer_size];
  // The two helpers signal success differently: extract_paper_record answers 0 and
  // parse_record_values answers 1.
  ASSERT_EQ(extract_paper_record(written.c_str(), "paper14", "dpi360", record, sizeof record), 0);
  paper_record back{};
  ASSERT_EQ(parse_record_values(record, back), 1);
  EXPECT_TRUE(same(back, values));
  ASSERT_EQ(extract_paper_record(written.c_str(), "paper14", "dpi720", record, sizeof record), 0);
  ASSERT_EQ(parse_record_values(record, back), 1);
  // Storing at 360 must not touch the same paper at 720, which keeps its default thickness of 2.
  EXPECT_EQ(back.paperthick, 2);
}

TEST_F(DefinitionsFile, RewriteGivesARecordWithoutAllTagsItsDefaults) {
  fill_paper_records(default_text().c_str());
  // Group 1, index 9 is paper 8 + 9 + 1 = 18. Only two of the ten tags are present.
  std::strcpy(paper_record_buffer(720.0f, 1, 9), "<gamma>2</gamma><bothway>0</bothway>");  // paper 18
  std::strcpy(paper_record_buffer(360.0f, 0, 0), "");

  const std::string file = path(build_identity::definitions_file_name);
  ASSERT_TRUE(rewrite_definitions(file.c_str()));
  const std::string written = read(build_identity::definitions_file_name);
  ASSERT_TRUE(validate_definitions(written.c_str()));
  char record[paper_record_buffer_size];
  ASSERT_EQ(extract_paper_record(written.c_str(), "paper18", "dpi720", record, sizeof record), 0);
  paper_record back{};
  ASSERT_EQ(parse_record_values(record, back), 1);
  // The tags that were present keep their values, gamma 2 and bothway 0, and the rest come from
  // the paper's own defaults, hence paperthick 3 and not 1. The extra parentheses keep the macro
  // from splitting the braces at their commas.
  EXPECT_TRUE(same(back, (paper_record{2, 0, 0, 0, 0, 0, 0, 3, 0, 0})));
  ASSERT_EQ(extract_paper_record(written.c_str(), "paper01", "dpi360", record, sizeof record), 0);
  ASSERT_EQ(parse_record_values(record, back), 1);
  // An empty record is filled from the defaults throughout.
  EXPECT_TRUE(same(back, default_values));
}

TEST_F(DefinitionsFile, FailedRewriteKeepsTheNewTextInMemory) {
  fill_paper_records(default_text().c_str());
  store_paper_record(0, 360.0f, 0, paper_record{2, 1, 0, 0, 0, 0, 0, 1, 0, 0});
  EXPECT_FALSE(rewrite_definitions(path("missing\\tovanmx1.px_").c_str()));
  // Sixteen characters cover the whole gamma element, so this matches only if the stored 2 has
  // replaced the default 1.
  EXPECT_EQ(std::strncmp(definitions_text + 39, "<gamma>2</gamma>", 16), 0);
}

// Lists what is in the folder, leftovers included. The order is unspecified, so compare the result
// directly only when one name is expected.
std::vector<std::string> names_in(const std::string& folder) {
  std::vector<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(folder)) names.push_back(entry.path().filename());
  return names;
}

// Whatever stops the rewrite before every byte is out, the old file stays as
// it was and nothing else is left beside it.
TEST_F(DefinitionsFile, ARewriteThatCannotWriteEveryByteLeavesTheOldFileAsItWas) {
  const std::string name = build_identity::definitions_file_name;
  // The added ending makes the old file differ from any text a rewrite produces, so even a
  // complete replacement would be noticed.
  const std::string old_bytes = default_text() + "<!-- the user's file -->";
  const struct {
    const char* what;
    // Called inside the child, so the failure it sets up does not carry over to the next case or
    // to the final rewrite.
    std::function<void()> arm;
    rlim_t size_limit;  // for the child that rewrites; RLIM_INFINITY for none
  } cases[] = {
      {"the file cannot be made",
       [&name] { win32::fail_file_calls(name.c_str(), win32::file_failure::create); },
       RLIM_INFINITY},
      {"the disk is full",
       [&name] { win32::fail_file_calls(name.c_str(), win32::file_failure::write); },
       RLIM_INFINITY},
      {"a file-size limit below the text", [] {}, 3000},
      {"a file-size limit of 0", [] {}, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // Puts the old file back for each case, so that one case's damage cannot be blamed on the
    // next.
    write(name, old_bytes);
    fill_paper_records(default_text().c_str());
    store_paper_record(0, 360.0f, 0, paper_record{2, 0, 5, 5, 5, 1, 1, 5, 1, 1});
    const std::string file = path(name);
    // The child answers 0 when the rewrite reports failure, 1 when it claims success and 2 when
    // the limit could not be set, so a broken setup does not pass as a failed rewrite.
    const int status = in_child([&] {
      c.arm();
      if (c.size_limit != RLIM_INFINITY) {
        // Writing past the limit raises SIGXFSZ, which ends the process by default. Ignored, it
        // lets the write fail with an error the rewrite can handle.
        signal(SIGXFSZ, SIG_IGN);
        // A limit of 3000 stops the output partway through, while 0 stops it at the first byte.
        const rlimit limit{c.size_limit, c.size_limit};
        if (setrlimit(RLIMIT_FSIZE, &limit) != 0) return 2;
      }
      return rewrite_definitions(file.c_str()) ? 1 : 0;
    });
    EXPECT_EQ(status, 0) << "the rewrite answers that it failed";
    EXPECT_TRUE(read(name) == old_bytes) << "the old file changed";
    // The single name shows that no partly written file stays behind.
    EXPECT_EQ(names_in(folder_), std::vector<std::string>{name});
  }
  // Without a limit the same rewrite replaces the file whole.
  ASSERT_TRUE(rewrite_definitions(path(name).c_str()));
  // The records stored in the parent during the last case are still in memory, so this rewrite
  // writes those values out.
  EXPECT_NE(read(name).find("<gamma>2</gamma><bothway>0</bothway><inkdensity>5</inkdensity><delaytime>5</delaytime>"
                            "<feedoffset>5</feedoffset><vacuum>1</vacuum><adjustmode>1</adjustmode>"
                            "<paperthick>5</paperthick><gap>1</gap><roller>1</roller>"),
            std::string::npos);
  EXPECT_EQ(names_in(folder_), std::vector<std::string>{name});
}

// A link in the file's place is replaced by the file; what it points to stays.
TEST_F(DefinitionsFile, ARewriteReplacesALinkAndNotWhatItPointsTo) {
  const std::string name = build_identity::definitions_file_name;
  write("victim", "keep");
  std::filesystem::create_symlink(folder_ + "/victim", folder_ + "/" + name);
  // The second link points to a file that does not exist; writing through it would create that
  // file.
  std::filesystem::create_symlink(folder_ + "/nothing", folder_ + "/dangling" + name);
  fill_paper_records(default_text().c_str());
  for (const std::string& link : {name, "dangling" + name}) {
    ASSERT_TRUE(rewrite_definitions(path(link).c_str())) << link;
    // is_symlink looks at the link itself, whereas reading the name would follow it and could not
    // tell the two apart.
    EXPECT_FALSE(std::filesystem::is_symlink(folder_ + "/" + link)) << link;
    EXPECT_TRUE(read(link) == default_text()) << link;
  }
  EXPECT_EQ(read("victim"), "keep");
  // Shows that the dangling link was not followed on writing.
  EXPECT_FALSE(std::filesystem::exists(folder_ + "/nothing"));
}

// A FIFO or a device in the file's place is no file: it is not read, and
// opening it does not wait for a writer.
TEST_F(DefinitionsFile, APipeOrADeviceIsNoFileToRead) {
  // Nothing ever opens the other end, so an ordinary blocking open for reading would wait forever.
  ASSERT_EQ(mkfifo((folder_ + "/fifo.px_").c_str(), 0644), 0);
  // The devices would otherwise look readable: /dev/null as an empty file and /dev/zero as one
  // without an end.
  for (const std::string& file : {path("fifo.px_"), std::string("/dev/null"), std::string("/dev/zero")}) {
    const int status = in_child([&file] {
      char text[64];
      return read_definitions_file(file.c_str(), text, sizeof text) == definitions_read::not_opened ? 0 : 1;
    });
    EXPECT_EQ(status, 0) << file;
  }
}

TEST(DefinitionsPath, JoinsTheFolderAndTheFileNameOfThePrinterModel) {
  const std::string name = std::string("tovan") + TOVAN_MODEL + ".px_";
  EXPECT_EQ(std::string(build_identity::definitions_file_name), name);
  char out[64];
  ASSERT_TRUE(make_definitions_path("C:\\Kivadex\\drv\\", out, sizeof out));
  EXPECT_EQ(std::string(out), "C:\\Kivadex\\drv\\" + name);
  // The folder takes 15 characters and the name at least 9, so 20 bytes cannot hold the path. The
  // result is emptied rather than cut short, so no wrong file can be named by it.
  char small[20] = "unchanged";
  EXPECT_FALSE(make_definitions_path("C:\\Kivadex\\drv\\", small, sizeof small));
  EXPECT_STREQ(small, "");
}

}  // namespace

namespace {

// The fixtures' reset puts back every value the dialog side keeps across openings.
TEST(DialogState, ResetGivesTheValuesOfAFreshlyLoadedModule) {
  // Only its address is used, to give display_palette a non-null value; the reset must clear the
  // pointer before this local goes away.
  CPalette palette;
  std::strcpy(definitions_text, "<paper>");
  std::strcpy(paper_record_buffers[3], "<gamma>2</gamma>");
  std::strcpy(definitions_directory, "C:\\drv\\");
  std::strcpy(definitions_path, "C:\\drv\\tovanmx1.px_");
  definitions_valid = 1;
  settings_saved_flag = 1;
  paper_slot_index = 5;
  paper_settings.paperthick = 4;
  display_palette = &palette;
  reset_dialog_state();
  // Counts zero bytes over the whole array, because a check for an empty string would miss old
  // text left behind the first terminator.
  EXPECT_EQ(std::count(std::begin(definitions_text), std::end(definitions_text), '\0'), sizeof definitions_text);
  for (const auto& buffer : paper_record_buffers)
    EXPECT_EQ(std::count(std::begin(buffer), std::end(buffer), '\0'), sizeof buffer);
  EXPECT_STREQ(definitions_directory, "");
  EXPECT_STREQ(definitions_path, "");
  EXPECT_EQ(definitions_valid, 0);
  EXPECT_EQ(settings_saved_flag, 0);
  EXPECT_EQ(paper_slot_index, 0);
  EXPECT_EQ(paper_settings.paperthick, 0);
  EXPECT_EQ(display_palette, nullptr);
}

}  // namespace
