/*
 * Tests redaction at two levels: the content filters on their own, and redact on whole documents.
 * The filter tests pass short content streams to drop_paths_in and keep_within, then search the
 * returned bytes for operators that had to stay or go. The redactor tests build a PDF in memory,
 * redact the opened document, and in several cases save it to a scratch directory, where pdftoppm
 * supplies pixels, pdftotext words and qpdf readable streams. The remaining tests look at the
 * document object itself, for requests that must be refused and for annotations that must survive.
 * Pixel rows count from the top of the page while PDF coordinates count from the bottom, so most
 * checks convert between the two.
 */
#include "KvTesting/Pdf/PdfTestFiles.h"

#include "kit_content_filter.h"
#include "kit_document.h"
#include "kit_error.h"
#include "kit_redactor.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>

namespace kit_redactor_test {

namespace {

// Copies by range and not as a C string, so zero bytes and bytes such as \xff in image data reach
// the searches unchanged.
std::string Text(const std::vector<unsigned char>& bytes) { return std::string(bytes.begin(), bytes.end()); }

// Leaves the starting matrix and the XObject hook of drop_paths_in at their defaults, so the boxes
// are in the coordinates the content itself starts with.
std::string Filter(const std::string& content, std::vector<kit::Rect> boxes)
{
    return Text(kit::drop_paths_in(kit_test::to_bytes(content), boxes).bytes);
}

TEST(KitContentFilterTest, PathsMeetingABoxGoAndTheRestStays)
{
    // A Rect holds two corners, whereas the operands of re are a corner with width and height: 120
    // 120 10 10 covers 120 to 130 and so lies inside this box.
    const kit::Rect box{100, 100, 200, 200};
    struct Case {
        const char* name;
        std::string content;
        // Pieces that must occur in the output exactly as spelt, spaces included; the strings in
        // gone must not occur at all. An empty list checks nothing.
        std::vector<std::string> kept;
        std::vector<std::string> gone;
    };
    // Paths are judged where the current matrix puts them: after a shift by 100, the point 10 10
    // stands at 110 110 and is in the box. Line width counts too: a width of 4 at x 95 reaches 97
    // and stays, a width of 20 at x 92 reaches 102 and goes. A clipping path stays even inside the
    // box, since it paints nothing and later painting depends on it. The inline image case also
    // needs the filter to find the end of the binary data, as the path behind it must still go.
    const Case cases[] = {
        {"rectangle inside", "1 0 0 rg 120 120 10 10 re f", {}, {"re", "rg f"}},
        {"rectangle outside", "1 0 0 rg 10 10 10 10 re f", {"10 10 10 10 re f"}, {}},
        {"moved in by cm", "q 1 0 0 1 100 100 cm 10 10 m 20 20 l S Q", {"cm", "Q"}, {"10 10 m", "20 20 l"}},
        {"moved away by cm", "q 1 0 0 1 500 500 cm 10 10 m 20 20 l S Q", {"10 10 m 20 20 l S"}, {}},
        {"state restored", "q 1 0 0 1 500 500 cm Q 120 120 m 130 130 l S", {"Q"}, {"120 120 m"}},
        {"clip keeps its clip", "110 110 50 50 re W n 0 0 300 300 re f", {"110 110 50 50 re W n"}, {"0 0 300 300"}},
        {"text untouched", "BT /F1 12 Tf 150 150 Td (secret) Tj ET", {"(secret) Tj"}, {}},
        {"inline image copied", "BI /W 1 /H 1 /BPC 8 /CS /G ID \xff EI 120 120 5 5 re f", {"ID \xff EI"}, {"120 120 5 5"}},
        {"thick line reaching in", "4 w 95 50 m 95 90 l S 20 w 92 50 m 92 300 l S", {"95 90 l S"}, {"92 300 l"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string out = Filter(c.content, {box});
        for (const auto& k : c.kept)
            EXPECT_NE(out.find(k), std::string::npos) << out;
        for (const auto& g : c.gone)
            EXPECT_EQ(out.find(g), std::string::npos) << out;
    }
}

// With no boxes nothing is dropped, so the only change to the content can come from the hook: the
// name it returns replaces the drawn one, and nullopt leaves the operator as written.
TEST(KitContentFilterTest, DrawnXObjectsAreHandedOverWithTheirMatrix)
{
    std::vector<std::pair<std::string, kit::Matrix>> seen;
    const kit::XObjectHook hook = [&](const std::string& name, const kit::Matrix& ctm) -> std::optional<std::string> {
        seen.emplace_back(name, ctm);
        return name == "A" ? std::optional<std::string>("B") : std::nullopt;
    };
    // The second name is spelt with the escape #20 for a space. The hook must get the decoded
    // name, C D, while the output keeps the escaped spelling.
    const std::string content = "q 2 0 0 2 10 0 cm /A Do Q /C#20D Do";
    const std::string out =
        Text(kit::drop_paths_in(kit_test::to_bytes(content), {}, kit::Matrix{1, 0, 0, 1, 0, 5}, hook).bytes);
    // Stops the test here on a wrong count, because the lines below index seen.
    ASSERT_EQ(seen.size(), 2u);
    EXPECT_EQ(seen[0].first, "A");
    // The cm matrix is applied first and the starting matrix after it: scale 2 with shift 10 0,
    // then shift 0 5, gives 2 0 0 2 10 5. After Q only the starting matrix is left, which the
    // second call shows.
    EXPECT_EQ(seen[0].second, (kit::Matrix{2, 0, 0, 2, 10, 5}));
    EXPECT_EQ(seen[1].first, "C D");
    EXPECT_EQ(seen[1].second, (kit::Matrix{1, 0, 0, 1, 0, 5}));
    EXPECT_NE(out.find("/B Do"), std::string::npos) << out;
    EXPECT_EQ(out.find("/A Do"), std::string::npos) << out;
    EXPECT_NE(out.find("/C#20D Do"), std::string::npos) << out;
}

// keep_within works the other way round from drop_paths_in: what lies clear of the region goes,
// and the rest is put behind a clip in the region's shape.
TEST(KitContentFilterTest, ContentKeptWithinARegionStartsWithItsClip)
{
    // A triangle whose bounding box is 100 100 200 200.
    const std::vector<std::array<double, 2>> region{{100, 100}, {200, 100}, {150, 200}};
    // Gives an XObject's extent in its own space, before the matrix. Images fill the unit square,
    // so Im under 20 0 0 20 10 10 cm covers 10 to 30. For a name without known bounds the answer
    // is nullopt, and the drawing must then stay.
    const kit::XObjectBounds bounds = [](const std::string& name) -> std::optional<kit::Rect> {
        if (name == "Im")
            return kit::Rect{0, 0, 1, 1};
        return std::nullopt;
    };
    struct Case {
        const char* name;
        std::string content;
        std::vector<std::string> kept;
        std::vector<std::string> gone;
    };
    // Text, shadings and XObjects of unknown size stay wherever they are, because the clip in
    // front already limits what they paint. A path outside that also sets a clip keeps the clip
    // and loses only its painting, so W f becomes W n. An image outside is dropped while the q, cm
    // and Q around it stay balanced.
    const Case cases[] = {
        {"path inside", "120 120 10 10 re f", {"120 120 10 10 re f"}, {}},
        {"path outside", "10 10 10 10 re f 0 0 m 50 50 l S", {}, {"10 10 10 10 re", "50 50 l"}},
        {"moved in by cm", "q 1 0 0 1 100 100 cm 10 10 m 20 20 l S Q", {"10 10 m 20 20 l S", "Q"}, {}},
        {"text stays", "BT /F1 12 Tf 500 500 Td (far) Tj ET", {"(far) Tj"}, {}},
        {"clip outside keeps its clip", "0 0 50 50 re W f", {"0 0 50 50 re W n"}, {"W f"}},
        {"image outside", "q 20 0 0 20 10 10 cm /Im Do Q", {"cm", "Q"}, {"/Im Do"}},
        {"image inside", "q 20 0 0 20 110 110 cm /Im Do Q", {"/Im Do"}, {}},
        {"unknown XObject", "/Other Do", {"/Other Do"}, {}},
        {"inline image outside", "q 5 0 0 5 0 0 cm BI /W 1 /H 1 /BPC 8 /CS /G ID \xff EI Q", {"Q"}, {"BI"}},
        {"shading", "/Sh0 sh", {"/Sh0 sh"}, {}},
        {"marked content", "/Span <</MCID 0>> BDC EMC", {"BDC", "EMC"}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string out = Text(kit::keep_within(kit_test::to_bytes(c.content), region, bounds));
        // Searching backwards from position 0 can match only at the very start, so this is a
        // prefix test. The clip has to come before any content, as it limits only what is painted
        // after it.
        EXPECT_EQ(out.rfind("100.0000 100.0000 m 200.0000 100.0000 l 150.0000 200.0000 l h W n\n", 0), 0u) << out;
        for (const auto& k : c.kept)
            EXPECT_NE(out.find(k), std::string::npos) << out;
        for (const auto& g : c.gone)
            EXPECT_EQ(out.find(g), std::string::npos) << out;
    }
    // Content that cannot be parsed is copied whole, but still behind the clip.
    EXPECT_EQ(Text(kit::keep_within(kit_test::to_bytes("(open 10 10 m"), region, bounds)),
              "100.0000 100.0000 m 200.0000 100.0000 l 150.0000 200.0000 l h W n\n(open 10 10 m");
    EXPECT_TRUE(kit::clipping_path({}).empty());
}

TEST(KitContentFilterTest, MalformedContentIsCopiedAsItStands)
{
    // The box covers every coordinate used, so a filter that went on dropping paths after the
    // damage would remove them. The run of 5000 open brackets tries nesting far deeper than
    // ordinary content has.
    for (const std::string& content : {std::string("(unclosed string 10 10 m"), std::string("10 10 m 20 ) l S"),
                                      std::string("BI /W 1 ID no end"), std::string(5000, '[')}) {
        const std::string out = Filter(content, {{0, 0, 1000, 1000}});
        EXPECT_NE(out.find(content.substr(0, 10)), std::string::npos) << content;
    }
    // Empty content gives empty output, with no operators added.
    EXPECT_EQ(Filter("", {{0, 0, 1, 1}}), "");
}

std::string Shell(const std::string& command)
{
    // Collects standard output only. The exit status is dropped, and a command that cannot be
    // started gives an empty string.
    std::string output;
    if (FILE* pipe = ::popen(command.c_str(), "r")) {
        char buffer[4096];
        std::size_t n = 0;
        // Appends the count that was read, not up to a zero byte, so binary output stays whole. A
        // count of 0 ends the loop at the end of the output or on an error.
        while ((n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0)
            output.append(buffer, n);
        ::pclose(pipe);
    }
    return output;
}

// Both programs must be found, since the tests behind this check read words with one and pixels
// with the other.
bool HavePoppler() { return std::system("command -v pdftotext >/dev/null 2>&1 && command -v pdftoppm >/dev/null 2>&1") == 0; }

// The pixel at (x, y) from the top left, 72 dpi, as "r g b".
std::string Pixel(const std::string& pdf, int x, int y)
{
    // At 72 dpi one point is one pixel, so a point at height y on a page of height h is in row h -
    // y. The picture is written beside the PDF, inside the caller's scratch directory.
    const std::string base = pdf + ".page";
    Shell("pdftoppm -r 72 -singlefile '" + pdf + "' '" + base + "'");
    std::ifstream in(base + ".ppm", std::ios::binary);
    std::string magic;
    int w = 0, h = 0, max = 0;
    in >> magic >> w >> h >> max;
    // Skips the one whitespace byte between the header and the pixels; without this each colour
    // would be read one byte off.
    in.get();
    // A missing or unreadable picture leaves magic empty and ends here too. The word none equals
    // no colour, so a comparison with an expected one fails.
    if (magic != "P6" || x >= w || y >= h)
        return "none";
    // Rows are stored top down with three bytes a pixel: on a page 200 wide, pixel (40, 70) starts
    // at (70 * 200 + 40) * 3 = 42120.
    in.seekg(static_cast<std::streamoff>((static_cast<long long>(y) * w + x) * 3), std::ios::cur);
    unsigned char rgb[3] = {0, 0, 0};
    in.read(reinterpret_cast<char*>(rgb), 3);
    return std::to_string(rgb[0]) + " " + std::to_string(rgb[1]) + " " + std::to_string(rgb[2]);
}

TEST(KitRedactorTest, TextPathsAndPixelsUnderTheAreaGoAnnotationsStay)
{
    if (!HavePoppler())
        GTEST_SKIP() << "poppler missing";
    kit_test::ScratchDir scratch;
    // marked_pdf: a red rectangle (20 20 60 40), a black square, an annotation and a widget.
    kit::Document doc = kit::Document::open_bytes(kit_test::to_bytes(kit_test::marked_pdf()));
    // Counted before redacting, so that both a lost annotation and one left behind by the
    // redaction would show.
    const int annots = doc.page(0).object().get("Annots").size();
    kit::RedactionAppearance look;
    look.positive_overlay = std::array<double, 3>{0, 0, 1};
    // Without a border, a sampled pixel can show only the overlay or the page.
    look.border = false;
    // Each request is a page index, a rectangle and a flag. With false the rectangle itself is
    // redacted; with true it is kept and everything around it is redacted.
    kit::redact(doc, {{0, {10, 10, 90, 70}, false}}, look);
    EXPECT_EQ(doc.page(0).object().get("Annots").size(), annots);
    const std::string path = scratch.file("red.pdf").string();
    doc.save_full(path);
    if (kit_test::have_qpdf()) {
        std::string output;
        EXPECT_EQ(kit_test::run_qpdf("--check '" + path + "'", &output), 0) << output;
    }
    // y from the top: the page is 100 high; (40, 70) is inside the red rectangle.
    EXPECT_EQ(Pixel(path, 40, 70), "0 0 255");
    // The qdf form writes streams uncompressed, so the drawing operators can be searched as plain
    // text.
    const std::string content = Shell("qpdf --qdf --object-streams=disable '" + path + "' - 2>/dev/null");
    EXPECT_EQ(content.find("20 20 60 40 re"), std::string::npos) << "the red rectangle is dropped";
}

TEST(KitRedactorTest, WordsUnderTheAreaLeaveTheTextLayer)
{
    if (!HavePoppler())
        GTEST_SKIP() << "poppler missing";
    kit_test::ScratchDir scratch;
    const std::string before = scratch.file("before.pdf").string();
    kit_test::write_file(before, kit_test::text_pdf(1));
    // Proves the words can be extracted before redaction; otherwise their absence afterwards would
    // mean nothing.
    const std::string all = Shell("pdftotext '" + before + "' -");
    ASSERT_NE(all.find("Page 1"), std::string::npos) << all;
    kit::Document doc = kit::Document::open_bytes(kit_test::to_bytes(kit_test::text_pdf(1)));
    kit::RedactionAppearance look;
    look.border = false;
    // Everything except the lower half, which holds no text.
    kit::redact(doc, {{0, {0, 0, 612, 396}, true}}, look);
    const std::string after = scratch.file("after.pdf").string();
    doc.save_full(after);
    EXPECT_EQ(Shell("pdftotext '" + after + "' -").find("Page 1"), std::string::npos);
    // The page is 792 high: row 700 is user y 92, within the kept lower half, and row 100 is user
    // y 692, within the redacted part.
    EXPECT_EQ(Pixel(after, 300, 700), "255 255 255") << "the kept area is as it was";
    EXPECT_EQ(Pixel(after, 300, 100), "0 0 0") << "the negative overlay paints the rest";
}

// The search resumes one byte after each match, so overlapping matches count too: aa occurs twice
// in aaa.
std::size_t Count(const std::string& text, const std::string& what)
{
    std::size_t n = 0;
    for (std::size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1))
        ++n;
    return n;
}

// A page drawing a form (red rectangle 20 20 60 40, green square at 150 150,
// the word "hidden" at 25 30) through the given content; G draws F.
std::string FormPdf(const std::string& content)
{
    const std::string form = "1 0 0 rg 20 20 60 40 re f 0 1 0 rg 150 150 30 30 re f BT /F1 10 Tf 25 30 Td (hidden) Tj ET";
    // Objects are numbered by their place in this list, starting at 1: the page is 3, its contents
    // 4, F 5, G 6 and the font 7. Moving an entry breaks the references written in the others.
    return kit_test::pdf_of_objects(
        {"<< /Type /Catalog /Pages 2 0 R >>", "<< /Type /Pages /Kids [3 0 R] /Count 1 >>",
         "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 200 200] /Resources << /XObject << /F 5 0 R /G 6 0 R >> >> "
         "/Contents 4 0 R >>",
         kit_test::stream_object("", content),
         kit_test::stream_object("/Type /XObject /Subtype /Form /BBox [0 0 200 200] /Resources << /Font << /F1 7 0 R >> >>",
                                 form),
         kit_test::stream_object("/Type /XObject /Subtype /Form /BBox [0 0 200 200] /Resources << /XObject << /F 5 0 R >> >>",
                                 "/F Do"),
         "<< /Type /Font /Subtype /Type1 /BaseFont /Helvetica >>"});
}

TEST(KitRedactorTest, ContentOfFormsUnderTheAreaGoesToo)
{
    if (!HavePoppler() || !kit_test::have_qpdf())
        GTEST_SKIP() << "poppler or qpdf missing";
    struct Case {
        const char* name;
        std::string content;
        std::size_t left; // drawings of the form away from the area
    };
    // In the last case the second drawing is shifted by 100, which puts the red rectangle at 120
    // to 180 by 120 to 160, clear of the area. Both drawings use the same form object, so changing
    // that object in place would damage the one that has to stay whole.
    const Case cases[] = {
        {"drawn once", "/F Do", 0},
        {"drawn by another form", "/G Do", 0},
        {"drawn again away from the area", "/F Do q 1 0 0 1 100 100 cm /F Do Q", 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        kit_test::ScratchDir scratch;
        kit::Document doc = kit::Document::open_bytes(kit_test::to_bytes(FormPdf(c.content)));
        kit::RedactionAppearance look;
        look.positive_overlay = std::array<double, 3>{0, 0, 1};
        look.border = false;
        kit::redact(doc, {{0, {10, 10, 90, 70}, false}}, look);
        const std::string path = scratch.file("red.pdf").string();
        doc.save_full(path);
        std::string output;
        EXPECT_EQ(kit_test::run_qpdf("--check '" + path + "'", &output), 0) << output;
        // y from the top: the page is 200 high.
        EXPECT_EQ(Pixel(path, 40, 160), "0 0 255");
        // Row 25 of 200 is user y 175, inside the green square that spans 150 to 180.
        EXPECT_EQ(Pixel(path, 165, 25), "0 255 0") << "the form's content away from the area stays";
        if (c.left > 0) {
            EXPECT_EQ(Pixel(path, 130, 60), "255 0 0") << "the form drawn elsewhere is whole";
        }
        EXPECT_EQ(Count(Shell("pdftotext '" + path + "' -"), "hidden"), c.left);
        const std::string bytes = Shell("qpdf --qdf --object-streams=disable '" + path + "' - 2>/dev/null");
        // The operators are counted in the streams as well, because an overlay could hide a
        // rectangle that is still in the file.
        EXPECT_EQ(Count(bytes, "20 20 60 40 re"), c.left);
        EXPECT_EQ(Count(bytes, "(hidden)"), c.left);
    }
}

TEST(KitRedactorTest, ImagePixelsInsideAFormUnderTheAreaAreBlanked)
{
    if (!HavePoppler())
        GTEST_SKIP() << "poppler missing";
    // A grey 4 x 4 picture over 0 0 200 200, drawn by a form.
    const std::string pdf = kit_test::pdf_of_objects(
        {"<< /Type /Catalog /Pages 2 0 R >>", "<< /Type /Pages /Kids [3 0 R] /Count 1 >>",
         "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 200 200] /Resources << /XObject << /F 5 0 R >> >> "
         "/Contents 4 0 R >>",
         kit_test::stream_object("", "/F Do"),
         kit_test::stream_object("/Type /XObject /Subtype /Form /BBox [0 0 200 200] /Resources << /XObject << /Im 6 0 R >> >>",
                                 "q 200 0 0 200 0 0 cm /Im Do Q"),
         kit_test::stream_object("/Type /XObject /Subtype /Image /Width 4 /Height 4 /ColorSpace /DeviceGray "
                                 "/BitsPerComponent 8",
                                 std::string(16, '\x80'))});
    kit_test::ScratchDir scratch;
    const std::string before = scratch.file("before.pdf").string();
    kit_test::write_file(before, pdf);
    // Each sample is the byte 0x80, which is 128. Seeing that grey first shows that the image is
    // really drawn through the form.
    ASSERT_EQ(Pixel(before, 40, 160), "128 128 128");
    kit::Document doc = kit::Document::open_bytes(kit_test::to_bytes(pdf));
    kit::RedactionAppearance look;
    // With no overlay nothing is painted over the area, so a changed colour there must come from
    // the picture itself.
    look.positive_overlay.reset();
    look.border = false;
    // Four samples over 200 points make each one 50 points wide, so the area covers the two by two
    // samples at the lower left. Pixel (40, 160) lies in them, and (160, 40) lies in the opposite
    // corner.
    kit::redact(doc, {{0, {0, 0, 100, 100}, false}}, look);
    const std::string after = scratch.file("after.pdf").string();
    doc.save_full(after);
    EXPECT_NE(Pixel(after, 40, 160), "128 128 128") << "the picture's pixels under the area are gone";
    EXPECT_EQ(Pixel(after, 160, 40), "128 128 128") << "the rest of the picture stays";
}

// The form's resources name the form itself, so following its drawings would never end. The
// redaction must throw, and must do so before it replaces the page's contents or adds annotations.
TEST(KitRedactorTest, FormsDrawingThemselvesAreRefused)
{
    const std::string pdf = kit_test::pdf_of_objects(
        {"<< /Type /Catalog /Pages 2 0 R >>", "<< /Type /Pages /Kids [3 0 R] /Count 1 >>",
         "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 200 200] /Resources << /XObject << /F 5 0 R >> >> "
         "/Contents 4 0 R >>",
         kit_test::stream_object("", "/F Do"),
         kit_test::stream_object("/Type /XObject /Subtype /Form /BBox [0 0 200 200] /Resources << /XObject << /F 5 0 R >> >>",
                                 "0 0 100 100 re f /F Do")});
    kit::Document doc = kit::Document::open_bytes(kit_test::to_bytes(pdf));
    EXPECT_THROW(kit::redact(doc, {{0, {10, 10, 90, 70}, false}}, {}), kit::Error);
    EXPECT_EQ(doc.page(0).object().get("Contents").object_number(), 4) << "refused before the page changed";
    EXPECT_TRUE(doc.page(0).object().get("Annots").is_null());
}

// Page index 3 does not exist in a document of one page, and the rectangle 5 5 1 1 has its corners
// the wrong way round. An empty list of requests is valid.
TEST(KitRedactorTest, BadRequestsFailBeforeAnythingChanges)
{
    kit::Document doc = kit::Document::open_bytes(kit_test::to_bytes(kit_test::simple_pdf(1)));
    EXPECT_THROW(kit::redact(doc, {{3, {0, 0, 1, 1}, false}}, {}), kit::Error);
    EXPECT_THROW(kit::redact(doc, {{0, {5, 5, 1, 1}, false}}, {}), kit::Error);
    EXPECT_NO_THROW(kit::redact(doc, {}, {}));
}

// A Redact annotation that was there before belongs to the document, so a redaction elsewhere on
// the page must neither apply nor remove it. The page also has no Contents, which redact has to
// accept.
TEST(KitRedactorTest, RedactAnnotationsOfThePageAreKept)
{
    const std::string pdf = kit_test::pdf_of_objects(
        {"<< /Type /Catalog /Pages 2 0 R >>", "<< /Type /Pages /Kids [3 0 R] /Count 1 >>",
         "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 200 200] /Annots [4 0 R] >>",
         "<< /Type /Annot /Subtype /Redact /NM (mine) /Rect [0 0 50 50] >>"});
    kit::Document doc = kit::Document::open_bytes(kit_test::to_bytes(pdf));
    kit::redact(doc, {{0, {100, 100, 150, 150}, false}}, {});
    const kit::Obj annots = doc.page(0).object().get("Annots");
    ASSERT_EQ(annots.size(), 1);
    EXPECT_EQ(annots.at(0).get("NM").to_text(), "mine");
}

} // namespace

} // namespace kit_redactor_test
