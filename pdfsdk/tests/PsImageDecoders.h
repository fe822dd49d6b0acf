// Decoders the image tests read saved files back with: each gives the
// pixels as red, green, blue bytes, or nothing when the bytes do not
// decode.
#ifndef KESTROVA_PDFSDK_TESTS_PS_IMAGE_DECODERS_H
#define KESTROVA_PDFSDK_TESTS_PS_IMAGE_DECODERS_H

#include <cstdint>
#include <cstdio>
#include <csetjmp>
#include <cstring>
#include <optional>
#include <string>
#include <vector>

#include <jpeglib.h>
#include <png.h>
#include <tiffio.h>

namespace kv_test {

// Rows follow each other without padding, so rgb holds exactly width * height * 3 bytes after a
// successful decode.
struct RgbPixels {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> rgb; // 3 bytes a pixel, rows top down

    // No range check: x and y must lie inside the image. With width 5, pixel (2, 1) starts at byte
    // (1 * 5 + 2) * 3 = 21.
    const std::uint8_t* at(int x, int y) const { return rgb.data() + (static_cast<std::size_t>(y) * width + x) * 3; }
};

inline std::optional<RgbPixels> decode_png(const std::string& bytes)
{
    png_image image;
    std::memset(&image, 0, sizeof image);
    image.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_memory(&image, bytes.data(), bytes.size()))
        return std::nullopt;
    // Must be set between the two read calls: the first fills in the file's own format, and both
    // PNG_IMAGE_SIZE and the second call go by the value found here.
    image.format = PNG_FORMAT_RGB;
    RgbPixels pixels;
    pixels.width = static_cast<int>(image.width);
    pixels.height = static_cast<int>(image.height);
    pixels.rgb.resize(PNG_IMAGE_SIZE(image));
    if (!png_image_finish_read(&image, nullptr, pixels.rgb.data(), 0, nullptr)) {
        png_image_free(&image);
        return std::nullopt;
    }
    return pixels;
}

// manager has to stay the first member, because jpeg_test_fail gets only a pointer to it and casts
// that back to the whole struct.
struct JpegTestError {
    jpeg_error_mgr manager;
    std::jmp_buf jump;
};

// libjpeg does not expect error_exit to return, and its default handler ends the process; the jump
// lands in the setjmp branch of decode_jpeg_into instead.
inline void jpeg_test_fail(j_common_ptr info)
{
    std::longjmp(reinterpret_cast<JpegTestError*>(info->err)->jump, 1);
}

// A plain C-style frame: libjpeg leaves it by longjmp.
inline bool decode_jpeg_into(const std::string& bytes, int* width, int* height, std::uint8_t* out, std::size_t size)
{
    // Static storage keeps both objects valid after the longjmp, where changed automatic variables
    // would be indeterminate. It also means that only one decode can run at a time.
    static jpeg_decompress_struct info;
    static JpegTestError error;
    info.err = jpeg_std_error(&error.manager);
    error.manager.error_exit = jpeg_test_fail;
    // The jump target has to be in place before the first call that can raise an error, so it
    // precedes jpeg_create_decompress.
    if (setjmp(error.jump)) {
        jpeg_destroy_decompress(&info);
        return false;
    }
    jpeg_create_decompress(&info);
    jpeg_mem_src(&info, reinterpret_cast<const unsigned char*>(bytes.data()), bytes.size());
    jpeg_read_header(&info, TRUE);
    // jpeg_read_header picks a default output colour space, so the override belongs after it and
    // before the decompressor starts.
    info.out_color_space = JCS_RGB;
    jpeg_start_decompress(&info);
    *width = static_cast<int>(info.output_width);
    *height = static_cast<int>(info.output_height);
    const std::size_t row = static_cast<std::size_t>(info.output_width) * 3;
    // With no buffer this is a size query: width and height are already set and the result is
    // true. A buffer that is too small gives false.
    if (!out || row * info.output_height > size) {
        jpeg_destroy_decompress(&info);
        return out == nullptr;
    }
    // Each call advances output_scanline by the rows it delivered, so the target address is worked
    // out afresh from it.
    while (info.output_scanline < info.output_height) {
        JSAMPROW line = out + row * info.output_scanline;
        jpeg_read_scanlines(&info, &line, 1);
    }
    jpeg_finish_decompress(&info);
    jpeg_destroy_decompress(&info);
    return true;
}

// Decodes twice: the first call only asks for the size, the second fills a buffer allocated to
// match.
inline std::optional<RgbPixels> decode_jpeg(const std::string& bytes)
{
    RgbPixels pixels;
    if (!decode_jpeg_into(bytes, &pixels.width, &pixels.height, nullptr, 0))
        return std::nullopt;
    pixels.rgb.resize(static_cast<std::size_t>(pixels.width) * pixels.height * 3);
    if (!decode_jpeg_into(bytes, &pixels.width, &pixels.height, pixels.rgb.data(), pixels.rgb.size()))
        return std::nullopt;
    return pixels;
}

