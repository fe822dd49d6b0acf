// Image XObjects made from JPEG data: the bytes kept under DCTDecode and
// the colour space the components call for.
#include "PdfEngineTestSupport.h"

#include "kestrovapdfsdk.h"
#include "objects/pds_object.h"

#include <gtest/gtest.h>
#include <jpeglib.h>
#include <mupdf/pdf.h>

#include <cstdio>
#include <string>
#include <vector>

namespace {

using namespace kv_test;

// A 4 x 3 JPEG of components samples a pixel in space (libjpeg marks
// CMYK with the Adobe segment).
std::string jpeg_of(int components, J_COLOR_SPACE space)
{
    jpeg_compress_struct info{};
    jpeg_error_mgr error{};
    info.err = jpeg_std_error(&error);
    jpeg_create_compress(&info);
    unsigned char* out = nullptr;
    unsigned long size = 0;
    jpeg_mem_dest(&info, &out, &size);
    info.image_width = 4;
    info.image_height = 3;
    info.input_components = components;
    info.in_color_space = space;
    jpeg_set_defaults(&info);
    jpeg_start_compress(&info, TRUE);
    std::vector<unsigned char> row(static_cast<std::size_t>(4 * components), 0x60);
    while (info.next_scanline < info.image_height) {
        JSAMPROW rows[] = {row.data()};
        jpeg_write_scanlines(&info, rows, 1);
    }
    jpeg_finish_compress(&info);
    std::string bytes(reinterpret_cast<const char*>(out), size);
    jpeg_destroy_compress(&info);
    std::free(out);
    return bytes;
}

class PdfImageXObjectTest : public testing::Test {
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
        EXPECT_EQ(pdf_array_len(ctx, decode), c.inverted ? 8 : 0) << c.colour_space;
        if (c.inverted) {
            EXPECT_EQ(pdf_to_int(ctx, pdf_array_get(ctx, decode, 0)), 1);
        }
        ASSERT_GT(object->id(), 0);
        fz_buffer* raw = pdf_load_raw_stream_number(ctx, pdf_get_bound_document(ctx, obj), object->id());
        unsigned char* data = nullptr;
        const std::size_t size = fz_buffer_storage(ctx, raw, &data);
        EXPECT_EQ(std::string(reinterpret_cast<const char*>(data), size), bytes);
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
    const std::vector<Case> cases = {
        {"garbage", "no jpeg here", kImageFormatJpg, kPdfErrorOpenImage},
        {"empty", "", kImageFormatJpg, kPdfErrorOpenImage},
        {"cut short", jpeg_of(3, JCS_RGB).substr(0, 30), kImageFormatJpg, kPdfErrorOpenImage},
        {"bmp", "BM", kImageFormatBmp, kPdfErrorNotImplemented},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(PdfDocCreateXObjectFromImage(doc, stream_of(c.bytes), c.format, 0), nullptr) << c.name;
        EXPECT_EQ(error_code(), c.code) << c.name;
    }
    EXPECT_EQ(PdfDocCreateXObjectFromImage(doc, nullptr, kImageFormatJpg, 0), nullptr);
    EXPECT_EQ(error_code(), kPdfErrorMalformedInput);
}

} // namespace
