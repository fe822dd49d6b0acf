// Image XObjects made from JPEG data (the bytes kept under DCTDecode with
// the colour space the components call for) and from PNG data (8-bit
// samples MuPDF reads back as the source's pixels, alpha as a soft mask).
#include "PdfEngineTestSupport.h"

#include "kestrovapdfsdk.h"
#include "objects/pds_object.h"

#include <gtest/gtest.h>
#include <jpeglib.h>
#include <png.h>
#include <mupdf/pdf.h>

#include <cstdio>
#include <string>
#include <vector>

namespace pdf_image_x_object_test {

namespace {

using namespace kv_test;

// A 4 x 3 JPEG of components samples a pixel in space (libjpeg marks
// CMYK with the Adobe segment).
std::string jpeg_of(int components, J_COLOR_SPACE space)
{
    jpeg_compress_struct info{};
    jpeg_error_mgr error{};
    // The error manager must be in place before jpeg_create_compress, which can already report
    // errors through it.
    info.err = jpeg_std_error(&error);
    jpeg_create_compress(&info);
    unsigned char* out = nullptr;
    unsigned long size = 0;
    // With a null pointer and size 0, libjpeg allocates the output buffer itself and leaves it to
    // the caller to free.
    jpeg_mem_dest(&info, &out, &size);
    info.image_width = 4;
    info.image_height = 3;
    info.input_components = components;
    info.in_color_space = space;
    // The defaults depend on in_color_space, so that has to be set first. RGB input, for example,
    // is stored as YCbCr, while CMYK stays CMYK.
    jpeg_set_defaults(&info);
    jpeg_start_compress(&info, TRUE);
    // One row of a constant sample serves all three scanlines; for CMYK it is 4 * 4 = 16 bytes.
    std::vector<unsigned char> row(static_cast<std::size_t>(4 * components), 0x60);
    // libjpeg advances next_scanline itself with each row it takes.
    while (info.next_scanline < info.image_height) {
        JSAMPROW rows[] = {row.data()};
        jpeg_write_scanlines(&info, rows, 1);
    }
    // Finishing flushes the last data and sets the final pointer and size, so the copy below must
    // come after it.
    jpeg_finish_compress(&info);
    std::string bytes(reinterpret_cast<const char*>(out), size);
    jpeg_destroy_compress(&info);
    // Destroying the compressor does not release the memory destination's buffer.
    std::free(out);
    return bytes;
}

// A PNG of the given rows (bytes as libpng takes them for the type and
// depth), with an optional palette and tRNS chunk.
std::string png_of(int width, int height, int type, int depth, const std::vector<std::vector<std::uint8_t>>& rows,
                   bool interlaced = false, const std::vector<png_color>& palette = {},
                   const png_color_16* trns_color = nullptr)
{
    std::string out;
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png_create_info_struct(png);
    // libpng hands over its output in pieces; the callback appends each to the string passed as
    // the I/O pointer, so out must stay in place until png_write_end is done.
    png_set_write_fn(
        png, &out,
        [](png_structp p, png_bytep data, png_size_t n) {
            static_cast<std::string*>(png_get_io_ptr(p))->append(reinterpret_cast<const char*>(data), n);
        },
        nullptr);
    png_set_IHDR(png, info, width, height, depth, type, interlaced ? PNG_INTERLACE_ADAM7 : PNG_INTERLACE_NONE,
                 PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    // The palette and transparency have to be set before png_write_info, which writes their chunks
    // ahead of the image data.
    if (!palette.empty())
        png_set_PLTE(png, info, palette.data(), static_cast<int>(palette.size()));
    if (trns_color)
        png_set_tRNS(png, info, nullptr, 0, trns_color);
    png_write_info(png, info);
    // The pointers refer to the caller's rows without copying them. There must be one for each
    // line of height, as png_write_image reads that many.
    std::vector<png_bytep> pointers;
    for (const auto& row : rows)
        pointers.push_back(const_cast<png_bytep>(row.data()));
    // For an interlaced image this call makes all the Adam7 passes itself, so the rows are given
    // whole in both cases.
    png_write_image(png, pointers.data());
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
    return out;
}

// The decoded samples MuPDF reads from the image XObject, or its soft mask.
std::vector<std::uint8_t> mupdf_samples(fz_context* ctx, pdf_document* pdf, int num)
{
    std::vector<std::uint8_t> samples;
    // The reference is only needed to load the image, and is dropped as soon as that is done.
    pdf_obj* image = pdf_new_indirect(ctx, pdf, num, 0);
    fz_image* loaded = pdf_load_image(ctx, pdf, image);
    pdf_drop_obj(ctx, image);
    fz_pixmap* pix = fz_get_pixmap_from_image(ctx, loaded, nullptr, nullptr, nullptr, nullptr);
    // Rows are copied one by one because stride may be larger than w * n, and padding would break
    // the comparison with the expected samples. A 2 x 1 RGB image gives 2 * 3 = 6 bytes.
    for (int y = 0; y < pix->h; ++y)
        samples.insert(samples.end(), pix->samples + static_cast<std::size_t>(y) * pix->stride,
                       pix->samples + static_cast<std::size_t>(y) * pix->stride + pix->w * pix->n);
    fz_drop_pixmap(ctx, pix);
    fz_drop_image(ctx, loaded);
    return samples;
}

class PdfImageXObjectTest : public testing::Test {
protected:
    void SetUp() override { doc = PdfSDKCreateDoc(GetPdfSDK()); }
    void TearDown() override
    {
        // The fixture owns the streams that stream_of made, and destroys them before it closes the
        // document.
        for (PsStream* stream : streams)
            PsStreamDestroy(stream);
        PdfDocClose(doc);
    }
    PsStream* stream_of(const std::string& bytes)
    {
        auto* stream = reinterpret_cast<PsStream*>(PdfSDKCreateMemStream(GetPdfSDK()));
        // Empty input skips the write and gives a stream of no bytes, which the empty cases need.
        if (!bytes.empty())
            PsStreamWrite(stream, 0, reinterpret_cast<const uint8_t*>(bytes.data()), static_cast<int>(bytes.size()));
        // Keeping the stream here lets tests pass the result straight into a call without
        // releasing it.
        streams.push_back(stream);
        return stream;
    }

    PdfDoc* doc = nullptr;
    std::vector<PsStream*> streams;
};

TEST_F(PdfImageXObjectTest, AJpegKeepsItsBytesUnderItsColourSpace)
{
    struct Case {
        int components;
        J_COLOR_SPACE space;
        const char* colour_space;
        bool inverted;
    };
    // The number of components selects the colour space: 1 gray, 3 RGB, 4 CMYK. Only the CMYK
    // image, which carries the Adobe segment, needs its samples inverted.
    for (const Case c : {Case{1, JCS_GRAYSCALE, "DeviceGray", false}, Case{3, JCS_RGB, "DeviceRGB", false},
                         Case{4, JCS_CMYK, "DeviceCMYK", true}}) {
        const std::string bytes = jpeg_of(c.components, c.space);
        PdsStream* image = PdfDocCreateXObjectFromImage(doc, stream_of(bytes), kImageFormatJpg, 0);
        ASSERT_NE(image, nullptr) << c.colour_space << error_code();
        CPdsObject* object = pds_object_from_handle(reinterpret_cast<PdsObject*>(image));
        ASSERT_NE(object, nullptr);
        fz_context* ctx = object->ctx();
        pdf_obj* obj = object->obj();
        EXPECT_TRUE(pdf_name_eq(ctx, pdf_dict_get(ctx, obj, PDF_NAME(Subtype)), PDF_NAME(Image)));
        EXPECT_TRUE(pdf_name_eq(ctx, pdf_dict_get(ctx, obj, PDF_NAME(Filter)), PDF_NAME(DCTDecode)));
        EXPECT_EQ(pdf_dict_get_int(ctx, obj, PDF_NAME(Width)), 4);
        EXPECT_EQ(pdf_dict_get_int(ctx, obj, PDF_NAME(Height)), 3);
        EXPECT_EQ(pdf_dict_get_int(ctx, obj, PDF_NAME(BitsPerComponent)), 8);
        EXPECT_STREQ(pdf_to_name(ctx, pdf_dict_get(ctx, obj, PDF_NAME(ColorSpace))), c.colour_space);
        pdf_obj* decode = pdf_dict_get(ctx, obj, PDF_NAME(Decode));
        // Four components with a pair each make 8 entries; a missing Decode array has length 0.
        EXPECT_EQ(pdf_array_len(ctx, decode), c.inverted ? 8 : 0) << c.colour_space;
        if (c.inverted) {
            // A first entry of 1 means that the pair runs from 1 down to 0, which inverts the
            // component.
            EXPECT_EQ(pdf_to_int(ctx, pdf_array_get(ctx, decode, 0)), 1);
        }
        // The stream is loaded by object number below, so the image must be an indirect object.
        ASSERT_GT(object->id(), 0);
        // The raw load leaves the DCTDecode filter unapplied, so the result can be compared byte
        // for byte with the JPEG that went in.
        fz_buffer* raw = pdf_load_raw_stream_number(ctx, pdf_get_bound_document(ctx, obj), object->id());
        unsigned char* data = nullptr;
        const std::size_t size = fz_buffer_storage(ctx, raw, &data);
        EXPECT_EQ(std::string(reinterpret_cast<const char*>(data), size), bytes);
        // data points into this buffer, so it is dropped only after the comparison.
        fz_drop_buffer(ctx, raw);
    }
}

TEST_F(PdfImageXObjectTest, UnreadableDataFailsWithItsCode)
{
    struct Case {
        const char* name;
        std::string bytes;
        PdfImageFormat format;
        int code;
    };
    // The cuts fall inside the headers. 30 bytes of JPEG end in the first quantization table,
    // before the frame's size. 40 bytes of PNG hold the 8-byte signature, the 25-byte IHDR and 7
    // bytes of the next chunk, so no pixels. The garbage PNG has a valid signature and fails after
    // it. The BMP and unknown rows fail for their format, with another code.
    const std::vector<Case> cases = {
        {"garbage", "no jpeg here", kImageFormatJpg, kPdfErrorOpenImage},
        {"empty", "", kImageFormatJpg, kPdfErrorOpenImage},
        {"cut short", jpeg_of(3, JCS_RGB).substr(0, 30), kImageFormatJpg, kPdfErrorOpenImage},
        {"bmp", "BM", kImageFormatBmp, kPdfErrorImageFormat},
        {"unknown", "x", kImageFormatUnknown, kPdfErrorImageFormat},
        {"png garbage", "\x89PNG\r\n\x1a\n junk", kImageFormatPng, kPdfErrorOpenImage},
        {"png cut short", png_of(2, 2, PNG_COLOR_TYPE_GRAY, 8, {{1, 2}, {3, 4}}).substr(0, 40), kImageFormatPng,
         kPdfErrorOpenImage},
        {"png empty", "", kImageFormatPng, kPdfErrorOpenImage},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(PdfDocCreateXObjectFromImage(doc, stream_of(c.bytes), c.format, 0), nullptr) << c.name;
        EXPECT_EQ(error_code(), c.code) << c.name;
    }
    // A missing stream is a bad argument and has its own code, unlike an empty stream, which is an
    // image that cannot be opened.
    EXPECT_EQ(PdfDocCreateXObjectFromImage(doc, nullptr, kImageFormatJpg, 0), nullptr);
    EXPECT_EQ(error_code(), kPdfErrorMalformedInput);
}

TEST_F(PdfImageXObjectTest, PngsBecomeEightBitSamplesWithAlphaAsASoftMask)
{
    // The last member is the gray level, so samples of 0x40 are the transparent ones.
    const png_color_16 transparent_gray{0, 0, 0, 0, 0x40};
    const std::vector<png_color> palette = {{255, 0, 0}, {0, 255, 0}, {0, 0, 255}, {10, 20, 30}};
    struct Case {
        const char* name;
        std::string png;
        const char* space;
        std::vector<std::uint8_t> colour; // what MuPDF reads
        std::vector<std::uint8_t> alpha;  // the soft mask's, empty for none
    };
    std::vector<std::vector<std::uint8_t>> interlaced_rows;
    std::vector<std::uint8_t> interlaced_colour;
    // 9 x 9 is not a multiple of Adam7's 8 x 8 block, so the passes also have to handle partial
    // blocks at the edges.
    for (int y = 0; y < 9; ++y) {
        interlaced_rows.emplace_back();
        for (int x = 0; x < 9; ++x)
            for (int k = 0; k < 3; ++k) {
                // The cast keeps the low 8 bits: x = 8, y = 8, k = 2 gives 160 + 56 + 100 = 316,
                // stored as 60. The same value goes into the source row and the expected samples,
                // so the wrap does no harm.
                const auto v = static_cast<std::uint8_t>(x * 20 + y * 7 + k * 50);
                interlaced_rows.back().push_back(v);
                interlaced_colour.push_back(v);
            }
    }
    // The expected samples follow from the packed input. 16-bit samples come down to 8 bits,
    // 0x1234 to 0x12. The palette byte 0x1B is 00 01 10 11, indexes 0 to 3. The 1-bit byte 0xA5 is
    // 10100101, with 1 as 255 and 0 as 0. With tRNS, the pixel equal to 0x40 gets alpha 0 and the
    // others 255.
    const std::vector<Case> cases = {
        {"rgba", png_of(2, 1, PNG_COLOR_TYPE_RGBA, 8, {{10, 20, 30, 255, 40, 50, 60, 0}}), "DeviceRGB",
         {10, 20, 30, 40, 50, 60}, {255, 0}},
        {"gray with tRNS", png_of(3, 1, PNG_COLOR_TYPE_GRAY, 8, {{0x40, 0x80, 0xC0}}, false, {}, &transparent_gray),
         "DeviceGray", {0x40, 0x80, 0xC0}, {0, 255, 255}},
        {"16-bit rgb", png_of(1, 1, PNG_COLOR_TYPE_RGB, 16, {{0x12, 0x34, 0x56, 0x78, 0x9A, 0xBC}}), "DeviceRGB",
         {0x12, 0x56, 0x9A}, {}},
        {"palette", png_of(4, 1, PNG_COLOR_TYPE_PALETTE, 2, {{0x1B}}, false, palette), "DeviceRGB",
         {255, 0, 0, 0, 255, 0, 0, 0, 255, 10, 20, 30}, {}},
        {"gray 1-bit", png_of(8, 1, PNG_COLOR_TYPE_GRAY, 1, {{0xA5}}), "DeviceGray",
         {255, 0, 255, 0, 0, 255, 0, 255}, {}},
        {"interlaced", png_of(9, 9, PNG_COLOR_TYPE_RGB, 8, interlaced_rows, true), "DeviceRGB", interlaced_colour, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PdsStream* image = PdfDocCreateXObjectFromImage(doc, stream_of(c.png), kImageFormatPng, 0);
        ASSERT_NE(image, nullptr) << error_code();
        CPdsObject* object = pds_object_from_handle(reinterpret_cast<PdsObject*>(image));
        fz_context* ctx = object->ctx();
        pdf_obj* obj = object->obj();
        EXPECT_TRUE(pdf_name_eq(ctx, pdf_dict_get(ctx, obj, PDF_NAME(Subtype)), PDF_NAME(Image)));
        EXPECT_EQ(pdf_dict_get_int(ctx, obj, PDF_NAME(BitsPerComponent)), 8);
        EXPECT_STREQ(pdf_to_name(ctx, pdf_dict_get(ctx, obj, PDF_NAME(ColorSpace))), c.space);
        pdf_document* pdf = pdf_get_bound_document(ctx, obj);
        // The colour must come back unchanged even under alpha 0: the second rgba pixel is still
        // 40, 50, 60.
        EXPECT_EQ(mupdf_samples(ctx, pdf, object->id()), c.colour);
        pdf_obj* mask = pdf_dict_get(ctx, obj, PDF_NAME(SMask));
        // An opaque source must get no mask at all, and the checks below would have nothing to
        // read.
        if (c.alpha.empty()) {
            EXPECT_EQ(mask, nullptr);
            continue;
        }
        // The mask's samples are loaded by object number, which a direct object does not have.
        ASSERT_TRUE(pdf_is_indirect(ctx, mask));
        ASSERT_TRUE(pdf_is_stream(ctx, mask));
        EXPECT_STREQ(pdf_to_name(ctx, pdf_dict_get(ctx, mask, PDF_NAME(ColorSpace))), "DeviceGray");
        // With equal sizes, each mask sample belongs to exactly one pixel of the image.
        EXPECT_EQ(pdf_dict_get_int(ctx, mask, PDF_NAME(Width)), pdf_dict_get_int(ctx, obj, PDF_NAME(Width)));
        EXPECT_EQ(pdf_dict_get_int(ctx, mask, PDF_NAME(Height)), pdf_dict_get_int(ctx, obj, PDF_NAME(Height)));
        EXPECT_EQ(mupdf_samples(ctx, pdf, pdf_to_num(ctx, mask)), c.alpha);
    }
}

} // namespace

} // namespace pdf_image_x_object_test
