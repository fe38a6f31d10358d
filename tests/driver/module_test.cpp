// The deliverable as the host meets it: a module file with its export table,
// loaded from a folder of its own beside its printer description file.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <memory>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "dt_plotter.h"
#include "test_paths.h"
#include "tools/plothost/factory_name.h"
#include "win32_platform.h"

namespace {

using plothost::factory_constructor;

// "mx1sp6" for tovan_mx1_sp_6: short enough for the shortest module path.
std::string short_tag() { return std::string(TOVAN_MODEL) + TOVAN_LANG + std::string(TOVAN_DELIVERABLE).back(); }

std::string posix(const std::string& windows_path) { return win32::map_path(windows_path.c_str()); }

std::string run(const std::string& command) {
  std::string out;
  FILE* pipe = popen(command.c_str(), "r");
  if (!pipe) return out;
  char line[4096];
  while (std::fgets(line, sizeof line, pipe)) out += line;
  pclose(pipe);
  return out;
}

bool copy_file(const std::string& from, const std::string& to) {
  std::ifstream in(from, std::ios::binary);
  std::ofstream out(to, std::ios::binary);
  out << in.rdbuf();
  return in && out;
}

TEST(ExportTable, TheModuleExportsExactlyTheFourteenNames) {
  const std::string module = posix(module_path(TOVAN_DELIVERABLE));
  std::istringstream symbols(run(std::string(TOVAN_NM) + " -D --defined-only --demangle '" + module + "'"));
  std::set<std::string> exported;
  std::string line;
  while (std::getline(symbols, line)) {
    // "address type name"; version nodes (type A) are no symbols of the module.
    std::size_t first = line.find(' ');
    if (first == std::string::npos || first + 3 > line.size() || line[first + 1] == 'A') continue;
    std::string name = line.substr(first + 3);
    if (name == "_init" || name == "_fini") continue;
    exported.insert(name);
  }
  const std::set<std::string> table = {
      "DT_RASTER_Plotter_Class_Factory::DT_RASTER_Plotter_Class_Factory()",
      "RASTER_DRC_Caps_Loader::RASTER_DRC_Caps_Loader(DT_Smart_Pointer<DT_Error_Handler>)",
      "RASTER_DRC_Caps_Loader::RASTER_DRC_Caps_Loader()",
      "DT_RASTER_Plotter_Class_Factory::~DT_RASTER_Plotter_Class_Factory()",
      "DT_RASTER_Plotter_Definition::CustomConfigure(HWND__*)",
      "DT_RASTER_Plotter_Definition::Custom_Config_UI_Available()",
      "DT_RASTER_Plotter_Class_Factory::DK_Create_Caps_Loader(DT_Smart_Pointer<DT_Error_Handler>) const",
      "DT_RASTER_Plotter_Class_Factory::DK_Create_Plotter_Capabilities(char const*, char const*, char const*) const",
      "DT_RASTER_Plotter_Class_Factory::DK_Create_Plotter_Configuration(char const*, char const*, char const*) const",
      "DT_RASTER_Plotter_Class_Factory::DK_Create_Plotter_Definition(DT_Smart_Pointer<DT_Error_Handler>) const",
      "RASTER_DRC_Caps_Loader::Load(DT_Smart_Pointer<DT_Plotter_Definition>, DT_Caps_Loader::Load_Policy)",
      "DT_RASTER_Plotter_Definition::get_driver_hints_helpfile(DT_String&, DT_String&)",
      "DT_RASTER_Plotter_Definition::get_true_device_colors(DT_Smart_Pointer<DT_Palette>) const",
      "DK_Create_Plotter_Device",
  };
  for (const std::string& name : exported) EXPECT_TRUE(table.count(name)) << "exported beyond the table: " << name;
  for (const std::string& name : table) EXPECT_TRUE(exported.count(name)) << "not exported: " << name;
}

// A copy of the deliverable in a folder of its own, loaded as the host loads
// it; the folder goes when the test ends.
class ModuleCopy : public testing::Test {
 protected:
  void TearDown() override {
    unload();
    for (const std::string& file : m_files) std::remove(file.c_str());
    for (auto it = m_folders.rbegin(); it != m_folders.rend(); ++it) rmdir(it->c_str());
  }

  // Places the module (and its description file) so that its full path has
  // length characters, under the short folder /tmp whatever the build
  // folder's length; false when even that is too long.
  bool place(std::size_t length) {
    const std::string base = win32::windows_path("/tmp") + "\\";
    const std::string file = std::string(TOVAN_DELIVERABLE) + ".drx";
    // Named after the deliverable and the process, so that the test programs
    // of every deliverable and build may run at once.
    const std::string tag = short_tag() + std::to_string(getpid());
    if (length < base.size() + tag.size() + file.size() + 1) return false;
    // Long paths go through nested folders: no single name may pass the
    // file system's limit.
    std::string name = tag;
    name.resize(length - base.size() - file.size() - 1, 'f');
    for (std::size_t i = 100; i < name.size(); i += 101) name[i] = '\\';
    if (name.back() == '\\') name.back() = 'f';
    const std::string folder = base + name;
    return place_in(folder);
  }

