// PNG, JPEG and BMP writers. libpng and libjpeg leave a failed encoding by
// longjmp, so each encoder is a plain C-style function: its frame holds no
// C++ object, its output is a malloc'd buffer, and the C++ side raises only
// after it returned.
#include "render/ps_image_utils.h"

#include "api/pdf_exception.h"
#include "streams/ps_stream.h"

#include <array>
#include <csetjmp>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>

#include <jpeglib.h>
#include <png.h>
#include <zlib.h>

namespace {

constexpr const char* kWriteFunction = "PsImageUtils::write";

struct FreeDeleter {
    void operator()(void* p) const noexcept { std::free(p); }
};
using MallocBuffer = std::unique_ptr<unsigned char, FreeDeleter>;

// Refuses what no writer can hold: negative values, too many pixels, rows
// that do not fit their stride.
void check_dimensions(int stride, int width, int height)
{
    if (stride < 0 || width <= 0 || height <= 0 ||
        static_cast<std::int64_t>(width) * height > PsImageUtils::kMaxPixels ||
        static_cast<std::int64_t>(width) * 4 > stride)
        KV_PDF_RAISE(kWriteFunction, kPdfErrorWriteImage);
}

void write_at(CPsStream& stream, const unsigned char* data, std::size_t size, int offset)
{
    if (size > 2147483647u || !stream.write_from(data, offset, static_cast<int>(size)))
        KV_PDF_RAISE(kWriteFunction, kPdfErrorWriteImage);
}

// --- PNG -------------------------------------------------------------------

struct PngOutput {
    unsigned char* data;
    std::size_t size;
    std::size_t capacity;
};

void png_write_fail(png_structp png, png_const_charp)
{
    png_longjmp(png, 1);
}

void png_ignore(png_structp, png_const_charp)
{
}

void png_append(png_structp png, png_bytep data, std::size_t length)
{
    auto* out = static_cast<PngOutput*>(png_get_io_ptr(png));
    if (length > out->capacity - out->size) {
        std::size_t wanted = out->capacity ? out->capacity : 65536;
        while (wanted - out->size < length) {
            if (wanted > (std::size_t(1) << 40))
                png_error(png, "PNG too large");
            wanted *= 2;
        }
        auto* grown = static_cast<unsigned char*>(std::realloc(out->data, wanted));
        if (!grown)
            png_error(png, "out of memory");
        out->data = grown;
        out->capacity = wanted;
    }
    std::memcpy(out->data + out->size, data, length);
    out->size += length;
}

void png_flush_nothing(png_structp)
{
}

// 1 on success; out->data is malloc'd (also on failure, maybe null).
int encode_png(const unsigned char* rows, int stride, int width, int height, PngOutput* out) noexcept
{
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, png_write_fail, png_ignore);
    if (!png)
        return 0;
    png_infop info = png_create_info_struct(png);
    if (!info) {
        png_destroy_write_struct(&png, nullptr);
        return 0;
    }
    if (setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &info);
        return 0;
    }
    png_set_write_fn(png, out, png_append, png_flush_nothing);
    png_set_IHDR(png, info, static_cast<png_uint_32>(width), static_cast<png_uint_32>(height), 8, PNG_COLOR_TYPE_RGB,
                 PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    // Rendered pages are mostly runs of one colour repeated from the row
    // above: the Up filter alone, under zlib's plain strategy at level 5,
    // writes smaller files than trying every filter on every row, in
    // about half the time.
    png_set_filter(png, PNG_FILTER_TYPE_BASE, PNG_FILTER_UP);
    png_set_compression_strategy(png, Z_DEFAULT_STRATEGY);
    png_set_compression_level(png, 5);
    png_write_info(png, info);
    // The rows go in as stored: blue and red swapped, the fourth byte dropped.
    png_set_bgr(png);
    png_set_filler(png, 0, PNG_FILLER_AFTER);
    for (int y = 0; y < height; ++y)
        png_write_row(png, rows + static_cast<std::size_t>(y) * static_cast<std::size_t>(stride));
    png_write_end(png, info);
    png_destroy_write_struct(&png, &info);
    return 1;
}

// --- JPEG ------------------------------------------------------------------

struct JpegWriteError {
    jpeg_error_mgr manager;
    std::jmp_buf jump;
};

void jpeg_fail(j_common_ptr info)
{
    std::longjmp(reinterpret_cast<JpegWriteError*>(info->err)->jump, 1);
}

void jpeg_write_quiet(j_common_ptr)
{
}

// Both structures live on the heap: libjpeg changes them between setjmp
// and a longjmp, which automatic objects would not survive reliably.
struct JpegState {
    jpeg_compress_struct info;
    JpegWriteError error;
};

