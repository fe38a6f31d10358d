// Module start-up and the driver's errors, in each deliverable.
#include <gtest/gtest.h>

#include <cstring>
#include <map>
#include <string>
#include <vector>

#include "afxwin.h"
#include "common/message_ids.h"
#include "driver/driver_app.h"
#include "driver/driver_error.h"
#include "driver/engine_entry.h"
#include "test_paths.h"

namespace {

std::string load(UINT id) {
  char buf[4096];
  int n = LoadStringA(GetDriverInstance(), id, buf, sizeof buf);
  return std::string(buf, n > 0 ? static_cast<std::size_t>(n) : 0);
}

// Texts 1, 2 and 3 to 11 of each language, as bytes of its code page.
const std::map<std::string, std::vector<std::string>> language_texts = {
    {"sp",
     {" Driver - por Tovan : Custom Properties",
      " - por %s",
      "Blanco",
      "Rojo",
      "Amarillo",
      "Verde",
      "Ci\xE1"
      "n",
      "Azul",
      "Magenta",
      "Negro",
      "Otros Colores"}},
    {"ge",
     {" Driver - von Tovan : Custom Properties",
      " - von %s",
      "Wei\xDF"
      " ",
      "Rot",
      "Gelb",
      "Gr\xFC"
      "n ",
      "Cyan",
      "Blau",
      "Magenta",
      "Schwarz",
      "Andere Farben"}},
    {"ko",
     {" Driver - by Tovan : Custom Properties",
      " - by %s",
      "\xB9"
      "\xE9"
      "\xBB"
      "\xF6"
      " ",
      "\xC0"
      "\xFB"
      "\xBB"
      "\xF6"
      " ",
      "\xB3"
      "\xEB"
      "\xB6"
      "\xFB"
      " ",
      "\xB3"
      "\xEC"
      "\xBB"
      "\xF6"
      " ",
      "\xC3"
      "\xBB"
      "\xB7"
      "\xCF",
      "\xC3"
      "\xBB"
      "\xBB"
      "\xF6"
      " ",
      "\xC1"
      "\xF8"
      "\xC8"
      "\xAB",
      "\xB0"
      "\xCB"
      "\xC1"
      "\xA4",
      "\xB4"
      "\xD9"
      "\xB8"
      "\xA5"
      " \xC4"
      "\xC3"
      "\xB7"
      "\xAF"}},
    {"tc",
     {" Driver - by Tovan : Custom Properties",
      " - by %s",
      "\xA5"
      "\xD5"
      "\xA6"
      "\xE2",
      "\xAC"
      "\xF5"
      "\xA6"
      "\xE2",
      "\xB6"
      "\xC0"
      "\xA6"
      "\xE2",
      "\xBA"
      "\xF1"
      "\xA6"
      "\xE2",
      "\xAB"
      "C\xC2"
      "\xC5"
      "\xA6"
      "\xE2",
      "\xC2"
      "\xC5"
      "\xA6"
      "\xE2",
      "\xB5"
      "\xB5"
      "\xAC"
      "\xF5"
      "\xA6"
      "\xE2",
      "\xB6"
      "\xC2"
      "\xA6"
      "\xE2",
      "\xA8"
      "\xE4"
      "\xA5"
      "\xA6"
      "\xC3"
      "C\xA6"
      "\xE2"}},
};

TEST(DriverInstance, IsTheModuleThatHoldsTheStringTable) {
  ASSERT_NE(GetDriverInstance(), nullptr);
  EXPECT_EQ(load(message_id::memory_allocation), "INTERNAL ERROR - Memory allocation");
  EXPECT_EQ(load(message_id::virtual_memory_low), "Virtual Memry Low - Free Space on System Drive");
}

TEST(DriverInstance, TextsAreInTheLanguagesCodePage) {
  const std::vector<std::string>& expected = language_texts.at(TOVAN_LANG);
  EXPECT_EQ(load(1), expected[0]);
  EXPECT_EQ(load(2), expected[1]);
  for (UINT id = 3; id <= 11; ++id) EXPECT_EQ(load(id), expected[id - 1]) << "text " << id;
}

TEST(DriverInstance, EveryFailureTextIsPresent) {
  for (UINT id = 100; id <= 117; ++id) EXPECT_FALSE(load(id).empty()) << "text " << id;
}

TEST(DriverApp, InstanceIsRecordedBeforeInitInstance) {
  CWinApp* app = AfxGetStaticModuleState()->m_pCurrentWinApp;
  ASSERT_NE(app, nullptr);
  EXPECT_EQ(app->m_hInstance, GetDriverInstance());
  EXPECT_EQ(AfxGetStaticModuleState()->m_hCurrentInstanceHandle, GetDriverInstance());
  EXPECT_EQ(app->m_pszAppName, nullptr);
}

TEST(RaiseDriverError, KindFollowsTheMessageId) {
  struct row {
    int id;
    int kind;
  };
  for (row r : {row{100, 2}, row{101, 2}, row{102, 4}, row{103, 2}, row{104, 2}, row{117, 4}}) {
    try {
      raise_driver_error(r.id, "where", "item", revision_id::raster);
      FAIL() << "no raise";
    } catch (const DT_Exception& e) {
      EXPECT_EQ(e.kind(), r.kind) << r.id;
      EXPECT_EQ(e.m_message_id, r.id);
      EXPECT_EQ(e.m_module_instance, GetDriverInstance());
      EXPECT_STREQ(e.m_where, "where");
      EXPECT_STREQ(e.m_item_name, "item");
      EXPECT_EQ(e.m_source_id, revision_id::raster);
      EXPECT_EQ(e.m_trace_depth, 0);
      EXPECT_EQ(r.kind == 4, dynamic_cast<const DT_Severe_Error*>(&e) != nullptr);
    }
  }
}

TEST(RaiseDriverError, FurtherMessageBecomesTheItem) {
  try {
    raise_driver_error_with_message(
        message_id::device_initialization, __FILE__, message_id::color_system, revision_id::rasterdraw);
  } catch (const DT_Severe_Error& e) {
    EXPECT_STREQ(e.m_item_name, "Invalid color system or palette depth");
    EXPECT_STREQ(e.what(), "INTERNAL ERROR - Device initialization failure");
    return;
  }
  FAIL() << "no DT_Severe_Error";
}

TEST(RaiseDriverError, MissingFurtherMessageGivesAnEmptyItem) {
  try {
    raise_driver_error_with_message(message_id::virtual_memory_low, "where", 999, revision_id::raster);
  } catch (const DT_Exception& e) {
    EXPECT_STREQ(e.m_item_name, "");
    return;
  }
  FAIL();
}

TEST(RaiseDriverError, LongItemIsCutTo127Bytes) {
  std::string item(300, 'x');
  try {
    raise_driver_error(message_id::memory_allocation, "where", item.c_str(), revision_id::raster);
  } catch (const DT_Exception& e) {
    EXPECT_EQ(std::strlen(e.m_item_name), 127u);
    DT_Exception copy(e);
    EXPECT_EQ(std::strlen(copy.m_item_name), 127u);
    return;
  }
  FAIL();
}

TEST(WithTrace, AppendsWhereUntilTheTraceIsFull) {
  DT_Error error(GetDriverInstance(), 100, "where", nullptr, revision_id::raster);
  for (int i = 0; i < 40; ++i) {
    try {
      with_trace("step", [&] { throw error; });
    } catch (DT_Error& e) {
      error = e;
    }
    EXPECT_EQ(error.m_trace_depth, i < 32 ? i + 1 : 32);
  }
  EXPECT_STREQ(error.m_trace[31], "step");
}

TEST(WithTrace, RecordsAnExceptionRaisedAsAPointer) {
  auto* raised = new DT_Error(GetDriverInstance(), 103, "reader", "x", revision_id::rasterpldef);
  try {
    with_trace("DT_RASTER_Plotter_Definition::initMetaCaps", [&] { throw raised; });
  } catch (DT_Exception* e) {
    EXPECT_EQ(e, raised);
    EXPECT_EQ(e->m_trace_depth, 1);
    EXPECT_STREQ(e->m_trace[0], "DT_RASTER_Plotter_Definition::initMetaCaps");
  }
  delete raised;
}

TEST(WithTrace, AnswersTheBodysResult) {
  EXPECT_EQ(with_trace("x", [] { return 7; }), 7);
}

TEST(RevisionIds, NameTheFileAndItsRevision) {
  EXPECT_STREQ(revision_id::rasterpldef, "$Workfile: rasterpldef.cpp $ $Revision: 24 $");
  EXPECT_STREQ(revision_id::rasterplcaps, "$Workfile: rasterplcaps.cpp $ $Revision: 5 $");
  EXPECT_STREQ(revision_id::rasterplcfg, "$Workfile: rasterplcfg.cpp $ $Revision: 5 $");
  EXPECT_STREQ(revision_id::raster, "$Workfile: raster.cpp $ $Revision: 37 $");
  EXPECT_STREQ(revision_id::rasterdraw, "$Workfile: rasterdraw.cpp $ $Revision: 33 $");
}

TEST(EngineEntry, EverySourceFileHoldsOneColourSpaceReference) {
  EXPECT_EQ(ieTestCounters().cs_inits, 1);
  EXPECT_EQ(ieTestCounters().cs_exits, 0);
  EXPECT_GE(csRep::references(), 5);
  EXPECT_GE(ieTestCounters().enters, 5);
}

TEST(ModuleFile, VersionTranslationsReadBack) {
  std::string path = module_path(TOVAN_DELIVERABLE);
  DWORD handle = 0;
  DWORD size = GetFileVersionInfoSizeA(path.c_str(), &handle);
  ASSERT_GT(size, 0u) << path;
  std::vector<char> block(size);
  ASSERT_TRUE(GetFileVersionInfoA(path.c_str(), handle, size, block.data()));
  void* value = nullptr;
  UINT length = 0;
  ASSERT_TRUE(VerQueryValueA(block.data(), "\\VarFileInfo\\Translation", &value, &length));
  ASSERT_EQ(length, 4u);
  DWORD translation;
  std::memcpy(&translation, value, 4);
  char text[16];
  std::snprintf(text, sizeof text, "%X", translation);
  EXPECT_STREQ(text, "4B00409");

  ASSERT_TRUE(VerQueryValueA(block.data(), "\\StringFileInfo\\040904b0\\ModuleType", &value, &length));
  EXPECT_STREQ(static_cast<char*>(value), "00000001");
  ASSERT_TRUE(VerQueryValueA(block.data(), "\\StringFileInfo\\040904b0\\ModulePlatform", &value, &length));
  EXPECT_STREQ(static_cast<char*>(value), "1");
  ASSERT_TRUE(VerQueryValueA(block.data(), "\\", &value, &length));
  const auto* fixed = static_cast<const VS_FIXEDFILEINFO*>(value);
  if (DK_HOST_INTERFACE == 6) {
    EXPECT_EQ(fixed->dwFileVersionMS, 0x00060000u);
    EXPECT_EQ(fixed->dwFileVersionLS, 0x000F0062u);  // 6.0.15.98
  } else {
    EXPECT_EQ(fixed->dwFileVersionMS, 0x00070000u);
    EXPECT_EQ(fixed->dwFileVersionLS, 0x000F005Au);  // 7.0.15.90
  }
}

TEST(ModuleFile, LoadedModuleKnowsItsPath) {
  std::string path = module_path(TOVAN_DELIVERABLE);
  HMODULE module = LoadLibraryA(path.c_str());
  ASSERT_NE(module, nullptr) << win32::last_load_error();
  char buf[4096];
  DWORD n = GetModuleFileNameA(module, buf, sizeof buf);
  EXPECT_EQ(std::string(buf, n), path);
  char text[64];
  ASSERT_GT(LoadStringA(module, 100, text, sizeof text), 0);
  EXPECT_STREQ(text, "INTERNAL ERROR - Memory allocation");
  EXPECT_TRUE(FreeLibrary(module));
}

}  // namespace
