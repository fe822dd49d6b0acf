/*
 * Cuts a font program down to chosen glyphs with HarfBuzz. The bytes are wrapped in a blob and a
 * face, the wanted glyphs and code points go into a subset input, and the resulting face is copied
 * out as a string. Each HarfBuzz object is held by a unique_ptr, so the early returns release
 * whatever exists by then.
 */
#include "fonts/pdf_font_subsetter.h"

#include <hb-subset.h>
#include <hb.h>

#include <memory>

namespace {

struct BlobDrop {
    void operator()(hb_blob_t* blob) const noexcept { hb_blob_destroy(blob); }
};
struct FaceDrop {
    void operator()(hb_face_t* face) const noexcept { hb_face_destroy(face); }
};
struct InputDrop {
    void operator()(hb_subset_input_t* input) const noexcept { hb_subset_input_destroy(input); }
};

} // namespace

std::string subset_font_program(const PdfFontProgram& program, const std::vector<unsigned>& glyphs,
                                const std::vector<unsigned>& code_points)
{
    // The blob length is an unsigned int, so larger programs are refused before the cast could cut
    // their size.
    if (program.bytes.empty() || program.bytes.size() > 0x7FFFFFFF)
        return {};
    // READONLY mode lets HarfBuzz use the caller's bytes without copying them, so program.bytes
    // must stay unchanged until this function returns.
    std::unique_ptr<hb_blob_t, BlobDrop> blob(hb_blob_create(program.bytes.data(),
                                                             static_cast<unsigned>(program.bytes.size()),
                                                             HB_MEMORY_MODE_READONLY, nullptr, nullptr));
    std::unique_ptr<hb_face_t, FaceDrop> face(hb_face_create(blob.get(), static_cast<unsigned>(program.face_index)));
    // hb_face_create returns an empty face rather than null for data it cannot read, so the glyph
    // count is what reveals a failure.
    if (hb_face_get_glyph_count(face.get()) == 0)
        return {};
    std::unique_ptr<hb_subset_input_t, InputDrop> input(hb_subset_input_create_or_fail());
    if (!input)
        return {};
    // This set and the unicode set below belong to the input and must not be destroyed separately.
    hb_set_t* glyph_set = hb_subset_input_glyph_set(input.get());
    hb_set_add(glyph_set, 0);
    for (const unsigned glyph : glyphs)
        hb_set_add(glyph_set, glyph);
    hb_set_t* unicodes = hb_subset_input_unicode_set(input.get());
    for (const unsigned ucs : code_points)
        if (ucs)
            hb_set_add(unicodes, ucs);
    // Glyph names stay: a simple font finds its glyphs by them.
    hb_subset_input_set_flags(input.get(), HB_SUBSET_FLAGS_RETAIN_GIDS | HB_SUBSET_FLAGS_GLYPH_NAMES |
                                               HB_SUBSET_FLAGS_NAME_LEGACY);
    std::unique_ptr<hb_face_t, FaceDrop> subset(hb_subset_or_fail(face.get(), input.get()));
    if (!subset)
        return {};
    std::unique_ptr<hb_blob_t, BlobDrop> result(hb_face_reference_blob(subset.get()));
    unsigned length = 0;
    const char* data = hb_blob_get_data(result.get(), &length);
    return data && length ? std::string(data, length) : std::string();
}

bool font_program_is_cff(const std::string& bytes)
{
    // Only the four-byte tag is read, so this suits the bytes of a single face. Shorter input
    // gives false.
    return bytes.size() >= 4 && bytes.compare(0, 4, "OTTO") == 0;
}
