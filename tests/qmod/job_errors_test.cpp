// QMOD1's answers when something is wrong: module files, records, call order,
// a refusing output callback, the test switch, unloading with a job open, and
// the names the modules export.
#include <gtest/gtest.h>

#include <elf.h>
#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <functional>
#include <iterator>
#include <set>
#include <string>
#include <vector>

#include "qmod_fixture.h"
#include "win32_platform.h"

namespace qmod_test {
namespace {

using ModuleFiles = QmodTest;
using RecordChecks = QmodTest;
using CallOrder = QmodTest;
using OutputRefused = QmodTest;
using TestSwitch = QmodTest;

// InitJob that must fail: no job, no byte sent.
void expect_refused_job(const qmod_library& lib, job_records& records, std::int32_t code) {
  qmod_job_handle job = 12345;
  EXPECT_EQ(lib.init_job(&job, &records.job, &records.modules), code);
  EXPECT_EQ(job, 0u);
  EXPECT_EQ(output().calls, 0);
}

TEST_F(ModuleFiles, MissingOrWrongModuleFileIsAModuleError) {
  struct row {
    const char* what;
    std::string job_records::*path;
    const char* file;
  };
  const row rows[] = {
      {"QMOD2 missing", &job_records::qmod2_path, "QMOD7.DLL"},
      {"QMOD3 missing", &job_records::qmod3_path, "QMOD7.DLL"},
      {"colour module missing", &job_records::color_path, "QMOD7.DLL"},
      {"QMOD3 given as QMOD2", &job_records::qmod2_path, "QMOD3.DLL"},
      {"QMOD2 given as QMOD3", &job_records::qmod3_path, "QMOD2.DLL"},
      {"QMOD3 given as colour module", &job_records::color_path, "QMOD3.DLL"},
      {"a library that is no print processing module", &job_records::qmod2_path, "..\\libwin32.so"},
  };
  for (const row& r : rows) {
    SCOPED_TRACE(r.what);
    job_records broken;
    broken.*r.path = drv_folder() + r.file;
    broken.refresh_paths();
    expect_refused_job(lib, broken, QMOD_ERR_MODULE);
  }
}

TEST_F(ModuleFiles, FileThatIsNoLibraryIsAModuleError) {
  char folder[] = "/tmp/qmodXXXXXX";
  ASSERT_NE(::mkdtemp(folder), nullptr);
  std::string file = std::string(folder) + "/QMOD2.DLL";
  std::ofstream(file) << "not a library";
  records.qmod2_path = win32::windows_path(file);
  records.refresh_paths();
  expect_refused_job(lib, records, QMOD_ERR_MODULE);
  std::remove(file.c_str());
  ::rmdir(folder);
}

TEST_F(RecordChecks, RecordsTheModuleCannotUseAreRefused) {
  struct row {
    const char* what;
    std::function<void(job_records&)> change;
    std::int32_t code;
  };
  const row rows[] = {
      {"job record kind", [](job_records& r) { r.job.kind = 7; }, QMOD_ERR_RECORD},
      {"x resolution 0", [](job_records& r) { r.job.x_resolution = 0; }, QMOD_ERR_RECORD},
      {"y resolution negative", [](job_records& r) { r.job.y_resolution = -360; }, QMOD_ERR_RECORD},
      {"printable width 0", [](job_records& r) { r.job.printable_width = 0; }, QMOD_ERR_RECORD},
      {"printable width too large", [](job_records& r) { r.job.printable_width = 131073; }, QMOD_ERR_RECORD},
      {"printable length negative", [](job_records& r) { r.job.printable_length = -1; }, QMOD_ERR_RECORD},
      {"paper width 0", [](job_records& r) { r.job.paper_width = 0; }, QMOD_ERR_RECORD},
      {"unknown colour code", [](job_records& r) { r.job.color_code = 2; }, QMOD_ERR_RECORD},
      {"unknown media type code", [](job_records& r) { r.job.media_type = 2; }, QMOD_ERR_RECORD},
      {"unknown paper-source code", [](job_records& r) { r.job.source_code = 5; }, QMOD_ERR_RECORD},
      {"print-settings kind", [](job_records& r) { r.settings.kind = 1; }, QMOD_ERR_RECORD},
      {"ink record kind", [](job_records& r) { r.ink.kind = 2; }, QMOD_ERR_RECORD},
      {"borderless record kind",
       [](job_records& r) {
         r.borderless.kind = 0;
         r.job.borderless = &r.borderless;
       },
       QMOD_ERR_RECORD},
      {"no print settings", [](job_records& r) { r.job.print_settings = nullptr; }, QMOD_ERR_PROCEDURE},
      {"no ink record", [](job_records& r) { r.job.ink = nullptr; }, QMOD_ERR_PROCEDURE},
      {"no output callback", [](job_records& r) { r.modules.output = nullptr; }, QMOD_ERR_PROCEDURE},
      {"no QMOD2 path", [](job_records& r) { r.modules.qmod2_path = nullptr; }, QMOD_ERR_PROCEDURE},
      {"no colour modules", [](job_records& r) { r.modules.color_module_count = 0; }, QMOD_ERR_PROCEDURE},
      {"colour module count beyond the list",
       [](job_records& r) { r.modules.color_module_count = 2; },
       QMOD_ERR_PROCEDURE},
  };
  for (const row& r : rows) {
    SCOPED_TRACE(r.what);
    job_records changed;
    r.change(changed);
    expect_refused_job(lib, changed, r.code);
  }

  // A borderless record of the right kind is taken.
  job_records borderless;
  borderless.job.borderless = &borderless.borderless;
  borderless.job.source_code = 256;
  qmod_job_handle job = 0;
  EXPECT_EQ(lib.init_job(&job, &borderless.job, &borderless.modules), QMOD_OK);
  EXPECT_EQ(lib.destroy_job(job), QMOD_OK);
}

TEST_F(RecordChecks, PathThatFillsItsWholeBufferIsRefused) {
  std::string unterminated(1024, 'x');
  records.modules.qmod3_path = unterminated.data();
  // The text has its terminator one byte past the driver's 1024-byte buffer.
  expect_refused_job(lib, records, QMOD_ERR_PROCEDURE);
}

TEST_F(RecordChecks, PageRecordOfAnotherKindIsRefused) {
  qmod_job_handle job = 0;
  ASSERT_EQ(lib.init_job(&job, &records.job, &records.modules), QMOD_OK);
  records.page.kind = 2;
  EXPECT_EQ(lib.init_page(job, &records.page), QMOD_ERR_RECORD);
  EXPECT_EQ(output().bytes.size(), 4u);
  EXPECT_EQ(lib.destroy_job(job), QMOD_OK);
}

TEST_F(CallOrder, CallsOutOfOrderOrWithBadArgumentsAreProcedureErrors) {
  EXPECT_EQ(lib.init_job(nullptr, &records.job, &records.modules), QMOD_ERR_PROCEDURE);
  qmod_job_handle job = 0;
  ASSERT_EQ(lib.init_job(&job, &records.job, &records.modules), QMOD_OK);
  auto rows = make_rows(40, 2, pattern);
  EXPECT_EQ(send_band(lib, job, rows, 40, 0), QMOD_ERR_PROCEDURE);  // no page open
  EXPECT_EQ(lib.terminate_page(job), QMOD_ERR_PROCEDURE);
  EXPECT_EQ(lib.terminate_page_ex(job, nullptr), QMOD_ERR_PROCEDURE);
  EXPECT_EQ(lib.init_page(job, nullptr), QMOD_ERR_PROCEDURE);
  ASSERT_EQ(lib.init_page(job, &records.page), QMOD_OK);
  EXPECT_EQ(lib.init_page(job, &records.page), QMOD_ERR_PROCEDURE);     // a page is open
  EXPECT_EQ(lib.terminate_page_ex(job, &records), QMOD_ERR_PROCEDURE);  // reserved must be null
  ASSERT_EQ(send_band(lib, job, rows, 40, 4), QMOD_OK);
  EXPECT_EQ(send_band(lib, job, rows, 40, 5), QMOD_ERR_PROCEDURE);  // overlaps rows 4-5
  EXPECT_EQ(send_band(lib, job, rows, 40, 0), QMOD_ERR_PROCEDURE);  // above them

  struct band_call {
    qmod_rect band{0, 0, 40, 2};
    qmod_row_buffer buffer{};
    qmod_rect page{0, 6, 40, 8};
    bool no_band = false, no_buffer = false, no_page = false;
  };
  struct row {
    const char* what;
    std::function<void(band_call&)> change;
  };
  const row bad[] = {
      {"no band rectangle", [](band_call& c) { c.no_band = true; }},
      {"no row buffer", [](band_call& c) { c.no_buffer = true; }},
      {"no pixels", [](band_call& c) { c.buffer.pixels = nullptr; }},
      {"no page rectangle", [](band_call& c) { c.no_page = true; }},
      {"empty band", [](band_call& c) { c.band.right = 0; }},
      {"band left of the buffer", [](band_call& c) { c.band.left = -1; }},
      {"band without rows", [](band_call& c) { c.band.bottom = 0; }},
      {"stride shorter than a row", [](band_call& c) { c.buffer.stride = 40 * 4 - 1; }},
      {"page rectangle of another width", [](band_call& c) { c.page.right = 41; }},
      {"page rectangle of another height", [](band_call& c) { c.page.bottom = 9; }},
      {"page rectangle left of the page",
       [](band_call& c) {
         c.page = {-1, 6, 39, 8};
       }},
  };
  for (const row& r : bad) {
    SCOPED_TRACE(r.what);
    band_call c;
    c.buffer = {40 * 4, rows.data()};
    r.change(c);
    EXPECT_EQ(lib.band_out(job,
                           c.no_band ? nullptr : &c.band,
                           c.no_buffer ? nullptr : &c.buffer,
                           nullptr,
                           c.no_page ? nullptr : &c.page,
                           nullptr),
              QMOD_ERR_PROCEDURE);
  }
  EXPECT_EQ(lib.destroy_job(job), QMOD_OK);

  // None of the refused calls left a mark in the stream.
  auto pages = decode(output().bytes);
  ASSERT_TRUE(pages);
  ASSERT_EQ(pages->size(), 1u);
  EXPECT_EQ(pages->front().rows[5][0], pattern(0, 1).r);
  EXPECT_EQ(pages->front().rows[6], std::vector<std::uint8_t>(40 * 3, 0xFF));
}

TEST_F(CallOrder, UnknownOrDestroyedJobIsAHandleError) {
  qmod_job_handle job = 0;
  ASSERT_EQ(lib.init_job(&job, &records.job, &records.modules), QMOD_OK);
  ASSERT_EQ(lib.destroy_job(job), QMOD_OK);
  auto rows = make_rows(40, 1, pattern);
  for (qmod_job_handle h : {qmod_job_handle{0}, job, job + 1000}) {
    SCOPED_TRACE(h);
    EXPECT_EQ(lib.init_page(h, &records.page), QMOD_ERR_HANDLE);
    EXPECT_EQ(send_band(lib, h, rows, 40, 0), QMOD_ERR_HANDLE);
    EXPECT_EQ(lib.terminate_page(h), QMOD_ERR_HANDLE);
    EXPECT_EQ(lib.terminate_page_ex(h, nullptr), QMOD_ERR_HANDLE);
    EXPECT_EQ(lib.reset_job(h), QMOD_ERR_HANDLE);
    EXPECT_EQ(lib.destroy_job(h), QMOD_ERR_HANDLE);
  }
}

TEST_F(CallOrder, JobsAreIndependent) {
  job_records second;
  qmod_job_handle a = 0, b = 0;
  ASSERT_EQ(lib.init_job(&a, &records.job, &records.modules), QMOD_OK);
  ASSERT_EQ(lib.init_job(&b, &second.job, &second.modules), QMOD_OK);
  EXPECT_NE(a, b);
  EXPECT_EQ(lib.init_page(a, &records.page), QMOD_OK);
  EXPECT_EQ(lib.terminate_page(b), QMOD_ERR_PROCEDURE);  // b has no page open
  EXPECT_EQ(lib.destroy_job(a), QMOD_OK);
  EXPECT_EQ(lib.destroy_job(b), QMOD_OK);
}

// The answers of one job: InitJob, InitPage, two bands of two rows, TerminatePage, DestroyJob.
std::vector<std::int32_t> run_job(const qmod_library& lib, job_records& records) {
  std::vector<std::int32_t> answers;
  qmod_job_handle job = 0;
  answers.push_back(lib.init_job(&job, &records.job, &records.modules));
  answers.push_back(lib.init_page(job, &records.page));
  answers.push_back(send_band(lib, job, make_rows(40, 2, pattern), 40, 0));
  answers.push_back(send_band(lib, job, make_rows(40, 2, [](int x, int y) { return pattern(x, y + 2); }), 40, 2));
  answers.push_back(lib.terminate_page(job));
  answers.push_back(lib.destroy_job(job));
  answers.push_back(lib.destroy_job(job));  // gone either way
  return answers;
}

TEST_F(OutputRefused, CallThatMeetsTheRefusalAndEveryLaterOneAnswerOutputError) {
  constexpr std::int32_t ok = QMOD_OK, out = QMOD_ERR_OUTPUT, gone = QMOD_ERR_HANDLE;
  struct row {
    int refuse_at;  // callback calls: 1 sync word, 2 page header, 3 row 0, 4 row 1, 5 row 2, 6 row 3
    std::vector<std::int32_t> answers;
  };
  const row rows[] = {
      {1, {out, gone, gone, gone, gone, gone, gone}},
      {2, {ok, out, out, out, out, out, gone}},
      {3, {ok, ok, out, out, out, out, gone}},
      {5, {ok, ok, ok, out, out, out, gone}},
      {6, {ok, ok, ok, ok, out, out, gone}},
  };
  for (const row& r : rows) {
    SCOPED_TRACE(r.refuse_at);
    output() = captured_output{};
    output().refuse_at = r.refuse_at;
    EXPECT_EQ(run_job(lib, records), r.answers);
    EXPECT_EQ(output().calls, r.refuse_at);  // nothing offered after the refusal
  }
}

TEST_F(TestSwitch, NamedCallAnswersTheGivenCodeAndDoesNothingElse) {
  test_switch_guard guard("BandOut:-7:3");
  qmod_job_handle job = open_page();
  ASSERT_NE(job, 0u);
  std::vector<std::int32_t> answers;
  for (int top : {0, 2, 4, 6})
    answers.push_back(
        send_band(lib, job, make_rows(40, 2, [&](int x, int y) { return pattern(x, y + top); }), 40, top));
  EXPECT_EQ(answers, (std::vector<std::int32_t>{QMOD_OK, QMOD_OK, -7, QMOD_OK}));
  EXPECT_EQ(lib.destroy_job(job), QMOD_OK);
  auto pages = decode(output().bytes);
  ASSERT_TRUE(pages);
  const auto& rows = pages->front().rows;
  EXPECT_EQ(rows[3][0], pattern(0, 3).r);
  EXPECT_EQ(rows[4], std::vector<std::uint8_t>(40 * 3, 0xFF));  // the failed band sent nothing
  EXPECT_EQ(rows[6][3], pattern(1, 6).r);
}

TEST_F(TestSwitch, OpeningCallCanBeMadeToFail) {
  test_switch_guard guard("InitJob:-15");
  expect_refused_job(lib, records, -15);
}

TEST_F(TestSwitch, CountZeroMeansEveryCall) {
  test_switch_guard guard("InitPage:-4:0");
  qmod_job_handle job = 0;
  ASSERT_EQ(lib.init_job(&job, &records.job, &records.modules), QMOD_OK);
  EXPECT_EQ(lib.init_page(job, &records.page), -4);
  EXPECT_EQ(lib.init_page(job, &records.page), -4);
  EXPECT_EQ(lib.destroy_job(job), QMOD_OK);
}

TEST_F(TestSwitch, SwitchIsReadWhenAJobOpens) {
  qmod_job_handle before = open_page();
  ASSERT_NE(before, 0u);
  test_switch_guard guard("BandOut:-7");
  auto rows = make_rows(40, 2, pattern);
  EXPECT_EQ(send_band(lib, before, rows, 40, 0), QMOD_OK);
  qmod_job_handle after = open_page();
  ASSERT_NE(after, 0u);
  EXPECT_EQ(send_band(lib, after, rows, 40, 0), -7);
  EXPECT_EQ(lib.destroy_job(before), QMOD_OK);
  EXPECT_EQ(lib.destroy_job(after), QMOD_OK);
}

TEST_F(TestSwitch, TextThatDoesNotParseIsIgnored) {
  for (const char* text :
       {"BandOut", "BandOut:", "BandOut:x", "BandOut:-7:-1", "BandOut:-7:2x", "Nope:-7", ":-7", "bandout:-7"}) {
    SCOPED_TRACE(text);
    test_switch_guard guard(text);
    qmod_job_handle job = open_page();
    ASSERT_NE(job, 0u);
    EXPECT_EQ(send_band(lib, job, make_rows(40, 2, pattern), 40, 0), QMOD_OK);
    EXPECT_EQ(lib.destroy_job(job), QMOD_OK);
  }
}

TEST(QmodUnload, JobLeftOpenGoesWithTheModule) {
  output() = captured_output{};
  {
    // A driver whose BandOut failed frees the module without ending the job.
    qmod_library lib;
    ASSERT_TRUE(lib.complete());
    job_records records;
    qmod_job_handle job = 0;
    ASSERT_EQ(lib.init_job(&job, &records.job, &records.modules), QMOD_OK);
    ASSERT_EQ(lib.init_page(job, &records.page), QMOD_OK);
    ASSERT_EQ(send_band(lib, job, make_rows(40, 2, pattern), 40, 0), QMOD_OK);
  }
  int calls = output().calls;
  qmod_library again;
  ASSERT_TRUE(again.complete());
  EXPECT_EQ(output().calls, calls);  // the abandoned job sent nothing on the way out
  job_records records;
  qmod_job_handle job = 0;
  EXPECT_EQ(again.init_job(&job, &records.job, &records.modules), QMOD_OK);
  EXPECT_EQ(again.destroy_job(job), QMOD_OK);
}

// The defined names of a module's dynamic symbol table.
std::set<std::string> exported_names(const std::string& windows_path) {
  std::ifstream file(win32::map_path(windows_path.c_str()), std::ios::binary);
  std::vector<char> image((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
  std::set<std::string> names;
  if (image.size() < sizeof(Elf32_Ehdr)) return names;
  const auto* header = reinterpret_cast<const Elf32_Ehdr*>(image.data());
  if (header->e_ident[EI_CLASS] != ELFCLASS32 ||
      header->e_shoff + std::size_t{header->e_shnum} * sizeof(Elf32_Shdr) > image.size())
    return names;
  const auto* sections = reinterpret_cast<const Elf32_Shdr*>(image.data() + header->e_shoff);
  for (int i = 0; i < header->e_shnum; ++i) {
    const Elf32_Shdr& symbols = sections[i];
    if (symbols.sh_type != SHT_DYNSYM || symbols.sh_link >= header->e_shnum) continue;
    const Elf32_Shdr& strings = sections[symbols.sh_link];
    if (symbols.sh_offset + symbols.sh_size > image.size() || strings.sh_offset + strings.sh_size > image.size())
      return names;
    const auto* sym = reinterpret_cast<const Elf32_Sym*>(image.data() + symbols.sh_offset);
    for (std::size_t k = 0; k < symbols.sh_size / sizeof(Elf32_Sym); ++k) {
      int bind = ELF32_ST_BIND(sym[k].st_info);
      if (sym[k].st_shndx == SHN_UNDEF || (bind != STB_GLOBAL && bind != STB_WEAK)) continue;
      if (sym[k].st_name < strings.sh_size) names.insert(image.data() + strings.sh_offset + sym[k].st_name);
    }
  }
  return names;
}

TEST(QmodExports, ModulesExportOnlyTheirInterface) {
  EXPECT_EQ(exported_names(drv_folder() + "QMOD1.DLL"),
            (std::set<std::string>{
                "BandOut", "DestroyJob", "InitJob", "InitPage", "ResetJob", "TerminatePage", "TerminatePageEx"}));
  for (const char* name : {"QMOD2.DLL", "QMOD3.DLL", "QMOD4.DLL", "QMOD5.DLL", "QMOD6.DLL"})
    EXPECT_EQ(exported_names(drv_folder() + name), std::set<std::string>{"QueryModuleId"}) << name;
}

}  // namespace
}  // namespace qmod_test
