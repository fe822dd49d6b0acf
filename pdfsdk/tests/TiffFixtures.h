// TIFF files the engine's tests write with libtiff: pages of any layout
// from their packed samples.
#ifndef KESTROVA_PDFSDK_TESTS_TIFF_FIXTURES_H
#define KESTROVA_PDFSDK_TESTS_TIFF_FIXTURES_H

#include "PdfTestFiles.h"

#include <tiffio.h>

#include <algorithm>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace kv_test {

// One page to write. Whatever planar says, data holds interleaved rows, each padded to a whole
// byte; the default 4 x 3 RGB page needs 3 rows of 12 bytes, 36 in all.
struct Page {
    std::uint32_t width = 4, height = 3;
    std::uint16_t bits = 8, samples = 3, photometric = PHOTOMETRIC_RGB, compression = COMPRESSION_NONE;
    std::uint16_t format = SAMPLEFORMAT_UINT;
    float dpi = 72;
    // TIFF wants tile sides that are multiples of 16, so a tile may well be larger than the page.
    std::uint32_t tile = 0;     // tile side, 0 for strips
    std::uint32_t rows_per_strip = 0; // 0: one strip
    std::vector<std::uint8_t> data; // rows of packed samples
    // Called after the common tags and before the strip or tile tags and the pixels, so it can add
    // or replace tags. The layout below is still worked out from the fields here.
    std::function<void(TIFF*)> more;
    std::uint16_t planar = PLANARCONFIG_CONTIG; // separate: 8-bit samples only
};

// One sample of every pixel: a plane of an interleaved 8-bit page.
inline std::vector<std::uint8_t> plane_of(const Page& p, std::uint16_t sample)
{
    // With 3 samples, sample 1 picks bytes 1, 4, 7 and so on. This treats a byte as a sample,
    // hence the 8-bit limit on separate planes.
    std::vector<std::uint8_t> plane;
    for (std::size_t i = sample; i < p.data.size(); i += p.samples)
        plane.push_back(p.data[i]);
    return plane;
}

