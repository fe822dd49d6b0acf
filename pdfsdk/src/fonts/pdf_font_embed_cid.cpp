// Embedding a composite font the file does not embed. Its CIDs name glyphs
// of a collection, not of the substitute's program, so the new program gets
// a CID-to-glyph map built through each CID's Unicode value.
#include "content/pdf_font.h"

#include "document/pdf_doc.h"
#include "fonts/pdf_font_embed_support.h"
#include "fonts/pdf_font_program_source.h"
#include "fonts/pdf_font_subsetter.h"
#include "objects/pds_dictionary.h"
#include "objects/pds_object_value.h"
#include "sdk/ps_fz_context.h"

#include <map>

namespace {

std::string without_tag(const std::string& name)
{
    // A subset tag is six characters before a plus sign, so ABCDEF+Name gives Name, while A+B
    // stays whole.
    const auto plus = name.find('+');
    return plus == 6 ? name.substr(plus + 1) : name;
}

// The map below has two bytes for each CID, so this bound limits it to 131072 bytes.
constexpr int kMaxCid = 0xFFFF;

} // namespace

// Reached through subset_now, which has already checked the font's type and dictionary. It is all
// or nothing: a single used code without a glyph leaves the font alone, whereas a simple font just
// skips that code. Each return of false comes before the first change to a dictionary.
bool CPdfFont::subset_cid_now(const std::string& tag)
{
    fz_context* ctx = _ctx;
    pdf_document* doc = _doc.doc();
    // A composite font has a single descendant, and that is where the descriptor and the
    // CID-to-glyph map belong.
    pdf_obj* descendant = pdf_array_get(ctx, pdf_dict_get(ctx, _dict, PDF_NAME(DescendantFonts)), 0);
    if (!pdf_is_dict(ctx, descendant))
        return false;
    PdfFontProgram program;
    if (!find_substitute_program(*this, program))
        return false;
    // Only a TrueType program is addressed through a CID-to-glyph map; a CFF
    // one would have to be CID-keyed.
    if (font_program_is_cff(program.bytes))
        return false;
    pdf_font_embed::FreeType ft;
    if (!ft.open(program.bytes, program.face_index))
        return false;

    std::map<int, unsigned> cid_to_glyph;
    std::vector<unsigned> glyphs;
    std::vector<unsigned> code_points;
    for (const int code : _used_codes) {
        if (code < 0)
            continue;
        const int id = cid(static_cast<unsigned>(code));
        const char32_t ucs = pdf_font_embed::first_code_point(unicode(static_cast<unsigned>(code)));
        const unsigned glyph = ucs ? FT_Get_Char_Index(ft.face, ucs) : 0;
        // MuPDF draws such a code from its own fallback today: embedding
        // would turn it into a blank box.
        if (glyph == 0 || id > kMaxCid)
            return false;
        // Several codes can lead to the same CID; the first one decides its glyph, and glyph and
        // code point are listed once for each CID.
        if (cid_to_glyph.emplace(id, glyph).second) {
            glyphs.push_back(glyph);
            code_points.push_back(ucs);
        }
    }
    // Without used codes there is nothing to embed, and rbegin below needs at least one entry.
    if (cid_to_glyph.empty())
        return false;
    const bool whole = tag.empty();
    const std::string bytes = whole ? program.bytes : subset_font_program(program, glyphs, code_points);
    if (bytes.empty() || font_program_is_cff(bytes))
        return false;

    // Two bytes for each CID from 0 to the highest used, high byte first. If CID 3 is the highest
    // and has glyph 0x0102, the map is 8 bytes long with 01 at 6 and 02 at 7. Unused CIDs stay at
    // glyph 0. The glyph numbers are those of the full program, so the subset must keep its
    // numbering.
    std::string map(2 * static_cast<std::size_t>(cid_to_glyph.rbegin()->first + 1), '\0');
    for (const auto& [id, glyph] : cid_to_glyph) {
        map[2 * static_cast<std::size_t>(id)] = static_cast<char>(glyph >> 8);
        map[2 * static_cast<std::size_t>(id) + 1] = static_cast<char>(glyph & 0xFF);
    }
    // An earlier tag is taken off first, so embedding again does not pile one tag on another.
    std::string base = without_tag(pdf_to_name(ctx, pdf_dict_get(ctx, descendant, PDF_NAME(BaseFont))));
    if (base.empty())
        base = plain_name();
    const std::string name = whole ? base : tag + "+" + base;

    // Everything new is made before either dictionary changes.
    pdf_obj* old_descriptor = pdf_dict_get(ctx, descendant, PDF_NAME(FontDescriptor));
    PdfObjPtr descriptor(pdf_font_embed::new_descriptor(ctx, doc, old_descriptor, bytes, false, name, true,
                                                        _desc->italic_angle, ft.face));
    PdfObjPtr map_stream(fz_guard(ctx, "CPdfFont::subset_now", kPdfErrorWriteFont, [&]() noexcept -> pdf_obj* {
        fz_buffer* buffer = nullptr;
        pdf_obj* made = nullptr;
        fz_var(buffer);
        fz_var(made);
        fz_try(ctx)
        {
            buffer = fz_new_buffer_from_copied_data(ctx, reinterpret_cast<const unsigned char*>(map.data()), map.size());
            made = pdf_add_stream(ctx, doc, buffer, nullptr, 0);
        }
        // The stream keeps its own reference to the buffer, so this one is dropped whether or not
        // the stream was made.
        fz_always(ctx) fz_drop_buffer(ctx, buffer);
        fz_catch(ctx) fz_rethrow(ctx);
        return made;
    }));

    // The descendant type for TrueType programs, and the one whose CIDToGIDMap readers use.
    PdfObjPtr subtype = pds_new_name(ctx, "CIDFontType2");
    PdfObjPtr descendant_name = pds_new_name(ctx, name);
    PdfObjPtr font_name = pds_new_name(ctx, whole ? _base_font : tag + "+" + plain_name());
    auto put = [&](pdf_obj* dict, const char* key, pdf_obj* value) {
        if (CPdsDictionary* wrapped = _doc.wrap_dict(dict))
            wrapped->set_element(key, value);
        else
            fz_guard(ctx, "CPdfFont::subset_now", kPdfErrorWriteFont,
                     [&]() noexcept { pdf_dict_puts(ctx, dict, key, value); });
    };
    // These four entries depend on each other. The CIDs themselves do not change, so the parent's
    // Encoding and the widths listed by CID still apply, and the parent only gets a new name.
    put(descendant, "Subtype", subtype.get());
    put(descendant, "BaseFont", descendant_name.get());
    put(descendant, "FontDescriptor", descriptor.get());
    put(descendant, "CIDToGIDMap", map_stream.get());
    put(_dict, "BaseFont", font_name.get());
    // Comes after all the puts so that the font is loaded from both finished dictionaries.
    reload();
    _subset_here = true;
    return true;
}
