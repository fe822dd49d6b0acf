// Embedding a font the file does not embed: its substitute's program,
// cut to the glyphs the content uses, written beside the font and swapped
// into its dictionary only once complete.
#include "content/pdf_font.h"

#include "document/pdf_doc.h"
#include "fonts/pdf_font_embed_support.h"
#include "fonts/pdf_font_program_source.h"
#include "fonts/pdf_font_subsetter.h"
#include "objects/pds_dictionary.h"
#include "objects/pds_object.h"
#include "objects/pds_object_value.h"
#include "sdk/ps_fz_context.h"

#include <algorithm>
#include <map>

namespace {

// The glyph of a code in the new program: by the glyph name MuPDF's face
// gives the code, else by its Unicode value.
unsigned glyph_in(FT_Face target, FT_Face drawn, int drawn_gid, char32_t ucs)
{
    // Names come first because they also find glyphs that have no Unicode value. This needs names
    // in both faces and a real glyph in the drawn one; otherwise the code point decides, and 0
    // means no glyph was found.
    if (drawn && drawn_gid > 0 && FT_HAS_GLYPH_NAMES(drawn) && FT_HAS_GLYPH_NAMES(target)) {
        char name[128] = {};
        if (FT_Get_Glyph_Name(drawn, static_cast<FT_UInt>(drawn_gid), name, sizeof name) == 0 && name[0]) {
            if (const FT_UInt glyph = FT_Get_Name_Index(target, name))
                return glyph;
        }
    }
    return ucs ? FT_Get_Char_Index(target, ucs) : 0;
}

} // namespace

