// Fonts made from system fonts: composite Identity-H fonts whose program is
// the system font's, whole or cut to given characters.
#include "document/pdf_doc.h"

#include "api/pdf_exception.h"
#include "content/pdf_font.h"
#include "content/pdf_font_map.h"
#include "fonts/pdf_fallback_fonts.h"
#include "fonts/pdf_font_subsetter.h"
#include "fonts/ps_sys_font.h"
#include "objects/pds_dictionary.h"
#include "objects/pds_object.h"
#include "sdk/pdf_pdfsdk.h"
#include "sdk/ps_fz_context.h"

#include <ft2build.h>
#include FT_FREETYPE_H

namespace {

// The code points' glyphs, and the program's PostScript name (a PDF name
// without blanks) when it has one.
std::vector<unsigned> glyphs_of(const PdfFontProgram& program, const std::vector<char32_t>& code_points,
                                std::string& ps_name)
{
    // Characters the font lacks are left out, so the result can be shorter than code_points and
    // does not run parallel to it. It is empty when FreeType cannot start or open the program.
    // ps_name is written only when the face has a name, which leaves the caller's default in place
    // otherwise.
    std::vector<unsigned> glyphs;
    FT_Library library = nullptr;
    if (FT_Init_FreeType(&library) != 0)
        return glyphs;
    FT_Face face = nullptr;
    // FreeType reads from these bytes for as long as the face is open and makes no copy, so the
    // face is closed before returning.
    if (FT_New_Memory_Face(library, reinterpret_cast<const FT_Byte*>(program.bytes.data()),
                           static_cast<FT_Long>(program.bytes.size()), program.face_index, &face) == 0) {
        // The name belongs to the face, so it is copied before FT_Done_Face.
        if (const char* name = FT_Get_Postscript_Name(face))
            ps_name = name;
        // Index 0 is the missing glyph and is not collected.
        for (const char32_t ucs : code_points)
            if (const FT_UInt glyph = FT_Get_Char_Index(face, ucs))
                glyphs.push_back(glyph);
        FT_Done_Face(face);
    }
    FT_Done_FreeType(library);
    return glyphs;
}

} // namespace

