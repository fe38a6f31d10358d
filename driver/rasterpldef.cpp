// The driver's plotter definition, class factory and capability loader.
#include "driver/rasterpldef.h"

#include "afxwin.h"
#include "common/build_identity.h"
#include "common/host_memory.h"
#include "common/message_ids.h"
#include "common/selected_resolution.h"
#include "driver/driver_app.h"
#include "driver/driver_error.h"
#include "driver/engine_entry.h"
#include "driver/rasterplcaps.h"
#include "driver/rasterplcfg.h"
#include "ui/custom_properties.h"
#include "windows.h"

#include <cstdio>
#include <cstring>
#include <memory>
#include <string>

namespace {
const image_engine_entry engine_entry;
}

const char* const revision_id::rasterpldef = "$Workfile: rasterpldef.cpp $ $Revision: 24 $";

namespace {

constexpr const char* init_meta_where = "DT_RASTER_Plotter_Definition::initMetaCaps";
constexpr const char* source_path = __FILE__;
constexpr const char* maker_name = "Tovan";
constexpr const char* help_topic = "About the DRX driver";
constexpr int message_buffer_size = 4096;
constexpr DWORD first_path_buffer_size = 32;                                  // doubled before the first attempt
constexpr PM_Iterator::Node_Type value_node = PM_Iterator::PM_NODE_PROPERTY;  // node type 3

[[noreturn]] void raise_def(int message_id, const char* where, const char* item) {
  raise_driver_error(message_id, where, item, revision_id::rasterpldef);
}

// The text with its first "%s" replaced by argument and "%%" by "%"; other
// directives stay as they are, so a string table text cannot misuse the call.
DT_String format_one_text(const char* format, const char* argument) {
  std::string out;
  bool used = false;
  for (const char* p = format; *p; ++p) {
    if (p[0] == '%' && p[1] == '%') {
      out += '%';
      ++p;
    } else if (p[0] == '%' && p[1] == 's' && !used) {
      out += argument;
      used = true;
      ++p;
    } else {
      out += *p;
    }
  }
  return DT_String(out.c_str());
}

// Drive, folder and base name of a module path, followed by ".DRC". The path
// is read by characters of the system's code page: a trail byte 0x5C is no
// separator, and a dot ends the base name only in the file name.
std::string drc_path_of(const char* module_path) {
  const WORD code_page = static_cast<WORD>(GetACP());
  const char* name = module_path;
  const char* dot = nullptr;
  for (const char* c = module_path; *c; c = CharNextExA(code_page, c, 0)) {
    const bool drive = c == module_path + 1 && *c == ':';
    if (*c == '\\' || *c == '/' || drive) {
      name = c + 1;
      dot = nullptr;
    } else if (*c == '.') {
      dot = c;
    }
  }
  const char* end = dot ? dot : name + std::strlen(name);
  return std::string(module_path, static_cast<std::size_t>(end - module_path)) + ".DRC";
}

// Reads one compound property of the device entry into text.
void read_property(const PM_Object& reader, const char* property_path, DT_String& text) {
  long size = reader.getPropertySize(property_path, -1);
  if (size < 0) size = 0;  // a missing property reads as empty text, which does not split
  host_memory<char> buffer = host_allocate<char>(static_cast<std::size_t>(size) + 1);
  if (!buffer) raise_def(message_id::driver_initialization, init_meta_where, "descriptor");
  buffer.get()[size] = '\0';
  reader.GetProperty(property_path, buffer.get(), size, -1);
  text = buffer.get();
}

}  // namespace

// ---- DT_RASTER_Plotter_Definition

