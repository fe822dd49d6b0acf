// Image XObjects of TIFF pages the test writes with libtiff: what MuPDF
// reads back from them, how they are stored, and what is refused.
#include "PdfEngineTestSupport.h"
#include "PdfMuPdfRender.h"
#include "PdfTestFiles.h"
#include "TiffFixtures.h"

#include "kestrovapdfsdk.h"
#include "objects/pds_object.h"

#include <gtest/gtest.h>
#include <mupdf/pdf.h>
#include <tiffio.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>
#include <vector>

namespace pdf_tiff_x_object_test {

namespace {

using namespace kv_test;

class PdfTiffXObjectTest : public testing::Test {
protected:
    void SetUp() override { doc = PdfSDKCreateDoc(GetPdfSDK()); }
    void TearDown() override
    {
        for (PsStream* stream : streams)
            PsStreamDestroy(stream);
        PdfDocClose(doc);
    }
    PsStream* stream_of(const std::string& bytes)
    {
        auto* stream = reinterpret_cast<PsStream*>(PdfSDKCreateMemStream(GetPdfSDK()));
        if (!bytes.empty())
            PsStreamWrite(stream, 0, reinterpret_cast<const uint8_t*>(bytes.data()), static_cast<int>(bytes.size()));
        streams.push_back(stream);
        return stream;
    }
    CPdsObject* xobject(const std::string& bytes, int page = 0)
    {
        PdsStream* made = PdfDocCreateXObjectFromImage(doc, stream_of(bytes), kImageFormatTiff, page);
        return made ? pds_object_from_handle(reinterpret_cast<PdsObject*>(made)) : nullptr;
    }
    // The samples MuPDF decodes from image object num.
    static std::vector<std::uint8_t> samples(fz_context* ctx, pdf_document* pdf, int num)
    {
        std::vector<std::uint8_t> out;
        pdf_obj* ref = pdf_new_indirect(ctx, pdf, num, 0);
        fz_image* image = pdf_load_image(ctx, pdf, ref);
        pdf_drop_obj(ctx, ref);
        fz_pixmap* pix = fz_get_pixmap_from_image(ctx, image, nullptr, nullptr, nullptr, nullptr);
        for (int y = 0; y < pix->h; ++y)
            out.insert(out.end(), pix->samples + static_cast<std::size_t>(y) * pix->stride,
                       pix->samples + static_cast<std::size_t>(y) * pix->stride + pix->w * pix->n);
        fz_drop_pixmap(ctx, pix);
        fz_drop_image(ctx, image);
        return out;
    }

    // The page's samples, pixel rows top down, whether one image or a form
    // over tiles of the given side, as MuPDF decodes them.
    static std::vector<std::uint8_t> page_samples(CPdsObject* made, std::uint32_t width, std::uint32_t height,
                                                  std::uint32_t tile, int n)
    {
        fz_context* ctx = made->ctx();
        pdf_document* pdf = pdf_get_bound_document(ctx, made->obj());
        if (!pdf_name_eq(ctx, pdf_dict_get(ctx, made->obj(), PDF_NAME(Subtype)), PDF_NAME(Form)))
            return samples(ctx, pdf, made->id());
        std::vector<std::uint8_t> page(static_cast<std::size_t>(width) * height * static_cast<std::size_t>(n));
        const std::uint32_t across = (width + tile - 1) / tile;
        pdf_obj* images = pdf_dict_getp(ctx, made->obj(), "Resources/XObject");
        for (int i = 0; i < pdf_dict_len(ctx, images); ++i) {
            pdf_obj* image = pdf_dict_gets(ctx, images, ("Im" + std::to_string(i)).c_str());
            const std::vector<std::uint8_t> part = samples(ctx, pdf, pdf_to_num(ctx, image));
            const std::uint32_t x0 = static_cast<std::uint32_t>(i) % across * tile;
            const std::uint32_t y0 = static_cast<std::uint32_t>(i) / across * tile;
            const std::uint32_t w = std::min(tile, width - x0), h = std::min(tile, height - y0);
            if (part.size() != static_cast<std::size_t>(w) * h * static_cast<std::size_t>(n))
                return {};
            for (std::uint32_t y = 0; y < h; ++y)
                std::copy_n(part.begin() + static_cast<std::ptrdiff_t>(y * w * static_cast<std::uint32_t>(n)), w * static_cast<std::uint32_t>(n),
                            page.begin() + static_cast<std::ptrdiff_t>(((y0 + y) * width + x0) * static_cast<std::uint32_t>(n)));
        }
        return page;
    }

