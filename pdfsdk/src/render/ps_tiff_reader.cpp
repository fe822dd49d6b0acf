/*
 * Reads TIFF pages from an engine stream, either as stored bytes or as decoded samples.
 * read_top_level_info must run first: it walks the directories and builds the page list that the
 * other page methods check against. Those methods then go through select, which moves libtiff to
 * the page's directory and caches one validated description in _info; sizes, tile numbers and
 * decoding paths follow from it. Callers ask for a size, supply a buffer of at least that size,
 * and can pass the decoded samples to repack_pixels. Since libtiff has one current directory,
 * _selected must match it.
 */
#include "render/ps_tiff_reader.h"

#include "api/pdf_exception.h"
#include "sdk/ps_log.h"
#include "streams/ps_stream.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace {

constexpr const char* kTiffReaderFunction = "CPsTiffReader";
// 268435456 bytes, the same cap open_tiff gives libtiff. Counted at 4 bytes a pixel, an image of
// 8192 by 8192 just fits and one more column is refused.
constexpr std::uint64_t kMaxAlloc = static_cast<std::uint64_t>(PsImageUtils::kMaxTiffAlloc);

bool has_page_depth(int bits)
{
    return bits == 1 || bits == 2 || bits == 4 || bits == 8;
}

// A size in bytes, refused when it passes what is read at once.
std::size_t checked_size(std::uint64_t size)
{
    // Zero is refused too: no caller has a use for an empty tile.
    if (size == 0 || size > kMaxAlloc)
        KV_PDF_RAISE(kTiffReaderFunction, kPdfErrorTiffFormat);
    return static_cast<std::size_t>(size);
}

// size and needed must be in the same unit. Most callers count bytes, read_image_oriented_tile
// counts pixels.
void check_buffer(const void* buffer, std::size_t size, std::size_t needed)
{
    if (!buffer || size < needed)
        KV_PDF_RAISE(kTiffReaderFunction, kPdfErrorMalformedInput);
}

// The colour map as triples or, for indexed CMYK, quadruples with no black.
std::vector<std::uint8_t> read_palette(TIFF* tiff, int bits, bool cmyk)
{
    std::uint16_t *red = nullptr, *green = nullptr, *blue = nullptr;
    if (!TIFFGetField(tiff, TIFFTAG_COLORMAP, &red, &green, &blue) || !red || !green || !blue)
        KV_PDF_RAISE(kTiffReaderFunction, kPdfErrorReadTiff);
    // select has refused depths above 8, so there are at most 256 entries. Four bits give 16
    // entries: 48 bytes as triples, 64 as quadruples.
    const std::size_t entries = std::size_t{1} << bits;
    std::vector<std::uint8_t> palette;
    palette.reserve(entries * (cmyk ? 4 : 3));
    for (std::size_t i = 0; i < entries; ++i) {
        // Map values are 16-bit and the high byte is kept: 0xFFFF becomes 255, 0x8000 becomes 128.
        // For indexed CMYK the three channels serve as cyan, magenta and yellow.
        for (const std::uint16_t* channel : {red, green, blue})
            palette.push_back(static_cast<std::uint8_t>(channel[i] >> 8));
        if (cmyk)
            palette.push_back(0);
    }
    return palette;
}

// The profile, chromaticities, Lab encoding and transfer tables.
void read_colour(TIFF* tiff, PsTiffPageInfo& t)
{
    std::uint32_t icc_size = 0;
    void* icc = nullptr;
    if (TIFFGetField(tiff, TIFFTAG_ICCPROFILE, &icc_size, &icc) && icc && icc_size > 0 && icc_size <= kMaxAlloc) {
        // libtiff owns the profile and drops it when the directory changes, hence the copy. A
        // profile that is empty or too large is ignored, not treated as an error.
        t.icc.assign(static_cast<const std::uint8_t*>(icc), static_cast<const std::uint8_t*>(icc) + icc_size);
        t.colour_model |= kTiffModelIcc;
    }
    float* white = nullptr;
    // white holds x and y. A y of 0 could not be used, since turning chromaticities into XYZ
    // divides by it.
    if (TIFFGetField(tiff, TIFFTAG_WHITEPOINT, &white) && white && std::isfinite(white[0]) &&
        std::isfinite(white[1]) && white[1] > 0) {
        t.white[0] = white[0];
        t.white[1] = white[1];
        t.has_white = true;
    }
    float* primaries = nullptr;
    // Six floats, an x and y for each primary; one that is not finite discards the whole set.
    if (TIFFGetField(tiff, TIFFTAG_PRIMARYCHROMATICITIES, &primaries) && primaries &&
        std::all_of(primaries, primaries + 6, [](float v) { return std::isfinite(v); })) {
        std::copy(primaries, primaries + 6, t.primaries);
        t.has_primaries = true;
    }
    // These tests read the colour model, so select has to have chosen it before calling this
    // function. The calibrated flags are added to the model and do not replace it.
    if (t.has_white && t.gray())
        t.colour_model |= kTiffModelCalGray;
    if (t.has_white && t.has_primaries && (t.colour_model & kTiffModelRgb) && !t.indexed())
        t.colour_model |= kTiffModelCalRgb;
}

} // namespace

CPsTiffReader::CPsTiffReader(CPsStream& stream)
{
    // Set before the open, since libtiff may use the procedures at once: tiff_write then drops its
    // data and tiff_close skips the flush.
    _context.writable = false;
    _tiff = PsImageUtils::open_tiff(stream, "r", &_context);
}

