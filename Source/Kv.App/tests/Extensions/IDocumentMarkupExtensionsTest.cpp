/*
 * Checks which tool and which pair of icon colours are derived from a markup. The first tests use
 * in-memory annotations and change one mark at a time, which shows the marks' order of precedence.
 * The last one writes records into a real PDF document, reads them back as annotations and expects
 * the same answers, so it also covers what survives the writing. There, records, expected tools
 * and annotations are matched by position.
 */
#include "Kv.App/Extensions/IDocumentMarkupExtensions.h"

#include "KvTesting/Document/FakeGeometryService.h"
#include "KvTesting/Document/MemoryKinds.h"
#include "KvTesting/Document/MemoryMarkup.h"
#include "KvTesting/Document/MemoryMarkupKinds.h"
#include "KvTesting/Document/MemoryShape.h"
#include "KvTesting/Pdf/PdfTestFiles.h"

#include "Kv.Shared.Diagnostics/NotSupportedException.h"
#include "Kv.Shared.Document.PdfTron/PdfTronDocument.h"
#include "Kv.Shared.Document/Data/DataAppearance.h"
#include "Kv.Shared.Document/Data/DataLine.h"
#include "Kv.Shared.Document/Data/DataNote.h"
#include "Kv.Shared.Document/Data/DataPath.h"
#include "Kv.Shared.Document/Data/DataRectangle.h"
#include "Kv.Shared.Document/Geometry/Elements/Path2D.h"
#include "Kv.Shared.Document/IPage.h"
#include "Kv.Shared.Document/Markup/IDocumentMarkup.h"
#include "Kv.Shared.Document/Services/ServiceLocator/CanvasServiceLocator.h"

#include <gtest/gtest.h>

