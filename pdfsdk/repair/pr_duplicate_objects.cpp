// Objects a damaged file holds more than once.
#include "pr_duplicate_objects.h"

#include "pr_attempt.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <vector>

namespace {

// The file is read in pieces this long, each with the end of the one
// before it, so that a header across two pieces is seen whole.
constexpr std::int64_t kPiece = std::int64_t{1} << 20;
constexpr std::size_t kPieceOverlap = 64;
// Longer stream data is not read whole to look for its end.
constexpr std::int64_t kDataReadLimit = std::int64_t{64} << 20;
// A file with more headers than this is left as MuPDF read it.
constexpr std::size_t kMaxHeaders = std::size_t{4} << 20;
constexpr int kMaxNumber = 8388607;
// How far before a header MuPDF's repair may place its offset.
constexpr std::int64_t kHeaderSlack = 32;
constexpr std::string_view kEndstream = "endstream";

bool is_space(char c) noexcept
{
    return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\f' || c == '\0';
}

bool is_delimiter(char c) noexcept
{
    return is_space(c) || std::strchr("()<>[]{}/%", c) != nullptr;
}

bool is_digit(char c) noexcept
{
    return c >= '0' && c <= '9';
}

// Where the keyword stands in text, on delimiters both sides, from at on.
std::size_t find_keyword(std::string_view text, std::string_view word, std::size_t at) noexcept
{
    for (std::size_t found = text.find(word, at); found != std::string_view::npos; found = text.find(word, found + 1)) {
        const bool before = found == 0 || is_delimiter(text[found - 1]);
        const std::size_t end = found + word.size();
        if (before && (end == text.size() || is_delimiter(text[end])))
            return found;
    }
    return std::string_view::npos;
}

struct Header {
    std::int64_t ofs;
    int num;
    int gen;
};

// How a copy's stream data reads.
enum class Reading {
    Other,    // not a stream, or not this object: no candidate
    Cut,      // no endstream before the next object
    Measured, // ends on endstream before the next object, not at its /Length
    Whole,    // ends on endstream at its /Length
};

struct Copy {
    Reading reading = Reading::Other;
    std::int64_t stm_ofs = 0;
    std::int64_t length = 0; // of the data, when it reads whole or measured
};

class DuplicateScan {
public:
    DuplicateScan(fz_context* ctx, pdf_document* doc) noexcept : _ctx(ctx), _doc(doc) {}

    void run()
    {
        if (!index() || _headers.size() < 2)
            return;
        if (!pr_attempt(_ctx, [&]() noexcept { _count = pdf_xref_len(_ctx, _doc); }))
            return;
        settle_duplicates();
        recover_skipped();
    }

private:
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

    // Every "N G obj" of the file, in file order.
    bool index()
    {
        const std::int64_t size = _doc->file_size;
        std::string tail;
        for (std::int64_t start = 0; start < size; start += kPiece) {
            std::string piece(static_cast<std::size_t>(std::min(kPiece, size - start)), '\0');
            if (!read(start, piece))
                return false;
            const std::string text = tail + piece;
            const std::int64_t base = start - static_cast<std::int64_t>(tail.size());
            const bool last = start + static_cast<std::int64_t>(piece.size()) >= size;
            for (std::size_t at = text.find("obj"); at != std::string::npos; at = text.find("obj", at + 1)) {
                // A keyword at the piece's end is seen again, whole, in the next.
                if (at + 3 == text.size() ? !last : !is_delimiter(text[at + 3]))
                    continue;
                if (std::optional<Header> header = header_before(text, at, base)) {
                    if (!_headers.empty() && header->ofs <= _headers.back().ofs)
                        continue;
                    if (_headers.size() >= kMaxHeaders)
                        return false;
                    _headers.push_back(*header);
                }
            }
            tail = text.substr(text.size() - std::min(kPieceOverlap, text.size()));
        }
        return true;
    }

    // The header whose "obj" keyword is at at: "N G" before it.
    static std::optional<Header> header_before(std::string_view text, std::size_t at, std::int64_t base) noexcept
    {
        std::size_t q = at;
        const auto spaces = [&] {
            const std::size_t from = q;
            while (q > 0 && is_space(text[q - 1]))
                --q;
            return q < from;
        };
        const auto number = [&](int& out, std::size_t max_digits) {
            const std::size_t end = q;
            while (q > 0 && is_digit(text[q - 1]) && end - q < max_digits)
                --q;
            if (q == end || (q > 0 && is_digit(text[q - 1])))
                return false;
            long long value = 0;
            for (std::size_t i = q; i < end; ++i)
                value = value * 10 + (text[i] - '0');
            out = static_cast<int>(value);
            return true;
        };
        Header header{0, 0, 0};
        if (!spaces() || !number(header.gen, 5) || !spaces() || !number(header.num, 7))
            return std::nullopt;
        // At the start of a piece the character before is unknown, but at
        // the file's start.
        if (q == 0 ? base != 0 : !is_delimiter(text[q - 1]))
            return std::nullopt;
        if (header.num <= 0 || header.num > kMaxNumber || header.gen > 65535)
            return std::nullopt;
        header.ofs = base + static_cast<std::int64_t>(q);
        return header;
    }