CPsTiffReader::~CPsTiffReader()
{
    // Closed directly, because close_tiff can raise and a destructor must not. _context is a
    // member, so it still exists while tiff_close uses it.
    if (_tiff)
        TIFFClose(_tiff);
}

// The list is built once; later calls return its size. An exception on the way leaves _listed
// false, which keeps the page methods shut.
int CPsTiffReader::read_top_level_info()
{
    if (_listed)
        return static_cast<int>(_pages.size());
    if (!_tiff)
        KV_PDF_RAISE(kTiffReaderFunction, kPdfErrorMalformedInput);
    // A loop of directories is caught by libtiff; this bounds a long chain.
    constexpr int kMaxDirectories = 65535;
    // The first directory was read by the open.
    int directory = 0;
    // The body runs before the first TIFFReadDirectory, otherwise the directory already loaded by
    // the open would be skipped.
    do {
        if (directory >= kMaxDirectories)
            KV_PDF_RAISE(kTiffReaderFunction, kPdfErrorTiffFormat);
        std::uint32_t subfile = 0;
        const bool has_subfile = TIFFGetField(_tiff, TIFFTAG_SUBFILETYPE, &subfile) != 0;
        std::uint16_t number = 0;
        std::uint16_t total = 0;
        const bool numbered = TIFFGetField(_tiff, TIFFTAG_PAGENUMBER, &number, &total) != 0;
        // Reduced-resolution copies never count; without a page number,
        // neither do masks and the like. libtiff folds the old
        // SubfileType into the new one (2 reduced, 3 page).
        bool page = !(has_subfile && (subfile & FILETYPE_REDUCEDIMAGE));
        // A transparency mask (type 4) without a page number is left out, but counts as a page
        // when it carries one. Type 0 and a missing type count either way.
        if (page && !numbered && has_subfile && subfile != 0 && !(subfile & FILETYPE_PAGE))
            page = false;
        if (page) {
            Page entry;
            entry.directory = directory;
            TIFFGetField(_tiff, TIFFTAG_IMAGEWIDTH, &entry.width);
            TIFFGetField(_tiff, TIFFTAG_IMAGELENGTH, &entry.height);
            // Without a page number the directory index serves as the sort key, so a file with no
            // numbers keeps its own order.
            entry.number = numbered ? number : directory;
            _pages.push_back(entry);
        }
        // Skipped directories are counted as well, because entry.directory is later handed to
        // TIFFSetDirectory.
        ++directory;
    } while (TIFFReadDirectory(_tiff));
    // A damaged directory after the good ones ends the list; libtiff said why.
    _context.failed = false;
    // Stable, so pages sharing a number stay in file order: numbers 2, 1, 1 give the two 1s as
    // stored, then the 2.
    std::stable_sort(_pages.begin(), _pages.end(), [](const Page& a, const Page& b) { return a.number < b.number; });
    _listed = true;
    _selected = -1; // the listing moved libtiff to the last directory
    return static_cast<int>(_pages.size());
}

// The gate for page arguments: it needs an open TIFF, a finished listing and an index into the
// sorted list, which is not a directory number.
void CPsTiffReader::check_open(int page) const
{
    if (!_tiff || !_listed || page < 0 || static_cast<std::size_t>(page) >= _pages.size())
        KV_PDF_RAISE(kTiffReaderFunction, kPdfErrorMalformedInput);
}

void CPsTiffReader::page_size(int page, std::uint32_t& width, std::uint32_t& height)
{
    check_open(page);
    width = _pages[static_cast<std::size_t>(page)].width;
    height = _pages[static_cast<std::size_t>(page)].height;
}