// 1 on success; *out is malloc'd by libjpeg (maybe also on failure).
int encode_jpeg(const unsigned char* rows, int stride, int width, int height, int quality, unsigned char** out,
                unsigned long* size) noexcept
{
    auto* const state = static_cast<JpegState*>(std::calloc(1, sizeof(JpegState)));
    if (!state)
        return 0;
    jpeg_compress_struct* const info = &state->info;
    info->err = jpeg_std_error(&state->error.manager);
    state->error.manager.error_exit = jpeg_fail;
    state->error.manager.output_message = jpeg_write_quiet;
    if (setjmp(state->error.jump)) {
        jpeg_destroy_compress(info);
        std::free(state);
        return 0;
    }
    jpeg_create_compress(info);
    jpeg_mem_dest(info, out, size);
    info->image_width = static_cast<JDIMENSION>(width);
    info->image_height = static_cast<JDIMENSION>(height);
    // The stored pixels are read directly: blue, green, red, one byte unused.
    info->input_components = 4;
    info->in_color_space = JCS_EXT_BGRX;
    jpeg_set_defaults(info);
    jpeg_set_quality(info, quality, TRUE);
    jpeg_start_compress(info, TRUE);
    while (info->next_scanline < info->image_height) {
        JSAMPROW row = const_cast<JSAMPROW>(rows + static_cast<std::size_t>(info->next_scanline) *
                                                       static_cast<std::size_t>(stride));
        jpeg_write_scanlines(info, &row, 1);
    }
    jpeg_finish_compress(info);
    jpeg_destroy_compress(info);
    std::free(state);
    return 1;
}

// --- BMP -------------------------------------------------------------------

template <std::size_t N>
void put_le(std::array<unsigned char, N>& out, std::size_t at, std::uint32_t value, int bytes)
{
    for (int i = 0; i < bytes; ++i)
        out[at + static_cast<std::size_t>(i)] = static_cast<unsigned char>(value >> (8 * i));
}

} // namespace

void PsImageUtils::write_png(CPsStream& stream, const std::uint8_t* data, int stride, int width, int height)
{
    check_dimensions(stride, width, height);
    PngOutput out{nullptr, 0, 0};
    const int ok = encode_png(data, stride, width, height, &out);
    MallocBuffer encoded(out.data);
    if (!ok)
        KV_PDF_RAISE("PsImageUtils::write_png", kPdfErrorWriteImage);
    write_at(stream, encoded.get(), out.size, stream.get_pos());
}

void PsImageUtils::write_jpg(CPsStream& stream, const std::uint8_t* data, int stride, int width, int height,
                             int quality)
{
    check_dimensions(stride, width, height);
    unsigned char* out = nullptr;
    unsigned long size = 0;
    const int ok = encode_jpeg(data, stride, width, height, quality, &out, &size);
    MallocBuffer encoded(out);
    if (!ok)
        KV_PDF_RAISE("PsImageUtils::write_jpg", kPdfErrorWriteImage);
    write_at(stream, encoded.get(), size, 0);
}

void PsImageUtils::write_bmp(CPsStream& stream, const std::uint8_t* data, int stride, int width, int height,
                             bool with_header)
{
    check_dimensions(stride, width, height);
    // The file holds the pixels only, width × 4 bytes a row.
    const std::uint32_t row_bytes = static_cast<std::uint32_t>(width) * 4;
    const std::uint32_t image_bytes = row_bytes * static_cast<std::uint32_t>(height);
    if (image_bytes > 715827882u)
        KV_PDF_RAISE("PsImageUtils::write_bmp", kPdfErrorWriteImage);
    if (with_header) {
        std::array<unsigned char, 14> file{};
        put_le(file, 0, 0x4D42, 2);
        put_le(file, 2, image_bytes + 54, 4);
        put_le(file, 10, 54, 4);
        std::array<unsigned char, 40> header{};
        put_le(header, 0, 40, 4);
        put_le(header, 4, static_cast<std::uint32_t>(width), 4);
        put_le(header, 8, static_cast<std::uint32_t>(-height), 4); // negative: rows run top down
        put_le(header, 12, 1, 2);
        put_le(header, 14, 32, 2);
        write_at(stream, file.data(), file.size(), stream.get_pos());
        write_at(stream, header.data(), header.size(), stream.get_pos());
    }
    if (static_cast<std::uint32_t>(stride) == row_bytes) {
        write_at(stream, data, image_bytes, stream.get_pos());
        return;
    }
    for (int y = 0; y < height; ++y)
        write_at(stream, data + static_cast<std::size_t>(y) * static_cast<std::size_t>(stride), row_bytes,
                 stream.get_pos());
}
