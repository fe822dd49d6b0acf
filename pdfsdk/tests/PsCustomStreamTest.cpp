// Procedure streams: bytes round-trip through the caller's procedures, the
// fixed answers of a stream without position, the missing-procedure codes
// and the one call of the destroy procedure.
#include "PdfEngineTestSupport.h"

#include "api/pdf_exception.h"
#include "sdk/pdf_pdfsdk.h"
#include "streams/ps_custom_stream.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <vector>

namespace ps_custom_stream_test {

namespace {

using kv_test::error_code;

// The caller's side: a byte store and a record of what was asked.
struct Store {
    std::vector<uint8_t> data;
    int short_by = 0; // the read procedure answers this many bytes fewer
    // The two counters let tests see whether a procedure was reached at all and how often.
    int destroyed = 0;
    int reads = 0;
};

// Counts the call before looking at the offset, so refused requests show up in reads as well. An
// offset equal to the size is allowed and yields 0 bytes; beyond it the remaining length would be
// negative and turn into a huge copy size.
int read_proc(int offset, uint8_t* buffer, int size, void* client)
{
    auto* store = static_cast<Store*>(client);
    ++store->reads;
    if (offset < 0 || offset > static_cast<int>(store->data.size()))
        return 0;
    const int n = std::min(size, static_cast<int>(store->data.size()) - offset);
    std::memcpy(buffer, store->data.data() + offset, static_cast<std::size_t>(n));
    // All n bytes are copied even when fewer are reported, so a test with short_by set depends on
    // the returned count alone.
    return n - store->short_by;
}

int write_proc(int offset, const uint8_t* buffer, int size, void* client)
{
    auto* store = static_cast<Store*>(client);
    const auto end = static_cast<std::size_t>(offset) + static_cast<std::size_t>(size);
    // Grows the store only when the write ends past it, so overwriting bytes in the middle keeps
    // what follows them.
    if (store->data.size() < end)
        store->data.resize(end);
    std::memcpy(store->data.data() + offset, buffer, static_cast<std::size_t>(size));
    return size;
}

int size_proc(void* client)
{
    return static_cast<int>(static_cast<Store*>(client)->data.size());
}

// Only counts. The store belongs to the fixture and must stay readable for the checks made after
// the stream is gone.
void destroy_proc(void* client)
{
    ++static_cast<Store*>(client)->destroyed;
}

class PsCustomStreamTest : public testing::Test {
protected:
    // A test that destroys the stream itself has to set the member to null, or it would be
    // destroyed a second time here. The store is still alive at this point, so the destroy
    // procedure can reach it.
    void TearDown() override
    {
        if (stream)
            PsStreamDestroy(stream);
    }

    // Puts the stream in the fixture member, so TearDown gives it back even when a test stops
    // early.
    PsCustomStream* make_full_stream()
    {
        stream = PdfSDKCreateCustomStream(sdk, read_proc, &store);
        PsCustomStreamSetWriteProc(stream, write_proc);
        PsCustomStreamSetGetSizeProc(stream, size_proc);
        PsCustomStreamSetDestroyProc(stream, destroy_proc);
        return stream;
    }

