// The annotation classes with interfaces of their own, and the factory
// that picks one by Subtype. Their further operations beyond quads come
// with the markup, link and widget work.
#ifndef KESTROVA_PDFSDK_PDF_ANNOT_CLASSES_H
#define KESTROVA_PDFSDK_PDF_ANNOT_CLASSES_H

#include "annots/pdf_annot.h"

#include <memory>

class CPdfLinkAnnot final : public CPdfAnnotOf<CPdfLinkAnnotBase> {
public:
    using CPdfAnnotOf::CPdfAnnotOf;
    int GetNumQuads() override { return get_num_quads(); }
    void GetQuad(int index, PdfQuad* quad) override { op_get_quad(index, quad); }
    bool AddQuad(const PdfQuad* quad) override { return op_add_quad(quad); }
    bool RemoveQuad(int index) override { return op_remove_quad(index); }
};

class CPdfTextMarkupAnnot final : public CPdfAnnotOf<CPdfTextMarkupAnnotBase> {
public:
    using CPdfAnnotOf::CPdfAnnotOf;
    int GetNumQuads() override { return get_num_quads(); }
    void GetQuad(int index, PdfQuad* quad) override { op_get_quad(index, quad); }
    bool AddQuad(const PdfQuad* quad) override { return op_add_quad(quad); }
    bool RemoveQuad(int index) override { return op_remove_quad(index); }
};

class CPdfTextAnnot final : public CPdfAnnotOf<CPdfTextAnnotBase> {
public:
    using CPdfAnnotOf::CPdfAnnotOf;
};

class CPdfWidgetAnnot final : public CPdfAnnotOf<CPdfWidgetAnnotBase> {
public:
    using CPdfAnnotOf::CPdfAnnotOf;
    // The field of the document's interactive form this widget belongs to
    // (forms/pdf_widget_form_field.cpp).
    PdfFormField* GetFormField() override;
};

// The object for an annotation dictionary (resolved), by its Subtype.
std::unique_ptr<CPdfAnnot> make_annot(CPdfDoc& doc, pdf_obj* dict);

#endif // KESTROVA_PDFSDK_PDF_ANNOT_CLASSES_H
