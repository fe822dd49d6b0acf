// Streams of a rebuilt file whose /Length runs over their own endstream.
#include "pr_stream_overrun.h"

#include "pr_attempt.h"

#include <cstdint>
#include <cstring>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace {

// Longer streams are not read whole to look for their end.
constexpr std::int64_t kOverrunReadLimit = std::int64_t{64} << 20;
// Read past a stream's /Length to see the endstream it ends on.
constexpr std::int64_t kOverrunSlack = 64;
// Objects one stream may have swallowed.
constexpr int kOverrunMaxObjects = 4096;
// Seven digits can spell numbers up to 9999999, so overrun_header tests this bound as well as the
// digit count.
constexpr int kOverrunMaxNumber = 8388607;

// NUL counts as white space here and vertical tab does not, which is where PDF differs from
// isspace.
bool overrun_space(char c) noexcept
{
    return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\f' || c == '\0';
}

bool overrun_delimiter(char c) noexcept
{
    return overrun_space(c) || std::strchr("()<>[]{}/%", c) != nullptr;
}

// Returns text.size() when nothing but white space is left; overrun_keyword accepts that position
// and finds no word there.
std::size_t overrun_skip_space(std::string_view text, std::size_t at) noexcept
{
    while (at < text.size() && overrun_space(text[at]))
        ++at;
    return at;
}

// Whether the keyword stands at at, with a delimiter (or the end) after it.
bool overrun_keyword(std::string_view text, std::size_t at, std::string_view word) noexcept
{
    // The bound is tested first because substr throws when at lies past the end, which in a
    // noexcept function ends the program. A word cut short by the end compares unequal, and
    // "endstreams" fails on the letter after the match.
    return at <= text.size() && text.substr(at, word.size()) == word &&
           (at + word.size() == text.size() || overrun_delimiter(text[at + word.size()]));
}

// Where the endstream after the white space at at begins; npos when none.
std::size_t overrun_endstream_at(std::string_view text, std::size_t at) noexcept
{
    const std::size_t found = overrun_skip_space(text, at);
    return overrun_keyword(text, found, "endstream") ? found : std::string_view::npos;
}

struct OverrunHeader {
    int num = 0;
    int gen = 0;
};

// "N G obj" at at.
std::optional<OverrunHeader> overrun_header(std::string_view text, std::size_t at) noexcept
{
    // Reads digits and moves at past them; the digit limit keeps the value within an int. With one
    // digit too many, at rests on a digit instead of white space and the read fails. For "12 0
    // obj" the first call gives 12 and leaves at on index 2, the second gives 0 from index 3.
    const auto number = [&](int& out, std::size_t max_digits) {
        const std::size_t start = at;
        long long value = 0;
        while (at < text.size() && text[at] >= '0' && text[at] <= '9' && at - start < max_digits)
            value = value * 10 + (text[at++] - '0');
        out = static_cast<int>(value);
        return at > start && (at == text.size() || overrun_space(text[at]));
    };
    OverrunHeader header;
    if (!number(header.num, 7))
        return std::nullopt;
    at = overrun_skip_space(text, at);
    if (!number(header.gen, 5))
        return std::nullopt;
    at = overrun_skip_space(text, at);
    // Object 0 heads the free list and is no real object. Five digits reach 99999, so the
    // generation is held to 65535, which overrun_apply relies on when it narrows it to unsigned
    // short.
    if (!overrun_keyword(text, at, "obj") || header.num <= 0 || header.num > kOverrunMaxNumber || header.gen > 65535)
        return std::nullopt;
    return header;
}

struct OverrunObject {
    int num;
    int gen;
    std::int64_t ofs;
};

// A stream cut at its own endstream and the objects it had swallowed.
struct OverrunCut {
    int num;
    std::int64_t length;
    std::vector<OverrunObject> objects;
};

// scan() collects the cuts before overrun_apply changes an entry, so in_use() judges each stream
// against the same table. Two streams may thus claim one missing number; overrun_apply looks again
// and leaves an entry already filled alone.
class OverrunScan {
public:
    OverrunScan(fz_context* ctx, pdf_document* doc) noexcept : _ctx(ctx), _doc(doc) {}