// Reads the system font's program, cuts it to code_points if there are some, and adds it to the
// document as a composite font. An empty list embeds the whole program without a subset tag. The
// target's entries are written only after the new font is complete, so a failure up to then leaves
// it untouched.
CPdfFont& CPdfDoc::add_font_with_unicode(CPsSysFont& sys_font, pdf_obj* target,
                                         const std::vector<char32_t>& code_points)
{
    constexpr const char* kFunction = "CPdfDoc::add_font_with_unicode";
    PdfFontProgram program{sys_font.read_program(), sys_font.match().index};
    std::string bytes = program.bytes;
    std::string tag;
    // The family name is the default; glyphs_of overwrites it with the PostScript name if it finds
    // one.
    std::string name = sys_font.match().family;
    const std::vector<unsigned> glyphs = glyphs_of(program, code_points, name);
    if (!code_points.empty()) {
        std::vector<unsigned> code_units(code_points.begin(), code_points.end());
        bytes = subset_font_program(program, glyphs, code_units);
        if (bytes.empty())
            KV_PDF_RAISE(kFunction, kPdfErrorWriteFont);
        tag = next_subset_tag();
    }
    // A cut program is a single font, so its index is 0, while a whole collection still needs the
    // face's index: face 2 stays 2. Equal size is taken to mean nothing was cut.
    const int index = bytes.size() == program.bytes.size() ? program.face_index : 0;
    fz_context* ctx = _ctx;
    pdf_document* doc = _doc;
    pdf_obj* made = fz_guard(ctx, kFunction, kPdfErrorWriteFont, [&]() noexcept -> pdf_obj* {
        fz_buffer* buffer = nullptr;
        fz_font* font = nullptr;
        pdf_obj* dict = nullptr;
        // MuPDF reports errors by a long jump. Without fz_var the pointers set inside fz_try could
        // hold stale values in the blocks below, and the wrong thing would be dropped.
        fz_var(buffer);
        fz_var(font);
        fz_var(dict);
        fz_try(ctx)
        {
            buffer = fz_new_buffer_from_copied_data(ctx, reinterpret_cast<const unsigned char*>(bytes.data()),
                                                    bytes.size());
            font = fz_new_font_from_buffer(ctx, name.c_str(), buffer, index, 0);
            dict = pdf_add_cid_font(ctx, doc, font);
            if (!tag.empty()) {
                // The subset's tag on the font, its descendant and descriptor.
                pdf_obj* base = pdf_dict_get(ctx, dict, PDF_NAME(BaseFont));
                // The name is put together before the next line replaces base, since pdf_to_name
                // points into that object. Tag AAAAAB and base Foo-Bold give AAAAAB+Foo-Bold.
                const std::string tagged = tag + "+" + pdf_to_name(ctx, base);
                pdf_dict_put_name(ctx, dict, PDF_NAME(BaseFont), tagged.c_str());
                pdf_obj* descendant = pdf_array_get(ctx, pdf_dict_get(ctx, dict, PDF_NAME(DescendantFonts)), 0);
                if (pdf_is_dict(ctx, descendant)) {
                    pdf_dict_put_name(ctx, descendant, PDF_NAME(BaseFont), tagged.c_str());
                    pdf_obj* descriptor = pdf_dict_get(ctx, descendant, PDF_NAME(FontDescriptor));
                    if (pdf_is_dict(ctx, descriptor))
                        pdf_dict_put_name(ctx, descriptor, PDF_NAME(FontName), tagged.c_str());
                }
            }
        }
        fz_always(ctx)
        {
            // Runs on success and on failure; the drop functions accept null, so an early failure
            // needs no case of its own.
            fz_drop_font(ctx, font);
            fz_drop_buffer(ctx, buffer);
        }
        fz_catch(ctx)
        {
            // Dropped only on failure: on success the reference goes to the caller.
            pdf_drop_obj(ctx, dict);
            fz_rethrow(ctx);
        }
        return dict;
    });
    // Takes over that reference, so it is released also when a later step raises.
    PdfObjPtr made_ref(made);
    pdf_obj* font_dict = made;
    if (target) {
        // Only the complete font goes into the target, entry by entry.
        CPdsDictionary* wrapped = wrap_dict(target);
        // The new font may be an indirect reference, and its entries are counted and read on the
        // dictionary behind it.
        pdf_obj* resolved = pdf_resolve_indirect(ctx, made);
        const int n = pdf_dict_len(ctx, resolved);
        for (int i = 0; i < n; ++i) {
            const std::string key = pdf_to_name(ctx, pdf_dict_get_key(ctx, resolved, i));
            pdf_obj* value = pdf_dict_get_val(ctx, resolved, i);
            if (wrapped)
                wrapped->set_element(key, value);
            else
                fz_guard(ctx, kFunction, kPdfErrorWriteFont,
                         [&]() noexcept { pdf_dict_puts(ctx, target, key.c_str(), value); });
        }
        // The font is then loaded over the target, so references to that dictionary reach the new
        // font.
        font_dict = target;
    }
    CPdfFont& font = font_map().get_or_load(font_dict, nullptr);
    if (target)
        font.reload(); // a font made before over the same dictionary
    return font;
}

PdfFont* CPdfDoc::CreateFont(PsSysFont* sys_font, int charset, int flags)
{
    if (!sys_font)
        KV_PDF_RAISE("CPdfDoc::CreateFont", kPdfErrorMalformedInput);
    if (flags != 0)
        KV_PDF_RAISE("CPdfDoc::CreateFont", kPdfErrorNotImplemented);
    CPsSysFont* font = CPdfSDK::instance().find_sys_font(sys_font);
    if (!font)
        KV_PDF_RAISE("CPdfDoc::CreateFont", kPdfErrorMalformedInput);
    // The index is part of the key because one collection file holds several fonts. Asking again
    // with the same path, index and charset returns the same font object.
    const std::string key =
        font->match().path + "#" + std::to_string(font->match().index) + "#" + std::to_string(charset);
    if (const auto found = _sys_font_fonts.find(key); found != _sys_font_fonts.end())
        return found->second;
    CPdfFont& made = add_font_with_unicode(*font, nullptr, {});
    // Recorded only after the font was made, so a failed attempt is tried afresh next time. The
    // map holds a plain pointer and does not own the font.
    _sys_font_fonts.emplace(key, &made);
    return &made;
}

CPdfFallbackFontList& CPdfDoc::fallback_fonts()
{
    if (!_fallback_fonts)
        _fallback_fonts = std::make_unique<CPdfFallbackFontList>();
    return *_fallback_fonts;
}

// Deleting needs the complete type, which this file includes; holders that see only a forward
// declaration can still use the deleter.
void CPsLayerDelete::operator()(CPdfFallbackFontList* object) const noexcept
{
    delete object;
}
