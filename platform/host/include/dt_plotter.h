// The host's plotter classes: the capabilities and configuration containers,
// the plotter definition, the error handler, the capability loader interface
// and the standard class factory with its 93 creators. Virtual operations are
// declared in the host interface's slot order; drivers derive from these.
#pragma once

#include "dt_custom.h"
#include "dt_exception.h"
#include "dt_media.h"
#include "dt_plotter_parts.h"
#include "dt_rescolormem.h"
#include "windows.h"

// Only pointers to this structure appear below, so its name is enough here and its layout is not
// needed. The tag has to stay spelled as it is, because drivers that override DevmodeConfigure
// must name the same type.
struct _devicemodeA;
class DT_Palette;
// Declared ahead because the definition classes hold and answer a factory, while the factory's own
// creators name the definition. The two refer to each other, so one of them has to be known by
// name first.
class DT_Plotter_Class_Factory;
// Only named here, for the creator that answers a pointer to it. Code that deletes such an object
// must include the full class first: deleting through an incomplete type would bypass the virtual
// destructor and the host allocator's operator delete.
class DT_Plotter_IO;

// Receives the failures a host object reports without raising.
class DRAVI_API DT_Error_Handler : public DT_Object {
 public:
  // Defined outside the class on purpose to be kept. As the first virtual that is neither pure nor
  // inline, it decides under the Itanium C++ ABI which translation unit emits the vtable and type
  // information, so host and drivers share one copy. The same holds for the other destructors
  // declared this way below.
  ~DT_Error_Handler() override;
  // Virtual but not pure, so the class can be used as it stands or derived from. The exception is
  // passed by reference: a handler that wants it after the call has to keep a copy of what it
  // needs.
  virtual void report(const DT_Exception& error);
  int get_report_count() const { return m_reports; }

 private:
  // Private and without a setter, so an overriding report cannot advance the count by itself;
  // get_report_count then answers only what this class has counted. Starts at 0 for each handler.
  int m_reports = 0;
};

// The interface through which a plotter's eight capability parts are read and replaced. Calls from
// host and driver go through vtable slots in declaration order, so inserting, removing or moving a
// virtual here makes separately built binaries call the wrong function.
class DRAVI_API DT_Plotter_Capabilities : public DT_Object {
 public:
  ~DT_Plotter_Capabilities() override;
  // A getter can answer a null smart pointer, since a part may never have been set or may have
  // been emptied. Callers have to test the result before going through it.
  virtual DT_Smart_Pointer<DT_Media_Capabilities> get_media_capabilities() const = 0;
  virtual DT_Smart_Pointer<DT_Plotter_IO_Capabilities> get_io_capabilities() const = 0;
  virtual DT_Smart_Pointer<DT_Pen_Capabilities> get_phys_pen_capabilities() const = 0;
  virtual DT_Smart_Pointer<DT_Raster_Capabilities> get_raster_capabilities() const = 0;
  virtual DT_Smart_Pointer<DT_Linetype_Capabilities> get_linetype_capabilities() const = 0;
  virtual DT_Smart_Pointer<DT_ResColorMem_Capabilities> get_res_color_mem_capabilities() const = 0;
  virtual DT_Smart_Pointer<DT_InitTerm_Capabilities> get_init_term_capabilities() const = 0;
  virtual DT_Smart_Pointer<DT_Custom_Capabilities> get_custom_capabilities() const = 0;
  // Setters take a plain const pointer and getters answer a smart pointer: the const says that the
  // part given is only read. Null is a legal argument and means that there is no such part.
  virtual void set_media_capabilities(const DT_Media_Capabilities* part) = 0;
  virtual void set_io_capabilities(const DT_Plotter_IO_Capabilities* part) = 0;
  virtual void set_phys_pen_capabilities(const DT_Pen_Capabilities* part) = 0;
  virtual void set_raster_capabilities(const DT_Raster_Capabilities* part) = 0;
  virtual void set_linetype_capabilities(const DT_Linetype_Capabilities* part) = 0;
  virtual void set_res_color_mem_capabilities(const DT_ResColorMem_Capabilities* part) = 0;
  virtual void set_init_term_capabilities(const DT_InitTerm_Capabilities* part) = 0;
  virtual void set_custom_capabilities(const DT_Custom_Capabilities* part) = 0;
  // A deep copy; null when memory is short.
  virtual DT_Plotter_Capabilities* clone() const = 0;
};

