#include "forms/pdf_form_data.h"

#include "api/pdf_exception.h"
#include "sdk/pdf_pdfsdk.h"
#include "sdk/ps_fz_context.h"
#include "streams/ps_stream.h"

#include <limits>

void PdfDocumentDrop::operator()(pdf_document* doc) const noexcept
{
    fz_context* ctx = CPsFzContext::base();
    fz_attempt(ctx, [&]() noexcept { pdf_drop_document(ctx, doc); });
}

PdfDocumentPtr CPdfFormData::new_fdf_document()
{
    fz_context* ctx = CPsFzContext::base();
    pdf_document* doc = fz_guard(ctx, "CPdfDoc::ExportFormData", kPdfErrorOutOfMemory,
                                 [&]() noexcept { return pdf_create_document(ctx); });
    PdfDocumentPtr owned(doc);
    // MuPDF's new document comes with a catalog and a page tree: the holder
    // keeps only the root the engine makes.
    fz_guard(ctx, "CPdfDoc::ExportFormData", kPdfErrorOutOfMemory, [&]() noexcept {
        const int n = pdf_xref_len(ctx, doc);
        for (int num = 1; num < n; ++num)
            pdf_delete_object(ctx, doc, num);
        pdf_obj* trailer = pdf_trailer(ctx, doc);
        pdf_dict_del(ctx, trailer, PDF_NAME(Info));
        pdf_obj* root = pdf_add_new_dict(ctx, doc, 1);
        pdf_dict_puts_drop(ctx, root, "FDF", pdf_new_dict(ctx, doc, 4));
        pdf_dict_put_drop(ctx, trailer, PDF_NAME(Root), root);
    });
    return owned;
}

PdfDocumentPtr CPdfFormData::parse_fdf(std::string_view bytes)
{
    constexpr const char* kFunction = "CPdfSDK::load_form_data_from_stream";
    fz_context* ctx = CPsFzContext::base();
    pdf_document* doc = nullptr;
    fz_buffer* buffer = nullptr;
    fz_stream* stream = nullptr;
    const bool opened = fz_attempt(ctx, [&]() noexcept {
        buffer = fz_new_buffer_from_copied_data(ctx, reinterpret_cast<const unsigned char*>(bytes.data()), bytes.size());
        stream = fz_open_buffer(ctx, buffer);
        doc = pdf_open_document_with_stream(ctx, stream);
    });
    fz_attempt(ctx, [&]() noexcept {
        fz_drop_stream(ctx, stream);
        fz_drop_buffer(ctx, buffer);
    });
    PdfDocumentPtr owned(doc);
    if (!opened || !doc)
        KV_PDF_RAISE(kFunction, kPdfErrorDataFormat);
    bool has_root = false;
    fz_attempt(ctx, [&]() noexcept { has_root = pdf_is_dict(ctx, pdf_dict_get(ctx, pdf_trailer(ctx, doc), PDF_NAME(Root))); });
    if (!has_root)
        KV_PDF_RAISE(kFunction, kPdfErrorDataFormat);
    return owned;
}

pdf_obj* CPdfFormData::get_root() const
{
    fz_context* ctx = CPsFzContext::base();
    pdf_obj* root = nullptr;
    fz_attempt(ctx, [&]() noexcept {
        pdf_obj* found = pdf_resolve_indirect_chain(ctx, pdf_dict_get(ctx, pdf_trailer(ctx, _fdf.get()), PDF_NAME(Root)));
        root = pdf_is_dict(ctx, found) ? found : nullptr;
    });
    return root;
}

