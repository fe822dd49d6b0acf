// An annotation's action, additional actions, default-appearance font and
// page; the markup, link and widget operations over them.
#include "document/pdf_action.h"
#include "annots/pdf_annot.h"
#include "annots/pdf_annot_classes.h"
#include "api/pdf_exception.h"
#include "document/pdf_doc.h"
#include "document/pdf_doc_navigation.h"
#include "document/pdf_view_destination.h"
#include "objects/pds_dictionary.h"
#include "objects/pds_object_value.h"
#include "sdk/pdf_text.h"
#include "sdk/ps_fz_context.h"

namespace {

pdf_obj* entry(fz_context* ctx, pdf_obj* dict, const char* key)
{
    return fz_guard(ctx, "CPdfAnnot::get_action", kPdfErrorUnknown,
                    [&]() noexcept { return pdf_resolve_indirect_chain(ctx, pdf_dict_gets(ctx, dict, key)); });
}

bool is_dict(fz_context* ctx, pdf_obj* obj)
{
    return fz_guard(ctx, "CPdfAnnot::get_action", kPdfErrorUnknown, [&]() noexcept -> bool { return pdf_is_dict(ctx, obj); });
}

CPdsDictionary& wrapper(CPdfAnnot& annot)
{
    CPdsDictionary* dict = annot.doc().wrap_dict(annot.dict());
    if (!dict)
        KV_PDF_RAISE("CPdfAnnot::dict_wrapper", kPdfErrorInvalidAnnot);
    return *dict;
}

} // namespace

CPdfAction* CPdfAnnot::get_action()
{
    fz_context* ctx = _doc.ctx();
    if (pdf_obj* dest = entry(ctx, _dict.get(), "Dest"))
        return _doc.get_action_from_dest_object(dest);
    pdf_obj* a = entry(ctx, _dict.get(), "A");
    return is_dict(ctx, a) ? _doc.get_action_from_object(a) : nullptr;
}

void CPdfAnnot::set_action(CPdfAction* action, bool link)
{
    CPdsDictionary& dict = wrapper(*this);
    if (!action) {
        dict.remove_element("A");
        if (link)
            dict.remove_element("Dest");
        return;
    }
    if (&action->doc() != &_doc)
        KV_PDF_RAISE(link ? "CPdfLinkAnnot::set_action" : "CPdfWidgetAnnot::set_action", kPdfErrorMalformedInput);
    if (action->dict()) {
        dict.set_element("A", _doc.stored_form(action->dict()).get());
        if (link)
            dict.remove_element("Dest");
        return;
    }
    if (!link)
        return;
    CPdfViewDestination* dest = action->view_destination();
    if (!dest)
        KV_PDF_RAISE("CPdfLinkAnnot::set_action", kPdfErrorInvalidViewDest);
    dict.set_element("Dest", _doc.stored_form(dest->obj()).get());
    dict.remove_element("A");
}

CPdfAction* CPdfAnnot::get_aaction(int trigger)
{
    const PdfActionEventType type = CPdfAction::map_aaction_type(trigger);
    if (auto found = _aactions.find(type); found != _aactions.end())
        return found->second;
    const char* key = CPdfAction::aaction_key(type);
    if (!key)
        return nullptr;
    fz_context* ctx = _doc.ctx();
    pdf_obj* aa = entry(ctx, _dict.get(), "AA");
    pdf_obj* action = is_dict(ctx, aa) ? entry(ctx, aa, key) : nullptr;
    if (!is_dict(ctx, action))
        return nullptr;
    CPdfAction* made = _doc.get_action_from_object(action);
    _aactions[type] = made;
    return made;
}

const std::map<int, CPdfAction*>& CPdfAnnot::get_aactions()
{
    for (int trigger = 0; trigger <= 21; ++trigger)
        get_aaction(trigger);
    return _aactions;
}

