// XMP metadata as it is read and written: texts trimmed on reading,
// comments kept, the /Metadata stream indented with CR LF line ends, and
// PsMetadataSaveToStream writing compactly at the stream's position.
#include "PdfDocTestSupport.h"

#include "document/ps_metadata.h"

#include <gtest/gtest.h>

#include <string>

namespace ps_metadata_test {

namespace {

using namespace kv_test;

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
    char16_t title[64] = {};
    PdfDocGetInfo(doc, u"Title", title, 64);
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
    ASSERT_TRUE(PdfDocSetInfo(doc, u"Title", u"New"));
    PdsStream* stream = PdsDictionaryGetStream(PdfDocGetRootObject(doc), u"Metadata");
    ASSERT_NE(stream, nullptr);
    const std::string text = stream_text(stream);
    ASSERT_FALSE(text.empty());
    for (std::size_t at = text.find('\n'); at != std::string::npos; at = text.find('\n', at + 1))
        EXPECT_EQ(text[at - 1], '\r') << at;
    EXPECT_NE(text.find("\r\n  <rdf:RDF"), std::string::npos) << text;
    EXPECT_NE(text.find("\r\n    <rdf:Description"), std::string::npos) << text;
    EXPECT_NE(text.find("<!--keep me-->"), std::string::npos);

    // Read back, the same tree writes the same text.
    CPsMetadata again;
    again.load(text);
    EXPECT_EQ(again.save(), text);
    EXPECT_EQ(again.get_text("x:xmpmeta.rdf:RDF.rdf:Description.dc:title.rdf:Alt.rdf:li"), "New");
    PdfDocClose(doc);
}

TEST(PsMetadataTest, SaveToStreamWritesAtThePosition)
{
    PdfDoc* doc = open_bytes(n_page_pdf(1));
    PsMemoryStream* out = PdfSDKCreateMemStream(GetPdfSDK());
    const std::string before(200, 'Z');
    ASSERT_TRUE(PsStreamWrite(out, 0, reinterpret_cast<const uint8_t*>(before.data()), static_cast<int>(before.size())));
    uint8_t five[5] = {};
    ASSERT_TRUE(PsStreamRead(out, 0, five, 5)); // the position is now 5
    ASSERT_EQ(PsStreamGetPos(out), 5);
    // An empty tree: only the declaration, over the bytes after the position.
    ASSERT_TRUE(PsMetadataSaveToStream(PdfDocGetMetadata(doc), out));
    std::string bytes(static_cast<std::size_t>(PsStreamGetSize(out)), '\0');
    PsStreamRead(out, 0, reinterpret_cast<uint8_t*>(bytes.data()), static_cast<int>(bytes.size()));
    EXPECT_EQ(bytes.size(), 200u);
    EXPECT_EQ(bytes.substr(0, 10), "ZZZZZ<?xml");
    const std::size_t end = bytes.find("?>");
    ASSERT_NE(end, std::string::npos);
    EXPECT_EQ(bytes.find_first_not_of('Z', end + 3), std::string::npos) << bytes;
    PsStreamDestroy(out);
    PdfDocClose(doc);
}

} // namespace

} // namespace ps_metadata_test
