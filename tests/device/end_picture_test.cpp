// The page hand-over through QMOD1: bands, copies and their spool file,
// cancellation, and the module's failures.
#include "handover_fixture.h"

#include "job_text_bytes.h"

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <array>

namespace {

// Hands finished pages over with end_picture and decodes the printed stream to see what reached
// the printer. A test prepares a device for a page_choice, puts single pixels, calls end_picture
// and compares printed() with the expected pixels, page count or spool file. The failure tests arm
// a switch in the module, the file calls, the allocations or the engine, then check what is raised
// and that no page image, write context or open plotter output stays behind. Pixel words carry red
// in their lowest byte, so 0x000000FF is red and 0x00FF0000 blue.
constexpr std::uint32_t red = 0x000000FF;
constexpr std::uint32_t blue = 0x00FF0000;

using pixel = std::array<int, 3>;

class EndPictureTest : public HandOverTest {
 protected:
  // The one page of the printed stream.
  decoded_page printed_page() {
    const std::optional<std::vector<decoded_page>> pages = decode(printed());
    EXPECT_TRUE(pages && pages->size() == 1);
    // Without a decoded page an empty one is returned, so the recorded failure is not followed by
    // a read from an empty list; at() then throws on its missing rows.
    return pages && !pages->empty() ? pages->front() : decoded_page{};
  }
  static pixel at(const decoded_page& page, int x, int y) {
    // Reads one pixel as red, green and blue: with 24 bits, column 16 starts at byte 48. A page
    // with fewer than three bytes a pixel is grey, and its one value is repeated so that both
    // kinds compare with the same type.
    const unsigned n = page.header.cupsBitsPerPixel / 8;
    const std::uint8_t* p = page.rows.at(y).data() + n * x;
    return n >= 3 ? pixel{p[0], p[1], p[2]} : pixel{p[0], p[0], p[0]};
  }
  // Call it while the device under test still exists: device() makes a new device when there is
  // none, and the two member checks would then say nothing about the one that printed.
  void expect_clean_engine() {
    const ieCounters counters = ieTestCounters();
    EXPECT_EQ(counters.images_alive, m_images) << "page image released";
    EXPECT_EQ(counters.write_contexts_alive, m_contexts) << "row reader and write context released";
    EXPECT_EQ(counters.file_descs_alive, m_descs);
    EXPECT_EQ(device().m_page_image, nullptr);
    EXPECT_EQ(device().m_write_context, nullptr);
    EXPECT_EQ(copies_spool.index, nullptr);
    EXPECT_EQ(copies_spool.file, nullptr);
  }
  void SetUp() override {
    // The counts are read before prepare() makes a page, so they are what a finished hand-over
    // must come back to.
    HandOverTest::SetUp();
    const ieCounters counters = ieTestCounters();
    m_images = counters.images_alive;
    m_contexts = counters.write_contexts_alive;
    m_descs = counters.file_descs_alive;
  }
  int m_images = 0, m_contexts = 0, m_descs = 0;
};

TEST_F(EndPictureTest, RowsGoOutTwoAtATimeWithTheOddLastRowAlone) {
  page_choice choice;
  choice.height = 5;
  RASTER_Driver& d = prepare(choice);
  const std::uint32_t colours[5] = {0x0000FF, 0x00FF00, 0xFF0000, 0x00FFFF, 0xFF00FF};
  // Five rows go out as 0 and 1, 2 and 3, then 4 alone. Each row has its own colour, so a lost,
  // doubled or exchanged row shows up.
  for (int y = 0; y < 5; ++y)
    for (int x = 0; x < 17; ++x) put(x, y, colours[y]);
  d.end_picture();
  const decoded_page page = printed_page();
  ASSERT_GE(page.rows.size(), 6u);
  ASSERT_GT(page.header.cupsWidth, 17u);
  EXPECT_EQ(page.header.HWResolution[0], 360u);
  const pixel expected[5] = {{255, 0, 0}, {0, 255, 0}, {0, 0, 255}, {255, 255, 0}, {255, 0, 255}};
  for (int y = 0; y < 5; ++y) {
    EXPECT_EQ(at(page, 0, y), expected[y]) << "row " << y;
    EXPECT_EQ(at(page, 16, y), expected[y]) << "row " << y;
  }
  EXPECT_EQ(at(page, 17, 0), (pixel{255, 255, 255})) << "columns past the printed width are white";
  EXPECT_EQ(at(page, 0, 5), (pixel{255, 255, 255})) << "the module completes the page in white";
  EXPECT_FALSE(spool_exists());
  expect_clean_engine();
}

TEST_F(EndPictureTest, BorderlessRollLeavesOutTheLastRow) {
  page_choice choice;
  choice.source = "P2";
  choice.width = 100;  // the borderless paper is 84 dots narrower than the printed width
  choice.height = 101;
  RASTER_Driver& d = prepare(choice);
  put(3, 99, blue);
  put(3, 100, red);
  d.end_picture();
  EXPECT_EQ(d.m_page_height, 100);
  const decoded_page page = printed_page();
  ASSERT_GE(page.rows.size(), 101u);
  EXPECT_EQ(at(page, 3, 99), (pixel{0, 0, 255}));
  EXPECT_EQ(at(page, 3, 100), (pixel{255, 255, 255})) << "row 100 is not printed";
}

TEST_F(EndPictureTest, ThreeCopiesWithoutAFileNameReplayTheSpoolFile) {
  page_choice choice;
  choice.copies = 3;
  RASTER_Driver& d = prepare(choice);
  // The name is a folder without a file part, the case in which copies are spooled; with a file
  // part the copies drop to one, as a later test shows.
  m_plot_job.set_output_name(windows_folder().c_str());
  put(2, 2, red);
  d.end_picture();
  const std::vector<std::uint8_t> spool = spooled();
  ASSERT_GT(spool.size(), 4u);
  // The further copies join the first stream: their synchronization words go.
  std::vector<std::uint8_t> three = spool;
  // With a spool of S bytes the printed stream is S + 2 (S - 4) = 3S - 8 bytes long: a repeated
  // synchronization word would start a new stream in the middle of the job.
  for (int i = 0; i < 2; ++i) three.insert(three.end(), spool.begin() + 4, spool.end());
  EXPECT_EQ(printed(), three) << "the first copy from QMOD1, two from the spool file";
  const std::optional<std::vector<decoded_page>> first = decode(spool);
  ASSERT_TRUE(first.has_value());
  EXPECT_EQ(at(first->front(), 2, 2), (pixel{255, 0, 0}));
  const std::optional<std::vector<decoded_page>> pages = decode(printed());
  ASSERT_TRUE(pages.has_value()) << "one stream";
  ASSERT_EQ(pages->size(), 3u);
  for (const decoded_page& page : *pages) EXPECT_EQ(page.rows, first->front().rows);
  expect_clean_engine();
}

// Three copies whatever befalls the spool file before a copy is replayed
// from it: what it cannot give goes through QMOD1 again.
TEST_F(EndPictureTest, CopiesTheSpoolFileCannotGiveGoThroughTheModuleAgain) {
  const struct {
    const char* name;
    bool folder_in_the_way;
    win32::file_failure call;
    int nth;  // 0: no switch
  } cases[] = {
      {"a folder of the spool's name", true, win32::file_failure::create, 0},
      {"the spool file cannot be made", false, win32::file_failure::create, 1},
      {"the disk fills while the first copy spools", false, win32::file_failure::write, 3},
      {"the first read of the spool file fails", false, win32::file_failure::read, 1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Clears what the last case left under the spool's name, a file or a folder; the result of the
    // call that does not fit is ignored.
    std::remove((m_folder + spool_file_name).c_str());
    rmdir((m_folder + spool_file_name).c_str());
    if (c.folder_in_the_way) {
      ASSERT_EQ(mkdir((m_folder + spool_file_name).c_str(), 0755), 0);
    }
    if (c.nth) win32::fail_file_calls(spool_file_name, c.call, c.nth);
    page_choice choice;
    choice.copies = 3;
    RASTER_Driver& d = prepare(choice);
    m_plot_job.set_output_name(windows_folder().c_str());
    put(2, 2, red);
    d.end_picture();
    win32::fail_file_calls("", c.call);
    const std::optional<std::vector<decoded_page>> pages = decode(printed());
    ASSERT_TRUE(pages.has_value());
    // Three pages in every case, not four: a copy that fails before its first byte is out can be
    // repeated whole, and the first copy reaches the printer even when its spooling stops.
    ASSERT_EQ(pages->size(), 3u);
    for (const decoded_page& page : *pages) EXPECT_EQ(at(page, 2, 2), (pixel{255, 0, 0}));
    EXPECT_EQ(d.m_cancel_monitor, nullptr);
    expect_clean_engine();
    m_device.reset();
  }
  rmdir((m_folder + spool_file_name).c_str());
}

// A copy the spool file fails in the middle of is out in part: the job ends
// with an error that names the spool file.
TEST_F(EndPictureTest, ASpoolFileThatFailsInTheMiddleOfACopyIsAnError) {
  // The failing read decides the outcome. On the first read nothing of the copy is out and the
  // module can print it; on the third, part of it has been sent and cannot be taken back.
  win32::fail_file_calls(spool_file_name, win32::file_failure::read, 3);
  page_choice choice;
  choice.copies = 3;
  RASTER_Driver& d = prepare(choice);
  m_plot_job.set_output_name(windows_folder().c_str());
  put(2, 2, red);
  const raised_error error = raised_by([&d] { d.end_picture(); });
  EXPECT_EQ(error.message_id, 114);
  EXPECT_EQ(error.kind, 2) << "DT_Error";
  EXPECT_EQ(error.where, "RASTER_Driver::end_picture");
  EXPECT_EQ(error.item, windows_folder() + "tovan.cpy");
  EXPECT_EQ(d.m_cancel_monitor, nullptr);
  EXPECT_FALSE(d.m_plotter_io->is_ready()) << "plotter output closed";
  win32::window_info dialog;
  ASSERT_TRUE(win32::window_state(status_window_values.dialog, dialog));
  EXPECT_TRUE(dialog.ended);
  expect_clean_engine();
}

// A link planted under the spool's name is replaced by the spool file; the
// file it points to is left as it was.
TEST_F(EndPictureTest, ALinkPlantedAsTheSpoolFileIsReplacedNotFollowed) {
  const std::string victim = m_folder + "victim.txt";
  std::ofstream(victim) << "keep";
  ASSERT_EQ(symlink(victim.c_str(), (m_folder + spool_file_name).c_str()), 0);
  page_choice choice;
  choice.copies = 2;
  RASTER_Driver& d = prepare(choice);
  m_plot_job.set_output_name(windows_folder().c_str());
  put(2, 2, red);
  d.end_picture();
  std::ifstream in(victim);
  EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()), "keep");
  struct stat st {};
  // lstat and not stat: stat would follow a remaining link and call its target a regular file.
  ASSERT_EQ(lstat((m_folder + spool_file_name).c_str(), &st), 0);
  EXPECT_TRUE(S_ISREG(st.st_mode)) << "the spool file stays, a file of its own";
  const std::optional<std::vector<decoded_page>> first = decode(spooled());
  ASSERT_TRUE(first.has_value());
  EXPECT_EQ(at(first->front(), 2, 2), (pixel{255, 0, 0}));
  const std::optional<std::vector<decoded_page>> pages = decode(printed());
  ASSERT_TRUE(pages.has_value());
  EXPECT_EQ(pages->size(), 2u);
  std::remove(victim.c_str());
}

