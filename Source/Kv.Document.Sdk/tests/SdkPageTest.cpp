// Engine pages: boxes, rotation, text and thumbnails.
#include "SdkTestSupport.h"

#include "Kv.Shared.Diagnostics/ArgumentException.h"
#include "Kv.Shared.Document/Text/TextElement.h"

#include <QImage>

namespace sdk_page_test {

namespace {

using namespace SdkTest;
using Kestrova::Sdk::SdkPage;
using Kestrova::Shared::Document::PageRotation;
using Kestrova::Shared::Types::Geometry::Rectangle2D;

// Builds small PDFs in a test directory, opens them through the engine and checks what a page
// reports about its boxes, rotation, text and thumbnails. Most tests pass raw page dictionary
// entries to one helper, which writes and initializes a document, and then fetch engine pages by
// number through the other. The text test opens a numbered file instead, because it needs words to
// extract. The expected values come straight from the entries, so changing an entry means changing
// the numbers below it.
class SdkPageTest : public SdkFileTest
{
protected:
    // One page per entry, the entry added to the page dictionary.
    std::shared_ptr<Kestrova::Sdk::SdkDocument> Pages(const std::vector<std::string>& entries)
    {
        // Object numbers are positions in this list counted from 1: the catalog is 1, the page
        // tree 2, and the page of entry i is 3 + i.
        std::vector<std::string> objects{"<< /Type /Catalog /Pages 2 0 R >>"};
        std::string kids;
        for (std::size_t i = 0; i < entries.size(); ++i)
            kids += std::to_string(3 + i) + " 0 R ";
        objects.push_back("<< /Type /Pages /Kids [" + kids + "] /Count " + std::to_string(entries.size()) + " >>");
        for (const auto& entry : entries)
            objects.push_back("<< /Type /Page /Parent 2 0 R " + entry + " >>");
        auto document = OpenFile(Write("pages.pdf", kit_test::pdf_of_objects(objects)));
        document->Initialize();
        return document;
    }
    static std::shared_ptr<SdkPage> Page(Kestrova::Sdk::SdkDocument& document, std::uint32_t number)
    {
        // Numbers start at 1. The cast gives null for a page of another type, and the tests
        // dereference the result directly.
        return std::dynamic_pointer_cast<SdkPage>(document.GetPage(number));
    }
};

TEST_F(SdkPageTest, BoxesAreNormalisedAndTheCropBoxFallsBackToTheMediaBox)
{
    // The first box names its upper right corner first and has no crop box, so it covers both the
    // reordering and the fallback.
    auto document = Pages({"/MediaBox [612 792 0 0]", "/MediaBox [0 0 600 800] /CropBox [10 20 300 400]",
                           "/MediaBox [0 0 200 100] /Rotate 90"});
    auto first = Page(*document, 1);
    EXPECT_EQ(first->Bounds(), Rectangle2D(0, 0, 612, 792));
    EXPECT_EQ(first->CropBounds(), first->Bounds());
    EXPECT_EQ(Page(*document, 2)->CropBounds(), Rectangle2D(10, 20, 300, 400));
    auto turned = Page(*document, 3);
    EXPECT_EQ(turned->Bounds(), Rectangle2D(0, 0, 200, 100));
    EXPECT_EQ(turned->Rotation(), PageRotation::Clockwise90);
    // The paper keeps the unrotated width of 200; the turn shows only in the rotation and the
    // matrix.
    EXPECT_DOUBLE_EQ(turned->PaperSize().Dimensions().Width(), 200);
    // The default matrix puts the turned page upright: 100 wide, 200 high.
    const auto corner = Kestrova::Shared::Types::Geometry::Point2D(200, 100).Transform(turned->DefaultMatrix());
    // The far corner should land at 100 and 200 from the origin, in sum 300. A corner sent to
    // (100, 0) would give only 100.
    EXPECT_NEAR(std::abs(corner.X()) + std::abs(corner.Y()), 100 + 200, 0.01);
}

TEST_F(SdkPageTest, ARotationOutsideTheFourFailsAndLeavesThePage)
{
    auto document = Pages({"/MediaBox [0 0 100 100]"});
    auto page = Page(*document, 1);
    // The cast carries a value that is no enumerator as far as the setter, which has to reject it
    // before storing anything.
    EXPECT_THROW(page->SetRotation(static_cast<PageRotation>(45)), std::exception);
    EXPECT_EQ(page->Rotation(), PageRotation::None);
}

TEST_F(SdkPageTest, TextIsExtractedOnceUntilTheDocumentInvalidatesIt)
{
    auto document = OpenFile(Write("numbered.pdf", NumberedPdf(2)));
    auto page = Page(*document, 2);
    auto text = page->ExtractText();
    ASSERT_TRUE(text);
    const QString words = std::dynamic_pointer_cast<Kestrova::Shared::Document::Text::TextElement>(text)->ToString();
    EXPECT_TRUE(words.contains(QStringLiteral("Page 2"))) << words.toStdString();
    // Shared pointers compare by address, so this proves that the same object came back, not
    // merely equal words.
    EXPECT_EQ(page->ExtractText(), text);
    document->TextCacheInvalidated.Raise();
    auto again = page->ExtractText();
    EXPECT_NE(again, text);
    EXPECT_EQ(page->RootTextCacheLastUpdatedTimestamp(), again->CreationTimestamp());
}

TEST_F(SdkPageTest, ThumbnailsHaveTheRequestedSizeAndInvertWhenAsked)
{
    auto document = Pages({"/MediaBox [0 0 200 100] /Rotate 90"});
    auto page = Page(*document, 1);
    // Upright, the page is 100 by 200, which would fit 40 by 60 as 30 by 60. The image must still
    // have exactly the requested size.
    const QImage plain = QImage::fromData(Wait(page->RenderThumbnail(40, 60, true, false, {})));
    ASSERT_FALSE(plain.isNull());
    EXPECT_EQ(plain.size(), QSize(40, 60));
    EXPECT_EQ(QColor(plain.pixel(20, 30)), QColor(Qt::white));
    const QImage inverted = QImage::fromData(Wait(page->RenderThumbnail(40, 60, true, true, {})));
    EXPECT_EQ(QColor(inverted.pixel(20, 30)), QColor(Qt::black));
    EXPECT_THROW(Wait(page->RenderThumbnail(0, 100, true, false, {})), Kestrova::Shared::Diagnostics::ArgumentException);
    // An oversized side is cut to the limit, whereas the zero side above is refused.
    const QImage capped = QImage::fromData(Wait(page->RenderThumbnail(100000, 10, true, false, {})));
    EXPECT_EQ(capped.width(), static_cast<int>(SdkPage::MaxThumbnailSide));
}

} // namespace

} // namespace sdk_page_test