    TempDir dir;
    PdfDoc* doc = nullptr;
    std::vector<PsStream*> streams;
};

TEST_F(PdfTiffXObjectTest, PagesDecodeToTheirSourceSamples)
{
    const std::vector<std::uint8_t> rgb = ramp(40 * 40 * 3);
    std::vector<std::uint8_t> bilevel(3 * 2); // 16 x 3, min-is-white
    for (std::size_t i = 0; i < bilevel.size(); ++i)
        bilevel[i] = static_cast<std::uint8_t>(0xA5 ^ (i * 17));
    std::vector<std::uint8_t> bilevel_pixels; // as MuPDF reads them, 0 black
    for (int y = 0; y < 3; ++y)
        for (int x = 0; x < 16; ++x)
            bilevel_pixels.push_back((bilevel[static_cast<std::size_t>(y * 2 + x / 8)] >> (7 - x % 8)) & 1 ? 0 : 255);
    const std::vector<std::uint8_t> gray = ramp(5 * 2);
    std::vector<std::uint8_t> inverted;
    for (const std::uint8_t g : gray)
        inverted.push_back(static_cast<std::uint8_t>(255 - g));
    const std::vector<std::uint8_t> cmyk = ramp(3 * 2 * 4);
    struct Case {
        const char* name;
        Page page;
        const char* space;
        const char* filter;
        std::vector<std::uint8_t> want;
    };
    const std::vector<Case> cases = {
        {"stripped rgb", {40, 40, 8, 3, PHOTOMETRIC_RGB, COMPRESSION_NONE, 1, 72, 0, 7, rgb}, "DeviceRGB",
         "FlateDecode", rgb},
        {"deflate rgb, copied", {40, 40, 8, 3, PHOTOMETRIC_RGB, COMPRESSION_ADOBE_DEFLATE, 1, 72, 0, 0, rgb},
         "DeviceRGB", "FlateDecode", rgb},
        {"group 4 in one strip", {16, 3, 1, 1, PHOTOMETRIC_MINISWHITE, COMPRESSION_CCITTFAX4, 1, 72, 0, 0, bilevel},
         "DeviceGray", "CCITTFaxDecode", bilevel_pixels},
        {"group 4 in many strips",
         {16, 3, 1, 1, PHOTOMETRIC_MINISWHITE, COMPRESSION_CCITTFAX4, 1, 72, 0, 1, bilevel}, "DeviceGray",
         "FlateDecode", bilevel_pixels},
        {"min-is-white gray", {5, 2, 8, 1, PHOTOMETRIC_MINISWHITE, COMPRESSION_LZW, 1, 72, 0, 0, gray},
         "DeviceGray", "FlateDecode", inverted},
        {"cmyk", {3, 2, 8, 4, PHOTOMETRIC_SEPARATED, COMPRESSION_NONE, 1, 72, 0, 0, cmyk}, "DeviceCMYK",
         "FlateDecode", cmyk},
        {"separate planes", {40, 40, 8, 3, PHOTOMETRIC_RGB, COMPRESSION_LZW, 1, 72, 0, 7, rgb, {}, PLANARCONFIG_SEPARATE},
         "DeviceRGB", "FlateDecode", rgb},
        {"four-bit gray", {4, 1, 4, 1, PHOTOMETRIC_MINISBLACK, COMPRESSION_NONE, 1, 72, 0, 0, {0x0F, 0x8C}},
         "DeviceGray", "FlateDecode", {0x00, 0xFF, 0x88, 0xCC}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CPdsObject* made = xobject(tiff_of(dir, {c.page}));
        ASSERT_NE(made, nullptr) << error_code();
        fz_context* ctx = made->ctx();
        pdf_obj* obj = made->obj();
        EXPECT_TRUE(pdf_name_eq(ctx, pdf_dict_get(ctx, obj, PDF_NAME(Subtype)), PDF_NAME(Image)));
        EXPECT_STREQ(pdf_to_name(ctx, pdf_dict_get(ctx, obj, PDF_NAME(ColorSpace))), c.space);
        EXPECT_STREQ(pdf_to_name(ctx, pdf_dict_get(ctx, obj, PDF_NAME(Filter))), c.filter);
        if (std::string(c.filter) == "CCITTFaxDecode") {
            // Min-is-white Group 4 needs no Decode: BlackIs1 says it.
            EXPECT_FALSE(pdf_dict_get_bool(ctx, pdf_dict_get(ctx, obj, PDF_NAME(DecodeParms)), PDF_NAME(BlackIs1)));
            EXPECT_EQ(pdf_dict_get(ctx, obj, PDF_NAME(Decode)), nullptr);
        }
        EXPECT_EQ(samples(ctx, pdf_get_bound_document(ctx, obj), made->id()), c.want);
    }
}

TEST_F(PdfTiffXObjectTest, PalettePagesStayIndexedOverTheirColourMap)
{
    static std::vector<std::uint16_t> red(256), green(256), blue(256);
    for (std::size_t i = 0; i < 256; ++i) {
        red[i] = static_cast<std::uint16_t>(i * 257);
        green[i] = static_cast<std::uint16_t>((255 - i) * 257);
        blue[i] = static_cast<std::uint16_t>((i * 7 % 256) * 257);
    }
    const auto colour_map = [](TIFF* tiff) { TIFFSetField(tiff, TIFFTAG_COLORMAP, red.data(), green.data(), blue.data()); };
    const std::vector<std::uint8_t> indices = ramp(40 * 40);
    std::vector<std::uint8_t> nibbles(20 * 40); // 40 x 40 at 4 bits
    for (std::size_t i = 0; i < nibbles.size(); ++i)
        nibbles[i] = static_cast<std::uint8_t>(i * 29 + 3);
    struct Case {
        const char* name;
        Page page;
        int hival;
    };
    const std::vector<Case> cases = {
        {"stripped", {40, 40, 8, 1, PHOTOMETRIC_PALETTE, COMPRESSION_LZW, 1, 72, 0, 0, indices}, 255},
        {"four bits", {40, 40, 4, 1, PHOTOMETRIC_PALETTE, COMPRESSION_NONE, 1, 72, 0, 0, nibbles}, 15},
    };
    for (Case c : cases) {
        SCOPED_TRACE(c.name);
        c.page.more = colour_map;
        CPdsObject* made = xobject(tiff_of(dir, {c.page}));
        ASSERT_NE(made, nullptr) << error_code();
        fz_context* ctx = made->ctx();
        pdf_obj* space = pdf_dict_get(ctx, made->obj(), PDF_NAME(ColorSpace));
        ASSERT_TRUE(pdf_is_array(ctx, space));
        EXPECT_TRUE(pdf_name_eq(ctx, pdf_array_get(ctx, space, 0), PDF_NAME(Indexed)));
        EXPECT_TRUE(pdf_name_eq(ctx, pdf_array_get(ctx, space, 1), PDF_NAME(DeviceRGB)));
        EXPECT_EQ(pdf_array_get_int(ctx, space, 2), c.hival);
        std::vector<std::uint8_t> want;
        for (std::size_t i = 0; i < 40u * 40u; ++i) {
            const std::size_t index =
                c.page.bits == 8 ? indices[i] : (nibbles[i / 2] >> (i % 2 ? 0 : 4)) & 0x0F;
            for (const auto* channel : {&red, &green, &blue})
                want.push_back(static_cast<std::uint8_t>((*channel)[index] >> 8));
        }
        EXPECT_EQ(samples(ctx, pdf_get_bound_document(ctx, made->obj()), made->id()), want);
    }
}

TEST_F(PdfTiffXObjectTest, IndexedCmykPagesStayIndexedWithoutBlack)
{
    static std::vector<std::uint16_t> cyan(16), magenta(16), yellow(16);
    for (std::size_t i = 0; i < 16; ++i) {
        cyan[i] = static_cast<std::uint16_t>(i * 17 * 257);
        magenta[i] = static_cast<std::uint16_t>((255 - i * 17) * 257);
        yellow[i] = static_cast<std::uint16_t>((i * 5 % 16) * 17 * 257);
    }
    Page page{4, 2, 4, 1, PHOTOMETRIC_SEPARATED, COMPRESSION_NONE, 1, 72, 0, 0, {0x01, 0x23, 0x45, 0x67}};
    page.more = [](TIFF* tiff) {
        TIFFSetField(tiff, TIFFTAG_INDEXED, 1);
        TIFFSetField(tiff, TIFFTAG_COLORMAP, cyan.data(), magenta.data(), yellow.data());
    };
    CPdsObject* made = xobject(tiff_of(dir, {page}));
    ASSERT_NE(made, nullptr) << error_code();
    fz_context* ctx = made->ctx();
    pdf_obj* space = pdf_dict_get(ctx, made->obj(), PDF_NAME(ColorSpace));
    EXPECT_TRUE(pdf_name_eq(ctx, pdf_array_get(ctx, space, 0), PDF_NAME(Indexed)));
    EXPECT_TRUE(pdf_name_eq(ctx, pdf_array_get(ctx, space, 1), PDF_NAME(DeviceCMYK)));
    EXPECT_EQ(pdf_array_get_int(ctx, space, 2), 15);
    std::vector<std::uint8_t> want;
    for (std::size_t index = 0; index < 8; ++index)
        for (const auto* channel : {&cyan, &magenta, &yellow, static_cast<std::vector<std::uint16_t>*>(nullptr)})
            want.push_back(channel ? static_cast<std::uint8_t>((*channel)[index] >> 8) : 0);
    EXPECT_EQ(samples(ctx, pdf_get_bound_document(ctx, made->obj()), made->id()), want);
}

TEST_F(PdfTiffXObjectTest, TiledPagesBecomeOneImageATilePlacedByAForm)
{
    static std::vector<std::uint16_t> red(256), green(256), blue(256);
    for (std::size_t i = 0; i < 256; ++i) {
        red[i] = static_cast<std::uint16_t>(i * 257);
        green[i] = static_cast<std::uint16_t>((255 - i) * 257);
        blue[i] = static_cast<std::uint16_t>((i * 7 % 256) * 257);
    }
    struct Case {
        const char* name;
        Page page;
        int channels;                // samples a pixel as MuPDF decodes them
        const char* placement;       // the form's content
    };
    Page palette{40, 40, 8, 1, PHOTOMETRIC_PALETTE, COMPRESSION_ADOBE_DEFLATE, 1, 72, 16, 0, ramp(40 * 40)};
    palette.more = [](TIFF* tiff) { TIFFSetField(tiff, TIFFTAG_COLORMAP, red.data(), green.data(), blue.data()); };
    const char* three_by_three = "q\n16 0 0 16 0 24 cm\n/Im0 Do\nQ\nq\n16 0 0 16 16 24 cm\n/Im1 Do\nQ\n"
                                 "q\n8 0 0 16 32 24 cm\n/Im2 Do\nQ\nq\n16 0 0 16 0 8 cm\n/Im3 Do\nQ\n"
                                 "q\n16 0 0 16 16 8 cm\n/Im4 Do\nQ\nq\n8 0 0 16 32 8 cm\n/Im5 Do\nQ\n"
                                 "q\n16 0 0 8 0 0 cm\n/Im6 Do\nQ\nq\n16 0 0 8 16 0 cm\n/Im7 Do\nQ\n"
                                 "q\n8 0 0 8 32 0 cm\n/Im8 Do\nQ\n";
    const std::vector<Case> cases = {
        // Im0 and Im1 on the top row, Im2 and Im3 below them.
        {"2 x 2 deflate gray, copied",
         {32, 32, 8, 1, PHOTOMETRIC_MINISBLACK, COMPRESSION_ADOBE_DEFLATE, 1, 72, 16, 0, ramp(32 * 32)}, 1,
         "q\n16 0 0 16 0 16 cm\n/Im0 Do\nQ\nq\n16 0 0 16 16 16 cm\n/Im1 Do\nQ\n"
         "q\n16 0 0 16 0 0 cm\n/Im2 Do\nQ\nq\n16 0 0 16 16 0 cm\n/Im3 Do\nQ\n"},
        {"rgb with edge tiles", {40, 40, 8, 3, PHOTOMETRIC_RGB, COMPRESSION_NONE, 1, 72, 16, 0, ramp(40 * 40 * 3)}, 3,
         three_by_three},
        // libtiff's RGBA reading fails on tiles like these: they stay indices.
        {"palette", palette, 3, three_by_three},
        {"separate planes",
         {40, 40, 8, 3, PHOTOMETRIC_RGB, COMPRESSION_NONE, 1, 72, 16, 0, ramp(40 * 40 * 3), {}, PLANARCONFIG_SEPARATE},
         3, three_by_three},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CPdsObject* made = xobject(tiff_of(dir, {c.page}));
        ASSERT_NE(made, nullptr) << error_code();
        fz_context* ctx = made->ctx();
        pdf_document* pdf = pdf_get_bound_document(ctx, made->obj());
        pdf_obj* form = made->obj();
        ASSERT_TRUE(pdf_name_eq(ctx, pdf_dict_get(ctx, form, PDF_NAME(Subtype)), PDF_NAME(Form)));
        fz_buffer* content = pdf_load_stream_number(ctx, pdf, made->id());
        unsigned char* bytes = nullptr;
        const std::size_t size = fz_buffer_storage(ctx, content, &bytes);
        EXPECT_EQ(std::string(reinterpret_cast<const char*>(bytes), size), c.placement);
        fz_drop_buffer(ctx, content);
        // Each tile holds its part of the page.
        pdf_obj* images = pdf_dict_getp(ctx, form, "Resources/XObject");
        const std::uint32_t across = (c.page.width + 15) / 16;
        for (int i = 0; i < pdf_dict_len(ctx, images); ++i) {
            SCOPED_TRACE(i);
            pdf_obj* image = pdf_dict_gets(ctx, images, ("Im" + std::to_string(i)).c_str());
            ASSERT_TRUE(pdf_is_stream(ctx, image));
            const std::uint32_t x0 = (static_cast<std::uint32_t>(i) % across) * 16, y0 = (static_cast<std::uint32_t>(i) / across) * 16;
            const std::uint32_t w = std::min(16u, c.page.width - x0), h = std::min(16u, c.page.height - y0);
            EXPECT_EQ(pdf_dict_get_int(ctx, image, PDF_NAME(Width)), static_cast<int>(w));
            EXPECT_EQ(pdf_dict_get_int(ctx, image, PDF_NAME(Height)), static_cast<int>(h));
            std::vector<std::uint8_t> want;
            for (std::uint32_t y = y0; y < y0 + h; ++y)
                for (std::uint32_t x = x0; x < x0 + w; ++x) {
                    if (c.page.photometric == PHOTOMETRIC_PALETTE) {
                        const std::size_t index = c.page.data[y * c.page.width + x];
                        for (const auto* channel : {&red, &green, &blue})
                            want.push_back(static_cast<std::uint8_t>((*channel)[index] >> 8));
                        continue;
                    }
                    for (int k = 0; k < c.channels; ++k)
                        want.push_back(c.page.data[(y * c.page.width + x) * static_cast<std::uint32_t>(c.channels) +
                                                   static_cast<std::uint32_t>(k)]);
                }
            EXPECT_EQ(samples(ctx, pdf, pdf_to_num(ctx, image)), want);
            if (c.page.compression == COMPRESSION_ADOBE_DEFLATE && c.page.photometric != PHOTOMETRIC_PALETTE) {
                // Whole Deflate tiles keep their stored bytes.
                TIFF* stored = TIFFOpen(dir.file("fixture.tif").c_str(), "r");
                std::vector<std::uint8_t> raw(64 * 1024);
                const tmsize_t length = TIFFReadRawTile(stored, static_cast<std::uint32_t>(i), raw.data(),
                                                        static_cast<tmsize_t>(raw.size()));
                TIFFClose(stored);
                raw.resize(static_cast<std::size_t>(std::max<tmsize_t>(length, 0)));
                fz_buffer* kept = pdf_load_raw_stream(ctx, image);
                unsigned char* kept_bytes = nullptr;
                const std::size_t kept_size = fz_buffer_storage(ctx, kept, &kept_bytes);
                EXPECT_EQ(std::vector<std::uint8_t>(kept_bytes, kept_bytes + kept_size), raw);
                fz_drop_buffer(ctx, kept);
            }
        }
    }
}

TEST_F(PdfTiffXObjectTest, TaggedColourBecomesCalibratedLabOrProfiledSpaces)
{
    // D65 and the sRGB primaries: the matrix is the well-known sRGB to XYZ one.
    static const float d65[2] = {0.3127f, 0.3290f};
    static const float srgb[6] = {0.64f, 0.33f, 0.30f, 0.60f, 0.15f, 0.06f};
    static const std::string profile_bytes(300, '\x5A');
    const auto reals = [](fz_context* ctx, pdf_obj* array) {
        std::vector<double> out;
        for (int i = 0; i < pdf_array_len(ctx, array); ++i)
            out.push_back(pdf_to_real(ctx, pdf_array_get(ctx, array, i)));
        return out;
    };
    const auto near = [](const std::vector<double>& got, const std::vector<double>& want) {
        if (got.size() != want.size())
            return false;
        for (std::size_t i = 0; i < got.size(); ++i)
            if (std::abs(got[i] - want[i]) > 2e-3)
                return false;
        return true;
    };
    const std::vector<double> d65_xyz = {0.9505, 1, 1.089};

    Page rgb{2, 2, 8, 3, PHOTOMETRIC_RGB, COMPRESSION_NONE, 1, 72, 0, 0, ramp(12)};
    rgb.more = [](TIFF* tiff) {
        TIFFSetField(tiff, TIFFTAG_WHITEPOINT, d65);
        TIFFSetField(tiff, TIFFTAG_PRIMARYCHROMATICITIES, srgb);
    };
    CPdsObject* made = xobject(tiff_of(dir, {rgb}));
    ASSERT_NE(made, nullptr) << error_code();
    fz_context* ctx = made->ctx();
    pdf_obj* space = pdf_dict_get(ctx, made->obj(), PDF_NAME(ColorSpace));
    EXPECT_TRUE(pdf_name_eq(ctx, pdf_array_get(ctx, space, 0), PDF_NAME(CalRGB)));
    pdf_obj* cal = pdf_array_get(ctx, space, 1);
    EXPECT_TRUE(near(reals(ctx, pdf_dict_get(ctx, cal, PDF_NAME(WhitePoint))), d65_xyz));
    EXPECT_TRUE(near(reals(ctx, pdf_dict_get(ctx, cal, PDF_NAME(Matrix))),
                     {0.4124, 0.2126, 0.0193, 0.3576, 0.7152, 0.1192, 0.1805, 0.0722, 0.9505}));
    EXPECT_TRUE(near(reals(ctx, pdf_dict_get(ctx, cal, PDF_NAME(Gamma))), {2.2, 2.2, 2.2}));

    Page gray{2, 2, 8, 1, PHOTOMETRIC_MINISBLACK, COMPRESSION_NONE, 1, 72, 0, 0, ramp(4)};
    gray.more = [](TIFF* tiff) { TIFFSetField(tiff, TIFFTAG_WHITEPOINT, d65); };
    made = xobject(tiff_of(dir, {gray}));
    ASSERT_NE(made, nullptr) << error_code();
    space = pdf_dict_get(ctx, made->obj(), PDF_NAME(ColorSpace));
    EXPECT_TRUE(pdf_name_eq(ctx, pdf_array_get(ctx, space, 0), PDF_NAME(CalGray)));
    EXPECT_TRUE(near(reals(ctx, pdf_dict_get(ctx, pdf_array_get(ctx, space, 1), PDF_NAME(WhitePoint))), d65_xyz));

    // CIELab stores a* and b* signed; PDF reads offsets from 128.
    Page lab{2, 1, 8, 3, PHOTOMETRIC_CIELAB, COMPRESSION_NONE, 1, 72, 0, 0, {255, 0, 0, 128, 0x81, 0x7F}};
    made = xobject(tiff_of(dir, {lab}));
    ASSERT_NE(made, nullptr) << error_code();
    space = pdf_dict_get(ctx, made->obj(), PDF_NAME(ColorSpace));
    EXPECT_TRUE(pdf_name_eq(ctx, pdf_array_get(ctx, space, 0), PDF_NAME(Lab)));
    pdf_obj* lab_dict = pdf_array_get(ctx, space, 1);
    EXPECT_TRUE(near(reals(ctx, pdf_dict_get(ctx, lab_dict, PDF_NAME(WhitePoint))), {0.9643, 1, 0.8251}));
    EXPECT_TRUE(near(reals(ctx, pdf_dict_get(ctx, lab_dict, PDF_NAME(Range))), {-127, 127, -127, 127}));
    fz_buffer* stored = pdf_load_stream_number(ctx, pdf_get_bound_document(ctx, made->obj()), made->id());
    unsigned char* bytes = nullptr;
    const std::size_t size = fz_buffer_storage(ctx, stored, &bytes);
    EXPECT_EQ(std::vector<std::uint8_t>(bytes, bytes + size),
              (std::vector<std::uint8_t>{255, 128, 128, 128, 0x01, 0xFF}));
    fz_drop_buffer(ctx, stored);

    // An embedded profile wins over the calibration, which stays its alternate.
    Page profiled = rgb;
    profiled.more = [&](TIFF* tiff) {
        rgb.more(tiff);
        TIFFSetField(tiff, TIFFTAG_ICCPROFILE, static_cast<std::uint32_t>(profile_bytes.size()), profile_bytes.data());
    };
    made = xobject(tiff_of(dir, {profiled}));
    ASSERT_NE(made, nullptr) << error_code();
    space = pdf_dict_get(ctx, made->obj(), PDF_NAME(ColorSpace));
    EXPECT_TRUE(pdf_name_eq(ctx, pdf_array_get(ctx, space, 0), PDF_NAME(ICCBased)));
    pdf_obj* icc = pdf_array_get(ctx, space, 1);
    EXPECT_EQ(pdf_dict_get_int(ctx, icc, PDF_NAME(N)), 3);
    EXPECT_TRUE(pdf_name_eq(ctx, pdf_array_get(ctx, pdf_dict_get(ctx, icc, PDF_NAME(Alternate)), 0), PDF_NAME(CalRGB)));
    fz_buffer* held = pdf_load_stream(ctx, icc);
    EXPECT_EQ(fz_buffer_storage(ctx, held, &bytes), profile_bytes.size());
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(bytes), profile_bytes.size()), profile_bytes);
    fz_drop_buffer(ctx, held);
}

TEST_F(PdfTiffXObjectTest, AnotherReaderListsTheImagesAsTheirSources)
{
    if (command_output("command -v pdfimages").empty())
        GTEST_SKIP() << "pdfimages missing";
    static std::vector<std::uint16_t> map(3 * 16, 0);
    Page palette{16, 8, 4, 1, PHOTOMETRIC_PALETTE, COMPRESSION_NONE, 1, 72, 0, 0, ramp(8 * 8)};
    palette.more = [](TIFF* tiff) { TIFFSetField(tiff, TIFFTAG_COLORMAP, map.data(), map.data() + 16, map.data() + 32); };
    struct Case {
        Page page;
        const char* listed; // pdfimages' width, height, color, comp, bpc, enc
    };
    const std::vector<Case> cases = {
        {{12, 6, 8, 3, PHOTOMETRIC_RGB, COMPRESSION_NONE, 1, 72, 0, 0, ramp(12 * 6 * 3)}, "12 6 rgb 3 8 image"},
        {{10, 5, 8, 4, PHOTOMETRIC_SEPARATED, COMPRESSION_NONE, 1, 72, 0, 0, ramp(10 * 5 * 4)}, "10 5 cmyk 4 8 image"},
        {{16, 3, 1, 1, PHOTOMETRIC_MINISWHITE, COMPRESSION_CCITTFAX4, 1, 72, 0, 0, ramp(2 * 3)}, "16 3 gray 1 1 ccitt"},
        {palette, "16 8 index 1 4 image"},
    };
    PdfRect box{0, 100, 100, 0};
    PdfPage* page = PdfDocCreatePage(doc, 0, &box);
    ASSERT_NE(page, nullptr);
    PdsContent* content = PdfPageGetContent(page);
    std::string want;
    for (const Case& c : cases) {
        const std::string bytes = tiff_of(dir, {c.page});
        PdsStream* image = PdfDocCreateXObjectFromImage(doc, stream_of(bytes), kImageFormatTiff, 0);
        ASSERT_NE(image, nullptr) << error_code();
        const PdfMatrix at{10, 0, 0, 10, 0, 0};
        ASSERT_NE(PdsContentAddNewImage(content, -1, image, &at), nullptr) << error_code();
        want += std::string(c.listed) + "\n";
    }
    ASSERT_TRUE(PdfPageSetContent(page)) << error_code();
    PdfPageRelease(page);
    const std::string path = dir.file("images.pdf");
    ASSERT_TRUE(PdfDocSave(doc, wide(path).c_str(), kSaveFull)) << error_code();
    // Width, height, colour, components, bits and encoding of each listed image.
    const std::string listed =
        command_output("pdfimages -list '" + path + "' 2>/dev/null | awk 'NR > 2 {print $4, $5, $6, $7, $8, $9}'");
    EXPECT_EQ(listed, want);
}

TEST_F(PdfTiffXObjectTest, APageOfOtherSizeInPointsIsPlacedByAForm)
{
    Page page{2550, 33, 8, 1, PHOTOMETRIC_MINISBLACK, COMPRESSION_NONE, 1, 300, 0, 0, ramp(2550 * 33)};
    CPdsObject* made = xobject(tiff_of(dir, {page}));
    ASSERT_NE(made, nullptr) << error_code();
    fz_context* ctx = made->ctx();
    pdf_obj* form = made->obj();
    EXPECT_TRUE(pdf_name_eq(ctx, pdf_dict_get(ctx, form, PDF_NAME(Subtype)), PDF_NAME(Form)));
    const fz_rect box = pdf_dict_get_rect(ctx, form, PDF_NAME(BBox));
    EXPECT_FLOAT_EQ(box.x1, 612);
    EXPECT_NEAR(box.y1, 33 * 0.24, 1e-4);
    pdf_obj* image = pdf_dict_getp(ctx, form, "Resources/XObject/Im0");
    EXPECT_EQ(pdf_dict_get_int(ctx, image, PDF_NAME(Width)), 2550);
    EXPECT_NE(pdf_dict_getp(ctx, form, "Resources/ExtGState"), nullptr);
    fz_buffer* content = pdf_load_stream_number(ctx, pdf_get_bound_document(ctx, form), made->id());
    unsigned char* data = nullptr;
    const std::size_t size = fz_buffer_storage(ctx, content, &data);
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(data), size), "q\n612 0 0 7.92 0 0 cm\n/Im0 Do\nQ\n");
    fz_drop_buffer(ctx, content);
}

