// The device's selections and the records it hands the print processing module.
#include "handover_fixture.h"

#include "common/option_tables.h"
#include "common/paper_names.h"
#include "common/paper_tables.h"

#include <cstring>

namespace {

// Record storage as the stack leaves it: every byte the fills must not write keeps 0xAB.
template <typename Record>
struct dirty {
  // The record type must be trivially copyable for this. A skipped 16-bit field then reads 0xABAB
  // and a skipped 32-bit field 0xABABABAB, which the tests compare against.
  dirty() { std::memset(&record, 0xAB, sizeof record); }
  Record record;
};
constexpr std::uint8_t untouched = 0xAB;

class RecordsTest : public HandOverTest {
 protected:
  // A device whose media configuration names this source and media.
  RASTER_Driver& with_media(const char* source, const char* media_name) {
    // job() comes first, as the names are put into the configuration it builds; the device gets
    // the definition only once both are set. Callers reset m_device before asking for the next
    // device.
    job();
    DT_Smart_Pointer<DT_Media_Configuration> media = m_job->get_plotter_configuration()->get_media_configuration();
    media->set_media_source_name(source);
    media->set_media_name(media_name);
    device().set_plotter_definition(m_job.get());
    return device();
  }
};

TEST_F(RecordsTest, MediaSourceNamesPickThePaperSource) {
  const struct {
    const char* name;
    std::int32_t source;
  } cases[] = {
      {"P0", 0},
      {"P1", 1},
      {"P2", 2},
      {"P3", 3},
      {"P4", 4},
      {"p1", 0},
      {"P5", 0},
      {"", 0},
      {"P4 ", 0},
  };
  for (const auto& c : cases) {
    RASTER_Driver& d = with_media(c.name, "");
    // Starting from 3 shows that an unmatched name writes 0 instead of keeping the old source. The
    // match is exact and case-sensitive: p1, P5 and P4 with a trailing space all give 0.
    d.m_paper_source = 3;
    d.select_paper_source();
    EXPECT_EQ(d.m_paper_source, c.source) << c.name;
    m_device.reset();
  }
}

TEST_F(RecordsTest, MediaNamesMatchByPrefixAndTheLastEqualEntryWins) {
  const std::string a4 = paper_names::name(paper_source::roll, 1);
  // The table entry must be a prefix of the media name, not the other way round: the A4 name plus
  // _extra still finds index 1.
  RASTER_Driver& d = with_media("P0", (a4 + "_extra").c_str());
  d.select_paper_source();
  // select_paper_source runs first because the names are looked up in the selected source's table.
  // The 7 is a marker that tells a kept index from a found one.
  d.m_paper_index = 7;
  d.select_paper_index();
  EXPECT_EQ(d.m_paper_index, 1);
  m_device.reset();

  // A name that matches nothing keeps the index; a shortened entry is no match.
  RASTER_Driver& e = with_media("P0", a4.substr(0, a4.size() - 1).c_str());
  e.select_paper_source();
  e.m_paper_index = 7;
  e.select_paper_index();
  EXPECT_EQ(e.m_paper_index, 7);
  m_device.reset();

  RASTER_Driver& f = with_media("P4", "UserDefined");
  f.select_paper_source();
  f.select_paper_index();
  EXPECT_EQ(f.m_paper_index, paper_names::count(paper_source::paper_tray) - 1);
}

TEST_F(RecordsTest, ColourCountOfTheSelectedEntryGivesTheColourOutput) {
  job();
  DT_Smart_Pointer<DT_ResColorMem_Capabilities> caps =
      m_job->get_plotter_capabilities()->get_res_color_mem_capabilities();
  int seen_colour = 0, seen_mono = 0;
  for (int i = 0; i < caps->get_count(); ++i) {
    const long count = caps->get_entry(i)->get_color_count();
    select_entry(i);
    device().set_plotter_definition(m_job.get());
    // Neither answer is 7, so the check passes only if select_color_mode writes the member. Counts
    // of 256 and 4 mean colour and give 1; any other, such as -256, gives 0.
    device().m_color_output = 7;
    device().select_color_mode();
    const bool colour = count == 256 || count == 4;
    EXPECT_EQ(device().m_color_output, colour ? 1 : 0) << "colour count " << count;
    (colour ? seen_colour : seen_mono)++;
  }
  // Without these two counts the loop would also pass on a description file that offers only one
  // kind of entry, or none.
  EXPECT_GT(seen_colour, 0);
  EXPECT_GT(seen_mono, 0) << "the description file offers a -256 entry";
}

TEST_F(RecordsTest, CopiesComeFromTheMediaConfiguration) {
  DT_Plot_Choices choices;
  choices.copies = 4;
  job(choices);
  device().set_plotter_definition(m_job.get());
  device().select_copies();
  EXPECT_EQ(device().m_copies, 4);
}

// A device with the members the job record reads.
struct record_case {
  const char* name;
  std::int32_t source, index, resolution;
  // The end values are inclusive: 0 to 199 is 200 mm, and 200 * 360 / 25.4 = 2834.6 is cut to 2834
  // dots. The A4 and A3 cases leave the area at zero and get their size from the paper table.
  float area[4];  // millimetres
  bool cut;
  // Sizes are dots at the case's resolution. A bordered width adds the margin on both sides: 5784
  // + 2 * 84 = 5952 for A4 at 720 dpi. Borderless goes the other way: 2834 less 2 * 84 of overhang
  // leaves 2666. For UserDefined, the roll adds 84 to the length 4251, while tray and manual feed
  // add 240 and reach 4491.
  std::int32_t paper_width, paper_length, printable_width, printable_length, margin_b, overhang;
  // The A4 roll pair differs only in cutting, which sets 0x20. The tray and manual feed cases
  // carry 0x10 instead, although cutting is on for them too.
  std::uint32_t flags;
  std::int32_t source_code, paper_code;
};

TEST_F(RecordsTest, PaperPartOfTheJobRecord) {
  const record_case cases[] = {
      {"A4 roll portrait 720", 0, 1, 720, {0, 0, 0, 0}, true, 5952, 8418, 5784, 8250, 84, 0, 0x80000020u, 530, 9},
      {"A4 roll portrait 720 no cut",
       0,
       1,
       720,
       {0, 0, 0, 0},
       false,
       5952,
       8418,
       5784,
       8250,
       84,
       0,
       0x80000000u,
       530,
       9},
      {"UserDefined tray 360", 4, 8, 360, {0, 199, 0, 299}, true, 2918, 4491, 2834, 4251, 42, 0, 0x80000010u, 7, 256},
      {"UserDefined roll 360",
       0,
       12,
       360,
       {0, 199, 0, 299},
       true,
       2918,
       4335,
       2834,
       4251,
       42,
       0,
       0x80000020u,
       530,
       256},
      {"UserDefined borderless 720",
       2,
       10,
       720,
       {0, 99, 0, 99},
       false,
       2666,
       2834,
       2834,
       2834,
       0,
       84,
       0x80000401u,
       256,
       256},
      {"A3 save roll 360", 1, 2, 360, {0, 0, 0, 0}, true, 4209, 5953, 4125, 5953, 0, 0, 0x80000821u, 256, 8},
      // An index left from the longer roll table takes the source's last row.
      {"stale index on manual feed",
       3,
       12,
       360,
       {0, 199, 0, 299},
       true,
       2918,
       4491,
       2834,
       4251,
       42,
       0,
       0x80000010u,
       4,
       256},
  };
  for (const record_case& c : cases) {
    job();
    DT_Smart_Pointer<DT_Media_Configuration> media = m_job->get_plotter_configuration()->get_media_configuration();
    // Area and cutting go into the configuration before set_plotter_definition, while source,
    // index and resolution are written straight into the device. That bypasses the select methods
    // and lets a case pair manual feed with index 12, which a lookup by name would not leave
    // there.
    media->set_printable_area(c.area);
    media->media_settings().cutting().set_cut(c.cut);
    RASTER_Driver& d = device();
    d.set_plotter_definition(m_job.get());
    d.m_paper_source = c.source;
    d.m_paper_index = c.index;
    d.m_resolution = c.resolution;
    dirty<qmod_job_record> job;
    d.fill_job_record(&job.record);
    const qmod_job_record& r = job.record;
    EXPECT_EQ(r.paper_width, c.paper_width) << c.name;
    EXPECT_EQ(r.paper_length, c.paper_length) << c.name;
    EXPECT_EQ(r.printable_width, c.printable_width) << c.name;
    EXPECT_EQ(r.printable_length, c.printable_length) << c.name;
    EXPECT_EQ(r.printable_width2, c.printable_width) << c.name;
    EXPECT_EQ(r.printable_length2, c.printable_length) << c.name;
    EXPECT_EQ(r.margin_a, 0) << c.name;
    EXPECT_EQ(r.margin_b, c.margin_b) << c.name;
    EXPECT_EQ(r.borderless_overhang, c.overhang) << c.name;
    EXPECT_EQ(r.source_flags, c.flags) << c.name;
    EXPECT_EQ(r.source_code, c.source_code) << c.name;
    EXPECT_EQ(r.paper_code, c.paper_code) << c.name;
    m_device.reset();
  }
}

TEST_F(RecordsTest, OtherResolutionsLeaveSizesAndMarginsUnwritten) {
  job();
  RASTER_Driver& d = device();
  d.set_plotter_definition(m_job.get());
  d.m_paper_source = 0;
  d.m_paper_index = 1;
  d.m_resolution = 600;
  dirty<qmod_job_record> job;
  d.fill_job_record(&job.record);
  const auto* bytes = reinterpret_cast<const std::uint8_t*>(&job.record);
  // The loop relies on the order of the fields: everything from paper_width up to media_type must
  // stay unwritten, padding included. A field moved into or out of that range changes what is
  // checked.
  for (std::size_t at = offsetof(qmod_job_record, paper_width); at < offsetof(qmod_job_record, media_type); ++at)
    EXPECT_EQ(bytes[at], untouched) << "byte " << at;
  EXPECT_EQ(job.record.paper_code, 9);
  EXPECT_EQ(job.record.source_code, 530);
}

TEST_F(RecordsTest, ModeColumnsAndFixedFieldsOfTheJobRecord) {
  job();
  RASTER_Driver& d = device();
  d.set_plotter_definition(m_job.get());
  // The directory keeps its trailing backslash, because the module's file name is appended to it
  // directly.
  std::snprintf(module_directory, sizeof module_directory, "%s", "C:\\Kivadex\\drv\\");
  // Photo-black kind 10, Color8Mode and cartridge on, 720 dpi: row 21 of the 22-row colour table.
  d.m_color_output = 1;
  // This switch picks which paper kind counts. On, photo-black kind 10 gives 2 * 10 + 1 = 21; off,
  // matte-black kind 3 gives 2 * 3 + 1 = 7. The 1 comes from 720 dpi.
  d.m_color8_mode = 1;
  d.m_cartrige_opt = 1;
  d.m_paper_kind_pk = 10;
  d.m_paper_kind_mk = 3;
  d.m_resolution = 720;
  d.m_both_side = 1;
  dirty<qmod_job_record> job;
  d.fill_job_record(&job.record);
  EXPECT_EQ(d.m_mode_index, 21);
  const qmod_job_record& r = job.record;
  EXPECT_EQ(r.kind, 8);
  EXPECT_EQ(r.unused2[0], untouched);
  EXPECT_EQ(r.unused94[1], untouched);
  EXPECT_EQ(r.mode_c1, 7);
  EXPECT_EQ(r.color_code, 9);
  EXPECT_EQ(r.x_resolution, 720);
  EXPECT_EQ(r.y_resolution, 720);
  EXPECT_EQ(r.mode_c6, 720);
  EXPECT_EQ(r.mode_c7, 720);
  EXPECT_EQ(r.media_type, 308);
  EXPECT_EQ(r.mode_c9, 2);
  EXPECT_EQ(r.constant68, 1);
  EXPECT_EQ(r.print_direction, 7) << "column 8 is 3, bidirectional adds 4";
  EXPECT_EQ(r.reserved80, 0);
  EXPECT_EQ(r.constant92, 0xFFFF);
  EXPECT_EQ(r.reserved96, 0);
  EXPECT_EQ(r.ink_color_set, 9);
  EXPECT_EQ(r.borderless, nullptr);
  EXPECT_EQ(r.reserved112, 0);
  for (std::int32_t v : r.reserved124) EXPECT_EQ(v, 0);
  EXPECT_STREQ(r.qmod1_path, "C:\\Kivadex\\drv\\QMOD1.DLL");
  const auto* bytes = reinterpret_cast<const std::uint8_t*>(&r);
  // These two fields are still unset after fill_job_record, so the record is not complete until
  // end_picture has filled them in. Only the first byte of each is looked at.
  for (std::size_t at : {offsetof(qmod_job_record, print_settings), offsetof(qmod_job_record, ink)})
    EXPECT_EQ(bytes[at], untouched) << "end_picture sets byte " << at;

  // Color8Mode off takes the matte-black kind into the 16-row table.
  d.m_color8_mode = 0;
  d.fill_job_record(&job.record);
  EXPECT_EQ(d.m_mode_index, 7);
  EXPECT_EQ(job.record.color_code, 1);
  // Monochrome: ink colour set 0.
  d.m_color_output = 0;
  d.fill_job_record(&job.record);
  EXPECT_EQ(job.record.ink_color_set, 0);
}

TEST_F(RecordsTest, PrintSettingsRecord) {
  RASTER_Driver& d = device();
  // The field is 1024 at density 0 and scales by (100 + density) / 100: -50 gives 1024 * 50 / 100
  // = 512, and 50 gives 1536.
  const struct { std::int32_t ink_density, expected; } densities[] = {{-50, 512}, {0, 1024}, {50, 1536}};
  for (const auto& c : densities) {
    d.m_ink_density = c.ink_density;
    // This is an index and not the value itself: 2 becomes a suction of 30, whereas the feed
    // offset, delay and thickness below go over unchanged.
    d.m_vacuum_index = 2;
    d.m_cut_adjust_mode = 3;
    d.m_feed_offset = -70;
    d.m_delay_time = 50;
    d.m_paper_thick = 15;
    d.m_platen_gap_mode = 4;
    d.m_eject_roller_mode = 3;
    dirty<qmod_print_settings> s;
    EXPECT_EQ(d.fill_print_settings(&s.record), &s.record);
    EXPECT_EQ(s.record.ink_density, c.expected);
    EXPECT_EQ(s.record.kind, 2);
    EXPECT_EQ(s.record.unused2[1], untouched);
    EXPECT_EQ(s.record.constant, 959);
    EXPECT_EQ(s.record.feed_adjust, -70);
    EXPECT_EQ(s.record.drying_time, 50);
    EXPECT_EQ(s.record.paper_thickness, 15);
    EXPECT_EQ(s.record.suction, 30);
    EXPECT_EQ(s.record.cut_method, 3);
    EXPECT_EQ(s.record.unused24[0], untouched);
    EXPECT_EQ(s.record.platen_gap, 4);
    EXPECT_EQ(s.record.roll_eject, 3);
    EXPECT_EQ(s.record.reserved, 0);
  }
  // An unknown suction index or a row past a table leaves the field as it was.
  d.m_vacuum_index = 5;
  d.m_cut_adjust_mode = 40;
  dirty<qmod_print_settings> s;
  d.fill_print_settings(&s.record);
  EXPECT_EQ(static_cast<std::uint16_t>(s.record.suction), 0xABABu);
  EXPECT_EQ(static_cast<std::uint32_t>(s.record.cut_method), 0xABABABABu);
}

// Custom values at the ends of the 32-bit range: every conversion holds at
// the end of its field instead of wrapping or going undefined.
TEST_F(RecordsTest, ValuesAtTheEndsOfTheRangeSaturate) {
  RASTER_Driver& d = device();
  const struct {
    // 209715100 is the exact edge: (209715100 + 100) * 1024 / 100 = 2147483648, one more than the
    // field can hold, so it must stop at 2147483647. The lowest value is written as -2147483647 -
    // 1 because 2147483648 does not fit an int.
    std::int32_t ink_density, expected;
  } densities[] = {{2147483647, 2147483647}, {-2147483647 - 1, -2147483647 - 1}, {209715100, 2147483647}};
  for (const auto& c : densities) {
    d.m_ink_density = c.ink_density;
    dirty<qmod_print_settings> s;
    d.fill_print_settings(&s.record);
    EXPECT_EQ(s.record.ink_density, c.expected) << c.ink_density;
  }
  // Sixteen-bit fields take the low 16 bits: 70000 is 0x11170.
  d.m_feed_offset = 70000;
  // As 32 bits, -70000 is 0xFFFEEE90; its low half 0xEE90 reads as -4464, which is -0x1170. These
  // fields wrap, unlike the ink density.
  d.m_delay_time = -70000;
  dirty<qmod_print_settings> s;
  d.fill_print_settings(&s.record);
  EXPECT_EQ(s.record.feed_adjust, 0x1170);
  EXPECT_EQ(s.record.drying_time, -0x1170);

  // A paper kind past every table: the mode index saturates, no mode row is read.
  job();
  d.set_plotter_definition(m_job.get());
  d.m_paper_kind_mk = 2147483647;
  d.m_resolution = 720;
  dirty<qmod_job_record> job_record;
  d.fill_job_record(&job_record.record);
  EXPECT_EQ(d.m_mode_index, 2147483647);
  EXPECT_EQ(static_cast<std::uint32_t>(job_record.record.color_code), 0xABABABABu);

  // A size the host gives far beyond any paper: the dot counts hold at the end.
  DT_Smart_Pointer<DT_Media_Configuration> media = m_job->get_plotter_configuration()->get_media_configuration();
  const float huge[4] = {0, 1e30f, 0, 1e30f};
  media->set_printable_area(huge);
  d.set_plotter_definition(m_job.get());
  d.m_paper_source = 0;
  d.m_paper_index = 12;  // "UserDefined"
  d.m_resolution = 360;
  d.fill_job_record(&job_record.record);
  EXPECT_EQ(job_record.record.printable_width, 2147483647);
  // The printable width is already at the maximum, so adding the roll margins must stop there too
  // and not wrap to a negative size.
  EXPECT_EQ(job_record.record.paper_width, 2147483647);
  EXPECT_EQ(job_record.record.paper_length, 2147483647);
}

TEST_F(RecordsTest, InkRecordAndModuleListFollowColor8ModeAndCartridge) {
  RASTER_Driver& d = device();
  std::snprintf(module_directory, sizeof module_directory, "%s", "D:\\Host\\drv\\");
  const struct {
    std::int32_t color8, cartridge, element;
    // The cartridge matters only with Color8Mode on: with it off, both settings give element 2 and
    // QMOD6.DLL. The ink record and the module list are filled separately from the same two
    // members, so their choices have to agree.
    const char* color_module;
  } cases[] = {{1, 1, 0, "QMOD4.DLL"}, {1, 0, 1, "QMOD5.DLL"}, {0, 1, 2, "QMOD6.DLL"}, {0, 0, 2, "QMOD6.DLL"}};
  for (const auto& c : cases) {
    d.m_color8_mode = c.color8;
    d.m_cartrige_opt = c.cartridge;
    dirty<qmod_ink_record> ink;
    EXPECT_EQ(d.fill_ink_record(&ink.record), &ink.record);
    EXPECT_EQ(ink.record.kind, 1);
    EXPECT_EQ(ink.record.unused2[0], untouched);
    // The record points into ink_record_template and holds no copy, so the address itself is
    // compared.
    EXPECT_EQ(ink.record.ink_code, &ink_record_template[c.element]);
    EXPECT_EQ(ink.record.constant, 1);
    for (std::int32_t v : ink.record.reserved) EXPECT_EQ(v, 0);

    dirty<qmod_module_list> list;
    EXPECT_EQ(d.fill_module_list(&list.record), &list.record);
    EXPECT_STREQ(list.record.qmod2_path, "D:\\Host\\drv\\QMOD2.DLL");
    EXPECT_STREQ(list.record.qmod3_path, "D:\\Host\\drv\\QMOD3.DLL");
    // The std::string on one side makes this a comparison of the text, not of the pointers.
    EXPECT_EQ(list.record.color_modules[0], std::string("D:\\Host\\drv\\") + c.color_module);
    EXPECT_EQ(list.record.color_modules[1], nullptr);
    EXPECT_EQ(list.record.color_module_count, 1);
    EXPECT_EQ(list.record.output, &printer_data_callback);
    EXPECT_EQ(list.record.reserved, 0);
  }
}

TEST_F(RecordsTest, PageRecord) {
  RASTER_Driver& d = device();
  const struct {
    const char* name;
    std::int32_t color_output, correct, color8, mode_index, resolution, kind_mk, kind_pk;
    // The correction is 2 only for colour output with correction on; switching it off or printing
    // monochrome gives 0. The quality is 3 when either paper kind is 2 at 360 dpi; the same kind
    // at 720 dpi gives 1.
    std::int32_t correction, quality;
  } cases[] = {
      {"colour, Vivo", 1, 1, 0, 4, 360, 0, 0, 2, 1},
      {"colour, Foto real", 1, 0, 1, 5, 720, 0, 0, 0, 1},
      {"monochrome 16-row", 0, 1, 0, 3, 720, 0, 0, 0, 1},
      {"monochrome 22-row", 0, 1, 1, 21, 720, 0, 0, 0, 1},
      {"matte kind 2 at 360", 1, 1, 0, 4, 360, 2, 0, 2, 3},
      {"photo kind 2 at 360", 1, 1, 0, 4, 360, 0, 2, 2, 3},
      {"kind 2 at 720", 1, 1, 0, 5, 720, 2, 2, 2, 1},
  };
  for (const auto& c : cases) {
    d.m_color_output = c.color_output;
    d.m_color_correct_mode = c.correct;
    d.m_color8_mode = c.color8;
    // fill_job_record sets the mode index in the other tests; here it is given directly so that
    // the page record can be checked alone. It has to suit the table that Color8Mode selects: 21
    // is the last of 22 rows but lies past the 16-row table.
    d.m_mode_index = c.mode_index;
    d.m_resolution = c.resolution;
    d.m_paper_kind_mk = c.kind_mk;
    d.m_paper_kind_pk = c.kind_pk;
    d.m_gamma_mode = 2;
    dirty<qmod_page_record> page;
    EXPECT_EQ(d.fill_page_record(&page.record), &page.record);
    EXPECT_EQ(page.record.kind, 1) << c.name;
    EXPECT_EQ(page.record.unused2[0], untouched) << c.name;
    EXPECT_EQ(page.record.color_correction, c.correction) << c.name;
    EXPECT_EQ(page.record.reserved8, 0) << c.name;
    EXPECT_EQ(page.record.quality, c.quality) << c.name;
    EXPECT_EQ(page.record.gamma, 220) << c.name;
    for (std::int32_t v : page.record.reserved16) EXPECT_EQ(v, 0);
    for (std::int32_t v : page.record.reserved44) EXPECT_EQ(v, 0);
  }
}

}  // namespace
