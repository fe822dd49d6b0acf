/*
 * Helpers for writing a replacement font program into a PDF. FreeType opens a program from memory
 * and can supply the face that new_descriptor reads its metrics from, so the object and its bytes
 * must outlive that call. new_descriptor stores the program as a stream and builds the descriptor
 * that points to it. first_code_point stands apart and only decodes UTF-16.
 */
#include "fonts/pdf_font_embed_support.h"

#include "sdk/ps_fz_context.h"

#include "kestrovapdfsdk_types.h"

namespace pdf_font_embed {

bool FreeType::open(const std::string& bytes, int face_index)
{
    // Evaluation stops at the first failure, and what was opened by then is left to the
    // destructor. Call this once per object, since it overwrites both handles without releasing
    // them.
    return FT_Init_FreeType(&library) == 0 &&
           FT_New_Memory_Face(library, reinterpret_cast<const FT_Byte*>(bytes.data()), static_cast<FT_Long>(bytes.size()),
                              face_index, &face) == 0;
}

FreeType::~FreeType()
{
    // The face goes first because FT_Done_FreeType also discards its library's faces, which would
    // leave this handle dangling.
    if (face)
        FT_Done_Face(face);
    if (library)
        FT_Done_FreeType(library);
}

char32_t first_code_point(const std::u16string& text)
{
    if (text.empty())
        return 0;
    // D83D DE00 gives 0x10000 + (0x3D << 10) + 0x200 = 0x1F600. An unpaired surrogate falls
    // through and is returned as it stands.
    if (text.size() >= 2 && text[0] >= 0xD800 && text[0] <= 0xDBFF && text[1] >= 0xDC00 && text[1] <= 0xDFFF)
        return 0x10000 + ((static_cast<char32_t>(text[0]) - 0xD800) << 10) + (static_cast<char32_t>(text[1]) - 0xDC00);
    return text[0];
}

pdf_obj* new_descriptor(fz_context* ctx, pdf_document* doc, pdf_obj* old_descriptor, const std::string& bytes, bool cff,
                        const std::string& name, bool symbolic, float italic_angle, FT_Face face)
{
    // Converts font units to the 1/1000 em a descriptor uses: at 2048 units per em an ascender of
    // 1854 becomes 905, the later cast dropping the fraction.
    const float scale = face->units_per_EM ? 1000.0f / face->units_per_EM : 1.0f;
    return fz_guard(ctx, "CPdfFont::subset_now", kPdfErrorWriteFont, [&]() noexcept -> pdf_obj* {
        pdf_obj* file = nullptr;
        pdf_obj* made = nullptr;
        fz_buffer* buffer = nullptr;
        // fz_try is built on setjmp, so locals changed inside it and read during cleanup need
        // fz_var to keep their values.
        fz_var(file);
        fz_var(made);
        fz_var(buffer);
        fz_try(ctx)
        {
            buffer = fz_new_buffer_from_copied_data(ctx, reinterpret_cast<const unsigned char*>(bytes.data()),
                                                    bytes.size());
            pdf_obj* file_dict = pdf_new_dict(ctx, doc, 2);
            fz_try(ctx)
            {
                if (cff)
                    pdf_dict_put(ctx, file_dict, PDF_NAME(Subtype), PDF_NAME(OpenType));
                else
                    pdf_dict_put_int(ctx, file_dict, PDF_NAME(Length1), static_cast<int64_t>(bytes.size()));
                file = pdf_add_stream(ctx, doc, buffer, file_dict, 0);
            }
            fz_always(ctx) pdf_drop_obj(ctx, file_dict);
            fz_catch(ctx) fz_rethrow(ctx);
            // Entries go into a copy, so old_descriptor itself is not altered. All three font file
            // keys are then removed, since the old program may be of another kind than the new
            // one.
            made = pdf_is_dict(ctx, old_descriptor) ? pdf_copy_dict(ctx, old_descriptor) : pdf_new_dict(ctx, doc, 12);
            pdf_dict_del(ctx, made, PDF_NAME(FontFile));
            pdf_dict_del(ctx, made, PDF_NAME(FontFile2));
            pdf_dict_del(ctx, made, PDF_NAME(FontFile3));
            pdf_dict_put(ctx, made, PDF_NAME(Type), PDF_NAME(FontDescriptor));
            pdf_dict_put_name(ctx, made, PDF_NAME(FontName), name.c_str());
            // From here to StemV, a value is filled in only where the old descriptor has none.
            if (!pdf_dict_get(ctx, made, PDF_NAME(Flags))) {
                int flags = symbolic ? kFlagSymbolic : kFlagNonSymbolic;
                if (italic_angle != 0 || (face->style_flags & FT_STYLE_FLAG_ITALIC))
                    flags |= kFlagItalic;
                pdf_dict_put_int(ctx, made, PDF_NAME(Flags), flags);
            }
            if (!pdf_dict_get(ctx, made, PDF_NAME(FontBBox))) {
                const FT_BBox& b = face->bbox;
                pdf_dict_put_rect(ctx, made, PDF_NAME(FontBBox),
                                  fz_make_rect(b.xMin * scale, b.yMin * scale, b.xMax * scale, b.yMax * scale));
            }
            if (!pdf_dict_get(ctx, made, PDF_NAME(ItalicAngle)))
                pdf_dict_put_real(ctx, made, PDF_NAME(ItalicAngle), italic_angle);
            if (!pdf_dict_get(ctx, made, PDF_NAME(Ascent)))
                pdf_dict_put_int(ctx, made, PDF_NAME(Ascent), static_cast<int64_t>(face->ascender * scale));
            if (!pdf_dict_get(ctx, made, PDF_NAME(Descent)))
                pdf_dict_put_int(ctx, made, PDF_NAME(Descent), static_cast<int64_t>(face->descender * scale));
            if (!pdf_dict_get(ctx, made, PDF_NAME(CapHeight)))
                pdf_dict_put_int(ctx, made, PDF_NAME(CapHeight), static_cast<int64_t>(face->ascender * scale));
            if (!pdf_dict_get(ctx, made, PDF_NAME(StemV)))
                pdf_dict_put_int(ctx, made, PDF_NAME(StemV), 80);
            pdf_dict_put(ctx, made, cff ? PDF_NAME(FontFile3) : PDF_NAME(FontFile2), file);
            pdf_obj* indirect = pdf_add_object(ctx, doc, made);
            // The direct dictionary is dropped only once pdf_add_object has returned; had that
            // raised, fz_catch would drop it instead.
            pdf_drop_obj(ctx, made);
            made = indirect;
        }
        fz_always(ctx)
        {
            fz_drop_buffer(ctx, buffer);
            pdf_drop_obj(ctx, file);
        }
        fz_catch(ctx)
        {
            pdf_drop_obj(ctx, made);
            fz_rethrow(ctx);
        }
        return made;
    });
}

} // namespace pdf_font_embed
