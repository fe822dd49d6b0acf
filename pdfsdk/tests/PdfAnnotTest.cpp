// Annotation objects and a page's annotations: classes by Subtype, quads in
// the order files use, hits on edges, appearance streams and states, and
// the page's counts, insertion and removal.
#include "PdfCorpus.h"
#include "PdfDocTestSupport.h"

#include "annots/pdf_annot_classes.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

namespace pdf_annot_test {

namespace {

using namespace kv_test;

// Catalog (1), pages (2), page 3 with /Annots from the given objects (6 on),
// page 4 without /Annots, an empty stream 5, then the objects.
std::string annots_pdf(const std::vector<std::string>& annots, const std::string& page_annots = "")
{
    // By default the page lists all the given objects: two of them give "6 0 R 7 0 R ". A test
    // passes page_annots when some of its objects are streams or fields that do not belong in
    // Annots, or when it wants an entry that is no annotation, such as 42.
    std::string refs;
    for (std::size_t i = 0; i < annots.size(); ++i)
        refs += std::to_string(6 + i) + " 0 R ";
    // Exactly five objects come before the given ones, which is where the 6 in the references and
    // in the tests' ids comes from. A sixth fixed object would shift every id.
    std::vector<std::string> objects = {
        "<< /Type /Catalog /Pages 2 0 R >>", "<< /Type /Pages /Kids [3 0 R 4 0 R] /Count 2 >>",
        "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 200 200] /Annots [" + (page_annots.empty() ? refs : page_annots) +
            "] >>",
        "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 200 200] >>", "<< /Length 0 >>\nstream\n\nendstream"};
    objects.insert(objects.end(), annots.begin(), annots.end());
    return make_pdf(objects);
}

// Works by object number, so it also reaches an annotation that has been removed from its page or
// was not listed there.
PdfAnnot* annot_of(PdfDoc* doc, int id)
{
    return PdfDocGetAnnotFromObject(doc, PdfDocGetObjectById(doc, id));
}

std::string quad_text(const PdfQuad& q)
{
    // The corners are printed in the order the arrays use, top edge before bottom edge, so the
    // text can be compared with QuadPoints by eye. The conversion to int cuts off fractions, so
    // this suits whole coordinates.
    auto p = [](const PdfPoint& pt) { return std::to_string(int(pt.x)) + "," + std::to_string(int(pt.y)); };
    return p(q.tl) + " " + p(q.tr) + " " + p(q.bl) + " " + p(q.br);
}

std::string rect_text(const PdfRect& r)
{
    // Prints left, bottom, right, top, the order of a Rect entry. PdfRect itself is initialised as
    // left, top, right, bottom, so {20, 180, 180, 120} reads "20 120 180 180".
    return std::to_string(int(r.left)) + " " + std::to_string(int(r.bottom)) + " " + std::to_string(int(r.right)) + " " +
           std::to_string(int(r.top));
}

TEST(PdfAnnotTest, SubtypeSelectsValueMarkupAndClass)
{
    enum Kind { Plain, Link, Text, TextMarkup, Widget };
    // The last rows fix the limits of the match: /link differs from /Link in case alone, and
    // (Link) is a string and not a name. Both give kAnnotUnknown, which is a plain annotation and
    // no markup, not an error.
    const struct {
        const char* subtype;
        PdfAnnotSubtype expected;
        bool markup;
        Kind kind;
    } cases[] = {
        {"/Text", kAnnotText, true, Text},           {"/Link", kAnnotLink, false, Link},
        {"/FreeText", kAnnotFreeText, true, Plain},  {"/Square", kAnnotSquare, true, Plain},
        {"/Highlight", kAnnotHighlight, true, TextMarkup}, {"/Underline", kAnnotUnderline, true, TextMarkup},
        {"/Squiggly", kAnnotSquiggly, true, TextMarkup},   {"/StrikeOut", kAnnotStrikeOut, true, TextMarkup},
        {"/Ink", kAnnotInk, true, Plain},            {"/Popup", kAnnotPopup, false, Plain},
        {"/Widget", kAnnotWidget, false, Widget},    {"/3D", kAnnot3D, false, Plain},
        {"/Redact", kAnnotRedact, true, Plain},      {"/RichMedia", kAnnotUnknown, false, Plain},
        {"/link", kAnnotUnknown, false, Plain},      {"(Link)", kAnnotUnknown, false, Plain},
    };
    std::vector<std::string> objects;
    // Case i becomes object 6 + i, the id that the loop below uses to find it again.
    for (const auto& c : cases)
        objects.push_back(std::string("<< /Type /Annot /Subtype ") + c.subtype + " /Rect [0 0 10 10] >>");
    PdfDoc* doc = open_bytes(annots_pdf(objects));
    ASSERT_NE(doc, nullptr);
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        SCOPED_TRACE(cases[i].subtype);
        PdfAnnot* annot = annot_of(doc, 6 + static_cast<int>(i));
        ASSERT_NE(annot, nullptr);
        EXPECT_EQ(annot_of(doc, 6 + static_cast<int>(i)), annot); // one object per dictionary
        EXPECT_EQ(PdfAnnotGetSubtype(annot), cases[i].expected);
        EXPECT_EQ(PdfAnnotIsMarkup(annot), cases[i].markup);
        CPdfAnnot* object = annot_from_handle(annot);
        // The class is tested on the internal object behind the handle, since other code casts by
        // subtype and relies on the two agreeing.
        const Kind kind = dynamic_cast<CPdfLinkAnnot*>(object)         ? Link
                          : dynamic_cast<CPdfTextAnnot*>(object)       ? Text
                          : dynamic_cast<CPdfTextMarkupAnnot*>(object) ? TextMarkup
                          : dynamic_cast<CPdfWidgetAnnot*>(object)     ? Widget
                                                                       : Plain;
        EXPECT_EQ(kind, cases[i].kind);
    }
    EXPECT_EQ(PdfDocGetAnnotFromObject(doc, nullptr), nullptr);
    EXPECT_EQ(error_code(), kPdfErrorMalformedInput);
    PdfDocClose(doc);
}

TEST(PdfAnnotTest, ValidityBBoxFlagsAndKeptErrors)
{
    // The first Rect names its corners in the wrong order and must be read as 10 0 50 40. The
    // second annotation has no Rect: its box is all zeros and it counts as invalid, although it
    // still has a handle. F 6 is hidden (2) plus print (4).
    PdfDoc* doc = open_bytes(annots_pdf({"<< /Subtype /Square /Rect [50 40 10 0] /F 6 >>", "<< /Subtype /Square >>"}));
    ASSERT_NE(doc, nullptr);
    PdfAnnot* a = annot_of(doc, 6);
    PdfAnnot* b = annot_of(doc, 7);
    PdfRect r{};
    PdfAnnotGetBBox(a, &r);
    EXPECT_EQ(rect_text(r), "10 0 50 40");
    PdfAnnotGetBBox(b, &r);
    EXPECT_EQ(rect_text(r), "0 0 0 0");
    EXPECT_TRUE(PdfAnnotIsValid(a));
    EXPECT_FALSE(PdfAnnotIsValid(b));
    EXPECT_EQ(PdfAnnotGetFlags(a), kAnnotFlagHidden | kAnnotFlagPrint);
    EXPECT_TRUE(PdfAnnotSetFlags(a, kAnnotFlagPrint | kAnnotFlagReadOnly));
    // Print is 4 and read-only is 64. The old hidden bit is gone, so setting replaces the flags
    // and does not add to them.
    EXPECT_EQ(PdfAnnotGetFlags(a), 68);
    // State flags are kept apart from F: after this call PdfAnnotGetFlags still returns 68 below.
    EXPECT_TRUE(PdfAnnotSetStateFlags(a, 9));
    EXPECT_EQ(PdfAnnotGetStateFlags(a), 9);

    // Fails on purpose, to leave an error behind that the next calls can be seen to keep.
    PdfAnnotGetBBox(a, nullptr);
    ASSERT_EQ(error_code(), kPdfErrorMalformedInput);
    const PdfPoint inside{20, 20};
    EXPECT_TRUE(PdfAnnotIsValid(a));
    EXPECT_TRUE(PdfAnnotIsMarkup(a));
    EXPECT_TRUE(PdfAnnotPointInAnnot(a, &inside));
    EXPECT_EQ(error_code(), kPdfErrorMalformedInput); // these keep the last error
    // This getter resets the last error, unlike the three calls before it, so it has to come after
    // the check that the error was kept.
    EXPECT_EQ(PdfAnnotGetFlags(a), 68);
    EXPECT_EQ(error_code(), 0);
    PdfDocClose(doc);
}

TEST(PdfAnnotTest, QuadsReadAndWriteTopEdgeFirst)
{
    // Hidden (F 2): no appearance is made at look-up, which would fit Rect
    // to what it draws.
    PdfDoc* doc = open_bytes(annots_pdf({
        "<< /Subtype /Highlight /F 2 /Rect [0 0 30 30] /QuadPoints [0 10 10 10 0 0 10 0 20 30 30 30 20 20 30 20] >>",
        "<< /Subtype /Highlight /F 2 /Rect [100 100 110 110] >>",
        "<< /Subtype /Highlight /F 2 /Rect [0 0 5 5] /QuadPoints [1 2 3] >>",
    }));
    ASSERT_NE(doc, nullptr);
    auto* two = static_cast<PdfTextMarkupAnnot*>(annot_of(doc, 6));
    auto* none = static_cast<PdfTextMarkupAnnot*>(annot_of(doc, 7));
    auto* short_array = static_cast<PdfTextMarkupAnnot*>(annot_of(doc, 8));
    // QuadPoints has eight numbers to a quad, so index 1 of the first annotation starts at the
    // ninth number, 20 30. Where no quad exists at an index, the corners of the Rect are returned:
    // [100 100 110 110] gives 100,110 110,110 100,100 110,100.
    const struct {
        PdfTextMarkupAnnot* annot;
        int index;
        const char* quad;
    } reads[] = {
        {two, 0, "0,10 10,10 0,0 10,0"},
        {two, 1, "20,30 30,30 20,20 30,20"},
        {two, 3, "0,30 30,30 0,0 30,0"}, // past the end: the Rect
        {none, 0, "100,110 110,110 100,100 110,100"},
    };
    for (const auto& c : reads) {
        PdfQuad q{};
        PdfTextMarkupAnnotGetQuad(c.annot, c.index, &q);
        EXPECT_EQ(quad_text(q), c.quad);
    }
    // Sixteen numbers make two quads. Without QuadPoints the Rect stands in and counts as one, but
    // an array of three numbers holds no full quad and counts as none, so a missing array and a
    // short one differ.
    EXPECT_EQ(PdfTextMarkupAnnotGetNumQuads(two), 2);
    EXPECT_EQ(PdfTextMarkupAnnotGetNumQuads(none), 1);
    EXPECT_EQ(PdfTextMarkupAnnotGetNumQuads(short_array), 0);

    // A quad added reads back as written, and Rect grows over it.
    const PdfQuad added{{150, 160}, {170, 160}, {150, 150}, {170, 150}};
    ASSERT_TRUE(PdfTextMarkupAnnotAddQuad(none, &added));
    // The count stays at 1: the Rect that stood in for a quad is not written out, and the added
    // quad becomes the first real one.
    ASSERT_EQ(PdfTextMarkupAnnotGetNumQuads(none), 1);
    PdfQuad q{};
    PdfTextMarkupAnnotGetQuad(none, 0, &q);
    EXPECT_EQ(quad_text(q), quad_text(added));
    PdfRect r{};
    PdfAnnotGetBBox(static_cast<PdfAnnot*>(none), &r);
    // The union of the old Rect, 100 100 110 110, and the quad's bounds, 150 150 170 160.
    EXPECT_EQ(rect_text(r), "100 100 170 160");

    // Removing keeps the Rect's extent: it is widened, never shrunk.
    ASSERT_TRUE(PdfTextMarkupAnnotRemoveQuad(two, 0));
    PdfAnnotGetBBox(static_cast<PdfAnnot*>(two), &r);
    EXPECT_EQ(rect_text(r), "0 0 30 30");
    // The second quad has moved down to index 0, so a caller removing several quads by index must
    // allow for the shift.
    PdfTextMarkupAnnotGetQuad(two, 0, &q);
    EXPECT_EQ(quad_text(q), "20,30 30,30 20,20 30,20");
    ASSERT_TRUE(PdfTextMarkupAnnotRemoveQuad(two, 0));
    // Gives 0 and not the 1 of an annotation without QuadPoints, so removing the last quad does
    // not bring the Rect back as a quad.
    EXPECT_EQ(PdfTextMarkupAnnotGetNumQuads(two), 0);
    PdfAnnotGetBBox(static_cast<PdfAnnot*>(two), &r);
    EXPECT_EQ(rect_text(r), "0 0 30 30");
    PdfDocClose(doc);
}

TEST(PdfAnnotTest, HitsCountEdgesAndNormaliseRectangles)
{
    // Both highlights have a Rect far larger than their quads. That separates a hit on a quad from
    // a hit on the Rect: 50,50 is inside the Rect but outside the quad. The third has four
    // numbers, no full quad, so not even 0,0 hits it.
    PdfDoc* doc = open_bytes(annots_pdf({
        "<< /Subtype /Square /Rect [10 10 20 20] >>",
        "<< /Subtype /Highlight /Rect [0 0 100 100] /QuadPoints [0 10 10 10 0 0 10 0] >>",
        "<< /Subtype /Highlight /Rect [0 0 100 100] /QuadPoints [0 0 1 1] >>",
    }));
    ASSERT_NE(doc, nullptr);
    PdfAnnot* square = annot_of(doc, 6);
    PdfAnnot* quads = annot_of(doc, 7);
    PdfAnnot* broken = annot_of(doc, 8);
    // The edges belong to the area, so 10,10 and 20,15 hit, and there is no tolerance wide enough
    // to let 20.01 in.
    const struct {
        PdfAnnot* annot;
        PdfPoint point;
        bool hit;
    } points[] = {
        {square, {10, 10}, true}, {square, {20, 15}, true}, {square, {20.01f, 15}, false},
        {quads, {5, 5}, true},    {quads, {50, 50}, false}, {broken, {0, 0}, false},
    };
    for (const auto& c : points) {
        SCOPED_TRACE(std::to_string(c.point.x) + "," + std::to_string(c.point.y));
        EXPECT_EQ(PdfAnnotPointInAnnot(c.annot, &c.point), c.hit);
    }
    // The rectangle need not lie wholly inside: {9, 20, 20, 10} sticks out by 1 of its width of 11
    // and still counts. Lying half outside, like {5, 20, 15, 10}, is too much, and so is enclosing
    // the square, like {0, 40, 30, 0}. A rectangle without width is not in the annotation either.
    const struct {
        PdfRect rect; // left, top, right, bottom
        bool in;
    } rects[] = {
        {{10, 20, 20, 10}, true},    {{10, 20, 20, 10.5f}, true},  {{10, 10, 20, 20}, true}, // inverted: the same area
        {{10, 20, 10, 10}, false},   {{5, 20, 15, 10}, false},     {{100, 300, 120, 200}, false},
        {{11, 20, 20, 10}, true},    {{9, 20, 20, 10}, true},      {{0, 40, 30, 0}, false},
    };
    for (const auto& c : rects) {
        SCOPED_TRACE(rect_text(c.rect));
        EXPECT_EQ(PdfAnnotRectInAnnot(square, &c.rect), c.in);
    }
    PdfDocClose(doc);
}

TEST(PdfAnnotTest, AppearanceStreamsFollowModesAndStates)
{
    const std::string on_off = "/N << /On 9 0 R /Off 10 0 R >>";
    // The ids follow the list: 6 the square, 7 and 8 widgets, 9 and 10 the On and Off streams, 11
    // a widget whose parent is the field 13, 12 a widget with AS, 14 the stamp. The page's Annots
    // is given by hand to leave out the streams and the field.
    PdfDoc* doc = open_bytes(annots_pdf(
        {
            "<< /Subtype /Square /Rect [0 0 10 10] /AP << /N 9 0 R /D 10 0 R >> >>",
            "<< /Subtype /Widget /Rect [0 0 10 10] /AP << " + on_off + " >> /V /On >>",
            "<< /Subtype /Widget /Rect [0 0 10 10] /AP << " + on_off + " >> /V /Maybe >>",
            "<< /Length 0 >>\nstream\n\nendstream",
            "<< /Length 0 >>\nstream\n\nendstream",
            "<< /Subtype /Widget /Rect [0 0 10 10] /AP << " + on_off + " >> /Parent 13 0 R >>",
            "<< /Subtype /Widget /Rect [0 0 10 10] /AP << " + on_off + " >> /AS /Off /V /On >>",
            "<< /V /On >>",
            // A subtype without a generator keeps having no appearance.
            "<< /Subtype /Stamp /Rect [0 0 10 10] >>",
        },
        "6 0 R 7 0 R 8 0 R 11 0 R 12 0 R 14 0 R"));
    ASSERT_NE(doc, nullptr);
    // The two streams have the same content, so the cases compare objects and not what they draw.
    PdsObject* on = PdfDocGetObjectById(doc, 9);
    PdsObject* off = PdfDocGetObjectById(doc, 10);
    // The square has no rollover entry, so that mode falls back to N, as does the unknown mode 7.
    // For a state dictionary AS decides first (12 is Off despite V /On), then V (7), then the
    // parent's V (11). A value that names no state, like /Maybe in 8, ends at Off.
    const struct {
        int id;
        PdfAnnotAppearanceMode mode;
        PdsObject* expected;
    } cases[] = {
        {6, kAppearanceNormal, on},  {6, kAppearanceDown, off}, {6, kAppearanceRollover, on}, {6, 7, on},
        {7, kAppearanceNormal, on},  {8, kAppearanceNormal, off}, {11, kAppearanceNormal, on},
        {12, kAppearanceNormal, off}, {14, kAppearanceNormal, nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.id) + " mode " + std::to_string(c.mode));
        EXPECT_EQ(static_cast<PdsObject*>(PdfAnnotGetAppearanceXObject(annot_of(doc, c.id), c.mode)), c.expected);
    }
    // Setting replaces a state dictionary by the stream; unknown modes write N.
    PdfAnnot* states = annot_of(doc, 7);
    ASSERT_TRUE(PdfAnnotSetAppearanceFromXObject(states, static_cast<PdsStream*>(off), 7));
    EXPECT_EQ(static_cast<PdsObject*>(PdfAnnotGetAppearanceXObject(states, kAppearanceNormal)), off);
    PdfAnnot* bare = annot_of(doc, 14);
    ASSERT_TRUE(PdfAnnotSetAppearanceFromXObject(bare, static_cast<PdsStream*>(on), kAppearanceDown));
    EXPECT_EQ(static_cast<PdsObject*>(PdfAnnotGetAppearanceXObject(bare, kAppearanceDown)), on);
    // The fallback runs one way: a missing mode is answered by N, but a missing N is not answered
    // by the D that was just set.
    EXPECT_EQ(PdfAnnotGetAppearanceXObject(bare, kAppearanceNormal), nullptr);
    EXPECT_FALSE(PdfAnnotSetAppearanceFromXObject(bare, nullptr, kAppearanceNormal));
    EXPECT_EQ(error_code(), kPdfErrorMalformedInput);
    PdfDocClose(doc);
}

