// Owning holders for the engine's objects, and a fixture that puts the engine's
// test switches back after every test.
#pragma once

#include <gtest/gtest.h>

#include <memory>

#include "imgeng.h"

struct engine_releaser {
  void operator()(ieImgRep* p) const { p->release(); }
  void operator()(ieWriteContext* p) const { p->release(); }
  void operator()(ieSourceView* p) const { p->release(); }
  void operator()(csSpaceRep* p) const { p->release(); }
  void operator()(ieFileDescRep* p) const { p->release(); }
};

using image_ptr = std::unique_ptr<ieImgRep, engine_releaser>;
using context_ptr = std::unique_ptr<ieWriteContext, engine_releaser>;
using view_ptr = std::unique_ptr<ieSourceView, engine_releaser>;
using space_ptr = std::unique_ptr<csSpaceRep, engine_releaser>;
using file_desc_ptr = std::unique_ptr<ieFileDescRep, engine_releaser>;

inline csSpaceRep* space_for(std::int32_t kind) {
  return kind == iePixelBitonal ? csBitonal : kind == iePixelIndex8 ? csNone : csRgb;
}

inline image_ptr make_image(std::int32_t width, std::int32_t height, std::int32_t kind) {
  return image_ptr(ieImgRepConstructor2(ieSize{width, height}, kind, space_for(kind), ieSizeAny));
}

class EngineTest : public ::testing::Test {
 protected:
  void SetUp() override { ieTestResetSwitches(); }
  void TearDown() override {
    ieTestResetSwitches();
    ieRep->purge(0, 1);
  }
};
