// The host's plotter parts: media, resolution/colour/memory, input/output,
// pens, raster, line types, meta capabilities, model, family and shoeboxes.
#include "dt_custom.h"
#include "dt_media.h"
#include "dt_plotter_parts.h"
#include "dt_rescolormem.h"
#include "host_error.h"

#include <algorithm>
#include <cstdio>
#include <string>

namespace {

// Borrowed, not owned. Null turns recording off.
std::vector<std::string>* settings_log = nullptr;

// Appends one line in the form object.setting=value; a family id of 12 becomes
// "family.family_id=12". The setters call this before they store, so the log follows the order of
// the calls.
void record(const char* object, const char* setting, const std::string& value) {
  if (settings_log) settings_log->push_back(std::string(object) + "." + setting + "=" + value);
}

void record(const char* object, const char* setting, long value) { record(object, setting, std::to_string(value)); }

// A std::string must not be built from a null pointer, so null text is logged as empty text.
const char* text_or_empty(const char* text) { return text ? text : ""; }

}  // namespace

// The caller keeps ownership of the log and has to leave it alive until it passes null or another
// log here. Lines are appended, so what the vector already holds stays in front.
void DK_Record_Settings(std::vector<std::string>* log) { settings_log = log; }

// ---- Media
DT_Media_Size::~DT_Media_Size() = default;
DT_Media_Size_List::~DT_Media_Size_List() = default;
DT_Media_Size_In_Source::~DT_Media_Size_In_Source() = default;
DT_Media_Size_Name_List::~DT_Media_Size_Name_List() = default;
DT_Media_Source::~DT_Media_Source() = default;
DT_Media_Source_List::~DT_Media_Source_List() = default;
DT_Media_Source_Entry::~DT_Media_Source_Entry() = default;
DT_Media_Source_Entry_List::~DT_Media_Source_Entry_List() = default;
DT_Media_Description::~DT_Media_Description() = default;
DT_Media_Description_List::~DT_Media_Description_List() = default;
DT_Media_Destination::~DT_Media_Destination() = default;
DT_Media_Collating::~DT_Media_Collating() = default;
DT_Media_Stapling::~DT_Media_Stapling() = default;
DT_Media_Folding::~DT_Media_Folding() = default;
DT_Media_Collating_List::~DT_Media_Collating_List() = default;
DT_Media_Stapling_List::~DT_Media_Stapling_List() = default;
DT_Media_Cutting_List::~DT_Media_Cutting_List() = default;
DT_Media_Folding_List::~DT_Media_Folding_List() = default;
DT_Media_Destination_List::~DT_Media_Destination_List() = default;
DT_Media_Type::~DT_Media_Type() = default;
DT_Media_Type_List::~DT_Media_Type_List() = default;
DT_Media_Validator::~DT_Media_Validator() = default;
DT_Media_Cutting::~DT_Media_Cutting() = default;
DT_Media_Settings::~DT_Media_Settings() = default;
DT_Media_Capabilities::~DT_Media_Capabilities() = default;
DT_Media_Configuration::~DT_Media_Configuration() = default;

// An unknown name falls back to the entry at index 0 instead of an empty pointer. A caller that
// must know whether the name was found has to compare the name of the result.
DT_Smart_Pointer<DT_Media_Size> DT_Media_Size_List::find_size(const char* name) const {
  DT_Smart_Pointer<DT_Media_Size> size = m_sizes.find(name);
  if (size) return size;
  return m_sizes.at(0);
}

void DT_Media_Size_Name_List::add_name(const char* name) {
  DT_Media_Size_In_Source* entry = new DT_Media_Size_In_Source;
  if (!entry) throw std::bad_alloc();
  entry->set_name(name);
  // The list takes the new entry over; until this call nothing else owns it.
  m_names.add(entry);
}

DT_Media_Capabilities* DT_Media_Capabilities::clone() const { return DK_Clone(*this); }

