// Appearance generation, flattening, and the link, markup and widget
// operations, through the flat interface.
#include "PdfDocTestSupport.h"
#include "PdfMuPdfRender.h"
#include "PdfToolRender.h"

#include <gtest/gtest.h>

#include <utility>

#include <string>
#include <vector>

namespace pdf_annot_generate_test {

namespace {

using namespace kv_test;

// Catalog (1), pages (2), page 3 (200 x 200) with the objects from 4 on as
// its annotations unless page_annots says otherwise.
std::string page_with(const std::vector<std::string>& objects, const std::string& page_annots = "")
{
    // Objects 1 to 3 are taken, so two objects give "4 0 R 5 0 R ". A test that passes a helper
    // object, such as an appearance stream, must give page_annots, or that object would be listed
    // as an annotation too.
    std::string refs;
    for (std::size_t i = 0; i < objects.size(); ++i)
        refs += std::to_string(4 + i) + " 0 R ";
    // The position in this vector decides the object number, and the references above and in the
    // dictionaries rely on it. Nothing may be put in before the page.
    std::vector<std::string> all = {
        "<< /Type /Catalog /Pages 2 0 R >>", "<< /Type /Pages /Kids [3 0 R] /Count 1 >>",
        "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 200 200] /Annots [" + (page_annots.empty() ? refs : page_annots) +
            "] >>"};
    all.insert(all.end(), objects.begin(), objects.end());
    return make_pdf(all);
}

// Tests name an annotation by its object number: the first dictionary given to page_with is 4, the
// second 5, and so on.
PdfAnnot* annot_of(PdfDoc* doc, int id)
{
    return PdfDocGetAnnotFromObject(doc, PdfDocGetObjectById(doc, id));
}

std::string stream_text(PdsStream* stream)
{
    // A marker instead of an empty string keeps a missing stream apart from an empty one in
    // failure messages.
    if (!stream)
        return "<none>";
    // The string gets its full size first, because the read fills its memory in place and does not
    // grow it.
    std::string out(static_cast<std::size_t>(PdsStreamGetSize(stream)), '\0');
    PdsStreamRead(stream, 0, reinterpret_cast<uint8_t*>(out.data()), static_cast<int>(out.size()));
    return out;
}

std::string normal_text(PdfAnnot* annot)
{
    return stream_text(PdfAnnotGetAppearanceXObject(annot, kAppearanceNormal));
}

// Each row becomes a document with a single annotation, which is refreshed and whose operators are
// then searched for fragments. Only the fragments are fixed, so a generator may write other text
// around them.
TEST(PdfAnnotGenerateTest, GeneratorsWriteTheirOperators)
{
    // Hidden (F 2): nothing is made at look-up, only on refresh.
    const struct {
        const char* dict;
        // What the refresh returns. It is false where a needed entry is missing, such as L for a
        // line, Vertices for a polyline or DA for free text, and for a stamp, which has no
        // generator.
        bool result;
        // Worked numbers: a line from x = 10 to 110 is drawn in two halves from its middle, 60. An
        // open arrow of width 1 stops it half a width early, at 10.5. An LL of -10 moves the line
        // down from y = 10 to 0, with a leader from (10,10) to (10,0). The redaction's 1.5 wide
        // border is inset by 0.75, so the 100 by 50 box at 20 starts at 20.75 and measures 98.5 by
        // 48.5.
        std::vector<std::string> has;
        // Text that must not appear. A CA of 1.5 lies outside 0 to 1 and so writes no gs operator,
        // while the row with 0.5 does get "/G0 gs".
        std::vector<std::string> lacks;
    } cases[] = {
        {"<< /Subtype /Line /F 2 /Rect [0 0 200 200] /L [10 10 110 10] /C [1 0 0] /LE [/OpenArrow /None] >>", true,
         {"1 0 0 RG\n1 w 10 10 m\n10 10 l\n60 10 m\n10.5 10 l\n", "110 10 m\n110 10 l\n60 10 m\n110 10 l\nS\n"},
         {" gs\n"}},
        {"<< /Subtype /Line /F 2 /Rect [0 0 200 200] /L [10 10 110 10] /CA 1.5 >>", true, {" gs\n"}, {}},
        {"<< /Subtype /Line /F 2 /Rect [0 0 200 200] /L [10 10 110 10] /LL -10 >>", true, {"10 10 m\n10 0 l\n60 0 m\n10 0 l\n"}, {}},
        {"<< /Subtype /Line /F 2 /Rect [0 0 200 200] >>", false, {}, {}},
        {"<< /Subtype /Polygon /F 2 /Rect [0 0 200 200] /Vertices [10 10 90 10 50 90] /C [0 0 1] /IC [1 1 0] /CA 1.5 >>",
         true, {"0 0 1 RG\n1 1 0 rg\n1 w\n10 10 m\n90 10 l\n50 90 l\nh\nB\n"}, {" gs\n"}},
        {"<< /Subtype /Polygon /F 2 /Rect [0 0 200 200] /Vertices [10 10 90 10 50 90] /C [0] /BE << /S /C /I 1 >> >>",
         true, {" c\n", "h \nS\n"}, {}},
        // A cloud without intensity has no bumps: its outline is drawn straight.
        {"<< /Subtype /Polygon /F 2 /Rect [0 0 200 200] /Vertices [10 10 90 10 50 90] /C [0] /IC [1 1 0] /BE << /S /C >> >>",
         true, {"1 1 0 rg\n1 w\n10 10 m\n90 10 l\n50 90 l\nh\nB\n"}, {" c\n"}},
        {"<< /Subtype /Polygon /F 2 /Rect [0 0 200 200] /Vertices [10 10 90 10 50 90] /C [0] /CA 0.5 "
         "/BS << /S /D /D [3 2] >> >>",
         true, {"/G0 gs\n", "[3 2 ] 0 d\n"}, {}},
        {"<< /Subtype /PolyLine /F 2 /Rect [0 0 200 200] /Vertices [10 10 90 10 90 90] /C [0] /LE [/Square /Circle] >>",
         true, {"10 10 m\n90 10 l\n90 90 l\nS\n", "b\n", "b \n"}, {}},
        {"<< /Subtype /PolyLine /F 2 /Rect [0 0 200 200] >>", false, {}, {}},
        {"<< /Subtype /Polygon /F 2 /Rect [0 0 200 200] /Vertices [10 10 90 10 50 90] /C [0] /Cap true "
         "/Contents (Area) /CP /Bottom >>",
         true, {"q\n0 G\n1 w\n10 10 m\n", "h\nS\nQ\n/Tx BMC\n"}, {}},
        {"<< /Subtype /FreeText /F 2 /Rect [20 20 120 70] /DA (/Helv 12 Tf 0 0 1 rg) /IT /FreeTextCallout "
         "/CL [0 0 10 10 20 20] /LE /OpenArrow >>",
         true, {"0 0 1 RG\n1 w 20.5 20.5 99 49 re s\n", "q\n0 0 1 RG\n1 w 20 20 m\n10 10 l\n"}, {}},
        {"<< /Subtype /FreeText /F 2 /Rect [20 20 120 70] >>", false, {}, {}},
        {"<< /Subtype /FreeText /F 2 /Rect [20 20 120 70] /DA (/Helv 12 Tf 0 0 1 rg) /Contents (Note) >>", true,
         {"/Tx BMC\nq\nBT\n0 0 1 rg\n1 0 0 1 0 0 Tm\n", " Tj\nET\nQ\nEMC\n"}, {}},
        {"<< /Subtype /FreeText /F 2 /Rect [20 20 120 70] /DA (/Helv 12 Tf 0 g) /Contents (Note) /DS (font: Helv 9pt) >>",
         false, {}, {}},
        {"<< /Subtype /Line /F 2 /Rect [0 0 200 200] /L [10 10 190 10] /Cap true /Contents (12 mm) >>", true,
         {"/Tx BMC\nq\nBT\n", " Tj\n"}, {}},
        {"<< /Subtype /Line /F 2 /Rect [0 0 200 200] /L [10 10 20 10] /Cap true /Contents (a long caption) >>", true,
         {"/Tx BMC\nq\nBT\n"}, {"60 10 m\n"}},
        {"<< /Subtype /Redact /F 2 /Rect [20 20 120 70] /OC [1 0 0] /AFC [0 1 0] >>", true,
         {"0 1 0 rg\n1 0 0 RG\n1.5 w 20.75 20.75 98.5 48.5 re b\n"}, {}},
        {"<< /Subtype /Redact /F 2 /Rect [20 20 120 70] >>", true, {"20 20 100 50 re n\n"}, {}},
        {"<< /Subtype /Stamp /F 2 /Rect [20 20 120 70] >>", false, {}, {}},
        {"<< /Subtype /Square /F 2 /Rect [20 20 120 70] >>", true, {" re"}, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.dict);
        PdfDoc* doc = open_bytes(page_with({c.dict}));
        ASSERT_NE(doc, nullptr);
        PdfAnnot* annot = annot_of(doc, 4);
        ASSERT_NE(annot, nullptr);
        // For a shown annotation this look-up could itself make the appearance. Being null here
        // proves that the text read below comes from the refresh.
        EXPECT_EQ(PdfAnnotGetAppearanceXObject(annot, kAppearanceNormal), nullptr);
        EXPECT_EQ(PdfAnnotRefreshAppearance(annot), c.result);
        // Where the refresh fails, both lists of the row are empty, so the text is fetched but
        // nothing in it is checked.
        const std::string text = normal_text(annot);
        for (const std::string& part : c.has)
            EXPECT_NE(text.find(part), std::string::npos) << part << " in\n" << text;
        for (const std::string& part : c.lacks)
            EXPECT_EQ(text.find(part), std::string::npos) << part << " in\n" << text;
        PdfDocClose(doc);
    }
}

TEST(PdfAnnotGenerateTest, RedactionOverlayServesRolloverAndDown)
{
    PdfDoc* doc = open_bytes(page_with({"<< /Subtype /Redact /Rect [20 20 120 70] /IC [0 0 0] >>"}));
    ASSERT_NE(doc, nullptr);
    PdfAnnot* annot = annot_of(doc, 4);
    // Made at look-up: shown and without an appearance.
    PdsStream* normal = PdfAnnotGetAppearanceXObject(annot, kAppearanceNormal);
    PdsStream* down = PdfAnnotGetAppearanceXObject(annot, kAppearanceDown);
    ASSERT_NE(normal, nullptr);
    ASSERT_NE(down, nullptr);
    EXPECT_NE(normal, down);
    // Rollover and down are the same stream object, and RO below is that object as well. A change
    // made through one of them shows in all three.
    EXPECT_EQ(PdfAnnotGetAppearanceXObject(annot, kAppearanceRollover), down);
    // The IC colour fills the whole Rect: 120 - 20 = 100 wide and 70 - 20 = 50 high, with no inset
    // because there is no border.
    EXPECT_EQ(stream_text(down), "0 0 0 rg\n20 20 100 50 re f\n");
    PdsStream* overlay = PdsDictionaryGetStream(PdfAnnotGetObject(annot), u"RO");
    EXPECT_EQ(overlay, down);
    PdfDocClose(doc);

    // Two redactions that differ only in DA. Both are hidden, so each gets its streams from the
    // refresh and not from a look-up.
    doc = open_bytes(page_with({"<< /Subtype /Redact /F 2 /Rect [20 20 120 70] /OverlayText (Withheld) "
                                "/DA (/Helv 0 Tf 1 0 0 rg) >>",
                                "<< /Subtype /Redact /F 2 /Rect [20 20 120 70] /OverlayText (Withheld) >>"}));
    ASSERT_NE(doc, nullptr);
    ASSERT_TRUE(PdfAnnotRefreshAppearance(annot_of(doc, 4)));
    const std::string text = stream_text(PdfAnnotGetAppearanceXObject(annot_of(doc, 4), kAppearanceDown));
    // The text colour is taken over from the DA string and set before the text matrix.
    EXPECT_NE(text.find("1 0 0 rg\n1 0 0 1 0 0 Tm\n"), std::string::npos) << text;
    // No DA: the normal appearance is written, the overlay is not.
    EXPECT_FALSE(PdfAnnotRefreshAppearance(annot_of(doc, 5)));
    // A false result therefore does not mean that the annotation is unchanged: the normal
    // appearance is already in place when the overlay fails.
    EXPECT_NE(PdfAnnotGetAppearanceXObject(annot_of(doc, 5), kAppearanceNormal), nullptr);
    EXPECT_FALSE(PdsDictionaryKnown(PdfAnnotGetObject(annot_of(doc, 5)), u"RO"));
    PdfDocClose(doc);
}

// The overlay stream of a redaction whose overlay text is given with and
// without Repeat.
std::pair<std::string, std::string> overlays(const std::string& entries)
{
    // Object 4 has the entries alone and object 5 has them with Repeat, so any difference between
    // the two results comes from Repeat.
    PdfDoc* doc = open_bytes(page_with({"<< /Subtype /Redact /F 2 /Rect [20 20 120 70] " + entries + " >>",
                                        "<< /Subtype /Redact /F 2 /Rect [20 20 120 70] /Repeat true " + entries + " >>"}));
    // An empty pair has no show operators, so the callers' checks for more than 0 fail instead of
    // passing on nothing.
    if (!doc)
        return {};
    std::pair<std::string, std::string> out;
    if (PdfAnnotRefreshAppearance(annot_of(doc, 4)))
        out.first = stream_text(PdfAnnotGetAppearanceXObject(annot_of(doc, 4), kAppearanceDown));
    if (PdfAnnotRefreshAppearance(annot_of(doc, 5)))
        out.second = stream_text(PdfAnnotGetAppearanceXObject(annot_of(doc, 5), kAppearanceDown));
    PdfDocClose(doc);
    return out;
}

std::size_t shows(const std::string& text)
{
    std::size_t n = 0;
    // Counts the text-showing operators, each of which ends its line with " Tj". Going on from at
    // + 1 is enough, as two matches cannot overlap.
    for (std::size_t at = text.find(" Tj\n"); at != std::string::npos; at = text.find(" Tj\n", at + 1))
        ++n;
    return n;
}

TEST(PdfAnnotGenerateTest, RepeatedOverlayTextFillsTheBoxButNeverOverflowsIt)
{
    // A short text is repeated into further lines.
    const auto [single, repeated] = overlays("/OverlayText (No) /DA (/Helv 10 Tf 0 g)");
    // Rules out a failed refresh: with nothing drawn for the single text, the comparison below
    // would say little about repeating.
    ASSERT_GT(shows(single), 0u);
    EXPECT_GT(shows(repeated), shows(single));
    // A text that already overflows the box once keeps its single copy.
    const std::string long_text = "/OverlayText (withheld withheld withheld withheld withheld withheld withheld withheld) "
                                  "/DA (/Helv 20 Tf 0 g)";
    const auto [once, again] = overlays(long_text);
    // Needed before the equality test, since two empty overlays would also be equal.
    ASSERT_GT(shows(once), 0u);
    EXPECT_EQ(again, once);
}

// Records whether the annotation had a normal appearance when the
// did-change callbacks ran.
struct DidChangeProbe {
    // Must be set before the event is registered, because the callback passes it straight to the
    // look-up.
    PdfAnnot* annot = nullptr;
    // One entry for each time the callback runs, in order.
    std::vector<bool> had_appearance;
    // Static, so that it can be registered as a plain function pointer. The probe travels in the
    // data argument.
    static void record(void* data)
    {
        auto* probe = static_cast<DidChangeProbe*>(data);
        // This works only with a hidden annotation. For a shown one, the look-up could make the
        // very appearance it is asking about.
        probe->had_appearance.push_back(PdfAnnotGetAppearanceXObject(probe->annot, kAppearanceNormal) != nullptr);
    }
};

TEST(PdfAnnotGenerateTest, DidChangeRegeneratesAfterTheCallbacksOnStatusZero)
{
    PdfDoc* doc = open_bytes(page_with({"<< /Subtype /Line /F 2 /Rect [0 0 200 200] /L [10 10 110 10] >>"}));
    ASSERT_NE(doc, nullptr);
    DidChangeProbe probe;
    probe.annot = annot_of(doc, 4);
    ASSERT_TRUE(PdfSDKRegisterEvent(GetPdfSDK(), kEventAnnotDidChange, &DidChangeProbe::record, &probe));
    // A status other than 0 still runs the callbacks, but no appearance is made afterwards.
    PdfAnnotNotifyDidChange(probe.annot, u"L", 1);
    EXPECT_EQ(PdfAnnotGetAppearanceXObject(probe.annot, kAppearanceNormal), nullptr);
    PdfAnnotNotifyDidChange(probe.annot, u"L", 0);
    EXPECT_NE(PdfAnnotGetAppearanceXObject(probe.annot, kAppearanceNormal), nullptr);
    // Two entries show that the callbacks ran for both statuses. The second is false although an
    // appearance exists after that call, so it was made once the callback had returned.
    EXPECT_EQ(probe.had_appearance, (std::vector<bool>{false, false}));
    // The probe is a local variable, so the event has to let go of it before the test returns. The
    // arguments are the same as at registration.
    PdfSDKUnregisterEvent(GetPdfSDK(), kEventAnnotDidChange, &DidChangeProbe::record, &probe);
    PdfDocClose(doc);
}

// Non-white pixels inside a page rectangle (page 200 high, 72 dpi).
int inked(const Pixels& p, float left, float bottom, float right, float top)
{
    int count = 0;
    // Page coordinates run upwards and image rows downwards, so the top edge gives the first row.
    // A box from 10 to 40 covers rows 160 to 189, at one pixel per point.
    for (int y = static_cast<int>(200 - top); y < static_cast<int>(200 - bottom); ++y)
        for (int x = static_cast<int>(left); x < static_cast<int>(right); ++x) {
            // Parts of the box outside the image are skipped, so a smaller rendering lowers the
            // count instead of reading past the pixels.
            if (x < 0 || y < 0 || x >= p.w || y >= p.h)
                continue;
            // Three bytes a pixel, row after row. The cast makes the product size_t, so it cannot
            // overflow an int on large images.
            const unsigned char* px = &p.rgb[3 * (static_cast<std::size_t>(y) * p.w + x)];
            // One channel below 240 is enough, so pure yellow (255, 255, 0) counts as ink while
            // near-white shades do not. The comparison adds 0 or 1.
            count += px[0] < 240 || px[1] < 240 || px[2] < 240;
        }
    return count;
}

TEST(PdfAnnotGenerateTest, SavedAppearancesDrawInMuPdfAndPoppler)
{
    const struct {
        const char* dict;
        // The same numbers as the row's Rect, in the order left, bottom, right, top. The boxes do
        // not overlap, so that ink is counted for the right annotation; a new row needs a free
        // area of the page.
        float rect[4];
    } cases[] = {
        {"<< /Subtype /Line /Rect [10 10 90 40] /L [15 25 85 25] /C [1 0 0] /BS << /W 3 >> /LE [/ClosedArrow /Butt] >>",
         {10, 10, 90, 40}},
        {"<< /Subtype /Polygon /Rect [110 10 190 90] /Vertices [120 20 180 20 150 80] /C [0 0 1] /IC [1 1 0] >>",
         {110, 10, 190, 90}},
        {"<< /Subtype /Polygon /Rect [10 110 90 190] /Vertices [20 120 80 120 80 180 20 180] /C [0 0 1] "
         "/BE << /S /C /I 1 >> >>",
         {10, 110, 90, 190}},
        {"<< /Subtype /PolyLine /Rect [110 110 190 150] /Vertices [115 115 150 145 185 115] /C [0 0.5 0] /BS << /W 2 >> >>",
         {110, 110, 190, 150}},
        {"<< /Subtype /FreeText /Rect [110 155 190 195] /DA (/Helv 10 Tf 1 0 0 rg) /C [0.8 0.8 1] /Contents (Hello) >>",
         {110, 155, 190, 195}},
        {"<< /Subtype /Redact /Rect [40 50 70 60] /OC [1 0 0] >>", {40, 50, 70, 60}},
        {"<< /Subtype /Square /Rect [95 95 105 105] /C [0 0 0] >>", {95, 95, 105, 105}},
    };
    std::vector<std::string> dicts;
    for (const auto& c : cases)
        dicts.push_back(c.dict);
    // With no objects and a blank list the page has an empty Annots array. It is the same page
    // without annotations, to compare the ink against.
    const std::string blank_bytes = page_with({}, " ");
    TempDir dir;
    const std::string blank = dir.file("blank.pdf");
    // The Poppler helper takes a path, so the blank page has to exist as a file too, while MuPDF
    // gets the bytes.
    write_file(blank, blank_bytes);
    PdfDoc* doc = open_bytes(page_with(dicts));
    ASSERT_NE(doc, nullptr);
    // Row i became object 4 + i, because page_with numbers the dictionaries in order.
    for (std::size_t i = 0; i < dicts.size(); ++i)
        ASSERT_TRUE(PdfAnnotRefreshAppearance(annot_of(doc, static_cast<int>(4 + i)))) << i;
    ASSERT_TRUE(saves_clean(doc, dir, "drawn.pdf"));
    // The document is closed before anything is drawn, so the pictures can come only from what was
    // saved.
    PdfDocClose(doc);
    const std::string drawn = dir.file("drawn.pdf");
    const auto mupdf = mupdf_render(read_file(drawn));
    const auto mupdf_blank = mupdf_render(blank_bytes);
    // MuPDF must have drawn both files, or the test stops. Poppler is optional: its comparison is
    // left out below when either of its pictures is missing.
    ASSERT_TRUE(mupdf && mupdf_blank);
    const auto poppler = poppler_render(drawn, dir);
    const auto poppler_blank = poppler_render(blank, dir);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.dict);
        const float* r = c.rect;
        // Comparing with the blank page, and not with zero, discounts any marks that the renderer
        // makes by itself.
        EXPECT_GT(inked(*mupdf, r[0], r[1], r[2], r[3]), inked(*mupdf_blank, r[0], r[1], r[2], r[3]));
        if (poppler && poppler_blank) {
            EXPECT_GT(inked(*poppler, r[0], r[1], r[2], r[3]), inked(*poppler_blank, r[0], r[1], r[2], r[3]));
        }
    }
}

