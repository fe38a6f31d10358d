// The host toolkit's base: allocation, smart pointers, strings, exceptions.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cstring>
#include <string>
#include <thread>

#include "dravi_global.h"
#include "dt_exception.h"
#include "dt_smart_pointer.h"
#include "dt_string.h"
#include "pm_object.h"
#include "win32_platform.h"

namespace {

// Counts destructor runs in an integer owned by the test, which must outlive the probe.
struct probe : DT_Object {
  explicit probe(int* deleted) : m_deleted(deleted) {}
  ~probe() override { ++*m_deleted; }
  int* m_deleted;
};

TEST(HostAllocator, NthAllocationFailsOnceAndConstructsNothing) {
  int deleted = 0;
  // The countdown starts here, so the second allocation fails and the third works again. The
  // failing new yields null instead of throwing, and no constructor runs, so only two destructors
  // are counted.
  DK_Test_Fail_Allocation(2);
  probe* first = new probe(&deleted);
  probe* second = new probe(&deleted);
  probe* third = new probe(&deleted);
  EXPECT_NE(first, nullptr);
  EXPECT_EQ(second, nullptr);
  EXPECT_NE(third, nullptr);
  delete first;
  delete third;
  EXPECT_EQ(deleted, 2);
  DK_Test_Fail_Allocation(0);
}

TEST(HostAllocator, CountsLiveBlocks) {
  long before = DK_Live_Allocations();
  int deleted = 0;
  probe* p = new probe(&deleted);
  EXPECT_EQ(DK_Live_Allocations(), before + 1);
  delete p;
  EXPECT_EQ(DK_Live_Allocations(), before);
}

TEST(SmartPointer, LastReleaseDeletes) {
  int deleted = 0;
  probe* p = new probe(&deleted);
  {
    DT_Smart_Pointer<probe> a(p);
    EXPECT_EQ(SPMP().count(p), 1);
    {
      DT_Smart_Pointer<probe> b = a;
      DT_Smart_Pointer<DT_Object> c(b);
      // The pool counts by object, so the pointer to the base class shares the count with a and b:
      // three in all.
      EXPECT_EQ(SPMP().count(p), 3);
    }
    EXPECT_EQ(deleted, 0);
    // A move hands the reference over: a becomes empty, the count stays 1, and only the
    // destruction of moved deletes the probe.
    DT_Smart_Pointer<probe> moved = std::move(a);
    EXPECT_FALSE(a);
    EXPECT_EQ(SPMP().count(p), 1);
  }
  EXPECT_EQ(deleted, 1);
  EXPECT_EQ(SPMP().count(p), 0);
}

TEST(SmartPointer, PoolReleaseAnswersWhetherReferencesRemain) {
  int deleted = 0;
  // The probe lives on the stack, so the pool's release must only count and leave deletion to its
  // caller. With two references it answers true, then false at zero; null also gives false.
  probe p(&deleted);
  SPMP().add_ref(&p);
  SPMP().add_ref(&p);
  EXPECT_TRUE(SPMP().release(&p));
  EXPECT_FALSE(SPMP().release(&p));
  EXPECT_FALSE(SPMP().release(nullptr));
}

TEST(SmartPointer, ResetToTheSameObjectKeepsIt) {
  int deleted = 0;
  DT_Smart_Pointer<probe> a(new probe(&deleted));
  // Dropping the old reference before taking the new one would bring the count from 1 to 0 and
  // delete the object being kept.
  a.reset(a.get());
  EXPECT_EQ(deleted, 0);
  a = a;
  EXPECT_EQ(deleted, 0);
  a.release();
  EXPECT_EQ(deleted, 1);
}

TEST(String, CopyConcatenateAndFormat) {
  DT_String s("abc");
  DT_String t = s;
  t += "def";
  EXPECT_STREQ(t.c_str(), "abcdef");
  EXPECT_STREQ(s.c_str(), "abc");
  DT_String f;
  // Each Format replaces the previous text instead of adding to it.
  f.Format(" - por %s", "Tovan");
  EXPECT_EQ(f, " - por Tovan");
  f.Format("%d,%d,%d", 2, 5, 1);
  EXPECT_EQ(f, "2,5,1");
  EXPECT_TRUE(DT_String(nullptr).is_empty());
  EXPECT_EQ((DT_String("a") + DT_String("b")), "ab");
}

TEST(Exception, FieldsAndKinds) {
  DT_Error e(nullptr, 100, "where", "pCF", "rev");
  EXPECT_EQ(e.kind(), 2);
  EXPECT_EQ(DT_Exception(nullptr, 1, "", "", "").kind(), 2);
  EXPECT_EQ(DT_Severe_Error(nullptr, 102, "", "", "").kind(), 4);
  EXPECT_EQ(e.m_trace_depth, 0);
  EXPECT_STREQ(e.m_item_name, "pCF");
  // A null item name is stored as an empty string, so readers need no null check.
  DT_Error none(nullptr, 100, "where", nullptr, "rev");
  EXPECT_STREQ(none.m_item_name, "");
}

TEST(Exception, CopyKeepsTheValidTraceEntriesOnly) {
  // The name is cut to 127 characters, and the copy carries the same shortened text.
  DT_Error e(nullptr, 100, "where", std::string(200, 'i').c_str(), "rev");
  EXPECT_EQ(std::strlen(e.m_item_name), 127u);
  e.m_trace[0] = "one";
  e.m_trace[1] = "two";
  // This entry lies beyond the depth of 2, so the copy must hold null there instead of the
  // leftover pointer.
  e.m_trace[2] = "stale";
  e.m_trace_depth = 2;
  DT_Error copy(e);
  EXPECT_EQ(copy.m_trace_depth, 2);
  EXPECT_STREQ(copy.m_trace[1], "two");
  EXPECT_EQ(copy.m_trace[2], nullptr);
  EXPECT_EQ(std::strlen(copy.m_item_name), 127u);
  EXPECT_EQ(copy.m_where, e.m_where);  // static text, not copied
}

TEST(Exception, WhatFallsBackWithoutAStringTable) {
  // With no text found for the code, what() builds its answer from the number.
  DT_Error e(nullptr, 4242, "where", "", "rev");
  EXPECT_STREQ(e.what(), "error 4242");
}

// The thread that holds the section enters it again without waiting, and
// holds it until it has left as often as it entered: another thread gets in
// only after the outer leave.
TEST(Dravi, CriticalSectionIsReentrant) {
  std::atomic<bool> other_entered{false};
  std::thread other;
  {
    DT_Dravi_Lock outer;
    { DT_Dravi_Lock inner; }
    other = std::thread([&] {
      DT_Dravi_Lock lock;
      other_entered = true;
    });
    // By now the inner lock has been left while the outer is held. The pause gives the other
    // thread time to get in if that leave had freed the section.
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    EXPECT_FALSE(other_entered) << "the inner leave let another thread in";
  }
  // Joining inside the block would wait forever, since the other thread needs the section that
  // outer still holds.
  other.join();
  EXPECT_TRUE(other_entered);
}

}  // namespace