// A folder whose name is longer than its part of a split path is never cut
// to fit: no spool goes anywhere, and the copies go through QMOD1 again.
TEST_F(EndPictureTest, AnOutputFolderTooLongToSplitGetsNoSpoolAndItsCopiesFromTheModule) {
  // The folder after the drive takes length - 2 bytes and must stay below 256: 240 gives 238 and
  // 257 gives 255, which fit, while 258 gives 256 and 300 gives 298, which do not. The two middle
  // lengths lie on either side of the limit.
  for (std::size_t length : {240u, 257u, 258u, 300u}) {
    SCOPED_TRACE(length);
    // Windows form of the folder, its separator included, exactly length bytes.
    const std::size_t own = windows_folder().size();
    ASSERT_LT(own + 20, length);
    const std::size_t rest = length - own - 2;  // two separators
    // Two nested folders, because one name of the full remainder could exceed the 255 bytes file
    // systems commonly allow. With own = 40 and length = 240 the rest is 198: 99 letters, a
    // separator, 99 letters, a separator, 40 + 200 = 240 in all.
    const std::string sub = std::string(rest / 2, 'a') + "/" + std::string(rest - rest / 2, 'b') + "/";
    std::filesystem::create_directories(m_folder + sub);
    const std::string folder = win32::windows_path(m_folder + sub);
    ASSERT_EQ(folder.size(), length);
    page_choice choice;
    choice.copies = 3;
    RASTER_Driver& d = prepare(choice);
    m_plot_job.set_output_name(folder.c_str());
    put(2, 2, red);
    d.end_picture();
    const std::optional<std::vector<decoded_page>> pages = decode(printed());
    ASSERT_TRUE(pages.has_value());
    ASSERT_EQ(pages->size(), 3u);
    for (const decoded_page& page : *pages) EXPECT_EQ(at(page, 2, 2), (pixel{255, 0, 0}));
    // Where a spool was made, it is in the folder named, and nowhere else.
    std::vector<std::string> spools;
    // The whole tree is searched by part of the name, so a spool written to a shortened path
    // inside it would be found too.
    for (const auto& entry : std::filesystem::recursive_directory_iterator(m_folder))
      if (entry.path().filename().string().find("tovan.cpy") != std::string::npos) spools.push_back(entry.path());
    const bool fits = length - 2 < 256;  // the folder after "C:" within the split's 256 bytes, its zero included
    EXPECT_EQ(spools, fits ? std::vector<std::string>{m_folder + sub + "tovan.cpy"} : std::vector<std::string>{});
    expect_clean_engine();
    m_device.reset();
    // Removes the first of the two folders with all it holds, or the next length would find this
    // one's spool.
    std::filesystem::remove_all(m_folder + sub.substr(0, sub.find('/')));
  }
}