TEST_F(PdfTiffXObjectTest, TransferFunctionsApplyThroughTheFormsGraphicsState)
{
    Page page{2, 2, 8, 1, PHOTOMETRIC_MINISBLACK, COMPRESSION_NONE, 1, 72, 0, 0, {0, 64, 128, 255}};
    static std::vector<std::uint16_t> table(256);
    for (std::size_t i = 0; i < table.size(); ++i)
        table[i] = static_cast<std::uint16_t>(65535 - i * 257);
    page.more = [](TIFF* tiff) { TIFFSetField(tiff, TIFFTAG_TRANSFERFUNCTION, table.data()); };
    CPdsObject* made = xobject(tiff_of(dir, {page}));
    ASSERT_NE(made, nullptr) << error_code();
    fz_context* ctx = made->ctx();
    pdf_obj* form = made->obj();
    EXPECT_TRUE(pdf_name_eq(ctx, pdf_dict_get(ctx, form, PDF_NAME(Subtype)), PDF_NAME(Form)));
    pdf_obj* tr = pdf_dict_getp(ctx, form, "Resources/ExtGState/GS0/TR");
    ASSERT_TRUE(pdf_is_stream(ctx, tr));
    EXPECT_EQ(pdf_dict_get_int(ctx, tr, PDF_NAME(FunctionType)), 0);
    EXPECT_EQ(pdf_dict_get_int(ctx, tr, PDF_NAME(BitsPerSample)), 16);
    EXPECT_EQ(pdf_array_get_int(ctx, pdf_dict_get(ctx, tr, PDF_NAME(Size)), 0), 256);
    fz_buffer* content = pdf_load_stream_number(ctx, pdf_get_bound_document(ctx, form), made->id());
    unsigned char* data = nullptr;
    const std::size_t size = fz_buffer_storage(ctx, content, &data);
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(data), size), "q\n/GS0 gs\nq\n2 0 0 2 0 0 cm\n/Im0 Do\nQ\nQ\n");
    fz_drop_buffer(ctx, content);
}