TEST(PdfAnnotGenerateTest, FlattenPlacesTheBoxOnTheRect)
{
    const struct {
        const char* stream_dict;
        // Scale is Rect size over box size, and the offset then brings the box corner onto the
        // Rect corner. For the box from 5 to 15, a = 20 / 10 = 2 and d = 10 / 10 = 1, so e = 100 -
        // 2 * 5 = 90 and f = 100 - 1 * 5 = 95.
        PdfMatrix expected;
    } cases[] = {
        {"/BBox [0 0 10 10]", {2, 0, 0, 1, 100, 100}},
        {"/BBox [5 5 15 15]", {2, 0, 0, 1, 90, 95}},
        // No box: moved onto the Rect's corner, not scaled.
        {"", {1, 0, 0, 1, 100, 100}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.stream_dict);
        // The drawing is 14 characters followed by two newlines, hence the Length of 16. The two
        // must be changed together.
        const std::string stream = std::string("<< ") + c.stream_dict + " /Length 16 >>\nstream\n0 0 10 10 re f\n\nendstream";
        // Only object 4 is listed in Annots, since object 5 is the appearance stream it refers to.
        PdfDoc* doc = open_bytes(page_with({"<< /Subtype /Square /Rect [100 100 120 110] /AP << /N 5 0 R >> >>", stream},
                                           "4 0 R"));
        ASSERT_NE(doc, nullptr);
        PdfPage* page = PdfDocAcquirePage(doc, 0);
        ASSERT_NE(page, nullptr);
        ASSERT_TRUE(PdfPageFlattenAnnot(page, PdfPageGetAnnot(page, 0)));
        EXPECT_EQ(PdfPageGetNumAnnots(page), 0);
        PdsContent* content = PdfPageGetContent(page);
        const int n = PdsContentGetNumObjects(content);
        // The index n - 1 below needs at least one object.
        ASSERT_GT(n, 0);
        // The flattened appearance is added at the end of the content, so it is painted over what
        // was there before.
        PdsPageObject* last = PdsContentGetObject(content, n - 1);
        // The type has to be confirmed before the cast to PdsForm further down, which does no
        // check of its own.
        ASSERT_EQ(PdsPageObjectGetObjectType(last), kPdsPageForm);
        PdfMatrix m{};
        ASSERT_TRUE(PdsFormGetMatrix(static_cast<PdsForm*>(last), &m));
        EXPECT_FLOAT_EQ(m.a, c.expected.a);
        EXPECT_FLOAT_EQ(m.d, c.expected.d);
        EXPECT_FLOAT_EQ(m.e, c.expected.e);
        EXPECT_FLOAT_EQ(m.f, c.expected.f);
        PdfPageRelease(page);
        PdfDocClose(doc);
    }
}