// Makes a page current for libtiff and for _info, at no cost when it already is. Selecting another
// page replaces *_info, so references to it end there.
void CPsTiffReader::select(int page)
{
    check_open(page);
    if (_selected == page)
        return;
    // Dropped before the first step that can fail. After an exception no page counts as selected,
    // and the next call starts over instead of using a description of another directory.
    _selected = -1;
    _info.reset();
    if (!TIFFSetDirectory(_tiff, static_cast<tdir_t>(_pages[static_cast<std::size_t>(page)].directory)))
        KV_PDF_RAISE(kTiffReaderFunction, kPdfErrorReadTiff);
    // Errors reported while the directory was read are forgiven once it has loaded; from here the
    // tags are judged by themselves.
    _context.failed = false;

    auto t = std::make_unique<PsTiffPageInfo>();
    t->page_index = page;
    t->directory = _pages[static_cast<std::size_t>(page)].directory;
    // TIFFGetField leaves its output alone when a tag is absent, so these starting values are the
    // defaults.
    std::uint16_t samples = 1, bits = 1, format = SAMPLEFORMAT_UINT, compression = COMPRESSION_NONE;
    std::uint16_t photometric = 0, planar = PLANARCONFIG_CONTIG, orientation = ORIENTATION_TOPLEFT;
    std::uint16_t fill_order = FILLORDER_MSB2LSB, predictor = 1;
    TIFFGetField(_tiff, TIFFTAG_IMAGEWIDTH, &t->image_width);
    TIFFGetField(_tiff, TIFFTAG_IMAGELENGTH, &t->image_height);
    TIFFGetFieldDefaulted(_tiff, TIFFTAG_SAMPLESPERPIXEL, &samples);
    TIFFGetFieldDefaulted(_tiff, TIFFTAG_BITSPERSAMPLE, &bits);
    TIFFGetFieldDefaulted(_tiff, TIFFTAG_SAMPLEFORMAT, &format);
    // Read without libtiff's defaults, so that a missing compression or photometric tag can be
    // told apart and refused below.
    const bool has_compression = TIFFGetField(_tiff, TIFFTAG_COMPRESSION, &compression) != 0;
    const bool has_photometric = TIFFGetField(_tiff, TIFFTAG_PHOTOMETRIC, &photometric) != 0;
    TIFFGetFieldDefaulted(_tiff, TIFFTAG_PLANARCONFIG, &planar);
    TIFFGetFieldDefaulted(_tiff, TIFFTAG_ORIENTATION, &orientation);
    TIFFGetFieldDefaulted(_tiff, TIFFTAG_FILLORDER, &fill_order);
    // The predictor tag belongs to the LZW and Deflate codecs; with other codecs the value stays
    // 1, no prediction.
    if (compression == COMPRESSION_ADOBE_DEFLATE || compression == COMPRESSION_DEFLATE ||
        compression == COMPRESSION_LZW)
        TIFFGetFieldDefaulted(_tiff, TIFFTAG_PREDICTOR, &predictor);
    std::uint16_t extra = 0;
    std::uint16_t* kinds = nullptr;
    TIFFGetFieldDefaulted(_tiff, TIFFTAG_EXTRASAMPLES, &extra, &kinds);

    // 16-bit and floating-point samples, and sizes beyond what is read at
    // once, are refused before anything is allocated for them.
    if (t->image_width == 0 || t->image_height == 0 || bits > 8 || samples > 4 ||
        (format != SAMPLEFORMAT_UINT && format != SAMPLEFORMAT_VOID && format != 0) ||
        static_cast<double>(t->image_width) * t->image_height * 4 > static_cast<double>(kMaxAlloc))
        KV_PDF_RAISE(kTiffReaderFunction, kPdfErrorTiffFormat);
    if (!has_compression || !TIFFIsCODECConfigured(compression))
        KV_PDF_RAISE(kTiffReaderFunction, kPdfErrorTiffFormat);
    t->samples_per_pixel = samples == 0 ? 1 : samples;
    t->bits_per_component = bits == 0 ? 1 : bits;
    // At least one sample is left for colour: one sample with one declared extra gives 0 extras.
    t->extra_samples = std::min<int>(extra, t->samples_per_pixel - 1);
    t->compression = compression;
    t->planar = planar == 0 ? PLANARCONFIG_CONTIG : planar;
    t->fill_order = fill_order;
    t->photometric = photometric;
    // Taken before the switch, which may still change extra_samples. The later test for transfer
    // tables uses this value.
    const int colour = t->colour_samples();
    std::uint16_t indexed_tag = 0;
    TIFFGetField(_tiff, TIFFTAG_INDEXED, &indexed_tag);
    if (!has_photometric)
        KV_PDF_RAISE(kTiffReaderFunction, kPdfErrorTiffFormat);
    switch (photometric) {
    case PHOTOMETRIC_MINISWHITE:
    case PHOTOMETRIC_MINISBLACK:
        if (colour != 1)
            KV_PDF_RAISE(kTiffReaderFunction, kPdfErrorTiffFormat);
        t->colour_model = t->bits_per_component == 1 ? kTiffModelBilevel : kTiffModelGray;
        // In this photometric 0 is white, the reverse of the usual sense.
        t->decode_inverted = photometric == PHOTOMETRIC_MINISWHITE;
        // Gray with alpha, as four-sample RGB below.
        if (extra >= 1 && kinds && kinds[0] == EXTRASAMPLE_ASSOCALPHA)
            t->colour_detail |= kTiffDetailAssociatedAlpha;
        else if (extra >= 1 && kinds && kinds[0] == EXTRASAMPLE_UNASSALPHA)
            t->colour_detail |= kTiffDetailUnassociatedAlpha;
        break;
    case PHOTOMETRIC_RGB:
        t->colour_model = kTiffModelRgb;
        if (indexed_tag == 1) {
            if (t->samples_per_pixel != 1)
                KV_PDF_RAISE(kTiffReaderFunction, kPdfErrorTiffUnexpected);
            t->colour_model |= kTiffModelIndexed;
            t->palette = read_palette(_tiff, t->bits_per_component, false);
        } else if (t->samples_per_pixel == 4) {
            // One extra sample of an unspecified kind sets no alpha flag but still counts as
            // extra. Pages from add_tiff_page without straight alpha are of this sort: they read
            // as RGB and not as CMYK.
            if (extra == 1) {
                if (kinds && kinds[0] == EXTRASAMPLE_ASSOCALPHA)
                    t->colour_detail |= kTiffDetailAssociatedAlpha;
                else if (kinds && kinds[0] == EXTRASAMPLE_UNASSALPHA)
                    t->colour_detail |= kTiffDetailUnassociatedAlpha;
            } else {
                // Four samples with no word on the fourth: inverted CMYK.
                t->colour_model = kTiffModelCmyk;
                t->decode_inverted = true;
                // All four samples are colour now. This also lets the page pass the as_stored test
                // below.
                t->extra_samples = 0;
            }
        } else if (colour != 3) {
            KV_PDF_RAISE(kTiffReaderFunction, kPdfErrorTiffFormat);
        }
        break;
    case PHOTOMETRIC_PALETTE:
        if (t->samples_per_pixel != 1)
            KV_PDF_RAISE(kTiffReaderFunction, kPdfErrorTiffUnexpected);
        t->colour_model = kTiffModelRgb | kTiffModelIndexed;
        t->palette = read_palette(_tiff, t->bits_per_component, false);
        break;
    case PHOTOMETRIC_SEPARATED: {
        std::uint16_t inkset = INKSET_CMYK;
        const bool has_inkset = TIFFGetField(_tiff, TIFFTAG_INKSET, &inkset) != 0;
        if (indexed_tag == 1) {
            if (t->samples_per_pixel != 1)
                KV_PDF_RAISE(kTiffReaderFunction, kPdfErrorTiffUnexpected);
            t->colour_model = kTiffModelCmyk | kTiffModelIndexed;
            // The true asks for quadruples, to match the CMYK model.
            t->palette = read_palette(_tiff, t->bits_per_component, true);
            break;
        }
        // A missing ink set counts as CMYK; a different one, or any sample count but four, is
        // refused.
        if ((has_inkset && inkset != INKSET_CMYK) || t->samples_per_pixel != 4)
            KV_PDF_RAISE(kTiffReaderFunction, kPdfErrorTiffFormat);
        t->colour_model = kTiffModelCmyk;
        t->extra_samples = 0;
        break;
    }
    case PHOTOMETRIC_YCBCR:
        if (t->samples_per_pixel == 1) {
            // A lone luma sample is plain gray. The photometric is rewritten too, because
            // repack_pixels looks at it.
            t->photometric = PHOTOMETRIC_MINISBLACK;
            t->colour_model = t->bits_per_component == 1 ? kTiffModelBilevel : kTiffModelGray;
            break;
        }
        // Decoded to 8-bit RGB here, whatever the codec.
        if (t->samples_per_pixel != 3 || t->bits_per_component != 8)
            KV_PDF_RAISE(kTiffReaderFunction, kPdfErrorTiffFormat);
        t->colour_model = kTiffModelRgb;
        t->colour_detail |= kTiffDetailYCbCr;
        // libtiff's JPEG codec then delivers RGB by itself. It has to be set before sizes are
        // asked for, as it changes them. Other codecs deliver packed YCbCr, which read_ycbcr
        // converts.
        if (compression == COMPRESSION_JPEG)
            TIFFSetField(_tiff, TIFFTAG_JPEGCOLORMODE, JPEGCOLORMODE_RGB);
        break;
    case PHOTOMETRIC_CIELAB:
    case PHOTOMETRIC_ICCLAB:
    case PHOTOMETRIC_ITULAB: {
        // a* and b* as each encoding stores them: CIELab signed, ICCLab as
        // offsets from 128, ITULab over its default ranges.
        if (t->samples_per_pixel != 3 || t->bits_per_component != 8)
            KV_PDF_RAISE(kTiffReaderFunction, kPdfErrorTiffFormat);
        t->colour_model = kTiffModelLab;
        // The signed flag makes repack_pixels shift a* and b* to offsets from 128. ICCLab is
        // stored that way already, so it gets no flag and keeps the default range.
        if (photometric == PHOTOMETRIC_CIELAB) {
            t->colour_detail |= kTiffDetailSignedLab;
            const int range[4] = {-127, 127, -127, 127};
            std::copy(range, range + 4, t->lab_range);
        } else if (photometric == PHOTOMETRIC_ITULAB) {
            t->colour_detail |= kTiffDetailSignedLab;
            const int range[4] = {-85, 85, -75, 124};
            std::copy(range, range + 4, t->lab_range);
        }
        break;
    }
    default:
        KV_PDF_RAISE(kTiffReaderFunction, kPdfErrorTiffFormat);
    }
    if (t->planar == PLANARCONFIG_SEPARATE) {
        t->colour_detail |= kTiffDetailSeparatePlanes;
        // The planar path copies whole bytes, one per sample, and read_ycbcr expects its samples
        // packed together; neither fits other planar layouts.
        if (t->bits_per_component != 8 || (t->colour_detail & kTiffDetailYCbCr))
            KV_PDF_RAISE(kTiffReaderFunction, kPdfErrorTiffFormat);
    }

    // Tiles, or one tile of the whole stripped page.
    t->tiled = TIFFIsTiled(_tiff) != 0;
    if (t->tiled) {
        TIFFGetField(_tiff, TIFFTAG_TILEWIDTH, &t->tile_width);
        TIFFGetField(_tiff, TIFFTAG_TILELENGTH, &t->tile_height);
        // Tile widths are multiples of 16: every tile row starts on a byte.
        if (t->tile_width == 0 || t->tile_height == 0 || t->tile_width % 16 ||
            static_cast<double>(t->tile_width) * t->tile_height * 4 > static_cast<double>(kMaxAlloc))
            KV_PDF_RAISE(kTiffReaderFunction, kPdfErrorTiffFormat);
    } else {
        // A stripped page counts as a single tile, however many strips it has, so tile 0 is its
        // only valid number.
        t->tile_width = t->image_width;
        t->tile_height = t->image_height;
    }
    // Rounded up so that a partial tile counts: 1000 pixels in tiles of 256 give 1255 / 256 = 4.
    t->tiles_across = (t->image_width + t->tile_width - 1) / t->tile_width;
    t->tiles_down = (t->image_height + t->tile_height - 1) / t->tile_height;
    // The tiles of one plane. With separate planes the file holds this many for each sample.
    t->tile_count = t->tiles_across * t->tiles_down;

    // Resolution: without a unit or a value, 72 pixels an inch.
    float x_res = 0, y_res = 0;
    std::uint16_t unit = RESUNIT_INCH;
    TIFFGetFieldDefaulted(_tiff, TIFFTAG_RESOLUTIONUNIT, &unit);
    const bool has_x = TIFFGetField(_tiff, TIFFTAG_XRESOLUTION, &x_res) && std::isfinite(x_res) && x_res > 0;
    const bool has_y = TIFFGetField(_tiff, TIFFTAG_YRESOLUTION, &y_res) && std::isfinite(y_res) && y_res > 0;
    // Resolution per centimetre becomes per inch: 100 gives 254.
    const float scale = unit == RESUNIT_CENTIMETER ? 2.54f : 1.0f;
    // A missing vertical value follows the horizontal one, which keeps pixels square. The result
    // is above zero on each path, so the divisions below are sound.
    t->x_resolution = unit != RESUNIT_NONE && has_x ? x_res * scale : 72;
    t->y_resolution = unit != RESUNIT_NONE && has_y ? y_res * scale : t->x_resolution;
    t->orientation = orientation > 8 ? 0 : orientation;
    t->width = t->image_width;
    t->height = t->image_height;
    // A point is 1/72 inch: 2550 pixels at 300 an inch make 612 points.
    t->width_points = static_cast<float>(t->image_width) * 72 / t->x_resolution;
    t->height_points = static_cast<float>(t->image_height) * 72 / t->y_resolution;
    // Orientations 5 to 8 exchange rows and columns, so the displayed size is swapped. image_width
    // and image_height keep the stored layout, which tiles and decoding depend on.
    if (t->orientation > 4) {
        std::swap(t->width, t->height);
        std::swap(t->width_points, t->height_points);
    }

    // Stored bytes a PDF stream can take as they are: single units of
    // Group 4 bilevel or unpredicted Deflate samples of a PDF depth.
    const bool single = t->tiled || TIFFNumberOfStrips(_tiff) == 1;
    // The stored bytes must hold colour samples and nothing else, in one plane, and need no change
    // of sign or colour space before use.
    const bool as_stored = t->planar == PLANARCONFIG_CONTIG && t->extra_samples == 0 &&
                           !(t->colour_detail & (kTiffDetailSignedLab | kTiffDetailYCbCr));
    // One strip or tile is required because each is encoded by itself, and several streams joined
    // end to end would not decode as one.
    if (single && as_stored && compression == COMPRESSION_CCITTFAX4 && (t->colour_model & kTiffModelBilevel) &&
        t->samples_per_pixel == 1) {
        t->mode = kTiffModeCopy;
        t->filter = kTiffFilterGroup4;
    } else if (compression == COMPRESSION_ADOBE_DEFLATE || compression == COMPRESSION_DEFLATE) {
        // The filter is set even when the page cannot be copied; the mode alone says whether the
        // stored bytes may be used.
        t->filter = kTiffFilterDeflate;
        // A predictor other than 1 means the inflated bytes are differences between neighbours,
        // not samples.
        if (single && as_stored && predictor == 1 && has_page_depth(t->bits_per_component))
            t->mode = kTiffModeCopy;
    } else if (t->samples_per_pixel == 1 && t->bits_per_component == 1) {
        // One-bit pages from other codecs get the Group 4 filter without copy mode, so their
        // stored bytes are not passed on.
        t->filter = kTiffFilterGroup4;
    }

    std::uint16_t* tables[3] = {nullptr, nullptr, nullptr};
    if (TIFFGetField(_tiff, TIFFTAG_TRANSFERFUNCTION, &tables[0], &tables[1], &tables[2]) && tables[0]) {
        // Colour pages have a table per channel, gray pages a single one; pointers libtiff did not
        // set are still null. Tables are appended one after another: three at 8 bits make 768
        // entries.
        t->transfer_kind = colour > 1 && tables[1] && tables[2] ? 3 : 1;
        const std::size_t entries = std::size_t{1} << t->bits_per_component;
        for (int i = 0; i < t->transfer_kind; ++i)
            t->transfer.insert(t->transfer.end(), tables[i], tables[i] + entries);
    }
    read_colour(_tiff, *t);
    // Published only now that the description is complete, with _selected set last. An exception
    // anywhere above leaves no half-filled page behind.
    _info = std::move(t);
    _selected = page;
}