// The standard container: every setter keeps its own copy of the part given
// (null empties the part); a copy that cannot be made raises DT_Error.
class DRAVI_API DT_Std_Plotter_Capabilities : public DT_Plotter_Capabilities {
 public:
  // Starts with all eight parts null, so a new container answers null from every getter until the
  // matching setter has run.
  DT_Std_Plotter_Capabilities() = default;
  // Written by hand because a defaulted copy would copy just the smart pointers and leave two
  // containers holding the same parts, which breaks the deep copy that clone promises. DK_Clone is
  // noexcept and catches std::bad_alloc alone, so when this runs inside it, any exception not
  // derived from that type would end the process.
  DT_Std_Plotter_Capabilities(const DT_Std_Plotter_Capabilities& other);
  // Deleted because the implicit assignment would copy the smart pointers and so share the parts
  // between two containers. A whole container is duplicated by clone; single parts are replaced by
  // the setters.
  DT_Std_Plotter_Capabilities& operator=(const DT_Std_Plotter_Capabilities&) = delete;
  ~DT_Std_Plotter_Capabilities() override;
  // Answers a copy of the smart pointer, not of the part, so a change made through the result is a
  // change to the container's own part. A later set_media_capabilities puts another object in the
  // member, and a pointer fetched earlier then no longer refers to the current part. The getters
  // below work the same way.
  DT_Smart_Pointer<DT_Media_Capabilities> get_media_capabilities() const override { return m_media; }
  DT_Smart_Pointer<DT_Plotter_IO_Capabilities> get_io_capabilities() const override { return m_io; }
  DT_Smart_Pointer<DT_Pen_Capabilities> get_phys_pen_capabilities() const override { return m_pen; }
  DT_Smart_Pointer<DT_Raster_Capabilities> get_raster_capabilities() const override { return m_raster; }
  DT_Smart_Pointer<DT_Linetype_Capabilities> get_linetype_capabilities() const override { return m_linetype; }
  DT_Smart_Pointer<DT_ResColorMem_Capabilities> get_res_color_mem_capabilities() const override { return m_rcm; }
  DT_Smart_Pointer<DT_InitTerm_Capabilities> get_init_term_capabilities() const override { return m_init_term; }
  DT_Smart_Pointer<DT_Custom_Capabilities> get_custom_capabilities() const override { return m_custom; }
  // The caller still owns the part it passed and has to free it, for instance when it came from a
  // factory creator. Fill the part before this call: because the container keeps a copy, later
  // changes to the original do not show in the container.
  void set_media_capabilities(const DT_Media_Capabilities* part) override;
  void set_io_capabilities(const DT_Plotter_IO_Capabilities* part) override;
  void set_phys_pen_capabilities(const DT_Pen_Capabilities* part) override;
  void set_raster_capabilities(const DT_Raster_Capabilities* part) override;
  void set_linetype_capabilities(const DT_Linetype_Capabilities* part) override;
  void set_res_color_mem_capabilities(const DT_ResColorMem_Capabilities* part) override;
  void set_init_term_capabilities(const DT_InitTerm_Capabilities* part) override;
  void set_custom_capabilities(const DT_Custom_Capabilities* part) override;
  // The result is a plain pointer owned by the caller, and null has to be expected. The declared
  // type is the interface, so callers need not know which container they copied.
  DT_Plotter_Capabilities* clone() const override;

 private:
  // Null stands for a part that is absent. A part added to this list also needs its getter and
  // setter, a line in the hand-written copy constructor and a place in the abstract class.
  DT_Smart_Pointer<DT_Media_Capabilities> m_media;
  DT_Smart_Pointer<DT_Plotter_IO_Capabilities> m_io;
  DT_Smart_Pointer<DT_Pen_Capabilities> m_pen;
  DT_Smart_Pointer<DT_Raster_Capabilities> m_raster;
  DT_Smart_Pointer<DT_Linetype_Capabilities> m_linetype;
  DT_Smart_Pointer<DT_ResColorMem_Capabilities> m_rcm;
  DT_Smart_Pointer<DT_InitTerm_Capabilities> m_init_term;
  DT_Smart_Pointer<DT_Custom_Capabilities> m_custom;
};

// The user's side of the pair: six parts, against eight in the capabilities, as raster and
// linetype capabilities have no configuration here. The parts are also declared in another order
// than there, so slots must not be assumed to match between the two classes.
class DRAVI_API DT_Plotter_Configuration : public DT_Object {
 public:
  ~DT_Plotter_Configuration() override;
  virtual DT_Smart_Pointer<DT_Media_Configuration> get_media_configuration() const = 0;
  virtual DT_Smart_Pointer<DT_Plotter_IO_Configuration> get_io_configuration() const = 0;
  virtual DT_Smart_Pointer<DT_ResColorMem_Configuration> get_res_color_mem_configuration() const = 0;
  virtual DT_Smart_Pointer<DT_InitTerm_Configuration> get_init_term_configuration() const = 0;
  virtual DT_Smart_Pointer<DT_Pen_Configuration> get_phys_pen_configuration() const = 0;
  virtual DT_Smart_Pointer<DT_Custom_Configurations> get_custom_configuration() const = 0;
  // Whether the host validated the configuration against the capabilities.
  virtual bool get_validated() const = 0;
  // Whether the configuration is the host's default one.
  virtual bool get_default() const = 0;
  // The interface offers setters for the parts but none for the validated and default flags. Code
  // that holds just this type can read the flags and not change them.
  virtual void set_media_configuration(const DT_Media_Configuration* part) = 0;
  virtual void set_io_configuration(const DT_Plotter_IO_Configuration* part) = 0;
  virtual void set_res_color_mem_configuration(const DT_ResColorMem_Configuration* part) = 0;
  virtual void set_init_term_configuration(const DT_InitTerm_Configuration* part) = 0;
  virtual void set_phys_pen_configuration(const DT_Pen_Configuration* part) = 0;
  virtual void set_custom_configuration(const DT_Custom_Configurations* part) = 0;
  // Answers a new object that the caller owns. Use it before handing a configuration to an owner
  // such as set_plotter_configuration when the original is still held elsewhere.
  virtual DT_Plotter_Configuration* clone() const = 0;
};

