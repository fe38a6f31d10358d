// The host's plotter classes, custom settings, property-tree reader, capability
// loader and plot configuration builder.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "dt_custom.h"
#include "dt_palette.h"
#include "dt_plot_configuration.h"
#include "dt_plotter.h"
#include "dt_plotter_io.h"
#include "pm_object.h"
#include "windows.h"
#include "win32_platform.h"

namespace {

// Disarms the allocation-failure switch however a test ends.
struct allocation_failure {
  // The count starts at the arming, so 1 aims at the first counted allocation of the call that
  // follows. The tests therefore build their objects first and arm right before the call under
  // test; an object made in between could take the failure instead.
  explicit allocation_failure(int nth) { DK_Test_Fail_Allocation(nth); }
  ~allocation_failure() { DK_Test_Fail_Allocation(0); }
};

// ---- Custom settings

TEST(CustomConfigurations, FindAnswersTheItemOfThatKeyOnly) {
  DT_Custom_Configurations configuration;
  for (const char* key : {"RASTER_ChangeColor", "GammaMode_360"}) {
    // The test does not delete the item after add_item, so the collection has to take it over. The
    // same holds for the capabilities, entries and sizes that later tests add with new.
    DT_Custom_Config_Item* item = new DT_Custom_Config_Item;
    item->set_name(key);
    configuration.add_item(item);
  }
  EXPECT_STREQ(configuration.find("GammaMode_360")->get_name(), "GammaMode_360");
  // Keys compare with case: this one differs from a stored key only in its capitals and still
  // finds nothing. A null key is a miss as well, not an error.
  EXPECT_FALSE(configuration.find("gammamode_360"));
  EXPECT_FALSE(configuration.find("GammaMode_720"));
  EXPECT_FALSE(configuration.find(nullptr));
}

TEST(CustomConfigurations, SetDataKeepsACopyAndCloneIsDeep) {
  DT_Custom_Configurations configuration;
  DT_Custom_Config_Item* item = new DT_Custom_Config_Item;
  item->set_name("InkDensity_360");
  configuration.add_item(item);

  DT_Std_Long_Custom_Data value(7);
  ASSERT_TRUE(configuration.find("InkDensity_360")->set_data(&value));
  // Changes the caller's object after the call. The item must still read 7, which it can only do
  // if set_data stored a copy.
  value.set_value(8);
  auto read = [](const DT_Custom_Configurations& c) {
    DT_Smart_Pointer<DT_Custom_Data> data = c.find("InkDensity_360")->get_data();
    EXPECT_EQ(data->get_type(), DK_CUSTOM_LONG);
    // The static_cast checks nothing by itself; the type tag compared just before is what tells
    // that the datum really is a long.
    return static_cast<DT_Std_Long_Custom_Data*>(data.get())->get_value();
  };
  EXPECT_EQ(read(configuration), 7);

  // clone hands back a raw pointer that the caller owns, so it goes straight into a unique_ptr.
  std::unique_ptr<DT_Custom_Configurations> copy(configuration.clone());
  ASSERT_TRUE(copy);
  DT_Std_Long_Custom_Data other(9);
  // Writes 9 into the clone only. If both collections shared one item, the original would now read
  // 9 instead of 7.
  copy->find("InkDensity_360")->set_data(&other);
  EXPECT_EQ(read(configuration), 7);
  EXPECT_EQ(read(*copy), 9);
}

TEST(CustomCapabilities, DefaultDataValueGivesTheText) {
  DT_Custom_Capabilities capabilities;
  DT_Custom_Capability* capability = new DT_Custom_Capability;
  capability->set_name("RASTER_IE_Module_Name");
  capability->set_data_type(DK_CUSTOM_STRING);
  DT_Std_String_Custom_Data text("imgbmpwr.dll");
  // The default is passed as the address of a local that is destroyed before the collection, which
  // was declared earlier. The capability therefore needs a copy of its own.
  capability->set_default_data_value(&text);
  capabilities.add_capability(capability);

  DT_Smart_Pointer<DT_Custom_Capability> found = capabilities.find("RASTER_IE_Module_Name");
  ASSERT_TRUE(found);
  EXPECT_STREQ(DK_Custom_Data_Text(found->get_default_data_value().get()), "imgbmpwr.dll");
  DT_Std_Long_Custom_Data number(1);
  // A datum that is no string gives null instead of a converted number, so a caller must test the
  // result before treating it as text.
  EXPECT_EQ(DK_Custom_Data_Text(&number), nullptr);
  EXPECT_FALSE(capabilities.find("RASTER_IE_File_Type"));
}

TEST(CustomConfigurations, ACopyThatCannotBeMadeLeavesTheDatum) {
  DT_Custom_Config_Item item;
  DT_Std_Boolean_Custom_Data on(1);
  ASSERT_TRUE(item.set_data(&on));
  DT_Std_Boolean_Custom_Data off(0);
  {
    // The inner block ends the armed phase before the datum is read back. The old value 1 survives
    // only if set_data makes the new copy before it gives up the old one; failure is reported by
    // the answer false, not by an exception.
    allocation_failure fail(1);
    EXPECT_FALSE(item.set_data(&off));
  }
  EXPECT_EQ(static_cast<DT_Std_Boolean_Custom_Data*>(item.get_data().get())->get_value(), 1);
}

// ---- Containers, definition and factory

TEST(StdPlotterCapabilities, SettersKeepCopiesAndCloneCopiesEveryPart) {
  DT_Std_Plotter_Capabilities capabilities;
  DT_Plotter_IO_Capabilities io;
  capabilities.set_io_capabilities(&io);
  // Changes the local after it was handed over; the container's copy must not show the new pair.
  io.set_supported(5, 4);
  EXPECT_FALSE(capabilities.get_io_capabilities()->is_supported(5, 4));

  DT_ResColorMem_Capabilities rcm;
  DT_ResColorMem* entry = new DT_ResColorMem;
  entry->set_color_system(2);
  rcm.add_entry(entry);
  capabilities.set_res_color_mem_capabilities(&rcm);

  std::unique_ptr<DT_Plotter_Capabilities> copy(capabilities.clone());
  ASSERT_TRUE(copy);
  // Different addresses with equal content, checked on the next line, show that the clone made its
  // own part instead of sharing the one it was cloned from.
  EXPECT_NE(copy->get_res_color_mem_capabilities().get(), capabilities.get_res_color_mem_capabilities().get());
  EXPECT_EQ(copy->get_res_color_mem_capabilities()->get_entry(0)->get_color_system(), 2);
  // A part that was not set stays empty in the clone; cloning does not fill it with a default.
  EXPECT_FALSE(copy->get_media_capabilities());

  // Null is a valid argument here: it removes the part that was set before.
  capabilities.set_io_capabilities(nullptr);
  EXPECT_FALSE(capabilities.get_io_capabilities());
}

TEST(StdPlotterCapabilities, ASetterThatCannotCopyRaisesAHostError) {
  DT_Std_Plotter_Capabilities capabilities;
  DT_Media_Capabilities media;
  allocation_failure fail(1);
  // A setter of this container reports a failed copy by throwing, whereas clone answers null and
  // the set_data of a custom item answers false. Callers have to handle the three differently.
  EXPECT_THROW(capabilities.set_media_capabilities(&media), DT_Host_Error);
}

TEST(StdPlotterCapabilities, CloneAnswersNullWhenMemoryIsShort) {
  DT_Std_Plotter_Capabilities capabilities;
  DT_Media_Capabilities media;
  capabilities.set_media_capabilities(&media);
  // Taken once the container already holds its copy of the media part, so an equal count at the
  // end means that each failed clone released all it had made.
  long before = DK_Live_Allocations();
  // With 1 the first allocation of clone fails and there is nothing to undo. With 2 one allocation
  // has already succeeded, and it must be freed again before null is answered.
  for (int nth = 1; nth <= 2; ++nth) {
    allocation_failure fail(nth);
    EXPECT_EQ(capabilities.clone(), nullptr) << nth;
  }
  EXPECT_EQ(DK_Live_Allocations(), before);
}

TEST(StdPlotterDefinition, SettersOfTheThreeContainersTakeOwnership) {
  // Counted before the first object exists. The block below destroys everything it made, so a
  // higher count afterwards is an object that no owner released, and a lower one is something
  // released that was not made here.
  long before = DK_Live_Allocations();
  {
    // Braces are needed: with round brackets this line would declare a function that takes a
    // function, not a definition with an empty error handler.
    DT_Std_Plotter_Definition definition{DT_Smart_Pointer<DT_Error_Handler>()};
    DT_Meta_Capabilities* meta = new DT_Meta_Capabilities;
    definition.set_meta_capabilities(meta);
    // The very same address comes back, so the setter keeps the object it is given and makes no
    // copy. The caller must pass something made with new and must not delete it.
    EXPECT_EQ(definition.get_meta_capabilities().get(), meta);
    definition.set_plotter_capabilities(new DT_Std_Plotter_Capabilities);
    definition.set_plotter_configuration(new DT_Std_Plotter_Configuration);
    definition.set_plotter_capabilities(new DT_Std_Plotter_Capabilities);  // the first one goes

    DT_Shoebox shoebox;
    DT_Kivadex_Shoebox kivadex;
    kivadex.set_folder("c:\\");
    shoebox.set_kivadex_shoebox(&kivadex);
    definition.set_shoebox(&shoebox);
    kivadex.set_folder("d:\\");
    EXPECT_STREQ(definition.get_shoebox()->get_kivadex_shoebox()->get_folder(), "c:\\");
  }
  EXPECT_EQ(DK_Live_Allocations(), before);
}

TEST(StdPlotterClassFactory, CreatorsAnswerNewStandardObjectsOrNull) {
  DT_Std_Plotter_Class_Factory factory;
  // The creators answer raw pointers that belong to the caller, hence the unique_ptr around each
  // result.
  std::unique_ptr<DT_Shoebox> shoebox(factory.DK_Create_Shoebox());
  EXPECT_TRUE(shoebox);
  std::unique_ptr<DT_Custom_Data> boolean(factory.DK_Create_Boolean_Custom_Data());
  ASSERT_TRUE(boolean);
  EXPECT_EQ(boolean->get_type(), DK_CUSTOM_BOOLEAN);
  std::unique_ptr<DT_Plotter_Capabilities> capabilities(
      factory.DK_Create_Plotter_Capabilities(nullptr, nullptr, nullptr));
  // The creator is declared to answer the base class, so the cast is what shows that the standard
  // class was made. Its three arguments may be null.
  EXPECT_TRUE(dynamic_cast<DT_Std_Plotter_Capabilities*>(capabilities.get()));
  std::unique_ptr<DT_Plotter_IO> io(factory.DK_Create_Plotter_IO());
  EXPECT_TRUE(io);

  // Armed last, because the creators above need their allocations. A creator that runs short
  // answers null and does not throw, so its caller must check.
  allocation_failure fail(1);
  EXPECT_EQ(factory.DK_Create_Kivadex_Shoebox(), nullptr);
}

TEST(MetaCapabilities, CopyHoldsItsOwnFamilyAndModel) {
  DT_Meta_Capabilities meta;
  DT_Family family;
  family.set_descriptor("Tovan");
  DT_Model model;
  model.set_descriptor("Tovan MX-1");
  model.set_supported(5, 3);
  // Family and model are passed as objects, not pointers, and both are locals, so ownership does
  // not move. The copy made below must in turn hold a model at another address with the same
  // descriptor and supported pair.
  meta.set_family(family);
  meta.set_model(model);
  meta.set_driver_path("C:\\Drv\\tovan_mx1_sp_6.drx");

  std::unique_ptr<DT_Meta_Capabilities> copy(meta.copy());
  ASSERT_TRUE(copy);
  EXPECT_NE(copy->get_model().get(), meta.get_model().get());
  EXPECT_STREQ(copy->get_model()->get_descriptor(), "Tovan MX-1");
  EXPECT_TRUE(copy->get_model()->is_supported(5, 3));
  EXPECT_STREQ(copy->get_family()->get_descriptor(), "Tovan");
  EXPECT_STREQ(copy->get_driver_path(), "C:\\Drv\\tovan_mx1_sp_6.drx");
}

TEST(MediaSizeList, FindsByExactNameAndFallsBackToTheFirstSize) {
  DT_Media_Size_List sizes;
  // With no size in the list there is no first one to fall back to, so the answer is an empty
  // pointer and callers cannot count on a result.
  EXPECT_FALSE(sizes.find_size("A4"));
  for (const char* name : {"Letter", "A4"}) {
    DT_Media_Size* size = new DT_Media_Size;
    size->set_name(name);
    sizes.add_size(size);
  }
  EXPECT_STREQ(sizes.find_size("A4")->get_name(), "A4");
  // The name a4 does not match A4, as case counts, so find_size quietly gives Letter, the size
  // added first. Code that must know whether a name exists has to ask find_exact, which reports
  // the miss.
  EXPECT_STREQ(sizes.find_size("a4")->get_name(), "Letter");
  EXPECT_FALSE(sizes.find_exact("a4"));
}

TEST(Palette, SettingAnEntryOfAnUnsharedCopyLeavesTheOtherHandle) {
  DT_Palette first;
  first.set_entry(0, DT_Palette_Entry{1, 2, 3, 4});
  // Copying a palette only adds a second handle to the same entries, as is_shared confirms.
  DT_Palette second(first);
  EXPECT_TRUE(second.is_shared());
  // This call splits the two handles. It has to come before set_entry, so that the write of 9 goes
  // to entries of second's own and first keeps its 1.
  second.make_unique();
  second.set_entry(0, DT_Palette_Entry{9, 9, 9, 9});
  EXPECT_EQ(first.get_entry(0).blue, 1);
  EXPECT_EQ(second.get_entry(0).blue, 9);
  // Index 256 lies past the last entry; the setter answers false and does not grow the palette.
  EXPECT_FALSE(second.set_entry(256, DT_Palette_Entry{}));
}

// ---- Property-tree reader and capability loader

// A scratch folder of printer description files, removed afterwards.
class DescriptionFile : public testing::Test {
 protected:
  void SetUp() override {
    char pattern[] = "/tmp/tovan_pm_XXXXXX";
    ASSERT_TRUE(mkdtemp(pattern));
    m_folder = pattern;
  }
  void TearDown() override {
    // The file goes before the folder because remove deletes a directory only when it is empty.
    // For a test that wrote no file the first call simply fails.
    std::remove(drc_posix().c_str());
    std::remove(m_folder.c_str());
  }