    std::vector<OverrunCut> scan()
    {
        std::vector<OverrunCut> cuts;
        int count = 0;
        if (!pr_attempt(_ctx, [&]() noexcept { count = pdf_xref_len(_ctx, _doc); }))
            return cuts;
        _count = count;
        for (int num = 1; num < count; ++num) {
            std::int64_t stm_ofs = 0;
            std::int64_t length = -1;
            // The result needs no check: stm_ofs is set after the last call that can raise, so a
            // failure leaves it 0 and the number is passed over below.
            pr_attempt(_ctx, [&]() noexcept {
                const pdf_xref_entry* entry = pdf_get_xref_entry_no_null(_ctx, _doc, num);
                // A stream stands in the file itself and not in an object stream, hence type 'n'
                // alone; with stm_buf set the data comes from memory and the file offset says
                // nothing about it.
                if (entry->type != 'n' || entry->stm_ofs <= 0 || entry->stm_buf)
                    return;
                pdf_obj* obj = pdf_load_object(_ctx, _doc, num);
                // MuPDF's repair measures only a /Length given as a number.
                pdf_obj* value = pdf_dict_get(_ctx, obj, PDF_NAME(Length));
                if (!pdf_is_indirect(_ctx, value) && pdf_is_int(_ctx, value))
                    length = pdf_to_int64(_ctx, value);
                // The entry is fetched anew because loading an object can rework the
                // cross-reference data the earlier pointer leads into.
                stm_ofs = pdf_get_xref_entry_no_null(_ctx, _doc, num)->stm_ofs;
                pdf_drop_obj(_ctx, obj);
            });
            // A /Length of 0 has no room for an endstream, and the upper limit holds the buffer in
            // check() to 64 MiB and 64 bytes.
            if (length <= 0 || stm_ofs <= 0 || length > kOverrunReadLimit)
                continue;
            if (std::optional<OverrunCut> cut = check(num, stm_ofs, length))
                cuts.push_back(std::move(*cut));
        }
        return cuts;
    }

private:
    // A failed look-up leaves type 0 and counts as not in use, like a free entry or a number past
    // the table.
    bool in_use(int num) const noexcept
    {
        if (num >= _count)
            return false;
        char type = 0;
        pr_attempt(_ctx, [&]() noexcept { type = pdf_get_xref_entry_no_null(_ctx, _doc, num)->type; });
        return type == 'n' || type == 'o';
    }

    // The size of out is the number of bytes wanted and becomes the number read. A short read at
    // the end of the file still returns true, so check() compares the size with the /Length.
    bool read(std::int64_t at, std::string& out) const noexcept
    {
        std::size_t got = 0;
        unsigned char* data = reinterpret_cast<unsigned char*>(out.data());
        const std::size_t size = out.size();
        if (!pr_attempt(_ctx, [&]() noexcept {
                fz_seek(_ctx, _doc->file, at, SEEK_SET);
                got = fz_read(_ctx, _doc->file, data, size);
            }))
            return false;
        out.resize(got);
        return true;
    }

    // Index i of text is file offset stm_ofs + i. Each endstream inside the data is tried in turn,
    // since binary data can spell the word by chance, and the first from which walk() reaches
    // landing is taken. With "abc\nendstream\nendobj\n7 0 obj" the word is found at 4, endobj at
    // 14, walk() starts at 21 and the cut is at 3.
    std::optional<OverrunCut> check(int num, std::int64_t stm_ofs, std::int64_t length)
    {
        std::string text(static_cast<std::size_t>(length + kOverrunSlack), '\0');
        if (!read(stm_ofs, text) || text.size() < static_cast<std::size_t>(length))
            return std::nullopt;
        const std::size_t end = static_cast<std::size_t>(length);
        // Where MuPDF took the data to end: on an endstream.
        const std::size_t landing = overrun_endstream_at(text, end);
        if (landing == std::string_view::npos)
            return std::nullopt;
        for (std::size_t at = text.find("endstream"); at != std::string::npos && at < end;
             at = text.find("endstream", at + 1)) {
            if ((at > 0 && !overrun_space(text[at - 1])) || !overrun_keyword(text, at, "endstream"))
                continue;
            const std::size_t close = overrun_skip_space(text, at + 9);
            if (!overrun_keyword(text, close, "endobj"))
                continue;
            // A new list for each candidate: walk() leaves the objects it got through in it even
            // when it fails.
            std::vector<OverrunObject> objects;
            if (!walk(text, stm_ofs, overrun_skip_space(text, close + 6), end, landing, objects))
                continue;
            // The end of line before endstream is not data.
            std::size_t cut = at;
            // Line feed is tested before carriage return, so CR LF goes as a pair. At most one end
            // of line is taken; an empty line before it stays data.
            if (cut > 0 && text[cut - 1] == '\n')
                --cut;
            if (cut > 0 && text[cut - 1] == '\r')
                --cut;
            return OverrunCut{num, static_cast<std::int64_t>(cut), std::move(objects)};
        }
        return std::nullopt;
    }

