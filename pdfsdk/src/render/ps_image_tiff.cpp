// TIFF over engine streams. libtiff reports errors through a handler and a
// failed result, never by longjmp: the handler only marks the stream's
// context, and the engine raises 1100 after the call returned. The stream
// procedures catch everything, so no exception passes through libtiff.
#include "render/ps_image_utils.h"

#include "api/pdf_exception.h"
#include "sdk/ps_log.h"
#include "streams/ps_stream.h"

#include <algorithm>
#include <bit>
#include <cstdio>
#include <cstring>
#include <memory>
#include <vector>

namespace {

// Connects libtiff to an engine stream and writes pages through it. open_tiff gives libtiff a
// context as client data; the seek, read and write procedures keep the position in that context
// and pass it to the stream as an explicit offset. The error handler marks the context, and
// check_tiff and close_tiff turn the mark into an exception. Writing a file means open_tiff first,
// then the pages, then close_tiff, which flushes what libtiff still holds.
constexpr const char* kTiffFunction = "PsImageUtils::open_tiff";

TiffStreamContext* context_of(thandle_t handle)
{
    return static_cast<TiffStreamContext*>(handle);
}

int tiff_error(TIFF*, void* user_data, const char* module, const char* format, va_list args)
{
    // user_data is the context that open_tiff registered with the handler. The flag outlasts this
    // call, so one check can cover several libtiff calls.
    if (auto* context = static_cast<TiffStreamContext*>(user_data))
        context->failed = true;
    char text[512];
    std::snprintf(text, sizeof text, "libtiff: %s: ", module ? module : "");
    // snprintf cuts a long module name, so used is at most 511 and the message below has at least
    // one byte left for its terminator.
    const std::size_t used = std::strlen(text);
    std::vsnprintf(text + used, sizeof text - used, format, args);
    ps_log(PsLogLevel::Error, text); // noexcept: nothing is thrown through libtiff
    return 1; // handled: libtiff's global handler stays quiet
}

int tiff_warning(TIFF*, void*, const char* module, const char* format, va_list args)
{
    char text[512];
    std::snprintf(text, sizeof text, "libtiff: %s: ", module ? module : "");
    const std::size_t used = std::strlen(text);
    std::vsnprintf(text + used, sizeof text - used, format, args);
    ps_log(PsLogLevel::Warning, text);
    return 1;
}

tmsize_t tiff_read(thandle_t handle, void* buffer, tmsize_t size)
{
    TiffStreamContext* context = context_of(handle);
    // Stream offsets are int, so the range must end by 2147483647. The test subtracts so that no
    // sum can overflow: at pos 2147483640 a size of 10 is refused, because pos exceeds 2147483637.
    if (size < 0 || size > 2147483647 || context->pos > 2147483647 - size)
        return -1;
    try {
        // The stream answers yes or no, so the result here is the full size or -1, never a short
        // count. A size of 0 succeeds without touching the stream.
        if (size > 0 && !context->stream->read_from(static_cast<std::uint8_t*>(buffer),
                                                     static_cast<int>(context->pos), static_cast<int>(size)))
            return -1;
    } catch (...) {
        return -1;
    }
    // The position moves only after success, so a failed read can be repeated from the same place.
    context->pos += size;
    return size;
}

tmsize_t tiff_write(thandle_t handle, void* buffer, tmsize_t size)
{
    TiffStreamContext* context = context_of(handle);
    // A read-only context drops the bytes and reports them as written; neither the stream nor pos
    // changes.
    if (!context->writable)
        return size;
    if (size < 0 || size > 2147483647 || context->pos > 2147483647 - size)
        return -1;
    try {
        if (size > 0 && !context->stream->write_from(static_cast<const std::uint8_t*>(buffer),
                                                      static_cast<int>(context->pos), static_cast<int>(size)))
            return -1;
    } catch (...) {
        return -1;
    }
    context->pos += size;
    return size;
}

// Returns -1 when the stream throws. tiff_seek turns that into a failed seek, tiff_size into an
// empty file.
std::int64_t stream_size(TiffStreamContext* context) noexcept
{
    try {
        return context->stream->get_size();
    } catch (...) {
        return -1;
    }
}

// Any whence other than SEEK_CUR and SEEK_END counts from 0. From pos 100, a move of -20 arrives
// as 2^64 - 20, the cast makes it -20 again and the target is 80. A target past the end is
// accepted here; the stream is not touched until the next read or write.
toff_t tiff_seek(thandle_t handle, toff_t offset, int whence)
{
    TiffStreamContext* context = context_of(handle);
    std::int64_t base = 0;
    if (whence == SEEK_CUR)
        base = context->pos;
    else if (whence == SEEK_END)
        base = stream_size(context);
    // toff_t is unsigned: a relative move back arrives wrapped around.
    const std::int64_t target = base + static_cast<std::int64_t>(offset);
    // A negative base means the stream's size could not be had. It is tested by itself, since a
    // positive offset could lift the target back above zero.
    if (base < 0 || target < 0 || target > 2147483647)
        return static_cast<toff_t>(-1);
    context->pos = target;
    return static_cast<toff_t>(target);
}

// libtiff calls this last, from TIFFClose. An owned context is deleted here even when the flush
// failed, so nothing may use it afterwards.
int tiff_close(thandle_t handle)
{
    TiffStreamContext* context = context_of(handle);
    int result = 0;
    try {
        if (context->writable && !context->stream->flush())
            result = -1;
    } catch (...) {
        result = -1;
    }
    if (context->owned)
        delete context;
    return result;
}

toff_t tiff_size(thandle_t handle)
{
    const std::int64_t size = stream_size(context_of(handle));
    // toff_t is unsigned: -1 passed on would read as an enormous file, so a failure becomes 0.
    return size < 0 ? 0 : static_cast<toff_t>(size);
}

int tiff_map(thandle_t, void**, toff_t*)
{
    // 0 says that mapping is not available, and libtiff then reads through tiff_read.
    return 0;
}

// Nothing to undo, since tiff_map maps nothing.
void tiff_unmap(thandle_t, void*, toff_t)
{
}

// The context behind an open TIFF: libtiff's client data.
TiffStreamContext& context_of(TIFF* tiff)
{
    // Valid only for a TIFF opened by open_tiff, whose client data is a TiffStreamContext.
    return *context_of(TIFFClientdata(tiff));
}

// Raises 1100 when libtiff reported an error since the last check.
void check_tiff(TIFF* tiff, const char* function)
{
    TiffStreamContext& context = context_of(tiff);
    if (context.failed) {
        // Cleared before the raise, so that a caller who catches it and goes on does not meet the
        // same error at the next check.
        context.failed = false;
        KV_PDF_RAISE(function, kPdfErrorCreateTiff);
    }
}

struct TiffCloser {
    // The path taken when an exception unwinds: it closes without raising a second one.
    void operator()(TIFF* tiff) const noexcept { TIFFClose(tiff); }
};

// Blue-first pixels to red-first, four bytes at a time.
static_assert(std::endian::native == std::endian::little);
// Source and target need no alignment, as memcpy does the loads and stores. Bytes 10 20 30 FF
// (hex) load as 0xFF302010; green and the fourth byte stay, the outer two change places, and
// 0xFF102030 is stored as 30 20 10 FF.
void swap_red_blue(const std::uint8_t* source, std::uint8_t* target, std::size_t pixels) noexcept
{
    for (std::size_t i = 0; i < pixels; ++i) {
        std::uint32_t v;
        std::memcpy(&v, source + i * 4, 4);
        v = (v & 0xFF00FF00u) | ((v >> 16) & 0xFFu) | ((v & 0xFFu) << 16);
        std::memcpy(target + i * 4, &v, 4);
    }
}

} // namespace