DT_RASTER_Plotter_Definition::DT_RASTER_Plotter_Definition(DT_Smart_Pointer<DT_Error_Handler> error_handler)
    : DT_Std_Plotter_Definition(error_handler) {
  DT_RASTER_Plotter_Class_Factory* cf = new DT_RASTER_Plotter_Class_Factory;
  if (!cf) raise_def(message_id::memory_allocation, source_path, "m_cf");
  m_cf.release();
  m_cf.reset(cf);

  initMetaCaps();
  initPlotterCaps();
  initPlotterConfig();

  std::unique_ptr<DT_Kivadex_Shoebox> kivadex(m_cf->DK_Create_Kivadex_Shoebox());
  if (!kivadex) raise_def(message_id::memory_allocation, source_path, "kivadex_shoebox");
  kivadex->set_folder("c:\\");
  std::unique_ptr<DT_Shoebox> shoebox(m_cf->DK_Create_Shoebox());
  if (!shoebox || !shoebox->set_kivadex_shoebox(kivadex.get()))
    raise_def(message_id::memory_allocation, source_path, "shoebox");
  set_shoebox(shoebox.get());
}

DT_RASTER_Plotter_Definition::~DT_RASTER_Plotter_Definition() = default;

void DT_RASTER_Plotter_Definition::initMetaCaps() {
  std::unique_ptr<DT_Meta_Capabilities> meta(m_cf->DK_Create_Meta_Capabilities());
  std::unique_ptr<DT_Model> model(m_cf->DK_Create_Model());
  std::unique_ptr<DT_Family> family(m_cf->DK_Create_Family());
  if (!meta || !model || !family) raise_def(message_id::memory_allocation, init_meta_where, "pmeta_pmodel_pfamily");

  meta->set_version("1.00");
  meta->set_driver_flags(0);

  DT_String path;
  if (!getDriverPathName(path) || path.is_empty())
    raise_def(message_id::driver_initialization, init_meta_where, "driverPathName");
  meta->set_driver_path(path);

  char format[message_buffer_size];
  if (LoadStringA(GetDriverInstance(), message_id::maker_suffix, format, sizeof format) <= 0) format[0] = '\0';
  meta->set_maker_suffix(format_one_text(format, maker_name));

  family->set_family_id(0);
  model->set_model_id(0);
  model->set_model_flags(0);
  for (int text = 0; text < DT_Model::text_count; ++text) model->set_text(static_cast<DT_Model::Text>(text), "");

  OSVERSIONINFOA version{};
  version.dwOSVersionInfoSize = sizeof version;
  static_assert(sizeof(OSVERSIONINFOA) == 148, "the version record is 148 bytes");
  GetVersionExA(&version);
  DT_String os_text;
  os_text.Format("%d,%d,%d",
                 static_cast<int>(version.dwPlatformId),
                 static_cast<int>(version.dwMajorVersion),
                 static_cast<int>(version.dwMinorVersion));
  model->set_os_version(os_text);

  DT_String locale;
  if (!getDriverLocale(path, locale)) raise_def(message_id::driver_initialization, init_meta_where, "driverlocale");
  model->set_locale(locale);
  model->set_installable(1);
  model->set_reserved(0);
  model->set_supported(5, 3);
  model->set_supported(5, 4);
  model->set_supported(5, 7);
  model->set_supported(5, 8);

  const std::string drc_path = drc_path_of(path);
  std::FILE* probe = _fsopen(drc_path.c_str(), "r", _SH_DENYNO);
  if (!probe) raise_def(message_id::driver_initialization, init_meta_where, "DRC File");
  std::fclose(probe);

  PM_Object reader(get_error_handler());
  try {
    reader.load(drc_path.c_str(), PM_Object::PM_FILE_DRC, '\\');
  } catch (DT_Exception* error) {
    if (error) add_trace_entry(*error, init_meta_where);
    throw;
  }

  std::unique_ptr<PM_Iterator> iterator(reader.newIterator("\\DPIA_directory", 1));
  if (!iterator) raise_def(message_id::memory_allocation, source_path, "pIter");
  DT_String entry;
  PM_Iterator::Node_Type type = PM_Iterator::PM_NODE_NONE;
  if (!iterator->nextNode(entry, type) || type == value_node)
    raise_def(message_id::driver_initialization, init_meta_where, "node_name");

  DT_String descriptor_path;
  DT_String info_path;
  descriptor_path.Format("\\DPIA_directory\\%s\\descriptor", entry.c_str());
  info_path.Format("\\DPIA_directory\\%s\\info", entry.c_str());
  DT_String descriptor;
  DT_String info;
  read_property(reader, descriptor_path, descriptor);
  read_property(reader, info_path, info);

  DT_String family_descriptor;
  DT_String model_descriptor;
  DT_String family_info;
  DT_String model_info;
  bool descriptor_split = extract_compound_str_ex(descriptor, family_descriptor, model_descriptor);
  bool info_split = extract_compound_str_ex(info, family_info, model_info);
  if (!descriptor_split || !info_split) raise_def(message_id::driver_initialization, init_meta_where, "descriptor");

  family->set_descriptor(family_descriptor);
  model->set_descriptor(model_descriptor);
  family->set_info(family_info);
  model->set_info(model_info);

  meta->set_family(*family);
  meta->set_model(*model);
  set_meta_capabilities(meta.release());
}

