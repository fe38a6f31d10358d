// The writer list, loading the BMP writer module by name, writing a file through
// a file descriptor, and checkpointing.
#include <gtest/gtest.h>

#include <stdlib.h>
#include <unistd.h>

#include <cstring>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "engine_holders.h"
#include "win32_platform.h"

namespace {

// The list ends with a null pointer, which is what stops the loop. The names are copied into
// strings, so the result does not depend on the engine's list staying as it is.
std::vector<std::string> writer_names() {
  std::vector<std::string> names;
  for (const char* const* n = ieRep->writerList(ieListWriters); *n; ++n) names.emplace_back(*n);
  return names;
}

// Gives every test an empty writer list and a new folder of its own, and removes both the listed
// writers and the files afterwards.
class WriterTest : public EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    ieTestResetWriters();
    // mkdtemp writes the chosen name over the X characters, so this has to be a writable array and
    // not a pointer to a literal.
    char pattern[] = "/tmp/imgeng_writers_XXXXXX";
    ASSERT_NE(::mkdtemp(pattern), nullptr);
    folder_ = pattern;
  }
  void TearDown() override {
    ieTestResetWriters();
    // The files go first because rmdir removes just an empty folder. A name that was handed out
    // but never written makes unlink fail, which does no harm here.
    for (const std::string& f : files_) ::unlink(f.c_str());
    ::rmdir(folder_.c_str());
    EngineTest::TearDown();
  }
  // A Windows path in the test's folder, removed afterwards.
  std::string file(const char* name) {
    // This records the name without creating the file. The host path is kept for the removal, and
    // the caller gets the Windows form that the engine takes.
    files_.push_back(folder_ + "/" + name);
    return win32::windows_path(files_.back());
  }
  // A file that cannot be opened gives an empty vector, so callers assert the size before they
  // index into it.
  std::vector<std::uint8_t> read(const std::string& windows_path) {
    std::ifstream in(win32::map_path(windows_path.c_str()), std::ios::binary);
    return std::vector<std::uint8_t>(std::istreambuf_iterator<char>(in), {});
  }
  std::string folder_;
  std::vector<std::string> files_;
};

// Reads four bytes, lowest first; the caller makes sure that at + 3 is inside. The top byte is
// made unsigned before the shift because 128 or more would not fit a signed int.
std::uint32_t le32(const std::vector<std::uint8_t>& b, std::size_t at) {
  return b[at] | b[at + 1] << 8 | b[at + 2] << 16 | std::uint32_t(b[at + 3]) << 24;
}

TEST_F(WriterTest, LoadingTheModuleByNameAddsBmpOnce) {
  EXPECT_TRUE(writer_names().empty());
  // The counter runs on across tests, so the starting value is kept and compared.
  int loads = ieTestCounters().writer_module_loads;
  ASSERT_EQ(ieRep->loadWriterModule("imgbmpwr.dll", 0), 1) << win32::last_load_error();
  EXPECT_EQ(writer_names(), std::vector<std::string>{"BMP"});
  // The module name is matched without regard to case: the second call succeeds without another
  // load or a second BMP entry.
  EXPECT_EQ(ieRep->loadWriterModule("IMGBMPWR.DLL", 0), 1);
  EXPECT_EQ(ieTestCounters().writer_module_loads, loads + 1);
  EXPECT_EQ(writer_names(), std::vector<std::string>{"BMP"});
  // A request for no kind of entry still returns a list, one that holds just the closing null.
  EXPECT_EQ(ieRep->writerList(0)[0], nullptr);
}

TEST_F(WriterTest, AModuleThatCannotBeLoadedAddsNothing) {
  EXPECT_EQ(ieRep->loadWriterModule("nosuchwr.dll", 0), 0);
  EXPECT_EQ(ieRep->loadWriterModule("", 0), 0);
  EXPECT_EQ(ieRep->loadWriterModule(nullptr, 0), 0);
  // A library that is no writer module: the Win32 layer has no writer entry.
  EXPECT_EQ(ieRep->loadWriterModule("libwin32.so", 0), 0);
  EXPECT_TRUE(writer_names().empty());
}

TEST_F(WriterTest, BmpWriterWritesRgbRowsBottomUp) {
  ASSERT_EQ(ieRep->loadWriterModule("imgbmpwr.dll", 0), 1);
  image_ptr image = make_image(2, 2, iePixelRgb32);
  context_ptr wc(image->makeWriteContext(ieSizeFull, 0));
  // All colour values differ, so a swapped row, pixel or colour order would show in the file.
  const std::uint8_t top[8] = {10, 20, 30, 0, 40, 50, 60, 0};
  const std::uint8_t bottom[8] = {1, 2, 3, 0, 4, 5, 6, 0};
  wc->writeRow(0, 0, 2, top);
  wc->writeRow(0, 1, 2, bottom);
  file_desc_ptr desc(ieFileDescConstructor1(file("page.bmp").c_str()));
  ASSERT_TRUE(desc);
  ASSERT_EQ(ieRep->writeImage("BMP", image.get(), desc.get()), 1);
  std::vector<std::uint8_t> bmp = read(desc->name());
  // The headers take 14 + 40 bytes. Two pixels of 3 bytes make 6, padded to 8, and two rows bring
  // the file to 70 bytes.
  ASSERT_EQ(bmp.size(), 54u + 2 * 8);
  EXPECT_EQ(bmp[0], 'B');
  EXPECT_EQ(bmp[1], 'M');
  EXPECT_EQ(le32(bmp, 2), bmp.size());
  // Byte 18 of a BMP file starts the width and byte 28 the bits per pixel. At 24 bits the fourth
  // byte of each pixel is left out.
  EXPECT_EQ(le32(bmp, 18), 2u);
  EXPECT_EQ(bmp[28], 24);
  // The bottom row comes first, each pixel as blue, green, red, with two zero bytes closing each
  // row.
  const std::uint8_t rows[16] = {3, 2, 1, 6, 5, 4, 0, 0, 30, 20, 10, 60, 50, 40, 0, 0};
  EXPECT_EQ(std::memcmp(bmp.data() + 54, rows, 16), 0);
}