TEST_F(PdfTiffXObjectTest, AlphaIsCompositedOverWhite)
{
    // Pixels: opaque red, transparent red, half-covered blue.
    const std::vector<std::uint8_t> straight = {255, 0, 0, 255, 255, 0, 0, 0, 0, 0, 255, 128};
    const std::vector<std::uint8_t> premultiplied = {255, 0, 0, 255, 0, 0, 0, 0, 0, 0, 128, 128};
    const std::vector<std::uint8_t> over_white = {255, 0, 0, 255, 255, 255, 127, 127, 255};
    std::vector<std::uint8_t> tiled_straight; // 16 x 1 of the three pixels over and over
    std::vector<std::uint8_t> tiled_want;
    for (int i = 0; i < 16; ++i) {
        tiled_straight.insert(tiled_straight.end(), straight.begin() + (i % 3) * 4, straight.begin() + (i % 3) * 4 + 4);
        tiled_want.insert(tiled_want.end(), over_white.begin() + (i % 3) * 3, over_white.begin() + (i % 3) * 3 + 3);
    }
    struct Case {
        const char* name;
        Page page;
        std::uint16_t kind;
        std::vector<std::uint8_t> want;
    };
    const std::vector<Case> cases = {
        {"straight", {3, 1, 8, 4, PHOTOMETRIC_RGB, COMPRESSION_NONE, 1, 72, 0, 0, straight}, EXTRASAMPLE_UNASSALPHA,
         over_white},
        {"premultiplied", {3, 1, 8, 4, PHOTOMETRIC_RGB, COMPRESSION_NONE, 1, 72, 0, 0, premultiplied},
         EXTRASAMPLE_ASSOCALPHA, over_white},
        {"gray", {2, 1, 8, 2, PHOTOMETRIC_MINISBLACK, COMPRESSION_NONE, 1, 72, 0, 0, {0, 255, 0, 0}},
         EXTRASAMPLE_UNASSALPHA, {0, 255}},
        {"not alpha", {3, 1, 8, 4, PHOTOMETRIC_RGB, COMPRESSION_NONE, 1, 72, 0, 0, straight}, EXTRASAMPLE_UNSPECIFIED,
         {255, 0, 0, 255, 0, 0, 0, 0, 255}},
        {"tiled", {16, 1, 8, 4, PHOTOMETRIC_RGB, COMPRESSION_ADOBE_DEFLATE, 1, 72, 16, 0, tiled_straight},
         EXTRASAMPLE_UNASSALPHA, tiled_want},
    };
    for (Case c : cases) {
        SCOPED_TRACE(c.name);
        const std::uint16_t kind = c.kind;
        c.page.more = [kind](TIFF* tiff) { TIFFSetField(tiff, TIFFTAG_EXTRASAMPLES, 1, &kind); };
        CPdsObject* made = xobject(tiff_of(dir, {c.page}));
        ASSERT_NE(made, nullptr) << error_code();
        fz_context* ctx = made->ctx();
        // A tiled page is a form over its tiles.
        int image = made->id();
        if (pdf_name_eq(ctx, pdf_dict_get(ctx, made->obj(), PDF_NAME(Subtype)), PDF_NAME(Form)))
            image = pdf_to_num(ctx, pdf_dict_getp(ctx, made->obj(), "Resources/XObject/Im0"));
        EXPECT_EQ(samples(ctx, pdf_get_bound_document(ctx, made->obj()), image), c.want);
    }
}

