// Elements already on the pages: records written over them, moves within
// and between pages with their inverse, transforms and property edits, and
// what each call reports.
#include "PdfTronAnnotationFixtures.h"

#include "Kv.Shared.Document.PdfTron/Annotations/PdfTronAnnotationBase.h"
#include "Kv.Shared.Document.PdfTron/Elements/PdfTronAppearance.h"
#include "Kv.Shared.Document.PdfTron/Markup/PdfTronLine.h"
#include "Kv.Shared.Document.PdfTron/Markup/PdfTronPath.h"
#include "Kv.Shared.Document.PdfTron/Markup/PdfTronShapes.h"
#include "Kv.Shared.Document.PdfTron/PdfTronPageAnnotationCache.h"

#include "Kv.Shared.Diagnostics/ArgumentOutOfRangeException.h"
#include "Kv.Shared.Diagnostics/InvalidCastException.h"
#include "Kv.Shared.Diagnostics/NotSupportedException.h"
#include "Kv.Shared.Document/Data/DataAppearance.h"
#include "Kv.Shared.Document/Data/DataEllipse.h"
#include "Kv.Shared.Document/Data/DataPath.h"
#include "Kv.Shared.Document/Data/DataRectangle.h"
#include "Kv.Shared.Document/Data/DataRichMedia.h"
#include "Kv.Shared.Document/Data/DataSnapshot.h"
#include "Kv.Shared.Document/Data/DataViewport.h"
#include "Kv.Shared.Document/Elements/IDocumentViewport.h"
#include "Kv.Shared.Document/Geometry/Elements/Path2D.h"
#include "Kv.Shared.Types/Geometry/PathGeometry2D.h"
#include "Kv.Shared.Document/EditArgs/AnnotationEditArgsExtensions.h"
#include "Kv.Shared.Document/EditArgs/PdfRectangleEditArgs.h"

#include <gtest/gtest.h>

#include <QTemporaryDir>

#include <fstream>

namespace pdf_tron_document_update_test {

namespace {

using namespace PdfTronTest;
using namespace Kestrova::Shared::Document;
using namespace Kestrova::Shared::Document::PdfTron;
using Enumerations::PageElementAction;
using Kestrova::Shared::Types::Color::ColorComponents;
using Kestrova::Shared::Types::Geometry::Line2D;
using Kestrova::Shared::Types::Geometry::Matrix2D;
using Kestrova::Shared::Types::Geometry::Point2D;
using Kestrova::Shared::Types::Geometry::Rectangle2D;

// The shared annotation has a 100 point box, a 2 point border, and red stroke and fill. Other
// tests rely on these values: thickness edits expect to come back to 2, and the rendering test
// looks for red. The name goes into /NM, which the annotation reports as its Id.
std::string Square(const std::string& name, const std::string& rect = "[100 100 200 200]")
{
    return "<< /Type /Annot /Subtype /Square /NM (" + name + ") /Rect " + rect +
           " /C [1 0 0] /IC [1 0 0] /FillOpacity 1 /BS << /W 2 >> >>";
}

// Puts every given annotation on page 1 and leaves page 2 without an /Annots entry, so moves
// between pages start from an empty target.
std::string TwoPagesWith(const std::vector<std::string>& annotations)
{
    // Object numbers are positions in this list counted from 1. The two empty strings hold the
    // places of objects 3 and 4, the pages named in /Kids, because page 1 can only be written once
    // the annotation references are known.
    std::vector<std::string> objects = {"<< /Type /Catalog /Pages 2 0 R >>",
                                        "<< /Type /Pages /Kids [3 0 R 4 0 R] /Count 2 >>", "", ""};
    std::string annots;
    for (const std::string& a : annotations) {
        objects.push_back(a);
        // After the push the list size is the number of the object just added, so the first
        // annotation becomes "5 0 R" and the second "6 0 R".
        annots += std::to_string(objects.size()) + " 0 R ";
    }
    objects[2] = "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 612 792] /Annots [" + annots + "] >>";
    objects[3] = "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 612 792] >>";
    return kit_test::pdf_of_objects(objects);
}

// Ids come out in the order of the page's annotation cache, so comparing the result checks the
// index of each annotation as well as which ones are there.
std::vector<std::string> Names(const std::shared_ptr<PdfTronPage>& page)
{
    std::vector<std::string> names;
    for (const auto& a : page->AnnotationCache()->Annotations())
        names.push_back(a->Id().toStdString());
    return names;
}

// Records what the page and document events deliver. The handlers capture this, so a Reports
// object must not be copied or moved after Listen, and it has to outlive any event that still
// reaches them.
struct Reports
{
    QList<std::pair<int, Elements::ElementChangeArgs>> pages;
    int document = 0;
    int modified = 0;
    // Declared last, so the connections are destroyed before the counters and the list that the
    // handlers write to.
    std::vector<Kestrova::Shared::Types::Framework::EventConnection> connections;

