// XMP metadata as it is read and written: texts trimmed on reading,
// comments kept, the /Metadata stream indented with CR LF line ends, and
// PsMetadataSaveToStream writing compactly at the stream's position.
#include "PdfDocTestSupport.h"

#include "document/ps_metadata.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

namespace ps_metadata_test {

namespace {

using namespace kv_test;

// The title text has spaces before, inside and after it, and the lines end in a bare LF, so both
// the trimming on reading and the change to CR LF on writing show up against this input.
const std::string kPacket =
    "<?xml version=\"1.0\"?>\n"
    "<x:xmpmeta xmlns:x=\"adobe:ns:meta/\">\n"
    "  <!--keep me-->\n"
    "  <rdf:RDF xmlns:rdf=\"http://www.w3.org/1999/02/22-rdf-syntax-ns#\">\n"
    "    <rdf:Description>\n"
    "      <dc:title><rdf:Alt><rdf:li xml:lang=\"x-default\">   Spaced    title   </rdf:li></rdf:Alt></dc:title>\n"
    "    </rdf:Description>\n"
    "  </rdf:RDF>\n"
    "</x:xmpmeta>\n";

// Object 4 carries the packet uncompressed. /Length counts the packet alone, because the line
// break before endstream is not part of the data. No information dictionary is passed, so the
// title these tests read comes from the packet. The caller closes the document.
PdfDoc* doc_with_packet(const std::string& packet)
{
    return open_bytes(make_pdf({"<< /Type /Catalog /Pages 2 0 R /Metadata 4 0 R >>",
                                "<< /Type /Pages /Kids [3 0 R] /Count 1 >>",
                                "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 10 10] >>",
                                "<< /Type /Metadata /Subtype /XML /Length " +
                                    number_text(static_cast<long long>(packet.size())) + " >>\nstream\n" + packet +
                                    "\nendstream"}));
}

std::string stream_text(PdsStream* stream)
{
    std::string bytes(static_cast<std::size_t>(PdsStreamGetSize(stream)), '\0');
    PdsStreamRead(stream, 0, reinterpret_cast<uint8_t*>(bytes.data()), static_cast<int>(bytes.size()));
    return bytes;
}

TEST(PsMetadataTest, ReadingTrimsTextsAndKeepsComments)
{
    PdfDoc* doc = doc_with_packet(kPacket);
    ASSERT_NE(doc, nullptr);
    // Zero-filled, so the array is a terminated string even if the call writes nothing.
    char16_t title[64] = {};
    PdfDocGetInfo(doc, u"Title", title, 64);
    // Trimming also reaches inside the text: the run of four spaces between the words becomes one,
    // and the three at each end go.
    EXPECT_EQ(std::u16string(title), u"Spaced title");

    PsMemoryStream* out = PdfSDKCreateMemStream(GetPdfSDK());
    ASSERT_TRUE(PsMetadataSaveToStream(PdfDocGetMetadata(doc), out));
    std::string packet(static_cast<std::size_t>(PsStreamGetSize(out)), '\0');
    PsStreamRead(out, 0, reinterpret_cast<uint8_t*>(packet.data()), static_cast<int>(packet.size()));
    PsStreamDestroy(out);
    EXPECT_NE(packet.find("<!--keep me-->"), std::string::npos) << packet;
    // Compact: one declaration line, then no line breaks at all.
    EXPECT_EQ(packet.find('\n'), packet.rfind('\n')) << packet;
    PdfDocClose(doc);
}

TEST(PsMetadataTest, TheMetadataStreamIsIndentedWithCrLf)
{
    PdfDoc* doc = doc_with_packet(kPacket);
    // The new title is what forces a rewrite. Without a changed value the document would keep the
    // stream it was opened with, whose lines end in a bare LF, and the loop below would fail.
    ASSERT_TRUE(PdfDocSetInfo(doc, u"Title", u"New"));
    PdsStream* stream = PdsDictionaryGetStream(PdfDocGetRootObject(doc), u"Metadata");
    ASSERT_NE(stream, nullptr);
    const std::string text = stream_text(stream);
    ASSERT_FALSE(text.empty());
    for (std::size_t at = text.find('\n'); at != std::string::npos; at = text.find('\n', at + 1))
        EXPECT_EQ(text[at - 1], '\r') << at;
    // Two spaces per level: rdf:RDF is one level below the root and gets two, rdf:Description is
    // two levels below and gets four.
    EXPECT_NE(text.find("\r\n  <rdf:RDF"), std::string::npos) << text;
    EXPECT_NE(text.find("\r\n    <rdf:Description"), std::string::npos) << text;
    EXPECT_NE(text.find("<!--keep me-->"), std::string::npos);

    // Read back, the same tree writes the same text.
    CPsMetadata again;
    again.load(text);
    // This holds only if the indentation and line ends are dropped again on loading. If they were
    // kept as text, a second save would differ from the first.
    EXPECT_EQ(again.save(), text);
    // The path joins the element names with dots, starting at the root element and including the
    // prefixes.
    EXPECT_EQ(again.get_text("x:xmpmeta.rdf:RDF.rdf:Description.dc:title.rdf:Alt.rdf:li"), "New");
    PdfDocClose(doc);
}

TEST(PsMetadataTest, SaveToStreamWritesAtThePosition)
{
    PdfDoc* doc = open_bytes(n_page_pdf(1));
    PsMemoryStream* out = PdfSDKCreateMemStream(GetPdfSDK());
    // Longer than the declaration, so that bytes remain after it and a truncated stream could be
    // told from an overwritten one.
    const std::string before(200, 'Z');
    ASSERT_TRUE(PsStreamWrite(out, 0, reinterpret_cast<const uint8_t*>(before.data()), static_cast<int>(before.size())));
    uint8_t five[5] = {};
    ASSERT_TRUE(PsStreamRead(out, 0, five, 5)); // the position is now 5
    ASSERT_EQ(PsStreamGetPos(out), 5);
    // An empty tree: only the declaration, over the bytes after the position.
    ASSERT_TRUE(PsMetadataSaveToStream(PdfDocGetMetadata(doc), out));
    std::string bytes(static_cast<std::size_t>(PsStreamGetSize(out)), '\0');
    PsStreamRead(out, 0, reinterpret_cast<uint8_t*>(bytes.data()), static_cast<int>(bytes.size()));
    // The declaration starts at 5 and ends before 200, so the write neither lengthens the stream
    // nor cuts it.
    EXPECT_EQ(bytes.size(), 200u);
    EXPECT_EQ(bytes.substr(0, 10), "ZZZZZ<?xml");
    const std::size_t end = bytes.find("?>");
    ASSERT_NE(end, std::string::npos);
    // "?>" takes two bytes and the line break one, so end + 3 is the first byte behind the
    // declaration. From there on the old filling must be untouched.
    EXPECT_EQ(bytes.find_first_not_of('Z', end + 3), std::string::npos) << bytes;
    PsStreamDestroy(out);
    PdfDocClose(doc);
}

// The packet of a document whose information dictionary holds the title
// "A", with the given XMP title and toolkit.
PdfDoc* doc_with_titles(const std::string& xmp_title, const std::string& toolkit)
{
    const std::string packet =
        "<x:xmpmeta xmlns:x=\"adobe:ns:meta/\" x:xmptk=\"" + toolkit + "\">"
        "<rdf:RDF xmlns:rdf=\"http://www.w3.org/1999/02/22-rdf-syntax-ns#\"><rdf:Description>"
        "<dc:title><rdf:Alt><rdf:li xml:lang=\"x-default\">" + xmp_title + "</rdf:li></rdf:Alt></dc:title>"
        "</rdf:Description></rdf:RDF></x:xmpmeta>";
    // The XMP title and the dictionary's "A" sit side by side, so the value a test reads back
    // tells which place it came from. The metadata stream is object 4 and the dictionary object 5,
    // which the trailer entry has to name.
    return open_bytes(make_pdf({"<< /Type /Catalog /Pages 2 0 R /Metadata 4 0 R >>",
                                "<< /Type /Pages /Kids [3 0 R] /Count 1 >>",
                                "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 10 10] >>",
                                "<< /Type /Metadata /Subtype /XML /Length " +
                                    number_text(static_cast<long long>(packet.size())) + " >>\nstream\n" + packet +
                                    "\nendstream",
                                "<< /Title (A) >>"},
                               "/Info 5 0 R"));
}

// Returns exactly as many characters as the call reports. A negative result is taken as 0 and
// gives an empty text. Values must fit the 64 characters of the buffer.
std::u16string info_of(PdfDoc* doc, const char16_t* key)
{
    char16_t text[64] = {};
    const int size = PdfDocGetInfo(doc, key, text, 64);
    return std::u16string(text, static_cast<std::size_t>(std::max(size, 0)));
}

// The object number of the metadata stream, or 0 if the catalog has none. The tests compare it
// before and after a call: a different number means that a new stream was written and the catalog
// now points to it.
int metadata_number(PdfDoc* doc)
{
    PdsStream* stream = PdsDictionaryGetStream(PdfDocGetRootObject(doc), u"Metadata");
    return stream ? PdsObjectGetId(reinterpret_cast<PdsObject*>(stream)) : 0;
}

std::string metadata_text(PdfDoc* doc)
{
    PdsStream* stream = PdsDictionaryGetStream(PdfDocGetRootObject(doc), u"Metadata");
    return stream ? stream_text(stream) : std::string();
}

TEST(PsMetadataTest, TheVersionDecidesWhichPlaceAnInformationKeyIsReadFrom)
{
    const struct {
        const char* xmp_title;
        int version; // 0: as read (1.7)
        const char16_t* title;
    } cases[] = {
        {"B", 0, u"B"},   // from 1.4 a non-empty XMP value wins
        {"", 0, u"A"},    // an empty one leaves the dictionary's
        {"B", 13, u"A"},  // up to 1.3 only the dictionary counts
        {"B", 20, u"B"},  // from 2.0 only XMP
        {"", 20, u""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.xmp_title) + " at " + number_text(c.version));
        PdfDoc* doc = doc_with_titles(c.xmp_title, "Adobe XMP Core 5.4");
        ASSERT_NE(doc, nullptr);
        // With 0 the version from the file is left alone, so those rows test the document as it
        // was opened.
        if (c.version) {
            ASSERT_TRUE(PdfDocSetVersion(doc, c.version));
        }
        EXPECT_EQ(info_of(doc, u"Title"), c.title);
        PdfDocClose(doc);
    }
    PdfDoc* doc = doc_with_titles("B", "Adobe XMP Core 5.4");
    // The key is set while the document is still 1.7 and goes into the dictionary. At 2.0 the
    // dictionary is no longer asked, so the value cannot be read although it was stored.
    ASSERT_TRUE(PdfDocSetInfo(doc, u"Custom", u"value"));
    EXPECT_TRUE(PdfDocSetVersion(doc, 20));
    EXPECT_EQ(info_of(doc, u"Custom"), u""); // no XMP row for it
    PdfDocClose(doc);
}

TEST(PsMetadataTest, OnlyAChangedRowWritesANewMetadataStream)
{
    PdfDoc* doc = doc_with_titles("B", "Adobe XMP Core 5.4");
    ASSERT_NE(doc, nullptr);
    const int first = metadata_number(doc);
    // The number doc_with_titles gives the stream, which shows that opening the document has not
    // replaced it.
    ASSERT_EQ(first, 4);
    ASSERT_TRUE(PdfDocSetInfo(doc, u"Custom", u"value")); // the dictionary only
    EXPECT_EQ(metadata_number(doc), first);
    // The dictionary still says "A" here, but the comparison that counts is with the XMP value,
    // which is "B" already.
    ASSERT_TRUE(PdfDocSetInfo(doc, u"Title", u"B")); // the XMP value already: nothing new
    EXPECT_EQ(metadata_number(doc), first);
    ASSERT_TRUE(PdfDocSetInfo(doc, u"Title", u"C"));
    const int second = metadata_number(doc);
    // A change is not written into the old stream: the catalog gets another object, so a stream
    // pointer or number fetched earlier no longer stands for the current metadata.
    EXPECT_NE(second, first);
    EXPECT_NE(metadata_text(doc).find("<rdf:li xml:lang=\"x-default\">C</rdf:li>"), std::string::npos)
        << metadata_text(doc);
    PdfDocClose(doc);
}

// A date set in the PDF form is stored in XMP's own and read back as it was
// set, though the XMP value is the one read.
TEST(PsMetadataTest, ADateReadsBackInTheFormItWasSet)
{
    PdfDoc* doc = doc_with_titles("B", "Adobe XMP Core 5.4");
    ASSERT_NE(doc, nullptr);
    // The forms cover an offset ahead of UTC, one behind it with half an hour, plain Z, and a date
    // of the year alone, which must not come back filled up with a month or a time.
    for (const char16_t* date : {u"D:20240102030405+01'00'", u"D:20240102030405-05'30'", u"D:20240102030405Z", u"D:2024"}) {
        ASSERT_TRUE(PdfDocSetInfo(doc, u"ModDate", date));
        EXPECT_EQ(info_of(doc, u"ModDate"), std::u16string(date));
    }
    ASSERT_TRUE(PdfDocSetInfo(doc, u"CreationDate", u"D:20240102030405+01'00'"));
    // The stored form spells out the parts: 20240102 becomes 2024-01-02, 030405 becomes 03:04:05,
    // and +01'00' becomes +01:00 without the apostrophes.
    EXPECT_NE(metadata_text(doc).find("<xmp:CreateDate>2024-01-02T03:04:05+01:00</xmp:CreateDate>"), std::string::npos)
        << metadata_text(doc);
    EXPECT_EQ(info_of(doc, u"CreationDate"), u"D:20240102030405+01'00'");
    PdfDocClose(doc);
}

TEST(PsMetadataTest, SettingTheStandardWritesAStreamWithTheToolkitAndTheIdentification)
{
    // A toolkit that begins with "Adobe XMP Core" is kept, even with another number behind it. In
    // the second row the same words stand later in the text, and the whole value is replaced. The
    // last row is the one that asks for the PDF/UA identification.
    const struct {
        const char* toolkit;
        int standard;
        const char* toolkit_written;
        bool identified;
    } cases[] = {
        {"Adobe XMP Core 9.9", kPdfStandardUnknown, "Adobe XMP Core 9.9", false},
        {"Other tool, Adobe XMP Core", kPdfStandardUnknown, "Adobe XMP Core 5.4-c006 80.159825, 2016/09/16-03:31:08",
         false},
        {"Other tool", kPdfStandardPDFUA, "Adobe XMP Core 5.4-c006 80.159825, 2016/09/16-03:31:08", true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.toolkit);
        PdfDoc* doc = doc_with_titles("B", c.toolkit);
        ASSERT_NE(doc, nullptr);
        const int before = metadata_number(doc);
        ASSERT_TRUE(PdfDocSetPdfStandard(doc, c.standard));
        EXPECT_NE(metadata_number(doc), before); // a new stream whatever the flags
        const std::string text = metadata_text(doc);
        EXPECT_NE(text.find(std::string("x:xmptk=\"") + c.toolkit_written + "\""), std::string::npos) << text;
        // Compares two truth values, so the row fails both when the identification is missing and
        // when it appears unasked.
        EXPECT_EQ(text.find("<pdfuaid:part>1</pdfuaid:part>") != std::string::npos, c.identified) << text;
        // The namespace is declared in all the rows, also in those that write no pdfuaid element.
        EXPECT_NE(text.find("xmlns:pdfuaid=\"http://www.aiim.org/pdfua/ns/id/\""), std::string::npos) << text;
        // An identification once written is never taken away.
        if (c.identified) {
            ASSERT_TRUE(PdfDocSetPdfStandard(doc, kPdfStandardUnknown));
            EXPECT_NE(metadata_text(doc).find("<pdfuaid:part>1</pdfuaid:part>"), std::string::npos);
        }
        // Setting the standard counts as a change to the document, even for kPdfStandardUnknown.
        EXPECT_TRUE(PdfDocGetFlags(doc) & kDocNeedsSave);
        PdfDocClose(doc);
    }
}

// A packet nested far deeper than any XMP: refused as unreadable (7), the
// document still opens and its dictionary still answers.
TEST(PsMetadataTest, ADeeplyNestedPacketIsRefusedInsteadOfExhaustingTheStack)
{
    // The start and end tags balance, so the packet is not refused for an element left open.
    std::string packet = "<x:xmpmeta>";
    for (int i = 0; i < 200000; ++i)
        packet += "<a>";
    for (int i = 0; i < 200000; ++i)
        packet += "</a>";
    packet += "</x:xmpmeta>";
    PdfDoc* doc = open_bytes(make_pdf({"<< /Type /Catalog /Pages 2 0 R /Metadata 4 0 R >>",
                                       "<< /Type /Pages /Kids [3 0 R] /Count 1 >>",
                                       "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 10 10] >>",
                                       "<< /Type /Metadata /Subtype /XML /Length " +
                                           number_text(static_cast<long long>(packet.size())) + " >>\nstream\n" +
                                           packet + "\nendstream",
                                       "<< /Title (A) >>"},
                                      "/Info 5 0 R"));
    ASSERT_NE(doc, nullptr);
    char16_t title[8] = {};
    // The first question about the information is what meets the bad packet. It fails with no
    // characters and sets the error, and does not fall back to the dictionary in the same call.
    EXPECT_EQ(PdfDocGetInfo(doc, u"Title", title, 8), 0);
    EXPECT_EQ(error_code(), kPdfErrorReadData);
    // The packet is read once: from then on the tree is empty.
    EXPECT_EQ(info_of(doc, u"Title"), u"A");
    PdfDocClose(doc);
}

} // namespace

} // namespace ps_metadata_test
