// CPdfPage's adding and removing of annotations: /Annots, with the
// interactive form and the structure tree kept in step (a widget's field,
// an annotation's structure entry).
#include "document/pdf_page.h"

#include "annots/pdf_annot.h"
#include "api/pdf_exception.h"
#include "document/pdf_doc.h"
#include "forms/pdf_acroform.h"
#include "objects/pds_array.h"
#include "objects/pds_dictionary.h"
#include "objects/pds_object_value.h"
#include "sdk/pdf_pdfsdk.h"
#include "sdk/ps_event.h"
#include "sdk/ps_fz_context.h"
#include "structure/pds_struct_tree.h"

#include <memory>

// Checks the index, the annotation and the page before changing anything, then links the
// annotation into /Annots and, for a widget, into the form. An index of -1 appends.
void CPdfPage::add_annot_obj(int index, CPdfAnnot& annot)
{
    if (index < -1)
        KV_PDF_RAISE("CPdfPage::AddAnnot", kPdfErrorIndexOutOfBounds);
    const int num = fz_guard(_ctx, "CPdfPage::AddAnnot", kPdfErrorUnknown,
                             [&]() noexcept { return pdf_obj_parent_num(_ctx, annot.dict()); });
    // /Annots holds references only; a direct dictionary cannot be shared.
    if (num == 0 || &annot.doc() != &_doc)
        KV_PDF_RAISE("CPdfPage::AddAnnot", kPdfErrorMalformedInput);
    CPdsDictionary* page = _doc.wrap_dict(_dict);
    if (!page)
        KV_PDF_RAISE("CPdfPage::AddAnnot", kPdfErrorInvalidObject);
    CPdsArray* annots = as_array(page->element("Annots"));
    if (!annots) {
        // A page without annotations has no array yet; the new one is read back to get the wrapper
        // to insert into.
        page->set_element("Annots", pds_new_array(_ctx, _doc.doc()).get());
        annots = as_array(page->element("Annots"));
        if (!annots)
            KV_PDF_RAISE("CPdfPage::AddAnnot", kPdfErrorUnknown);
    }
    const int at = index == -1 ? annots->count() : index;
    annots->insert_element(at, pds_new_reference(_ctx, _doc.doc(), num, 0).get());
    // Comes last, so a failed insertion leaves the form untouched.
    if (annot.map_subtype() == kAnnotWidget)
        _doc.get_inter_form().add_field(annot.dict());
}

// Raises the will-remove event, then detaches the annotation from the form, the structure tree and
// /Annots in that order, and finally raises the did-remove event. If a step raises an error, the
// second event is not sent.
void CPdfPage::remove_annot(CPdfAnnot& annot, int flags)
{
    kv_unused(flags);
    auto emit = [&](PdfEventType type) {
        auto event = std::make_unique<CPsEvent>(type);
        event->set_doc(&_doc);
        event->set_page(this);
        CPdfSDK::instance().emit_event(std::move(event));
    };
    emit(kEventPageWillRemoveAnnot);
    if (annot.map_subtype() == kAnnotWidget)
        _doc.get_inter_form().remove_field(annot.dict());
    CPdsDictionary* page = _doc.wrap_dict(_dict);
    CPdsArray* annots = page ? as_array(page->element("Annots")) : nullptr;
    if (!annots)
        KV_PDF_RAISE("CPdfPage::remove_annot", kPdfErrorInvalidObject);
    // Looked up only after the event and the form's removal have run, since either may have
    // changed the page.
    const int at = get_annot_index(annot);
    CPdsStructTree& tree = _doc.struct_tree();
    if (CPdsStructTree::retain_pdfua() && tree.root())
        tree.remove_annot_from_struct_tree(annot.dict());
    // An index at or past the end removes nothing, yet the did-remove event still follows.
    if (at < annots->count())
        annots->remove_element(at);
    emit(kEventPageDidRemoveAnnot);
}
