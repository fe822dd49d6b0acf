// The font's ToUnicode map: read from its CMap, changed code by code and
// written back as a new CMap stream.
#include "content/pdf_font.h"

#include "document/pdf_doc.h"
#include "content/pdf_to_unicode_cmap.h"
#include "objects/pds_dictionary.h"
#include "objects/pds_object_value.h"
#include "sdk/ps_fz_context.h"

namespace {

// Caps the codes read from one composite font's map at 131072, shared by all its ranges, so a huge
// range cannot run on for billions of steps.
constexpr unsigned kMaxUnicodeCodes = 1u << 17;

void append_unicode_utf16(std::u16string& text, int ucs)
{
    if (ucs <= 0 || ucs > 0x10FFFF)
        return;
    if (ucs < 0x10000) {
        text.push_back(static_cast<char16_t>(ucs));
        return;
    }
    ucs -= 0x10000;
    text.push_back(static_cast<char16_t>(0xD800 + (ucs >> 10)));
    text.push_back(static_cast<char16_t>(0xDC00 + (ucs & 0x3FF)));
}

} // namespace

bool CPdfFont::load_to_unicode()
{
    // Also true after add_missing_unicode_now started an empty map for a font that had none.
    if (_to_unicode_loaded)
        return true;
    if (!_dict || !_desc->to_unicode)
        return false;
    // MuPDF keeps the map by CID; the table is by code.
    auto read = [&](unsigned code) {
        int ucs[256];
        const int n = pdf_lookup_cmap_full(_desc->to_unicode, static_cast<unsigned>(cid(code)), ucs);
        // A lone U+FFFD is MuPDF's filler, not real text, so the code gets no entry.
        if (n <= 0 || (n == 1 && ucs[0] == 0xFFFD))
            return;
        std::u16string text;
        for (int i = 0; i < std::min(n, 256); ++i)
            append_unicode_utf16(text, ucs[i]);
        if (!text.empty())
            _to_unicode[code] = std::move(text);
    };
    if (_type == kFontCIDFont) {
        const pdf_cmap* cmap = _desc->to_unicode;
        unsigned budget = kMaxUnicodeCodes;
        auto range = [&](unsigned low, unsigned high) {
            // The map's keys are CIDs: for Identity encodings they are the codes.
            for (unsigned c = low; budget > 0; ++c) {
                --budget;
                read(c);
                // The end is tested before the increment: with high at 0xFFFFFFFF, a test of c <=
                // high would wrap to 0 and never end the loop.
                if (c == high)
                    break;
            }
        };
        for (int i = 0; i < cmap->rlen && budget > 0; ++i)
            range(cmap->ranges[i].low, cmap->ranges[i].high);
        for (int i = 0; i < cmap->xlen && budget > 0; ++i)
            range(cmap->xranges[i].low, cmap->xranges[i].high);
        // These entries map one code to several characters and have no upper bound, so low serves
        // as both ends.
        for (int i = 0; i < cmap->mlen && budget > 0; ++i)
            range(cmap->mranges[i].low, cmap->mranges[i].low);
    } else {
        for (unsigned code = 0; code < 256; ++code)
            read(code);
    }
    _to_unicode_loaded = true;
    // unicode now answers from the new table, so the reverse map built from its earlier answers
    // must be made again.
    _reverse.reset();
    return true;
}

void CPdfFont::add_missing_unicode_now()
{
    if (!_dict)
        KV_PDF_RAISE("CPdfFont::add_missing_unicode_now", kPdfErrorInvalidFont);
    if (!load_to_unicode())
        _to_unicode_loaded = true; // a new, empty map
    // Every gathered code gets an entry: its text, else what the font
    // itself says, else a space.
    for (const auto& [code, text] : _code_to_unicode) {
        // Table keys are unsigned, so a negative code would turn into a huge one.
        if (code < 0)
            continue;
        const auto key = static_cast<unsigned>(code);
        if (!text.empty())
            _to_unicode[key] = text;
        else
            _to_unicode.try_emplace(key);
    }
    // The gathered codes have moved into the table, so a later call starts with a fresh
    // collection.
    _code_to_unicode.clear();
    // The map keeps what the CMap says, so the font reads back as written.
    for (auto& [code, text] : _to_unicode) {
        // The entry is still empty at this point, so unicode passes over it and asks MuPDF's
        // tables; the space comes only when those have nothing either.
        if (text.empty())
            text = unicode(code);
        if (text.empty())
            text.push_back(u' ');
    }
    // The whole table is written, not just the new codes, because the new stream replaces the old
    // ToUnicode entry. Codes are written at the byte length the font's strings use.
    const std::string cmap = make_to_unicode_cmap(_to_unicode, code_bytes());
    pdf_document* doc = _doc.doc();
    pdf_obj* stream = fz_guard(_ctx, "CPdfFont::add_missing_unicode_now", kPdfErrorWriteFont, [&]() noexcept {
        fz_buffer* buffer = fz_new_buffer_from_copied_data(
            _ctx, reinterpret_cast<const unsigned char*>(cmap.data()), cmap.size());
        pdf_obj* made = nullptr;
        fz_try(_ctx) made = pdf_add_stream(_ctx, doc, buffer, nullptr, 0);
        // The buffer is dropped whether or not the stream was added, and an error then goes on to
        // fz_guard.
        fz_always(_ctx) fz_drop_buffer(_ctx, buffer);
        fz_catch(_ctx) fz_rethrow(_ctx);
        return made;
    });
    // Holds the reference pdf_add_stream returned and lets go of it on every way out, including
    // when setting the entry raises.
    PdfObjPtr reference(stream);
    if (CPdsDictionary* wrapped = _doc.wrap_dict(_dict))
        wrapped->set_element("ToUnicode", stream);
    else
        fz_guard(_ctx, "CPdfFont::add_missing_unicode_now", kPdfErrorWriteFont,
                 [&]() noexcept { pdf_dict_put(_ctx, _dict, PDF_NAME(ToUnicode), stream); });
    _has_to_unicode = true;
    // The new texts can change which code stands for a character, so encode has to build its map
    // again.
    _reverse.reset();
}

bool CPdfFont::SetUnicodeForCharcode(int charcode, const char16_t* buffer)
{
    if (!buffer)
        KV_PDF_RAISE("CPdfFont::SetUnicodeForCharcode", kPdfErrorMalformedInput);
    // A font with no ToUnicode map loaded or loadable is refused here, unlike in
    // add_missing_unicode_now, which starts an empty one.
    if (!load_to_unicode())
        KV_PDF_RAISE("CPdfFont::set_unicode_for_charcode", kPdfErrorInvalidFont);
    std::u16string text(buffer);
    // Empty text or a negative code changes no entry, but the map is still written out below.
    if (!text.empty() && charcode >= 0)
        _to_unicode[static_cast<unsigned>(charcode)] = text;
    // This also writes the codes gathered earlier through add_unicode_entry, not just the one set
    // here.
    add_missing_unicode_now();
    return true;
}
