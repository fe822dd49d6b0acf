// The TIFF reader over files the test writes with libtiff: page lists,
// descriptions, tile geometry, the reads and the repacking of pixels.
#include "PdfTestFiles.h"
#include "TiffFixtures.h"

#include "api/pdf_exception.h"
#include "render/ps_tiff_reader.h"
#include "sdk/pdf_pdfsdk.h"
#include "streams/ps_stream.h"

#include <gtest/gtest.h>
#include <tiffio.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

namespace ps_tiff_reader_test {

namespace {

using namespace kv_test;

// Keeps the streams and the readers built on them alive for the whole test, since some tests use
// several readers.
class PsTiffReaderTest : public testing::Test {
protected:
    void TearDown() override
    {
        // The readers work on the streams, so they go first.
        readers.clear();
        for (CPsStream* stream : streams)
            CPdfSDK::instance().destroy_stream(stream);
    }
    // Writes the bytes into an engine memory stream and builds a reader on it. The returned
    // reference stays valid when more readers are added, because the vector holds pointers and not
    // the readers themselves.
    CPsTiffReader& reader_of(const std::string& bytes)
    {
        CPsMemoryStream* stream = CPdfSDK::instance().create_mem_stream();
        stream->write(reinterpret_cast<const std::uint8_t*>(bytes.data()), static_cast<int>(bytes.size()));
        streams.push_back(stream);
        readers.push_back(std::make_unique<CPsTiffReader>(*stream));
        return *readers.back();
    }
    // Turns a thrown PdfException into its code. 0 means nothing was thrown, so a read that
    // wrongly succeeds fails the comparison; exceptions of other types pass through to the test
    // framework.
    template <typename F>
    static int code_of(F&& f)
    {
        try {
            f();
        } catch (const PdfException& e) {
            return e.get_error_code();
        }
        return 0;
    }

