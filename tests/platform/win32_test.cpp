// The Win32 stand-in: paths, files, modules, resources, message boxes.
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <string>

#include "test_paths.h"
#include "windows.h"
#include "win32_platform.h"

namespace {

// Its address lies in the test program's own image, so NullHandleIsTheProgram can ask which module
// owns it and expect the program's handle.
void marker() {}

// The drive letter is dropped in either case and for C and D alike, while a path without a leading
// separator stays relative. The way back gives the root as C:, so a path that came in as D: would
// not get its letter back.
TEST(MapPath, WindowsFormsBecomePosixPaths) {
  struct row {
    const char* windows;
    const char* posix;
  };
  for (row r : {row{"C:\\tmp\\x.txt", "/tmp/x.txt"},
                row{"c:\\", "/"},
                row{"\\tmp\\y", "/tmp/y"},
                row{"rel\\dir\\f", "rel/dir/f"},
                row{"D:/tmp/z", "/tmp/z"}})
    EXPECT_EQ(win32::map_path(r.windows), r.posix) << r.windows;
  EXPECT_EQ(win32::windows_path("/tmp/x"), "C:\\tmp\\x");
}

TEST(MapPath, MatchesExistingNamesWithoutRegardToCase) {
  // mkdtemp writes the folder's real name over the six X's, so this has to be a writable array.
  char dir[] = "/tmp/w32caseXXXXXX";
  ASSERT_NE(mkdtemp(dir), nullptr);
  std::string file = std::string(dir) + "/Tovan.CPY";
  std::fclose(std::fopen(file.c_str(), "w"));
  EXPECT_EQ(win32::map_path((win32::windows_path(dir) + "\\tovan.cpy").c_str()), file);
  // With no entry to match, the last part keeps the spelling it was asked for, which is the name a
  // newly created file would get.
  EXPECT_EQ(win32::map_path((win32::windows_path(dir) + "\\new.cpy").c_str()), std::string(dir) + "/new.cpy");
  // rmdir removes only an empty folder, so the file goes first.
  std::remove(file.c_str());
  rmdir(dir);
}

// The parts keep their punctuation: the colon, the backslashes at both ends of the directory and
// the dot of the extension. That is why _makepath can put a path together from parts of the same
// form.
TEST(SplitPath, GivesDriveDirectoryNameAndExtension) {
  char drive[_MAX_DRIVE], dir[_MAX_DIR], name[_MAX_FNAME], ext[_MAX_EXT];
  _splitpath("C:\\drivers\\tovan_mx1_sp_6.drx", drive, dir, name, ext);
  EXPECT_STREQ(drive, "C:");
  EXPECT_STREQ(dir, "\\drivers\\");
  EXPECT_STREQ(name, "tovan_mx1_sp_6");
  EXPECT_STREQ(ext, ".drx");
  _splitpath("file", drive, dir, name, ext);
  EXPECT_STREQ(drive, "");
  EXPECT_STREQ(dir, "");
  EXPECT_STREQ(name, "file");
  EXPECT_STREQ(ext, "");
  // The dot stands before the last backslash, so it belongs to the directory and the extension
  // comes out empty. A null pointer skips a part the caller does not want.
  _splitpath("a.b\\c", nullptr, dir, name, ext);
  EXPECT_STREQ(dir, "a.b\\");
  EXPECT_STREQ(name, "c");
  EXPECT_STREQ(ext, "");
  char path[_MAX_PATH];
  _makepath(path, "C:", "\\drivers\\", "tovan", ".DRC");
  EXPECT_STREQ(path, "C:\\drivers\\tovan.DRC");
}

// The directory is 402 characters with its backslashes and the name 400, both longer than their
// buffers. Each is cut to the buffer size less one, for the terminator, and the extension is still
// found behind the full name.
TEST(SplitPath, CutsOverlongPartsInsteadOfOverrunning) {
  std::string dir_part(400, 'd');
  std::string path = "C:\\" + dir_part + "\\" + std::string(400, 'n') + ".ext";
  char drive[_MAX_DRIVE], dir[_MAX_DIR], name[_MAX_FNAME], ext[_MAX_EXT];
  _splitpath(path.c_str(), drive, dir, name, ext);
  EXPECT_EQ(std::strlen(dir), static_cast<std::size_t>(_MAX_DIR - 1));
  EXPECT_EQ(std::strlen(name), static_cast<std::size_t>(_MAX_FNAME - 1));
  EXPECT_STREQ(ext, ".ext");
}

TEST(Files, WriteSeekReadAndSize) {
  // The process id keeps test programs that run at the same time from sharing a file.
  std::string path = win32::windows_path("/tmp/w32_files_" + std::to_string(getpid()));
  HANDLE f = CreateFileA(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
  ASSERT_NE(f, INVALID_HANDLE_VALUE);
  DWORD n = 0;
  ASSERT_TRUE(WriteFile(f, "hello world", 11, &n, nullptr));
  EXPECT_EQ(n, 11u);
  EXPECT_TRUE(CloseHandle(f));
  EXPECT_FALSE(CloseHandle(f));
  EXPECT_EQ(GetLastError(), ERROR_INVALID_HANDLE);

  f = CreateFileA(path.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr);
  ASSERT_NE(f, INVALID_HANDLE_VALUE);
  EXPECT_EQ(GetFileSize(f, nullptr), 11u);
  // From offset 6, five of the eleven bytes are left, so the 16-byte read below succeeds with a
  // count of 5. The zeroed buffer supplies the terminator.
  EXPECT_EQ(SetFilePointer(f, 6, nullptr, FILE_BEGIN), 6u);
  char buf[16] = {};
  ASSERT_TRUE(ReadFile(f, buf, sizeof buf, &n, nullptr));
  EXPECT_EQ(n, 5u);
  EXPECT_STREQ(buf, "world");
  ASSERT_TRUE(ReadFile(f, buf, sizeof buf, &n, nullptr));
  EXPECT_EQ(n, 0u);  // end of file reads nothing and succeeds
  CloseHandle(f);

  std::string copy = path + ".copy";
  EXPECT_TRUE(CopyFileA(path.c_str(), copy.c_str(), FALSE));
  // The last argument forbids overwriting, and the copy made just above is what makes this call
  // fail.
  EXPECT_FALSE(CopyFileA(path.c_str(), copy.c_str(), TRUE));
  EXPECT_TRUE(DeleteFileA(copy.c_str()));
  EXPECT_TRUE(DeleteFileA(path.c_str()));
  EXPECT_EQ(CreateFileA(path.c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING, 0, nullptr), INVALID_HANDLE_VALUE);
  EXPECT_EQ(GetLastError(), ERROR_FILE_NOT_FOUND);
}

// The test switch fails one kind of call on one file, from the nth call on.
TEST(Files, FailureSwitchFailsTheNamedCallsFromTheNthOn) {
  const std::string path = win32::windows_path("/tmp/w32_switch_" + std::to_string(getpid()) + ".cpy");
  const auto create = [&path] {
    return CreateFileA(path.c_str(), GENERIC_READ | GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
  };
  // The count of 2 lets the first create pass and fails the second.
  win32::fail_file_calls(".cpy", win32::file_failure::create, 2);
  HANDLE f = create();
  ASSERT_NE(f, INVALID_HANDLE_VALUE) << "the first create goes through";
  CloseHandle(f);
  EXPECT_EQ(create(), INVALID_HANDLE_VALUE);
  EXPECT_EQ(GetLastError(), ERROR_ACCESS_DENIED);
  f = CreateFileA(path.c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING, 0, nullptr);
  EXPECT_NE(f, INVALID_HANDLE_VALUE) << "opening an existing file creates nothing";
  CloseHandle(f);

  // This setting replaces the one for creates; otherwise the next create() would still fail.
  win32::fail_file_calls(".cpy", win32::file_failure::write, 2);
  f = create();
  ASSERT_NE(f, INVALID_HANDLE_VALUE);
  DWORD n = 0;
  EXPECT_TRUE(WriteFile(f, "abc", 3, &n, nullptr));
  EXPECT_FALSE(WriteFile(f, "def", 3, &n, nullptr));
  EXPECT_EQ(GetLastError(), ERROR_DISK_FULL);
  // The count held 3 from the first write, so a failed write has to reset it.
  EXPECT_EQ(n, 0u);
  EXPECT_FALSE(WriteFile(f, "ghi", 3, &n, nullptr)) << "and every later one";

  win32::fail_file_calls(".cpy", win32::file_failure::read, 1);
  // The successful write left the position at 3, behind the only data in the file.
  SetFilePointer(f, 0, nullptr, FILE_BEGIN);
  char buffer[4] = {};
  EXPECT_FALSE(ReadFile(f, buffer, 3, &n, nullptr));
  EXPECT_EQ(GetLastError(), ERROR_READ_FAULT);
  win32::fail_file_calls("", win32::file_failure::read);
  // The refused read did not move the position, so all three bytes are still ahead. The fourth
  // byte of the buffer stays zero and ends the string.
  EXPECT_TRUE(ReadFile(f, buffer, 3, &n, nullptr));
  EXPECT_STREQ(buffer, "abc");
  CloseHandle(f);
  DeleteFileA(path.c_str());
}

TEST(Files, ForeignHandlesAreRefused) {
  int dummy;
  // Starts at 1 so that the zero below can only come from the refused read.
  DWORD n = 1;
  EXPECT_FALSE(ReadFile(&dummy, &dummy, 1, &n, nullptr));
  EXPECT_EQ(n, 0u);
  EXPECT_FALSE(WriteFile(nullptr, "x", 1, &n, nullptr));
  EXPECT_EQ(GetFileSize(INVALID_HANDLE_VALUE, nullptr), INVALID_FILE_SIZE);
}

TEST(Modules, NullHandleIsTheProgram) {
  char buf[4096];
  DWORD n = GetModuleFileNameA(nullptr, buf, sizeof buf);
  ASSERT_GT(n, 0u);
  char real[4096];
  // readlink adds no terminator, so one byte is held back for it.
  ssize_t r = readlink("/proc/self/exe", real, sizeof real - 1);
  ASSERT_GT(r, 0);
  real[r] = '\0';
  EXPECT_EQ(std::string(buf, n), win32::windows_path(real));
  EXPECT_EQ(GetModuleHandleA(nullptr), win32::module_of_address(reinterpret_cast<const void*>(&marker)));
}

TEST(Modules, SmallBufferIsFilledAndTerminated) {
  char buf[8];
  // Filled with x so that the final zero cannot be there by chance. The call returns the full
  // buffer size, 8, although only seven characters fit, and this tells the caller that the name
  // was cut.
  std::memset(buf, 'x', sizeof buf);
  EXPECT_EQ(GetModuleFileNameA(nullptr, buf, sizeof buf), 8u);
  EXPECT_EQ(buf[7], '\0');
  EXPECT_EQ(GetLastError(), ERROR_INSUFFICIENT_BUFFER);
}

TEST(Modules, BareNameIsFoundBesideTheProgramAndByItsWindowsName) {
  // Asking for a handle does not load anything, so this holds only while no earlier test has left
  // the module loaded.
  EXPECT_EQ(GetModuleHandleA("imgeng.dll"), nullptr);
  HMODULE engine = LoadLibraryA("IMGENG.DLL");
  ASSERT_NE(engine, nullptr) << win32::last_load_error();
  EXPECT_EQ(GetModuleHandleA("imgeng.dll"), engine);
  EXPECT_NE(GetProcAddress(engine, "ieEnter"), nullptr);
  // A name without an extension finds the module too.
  EXPECT_NE(GetModuleHandleA("IMGENG"), nullptr);
  EXPECT_EQ(GetModuleHandleA("nothere.dll"), nullptr);
  FreeLibrary(engine);
}

TEST(Modules, MissingLibraryFailsWithModNotFound) {
  EXPECT_EQ(LoadLibraryA("no_such_module.dll"), nullptr);
  EXPECT_EQ(GetLastError(), ERROR_MOD_NOT_FOUND);
  EXPECT_EQ(LoadLibraryA("C:\\no\\such\\folder\\x.dll"), nullptr);
}

TEST(Modules, LibraryLoadsFindsExportsAndFrees) {
  std::string path = module_path("tovan_mx1_sp_6");
  HMODULE m = LoadLibraryA(path.c_str());
  ASSERT_NE(m, nullptr) << win32::last_load_error();
  EXPECT_EQ(LoadLibraryA(path.c_str()), m);  // counted, same handle
  EXPECT_EQ(GetProcAddress(m, "no_such_export"), nullptr);
  EXPECT_EQ(GetLastError(), ERROR_PROC_NOT_FOUND);
  EXPECT_TRUE(FreeLibrary(m));
  EXPECT_TRUE(FreeLibrary(m));
  // Two loads are matched by two frees, so the third has nothing left to release.
  EXPECT_FALSE(FreeLibrary(m));
}

TEST(Resources, StringsOfALoadedModule) {
  HMODULE m = LoadLibraryA(module_path("tovan_mx1_ge_6").c_str());
  ASSERT_NE(m, nullptr);
  char buf[64];
  // The result counts characters without the terminator: 9 here, and 4 for the five-byte buffer
  // below.
  EXPECT_EQ(LoadStringA(m, 2, buf, sizeof buf), 9);
  EXPECT_STREQ(buf, " - von %s");
  EXPECT_EQ(LoadStringA(m, 2, buf, 5), 4);  // cut to the buffer, terminated
  EXPECT_STREQ(buf, " - v");
  // An unknown id also empties the buffer, which still held the cut string.
  EXPECT_EQ(LoadStringA(m, 4242, buf, sizeof buf), 0);
  EXPECT_STREQ(buf, "");
  FreeLibrary(m);
}

TEST(Resources, VersionOfAFileWithoutResourcesIsAbsent) {
  DWORD h;
  EXPECT_EQ(GetFileVersionInfoSizeA("C:\\bin\\sh", &h), 0u);
  EXPECT_EQ(GetFileVersionInfoSizeA("C:\\no\\such.drx", &h), 0u);
}

TEST(Resources, TruncatedVersionCopyIsBoundedByItsSize) {
  std::string path = module_path("tovan_mx2_ko_7");
  DWORD h;
  DWORD size = GetFileVersionInfoSizeA(path.c_str(), &h);
  // Makes sure that the 80 bytes asked for below are really less than the whole resource.
  ASSERT_GT(size, 80u);
  std::string block(size, '\0');
  ASSERT_TRUE(GetFileVersionInfoA(path.c_str(), h, 80, block.data()));
  void* v;
  UINT len;
  // The translation is still found from the 80 bytes copied, while a string value is reported as
  // absent.
  EXPECT_TRUE(VerQueryValueA(block.data(), "\\VarFileInfo\\Translation", &v, &len));
  EXPECT_FALSE(VerQueryValueA(block.data(), "\\StringFileInfo\\040904b0\\ModuleType", &v, &len));
}

TEST(SystemVersion, ReportsTheVersionRecordOf148Bytes) {
  OSVERSIONINFOA info{};
  // The caller must fill in the size field first; with zero there the call is refused. The full
  // record is five 4-byte fields and 128 characters of text, 148 bytes.
  EXPECT_FALSE(GetVersionExA(&info));
  info.dwOSVersionInfoSize = sizeof info;
  ASSERT_TRUE(GetVersionExA(&info));
  EXPECT_EQ(info.dwPlatformId, 2u);
  EXPECT_EQ(info.dwMajorVersion, 5u);
  EXPECT_EQ(info.dwMinorVersion, 1u);
}

TEST(MessageBoxes, AreRecordedAndAnsweredFromTheScript) {
  // The record is shared by the whole process, so it is emptied before counting and again at the
  // end.
  win32::clear_message_boxes();
  EXPECT_EQ(MessageBoxA(nullptr, "text", "caption", MB_OK | MB_ICONERROR), IDOK);
  win32::push_message_box_answer(IDNO);
  EXPECT_EQ(MessageBoxA(nullptr, "again", "caption", MB_YESNO), IDNO);
  // The scripted IDNO served one box only. Without a script a yes/no box is answered IDYES, and an
  // OK box IDOK.
  EXPECT_EQ(MessageBoxA(nullptr, "third", nullptr, MB_YESNO), IDYES);
  ASSERT_EQ(win32::message_boxes().size(), 3u);
  EXPECT_EQ(win32::message_boxes()[0].text, "text");
  EXPECT_EQ(win32::message_boxes()[0].type, MB_OK | MB_ICONERROR);
  win32::clear_message_boxes();
}

}  // namespace
