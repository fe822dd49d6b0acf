/*
 * Reads a page through MuPDF's structured text and regroups the characters into the kit's own
 * lines and words. TextPage::read takes the document mutex, loads the page, extracts the text and
 * walks block, line and character in MuPDF's order, while is_word_space decides where one word
 * ends and to_user moves each glyph quad back to PDF user space. The result holds plain values
 * only, so it stays usable once the page and the mutex are released.
 */
#include "kit_text.h"

#include "kit_context.h"

#include "kit_document_core.h"
#include "kit_error.h"

#include <cstddef>
#include <mutex>

namespace kit {

namespace {

// Drops the page on every way out of read, a thrown kit::Error included.
struct DropPage {
    fz_context* ctx;
    pdf_page* page;
    ~DropPage() { fz_drop_page(ctx, &page->super); }
};

struct DropText {
    fz_context* ctx;
    fz_stext_page* text;
    ~DropText() { fz_drop_stext_page(ctx, text); }
};

// m has to map MuPDF page space to user space. On an unrotated page 792 high, the point (72, 72)
// comes back as (72, 720).
GlyphQuad to_user(const fz_quad& q, const fz_matrix& m)
{
    const fz_point ll = fz_transform_point(q.ll, m);
    const fz_point lr = fz_transform_point(q.lr, m);
    const fz_point ur = fz_transform_point(q.ur, m);
    const fz_point ul = fz_transform_point(q.ul, m);
    return GlyphQuad{ll.x, ll.y, lr.x, lr.y, ur.x, ur.y, ul.x, ul.y};
}

} // namespace

// Gives one code per character, so an index into the string is also an index into chars; a kept
// ligature counts as one.
std::u32string TextWord::text() const
{
    std::u32string out;
    out.reserve(chars.size());
    for (const TextChar& c : chars)
        out.push_back(c.code);
    return out;
}

// No-break spaces (0xA0, 0x202F) and the zero width space (0x200B) split words here too.
bool is_word_space(char32_t c) noexcept
{
    return c == U' ' || c == U'\t' || c == U'\n' || c == U'\r' || c == 0xA0 || (c >= 0x2000 && c <= 0x200B) ||
           c == 0x3000 || c == 0x202F || c == 0x205F;
}

TextPage TextPage::read(const Document& document, int index)
{
    const CorePtr& core = document.core();
    // Declared before the page and the text, so it is released after both are dropped.
    std::lock_guard<std::recursive_mutex> hold(core->mutex);
    fz_context* ctx = core->ctx();
    pdf_document* doc = core->live();
    if (index < 0 || index >= document.page_count())
        KIT_FAIL(Error::kArgument, "page index out of range");
    DropPage page{ctx, KIT_FZ(ctx, pdf_load_page(ctx, doc, index))};
    pdf_page* loaded = page.page;
    fz_matrix page_ctm = fz_identity;
    fz_matrix* into = &page_ctm;
    KIT_FZ(ctx, pdf_page_transform(ctx, loaded, nullptr, into));
    const fz_matrix to_pdf = fz_invert_matrix(page_ctm);
    const fz_stext_options options{FZ_STEXT_PRESERVE_LIGATURES | FZ_STEXT_PRESERVE_WHITESPACE, 0};
    const fz_stext_options* opts = &options;
    PageMemoryScope bounded;
    DropText text{ctx, KIT_FZ(ctx, fz_new_stext_page_from_page(ctx, &loaded->super, opts))};

    TextPage out;
    int block_index = 0;
    // Blocks that are not text are passed over without a number: text, image, text gives flows 0
    // and 1.
    for (fz_stext_block* block = text.text->first_block; block; block = block->next) {
        if (block->type != FZ_STEXT_BLOCK_TEXT)
            continue;
        for (fz_stext_line* line = block->u.t.first_line; line; line = line->next) {
            TextLine built;
            built.flow = block_index;
            built.paragraph = block_index;
            TextWord word;
            for (fz_stext_char* ch = line->first_char; ch; ch = ch->next) {
                const char32_t code = static_cast<char32_t>(ch->c);
                if (is_word_space(code)) {
                    if (!word.chars.empty())
                        built.words.push_back(std::move(word));
                    // A moved-from word has no defined contents, so start from a fresh one.
                    word = TextWord{};
                    continue;
                }
                if (word.chars.empty()) {
                    // Room for the whole word at once: a page has thousands
                    // of characters.
                    std::size_t length = 0;
                    for (fz_stext_char* next = ch; next && !is_word_space(static_cast<char32_t>(next->c));
                         next = next->next)
                        ++length;
                    word.chars.reserve(length);
                }
                word.chars.push_back(TextChar{code, to_user(ch->quad, to_pdf)});
            }
            // A line need not end in whitespace, so its last word is stored here.
            if (!word.chars.empty())
                built.words.push_back(std::move(word));
            if (!built.words.empty())
                out._lines.push_back(std::move(built));
        }
        // Counts a text block even when all its lines were blank, so flow numbers can have gaps.
        ++block_index;
    }
    return out;
}

} // namespace kit
