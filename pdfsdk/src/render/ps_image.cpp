/*
 * Holds a 32-bit raster image, draws solid rectangles and lines into it and writes it out. The
 * public saves check their pointers and pass to one routine that cuts the rectangle and picks the
 * format's writer; saves to a path go through a temporary file first. Raw data saving skips the
 * writers and sends the rows as they are. The size limit enforced at creation is what lets the
 * rest compute strides and byte counts in int.
 */
#include "render/ps_image.h"

#include "api/pdf_exception.h"
#include "sdk/pdf_pdfsdk.h"
#include "sdk/pdf_text.h"
#include "streams/ps_file_parser_stream.h"
#include "render/ps_image_utils.h"
#include "streams/ps_stream.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// An image without alpha has the fourth byte too; fills and lines set it to 255 there.
constexpr int kBytesPerPixel = 4;

} // namespace

std::unique_ptr<CPsImage> CPsImage::create(int width, int height, PsImageDIBFormat format)
{
    constexpr const char* kFunction = "CPsImage::create";
    if (width <= 0 || height <= 0)
        KV_PDF_RAISE(kFunction, kPdfErrorMalformedInput);
    if (format != kImageDIBFormatRgb32 && format != kImageDIBFormatArgb)
        KV_PDF_RAISE(kFunction, kPdfErrorInvalidImage);
    // The raw rows are handed out with 32-bit sizes.
    const std::int64_t bytes = static_cast<std::int64_t>(width) * height * kBytesPerPixel;
    // A square of 23170 pixels takes 2147395600 bytes and passes; one of 23171 takes 2147580964
    // and is refused.
    if (bytes > 2147483647)
        KV_PDF_RAISE(kFunction, kPdfErrorOutOfMemory);
    // Zeroed memory makes a new ARGB image fully transparent. It must come from the malloc family,
    // because the deleter calls free.
    auto* pixels = static_cast<std::uint8_t*>(std::calloc(static_cast<std::size_t>(bytes), 1));
    if (!pixels)
        KV_PDF_RAISE(kFunction, kPdfErrorOutOfMemory);
    // The constructor is private, so make_unique could not reach it.
    return std::unique_ptr<CPsImage>(new CPsImage(width, height, format, pixels));
}

// Takes ownership of pixels.
CPsImage::CPsImage(int width, int height, PsImageDIBFormat format, std::uint8_t* pixels) noexcept
    : _width(width)
    , _height(height)
    , _format(format)
    , _pixels(pixels)
{
}

// The object does not delete itself here; the SDK instance is handed the pointer, and the caller
// must not use the image afterwards.
void CPsImage::Destroy()
{
    CPdfSDK::instance().destroy_image(this);
}

// The image keeps ownership, so the pointer is good only while the image lives.
std::uint8_t* CPsImage::get_buffer()
{
    if (!_pixels)
        KV_PDF_RAISE("CPsImage::get_buffer", kPdfErrorInvalidImage);
    return _pixels.get();
}

int CPsImage::get_stride()
{
    if (!_pixels)
        KV_PDF_RAISE("CPsImage::get_stride", kPdfErrorInvalidImage);
    // Rows have no padding. The product fits an int because the whole image does.
    return _width * kBytesPerPixel;
}

// Checks neither bounds nor the buffer, so callers must have done both. 0xFF112233 is stored as 33
// 22 11 FF.
void CPsImage::put_pixel(int x, int y, std::uint32_t color) noexcept
{
    std::uint8_t* p = _pixels.get() + (static_cast<std::size_t>(y) * _width + x) * kBytesPerPixel;
    p[0] = static_cast<std::uint8_t>(color);
    p[1] = static_cast<std::uint8_t>(color >> 8);
    p[2] = static_cast<std::uint8_t>(color >> 16);
    p[3] = static_cast<std::uint8_t>(color >> 24);
}

void CPsImage::fill_rect(int x, int y, int width, int height, std::uint32_t color)
{
    std::uint8_t* pixels = get_buffer();
    if (!has_alpha())
        color |= 0xFF000000u;
    const int left = std::max(x, 0);
    const int top = std::max(y, 0);
    // Added in 64 bits, since x + width may pass the int range before it is cut. With x = -5 and
    // width 20, columns 0 to 14 are filled.
    const int right = static_cast<int>(std::min<std::int64_t>(static_cast<std::int64_t>(x) + width, _width));
    const int bottom = static_cast<int>(std::min<std::int64_t>(static_cast<std::int64_t>(y) + height, _height));
    if (left >= right || top >= bottom)
        return;
    std::uint8_t pattern[kBytesPerPixel] = {static_cast<std::uint8_t>(color), static_cast<std::uint8_t>(color >> 8),
                                            static_cast<std::uint8_t>(color >> 16),
                                            static_cast<std::uint8_t>(color >> 24)};
    // White, opaque or with zero alpha forced to opaque, has four equal bytes, as does transparent
    // black; such rows are filled in one go.
    const bool same_bytes = pattern[0] == pattern[1] && pattern[1] == pattern[2] && pattern[2] == pattern[3];
    const std::size_t stride = static_cast<std::size_t>(_width) * kBytesPerPixel;
    for (int row = top; row < bottom; ++row) {
        std::uint8_t* p = pixels + row * stride + static_cast<std::size_t>(left) * kBytesPerPixel;
        if (same_bytes) {
            std::fill_n(p, static_cast<std::size_t>(right - left) * kBytesPerPixel, pattern[0]);
            continue;
        }
        for (int col = left; col < right; ++col, p += kBytesPerPixel)
            std::copy_n(pattern, kBytesPerPixel, p);
    }
}