class DRAVI_API DT_Std_Plotter_Configuration : public DT_Plotter_Configuration {
 public:
  DT_Std_Plotter_Configuration() = default;
  // Being written by hand, it must name each member. A member left out of the initialisers would
  // take its default instead of the source's value: a validated, non-default configuration (true,
  // false) would come out as (false, true).
  DT_Std_Plotter_Configuration(const DT_Std_Plotter_Configuration& other);
  // Deleted for the same reason as in the capabilities container: memberwise assignment would
  // leave two configurations sharing their parts.
  DT_Std_Plotter_Configuration& operator=(const DT_Std_Plotter_Configuration&) = delete;
  ~DT_Std_Plotter_Configuration() override;
  // Hands out the held part itself, so edits through the result alter this configuration directly.
  // Such edits bypass the setters and leave m_validated and m_default as they were.
  DT_Smart_Pointer<DT_Media_Configuration> get_media_configuration() const override { return m_media; }
  DT_Smart_Pointer<DT_Plotter_IO_Configuration> get_io_configuration() const override { return m_io; }
  DT_Smart_Pointer<DT_ResColorMem_Configuration> get_res_color_mem_configuration() const override { return m_rcm; }
  DT_Smart_Pointer<DT_InitTerm_Configuration> get_init_term_configuration() const override { return m_init_term; }
  DT_Smart_Pointer<DT_Pen_Configuration> get_phys_pen_configuration() const override { return m_pen; }
  DT_Smart_Pointer<DT_Custom_Configurations> get_custom_configuration() const override { return m_custom; }
  bool get_validated() const override { return m_validated; }
  bool get_default() const override { return m_default; }
  // Keeps to the interface's const pointer, so ownership of the argument does not pass to the
  // configuration. This differs from the definition's setters for whole objects, which do take
  // ownership.
  void set_media_configuration(const DT_Media_Configuration* part) override;
  void set_io_configuration(const DT_Plotter_IO_Configuration* part) override;
  void set_res_color_mem_configuration(const DT_ResColorMem_Configuration* part) override;
  void set_init_term_configuration(const DT_InitTerm_Configuration* part) override;
  void set_phys_pen_configuration(const DT_Pen_Configuration* part) override;
  void set_custom_configuration(const DT_Custom_Configurations* part) override;
  DT_Plotter_Configuration* clone() const override;

  // Stores the answer and checks nothing; whoever calls it must have done the validation. Neither
  // this nor set_default is virtual or part of the interface, so callers need the standard type to
  // reach them, and setting one flag leaves the other alone.
  void set_validated(bool validated) { m_validated = validated; }
  void set_default(bool is_default) { m_default = is_default; }

 private:
  DT_Smart_Pointer<DT_Media_Configuration> m_media;
  DT_Smart_Pointer<DT_Plotter_IO_Configuration> m_io;
  DT_Smart_Pointer<DT_ResColorMem_Configuration> m_rcm;
  DT_Smart_Pointer<DT_InitTerm_Configuration> m_init_term;
  DT_Smart_Pointer<DT_Pen_Configuration> m_pen;
  DT_Smart_Pointer<DT_Custom_Configurations> m_custom;
  bool m_validated = false;
  // A new configuration therefore reads as default and not yet validated. After set_default(false)
  // alone, both getters answer false.
  bool m_default = true;
};

// Has no operation beyond destruction, so it serves as a common type for validators of a whole
// plotter. It has no pure virtual, which lets a factory create it as it is.
class DRAVI_API DT_Plotter_Validator : public DT_Object {
 public:
  ~DT_Plotter_Validator() override;
};