namespace {

TEST(DescriptionFilePath, ReplacesTheExtensionOfTheFileNameReadInTheCodePage) {
  struct row {
    UINT code_page;
    const char* module;
    const char* description;
  };
  // The byte 5C is a backslash in 1252 but the second half of a character after A5 in 950. So a.b
  // plus A5 5C becomes a.DRC in 950, while in 1252 the path ends in a separator and .DRC is
  // appended. A dot in a folder name, as in drv.d, starts no extension.
  const row rows[] = {
      {1252, "C:\\drv\\tovan_mx1_sp_6.drx", "C:\\drv\\tovan_mx1_sp_6.DRC"},
      {1252, "C:\\drv.d\\tovan", "C:\\drv.d\\tovan.DRC"},
      {950, "C:\\drv\\a.b\xA5\x5C", "C:\\drv\\a.DRC"},  // 功 ends the extension
      {1252, "C:\\drv\\a.b\xA5\x5C", "C:\\drv\\a.b\xA5\x5C.DRC"},
      {950, "C:\\\xA5\x5C\\tovan.drx", "C:\\\xA5\x5C\\tovan.DRC"},
  };
  // The code page outlasts the test, so it is saved here and restored after the loop.
  const UINT saved = GetACP();
  for (const row& r : rows) {
    win32::set_ansi_code_page(r.code_page);
    EXPECT_STREQ(DK_DRC_Path(r.module).c_str(), r.description) << r.code_page << " " << r.module;
  }
  win32::set_ansi_code_page(saved);
}

}  // namespace