TIFF* PsImageUtils::open_tiff(CPsStream& stream, const char* mode, TiffStreamContext* context)
{
    std::unique_ptr<TiffStreamContext> owned;
    if (!context) {
        owned = std::make_unique<TiffStreamContext>();
        owned->owned = true;
        context = owned.get();
    }
    // A caller's context gets only its stream and failed flag set here; pos and writable stay as
    // the caller left them. This has to happen before the open, which already calls the
    // procedures.
    context->stream = &stream;
    context->failed = false;
    TIFFOpenOptions* options = TIFFOpenOptionsAlloc();
    if (!options)
        KV_PDF_RAISE(kTiffFunction, kPdfErrorCreateTiff);
    TIFFOpenOptionsSetErrorHandlerExtR(options, tiff_error, context);
    TIFFOpenOptionsSetWarningHandlerExtR(options, tiff_warning, context);
    // A header may claim any size: what libtiff allocates for it is capped.
    if (mode && mode[0] == 'r')
        TIFFOpenOptionsSetMaxSingleMemAlloc(options, kMaxTiffAlloc);
    TIFF* tiff = TIFFClientOpenExt("CPStream", mode, context, tiff_read, tiff_write, tiff_seek, tiff_close, tiff_size,
                                   tiff_map, tiff_unmap, options);
    // libtiff has taken over the settings during the open, so the options can go whether or not it
    // succeeded.
    TIFFOpenOptionsFree(options);
    if (!tiff)
        KV_PDF_RAISE(kTiffFunction, kPdfErrorCreateTiff); // an owned context is freed by owned
    owned.release(); // the close procedure frees it now
    return tiff;
}

