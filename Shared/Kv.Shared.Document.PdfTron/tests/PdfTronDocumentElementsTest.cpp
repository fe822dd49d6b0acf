// Records placed on pages as kit annotations, taken off again and put back,
// with the page's array and cache in step and the events of one call.
#include "PdfTronAnnotationFixtures.h"

#include "Kv.Shared.Document.PdfTron/Annotations/PdfTronAnnotationBase.h"
#include "Kv.Shared.Document.PdfTron/Annotations/PdfTronMarkupBase.h"
#include "Kv.Shared.Document.PdfTron/Extensions/TronExtensions.h"
#include "Kv.Shared.Document.PdfTron/PdfTronPageAnnotationCache.h"

#include "Kv.Shared.Diagnostics/ArgumentException.h"
#include "Kv.Shared.Diagnostics/ArgumentOutOfRangeException.h"
#include "Kv.Shared.Diagnostics/NotSupportedException.h"
#include "Kv.Shared.Document/Data/DataAppearance.h"
#include "Kv.Shared.Document/Data/DataEllipse.h"
#include "Kv.Shared.Document/Data/DataEraseContent.h"
#include "Kv.Shared.Document/Data/DataFreeText.h"
#include "Kv.Shared.Document/Data/DataFreeTextCallout.h"
#include "Kv.Shared.Document/Data/DataLine.h"
#include "Kv.Shared.Document/Data/DataLink.h"
#include "Kv.Shared.Document/Data/DataNote.h"
#include "Kv.Shared.Document/Data/DataPath.h"
#include "Kv.Shared.Document/Data/DataPdfReference.h"
#include "Kv.Shared.Document/Data/DataPolyLine.h"
#include "Kv.Shared.Document/Data/DataPolygon.h"
#include "Kv.Shared.Document/Data/DataRectangle.h"
#include "Kv.Shared.Document/Data/DataRedactionPreview.h"
#include "Kv.Shared.Document/Data/DataRichMedia.h"
#include "Kv.Shared.Document/Data/DataSnapshot.h"
#include "Kv.Shared.Document/Data/DataTextHighlight.h"
#include "Kv.Shared.Document/Data/DataTextRedactionPreview.h"
#include "Kv.Shared.Document/Data/DataTextSquiggly.h"
#include "Kv.Shared.Document/Data/DataTextStrikeout.h"
#include "Kv.Shared.Document/Data/DataTextUnderline.h"
#include "Kv.Shared.Document/Data/DataViewport.h"
#include "Kv.Shared.Document/Annotations/IDocumentLink.h"
#include "Kv.Shared.Document/Markup/IDocumentLine.h"
#include "Kv.Shared.Document/Markup/IDocumentPolyline.h"
#include "Kv.Shared.Types/Geometry/PathGeometry2D.h"

#include "KvTesting/Pdf/PdfTestFiles.h"
#include "kit_pc_dictionary.h"

#include <gtest/gtest.h>

#include <QTemporaryDir>

#include <fstream>

