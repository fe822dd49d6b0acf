// Annotations written through the conventions into kit dictionaries, saved,
// checked by qpdf, reopened and read back the same.
#include "KvTesting/Pdf/PdfTestFiles.h"

#include "kit_document.h"
#include "kit_pc_dictionary.h"
#include "pc_annotation_conventions.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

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
    std::vector<std::string> group_members;
    friend bool operator==(const Sample&, const Sample&) = default;
};

void write(pc_dictionary& annot, const Sample& s)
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
}

Sample read(const pc_dictionary& annot, const Sample& like)
{
    Sample s;
    s.kind = pc_read_annotation_kind(annot);
    s.common = pc_read_common(annot);
    s.common.rotation_radians = like.common.rotation_radians;
    s.markup = pc_read_markup(annot);
    if (like.stroke)
        s.stroke = pc_read_color(annot, "C", "CA");
    if (like.fill)
        s.fill = pc_read_color(annot, "IC", "FillOpacity");
    if (s.kind == pc_annotation_kind::Line)
        s.line = pc_read_line(annot);
    if (s.kind == pc_annotation_kind::PolyLine || s.kind == pc_annotation_kind::Polygon)
        s.poly = pc_read_poly(annot, s.kind == pc_annotation_kind::Polygon);
    s.quads = pc_read_quads(annot);
    if (auto m = annot.get_dictionary("Measure"))
        s.measure = pc_read_measure(*m);
    if (auto da = annot.get_string("DA"))
        s.da = pc_parse_da(*da);
    if (auto group = pc_read_group(annot))
        s.group_members = group->member_ids;
    return s;
}

pc_common_entries common(const char* id)
{
    pc_common_entries c;
    c.bounds = {10, 20, 110.5, 220.25};
    c.contents = "Notiz: Größe ½";
    c.id = id;
    c.modified = pc_date{2024, 1, 31, 23, 59, 59, true, 630};
    return c;
}

std::vector<Sample> rows()
{
    const pc_rgba red{255, 255, 0, 0};
    const pc_rgba teal{128, 0, 128, 128};
    const pc_number_format cm{0.25, "cm", "", " cm", false, 2, pc_number_format_kind::Round};
    pc_measure measure;
    measure.ratio_label = "1 cm = 4 m";
    measure.x = std::vector<pc_number_format>{cm};
    measure.y = measure.x;
    measure.distance = std::vector<pc_number_format>{cm};
    measure.area = std::vector<pc_number_format>{};
    const pc_quad q{{0, 0}, {10, 0}, {10, 5}, {0, 5}};

    std::vector<Sample> out;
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
    }
    add(pc_annotation_kind::RedactionPreview, "redact-preview").fill = teal;
    {
        Sample& s = add(pc_annotation_kind::Ellipse, "ellipse");
        s.common.created = pc_date{2024, 1, 31, 17, 45, 0, true, -300};
        s.markup.opacity = 0.5;
    }
    {
        Sample& s = add(pc_annotation_kind::Line, "line");
        s.line = pc_line_entries{{1, 2}, {30.5, 40}, pc_line_end::ArrowOpen, pc_line_end::ArrowClosedReversed,
                                 "ArrowRightClosed"};
    }
    {
        Sample& s = add(pc_annotation_kind::PolyLine, "polyline");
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
    add(pc_annotation_kind::Path, "ink");
    add(pc_annotation_kind::TextHighlight, "highlight").quads = {q, pc_quad{{0, 10}, {8, 10}, {8, 14}, {0, 14}}};
    add(pc_annotation_kind::TextRedactionPreview, "text-redact").quads = {q};
    add(pc_annotation_kind::TextUnderline, "underline").quads = {q};
    add(pc_annotation_kind::TextStrikeout, "strikeout").quads = {q};
    add(pc_annotation_kind::TextSquiggly, "squiggly").quads = {q};
    add(pc_annotation_kind::FreeText, "freetext").da = pc_da{pc_rgba{255, 255, 0, 0}, "Helv", 12};
    add(pc_annotation_kind::FreeTextCallout, "callout").da = pc_da{pc_rgba{255, 0, 0, 255}, "Cour", 10.5};
    add(pc_annotation_kind::Note, "note");
    add(pc_annotation_kind::Link, "link").stroke = pc_rgba{255, 0, 0, 255};
    add(pc_annotation_kind::Snapshot, "snapshot");
    add(pc_annotation_kind::EraseContent, "erase");
    add(pc_annotation_kind::RichMedia, "media");
    add(pc_annotation_kind::Rectangle, "group-primary").group_members = {"rect", "ellipse"};
    return out;
}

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
        std::unique_ptr<pc_dictionary> primary;
        for (const auto& s : samples) {
            auto annot = page_dict.new_indirect_dictionary();
            write(*annot, s);
            annot->put_reference("P", page_dict);
            annots.push(static_cast<kit::PcDictionary&>(*annot).obj());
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
        doc.save_full(path.string());
    }
    if (kit_test::have_qpdf()) {
        std::string output;
        EXPECT_EQ(run_qpdf("--check '" + path.string() + "'", &output), 0) << output;
    }
    kit::Document doc = kit::Document::open(path.string());
    kit::Obj annots = doc.page(0).object().get("Annots");
    ASSERT_EQ(annots.size(), static_cast<int>(samples.size()) + 1);
    for (std::size_t i = 0; i < samples.size(); ++i) {
        kit::PcDictionary annot(doc, annots.at(static_cast<int>(i)));
        EXPECT_EQ(read(annot, samples[i]), samples[i]) << samples[i].common.id;
    }
    kit::PcDictionary member(doc, annots.at(static_cast<int>(samples.size())));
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
        root.put_reference("KvTestAnnot", *annot);
        doc.save_full(path.string());
    }
    std::string json;
    ASSERT_EQ(run_qpdf("--json=1 --json-key=objects '" + path.string() + "'", &json), 0) << json;
    for (const char* expected : {"\"/CreationDate\": \"D:20240131174500+10'30'\"",
                                 "\"/DA\": \"1 0 0 RG  1 0 0 rg  /Helv 12 Tf\"",
                                 "\"/GroupNesting\": [\n", "\"Group\"", "\"/a\"", "\"/b\""}) {
        EXPECT_NE(json.find(expected), std::string::npos) << expected;
    }
    // QuadPoints: upper-left, upper-right, lower-left, lower-right.
    const auto at = json.find("\"/QuadPoints\"");
    ASSERT_NE(at, std::string::npos);
    std::string quad = json.substr(at, json.find(']', at) - at);
    std::string digits;
    for (char ch : quad)
        if (ch >= '0' && ch <= '9')
            digits += ch;
    EXPECT_EQ(digits, "14341232");
}

} // namespace
