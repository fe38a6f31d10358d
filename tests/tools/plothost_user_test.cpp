// The host program as its users meet it, run through its launcher: it never
// destroys a file, says what is wrong, prints readable texts, draws the page
// the device prints, stops cleanly on a signal and reads plots as a stream.
#include <gtest/gtest.h>

#include <cups/raster.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <nlohmann/json.hpp>

#include <cstdio>
#include <algorithm>
#include <filesystem>
#include <functional>
#include <fstream>
#include <iterator>
#include <string>
#include <thread>
#include <vector>

#include "test_paths.h"

namespace {

namespace fs = std::filesystem;

std::string own_folder() {
  char path[4096];
  ssize_t n = readlink("/proc/self/exe", path, sizeof path - 1);
  std::string p(path, n > 0 ? static_cast<std::size_t>(n) : 0);
  return p.substr(0, p.find_last_of('/') + 1);
}

std::string read_all(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

struct run_result {
  int status = -1;
  std::string out, err;
  std::string all() const { return out + err; }
};

class PlothostUser : public ::testing::Test {
 protected:
  void SetUp() override {
    char pattern[] = "/tmp/plothost_user.XXXXXX";
    ASSERT_TRUE(mkdtemp(pattern));
    m_folder = pattern;
    fs::create_directory(m_folder + "/tmp");
  }
  void TearDown() override { fs::remove_all(m_folder); }

  // Runs plothost with arguments (a shell word list) in the test's folder,
  // with its temporary files in tmp/ there.
  run_result run(const std::string& arguments, const std::string& feeding = "") {
    const std::string out = m_folder + "/.stdout", err = m_folder + "/.stderr";
    const std::string command = "cd " + m_folder + " && " + feeding + " TMPDIR=" + m_folder + "/tmp " + own_folder() +
                                "plothost " + arguments + " >" + out + " 2>" + err;
    run_result r;
    const int status = std::system(command.c_str());
    r.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    r.out = read_all(out);
    r.err = read_all(err);
    fs::remove(out);
    fs::remove(err);
    return r;
  }
  static std::string driver(const char* deliverable = "tovan_mx1_sp_6") {
    return "--driver " + own_folder() + deliverable + ".drx";
  }
  // A copy of a deliverable with its description file in a folder of the
  // test's own; edit changes the description.
  std::string module_copy(const char* deliverable, const std::function<void(nlohmann::json&)>& edit = {}) {
    const std::string folder = m_folder + "/module";
    fs::create_directories(folder);
    fs::copy_file(
        own_folder() + deliverable + ".drx", folder + "/" + deliverable + ".drx", fs::copy_options::overwrite_existing);
    link_platform_libraries(folder);
    nlohmann::json description = nlohmann::json::parse(read_all(own_folder() + deliverable + ".DRC"));
    if (edit) edit(description);
    std::ofstream(folder + "/" + deliverable + ".DRC") << description.dump(1, '\t', true);
    return folder + "/" + deliverable + ".drx";
  }
  // Files left in a folder, but for the ones named.
  static std::vector<std::string> names_in(const std::string& folder) {
    std::vector<std::string> names;
    for (const auto& e : fs::directory_iterator(folder)) names.push_back(e.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
  }
  std::string m_folder;
};

// The first page header of PWG Raster, read by libcups.
bool page_header(const std::string& path, cups_page_header2_t& h) {
  const int fd = open(path.c_str(), O_RDONLY);
  if (fd < 0) return false;
  cups_raster_t* r = cupsRasterOpen(fd, CUPS_RASTER_READ);
  const bool ok = r && cupsRasterReadHeader2(r, &h);
  if (r) cupsRasterClose(r);
  close(fd);
  return ok;
}

TEST_F(PlothostUser, NothingAtTheOutputIsDestroyedAndWhatCannotBeWrittenIsRefusedFirst) {
  const std::string module = module_copy("tovan_mx1_sp_6");
  const std::string description = m_folder + "/module/tovan_mx1_sp_6.DRC";
  std::ofstream(m_folder + "/plot.hpgl") << "IN;SP1;PU0,0;PD400,400;";
  std::ofstream(m_folder + "/bad.hpgl") << "IN;PD-,5;";
  std::ofstream(m_folder + "/earlier.pwg") << "earlier";
  std::ofstream(m_folder + "/earlier.png") << "earlier picture";
  std::ofstream(m_folder + "/a_file") << "file";
  std::ofstream(m_folder + "/my.settings") << "RASTER_ChangeColor = true\n";
  std::ofstream(m_folder + "/actions.txt") << "ok\n";
  fs::create_directory(m_folder + "/empty");
  fs::create_directory(m_folder + "/full");
  std::ofstream(m_folder + "/full/x") << "x";
  const struct {
    std::string arguments;
    const char* says;
    std::string kept;  // a file or folder that must stay as it was
  } cases[] = {
      {"--output empty", "empty is a folder", m_folder + "/empty"},
      {"--output full", "full is a folder", m_folder + "/full/x"},
      {"--output plot.hpgl plot.hpgl", "plot.hpgl is the plot file", m_folder + "/plot.hpgl"},
      {"--output " + module, "is the driver module", module},
      {"--output " + description, "is a file of the driver module", description},
      {"--output " + own_folder() + "drv/QMOD1.DLL", "is a print processing module", own_folder() + "drv/QMOD1.DLL"},
      {"--output no/such/folder.pwg", "cannot write no/such/folder.pwg: No such file or directory", ""},
      {"--output a_file/plot.pwg", "cannot write a_file/plot.pwg: Not a directory", m_folder + "/a_file"},
      {"--output earlier.pwg bad.hpgl", "malformed number", m_folder + "/earlier.pwg"},
      {"--output earlier.pwg --preview empty", "preview: empty is a folder", m_folder + "/earlier.pwg"},
      {"--output earlier.pwg --preview earlier.png bad.hpgl", "malformed number", m_folder + "/earlier.png"},
      {"--output earlier.pwg --preview plot.hpgl plot.hpgl",
       "preview: plot.hpgl is the plot file",
       m_folder + "/plot.hpgl"},
      {"--settings my.settings --output my.settings", "my.settings is the settings file", m_folder + "/my.settings"},
      {"--settings my.settings --output earlier.pwg --preview my.settings",
       "preview: my.settings is the settings file",
       m_folder + "/my.settings"},
      {"--actions actions.txt --output actions.txt", "actions.txt is the actions file", m_folder + "/actions.txt"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.arguments);
    const auto before = names_in(m_folder);
    const std::string kept_before = c.kept.empty() || fs::is_directory(c.kept) ? "" : read_all(c.kept);
    const run_result r = run("--driver " + module + " " + c.arguments);
    EXPECT_EQ(r.status, 1) << r.all();
    EXPECT_NE(r.err.find(c.says), std::string::npos) << r.all();
    // Refused before the plot starts: nothing was plotted.
    if (c.arguments.find("bad.hpgl") == std::string::npos) {
      EXPECT_EQ(r.out.find("plotting"), std::string::npos) << r.out;
    }
    if (!c.kept.empty()) {
      EXPECT_TRUE(fs::exists(c.kept));
      if (!fs::is_directory(c.kept)) {
        EXPECT_TRUE(read_all(c.kept) == kept_before);
      }
    }
    EXPECT_EQ(names_in(m_folder), before);  // no half-written file beside
    EXPECT_TRUE(names_in(m_folder + "/tmp").empty());
  }
  // The module's files are untouched and the module still plots.
  const run_result ok = run("--driver " + module + " --output earlier.pwg plot.hpgl");
  ASSERT_EQ(ok.status, 0) << ok.all();
  cups_page_header2_t h{};
  EXPECT_TRUE(page_header(m_folder + "/earlier.pwg", h));
  // A link to the output stays a link; the file it names gets the plot.
  fs::create_symlink("earlier.pwg", m_folder + "/link.pwg");
  fs::remove(m_folder + "/earlier.pwg");
  std::ofstream(m_folder + "/earlier.pwg") << "earlier";
  const run_result linked = run("--driver " + module + " --output link.pwg plot.hpgl");
  ASSERT_EQ(linked.status, 0) << linked.all();
  EXPECT_TRUE(fs::is_symlink(m_folder + "/link.pwg"));
  EXPECT_TRUE(page_header(m_folder + "/earlier.pwg", h));
}

TEST_F(PlothostUser, CopiesLeaveNoSpoolFileBesideTheOutput) {
  std::ofstream(m_folder + "/tovan.cpy") << "the user's own";
  const run_result r = run(driver() + " --copies 2 --output plot.pwg");
  ASSERT_EQ(r.status, 0) << r.all();
  EXPECT_EQ(read_all(m_folder + "/tovan.cpy"), "the user's own");
  EXPECT_EQ(names_in(m_folder), (std::vector<std::string>{"plot.pwg", "tmp", "tovan.cpy"}));
  EXPECT_TRUE(names_in(m_folder + "/tmp").empty());
  // Both copies are in the output: twice the printer data of one, as one
  // stream, the second copy's synchronization word of 4 bytes dropped.
  const run_result one = run(driver() + " --output one.pwg");
  ASSERT_EQ(one.status, 0) << one.all();
  EXPECT_EQ(fs::file_size(m_folder + "/plot.pwg"), 2 * fs::file_size(m_folder + "/one.pwg") - 4);
}

TEST_F(PlothostUser, DevicesPipesAndStandardOutputGetThePrinterDataAsTheyAre) {
  const run_result null = run(driver() + " --output /dev/null");
  ASSERT_EQ(null.status, 0) << null.all();
  struct stat st {};
  ASSERT_EQ(stat("/dev/null", &st), 0);
  EXPECT_TRUE(S_ISCHR(st.st_mode));
  // The path is printed once, as given.
  EXPECT_NE(null.out.find("to /dev/null\n"), std::string::npos) << null.out;
  EXPECT_EQ(null.out.find("C:\\"), std::string::npos) << null.out;

  const std::string fifo = m_folder + "/fifo";
  ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
  const std::string received = m_folder + "/received.pwg";
  std::thread reader([&] { std::ofstream(received, std::ios::binary) << read_all(fifo); });
  const run_result piped = run(driver() + " --output fifo");
  reader.join();
  ASSERT_EQ(piped.status, 0) << piped.all();
  EXPECT_TRUE(fs::is_fifo(fifo));
  cups_page_header2_t h{};
  EXPECT_TRUE(page_header(received, h));

  const run_result standard = run(driver() + " --output -");
  ASSERT_EQ(standard.status, 0) << standard.err;
  ASSERT_GT(standard.out.size(), 4u);
  EXPECT_EQ(standard.out.substr(0, 4), "RaS2");  // only printer data on standard output
  EXPECT_NE(standard.err.find("wrote"), std::string::npos);
}

TEST_F(PlothostUser, ASignalStopsThePlotRemovesItsTemporaryFilesAndEndsTheProgram) {
  // A plot long enough to be under way when the signal comes.
  {
    std::ofstream big(m_folder + "/big.hpgl");
    big << "IN;SP1;";
    for (int i = 0; i < 400000; ++i) big << "PU" << (i % 7000) << ",0;PD" << (i % 7000) << ",9000;";
  }
  for (int signal_number : {SIGINT, SIGTERM, SIGHUP, SIGQUIT, SIGPIPE}) {
    SCOPED_TRACE(signal_number);
    std::ofstream(m_folder + "/plot.pwg") << "earlier";
    int said[2];
    ASSERT_EQ(pipe(said), 0);
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      if (chdir(m_folder.c_str()) != 0) _exit(99);
      const rlimit no_core{0, 0};  // SIGQUIT leaves no core file behind either
      setrlimit(RLIMIT_CORE, &no_core);
      setenv("TMPDIR", (m_folder + "/tmp").c_str(), 1);
      const int devnull = open("/dev/null", O_WRONLY);
      close(said[0]);
      dup2(said[1], 1);
      dup2(devnull, 2);
      const std::string host = own_folder() + "plothost", module = own_folder() + "tovan_mx1_sp_6.drx";
      execl(host.c_str(),
            host.c_str(),
            "--driver",
            module.c_str(),
            "--output",
            "plot.pwg",
            "--preview",
            "plot.png",
            "big.hpgl",
            static_cast<char*>(nullptr));
      _exit(98);
    }
    // Under way once it says what it plots: its temporary folder and files are there.
    close(said[1]);
    std::string told;
    char piece[256];
    for (ssize_t n; told.find("plotting ") == std::string::npos && (n = read(said[0], piece, sizeof piece)) > 0;)
      told.append(piece, static_cast<std::size_t>(n));
    ASSERT_NE(told.find("plotting "), std::string::npos) << told;
    ASSERT_FALSE(names_in(m_folder + "/tmp").empty());
    kill(child, signal_number);
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    close(said[0]);  // open until it ends, so that a late line never meets a closed pipe
    ASSERT_TRUE(WIFSIGNALED(status)) << status;
    EXPECT_EQ(WTERMSIG(status), signal_number);
    EXPECT_TRUE(names_in(m_folder + "/tmp").empty());
    EXPECT_EQ(names_in(m_folder), (std::vector<std::string>{"big.hpgl", "plot.pwg", "tmp"}));
    EXPECT_EQ(read_all(m_folder + "/plot.pwg"), "earlier");
  }
}

TEST_F(PlothostUser, AReaderThatGoesAwayEndsTheRunByTheClosedPipeAndLeavesNothing) {
  // head takes the start of the first copy and goes; the copies' spool file and
  // the job's folder go with the host program.
  const std::string command = "cd " + m_folder + " && TMPDIR=" + m_folder + "/tmp bash -c '" + own_folder() +
                              "plothost " + driver() + " --output - --copies 2 2>/dev/null | head -c 100 >/dev/null;" +
                              " echo ${PIPESTATUS[0]}' > status.txt";
  ASSERT_EQ(std::system(command.c_str()), 0);
  EXPECT_EQ(read_all(m_folder + "/status.txt"), std::to_string(128 + SIGPIPE) + "\n");
  fs::remove(m_folder + "/status.txt");
  EXPECT_TRUE(names_in(m_folder + "/tmp").empty());
  EXPECT_EQ(names_in(m_folder), (std::vector<std::string>{"tmp"}));
}

TEST_F(PlothostUser, PathsAndPaperNamesAreTakenInTheDeliverablesCodePage) {
  // 許 is in the Korean and Chinese code pages, not in 1252; Ä only in 1252.
  const struct {
    const char* deliverable;
    bool loads;
  } deliverables[] = {{"tovan_mx1_sp_6", false},
                      {"tovan_mx2_ko_7", true},
                      {"tovan_mx2_tc_6", true},
                      {"tovan_mx1_tc_7", true},
                      {"tovan_mx1_ge_6", false}};
  const std::string folder = m_folder + "/\xE8\xA8\xB1";
  fs::create_directory(folder);
  link_platform_libraries(folder);
  for (const auto& d : deliverables) {
    SCOPED_TRACE(d.deliverable);
    for (const char* extension : {".drx", ".DRC"})
      fs::copy_file(own_folder() + d.deliverable + extension,
                    folder + "/" + d.deliverable + extension,
                    fs::copy_options::overwrite_existing);
    const std::string module = folder + "/" + d.deliverable + ".drx";
    const run_result r = run("--driver " + module + " --output " + folder + "/plot.pwg --preview plot.png");
    if (d.loads) {
      EXPECT_EQ(r.status, 0) << r.all();
      const run_result described = run("--driver " + module + " --describe");
      EXPECT_NE(described.out.find("\\\xE8\xA8\xB1\\" + std::string(d.deliverable) + ".drx\n"), std::string::npos)
          << described.out;
      cups_page_header2_t h{};
      EXPECT_TRUE(page_header(folder + "/plot.pwg", h));
      EXPECT_TRUE(fs::exists(m_folder + "/plot.png"));
    } else {
      EXPECT_EQ(r.status, 2) << r.all();
      EXPECT_NE(
          r.err.find("--driver " + module + ": code page 1252 of the deliverable has no character \"\xE8\xA8\xB1\""),
          std::string::npos)
          << r.all();
    }
    fs::remove(folder + "/plot.pwg");
    fs::remove(m_folder + "/plot.png");
  }
  EXPECT_TRUE(names_in(m_folder + "/tmp").empty());
  // A folder of the 1252 builds' own characters does them no harm.
  const std::string latin = m_folder + "/\xC3\x84";
  fs::create_directory(latin);
  link_platform_libraries(latin);
  fs::copy_file(own_folder() + std::string("tovan_mx1_ge_6.drx"), latin + "/tovan_mx1_ge_6.drx");
  fs::copy_file(own_folder() + std::string("tovan_mx1_ge_6.DRC"), latin + "/tovan_mx1_ge_6.DRC");
  const run_result german = run("--driver " + latin + "/tovan_mx1_ge_6.drx --output " + latin + "/plot.pwg");
  EXPECT_EQ(german.status, 0) << german.all();
  // A paper name with a character the code page has not is said to be so.
  const run_result media = run(driver("tovan_mx2_ko_7") + " --media \xC3\x84");
  EXPECT_EQ(media.status, 1) << media.all();
  EXPECT_NE(media.err.find("--media \"\xC3\x84\": code page 949 of the deliverable has no character \"\xC3\x84\""),
            std::string::npos)
      << media.all();
}

TEST_F(PlothostUser, ErrorsSayWhatIsWrong) {
  std::ofstream(m_folder + "/empty.drx").flush();
  fs::create_directory(m_folder + "/folder.drx");
  fs::copy_file("/bin/sh", m_folder + "/wide.drx");
  fs::copy_file(own_folder() + "drv/QMOD2.DLL", m_folder + "/engine.drx");
  const struct {
    std::string arguments;
    int status;
    const char* says;
  } cases[] = {
      // Without a module the wrong option is named all the same.
      {"--colour red", 2, "unknown option --colour"},
      {"--copies 0", 2, "--copies takes a number from 1 to 100000, not \"0\""},
      {"", 2, "--driver FILE.drx is missing"},
      {"--driver none.drx", 1, "cannot load none.drx: file not found"},
      {"--driver folder.drx", 1, "cannot load folder.drx: cannot read file data: Is a directory"},
      {"--driver empty.drx", 1, "cannot load empty.drx: file too short"},
      {"--driver wide.drx", 1, "cannot load wide.drx: wrong ELF class"},
      {"--driver engine.drx", 1, "engine.drx exports no class factory"},
      {driver() + " --custom RASTER_RGB_Compare1_IndexColor=-1",
       2,
       "--custom RASTER_RGB_Compare1_IndexColor takes a colour from 0 to 0xFFFFFF, not \"-1\""},
      {driver() + " --custom RASTER_RGB_Swap1_IndexColor=0x1000000", 2, "takes a colour from 0 to 0xFFFFFF"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.arguments);
    const run_result r = run(c.arguments);
    EXPECT_EQ(r.status, c.status) << r.all();
    EXPECT_NE(r.err.find(c.says), std::string::npos) << r.all();
    EXPECT_EQ(r.err.find("file version 0"), std::string::npos) << r.all();
  }
  // One range for the copies, stated once.
  const run_result copies = run(driver() + " --copies 0");
  EXPECT_EQ(copies.err.find("at least"), std::string::npos) << copies.err;
}

// A choice that names nothing is answered with what there is; a value of the
// settings file with its file and line.
TEST_F(PlothostUser, MistypedChoicesAreAnsweredWithWhatThereIs) {
  std::ofstream(m_folder + "/bad.settings") << "# kept\nRASTER_ChangeColor = true\n\nRASTER_RGB_Back_Color = white\n";
  std::ofstream(m_folder + "/unknown.settings") << "RASTER_ChangeColor = true\nRASTER_Nope = 1\n";
  const struct {
    std::string arguments;
    const char* says;
  } cases[] = {
      {"--custom RASTER_ChangeColour=1",
       "the printer has no custom key RASTER_ChangeColour; the closest: RASTER_ChangeColor, "},
      {"--media-source p3", "no paper source \"p3\"; the paper sources:\n  P0  Roll paper\n  P1  "},
      {"--media-source p3 --media '#2'", "\n  P3  Manual feed\n  P4  Paper tray\n"},
      {"--media-source P3 --media A9",
       "paper source P3 holds no size \"A9\"; its sizes (by name or number):\n  #1  \"Carta_Alim._Manual\"\n  #2  "
       "\"A4_Alim._Manual\"\n"},
      {"--settings bad.settings",
       "bad.settings:4: custom key RASTER_RGB_Back_Color takes a whole number, not \"white\""},
      {"--settings unknown.settings", "unknown.settings:2: the printer has no custom key RASTER_Nope"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.arguments);
    const run_result r = run(driver() + " --output x.pwg " + c.arguments);
    EXPECT_EQ(r.status, 1) << r.all();
    EXPECT_NE(r.err.find(c.says), std::string::npos) << r.all();
    EXPECT_FALSE(fs::exists(m_folder + "/x.pwg"));
  }
  // --describe lists every key with its type and default.
  const run_result described = run(driver() + " --describe");
  EXPECT_NE(described.out.find("\n  RASTER_ChangeColor                       true or false  default false\n"),
            std::string::npos)
      << described.out;
  EXPECT_NE(described.out.find("\n  RASTER_RGB_Back_Color                    whole number   default 16777215\n"),
            std::string::npos)
      << described.out;
  // A script's error is told once.
  std::ofstream(m_folder + "/wrong.txt") << "click 9999\nok\n";
  const run_result script = run(driver() + " --configure --actions wrong.txt");
  EXPECT_EQ(script.status, 2) << script.all();
  const std::size_t first = script.err.find("no control 9999");
  ASSERT_NE(first, std::string::npos) << script.err;
  EXPECT_EQ(first, script.err.rfind("no control 9999")) << script.err;
}

// Unicode code points of a UTF-8 text; false when it is not UTF-8.
bool code_points(const std::string& s, std::vector<char32_t>& out) {
  for (std::size_t i = 0; i < s.size();) {
    const unsigned char c = static_cast<unsigned char>(s[i]);
    const std::size_t n = c < 0x80 ? 1 : (c >> 5) == 6 ? 2 : (c >> 4) == 14 ? 3 : (c >> 3) == 30 ? 4 : 0;
    if (n == 0 || i + n > s.size()) return false;
    char32_t cp = n == 1 ? c : static_cast<char32_t>(c & (0x7F >> n));
    for (std::size_t k = 1; k < n; ++k) {
      if ((static_cast<unsigned char>(s[i + k]) >> 6) != 2) return false;
      cp = (cp << 6) | (static_cast<unsigned char>(s[i + k]) & 0x3F);
    }
    out.push_back(cp);
    i += n;
  }
  return true;
}

TEST_F(PlothostUser, ModuleTextsPrintInUtf8AndPaperNamesAreTakenInUtf8) {
  const struct {
    const char* deliverable;
    char32_t first, last;  // the script's block
  } cases[] = {
      {"tovan_mx1_sp_6", 0xE1, 0xE1},      // "Márgenes"
      {"tovan_mx1_ge_6", 0xC0, 0xFF},      // German letters of Latin-1
      {"tovan_mx2_ko_7", 0xAC00, 0xD7A3},  // Hangul syllables
      {"tovan_mx2_tc_6", 0x4E00, 0x9FFF},  // CJK ideographs
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.deliverable);
    const run_result r = run(driver(c.deliverable) + " --describe");
    ASSERT_EQ(r.status, 0) << r.all();
    std::vector<char32_t> points;
    ASSERT_TRUE(code_points(r.out, points)) << "not UTF-8";
    EXPECT_TRUE(std::any_of(points.begin(), points.end(), [&](char32_t p) { return p >= c.first && p <= c.last; }));
  }
  // The Spanish borderless roll's first size, named in UTF-8 as the user types it.
  const run_result sp = run(driver() + " --describe");
  EXPECT_NE(sp.out.find("Carta_Vert._Rollo_Sin_Márgenes"), std::string::npos) << sp.out;
  const run_result named =
      run(driver() + " --media-source P2 --media Carta_Vert._Rollo_Sin_Márgenes --output plot.pwg");
  ASSERT_EQ(named.status, 0) << named.all();
  EXPECT_NE(named.out.find("wrote"), std::string::npos);
  // Columns line up whatever the script: the size follows at the same column.
  const run_result ko = run(driver("tovan_mx2_ko_7") + " --describe");
  std::vector<std::size_t> columns;
  for (std::size_t at = 0; (at = ko.out.find(" mm, printable", at)) != std::string::npos; ++at) {
    const std::size_t line = ko.out.rfind('\n', at) + 1;
    std::vector<char32_t> points;
    code_points(ko.out.substr(line, at - line), points);
    std::size_t width = 0;
    for (char32_t p : points) width += p >= 0xAC00 && p <= 0xD7A3 ? 2 : 1;
    columns.push_back(width);
  }
  ASSERT_FALSE(columns.empty());
  for (std::size_t w : columns) EXPECT_EQ(w, columns.front());
}

// The printable area of the default paper (Carta on the roll) and the
// resolutions of the first entry, changed in a copy of the description file;
// a paper as large as its area when asked.
auto carta_area(std::vector<double> area, bool paper_as_large = false) {
  return [area, paper_as_large](nlohmann::json& d) {
    for (auto& size : d["media_capabilities"]["sizes"]) {
      if (size["name"] != "Carta_Rollo_Papel") continue;
      size["printable_area"] = area;
      if (paper_as_large) {
        size["width"] = area[1] - area[0];
        size["height"] = area[3] - area[2];
      }
    }
  };
}

TEST_F(PlothostUser, TheHostDrawsThePageTheDevicePrintsOrSaysWhyItCannot) {
  const struct {
    const char* name;
    std::function<void(nlohmann::json&)> edit;
    std::string arguments;
    const char* says;
  } cases[] = {
      {"tiny printable area", carta_area({0, 0.1, 0, 0.1}), "", "cannot be printed as drawn"},
      {"area from -50 mm", carta_area({-50, 210, -50, 273.5}), "", "starts outside its paper (at -50, -50 mm)"},
      {"360 x 720 dpi",
       [](nlohmann::json& d) {
         d["res_color_mem_capabilities"][0]["resolutions"] = {{360, 720}};
       },
       "",
       "the resolution 360 x 720 dpi of \"Carta_Rollo_Papel\" cannot be printed as drawn"},
      {"a page larger than memory",
       carta_area({0, 2300, 0, 2300}, true),
       "--res-entry 2",
       "the page of 32598 x 32598 dots at 360 dpi is too large for memory"},
      {"a page larger than the renderer's window",
       carta_area({0, 2400, 0, 100}),
       "",
       "34016 x 1417 dots, is larger than the 32767 dots a side that the device draws"},
  };
  std::ofstream(m_folder + "/plot.pwg") << "earlier";
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string module = module_copy("tovan_mx1_sp_6", c.edit);
    const run_result r = run("--driver " + module + " --output plot.pwg " + c.arguments);
    EXPECT_EQ(r.status, 1) << r.all();
    EXPECT_NE(r.err.find(c.says), std::string::npos) << r.all();
    EXPECT_EQ(read_all(m_folder + "/plot.pwg"), "earlier");
  }
  // The user-defined size: the page drawn is the printable area, 210 x 297 mm
  // at 360 dpi; the device prints it on a page a millimetre larger, and says so.
  const run_result user = run(driver() + " --media UserDefined --output user.pwg");
  ASSERT_EQ(user.status, 0) << user.all();
  EXPECT_NE(user.out.find("on 2976 x 4209 dots at 360 dpi"), std::string::npos) << user.out;
  cups_page_header2_t h{};
  ASSERT_TRUE(page_header(m_folder + "/user.pwg", h));
  EXPECT_NE(user.out.find("a page of " + std::to_string(h.cupsWidth) + " x " + std::to_string(h.cupsHeight) +
                          " dots at 360 dpi"),
            std::string::npos)
      << user.out;
}

TEST_F(PlothostUser, APlotFileIsReadAndDrawnWithProgressInBytes) {
  std::ofstream(m_folder + "/plot.hpgl") << "IN;SP1;PU0,0;PD4000,4000;";
  const run_result r = run(driver() + " --output plot.pwg plot.hpgl");
  ASSERT_EQ(r.status, 0) << r.all();
  EXPECT_NE(r.err.find("reading plot.hpgl 100%  25 of 25 bytes"), std::string::npos) << r.err;
  EXPECT_NE(r.err.find("drawing plot.hpgl 100%  25 of 25 bytes"), std::string::npos) << r.err;
  // A pipe is read the same way.
  const run_result piped = run(driver() + " --output piped.pwg /dev/stdin", "cat plot.hpgl |");
  ASSERT_EQ(piped.status, 0) << piped.all();
  EXPECT_NE(piped.err.find("drawing /dev/stdin 100%  25 of 25 bytes"), std::string::npos) << piped.err;
  cups_page_header2_t h{};
  EXPECT_TRUE(page_header(m_folder + "/piped.pwg", h));
}

}  // namespace