void DT_RASTER_Plotter_Definition::initPlotterCaps() {
  DT_RASTER_Plotter_Capabilities* capabilities = new DT_RASTER_Plotter_Capabilities;
  // A definition without capabilities would fail later in every reader.
  if (!capabilities) raise_def(message_id::memory_allocation, source_path, "plotter_caps");
  set_plotter_capabilities(capabilities);
}

void DT_RASTER_Plotter_Definition::initPlotterConfig() {
  if (!m_cf) raise_def(message_id::memory_allocation, source_path, "pCF");
  DT_Plotter_Configuration* configuration = m_cf->DK_Create_Plotter_Configuration("", "", "");
  if (!configuration) raise_def(message_id::memory_allocation, source_path, "plotter_config");
  set_plotter_configuration(configuration);
}

bool DT_RASTER_Plotter_Definition::getDriverPathName(DT_String& path) {
  path = "";
  AFX_MAINTAIN_STATE2 state(AfxGetStaticModuleState());
  HINSTANCE instance = AfxGetModuleState()->m_hCurrentInstanceHandle;
  if (!instance) raise_def(message_id::memory_allocation, source_path, "procmodule");

  DWORD size = first_path_buffer_size;
  DWORD answer = 0;
  host_memory<char> buffer;
  do {
    size *= 2;
    host_memory<char> larger = host_allocate<char>(size);
    if (!larger) raise_def(message_id::memory_allocation, source_path, "buffer");
    buffer = std::move(larger);
    answer = GetModuleFileNameA(instance, buffer.get(), size);
  } while (answer != 0 && size <= answer + 1);

  if (answer != 0) path = buffer.get();
  return answer != 0;
}

bool DT_RASTER_Plotter_Definition::getDriverLocale(const char* path, DT_String& locale) {
  DWORD handle = 0;
  DWORD size = GetFileVersionInfoSizeA(path, &handle);
  if (!size) return false;
  host_memory<char> block = host_allocate<char>(size);
  if (!block || !GetFileVersionInfoA(path, handle, size, block.get())) return false;
  void* value = nullptr;
  UINT length = 0;
  if (!VerQueryValueA(block.get(), "\\VarFileInfo\\Translation", &value, &length)) return false;
  for (UINT i = 0; i < length / 4; ++i) {
    DWORD translation;
    std::memcpy(&translation, static_cast<const char*>(value) + i * 4, sizeof translation);
    DT_String part;
    part.Format(i == 0 ? "%X" : ",%X", static_cast<unsigned>(translation));
    locale += part;
  }
  return true;
}

bool DT_RASTER_Plotter_Definition::Custom_Config_UI_Available() { return true; }

namespace {

// A reference of CustomConfigure's own on the definition: given back without
// deleting it, whatever the pool answers, since the definition is the host's.
class definition_reference {
 public:
  explicit definition_reference(const DT_Object* object) : m_object(object) { SPMP().add_ref(m_object); }
  ~definition_reference() { SPMP().release(m_object); }
  definition_reference(const definition_reference&) = delete;
  definition_reference& operator=(const definition_reference&) = delete;

