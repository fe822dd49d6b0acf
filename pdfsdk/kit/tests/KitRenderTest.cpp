/*
 * Tests turning a page into display lists and drawing those into pixels. Most tests open a small
 * generated PDF, get its lists from display_lists, draw them through the fixture's draw and
 * compare the bytes with known colours, with another drawing of the same page, or with mutool's
 * output. Several run this from many threads, or close, change or replace the document between the
 * steps, to pin down what the lists and fonts must outlive. The glyph tests also read the size of
 * the store all threads share, which empties when the last document goes, so a document still open
 * changes what they count. The last namespace lowers the process-wide memory bound and puts it
 * back afterwards.
 */
#include "KitRenderFixture.h"

#include "kit_context.h"
#include "kit_error.h"
#include "kit_glyph_store.h"
#include "kit_page_tree.h"

#include <gtest/gtest.h>

#include <sys/resource.h>

#include <atomic>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <thread>

// MuPDF's own glyph bounds, which the kit links wrapped.
extern "C" fz_rect __real_fz_bound_glyph(fz_context* ctx, fz_font* font, int gid, fz_matrix trm);

namespace {

using namespace kit_render_test;

kit::Document open_marked(int rotate = 0)
{
    return kit::Document::open_bytes(kit_test::to_bytes(marked_pdf(rotate)));
}

// Reads a binary PPM (P6, maxval 255) as mutool writes it.
Rgb read_ppm(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    std::string magic;
    int width = 0, height = 0, maxval = 0;
    in >> magic >> width >> height >> maxval;
    // Skips the single whitespace byte after the maximum value, where the pixel data begin.
    in.get();
    Rgb out{width, height, std::vector<std::uint8_t>(static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 3)};
    in.read(reinterpret_cast<char*>(out.pixels.data()), static_cast<std::streamsize>(out.pixels.size()));
    // A short read sets the stream's fail state, so a truncated picture also comes back as an
    // empty Rgb. The caller detects this by its width of 0.
    if (magic != "P6" || maxval != 255 || !in)
        return {};
    return out;
}

// Gives the largest difference of any single channel, so one bad pixel cannot vanish in an
// average. Both pictures must have the same size, as the loop runs over the first and indexes the
// second; the caller asserts the sizes before calling.
int max_difference(const Rgb& a, const Rgb& b)
{
    int worst = 0;
    for (std::size_t i = 0; i < a.pixels.size(); ++i)
        worst = std::max(worst, std::abs(int(a.pixels[i]) - int(b.pixels[i])));
    return worst;
}

// Samples one point in each of three shapes, first with everything drawn, then without annotations
// and widgets, then with form fields highlighted.
TEST(KitRenderTest, DrawsContentsAnnotationsAndWidgetsApart)
{
    kit::Document doc = open_marked();
    auto lists = kit::display_lists(doc, 0);
    const kit::Matrix device = user_to_pixels({0, 0, 200, 100}, 1);
    const Rgb all = over_white(draw(*lists, device, 200, 100), 200, 100);
    // Pixel rows run from the top: user y 50 is row 50, user y 40 row 60.
    EXPECT_EQ(all.at(50, 60, 0), 255) << "red rectangle";
    EXPECT_EQ(all.at(50, 60, 1), 0);
    EXPECT_EQ(all.at(150, 50, 2), 255) << "square annotation";
    EXPECT_EQ(all.at(150, 50, 0), 0);
    EXPECT_EQ(all.at(50, 20, 1), 255) << "widget";
    EXPECT_EQ(all.at(50, 20, 0), 0);

    // The first option switches annotations and widgets together; the page contents do not depend
    // on it. Where they were, the white that over_white puts underneath shows again.
    const Rgb bare = over_white(draw(*lists, device, 200, 100, {false, false}), 200, 100);
    EXPECT_EQ(bare.at(50, 60, 0), 255);
    EXPECT_EQ(bare.at(50, 60, 1), 0) << "contents stay without annotations";
    for (int c = 0; c < 3; ++c) {
        EXPECT_EQ(bare.at(150, 50, c), 255) << "no annotation";
        EXPECT_EQ(bare.at(50, 20, c), 255) << "no widget";
    }

    // The second option tints form fields. Only a difference is tested, not a colour, and the
    // square annotation must keep its exact value because it is no field.
    const Rgb highlighted = over_white(draw(*lists, device, 200, 100, {true, true}), 200, 100);
    EXPECT_NE(highlighted.at(50, 20, 0), all.at(50, 20, 0)) << "a translucent fill over the widget";
    EXPECT_EQ(highlighted.at(150, 50, 0), all.at(150, 50, 0)) << "nothing over other annotations";
}

TEST(KitRenderTest, PixelsArePremultipliedBgraOnTransparent)
{
    kit::Document doc = open_marked();
    auto lists = kit::display_lists(doc, 0);
    // draw starts from a buffer of zeros, so a pixel nothing painted keeps alpha 0. Opaque red
    // comes out as the bytes 0, 0, 255, 255.
    const auto bgra = draw(*lists, user_to_pixels({0, 0, 200, 100}, 1), 200, 100);
    auto pixel = [&](int x, int y, int c) { return bgra[(static_cast<std::size_t>(y) * 200 + static_cast<std::size_t>(x)) * 4 + static_cast<std::size_t>(c)]; };
    EXPECT_EQ(pixel(50, 60, 0), 0);
    EXPECT_EQ(pixel(50, 60, 2), 255) << "red in the third byte";
    EXPECT_EQ(pixel(50, 60, 3), 255);
    EXPECT_EQ(pixel(100, 95, 3), 0) << "page background left transparent";
}

// Drawing a page in pieces has to give the same picture as drawing it at once, even at a scale
// where shape edges fall between pixels.
TEST(KitRenderTest, TilesAssembleToTheWholePage)
{
    kit::Document doc = open_marked();
    auto lists = kit::display_lists(doc, 0);
    const double scale = 1.7;
    const int width = 340, height = 170;
    const auto whole = draw(*lists, user_to_pixels({0, 0, 200, 100}, scale), width, height);
    const int tile = 64;
    int worst = 0;
    for (int ty = 0; ty < height; ty += tile) {
        for (int tx = 0; tx < width; tx += tile) {
            // The tiles at the right and bottom edges are smaller: 340 is five tiles of 64 and 20
            // more, 170 is two and 42 more.
            const int w = std::min(tile, width - tx), h = std::min(tile, height - ty);
            kit::Matrix device = user_to_pixels({0, 0, 200, 100}, scale);
            // Moving the device matrix back by the tile's origin puts that corner of the page
            // picture on pixel (0, 0) of the tile's own buffer.
            device.e -= tx;
            device.f -= ty;
            const auto part = draw(*lists, device, w, h);
            // Compares byte by byte. A row is w * 4 bytes long in the tile but width * 4 in the
            // whole, so each needs its own offset.
            for (int y = 0; y < h; ++y)
                for (int x = 0; x < w * 4; ++x)
                    worst = std::max(worst, std::abs(int(part[static_cast<std::size_t>(y * w * 4 + x)]) -
                                                     int(whole[static_cast<std::size_t>((ty + y) * width * 4 + tx * 4 + x)])));
        }
    }
    // Allows one step per channel for rounding at antialiased edges; a missing or shifted shape
    // would differ by far more.
    EXPECT_LE(worst, 1);
}

// Pages of long text runs; the kit cuts painted text into runs, which must
// draw as the whole would.
const std::string kLine = "(Every glyph of this long line is drawn, one run after another.) Tj";

// Filled: lines of two fonts, kerned, turned.
const std::string kFilledText =
    "BT /F1 6 Tf 8 TL 4 90 Td " + kLine + " T* " + kLine + " ET\n"
    "BT /F1 7 Tf 1 0 0 rg 4 60 Td [(Kerned) -300 (runs) 120 (keep) -80 (their) (places) "
    "(across the whole width of the page)] TJ ET\n"
    "BT /F2 5 Tf 0.96 0.26 -0.26 0.96 20 20 Tm " + kLine + " ET\n";

// Every other way: stroked, filled and stroked, as a clip, invisible.
const std::string kOtherText =
    "BT /F2 7 Tf 1 Tr 0 0 1 RG 0.3 w 4 72 Td " + kLine + " ET\n"
    "BT /F1 7 Tf 2 Tr 0 0.5 0 RG 4 50 Td " + kLine + " ET\n"
    "q BT /F1 9 Tf 7 Tr 4 40 Td (A clip made of a long line of text) Tj ET 0 0.6 0 rg 0 30 200 20 re f Q\n"
    "BT /F1 9 Tf 3 Tr 4 10 Td (Invisible text that paints nothing at all) Tj ET";

// Makes one page of 200 by 100 points. The content may use F1, Times-Roman, and F2, Helvetica;
// neither is embedded, so the renderer has to supply both.
std::string text_page(const std::string& content, int rotate)
{
    return kit_test::pdf_of_objects(
        {"<< /Type /Catalog /Pages 2 0 R >>", "<< /Type /Pages /Kids [3 0 R] /Count 1 >>",
         "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 200 100] /Rotate " + std::to_string(rotate) +
             " /Contents 4 0 R /Resources << /Font << /F1 << /Type /Font /Subtype /Type1 /BaseFont /Times-Roman >> "
             "/F2 << /Type /Font /Subtype /Type1 /BaseFont /Helvetica >> >> >> >>",
         kit_test::stream_object("", content)});
}

std::string text_runs_pdf(int rotate)
{
    // kFilledText ends with a line break, which keeps its last ET apart from the BT that follows.
    return text_page(kFilledText + kOtherText, rotate);
}

// One page to compare with mutool. The PDF is made by a function taking the rotation, so the same
// page can be tried at several angles.
struct MutoolCase {
    const char* name;
    std::string (*pdf)(int rotate);
    int rotate;
};

// Holds no state; it only ties the parameter type to the tests.
class KitRenderMutoolTest : public ::testing::TestWithParam<MutoolCase> {};

TEST_P(KitRenderMutoolTest, MatchesMutoolDrawWithTheRotation)
{
    if (std::system("command -v mutool >/dev/null 2>&1") != 0)
        GTEST_SKIP() << "mutool is not installed";
    const int rotate = GetParam().rotate;
    kit_test::ScratchDir scratch;
    const auto pdf = scratch.file("page.pdf");
    const auto ppm = scratch.file("page.ppm");
    kit_test::write_file(pdf, GetParam().pdf(rotate));
    // 144 dpi is two pixels a point, the same scale as the matrix given to the kit below.
    const std::string command = "mutool draw -q -r 144 -o " + ppm.string() + " " + pdf.string() + " 1 2>/dev/null";
    ASSERT_EQ(std::system(command.c_str()), 0);
    const Rgb theirs = read_ppm(ppm.string());
    ASSERT_GT(theirs.width, 0);

    kit::Document doc = kit::Document::open(pdf.string());
    kit::Page page = doc.page(0);
    // The order matters: the page's default matrix comes first and the doubling after it, so its
    // offsets are doubled as well.
    const kit::Matrix device = concat(page.default_matrix(), kit::Matrix{2, 0, 0, 2, 0, 0});
    // A quarter turn swaps the sides: 200 by 100 points become 400 by 200 pixels upright, and 200
    // by 400 at 90 or 270 degrees. The two size checks below must pass before the pixels are
    // compared.
    const bool sideways = rotate % 180 != 0;
    const int width = sideways ? 200 : 400, height = sideways ? 400 : 200;
    ASSERT_EQ(theirs.width, width);
    ASSERT_EQ(theirs.height, height);
    // Over opaque white, as mutool draws: text edges composited over
    // transparent and then white round differently.
    std::vector<std::uint8_t> white(static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4, 255);
    ASSERT_TRUE(kit::render(*kit::display_lists(doc, 0), device, white.data(), width, height,
                            static_cast<std::size_t>(width) * 4, {}, nullptr));
    const Rgb ours = over_white(white, width, height);
    EXPECT_LE(max_difference(ours, theirs), 1);
    // Counts dark channel values, because two blank pictures would also match each other.
    int inked = 0;
    for (const std::uint8_t value : ours.pixels)
        inked += value < 128;
    EXPECT_GT(inked, 200) << "the page drew something";
}

std::string marked(int rotate)
{
    return marked_pdf(rotate);
}

// The name of each case becomes part of its test's name, so it has to be unique and made of
// letters and digits only.
INSTANTIATE_TEST_SUITE_P(Pages, KitRenderMutoolTest,
                         ::testing::Values(MutoolCase{"Marked0", marked, 0}, MutoolCase{"Marked90", marked, 90},
                                           MutoolCase{"Marked180", marked, 180}, MutoolCase{"Marked270", marked, 270},
                                           MutoolCase{"Text0", text_runs_pdf, 0}, MutoolCase{"Text90", text_runs_pdf, 90},
                                           MutoolCase{"Text270", text_runs_pdf, 270}),
                         [](const ::testing::TestParamInfo<MutoolCase>& info) { return std::string(info.param.name); });

TEST(KitRenderTest, TilesOfFilledTextRunsAssembleToTheWholePage)
{
    // Stroked and clipping text are left out: MuPDF culls their glyphs by
    // estimated bounds, which can drop ink a pixel inside a tile's edge.
    kit::Document doc = kit::Document::open_bytes(kit_test::to_bytes(text_page(kFilledText, 0)));
    auto lists = kit::display_lists(doc, 0);
    const double scale = 2.3;
    const int width = 460, height = 230;
    const auto whole = draw(*lists, user_to_pixels({0, 0, 200, 100}, scale), width, height);
    // A small tile of odd size lets the seams fall inside glyphs and text runs: the page is cut
    // into 13 columns and 7 rows, the last ones 16 and 8 pixels wide and high.
    const int tile = 37;
    int worst = 0;
    for (int ty = 0; ty < height; ty += tile) {
        for (int tx = 0; tx < width; tx += tile) {
            const int w = std::min(tile, width - tx), h = std::min(tile, height - ty);
            kit::Matrix device = user_to_pixels({0, 0, 200, 100}, scale);
            device.e -= tx;
            device.f -= ty;
            const auto part = draw(*lists, device, w, h);
            for (int y = 0; y < h; ++y)
                for (int x = 0; x < w * 4; ++x)
                    worst = std::max(worst, std::abs(int(part[static_cast<std::size_t>(y * w * 4 + x)]) -
                                                     int(whole[static_cast<std::size_t>((ty + y) * width * 4 + tx * 4 + x)])));
        }
    }
    EXPECT_LE(worst, 1);
}

// Lists are cached per page until the kit changes the document. A change must lead to new lists
// and must not touch the ones someone already holds.
TEST(KitRenderTest, AKitWriteRebuildsTheLists)
{
    kit::Document doc = open_marked();
    auto before = kit::display_lists(doc, 0);
    // Compares pointers, so equality means the very same lists and not just equal drawings.
    EXPECT_EQ(kit::display_lists(doc, 0), before) << "cached while nothing changed";
    // The square annotation leaves the page's array.
    doc.page(0).object().get("Annots").erase(0);
    auto after = kit::display_lists(doc, 0);
    EXPECT_NE(after, before);
    const kit::Matrix device = user_to_pixels({0, 0, 200, 100}, 1);
    // The square is blue, with red 0, so a red value of 255 at this point is the white background.
    // The older lists, drawn next, must still show the 0.
    EXPECT_EQ(over_white(draw(*after, device, 200, 100), 200, 100).at(150, 50, 0), 255) << "annotation gone";
    EXPECT_EQ(over_white(draw(*before, device, 200, 100), 200, 100).at(150, 50, 0), 0)
        << "lists a render holds stay as they were";
}

// The cache must follow the page and not its number: once page 0 is removed, index 0 has to give
// what index 1 gave before.
TEST(KitRenderTest, AnIndexGivesTheListsOfThePageNowThereAndNoneOnceClosed)
{
    kit::Document doc = kit::Document::open_bytes(kit_test::to_bytes(kit_test::text_pdf(3)));
    // A quarter of 612 by 792 points is 153 by 198 pixels.
    const kit::Matrix device = user_to_pixels({0, 0, 612, 792}, 0.25);
    const auto first = draw(*kit::display_lists(doc, 0), device, 153, 198);
    const auto second = draw(*kit::display_lists(doc, 1), device, 153, 198);
    // If the two pages looked alike, the comparison after the removal would prove nothing.
    ASSERT_NE(first, second);
    kit::remove_page(doc, 0);
    EXPECT_EQ(draw(*kit::display_lists(doc, 0), device, 153, 198), second) << "the page that moved up";
    doc.close();
    EXPECT_THROW(kit::display_lists(doc, 0), kit::Error);
}

// Lists a caller holds must draw even after their document was closed and destroyed, while asking
// the closed document for lists throws.
TEST(KitRenderTest, ListsOutliveTheirDocument)
{
    std::shared_ptr<const kit::PageDisplayLists> lists;
    {
        kit::Document doc = open_marked();
        lists = kit::display_lists(doc, 0);
        doc.close();
        EXPECT_THROW(kit::display_lists(doc, 0), kit::Error);
    }
    const Rgb drawn = over_white(draw(*lists, user_to_pixels({0, 0, 200, 100}, 1), 200, 100), 200, 100);
    EXPECT_EQ(drawn.at(50, 60, 0), 255);
    EXPECT_EQ(drawn.at(50, 60, 1), 0);
}

TEST(KitRenderTest, RejectsBadArguments)
{
    kit::Document doc = open_marked();
    // The document has one page, so 0 is the only valid index.
    EXPECT_THROW(kit::display_lists(doc, 1), kit::Error);
    EXPECT_THROW(kit::display_lists(doc, -1), kit::Error);
    auto lists = kit::display_lists(doc, 0);
    std::vector<unsigned char> small(16);
    // Four pixels of four bytes need a stride of 16. The next call has a sufficient stride and
    // fails for its width of 0.
    EXPECT_THROW(kit::render(*lists, {}, small.data(), 4, 1, 8, {}, nullptr), kit::Error) << "stride below width * 4";
    EXPECT_THROW(kit::render(*lists, {}, small.data(), 0, 1, 16, {}, nullptr), kit::Error);
}

// The page is heavy and drawn at three times its size so that the render is still under way when
// the cancel comes. Should the cancel arrive before render has begun, the request stays set in the
// object, and the result must be the same.
TEST(KitRenderTest, CancellingStopsARenderAndTheNextIsClean)
{
    kit::Document doc = kit::Document::open_bytes(kit_test::to_bytes(kit_test::heavy_pdf()));
    auto lists = kit::display_lists(doc, 0);
    const int width = 1800, height = 2400;
    std::vector<unsigned char> pixels(static_cast<std::size_t>(width) * height * 4);
    kit::RenderCancel cancel;
    std::atomic<bool> started{false};
    bool completed = true;
    std::thread renderer([&] {
        started = true;
        completed = kit::render(*lists, user_to_pixels({0, 0, 600, 800}, 3), pixels.data(), width, height,
                                static_cast<std::size_t>(width) * 4, {}, &cancel);
    });
    // Waits until the thread runs; it sets the flag just before it calls render.
    while (!started)
        std::this_thread::yield();
    cancel.cancel();
    // The join comes before completed is read: that is a plain bool written by the other thread.
    renderer.join();
    EXPECT_FALSE(completed);
    EXPECT_TRUE(cancel.cancelled());

    // The same cancel object, reset, serves the next render in full.
    cancel.reset();
    kit::Document light = open_marked();
    auto marked = kit::display_lists(light, 0);
    std::vector<unsigned char> again(200 * 100 * 4, 0);
    EXPECT_TRUE(kit::render(*marked, user_to_pixels({0, 0, 200, 100}, 1), again.data(), 200, 100, 800, {}, &cancel));
    // draw passes no cancel object, so equal bytes show that a reset one leaves no trace in the
    // picture.
    EXPECT_EQ(again, draw(*marked, user_to_pixels({0, 0, 200, 100}, 1), 200, 100));
}

// One page with the word Kit, three different glyphs, which the glyph store test counts on.
// kit_test::text_pdf is another function, which takes a number of pages.
std::string text_pdf()
{
    return kit_test::pdf_of_objects(
        {"<< /Type /Catalog /Pages 2 0 R >>", "<< /Type /Pages /Kids [3 0 R] /Count 1 >>",
         "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 100 50] /Contents 4 0 R "
         "/Resources << /Font << /F1 << /Type /Font /Subtype /Type1 /BaseFont /Times-Bold >> >> >> >>",
         kit_test::stream_object("", "BT /F1 24 Tf 5 15 Td (Kit) Tj ET")});
}

// The document lives only within this call, so each call opens it and loads its font again.
std::vector<std::uint8_t> draw_text_page()
{
    kit::Document doc = kit::Document::open_bytes(kit_test::to_bytes(text_pdf()));
    return draw(*kit::display_lists(doc, 0), user_to_pixels({0, 0, 100, 50}, 1), 100, 50);
}

// Mixes the ways a font can lose the context it was loaded on: the whole work done on a thread
// that ends, the same on this thread, and a document opened here whose lists are built on a thread
// that ends.
TEST(KitRenderTest, FontsSurviveTheContextsThatLoadedThem)
{
    // Fonts loaded on threads whose contexts go first, and bases that end
    // and start again, must not free what the store still holds.
    const auto expected = draw_text_page();
    // Counts alpha, each fourth byte from index 3, because the background is transparent and the
    // text black.
    int inked = 0;
    for (std::size_t i = 3; i < expected.size(); i += 4)
        inked += expected[i] > 128;
    EXPECT_GT(inked, 50) << "text was drawn";
    for (int round = 0; round < 3; ++round) {
        std::vector<std::uint8_t> drawn;
        std::thread([&] { drawn = draw_text_page(); }).join();
        EXPECT_EQ(drawn, expected);
        EXPECT_EQ(draw_text_page(), expected);
        kit::Document kept = kit::Document::open_bytes(kit_test::to_bytes(text_pdf()));
        std::thread([&] { drawn = draw(*kit::display_lists(kept, 0), user_to_pixels({0, 0, 100, 50}, 1), 100, 50); })
            .join();
        EXPECT_EQ(drawn, expected);
    }
}

TEST(KitRenderTest, ThreadsRenderOneListAtOnce)
{
    // Shapes, and text whose glyphs each thread draws through a glyph cache
    // of its own.
    for (const std::string& pdf : {marked_pdf(0), text_runs_pdf(0)}) {
        kit::Document doc = kit::Document::open_bytes(kit_test::to_bytes(pdf));
        auto lists = kit::display_lists(doc, 0);
        const auto expected = draw(*lists, user_to_pixels({0, 0, 200, 100}, 2), 400, 200);
        // Each thread writes only the slot of its own index, so no lock is needed, and the results
        // are read after all have been joined.
        std::vector<std::vector<std::uint8_t>> results(6);
        std::vector<std::thread> threads;
        for (std::size_t i = 0; i < results.size(); ++i)
            threads.emplace_back([&, i] {
                for (int round = 0; round < 5; ++round)
                    results[i] = draw(*lists, user_to_pixels({0, 0, 200, 100}, 2), 400, 200);
            });
        for (auto& thread : threads)
            thread.join();
        for (const auto& result : results)
            EXPECT_EQ(result, expected);
    }
}

// Every page of a text file drawn small, one after another on this thread.
std::vector<std::vector<std::uint8_t>> draw_pages_in_turn(const kit::Document& doc, int pages)
{
    // Gives the pictures that drawings from several threads are compared with.
    std::vector<std::vector<std::uint8_t>> drawn;
    for (int page = 0; page < pages; ++page)
        drawn.push_back(draw(*kit::display_lists(doc, page), user_to_pixels({0, 0, 612, 792}, 0.25), 153, 198));
    return drawn;
}

// Threads that ask a new document for the same page at the same moment must all get one and the
// same list. This is tried with a document in memory and one read from a file.
TEST(KitRenderTest, ThreadsBuildTheListsOfAJustOpenedDocumentOncePerPage)
{
    constexpr int kPages = 6;
    const std::string pdf = kit_test::text_pdf(kPages);
    const auto expected = draw_pages_in_turn(kit::Document::open_bytes(kit_test::to_bytes(pdf)), kPages);
    kit_test::ScratchDir dir;
    const auto path = dir.file("pages.pdf");
    kit_test::write_file(path, pdf);
    struct Case {
        const char* name;
        bool from_file;
    };
    for (const Case& c : {Case{"from memory", false}, Case{"from a file", true}}) {
        SCOPED_TRACE(c.name);
        kit::Document doc = c.from_file ? kit::Document::open(path.string())
                                        : kit::Document::open_bytes(kit_test::to_bytes(pdf));
        constexpr int kThreads = 6;
        // One row for each thread and one column for each page, so no two threads write the same
        // element.
        std::vector<std::vector<std::shared_ptr<const kit::PageDisplayLists>>> lists(
            kThreads, std::vector<std::shared_ptr<const kit::PageDisplayLists>>(kPages));
        std::vector<std::vector<std::vector<std::uint8_t>>> drawn(
            kThreads, std::vector<std::vector<std::uint8_t>>(kPages));
        // A starting gate: each thread counts itself in and waits for the others, so that the
        // first requests fall together and don't follow one another as the threads start up.
        std::atomic<int> ready{0};
        std::vector<std::thread> threads;
        for (int t = 0; t < kThreads; ++t)
            threads.emplace_back([&, t] {
                ++ready;
                while (ready < kThreads)
                    std::this_thread::yield();
                // Each thread starts at another page; some meet on one.
                for (int i = 0; i < kPages; ++i) {
                    // Threads 0 and 1 start at page 0, 2 and 3 at page 1, 4 and 5 at page 2. Each
                    // pair therefore asks for the same page at once, and every thread still visits
                    // all six.
                    const int page = (t / 2 + i) % kPages;
                    lists[t][page] = kit::display_lists(doc, page);
                    drawn[t][page] = draw(*lists[t][page], user_to_pixels({0, 0, 612, 792}, 0.25), 153, 198);
                }
            });
        for (auto& thread : threads)
            thread.join();
        for (int page = 0; page < kPages; ++page)
            for (int t = 0; t < kThreads; ++t) {
                // Compares the pointers with thread 0's: a page built twice would give two lists,
                // even if they drew the same.
                EXPECT_EQ(lists[t][page], lists[0][page]) << "page " << page << " built once";
                EXPECT_EQ(drawn[t][page], expected[page]) << "page " << page << ", thread " << t;
            }
        // A write after: the lists show the document as it is now.
        kit::remove_page(doc, 0);
        // With the first page gone, index 0 must show what was the second page.
        EXPECT_EQ(draw(*kit::display_lists(doc, 0), user_to_pixels({0, 0, 612, 792}, 0.25), 153, 198), expected[1]);
    }
}

// Pages of a Type 1 font (F1) and a Type 3 font (F2) whose one glyph, a,
// fills its box.
std::string two_font_pdf(int pages)
{
    std::vector<std::string> objects;
    objects.push_back("<< /Type /Catalog /Pages 2 0 R >>");
    std::string kids;
    // Five objects come before the pages: catalog, page tree, two fonts and the glyph procedure.
    // Page i is therefore object 6 + 2i and its contents 7 + 2i, and the loop below must add them
    // in that order.
    for (int i = 0; i < pages; ++i)
        kids += std::to_string(6 + 2 * i) + " 0 R ";
    objects.push_back("<< /Type /Pages /Kids [" + kids + "] /Count " + std::to_string(pages) + " >>");
    objects.push_back("<< /Type /Font /Subtype /Type1 /BaseFont /Times-Roman >>");
    // The font matrix scales by 0.001, so the glyph's 1000 unit square is 40 points wide at the
    // size of 40 used on the pages.
    objects.push_back("<< /Type /Font /Subtype /Type3 /FontBBox [0 0 1000 1000] /FontMatrix [0.001 0 0 0.001 0 0] "
                      "/CharProcs << /a 5 0 R >> /Encoding << /Type /Encoding /Differences [97 /a] >> "
                      "/FirstChar 97 /LastChar 97 /Widths [1000] >>");
    // The d1 operator states the glyph's width and bounds and makes it take the text's colour, so
    // the procedure sets none.
    objects.push_back(kit_test::stream_object("", "1000 0 0 0 1000 1000 d1 0 0 1000 1000 re f"));
    for (int i = 0; i < pages; ++i) {
        objects.push_back("<< /Type /Page /Parent 2 0 R /MediaBox [0 0 612 792] "
                          "/Resources << /Font << /F1 3 0 R /F2 4 0 R >> >> /Contents " +
                          std::to_string(7 + 2 * i) + " 0 R >>");
        objects.push_back(kit_test::stream_object(
            "", "BT /F1 24 Tf 72 700 Td (Page " + std::to_string(i + 1) + " of the quick brown fox) Tj ET " +
                    "BT /F2 40 Tf 72 500 Td (aaa) Tj ET"));
    }
    return kit_test::pdf_of_objects(objects);
}

// The fonts a list's text is drawn with, Type 3 ones apart.
struct ListFonts {
    // Fonts are told apart by address. That works only while the lists that hold them are alive,
    // as a freed address could be used again.
    std::set<const fz_font*> type1, type3;
};

// Replays the page contents into a device that draws nothing and only notes the font of each text
// span.
ListFonts fonts_of(const kit::PageDisplayLists& lists)
{
    // The device has to be the first member: MuPDF passes a pointer to it, and the callback casts
    // that pointer back to the whole Recorder.
    struct Recorder {
        fz_device super;
        ListFonts* fonts;
    };
    ListFonts fonts;
    fz_context* ctx = kit::BaseContext::acquire()->thread_context();
    // MuPDF allocates the larger size zeroed and skips callbacks that are null, so only the one
    // set below is ever called.
    auto* recorder = reinterpret_cast<Recorder*>(fz_new_device_of_size(ctx, sizeof(Recorder)));
    recorder->fonts = &fonts;
    // The lambda captures nothing, which lets it serve as a C function pointer; it reaches the
    // result through the fonts member. Filled text is enough, since the pages made by two_font_pdf
    // use no other kind.
    recorder->super.fill_text = [](fz_context*, fz_device* dev, const fz_text* text, fz_matrix, fz_colorspace*,
                                   const float*, float, fz_color_params) {
        auto* self = reinterpret_cast<Recorder*>(dev);
        // One text object can hold several spans, each with its own font. Only a Type 3 font has
        // glyph procedures, so t3procs tells the two kinds apart.
        for (const fz_text_span* span = text->head; span; span = span->next)
            (span->font->t3procs ? self->fonts->type3 : self->fonts->type1).insert(span->font);
    };
    // The infinite rectangle keeps MuPDF from skipping text as out of view.
    fz_run_display_list(ctx, lists.contents, &recorder->super, fz_identity, fz_infinite_rect, nullptr);
    // A device is closed before it is dropped; MuPDF warns about one dropped unclosed.
    fz_close_device(ctx, &recorder->super);
    fz_drop_device(ctx, &recorder->super);
    return fonts;
}

// Type 3 fonts are not shared between copies, so the number of different ones tells how many
// sources built the pages. The Type 1 fonts must stay fewer than that, which shows that the copies
// share them.
TEST(KitRenderTest, CopiesOfADocumentShareTheFontsTheyLoadButNotType3Ones)
{
    constexpr int kPages = 8;
    const std::string pdf = two_font_pdf(kPages);
    const auto expected = draw_pages_in_turn(kit::Document::open_bytes(kit_test::to_bytes(pdf)), kPages);
    // Until the pages were built on three copies or more (each loads its
    // own Type 3 font): each thread builds a page of its own at once.
    for (int attempt = 0; attempt < 20; ++attempt) {
        kit::Document doc = kit::Document::open_bytes(kit_test::to_bytes(pdf));
        std::vector<std::shared_ptr<const kit::PageDisplayLists>> lists(kPages);
        // Holds all threads back until the last one has started, which makes it likely that
        // several copies of the document are needed at once.
        std::atomic<int> ready{0};
        std::vector<std::thread> threads;
        for (int t = 0; t < kPages; ++t)
            threads.emplace_back([&, t] {
                ++ready;
                while (ready < kPages)
                    std::this_thread::yield();
                lists[t] = kit::display_lists(doc, t);
            });
        for (auto& thread : threads)
            thread.join();
        // Gathers the fonts of all pages while lists still keeps every one alive, so two different
        // fonts cannot show up under one address.
        ListFonts all;
        for (int page = 0; page < kPages; ++page) {
            const ListFonts fonts = fonts_of(*lists[page]);
            // Each page uses one font of either kind. Finding none would mean the recorder missed
            // the text.
            ASSERT_EQ(fonts.type1.size(), 1u);
            ASSERT_EQ(fonts.type3.size(), 1u);
            all.type1.insert(fonts.type1.begin(), fonts.type1.end());
            all.type3.insert(fonts.type3.begin(), fonts.type3.end());
            EXPECT_EQ(draw(*lists[page], user_to_pixels({0, 0, 612, 792}, 0.25), 153, 198), expected[page])
                << "page " << page;
        }
        // Pages built on the document itself (no copy was free) have its
        // own font; those built on copies have the one the first loaded.
        if (all.type3.size() < 3)
            continue;
        // With three sources or more, unshared fonts would number at least three. Two are allowed:
        // the document's own and the one common to its copies.
        EXPECT_LE(all.type1.size(), 2u) << all.type3.size() << " sources built the pages";
        return;
    }
    // How many copies get used depends on how the threads are scheduled, so never reaching three
    // in 20 attempts says nothing about sharing and is no failure.
    GTEST_SKIP() << "the pages were built on fewer than three copies";
}

TEST(KitRenderTest, AFileReplacedAfterOpeningStillDrawsWhatWasOpened)
{
    const std::string pdf = kit_test::text_pdf(3);
    const auto expected = draw_pages_in_turn(kit::Document::open_bytes(kit_test::to_bytes(pdf)), 3);
    kit_test::ScratchDir dir;
    const auto path = dir.file("pages.pdf");
    kit_test::write_file(path, pdf);
    kit::Document doc = kit::Document::open(path.string());
    // Another program saves over the file: MuPDF still reads the one opened.
    const auto other = dir.file("other.pdf");
    kit_test::write_file(other, kit_test::running_text_pdf(4));
    // The rename puts another file under the path, while the file opened before stays readable
    // through its open handle. The lists are built only after this, so the threads must read from
    // that handle and not open the path again.
    std::filesystem::rename(other, path);
    std::vector<std::vector<std::uint8_t>> drawn(3);
    std::vector<std::thread> threads;
    for (int page = 0; page < 3; ++page)
        threads.emplace_back([&, page] {
            drawn[static_cast<std::size_t>(page)] =
                draw(*kit::display_lists(doc, page), user_to_pixels({0, 0, 612, 792}, 0.25), 153, 198);
        });
    for (auto& thread : threads)
        thread.join();
    EXPECT_EQ(drawn, expected);
}

// Each thread draws with an empty glyph cache of its own, so the second can avoid drawing the
// glyphs anew only by taking them from the shared store.
TEST(KitRenderTest, GlyphsOneThreadDrewServeTheOthersUntilTheKitEnds)
{
    {
        kit::Document doc = kit::Document::open_bytes(kit_test::to_bytes(text_pdf()));
        auto lists = kit::display_lists(doc, 0);
        std::vector<std::uint8_t> first, second;
        std::thread([&] { first = draw(*lists, user_to_pixels({0, 0, 100, 50}, 1), 100, 50); }).join();
        // The size is read between the two drawings: an unchanged size after the second means it
        // added no glyph.
        const std::size_t kept = kit::glyph_store_size();
        EXPECT_GE(kept, 3u) << "K, i and t";
        std::thread([&] { second = draw(*lists, user_to_pixels({0, 0, 100, 50}, 1), 100, 50); }).join();
        EXPECT_EQ(second, first);
        EXPECT_EQ(kit::glyph_store_size(), kept) << "the second thread drew no glyph through FreeType";
    }
    // The inner block ends before this check, so that both the lists and the document are gone.
    EXPECT_EQ(kit::glyph_store_size(), 0u) << "the fonts go with the last document";
}

// A 100 x 50 page of text ("Kit it" unless told) in a font of this dictionary.
std::string line_pdf(const std::string& font, const std::string& text = "Kit it")
{
    // The font dictionary is written straight into the page's resources. The text goes into the
    // PDF string as it is, so a backslash or an unbalanced parenthesis would need escaping by the
    // caller.
    return kit_test::pdf_of_objects(
        {"<< /Type /Catalog /Pages 2 0 R >>", "<< /Type /Pages /Kids [3 0 R] /Count 1 >>",
         "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 100 50] /Contents 4 0 R /Resources << /Font << /F1 " + font +
             " >> >> >>",
         kit_test::stream_object("", "BT /F1 20 Tf 5 15 Td (" + text + ") Tj ET")});
}

std::vector<std::uint8_t> draw_on_a_thread(const kit::Document& doc)
{
    // A new thread starts without cached glyphs, so whatever it does not draw itself comes from
    // the shared store.
    std::vector<std::uint8_t> drawn;
    std::thread([&] { drawn = draw(*kit::display_lists(doc, 0), user_to_pixels({0, 0, 100, 50}, 1), 100, 50); })
        .join();
    return drawn;
}

// Glyphs may be shared between documents only when their fonts draw the same. Sharing too little
// shows in the size of the store, sharing too much as the first document's glyphs in the second's
// picture.
TEST(KitRenderTest, DocumentsShareTheGlyphsOfFontsThatDrawAlike)
{
    const std::string times = "<< /Type /Font /Subtype /Type1 /BaseFont /Times-Bold >>";
    // A font the file does not carry, drawn by a stand-in stretched to the widths.
    const auto stand_in = [](const std::string& widths) {
        return "<< /Type /Font /Subtype /TrueType /BaseFont /KestrovaSans /FirstChar 32 /LastChar 116 /Widths [" +
               widths + "] /FontDescriptor << /Type /FontDescriptor /FontName /KestrovaSans /Flags 32 "
               "/FontBBox [0 -200 1000 900] /ItalicAngle 0 /Ascent 900 /Descent -200 /CapHeight 700 /StemV 80 >> >>";
    };
    // Writes one width for each code from 32, the space, to 116, the t: 85 numbers, as FirstChar
    // and LastChar announce. This covers the letters of Kit it.
    const auto widths = [](int width) {
        std::string all;
        for (int c = 32; c <= 116; ++c)
            all += std::to_string(width) + " ";
        return all;
    };
    struct Case {
        const char* name;
        std::string first, second;
        // Whether the second document should find its glyphs in the store after the first was
        // drawn.
        bool shared;
    };
    const Case cases[] = {
        {"the same file opened twice", line_pdf(times), line_pdf(times), true},
        {"another font", line_pdf(times), line_pdf("<< /Type /Font /Subtype /Type1 /BaseFont /Helvetica >>"), false},
        {"a stand-in stretched to other widths", line_pdf(stand_in(widths(900))), line_pdf(stand_in(widths(400))),
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Drawn alone, the store emptied after.
        const auto alone = draw_on_a_thread(kit::Document::open_bytes(kit_test::to_bytes(c.second)));
        // The document drawn alone was a temporary and is gone by now. An empty store makes sure
        // that what is counted next comes from the first document.
        ASSERT_EQ(kit::glyph_store_size(), 0u);
        kit::Document first = kit::Document::open_bytes(kit_test::to_bytes(c.first));
        draw_on_a_thread(first);
        const std::size_t kept = kit::glyph_store_size();
        EXPECT_GE(kept, 4u) << "K, i, t and the space";
        kit::Document second = kit::Document::open_bytes(kit_test::to_bytes(c.second));
        EXPECT_EQ(draw_on_a_thread(second), alone);
        if (c.shared)
            EXPECT_EQ(kit::glyph_store_size(), kept) << "no glyph drawn through FreeType again";
        else
            EXPECT_GT(kit::glyph_store_size(), kept);
        // One thread drawing both: its glyph cache holds the first's glyphs,
        // which stand for the second's only when they draw alike.
        std::vector<std::uint8_t> after_first;
        std::thread([&] {
            draw(*kit::display_lists(first, 0), user_to_pixels({0, 0, 100, 50}, 1), 100, 50);
            after_first = draw(*kit::display_lists(second, 0), user_to_pixels({0, 0, 100, 50}, 1), 100, 50);
        }).join();
        EXPECT_EQ(after_first, alone);
    }
}

// Opening the same file over and over must neither lose the glyphs already kept nor let the store
// grow.
TEST(KitRenderTest, AFileOpenedAgainAndAgainKeepsItsGlyphs)
{
    const std::string times = "<< /Type /Font /Subtype /Type1 /BaseFont /Times-Bold >>";
    // An empty document that stays open, so the store is not emptied whenever one of the others
    // closes.
    kit::Document keep = kit::Document::create();
    ASSERT_EQ(kit::glyph_store_size(), 0u);
    draw_on_a_thread(kit::Document::open_bytes(kit_test::to_bytes(line_pdf(times))));
    const std::size_t kept = kit::glyph_store_size();
    EXPECT_GE(kept, 4u) << "K, i, t and the space";
    // Each opening loads the font anew, past the fonts the store keeps at
    // once; the later ones draw only some of the glyphs.
    const std::string some = line_pdf(times, "it");
    // Here the i starts the line, where the K stood before. The same letters at new positions are
    // drawn as further glyphs, so the store has to grow once.
    const auto expected = draw_on_a_thread(kit::Document::open_bytes(kit_test::to_bytes(some)));
    const std::size_t both = kit::glyph_store_size();
    EXPECT_GT(both, kept) << "the glyphs at their new places";
    // Every round opens, draws and closes a new document. The assert stops at the first picture
    // that differs and names the round.
    for (int opened = 0; opened < 300; ++opened)
        ASSERT_EQ(draw_on_a_thread(kit::Document::open_bytes(kit_test::to_bytes(some))), expected) << opened;
    EXPECT_EQ(kit::glyph_store_size(), both) << "the glyphs of the first stay, none drawn again";
}

// A font of its own (not MuPDF's shared one of that name), its bounds
// cache empty (it keeps bounds, as a document's fonts do); synthesised bold
// when asked.
fz_font* fresh_font(fz_context* ctx, const char* name, bool bold)
{
    // Gives null when the name is not one of the base 14 fonts. The caller owns the font and has
    // to drop it.
    int size = 0;
    const unsigned char* data = fz_lookup_base14_font(ctx, name, &size);
    fz_font* font = data ? fz_new_font_from_memory(ctx, name, data, size, 0, 1) : nullptr;
    // Set before any bounds are asked for, as bounds measured earlier would be those of the
    // regular weight.
    if (font)
        font->flags.fake_bold = bold;
    return font;
}

// Compares the bytes of the four floats, so the bounds must agree to the last bit; even 0 and -0
// count as different.
bool same_rect(const fz_rect& a, const fz_rect& b)
{
    return std::memcmp(&a, &b, sizeof a) == 0;
}

// Compares the wrapped fz_bound_glyph with MuPDF's own result, for a font asked first and for a
// second font that draws the same.
TEST(KitRenderTest, GlyphBoundsAreMuPdfsAndSharedByFontsThatDrawAlike)
{
    // Keeps the kit running, and with it the context and the store, while the fonts below come and
    // go.
    kit::Document keep = kit::Document::create();
    fz_context* ctx = kit::BaseContext::acquire()->thread_context();
    const float turn = 0.5f;
    // A plain scale, a rotation with an offset, a slant, and a mirrored scale with unequal sides.
    // Bounds that are right for a scale alone would fail on the others.
    const fz_matrix matrices[] = {
        fz_scale(12, 12),
        fz_make_matrix(20 * std::cos(turn), 20 * std::sin(turn), -20 * std::sin(turn), 20 * std::cos(turn), 31, -7),
        fz_make_matrix(10, 0, 3, 10, 0, 0),
        fz_scale(-9, 14),
    };
    struct Case {
        const char* name;
        bool bold;
    };
    const Case cases[] = {{"Times-Roman", false}, {"Times-Roman", true}, {"Helvetica", false}, {"Courier", false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.name) + (c.bold ? " bold" : ""));
        fz_font* first = fresh_font(ctx, c.name, c.bold);
        fz_font* second = fresh_font(ctx, c.name, c.bold);
        ASSERT_TRUE(first && second);
        for (const char ch : std::string("Aj.g W")) {
            // The glyph number found in the first font holds for the others too, as all are made
            // from the same font data.
            const int gid = fz_encode_character(ctx, first, static_cast<unsigned char>(ch));
            for (const fz_matrix& m : matrices) {
                // A new font for each measurement, so that the expected bounds are worked out
                // afresh and never come from a font's cache.
                fz_font* alone = fresh_font(ctx, c.name, c.bold);
                ASSERT_TRUE(alone);
                const fz_rect expected = __real_fz_bound_glyph(ctx, alone, gid, m);
                fz_drop_font(ctx, alone);
                EXPECT_TRUE(same_rect(fz_bound_glyph(ctx, first, gid, m), expected)) << ch;
                // The second font never had this glyph bounded by MuPDF.
                EXPECT_TRUE(same_rect(fz_bound_glyph(ctx, second, gid, m), expected)) << ch;
            }
        }
        fz_drop_font(ctx, first);
        fz_drop_font(ctx, second);
    }
    // Empties the store by hand, because keep is still open here and the store would otherwise
    // last as long as it does.
    kit::clear_glyph_store(ctx);
}

} // namespace

