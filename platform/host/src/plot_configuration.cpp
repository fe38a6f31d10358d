// A plot configuration as the host builds it when the user configures a plotter.
#include "dt_plot_configuration.h"

#include "host_error.h"

#include <cerrno>
#include <cstdlib>
#include <memory>

namespace {

// Goes into each raise_host_error call here as the place of the failure, so errors from the
// helpers also carry the name of the public function.
constexpr const char* where = "DK_Build_Plot_Configuration";

// Hands part back unless it is null, so a creation can be wrapped in place without changing who
// owns the object. Called with a null literal, it serves only to raise the error.
template <typename T>
T* made(T* part, const char* item) {
  if (!part) raise_host_error(where, item, "no %s could be made", item);
  return part;
}

// A datum of the capability's type holding value.
DT_Custom_Data* parse_datum(const DT_Custom_Capability& capability, const std::string& value) {
  const char* key = capability.get_name();
  // The caller owns the datum returned. Each error has to end the call: if raise_host_error came
  // back, the boolean case would run on into the double case.
  switch (capability.get_data_type()) {
    case DK_CUSTOM_LONG: {
      char* end = nullptr;
      errno = 0;
      // Base 0 lets the text choose its base: "16", "0x10" and "020" all give 16.
      long long number = std::strtoll(value.c_str(), &end, 0);
      // An empty text leaves end at the terminator just as a full parse does, so it needs its own
      // test. *end catches trailing text such as "12mm", and errno catches what overflows long
      // long. The range spans both signed and unsigned 32-bit values.
      if (value.empty() || *end || errno || number < -2147483648LL || number > 4294967295LL)
        raise_host_error(where, key, "custom key %s takes a whole number, not \"%s\"", key, value.c_str());
      // Values above the signed range wrap to negative ones: 4294967295 becomes -1. Going through
      // 32 bits gives the same result whether long has 32 or 64 bits.
      return made(new DT_Std_Long_Custom_Data(static_cast<long>(static_cast<std::int32_t>(number))), key);
    }
    case DK_CUSTOM_BOOLEAN:
      if (value == "1" || value == "true") return made(new DT_Std_Boolean_Custom_Data(1), key);
      if (value == "0" || value == "false") return made(new DT_Std_Boolean_Custom_Data(0), key);
      raise_host_error(where, key, "custom key %s takes true or false, not \"%s\"", key, value.c_str());
    case DK_CUSTOM_DOUBLE: {
      char* end = nullptr;
      double number = std::strtod(value.c_str(), &end);
      if (value.empty() || *end) raise_host_error(where, key, "custom key %s takes a number", key);
      return made(new DT_Std_Double_Custom_Data(number), key);
    }
    case DK_CUSTOM_STRING: return made(new DT_Std_String_Custom_Data(value.c_str()), key);
    // A raw datum cannot be given as text, so a raw key in the choices meets the error below.
    case DK_CUSTOM_RAW: break;
  }
  raise_host_error(where, key, "custom key %s cannot be set", key);
}

// Settles the source before the size, because both the default size and the check on it depend on
// the source. Nothing is written to media until those checks have passed.
void build_media(const DT_Media_Capabilities& caps, const DT_Plot_Choices& choices, DT_Media_Configuration& media) {
  if (caps.sources().get_count() == 0) raise_host_error(where, "media", "the printer offers no paper source");
  DT_Smart_Pointer<DT_Media_Source> source = choices.media_source.empty()
                                                 ? caps.sources().get_source(0)
                                                 : caps.sources().find_source(choices.media_source.c_str());
  if (!source) raise_host_error(where, "media source", "no paper source \"%s\"", choices.media_source.c_str());
  std::string media_name = choices.media_name;
  if (media_name.empty()) {
    if (source->sizes().get_count() == 0)
      raise_host_error(where, "media", "paper source %s holds no size", source->get_name());
    // The default is the name of the source's first entry. It then takes the same contains test as
    // a name from the choices.
    media_name = source->sizes().get_entry(0)->get_name();
  }
  if (!source->sizes().contains(media_name.c_str()))
    raise_host_error(
        where, "media name", "paper source %s holds no size \"%s\"", source->get_name(), media_name.c_str());
  media.set_media_source_name(source->get_name());
  media.set_media_name(media_name.c_str());
  media.set_copies(choices.copies);
  DT_Smart_Pointer<DT_Media_Size> size = caps.sizes().find_size(media_name.c_str());
  // A size the source holds may be absent from the general size list. The printable area is then
  // not set, and no error is raised.
  if (size) {
    float area[4];
    size->get_printable_area(area);
    media.set_printable_area(area);
  }
}

}  // namespace

