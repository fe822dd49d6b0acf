/*
 * Checks when edit arguments count as carrying a change, and what they take over from an
 * annotation in a document. The first test builds arguments directly through With, sets at most
 * one field and compares HasChanges with the expected answer. The second places annotations in a
 * memory document and lets CreateEditArgs fill in page number, index and id. Both meet at
 * BorderStyle: once that field is set it counts as a change, so whether CreateEditArgs copies it
 * decides if fresh arguments already have changes.
 */
#include "Kv.Shared.Document/EditArgs/AnnotationEditArgsExtensions.h"

#include "KvTesting/Document/MemoryDocument.h"
#include "KvTesting/Document/MemoryKinds.h"

#include <gtest/gtest.h>

#include <functional>

namespace Kestrova::Shared::Document::EditArgs {
namespace edit_args_test {

namespace {

using Types::Color::ColorComponents;
using Types::Geometry::Enumerations::BorderStyle;

struct Case
{
    const char* name;
    // Called inside the loop, once per row, so no two rows share an object.
    std::function<std::shared_ptr<IAnnotationEditArgs>()> make;
    bool hasChanges;
};

// Hides the concrete class behind a function without parameters, so that different kinds fit into
// one table. T has to be written out at each call, because it cannot be deduced from a generic
// lambda. fill is captured by value, since the returned function outlives this call.
template <typename T>
std::function<std::shared_ptr<IAnnotationEditArgs>()> With(std::function<void(T&)> fill)
{
    return [fill] {
        // These constructor arguments are the same for all rows and must not count as a change by
        // themselves; the rows whose names start with "new" show that.
        auto args = std::make_shared<T>(1, 0, QStringLiteral("id"));
        fill(*args);
        return args;
    };
}

TEST(EditArgsTest, HasChangesCountsOnlyTheFieldsOfTheKind)
{
    // Some rows capture this by reference, which works because their functions run before the test
    // returns.
    const ColorComponents red(0xFFFF0000u);
    // The same field can count for one kind and not for another: Fill counts for an ellipse but
    // not for a polyline, and a path ignores Thickness while its Color counts. Setting a list
    // counts even when the list is empty, as with the dashes and vertices, whereas an empty
    // FontFamily is treated as not set.
    const Case cases[] = {
        {"new rectangle", With<PdfRectangleEditArgs>([](auto&) {}), false},
        {"new polygon", With<PdfPolygonEditArgs>([](auto&) {}), false},
        {"new ellipse", With<PdfEllipseEditArgs>([](auto&) {}), false},
        {"new line", With<PdfLineEditArgs>([](auto&) {}), false},
        {"new polyline", With<PdfPolyLineEditArgs>([](auto&) {}), false},
        {"new path", With<PdfPathEditArgs>([](auto&) {}), false},
        {"new redaction", With<PdfRedactionPreviewEditArgs>([](auto&) {}), false},
        {"new text box", With<PdfFreeTextEditArgs>([](auto&) {}), false},
        {"new callout", With<PdfFreeTextCalloutEditArgs>([](auto&) {}), false},
        {"new link", With<PdfLinkEditArgs>([](auto&) {}), false},
        {"rectangle colour", With<PdfRectangleEditArgs>([&](auto& a) { a.Color = red; }), true},
        {"ellipse fill", With<PdfEllipseEditArgs>([&](auto& a) { a.Fill = red; }), true},
        {"ellipse border", With<PdfEllipseEditArgs>([](auto& a) { a.BorderStyle = BorderStyle::Cloud; }), true},
        {"solid dashes", With<PdfRectangleEditArgs>([](auto& a) { a.DashedPattern = QList<double>{}; }), true},
        {"line end", With<PdfLineEditArgs>([](auto& a) { a.EndLineEndStyle = Types::Geometry::Enumerations::LineEndStyle{}; }), true},
        {"line pattern", With<PdfLineEditArgs>([](auto& a) { a.LinePattern = Enumerations::LinePattern::StarClosed; }), true},
        {"polyline fill", With<PdfPolyLineEditArgs>([&](auto& a) { a.Fill = red; }), false},
        {"polyline border", With<PdfPolyLineEditArgs>([](auto& a) { a.BorderStyle = BorderStyle::Cloud; }), false},
        {"polyline vertices", With<PdfPolyLineEditArgs>([](auto& a) { a.Vertices = QList<Types::Geometry::Point2D>{}; }), true},
        {"path thickness", With<PdfPathEditArgs>([](auto& a) { a.Thickness = 2; }), false},
        {"path colour", With<PdfPathEditArgs>([&](auto& a) { a.Color = red; }), true},
        {"text bounds", With<PdfFreeTextEditArgs>([](auto& a) { a.TextBounds = Types::Geometry::Rectangle2D(0, 0, 1, 1); }), false},
        {"empty family", With<PdfFreeTextEditArgs>([](auto& a) { a.FontFamily = QStringLiteral(""); }), false},
        {"family", With<PdfFreeTextEditArgs>([](auto& a) { a.FontFamily = QStringLiteral("Arial"); }), true},
        {"text weight", With<PdfFreeTextEditArgs>([](auto& a) { a.FontWeight = Types::Geometry::Enumerations::FontWeight::Bold; }), true},
        {"callout background", With<PdfFreeTextCalloutEditArgs>([&](auto& a) { a.Background = red; }), true},
        {"callout vertices", With<PdfFreeTextCalloutEditArgs>([](auto& a) { a.Vertices = QList<Types::Geometry::Point2D>{}; }), true},
        {"link style", With<PdfLinkEditArgs>([](auto& a) { a.BorderStyle = Enumerations::LinkAnnotationBorderStyle::Dashed; }), true},
        {"link dashes", With<PdfLinkEditArgs>([](auto& a) { a.DashedPattern = QList<double>{}; }), true},
    };
    for (const auto& c : cases) {
        // Adds the name of the row to a failure message, which would otherwise show only two
        // bools.
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.make()->HasChanges(), c.hasChanges);
    }
}

TEST(EditArgsTest, ArgumentsForALiveAnnotationNameItAndTellEditsApart)
{
    // Two pages are needed because the annotations go onto page 2. That this is the last page also
    // shows that page numbers start at 1.
    const auto document = Testing::Document::MemoryDocument::Create(
        {Types::Geometry::Rectangle2D(0, 0, 100, 100), Types::Geometry::Rectangle2D(0, 0, 100, 100)});
    auto rectangle = std::make_shared<Testing::Document::MemoryRectangle>();
    rectangle->SetId(QStringLiteral("r"));
    // Both annotations get the same live style, so the difference checked at the end comes from
    // their kind alone.
    rectangle->SetBorderStyle(BorderStyle::Cloud);
    auto ellipse = std::make_shared<Testing::Document::MemoryEllipse>();
    ellipse->SetId(QStringLiteral("e"));
    ellipse->SetBorderStyle(BorderStyle::Cloud);
    // The order matters: the ellipse goes in first, so the rectangle ends up at index 1 of the
    // page. Seeding them the other way round would break the check on Index.
    document->Seed(2, ellipse);
    document->Seed(2, rectangle);

    const auto first = AnnotationEditArgsExtensions::CreateEditArgs(*rectangle);
    const auto second = AnnotationEditArgsExtensions::CreateEditArgs(*rectangle);
    const auto forEllipse = AnnotationEditArgsExtensions::CreateEditArgs(*ellipse);

    EXPECT_EQ(first->PageNumber(), 2u);
    EXPECT_EQ(first->Index(), 1);
    EXPECT_EQ(first->Id(), QStringLiteral("r"));
    // Two calls for one annotation must give different change ids, or two edits of the same
    // rectangle could not be told apart.
    EXPECT_NE(first->ChangeId(), second->ChangeId());
    // The live border style is carried, so the argument already changes it.
    EXPECT_EQ(first->BorderStyle, BorderStyle::Cloud);
    EXPECT_TRUE(first->HasChanges());
    // The live Cloud style of the ellipse is not taken over. The field stays Undefined, which does
    // not count as a change.
    EXPECT_EQ(forEllipse->BorderStyle, BorderStyle::Undefined);
    EXPECT_FALSE(forEllipse->HasChanges());
    first->SetId(QStringLiteral("renamed"));
    EXPECT_EQ(first->Id(), QStringLiteral("renamed"));
}

} // namespace

} // namespace edit_args_test
} // namespace Kestrova::Shared::Document::EditArgs