  std::string drc_posix() const { return m_folder + "/printer.DRC"; }
  std::string drc_path() const { return win32::windows_path(drc_posix()); }
  // No test creates this driver file; only its path matters. The loader is told the driver's path
  // alone, so it must find printer.DRC from it, in the same folder and under the same base name.
  std::string driver_path() const { return win32::windows_path(m_folder + "/printer.drx"); }
  // The temporary stream closes at the end of the statement, so the text is on disk before a
  // loader opens it. A second write replaces the first, which the table of faulty files relies on.
  void write(const std::string& text) const { std::ofstream(drc_posix(), std::ios::binary) << text; }

  // A definition whose driver lies in the scratch folder.
  std::unique_ptr<DT_Std_Plotter_Definition> definition() const {
    auto d = std::make_unique<DT_Std_Plotter_Definition>(DT_Smart_Pointer<DT_Error_Handler>());
    DT_Meta_Capabilities* meta = new DT_Meta_Capabilities;
    meta->set_driver_path(driver_path().c_str());
    // Both this container and the next pass into the definition's ownership, which is why nothing
    // here deletes them.
    d->set_meta_capabilities(meta);
    d->set_plotter_capabilities(new DT_Std_Plotter_Capabilities);
    return d;
  }

  // Loads the file into a definition through the standard loader.
  bool load(DT_Plotter_Definition* into) const {
    PM_DRC_Caps_Loader loader;
    // The caller already holds this object in another smart pointer, and a second one is made from
    // the raw pointer. That works only if the count lives in the object itself. The caller must
    // hold its own reference first, or the object would go when this temporary does.
    return loader.Load(DT_Smart_Pointer<DT_Plotter_Definition>(into), DT_Caps_Loader::LOAD_REPLACE);
  }

