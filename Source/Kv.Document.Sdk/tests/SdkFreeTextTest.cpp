// Engine free texts and callouts: what they read, edits with their
// inverses, corner drags of a callout's box, and the saved file.
#include "SdkAnnotationFixtures.h"

#include "Kv.Document.Sdk/SdkMarkup/SdkFreeText.h"

#include "Kv.Shared.Diagnostics/ArgumentException.h"
#include "Kv.Shared.Document/Data/DataFreeText.h"
#include "Kv.Shared.Document/Data/DataFreeTextCallout.h"
#include "Kv.Shared.Document/EditArgs/PdfFreeTextCalloutEditArgs.h"
#include "Kv.Shared.Document/EditArgs/PdfFreeTextEditArgs.h"
#include "Kv.Shared.Document/TextStyle.h"

namespace sdk_free_text_test {

namespace {

using namespace SdkTest;
namespace Doc = Kestrova::Shared::Document;
namespace Enums = Kestrova::Shared::Types::Geometry::Enumerations;
using Doc::TextStyle;
using Doc::Data::DataFreeText;
using Doc::Data::DataFreeTextCallout;
using Doc::EditArgs::PdfFreeTextCalloutEditArgs;
using Doc::EditArgs::PdfFreeTextEditArgs;
using Doc::Markup::IDocumentFreeText;
using Doc::Markup::IDocumentFreeTextCallout;
using Kestrova::Sdk::SdkDocument;
using Kestrova::Sdk::SdkFreeText;
using Kestrova::Sdk::SdkFreeTextCallout;
using Kestrova::Shared::Types::Color::ColorComponents;
using Kestrova::Shared::Types::Geometry::Point2D;
using Kestrova::Shared::Types::Geometry::Rectangle2D;
using Kestrova::Shared::Types::Numerics::UFloat;

using ArgsList = QList<std::shared_ptr<Doc::IAnnotationEditArgs>>;

// Returns the first annotation on page 1 that casts to T, in the order GetAllAnnotations gives,
// and does not check that it is the sole match. Callouts also cast to IDocumentFreeText, as the
// file entry cases below show, so a test that holds both kinds has to add the plain text first if
// it wants that one back.
template <class T>
std::shared_ptr<T> Only(SdkDocument& document)
{
    for (const auto& annotation : document.GetPage(1)->GetAllAnnotations())
        if (auto typed = std::dynamic_pointer_cast<T>(annotation))
            return typed;
    // Null means that no annotation matched. Callers that use the result straight after adding an
    // element assert on it before reading through it.
    return nullptr;
}

// Builds empty edit arguments addressed to one annotation. Page number, index and id are read at
// the time of the call, so take them from an object fetched after the latest edit. Args is chosen
// by the caller and need not match the annotation's own kind: AFamilyEditReachesACallout passes
// plain text arguments for a callout.
template <class Args, class Annotation>
std::shared_ptr<Args> ArgsFor(const Annotation& annotation)
{
    return std::make_shared<Args>(annotation.Page()->PageNumber(), annotation.Index(), annotation.Id());
}

// Shared ground for the tests below. The two Add helpers send a data record through AddElements
// and then look the annotation up again, so the tests work on the document's own object and not on
// the record they built.
class SdkFreeTextTest : public SdkAnnotationTest
{
protected:
    void SetUp() override
    {
        SdkAnnotationTest::SetUp();
        // The default styles are set through a static call, so they belong to no single document
        // and are in place before a test opens one.
        TextStyle::SetDefaultTextStyles(QStringLiteral("Arial"), QStringLiteral("Helvetica"));
    }

    // The page starts without annotations, so whatever Only finds was put there by the test
    // itself.
    std::shared_ptr<SdkDocument> Blank() { return Open(PageWithAnnotations({}), "text.pdf"); }

