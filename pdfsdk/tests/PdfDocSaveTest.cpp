// Saving: full and incremental, to files and streams; the saved files pass
// qpdf's check and reopen with the same objects.
#include "PdfEngineTestSupport.h"
#include "PdfTestFiles.h"

#include "sdk/pdf_pdfsdk.h"
#include "sdk/pdf_text.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

namespace pdf_doc_save_test {

namespace {

using namespace kv_test;

// Copies a whole stream into a string, so tests can compare saved bytes with ordinary string
// searches. The buffer gets its full size first, since the read fills existing memory and does not
// grow the string.
std::string stream_bytes(PsStream* stream)
{
    std::string bytes(static_cast<std::size_t>(PsStreamGetSize(stream)), '\0');
    // An empty stream gives an empty string and no read is issued.
    if (!bytes.empty())
        PsStreamRead(stream, 0, reinterpret_cast<uint8_t*>(bytes.data()), static_cast<int>(bytes.size()));
    return bytes;
}

// Counts matches of part in text. The search resumes one character after the start of the last
// match, so overlapping matches count too: "aa" is found twice in "aaa".
std::size_t count_of(const std::string& text, const std::string& part)
{
    std::size_t n = 0;
    for (std::size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1))
        ++n;
    return n;
}

// Opens a file without a password. The SDK takes UTF-16 paths, so the UTF-8 one is converted and
// kept in a local until the call returns. A failed open yields null, which callers must assert on
// before using the document.
PdfDoc* open_path(const std::string& path)
{
    const std::u16string wpath = utf8_to_utf16(path);
    return PdfSDKOpenDoc(GetPdfSDK(), wpath.c_str(), nullptr);
}

class PdfDocSaveTest : public testing::Test {
protected:
    // googletest builds a new fixture for each test, so every test gets a directory of its own and
    // names such as source.pdf can repeat between tests.
    TempDir dir;
};

// Changes one page, writes the document whole to a second file and checks both sides: the handles
// still held in memory, then the file after reopening.
TEST_F(PdfDocSaveTest, AFullSaveReopensWithTheSameObjects)
{
    const std::string source = dir.file("source.pdf");
    const std::string target = dir.file("full.pdf");
    write_file(source, n_page_pdf(3));
    PdfDoc* doc = open_path(source);
    ASSERT_NE(doc, nullptr);
    PdfPage* page = PdfDocAcquirePage(doc, 1);
    // Page indexes start at 0 while the page objects start at number 3, so index 1 is object 4.
    // The pointer is kept to be compared after the save.
    PdsDictionary* page_dict = static_cast<PdsDictionary*>(PdfDocGetObjectById(doc, 4));
    ASSERT_NE(page_dict, nullptr);
    EXPECT_TRUE(PdfPageSetRotate(page, kRotate90));
    EXPECT_TRUE(PdfDocGetFlags(doc) & kDocNeedsSave);
    const std::u16string wtarget = utf8_to_utf16(target);
    ASSERT_TRUE(PdfDocSave(doc, wtarget.c_str(), kSaveFull));
    EXPECT_TRUE(PdfDocGetFlags(doc) & kDocNeedsSave); // the application clears it
    // The handles held across the save still name the same objects.
    EXPECT_EQ(PdfDocGetObjectById(doc, 4), page_dict);
    EXPECT_EQ(PdfPageGetRotate(page), 90);
    PdfPageRelease(page);
    PdfDocClose(doc);

    EXPECT_TRUE(qpdf_check(target));
    doc = open_path(target);
    ASSERT_NE(doc, nullptr);
    EXPECT_EQ(PdfDocGetNumPages(doc), 3);
    page = PdfDocAcquirePage(doc, 1);
    EXPECT_EQ(PdfPageGetRotate(page), 90);
    // A full save keeps the object numbers here: the second page is still object 4 in the new
    // file.
    EXPECT_EQ(PdsObjectGetId(reinterpret_cast<PdsObject*>(PdfPageGetObject(page))), 4);
    PdfPageRelease(page);
    PdfDocClose(doc);
}

// Runs the same two saves against each target. The first must leave the original bytes as an
// untouched prefix and add one object; the second must still give a valid file holding both
// changes.
TEST_F(PdfDocSaveTest, AnIncrementalSaveAppendsOnlyTheChangedObject)
{
    const std::string source = dir.file("source.pdf");
    const std::string original = n_page_pdf(3);
    // Onto the source itself, and onto another file that already holds bytes.
    const std::string other = dir.file("other.pdf");
    write_file(other, std::string(5000, 'x'));
    for (const std::string& target : {source, other}) {
        SCOPED_TRACE(target);
        // The first round saves onto the source itself, so the file is restored before each round.
        // Otherwise the second would start from a document already changed.
        write_file(source, original);
        PdfDoc* doc = open_path(source);
        ASSERT_NE(doc, nullptr);
        PdfPage* page = PdfDocAcquirePage(doc, 2);
        EXPECT_TRUE(PdfPageSetRotate(page, kRotate180));
        PdfPageRelease(page);
        const std::u16string wtarget = utf8_to_utf16(target);
        ASSERT_TRUE(PdfDocSave(doc, wtarget.c_str(), kSaveIncremental));
        const std::string saved = read_file(target);
        // This has to be an assertion that stops the test: if the saved file were shorter than the
        // original, the substr below would throw. For the second target it also shows that the
        // 5000 old bytes are gone from the front.
        ASSERT_TRUE(saved.starts_with(original));
        const std::string update = saved.substr(original.size());
        // Each object written starts with a header such as "5 0 obj", so one match means one
        // object. Page index 2 is object 5, the page that was rotated.
        EXPECT_EQ(count_of(update, " 0 obj"), 1u);
        EXPECT_NE(update.find("5 0 obj"), std::string::npos);
        EXPECT_TRUE(qpdf_check(target));

        // A second save writes everything, so no update lands on another.
        page = PdfDocAcquirePage(doc, 0);
        EXPECT_TRUE(PdfPageSetRotate(page, kRotate90));
        PdfPageRelease(page);
        ASSERT_TRUE(PdfDocSave(doc, wtarget.c_str(), kSaveIncremental));
        EXPECT_TRUE(qpdf_check(target));
        PdfDocClose(doc);

        // Page 2 was rotated before the first save and page 0 before the second, so finding 180
        // and 90 shows that the later save dropped nothing from the earlier one.
        doc = open_path(target);
        ASSERT_NE(doc, nullptr);
        page = PdfDocAcquirePage(doc, 2);
        EXPECT_EQ(PdfPageGetRotate(page), 180);
        PdfPageRelease(page);
        page = PdfDocAcquirePage(doc, 0);
        EXPECT_EQ(PdfPageGetRotate(page), 90);
        PdfPageRelease(page);
        PdfDocClose(doc);
    }
}

TEST_F(PdfDocSaveTest, SavesToStreams)
{
    const std::string original = n_page_pdf(2);
    PsMemoryStream* source = PdfSDKCreateMemStream(GetPdfSDK());
    PsStreamWrite(source, 0, reinterpret_cast<const uint8_t*>(original.data()), static_cast<int>(original.size()));
    PdfDoc* doc = PdfSDKOpenDocFromStream(GetPdfSDK(), source, nullptr);
    ASSERT_NE(doc, nullptr);
    // Gives the incremental save something to append; the value is looked for again in the
    // reopened copy at the end.
    EXPECT_TRUE(PdfDocSetLang(doc, u"de-CH"));

    // An update appended to the stream the document was read from.
    ASSERT_TRUE(PdfDocSaveToStream(doc, source, kSaveIncremental));
    const std::string updated = stream_bytes(source);
    EXPECT_TRUE(updated.starts_with(original));
    EXPECT_GT(updated.size(), original.size());
    // Rewriting it whole would pull the bytes from under the document.
    EXPECT_FALSE(PdfDocSaveToStream(doc, source, kSaveFull));
    EXPECT_EQ(error_code(), kPdfErrorWriteDocument);
    // The refused save must leave the stream byte for byte as the update left it.
    EXPECT_EQ(stream_bytes(source), updated);

    PsMemoryStream* copy = PdfSDKCreateMemStream(GetPdfSDK());
    ASSERT_TRUE(PdfDocSaveToStream(doc, copy, kSaveFull | kSaveUncompressed));
    EXPECT_TRUE(stream_bytes(copy).starts_with("%PDF-1.7"));
    EXPECT_FALSE(PdfDocSaveToStream(doc, nullptr, kSaveFull));
    EXPECT_EQ(error_code(), kPdfErrorMalformedInput);
    EXPECT_FALSE(PdfDocSave(doc, nullptr, kSaveFull));
    EXPECT_EQ(error_code(), kPdfErrorMalformedInput);
    // A missing folder is reported as a file that was not found, while a null path or stream
    // counts as malformed input.
    EXPECT_FALSE(PdfDocSave(doc, u"/nonexistent/kv/folder/out.pdf", kSaveFull));
    EXPECT_EQ(error_code(), kPdfErrorFileNotFound);
    PdfDocClose(doc);

    doc = PdfSDKOpenDocFromStream(GetPdfSDK(), copy, nullptr);
    ASSERT_NE(doc, nullptr);
    char16_t lang[8] = {};
    // The length leaves out the terminator: "de-CH" gives 5, and the zeroed buffer of 8 ends the
    // string.
    EXPECT_EQ(PdfDocGetLang(doc, lang, 8), 5);
    EXPECT_EQ(std::u16string(lang), u"de-CH");
    PdfDocClose(doc);
    PsStreamDestroy(copy);
    PsStreamDestroy(source);
}

// A refused save must neither touch the existing target nor leave another file beside it, so both
// the content and the number of directory entries are checked.
TEST_F(PdfDocSaveTest, AFailedSaveLeavesTheOldFile)
{
    const std::string target = dir.file("keep.pdf");
    write_file(target, "old bytes");
    PdfDoc* doc = PdfSDKCreateDoc(GetPdfSDK()); // no pages: refused
    const std::u16string wtarget = utf8_to_utf16(target);
    EXPECT_FALSE(PdfDocSave(doc, wtarget.c_str(), kSaveFull));
    EXPECT_EQ(error_code(), kPdfErrorInvalidDocument);
    EXPECT_EQ(read_file(target), "old bytes");
    std::size_t files = 0;
    for ([[maybe_unused]] const auto& entry : std::filesystem::directory_iterator(dir.path()))
        ++files;
    EXPECT_EQ(files, 1u); // no temporary left behind
    PdfDocClose(doc);
}

// Writes entries through the information interface, saves them and reads them back from both
// places they can live in: the information dictionary and the XMP metadata.
TEST_F(PdfDocSaveTest, InformationRoundTrip)
{
    const std::string source = dir.file("info.pdf");
    write_file(source, n_page_pdf(1));
    PdfDoc* doc = open_path(source);
    ASSERT_NE(doc, nullptr);
    char16_t text[32] = {};
    EXPECT_EQ(PdfDocGetInfo(doc, u"Title", text, 32), 8);
    EXPECT_EQ(std::u16string(text), u"Kestrova");
    EXPECT_TRUE(PdfDocSetInfo(doc, u"Title", u"Grüße"));
    // Brings the flags to 0, so the flag check after the repeated title shows whether that call
    // changed anything.
    EXPECT_TRUE(PdfDocClearFlags(doc));
    EXPECT_TRUE(PdfDocSetInfo(doc, u"Title", u"Grüße")); // unchanged in both places: nothing written
    EXPECT_EQ(PdfDocGetFlags(doc), 0);
    EXPECT_TRUE(PdfDocSetInfo(doc, u"Author", u"Ada"));
    EXPECT_TRUE(PdfDocSetInfo(doc, u"ModDate", u"D:20261219053000+01'00'"));
    EXPECT_TRUE(PdfDocSetInfo(doc, u"Custom", u"value"));
    EXPECT_TRUE(PdfDocGetFlags(doc) & kDocNeedsSave);
    EXPECT_FALSE(PdfDocSetInfo(doc, nullptr, u"x"));
    EXPECT_EQ(error_code(), kPdfErrorMalformedInput);
    const std::string target = dir.file("info-saved.pdf");
    const std::u16string wtarget = utf8_to_utf16(target);
    ASSERT_TRUE(PdfDocSave(doc, wtarget.c_str(), kSaveIncremental));
    PdfDocClose(doc);
    EXPECT_TRUE(qpdf_check(target));

    doc = open_path(target);
    ASSERT_NE(doc, nullptr);
    // The new title is shorter than the first one, 5 characters against 8, so the buffer is
    // cleared to keep old characters out of the comparison.
    std::fill(std::begin(text), std::end(text), u'\0');
    // Lengths count UTF-16 units, not bytes: "Grüße" is 5 units though it takes 7 bytes in UTF-8.
    EXPECT_EQ(PdfDocGetInfo(doc, u"Title", text, 32), 5);
    EXPECT_EQ(std::u16string(text), u"Grüße");
    EXPECT_EQ(PdfDocGetInfo(doc, u"Custom", text, 32), 5);
    EXPECT_EQ(PdfDocGetInfo(doc, u"Missing", text, 32), 0);
    // The XMP packet holds the same values, in their containers.
    PsMemoryStream* xmp = PdfSDKCreateMemStream(GetPdfSDK());
    ASSERT_TRUE(PsMetadataSaveToStream(PdfDocGetMetadata(doc), xmp));
    const std::string packet = stream_bytes(xmp);
    PsStreamDestroy(xmp);
    EXPECT_NE(packet.find("<rdf:Seq><rdf:li>Ada</rdf:li></rdf:Seq>"), std::string::npos) << packet;
    EXPECT_NE(packet.find("x-default"), std::string::npos);
    // The PDF date is rewritten in the ISO form, keeping the local time and turning the offset
    // +01'00' into +01:00.
    EXPECT_NE(packet.find("<xmp:ModifyDate>2026-12-19T05:30:00+01:00</xmp:ModifyDate>"), std::string::npos);
    // Up to PDF 1.3 only the information dictionary counts; from 2.0 only XMP.
    EXPECT_TRUE(PdfDocSetVersion(doc, 13));
    std::fill(std::begin(text), std::end(text), u'\0');
    // 23 is "D:" with 14 digits, the sign, and two digits and an apostrophe for each of the
    // offset's hours and minutes: 2 + 14 + 1 + 3 + 3.
    EXPECT_EQ(PdfDocGetInfo(doc, u"ModDate", text, 32), 23);
    EXPECT_EQ(std::u16string(text), u"D:20261219053000+01'00'");
    EXPECT_TRUE(PdfDocSetVersion(doc, 20));
    // Under version 20 the custom entry is no longer found although it was saved, while the
    // author, which the packet holds, still is.
    EXPECT_EQ(PdfDocGetInfo(doc, u"Custom", text, 32), 0);
    EXPECT_EQ(PdfDocGetInfo(doc, u"Author", text, 32), 3);
    PdfDocClose(doc);
}

} // namespace

} // namespace pdf_doc_save_test
