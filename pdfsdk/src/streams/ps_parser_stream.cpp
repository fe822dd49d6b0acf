#include "streams/ps_parser_stream.h"

#include "sdk/ps_fz_context.h"
#include "sdk/ps_log.h"

#include <algorithm>
#include <cstdio>
#include <limits>
#include <utility>
#include <vector>

// MuPDF calls the functions below from inside its own fz_try and leaves them
// by longjmp when they fz_throw. So each one runs its engine work through
// engine_work, which catches every C++ exception, and throws only after that
// work's objects are gone; its own locals are plain values.

namespace {

constexpr std::size_t kReaderBlock = 8192;
// Reads that follow each other grow up to this, so a copy of a large file
// takes a few large reads rather than many small ones.
constexpr std::size_t kReaderMaxBlock = std::size_t{1} << 18;
constexpr int kWriterBuffer = 8192;

template <class Work>
bool engine_work(Work&& work) noexcept
{
    try {
        work();
        return true;
    } catch (const std::exception& e) {
        // A PdfException is the last error already; MuPDF's own message about
        // the failed call will not say which.
        ps_log(PsLogLevel::Error, e.what());
    } catch (...) {
        ps_log(PsLogLevel::Error, "unknown failure in an engine stream");
    }
    return false;
}

bool add_offset(std::int64_t base, std::int64_t offset, std::int64_t& result) noexcept
{
    return !__builtin_add_overflow(base, offset, &result) && result >= 0;
}

struct ReaderState {
    explicit ReaderState(std::shared_ptr<CPsParserStream> source) noexcept
        : source(std::move(source))
    {
    }
    std::shared_ptr<CPsParserStream> source;
    std::vector<std::uint8_t> block;
    std::int64_t block_start = -1; // the file offset of block's first byte
    std::size_t block_size = 0;    // the bytes the last read put in block
    std::int64_t next_in_run = -1; // where a read following the last one starts
    std::size_t run = kReaderBlock;
};

int reader_next(fz_context* ctx, fz_stream* stm, size_t)
{
    auto* state = static_cast<ReaderState*>(stm->state);
    std::int64_t got = 0;
    const bool ok = engine_work([&] {
        state->run = stm->pos == state->next_in_run ? std::min(state->run * 2, kReaderMaxBlock) : kReaderBlock;
        if (state->block.size() < state->run)
            state->block.resize(state->run);
        state->block_start = -1;
        got = state->source->read_some(stm->pos, state->block.data(), state->run);
    });
    if (!ok || got < 0)
        fz_throw(ctx, FZ_ERROR_GENERIC, "cannot read engine stream");
    stm->rp = state->block.data();
    stm->wp = state->block.data() + got;
    state->block_start = stm->pos;
    state->block_size = static_cast<std::size_t>(got);
    stm->pos += got;
    state->next_in_run = stm->pos;
    if (got == 0)
        return EOF;
    return *stm->rp++;
}

void reader_seek(fz_context* ctx, fz_stream* stm, int64_t offset, int whence)
{
    auto* state = static_cast<ReaderState*>(stm->state);
    std::int64_t base = 0;
    bool ok = true;
    if (whence == SEEK_END)
        ok = engine_work([&] { base = state->source->get_size(); });
    else if (whence == SEEK_CUR)
        base = stm->pos - (stm->wp - stm->rp);
    std::int64_t target = 0;
    if (!ok || !add_offset(base, offset, target))
        fz_throw(ctx, FZ_ERROR_GENERIC, "cannot seek engine stream");
    // Objects are read by seeking to each: one inside the bytes last read
    // is served from them rather than by another read of the file.
    if (state->block_start >= 0 && target >= state->block_start &&
        target < state->block_start + static_cast<std::int64_t>(state->block_size)) {
        stm->rp = state->block.data() + (target - state->block_start);
        stm->wp = state->block.data() + state->block_size;
        stm->pos = state->block_start + static_cast<std::int64_t>(state->block_size);
        return;
    }
    stm->pos = target;
    stm->rp = state->block.data();
    stm->wp = state->block.data();
}

void reader_drop(fz_context*, void* state)
{
    delete static_cast<ReaderState*>(state);
}

// Takes state over: MuPDF drops it also when it cannot make the stream.
fz_stream* new_reader(fz_context* ctx, ReaderState* state)
{
    fz_stream* stm = fz_new_stream(ctx, state, reader_next, reader_drop);
    stm->seek = reader_seek;
    return stm;
}

struct WriterState {
    WriterState(std::shared_ptr<CPsParserStream> target, std::int64_t pos, CPsWriteTap* tap) noexcept
        : target(std::move(target))
        , pos(pos)
        , tap(tap)
    {
    }
    std::shared_ptr<CPsParserStream> target;
    std::int64_t pos;
    CPsWriteTap* tap;
};

void writer_write(fz_context* ctx, void* opaque, const void* data, size_t n)
{
    auto* state = static_cast<WriterState*>(opaque);
    if (n == 0)
        return;
    std::int64_t end = 0;
    bool written = false;
    const bool fits = n <= static_cast<size_t>(std::numeric_limits<std::int64_t>::max()) &&
                      add_offset(state->pos, static_cast<std::int64_t>(n), end);
    if (fits && state->tap)
        state->tap->written(state->pos, static_cast<const std::uint8_t*>(data), n);
    const bool ok =
        fits &&
        engine_work([&] { written = state->target->write_at(state->pos, static_cast<const std::uint8_t*>(data), n); });
    if (!ok || !written)
        fz_throw(ctx, FZ_ERROR_GENERIC, "cannot write engine stream");
    state->pos = end;
}

void writer_seek(fz_context* ctx, void* opaque, int64_t offset, int whence)
{
    auto* state = static_cast<WriterState*>(opaque);
    std::int64_t base = 0;
    bool ok = true;
    if (whence == SEEK_END)
        ok = engine_work([&] { base = state->target->get_size(); });
    else if (whence == SEEK_CUR)
        base = state->pos;
    std::int64_t target = 0;
    if (!ok || !add_offset(base, offset, target))
        fz_throw(ctx, FZ_ERROR_GENERIC, "cannot seek engine stream");
    state->pos = target;
}

int64_t writer_tell(fz_context*, void* opaque)
{
    return static_cast<WriterState*>(opaque)->pos;
}

// MuPDF ends a full save by cutting what followed its last byte.
void writer_truncate(fz_context* ctx, void* opaque)
{
    auto* state = static_cast<WriterState*>(opaque);
    bool done = false;
    const bool ok = engine_work([&] { done = state->target->truncate(state->pos); });
    if (!ok || !done)
        fz_throw(ctx, FZ_ERROR_GENERIC, "cannot truncate engine stream");
}

// Nothing of our own is buffered: fz_close_output has flushed MuPDF's buffer.
void writer_close(fz_context*, void*)
{
}

void writer_drop(fz_context*, void* opaque)
{
    delete static_cast<WriterState*>(opaque);
}

fz_stream* writer_as_stream(fz_context* ctx, void* opaque)
{
    auto* state = static_cast<WriterState*>(opaque);
    ReaderState* reader = nullptr;
    if (!engine_work([&] { reader = new ReaderState(state->target); }))
        fz_throw(ctx, FZ_ERROR_MEMORY, "cannot read back engine stream");
    return new_reader(ctx, reader);
}

} // namespace

fz_stream* CPsParserStream::open_reader(fz_context* ctx)
{
    ReaderState* state = new ReaderState(shared_from_this());
    return fz_guard(ctx, "CPsParserStream::open_reader", kPdfErrorOutOfMemory, [&]() noexcept { return new_reader(ctx, state); });
}

fz_output* CPsParserStream::open_writer(fz_context* ctx, CPsWriteTap* tap, std::size_t buffer_size)
{
    const std::int64_t end = get_size();
    const int buffer = buffer_size == 0 || buffer_size > (1u << 24) ? kWriterBuffer : static_cast<int>(buffer_size);
    WriterState* state = new WriterState(shared_from_this(), end, tap);
    return fz_guard(ctx, "CPsParserStream::open_writer", kPdfErrorOutOfMemory, [&]() noexcept {
        fz_output* out = fz_new_output(ctx, buffer, state, writer_write, writer_close, writer_drop);
        out->seek = writer_seek;
        out->tell = writer_tell;
        out->as_stream = writer_as_stream;
        out->truncate = writer_truncate;
        return out;
    });
}