    PdfSDK* sdk = GetPdfSDK();
    Store store;
    PsCustomStream* stream = nullptr;
};

TEST_F(PsCustomStreamTest, BytesRoundTripThroughTheProcedures)
{
    make_full_stream();
    ASSERT_NE(stream, nullptr);
    EXPECT_EQ(PsStreamGetType(stream), kProcStream);
    // The size of the array includes the terminating zero, 19 bytes in all. This is what lets the
    // bytes read back be compared as a C string.
    const uint8_t text[] = "through the caller";
    ASSERT_TRUE(PsStreamWrite(stream, 0, text, sizeof text));
    EXPECT_EQ(PsStreamGetSize(stream), static_cast<int>(sizeof text));
    uint8_t back[sizeof text] = {};
    ASSERT_TRUE(PsStreamRead(stream, 0, back, sizeof back));
    EXPECT_STREQ(reinterpret_cast<const char*>(back), "through the caller");

    // Appending writes where the size procedure says the data ends.
    CPsStream* engine = CPsStream::cast_to_basic(stream);
    ASSERT_TRUE(engine->write(text, 3));
    ASSERT_EQ(store.data.size(), sizeof text + 3);
    // The three appended bytes take the store from 19 to 22, and index 19 holds the first letter
    // of the text again.
    EXPECT_EQ(store.data[sizeof text], 't');
}

// Reading all 10 bytes changes neither the position nor the end flag. The caller has to keep track
// of offsets and compare them with the size.
TEST_F(PsCustomStreamTest, HasNoPositionNoEndAndNoFlush)
{
    make_full_stream();
    store.data.assign(10, 'x');
    EXPECT_EQ(PsStreamGetPos(stream), 0);
    EXPECT_FALSE(PsStreamIsEof(stream));
    EXPECT_FALSE(PsStreamFlush(stream));
    uint8_t buffer[10];
    ASSERT_TRUE(PsStreamRead(stream, 0, buffer, 10));
    EXPECT_EQ(PsStreamGetPos(stream), 0);
    EXPECT_FALSE(PsStreamIsEof(stream));
}

// The procedure reports 9 of 10 bytes, and the whole read fails instead of returning a part. A
// null buffer gets a different code from a short answer.
TEST_F(PsCustomStreamTest, AShortAnswerIsARefusedRead)
{
    make_full_stream();
    store.data.assign(10, 'x');
    store.short_by = 1;
    uint8_t buffer[10];
    EXPECT_FALSE(PsStreamRead(stream, 0, buffer, 10));
    EXPECT_EQ(error_code(), kPdfErrorReadData);
    EXPECT_FALSE(PsStreamRead(stream, 0, nullptr, 10));
    EXPECT_EQ(error_code(), kPdfErrorMalformedInput);
}

// A stream can be created without a read procedure; the absence is reported when an operation
// needs it. The size call answers 0, so only the error code tells a missing procedure from an
// empty stream.
TEST_F(PsCustomStreamTest, MissingProceduresHaveTheirOwnCodes)
{
    stream = PdfSDKCreateCustomStream(sdk, nullptr, &store);
    ASSERT_NE(stream, nullptr);
    uint8_t buffer[4] = {};
    EXPECT_FALSE(PsStreamRead(stream, 0, buffer, 4));
    EXPECT_EQ(error_code(), kPdfErrorStreamReadProc);
    EXPECT_STREQ(PdfSDKGetError(sdk), "Read stream callback is missing.");
    EXPECT_FALSE(PsStreamWrite(stream, 0, buffer, 4));
    EXPECT_EQ(error_code(), kPdfErrorStreamWriteProc);
    EXPECT_EQ(PsStreamGetSize(stream), 0);
    EXPECT_EQ(error_code(), kPdfErrorStreamSizeProc);
    // The engine-side write throws, whereas the interface functions above return false and set a
    // code.
    EXPECT_THROW(CPsStream::cast_to_basic(stream)->write(buffer, 4), PdfException); // append needs the size

    // Setting them makes the stream work; setting one back to null stops it.
    PsCustomStreamSetReadProc(stream, read_proc);
    PsCustomStreamSetGetSizeProc(stream, size_proc);
    store.data.assign(4, 'y');
    EXPECT_TRUE(PsStreamRead(stream, 0, buffer, 4));
    PsCustomStreamSetReadProc(stream, nullptr);
    EXPECT_FALSE(PsStreamRead(stream, 0, buffer, 4));
    EXPECT_EQ(error_code(), kPdfErrorStreamReadProc);
}

// The read counter proves that the stream turns these requests down itself. A size of -2 passed on
// to read_proc would become an enormous length in its memcpy.
TEST_F(PsCustomStreamTest, NegativeOffsetsNeverReachTheProcedures)
{
    make_full_stream();
    store.data.assign(4, 'x');
    uint8_t buffer[4];
    EXPECT_FALSE(PsStreamRead(stream, -2, buffer, 2));
    EXPECT_FALSE(PsStreamRead(stream, 0, buffer, -2));
    EXPECT_EQ(store.reads, 0);
}

TEST_F(PsCustomStreamTest, DestroyCallsTheDestroyProcedureOnce)
{
    make_full_stream();
    PsStreamDestroy(stream);
    stream = nullptr;
    EXPECT_EQ(store.destroyed, 1);
    EXPECT_EQ(error_code(), kPdfErrorNone);
}

// The shared bytes can outlive the stream. Once the destroy procedure has run, the caller may have
// freed its data, so a later read must throw without calling the read procedure.
TEST_F(PsCustomStreamTest, BytesStillHeldAfterDestroyNoLongerCallTheReleasedCaller)
{
    make_full_stream();
    store.data.assign(4, 'x');
    const std::shared_ptr<CPsParserStream> held = CPsStream::cast_to_basic(stream)->shared_stream();
    PsStreamDestroy(stream);
    stream = nullptr;
    uint8_t buffer[4];
    EXPECT_THROW(held->read_at(0, buffer, 4), PdfException);
    EXPECT_EQ(store.reads, 0);
}

// With no destroy procedure the caller is not told of any release, so its data still counts as
// available and the held bytes go on calling read_proc. The store outlives them here because it is
// a fixture member.
TEST_F(PsCustomStreamTest, WithoutADestroyProcedureHeldBytesStayReadable)
{
    stream = PdfSDKCreateCustomStream(sdk, read_proc, &store);
    PsCustomStreamSetGetSizeProc(stream, size_proc);
    store.data.assign(4, 'x');
    const std::shared_ptr<CPsParserStream> held = CPsStream::cast_to_basic(stream)->shared_stream();
    PsStreamDestroy(stream);
    stream = nullptr;
    uint8_t buffer[4];
    EXPECT_TRUE(held->read_at(0, buffer, 4));
}

} // namespace

} // namespace ps_custom_stream_test
