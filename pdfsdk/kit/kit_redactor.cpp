#include "kit_redactor.h"

#include "kit_content_filter.h"
#include "kit_document_core.h"
#include "kit_error.h"

#include <mupdf/pdf.h>

#include <algorithm>
#include <charconv>
#include <map>
#include <mutex>
#include <string>

namespace kit {

namespace {

using Lock = std::lock_guard<std::recursive_mutex>;

struct LoadedPage {
    fz_context* ctx;
    pdf_page* page;
    ~LoadedPage() { fz_drop_page(ctx, &page->super); }
};

struct HeldAnnot {
    fz_context* ctx;
    pdf_annot* annot;
    ~HeldAnnot() { pdf_drop_annot(ctx, annot); }
};

void number(std::string& text, double value)
{
    char buffer[64];
    const auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed, 4);
    text += ec == std::errc() ? std::string(buffer, end) : std::string("0");
    text += ' ';
}

std::vector<Rect> areas_of(const Redaction& redaction, const Rect& media)
{
    const Rect a = redaction.area;
    if (!redaction.negative)
        return {a};
    std::vector<Rect> around{
        {media.x1, media.y1, media.x2, std::max(media.y1, a.y1)}, // below
        {media.x1, std::min(media.y2, a.y2), media.x2, media.y2}, // above
        {media.x1, std::max(media.y1, a.y1), std::max(media.x1, a.x1), std::min(media.y2, a.y2)}, // left
        {std::min(media.x2, a.x2), std::max(media.y1, a.y1), media.x2, std::min(media.y2, a.y2)}, // right
    };
    std::erase_if(around, [](const Rect& r) { return !(r.x2 > r.x1) || !(r.y2 > r.y1); });
    return around;
}

std::vector<unsigned char> page_content(const Obj& page)
{
    const Obj contents = page.get("Contents");
    std::vector<unsigned char> bytes;
    auto add = [&](const Obj& stream) {
        if (!stream.is_stream())
            return;
        const std::vector<unsigned char> part = stream.stream_bytes();
        bytes.insert(bytes.end(), part.begin(), part.end());
        bytes.push_back('\n');
    };
    if (contents.type() == ObjType::Array) {
        for (int i = 0; i < contents.size(); ++i)
            add(contents.at(i));
    } else {
        add(contents);
    }
    return bytes;
}

void redact_page(Document& document, int index, const std::vector<Redaction>& redactions,
                 const RedactionAppearance& appearance)
{
    const CorePtr& core = document.core();
    fz_context* ctx = core->ctx();
    pdf_document* doc = core->live();
    Page page = document.page(index);
    Obj dict = page.object();
    const Rect media = page.box(Box::Media);

    std::vector<Rect> boxes;
    for (const Redaction& r : redactions)
        for (const Rect& area : areas_of(r, media))
            boxes.push_back(area);

    // Redact annotations of the page's own stay out of MuPDF's reach.
    std::vector<std::pair<int, Obj>> kept;
    Obj annots = dict.get("Annots");
    if (annots.type() == ObjType::Array) {
        for (int i = annots.size() - 1; i >= 0; --i) {
            const Obj entry = annots.at(i);
            if (entry.type() == ObjType::Dict && entry.get("Subtype").type() == ObjType::Name &&
                entry.get("Subtype").to_name() == "Redact") {
                kept.emplace_back(i, entry);
                annots.erase(i);
            }
        }
    }
    auto restore = [&] {
        Obj now = dict.get("Annots");
        if (kept.empty())
            return;
        if (now.type() != ObjType::Array) {
            now = document.new_array(static_cast<int>(kept.size()));
            dict.put("Annots", now);
            now = dict.get("Annots");
        }
        for (auto it = kept.rbegin(); it != kept.rend(); ++it)
            now.insert(std::min(it->first, now.size()), it->second);
    };
    try {
        if (!boxes.empty()) {
            const std::vector<unsigned char> original = page_content(dict);
            dict.put("Contents", document.add_stream(document.new_dict(1), with_text_matrices(original), true));
            LoadedPage loaded{ctx, KIT_FZ(ctx, pdf_load_page(ctx, doc, index))};
            fz_matrix ctm = fz_identity;
            fz_matrix* into = &ctm;
            KIT_FZ(ctx, pdf_page_transform(ctx, loaded.page, nullptr, into));
            for (const Rect& r : boxes) {
                HeldAnnot annot{ctx, KIT_FZ(ctx, pdf_create_annot(ctx, loaded.page, PDF_ANNOT_REDACT))};
                const fz_rect area = fz_transform_rect(
                    fz_make_rect(static_cast<float>(r.x1), static_cast<float>(r.y1), static_cast<float>(r.x2),
                                 static_cast<float>(r.y2)),
                    ctm);
                KIT_FZ(ctx, pdf_set_annot_rect(ctx, annot.annot, area));
            }
            pdf_redact_options options{0, PDF_REDACT_IMAGE_PIXELS};
            pdf_redact_options* chosen = &options;
            KIT_FZ(ctx, pdf_redact_page(ctx, doc, loaded.page, chosen));
        }

        // Paths first, then the overlay drawn after everything else.
        ContentFilterResult filtered = drop_paths_in(page_content(dict), boxes);
        std::string overlay = "q\n";
        for (const Redaction& r : redactions) {
            const auto& color = r.negative ? appearance.negative_overlay : appearance.positive_overlay;
            for (const Rect& area : areas_of(r, media)) {
                if (color) {
                    for (const double c : *color)
                        number(overlay, c);
                    overlay += "rg ";
                    for (const double v : {area.x1, area.y1, area.x2 - area.x1, area.y2 - area.y1})
                        number(overlay, v);
                    overlay += "re f\n";
                }
            }
            if (appearance.border && appearance.border_width > 0) {
                for (const double c : appearance.border_color)
                    number(overlay, c);
                overlay += "RG ";
                number(overlay, appearance.border_width);
                overlay += "w ";
                for (const double v : {r.area.x1, r.area.y1, r.area.x2 - r.area.x1, r.area.y2 - r.area.y1})
                    number(overlay, v);
                overlay += "re S\n";
            }
        }
        overlay += "Q\n";
        std::vector<unsigned char> bytes = std::move(filtered.bytes);
        // The page's own content is wrapped so its state cannot reach the overlay.
        bytes.insert(bytes.begin(), {'q', '\n'});
        bytes.insert(bytes.end(), {'Q', '\n'});
        bytes.insert(bytes.end(), overlay.begin(), overlay.end());
        const Obj stream = document.add_stream(document.new_dict(1), bytes, true);
        dict.put("Contents", stream);
    } catch (...) {
        restore();
        throw;
    }
    restore();
    // An incremental save would keep the cut content in the file's earlier
    // revision: the next save rewrites the file.
    core->file.next_save_full = true;
    core->touch();
}

} // namespace

void redact(Document& document, const std::vector<Redaction>& redactions, const RedactionAppearance& appearance)
{
    const CorePtr& core = document.core();
    Lock hold(core->mutex);
    std::map<int, std::vector<Redaction>> by_page;
    const int count = document.page_count();
    for (const Redaction& r : redactions) {
        if (r.page_index < 0 || r.page_index >= count)
            KIT_FAIL(Error::kArgument, "redaction page index out of range");
        if (!(r.area.x2 >= r.area.x1) || !(r.area.y2 >= r.area.y1))
            KIT_FAIL(Error::kArgument, "redaction area is not a rectangle");
        by_page[r.page_index].push_back(r);
    }
    for (const auto& [index, list] : by_page)
        redact_page(document, index, list, appearance);
}

} // namespace kit
