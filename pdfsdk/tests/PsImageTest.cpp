// Raster images through the flat interface: creation, pixel access and the
// saves in every format, read back with the codecs' own decoders.
#include "PdfEngineTestSupport.h"
#include "PdfTestFiles.h"
#include "PsImageDecoders.h"

#include "api/pdf_exception.h"
#include "sdk/pdf_pdfsdk.h"
#include "render/ps_image.h"
#include "render/ps_image_utils.h"
#include "streams/ps_stream.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <tuple>

namespace ps_image_test {

namespace {

using namespace kv_test;

// Reads the whole stream from offset 0, whatever was written last. An empty stream gives an empty
// string without a read.
std::string contents(PsStream* stream)
{
    std::string data(static_cast<std::size_t>(PsStreamGetSize(stream)), '\0');
    if (!data.empty()) {
        EXPECT_TRUE(PsStreamRead(stream, 0, reinterpret_cast<uint8_t*>(data.data()), static_cast<int>(data.size())));
    }
    return data;
}

// Little-endian read for the BMP header checks; at + 3 must lie inside bytes, so callers assert
// the length first.
std::uint32_t le32(const std::string& bytes, std::size_t at)
{
    std::uint32_t v = 0;
    for (int i = 3; i >= 0; --i)
        v = (v << 8) | static_cast<std::uint8_t>(bytes[at + static_cast<std::size_t>(i)]);
    return v;
}

// Owns every image and stream that is put in its two lists. TearDown also runs when an ASSERT ends
// a test early, so tests need no clean-up of their own for them.
class PsImageTest : public testing::Test {
protected:
    void TearDown() override
    {
        for (PsImage* image : images)
            PsImageDestroy(image);
        for (PsStream* stream : streams)
            PsStreamDestroy(stream);
    }

    // A test card: pixel (x, y) is red x * 40, green y * 40, blue 200.
    PsImage* card(int width, int height, PsImageDIBFormat format = kImageDIBFormatArgb)
    {
        // Both sides must stay at 7 or below: 6 * 40 = 240 still fits a byte, while 7 * 40 = 280
        // would spill into the next channel. Pixel (2, 1) comes out as 0xFF5028C8.
        PsImage* image = PdfSDKCreateImage(GetPdfSDK(), width, height, format);
        if (!image)
            return nullptr;
        images.push_back(image);
        auto* engine = static_cast<CPsImage*>(image);
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x)
                engine->fill_rect(x, y, 1, 1, 0xFF000000u | (std::uint32_t(x * 40) << 16) | (std::uint32_t(y * 40) << 8) | 200u);
        return image;
    }
    // The stream belongs to the fixture, so the caller must not destroy it.
    PsMemoryStream* memory()
    {
        PsMemoryStream* stream = PdfSDKCreateMemStream(GetPdfSDK());
        streams.push_back(stream);
        return stream;
    }
    // x0 and y0 name the card pixel expected at the top left of a cut: with 1 and 2, pixel (0, 0)
    // should be red 40, green 80. A failed ASSERT leaves only this helper, and the calling test
    // goes on.
    static void expect_card(const RgbPixels& pixels, int width, int height, int tolerance, int x0 = 0, int y0 = 0)
    {
        ASSERT_EQ(pixels.width, width);
        ASSERT_EQ(pixels.height, height);
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x) {
                const std::uint8_t* p = pixels.at(x, y);
                EXPECT_NEAR(p[0], (x + x0) * 40, tolerance) << x << "," << y;
                EXPECT_NEAR(p[1], (y + y0) * 40, tolerance) << x << "," << y;
                EXPECT_NEAR(p[2], 200, tolerance) << x << "," << y;
            }
    }

    std::vector<PsImage*> images;
    std::vector<PsStream*> streams;
};

TEST_F(PsImageTest, CreationChecksSizeAndFormat)
{
    struct Case {
        int width, height;
        PsImageDIBFormat format;
        int code;
    };
    // Sides of zero or less and unknown formats have separate codes. The last case has valid sides
    // and a valid format, but 65536 * 65536 is 2^32 pixels, which overflows 32-bit arithmetic, and
    // it reports a third code.
    for (const Case& c : {Case{0, 10, kImageDIBFormatArgb, 3}, Case{10, -1, kImageDIBFormatRgb32, 3},
                          Case{10, 10, 0x018, 275}, Case{10, 10, 0, 275}, Case{65536, 65536, kImageDIBFormatArgb, 2}}) {
        EXPECT_EQ(PdfSDKCreateImage(GetPdfSDK(), c.width, c.height, c.format), nullptr);
        EXPECT_EQ(error_code(), c.code) << c.width << "x" << c.height;
    }
    PsImage* image = PdfSDKCreateImage(GetPdfSDK(), 3, 2, kImageDIBFormatRgb32);
    ASSERT_NE(image, nullptr);
    images.push_back(image);
    // Rgb32 takes four bytes a pixel just as Argb does: 3 * 4 = 12.
    EXPECT_EQ(static_cast<CPsImage*>(image)->get_stride(), 12);
}