  bool place_in(const std::string& windows_folder) {
    m_folder = posix(windows_folder);
    // Every folder on the way that is not there yet is made, and goes again.
    for (std::size_t slash = m_folder.find('/', 1); slash != std::string::npos; slash = m_folder.find('/', slash + 1)) {
      const std::string part = m_folder.substr(0, slash);
      if (mkdir(part.c_str(), 0755) == 0) m_folders.push_back(part);
    }
    if (mkdir(m_folder.c_str(), 0755) == 0) m_folders.push_back(m_folder);
    m_path = windows_folder + "\\" + TOVAN_DELIVERABLE + ".drx";
    const std::string module = posix(m_path);
    const std::string drc = m_folder + "/" + TOVAN_DELIVERABLE + ".DRC";
    m_files = {module, drc};
    for (const std::string& link : link_platform_libraries(m_folder)) m_files.push_back(link);
    return copy_file(posix(module_path(TOVAN_DELIVERABLE)), module) &&
           copy_file(posix(program_folder() + TOVAN_DELIVERABLE + ".DRC"), drc);
  }

  // Loads the copy and constructs its exported class factory in host memory.
  DT_Plotter_Class_Factory* load() {
    m_module = LoadLibraryA(m_path.c_str());
    if (!m_module) return nullptr;
    auto construct = reinterpret_cast<void (*)(void*)>(GetProcAddress(m_module, factory_constructor));
    if (!construct) return nullptr;
    void* memory = DK_Allocate(sizeof(DT_Std_Plotter_Class_Factory));
    construct(memory);
    m_factory.reset(static_cast<DT_Plotter_Class_Factory*>(memory));
    return m_factory.get();
  }

  void unload() {
    m_factory.reset();
    if (m_module) FreeLibrary(m_module);
    m_module = nullptr;
  }

  std::string m_folder;
  std::vector<std::string> m_folders;  // made by the test, outermost first
  std::string m_path;
  std::vector<std::string> m_files;
  HMODULE m_module = nullptr;
  std::unique_ptr<DT_Plotter_Class_Factory> m_factory;
};

struct made_definition {
  std::string driver_path;
  long allocations;
};

// Asks the factory for a definition; its driver path and the host allocations it took.
made_definition make_definition(DT_Plotter_Class_Factory& factory) {
  long before = DK_Allocation_Count();
  std::unique_ptr<DT_Plotter_Definition> definition(
      factory.DK_Create_Plotter_Definition(DT_Smart_Pointer<DT_Error_Handler>()));
  long allocations = DK_Allocation_Count() - before;
  return {definition->get_meta_capabilities()->get_driver_path(), allocations};
}

// The path buffer starts at 64 bytes and doubles until it exceeds the path by
// more than its terminator: 62 characters take one buffer, 63 two, 126 two, 127 three.
TEST_F(ModuleCopy, PathBufferGrowsUntilTheWholePathFits) {
  struct step {
    std::size_t length;
    long extra_buffers;  // beyond those of the shortest path
  };
  const step steps[] = {{62, 0}, {63, 1}, {126, 1}, {127, 2}, {300, 3}};
  long first = 0;
  for (const step& s : steps) {
    ASSERT_TRUE(place(s.length)) << s.length;
    DT_Plotter_Class_Factory* factory = load();
    ASSERT_TRUE(factory) << win32::last_load_error();
    made_definition made = make_definition(*factory);
    EXPECT_EQ(made.driver_path, m_path);
    EXPECT_EQ(made.driver_path.size(), s.length);
    if (s.length == steps[0].length) first = made.allocations;
    EXPECT_EQ(made.allocations - first, s.extra_buffers) << s.length;
    TearDown();
    m_files.clear();
    m_folders.clear();
    m_folder.clear();
  }
}

TEST_F(ModuleCopy, TheHostsFactoryOfAModuleElsewhereReadsItsOwnDescriptionFile) {
  ASSERT_TRUE(place_in(program_folder() + "elsewhere_" + TOVAN_DELIVERABLE));
  DT_Plotter_Class_Factory* factory = load();
  ASSERT_TRUE(factory) << win32::last_load_error();
  DT_Smart_Pointer<DT_Error_Handler> handler(new DT_Error_Handler);
  DT_Smart_Pointer<DT_Plotter_Definition> definition(factory->DK_Create_Plotter_Definition(handler));
  std::unique_ptr<DT_Caps_Loader> loader(factory->DK_Create_Caps_Loader(handler));
  ASSERT_TRUE(loader->Load(definition, DT_Caps_Loader::LOAD_REPLACE));
  EXPECT_EQ(definition->get_meta_capabilities()->get_driver_path(), m_path);
  EXPECT_EQ(definition->get_plotter_capabilities()->get_media_capabilities()->sources().get_count(), 5);

  std::remove(m_files[1].c_str());
  try {
    factory->DK_Create_Plotter_Definition(handler);
    ADD_FAILURE() << "no error without the description file";
  } catch (const DT_Error& error) {
    EXPECT_STREQ(error.m_item_name, "DRC File");
    EXPECT_STREQ(error.what(), "INTERNAL ERROR - Driver initialization failure");
  }
  loader.reset();
  definition.release();
}

// Without its resources the module has no text 2 (the maker suffix is empty and
// construction goes on) and no version translations, which end it.
TEST_F(ModuleCopy, AModuleWithoutResourcesHasAnEmptyMakerSuffix) {
  ASSERT_TRUE(place_in(program_folder() + "bare_" + TOVAN_DELIVERABLE));
  ASSERT_EQ(std::system((std::string(TOVAN_OBJCOPY) + " --remove-section .rsrc '" + m_files[0] + "'").c_str()), 0);
  DT_Plotter_Class_Factory* factory = load();
  ASSERT_TRUE(factory) << win32::last_load_error();
  std::vector<std::string> log;
  DK_Record_Settings(&log);
  try {
    factory->DK_Create_Plotter_Definition(DT_Smart_Pointer<DT_Error_Handler>());
    ADD_FAILURE() << "no error without version translations";
  } catch (const DT_Error& error) {
    EXPECT_STREQ(error.m_item_name, "driverlocale");
    EXPECT_EQ(error.m_message_id, 103);
  }
  DK_Record_Settings(nullptr);
  ASSERT_GE(log.size(), 4u);
  EXPECT_EQ(log[3], "meta.maker_suffix=");
  EXPECT_EQ(log.back(), "model.os_version=2,5,1");
}

}  // namespace