// Ties together what describes one plotter: capabilities, the current configuration, the factory
// that makes further parts and the handler for failures. Drivers are called through these slots,
// so the declaration order is part of the binary contract, as in the containers above.
class DRAVI_API DT_Plotter_Definition : public DT_Object {
 public:
  ~DT_Plotter_Definition() override;
  virtual DT_Smart_Pointer<DT_Meta_Capabilities> get_meta_capabilities() const = 0;
  virtual DT_Smart_Pointer<DT_Plotter_Capabilities> get_plotter_capabilities() const = 0;
  // Typed as the root class, so a caller that receives an object has to cast it before it can do
  // more than destroy it. Null is a normal answer.
  virtual DT_Smart_Pointer<DT_Object> get_bidi_capabilities() const = 0;
  virtual DT_Smart_Pointer<DT_Plotter_Configuration> get_plotter_configuration() const = 0;
  virtual DT_Smart_Pointer<DT_Object> get_bidi_configuration() const = 0;
  virtual DT_Smart_Pointer<DT_Plotter_Validator> get_plotter_validator() const = 0;
  virtual DT_Smart_Pointer<DT_Plotter_Class_Factory> get_class_factory() const = 0;
  virtual DT_Smart_Pointer<DT_Shoebox> get_shoebox() const = 0;
  virtual DT_Smart_Pointer<DT_Error_Handler> get_error_handler() const = 0;
  // The three take ownership of the object passed.
  virtual void set_meta_capabilities(DT_Meta_Capabilities* meta) = 0;
  // After the call the caller must neither delete the object nor give it to a second owner, or it
  // would be freed twice. To pass on capabilities that another definition already holds, pass the
  // result of their clone.
  virtual void set_plotter_capabilities(DT_Plotter_Capabilities* capabilities) = 0;
  virtual void set_plotter_configuration(DT_Plotter_Configuration* configuration) = 0;
  // Keeps a copy.
  virtual void set_shoebox(const DT_Shoebox* shoebox) = 0;
#if DK_HOST_INTERFACE >= 7
  // The flag exists from interface 7 on; with 6 the function has one parameter. It fills the same
  // slot either way, so a host and a driver built with different DK_HOST_INTERFACE values would
  // load together, yet the call would disagree about the arguments.
  virtual bool DevmodeConfigure(const _devicemodeA* devmode, bool apply) = 0;
#else
  // A driver source that serves both interfaces needs the same conditional around its own
  // declaration. Marking that with override turns a wrong signature into a compile error instead
  // of an unrelated overload.
  virtual bool DevmodeConfigure(const _devicemodeA* devmode) = 0;
#endif
  // Comes as a pair with CustomConfigure, as Longplot_UI_Available does with LongplotUI: one
  // answers whether there is a dialog, the other opens it over the given parent window. A driver
  // that provides a dialog has to override both.
  virtual bool Custom_Config_UI_Available() = 0;
  virtual bool CustomConfigure(HWND parent) = 0;
  virtual bool Longplot_UI_Available() = 0;
  virtual bool LongplotUI(HWND parent) = 0;
  // The two strings are results, passed by reference; the return value tells the caller whether
  // they are to be used.
  virtual bool get_driver_hints_helpfile(DT_String& help_file, DT_String& topic) = 0;
  // The caller supplies the palette, and colours can reach it only through that object, as the
  // function itself answers just true or false. Being const, it must not change the definition.
  virtual bool get_true_device_colors(DT_Smart_Pointer<DT_Palette> palette) const = 0;
};

// The standard definition: holds what the setters give it. The class factory
// m_cf is the derived class's to fill.
class DRAVI_API DT_Std_Plotter_Definition : public DT_Plotter_Definition {
 public:
  // There is no default constructor, so a derived class has to pass a handler on, though the
  // pointer may be null. The handler member is private and has no setter, which fixes the choice
  // for the definition's life as far as derived classes are concerned.
  explicit DT_Std_Plotter_Definition(DT_Smart_Pointer<DT_Error_Handler> error_handler);
  // A copied definition would share its capabilities, configuration and factory with the first
  // one, so an edit through either would show in both. Copying is therefore ruled out, and
  // definitions are passed by smart pointer.
  DT_Std_Plotter_Definition(const DT_Std_Plotter_Definition&) = delete;
  DT_Std_Plotter_Definition& operator=(const DT_Std_Plotter_Definition&) = delete;
  ~DT_Std_Plotter_Definition() override;

  DT_Smart_Pointer<DT_Meta_Capabilities> get_meta_capabilities() const override { return m_meta; }
  // Answers the held object, so changing parts through the result changes this definition. It is
  // null until set_plotter_capabilities has been called.
  DT_Smart_Pointer<DT_Plotter_Capabilities> get_plotter_capabilities() const override { return m_capabilities; }
  // The standard definition has no bidirectional support and no plotter validator: these getters
  // answer null on every call, and a driver that has such objects must override them.
  DT_Smart_Pointer<DT_Object> get_bidi_capabilities() const override { return DT_Smart_Pointer<DT_Object>(); }
  DT_Smart_Pointer<DT_Plotter_Configuration> get_plotter_configuration() const override { return m_configuration; }
  DT_Smart_Pointer<DT_Object> get_bidi_configuration() const override { return DT_Smart_Pointer<DT_Object>(); }
  DT_Smart_Pointer<DT_Plotter_Validator> get_plotter_validator() const override {
    return DT_Smart_Pointer<DT_Plotter_Validator>();
  }
  // The one getter of this class without an inline body: the factory class is just a declared name
  // at this point and is defined further down.
  DT_Smart_Pointer<DT_Plotter_Class_Factory> get_class_factory() const override;
  DT_Smart_Pointer<DT_Shoebox> get_shoebox() const override { return m_shoebox; }
  DT_Smart_Pointer<DT_Error_Handler> get_error_handler() const override { return m_error_handler; }
  void set_meta_capabilities(DT_Meta_Capabilities* meta) override;
  // Unlike set_shoebox, which copies, this keeps the very object given. The caller may go on using
  // its pointer only as long as the definition still holds that object.
  void set_plotter_capabilities(DT_Plotter_Capabilities* capabilities) override;
  void set_plotter_configuration(DT_Plotter_Configuration* configuration) override;
  void set_shoebox(const DT_Shoebox* shoebox) override;
#if DK_HOST_INTERFACE >= 7
  // Has to follow the conditional in the abstract class exactly; with a signature from the other
  // interface, override would stop the compilation.
  bool DevmodeConfigure(const _devicemodeA* devmode, bool apply) override;
#else
  bool DevmodeConfigure(const _devicemodeA* devmode) override;
#endif
  // The defaults from here to get_true_device_colors say that no driver dialog, help file or
  // device palette exists. They answer false and leave their arguments untouched, so a driver
  // overrides just what it offers.
  bool Custom_Config_UI_Available() override { return false; }
  bool CustomConfigure(HWND) override { return false; }
  bool Longplot_UI_Available() override { return false; }
  bool LongplotUI(HWND) override { return false; }
  bool get_driver_hints_helpfile(DT_String&, DT_String&) override { return false; }
  bool get_true_device_colors(DT_Smart_Pointer<DT_Palette>) const override { return false; }