TEST_F(PsImageTest, PointColourIsThePixelInsideAndBlackOutside)
{
    PsImage* image = card(4, 3);
    ASSERT_NE(image, nullptr);
    PdfRGB color{1, 1, 1};
    const PdfDevPoint inside{2, 1};
    PsImageGetPointColor(image, &inside, &color);
    EXPECT_EQ(color.r, 80);
    EXPECT_EQ(color.g, 40);
    EXPECT_EQ(color.b, 200);
    // The nearest points outside a 4 x 3 image: valid x runs from 0 to 3 and valid y from 0 to 2.
    for (const PdfDevPoint outside : {PdfDevPoint{-1, 0}, PdfDevPoint{4, 0}, PdfDevPoint{0, 3}}) {
        // Set back to a non-zero colour each time, so black can only come from the call having
        // written it.
        color = PdfRGB{1, 1, 1};
        PsImageGetPointColor(image, &outside, &color);
        EXPECT_EQ(color.r + color.g + color.b, 0);
    }
    PsImageGetPointColor(image, nullptr, &color);
    EXPECT_EQ(error_code(), kPdfErrorMalformedInput);
}

TEST_F(PsImageTest, BmpHasTheFileAndInfoHeaders)
{
    PsImage* image = card(2, 2);
    ASSERT_NE(image, nullptr);
    PsMemoryStream* stream = memory();
    const PdfImageParams bmp{kImageFormatBmp, 0};
    ASSERT_TRUE(PsImageSaveToStream(image, stream, &bmp));
    const std::string bytes = contents(stream);
    // 54 header bytes plus 2 * 2 pixels of 4 bytes make 70.
    ASSERT_EQ(bytes.size(), 70u);
    EXPECT_EQ(bytes.substr(0, 2), "BM");
    // The fields in turn: file size, offset of the pixels, size of the info header, width, height
    // and bits per pixel. They are read straight from the bytes so that a mistake shared with
    // decode_bmp would not hide.
    EXPECT_EQ(le32(bytes, 2), 70u);
    EXPECT_EQ(le32(bytes, 10), 54u);
    EXPECT_EQ(le32(bytes, 14), 40u);
    EXPECT_EQ(le32(bytes, 18), 2u);
    // The minus sign marks rows stored top down, which decode_bmp insists on.
    EXPECT_EQ(static_cast<std::int32_t>(le32(bytes, 22)), -2);
    EXPECT_EQ(static_cast<std::uint8_t>(bytes[28]), 32);
    const auto pixels = decode_bmp(bytes);
    ASSERT_TRUE(pixels);
    expect_card(*pixels, 2, 2, 0);
}

TEST_F(PsImageTest, EveryFormatSavesAndReloadsToAFile)
{
    TempDir dir;
    PsImage* image = card(5, 4);
    ASSERT_NE(image, nullptr);
    struct Case {
        PdfImageFormat format;
        const char* name;
        // Largest difference allowed per channel, 0 for the lossless formats. The 40 for JPEG is
        // one step of the card; at pixel (0, 0) red is 0 and blue 200, so swapped channels miss by
        // far more.
        int tolerance;
    };
    // JPEG halves the colour resolution: a channel swap still shows.
    for (const Case& c : {Case{kImageFormatPng, "card.png", 0}, Case{kImageFormatJpg, "card.jpg", 40},
                          Case{kImageFormatBmp, "card.bmp", 0}, Case{kImageFormatTiff, "card.tif", 0}}) {
        SCOPED_TRACE(c.name);
        const std::string path = dir.file(c.name);
        const PdfImageParams params{c.format, 95};
        ASSERT_TRUE(PsImageSave(image, wide(path).c_str(), &params)) << error_code();
        // Stays empty when the decoder refuses the file, which the ASSERT after the chain catches
        // for all formats alike.
        std::optional<RgbPixels> pixels;
        if (c.format == kImageFormatPng)
            pixels = decode_png(read_file(path));
        else if (c.format == kImageFormatJpg)
            pixels = decode_jpeg(read_file(path));
        else if (c.format == kImageFormatBmp)
            pixels = decode_bmp(read_file(path));
        else if (auto page = decode_tiff_file(path))
            pixels = page->pixels;
        ASSERT_TRUE(pixels);
        expect_card(*pixels, 5, 4, c.tolerance);
    }
    // Only the finished files are left: no temporary beside them.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.path()), std::filesystem::directory_iterator()), 4);
}

