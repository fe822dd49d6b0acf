/*
 * Checks memory, file and custom streams: reads and writes at an offset, the procedures behind a
 * custom stream, and who keeps a stream alive. Failed reads are tested with a prefilled buffer, so
 * any byte written to it would show. The custom stream tests count or flag destruction to prove
 * that procedures are released once and not while they run. Further tests cover a document that
 * outlives its stream wrapper and a flush that is visible on disk.
 */
#include "BindingFixture.h"

#include "Kestrova.PDF.SDK.UWP/InvalidObjectException.h"

#include <cstring>
#include <memory>
#include <optional>
#include <stdexcept>

namespace Kestrova::Sdk::Testing {
namespace ps_stream_test {

namespace {

using PsStreamTest = BindingTest;

TEST_F(PsStreamTest, KindsAndMemoryStreamReads)
{
    auto memory = sdk.CreateMemStream();
    ASSERT_TRUE(memory.has_value());
    EXPECT_EQ(memory->GetType_(), kMemoryStream);
    EXPECT_EQ(memory->GetSize(), 0);
    EXPECT_TRUE(memory->Write(0, QByteArray("0123456789")));
    // Growing the stream keeps what was written: the read below still finds "0123" at offset 0.
    EXPECT_TRUE(memory->Resize(100000));
    EXPECT_EQ(memory->GetSize(), 100000);

    QByteArray head(4, 'x');
    EXPECT_TRUE(memory->Read(0, head));
    EXPECT_EQ(head, QByteArray("0123"));
    QByteArray past(10, 'x');
    // From 99995, ten bytes would end at 100005, five past the end. The read fails as a whole; the
    // five bytes that exist are not delivered.
    EXPECT_FALSE(memory->Read(100000 - 5, past));
    EXPECT_EQ(past, QByteArray(10, 'x'));

    auto custom = sdk.CreateCustomStream([](int32_t, uint8_t*, int32_t size) { return size; });
    ASSERT_TRUE(custom.has_value());
    EXPECT_EQ(custom->GetType_(), kProcStream);

    const QString path = QString::fromStdString(dir.file("new.bin").string());
    // Read-only mode does not create a file, so opening fails while the path is still empty. Write
    // mode then creates it.
    EXPECT_FALSE(sdk.CreateFileStream(path, kPsReadOnly).has_value());
    auto created = sdk.CreateFileStream(path, kPsWrite);
    ASSERT_TRUE(created.has_value());
    EXPECT_EQ(created->GetType_(), kFileStream);
    EXPECT_TRUE(created->Write(0, QByteArray("abc")));
    // Closes the first stream before the same path is opened again. The three bytes written
    // through it are gone after truncation.
    created->Dispose();
    auto truncated = sdk.CreateFileStream(path, kPsTruncate);
    ASSERT_TRUE(truncated.has_value());
    EXPECT_EQ(truncated->GetSize(), 0);
}

TEST_F(PsStreamTest, CustomStreamProceduresShortReadsAndDestroyOnce)
{
    const QByteArray source("custom bytes");
    int destroyed = 0;
    auto stream = sdk.CreateCustomStream([&](int32_t offset, uint8_t* buffer, int32_t size) {
        // No bounds check is needed here, as the one read that reaches this procedure asks for 6
        // of the 12 source bytes.
        std::memcpy(buffer, source.constData() + offset, static_cast<size_t>(size));
        return size;
    });
    ASSERT_TRUE(stream.has_value());
    stream->SetDestroyProc([&] { ++destroyed; });

    QByteArray part(6, '\0');
    EXPECT_TRUE(stream->Read(0, part));
    EXPECT_EQ(part, QByteArray("custom"));

    // Returns one byte fewer than asked, 3 of 4. A short count makes the whole read fail, and the
    // caller's buffer keeps its bytes.
    stream->SetReadProc([](int32_t, uint8_t*, int32_t size) { return size - 1; });
    QByteArray shortRead(4, 'q');
    EXPECT_FALSE(stream->Read(0, shortRead));
    EXPECT_EQ(shortRead, QByteArray(4, 'q'));

    // Without a write or size procedure the calls fail with an error of their own kind. A size of
    // 0 could also be a true size, so the error type is what tells the two apart.
    EXPECT_FALSE(stream->Write(0, QByteArray("x")));
    EXPECT_EQ(sdk.GetErrorType(), kPdfErrorStreamWriteProc);
    EXPECT_EQ(stream->GetSize(), 0);
    EXPECT_EQ(sdk.GetErrorType(), kPdfErrorStreamSizeProc);
    stream->SetGetSizeProc([&] { return static_cast<int32_t>(source.size()); });
    EXPECT_EQ(stream->GetSize(), source.size());

    {
        // The move hands the destroy procedure over without running it. It runs when the new owner
        // leaves the block, and disposing of the emptied wrapper does not run it again.
        PsCustomStream moved = std::move(*stream);
        EXPECT_EQ(destroyed, 0);
    }
    EXPECT_EQ(destroyed, 1);
    stream->Dispose();
    EXPECT_EQ(destroyed, 1);
}

// What the test below watches, kept outside the procedure: once a closure
// is destroyed nothing it captured may be read.
bool g_readProcDestroyed = false;
bool g_readProcDestroyedWhileRunning = false;

// Lives inside the closure below, so its destructor marks the moment when the last copy of that
// closure goes.
struct ReadProcSentinel
{
    ~ReadProcSentinel() { g_readProcDestroyed = true; }
};

TEST_F(PsStreamTest, AReadProcedureThatReplacesItselfRunsToItsEnd)
{
    g_readProcDestroyed = false;
    g_readProcDestroyedWhileRunning = false;
    // Declared empty before the procedure is made, because the closure refers to the variable and
    // uses it later, once the stream is in place.
    std::optional<PsCustomStream> stream;
    stream = sdk.CreateCustomStream(
        [&stream, sentinel = std::make_shared<ReadProcSentinel>()](int32_t, uint8_t* buffer, int32_t size) {
            // Replaces the procedure while it is still running. If the old closure were freed at
            // once, the flag read on the next line would already be true. The sentinel sits behind
            // a shared pointer so that copying the closure does not set the flag early.
            stream->SetReadProc([](int32_t, uint8_t* next, int32_t n) { return std::memset(next, 'b', n), n; });
            g_readProcDestroyedWhileRunning = g_readProcDestroyed;
            // The call under way still delivers its own 'a' bytes; the new procedure serves the
            // next read with 'b'.
            std::memset(buffer, 'a', static_cast<size_t>(size));
            return size;
        });
    ASSERT_TRUE(stream.has_value());
    QByteArray first(2, '\0');
    EXPECT_TRUE(stream->Read(0, first));
    EXPECT_EQ(first, QByteArray("aa"));
    EXPECT_FALSE(g_readProcDestroyedWhileRunning);
    EXPECT_TRUE(g_readProcDestroyed) << "the replaced procedure goes once it has returned";
    QByteArray second(2, '\0');
    EXPECT_TRUE(stream->Read(0, second));
    EXPECT_EQ(second, QByteArray("bb"));
}

TEST_F(PsStreamTest, ThrowingProceduresFailCleanly)
{
    auto stream = sdk.CreateCustomStream([](int32_t, uint8_t*, int32_t) -> int32_t { throw std::runtime_error("boom"); });
    ASSERT_TRUE(stream.has_value());
    stream->SetWriteProc([](int32_t, const uint8_t*, int32_t) -> int32_t { throw std::runtime_error("boom"); });
    stream->SetGetSizeProc([]() -> int32_t { throw std::runtime_error("boom"); });
    stream->SetDestroyProc([] { throw std::runtime_error("boom"); });
    QByteArray buffer(3, 'z');
    // Each exception turns into the plain failure value of its call: false, a size of 0, no
    // document. The prefilled buffer stays as it was.
    EXPECT_FALSE(stream->Read(0, buffer));
    EXPECT_EQ(buffer, QByteArray(3, 'z'));
    EXPECT_FALSE(stream->Write(0, QByteArray("abc")));
    EXPECT_EQ(stream->GetSize(), 0);
    EXPECT_FALSE(sdk.OpenDocFromStream(&*stream).has_value());
    // The destroy procedure throws as well, yet Destroy returns normally and leaves the wrapper
    // empty, so the next call throws for the missing object.
    stream->Destroy();
    EXPECT_THROW(stream->GetSize(), InvalidObjectException);
}

TEST_F(PsStreamTest, ADocumentKeepsItsStreamAfterTheWrapperGoes)
{
    auto memory = sdk.CreateMemStream();
    ASSERT_TRUE(memory.has_value());
    const std::string pdf = kit_test::simple_pdf(2);
    ASSERT_TRUE(memory->Write(0, QByteArray(pdf.data(), static_cast<qsizetype>(pdf.size()))));
    auto doc = sdk.OpenDocFromStream(&*memory);
    ASSERT_TRUE(doc.has_value()) << LastError();
    // The document has its own hold on the stream, so the wrapper may go first. Both calls below
    // run after that.
    memory->Destroy();
    EXPECT_EQ(doc->GetNumPages(), 2);
    EXPECT_TRUE(doc->GetRootObject().has_value());
}

TEST_F(PsStreamTest, AFlushedFileStreamHasItsBytesOnDisk)
{
    const std::string path = dir.file("flushed.bin").string();
    auto file = sdk.CreateFileStream(QString::fromStdString(path), kPsTruncate);
    ASSERT_TRUE(file.has_value()) << LastError();
    ASSERT_TRUE(file->Write(0, QByteArray("kestrel")));
    EXPECT_TRUE(file->Flush()) << LastError();
    // The file is read by its path while the stream is still open, so the bytes must have arrived
    // through Flush and not through closing.
    EXPECT_EQ(kit_test::read_file(path), "kestrel");
    auto memory = sdk.CreateMemStream();
    ASSERT_TRUE(memory.has_value());
    // A memory stream has no file behind it, and flushing it still reports success.
    EXPECT_TRUE(memory->Flush());
}

} // namespace

} // namespace ps_stream_test
} // namespace Kestrova::Sdk::Testing