// Finds the substitute program, maps the used codes to its glyphs, cuts it, and builds every new
// object before touching the dictionary. False means the font was left as it is. Composite fonts
// go to subset_cid_now after the first check.
bool CPdfFont::subset_now(const std::string& tag)
{
    // Type 3 glyphs are content streams, so there is no program to embed. A font that is already
    // embedded is refused unless this method embedded it, in which case it may be remade for
    // further codes.
    if (!_dict || _type == kFontType3 || _type == kFontUnknownType || (_desc->is_embedded && !_subset_here))
        return false;
    if (_type == kFontCIDFont)
        return subset_cid_now(tag);
    PdfFontProgram program;
    if (!find_substitute_program(*this, program))
        return false;

    pdf_font_embed::FreeType ft;
    if (!ft.open(program.bytes, program.face_index))
        return false;
    // Null when MuPDF has no font loaded, and glyph_in then goes by Unicode alone.
    FT_Face drawn = _desc->font ? static_cast<FT_Face>(fz_font_ft_face(_ctx, _desc->font)) : nullptr;

    std::vector<unsigned> glyphs;
    std::vector<unsigned> code_points;
    // Codes of a simple font are one byte, so others are passed over.
    for (const int code : _used_codes) {
        if (code < 0 || code > 255)
            continue;
        const auto c = static_cast<unsigned>(code);
        const char32_t ucs = pdf_font_embed::first_code_point(unicode(c));
        const unsigned glyph = glyph_in(ft.face, drawn, gid(c), ucs);
        if (glyph == 0)
            continue; // no glyph: drawn as .notdef before and after
        glyphs.push_back(glyph);
        if (ucs)
            code_points.push_back(ucs);
    }
    const bool whole = tag.empty();
    const std::string bytes = whole ? program.bytes : subset_font_program(program, glyphs, code_points);
    if (bytes.empty())
        return false;
    // Judged from the bytes that will be written, as this decides the font's Subtype below.
    const bool cff = font_program_is_cff(bytes);
    const std::string name = whole ? plain_name() : tag + "+" + plain_name();

    // Everything new is made before the dictionary changes.
    int first = 256, last = -1;
    // The start values 256 and -1 are crossed on purpose: with no usable code last stays below
    // first and no widths are made.
    for (const int code : _used_codes)
        if (code >= 0 && code <= 255) {
            first = std::min(first, code);
            last = std::max(last, code);
        }
    const bool has_widths = pdf_is_array(_ctx, pdf_dict_get(_ctx, _dict, PDF_NAME(Widths)));
    const bool has_encoding = pdf_dict_get(_ctx, _dict, PDF_NAME(Encoding)) != nullptr;
    std::vector<float> widths;
    // Widths needs one entry for each code from first to last, used or not: codes 65 and 70 give
    // six. An existing array is kept.
    if (!has_widths && last >= first)
        for (int code = first; code <= last; ++code)
            widths.push_back(glyph_width(static_cast<unsigned>(code)));
    const bool symbolic =
        plain_name() == "Symbol" || plain_name() == "ZapfDingbats" || (_desc->flags & pdf_font_embed::kFlagSymbolic);

    pdf_document* doc = _doc.doc();
    fz_context* ctx = _ctx;
    pdf_obj* old_descriptor = pdf_dict_get(ctx, _dict, PDF_NAME(FontDescriptor));
    pdf_obj* descriptor = pdf_font_embed::new_descriptor(ctx, doc, old_descriptor, bytes, cff, name, symbolic,
                                                         _desc->italic_angle, ft.face);
    // Owns the descriptor from here on, so it is released if a later step raises.
    PdfObjPtr descriptor_ref(descriptor);
    PdfObjPtr widths_array;
    if (!widths.empty()) {
        // The array is created ahead of fz_try, so the catch block has a valid array to drop.
        widths_array.reset(fz_guard(ctx, "CPdfFont::subset_now", kPdfErrorWriteFont, [&]() noexcept {
            pdf_obj* array = pdf_new_array(ctx, doc, static_cast<int>(widths.size()));
            fz_try(ctx) for (const float w : widths) pdf_array_push_real(ctx, array, w);
            fz_catch(ctx)
            {
                pdf_drop_obj(ctx, array);
                fz_rethrow(ctx);
            }
            return array;
        }));
    }

    // The swap: the dictionary keeps its object number, so every
    // reference reaches the embedded font.
    PdfObjPtr base_name = pds_new_name(ctx, name);
    // A CFF program keeps the dictionary's present Subtype, while a TrueType program has to be
    // declared as such for readers to parse it.
    PdfObjPtr subtype = pds_new_name(ctx, cff ? pdf_to_name(ctx, pdf_dict_get(ctx, _dict, PDF_NAME(Subtype))) : "TrueType");
    PdfObjPtr first_char = pds_new_int(ctx, first);
    PdfObjPtr last_char = pds_new_int(ctx, last);
    PdfObjPtr encoding = pds_new_name(ctx, "StandardEncoding");
    auto put = [&](const char* key, pdf_obj* value) {
        if (CPdsDictionary* wrapped = _doc.wrap_dict(_dict))
            wrapped->set_element(key, value);
        else
            fz_guard(ctx, "CPdfFont::subset_now", kPdfErrorWriteFont,
                     [&]() noexcept { pdf_dict_puts(ctx, _dict, key, value); });
    };
    put("Subtype", subtype.get());
    put("BaseFont", base_name.get());
    put("FontDescriptor", descriptor);
    // These three describe one range and are only written together.
    if (widths_array) {
        put("FirstChar", first_char.get());
        put("LastChar", last_char.get());
        put("Widths", widths_array.get());
    }
    // An embedded program's own encoding would take over from the standard
    // one a standard font without /Encoding is read with.
    if (!has_encoding && !symbolic)
        put("Encoding", encoding.get());
    // Has to follow the last put, because it builds the descriptor anew from the dictionary.
    reload();
    // From now on the font counts as embedded, and this flag is what lets a later call past the
    // first check.
    _subset_here = true;
    return true;
}

void CPdfFont::reload()
{
    pdf_document* doc = _doc.doc();
    pdf_font_desc* desc = fz_guard(_ctx, "CPdfFont::reload", kPdfErrorInvalidFont, [&]() noexcept {
        // The store caches loaded fonts by their dictionary, so without emptying it pdf_load_font
        // could return the old descriptor.
        pdf_empty_store(_ctx, doc);
        return pdf_load_font(_ctx, doc, nullptr, _dict);
    });
    // The old descriptor is dropped only once the new one exists; if loading raises, the font
    // keeps working with the old.
    pdf_drop_font(_ctx, _desc);
    _desc = desc;
    read_dict();
    // What follows was derived from the old descriptor and is cleared, so that it is made again
    // when next needed.
    _reverse.reset();
    _substitute.reset();
    _substitute_made = false;
    _byte_metrics.reset();
}