 protected:
  // Null until a derived class assigns it, as no setter for it exists in the interface. A driver
  // should fill it in its constructor, before anyone can ask the definition for a factory.
  DT_Smart_Pointer<DT_Plotter_Class_Factory> m_cf;

 private:
  // Members are destroyed in reverse order of declaration: shoebox, configuration, capabilities
  // and meta capabilities go first, then this handler, and m_cf last. Reordering them changes what
  // is still alive while the parts are being released.
  DT_Smart_Pointer<DT_Error_Handler> m_error_handler;
  DT_Smart_Pointer<DT_Meta_Capabilities> m_meta;
  DT_Smart_Pointer<DT_Plotter_Capabilities> m_capabilities;
  DT_Smart_Pointer<DT_Plotter_Configuration> m_configuration;
  DT_Smart_Pointer<DT_Shoebox> m_shoebox;
};

// Fills a definition's capabilities from somewhere.
class DRAVI_API DT_Caps_Loader : public DT_Object {
 public:
  // The values are written out because they cross the boundary between host and driver binaries.
  // For example, when the source holds media but no pens, LOAD_REPLACE leaves no pens behind,
  // while LOAD_MERGE keeps those the definition already had.
  enum Load_Policy {
    LOAD_REPLACE = 0,  // every part is replaced by what the source holds
    LOAD_MERGE = 1,    // parts the source does not hold are kept
  };
  ~DT_Caps_Loader() override;
  // Takes no argument for the source, so a derived loader must know where to read from before the
  // call. The definition gives it both the capabilities to fill and, through get_class_factory,
  // the means to create parts. Failure is told by the return value.
  virtual bool Load(DT_Smart_Pointer<DT_Plotter_Definition> definition, Load_Policy policy) = 0;
};

