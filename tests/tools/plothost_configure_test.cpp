// The custom properties through the host program, end to end: the user's
// actions set a red-to-blue substitution in the dialog, the settings file keeps
// it, and the next plot with those settings prints the red patch blue, as the
// PWG stream decoded by libcups shows. Each test runs its own copy of the
// deliverable in a folder of its own, since the dialog writes beside it.
#include <gtest/gtest.h>

#include <cups/raster.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "test_paths.h"
#include "win32_platform.h"

namespace {

// Finds the folder of the running test, with its closing slash: /build/tests/run gives
// /build/tests/. The length returned by readlink is used because it adds no terminating zero. If
// it fails, the string is empty, find_last_of gives npos, npos + 1 wraps to 0, and the result is
// empty too.
std::string own_folder() {
  char path[4096];
  ssize_t n = readlink("/proc/self/exe", path, sizeof path - 1);
  std::string p(path, n > 0 ? static_cast<std::size_t>(n) : 0);
  return p.substr(0, p.find_last_of('/') + 1);
}

// A file that cannot be opened reads as an empty string, so callers that poll or search need no
// separate check for a file that is not there yet.
std::string read_text(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream all;
  all << in.rdbuf();
  return all.str();
}

struct run_result {
  int status = -1;
  std::string out;  // standard output
  std::string err;  // standard error
};

// Runs the host program with arguments, or a whole command line when !host.
run_result run_plothost(const std::string& arguments, const std::string& folder, bool host = true) {
  // popen carries standard output alone, so the errors go through a file in the test's folder.
  // Each run there overwrites the one before.
  const std::string err_file = folder + "/stderr.txt";
  const std::string command = (host ? own_folder() + "plothost " : std::string()) + arguments + " 2>" + err_file;
  run_result r;
  std::FILE* pipe = popen(command.c_str(), "r");
  if (!pipe) return r;
  char buffer[4096];
  // Reads by count, so zero bytes are kept, and up to the end of the stream before pclose, so the
  // program cannot stall on a full pipe.
  for (std::size_t n; (n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0;) r.out.append(buffer, n);
  const int status = pclose(pipe);
  r.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  r.err = read_text(err_file);
  return r;
}

// The first page of a PWG stream as 8-bit RGB pixels.
struct page {
  unsigned width = 0, height = 0;
  std::vector<unsigned char> rgb;
  // Rows are taken as three bytes a pixel without padding: at width 100, pixel (5, 2), channel 1
  // is byte (2 * 100 + 5) * 3 + 1 = 616. The coordinates must lie inside the page.
  unsigned char at(unsigned x, unsigned y, int channel) const {
    return rgb[(std::size_t(y) * width + x) * 3 + channel];
  }
};

// Accepts only 8-bit sRGB with three colours, the layout that page::at indexes. Any other header,
// or a row that comes up short, returns false, and the page may then be partly filled.
bool decode(const std::string& path, page& out) {
  const int fd = open(path.c_str(), O_RDONLY);
  if (fd < 0) return false;
  cups_raster_t* raster = cupsRasterOpen(fd, CUPS_RASTER_READ);
  cups_page_header2_t header;
  bool ok = raster && cupsRasterReadHeader2(raster, &header) && header.cupsBitsPerColor == 8 &&
            header.cupsColorSpace == CUPS_CSPACE_SRGB && header.cupsNumColors == 3;
  if (ok) {
    out.width = header.cupsWidth;
    out.height = header.cupsHeight;
    out.rgb.resize(std::size_t(header.cupsBytesPerLine) * header.cupsHeight);
    for (unsigned y = 0; y < header.cupsHeight && ok; ++y)
      ok = cupsRasterReadPixels(raster, &out.rgb[std::size_t(y) * header.cupsBytesPerLine], header.cupsBytesPerLine) ==
           header.cupsBytesPerLine;
  }
  if (raster) cupsRasterClose(raster);
  // cupsRasterClose leaves the descriptor open, so it is closed here, after the stream that reads
  // from it.
  close(fd);
  return ok;
}

// The parameter is a deliverable's base name. Its module and description file are copied into a
// new temporary folder for each test, so what a dialog writes, or a test damages, does not reach
// the built files or another test.
class PlothostConfigure : public testing::TestWithParam<const char*> {
 protected:
  void SetUp() override {
    // mkdtemp writes the final name over the X's, so this must be a writable array and not a
    // pointer to a literal.
    char pattern[] = "/tmp/plothost_configure.XXXXXX";
    ASSERT_TRUE(mkdtemp(pattern));
    m_folder = pattern;
    for (const char* extension : {".drx", ".DRC"})
      std::filesystem::copy_file(own_folder() + GetParam() + extension, m_folder + "/" + GetParam() + extension);
    link_platform_libraries(m_folder);
  }
  void TearDown() override { std::filesystem::remove_all(m_folder); }

  std::string driver() const { return "--driver " + m_folder + "/" + GetParam() + ".drx"; }
  std::string path(const char* name) const { return m_folder + "/" + name; }
  // The stream is a temporary, closed at the end of the statement, so the text is on disk before
  // the next line starts a program that reads it.
  void write(const char* name, const std::string& text) const { std::ofstream(path(name)) << text; }

  std::string m_folder;
};

// Conversion on, row 1 on, red (item 1) to blue (item 5): the user's clicks in any language.
constexpr const char* red_to_blue = "click 1001\nclick 1021\nchoose 1004 #1\nchoose 1008 #5\nok\n";

TEST_P(PlothostConfigure, ARedToBlueSubstitutionReachesTheSettingsAndThePrintedPage) {
  write("actions.txt", red_to_blue);
  const run_result configured = run_plothost(
      driver() + " --configure --actions " + path("actions.txt") + " --settings " + path("settings.txt"), m_folder);
  ASSERT_EQ(configured.status, 0) << configured.out << configured.err;
  // The state when it opened and when it ended, then the answer.
  EXPECT_EQ(configured.out.find("dialog 101 \""), 0u) << configured.out;
  // The first report was found at position 0, so a search from 1 can match only a later one.
  EXPECT_NE(configured.out.find("dialog 101 \"", 1), std::string::npos) << configured.out;
  EXPECT_NE(configured.out.find("custom properties: OK"), std::string::npos) << configured.out;
  const std::string settings = read_text(path("settings.txt"));
  // The colours are stored with red in the low byte: red is 255, and blue is 255 * 65536 =
  // 16711680.
  for (const char* line : {"RASTER_ChangeColor = true\n",
                           "RASTER_ConvertColor1 = true\n",
                           "RASTER_RGB_Compare1_IndexColor = 255\n",
                           "RASTER_RGB_Swap1_IndexColor = 16711680\n"})
    EXPECT_NE(settings.find(line), std::string::npos) << line << settings;
  // The name of the file that the dialog leaves beside the module follows the model in the
  // parameter: tovan_mx2_ko_7 gives tovanmx2.px_.
  EXPECT_TRUE(std::filesystem::exists(
      path(std::string(GetParam()).find("mx2") != std::string::npos ? "tovanmx2.px_" : "tovanmx1.px_")));

  // The same module plotted without the settings file is the baseline that tells which pixels were
  // red.
  const run_result plain = run_plothost(driver() + " --output " + path("plain.pwg"), m_folder);
  ASSERT_EQ(plain.status, 0) << plain.err;
  const run_result substituted =
      run_plothost(driver() + " --settings " + path("settings.txt") + " --output " + path("blue.pwg"), m_folder);
  ASSERT_EQ(substituted.status, 0) << substituted.err;
  page before, after;
  ASSERT_TRUE(decode(path("plain.pwg"), before));
  ASSERT_TRUE(decode(path("blue.pwg"), after));
  // The loop below uses one pair of coordinates for both pages, so their sizes must agree before
  // it indexes them.
  ASSERT_EQ(before.width, after.width);
  ASSERT_EQ(before.height, after.height);
  // Every pure red pixel of the chart's patch row changed; count those now blue.
  std::size_t red = 0, now_blue = 0, still_red = 0;
  for (unsigned y = 0; y < before.height; ++y)
    for (unsigned x = 0; x < before.width; ++x) {
      if (before.at(x, y, 0) != 255 || before.at(x, y, 1) != 0 || before.at(x, y, 2) != 0) continue;
      ++red;
      if (after.at(x, y, 0) == 0 && after.at(x, y, 1) == 0 && after.at(x, y, 2) == 255) ++now_blue;
      if (after.at(x, y, 0) == 255 && after.at(x, y, 1) == 0 && after.at(x, y, 2) == 0) ++still_red;
    }
  // The floor makes the share checked next meaningful: with a handful of red pixels, a single
  // changed one could satisfy it.
  EXPECT_GT(red, 1000u);
  // More than a quarter must have turned pure blue: of 4000 red pixels, at least 1001. Those still
  // red are counted for the failure message only.
  EXPECT_GT(now_blue, red / 4) << red << " red, " << still_red << " still red";
}

TEST_P(PlothostConfigure, ReopeningStartsFromTheSettingsAndActionsLeftReopenTheDialog) {
  write("actions.txt", red_to_blue);
  // This run only prepares the settings file that the second one opens from.
  ASSERT_EQ(
      run_plothost(driver() + " --configure --actions " + path("actions.txt") + " --settings " + path("settings.txt"),
                   m_folder)
          .status,
      0);
  // Opened from the settings: row 1 is on and shows blue; a cancel, then a
  // second opening in the same run that turns the conversion off.
  write("again.txt", "cancel\nclick 1001\nok\n");
  // The cancel ends the first opening, and the actions left over start a second. There the click
  // on 1001 toggles a box that the settings had switched on, which is why the file ends with the
  // conversion off.
  const run_result again = run_plothost(
      driver() + " --configure --actions " + path("again.txt") + " --settings " + path("settings.txt"), m_folder);
  ASSERT_EQ(again.status, 0) << again.out << again.err;
  EXPECT_NE(again.out.find("1021 checkbox"), std::string::npos);
  EXPECT_NE(again.out.find("1008 combobox"), std::string::npos);
  EXPECT_NE(again.out.find("selection 5"), std::string::npos) << again.out;
  const std::size_t cancel = again.out.find("custom properties: Cancel");
  ASSERT_NE(cancel, std::string::npos) << again.out;
  // The search for OK starts at the cancel, which proves the order of the two answers and not
  // merely that both occur.
  EXPECT_NE(again.out.find("custom properties: OK", cancel), std::string::npos) << again.out;
  EXPECT_NE(read_text(path("settings.txt")).find("RASTER_ChangeColor = false\n"), std::string::npos);
}

TEST_P(PlothostConfigure, ABadScriptSaysWhereAndWritesNoSettings) {
  write("actions.txt", "click 1001\nclick 4242\nok\n");
  const run_result r = run_plothost(
      driver() + " --configure --actions " + path("actions.txt") + " --settings " + path("settings.txt"), m_folder);
  EXPECT_NE(r.status, 0);
  EXPECT_NE(r.err.find("line 2"), std::string::npos) << r.err;
  // No earlier run in this folder made a settings file, so its absence shows that the valid first
  // click was not saved either.
  EXPECT_FALSE(std::filesystem::exists(path("settings.txt")));
}

TEST_P(PlothostConfigure, WithoutAnActionsFileTheActionsComeFromStandardInput) {
  write("actions.txt", "click 1001\nok\n");
  // The shell feeds the script through standard input. The command is otherwise the usual one,
  // with --actions left out.
  const run_result r = run_plothost(
      driver() + " --configure --settings " + path("settings.txt") + " < " + path("actions.txt"), m_folder);
  ASSERT_EQ(r.status, 0) << r.out << r.err;
  EXPECT_NE(read_text(path("settings.txt")).find("RASTER_ChangeColor = true\n"), std::string::npos);
}

TEST_P(PlothostConfigure, ADialogThatCannotBeMadeIsReportedOnceAndNothingIsWritten) {
  // The control count of template 101 is made larger than the template holds.
  const std::string module = m_folder + "/" + GetParam() + ".drx";
  win32::resource_view view;
  ASSERT_TRUE(win32::find_file_resource(win32::windows_path(module).c_str(), win32::RES_DIALOG, 101, view));
  const std::string image = read_text(module);
  // The resource lookup gives the template's bytes but not their place in the file, so the same
  // bytes are searched for in the file's image to get an offset that can be patched.
  const std::size_t at = image.find(std::string(reinterpret_cast<const char*>(view.data), view.size));
  ASSERT_NE(at, std::string::npos);
  // The walk goes from the caption, 16 bytes into the template, past its terminator to the font
  // name, then past that terminator and two more bytes to the count. With the template at 1000,
  // caption "AB" and font "Xy", the caption is at 1016, the font at 1019 and the count at 1024.
  const char* caption = image.data() + at + 16;
  const char* font = caption + std::strlen(caption) + 1;
  const std::size_t count = static_cast<std::size_t>(font + std::strlen(font) + 1 + 2 - image.data());
  // The change is made in a copy of the same length, so everything else in the module keeps its
  // offset. Both bytes set to FF make the count 65535.
  std::string damaged = image;
  damaged[count] = damaged[count + 1] = '\xFF';
  std::ofstream(module, std::ios::binary | std::ios::trunc) << damaged;

  write("actions.txt", red_to_blue);
  // The time limit turns an endless reopening into a failure: timeout reports a status of its own
  // when it has to stop the program, which the expected 1 rules out. The last argument is false
  // because this is a whole command line, not just the host's arguments.
  const run_result r = run_plothost("timeout 60 " + own_folder() + "plothost " + driver() + " --configure --actions " +
                                        path("actions.txt") + " --settings " + path("settings.txt"),
                                    m_folder,
                                    false);
  EXPECT_EQ(r.status, 1) << r.err;
  EXPECT_NE(r.err.find("the custom properties did not open: dialog 101: its template ends inside control"),
            std::string::npos)
      << r.err;
  // Opened once, not again and again.
  EXPECT_EQ(r.out.size() < 1000 ? r.out : std::to_string(r.out.size()) + " bytes", "custom properties: Cancel\n");
  EXPECT_FALSE(std::filesystem::exists(path("settings.txt")));
}

TEST_P(PlothostConfigure, ARelativeSettingsFileStaysWhereItWasNamedWhenADialogChangesTheFolder) {
  // The export's file dialog makes the chosen folder the current one.
  std::filesystem::create_directory(path("saved"));
  // The first ok ends one opening with the conversion on. The second opening exports into the
  // folder "saved", and the settings are still to be written after that.
  write("actions.txt", "click 1001\nok\nclick 1034\nfile \"" + path("saved") + "/any.px_\"\nok\n");
  // The shell changes to the test's folder first, so the two bare names start out relative to it,
  // while the module and the program are named by full paths.
  const run_result r = run_plothost("cd " + m_folder + " && " + own_folder() + "plothost " + driver() +
                                        " --configure --actions actions.txt --settings my.settings",
                                    m_folder,
                                    false);
  ASSERT_EQ(r.status, 0) << r.out << r.err;
  EXPECT_NE(read_text(path("my.settings")).find("RASTER_ChangeColor = true\n"), std::string::npos);
  EXPECT_FALSE(std::filesystem::exists(path("saved/my.settings")));
  // The message gives the full path although the option named a bare file, so the user can see
  // where it went.
  EXPECT_NE(r.out.find("wrote the settings to " + path("my.settings")), std::string::npos) << r.out;
}

// Runs that take their time: one deliverable is enough.
class PlothostConfigureAtLength : public PlothostConfigure {
 protected:
  // Starts the host program on the actions, its output going to out.txt and err.txt.
  pid_t start(const char* actions, const char* out = "out.txt") const {
    // The program replaces the forked child directly, with no shell between as popen would put
    // there. The returned id is thus the host's own: a signal sent to it reaches the host, and
    // waitpid reports how the host itself ended. The caller must reap it.
    const pid_t child = fork();
    if (child != 0) return child;
    const int out_fd = open(path(out).c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    const int err_fd = open(path((std::string(out) + ".err").c_str()).c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    dup2(out_fd, 1);
    dup2(err_fd, 2);
    const std::string host = own_folder() + "plothost", module = m_folder + "/" + GetParam() + ".drx";
    // The strings made by path() are temporaries that live until the end of this full expression,
    // which is long enough for execl to use them.
    execl(host.c_str(),
          host.c_str(),
          "--driver",
          module.c_str(),
          "--configure",
          "--actions",
          path(actions).c_str(),
          "--settings",
          path("settings.txt").c_str(),
          static_cast<char*>(nullptr));
    // Reached only if execl fails. _exit skips the exit handlers and the buffered output that the
    // child copied from the test process, and 98 then shows up as a failed status.
    _exit(98);
  }
  // Waits until the file holds the text.
  bool wait_for(const char* name, const char* text) const {
    // 3000 rounds of 10 ms give the program about 30 seconds. A file that does not exist yet reads
    // as empty and is simply tried again.
    for (int i = 0; i < 3000; ++i) {
      if (read_text(path(name)).find(text) != std::string::npos) return true;
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return false;
  }
};

// Typing a long text into the paper configuration's colour density.
std::string long_typing(std::size_t characters) {
  // The click on 1032 opens the inner dialog that is typed into. The cancel ends that one and the
  // ok ends the outer one, so the typed text is dropped and the click on 1001 is kept.
  return "click 1001\nclick 1032\ntype 1036 \"" + std::string(characters, '1') + "\"\ncancel\nok\n";
}

TEST_P(PlothostConfigureAtLength, ASignalStopsTheDialogsAtOnceAndWritesNothing) {
  write("actions.txt", long_typing(4000000));
  for (int signal_number : {SIGTERM, SIGINT}) {
    SCOPED_TRACE(signal_number);
    // The file gets known contents before each signal. The script would turn this very value to
    // true, so finding it unchanged shows that nothing was saved.
    write("settings.txt", "RASTER_ChangeColor = false\n");
    const pid_t child = start("actions.txt");
    ASSERT_TRUE(wait_for("out.txt", "dialog 133"));
    // The dialog has opened by now, and the pause lets the typing get under way, so that the
    // signal arrives in the middle of it.
    std::this_thread::sleep_for(std::chrono::milliseconds(200));
    const auto sent = std::chrono::steady_clock::now();
    kill(child, signal_number);
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    EXPECT_LT(std::chrono::steady_clock::now() - sent, std::chrono::seconds(5));
    // The host must die of the signal itself. Catching it and exiting with a code would fail here,
    // as would finishing the script normally.
    ASSERT_TRUE(WIFSIGNALED(status)) << status << read_text(path("out.txt.err"));
    EXPECT_EQ(WTERMSIG(status), signal_number);
    EXPECT_EQ(read_text(path("settings.txt")), "RASTER_ChangeColor = false\n");
    EXPECT_EQ(read_text(path("out.txt")).find("wrote the settings"), std::string::npos);
  }
}

TEST_P(PlothostConfigureAtLength, RunsOnOneSettingsFileTakeTurns) {
  // The first run turns the colour conversion on while it types; the second,
  // started meanwhile, turns bidirectional printing off. Both changes stay.
  write("slow.txt", long_typing(200000));
  write("quick.txt", "click 1028\nok\n");
  // The second run starts only once the first has its inner dialog open, so the first is sure to
  // be the one already at work on the settings.
  const pid_t slow = start("slow.txt");
  ASSERT_TRUE(wait_for("out.txt", "dialog 133"));
  const pid_t quick = start("quick.txt", "quick.out");
  int status = 0;
  // The order of the two waits does not matter: a child that has ended keeps its status until it
  // is waited for.
  ASSERT_EQ(waitpid(quick, &status, 0), quick);
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << read_text(path("quick.out.err"));
  ASSERT_EQ(waitpid(slow, &status, 0), slow);
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << read_text(path("out.txt.err"));
  // The second run read what the first wrote, and wrote last.
  const std::string quick_out = read_text(path("quick.out"));
  // The box shows as checked only if this run read the settings after the slow one had saved them.
  // C3 B3 is the UTF-8 form of the accented o.
  EXPECT_NE(quick_out.find("1001 checkbox \"Aplicar Conversi\xC3\xB3n del Color\" checked"), std::string::npos)
      << quick_out;
  const std::string settings = read_text(path("settings.txt"));
  // The first line comes from the slow run and the second from the quick one. Had the quick run
  // started from the file as it was before, its save would have lost the conversion.
  EXPECT_NE(settings.find("RASTER_ChangeColor = true\n"), std::string::npos) << settings;
  EXPECT_NE(settings.find("BothSideProcess_360 = 1\n"), std::string::npos) << settings;
}

// The turn-taking test looks for a Spanish label, so another deliverable here needs that text
// changed as well.
INSTANTIATE_TEST_SUITE_P(OneDeliverable, PlothostConfigureAtLength, testing::Values("tovan_mx1_sp_6"));

INSTANTIATE_TEST_SUITE_P(EveryDeliverable, PlothostConfigure,
                         testing::Values("tovan_mx1_sp_6", "tovan_mx2_ko_7", "tovan_mx2_tc_6", "tovan_mx1_tc_7",
                                         "tovan_mx1_ge_6"));

}  // namespace
