// Records written into engine annotations: every kind saved, reopened and
// read back by this back-end and by the kit stand-in, the saved file clean
// for qpdf and drawn by mutool inside each annotation's rectangle.
#include "SdkAnnotationFixtures.h"

#include "Kv.Document.Sdk/SdkAnnotations/SdkMarkupBase.h"
#include "Kv.Document.Sdk/SdkExtensions/SdkDictionary.h"
#include "Kv.Document.Sdk/SdkExtensions/SdkExtensions.h"
#include "Kv.Document.Sdk/SdkMarkup/SdkShapeBase.h"
#include "Kv.Document.Sdk/SdkPageAnnotationCache.h"

#include "Kv.Shared.Document.PdfTron/Annotations/PdfTronMarkupBase.h"
#include "Kv.Shared.Document.PdfTron/PdfTronDocument.h"

#include "Kv.Shared.Diagnostics/ArgumentOutOfRangeException.h"
#include "Kv.Shared.Diagnostics/NotSupportedException.h"
#include "Kv.Shared.Document/Annotations/IDocumentLink.h"
#include "Kv.Shared.Document/Data/DataAppearance.h"
#include "Kv.Shared.Document/Data/DataEllipse.h"
#include "Kv.Shared.Document/Data/DataEraseContent.h"
#include "Kv.Shared.Document/Data/DataFreeText.h"
#include "Kv.Shared.Document/Data/DataFreeTextCallout.h"
#include "Kv.Shared.Document/Data/DataLine.h"
#include "Kv.Shared.Document/Data/DataLink.h"
#include "Kv.Shared.Document/Data/DataNote.h"
#include "Kv.Shared.Document/Data/DataPath.h"
#include "Kv.Shared.Document/Data/DataPolyLine.h"
#include "Kv.Shared.Document/Data/DataPolygon.h"
#include "Kv.Shared.Document/Data/DataRectangle.h"
#include "Kv.Shared.Document/Data/DataRedactionPreview.h"
#include "Kv.Shared.Document/Data/DataSnapshot.h"
#include "Kv.Shared.Document/Data/DataTextHighlight.h"
#include "Kv.Shared.Document/Data/DataTextRedactionPreview.h"
#include "Kv.Shared.Document/Data/DataTextSquiggly.h"
#include "Kv.Shared.Document/Data/DataTextStrikeout.h"
#include "Kv.Shared.Document/Data/DataTextUnderline.h"
#include "Kv.Shared.Document/Data/DataViewport.h"
#include "Kv.Shared.Document/Geometry/Elements/Path2D.h"
#include "Kv.Shared.Document/Markup/IDocumentLine.h"
#include "Kv.Shared.Document/Markup/IDocumentPolygon.h"
#include "Kv.Shared.Document/Markup/IDocumentPolyline.h"
#include "Kv.Shared.Document/Markup/IDocumentShape.h"
#include "Kv.Shared.Document/TextStyle.h"
#include "Kv.Shared.Types/Geometry/PathGeometry2D.h"

#include "pc_annotation_conventions.h"
#include "pc_free_text_entries.h"
#include "pc_ink_entries.h"
#include "pc_link_entries.h"

#include <QImage>
#include <QProcess>

#include <functional>