// Lets a driver decide which concrete class stands behind each part: callers ask the factory and
// never name the class. Each creator answers a plain pointer that the caller owns, and being const
// it leaves the factory unchanged. Slot order matters here more than anywhere else, as one
// inserted creator shifts all those after it.
class DRAVI_API DT_Plotter_Class_Factory : public DT_Object {
 public:
  ~DT_Plotter_Class_Factory() override;
  virtual DT_Caps_Loader* DK_Create_Caps_Loader(DT_Smart_Pointer<DT_Error_Handler> error_handler) const = 0;
  // The five data creators share one return type, so the kind of datum is settled by which creator
  // is called. The compiler cannot notice a mix-up, such as a Double datum made for a Long item.
  virtual DT_Custom_Data* DK_Create_Long_Custom_Data() const = 0;
  virtual DT_Custom_Data* DK_Create_Double_Custom_Data() const = 0;
  virtual DT_Custom_Data* DK_Create_Boolean_Custom_Data() const = 0;
  virtual DT_Custom_Data* DK_Create_String_Custom_Data() const = 0;
  virtual DT_Custom_Data* DK_Create_Raw_Custom_Data() const = 0;
  virtual DT_Custom_Capability_Value* DK_Create_Custom_Capability_Value() const = 0;
  virtual DT_Custom_Capability_Value_List* DK_Create_Custom_Capability_Value_List() const = 0;
  virtual DT_Custom_Capability* DK_Create_Custom_Capability() const = 0;
  virtual DT_Custom_Capability_List* DK_Create_Custom_Capability_List() const = 0;
  virtual DT_Custom_Capabilities* DK_Create_Custom_Capabilities() const = 0;
  virtual DT_Custom_Config_Item* DK_Create_Custom_Config_Item() const = 0;
  virtual DT_Custom_Config_Item_List* DK_Create_Custom_Config_Item_List() const = 0;
  virtual DT_Custom_Configurations* DK_Create_Custom_Configurations() const = 0;
  // Validators are created for the six parts that a configuration has (custom, init/term,
  // input/output, media, pen, resolution and colour) and, further down, for the plotter as a
  // whole.
  virtual DT_Custom_Validator* DK_Create_Custom_Validator() const = 0;
  virtual DT_InitTerm_Capabilities* DK_Create_InitTerm_Capabilities() const = 0;
  virtual DT_InitTerm_Configuration* DK_Create_InitTerm_Configuration() const = 0;
  virtual DT_InitTerm_Validator* DK_Create_InitTerm_Validator() const = 0;
  virtual DT_Baud_Rate* DK_Create_Baud_Rate() const = 0;
  virtual DT_Baud_Rate_List* DK_Create_Baud_Rate_List() const = 0;
  // Parity and handshake have a creator for the list alone, unlike baud rates, protocols, methods
  // and ports, which also have one for the single entry.
  virtual DT_Parity_List* DK_Create_Parity_List() const = 0;
  virtual DT_Handshake_List* DK_Create_Handshake_List() const = 0;
  virtual DT_Protocol* DK_Create_Protocol() const = 0;
  virtual DT_Protocol_List* DK_Create_Protocol_List() const = 0;
  virtual DT_IO_Method* DK_Create_IO_Method() const = 0;
  virtual DT_IO_Method_List* DK_Create_IO_Method_List() const = 0;
  virtual DT_IO_Port* DK_Create_IO_Port() const = 0;
  virtual DT_IO_Port_List* DK_Create_IO_Port_List() const = 0;
  virtual DT_Plotter_IO_Configuration* DK_Create_Plotter_IO_Configuration() const = 0;
  virtual DT_Plotter_IO_Capabilities* DK_Create_Plotter_IO_Capabilities() const = 0;
  virtual DT_Plotter_IO_Validator* DK_Create_Plotter_IO_Validator() const = 0;
  virtual DT_Plotter_IO* DK_Create_Plotter_IO() const = 0;
  // Linetypes, like raster further down, have capabilities but no configuration or validator
  // creator, in step with the configuration container, which has no place for them.
  virtual DT_Linetype_Capabilities* DK_Create_Linetype_Capabilities() const = 0;
  virtual DT_Media_Capabilities* DK_Create_Media_Capabilities() const = 0;
  virtual DT_Media_Configuration* DK_Create_Media_Configuration() const = 0;
  virtual DT_Media_Description* DK_Create_Media_Description() const = 0;
  virtual DT_Media_Description_List* DK_Create_Media_Description_List() const = 0;
  virtual DT_Media_Destination* DK_Create_Media_Destination() const = 0;
  virtual DT_Media_Collating* DK_Create_Media_Collating() const = 0;
  virtual DT_Media_Stapling* DK_Create_Media_Stapling() const = 0;
  virtual DT_Media_Cutting* DK_Create_Media_Cutting() const = 0;
  virtual DT_Media_Folding* DK_Create_Media_Folding() const = 0;
  virtual DT_Media_Settings* DK_Create_Media_Settings() const = 0;
  virtual DT_Media_Collating_List* DK_Create_Media_Collating_List() const = 0;
  virtual DT_Media_Stapling_List* DK_Create_Media_Stapling_List() const = 0;
  virtual DT_Media_Cutting_List* DK_Create_Media_Cutting_List() const = 0;
  virtual DT_Media_Folding_List* DK_Create_Media_Folding_List() const = 0;
  virtual DT_Media_Destination_List* DK_Create_Media_Destination_List() const = 0;
  virtual DT_Media_Size* DK_Create_Media_Size() const = 0;
  virtual DT_Media_Size_List* DK_Create_Media_Size_List() const = 0;
  virtual DT_Media_Size_In_Source* DK_Create_Media_Size_In_Source() const = 0;
  virtual DT_Media_Size_Name_List* DK_Create_Media_Size_Name_List() const = 0;
  virtual DT_Media_Source* DK_Create_Media_Source() const = 0;
  virtual DT_Media_Source_Entry* DK_Create_Media_Source_Entry() const = 0;
  virtual DT_Media_Source_Entry_List* DK_Create_Media_Source_Entry_List() const = 0;
  virtual DT_Media_Source_List* DK_Create_Media_Source_List() const = 0;
  virtual DT_Media_Validator* DK_Create_Media_Validator() const = 0;
  virtual DT_Media_Type* DK_Create_Media_Type() const = 0;
  virtual DT_Media_Type_List* DK_Create_Media_Type_List() const = 0;
  virtual DT_Model* DK_Create_Model() const = 0;
  virtual DT_Model_List* DK_Create_Model_List() const = 0;
  virtual DT_Family* DK_Create_Family() const = 0;
  virtual DT_Family_List* DK_Create_Family_List() const = 0;
  virtual DT_Meta_Capabilities* DK_Create_Meta_Capabilities() const = 0;
  virtual DT_Pen_Capabilities* DK_Create_Pen_Capabilities() const = 0;
  virtual DT_Pen_Configuration* DK_Create_Pen_Configuration() const = 0;
  virtual DT_Pen* DK_Create_Pen() const = 0;
  virtual DT_Pen_List* DK_Create_Pen_List() const = 0;
  virtual DT_Pen_Validator* DK_Create_Pen_Validator() const = 0;
  virtual DT_Raster_Capabilities* DK_Create_Raster_Capabilities() const = 0;
  virtual DT_Mem_Area* DK_Create_Mem_Area() const = 0;
  virtual DT_Mem_Area_List* DK_Create_Mem_Area_List() const = 0;
  virtual DT_Dither_Matrix* DK_Create_Dither_Matrix() const = 0;
  virtual DT_Dither_Matrix_List* DK_Create_Dither_Matrix_List() const = 0;
  virtual DT_Dithering_Method* DK_Create_Dithering_Method() const = 0;
  virtual DT_Dithering_List* DK_Create_Dithering_List() const = 0;
  virtual DT_Resolution* DK_Create_Resolution() const = 0;
  virtual DT_Resolution_List* DK_Create_Resolution_List() const = 0;
  virtual DT_ResColorMem* DK_Create_ResColorMem() const = 0;
  virtual DT_ResColorMem_List* DK_Create_ResColorMem_List() const = 0;
  virtual DT_ResColorMem_Settings* DK_Create_ResColorMem_Settings() const = 0;
  virtual DT_ResColorMem_Capabilities* DK_Create_ResColorMem_Capabilities() const = 0;
  virtual DT_ResColorMem_Configuration* DK_Create_ResColorMem_Configuration() const = 0;
  virtual DT_ResColorMem_Validator* DK_Create_ResColorMem_Validator() const = 0;
  virtual DT_Plotter_Validator* DK_Create_Plotter_Validator() const = 0;
  // Of all the creators, just this one and DK_Create_Plotter_Configuration are told name, family
  // and model. A driver's factory can use them to answer an object prepared for that model.
  virtual DT_Plotter_Capabilities* DK_Create_Plotter_Capabilities(const char* name, const char* family,
                                                                  const char* model) const = 0;
  virtual DT_Caps_Name_List_Object* DK_Create_Caps_Name_List_Object() const = 0;
  virtual DT_Caps_Name_List* DK_Create_Caps_Name_List() const = 0;
  virtual DT_Plotter_Configuration* DK_Create_Plotter_Configuration(const char* name, const char* family,
                                                                    const char* model) const = 0;
  // Takes the error handler because a definition receives its handler at construction and the
  // interface has no setter to supply it later.
  virtual DT_Plotter_Definition* DK_Create_Plotter_Definition(
      DT_Smart_Pointer<DT_Error_Handler> error_handler) const = 0;
  virtual DT_Shoebox* DK_Create_Shoebox() const = 0;
  virtual DT_Kivadex_Shoebox* DK_Create_Kivadex_Shoebox() const = 0;
};