TEST_F(PsImageTest, SaveRectCutsTheNormalisedRectangle)
{
    TempDir dir;
    PsImage* image = card(6, 5);
    ASSERT_NE(image, nullptr);
    const PdfImageParams png{kImageFormatPng, 0};
    // Right and bottom are exclusive, so this covers 4 - 1 = 3 columns and 5 - 2 = 3 rows. The
    // backward one has its corners exchanged and must give the same cut.
    const PdfDevRect forward{1, 2, 4, 5};
    const PdfDevRect backward{4, 5, 1, 2};
    // Clipped to the 6 x 5 card, this leaves columns 1 to 5 and rows 2 to 4, hence 5 x 3 pixels.
    const PdfDevRect overhanging{1, 2, 40, 50};
    for (const PdfDevRect& rect : {forward, backward, overhanging}) {
        PsMemoryStream* stream = memory();
        ASSERT_TRUE(PsImageSaveRectToStream(image, stream, &png, &rect));
        const auto pixels = decode_png(contents(stream));
        ASSERT_TRUE(pixels);
        // Only the overhanging rectangle is five pixels wide; all three cuts begin at card pixel
        // (1, 2).
        expect_card(*pixels, rect.left == 1 && rect.right == 40 ? 5 : 3, 3, 0, 1, 2);
    }
    const std::string path = dir.file("cut.tif");
    const PdfImageParams tiff{kImageFormatTiff, 0};
    ASSERT_TRUE(PsImageSaveRect(image, wide(path).c_str(), &tiff, &forward));
    const auto page = decode_tiff_file(path);
    ASSERT_TRUE(page);
    expect_card(page->pixels, 3, 3, 0, 1, 2);
    // The page number tag belongs to multi-page files; saving a single image leaves it out.
    EXPECT_FALSE(page->has_page_number);

    // Starts beyond the 6 x 5 card, so clipping leaves nothing, and the save has to fail instead
    // of writing an empty image.
    const PdfDevRect outside{10, 10, 20, 20};
    EXPECT_FALSE(PsImageSaveRectToStream(image, memory(), &png, &outside));
    EXPECT_EQ(error_code(), kPdfErrorInvalidImage);
}

TEST_F(PsImageTest, PngAppendsAndJpegStartsOver)
{
    PsImage* image = card(3, 3);
    ASSERT_NE(image, nullptr);
    const PdfImageParams png{kImageFormatPng, 0};
    PsMemoryStream* twice = memory();
    ASSERT_TRUE(PsImageSaveToStream(image, twice, &png));
    // Copied before the second save, because the same stream is about to grow.
    const std::string first = contents(twice);
    ASSERT_TRUE(PsImageSaveToStream(image, twice, &png));
    EXPECT_EQ(contents(twice), first + first);
    // Colour type 2: RGB without alpha.
    EXPECT_EQ(static_cast<std::uint8_t>(first[25]), 2);

    const PdfImageParams jpg{kImageFormatJpg, 80};
    PsMemoryStream* jpegs = memory();
    ASSERT_TRUE(PsImageSaveToStream(image, jpegs, &jpg));
    const std::string one = contents(jpegs);
    ASSERT_TRUE(PsImageSaveToStream(image, jpegs, &jpg));
    // Equal to the first save alone: the second one replaced the earlier data where PNG added to
    // it.
    EXPECT_EQ(contents(jpegs), one);
}

TEST_F(PsImageTest, RawDataIsStrideTimesHeightAtThePosition)
{
    PsImage* image = card(3, 2);
    ASSERT_NE(image, nullptr);
    PsMemoryStream* stream = memory();
    const uint8_t prefix[] = {'x', 'y'};
    // Puts two bytes in front, so the test can tell writing at the current position from writing
    // at the start.
    ASSERT_TRUE(PsStreamWrite(stream, 0, prefix, 2));
    ASSERT_TRUE(PsImageSaveDataToStream(image, stream));
    const std::string bytes = contents(stream);
    // The prefix plus two rows with a stride of 3 * 4 = 12 bytes: 2 + 24 = 26.
    ASSERT_EQ(bytes.size(), 2u + 12u * 2u);
    EXPECT_EQ(std::memcmp(bytes.data() + 2, static_cast<CPsImage*>(image)->get_buffer(), 24), 0);
}

