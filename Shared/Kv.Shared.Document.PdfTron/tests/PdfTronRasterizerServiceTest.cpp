// The rasterizer pool and the page's tiles.
#include "PdfTronTestSupport.h"

#include "Kv.Shared.Document.PdfTron/PdfTronPage.h"
#include "Kv.Shared.Document.PdfTron/Services/PdfTronRasterizerService.h"
#include "Kv.Shared.Document.PdfTron/Services/PdfTronRegistrations.h"
#include "Kv.Shared.Document.PdfTron/Services/PdfTronServiceLocator.h"

#include "Kv.Shared.Diagnostics/ArgumentOutOfRangeException.h"
#include "Kv.Shared.Diagnostics/ObjectDisposedException.h"
#include "Kv.Shared.Diagnostics/UIThreadRegistry.h"
#include "Kv.Shared.Types/Async/OperationCanceledException.h"
#include "Kv.Shared.Types/Async/ThreadPool.h"

#include "kit_context.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <fstream>
#include <thread>

namespace pdf_tron_rasterizer_service_test {

namespace {

using namespace PdfTronTest;
using Kestrova::Shared::Diagnostics::ArgumentException;
using Kestrova::Shared::Diagnostics::ArgumentOutOfRangeException;
using Kestrova::Shared::Diagnostics::ObjectDisposedException;
using Kestrova::Shared::Document::IPage;
using Kestrova::Shared::Document::ImageContent;
using Kestrova::Shared::Document::PdfTron::Services::PdfTronRasterizerService;
using Kestrova::Shared::Types::Async::OperationCanceledException;
using Kestrova::Shared::Types::Async::SharedTask;
using Kestrova::Shared::Types::Geometry::Rectangle2D;

using Image = std::shared_ptr<ImageContent>;

// Each fixture owns a pool, a document opened from bytes in memory and that document's first page,
// so a test can dispose or starve one without touching another fixture.
struct Fixture {
    explicit Fixture(const std::string& pdf = kit_test::marked_pdf(), std::uint32_t pool = 2)
        : service(std::make_shared<PdfTronRasterizerService>(pool))
        , document(std::make_shared<PdfTronDocument>(kit::Document::open_bytes(kit_test::to_bytes(pdf))))
        , page(document->GetPage(1))
    {
    }

    // Calls the fixture's own service directly instead of going through the page, so the pool
    // under test is the one sized by the constructor.
    SharedTask<Image> Render(Rectangle2D bounds, double scale, bool annotations = true, std::stop_token token = {})
    {
        return service->Rasterize(page, bounds, scale, annotations, false, std::move(token));
    }