// Uncompressed YCbCr of 2 x 2 units (four luma samples, Cb, Cr), written
// as stored since libtiff subsamples only through JPEG.
std::string ycbcr_tiff(const TempDir& dir, std::uint32_t width, std::uint32_t height, std::uint32_t tile,
                       const std::function<std::uint8_t(std::uint32_t, std::uint32_t, int)>& sample)
{
    const std::string path = dir.file("ycbcr.tif");
    TIFF* tiff = TIFFOpen(path.c_str(), "w");
    TIFFSetField(tiff, TIFFTAG_IMAGEWIDTH, width);
    TIFFSetField(tiff, TIFFTAG_IMAGELENGTH, height);
    TIFFSetField(tiff, TIFFTAG_BITSPERSAMPLE, 8);
    TIFFSetField(tiff, TIFFTAG_SAMPLESPERPIXEL, 3);
    TIFFSetField(tiff, TIFFTAG_PHOTOMETRIC, PHOTOMETRIC_YCBCR);
    TIFFSetField(tiff, TIFFTAG_COMPRESSION, COMPRESSION_NONE);
    TIFFSetField(tiff, TIFFTAG_PLANARCONFIG, PLANARCONFIG_CONTIG);
    TIFFSetField(tiff, TIFFTAG_YCBCRSUBSAMPLING, 2, 2);
    const std::uint32_t w = tile ? tile : width, h = tile ? tile : height;
    if (tile) {
        TIFFSetField(tiff, TIFFTAG_TILEWIDTH, tile);
        TIFFSetField(tiff, TIFFTAG_TILELENGTH, tile);
    } else {
        TIFFSetField(tiff, TIFFTAG_ROWSPERSTRIP, height);
    }
    std::uint32_t index = 0;
    for (std::uint32_t ty = 0; ty < height; ty += h)
        for (std::uint32_t tx = 0; tx < width; tx += w, ++index) {
            std::vector<std::uint8_t> units;
            for (std::uint32_t uy = 0; uy < (h + 1) / 2; ++uy)
                for (std::uint32_t ux = 0; ux < (w + 1) / 2; ++ux) {
                    for (std::uint32_t j = 0; j < 2; ++j)
                        for (std::uint32_t i = 0; i < 2; ++i)
                            units.push_back(sample(tx + ux * 2 + i, ty + uy * 2 + j, 0));
                    units.push_back(sample(tx + ux * 2, ty + uy * 2, 1));
                    units.push_back(sample(tx + ux * 2, ty + uy * 2, 2));
                }
            if (tile)
                TIFFWriteRawTile(tiff, index, units.data(), static_cast<tmsize_t>(units.size()));
            else
                TIFFWriteRawStrip(tiff, 0, units.data(), static_cast<tmsize_t>(units.size()));
        }
    TIFFWriteDirectory(tiff);
    TIFFClose(tiff);
    return read_file(path);
}