 private:
  const DT_Object* m_object;
};

// The host's window in a class-library wrapper, always detached again so that
// the wrapper never destroys or keeps it.
class attached_window {
 public:
  explicit attached_window(HWND window) {
    if (window) m_window.Attach(window);
  }
  ~attached_window() {
    if (m_window.m_hWnd) m_window.Detach();
  }
  attached_window(const attached_window&) = delete;
  attached_window& operator=(const attached_window&) = delete;
  CWnd* get() { return m_window.m_hWnd ? &m_window : nullptr; }

 private:
  CWnd m_window;
};

}  // namespace

bool DT_RASTER_Plotter_Definition::CustomConfigure(HWND parent) {
  AFX_MAINTAIN_STATE2 state(AfxGetStaticModuleState());
  attached_window parent_window(parent);
  definition_reference own_reference(this);
  // The dialog's copy goes before the own reference, so that the last release
  // here is the one that never deletes the host's definition.
  CCustomPropertiesDlg dialog(DT_Smart_Pointer<DT_Plotter_Definition>(this), parent_window.get());
  return dialog.DoModal() == IDOK;
}

bool DT_RASTER_Plotter_Definition::get_driver_hints_helpfile(DT_String& help_file, DT_String& topic) {
  help_file = build_identity::help_file_name;
  topic = help_topic;
  return true;
}

bool DT_RASTER_Plotter_Definition::get_true_device_colors(DT_Smart_Pointer<DT_Palette> palette) const {
  if (!palette) return false;
  const DT_Smart_Pointer<DT_ResColorMem> entry = selected_res_color_mem(this);
  if (!entry || entry->get_color_system() != 2) return false;
  palette->make_unique();
  palette->set_entry(0, DT_Palette_Entry{0, 0, 0, 0xFF});
  return true;
}

// ---- DT_RASTER_Plotter_Class_Factory

DT_RASTER_Plotter_Class_Factory::DT_RASTER_Plotter_Class_Factory() = default;
DT_RASTER_Plotter_Class_Factory::~DT_RASTER_Plotter_Class_Factory() = default;

DT_Caps_Loader* DT_RASTER_Plotter_Class_Factory::DK_Create_Caps_Loader(
    DT_Smart_Pointer<DT_Error_Handler> error_handler) const {
  DT_Caps_Loader* loader = new RASTER_DRC_Caps_Loader(error_handler);
  error_handler.release();
  return loader;
}

DT_Plotter_Capabilities* DT_RASTER_Plotter_Class_Factory::DK_Create_Plotter_Capabilities(const char*, const char*,
                                                                                         const char*) const {
  return new DT_RASTER_Plotter_Capabilities;
}

DT_Plotter_Configuration* DT_RASTER_Plotter_Class_Factory::DK_Create_Plotter_Configuration(const char*, const char*,
                                                                                           const char*) const {
  return new DT_RASTER_Plotter_Configuration;
}

DT_Plotter_Definition* DT_RASTER_Plotter_Class_Factory::DK_Create_Plotter_Definition(
    DT_Smart_Pointer<DT_Error_Handler> error_handler) const {
  DT_Smart_Pointer<DT_Error_Handler> handler = std::move(error_handler);
  return new DT_RASTER_Plotter_Definition(handler);
}

// ---- RASTER_DRC_Caps_Loader

RASTER_DRC_Caps_Loader::RASTER_DRC_Caps_Loader(DT_Smart_Pointer<DT_Error_Handler> error_handler)
    : PM_DRC_Caps_Loader(error_handler) {
  error_handler.release();
}

RASTER_DRC_Caps_Loader::RASTER_DRC_Caps_Loader() = default;
RASTER_DRC_Caps_Loader::~RASTER_DRC_Caps_Loader() = default;

bool RASTER_DRC_Caps_Loader::Load(DT_Smart_Pointer<DT_Plotter_Definition> definition, Load_Policy policy) {
  bool loaded = PM_DRC_Caps_Loader::Load(definition, policy);
  if (loaded && definition) {
    DT_Smart_Pointer<DT_Plotter_Capabilities> capabilities = definition->get_plotter_capabilities();
    if (capabilities) {
      DT_Smart_Pointer<DT_Plotter_IO_Capabilities> io = capabilities->get_io_capabilities();
      if (io) io->set_supported(5, 4);
    }
  }
  definition.release();
  return loaded;
}
