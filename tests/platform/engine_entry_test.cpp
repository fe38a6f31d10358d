// Loading and unloading a module enters and leaves the image engine.
#include <gtest/gtest.h>

#include "imgeng.h"
#include "test_paths.h"

namespace {

TEST(EngineEntry, ColourSpaceModuleStartsOnceAndEndsWithTheLastReference) {
  // The exact counts below need a start with no module holding a reference; the engine counters
  // are instead compared as differences from a snapshot.
  ASSERT_EQ(csRep::references(), 0);
  ieCounters before = ieTestCounters();
  HMODULE m = LoadLibraryA(module_path("tovan_mx2_tc_6").c_str());
  ASSERT_NE(m, nullptr) << win32::last_load_error();
  ieCounters loaded = ieTestCounters();
  EXPECT_EQ(loaded.cs_inits - before.cs_inits, 1);
  // One module takes five references and enters the engine five times; the second brings both to
  // ten.
  EXPECT_EQ(csRep::references(), 5);
  EXPECT_EQ(loaded.enters - before.enters, 5);

  HMODULE other = LoadLibraryA(module_path("tovan_mx1_tc_7").c_str());
  ASSERT_NE(other, nullptr);
  // References were already above zero, so the second module adds its five without another
  // colour-space start.
  EXPECT_EQ(ieTestCounters().cs_inits - before.cs_inits, 1);
  EXPECT_EQ(csRep::references(), 10);

  ASSERT_TRUE(FreeLibrary(m));
  EXPECT_EQ(ieTestCounters().cs_exits, before.cs_exits);
  ASSERT_TRUE(FreeLibrary(other));
  ieCounters after = ieTestCounters();
  EXPECT_EQ(after.cs_exits - before.cs_exits, 1);
  EXPECT_EQ(after.leaves - before.leaves, 10);
  EXPECT_EQ(csRep::references(), 0);
}

TEST(ColourSpaces, ConstantSpacesAreCountedAndNeverFreed) {
  int before = csRgb->references();
  csRgb->addRef();
  EXPECT_EQ(csRgb->references(), before + 1);
  csRgb->release();
  // This release has no matching addRef: from 1 the count goes to 2, back to 1, and must then not
  // reach 0.
  csRgb->release();
  EXPECT_GE(csRgb->references(), 1);
  EXPECT_TRUE(csRgb->equals(*csRgb));
  EXPECT_FALSE(csRgb->equals(*csBitonal));
  EXPECT_FALSE(csNone->equals(*csRgb));
}

}  // namespace