std::string CPdfFormData::fdf_text(pdf_document* fdf)
{
    constexpr const char* kFunction = "CPdfFormData::write_data";
    fz_context* ctx = CPsFzContext::base();
    int root_num = 0;
    int count = 0;
    fz_guard(ctx, kFunction, kPdfErrorUnknown, [&]() noexcept {
        pdf_obj* root = pdf_dict_get(ctx, pdf_trailer(ctx, fdf), PDF_NAME(Root));
        root_num = pdf_is_indirect(ctx, root) && pdf_is_dict(ctx, root) ? pdf_to_num(ctx, root) : 0;
        count = pdf_xref_len(ctx, fdf);
    });
    if (root_num == 0)
        return {};
    fz_buffer* buffer = fz_guard(ctx, kFunction, kPdfErrorOutOfMemory, [&]() noexcept { return fz_new_buffer(ctx, 4096); });
    fz_output* out = nullptr;
    const bool written = fz_attempt(ctx, [&]() noexcept {
        out = fz_new_output_with_buffer(ctx, buffer);
        fz_write_string(ctx, out, "%FDF-1.2\r\n");
        for (int num = 1; num < count; ++num) {
            pdf_xref_entry* entry = pdf_get_xref_entry_no_null(ctx, fdf, num);
            if (!entry || (entry->type != 'n' && entry->type != 'o'))
                continue;
            pdf_obj* obj = pdf_load_object(ctx, fdf, num);
            fz_write_printf(ctx, out, "%d 0 obj\r\n", num);
            if (pdf_obj_num_is_stream(ctx, fdf, num)) {
                fz_buffer* raw = pdf_load_raw_stream_number(ctx, fdf, num);
                unsigned char* data = nullptr;
                const std::size_t size = fz_buffer_storage(ctx, raw, &data);
                pdf_obj* dict = pdf_copy_dict(ctx, obj);
                pdf_dict_put_int(ctx, dict, PDF_NAME(Length), static_cast<int64_t>(size));
                pdf_print_obj(ctx, out, dict, 1, 1);
                fz_write_string(ctx, out, "\r\nstream\r\n");
                fz_write_data(ctx, out, data, size);
                fz_write_string(ctx, out, "\r\nendstream");
                pdf_drop_obj(ctx, dict);
                fz_drop_buffer(ctx, raw);
            } else {
                pdf_print_obj(ctx, out, obj, 1, 1);
            }
            pdf_drop_obj(ctx, obj);
            fz_write_string(ctx, out, "\r\nendobj\r\n\r\n");
        }
        fz_write_printf(ctx, out, "trailer\r\n<</Root %d 0 R>>\r\n%%%%EOF\r\n", root_num);
        fz_close_output(ctx, out);
    });
    fz_attempt(ctx, [&]() noexcept { fz_drop_output(ctx, out); });
    std::string text;
    if (written) {
        unsigned char* data = nullptr;
        const std::size_t size = fz_buffer_storage(ctx, buffer, &data);
        text.assign(reinterpret_cast<const char*>(data), size);
    }
    fz_drop_buffer(ctx, buffer);
    if (!written)
        KV_PDF_RAISE(kFunction, kPdfErrorUnknown);
    return text;
}

std::string CPdfFormData::format_text()
{
    return fdf_text(_fdf.get());
}

std::string CPdfXMLFormData::format_text()
{
    return xfdf_text(fdf(), get_root());
}

bool CPdfFormData::write_data(CPsStream& stream)
{
    const std::string text = format_text();
    if (text.empty())
        return true;
    if (text.size() > static_cast<std::size_t>(std::numeric_limits<int>::max()))
        return false;
    return stream.write(reinterpret_cast<const std::uint8_t*>(text.data()), static_cast<int>(text.size()));
}

bool CPdfFormData::SaveToStream(PsStream* stream)
{
    if (!stream)
        KV_PDF_RAISE("CPdfFormData::SaveToStream", kPdfErrorMalformedInput);
    CPsStream* engine = CPsStream::cast_to_basic(stream);
    // A stream that takes fewer bytes than it was given has not saved them.
    if (!write_data(*engine))
        KV_PDF_RAISE("CPdfFormData::SaveToStream", kPdfErrorWriteData);
    return true;
}

void CPdfFormData::Destroy()
{
    CPdfSDK::instance().destroy_form_data(this);
}

bool is_exportable_annot_subtype(PdfAnnotSubtype subtype) noexcept
{
    switch (subtype) {
    case kAnnotLink:
    case kAnnotSound:
    case kAnnotMovie:
    case kAnnotWidget:
    case kAnnotScreen:
    case kAnnotPrinterMark:
    case kAnnotTrapNet:
        return false;
    default:
        return true;
    }
}
