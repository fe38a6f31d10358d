// The host's plotter containers, the standard definition and the standard
// class factory.
#include "dt_plotter.h"
#include "dt_plotter_io.h"
#include "host_error.h"
#include "pm_object.h"

namespace {

// Replaces a container's part with a copy of part (null empties it).
template <typename T>
void keep_copy(DT_Smart_Pointer<T>& slot, const T* part, const char* where) {
  // Null is a valid argument and means that the container should have no such part, so it empties
  // the slot and is not an error.
  if (!part) {
    slot.release();
    return;
  }
  // The clone is made before the slot is touched. If it fails, the old part is still in place, and
  // a caller may even pass the very part the slot holds, because that one is dropped only after it
  // has been copied.
  T* copy = part->clone();
  if (!copy) raise_host_error(where, "part", "out of memory");
  slot.reset(copy);
}

// The same for the copy constructors, where DK_Clone turns the failure into null.
template <typename T>
void copy_part(DT_Smart_Pointer<T>& slot, const DT_Smart_Pointer<T>& from) {
  // The slot belongs to an object under construction and is still empty, so an absent part needs
  // no work and stays absent in the copy.
  if (!from) return;
  T* copy = from->clone();
  // A constructor has no return value to signal failure with, so it throws. The language then
  // destroys the parts copied so far, and no half-filled container is left behind.
  if (!copy) throw std::bad_alloc();
  slot.reset(copy);
}

}  // namespace

DT_Error_Handler::~DT_Error_Handler() = default;
// Keeps only a count. The exception's content is ignored, so a handler that wants to show or log
// it has to override this method.
void DT_Error_Handler::report(const DT_Exception&) { ++m_reports; }

// ---- Capabilities
DT_Plotter_Capabilities::~DT_Plotter_Capabilities() = default;

DT_Std_Plotter_Capabilities::DT_Std_Plotter_Capabilities(const DT_Std_Plotter_Capabilities& other)
    : DT_Plotter_Capabilities(other) {
  // Each part is cloned, so the copy and the original share none of them and can be changed
  // independently. A new part needs a line here as well as a setter; without it, clones would
  // silently come out with that part empty.
  copy_part(m_media, other.m_media);
  copy_part(m_io, other.m_io);
  copy_part(m_pen, other.m_pen);
  copy_part(m_raster, other.m_raster);
  copy_part(m_linetype, other.m_linetype);
  copy_part(m_rcm, other.m_rcm);
  copy_part(m_init_term, other.m_init_term);
  copy_part(m_custom, other.m_custom);
}

DT_Std_Plotter_Capabilities::~DT_Std_Plotter_Capabilities() = default;

// The setters in this class store a clone and leave the argument with the caller, who may change
// or delete it afterwards without effect on the container. The string names the setter in the
// error raised when the clone fails.
void DT_Std_Plotter_Capabilities::set_media_capabilities(const DT_Media_Capabilities* part) {
  keep_copy(m_media, part, "DT_Std_Plotter_Capabilities::set_media_capabilities");
}
void DT_Std_Plotter_Capabilities::set_io_capabilities(const DT_Plotter_IO_Capabilities* part) {
  keep_copy(m_io, part, "DT_Std_Plotter_Capabilities::set_io_capabilities");
}
void DT_Std_Plotter_Capabilities::set_phys_pen_capabilities(const DT_Pen_Capabilities* part) {
  keep_copy(m_pen, part, "DT_Std_Plotter_Capabilities::set_phys_pen_capabilities");
}
void DT_Std_Plotter_Capabilities::set_raster_capabilities(const DT_Raster_Capabilities* part) {
  keep_copy(m_raster, part, "DT_Std_Plotter_Capabilities::set_raster_capabilities");
}
void DT_Std_Plotter_Capabilities::set_linetype_capabilities(const DT_Linetype_Capabilities* part) {
  keep_copy(m_linetype, part, "DT_Std_Plotter_Capabilities::set_linetype_capabilities");
}
// Whoever builds a configuration reads this part to see which entries can be selected:
// DK_Build_Plot_Configuration passes it to select together with an index and a resolution.
void DT_Std_Plotter_Capabilities::set_res_color_mem_capabilities(const DT_ResColorMem_Capabilities* part) {
  keep_copy(m_rcm, part, "DT_Std_Plotter_Capabilities::set_res_color_mem_capabilities");
}
void DT_Std_Plotter_Capabilities::set_init_term_capabilities(const DT_InitTerm_Capabilities* part) {
  keep_copy(m_init_term, part, "DT_Std_Plotter_Capabilities::set_init_term_capabilities");
}
// The names, types and defaults in this part decide which custom keys DK_Build_Plot_Configuration
// accepts. If the part is null, no custom key can be set there.
void DT_Std_Plotter_Capabilities::set_custom_capabilities(const DT_Custom_Capabilities* part) {
  keep_copy(m_custom, part, "DT_Std_Plotter_Capabilities::set_custom_capabilities");
}

