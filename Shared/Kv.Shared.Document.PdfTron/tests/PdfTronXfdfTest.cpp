// XFDF export and import of the kit document.
#include "PdfTronAnnotationFixtures.h"

#include "Kv.Shared.Document.PdfTron/Annotations/PdfTronAnnotationBase.h"
#include "Kv.Shared.Document.PdfTron/Annotations/PdfTronMarkupBase.h"

#include "Kv.Shared.Diagnostics/ArgumentException.h"
#include "Kv.Shared.Document/Annotations/IDocumentLink.h"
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
#include "Kv.Shared.Document/Data/DataRichMedia.h"
#include "Kv.Shared.Document/Data/DataRedactionPreview.h"
#include "Kv.Shared.Document/Data/DataSnapshot.h"
#include "Kv.Shared.Document/Data/DataTextHighlight.h"
#include "Kv.Shared.Document/Data/DataTextRedactionPreview.h"
#include "Kv.Shared.Document/Data/DataTextSquiggly.h"
#include "Kv.Shared.Document/Data/DataTextStrikeout.h"
#include "Kv.Shared.Document/Data/DataTextUnderline.h"
#include "Kv.Shared.Document/Markup/IDocumentFreeText.h"
#include "Kv.Shared.Document/Markup/IDocumentLine.h"
#include "Kv.Shared.Document/Markup/IDocumentPath.h"
#include "Kv.Shared.Document/Markup/IDocumentPolygon.h"
#include "Kv.Shared.Document/Markup/IDocumentPolyline.h"
#include "Kv.Shared.Document/Markup/IDocumentTextReview.h"
#include "Kv.Shared.Document/TextStyle.h"
#include "Kv.Shared.Types/Geometry/PathGeometry2D.h"

#include <gtest/gtest.h>

#include <QImage>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <cstdlib>
#include <sstream>

namespace pdf_tron_xfdf_test {

namespace {

using namespace PdfTronTest;
using namespace Kestrova::Shared::Document;
using Kestrova::Shared::Diagnostics::ArgumentException;
using Kestrova::Shared::Document::PdfTron::PdfTronAnnotationBase;
using Kestrova::Shared::Document::PdfTron::PdfTronMarkupBase;
using Kestrova::Shared::Types::Color::ColorComponents;
using Kestrova::Shared::Types::Geometry::Point2D;
using Kestrova::Shared::Types::Geometry::Rectangle2D;
using Kestrova::Shared::Types::Numerics::Proportion;
using Kestrova::Shared::Types::Numerics::UFloat;

// One page of each record kind, a reply, a group and form fields.
const std::vector<std::string> kAnnotations = {
    "<< /Type /Annot /Subtype /Square /NM (sq) /T (Ana) /M (D:20260102030405Z) /Rect [10 10 100 100] /C [1 0 0]"
    " /IC [0 0 1] /FillOpacity 0.5 /CA 0.75 /F 4 /BS << /W 2 /S /D /D [3 1] >> >>",
    "<< /Type /Annot /Subtype /Square /NM (rp) /Rect [10 110 100 200] /ExData << /Type /RedactionPreview >> >>",
    "<< /Type /Annot /Subtype /Circle /NM (ci) /Rect [110 10 200 100] /BE << /S /C /I 1 >> /Rotation -90 >>",
    "<< /Type /Annot /Subtype /Line /NM (li) /Rect [0 0 300 300] /L [10 20 290 280] /LE [/OpenArrow /None] >>",
    "<< /Type /Annot /Subtype /PolyLine /NM (pl) /Rect [0 0 50 50] /Vertices [1 2 3 4 5 6] >>",
    "<< /Type /Annot /Subtype /Polygon /NM (pg) /Rect [0 0 50 50] /Vertices [0 0 40 0 40 40] >>",
    "<< /Type /Annot /Subtype /Ink /NM (ik) /Rect [0 0 50 50] /InkList [[1 2 3 4] [5 6 7 8]] >>",
    "<< /Type /Annot /Subtype /Highlight /NM (hl) /Rect [0 500 100 510] /QuadPoints [0 510 100 510 0 500 100 500] >>",
    "<< /Type /Annot /Subtype /Highlight /NM (tr) /Rect [0 500 100 510] /QuadPoints [0 510 100 510 0 500 100 500]"
    " /ExData << /Type /TextRedactionPreview >> >>",
    "<< /Type /Annot /Subtype /Underline /NM (ul) /Rect [0 500 100 510] /QuadPoints [0 510 100 510 0 500 100 500] >>",
    "<< /Type /Annot /Subtype /StrikeOut /NM (so) /Rect [0 500 100 510] /QuadPoints [0 510 100 510 0 500 100 500] >>",
    "<< /Type /Annot /Subtype /Squiggly /NM (sg) /Rect [0 500 100 510] /QuadPoints [0 510 100 510 0 500 100 500] >>",
    "<< /Type /Annot /Subtype /FreeText /NM (ft) /Rect [300 300 400 350] /DA (/Helv 12 Tf 0 g) /Q 1"
    " /IT /FreeTextCallout /Subj (Text Box) /CL [300 300 250 250] /Contents (Hello) >>",
    "<< /Type /Annot /Subtype /Text /NM (nt) /Rect [500 700 520 720] /Name /Comment /Open true >>",
    "<< /Type /Annot /Subtype /Link /NM (ln) /Rect [0 700 50 720] >>",
    "<< /Type /Annot /Subtype /Stamp /NM (sn) /Subj (Snapshot) /Rect [200 200 250 250] >>",
    "<< /Type /Annot /Subtype /Redact /NM (ec) /Subj (EraseContent) /Rect [200 400 250 450] >>",
    "<< /Type /Annot /Subtype /RichMedia /NM (rm) /Rect [400 400 450 450] >>",
    "<< /Type /Annot /Subtype /Square /NM (gp) /Rect [10 10 20 20] /GroupNesting [(Group) /gp /gm] >>",
    // A group member of the first square (object 6).
    "<< /Type /Annot /Subtype /Square /NM (gm) /Rect [10 10 20 20] /IRT 6 0 R /RT /Group >>",
};

// Objects 1 to 5 are fixed: catalog, page tree, page and two form fields. Annotations therefore
// start at object 6, which the group member's "/IRT 6 0 R" depends on; another fixed object, or
// another first annotation, would make that reply point elsewhere.
std::string FormDocument(bool withAnnotations, bool withValues = true)
{
    std::vector<std::string> objects = {"<< /Type /Catalog /Pages 2 0 R /AcroForm << /Fields [4 0 R 5 0 R] >> >>",
                                        "<< /Type /Pages /Kids [3 0 R] /Count 1 >>", "",
                                        "<< /T (name) /FT /Tx /V (Ana) >>", "<< /T (agree) /FT /Btn /V /Yes >>"};
    // The fields stay but lose their values, so any value found in such a document after an import
    // must have come from the XFDF.
    if (!withValues) {
        objects[3] = "<< /T (name) /FT /Tx >>";
        objects[4] = "<< /T (agree) /FT /Btn >>";
    }
    std::string annots;
    if (withAnnotations)
        for (const std::string& entry : kAnnotations) {
            objects.push_back(entry);
            annots += std::to_string(objects.size()) + " 0 R ";
        }
    // The page was held open as an empty string until the annotation references were known.
    // Without annotations it gets an empty /Annots array.
    objects[2] = "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 612 792] /Annots [" + annots + "] >>";
    return kit_test::pdf_of_objects(objects);
}

// Comparing from this tag to the end leaves out the header, where the file name differs between a
// source and its copy. Text without the tag gives an empty string.
std::string AnnotsSection(const QString& xfdf)
{
    const std::string text = xfdf.toStdString();
    const auto begin = text.find("<annots");
    return begin == std::string::npos ? std::string() : text.substr(begin);
}

// The text with its appearance elements dropped.
std::string WithoutAppearances(const std::string& text)
{
    QString without = QString::fromStdString(text);
    // The payload is plain text without a "<", so matching up to the next one takes exactly one
    // element, together with the white space before it.
    without.remove(QRegularExpression(QStringLiteral("\\s*<appearance>[^<]*</appearance>")));
    // An element that held only an appearance is now an empty pair of tags. Folding the pair gives
    // the form of an element that never had a child: a square left as name="a"> </square> becomes
    // name="a"/>, so the two texts can be compared.
    without.replace(QRegularExpression(QStringLiteral("\">\\s*</\\w+>")), QStringLiteral("\"/>"));
    return without.toStdString();
}

// Each test gets its own temporary directory, removed with the fixture, so file names such as
// copy.pdf can recur from test to test.
class PdfTronXfdf : public ::testing::Test
{
protected:
    QTemporaryDir dir;

