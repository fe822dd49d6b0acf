// CPdfDoc's form data: the export of field values and annotations into an
// FDF document, and the import of one back.
#include "document/pdf_doc.h"

#include "annots/pdf_annot.h"
#include "api/pdf_exception.h"
#include "document/pdf_page.h"
#include "forms/pdf_acroform.h"
#include "forms/pdf_form_data.h"
#include "forms/pdf_form_data_copier.h"
#include "forms/pdf_form_field.h"
#include "forms/pdf_form_objects.h"
#include "objects/pds_dictionary.h"
#include "objects/pds_object_value.h"
#include "sdk/pdf_pdfsdk.h"
#include "sdk/pdf_text.h"
#include "sdk/ps_fz_context.h"

namespace fo = form_objects;

namespace {

constexpr int kFlagRequired = 0x2;
constexpr int kFlagNoExport = 0x4;

// The FDF dictionary of the root, made when missing.
pdf_obj* fdf_dict(fz_context* ctx, pdf_obj* root, const char* function)
{
    return fz_guard(ctx, function, kPdfErrorUnknown, [&]() noexcept -> pdf_obj* {
        pdf_obj* dict = pdf_dict_gets(ctx, root, "FDF");
        if (!pdf_is_dict(ctx, dict)) {
            dict = pdf_new_dict(ctx, pdf_get_bound_document(ctx, root), 4);
            pdf_dict_puts_drop(ctx, root, "FDF", dict);
        }
        return pdf_resolve_indirect(ctx, dict);
    });
}

// One field of the export: T and V as other readers expect them.
void export_field(fz_context* ctx, pdf_document* fdf, pdf_obj* list, CPdfFormField& field)
{
    const PdfFieldType type = field.type();
    const int flags = field.flags();
    if (type == kFieldButton || (flags & kFlagNoExport))
        return;
    pdf_obj* v = CPdfFormField::inherited(ctx, field.dict(), "V");
    if ((flags & kFlagRequired) && (!v || (fo::text(ctx, v).empty() && !fo::is_array(ctx, v))))
        return;
    const std::string name = utf16_to_pdf_text_string(field.full_name());
    PdfObjPtr entry(fz_guard(ctx, "CPdfDoc::ExportFormData", kPdfErrorUnknown, [&]() noexcept {
        pdf_obj* dict = pdf_new_dict(ctx, fdf, 2);
        pdf_dict_put_drop(ctx, dict, PDF_NAME(T), pdf_new_string(ctx, name.data(), name.size()));
        return dict;
    }));
    PdfObjPtr value;
    if (type == kFieldCheck || type == kFieldRadio) {
        const std::u16string state = field.value();
        if (CPdfFormField::inherited(ctx, field.dict(), "Opt"))
            value = pds_new_text_string(ctx, state);
        else
            value = pds_new_name(ctx, to_utf8(state));
    } else if (v) {
        value = PdfObjPtr(fz_guard(ctx, "CPdfDoc::ExportFormData", kPdfErrorUnknown,
                                   [&]() noexcept { return pdf_graft_object(ctx, fdf, v); }));
    }
    fz_guard(ctx, "CPdfDoc::ExportFormData", kPdfErrorUnknown, [&]() noexcept {
        if (value)
            pdf_dict_put(ctx, entry.get(), PDF_NAME(V), value.get());
        pdf_array_push(ctx, list, entry.get());
    });
}

} // namespace

