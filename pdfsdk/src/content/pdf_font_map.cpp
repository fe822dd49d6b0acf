/*
 * Finds or makes the single engine font of each font dictionary and owns it. get_or_load resolves
 * the dictionary, looks it up and, on a miss, has MuPDF load it and passes the result to
 * get_or_create; standard_font builds a dictionary of its own and takes the same path.
 */
#include "content/pdf_font_map.h"

#include "document/pdf_doc.h"
#include "content/pdf_font.h"
#include "sdk/ps_fz_context.h"

CPdfFontMap::CPdfFontMap(CPdfDoc& doc)
    : _doc(doc)
{
}

CPdfFontMap::~CPdfFontMap() = default;

CPdfFont& CPdfFontMap::get_or_create(pdf_obj* dict, pdf_font_desc* desc)
{
    const void* key = dict ? static_cast<const void*>(dict) : static_cast<const void*>(desc);
    auto& slot = _fonts[key];
    if (!slot)
        slot = std::make_unique<CPdfFont>(_doc, dict, desc);
    return *slot;
}

CPdfFont& CPdfFontMap::get_or_load(pdf_obj* dict, pdf_obj* resources)
{
    // The key is the dictionary's address, so references are resolved first; otherwise two
    // references to one dictionary would miss each other's font.
    dict = pdf_resolve_indirect(_doc.ctx(), dict);
    if (auto found = _fonts.find(dict); found != _fonts.end())
        return *found->second;
    fz_context* ctx = _doc.ctx();
    pdf_document* doc = _doc.doc();
    pdf_font_desc* desc = fz_guard(ctx, "CPdfFontMap::get_or_load", kPdfErrorInvalidFont,
                                   [&]() noexcept { return pdf_load_font(ctx, doc, resources, dict); });
    CPdfFont* font = nullptr;
    try {
        font = &get_or_create(dict, desc);
    } catch (...) {
        pdf_drop_font(ctx, desc);
        throw;
    }
    // The load gave this method its own reference and the font keeps another, so this one is
    // dropped here and on the exception path alike.
    pdf_drop_font(ctx, desc);
    return *font;
}

CPdfFont& CPdfFontMap::standard_font()
{
    if (_standard)
        return *_standard;
    fz_context* ctx = _doc.ctx();
    pdf_document* doc = _doc.doc();
    // A direct dictionary: nothing is added to the file until a writer
    // places the font.
    pdf_obj* dict = fz_guard(ctx, "CPdfFontMap::standard_font", kPdfErrorInvalidFont, [&]() noexcept {
        pdf_obj* made = pdf_new_dict(ctx, doc, 4);
        pdf_dict_put(ctx, made, PDF_NAME(Type), PDF_NAME(Font));
        pdf_dict_put(ctx, made, PDF_NAME(Subtype), PDF_NAME(Type1));
        pdf_dict_put_name(ctx, made, PDF_NAME(BaseFont), "Helvetica");
        pdf_dict_put(ctx, made, PDF_NAME(Encoding), PDF_NAME(WinAnsiEncoding));
        return made;
    });
    try {
        // _standard only points at a font that _fonts owns. If loading throws it stays null, and
        // the next call tries again.
        _standard = &get_or_load(dict, nullptr);
    } catch (...) {
        pdf_drop_obj(ctx, dict);
        throw;
    }
    pdf_drop_obj(ctx, dict);
    return *_standard;
}