TEST_F(EndPictureTest, OutputNameWithAFilePartPrintsOneCopyWithoutSpool) {
  page_choice choice;
  choice.copies = 3;
  RASTER_Driver& d = prepare(choice);
  // The name now ends in a file part. end_picture then sets the copies to 1 instead of spooling,
  // although three were asked for.
  m_plot_job.set_output_name((windows_folder() + "plot.prn").c_str());
  put(2, 2, red);
  d.end_picture();
  EXPECT_EQ(d.m_copies, 1);
  EXPECT_FALSE(spool_exists());
  const std::optional<std::vector<decoded_page>> pages = decode(printed());
  ASSERT_TRUE(pages.has_value());
  EXPECT_EQ(pages->size(), 1u);
}

TEST_F(EndPictureTest, CancelBeforeTheHandOverSendsNothing) {
  RASTER_Driver& d = prepare(page_choice{});
  put(2, 2, red);
  m_monitor.cancel();
  d.end_picture();
  EXPECT_EQ(d.m_cancel_monitor, nullptr);
  d.m_plotter_io->close();
  EXPECT_TRUE(printed().empty());
  expect_clean_engine();
}

// Cancels when the monitor has been asked a number of times.
class cancel_after : public DT_Cancel_Monitor {
 public:
  explicit cancel_after(int queries) : m_left(queries) {}
  // Only the query for cancellation counts down; other queries pass through. The count drops
  // before the base class answers, so the query that brings it to 0 already sees the cancel:
  // cancel_after(5) lets four pass and stops the fifth.
  std::int32_t status(std::int32_t query) override {
    if (query == query_cancelled && --m_left <= 0) cancel();
    return DT_Cancel_Monitor::status(query);
  }

