// MuPDF's views of engine streams: readers that read and seek over every
// kind, writers that append, seek, tell and read back, and a document that
// is opened, saved and incrementally updated through them.
#include "sdk/pdf_pdfsdk.h"
#include "sdk/pdf_utils.h"
#include "streams/ps_custom_stream.h"
#include "sdk/ps_fz_context.h"
#include "sdk/ps_log.h"

#include <mupdf/pdf.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

namespace ps_parser_stream_test {

namespace {

namespace fs = std::filesystem;

// The bytes behind the custom stream. The stream gets only a pointer to them, so the store must
// outlive it.
struct Store {
    std::vector<uint8_t> data;
};

// All or nothing: a range that passes the end gives 0 and copies nothing. With 10 bytes held, 4
// bytes at offset 8 are refused, not shortened to 2.
int read_proc(int offset, uint8_t* buffer, int size, void* client)
{
    auto& data = static_cast<Store*>(client)->data;
    if (offset < 0 || static_cast<std::size_t>(offset) + static_cast<std::size_t>(size) > data.size())
        return 0;
    std::memcpy(buffer, data.data() + offset, static_cast<std::size_t>(size));
    return size;
}

// Grows the data when the write passes the end and never shrinks it. With 3 bytes held, 3 bytes at
// offset 3 make 6, and one byte at offset 0 afterwards leaves 6.
int write_proc(int offset, const uint8_t* buffer, int size, void* client)
{
    auto& data = static_cast<Store*>(client)->data;
    const auto end = static_cast<std::size_t>(offset) + static_cast<std::size_t>(size);
    data.resize(std::max(data.size(), end));
    std::memcpy(data.data() + offset, buffer, static_cast<std::size_t>(size));
    return size;
}

int size_proc(void* client)
{
    return static_cast<int>(static_cast<Store*>(client)->data.size());
}

// A one-page PDF with a correct cross-reference table.
std::string one_page_pdf()
{
    const char* objects[] = {
        "<< /Type /Catalog /Pages 2 0 R >>",
        "<< /Type /Pages /Kids [3 0 R] /Count 1 >>",
        "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 200 100] >>",
    };
    std::string pdf = "%PDF-1.7\n";
    std::vector<std::size_t> offsets;
    for (int i = 0; i < 3; ++i) {
        // The offset is taken before the object is appended, since the table must point at its
        // first byte. The header is 9 bytes long, so object 1 is at 9.
        offsets.push_back(pdf.size());
        pdf += int_to_text(i + 1) + " 0 obj\n" + objects[i] + "\nendobj\n";
    }
    const std::size_t xref = pdf.size();
    pdf += "xref\n0 4\n0000000000 65535 f \n";
    for (const std::size_t offset : offsets) {
        const std::string digits = int_to_text(static_cast<long long>(offset));
        // A table entry has a fixed width of 20 bytes: the offset padded to ten digits, here
        // 0000000009 for object 1, and ten more characters that include the space before the line
        // break.
        pdf += std::string(10 - digits.size(), '0') + digits + " 00000 n \n";
    }
    pdf += "trailer\n<< /Size 4 /Root 1 0 R >>\nstartxref\n" + int_to_text(static_cast<long long>(xref)) + "\n%%EOF\n";
    return pdf;
}

// Gives each test a directory of its own, an empty store and a log sink that collects messages.
// Streams entered in the list are destroyed at the end, so a test only drops the MuPDF readers,
// writers and documents it opens.
class PsParserStreamTest : public testing::Test {
protected:
    void SetUp() override
    {
        std::string pattern = (fs::temp_directory_path() / "kv-parser-XXXXXX").string();
        // mkdtemp replaces the X characters in place, so it needs a writable string, and the path
        // is valid only after the call.
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        dir = pattern;
        // The sink writes into this fixture, so TearDown must put the previous one back before the
        // fixture is gone.
        previous_sink = ps_set_log_sink([this](PsLogLevel, std::string_view message) { logged.emplace_back(message); });
    }
    void TearDown() override
    {
        // The streams go first, because one of them has its file in the directory removed next.
        for (CPsStream* stream : streams)
            CPdfSDK::instance().destroy_stream(stream);
        fs::remove_all(dir);
        ps_set_log_sink(std::move(previous_sink));
    }