    // The first header at or after at, or the file's end.
    std::int64_t next_header(std::int64_t at) const noexcept
    {
        const auto found = std::lower_bound(_headers.begin(), _headers.end(), at,
                                            [](const Header& h, std::int64_t ofs) { return h.ofs < ofs; });
        return found == _headers.end() ? _doc->file_size : found->ofs;
    }

    Copy evaluate(const Header& header) const
    {
        int num = 0;
        int gen = 0;
        std::int64_t stm_ofs = 0;
        std::int64_t length = -1;
        const bool parsed = pr_attempt(_ctx, [&]() noexcept {
            fz_seek(_ctx, _doc->file, header.ofs, SEEK_SET);
            pdf_obj* obj = pdf_parse_ind_obj(_ctx, _doc, _doc->file, &num, &gen, &stm_ofs, nullptr);
            // Like MuPDF's repair, a /Length given as a number alone.
            pdf_obj* value = pdf_dict_get(_ctx, obj, PDF_NAME(Length));
            if (!pdf_is_indirect(_ctx, value) && pdf_is_int(_ctx, value))
                length = pdf_to_int64(_ctx, value);
            pdf_drop_obj(_ctx, obj);
        });
        Copy copy;
        if (!parsed || num != header.num || gen != header.gen || stm_ofs <= header.ofs)
            return copy;
        copy.stm_ofs = stm_ofs;
        if (length >= 0) {
            std::string after(64, '\0');
            if (read(stm_ofs + length, after)) {
                std::size_t at = 0;
                while (at < after.size() && is_space(after[at]))
                    ++at;
                if (after.compare(at, kEndstream.size(), kEndstream) == 0 &&
                    (at + kEndstream.size() == after.size() || is_delimiter(after[at + kEndstream.size()]))) {
                    copy.reading = Reading::Whole;
                    copy.length = length;
                    return copy;
                }
            }
        }
        const std::int64_t limit = next_header(stm_ofs);
        if (limit - stm_ofs > kDataReadLimit)
            return copy;
        std::string data(static_cast<std::size_t>(limit - stm_ofs), '\0');
        if (!read(stm_ofs, data))
            return copy;
        const std::size_t end = find_keyword(data, kEndstream, 0);
        if (end == std::string::npos) {
            copy.reading = Reading::Cut;
            return copy;
        }
        // The end of line before endstream is not data.
        std::size_t cut = end;
        if (cut > 0 && data[cut - 1] == '\n')
            --cut;
        if (cut > 0 && data[cut - 1] == '\r')
            --cut;
        copy.reading = Reading::Measured;
        copy.length = static_cast<std::int64_t>(cut);
        return copy;
    }

    // Where MuPDF's repair took a cut copy's data to end: the first
    // "endstream" after it, as it scans for one.
    std::int64_t scanned_end(const Copy& copy) const
    {
        const std::int64_t size = _doc->file_size;
        const std::int64_t limit = std::min(size, copy.stm_ofs + kDataReadLimit);
        std::string data(static_cast<std::size_t>(std::max<std::int64_t>(0, limit - copy.stm_ofs)), '\0');
        if (!read(copy.stm_ofs, data))
            return copy.stm_ofs;
        const std::size_t found = data.find(kEndstream);
        return found == std::string::npos ? copy.stm_ofs + static_cast<std::int64_t>(data.size())
                                          : copy.stm_ofs + static_cast<std::int64_t>(found);
    }

    char type_of(int num) const noexcept
    {
        char type = 0;
        if (num < _count)
            pr_attempt(_ctx, [&]() noexcept { type = pdf_get_xref_entry_no_null(_ctx, _doc, num)->type; });
        return type;
    }

    bool in_use(int num) const noexcept
    {
        const char type = type_of(num);
        return type == 'n' || type == 'o';
    }

    // The object num is read from the copy at header from now on; a
    // measured copy's dictionary gets the length its data has.
    void point(const Header& header, const Copy& copy, bool listed) const noexcept
    {
        const bool pointed = pr_attempt(_ctx, [&]() noexcept {
            pdf_xref_entry* entry = listed ? pdf_get_xref_entry_no_null(_ctx, _doc, header.num)
                                           : pdf_get_populating_xref_entry(_ctx, _doc, header.num);
            pdf_drop_obj(_ctx, entry->obj);
            fz_drop_buffer(_ctx, entry->stm_buf);
            entry->obj = nullptr;
            entry->stm_buf = nullptr;
            entry->type = 'n';
            entry->num = header.num;
            entry->gen = static_cast<unsigned short>(header.gen);
            entry->ofs = header.ofs;
            entry->stm_ofs = 0;
        });
        if (!pointed || copy.reading != Reading::Measured)
            return;
        // A copy with the data's length takes the cached dictionary's
        // place, so the change is the file's reading, not an edit.
        pdf_obj* fresh = nullptr;
        const bool made = pr_attempt(_ctx, [&]() noexcept {
            pdf_obj* cached = pdf_load_object(_ctx, _doc, header.num);
            fresh = pdf_copy_dict(_ctx, cached);
            pdf_drop_obj(_ctx, cached);
            pdf_dict_put_int(_ctx, fresh, PDF_NAME(Length), copy.length);
            pdf_set_obj_parent(_ctx, fresh, header.num);
            pdf_xref_entry* entry = pdf_get_xref_entry_no_null(_ctx, _doc, header.num);
            pdf_drop_obj(_ctx, entry->obj);
            entry->obj = fresh;
        });
        if (!made)
            pr_attempt(_ctx, [&]() noexcept { pdf_drop_obj(_ctx, fresh); });
    }

