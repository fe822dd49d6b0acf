// CPdsContent::ToObject: the content's objects written into a new stream,
// as a form XObject when asked.
#include "content/pds_content.h"

#include "document/pdf_doc.h"
#include "content/pds_content_writer.h"
#include "objects/pds_object_registry.h"
#include "objects/pds_stream.h"
#include "sdk/ps_fz_context.h"

// Checks the parameters, has a CPdsContentWriter turn the objects into text and stores that text
// in a stream made through the document's registry. Flag 0x2 then adds the form XObject entries to
// the stream's dictionary; the writer's resources are attached on that path alone. Null arguments,
// another document, or flag 0x1 or 0x4 raise before anything is created.
PdsStream* CPdsContent::ToObject(PdfDoc* doc, const PdsContentParams* content_params)
{
    constexpr const char* kFunction = "CPdsContent::ToObject";
    if (!doc || !content_params)
        KV_PDF_RAISE(kFunction, kPdfErrorMalformedInput);
    // The objects name this document's resources.
    if (static_cast<CPdfDoc*>(doc) != &_doc)
        KV_PDF_RAISE(kFunction, kPdfErrorMalformedInput);
    const PdsContentParams& params = *content_params;
    if (params.flags & (0x1 | 0x4))
        KV_PDF_RAISE(kFunction, kPdfErrorNotImplemented);
    // Form rewriting is off, so the stored streams of the forms this content draws are left as
    // they are.
    CPdsContentWriter writer(_doc, false);
    writer.write(*this);
    const std::string& text = writer.text();
    CPdsObjectRegistry& objects = _doc.objects();
    CPdsStream* stream = as_stream(
        objects.create_stream(nullptr, reinterpret_cast<const std::uint8_t*>(text.data()), text.size()));
    if (!stream)
        KV_PDF_RAISE(kFunction, kPdfErrorUnknown);
    if (params.flags & 0x2) {
        fz_context* ctx = _doc.ctx();
        pdf_document* pdf = _doc.doc();
        CPdsDictionary& dict = stream->dict();
        const auto put = [&](const char* key, PdfObjPtr value) {
            CPdsObject* adopted = objects.adopt(std::move(value), &dict);
            dict.set_element(key, adopted->obj());
        };
        const auto name = [&](const char* value) {
            return PdfObjPtr(fz_guard(ctx, kFunction, kPdfErrorUnknown, [&]() noexcept { return pdf_new_name(ctx, value); }));
        };
        put("Type", name("XObject"));
        put("Subtype", name("Form"));
        if (params.form_type == kContentToForm)
            put("FormType", PdfObjPtr(fz_guard(ctx, kFunction, kPdfErrorUnknown, [&]() noexcept { return pdf_new_int(ctx, 1); })));
        const PdfRect& b = params.bbox;
        // fz_rect takes x0, y0, x1, y1, so bottom comes before top: left 0, bottom 0, right 200,
        // top 100 gives [0 0 200 100].
        const fz_rect box{b.left, b.bottom, b.right, b.top};
        put("BBox", PdfObjPtr(fz_guard(ctx, kFunction, kPdfErrorUnknown, [&]() noexcept { return pdf_new_rect(ctx, pdf, box); })));
        const PdfMatrix& m = params.matrix;
        const fz_matrix matrix = fz_make_matrix(m.a, m.b, m.c, m.d, m.e, m.f);
        put("Matrix",
            PdfObjPtr(fz_guard(ctx, kFunction, kPdfErrorUnknown, [&]() noexcept { return pdf_new_matrix(ctx, pdf, matrix); })));
        // The writer owns this dictionary and ends with the function, hence the deep copy for the
        // stream to keep.
        pdf_obj* resources = writer.resources();
        put("Resources",
            PdfObjPtr(fz_guard(ctx, kFunction, kPdfErrorUnknown, [&]() noexcept { return pdf_deep_copy_obj(ctx, resources); })));
    }
    return stream;
}