    // The document is opened from a real file because its name appears in the exported XFDF and
    // because Save writes back to that path. Opening the same name again overwrites the earlier
    // file.
    std::shared_ptr<PdfTronDocument> Open(const QString& name, const std::string& pdf)
    {
        const QString path = dir.filePath(name);
        WriteFile(path, pdf);
        return OpenFile(path);
    }
};

// The export of a document with hand-written annotations is imported into a copy that has the same
// form but no annotations or values, and the copy is exported again. Equal annotation sections
// show that nothing was lost or altered on the way in or out.
TEST_F(PdfTronXfdf, ExportedRecordsReadBackEquallyIntoACopy)
{
    const auto source = Open("source.pdf", FormDocument(true));
    const QString xfdf = source->ExportXfdf();
    ASSERT_FALSE(xfdf.isEmpty());

    const std::string text = xfdf.toStdString();
    // The reference holds the bare file name, not the path of the temporary directory.
    EXPECT_NE(text.find("<f href=\"source.pdf\"/>"), std::string::npos) << text;
    // One style attribute per element.
    for (std::size_t open = text.find('<'); open != std::string::npos; open = text.find('<', open + 1)) {
        const std::string tag = text.substr(open, text.find('>', open) - open);
        // First and last match coincide when the attribute occurs once, and also when it is
        // missing, since both searches then return npos. Only a repeated attribute makes them
        // differ.
        EXPECT_EQ(tag.find("style="), tag.rfind("style=")) << tag;
    }
    const QString file = dir.filePath("out.xfdf");
    WriteFile(file, text);
    // xmllint returns a non-zero status for text that is not well formed, so this parses the
    // export independently of the kit. The tool has to be installed for the check to pass.
    EXPECT_EQ(std::system(("xmllint --noout '" + file.toStdString() + "' 2>/dev/null").c_str()), 0);

    const auto copy = Open("copy.pdf", FormDocument(false, false));
    copy->ImportXfdf(xfdf);
    // What arrived without an appearance got one; the rest is as it went.
    const QString again = copy->ExportXfdf();
    // Only the second text is stripped: the source annotations have no /AP, so the first export
    // contains no appearances to remove.
    EXPECT_EQ(WithoutAppearances(AnnotsSection(again)), AnnotsSection(xfdf));
    // The reply was an object reference in the PDF. In XFDF it has to become the name of the
    // square it refers to, and the copy must resolve that name again to export it.
    EXPECT_NE(AnnotsSection(again).find("inreplyto=\"sq\""), std::string::npos) << AnnotsSection(again);
    EXPECT_NE(AnnotsSection(again).find("replyType=\"group\""), std::string::npos);
    // The copy was opened without field values, so both of these arrived through the import.
    EXPECT_NE(again.toStdString().find("<value>Ana</value>"), std::string::npos);
    EXPECT_NE(again.toStdString().find("<value>Yes</value>"), std::string::npos);
    for (const char* name : {"sq", "rp", "ci", "li", "pl", "pg", "ik", "hl", "tr", "ul", "so", "sg", "ft", "nt", "ln",
                             "sn", "ec", "rm", "gp", "gm"}) {
        SCOPED_TRACE(name);
        EXPECT_NE(AnnotsSection(again).find(std::string("name=\"") + name + "\""), std::string::npos);
    }
}

// These are the properties shared by all markup records. The contents are built from the id, so a
// mix-up of two records shows in the comparison. The bounds of (100, 100) to (300, 250) are also
// the area whose pixels are counted in the rendered page, so the two have to change together.
template <class Record>
std::shared_ptr<Record> Markup(const std::shared_ptr<IPage>& page, const QString& id)
{
    auto record = std::make_shared<Record>();
    record->SetPage(page);
    record->SetId(id);
    record->SetBounds(Rectangle2D(100, 100, 300, 250));
    record->SetContents(QStringLiteral("about ") + id);
    record->SetAuthor(QStringLiteral("Ann"));
    record->SetOpacity(Proportion(1.0));
    // A UTC time keeps the stored date and its ISO text independent of the time zone of the
    // machine.
    record->SetDateModified(QDateTime(QDate(2024, 3, 1), QTime(10, 0), Qt::UTC));
    return record;
}

// The single quad covers the bounds exactly. Its corners come in the order upper left, upper
// right, lower left, lower right, as in the /QuadPoints of the hand-written annotations.
template <class Record>
std::shared_ptr<Record> TextMark(const std::shared_ptr<IPage>& page, const QString& id)
{
    auto mark = Markup<Record>(page, id);
    mark->SetRegions(QList<Kestrova::Shared::Types::Geometry::TextQuad2D>{
        {Point2D(100, 250), Point2D(300, 250), Point2D(100, 100), Point2D(300, 100)}});
    mark->SetColor(ColorComponents(255, 255, 0, 128));
    return mark;
}

// Every record kind as the kit writes it, with measures, a cloud border
// and links of each target.
QList<std::shared_ptr<Data::DataPageElementBase>> EveryRecordKind(const std::shared_ptr<IPage>& page,
                                                                   const QString& mediaPath)
{
    using Kestrova::Shared::Types::Geometry::Line2D;
    using Kestrova::Shared::Types::Geometry::PathGeometry2D;
    using Kestrova::Shared::Types::Geometry::Polygon2D;
    namespace Geometry = Kestrova::Shared::Types::Geometry::Enumerations;
    Data::DataMeasure measure;
    measure.SetRatioLabel(QStringLiteral("1 in = 1 ft"));
    Data::DataNumberFormat feet;
    feet.SetUnits(QStringLiteral("ft"));
    feet.SetMultiplier(12);
    measure.SetScaleX(Data::DataMeasure::Formats{feet});
    // Two formats, the second with nothing set, make the list's length significant: RecordOf
    // prints 2, and a dropped default entry would show as 1.
    measure.SetDistance(Data::DataMeasure::Formats{feet, Data::DataNumberFormat()});

    auto ink = Markup<Data::DataPath>(page, "ink");
    // Two separate M commands give two strokes, so a reader that joined them or kept only one
    // would return a different path.
    ink->SetInkPaths(std::make_shared<PathGeometry2D>(QStringLiteral("M 100 100 L 300 250 M 100 250 L 300 100")));
    ink->SetStrokeThickness(UFloat(6.0f));
    ink->SetStrokeColor(ColorComponents(0, 0, 255, 200));
    auto rectangle = Markup<Data::DataRectangle>(page, "rect");
    rectangle->SetStrokeColor(ColorComponents(255, 0, 0));
    rectangle->SetFillColor(ColorComponents(0, 255, 0, 128));
    rectangle->SetMeasure(measure);
    // The rectangle combines a measure with a cloud border, so both have to survive on the same
    // annotation.
    rectangle->SetBorderStyle(Geometry::BorderStyle::Cloud);
    auto line = Markup<Data::DataLine>(page, "line");
    line->SetLine(Line2D(100, 100, 300, 250));
    line->SetEndStyle(Geometry::LineEndStyle::ArrowOpen);
    line->SetLinePattern(Enumerations::LinePattern::LinePerpendicular);
    line->SetMeasure(measure);
    auto polyline = Markup<Data::DataPolyLine>(page, "polyline");
    polyline->SetVertices({Point2D(100, 100), Point2D(200, 250), Point2D(300, 100)});
    polyline->SetMeasure(measure);
    polyline->SetShowSegmentLengths(false);
    auto polygon = Markup<Data::DataPolygon>(page, "polygon");
    polygon->SetShape(Polygon2D(std::vector<Point2D>{Point2D(100, 100), Point2D(300, 100), Point2D(200, 250)}));
    // The three links differ in their target: a web address, an area of a page, and a whole page.
    // The first also carries a dashed border with the pattern 3, 1.
    auto website = Markup<Data::DataLink>(page, "website");
    website->SetLinkType(Enumerations::LinkType::Website);
    website->SetWebAddress(QStringLiteral("https://example.org/"));
    website->SetBorderStyle(Enumerations::LinkAnnotationBorderStyle::Dashed);
    website->SetStrokeThickness(2);
    website->SetDashedPattern({3, 1});
    auto area = Markup<Data::DataLink>(page, "area");
    area->SetLinkType(Enumerations::LinkType::AreaInDocument);
    area->SetTargetPage(1);
    area->SetDestinationArea(Rectangle2D(10, 20, 110, 220));
    auto toPage = Markup<Data::DataLink>(page, "page");
    toPage->SetLinkType(Enumerations::LinkType::Page);
    toPage->SetTargetPage(1);
    // This is set on TextStyle itself, not on a record, and it comes before the two text records
    // that name Arial.
    TextStyle::SetDefaultTextStyles(QStringLiteral("Arial"), QStringLiteral("Helvetica"));
    auto text = Markup<Data::DataFreeText>(page, "text");
    text->SetFontFamily(QStringLiteral("Arial"));
    text->SetFontSize(UFloat(14.0f));
    text->SetForeground(ColorComponents(0, 0, 255, 255));
    text->SetBackground(ColorComponents(255, 255, 0, 128));
    auto callout = Markup<Data::DataFreeTextCallout>(page, "callout");
    callout->SetFontFamily(QStringLiteral("Arial"));
    callout->SetFontSize(UFloat(12.0f));
    callout->SetLineStart(Point2D(110, 110));
    callout->SetLineKnee(Point2D(150, 150));
    callout->SetLineEnd(Point2D(180, 200));
    // The pointer runs from (110, 110) over the knee at (150, 150) to (180, 200), which is the
    // lower left corner of this text box, so line and box meet.
    callout->SetTextContainer(Rectangle2D(180, 200, 300, 250));
    auto media = Markup<Data::DataRichMedia>(page, "media");
    // The record refers to a file by path, so the caller writes that file before it asks for the
    // records.
    media->SetMediaFile(FileAt(mediaPath));
    // The order is part of the contract: the test reads the rich medium back at index 1 and
    // expects 21 records in total. A new kind belongs after the first two entries, and the
    // expected count has to grow with it.
    return {ink,
            media,
            rectangle,
            line,
            polyline,
            polygon,
            website,
            area,
            toPage,
            Markup<Data::DataEllipse>(page, "ellipse"),
            Markup<Data::DataRedactionPreview>(page, "preview"),
            Markup<Data::DataSnapshot>(page, "snapshot"),
            Markup<Data::DataEraseContent>(page, "erase"),
            TextMark<Data::DataTextHighlight>(page, "highlight"),
            TextMark<Data::DataTextUnderline>(page, "underline"),
            TextMark<Data::DataTextStrikeout>(page, "strikeout"),
            TextMark<Data::DataTextSquiggly>(page, "squiggly"),
            TextMark<Data::DataTextRedactionPreview>(page, "textpreview"),
            text,
            callout,
            Markup<Data::DataNote>(page, "note")};
}

// GoogleTest's printer handles containers as well as single values, so lists of points or dashes
// need no formatter of their own, and a mismatch shows up as readable text.
template <class T>
std::string Text(const T& value)
{
    std::ostringstream out;
    out << ::testing::PrintToString(value);
    return out.str();
}

// What the record of an annotation object reads as, property by property.
std::vector<std::string> RecordOf(const std::shared_ptr<Annotations::IDocumentAnnotation>& annotation)
{
    // Every property becomes one labelled string, so a failed comparison names the property that
    // differs. The casts below are independent of each other: an annotation adds lines for each
    // interface it implements, and one that came back as another kind yields a different list.
    std::vector<std::string> p;
    const auto markup = std::dynamic_pointer_cast<PdfTronMarkupBase>(annotation);
    if (!markup)
        return {"not a markup"};
    p.push_back("type " + std::to_string(static_cast<int>(markup->Type())));
    p.push_back("id " + markup->Id().toStdString());
    p.push_back("contents " + markup->Contents().toStdString());
    p.push_back("author " + markup->Author().toStdString());
    // A missing date prints as empty text, so absent and present dates compare as different.
    p.push_back("date " + (markup->DateModified() ? markup->DateModified()->toString(Qt::ISODate).toStdString() : std::string()));
    p.push_back("bounds " + Text(markup->Bounds()));
    p.push_back("opacity " + std::to_string(markup->Opacity().Value()));
    if (const auto shape = std::dynamic_pointer_cast<Markup::IDocumentShape>(annotation)) {
        p.push_back("stroke " + Text(shape->StrokeColor()) + " " + std::to_string(shape->StrokeThickness().Value()));
        p.push_back("fill " + Text(shape->FillColor()));
        p.push_back("cloudy " + std::to_string(shape->IsCloudy()) + " " + std::to_string(shape->BorderEffectIntensity()));
        p.push_back("border " + std::to_string(static_cast<int>(shape->BorderStyle())));
        p.push_back("dashes " + Text(shape->DashedPattern()));
        p.push_back(std::string("measure ") + (shape->Measure() ? "yes" : "none"));
        // The presence of a measure is printed before its details, which are read only when there
        // is one. A missing distance list counts as -1 to keep it apart from an empty list, which
        // counts as 0.
        if (shape->Measure())
            p.push_back("measure " + shape->Measure()->RatioLabel().toStdString() + " " +
                        std::to_string(shape->Measure()->Distance() ? shape->Measure()->Distance()->size() : -1));
    }
    if (const auto line = std::dynamic_pointer_cast<Markup::IDocumentLine>(annotation))
        p.push_back("line " + Text(line->Line()) + " " + std::to_string(static_cast<int>(line->EndStyle())) + " " +
                    std::to_string(static_cast<int>(line->LinePattern())));
    if (const auto polyline = std::dynamic_pointer_cast<Markup::IDocumentPolyline>(annotation))
        p.push_back("vertices " + Text(polyline->Vertices()) + " " + std::to_string(polyline->ShowSegmentLengths()) +
                    std::to_string(polyline->ShowTotalLength()));
    if (const auto polygon = std::dynamic_pointer_cast<Markup::IDocumentPolygon>(annotation))
        p.push_back("shape " + Text(polygon->Shape().Points()));
    // An annotation without a path prints an empty string instead of following a null pointer.
    if (const auto path = std::dynamic_pointer_cast<Markup::IDocumentPath>(annotation))
        p.push_back("ink " + (path->InkPaths() ? path->InkPaths()->Abbreviation().toStdString() : std::string()));
    if (const auto review = std::dynamic_pointer_cast<Markup::IDocumentTextReview>(annotation))
        p.push_back("regions " + Text(review->Regions()) + " " + Text(review->Color()));
    if (const auto text = std::dynamic_pointer_cast<Markup::IDocumentFreeText>(annotation))
        p.push_back("text " + text->FontFamily().toStdString() + " " + std::to_string(text->FontSize().Value()) + " " +
                    Text(text->Foreground()) + " " + Text(text->Background()));
    // A link without a target page prints 0, so the optional is never read while empty.
    if (const auto link = std::dynamic_pointer_cast<Annotations::IDocumentLink>(annotation))
        p.push_back("link " + std::to_string(static_cast<int>(link->LinkType())) + " " +
                    link->Uri().toString().toStdString() + " " + std::to_string(link->TargetPageNumber().value_or(0)) +
                    " " + Text(link->DestinationArea()) + " " + std::to_string(static_cast<int>(link->BorderStyle())) +
                    " " + Text(link->DashedPattern()));
    return p;
}

// Unlike the test with hand-written dictionaries, this one starts from records, so the kit's own
// writer is tested along with export and import. The data passes from the source to a copy, from
// the copy to a third document, and finally to disk and a renderer.
TEST_F(PdfTronXfdf, EveryRecordKindTheKitWritesReadsBackEquallyIntoACopy)
{
    UseFakeGeometry();
    const auto source = Open("source.pdf", FormDocument(false));
    const QString media = dir.filePath("sound.mp3");
    // The content only has to be recognisable: it is compared byte by byte after the import, and
    // nothing plays it.
    WriteFile(media, std::string("ID3 media bytes"));
    // A smaller number would mean that a kind was refused, and the comparisons by index further
    // down would then pair the wrong annotations.
    ASSERT_EQ(source->AddElements(EveryRecordKind(source->GetPage(1), media)).size(), 21);
    const QString xfdf = source->ExportXfdf();
    const std::string text = xfdf.toStdString();
    EXPECT_NE(text.find("<f href=\"source.pdf\"/>"), std::string::npos);
    for (std::size_t open = text.find('<'); open != std::string::npos; open = text.find('<', open + 1)) {
        const std::string tag = text.substr(open, text.find('>', open) - open);
        EXPECT_EQ(tag.find("style="), tag.rfind("style=")) << tag;
    }
    const QString file = dir.filePath("records.xfdf");
    WriteFile(file, text);
    EXPECT_EQ(std::system(("xmllint --noout '" + file.toStdString() + "'").c_str()), 0);

    const auto copy = Open("copy.pdf", FormDocument(false, false));
    {
        // Every message logged during the import counts as a failure and is reported with its
        // text. The inner scope ends the capture before the export that follows.
        ScopedLog log;
        copy->ImportXfdf(xfdf);
        for (const auto& entry : log->Entries())
            ADD_FAILURE() << entry.message.toStdString();
    }
    // The copy writes the same text again, with the appearances it built
    // for what arrived without one (the note brings the kit's icon).
    const QString again = copy->ExportXfdf();
    // Both sides are stripped here, because the source may already carry appearances of its own
    // while the copy adds those it had to build.
    EXPECT_EQ(WithoutAppearances(AnnotsSection(again)), WithoutAppearances(AnnotsSection(xfdf)));
    EXPECT_NE(again.indexOf(QStringLiteral("<appearance>")), -1);
    EXPECT_NE(copy->ExportXfdf().indexOf(QStringLiteral("<value>Ana</value>")), -1);

    const auto written = source->GetPage(1)->GetAllAnnotations();
    const auto read = copy->GetPage(1)->GetAllAnnotations();
    // This must stop the test on a mismatch, since the loop reads both lists with the same index.
    ASSERT_EQ(read.size(), written.size());
    for (int i = 0; i < written.size(); ++i) {
        SCOPED_TRACE(std::dynamic_pointer_cast<PdfTronAnnotationBase>(written.at(i))->Id().toStdString());
        // The exported texts already agree, but this compares what the objects themselves report,
        // which would also reveal a value that is exported correctly and read wrongly.
        EXPECT_EQ(RecordOf(read.at(i)), RecordOf(written.at(i)));
    }

    // The rich medium brings its file.
    const kit::Obj content = std::dynamic_pointer_cast<PdfTronAnnotationBase>(read.at(1))->TronObject().get("RichMediaContent");
    const kit::Obj names = content.get("Assets").get("Names");
    // A PDF name array alternates keys and values, so one embedded file takes two entries: its
    // name at 0 and its file specification at 1, whose /EF /F is the stream with the bytes.
    ASSERT_EQ(names.size(), 2);
    EXPECT_EQ(names.at(0).to_bytes(), "sound.mp3");
    const auto bytes = names.at(1).get("EF").get("F").stream_bytes();
    EXPECT_EQ(std::string(bytes.begin(), bytes.end()), "ID3 media bytes");

    // Appearances travel: a third document takes the copy's as they are.
    const auto third = Open("third.pdf", FormDocument(false, false));
    third->ImportXfdf(again);
    // No stripping this time: the imported text already brings the appearances, so the third
    // document must reproduce them exactly instead of building new ones.
    EXPECT_EQ(AnnotsSection(third->ExportXfdf()), AnnotsSection(again));
    for (int i = 0; i < read.size(); ++i) {
        const kit::Obj made = std::dynamic_pointer_cast<PdfTronAnnotationBase>(read.at(i))->TronObject().get("AP").get("N");
        const auto taken = third->GetPage(1)->GetAllAnnotations().at(i);
        const kit::Obj copied = std::dynamic_pointer_cast<PdfTronAnnotationBase>(taken)->TronObject().get("AP").get("N");
        // Some annotations may have no normal appearance stream; then the third document must have
        // none either. The bytes are compared only when both sides are streams.
        EXPECT_EQ(copied.is_stream(), made.is_stream()) << i;
        if (made.is_stream() && copied.is_stream()) {
            EXPECT_EQ(copied.stream_bytes(), made.stream_bytes()) << i;
        }
    }

    // Saved, the copy is sound and its marks draw in another renderer.
    Wait(copy->Save(SaveOptions::None, false, {}));
    const std::string saved = dir.filePath("copy.pdf").toStdString();
    if (kit_test::have_qpdf()) {
        std::string output;
        EXPECT_EQ(kit_test::run_qpdf("--check '" + saved + "'", &output), 0) << output;
    }
    const QString prefix = dir.filePath("copy");
    // At 72 dots per inch one pixel equals one PDF point, so page coordinates can be used as pixel
    // positions. The tool appends the page number to the prefix, which gives copy-1.png.
    ASSERT_EQ(std::system(("pdftoppm -r 72 -png '" + saved + "' '" + prefix.toStdString() + "'").c_str()), 0);
    const QImage image(prefix + "-1.png");
    ASSERT_FALSE(image.isNull());
    int marked = 0;
    // Image rows count from the top and PDF y from the bottom, hence the subtraction from the page
    // height of 792: y from 100 to 250 becomes rows 542 to 691. The area has 200 by 150, or 30000
    // pixels, and each one that is not white adds 1.
    for (int y = 792 - 250; y < 792 - 100; ++y)
        for (int x = 100; x < 300; ++x)
            marked += image.pixel(x, y) != qRgb(255, 255, 255);
    // The threshold only shows that the marks are drawn at all. It is far below the 30000 pixels
    // of the area, so differences between renderers do not matter.
    EXPECT_GT(marked, 1000);
}

// What the README says the kit's XFDF does not carry: a page's viewports
// (its calibration) and another program's sound annotations stay out of
// the exported text, so a copy gets none.
TEST_F(PdfTronXfdf, APagesViewportsAndSoundAnnotationsStayOutOfTheXfdf)
{
    const auto source =
        Open("calibrated.pdf", PageWithAnnotations({"<< /Type /Annot /Subtype /Square /NM (a) /Rect [0 0 10 10] >>",
                                                    "<< /Type /Annot /Subtype /Sound /NM (s) /Rect [20 20 30 30] >>"}));
    // The viewport is put together from raw dictionaries on the kit document, so this test does
    // not depend on the code that writes viewport records.
    kit::Document& doc = *source->TronDocument();
    kit::Obj measure = doc.new_dict();
    measure.put("Type", doc.new_name("Measure"));
    measure.put("Subtype", doc.new_name("RL"));
    kit::Obj viewport = doc.new_dict();
    viewport.put("Type", doc.new_name("Viewport"));
    viewport.put_numbers("BBox", {0, 0, 612, 792});
    viewport.put("Measure", measure);
    kit::Obj viewports = doc.new_array();
    viewports.push(viewport);
    doc.page(0).object().put("VP", viewports);

    const QString xfdf = source->ExportXfdf();
    // This comes first and stops the test: in an empty export the words below would be missing
    // too, and their absence would show nothing.
    ASSERT_NE(xfdf.indexOf(QStringLiteral("name=\"a\"")), -1) << "the annotation travels";
    for (const char* word : {"VP", "Viewport", "Measure", "<sound", "name=\"s\""})
        EXPECT_EQ(xfdf.indexOf(QString::fromLatin1(word)), -1) << word;
    const auto copy = Open("copy.pdf", PageWithAnnotations({}));
    copy->ImportXfdf(xfdf);
    // A key that is not in the dictionary reads as null, so this confirms that the import created
    // no /VP entry.
    EXPECT_TRUE(copy->TronDocument()->page(0).object().get("VP").is_null());
}

// Five annotations meet one existing square named a. The first replaces it, b and e are added, and
// c and d are skipped because of their page and their rectangle, without stopping the others. That
// leaves three annotations and two skip messages.
TEST_F(PdfTronXfdf, ImportReplacesByNameAddsTheRestKeepsHeldPagesAndSaves)
{
    const auto document = Open("doc.pdf", PageWithAnnotations({"<< /Type /Annot /Subtype /Square /NM (a) /Rect [0 0 10 10] >>"}));
    const auto page = FirstPage(*document);
    ASSERT_EQ(page->GetAllAnnotations().size(), 1u);
    int modified = 0, layout = 0, annotations = 0;
    auto c1 = document->DocModified.Subscribe([&] { ++modified; });
    auto c2 = document->DocLayoutModified.Subscribe([&] { ++layout; });
    auto c3 = page->AnnotationsChanged.Subscribe([&](const auto&, const auto&) { ++annotations; });

    ScopedLog log;
    // Pages count from 0 here, so page 7 does not exist in this one-page document, and the rect of
    // d is not a list of four numbers. The appearance of e cannot be read, but the annotation
    // itself is complete.
    document->ImportXfdf(QStringLiteral(
        R"(<?xml version="1.0" encoding="UTF-8"?><xfdf xmlns="http://ns.adobe.com/xfdf/"><annots>)"
        R"(<square page="0" name="a" rect="1,1,50,50" color="#00FF00"/>)"
        R"(<circle page="0" name="b" rect="100,100,200,200" title="Ana"/>)"
        R"(<circle page="7" name="c" rect="100,100,200,200"/>)"
        R"(<circle page="0" name="d" rect="x"/>)"
        R"(<square page="0" name="e" rect="300,300,350,350"><appearance>bm90IHhtbA==</appearance></square>)"
        R"(</annots></xfdf>)"));

    // The whole import counts as one modification, one layout change and one annotation change,
    // however many annotations it brings.
    EXPECT_EQ(modified, 1);
    EXPECT_EQ(layout, 1);
    EXPECT_EQ(annotations, 1);
    // A page object obtained before the import stays usable and remains the one the document hands
    // out, so callers need not fetch it again.
    EXPECT_FALSE(page->IsDisposed());
    EXPECT_EQ(page->GetAllAnnotations().size(), 3u);
    EXPECT_EQ(document->GetPage(1).get(), page.get());
    int skipped = 0, unreadable = 0;
    for (const auto& entry : log->Entries()) {
        // Each comparison gives 0 or 1, so the sums count the messages of either kind; other
        // messages are ignored.
        skipped += entry.message.startsWith(QStringLiteral("XFDF import: annotation skipped"));
        unreadable += entry.message.startsWith(QStringLiteral("XFDF import: appearance unreadable"));
    }
    EXPECT_EQ(skipped, 2);
    // An appearance that does not read is built from the entries instead.
    EXPECT_EQ(unreadable, 1);
    // The annotations stand in the order a, b, e, so index 2 is the one whose appearance was
    // refused.
    const kit::Obj built = document->TronDocument()->page(0).object().get("Annots").at(2).get("AP").get("N");
    EXPECT_TRUE(built.is_stream());

    Wait(document->Save(SaveOptions::None, false, {}));
    const std::string saved = dir.filePath("doc.pdf").toStdString();
    // The saved file confirms the order: the replaced square is still first, and the new ones
    // follow as they came in the text.
    EXPECT_EQ(AnnotationNames(dir.filePath("doc.pdf"), 0), (std::vector<std::string>{"a", "b", "e"}));
    if (kit_test::have_qpdf()) {
        std::string output;
        EXPECT_EQ(kit_test::run_qpdf("--check '" + saved + "'", &output), 0) << output;
    }
    // The imported green square draws in another renderer.
    const QString prefix = dir.filePath("page");
    ASSERT_EQ(std::system(("pdftoppm -r 72 -png '" + saved + "' '" + prefix.toStdString() + "'").c_str()), 0);
    const QImage image(prefix + "-1.png");
    ASSERT_FALSE(image.isNull());
    const QRgb edge = image.pixel(1, 792 - 25); // the square's left border
    // The expected colour is pure green. A white page would have red at 255, so the upper limit on
    // red tells the border from blank paper, while the margins allow for the renderer's smoothing
    // of edges.
    EXPECT_GT(qGreen(edge), 150);
    EXPECT_LT(qRed(edge), 100);
}

// Object 5 is an appearance whose /Resources refer back to object 5. Following references without
// noticing this would never end, so both the export and the import of such a form have to finish
// and keep everything except the loop.
TEST_F(PdfTronXfdf, AnAppearanceLoopIsCutAndBinaryStringsSurvive)
{
    // The appearance's resources name the appearance itself.
    const auto source = Open("source.pdf", kit_test::pdf_of_objects({
        "<< /Type /Catalog /Pages 2 0 R >>",
        "<< /Type /Pages /Kids [3 0 R] /Count 1 >>",
        "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 612 792] /Annots [4 0 R] >>",
        "<< /Type /Annot /Subtype /Square /NM (s) /Rect [10 10 110 110] /AP << /N 5 0 R >> >>",
        kit_test::stream_object("/Type /XObject /Subtype /Form /BBox [0 0 100 100] /Resources << /Self 5 0 R >>"
                                " /Id <00FF10>",
                                "0 1 0 rg 0 0 100 100 re f"),
    }));
    const QString xfdf = source->ExportXfdf();
    ASSERT_NE(xfdf.indexOf(QStringLiteral("<appearance>")), -1);
    const auto copy = Open("copy.pdf", PageWithAnnotations({}));
    copy->ImportXfdf(xfdf);
    const kit::Obj n = copy->TronDocument()->page(0).object().get("Annots").at(0).get("AP").get("N");
    ASSERT_TRUE(n.is_stream());
    const auto bytes = n.stream_bytes();
    EXPECT_EQ(std::string(bytes.begin(), bytes.end()), "0 1 0 rg 0 0 100 100 re f");
    // The length is given explicitly because the value starts with a zero byte, which would
    // otherwise end the C string at once. The bytes 00, FF and 10 are not readable text and must
    // come through unchanged.
    EXPECT_EQ(n.get("Id").to_bytes(), std::string("\x00\xff\x10", 3));
    // The reference to the form itself arrives as null, while its stream, /Id and /BBox are
    // intact.
    EXPECT_EQ(n.get("Resources").get("Self").type(), kit::ObjType::Null);
    EXPECT_EQ(n.get("BBox").size(), 4);
}

// In XFDF the popup is a child element of its note, whereas in the PDF it is a separate annotation
// on the page, linked with the note in both directions. Import has to split the two, and export
// has to nest them again.
TEST_F(PdfTronXfdf, APopupTravelsInsideItsParentAndIsReplacedWithIt)
{
    const auto document = Open("doc.pdf", PageWithAnnotations({}));
    const QString text = QStringLiteral(
        R"(<?xml version="1.0"?><xfdf xmlns="http://ns.adobe.com/xfdf/"><annots>)"
        R"(<text page="0" name="n" rect="10,700,30,720" title="Ana"><contents>hello</contents>)"
        R"(<popup page="0" rect="40,600,240,700" open="yes" flags="print"/></text>)"
        R"(</annots></xfdf>)");
    // The second round imports the same text over the first result. The count must still be 2: if
    // only the note were replaced by its name, the old popup would remain as a third annotation.
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round);
        document->ImportXfdf(text);
        const kit::Obj annots = document->TronDocument()->page(0).object().get("Annots");
        ASSERT_EQ(annots.size(), 2);
        const kit::Obj note = annots.at(0);
        const kit::Obj popup = annots.at(1);
        EXPECT_EQ(popup.get("Subtype").to_name(), "Popup");
        // Object numbers are compared, so each link must lead to the very annotation in /Annots
        // and not to an equal copy of it.
        EXPECT_EQ(note.get("Popup").object_number(), popup.object_number());
        EXPECT_EQ(popup.get("Parent").object_number(), note.object_number());
        EXPECT_TRUE(popup.get("Open").to_bool());
        // The flag word "print" corresponds to the value 4 in the annotation's /F entry.
        EXPECT_EQ(popup.get("F").to_int(), 4);
    }
    const std::string exported = document->ExportXfdf().toStdString();
    const auto at = exported.find("<popup ");
    ASSERT_NE(at, std::string::npos) << exported;
    // The popup is written once, as a child, and not a second time as an annotation of its own.
    EXPECT_EQ(exported.find("<popup ", at + 1), std::string::npos);
    EXPECT_NE(exported.find("rect=\"40,600,240,700\"", at), std::string::npos) << exported;
    // The position after the opening tag and before the closing tag of the text element shows that
    // the popup is nested inside it.
    EXPECT_LT(exported.find("<text "), at);
    EXPECT_GT(exported.find("</text>"), at);
}

