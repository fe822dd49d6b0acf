// Snapshots: what stays around the region, the temporary page's geometry,
// and one annotation lifted alone.
#include "PdfTronAnnotationFixtures.h"

#include "Kv.Shared.Document.PdfTron/Objects/PdfTronReferenceContent.h"
#include "Kv.Shared.Document.PdfTron/PdfTronPage.h"

#include "Kv.Shared.Diagnostics/ArgumentException.h"
#include "Kv.Shared.Diagnostics/ArgumentOutOfRangeException.h"
#include "Kv.Shared.Document/Elements/IDocumentAppearance.h"
#include "KvTesting/Document/MemoryDocument.h"

#include "kit_error.h"

#include <gtest/gtest.h>

#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <cstdlib>

namespace pdf_tron_document_snapshot_test {

namespace {

using namespace PdfTronTest;
using namespace Kestrova::Shared::Document;
using Kestrova::Shared::Document::PdfTron::PdfTronReferenceContent;
using Kestrova::Shared::Types::Geometry::Point2D;
using Kestrova::Shared::Types::Geometry::Polygon2D;

// Gives back only what the command writes to standard output. The exit status is dropped, and a
// pipe that can't be opened gives an empty string, so the tests look for the tools before they
// rely on this.
std::string Shell(const std::string& command)
{
    std::string output;
    if (FILE* pipe = ::popen(command.c_str(), "r")) {
        char buffer[4096];
        std::size_t n = 0;
        // The buffer is not null-terminated, so the count read goes along with it; a zero count
        // ends the loop.
        while ((n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0)
            output.append(buffer, n);
        ::pclose(pipe);
    }
    return output;
}

// Words at known places, an annotation, and the page's rotation.
std::string Page(int rotate, const std::string& mediaBox = "0 0 612 792")
{
    // The position in the list, from 1, is the object number the references use: the font is
    // fourth and so 4 0 R. The red form's 50 by 50 box has the size of the second annotation's
    // rectangle, so it is drawn without scaling, while the first annotation has no appearance.
    return kit_test::pdf_of_objects(
        {"<< /Type /Catalog /Pages 2 0 R >>", "<< /Type /Pages /Kids [3 0 R] /Count 1 >>",
         "<< /Type /Page /Parent 2 0 R /MediaBox [" + mediaBox + "] /Rotate " + std::to_string(rotate) +
             " /Resources << /Font << /F1 4 0 R >> >> /Contents 5 0 R /Annots [6 0 R 7 0 R] >>",
         "<< /Type /Font /Subtype /Type1 /BaseFont /Helvetica >>",
         kit_test::stream_object("", "BT /F1 12 Tf 150 420 Td (Near) Tj ET BT /F1 12 Tf 20 750 Td (Far) Tj ET "
                                     "BT /F1 12 Tf 10 10 Td (Corner) Tj ET"),
         "<< /Type /Annot /Subtype /Square /NM (first) /Rect [10 10 30 30] >>",
         "<< /Type /Annot /Subtype /Square /NM (second) /Rect [300 400 350 450] /C [1 0 0] /AP << /N 8 0 R >> >>",
         kit_test::stream_object("/Type /XObject /Subtype /Form /BBox [0 0 50 50]", "1 0 0 rg 0 0 50 50 re f")});
}

// Pixels are three bytes each, row after row from the top without padding, so pixel (x, y) starts
// at (y * width + x) * 3. A width of 0 means that nothing could be drawn or read.
struct Drawing {
    int width = 0, height = 0;
    std::vector<unsigned char> rgb;
};

// Page 1 drawn at 72 dpi by the given command, which writes "{out}.ppm".
Drawing Draw(const std::string& pdf, const std::string& command)
{
    // The drawing lands beside the PDF, so it goes away with the caller's temporary directory.
    const std::string out = pdf + ".drawn";
    std::string line = command;
    // The command must hold both placeholders, since replace throws when find gives npos. The
    // quotes end before a suffix such as ".ppm", which the shell joins to the quoted path as one
    // word.
    line.replace(line.find("{in}"), 4, "'" + pdf + "'");
    line.replace(line.find("{out}"), 5, "'" + out + "'");
    Shell(line + " >/dev/null 2>&1");
    Drawing drawing;
    FILE* file = std::fopen((out + ".ppm").c_str(), "rb");
    if (!file)
        return drawing;
    int max = 0;
    // The size is checked before the buffer is made from it: below 10000 each way, at most about
    // 300 MB can be asked for.
    if (std::fscanf(file, "P6 %d %d %d", &drawing.width, &drawing.height, &max) == 3 && drawing.width > 0 &&
        drawing.height > 0 && drawing.width < 10000 && drawing.height < 10000) {
        // One whitespace byte separates the header from the pixels and fscanf leaves it unread.
        // Without this step each colour would be shifted by one byte.
        std::fgetc(file);
        drawing.rgb.resize(static_cast<std::size_t>(drawing.width) * drawing.height * 3);
        // A short read clears the size too, so a caller that checks the width never indexes half a
        // picture.
        if (std::fread(drawing.rgb.data(), 1, drawing.rgb.size(), file) != drawing.rgb.size())
            drawing = {};
    }
    std::fclose(file);
    return drawing;
}

// Looks for pdftotext alone; the tests that draw look for their renderers themselves.
bool HaveTools() { return std::system("command -v pdftotext >/dev/null 2>&1") == 0; }

std::string TextOf(kit::Document& document, const QTemporaryDir& dir)
{
    // The text is read by another program, so the document has to be on disk first. The name is
    // fixed: a second call with the same directory replaces the file.
    const std::string path = dir.filePath("snapshot.pdf").toStdString();
    document.save_full(path);
    return Shell("pdftotext '" + path + "' -");
}

class PdfTronDocumentSnapshot : public ::testing::Test
{
protected:
    // Runs before each test body, so the fake geometry is in place before a document is made or a
    // polygon used.
    void SetUp() override { UseFakeGeometry(); }
};

TEST_F(PdfTronDocumentSnapshot, ContentNearTheRegionStaysOnAnUnrotatedPage)
{
    if (!HaveTools())
        GTEST_SKIP() << "pdftotext missing";
    struct Case {
        const char* name;
        int rotate;
        Polygon2D region;
        std::vector<std::string> kept, gone;
    };
    // The margin around the region is wide: "Near" starts 150 to the left of the first region and
    // stays, while "Far" lies 300 above its top edge at 450 and goes. The rotated case lists
    // "Corner" on neither side, so it claims nothing about it.
    const Case cases[] = {
        {"inside", 0, Polygon2D(std::vector<Point2D>{{300, 400}, {350, 400}, {350, 450}}), {"Near"}, {"Far", "Corner"}},
        {"rotated page", 90, Polygon2D(std::vector<Point2D>{{300, 400}, {350, 400}, {350, 450}}), {"Near"}, {"Far"}},
        {"at the page edge", 0, Polygon2D(std::vector<Point2D>{{0, 0}, {40, 0}, {0, 40}}), {"Corner"}, {"Near", "Far"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto document = DocumentOf(Page(c.rotate));
        document->Initialize();
        // The cast gives null for an empty result as well as for another type of content, so the
        // one assertion below covers both.
        auto made = std::dynamic_pointer_cast<PdfTronReferenceContent>(document->ExtractSnapshot(FirstPage(*document), c.region));
        ASSERT_TRUE(made);
        EXPECT_FALSE(document->IsFullSavePeriod());
        kit::Document& temp = *made->TronDocument();
        ASSERT_EQ(temp.page_count(), 1);
        // Holds for the source rotated by 90 too: the temporary page is upright and keeps 612 by
        // 792 instead of swapping its sides.
        EXPECT_EQ(temp.page(0).rotation(), 0);
        EXPECT_EQ(temp.page(0).box(kit::Box::Media), (kit::Rect{0, 0, 612, 792}));
        QTemporaryDir dir;
        const std::string text = TextOf(temp, dir);
        for (const auto& k : c.kept)
            EXPECT_NE(text.find(k), std::string::npos) << k << ": " << text;
        for (const auto& g : c.gone)
            EXPECT_EQ(text.find(g), std::string::npos) << g << ": " << text;
        // The snapshot has a document of its own, apart from the source, so both are disposed. The
        // reference temp must not be used after this.
        made->Document()->Dispose();
        document->Dispose();
    }
}

TEST_F(PdfTronDocumentSnapshot, APageWithAnotherOriginStartsAtZero)
{
    if (!HaveTools())
        GTEST_SKIP() << "pdftotext missing";
    // The box is still 612 by 792 (712 - 100 and 892 - 100); only its origin differs from the
    // other tests.
    auto document = DocumentOf(Page(0, "100 100 712 892"));
    document->Initialize();
    auto made = std::dynamic_pointer_cast<PdfTronReferenceContent>(document->ExtractSnapshot(
        FirstPage(*document), Polygon2D(std::vector<Point2D>{{300, 400}, {350, 400}, {350, 450}})));
    ASSERT_TRUE(made);
    EXPECT_EQ(made->TronDocument()->page(0).box(kit::Box::Crop), (kit::Rect{0, 0, 612, 792}));
    QTemporaryDir dir;
    const std::string path = dir.filePath("moved.pdf").toStdString();
    made->TronDocument()->save_full(path);
    // With -bbox each word is printed with its position, which shows that the content moved along
    // with the box and was not merely kept.
    const std::string words = Shell("pdftotext -bbox '" + path + "' -");
    // "Near" at 150 420 is at 50 from the left once the origin moved.
    EXPECT_NE(words.find("xMin=\"50.000000\""), std::string::npos) << words;
    made->Document()->Dispose();
    document->Dispose();
}

TEST_F(PdfTronDocumentSnapshot, OnlyKitPagesCanBeSnapshot)
{
    auto document = DocumentOf(Page(0));
    document->Initialize();
    // A page of another document implementation, with no kit page behind it to copy from.
    auto other = Kestrova::Testing::Document::MemoryDocument::Create({{0, 0, 100, 100}});
    EXPECT_THROW(document->ExtractSnapshot(other->GetPage(1), Polygon2D(std::vector<Point2D>{{0, 0}, {1, 1}})),
                 Kestrova::Shared::Diagnostics::ArgumentException);
    document->Dispose();
}

TEST_F(PdfTronDocumentSnapshot, ACopiedAnnotationStandsAloneOnAnUnrotatedPage)
{
    auto document = DocumentOf(Page(90));
    document->Initialize();
    const auto page = FirstPage(*document);
    const auto annotations = page->GetAllAnnotations();
    ASSERT_EQ(annotations.size(), 2);
    // The second entry of the page's annotations is the one with an appearance; the name check
    // below confirms that the right one was lifted.
    auto made = std::dynamic_pointer_cast<PdfTronReferenceContent>(document->CopySnapshot(annotations[1]));
    ASSERT_TRUE(made);
    kit::Document& temp = *made->TronDocument();
    ASSERT_EQ(temp.page_count(), 1);
    EXPECT_EQ(temp.page(0).rotation(), 0);
    const kit::Obj annots = temp.page(0).object().get("Annots");
    ASSERT_EQ(annots.size(), 1);
    EXPECT_EQ(annots.at(0).get("NM").to_text(), "second");
    // Copying must not take the annotation out of the source, so both are still counted there.
    EXPECT_EQ(page->TronPage()->object().get("Annots").size(), 2) << "the source page keeps its annotations";
    QTemporaryDir dir;
    const std::string path = dir.filePath("copy.pdf").toStdString();
    temp.save_full(path);
    if (kit_test::have_qpdf()) {
        std::string output;
        EXPECT_EQ(kit_test::run_qpdf("--check '" + path + "'", &output), 0) << output;
    }
    // Drawn by two other renderers: an upright Letter page, white but for
    // the red annotation at 300 400 350 450 (y from the top: 342 to 392).
    for (const std::string tool : {"pdftoppm", "mutool"}) {
        SCOPED_TRACE(tool);
        if (std::system(("command -v " + tool + " >/dev/null 2>&1").c_str()) != 0)
            continue;
        // pdftoppm adds ".ppm" itself, and -singlefile keeps it from adding a page number, whereas
        // mutool is given the whole file name. At 72 dpi one pixel is one point, so the drawing
        // has the size of the page box.
        const Drawing drawing = Draw(path, tool == "pdftoppm" ? "pdftoppm -r 72 -singlefile {in} {out}"
                                                              : "mutool draw -r 72 -o {out}.ppm {in} 1");
        ASSERT_EQ(drawing.width, 612);
        ASSERT_EQ(drawing.height, 792);
        // The bounds start inside out, so the first red pixel sets all four. If no red is found,
        // x2 and y2 stay at -1 and the checks below fail.
        int red = 0, other = 0, x1 = 612, y1 = 792, x2 = -1, y2 = -1;
        for (int y = 0; y < drawing.height; ++y) {
            for (int x = 0; x < drawing.width; ++x) {
                const unsigned char* p = &drawing.rgb[(static_cast<std::size_t>(y) * drawing.width + x) * 3];
                // A pixel is red, near white or other. A half-blended edge such as 255 128 128 is
                // not red enough and counts as other.
                if (p[0] > 200 && p[1] < 60 && p[2] < 60) {
                    ++red;
                    x1 = std::min(x1, x), y1 = std::min(y1, y), x2 = std::max(x2, x), y2 = std::max(y2, y);
                } else if (p[0] < 250 || p[1] < 250 || p[2] < 250) {
                    ++other;
                }
            }
        }
        EXPECT_NEAR(x1, 300, 1);
        // The last pixel is one less than the edge: 300 to 350 fills columns 300 to 349. One pixel
        // of tolerance allows for the renderers' rounding.
        EXPECT_NEAR(x2, 349, 1);
        EXPECT_NEAR(y1, 342, 1);
        EXPECT_NEAR(y2, 391, 1);
        // The full square has 2500 pixels and 48 * 48 is 2304, so one lost pixel along each side
        // still passes. A ring one pixel wide around it has 52 * 52 - 50 * 50 = 204 pixels, just
        // under the 208 allowed below.
        EXPECT_GT(red, 48 * 48);
        EXPECT_LT(other, 4 * 52) << "nothing but the annotation is drawn (its edge may be blended)";
    }
    made->Document()->Dispose();
    document->Dispose();
}

TEST_F(PdfTronDocumentSnapshot, ContentCopiedWithinARegionIsClippedToIt)
{
    // Red over the whole page, a blue square at 10 10 30 30, a form drawing green.
    const std::string pdf = kit_test::pdf_of_objects(
        {"<< /Type /Catalog /Pages 2 0 R >>",
         "<< /Type /Pages /Kids [3 0 R] /Count 1 /Resources << /XObject << /Fm 5 0 R >> >> >>",
         "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 200 200] /Contents 4 0 R >>",
         kit_test::stream_object("", "1 0 0 rg 0 0 200 200 re f 0 0 1 rg 10 10 20 20 re f /Fm Do"),
         kit_test::stream_object("/Type /XObject /Subtype /Form /BBox [0 0 10 10] /Matrix [1 0 0 1 5 150]",
                                 "0 1 0 rg 0 0 10 10 re f")});
    kit::Document doc = kit::Document::open_bytes(kit_test::to_bytes(pdf));
    const Polygon2D triangle(std::vector<Point2D>{{100, 100}, {200, 100}, {150, 200}});
    // The page has no resources of its own and inherits /Fm from the page tree, so the form can be
    // placed only by looking there.
    kit::Obj page = doc.page(0).object();
    const kit::Obj clipped = PdfTron::PdfTronDocument::ExtractSnapshot(doc, page, triangle);
    const std::vector<unsigned char> raw = clipped.stream_bytes();
    const std::string bytes(raw.begin(), raw.end());
    // Searching backwards from position 0 tests the beginning only. The stream has to open with
    // the triangle's first point, because a clip affects just what is drawn after it.
    EXPECT_EQ(bytes.rfind("100.0000 100.0000 m", 0), 0u) << bytes;
    EXPECT_EQ(bytes.find("10 10 20 20 re"), std::string::npos) << "the square far from the region goes";
    EXPECT_EQ(bytes.find("/Fm Do"), std::string::npos) << "so does the form drawn far from it";
    // The new stream takes the place of the page's content, so the saved file can show that the
    // clip works when drawn and not only that it is written.
    page.put("Contents", clipped);

    QTemporaryDir dir;
    const std::string path = dir.filePath("clipped.pdf").toStdString();
    doc.save_full(path);
    if (std::system("command -v pdftoppm >/dev/null 2>&1") == 0) {
        const Drawing drawing = Draw(path, "pdftoppm -r 72 -singlefile {in} {out}");
        ASSERT_EQ(drawing.width, 200);
        // Gives the colour as text, so a failed comparison prints the three values.
        auto at = [&](int x, int y) {
            const unsigned char* p = &drawing.rgb[(static_cast<std::size_t>(y) * drawing.width + x) * 3];
            return std::to_string(p[0]) + " " + std::to_string(p[1]) + " " + std::to_string(p[2]);
        };
        // y from the top.
        EXPECT_EQ(at(150, 80), "255 0 0") << "inside the triangle";
        // This pixel is near y 195 in page coordinates, where the triangle's left side is at about
        // x 147, so 105 is outside it. Clipping to the bounding box would leave it red.
        EXPECT_EQ(at(105, 5), "255 255 255") << "inside its box, outside the triangle";
        EXPECT_EQ(at(20, 180), "255 255 255");
    }

    // A form keeps its entries.
    const kit::Obj form = doc.object(5);
    // The result is a new object, so other users of the form keep the unclipped one.
    const kit::Obj copy = PdfTron::PdfTronDocument::ExtractSnapshot(doc, form, triangle);
    EXPECT_NE(copy.object_number(), form.object_number());
    EXPECT_EQ(copy.get("BBox").size(), 4);
    EXPECT_TRUE(copy.get("Subtype").type() == kit::ObjType::Name);
    // An integer has no content to copy, which is an error and not an empty result.
    EXPECT_THROW(PdfTron::PdfTronDocument::ExtractSnapshot(doc, doc.new_int(3), triangle), kit::Error);
}

TEST_F(PdfTronDocumentSnapshot, ReferenceContentOfAPageSharesTheDocument)
{
    auto document = DocumentOf(kit_test::simple_pdf(3));
    document->Initialize();
    const auto second = document->GetReferenceContent(2);
    ASSERT_TRUE(second);
    // Unlike a snapshot, this is the same document and not a copy, so disposing either one
    // disposes both.
    EXPECT_EQ(second->Document().get(), document.get());
    EXPECT_EQ(second->TronDocument(), document->TronDocument());
    // Page numbers count from 1 and kit indexes from 0, so page 2 is index 1.
    EXPECT_EQ(second->TemporaryTronPageIndex(), 1);
    EXPECT_TRUE(second->IsValid());
    // The values just outside the valid range 1 to 3.
    for (const std::uint32_t missing : {0u, 4u})
        EXPECT_THROW(document->GetReferenceContent(missing), Kestrova::Shared::Diagnostics::ArgumentOutOfRangeException)
            << missing;
    document->Dispose();
    EXPECT_FALSE(second->IsValid()) << "it does not outlive the document's disposal";
}

TEST_F(PdfTronDocumentSnapshot, OnlyASnapshotsAppearanceGivesReferenceContent)
{
    const std::string pdf = kit_test::pdf_of_objects(
        {"<< /Type /Catalog /Pages 2 0 R >>", "<< /Type /Pages /Kids [3 0 R] /Count 1 >>",
         "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 200 200] /Annots [4 0 R 6 0 R] >>",
         "<< /Type /Annot /Subtype /Stamp /Subj (Snapshot) /NM (shot) /Rect [10 10 60 60] /AP << /N 5 0 R >> >>",
         kit_test::stream_object("/Type /XObject /Subtype /Form /BBox [0 0 50 50]", "0 0 1 rg 0 0 50 50 re f"),
         "<< /Type /Annot /Subtype /Square /NM (plain) /Rect [100 100 150 150] /AP << /N 5 0 R >> >>"});
    auto document = DocumentOf(pdf);
    document->Initialize();
    // Both annotations draw the same form, 5 0 R, so a different answer can only come from the
    // annotations: the first is a stamp with the subject "Snapshot", the second a plain square.
    const auto annotations = FirstPage(*document)->GetAllAnnotations();
    ASSERT_EQ(annotations.size(), 2);
    ASSERT_TRUE(annotations[0]->Appearance());
    auto made = std::dynamic_pointer_cast<PdfTronReferenceContent>(annotations[0]->Appearance()->GetReferenceContent());
    ASSERT_TRUE(made);
    ASSERT_TRUE(made->IsValid());
    EXPECT_EQ(made->TronDocument()->page(0).object().get("Annots").at(0).get("NM").to_text(), "shot");
    ASSERT_TRUE(annotations[1]->Appearance());
    // It does have an appearance, as asserted above; what it lacks is reference content.
    EXPECT_FALSE(annotations[1]->Appearance()->GetReferenceContent());
    made->Document()->Dispose();
    document->Dispose();
}

} // namespace

} // namespace pdf_tron_document_snapshot_test
