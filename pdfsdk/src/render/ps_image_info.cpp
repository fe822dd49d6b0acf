// Reading an image file's size and page count: each format by its own
// reader, over a bounded copy of the stream (PNG, JPEG) or libtiff over
// the stream itself.
#include "api/pdf_exception.h"
#include "render/ps_tiff_reader.h"
#include "sdk/pdf_pdfsdk.h"
#include "streams/ps_stream.h"

#include <csetjmp>
#include <cstdio>
#include <cstring>
#include <memory>
#include <vector>

#include <jpeglib.h>
#include <png.h>

namespace {

constexpr const char* kImageInfoFunction = "CPdfSDK::read_image_info";
// More than any image file the engine imports; a larger one is refused
// rather than copied.
constexpr int kMaxImageFileBytes = 256 * 1024 * 1024;

// Copies the stream from offset 0, wherever its position stands. The size is checked before the
// allocation, and an empty stream gives an empty vector.
std::vector<std::uint8_t> read_all(CPsStream& stream)
{
    const int size = stream.get_size();
    if (size < 0 || size > kMaxImageFileBytes)
        KV_PDF_RAISE(kImageInfoFunction, kPdfErrorOpenImage);
    std::vector<std::uint8_t> bytes(static_cast<std::size_t>(size));
    if (size > 0 && !stream.read_from(bytes.data(), 0, size))
        KV_PDF_RAISE(kImageInfoFunction, kPdfErrorOpenImage);
    return bytes;
}

// A read cursor over bytes it does not own; the vector must outlive it.
struct PngSource {
    const std::vector<std::uint8_t>* bytes = nullptr;
    // Never passes the size, so the subtraction in png_read_proc() cannot wrap.
    std::size_t pos = 0;
};

// libpng requires that this does not return; it jumps to the setjmp in read_png_size().
[[noreturn]] void png_error_proc(png_structp png, png_const_charp)
{
    png_longjmp(png, 1);
}

// Without a handler of its own libpng would print warnings to stderr.
void png_warning_proc(png_structp, png_const_charp)
{
}

void png_read_proc(png_structp png, png_bytep data, png_size_t length)
{
    auto* source = static_cast<PngSource*>(png_get_io_ptr(png));
    // Compares with what is left: at position 96 of 100 a read of 8 fails, since 4 remain.
    // png_error does not return, so the copy is not reached.
    if (!source || !source->bytes || length > source->bytes->size() - source->pos)
        png_error(png, "read past the end");
    std::memcpy(data, source->bytes->data() + source->pos, length);
    source->pos += length;
}

// False when libpng refused the header. Nothing with a destructor lives
// in this frame: libpng leaves it by longjmp.
bool read_png_size(PngSource& source, png_uint_32& width, png_uint_32& height)
{
    png_structp png =
        png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, png_error_proc, png_warning_proc);
    if (!png)
        return false;
    png_infop info = png_create_info_struct(png);
    if (!info) {
        png_destroy_read_struct(&png, nullptr, nullptr);
        return false;
    }
    // Set before the first call that may jump. Both pointers are assigned by now and not changed
    // later, so they are still valid for the cleanup after a jump.
    if (setjmp(png_jmpbuf(png))) {
        png_destroy_read_struct(&png, &info, nullptr);
        return false;
    }
    png_set_read_fn(png, &source, png_read_proc);
    // Stops at the first image data chunk, so no pixels are decoded.
    png_read_info(png, info);
    width = png_get_image_width(png, info);
    height = png_get_image_height(png, info);
    png_destroy_read_struct(&png, &info, nullptr);
    return true;
}

struct JpegError {
    // Must stay the first member: jpeg_error_exit() casts libjpeg's pointer to it back to the
    // whole struct.
    jpeg_error_mgr manager;
    std::jmp_buf jump;
};

[[noreturn]] void jpeg_error_exit(j_common_ptr info)
{
    std::longjmp(reinterpret_cast<JpegError*>(info->err)->jump, 1);
}

void jpeg_quiet(j_common_ptr, int)
{
}

bool read_jpeg_size(const std::vector<std::uint8_t>& bytes, JDIMENSION& width, JDIMENSION& height)
{
    if (bytes.empty())
        return false;
    // Zeroed so that the destroy after a jump finds no memory manager if creation itself failed.
    jpeg_decompress_struct info{};
    JpegError error{};
    // Fills in the default handlers, so the two replacements have to follow it.
    info.err = jpeg_std_error(&error.manager);
    error.manager.error_exit = jpeg_error_exit;
    error.manager.emit_message = jpeg_quiet;
    // Placed ahead of jpeg_create_decompress, which can already report an error.
    if (setjmp(error.jump)) {
        jpeg_destroy_decompress(&info);
        return false;
    }
    jpeg_create_decompress(&info);
    jpeg_mem_src(&info, bytes.data(), static_cast<unsigned long>(bytes.size()));
    // TRUE makes a stream that holds only tables, without an image, an error.
    jpeg_read_header(&info, TRUE);
    width = info.image_width;
    height = info.image_height;
    jpeg_destroy_decompress(&info);
    return true;
}

int to_int(std::uint32_t value)
{
    // 2147483648 and above would turn negative as an int.
    if (value > 2147483647u)
        KV_PDF_RAISE(kImageInfoFunction, kPdfErrorOpenImage);
    return static_cast<int>(value);
}

} // namespace

void CPdfSDK::read_image_info(CPsStream& stream, PdfImageFormat format, PsImageInfo& info)
{
    info.width = 0;
    info.height = 0;
    info.page_count = 1;
    switch (format) {
    case kImageFormatPng: {
        const std::vector<std::uint8_t> bytes = read_all(stream);
        // The bytes and the cursor live in this frame, which the longjmp does not skip, so their
        // destructors run.
        PngSource source{&bytes, 0};
        png_uint_32 width = 0;
        png_uint_32 height = 0;
        if (!read_png_size(source, width, height))
            KV_PDF_RAISE(kImageInfoFunction, kPdfErrorOpenImage);
        info.width = to_int(width);
        info.height = to_int(height);
        return;
    }
    case kImageFormatJpg: {
        const std::vector<std::uint8_t> bytes = read_all(stream);
        JDIMENSION width = 0;
        JDIMENSION height = 0;
        // Unreadable data is an error, not an image of no pixels.
        if (!read_jpeg_size(bytes, width, height))
            KV_PDF_RAISE(kImageInfoFunction, kPdfErrorOpenImage);
        info.width = to_int(width);
        info.height = to_int(height);
        return;
    }
    case kImageFormatTiff: {
        CPsTiffReader reader(stream);
        info.page_count = reader.read_top_level_info();
        // With several pages there is no single size: a file of three reports 0 by 0 and a count
        // of 3.
        if (info.page_count == 1) {
            std::uint32_t width = 0;
            std::uint32_t height = 0;
            reader.page_size(0, width, height);
            info.width = to_int(width);
            info.height = to_int(height);
        }
        return;
    }
    default:
        KV_PDF_RAISE(kImageInfoFunction, kPdfErrorNotImplemented);
    }
}

bool CPdfSDK::ReadImageInfo(PsStream* image_stream, PdfImageFormat format, PsImageInfo* info)
{
    if (!image_stream || !info)
        KV_PDF_RAISE("CPdfSDK::ReadImageInfo", kPdfErrorMalformedInput);
    // Filled locally first, so the caller's struct is unchanged when reading raises.
    PsImageInfo result{};
    read_image_info(*CPsStream::cast_to_basic(image_stream), format, result);
    *info = result;
    return true;
}