PsTiffPageInfo CPsTiffReader::read_page_info(int page)
{
    select(page);
    // A copy, which stays valid after another page is selected.
    return *_info;
}

// Works from info alone, without libtiff. In a 1000 by 600 image with tiles of 256 by 256, four
// across, tile 7 starts at x 768, y 256 and is 232 by 256 pixels.
PsTiffTile CPsTiffReader::tile_geometry(const PsTiffPageInfo& info, std::uint32_t tile)
{
    if (info.tiles_across == 0 || tile >= info.tile_count)
        KV_PDF_RAISE(kTiffReaderFunction, kPdfErrorMalformedInput);
    PsTiffTile g;
    g.x = tile % info.tiles_across * info.tile_width;
    g.y = tile / info.tiles_across * info.tile_height;
    g.width = std::min(info.tile_width, info.image_width - g.x);
    g.height = std::min(info.tile_height, info.image_height - g.y);
    // True when the tile is cut short, not merely when it is the last in its row: if the image
    // ends exactly on a tile border, the flag stays false.
    g.right_edge = g.width != info.tile_width;
    g.bottom_edge = g.height != info.tile_height;
    return g;
}

std::size_t CPsTiffReader::get_raw_tile_size(int page, std::uint32_t tile)
{
    select(page);
    if (tile >= _info->tile_count)
        KV_PDF_RAISE(kTiffReaderFunction, kPdfErrorMalformedInput);
    int err = 0;
    // On a stripped page this measures strip 0, which is the whole page only when there is one
    // strip, as copy mode requires.
    const std::uint64_t size = TIFFGetStrileByteCountWithErr(_tiff, _info->tile_count < 2 ? 0 : tile, &err);
    if (err)
        KV_PDF_RAISE(kTiffReaderFunction, kPdfErrorReadTiff);
    return checked_size(size);
}

