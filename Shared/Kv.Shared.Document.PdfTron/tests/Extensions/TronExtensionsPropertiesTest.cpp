// Each single-entry writer on an annotation of a real page: the entry is
// written, the neighbouring entries stay, the saved file is sound and reads
// back the same.
#include "Kv.Shared.Document.PdfTron/Extensions/TronExtensions.h"

#include "Kv.Shared.Diagnostics/ArgumentOutOfRangeException.h"
#include "Kv.Shared.Types/Geometry/PathFigure2D.h"
#include "Kv.Shared.Types/Geometry/PathGeometry2D.h"
#include "KvTesting/Pdf/PdfTestFiles.h"
#include "kit_pc_dictionary.h"
#include "pc_annotation_conventions.h"
#include "pc_ink_entries.h"

#include <gtest/gtest.h>

#include <functional>
#include <numbers>

namespace tron_extensions_properties_test {

namespace {

using Kestrova::Shared::Document::TextStyle;
using Kestrova::Shared::Document::PdfTron::Extensions::TronExtensions;
using Kestrova::Shared::Types::Color::ColorComponents;
using Kestrova::Shared::Types::Geometry::Point2D;
namespace En = Kestrova::Shared::Types::Geometry::Enumerations;
namespace DocEn = Kestrova::Shared::Document::Enumerations;

// One case of the table. The test runs write once but check twice, on the live document and on the
// reopened file, so check may rely on nothing but the dictionary it is given.
struct Row {
    const char* name;
    // Writes on the annotation; primary is another annotation of the page.
    std::function<void(kit::Document&, const kit::Obj& annot, const kit::Obj& primary)> write;
    // Checks the annotation, in the document written and after reopening.
    std::function<void(const pc_dictionary& annot)> check;
};

// The day, the minutes and the offset of +01:00 are fixed, so Date(9) is 09:30:05+01:00. The time
// has whole seconds because a PDF date has no field for milliseconds, and a finer value would not
// read back equal.
QDateTime Date(int hour) { return QDateTime(QDate(2025, 3, 14), QTime(hour, 30, 5), Qt::OffsetFromUTC, 3600); }

// The position of a row sets the number in its file name. Each row gets a fresh document, so rows
// don't depend on one another, and a writer that needs earlier state has to set it up itself.
std::vector<Row> Rows()
{
    return {
        {"SetStrokeThickness keeps the dash",
         [](kit::Document& d, const kit::Obj& a, const kit::Obj&) {
             // The dash goes in first, so the width writer meets a border dictionary that already
             // has content and must not replace it.
             TronExtensions::SetDashedLineStyle(d, a, {4, 2});
             TronExtensions::SetStrokeThickness(d, a, 2.5);
         },
         [](const pc_dictionary& a) {
             EXPECT_EQ(TronExtensions::GetStrokeThickness(a), 2.5);
             EXPECT_EQ(TronExtensions::GetDashedLineStyle(a), (std::vector<double>{4, 2}));
         }},
        {"SetStrokeThickness never below 0",
         [](kit::Document& d, const kit::Obj& a, const kit::Obj&) { TronExtensions::SetStrokeThickness(d, a, -3); },
         [](const pc_dictionary& a) { EXPECT_EQ(a.get_dictionary("BS")->get_number("W"), 0.0); }},
        {"SetStrokeColor",
         [](kit::Document& d, const kit::Obj& a, const kit::Obj&) {
             // The arguments are red, green, blue and alpha, so the alpha here is 102.
             TronExtensions::SetStrokeColor(d, a, ColorComponents(255, 0, 51, 102));
         },
         [](const pc_dictionary& a) {
             EXPECT_EQ(TronExtensions::GetStrokeColor(a), ColorComponents(255, 0, 51, 102));
             // The opacity is stored apart from the colour as 102 / 255 = 0.4. A float can't hold
             // 0.4 exactly, hence the tolerance.
             EXPECT_NEAR(*a.get_number("CA"), 0.4, 1e-6); // stored as a float
         }},
        {"SetFillColor",
         [](kit::Document& d, const kit::Obj& a, const kit::Obj&) {
             TronExtensions::SetFillColor(d, a, ColorComponents(0, 128, 255, 255));
         },
         [](const pc_dictionary& a) {
             EXPECT_EQ(TronExtensions::GetFillColor(a), ColorComponents(0, 128, 255, 255));
             // An alpha of 255 gives 255 / 255 = 1.0, which a float holds exactly, so plain
             // equality is enough. The fill has its own opacity entry and does not share CA with
             // the stroke.
             EXPECT_EQ(a.get_number("FillOpacity"), 1.0);
         }},
        {"SetCloudy",
         [](kit::Document& d, const kit::Obj& a, const kit::Obj&) { TronExtensions::SetCloudy(d, a, true, 2); },
         [](const pc_dictionary& a) {
             EXPECT_TRUE(TronExtensions::IsCloudy(a));
             EXPECT_EQ(a.get_dictionary("BE")->get_number("I"), 2.0);
         }},
        {"SetCloudy off",
         [](kit::Document& d, const kit::Obj& a, const kit::Obj&) {
             // Switching the effect on first makes the second call overwrite an existing entry
             // instead of starting from nothing.
             TronExtensions::SetCloudy(d, a, true, 2);
             TronExtensions::SetCloudy(d, a, false, 0);
         },
         [](const pc_dictionary& a) {
             EXPECT_FALSE(TronExtensions::IsCloudy(a));
             // Switching off leaves the BE dictionary in place and changes its style name to S.
             EXPECT_EQ(a.get_dictionary("BE")->get_name("S"), "S");
         }},
        {"SetDashedLineStyle empty is solid",
         [](kit::Document& d, const kit::Obj& a, const kit::Obj&) {
             TronExtensions::SetDashedLineStyle(d, a, {3, 1});
             // The earlier dash of 3 and 1 has to be removed by this call, not merely left
             // unwritten.
             TronExtensions::SetDashedLineStyle(d, a, {});
         },
         [](const pc_dictionary& a) {
             // A border whose style is still D but has no array reads as the dash 3, 3. An empty
             // result therefore also shows that the style name was changed along with the array.
             EXPECT_TRUE(TronExtensions::GetDashedLineStyle(a).empty());
             EXPECT_FALSE(a.get_dictionary("BS")->has("D"));
         }},
        {"SetCustomBorderStyle keeps the width",
         [](kit::Document& d, const kit::Obj& a, const kit::Obj&) {
             // A missing width reads as 1, so 3 can tell a width that was kept from one that was
             // lost.
             TronExtensions::SetStrokeThickness(d, a, 3);
             TronExtensions::SetCustomBorderStyle(d, a, En::BorderStyle::Cloud);
         },
         [](const pc_dictionary& a) {
             EXPECT_EQ(TronExtensions::GetCustomBorderStyle(a), En::BorderStyle::Cloud);
             EXPECT_EQ(TronExtensions::GetStrokeThickness(a), 3.0);
         }},
        {"SetLinePattern",
         [](kit::Document& d, const kit::Obj& a, const kit::Obj&) {
             TronExtensions::SetLinePattern(d, a, DocEn::LinePattern::ArrowUpClosed);
         },
         [](const pc_dictionary& a) {
             EXPECT_EQ(TronExtensions::GetLinePattern(a), DocEn::LinePattern::ArrowUpClosed);
             // The pattern is stored under the spelling of its enumerator, so renaming an
             // enumerator would change what is written to files.
             EXPECT_EQ(a.get_string("LinePatternName"), "ArrowUpClosed");
         }},
        {"SetLinePattern None erases it",
         [](kit::Document& d, const kit::Obj& a, const kit::Obj&) {
             // A real pattern is written first, so the call with None has an entry to erase. A
             // missing entry reads back as None.
             TronExtensions::SetLinePattern(d, a, DocEn::LinePattern::LinePerpendicular);
             TronExtensions::SetLinePattern(d, a, DocEn::LinePattern::None);
         },
         [](const pc_dictionary& a) { EXPECT_FALSE(a.has("LinePatternName")); }},
        {"SetVertices",
         [](kit::Document& d, const kit::Obj& a, const kit::Obj&) {
             TronExtensions::SetVertices(d, a, {Point2D(1, 2), Point2D(30, 4), Point2D(50, 60)}, false);
         },
         [](const pc_dictionary& a) {
             EXPECT_EQ(TronExtensions::GetVertices(a), (std::vector<Point2D>{{1, 2}, {30, 4}, {50, 60}}));
         }},
        {"SetInkPaths",
         [](kit::Document& d, const kit::Obj& a, const kit::Obj&) {
             // This dictionary is never attached to the page. It serves to build a path geometry
             // through the ink reader, which saves assembling figures and segments by hand.
             kit::PcDictionary scratch(d, d.new_dict());
             pc_write_ink_list(scratch, {{{1, 1}, {2, 3}, {4, 2}}, {{5, 5}, {6, 7}}});
             // The geometry returned by GetInkPaths is a temporary that lives until the end of
             // this statement, so the raw pointer is valid for the duration of the call.
             TronExtensions::SetInkPaths(d, a, TronExtensions::GetInkPaths(scratch).get());
         },
         [](const pc_dictionary& a) {
             const auto paths = TronExtensions::GetInkPaths(a);
             ASSERT_TRUE(paths);
             ASSERT_EQ(paths->Figures().size(), 2u);
             EXPECT_EQ(paths->Figures()[0]->StartPoint(), Point2D(1, 1));
             // The first point of a stroke becomes the start point and each later one a segment,
             // so three points give two segments.
             EXPECT_EQ(paths->Figures()[0]->Segments().size(), 2u);
             EXPECT_EQ(paths->Figures()[1]->Segments().back()->Point(), Point2D(6, 7));
         }},
        {"SetRotation",
         [](kit::Document& d, const kit::Obj& a, const kit::Obj&) {
             // The argument is in radians while the entry holds degrees with the opposite sign: pi
             // / 2 is stored as -90.
             TronExtensions::SetRotation(d, a, std::numbers::pi / 2);
         },
         [](const pc_dictionary& a) { EXPECT_DOUBLE_EQ(*a.get_number("Rotation"), -90.0); }},
        {"SetCreationDate",
         [](kit::Document& d, const kit::Obj& a, const kit::Obj&) { TronExtensions::SetCreationDate(d, a, Date(9)); },
         [](const pc_dictionary& a) { EXPECT_EQ(TronExtensions::GetCreationDate(a), Date(9)); }},
        {"SetCreationDate none erases it",
         [](kit::Document& d, const kit::Obj& a, const kit::Obj&) {
             TronExtensions::SetCreationDate(d, a, Date(9));
             TronExtensions::SetCreationDate(d, a, std::nullopt);
         },
         [](const pc_dictionary& a) { EXPECT_FALSE(a.has("CreationDate")); }},
        {"SetModificationDate",
         [](kit::Document& d, const kit::Obj& a, const kit::Obj&) {
             // The modification date reader falls back to the creation date. With different hours
             // in the two entries, a missing M would show up as 9 instead of 11.
             TronExtensions::SetCreationDate(d, a, Date(9));
             TronExtensions::SetModificationDate(d, a, Date(11));
         },
         [](const pc_dictionary& a) {
             EXPECT_EQ(TronExtensions::GetModificationDate(a), Date(11));
             EXPECT_EQ(TronExtensions::GetCreationDate(a), Date(9));
         }},
        {"SetGroupMember",
         [](kit::Document& d, const kit::Obj& a, const kit::Obj& primary) {
             TronExtensions::SetGroupMember(d, a, primary);
         },
         [](const pc_dictionary& a) {
             const auto group = pc_read_group(a);
             ASSERT_TRUE(group);
             // The group is identified by the NM text of the primary annotation, which the test
             // sets when it builds the page.
             EXPECT_EQ(group->primary_id, "primary");
             EXPECT_EQ(a.get_name("RT"), "Group");
         }},
        {"SetGroupPrimaryMember",
         [](kit::Document& d, const kit::Obj& a, const kit::Obj&) {
             // The list includes the annotation's own id, and the check expects the ids back in
             // the order given here.
             TronExtensions::SetGroupPrimaryMember(d, a, {"annot", "primary"});
         },
         [](const pc_dictionary& a) {
             const auto group = pc_read_group(a);
             ASSERT_TRUE(group);
             EXPECT_EQ(group->member_ids, (std::vector<std::string>{"annot", "primary"}));
         }},
        {"SetDefaultTextStyle",
         [](kit::Document& d, const kit::Obj& a, const kit::Obj&) {
             TextStyle style = TextStyle::ToTextStyle(QStringLiteral("font-family: Courier; font-size: 9pt"));
             // The alignment is set apart from the parsed text, so the check also shows that it is
             // written together with the font family and size.
             style.SetTextAlignment(En::HorizontalAlignment::Center);
             TronExtensions::SetDefaultTextStyle(d, a, style);
         },
         [](const pc_dictionary& a) {
             const auto style = TronExtensions::GetDefaultTextStyle(a);
             ASSERT_TRUE(style);
             EXPECT_EQ(style->FontFamily(), QStringLiteral("Courier"));
             EXPECT_EQ(style->FontSize(), 9);
             EXPECT_EQ(style->TextAlignment(), En::HorizontalAlignment::Center);
         }},
    };
}

// Every row passes through the same steps: build a page with two annotations, write, check in
// memory, save, check the file's structure, then reopen and check again.
TEST(TronExtensionsPropertiesTest, EachWriterWritesItsEntryAndTheSavedFileReadsItBack)
{
    // These defaults are static state of TextStyle, so they are set before any row parses or reads
    // a style.
    TextStyle::SetDefaultTextStyles(QStringLiteral("Arial"), QStringLiteral("Helvetica"));
    kit_test::ScratchDir scratch;
    int number = 0;
    for (const Row& row : Rows()) {
        SCOPED_TRACE(row.name);
        const auto path = scratch.file("property-" + std::to_string(++number) + ".pdf");
        {
            // The inner scope ends the life of this document before the saved file is opened
            // again, so the second check can't see anything held in memory.
            kit::Document doc = kit::Document::open_bytes(kit_test::to_bytes(kit_test::simple_pdf(1)));
            kit::Obj annots = doc.new_array();
            // The order matters: index 0 is the primary annotation and index 1 the one under test,
            // both here and after reopening.
            for (const char* id : {"primary", "annot"}) {
                kit::Obj annot = doc.new_dict();
                kit::PcDictionary dict(doc, annot);
                pc_write_annotation_kind(dict, pc_annotation_kind::Rectangle);
                pc_write_rect(dict, "Rect", pc_rect{10, 10, 60, 40});
                dict.put_text("NM", id);
                annots.push(doc.add_object(annot));
            }
            doc.page(0).object().put("Annots", annots);
            // The annotations are fetched back through the page, so the writer works on what the
            // page really holds and not on the handles used to build it.
            const kit::Obj stored = doc.page(0).object().get("Annots");
            const kit::Obj annot = stored.at(1);
            row.write(doc, annot, stored.at(0));
            row.check(kit::PcDictionary(doc, annot));
            EXPECT_EQ(kit::PcDictionary(doc, annot).get_text("NM"), "annot") << "the other entries stay";
            doc.save_full(path.string());
        }
        // Without qpdf on the machine the structural check is skipped, while the reading back
        // below still runs. The quotes keep a path with spaces in one argument.
        if (kit_test::have_qpdf()) {
            std::string output;
            EXPECT_EQ(kit_test::run_qpdf("--check '" + path.string() + "'", &output), 0) << output;
        }
        kit::Document reopened = kit::Document::open(path.string());
        row.check(kit::PcDictionary(reopened, reopened.page(0).object().get("Annots").at(1)));
    }
}

// The style is checked before the border dictionary is created, so a rejected call leaves the
// annotation as it was.
TEST(TronExtensionsPropertiesTest, ABorderStyleOutsideItsValuesNamesTheArgument)
{
    kit::Document doc = kit::Document::create();
    const kit::Obj annot = doc.add_object(doc.new_dict());
    try {
        TronExtensions::SetCustomBorderStyle(doc, annot, static_cast<En::BorderStyle>(9));
        // FAIL records the failure and returns from the test, so the last expectation is not
        // reached when no exception is thrown.
        FAIL() << "no error";
    } catch (const Kestrova::Shared::Diagnostics::ArgumentOutOfRangeException& error) {
        EXPECT_EQ(error.ParamName(), QStringLiteral("style"));
    }
    EXPECT_FALSE(kit::PcDictionary(doc, annot).has("BS")) << "nothing is written";
}

} // namespace

} // namespace tron_extensions_properties_test
