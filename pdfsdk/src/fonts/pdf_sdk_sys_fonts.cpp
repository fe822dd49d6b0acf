// The root's system fonts.
#include "sdk/pdf_pdfsdk.h"

#include "api/pdf_exception.h"
#include "fonts/ps_sys_font.h"
#include "fonts/ps_sys_font_directory.h"
#include "sdk/pdf_text.h"

// Looks up an installed font and returns a handle that stays in the _sys_fonts list until
// destroy_sys_font frees it. An empty family and a failed search both raise, so the caller does
// not get null.
PsSysFont* CPdfSDK::FindSysFont(const char16_t* font_family, int font_flags, PdfFontCodepage codepage)
{
    if (!font_family || !*font_family)
        KV_PDF_RAISE("CPdfSDK::FindSysFont", kPdfErrorMalformedInput);
    ps_sys_font_add_folders(_font_search_folders);
    PsSysFontQuery query;
    query.family = to_utf8_bytestring(font_family);
    query.bold = (font_flags & kFontForceBold) != 0;
    query.italic = (font_flags & kFontItalic) != 0;
    query.lang = ps_codepage_lang(codepage);
    PsSysFontMatch match;
    if (!ps_find_sys_font(query, match))
        KV_PDF_RAISE("CPdfSDK::FindSysFont", kPdfErrorInvalidFont);
    return _sys_fonts.add(new CPsSysFont(std::move(match), kFontDefaultCharset));
}

void CPdfSDK::destroy_sys_font(CPsSysFont* font)
{
    _sys_fonts.free(font);
}

CPsSysFont* CPdfSDK::find_sys_font(const PsSysFont* handle) const
{
    CPsSysFont* found = nullptr;
    // Each item is converted to its base type and compared by address, so the handle is never
    // dereferenced. A null or unknown handle yields null.
    _sys_fonts.any_of([&](CPsSysFont* item) {
        if (static_cast<const PsSysFont*>(item) != handle)
            return false;
        found = item;
        return true;
    });
    return found;
}

void CPsLayerDelete::operator()(CPsSysFont* object) const noexcept
{
    // delete needs the complete type here, or the destructor would not run properly.
    delete object;
}
