/*
 * Checks two jobs started from a document: redaction, and conversion to TIFF. A redactor is given
 * a list of annotations and then applied, where an empty list stands for the redactions of the
 * whole document. A conversion is given pages and parameters and then saved to a file or a stream.
 * Both can take a callback that is asked during the run, and both wrappers refuse calls after
 * Destroy.
 */
#include "BindingFixture.h"

#include "Kestrova.PDF.SDK.UWP/InvalidObjectException.h"

#include <filesystem>

namespace Kestrova::Sdk::Testing {
namespace pdf_redactor_conversion_test {


namespace {

class PdfRedactorConversionTest : public BindingTest
{
protected:
    // Two pages with a redaction each (objects 5 and 6) and a note on page 1.
    PdfDoc OpenRedactions()
    {
        // Two pages put the first extra object at number 5. The note's rectangle, 20 to 30 both
        // ways, lies inside the redaction of 10 to 50 on the same page, which the test of
        // overlapping notes depends on.
        return OpenPages({"/MediaBox [0 0 200 200] /Annots [5 0 R 7 0 R]", "/MediaBox [0 0 200 200] /Annots [6 0 R]"},
                         {"<< /Type /Annot /Subtype /Redact /Rect [10 10 50 50] >>",
                          "<< /Type /Annot /Subtype /Redact /Rect [10 10 50 50] >>",
                          "<< /Type /Annot /Subtype /Text /Rect [20 20 30 30] >>"});
    }
};

} // namespace

// Adding does not check what it is given: a redaction, a text note and a null pointer are each
// taken and counted, which makes 3.
TEST_F(PdfRedactorConversionTest, RedactionListCountsEveryEntry)
{
    PdfDoc doc = OpenRedactions();
    auto redactor = doc.GetRedactor();
    ASSERT_TRUE(redactor) << LastError();
    auto page = doc.AcquirePage(0);
    auto redaction = page->GetAnnot(0);
    auto note = page->GetAnnot(1);
    EXPECT_EQ(redactor->GetNumRedactions(), 0);
    EXPECT_TRUE(redactor->AddRedaction(redaction.get()));
    EXPECT_TRUE(redactor->AddRedaction(note.get()));
    EXPECT_TRUE(redactor->AddRedaction(nullptr));
    EXPECT_EQ(redactor->GetNumRedactions(), 3);
    EXPECT_TRUE(redactor->ClearRedactions());
    EXPECT_EQ(redactor->GetNumRedactions(), 0);
    // One entry is left in the list on purpose, so that the 0 read from the next redactor shows
    // that Destroy does not pass the list on.
    redactor->AddRedaction(redaction.get());
    redactor->Destroy();
    EXPECT_THROW(redactor->GetNumRedactions(), InvalidObjectException);
    EXPECT_EQ(doc.GetRedactor()->GetNumRedactions(), 0);
}

TEST_F(PdfRedactorConversionTest, ApplyWithTheFirstPagesRedactionLeavesTheSecondPage)
{
    PdfDoc doc = OpenRedactions();
    auto redactor = doc.GetRedactor();
    ASSERT_TRUE(redactor) << LastError();
    auto first = doc.AcquirePage(0);
    redactor->AddRedaction(first->GetAnnot(0).get());
    int asked = 0;
    // Returning 0 lets the run go on to the next page.
    const bool applied = redactor->Apply(true, [&](const std::any&) {
        ++asked;
        return 0;
    });
    ASSERT_TRUE(applied) << LastError();
    // Applying does not empty the list, so a second run would start with the same entry.
    EXPECT_EQ(redactor->GetNumRedactions(), 1);
    // Asked before each page.
    EXPECT_EQ(asked, 2);
    auto second = doc.AcquirePage(1);
    // The second page was visited, but its redaction was not in the list and so stays as an
    // annotation.
    EXPECT_EQ(second->GetNumAnnots(), 1);
}

TEST_F(PdfRedactorConversionTest, TiffParamsDefaultsAndTwin)
{
    const PdfTiffParams params;
    EXPECT_EQ(params.dpi, 72);
    EXPECT_EQ(params.render_flags, 1);
    // The twin carries the same two values in a separate struct; 144 and 3 differ from the
    // defaults, so a twin filled with defaults would be noticed.
    const PdfTiffParamsInt twin = PdfTiffParams(144, 3).GetIntStruct();
    EXPECT_EQ(twin.dpi, 144);
    EXPECT_EQ(twin.render_flags, 3);
}

TEST_F(PdfRedactorConversionTest, TiffConversionChoosesPagesAndCancels)
{
    PdfDoc doc = OpenPages({"/MediaBox [0 0 72 72]", "/MediaBox [0 0 72 72]", "/MediaBox [0 0 72 72]"});
    auto conversion = doc.CreateTiffConversion();
    ASSERT_TRUE(conversion) << LastError();
    EXPECT_FALSE(conversion->AddPage(-1));
    EXPECT_EQ(sdk.GetErrorType(), kPdfErrorMalformedInput);
    // Pages may be added out of order and more than once.
    EXPECT_TRUE(conversion->AddPage(2));
    EXPECT_TRUE(conversion->AddPage(0));
    EXPECT_TRUE(conversion->AddPage(2));
    EXPECT_TRUE(conversion->SetParams(PdfTiffParams(144, 1)));
    const auto out = dir.file("pages.tif");
    ASSERT_TRUE(conversion->Save(QString::fromStdString(out.string()))) << LastError();
    EXPECT_GT(std::filesystem::file_size(out), 0u);
    // A callback that returns something other than 0 stops the save, which then reports failure
    // with the cancelled error.
    EXPECT_FALSE(conversion->Save(QString::fromStdString(dir.file("cancelled.tif").string()),
                                  [](const std::any&) { return 1; }));
    EXPECT_EQ(sdk.GetErrorType(), kPdfErrorCancelled);
    EXPECT_FALSE(conversion->SaveToStream(nullptr));
    auto stream = sdk.CreateMemStream();
    // The stream comes in an optional, and &* turns it into the plain pointer the call takes.
    EXPECT_TRUE(conversion->SaveToStream(&*stream)) << LastError();
    conversion->Destroy();
    EXPECT_THROW(conversion->Destroy(), InvalidObjectException);
}

TEST_F(PdfRedactorConversionTest, AnEmptyListRedactsEveryPageAndOverlappingNotesGoOnlyWhenAsked)
{
    for (const bool redactAnnotations : {false, true}) {
        SCOPED_TRACE(redactAnnotations);
        // Opened anew in each pass, because applying changes the document and the second pass
        // needs the notes and redactions back.
        PdfDoc doc = OpenRedactions();
        auto redactor = doc.GetRedactor();
        ASSERT_TRUE(redactor) << LastError();
        ASSERT_TRUE(redactor->Apply(redactAnnotations)) << LastError();
        EXPECT_EQ(redactor->GetNumRedactions(), 0);
        for (int index = 0; index < 2; ++index) {
            auto page = doc.AcquirePage(index);
            ASSERT_TRUE(page.has_value());
            int redactions = 0;
            int notes = 0;
            for (int i = 0; i < page->GetNumAnnots(); ++i) {
                const PdfAnnotSubtype subtype = page->GetAnnot(i)->GetSubtype();
                // The comparison adds 1 for a match and 0 otherwise.
                redactions += subtype == kAnnotRedact;
                notes += subtype == kAnnotText;
            }
            EXPECT_EQ(redactions, 0) << index;
            // Only page 0 has a note. It survives when annotations are not to be redacted, so 1 is
            // expected there in the first pass and 0 everywhere else.
            EXPECT_EQ(notes, index == 0 && !redactAnnotations ? 1 : 0) << index;
        }
    }
}

TEST_F(PdfRedactorConversionTest, TwiceTheResolutionGivesTiffPagesOfFourTimesThePixels)
{
    PdfDoc doc = OpenPages({"/MediaBox [0 0 72 72]"});
    // Returns the size of the one-page TIFF in bytes, or -1 if a step fails. A failure at 72 dpi
    // then stops the test at the size check, and one at 144 dpi misses the tolerance by far.
    auto sizeAt = [&](int dpi) -> qint64 {
        auto conversion = doc.CreateTiffConversion();
        auto stream = sdk.CreateMemStream();
        if (!conversion || !stream || !conversion->SetParams(PdfTiffParams(dpi, 0)) || !conversion->SaveToStream(&*stream))
            return -1;
        return stream->GetSize();
    };
    const qint64 single = sizeAt(72);
    const qint64 doubled = sizeAt(144);
    // A 72 x 72 page at 72 dpi: that many uncompressed four-byte pixels and a
    // header, which alone does not grow fourfold.
    const qint64 pixels = 72 * 72 * 4;
    ASSERT_GT(single, pixels) << LastError();
    // The pixels take 20736 bytes at 72 dpi and 82944 at 144. Taking 3 * 20736 = 62208 from the
    // larger file should leave about the size of the smaller one, and the 1024 bytes allow for
    // headers that differ.
    EXPECT_NEAR(static_cast<double>(doubled - 3 * pixels), static_cast<double>(single), 1024.0);
}

} // namespace pdf_redactor_conversion_test
} // namespace Kestrova::Sdk::Testing