TEST(PdfAnnotTest, AppearanceRecordKeepsWhatTheDictionaryLacks)
{
    // The starting values are chosen to be unusual, so that a field which is overwritten with a
    // default shows up as a difference.
    const PdfAnnotAppearance given{{1, 2, 3}, kFillTypeSolid, {4, 5, 6}, 7, kBorderInset, 0.5f, 9, kTextAlignmentJustify};
    // Colour components are scaled to 255 and rounded, so 0.5 gives 128, and the two-component /C
    // [1 0] gives black. With an MK that holds just BG, the border turns black and not the red of
    // C. CA 3 is limited to 1. Values that leave the record alone are Q 0, a width W of 0, the
    // unknown style X, a font size of 0 and a DA that cannot be parsed. A dash array in Border
    // selects the dashed style.
    const struct {
        const char* entries;
        PdfAnnotAppearance expected;
    } cases[] = {
        {"", given},
        {"/C [1 0 0] /MK << /BG [0 0 1] >>",
         {{0, 0, 255}, kFillTypeSolid, {0, 0, 0}, 7, kBorderInset, 0.5f, 9, kTextAlignmentJustify}},
        {"/C [0.5] /IC [0 1 0] /CA 0",
         {{0, 255, 0}, kFillTypeSolid, {128, 128, 128}, 7, kBorderInset, 0, 9, kTextAlignmentJustify}},
        {"/C [1 0] /Border [0 0 2] /CA 3 /Q 0",
         {{1, 2, 3}, kFillTypeSolid, {0, 0, 0}, 2, kBorderInset, 1, 9, kTextAlignmentJustify}},
        {"/Border [0 0 2 [3]] /Q 1", {{1, 2, 3}, kFillTypeSolid, {4, 5, 6}, 2, kBorderDashed, 0.5f, 9, kTextAlignmentCenter}},
        {"/BS << /W 0 /S /U >> /Q 2", {{1, 2, 3}, kFillTypeSolid, {4, 5, 6}, 7, kBorderUnderline, 0.5f, 9, kTextAlignmentRight}},
        {"/BS << /W 3 /S /X >> /DA (/Helv 12 Tf 0 g)",
         {{1, 2, 3}, kFillTypeSolid, {4, 5, 6}, 3, kBorderInset, 0.5f, 12, kTextAlignmentJustify}},
        {"/DA (/Helv 0 Tf)", given},
        {"/DA (] Tf [[)", given},
    };
    std::vector<std::string> objects;
    for (const auto& c : cases)
        objects.push_back(std::string("<< /Subtype /Widget /Rect [0 0 10 10] ") + c.entries + " >>");
    PdfDoc* doc = open_bytes(annots_pdf(objects));
    ASSERT_NE(doc, nullptr);
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        SCOPED_TRACE(cases[i].entries);
        // Each case starts from a new copy of the given values, because the call writes into a
        // record the caller has already filled and leaves the rest as it was.
        PdfAnnotAppearance got = given;
        PdfAnnotGetAppearance(annot_of(doc, 6 + static_cast<int>(i)), &got);
        // Also holds for the DA that cannot be parsed: bad content in the dictionary is passed
        // over and not reported.
        ASSERT_EQ(error_code(), 0);
        const PdfAnnotAppearance& e = cases[i].expected;
        // The whole-number fields are compared as one list, so a failure prints them together; the
        // floats need the tolerant comparison below.
        EXPECT_EQ(std::vector<int>({got.fill_color.r, got.fill_color.g, got.fill_color.b, got.border_color.r,
                                    got.border_color.g, got.border_color.b, got.fill_type, got.border, got.text_align}),
                  std::vector<int>({e.fill_color.r, e.fill_color.g, e.fill_color.b, e.border_color.r, e.border_color.g,
                                    e.border_color.b, e.fill_type, e.border, e.text_align}));
        EXPECT_FLOAT_EQ(got.border_width, e.border_width);
        EXPECT_FLOAT_EQ(got.opacity, e.opacity);
        EXPECT_FLOAT_EQ(got.font_size, e.font_size);
    }
    PdfAnnotGetAppearance(annot_of(doc, 6), nullptr);
    EXPECT_EQ(error_code(), kPdfErrorMalformedInput);
    PdfDocClose(doc);
}