    // One stream of each kind, each holding text.
    std::vector<CPsStream*> streams_holding(std::string_view text)
    {
        CPdfSDK& root = CPdfSDK::instance();
        CPsStream* memory = root.create_mem_stream();
        CPsStream* file = root.create_file_stream((dir / "stream.bin").string(), kPsTruncate);
        CPsCustomStream* custom = root.create_custom_stream(read_proc, &store);
        custom->SetWriteProc(write_proc);
        custom->SetGetSizeProc(size_proc);
        // The order matters to callers that take the first element: it is the memory stream.
        std::vector<CPsStream*> made{memory, file, custom};
        for (CPsStream* stream : made) {
            streams.push_back(stream);
            if (!text.empty()) {
                EXPECT_TRUE(stream->write(reinterpret_cast<const uint8_t*>(text.data()), static_cast<int>(text.size())));
            }
        }
        // The caller gets a copy of the list. It can loop over that copy while adding further
        // streams to the fixture's own.
        return made;
    }

    std::string contents(CPsStream* stream)
    {
        std::string text(static_cast<std::size_t>(stream->get_size()), '\0');
        if (!text.empty()) {
            EXPECT_TRUE(stream->read_from(reinterpret_cast<uint8_t*>(text.data()), 0, static_cast<int>(text.size())));
        }
        return text;
    }

    std::string read_all(fz_stream* stm)
    {
        fz_buffer* buffer = fz_guard(ctx, "test", 1, [&]() noexcept { return fz_read_all(ctx, stm, 0); });
        unsigned char* data = nullptr;
        const std::size_t size = fz_buffer_storage(ctx, buffer, &data);
        // The data pointer belongs to the buffer, so the text is copied before the buffer is
        // dropped. The reader stays with the caller.
        std::string text(reinterpret_cast<const char*>(data), size);
        fz_drop_buffer(ctx, buffer);
        return text;
    }