// Builds a new entry on each call from the two names of the selection. It is not an element of a
// list held by the capabilities. An empty pointer means that the source is unknown, that it does
// not offer the media size, or that memory ran out; the result does not tell these apart.
DT_Smart_Pointer<DT_Media_Source_Entry> DT_Media_Capabilities::get_media_entry(
    const DT_Media_Selection& selection) const {
  DT_Smart_Pointer<DT_Media_Source> source = m_sources.find_source(selection.source_name);
  // The order of the tests matters, since the sizes can be asked for only when a source was found.
  if (!source || !source->sizes().contains(selection.media_name)) return DT_Smart_Pointer<DT_Media_Source_Entry>();
  DT_Media_Source_Entry* entry = new DT_Media_Source_Entry;
  if (!entry) return DT_Smart_Pointer<DT_Media_Source_Entry>();
  entry->set_name(selection.media_name);
  entry->set_source_name(selection.source_name);
  return DT_Smart_Pointer<DT_Media_Source_Entry>(entry);
}

DT_Media_Configuration* DT_Media_Configuration::clone() const { return DK_Clone(*this); }

// ---- Resolution, colour and memory
DT_Resolution::~DT_Resolution() = default;
DT_Resolution_List::~DT_Resolution_List() = default;
DT_ResColorMem::~DT_ResColorMem() = default;
DT_ResColorMem_List::~DT_ResColorMem_List() = default;
DT_ResColorMem_Settings::~DT_ResColorMem_Settings() = default;
DT_ResColorMem_Validator::~DT_ResColorMem_Validator() = default;
DT_Mem_Area::~DT_Mem_Area() = default;
DT_Mem_Area_List::~DT_Mem_Area_List() = default;
DT_Dither_Matrix::~DT_Dither_Matrix() = default;
DT_Dither_Matrix_List::~DT_Dither_Matrix_List() = default;
DT_Dithering_Method::~DT_Dithering_Method() = default;
DT_Dithering_List::~DT_Dithering_List() = default;
DT_ResColorMem_Capabilities::~DT_ResColorMem_Capabilities() = default;
DT_ResColorMem_Configuration::~DT_ResColorMem_Configuration() = default;

DT_ResColorMem_Capabilities* DT_ResColorMem_Capabilities::clone() const { return DK_Clone(*this); }

DT_ResColorMem_Configuration* DT_ResColorMem_Configuration::clone() const { return DK_Clone(*this); }

// Keeps its own copy of the chosen entry, so the selection does not depend on the capabilities
// object afterwards. The copy and both indexes change together at the end, and each failure
// returns before that. After false, the earlier selection therefore still stands as a whole.
bool DT_ResColorMem_Configuration::select(const DT_ResColorMem_Capabilities& capabilities, int index,
                                          int resolution_index) {
  DT_Smart_Pointer<DT_ResColorMem> entry = capabilities.get_entry(index);
  // Both indexes are checked against the capabilities: the entry must exist and must have a
  // resolution at the second index.
  if (!entry || !entry->get_resolution(resolution_index)) return false;
  DT_ResColorMem* copy = DK_Clone(*entry);
  if (!copy) return false;
  m_selected.reset(copy);
  m_selected_index = index;
  m_resolution_index = resolution_index;
  return true;
}

// ---- Input/output, pens, raster, line types, initialisation
void DT_Feature_Set::add_feature(int group, int feature) {
  // A pair is stored once, however often it is added. Adding (3, 7) twice leaves one element, and
  // pairs stay in the order in which they were first added.
  if (!has_feature(group, feature)) m_features.emplace_back(group, feature);
}

bool DT_Feature_Set::has_feature(int group, int feature) const {
  // Group and feature must both match. With just (3, 7) stored, (7, 3) and (3, 8) are not found.
  // The search is linear, and add_feature runs it on each call.
  return std::find(m_features.begin(), m_features.end(), std::make_pair(group, feature)) != m_features.end();
}

DT_Baud_Rate::~DT_Baud_Rate() = default;
DT_Baud_Rate_List::~DT_Baud_Rate_List() = default;
DT_Parity_List::~DT_Parity_List() = default;
DT_Handshake_List::~DT_Handshake_List() = default;
DT_Protocol::~DT_Protocol() = default;
DT_Protocol_List::~DT_Protocol_List() = default;
DT_IO_Method::~DT_IO_Method() = default;
DT_IO_Method_List::~DT_IO_Method_List() = default;
DT_IO_Port::~DT_IO_Port() = default;
DT_IO_Port_List::~DT_IO_Port_List() = default;
DT_Plotter_IO_Validator::~DT_Plotter_IO_Validator() = default;
DT_Plotter_IO_Capabilities::~DT_Plotter_IO_Capabilities() = default;
DT_Plotter_IO_Configuration::~DT_Plotter_IO_Configuration() = default;
DT_Pen::~DT_Pen() = default;
DT_Pen_List::~DT_Pen_List() = default;
DT_Pen_Validator::~DT_Pen_Validator() = default;
DT_Pen_Capabilities::~DT_Pen_Capabilities() = default;
DT_Pen_Configuration::~DT_Pen_Configuration() = default;
DT_Raster_Capabilities::~DT_Raster_Capabilities() = default;
DT_Linetype_Capabilities::~DT_Linetype_Capabilities() = default;
DT_InitTerm_Validator::~DT_InitTerm_Validator() = default;
DT_InitTerm_Capabilities::~DT_InitTerm_Capabilities() = default;
DT_InitTerm_Configuration::~DT_InitTerm_Configuration() = default;

