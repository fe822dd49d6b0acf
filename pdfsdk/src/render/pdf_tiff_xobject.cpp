// Image XObjects of TIFF pages, one a tile (a stripped page is one tile).
// Whole Group 4 or Deflate tiles, and pages of one such strip, are copied
// as stored; other pages are read as samples (8-bit gray, RGB, CMYK
// and Lab and palette indices as they are, gray and RGB with alpha
// composited over white, anything else through libtiff's RGBA reading) and
// stored under FlateDecode. The
// colour space follows the page: indexed over its colour map, an embedded
// ICC profile, calibrated gray or RGB from the white point and primaries,
// Lab with the encoding's ranges. A form XObject places the tiles, and a
// single image whose size in points differs from its pixels or that
// carries transfer functions.
#include "api/pdf_exception.h"
#include "document/pdf_doc.h"
#include "objects/pds_object.h"
#include "objects/pds_object_registry.h"
#include "render/ps_image_utils.h"
#include "sdk/ps_fz_context.h"
#include "sdk/ps_log.h"
#include "streams/ps_stream.h"

#include <zlib.h>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

namespace {

constexpr const char* kFunction = "CPdfDoc::create_xobject_from_tiff";

struct TiffCloser {
    void operator()(TIFF* tiff) const noexcept { TIFFClose(tiff); }
};

struct TiffImage {
    std::uint32_t width = 0, height = 0;
    std::uint16_t bits = 1, samples = 1, photometric = PHOTOMETRIC_MINISWHITE, compression = COMPRESSION_NONE;
    std::uint16_t planar = PLANARCONFIG_CONTIG, format = SAMPLEFORMAT_UINT, predictor = 1, extra = 0;
    std::uint16_t fill_order = FILLORDER_MSB2LSB, inkset = INKSET_CMYK;
    std::uint16_t extra_kind = EXTRASAMPLE_UNSPECIFIED; // of the first extra sample
    float page_width = 0, page_height = 0; // points
    // Colour: the map of a palette page (RGB triples, high bytes), the
    // embedded profile, the white point and primaries when tagged.
    std::vector<std::uint8_t> palette;
    std::vector<std::uint8_t> icc;
    bool has_white = false, has_primaries = false;
    float white[2] = {0.3457f, 0.3585f}; // D50 unless tagged
    float primaries[6] = {};
    int lab_range[4] = {-128, 127, -128, 127};
    bool signed_lab = false;