    fz_context* ctx = CPsFzContext::base();
    PsLogSink previous_sink;
    std::vector<std::string> logged; // MuPDF's warnings and errors
    fs::path dir;
    Store store;
    // A test that destroys these itself must also clear the list, or TearDown would destroy them a
    // second time.
    std::vector<CPsStream*> streams;
};

TEST_F(PsParserStreamTest, ReadersReadAndSeekOverEveryKind)
{
    std::string text;
    // The byte at position i is the digit i % 10, so a byte read shows whether the seek landed
    // where it should: 2995 gives '5'.
    for (int i = 0; i < 3000; ++i)
        text += int_to_text(i % 10);
    for (CPsStream* stream : streams_holding(text)) {
        SCOPED_TRACE(stream->kind());
        fz_stream* stm = stream->get_stream()->open_reader(ctx);
        EXPECT_EQ(read_all(stm), text);
        const int byte = fz_guard(ctx, "test", 1, [&]() noexcept {
            fz_seek(ctx, stm, 2995, SEEK_SET);
            return fz_read_byte(ctx, stm);
        });
        EXPECT_EQ(byte, '5');
        const int64_t at = fz_guard(ctx, "test", 1, [&]() noexcept {
            fz_seek(ctx, stm, -3, SEEK_END);
            fz_read_byte(ctx, stm);
            return fz_tell(ctx, stm);
        });
        // Three before the end of 3000 is 2997, and reading one byte moves on to 2998.
        EXPECT_EQ(at, 2998);
        const int end = fz_guard(ctx, "test", 1, [&]() noexcept {
            // Seeking past the end is not an error in itself; the read after it reports the end of
            // the data.
            fz_seek(ctx, stm, 5000, SEEK_SET);
            return fz_read_byte(ctx, stm);
        });
        EXPECT_EQ(end, EOF);
        fz_drop_stream(ctx, stm);
    }
}

TEST_F(PsParserStreamTest, AReaderKeepsTheBytesAfterTheStreamIsGone)
{
    CPsStream* memory = streams_holding("kept alive").front();
    // The reader is opened while the stream exists and read only after all the streams are
    // destroyed, so the bytes cannot come from a stream object that is still listed.
    fz_stream* stm = memory->get_stream()->open_reader(ctx);
    for (CPsStream* stream : streams)
        CPdfSDK::instance().destroy_stream(stream);
    streams.clear();
    EXPECT_EQ(read_all(stm), "kept alive");
    fz_drop_stream(ctx, stm);
}

TEST_F(PsParserStreamTest, AReaderOfAStreamThatCannotBeReadFails)
{
    CPsCustomStream* custom = CPdfSDK::instance().create_custom_stream(read_proc, &store);
    streams.push_back(custom);
    // There are bytes to read, so the empty result below comes from the missing size procedure and
    // not from an empty store.
    store.data.assign(10, 'x');
    fz_stream* stm = custom->get_stream()->open_reader(ctx);
    // No size procedure: MuPDF takes a failed read for the end of the data
    // and marks the stream.
    EXPECT_EQ(read_all(stm), "");
    EXPECT_TRUE(stm->error);
    ASSERT_EQ(logged.size(), 3u);
    // Searching backwards from position 0 can match only at the start, so this compares the
    // beginning of the message and leaves its end open.
    EXPECT_EQ(logged[0].rfind("Error: 452, CPsCustomParserStream::get_size, ", 0), 0u) << logged[0];
    EXPECT_EQ(logged[1], "cannot read engine stream");
    EXPECT_EQ(logged[2], "read error; treating as end of file");
    fz_drop_stream(ctx, stm);
}

TEST_F(PsParserStreamTest, WritersAppendSeekTellAndReadBack)
{
    for (CPsStream* stream : streams_holding("abc")) {
        SCOPED_TRACE(stream->kind());
        fz_output* out = stream->get_stream()->open_writer(ctx);
        const int64_t start = fz_guard(ctx, "test", 1, [&]() noexcept { return fz_tell_output(ctx, out); });
        // The writer starts behind the three bytes already there, which is what makes it append.
        EXPECT_EQ(start, 3);
        const int64_t after = fz_guard(ctx, "test", 1, [&]() noexcept {
            fz_write_string(ctx, out, "def");
            return fz_tell_output(ctx, out);
        });
        EXPECT_EQ(after, 6);
        fz_stream* back = fz_guard(ctx, "test", 1, [&]() noexcept {
            fz_seek_output(ctx, out, 0, SEEK_SET);
            // One byte written at the start replaces the 'a' and leaves the other five, so a
            // writer does not cut off what follows its position.
            fz_write_byte(ctx, out, 'X');
            return fz_stream_from_output(ctx, out);
        });
        EXPECT_EQ(read_all(back), "Xbcdef");
        fz_drop_stream(ctx, back);
        // An output must be closed before it is dropped: closing flushes what is still buffered,
        // dropping does not.
        fz_guard(ctx, "test", 1, [&]() noexcept { fz_close_output(ctx, out); });
        fz_drop_output(ctx, out);
        EXPECT_EQ(contents(stream), "Xbcdef");
    }
}

TEST_F(PsParserStreamTest, WritersTruncateWhereTheStreamCan)
{
    for (CPsStream* stream : streams_holding("abcdef")) {
        SCOPED_TRACE(stream->kind());
        fz_output* out = stream->get_stream()->open_writer(ctx);
        const bool cut = fz_guard(ctx, "test", 1, [&]() noexcept {
            fz_try(ctx)
            {
                fz_seek_output(ctx, out, 2, SEEK_SET);
                fz_truncate_output(ctx, out);
            }
            // Catching here keeps the refusal from reaching fz_guard, which would throw, and turns
            // it into a plain result.
            fz_catch(ctx) { return false; }
            // The return stands behind the try block because leaving fz_try with a return would
            // skip the unwinding of MuPDF's error stack.
            return true;
        });
        fz_guard(ctx, "test", 1, [&]() noexcept { fz_close_output(ctx, out); });
        fz_drop_output(ctx, out);
        // The caller's procedures cannot shorten its data.
        EXPECT_EQ(cut, stream->kind() != kProcStream);
        EXPECT_EQ(contents(stream), cut ? "ab" : "abcdef");
    }
}

TEST_F(PsParserStreamTest, AWriteTheStreamRefusesFailsTheWriter)
{
    CPsCustomStream* custom = CPdfSDK::instance().create_custom_stream(read_proc, &store);
    custom->SetGetSizeProc(size_proc);
    streams.push_back(custom);
    fz_output* out = custom->get_stream()->open_writer(ctx);
    // Writing and closing share one guarded call, so the test holds whether the refusal shows at
    // the write or only when the output is flushed.
    EXPECT_THROW(fz_guard(ctx, "test", 12, [&]() noexcept {
        fz_write_string(ctx, out, "no write procedure");
        fz_close_output(ctx, out);
    }),
                 PdfException);
    // The failure does not release the output, so it is dropped here as after a success.
    fz_drop_output(ctx, out);
}

TEST_F(PsParserStreamTest, ADocumentOpensSavesAndUpdatesThroughStreams)
{
    const std::string original = one_page_pdf();
    for (CPsStream* stream : streams_holding(original)) {
        SCOPED_TRACE(stream->kind());
        CPsParserStream& bytes = *stream->get_stream();
        fz_stream* file = bytes.open_reader(ctx);
        pdf_document* doc = fz_guard(ctx, "test", 31, [&]() noexcept { return pdf_open_document_with_stream(ctx, file); });
        fz_drop_stream(ctx, file); // the document holds its own reference
        EXPECT_EQ(fz_guard(ctx, "test", 1, [&]() noexcept { return pdf_count_pages(ctx, doc); }), 1);

        // A full save into a new stream.
        CPsMemoryStream* copy = CPdfSDK::instance().create_mem_stream();
        // Only the fixture's list grows; the loop runs over the copy that streams_holding
        // returned.
        streams.push_back(copy);
        fz_output* out = copy->get_stream()->open_writer(ctx);
        fz_guard(ctx, "test", 33, [&]() noexcept {
            pdf_write_document(ctx, doc, out, &pdf_default_write_options);
            fz_close_output(ctx, out);
        });
        fz_drop_output(ctx, out);
        EXPECT_TRUE(contents(copy).starts_with("%PDF-"));

        // An incremental update appended to the stream it was read from.
        fz_guard(ctx, "test", 1, [&]() noexcept {
            // The language entry gives the update something to write and serves as the mark to
            // look for after reopening.
            pdf_obj* catalog = pdf_dict_get(ctx, pdf_trailer(ctx, doc), PDF_NAME(Root));
            pdf_dict_put_text_string(ctx, catalog, PDF_NAME(Lang), "de-CH");
        });
        out = bytes.open_writer(ctx);
        pdf_write_options incremental = pdf_default_write_options;
        incremental.do_incremental = 1;
        fz_guard(ctx, "test", 33, [&]() noexcept {
            pdf_write_document(ctx, doc, out, &incremental);
            fz_close_output(ctx, out);
        });
        fz_drop_output(ctx, out);
        pdf_drop_document(ctx, doc);

        const std::string updated = contents(stream);
        // An incremental update leaves the old bytes as they were and adds its objects behind
        // them, so the original must be an exact beginning of the result.
        EXPECT_TRUE(updated.starts_with(original));
        EXPECT_GT(updated.size(), original.size());
        file = bytes.open_reader(ctx);
        doc = fz_guard(ctx, "test", 31, [&]() noexcept { return pdf_open_document_with_stream(ctx, file); });
        fz_drop_stream(ctx, file);
        const char* lang = fz_guard(ctx, "test", 1, [&]() noexcept {
            return pdf_dict_get_text_string(ctx, pdf_dict_get(ctx, pdf_trailer(ctx, doc), PDF_NAME(Root)),
                                            PDF_NAME(Lang));
        });
        // The text belongs to the document, so it is compared before the document is dropped.
        EXPECT_STREQ(lang, "de-CH");
        pdf_drop_document(ctx, doc);
    }
    // The sink also receives MuPDF's warnings, so an empty list shows that the files were read
    // without a repair being reported.
    EXPECT_EQ(logged, std::vector<std::string>{});
}

} // namespace

} // namespace ps_parser_stream_test