// Both callbacks write to one list, so the test sees the order of the events as well as their
// number.
std::vector<int> g_events;
void on_will_remove(void*) { g_events.push_back(kEventPageWillRemoveAnnot); }
void on_did_remove(void*) { g_events.push_back(kEventPageDidRemoveAnnot); }

TEST(PdfAnnotTest, PageCreatesAddsAndRemovesAnnotations)
{
    // The number 42 in Annots takes up an index and counts, so the page reports two annotations.
    // Asking for it gives null without an error, while index 2, past the end, gives null with one.
    // Callers need the error code to tell the two apart.
    PdfDoc* doc = open_bytes(annots_pdf({"<< /Subtype /Square /Rect [0 0 10 10] >>"}, "6 0 R 42"));
    ASSERT_NE(doc, nullptr);
    PdfPage* page = PdfDocAcquirePage(doc, 0);
    PdfPage* bare = PdfDocAcquirePage(doc, 1);
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(PdfPageGetNumAnnots(page), 2);
    EXPECT_EQ(PdfPageGetAnnot(page, 0), annot_of(doc, 6));
    EXPECT_EQ(PdfPageGetAnnot(page, 1), nullptr); // a number entry is no annotation
    EXPECT_EQ(error_code(), 0);
    EXPECT_EQ(PdfPageGetAnnot(page, 2), nullptr);
    EXPECT_EQ(error_code(), kPdfErrorIndexOutOfBounds);
    EXPECT_EQ(PdfPageGetNumAnnots(bare), 0);

    // The order is left, top, right, bottom.
    const PdfRect rect{20, 180, 180, 120};
    PdfAnnot* created = PdfPageCreateAnnot(bare, kAnnotSquare, &rect);
    ASSERT_NE(created, nullptr);
    EXPECT_EQ(PdfPageGetNumAnnots(bare), 0); // not on the page until added
    EXPECT_EQ(PdfAnnotGetSubtype(created), kAnnotSquare);
    // A new annotation starts with the print flag set, value 4.
    EXPECT_EQ(PdfAnnotGetFlags(created), 4);
    PdsDictionary* dict = PdfAnnotGetObject(created);
    // P is already set at creation, before the annotation is on the page, so P alone does not
    // prove that a page lists it.
    EXPECT_EQ(static_cast<PdsObject*>(PdsDictionaryGetDictionary(dict, u"P")),
              static_cast<PdsObject*>(PdfPageGetObject(bare)));
    PdfRect box{};
    PdfAnnotGetBBox(created, &box);
    EXPECT_EQ(rect_text(box), "20 120 180 180");
    EXPECT_EQ(PdfPageCreateAnnot(bare, kAnnotSquare, nullptr), nullptr);
    EXPECT_EQ(error_code(), kPdfErrorMalformedInput);

    // Page 4 has no Annots at all, so adding has to create the array first.
    ASSERT_TRUE(PdfPageAddAnnot(bare, -1, created));
    EXPECT_EQ(PdfPageGetNumAnnots(bare), 1);
    EXPECT_EQ(PdfPageGetAnnot(bare, 0), created);
    // Past the end the gap fills with nulls.
    ASSERT_TRUE(PdfPageAddAnnot(bare, 5, created));
    EXPECT_EQ(PdfPageGetNumAnnots(bare), 6);
    EXPECT_EQ(PdfPageGetAnnot(bare, 5), created);
    EXPECT_EQ(PdfPageGetAnnot(bare, 3), nullptr);
    EXPECT_FALSE(PdfPageAddAnnot(bare, 0, nullptr));
    EXPECT_EQ(error_code(), kPdfErrorMalformedInput);

    ASSERT_TRUE(PdfSDKRegisterEvent(GetPdfSDK(), kEventPageWillRemoveAnnot, on_will_remove, nullptr));
    ASSERT_TRUE(PdfSDKRegisterEvent(GetPdfSDK(), kEventPageDidRemoveAnnot, on_did_remove, nullptr));
    // The list is global, so it is emptied before the first removal that is watched.
    g_events.clear();
    // The index is checked before anything is announced: a removal that fails sends neither event.
    EXPECT_FALSE(PdfPageRemoveAnnot(page, 2, 0));
    EXPECT_EQ(error_code(), kPdfErrorIndexOutOfBounds);
    EXPECT_TRUE(g_events.empty());
    ASSERT_TRUE(PdfPageRemoveAnnot(page, 1, 0)); // no dictionary: removed without events
    EXPECT_TRUE(g_events.empty());
    ASSERT_TRUE(PdfPageRemoveAnnot(page, 0, 0));
    EXPECT_EQ(g_events, (std::vector<int>{kEventPageWillRemoveAnnot, kEventPageDidRemoveAnnot}));
    EXPECT_EQ(PdfPageGetNumAnnots(page), 0);
    EXPECT_TRUE(PdfAnnotIsValid(annot_of(doc, 6))); // the object outlives its removal
    // The callbacks are registered on the shared SDK, so removals in later tests would still reach
    // them if they stayed. The same function and data pointer as at registration are passed.
    PdfSDKUnregisterEvent(GetPdfSDK(), kEventPageWillRemoveAnnot, on_will_remove, nullptr);
    PdfSDKUnregisterEvent(GetPdfSDK(), kEventPageDidRemoveAnnot, on_did_remove, nullptr);
    PdfPageRelease(page);
    PdfPageRelease(bare);
    PdfDocClose(doc);
}