 private:
  int m_left;
};

TEST_F(EndPictureTest, CancelWhileRowsGoOutEndsThePageWithoutFurtherCopies) {
  page_choice choice;
  choice.copies = 2;
  RASTER_Driver& d = prepare(choice);
  m_plot_job.set_output_name(windows_folder().c_str());
  for (int y = 0; y < 14; ++y) put(1, y, red);
  // Rows go out in pairs, so when the fifth question cancels at row 3, rows 0 and 1 are sent and
  // row 2 still waits for its partner.
  cancel_after monitor(1 + 4);  // the first question, rows 0 to 2, cancelled at row 3
  d.m_cancel_monitor = &monitor;
  d.end_picture();
  EXPECT_EQ(d.m_copies, 1);
  const decoded_page page = printed_page();
  EXPECT_EQ(at(page, 1, 1), (pixel{255, 0, 0}));
  EXPECT_EQ(at(page, 1, 2), (pixel{255, 255, 255})) << "row 2 was pending, not sent";
  EXPECT_EQ(spooled(), printed());
  expect_clean_engine();
}

TEST_F(EndPictureTest, CancelDuringAFurtherCopySendsTheEndOfThePage) {
  page_choice choice;
  choice.copies = 3;
  RASTER_Driver& d = prepare(choice);
  m_plot_job.set_output_name(windows_folder().c_str());
  put(1, 1, red);
  // 1 + 14 + 3 = 18: the first copy uses up 15 questions and prints whole, the 16th and 17th let
  // two entries of copy 2 out, the 18th cancels.
  cancel_after monitor(1 + 14 + 3);  // the first question, 14 rows, then entries 0 and 1 of copy 2
  d.m_cancel_monitor = &monitor;
  d.end_picture();
  const std::vector<std::uint8_t> spool = spooled();
  const std::vector<std::uint8_t> out = printed();
  ASSERT_GT(out.size(), spool.size());
  EXPECT_TRUE(std::equal(spool.begin(), spool.end(), out.begin()));
  EXPECT_LT(out.size(), 2 * spool.size());
  // entry_offset still marks where the spool's last entry begins, so this is that entry's length.
  // The printed stream must end with it, since without the closing entry the interrupted page
  // would stay open.
  const std::size_t last = spool.size() - copies_spool.entry_offset;
  ASSERT_GT(last, 0u) << "TerminatePage and DestroyJob end the page";
  EXPECT_TRUE(std::equal(spool.end() - last, spool.end(), out.end() - last)) << "the last entry ends the replay";
  expect_clean_engine();
}

