// The host's property-tree reader. A printer description file (file type 5)
// is JSON: objects are keys, arrays are lists, everything else a property.
// Paths name nodes from the root with a separator ("\DPIA_directory\X\info").
// Texts are handed back as bytes of the code page they were written in: the
// file carries each byte b as the character U+00b.
//
// Not done here: writing trees back, the other file types, iterating deeper
// than one level.
#pragma once

#include "dt_plotter.h"

#include <memory>

class PM_Tree;

// One level of children below a node, in file order.
class DRAVI_API PM_Iterator : public DT_Object {
 public:
  enum Node_Type {
    PM_NODE_NONE = 0,
    PM_NODE_KEY = 1,       // holds further nodes by name
    PM_NODE_LIST = 2,      // holds further nodes by position
    PM_NODE_PROPERTY = 3,  // holds a value
  };

  PM_Iterator(std::shared_ptr<const PM_Tree> tree, const void* node, int depth);
  PM_Iterator(const PM_Iterator&) = delete;
  PM_Iterator& operator=(const PM_Iterator&) = delete;
  ~PM_Iterator() override;
  // The next child: its name (a list's children are named by their position)
  // and its type; false when there is none.
  bool nextNode(DT_String& name, Node_Type& type);

 private:
  std::shared_ptr<const PM_Tree> m_tree;
  const void* m_node;
  int m_depth;
  std::size_t m_next = 0;
};

class DRAVI_API PM_Object : public DT_Object {
 public:
  enum FileType {
    PM_FILE_REGISTRY = 1,
    PM_FILE_INI = 2,
    PM_FILE_PCP = 3,
    PM_FILE_PC3 = 4,
    PM_FILE_DRC = 5,
  };

  explicit PM_Object(DT_Smart_Pointer<DT_Error_Handler> error_handler);
  PM_Object(const PM_Object&) = delete;
  PM_Object& operator=(const PM_Object&) = delete;
  ~PM_Object() override;

  // Reads the file. A file that cannot be read or is not a well-formed tree
  // raises DT_Host_Error naming the file and the fault.
  bool load(const char* path, FileType type, char separator);
  // An iterator over the children of the node at path; null when the path
  // names no key or list. The caller deletes it. Only depth 1 (the children
  // themselves) is walked.
  PM_Iterator* newIterator(const char* path, int depth) const;
  // Bytes of the property's text, without a terminator; -1 when the path names
  // no property. index picks an element of a list property (-1: the property itself).
  long getPropertySize(const char* path, int index) const;
  // Copies at most size bytes of the property's text into buffer, terminating
  // it when there is room; false when the path names no property.
  bool GetProperty(const char* path, char* buffer, long size, int index) const;

  // The tree the file held, for the host's own readers; null before a load.
  std::shared_ptr<const PM_Tree> tree() const { return m_tree; }
  const char* get_path() const { return m_path.c_str(); }

 private:
  DT_Smart_Pointer<DT_Error_Handler> m_error_handler;
  std::shared_ptr<const PM_Tree> m_tree;
  DT_String m_path;
  char m_separator = '\\';
};

// Splits a compound text "first|second" at its first "|"; false, both parts
// emptied, when the text holds no "|" or its first part is empty.
DRAVI_API bool extract_compound_str_ex(const char* compound, DT_String& first, DT_String& second);

// The host's loader of printer description files: fills every capability part
// of a definition from the file beside its driver (driver path, extension
// replaced by ".DRC").
class DRAVI_API PM_DRC_Caps_Loader : public DT_Caps_Loader {
 public:
  PM_DRC_Caps_Loader();
  explicit PM_DRC_Caps_Loader(DT_Smart_Pointer<DT_Error_Handler> error_handler);
  ~PM_DRC_Caps_Loader() override;
  // Answers false when the definition has no capabilities or meta capabilities
  // to fill from; a file that is missing or malformed raises DT_Host_Error.
  bool Load(DT_Smart_Pointer<DT_Plotter_Definition> definition, Load_Policy policy) override;

 private:
  DT_Smart_Pointer<DT_Error_Handler> m_error_handler;
};

// The ".DRC" path beside a driver module: drive, folder and base name of
// driver_path followed by ".DRC".
DRAVI_API DT_String DK_DRC_Path(const char* driver_path);