std::string CPdfAnnot::get_da_font_name()
{
    fz_context* ctx = _doc.ctx();
    const std::string da = pds_string_bytes(ctx, entry(ctx, _dict.get(), "DA"));
    if (da.empty())
        return {};
    std::string out;
    const char* font = nullptr;
    float size = 0, colour[4] = {0, 0, 0, 0};
    int n = 0;
    fz_var(font);
    fz_guard(ctx, "CPdfAnnot::get_da_font_name", kPdfErrorUnknown, [&]() noexcept {
        fz_try(ctx) { pdf_parse_default_appearance(ctx, da.c_str(), &font, &size, &n, colour); }
        fz_catch(ctx) { font = nullptr; }
    });
    // MuPDF reports its own default when DA names no font.
    if (font && da.find("Tf") != std::string::npos)
        out = font;
    return out;
}

pdf_obj* CPdfAnnot::get_page_dict()
{
    fz_context* ctx = _doc.ctx();
    const bool has_p = fz_guard(ctx, "CPdfAnnot::get_page_dict", kPdfErrorUnknown,
                                [&]() noexcept -> bool { return pdf_dict_get(ctx, _dict.get(), PDF_NAME(P)) != nullptr; });
    if (has_p) {
        pdf_obj* page = entry(ctx, _dict.get(), "P");
        return is_dict(ctx, page) ? page : nullptr;
    }
    return _doc.navigation().annot_page(_dict.get());
}

int markup_get_text(CPdfAnnot& annot, const char* key, char16_t* buffer, int len)
{
    fz_context* ctx = annot.doc().ctx();
    return copy_wstring_to_buffer(pdfdoc_text_to_utf16(pds_string_bytes(ctx, entry(ctx, annot.dict(), key))), buffer, len);
}

void markup_set_text(CPdfAnnot& annot, const char* key, const char16_t* text, const char* function)
{
    if (!text)
        KV_PDF_RAISE(function, kPdfErrorMalformedInput);
    wrapper(annot).set_element(key, pds_new_text_string(annot.doc().ctx(), wide_view(text)).get());
}

void markup_raise_malformed(const char* function)
{
    KV_PDF_RAISE(function, kPdfErrorMalformedInput);
}

PdfAction* CPdfLinkAnnot::GetAction()
{
    CPdfAction* action = get_action();
    return action;
}

bool CPdfLinkAnnot::SetAction(PdfAction* action)
{
    CPdfAction* object = action ? action_from_handle(action) : nullptr;
    if (action && !object)
        KV_PDF_RAISE("CPdfLinkAnnot::SetAction", kPdfErrorMalformedInput);
    set_action(object, true);
    return true;
}

int CPdfWidgetAnnot::GetCaption(char16_t* buffer, int len)
{
    fz_context* ctx = doc().ctx();
    pdf_obj* mk = entry(ctx, dict(), "MK");
    if (!is_dict(ctx, mk))
        KV_PDF_RAISE("CPdfWidgetAnnot::get_caption", kPdfErrorInvalidAnnot);
    return copy_wstring_to_buffer(pdfdoc_text_to_utf16(pds_string_bytes(ctx, entry(ctx, mk, "CA"))), buffer, len);
}

int CPdfWidgetAnnot::GetFontName(char16_t* buffer, int len)
{
    return copy_wstring_to_buffer(utf8_to_utf16(get_da_font_name()), buffer, len);
}

PdfAction* CPdfWidgetAnnot::GetAction()
{
    return get_action();
}

bool CPdfWidgetAnnot::SetAction(PdfAction* action)
{
    CPdfAction* object = action ? action_from_handle(action) : nullptr;
    if (action && !object)
        KV_PDF_RAISE("CPdfWidgetAnnot::SetAction", kPdfErrorMalformedInput);
    set_action(object, false);
    return true;
}

PdfAction* CPdfWidgetAnnot::GetAAction(PdfActionEventType event)
{
    return get_aaction(event);
}