TEST(PdfAnnotTest, PageHitsCountQuadsInAnnotsOrder)
{
    // The two quads of the highlight overlap: one spans 0 to 40, the other 10 to 50, both ways.
    // The point 20,20 lies in both, and 50,50 is a corner of the second. The point 90,90 is inside
    // the highlight's Rect but in no quad, so nothing is hit.
    PdfDoc* doc = open_bytes(annots_pdf({
        "<< /Subtype /Square /Rect [0 0 50 50] >>",
        "<< /Subtype /Highlight /Rect [0 0 100 100] /QuadPoints [0 40 40 40 0 0 40 0 10 50 50 50 10 10 50 10] >>",
        "<< /Subtype /Square /Rect [60 60 70 70] >>",
    }));
    ASSERT_NE(doc, nullptr);
    PdfPage* page = PdfDocAcquirePage(doc, 0);
    ASSERT_NE(page, nullptr);
    PdfAnnot* square = annot_of(doc, 6);
    PdfAnnot* quads = annot_of(doc, 7);
    PdfAnnot* far = annot_of(doc, 8);
    const struct {
        PdfPoint point;
        std::vector<PdfAnnot*> hits; // by hit number
    } points[] = {
        {{20, 20}, {square, quads, quads}}, // two quads: two hits
        {{50, 50}, {square, quads}},        // on the edges
        {{70, 65}, {far}},
        {{90, 90}, {}},
    };
    for (const auto& c : points) {
        SCOPED_TRACE(std::to_string(c.point.x) + "," + std::to_string(c.point.y));
        EXPECT_EQ(PdfPageGetNumAnnotsAtPoint(page, &c.point), static_cast<int>(c.hits.size()));
        // Goes one step past the last hit, where null is expected. With three hits the limit of 3
        // ends the loop before that step.
        for (std::size_t i = 0; i <= c.hits.size() && i < 3; ++i)
            EXPECT_EQ(PdfPageGetAnnotAtPoint(page, &c.point, static_cast<int>(i)),
                      i < c.hits.size() ? c.hits[i] : nullptr);
    }
    const PdfPoint origin{0, 0};
    // Two hits lie at the origin, the square and the first quad, so hit number 3 is out of range
    // and sets the error.
    EXPECT_EQ(PdfPageGetAnnotAtPoint(page, &origin, 3), nullptr);
    EXPECT_EQ(error_code(), kPdfErrorIndexOutOfBounds);
    const PdfRect touching{70, 80, 80, 60}; // shares only an edge with the far square
    EXPECT_EQ(PdfPageGetNumAnnotsAtRect(page, &touching), 0);
    // Top and bottom are swapped, and the area is still read as 65 to 75 by 60 to 80. It covers
    // just part of the far square, and that is enough here: the page asks for an overlap, where
    // PdfAnnotRectInAnnot refuses a rectangle that lies half outside.
    const PdfRect inverted{65, 60, 75, 80};
    EXPECT_EQ(PdfPageGetNumAnnotsAtRect(page, &inverted), 1);
    EXPECT_EQ(PdfPageGetAnnotAtRect(page, &inverted, 0), far);
    EXPECT_EQ(PdfPageGetAnnotAtRect(page, &inverted, 7), nullptr);
    EXPECT_EQ(PdfPageGetNumAnnotsAtPoint(page, nullptr), 0);
    EXPECT_EQ(error_code(), kPdfErrorMalformedInput);
    PdfPageRelease(page);
    PdfDocClose(doc);

    doc = open_bytes(annots_pdf({"<< /Subtype /Square /Rect [0 0 50 50] >>"}, "6 0 R 42"));
    page = PdfDocAcquirePage(doc, 0);
    // The square does lie under the origin, but one entry that is no annotation makes the whole
    // count fail with 0 and an error. A zero from this call therefore means "no hits" only when no
    // error is set.
    EXPECT_EQ(PdfPageGetNumAnnotsAtPoint(page, &origin), 0);
    EXPECT_EQ(error_code(), kPdfErrorInvalidAnnot);
    EXPECT_EQ(PdfPageGetAnnotAtPoint(page, &origin, 0), annot_of(doc, 6)); // look-ups pass such entries by
    PdfPageRelease(page);
    PdfDocClose(doc);
}