PdfFormData* CPdfDoc::ExportFormData(const char16_t* doc_name, PdfFormDataFormat format)
{
    constexpr const char* kFunction = "CPdfDoc::ExportFormData";
    if (format == kFormDataFormatUnknown)
        KV_PDF_RAISE(kFunction, kPdfErrorMalformedInput);
    CPdfAcroForm& form = get_inter_form();
    PdfDocumentPtr fdf = CPdfFormData::new_fdf_document();
    fz_context* ctx = _ctx;
    pdf_obj* root = fz_guard(ctx, kFunction, kPdfErrorUnknown, [&]() noexcept {
        return pdf_resolve_indirect(ctx, pdf_dict_get(ctx, pdf_trailer(ctx, fdf.get()), PDF_NAME(Root)));
    });
    pdf_obj* dict = fdf_dict(ctx, root, kFunction);
    pdf_obj* fields = fz_guard(ctx, kFunction, kPdfErrorUnknown,
                               [&]() noexcept { return pdf_dict_put_array(ctx, dict, PDF_NAME(Fields), 4); });
    for (int i = 0; i < form.field_count(); ++i)
        export_field(ctx, fdf.get(), fields, *form.field_at(i));
    if (const std::u16string_view path = wide_view(doc_name); !path.empty()) {
        PdfObjPtr file = pds_new_text_string(ctx, path);
        fz_guard(ctx, kFunction, kPdfErrorUnknown, [&]() noexcept {
            pdf_obj* filespec = pdf_dict_put_dict(ctx, dict, PDF_NAME(F), 2);
            pdf_dict_put(ctx, filespec, PDF_NAME(Type), PDF_NAME(Filespec));
            pdf_dict_put(ctx, filespec, PDF_NAME(F), file.get());
        });
    }
    export_annotation_data(fdf.get(), root);
    if (!_source)
        KV_PDF_RAISE(kFunction, kPdfErrorInvalidObject);
    fz_guard(ctx, kFunction, kPdfErrorUnknown, [&]() noexcept {
        pdf_obj* id = pdf_dict_get(ctx, pdf_trailer(ctx, _doc), PDF_NAME(ID));
        if (pdf_is_array(ctx, id))
            pdf_dict_put_drop(ctx, dict, PDF_NAME(ID), pdf_graft_object(ctx, fdf.get(), id));
    });
    std::unique_ptr<CPdfFormData> data;
    if (format == kFormDataFormatFDF)
        data = std::make_unique<CPdfFormData>(std::move(fdf));
    else if (format == kFormDataFormatXFDF)
        data = std::make_unique<CPdfXMLFormData>(std::move(fdf));
    else
        KV_PDF_RAISE(kFunction, kPdfErrorNotImplemented);
    return CPdfSDK::instance().add_form_data(std::move(data));
}

void CPdfDoc::export_annotation_data(pdf_document* fdf, pdf_obj* fdf_root)
{
    constexpr const char* kFunction = "CPdfDoc::export_annotation_data";
    fz_context* ctx = _ctx;
    if (!fdf_root)
        KV_PDF_RAISE(kFunction, kPdfErrorMalformedInput);
    pdf_obj* dict = fdf_dict(ctx, fdf_root, kFunction);
    pdf_obj* list = fz_guard(ctx, kFunction, kPdfErrorUnknown,
                             [&]() noexcept { return pdf_dict_put_array(ctx, dict, PDF_NAME(Annots), 8); });
    CPdfFormDataCopier copier(ctx, _doc, fdf);
    const std::set<std::string> skip{"P"};
    const int pages = page_count();
    for (int index = 0; index < pages; ++index) {
        // References between annotations lead to the copies on their page.
        copier.clear();
        pdf_obj* annots = fo::get(ctx, lookup_page(index), "Annots");
        const int n = fo::is_array(ctx, annots) ? fo::length(ctx, annots) : 0;
        for (int i = 0; i < n; ++i) {
            pdf_obj* entry = fo::raw_at(ctx, annots, i);
            pdf_obj* annot = fo::at(ctx, annots, i);
            if (!fo::is_dict(ctx, annot))
                continue;
            const std::string subtype = fo::name(ctx, fo::get(ctx, annot, "Subtype"));
            if (!is_exportable_annot_subtype(CPdfAnnot::subtype_of_name(subtype.c_str())))
                continue;
            const int source_num = fo::number(ctx, entry);
            // A popup already copied with its parent is listed, not copied
            // again: the parent's Popup and the list name one object.
            int made = source_num ? copier.mapped(source_num) : 0;
            if (!made)
                made = copier.copy_indirect_dict(annot, source_num, skip);
            fz_guard(ctx, kFunction, kPdfErrorUnknown, [&]() noexcept {
                pdf_obj* copy = pdf_load_object(ctx, fdf, made);
                pdf_dict_put_int(ctx, copy, PDF_NAME(Page), index);
                pdf_drop_obj(ctx, copy);
                pdf_array_push_drop(ctx, list, pdf_new_indirect(ctx, fdf, made, 0));
            });
        }
    }
}