    TempDir dir;
    std::vector<CPsStream*> streams;
    std::vector<std::unique_ptr<CPsTiffReader>> readers;
};

TEST_F(PsTiffReaderTest, PagesAreListedByPageNumberWithoutReducedCopies)
{
    const Page plain{2, 2, 8, 1, PHOTOMETRIC_MINISBLACK, COMPRESSION_NONE, 1, 72, 0, 0, ramp(4)};
    // A negative number leaves the page number tag out, and a subfile of 0 leaves out the subfile
    // type.
    const auto numbered = [&](int number, int total, std::uint32_t subfile) {
        Page p = plain;
        // Captures by value, because it runs when the file is written, after this helper has
        // returned.
        p.more = [=](TIFF* tiff) {
            if (number >= 0)
                TIFFSetField(tiff, TIFFTAG_PAGENUMBER, static_cast<std::uint16_t>(number),
                             static_cast<std::uint16_t>(total));
            if (subfile)
                TIFFSetField(tiff, TIFFTAG_SUBFILETYPE, subfile);
        };
        return p;
    };
    struct Case {
        const char* name;
        std::vector<Page> pages;
        std::vector<int> directories; // the listed pages' directories, in order
    };
    // In the first row directory 0 carries page number 2 and directory 1 number 1, so the list
    // comes out as {1, 0}. Equal numbers keep their directory order.
    const std::vector<Case> cases = {
        {"page numbers turned round", {numbered(2, 2, 0), numbered(1, 2, 0)}, {1, 0}},
        {"reduced copy left out", {numbered(-1, 0, 0), numbered(-1, 0, FILETYPE_REDUCEDIMAGE), numbered(-1, 0, 0)}, {0, 2}},
        {"a mask without a page number left out", {numbered(-1, 0, FILETYPE_MASK), numbered(-1, 0, 0)}, {1}},
        {"equal numbers in directory order", {numbered(0, 0, 0), numbered(0, 0, 0), numbered(0, 0, 0)}, {0, 1, 2}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CPsTiffReader& reader = reader_of(tiff_of(dir, c.pages));
        // Returns the number of listed pages, not of directories: three directories with one
        // reduced copy give 2. The tests call it before they read a page.
        ASSERT_EQ(reader.read_top_level_info(), static_cast<int>(c.directories.size()));
        for (std::size_t i = 0; i < c.directories.size(); ++i)
            EXPECT_EQ(reader.read_page_info(static_cast<int>(i)).directory, c.directories[i]);
    }
}

TEST_F(PsTiffReaderTest, DescriptionsMapThePageOntoAPdfImage)
{
    // Three runs of 16 entries, red, green and blue, for the 4-bit palette. Being static, it can
    // be used by the lambda without a capture.
    static std::vector<std::uint16_t> map(16 * 3, 0x8000);
    const auto colour_map = [](TIFF* tiff) { TIFFSetField(tiff, TIFFTAG_COLORMAP, map.data(), map.data() + 16, map.data() + 32); };
    const auto extra = [](std::uint16_t kind) {
        return [kind](TIFF* tiff) { TIFFSetField(tiff, TIFFTAG_EXTRASAMPLES, 1, &kind); };
    };
    // A row of 2550 one-bit pixels takes 319 bytes, rounded up from 318.75. At 300 dpi the page is
    // 2550 / 300 * 72 = 612 points wide and 792 high.
    Page letter{2550, 3300, 1, 1, PHOTOMETRIC_MINISWHITE, COMPRESSION_CCITTFAX4, 1, 300, 0, 0,
                std::vector<std::uint8_t>(319 * 3300, 0)};
    Page palette{16, 2, 4, 1, PHOTOMETRIC_PALETTE, COMPRESSION_NONE, 1, 72, 0, 0, ramp(16)};
    palette.more = colour_map;
    // Tiles of 16 pixels need 3 across for 40 pixels and 2 down for 20, which makes the 6 tiles
    // expected below.
    Page tiled{40, 20, 8, 3, PHOTOMETRIC_RGB, COMPRESSION_ADOBE_DEFLATE, 1, 72, 16, 0, ramp(40 * 20 * 3)};
    Page straight{2, 1, 8, 4, PHOTOMETRIC_RGB, COMPRESSION_NONE, 1, 72, 0, 0, ramp(8)};
    straight.more = extra(EXTRASAMPLE_UNASSALPHA);
    Page lab{2, 1, 8, 3, PHOTOMETRIC_CIELAB, COMPRESSION_LZW, 1, 72, 0, 0, ramp(6)};
    Page planes{2, 2, 8, 3, PHOTOMETRIC_RGB, COMPRESSION_NONE, 1, 72, 0, 1, ramp(12), {}, PLANARCONFIG_SEPARATE};
    // At 100 pixels per centimetre, 254 pixels are 2.54 cm, which is one inch or 72 points, and
    // 127 pixels are 36. Taking the unit for inches would give about 183 points.
    Page centimetres{254, 127, 8, 1, PHOTOMETRIC_MINISBLACK, COMPRESSION_NONE, 1, 100, 0, 0, ramp(254 * 127)};
    centimetres.more = [](TIFF* tiff) { TIFFSetField(tiff, TIFFTAG_RESOLUTIONUNIT, RESUNIT_CENTIMETER); };
    Page turned{4, 2, 8, 1, PHOTOMETRIC_MINISBLACK, COMPRESSION_NONE, 1, 72, 0, 0, ramp(8)};
    // This orientation swaps rows and columns, so the stored 4 by 2 is described as 2 by 4, in
    // pixels and in points.
    turned.more = [](TIFF* tiff) { TIFFSetField(tiff, TIFFTAG_ORIENTATION, ORIENTATION_LEFTTOP); };
    struct Case {
        const char* name;
        Page page;
        unsigned model, detail;
        bool inverted;
        int mode, filter;
        std::uint32_t width, height, tiles;
        float points_width, points_height;
    };
    // Only the Group 4 page and the deflate tiles are expected in copy mode with a matching
    // filter. The other rows are decoded, and their filter is none.
    const std::vector<Case> cases = {
        {"letter at 300 dpi", letter, kTiffModelBilevel, 0, true, kTiffModeCopy, kTiffFilterGroup4, 2550, 3300, 1, 612,
         792},
        {"palette", palette, kTiffModelRgb | kTiffModelIndexed, 0, false, kTiffModeDecode, kTiffFilterNone, 16, 2, 1, 16, 2},
        {"deflate tiles", tiled, kTiffModelRgb, 0, false, kTiffModeCopy, kTiffFilterDeflate, 40, 20, 6, 40, 20},
        {"straight alpha", straight, kTiffModelRgb, kTiffDetailUnassociatedAlpha, false, kTiffModeDecode, kTiffFilterNone,
         2, 1, 1, 2, 1},
        {"signed lab", lab, kTiffModelLab, kTiffDetailSignedLab, false, kTiffModeDecode, kTiffFilterNone, 2, 1, 1, 2, 1},
        {"separate planes", planes, kTiffModelRgb, kTiffDetailSeparatePlanes, false, kTiffModeDecode, kTiffFilterNone, 2,
         2, 1, 2, 2},
        {"centimetres", centimetres, kTiffModelGray, 0, false, kTiffModeDecode, kTiffFilterNone, 254, 127, 1, 72, 36},
        {"turned", turned, kTiffModelGray, 0, false, kTiffModeDecode, kTiffFilterNone, 2, 4, 1, 2, 4},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CPsTiffReader& reader = reader_of(tiff_of(dir, {c.page}));
        ASSERT_EQ(reader.read_top_level_info(), 1);
        const PsTiffPageInfo info = reader.read_page_info(0);
        EXPECT_EQ(info.colour_model, c.model);
        EXPECT_EQ(info.colour_detail, c.detail);
        EXPECT_EQ(info.decode_inverted, c.inverted);
        EXPECT_EQ(info.mode, c.mode);
        EXPECT_EQ(info.filter, c.filter);
        EXPECT_EQ(info.width, c.width);
        EXPECT_EQ(info.height, c.height);
        EXPECT_EQ(info.tile_count, c.tiles);
        // The points come out of a floating-point division by the resolution, so they are compared
        // with a tolerance.
        EXPECT_NEAR(info.width_points, c.points_width, 0.01);
        EXPECT_NEAR(info.height_points, c.points_height, 0.01);
    }
}

TEST_F(PsTiffReaderTest, TilesAndTheirReads)
{
    const std::vector<std::uint8_t> rgb = ramp(40 * 20 * 3);
    Page tiled{40, 20, 8, 3, PHOTOMETRIC_RGB, COMPRESSION_LZW, 1, 72, 16, 0, rgb};
    CPsTiffReader& reader = reader_of(tiff_of(dir, {tiled}));
    reader.read_top_level_info();
    const PsTiffPageInfo info = reader.read_page_info(0);
    ASSERT_EQ(info.tiles_across, 3u);
    ASSERT_EQ(info.tiles_down, 2u);
    struct Geometry {
        std::uint32_t tile, x, y, width, height;
        bool right, bottom;
    };
    // Tiles are numbered row by row, three to a row. Tile 4 is column 1 of row 1, at x 16 and y
    // 16, and has 20 - 16 = 4 rows left; tile 2 starts at x 32 and has 40 - 32 = 8 columns left.
    // The flags mark the tiles that touch the right or bottom edge.
    for (const Geometry g : {Geometry{0, 0, 0, 16, 16, false, false}, Geometry{2, 32, 0, 8, 16, true, false},
                             Geometry{4, 16, 16, 16, 4, false, true}, Geometry{5, 32, 16, 8, 4, true, true}}) {
        SCOPED_TRACE(g.tile);
        const PsTiffTile t = CPsTiffReader::tile_geometry(info, g.tile);
        EXPECT_EQ(t.x, g.x);
        EXPECT_EQ(t.y, g.y);
        EXPECT_EQ(t.width, g.width);
        EXPECT_EQ(t.height, g.height);
        EXPECT_EQ(t.right_edge, g.right);
        EXPECT_EQ(t.bottom_edge, g.bottom);
    }
    // The decoded tile 4 holds its rows of the page, padded to 16 pixels.
    const std::size_t size = reader.get_encoded_tile_size(0);
    // The size is that of a full tile, 768 bytes, also for edge tiles whose geometry is cut to the
    // page.
    ASSERT_EQ(size, 16u * 16u * 3u);
    std::vector<std::uint8_t> tile(size);
    EXPECT_EQ(reader.read_encoded_tile(0, 4, tile.data(), tile.size()), size);
    // A tile row is 16 pixels of 3 bytes, so 48. In the page the same row starts at pixel (16 + y)
    // * 40 + 16. Only 4 rows are compared, since the page ends at row 20 and the rest is padding.
    for (std::size_t y = 0; y < 4; ++y)
        EXPECT_EQ(std::vector<std::uint8_t>(tile.begin() + static_cast<std::ptrdiff_t>(y * 48),
                                            tile.begin() + static_cast<std::ptrdiff_t>(y * 48 + 48)),
                  std::vector<std::uint8_t>(rgb.begin() + static_cast<std::ptrdiff_t>(((16 + y) * 40 + 16) * 3),
                                            rgb.begin() + static_cast<std::ptrdiff_t>(((16 + y) * 40 + 32) * 3)));
    // Reads check the buffer, the tile and the page; the oriented read
    // takes stripped pages only.
    std::vector<std::uint32_t> rgba(40 * 20);
    // One byte too few is refused. The next two lines ask for tile 6, where 0 to 5 exist, and for
    // a second page in a file of one.
    EXPECT_EQ(code_of([&] { reader.read_encoded_tile(0, 0, tile.data(), tile.size() - 1); }), kPdfErrorMalformedInput);
    EXPECT_EQ(code_of([&] { reader.read_encoded_tile(0, 6, tile.data(), tile.size()); }), kPdfErrorMalformedInput);
    EXPECT_EQ(code_of([&] { reader.read_page_info(1); }), kPdfErrorMalformedInput);
    EXPECT_EQ(code_of([&] { reader.read_image_oriented_tile(0, rgba.data(), rgba.size()); }), kPdfErrorTiffFormat);

    // Separate planes come interleaved; the oriented read gives RGBA.
    Page planes{3, 2, 8, 3, PHOTOMETRIC_RGB, COMPRESSION_NONE, 1, 72, 0, 1, ramp(18), {}, PLANARCONFIG_SEPARATE};
    CPsTiffReader& separate = reader_of(tiff_of(dir, {planes}));
    separate.read_top_level_info();
    std::vector<std::uint8_t> pixels(separate.get_encoded_tile_size(0));
    // 3 by 2 pixels with 3 samples each: the size covers the three planes together.
    ASSERT_EQ(pixels.size(), 18u);
    EXPECT_EQ(separate.read_encoded_sampled_tile(0, 0, pixels.data(), pixels.size()), 18u);
    // The fixture's data is interleaved, so getting the same ramp back shows that the planes were
    // woven together in the right order.
    EXPECT_EQ(pixels, ramp(18));
    EXPECT_TRUE(separate.read_image_oriented_tile(0, rgba.data(), rgba.size()));
    // Index 4 is the second pixel of the second row in a page 3 wide, so its samples start at byte
    // 12. If the rows came bottom up, as libtiff's plain RGBA read gives them, this would be a
    // pixel of the first row.
    EXPECT_EQ(TIFFGetR(rgba[4]), planes.data[12]);
    EXPECT_EQ(TIFFGetB(rgba[4]), planes.data[14]);
    // The file has no alpha sample, so the pixel must come out opaque.
    EXPECT_EQ(TIFFGetA(rgba[4]), 255u);
}

TEST_F(PsTiffReaderTest, RawTilesComeInTheirBitOrder)
{
    // 16 pixels of one bit make 2 bytes a row, for 8 rows.
    std::vector<std::uint8_t> bits(2 * 8);
    for (std::size_t i = 0; i < bits.size(); ++i)
        bits[i] = static_cast<std::uint8_t>(0x5A ^ (i * 29));
    for (const std::uint16_t order : {FILLORDER_MSB2LSB, FILLORDER_LSB2MSB}) {
        SCOPED_TRACE(order);
        Page page{16, 8, 1, 1, PHOTOMETRIC_MINISWHITE, COMPRESSION_CCITTFAX4, 1, 72, 0, 0, bits};
        page.more = [order](TIFF* tiff) { TIFFSetField(tiff, TIFFTAG_FILLORDER, order); };
        const std::string bytes = tiff_of(dir, {page});
        CPsTiffReader& reader = reader_of(bytes);
        reader.read_top_level_info();
        std::vector<std::uint8_t> raw(reader.get_raw_tile_size(0, 0));
        // The return value is the number of bytes read, which must equal the size announced
        // before.
        EXPECT_EQ(reader.read_raw_tile(0, 0, raw.data(), raw.size()), raw.size());
        // What libtiff stores, most significant bit first.
        TIFF* tiff = TIFFOpen(dir.file("fixture.tif").c_str(), "r");
        // The file tiff_of wrote is opened again, and the strip is read without decoding. libtiff
        // hands raw bytes out as stored, so for the least-significant-first file they are reversed
        // here before the comparison.
        std::vector<std::uint8_t> stored(raw.size());
        TIFFReadRawStrip(tiff, 0, stored.data(), static_cast<tmsize_t>(stored.size()));
        TIFFClose(tiff);
        if (order == FILLORDER_LSB2MSB)
            TIFFReverseBits(stored.data(), static_cast<tmsize_t>(stored.size()));
        EXPECT_EQ(raw, stored);
    }
}

// Repacking needs no file, only the page's description and a detail, so this test builds the
// descriptions by hand.
TEST(PsTiffReaderRepackTest, PixelsAreRepackedByTheirFirstDetail)
{
    PsTiffPageInfo rgba;
    rgba.samples_per_pixel = 4;
    rgba.extra_samples = 1;
    rgba.photometric = PHOTOMETRIC_RGB;
    // Copied from rgba, so extra_samples stays 1: one gray sample and one alpha.
    PsTiffPageInfo gray = rgba;
    gray.samples_per_pixel = 2;
    gray.photometric = PHOTOMETRIC_MINISWHITE;
    PsTiffPageInfo lab;
    lab.samples_per_pixel = 3;
    struct Case {
        const char* name;
        PsTiffPageInfo info;
        unsigned detail;
        std::vector<std::uint8_t> in, out;
    };
    // Over white, straight colour c with alpha a gives c * a / 255 + 255 - a: blue 255 at alpha
    // 128 gives 128 + 127 = 255, and the zeros give 127. Premultiplied colour just adds 255 - a,
    // so at alpha 100 the 10 becomes 165 while 255 + 155 stops at 255. Signed a and b move by 128,
    // 0x00 to 0x80 and 0xFF to 0x7F, and L stays.
    const std::vector<Case> cases = {
        {"ycbcr drops alpha", rgba, kTiffDetailYCbCr | kTiffDetailUnassociatedAlpha, {1, 2, 3, 4, 5, 6, 7, 8},
         {1, 2, 3, 5, 6, 7}},
        // Straight colour over white: opaque, clear, half.
        {"straight alpha", rgba, kTiffDetailUnassociatedAlpha, {255, 0, 0, 255, 255, 0, 0, 0, 0, 0, 255, 128},
         {255, 0, 0, 255, 255, 255, 127, 127, 255}},
        // Premultiplied: colour above its alpha cannot overflow.
        {"associated alpha", rgba, kTiffDetailAssociatedAlpha, {0, 0, 128, 128, 255, 200, 10, 100},
         {127, 127, 255, 255, 255, 165}},
        {"min-is-white gray", gray, kTiffDetailUnassociatedAlpha, {255, 255, 0, 0}, {0, 255}},
        {"signed lab", lab, kTiffDetailSignedLab, {50, 0x00, 0xFF, 60, 0x7F, 0x80}, {50, 0x80, 0x7F, 60, 0xFF, 0x00}},
        {"nothing to do", lab, 0, {1, 2, 3}, {1, 2, 3}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<std::uint8_t> pixels = c.in;
        // The pixels are rewritten in place and the new byte count is returned. Cutting the vector
        // to it drops the leftover tail: the 8 bytes of the first row become 6.
        pixels.resize(CPsTiffReader::repack_pixels(c.info, c.detail, pixels.data(), pixels.size()));
        EXPECT_EQ(pixels, c.out);
    }
}

TEST_F(PsTiffReaderTest, PagesThatCannotBecomeImagesAreRefused)
{
    // An 8-bit palette needs 256 entries for each of the three colours. They are zero because the
    // page is to be refused before its colours matter.
    static std::vector<std::uint16_t> map(256 * 3, 0);
    Page two_sample_palette{2, 1, 8, 2, PHOTOMETRIC_PALETTE, COMPRESSION_NONE, 1, 72, 0, 0, ramp(4)};
    two_sample_palette.more = [](TIFF* tiff) {
        TIFFSetField(tiff, TIFFTAG_COLORMAP, map.data(), map.data() + 256, map.data() + 512);
    };
    // Two bytes a sample, so 2 by 2 pixels take 8 bytes.
    Page sixteen{2, 2, 16, 1, PHOTOMETRIC_MINISBLACK, COMPRESSION_NONE, 1, 72, 0, 0, ramp(8)};
    Page other_inks{2, 1, 8, 4, PHOTOMETRIC_SEPARATED, COMPRESSION_NONE, 1, 72, 0, 0, ramp(8)};
    // Marks the four samples as inks other than the usual CMYK set, which leaves no known colour
    // model for them.
    other_inks.more = [](TIFF* tiff) { TIFFSetField(tiff, TIFFTAG_INKSET, INKSET_MULTIINK); };
    Page log_l{2, 1, 8, 1, PHOTOMETRIC_LOGL, COMPRESSION_NONE, 1, 72, 0, 0, ramp(2)};
    struct Case {
        const char* name;
        Page page;
        int code;
    };
    for (const Case& c : {Case{"palette of two samples", two_sample_palette, kPdfErrorTiffUnexpected},
                          Case{"16-bit", sixteen, kPdfErrorTiffFormat}, Case{"other inks", other_inks, kPdfErrorTiffFormat},
                          Case{"log luminance", log_l, kPdfErrorTiffFormat}}) {
        SCOPED_TRACE(c.name);
        CPsTiffReader& reader = reader_of(tiff_of(dir, {c.page}));
        // Such a page is still listed and counted. The refusal comes when its description is read,
        // so one unusable page does not stop the listing.
        ASSERT_EQ(reader.read_top_level_info(), 1);
        EXPECT_EQ(code_of([&] { reader.read_page_info(0); }), c.code);
    }
}

} // namespace

} // namespace ps_tiff_reader_test