// Every creator answers a new, empty standard object made with the host
// allocator, or null when memory is short.
class DRAVI_API DT_Std_Plotter_Class_Factory : public DT_Plotter_Class_Factory {
 public:
  // The factory has no data members, so calls do not influence one another and a single instance
  // can serve many definitions.
  DT_Std_Plotter_Class_Factory() = default;
  ~DT_Std_Plotter_Class_Factory() override;
  // A driver's factory derives from this class and overrides just the creators whose parts it
  // specialises; the rest keep their standard answer. The override on each line makes a signature
  // that drifts from the abstract class fail to compile.
  DT_Caps_Loader* DK_Create_Caps_Loader(DT_Smart_Pointer<DT_Error_Handler> error_handler) const override;
  // A null result must be tested here as for each creator. DT_Object's operator new is noexcept
  // and may answer null, in which case the new expression skips the constructor and yields null
  // instead of raising.
  DT_Custom_Data* DK_Create_Long_Custom_Data() const override;
  DT_Custom_Data* DK_Create_Double_Custom_Data() const override;
  DT_Custom_Data* DK_Create_Boolean_Custom_Data() const override;
  DT_Custom_Data* DK_Create_String_Custom_Data() const override;
  DT_Custom_Data* DK_Create_Raw_Custom_Data() const override;
  DT_Custom_Capability_Value* DK_Create_Custom_Capability_Value() const override;
  DT_Custom_Capability_Value_List* DK_Create_Custom_Capability_Value_List() const override;
  DT_Custom_Capability* DK_Create_Custom_Capability() const override;
  DT_Custom_Capability_List* DK_Create_Custom_Capability_List() const override;
  DT_Custom_Capabilities* DK_Create_Custom_Capabilities() const override;
  DT_Custom_Config_Item* DK_Create_Custom_Config_Item() const override;
  DT_Custom_Config_Item_List* DK_Create_Custom_Config_Item_List() const override;
  DT_Custom_Configurations* DK_Create_Custom_Configurations() const override;
  DT_Custom_Validator* DK_Create_Custom_Validator() const override;
  DT_InitTerm_Capabilities* DK_Create_InitTerm_Capabilities() const override;
  DT_InitTerm_Configuration* DK_Create_InitTerm_Configuration() const override;
  DT_InitTerm_Validator* DK_Create_InitTerm_Validator() const override;
  DT_Baud_Rate* DK_Create_Baud_Rate() const override;
  DT_Baud_Rate_List* DK_Create_Baud_Rate_List() const override;
  DT_Parity_List* DK_Create_Parity_List() const override;
  DT_Handshake_List* DK_Create_Handshake_List() const override;
  DT_Protocol* DK_Create_Protocol() const override;
  DT_Protocol_List* DK_Create_Protocol_List() const override;
  DT_IO_Method* DK_Create_IO_Method() const override;
  DT_IO_Method_List* DK_Create_IO_Method_List() const override;
  DT_IO_Port* DK_Create_IO_Port() const override;
  DT_IO_Port_List* DK_Create_IO_Port_List() const override;
  DT_Plotter_IO_Configuration* DK_Create_Plotter_IO_Configuration() const override;
  DT_Plotter_IO_Capabilities* DK_Create_Plotter_IO_Capabilities() const override;
  DT_Plotter_IO_Validator* DK_Create_Plotter_IO_Validator() const override;
  DT_Plotter_IO* DK_Create_Plotter_IO() const override;
  DT_Linetype_Capabilities* DK_Create_Linetype_Capabilities() const override;
  // The object comes back empty, so the usual order is create, fill, pass to
  // set_media_capabilities, then delete. Filling it after the set would change only the caller's
  // object, not the copy in the container.
  DT_Media_Capabilities* DK_Create_Media_Capabilities() const override;
  DT_Media_Configuration* DK_Create_Media_Configuration() const override;
  DT_Media_Description* DK_Create_Media_Description() const override;
  DT_Media_Description_List* DK_Create_Media_Description_List() const override;
  DT_Media_Destination* DK_Create_Media_Destination() const override;
  DT_Media_Collating* DK_Create_Media_Collating() const override;
  DT_Media_Stapling* DK_Create_Media_Stapling() const override;
  DT_Media_Cutting* DK_Create_Media_Cutting() const override;
  DT_Media_Folding* DK_Create_Media_Folding() const override;
  DT_Media_Settings* DK_Create_Media_Settings() const override;
  DT_Media_Collating_List* DK_Create_Media_Collating_List() const override;
  DT_Media_Stapling_List* DK_Create_Media_Stapling_List() const override;
  DT_Media_Cutting_List* DK_Create_Media_Cutting_List() const override;
  DT_Media_Folding_List* DK_Create_Media_Folding_List() const override;
  DT_Media_Destination_List* DK_Create_Media_Destination_List() const override;
  DT_Media_Size* DK_Create_Media_Size() const override;
  DT_Media_Size_List* DK_Create_Media_Size_List() const override;
  DT_Media_Size_In_Source* DK_Create_Media_Size_In_Source() const override;
  DT_Media_Size_Name_List* DK_Create_Media_Size_Name_List() const override;
  DT_Media_Source* DK_Create_Media_Source() const override;
  DT_Media_Source_Entry* DK_Create_Media_Source_Entry() const override;
  DT_Media_Source_Entry_List* DK_Create_Media_Source_Entry_List() const override;
  DT_Media_Source_List* DK_Create_Media_Source_List() const override;
  DT_Media_Validator* DK_Create_Media_Validator() const override;
  DT_Media_Type* DK_Create_Media_Type() const override;
  DT_Media_Type_List* DK_Create_Media_Type_List() const override;
  DT_Model* DK_Create_Model() const override;
  DT_Model_List* DK_Create_Model_List() const override;
  DT_Family* DK_Create_Family() const override;
  DT_Family_List* DK_Create_Family_List() const override;
  DT_Meta_Capabilities* DK_Create_Meta_Capabilities() const override;
  DT_Pen_Capabilities* DK_Create_Pen_Capabilities() const override;
  DT_Pen_Configuration* DK_Create_Pen_Configuration() const override;
  DT_Pen* DK_Create_Pen() const override;
  DT_Pen_List* DK_Create_Pen_List() const override;
  DT_Pen_Validator* DK_Create_Pen_Validator() const override;
  DT_Raster_Capabilities* DK_Create_Raster_Capabilities() const override;
  DT_Mem_Area* DK_Create_Mem_Area() const override;
  DT_Mem_Area_List* DK_Create_Mem_Area_List() const override;
  DT_Dither_Matrix* DK_Create_Dither_Matrix() const override;
  DT_Dither_Matrix_List* DK_Create_Dither_Matrix_List() const override;
  DT_Dithering_Method* DK_Create_Dithering_Method() const override;
  DT_Dithering_List* DK_Create_Dithering_List() const override;
  DT_Resolution* DK_Create_Resolution() const override;
  DT_Resolution_List* DK_Create_Resolution_List() const override;
  DT_ResColorMem* DK_Create_ResColorMem() const override;
  DT_ResColorMem_List* DK_Create_ResColorMem_List() const override;
  DT_ResColorMem_Settings* DK_Create_ResColorMem_Settings() const override;
  DT_ResColorMem_Capabilities* DK_Create_ResColorMem_Capabilities() const override;
  DT_ResColorMem_Configuration* DK_Create_ResColorMem_Configuration() const override;
  DT_ResColorMem_Validator* DK_Create_ResColorMem_Validator() const override;
  DT_Plotter_Validator* DK_Create_Plotter_Validator() const override;
  // The three strings make no difference to the standard answer, which is an empty container
  // whatever the model. A driver that wants model-dependent capabilities has to override this
  // creator.
  DT_Plotter_Capabilities* DK_Create_Plotter_Capabilities(const char* name, const char* family,
                                                          const char* model) const override;
  DT_Caps_Name_List_Object* DK_Create_Caps_Name_List_Object() const override;
  DT_Caps_Name_List* DK_Create_Caps_Name_List() const override;
  DT_Plotter_Configuration* DK_Create_Plotter_Configuration(const char* name, const char* family,
                                                            const char* model) const override;
  // The result is a plain pointer. To hand it to DT_Caps_Loader::Load it must first be put in a
  // smart pointer, which then owns it, so it must not be deleted separately.
  DT_Plotter_Definition* DK_Create_Plotter_Definition(DT_Smart_Pointer<DT_Error_Handler> error_handler) const override;
  DT_Shoebox* DK_Create_Shoebox() const override;
  DT_Kivadex_Shoebox* DK_Create_Kivadex_Shoebox() const override;
};
