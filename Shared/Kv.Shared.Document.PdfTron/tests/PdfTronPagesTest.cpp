// The page cache, the document's page accessors and the page object.
#include "PdfTronTestSupport.h"

#include "Kv.Shared.Document.PdfTron/PdfTronDocumentPageCache.h"
#include "Kv.Shared.Document.PdfTron/PdfTronPage.h"

#include "Kv.Shared.Diagnostics/ArgumentOutOfRangeException.h"
#include "Kv.Shared.Diagnostics/ObjectDisposedException.h"

#include <gtest/gtest.h>

#include <QImage>

#include <mupdf/pdf.h>

namespace pdf_tron_pages_test {

namespace {

using namespace PdfTronTest;
using Kestrova::Shared::Diagnostics::ArgumentOutOfRangeException;
using Kestrova::Shared::Diagnostics::ObjectDisposedException;
using Kestrova::Shared::Document::IPage;
using Kestrova::Shared::Document::PageLabelStyle;
using Kestrova::Shared::Document::PageRotation;
using Kestrova::Shared::Document::PdfTron::PdfTronPage;
using Kestrova::Shared::Types::Geometry::Rectangle2D;
using Kestrova::Shared::Types::Geometry::Enumerations::RotationDirection;

// The document comes back uninitialised: a test that renders thumbnails has to call Initialize()
// itself, otherwise it gets empty bytes.
std::shared_ptr<PdfTronDocument> FromBytes(const std::string& pdf)
{
    return std::make_shared<PdfTronDocument>(kit::Document::open_bytes(kit_test::to_bytes(pdf)));
}

// GetPage hands out the interface, so the cast reaches the concrete page. A page of another type
// would give null here, while a number out of range throws before the cast.
std::shared_ptr<PdfTronPage> PageOf(PdfTronDocument& document, std::uint32_t number)
{
    return std::dynamic_pointer_cast<PdfTronPage>(document.GetPage(number));
}

// Compares the six elements exactly, in the order they are written in a PDF matrix, with the
// translation last. Exact equality works because the expected values are whole numbers.
bool Is(const Kestrova::Shared::Types::Geometry::Matrix2D& m, double a, double b, double c, double d, double e, double f)
{
    return m.M11() == a && m.M12() == b && m.M21() == c && m.M22() == d && m.M31() == e && m.M32() == f;
}

// Turns the exception into its text, so that one comparison checks both that the call threw and
// what it said. Exceptions of other types pass through and fail the test.
template <typename Call>
QString RangeError(Call&& call)
{
    try {
        call();
    } catch (const ArgumentOutOfRangeException& error) {
        return error.Message();
    }
    return QStringLiteral("<no error>");
}

TEST(PdfTronPagesTest, ADocumentWithoutPages)
{
    auto document = std::make_shared<PdfTronDocument>(kit::Document::create());
    EXPECT_EQ(document->PageCount(), 0u);
    EXPECT_TRUE(document->GetPages().isEmpty());
    // The upper bound is the page count, so an empty document reports the empty range [1, 0].
    EXPECT_EQ(RangeError([&] { document->GetPage(1); }), "Page 1 is not within range [1, 0]");
}

TEST(PdfTronPagesTest, ALockedDocumentShowsNoPages)
{
    auto document = std::make_shared<PdfTronDocument>(
        kit::Document::open_bytes(kit_test::encrypted_pdf(PDF_ENCRYPT_AES_128, "user", "owner")));
    // While locked the document counts one page, although the same file shows two once the
    // password is set.
    EXPECT_EQ(document->PageCount(), 1u);
    EXPECT_EQ(document->GetPageWithoutLock(1), nullptr);
    EXPECT_TRUE(document->GetPages().isEmpty());
    ASSERT_TRUE(document->SetPassword("user"));
    // The empty list was already fetched above, so this fails if SetPassword keeps serving the
    // pages cached while locked.
    EXPECT_EQ(document->GetPages().size(), 2) << "unlocked: a new cache";
}

TEST(PdfTronPagesTest, ACorruptDocumentListsNoPages)
{
    auto document = FromBytes(kit_test::simple_pdf(3));
    // The three pages were readable when the file was opened; the flag alone must empty the list.
    document->SetIsCorrupt();
    EXPECT_TRUE(document->GetPages().isEmpty());
}

TEST(PdfTronPagesTest, OnePageObjectPerPage)
{
    auto document = FromBytes(kit_test::simple_pdf(4));
    auto third = document->GetPage(3);
    // Compares pointers: asking twice must give the same object, not an equal one, since state
    // such as subscriptions hangs on it.
    EXPECT_EQ(document->GetPage(3), third);
    EXPECT_EQ(third->PageNumber(), 3u);
    const auto pages = document->GetPages();
    ASSERT_EQ(pages.size(), 4);
    // Page numbers start at 1 and list indexes at 0, so page 3 sits at index 2.
    EXPECT_EQ(pages[2], third);
    EXPECT_EQ(RangeError([&] { document->GetPage(0); }), "Page 0 is not within range [1, 4]");
    EXPECT_EQ(RangeError([&] { document->GetPage(5); }), "Page 5 is not within range [1, 4]");
}

TEST(PdfTronPagesTest, APageDroppedFromTheCacheIsDisposedWithItsLastHolder)
{
    auto document = FromBytes(kit_test::simple_pdf(4));
    std::shared_ptr<PdfTronPage> second = PageOf(*document, 2);
    auto third = document->GetPage(3);
    document->Pages()->RemovePage(2);
    // With page 2 of 4 gone, the object that was page 3 now answers to number 2, and it is the
    // same object as before.
    EXPECT_EQ(document->Pages()->GetPage(2), third) << "later pages move down";
    EXPECT_FALSE(second->IsDisposed()) << "still held";
    // The weak pointer does not keep the page alive. If it expires once the test lets go, the
    // cache has really given up its own reference.
    std::weak_ptr<PdfTronPage> watch = second;
    second.reset();
    EXPECT_TRUE(watch.expired());
}

TEST(PdfTronPagesTest, OpeningMakesNoPageObjects)
{
    // MuPDF work at opening does not grow with the page count.
    const std::string small = kit_test::simple_pdf(1), large = kit_test::simple_pdf(400);
    auto calls = [](const std::string& pdf) {
        // The kit document is opened before the counter is read, because parsing may cost more for
        // a longer file. Only the construction of PdfTronDocument is measured.
        kit::Document tron = kit::Document::open_bytes(kit_test::to_bytes(pdf));
        const auto before = kit::mupdf_calls();
        auto document = std::make_shared<PdfTronDocument>(std::move(tron));
        return kit::mupdf_calls() - before;
    };
    EXPECT_EQ(calls(large), calls(small));
}

TEST(PdfTronPagesTest, DisposalDisposesThePagesAndRefusesAccess)
{
    auto document = FromBytes(kit_test::simple_pdf(2));
    auto page = document->GetPage(1);
    document->Dispose();
    // The test still holds this page, so disposal has to reach it through the document and not
    // wait for the last holder.
    EXPECT_TRUE(page->IsDisposed());
    EXPECT_FALSE(page->HasAnnotations());
    // After disposal the accessors differ: asking for one page throws, while the page list and the
    // thumbnail quietly come back empty.
    EXPECT_THROW(document->GetPage(1), ObjectDisposedException);
    EXPECT_TRUE(document->GetPages().isEmpty());
    EXPECT_TRUE(Wait(document->RenderThumbnail(1, 10, 10, {})).isEmpty());
}

TEST(PdfTronPagesTest, GeometryWithAndWithoutCropBox)
{
    // Objects are numbered by their position in the list, starting at 1, so the two pages are
    // objects 3 and 4, as /Kids says.
    auto document = FromBytes(kit_test::pdf_of_objects(
        {"<< /Type /Catalog /Pages 2 0 R >>", "<< /Type /Pages /Kids [3 0 R 4 0 R] /Count 2 >>",
         "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 300 500] >>",
         "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 300 500] /CropBox [10 20 110 220] /Rotate 90 /UserUnit 2 >>"}));
    auto plain = document->GetPage(1);
    EXPECT_EQ(plain->CropBounds(), plain->Bounds());
    EXPECT_EQ(plain->Bounds(), Rectangle2D(0, 0, 300, 500));
    EXPECT_EQ(plain->Resolution(), 1);
    // The matrix turns the upward y axis of PDF into a downward one: (x, y) becomes (x, 500 - y),
    // so the top left corner (0, 500) lands on (0, 0).
    EXPECT_TRUE(Is(plain->DefaultMatrix(), 1, 0, 0, -1, 0, 500));
    auto rotated = document->GetPage(2);
    EXPECT_EQ(rotated->Rotation(), PageRotation::Clockwise90);
    EXPECT_EQ(rotated->Bounds(), Rectangle2D(0, 0, 300, 500)) << "unrotated";
    EXPECT_EQ(rotated->CropBounds(), Rectangle2D(10, 20, 110, 220));
    // Paper sizes ignore /Rotate as well: width stays 300 and height 500. The crop width is 110 -
    // 10 = 100.
    EXPECT_EQ(rotated->PaperSize().Dimensions().Width(), 300);
    EXPECT_EQ(rotated->PaperSize().Dimensions().Height(), 500);
    EXPECT_EQ(rotated->CropPaperSize().Dimensions().Width(), 100);
    // Comes from /UserUnit 2; the first page has no such entry and falls back to 1.
    EXPECT_EQ(rotated->Resolution(), 2);
}

TEST(PdfTronPagesTest, Rotating270By90GivesZeroAndOneLayoutChange)
{
    auto document = FromBytes(kit_test::marked_pdf(270));
    auto page = PageOf(*document, 1);
    const auto bounds = page->Bounds();
    const auto matrix = page->DefaultMatrix();
    int changes = 0;
    auto connection = page->LayoutChanged.Subscribe([&](const std::shared_ptr<IPage>& changed) {
        EXPECT_EQ(changed.get(), page.get());
        ++changes;
    });
    {
        auto scope = document->GetWriteLock("test");
        page->Rotate(PageRotation::Clockwise90, RotationDirection::Clockwise);
    }
    EXPECT_EQ(changes, 1);
    // 270 + 90 = 360, which must wrap to 0 and not be kept as 360.
    EXPECT_EQ(page->Rotation(), PageRotation::None);
    EXPECT_EQ(document->TronDocument()->page(0).rotation(), 0) << "written to the kit page";
    EXPECT_FALSE(page->DefaultMatrix() == matrix);
    // The page is 100 high, so without rotation the matrix is the plain flip y to 100 - y.
    EXPECT_TRUE(Is(page->DefaultMatrix(), 1, 0, 0, -1, 0, 100));
    EXPECT_EQ(page->Bounds(), bounds);

    // 45 is no quarter turn. The throw has to come before any state is touched, so the rotation
    // stays and no further layout change is raised.
    EXPECT_THROW(page->SetRotation(static_cast<PageRotation>(45)), ArgumentOutOfRangeException);
    EXPECT_EQ(page->Rotation(), PageRotation::None) << "an invalid angle changes nothing";
    EXPECT_EQ(changes, 1);
    // Turning back from 0 must wrap too: 0 - 90 gives 270, not a negative angle.
    page->Rotate(PageRotation::Clockwise90, RotationDirection::CounterClockwise);
    EXPECT_EQ(page->Rotation(), PageRotation::Clockwise270);
}

TEST(PdfTronPagesTest, PageLabelsFromTheDocument)
{
    // The keys in /Nums are page indexes from 0. Page 1 gets lowercase roman numerals from 1,
    // hence "i". Page 2 gets capital letters from 27: 26 is Z, so 27 is AA, and the prefix makes
    // it "App-AA".
    auto document = FromBytes(kit_test::pdf_of_objects(
        {"<< /Type /Catalog /Pages 2 0 R /PageLabels << /Nums [0 << /S /r >> 1 << /S /A /P (App-) /St 27 >>] >> >>",
         "<< /Type /Pages /Kids [3 0 R 4 0 R] /Count 2 >>", "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 10 10] >>",
         "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 10 10] >>"}));
    auto first = document->GetPage(1)->PageLabel();
    ASSERT_TRUE(first);
    EXPECT_EQ(first->Style, PageLabelStyle::RomanLowercase);
    EXPECT_EQ(first->LabelTitle, "i");
    auto second = document->GetPage(2)->PageLabel();
    ASSERT_TRUE(second);
    EXPECT_EQ(second->Style, PageLabelStyle::AlphabeticUppercase);
    EXPECT_EQ(second->LabelTitle, "App-AA");
    EXPECT_EQ(second->Prefix, "App-");
    EXPECT_EQ(second->StartAt, 27);
    EXPECT_FALSE(FromBytes(kit_test::simple_pdf(1))->GetPage(1)->PageLabel()) << "no labels";
}

TEST(PdfTronPagesTest, ThumbnailsOutsideThePages)
{
    auto document = FromBytes(kit_test::simple_pdf(4));
    // Before Initialize() a valid request ends in empty bytes and not in an exception.
    EXPECT_TRUE(Wait(document->RenderThumbnail(1, 10, 10, {})).isEmpty()) << "not initialised";
    document->Initialize();
    auto message = [&](std::uint32_t number) {
        try {
            Wait(document->RenderThumbnail(number, 10, 10, {}));
        } catch (const ArgumentOutOfRangeException& error) {
            return error.Message();
        }
        return QStringLiteral("<no error>");
    };
    // A number past the end and the number 0 are refused with different texts, so both are pinned
    // down here.
    EXPECT_EQ(message(5), "pageNumber 5 > Pagecount 4");
    EXPECT_EQ(message(0), "Page 0 is not within range [1, 4]");
}

QImage Decode(const QByteArray& png)
{
    // RGB32 pixels are always opaque, which lets them be compared directly with qRgb values.
    QImage image;
    EXPECT_TRUE(image.loadFromData(png, "PNG"));
    return image.convertToFormat(QImage::Format_RGB32);
}

// Where the pure red pixels lie.
QRect RedArea(const QImage& image)
{
    // Starts as a null rectangle and grows to the bounding box of the matches, so a single stray
    // red pixel changes the result. Without any match it stays null.
    QRect area;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (image.pixel(x, y) == qRgb(255, 0, 0))
                area |= QRect(x, y, 1, 1);
    return area;
}

TEST(PdfTronPagesTest, ThumbnailsFitThePageCentredIntoTheSizeAndInvertWhenAsked)
{
    struct Case {
        int rotate;
        std::uint32_t width, height;
        // The red rectangle (60 x 40 at 20 20 of the 200 x 100 page) as drawn.
        QRect red;
    };
    // First case: the 200 x 100 page is scaled by 0.5 to 100 x 50 and centred with 25 rows above.
    // The red top edge lies 100 - 60 = 40 below the page top, so it is drawn at 40 * 0.5 + 25 =
    // 45, and x is 20 * 0.5 = 10. In the last case the height limits the scale to 1, leaving 100
    // columns on each side: 200 - 80 + 100 = 220.
    const Case cases[] = {{0, 100, 100, QRect(10, 45, 30, 20)},
                          {90, 100, 100, QRect(35, 10, 20, 30)},
                          {0, 40, 300, QRect(4, 148, 12, 8)},
                          {180, 400, 100, QRect(220, 20, 60, 40)}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.rotate);
        auto document = FromBytes(kit_test::marked_pdf(c.rotate));
        document->Initialize();
        const QImage image = Decode(Wait(document->RenderThumbnail(1, c.width, c.height, {})));
        EXPECT_EQ(image.size(), QSize(static_cast<int>(c.width), static_cast<int>(c.height)));
        EXPECT_EQ(RedArea(image), c.red);
    }
    auto document = FromBytes(kit_test::marked_pdf());
    document->Initialize();
    auto page = document->GetPage(1);
    // At the page's own size one pixel is one point. The first flag draws the annotations, the
    // second inverts the image.
    const QImage plain = Decode(Wait(page->RenderThumbnail(200, 100, true, false, {})));
    const QImage inverted = Decode(Wait(page->RenderThumbnail(200, 100, true, true, {})));
    const QImage bare = Decode(Wait(page->RenderThumbnail(200, 100, false, false, {})));
    EXPECT_EQ(plain.pixel(100, 95), qRgb(255, 255, 255)) << "white page";
    EXPECT_EQ(inverted.pixel(100, 95), qRgb(0, 0, 0)) << "the whole image inverted";
    EXPECT_EQ(plain.pixel(50, 60), qRgb(255, 0, 0));
    EXPECT_EQ(inverted.pixel(50, 60), qRgb(0, 255, 255));
    EXPECT_EQ(plain.pixel(150, 50), qRgb(0, 0, 255)) << "annotation";
    EXPECT_EQ(bare.pixel(150, 50), qRgb(255, 255, 255)) << "annotations left out";

    auto fails = [&](std::uint32_t w, std::uint32_t h) {
        try {
            Wait(page->RenderThumbnail(w, h, true, false, {}));
        } catch (const Kestrova::Shared::Diagnostics::ArgumentException& error) {
            return error.ParamName();
        }
        return QStringLiteral("<no error>");
    };
    EXPECT_EQ(fails(0, 10), "width");
    EXPECT_EQ(fails(10, 0), "height");
    // Each side fits into 32 bits, but the product is 1.6e19 pixels. The request must end as an
    // argument error naming the width, not as a failed allocation.
    EXPECT_EQ(fails(4000000000u, 4000000000u), "width") << "too large to allocate";
}

} // namespace

} // namespace pdf_tron_pages_test
