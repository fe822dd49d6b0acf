// Tiles of engine pages.
#include "SdkTestSupport.h"

#include "Kv.Document.Sdk/SdkServices/SdkRasterizerService.h"

#include "Kv.Shared.Diagnostics/ArgumentOutOfRangeException.h"
#include "Kv.Shared.Diagnostics/ObjectDisposedException.h"

#include <QImage>
#include <QPainter>
#include <QProcess>

namespace sdk_rasterizer_service_test {

namespace {

using namespace SdkTest;
using Kestrova::Services::Sdk::SdkRasterizerService;
using Kestrova::Shared::Types::Geometry::Rectangle2D;

// Checks how page regions become pixel tiles: first the size calculation alone, then tiles drawn
// by the service from a marked page. The service tests cover the memory layout, the failures for
// bad regions, stopped tokens and disposal, and finally a comparison of a whole page with mutool's
// drawing. The fixture gives each test its own service, so disposing it in one test does not
// affect another.
TEST(SdkRasterizerSizeTest, SidesRoundUpAndEmptyOrHugeRegionsGiveNothing)
{
    struct Case
    {
        Rectangle2D bounds;
        double scale;
        bool drawn;
        int width, height;
    };
    // Sides round up: 10 times 0.04 is 0.4 and gives 1, and 10 times 0.25 is 2.5 and gives 3. The
    // last region is refused although each side of 15000 fits an integer, because together they
    // make 225 million pixels.
    const Case cases[] = {
        {Rectangle2D(0, 0, 10, 10), 0.04, true, 1, 1},
        {Rectangle2D(0, 0, 10, 10), 0.25, true, 3, 3},
        {Rectangle2D(0, 0, 0, 10), 1, false, 0, 0},
        {Rectangle2D(0, 0, 10, 10), 1e9, false, 0, 0},
        {Rectangle2D(0, 0, 5000, 5000), 3, false, 0, 0},
    };
    for (const Case& c : cases) {
        std::int32_t width = 0;
        std::int32_t height = 0;
        EXPECT_EQ(SdkRasterizerService::PixelSize(c.bounds, c.scale, width, height), c.drawn) << c.scale;
        if (c.drawn) {
            EXPECT_EQ(width, c.width);
            EXPECT_EQ(height, c.height);
        }
    }
}

class SdkRasterizerServiceTest : public SdkFileTest
{
protected:
    SdkRasterizerService service{2, 10};
};

TEST_F(SdkRasterizerServiceTest, TilesAreBgraPremultipliedWithStrideOfFourBytesAPixel)
{
    auto document = OpenFile(Write("marked.pdf", kit_test::marked_pdf()));
    auto page = document->GetPage(1);
    // Odd widths would reveal padded rows: 3 pixels must take exactly 12 bytes and 5 exactly 20.
    for (const int wide : {3, 5}) {
        auto tile = Wait(service.Rasterize(page, Rectangle2D(0, 0, wide, 4), 1, true, false, {}));
        ASSERT_TRUE(tile);
        EXPECT_EQ(tile->Width(), static_cast<std::uint32_t>(wide));
        EXPECT_EQ(tile->Stride(), static_cast<std::uint32_t>(wide * 4));
        EXPECT_EQ(tile->Components(), 4u);
        EXPECT_EQ(tile->Data().size(), wide * 4 * 4);
    }
    // An empty region gives a null tile rather than an exception, so callers have to check for it.
    EXPECT_EQ(Wait(service.Rasterize(page, Rectangle2D(0, 0, 0, 4), 1, true, false, {})), nullptr);
}

TEST_F(SdkRasterizerServiceTest, RegionsOffThePageAndADisposedServiceFail)
{
    auto document = OpenFile(Write("marked.pdf", kit_test::marked_pdf()));
    auto page = document->GetPage(1);
    try {
        // The region starts beyond the page's edges, so nothing of it can be drawn and the call
        // must fail instead of giving a blank tile.
        Wait(service.Rasterize(page, Rectangle2D(500, 500, 600, 600), 1, true, false, {}));
        ADD_FAILURE();
    } catch (const Kestrova::Shared::Diagnostics::ArgumentOutOfRangeException& error) {
        EXPECT_TRUE(error.Message().startsWith(QStringLiteral("The requested dimensions do not intersect with the page bounds.")));
    }
    std::stop_source stop;
    // The stop is requested before the call, so the outcome does not depend on timing. This has to
    // come before the disposal, after which the call fails whatever its token says.
    stop.request_stop();
    EXPECT_THROW(Wait(service.Rasterize(page, Rectangle2D(0, 0, 10, 10), 1, true, false, stop.get_token())), std::exception);
    service.Dispose();
    EXPECT_THROW(Wait(service.Rasterize(page, Rectangle2D(0, 0, 10, 10), 1, true, false, {})),
                 Kestrova::Shared::Diagnostics::ObjectDisposedException);
}

TEST_F(SdkRasterizerServiceTest, AWholePageTileMatchesTheReferenceRendererWithinOnePerChannel)
{
    const QString path = Write("marked.pdf", kit_test::marked_pdf());
    const QString reference = PathOf("reference.png");
    QProcess draw;
    // 144 dpi is twice the 72 points of an inch and matches the scale of 2 used for the tile
    // below.
    draw.start(QStringLiteral("mutool"), {QStringLiteral("draw"), QStringLiteral("-q"), QStringLiteral("-r"), QStringLiteral("144"),
                                          QStringLiteral("-o"), reference, path, QStringLiteral("1")});
    // Waiting also fails if the program could not be started, so a missing tool skips the test.
    if (!draw.waitForFinished(30000) || draw.exitCode() != 0)
        GTEST_SKIP() << "mutool is not available";
    const QImage expected = QImage(reference).convertToFormat(QImage::Format_RGB32);
    auto document = OpenFile(path);
    auto page = document->GetPage(1);
    auto tile = Wait(service.Rasterize(page, page->Bounds(), 2, true, false, {}));
    ASSERT_TRUE(tile);
    // This image only wraps the tile's bytes without copying them, so the tile must stay alive
    // until it has been drawn.
    const QImage pixels(reinterpret_cast<const uchar*>(tile->Data().constData()), static_cast<int>(tile->Width()),
                        static_cast<int>(tile->Height()), static_cast<qsizetype>(tile->Stride()),
                        QImage::Format_ARGB32_Premultiplied);
    // The reference is drawn on white.
    QImage drawn(pixels.size(), QImage::Format_RGB32);
    drawn.fill(Qt::white);
    // The painter is a temporary that ends with this statement, so the drawing is finished before
    // the pixels are read.
    QPainter(&drawn).drawImage(0, 0, pixels);
    // The loops use the drawn image's size to read both images, so a difference must stop the test
    // here.
    ASSERT_EQ(drawn.size(), expected.size());
    int worst = 0;
    for (int y = 0; y < drawn.height(); ++y)
        for (int x = 0; x < drawn.width(); ++x) {
            const QRgb a = drawn.pixel(x, y);
            const QRgb b = expected.pixel(x, y);
            // Keeps the largest difference found in a single channel of any pixel, so one bad
            // pixel is enough to fail and cannot vanish in an average.
            worst = std::max({worst, std::abs(qRed(a) - qRed(b)), std::abs(qGreen(a) - qGreen(b)),
                              std::abs(qBlue(a) - qBlue(b))});
        }
    EXPECT_LE(worst, 1);
}

} // namespace

} // namespace sdk_rasterizer_service_test