std::size_t CPsTiffReader::read_raw_tile(int page, std::uint32_t tile, std::uint8_t* buffer, std::size_t size)
{
    // Also selects the page and checks the tile number, so _info is current for the lines below.
    const std::size_t stored = get_raw_tile_size(page, tile);
    check_buffer(buffer, size, stored);
    const tmsize_t got = _info->tiled ? TIFFReadRawTile(_tiff, tile, buffer, static_cast<tmsize_t>(stored))
                                      : TIFFReadRawStrip(_tiff, 0, buffer, static_cast<tmsize_t>(stored));
    if (got != static_cast<tmsize_t>(stored))
        KV_PDF_RAISE(kTiffReaderFunction, kPdfErrorReadTiff);
    // Raw reads skip libtiff's own bit reordering, so it is done here: 0x01 becomes 0x80, and
    // callers get the high bit first.
    if (_info->fill_order == FILLORDER_LSB2MSB)
        TIFFReverseBits(buffer, got);
    return stored;
}

// The buffer size read_encoded_tile needs for any tile of the page. Edge tiles count in full,
// because libtiff decodes their padding as well.
std::size_t CPsTiffReader::get_encoded_tile_size(int page)
{
    select(page);
    const PsTiffPageInfo& t = *_info;
    const std::uint64_t pixels = static_cast<std::uint64_t>(t.tile_width) * t.tile_height;
    // These pages are converted to three bytes a pixel, which has nothing to do with the packed
    // size libtiff would report.
    if ((t.colour_detail & kTiffDetailYCbCr) && t.compression != COMPRESSION_JPEG)
        return checked_size(pixels * 3);
    std::uint64_t size = t.tiled ? static_cast<std::uint64_t>(std::max<tmsize_t>(TIFFTileSize(_tiff), 0))
                                 : static_cast<std::uint64_t>(std::max<tmsize_t>(TIFFScanlineSize(_tiff), 0)) *
                                       t.image_height;
    // With separate planes libtiff's sizes cover one plane: 100 by 50 pixels with three 8-bit
    // samples give 100 * 50 * 3 = 15000.
    if (t.planar == PLANARCONFIG_SEPARATE)
        size *= static_cast<std::uint64_t>(t.samples_per_pixel);
    return checked_size(size);
}