void CPsImage::draw_line(float x1, float y1, float x2, float y2, std::uint32_t color)
{
    // Called only for its check, because put_pixel() does not test the buffer.
    get_buffer();
    if (!has_alpha())
        color |= 0xFF000000u;
    // A frame along the edges uses the far edge coordinates themselves:
    // clamping keeps those lines on the last row and column.
    auto clamp = [](float v, int limit) {
        // Negated so that NaN goes to 0 along with negative values. The upper limit is compared
        // before the cast, which keeps huge floats from being converted. At a width of 100, 42.9
        // gives 42 and 100.0 gives 99.
        if (!(v >= 0))
            return 0;
        return v >= static_cast<float>(limit - 1) ? limit - 1 : static_cast<int>(v);
    };
    int x = clamp(x1, _width);
    int y = clamp(y1, _height);
    const int xe = clamp(x2, _width);
    const int ye = clamp(y2, _height);
    // Bresenham's method with dy held negative. From (0,0) to (3,1) the error starts at 2 and the
    // pixels are (0,0), (1,0), (2,1) and (3,1).
    const int dx = std::abs(xe - x);
    const int dy = -std::abs(ye - y);
    const int sx = x < xe ? 1 : -1;
    const int sy = y < ye ? 1 : -1;
    int error = dx + dy;
    for (;;) {
        put_pixel(x, y, color);
        // Tested after drawing, so both ends are painted and a line of no length leaves one pixel.
        if (x == xe && y == ye)
            break;
        // Taken once before either step, so both tests see the same error and a diagonal move can
        // happen.
        const int twice = 2 * error;
        if (twice >= dy) {
            error += dy;
            x += sx;
        }
        if (twice <= dx) {
            error += dx;
            y += sy;
        }
    }
}

void CPsImage::save_to_stream(CPsStream& stream, const PdfImageParams& params, const PdfDevRect* rect)
{
    constexpr const char* kFunction = "CPsImage::save_to_stream";
    int left = 0;
    int top = 0;
    int right = _width;
    int bottom = _height;
    if (rect) {
        // Corners may come in either order: left 50 and right 10 mean columns 10 to 49. Right and
        // bottom are exclusive.
        left = std::max(std::min(rect->left, rect->right), 0);
        right = std::min(std::max(rect->left, rect->right), _width);
        top = std::max(std::min(rect->top, rect->bottom), 0);
        bottom = std::min(std::max(rect->top, rect->bottom), _height);
        // A rectangle with nothing inside the image is an error, not an empty file.
        if (left >= right || top >= bottom)
            KV_PDF_RAISE(kFunction, kPdfErrorInvalidImage);
    }
    const int stride = get_stride();
    // The writers get the first pixel of the part with the stride of the full image, so they step
    // over the columns outside it.
    const std::uint8_t* first =
        get_buffer() + static_cast<std::size_t>(top) * stride + static_cast<std::size_t>(left) * kBytesPerPixel;
    const int width = right - left;
    const int height = bottom - top;
    switch (params.format) {
    case kImageFormatPng:
        PsImageUtils::write_png(stream, first, stride, width, height);
        break;
    case kImageFormatJpg:
        PsImageUtils::write_jpg(stream, first, stride, width, height, params.quality);
        break;
    case kImageFormatBmp:
        PsImageUtils::write_bmp(stream, first, stride, width, height, true);
        break;
    case kImageFormatTiff:
        PsImageUtils::write_tiff(stream, first, stride, width, height);
        break;
    case kImageFormatEmf:
        KV_PDF_RAISE(kFunction, kPdfErrorNotImplemented);
    default:
        KV_PDF_RAISE(kFunction, kPdfErrorImageFormat);
    }
}

