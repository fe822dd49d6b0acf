// The document's font embedding and Unicode repair over all its pages.
#include "document/pdf_doc.h"

#include "content/pdf_font.h"
#include "content/pdf_font_map.h"
#include "api/pdf_exception.h"
#include "document/pdf_page.h"
#include "sdk/pdf_pdfsdk_progress_control.h"

#include <algorithm>

namespace {

// Each page acquired only for the call; released also when it raises.
template <class Visit>
void for_each_page(CPdfDoc& doc, CPdfSDKProgressControl& progress, const Visit& visit)
{
    // The count is taken once, before the first visit, and gives both the loop's end and the
    // number of progress steps.
    const int count = doc.page_count();
    CPdfSDKProgressControl pages = progress.child(count);
    for (int i = 0; i < count; ++i) {
        auto* page = static_cast<CPdfPage*>(doc.AcquirePage(i));
        try {
            visit(*page);
        } catch (...) {
            page->release();
            throw;
        }
        page->release();
        pages.step();
    }
}

// Two font objects over the same dictionary count as one, so a dictionary is not processed twice.
// The order of first use is kept, and it decides which font gets which tag.
void add_unique(std::vector<CPdfFont*>& list, CPdfFont* font)
{
    if (std::none_of(list.begin(), list.end(), [&](const CPdfFont* f) { return f->dict() == font->dict(); }))
        list.push_back(font);
}

} // namespace

// Writes the counter in base 26 with the last letter as the lowest digit: 0 gives AAAAAA, 1 gives
// AAAAAB, 27 gives AAAABB. After 26 to the sixth power tags the sequence starts over.
std::string CPdfDoc::next_subset_tag()
{
    unsigned n = _subset_tags++;
    std::string tag(6, 'A');
    for (int i = 5; i >= 0; --i) {
        tag[static_cast<std::size_t>(i)] = static_cast<char>('A' + n % 26);
        n /= 26;
    }
    return tag;
}

// All pages are walked before any font is cut, since a font shared by several pages needs the
// characters of all of them. The list of fonts is a member and is not cleared here, so fonts
// gathered earlier are worked through again.
void CPdfDoc::embed_fonts(bool subset, CPdfSDKProgressControl& progress, CPdfFont* font)
{
    progress.check_cancel("CPdfDoc::embed_fonts");
    for_each_page(*this, progress, [&](CPdfPage& page) {
        std::vector<CPdfFont*> used;
        page.collect_text_fonts(*page.content(), used, font);
        for (CPdfFont* f : used)
            add_unique(_fonts_to_embed, f);
    });
    CPdfSDKProgressControl fonts = progress.child(static_cast<int>(_fonts_to_embed.size()));
    for (CPdfFont* f : _fonts_to_embed) {
        // The sequence moves on for every font, also one left as it is.
        const std::string tag = next_subset_tag();
        // An empty tag makes subset_now embed the whole program.
        f->subset_now(subset ? tag : std::string());
        fonts.step();
    }
}

void CPdfDoc::add_missing_unicode(CPdfSDKProgressControl& progress)
{
    progress.check_cancel("CPdfDoc::add_missing_unicode");
    for_each_page(*this, progress, [&](CPdfPage& page) {
        std::vector<CPdfFont*> used;
        page.collect_text_fonts(*page.content(), used, nullptr);
        // The dictionary is tested first because add_unique compares fonts by it. The repair waits
        // until all pages have been visited.
        for (CPdfFont* f : used)
            if (f->dict() && f->has_missing_unicode())
                add_unique(_fonts_missing_unicode, f);
    });
    for (CPdfFont* f : _fonts_missing_unicode)
        f->add_missing_unicode_now();
}

bool CPdfDoc::EmbedFont(PdfFont* font, bool subset, PdfCancelProc cancel_proc, void* cancel_data)
{
    // The cast gives null for a null argument as well as for a foreign type, so both raise. A font
    // of another document is refused too, as its dictionary lives there.
    auto* engine_font = dynamic_cast<CPdfFont*>(font);
    if (!engine_font || &engine_font->doc() != this)
        KV_PDF_RAISE("CPdfDoc::EmbedFont", kPdfErrorMalformedInput);
    CPdfSDKProgressControl progress(cancel_proc, cancel_data, 0, 1, 1);
    embed_fonts(subset, progress, engine_font);
    return true;
}

bool CPdfDoc::EmbedFonts(bool subset, PdfCancelProc cancel_proc, void* cancel_data)
{
    CPdfSDKProgressControl progress(cancel_proc, cancel_data, 0, 1, 1);
    embed_fonts(subset, progress, nullptr);
    return true;
}

bool CPdfDoc::AddFontMissingUnicode(PdfCancelProc cancel_proc, void* cancel_data)
{
    CPdfSDKProgressControl progress(cancel_proc, cancel_data, 0, 1, 1);
    add_missing_unicode(progress);
    return true;
}
