// Redaction through the flat interface, on small pages the tests write:
// what lies under a box is gone from the objects and from the saved file,
// what lies beside it stays where it was.
#include "PdfCorpus.h"
#include "PdfDocTestSupport.h"
#include "PdfMuPdfRender.h"
#include "PdfToolRender.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <optional>
#include <string>
#include <vector>

namespace pdf_redaction_test {

namespace {

using namespace kv_test;

// /Length counts the data alone; the line break before endstream is outside it. The dictionary
// entries passed in must not carry a /Length of their own.
std::string stream_object(const std::string& dict, const std::string& data)
{
    return "<< " + dict + " /Length " + std::to_string(data.size()) + " >>\nstream\n" + data + "\nendstream";
}

// A 4 x 4 image of one colour (hex RRGGBB), as ASCII hex.
std::string image_object(const std::string& color, const std::string& extra = "")
{
    std::string hex;
    // Sixteen pixels of six digits make 96 hex digits; the > added below is the filter's end mark.
    for (int i = 0; i < 16; ++i)
        hex += color;
    return stream_object("/Type /XObject /Subtype /Image /Width 4 /Height 4 /ColorSpace /DeviceRGB "
                         "/BitsPerComponent 8 /Filter /ASCIIHexDecode " + extra,
                         hex + ">");
}

// Pages 200 x 200 (objects 3, 4, ...), each with its content; then
// Helvetica as /F1, the image as /Im1 and the further objects, numbered
// on from there. Every page has the annotations its entry names.
struct Fixture {
    // One page per entry. Object numbers follow from its size, so fill it before asking
    // first_extra().
    std::vector<std::string> contents;
    // May be shorter than contents: the pages beyond its end get an empty /Annots array.
    std::vector<std::string> annots; // per page: the /Annots array's entries
    std::string image = image_object("FF0000");
    std::vector<std::string> extra;
    // Goes inside the /XObject dictionary beside /Im1, so it takes entries such as a name and a
    // reference to a form.
    std::string resources_extra;
    std::string other_resources; // further categories of the page resources
    std::string content_dict;    // entries of every content stream's dictionary

