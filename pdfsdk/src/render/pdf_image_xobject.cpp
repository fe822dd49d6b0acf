// Image XObjects from image file data. A JPEG is kept as it is, under
// DCTDecode, with the colour space its components call for.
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

namespace {

constexpr const char* kFunction = "CPdfDoc::CreateXObjectFromImage";
constexpr int kMaxImageFileBytes = 256 * 1024 * 1024;

struct JpegHeader {
    int width = 0;
    int height = 0;
    int components = 0;
    bool inverted = false; // Adobe CMYK: samples stored inverted
};

struct JpegError {
    jpeg_error_mgr manager;
    std::jmp_buf jump;
};

[[noreturn]] void jpeg_error_exit(j_common_ptr info)
{
    std::longjmp(reinterpret_cast<JpegError*>(info->err)->jump, 1);
}

void jpeg_quiet(j_common_ptr, int)
{
}

// False when libjpeg cannot read the header. Nothing with a destructor
// lives in this frame: libjpeg leaves it by longjmp.
bool read_jpeg_header(const std::vector<std::uint8_t>& bytes, JpegHeader& header)
{
    if (bytes.empty())
        return false;
    jpeg_decompress_struct info{};
    JpegError error{};
    info.err = jpeg_std_error(&error.manager);
    error.manager.error_exit = jpeg_error_exit;
    error.manager.emit_message = jpeg_quiet;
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

std::vector<std::uint8_t> read_all(CPsStream& stream)
{
    const int size = stream.get_size();
    if (size <= 0 || size > kMaxImageFileBytes)
        KV_PDF_RAISE(kFunction, kPdfErrorOpenImage);
    std::vector<std::uint8_t> bytes(static_cast<std::size_t>(size));
    if (!stream.read_from(bytes.data(), 0, size))
        KV_PDF_RAISE(kFunction, kPdfErrorOpenImage);
    return bytes;
}

} // namespace

PdsStream* CPdfDoc::CreateXObjectFromImage(PsStream* image_data, PdfImageFormat format, int page_index)
{
    kv_unused(page_index); // pages of multi-page formats only
    if (!image_data)
        KV_PDF_RAISE(kFunction, kPdfErrorMalformedInput);
    if (format != kImageFormatJpg)
        KV_PDF_RAISE(kFunction, kPdfErrorNotImplemented);
    const std::vector<std::uint8_t> bytes = read_all(*CPsStream::cast_to_basic(image_data));
    JpegHeader header;
    if (!read_jpeg_header(bytes, header) || header.width <= 0 || header.height <= 0 ||
        (header.components != 1 && header.components != 3 && header.components != 4))
        KV_PDF_RAISE(kFunction, kPdfErrorOpenImage);

    CPdsObject* made = objects().create_stream(nullptr, bytes.data(), bytes.size());
    pdf_obj* stream = made->obj();
    fz_context* c = ctx();
    fz_guard(c, kFunction, kPdfErrorUnknown, [&]() noexcept {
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