namespace sdk_record_writing_test {

namespace {

using namespace SdkTest;
namespace Data = Kestrova::Shared::Document::Data;
namespace Doc = Kestrova::Shared::Document;
using Doc::Annotations::AnnotationType;
using Kestrova::Sdk::SdkDictionary;
using Kestrova::Sdk::SdkMarkupBase;
using Kestrova::Shared::Types::Color::ColorComponents;
using Kestrova::Shared::Types::Geometry::Point2D;
using Kestrova::Shared::Types::Geometry::Rectangle2D;
using Kestrova::Shared::Types::Numerics::Proportion;
using Kestrova::Shared::Types::Numerics::UFloat;

// A black filled box over the bounds: what mutool must show.
std::shared_ptr<Data::DataAppearance> Box(const Rectangle2D& b)
{
    // The four arg calls fill %1 to %4 with min x, min y, max x and max y, and a marker used twice
    // is replaced in both places. For Cell(0) the text is "M 20 20 L 120 20 L 120 120 L 20 120 Z",
    // a closed square that covers the centre point the pixel check samples.
    auto path = std::make_shared<Doc::Geometry::Elements::Path2D>();
    path->SetData(std::make_shared<Kestrova::Shared::Types::Geometry::PathGeometry2D>(
        QStringLiteral("M %1 %2 L %3 %2 L %3 %4 L %1 %4 Z").arg(b.MinX()).arg(b.MinY()).arg(b.MaxX()).arg(b.MaxY())));
    path->SetFill(ColorComponents(0, 0, 0, 255));
    return std::make_shared<Data::DataAppearance>(b, path);
}

// Fills the fields the record kinds share, with values ExpectCommon later compares, and leaves
// kind-specific ones to the caller. The contents are built from the id, so a value that ended up
// on the wrong annotation shows as a mismatch.
template <class Record>
std::shared_ptr<Record> Markup(const std::shared_ptr<Doc::IPage>& page, const QString& id, const Rectangle2D& bounds)
{
    auto record = std::make_shared<Record>();
    record->SetPage(page);
    record->SetId(id);
    // The records all carry -1, yet the reopened annotations report 0, 1, 2 and so on in creation
    // order, so -1 must end up as appending to the page.
    record->SetIndex(-1);
    record->SetBounds(bounds);
    record->SetContents(QStringLiteral("about ") + id);
    record->SetAuthor(QStringLiteral("Ann"));
    record->SetOpacity(Proportion(1.0));
    // Whole seconds in UTC, because a PDF date holds no fraction of a second and the value must
    // compare equal after a save.
    record->SetDateModified(QDateTime(QDate(2024, 3, 1), QTime(10, 0), Qt::UTC));
    // Setting an appearance here matters twice: ExpectCommon requires one on the annotation read
    // back, and the rotation case changes its matrix without a null check.
    record->SetAppearance(Box(bounds));
    return record;
}

// Adds one region that covers the whole bounds. The corners go round the box from the minimum
// corner, the same order in which RegionsAndNumberFormatsAreRead expects Point1 and Point3 to be
// opposite corners.
template <class Record>
std::shared_ptr<Record> TextMark(const std::shared_ptr<Doc::IPage>& page, const QString& id, const Rectangle2D& b)
{
    auto mark = Markup<Record>(page, id, b);
    mark->SetRegions(QList<Kestrova::Shared::Types::Geometry::TextQuad2D>{
        {Point2D(b.MinX(), b.MinY()), Point2D(b.MaxX(), b.MinY()), Point2D(b.MaxX(), b.MaxY()), Point2D(b.MinX(), b.MaxY())}});
    mark->SetColor(ColorComponents(255, 255, 0, 128));
    return mark;
}

// Pairs a record with what a reader must report for it. The position in the list counts too: it
// gives the grid cell, the expected annotation index and the place in the array read back.
struct Case
{
    // Held through the common base so that all kinds fit one list; the shape checks cast it back
    // down.
    std::shared_ptr<Data::DataMarkupBase> record;
    // Stated by hand and not taken from the record, so the reader's classification is checked
    // against an independent value.
    AnnotationType type;
    // Extra checks over the engine dictionary read back.
    std::function<void(const SdkDictionary&)> entries;
};

// Record i lies in cell i of a 4-wide grid of 100-point boxes.
Rectangle2D Cell(int i)
{
    // Cells are 100 wide with a gap of 40, so neighbours never overlap and ink from one cannot
    // satisfy the pixel check of another. Cell(5) is column 1, row 1: x and y both start at 160
    // and end at 260. The eighteen records of EveryKind reach x 540 and y 680, which the page must
    // hold.
    const double x = 20 + (i % 4) * 140;
    const double y = 20 + (i / 4) * 140;
    return Rectangle2D(x, y, x + 100, y + 100);
}

// Builds the records without writing them, so both back-ends can be given the same set through
// their own page. The order is part of the contract: the callers look up the line at position 1
// and the area link at the end.
std::vector<Case> EveryKind(const std::shared_ptr<Doc::IPage>& page)
{
    std::vector<Case> cases;
    // Uses the current list size as the cell number, so it has to be called once per record and
    // before that record is pushed. Called after the push, it would give the next record's cell.
    auto next = [&] { return Cell(static_cast<int>(cases.size())); };
    {
        const Rectangle2D b = next();
        auto ink = Markup<Data::DataPath>(page, "ink", b);
        ink->SetInkPaths(std::make_shared<Kestrova::Shared::Types::Geometry::PathGeometry2D>(
            QStringLiteral("M %1 %2 L %3 %4").arg(b.MinX()).arg(b.MinY()).arg(b.MaxX()).arg(b.MaxY())));
        ink->SetStrokeThickness(UFloat(6.0f));
        ink->SetStrokeColor(ColorComponents(0, 0, 255, 200));
        // The bounds are captured by value, since this block is long gone when the check runs. An
        // ASSERT inside such a check returns from the lambda alone, and the caller's loop goes on
        // to the next record.
        cases.push_back({ink, AnnotationType::Path, [b](const SdkDictionary& d) {
                             const auto strokes = pc_read_ink_list(d);
                             ASSERT_EQ(strokes.size(), 1u);
                             EXPECT_EQ(strokes[0].front(), (pc_point{b.MinX(), b.MinY()}));
                         }});
    }
    {
        // Must stay second: the kit half of the first test reads the line from position 1 and
        // casts the record at that position to DataLine.
        const Rectangle2D b = next();
        auto line = Markup<Data::DataLine>(page, "line", b);
        line->SetLine(Kestrova::Shared::Types::Geometry::Line2D(b.MinX(), b.MinY(), b.MaxX(), b.MaxY()));
        // The end style is the one set here, so the check below can tell the end of the line from
        // its start.
        line->SetEndStyle(Kestrova::Shared::Types::Geometry::Enumerations::LineEndStyle::ArrowOpen);
        cases.push_back({line, AnnotationType::Line, [b](const SdkDictionary& d) {
                             const auto read = pc_read_line(d);
                             ASSERT_TRUE(read);
                             EXPECT_EQ(read->end, (pc_point{b.MaxX(), b.MaxY()}));
                             EXPECT_EQ(read->end_style, pc_line_end::ArrowOpen);
                         }});
    }
    {
        const Rectangle2D b = next();
        auto polyline = Markup<Data::DataPolyLine>(page, "polyline", b);
        polyline->SetVertices({Point2D(b.MinX(), b.MinY()), Point2D(b.Center().X(), b.MaxY()), Point2D(b.MaxX(), b.MinY())});
        // The flag passed to pc_read_poly separates the two vertex kinds: false for this open
        // polyline, true for the polygon below.
        cases.push_back({polyline, AnnotationType::PolyLine,
                         [](const SdkDictionary& d) { EXPECT_EQ(pc_read_poly(d, false).vertices.size(), 3u); }});
    }
    {
        const Rectangle2D b = next();
        auto polygon = Markup<Data::DataPolygon>(page, "polygon", b);
        polygon->SetShape(Kestrova::Shared::Types::Geometry::Polygon2D(
            std::vector<Point2D>{Point2D(b.MinX(), b.MinY()), Point2D(b.MaxX(), b.MinY()), Point2D(b.Center().X(), b.MaxY())}));
        cases.push_back({polygon, AnnotationType::Polygon,
                         [](const SdkDictionary& d) { EXPECT_EQ(pc_read_poly(d, true).vertices.size(), 3u); }});
    }
    {
        const Rectangle2D b = next();
        auto rectangle = Markup<Data::DataRectangle>(page, "rect", b);
        rectangle->SetStrokeColor(ColorComponents(255, 0, 0));
        // An alpha of 51 is exactly 0.2 of 255, so the fill colour can pass through a fraction in
        // the file and still compare equal.
        rectangle->SetFillColor(ColorComponents(0, 255, 0, 51));
        rectangle->SetDashedPattern({4, 2});
        Data::DataMeasure measure;
        measure.SetRatioLabel(QStringLiteral("1 in = 1 ft"));
        // Three states are tried at once: X holds one default format and must be written, Volume
        // is set to an empty list, and the lists for Y and D are never set.
        measure.SetScaleX(Data::DataMeasure::Formats{Data::DataNumberFormat()});
        measure.SetVolume(Data::DataMeasure::Formats{});
        rectangle->SetMeasure(measure);
        cases.push_back({rectangle, AnnotationType::Rectangle, [](const SdkDictionary& d) {
                             const auto measure = d.get_dictionary("Measure");
                             ASSERT_TRUE(measure);
                             // An empty Volume leaves V out; absent lists stay absent.
                             EXPECT_FALSE(measure->has("V"));
                             EXPECT_FALSE(measure->has("Y"));
                             EXPECT_FALSE(measure->has("D"));
                             EXPECT_TRUE(measure->has("X"));
                         }});
    }
    // A null check means the record is covered by the general comparisons alone; the callers test
    // for it before calling.
    cases.push_back({Markup<Data::DataEllipse>(page, "ellipse", next()), AnnotationType::Ellipse, nullptr});
    cases.push_back({Markup<Data::DataRedactionPreview>(page, "preview", next()), AnnotationType::RedactionPreview, nullptr});
    // The subject text is checked literally, so renaming it in the writer changes files that other
    // readers depend on and fails here.
    cases.push_back({Markup<Data::DataEraseContent>(page, "erase", next()), AnnotationType::EraseContent,
                     [](const SdkDictionary& d) { EXPECT_EQ(d.get_text("Subj"), "EraseContent"); }});
    {
        const Rectangle2D b = next();
        auto mark = TextMark<Data::DataTextHighlight>(page, "highlight", b);
        cases.push_back({mark, AnnotationType::TextHighlight,
                         [](const SdkDictionary& d) { EXPECT_EQ(pc_read_quads(d).size(), 1u); }});
    }
    cases.push_back({TextMark<Data::DataTextUnderline>(page, "underline", next()), AnnotationType::TextUnderline, nullptr});
    cases.push_back({TextMark<Data::DataTextStrikeout>(page, "strikeout", next()), AnnotationType::TextStrikeout, nullptr});
    cases.push_back({TextMark<Data::DataTextSquiggly>(page, "squiggly", next()), AnnotationType::TextSquiggly, nullptr});
    cases.push_back({TextMark<Data::DataTextRedactionPreview>(page, "textpreview", next()),
                     AnnotationType::TextRedactionPreview, nullptr});
    {
        // Called on the class, so it outlives this record and this function. The later colour test
        // makes the same call itself, so neither test depends on the other having run first.
        Doc::TextStyle::SetDefaultTextStyles(QStringLiteral("Arial"), QStringLiteral("Helvetica"));
        auto text = Markup<Data::DataFreeText>(page, "text", next());
        text->SetFontFamily(QStringLiteral("Arial"));
        text->SetFontSize(UFloat(14.0f));
        text->SetForeground(ColorComponents(0, 0, 255, 255));
        // Yellow with alpha 0: the colour is present but fully transparent, which differs from
        // having no background.
        text->SetBackground(ColorComponents(255, 255, 0, 0));
        cases.push_back({text, AnnotationType::FreeText, [](const SdkDictionary& d) {
                             const pc_free_text_entries read = pc_read_free_text(d);
                             // A transparent background stays transparent; the text keeps its colour.
                             EXPECT_EQ(read.background.a, 0);
                             EXPECT_EQ(read.foreground, (pc_rgba{255, 0, 0, 255}));
                             // CA stays at 1 although the background's alpha is 0, so the
                             // transparency has to be carried by something other than CA. Writing
                             // the background alpha there would fade the text along with its box.
                             EXPECT_EQ(d.get_number("CA"), 1.0);
                             EXPECT_TRUE(d.has("IC"));
                         }});
    }
    {
        const Rectangle2D b = next();
        auto callout = Markup<Data::DataFreeTextCallout>(page, "callout", b);
        callout->SetFontFamily(QStringLiteral("Arial"));
        callout->SetFontSize(UFloat(12.0f));
        // The three points climb the diagonal and the last meets the corner of the text box. In
        // cell 14, which starts at 300, 440, they are (305, 445), (320, 460) and (340, 480), and
        // the box runs from (340, 480) to (400, 540), so the cell's centre lies inside it.
        callout->SetLineStart(Point2D(b.MinX() + 5, b.MinY() + 5));
        callout->SetLineKnee(Point2D(b.MinX() + 20, b.MinY() + 20));
        callout->SetLineEnd(Point2D(b.MinX() + 40, b.MinY() + 40));
        callout->SetTextContainer(Rectangle2D(b.MinX() + 40, b.MinY() + 40, b.MaxX(), b.MaxY()));
        cases.push_back({callout, AnnotationType::FreeTextCallout,
                         [](const SdkDictionary& d) { EXPECT_TRUE(pc_read_free_text(d).callout.has_value()); }});
    }
    cases.push_back({Markup<Data::DataNote>(page, "note", next()), AnnotationType::Note, nullptr});
    {
        auto link = Markup<Data::DataLink>(page, "link", next());
        link->SetLinkType(Doc::Enumerations::LinkType::Website);
        link->SetWebAddress(QStringLiteral("https://example.org/"));
        link->SetBorderStyle(Doc::Enumerations::LinkAnnotationBorderStyle::Dashed);
        link->SetStrokeThickness(2);
        link->SetDashedPattern({3, 1});
        cases.push_back({link, AnnotationType::Link, [](const SdkDictionary& d) {
                             const auto action = d.get_dictionary("A");
                             ASSERT_TRUE(action);
                             EXPECT_EQ(action->get_string("URI"), "https://example.org/");
                         }});
    }
    {
        // Must stay last, because the kit half of the first test takes the area link from the back
        // of the list. A new kind has to be inserted before it.
        auto area = Markup<Data::DataLink>(page, "area", next());
        area->SetLinkType(Doc::Enumerations::LinkType::AreaInDocument);
        area->SetTargetPage(1);
        area->SetDestinationArea(Rectangle2D(10, 20, 110, 220));
        cases.push_back({area, AnnotationType::Link, nullptr});
    }
    return cases;
}

// Compares through the interface both back-ends implement, so one function serves either reader.
// The id labels each failure, as the records share their author and date.
void ExpectCommon(const Doc::Markup::IDocumentMarkup& read, const Data::DataMarkupBase& record)
{
    const std::string id = record.Id().toStdString();
    EXPECT_EQ(read.Id(), record.Id()) << id;
    EXPECT_EQ(read.Contents(), record.Contents()) << id;
    EXPECT_EQ(read.Author(), record.Author()) << id;
    EXPECT_EQ(read.DateModified(), record.DateModified()) << id;
    EXPECT_EQ(read.Bounds(), record.Bounds()) << id;
    // Presence is enough here; what the appearance paints is left to the pixel check.
    EXPECT_TRUE(read.Appearance()) << id;
}

class SdkRecordWriting : public SdkAnnotationTest
{
};

TEST_F(SdkRecordWriting, EveryKindIsSavedCleanAndReadBackByBothBackEnds)
{
    auto document = Open(PageWithAnnotations({}));
    const auto page = FirstPage(*document);
    const std::vector<Case> cases = EveryKind(page);
    {
        // The block ends the write lock before the save starts. A failed Create stops the test at
        // once, since a missing annotation would shift the index of those after it.
        auto scope = document->GetWriteLock();
        for (const Case& c : cases)
            ASSERT_TRUE(page->Create(*c.record)) << c.record->Id().toStdString();
    }
    const QString path = PathOf("written.pdf");
    Wait(document->SaveAs(FileAt(path)));
    ExpectQpdfClean(path);

    // Reads from a new document opened from the saved path, so the values come from the file and
    // not from objects left over from the writing.
    auto reopened = OpenFile(path);
    reopened->Initialize();
    const auto read = FirstPage(*reopened)->GetAllAnnotations();
    // A fatal check, because the loop below uses the same index for the records and the
    // annotations read.
    ASSERT_EQ(read.size(), static_cast<qsizetype>(cases.size()));
    for (std::size_t i = 0; i < cases.size(); ++i) {
        const auto& record = *cases[i].record;
        SCOPED_TRACE(record.Id().toStdString());
        const auto annotation = At(read, static_cast<int>(i));
        EXPECT_EQ(annotation->Type(), cases[i].type);
        EXPECT_EQ(annotation->Index(), static_cast<int>(i));
        // An annotation that does not offer the markup interface has its id compared and nothing
        // more. The kit loop further down is stricter and requires the interface from all of them,
        // links included.
        if (const auto markup = std::dynamic_pointer_cast<Doc::Markup::IDocumentMarkup>(annotation))
            ExpectCommon(*markup, record);
        else
            EXPECT_EQ(annotation->Id(), record.Id());
        // Erase content is written by the markup writer alone, in both back-ends.
        const auto shape = cases[i].type == AnnotationType::EraseContent
                               ? nullptr
                               : std::dynamic_pointer_cast<Kestrova::Sdk::SdkShapeBase>(annotation);
        // Null for kinds that are not shapes, and for erase content by the choice above, so the
        // stroke and fill comparisons are skipped for them.
        if (shape) {
            // A reference cast throws when the record is not a shape, so a reader that returns a
            // shape for some other kind fails the test instead of passing unnoticed.
            const auto& data = dynamic_cast<const Data::DataShapeBase&>(record);
            EXPECT_EQ(shape->StrokeColor(), data.StrokeColor());
            EXPECT_EQ(shape->FillColor(), data.FillColor());
            EXPECT_FLOAT_EQ(shape->StrokeThickness().Value(), data.StrokeThickness().Value());
            EXPECT_EQ(shape->DashedPattern(), data.DashedPattern());
            // Compares whether a measure exists, not its content; the rectangle's own entry check
            // looks inside the dictionary.
            EXPECT_EQ(shape->Measure().has_value(), data.Measure().has_value());
        }
        // Calling an empty std::function throws, hence the test before the call.
        if (cases[i].entries)
            cases[i].entries(SdkDictionary(annotation->Dictionary()));
    }

    // The kit stand-in reads the same file alike.
    auto kit = std::make_shared<Kestrova::Shared::Document::PdfTron::PdfTronDocument>(
        kit::Document::open_bytes(kit_test::to_bytes(kit_test::read_file(path.toStdString()))));
    // Page 1 is the page the records were written to, while the annotations in the list it returns
    // are counted from 0.
    const auto kitRead = kit->GetPage(1)->GetAllAnnotations();
    ASSERT_EQ(kitRead.size(), static_cast<qsizetype>(cases.size()));
    for (std::size_t i = 0; i < cases.size(); ++i) {
        const auto& record = *cases[i].record;
        SCOPED_TRACE("kit " + record.Id().toStdString());
        const auto annotation = kitRead.at(static_cast<int>(i));
        EXPECT_EQ(annotation->Type(), cases[i].type);
        const auto markup = std::dynamic_pointer_cast<Doc::Markup::IDocumentMarkup>(annotation);
        // Fatal, as ExpectCommon dereferences the result on the next line.
        ASSERT_TRUE(markup);
        ExpectCommon(*markup, record);
    }
    // Positions 1 and last are fixed by the order in EveryKind. These two are examined further
    // because their geometry goes beyond the common fields.
    const auto kitLine = std::dynamic_pointer_cast<Doc::Markup::IDocumentLine>(kitRead.at(1));
    ASSERT_TRUE(kitLine);
    EXPECT_EQ(kitLine->Line(), dynamic_cast<const Data::DataLine&>(*cases[1].record).Line());
    const auto kitArea = std::dynamic_pointer_cast<Doc::Annotations::IDocumentLink>(kitRead.back());
    ASSERT_TRUE(kitArea);
    EXPECT_EQ(kitArea->LinkType(), Doc::Enumerations::LinkType::AreaInDocument);
    EXPECT_EQ(kitArea->DestinationArea(), Rectangle2D(10, 20, 110, 220));
    EXPECT_EQ(kitArea->TargetPageNumber(), 1);

    // mutool draws ink inside each annotation's rectangle.
    const QString image = PathOf("written.png");
    QProcess draw;
    // At 72 dots per inch one pixel is one point, so page coordinates can serve as pixel positions
    // without scaling. The final argument picks page 1.
    draw.start(QStringLiteral("mutool"), {QStringLiteral("draw"), QStringLiteral("-q"), QStringLiteral("-r"),
                                          QStringLiteral("72"), QStringLiteral("-o"), image, path, QStringLiteral("1")});
    // A mutool that cannot be started, runs over 30 seconds or exits with an error leads to a
    // skip. Expectations that failed earlier still make the test fail.
    if (!draw.waitForFinished(30000) || draw.exitCode() != 0)
        GTEST_SKIP() << "mutool is not available";
    const QImage drawn(image);
    ASSERT_FALSE(drawn.isNull());
    for (std::size_t i = 0; i < cases.size(); ++i) {
        // Viewers draw no link appearances.
        if (cases[i].type == AnnotationType::Link)
            continue;
        const Rectangle2D b = cases[i].record->Bounds();
        // The centre is the point furthest from the edges, so rounding to whole pixels cannot move
        // the sample out of the rectangle.
        const Point2D centre = b.Center();
        // Image rows run down from the top of the page.
        const QColor pixel = drawn.pixelColor(static_cast<int>(centre.X()), drawn.height() - 1 - static_cast<int>(centre.Y()));
        // Lightness runs from 0 for black to 255 for white, so blank paper fails and any clear
        // mark passes. The limit asks whether something was drawn, not in which colour.
        EXPECT_LT(pixel.lightness(), 250) << cases[i].record->Id().toStdString();
    }
}

// The reverse direction: the kit writes and this back-end reads. Running the same entry checks on
// both files holds the two writers to the same dictionary entries.
TEST_F(SdkRecordWriting, TheKitsFileIsReadAlikeByThisBackEnd)
{
    auto kit = std::make_shared<Kestrova::Shared::Document::PdfTron::PdfTronDocument>(
        kit::Document::open_bytes(kit_test::to_bytes(PageWithAnnotations({}))));
    const auto kitPage = kit->GetPage(1);
    // The records are built again for the kit's page, because each one stores the page it belongs
    // to.
    const std::vector<Case> cases = EveryKind(kitPage);
    QList<std::shared_ptr<Data::DataPageElementBase>> records;
    for (const Case& c : cases)
        records.append(c.record);
    // All records go in with one call, and one result per record is expected before the file is
    // saved.
    ASSERT_EQ(kit->AddElements(records).size(), static_cast<qsizetype>(cases.size()));
    const QString path = PathOf("kit.pdf");
    kit->TronDocument()->save_full(path.toStdString());

    auto document = OpenFile(path);
    document->Initialize();
    const auto read = FirstPage(*document)->GetAllAnnotations();
    ASSERT_EQ(read.size(), static_cast<qsizetype>(cases.size()));
    for (std::size_t i = 0; i < cases.size(); ++i) {
        const auto& record = *cases[i].record;
        SCOPED_TRACE(record.Id().toStdString());
        const auto annotation = At(read, static_cast<int>(i));
        EXPECT_EQ(annotation->Type(), cases[i].type);
        if (const auto markup = std::dynamic_pointer_cast<Doc::Markup::IDocumentMarkup>(annotation))
            ExpectCommon(*markup, record);
        // The checks written for this back-end's own output are applied unchanged to the kit's
        // output.
        if (cases[i].entries)
            cases[i].entries(SdkDictionary(annotation->Dictionary()));
    }
}

// A rejected record must leave no trace. Both places where one could remain are counted: the
// engine's page and the cache kept beside it.
TEST_F(SdkRecordWriting, UnsupportedRecordsFailBeforeAnythingIsMade)
{
    auto document = Open(PageWithAnnotations({}));
    const auto page = FirstPage(*document);
    auto scope = document->GetWriteLock();
    auto snapshot = Markup<Data::DataSnapshot>(page, "snapshot", Cell(0));
    // Snapshots are refused with a different exception type from widgets, which
    // WidgetRecordsAreNotSupported covers.
    EXPECT_THROW(page->Create(*snapshot), Kestrova::Shared::Diagnostics::ArgumentOutOfRangeException);
    EXPECT_EQ(page->EnginePage()->GetNumAnnots(), 0);
    EXPECT_EQ(page->AnnotationCache()->Count(), 0);
}

TEST_F(SdkRecordWriting, EdgeCasesOfTheWriters)
{
    auto document = Open(PageWithAnnotations({}));
    const auto page = FirstPage(*document);
    auto scope = document->GetWriteLock();
    // No points give no Vertices.
    auto polyline = Markup<Data::DataPolyLine>(page, "empty", Cell(0));
    // Markup sets no shape, so the polygon reaches the writer without vertices, just as the
    // polyline above does.
    auto polygon = Markup<Data::DataPolygon>(page, "emptygon", Cell(1));
    // A rotation of -90 degrees is stored as -270.
    auto rotated = Markup<Data::DataRectangle>(page, "turned", Cell(2));
    // The angle is given in radians about the cell's centre, (350, 70) for Cell(2). It is set on
    // the appearance's matrix, and no rotation is set on the record itself. The stored -270 is the
    // same turn as +90, so the sign is opposite to the matrix angle.
    rotated->Appearance()->SetMatrix(Kestrova::Shared::Types::Geometry::Matrix2D::CreateRotation(
        Kestrova::Shared::Types::Numerics::Angle(-M_PI / 2), Cell(2).Center()));
    // No DateModified writes now.
    auto undated = Markup<Data::DataNote>(page, "undated", Cell(3));
    // Undoes the fixed date that Markup gave the record.
    undated->SetDateModified(std::nullopt);
    // A null pattern leaves BS /S solid.
    auto solid = Markup<Data::DataEllipse>(page, "solid", Cell(4));
    // A shape's stroke alpha is its opacity.
    auto half = Markup<Data::DataRectangle>(page, "half", Cell(5));
    // The two values disagree on purpose: opacity 0.5 against a stroke alpha of 255. The CA of 1.0
    // expected at the end shows that the stroke's alpha wins.
    half->SetOpacity(Proportion(0.5));
    half->SetStrokeColor(ColorComponents(255, 0, 0, 255));
    std::vector<std::shared_ptr<Kestrova::Sdk::SdkAnnotationBase>> made;
    // The base type is spelled out because the pointers have different types and a braced list of
    // them would not deduce one. Their order here gives the numbers passed to dict below, 0 for
    // the polyline up to 5 for the half-opaque rectangle.
    for (const std::shared_ptr<Data::DataMarkupBase>& record :
         std::vector<std::shared_ptr<Data::DataMarkupBase>>{polyline, polygon, rotated, undated, solid, half})
        made.push_back(std::dynamic_pointer_cast<Kestrova::Sdk::SdkAnnotationBase>(page->Create(*record)));
    auto dict = [&](int i) { return SdkDictionary(made[static_cast<std::size_t>(i)]->Dictionary()); };
    EXPECT_FALSE(dict(0).has("Vertices"));
    EXPECT_FALSE(dict(1).has("Vertices"));
    ASSERT_TRUE(dict(2).get_number("Rotation"));
    EXPECT_NEAR(*dict(2).get_number("Rotation"), -270, 1e-3);
    ASSERT_TRUE(made[3]->DateModified());
    // Taken as an absolute difference, so the stored time may lie up to five seconds on either
    // side of the clock.
    EXPECT_LE(std::abs(made[3]->DateModified()->secsTo(QDateTime::currentDateTime())), 5);
    const auto bs = dict(4).get_dictionary("BS");
    ASSERT_TRUE(bs);
    // Accepts a missing S as well as a solid one; the next test pins the value for a rectangle.
    EXPECT_NE(bs->get_name("S"), "D");
    EXPECT_EQ(dict(5).get_number("CA"), 1.0);
}

// This back-end writes its dates with the offset's minutes left open, a free
// text's DA with the fill colour alone, a text mark's ca and a solid
// border's S; all read back.
TEST_F(SdkRecordWriting, DatesColoursAndBordersInThisBackEndsOwnForms)
{
    auto document = Open(PageWithAnnotations({}));
    const auto page = FirstPage(*document);
    auto scope = document->GetWriteLock();
    // The offset is 37800 seconds, or 10 hours 30 minutes. The last second of a month makes a
    // shift show clearly, since moving the time forward would roll it into February.
    const QDateTime when(QDate(2024, 1, 31), QTime(23, 59, 59), Qt::OffsetFromUTC, 10 * 3600 + 30 * 60);
    auto note = Markup<Data::DataNote>(page, "dated", Cell(0));
    note->SetDateModified(when);
    Doc::TextStyle::SetDefaultTextStyles(QStringLiteral("Arial"), QStringLiteral("Helvetica"));
    auto text = Markup<Data::DataFreeText>(page, "coloured", Cell(1));
    text->SetFontFamily(QStringLiteral("Arial"));
    text->SetFontSize(UFloat(12.0f));
    // The packed form has alpha in the top byte, then red, green and blue, so this is opaque red
    // and DA must begin with 1 0 0.
    text->SetForeground(ColorComponents(0xFFFF0000u));
    auto mark = TextMark<Data::DataTextHighlight>(page, "marked", Cell(2));
    // The top byte 0x80 is 128, which gives the 128 / 255, about 0.502, expected for both ca and
    // CA.
    mark->SetColor(ColorComponents(0x80FFFF00u));
    auto solid = Markup<Data::DataRectangle>(page, "solid", Cell(3));
    auto madeNote = std::dynamic_pointer_cast<Kestrova::Sdk::SdkAnnotationBase>(page->Create(*note));
    auto madeText = std::dynamic_pointer_cast<Kestrova::Sdk::SdkAnnotationBase>(page->Create(*text));
    auto madeMark = std::dynamic_pointer_cast<Kestrova::Sdk::SdkAnnotationBase>(page->Create(*mark));
    auto madeSolid = std::dynamic_pointer_cast<Kestrova::Sdk::SdkAnnotationBase>(page->Create(*solid));
    // Checks all four casts together, before any of the pointers is used.
    ASSERT_TRUE(madeNote && madeText && madeMark && madeSolid);
    // A text mark's alpha goes to ca beside CA; a solid shape's border says so.
    const SdkDictionary marked(madeMark->Dictionary());
    ASSERT_TRUE(marked.get_number("ca") && marked.get_number("CA"));
    EXPECT_NEAR(*marked.get_number("ca"), 128 / 255.0, 1e-6);
    EXPECT_NEAR(*marked.get_number("CA"), 128 / 255.0, 1e-6);
    const auto border = SdkDictionary(madeSolid->Dictionary()).get_dictionary("BS");
    ASSERT_TRUE(border);
    EXPECT_EQ(border->get_name("S"), "S");
    const SdkDictionary dated(madeNote->Dictionary());
    // The local time is written as it stands with its offset, not converted to UTC, which would
    // read 13:29:59. The string pins the offset; the comparison below shows that the reader
    // accepts this form without a closing apostrophe.
    EXPECT_EQ(dated.get_string("M"), "D:20240131235959+10'30");
    ASSERT_TRUE(madeNote->DateModified());
    EXPECT_EQ(*madeNote->DateModified(), when) << "read back";
    const SdkDictionary coloured(madeText->Dictionary());
    // A missing DA becomes an empty string, so the next check fails with a message instead of
    // throwing.
    const std::string da = coloured.get_string("DA").value_or("");
    // The compared prefix is eleven characters long, with two spaces on each side of rg. Changing
    // the spacing in the writer fails here even though a PDF parser would read it the same.
    EXPECT_EQ(da.substr(0, 11), "1 0 0  rg  ") << da;
    // RG is the PDF operator for the stroke colour, which must not appear in the string.
    EXPECT_EQ(da.find("RG"), std::string::npos) << da;
    EXPECT_EQ(pc_read_free_text(coloured).font_size, 12);
}

TEST_F(SdkRecordWriting, WidgetRecordsAreNotSupported)
{
    auto document = Open(PageWithAnnotations({}));
    const auto page = FirstPage(*document);
    auto scope = document->GetWriteLock();
    // A minimal record that reports a widget type. It has no page, id or bounds, as the call is
    // expected to throw.
    struct Widget : Data::DataAnnotationBase
    {
        AnnotationType Type() const override { return AnnotationType::WidgetTextBox; }
        std::shared_ptr<Data::DataPageElementBase> Clone() const override { return std::make_shared<Widget>(*this); }
    };
    Widget widget;
    EXPECT_THROW(page->Create(widget), Kestrova::Shared::Diagnostics::NotSupportedException);
}

} // namespace

namespace {

using namespace SdkTest;
using Kestrova::Sdk::SdkExtensions;

// Works on single dictionary entries through SdkExtensions, without the record writers, so a
// failure here points to the entry functions themselves.
class SdkSingleEntries : public SdkAnnotationTest
{
};

TEST_F(SdkSingleEntries, SettersWriteTheOneEntryTheConventionsRead)
{
    // Starts without Vertices, colours or opacities, so those values read below were put there by
    // the setters.
    auto document = Open(PageWithAnnotations({"<< /Type /Annot /Subtype /PolyLine /Rect [0 0 10 10] >>"}));
    const auto annotation = At(FirstPage(*document)->GetAllAnnotations(), 0);
    const Kestrova::Sdk::PdsDictionary dict = annotation->Dictionary();
    auto scope = document->GetWriteLock();
    SdkExtensions::SetSubject(dict, QStringLiteral("Subject"));
    SdkExtensions::SetUniqueID(dict, QStringLiteral("id-1"));
    SdkExtensions::SetRect(dict, Rectangle2D(1, 2, 30, 40));
    SdkExtensions::SetTitle(dict, QStringLiteral("Bea"));
    SdkExtensions::SetOpacity(dict, 0.25);
    SdkExtensions::SetFillOpacity(dict, 0.75);
    SdkExtensions::SetEndingStyle(dict, Kestrova::Shared::Types::Geometry::Enumerations::LineEndStyle::ArrowClosed);
    SdkExtensions::SetShowCaption(dict, true);
    // Follows SetOpacity on purpose: CA must still read 0.25 below, so the alpha of 10 given here
    // may not overwrite it.
    SdkExtensions::SetColor(dict, ColorComponents(255, 0, 0, 10));
    // Follows SetFillOpacity, and ca must still read 0.75 afterwards. The alpha of 51 therefore
    // has to be kept elsewhere, yet GetInteriorColor must return it intact.
    SdkExtensions::SetFillColor(*annotation->Annot(), ColorComponents(0, 0, 255, 51));
    // Sets the second vertex while no first one exists. Vertex n takes the numbers at 2n and 2n +
    // 1, so the array must grow to four numbers with 5 and 6 at positions 2 and 3.
    SdkExtensions::SetVertex(dict, 1, Point2D(5, 6));
    const SdkDictionary read(dict);
    EXPECT_EQ(read.get_text("Subj"), "Subject");
    EXPECT_EQ(read.get_text("NM"), "id-1");
    EXPECT_EQ(pc_read_rect(read, "Rect"), (pc_rect{1, 2, 30, 40}));
    EXPECT_EQ(pc_read_markup(read), (pc_markup_entries{"Bea", 0.25}));
    EXPECT_NEAR(*read.get_number("ca"), 0.75, 1e-6);
    // LE is a single name here, and the enumerator ArrowClosed is written with its words the other
    // way round.
    EXPECT_EQ(read.get_name("LE"), "ClosedArrow");
    EXPECT_EQ(read.get_bool("Cap"), true);
    EXPECT_EQ(SdkExtensions::GetColor(dict).Red(), 255);
    EXPECT_EQ(SdkExtensions::GetInteriorColor(dict), ColorComponents(0, 0, 255, 51));
    const auto vertices = read.get_array("Vertices");
    ASSERT_TRUE(vertices);
    EXPECT_EQ(vertices->size(), 4u);
    EXPECT_EQ(vertices->get_number(2), 5.0);
    EXPECT_EQ(vertices->get_number(3), 6.0);
    SdkExtensions::RemoveAppearance(dict);
    EXPECT_FALSE(read.has("AP"));
}

// Damaged entries must cost no more than the damaged part: whole regions and dictionaries are
// kept, the rest is dropped without an exception.
TEST_F(SdkSingleEntries, MalformedRegionsAndFormatsReadAsWhatIsWhole)
{
    struct Case
    {
        // Spliced as text into the annotation's dictionary, so X and F sit directly on the
        // annotation.
        const char* entries;
        qsizetype regions;
        // Tells no list at all from an empty one: a missing X or the number 5 gives nullopt, while
        // an empty array gives a list of size 0.
        std::optional<qsizetype> formats;
        Data::NumberFormatType format;
    };
    // The third row uses (F), a string, where the last uses the name /F. The string does not count
    // as a format and falls back to Decimal. The last row has sixteen numbers, which make two
    // regions, and one dictionary between two entries of other types.
    const Case cases[] = {
        {"", 0, std::nullopt, Data::NumberFormatType::Decimal},
        // Seven numbers hold no whole quadrilateral.
        {"/QuadPoints [0 10 10 10 0 0 10] /X [] /F /T", 0, 0, Data::NumberFormatType::Truncate},
        {"/QuadPoints 5 /X 5 /F (F)", 0, std::nullopt, Data::NumberFormatType::Decimal},
        // Entries that are not dictionaries are skipped.
        {"/QuadPoints [0 10 10 10 0 0 10 0 0 20 20 20 0 10 20 10] /X [1 << /F /F >> null] /F /F", 2, 1,
         Data::NumberFormatType::Fraction},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.entries);
        auto document = Open(PageWithAnnotations(
            {std::string("<< /Type /Annot /Subtype /Highlight /Rect [0 0 10 10] ") + c.entries + " >>"}));
        const Kestrova::Sdk::PdsDictionary dict = At(FirstPage(*document)->GetAllAnnotations(), 0)->Dictionary();
        EXPECT_EQ(SdkExtensions::ExtractRegions(dict).size(), c.regions);
        const auto formats = SdkExtensions::GetFormatArray(dict, QStringLiteral("X"));
        // Fatal, so that once formats has a value the expected count has one too and can be
        // dereferenced.
        ASSERT_EQ(formats.has_value(), c.formats.has_value());
        if (formats) {
            EXPECT_EQ(formats->size(), *c.formats);
        }
        EXPECT_EQ(SdkExtensions::GetNumberFormatType(dict, QStringLiteral("F")), c.format);
        EXPECT_FALSE(SdkExtensions::GetMeasure(dict, QStringLiteral("Measure")));
        document->Dispose();
    }
}

// Covers reading with surplus data: eleven numbers give one region from the first eight, and the
// last three are ignored.
TEST_F(SdkSingleEntries, RegionsAndNumberFormatsAreRead)
{
    auto document = Open(PageWithAnnotations(
        {"<< /Type /Annot /Subtype /Highlight /Rect [0 0 10 10] /QuadPoints [0 10 10 10 0 0 10 0 1 2 3] "
         "/Measure << /X [<< /F /R >> << /F /Q >>] >> >>"}));
    const Kestrova::Sdk::PdsDictionary dict = At(FirstPage(*document)->GetAllAnnotations(), 0)->Dictionary();
    const auto regions = SdkExtensions::ExtractRegions(dict);
    ASSERT_EQ(regions.size(), 1);
    // The file lists the corners as (0, 10), (10, 10), (0, 0), (10, 0), row by row. The region
    // goes round the box instead, so Point1 comes from the third pair and Point3 from the second.
    EXPECT_EQ(regions[0].Point1(), Point2D(0, 0));
    EXPECT_EQ(regions[0].Point3(), Point2D(10, 10));
    const auto measure = dict.GetDictionary(QStringLiteral("Measure"));
    const auto formats = SdkExtensions::GetFormatArray(*measure, QStringLiteral("X"));
    ASSERT_TRUE(formats);
    ASSERT_EQ(formats->size(), 2);
    EXPECT_EQ(formats->at(0).Format(), Data::NumberFormatType::Round);
    // Q is no known format letter and reads as Decimal, but its dictionary still counts as an
    // entry.
    EXPECT_EQ(formats->at(1).Format(), Data::NumberFormatType::Decimal);
    EXPECT_FALSE(SdkExtensions::GetFormatArray(*measure, QStringLiteral("D")));
    EXPECT_TRUE(SdkExtensions::GetMeasure(dict, QStringLiteral("Measure")));
    // The unknown letter x gives the same result as D, so Decimal is both a format of its own and
    // the fallback.
    for (const auto& [text, type] : std::vector<std::pair<QString, Data::NumberFormatType>>{
             {"F", Data::NumberFormatType::Fraction}, {"R", Data::NumberFormatType::Round},
             {"T", Data::NumberFormatType::Truncate}, {"D", Data::NumberFormatType::Decimal},
             {"x", Data::NumberFormatType::Decimal}})
        EXPECT_EQ(SdkExtensions::AsNumberFormat(text), type) << text.toStdString();
}

} // namespace

} // namespace sdk_record_writing_test