// Runs the copy constructor above, so the result is a deep copy that the caller owns. It can be
// null when memory runs out, and callers have to test for that, as keep_copy does.
DT_Plotter_Capabilities* DT_Std_Plotter_Capabilities::clone() const { return DK_Clone(*this); }

// ---- Configuration
DT_Plotter_Configuration::~DT_Plotter_Configuration() = default;

// The two flags are copied along with the parts, so a clone of a configuration marked as validated
// carries the same mark. There are six parts here against eight in the capabilities: raster and
// linetype have no counterpart in the configuration.
DT_Std_Plotter_Configuration::DT_Std_Plotter_Configuration(const DT_Std_Plotter_Configuration& other)
    : DT_Plotter_Configuration(other), m_validated(other.m_validated), m_default(other.m_default) {
  copy_part(m_media, other.m_media);
  copy_part(m_io, other.m_io);
  copy_part(m_rcm, other.m_rcm);
  copy_part(m_init_term, other.m_init_term);
  copy_part(m_pen, other.m_pen);
  copy_part(m_custom, other.m_custom);
}

DT_Std_Plotter_Configuration::~DT_Std_Plotter_Configuration() = default;

// Like the capabilities setters, these clone their argument. DK_Build_Plot_Configuration depends
// on it: it passes pointers still owned by its local unique_ptrs, which delete the parts when the
// function ends.
void DT_Std_Plotter_Configuration::set_media_configuration(const DT_Media_Configuration* part) {
  keep_copy(m_media, part, "DT_Std_Plotter_Configuration::set_media_configuration");
}
void DT_Std_Plotter_Configuration::set_io_configuration(const DT_Plotter_IO_Configuration* part) {
  keep_copy(m_io, part, "DT_Std_Plotter_Configuration::set_io_configuration");
}
void DT_Std_Plotter_Configuration::set_res_color_mem_configuration(const DT_ResColorMem_Configuration* part) {
  keep_copy(m_rcm, part, "DT_Std_Plotter_Configuration::set_res_color_mem_configuration");
}
void DT_Std_Plotter_Configuration::set_init_term_configuration(const DT_InitTerm_Configuration* part) {
  keep_copy(m_init_term, part, "DT_Std_Plotter_Configuration::set_init_term_configuration");
}
void DT_Std_Plotter_Configuration::set_phys_pen_configuration(const DT_Pen_Configuration* part) {
  keep_copy(m_pen, part, "DT_Std_Plotter_Configuration::set_phys_pen_configuration");
}
// The clone is a snapshot of the items at this call. Values set later on the caller's object do
// not reach the configuration until it is passed in again.
void DT_Std_Plotter_Configuration::set_custom_configuration(const DT_Custom_Configurations* part) {
  keep_copy(m_custom, part, "DT_Std_Plotter_Configuration::set_custom_configuration");
}

// Can return null for lack of memory, just as the clone of the capabilities can.
DT_Plotter_Configuration* DT_Std_Plotter_Configuration::clone() const { return DK_Clone(*this); }

DT_Plotter_Validator::~DT_Plotter_Validator() = default;

// ---- Definition
DT_Plotter_Definition::~DT_Plotter_Definition() = default;