// Joins decoded strips in the buffer until count strips are read or the buffer is full. Missing
// data is not an error: the rest keeps what the caller put there, so callers zero the buffer
// first.
std::size_t CPsTiffReader::read_strips(std::uint32_t first, std::uint32_t count, std::uint8_t* buffer,
                                       std::size_t size)
{
    std::size_t at = 0;
    for (std::uint32_t i = 0; i < count && at < size; ++i) {
        const tmsize_t got = TIFFReadEncodedStrip(_tiff, first + i, buffer + at, static_cast<tmsize_t>(size - at));
        if (got < 0)
            KV_PDF_RAISE(kTiffReaderFunction, kPdfErrorReadTiff);
        at += static_cast<std::size_t>(got);
    }
    if (at < size)
        ps_log(PsLogLevel::Warning, "TIFF page shorter than its size: the rest stays blank");
    return at;
}

std::size_t CPsTiffReader::read_ycbcr(const PsTiffPageInfo& t, std::uint32_t tile, std::uint8_t* buffer,
                                      std::size_t size)
{
    std::uint16_t h = 2, v = 2;
    TIFFGetFieldDefaulted(_tiff, TIFFTAG_YCBCRSUBSAMPLING, &h, &v);
    if ((h != 1 && h != 2 && h != 4) || (v != 1 && v != 2 && v != 4))
        KV_PDF_RAISE(kTiffReaderFunction, kPdfErrorTiffFormat);
    // Units of h x v luma samples followed by one Cb and one Cr.
    const std::uint32_t width = t.tile_width, height = t.tile_height;
    // Partial units count in full. A width of 5 and height of 3 at 2 x 2 give 3 units across and 2
    // down, each of 4 + 2 bytes, 36 in total.
    const std::size_t across = (width + h - 1) / h;
    const std::size_t unit = static_cast<std::size_t>(h) * v + 2;
    const std::size_t unit_rows = (height + v - 1) / v;
    // Starts zeroed, so a page with missing strips still converts from defined values.
    std::vector<std::uint8_t> stored(checked_size(static_cast<std::uint64_t>(across) * unit * unit_rows));
    if (t.tiled) {
        if (TIFFReadEncodedTile(_tiff, tile, stored.data(), static_cast<tmsize_t>(stored.size())) < 0)
            KV_PDF_RAISE(kTiffReaderFunction, kPdfErrorReadTiff);
    } else {
        read_strips(0, TIFFNumberOfStrips(_tiff), stored.data(), stored.size());
    }
    float* luma = nullptr;
    float* reference = nullptr;
    TIFFGetFieldDefaulted(_tiff, TIFFTAG_YCBCRCOEFFICIENTS, &luma);
    TIFFGetFieldDefaulted(_tiff, TIFFTAG_REFERENCEBLACKWHITE, &reference);
    // luma[1] is the green coefficient, by which the conversion divides.
    if (!luma || !reference || luma[1] == 0)
        KV_PDF_RAISE(kTiffReaderFunction, kPdfErrorTiffFormat);
    // The conversion's tables follow its header, as libtiff lays them out.
    const std::size_t header = (sizeof(TIFFYCbCrToRGB) + sizeof(long) - 1) / sizeof(long) * sizeof(long);
    // Room for the header, 256 * 4 clamp bytes, two int tables and three 32-bit tables, which
    // TIFFYCbCrToRGBInit fills in place. Elements of 64 bits keep the block aligned, and the
    // vector frees it when something below raises.
    std::vector<std::uint64_t> state((header + 4 * 256 + 2 * 256 * sizeof(int) + 3 * 256 * sizeof(std::int32_t)) /
                                         sizeof(std::uint64_t) +
                                     1);
    auto* convert = reinterpret_cast<TIFFYCbCrToRGB*>(state.data());
    if (TIFFYCbCrToRGBInit(convert, luma, reference) < 0)
        KV_PDF_RAISE(kTiffReaderFunction, kPdfErrorTiffFormat);
    const std::size_t out_size = static_cast<std::size_t>(width) * height * 3;
    check_buffer(buffer, size, out_size);
    for (std::size_t row = 0; row < unit_rows; ++row)
        for (std::size_t u = 0; u < across; ++u) {
            const std::uint8_t* p = stored.data() + (row * across + u) * unit;
            // The chroma pair follows the luma samples: at 2 x 2 they are p[4] and p[5], shared by
            // four pixels.
            const std::int32_t cb = p[h * v], cr = p[h * v + 1];
            for (std::uint32_t j = 0; j < v; ++j)
                for (std::uint32_t i = 0; i < h; ++i) {
                    const std::size_t x = u * h + i, y = row * v + j;
                    // Units at the right and bottom may reach past the tile. With a width of 5,
                    // the third unit covers x 4 and 5, and 5 is dropped.
                    if (x >= width || y >= height)
                        continue;
                    std::uint32_t r = 0, g = 0, b = 0;
                    TIFFYCbCrtoRGB(convert, p[j * h + i], cb, cr, &r, &g, &b);
                    std::uint8_t* out = buffer + (y * width + x) * 3;
                    out[0] = static_cast<std::uint8_t>(r);
                    out[1] = static_cast<std::uint8_t>(g);
                    out[2] = static_cast<std::uint8_t>(b);
                }
        }
    return out_size;
}

