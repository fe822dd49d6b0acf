// Form fixtures: documents whose objects the tests write, opened through
// the engine, with a reader of the field tree as nested text.
#ifndef KESTROVA_PDFSDK_TESTS_PDF_FORM_TEST_FILES_H
#define KESTROVA_PDFSDK_TESTS_PDF_FORM_TEST_FILES_H

#include "PdfContentTestFiles.h"
#include "PdfTestFiles.h"

#include "document/pdf_doc.h"
#include "api/pdf_exception.h"
#include "sdk/pdf_text.h"
#include "sdk/ps_fz_context.h"

#include <mupdf/pdf.h>

#include <string>
#include <vector>

namespace kv_test {

// A one-page document: object 1 the catalog (with catalog_extra), 2 the
// page tree, 3 the page (with page_extra), then objects 4, 5, ...
inline std::string form_pdf(const std::vector<std::string>& objects, const std::string& catalog_extra = "",
                            const std::string& page_extra = "")
{
    std::vector<std::string> all = {"<< /Type /Catalog /Pages 2 0 R " + catalog_extra + " >>",
                                    "<< /Type /Pages /Kids [3 0 R] /Count 1 >>",
                                    "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 300 200] " + page_extra + " >>"};
    all.insert(all.end(), objects.begin(), objects.end());
    return make_pdf(all, "/ID [<01AB> <CDEF>]");
}

inline std::string widget(const std::string& extra)
{
    return "<< /Type /Annot /Subtype /Widget /Rect [10 10 110 40] " + extra + " >>";
}

inline CPdfDoc& engine_doc(const OpenedPdf& pdf)
{
    return *static_cast<CPdfDoc*>(pdf.doc());
}

inline pdf_obj* object(CPdfDoc& doc, int num)
{
    pdf_obj* ref = pdf_new_indirect(doc.ctx(), doc.doc(), num, 0);
    pdf_obj* obj = pdf_resolve_indirect(doc.ctx(), ref);
    pdf_drop_obj(doc.ctx(), ref);
    return obj;
}

// A node as text: its T (or "-"), then "#number" for a terminal node or
// its kids in parentheses.
inline std::string describe_node(fz_context* ctx, pdf_obj* entry, int depth = 0)
{
    pdf_obj* node = pdf_resolve_indirect(ctx, entry);
    pdf_obj* t = pdf_dict_get(ctx, node, PDF_NAME(T));
    std::string out = t ? to_utf8(pdfdoc_text_to_utf16(std::string(pdf_to_str_buf(ctx, t), pdf_to_str_len(ctx, t))))
                        : std::string("-");
    pdf_obj* kids = pdf_dict_get(ctx, node, PDF_NAME(Kids));
    if (!pdf_is_array(ctx, kids) || depth > 8)
        return out + "#" + number_text(pdf_to_num(ctx, entry));
    out += "(";
    for (int i = 0; i < pdf_array_len(ctx, kids); ++i)
        out += (i ? " " : "") + describe_node(ctx, pdf_array_get(ctx, kids, i), depth + 1);
    return out + ")";
}

// Fields as text; "none" without an AcroForm or its Fields.
inline std::string describe_fields(CPdfDoc& doc)
{
    fz_context* ctx = doc.ctx();
    pdf_obj* fields = pdf_dict_getp(ctx, doc.catalog(), "AcroForm/Fields");
    if (!pdf_is_array(ctx, fields))
        return "none";
    std::string out;
    for (int i = 0; i < pdf_array_len(ctx, fields); ++i)
        out += (i ? " " : "") + describe_node(ctx, pdf_array_get(ctx, fields, i));
    return out;
}

// Every kid's Parent is its node; the roots have none.
inline bool parents_consistent(CPdfDoc& doc)
{
    fz_context* ctx = doc.ctx();
    std::vector<std::pair<pdf_obj*, pdf_obj*>> pending; // node, expected parent
    pdf_obj* fields = pdf_dict_getp(ctx, doc.catalog(), "AcroForm/Fields");
    for (int i = 0; pdf_is_array(ctx, fields) && i < pdf_array_len(ctx, fields); ++i)
        pending.emplace_back(pdf_array_get(ctx, fields, i), nullptr);
    for (std::size_t n = 0; n < pending.size() && n < 1000; ++n) {
        auto [entry, parent] = pending[n];
        pdf_obj* node = pdf_resolve_indirect(ctx, entry);
        pdf_obj* p = pdf_dict_get(ctx, node, PDF_NAME(Parent));
        if (parent ? pdf_to_num(ctx, p) != pdf_to_num(ctx, parent) : p != nullptr)
            return false;
        pdf_obj* kids = pdf_dict_get(ctx, node, PDF_NAME(Kids));
        for (int i = 0; pdf_is_array(ctx, kids) && i < pdf_array_len(ctx, kids); ++i)
            pending.emplace_back(pdf_array_get(ctx, kids, i), entry);
    }
    return true;
}

inline std::u16string field_text(int (*get)(PdfFormField*, char16_t*, int), PdfFormField* field)
{
    std::u16string out(static_cast<std::size_t>(std::max(0, get(field, nullptr, 0))), u'\0');
    get(field, out.data(), static_cast<int>(out.size()));
    return out;
}

} // namespace kv_test

#endif // KESTROVA_PDFSDK_TESTS_PDF_FORM_TEST_FILES_H