// Takes nothing but the error handler. The capabilities, configuration, meta capabilities and
// shoebox arrive later through the setters, so code that reads a fresh definition must expect them
// to be empty.
DT_Std_Plotter_Definition::DT_Std_Plotter_Definition(DT_Smart_Pointer<DT_Error_Handler> error_handler)
    : m_error_handler(error_handler) {}

DT_Std_Plotter_Definition::~DT_Std_Plotter_Definition() = default;

// Returns the smart pointer as it stands. This method does not create a factory on demand.
DT_Smart_Pointer<DT_Plotter_Class_Factory> DT_Std_Plotter_Definition::get_class_factory() const { return m_cf; }

// Stores the pointer itself, not a clone, unlike the setters of the containers above. An object
// fresh from the class factory can therefore be passed straight in, and the definition then works
// on that same object.
void DT_Std_Plotter_Definition::set_meta_capabilities(DT_Meta_Capabilities* meta) {
  // Passing in the object already held must change nothing. Without this test, release could drop
  // the object and reset would then store a pointer to something already gone.
  if (meta == m_meta.get()) return;
  m_meta.release();
  m_meta.reset(meta);
}

// Follows the same pattern as set_meta_capabilities: the object is taken over without a clone. The
// current one is let go first, and null leaves the definition without capabilities.
void DT_Std_Plotter_Definition::set_plotter_capabilities(DT_Plotter_Capabilities* capabilities) {
  if (capabilities == m_capabilities.get()) return;
  m_capabilities.release();
  m_capabilities.reset(capabilities);
}

// Takes the configuration over as well, which suits the result of DK_Build_Plot_Configuration,
// since that function releases its own hold on the object when it returns it.
void DT_Std_Plotter_Definition::set_plotter_configuration(DT_Plotter_Configuration* configuration) {
  if (configuration == m_configuration.get()) return;
  m_configuration.release();
  m_configuration.reset(configuration);
}

// The exception among this class's setters: the argument is const and gets copied, so the caller
// keeps its own shoebox and still has to dispose of it. Null removes the stored one.
void DT_Std_Plotter_Definition::set_shoebox(const DT_Shoebox* shoebox) {
  if (!shoebox) {
    m_shoebox.release();
    return;
  }
  // Copying comes before reset for two reasons. A failed copy leaves the old shoebox in place, and
  // passing in the stored shoebox works without the pointer comparison the other setters need.
  DT_Shoebox* copy = DK_Clone(*shoebox);
  if (!copy) raise_host_error("DT_Std_Plotter_Definition::set_shoebox", "shoebox", "out of memory");
  m_shoebox.reset(copy);
}

#if DK_HOST_INTERFACE >= 7
// Does nothing with the device mode and answers false. From interface level 7 the method has an
// extra bool parameter, so both variants are kept, and a change to one normally belongs in the
// other too.
bool DT_Std_Plotter_Definition::DevmodeConfigure(const _devicemodeA*, bool) { return false; }
#else
bool DT_Std_Plotter_Definition::DevmodeConfigure(const _devicemodeA*) { return false; }
#endif

DT_Caps_Loader::~DT_Caps_Loader() = default;

// ---- Class factory
DT_Plotter_Class_Factory::~DT_Plotter_Class_Factory() = default;
DT_Std_Plotter_Class_Factory::~DT_Std_Plotter_Class_Factory() = default;

// Returns the concrete PM_DRC_Caps_Loader behind the general loader type. Callers see only the
// base class, so a derived factory can supply another loader here. The error handler is passed on
// to the loader.
DT_Caps_Loader* DT_Std_Plotter_Class_Factory::DK_Create_Caps_Loader(
    DT_Smart_Pointer<DT_Error_Handler> error_handler) const {
  return new PM_DRC_Caps_Loader(error_handler);
}