    bool gray() const
    {
        return samples - extra == 1 && (photometric == PHOTOMETRIC_MINISWHITE || photometric == PHOTOMETRIC_MINISBLACK);
    }
    bool lab() const
    {
        return photometric == PHOTOMETRIC_CIELAB || photometric == PHOTOMETRIC_ICCLAB || photometric == PHOTOMETRIC_ITULAB;
    }
    bool indexed() const { return !palette.empty(); }
};

// The colour map, profile, chromaticities and Lab encoding of a page.
void read_colour(TIFF* tiff, TiffImage& t)
{
    if (t.photometric == PHOTOMETRIC_PALETTE) {
        std::uint16_t *red = nullptr, *green = nullptr, *blue = nullptr;
        if (t.samples != 1)
            KV_PDF_RAISE(kFunction, kPdfErrorTiffUnexpected);
        if (!TIFFGetField(tiff, TIFFTAG_COLORMAP, &red, &green, &blue) || !red || !green || !blue)
            KV_PDF_RAISE(kFunction, kPdfErrorReadTiff);
        const std::size_t entries = std::size_t{1} << t.bits;
        t.palette.reserve(entries * 3);
        for (std::size_t i = 0; i < entries; ++i)
            for (const std::uint16_t* channel : {red, green, blue})
                t.palette.push_back(static_cast<std::uint8_t>(channel[i] >> 8));
    }
    std::uint32_t icc_size = 0;
    void* icc = nullptr;
    if (TIFFGetField(tiff, TIFFTAG_ICCPROFILE, &icc_size, &icc) && icc && icc_size > 0 &&
        icc_size <= PsImageUtils::kMaxTiffAlloc)
        t.icc.assign(static_cast<const std::uint8_t*>(icc), static_cast<const std::uint8_t*>(icc) + icc_size);
    float* white = nullptr;
    if (TIFFGetField(tiff, TIFFTAG_WHITEPOINT, &white) && white && std::isfinite(white[0]) &&
        std::isfinite(white[1]) && white[1] > 0) {
        t.white[0] = white[0];
        t.white[1] = white[1];
        t.has_white = true;
    }
    float* primaries = nullptr;
    if (TIFFGetField(tiff, TIFFTAG_PRIMARYCHROMATICITIES, &primaries) && primaries &&
        std::all_of(primaries, primaries + 6, [](float v) { return std::isfinite(v); })) {
        std::copy(primaries, primaries + 6, t.primaries);
        t.has_primaries = true;
    }
    // a* and b* as each encoding stores them: CIELab signed, ICCLab as
    // offsets from 128, ITULab over its default ranges.
    if (t.photometric == PHOTOMETRIC_CIELAB) {
        t.signed_lab = true;
        t.lab_range[0] = t.lab_range[2] = -127;
    } else if (t.photometric == PHOTOMETRIC_ITULAB) {
        t.signed_lab = true;
        const int itu[4] = {-85, 85, -75, 124};
        std::copy(itu, itu + 4, t.lab_range);
    }
}

// Reads a TIFF's description; 1151 for what cannot become an image here.
TiffImage describe(TIFF* tiff)
{
    TiffImage t;
    TIFFGetField(tiff, TIFFTAG_IMAGEWIDTH, &t.width);
    TIFFGetField(tiff, TIFFTAG_IMAGELENGTH, &t.height);
    TIFFGetFieldDefaulted(tiff, TIFFTAG_BITSPERSAMPLE, &t.bits);
    TIFFGetFieldDefaulted(tiff, TIFFTAG_SAMPLESPERPIXEL, &t.samples);
    const bool has_photometric = TIFFGetField(tiff, TIFFTAG_PHOTOMETRIC, &t.photometric) != 0;
    TIFFGetFieldDefaulted(tiff, TIFFTAG_COMPRESSION, &t.compression);
    TIFFGetFieldDefaulted(tiff, TIFFTAG_PLANARCONFIG, &t.planar);
    TIFFGetFieldDefaulted(tiff, TIFFTAG_SAMPLEFORMAT, &t.format);
    TIFFGetFieldDefaulted(tiff, TIFFTAG_FILLORDER, &t.fill_order);
    TIFFGetFieldDefaulted(tiff, TIFFTAG_INKSET, &t.inkset);
    if (t.compression == COMPRESSION_ADOBE_DEFLATE || t.compression == COMPRESSION_DEFLATE ||
        t.compression == COMPRESSION_LZW)
        TIFFGetFieldDefaulted(tiff, TIFFTAG_PREDICTOR, &t.predictor);
    std::uint16_t* kinds = nullptr;
    TIFFGetFieldDefaulted(tiff, TIFFTAG_EXTRASAMPLES, &t.extra, &kinds);
    if (t.extra > 0 && kinds)
        t.extra_kind = kinds[0];
    // 16-bit and floating-point samples, and sizes beyond what is read at
    // once, are refused before anything is allocated for them.
    if (t.width == 0 || t.height == 0 || t.bits == 0 || t.bits > 8 || t.samples == 0 || t.samples > 4 ||
        (t.format != SAMPLEFORMAT_UINT && t.format != SAMPLEFORMAT_VOID) ||
        static_cast<double>(t.width) * t.height * 4 > PsImageUtils::kMaxTiffAlloc)
        KV_PDF_RAISE(kFunction, kPdfErrorTiffFormat);
    // Colour models a page can be drawn in, data a codec here decodes, and
    // planes that can be interleaved byte by byte.
    switch (has_photometric ? t.photometric : 0xFFFF) {
    case PHOTOMETRIC_MINISWHITE:
    case PHOTOMETRIC_MINISBLACK:
    case PHOTOMETRIC_RGB:
    case PHOTOMETRIC_PALETTE:
    case PHOTOMETRIC_YCBCR:
    case PHOTOMETRIC_CIELAB:
    case PHOTOMETRIC_ICCLAB:
    case PHOTOMETRIC_ITULAB:
        break;
    case PHOTOMETRIC_SEPARATED:
        if (t.inkset != INKSET_CMYK || t.samples - t.extra != 4)
            KV_PDF_RAISE(kFunction, kPdfErrorTiffFormat);
        break;
    default:
        KV_PDF_RAISE(kFunction, kPdfErrorTiffFormat);
    }
    if (!TIFFIsCODECConfigured(t.compression) || (t.planar == PLANARCONFIG_SEPARATE && t.bits != 8))
        KV_PDF_RAISE(kFunction, kPdfErrorTiffFormat);
    float x_res = 0, y_res = 0;
    std::uint16_t unit = RESUNIT_INCH;
    TIFFGetFieldDefaulted(tiff, TIFFTAG_RESOLUTIONUNIT, &unit);
    const bool has_x = TIFFGetField(tiff, TIFFTAG_XRESOLUTION, &x_res) && std::isfinite(x_res) && x_res > 0;
    const bool has_y = TIFFGetField(tiff, TIFFTAG_YRESOLUTION, &y_res) && std::isfinite(y_res) && y_res > 0;
    // No unit, or no resolution: 72 pixels an inch.
    const float scale = unit == RESUNIT_CENTIMETER ? 2.54f : 1.0f;
    const float dpi_x = unit != RESUNIT_NONE && has_x ? x_res * scale : 72;
    const float dpi_y = unit != RESUNIT_NONE && has_y ? y_res * scale : dpi_x;
    t.page_width = static_cast<float>(t.width) * 72 / dpi_x;
    t.page_height = static_cast<float>(t.height) * 72 / dpi_y;
    read_colour(tiff, t);
    return t;
}

// One image of a page: the whole of a stripped page, or one tile.
struct Tile {
    std::uint32_t index = 0;
    std::uint32_t x = 0, y = 0;          // top-left pixel in the page
    std::uint32_t width = 0, height = 0; // cut at the right and bottom edges
    bool edge = false;                   // stored larger than it shows
};

std::vector<Tile> tiles_of(TIFF* tiff, const TiffImage& t)
{
    if (!TIFFIsTiled(tiff))
        return {Tile{0, 0, 0, t.width, t.height, false}};
    std::uint32_t tile_w = 0, tile_h = 0;
    TIFFGetField(tiff, TIFFTAG_TILEWIDTH, &tile_w);
    TIFFGetField(tiff, TIFFTAG_TILELENGTH, &tile_h);
    // Tile widths are multiples of 16: every tile row starts on a byte.
    if (tile_w == 0 || tile_h == 0 || tile_w % 16 ||
        static_cast<double>(tile_w) * tile_h * 4 > PsImageUtils::kMaxTiffAlloc)
        KV_PDF_RAISE(kFunction, kPdfErrorTiffFormat);
    std::vector<Tile> tiles;
    for (std::uint32_t y = 0; y < t.height; y += tile_h)
        for (std::uint32_t x = 0; x < t.width; x += tile_w) {
            Tile tile;
            tile.index = TIFFComputeTile(tiff, x, y, 0, 0);
            tile.x = x;
            tile.y = y;
            tile.width = std::min(tile_w, t.width - x);
            tile.height = std::min(tile_h, t.height - y);
            tile.edge = tile.width != tile_w || tile.height != tile_h;
            tiles.push_back(tile);
        }
    return tiles;
}

// Whether a tile's stored bytes are a PDF stream as they are: whole tiles,
// or a page of one strip, of Group 4 bilevel or unpredicted Deflate data.
bool copies_raw(TIFF* tiff, const TiffImage& t, const Tile& tile)
{
    if (tile.edge || (!TIFFIsTiled(tiff) && TIFFNumberOfStrips(tiff) != 1) || t.planar != PLANARCONFIG_CONTIG ||
        t.extra != 0 || t.signed_lab)
        return false;
    if (t.compression == COMPRESSION_CCITTFAX4)
        return t.bits == 1 && t.samples == 1 && t.fill_order == FILLORDER_MSB2LSB &&
               (t.photometric == PHOTOMETRIC_MINISWHITE || t.photometric == PHOTOMETRIC_MINISBLACK);
    if (t.compression == COMPRESSION_ADOBE_DEFLATE || t.compression == COMPRESSION_DEFLATE) {
        const bool plain = t.bits == 8 && ((t.gray() && t.samples == 1) ||
                                           (t.samples == 3 && (t.photometric == PHOTOMETRIC_RGB || t.lab())) ||
                                           (t.samples == 4 && t.photometric == PHOTOMETRIC_SEPARATED &&
                                            t.inkset == INKSET_CMYK));
        return t.predictor == 1 && (plain || (t.indexed() && t.fill_order == FILLORDER_MSB2LSB));
    }
    return false;
}

std::vector<std::uint8_t> read_raw(TIFF* tiff, const Tile& tile)
{
    const bool tiled = TIFFIsTiled(tiff);
    tmsize_t size = 0;
    if (tiled) {
        std::uint64_t* counts = nullptr;
        if (!TIFFGetField(tiff, TIFFTAG_TILEBYTECOUNTS, &counts) || !counts || tile.index >= TIFFNumberOfTiles(tiff) ||
            counts[tile.index] > static_cast<std::uint64_t>(PsImageUtils::kMaxTiffAlloc))
            KV_PDF_RAISE(kFunction, kPdfErrorTiffFormat);
        size = static_cast<tmsize_t>(counts[tile.index]);
    } else {
        size = TIFFRawStripSize(tiff, 0);
    }
    if (size <= 0 || size > PsImageUtils::kMaxTiffAlloc)
        KV_PDF_RAISE(kFunction, kPdfErrorTiffFormat);
    std::vector<std::uint8_t> data(static_cast<std::size_t>(size));
    const tmsize_t got = tiled ? TIFFReadRawTile(tiff, tile.index, data.data(), size)
                               : TIFFReadRawStrip(tiff, 0, data.data(), size);
    if (got != size)
        KV_PDF_RAISE(kFunction, kPdfErrorReadTiff);
    return data;
}

// Whether the stored samples are usable as they are once decoded:
// 8-bit RGB, CMYK or Lab, or gray or palette indices of 1, 2, 4 or 8 bits,
// without extra samples.
bool reads_plain(const TiffImage& t)
{
    // Separate planes of 8 bits are interleaved as they are read.
    if ((t.planar != PLANARCONFIG_CONTIG && !(t.planar == PLANARCONFIG_SEPARATE && t.bits == 8)) || t.extra != 0)
        return false;
    // Indices and gray of every depth an image can hold stay as stored.
    const bool pdf_depth = t.bits == 1 || t.bits == 2 || t.bits == 4 || t.bits == 8;
    if (t.indexed() || (t.gray() && t.samples == 1))
        return pdf_depth;
    return t.bits == 8 && (t.gray() || (t.samples == 3 && (t.photometric == PHOTOMETRIC_RGB || t.lab())) ||
                           (t.samples == 4 && t.photometric == PHOTOMETRIC_SEPARATED && t.inkset == INKSET_CMYK));
}

// Whether the page is 8-bit gray or RGB with one alpha sample, which is
// composited over white here.
bool blends_alpha(const TiffImage& t)
{
    const bool gray = t.photometric == PHOTOMETRIC_MINISBLACK || t.photometric == PHOTOMETRIC_MINISWHITE;
    return t.bits == 8 && t.extra == 1 && ((gray && t.samples == 2) || (t.photometric == PHOTOMETRIC_RGB && t.samples == 4)) &&
           (t.planar == PLANARCONFIG_CONTIG || t.planar == PLANARCONFIG_SEPARATE);
}

// Colour and alpha samples over white, as colour samples alone. Alpha of
// an unspecified kind is not alpha: the colour stays as it is.
std::vector<std::uint8_t> over_white(const std::vector<std::uint8_t>& samples, const TiffImage& t)
{
    const int n = t.samples - 1;
    const std::size_t pixels = samples.size() / t.samples;
    std::vector<std::uint8_t> out(pixels * n);
    for (std::size_t i = 0; i < pixels; ++i) {
        const std::uint8_t* p = samples.data() + i * t.samples;
        const unsigned a = t.extra_kind == EXTRASAMPLE_UNSPECIFIED ? 255u : p[n];
        for (int k = 0; k < n; ++k) {
            const unsigned c = t.photometric == PHOTOMETRIC_MINISWHITE ? 255u - p[k] : p[k];
            // Associated colour is premultiplied already, and never above its alpha.
            const unsigned v = t.extra_kind == EXTRASAMPLE_ASSOCALPHA ? std::min(c, a) + (255u - a)
                                                                        : (c * a + 255u * (255u - a) + 127u) / 255u;
            out[i * n + k] = static_cast<std::uint8_t>(std::min(255u, v));
        }
    }
    return out;
}

// Signed a* and b* become offsets from 128, as PDF's Lab reads them.
void unsign_lab(std::vector<std::uint8_t>& samples)
{
    for (std::size_t i = 0; i + 2 < samples.size(); i += 3) {
        samples[i + 1] ^= 0x80;
        samples[i + 2] ^= 0x80;
    }
}

std::vector<std::uint8_t> deflate(const std::vector<std::uint8_t>& data)
{
    uLongf size = compressBound(static_cast<uLong>(data.size()));
    std::vector<std::uint8_t> out(size);
    if (compress2(out.data(), &size, data.data(), static_cast<uLong>(data.size()), Z_DEFAULT_COMPRESSION) != Z_OK)
        KV_PDF_RAISE(kFunction, kPdfErrorOutOfMemory);
    out.resize(size);
    return out;
}

// A tile of 8-bit samples stored plane by plane, in pixel order.
std::vector<std::uint8_t> read_planes(TIFF* tiff, const TiffImage& t, const Tile& tile)
{
    const std::size_t pixels = static_cast<std::size_t>(tile.width) * tile.height;
    std::vector<std::uint8_t> samples(pixels * t.samples);
    std::vector<std::uint8_t> plane;
    for (std::uint16_t s = 0; s < t.samples; ++s) {
        plane.assign(pixels, 0);
        if (TIFFIsTiled(tiff)) {
            const tmsize_t tile_size = TIFFTileSize(tiff);
            const tmsize_t tile_row = TIFFTileRowSize(tiff);
            if (tile_size <= 0 || tile_size > PsImageUtils::kMaxTiffAlloc || tile_row < static_cast<tmsize_t>(tile.width))
                KV_PDF_RAISE(kFunction, kPdfErrorTiffFormat);
            std::vector<std::uint8_t> stored(static_cast<std::size_t>(tile_size));
            if (TIFFReadEncodedTile(tiff, TIFFComputeTile(tiff, tile.x, tile.y, 0, s), stored.data(), tile_size) < 0)
                KV_PDF_RAISE(kFunction, kPdfErrorReadTiff);
            for (std::uint32_t y = 0; y < tile.height; ++y) {
                const std::size_t from = static_cast<std::size_t>(y) * static_cast<std::size_t>(tile_row);
                if (from + tile.width > stored.size())
                    break;
                std::memcpy(plane.data() + static_cast<std::size_t>(y) * tile.width, stored.data() + from, tile.width);
            }
        } else {
            const tstrip_t per_plane = TIFFNumberOfStrips(tiff) / t.samples;
            std::size_t at = 0;
            for (tstrip_t k = 0; k < per_plane && at < pixels; ++k) {
                const tmsize_t got = TIFFReadEncodedStrip(tiff, s * per_plane + k, plane.data() + at,
                                                          static_cast<tmsize_t>(pixels - at));
                if (got < 0)
                    KV_PDF_RAISE(kFunction, kPdfErrorReadTiff);
                at += static_cast<std::size_t>(got);
            }
        }
        for (std::size_t i = 0; i < pixels; ++i)
            samples[i * t.samples + s] = plane[i];
    }
    return samples;
}

// The decoded samples of a tile, rows cut to its width.
std::vector<std::uint8_t> read_plain(TIFF* tiff, const TiffImage& t, const Tile& tile)
{
    if (t.planar == PLANARCONFIG_SEPARATE && t.samples > 1)
        return read_planes(tiff, t, tile);
    const std::size_t row = (static_cast<std::size_t>(tile.width) * t.samples * t.bits + 7) / 8;
    const std::size_t size = row * tile.height;
    std::vector<std::uint8_t> samples(size);
    if (TIFFIsTiled(tiff)) {
        const tmsize_t tile_size = TIFFTileSize(tiff);
        const tmsize_t tile_row = TIFFTileRowSize(tiff);
        if (tile_size <= 0 || tile_size > PsImageUtils::kMaxTiffAlloc || tile_row <= 0 ||
            static_cast<std::size_t>(tile_row) < row)
            KV_PDF_RAISE(kFunction, kPdfErrorTiffFormat);
        std::vector<std::uint8_t> stored(static_cast<std::size_t>(tile_size));
        if (TIFFReadEncodedTile(tiff, tile.index, stored.data(), tile_size) < 0)
            KV_PDF_RAISE(kFunction, kPdfErrorReadTiff);
        for (std::uint32_t y = 0; y < tile.height; ++y) {
            const std::size_t from = static_cast<std::size_t>(y) * static_cast<std::size_t>(tile_row);
            if (from + row > stored.size())
                break;
            std::memcpy(samples.data() + y * row, stored.data() + from, row);
        }
        return samples;
    }
    std::size_t at = 0;
    const tstrip_t strips = TIFFNumberOfStrips(tiff);
    for (tstrip_t i = 0; i < strips && at < size; ++i) {
        const tmsize_t got = TIFFReadEncodedStrip(tiff, i, samples.data() + at, static_cast<tmsize_t>(size - at));
        if (got < 0)
            KV_PDF_RAISE(kFunction, kPdfErrorReadTiff);
        at += static_cast<std::size_t>(got);
    }
    if (at < size)
        ps_log(PsLogLevel::Warning, "TIFF page shorter than its size: the rest stays blank");
    return samples;
}

// A tile's pixels through libtiff's RGBA reading, over white; gray stays
// gray.
std::vector<std::uint8_t> read_composited(TIFF* tiff, const Tile& tile, bool gray)
{
    const std::size_t count = static_cast<std::size_t>(tile.width) * tile.height;
    std::vector<std::uint32_t> raster(count, 0);
    // Pixels read before damage are kept; libtiff says what went wrong.
    bool whole = true;
    if (TIFFIsTiled(tiff)) {
        std::uint32_t tile_w = 0, tile_h = 0;
        TIFFGetField(tiff, TIFFTAG_TILEWIDTH, &tile_w);
        TIFFGetField(tiff, TIFFTAG_TILELENGTH, &tile_h);
        // A tile comes bottom row first, padded to the full tile.
        std::vector<std::uint32_t> stored(static_cast<std::size_t>(tile_w) * tile_h, 0);
        whole = TIFFReadRGBATile(tiff, tile.x, tile.y, stored.data()) != 0;
        for (std::uint32_t y = 0; y < tile.height; ++y)
            std::memcpy(raster.data() + static_cast<std::size_t>(y) * tile.width,
                        stored.data() + static_cast<std::size_t>(tile_h - 1 - y) * tile_w,
                        tile.width * sizeof(std::uint32_t));
    } else {
        whole = TIFFReadRGBAImageOriented(tiff, tile.width, tile.height, raster.data(), ORIENTATION_TOPLEFT, 0) != 0;
    }
    if (!whole)
        ps_log(PsLogLevel::Warning, "TIFF page partly unreadable: drawn as far as it was read");
    const int n = gray ? 1 : 3;
    std::vector<std::uint8_t> samples(count * n);
    for (std::size_t i = 0; i < count; ++i) {
        const std::uint32_t p = raster[i];
        const unsigned a = TIFFGetA(p);
        // libtiff's pixels are premultiplied (it multiplies straight alpha
        // itself): a colour never exceeds its alpha.
        const unsigned c[3] = {TIFFGetR(p), TIFFGetG(p), TIFFGetB(p)};
        for (int k = 0; k < n; ++k)
            samples[i * n + k] = static_cast<std::uint8_t>(std::min(255u, std::min(c[k], a) + (255u - a)));
    }
    return samples;
}

enum class Space { Gray, Rgb, Cmyk, Lab };

pdf_obj* push_real_array(fz_context* c, pdf_obj* dict, pdf_obj* key, std::initializer_list<double> values)
{
    pdf_obj* array = pdf_dict_put_array(c, dict, key, static_cast<int>(values.size()));
    for (const double v : values)
        pdf_array_push_real(c, array, v);
    return array;
}

// The device or calibrated space of the samples, new and owned by the
// caller. Calibration needs the tags it is computed from.
pdf_obj* base_space(fz_context* c, pdf_document* pdf, const TiffImage& t, Space space)
{
    const double xw = t.white[0], yw = t.white[1];
    const std::initializer_list<double> white = {xw / yw, 1.0, (1 - xw - yw) / yw};
    switch (space) {
    case Space::Gray: {
        if (!t.has_white)
            return PDF_NAME(DeviceGray);
        pdf_obj* array = pdf_new_array(c, pdf, 2);
        pdf_array_push(c, array, PDF_NAME(CalGray));
        pdf_obj* dict = pdf_array_push_dict(c, array, 2);
        push_real_array(c, dict, PDF_NAME(WhitePoint), white);
        pdf_dict_put_real(c, dict, PDF_NAME(Gamma), 2.2);
        return array;
    }
    case Space::Rgb: {
        const double xr = t.primaries[0], yr = t.primaries[1], xg = t.primaries[2], yg = t.primaries[3],
                     xb = t.primaries[4], yb = t.primaries[5];
        const double d = yw * ((xg - xb) * yr - (xr - xb) * yg + (xr - xg) * yb);
        if (!t.has_white || !t.has_primaries || d == 0 || yr == 0 || yg == 0 || yb == 0)
            return PDF_NAME(DeviceRGB);
        const double y_r = yr * ((xg - xb) * yw - (xw - xb) * yg + (xw - xg) * yb) / d;
        const double y_g = -yg * ((xr - xb) * yw - (xw - xb) * yr + (xw - xr) * yb) / d;
        const double y_b = yb * ((xr - xg) * yw - (xw - xg) * yr + (xw - xr) * yg) / d;
        const auto x_of = [](double y, double x, double yc) { return y * x / yc; };
        const auto z_of = [](double y, double x, double yc) { return y * ((1 - x) / yc - 1); };
        const double x_r = x_of(y_r, xr, yr), z_r = z_of(y_r, xr, yr);
        const double x_g = x_of(y_g, xg, yg), z_g = z_of(y_g, xg, yg);
        const double x_b = x_of(y_b, xb, yb), z_b = z_of(y_b, xb, yb);
        const double sum = y_r + y_g + y_b;
        if (sum == 0 || !std::isfinite(sum))
            return PDF_NAME(DeviceRGB);
        pdf_obj* array = pdf_new_array(c, pdf, 2);
        pdf_array_push(c, array, PDF_NAME(CalRGB));
        pdf_obj* dict = pdf_array_push_dict(c, array, 3);
        push_real_array(c, dict, PDF_NAME(WhitePoint), {(x_r + x_g + x_b) / sum, 1.0, (z_r + z_g + z_b) / sum});
        push_real_array(c, dict, PDF_NAME(Matrix), {x_r, y_r, z_r, x_g, y_g, z_g, x_b, y_b, z_b});
        push_real_array(c, dict, PDF_NAME(Gamma), {2.2, 2.2, 2.2});
        return array;
    }
    case Space::Cmyk:
        return PDF_NAME(DeviceCMYK);
    case Space::Lab: {
        pdf_obj* array = pdf_new_array(c, pdf, 2);
        pdf_array_push(c, array, PDF_NAME(Lab));
        pdf_obj* dict = pdf_array_push_dict(c, array, 2);
        push_real_array(c, dict, PDF_NAME(WhitePoint), white);
        pdf_obj* range = pdf_dict_put_array(c, dict, PDF_NAME(Range), 4);
        for (const int v : t.lab_range)
            pdf_array_push_int(c, range, v);
        return array;
    }
    }
    return PDF_NAME(DeviceGray);
}

// Content-stream numbers: a full stop whatever the process's locale.
std::string number(double v)
{
    char text[64];
    const auto [end, ec] = std::to_chars(text, text + sizeof text, v, std::chars_format::fixed, 4);
    if (ec != std::errc())
        return "0";
    std::string s(text, end);
    while (!s.empty() && s.back() == '0')
        s.pop_back();
    if (!s.empty() && s.back() == '.')
        s.pop_back();
    return s == "-0" ? "0" : s;
}

} // namespace