namespace kit_render_memory_test {

using namespace kit_render_test;

// A page showing one inline image of side x side RGB pixels; its data
// holds bytes of them (the rest is missing). MuPDF reads an inline image
// whole, side x side x 3 bytes, however small the file.
std::string giant_image_pdf(int side, std::size_t bytes)
{
    // The page is filled blue, then covered by the image, then given a red square in the lower
    // left corner. One pixel in the middle tells whether the image was drawn, and one in the
    // corner whether drawing went on after it.
    return kit_test::pdf_of_objects(
        {"<< /Type /Catalog /Pages 2 0 R >>", "<< /Type /Pages /Kids [3 0 R] /Count 1 >>",
         "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 200 100] /Contents 4 0 R >>",
         kit_test::stream_object("", "0 0 1 rg 0 0 200 100 re f q 200 0 0 100 0 0 cm BI /W " + std::to_string(side) +
                                         " /H " + std::to_string(side) + " /CS /RGB /BPC 8 ID\n" +
                                         std::string(bytes, '\x80') + "\nEI Q 1 0 0 rg 0 0 10 10 re f")});
}

long max_resident_kib()
{
    // This is the highest memory use so far, in KiB on Linux, and not the present one. It never
    // falls, so a difference between two calls shows only a new peak.
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss;
}

struct GiantImageCase {
    int side;
    // How many bytes of image data the file really holds, which may be far fewer than the side *
    // side * 3 that the image announces.
    std::size_t bytes;
    bool leftOut;
};

class KitRenderMemoryTest : public ::testing::TestWithParam<GiantImageCase> {};

// The drawing needs more than the bound: the image is refused, not
// allocated whole, and the rest of the page is drawn; a small one is drawn.
TEST_P(KitRenderMemoryTest, AnImageOverTheBoundIsLeftOutAndTheRestDrawn)
{
    const GiantImageCase c = GetParam();
    // The bound applies to the whole process. It is saved here and put back straight after the
    // render, before any check, so that other tests run with their usual one.
    const std::size_t bound = kit::page_memory_bound();
    kit::set_page_memory_bound(std::size_t(64) << 20);
    const long before = max_resident_kib();
    kit::Document doc = kit::Document::open_bytes(kit_test::to_bytes(giant_image_pdf(c.side, c.bytes)));
    auto lists = kit::display_lists(doc, 0);
    std::vector<unsigned char> bgra(200 * 100 * 4, 0);
    kit::RenderReport report;
    const bool completed = kit::render(*lists, user_to_pixels({0, 0, 200, 100}, 1), bgra.data(), 200, 100, 800, {},
                                       nullptr, &report);
    kit::set_page_memory_bound(bound);
    EXPECT_TRUE(completed);
    // Leaving the image out does not count as an interrupted render: completed stays true, and
    // only the report tells that something is missing.
    EXPECT_EQ(report.over_memory_bound, c.leftOut);
    const Rgb shown = over_white(bgra, 200, 100);
    if (c.leftOut) {
        // The blue fill under the image shows where the image was left out;
        // the red square after it is drawn.
        EXPECT_EQ(shown.at(100, 50, 0), 0);
        EXPECT_EQ(shown.at(100, 50, 2), 255);
        // Row 95 is user y 5, inside the red square that is drawn after the image.
        EXPECT_EQ(shown.at(5, 95, 0), 255);
        EXPECT_EQ(shown.at(5, 95, 2), 0);
        // The image would take 16000 * 16000 * 3 bytes, about 732 MiB, so allocating it would
        // exceed this limit by far, while ordinary drawing stays well below it.
        EXPECT_LT(max_resident_kib() - before, 256L * 1024) << "the image was allocated after all";
    } else {
        // The image is a mid grey, so blue is no longer 255 once it covers the fill.
        EXPECT_NE(shown.at(100, 50, 2), 255) << "the image covers the fill";
    }
    EXPECT_LE(kit::large_memory_in_use(), std::size_t(64) << 20);
}

// The first image carries all its 120000 bytes and fits the bound of 64 MiB. The second announces
// a side of 16000 but carries only 12 bytes.
INSTANTIATE_TEST_SUITE_P(Sides, KitRenderMemoryTest,
                         ::testing::Values(GiantImageCase{200, 200 * 200 * 3, false}, GiantImageCase{16000, 12, true}));

// What was left out is told by a thumbnail's render as well.
TEST(KitRenderMemoryBoundTest, APngOfAPageOverTheBoundSaysWhatWasLeftOut)
{
    const std::size_t bound = kit::page_memory_bound();
    kit::set_page_memory_bound(std::size_t(64) << 20);
    kit::Document doc = kit::Document::open_bytes(kit_test::to_bytes(giant_image_pdf(16000, 12)));
    kit::RenderReport report;
    // Half scale turns the page of 200 by 100 points into 100 by 50 pixels. A small output does
    // not help, as the image is read at its full size before it is scaled down.
    const auto png =
        kit::render_png(*kit::display_lists(doc, 0), user_to_pixels({0, 0, 200, 100}, 0.5), 100, 50, {}, false,
                        nullptr, &report);
    kit::set_page_memory_bound(bound);
    // A picture is still produced, so a caller learns only from the report that it is incomplete.
    EXPECT_FALSE(png.empty());
    EXPECT_TRUE(report.over_memory_bound);
}

} // namespace kit_render_memory_test