// The five datum methods return the common base type and start from the class's default value.
// parse_datum does not use them: it already knows the value and passes it to the constructor of
// the matching class.
DT_Custom_Data* DT_Std_Plotter_Class_Factory::DK_Create_Long_Custom_Data() const { return new DT_Std_Long_Custom_Data; }
DT_Custom_Data* DT_Std_Plotter_Class_Factory::DK_Create_Double_Custom_Data() const {
  return new DT_Std_Double_Custom_Data;
}
DT_Custom_Data* DT_Std_Plotter_Class_Factory::DK_Create_Boolean_Custom_Data() const {
  return new DT_Std_Boolean_Custom_Data;
}
DT_Custom_Data* DT_Std_Plotter_Class_Factory::DK_Create_String_Custom_Data() const {
  return new DT_Std_String_Custom_Data;
}
DT_Custom_Data* DT_Std_Plotter_Class_Factory::DK_Create_Raw_Custom_Data() const { return new DT_Std_Raw_Custom_Data; }

// The three strings are unnamed and unused, so the same class is created whatever is passed. The
// object starts without the parts that the setters add.
DT_Plotter_Capabilities* DT_Std_Plotter_Class_Factory::DK_Create_Plotter_Capabilities(const char*, const char*,
                                                                                      const char*) const {
  return new DT_Std_Plotter_Capabilities;
}

// Ignores its strings too. DK_Build_Plot_Configuration calls this first and then attaches the
// parts one after another; it works through the abstract factory, so a derived factory can
// substitute its own configuration class.
DT_Plotter_Configuration* DT_Std_Plotter_Class_Factory::DK_Create_Plotter_Configuration(const char*, const char*,
                                                                                        const char*) const {
  return new DT_Std_Plotter_Configuration;
}

// The handler goes into the new definition. The caller owns the definition, as with the other
// objects made here: each call is a plain new, and the factory keeps no reference to what it has
// created.
DT_Plotter_Definition* DT_Std_Plotter_Class_Factory::DK_Create_Plotter_Definition(
    DT_Smart_Pointer<DT_Error_Handler> error_handler) const {
  return new DT_Std_Plotter_Definition(error_handler);
}