TEST_F(EndPictureTest, ModuleErrorsBeforeThePageRaiseTheirText) {
  const struct {
    const char* fail;
    std::int32_t code;
  } cases[] = {{"InitJob:-15", -15}, {"InitJob:-7", -7}, {"InitPage:-4", -4}};
  for (const auto& c : cases) {
    // Lives for one pass of the loop, so that each case arms its own failure alone.
    test_switch_guard guard(c.fail);
    page_choice choice;
    // Two copies and a folder name bring the spool into play, so the clean-up check below covers
    // its index and file as well.
    choice.copies = 2;
    RASTER_Driver& d = prepare(choice);
    m_plot_job.set_output_name(windows_folder().c_str());
    put(1, 1, red);
    const raised_error error = raised_by([&d] { d.end_picture(); });
    EXPECT_EQ(error.message_id, 104) << c.fail;
    EXPECT_EQ(error.where, "RASTER_Driver::end_picture");
    EXPECT_EQ(error.item, job_text_bytes::text_of(c.code)) << c.fail;
    EXPECT_EQ(d.m_cancel_monitor, nullptr);
    EXPECT_FALSE(d.m_plotter_io->is_ready()) << "plotter output closed";
    expect_clean_engine();
    m_device.reset();
  }
}

TEST_F(EndPictureTest, BandOutFailureEndsTheWindowAndReleasesEverything) {
  // This time the failure comes after the page was begun, when the status window is already open
  // and must be ended on the way out.
  test_switch_guard guard("BandOut:-10:2");
  RASTER_Driver& d = prepare(page_choice{});
  put(1, 1, red);
  const raised_error error = raised_by([&d] { d.end_picture(); });
  EXPECT_EQ(error.message_id, 104);
  EXPECT_EQ(error.item, job_text_bytes::text_of(-10));
  win32::window_info dialog;
  ASSERT_TRUE(win32::window_state(status_window_values.dialog, dialog));
  EXPECT_TRUE(dialog.ended);
  expect_clean_engine();
}

// The row store and buffer are sized by the page: a printed width outside
// 1 .. page width never reaches the module.
TEST_F(EndPictureTest, PrintWidthOutsideThePageRaisesBeforeTheModule) {
  for (const std::int32_t beyond : {0, -1, 1, 100}) {
    RASTER_Driver& d = prepare(page_choice{});
    put(1, 1, red);
    // Gives the widths 0, -1, m_page_width + 1 and m_page_width + 100: values up to 0 are used as
    // they are, the others count from the page width.
    d.m_print_width = beyond > 0 ? d.m_page_width + beyond : beyond;
    const raised_error error = raised_by([&d] { d.end_picture(); });
    EXPECT_EQ(error.message_id, 103) << d.m_print_width;
    EXPECT_EQ(error.where, "RASTER_Driver::end_picture");
    EXPECT_EQ(error.item, "m_printable_area");
    EXPECT_TRUE(printed().empty()) << "nothing went to the module";
    EXPECT_FALSE(d.m_plotter_io->is_ready()) << "plotter output closed";
    expect_clean_engine();
    m_device.reset();
  }
}

