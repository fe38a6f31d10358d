// Output names in a double-byte code page: on a Traditional Chinese system the
// character 功 is the bytes A5 5C, whose trail byte is no folder separator.
#include "handover_fixture.h"

#include <sys/stat.h>

#include <cerrno>

namespace {

constexpr const char* gong = "\xA5\x5C";           // 功 in code page 950
constexpr const char* gong_utf8 = "\xE5\x8A\x9F";  // the file system's name

class CodePageOutputTest : public HandOverTest {
 protected:
  void SetUp() override {
    HandOverTest::SetUp();
    m_code_page = GetACP();
    win32::set_ansi_code_page(950);
  }
  void TearDown() override {
    win32::set_ansi_code_page(m_code_page);
    for (const std::string& f : m_files) std::remove(f.c_str());
    for (const std::string& f : m_folders) ::rmdir(f.c_str());
    HandOverTest::TearDown();
  }

  // Runs one hand-over of a page with one red pixel and answers the place of the
  // status window's right-hand picture, which tells its template apart.
  RECT hand_over(const page_choice& choice, const std::string& output_name) {
    RASTER_Driver& d = prepare(choice);
    m_plot_job.set_output_name(output_name.c_str());
    put(2, 2, 0x0000FF);
    d.end_picture();
    m_copies = d.m_copies;
    RECT picture{};
    win32::window_info dialog;
    EXPECT_TRUE(win32::window_state(status_window_values.dialog, dialog));
    for (HWND child : dialog.children) {
      win32::window_info info;
      if (win32::window_state(child, info) && info.class_name == "Static" && info.place.left > dialog.place.left + 100)
        picture = info.place;
    }
    if (IsWindow(status_window_values.dialog)) DestroyWindow(status_window_values.dialog);
    m_device.reset();
    return picture;
  }

  static bool same(const RECT& a, const RECT& b) {
    return a.left == b.left && a.top == b.top && a.right == b.right && a.bottom == b.bottom;
  }

  UINT m_code_page = 1252;
  int m_copies = 0;
  std::vector<std::string> m_files;
  std::vector<std::string> m_folders;
};

TEST_F(CodePageOutputTest, ANameEndingInATrailByteIsANamedFile) {
  // The window of a plain named file is the one a named file takes.
  page_choice plain;
  const RECT named_file = hand_over(plain, windows_folder() + "page.prn");
  m_files.push_back(output_path());

  for (int copies : {1, 3}) {
    page_choice choice;
    choice.copies = copies;
    m_output_file = std::string(gong_utf8) + ".prn";
    const std::string name = windows_folder() + gong + ".prn";
    const RECT picture = hand_over(choice, name);
    m_files.push_back(output_path());
    EXPECT_EQ(m_copies, 1) << copies << " copies asked: output to a named file prints one";
    EXPECT_FALSE(spool_exists()) << copies;
    EXPECT_TRUE(same(picture, named_file)) << copies << ": the named file's window";
    const std::optional<std::vector<decoded_page>> pages = decode(printed());
    ASSERT_TRUE(pages.has_value()) << copies << ": nothing printed to " << output_path();
    EXPECT_EQ(pages->size(), 1u) << copies;
  }
}

TEST_F(CodePageOutputTest, AFolderEndingInATrailByteHoldsTheSpoolFile) {
  const std::string folder = m_folder + gong_utf8 + "/";
  ASSERT_TRUE(::mkdir(folder.c_str(), 0755) == 0 || errno == EEXIST);
  m_folders.push_back(folder);
  page_choice plain;
  plain.copies = 3;
  const RECT without_file = hand_over(plain, windows_folder());
  m_files.push_back(m_folder + spool_file_name);

  page_choice choice;
  choice.copies = 3;
  const RECT picture = hand_over(choice, windows_folder() + gong + "\\");
  const std::vector<std::uint8_t> spool = read_file(folder + spool_file_name);
  m_files.push_back(folder + spool_file_name);
  EXPECT_EQ(m_copies, 3);
  ASSERT_FALSE(spool.empty()) << "no spool file in " << folder;
  EXPECT_GT(printed().size(), 2 * spool.size()) << "the further copies replayed from the spool file";
  EXPECT_TRUE(same(picture, without_file)) << "the window of an output without a file part";
}

}  // namespace