DT_Plotter_IO_Capabilities* DT_Plotter_IO_Capabilities::clone() const { return DK_Clone(*this); }
DT_Plotter_IO_Configuration* DT_Plotter_IO_Configuration::clone() const { return DK_Clone(*this); }
DT_Pen_Capabilities* DT_Pen_Capabilities::clone() const { return DK_Clone(*this); }
DT_Pen_Configuration* DT_Pen_Configuration::clone() const { return DK_Clone(*this); }
DT_Raster_Capabilities* DT_Raster_Capabilities::clone() const { return DK_Clone(*this); }
DT_Linetype_Capabilities* DT_Linetype_Capabilities::clone() const { return DK_Clone(*this); }
DT_InitTerm_Capabilities* DT_InitTerm_Capabilities::clone() const { return DK_Clone(*this); }
DT_InitTerm_Configuration* DT_InitTerm_Configuration::clone() const { return DK_Clone(*this); }

// ---- Family, model, meta capabilities
DT_Family::~DT_Family() = default;
DT_Family_List::~DT_Family_List() = default;
DT_Model::~DT_Model() = default;
DT_Model_List::~DT_Model_List() = default;

DT_Family* DT_Family::copy() const { return DK_Clone(*this); }

void DT_Family::set_family_id(long id) {
  record("family", "family_id", id);
  m_family_id = id;
}

// The log gets an empty value for null, while the member is assigned the pointer as it came.
void DT_Family::set_descriptor(const char* text) {
  record("family", "descriptor", text_or_empty(text));
  m_descriptor = text;
}

void DT_Family::set_info(const char* text) {
  record("family", "info", text_or_empty(text));
  m_info = text;
}

DT_Model* DT_Model::copy() const { return DK_Clone(*this); }

void DT_Model::set_model_id(long id) {
  record("model", "model_id", id);
  m_model_id = id;
}

void DT_Model::set_model_flags(long flags) {
  record("model", "model_flags", flags);
  m_model_flags = flags;
}

// The log names the text by its number, so the value 2 is written as "model.text2". The temporary
// string that builds this name lives until the call to record has returned, which is what makes
// c_str() usable here.
void DT_Model::set_text(Text which, const char* text) {
  record("model", ("text" + std::to_string(static_cast<int>(which))).c_str(), text_or_empty(text));
  // A value outside the range has already been logged at this point but is not stored, so the log
  // can show calls that left the model unchanged.
  if (which < 0 || which >= text_count) return;
  m_texts[which] = text;
}

// An out-of-range value gives empty text and never null. Otherwise the pointer refers to the
// model's own text, so it should not be kept across a later set_text for the same value.
const char* DT_Model::get_text(Text which) const {
  if (which < 0 || which >= text_count) return "";
  return m_texts[which].c_str();
}

void DT_Model::set_os_version(const char* text) {
  record("model", "os_version", text_or_empty(text));
  m_os_version = text;
}

void DT_Model::set_locale(const char* text) {
  record("model", "locale", text_or_empty(text));
  m_locale = text;
}

void DT_Model::set_installable(long value) {
  record("model", "installable", value);
  m_installable = value;
}

void DT_Model::set_reserved(long value) {
  record("model", "reserved", value);
  m_reserved = value;
}

// The log shows both numbers, such as "model.supported=3,7". A repeated call is logged again,
// though the feature set keeps the pair once.
void DT_Model::set_supported(int group, int feature) {
  record("model", "supported", std::to_string(group) + "," + std::to_string(feature));
  m_features.add_feature(group, feature);
}