std::size_t CPsTiffReader::read_encoded_tile(int page, std::uint32_t tile, std::uint8_t* buffer, std::size_t size)
{
    const std::size_t needed = get_encoded_tile_size(page);
    const PsTiffPageInfo& t = *_info;
    if (tile >= t.tile_count)
        KV_PDF_RAISE(kTiffReaderFunction, kPdfErrorMalformedInput);
    check_buffer(buffer, size, needed);
    // Zeroed so that parts the file does not supply hold 0 and not the caller's old bytes.
    std::memset(buffer, 0, needed);
    if ((t.colour_detail & kTiffDetailYCbCr) && t.compression != COMPRESSION_JPEG)
        return read_ycbcr(t, tile, buffer, needed);
    // The page is the tile here, so its strips are read in sequence from the first.
    if (!t.tiled)
        return read_strips(0, TIFFNumberOfStrips(_tiff), buffer, needed);
    const tmsize_t got = TIFFReadEncodedTile(_tiff, tile, buffer, static_cast<tmsize_t>(needed));
    if (got < 0)
        KV_PDF_RAISE(kTiffReaderFunction, kPdfErrorReadTiff);
    return static_cast<std::size_t>(got);
}

// Brings separate planes together into pixels with their samples side by side. Pages stored that
// way already go to read_encoded_tile unchanged.
std::size_t CPsTiffReader::read_encoded_sampled_tile(int page, std::uint32_t tile, std::uint8_t* buffer,
                                                     std::size_t size)
{
    const std::size_t needed = get_encoded_tile_size(page);
    const PsTiffPageInfo& t = *_info;
    if (t.planar != PLANARCONFIG_SEPARATE || t.samples_per_pixel == 1)
        return read_encoded_tile(page, tile, buffer, size);
    if (tile >= t.tile_count)
        KV_PDF_RAISE(kTiffReaderFunction, kPdfErrorMalformedInput);
    check_buffer(buffer, size, needed);
    // Planes are 8-bit: a plane's tile is its pixels, row after row.
    const std::size_t pixels = static_cast<std::size_t>(t.tile_width) * t.tile_height;
    const std::size_t samples = static_cast<std::size_t>(t.samples_per_pixel);
    std::vector<std::uint8_t> plane(pixels);
    // The planes' strips follow one another in the file: 12 strips and 3 samples make 4 a plane,
    // so sample 2 starts at strip 8.
    const std::uint32_t strips_per_plane = t.tiled ? 0 : TIFFNumberOfStrips(_tiff) / t.samples_per_pixel;
    for (std::size_t s = 0; s < samples; ++s) {
        // Cleared for each sample, otherwise a short plane would show the previous one's data.
        std::fill(plane.begin(), plane.end(), 0);
        if (t.tiled) {
            // Skips the tiles of the earlier planes: tile 5 of sample 2 with 12 tiles a plane is
            // number 29.
            const tmsize_t got = TIFFReadEncodedTile(_tiff, static_cast<std::uint32_t>(tile + s * t.tile_count),
                                                     plane.data(), static_cast<tmsize_t>(pixels));
            if (got < 0)
                KV_PDF_RAISE(kTiffReaderFunction, kPdfErrorReadTiff);
        } else {
            read_strips(static_cast<std::uint32_t>(s) * strips_per_plane, strips_per_plane, plane.data(), pixels);
        }
        // Sample s lands s bytes into its pixel: with 3 samples, pixel 10 of sample 1 goes to byte
        // 31.
        for (std::size_t i = 0; i < pixels; ++i)
            buffer[i * samples + s] = plane[i];
    }
    return pixels * samples;
}

