// Pages converted to multi-page TIFF, read back with libtiff, and image
// sizes read from PNG, JPEG and TIFF data.
#include "PdfCorpus.h"
#include "PdfEngineTestSupport.h"
#include "PdfMuPdfRender.h"
#include "PdfTestFiles.h"
#include "PsImageDecoders.h"

#include "kestrovapdfsdk.h"

#include <gtest/gtest.h>
#include <tiffio.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

namespace pdf_tiff_conversion_test {

namespace {

using namespace kv_test;

struct Directory {
    std::uint32_t width = 0;
    std::uint32_t height = 0;
    bool has_subfile = false;
    bool has_page_number = false;
    int page_number = 0;
    int page_count = 0;
    float x_resolution = 0;
    std::uint16_t unit = 0;
    std::uint16_t extra = 0xFFFF;
};

std::vector<Directory> directories(const std::string& path)
{
    std::vector<Directory> result;
    TIFF* tiff = TIFFOpen(path.c_str(), "r");
    if (!tiff)
        return result;
    do {
        Directory d;
        TIFFGetField(tiff, TIFFTAG_IMAGEWIDTH, &d.width);
        TIFFGetField(tiff, TIFFTAG_IMAGELENGTH, &d.height);
        std::uint32_t subfile = 0;
        d.has_subfile = TIFFGetField(tiff, TIFFTAG_SUBFILETYPE, &subfile) == 1 && subfile != 0;
        std::uint16_t number = 0;
        std::uint16_t count = 0;
        d.has_page_number = TIFFGetField(tiff, TIFFTAG_PAGENUMBER, &number, &count) == 1;
        d.page_number = number;
        d.page_count = count;
        TIFFGetField(tiff, TIFFTAG_XRESOLUTION, &d.x_resolution);
        TIFFGetField(tiff, TIFFTAG_RESOLUTIONUNIT, &d.unit);
        std::uint16_t extra_count = 0;
        std::uint16_t* extra = nullptr;
        if (TIFFGetField(tiff, TIFFTAG_EXTRASAMPLES, &extra_count, &extra) == 1 && extra_count == 1)
            d.extra = extra[0];
        result.push_back(d);
    } while (TIFFReadDirectory(tiff));
    TIFFClose(tiff);
    return result;
}

// A document whose page i is (100 + 10 i) x 50 points, so the TIFF page
// sizes tell which page was drawn.
PdfDoc* numbered_pages(int count)
{
    PdfDoc* doc = PdfSDKCreateDoc(GetPdfSDK());
    for (int i = 0; i < count; ++i) {
        const PdfRect box{0, 50, static_cast<float>(100 + 10 * i), 0};
        PdfPageRelease(PdfDocCreatePage(doc, i, &box));
    }
    return doc;
}

// As a C caller passes it: the TIFF conversion is a conversion.
PdfConversion* base(PdfTiffConversion* tiff)
{
    return reinterpret_cast<PdfConversion*>(tiff);
}

int always_cancel(void*)
{
    return 1;
}

class PdfTiffConversionTest : public testing::Test {
protected:
    void TearDown() override
    {
        for (PdfDoc* doc : docs)
            PdfDocClose(doc);
    }
    PdfTiffConversion* conversion_of(PdfDoc* doc)
    {
        docs.push_back(doc);
        return PdfDocCreateTiffConversion(doc);
    }