TEST_F(PsImageTest, FailuresReportTheirCodes)
{
    PsImage* image = card(2, 2);
    ASSERT_NE(image, nullptr);
    PsMemoryStream* stream = memory();
    struct Case {
        PdfImageFormat format;
        int code;
    };
    // EMF is a known format that cannot be saved this way and has its own code; the unknown format
    // and a bare number outside the tested formats share another.
    for (const Case& c : {Case{kImageFormatEmf, 4}, Case{kImageFormatUnknown, 271}, Case{6, 271}}) {
        const PdfImageParams params{c.format, 0};
        EXPECT_FALSE(PsImageSaveToStream(image, stream, &params));
        EXPECT_EQ(error_code(), c.code);
    }
    const PdfImageParams png{kImageFormatPng, 0};
    // Each missing argument is tried alone with the others valid, and the code is read straight
    // after the call, before the next one can replace it.
    EXPECT_FALSE(PsImageSaveToStream(image, nullptr, &png));
    EXPECT_EQ(error_code(), kPdfErrorMalformedInput);
    EXPECT_FALSE(PsImageSaveToStream(image, stream, nullptr));
    EXPECT_EQ(error_code(), kPdfErrorMalformedInput);
    EXPECT_FALSE(PsImageSaveRectToStream(image, stream, &png, nullptr));
    EXPECT_EQ(error_code(), kPdfErrorMalformedInput);
    EXPECT_FALSE(PsImageSave(image, nullptr, &png));
    EXPECT_EQ(error_code(), kPdfErrorMalformedInput);
    EXPECT_FALSE(PsImageSaveDataToStream(image, nullptr));
    EXPECT_EQ(error_code(), kPdfErrorMalformedInput);

    TempDir dir;
    // The folders in this path do not exist and the save does not create them, so the failure is
    // one of writing and not of arguments.
    const std::string missing_folder = dir.file("no/such/folder/card.png");
    EXPECT_FALSE(PsImageSave(image, wide(missing_folder).c_str(), &png));
    EXPECT_EQ(error_code(), kPdfErrorWriteData);
}

TEST_F(PsImageTest, AFailedFileSaveLeavesTheOldFile)
{
    TempDir dir;
    PsImage* image = card(2, 2);
    ASSERT_NE(image, nullptr);
    const std::string path = dir.file("card.png");
    // Both saves below aim at this file and fail for different reasons, one over the format and
    // one over an empty cut. Neither may touch its content or leave a second file in the folder.
    write_file(path, "old");
    const PdfImageParams emf{kImageFormatEmf, 0};
    EXPECT_FALSE(PsImageSave(image, wide(path).c_str(), &emf));
    const PdfDevRect outside{10, 10, 20, 20};
    const PdfImageParams png{kImageFormatPng, 0};
    EXPECT_FALSE(PsImageSaveRect(image, wide(path).c_str(), &png, &outside));
    EXPECT_EQ(read_file(path), "old");
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.path()), std::filesystem::directory_iterator()), 1);
}

TEST(PsImageUtilsTest, TiffPagesOfAMultiPageFileAreNumbered)
{
    TempDir dir;
    const std::string path = dir.file("pages.tif");
    auto* stream = CPdfSDK::instance().create_file_stream(path, kPsTruncate);
    ASSERT_NE(stream, nullptr);
    // Blue, green, red and white as 0xAARRGGBB. On a little-endian machine the first one lies in
    // memory as FF 00 00 FF, blue first, so the writer has to reorder the channels for TIFF.
    const std::uint32_t pixels[4] = {0xFF0000FFu, 0xFF00FF00u, 0xFFFF0000u, 0xFFFFFFFFu};
    TIFF* tiff = PsImageUtils::open_tiff(*stream, "w");
    // Stride 8, size 2 x 2, then the page index and the page count. The index counts from zero: 1
    // of 3 reads back as page number 2.
    PsImageUtils::add_tiff_page(tiff, reinterpret_cast<const std::uint8_t*>(pixels), 8, 2, 2, 1, 3);
    // The order matters: the TIFF handle still works on the stream while it closes, and the stream
    // has to be gone before the file is opened again by its path.
    PsImageUtils::close_tiff(tiff);
    CPdfSDK::instance().destroy_stream(stream);
    const auto page = decode_tiff_file(path);
    ASSERT_TRUE(page);
    EXPECT_TRUE(page->has_page_number);
    EXPECT_EQ(page->page_number, 2);
    EXPECT_EQ(page->page_count, 3);
    EXPECT_EQ(page->pixels.at(0, 0)[2], 255); // blue stays blue
    EXPECT_EQ(page->pixels.at(1, 1)[0], 255);
}