TEST_F(PdfTiffXObjectTest, YCbCrAndColourBelowEightBitsDrawAsTheirColours)
{
    // YCbCr: each 2 x 2 unit one chroma, luma per pixel; the colours by
    // the standard conversion's formulas.
    const auto ycc = [](std::uint32_t x, std::uint32_t y, int k) -> std::uint8_t {
        const std::uint32_t ux = x / 2, uy = y / 2;
        return static_cast<std::uint8_t>(k == 0 ? (x * 29 + y * 13) % 220 + 16 : k == 1 ? 60 + (ux * 37 + uy * 11) % 140
                                                                                            : 70 + (ux * 17 + uy * 41) % 120);
    };
    const auto ycc_rgb = [&](std::uint32_t width, std::uint32_t height) {
        std::vector<std::uint8_t> rgb;
        for (std::uint32_t y = 0; y < height; ++y)
            for (std::uint32_t x = 0; x < width; ++x) {
                const double l = ycc(x, y, 0), cb = ycc(x, y, 1) - 128.0, cr = ycc(x, y, 2) - 128.0;
                for (const double v : {l + 1.402 * cr, l - 0.344136 * cb - 0.714136 * cr, l + 1.772 * cb})
                    rgb.push_back(static_cast<std::uint8_t>(std::clamp(std::lround(v), 0L, 255L)));
            }
        return rgb;
    };
    // Samples of b bits, packed, and what 8-bit readers make of them.
    const auto packed = [](std::uint32_t width, std::uint32_t height, int n, int bits) {
        const std::size_t row = (static_cast<std::size_t>(width) * n * bits + 7) / 8;
        std::vector<std::uint8_t> data(row * height), wide;
        const unsigned top = (1u << bits) - 1;
        for (std::uint32_t y = 0; y < height; ++y)
            for (std::size_t i = 0; i < static_cast<std::size_t>(width) * n; ++i) {
                const unsigned v = static_cast<unsigned>(i * 7 + y * 5 + 3) % (top + 1);
                for (int b = 0; b < bits; ++b)
                    if ((v >> (bits - 1 - b)) & 1) {
                        const std::size_t at = i * static_cast<std::size_t>(bits) + static_cast<std::size_t>(b);
                        data[y * row + at / 8] |= static_cast<std::uint8_t>(0x80 >> (at % 8));
                    }
                wide.push_back(static_cast<std::uint8_t>((v * 255 + top / 2) / top));
            }
        return std::pair(data, wide);
    };
    const auto rgb_jpeg = [](TIFF* tiff) {
        TIFFSetField(tiff, TIFFTAG_JPEGQUALITY, 100);
        TIFFSetField(tiff, TIFFTAG_JPEGCOLORMODE, JPEGCOLORMODE_RGB);
        TIFFSetField(tiff, TIFFTAG_ROWSPERSTRIP, 16u);
    };
    // JPEG keeps smooth colour nearly exact; whole tiles, as the chroma
    // of a padded edge would bleed into the last pixels.
    std::vector<std::uint8_t> smooth;
    for (std::uint32_t y = 0; y < 32; ++y)
        for (std::uint32_t x = 0; x < 48; ++x)
            for (const std::uint32_t v : {x * 4 + 40, y * 4 + 60, 120u})
                smooth.push_back(static_cast<std::uint8_t>(v));
    struct Case {
        std::string name;
        std::string bytes;
        std::uint32_t width, height, tile;
        int n;
        std::vector<std::uint8_t> want;
        int tolerance;
    };
    std::vector<Case> cases = {
        {"ycbcr stripped", ycbcr_tiff(dir, 20, 10, 0, ycc), 20, 10, 0, 3, ycc_rgb(20, 10), 2},
        {"ycbcr tiled", ycbcr_tiff(dir, 40, 20, 16, ycc), 40, 20, 16, 3, ycc_rgb(40, 20), 2},
    };
    for (const std::uint32_t tile : {0u, 16u}) {
        Page jpeg{48, 32, 8, 3, PHOTOMETRIC_YCBCR, COMPRESSION_JPEG, 1, 72, tile, 0, smooth};
        jpeg.more = rgb_jpeg;
        cases.push_back({tile ? "jpeg ycbcr tiled" : "jpeg ycbcr stripped", tiff_of(dir, {jpeg}), 48, 32, tile, 3,
                         smooth, 8});
    }
    struct Depth {
        int samples, bits;
        std::uint16_t photometric;
    };
    for (const Depth d : {Depth{3, 4, PHOTOMETRIC_RGB}, Depth{3, 2, PHOTOMETRIC_RGB}, Depth{4, 2, PHOTOMETRIC_SEPARATED},
                          Depth{3, 5, PHOTOMETRIC_RGB}, Depth{1, 3, PHOTOMETRIC_MINISBLACK}})
        for (const std::uint32_t tile : {0u, 16u}) {
            const auto [data, wide] = packed(40, 20, d.samples, d.bits);
            Page page{40, 20, static_cast<std::uint16_t>(d.bits), static_cast<std::uint16_t>(d.samples), d.photometric,
                      COMPRESSION_LZW, 1, 72, tile, 0, data};
            cases.push_back({std::to_string(d.samples) + " samples of " + std::to_string(d.bits) + " bits" +
                                 (tile ? ", tiled" : ""),
                             tiff_of(dir, {page}), 40, 20, tile, d.samples, wide, 0});
        }
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CPdsObject* made = xobject(c.bytes);
        ASSERT_NE(made, nullptr) << error_code();
        const std::vector<std::uint8_t> got = page_samples(made, c.width, c.height, c.tile ? c.tile : c.width, c.n);
        ASSERT_EQ(got.size(), c.want.size());
        int worst = 0;
        for (std::size_t i = 0; i < got.size(); ++i)
            worst = std::max(worst, std::abs(got[i] - c.want[i]));
        EXPECT_LE(worst, c.tolerance);
    }
}