TEST(PdfAnnotGenerateTest, FlatteningAnAnnotationWithoutAppearanceOnlyRemovesIt)
{
    // A stamp has no generator: it stays without an appearance.
    PdfDoc* doc = open_bytes(page_with({"<< /Subtype /Stamp /Rect [100 100 120 110] >>"}, "4 0 R"));
    ASSERT_NE(doc, nullptr);
    PdfPage* page = PdfDocAcquirePage(doc, 0);
    ASSERT_NE(page, nullptr);
    PdfAnnot* stamp = PdfPageGetAnnot(page, 0);
    ASSERT_NE(stamp, nullptr);
    // The stamp is not hidden, so this look-up would have made an appearance if one could be
    // generated.
    ASSERT_EQ(PdfAnnotGetAppearanceXObject(stamp, kAppearanceNormal), nullptr);
    // Taken before flattening, to show afterwards that no form was added to the page.
    const int objects = PdsContentGetNumObjects(PdfPageGetContent(page));
    // Having nothing to place still counts as success, so the result does not tell whether
    // anything was drawn.
    ASSERT_TRUE(PdfPageFlattenAnnot(page, stamp));
    EXPECT_EQ(PdfPageGetNumAnnots(page), 0);
    EXPECT_EQ(PdsContentGetNumObjects(PdfPageGetContent(page)), objects);
    PdfPageRelease(page);
    PdfDocClose(doc);
}