void PsImageUtils::close_tiff(TIFF* tiff)
{
    if (!tiff)
        return;
    // The close may free the context: read its flag through a copy first.
    TiffStreamContext& context = context_of(tiff);
    const bool owned = context.owned;
    // Flushing first brings write errors out while the context still exists; after TIFFClose an
    // owned one is gone.
    TIFFFlush(tiff);
    const bool failed = context.failed;
    // A caller's context lives on and may serve another TIFF, so it starts clean.
    if (!owned)
        context.failed = false;
    TIFFClose(tiff);
    if (failed)
        KV_PDF_RAISE("PsImageUtils::close_tiff", kPdfErrorCreateTiff);
}

void PsImageUtils::write_tiff(CPsStream& stream, const std::uint8_t* data, int stride, int width, int height)
{
    std::unique_ptr<TIFF, TiffCloser> tiff(open_tiff(stream, "w"));
    // If this raises, the unique_ptr closes the TIFF. On success release() hands it to close_tiff,
    // which can report a failure.
    add_tiff_page(tiff.get(), data, stride, width, height, 0, 1);
    close_tiff(tiff.release());
}

void PsImageUtils::add_tiff_page(TIFF* tiff, const std::uint8_t* data, int stride, int width, int height,
                                 int page_index, int page_count)
{
    TiffPageInfo info;
    info.page_index = page_index;
    info.page_count = page_count;
    // TiffPageInfo declares straight alpha by default; this overload leaves the fourth byte
    // unspecified. The other defaults stand: blue-first pixels and no resolution tags.
    info.straight_alpha = false;
    add_tiff_page(tiff, data, stride, width, height, info);
}

void PsImageUtils::add_tiff_page(TIFF* tiff, const std::uint8_t* data, int stride, int width, int height,
                                 const TiffPageInfo& info)
{
    const int page_index = info.page_index;
    const int page_count = info.page_count;
    constexpr const char* kFunction = "PsImageUtils::add_tiff_page";
    if (!tiff || !data || stride < 0 || width <= 0 || height <= 0 ||
        static_cast<std::int64_t>(width) * height > kMaxPixels || static_cast<std::int64_t>(width) * 4 > stride)
        KV_PDF_RAISE(kFunction, kPdfErrorWriteImage);
    TIFFSetField(tiff, TIFFTAG_IMAGEWIDTH, static_cast<std::uint32_t>(width));
    TIFFSetField(tiff, TIFFTAG_IMAGELENGTH, static_cast<std::uint32_t>(height));
    TIFFSetField(tiff, TIFFTAG_BITSPERSAMPLE, 8);
    // Must precede the extra samples tag, because libtiff refuses more extra samples than there
    // are samples.
    TIFFSetField(tiff, TIFFTAG_SAMPLESPERPIXEL, 4);
    // The fourth byte is declared, so readers do not guess what it is.
    // Without it readers take four-sample RGB for CMYK.
    const std::uint16_t extra[] = {info.straight_alpha ? std::uint16_t{EXTRASAMPLE_UNASSALPHA}
                                                       : std::uint16_t{EXTRASAMPLE_UNSPECIFIED}};
    TIFFSetField(tiff, TIFFTAG_EXTRASAMPLES, 1, extra);
    TIFFSetField(tiff, TIFFTAG_PLANARCONFIG, PLANARCONFIG_CONTIG);
    TIFFSetField(tiff, TIFFTAG_PHOTOMETRIC, PHOTOMETRIC_RGB);
    TIFFSetField(tiff, TIFFTAG_COMPRESSION, COMPRESSION_NONE);
    TIFFSetField(tiff, TIFFTAG_ORIENTATION, ORIENTATION_TOPLEFT);
    if (page_count > 1) {
        TIFFSetField(tiff, TIFFTAG_SUBFILETYPE, FILETYPE_PAGE);
        // Page numbers are written from 1: index 0 of 3 pages becomes 1 of 3.
        TIFFSetField(tiff, TIFFTAG_PAGENUMBER, static_cast<std::uint16_t>(page_index + 1),
                     static_cast<std::uint16_t>(page_count));
    }
    if (info.dpi > 0) {
        TIFFSetField(tiff, TIFFTAG_XRESOLUTION, static_cast<float>(info.dpi));
        TIFFSetField(tiff, TIFFTAG_YRESOLUTION, static_cast<float>(info.dpi));
        TIFFSetField(tiff, TIFFTAG_RESOLUTIONUNIT, RESUNIT_INCH);
    }
    // Strips as libtiff would lay them out, written whole: rows already in
    // red-first order go out from the caller's pixels without a copy.
    const std::uint32_t rows_per_strip = std::max<std::uint32_t>(1, TIFFDefaultStripSize(tiff, 0));
    TIFFSetField(tiff, TIFFTAG_ROWSPERSTRIP, rows_per_strip);
    check_tiff(tiff, kFunction);
    const std::size_t row_bytes = static_cast<std::size_t>(width) * 4;
    // Needs rows without gaps as well as red-first order, because a strip goes out as one block.
    // With a width of 100 the stride must be exactly 400.
    const bool direct = info.red_first && static_cast<std::size_t>(stride) == row_bytes;
    std::vector<std::uint8_t> strip(direct ? 0 : row_bytes * std::min<std::uint32_t>(rows_per_strip, height));
    std::uint32_t index = 0;
    for (std::uint32_t y0 = 0; y0 < static_cast<std::uint32_t>(height); y0 += rows_per_strip, ++index) {
        // The last strip may be shorter: 50 rows at 20 a strip give 20, 20 and 10.
        const std::uint32_t rows = std::min<std::uint32_t>(rows_per_strip, static_cast<std::uint32_t>(height) - y0);
        const std::uint8_t* first = data + static_cast<std::size_t>(y0) * static_cast<std::size_t>(stride);
        if (!direct) {
            for (std::uint32_t r = 0; r < rows; ++r) {
                const std::uint8_t* source = first + static_cast<std::size_t>(r) * static_cast<std::size_t>(stride);
                std::uint8_t* target = strip.data() + r * row_bytes;
                if (info.red_first)
                    std::memcpy(target, source, row_bytes);
                else
                    swap_red_blue(source, target, static_cast<std::size_t>(width));
            }
            first = strip.data();
        }
        const tmsize_t size = static_cast<tmsize_t>(rows * row_bytes);
        // A raw write bypasses the codec, which is right here because the page is declared
        // uncompressed. The cast only fits libtiff's signature.
        if (TIFFWriteRawStrip(tiff, index, const_cast<std::uint8_t*>(first), size) != size)
            KV_PDF_RAISE(kFunction, kPdfErrorCreateTiff);
    }
    if (!TIFFWriteDirectory(tiff))
        KV_PDF_RAISE(kFunction, kPdfErrorCreateTiff);
    check_tiff(tiff, kFunction);
}