  std::string m_folder;
};

const char* const valid_description = R"({
  "DPIA_directory": {"TOVAN_MX1": {"descriptor": "Tovan|Tovan MX-1", "info": "Fam|Mod"}},
  "media_capabilities": {
    "sizes": [
      {"name": "A4_Alim._Manual", "units": 1, "width": 210, "height": 297, "printable_area": [0, 204, 0, 280]},
      {"name": "Sin_M\u00e1rgenes", "units": 1, "width": 100, "height": 100, "printable_area": [0, 100, 0, 100]}
    ],
    "sources": [
      {"name": "P3", "description": "Manual feed", "sizes": ["A4_Alim._Manual", "Sin_M\u00e1rgenes"]}
    ]
  },
  "res_color_mem_capabilities": [
    {"name": "360 dpi, 256 colours", "color_system": 0, "colors": 256, "bits_per_pixel": 8, "resolutions": [[360, 360]]},
    {"name": "720 dpi, grey", "color_system": 1, "colors": -256, "bits_per_pixel": 24, "resolutions": [[720, 720]]}
  ],
  "custom_capabilities": [
    {"name": "RASTER_IE_File_Type", "type": "string", "default": "BMP"},
    {"name": "RASTER_ChangeColor", "type": "boolean", "default": false},
    {"name": "PaperThick_360", "type": "long", "default": 1}
  ]
})";

TEST_F(DescriptionFile, ReaderWalksKeysAndHandsTextsBackAsBytes) {
  write(valid_description);
  PM_Object reader{DT_Smart_Pointer<DT_Error_Handler>()};
  // The last argument names the separator used in the paths below, where each backslash is doubled
  // only for C++.
  ASSERT_TRUE(reader.load(drc_path().c_str(), PM_Object::PM_FILE_DRC, '\\'));

  std::unique_ptr<PM_Iterator> iterator(reader.newIterator("\\DPIA_directory", 1));
  ASSERT_TRUE(iterator);
  DT_String name;
  PM_Iterator::Node_Type type;
  ASSERT_TRUE(iterator->nextNode(name, type));
  EXPECT_STREQ(name, "TOVAN_MX1");
  EXPECT_EQ(type, PM_Iterator::PM_NODE_KEY);
  // The directory has a single child, so the second step already answers false; that is how a loop
  // over the children ends.
  EXPECT_FALSE(iterator->nextNode(name, type));
  // A text has no children to walk, and a missing node has none either. Both give a null iterator,
  // so the caller cannot tell the two apart from this answer.
  EXPECT_FALSE(reader.newIterator("\\DPIA_directory\\TOVAN_MX1\\info", 1));
  EXPECT_FALSE(reader.newIterator("\\no_such_node", 1));

  // The size leaves out a terminator: Fam|Mod is 7 characters. A missing property answers -1,
  // which keeps it distinct from an empty text of size 0.
  EXPECT_EQ(reader.getPropertySize("\\DPIA_directory\\TOVAN_MX1\\info", -1), 7);
  EXPECT_EQ(reader.getPropertySize("\\DPIA_directory\\TOVAN_MX1\\nothing", -1), -1);
  // A number in the path steps into a list, here the first source, and the last argument picks the
  // text within the list, here the second. Texts that are not in a list are asked for with -1. The
  // answer 12 counts the accented letter as one byte.
  EXPECT_EQ(reader.getPropertySize("\\media_capabilities\\sources\\0\\sizes", 1), 12);
  char text[16] = {};
  ASSERT_TRUE(reader.GetProperty("\\media_capabilities\\sources\\0\\sizes", text, sizeof text, 1));
  EXPECT_STREQ(text, "Sin_M\xE1rgenes");
}