    void Listen(PdfTronDocument& doc)
    {
        // Page numbers run from 1 to PageCount inclusive. Each handler captures its own n by
        // value, which is how an entry in pages knows the page it came from.
        for (std::uint32_t n = 1; n <= doc.PageCount(); ++n)
            connections.push_back(doc.GetPage(n)->AnnotationsChanged.Subscribe(
                [this, n](const auto&, const Elements::ElementChangeArgs& args) {
                    pages.append({static_cast<int>(n), args});
                }));
        connections.push_back(doc.AnnotationsChanged.Subscribe([this](const auto&) { ++document; }));
        connections.push_back(doc.DocModified.Subscribe([this] { ++modified; }));
    }
};

class PdfTronDocumentUpdate : public ::testing::Test
{
protected:
    void SetUp() override { UseFakeGeometry(); }
};

TEST_F(PdfTronDocumentUpdate, AMoveWithinThePageAndItsInverse)
{
    auto document = DocumentOf(TwoPagesWith({Square("a"), Square("b"), Square("c")}));
    const auto page = FirstPage(*document);
    const auto b = page->Find(1);
    Reports reports;
    reports.Listen(*document);
    // The request holds the element, the target page, the offset and the target index. Index 1 is
    // where b already stands, so only the bounds change: x goes from 100..200 to 110..210, and the
    // inverse carries -10 with the same page and index.
    const auto inverse = document->MoveElements({Elements::ElementMoveRequest(b, 1, Point2D(10, 0), 1)});
    ASSERT_EQ(inverse.size(), 1);
    EXPECT_EQ(inverse.at(0).Element(), b);
    EXPECT_EQ(inverse.at(0).TargetPage(), 1u);
    EXPECT_EQ(inverse.at(0).Offset(), Point2D(-10, 0));
    EXPECT_EQ(inverse.at(0).TargetIndex(), 1.0f);
    EXPECT_EQ(b->Bounds(), Rectangle2D(110, 100, 210, 200));
    // A move that stays on its page is one Update, not a Remove followed by an Add, and the
    // document events fire once for the call.
    ASSERT_EQ(reports.pages.size(), 1);
    EXPECT_EQ(reports.pages.at(0).second.Action(), PageElementAction::Update);
    EXPECT_EQ(reports.document, 1);
    EXPECT_EQ(reports.modified, 1);
    // The returned list can be passed straight back to MoveElements, which is how undo is expected
    // to work: the box returns to 100..200 and the order is still a, b, c.
    document->MoveElements(inverse);
    EXPECT_EQ(b->Bounds(), Rectangle2D(100, 100, 200, 200));
    EXPECT_EQ(Names(page), (std::vector<std::string>{"a", "b", "c"}));
}

TEST_F(PdfTronDocumentUpdate, AMoveToAnotherPageComesBackToItsIndex)
{
    auto document = DocumentOf(TwoPagesWith({Square("a"), Square("b"), Square("c")}));
    const auto first = FirstPage(*document);
    const auto second = std::dynamic_pointer_cast<PdfTronPage>(document->GetPage(2));
    const auto b = first->Find(1);
    Reports reports;
    reports.Listen(*document);
    // b leaves the middle of page 1 for index 0 of the empty page 2, moving up by 50. The inverse
    // has to remember page 1, index 1 and -50, or b would come back in the wrong place among a and
    // c.
    const auto inverse = document->MoveElements({Elements::ElementMoveRequest(b, 2, Point2D(0, 50), 0)});
    EXPECT_EQ(Names(first), (std::vector<std::string>{"a", "c"}));
    EXPECT_EQ(Names(second), (std::vector<std::string>{"b"}));
    EXPECT_EQ(b->Page(), second);
    // Crossing pages gives one report per page, the Remove on the source before the Add on the
    // target, while the document event still fires only once for the whole move.
    ASSERT_EQ(reports.pages.size(), 2);
    EXPECT_EQ(reports.pages.at(0).first, 1);
    EXPECT_EQ(reports.pages.at(0).second.Action(), PageElementAction::Remove);
    EXPECT_EQ(reports.pages.at(1).first, 2);
    EXPECT_EQ(reports.pages.at(1).second.Action(), PageElementAction::Add);
    EXPECT_EQ(reports.document, 1);
    document->MoveElements(inverse);
    EXPECT_EQ(Names(first), (std::vector<std::string>{"a", "b", "c"}));
    EXPECT_TRUE(Names(second).empty());
    EXPECT_EQ(b->Bounds(), Rectangle2D(100, 100, 200, 200));
    EXPECT_EQ(b->Index(), 1);
}

TEST_F(PdfTronDocumentUpdate, MovesToMissingPagesAreIgnoredAndIndicesTruncate)
{
    auto document = DocumentOf(TwoPagesWith({Square("a"), Square("b"), Square("c"), Square("d")}));
    const auto page = FirstPage(*document);
    const auto a = page->Find(0);
    // Pages count from 1 and the document has two, so 0 and 3 lie just outside either end. Neither
    // request throws, moves the annotation by its (1, 1) offset or adds an entry to the inverse.
    EXPECT_TRUE(document->MoveElements({Elements::ElementMoveRequest(a, 0, Point2D(1, 1), 0),
                                        Elements::ElementMoveRequest(a, 3, Point2D(1, 1), 0)})
                    .isEmpty());
    EXPECT_EQ(a->Bounds(), Rectangle2D(100, 100, 200, 200));
    // The index is a float and 2.7 is cut to 2. With a taken out the page holds b, c, d, and
    // inserting at 2 gives b, c, a, d; rounding up to 3 would have put a last.
    document->MoveElements({Elements::ElementMoveRequest(a, 1, Point2D(0, 0), 2.7f)});
    EXPECT_EQ(Names(page), (std::vector<std::string>{"b", "c", "a", "d"}));
    EXPECT_EQ(a->Index(), 2);
}

TEST_F(PdfTronDocumentUpdate, TransformsReportOldAndNewBounds)
{
    auto document = DocumentOf(TwoPagesWith({Square("a")}));
    const auto a = FirstPage(*document)->Find(0);
    Reports reports;
    reports.Listen(*document);
    // The box moves from x 100..200 to 400..500. The reported region has to cover both places,
    // since a view repainting only the new one would leave the old drawing on screen. Contains is
    // used rather than equality, so the region may be larger.
    document->TransformElements({a}, Matrix2D::CreateTranslation(300, 0));
    ASSERT_EQ(reports.pages.size(), 1);
    const Rectangle2D region = reports.pages.at(0).second.Region();
    EXPECT_TRUE(region.Contains(Rectangle2D(100, 100, 200, 200))) << region.ToString().toStdString();
    EXPECT_TRUE(region.Contains(Rectangle2D(400, 100, 500, 200))) << region.ToString().toStdString();
    EXPECT_EQ(reports.pages.at(0).second.Action(), PageElementAction::Update);
}

TEST_F(PdfTronDocumentUpdate, EditsWithoutChangesAreSkipped)
{
    // The dictionary has no border style, so the stroke thickness starts at 1, the value the
    // inverse must bring back.
    auto document = DocumentOf(TwoPagesWith({"<< /Subtype /Circle /NM (e) /Rect [100 100 200 200] >>"}));
    const auto ellipse = std::dynamic_pointer_cast<PdfTronEllipse>(FirstPage(*document)->Find(0));
    ASSERT_NE(ellipse, nullptr);
    // Arguments created from the annotation and left alone describe no change, so this edit is
    // expected to be skipped without an inverse.
    auto none = EditArgs::AnnotationEditArgsExtensions::CreateEditArgs(*ellipse);
    auto thicker = EditArgs::AnnotationEditArgsExtensions::CreateEditArgs(*ellipse);
    thicker->Thickness = 5;
    // Neither index 7 nor the id matches anything on page 1, so this edit has no target and is
    // passed over without an exception.
    auto elsewhere = std::make_shared<EditArgs::PdfEllipseEditArgs>(1, 7, QStringLiteral("gone"));
    elsewhere->Thickness = 5;
    // Three edits go in and one inverse comes out, so the result does not line up with the input
    // by position. Entry 0 here belongs to thicker, the second edit, and holds the former
    // thickness of 1.
    const auto inverse = document->EditAnnotations({none, thicker, elsewhere});
    ASSERT_EQ(inverse.size(), 1);
    EXPECT_EQ(std::static_pointer_cast<EditArgs::PdfEllipseEditArgs>(inverse.at(0))->Thickness, 1.0);
    EXPECT_EQ(ellipse->StrokeThickness(), 5.0f);
    document->EditAnnotations(inverse);
    EXPECT_EQ(ellipse->StrokeThickness(), 1.0f);
}

TEST_F(PdfTronDocumentUpdate, AnEditFollowsItsAnnotationsIdWhenTheIndexNamesAnother)
{
    auto document = DocumentOf(TwoPagesWith({Square("a"), Square("b", "[300 300 400 400]")}));
    const auto page = FirstPage(*document);
    const auto a = std::dynamic_pointer_cast<PdfTronShapeBase>(page->Find(0));
    const auto b = std::dynamic_pointer_cast<PdfTronShapeBase>(page->Find(1));
    ASSERT_TRUE(a && b);
    // The two thickness fields are the values expected after the edit: 6 marks the annotation that
    // was hit, 2 the one left alone.
    struct Case {
        const char* name;
        int index;
        QString id;
        float aThickness, bThickness;
    };
    // The id decides whenever there is one: index 0 names a, yet id "b" sends the edit to b, and
    // an index of 9 past the end does no harm. Only with an empty id does the index choose, so the
    // last row changes a.
    const Case cases[] = {
        {"the index and the id agree", 1, QStringLiteral("b"), 2, 6},
        {"the index names another", 0, QStringLiteral("b"), 2, 6},
        {"the index is past the end", 9, QStringLiteral("b"), 2, 6},
        {"no id: the index alone", 0, QString(), 6, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto edit = std::make_shared<EditArgs::PdfRectangleEditArgs>(1, c.index, c.id);
        edit->Thickness = 6;
        const auto inverse = document->EditAnnotations({edit});
        ASSERT_EQ(inverse.size(), 1);
        EXPECT_EQ(a->StrokeThickness(), c.aThickness);
        EXPECT_EQ(b->StrokeThickness(), c.bThickness);
        // The rows share one document, so each undoes its own edit before the next starts. Without
        // this the following row would begin with a thickness of 6 and its expectations would mean
        // nothing.
        document->EditAnnotations(inverse);
        EXPECT_EQ(a->StrokeThickness(), 2.0f);
        EXPECT_EQ(b->StrokeThickness(), 2.0f) << "the inverse goes back to the same one";
    }
}

TEST_F(PdfTronDocumentUpdate, AnEmptyAppearanceKeepsTheStreamWithANewMatrix)
{
    auto document = DocumentOf(TwoPagesWith({Square("a")}));
    const auto square = std::dynamic_pointer_cast<PdfTronRectangle>(FirstPage(*document)->Find(0));
    square->Transform(Matrix2D::CreateTranslation(1, 0)); // draws an appearance
    // The source dictionary has no /AP, so the transform above is what creates this stream. It is
    // kept here so that its object number can be compared after the update.
    const kit::Obj stream = square->TronObject().get("AP").get("N");
    ASSERT_TRUE(stream.is_stream());
    // A record built from the annotation already knows its target; the records further down that
    // are built empty need SetAssociatedAnnotation first.
    auto record = std::make_shared<Data::DataRectangle>(square);
    auto empty = std::make_shared<Data::DataAppearance>();
    // The appearance holds a matrix and no content. That means the existing drawing stays and only
    // its /Matrix is replaced: the object number is unchanged and the first matrix entry becomes
    // 2.
    empty->SetMatrix(Matrix2D::CreateScale(2));
    record->SetAppearance(empty);
    document->Update(QList<std::shared_ptr<Data::DataAnnotationBase>>{record});
    const kit::Obj after = square->TronObject().get("AP").get("N");
    EXPECT_EQ(after.object_number(), stream.object_number());
    EXPECT_EQ(after.get("Matrix").at(0).to_real(), 2);
    // Without an appearance the stream goes.
    auto bare = std::make_shared<Data::DataRectangle>(square);
    // A null appearance differs from an empty one: it removes /AP from the annotation altogether.
    bare->SetAppearance(nullptr);
    document->Update(QList<std::shared_ptr<Data::DataAnnotationBase>>{bare});
    EXPECT_TRUE(square->TronObject().get("AP").is_null());
}

TEST_F(PdfTronDocumentUpdate, UpdatesOfKindsWithoutAWriterFail)
{
    auto document = DocumentOf(TwoPagesWith({Square("a"), Square("b")}));
    const auto square = FirstPage(*document)->Find(0);
    auto snapshot = std::make_shared<Data::DataSnapshot>();
    snapshot->SetAssociatedAnnotation(square);
    auto media = std::make_shared<Data::DataRichMedia>();
    media->SetAssociatedAnnotation(square);
    for (const std::shared_ptr<Data::DataAnnotationBase>& record :
         QList<std::shared_ptr<Data::DataAnnotationBase>>{snapshot, media}) {
        // Try and catch are used instead of EXPECT_THROW because the parameter name and the
        // message are checked too. ADD_FAILURE covers the case where Update returns normally.
        try {
            document->Update(QList<std::shared_ptr<Data::DataAnnotationBase>>{record});
            ADD_FAILURE() << "a record without a writer was taken";
        } catch (const Kestrova::Shared::Diagnostics::ArgumentOutOfRangeException& error) {
            EXPECT_EQ(error.ParamName(), "data");
            EXPECT_TRUE(error.Message().contains("Type is not available.")) << error.Message().toStdString();
        }
    }
    // A record of another kind than its annotation is an invalid cast.
    auto ellipse = std::make_shared<Data::DataEllipse>();
    // Ellipse records do have a writer, but the annotation is a square, so the failure is an
    // InvalidCastException and not the range exception expected above.
    ellipse->SetAssociatedAnnotation(square);
    EXPECT_THROW(document->Update(QList<std::shared_ptr<Data::DataAnnotationBase>>{ellipse}),
                 Kestrova::Shared::Diagnostics::InvalidCastException);
}

TEST_F(PdfTronDocumentUpdate, AFailurePartWayReportsWhatWasWritten)
{
    auto document = DocumentOf(TwoPagesWith({Square("a"), Square("b")}));
    const auto a = std::dynamic_pointer_cast<PdfTronRectangle>(FirstPage(*document)->Find(0));
    auto good = std::make_shared<Data::DataRectangle>(a);
    good->SetStrokeColor(ColorComponents(0, 0, 255, 255));
    auto bad = std::make_shared<Data::DataSnapshot>();
    // The failing record comes second and targets b, so the one for a has already been written
    // when the exception is thrown.
    bad->SetAssociatedAnnotation(FirstPage(*document)->Find(1));
    Reports reports;
    reports.Listen(*document);
    // Update does not roll back. The new colour of a stays, and the page and document events must
    // still fire once before the exception reaches the caller, or listeners would miss a change
    // that is in the document.
    EXPECT_THROW(document->Update(QList<std::shared_ptr<Data::DataAnnotationBase>>{good, bad}),
                 Kestrova::Shared::Diagnostics::ArgumentOutOfRangeException);
    EXPECT_EQ(a->StrokeColor(), ColorComponents(0, 0, 255, 255));
    EXPECT_EQ(reports.pages.size(), 1);
    EXPECT_EQ(reports.document, 1);
    EXPECT_EQ(reports.modified, 1);
}

TEST_F(PdfTronDocumentUpdate, LinePointsAndPolygonShapesRaiseOneUpdate)
{
    auto document = DocumentOf(TwoPagesWith(
        {"<< /Subtype /Line /NM (l) /L [100 100 200 100] /Rect [95 95 205 105] >>",
         "<< /Subtype /Polygon /NM (p) /Vertices [100 100 200 100 150 200] /Rect [100 100 200 200] >>"}));
    const auto line = std::dynamic_pointer_cast<PdfTronLine>(FirstPage(*document)->Find(0));
    const auto polygon = std::dynamic_pointer_cast<PdfTronPolygon>(FirstPage(*document)->Find(1));
    Reports reports;
    reports.Listen(*document);
    // Each of these two calls raises its own events, so the totals below are two page reports, two
    // document events and two modifications.
    document->ModifyLinePoints(line, Line2D(100, 100, 300, 300));
    document->ModifyShape(polygon, Kestrova::Shared::Types::Geometry::Polygon2D(
                                       {Point2D(0, 0), Point2D(50, 0), Point2D(0, 50)}));
    EXPECT_EQ(line->Line(), Line2D(100, 100, 300, 300));
    EXPECT_EQ(polygon->Shape().Count(), 3u);
    // /Vertices is a flat list of x and y pairs, here 0 0 50 0 0 50. Entry 2 is the x of the
    // second point, which was 200 before the call.
    EXPECT_EQ(polygon->TronObject().get("Vertices").at(2).to_real(), 50);
    ASSERT_EQ(reports.pages.size(), 2);
    // The report names no elements, although the line changed; a listener learns the page and the
    // action, but not which annotation it was.
    EXPECT_TRUE(reports.pages.at(0).second.Elements().isEmpty());
    EXPECT_EQ(reports.pages.at(0).second.Action(), PageElementAction::Update);
    EXPECT_EQ(reports.document, 2);
    EXPECT_EQ(reports.modified, 2);
}

// Page 1 at 72 dpi as RGB, in PDF coordinates.
std::array<int, 3> PixelAt(const std::string& ppm, int x, int pdfY)
{
    // Reads a binary PPM: the text header gives the magic, width, height and largest sample value,
    // and the raw samples follow.
    std::ifstream in(ppm, std::ios::binary);
    std::string magic;
    int width = 0, height = 0, maxval = 0;
    in >> magic >> width >> height >> maxval;
    // Exactly one whitespace byte separates the header from the samples. Left unread, it would
    // shift every colour channel by one.
    in.get();
    std::vector<unsigned char> bytes(static_cast<std::size_t>(width * height * 3));
    in.read(reinterpret_cast<char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    // Image rows run from the top while PDF y runs from the bottom, hence height - pdfY. On a page
    // 792 high, y 550 is row 242. Nothing is range checked: pdfY must lie between 1 and the
    // height, and x below the width.
    const std::size_t at = (static_cast<std::size_t>(height - pdfY) * static_cast<std::size_t>(width) +
                            static_cast<std::size_t>(x)) * 3;
    return {bytes[at], bytes[at + 1], bytes[at + 2]};
}

TEST_F(PdfTronDocumentUpdate, MovedAnnotationsDrawAtTheirNewPlace)
{
    // The shell lookup returns non-zero when the renderer is not installed; the test is then
    // skipped rather than failed.
    if (std::system("command -v pdftoppm >/dev/null 2>&1") != 0)
        GTEST_SKIP() << "pdftoppm missing";
    QTemporaryDir dir;
    auto document = DocumentOf(TwoPagesWith({Square("a")}));
    const auto a = FirstPage(*document)->Find(0);
    // The offset takes the box from 100..200 to x 400..500 and y 500..600, so its centre lies at
    // (450, 550), the first point sampled below.
    document->MoveElements({Elements::ElementMoveRequest(a, 1, Point2D(300, 400), 0)});
    const std::string pdf = dir.filePath("moved.pdf").toStdString();
    document->TronDocument()->save_full(pdf);
    const std::string out = dir.filePath("moved").toStdString();
    // With -singlefile the renderer adds only ".ppm" to the output name, without a page number. At
    // 72 dpi one pixel is one PDF point, which lets PixelAt take page coordinates directly.
    ASSERT_EQ(std::system(("pdftoppm -r 72 -f 1 -l 1 -singlefile '" + pdf + "' '" + out + "'").c_str()), 0);
    const auto moved = PixelAt(out + ".ppm", 450, 550);
    // The limits are loose so that small rendering differences do not matter: strong red with
    // little blue is enough to show the fill.
    EXPECT_GT(moved[0], 200);
    EXPECT_LT(moved[2], 80);
    // The centre of the old box has to be plain white, which shows that nothing is still drawn
    // there.
    EXPECT_EQ(PixelAt(out + ".ppm", 150, 150), (std::array<int, 3>{255, 255, 255}));
}

} // namespace

namespace {

TEST_F(PdfTronDocumentUpdate, ClearingPagesHandsBackWhatUndoNeeds)
{
    const std::string link = "<< /Type /Annot /Subtype /Link /NM (link) /Rect [0 0 10 10] >>";
    const std::string field = "<< /Type /Annot /Subtype /Widget /FT /Tx /T (f) /NM (field) /Rect [0 0 10 10] >>";
    // By position, page 1 holds the link and the field as objects 6 and 7, page 2 holds a, a link
    // and b as objects 8 to 10, and page 3 is empty.
    auto document = DocumentOf(kit_test::pdf_of_objects(
        {"<< /Type /Catalog /Pages 2 0 R >>", "<< /Type /Pages /Kids [3 0 R 4 0 R 5 0 R] /Count 3 >>",
         "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 612 792] /Annots [6 0 R 7 0 R] >>",
         "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 612 792] /Annots [8 0 R 9 0 R 10 0 R] >>",
         "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 612 792] >>", link, field, Square("a"), link, Square("b")}));
    const auto second = std::dynamic_pointer_cast<PdfTronPage>(document->GetPage(2));
    const auto a = second->Find(0);
    Reports reports;
    reports.Listen(*document);
    // Page 99 does not exist and is ignored. On page 2 only a and b are removed and handed back;
    // the link between them stays.
    const auto references = document->ClearAnnotations({2, 99});
    ASSERT_EQ(references.size(), 2);
    EXPECT_EQ(Names(second), (std::vector<std::string>{"link"}));
    EXPECT_EQ(reports.pages.size(), 1);
    EXPECT_EQ(reports.pages.at(0).first, 2);
    EXPECT_EQ(reports.pages.at(0).second.Action(), PageElementAction::Remove);
    EXPECT_EQ(reports.modified, 1);
    // Adding the references restores the order around the link that stayed: a goes back before it
    // and b after it. The next check shows that the same object a returns, not a copy.
    document->AddElements(references);
    EXPECT_EQ(Names(second), (std::vector<std::string>{"a", "link", "b"}));
    EXPECT_EQ(second->Find(0), a);

    // Only links and fields: nothing comes back, the page still reports.
    Reports again;
    again.Listen(*document);
    EXPECT_TRUE(document->ClearAnnotations({1}).isEmpty());
    ASSERT_EQ(again.pages.size(), 1);
    EXPECT_TRUE(again.pages.at(0).second.Elements().isEmpty());
    EXPECT_EQ(again.document, 1);
    EXPECT_EQ(again.modified, 1);
}

} // namespace

namespace {

TEST_F(PdfTronDocumentUpdate, ElementRecordsUpdateInkAndViewportsFoundByKind)
{
    // Viewports are listed under the page's /VP and not in /Annots, so they have their own search
    // and their own change event.
    const std::string viewport = "<< /Type /Viewport /BBox [0 0 100 100] /Name (one) /NM (v1) >>";
    auto document = DocumentOf(kit_test::pdf_of_objects(
        {"<< /Type /Catalog /Pages 2 0 R >>", "<< /Type /Pages /Kids [3 0 R] /Count 1 >>",
         "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 612 792] /Annots [4 0 R] /VP [5 0 R] >>",
         "<< /Type /Annot /Subtype /Ink /NM (ink) /Rect [0 0 10 10] /InkList [[0 0 10 10]] >>", viewport}));
    const auto page = FirstPage(*document);
    const auto ink = std::dynamic_pointer_cast<PdfTronPath>(page->Find(0));
    ASSERT_NE(ink, nullptr);
    auto record = std::make_shared<Data::DataPath>(ink);
    record->SetInkPaths(std::make_shared<Kestrova::Shared::Types::Geometry::PathGeometry2D>(
        QStringLiteral("M 100 100 L 200 150")));
    // This record is tied to no existing element. Page, index and id say which viewport it
    // describes, and all three are set before the update.
    auto area = std::make_shared<Data::DataViewport>();
    area->SetPage(page);
    area->SetIndex(0);
    area->SetId(QStringLiteral("v1"));
    area->SetName(QStringLiteral("renamed"));
    area->SetBounds(Rectangle2D(10, 10, 50, 50));
    int viewportChanges = 0;
    // Reports does not subscribe to ViewportsChanged, so the test counts it separately.
    auto connection = page->ViewportsChanged.Subscribe([&](const auto&, const Elements::ElementChangeArgs& args) {
        ++viewportChanges;
        EXPECT_EQ(args.Action(), PageElementAction::Update);
    });
    // One call takes records of both kinds, and each is written to its own place: the ink to
    // /InkList, the viewport to its entry on the page.
    document->UpdateElements({record, area});
    // The strokes stay what the record says once the object is read again.
    EXPECT_EQ(ink->InkPaths()->Figures().front()->StartPoint(), Point2D(100, 100));
    // The first coordinate was 0 in the source, so 100 shows that the new path reached the PDF
    // object and not just the wrapper.
    EXPECT_EQ(ink->TronObject().get("InkList").at(0).at(0).to_real(), 100);
    EXPECT_EQ(page->SearchViewports().at(0)->Name(), "renamed");
    EXPECT_EQ(page->SearchViewports().at(0)->Bounds(), Rectangle2D(10, 10, 50, 50));
    EXPECT_EQ(viewportChanges, 1);
}

// What the eraser leaves of a stroke: its points, and an outline that no
// longer reaches the stroke's full width. The rectangle is the outline's,
// which the appearance is drawn for; a rectangle from the points would
// stretch the appearance over it.
TEST_F(PdfTronDocumentUpdate, AnInkRecordWithAnAppearanceKeepsTheRectangleItWasDrawnFor)
{
    auto document = DocumentOf(kit_test::pdf_of_objects(
        {"<< /Type /Catalog /Pages 2 0 R >>", "<< /Type /Pages /Kids [3 0 R] /Count 1 >>",
         "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 612 792] /Annots [4 0 R] >>",
         "<< /Type /Annot /Subtype /Ink /NM (ink) /Rect [96 96 204 104] /BS << /W 8 >> "
         "/InkList [[100 100 200 100]] >>"}));
    const auto page = FirstPage(*document);
    const auto ink = std::dynamic_pointer_cast<PdfTronPath>(page->Find(0));
    ASSERT_NE(ink, nullptr);
    auto record = std::make_shared<Data::DataPath>(ink);
    record->SetStrokeThickness(Kestrova::Shared::Types::Numerics::UFloat(8.0f));
    // The stroke from 100 to 200 has lost the part between 140 and 160. Two separate subpaths
    // remain, which is why two figures are expected at the end.
    record->SetInkPaths(std::make_shared<Kestrova::Shared::Types::Geometry::PathGeometry2D>(
        QStringLiteral("M 100 100 L 140 100 M 160 100 L 200 100")));
    // The outline ends at y 100, while a stroke 8 wide around y 100 would reach 104. The two
    // candidate rectangles therefore differ, and the check on the bounds can tell which one was
    // used.
    const Rectangle2D outline(96, 96, 204, 100);
    auto element = std::make_shared<Geometry::Elements::Path2D>();
    element->SetData(std::make_shared<Kestrova::Shared::Types::Geometry::PathGeometry2D>(
        QStringLiteral("M 96 96 L 204 96 L 204 100 L 96 100 Z")));
    element->SetFill(ColorComponents(0xFF0000FFu));
    // Bounds and appearance must use the same rectangle, because a PDF viewer fits the appearance
    // box to /Rect. A drawing 4 high in a rectangle 8 high would come out at twice its height.
    record->SetBounds(outline);
    record->SetAppearance(std::make_shared<Data::DataAppearance>(outline, element));

    document->UpdateElements({record});

    EXPECT_EQ(ink->Bounds(), outline);
    ASSERT_EQ(ink->InkPaths()->Figures().size(), 2u) << "the points are written too";
}

} // namespace

} // namespace pdf_tron_document_update_test
