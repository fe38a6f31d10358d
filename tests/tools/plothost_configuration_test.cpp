// The plot configuration that the host program builds from a deliverable's
// printer description file and the user's choices, and the page it plots on.
#include <gtest/gtest.h>

#include "dt_exception.h"
#include "plothost_module.h"
#include "tools/plothost/page.h"

namespace {

using PlothostConfiguration = PlothostModule;

TEST_F(PlothostConfiguration, ChoicesSelectSourceEntryCopiesCustomKeysAndOutput) {
  DT_Plot_Choices choices;
  choices.media_source = "P1";
  choices.res_color_mem_entry = 6;
  choices.copies = 3;
  // The value is given as text and must come back below as a long item holding 4, which the
  // dynamic_cast checks.
  choices.custom = {{"PaperThick_720", "4"}};
  choices.destination = "C:\\tmp\\plot.pwg";
  std::unique_ptr<DT_Plotter_Configuration> configuration = build(choices);
  EXPECT_STREQ(configuration->get_media_configuration()->get_media_source_name(), "P1");
  EXPECT_EQ(configuration->get_media_configuration()->get_copies(), 3);
  // The index passes through unchanged: entry 6 in the choices is index 6 in the configuration.
  EXPECT_EQ(configuration->get_res_color_mem_configuration()->get_selected_index(), 6);
  EXPECT_STREQ(configuration->get_io_configuration()->get_destination(), "C:\\tmp\\plot.pwg");
  DT_Smart_Pointer<DT_Custom_Config_Item> item = configuration->get_custom_configuration()->find("PaperThick_720");
  ASSERT_TRUE(item);
  auto* datum = dynamic_cast<const DT_Std_Long_Custom_Data*>(item->get_data().get());
  ASSERT_TRUE(datum);
  EXPECT_EQ(datum->get_value(), 4);

  // The first size of the saving roll: 2976 x 3960 dots printable at 360 dpi.
  plothost::page_geometry page;
  std::string error;
  ASSERT_TRUE(plothost::page_of(*m_capabilities, *configuration, page, error)) << error;
  EXPECT_EQ(page.resolution, 720);
  // The entry prints at 720 dpi, twice the 360 dpi at which the roll's size is counted, so both
  // sides double: 5952 x 7920 dots.
  EXPECT_EQ(page.width, 2 * 2976);
  EXPECT_EQ(page.height, 2 * 3960);
}

TEST_F(PlothostConfiguration, ChoicesTheCapabilitiesDoNotOfferAreRefused) {
  // Returns the message of the refusal, or an empty string when the configuration was built. An
  // accepted choice therefore fails the checks below, since a search in the empty string finds
  // nothing.
  const auto refused = [this](DT_Plot_Choices choices) {
    try {
      build(choices);
    } catch (const DT_Exception& e) {
      return std::string(e.what());
    }
    return std::string();
  };
  DT_Plot_Choices source;
  source.media_source = "P9";
  EXPECT_NE(refused(source).find("P9"), std::string::npos);
  DT_Plot_Choices media;
  media.media_name = "No such paper";
  EXPECT_NE(refused(media).find("No such paper"), std::string::npos);
  DT_Plot_Choices entry;
  entry.res_color_mem_entry = 12;
  EXPECT_FALSE(refused(entry).empty());
  DT_Plot_Choices key;
  key.custom = {{"NoSuchKey", "1"}};
  EXPECT_NE(refused(key).find("NoSuchKey"), std::string::npos);
  DT_Plot_Choices value;
  // The first test sets this key to 4, so it is the value that is refused here and not the key.
  value.custom = {{"PaperThick_720", "thick"}};
  EXPECT_FALSE(refused(value).empty());
}

DT_Plot_Choices media_choice(const std::string& source, const std::string& media) {
  DT_Plot_Choices choices;
  choices.media_source = source;
  choices.media_name = media;
  return choices;
}

TEST_F(PlothostConfiguration, MediaNumbersNameTheSizesOfTheChosenSource) {
  DT_Smart_Pointer<DT_Media_Capabilities> media = m_capabilities->get_media_capabilities();
  DT_Smart_Pointer<DT_Media_Source> p3 = media->sources().find_source("P3");
  ASSERT_TRUE(p3);
  // Numbers after the # count from 1 while get_entry counts from 0, so #2 is entry 1.
  DT_Plot_Choices choices = media_choice("P3", "#2");
  std::string error;
  // The number is replaced in place: media_name holds the size's real name afterwards, which is
  // what build then accepts.
  ASSERT_TRUE(plothost::resolve_media_number(*media, choices, error)) << error;
  EXPECT_STREQ(choices.media_name.c_str(), p3->sizes().get_entry(1)->get_name());
  EXPECT_NO_THROW(build(choices));

  // One number below the first size, one past the last, and one with text after its digits, which
  // must not be read as #2.
  for (const char* bad : {"#0", "#99", "#2x"}) {
    // Each round starts from fresh choices, because resolving may rewrite the name in them.
    DT_Plot_Choices c = media_choice("P3", bad);
    EXPECT_FALSE(plothost::resolve_media_number(*media, c, error)) << bad;
    EXPECT_NE(error.find("no size"), std::string::npos) << error;
  }
  // A name without a # is left as it stands and succeeds, even with no source chosen.
  DT_Plot_Choices plain = media_choice("", "A4");
  EXPECT_TRUE(plothost::resolve_media_number(*media, plain, error));
  EXPECT_EQ(plain.media_name, "A4");
}

}  // namespace