std::vector<std::string> g_changes;
void on_will_change(void*) { g_changes.push_back("will"); }
void on_did_change(void*) { g_changes.push_back("did"); }

TEST(PdfAnnotTest, ChangeNotificationsNeedAKey)
{
    PdfDoc* doc = open_bytes(annots_pdf({"<< /Subtype /Square /Rect [0 0 50 50] >>"}));
    ASSERT_NE(doc, nullptr);
    PdfAnnot* annot = annot_of(doc, 6);
    ASSERT_TRUE(PdfSDKRegisterEvent(GetPdfSDK(), kEventAnnotWillChange, on_will_change, nullptr));
    ASSERT_TRUE(PdfSDKRegisterEvent(GetPdfSDK(), kEventAnnotDidChange, on_did_change, nullptr));
    // Emptied first because the list outlives the test.
    g_changes.clear();
    PdfAnnotNotifyWillChange(annot, u"C");
    PdfAnnotNotifyDidChange(annot, u"C", 0);
    // The last argument is an error code: a change that failed is announced as finished too, so a
    // listener that saw "will" also gets its "did".
    PdfAnnotNotifyDidChange(annot, u"C", 1);
    PdfAnnotNotifyWillChange(annot, nullptr);
    EXPECT_EQ(error_code(), kPdfErrorMalformedInput);
    PdfAnnotNotifyDidChange(annot, nullptr, 0);
    EXPECT_EQ(error_code(), kPdfErrorMalformedInput);
    // Five calls give three entries, since the two without a key stop at the error and reach no
    // listener.
    EXPECT_EQ(g_changes, (std::vector<std::string>{"will", "did", "did"}));
    PdfSDKUnregisterEvent(GetPdfSDK(), kEventAnnotWillChange, on_will_change, nullptr);
    PdfSDKUnregisterEvent(GetPdfSDK(), kEventAnnotDidChange, on_did_change, nullptr);
    PdfDocClose(doc);
}

