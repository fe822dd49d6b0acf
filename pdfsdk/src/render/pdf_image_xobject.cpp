// Image XObjects from image file data. A JPEG is kept as it is, under
// DCTDecode, with the colour space its components call for; a PNG is
// decoded into 8-bit samples with its alpha as a soft mask.
#include "api/pdf_exception.h"
#include "document/pdf_doc.h"
#include "objects/pds_object.h"
#include "objects/pds_object_registry.h"
#include "sdk/ps_fz_context.h"
#include "streams/ps_stream.h"

#include <csetjmp>
#include <cstdio>
#include <vector>

#include <jpeglib.h>
#include <png.h>

#include <cstdlib>
#include <cstring>

namespace {

constexpr const char* kImageXObjectFunction = "CPdfDoc::CreateXObjectFromImage";
constexpr int kMaxImportFileBytes = 256 * 1024 * 1024;

struct JpegHeader {
    int width = 0;
    int height = 0;
    int components = 0;
    bool inverted = false; // Adobe CMYK: samples stored inverted
};

struct ImportJpegError {
    jpeg_error_mgr manager;
    std::jmp_buf jump;
};

[[noreturn]] void import_jpeg_error_exit(j_common_ptr info)
{
    std::longjmp(reinterpret_cast<ImportJpegError*>(info->err)->jump, 1);
}

void import_jpeg_quiet(j_common_ptr, int)
{
}

// False when libjpeg cannot read the header. Nothing with a destructor
// lives in this frame: libjpeg leaves it by longjmp.
bool read_jpeg_header(const std::vector<std::uint8_t>& bytes, JpegHeader& header)
{
    if (bytes.empty())
        return false;
    jpeg_decompress_struct info{};
    ImportJpegError error{};
    info.err = jpeg_std_error(&error.manager);
    error.manager.error_exit = import_jpeg_error_exit;
    error.manager.emit_message = import_jpeg_quiet;
    if (setjmp(error.jump)) {
        jpeg_destroy_decompress(&info);
        return false;
    }
    jpeg_create_decompress(&info);
    jpeg_mem_src(&info, bytes.data(), static_cast<unsigned long>(bytes.size()));
    jpeg_read_header(&info, TRUE);
    header.width = info.image_width > 65535u ? 0 : static_cast<int>(info.image_width);
    header.height = info.image_height > 65535u ? 0 : static_cast<int>(info.image_height);
    header.components = info.num_components;
    header.inverted = info.saw_Adobe_marker && info.num_components == 4;
    jpeg_destroy_decompress(&info);
    return true;
}

// A PNG decoded to 8-bit samples: colour channels, then alpha when there is
// one. Both buffers are malloc'd: libpng leaves the decoding by longjmp.
struct PngPixels {
    int width = 0;
    int height = 0;
    int colors = 0;
    bool alpha = false;
    unsigned char* samples = nullptr; // rows of width * (colors + alpha)
    png_bytep* rows = nullptr;
    ~PngPixels()
    {
        std::free(samples);
        std::free(rows);
    }
};

struct PngInput {
    const std::uint8_t* data;
    std::size_t size;
    std::size_t at;
};

[[noreturn]] void import_png_fail(png_structp png, png_const_charp)
{
    png_longjmp(png, 1);
}

void png_quiet(png_structp, png_const_charp)
{
}

void png_read_bytes(png_structp png, png_bytep out, png_size_t length)
{
    auto* in = static_cast<PngInput*>(png_get_io_ptr(png));
    if (!in)
        png_error(png, "no source");
    if (length > in->size - in->at)
        png_error(png, "read past the end");
    std::memcpy(out, in->data + in->at, length);
    in->at += length;
}

// False when libpng cannot read the data or the image is too large to
// hold. Nothing with a destructor lives in this frame.
bool decode_png(const std::vector<std::uint8_t>& bytes, PngPixels& out)
{
    PngInput input{bytes.data(), bytes.size(), 0};
    png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, import_png_fail, png_quiet);
    if (!png)
        return false;
    png_infop info = png_create_info_struct(png);
    if (!info) {
        png_destroy_read_struct(&png, nullptr, nullptr);
        return false;
    }
    if (setjmp(png_jmpbuf(png))) {
        png_destroy_read_struct(&png, &info, nullptr);
        return false;
    }
    png_set_read_fn(png, &input, png_read_bytes);
    png_read_info(png, info);
    const png_byte type = png_get_color_type(png, info);
    if (type == PNG_COLOR_TYPE_PALETTE)
        png_set_palette_to_rgb(png);
    if (type == PNG_COLOR_TYPE_GRAY && png_get_bit_depth(png, info) < 8)
        png_set_expand_gray_1_2_4_to_8(png);
    if (png_get_valid(png, info, PNG_INFO_tRNS))
        png_set_tRNS_to_alpha(png);
    if (png_get_bit_depth(png, info) == 16)
        png_set_strip_16(png);
    png_set_packing(png);
    png_set_interlace_handling(png);
    png_read_update_info(png, info);
    const png_uint_32 width = png_get_image_width(png, info);
    const png_uint_32 height = png_get_image_height(png, info);
    const int channels = png_get_channels(png, info);
    const std::size_t row = png_get_rowbytes(png, info);
    if (width == 0 || height == 0 || png_get_bit_depth(png, info) != 8 || channels < 1 || channels > 4 ||
        row != static_cast<std::size_t>(width) * channels ||
        static_cast<double>(row) * height > kMaxImportFileBytes) {
        png_destroy_read_struct(&png, &info, nullptr);
        return false;
    }
    out.width = static_cast<int>(width);
    out.height = static_cast<int>(height);
    out.alpha = (png_get_color_type(png, info) & PNG_COLOR_MASK_ALPHA) != 0;
    out.colors = channels - (out.alpha ? 1 : 0);
    out.samples = static_cast<unsigned char*>(std::malloc(row * height));
    out.rows = static_cast<png_bytep*>(std::malloc(sizeof(png_bytep) * height));
    if (!out.samples || !out.rows) {
        png_destroy_read_struct(&png, &info, nullptr);
        return false;
    }
    for (png_uint_32 y = 0; y < height; ++y)
        out.rows[y] = out.samples + row * y;
    // Every pass of an interlaced image lands before the rows are used.
    png_read_image(png, out.rows);
    png_read_end(png, nullptr);
    png_destroy_read_struct(&png, &info, nullptr);
    return true;
}