bool CPdfDoc::ImportFormData(PdfFormData* data)
{
    CPdfFormData* form_data = dynamic_cast<CPdfFormData*>(data);
    if (!form_data)
        KV_PDF_RAISE("CPdfDoc::import_form_data", kPdfErrorMalformedInput);
    import_form_data(*form_data);
    return true;
}

void CPdfDoc::import_form_data(CPdfFormData& data)
{
    constexpr const char* kFunction = "CPdfDoc::import_form_data";
    fz_context* ctx = _ctx;
    pdf_obj* dict = fo::get(ctx, data.get_root(), "FDF");
    if (!fo::is_dict(ctx, dict))
        KV_PDF_RAISE(kFunction, kPdfErrorMalformedInput);
    pdf_obj* fields = fo::get(ctx, dict, "Fields");
    if (fo::is_array(ctx, fields)) {
        CPdfAcroForm& form = get_inter_form();
        for (int i = 0; i < fo::length(ctx, fields); ++i) {
            pdf_obj* entry = fo::at(ctx, fields, i);
            if (!fo::is_dict(ctx, entry))
                continue;
            pdf_obj* t = fo::get(ctx, entry, "T");
            pdf_obj* v = fo::get(ctx, entry, "V");
            CPdfFormField* field = fo::is_string(ctx, t) ? form.field_by_full_name(fo::text(ctx, t)) : nullptr;
            if (field && v)
                field->set_value(fo::text(ctx, v));
        }
    }
    pdf_obj* annots = fo::get(ctx, dict, "Annots");
    if (fo::is_array(ctx, annots))
        import_annots(data.fdf(), annots);
}

void CPdfDoc::import_annots(pdf_document* fdf, pdf_obj* annots)
{
    constexpr const char* kFunction = "CPdfDoc::import_annots";
    fz_context* ctx = _ctx;
    CPdfFormDataCopier copier(ctx, fdf, _doc);
    const std::set<std::string> skip{"Page", "P"};
    for (int i = 0; i < fo::length(ctx, annots); ++i) {
        pdf_obj* entry = fo::raw_at(ctx, annots, i);
        pdf_obj* annot = fo::at(ctx, annots, i);
        if (!fo::is_dict(ctx, annot))
            continue;
        const int index = fo::integer(ctx, fo::get(ctx, annot, "Page"));
        if (index < 0 || index >= page_count())
            KV_PDF_RAISE(kFunction, kPdfErrorMalformedInput);
        const int source_num = fo::number(ctx, entry);
        // An annotation copied before as a reference target (a popup of an
        // earlier one) is that copy, so the two stay one object.
        int made = source_num ? copier.mapped(source_num) : 0;
        if (!made)
            made = copier.copy_indirect_dict(annot, source_num, skip);
        CPdfPage* page = static_cast<CPdfPage*>(AcquirePage(index));
        try {
            const int page_num = fo::number(ctx, page->dict());
            pdf_obj* copy = fz_guard(ctx, kFunction, kPdfErrorUnknown, [&]() noexcept -> pdf_obj* {
                pdf_obj* obj = pdf_load_object(ctx, _doc, made);
                pdf_dict_del(ctx, obj, PDF_NAME(Page));
                pdf_dict_put_drop(ctx, obj, PDF_NAME(P), pdf_new_indirect(ctx, _doc, page_num, 0));
                pdf_drop_obj(ctx, obj);
                // The table keeps the object: the borrowed pointer stays good.
                return obj;
            });
            page->add_annot_obj(-1, *get_annot_from_object(copy));
        } catch (...) {
            page->release();
            throw;
        }
        page->release();
    }
}