TEST(PdfAnnotGenerateTest, FlattenKeepsThePageLook)
{
    PdfDoc* doc = open_bytes(page_with({"<< /Subtype /Square /Rect [40 40 160 120] /C [1 0 0] /IC [0 0 1] "
                                        "/BS << /W 4 >> >>",
                                        "<< /Subtype /Line /Rect [0 0 200 200] /L [20 150 180 170] /C [0 0.6 0] "
                                        "/BS << /W 3 >> /LE [/None /ClosedArrow] >>"}));
    ASSERT_NE(doc, nullptr);
    PdfPage* page = PdfDocAcquirePage(doc, 0);
    ASSERT_NE(page, nullptr);
    // Looking the annotations up gives them appearances.
    for (int i = 0; i < PdfPageGetNumAnnots(page); ++i)
        ASSERT_NE(PdfAnnotGetAppearanceXObject(PdfPageGetAnnot(page, i), kAppearanceNormal), nullptr);
    TempDir dir;
    // Saved before flattening, as the picture that the flat page must match.
    ASSERT_TRUE(saves_clean(doc, dir, "annotated.pdf"));
    // Flattening takes the annotation out and the next one moves up to index 0; a rising index
    // would skip every second one. Going from the front also keeps the painting order. The
    // assertion ends the loop if a call fails, as the count would then not go down.
    while (PdfPageGetNumAnnots(page) > 0)
        ASSERT_TRUE(PdfPageFlattenAnnot(page, PdfPageGetAnnot(page, 0)));
    // Flattening changed the page's content objects. They are written back to the page here, while
    // it is still held and before the document is saved.
    ASSERT_TRUE(PdfPageSetContent(page));
    PdfPageRelease(page);
    ASSERT_TRUE(saves_clean(doc, dir, "flat.pdf"));
    PdfDocClose(doc);
    const auto before = mupdf_render(read_file(dir.file("annotated.pdf")));
    const auto after = mupdf_render(read_file(dir.file("flat.pdf")));
    ASSERT_TRUE(before && after);
    // Two empty pictures would match perfectly, so the square must be seen first. Its box covers
    // 120 * 80 = 9600 pixels.
    EXPECT_GT(inked(*before, 40, 40, 160, 120), 1000);
    // A difference of 1 leaves room for rounding when the same drawing goes through a form in the
    // page and not through an annotation.
    EXPECT_LE(largest_difference(*before, *after), 1);
}