DT_Custom_Capability_Value* DT_Std_Plotter_Class_Factory::DK_Create_Custom_Capability_Value() const {
  return new DT_Custom_Capability_Value;
}
DT_Custom_Capability_Value_List* DT_Std_Plotter_Class_Factory::DK_Create_Custom_Capability_Value_List() const {
  return new DT_Custom_Capability_Value_List;
}
// A capability describes a key that may be set: its name, its data type and its default. The
// matching configuration item is found by the same name.
DT_Custom_Capability* DT_Std_Plotter_Class_Factory::DK_Create_Custom_Capability() const {
  return new DT_Custom_Capability;
}
DT_Custom_Capability_List* DT_Std_Plotter_Class_Factory::DK_Create_Custom_Capability_List() const {
  return new DT_Custom_Capability_List;
}
DT_Custom_Capabilities* DT_Std_Plotter_Class_Factory::DK_Create_Custom_Capabilities() const {
  return new DT_Custom_Capabilities;
}
// DK_Build_Plot_Configuration requests one item per custom capability, gives it a name and a
// default, and passes it to the collection, which then owns it.
DT_Custom_Config_Item* DT_Std_Plotter_Class_Factory::DK_Create_Custom_Config_Item() const {
  return new DT_Custom_Config_Item;
}
DT_Custom_Config_Item_List* DT_Std_Plotter_Class_Factory::DK_Create_Custom_Config_Item_List() const {
  return new DT_Custom_Config_Item_List;
}
DT_Custom_Configurations* DT_Std_Plotter_Class_Factory::DK_Create_Custom_Configurations() const {
  return new DT_Custom_Configurations;
}
// The validators made by this factory are separate from the checks in DK_Build_Plot_Configuration,
// which asks for none of them and tests the choices itself.
DT_Custom_Validator* DT_Std_Plotter_Class_Factory::DK_Create_Custom_Validator() const {
  return new DT_Custom_Validator;
}
DT_InitTerm_Capabilities* DT_Std_Plotter_Class_Factory::DK_Create_InitTerm_Capabilities() const {
  return new DT_InitTerm_Capabilities;
}
// DK_Build_Plot_Configuration attaches this object without changing it, so whatever the default
// constructor sets is what the configuration gets.
DT_InitTerm_Configuration* DT_Std_Plotter_Class_Factory::DK_Create_InitTerm_Configuration() const {
  return new DT_InitTerm_Configuration;
}
DT_InitTerm_Validator* DT_Std_Plotter_Class_Factory::DK_Create_InitTerm_Validator() const {
  return new DT_InitTerm_Validator;
}
DT_Baud_Rate* DT_Std_Plotter_Class_Factory::DK_Create_Baud_Rate() const { return new DT_Baud_Rate; }
DT_Baud_Rate_List* DT_Std_Plotter_Class_Factory::DK_Create_Baud_Rate_List() const { return new DT_Baud_Rate_List; }
DT_Parity_List* DT_Std_Plotter_Class_Factory::DK_Create_Parity_List() const { return new DT_Parity_List; }
DT_Handshake_List* DT_Std_Plotter_Class_Factory::DK_Create_Handshake_List() const { return new DT_Handshake_List; }
DT_Protocol* DT_Std_Plotter_Class_Factory::DK_Create_Protocol() const { return new DT_Protocol; }
DT_Protocol_List* DT_Std_Plotter_Class_Factory::DK_Create_Protocol_List() const { return new DT_Protocol_List; }
DT_IO_Method* DT_Std_Plotter_Class_Factory::DK_Create_IO_Method() const { return new DT_IO_Method; }
DT_IO_Method_List* DT_Std_Plotter_Class_Factory::DK_Create_IO_Method_List() const { return new DT_IO_Method_List; }
DT_IO_Port* DT_Std_Plotter_Class_Factory::DK_Create_IO_Port() const { return new DT_IO_Port; }
DT_IO_Port_List* DT_Std_Plotter_Class_Factory::DK_Create_IO_Port_List() const { return new DT_IO_Port_List; }
// Of this object DK_Build_Plot_Configuration sets only the destination; other settings keep the
// values from the default constructor.
DT_Plotter_IO_Configuration* DT_Std_Plotter_Class_Factory::DK_Create_Plotter_IO_Configuration() const {
  return new DT_Plotter_IO_Configuration;
}
DT_Plotter_IO_Capabilities* DT_Std_Plotter_Class_Factory::DK_Create_Plotter_IO_Capabilities() const {
  return new DT_Plotter_IO_Capabilities;
}
DT_Plotter_IO_Validator* DT_Std_Plotter_Class_Factory::DK_Create_Plotter_IO_Validator() const {
  return new DT_Plotter_IO_Validator;
}
DT_Plotter_IO* DT_Std_Plotter_Class_Factory::DK_Create_Plotter_IO() const { return new DT_Plotter_IO; }
// Goes into a capabilities container through set_linetype_capabilities, which clones it, so the
// creator still has to delete its own object.
DT_Linetype_Capabilities* DT_Std_Plotter_Class_Factory::DK_Create_Linetype_Capabilities() const {
  return new DT_Linetype_Capabilities;
}
DT_Media_Capabilities* DT_Std_Plotter_Class_Factory::DK_Create_Media_Capabilities() const {
  return new DT_Media_Capabilities;
}
// Without media capabilities this object goes into the configuration as created here. Otherwise
// build_media adds the source, the size name, the copies and, if the size is known, its printable
// area.
DT_Media_Configuration* DT_Std_Plotter_Class_Factory::DK_Create_Media_Configuration() const {
  return new DT_Media_Configuration;
}
DT_Media_Description* DT_Std_Plotter_Class_Factory::DK_Create_Media_Description() const {
  return new DT_Media_Description;
}
DT_Media_Description_List* DT_Std_Plotter_Class_Factory::DK_Create_Media_Description_List() const {
  return new DT_Media_Description_List;
}
DT_Media_Destination* DT_Std_Plotter_Class_Factory::DK_Create_Media_Destination() const {
  return new DT_Media_Destination;
}
DT_Media_Collating* DT_Std_Plotter_Class_Factory::DK_Create_Media_Collating() const { return new DT_Media_Collating; }
DT_Media_Stapling* DT_Std_Plotter_Class_Factory::DK_Create_Media_Stapling() const { return new DT_Media_Stapling; }
DT_Media_Cutting* DT_Std_Plotter_Class_Factory::DK_Create_Media_Cutting() const { return new DT_Media_Cutting; }
DT_Media_Folding* DT_Std_Plotter_Class_Factory::DK_Create_Media_Folding() const { return new DT_Media_Folding; }
DT_Media_Settings* DT_Std_Plotter_Class_Factory::DK_Create_Media_Settings() const { return new DT_Media_Settings; }
DT_Media_Collating_List* DT_Std_Plotter_Class_Factory::DK_Create_Media_Collating_List() const {
  return new DT_Media_Collating_List;
}
DT_Media_Stapling_List* DT_Std_Plotter_Class_Factory::DK_Create_Media_Stapling_List() const {
  return new DT_Media_Stapling_List;
}
DT_Media_Cutting_List* DT_Std_Plotter_Class_Factory::DK_Create_Media_Cutting_List() const {
  return new DT_Media_Cutting_List;
}
DT_Media_Folding_List* DT_Std_Plotter_Class_Factory::DK_Create_Media_Folding_List() const {
  return new DT_Media_Folding_List;
}
DT_Media_Destination_List* DT_Std_Plotter_Class_Factory::DK_Create_Media_Destination_List() const {
  return new DT_Media_Destination_List;
}
// A size in the capabilities' general list carries the printable area. build_media finds it by the
// name that the chosen source gives for it, so the names on both sides must match.
DT_Media_Size* DT_Std_Plotter_Class_Factory::DK_Create_Media_Size() const { return new DT_Media_Size; }
DT_Media_Size_List* DT_Std_Plotter_Class_Factory::DK_Create_Media_Size_List() const { return new DT_Media_Size_List; }
DT_Media_Size_In_Source* DT_Std_Plotter_Class_Factory::DK_Create_Media_Size_In_Source() const {
  return new DT_Media_Size_In_Source;
}
DT_Media_Size_Name_List* DT_Std_Plotter_Class_Factory::DK_Create_Media_Size_Name_List() const {
  return new DT_Media_Size_Name_List;
}
// build_media takes the first source when none is named, so the order in which sources are added
// to the capabilities decides the default.
DT_Media_Source* DT_Std_Plotter_Class_Factory::DK_Create_Media_Source() const { return new DT_Media_Source; }
DT_Media_Source_Entry* DT_Std_Plotter_Class_Factory::DK_Create_Media_Source_Entry() const {
  return new DT_Media_Source_Entry;
}
DT_Media_Source_Entry_List* DT_Std_Plotter_Class_Factory::DK_Create_Media_Source_Entry_List() const {
  return new DT_Media_Source_Entry_List;
}
DT_Media_Source_List* DT_Std_Plotter_Class_Factory::DK_Create_Media_Source_List() const {
  return new DT_Media_Source_List;
}
DT_Media_Validator* DT_Std_Plotter_Class_Factory::DK_Create_Media_Validator() const { return new DT_Media_Validator; }
DT_Media_Type* DT_Std_Plotter_Class_Factory::DK_Create_Media_Type() const { return new DT_Media_Type; }
DT_Media_Type_List* DT_Std_Plotter_Class_Factory::DK_Create_Media_Type_List() const { return new DT_Media_Type_List; }
DT_Model* DT_Std_Plotter_Class_Factory::DK_Create_Model() const { return new DT_Model; }
DT_Model_List* DT_Std_Plotter_Class_Factory::DK_Create_Model_List() const { return new DT_Model_List; }
DT_Family* DT_Std_Plotter_Class_Factory::DK_Create_Family() const { return new DT_Family; }
DT_Family_List* DT_Std_Plotter_Class_Factory::DK_Create_Family_List() const { return new DT_Family_List; }
// The result can go directly to set_meta_capabilities of the definition, which keeps the pointer.
// The caller must not delete it after that.
DT_Meta_Capabilities* DT_Std_Plotter_Class_Factory::DK_Create_Meta_Capabilities() const {
  return new DT_Meta_Capabilities;
}
DT_Pen_Capabilities* DT_Std_Plotter_Class_Factory::DK_Create_Pen_Capabilities() const {
  return new DT_Pen_Capabilities;
}
// Enters the configuration in its default state, as the init/term part does.
DT_Pen_Configuration* DT_Std_Plotter_Class_Factory::DK_Create_Pen_Configuration() const {
  return new DT_Pen_Configuration;
}
DT_Pen* DT_Std_Plotter_Class_Factory::DK_Create_Pen() const { return new DT_Pen; }
DT_Pen_List* DT_Std_Plotter_Class_Factory::DK_Create_Pen_List() const { return new DT_Pen_List; }
DT_Pen_Validator* DT_Std_Plotter_Class_Factory::DK_Create_Pen_Validator() const { return new DT_Pen_Validator; }
DT_Raster_Capabilities* DT_Std_Plotter_Class_Factory::DK_Create_Raster_Capabilities() const {
  return new DT_Raster_Capabilities;
}
DT_Mem_Area* DT_Std_Plotter_Class_Factory::DK_Create_Mem_Area() const { return new DT_Mem_Area; }
DT_Mem_Area_List* DT_Std_Plotter_Class_Factory::DK_Create_Mem_Area_List() const { return new DT_Mem_Area_List; }
DT_Dither_Matrix* DT_Std_Plotter_Class_Factory::DK_Create_Dither_Matrix() const { return new DT_Dither_Matrix; }
DT_Dither_Matrix_List* DT_Std_Plotter_Class_Factory::DK_Create_Dither_Matrix_List() const {
  return new DT_Dither_Matrix_List;
}
DT_Dithering_Method* DT_Std_Plotter_Class_Factory::DK_Create_Dithering_Method() const {
  return new DT_Dithering_Method;
}
DT_Dithering_List* DT_Std_Plotter_Class_Factory::DK_Create_Dithering_List() const { return new DT_Dithering_List; }
DT_Resolution* DT_Std_Plotter_Class_Factory::DK_Create_Resolution() const { return new DT_Resolution; }
DT_Resolution_List* DT_Std_Plotter_Class_Factory::DK_Create_Resolution_List() const { return new DT_Resolution_List; }
DT_ResColorMem* DT_Std_Plotter_Class_Factory::DK_Create_ResColorMem() const { return new DT_ResColorMem; }
DT_ResColorMem_List* DT_Std_Plotter_Class_Factory::DK_Create_ResColorMem_List() const {
  return new DT_ResColorMem_List;
}
DT_ResColorMem_Settings* DT_Std_Plotter_Class_Factory::DK_Create_ResColorMem_Settings() const {
  return new DT_ResColorMem_Settings;
}
DT_ResColorMem_Capabilities* DT_Std_Plotter_Class_Factory::DK_Create_ResColorMem_Capabilities() const {
  return new DT_ResColorMem_Capabilities;
}
// Holds no choice until select is called on it with the capabilities, an entry index and a
// resolution. select reports a combination it cannot take by returning false.
DT_ResColorMem_Configuration* DT_Std_Plotter_Class_Factory::DK_Create_ResColorMem_Configuration() const {
  return new DT_ResColorMem_Configuration;
}
DT_ResColorMem_Validator* DT_Std_Plotter_Class_Factory::DK_Create_ResColorMem_Validator() const {
  return new DT_ResColorMem_Validator;
}
// Creates DT_Plotter_Validator itself, whereas capabilities, configuration and definition come
// from DT_Std_ classes. The general validator type is thus a usable class and not just an
// interface.
DT_Plotter_Validator* DT_Std_Plotter_Class_Factory::DK_Create_Plotter_Validator() const {
  return new DT_Plotter_Validator;
}
DT_Caps_Name_List_Object* DT_Std_Plotter_Class_Factory::DK_Create_Caps_Name_List_Object() const {
  return new DT_Caps_Name_List_Object;
}
DT_Caps_Name_List* DT_Std_Plotter_Class_Factory::DK_Create_Caps_Name_List() const { return new DT_Caps_Name_List; }
// set_shoebox copies what it receives, so a shoebox made here stays with its creator even after it
// has been given to a definition.
DT_Shoebox* DT_Std_Plotter_Class_Factory::DK_Create_Shoebox() const { return new DT_Shoebox; }
DT_Kivadex_Shoebox* DT_Std_Plotter_Class_Factory::DK_Create_Kivadex_Shoebox() const { return new DT_Kivadex_Shoebox; }