TEST_F(PdfTiffXObjectTest, WhatCannotBecomeAnImageFailsWithItsCode)
{
    Page sixteen{2, 2, 16, 1, PHOTOMETRIC_MINISBLACK, COMPRESSION_NONE, 1, 72, 0, 0, ramp(8)};
    Page floats{2, 2, 8, 1, PHOTOMETRIC_MINISBLACK, COMPRESSION_NONE, SAMPLEFORMAT_IEEEFP, 72, 0, 0, ramp(4)};
    floats.bits = 32;
    floats.data = ramp(16);
    Page plain{2, 2, 8, 1, PHOTOMETRIC_MINISBLACK, COMPRESSION_NONE, 1, 72, 0, 0, ramp(4)};
    Page log_l = plain;
    log_l.photometric = PHOTOMETRIC_LOGL;
    Page three_inks{2, 2, 8, 3, PHOTOMETRIC_SEPARATED, COMPRESSION_NONE, 1, 72, 0, 0, ramp(12)};
    Page four_bit_planes{4, 2, 4, 3, PHOTOMETRIC_RGB, COMPRESSION_NONE, 1, 72, 0, 0, ramp(12)};
    four_bit_planes.more = [](TIFF* tiff) { TIFFSetField(tiff, TIFFTAG_PLANARCONFIG, PLANARCONFIG_SEPARATE); };
    // A header claiming 100000 x 100000 pixels over a few bytes of data.
    std::string huge = tiff_of(dir, {plain});
    {
        const std::string path = dir.file("huge.tif");
        write_file(path, huge);
        TIFF* tiff = TIFFOpen(path.c_str(), "r+");
        TIFFSetField(tiff, TIFFTAG_IMAGEWIDTH, 100000u);
        TIFFSetField(tiff, TIFFTAG_IMAGELENGTH, 100000u);
        TIFFRewriteDirectory(tiff);
        TIFFClose(tiff);
        huge = read_file(path);
    }
    struct Case {
        const char* name;
        std::string bytes;
        int page;
        int code;
    };
    const std::vector<Case> cases = {
        {"16-bit", tiff_of(dir, {sixteen}), 0, kPdfErrorTiffFormat},
        {"float", tiff_of(dir, {floats}), 0, kPdfErrorTiffFormat},
        {"huge header", huge, 0, kPdfErrorTiffFormat},
        {"log luminance", tiff_of(dir, {log_l}), 0, kPdfErrorTiffFormat},
        {"three inks", tiff_of(dir, {three_inks}), 0, kPdfErrorTiffFormat},
        {"four-bit planes", tiff_of(dir, {four_bit_planes}), 0, kPdfErrorTiffFormat},
        {"page past the end", tiff_of(dir, {plain, plain}), 2, kPdfErrorMalformedInput},
        {"negative page", tiff_of(dir, {plain}), -1, kPdfErrorMalformedInput},
        {"garbage", "II*\0garbage", 0, kPdfErrorCreateTiff},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(xobject(c.bytes, c.page), nullptr) << c.name;
        EXPECT_EQ(error_code(), c.code) << c.name;
    }
    // The second page of two is there.
    EXPECT_NE(xobject(tiff_of(dir, {plain, sixteen, plain}), 2), nullptr) << error_code();
}