TEST(PsImageUtilsTest, AnEncodedStripBecomesAPageAsItIs)
{
    TempDir dir;
    const std::string path = dir.file("strip.tif");
    auto* stream = CPdfSDK::instance().create_file_stream(path, kPsTruncate);
    ASSERT_NE(stream, nullptr);
    // Two rows of three RGB pixels, stored without compression.
    const std::uint8_t rows[18] = {255, 0, 0, 0, 255, 0, 0, 0, 255, 10, 20, 30, 40, 50, 60, 70, 80, 90};
    TiffStripInfo info;
    // The strip goes in unconverted, so info has to describe the bytes as they are: 2 rows of 3
    // pixels with 3 samples make the 18 bytes passed below.
    info.samples_per_pixel = 3;
    info.photometric = PHOTOMETRIC_RGB;
    TIFF* tiff = PsImageUtils::open_tiff(*stream, "w");
    EXPECT_EQ(PsImageUtils::write_tiff_strip(tiff, rows, 18, 3, 2, info), 18);
    // Ends the page that the strip belongs to. The caller does this itself here, whereas the
    // add_tiff_page test needs no such step.
    TIFFWriteDirectory(tiff);
    PsImageUtils::close_tiff(tiff);
    CPdfSDK::instance().destroy_stream(stream);
    const auto page = decode_tiff_file(path);
    ASSERT_TRUE(page);
    ASSERT_EQ(page->pixels.width, 3);
    ASSERT_EQ(page->pixels.height, 2);
    EXPECT_EQ(std::memcmp(page->pixels.rgb.data(), rows, 18), 0);
}

TEST(PsImageUtilsTest, BytesThatAreNoTiffFailTheOpen)
{
    CPsMemoryStream* stream = CPdfSDK::instance().create_mem_stream();
    const std::uint8_t junk[] = {'n', 'o', 't', ' ', 'a', ' ', 't', 'i', 'f', 'f'};
    stream->write(junk, sizeof junk);
    // The second round shows that a failed open leaves the stream usable and fails in the same way
    // again.
    for (int round = 0; round < 2; ++round) {
        try {
            // open_tiff throws before close_tiff is reached; the close only matters if the junk
            // were accepted, so that the handle is not lost.
            PsImageUtils::close_tiff(PsImageUtils::open_tiff(*stream, "r"));
            ADD_FAILURE() << "opened";
        } catch (const PdfException& e) {
            EXPECT_EQ(e.get_error_code(), 1100);
        }
    }
    CPdfSDK::instance().destroy_stream(stream);
}

TEST(PsImageUtilsTest, WritersRefuseBadDimensions)
{
    CPsMemoryStream* stream = CPdfSDK::instance().create_mem_stream();
    // A single pixel is enough because the dimensions must be refused before any pixel is read;
    // the larger cases would otherwise run past it.
    const std::uint8_t pixel[4] = {};
    // The plus sign turns each lambda into a plain function pointer. Lambdas have distinct types,
    // and a braced list needs one common type to loop over.
    for (auto write : {+[](CPsStream& s, const std::uint8_t* p, int stride, int w, int h) { PsImageUtils::write_png(s, p, stride, w, h); },
                       +[](CPsStream& s, const std::uint8_t* p, int stride, int w, int h) { PsImageUtils::write_jpg(s, p, stride, w, h, 50); },
                       +[](CPsStream& s, const std::uint8_t* p, int stride, int w, int h) { PsImageUtils::write_bmp(s, p, stride, w, h, true); },
                       +[](CPsStream& s, const std::uint8_t* p, int stride, int w, int h) { PsImageUtils::write_tiff(s, p, stride, w, h); }}) {
        // In turn: a negative stride, no width, a negative height, a stride of 4 where two pixels
        // need 8, and a stride that fits its width but whose total of 400000 * 100000 bytes
        // exceeds 32 bits.
        for (const auto& [stride, w, h] : {std::tuple{-4, 1, 1}, std::tuple{4, 0, 1}, std::tuple{4, 1, -1},
                                           std::tuple{4, 2, 1}, std::tuple{400000, 100000, 100000}}) {
            try {
                write(*stream, pixel, stride, w, h);
                ADD_FAILURE() << stride << " " << w << " " << h;
            } catch (const PdfException& e) {
                EXPECT_EQ(e.get_error_code(), 272);
            }
        }
    }
    CPdfSDK::instance().destroy_stream(stream);
}

} // namespace

} // namespace ps_image_test