TEST_F(DescriptionFile, GetPropertyWritesNoMoreThanTheBufferSize) {
  write(valid_description);
  PM_Object reader{DT_Smart_Pointer<DT_Error_Handler>()};
  reader.load(drc_path().c_str(), PM_Object::PM_FILE_DRC, '\\');
  char buffer[8];
  // The filler makes bytes that the call did not touch visible in the comparison.
  std::memset(buffer, '#', sizeof buffer);
  // The text has 16 characters and the limit is 4: four are copied, no terminator is added and the
  // answer is still true. A caller that wants a C string must provide spare zeroed room, as the
  // 16-byte buffer for 12 characters does above.
  ASSERT_TRUE(reader.GetProperty("\\DPIA_directory\\TOVAN_MX1\\descriptor", buffer, 4, -1));
  EXPECT_EQ(std::string(buffer, 8), "Tova####");
}

TEST(CompoundText, SplitsAtTheFirstBar) {
  struct row {
    const char* compound;
    bool splits;
    const char* first;
    const char* second;
  };
  // Only the first part has to be non-empty: a bar at the very end still splits and gives an empty
  // second part, while a bar at the start does not split. Later bars stay in the second part, so
  // a|b|c gives a and b|c.
  const row rows[] = {
      {"Tovan|Tovan MX-1", true, "Tovan", "Tovan MX-1"},
      {"a|b|c", true, "a", "b|c"},
      {"Tovan|", true, "Tovan", ""},
      {"Tovan MX-1", false, "", ""},
      {"|MX-1", false, "", ""},
      {"", false, "", ""},
  };
  for (const row& r : rows) {
    // The outputs start with content so that a failed split can be seen to clear both of them
    // rather than leave the old text.
    DT_String first("x");
    DT_String second("y");
    EXPECT_EQ(extract_compound_str_ex(r.compound, first, second), r.splits) << r.compound;
    EXPECT_STREQ(first, r.first) << r.compound;
    EXPECT_STREQ(second, r.second) << r.compound;
  }
  DT_String first;
  DT_String second;
  EXPECT_FALSE(extract_compound_str_ex(nullptr, first, second));
}

TEST_F(DescriptionFile, LoaderFillsEveryCapabilityPart) {
  write(valid_description);
  auto d = definition();
  // Ownership moves from the unique_ptr to a counted pointer before load is called, because load
  // wraps the raw pointer once more and lets go of it on return.
  DT_Smart_Pointer<DT_Plotter_Definition> held(d.release());
  ASSERT_TRUE(load(held.get()));
  DT_Smart_Pointer<DT_Plotter_Capabilities> caps = held->get_plotter_capabilities();

  DT_Smart_Pointer<DT_Media_Capabilities> media = caps->get_media_capabilities();
  ASSERT_TRUE(media);
  // An entry is found by source name and size name together; the size name must be spelled in the
  // one-byte form that the reader hands out.
  DT_Smart_Pointer<DT_Media_Source_Entry> entry = media->get_media_entry({"P3", "Sin_M\xE1rgenes"});
  ASSERT_TRUE(entry);
  // The entry carries just a name, and the measures come from the common size list. As find_size
  // falls back to the first size, the width matters: 100 proves the name matched, where the
  // fallback would give 210.
  DT_Smart_Pointer<DT_Media_Size> size = media->get_media_size_list().find_size(entry->get_name());
  EXPECT_EQ(size->get_units_flag(), DK_UNITS_MILLIMETRES);
  EXPECT_FLOAT_EQ(size->get_width(), 100);
  // The size exists, but no source is called P0, so the pair is not found. There is no fallback
  // here, unlike in find_size.
  EXPECT_FALSE(media->get_media_entry({"P0", "A4_Alim._Manual"}));

  DT_Smart_Pointer<DT_ResColorMem_Capabilities> rcm = caps->get_res_color_mem_capabilities();
  ASSERT_EQ(rcm->get_count(), 2);
  EXPECT_EQ(rcm->get_entry(1)->get_color_system(), 1);
  EXPECT_TRUE(rcm->get_entry(1)->is_grey());
  EXPECT_FLOAT_EQ(rcm->get_entry(1)->get_resolution(0)->get_y_resolution(), 720);

  DT_Smart_Pointer<DT_Custom_Capabilities> custom = caps->get_custom_capabilities();
  EXPECT_STREQ(DK_Custom_Data_Text(custom->find("RASTER_IE_File_Type")->get_default_data_value().get()), "BMP");
  // The description has no section for this part, yet it must be present after loading, so the
  // loader provides it on its own.
  EXPECT_TRUE(caps->get_io_capabilities());
}

TEST_F(DescriptionFile, LoaderWithoutMetaCapabilitiesAnswersFalse) {
  DT_Smart_Pointer<DT_Plotter_Definition> d(new DT_Std_Plotter_Definition(DT_Smart_Pointer<DT_Error_Handler>()));
  d->set_plotter_capabilities(new DT_Std_Plotter_Capabilities);
  PM_DRC_Caps_Loader loader;
  // Without meta capabilities there is no driver path from which to find the description. The
  // loader answers false for this and leaves the parts unset, whereas a file that is missing or
  // faulty raises an exception.
  EXPECT_FALSE(loader.Load(d, DT_Caps_Loader::LOAD_REPLACE));
  EXPECT_FALSE(d->get_plotter_capabilities()->get_media_capabilities());
}