PdsStream* CPdfDoc::create_xobject_from_tiff(CPsStream& stream, int page_index)
{
    TiffStreamContext context;
    std::unique_ptr<TIFF, TiffCloser> owner(PsImageUtils::open_tiff(stream, "r", &context));
    TIFF* tiff = owner.get();
    const std::vector<PsImageUtils::TiffPage> pages = PsImageUtils::list_tiff_pages(tiff);
    if (page_index < 0 || static_cast<std::size_t>(page_index) >= pages.size())
        KV_PDF_RAISE(kFunction, kPdfErrorMalformedInput);
    if (!TIFFSetDirectory(tiff, static_cast<tdir_t>(pages[static_cast<std::size_t>(page_index)].directory)))
        KV_PDF_RAISE(kFunction, kPdfErrorTiffFormat);
    const TiffImage t = describe(tiff);

    // Samples are read as stored where PDF can take them, else composited
    // by libtiff into device gray or RGB.
    const bool plain = reads_plain(t);
    const bool blended = !plain && blends_alpha(t);
    const bool converted = !plain && !blended;
    if (converted) {
        char message[1024] = "";
        if (!TIFFRGBAImageOK(tiff, message))
            KV_PDF_RAISE(kFunction, kPdfErrorTiffFormat);
    }
    const int bits = converted || blended ? 8 : t.bits;
    const int components = converted ? (t.gray() ? 1 : 3) : blended ? t.samples - 1 : t.samples;
    const bool min_is_white = plain && t.photometric == PHOTOMETRIC_MINISWHITE;
    // The map holds RGB triples.
    const Space space = converted || blended ? (t.gray() ? Space::Gray : Space::Rgb)
                        : t.indexed() ? Space::Rgb
                        : t.lab()     ? Space::Lab
                        : t.samples == 4 ? Space::Cmyk
                        : t.samples == 3 ? Space::Rgb
                                         : Space::Gray;
    const bool indexed = t.indexed() && !converted;
    const bool profiled = !t.icc.empty() && !converted && !indexed;
    fz_context* c = ctx();
    // The map and the profile are streams of their own.
    CPdsObject* lookup = indexed ? objects().create_stream(nullptr, t.palette.data(), t.palette.size()) : nullptr;
    CPdsObject* profile = profiled ? objects().create_stream(nullptr, t.icc.data(), t.icc.size()) : nullptr;
    pdf_document* pdf = doc();
    TiffImage device = t;
    device.has_white = device.has_primaries = false;
    PdfObjPtr colour_space(fz_guard(c, kFunction, kPdfErrorUnknown, [&]() noexcept {
        pdf_obj* base = base_space(c, pdf, converted ? device : t, space);
        if (profile) {
            pdf_obj* p = profile->obj();
            pdf_dict_put_int(c, p, PDF_NAME(N), components);
            pdf_dict_put(c, p, PDF_NAME(Alternate), base);
            pdf_drop_obj(c, base);
            pdf_obj* array = pdf_new_array(c, pdf, 2);
            pdf_array_push(c, array, PDF_NAME(ICCBased));
            pdf_array_push_drop(c, array, pdf_new_indirect(c, pdf, profile->id(), 0));
            return array;
        }
        if (lookup) {
            pdf_obj* array = pdf_new_array(c, pdf, 4);
            pdf_array_push(c, array, PDF_NAME(Indexed));
            pdf_array_push_drop(c, array, base);
            pdf_array_push_int(c, array, (1 << t.bits) - 1);
            pdf_array_push_drop(c, array, pdf_new_indirect(c, pdf, lookup->id(), 0));
            return array;
        }
        return base;
    }));

    // One image a tile.
    const std::vector<Tile> tiles = tiles_of(tiff, t);
    std::vector<CPdsObject*> images;
    images.reserve(tiles.size());
    for (const Tile& tile : tiles) {
        const bool raw = plain && copies_raw(tiff, t, tile);
        const bool group4 = raw && t.compression == COMPRESSION_CCITTFAX4;
        std::vector<std::uint8_t> data;
        if (raw) {
            data = read_raw(tiff, tile);
        } else if (plain) {
            std::vector<std::uint8_t> samples = read_plain(tiff, t, tile);
            if (t.signed_lab)
                unsign_lab(samples);
            data = deflate(samples);
        } else if (blended) {
            data = deflate(over_white(read_plain(tiff, t, tile), t));
        } else {
            data = deflate(read_composited(tiff, tile, t.gray()));
        }
        CPdsObject* image = objects().create_stream(nullptr, data.data(), data.size());
        pdf_obj* obj = image->obj();
        fz_guard(c, kFunction, kPdfErrorUnknown, [&]() noexcept {
            pdf_dict_put(c, obj, PDF_NAME(Type), PDF_NAME(XObject));
            pdf_dict_put(c, obj, PDF_NAME(Subtype), PDF_NAME(Image));
            pdf_dict_put_int(c, obj, PDF_NAME(Width), tile.width);
            pdf_dict_put_int(c, obj, PDF_NAME(Height), tile.height);
            pdf_dict_put_int(c, obj, PDF_NAME(BitsPerComponent), bits);
            pdf_dict_put_bool(c, obj, PDF_NAME(Interpolate), 0);
            pdf_dict_put_drop(c, obj, PDF_NAME(ColorSpace), pdf_deep_copy_obj(c, colour_space.get()));
            if (group4) {
                pdf_dict_put(c, obj, PDF_NAME(Filter), PDF_NAME(CCITTFaxDecode));
                pdf_obj* parms = pdf_dict_put_dict(c, obj, PDF_NAME(DecodeParms), 4);
                pdf_dict_put_int(c, parms, PDF_NAME(K), -1);
                pdf_dict_put_int(c, parms, PDF_NAME(Columns), tile.width);
                pdf_dict_put_int(c, parms, PDF_NAME(Rows), tile.height);
                pdf_dict_put_bool(c, parms, PDF_NAME(BlackIs1), !min_is_white);
            } else {
                pdf_dict_put(c, obj, PDF_NAME(Filter), PDF_NAME(FlateDecode));
                if (min_is_white) {
                    pdf_obj* decode = pdf_dict_put_array(c, obj, PDF_NAME(Decode), 2);
                    pdf_array_push_int(c, decode, 1);
                    pdf_array_push_int(c, decode, 0);
                }
            }
        });
        images.push_back(image);
    }
    // Transfer functions: one table, or one for each colour.
    std::uint16_t* tables[3] = {nullptr, nullptr, nullptr};
    const int table_count = TIFFGetField(tiff, TIFFTAG_TRANSFERFUNCTION, &tables[0], &tables[1], &tables[2])
                                ? (t.samples - t.extra > 1 && tables[1] && tables[2] ? 3 : 1)
                                : 0;
    const std::size_t table_size = std::size_t{1} << t.bits;

    if (images.size() == 1 && table_count == 0 && std::lround(t.page_width) == static_cast<long>(t.width) &&
        std::lround(t.page_height) == static_cast<long>(t.height))
        return static_cast<PdsStream*>(images[0]->handle());

    // The form places the tiles over the page's size in points, through
    // the transfer functions when there are any.
    CPdsObject* state = nullptr;
    if (table_count > 0) {
        std::vector<CPdsObject*> functions;
        for (int i = 0; i < table_count; ++i) {
            std::vector<std::uint8_t> samples;
            samples.reserve(table_size * 2);
            for (std::size_t k = 0; k < table_size; ++k) {
                samples.push_back(static_cast<std::uint8_t>(tables[i][k] >> 8));
                samples.push_back(static_cast<std::uint8_t>(tables[i][k] & 0xFF));
            }
            CPdsObject* function = objects().create_stream(nullptr, samples.data(), samples.size());
            pdf_obj* f = function->obj();
            fz_guard(c, kFunction, kPdfErrorUnknown, [&]() noexcept {
                pdf_dict_put_int(c, f, PDF_NAME(FunctionType), 0);
                pdf_obj* domain = pdf_dict_put_array(c, f, PDF_NAME(Domain), 2);
                pdf_array_push_int(c, domain, 0);
                pdf_array_push_int(c, domain, 1);
                pdf_obj* range = pdf_dict_put_array(c, f, PDF_NAME(Range), 2);
                pdf_array_push_int(c, range, 0);
                pdf_array_push_int(c, range, 1);
                pdf_obj* size = pdf_dict_put_array(c, f, PDF_NAME(Size), 1);
                pdf_array_push_int(c, size, static_cast<std::int64_t>(table_size));
                pdf_dict_put_int(c, f, PDF_NAME(BitsPerSample), 16);
            });
            functions.push_back(function);
        }
        PdfObjPtr dict(fz_guard(c, kFunction, kPdfErrorUnknown, [&]() noexcept { return pdf_new_dict(c, pdf, 2); }));
        state = objects().create_object(std::move(dict), true);
        pdf_obj* gs = state->obj();
        fz_guard(c, kFunction, kPdfErrorUnknown, [&]() noexcept {
            pdf_dict_put(c, gs, PDF_NAME(Type), PDF_NAME(ExtGState));
            if (table_count == 1) {
                pdf_dict_put_drop(c, gs, PDF_NAME(TR), pdf_new_indirect(c, pdf, functions[0]->id(), 0));
            } else {
                // Red, green, blue, and gray taking green's.
                pdf_obj* tr = pdf_dict_put_array(c, gs, PDF_NAME(TR), 4);
                for (const int k : {0, 1, 2, 1})
                    pdf_array_push_drop(c, tr, pdf_new_indirect(c, pdf, functions[static_cast<std::size_t>(k)]->id(), 0));
            }
        });
    }
    double sx = static_cast<double>(t.page_width) / t.width, sy = static_cast<double>(t.page_height) / t.height;
    if (std::fabs(sx) < 1e-4)
        sx = 1;
    if (std::fabs(sy) < 1e-4)
        sy = 1;
    std::string content;
    if (state)
        content += "q\n/GS0 gs\n";
    for (std::size_t i = 0; i < tiles.size(); ++i) {
        // PDF's y runs up: a tile's bottom edge is the page's height less
        // the rows down to it.
        const Tile& tile = tiles[i];
        const double y = static_cast<double>(t.height) - tile.y - tile.height;
        content += "q\n" + number(tile.width * sx) + " 0 0 " + number(tile.height * sy) + " " + number(tile.x * sx) +
                   " " + number(y * sy) + " cm\n/Im" + std::to_string(i) + " Do\nQ\n";
    }
    if (state)
        content += "Q\n";
    CPdsObject* form = objects().create_stream(nullptr, reinterpret_cast<const std::uint8_t*>(content.data()),
                                               content.size());
    pdf_obj* f = form->obj();
    fz_guard(c, kFunction, kPdfErrorUnknown, [&]() noexcept {
        pdf_dict_put(c, f, PDF_NAME(Type), PDF_NAME(XObject));
        pdf_dict_put(c, f, PDF_NAME(Subtype), PDF_NAME(Form));
        pdf_dict_put_int(c, f, PDF_NAME(FormType), 1);
        pdf_dict_put_rect(c, f, PDF_NAME(BBox), fz_rect{0, 0, t.page_width, t.page_height});
        pdf_obj* resources = pdf_dict_put_dict(c, f, PDF_NAME(Resources), 2);
        pdf_obj* xobjects = pdf_dict_put_dict(c, resources, PDF_NAME(XObject), static_cast<int>(images.size()));
        for (std::size_t i = 0; i < images.size(); ++i)
            pdf_dict_puts_drop(c, xobjects, ("Im" + std::to_string(i)).c_str(),
                               pdf_new_indirect(c, pdf, images[i]->id(), 0));
        pdf_obj* states = pdf_dict_put_dict(c, resources, PDF_NAME(ExtGState), 1);
        if (state)
            pdf_dict_puts_drop(c, states, "GS0", pdf_new_indirect(c, pdf, state->id(), 0));
    });
    return static_cast<PdsStream*>(form->handle());
}
