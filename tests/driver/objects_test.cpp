// The driver's object model in each deliverable: the plotter definition and
// its printer description file, the capabilities and configuration, the class
// factory and the capability loader.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <cmath>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "common/message_ids.h"
#include "common/paper_names.h"
#include "driver/driver_app.h"
#include "driver/engine_entry.h"
#include "driver/rasterplcaps.h"
#include "driver/rasterplcfg.h"
#include "driver/rasterpldef.h"
#include "child_process.h"
#include "description_file.h"
#include "test_paths.h"
#include "win32_platform.h"

namespace {

struct allocation_failure {
  explicit allocation_failure(int nth) { DK_Test_Fail_Allocation(nth); }
  ~allocation_failure() { DK_Test_Fail_Allocation(0); }
};

std::string own_path() {
  char path[4096];
  DWORD n = GetModuleFileNameA(nullptr, path, sizeof path);
  return std::string(path, n);
}

// The description file beside the test program, which carries the driver code:
// the deliverable's own file, or a text a test writes. Removed afterwards.
class DriverObjects : public testing::Test {
 protected:
  void SetUp() override {
    m_file = std::make_unique<description_file_beside_program>(TOVAN_DELIVERABLE);
    m_deliverable_drc = m_file->deliverable_text();
    ASSERT_FALSE(m_deliverable_drc.empty());
    m_live = DK_Live_Allocations();
  }
  void TearDown() override {
    DK_Record_Settings(nullptr);
    m_file.reset();
    EXPECT_EQ(DK_Live_Allocations(), m_live) << "host objects leaked";
  }

  void write_drc(const std::string& text) const { m_file->write(text); }

  // The deliverable's file with one text replaced.
  std::string drc_with(const std::string& from, const std::string& to) const {
    std::string text = m_deliverable_drc;
    std::size_t at = text.find(from);
    EXPECT_NE(at, std::string::npos) << from;
    if (at != std::string::npos) text.replace(at, from.size(), to);
    return text;
  }

  // What an exception carried, held outside host memory.
  struct raised_error {
    int message_id;
    int kind;
    std::string what;
    std::string where;
    std::string item;
    std::string source_id;
    std::vector<std::string> trace;
  };

  // Runs build and answers the host exception it raised, if any.
  template <typename Build>
  static std::optional<raised_error> raised(Build build) {
    try {
      build();
    } catch (const DT_Exception& error) {
      raised_error e{error.m_message_id,
                     error.kind(),
                     error.what(),
                     error.m_where ? error.m_where : "",
                     error.m_item_name,
                     error.m_source_id ? error.m_source_id : "",
                     {}};
      for (int i = 0; i < error.m_trace_depth; ++i) e.trace.push_back(error.m_trace[i]);
      return e;
    }
    return std::nullopt;
  }

  static DT_Smart_Pointer<DT_Plotter_Definition> new_definition() {
    return DT_Smart_Pointer<DT_Plotter_Definition>(
        new DT_RASTER_Plotter_Definition(DT_Smart_Pointer<DT_Error_Handler>(new DT_Error_Handler)));
  }

