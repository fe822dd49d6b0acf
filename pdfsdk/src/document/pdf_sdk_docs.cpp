// The root's documents: made, opened, found and removed; the clipboard
// document copies go into.
#include "sdk/pdf_pdfsdk.h"

#include "api/pdf_exception.h"
#include "document/pdf_doc.h"
#include "document/pdf_page.h"
#include "sdk/pdf_text.h"
#include "sdk/ps_event.h"
#include "sdk/ps_fz_context.h"
#include "streams/ps_file_parser_stream.h"
#include "streams/ps_stream.h"

#include <cstdlib>

void CPdfSDK::free_docs_before_mupdf()
{
    // MuPDF's context is a static made with the first document, after this
    // root: at process end the documents must go before it does.
    static const bool registered = [] {
        CPsFzContext::base();
        std::atexit([] {
            CPdfSDK::instance()._docs.free_all();
            CPdfSDK::instance()._form_data.free_all();
        });
        return true;
    }();
    (void)registered;
}

CPdfDoc* CPdfSDK::create_doc()
{
    free_docs_before_mupdf();
    auto doc = std::make_unique<CPdfDoc>();
    doc->create_new();
    doc->retain();
    return _docs.add(doc.release());
}

CPdfDoc* CPdfSDK::open_doc_from_stream(std::shared_ptr<CPsParserStream> stream, const char* password)
{
    constexpr const char* kFunction = "CPdfSDK::open_doc_from_stream";
    free_docs_before_mupdf();
    auto doc = std::make_unique<CPdfDoc>();
    switch (doc->load(std::move(stream), password)) {
    case CPdfDoc::LoadResult::kLoaded:
        break;
    case CPdfDoc::LoadResult::kBadPassword:
        KV_PDF_RAISE(kFunction, password ? kPdfErrorInvalidPassword : kPdfErrorOpenDocument);
    case CPdfDoc::LoadResult::kUnknownFilter:
        KV_PDF_RAISE(kFunction, kPdfErrorUnknownEncryption);
    case CPdfDoc::LoadResult::kFailed:
        KV_PDF_RAISE(kFunction, kPdfErrorOpenDocument);
    }
    if (!doc->has_catalog())
        KV_PDF_RAISE(kFunction, kPdfErrorInvalidDocument);
    auto event = std::make_unique<CPsEvent>(kEventDocDidOpen);
    event->set_doc(doc.get());
    emit_event(std::move(event));
    doc->retain();
    return _docs.add(doc.release());
}

CPdfDoc* CPdfSDK::find_doc(const pdf_document* pdf) const
{
    CPdfDoc* found = nullptr;
    _docs.any_of([&](CPdfDoc* doc) {
        if (doc->doc() != pdf)
            return false;
        found = doc;
        return true;
    });
    return found;
}

void CPdfSDK::remove_doc(CPdfDoc* doc)
{
    _docs.free(doc);
}

PdfDoc* CPdfSDK::CreateDoc()
{
    return create_doc();
}

PdfDoc* CPdfSDK::OpenDoc(const char16_t* path, const char16_t* password)
{
    if (!path)
        KV_PDF_RAISE("CPdfSDK::OpenDoc", kPdfErrorMalformedInput);
    std::shared_ptr<CPsFileParserStream> file = CPsFileParserStream::open(to_utf8_bytestring(path), kPsReadOnly);
    if (!file)
        KV_PDF_RAISE("CPdfSDK::open_doc", kPdfErrorFileNotFound);
    const std::string pw = password ? to_utf8_bytestring(password) : std::string();
    return open_doc_from_stream(std::move(file), password ? pw.c_str() : nullptr);
}

PdfDoc* CPdfSDK::OpenDocFromStream(PsStream* stream, const char16_t* password)
{
    if (!stream)
        KV_PDF_RAISE("CPdfSDK::OpenDocFromStream", kPdfErrorMalformedInput);
    CPsStream* engine_stream = CPsStream::cast_to_basic(stream);
    if (!engine_stream->get_stream())
        KV_PDF_RAISE("CPdfSDK::OpenDocFromStream", kPdfErrorMalformedInput);
    const std::string pw = password ? to_utf8_bytestring(password) : std::string();
    return open_doc_from_stream(engine_stream->shared_stream(), password ? pw.c_str() : nullptr);
}

CPdfDoc& CPdfSDK::get_clipboard_doc()
{
    constexpr const char* kFunction = "CPdfSDK::get_clipboard_doc";
    if (_clipboard)
        return *_clipboard;
    CPdfDoc* doc = create_doc();
    try {
        if (doc->page_count() == 0)
            doc->create_page(0, 1123, 794)->release();
        fz_context* ctx = doc->ctx();
        pdf_obj* page = doc->lookup_page(0);
        pdf_obj* catalog = doc->catalog();
        if (!page || !catalog)
            KV_PDF_RAISE(kFunction, kPdfErrorInvalidDocument);
        pdf_document* pdf = doc->doc();
        fz_guard(ctx, kFunction, kPdfErrorUnknown, [&]() noexcept {
            if (!pdf_is_array(ctx, pdf_dict_get(ctx, page, PDF_NAME(Annots))))
                pdf_dict_put_drop(ctx, page, PDF_NAME(Annots), pdf_new_array(ctx, pdf, 4));
            if (!pdf_is_array(ctx, pdf_dict_gets(ctx, catalog, "Actions")))
                pdf_dict_puts_drop(ctx, catalog, "Actions", pdf_new_array(ctx, pdf, 4));
        });
    } catch (...) {
        remove_doc(doc);
        throw;
    }
    _clipboard = doc;
    return *doc;
}

void CPsLayerDelete::operator()(CPdfDoc* object) const noexcept
{
    delete object;
}
