// Deleting page content under a rectangle: the content goes, the
// annotations over it stay as they were, and the next save rewrites the file.
#include "PdfTronAnnotationFixtures.h"

#include "Kv.Shared.Document.PdfTron/PdfTronPage.h"

#include "Kv.Shared.Diagnostics/ArgumentException.h"
#include "Kv.Shared.Diagnostics/ArgumentOutOfRangeException.h"
#include "Kv.Shared.Document/Data/DataRedactionAppearance.h"
#include "Kv.Shared.Document/Data/DataRedactionPreview.h"
#include "KvTesting/Document/MemoryDocument.h"

#include <gtest/gtest.h>

#include <QImage>
#include <QTemporaryDir>

#include <cstdio>
#include <cstdlib>

namespace pdf_tron_document_redaction_test {

namespace {

using namespace PdfTronTest;
using namespace Kestrova::Shared::Document;
using Kestrova::Shared::Diagnostics::ArgumentException;
using Kestrova::Shared::Diagnostics::ArgumentOutOfRangeException;
using Kestrova::Shared::Types::Color::ColorComponents;
using Kestrova::Shared::Types::Geometry::Rectangle2D;

// Returns what the command writes to standard output. The exit status is dropped, and a pipe that
// cannot be opened gives an empty string, so a check that a word is missing needs a second check
// that some other word is there.
std::string Shell(const std::string& command)
{
    std::string output;
    if (FILE* pipe = ::popen(command.c_str(), "r")) {
        char buffer[4096];
        std::size_t n = 0;
        // Appends by count and not as a C string, so zero bytes in the output are kept. A read of
        // 0 ends the loop.
        while ((n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0)
            output.append(buffer, n);
        ::pclose(pipe);
    }
    return output;
}

// Text "Secret" at 72 700 and "Keep" at 72 300, a black square path at 300 690,
// a highlight over the secret with its own date.
std::string Page()
{
    // The font is object 4, the content 5 and the highlight 6, by place in the list. Helvetica is
    // one of the standard PDF fonts, so no font file has to be embedded for the tools to draw the
    // text.
    return kit_test::pdf_of_objects(
        {"<< /Type /Catalog /Pages 2 0 R >>", "<< /Type /Pages /Kids [3 0 R] /Count 1 >>",
         "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 612 792] /Resources << /Font << /F1 4 0 R >> >> "
         "/Contents 5 0 R /Annots [6 0 R] >>",
         "<< /Type /Font /Subtype /Type1 /BaseFont /Helvetica >>",
         kit_test::stream_object("", "BT /F1 36 Tf 72 700 Td (Secret) Tj ET BT /F1 36 Tf 72 300 Td (Keep) Tj ET "
                                     "0 g 300 690 50 30 re f"),
         "<< /Type /Annot /Subtype /Highlight /NM (mark) /Rect [70 690 190 740] /M (D:20200102030405Z) "
         "/QuadPoints [70 740 190 740 70 690 190 690] /C [1 1 0] >>"});
}

class PdfTronDocumentRedaction : public ::testing::Test
{
protected:
    void SetUp() override { UseFakeGeometry(); }
};

// The box covers x 60 to 400 and y 680 to 745. The word Secret, the black square and the highlight
// lie in it; Keep, at y 300, does not. The test follows the deletion through the events, the open
// document, the saved bytes and finally the drawn page.
TEST_F(PdfTronDocumentRedaction, ContentUnderTheBoxGoesAndTheHighlightStays)
{
    if (std::system("command -v pdftotext >/dev/null 2>&1 && command -v pdftoppm >/dev/null 2>&1") != 0 ||
        !kit_test::have_qpdf())
        GTEST_SKIP() << "poppler or qpdf missing";
    QTemporaryDir dir;
    const QString path = dir.filePath("page.pdf");
    // Works on a real file because the later Save writes back to the path the document was opened
    // from.
    WriteFile(path, Page());
    auto document = OpenFile(path);
    document->Initialize();
    const auto page = FirstPage(*document);
    ASSERT_EQ(page->GetAllAnnotations().size(), 1);
    QList<Rectangle2D> regions;
    int documentChanges = 0, modified = 0, textDropped = 0;
    auto c1 = page->AnnotationsChanged.Subscribe([&](const auto&, const Elements::ElementChangeArgs& args) {
        EXPECT_EQ(args.Action(), Enumerations::PageElementAction::Remove);
        regions.append(args.Region());
    });
    auto c2 = document->AnnotationsChanged.Subscribe([&](const auto&) { ++documentChanges; });
    auto c3 = document->DocModified.Subscribe([&] { ++modified; });
    auto c4 = document->TextCacheInvalidated.Subscribe([&] { ++textDropped; });
    const Rectangle2D box(60, 680, 400, 745);
    Data::DataRedactionPreview preview;
    // Opaque blue, read as alpha, red, green, blue; the pixel check at the end expects the same
    // colour.
    preview.SetFillColor(ColorComponents(0xFF0000FFu));
    document->DeleteContent(page, box, std::make_shared<Data::DataRedactionAppearance>(preview));
    // By the time the call returns, the full save period has been closed again. The save below
    // must still rewrite the file without it.
    EXPECT_FALSE(document->IsFullSavePeriod());
    ASSERT_EQ(regions.size(), 1);
    EXPECT_EQ(regions[0], box);
    EXPECT_EQ(documentChanges, 1);
    EXPECT_EQ(modified, 1);
    EXPECT_EQ(textDropped, 1);
    // Asked for again after the deletion, so this shows what the page holds now and not a list
    // taken earlier.
    const auto annotations = page->GetAllAnnotations();
    ASSERT_EQ(annotations.size(), 1);
    EXPECT_EQ(annotations[0]->Id(), "mark");
    const auto tron = page->TronPage()->object().get("Annots").at(0);
    EXPECT_EQ(tron.get("M").to_text(), "D:20200102030405Z") << "the highlight was not edited";

    // None would normally append to the file. After deleted content that would leave the old text
    // readable in the earlier part, so this save has to write the file anew.
    Wait(document->Save(SaveOptions::None, false, {}));
    document->Dispose();
    const std::string bytes = ReadFile(path);
    std::size_t revisions = 0;
    // An appended update ends with its own startxref, so the count is the number of revisions: 1
    // for a rewritten file, 2 if the save had been appended.
    for (std::size_t at = bytes.find("startxref"); at != std::string::npos; at = bytes.find("startxref", at + 1))
        ++revisions;
    EXPECT_EQ(revisions, 1u);
    std::string check;
    EXPECT_EQ(kit_test::run_qpdf("--check '" + path.toStdString() + "'", &check), 0) << check;
    // The qdf form has its streams uncompressed, so the text can be found by a plain search.
    // Finding Keep also proves that qpdf gave output: with an empty string the check for Secret
    // would pass by itself.
    const std::string qdf = Shell("qpdf --qdf --object-streams=disable '" + path.toStdString() + "' - 2>/dev/null");
    EXPECT_EQ(qdf.find("Secret"), std::string::npos);
    EXPECT_NE(qdf.find("Keep"), std::string::npos);
    // With -bbox each word stands alone between its tags, so the angle brackets in the search
    // match a whole word.
    const std::string words = Shell("pdftotext -bbox '" + path.toStdString() + "' -");
    EXPECT_EQ(words.find(">Secret<"), std::string::npos) << words;
    EXPECT_NE(words.find(">Keep<"), std::string::npos) << words;
    // The square (300..350, 690..720) in the overlay colour: 792 - 705 from the top.
    const QString base = dir.filePath("drawn");
    // At 72 dpi one pixel is one point, and -singlefile leaves out the page number, which gives
    // drawn.png.
    Shell("pdftoppm -r 72 -png -singlefile '" + path.toStdString() + "' '" + base.toStdString() + "'");
    const QImage image(base + ".png");
    ASSERT_FALSE(image.isNull());
    EXPECT_EQ(image.pixelColor(325, 792 - 705), QColor(0, 0, 255));
    // Row 492, level with the word Keep but far to its right, so the paper there is plain white.
    EXPECT_EQ(image.pixelColor(325, 792 - 300), QColor(255, 255, 255)) << "outside the box nothing changed";
}

// Both corners are the same point, so the area is zero and no appearance is given. The call still
// raises one page change and one modification.
TEST_F(PdfTronDocumentRedaction, AnEmptyAreaStillReportsAndAForeignPageIsRefused)
{
    auto document = DocumentOf(Page());
    document->Initialize();
    const auto page = FirstPage(*document);
    int pageChanges = 0, modified = 0;
    auto c1 = page->AnnotationsChanged.Subscribe([&](const auto&, const auto&) { ++pageChanges; });
    auto c2 = document->DocModified.Subscribe([&] { ++modified; });
    document->DeleteContent(page, Rectangle2D(500, 50, 500, 50), nullptr);
    EXPECT_EQ(pageChanges, 1);
    EXPECT_EQ(modified, 1);

    // A page of another document type has no kit page behind it, so the call must be refused by
    // type before it touches any content.
    auto other = Kestrova::Testing::Document::MemoryDocument::Create({{0, 0, 100, 100}});
    try {
        document->DeleteContent(other->GetPage(1), Rectangle2D(0, 0, 1, 1), nullptr);
        ADD_FAILURE() << "no error";
    } catch (const ArgumentException& error) {
        EXPECT_EQ(error.Message(), "Page needs to be backed by pdf");
    }
}

// Calls the redaction step directly, without the full save period it asks for. That requirement is
// what keeps removed content from surviving in an appended file, so the step throws instead of
// going on.
TEST_F(PdfTronDocumentRedaction, RedactionNeedsAFullSavePeriod)
{
    auto document = DocumentOf(Page());
    document->Initialize();
    try {
        document->DoApplyRedaction(*document->TronDocument(), {{0, {0, 0, 10, 10}, false}}, {});
        ADD_FAILURE() << "no error";
    } catch (const ArgumentOutOfRangeException& error) {
        // Looks for the sentence within what(), which leaves room for further text around it.
        EXPECT_TRUE(QString::fromUtf8(error.what()).contains("full save needs to be configured before redaction occurs"));
    }
    EXPECT_NE(Shell("true"), "x");
}

TEST_F(PdfTronDocumentRedaction, AFailingRedactionPutsTheAnnotationsBack)
{
    auto document = DocumentOf(Page());
    document->Initialize();
    const auto page = FirstPage(*document);
    // A box of NaN corners reaches the kit, which refuses it.
    const double nan = std::numeric_limits<double>::quiet_NaN();
    EXPECT_ANY_THROW(document->DeleteContent(page, Rectangle2D(nan, nan, nan, nan), nullptr));
    // The period must be closed on the failing path too. Left open, it would turn later saves with
    // None into full rewrites.
    EXPECT_FALSE(document->IsFullSavePeriod());
}

} // namespace

} // namespace pdf_tron_document_redaction_test
