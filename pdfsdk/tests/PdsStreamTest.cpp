/*
 * Checks the reading of PDF streams, both as stored bytes and as data decoded through their
 * filter. The fixture opens a small document whose object 2 holds 100 known bytes in hex and whose
 * object 3 is empty. Reads go by offset into the decoded data and leave the stream's position
 * alone. Replacing the data or removing the filter has to change the sizes and bytes that later
 * calls return.
 */
#include "PdsTestDocument.h"

#include "api/pdf_api_frame.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

namespace pds_stream_test {

namespace {

// 100 decoded bytes 0, 1, ... 99 as ASCIIHex: 201 stored bytes with the end mark.
std::string hex_data()
{
    static const char digits[] = "0123456789ABCDEF";
    std::string text;
    for (int i = 0; i < 100; ++i) {
        // The high four bits come first: 99 is 0x63 and gives "63".
        text += digits[i >> 4];
        text += digits[i & 15];
    }
    return text + ">";
}

class PdsStreamTest : public testing::Test {
protected:
    PdsTestDocument file{make_registry_pdf({
        "<< /Type /Catalog /S 2 0 R /E 3 0 R >>",
        "<< /Length 201 /Filter /ASCIIHexDecode >>\nstream\n" + hex_data() + "\nendstream",
        "<< /Length 0 >>\nstream\n\nendstream",
    })};
    // Refers into file, so it has to be declared after it: members are initialised in the order of
    // their declaration.
    CPdsStream& stream = file.stream(2);

    std::vector<std::uint8_t> read(PdsStream* s, int offset, int size)
    {
        // The data holds values up to 99, so a byte that is still 0xEE was not written by the
        // read.
        std::vector<std::uint8_t> out(static_cast<std::size_t>(size), 0xEE);
        EXPECT_TRUE(PdsStreamRead(s, offset, out.data(), size));
        return out;
    }
};

TEST_F(PdsStreamTest, SizesOfTheStoredAndTheDecodedData)
{
    EXPECT_EQ(PdsObjectGetObjectType(&stream), kPdsStream);
    EXPECT_EQ(PdsObjectGetId(&stream), 2);
    EXPECT_EQ(PdsStreamGetRawDataSize(&stream), 201);
    EXPECT_EQ(PdsStreamGetSize(&stream), 100);
    EXPECT_EQ(PdsStreamGetPos(&stream), 0);
    EXPECT_FALSE(PdsStreamIsEof(&stream));
    EXPECT_TRUE(PdsStreamIsEof(&file.stream(3)));
    EXPECT_EQ(PdsStreamGetSize(&file.stream(3)), 0);
    PdsDictionary* dict = PdsStreamGetStreamDict(&stream);
    ASSERT_NE(dict, nullptr);
    EXPECT_EQ(PdsDictionaryGetInteger(dict, u"Length", 0), 201);
    // The dictionary is a direct part of the stream object and has no number of its own, though it
    // still knows its document.
    EXPECT_EQ(PdsObjectGetId(dict), 0);
    EXPECT_EQ(PdsObjectGetDoc(dict), file.doc());
}

TEST_F(PdsStreamTest, ReadingInChunksGivesTheWhole)
{
    const std::vector<std::uint8_t> whole = read(&stream, 0, 100);
    for (int i = 0; i < 100; ++i)
        ASSERT_EQ(whole[static_cast<std::size_t>(i)], i);
    for (const int chunk : {1, 7, 33, 100}) {
        std::vector<std::uint8_t> joined;
        for (int offset = 0; offset < 100; offset += chunk) {
            std::vector<std::uint8_t> part(static_cast<std::size_t>(chunk));
            ASSERT_TRUE(PdsStreamRead(&stream, offset, part.data(), chunk));
            // The last chunk may run past the end. With chunk 7 the read at offset 98 has 2 bytes
            // left, so 2 of the 7 are kept.
            part.resize(static_cast<std::size_t>(std::min(chunk, 100 - offset)));
            joined.insert(joined.end(), part.begin(), part.end());
        }
        EXPECT_EQ(joined, whole) << chunk;
        EXPECT_EQ(PdsStreamGetPos(&stream), 0);
    }
}

TEST_F(PdsStreamTest, ReadCopiesAtMostWhatIsLeft)
{
    const auto first = read(&stream, 0, 10);
    EXPECT_EQ(first.front(), 0);
    EXPECT_EQ(first.back(), 9);
    const auto last = read(&stream, 90, 100);
    EXPECT_EQ(last[0], 90);
    EXPECT_EQ(last[9], 99);
    EXPECT_EQ(last[10], 0xEE); // untouched past the data
    // Offset 100 is just past the data: the read succeeds and copies nothing, whereas a negative
    // offset is an error.
    const auto past = read(&stream, 100, 4);
    EXPECT_EQ(past[0], 0xEE);
    std::uint8_t byte = 0xEE;
    EXPECT_TRUE(PdsStreamRead(&stream, 5, &byte, 0));
    EXPECT_EQ(byte, 0xEE);
    EXPECT_FALSE(PdsStreamRead(&stream, 0, nullptr, 10));
    EXPECT_EQ(api_error_code(), kPdfErrorMalformedInput);
    EXPECT_FALSE(PdsStreamRead(&stream, -1, &byte, 1));
    EXPECT_EQ(api_error_code(), kPdfErrorIndexOutOfBounds);
}

TEST_F(PdsStreamTest, NewDataReplacesTheStoredBytesAndTheCachedDecoding)
{
    // Decodes the old data first, so that a decoded copy kept past set_data would show up as a
    // size of 100 below.
    EXPECT_EQ(PdsStreamGetSize(&stream), 100);
    const std::string hex = "414243>";
    stream.set_data({reinterpret_cast<const std::uint8_t*>(hex.data()), hex.size()}, false);
    EXPECT_EQ(PdsStreamGetRawDataSize(&stream), 7);
    EXPECT_EQ(PdsDictionaryGetInteger(&stream.dict(), u"Length", 0), 7);
    ASSERT_EQ(PdsStreamGetSize(&stream), 3);
    // The hex pairs 41, 42 and 43 decode to the letters A, B and C; the end mark adds no byte.
    EXPECT_EQ(read(&stream, 0, 3), (std::vector<std::uint8_t>{'A', 'B', 'C'}));
    EXPECT_TRUE(stream.is_in_memory());
    EXPECT_TRUE(stream.is_modified());

    // Without its filter the stored bytes are the data.
    ASSERT_TRUE(PdsDictionaryRemoveKey(&stream.dict(), u"Filter"));
    // All of "414243>" now counts, the end mark included. The decoded size must follow an edit of
    // the dictionary as well as new data.
    EXPECT_EQ(PdsStreamGetSize(&stream), 7);
}

TEST_F(PdsStreamTest, StreamsReadFromTheFileAreNotInMemoryUntilChanged)
{
    EXPECT_FALSE(stream.is_in_memory());
    EXPECT_FALSE(stream.is_modified());
    EXPECT_FALSE(stream.dict().is_modified());
}

} // namespace

} // namespace pds_stream_test