namespace Kestrova {
namespace i_document_markup_extensions_test {

namespace {

using Kestrova::Testing::Document::CreateMemoryAnnotation;
using Kestrova::Testing::Document::MemoryFreeText;
using Kestrova::Testing::Document::MemoryLine;
using Kestrova::Testing::Document::MemoryMarkup;
using Kestrova::Testing::Document::MemoryShape;
using Shared::Canvas::Tools::Model::KvPdfToolType;
using Shared::Document::Annotations::AnnotationType;
using Shared::Types::Color::ColorComponents;
using Shared::Types::Geometry::Enumerations::LineEndStyle;

template <typename T>
std::shared_ptr<T> Create(AnnotationType type)
{
    // EXPECT_NE is used because ASSERT_NE returns without a value and so does not compile in a
    // function that returns one.
    auto created = std::dynamic_pointer_cast<T>(CreateMemoryAnnotation(type));
    EXPECT_NE(created, nullptr);
    return created;
}

TEST(IDocumentMarkupExtensionsTest, ToolTypesFollowTheMarkupsMarks)
{
    auto rectangle = Create<MemoryShape>(AnnotationType::Rectangle);
    EXPECT_EQ(IDocumentMarkupExtensions::ToKvPdfToolType(*rectangle), KvPdfToolType::ShapeRectangle);
    // A default measure is enough: its presence turns the shape into a measuring tool, not its
    // content.
    rectangle->SetMeasure(Shared::Document::Data::DataMeasure());
    EXPECT_EQ(IDocumentMarkupExtensions::ToKvPdfToolType(*rectangle), KvPdfToolType::MeasureAreaRectangle);
    rectangle->SetIsCloudy(true); // cloudy wins over the measure
    EXPECT_EQ(IDocumentMarkupExtensions::ToKvPdfToolType(*rectangle), KvPdfToolType::ShapeRectangleCloud);

    auto line = Create<MemoryLine>(AnnotationType::Line);
    EXPECT_EQ(IDocumentMarkupExtensions::ToKvPdfToolType(*line), KvPdfToolType::ShapeLine);
    // An arrow head at the end alone makes the line an arrow.
    line->SetStyles(LineEndStyle::None, LineEndStyle::ArrowOpen);
    EXPECT_EQ(IDocumentMarkupExtensions::ToKvPdfToolType(*line), KvPdfToolType::ShapeArrow);
    // The arrow head is still set, so this shows that the measure wins over the line ends.
    line->SetMeasure(Shared::Document::Data::DataMeasure());
    EXPECT_EQ(IDocumentMarkupExtensions::ToKvPdfToolType(*line), KvPdfToolType::MeasureLinear);

    EXPECT_EQ(IDocumentMarkupExtensions::ToKvPdfToolType(*Create<MemoryMarkup>(AnnotationType::Note)),
              KvPdfToolType::NoteInsert);
    EXPECT_EQ(IDocumentMarkupExtensions::ToKvPdfToolType(*Create<MemoryMarkup>(AnnotationType::Path)), KvPdfToolType::Pen1);
    try {
        // A type without a tool throws, and the message carries the type's name.
        IDocumentMarkupExtensions::ToKvPdfToolType(*Create<MemoryMarkup>(AnnotationType::EraseContent));
        FAIL();
    } catch (const Shared::Diagnostics::NotSupportedException& e) {
        EXPECT_EQ(e.Message(), QStringLiteral("EraseContent is not a supported markup type."));
    }
}

TEST(IDocumentMarkupExtensionsTest, IconColours)
{
    auto text = Create<MemoryFreeText>(AnnotationType::FreeText);
    // The text colour has alpha 200, yet the icon colour comes out as 0xFF0A141E: 10, 20, 30 are
    // 0A, 14, 1E, and alpha is raised to FF.
    text->SetColors(ColorComponents(10, 20, 30, 200), ColorComponents(0, 0, 0, 0));
    const auto [first, second] = IDocumentMarkupExtensions::ToolIconColorComponents(*text);
    EXPECT_EQ(first.Value(), 0xFF0A141Eu); // a transparent background shows the text colour twice
    EXPECT_EQ(second.Value(), 0xFF0A141Eu);

    auto path = Create<MemoryShape>(AnnotationType::Path);
    path->SetFillColor(ColorComponents(255, 0, 0, 255));
    // The stroke is fully transparent black and still comes back as opaque black. A path gives its
    // stroke first and its fill second, the reverse of the rectangle in the test below.
    path->SetStrokeColor(ColorComponents(0u));
    const auto [pathFirst, pathSecond] = IDocumentMarkupExtensions::ToolIconColorComponents(*path);
    EXPECT_EQ(pathFirst.Value(), 0xFF000000u);
    EXPECT_EQ(pathSecond.Value(), 0xFFFF0000u);

    auto preview = Create<MemoryShape>(AnnotationType::RedactionPreview);
    preview->SetStrokeColor(ColorComponents(0, 0, 255, 255));
    // A redaction preview is the exception to opaque icon colours: the opaque blue stroke comes
    // back with alpha 0x80.
    EXPECT_EQ(IDocumentMarkupExtensions::ToolIconColorComponents(*preview).second.Value(), 0x800000FFu);
}

// The marks the tool and the icon colours are read from, as the kit reads
// them back from the annotations it wrote: cloud border, measure, line
// ends, highlighter appearance and colours.
TEST(IDocumentMarkupExtensionsTest, KitAnnotationsNameTheirToolsAndColours)
{
    namespace Data = Shared::Document::Data;
    namespace Geo = Shared::Types::Geometry;
    using Shared::Types::Numerics::UFloat;
    // The services are reached through a static locator, so it is filled before the document is
    // opened and the records are written.
    Shared::Document::Services::ServiceLocator::CanvasServiceLocator::Initialise(
        std::make_shared<Testing::Document::FakeCanvasServiceLocator>());
    // The smallest document that will do: a catalogue, a page tree and one blank page. It has no
    // annotations of its own, so those read back later are the ones added here.
    const std::string pdf = kit_test::pdf_of_objects({"<< /Type /Catalog /Pages 2 0 R >>",
                                                      "<< /Type /Pages /Kids [3 0 R] /Count 1 >>",
                                                      "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 612 792] >>"});
    auto document = std::make_shared<Shared::Document::PdfTron::PdfTronDocument>(
        kit::Document::open_bytes(kit_test::to_bytes(pdf)));
    const auto page = document->GetPage(1);
    int next = 0;
    // Gives each record the page, a unique id and its own slot, counting up through the captured
    // "next". Slots are 50 wide and start 60 apart: the first spans x 20 to 70, the ninth 500 to
    // 550, still inside the page width of 612. The bounds must be set here first, because the line
    // and ink helpers build their geometry from them.
    auto place = [&](auto record) {
        record->SetPage(page);
        record->SetId(QStringLiteral("m%1").arg(next));
        record->SetBounds(Geo::Rectangle2D(20 + 60 * next, 100, 70 + 60 * next, 150));
        ++next;
        return record;
    };
    // One measure is shared by the boxes and lines that ask for it; it carries a label and a
    // single number format for the x scale.
    Data::DataMeasure measure;
    measure.SetRatioLabel(QStringLiteral("1 in = 1 ft"));
    measure.SetScaleX(Data::DataMeasure::Formats{Data::DataNumberFormat()});
    auto box = [&](bool cloudy, bool measured) {
        auto record = place(std::make_shared<Data::DataRectangle>());
        record->SetStrokeColor(ColorComponents(0, 0, 255, 255));
        // Half-transparent on purpose: the icon colour checked at the end must come back opaque.
        record->SetFillColor(ColorComponents(255, 255, 0, 128));
        record->SetStrokeThickness(UFloat(2.0f));
        record->SetIsCloudy(cloudy);
        if (cloudy)
            record->SetBorderEffectIntensity(1.0);
        if (measured)
            record->SetMeasure(measure);
        return record;
    };
    auto line = [&](LineEndStyle end, bool measured) {
        auto record = place(std::make_shared<Data::DataLine>());
        const auto bounds = record->Bounds();
        // The line runs from corner to corner, so it fills the bounds it was given.
        record->SetLine(Geo::Line2D(bounds.MinX(), bounds.MinY(), bounds.MaxX(), bounds.MaxY()));
        record->SetEndStyle(end);
        record->SetStrokeColor(ColorComponents(255, 0, 0, 255));
        record->SetStrokeThickness(UFloat(1.0f));
        if (measured)
            record->SetMeasure(measure);
        return record;
    };
    auto ink = [&](bool highlighter) {
        auto record = place(std::make_shared<Data::DataPath>());
        const auto bounds = record->Bounds();
        // A single horizontal stroke through the middle of the slot, at y 125.
        auto geometry = std::make_shared<Geo::PathGeometry2D>(
            Geo::PathFigure2D::CreateLine(Geo::Line2D(bounds.MinX(), bounds.Center().Y(), bounds.MaxX(), bounds.Center().Y())));
        record->SetInkPaths(geometry);
        record->SetStrokeColor(ColorComponents(0, 128, 0, 255));
        record->SetStrokeThickness(UFloat(4.0f));
        record->SetIsHighlightMode(highlighter);
        // The appearance takes thickness and colour from the record, so both must be set before
        // this call.
        auto drawn = Data::DataAppearance::CreateInk(geometry, record->StrokeThickness(), record->StrokeColor(),
                                                     ColorComponents());
        // A highlighter is marked twice, by the flag on the record and by the Multiply blend mode
        // in its drawing; the two are kept in step here.
        drawn->SetBlendMode(highlighter ? Geo::Enumerations::BlendMode2D::Multiply : Geo::Enumerations::BlendMode2D::Normal);
        record->SetAppearance(std::make_shared<Data::DataAppearance>(bounds, drawn));
        return record;
    };
    // Braced lists are evaluated from left to right, so ids and slots follow this order, and the
    // expected tools below use it too. The second box is both cloudy and measured, and the last
    // line has both an arrow head and a measure, so precedence is tested on written annotations as
    // well.
    const QList<std::shared_ptr<Data::DataPageElementBase>> records = {
        box(false, false), box(true, true), box(false, true), line(LineEndStyle::None, false),
        line(LineEndStyle::ArrowOpen, false), line(LineEndStyle::ArrowOpen, true), ink(false), ink(true),
        place(std::make_shared<Data::DataNote>())};
    // The checks below go by index, so there is no point in continuing if a record was not added.
    ASSERT_EQ(document->AddElements(records).size(), records.size());

    const KvPdfToolType expected[] = {KvPdfToolType::ShapeRectangle, KvPdfToolType::ShapeRectangleCloud,
                                      KvPdfToolType::MeasureAreaRectangle, KvPdfToolType::ShapeLine,
                                      KvPdfToolType::ShapeArrow, KvPdfToolType::MeasureLinear,
                                      KvPdfToolType::Pen1, KvPdfToolType::HighlightPen, KvPdfToolType::NoteInsert};
    // The page is expected to list the annotations in the order they were added.
    const auto annotations = page->GetAllAnnotations();
    ASSERT_EQ(annotations.size(), records.size());
    for (int i = 0; i < annotations.size(); ++i) {
        const auto markup = std::dynamic_pointer_cast<Shared::Document::Markup::IDocumentMarkup>(annotations[i]);
        // A failed cast gives null, and the next line dereferences it, so the test has to stop
        // here.
        ASSERT_NE(markup, nullptr) << i;
        EXPECT_EQ(IDocumentMarkupExtensions::ToKvPdfToolType(*markup), expected[i]) << i;
    }
    const auto boxColours = IDocumentMarkupExtensions::ToolIconColorComponents(
        *std::dynamic_pointer_cast<Shared::Document::Markup::IDocumentMarkup>(annotations[0]));
    EXPECT_EQ(boxColours.first.Value(), 0xFFFFFF00u); // the fill, made opaque
    EXPECT_EQ(boxColours.second.Value(), 0xFF0000FFu);
    // Index 8 is the note. No colour was set on it, and both halves of its icon are opaque black.
    const auto noteColours = IDocumentMarkupExtensions::ToolIconColorComponents(
        *std::dynamic_pointer_cast<Shared::Document::Markup::IDocumentMarkup>(annotations[8]));
    EXPECT_EQ(noteColours.first.Value(), 0xFF000000u);
    EXPECT_EQ(noteColours.second.Value(), 0xFF000000u);
}

} // namespace

} // namespace i_document_markup_extensions_test
} // namespace Kestrova