    // The objects from at on, each one missing from the cross-reference
    // data, the last a stream whose data ends where the outer /Length does.
    bool walk(std::string_view text, std::int64_t base, std::size_t at, std::size_t end, std::size_t landing,
              std::vector<OverrunObject>& objects) const
    {
        // The one way to succeed is a stream whose endstream is the one at landing. An object that
        // is already listed, repeated or unreadable refuses the whole chain, since the bytes may
        // then be data after all.
        for (int n = 0; n < kOverrunMaxObjects && at < end; ++n) {
            const std::optional<OverrunHeader> header = overrun_header(text, at);
            if (!header || in_use(header->num))
                return false;
            for (const OverrunObject& seen : objects)
                if (seen.num == header->num)
                    return false;
            const std::int64_t ofs = base + static_cast<std::int64_t>(at);
            int parsed_num = 0;
            int parsed_gen = 0;
            std::int64_t data_at = 0;
            std::int64_t data_length = -1;
            std::int64_t after = -1;
            const bool parsed = pr_attempt(_ctx, [&]() noexcept {
                // The parser reads from the file and not from text, so the position is set for
                // each object. data_at stays 0 for an object without a stream.
                fz_seek(_ctx, _doc->file, ofs, SEEK_SET);
                pdf_obj* obj = pdf_parse_ind_obj(_ctx, _doc, _doc->file, &parsed_num, &parsed_gen, &data_at, nullptr);
                after = fz_tell(_ctx, _doc->file);
                pdf_obj* value = pdf_dict_get(_ctx, obj, PDF_NAME(Length));
                if (!pdf_is_indirect(_ctx, value) && pdf_is_int(_ctx, value))
                    data_length = pdf_to_int64(_ctx, value);
                pdf_drop_obj(_ctx, obj);
            });
            if (!parsed || parsed_num != header->num || parsed_gen != header->gen)
                return false;
            objects.push_back({header->num, header->gen, ofs});
            if (data_at > 0) {
                if (data_at <= ofs || data_length < 0)
                    return false;
                // base turns the file offset into an index of text: with base 1000, data_at 1060
                // and a /Length of 40 the data ends at index 100. An indirect or missing /Length
                // left data_length at -1 and was refused above.
                const std::int64_t data_end = data_at - base + data_length;
                if (data_end < 0 || data_end > static_cast<std::int64_t>(text.size()))
                    return false;
                const std::size_t closed = overrun_endstream_at(text, static_cast<std::size_t>(data_end));
                if (closed == landing)
                    return true;
                if (closed == std::string_view::npos || closed > landing)
                    return false;
                const std::size_t close = overrun_skip_space(text, closed + 9);
                if (!overrun_keyword(text, close, "endobj"))
                    return false;
                at = overrun_skip_space(text, close + 6);
            } else {
                if (after <= ofs || after - base > static_cast<std::int64_t>(end))
                    return false;
                at = overrun_skip_space(text, static_cast<std::size_t>(after - base));
            }
        }
        // The data ran out, or the object limit was reached, before a stream closed on landing.
        return false;
    }

    fz_context* _ctx;
    pdf_document* _doc;
    int _count = 0;
};

// Each object is entered in an attempt of its own, so one that fails does not keep the others out.
void overrun_apply(fz_context* ctx, pdf_document* doc, const OverrunCut& cut) noexcept
{
    for (const OverrunObject& object : cut.objects) {
        pr_attempt(ctx, [&]() noexcept {
            pdf_xref_entry* entry = pdf_get_populating_xref_entry(ctx, doc, object.num);
            if (entry->type == 'n' || entry->type == 'o')
                return;
            // What a free entry still holds is released before its pointers are cleared. With obj
            // null, MuPDF parses the object at ofs when it is first asked for and finds stm_ofs
            // then.
            pdf_drop_obj(ctx, entry->obj);
            fz_drop_buffer(ctx, entry->stm_buf);
            entry->obj = nullptr;
            entry->stm_buf = nullptr;
            entry->type = 'n';
            entry->num = object.num;
            entry->gen = static_cast<unsigned short>(object.gen);
            entry->ofs = object.ofs;
            entry->stm_ofs = 0;
        });
    }
    // A copy with the new /Length takes the cached dictionary's place, so
    // the change is the file's reading, not an edit.
    pdf_obj* fresh = nullptr;
    const bool made = pr_attempt(ctx, [&]() noexcept {
        pdf_obj* cached = pdf_load_object(ctx, doc, cut.num);
        fresh = pdf_copy_dict(ctx, cached);
        pdf_drop_obj(ctx, cached);
        // The put comes before pdf_set_obj_parent: once a dictionary belongs to a numbered object,
        // MuPDF treats a change to it as an edit of the document.
        pdf_dict_put_int(ctx, fresh, PDF_NAME(Length), cut.length);
        pdf_set_obj_parent(ctx, fresh, cut.num);
        pdf_xref_entry* entry = pdf_get_xref_entry_no_null(ctx, doc, cut.num);
        pdf_drop_obj(ctx, entry->obj);
        entry->obj = fresh;
    });
    // Handing fresh to the entry is the last step of the attempt, so after a failure the reference
    // is still held here and has to be dropped.
    if (!made)
        pr_attempt(ctx, [&]() noexcept { pdf_drop_obj(ctx, fresh); });
}

} // namespace

void settle_overrun_streams(fz_context* ctx, pdf_document* doc) noexcept
{
    bool repaired = false;
    if (!pr_attempt(ctx, [&]() noexcept { repaired = doc && doc->file && pdf_was_repaired(ctx, doc); }) || !repaired)
        return;
    try {
        OverrunScan scan(ctx, doc);
        for (const OverrunCut& cut : scan.scan())
            overrun_apply(ctx, doc, cut);
    } catch (...) {
        // Out of memory while reading: the file stays as MuPDF read it.
    }
}