TEST_F(WriterTest, BmpWriterKeepsThePaletteAndTheInk) {
  ASSERT_EQ(ieRep->loadWriterModule("imgbmpwr.dll", 0), 1);
  std::uint8_t table[256 * 4] = {};
  table[4 * 7] = 200;  // entry 7 red
  table[4 * 7 + 3] = 255;
  space_ptr space(csSpaceRepConstructor1(csRgb, 256, 0, table, 0));
  image_ptr index(ieImgRepConstructor2(ieSize{3, 1}, iePixelIndex8, space.get(), ieSizeAny));
  ASSERT_EQ(index->fill(7, ieSizeFull, ieOffsetOrigin, 0), 1);
  file_desc_ptr desc(ieFileDescConstructor1(file("index.bmp").c_str()));
  ASSERT_EQ(ieRep->writeImage("BMP", index.get(), desc.get()), 1);
  std::vector<std::uint8_t> bmp = read(desc->name());
  // The palette takes 256 entries of 4 bytes, and the three index pixels are padded to 4 bytes.
  ASSERT_EQ(bmp.size(), 54u + 1024 + 4);
  EXPECT_EQ(bmp[28], 8);
  // Entry 7 starts at byte 82 of the file. Its red is the third byte, whereas in the engine's
  // table it is the first.
  EXPECT_EQ(bmp[54 + 4 * 7 + 2], 200);  // blue, green, red
  EXPECT_EQ(bmp[54 + 1024], 7);

  image_ptr bits = make_image(9, 1, iePixelBitonal);
  // Inks column 8 alone, the first one in the second byte of the row.
  ASSERT_EQ(bits->fill(1, ieSize{1, 1}, ieOffset{8, 0}, 0), 1);
  file_desc_ptr bits_desc(ieFileDescConstructor1(file("bits.bmp").c_str()));
  ASSERT_EQ(ieRep->writeImage("BMP", bits.get(), bits_desc.get()), 1);
  bmp = read(bits_desc->name());
  // Two palette entries take 8 bytes, and nine columns need 2 bytes, padded to 4. The pixels
  // therefore start at byte 62.
  ASSERT_EQ(bmp.size(), 54u + 8 + 4);
  EXPECT_EQ(bmp[28], 1);
  EXPECT_EQ(bmp[54], 255);  // entry 0 white
  EXPECT_EQ(bmp[58], 0);    // entry 1 black
  EXPECT_EQ(bmp[62], 0);
  EXPECT_EQ(bmp[63], 0x80);
}

TEST_F(WriterTest, WritingNeedsAListedTypeAndANamedFile) {
  image_ptr image = make_image(2, 2, iePixelRgb32);
  file_desc_ptr named(ieFileDescConstructor1(file("x.bmp").c_str()));
  // Must come before the module is loaded, while the list is still empty.
  EXPECT_EQ(ieRep->writeImage("BMP", image.get(), named.get()), 0);  // no writer yet
  ASSERT_EQ(ieRep->loadWriterModule("imgbmpwr.dll", 0), 1);
  // Unlike the module's file name, the writer type is matched with regard to case.
  EXPECT_EQ(ieRep->writeImage("bmp", image.get(), named.get()), 0);
  // A null name still makes a descriptor, with an empty name; it is the write that refuses it.
  file_desc_ptr unnamed(ieFileDescConstructor1(nullptr));
  ASSERT_TRUE(unnamed);
  EXPECT_STREQ(unnamed->name(), "");
  EXPECT_EQ(ieRep->writeImage("BMP", image.get(), unnamed.get()), 0);
}

TEST(FileDescriptors, AreCountedAndGoWithTheirLastReference) {
  int alive = ieTestCounters().file_descs_alive;
  // Held in a raw pointer because the test counts the references by hand. The descriptor starts
  // with one, so addRef() brings it to two and it takes two releases to end it.
  ieFileDescRep* desc = ieFileDescConstructor1(nullptr);
  ASSERT_NE(desc, nullptr);
  desc->addRef();
  EXPECT_EQ(desc->references(), 2);
  desc->release();
  EXPECT_EQ(ieTestCounters().file_descs_alive, alive + 1);
  desc->release();
  EXPECT_EQ(ieTestCounters().file_descs_alive, alive);
}

TEST_F(WriterTest, CheckpointingNeedsAnExistingFolder) {
  std::string folder = win32::windows_path(folder_);
  EXPECT_EQ(ieRep->checkpointing(2048, folder.c_str(), 1), 1);
  EXPECT_EQ(ieRep->checkpointFolder(), folder);
  EXPECT_EQ(ieRep->checkpointing(2048, (folder + "\\missing").c_str(), 1), 0);
  // A refused call also drops the folder that the earlier call had set.
  EXPECT_STREQ(ieRep->checkpointFolder(), "");
  EXPECT_EQ(ieRep->checkpointing(2048, "", 1), 0);
  EXPECT_EQ(ieRep->checkpointing(2048, nullptr, 1), 0);
  // The folder is good here; the 0 in the last argument is what makes the call fail.
  EXPECT_EQ(ieRep->checkpointing(2048, folder.c_str(), 0), 0);
  ieTestSwitch().refuse_checkpointing = true;
  // The same call succeeded at the start of the test, so the refusal comes from the switch.
  EXPECT_EQ(ieRep->checkpointing(2048, folder.c_str(), 1), 0);
}

}  // namespace
