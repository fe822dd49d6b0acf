// Memory and file streams through the flat interface: bytes round-trip,
// and the position, size and end rules of each kind.
#include "PdfEngineTestSupport.h"

#include "api/pdf_api_frame.h"
#include "sdk/pdf_pdfsdk.h"
#include "streams/ps_stream.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace ps_stream_test {

namespace {

using kv_test::error_code;

namespace fs = std::filesystem;

// Takes the characters without a terminator, so sizes in the tests equal the visible text.
std::vector<uint8_t> bytes(std::string_view text)
{
    return {text.begin(), text.end()};
}

// Reads from offset 0 in one call and leaves the position at the end, which callers use when they
// check for the end afterwards. An empty stream is not read, because a read of size 0 is refused
// as an error.
std::vector<uint8_t> read_all(PsStream* stream)
{
    std::vector<uint8_t> data(static_cast<std::size_t>(PsStreamGetSize(stream)));
    if (!data.empty()) {
        EXPECT_TRUE(PsStreamRead(stream, 0, data.data(), static_cast<int>(data.size())));
    }
    return data;
}

// Gives each test its own temporary folder and destroys the streams it registered before that
// folder is removed.
class PsStreamTest : public testing::Test {
protected:
    void SetUp() override
    {
        // mkdtemp replaces the trailing XXXXXX in place, so it needs a writable string, which
        // afterwards holds the real folder name.
        std::string pattern = (fs::temp_directory_path() / "kv-stream-XXXXXX").string();
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        dir = pattern;
    }
    void TearDown() override
    {
        for (PsStream* stream : streams)
            PsStreamDestroy(stream);
        fs::remove_all(dir);
    }

    PsMemoryStream* memory()
    {
        PsMemoryStream* stream = PdfSDKCreateMemStream(sdk);
        streams.push_back(stream);
        return stream;
    }
    // A refused open gives null, which is passed on but not registered, so the tests of refusals
    // can use this helper too.
    PsFileStream* file(const fs::path& path, PsFileMode mode)
    {
        const std::u16string wide = path.u16string();
        PsFileStream* stream = PdfSDKCreateFileStream(sdk, wide.c_str(), mode);
        if (stream)
            streams.push_back(stream);
        return stream;
    }
    void write_file(const fs::path& path, std::string_view text)
    {
        // The temporary ofstream closes at the end of the statement, so the bytes are in the file
        // before a stream opens it.
        std::ofstream(path, std::ios::binary) << text;
    }