TEST(PdfAnnotTest, CorpusAnnotationsReadWithKnownSubtypes)
{
    // The corpus is optional, so a checkout without it skips this test and does not fail.
    const std::filesystem::path corpus = corpus_dir();
    if (corpus.empty() || !std::filesystem::is_directory(corpus / "annots"))
        GTEST_SKIP() << "no corpus";
    int annots = 0;
    for (const auto& entry : std::filesystem::directory_iterator(corpus / "annots")) {
        if (entry.path().extension() != ".pdf")
            continue;
        SCOPED_TRACE(entry.path().filename().string());
        const std::u16string path = wide(entry.path().string());
        PdfDoc* doc = PdfSDKOpenDoc(GetPdfSDK(), path.c_str(), nullptr);
        ASSERT_NE(doc, nullptr);
        for (int p = 0; p < PdfDocGetNumPages(doc); ++p) {
            PdfPage* page = PdfDocAcquirePage(doc, p);
            ASSERT_NE(page, nullptr);
            for (int i = 0; i < PdfPageGetNumAnnots(page); ++i) {
                PdfAnnot* annot = PdfPageGetAnnot(page, i);
                // Checked before the null test below: a null annotation is acceptable for an entry
                // that is no dictionary, but not as the result of an error.
                ASSERT_EQ(error_code(), 0);
                if (!annot)
                    continue;
                // Rich media is no subtype of ours.
                if (entry.path().filename().string().find("multimedia") == std::string::npos) {
                    EXPECT_NE(PdfAnnotGetSubtype(annot), kAnnotUnknown);
                }
                ++annots;
                // Squiggly annotations go on to the quad check; the others are done once they are
                // counted. The cast below relies on this subtype having the text markup class.
                if (PdfAnnotGetSubtype(annot) != kAnnotSquiggly)
                    continue;
                auto* markup = static_cast<PdfTextMarkupAnnot*>(annot);
                for (int k = 0; k < PdfTextMarkupAnnotGetNumQuads(markup); ++k) {
                    PdfQuad q{};
                    PdfTextMarkupAnnotGetQuad(markup, k, &q);
                    // In these files the first two points must form the upper edge. If the corners
                    // were taken in another order, a top corner would come out level with or below
                    // its bottom one.
                    EXPECT_GT(q.tl.y, q.bl.y);
                    EXPECT_GT(q.tr.y, q.br.y);
                }
            }
            PdfPageRelease(page);
        }
        PdfDocClose(doc);
    }
    // Without this a folder that holds no PDF, or files whose pages list no annotations, would
    // pass without having checked anything.
    EXPECT_GT(annots, 0);
}

} // namespace

} // namespace pdf_annot_test
