// Free texts and callouts: reading, edits with their inverses, corner drags
// of a callout's box, and what the saved file draws.
#include "../PdfTronAnnotationFixtures.h"

#include "Kv.Shared.Document.PdfTron/Markup/PdfTronFreeText.h"
#include "Kv.Shared.Document.PdfTron/PdfTronPage.h"

#include "Kv.Shared.Document/Data/DataFreeText.h"
#include "Kv.Shared.Document/Data/DataFreeTextCallout.h"
#include "Kv.Shared.Document/EditArgs/PdfFreeTextCalloutEditArgs.h"
#include "Kv.Shared.Document/EditArgs/PdfFreeTextEditArgs.h"
#include "Kv.Shared.Document/TextStyle.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cstdlib>
#include <numbers>
#include <fstream>

namespace pdf_tron_free_text_test {

namespace {

using namespace PdfTronTest;
using Kestrova::Shared::Document::TextStyle;
using Kestrova::Shared::Document::Data::DataFreeText;
using Kestrova::Shared::Document::Data::DataFreeTextCallout;
using Kestrova::Shared::Document::EditArgs::PdfFreeTextCalloutEditArgs;
using Kestrova::Shared::Document::EditArgs::PdfFreeTextEditArgs;
using Kestrova::Shared::Document::Markup::IDocumentFreeText;
using Kestrova::Shared::Document::Markup::IDocumentFreeTextCallout;
using Kestrova::Shared::Document::PdfTron::PdfTronFreeTextCallout;
using Kestrova::Shared::Types::Color::ColorComponents;
using Kestrova::Shared::Types::Geometry::Point2D;
using Kestrova::Shared::Types::Geometry::Rectangle2D;
using Kestrova::Shared::Types::Numerics::UFloat;
namespace Enums = Kestrova::Shared::Types::Geometry::Enumerations;

// Each test builds its own document in memory, so no state passes between tests; what they share
// is the fake geometry that SetUp installs before the test body runs. The usual path is to open a
// blank page, add a text or callout through a data record, fetch its wrapper from the page, and
// edit it through arguments that name it by page, index and id.
class PdfTronFreeTextTest : public ::testing::Test
{
protected:
    void SetUp() override { UseFakeGeometry(); }
};

std::shared_ptr<PdfTronDocument> Blank()
{
    // The document is opened from bytes, so no test file is needed on disk. The tests address its
    // page as page 1.
    return std::make_shared<PdfTronDocument>(kit::Document::open_bytes(kit_test::to_bytes(kit_test::simple_pdf(1))));
}

// Returns the first annotation on page 1 that casts to T, or null when there is none. A second
// match goes unnoticed, so it suits documents holding a single annotation of that type. Tests call
// it again after an edit to read the state from the page rather than from a wrapper obtained
// earlier.
template <class T>
std::shared_ptr<T> Only(PdfTronDocument& document)
{
    for (const auto& annotation : document.GetPage(1)->GetAllAnnotations())
        if (auto typed = std::dynamic_pointer_cast<T>(annotation))
            return typed;
    return nullptr;
}

std::shared_ptr<IDocumentFreeText> AddText(PdfTronDocument& document, const Rectangle2D& bounds)
{
    // The default styles are set before the record is created, since the record names its font
    // family as text.
    TextStyle::SetDefaultTextStyles(QStringLiteral("Arial"), QStringLiteral("Helvetica"));
    auto record = DataFreeText::CreateNew(document.GetPage(1), QStringLiteral("Hello"), bounds, QStringLiteral("Arial"),
                                          UFloat(12.0f), ColorComponents(0, 0, 255, 255),
                                          ColorComponents(255, 255, 0, 255), Enums::VerticalAlignment::Top,
                                          Enums::HorizontalAlignment::Left, Enums::FontWeight::Normal,
                                          Enums::FontStyle::Normal, Enums::TextDecoration::None);
    // What AddElements returns is not used. The annotation is looked up on the page instead, which
    // also shows that it really was placed there.
    document.AddElements({std::static_pointer_cast<Kestrova::Shared::Document::Data::DataPageElementBase>(record)});
    return Only<IDocumentFreeText>(document);
}

std::shared_ptr<IDocumentFreeTextCallout> AddCallout(PdfTronDocument& document)
{
    TextStyle::SetDefaultTextStyles(QStringLiteral("Arial"), QStringLiteral("Helvetica"));
    // The box spans x 200 to 300 and y 400 to 450. The line starts at (100, 300) and has its knee
    // at (150, 350), which is the point the callout edit test later expects back in its undo.
    auto record = DataFreeTextCallout::CreateNew(
        document.GetPage(1), QStringLiteral("Look"), Rectangle2D(200, 400, 300, 450), QStringLiteral("Arial"),
        UFloat(12.0f), ColorComponents(0, 0, 0, 255), ColorComponents(255, 255, 255, 255), Point2D(100, 300),
        Point2D(150, 350), Enums::LineEndStyle::Circle, Enums::VerticalAlignment::Top,
        Enums::HorizontalAlignment::Left, Enums::FontWeight::Normal, Enums::FontStyle::Normal,
        Enums::TextDecoration::None);
    document.AddElements({std::static_pointer_cast<Kestrova::Shared::Document::Data::DataPageElementBase>(record)});
    return Only<IDocumentFreeTextCallout>(document);
}

// An edit finds its target by page number, index and id, so these are taken from the annotation at
// the time of the call. The caller then sets just the fields it wants to change.
template <class Args, class Annotation>
std::shared_ptr<Args> ArgsFor(const Annotation& annotation)
{
    return std::make_shared<Args>(annotation.Page()->PageNumber(), annotation.Index(), annotation.Id());
}

// What the README says the kit does not do: a text box is drawn anew from
// its text, upright, so a turn does not survive an edit.
TEST_F(PdfTronFreeTextTest, ATurnedTextBoxIsDrawnUprightOnceEdited)
{
    auto document = Blank();
    const auto text = AddText(*document, Rectangle2D(100, 100, 300, 130));
    ASSERT_NE(text, nullptr);
    const auto annotation = std::dynamic_pointer_cast<Kestrova::Shared::Document::PdfTron::PdfTronFreeText>(text);
    ASSERT_NE(annotation, nullptr);
    // The turn is 30 degrees about (200, 115), the centre of the box, so the rotation does not
    // also carry the box to another place.
    annotation->Transform(Kestrova::Shared::Types::Geometry::Matrix2D::CreateRotation(std::numbers::pi / 6, Point2D(200, 115)));
    EXPECT_NEAR(annotation->Rotation().Radians(), 0.0, 1e-6) << "the turn is not kept";
    // The reported rotation and the matrix of the drawn appearance are checked separately, because
    // one could be upright while the other is still turned.
    const auto appearance = annotation->TronAppearance();
    ASSERT_NE(appearance, nullptr);
    EXPECT_NEAR(appearance->Matrix().Rotation().Radians(), 0.0, 1e-6) << "drawn upright";
}

TEST_F(PdfTronFreeTextTest, ReadsWhatWasWritten)
{
    auto document = Blank();
    const auto text = AddText(*document, Rectangle2D(100, 100, 300, 130));
    ASSERT_NE(text, nullptr);
    // Foreground and background differ in every colour component, so swapping the two would fail
    // here.
    EXPECT_FLOAT_EQ(static_cast<float>(text->FontSize()), 12);
    EXPECT_EQ(text->Foreground(), ColorComponents(0, 0, 255, 255));
    EXPECT_EQ(text->Background(), ColorComponents(255, 255, 0, 255));
    EXPECT_EQ(text->FontFamily(), "Arial");
}

TEST_F(PdfTronFreeTextTest, MissingFontSizeReads12WithAWarningAndPercentOpacityIsClamped)
{
    // The log has to be capturing before the document is opened and read, or the warning about the
    // font size could be missed.
    ScopedLog log;
    auto document = std::make_shared<PdfTronDocument>(kit::Document::open_bytes(kit_test::to_bytes(kit_test::pdf_of_objects(
        {"<< /Type /Catalog /Pages 2 0 R >>", "<< /Type /Pages /Kids [3 0 R] /Count 1 >>",
         "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 612 792] /Annots [4 0 R] >>",
         "<< /Type /Annot /Subtype /FreeText /Rect [10 10 100 50] /CA 50 /IC [1 0 0] /Contents (x) >>"}))));
    const auto text = Only<IDocumentFreeText>(*document);
    ASSERT_NE(text, nullptr);
    EXPECT_FLOAT_EQ(static_cast<float>(text->FontSize()), 12);
    EXPECT_TRUE(log->Has(QStringLiteral("Unable to get font size from annotation")));
    // A /CA of 50 lies outside the 0 to 1 range of PDF opacity. It is expected to count as 50
    // percent: half of 255 is 127.5, which rounds to 128. Clamping it straight to 1 would give
    // 255.
    EXPECT_EQ(text->Foreground().Alpha(), 128);
}

TEST_F(PdfTronFreeTextTest, SizeEditsCountAboveTheThresholdAndMoveTheBottomEdge)
{
    auto document = Blank();
    auto text = AddText(*document, Rectangle2D(100, 100, 300, 130));
    ASSERT_NE(text, nullptr);
    const Rectangle2D before = text->Bounds();

    // A size of 12.005 differs from 12 by 0.005, which is too little to count as a change. The
    // text bounds sent along with it must then be ignored too, so the box stays as it was.
    auto tiny = ArgsFor<PdfFreeTextEditArgs>(*text);
    tiny->FontSize = 12.005;
    tiny->TextBounds = Rectangle2D(0, 0, 10, 40);
    const auto none = document->EditAnnotations({std::static_pointer_cast<Kestrova::Shared::Document::IAnnotationEditArgs>(tiny)});
    // An edit that changes nothing still yields one undo entry. Callers have to ask HasChanges
    // rather than test for an empty result.
    ASSERT_EQ(none.size(), 1);
    EXPECT_FALSE(none.front()->HasChanges());
    EXPECT_EQ(text->Bounds(), before);

    auto bigger = ArgsFor<PdfFreeTextEditArgs>(*text);
    bigger->FontSize = 16;
    bigger->TextBounds = Rectangle2D(0, 0, 10, 40);
    const auto undo = document->EditAnnotations({std::static_pointer_cast<Kestrova::Shared::Document::IAnnotationEditArgs>(bigger)});
    text = Only<IDocumentFreeText>(*document);
    EXPECT_FLOAT_EQ(static_cast<float>(text->FontSize()), 16);
    // The top edge stays at 130 and the new text height of 40 is taken downwards, so the bottom
    // moves from 100 to 90. The position of TextBounds at the origin does not move the box there.
    EXPECT_NEAR(text->Bounds().MinY(), 90, 0.5);
    EXPECT_NEAR(text->Bounds().MaxY(), 130, 0.5);
    // Casting to a reference throws if the undo is of another type, so a wrong type fails the test
    // instead of giving a null pointer.
    const auto& inverse = dynamic_cast<const PdfFreeTextEditArgs&>(*undo.front());
    // The field is optional, so its presence is asserted before it is dereferenced.
    ASSERT_TRUE(inverse.FontSize);
    EXPECT_DOUBLE_EQ(*inverse.FontSize, 12);
}

TEST_F(PdfTronFreeTextTest, CornerDragsResizeTheCalloutBox)
{
    const Rectangle2D box(0, 0, 100, 50);
    struct Case {
        const char* name;
        // The corners run from (0, 0) through (100, 0) and (100, 50) to (0, 50). The function
        // compares them by position with those of the box, so the order matters.
        std::vector<Point2D> vertices;
        Rectangle2D expected;
    };
    // With one corner moved, the result is spanned by that corner and the one opposite: (120, 0)
    // and (0, 50). With four moved, the first and third span it. Shifts of 0.005 count as no
    // movement and give the original box back.
    const Case cases[] = {
        {"one corner", {Point2D(0, 0), Point2D(120, 0), Point2D(100, 50), Point2D(0, 50)}, Rectangle2D(120, 0, 0, 50)},
        {"all four", {Point2D(-10, -10), Point2D(110, -10), Point2D(110, 60), Point2D(-10, 60)}, Rectangle2D(-10, -10, 110, 60)},
        {"nearly unmoved", {Point2D(0.005, 0), Point2D(100, 0.005), Point2D(100, 50), Point2D(0, 50)}, box},
    };
    for (const Case& c : cases)
        EXPECT_EQ(PdfTronFreeTextCallout::GetResizedRectangle(box, c.vertices), c.expected) << c.name;
}

TEST_F(PdfTronFreeTextTest, CalloutEditPutsTheLineEndOnTheSideNearestTheKnee)
{
    auto document = Blank();
    auto callout = AddCallout(*document);
    ASSERT_NE(callout, nullptr);
    EXPECT_EQ(callout->TextContainer(), Rectangle2D(200, 400, 300, 450));
    // Vertices holds the start of the line, then the knee, then the four corners of the box.
    auto args = ArgsFor<PdfFreeTextCalloutEditArgs>(*callout);
    // The knee moves to the right of a box dragged out to x 400.
    args->Vertices = QList<Point2D>{Point2D(100, 300), Point2D(500, 420), Point2D(200, 400), Point2D(400, 400),
                                    Point2D(300, 450), Point2D(200, 450)};
    // Just the second corner differs from the old box, going from (300, 400) to (400, 400). The
    // third is still at x 300, yet the box becomes 200 to 400 wide, because the moved corner and
    // its opposite (200, 450) define it.
    const auto undo = document->EditAnnotations({std::static_pointer_cast<Kestrova::Shared::Document::IAnnotationEditArgs>(args)});
    callout = Only<IDocumentFreeTextCallout>(*document);
    EXPECT_EQ(callout->LineKnee(), Point2D(500, 420));
    EXPECT_EQ(callout->TextContainer(), Rectangle2D(200, 400, 400, 450));
    // The knee at x 500 lies right of the box, so the line ends on the right edge, x 400. Its y of
    // 420 falls within 400 to 450 and is kept, where the middle of the side would have been 425.
    EXPECT_NEAR(callout->LineEnd().X(), 400, 0.01);
    EXPECT_NEAR(callout->LineEnd().Y(), 420, 0.01);
    const auto& inverse = dynamic_cast<const PdfFreeTextCalloutEditArgs&>(*undo.front());
    ASSERT_TRUE(inverse.Vertices);
    // Index 1 is the knee, so undoing the edit puts it back at (150, 350).
    EXPECT_EQ(inverse.Vertices->at(1), Point2D(150, 350));
}

TEST_F(PdfTronFreeTextTest, AFreeTextFamilyEditReachesACallout)
{
    auto document = Blank();
    auto callout = AddCallout(*document);
    ASSERT_NE(callout, nullptr);
    // The arguments are deliberately those of a plain free text although the target is a callout.
    auto args = ArgsFor<PdfFreeTextEditArgs>(*callout);
    args->FontFamily = QStringLiteral("Courier New");
    const auto undo = document->EditAnnotations({std::static_pointer_cast<Kestrova::Shared::Document::IAnnotationEditArgs>(args)});
    callout = Only<IDocumentFreeTextCallout>(*document);
    EXPECT_EQ(callout->FontFamily(), "Courier New");
    // The undo comes back as callout arguments, not as the free text type that was passed in. Code
    // that handles the undo must not assume that both have the same type.
    EXPECT_EQ(dynamic_cast<const PdfFreeTextCalloutEditArgs&>(*undo.front()).FontFamily, "Arial");
}

TEST_F(PdfTronFreeTextTest, TextBoxesDrawWhereTheyAre)
{
    // The check needs an external renderer, so the test is skipped on machines where the shell
    // cannot find it.
    if (std::system("command -v pdftoppm >/dev/null 2>&1") != 0)
        GTEST_SKIP() << "pdftoppm missing";
    auto document = Blank();
    ASSERT_NE(AddText(*document, Rectangle2D(100, 600, 300, 700)), nullptr);
    QTemporaryDir dir;
    const std::string pdf = dir.filePath("text.pdf").toStdString();
    // The file has to be written in full before the separate process below reads it.
    document->TronDocument()->save_full(pdf);
    const std::string pop = dir.filePath("pop").toStdString();
    // At 72 dots per inch one pixel equals one PDF point, so page coordinates need no scaling.
    // With -singlefile no page number is added to the output name, which is why the file opened
    // next is simply pop.ppm.
    ASSERT_EQ(std::system(("pdftoppm -r 72 -singlefile '" + pdf + "' '" + pop + "'").c_str()), 0);
    std::ifstream in(pop + ".ppm", std::ios::binary);
    std::string magic;
    int width = 0, height = 0, max = 0;
    in >> magic >> width >> height >> max;
    // Exactly one whitespace byte separates the PPM header from the binary pixels. If it were left
    // in the stream, every colour channel would be shifted by one byte.
    in.get();
    std::vector<unsigned char> rgb(static_cast<std::size_t>(width * height * 3));
    in.read(reinterpret_cast<char*>(rgb.data()), static_cast<std::streamsize>(rgb.size()));
    // Blue text inside the box over y 600..700 (device 92..192), none
    // outside it.
    int inside = 0;
    int outside = 0;
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            // Pixels are stored row by row from the top, three bytes each, in the order red,
            // green, blue.
            const unsigned char* p = &rgb[static_cast<std::size_t>((y * width + x) * 3)];
            // The text is high in blue and low in red. The yellow background and the white page
            // both have full red, so neither is counted.
            if (p[2] > 150 && p[0] < 100)
                ++(x >= 100 && x < 300 && y >= 92 && y < 192 ? inside : outside);
        }
    // A small lower limit is enough to prove that text was drawn, without depending on the exact
    // glyph shapes or their smoothing.
    EXPECT_GT(inside, 10);
    EXPECT_EQ(outside, 0);
}

} // namespace

} // namespace pdf_tron_free_text_test
