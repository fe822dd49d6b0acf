// The annotation classes with interfaces of their own, and the factory
// that picks one by Subtype. Their further operations beyond quads come
// with the markup, link and widget work.
#ifndef KESTROVA_PDFSDK_PDF_ANNOT_CLASSES_H
#define KESTROVA_PDFSDK_PDF_ANNOT_CLASSES_H

#include "annots/pdf_annot.h"

#include <memory>

// The text of a markup key, and its write as a PDF text string (3 for
// null text, raised under function).
int markup_get_text(CPdfAnnot& annot, const char* key, char16_t* buffer, int len);
void markup_set_text(CPdfAnnot& annot, const char* key, const char16_t* text, const char* function);
[[noreturn]] void markup_raise_malformed(const char* function);

class CPdfLinkAnnot final : public CPdfAnnotOf<CPdfLinkAnnotBase> {
public:
    using CPdfAnnotOf::CPdfAnnotOf;
    int GetNumQuads() override { return get_num_quads(); }
    void GetQuad(int index, PdfQuad* quad) override { op_get_quad(index, quad, "CPdfLinkAnnot::GetQuad"); }
    bool AddQuad(const PdfQuad* quad) override { return op_add_quad(quad, "CPdfLinkAnnot::AddQuad"); }
    bool RemoveQuad(int index) override { return op_remove_quad(index); }
    PdfAction* GetAction() override;
    bool SetAction(PdfAction* action) override;
};

// Contents, author and replies of the markup classes.
template <class Base>
class CPdfMarkupAnnotOf : public CPdfAnnotOf<Base> {
public:
    using CPdfAnnotOf<Base>::CPdfAnnotOf;
    int GetContents(char16_t* buffer, int len) override { return markup_get_text(*this, "Contents", buffer, len); }
    bool SetContents(const char16_t* contents) override
    {
        markup_set_text(*this, "Contents", contents, "CPdfMarkupAnnot::SetContents");
        return true;
    }
    int GetAuthor(char16_t* buffer, int len) override { return markup_get_text(*this, "T", buffer, len); }
    bool SetAuthor(const char16_t* author) override
    {
        markup_set_text(*this, "T", author, "CPdfMarkupAnnot::SetAuthor");
        return true;
    }
    // Replies are not kept by this object: none is listed or added.
    int GetNumReplies() override { return 0; }
    PdfAnnot* GetReply(int index) override
    {
        kv_unused(index);
        return nullptr;
    }
    PdfAnnot* AddReply(const char16_t* author, const char16_t* text) override
    {
        if (!author || !text)
            markup_raise_malformed("CPdfMarkupAnnot::AddReply");
        return nullptr;
    }
};

class CPdfTextMarkupAnnot final : public CPdfMarkupAnnotOf<CPdfTextMarkupAnnotBase> {
public:
    using CPdfMarkupAnnotOf::CPdfMarkupAnnotOf;
    int GetNumQuads() override { return get_num_quads(); }
    void GetQuad(int index, PdfQuad* quad) override { op_get_quad(index, quad, "CPdfTextMarkupAnnot::GetQuad"); }
    bool AddQuad(const PdfQuad* quad) override { return op_add_quad(quad, "CPdfTextMarkupAnnot::AddQuad"); }
    bool RemoveQuad(int index) override { return op_remove_quad(index); }
};

class CPdfTextAnnot final : public CPdfMarkupAnnotOf<CPdfTextAnnotBase> {
public:
    using CPdfMarkupAnnotOf::CPdfMarkupAnnotOf;
};

class CPdfWidgetAnnot final : public CPdfAnnotOf<CPdfWidgetAnnotBase> {
public:
    using CPdfAnnotOf::CPdfAnnotOf;
    // Raises 300 without MK.
    int GetCaption(char16_t* buffer, int len) override;
    int GetFontName(char16_t* buffer, int len) override;
    PdfAction* GetAction() override;
    bool SetAction(PdfAction* action) override;
    PdfAction* GetAAction(PdfActionEventType event) override;
    // The field of the document's interactive form this widget belongs to
    // (forms/pdf_widget_form_field.cpp).
    PdfFormField* GetFormField() override;
};

// The object for an annotation dictionary (resolved), by its Subtype.
std::unique_ptr<CPdfAnnot> make_annot(CPdfDoc& doc, pdf_obj* dict);

#endif // KESTROVA_PDFSDK_PDF_ANNOT_CLASSES_H