// Faulty files: each gives a host error that names the file and the fault,
// and changes nothing in the definition.
TEST_F(DescriptionFile, MalformedFilesGiveAClearHostError) {
  struct row {
    const char* what;
    std::string text;
    // Just a piece of the expected message, usually the place in the file and the kind of fault,
    // so the wording around it may change.
    const char* message_part;
  };
  std::string valid = valid_description;
  auto replaced = [&](const std::string& from, const std::string& to) {
    std::string s = valid;
    // Changes only the first occurrence, in a copy. The text must occur: otherwise find answers
    // npos, and replace throws out_of_range before any row is tried.
    s.replace(s.find(from), from.size(), to);
    return s;
  };
  const row rows[] = {
      {"bad syntax", "{\"DPIA_directory\": {", "not well formed"},
      {"top is a list", "[1, 2]", "expected an object at the top"},
      {"empty file", "", "not well formed"},
      {"width a text",
       replaced("\"width\": 210", "\"width\": \"210\""),
       "media_capabilities.sizes[0].width: expected a number"},
      {"units out of range", replaced("\"units\": 1", "\"units\": 300"), "sizes[0].units: number out of range"},
      {"three numbers of area", replaced("[0, 204, 0, 280]", "[0, 204, 0]"), "expected four numbers"},
      {"no media part", replaced("\"media_capabilities\"", "\"media\""), "media_capabilities: missing"},
      {"no entries",
       replaced("\"res_color_mem_capabilities\": [", "\"res_color_mem_capabilities\": [] , \"x\": ["),
       "res_color_mem_capabilities: expected at least one entry"},
      {"a source names no size",
       replaced("[\"A4_Alim._Manual\", ", "[\"A5\", "),
       "sources[0].sizes[0]: names no media size"},
      {"resolution of one number", replaced("[[360, 360]]", "[[360]]"), "expected two numbers"},
      {"unknown custom type", replaced("\"type\": \"long\"", "\"type\": \"short\""), "custom_capabilities[2].type"},
      {"default of the wrong type",
       replaced("\"default\": 1", "\"default\": \"one\""),
       "custom_capabilities[2].default: expected a whole number"},
      {"text above U+00FF",
       replaced("\"Manual feed\"", "\"Manual \\u0100\""),
       "sources[0].description: text holds a character above U+00FF"},
  };
  for (const row& r : rows) {
    write(r.text);
    // A new definition for each row, so that a part left behind by one row cannot hide or fake the
    // result of the next.
    auto d = definition();
    DT_Smart_Pointer<DT_Plotter_Definition> held(d.release());
    try {
      load(held.get());
      ADD_FAILURE() << r.what << ": no error";
    } catch (const DT_Host_Error& error) {
      EXPECT_NE(std::string(error.what()).find(r.message_part), std::string::npos) << r.what << ": " << error.what();
      EXPECT_NE(std::string(error.what()).find("printer.DRC"), std::string::npos) << r.what;
      // In the rows that fail in custom_capabilities the media section itself is in order, yet the
      // media part must be absent. The loader therefore may not leave parts in the definition
      // before the whole file has been accepted.
      EXPECT_FALSE(held->get_plotter_capabilities()->get_media_capabilities()) << r.what;
    }
  }
}

TEST_F(DescriptionFile, AMissingFileGivesAHostError) {
  auto d = definition();
  // Nothing was written in this test, so the folder holds no description. The driver path is
  // known, which sets this case apart from the one without meta capabilities: here the loader
  // throws.
  DT_Smart_Pointer<DT_Plotter_Definition> held(d.release());
  try {
    load(held.get());
    ADD_FAILURE() << "no error";
  } catch (const DT_Host_Error& error) {
    EXPECT_NE(std::string(error.what()).find("cannot be read"), std::string::npos) << error.what();
  }
}

// ---- Plot configuration builder

class PlotConfiguration : public DescriptionFile {
 protected:
  void SetUp() override {
    // The base must run first, since it creates the folder that the next line writes into.
    DescriptionFile::SetUp();
    write(valid_description);
    auto d = definition();
    m_definition.reset(d.release());
    // m_definition already holds a reference at this point, so the definition outlives the
    // temporary pointer inside load. The capabilities can be fetched only afterwards, because
    // loading fills them.
    load(m_definition.get());
    m_capabilities = m_definition->get_plotter_capabilities();
  }
  DT_Plotter_Configuration* build(const DT_Plot_Choices& choices) {
    // The result belongs to the caller. A choice that cannot be met comes back as a DT_Host_Error
    // and not as null.
    return DK_Build_Plot_Configuration(*m_capabilities, m_factory, choices);
  }
  DT_Smart_Pointer<DT_Plotter_Definition> m_definition;
  DT_Smart_Pointer<DT_Plotter_Capabilities> m_capabilities;
  DT_Std_Plotter_Class_Factory m_factory;
};

TEST_F(PlotConfiguration, DefaultsTakeTheFirstChoiceOfEveryPart) {
  std::unique_ptr<DT_Plotter_Configuration> configuration(build(DT_Plot_Choices{}));
  DT_Smart_Pointer<DT_Media_Configuration> media = configuration->get_media_configuration();
  EXPECT_STREQ(media->get_media_source_name(), "P3");
  // The first size of the chosen source, and the area read below is that size's own: [0, 204, 0,
  // 280] in the file gives 204 at index 1 and 280 at index 3, in unchanged order.
  EXPECT_STREQ(media->get_media_name(), "A4_Alim._Manual");
  EXPECT_EQ(media->get_copies(), 1);
  float area[4];
  media->get_printable_area(area);
  EXPECT_FLOAT_EQ(area[1], 204);
  EXPECT_FLOAT_EQ(area[3], 280);
  EXPECT_TRUE(media->get_media_settings().cutting().get_cut());
  EXPECT_EQ(configuration->get_res_color_mem_configuration()->get_selected_index(), 0);
  EXPECT_EQ(configuration->get_res_color_mem_configuration()->get_selected_entry()->get_color_system(), 0);

  DT_Smart_Pointer<DT_Custom_Configurations> custom = configuration->get_custom_configuration();
  // Every custom capability gets an item, although no choice was made for any, and an item without
  // a choice carries the default from the file.
  EXPECT_EQ(custom->get_count(), 3);
  auto* thick = static_cast<DT_Std_Long_Custom_Data*>(custom->find("PaperThick_360")->get_data().get());
  EXPECT_EQ(thick->get_value(), 1);
}