std::vector<std::uint8_t> read_import_bytes(CPsStream& stream)
{
    const int size = stream.get_size();
    if (size <= 0 || size > kMaxImportFileBytes)
        KV_PDF_RAISE(kImageXObjectFunction, kPdfErrorOpenImage);
    std::vector<std::uint8_t> bytes(static_cast<std::size_t>(size));
    if (!stream.read_from(bytes.data(), 0, size))
        KV_PDF_RAISE(kImageXObjectFunction, kPdfErrorOpenImage);
    return bytes;
}

void put_image_dict(fz_context* c, pdf_obj* stream, int width, int height, pdf_obj* space)
{
    pdf_dict_put(c, stream, PDF_NAME(Type), PDF_NAME(XObject));
    pdf_dict_put(c, stream, PDF_NAME(Subtype), PDF_NAME(Image));
    pdf_dict_put_int(c, stream, PDF_NAME(Width), width);
    pdf_dict_put_int(c, stream, PDF_NAME(Height), height);
    pdf_dict_put_int(c, stream, PDF_NAME(BitsPerComponent), 8);
    pdf_dict_put(c, stream, PDF_NAME(ColorSpace), space);
    pdf_dict_put_name(c, stream, PDF_NAME(Name), "X");
}

} // namespace

PdsStream* CPdfDoc::create_xobject_from_png(const std::vector<std::uint8_t>& bytes)
{
    PngPixels pixels;
    if (!decode_png(bytes, pixels))
        KV_PDF_RAISE(kImageXObjectFunction, kPdfErrorOpenImage);
    const std::size_t count = static_cast<std::size_t>(pixels.width) * pixels.height;
    const int step = pixels.colors + (pixels.alpha ? 1 : 0);
    std::vector<std::uint8_t> colour;
    std::vector<std::uint8_t> mask;
    if (pixels.alpha) {
        colour.resize(count * pixels.colors);
        mask.resize(count);
        const unsigned char* p = pixels.samples;
        std::uint8_t* o = colour.data();
        for (std::size_t i = 0; i < count; ++i, p += step) {
            for (int k = 0; k < pixels.colors; ++k)
                *o++ = p[k];
            mask[i] = p[pixels.colors];
        }
    } else {
        colour.assign(pixels.samples, pixels.samples + count * step);
    }
    fz_context* c = ctx();
    CPdsObject* soft_mask = nullptr;
    if (pixels.alpha) {
        soft_mask = objects().create_stream(nullptr, mask.data(), mask.size());
        pdf_obj* obj = soft_mask->obj();
        fz_guard(c, kImageXObjectFunction, kPdfErrorUnknown, [&]() noexcept {
            put_image_dict(c, obj, pixels.width, pixels.height, PDF_NAME(DeviceGray));
        });
    }
    CPdsObject* made = objects().create_stream(nullptr, colour.data(), colour.size());
    pdf_obj* stream = made->obj();
    fz_guard(c, kImageXObjectFunction, kPdfErrorUnknown, [&]() noexcept {
        put_image_dict(c, stream, pixels.width, pixels.height,
                       pixels.colors == 1 ? PDF_NAME(DeviceGray) : PDF_NAME(DeviceRGB));
        if (soft_mask)
            pdf_dict_put_drop(c, stream, PDF_NAME(SMask), pdf_new_indirect(c, doc(), soft_mask->id(), 0));
    });
    return static_cast<PdsStream*>(made->handle());
}