// libtiff converts the whole page to 32-bit RGBA with the top row first. The buffer is counted in
// pixels. An unreadable part gives false and a warning, not an exception, and the pixels libtiff
// did not write stay 0.
bool CPsTiffReader::read_image_oriented_tile(int page, std::uint32_t* buffer, std::size_t pixels)
{
    select(page);
    const PsTiffPageInfo& t = *_info;
    if (t.tiled)
        KV_PDF_RAISE(kTiffReaderFunction, kPdfErrorTiffFormat);
    check_buffer(buffer, pixels, static_cast<std::size_t>(t.image_width) * t.image_height);
    std::fill(buffer, buffer + static_cast<std::size_t>(t.image_width) * t.image_height, 0u);
    const bool whole =
        TIFFReadRGBAImageOriented(_tiff, t.image_width, t.image_height, buffer, ORIENTATION_TOPLEFT, 0) != 0;
    // The partial result is accepted, so the errors reported for it are cleared and cannot count
    // against a later call.
    _context.failed = false;
    if (!whole)
        ps_log(PsLogLevel::Warning, "TIFF page partly unreadable: read as far as it goes");
    return whole;
}

// Rewrites pixels in place and returns the bytes now in use. The first matching detail decides:
// YCbCr, then alpha, then signed Lab. With none of them the data stays as it is.
std::size_t CPsTiffReader::repack_pixels(const PsTiffPageInfo& info, unsigned detail, std::uint8_t* pixels,
                                         std::size_t bytes)
{
    if (!pixels)
        KV_PDF_RAISE(kTiffReaderFunction, kPdfErrorMalformedInput);
    if (detail & kTiffDetailYCbCr) {
        // Four bytes become three by dropping the last. The write position never passes the read
        // position, so going forward is sound: 8 bytes in, 6 out.
        const std::size_t count = bytes / 4;
        for (std::size_t i = 0; i < count; ++i) {
            pixels[i * 3] = pixels[i * 4];
            pixels[i * 3 + 1] = pixels[i * 4 + 1];
            pixels[i * 3 + 2] = pixels[i * 4 + 2];
        }
        return count * 3;
    }
    if (detail & (kTiffDetailUnassociatedAlpha | kTiffDetailAssociatedAlpha)) {
        // 8-bit samples; the first extra sample is the alpha.
        const std::size_t n = static_cast<std::size_t>(info.samples_per_pixel);
        const std::size_t colour = static_cast<std::size_t>(info.colour_samples());
        // At least one colour sample and an alpha behind it are needed, or p[colour] would lie
        // outside the pixel.
        if (n < 2 || colour == 0 || colour >= n)
            KV_PDF_RAISE(kTiffReaderFunction, kPdfErrorMalformedInput);
        // When both alpha flags are given, the samples count as not premultiplied.
        const bool premultiplied = (detail & kTiffDetailUnassociatedAlpha) == 0;
        const bool inverted = info.photometric == PHOTOMETRIC_MINISWHITE;
        const std::size_t count = bytes / n;
        for (std::size_t i = 0; i < count; ++i) {
            const std::uint8_t* p = pixels + i * n;
            const unsigned a = p[colour];
            // The result is gathered here first, because the pixel's new place can overlap the
            // samples still being read.
            std::uint8_t out[4];
            for (std::size_t k = 0; k < colour; ++k) {
                // Values where 0 is white are turned round before blending. Both formulas then lay
                // the colour over white: alpha 0 gives 255, and alpha 128 with a colour of 200
                // gives 58112 / 255 = 227. The 127 rounds to the nearest value.
                const unsigned c = inverted ? 255u - p[k] : p[k];
                // Premultiplied colour never lies above its alpha.
                const unsigned value = premultiplied ? std::min(c, a) + (255u - a)
                                                     : (c * a + 255u * (255u - a) + 127u) / 255u;
                out[k] = static_cast<std::uint8_t>(std::min(255u, value));
            }
            std::memcpy(pixels + i * colour, out, colour);
        }
        return count * colour;
    }
    if (detail & kTiffDetailSignedLab) {
        for (std::size_t i = 0; i + 2 < bytes; i += 3) {
            // Flipping the top bit adds 128 to a signed byte: 0 becomes 128 and -1 (0xFF) becomes
            // 127. L* is left alone, and so is an incomplete pixel at the end.
            pixels[i + 1] ^= 0x80;
            pixels[i + 2] ^= 0x80;
        }
    }
    return bytes;
}