TEST_F(PlotConfiguration, ChoicesOverrideTheDefaults) {
  DT_Plot_Choices choices;
  choices.media_source = "P3";
  choices.media_name = "Sin_M\xE1rgenes";
  choices.res_color_mem_entry = 1;
  choices.copies = 3;
  // Custom values come in as text and are converted by the type of the capability: true becomes 1
  // for the boolean, and 0x10 is read as hexadecimal, giving 16 for the long. RASTER_IE_File_Type
  // is left out here, so no value is chosen for it.
  choices.custom = {{"RASTER_ChangeColor", "true"}, {"PaperThick_360", "0x10"}};
  std::unique_ptr<DT_Plotter_Configuration> configuration(build(choices));
  EXPECT_STREQ(configuration->get_media_configuration()->get_media_name(), "Sin_M\xE1rgenes");
  EXPECT_EQ(configuration->get_media_configuration()->get_copies(), 3);
  EXPECT_EQ(configuration->get_res_color_mem_configuration()->get_selected_index(), 1);
  DT_Smart_Pointer<DT_Custom_Configurations> custom = configuration->get_custom_configuration();
  EXPECT_EQ(static_cast<DT_Std_Boolean_Custom_Data*>(custom->find("RASTER_ChangeColor")->get_data().get())->get_value(),
            1);
  EXPECT_EQ(static_cast<DT_Std_Long_Custom_Data*>(custom->find("PaperThick_360")->get_data().get())->get_value(), 16);
}

TEST_F(PlotConfiguration, ChoicesTheCapabilitiesDoNotOfferAreRefused) {
  struct row {
    const char* what;
    DT_Plot_Choices choices;
  };
  // Starts from default choices, which the test above shows to be accepted, and changes one field.
  // Each row can then be refused for that field alone.
  auto with = [](auto change) {
    DT_Plot_Choices c;
    change(c);
    return c;
  };
  // The limits follow from the loaded description: two entries make index 2 the first bad one, and
  // a single resolution for each entry does the same for index 1. Copies start at 1. Values must
  // convert as a whole, so 1x is refused for its trailing letter, and yes is not a boolean word.
  const row rows[] = {
      {"source", with([](DT_Plot_Choices& c) { c.media_source = "P5"; })},
      {"media", with([](DT_Plot_Choices& c) { c.media_name = "A0"; })},
      {"entry", with([](DT_Plot_Choices& c) { c.res_color_mem_entry = 2; })},
      {"resolution", with([](DT_Plot_Choices& c) { c.resolution = 1; })},
      {"copies", with([](DT_Plot_Choices& c) { c.copies = 0; })},
      {"custom key", with([](DT_Plot_Choices& c) {
         c.custom = {{"NoSuchKey", "1"}};
       })},
      {"boolean value", with([](DT_Plot_Choices& c) {
         c.custom = {{"RASTER_ChangeColor", "yes"}};
       })},
      {"long value", with([](DT_Plot_Choices& c) {
         c.custom = {{"PaperThick_360", "1x"}};
       })},
  };
  // Taken after the fixture and the rows exist, so the comparison at the end covers only what the
  // refused builds made and had to release while throwing.
  long before = DK_Live_Allocations();
  // The delete matters only if a build unexpectedly succeeds; the row then fails without also
  // leaving an object behind.
  for (const row& r : rows) EXPECT_THROW(delete build(r.choices), DT_Host_Error) << r.what;
  EXPECT_EQ(DK_Live_Allocations(), before);
}

// ---- Virtual tables: the operations stand in the host interface's slot order.
// (The Itanium ABI gives a virtual destructor two entries, so slot n of the
// host's table is entry n + 1 here.)

template <typename Member>
std::ptrdiff_t slot_of(Member member) {
  // In the Itanium ABI such a pointer holds a function word and an adjustment of this. Another
  // layout would make the arithmetic below meaningless, so it stops the compilation.
  static_assert(sizeof(Member) == 2 * sizeof(std::ptrdiff_t), "a pointer to member is two words");
  std::ptrdiff_t words[2];
  // No cast turns a pointer to member into an integer, so its bytes are copied out.
  std::memcpy(words, &member, sizeof words);
  // For a virtual function the first word is 1 plus the byte offset of its entry in the table.
  // With 8-byte pointers the word 17 gives (17 - 1) / 8 = 2; with 4-byte pointers 9 gives the same
  // 2.
  return (words[0] - 1) / static_cast<std::ptrdiff_t>(sizeof(void*));
}

void expect_consecutive_from(std::ptrdiff_t first, const std::vector<std::ptrdiff_t>& slots) {
  // The item at position i must have entry first + i: in a list that starts at 2, position 3 must
  // be entry 5. The position is printed on failure, and the first one reported shows where the
  // order breaks.
  for (std::size_t i = 0; i < slots.size(); ++i) EXPECT_EQ(slots[i], first + static_cast<std::ptrdiff_t>(i)) << i;
}

TEST(VirtualTables, DefinitionOperationsFollowTheHostsSlots) {
  // Entries 0 and 1 belong to the destructor, so the first operation stands at 2 and the last of
  // these twenty at 21. Inserting, removing or moving a virtual function among them shifts the
  // later ones and breaks callers that go by slot number.
  expect_consecutive_from(2,
                          {
                              slot_of(&DT_Plotter_Definition::get_meta_capabilities),
                              slot_of(&DT_Plotter_Definition::get_plotter_capabilities),
                              slot_of(&DT_Plotter_Definition::get_bidi_capabilities),
                              slot_of(&DT_Plotter_Definition::get_plotter_configuration),
                              slot_of(&DT_Plotter_Definition::get_bidi_configuration),
                              slot_of(&DT_Plotter_Definition::get_plotter_validator),
                              slot_of(&DT_Plotter_Definition::get_class_factory),
                              slot_of(&DT_Plotter_Definition::get_shoebox),
                              slot_of(&DT_Plotter_Definition::get_error_handler),
                              slot_of(&DT_Plotter_Definition::set_meta_capabilities),
                              slot_of(&DT_Plotter_Definition::set_plotter_capabilities),
                              slot_of(&DT_Plotter_Definition::set_plotter_configuration),
                              slot_of(&DT_Plotter_Definition::set_shoebox),
                              slot_of(&DT_Plotter_Definition::DevmodeConfigure),
                              slot_of(&DT_Plotter_Definition::Custom_Config_UI_Available),
                              slot_of(&DT_Plotter_Definition::CustomConfigure),
                              slot_of(&DT_Plotter_Definition::Longplot_UI_Available),
                              slot_of(&DT_Plotter_Definition::LongplotUI),
                              slot_of(&DT_Plotter_Definition::get_driver_hints_helpfile),
                              slot_of(&DT_Plotter_Definition::get_true_device_colors),
                          });
}