// The data must already be encoded as info says, since it is stored untouched. The directory is
// not written here: the page is finished when the caller writes the directory or closes the TIFF.
int PsImageUtils::write_tiff_strip(TIFF* tiff, const std::uint8_t* data, int size, int width, int height,
                                   const TiffStripInfo& info)
{
    constexpr const char* kFunction = "PsImageUtils::write_tiff_strip";
    if (!tiff || !data || size < 0 || width <= 0 || height <= 0)
        KV_PDF_RAISE(kFunction, kPdfErrorWriteImage);
    TIFFSetField(tiff, TIFFTAG_PHOTOMETRIC, info.photometric);
    TIFFSetField(tiff, TIFFTAG_BITSPERSAMPLE, info.bits_per_sample);
    TIFFSetField(tiff, TIFFTAG_SAMPLESPERPIXEL, info.samples_per_pixel);
    TIFFSetField(tiff, TIFFTAG_IMAGEWIDTH, static_cast<std::uint32_t>(width));
    TIFFSetField(tiff, TIFFTAG_IMAGELENGTH, static_cast<std::uint32_t>(height));
    // One strip holds the whole page, so strip 0 is the only one.
    TIFFSetField(tiff, TIFFTAG_ROWSPERSTRIP, static_cast<std::uint32_t>(height));
    TIFFSetField(tiff, TIFFTAG_PLANARCONFIG, PLANARCONFIG_CONTIG);
    TIFFSetField(tiff, TIFFTAG_FILLORDER, FILLORDER_MSB2LSB);
    const int compression = info.compression == 1   ? COMPRESSION_CCITTFAX4
                            : info.compression == 4 ? COMPRESSION_DEFLATE
                                                    : COMPRESSION_NONE;
    TIFFSetField(tiff, TIFFTAG_COMPRESSION, compression);
    if (info.page_count > 1) {
        TIFFSetField(tiff, TIFFTAG_SUBFILETYPE, FILETYPE_PAGE);
        TIFFSetField(tiff, TIFFTAG_PAGENUMBER, static_cast<std::uint16_t>(info.page_index + 1),
                     static_cast<std::uint16_t>(info.page_count));
    }
    const tmsize_t written = TIFFWriteRawStrip(tiff, 0, const_cast<std::uint8_t*>(data), size);
    // A reported error raises here, before libtiff's -1 could reach the caller.
    check_tiff(tiff, kFunction);
    return static_cast<int>(written);
}