  std::unique_ptr<description_file_beside_program> m_file;
  std::string m_deliverable_drc;
  long m_live = 0;
};

const char* maker_suffix() {
  const std::string lang = TOVAN_LANG;
  if (lang == "sp") return " - por Tovan";
  if (lang == "ge") return " - von Tovan";
  return " - by Tovan";
}

const char* model_descriptor() { return std::string(TOVAN_MODEL) == "mx1" ? "Tovan MX-1" : "Tovan MX-2"; }

TEST_F(DriverObjects, DefinitionHoldsWhatTheHostAndTheDeviceRelyOn) {
  DT_Smart_Pointer<DT_Plotter_Definition> definition = new_definition();

  EXPECT_TRUE(dynamic_cast<DT_RASTER_Plotter_Class_Factory*>(definition->get_class_factory().get()));
  DT_Smart_Pointer<DT_Meta_Capabilities> meta = definition->get_meta_capabilities();
  ASSERT_TRUE(meta);
  EXPECT_STREQ(meta->get_version(), "1.00");
  EXPECT_EQ(meta->get_driver_path(), own_path());
  EXPECT_STREQ(meta->get_maker_suffix(), maker_suffix());
  EXPECT_STREQ(meta->get_family()->get_descriptor(), "Tovan");
  EXPECT_STREQ(meta->get_model()->get_descriptor(), model_descriptor());
  EXPECT_STREQ(meta->get_model()->get_locale(), "4B00409");
  EXPECT_STREQ(meta->get_model()->get_os_version(), "2,5,1");

  EXPECT_STREQ(definition->get_shoebox()->get_kivadex_shoebox()->get_folder(), "c:\\");

  DT_Smart_Pointer<DT_Plotter_Capabilities> caps = definition->get_plotter_capabilities();
  ASSERT_TRUE(dynamic_cast<DT_RASTER_Plotter_Capabilities*>(caps.get()));
  EXPECT_TRUE(caps->get_media_capabilities() && caps->get_io_capabilities() && caps->get_phys_pen_capabilities() &&
              caps->get_raster_capabilities() && caps->get_linetype_capabilities() &&
              caps->get_res_color_mem_capabilities() && caps->get_init_term_capabilities() &&
              caps->get_custom_capabilities());
  EXPECT_EQ(caps->get_media_capabilities()->sizes().get_count(), 0);  // empty until the loader runs

  DT_Smart_Pointer<DT_Plotter_Configuration> config = definition->get_plotter_configuration();
  ASSERT_TRUE(dynamic_cast<DT_RASTER_Plotter_Configuration*>(config.get()));
  EXPECT_TRUE(config->get_media_configuration() && config->get_io_configuration() &&
              config->get_res_color_mem_configuration() && config->get_init_term_configuration() &&
              config->get_phys_pen_configuration() && config->get_custom_configuration());
}

TEST_F(DriverObjects, MetaCapabilitiesModelAndFamilyReceiveTheirSettingsInOrder) {
  std::vector<std::string> log;
  DK_Record_Settings(&log);
  DT_Smart_Pointer<DT_Plotter_Definition> definition = new_definition();
  DK_Record_Settings(nullptr);

  const std::string model = model_descriptor();
  const std::string width = std::string(TOVAN_MODEL) == "mx1" ? "24" : "44";
  const std::vector<std::string> expected = {
      "meta.version=1.00",
      "meta.driver_flags=0",
      "meta.driver_path=" + own_path(),
      std::string("meta.maker_suffix=") + maker_suffix(),
      "family.family_id=0",
      "model.model_id=0",
      "model.model_flags=0",
      "model.text0=",
      "model.text1=",
      "model.text2=",
      "model.text3=",
      "model.text4=",
      "model.text5=",
      "model.os_version=2,5,1",
      "model.locale=4B00409",
      "model.installable=1",
      "model.reserved=0",
      "model.supported=5,3",
      "model.supported=5,4",
      "model.supported=5,7",
      "model.supported=5,8",
      "family.descriptor=Tovan",
      "model.descriptor=" + model,
      "family.info=Tovan large-format inkjet printers",
      "model.info=" + model + " " + width + "-inch raster printer",
      "meta.family=Tovan",
      "meta.model=" + model,
  };
  EXPECT_EQ(log, expected);
}

TEST_F(DriverObjects, MissingDescriptionFileRaisesBeforeTheReader) {
  m_file->remove();
  std::vector<std::string> log;
  DK_Record_Settings(&log);
  auto error = raised([] { new_definition(); });
  ASSERT_TRUE(error);
  EXPECT_EQ(error->message_id, message_id::driver_initialization);
  EXPECT_EQ(error->item, "DRC File");
  EXPECT_EQ(error->where, "DT_RASTER_Plotter_Definition::initMetaCaps");
  EXPECT_EQ(error->source_id, revision_id::rasterpldef);
  EXPECT_EQ(error->kind, 2);
  EXPECT_EQ(log.back(), "model.supported=5,8");
}

// Faulty description files: the error each one raises.
TEST_F(DriverObjects, DescriptionFileFaultsRaiseTheirItems) {
  struct row {
    const char* what;
    std::string text;
    int message_id;
    const char* item;
    bool where_is_source_path;
  };
  const std::string descriptor = "\"descriptor\": \"Tovan|" + std::string(model_descriptor()) + "\"";
  const row rows[] = {
      {"no entry", "{\"DPIA_directory\": {}}", 103, "node_name", false},
      {"entry is a property", "{\"DPIA_directory\": {\"TOVAN\": \"text\"}}", 103, "node_name", false},
      {"no directory", "{\"devices\": {}}", 100, "pIter", true},
      {"directory is a property", "{\"DPIA_directory\": 1}", 100, "pIter", true},
      {"descriptor does not split", drc_with(descriptor, "\"descriptor\": \"Tovan MX\""), 103, "descriptor", false},
      {"info does not split",
       drc_with("\"info\": \"Tovan large", "\"info\": \"|Tovan large"),
       103,
       "descriptor",
       false},
      {"no descriptor", drc_with(descriptor, "\"descriptors\": 0"), 103, "descriptor", false},
  };
  for (const row& r : rows) {
    write_drc(r.text);
    auto error = raised([] { new_definition(); });
    ASSERT_TRUE(error) << r.what;
    EXPECT_EQ(error->message_id, r.message_id) << r.what;
    EXPECT_EQ(error->item, r.item) << r.what;
    if (r.where_is_source_path)
      EXPECT_EQ(error->where, "driver/rasterpldef.cpp") << r.what;
    else
      EXPECT_EQ(error->where, "DT_RASTER_Plotter_Definition::initMetaCaps") << r.what;
  }
}

TEST_F(DriverObjects, AFileTheReaderRefusesPassesOnUnchanged) {
  write_drc("{\"DPIA_directory\": {\"TOVAN\": {\"descriptor\": \"a|b\",");
  auto error = raised([] { new_definition(); });
  ASSERT_TRUE(error);
  EXPECT_NE(error->what.find("not well formed"), std::string::npos) << error->what;
  EXPECT_TRUE(error->trace.empty());  // raised by value, not as a pointer
}

// A FIFO in the description file's place does not hold up the definition:
// it is no file, and the reader refuses it.
TEST_F(DriverObjects, APipeInTheDescriptionFilesPlaceIsRefusedWithoutWaiting) {
  m_file->remove();
  ASSERT_EQ(mkfifo(m_file->posix_path().c_str(), 0644), 0);
  const int status = in_child([] {
    const auto error = raised([] { new_definition(); });
    return error && error->what.find("cannot be read") != std::string::npos ? 0 : 1;
  });
  EXPECT_EQ(status, 0) << "the reader's refusal, without waiting for a writer";
}

TEST_F(DriverObjects, ADeeplyNestedFileIsRefusedByTheReader) {
  // 65 levels are one more than a description file may nest; 64 still read.
  const std::string entry = "\"DPIA_directory\": {";
  for (int levels : {64, 65, 100000}) {
    const int extra = levels - 1;  // the top-level object is the first level
    write_drc(drc_with(entry, "\"deep\": " + std::string(extra, '[') + std::string(extra, ']') + ", " + entry));
    auto error = raised([] { new_definition(); });
    if (levels == 64) {
      EXPECT_FALSE(error) << error->what;
      continue;
    }
    ASSERT_TRUE(error) << levels;
    EXPECT_NE(error->what.find("nests deeper than 64 levels"), std::string::npos) << error->what;
    EXPECT_NE(error->what.find(".DRC"), std::string::npos) << error->what;
    EXPECT_EQ(error->where, "PM_Object::load");
  }
}

// Every allocation of the constructor fails once, in turn: each failure
// raises its own item and leaves nothing behind.
TEST_F(DriverObjects, EveryAllocationFailureOfTheConstructorIsReported) {
  const std::vector<std::string> expected = {
      "",  // the definition object itself: no object, nothing raised
      "m_cf",
      "pmeta_pmodel_pfamily",
      "pmeta_pmodel_pfamily",
      "pmeta_pmodel_pfamily",
      "driverlocale",
      "pIter",
      "descriptor",
      "descriptor",
      "family",
      "model",  // the meta capabilities' copies: the host's own errors
      "plotter_caps",
      "pCF",
      "pMediaCaps",
      "pIOCaps",
      "pPhysPenCaps",
      "pRasterCaps",
      "pLinetypeCaps",
      "pRCMCaps",
      "pInitTermCaps",
      "pCustomCaps",
      "part",
      "part",
      "part",
      "part",
      "part",
      "part",
      "part",
      "part",  // the setters' copies
      "plotter_config",
      "pCF",
      "pMediaCfg",
      "pIOCfg",
      "pPhysPenCfg",
      "pRCMCfg",
      "pInitTermCfg",
      "pCustomCfg",
      "part",
      "part",
      "part",
      "part",
      "part",
      "part",
      // the shoebox, the copy of the Kivadex shoebox in it, and set_shoebox's copy of both
      "kivadex_shoebox",
      "shoebox",
      "shoebox",
      "shoebox",
      "shoebox",
  };
  std::vector<std::string> expected_items = expected;
  // One path buffer of 64 bytes, doubled until the program's path fits.
  for (std::size_t size = 64; size <= own_path().size() + 1; size *= 2)
    expected_items.insert(expected_items.begin() + 5, "buffer");
  expected_items.insert(expected_items.begin() + 5, "buffer");
  DT_Smart_Pointer<DT_Error_Handler> handler(new DT_Error_Handler);
  std::vector<std::string> items;
  for (int nth = 1; nth < 100; ++nth) {
    long live = DK_Live_Allocations();
    std::optional<raised_error> error;
    DT_RASTER_Plotter_Definition* definition = nullptr;
    {
      allocation_failure fail(nth);
      error = raised([&] { definition = new DT_RASTER_Plotter_Definition(handler); });
    }
    if (error) {
      items.push_back(error->item);
    } else if (!definition) {
      items.push_back("");
    } else {
      delete definition;
      break;
    }
    EXPECT_EQ(DK_Live_Allocations(), live) << "after failing allocation " << nth;
  }
  EXPECT_EQ(items, expected_items);
  EXPECT_EQ(SPMP().count(handler.get()), 1);
}

TEST_F(DriverObjects, AMissingPartStopsTheCapabilitiesConstructor) {
  const char* const items[] = {"pCF",
                               "pMediaCaps",
                               "pIOCaps",
                               "pPhysPenCaps",
                               "pRasterCaps",
                               "pLinetypeCaps",
                               "pRCMCaps",
                               "pInitTermCaps",
                               "pCustomCaps"};
  for (int part = 0; part < 9; ++part) {
    long live = DK_Live_Allocations();
    long asked = DK_Allocation_Count();
    std::optional<raised_error> error;
    {
      allocation_failure fail(part + 2);  // allocation 1 is the capabilities object
      error = raised([] { delete new DT_RASTER_Plotter_Capabilities; });
    }
    ASSERT_TRUE(error) << items[part];
    EXPECT_EQ(error->message_id, message_id::memory_allocation);
    EXPECT_EQ(error->item, items[part]);
    EXPECT_EQ(error->where, "DT_RASTER_Plotter_Capabilities::DT_RASTER_Plotter_Capabilities");
    EXPECT_EQ(error->source_id, revision_id::rasterplcaps);
    // The parts made before are deleted, and no later creator is asked.
    EXPECT_EQ(DK_Live_Allocations(), live) << items[part];
    EXPECT_EQ(DK_Allocation_Count() - asked, part + 2) << items[part];
  }
}

TEST_F(DriverObjects, AMissingPartStopsTheConfigurationConstructor) {
  const char* const items[] = {"pCF", "pMediaCfg", "pIOCfg", "pPhysPenCfg", "pRCMCfg", "pInitTermCfg", "pCustomCfg"};
  for (int part = 0; part < 7; ++part) {
    long live = DK_Live_Allocations();
    std::optional<raised_error> error;
    {
      allocation_failure fail(part + 2);
      error = raised([] { delete new DT_RASTER_Plotter_Configuration; });
    }
    ASSERT_TRUE(error) << items[part];
    EXPECT_EQ(error->item, items[part]);
    EXPECT_EQ(error->source_id, revision_id::rasterplcfg);
    if (part == 0)
      EXPECT_EQ(error->where, "driver/rasterplcfg.cpp");
    else
      EXPECT_EQ(error->where, "DT_RASTER_Plotter_Configuration::DT_RASTER_Plotter_Configuration");
    EXPECT_EQ(DK_Live_Allocations(), live) << items[part];
  }
}

TEST_F(DriverObjects, AFailingSetterAddsOneTraceEntry) {
  struct row {
    int nth;  // the copy the setter makes
    const char* where;
    std::function<void()> build;
  };
  const row rows[] = {
      // object, factory, eight parts, then the copies of media, input/output, pens, raster
      {14,
       "DT_RASTER_Plotter_Capabilities::DT_RASTER_Plotter_Capabilities",
       [] { delete new DT_RASTER_Plotter_Capabilities; }},
      // object, factory, six parts, then the copy of media
      {9,
       "DT_RASTER_Plotter_Configuration::DT_RASTER_Plotter_Configuration",
       [] { delete new DT_RASTER_Plotter_Configuration; }},
  };
  for (const row& r : rows) {
    std::optional<raised_error> error;
    {
      allocation_failure fail(r.nth);
      error = raised(r.build);
    }
    ASSERT_TRUE(error) << r.where;
    EXPECT_EQ(error->trace, std::vector<std::string>{r.where});
  }
}

TEST_F(DriverObjects, FactoryAnswersTheDriversClassesAndKeepsNoHandlerReference) {
  DT_RASTER_Plotter_Class_Factory factory;
  DT_Smart_Pointer<DT_Error_Handler> handler(new DT_Error_Handler);

  std::unique_ptr<DT_Plotter_Capabilities> caps(factory.DK_Create_Plotter_Capabilities(nullptr, nullptr, nullptr));
  ASSERT_TRUE(dynamic_cast<DT_RASTER_Plotter_Capabilities*>(caps.get()));
  EXPECT_TRUE(caps->get_custom_capabilities() && caps->get_init_term_capabilities());
  std::unique_ptr<DT_Plotter_Configuration> config(factory.DK_Create_Plotter_Configuration("a", "b", "c"));
  EXPECT_TRUE(dynamic_cast<DT_RASTER_Plotter_Configuration*>(config.get()));

  std::unique_ptr<DT_Caps_Loader> loader(factory.DK_Create_Caps_Loader(handler));
  EXPECT_TRUE(dynamic_cast<RASTER_DRC_Caps_Loader*>(loader.get()));
  EXPECT_EQ(SPMP().count(handler.get()), 2);  // the loader holds its own
  loader.reset();

  std::unique_ptr<DT_Shoebox> shoebox(factory.DK_Create_Shoebox());
  EXPECT_TRUE(shoebox);
  EXPECT_FALSE(shoebox->get_kivadex_shoebox());

  m_file->remove();
  auto error = raised([&] { factory.DK_Create_Plotter_Definition(handler); });
  ASSERT_TRUE(error);
  EXPECT_EQ(error->item, "DRC File");
  EXPECT_EQ(SPMP().count(handler.get()), 1);

  {
    allocation_failure fail(1);
    EXPECT_EQ(factory.DK_Create_Plotter_Definition(handler), nullptr);
  }
  {
    allocation_failure fail(1);
    EXPECT_EQ(factory.DK_Create_Caps_Loader(handler), nullptr);
  }
  EXPECT_EQ(SPMP().count(handler.get()), 1);
}

TEST_F(DriverObjects, LoaderFillsTheCapabilitiesAndSetsTheOutputFeature) {
  DT_Smart_Pointer<DT_Plotter_Definition> definition = new_definition();
  RASTER_DRC_Caps_Loader loader;
  ASSERT_TRUE(loader.Load(definition, DT_Caps_Loader::LOAD_REPLACE));
  DT_Smart_Pointer<DT_Plotter_Capabilities> caps = definition->get_plotter_capabilities();
  EXPECT_TRUE(caps->get_io_capabilities()->is_supported(5, 4));
  EXPECT_EQ(caps->get_media_capabilities()->sources().get_count(), 5);
  EXPECT_EQ(caps->get_res_color_mem_capabilities()->get_count(), 12);
  EXPECT_EQ(caps->get_custom_capabilities()->get_count(), 41);
  EXPECT_EQ(SPMP().count(definition.get()), 1);
}

TEST_F(DriverObjects, LoaderThatTheBaseAnswersFalseLeavesTheOutputFeature) {
  DT_Smart_Pointer<DT_Plotter_Definition> definition = new_definition();
  definition->set_meta_capabilities(new DT_Meta_Capabilities);  // no driver path: nothing to load from
  RASTER_DRC_Caps_Loader loader;
  EXPECT_FALSE(loader.Load(definition, DT_Caps_Loader::LOAD_REPLACE));
  EXPECT_FALSE(definition->get_plotter_capabilities()->get_io_capabilities()->is_supported(5, 4));
}

// The paper sizes of every source in dots at 360 dpi: width, height,
// printable width, printable height, in the order of the paper-name lists.
struct paper_dots {
  int width, height, printable_width, printable_height;
};
const std::vector<paper_dots> roll_dots = {{3060, 3960, 2976, 3876},
                                           {2976, 4209, 2892, 4125},
                                           {4209, 2976, 4125, 2892},
                                           {4209, 5953, 4125, 5869},
                                           {5953, 4209, 5869, 4125},
                                           {5953, 8419, 5869, 8335},
                                           {3960, 6120, 3876, 6036},
                                           {6120, 3960, 6036, 3876},
                                           {6120, 7920, 6036, 7836},
                                           {3240, 4320, 3156, 4236},
                                           {4320, 3240, 4236, 3156},
                                           {4320, 6480, 4236, 6396}};
const std::vector<paper_dots> save_roll_dots = {{3060, 3960, 2976, 3960},
                                                {2976, 4209, 2892, 4209},
                                                {4209, 5953, 4125, 5953},
                                                {5953, 8419, 5869, 8419},
                                                {3960, 6120, 3876, 6120},
                                                {6120, 7920, 6036, 7920},
                                                {3240, 4320, 3156, 4320},
                                                {4320, 6480, 4236, 6480}};
const std::vector<paper_dots> borderless_dots = {{3060, 3988, 3144, 3988},
                                                 {2976, 4238, 3060, 4238},
                                                 {4209, 3005, 4293, 3005},
                                                 {4209, 5981, 4293, 5981},
                                                 {5953, 4238, 6037, 4238},
                                                 {5953, 8447, 6037, 8447},
                                                 {6120, 3988, 6204, 3988},
                                                 {6120, 7948, 6204, 7948},
                                                 {4320, 3268, 4404, 3268},
                                                 {4320, 6508, 4404, 6508}};
const std::vector<paper_dots> sheet_dots = {  // manual feed and paper tray
    {3060, 3960, 2976, 3720},
    {2976, 4209, 2892, 3969},
    {4209, 5953, 4125, 5713},
    {5953, 8419, 5869, 8179},
    {3960, 6120, 3876, 5880},
    {6120, 7920, 6036, 7680},
    {3240, 4320, 3156, 4080},
    {4320, 6480, 4236, 6240}};

// The Spanish names of the first and of the next-to-last paper of each source.
const char* const spanish_first_names[] = {"Carta_Rollo_Papel",
                                           "Carta_Ahorro_Rollo_Papel",
                                           "Carta_Vert._Rollo_Sin_M\xE1rgenes",
                                           "Carta_Alim._Manual",
                                           "Carta_Bandeja_Papel"};
const char* const spanish_last_names[] = {"ARCH_B_Vertical_Rollo_Papel",
                                          "ARCH_B_Ahorro_Rollo_Papel",
                                          "ARCH_B_Vert._Rollo_Sin_M\xE1rgenes",
                                          "ARCH_B_Alim._Manual",
                                          "ARCH_B_Bandeja_Papel"};

// The description file names every paper of every source as the device's
// paper-name lists do (the host hands those names back to the device), with
// the sizes of the printer's paper tables; the last size of every source is "UserDefined".
TEST_F(DriverObjects, DescriptionFileHoldsThePapersOfTheDevicesTables) {
  DT_Smart_Pointer<DT_Plotter_Definition> definition = new_definition();
  RASTER_DRC_Caps_Loader loader;
  ASSERT_TRUE(loader.Load(definition, DT_Caps_Loader::LOAD_REPLACE));
  DT_Smart_Pointer<DT_Media_Capabilities> media = definition->get_plotter_capabilities()->get_media_capabilities();
  const char* const sources[] = {"P0", "P1", "P2", "P3", "P4"};
  const std::vector<paper_dots>* const dots_of[] = {
      &roll_dots, &save_roll_dots, &borderless_dots, &sheet_dots, &sheet_dots};
  const bool spanish = std::strcmp(TOVAN_LANG, "sp") == 0;
  // Millimetres back to dots at 360 dpi, to the nearest dot.
  auto dots = [](float mm) { return static_cast<int>(std::lround(mm * 360.0 / 25.4)); };
  for (int s = 0; s < 5; ++s) {
    const std::vector<paper_dots>& expected = *dots_of[s];
    DT_Smart_Pointer<DT_Media_Source> source = media->sources().find_source(sources[s]);
    ASSERT_TRUE(source) << sources[s];
    const int count = static_cast<int>(expected.size()) + 1;
    ASSERT_EQ(source->sizes().get_count(), count) << sources[s];
    ASSERT_EQ(paper_names::count(s), count) << sources[s];
    EXPECT_STREQ(source->sizes().get_entry(count - 1)->get_name(), "UserDefined") << sources[s];
    if (spanish) {
      EXPECT_STREQ(source->sizes().get_entry(0)->get_name(), spanish_first_names[s]);
      EXPECT_STREQ(source->sizes().get_entry(count - 2)->get_name(), spanish_last_names[s]);
    }
    for (int p = 0; p < count; ++p) {
      const char* name = paper_names::name(s, p);
      EXPECT_STREQ(source->sizes().get_entry(p)->get_name(), name) << sources[s] << " " << p;
      ASSERT_TRUE(media->get_media_entry({sources[s], name})) << name;
      DT_Smart_Pointer<DT_Media_Size> size = media->sizes().find_exact(name);
      ASSERT_TRUE(size) << name;
      EXPECT_EQ(size->get_units_flag(), DK_UNITS_MILLIMETRES);
      if (p == count - 1) continue;
      const paper_dots& row = expected[static_cast<std::size_t>(p)];
      float area[4];
      size->get_printable_area(area);
      EXPECT_EQ(dots(area[0]), 0) << name;
      EXPECT_EQ(dots(area[1]), row.printable_width) << name;
      EXPECT_EQ(dots(area[3]), row.printable_height) << name;
      EXPECT_EQ(dots(size->get_width()), row.width) << name;
      EXPECT_EQ(dots(size->get_height()), row.height) << name;
    }
  }
}

class TrueDeviceColors : public DriverObjects {
 protected:
  void select(int color_system) {
    m_definition = new_definition();
    RASTER_DRC_Caps_Loader loader;
    ASSERT_TRUE(loader.Load(m_definition, DT_Caps_Loader::LOAD_REPLACE));
    DT_Smart_Pointer<DT_ResColorMem_Capabilities> caps =
        m_definition->get_plotter_capabilities()->get_res_color_mem_capabilities();
    DT_Smart_Pointer<DT_ResColorMem_Configuration> config =
        m_definition->get_plotter_configuration()->get_res_color_mem_configuration();
    for (int i = 0; i < caps->get_count(); ++i)
      if (caps->get_entry(i)->get_color_system() == color_system) {
        ASSERT_TRUE(config->select(*caps, i, 0));
        return;
      }
    FAIL() << "no entry of colour system " << color_system;
  }
  void TearDown() override {
    m_definition.release();
    DriverObjects::TearDown();
  }
  DT_Smart_Pointer<DT_Plotter_Definition> m_definition;
};

TEST_F(TrueDeviceColors, BitonalEntryMakesEntryZeroBlackInAnUnsharedPalette) {
  select(2);
  DT_Smart_Pointer<DT_Palette> palette(new DT_Palette);
  palette->set_entry(0, DT_Palette_Entry{10, 20, 30, 0});
  DT_Palette other(*palette);
  EXPECT_TRUE(m_definition->get_true_device_colors(palette));
  DT_Palette_Entry entry = palette->get_entry(0);
  EXPECT_EQ(entry.red | entry.green | entry.blue, 0);
  EXPECT_EQ(entry.alpha, 0xFF);
  EXPECT_EQ(other.get_entry(0).blue, 10);
  EXPECT_EQ(SPMP().count(palette.get()), 1);
}

TEST_F(TrueDeviceColors, PaletteAndRgbEntriesLeaveThePaletteUntouched) {
  for (int system : {0, 1}) {
    select(system);
    DT_Smart_Pointer<DT_Palette> palette(new DT_Palette);
    palette->set_entry(0, DT_Palette_Entry{10, 20, 30, 0});
    unsigned long changes = palette->get_change_count();
    EXPECT_FALSE(m_definition->get_true_device_colors(palette)) << system;
    EXPECT_EQ(palette->get_change_count(), changes);
  }
  EXPECT_FALSE(m_definition->get_true_device_colors(DT_Smart_Pointer<DT_Palette>()));
}

TEST_F(DriverObjects, HelpFileAndCustomPropertiesOfTheBuild) {
  DT_Smart_Pointer<DT_Plotter_Definition> definition = new_definition();
  DT_String help_file("x");
  DT_String topic;
  EXPECT_TRUE(definition->get_driver_hints_helpfile(help_file, topic));
  EXPECT_EQ(std::string(help_file), std::string("drv_tovan_") + TOVAN_MODEL + "_" + TOVAN_LANG + ".HLP");
  EXPECT_STREQ(topic, "About the DRX driver");
  EXPECT_TRUE(definition->Custom_Config_UI_Available());
}

}  // namespace
