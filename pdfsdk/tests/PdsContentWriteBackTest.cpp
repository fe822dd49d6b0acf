// A page written back changes nothing it was not asked to change: each
// fault a real file showed, on the smallest page that shows it. Pixels come
// from MuPDF and, where the fault was poppler's to see, from pdftoppm.
#include "PdfContentTestFiles.h"
#include "PdfDocTestSupport.h"
#include "PdfMuPdfRender.h"
#include "PdfToolRender.h"

#include "document/pdf_doc.h"
#include "document/pdf_page.h"
#include "content/pds_content.h"
#include "content/pds_content_writer.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace pds_content_write_back_test {

using namespace kv_test;

namespace {

// Opens small PDFs built in memory, edits or merely reads their content, and writes it back in one
// of three ways: PdfPageSetContent on the page, a save that writes changed pages itself, or
// CPdsContentWriter run directly so that its text can be inspected. Results are then judged by
// object counts, operator text or rendered pixels. Edits go into the page's parsed content, so a
// test fetches that first, changes it, and only then writes or saves.
const PdfMatrix kIdentity{1, 0, 0, 1, 0, 0};
const std::string kHelvetica = "<< /Type /Font /Subtype /Type1 /BaseFont /Helvetica >>";
const std::string kCourier = "<< /Type /Font /Subtype /Type1 /BaseFont /Courier >>";

// Saves the whole document under dir and returns the path even when the save failed. The checks
// are EXPECT because the ASSERT macros cannot be used in a function that returns a value. Pass
// check = false where the input itself would not satisfy qpdf.
std::string save(PdfDoc* doc, const TempDir& dir, const std::string& name, bool check = true)
{
    const std::string path = dir.file(name);
    const std::u16string wide_path = wide(path);
    EXPECT_TRUE(PdfDocSave(doc, wide_path.c_str(), kSaveFull)) << error_code();
    if (check) {
        EXPECT_TRUE(qpdf_check(path));
    }
    return path;
}

// A filled black rectangle from (x, y) to (x + w, y + h) at the end of content.
PdsPath* append_rectangle(PdsContent* content, float x, float y, float w, float h)
{
    PdsPath* path = PdsContentAddNewPath(content, -1, &kIdentity);
    // The corners run around the box from (x, y), so consecutive lines are its sides.
    const PdfPoint corners[] = {{x, y}, {x + w, y}, {x + w, y + h}, {x, y + h}};
    PdsPathMoveTo(path, &corners[0]);
    // Starts at 1 because corner 0 is already the current point; closing the path supplies the
    // fourth side.
    for (int i = 1; i < 4; ++i)
        PdsPathLineTo(path, &corners[i]);
    PdsPathClosePath(path);
    PdsPathSetFillType(path, kFillRuleWinding);
    return path;
}

TEST(PdsContentWriteBackTest, ARectangleAddedAfterAStateWithoutInitialValueWritesBackAndDrawsOnlyInItsBox)
{
    struct Case {
        const char* name;
        std::string content;
        std::string state;
    };
    // Each state goes into the /GS1 dictionary. Some cases restore it with Q before the content
    // ends and others leave it in force, so the appended rectangle is written both after a closed
    // state and under one that is still open.
    const std::vector<Case> cases = {
        {"smoothness closed in q", "q /GS1 gs 0 0 1 rg 10 10 50 50 re f Q 0 1 0 rg 100 100 50 50 re f", "/SM 0.02"},
        {"smoothness open to the end", "/GS1 gs 0 0 1 rg 10 10 50 50 re f", "/SM 0.02"},
        {"black generation", "/GS1 gs 0 0 1 rg 10 10 50 50 re f", "/BG << /FunctionType 2 /Domain [0 1] /N 1 >>"},
        {"undercolour removal", "q /GS1 gs 0 0 1 rg 10 10 50 50 re f Q",
         "/UCR << /FunctionType 2 /Domain [0 1] /N 1 >>"},
        {"another writer's entry", "/GS1 gs 0 0 1 rg 10 10 50 50 re f", "/XYZ 7"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string pdf = content_pdf(c.content, "/ExtGState << /GS1 << " + c.state + " >> >>");
        OpenedPdf opened(pdf);
        ASSERT_NE(opened.page(), nullptr);
        ASSERT_NE(opened.content(), nullptr) << error_code() << PdfSDKGetError(GetPdfSDK());
        PdsPath* path = append_rectangle(opened.content(), 300, 400, 100, 50);
        ASSERT_NE(path, nullptr);
        ASSERT_TRUE(PdfPageSetContent(opened.page())) << error_code();
        // The case with the rectangle at 100 100 starts with two objects and the others with one;
        // the appended path adds one to each.
        EXPECT_EQ(PdsContentGetNumObjects(opened.content()), c.content.find("100 100") != std::string::npos ? 3 : 2);
        TempDir dir;
        const std::string path_saved = save(opened.doc(), dir, "written.pdf");
        // The reference is drawn from the original bytes, not from a saved copy, so damage done by
        // the save would show as well.
        const auto before = mupdf_render(pdf);
        const auto after = mupdf_render(read_file(path_saved));
        ASSERT_TRUE(before && after);
        // The box in pixels: x 300..400, y 792-450..792-400.
        const auto [outside, inside] = differing_pixels_around(*before, *after, 299, 341, 401, 393);
        EXPECT_EQ(outside, 0);
        // The box covers 100 x 50 = 5000 pixels. Requiring more than 3600 of them to change proves
        // that the rectangle was drawn, with room for differences at its edges.
        EXPECT_GT(inside, 90 * 40);
    }
}

TEST(PdsContentWriteBackTest, ARefusedWriteBackKeepsTheStoredContentAndTheDocumentSaveable)
{
    // The second content stream is compressed as an image: the parse
    // cannot read it, so a write-back would lose what it draws.
    const std::string pdf =
        make_pdf({"<< /Type /Catalog /Pages 2 0 R >>", "<< /Type /Pages /Kids [3 0 R] /Count 1 >>",
                  "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 200 200] /Contents [4 0 R 5 0 R] >>",
                  stream_object("", "0 0 50 50 re f"),
                  stream_object("/Filter /DCTDecode", std::string("\xFF\xD8\xFF\xE0 100 100 50 50 re f", 24))});
    OpenedPdf opened(pdf);
    ASSERT_NE(opened.page(), nullptr);
    PdsDictionary* dict = PdfPageGetObject(opened.page());
    // The pointer is kept so that later checks can tell the very same Contents object from a
    // replacement with equal data.
    PdsObject* contents = PdsDictionaryGet(dict, u"Contents");
    ASSERT_NE(append_rectangle(opened.content(), 120, 10, 20, 20), nullptr);
    // Counted after the append, so the new rectangle is part of the number that must survive the
    // refusal.
    const int objects = PdsContentGetNumObjects(opened.content());

    EXPECT_FALSE(PdfPageSetContent(opened.page()));
    EXPECT_EQ(error_code(), 4);
    EXPECT_EQ(PdsDictionaryGet(dict, u"Contents"), contents);
    // The edit stays in the object list.
    EXPECT_EQ(PdsContentGetNumObjects(opened.content()), objects);
    EXPECT_TRUE(PdfPageGetFlags(opened.page()) & 0x1);

    // Reported once: saves and the release go on without the page.
    TempDir dir;
    // qpdf rejects the image-compressed content stream itself.
    const std::string saved = save(opened.doc(), dir, "saved.pdf", false);
    // The save succeeded without replacing the array of the page whose write-back was refused.
    EXPECT_EQ(PdsDictionaryGet(dict, u"Contents"), contents);
    PdfPage* second = PdfDocAcquirePage(opened.doc(), 0);
    EXPECT_EQ(PdfPageRelease(second), 1);
    OpenedPdf reopened(read_file(saved));
    PdsObject* saved_contents = PdsDictionaryGet(PdfPageGetObject(reopened.page()), u"Contents");
    ASSERT_NE(saved_contents, nullptr);
    // A page with its original content still has the array of two streams in the saved file.
    EXPECT_EQ(PdsObjectGetObjectType(saved_contents), kPdsArray);

    // A change after the refusal is tried again at the next save.
    const PdfMatrix moved{1, 0, 0, 1, 0, 5};
    // Moving the first object up by 5 units is a new change, which makes the page due for writing
    // once more.
    ASSERT_TRUE(PdsPageObjectSetMatrix(PdsContentGetObject(opened.content(), 0), &moved));
    const std::u16string again = wide(dir.file("again.pdf"));
    // The first save after the change reports the refusal. The second, to the same path and with
    // no further change, succeeds, so a caller sees one failure for each change and can still get
    // the document saved.
    EXPECT_FALSE(PdfDocSave(opened.doc(), again.c_str(), kSaveFull));
    EXPECT_EQ(error_code(), 4);
    EXPECT_TRUE(PdfDocSave(opened.doc(), again.c_str(), kSaveFull)) << error_code();
}

TEST(PdsContentWriteBackTest, AStreamThatEndsInAReadErrorRefusesItsWriteBack)
{
    const std::string pdf = content_pdf("0 0 50 50 re f");
    // The same page with a second stream whose compressed data is broken.
    const std::string broken = make_pdf(
        {"<< /Type /Catalog /Pages 2 0 R >>", "<< /Type /Pages /Kids [3 0 R] /Count 1 >>",
         "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 200 200] /Contents [4 0 R 5 0 R] >>",
         stream_object("", "0 0 50 50 re f"), stream_object("/Filter /FlateDecode", "x\x9c not deflate data at all")});
    OpenedPdf opened(broken);
    ASSERT_NE(opened.content(), nullptr);
    // The cast to the implementation class gives access to incomplete(), which tells whether the
    // parse missed part of the content.
    auto* content = static_cast<CPdsContent*>(opened.content());
    // The refusal depends on the decoder reporting the damage. If it accepts the data, nothing
    // counts as lost and there is no refusal to test.
    if (!content->incomplete())
        GTEST_SKIP() << "MuPDF read the broken stream without an error";
    EXPECT_FALSE(PdfPageSetContent(opened.page()));
    EXPECT_EQ(error_code(), 4);
}

TEST(PdsContentWriteBackTest, ResourcesKeepTheirNamesForTheAnnotationsThatUseThem)
{
    // The appearance stream has no resources of its own: poppler draws it
    // with the page's, by name. /F2 is used by the annotation alone.
    const std::string appearance = "BT /F1 20 Tf 105 615 Td (Name) Tj /F2 20 Tf (Kept) Tj ET";
    // The extra objects are numbered from 5: the two fonts are 5 and 6, the annotation is 7 and
    // its appearance is 8. The references in the resources, in /Annots and in /AP rely on this
    // order.
    const std::string pdf = content_pdf(
        "BT /F1 24 Tf 100 700 Td (Page text) Tj ET", "/Font << /F1 5 0 R /F2 6 0 R >>",
        {kHelvetica, kCourier,
         "<< /Type /Annot /Subtype /Stamp /Rect [100 600 400 650] /F 4 /AP << /N 8 0 R >> >>",
         stream_object("/Type /XObject /Subtype /Form /BBox [100 600 400 650]", appearance)},
        "/MediaBox [0 0 612 792] /Annots [7 0 R]");
    TempDir dir;
    const std::string original = dir.file("original.pdf");
    {
        // The inner block closes the file, so that all of its bytes are on disk before pdftoppm
        // opens it by path.
        std::ofstream out(original, std::ios::binary);
        out << pdf;
    }
    OpenedPdf opened(pdf);
    ASSERT_NE(opened.page(), nullptr);
    // A new text in the standard font needs a name: one not yet in use.
    PdsText* text = PdsContentAddNewText(opened.content(), -1, nullptr, &kIdentity);
    ASSERT_NE(text, nullptr);
    PdsTextSetText(text, u"");
    ASSERT_TRUE(PdfPageSetContent(opened.page())) << error_code();
    PdsDictionary* fonts = PdfPageGetResources(opened.page(), u"Font", false);
    ASSERT_NE(fonts, nullptr);
    // Three names means F1, F2 and the one given to the new text. Dropping F2 because the page's
    // own content does not use it would leave two, and reusing a name would do the same.
    EXPECT_EQ(PdsDictionaryGetNumKeys(fonts), 3);
    for (const char16_t* name : {u"F1", u"F2"}) {
        PdsDictionary* font = PdsDictionaryGetDictionary(fonts, name);
        ASSERT_NE(font, nullptr);
    }
    const std::string written = save(opened.doc(), dir, "written.pdf");

    // The checks on names above have already run, so a machine without pdftoppm skips only the
    // comparison of pictures.
    const auto before = poppler_render(original, dir);
    if (!before)
        GTEST_SKIP() << "no pdftoppm";
    const auto after = poppler_render(written, dir);
    ASSERT_TRUE(after.has_value());
    // The annotation's text is drawn (dark pixels in its box), the same before and after.
    int dark = 0;
    // Rows count down from the top of the 792 unit page, so the annotation's y range 600 to 650
    // becomes rows 142 to 191. A pixel is three bytes, and only its first channel is tested.
    for (int y = 792 - 650; y < 792 - 600; ++y)
        for (int x = 100; x < 400; ++x)
            dark += before->rgb[(static_cast<std::size_t>(y) * static_cast<std::size_t>(before->w) + static_cast<std::size_t>(x)) * 3] < 128;
    // Without this check two pictures that both lack the annotation's text would compare as equal.
    EXPECT_GT(dark, 50);
    EXPECT_EQ(differing_channels(*before, *after), 0);
}

// The decoded text of page 1's content stream.
std::string page_content_text(PdfPage* page)
{
    // Reads /Contents as a single stream and yields an empty string when there is none.
    PdsStream* contents = PdsDictionaryGetStream(PdfPageGetObject(page), u"Contents");
    if (!contents)
        return {};
    // The buffer gets its full size first because the read fills it in place.
    std::string bytes(static_cast<std::size_t>(PdsStreamGetSize(contents)), '\0');
    if (!bytes.empty())
        PdsStreamRead(contents, 0, reinterpret_cast<uint8_t*>(bytes.data()), static_cast<int>(bytes.size()));
    return bytes;
}

// A save writes the content of a page still held open first when it was
// changed, and leaves a held page that was not changed as it was read.
TEST(PdsContentWriteBackTest, ASaveWritesAHeldPageOnlyWhenItChanged)
{
    TempDir dir;
    // Spacing no write-back keeps.
    const std::string original = "0 0 1 rg  10 10   20 20 re f";
    for (const bool change : {true, false}) {
        SCOPED_TRACE(change);
        OpenedPdf opened(content_pdf(original));
        // Counting the objects parses the page in both rounds, so the unchanged round also shows
        // that reading content does not mark it as changed.
        ASSERT_EQ(PdsContentGetNumObjects(opened.content()), 1);
        if (change)
            append_rectangle(opened.content(), 50, 50, 10, 10);
        const std::string path = save(opened.doc(), dir, change ? "changed.pdf" : "unchanged.pdf");
        OpenedPdf again(read_file(path));
        ASSERT_NE(again.page(), nullptr);
        if (change) {
            // The original rectangle and the appended one, although the test never called
            // PdfPageSetContent.
            EXPECT_EQ(PdsContentGetNumObjects(again.content()), 2);
        } else {
            // The repeated spaces survive only if the stream was copied as it stood, so equality
            // proves that the page was not rewritten.
            EXPECT_EQ(page_content_text(again.page()), original);
        }
    }
}

TEST(PdsContentWriteBackTest, NumbersComeBackByteForByte)
{
    struct Case {
        std::string content;
        std::string written;
    };
    // Each row pairs some content with a piece the output must contain. Long fractions keep all
    // their digits, text moves stay relative steps (-1.4167 -12.5 rather than a sum with the
    // position before), and negative zero loses its sign.
    const std::vector<Case> cases = {
        {"0.1234567 w 0 0 m 1 1 l S", "0.1234567 w "},
        {"10.05 20.125 m 30.3333 40.0001 l S", "10.05 20.125 m\n30.3333 40.0001 l\n"},
        {"0.333 0.5 0.25 rg 0 0 1 1 re f", "0.333 0.5 0.25 rg\n"},
        {"-0 -0.0 m 5 5 l S", "0 0 m\n"},
        {"0.000012 w 0 0 m 1 1 l S", "0.000012 w "},
        {"q 0.24 0 0 -0.24 12.5 792 cm 0 0 100 100 re f Q", "0.24 0 0 -0.24 12.5 792 cm\n"},
        {"BT /F1 12 Tf 100 700 Td (a) Tj -1.4167 -12.5 Td (b) Tj ET", "-1.4167 -12.5 Td\n"},
        {"BT /F1 12 Tf 98.5833 700 Td (a) Tj 0 -14.04 Td (b) Tj ET", "98.5833 700 Td\n"},
        {"BT /F1 12 Tf 10 10 Td [(A) -120.5 (B) 33.333 (C)] TJ ET", "[(A) -120.5 (B) 33.333 (C)]TJ\n"},
    };
    for (const Case& c : cases) {
        OpenedPdf opened(content_pdf(c.content, "/Font << /F1 5 0 R >>", {kHelvetica}));
        auto* page = static_cast<CPdfPage*>(opened.page());
        ASSERT_NE(page, nullptr);
        // Running the writer directly leaves the page's stored stream alone and exposes the
        // operator text, which no save is needed to read.
        CPdsContentWriter writer(*static_cast<CPdfDoc*>(PdfPageGetDoc(page)));
        writer.write(*page->content());
        EXPECT_NE(writer.text().find(c.written), std::string::npos) << c.content << "\n" << writer.text();
        // The trailing space limits the search to a bare negative zero; a number such as -0.24
        // does not match.
        EXPECT_EQ(writer.text().find("-0 "), std::string::npos) << writer.text();
    }
}

TEST(PdsContentWriteBackTest, RectanglesStayRectanglesAndLinesStayLines)
{
    // Three painted paths. The first mixes re with a triangle of lines, the second draws a square
    // with lines that must not turn into re, and the third is clipped under a scale of 2.
    const std::string content = "10 10 20 20 re 50 50 m 60 60 l 70 50 l h 100.1 100.3 0.3 0.7 re f "
                                "0 0 m 10 0 l 10 10 l 0 10 l h f q 2 0 0 2 0 0 cm 5 5 -4 -4 re W n 0 0 50 50 re f Q";
    OpenedPdf opened(content_pdf(content));
    auto* page = static_cast<CPdfPage*>(opened.page());
    CPdsContentWriter writer(*static_cast<CPdfDoc*>(PdfPageGetDoc(page)));
    writer.write(*page->content());
    const std::string& text = writer.text();
    // The clip 5 5 -4 -4 is expected as 10 10 -8 -8: each number is multiplied by the scale of 2
    // and the negative sizes stay negative. The filled rectangle keeps its own numbers.
    for (const char* expected : {"10 10 20 20 re\n50 50 m\n60 60 l\n70 50 l\nh\n100.1 100.3 0.3 0.7 re\nf\n",
                                 "0 0 m\n10 0 l\n10 10 l\n0 10 l\nh\nf\n", "10 10 -8 -8 re\nW n\n", "0 0 50 50 re\nf\n"})
        EXPECT_NE(text.find(expected), std::string::npos) << expected << "\n" << text;
    ASSERT_TRUE(PdfPageSetContent(opened.page()));
    // Writing back a second time must work on the result of the first and still give three
    // objects.
    ASSERT_TRUE(PdfPageSetContent(opened.page()));
    EXPECT_EQ(PdsContentGetNumObjects(opened.content()), 3);
}

// Whether every BDC/BMC ... EMC pair and every q ... Q pair of the
// writer's text (one operator a line) nest.
bool nests(const std::string& text)
{
    // A stack of the open pairs: 'q' for a saved state, 'm' for marked content.
    std::vector<char> open;
    std::istringstream in(text);
    std::string line;
    while (std::getline(in, line)) {
        // Marked content operators follow their operands on the line and are matched by its end,
        // while q and Q must be the whole line.
        if (line == "q" || line.ends_with("BDC") || line.ends_with("BMC")) {
            open.push_back(line == "q" ? 'q' : 'm');
        } else if (line == "Q" || line == "EMC") {
            // A closing operator must match the innermost open pair. For q, /P BMC, Q the top is
            // 'm' where Q needs 'q', so the text is rejected, as is a close with nothing open.
            if (open.empty() || open.back() != (line == "Q" ? 'q' : 'm'))
                return false;
            open.pop_back();
        }
    }
    // A pair that is never closed also fails.
    return open.empty();
}

TEST(PdsContentWriteBackTest, MarkedContentAndSavedStatesNestAsTheyDid)
{
    // The cases put saved states inside marked content and the reverse, a clip that spans a nested
    // mark, and equal tags in neighbouring sequences drawn under different matrices.
    const std::vector<std::string> cases = {
        "/Span << /MCID 0 >> BDC q 2 0 0 2 0 0 cm 0 0 10 10 re f Q 50 50 10 10 re f EMC 100 100 5 5 re f",
        "q 2 0 0 2 0 0 cm /Span << /MCID 0 >> BDC 0 0 10 10 re f EMC 5 5 1 1 re f Q 0 0 1 1 re f",
        "/P BMC q 0 0 100 100 re W n /Span BMC 1 1 5 5 re f EMC 2 2 5 5 re f Q 3 3 5 5 re f EMC",
        "/A BMC q 3 0 0 3 0 0 cm /B BMC 0 0 1 1 re f EMC Q q 2 0 0 2 0 0 cm /B BMC 0 0 1 1 re f EMC Q EMC",
        "/Span BMC q 2 0 0 2 0 0 cm 0 0 10 10 re f Q EMC /Span BMC q 3 0 0 3 0 0 cm 0 0 10 10 re f Q EMC",
    };
    for (const std::string& c : cases) {
        OpenedPdf opened(content_pdf(c));
        auto* page = static_cast<CPdfPage*>(opened.page());
        // Tag counts are noted before the write-back, as the reference for the objects read after
        // it.
        std::vector<int> tags;
        for (int i = 0; i < PdsContentGetNumObjects(opened.content()); ++i)
            tags.push_back(PdsContentMarkGetNumTags(PdsPageObjectGetContentMark(opened.object(i))));
        CPdsContentWriter writer(*static_cast<CPdfDoc*>(PdfPageGetDoc(page)));
        writer.write(*page->content());
        EXPECT_TRUE(nests(writer.text())) << c << "\n" << writer.text();
        ASSERT_TRUE(PdfPageSetContent(opened.page())) << error_code();
        // Must hold before the loop, which uses one index for both the objects and the noted
        // counts.
        ASSERT_EQ(PdsContentGetNumObjects(opened.content()), static_cast<int>(tags.size())) << c;
        for (int i = 0; i < static_cast<int>(tags.size()); ++i)
            EXPECT_EQ(PdsContentMarkGetNumTags(PdsPageObjectGetContentMark(opened.object(i))),
                      tags[static_cast<std::size_t>(i)])
                << c << " object " << i;
    }
}

TEST(PdsContentWriteBackTest, ANewPathAnswersItsBoxAndMatrixBeforeWriteBack)
{
    OpenedPdf opened(content_pdf("0 0 1 1 re f"));
    PdsPath* path = PdsContentAddNewPath(opened.content(), -1, &kIdentity);
    ASSERT_NE(path, nullptr);
    const PdfPoint a{100, 200};
    const PdfPoint b{150, 260};
    ASSERT_TRUE(PdsPathMoveTo(path, &a));
    ASSERT_TRUE(PdsPathLineTo(path, &b));
    ASSERT_TRUE(PdsPathSetFillType(path, kFillRuleWinding));
    auto* object = reinterpret_cast<PdsPageObject*>(path);
    // Shared by both moments, so the answers before and after the write-back are held to the same
    // numbers. A failing ASSERT leaves only this lambda, and the test goes on.
    const auto check = [](PdsPageObject* o, const char* when) {
        PdfRect box{};
        PdsPageObjectGetBBox(o, &box);
        EXPECT_FLOAT_EQ(box.left, 100) << when;
        EXPECT_FLOAT_EQ(box.bottom, 200) << when;
        EXPECT_FLOAT_EQ(box.right, 150) << when;
        EXPECT_FLOAT_EQ(box.top, 260) << when;
        PdfGraphicState g{};
        ASSERT_TRUE(PdsPageObjectGetGState(o, &g));
        EXPECT_EQ(g.matrix.a, 1) << when;
        EXPECT_EQ(g.matrix.d, 1) << when;
    };
    check(object, "before");
    ASSERT_TRUE(PdfPageSetContent(opened.page()));
    // The path is looked up again by index instead of through the old pointer, so the check
    // applies to what the content holds after the write-back. Index 0 is the rectangle that was
    // there first.
    check(opened.object(1), "after");
}

} // namespace

} // namespace pds_content_write_back_test
