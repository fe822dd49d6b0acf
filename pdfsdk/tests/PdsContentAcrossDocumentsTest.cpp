// Page objects moved and copied into a content of another document: the
// page draws as the source did, from the target file alone, even after
// the source has closed.
#include "PdfContentTestFiles.h"
#include "PdfEngineTestSupport.h"
#include "PdfMuPdfRender.h"

#include <gtest/gtest.h>

#include <string>

namespace pds_content_across_documents_test {

namespace {

using namespace kv_test;

// Builds a page with an image and a line of text whose resources lead on to further objects. The
// extra objects are numbered from 5: image 5 needs colour space 8, and font 6 needs descriptor 7.
// Carrying over only the image and the font would leave references without a target.
std::string source_pdf()
{
    // The explicit length keeps the leading zero byte, at which a plain C string would end. The
    // two samples select palette entries 0 and 1, FF0000 and 00FF00.
    const std::string pixels("\x00\x01", 2);
    return content_pdf("q 100 0 0 50 10 10 cm /Im1 Do Q BT /F1 20 Tf 10 70 Td (Hi) Tj ET",
                       "/XObject << /Im1 5 0 R >> /Font << /F1 6 0 R >>",
                       {stream_object("/Type /XObject /Subtype /Image /Width 2 /Height 1 /BitsPerComponent 8 "
                                      "/ColorSpace 8 0 R",
                                      pixels),
                        "<< /Type /Font /Subtype /Type1 /BaseFont /Courier /FontDescriptor 7 0 R >>",
                        "<< /Type /FontDescriptor /FontName /Courier /Flags 33 /FontBBox [-23 -250 715 805] "
                        "/ItalicAngle 0 /Ascent 629 /Descent -157 /CapHeight 562 /StemV 51 >>",
                        "[/Indexed /DeviceRGB 1 <FF000000FF00>]"},
                       "/MediaBox [0 0 200 100]");
}

TEST(PdsContentAcrossDocumentsTest, MovedImagesAndCopiedTextDrawAsInTheirSource)
{
    const std::string bytes = source_pdf();
    // The reference picture is drawn from the untouched bytes, before the move changes the source.
    const auto expected = mupdf_render(bytes);
    ASSERT_TRUE(expected);
    // Allocated with new so that it can be closed in the middle of the test while the target lives
    // on.
    auto* source = new OpenedPdf(bytes);
    OpenedPdf target(content_pdf("", "", {}, "/MediaBox [0 0 200 100]"));
    ASSERT_EQ(PdsContentGetNumObjects(source->content()), 2);
    // Both pointers are taken before the move, because removing the image shifts the text down to
    // index 0.
    PdsPageObject* image = source->object(0);
    PdsPageObject* text = source->object(1);
    ASSERT_TRUE(PdsPageObjectMoveToContent(image, target.content(), 0));
    // A move takes the object out of its old content, so only the text remains.
    EXPECT_EQ(PdsContentGetNumObjects(source->content()), 1);
    PdsPageObject* copied = PdsPageObjectCopyToContent(text, target.content(), 1);
    ASSERT_NE(copied, nullptr);
    EXPECT_EQ(PdsPageObjectGetDoc(copied), target.doc());
    EXPECT_EQ(PdsContentGetNumObjects(target.content()), 2);
    delete source; // nothing of the target may lean on it now
    // Runs after the source is gone, so writing the page content and saving can draw only on what
    // the target holds.
    ASSERT_TRUE(PdfPageSetContent(target.page()));

    TempDir dir;
    const std::string path = dir.file("target.pdf");
    const std::u16string wide_path = wide(path);
    ASSERT_TRUE(PdfDocSave(target.doc(), wide_path.c_str(), kSaveFull));
    EXPECT_TRUE(qpdf_check(path));
    const auto drawn = mupdf_render(read_file(path));
    ASSERT_TRUE(drawn);
    // Both pages have the same MediaBox, so the pictures must agree in size before their channels
    // can be compared.
    ASSERT_EQ(drawn->rgb.size(), expected->rgb.size());
    EXPECT_EQ(differing_channels(*drawn, *expected), 0);
}

TEST(PdsContentAcrossDocumentsTest, AnotherDocumentsColourSpaceIsWrittenAsACopy)
{
    // Fills a 60 by 60 square with palette entry 1, 00FF00. The palette is itself a separate
    // object: colour space 5 refers to string 6, so the copy has to follow a second reference to
    // give the right colour.
    const std::string bytes = content_pdf("/CS1 cs 1 sc 20 20 60 60 re f", "/ColorSpace << /CS1 5 0 R >>",
                                          {"[/Indexed /DeviceRGB 1 6 0 R]", "<FF000000FF00>"},
                                          "/MediaBox [0 0 100 100]");
    const auto expected = mupdf_render(bytes);
    ASSERT_TRUE(expected);
    // This source stays open until the end of the test, so the case is about the colour space
    // written to the saved file and not about lifetime.
    OpenedPdf source(bytes);
    OpenedPdf target(content_pdf("", "", {}, "/MediaBox [0 0 100 100]"));
    ASSERT_TRUE(PdsPageObjectMoveToContent(source.object(0), target.content(), 0));
    ASSERT_TRUE(PdfPageSetContent(target.page()));
    TempDir dir;
    const std::string path = dir.file("target.pdf");
    const std::u16string wide_path = wide(path);
    ASSERT_TRUE(PdfDocSave(target.doc(), wide_path.c_str(), kSaveFull));
    EXPECT_TRUE(qpdf_check(path));
    const auto drawn = mupdf_render(read_file(path));
    ASSERT_TRUE(drawn);
    // Zero differing channels means an exact match. A lost or wrong palette would change the
    // square's colour.
    EXPECT_EQ(differing_channels(*drawn, *expected), 0);
}

} // namespace

} // namespace pds_content_across_documents_test
