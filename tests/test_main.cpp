// Test programs link a module's code directly and so act as its loader.
#include <gtest/gtest.h>

#include "win32_platform.h"

int main(int argc, char** argv) {
  win32::attach_static_modules();
  testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