// A page's status window is ended with its hand-over and goes with the next
// one, so that windows do not pile up over a session.
TEST_F(EndPictureTest, TheNextHandOverDestroysTheLastPagesStatusWindow) {
  const std::size_t before = win32::live_window_count();
  prepare(page_choice{});
  put(1, 1, red);
  device().end_picture();
  const HWND first = status_window_values.dialog;
  win32::window_info dialog;
  ASSERT_TRUE(win32::window_state(first, dialog));
  EXPECT_TRUE(dialog.ended);
  // The number with one finished page's window still standing. If windows piled up, the second
  // page would add another one_window - before.
  const std::size_t one_window = win32::live_window_count();
  ASSERT_GT(one_window, before);

  prepare(page_choice{});
  put(1, 1, red);
  device().end_picture();
  EXPECT_EQ(win32::live_window_count(), one_window) << "the first window and its controls are gone";
  ASSERT_TRUE(win32::window_state(status_window_values.dialog, dialog));
  EXPECT_TRUE(dialog.ended);
}

TEST_F(EndPictureTest, APageNoDrawingActionMadeCurrentStillReachesThePrinter) {
  RASTER_Driver& d = prepare(page_choice{});
  put(2, 2, red);  // the background alone, as a page of only a clear would hold
  // A drawn dot sets current_device; with it cleared the hand-over has to manage without a drawing
  // action having run.
  current_device = nullptr;
  d.end_picture();
  const decoded_page page = printed_page();
  ASSERT_FALSE(page.rows.empty());
  EXPECT_EQ(at(page, 2, 2), (pixel{255, 0, 0}));
}

TEST_F(EndPictureTest, AnUntouchedPageSendsNothing) {
  RASTER_Driver& d = prepare(page_choice{});
  // A page image without pixels: nothing to print.
  d.release_page_image();
  d.m_page_image = new RASTER_Page_Image;
  // An image that is made but not written to. end_picture treats it as an empty page: it sends
  // nothing and raises nothing either.
  d.m_page_image->m_image = ieImgRepConstructor2(ieSize{27, 15}, iePixelRgb32, csRgb, ieSizeAny);
  d.end_picture();
  EXPECT_TRUE(printed().empty());
  EXPECT_EQ(d.m_cancel_monitor, nullptr);
  d.release_page_image();
}

TEST_F(EndPictureTest, PlotterOutputNotReadyRaises) {
  RASTER_Driver& d = prepare(page_choice{});
  d.m_plotter_io->close();
  // The module's failures carry the same message 104; the item tells them apart, here the member's
  // name and not a module text.
  const raised_error error = raised_by([&d] { d.end_picture(); });
  EXPECT_EQ(error.message_id, 104);
  EXPECT_EQ(error.item, "m_plotter_io");
  d.release_page_image();
}

// Both raises leave the device as every other end of a hand-over does: the
// output closed, no cancel monitor, ready for its next picture.
TEST_F(EndPictureTest, MemoryAndRowReaderFailuresAreSevereAndLeaveTheDeviceReady) {
  {
    RASTER_Driver& d = prepare(page_choice{});
    put(1, 1, red);
    // Armed after the page is drawn, so that the refusal falls in end_picture and not in making
    // the page.
    ieTestSwitch().refuse_memory_checks = 2;
    const raised_error error = raised_by([&d] { d.end_picture(); });
    ieTestResetSwitches();
    EXPECT_EQ(error.message_id, 117);
    EXPECT_EQ(error.kind, 4) << "DT_Severe_Error";
    EXPECT_EQ(error.where, "RASTER_Driver::end_picture");
    EXPECT_EQ(d.m_page_image, nullptr) << "the page's memory goes back";
    EXPECT_FALSE(d.m_plotter_io->is_ready()) << "plotter output closed";
    EXPECT_EQ(d.m_cancel_monitor, nullptr);
    m_device.reset();
  }
  RASTER_Driver& d = prepare(page_choice{});
  put(1, 1, red);
  // The page already has its write context, so the next one refused is the row reader that
  // end_picture asks for.
  ieTestSwitch().fail_write_contexts = 1;
  const raised_error error = raised_by([&d] { d.end_picture(); });
  ieTestResetSwitches();
  EXPECT_EQ(error.message_id, 102);
  EXPECT_FALSE(d.m_plotter_io->is_ready()) << "plotter output closed";
  EXPECT_EQ(d.m_cancel_monitor, nullptr);
  expect_clean_engine();

  // The same device prints its next picture.
  prepare(page_choice{});
  put(1, 1, red);
  d.end_picture();
  EXPECT_EQ(at(printed_page(), 1, 1), (pixel{255, 0, 0}));
}