    // Members are built in this order. The document must stay above the page, because the page's
    // initialiser calls GetPage on it.
    std::shared_ptr<PdfTronRasterizerService> service;
    std::shared_ptr<PdfTronDocument> document;
    std::shared_ptr<IPage> page;
};

// Premultiplied BGRA over white, as r, g, b.
std::vector<int> OverWhite(const ImageContent& image)
{
    // With colour already multiplied by alpha, laying it over white only adds the white that shows
    // through: 255 minus alpha. A half-covered red pixel with red 128 and alpha 128 becomes 255,
    // 127, 127, while an opaque pixel keeps its values.
    std::vector<int> rgb;
    const auto* data = reinterpret_cast<const unsigned char*>(image.Data().constData());
    for (std::uint32_t y = 0; y < image.Height(); ++y)
        for (std::uint32_t x = 0; x < image.Width(); ++x) {
            // Rows are found through the stride, so the result holds exactly three values for each
            // pixel even if rows are padded.
            const unsigned char* p = data + y * image.Stride() + x * 4;
            // Bytes lie as blue, green, red, alpha, so counting down from 2 gives red first. The
            // cap at 255 matters when a colour byte is larger than its alpha.
            for (int c = 2; c >= 0; --c)
                rgb.push_back(std::min(255, p[c] + 255 - p[3]));
        }
    return rgb;
}

TEST(PdfTronRasterizerServiceTest, PixelSizesFromBoundsAndScale)
{
    Fixture f;
    // Fractions of a pixel round up: 10.4 by 3.2 points at scale 1 gives 11 by 4 pixels, hence a
    // stride of 11 * 4 = 44 bytes and 176 bytes in all.
    Image image = Wait(f.Render(Rectangle2D(0, 0, 10.4, 3.2), 1));
    ASSERT_TRUE(image);
    EXPECT_EQ(image->Width(), 11u);
    EXPECT_EQ(image->Height(), 4u);
    EXPECT_EQ(image->Stride(), 44u);
    EXPECT_EQ(image->Components(), 4u);
    EXPECT_EQ(image->Data().size(), 44 * 4);

    // A sliver of 0.0001 points still rounds up to one pixel column, whereas a width of exactly
    // zero gives a null image and no exception.
    Image thin = Wait(f.Render(Rectangle2D(5, 5, 5.0001, 20), 1));
    ASSERT_TRUE(thin);
    EXPECT_EQ(thin->Width(), 1u);
    EXPECT_FALSE(Wait(f.Render(Rectangle2D(5, 5, 5, 20), 1))) << "no width, no image";
    // Touching the page along its right edge still intersects.
    EXPECT_FALSE(Wait(f.Render(Rectangle2D(200, 10, 210, 20), 1)) == nullptr);
}

TEST(PdfTronRasterizerServiceTest, BoundsOutsideThePageOrTooManyPixelsFail)
{
    Fixture f;
    // Caught by hand because the message and parameter name are checked as well as the type. The
    // ADD_FAILURE line is reached only if nothing was thrown.
    try {
        Wait(f.Render(Rectangle2D(300, 300, 310, 310), 1));
        ADD_FAILURE() << "no error";
    } catch (const ArgumentException& error) {
        EXPECT_EQ(error.Message(), "The requested dimensions do not intersect with the page bounds.");
        EXPECT_EQ(error.ParamName(), "bounds");
    }
    // At 1e6 the page would need 200 million by 100 million pixels. At 1e300 the size is still a
    // finite double, but no built-in integer type can hold it, so the limit has to be checked
    // before any conversion to a pixel count.
    for (double scale : {1e6, 1e300}) {
        try {
            Wait(f.Render(Rectangle2D(0, 0, 200, 100), scale));
            ADD_FAILURE() << "no error at " << scale;
        } catch (const ArgumentOutOfRangeException& error) {
            EXPECT_EQ(error.ParamName(), "scale");
        }
    }
    // A negative scale is refused with the same exception type as one that is too large.
    EXPECT_THROW(Wait(f.Render(Rectangle2D(0, 0, 200, 100), -1)), ArgumentOutOfRangeException);
}

TEST(PdfTronRasterizerServiceTest, TilesAssembleToTheWholePage)
{
    Fixture f;
    const double scale = 1.5;
    // The whole page is 300 by 150 pixels at this scale and serves as the reference for each tile.
    Image whole = Wait(f.Render(Rectangle2D(0, 0, 200, 100), scale));
    ASSERT_TRUE(whole);
    // 40-point tiles are 60 pixels, so they meet on pixel edges.
    int worst = 0;
    // Five columns and three rows. The top row covers only y 80 to 100, so its tiles are 40 by 20
    // points, or 60 by 30 pixels.
    for (double x = 0; x < 200; x += 40)
        for (double y = 0; y < 100; y += 40) {
            Image tile = Wait(f.Render(Rectangle2D(x, y, std::min(x + 40, 200.0), std::min(y + 40, 100.0)), scale));
            ASSERT_TRUE(tile);
            const auto left = static_cast<std::uint32_t>(x * scale);
            // Page y grows upwards but image rows run downwards, so a tile's first row comes from
            // its upper edge. The tile at y 0 ends at 40 and starts at row (100 - 40) * 1.5 = 90;
            // the tile at y 80 starts at row 0.
            const auto top = static_cast<std::uint32_t>((100 - std::min(y + 40, 100.0)) * scale);
            for (std::uint32_t ty = 0; ty < tile->Height(); ++ty)
                for (std::uint32_t tx = 0; tx < tile->Stride(); ++tx) {
                    const int a = static_cast<unsigned char>(tile->Data()[ty * tile->Stride() + tx]);
                    const int b = static_cast<unsigned char>(whole->Data()[(top + ty) * whole->Stride() + left * 4 + tx]);
                    worst = std::max(worst, std::abs(a - b));
                }
        }
    // One level of rounding difference per channel is allowed between a tile and the same area of
    // the whole page.
    EXPECT_LE(worst, 1);
}

// A page of text, a filled square, a half-transparent disc over it and a
// multiplied band: anti-aliased edges, partial cover and a blend mode.
std::string BlendedPdf()
{
    // The four curves form a disc of radius 40 around (110, 50), with control points 22 away from
    // the axis points, the usual circle approximation. It overlaps the square between x 120 and
    // 150, and the band crosses both.
    const std::string content = "BT /F1 12 Tf 10 80 Td (Tiles on white) Tj ET\n"
                                "0 0.5 1 rg 120 20 60 60 re f\n"
                                "/Half gs 1 0 0 rg 150 50 m 150 72 132 90 110 90 c 88 90 70 72 70 50 c 70 28 88 10 "
                                "110 10 c 132 10 150 28 150 50 c f\n"
                                "/Multiply gs 0 1 0 rg 0 40 200 10 re f\n";
    // The graphics states take effect in the order the content selects them. Half sets only the
    // fill alpha, so the disc blends normally at 0.5; Multiply then replaces that alpha with 0.7
    // and changes the blend mode for the band.
    const std::string resources =
        "/Font << /F1 << /Type /Font /Subtype /Type1 /BaseFont /Helvetica >> >> "
        "/ExtGState << /Half << /ca 0.5 >> /Multiply << /BM /Multiply /ca 0.7 >> >>";
    // Objects are numbered by their place in this list, starting at 1, so references such as "4 0
    // R" break if an entry is moved or inserted.
    return kit_test::pdf_of_objects({"<< /Type /Catalog /Pages 2 0 R >>", "<< /Type /Pages /Kids [3 0 R] /Count 1 >>",
                                     "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 200 100] /Resources << " + resources +
                                         " >> /Contents 4 0 R >>",
                                     kit_test::stream_object("", content)});
}

// One input drawn both ways. The name goes into each assertion's message to tell which case
// failed.
struct OnWhiteCase {
    const char* name;
    std::string pdf;
    Rectangle2D bounds;
    double scale;
    bool annotations;
};

// Drawn on white in one pass, a tile is opaque and shows what the
// transparent render shows over white.
TEST(PdfTronRasterizerServiceTest, DrawingOnWhiteShowsTheTransparentRenderOverWhite)
{
    // The third case overlaps the page only from x 150 to 200 and y 50 to 100, which is enough for
    // the bounds to be accepted though most of the tile lies outside.
    const std::vector<OnWhiteCase> cases = {
        {"marked page at scale 1", kit_test::marked_pdf(), Rectangle2D(0, 0, 200, 100), 1, true},
        {"marked tile at scale 2, no annotations", kit_test::marked_pdf(), Rectangle2D(0, 0, 100, 60), 2, false},
        {"past the page's edge", kit_test::marked_pdf(), Rectangle2D(150, 50, 260, 140), 1.5, true},
        {"partial cover and blending", BlendedPdf(), Rectangle2D(0, 0, 200, 100), 2, true},
    };
    for (const auto& c : cases) {
        Fixture f(c.pdf);
        // Both renders take the same page, bounds, scale and annotation setting, so the backdrop
        // is the only difference in what is asked for.
        Image clear = Wait(f.Render(c.bounds, c.scale, c.annotations));
        Image white = Wait(f.service->RasterizeOnWhite(f.page, c.bounds, c.scale, c.annotations, false, {}));
        ASSERT_TRUE(clear && white) << c.name;
        EXPECT_FALSE(clear->IsOpaque()) << c.name;
        EXPECT_TRUE(white->IsOpaque()) << c.name;
        // Equal sizes and strides are fatal checks, since the comparison below walks both pixel
        // lists with one index.
        ASSERT_EQ(white->Width(), clear->Width()) << c.name;
        ASSERT_EQ(white->Height(), clear->Height()) << c.name;
        ASSERT_EQ(white->Stride(), clear->Stride()) << c.name;
        int opaque = 0;
        // The opaque flag alone proves nothing about the pixels, so the alpha byte at offset 3 is
        // counted too and must be 255 in each pixel.
        const auto* bytes = reinterpret_cast<const unsigned char*>(white->Data().constData());
        for (std::uint32_t y = 0; y < white->Height(); ++y)
            for (std::uint32_t x = 0; x < white->Width(); ++x)
                opaque += bytes[y * white->Stride() + x * 4 + 3] == 255;
        EXPECT_EQ(opaque, static_cast<int>(white->Width() * white->Height())) << c.name;
        // For the opaque image OverWhite adds nothing and merely reorders the channels, which lets
        // both images be compared in the same r, g, b form.
        const std::vector<int> expected = OverWhite(*clear), shown = OverWhite(*white);
        int worst = 0, coloured = 0;
        for (std::size_t i = 0; i < expected.size(); ++i) {
            worst = std::max(worst, std::abs(expected[i] - shown[i]));
            // Counts channels clearly darker than white. Without it, two blank images would agree
            // and the case would pass.
            coloured += expected[i] < 250;
        }
        EXPECT_LE(worst, 1) << c.name;
        EXPECT_GT(coloured, 0) << c.name << ": something was drawn";
    }
}

// A binary PPM (P6) as mutool and pdftoppm write them.
std::vector<int> ReadPpm(const std::string& path, int& width, int& height)
{
    // The header is read as text and the pixels as raw bytes, hence the binary mode. The size
    // comes back through the two reference parameters.
    std::ifstream in(path, std::ios::binary);
    std::string magic;
    int maxval = 0;
    in >> magic >> width >> height >> maxval;
    // Exactly one whitespace byte separates the header from the pixels. Left unread, it would
    // shift each sample by one place.
    in.get();
    // Three bytes per pixel, widened before multiplying so that the product is not computed in
    // int.
    std::vector<unsigned char> bytes(static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 3);
    in.read(reinterpret_cast<char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    return std::vector<int>(bytes.begin(), bytes.end());
}

TEST(PdfTronRasterizerServiceTest, MatchesMutoolAndPdftoppm)
{
    // The shell command succeeds only when both tools are found; otherwise the test is skipped,
    // not failed.
    if (std::system("command -v mutool >/dev/null 2>&1 && command -v pdftoppm >/dev/null 2>&1") != 0)
        GTEST_SKIP() << "mutool or pdftoppm missing";
    kit_test::ScratchDir scratch;
    const auto pdf = scratch.file("page.pdf");
    kit_test::write_file(pdf, kit_test::marked_pdf());
    // PDF units are 72 to the inch, so 144 dpi matches scale 2 and a 200 by 100 point page comes
    // out as 400 by 200 pixels.
    const std::string mutool = "mutool draw -q -r 144 -o " + scratch.file("mu.ppm").string() + " " + pdf.string() + " 1";
    // The last argument is a name without extension: with -singlefile, pdftoppm adds only ".ppm",
    // giving the pop.ppm read below.
    const std::string poppler = "pdftoppm -r 144 -f 1 -l 1 -singlefile " + pdf.string() + " " + scratch.file("pop").string();
    ASSERT_EQ(std::system(mutool.c_str()), 0);
    ASSERT_EQ(std::system(poppler.c_str()), 0);
    Fixture f;
    Image image = Wait(f.Render(Rectangle2D(0, 0, 200, 100), 2));
    ASSERT_TRUE(image);
    // The tools write colour without alpha, so the transparent render is laid over white before it
    // is compared.
    const std::vector<int> ours = OverWhite(*image);
    int width = 0, height = 0;
    const std::vector<int> mu = ReadPpm(scratch.file("mu.ppm").string(), width, height);
    ASSERT_EQ(width, 400);
    ASSERT_EQ(height, 200);
    const std::vector<int> pop = ReadPpm(scratch.file("pop.ppm").string(), width, height);
    ASSERT_EQ(width, 400);
    ASSERT_EQ(height, 200);
    int worst = 0;
    double total = 0;
    // The two references are held to different measures: the worst single channel for mutool, but
    // the average difference for pdftoppm, which may therefore differ more at individual edge
    // pixels.
    for (std::size_t i = 0; i < ours.size(); ++i) {
        worst = std::max(worst, std::abs(ours[i] - mu[i]));
        total += std::abs(ours[i] - pop[i]);
    }
    EXPECT_LE(worst, 1) << "mutool";
    EXPECT_LT(total / static_cast<double>(ours.size()), 2.0) << "pdftoppm";
}

TEST(PdfTronRasterizerServiceTest, AnnotationsOffLeavesThePageUnderThem)
{
    Fixture f;
    const Rectangle2D square(120, 20, 180, 80);
    Image with = Wait(f.Render(square, 1, true));
    Image without = Wait(f.Render(square, 1, false));
    ASSERT_TRUE(with && without);
    const auto a = OverWhite(*with), b = OverWhite(*without);
    // The tile is 60 by 60 pixels, so row 30, column 30 starts at (30 * 60 + 30) * 3 = 5490 in the
    // r, g, b list, and adding 2 picks blue.
    const std::size_t centre = (30 * 60 + 30) * 3;
    EXPECT_EQ(a[centre + 2], 255) << "blue square";
    EXPECT_EQ(b[centre + 0], 255);
    EXPECT_EQ(b[centre + 1], 255);
    EXPECT_EQ(b[centre + 2], 255) << "white page under it";
}

TEST(PdfTronRasterizerServiceTest, DisposedPagesGiveNone)
{
    Fixture f;
    ScopedLog log;
    // Dispose is called on the concrete page type, so the interface pointer is cast first. The
    // fixture still holds the same, now disposed, page.
    auto page = std::dynamic_pointer_cast<Kestrova::Shared::Document::PdfTron::PdfTronPage>(f.page);
    page->Dispose();
    // A disposed page is not an error to the caller: the task ends with a null image and the
    // reason goes to the log, which is why the recorder is attached before the render.
    EXPECT_FALSE(Wait(f.Render(Rectangle2D(0, 0, 10, 10), 1)));
    EXPECT_TRUE(log->Has("Page/Doc already disposed and cannot be rasterized"));

    // A page whose document went away.
    Fixture g;
    // The page is kept alive by this pointer while the fixture lets go of both page and document.
    // The service is then called directly, because Render would pass the emptied member.
    auto orphan = g.page;
    g.page.reset();
    g.document.reset();
    EXPECT_FALSE(Wait(g.service->Rasterize(orphan, Rectangle2D(0, 0, 10, 10), 1, true, false, {})));
}

TEST(PdfTronRasterizerServiceTest, ThreeRendersOnAPoolOfTwo)
{
    Fixture f(kit_test::marked_pdf(), 2);
    std::stop_source third;
    SharedTask<Image> a, b, c;
    {
        // The write scope holds the two lent rasterizers inside their renders.
        auto scope = f.document->GetWriteLock("test");
        // The first two renders take both rasterizers and stop at the document's lock, so the
        // third has none to take and queues in the pool.
        a = f.Render(Rectangle2D(0, 0, 200, 100), 1);
        b = f.Render(Rectangle2D(0, 0, 200, 100), 1);
        c = f.Render(Rectangle2D(0, 0, 200, 100), 1, true, third.get_token());
        // Gives the renders time to reach the point where they block; none may complete while the
        // write scope is held.
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
        EXPECT_FALSE(a.IsCompleted());
        EXPECT_FALSE(b.IsCompleted());
        EXPECT_FALSE(c.IsCompleted());
        // Cancelled while waiting for a rasterizer, not inside a render.
        third.request_stop();
        // The write scope is still held here, so the cancelled wait must end without a rasterizer
        // coming free.
        EXPECT_THROW(Wait(c), OperationCanceledException);
        EXPECT_FALSE(a.IsCompleted());
    }
    // Leaving the block above released the write scope, which lets the two blocked renders go on.
    Image first = Wait(a), second = Wait(b);
    ASSERT_TRUE(first && second);
    EXPECT_EQ(first->Data(), second->Data());
    std::vector<SharedTask<Image>> more;
    // Again one render more than the pool holds. They finish only if rasterizers are handed back,
    // including after the cancelled wait, and equal bytes show that reuse leaves no trace in the
    // image.
    for (int i = 0; i < 3; ++i)
        more.push_back(f.Render(Rectangle2D(0, 0, 200, 100), 1));
    for (auto& task : more) {
        Image image = Wait(task);
        ASSERT_TRUE(image);
        EXPECT_EQ(image->Data(), first->Data());
    }
}

// A render that waits for a rasterizer on the UI thread starts on the pool
// when one comes free: it never needs the UI thread's events.
TEST(PdfTronRasterizerServiceTest, ARenderWaitingOnTheUIThreadStartsWithoutItsEvents)
{
    // Registers the test's thread for the length of the test. It is declared before the fixture,
    // so the thread stays registered until the fixture has been destroyed.
    struct AsUIThread
    {
        AsUIThread() { Kestrova::Shared::Diagnostics::UIThreadRegistry::Register(); }
        ~AsUIThread() { Kestrova::Shared::Diagnostics::UIThreadRegistry::Unregister(); }
    } ui;
    Fixture f(kit_test::marked_pdf(), 2);
    std::vector<SharedTask<Image>> renders;
    {
        auto scope = f.document->GetWriteLock("test");
        // Four renders on a pool of two: two block at the document's lock and two wait for a
        // rasterizer.
        for (int i = 0; i < 4; ++i)
            renders.push_back(f.Render(Rectangle2D(0, 0, 200, 100), 1));
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
        for (const auto& render : renders)
            EXPECT_FALSE(render.IsCompleted());
    }
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    const auto allDone = [&] {
        return std::all_of(renders.begin(), renders.end(), [](const auto& render) { return render.IsCompleted(); });
    };
    // Sleeping and polling runs no events on this thread, so the renders can finish only through
    // other threads. The deadline turns a render stuck on this thread into a failure instead of a
    // hang.
    while (!allDone() && std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    EXPECT_TRUE(allDone()) << "the waiting renders needed the UI thread";
    Image first = Wait(renders.front());
    ASSERT_TRUE(first);
    for (auto& render : renders) {
        Image image = Wait(render);
        ASSERT_TRUE(image);
        EXPECT_EQ(image->Data(), first->Data());
    }
}

TEST(PdfTronRasterizerServiceTest, DisposalEndsWaitersAndLaterCalls)
{
    Fixture f(kit_test::marked_pdf(), 1);
    SharedTask<Image> lent, waiting;
    {
        auto scope = f.document->GetWriteLock("test");
        lent = f.Render(Rectangle2D(0, 0, 200, 100), 1);
        // The pause lets the first render take the only rasterizer, so that the next one has to
        // wait for it.
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
        waiting = f.Render(Rectangle2D(0, 0, 200, 100), 1);
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
        // Disposal happens with one render lent out and one queued. The queued one must fail at
        // once, while the write scope still blocks the other.
        f.service->Dispose();
        EXPECT_THROW(Wait(waiting), ObjectDisposedException);
    }
    // Disposing the pool does not take back a rasterizer in use: once the write scope has gone,
    // the lent render still delivers its image.
    EXPECT_TRUE(Wait(lent)) << "a render under way finishes";
    // A call made after disposal also reports its failure through the task or call with the
    // service's own name as the object name.
    try {
        Wait(f.Render(Rectangle2D(0, 0, 200, 100), 1));
        ADD_FAILURE() << "no error";
    } catch (const ObjectDisposedException& error) {
        EXPECT_EQ(error.Message(), "Cannot perform this operation. Object is already disposed.");
        EXPECT_EQ(error.ObjectName(), "PdfTronRasterizerService");
    }
}

TEST(PdfTronRasterizerServiceTest, CancellingAHeavyPageGivesNoneAndTheNextRenderIsClean)
{
    Fixture heavy(kit_test::heavy_pdf(), 1);
    std::stop_source stop;
    // 600 by 800 points at scale 3 asks for 1800 by 2400 pixels, and the short sleep gives that
    // work time to begin before it is stopped.
    SharedTask<Image> task = heavy.Render(Rectangle2D(0, 0, 600, 800), 3, true, stop.get_token());
    std::this_thread::sleep_for(std::chrono::milliseconds(30));
    stop.request_stop();
    bool none = false;
    // Where the stop lands depends on timing: inside a render it gives a null image, before the
    // render begins it throws. Both count as none.
    try {
        none = Wait(task) == nullptr;
    } catch (const OperationCanceledException&) {
        none = true; // stopped before the render began
    }
    EXPECT_TRUE(none);
    // The same single rasterizer draws the next tile in full.
    heavy.page = nullptr;
    // This fixture has its own pool, so its image is a reference that the cancelled rasterizer
    // never touched.
    Fixture light;
    Image expected = Wait(light.Render(Rectangle2D(0, 0, 200, 100), 1));
    // The light page goes through the heavy fixture's pool of one, so it must get the rasterizer
    // that was just cancelled. Anything left over from the stopped drawing would show up as
    // differing bytes.
    Image next = Wait(heavy.service->Rasterize(light.page, Rectangle2D(0, 0, 200, 100), 1, true, false, {}));
    ASSERT_TRUE(next && expected);
    EXPECT_EQ(next->Data(), expected->Data());
}

// Closing the document stops its render: the render gives none and the
// kit document goes once the render has let go of it.
TEST(PdfTronRasterizerServiceTest, DisposingTheDocumentEndsItsRenderWithNone)
{
    Fixture heavy(kit_test::heavy_pdf(), 1);
    SharedTask<Image> task = heavy.Render(Rectangle2D(0, 0, 600, 800), 3);
    heavy.document->Dispose();
    // Dispose does not wait for the render, so right after it only the disposing state can be
    // relied on.
    EXPECT_TRUE(heavy.document->IsDisposing());
    // Unlike a cancelled token, closing the document must end the task with a null image, not an
    // exception.
    EXPECT_EQ(Wait(task), nullptr);
    // The task can complete slightly before its worker lets go of the document, so the thread pool
    // has to be idle before IsDisposed is checked.
    ASSERT_TRUE(Kestrova::Shared::Types::Async::ThreadPool::WaitUntilAllIdle(std::chrono::seconds(30)));
    EXPECT_TRUE(heavy.document->IsDisposed());
}

// A page whose drawing needs more than the kit's memory bound is drawn
// without what would pass it, and the tile says so.
TEST(PdfTronRasterizerServiceTest, APageOverTheMemoryBoundIsDrawnWithPartsLeftOut)
{
    // An inline image is read whole: 16000 x 16000 RGB is 768 MB.
    const std::string giant = kit_test::pdf_of_objects(
        {"<< /Type /Catalog /Pages 2 0 R >>", "<< /Type /Pages /Kids [3 0 R] /Count 1 >>",
         "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 200 100] /Contents 4 0 R >>",
         kit_test::stream_object("", "q 200 0 0 100 0 0 cm BI /W 16000 /H 16000 /CS /RGB /BPC 8 ID\n" +
                                         std::string(12, '\x80') + "\nEI Q")});
    // The bound is shared by both fixtures and outlasts the test, so the old value is kept for
    // restoring.
    const std::size_t bound = kit::page_memory_bound();
    // 64 MiB is 67,108,864 bytes, far below the 768,000,000 the image declares, yet enough for the
    // plain page drawn under the same bound.
    kit::set_page_memory_bound(std::size_t(64) << 20);
    Fixture f(giant);
    Image image = Wait(f.Render(Rectangle2D(0, 0, 200, 100), 1));
    Fixture light;
    Image whole = Wait(light.Render(Rectangle2D(0, 0, 200, 100), 1));
    // Restored before the fatal assertion, because a failing ASSERT returns from the test at once
    // and later tests would run under the small bound.
    kit::set_page_memory_bound(bound);
    ASSERT_TRUE(image && whole);
    EXPECT_TRUE(image->LeftPartsOut());
    EXPECT_FALSE(whole->LeftPartsOut());
}

TEST(PdfTronRasterizerServiceTest, ThePageRendersThroughTheLocatorsPool)
{
    auto service = std::make_shared<PdfTronRasterizerService>(1);
    // Constructing the locator publishes the given pool through its static accessor, where the
    // page finds it without being handed a service.
    Kestrova::Shared::Document::PdfTron::Services::PdfTronServiceLocator locator(service, nullptr);
    EXPECT_EQ(Kestrova::Shared::Document::PdfTron::Services::PdfTronServiceLocator::TronRasterizer(), service);
    Fixture f;
    Image image = Wait(f.page->Rasterize(Rectangle2D(0, 0, 20, 10), 2, true, false, {}));
    ASSERT_TRUE(image);
    EXPECT_EQ(image->Width(), 40u);
    Image onWhite = Wait(f.page->RasterizeOnWhite(Rectangle2D(0, 0, 20, 10), 2, true, false, {}));
    ASSERT_TRUE(onWhite);
    EXPECT_TRUE(onWhite->IsOpaque());
    EXPECT_EQ(onWhite->Width(), 40u);
    // Only the published pool is disposed; the fixture's own stays usable. The exceptions below
    // therefore show that both page methods use the published one.
    service->Dispose();
    EXPECT_THROW(Wait(f.page->Rasterize(Rectangle2D(0, 0, 20, 10), 2, true, false, {})), ObjectDisposedException);
    EXPECT_THROW(Wait(f.page->RasterizeOnWhite(Rectangle2D(0, 0, 20, 10), 2, true, false, {})),
                 ObjectDisposedException);
}

TEST(PdfTronRasterizerServiceTest, TheBackEndRegistersOnePoolSizedByTheCoresAndPublishesItsLocator)
{
    namespace Di = Kestrova::Shared::Services::DependencyInjection;
    namespace Tron = Kestrova::Shared::Document::PdfTron::Services;
    // Zero cores falls back to two rasterizers, one and six are taken as they are, and fifteen is
    // cut to the maximum of eight.
    const struct {
        std::uint32_t cores;
        std::uint32_t pool;
    } cases[] = {{0, 2}, {1, 1}, {6, 6}, {15, 8}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.cores);
        // A new container on each round keeps one round's registrations out of the next.
        auto container = Di::Container::Create();
        const auto locator = Tron::RegisterPdfTronBackEnd(*container, c.cores);
        ASSERT_TRUE(locator);
        const auto rasterizer = container->Resolve<Tron::IPdfTronRasterizerService>();
        EXPECT_EQ(Tron::PdfTronServiceLocator::TronRasterizer(), rasterizer) << "pages use the registered pool";
        // Resolving a second time must give the same pointer, as a second pool would escape the
        // size limit.
        EXPECT_EQ(container->Resolve<Tron::IPdfTronRasterizerService>(), rasterizer) << "one pool";
        EXPECT_EQ(std::dynamic_pointer_cast<PdfTronRasterizerService>(rasterizer)->ThreadCount(), c.pool);
        EXPECT_EQ(Tron::PdfTronServiceLocator::TestingScenarios(),
                  container->Resolve<Tron::IPdfTronTestingScenarios>());
        EXPECT_EQ(container->Resolve<Tron::PdfTronServiceLocator>(), locator);
    }
    // The container and the returned locator both went out of scope with the last round, and the
    // static accessor must then give null instead of a stale service.
    EXPECT_EQ(Tron::PdfTronServiceLocator::TestingScenarios(), nullptr) << "gone with its container";
}

TEST(PdfTronRasterizerServiceTest, PoolSizes)
{
    // A default-built pool and an explicit zero both give two rasterizers, and 64 is capped at
    // eight.
    EXPECT_EQ(PdfTronRasterizerService().ThreadCount(), 2u);
    EXPECT_EQ(PdfTronRasterizerService(0).ThreadCount(), 2u);
    EXPECT_EQ(PdfTronRasterizerService(5).ThreadCount(), 5u);
    EXPECT_EQ(PdfTronRasterizerService(64).ThreadCount(), 8u);
}

} // namespace

} // namespace pdf_tron_rasterizer_service_test