    // The number of extra[0]: catalog 1, page tree 2, then the pages, their contents, the font and
    // the image. One page gives 3 + 2 + 2 = 7, two pages give 9.
    int first_extra() const { return 3 + 2 * static_cast<int>(contents.size()) + 2; }
    std::string bytes() const
    {
        const int pages = static_cast<int>(contents.size());
        // Pages and content streams come first, so with one page the font is 5 and the image 6,
        // with two pages 7 and 8.
        const int font = 3 + 2 * pages;
        // References are written as plain numbers, so the order of the pushes below is the
        // numbering. An object put in between would shift the font, the image and first_extra().
        std::vector<std::string> objects = {"<< /Type /Catalog /Pages 2 0 R >>"};
        std::string kids;
        for (int i = 0; i < pages; ++i)
            kids += std::to_string(3 + i) + " 0 R ";
        objects.push_back("<< /Type /Pages /Kids [" + kids + "] /Count " + std::to_string(pages) + " >>");
        const std::string resources = "<< /Font << /F1 " + std::to_string(font) + " 0 R >> /XObject << /Im1 " +
                                      std::to_string(font + 1) + " 0 R " + resources_extra + " >> " +
                                      other_resources + " >>";
        for (int i = 0; i < pages; ++i)
            objects.push_back("<< /Type /Page /Parent 2 0 R /MediaBox [0 0 200 200] /Contents " +
                              std::to_string(3 + pages + i) + " 0 R /Resources " + resources + " /Annots [" +
                              (static_cast<std::size_t>(i) < annots.size() ? annots[static_cast<std::size_t>(i)] : "") +
                              "] >>");
        // The data is written as it stands. A /Filter in content_dict declares an encoding but
        // does not apply it.
        for (const std::string& content : contents)
            objects.push_back(stream_object(content_dict, content));
        objects.push_back("<< /Type /Font /Subtype /Type1 /BaseFont /Helvetica >>");
        objects.push_back(image);
        objects.insert(objects.end(), extra.begin(), extra.end());
        return make_pdf(objects);
    }
};

std::string redact_annot(const std::string& rect, const std::string& extra = "")
{
    return "<< /Type /Annot /Subtype /Redact /Rect [" + rect + "] " + extra + " >>";
}

// Narrows UTF-16 to bytes by dropping the high half, which suits the ASCII text of these pages.
// The length is clamped to 0..256, so neither a negative result nor one larger than the buffer
// runs past it.
std::string text_of(PdsPageObject* object)
{
    auto* text = reinterpret_cast<PdsText*>(object);
    std::u16string buffer(256, u'\0');
    const int n = PdsTextGetText(text, buffer.data(), static_cast<int>(buffer.size()));
    return std::string(buffer.begin(), buffer.begin() + std::max(0, std::min(n, 256)));
}

// A page held together with its content. There is no destructor to release it: whoever calls
// objects_of gives the reference back with PdfPageRelease(o.page) after the last use of the
// objects.
struct Objects {
    PdfPage* page;
    PdsContent* content;
    int count() const { return PdsContentGetNumObjects(content); }
    PdsPageObject* at(int i) const { return PdsContentGetObject(content, i); }
    int kind(int i) const { return PdsPageObjectGetObjectType(at(i)); }
};

Objects objects_of(PdfDoc* doc, int page)
{
    PdfPage* p = PdfDocAcquirePage(doc, page);
    return Objects{p, PdfPageGetContent(p)};
}

// Every character's box of the text objects of page 0, in order.
std::vector<std::pair<char, PdfRect>> glyphs(PdfDoc* doc)
{
    std::vector<std::pair<char, PdfRect>> out;
    Objects o = objects_of(doc, 0);
    // Looks at the page's top-level objects alone. Forms are skipped, so neither the overlay a
    // redaction leaves nor text inside a form is counted.
    for (int i = 0; i < o.count(); ++i) {
        if (o.kind(i) != kPdsPageText)
            continue;
        auto* text = reinterpret_cast<PdsText*>(o.at(i));
        const std::string chars = text_of(o.at(i));
        for (int c = 0; c < PdsTextGetNumChars(text); ++c) {
            PdfRect box{};
            PdsTextGetCharBBox(text, c, &box);
            // Pairs the c-th character with the c-th box, which needs one UTF-16 unit per glyph,
            // as with the plain letters used here.
            out.emplace_back(chars[static_cast<std::size_t>(c)], box);
        }
    }
    PdfPageRelease(o.page);
    return out;
}

// Runs without a cancel callback. The annots flag asks for other annotations that overlap a
// redaction to be removed as well.
bool apply(PdfDoc* doc, bool annots = false)
{
    return PdfRedactorApply(PdfDocGetRedactor(doc), annots, nullptr, nullptr);
}

// Every file saved here also goes through the qpdf check. The expectations are not fatal, so the
// path comes back even after a failure, and the document stays open for the caller to close.
std::string saved(PdfDoc* doc, const TempDir& dir, const std::string& name = "out.pdf", PdfSaveFlags flags = kSaveFull)
{
    const std::string path = dir.file(name);
    EXPECT_TRUE(PdfDocSave(doc, wide(path).c_str(), flags));
    EXPECT_TRUE(qpdf_check(path));
    return path;
}

// The RGB pixel at x, y (y from the top) of a drawing.
std::array<int, 3> pixel(const Pixels& p, int x, int y)
{
    // Rows are packed without padding, three bytes a pixel: in a drawing 200 wide, (30, 170)
    // starts at (170 * 200 + 30) * 3 = 102090. There is no bounds check, so x and y must lie
    // inside. Tests pass 200 - y for a page height y, at one pixel per unit.
    const std::size_t at = (static_cast<std::size_t>(y) * static_cast<std::size_t>(p.w) + x) * 3;
    return {p.rgb[at], p.rgb[at + 1], p.rgb[at + 2]};
}

// Six glyphs on a baseline at y = 100, starting at x = 20. Many tests count on the six and place
// their boxes around this line.
const std::string kLine = "BT /F1 20 Tf 20 100 Td (ABCDEF) Tj ET\n";

TEST(PdfRedactionTest, EmptyListTakesEveryRedactAnnotationAndAListIgnoresOtherSubtypes)
{
    struct Case {
        const char* name;
        bool list_square; // the list holds only the Square annotation
        int annots_left;
        bool text_kept;
    };
    // With an empty list the Redact annotation is applied and goes, leaving the Square and no
    // glyphs. With just the Square listed there is nothing to redact, so both annotations and the
    // six glyphs stay.
    const Case cases[] = {{"empty list", false, 1, false}, {"a Square in the list", true, 2, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Fixture f;
        f.contents = {kLine};
        f.annots = {std::to_string(f.first_extra()) + " 0 R " + std::to_string(f.first_extra() + 1) + " 0 R"};
        f.extra = {redact_annot("0 0 200 200"), "<< /Type /Annot /Subtype /Square /Rect [0 0 200 200] >>"};
        PdfDoc* doc = open_bytes(f.bytes());
        ASSERT_NE(doc, nullptr);
        PdfRedactor* redactor = PdfDocGetRedactor(doc);
        ASSERT_NE(redactor, nullptr);
        if (c.list_square) {
            // The Square is the second extra object, hence first_extra() + 1.
            EXPECT_TRUE(PdfRedactorAddRedaction(redactor, PdfDocGetAnnotFromObject(doc, PdfDocGetObjectById(doc, f.first_extra() + 1))));
        }
        EXPECT_EQ(PdfRedactorGetNumRedactions(redactor), c.list_square ? 1 : 0);
        EXPECT_TRUE(apply(doc));
        PdfPage* page = PdfDocAcquirePage(doc, 0);
        EXPECT_EQ(PdfPageGetNumAnnots(page), c.annots_left);
        PdfPageRelease(page);
        EXPECT_EQ(glyphs(doc).size(), c.text_kept ? 6u : 0u);
        // A run neither empties the list nor fills it with the annotations it found on the pages.
        EXPECT_EQ(PdfRedactorGetNumRedactions(redactor), c.list_square ? 1 : 0);
        PdfDocClose(doc);
    }
}

TEST(PdfRedactionTest, AGlyphTouchingTheEdgeGoesAndTheGlyphsAfterItStayInPlace)
{
    // The untouched line is measured first, so that the box can be placed from the glyph boxes the
    // library itself reports instead of from assumed font widths.
    Fixture probe;
    probe.contents = {kLine};
    PdfDoc* doc = open_bytes(probe.bytes());
    const auto before = glyphs(doc);
    PdfDocClose(doc);
    ASSERT_EQ(before.size(), 6u);
    // A box from C's left edge to just short of D's: C's box touches it.
    const PdfRect c = before[2].second;
    const PdfRect d = before[3].second;
    ASSERT_LT(c.left + 0.5f, d.left);
    // One side of the box is C's right edge, the other lies a quarter unit left of D. C is no more
    // than touched, and D is missed by that 0.25.
    const std::string rect = real_text(c.right) + " 90 " + real_text(d.left - 0.25f) + " 130";

    Fixture f;
    f.contents = {kLine};
    f.annots = {std::to_string(f.first_extra()) + " 0 R"};
    f.extra = {redact_annot(rect)};
    doc = open_bytes(f.bytes());
    ASSERT_TRUE(apply(doc));
    const auto after = glyphs(doc);
    ASSERT_EQ(after.size(), 5u);
    const std::string kept = {after[0].first, after[1].first, after[2].first, after[3].first, after[4].first};
    EXPECT_EQ(kept, "ABDEF");
    for (std::size_t i = 0; i < after.size(); ++i) {
        // C was at index 2, so from there on the old index is one higher: after[2] is D and is
        // compared with before[3]. The glyphs behind the cut must not close the gap.
        const PdfRect& was = before[i < 2 ? i : i + 1].second;
        EXPECT_NEAR(after[i].second.left, was.left, 0.01f) << after[i].first;
        EXPECT_NEAR(after[i].second.bottom, was.bottom, 0.01f) << after[i].first;
    }
    TempDir dir;
    const std::string path = saved(doc, dir);
    PdfDocClose(doc);
    // Blanks are stripped because pdftotext may report the gap where C stood as a space.
    EXPECT_EQ(command_output("pdftotext '" + path + "' - | tr -d ' \\n\\f'"), "ABDEF");
    // No content stream of the file holds the cut code.
    const std::string qdf = dir.file("qdf.pdf");
    // The QDF form has its streams uncompressed, so a plain search of the file reaches the content
    // operators.
    ASSERT_EQ(std::system(("qpdf --qdf --object-streams=disable '" + path + "' '" + qdf + "'").c_str()), 0);
    const std::string text = read_file(qdf);
    EXPECT_EQ(text.find("ABCDEF"), std::string::npos);
    EXPECT_EQ(text.find("(C)"), std::string::npos);
    // Shows that strings can be read in this output at all; without it the two searches above
    // could pass on content that was merely encoded.
    EXPECT_NE(text.find("(AB)"), std::string::npos);
}

TEST(PdfRedactionTest, ObjectsByKind)
{
    struct Case {
        const char* name;
        std::string content;
        std::string rect;
        std::vector<int> kinds_after;
    };
    // The kinds are those left without the overlay. In the second case the rectangle spans x 10 to
    // 110 and the box starts at 60: one object that both fills and strokes comes back as two
    // paths.
    const Case cases[] = {
        {"an object wholly inside goes", "10 10 20 20 re f\n", "0 0 50 50", {}},
        {"a filled and stroked rectangle is split into a fill and a stroke", "10 10 100 50 re B\n", "60 0 200 200",
         {kPdsPagePath, kPdsPagePath}},
        {"a path beside the box stays", "10 10 20 20 re f\n", "100 100 150 150", {kPdsPagePath}},
        {"a text object wholly covered goes", kLine, "0 80 200 140", {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Fixture f;
        f.contents = {c.content};
        f.annots = {std::to_string(f.first_extra()) + " 0 R"};
        f.extra = {redact_annot(c.rect)};
        PdfDoc* doc = open_bytes(f.bytes());
        ASSERT_TRUE(apply(doc));
        Objects o = objects_of(doc, 0);
        std::vector<int> kinds;
        // The burnt-in overlay is the last object.
        for (int i = 0; i + 1 < o.count(); ++i)
            kinds.push_back(o.kind(i));
        EXPECT_EQ(kinds, c.kinds_after);
        // Fatal, because the next line takes object count - 1. The overlay is there even when
        // nothing else is left on the page.
        ASSERT_GE(o.count(), 1);
        EXPECT_EQ(o.kind(o.count() - 1), kPdsPageForm);
        PdfPageRelease(o.page);
        PdfDocClose(doc);
    }
}

TEST(PdfRedactionTest, SplitRectangleFillsWithAHoleAndStrokesOpenLines)
{
    Fixture f;
    f.contents = {"1 0 0 rg 0 0 1 RG 10 10 100 50 re B\n"};
    f.annots = {std::to_string(f.first_extra()) + " 0 R"};
    f.extra = {redact_annot("60 0 200 200")};
    PdfDoc* doc = open_bytes(f.bytes());
    ASSERT_TRUE(apply(doc));
    Objects o = objects_of(doc, 0);
    // The fill, the stroke and the overlay form. The fill comes first, so the stroke is still
    // painted over it, as the B operator does.
    ASSERT_EQ(o.count(), 3);
    PdfGraphicState fill{};
    PdfGraphicState stroke{};
    ASSERT_TRUE(PdsPageObjectGetGState(o.at(0), &fill));
    ASSERT_TRUE(PdsPageObjectGetGState(o.at(1), &stroke));
    EXPECT_NE(fill.color_state.fill_type, kFillTypeNone);
    EXPECT_EQ(fill.color_state.stroke_type, kFillTypeNone);
    EXPECT_EQ(stroke.color_state.fill_type, kFillTypeNone);
    EXPECT_NE(stroke.color_state.stroke_type, kFillTypeNone);
    PdfRect box{};
    PdsPageObjectGetBBox(o.at(0), &box);
    EXPECT_NEAR(box.left, 10, 0.01);
    // The rectangle reached x = 110. The fill's own bounds must end at the box's edge, 60, so the
    // part under the box is really cut away and not just painted over.
    EXPECT_NEAR(box.right, 60, 0.01);
    PdfPageRelease(o.page);
    TempDir dir;
    const std::string path = saved(doc, dir);
    PdfDocClose(doc);
    // Red stays left of the box, nothing but white inside it.
    const auto mupdf = mupdf_render(read_file(path));
    ASSERT_TRUE(mupdf);
    EXPECT_EQ(pixel(*mupdf, 30, 200 - 30), (std::array<int, 3>{255, 0, 0}));
    // Page point (90, 30) was red before the run: it lies inside the old rectangle and right of x
    // = 60.
    EXPECT_EQ(pixel(*mupdf, 90, 200 - 30), (std::array<int, 3>{255, 255, 255}));
}

TEST(PdfRedactionTest, PartlyCoveredImageKeepsItsSizeAndTurnsWhiteUnderTheBox)
{
    Fixture f;
    // The image fills 0..100 x 0..100; the box covers its right half.
    f.contents = {"q 100 0 0 100 0 0 cm /Im1 Do Q\n"};
    f.annots = {std::to_string(f.first_extra()) + " 0 R"};
    f.extra = {redact_annot("50 0 200 200")};
    PdfDoc* doc = open_bytes(f.bytes());
    ASSERT_TRUE(apply(doc));
    TempDir dir;
    const std::string path = saved(doc, dir);
    PdfDocClose(doc);
    const std::string list = command_output("pdfimages -list '" + path + "' 2>/dev/null");
    // The image is still listed as 4 x 4: covered samples are blanked, not cropped. Each column is
    // 25 units wide, so the box from x = 50 takes the last two.
    EXPECT_NE(list.find("image       4     4"), std::string::npos) << list;
    // Drawn by two independent renderers, so the result does not hang on how one of them reads the
    // file.
    for (const auto& drawing : {mupdf_render(read_file(path)), poppler_render(path, dir)}) {
        ASSERT_TRUE(drawing);
        EXPECT_EQ(pixel(*drawing, 25, 150), (std::array<int, 3>{255, 0, 0}));
        EXPECT_EQ(pixel(*drawing, 75, 150), (std::array<int, 3>{255, 255, 255}));
    }
}

TEST(PdfRedactionTest, SoftMaskedImageBecomesTransparentUnderTheBox)
{
    Fixture f;
    f.contents = {"q 100 0 0 100 0 0 cm /Im1 Do Q\n"};
    f.annots = {std::to_string(f.first_extra()) + " 0 R"};
    // The mask is 8 x 8, the image 4 x 4: the mask is cut at its own size.
    std::string mask;
    // The mask starts fully opaque, so any zero found later was put there by the redaction.
    for (int i = 0; i < 64; ++i)
        mask += "FF";
    // The mask is the second extra object. contents is already set at this point, which
    // first_extra() needs.
    f.image = image_object("FF0000", "/SMask " + std::to_string(f.first_extra() + 1) + " 0 R");
    f.extra = {redact_annot("50 0 200 200"),
               stream_object("/Type /XObject /Subtype /Image /Width 8 /Height 8 /ColorSpace /DeviceGray "
                             "/BitsPerComponent 8 /Filter /ASCIIHexDecode /Matte [0 0 0]",
                             mask + ">")};
    PdfDoc* doc = open_bytes(f.bytes());
    ASSERT_TRUE(apply(doc));
    Objects o = objects_of(doc, 0);
    ASSERT_EQ(o.kind(0), kPdsPageImage);
    PdsStream* data = PdsSoftMaskGetDataStm(PdsImageGetSMask(reinterpret_cast<PdsImage*>(o.at(0))));
    ASSERT_NE(data, nullptr);
    // Eight rows of eight one-byte samples: the stream is read decoded, not as hex digits.
    ASSERT_EQ(PdsStreamGetSize(data), 64);
    std::vector<uint8_t> values(64);
    PdsStreamRead(data, 0, values.data(), 64);
    // The mask spans the same 100 units as the image, 12.5 per column. The box from x = 50
    // therefore clears columns 4 to 7, and the first four keep 255.
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 8; ++x)
            EXPECT_EQ(values[static_cast<std::size_t>(y * 8 + x)], x < 4 ? 255 : 0) << x << "," << y;
    PdsDictionary* dict = PdsStreamGetStreamDict(data);
    EXPECT_EQ(PdsDictionaryGetInteger(dict, u"Width", 0), 8);
    // The cut replaces the samples, while the mask's other entries, such as /Matte, have to
    // survive.
    EXPECT_NE(PdsDictionaryGetArray(dict, u"Matte"), nullptr);
    PdfPageRelease(o.page);
    TempDir dir;
    saved(doc, dir);
    PdfDocClose(doc);
}

TEST(PdfRedactionTest, OverlappingAnnotationsGoOnlyWhenAsked)
{
    for (const bool remove : {false, true}) {
        SCOPED_TRACE(remove);
        Fixture f;
        f.contents = {kLine};
        f.annots = {std::to_string(f.first_extra()) + " 0 R " + std::to_string(f.first_extra() + 1) + " 0 R"};
        // The Text annotation lies wholly inside the redaction's box. The Redact annotation goes
        // in both runs, so one or none is left.
        f.extra = {redact_annot("0 0 100 150"), "<< /Type /Annot /Subtype /Text /Rect [40 90 60 110] >>"};
        PdfDoc* doc = open_bytes(f.bytes());
        ASSERT_TRUE(apply(doc, remove));
        PdfPage* page = PdfDocAcquirePage(doc, 0);
        ASSERT_EQ(PdfPageGetNumAnnots(page), remove ? 0 : 1);
        if (!remove) {
            EXPECT_EQ(PdfAnnotGetSubtype(PdfPageGetAnnot(page, 0)), kAnnotText);
        }
        PdfPageRelease(page);
        PdfDocClose(doc);
    }
}

TEST(PdfRedactionTest, OverlaysAreDrawnInTheContentAndTheRedactionsGo)
{
    Fixture f;
    f.contents = {kLine};
    f.annots = {std::to_string(f.first_extra()) + " 0 R"};
    // /IC is the overlay's fill colour, blue here, which the pixel test below looks for.
    f.extra = {redact_annot("10 80 190 140", "/IC [0 0 1]")};
    PdfDoc* doc = open_bytes(f.bytes());
    ASSERT_TRUE(apply(doc));
    PdfPage* page = PdfDocAcquirePage(doc, 0);
    EXPECT_EQ(PdfPageGetNumAnnots(page), 0);
    PdfPageRelease(page);
    // An incremental save appends to the old bytes and would keep the original content in the
    // file, so a run marks the document as needing a full save.
    EXPECT_NE(PdfDocGetFlags(doc) & kDocNeedsFullSave, 0);
    TempDir dir;
    // Asked for an incremental save, the document is written in full.
    const std::string path = saved(doc, dir, "out.pdf", kSaveIncremental);
    PdfDocClose(doc);
    const std::string bytes = read_file(path);
    // First and last end marks coincide, so the file has a single section; an appended update
    // would add another one.
    EXPECT_EQ(bytes.find("%%EOF"), bytes.rfind("%%EOF"));
    // The fixture writes its content uncompressed, so a copy of the old bytes would be found by
    // this search.
    EXPECT_EQ(bytes.find("ABCDEF"), std::string::npos);
    for (const auto& drawing : {mupdf_render(bytes), poppler_render(path, dir)}) {
        ASSERT_TRUE(drawing);
        // Height 110 lies inside the box, which spans 80 to 140, and height 170 above it, where
        // the page must stay white.
        EXPECT_EQ(pixel(*drawing, 100, 200 - 110), (std::array<int, 3>{0, 0, 255}));
        EXPECT_EQ(pixel(*drawing, 100, 200 - 170), (std::array<int, 3>{255, 255, 255}));
    }
    EXPECT_EQ(command_output("pdftotext '" + path + "' - | tr -d ' \\n\\f'"), "");
}

TEST(PdfRedactionTest, SharedImageAndFormKeepTheirContentOnOtherPages)
{
    Fixture f;
    // Both pages draw the same image and form objects, but just the first has a redaction. The run
    // must change copies, or the second page would lose its content too.
    f.contents = {"q 100 0 0 100 0 0 cm /Im1 Do Q /Fm1 Do\n", "q 100 0 0 100 0 0 cm /Im1 Do Q /Fm1 Do\n"};
    f.annots = {std::to_string(f.first_extra()) + " 0 R", ""};
    f.resources_extra = "/Fm1 " + std::to_string(f.first_extra() + 1) + " 0 R";
    f.extra = {redact_annot("0 0 200 200"),
               stream_object("/Type /XObject /Subtype /Form /BBox [0 0 200 200] /Resources << /Font << /F1 " +
                                 std::to_string(3 + 4) + " 0 R >> >>",
                             "BT /F1 20 Tf 20 150 Td (Formed) Tj ET")};
    PdfDoc* doc = open_bytes(f.bytes());
    ASSERT_TRUE(apply(doc));
    TempDir dir;
    const std::string path = saved(doc, dir);
    PdfDocClose(doc);
    // pdftotext counts pages from 1, poppler_render from 0: index 1 below is the second page.
    EXPECT_EQ(command_output("pdftotext -f 1 -l 1 '" + path + "' - | tr -d ' \\n\\f'"), "");
    EXPECT_EQ(command_output("pdftotext -f 2 -l 2 '" + path + "' - | tr -d ' \\n\\f'"), "Formed");
    const auto second = poppler_render(path, dir, 1);
    ASSERT_TRUE(second);
    EXPECT_EQ(pixel(*second, 50, 150), (std::array<int, 3>{255, 0, 0}));
    const auto first = poppler_render(path, dir, 0);
    ASSERT_TRUE(first);
    EXPECT_EQ(pixel(*first, 50, 150), (std::array<int, 3>{255, 255, 255}));
}

TEST(PdfRedactionTest, NoStreamOfTheSavedFileKeepsCoveredContent)
{
    // A form and an image drawn once each: the page's resources keep
    // naming them, so they must not survive as unredacted originals.
    Fixture f;
    f.contents = {"q 100 0 0 100 0 0 cm /Im1 Do Q /Fm1 Do\n"};
    f.annots = {std::to_string(f.first_extra()) + " 0 R"};
    f.resources_extra = "/Fm1 " + std::to_string(f.first_extra() + 1) + " 0 R";
    // A colour whose bytes can be searched for, both raw and as hex digits.
    f.image = image_object("ABCDEF");
    f.extra = {redact_annot("0 0 200 200"),
               stream_object("/Type /XObject /Subtype /Form /BBox [0 0 200 200] /Resources << /Font << /F1 6 0 R >> >>",
                             "BT /F1 20 Tf 20 150 Td (SECRET) Tj ET")};
    PdfDoc* doc = open_bytes(f.bytes());
    ASSERT_TRUE(apply(doc));
    TempDir dir;
    const std::string path = saved(doc, dir);
    PdfDocClose(doc);
    const std::string qdf = dir.file("qdf.pdf");
    // Decoding at every level turns the image data into raw samples, so the searches below do not
    // miss content hidden behind a filter.
    ASSERT_EQ(std::system(("qpdf --qdf --object-streams=disable --decode-level=all '" + path + "' '" + qdf + "'").c_str()), 0);
    const std::string text = read_file(qdf);
    EXPECT_EQ(text.find("SECRET"), std::string::npos);
    // Two neighbouring pixels as raw bytes; the next search looks for the same two as hex digits,
    // in case the stream was left encoded.
    EXPECT_EQ(text.find("\xAB\xCD\xEF\xAB\xCD\xEF"), std::string::npos);
    EXPECT_EQ(text.find("ABCDEFABCDEF"), std::string::npos);
}

TEST(PdfRedactionTest, UndecodableImageUnderABoxIsRemovedAndTheRunGoesOn)
{
    Fixture f;
    f.contents = {"q 100 0 0 100 0 0 cm /Im1 Do Q\n" + kLine};
    f.annots = {std::to_string(f.first_extra()) + " 0 R"};
    // Samples that cannot be decoded cannot be blanked in part, so the image is removed whole
    // although the box covers just a corner of it.
    f.image = stream_object("/Type /XObject /Subtype /Image /Width 4 /Height 4 /ColorSpace /DeviceRGB "
                            "/BitsPerComponent 8 /Filter /DCTDecode",
                            "not a jpeg at all");
    f.extra = {redact_annot("50 0 80 30")};
    PdfDoc* doc = open_bytes(f.bytes());
    ASSERT_TRUE(apply(doc));
    Objects o = objects_of(doc, 0);
    for (int i = 0; i < o.count(); ++i)
        EXPECT_NE(o.kind(i), kPdsPageImage);
    PdfPageRelease(o.page);
    // The line at y = 100 is above the box, which ends at 30. Its six glyphs show that the failed
    // image did not stop the run or cost other content.
    EXPECT_EQ(glyphs(doc).size(), 6u);
    PdfDocClose(doc);
}

TEST(PdfRedactionTest, MarkedContentLosesItsTextEntries)
{
    Fixture f;
    // /ActualText and /Alt describe the whole span, so they would give away the covered letters
    // even though the box reaches just part of the line. /Lang says nothing about the text and
    // stays.
    f.contents = {"/Span << /ActualText (SECRET) /Alt (hidden) /Lang (en) >> BDC " + kLine + "EMC\n"};
    f.annots = {std::to_string(f.first_extra()) + " 0 R"};
    f.extra = {redact_annot("0 80 60 140")};
    PdfDoc* doc = open_bytes(f.bytes());
    ASSERT_TRUE(apply(doc));
    TempDir dir;
    const std::string path = saved(doc, dir);
    PdfDocClose(doc);
    const std::string qdf = dir.file("qdf.pdf");
    ASSERT_EQ(std::system(("qpdf --qdf --object-streams=disable '" + path + "' '" + qdf + "'").c_str()), 0);
    const std::string text = read_file(qdf);
    EXPECT_EQ(text.find("SECRET"), std::string::npos);
    EXPECT_EQ(text.find("hidden"), std::string::npos);
    EXPECT_NE(text.find("/Lang"), std::string::npos);
}

TEST(PdfRedactionTest, ShadingsAndPatternFillsAreClippedOutUnderTheBox)
{
    // Both ends of the gradient are the same green, so the expected pixel does not depend on where
    // it is taken.
    const std::string green = "<< /ShadingType 2 /ColorSpace /DeviceRGB /Coords [0 0 200 0] /Function << "
                              "/FunctionType 2 /Domain [0 1] /C0 [0 1 0] /C1 [0 1 0] /N 1 >> >>";
    struct Case {
        const char* name;
        std::string content;
    };
    const Case cases[] = {
        {"a shading", "q 0 0 100 100 re W n /Sh1 sh Q\n"},
        {"a pattern fill", "/Pattern cs /P1 scn 0 0 100 100 re f\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Fixture f;
        f.contents = {c.content};
        f.annots = {std::to_string(f.first_extra()) + " 0 R"};
        f.extra = {redact_annot("50 50 200 200")};
        // One shading serves both cases: painted directly as /Sh1 and used as a fill through the
        // pattern /P1.
        f.other_resources = "/Shading << /Sh1 " + green + " >> /Pattern << /P1 << /PatternType 2 /Shading " + green + " >> >>";
        PdfDoc* doc = open_bytes(f.bytes());
        ASSERT_TRUE(apply(doc));
        TempDir dir;
        const std::string path = saved(doc, dir);
        PdfDocClose(doc);
        for (const auto& drawing : {mupdf_render(read_file(path)), poppler_render(path, dir)}) {
            ASSERT_TRUE(drawing);
            EXPECT_EQ(pixel(*drawing, 25, 200 - 25), (std::array<int, 3>{0, 255, 0}));
            EXPECT_EQ(pixel(*drawing, 75, 200 - 75), (std::array<int, 3>{255, 255, 255}));
            // Right of x = 50 but below the box. It must stay green: the clip leaves out the box
            // itself, not the whole right half.
            EXPECT_EQ(pixel(*drawing, 75, 200 - 25), (std::array<int, 3>{0, 255, 0}));
        }
    }
}

TEST(PdfRedactionTest, ContentThatCannotBeWrittenBackFailsTheRun)
{
    // Content read only in part cannot be written back: the run says so
    // instead of leaving the page's old content to the next save.
    Fixture f;
    // The first two bytes look like a zlib header, but what follows does not inflate. content_dict
    // below declares the filter, and the fixture writes the bytes unchanged.
    f.contents = {"x\x9c garbage that no inflater reads"};
    f.content_dict = "/Filter /FlateDecode";
    f.annots = {std::to_string(f.first_extra()) + " 0 R"};
    f.extra = {redact_annot("0 0 200 200")};
    PdfDoc* doc = open_bytes(f.bytes());
    // Loads the page's content before the run, so the run meets content that has already been read
    // in part.
    Objects o = objects_of(doc, 0);
    PdfPageRelease(o.page);
    EXPECT_FALSE(apply(doc));
    EXPECT_EQ(error_code(), kPdfErrorNotImplemented);
    PdfDocClose(doc);
}

// A progress callback that asks to stop on its first call: a nonzero result cancels the run.
int cancel_at_once(void*)
{
    return 1;
}

TEST(PdfRedactionTest, CancelStopsBeforeAPage)
{
    Fixture f;
    f.contents = {kLine};
    f.annots = {std::to_string(f.first_extra()) + " 0 R"};
    f.extra = {redact_annot("0 0 200 200")};
    PdfDoc* doc = open_bytes(f.bytes());
    EXPECT_FALSE(PdfRedactorApply(PdfDocGetRedactor(doc), false, cancel_at_once, nullptr));
    EXPECT_EQ(error_code(), kPdfErrorCancelled);
    // The cancel came before the page was changed, so the line is complete.
    EXPECT_EQ(glyphs(doc).size(), 6u);
    PdfDocClose(doc);
}

TEST(PdfRedactionTest, ListOperations)
{
    Fixture f;
    f.contents = {kLine};
    // No page lists this annotation in /Annots; it is reached by its object number, which is
    // enough for the list calls.
    f.extra = {redact_annot("0 0 10 10")};
    PdfDoc* doc = open_bytes(f.bytes());
    PdfRedactor* redactor = PdfDocGetRedactor(doc);
    // Each document has one redactor, and asking again gives the same pointer.
    EXPECT_EQ(PdfDocGetRedactor(doc), redactor);
    PdfAnnot* annot = PdfDocGetAnnotFromObject(doc, PdfDocGetObjectById(doc, f.first_extra()));
    EXPECT_TRUE(PdfRedactorAddRedaction(redactor, annot));
    // The list does not look for duplicates: the same annotation counts twice.
    EXPECT_TRUE(PdfRedactorAddRedaction(redactor, annot));
    EXPECT_EQ(PdfRedactorGetNumRedactions(redactor), 2);
    // Null is accepted as an entry and counted. The run below must succeed with it and the
    // duplicate in the list.
    EXPECT_TRUE(PdfRedactorAddRedaction(redactor, nullptr));
    EXPECT_EQ(PdfRedactorGetNumRedactions(redactor), 3);
    EXPECT_TRUE(apply(doc));
    EXPECT_TRUE(PdfRedactorClearRedactions(redactor));
    EXPECT_EQ(PdfRedactorGetNumRedactions(redactor), 0);
    // Gives the list an entry again, so that the zero after the destroy call means something. The
    // annotation pointer is still accepted after the run.
    EXPECT_TRUE(PdfRedactorAddRedaction(redactor, annot));
    // Destroying leaves the handle usable: the calls after it report no error and an empty list.
    PdfRedactorDestroy(redactor);
    EXPECT_EQ(error_code(), kPdfErrorNone);
    EXPECT_EQ(PdfRedactorGetNumRedactions(redactor), 0);
    PdfDocClose(doc);
}

TEST(PdfRedactionTest, CorpusRedactionFileApplies)
{
    const auto corpus = corpus_dir();
    const std::string path = corpus.empty() ? std::string() : (corpus / "annots" / "pdfium__redact_annot.pdf").string();
    // The corpus is optional. GTEST_SKIP returns from the test, so nothing is opened when the
    // folder or the file is absent.
    if (path.empty() || !std::filesystem::exists(path))
        GTEST_SKIP() << "corpus absent";
    PdfDoc* doc = PdfSDKOpenDoc(GetPdfSDK(), wide(path).c_str(), nullptr);
    ASSERT_NE(doc, nullptr);
    // Also removes the annotations that overlap. No content is compared here: the run has to
    // succeed and the saved file has to pass the qpdf check.
    EXPECT_TRUE(apply(doc, true)) << error_code();
    TempDir dir;
    saved(doc, dir);
    PdfDocClose(doc);
}

} // namespace

} // namespace pdf_redaction_test
