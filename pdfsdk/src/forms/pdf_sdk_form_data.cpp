// The root's form data: its list, and form data read from a stream.
#include "sdk/pdf_pdfsdk.h"

#include "api/pdf_exception.h"
#include "forms/pdf_form_data.h"
#include "pc_xfdf.h"
#include "streams/ps_stream.h"

#include <algorithm>
#include <vector>

// Ownership passes to the root's list; the caller gets a plain pointer that stays valid until
// destroy_form_data or the list frees the object.
PdfFormData* CPdfSDK::add_form_data(std::unique_ptr<CPdfFormData> data)
{
    free_docs_before_mupdf();
    return _form_data.add(data.release());
}

void CPdfSDK::destroy_form_data(CPdfFormData* data)
{
    _form_data.free(data);
}

CPdfFormData* CPdfSDK::load_form_data_from_stream(CPsStream& stream, PdfFormDataFormat format)
{
    constexpr const char* kFunction = "CPdfSDK::load_form_data_from_stream";
    // A format with no reader is one the engine does not implement.
    if (format != kFormDataFormatFDF && format != kFormDataFormatXFDF)
        KV_PDF_RAISE(kFunction, kPdfErrorNotImplemented);
    // A negative size is treated as 0 below, so nothing is read and the parser gets empty text.
    const int size = stream.get_size();
    // Oversized XFDF is refused before a byte of it is read.
    if (format == kFormDataFormatXFDF && static_cast<std::size_t>(std::max(size, 0)) > pc_xfdf_max_input_bytes)
        KV_PDF_RAISE("CPdfXMLFormData::parse_data", kPdfErrorDataFormat);
    std::vector<std::uint8_t> bytes(static_cast<std::size_t>(std::max(size, 0)));
    if (size > 0 && !stream.read_from(bytes.data(), 0, size))
        KV_PDF_RAISE(kFunction, kPdfErrorReadData);
    free_docs_before_mupdf();
    // Only a view of bytes, which must therefore outlive the parsing below.
    const std::string_view text(reinterpret_cast<const char*>(bytes.data()), bytes.size());
    std::unique_ptr<CPdfFormData> data;
    // Both formats end in the same list: XFDF is first converted to the FDF form, then wrapped in
    // its own class.
    if (format == kFormDataFormatXFDF)
        data = std::make_unique<CPdfXMLFormData>(xfdf_to_fdf(text));
    else
        data = std::make_unique<CPdfFormData>(CPdfFormData::parse_fdf(text));
    // Added only once parsing has succeeded, so a malformed stream leaves the list as it was.
    return _form_data.add(data.release());
}

PdfFormData* CPdfSDK::LoadFormDataFromStream(PsStream* stream, PdfFormDataFormat format)
{
    if (!stream)
        KV_PDF_RAISE("CPdfSDK::LoadFormDataFromStream", kPdfErrorMalformedInput);
    return load_form_data_from_stream(*CPsStream::cast_to_basic(stream), format);
}

// Defined here because delete needs the complete type, which this file includes.
void CPsLayerDelete::operator()(CPdfFormData* object) const noexcept
{
    delete object;
}