    // Numbers held more than once whose copy MuPDF took is cut off: the
    // last copy that reads whole, else the last that ends on endstream.
    void settle_duplicates()
    {
        std::vector<Header> by_number = _headers;
        std::stable_sort(by_number.begin(), by_number.end(),
                         [](const Header& a, const Header& b) { return a.num < b.num; });
        for (std::size_t i = 0; i < by_number.size();) {
            std::size_t j = i + 1;
            while (j < by_number.size() && by_number[j].num == by_number[i].num)
                ++j;
            if (j - i >= 2)
                settle_number(by_number.data() + i, j - i);
            i = j;
        }
    }

    void settle_number(const Header* copies, std::size_t count)
    {
        const int num = copies[0].num;
        if (type_of(num) != 'n')
            return;
        std::int64_t taken = -1;
        pr_attempt(_ctx, [&]() noexcept { taken = pdf_get_xref_entry_no_null(_ctx, _doc, num)->ofs; });
        // MuPDF's offset may stand on the white space before the number.
        const Header* current = nullptr;
        for (std::size_t k = 0; k < count; ++k)
            if (copies[k].ofs >= taken && copies[k].ofs - taken <= kHeaderSlack && !current)
                current = &copies[k];
        if (!current || evaluate(*current).reading != Reading::Cut)
            return;
        const Header* best = nullptr;
        Copy best_copy;
        for (std::size_t k = 0; k < count; ++k) {
            const Copy copy = evaluate(copies[k]);
            if (copy.reading != Reading::Whole && copy.reading != Reading::Measured)
                continue;
            // Copies come in file order: a later one as good wins.
            if (!best || copy.reading >= best_copy.reading) {
                best = &copies[k];
                best_copy = copy;
            }
        }
        if (best)
            point(*best, best_copy, true);
    }

    // Objects the document lacks that stand in the data of a cut-off copy,
    // which MuPDF's repair skipped on its way to a later endstream.
    void recover_skipped()
    {
        std::unordered_map<std::int64_t, std::int64_t> ends; // cut copy's header -> where MuPDF's scan ended
        std::unordered_set<int> recovered;
        std::int64_t owner = -1; // the last header of an object in use
        for (const Header& header : _headers) {
            if (in_use(header.num) && !recovered.count(header.num)) {
                owner = header.ofs;
                continue;
            }
            if (owner < 0)
                continue;
            auto known = ends.find(owner);
            if (known == ends.end()) {
                const auto at = std::lower_bound(_headers.begin(), _headers.end(), owner,
                                                 [](const Header& h, std::int64_t ofs) { return h.ofs < ofs; });
                const Copy copy = evaluate(*at);
                known = ends.emplace(owner, copy.reading == Reading::Cut ? scanned_end(copy) : -1).first;
            }
            if (header.ofs >= known->second)
                continue;
            const Copy copy = evaluate(header);
            const bool stream = copy.stm_ofs > 0;
            if (stream && copy.reading != Reading::Whole && copy.reading != Reading::Measured)
                continue;
            if (!stream && !parses(header))
                continue;
            point(header, copy, false);
            recovered.insert(header.num);
        }
    }

    bool parses(const Header& header) const noexcept
    {
        int num = 0;
        int gen = 0;
        std::int64_t stm_ofs = 0;
        const bool parsed = pr_attempt(_ctx, [&]() noexcept {
            fz_seek(_ctx, _doc->file, header.ofs, SEEK_SET);
            pdf_drop_obj(_ctx, pdf_parse_ind_obj(_ctx, _doc, _doc->file, &num, &gen, &stm_ofs, nullptr));
        });
        return parsed && num == header.num && gen == header.gen;
    }

    fz_context* _ctx;
    pdf_document* _doc;
    std::vector<Header> _headers;
    int _count = 0;
};

} // namespace

void settle_duplicate_objects(fz_context* ctx, pdf_document* doc) noexcept
{
    bool repaired = false;
    if (!pr_attempt(ctx, [&]() noexcept { repaired = doc && doc->file && pdf_was_repaired(ctx, doc); }) || !repaired)
        return;
    try {
        DuplicateScan(ctx, doc).run();
    } catch (...) {
        // Out of memory while reading: the file stays as MuPDF read it.
    }
}