PdsStream* CPdfDoc::CreateXObjectFromImage(PsStream* image_data, PdfImageFormat format, int page_index)
{
    if (!image_data)
        KV_PDF_RAISE(kImageXObjectFunction, kPdfErrorMalformedInput);
    if (format != kImageFormatJpg && format != kImageFormatPng && format != kImageFormatTiff)
        KV_PDF_RAISE(kImageXObjectFunction, kPdfErrorImageFormat);
    if (format == kImageFormatTiff)
        return create_xobject_from_tiff(*CPsStream::cast_to_basic(image_data), page_index);
    const std::vector<std::uint8_t> bytes = read_import_bytes(*CPsStream::cast_to_basic(image_data));
    if (format == kImageFormatPng)
        return create_xobject_from_png(bytes);
    JpegHeader header;
    if (!read_jpeg_header(bytes, header) || header.width <= 0 || header.height <= 0 ||
        (header.components != 1 && header.components != 3 && header.components != 4))
        KV_PDF_RAISE(kImageXObjectFunction, kPdfErrorOpenImage);

    CPdsObject* made = objects().create_stream(nullptr, bytes.data(), bytes.size());
    pdf_obj* stream = made->obj();
    fz_context* c = ctx();
    fz_guard(c, kImageXObjectFunction, kPdfErrorUnknown, [&]() noexcept {
        pdf_dict_put(c, stream, PDF_NAME(Type), PDF_NAME(XObject));
        pdf_dict_put(c, stream, PDF_NAME(Subtype), PDF_NAME(Image));
        pdf_dict_put_int(c, stream, PDF_NAME(Width), header.width);
        pdf_dict_put_int(c, stream, PDF_NAME(Height), header.height);
        pdf_dict_put_int(c, stream, PDF_NAME(BitsPerComponent), 8);
        pdf_dict_put(c, stream, PDF_NAME(Filter), PDF_NAME(DCTDecode));
        pdf_obj* space = header.components == 1   ? PDF_NAME(DeviceGray)
                         : header.components == 3 ? PDF_NAME(DeviceRGB)
                                                  : PDF_NAME(DeviceCMYK);
        pdf_dict_put(c, stream, PDF_NAME(ColorSpace), space);
        if (header.inverted) {
            pdf_obj* decode = pdf_dict_put_array(c, stream, PDF_NAME(Decode), 8);
            for (int i = 0; i < 4; ++i) {
                pdf_array_push_int(c, decode, 1);
                pdf_array_push_int(c, decode, 0);
            }
        }
    });
    return static_cast<PdsStream*>(made->handle());
}