TEST(VirtualTables, CapabilitiesAndConfigurationOperationsFollowTheHostsSlots) {
  // Eight getters come first, then the setters in the same order, then clone, which lands on entry
  // 2 + 16 = 18. A new part cannot simply get its getter beside the others, since that would move
  // each setter by one.
  expect_consecutive_from(2,
                          {
                              slot_of(&DT_Plotter_Capabilities::get_media_capabilities),
                              slot_of(&DT_Plotter_Capabilities::get_io_capabilities),
                              slot_of(&DT_Plotter_Capabilities::get_phys_pen_capabilities),
                              slot_of(&DT_Plotter_Capabilities::get_raster_capabilities),
                              slot_of(&DT_Plotter_Capabilities::get_linetype_capabilities),
                              slot_of(&DT_Plotter_Capabilities::get_res_color_mem_capabilities),
                              slot_of(&DT_Plotter_Capabilities::get_init_term_capabilities),
                              slot_of(&DT_Plotter_Capabilities::get_custom_capabilities),
                              slot_of(&DT_Plotter_Capabilities::set_media_capabilities),
                              slot_of(&DT_Plotter_Capabilities::set_io_capabilities),
                              slot_of(&DT_Plotter_Capabilities::set_phys_pen_capabilities),
                              slot_of(&DT_Plotter_Capabilities::set_raster_capabilities),
                              slot_of(&DT_Plotter_Capabilities::set_linetype_capabilities),
                              slot_of(&DT_Plotter_Capabilities::set_res_color_mem_capabilities),
                              slot_of(&DT_Plotter_Capabilities::set_init_term_capabilities),
                              slot_of(&DT_Plotter_Capabilities::set_custom_capabilities),
                              slot_of(&DT_Plotter_Capabilities::clone),
                          });
  // The order is not that of the capabilities: the pens follow the init and term part here. Two
  // further getters stand between the getters of the parts and their setters, and clone, at
  // position 14, has to be entry 16.
  expect_consecutive_from(2,
                          {
                              slot_of(&DT_Plotter_Configuration::get_media_configuration),
                              slot_of(&DT_Plotter_Configuration::get_io_configuration),
                              slot_of(&DT_Plotter_Configuration::get_res_color_mem_configuration),
                              slot_of(&DT_Plotter_Configuration::get_init_term_configuration),
                              slot_of(&DT_Plotter_Configuration::get_phys_pen_configuration),
                              slot_of(&DT_Plotter_Configuration::get_custom_configuration),
                              slot_of(&DT_Plotter_Configuration::get_validated),
                              slot_of(&DT_Plotter_Configuration::get_default),
                              slot_of(&DT_Plotter_Configuration::set_media_configuration),
                              slot_of(&DT_Plotter_Configuration::set_io_configuration),
                              slot_of(&DT_Plotter_Configuration::set_res_color_mem_configuration),
                              slot_of(&DT_Plotter_Configuration::set_init_term_configuration),
                              slot_of(&DT_Plotter_Configuration::set_phys_pen_configuration),
                              slot_of(&DT_Plotter_Configuration::set_custom_configuration),
                              slot_of(&DT_Plotter_Configuration::clone),
                          });
}

