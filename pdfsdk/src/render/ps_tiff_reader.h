// CPsTiffReader: the pages of a TIFF read through libtiff for image
// import. It lists the pages, describes each one in terms of a PDF image
// and hands out a page's tiles (a stripped page is one tile) raw, decoded,
// with separate planes interleaved, or as oriented RGBA pixels.
//
// Every read names its page; buffers are the caller's and their sizes are
// checked (3 when too small). Failures raise 3 (page out of range), 1150
// (libtiff cannot select a directory or read data), 1151 (a page that
// cannot become an image, or a damaged header) and 1152 (a palette page
// of more than one sample).
#ifndef KESTROVA_PDFSDK_PS_TIFF_READER_H
#define KESTROVA_PDFSDK_PS_TIFF_READER_H

#include "render/ps_image_utils.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

class CPsStream;

// What a page's samples are, as bits of `colour_model`.
enum PsTiffColourModel : unsigned {
    kTiffModelBilevel = 0x1,
    kTiffModelGray = 0x2,
    kTiffModelRgb = 0x4,
    kTiffModelCmyk = 0x8,
    kTiffModelLab = 0x10,
    kTiffModelCalGray = 0x20,
    kTiffModelCalRgb = 0x40,
    kTiffModelIcc = 0x80,
    kTiffModelIndexed = 0x1000,
};

// How the samples are stored, as bits of `colour_detail`.
enum PsTiffColourDetail : unsigned {
    kTiffDetailUnassociatedAlpha = 0x2,
    kTiffDetailAssociatedAlpha = 0x4,
    kTiffDetailYCbCr = 0x8,
    kTiffDetailSignedLab = 0x40,
    kTiffDetailSeparatePlanes = 0x100,
};

// How a tile's data may reach a PDF stream.
enum PsTiffMode : int {
    kTiffModeCopy = 1,   // the stored bytes are the stream as they are
    kTiffModeDecode = 2, // decoded and encoded again
};

enum PsTiffFilter : int {
    kTiffFilterNone = 0,
    kTiffFilterGroup4 = 1,
    kTiffFilterDeflate = 4,
};

struct PsTiffPageInfo {
    int page_index = 0;
    int directory = 0;
    // Pixels as shown: swapped when the orientation turns the page.
    std::uint32_t width = 0, height = 0;
    // Pixels as stored, which every read hands out.
    std::uint32_t image_width = 0, image_height = 0;
    int samples_per_pixel = 1; // colour and extra samples
    int extra_samples = 0;
    int bits_per_component = 1;
    std::uint32_t tile_count = 1, tiles_across = 1, tiles_down = 1;
    std::uint32_t tile_width = 0, tile_height = 0; // as stored
    bool tiled = false;
    int photometric = 0;
    unsigned colour_model = 0;
    unsigned colour_detail = 0;
    bool decode_inverted = false;
    int planar = 1;
    int orientation = 1;
    int compression = 1;
    float x_resolution = 72, y_resolution = 72;
    float width_points = 0, height_points = 0;
    int filter = kTiffFilterNone;
    int mode = kTiffModeDecode;
    int fill_order = 1;
    int transfer_kind = 0; // 0 none, 1 one table, 3 one a colour
    std::vector<std::uint16_t> transfer; // the tables, 2^bits entries each
    bool has_white = false, has_primaries = false;
    float white[2] = {0.3457f, 0.3585f};
    float primaries[6] = {};
    int lab_range[4] = {-128, 127, -128, 127};
    // RGB triples, or CMYK quadruples for indexed CMYK; 2^bits entries.
    std::vector<std::uint8_t> palette;
    std::vector<std::uint8_t> icc;

    int colour_samples() const noexcept { return samples_per_pixel - extra_samples; }
    bool indexed() const noexcept { return (colour_model & kTiffModelIndexed) != 0; }
    bool gray() const noexcept { return (colour_model & (kTiffModelBilevel | kTiffModelGray)) != 0 && !indexed(); }
};

// Where a tile lies in its page; edge tiles are stored larger than they show.
struct PsTiffTile {
    std::uint32_t x = 0, y = 0;
    std::uint32_t width = 0, height = 0;
    bool right_edge = false, bottom_edge = false;
};

class CPsTiffReader {
public:
    // Opens libtiff over the stream for reading; 1100 when it is no TIFF.
    explicit CPsTiffReader(CPsStream& stream);
    ~CPsTiffReader();
    CPsTiffReader(const CPsTiffReader&) = delete;
    CPsTiffReader& operator=(const CPsTiffReader&) = delete;

    // The page count: the page list is read once, reduced-resolution and
    // other non-page directories left out, ordered by PageNumber where
    // given (equal numbers in directory order).
    int read_top_level_info();
    // The page's stored size without describing it.
    void page_size(int page, std::uint32_t& width, std::uint32_t& height);
    PsTiffPageInfo read_page_info(int page);

    std::size_t get_raw_tile_size(int page, std::uint32_t tile);
    // The tile's stored bytes (strip 0 of a stripped page), bit-reversed
    // for FillOrder 2; the byte count.
    std::size_t read_raw_tile(int page, std::uint32_t tile, std::uint8_t* buffer, std::size_t size);
    // The decoded size of one whole tile (a stripped page: all its rows),
    // all planes for separate planes. YCbCr pages decode to 8-bit RGB.
    std::size_t get_encoded_tile_size(int page);
    // The decoded tile; rows as libtiff stores them. A stripped page's
    // strips follow one another, each cut to the space left.
    std::size_t read_encoded_tile(int page, std::uint32_t tile, std::uint8_t* buffer, std::size_t size);
    // For separate planes: each plane's tile decoded, interleaved into
    // pixel order (8-bit samples).
    std::size_t read_encoded_sampled_tile(int page, std::uint32_t tile, std::uint8_t* buffer, std::size_t size);
    // The whole stripped page as RGBA pixels, top row first; reads on
    // past damage (logged) and answers whether all was read. Tiled pages
    // raise 1151.
    bool read_image_oriented_tile(int page, std::uint32_t* buffer, std::size_t pixels);

    static PsTiffTile tile_geometry(const PsTiffPageInfo& info, std::uint32_t tile);
    // Rewrites pixels in place by the first detail flag that applies:
    // RGBA of the oriented read to RGB (YCbCr), colour and alpha over
    // white to colour alone, signed Lab's a* and b* to offsets from 128.
    // Answers the new byte count.
    static std::size_t repack_pixels(const PsTiffPageInfo& info, unsigned detail, std::uint8_t* pixels,
                                     std::size_t bytes);

private:
    struct Page {
        int directory = 0;
        int number = 0;
        std::uint32_t width = 0, height = 0;
    };

    void check_open(int page) const;
    void select(int page);
    std::size_t read_strips(std::uint32_t first, std::uint32_t count, std::uint8_t* buffer, std::size_t size);
    std::size_t read_ycbcr(const PsTiffPageInfo& info, std::uint32_t tile, std::uint8_t* buffer, std::size_t size);

    TiffStreamContext _context;
    TIFF* _tiff = nullptr;
    bool _listed = false;
    std::vector<Page> _pages;
    int _selected = -1;
    std::unique_ptr<PsTiffPageInfo> _info; // of the selected page
};

#endif // KESTROVA_PDFSDK_PS_TIFF_READER_H