    PdfSDK* sdk = GetPdfSDK();
    fs::path dir;
    // TearDown destroys what is listed here. A test that destroys a stream itself must not
    // register it, or it would be destroyed twice.
    std::vector<PsStream*> streams;
};

TEST_F(PsStreamTest, ANewMemoryStreamIsEmptyAndAtItsEnd)
{
    PsMemoryStream* stream = memory();
    ASSERT_NE(stream, nullptr);
    EXPECT_EQ(error_code(), kPdfErrorNone);
    EXPECT_EQ(PsStreamGetSize(stream), 0);
    EXPECT_EQ(PsStreamGetPos(stream), 0);
    // Position 0 equals size 0, so an empty stream is at its end before anything was read.
    EXPECT_TRUE(PsStreamIsEof(stream));
    EXPECT_EQ(PsStreamGetType(stream), kMemoryStream);
    uint8_t byte = 0;
    EXPECT_FALSE(PsStreamRead(stream, 0, &byte, 1));
    EXPECT_EQ(error_code(), kPdfErrorReadData);
}

TEST_F(PsStreamTest, MemoryBytesRoundTrip)
{
    PsMemoryStream* stream = memory();
    const auto text = bytes("%PDF-1.7 and some more bytes");
    ASSERT_TRUE(PsStreamWrite(stream, 0, text.data(), static_cast<int>(text.size())));
    EXPECT_EQ(read_all(stream), text);
    // read_all left the position at the size, which is what the end test compares.
    EXPECT_TRUE(PsStreamIsEof(stream));
    EXPECT_TRUE(PsStreamFlush(stream));
}

TEST_F(PsStreamTest, AMemoryWritePastTheEndGrowsTheDataWithZeros)
{
    PsMemoryStream* stream = memory();
    const auto ten = bytes("0123456789");
    // Writing 10 bytes at offset 100 into an empty stream fills 0 to 99 with zeros and makes the
    // size 110, with the position behind the last byte written.
    ASSERT_TRUE(PsStreamWrite(stream, 100, ten.data(), 10));
    EXPECT_EQ(PsStreamGetSize(stream), 110);
    EXPECT_EQ(PsStreamGetPos(stream), 110);
    const auto data = read_all(stream);
    EXPECT_EQ(std::vector<uint8_t>(data.begin(), data.begin() + 100), std::vector<uint8_t>(100, 0));
}

TEST_F(PsStreamTest, AMemoryReadIsAllOrNothing)
{
    PsMemoryStream* stream = memory();
    const auto ten = bytes("0123456789");
    ASSERT_TRUE(PsStreamWrite(stream, 0, ten.data(), 10));
    // Moves the position to 3, away from both 0 and the end, so that a change made by the refused
    // read below would show.
    ASSERT_TRUE(PsStreamRead(stream, 0, std::vector<uint8_t>(3).data(), 3));
    ASSERT_EQ(PsStreamGetPos(stream), 3);

    uint8_t four[4] = {};
    // 8 + 4 is 12, past the size of 10. The two bytes that do exist are not delivered either, and
    // the buffer and the position stay as they were.
    EXPECT_FALSE(PsStreamRead(stream, 8, four, 4));
    EXPECT_EQ(error_code(), kPdfErrorReadData);
    EXPECT_EQ(PsStreamGetPos(stream), 3);
    EXPECT_EQ(four[0], 0);

    // The same offset with exactly the two remaining bytes succeeds and ends at position 10.
    EXPECT_TRUE(PsStreamRead(stream, 8, four, 2));
    EXPECT_EQ(four[0], '8');
    EXPECT_EQ(PsStreamGetPos(stream), 10);
    EXPECT_TRUE(PsStreamIsEof(stream));
}

TEST_F(PsStreamTest, RefusedMemoryReadsAndWritesAreErrors)
{
    PsMemoryStream* stream = memory();
    uint8_t byte = 'x';
    ASSERT_TRUE(PsStreamWrite(stream, 0, &byte, 1));
    struct Case {
        const char* what;
        int offset;
        int size;
    };
    // Each row is refused for reading and for writing, with a different code for each direction.
    // Size 0 counts as an error, not as an empty success.
    for (const Case& c : {Case{"negative offset", -1, 1}, Case{"size 0", 0, 0}, Case{"negative size", 0, -4}}) {
        EXPECT_FALSE(PsStreamRead(stream, c.offset, &byte, c.size)) << c.what;
        EXPECT_EQ(error_code(), kPdfErrorReadData) << c.what;
        EXPECT_FALSE(PsStreamWrite(stream, c.offset, &byte, c.size)) << c.what;
        EXPECT_EQ(error_code(), kPdfErrorWriteData) << c.what;
    }
    // Offset and size are valid here, so the null buffer alone causes the refusal, and it has a
    // code of its own.
    EXPECT_FALSE(PsStreamRead(stream, 0, nullptr, 1));
    EXPECT_EQ(error_code(), kPdfErrorMalformedInput);
    EXPECT_FALSE(PsStreamWrite(stream, 0, nullptr, 1));
    EXPECT_EQ(error_code(), kPdfErrorMalformedInput);
    // Still the one byte from the start: none of the refused writes changed the data.
    EXPECT_EQ(PsStreamGetSize(stream), 1);
}

TEST_F(PsStreamTest, ResizeIsRefusedBelowThePosition)
{
    PsMemoryStream* stream = memory();
    const auto ten = bytes("0123456789");
    ASSERT_TRUE(PsStreamWrite(stream, 0, ten.data(), 5));
    ASSERT_EQ(PsStreamGetPos(stream), 5);
    // The position is 5 after the write, so a size of 0 would leave it beyond the end. A refused
    // resize changes nothing.
    EXPECT_FALSE(PsMemoryStreamResize(stream, 0));
    EXPECT_FALSE(PsMemoryStreamResize(stream, -1));
    EXPECT_EQ(PsStreamGetSize(stream), 5);

    uint8_t two[2];
    // Reading two bytes from the start moves the position back to 2, which makes room for the
    // shrink to 3.
    ASSERT_TRUE(PsStreamRead(stream, 0, two, 2));
    EXPECT_TRUE(PsMemoryStreamResize(stream, 3));
    EXPECT_EQ(PsStreamGetSize(stream), 3);
    EXPECT_EQ(PsStreamGetPos(stream), 2);
    // Growing does not move the position, so it stays at 2.
    EXPECT_TRUE(PsMemoryStreamResize(stream, 200000));
    EXPECT_EQ(PsStreamGetSize(stream), 200000);
    EXPECT_EQ(PsStreamGetPos(stream), 2);
}

TEST_F(PsStreamTest, MemoryCapacityGrowsToTwiceTheNeedInWholeUnits)
{
    // Works on the parser stream itself, where the capacity can be asked for.
    CPsMemoryParserStream memory;
    const auto ten = bytes("0123456789");
    ASSERT_TRUE(memory.write_at(0, ten.data(), 10));
    // The need is 10, twice that is 20, and rounding up to a whole unit of 65536 gives one unit.
    EXPECT_EQ(memory.capacity(), 65536);
    ASSERT_TRUE(memory.write_at(65530, ten.data(), 10)); // needs 65540
    // Twice 65540 is 131080, just over two units of 65536, so three are taken: 196608.
    EXPECT_EQ(memory.capacity(), 196608);
    EXPECT_TRUE(memory.resize(300000));
    EXPECT_EQ(memory.capacity(), 655360); // 600000 rounded up
    // Offset plus size would overflow a signed 64-bit integer here, and the size below cannot be
    // doubled in one. Both calls must refuse before they change anything, so the size remains
    // 300000.
    EXPECT_FALSE(memory.write_at(INT64_MAX - 4, ten.data(), 10));
    EXPECT_FALSE(memory.resize(INT64_MAX));
    EXPECT_EQ(memory.get_size(), 300000);
}

TEST_F(PsStreamTest, FileBytesRoundTrip)
{
    const fs::path path = dir / "round trip.bin";
    // The folder is new, so truncate mode also has to create a file that does not exist yet.
    PsFileStream* out = file(path, kPsTruncate);
    ASSERT_NE(out, nullptr);
    EXPECT_EQ(PsStreamGetType(out), kFileStream);
    const auto text = bytes("file bytes \xE2\x82\xAC");
    ASSERT_TRUE(PsStreamWrite(out, 0, text.data(), static_cast<int>(text.size())));
    // The writing stream stays open until TearDown. Without the flush, the second stream on the
    // same file might not see the bytes yet.
    EXPECT_TRUE(PsStreamFlush(out));
    EXPECT_EQ(PsStreamGetPos(out), static_cast<int>(text.size()));

    PsFileStream* in = file(path, kPsReadOnly);
    ASSERT_NE(in, nullptr);
    EXPECT_EQ(PsStreamGetPos(in), 0);
    EXPECT_FALSE(PsStreamIsEof(in));
    EXPECT_EQ(read_all(in), text);
    EXPECT_TRUE(PsStreamIsEof(in));
}

TEST_F(PsStreamTest, AFileReadMayRunPastTheEndButNotStartThere)
{
    const fs::path path = dir / "95.bin";
    write_file(path, std::string(95, 'a'));
    PsFileStream* stream = file(path, kPsReadOnly);
    ASSERT_NE(stream, nullptr);
    // Filled with 'z' so that the bytes a short read leaves alone can be recognised.
    std::vector<uint8_t> buffer(100, 'z');
    // From 90 only 5 of the 100 bytes exist. They land in buffer[0] to buffer[4], the rest stays
    // 'z', and the position becomes 95, not 190. A memory stream refuses such a read.
    EXPECT_TRUE(PsStreamRead(stream, 90, buffer.data(), 100));
    EXPECT_EQ(buffer[4], 'a');
    EXPECT_EQ(buffer[5], 'z');
    EXPECT_EQ(PsStreamGetPos(stream), 95);
    // Offset 95 equals the size, so there is not a single byte to give and the read fails.
    EXPECT_FALSE(PsStreamRead(stream, 95, buffer.data(), 1));
    EXPECT_EQ(error_code(), kPdfErrorReadData);
    EXPECT_FALSE(PsStreamRead(stream, -1, buffer.data(), 1));
}

TEST_F(PsStreamTest, FileModes)
{
    const fs::path existing = dir / "existing.bin";
    write_file(existing, "keep");

    // Read only: the file must exist, and is not written.
    EXPECT_EQ(file(dir / "missing.bin", kPsReadOnly), nullptr);
    EXPECT_EQ(error_code(), kPdfErrorFileNotFound);
    // A failed read-only open must not leave a new empty file behind.
    EXPECT_FALSE(fs::exists(dir / "missing.bin"));
    PsFileStream* read_only = file(existing, kPsReadOnly);
    ASSERT_NE(read_only, nullptr);
    uint8_t byte = 'x';
    EXPECT_FALSE(PsStreamWrite(read_only, 0, &byte, 1));
    EXPECT_EQ(error_code(), kPdfErrorWriteData);
    // Read only wins over truncate.
    ASSERT_NE(file(existing, kPsReadOnly | kPsTruncate), nullptr);
    EXPECT_EQ(fs::file_size(existing), 4u);

    // Write keeps what is there and creates what is not.
    PsFileStream* kept = file(existing, kPsWrite);
    ASSERT_NE(kept, nullptr);
    EXPECT_EQ(PsStreamGetSize(kept), 4);
    PsFileStream* created = file(dir / "new.bin", kPsWrite);
    ASSERT_NE(created, nullptr);
    EXPECT_EQ(PsStreamGetSize(created), 0);
    EXPECT_TRUE(fs::exists(dir / "new.bin"));

    // Truncate empties.
    PsFileStream* emptied = file(existing, kPsTruncate);
    ASSERT_NE(emptied, nullptr);
    EXPECT_EQ(PsStreamGetSize(emptied), 0);
}

TEST_F(PsStreamTest, FilesThatCannotBeStreamedGiveCode5)
{
    EXPECT_EQ(file(dir, kPsReadOnly), nullptr); // a directory
    EXPECT_EQ(error_code(), kPdfErrorFileNotFound);
    // Write mode creates a missing file but not the missing folder above it.
    EXPECT_EQ(file(dir / "no such dir" / "x.bin", kPsWrite), nullptr);
    EXPECT_EQ(error_code(), kPdfErrorFileNotFound);
    // Calls the interface directly, because file() cannot pass a null path.
    EXPECT_EQ(PdfSDKCreateFileStream(sdk, nullptr, kPsReadOnly), nullptr);
    EXPECT_EQ(error_code(), kPdfErrorMalformedInput);
}

TEST_F(PsStreamTest, InternalOperationsWorkOnEveryKind)
{
    const fs::path path = dir / "internal.bin";
    // Both kinds run through the same base class calls, so the expectations below hold for memory
    // and file alike. The internal call takes a narrow path, where the flat interface takes
    // UTF-16.
    for (CPsStream* stream : {static_cast<CPsStream*>(CPdfSDK::instance().create_mem_stream()),
                              static_cast<CPsStream*>(CPdfSDK::instance().create_file_stream(path.string(), kPsWrite))}) {
        ASSERT_NE(stream, nullptr);
        // Registers the flat interface pointer, the type TearDown destroys.
        streams.push_back(stream->get_interface());
        const auto abc = bytes("abc");
        EXPECT_TRUE(stream->write(abc.data(), 3));
        EXPECT_TRUE(stream->write(abc.data(), 3)); // appends
        // Puts the 'a' at index 1 over the 'b': "abcabc" becomes "aacabc" and the size stays 6.
        EXPECT_TRUE(stream->write_from(abc.data(), 1, 1));
        EXPECT_EQ(stream->get_size(), 6);
        uint8_t out[6] = {};
        EXPECT_TRUE(stream->read_from(out, 0, 6));
        EXPECT_EQ(std::string(out, out + 6), "aacabc");
        EXPECT_EQ(stream->get_pos(), 6);
        EXPECT_TRUE(stream->is_eof());
        // Inside the engine a null buffer throws, while the flat read returns false and sets a
        // code.
        EXPECT_THROW(stream->read_from(nullptr, 0, 1), PdfException);
        // Going to the interface and back must give the same object.
        EXPECT_EQ(CPsStream::cast_to_basic(stream->get_interface()), stream);
        EXPECT_EQ(PsStreamGetStream(stream->get_interface()), stream->get_stream());
    }
}

TEST_F(PsStreamTest, OnlyEngineStreamsCastToTheEngineObject)
{
    // Derives from the public base but is not an engine stream, so the cast has to tell the two
    // apart and throw instead of returning a wrong pointer.
    struct ForeignStream final : CPsMemoryStreamBase {
    } foreign;
    EXPECT_THROW(CPsStream::cast_to_basic(&foreign), PdfException);
    EXPECT_EQ(api_error_code(), kPdfErrorMalformedInput);
    EXPECT_THROW(CPsStream::cast_to_basic(nullptr), PdfException);
    PsMemoryStream* stream = memory();
    EXPECT_NE(CPsStream::cast_to_basic(stream), nullptr);
}

TEST_F(PsStreamTest, MemoryDataIsReadableWithoutACopy)
{
    CPsMemoryStream* stream = CPdfSDK::instance().create_mem_stream();
    streams.push_back(stream);
    const auto text = bytes("shared");
    ASSERT_TRUE(stream->write(text.data(), 6));
    EXPECT_EQ(stream->get_data_size(), 6);
    EXPECT_EQ(std::string(stream->get_data(), stream->get_data() + 6), "shared");
}

TEST_F(PsStreamTest, DestroyTakesTheStreamOffTheRootsList)
{
    // Created without memory(), so that TearDown does not destroy it a second time.
    PsMemoryStream* stream = PdfSDKCreateMemStream(sdk);
    CPsStream* engine = CPsStream::cast_to_basic(stream);
    // Shares ownership of the bytes, which lets them outlive the stream object.
    const std::shared_ptr<CPsParserStream> bytes_left = engine->shared_stream();
    PsStreamDestroy(stream);
    EXPECT_EQ(error_code(), kPdfErrorNone);
    // Whoever still holds the bytes keeps them.
    EXPECT_EQ(bytes_left.use_count(), 1);

    // Lives on the stack, so destroy_stream must not delete a stream it does not find in its list.
    // Asking for the size afterwards uses the object once more.
    CPsMemoryStream unlisted; // not the root's: left alone
    CPdfSDK::instance().destroy_stream(&unlisted);
    EXPECT_EQ(unlisted.get_size(), 0);
}

} // namespace

} // namespace ps_stream_test