namespace {

// The host program as a user runs it: exit status and what it printed.
struct host_run {
  int status;
  std::string output;
};

host_run run_host(const std::string& arguments) {
  std::string command = "'";
  command += posix(program_folder() + "plothost");
  command += "' ";
  command += arguments;
  command += " 2>&1";
  FILE* pipe = popen(command.c_str(), "r");
  host_run result{-1, ""};
  if (!pipe) return result;
  char line[4096];
  while (std::fgets(line, sizeof line, pipe)) result.output += line;
  result.status = pclose(pipe);
  return result;
}

TEST(HostProgram, DescribesTheModuleItLoads) {
  host_run r = run_host("--describe --driver '" + posix(module_path(TOVAN_DELIVERABLE)) + "'");
  ASSERT_EQ(r.status, 0) << r.output;
  for (const char* line : {"family:            Tovan (",
                           "locale:            4B00409",
                           "operating system:  2,5,1",
                           "help topic:        About the DRX driver",
                           "paper sources: 5",
                           "  P4  Paper tray, 9 sizes",
                           "resolution/colour/memory entries: 12"})
    EXPECT_NE(r.output.find(line), std::string::npos) << line << "\n" << r.output;
  EXPECT_NE(r.output.find(std::string("help file:         drv_tovan_") + TOVAN_MODEL + "_" + TOVAN_LANG + ".HLP"),
            std::string::npos);
}

TEST_F(ModuleCopy, HostProgramReportsTheErrorOfAFailingModule) {
  ASSERT_TRUE(place_in(program_folder() + "nodrc_" + TOVAN_DELIVERABLE));
  std::remove(m_files[1].c_str());
  host_run r = run_host("--describe --driver '" + m_files[0] + "'");
  EXPECT_NE(r.status, 0);
  EXPECT_NE(r.output.find("INTERNAL ERROR - Driver initialization failure"), std::string::npos) << r.output;
  EXPECT_NE(r.output.find("where: DT_RASTER_Plotter_Definition::initMetaCaps"), std::string::npos) << r.output;
  EXPECT_NE(r.output.find("item: DRC File"), std::string::npos) << r.output;
}

TEST_F(ModuleCopy, HostProgramReportsAMalformedDescriptionFile) {
  ASSERT_TRUE(place_in(program_folder() + "baddrc_" + TOVAN_DELIVERABLE));
  std::ofstream(m_files[1], std::ios::binary | std::ios::trunc)
      << "{\"DPIA_directory\": {\"X\": {\"descriptor\": \"a|b\", \"info\": \"c|d\"}}}";
  host_run r = run_host("--describe --driver '" + m_files[0] + "'");
  EXPECT_NE(r.status, 0);
  EXPECT_NE(r.output.find("media_capabilities: missing"), std::string::npos) << r.output;
}

}  // namespace