// Every allocation the hand-over makes may fail: the row store and the row
// buffer raise message 100 and release what was held; a copies spool index
// or read buffer that cannot be had sends the copies through the module.
TEST_F(EndPictureTest, AllocationFailuresRaiseMemoryAllocationOrStillPrintEveryCopy) {
  page_choice choice;
  choice.copies = 2;
  // Runs one hand-over with its nth allocation failing, or none for 0, and returns the number of
  // allocations it made with the item of the error raised. An empty item means no error, and then
  // both copies must be out.
  const auto run = [&](int nth) {
    RASTER_Driver& d = prepare(choice);
    m_plot_job.set_output_name(windows_folder().c_str());
    put(2, 2, red);
    const long before = DK_Allocation_Count();
    DK_Test_Fail_Allocation(nth);
    std::string item;
    try {
      d.end_picture();
    } catch (const DT_Exception& error) {
      EXPECT_EQ(error.m_message_id, 100) << "allocation " << nth;
      item = error.m_item_name;
    }
    DK_Test_Fail_Allocation(0);
    const long made = DK_Allocation_Count() - before;
    expect_clean_engine();
    EXPECT_FALSE(d.m_plotter_io->is_ready());
    if (item.empty()) {
      const std::optional<std::vector<decoded_page>> pages = decode(printed());
      EXPECT_TRUE(pages && pages->size() == 2) << "allocation " << nth;
    }
    m_device.reset();
    return std::make_pair(made, item);
  };
  // A run without failure counts the allocations; the loop then fails each of them once.
  const long allocations = run(0).first;
  ASSERT_GT(allocations, 0);
  std::vector<std::string> items;
  for (int nth = 1; nth <= allocations; ++nth) {
    const std::string item = run(nth).second;
    if (!item.empty()) items.push_back(item);
  }
  EXPECT_NE(std::find(items.begin(), items.end(), "m_row_store"), items.end());
  EXPECT_NE(std::find(items.begin(), items.end(), "m_row_buffer"), items.end());
}

TEST_F(EndPictureTest, GreyAndBitonalPagesPrintWithColourCodeZero) {
  {
    page_choice choice;
    choice.color_system = DK_Color_System_Bitonal;
    RASTER_Driver& d = prepare(choice);
    put(4, 4, 1);
    d.end_picture();
    const decoded_page page = printed_page();
    EXPECT_EQ(page.header.cupsColorSpace, CUPS_CSPACE_SW) << "colour code 0 prints grey";
    EXPECT_EQ(at(page, 4, 4), (pixel{0, 0, 0}));
    EXPECT_EQ(at(page, 5, 4), (pixel{255, 255, 255}));
    m_device.reset();
  }
  page_choice choice;
  RASTER_Driver& d = prepare(choice);
  rgb_grey_flag = 1;
  // The grey is weighted, not the mean: 0.299 x 200 + 0.587 x 100 + 0.114 x 50 = 124.2, printed as
  // 124, where the mean would be 116.
  put(4, 4, 0x003264C8);  // red 200, green 100, blue 50
  d.end_picture();
  const decoded_page page = printed_page();
  EXPECT_EQ(page.header.cupsColorSpace, CUPS_CSPACE_SW);
  EXPECT_EQ(at(page, 4, 4), (pixel{124, 124, 124}));
}

TEST_F(EndPictureTest, PalettePageUsesThePaletteTable) {
  page_choice choice;
  choice.color_system = DK_Color_System_Palette;
  RASTER_Driver& d = prepare(choice);
  palette_rgb_table[9][0] = 0;
  palette_rgb_table[9][1] = 0;
  palette_rgb_table[9][2] = 255;
  put(6, 3, 9);
  d.end_picture();
  const decoded_page page = printed_page();
  EXPECT_EQ(page.header.cupsColorSpace, CUPS_CSPACE_SRGB);
  EXPECT_EQ(at(page, 6, 3), (pixel{0, 0, 255}));
}

}  // namespace