void DT_Model::set_descriptor(const char* text) {
  record("model", "descriptor", text_or_empty(text));
  m_descriptor = text;
}

void DT_Model::set_info(const char* text) {
  record("model", "info", text_or_empty(text));
  m_info = text;
}

// Family and model are copied and not shared, so a setter called on one object's model does not
// reach the other. A constructor cannot return null, so a failed copy is thrown as bad_alloc.
// Members built by then are destroyed by the language, which covers a family that was copied
// before the model failed.
DT_Meta_Capabilities::DT_Meta_Capabilities(const DT_Meta_Capabilities& other)
    : DT_Object(other),
      m_version(other.m_version),
      m_driver_flags(other.m_driver_flags),
      m_driver_path(other.m_driver_path),
      m_maker_suffix(other.m_maker_suffix) {
  // A source without a family or model is allowed; the member then just stays empty.
  if (other.m_family) {
    DT_Family* family = other.m_family->copy();
    if (!family) throw std::bad_alloc();
    m_family.reset(family);
  }
  if (other.m_model) {
    DT_Model* model = other.m_model->copy();
    if (!model) throw std::bad_alloc();
    m_model.reset(model);
  }
}

DT_Meta_Capabilities::~DT_Meta_Capabilities() = default;

DT_Meta_Capabilities* DT_Meta_Capabilities::copy() const { return DK_Clone(*this); }

void DT_Meta_Capabilities::set_version(const char* text) {
  record("meta", "version", text_or_empty(text));
  m_version = text;
}

void DT_Meta_Capabilities::set_driver_flags(long flags) {
  record("meta", "driver_flags", flags);
  m_driver_flags = flags;
}

void DT_Meta_Capabilities::set_driver_path(const char* path) {
  record("meta", "driver_path", text_or_empty(path));
  m_driver_path = path;
}

void DT_Meta_Capabilities::set_maker_suffix(const char* text) {
  record("meta", "maker_suffix", text_or_empty(text));
  m_maker_suffix = text;
}

// Stores a copy, so later changes to the caller's family are not seen here. The log line holds the
// descriptor alone and is written before the copy is tried, so it appears even when the call then
// fails.
void DT_Meta_Capabilities::set_family(const DT_Family& family) {
  record("meta", "family", family.get_descriptor());
  DT_Family* copy = family.copy();
  // Raised before the reset below, so the earlier family is kept when the copy fails. Callers get
  // DT_Host_Error from this setter, while the copy constructor throws bad_alloc.
  if (!copy) raise_host_error("DT_Meta_Capabilities::set_family", "family", "out of memory");
  m_family.reset(copy);
}

// Follows set_family: log the descriptor, copy, and replace the old model only once the copy
// exists.
void DT_Meta_Capabilities::set_model(const DT_Model& model) {
  record("meta", "model", model.get_descriptor());
  DT_Model* copy = model.copy();
  if (!copy) raise_host_error("DT_Meta_Capabilities::set_model", "model", "out of memory");
  m_model.reset(copy);
}

DT_Caps_Name_List_Object::~DT_Caps_Name_List_Object() = default;
DT_Caps_Name_List::~DT_Caps_Name_List() = default;

// ---- Shoeboxes
DT_Kivadex_Shoebox::~DT_Kivadex_Shoebox() = default;

// Reuses the setter so that the inner shoebox is copied and not shared. Its false becomes an
// exception, as a constructor has no other way to report failure. Without an inner shoebox in the
// source, the setter is not called.
DT_Shoebox::DT_Shoebox(const DT_Shoebox& other) : DT_Object(other), m_job(other.m_job) {
  if (other.m_kivadex && !set_kivadex_shoebox(other.m_kivadex.get())) throw std::bad_alloc();
}

DT_Shoebox::~DT_Shoebox() = default;

// Null removes the inner shoebox and counts as success. Otherwise a copy is stored and the caller
// keeps its own object. False means that the copy failed, and the shoebox held before is still in
// place.
bool DT_Shoebox::set_kivadex_shoebox(const DT_Kivadex_Shoebox* shoebox) {
  if (!shoebox) {
    m_kivadex.release();
    return true;
  }
  DT_Kivadex_Shoebox* copy = DK_Clone(*shoebox);
  if (!copy) return false;
  m_kivadex.reset(copy);
  return true;
}