TEST_F(PdfTiffXObjectTest, OrientationTurnsOrMirrorsThePageIntoView)
{
    // Stored 40 x 24 points: red in the stored top-left corner, green in
    // the top-right, white elsewhere; where each shows, rows top down.
    struct Case {
        std::uint16_t orientation;
        int width, height; // as shown, points
        int red_x, red_y, green_x, green_y;
    };
    const std::vector<Case> cases = {
        {ORIENTATION_TOPLEFT, 40, 24, 0, 0, 39, 0},   {ORIENTATION_TOPRIGHT, 40, 24, 39, 0, 0, 0},
        {ORIENTATION_BOTRIGHT, 40, 24, 39, 23, 0, 23}, {ORIENTATION_BOTLEFT, 40, 24, 0, 23, 39, 23},
        {ORIENTATION_LEFTTOP, 24, 40, 0, 0, 0, 39},    {ORIENTATION_RIGHTTOP, 24, 40, 23, 0, 23, 39},
        {ORIENTATION_RIGHTBOT, 24, 40, 23, 39, 23, 0}, {ORIENTATION_LEFTBOT, 24, 40, 0, 39, 0, 0},
    };
    struct Layout {
        const char* name;
        int scale; // pixels a point
        std::uint32_t tile;
    };
    const std::vector<Layout> layouts = {{"stripped", 1, 0}, {"tiled with edge tiles", 1, 16}, {"at 144 dpi", 2, 0}};
    for (const Layout& layout : layouts)
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(layout.name) + ", orientation " + std::to_string(c.orientation));
            const int k = layout.scale;
            const std::uint32_t w = static_cast<std::uint32_t>(40 * k), h = static_cast<std::uint32_t>(24 * k);
            Page page{w, h, 8, 3, PHOTOMETRIC_RGB, COMPRESSION_NONE, 1, 72.0f * static_cast<float>(k), layout.tile};
            page.data.assign(static_cast<std::size_t>(w) * h * 3, 255);
            for (int y = 0; y < k; ++y)
                for (int x = 0; x < k; ++x) {
                    std::uint8_t* red = &page.data[(static_cast<std::size_t>(y) * w + static_cast<std::size_t>(x)) * 3];
                    red[1] = red[2] = 0;
                    std::uint8_t* green = &page.data[(static_cast<std::size_t>(y) * w + w - 1 - static_cast<std::size_t>(x)) * 3];
                    green[0] = green[2] = 0;
                }
            const std::uint16_t orientation = c.orientation;
            page.more = [orientation](TIFF* tiff) { TIFFSetField(tiff, TIFFTAG_ORIENTATION, orientation); };
            CPdsObject* made = xobject(tiff_of(dir, {page}));
            ASSERT_NE(made, nullptr) << error_code();
            fz_context* ctx = made->ctx();
            // The XObject measures the page as shown.
            pdf_obj* obj = made->obj();
            const bool form = pdf_name_eq(ctx, pdf_dict_get(ctx, obj, PDF_NAME(Subtype)), PDF_NAME(Form));
            const fz_rect box = form ? pdf_dict_get_rect(ctx, obj, PDF_NAME(BBox))
                                     : fz_rect{0, 0, static_cast<float>(pdf_dict_get_int(ctx, obj, PDF_NAME(Width))),
                                               static_cast<float>(pdf_dict_get_int(ctx, obj, PDF_NAME(Height)))};
            EXPECT_FLOAT_EQ(box.x1 - box.x0, static_cast<float>(c.width));
            EXPECT_FLOAT_EQ(box.y1 - box.y0, static_cast<float>(c.height));
            // A page of that size showing it, as MuPDF draws it.
            const PdfRect media{0, static_cast<float>(c.height), static_cast<float>(c.width), 0};
            PdfPage* shown = PdfDocCreatePage(doc, 0, &media);
            ASSERT_NE(shown, nullptr) << error_code();
            PdsContent* content = PdfPageGetContent(shown);
            auto* stream = reinterpret_cast<PdsStream*>(made->handle());
            if (form) {
                const PdfMatrix at{1, 0, 0, 1, 0, 0};
                ASSERT_NE(PdsContentAddNewForm(content, -1, stream, &at), nullptr) << error_code();
            } else {
                const PdfMatrix at{static_cast<float>(c.width), 0, 0, static_cast<float>(c.height), 0, 0};
                ASSERT_NE(PdsContentAddNewImage(content, -1, stream, &at), nullptr) << error_code();
            }
            ASSERT_TRUE(PdfPageSetContent(shown)) << error_code();
            PdfPageRelease(shown);
            const std::string path = dir.file("oriented.pdf");
            ASSERT_TRUE(PdfDocSave(doc, wide(path).c_str(), kSaveFull)) << error_code();
            const std::optional<Pixels> drawn = mupdf_render(read_file(path));
            ASSERT_TRUE(drawn.has_value());
            ASSERT_EQ(drawn->w, c.width);
            ASSERT_EQ(drawn->h, c.height);
            // Every marked pixel, where it is; scaling down smears a little
            // colour into the neighbours.
            std::vector<std::string> marks;
            for (int y = 0; y < drawn->h; ++y)
                for (int x = 0; x < drawn->w; ++x) {
                    const unsigned char* px = &drawn->rgb[(static_cast<std::size_t>(y) * drawn->w + x) * 3];
                    if (std::min({px[0], px[1], px[2]}) < 128)
                        marks.push_back(std::to_string(x) + "," + std::to_string(y) + (px[0] > px[1] ? " red" : " green"));
                }
            const auto at = [](int x, int y, const char* colour) {
                return std::to_string(x) + "," + std::to_string(y) + " " + colour;
            };
            std::vector<std::string> want = {at(c.red_x, c.red_y, "red"), at(c.green_x, c.green_y, "green")};
            if (c.red_y > c.green_y || (c.red_y == c.green_y && c.red_x > c.green_x))
                std::swap(want[0], want[1]);
            EXPECT_EQ(marks, want);
        }
}

} // namespace

} // namespace pdf_tiff_x_object_test