// Four texts are refused for different reasons, and each must end in the same exception with the
// document unchanged. The entity case also checks that the import does not read a file named in
// the document type.
TEST_F(PdfTronXfdf, RefusedTextChangesNothingAndReadsNothingOutside)
{
    const QString secret = dir.filePath("secret.txt");
    WriteFile(secret, "TOP-SECRET-CONTENT");
    // If the external entity were resolved, the content of the file would become the title of the
    // square and show up in a later export. The marker text makes that easy to search for.
    const std::string entity = "<?xml version=\"1.0\"?><!DOCTYPE xfdf [<!ENTITY s SYSTEM \"file://" +
                               secret.toStdString() +
                               "\">]><xfdf><annots><square page=\"0\" rect=\"0,0,1,1\" title=\"&s;\"/></annots></xfdf>";
    const struct {
        const char* name;
        std::string text;
    } cases[] = {
        {"malformed", "<xfdf><annots><square page=\"0\" rect=\"0,0,1,1\"></annots>"},
        {"not xfdf", "<other/>"},
        {"doctype entity", entity},
        {"empty", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Every case gets a fresh document, so what one text might leave behind cannot affect the
        // next.
        const auto document = Open("doc.pdf", PageWithAnnotations({}));
        int modified = 0;
        auto connection = document->DocModified.Subscribe([&] { ++modified; });
        try {
            document->ImportXfdf(QString::fromStdString(c.text));
            // Reaching this line means that the import returned normally. The failure is recorded
            // without leaving the case, so the checks after the catch still run; an exception of
            // another type is not caught here and fails the test.
            ADD_FAILURE() << "accepted";
        } catch (const ArgumentException& e) {
            EXPECT_EQ(e.Message(), QStringLiteral("Invalid XFDF."));
            EXPECT_EQ(e.ParamName(), QStringLiteral("content"));
        }
        // The refusal must come before any change: no modification is reported, no annotation
        // exists, and the export does not contain the marker.
        EXPECT_EQ(modified, 0);
        EXPECT_EQ(FirstPage(*document)->GetAllAnnotations().size(), 0u);
        EXPECT_EQ(document->ExportXfdf().indexOf(QStringLiteral("TOP-SECRET")), -1);
    }
}

} // namespace

} // namespace pdf_tron_xfdf_test