// Writes the pages to a TIFF file and returns its bytes.
inline std::string tiff_of(const TempDir& dir, const std::vector<Page>& pages)
{
    // Each call with the same directory overwrites this file; the bytes returned by earlier calls
    // are unaffected.
    const std::string path = dir.file("fixture.tif");
    TIFF* tiff = TIFFOpen(path.c_str(), "w");
    for (const Page& p : pages) {
        TIFFSetField(tiff, TIFFTAG_IMAGEWIDTH, p.width);
        TIFFSetField(tiff, TIFFTAG_IMAGELENGTH, p.height);
        TIFFSetField(tiff, TIFFTAG_BITSPERSAMPLE, p.bits);
        TIFFSetField(tiff, TIFFTAG_SAMPLESPERPIXEL, p.samples);
        TIFFSetField(tiff, TIFFTAG_PHOTOMETRIC, p.photometric);
        TIFFSetField(tiff, TIFFTAG_COMPRESSION, p.compression);
        TIFFSetField(tiff, TIFFTAG_SAMPLEFORMAT, p.format);
        TIFFSetField(tiff, TIFFTAG_PLANARCONFIG, p.planar);
        TIFFSetField(tiff, TIFFTAG_RESOLUTIONUNIT, RESUNIT_INCH);
        TIFFSetField(tiff, TIFFTAG_XRESOLUTION, p.dpi);
        TIFFSetField(tiff, TIFFTAG_YRESOLUTION, p.dpi);
        if (p.more)
            p.more(tiff);
        // Bytes in a row, rounded up: 5 pixels of one 1-bit sample give (5 + 7) / 8 = 1.
        const std::size_t row = (static_cast<std::size_t>(p.width) * p.samples * p.bits + 7) / 8;
        if (p.planar == PLANARCONFIG_SEPARATE) {
            if (p.tile) {
                TIFFSetField(tiff, TIFFTAG_TILEWIDTH, p.tile);
                TIFFSetField(tiff, TIFFTAG_TILELENGTH, p.tile);
            } else {
                TIFFSetField(tiff, TIFFTAG_ROWSPERSTRIP, p.rows_per_strip ? p.rows_per_strip : p.height);
            }
            // Planes are written one after another. A plane has one byte per pixel, so its rows
            // are p.width bytes apart, not row.
            for (std::uint16_t sample = 0; sample < p.samples; ++sample) {
                const std::vector<std::uint8_t> plane = plane_of(p, sample);
                if (!p.tile) {
                    for (std::uint32_t y = 0; y < p.height; ++y)
                        TIFFWriteScanline(tiff, const_cast<std::uint8_t*>(plane.data() + y * p.width), y, sample);
                    continue;
                }
                std::vector<std::uint8_t> tile(static_cast<std::size_t>(p.tile) * p.tile);
                for (std::uint32_t ty = 0; ty < p.height; ty += p.tile)
                    for (std::uint32_t tx = 0; tx < p.width; tx += p.tile) {
                        // The buffer is reused, so it is cleared to keep the previous tile's
                        // pixels out of the part beyond the page's edge.
                        std::fill(tile.begin(), tile.end(), 0);
                        for (std::uint32_t y = 0; y < p.tile && ty + y < p.height; ++y)
                            for (std::uint32_t x = 0; x < p.tile && tx + x < p.width; ++x)
                                tile[y * p.tile + x] = plane[(ty + y) * p.width + tx + x];
                        TIFFWriteTile(tiff, tile.data(), tx, ty, 0, sample);
                    }
            }
        } else if (p.tile) {
            TIFFSetField(tiff, TIFFTAG_TILEWIDTH, p.tile);
            TIFFSetField(tiff, TIFFTAG_TILELENGTH, p.tile);
            // Pixels are copied bit by bit: samples may be narrower than a byte.
            const std::size_t px_bits = static_cast<std::size_t>(p.samples) * p.bits;
            const std::size_t tile_row = (p.tile * px_bits + 7) / 8;
            std::vector<std::uint8_t> tile(tile_row * p.tile);
            for (std::uint32_t ty = 0; ty < p.height; ty += p.tile)
                for (std::uint32_t tx = 0; tx < p.width; tx += p.tile) {
                    // Clearing matters twice here: it pads edge tiles, and the copy below only
                    // sets bits and cannot reset old ones.
                    std::fill(tile.begin(), tile.end(), 0);
                    for (std::uint32_t y = 0; y < p.tile && ty + y < p.height; ++y)
                        for (std::uint32_t x = 0; x < p.tile && tx + x < p.width; ++x)
                            for (std::size_t b = 0; b < px_bits; ++b) {
                                // Bits count from the high end of a byte. For 1-bit pixels with tx
                                // = 16 and x = 3, from is 19, bit 3 of source byte 2, and to is 3,
                                // so 0x10 is set in tile byte 0.
                                const std::size_t from = (tx + x) * px_bits + b, to = x * px_bits + b;
                                if ((p.data[(ty + y) * row + from / 8] >> (7 - from % 8)) & 1)
                                    tile[y * tile_row + to / 8] |= static_cast<std::uint8_t>(0x80 >> (to % 8));
                            }
                    TIFFWriteTile(tiff, tile.data(), tx, ty, 0, 0);
                }
        } else {
            TIFFSetField(tiff, TIFFTAG_ROWSPERSTRIP, p.rows_per_strip ? p.rows_per_strip : p.height);
            for (std::uint32_t y = 0; y < p.height; ++y)
                TIFFWriteScanline(tiff, const_cast<std::uint8_t*>(p.data.data() + y * row), y, 0);
        }
        // Ends this page's directory; the tags set in the next round then belong to a new page.
        TIFFWriteDirectory(tiff);
    }
    // Closing flushes what libtiff still holds, so it has to come before the file is read back.
    TIFFClose(tiff);
    return read_file(path);
}

// Repeatable sample bytes: 11, 48, 85 and so on, modulo 256, so index 7 gives 270 - 256 = 14. As
// 37 is odd, the pattern repeats only after 256 bytes.
inline std::vector<std::uint8_t> ramp(std::size_t n)
{
    std::vector<std::uint8_t> v(n);
    for (std::size_t i = 0; i < n; ++i)
        v[i] = static_cast<std::uint8_t>(i * 37 + 11);
    return v;
}

} // namespace kv_test

#endif // KESTROVA_PDFSDK_TESTS_TIFF_FIXTURES_H
