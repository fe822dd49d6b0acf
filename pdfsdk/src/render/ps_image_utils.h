// PsImageUtils: the image writers behind PsImage's saves, also used for
// TIFF pages and strips elsewhere in the engine.
//
// Pixel input is 32-bit, bytes blue, green, red, alpha (a TIFF page may
// take them red first), rows top
// down `stride` bytes apart; a writer reads width pixels of each row, so a
// rectangle of a larger bitmap is given by its first pixel and the bitmap's
// stride, without a copy. Failures raise 272 ("Failed to write image
// data.") unless said otherwise.
#ifndef KESTROVA_PDFSDK_PS_IMAGE_UTILS_H
#define KESTROVA_PDFSDK_PS_IMAGE_UTILS_H

#include <cstdint>
#include <vector>

#include <tiffio.h>

class CPsStream;

// The client data of a TIFF opened over an engine stream.
struct TiffStreamContext {
    CPsStream* stream = nullptr;
    std::int64_t pos = 0;
    bool writable = true;
    bool owned = false; // freed when the TIFF is closed
    bool failed = false; // libtiff reported an error since the last check
};

// How a page is described besides its pixels.
struct TiffPageInfo {
    int page_index = 0;
    int page_count = 1;
    int dpi = 0;                 // with a positive value: resolution tags in inches
    bool straight_alpha = true;  // the fourth byte declared unassociated alpha
    bool red_first = false;      // pixels already red, green, blue, alpha
};

struct TiffStripInfo {
    int bits_per_sample = 8;
    int samples_per_pixel = 1;
    int compression = 0; // 1 CCITT Group 4, 4 Deflate, anything else none
    int page_index = 0;
    int page_count = 1;
    int photometric = 0;
};

class PsImageUtils {
public:
    // Largest pixel count a writer accepts, so row and file sizes stay
    // within 32 bits.
    static constexpr std::int64_t kMaxPixels = 2147483647 / 4;

    // An 8-bit RGB PNG (alpha dropped) at the stream's current position.
    static void write_png(CPsStream& stream, const std::uint8_t* data, int stride, int width, int height);
    // A baseline JPEG at offset 0 of the stream.
    static void write_jpg(CPsStream& stream, const std::uint8_t* data, int stride, int width, int height,
                          int quality);
    // A top-down 32-bit BMP, or only its rows without the header, at the
    // stream's current position.
    static void write_bmp(CPsStream& stream, const std::uint8_t* data, int stride, int width, int height,
                          bool with_header);
    // A single-page uncompressed RGB TIFF at offset 0 of the stream; libtiff
    // failures raise 1100.
    static void write_tiff(CPsStream& stream, const std::uint8_t* data, int stride, int width, int height);

    // Opens libtiff over the stream in mode "r" or "w"; without a context a
    // fresh owned one (position 0, writable) is made. Raises 1100 when
    // libtiff refuses. Close with close_tiff.
    static TIFF* open_tiff(CPsStream& stream, const char* mode, TiffStreamContext* context = nullptr);
    // Largest block libtiff may allocate at once while reading.
    static constexpr std::int64_t kMaxTiffAlloc = 256 * 1024 * 1024;
    // Raises 1100 when libtiff reported an error while closing.
    static void close_tiff(TIFF* tiff);
    // Appends one page; 272 for bad dimensions, 1100 when libtiff fails.
    static void add_tiff_page(TIFF* tiff, const std::uint8_t* data, int stride, int width, int height,
                              int page_index, int page_count);
    // The same with resolution tags and the fourth sample declared alpha.
    static void add_tiff_page(TIFF* tiff, const std::uint8_t* data, int stride, int width, int height,
                              const TiffPageInfo& info);
    // One single-strip page of already encoded data; libtiff's result.
    static int write_tiff_strip(TIFF* tiff, const std::uint8_t* data, int size, int width, int height,
                                const TiffStripInfo& info);
};

#endif // KESTROVA_PDFSDK_PS_IMAGE_UTILS_H