    TempDir dir;
    std::vector<PdfDoc*> docs;
};

TEST_F(PdfTiffConversionTest, ALetterPageBecomesPixelsOfTheResolution)
{
    struct Case {
        int dpi;
        std::uint32_t width, height;
    };
    for (const Case c : {Case{72, 612, 792}, Case{144, 1224, 1584}}) {
        PdfDoc* doc = PdfSDKCreateDoc(GetPdfSDK());
        const PdfRect letter{0, 792, 612, 0};
        PdfPageRelease(PdfDocCreatePage(doc, 0, &letter));
        PdfTiffConversion* tiff = conversion_of(doc);
        ASSERT_NE(tiff, nullptr);
        const PdfTiffParams params{c.dpi, kRenderAnnot};
        ASSERT_TRUE(PdfTiffConversionSetParams(tiff, &params));
        const std::string path = dir.file("letter.tif");
        ASSERT_TRUE(PdfConversionSave(base(tiff), wide(path).c_str(), nullptr, nullptr)) << error_code();
        const std::vector<Directory> pages = directories(path);
        ASSERT_EQ(pages.size(), 1u) << c.dpi;
        EXPECT_EQ(pages[0].width, c.width);
        EXPECT_EQ(pages[0].height, c.height);
        // One page: no page tags.
        EXPECT_FALSE(pages[0].has_subfile);
        EXPECT_FALSE(pages[0].has_page_number);
        EXPECT_FLOAT_EQ(pages[0].x_resolution, static_cast<float>(c.dpi));
        EXPECT_EQ(pages[0].unit, RESUNIT_INCH);
        EXPECT_EQ(pages[0].extra, EXTRASAMPLE_UNASSALPHA);
    }
}

TEST_F(PdfTiffConversionTest, PagesConvertInOrderOnceEach)
{
    struct Case {
        std::vector<int> added;
        std::vector<std::uint32_t> widths;
    };
    const std::vector<Case> cases = {
        {{}, {100, 110, 120, 130, 140, 150}}, // none added: every page
        {{5, 2}, {120, 150}},
        {{3, 3}, {130}},
    };
    for (const Case& c : cases) {
        PdfTiffConversion* tiff = conversion_of(numbered_pages(6));
        for (int index : c.added)
            ASSERT_TRUE(PdfConversionAddPage(base(tiff), index, nullptr, nullptr));
        const std::string path = dir.file("pages.tif");
        ASSERT_TRUE(PdfConversionSave(base(tiff), wide(path).c_str(), nullptr, nullptr)) << error_code();
        const std::vector<Directory> pages = directories(path);
        ASSERT_EQ(pages.size(), c.widths.size());
        for (std::size_t i = 0; i < pages.size(); ++i) {
            EXPECT_EQ(pages[i].width, c.widths[i]) << i;
            EXPECT_EQ(pages[i].has_page_number, pages.size() > 1);
            if (pages.size() > 1) {
                EXPECT_EQ(pages[i].page_number, static_cast<int>(i) + 1);
                EXPECT_EQ(pages[i].page_count, static_cast<int>(pages.size()));
                EXPECT_TRUE(pages[i].has_subfile);
            }
        }
    }
}

TEST_F(PdfTiffConversionTest, APageShowsNothingOfThePagesBeforeIt)
{
    // Pages of one size: a black one, then empty ones, enough for every
    // image the conversion takes turns with to be drawn again.
    const std::string black = "0 g 0 0 100 50 re f";
    const std::string path = dir.file("pages.pdf");
    constexpr int kEmpty = 6;
    std::vector<std::string> objects = {"<< /Type /Catalog /Pages 2 0 R >>", "",
                                        "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 100 50] /Contents 4 0 R >>",
                                        "<< /Length " + std::to_string(black.size()) + " >>\nstream\n" + black +
                                            "\nendstream"};
    std::string kids = "3 0 R";
    for (int i = 0; i < kEmpty; ++i) {
        objects.push_back("<< /Type /Page /Parent 2 0 R /MediaBox [0 0 100 50] >>");
        kids += " " + std::to_string(objects.size()) + " 0 R";
    }
    objects[1] = "<< /Type /Pages /Kids [" + kids + "] /Count " + std::to_string(kEmpty + 1) + " >>";
    write_file(path, make_pdf(objects));
    for (const int flags : {0, static_cast<int>(kRenderNoBackground)}) {
        SCOPED_TRACE(flags);
        PdfDoc* doc = PdfSDKOpenDoc(GetPdfSDK(), wide(path).c_str(), nullptr);
        ASSERT_NE(doc, nullptr);
        PdfTiffConversion* tiff = conversion_of(doc);
        const PdfTiffParams params{72, flags};
        ASSERT_TRUE(PdfTiffConversionSetParams(tiff, &params));
        const std::string out = dir.file("pages.tif");
        ASSERT_TRUE(PdfConversionSave(base(tiff), wide(out).c_str(), nullptr, nullptr)) << error_code();
        TIFF* read = TIFFOpen(out.c_str(), "r");
        ASSERT_NE(read, nullptr);
        for (int page = 1; page <= kEmpty; ++page) {
            SCOPED_TRACE(page);
            ASSERT_TRUE(TIFFSetDirectory(read, static_cast<tdir_t>(page)));
            std::vector<std::uint32_t> pixels(100 * 50);
            ASSERT_TRUE(TIFFReadRGBAImage(read, 100, 50, pixels.data(), 0));
            const std::uint32_t p = pixels[25 * 100 + 50];
            if (flags == 0)
                EXPECT_EQ(p, 0xFFFFFFFFu); // white, opaque
            else
                EXPECT_EQ(TIFFGetA(p), 0u); // nothing drawn
        }
        TIFFClose(read);
    }
}

TEST_F(PdfTiffConversionTest, AnotherReaderSeesThePageAsMuPdfDrawsIt)
{
    if (command_output("command -v tiff2rgba").empty())
        GTEST_SKIP() << "tiff2rgba missing";
    const std::string content = "1 0 0 rg 10 10 80 30 re f 0 0.5 1 rg 30 20 50 25 re f 0 g 2 w 5 5 m 95 45 l S";
    const std::string pdf = make_pdf({"<< /Type /Catalog /Pages 2 0 R >>", "<< /Type /Pages /Kids [3 0 R] /Count 1 >>",
                                      "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 100 50] /Contents 4 0 R >>",
                                      "<< /Length " + std::to_string(content.size()) + " >>\nstream\n" + content +
                                          "\nendstream"});
    const std::string path = dir.file("page.pdf");
    write_file(path, pdf);
    PdfDoc* doc = PdfSDKOpenDoc(GetPdfSDK(), wide(path).c_str(), nullptr);
    ASSERT_NE(doc, nullptr);
    const std::optional<Pixels> mupdf = mupdf_render(pdf);
    ASSERT_TRUE(mupdf);
    ASSERT_EQ(mupdf->w * mupdf->h, 100 * 50);
    PdfTiffConversion* tiff = conversion_of(doc);
    // The render flag that draws red first must not turn the colours round.
    for (const int flags : {int{kRenderAnnot}, kRenderAnnot | kRenderLimitedCache}) {
        SCOPED_TRACE(flags);
        const PdfTiffParams params{72, flags};
        ASSERT_TRUE(PdfTiffConversionSetParams(tiff, &params));
        const std::string out = dir.file("page.tif");
        ASSERT_TRUE(PdfConversionSave(base(tiff), wide(out).c_str(), nullptr, nullptr)) << error_code();
        const std::string rgba = dir.file("rgba.tif");
        ASSERT_EQ(std::system(("tiff2rgba -c none '" + out + "' '" + rgba + "'").c_str()), 0);
        TIFF* read = TIFFOpen(rgba.c_str(), "r");
        ASSERT_NE(read, nullptr);
        std::vector<std::uint32_t> pixels(100 * 50);
        ASSERT_TRUE(TIFFReadRGBAImageOriented(read, 100, 50, pixels.data(), ORIENTATION_TOPLEFT, 0));
        TIFFClose(read);
        int worst = 0;
        for (std::size_t i = 0; i < pixels.size(); ++i) {
            const std::uint32_t p = pixels[i];
            const int got[3] = {static_cast<int>(TIFFGetR(p)), static_cast<int>(TIFFGetG(p)),
                                static_cast<int>(TIFFGetB(p))};
            for (int c = 0; c < 3; ++c)
                worst = std::max(worst, std::abs(got[c] - mupdf->rgb[i * 3 + static_cast<std::size_t>(c)]));
        }
        EXPECT_LE(worst, 1);
    }
}

TEST_F(PdfTiffConversionTest, BadInputAndCancelFailWithTheirCodes)
{
    PdfTiffConversion* tiff = conversion_of(numbered_pages(2));
    EXPECT_FALSE(PdfTiffConversionSetParams(tiff, nullptr));
    EXPECT_EQ(error_code(), kPdfErrorMalformedInput);
    EXPECT_FALSE(PdfConversionAddPage(base(tiff), 2, nullptr, nullptr));
    EXPECT_EQ(error_code(), kPdfErrorMalformedInput);

    const std::string path = dir.file("kept.tif");
    write_file(path, "old");
    EXPECT_FALSE(PdfConversionSave(base(tiff), wide(path).c_str(), always_cancel, nullptr));
    EXPECT_EQ(error_code(), kPdfErrorCancelled);
    EXPECT_EQ(read_file(path), "old");

    const PdfTiffParams none{0, kRenderAnnot};
    ASSERT_TRUE(PdfTiffConversionSetParams(tiff, &none));
    EXPECT_FALSE(PdfConversionSave(base(tiff), wide(path).c_str(), nullptr, nullptr));
    EXPECT_EQ(error_code(), kPdfErrorMalformedInput);

    // A resolution whose raster could not be held fails before allocating.
    const PdfTiffParams huge{1000000, kRenderAnnot};
    ASSERT_TRUE(PdfTiffConversionSetParams(tiff, &huge));
    EXPECT_FALSE(PdfConversionSave(base(tiff), wide(path).c_str(), nullptr, nullptr));
    EXPECT_EQ(error_code(), kPdfErrorWriteImage);
    EXPECT_EQ(read_file(path), "old");
}

TEST_F(PdfTiffConversionTest, ATurnedPageComesOutUprightAsMuPdfDrawsIt)
{
    const std::filesystem::path corpus = corpus_dir();
    const std::string source = (corpus / "basic" / "pdfjs__hello_world_rotated.pdf").string();
    if (corpus.empty() || !std::filesystem::exists(source) || !have_mutool())
        GTEST_SKIP() << "corpus or mutool missing";
    PdfDoc* doc = PdfSDKOpenDoc(GetPdfSDK(), wide(source).c_str(), nullptr);
    ASSERT_NE(doc, nullptr);
    PdfTiffConversion* tiff = conversion_of(doc);
    ASSERT_TRUE(PdfConversionAddPage(base(tiff), 0, nullptr, nullptr));
    const std::string path = dir.file("turned.tif");
    ASSERT_TRUE(PdfConversionSave(base(tiff), wide(path).c_str(), nullptr, nullptr)) << error_code();
    const std::optional<TiffPage> page = decode_tiff_file(path);
    const std::optional<RgbPixels> expected = mutool_draw(dir, source);
    ASSERT_TRUE(page && expected);
    ASSERT_EQ(page->pixels.width, expected->width);
    ASSERT_EQ(page->pixels.height, expected->height);
    EXPECT_LE(differing_channels(page->pixels.rgb, expected->rgb), 0);
}

class PdfReadImageInfoTest : public testing::Test {
protected:
    void TearDown() override
    {
        for (PsStream* stream : streams)
            PsStreamDestroy(stream);
    }
    PsStream* stream_of(const std::string& bytes)
    {
        auto* stream = reinterpret_cast<PsStream*>(PdfSDKCreateMemStream(GetPdfSDK()));
        if (!bytes.empty())
            PsStreamWrite(stream, 0, reinterpret_cast<const uint8_t*>(bytes.data()), static_cast<int>(bytes.size()));
        streams.push_back(stream);
        return stream;
    }
    // A saved 3 x 2 image in format.
    std::string saved_image(PdfImageFormat format)
    {
        PsImage* image = PdfSDKCreateImage(GetPdfSDK(), 3, 2, kImageDIBFormatArgb);
        PsStream* stream = stream_of("");
        const PdfImageParams params{format, 90};
        EXPECT_TRUE(PsImageSaveToStream(image, stream, &params));
        PsImageDestroy(image);
        std::string bytes(static_cast<std::size_t>(PsStreamGetSize(stream)), '\0');
        PsStreamRead(stream, 0, reinterpret_cast<uint8_t*>(bytes.data()), static_cast<int>(bytes.size()));
        return bytes;
    }
    // A TIFF of one 1 x 1 directory per entry: its width, and whether it
    // is a reduced-resolution image.
    std::string tiff_of(const std::vector<std::pair<std::uint32_t, bool>>& dirs)
    {
        const std::string path = dir.file("made.tif");
        TIFF* tiff = TIFFOpen(path.c_str(), "w");
        for (const auto& [width, reduced] : dirs) {
            TIFFSetField(tiff, TIFFTAG_IMAGEWIDTH, width);
            TIFFSetField(tiff, TIFFTAG_IMAGELENGTH, 2u);
            TIFFSetField(tiff, TIFFTAG_BITSPERSAMPLE, 8);
            TIFFSetField(tiff, TIFFTAG_SAMPLESPERPIXEL, 1);
            TIFFSetField(tiff, TIFFTAG_PHOTOMETRIC, PHOTOMETRIC_MINISBLACK);
            if (reduced)
                TIFFSetField(tiff, TIFFTAG_SUBFILETYPE, FILETYPE_REDUCEDIMAGE);
            std::vector<std::uint8_t> row(width, 0x80);
            TIFFWriteScanline(tiff, row.data(), 0, 0);
            TIFFWriteScanline(tiff, row.data(), 1, 0);
            TIFFWriteDirectory(tiff);
        }
        TIFFClose(tiff);
        return read_file(path);
    }