    // Adds "Hello" in 12 point Arial. The foreground is blue and the background yellow, so a
    // mix-up of the two colours shows up in ReadsWhatWasWritten. Bounds are given as minimum x,
    // minimum y, maximum x, maximum y.
    static std::shared_ptr<IDocumentFreeText> AddText(SdkDocument& document, const Rectangle2D& bounds)
    {
        auto record = DataFreeText::CreateNew(document.GetPage(1), QStringLiteral("Hello"), bounds,
                                              QStringLiteral("Arial"), UFloat(12.0f), ColorComponents(0, 0, 255, 255),
                                              ColorComponents(255, 255, 0, 255), Enums::VerticalAlignment::Top,
                                              Enums::HorizontalAlignment::Left, Enums::FontWeight::Normal,
                                              Enums::FontStyle::Normal, Enums::TextDecoration::None);
        document.AddElements({std::static_pointer_cast<Doc::Data::DataPageElementBase>(record)});
        return Only<IDocumentFreeText>(document);
    }

    // Adds a callout whose line starts at (100, 300), bends at (150, 350) and leads to a box from
    // (200, 400) to (300, 450). Tests rely on these numbers, so changing them here means changing
    // the expected values there as well.
    static std::shared_ptr<IDocumentFreeTextCallout> AddCallout(SdkDocument& document)
    {
        // The record receives the start and the knee of the line but no end point. Where the line
        // meets the box is worked out from the knee and the box, which the callout edit test
        // checks.
        auto record = DataFreeTextCallout::CreateNew(
            document.GetPage(1), QStringLiteral("Look"), Rectangle2D(200, 400, 300, 450), QStringLiteral("Arial"),
            UFloat(12.0f), ColorComponents(0, 0, 0, 255), ColorComponents(255, 255, 255, 255), Point2D(100, 300),
            Point2D(150, 350), Enums::LineEndStyle::Circle, Enums::VerticalAlignment::Top,
            Enums::HorizontalAlignment::Left, Enums::FontWeight::Normal, Enums::FontStyle::Normal,
            Enums::TextDecoration::None);
        document.AddElements({std::static_pointer_cast<Doc::Data::DataPageElementBase>(record)});
        return Only<IDocumentFreeTextCallout>(document);
    }
};

TEST_F(SdkFreeTextTest, ReadsWhatWasWritten)
{
    auto document = Blank();
    const auto text = AddText(*document, Rectangle2D(100, 100, 300, 130));
    ASSERT_NE(text, nullptr);
    // The lookup went through the interface; this cast proves that the object behind it is the
    // engine's own class.
    EXPECT_NE(std::dynamic_pointer_cast<SdkFreeText>(text), nullptr);
    EXPECT_EQ(text->Type(), Doc::Annotations::AnnotationType::FreeText);
    EXPECT_FLOAT_EQ(static_cast<float>(text->FontSize()), 12);
    EXPECT_EQ(text->Foreground(), ColorComponents(0, 0, 255, 255));
    EXPECT_EQ(text->Background(), ColorComponents(255, 255, 0, 255));
    EXPECT_EQ(text->FontFamily(), "Arial");

    // Added after the plain text on the same page. The lookup by callout interface passes over the
    // text that comes before it.
    const auto callout = AddCallout(*document);
    ASSERT_NE(callout, nullptr);
    EXPECT_EQ(callout->Type(), Doc::Annotations::AnnotationType::FreeTextCallout);
    EXPECT_EQ(callout->LineStart(), Point2D(100, 300));
    EXPECT_EQ(callout->LineKnee(), Point2D(150, 350));
    EXPECT_EQ(callout->LineEndStyle(), Enums::LineEndStyle::Circle);
    // The text container is the box alone. It does not grow to take in the line, which starts
    // outside it at (100, 300).
    EXPECT_EQ(callout->TextContainer(), Rectangle2D(200, 400, 300, 450));
}

TEST_F(SdkFreeTextTest, FileEntriesReadAsTheirValues)
{
    // One annotation written by hand as dictionary entries, with the values it has to read as. The
    // three points are compared just for callouts, so the plain text cases leave them empty.
    struct Case
    {
        const char* name;
        std::string entries;
        ColorComponents foreground;
        Point2D start, knee, end;
    };
    // Shared by the line cases. /RD takes 100 off the left and 50 off the top of the 200 x 100
    // /Rect, which leaves a text box of (100, 0, 200, 50).
    const std::string callout = " /IT /FreeTextCallout /Rect [0 0 200 100] /RD [100 0 0 50] ";
    // In the first case the style string says red and /DA says blue, and red wins. The second has
    // no /DS, so 0 0 1 rg gives (0, 0, 255). For /CL, six numbers are start, knee and end; four
    // are start and end with the knee left at (0, 0); two are too few for a line, and all three
    // points stay at (0, 0).
    const Case cases[] = {
        {"text colour", "/DS (font: 12pt Arial; color:#FF0000) /DA (0 0 1 rg /Helv 12 Tf)", ColorComponents(255, 0, 0, 255),
         {}, {}, {}},
        {"transparent text colour reads the border colour", "/DA (0 0 1 rg /Helv 12 Tf) /CA 1",
         ColorComponents(0, 0, 255, 255), {}, {}, {}},
        {"three line points", "/DA (0 0 0 rg /Helv 12 Tf) /CL [1 2 3 4 5 6]" + callout, ColorComponents(0, 0, 0, 255),
         Point2D(1, 2), Point2D(3, 4), Point2D(5, 6)},
        {"two line points keep the knee", "/DA (0 0 0 rg /Helv 12 Tf) /CL [1 2 5 6]" + callout,
         ColorComponents(0, 0, 0, 255), Point2D(1, 2), Point2D(0, 0), Point2D(5, 6)},
        {"one line point is no line", "/DA (0 0 0 rg /Helv 12 Tf) /CL [1 2]" + callout, ColorComponents(0, 0, 0, 255),
         Point2D(0, 0), Point2D(0, 0), Point2D(0, 0)},
    };
    // Numbers the files case0.pdf, case1.pdf and so on, so that no case writes over the file of
    // another.
    int n = 0;
    for (const Case& c : cases) {
        // The callout cases bring their own /Rect. It is added just where the entries lack one,
        // since a dictionary must not hold the same key twice.
        const std::string rect = c.entries.find("/Rect") == std::string::npos ? " /Rect [0 0 200 100]" : "";
        auto document = Open(PageWithAnnotations({"<< /Type /Annot /Subtype /FreeText " + c.entries + rect + " >>"}),
                             "case" + std::to_string(n++) + ".pdf");
        const auto text = Only<IDocumentFreeText>(*document);
        ASSERT_NE(text, nullptr) << c.name;
        EXPECT_EQ(text->Foreground(), c.foreground) << c.name;
        // Plain text cases carry no /IT entry and have no line to compare. The callout cases share
        // one /Rect and /RD, so a single expected box serves them all.
        if (const auto line = std::dynamic_pointer_cast<IDocumentFreeTextCallout>(text)) {
            EXPECT_EQ(line->LineStart(), c.start) << c.name;
            EXPECT_EQ(line->LineKnee(), c.knee) << c.name;
            EXPECT_EQ(line->LineEnd(), c.end) << c.name;
            EXPECT_EQ(line->TextContainer(), Rectangle2D(100, 0, 200, 50)) << c.name;
        }
    }
}

TEST_F(SdkFreeTextTest, SizeEditsCountAboveTheThresholdAndMoveTheBottomEdge)
{
    auto document = Blank();
    auto text = AddText(*document, Rectangle2D(100, 100, 300, 130));
    ASSERT_NE(text, nullptr);
    // Kept as read back rather than as passed in, so the check after the tiny edit is exact
    // whatever the bounds became on the way in.
    const Rectangle2D before = text->Bounds();

    auto tiny = ArgsFor<PdfFreeTextEditArgs>(*text);
    // A step of 0.005 from 12 is too small to count as a change. The new text bounds that come
    // with it are then ignored too, so the box must stay exactly as it was.
    tiny->FontSize = 12.005;
    tiny->TextBounds = Rectangle2D(0, 0, 10, 40);
    const auto none = document->EditAnnotations(ArgsList{tiny});
    // An edit without effect still returns one entry, so results stay matched to the arguments;
    // HasChanges tells that there is nothing to undo.
    ASSERT_EQ(none.size(), 1);
    EXPECT_FALSE(none.front()->HasChanges());
    EXPECT_EQ(text->Bounds(), before);

    auto bigger = ArgsFor<PdfFreeTextEditArgs>(*text);
    bigger->FontSize = 16;
    // Of these bounds the height of 40 is what counts here. The top edge stays at 130 and the
    // bottom moves to 130 - 40 = 90. The origin (0, 0) is not taken over.
    bigger->TextBounds = Rectangle2D(0, 0, 10, 40);
    const auto undo = document->EditAnnotations(ArgsList{bigger});
    text = Only<IDocumentFreeText>(*document);
    EXPECT_FLOAT_EQ(static_cast<float>(text->FontSize()), 16);
    EXPECT_NEAR(text->Bounds().MinY(), 90, 0.5);
    EXPECT_NEAR(text->Bounds().MaxY(), 130, 0.5);
    // A cast to a reference throws if the inverse has another type, which fails the test. The
    // inverse holds the size from before the edit, 12, and not the difference.
    const auto& inverse = dynamic_cast<const PdfFreeTextEditArgs&>(*undo.front());
    ASSERT_TRUE(inverse.FontSize);
    EXPECT_DOUBLE_EQ(*inverse.FontSize, 12);

    auto negative = ArgsFor<PdfFreeTextEditArgs>(*text);
    negative->FontSize = -1;
    // The negative size goes straight to the concrete class, without passing through
    // EditAnnotations.
    const auto self = std::dynamic_pointer_cast<SdkFreeText>(text);
    // Written as try and catch because the test also reads which parameter the exception names.
    try {
        self->Edit(*negative);
        ADD_FAILURE() << "a negative size was taken";
    } catch (const Kestrova::Shared::Diagnostics::ArgumentException& error) {
        EXPECT_EQ(error.ParamName(), "value");
    }
}

// The function is static and works on plain geometry, so no document is opened. Vertices run from
// (min x, min y) to (max x, min y), (max x, max y) and (min x, max y).
TEST_F(SdkFreeTextTest, CornerDragsResizeTheCalloutBox)
{
    const Rectangle2D box(0, 0, 100, 50);
    struct Case
    {
        const char* name;
        std::vector<Point2D> vertices;
        Rectangle2D expected;
    };
    // In the first case just the second vertex moves, from x 100 to 120. The third still says 100,
    // yet the dragged corner decides the edge. In the last case the offsets of 0.005 are too small
    // to count as a drag, and the box comes back exactly as it went in.
    const Case cases[] = {
        {"one corner", {Point2D(0, 0), Point2D(120, 0), Point2D(100, 50), Point2D(0, 50)}, Rectangle2D(120, 0, 0, 50)},
        {"all four", {Point2D(-10, -10), Point2D(110, -10), Point2D(110, 60), Point2D(-10, 60)},
         Rectangle2D(-10, -10, 110, 60)},
        {"nearly unmoved", {Point2D(0.005, 0), Point2D(100, 0.005), Point2D(100, 50), Point2D(0, 50)}, box},
    };
    for (const Case& c : cases)
        EXPECT_EQ(SdkFreeTextCallout::GetResizedRectangle(box, c.vertices), c.expected) << c.name;
}

// Runs one callout through edit, undo, save and reopening. The order matters: the file is written
// after the undo, so it has to hold the first box and not the dragged one.
TEST_F(SdkFreeTextTest, CalloutEditPutsTheLineEndOnTheSideNearestTheKneeAndTheFileStaysSound)
{
    const QString path = Write("callout.pdf", PageWithAnnotations({}));
    auto document = OpenFile(path);
    document->Initialize();
    auto callout = AddCallout(*document);
    ASSERT_NE(callout, nullptr);
    // The six vertices are the start of the line, its knee, and then the four box corners in the
    // order GetResizedRectangle takes them. The end of the line is not among them.
    auto args = ArgsFor<PdfFreeTextCalloutEditArgs>(*callout);
    // The knee moves to the right of a box dragged out to x 400.
    args->Vertices = QList<Point2D>{Point2D(100, 300), Point2D(500, 420), Point2D(200, 400),
                                    Point2D(400, 400), Point2D(300, 450), Point2D(200, 450)};
    const auto undo = document->EditAnnotations(ArgsList{args});
    callout = Only<IDocumentFreeTextCallout>(*document);
    EXPECT_EQ(callout->LineKnee(), Point2D(500, 420));
    EXPECT_EQ(callout->TextContainer(), Rectangle2D(200, 400, 400, 450));
    // The knee at x 500 lies to the right of the box, whose right edge is now at 400, so the line
    // ends on that edge. The knee's y of 420 lies between 400 and 450 and is kept, which gives
    // (400, 420).
    EXPECT_NEAR(callout->LineEnd().X(), 400, 0.01);
    EXPECT_NEAR(callout->LineEnd().Y(), 420, 0.01);
    const auto& inverse = dynamic_cast<const PdfFreeTextCalloutEditArgs&>(*undo.front());
    ASSERT_TRUE(inverse.Vertices);
    // Index 1 is the knee, here the one from before the edit.
    EXPECT_EQ(inverse.Vertices->at(1), Point2D(150, 350));

    // Undo puts the old knee and box back.
    document->EditAnnotations(ArgsList{undo.front()});
    // Fetched again after the undo, as after the edit, so the checks read the document's current
    // object.
    callout = Only<IDocumentFreeTextCallout>(*document);
    EXPECT_EQ(callout->LineKnee(), Point2D(150, 350));
    EXPECT_EQ(callout->TextContainer(), Rectangle2D(200, 400, 300, 450));

    // Saves back to the path the document was opened from. The wait has to finish before qpdf and
    // the second document read that file.
    Wait(document->Save(SdkDocument::SaveOptions::None, false, {}));
    ExpectQpdfClean(path);
    auto reopened = OpenFile(path);
    reopened->Initialize();
    const auto read = Only<IDocumentFreeTextCallout>(*reopened);
    ASSERT_NE(read, nullptr);
    EXPECT_EQ(read->TextContainer(), Rectangle2D(200, 400, 300, 450));
}

// Plain text arguments are enough to change the font of a callout, but the inverse comes back as
// callout arguments. Code that undoes such an edit must not expect the type it passed in.
TEST_F(SdkFreeTextTest, AFamilyEditReachesACallout)
{
    auto document = Blank();
    auto callout = AddCallout(*document);
    ASSERT_NE(callout, nullptr);
    auto args = ArgsFor<PdfFreeTextEditArgs>(*callout);
    args->FontFamily = QStringLiteral("Courier New");
    const auto undo = document->EditAnnotations(ArgsList{args});
    callout = Only<IDocumentFreeTextCallout>(*document);
    EXPECT_EQ(callout->FontFamily(), "Courier New");
    EXPECT_EQ(dynamic_cast<const PdfFreeTextCalloutEditArgs&>(*undo.front()).FontFamily, "Arial");
}

// Moves both kinds in one call, 10 to the right and nothing upwards. For the callout, start, knee
// and box must shift together, or the line would come away from its box.
TEST_F(SdkFreeTextTest, TransformsMoveTheBoxAndTheCalloutLine)
{
    auto document = Blank();
    const auto text = AddText(*document, Rectangle2D(100, 100, 300, 130));
    const auto callout = AddCallout(*document);
    ASSERT_NE(text, nullptr);
    ASSERT_NE(callout, nullptr);
    const Rectangle2D before = text->Bounds();
    const auto move = Kestrova::Shared::Types::Geometry::Matrix2D::CreateTranslation(Point2D(10, 0));
    document->TransformElements({text, callout}, move);
    // The plain text is read through the object from before the move, while the callout is looked
    // up again. Its bounds get a tolerance of 0.5; the callout's points must match exactly.
    EXPECT_NEAR(text->Bounds().MinX(), before.MinX() + 10, 0.5);
    EXPECT_NEAR(text->Bounds().MaxY(), before.MaxY(), 0.5);
    const auto moved = Only<IDocumentFreeTextCallout>(*document);
    EXPECT_EQ(moved->LineStart(), Point2D(110, 300));
    EXPECT_EQ(moved->LineKnee(), Point2D(160, 350));
    EXPECT_EQ(moved->TextContainer(), Rectangle2D(210, 400, 310, 450));
}

} // namespace

} // namespace sdk_free_text_test