TEST(PdfAnnotGenerateTest, LinkActionReadsBackWhatWasSet)
{
    PdfDoc* doc = open_bytes(page_with({"<< /Subtype /Link /Rect [0 0 10 10] /Dest [3 0 R /Fit] "
                                        "/A << /S /URI /URI (https://example.org) >> >>"}));
    ASSERT_NE(doc, nullptr);
    auto* link = static_cast<PdfLinkAnnot*>(annot_of(doc, 4));
    // The link has both a Dest and a URI action in A. Dest is looked at first, so the result is a
    // go-to.
    PdfAction* first = PdfLinkAnnotGetAction(link);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(PdfActionGetSubtype(first), kActionGoTo);

    PdfAction* uri = PdfDocCreateAction(doc, kActionURI);
    // Setting an action with its own dictionary removes Dest; otherwise the old destination would
    // keep winning over the new action on the next read.
    ASSERT_TRUE(PdfLinkAnnotSetAction(link, uri));
    EXPECT_EQ(PdfLinkAnnotGetAction(link), uri);
    PdsDictionary* dict = PdfAnnotGetObject(link);
    EXPECT_FALSE(PdsDictionaryKnown(dict, u"Dest"));

    // The go-to over the old Dest has no dictionary: it goes back to Dest.
    ASSERT_TRUE(PdfLinkAnnotSetAction(link, first));
    // A has to go when Dest comes back, so the link again holds just one of the two keys.
    EXPECT_FALSE(PdsDictionaryKnown(dict, u"A"));
    EXPECT_TRUE(PdsDictionaryKnown(dict, u"Dest"));
    PdfAction* read = PdfLinkAnnotGetAction(link);
    ASSERT_NE(read, nullptr);
    EXPECT_EQ(PdfActionGetSubtype(read), kActionGoTo);

    // Null takes the action away. The link held a Dest until now, so the null read below means
    // that this was cleared too.
    ASSERT_TRUE(PdfLinkAnnotSetAction(link, nullptr));
    EXPECT_EQ(PdfLinkAnnotGetAction(link), nullptr);
    PdfDocClose(doc);
}