TEST(VirtualTables, FactoryCreatorsFollowTheHostsSlots) {
  // The list is the required order itself, and its grouping is not regular, so it must not be
  // sorted or tidied. Each name has to stay a single function: an overloaded one would leave
  // slot_of unable to deduce its type. The pointers are taken from the base class because its
  // declaration order fixes the entries; an override in a derived class reuses them.
  expect_consecutive_from(2,
                          {
                              slot_of(&DT_Plotter_Class_Factory::DK_Create_Caps_Loader),
                              slot_of(&DT_Plotter_Class_Factory::DK_Create_Long_Custom_Data),
                              slot_of(&DT_Plotter_Class_Factory::DK_Create_Double_Custom_Data),
                              slot_of(&DT_Plotter_Class_Factory::DK_Create_Boolean_Custom_Data),
                              slot_of(&DT_Plotter_Class_Factory::DK_Create_String_Custom_Data),
                              slot_of(&DT_Plotter_Class_Factory::DK_Create_Raw_Custom_Data),
                              slot_of(&DT_Plotter_Class_Factory::DK_Create_Custom_Capability_Value),
                              slot_of(&DT_Plotter_Class_Factory::DK_Create_Custom_Capability_Value_List),
                              slot_of(&DT_Plotter_Class_Factory::DK_Create_Custom_Capability),
                              slot_of(&DT_Plotter_Class_Factory::DK_Create_Custom_Capability_List),
                              slot_of(&DT_Plotter_Class_Factory::DK_Create_Custom_Capabilities),
                              slot_of(&DT_Plotter_Class_Factory::DK_Create_Custom_Config_Item),
                              slot_of(&DT_Plotter_Class_Factory::DK_Create_Custom_Config_Item_List),
                              slot_of(&DT_Plotter_Class_Factory::DK_Create_Custom_Configurations),
                              slot_of(&DT_Plotter_Class_Factory::DK_Create_Custom_Validator),
                              slot_of(&DT_Plotter_Class_Factory::DK_Create_InitTerm_Capabilities),
                              slot_of(&DT_Plotter_Class_Factory::DK_Create_InitTerm_Configuration),
                              slot_of(&DT_Plotter_Class_Factory::DK_Create_InitTerm_Validator),
                              slot_of(&DT_Plotter_Class_Factory::DK_Create_Baud_Rate),
                              slot_of(&DT_Plotter_Class_Factory::DK_Create_Baud_Rate_List),
                              slot_of(&DT_Plotter_Class_Factory::DK_Create_Parity_List),
                              slot_of(&DT_Plotter_Class_Factory::DK_Create_Handshake_List),
                              slot_of(&DT_Plotter_Class_Factory::DK_Create_Protocol),
                              slot_of(&DT_Plotter_Class_Factory::DK_Create_Protocol_List),
                              slot_of(&DT_Plotter_Class_Factory::DK_Create_IO_Method),
                              slot_of(&DT_Plotter_Class_Factory::DK_Create_IO_Method_List),
                              slot_of(&DT_Plotter_Class_Factory::DK_Create_IO_Port),
                              slot_of(&DT_Plotter_Class_Factory::DK_Create_IO_Port_List),
                              slot_of(&DT_Plotter_Class_Factory::DK_Create_Plotter_IO_Configuration),
                              slot_of(&DT_Plotter_Class_Factory::DK_Create_Plotter_IO_Capabilities),
                              slot_of(&DT_Plotter_Class_Factory::DK_Create_Plotter_IO_Validator),
                              slot_of(&DT_Plotter_Class_Factory::DK_Create_Plotter_IO),
                              slot_of(&DT_Plotter_Class_Factory::DK_Create_Linetype_Capabilities),
                              slot_of(&DT_Plotter_Class_Factory::DK_Create_Media_Capabilities),
                              slot_of(&DT_Plotter_Class_Factory::DK_Create_Media_Configuration),
                              slot_of(&DT_Plotter_Class_Factory::DK_Create_Media_Description),
                              slot_of(&DT_Plotter_Class_Factory::DK_Create_Media_Description_List),
                              slot_of(&DT_Plotter_Class_Factory::DK_Create_Media_Destination),
                              slot_of(&DT_Plotter_Class_Factory::DK_Create_Media_Collating),
                              slot_of(&DT_Plotter_Class_Factory::DK_Create_Media_Stapling),
                              slot_of(&DT_Plotter_Class_Factory::DK_Create_Media_Cutting),
                              slot_of(&DT_Plotter_Class_Factory::DK_Create_Media_Folding),
                              slot_of(&DT_Plotter_Class_Factory::DK_Create_Media_Settings),
                              slot_of(&DT_Plotter_Class_Factory::DK_Create_Media_Collating_List),
                              slot_of(&DT_Plotter_Class_Factory::DK_Create_Media_Stapling_List),
                              slot_of(&DT_Plotter_Class_Factory::DK_Create_Media_Cutting_List),
                              slot_of(&DT_Plotter_Class_Factory::DK_Create_Media_Folding_List),
                              slot_of(&DT_Plotter_Class_Factory::DK_Create_Media_Destination_List),
                              slot_of(&DT_Plotter_Class_Factory::DK_Create_Media_Size),
                              slot_of(&DT_Plotter_Class_Factory::DK_Create_Media_Size_List),
                              slot_of(&DT_Plotter_Class_Factory::DK_Create_Media_Size_In_Source),
                              slot_of(&DT_Plotter_Class_Factory::DK_Create_Media_Size_Name_List),
                              slot_of(&DT_Plotter_Class_Factory::DK_Create_Media_Source),
                              slot_of(&DT_Plotter_Class_Factory::DK_Create_Media_Source_Entry),
                              slot_of(&DT_Plotter_Class_Factory::DK_Create_Media_Source_Entry_List),
                              slot_of(&DT_Plotter_Class_Factory::DK_Create_Media_Source_List),
                              slot_of(&DT_Plotter_Class_Factory::DK_Create_Media_Validator),
                              slot_of(&DT_Plotter_Class_Factory::DK_Create_Media_Type),
                              slot_of(&DT_Plotter_Class_Factory::DK_Create_Media_Type_List),
                              slot_of(&DT_Plotter_Class_Factory::DK_Create_Model),
                              slot_of(&DT_Plotter_Class_Factory::DK_Create_Model_List),
                              slot_of(&DT_Plotter_Class_Factory::DK_Create_Family),
                              slot_of(&DT_Plotter_Class_Factory::DK_Create_Family_List),
                              slot_of(&DT_Plotter_Class_Factory::DK_Create_Meta_Capabilities),
                              slot_of(&DT_Plotter_Class_Factory::DK_Create_Pen_Capabilities),
                              slot_of(&DT_Plotter_Class_Factory::DK_Create_Pen_Configuration),
                              slot_of(&DT_Plotter_Class_Factory::DK_Create_Pen),
                              slot_of(&DT_Plotter_Class_Factory::DK_Create_Pen_List),
                              slot_of(&DT_Plotter_Class_Factory::DK_Create_Pen_Validator),
                              slot_of(&DT_Plotter_Class_Factory::DK_Create_Raster_Capabilities),
                              slot_of(&DT_Plotter_Class_Factory::DK_Create_Mem_Area),
                              slot_of(&DT_Plotter_Class_Factory::DK_Create_Mem_Area_List),
                              slot_of(&DT_Plotter_Class_Factory::DK_Create_Dither_Matrix),
                              slot_of(&DT_Plotter_Class_Factory::DK_Create_Dither_Matrix_List),
                              slot_of(&DT_Plotter_Class_Factory::DK_Create_Dithering_Method),
                              slot_of(&DT_Plotter_Class_Factory::DK_Create_Dithering_List),
                              slot_of(&DT_Plotter_Class_Factory::DK_Create_Resolution),
                              slot_of(&DT_Plotter_Class_Factory::DK_Create_Resolution_List),
                              slot_of(&DT_Plotter_Class_Factory::DK_Create_ResColorMem),
                              slot_of(&DT_Plotter_Class_Factory::DK_Create_ResColorMem_List),
                              slot_of(&DT_Plotter_Class_Factory::DK_Create_ResColorMem_Settings),
                              slot_of(&DT_Plotter_Class_Factory::DK_Create_ResColorMem_Capabilities),
                              slot_of(&DT_Plotter_Class_Factory::DK_Create_ResColorMem_Configuration),
                              slot_of(&DT_Plotter_Class_Factory::DK_Create_ResColorMem_Validator),
                              slot_of(&DT_Plotter_Class_Factory::DK_Create_Plotter_Validator),
                              slot_of(&DT_Plotter_Class_Factory::DK_Create_Plotter_Capabilities),
                              slot_of(&DT_Plotter_Class_Factory::DK_Create_Caps_Name_List_Object),
                              slot_of(&DT_Plotter_Class_Factory::DK_Create_Caps_Name_List),
                              slot_of(&DT_Plotter_Class_Factory::DK_Create_Plotter_Configuration),
                              slot_of(&DT_Plotter_Class_Factory::DK_Create_Plotter_Definition),
                              slot_of(&DT_Plotter_Class_Factory::DK_Create_Shoebox),
                              slot_of(&DT_Plotter_Class_Factory::DK_Create_Kivadex_Shoebox),
                          });
}

}  // namespace
