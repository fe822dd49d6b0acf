// Annotations written through the conventions into kit dictionaries, saved,
// checked by qpdf, reopened and read back the same.
#include "KvTesting/Pdf/PdfTestFiles.h"

#include "kit_document.h"
#include "kit_pc_dictionary.h"
#include "pc_annotation_conventions.h"
#include "pc_free_text_entries.h"
#include "pc_ink_entries.h"
#include "pc_link_entries.h"
#include "pc_rich_media_entries.h"
#include "pc_viewport_entries.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace kit_annotation_conventions_test {

namespace {

using kit_test::run_qpdf;

// What one row stores; each present part goes through its writer.
struct Sample {
    pc_annotation_kind kind = pc_annotation_kind::Unknown;
    pc_common_entries common;
    pc_markup_entries markup;
    std::optional<pc_rgba> stroke; // C / CA
    std::optional<pc_rgba> fill;   // IC / FillOpacity
    std::optional<pc_line_entries> line;
    std::optional<pc_poly_entries> poly;
    std::vector<pc_quad> quads;
    std::optional<pc_measure> measure;
    std::optional<pc_da> da;
    // Ids only, compared in order. write stores them from two ids up, so a row with a single id
    // would read back without it and fail.
    std::vector<std::string> group_members;
    std::optional<pc_border> border;
    std::optional<bool> cloudy; // BE, intensity 2
    std::vector<pc_ink_stroke> ink;
    std::optional<pc_free_text_entries> free_text;
    std::optional<pc_link_entries> link;
    // One string serves as both name and content, so read can check the stream bytes against the
    // name without a second field.
    std::optional<std::string> media; // the embedded file's name and bytes
    // Compares member by member, so a part that read leaves unset, or fills when the row did not,
    // fails the row.
    friend bool operator==(const Sample&, const Sample&) = default;
};

// Page 1 is the one page the test document has.
struct Pages {
    // Not owned, and it must outlive the functions below. The null default suits only samples
    // without a link to a page, since both functions dereference it once they need the page.
    const pc_dictionary* page = nullptr;
    pc_page_lookup lookup() const
    {
        // Captures this, so the function must not outlive the Pages object. Page 1 yields a new
        // wrapper around the same page object; any other number yields null.
        return [this](int n) -> std::unique_ptr<pc_dictionary> {
            if (n != 1)
                return nullptr;
            // The cast holds only because the tests always put a kit::PcDictionary behind page.
            const auto& kit_page = static_cast<const kit::PcDictionary&>(*page);
            return std::make_unique<kit::PcDictionary>(kit_page.document(), kit_page.obj());
        };
    }
    pc_page_number number() const
    {
        // The way back from lookup: a target that is the same object as the page becomes 1,
        // anything else 0, so a link to the wrong object no longer matches its row.
        return [this](const pc_dictionary& other) { return page->same_object(other) ? 1 : 0; };
    }
};

// An unset part calls no writer and so adds no entry of its own. Kind, common and markup entries
// are written for every sample.
void write(pc_dictionary& annot, const Sample& s, const Pages& pages = {})
{
    pc_write_annotation_kind(annot, s.kind);
    pc_write_common(annot, s.common);
    pc_write_markup(annot, s.markup);
    if (s.stroke)
        pc_write_color(annot, "C", "CA", *s.stroke);
    if (s.fill)
        pc_write_color(annot, "IC", "FillOpacity", *s.fill);
    if (s.line)
        pc_write_line(annot, *s.line);
    if (s.measure)
        pc_write_measure(*annot.put_dictionary("Measure"), *s.measure);
    if (s.poly)
        pc_write_poly(annot, *s.poly);
    if (!s.quads.empty())
        pc_write_quads(annot, s.quads);
    if (s.da)
        annot.put_string("DA", pc_free_text_da(s.da->color, s.da->font_name, s.da->font_size));
    if (s.group_members.size() >= 2)
        pc_write_group_primary(annot, s.group_members);
    if (s.border)
        pc_write_border(annot, *s.border);
    if (s.cloudy)
        pc_write_border_effect(annot, *s.cloudy, 2);
    if (!s.ink.empty())
        pc_write_ink_list(annot, s.ink);
    if (s.free_text)
        pc_write_free_text(annot, *s.free_text);
    if (s.link)
        pc_write_link(annot, *s.link, pages.lookup());
    // The file specification is made as its own indirect object. pc_write_filespec is given only
    // the name, so the EF dictionary with the embedded stream is added through the kit object
    // beneath it, before the annotation is tied to it.
    if (s.media) {
        auto& kit_annot = static_cast<kit::PcDictionary&>(annot);
        kit::Document& doc = kit_annot.document();
        auto filespec = annot.new_indirect_dictionary();
        pc_write_filespec(*filespec, *s.media);
        kit::Obj ef = doc.new_dict();
        ef.put("F", doc.add_stream(doc.new_dict(), std::vector<unsigned char>(s.media->begin(), s.media->end()), true));
        kit::Obj spec_obj = static_cast<kit::PcDictionary&>(*filespec).obj();
        spec_obj.put("EF", ef);
        pc_write_rich_media(annot, *filespec, *s.media);
    }
}

// like is the sample that was written. Parts guarded by it are read only when the row set them, so
// an entry that another writer puts under the same key, such as C or DA, does not count as a
// difference. Quads, ink, Measure, group and media are read without that guard, so an unexpected
// one fails the row.
Sample read(const pc_dictionary& annot, const Sample& like, const Pages& pages = {})
{
    Sample s;
    s.kind = pc_read_annotation_kind(annot);
    s.common = pc_read_common(annot);
    // Copied from the row, so rotation takes no part in the comparison.
    s.common.rotation_radians = like.common.rotation_radians;
    s.markup = pc_read_markup(annot);
    if (like.stroke)
        s.stroke = pc_read_color(annot, "C", "CA");
    if (like.fill)
        s.fill = pc_read_color(annot, "IC", "FillOpacity");
    // The kind alone decides here, so every Line row has to set line, and every PolyLine or
    // Polygon row has to set poly.
    if (s.kind == pc_annotation_kind::Line)
        s.line = pc_read_line(annot);
    if (s.kind == pc_annotation_kind::PolyLine || s.kind == pc_annotation_kind::Polygon)
        s.poly = pc_read_poly(annot, s.kind == pc_annotation_kind::Polygon);
    s.quads = pc_read_quads(annot);
    if (auto m = annot.get_dictionary("Measure"))
        s.measure = pc_read_measure(*m);
    if (auto da = annot.get_string("DA"); da && like.da)
        s.da = pc_parse_da(*da);
    if (auto group = pc_read_group(annot))
        s.group_members = group->member_ids;
    if (like.border)
        s.border = pc_read_border(annot);
    if (like.cloudy)
        s.cloudy = pc_read_cloudy(annot);
    s.ink = pc_read_ink_list(annot);
    if (s.kind == pc_annotation_kind::FreeText || s.kind == pc_annotation_kind::FreeTextCallout)
        if (like.free_text)
            s.free_text = pc_read_free_text(annot);
    if (s.kind == pc_annotation_kind::Link && like.link)
        s.link = pc_read_link(annot, pages.number());
    if (auto asset = pc_read_rich_media_asset(annot)) {
        auto& filespec = static_cast<kit::PcDictionary&>(*asset->filespec);
        const auto bytes = filespec.obj().get("EF").get("F").stream_bytes();
        // media is set only when the stored bytes equal the stored name. Any mismatch leaves it
        // empty, and the comparison with the row then fails.
        if (std::string(bytes.begin(), bytes.end()) == asset->name)
            s.media = asset->name;
    }
    return s;
}

pc_common_entries common(const char* id)
{
    pc_common_entries c;
    c.bounds = {10, 20, 110.5, 220.25};
    // Characters outside ASCII make the text encoding part of the round trip.
    c.contents = "Notiz: Größe ½";
    c.id = id;
    // The last value is the zone offset in minutes: 630 is +10:30, so this moment is 13:29:59 UTC.
    // The half hour shows up any code that keeps whole hours only.
    c.modified = pc_date{2024, 1, 31, 23, 59, 59, true, 630};
    return c;
}

std::vector<Sample> rows()
{
    // Alpha comes first, then red, green and blue. The last test shows it: {255, 255, 0, 0} gives
    // 1 0 0 in the DA string.
    const pc_rgba red{255, 255, 0, 0};
    // 128 / 255 is about 0.50196, so these components come back as 128 only if enough decimals are
    // stored and the reader rounds.
    const pc_rgba teal{128, 0, 128, 128};
    const pc_number_format cm{0.25, "cm", "", " cm", false, 2, pc_number_format_kind::Round};
    pc_measure measure;
    measure.ratio_label = "1 cm = 4 m";
    measure.x = std::vector<pc_number_format>{cm};
    // A measure written with x alone reads back with y equal to x, as the viewport check below
    // expects, so a row that left y unset would not compare equal.
    measure.y = measure.x;
    measure.distance = std::vector<pc_number_format>{cm};
    measure.area = std::vector<pc_number_format>{};
    const pc_quad q{{0, 0}, {10, 0}, {10, 5}, {0, 5}};

    std::vector<Sample> out;
    // The reference points into out and is good only until the next add, because push_back may
    // move the elements. Each row is therefore finished before another is added.
    auto add = [&](pc_annotation_kind kind, const char* id) -> Sample& {
        Sample s;
        s.kind = kind;
        s.common = common(id);
        s.markup = {"Ann", 1};
        out.push_back(s);
        return out.back();
    };
    {
        Sample& s = add(pc_annotation_kind::Rectangle, "rect");
        s.common.created = pc_date{2024, 1, 31, 17, 45, 0, true, 630};
        s.stroke = red;
        s.fill = teal;
        s.measure = measure;
        s.border = pc_border{2.5, std::vector<double>{4, 2}, "Cloud"};
        s.cloudy = true;
    }
    add(pc_annotation_kind::RedactionPreview, "redact-preview").fill = teal;
    {
        Sample& s = add(pc_annotation_kind::Ellipse, "ellipse");
        s.common.created = pc_date{2024, 1, 31, 17, 45, 0, true, -300};
        s.markup.opacity = 0.5;
        s.border = pc_border{1, std::vector<double>{}, "None"};
        // Set to false, which is not the same as unset: the border effect writer runs with false,
        // and the reader must return false.
        s.cloudy = false;
    }
    {
        Sample& s = add(pc_annotation_kind::Line, "line");
        // The two ends differ, so swapping start and end would show.
        s.line = pc_line_entries{{1, 2}, {30.5, 40}, pc_line_end::ArrowOpen, pc_line_end::ArrowClosedReversed,
                                 "ArrowRightClosed"};
    }
    {
        Sample& s = add(pc_annotation_kind::PolyLine, "polyline");
        // In this and the next two poly rows the first flag is false for a polyline and true for a
        // polygon, like the argument read passes. The other three flags vary from row to row, so
        // mixing them up would show.
        s.poly = pc_poly_entries{{{0, 0}, {10, 10}, {20, 0}}, false, true, true, false, "Dotted"};
        s.measure = measure;
    }
    add(pc_annotation_kind::PolyLine, "polyline-plain").poly =
        pc_poly_entries{{{0, 0}, {5, 5}}, false, false, false, true, ""};
    {
        Sample& s = add(pc_annotation_kind::Polygon, "polygon");
        s.poly = pc_poly_entries{{{0, 0}, {10, 10}, {20, 0}}, true, true, false, true, ""};
        s.measure = measure;
    }
    // Two strokes, the second of a single point, so both the split between strokes and a one-point
    // stroke must survive.
    add(pc_annotation_kind::Path, "ink").ink = {{{1, 1}, {2.5, 3}, {4, 2}}, {{5, 5}}};
    add(pc_annotation_kind::TextHighlight, "highlight").quads = {q, pc_quad{{0, 10}, {8, 10}, {8, 14}, {0, 14}}};
    add(pc_annotation_kind::TextRedactionPreview, "text-redact").quads = {q};
    add(pc_annotation_kind::TextUnderline, "underline").quads = {q};
    add(pc_annotation_kind::TextStrikeout, "strikeout").quads = {q};
    add(pc_annotation_kind::TextSquiggly, "squiggly").quads = {q};
    add(pc_annotation_kind::FreeText, "freetext").da = pc_da{pc_rgba{255, 255, 0, 0}, "Helv", 12};
    add(pc_annotation_kind::FreeTextCallout, "callout").da = pc_da{pc_rgba{255, 0, 0, 255}, "Cour", 10.5};
    // These two rows set free_text and leave da unset, so read checks them through
    // pc_read_free_text and ignores any DA string it finds.
    add(pc_annotation_kind::FreeText, "freetext-box").free_text =
        pc_free_text_entries{red, teal, "Helv", 14, "font-size: 14pt", std::nullopt};
    add(pc_annotation_kind::FreeTextCallout, "callout-box").free_text = pc_free_text_entries{
        pc_rgba{255, 0, 0, 255}, pc_rgba{255, 255, 255, 255}, "Cour", 10.5, "",
        pc_callout{{12, 22}, {20, 30}, {30, 40}, pc_line_end::ArrowOpen, {30, 40, 100, 200}}};
    add(pc_annotation_kind::Note, "note");
    // A link kind with only a stroke colour. read skips pc_read_link here because the row has no
    // link part.
    add(pc_annotation_kind::Link, "link").stroke = pc_rgba{255, 0, 0, 255};
    {
        pc_link_entries page;
        page.kind = pc_link_kind::Page;
        // Written through Pages::lookup and read back through Pages::number, so 1 has to survive
        // the way to a page object and back.
        page.target_page = 1;
        page.border = pc_link_border::Dashed;
        page.border_width = 2;
        page.dash = std::vector<double>{3, 1};
        page.highlight = pc_link_highlight::Outline;
        page.color = red;
        add(pc_annotation_kind::Link, "link-page").link = page;
        pc_link_entries web;
        web.kind = pc_link_kind::Website;
        web.web_address = "https://example.com/a?b=1";
        web.border = pc_link_border::Underline;
        web.color = pc_rgba{255, 0, 0, 255};
        add(pc_annotation_kind::Link, "link-web").link = web;
        pc_link_entries area;
        area.kind = pc_link_kind::AreaInDocument;
        area.target_page = 1;
        area.destination_area = {5, 6, 70, 80};
        area.border = pc_link_border::Solid;
        area.color = pc_rgba{255, 0, 255, 0};
        add(pc_annotation_kind::Link, "link-area").link = area;
    }
    add(pc_annotation_kind::Snapshot, "snapshot");
    add(pc_annotation_kind::EraseContent, "erase");
    add(pc_annotation_kind::RichMedia, "media").media = "clip ä.mp4";
    add(pc_annotation_kind::Rectangle, "group-primary").group_members = {"rect", "ellipse"};
    return out;
}

// GoogleTest builds a new fixture for each test, so the tests do not share a ScratchDir.
class KitAnnotationConventions : public ::testing::Test {
protected:
    kit_test::ScratchDir scratch;
};

TEST_F(KitAnnotationConventions, EveryRowRoundTripsThroughASavedFile)
{
    const auto samples = rows();
    const auto path = scratch.file("annots.pdf");
    {
        kit::Document doc = kit::Document::open_bytes(kit_test::to_bytes(kit_test::simple_pdf(1)));
        kit::Obj page = doc.page(0).object();
        kit::Obj annots = doc.new_array();
        page.put("Annots", annots);
        kit::PcDictionary page_dict(doc, page);
        // Kept beyond the loop because the group member written after it needs the rectangle's
        // dictionary.
        std::unique_ptr<pc_dictionary> primary;
        const Pages pages{&page_dict};
        for (const auto& s : samples) {
            auto annot = page_dict.new_indirect_dictionary();
            write(*annot, s, pages);
            annot->put_reference("P", page_dict);
            // The rows go in by their order in samples and the group member comes last. The
            // reading half finds them by index, so this order must stay.
            annots.push(static_cast<kit::PcDictionary&>(*annot).obj());
            // Moved only as the last step of the round, since annot is null afterwards.
            if (s.common.id == "rect")
                primary = std::move(annot);
        }
        // A member of the rectangle's group.
        auto member = page_dict.new_indirect_dictionary();
        Sample m;
        m.kind = pc_annotation_kind::Ellipse;
        m.common = common("member");
        write(*member, m);
        pc_write_group_member(*member, *primary);
        annots.push(static_cast<kit::PcDictionary&>(*member).obj());
        // A viewport with a measure and one without.
        auto vp = page_dict.put_array("VP");
        pc_measure measure;
        measure.ratio_label = "1 in = 1 ft";
        // Only x is set, which lets the reading half check what y becomes.
        measure.x = std::vector<pc_number_format>{pc_number_format{}};
        pc_write_viewport(*vp->push_dictionary(), pc_viewport_entries{{0, 0, 300, 200}, "Plan", "vp1", measure});
        pc_write_viewport(*vp->push_dictionary(), pc_viewport_entries{{10, 10, 20, 20}, "", "", std::nullopt});
        doc.save_full(path.string());
    }
    if (kit_test::have_qpdf()) {
        std::string output;
        // qpdf --check also returns a nonzero status for mere warnings, so those fail the test
        // too.
        EXPECT_EQ(run_qpdf("--check '" + path.string() + "'", &output), 0) << output;
    }
    kit::Document doc = kit::Document::open(path.string());
    kit::Obj annots = doc.page(0).object().get("Annots");
    // Fatal on a mismatch, because the loop and the member check index the array by these counts.
    // The extra one is the group member.
    ASSERT_EQ(annots.size(), static_cast<int>(samples.size()) + 1);
    kit::PcDictionary page_dict(doc, doc.page(0).object());
    const Pages pages{&page_dict};
    for (std::size_t i = 0; i < samples.size(); ++i) {
        kit::PcDictionary annot(doc, annots.at(static_cast<int>(i)));
        EXPECT_EQ(read(annot, samples[i], pages), samples[i]) << samples[i].common.id;
    }
    auto vp = page_dict.get_array("VP");
    ASSERT_TRUE(vp && vp->size() == 2);
    const auto with = pc_read_viewport(*vp->get_dictionary(0));
    ASSERT_TRUE(with && with->measure);
    EXPECT_EQ(with->name, "Plan");
    EXPECT_EQ(with->measure->ratio_label, "1 in = 1 ft");
    EXPECT_EQ(with->measure->y, with->measure->x);
    const auto without = pc_read_viewport(*vp->get_dictionary(1));
    ASSERT_TRUE(without);
    EXPECT_FALSE(without->measure);
    EXPECT_FALSE(vp->get_dictionary(1)->has("Measure"));
    kit::PcDictionary member(doc, annots.at(static_cast<int>(samples.size())));
    // The member holds no id of the rectangle's own; "rect" has to be found by following IRT to
    // the primary, and a member lists no members itself.
    EXPECT_EQ(pc_read_group(member), (pc_group{"rect", {}}));
    EXPECT_TRUE(member.is_reference("IRT"));
}

TEST_F(KitAnnotationConventions, DictionariesAsQpdfSeesThem)
{
    if (!kit_test::have_qpdf())
        GTEST_SKIP() << "qpdf absent";
    const auto path = scratch.file("json.pdf");
    {
        kit::Document doc = kit::Document::open_bytes(kit_test::to_bytes(kit_test::simple_pdf(1)));
        kit::Obj catalog = doc.catalog();
        kit::PcDictionary root(doc, catalog);
        auto annot = root.new_indirect_dictionary();
        pc_common_entries c;
        c.created = pc_date{2024, 1, 31, 17, 45, 0, true, 630};
        pc_write_common(*annot, c);
        annot->put_string("DA", pc_free_text_da(pc_rgba{255, 255, 0, 0}, "Helv", 12));
        pc_write_group_primary(*annot, {"a", "b"});
        pc_write_quads(*annot, {pc_quad{{1, 2}, {3, 2}, {3, 4}, {1, 4}}});
        // A full save keeps what the trailer reaches. Without this entry in the catalog the
        // annotation would be missing from the file, and so from the JSON.
        root.put_reference("KvTestAnnot", *annot);
        auto west = root.new_indirect_dictionary();
        pc_common_entries w;
        // -300 minutes is -05:00. The one-digit month, day, hour and minute must be padded: 9:05
        // on 4 July becomes 20240704090500-05'00'.
        w.created = pc_date{2024, 7, 4, 9, 5, 0, true, -300};
        pc_write_common(*west, w);
        root.put_reference("KvTestAnnotWest", *west);
        doc.save_full(path.string());
    }
    std::string json;
    ASSERT_EQ(run_qpdf("--json=1 --json-key=objects '" + path.string() + "'", &json), 0) << json;
    // The group's member ids appear with a leading slash, which is how qpdf prints names; "Group"
    // has none and so is a string.
    for (const char* expected : {"\"/CreationDate\": \"D:20240131174500+10'30'\"",
                                 "\"/CreationDate\": \"D:20240704090500-05'00'\"",
                                 "\"/DA\": \"1 0 0 RG  1 0 0 rg  /Helv 12 Tf\"",
                                 "\"/GroupNesting\": [\n", "\"Group\"", "\"/a\"", "\"/b\""}) {
        EXPECT_NE(json.find(expected), std::string::npos) << expected;
    }
    // QuadPoints: upper-left, upper-right, lower-left, lower-right.
    const auto at = json.find("\"/QuadPoints\"");
    ASSERT_NE(at, std::string::npos);
    // Cuts from the key up to the first closing bracket, which takes in just this array.
    std::string quad = json.substr(at, json.find(']', at) - at);
    std::string digits;
    // Joining the digits hides spacing and line breaks, and works because every coordinate is a
    // one-digit whole number. A value printed as 4.0 would add a digit and fail.
    for (char ch : quad)
        if (ch >= '0' && ch <= '9')
            digits += ch;
    // Read in pairs: (1,4), (3,4), (1,2), (3,2). The quad was given as (1,2), (3,2), (3,4), (1,4),
    // so the writer has to reorder the corners and not just copy them.
    EXPECT_EQ(digits, "14341232");
}

} // namespace

} // namespace kit_annotation_conventions_test
