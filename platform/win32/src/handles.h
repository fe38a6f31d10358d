// Kernel objects behind HANDLE values, shared by the files of the Win32 stand-in.
#pragma once

#include "windows.h"

namespace win32 {

struct kernel_object {
  virtual ~kernel_object() = default;
};

// Registers an object and answers its handle; CloseHandle deletes it.
HANDLE new_handle(kernel_object* object);
// The live object behind a handle, or null for a closed or foreign one.
kernel_object* lookup_handle(HANDLE handle);

void set_error_from_errno(int err);

}  // namespace win32
