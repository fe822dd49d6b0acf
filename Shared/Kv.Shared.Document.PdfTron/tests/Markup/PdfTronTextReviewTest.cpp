// Text marks, notes and the other annotation objects read from kit
// annotations, and text marks updated from records.
#include "../PdfTronAnnotationFixtures.h"

#include "Kv.Shared.Document.PdfTron/Markup/PdfTronTextReview.h"

#include "Kv.Shared.Document/Data/DataTextUnderline.h"

#include <gtest/gtest.h>

namespace pdf_tron_text_review_test {

namespace {

using namespace PdfTronTest;
using Kestrova::Shared::Document::Annotations::IDocumentAnnotation;
using Kestrova::Shared::Document::Data::DataPageElementBase;
using Kestrova::Shared::Document::Data::DataTextUnderline;
using Kestrova::Shared::Document::Markup::IDocumentNote;
using Kestrova::Shared::Document::Markup::IDocumentTextHighlight;
using Kestrova::Shared::Document::Markup::IDocumentTextUnderline;
using Kestrova::Shared::Document::PdfTron::PdfTronAnnotationBase;
using Kestrova::Shared::Types::Color::ColorComponents;
using Kestrova::Shared::Types::Geometry::Circle2D;
using Kestrova::Shared::Types::Geometry::Line2D;
using Kestrova::Shared::Types::Geometry::Point2D;
using Kestrova::Shared::Types::Geometry::Rectangle2D;
using Kestrova::Shared::Types::Geometry::TextQuad2D;
using Kestrova::Shared::Types::Numerics::UFloat;

// Fixture for the tests of this suite; gtest builds a fresh instance for each of them, so the
// setup below runs before every test body.
class PdfTronTextReviewTest : public ::testing::Test
{
protected:
    void SetUp() override { UseFakeGeometry(); }
};

// Fetches the page's annotation list anew on each call, so a test calls it again after an update
// instead of relying on a pointer it already holds. An entry of another type comes back as null
// from the cast.
std::shared_ptr<PdfTronAnnotationBase> At(PdfTronDocument& document, int index)
{
    return std::dynamic_pointer_cast<PdfTronAnnotationBase>(FirstPage(document)->GetAllAnnotations().at(index));
}

TEST_F(PdfTronTextReviewTest, AHighlightWithoutQuadsIsInvalid)
{
    // The two dictionaries differ only in QuadPoints, so the difference in validity can come from
    // nothing else. Its eight numbers make one quad, hence one region.
    auto document = DocumentOf(PageWithAnnotations(
        {"<< /Type /Annot /Subtype /Highlight /Rect [0 0 10 10] /C [1 1 0] >>",
         "<< /Type /Annot /Subtype /Highlight /Rect [0 0 10 10] /C [1 1 0] /QuadPoints [0 10 10 10 0 0 10 0] >>"}));
    const auto without = std::dynamic_pointer_cast<IDocumentTextHighlight>(At(*document, 0));
    const auto with = std::dynamic_pointer_cast<IDocumentTextHighlight>(At(*document, 1));
    ASSERT_TRUE(without && with);
    EXPECT_FALSE(At(*document, 0)->IsValid());
    EXPECT_TRUE(At(*document, 1)->IsValid());
    ASSERT_EQ(with->Regions().size(), 1);
    // The components of /C run from 0 to 1 and are scaled to 255, so [1 1 0] reads as 255, 255, 0.
    // The dictionary gives no opacity, and the alpha is expected to be full.
    EXPECT_EQ(with->Color(), ColorComponents(255, 255, 0, 255));
}

TEST_F(PdfTronTextReviewTest, AnUnderlineUpdateChangesItsAppearanceAndBorderWidth)
{
    auto document = DocumentOf(PageWithAnnotations({}));
    const auto page = FirstPage(*document);
    auto record = std::make_shared<DataTextUnderline>();
    record->SetPage(page);
    record->SetIndex(-1);
    record->SetColor(ColorComponents(255, 0, 0, 255));
    record->SetStrokeThickness(UFloat(1.0f));
    // The corners go upper pair first, then lower pair, each from left to right: a box 200 wide
    // and 50 high.
    record->SetRegions(QList<TextQuad2D>{{Point2D(100, 250), Point2D(300, 250), Point2D(100, 200), Point2D(300, 200)}});
    document->AddElements({std::static_pointer_cast<DataPageElementBase>(record)});
    auto underline = std::dynamic_pointer_cast<IDocumentTextUnderline>(At(*document, 0));
    ASSERT_NE(underline, nullptr);
    EXPECT_FLOAT_EQ(static_cast<float>(underline->StrokeThickness()), 1);
    // Looks the annotation up again and takes its own read lock on each call, so the bytes reflect
    // the page as it is at that moment and the lock is gone before the update.
    const auto appearance = [&] {
        auto scope = document->GetReadLock();
        return At(*document, 0)->TronObject().get("AP").get("N").stream_bytes();
    };
    const auto before = appearance();

    // The record starts from the underline just read and only the thickness is set on it, so a
    // changed appearance points to the width.
    auto thicker = std::make_shared<DataTextUnderline>(underline);
    thicker->SetStrokeThickness(UFloat(4.0f));
    document->UpdateElements({std::static_pointer_cast<DataPageElementBase>(thicker)});
    underline = std::dynamic_pointer_cast<IDocumentTextUnderline>(At(*document, 0));
    EXPECT_FLOAT_EQ(static_cast<float>(underline->StrokeThickness()), 4);
    EXPECT_NE(appearance(), before);
    auto scope = document->GetReadLock();
    // The width has to reach the annotation's border style dictionary too, not just the value the
    // wrapper reports.
    EXPECT_DOUBLE_EQ(At(*document, 0)->TronObject().get("BS").get("W").to_real(), 4);
}

// Each of the four shapes lies on or within the popup's Rect, so a test by geometry alone would
// report a hit.
TEST_F(PdfTronTextReviewTest, AnUnsupportedAnnotationIsNeverHit)
{
    auto document = DocumentOf(PageWithAnnotations({"<< /Type /Annot /Subtype /Popup /Rect [0 0 100 100] >>"}));
    const auto unsupported = At(*document, 0);
    EXPECT_FALSE(unsupported->HitTest(Point2D(50, 50)));
    EXPECT_FALSE(unsupported->HitTest(Line2D(Point2D(0, 0), Point2D(100, 100))));
    EXPECT_FALSE(unsupported->HitTest(Rectangle2D(0, 0, 100, 100)));
    EXPECT_FALSE(unsupported->HitTest(Circle2D(Point2D(50, 50), UFloat(10.0f))));
}

// The appearance's box lies at 30, 40 through its Matrix; viewers draw it
// scaled onto Rect, and the note's bounds are where it is drawn.
TEST_F(PdfTronTextReviewTest, ANoteTakesItsAppearanceBoundsWithoutRewritingTheFile)
{
    const std::string appearance =
        kit_test::stream_object("/Type /XObject /Subtype /Form /BBox [0 0 20 20] /Matrix [1 0 0 1 30 40]", "0 0 20 20 re f");
    auto document = DocumentOf(kit_test::pdf_of_objects({
        "<< /Type /Catalog /Pages 2 0 R >>", "<< /Type /Pages /Kids [3 0 R] /Count 1 >>",
        "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 612 792] /Annots [4 0 R] >>",
        "<< /Type /Annot /Subtype /Text /Rect [100 100 124 124] /AP << /N 5 0 R >> >>", appearance}));
    // Taken before the annotations are first read, so an edit made while reading the note or its
    // bounds would raise the counter above this value.
    const std::uint64_t editsBefore = document->TronDocument()->core()->edits.load();
    const auto note = At(*document, 0);
    ASSERT_NE(std::dynamic_pointer_cast<IDocumentNote>(note), nullptr);
    // The matrix moves the 20 by 20 box to 30, 40 through 50, 60, yet the bounds must be the Rect,
    // 100 to 124 on both axes.
    EXPECT_EQ(note->Bounds(), Rectangle2D(100, 100, 124, 124));
    auto scope = document->GetReadLock();
    EXPECT_EQ(document->TronDocument()->core()->edits.load(), editsBefore);
    // Third number of Rect, the right edge, and below it the matrix's horizontal shift: both must
    // still hold what the file was built with.
    EXPECT_DOUBLE_EQ(note->TronObject().get("Rect").at(2).to_real(), 124);
    EXPECT_DOUBLE_EQ(note->TronObject().get("AP").get("N").get("Matrix").at(4).to_real(), 30);
}

} // namespace

} // namespace pdf_tron_text_review_test