// Makes each part with the factory, fills it and hands it over with get(), so the local unique_ptr
// still owns it. The standard configuration stores a clone, which is why a part must be complete
// before its set call. The caller owns the result.
DT_Plotter_Configuration* DK_Build_Plot_Configuration(const DT_Plotter_Capabilities& capabilities,
                                                      const DT_Plotter_Class_Factory& factory,
                                                      const DT_Plot_Choices& choices) {
  if (choices.copies < 1) raise_host_error(where, "copies", "copies must be at least 1, not %d", choices.copies);
  std::unique_ptr<DT_Plotter_Configuration> configuration(
      made(factory.DK_Create_Plotter_Configuration("", "", ""), "plotter configuration"));

  std::unique_ptr<DT_Media_Configuration> media(made(factory.DK_Create_Media_Configuration(), "media configuration"));
  if (DT_Smart_Pointer<DT_Media_Capabilities> caps = capabilities.get_media_capabilities())
    build_media(*caps, choices, *media);
  configuration->set_media_configuration(media.get());

  std::unique_ptr<DT_ResColorMem_Configuration> rcm(
      made(factory.DK_Create_ResColorMem_Configuration(), "resolution configuration"));
  if (DT_Smart_Pointer<DT_ResColorMem_Capabilities> caps = capabilities.get_res_color_mem_capabilities()) {
    // A negative entry stands for the first one: -1 becomes 0. If the list is empty, select is
    // skipped and the part goes in without a selection.
    int entry = choices.res_color_mem_entry < 0 ? 0 : choices.res_color_mem_entry;
    if (caps->get_count() > 0 && !rcm->select(*caps, entry, choices.resolution))
      raise_host_error(
          where, "resolution", "no resolution/colour/memory entry %d with resolution %d", entry, choices.resolution);
  }
  configuration->set_res_color_mem_configuration(rcm.get());

  std::unique_ptr<DT_Plotter_IO_Configuration> io(
      made(factory.DK_Create_Plotter_IO_Configuration(), "io configuration"));
  io->set_destination(choices.destination.c_str());
  configuration->set_io_configuration(io.get());

  std::unique_ptr<DT_Pen_Configuration> pen(made(factory.DK_Create_Pen_Configuration(), "pen configuration"));
  configuration->set_phys_pen_configuration(pen.get());
  std::unique_ptr<DT_InitTerm_Configuration> init_term(
      made(factory.DK_Create_InitTerm_Configuration(), "init/term configuration"));
  configuration->set_init_term_configuration(init_term.get());

  std::unique_ptr<DT_Custom_Configurations> custom(
      made(factory.DK_Create_Custom_Configurations(), "custom configuration"));
  DT_Smart_Pointer<DT_Custom_Capabilities> custom_caps = capabilities.get_custom_capabilities();
  if (custom_caps) {
    // Gives each capability an item with its default, before the choices overwrite some of them.
    // With four capabilities and one chosen key, three items keep their defaults.
    for (int i = 0; i < custom_caps->get_count(); ++i) {
      DT_Smart_Pointer<DT_Custom_Capability> capability = custom_caps->get_capability(i);
      std::unique_ptr<DT_Custom_Config_Item> item(made(factory.DK_Create_Custom_Config_Item(), "custom item"));
      item->set_name(capability->get_name());
      if (!item->set_data(capability->get_default_data_value().get())) made<DT_Custom_Data>(nullptr, "custom datum");
      // The list takes the item over, so the unique_ptr has to let go of it.
      custom->add_item(item.release());
    }
  }
  for (const auto& [key, value] : choices.custom) {
    DT_Smart_Pointer<DT_Custom_Capability> capability =
        custom_caps ? custom_caps->find(key.c_str()) : DT_Smart_Pointer<DT_Custom_Capability>();
    DT_Smart_Pointer<DT_Custom_Config_Item> item = custom->find(key.c_str());
    if (!capability || !item) raise_host_error(where, key.c_str(), "the printer has no custom key %s", key.c_str());
    std::unique_ptr<DT_Custom_Data> datum(parse_datum(*capability, value));
    if (!item->set_data(datum.get())) made<DT_Custom_Data>(nullptr, "custom datum");
  }
  // Comes after both loops, since a configuration that clones its parts would miss later changes
  // to custom.
  configuration->set_custom_configuration(custom.get());
  return configuration.release();
}