namespace pdf_tron_document_elements_test {

namespace {

using namespace PdfTronTest;
using namespace Kestrova::Shared::Document;
using Kestrova::Shared::Document::PdfTron::PdfTronAnnotationBase;
using Kestrova::Shared::Document::PdfTron::PdfTronMarkupBase;
using Kestrova::Shared::Document::PdfTron::PdfTronPage;
using Kestrova::Shared::Types::Color::ColorComponents;
using Kestrova::Shared::Types::Geometry::PathGeometry2D;
using Kestrova::Shared::Types::Geometry::Rectangle2D;
using Kestrova::Shared::Types::Numerics::Proportion;
using Kestrova::Shared::Types::Numerics::UFloat;

using ElementList = QList<std::shared_ptr<Elements::IDocumentElement>>;
using RecordList = QList<std::shared_ptr<Data::DataPageElementBase>>;

// The name is pasted unescaped into a PDF literal string, so it has to stay free of backslashes
// and unbalanced parentheses. It ends up under NM, the key that ArrayNames reads back, which is
// how the tests tell otherwise identical squares apart.
std::string Square(const std::string& name)
{
    return "<< /Type /Annot /Subtype /Square /NM (" + name + ") /Rect [10 10 20 20] >>";
}

// The references rely on the list order: the catalog's 2 0 R is the second entry, and the Kids 3 0
// R and 4 0 R are the third and fourth. Inserting an object in between means renumbering them.
// Neither page has an Annots entry, so placing the first record also covers a page that starts
// without the array.
std::string TwoPages()
{
    return kit_test::pdf_of_objects({"<< /Type /Catalog /Pages 2 0 R >>",
                                     "<< /Type /Pages /Kids [3 0 R 4 0 R] /Count 2 >>",
                                     "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 612 792] >>",
                                     "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 612 792] >>"});
}

// Fills the properties that the markup kinds share, so a test only sets what is special to its
// kind. The page travels on the record, because AddElements takes no page of its own. An index of
// -1 asks for the end of the page's annotations; 0 and above asks for that position.
template <class Record>
std::shared_ptr<Record> Markup(const std::shared_ptr<IPage>& page, const QString& id, int index = -1)
{
    auto record = std::make_shared<Record>();
    record->SetPage(page);
    record->SetId(id);
    record->SetIndex(index);
    // The four numbers are two corners, not a corner and a size: x runs from 100 to 300 and y from
    // 100 to 250. The shapes set up by the tests are chosen to fit in this box.
    record->SetBounds(Rectangle2D(100, 100, 300, 250));
    record->SetContents(QStringLiteral("about ") + id);
    record->SetAuthor(QStringLiteral("Ann"));
    record->SetOpacity(Proportion(1.0));
    // A fixed UTC time on a whole second survives the trip through a PDF date string, which holds
    // no fraction of a second. A current time with milliseconds would not compare equal after
    // reading back.
    record->SetDateModified(QDateTime(QDate(2024, 3, 1), QTime(10, 0), Qt::UTC));
    return record;
}

// Adds two crossing strokes to the common markup. The tests about order and events use it as a
// plain record that can be placed without further setup.
std::shared_ptr<Data::DataPath> Ink(const std::shared_ptr<IPage>& page, const QString& id, int index = -1)
{
    auto ink = Markup<Data::DataPath>(page, id, index);
    // The second M starts a new stroke, so this is an X over the bounds. Both diagonals have their
    // middle at ((100 + 300) / 2, (100 + 250) / 2) = (200, 175), the point the drawing test
    // probes.
    ink->SetInkPaths(std::make_shared<PathGeometry2D>(QStringLiteral("M 100 100 L 300 250 M 100 250 L 300 100")));
    ink->SetStrokeThickness(UFloat(6.0f));
    // The alpha of 200 deliberately differs from the opacity of 1.0 set by Markup. Reading back
    // about 200 / 255 = 0.78 therefore shows that the stroke's alpha was the value stored.
    ink->SetStrokeColor(ColorComponents(0, 0, 255, 200));
    return ink;
}

// Works for the record kinds that have regions and a colour. The single region covers exactly the
// bounds from Markup, so the two agree; a test that moves the bounds has to move the region as
// well.
template <class Record>
std::shared_ptr<Record> TextMark(const std::shared_ptr<IPage>& page, const QString& id)
{
    auto mark = Markup<Record>(page, id);
    using Kestrova::Shared::Types::Geometry::Point2D;
    // Upper-left, upper-right, lower-left, lower-right, inside the bounds.
    mark->SetRegions(QList<Kestrova::Shared::Types::Geometry::TextQuad2D>{
        {Point2D(100, 250), Point2D(300, 250), Point2D(100, 100), Point2D(300, 100)}});
    mark->SetColor(ColorComponents(255, 255, 0, 128));
    return mark;
}

// Reads the names straight from the page dictionary, past the cache, in array order. Comparing the
// result with CacheNames is how the tests show that the two views did not drift apart.
std::vector<std::string> ArrayNames(PdfTronPage& page)
{
    std::vector<std::string> names;
    const kit::Obj annots = page.TronPage()->object().get("Annots");
    for (int i = 0; i < annots.size(); ++i)
        names.push_back(annots.at(i).get("NM").to_text());
    return names;
}

// Not just a getter: it also expects each cached annotation's index to equal its position. Calling
// it after a change therefore catches a cache that has the right order but was not renumbered.
std::vector<std::string> CacheNames(PdfTronPage& page)
{
    std::vector<std::string> names;
    int i = 0;
    for (const auto& a : page.AnnotationCache()->Annotations()) {
        // The expectation evaluates its arguments once, so the increment inside it is sound. It
        // does not stop the loop on failure, and the names are still collected for the comparison
        // that follows.
        EXPECT_EQ(a->Index(), i++) << a->Id().toStdString();
        names.push_back(a->Id().toStdString());
    }
    return names;
}

// Gives the names in the order of the returned list, which can differ from the order in the page's
// array. The cast result is used directly, so the list may hold only kit annotations.
std::vector<std::string> Names(const ElementList& elements)
{
    std::vector<std::string> names;
    for (const auto& e : elements)
        names.push_back(std::dynamic_pointer_cast<PdfTronAnnotationBase>(e)->Id().toStdString());
    return names;
}

class PdfTronDocumentElements : public ::testing::Test
{
protected:
    // Runs before each test body of this fixture, so the records there are placed with the fake
    // geometry already in use. The plain TEST cases of PdfTronPageElements do not pass through
    // here.
    void SetUp() override { UseFakeGeometry(); }
};

// Places one record per case in a single call, saves, reopens the file and compares by position.
// The common properties are checked in a loop over the cases; after it come the details that
// belong to single kinds.
TEST_F(PdfTronDocumentElements, EachRecordKindIsSavedCleanAndReadBack)
{
    QTemporaryDir dir;
    // The page starts empty and the records keep the index -1, so they are appended one after
    // another. That makes the position in the case list equal to the position on the page.
    auto document = DocumentOf(PageWithAnnotations({}));
    const auto page = document->GetPage(1);
    struct Case {
        std::shared_ptr<Data::DataMarkupBase> record;
        Annotations::AnnotationType type;
    };
    auto rectangle = Markup<Data::DataRectangle>(page, "rect");
    rectangle->SetStrokeColor(ColorComponents(255, 0, 0));
    Data::DataMeasure measure;
    measure.SetRatioLabel(QStringLiteral("1 in = 1 ft"));
    measure.SetScaleX(Data::DataMeasure::Formats{Data::DataNumberFormat()});
    rectangle->SetMeasure(measure);
    auto polygon = Markup<Data::DataPolygon>(page, "polygon");
    using Kestrova::Shared::Types::Geometry::Point2D;
    polygon->SetShape(Kestrova::Shared::Types::Geometry::Polygon2D(
        std::vector<Point2D>{Point2D(100, 100), Point2D(300, 100), Point2D(200, 250)}));
    auto line = Markup<Data::DataLine>(page, "line");
    line->SetLine(Kestrova::Shared::Types::Geometry::Line2D(100, 100, 300, 250));
    line->SetEndStyle(Kestrova::Shared::Types::Geometry::Enumerations::LineEndStyle::ArrowOpen);
    line->SetLinePattern(Enumerations::LinePattern::LinePerpendicular);
    auto polyline = Markup<Data::DataPolyLine>(page, "polyline");
    polyline->SetVertices({Point2D(100, 100), Point2D(200, 250), Point2D(300, 100)});
    auto link = Markup<Data::DataLink>(page, "link");
    link->SetLinkType(Enumerations::LinkType::Website);
    link->SetWebAddress(QStringLiteral("https://example.org/"));
    link->SetBorderStyle(Enumerations::LinkAnnotationBorderStyle::Dashed);
    link->SetStrokeThickness(2);
    link->SetDashedPattern({3, 1});
    // Has to come before the text records are placed. Both ask for Arial, and with these two names
    // set the stored DA string of the first is expected to say Helvetica.
    TextStyle::SetDefaultTextStyles(QStringLiteral("Arial"), QStringLiteral("Helvetica"));
    auto text = Markup<Data::DataFreeText>(page, "text");
    text->SetFontFamily(QStringLiteral("Arial"));
    text->SetFontSize(Kestrova::Shared::Types::Numerics::UFloat(14.0f));
    text->SetForeground(ColorComponents(0, 0, 255, 255));
    text->SetBackground(ColorComponents(255, 255, 0, 128));
    auto callout = Markup<Data::DataFreeTextCallout>(page, "callout");
    callout->SetFontFamily(QStringLiteral("Arial"));
    callout->SetFontSize(Kestrova::Shared::Types::Numerics::UFloat(12.0f));
    // Start, knee and end are three points, which become the six numbers expected in CL. The line
    // ends at (180, 200), the lower-left corner of the text container, and everything lies inside
    // the record's bounds.
    callout->SetLineStart(Point2D(110, 110));
    callout->SetLineKnee(Point2D(150, 150));
    callout->SetLineEnd(Point2D(180, 200));
    callout->SetTextContainer(Rectangle2D(180, 200, 300, 250));
    auto note = Markup<Data::DataNote>(page, "note");
    // The second link case uses a target inside the document. It needs both the page, counted from
    // 1, and the destination area; the end of this test shows what happens without the area.
    auto area = Markup<Data::DataLink>(page, "area");
    area->SetLinkType(Enumerations::LinkType::AreaInDocument);
    area->SetTargetPage(1);
    area->SetDestinationArea(Rectangle2D(10, 20, 110, 220));
    // The order is part of the test: the checks after the loop pick annotations by fixed position,
    // such as 1 for the line, 6 for the rectangle, 16 for the text and 17 for the callout. Add new
    // kinds at the end, or adjust those positions.
    const std::vector<Case> cases = {
        {Ink(page, "ink"), Annotations::AnnotationType::Path},
        {line, Annotations::AnnotationType::Line},
        {polyline, Annotations::AnnotationType::PolyLine},
        {link, Annotations::AnnotationType::Link},
        {area, Annotations::AnnotationType::Link},
        {polygon, Annotations::AnnotationType::Polygon},
        {rectangle, Annotations::AnnotationType::Rectangle},
        {Markup<Data::DataEllipse>(page, "ellipse"), Annotations::AnnotationType::Ellipse},
        {Markup<Data::DataRedactionPreview>(page, "preview"), Annotations::AnnotationType::RedactionPreview},
        {Markup<Data::DataSnapshot>(page, "snapshot"), Annotations::AnnotationType::Snapshot},
        {Markup<Data::DataEraseContent>(page, "erase"), Annotations::AnnotationType::EraseContent},
        {TextMark<Data::DataTextHighlight>(page, "highlight"), Annotations::AnnotationType::TextHighlight},
        {TextMark<Data::DataTextUnderline>(page, "underline"), Annotations::AnnotationType::TextUnderline},
        {TextMark<Data::DataTextStrikeout>(page, "strikeout"), Annotations::AnnotationType::TextStrikeout},
        {TextMark<Data::DataTextSquiggly>(page, "squiggly"), Annotations::AnnotationType::TextSquiggly},
        {TextMark<Data::DataTextRedactionPreview>(page, "textpreview"), Annotations::AnnotationType::TextRedactionPreview},
        {text, Annotations::AnnotationType::FreeText},
        {callout, Annotations::AnnotationType::FreeTextCallout},
        {note, Annotations::AnnotationType::Note},
    };
    RecordList records;
    for (const Case& c : cases)
        records.append(c.record);
    // Fatal on purpose, since a record that was dropped would shift the positions that the later
    // checks rely on.
    ASSERT_EQ(document->AddElements(records).size(), static_cast<int>(cases.size()));

    const QString path = dir.filePath("added.pdf");
    // Going through a file means that the values compared below come from the written bytes and
    // not from objects still held by the first document.
    document->TronDocument()->save_full(path.toStdString());
    // The structural check is optional and is left out where the tool is not installed; the
    // comparison after reopening still runs.
    if (kit_test::have_qpdf()) {
        std::string output;
        EXPECT_EQ(kit_test::run_qpdf("--check '" + path.toStdString() + "'", &output), 0) << output;
    }
    auto reopened = OpenFile(path);
    const auto annotations = reopened->GetPage(1)->GetAllAnnotations();
    ASSERT_EQ(annotations.size(), static_cast<int>(cases.size()));
    for (std::size_t i = 0; i < cases.size(); ++i) {
        const auto& record = *cases[i].record;
        const auto read = std::dynamic_pointer_cast<PdfTronMarkupBase>(annotations.at(static_cast<int>(i)));
        ASSERT_TRUE(read) << record.Id().toStdString();
        // The type has to be recognised from the stored dictionary alone, since the record is not
        // there after reopening. Kinds that are close to each other, such as the two redaction
        // previews, have to stay distinct.
        EXPECT_EQ(read->Type(), cases[i].type) << record.Id().toStdString();
        EXPECT_EQ(read->Id(), record.Id());
        EXPECT_EQ(read->Contents(), record.Contents());
        EXPECT_EQ(read->Author(), record.Author());
        EXPECT_EQ(read->DateModified(), record.DateModified());
        EXPECT_EQ(read->Bounds(), record.Bounds()) << record.Id().toStdString();
        // The records were added with -1, so the index read here is the real position and not the
        // value from the record.
        EXPECT_EQ(read->Index(), static_cast<int>(i));
    }
    const auto readLine = std::dynamic_pointer_cast<Markup::IDocumentLine>(annotations.at(1));
    ASSERT_NE(readLine, nullptr);
    EXPECT_EQ(readLine->Line(), line->Line());
    EXPECT_EQ(readLine->EndStyle(), line->EndStyle());
    EXPECT_EQ(readLine->LinePattern(), line->LinePattern());
    const auto readPolyline = std::dynamic_pointer_cast<Markup::IDocumentPolyline>(annotations.at(2));
    ASSERT_NE(readPolyline, nullptr);
    EXPECT_EQ(readPolyline->Vertices(), polyline->Vertices());
    const auto readLink = std::dynamic_pointer_cast<Annotations::IDocumentLink>(annotations.at(3));
    ASSERT_NE(readLink, nullptr);
    EXPECT_EQ(readLink->Uri().toString(), "https://example.org/");
    EXPECT_EQ(readLink->BorderStyle(), Enumerations::LinkAnnotationBorderStyle::Dashed);
    EXPECT_EQ(readLink->DashedPattern(), (QList<double>{3, 1}));
    const auto readArea = std::dynamic_pointer_cast<Annotations::IDocumentLink>(annotations.at(4));
    EXPECT_EQ(readArea->LinkType(), Enumerations::LinkType::AreaInDocument);
    EXPECT_EQ(readArea->DestinationArea(), Rectangle2D(10, 20, 110, 220));
    EXPECT_EQ(readArea->TargetPageNumber(), 1);
    // Position 6 is the rectangle, checked on its raw dictionary. The S under BE stands for no
    // border effect, and the missing D under BS means that no dash pattern was written for a
    // border that did not ask for one.
    const kit::Obj stored = std::dynamic_pointer_cast<PdfTronAnnotationBase>(annotations.at(6))->TronObject();
    EXPECT_EQ(stored.get("Measure").get("R").to_text(), "1 in = 1 ft");
    EXPECT_EQ(stored.get("BE").get("S").to_name(), "S");
    EXPECT_TRUE(stored.get("BS").get("D").is_null());
    // The stroke's alpha stands as the shape's opacity.
    EXPECT_NEAR(std::dynamic_pointer_cast<PdfTronMarkupBase>(annotations.at(0))->Opacity().Value(), 200 / 255.0, 0.01);
    const auto readText = std::dynamic_pointer_cast<PdfTronAnnotationBase>(annotations.at(16))->TronObject();
    EXPECT_EQ(readText.get("DA").to_text().find("/Helvetica 14 Tf") != std::string::npos, true)
        << readText.get("DA").to_text();
    EXPECT_FALSE(readText.get("DS").is_null());
    const auto readCallout = std::dynamic_pointer_cast<PdfTronAnnotationBase>(annotations.at(17))->TronObject();
    EXPECT_EQ(readCallout.get("IT").to_name(), "FreeTextCallout");
    // Three points with an x and a y each: a callout line with a knee has six numbers, one without
    // would have four.
    EXPECT_EQ(readCallout.get("CL").size(), 6);
    // An area link needs its area.
    auto missing = Markup<Data::DataLink>(page, "missing");
    // The page alone is not enough for this link type. Everything except the destination area is
    // set here, so the exception can be put down to that one omission.
    missing->SetLinkType(Enumerations::LinkType::AreaInDocument);
    missing->SetTargetPage(1);
    EXPECT_THROW(document->AddElements({missing}), Kestrova::Shared::Diagnostics::ArgumentException);
}

// A PPM of page 1 at 72 dpi, as an RGB getter in PDF coordinates.
struct Drawn
{
    int width = 0, height = 0;
    std::vector<unsigned char> bytes;
    // Rows are stored from the top while PDF counts y from the bottom, hence height - pdfY. On a
    // page 792 high, (200, 550) is row 242 and starts at byte (242 * 612 + 200) * 3 = 444912. The
    // row covers the unit just below pdfY, so valid values run from 1 to height; 0 would be one
    // row past the end.
    std::array<int, 3> At(int x, int pdfY) const
    {
        const std::size_t at = (static_cast<std::size_t>(height - pdfY) * static_cast<std::size_t>(width) +
                                static_cast<std::size_t>(x)) * 3;
        return {bytes[at], bytes[at + 1], bytes[at + 2]};
    }
};

// Expects a binary PPM with one byte per colour channel. If the file cannot be opened, the width
// stays 0 and the bytes stay empty, so check the width before calling At.
Drawn ReadPpm(const std::string& path)
{
    Drawn drawn;
    std::ifstream in(path, std::ios::binary);
    std::string magic;
    int maxval = 0;
    in >> magic >> drawn.width >> drawn.height >> maxval;
    // Exactly one whitespace byte separates the header from the pixels. Left unread, it would
    // shift all colour channels by one byte.
    in.get();
    drawn.bytes.resize(static_cast<std::size_t>(drawn.width * drawn.height * 3));
    in.read(reinterpret_cast<char*>(drawn.bytes.data()), static_cast<std::streamsize>(drawn.bytes.size()));
    return drawn;
}

// Checks the appearance with two independent renderers, so a drawing that only one of them accepts
// is noticed. Where either tool is missing the whole test is skipped.
TEST_F(PdfTronDocumentElements, InkAndTextMarksDrawWhereTheyAre)
{
    if (std::system("command -v mutool >/dev/null 2>&1 && command -v pdftoppm >/dev/null 2>&1") != 0)
        GTEST_SKIP() << "mutool or pdftoppm missing";
    QTemporaryDir dir;
    auto document = DocumentOf(PageWithAnnotations({}));
    const auto page = document->GetPage(1);
    auto ink = Ink(page, "ink");
    // Replaces the alpha of 200 from Ink with full opacity, so that the stroke's colour is not
    // mixed with the white page.
    ink->SetStrokeColor(ColorComponents(0, 0, 255, 255));
    auto highlight = TextMark<Data::DataTextHighlight>(page, "highlight");
    // Moves the mark up to y 500 to 600, clear of the ink at 100 to 250, so each probe sees one
    // mark only. The bounds and the region have to move together.
    highlight->SetBounds(Rectangle2D(100, 500, 300, 600));
    using Kestrova::Shared::Types::Geometry::Point2D;
    highlight->SetRegions(QList<Kestrova::Shared::Types::Geometry::TextQuad2D>{
        {Point2D(100, 600), Point2D(300, 600), Point2D(100, 500), Point2D(300, 500)}});
    highlight->SetColor(ColorComponents(255, 255, 0, 255));
    document->AddElements({ink, highlight});
    const std::string pdf = dir.filePath("marks.pdf").toStdString();
    document->TronDocument()->save_full(pdf);
    const std::string mu = dir.filePath("mu.ppm").toStdString();
    const std::string pop = dir.filePath("pop").toStdString();
    // At 72 dpi one pixel is one PDF unit, which lets the probes use page coordinates without
    // scaling.
    ASSERT_EQ(std::system(("mutool draw -q -r 72 -o '" + mu + "' '" + pdf + "' 1").c_str()), 0);
    // With -singlefile the tool adds just .ppm to the given name and no page number, which is the
    // name read below.
    ASSERT_EQ(std::system(("pdftoppm -r 72 -f 1 -l 1 -singlefile '" + pdf + "' '" + pop + "'").c_str()), 0);
    for (const Drawn& drawn : {ReadPpm(mu), ReadPpm(pop + ".ppm")}) {
        // Fatal because At does no bounds check: with a different or zero width the probes would
        // read the wrong pixels or past the end of the buffer.
        ASSERT_EQ(drawn.width, 612);
        // The crossing of the strokes is blue, the highlight yellow, the
        // page far from both white.
        const auto centre = drawn.At(200, 175);
        // Limits instead of exact values leave room for the renderers' differences in colour
        // handling. The expected blue has little red and much blue; the yellow further down is the
        // reverse.
        EXPECT_LT(centre[0], 100);
        EXPECT_GT(centre[2], 150);
        const auto marked = drawn.At(200, 550);
        EXPECT_GT(marked[0], 200);
        EXPECT_LT(marked[2], 100);
        EXPECT_EQ(drawn.At(500, 700), (std::array<int, 3>{255, 255, 255}));
    }
}

// A note record brings no appearance, so one has to be made for it. The test follows that icon
// from the stored dictionary through the saved file to the rendered page.
TEST_F(PdfTronDocumentElements, ANoteWithoutItsOwnDrawingShowsTheKitIconInItsBounds)
{
    QTemporaryDir dir;
    auto document = DocumentOf(PageWithAnnotations({Square("before")}));
    const auto page = FirstPage(*document);
    auto note = Markup<Data::DataNote>(page, "note");
    // A box of 31 by 31 units, far from the square at 10 to 20, so any ink found in it comes from
    // the note.
    note->SetBounds(Rectangle2D(200, 400, 231, 431));
    const auto placed = document->AddElements({note});
    ASSERT_EQ(placed.size(), 1);
    EXPECT_EQ(ArrayNames(*page), (std::vector<std::string>{"before", "note"})) << "on the page once";
    EXPECT_EQ(CacheNames(*page), ArrayNames(*page));
    const kit::Obj stored = std::dynamic_pointer_cast<PdfTronAnnotationBase>(placed.first())->TronObject();
    EXPECT_TRUE(stored.get("AP").get("N").is_stream());
    EXPECT_EQ(Kestrova::Shared::Document::PdfTron::Extensions::TronExtensions::GetRectangle(kit::PcDictionary(*document->TronDocument(), stored), "Rect"),
              Rectangle2D(200, 400, 231, 431))
        << "the record's bounds stay";

    const std::string pdf = dir.filePath("note.pdf").toStdString();
    document->TronDocument()->save_full(pdf);
    if (kit_test::have_qpdf()) {
        std::string output;
        EXPECT_EQ(kit_test::run_qpdf("--check '" + pdf + "'", &output), 0) << output;
    }
    auto reopened = OpenFile(QString::fromStdString(pdf));
    const auto read = reopened->GetPage(1)->GetAllAnnotations();
    ASSERT_EQ(read.size(), 2);
    EXPECT_EQ(read.at(1)->Type(), Annotations::AnnotationType::Note);
    EXPECT_TRUE(std::dynamic_pointer_cast<PdfTronAnnotationBase>(read.at(1))->TronObject().get("AP").get("N").is_stream());
    // Comes late so that the checks on the dictionary and on the reopened file run even where the
    // renderer is missing.
    if (std::system("command -v pdftoppm >/dev/null 2>&1") != 0)
        GTEST_SKIP() << "pdftoppm missing";
    const std::string pop = dir.filePath("note").toStdString();
    ASSERT_EQ(std::system(("pdftoppm -r 72 -f 1 -l 1 -singlefile '" + pdf + "' '" + pop + "'").c_str()), 0);
    const Drawn drawn = ReadPpm(pop + ".ppm");
    int inked = 0;
    // Covers the 31 by 31 pixels of the bounds. The y range starts at 401 because At returns the
    // row below the given y: 401 to 431 are the rows 391 up to 361.
    for (int x = 200; x < 231; ++x)
        for (int y = 401; y <= 431; ++y)
            inked += drawn.At(x, y) != std::array<int, 3>{255, 255, 255};
    // A low limit out of 961 pixels: it proves that something is drawn without depending on the
    // exact shape of the icon.
    EXPECT_GT(inked, 50) << "the icon is drawn inside the note's bounds";
    EXPECT_EQ(drawn.At(300, 415), (std::array<int, 3>{255, 255, 255})) << "and not beside them";
}

TEST_F(PdfTronDocumentElements, IndicesAppendOrShiftOnThePageAndInTheCache)
{
    auto document = DocumentOf(PageWithAnnotations({Square("a"), Square("b"), Square("c")}));
    const auto page = FirstPage(*document);
    document->AddElements({Ink(page, "end", -1)});
    EXPECT_EQ(ArrayNames(*page), (std::vector<std::string>{"a", "b", "c", "end"}));
    EXPECT_EQ(CacheNames(*page), ArrayNames(*page));
    // Index 1 puts the record before b, so b, c and end each move up by one. CacheNames checks
    // that their cached indices moved as well.
    document->AddElements({Ink(page, "second", 1)});
    EXPECT_EQ(ArrayNames(*page), (std::vector<std::string>{"a", "second", "b", "c", "end"}));
    EXPECT_EQ(CacheNames(*page), ArrayNames(*page));
    // Past the end appends as well.
    document->AddElements({Ink(page, "far", 99)});
    EXPECT_EQ(ArrayNames(*page).back(), "far");
    EXPECT_EQ(CacheNames(*page), ArrayNames(*page));
}

// The array alone would not prove the sorting. Placed in the given order, three would be appended
// to the empty page, then zero inserted at 0 and one at 1, giving the same array. Only the
// returned list shows that the records were taken as 0, 1, 3.
TEST_F(PdfTronDocumentElements, RecordsArePlacedInIndexOrder)
{
    auto document = DocumentOf(PageWithAnnotations({}));
    const auto page = FirstPage(*document);
    const ElementList placed = document->AddElements({Ink(page, "three", 3), Ink(page, "zero", 0), Ink(page, "one", 1)});
    EXPECT_EQ(Names(placed), (std::vector<std::string>{"zero", "one", "three"}));
    EXPECT_EQ(ArrayNames(*page), (std::vector<std::string>{"zero", "one", "three"}));
    EXPECT_EQ(CacheNames(*page), ArrayNames(*page));
}

// Removal hands back references that AddElements accepts, so undo is simply adding them again. The
// annotations have to return as the same objects, at their old positions.
TEST_F(PdfTronDocumentElements, RemovalUndoneRestoresTheSameObjectsInTheirStacking)
{
    auto document = DocumentOf(PageWithAnnotations({Square("a"), Square("b"), Square("c"), Square("d")}));
    const auto page = FirstPage(*document);
    // This copy keeps the annotations alive while they are off the page, which makes the
    // comparison of pointers after the undo meaningful.
    const auto all = page->AnnotationCache()->Annotations();
    const auto before = all.at(1)->DateModified();
    const RecordList references = document->RemoveElements({all.at(0), all.at(1), all.at(2)});
    ASSERT_EQ(references.size(), 3);
    // Highest index first.
    EXPECT_EQ(std::dynamic_pointer_cast<Data::DataPdfReference>(references.at(0))->Id(), "c");
    EXPECT_EQ(ArrayNames(*page), (std::vector<std::string>{"d"}));
    EXPECT_EQ(CacheNames(*page), (std::vector<std::string>{"d"}));

    // The references arrive as c, b, a, but have to be placed lowest index first. Taken as they
    // come, c at index 2 would be appended behind d, b would then go to 1 and a to 0, leaving a,
    // d, b, c.
    const ElementList back = document->AddElements(references);
    EXPECT_EQ(ArrayNames(*page), (std::vector<std::string>{"a", "b", "c", "d"}));
    EXPECT_EQ(CacheNames(*page), ArrayNames(*page));
    ASSERT_EQ(back.size(), 3);
    // Position 1 is b in both lists, because the result follows the ascending placement and not
    // the order of the references. Equal pointers mean that no second object was made for it.
    EXPECT_EQ(back.at(1), std::static_pointer_cast<Elements::IDocumentElement>(all.at(1)));
    EXPECT_EQ(page->AnnotationCache()->Annotations().at(1), all.at(1));
    // Putting an annotation back counts as a change to it, so its date does not return to the
    // earlier value.
    EXPECT_NE(all.at(1)->DateModified(), before);
    EXPECT_EQ(all.at(1)->Page(), std::static_pointer_cast<IPage>(page));
}

TEST_F(PdfTronDocumentElements, OneCallNotifiesEachPageOnceAndTheDocumentOnce)
{
    auto document = DocumentOf(TwoPages());
    const auto first = document->GetPage(1);
    const auto second = document->GetPage(2);
    int firstPage = 0, secondPage = 0, documentChanges = 0, modified = 0, pagesInChange = 0;
    // The records for this page are a and c, with one for the other page between them. Two
    // elements in a single event show that changes are grouped by page over the whole call.
    auto c1 = first->AnnotationsChanged.Subscribe([&](const auto&, const Elements::ElementChangeArgs& args) {
        ++firstPage;
        EXPECT_EQ(args.Elements().size(), 2);
        EXPECT_EQ(args.Action(), Enumerations::PageElementAction::Add);
    });
    auto c2 = second->AnnotationsChanged.Subscribe([&](const auto&, const auto&) { ++secondPage; });
    auto c3 = document->AnnotationsChanged.Subscribe([&](const DocumentAnnotationsChangedByPageArgs& args) {
        ++documentChanges;
        pagesInChange = static_cast<int>(args.AnnotationChangesByPage().size());
    });
    auto c4 = document->DocModified.Subscribe([&] { ++modified; });
    document->AddElements({Ink(first, "a"), Ink(second, "b"), Ink(first, "c")});
    EXPECT_EQ(firstPage, 1);
    EXPECT_EQ(secondPage, 1);
    EXPECT_EQ(documentChanges, 1);
    EXPECT_EQ(pagesInChange, 2);
    EXPECT_EQ(modified, 1);

    // An empty call only says the document changed.
    document->AddElements({});
    document->RemoveElements({});
    EXPECT_EQ(documentChanges, 1);
    EXPECT_EQ(firstPage, 1);
    // One notification from the call with records and one from each of the two empty calls. The
    // page and document annotation events stay at one because nothing was placed or removed.
    EXPECT_EQ(modified, 3);
}

// The state is only visible from inside the event, so the listener records it there. The expected
// values are true for the snapshot and false for the ink placed after it.
TEST_F(PdfTronDocumentElements, ASnapshotMarksAFullSaveOnlyWhileModifiedIsRaised)
{
    auto document = DocumentOf(PageWithAnnotations({}));
    const auto page = document->GetPage(1);
    std::vector<bool> during;
    auto connection = document->DocModified.Subscribe([&] { during.push_back(document->IsFullSavePeriod()); });
    document->AddElements({Markup<Data::DataSnapshot>(page, "snap")});
    EXPECT_FALSE(document->IsFullSavePeriod());
    document->AddElements({Ink(page, "ink")});
    EXPECT_EQ(during, (std::vector<bool>{true, false}));
    // With the listener gone, the next snapshot checks that resetting the state does not depend on
    // anyone handling the event.
    connection.Disconnect();
    // Without listeners the count is restored as well.
    document->AddElements({Markup<Data::DataSnapshot>(page, "snap2")});
    EXPECT_FALSE(document->IsFullSavePeriod());
}

TEST_F(PdfTronDocumentElements, KindsWithoutACreatorLeaveThePageAsItWas)
{
    auto document = DocumentOf(PageWithAnnotations({Square("a")}));
    const auto page = FirstPage(*document);
    // Counted before the refused calls. An object created for a record that is then rejected would
    // raise the count, even if it never reached the page.
    const int objects = document->TronDocument()->object_count();
    // Rich media without a file to embed.
    auto media = Markup<Data::DataRichMedia>(page, "media");
    EXPECT_THROW(document->AddElements({media}), Kestrova::Shared::Diagnostics::ArgumentException);
    // Page elements other than annotations and viewports.
    struct Other : Data::DataPageElementBase
    {
        Objects::DocumentObjectType kind;
        explicit Other(Objects::DocumentObjectType k) : kind(k) {}
        Objects::DocumentObjectType ObjectType() const override { return kind; }
        std::shared_ptr<Data::DataPageElementBase> Clone() const override { return std::make_shared<Other>(*this); }
    };
    // Two values of the same enumeration fail in different ways: 3 is refused as not supported, 6
    // as out of range. The page is set on both, so a missing page cannot be the cause.
    auto other = std::make_shared<Other>(static_cast<Objects::DocumentObjectType>(3));
    other->SetPage(page);
    EXPECT_THROW(document->AddElements({other}), Kestrova::Shared::Diagnostics::NotSupportedException);
    other = std::make_shared<Other>(static_cast<Objects::DocumentObjectType>(6));
    other->SetPage(page);
    EXPECT_THROW(document->AddElements({other}), Kestrova::Shared::Diagnostics::ArgumentOutOfRangeException);
    // A value the conventions refuse fails before the page could reach it.
    auto bad = Ink(page, "bad");
    bad->SetBorderStyle(static_cast<Kestrova::Shared::Types::Geometry::Enumerations::BorderStyle>(7));
    EXPECT_THROW(document->AddElements({bad}), Kestrova::Shared::Diagnostics::ArgumentOutOfRangeException);
    EXPECT_EQ(ArrayNames(*page), (std::vector<std::string>{"a"}));
    EXPECT_EQ(CacheNames(*page), ArrayNames(*page));
    // Compared once after all four failures, so a leftover from any of them shows up here.
    EXPECT_EQ(document->TronDocument()->object_count(), objects);
}

// Calls the creator directly instead of through AddElements, so the exception depends on the
// record's type alone. The stub reports whatever type it is given, which allows values that no
// real record has.
TEST_F(PdfTronDocumentElements, CreatorsByKindFailAsNotSupportedOrOutOfRange)
{
    auto document = DocumentOf(PageWithAnnotations({}));
    kit::Document& tron = *document->TronDocument();
    // A record whose type has no creator: widgets and unknown, then others.
    struct Unknown : Data::DataMarkupBase
    {
        Annotations::AnnotationType kind;
        explicit Unknown(Annotations::AnnotationType k) : kind(k) {}
        Annotations::AnnotationType Type() const override { return kind; }
        std::shared_ptr<Data::DataPageElementBase> Clone() const override { return std::make_shared<Unknown>(*this); }
    };
    using Kestrova::Shared::Document::PdfTron::Extensions::TronExtensions;
    for (auto kind : {Annotations::AnnotationType::Unknown, Annotations::AnnotationType::WidgetCheckBox,
                      Annotations::AnnotationType::WidgetSignature})
        EXPECT_THROW(TronExtensions::CreateAnnotation(tron, Unknown(kind)),
                     Kestrova::Shared::Diagnostics::NotSupportedException);
    for (auto kind : {Annotations::AnnotationType::SnapshotPreview, static_cast<Annotations::AnnotationType>(40)})
        EXPECT_THROW(TronExtensions::CreateAnnotation(tron, Unknown(kind)),
                     Kestrova::Shared::Diagnostics::ArgumentOutOfRangeException);
}

TEST_F(PdfTronDocumentElements, FindOutsideTheCacheAnswersNone)
{
    auto document = DocumentOf(PageWithAnnotations({Square("a"), Square("b")}));
    const auto page = FirstPage(*document);
    EXPECT_EQ(page->Find(1)->Id(), "b");
    // Positions count from 0, so with two annotations 2 is the first one outside. The -1 that
    // means the end when placing a record has no such meaning here; it finds nothing.
    EXPECT_EQ(page->Find(2), nullptr);
    EXPECT_EQ(page->Find(-1), nullptr);
}

} // namespace

namespace {

// Of the five entries only the two ink annotations are taken, and they are returned in page order,
// unlike the references from RemoveElements, which start with the highest index.
TEST(PdfTronPageElements, ClearingLeavesLinksAndFormFields)
{
    auto document = DocumentOf(PageWithAnnotations(
        {"<< /Type /Annot /Subtype /Ink /NM (ink1) /Rect [0 0 5 5] >>",
         "<< /Type /Annot /Subtype /Link /NM (link) /Rect [0 0 5 5] >>", "null",
         "<< /Type /Annot /Subtype /Ink /NM (ink2) /Rect [0 0 5 5] >>",
         "<< /Type /Annot /Subtype /Widget /FT /Btn /NM (field) /Rect [0 0 5 5] >>"}));
    const auto page = FirstPage(*document);
    const auto taken = page->ClearAnnotations();
    QStringList ids;
    for (const auto& a : taken)
        ids.append(a->Id());
    EXPECT_EQ(ids, (QStringList{"ink1", "ink2"}));
    const auto left = page->AnnotationCache()->Annotations();
    // The three left are the link, the null entry and the field. The null keeps its slot in the
    // cache as in the array, so positions in both still match, with the field at 2.
    ASSERT_EQ(left.size(), 3);
    EXPECT_EQ(left.at(0)->Id(), "link");
    EXPECT_EQ(left.at(0)->Index(), 0);
    EXPECT_EQ(page->TronPage()->object().get("Annots").size(), 3);
    EXPECT_EQ(page->TronPage()->object().get("Annots").at(2).get("NM").to_text(), "field");
}

// The marks are redactions whose subject is EraseContent; the plain square between them has to
// stay. Removing the first mark shifts the rest, so the second must still be found, and the
// square's index has to drop from 1 to 0.
TEST(PdfTronPageElements, EraseContentMarksAreFoundAndRemoved)
{
    auto document = DocumentOf(PageWithAnnotations(
        {"<< /Type /Annot /Subtype /Redact /Subj (EraseContent) /NM (e1) /Rect [0 0 5 5] >>",
         "<< /Type /Annot /Subtype /Square /NM (s) /Rect [0 0 5 5] >>",
         "<< /Type /Annot /Subtype /Redact /Subj (EraseContent) /NM (e2) /Rect [0 0 5 5] >>"}));
    const auto page = FirstPage(*document);
    EXPECT_EQ(page->GetMarkedEraseContents().size(), 2);
    page->RemovedMarkedErasedContent();
    EXPECT_TRUE(page->GetMarkedEraseContents().isEmpty());
    ASSERT_EQ(page->AnnotationCache()->Annotations().size(), 1);
    EXPECT_EQ(page->AnnotationCache()->Annotations().at(0)->Index(), 0);
    EXPECT_EQ(page->TronPage()->object().get("Annots").size(), 1);
}

} // namespace

namespace {

// Covers the two sources of media content: a file that is embedded, and an already placed
// annotation whose content is used again.
TEST_F(PdfTronDocumentElements, RichMediaEmbedsItsFileOrSharesTheOneItCameFrom)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("sound.mp3");
    WriteFile(path, std::string("ID3 media bytes"));
    auto document = DocumentOf(PageWithAnnotations({}));
    const auto page = FirstPage(*document);
    auto media = Markup<Data::DataRichMedia>(page, "media");
    media->SetMediaFile(FileAt(path));
    const auto placed = document->AddElements({media});
    ASSERT_EQ(placed.size(), 1);
    const auto first = std::dynamic_pointer_cast<PdfTronAnnotationBase>(placed.at(0));
    EXPECT_EQ(first->Type(), Annotations::AnnotationType::RichMedia);
    const kit::Obj content = first->TronObject().get("RichMediaContent");
    const kit::Obj names = content.get("Assets").get("Names");
    // A name tree lists keys and values in turn, so a single asset takes two entries: the file
    // name at 0 and its file specification at 1.
    ASSERT_EQ(names.size(), 2);
    EXPECT_EQ(names.at(0).to_bytes(), "sound.mp3");
    const auto bytes = names.at(1).get("EF").get("F").stream_bytes();
    EXPECT_EQ(std::string(bytes.begin(), bytes.end()), "ID3 media bytes");
    // XA means that the media starts on an explicit action by the user, not when the page is
    // opened or becomes visible.
    EXPECT_EQ(first->TronObject().get("RichMediaSettings").get("Activation").get("Condition").to_name(), "XA");

    // A record of the placed one shares its content, without a file.
    auto again = Markup<Data::DataRichMedia>(page, "again");
    again->SetAssociatedAnnotation(first);
    const auto second = std::dynamic_pointer_cast<PdfTronAnnotationBase>(document->AddElements({again}).at(0));
    // The same object number means that both annotations refer to one content object, so the media
    // bytes are not stored a second time.
    EXPECT_EQ(second->TronObject().get("RichMediaContent").object_number(), content.object_number());
    if (kit_test::have_qpdf()) {
        const QString saved = dir.filePath("media.pdf");
        document->TronDocument()->save_full(saved.toStdString());
        std::string output;
        EXPECT_EQ(kit_test::run_qpdf("--check '" + saved.toStdString() + "'", &output), 0) << output;
    }
}

} // namespace

} // namespace pdf_tron_document_elements_test