void CPsImage::save_data_to_stream(CPsStream& stream)
{
    const std::uint8_t* pixels = get_buffer();
    const int size = get_stride() * _height; // fits: capped at creation
    // Starts at the stream's current position and writes no header; a reader has to know the size
    // and format already.
    if (!stream.write_from(pixels, stream.get_pos(), size))
        KV_PDF_RAISE("CPsImage::save_data_to_stream", kPdfErrorWriteImage);
}

void CPsImage::save_to_file(const std::string& path, const PdfImageParams& params, const PdfDevRect* rect)
{
    constexpr const char* kFunction = "CPsImage::save_to_file";
    // Checked before anything touches the disk.
    if (params.format == kImageFormatEmf)
        KV_PDF_RAISE(kFunction, kPdfErrorNotImplemented);
    // Relies on the format values from PNG to TIFF forming one range.
    if (params.format < kImageFormatPng || params.format > kImageFormatTiff)
        KV_PDF_RAISE(kFunction, kPdfErrorImageFormat);
    // Being in the same directory keeps the later rename within one file system. mkstemp fills in
    // the X's in place.
    std::string temp = path + ".XXXXXX";
    const int fd = mkstemp(temp.data());
    if (fd < 0)
        KV_PDF_RAISE(kFunction, kPdfErrorWriteData);
    struct stat existing {};
    // mkstemp makes the file private to its owner. A replaced file passes on its mode, such as
    // 0640; a new one gets 0644, as fchmod ignores the umask.
    fchmod(fd, ::stat(path.c_str(), &existing) == 0 ? (existing.st_mode & 07777) : 0644);
    try {
        CPsFileStream file(std::make_shared<CPsFileParserStream>(fd));
        save_to_stream(file, params, rect);
        // Flushed explicitly so that a late write error is seen while the old file is still in
        // place.
        if (!file.flush())
            KV_PDF_RAISE(kFunction, kPdfErrorWriteData);
    } catch (...) {
        ::unlink(temp.c_str());
        // The temporary file is gone and path has not been touched.
        throw;
    }
    // The stream has left its scope by now. The rename swaps the file in one step, so other
    // processes see the old contents or the new, never a part.
    if (std::rename(temp.c_str(), path.c_str()) != 0) {
        ::unlink(temp.c_str());
        KV_PDF_RAISE(kFunction, kPdfErrorWriteData);
    }
}

bool CPsImage::Save(const char16_t* path, const PdfImageParams* params)
{
    if (!path || !params)
        KV_PDF_RAISE("CPsImage::Save", kPdfErrorMalformedInput);
    // The UTF-16 path becomes UTF-8 for the system calls. Failures raise, so a return is always
    // true.
    save_to_file(to_utf8_bytestring(path), *params, nullptr);
    return true;
}

bool CPsImage::SaveRect(const char16_t* path, const PdfImageParams* params, const PdfDevRect* dev_rect)
{
    // Here a null rectangle is an error, though save_to_stream() would take it as the whole image.
    if (!path || !params || !dev_rect)
        KV_PDF_RAISE("CPsImage::SaveRect", kPdfErrorMalformedInput);
    save_to_file(to_utf8_bytestring(path), *params, dev_rect);
    return true;
}

bool CPsImage::SaveToStream(PsStream* stream, const PdfImageParams* params)
{
    if (!stream || !params)
        KV_PDF_RAISE("CPsImage::SaveToStream", kPdfErrorMalformedInput);
    save_to_stream(*CPsStream::cast_to_basic(stream), *params, nullptr);
    return true;
}

bool CPsImage::SaveRectToStream(PsStream* stream, const PdfImageParams* params, const PdfDevRect* dev_rect)
{
    if (!stream || !params || !dev_rect)
        KV_PDF_RAISE("CPsImage::SaveRectToStream", kPdfErrorMalformedInput);
    save_to_stream(*CPsStream::cast_to_basic(stream), *params, dev_rect);
    return true;
}

bool CPsImage::SaveDataToStream(PsStream* stream)
{
    if (!stream)
        KV_PDF_RAISE("CPsImage::SaveDataToStream", kPdfErrorMalformedInput);
    save_data_to_stream(*CPsStream::cast_to_basic(stream));
    return true;
}

void CPsImage::GetPointColor(const PdfDevPoint* point, PdfRGB* color)
{
    if (!point || !color)
        KV_PDF_RAISE("CPsImage::GetPointColor", kPdfErrorMalformedInput);
    // A point outside the image reads as black and raises nothing.
    if (point->x < 0 || point->y < 0 || point->x >= _width || point->y >= _height) {
        *color = PdfRGB{0, 0, 0};
        return;
    }
    // Bytes are stored blue first, so they are picked in reverse; alpha is dropped.
    const std::uint8_t* p = get_buffer() + (static_cast<std::size_t>(point->y) * _width + point->x) * kBytesPerPixel;
    *color = PdfRGB{p[2], p[1], p[0]};
}