    TempDir dir;
    std::vector<PsStream*> streams;
};

TEST_F(PdfReadImageInfoTest, SizesAndPageCountsByFormat)
{
    struct Case {
        const char* name;
        std::string bytes;
        PdfImageFormat format;
        PsImageInfo expected;
    };
    const std::vector<Case> cases = {
        {"png", saved_image(kImageFormatPng), kImageFormatPng, {3, 2, 1}},
        {"jpeg", saved_image(kImageFormatJpg), kImageFormatJpg, {3, 2, 1}},
        {"one-page tiff", tiff_of({{5, false}}), kImageFormatTiff, {5, 2, 1}},
        // Several pages: only the count.
        {"two-page tiff", tiff_of({{5, false}, {7, false}}), kImageFormatTiff, {0, 0, 2}},
        {"reduced images skipped", tiff_of({{8, false}, {4, true}}), kImageFormatTiff, {8, 2, 1}},
    };
    for (const Case& c : cases) {
        PsImageInfo info{-1, -1, -1};
        ASSERT_TRUE(PdfSDKReadImageInfo(GetPdfSDK(), stream_of(c.bytes), c.format, &info)) << c.name << error_code();
        EXPECT_EQ(info.width, c.expected.width) << c.name;
        EXPECT_EQ(info.height, c.expected.height) << c.name;
        EXPECT_EQ(info.page_count, c.expected.page_count) << c.name;
    }
}

TEST_F(PdfReadImageInfoTest, UnreadableDataFailsWithItsCode)
{
    struct Case {
        const char* name;
        std::string bytes;
        PdfImageFormat format;
        int code;
    };
    const std::string png = saved_image(kImageFormatPng);
    const std::vector<Case> cases = {
        {"jpeg garbage", "not a jpeg at all", kImageFormatJpg, kPdfErrorOpenImage},
        {"empty jpeg", "", kImageFormatJpg, kPdfErrorOpenImage},
        {"png garbage", "\x89PNG junk", kImageFormatPng, kPdfErrorOpenImage},
        {"png cut short", png.substr(0, 20), kImageFormatPng, kPdfErrorOpenImage},
        {"png read as jpeg", png, kImageFormatJpg, kPdfErrorOpenImage},
        {"tiff garbage", "II*\0garbage", kImageFormatTiff, kPdfErrorCreateTiff},
        {"bmp", "BM", kImageFormatBmp, kPdfErrorNotImplemented},
        {"unknown", "x", kImageFormatUnknown, kPdfErrorNotImplemented},
    };
    for (const Case& c : cases) {
        PsImageInfo info{};
        EXPECT_FALSE(PdfSDKReadImageInfo(GetPdfSDK(), stream_of(c.bytes), c.format, &info)) << c.name;
        EXPECT_EQ(error_code(), c.code) << c.name;
    }
    PsImageInfo info{};
    EXPECT_FALSE(PdfSDKReadImageInfo(GetPdfSDK(), nullptr, kImageFormatPng, &info));
    EXPECT_EQ(error_code(), kPdfErrorMalformedInput);
    EXPECT_FALSE(PdfSDKReadImageInfo(GetPdfSDK(), stream_of(png), kImageFormatPng, nullptr));
    EXPECT_EQ(error_code(), kPdfErrorMalformedInput);
}

} // namespace

} // namespace pdf_tiff_conversion_test