TEST(PdfAnnotGenerateTest, MarkupTextAndWidgetCaption)
{
    PdfDoc* doc = open_bytes(page_with({"<< /Subtype /Text /Rect [0 0 20 20] >>",
                                        "<< /Subtype /Widget /Rect [0 0 20 20] /DA (/ZaDb 0 Tf 0 g) >>",
                                        "<< /Subtype /Widget /Rect [0 0 20 20] /MK << /CA (OK) >> /AA << /E << /S /JavaScript /JS (1) >> >> >>"}));
    ASSERT_NE(doc, nullptr);
    auto* text = static_cast<PdfTextAnnot*>(annot_of(doc, 4));
    char16_t buffer[32] = {};
    // A null buffer with size 0 only asks for the length, which is 0 as the annotation has no
    // Contents yet.
    EXPECT_EQ(PdfMarkupAnnotGetContents(text, nullptr, 0), 0);
    // The check mark, U+2713, does not fit in a single Latin-1 byte, so the text comes back whole
    // only if it is stored as Unicode.
    const std::u16string contents = u"Gr\u00f6\u00dfe \u2713";
    ASSERT_TRUE(PdfMarkupAnnotSetContents(text, contents.c_str()));
    // The result counts the characters without a terminator, 7 for this text.
    ASSERT_EQ(PdfMarkupAnnotGetContents(text, buffer, 32), static_cast<int>(contents.size()));
    EXPECT_EQ(std::u16string(buffer, contents.size()), contents);
    ASSERT_TRUE(PdfMarkupAnnotSetAuthor(text, u"Ann"));
    EXPECT_EQ(PdfMarkupAnnotGetAuthor(text, buffer, 32), 3);
    // A null author is refused as malformed input and is not taken as a wish to clear the entry.
    EXPECT_FALSE(PdfMarkupAnnotSetAuthor(text, nullptr));
    EXPECT_EQ(error_code(), kPdfErrorMalformedInput);
    EXPECT_EQ(PdfMarkupAnnotGetNumReplies(text), 0);
    EXPECT_EQ(PdfMarkupAnnotAddReply(text, u"a", u"b"), nullptr);
    EXPECT_EQ(error_code(), 0);

    auto* plain = static_cast<PdfWidgetAnnot*>(annot_of(doc, 5));
    // A widget without MK gives length 0 and also sets an error, so a caller can tell it from a
    // caption that is merely empty.
    EXPECT_EQ(PdfWidgetAnnotGetCaption(plain, buffer, 32), 0);
    EXPECT_EQ(error_code(), kPdfErrorInvalidAnnot);
    // The name comes from the DA string without its slash: "/ZaDb" gives four characters.
    ASSERT_EQ(PdfWidgetAnnotGetFontName(plain, buffer, 32), 4);
    // The buffer is used again by later calls, so only as many characters are compared as the call
    // reported.
    EXPECT_EQ(std::u16string(buffer, 4), u"ZaDb");
    auto* captioned = static_cast<PdfWidgetAnnot*>(annot_of(doc, 6));
    ASSERT_EQ(PdfWidgetAnnotGetCaption(captioned, buffer, 32), 2);
    EXPECT_EQ(std::u16string(buffer, 2), u"OK");
    // This widget has no DA, so there is no font name and the length is 0.
    EXPECT_EQ(PdfWidgetAnnotGetFontName(captioned, nullptr, 0), 0);
    // The enter event is read from the E entry of the widget's AA dictionary.
    PdfAction* enter = PdfWidgetAnnotGetAAction(captioned, kActionEventAnnotEnter);
    ASSERT_NE(enter, nullptr);
    EXPECT_EQ(PdfActionGetSubtype(enter), kActionJavaScript);
    // A second read gives the same object, so callers may compare action pointers.
    EXPECT_EQ(PdfWidgetAnnotGetAAction(captioned, kActionEventAnnotEnter), enter);
    EXPECT_EQ(PdfWidgetAnnotGetAAction(captioned, kActionEventAnnotExit), nullptr);
    // An event number outside the known ones is reported as malformed input, whereas the exit
    // event above is a known one that this widget just does not have.
    EXPECT_EQ(PdfWidgetAnnotGetAAction(captioned, static_cast<PdfActionEventType>(40)), nullptr);
    EXPECT_EQ(error_code(), kPdfErrorMalformedInput);
    PdfDocClose(doc);
}

} // namespace

} // namespace pdf_annot_generate_test