// The number and count are the values of the file's page number tag; without that tag both stay 0
// and has_page_number is false.
struct TiffPage {
    RgbPixels pixels;
    bool has_page_number = false;
    int page_number = 0;
    int page_count = 0;
};

// The first page of a TIFF file with 8-bit contiguous RGB(A) samples.
inline std::optional<TiffPage> decode_tiff_file(const std::string& path)
{
    TIFF* tiff = TIFFOpen(path.c_str(), "r");
    if (!tiff)
        return std::nullopt;
    TiffPage page;
    std::uint32_t width = 0;
    std::uint32_t height = 0;
    std::uint16_t samples = 0;
    std::uint16_t bits = 0;
    TIFFGetField(tiff, TIFFTAG_IMAGEWIDTH, &width);
    TIFFGetField(tiff, TIFFTAG_IMAGELENGTH, &height);
    // The defaulted getter yields 1 for a missing tag, so a file that lacks either of these is
    // turned away by the check on bits and samples.
    TIFFGetFieldDefaulted(tiff, TIFFTAG_SAMPLESPERPIXEL, &samples);
    TIFFGetFieldDefaulted(tiff, TIFFTAG_BITSPERSAMPLE, &bits);
    std::uint16_t number = 0;
    std::uint16_t count = 0;
    page.has_page_number = TIFFGetField(tiff, TIFFTAG_PAGENUMBER, &number, &count) == 1;
    page.page_number = number;
    page.page_count = count;
    if (bits != 8 || samples < 3) {
        TIFFClose(tiff);
        return std::nullopt;
    }
    page.pixels.width = static_cast<int>(width);
    page.pixels.height = static_cast<int>(height);
    page.pixels.rgb.resize(static_cast<std::size_t>(width) * height * 3);
    // Sized by libtiff and not as width * 3, since a row with alpha carries four samples a pixel.
    std::vector<std::uint8_t> row(static_cast<std::size_t>(TIFFScanlineSize(tiff)));
    for (std::uint32_t y = 0; y < height; ++y) {
        if (TIFFReadScanline(tiff, row.data(), y, 0) < 0) {
            TIFFClose(tiff);
            return std::nullopt;
        }
        // Steps by the file's sample count but copies three bytes, which drops alpha: with four
        // samples, pixel 2 is read from byte 8 and stored at byte 6 of its row.
        for (std::uint32_t x = 0; x < width; ++x)
            std::memcpy(&page.pixels.rgb[(static_cast<std::size_t>(y) * width + x) * 3], &row[x * samples], 3);
    }
    TIFFClose(tiff);
    return page;
}

// A top-down 32-bit BMP as written by the engine.
inline std::optional<RgbPixels> decode_bmp(const std::string& bytes)
{
    // Reads n bytes, lowest first: 2C 01 gives 0x012C = 300. The cast to unsigned stops a byte
    // above 0x7F from spreading its sign bit. The caller checks the range.
    auto le = [&](std::size_t at, int n) {
        std::uint32_t v = 0;
        for (int i = n - 1; i >= 0; --i)
            v = (v << 8) | static_cast<std::uint8_t>(bytes[at + static_cast<std::size_t>(i)]);
        return v;
    };
    // The length test comes first because the others index into the headers, which take 14 + 40 =
    // 54 bytes.
    if (bytes.size() < 54 || bytes[0] != 'B' || bytes[1] != 'M' || le(28, 2) != 32)
        return std::nullopt;
    RgbPixels pixels;
    pixels.width = static_cast<int>(le(18, 4));
    // A top-down BMP stores its height negated: 0xFFFFFFFE is -2 and becomes 2. A bottom-up file
    // ends up negative here and is refused below.
    pixels.height = -static_cast<std::int32_t>(le(22, 4));
    const std::size_t offset = le(10, 4);
    if (pixels.width <= 0 || pixels.height <= 0 ||
        bytes.size() < offset + static_cast<std::size_t>(pixels.width) * pixels.height * 4)
        return std::nullopt;
    for (int i = 0; i < pixels.width * pixels.height; ++i) {
        // Pixels lie in memory as blue, green, red and a fourth byte that is skipped. At four
        // bytes a pixel, rows need no padding, so one running index covers the image.
        const char* p = bytes.data() + offset + static_cast<std::size_t>(i) * 4;
        pixels.rgb.push_back(static_cast<std::uint8_t>(p[2]));
        pixels.rgb.push_back(static_cast<std::uint8_t>(p[1]));
        pixels.rgb.push_back(static_cast<std::uint8_t>(p[0]));
    }
    return pixels;
}

} // namespace kv_test

#endif // KESTROVA_PDFSDK_TESTS_PS_IMAGE_DECODERS_H
