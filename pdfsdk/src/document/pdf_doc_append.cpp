// An update written by the engine after the original bytes of a file that
// MuPDF read only by repairing it (a cross-reference table it did not take
// as it stands, offsets counted from a header after leading bytes), while
// the file's last cross-reference section is intact: the original bytes
// stay the exact prefix of the file, so signatures over them hold.
#include "document/pdf_doc.h"

#include "security/pdf_custom_security_handler.h"
#include "sdk/ps_fz_context.h"
#include "streams/ps_parser_stream.h"

#include <algorithm>
#include <cctype>
#include <cstring>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace {

constexpr const char* kAppendFunction = "CPdfDoc::append_update";
// The part of a file read to find and check its last section.
constexpr std::int64_t kAppendHeadBytes = 1024;
constexpr std::int64_t kAppendTailBytes = 2048;
constexpr std::int64_t kAppendSectionBytes = std::int64_t{16} << 20;

// Where the last cross-reference section of an intact file is.
struct AppendBase {
    std::int64_t origin = 0;    // the file offset offsets are counted from
    std::int64_t startxref = 0; // the section, as the file names it
    bool stream_section = false;
};

bool append_is_space(char c) noexcept
{
    return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\f' || c == '\0';
}

struct AppendReader {
    std::string_view text;
    std::size_t at = 0;

    void skip_space() noexcept
    {
        while (at < text.size() && append_is_space(text[at]))
            ++at;
    }
    bool keyword(std::string_view word) noexcept
    {
        if (text.substr(at, word.size()) != word)
            return false;
        at += word.size();
        return true;
    }
    std::optional<std::int64_t> number(std::size_t max_digits = 18) noexcept
    {
        const std::size_t start = at;
        std::int64_t value = 0;
        while (at < text.size() && std::isdigit(static_cast<unsigned char>(text[at])) && at - start < max_digits)
            value = value * 10 + (text[at++] - '0');
        if (at == start)
            return std::nullopt;
        return value;
    }
};

// A classic table at the start of text: "xref", subsections of entries
// (offset, generation and kind, then spaces or none before the line end),
// then "trailer" and a dictionary.
bool append_classic_section(std::string_view text)
{
    AppendReader r{text};
    if (!r.keyword("xref"))
        return false;
    for (;;) {
        r.skip_space();
        if (r.keyword("trailer")) {
            r.skip_space();
            return r.keyword("<<");
        }
        const auto first = r.number();
        while (r.at < text.size() && (text[r.at] == ' ' || text[r.at] == '\t'))
            ++r.at;
        const auto count = r.number();
        if (!first || !count || *count < 0)
            return false;
        // The end of the subsection header's line.
        while (r.at < text.size() && (text[r.at] == ' ' || text[r.at] == '\t'))
            ++r.at;
        if (!r.keyword("\r\n") && !r.keyword("\n") && !r.keyword("\r"))
            return false;
        for (std::int64_t i = 0; i < *count; ++i) {
            const std::size_t start = r.at;
            if (!r.number(10) || r.at - start != 10 || !r.keyword(" "))
                return false;
            const std::size_t gen = r.at;
            if (!r.number(5) || r.at - gen != 5 || !r.keyword(" "))
                return false;
            if (!r.keyword("n") && !r.keyword("f"))
                return false;
            // Writers pad the entry with one space, several or none before
            // its line end; readers take each.
            while (r.at < text.size() && (text[r.at] == ' ' || text[r.at] == '\t'))
                ++r.at;
            if (!r.keyword("\r\n") && !r.keyword("\n") && !r.keyword("\r"))
                return false;
        }
    }
}

// A cross-reference stream object at the start of text.
bool append_stream_section(std::string_view text)
{
    AppendReader r{text};
    if (!r.number())
        return false;
    r.skip_space();
    if (!r.number())
        return false;
    r.skip_space();
    if (!r.keyword("obj"))
        return false;
    const std::string_view head = text.substr(r.at, 4096);
    const std::size_t stream = head.find("stream");
    const std::string_view dict = head.substr(0, stream);
    return stream != std::string_view::npos && dict.find("/XRef") != std::string_view::npos &&
           dict.find("/Size") != std::string_view::npos;
}

bool append_read(CPsParserStream& file, std::int64_t offset, std::int64_t size, std::string& out)
{
    out.resize(static_cast<std::size_t>(std::max<std::int64_t>(size, 0)));
    return size <= 0 || file.read_at(offset, reinterpret_cast<std::uint8_t*>(out.data()), out.size());
}

// The last section of file when it is intact: the last startxref names a
// section that reads as one, counted from the file's start or from its
// header.
std::optional<AppendBase> append_find_base(CPsParserStream& file)
{
    const std::int64_t size = file.get_size();
    if (size <= 0)
        return std::nullopt;
    std::string head;
    std::string tail;
    const std::int64_t tail_at = std::max<std::int64_t>(0, size - kAppendTailBytes);
    if (!append_read(file, 0, std::min(size, kAppendHeadBytes), head) || !append_read(file, tail_at, size - tail_at, tail))
        return std::nullopt;
    const std::size_t header = head.find("%PDF-");
    if (header == std::string::npos)
        return std::nullopt;
    const std::size_t found = tail.rfind("startxref");
    if (found == std::string::npos || tail.find("%%EOF", found) == std::string::npos)
        return std::nullopt;
    AppendReader r{tail, found + 9};
    r.skip_space();
    const auto startxref = r.number();
    if (!startxref)
        return std::nullopt;
    for (const std::int64_t origin : {std::int64_t{0}, static_cast<std::int64_t>(header)}) {
        const std::int64_t at = origin + *startxref;
        if (at <= origin || at >= size)
            continue;
        std::string section;
        if (!append_read(file, at, std::min(size - at, kAppendSectionBytes), section))
            return std::nullopt;
        if (append_classic_section(section))
            return AppendBase{origin, *startxref, false};
        if (append_stream_section(section))
            return AppendBase{origin, *startxref, true};
        if (header == 0)
            break;
    }
    return std::nullopt;
}

std::string append_decimal(std::int64_t value)
{
    return std::to_string(value);
}

std::string append_padded(std::int64_t value, std::size_t width)
{
    std::string digits = append_decimal(value);
    return std::string(width > digits.size() ? width - digits.size() : 0, '0') + digits;
}

// The text MuPDF prints for obj, spaced so no token runs into the next.
std::string append_print(fz_context* ctx, pdf_obj* obj)
{
    fz_buffer* buffer = nullptr;
    fz_output* out = nullptr;
    std::string text;
    const bool printed = fz_attempt(ctx, [&]() noexcept {
        buffer = fz_new_buffer(ctx, 256);
        out = fz_new_output_with_buffer(ctx, buffer);
        pdf_print_obj(ctx, out, obj, 0, 0);
        fz_close_output(ctx, out);
    });
    fz_attempt(ctx, [&]() noexcept { fz_drop_output(ctx, out); });
    if (printed) {
        unsigned char* data = nullptr;
        const std::size_t size = fz_buffer_storage(ctx, buffer, &data);
        text.assign(reinterpret_cast<const char*>(data), size);
    }
    fz_drop_buffer(ctx, buffer);
    if (!printed)
        KV_PDF_RAISE(kAppendFunction, kPdfErrorWriteDocument);
    return text;
}

struct AppendEntry {
    int num;
    int gen;
    bool in_use;
    std::int64_t offset;
};

} // namespace

bool CPdfDoc::can_append_own()
{
    // Strings and streams of an encrypted file would need its keys.
    if (!_base || _security_set || custom_handler() || _doc->crypt)
        return false;
    try {
        return append_find_base(*_base).has_value();
    } catch (...) {
        return false;
    }
}

void CPdfDoc::append_update(CPsParserStream& target, bool onto_base)
{
    CPsParserStream& base = *_base;
    const std::optional<AppendBase> found = append_find_base(base);
    if (!found)
        KV_PDF_RAISE(kAppendFunction, kPdfErrorWriteDocument);
    const std::int64_t original = base.get_size();
    if (!onto_base) {
        if (!target.truncate(0))
            KV_PDF_RAISE(kAppendFunction, kPdfErrorWriteDocument);
        std::vector<std::uint8_t> chunk(std::size_t{1} << 20);
        for (std::int64_t at = 0; at < original;) {
            const std::size_t n = static_cast<std::size_t>(std::min<std::int64_t>(original - at, chunk.size()));
            if (!base.read_at(at, chunk.data(), n) || !target.write_at(at, chunk.data(), n))
                KV_PDF_RAISE(kAppendFunction, kPdfErrorWriteDocument);
            at += static_cast<std::int64_t>(n);
        }
    }
    std::string update;
    std::uint8_t last = '\n';
    if (original > 0 && !base.read_at(original - 1, &last, 1))
        KV_PDF_RAISE(kAppendFunction, kPdfErrorWriteDocument);
    if (last != '\n' && last != '\r')
        update += '\n';
    const auto offset_now = [&] { return original + static_cast<std::int64_t>(update.size()) - found->origin; };

    fz_context* ctx = _ctx;
    // The original as MuPDF reads it again: what MuPDF's repair took into
    // its newest section unchanged stays out of the update.
    struct Before {
        fz_context* ctx;
        pdf_document* doc = nullptr;
        ~Before() { fz_attempt(ctx, [&]() noexcept { pdf_drop_document(ctx, doc); }); }
    } before{ctx};
    try {
        fz_stream* reader = base.open_reader(ctx);
        fz_attempt(ctx, [&]() noexcept { before.doc = pdf_open_document_with_stream(ctx, reader); });
        fz_drop_stream(ctx, reader);
    } catch (...) {
        before.doc = nullptr;
    }
    const auto unchanged = [&](int num, const pdf_xref_entry& entry) {
        if (!before.doc)
            return false;
        bool same = false;
        fz_attempt(ctx, [&]() noexcept {
            if (num >= pdf_xref_len(ctx, before.doc))
                return;
            const pdf_xref_entry* old = pdf_get_xref_entry_no_null(ctx, before.doc, num);
            const bool was_used = old->type == 'n' || old->type == 'o';
            const bool used = entry.type == 'n' || entry.type == 'o';
            if (was_used != used || (used && old->type == 'n' && old->gen != entry.gen))
                return;
            if (!used) {
                same = true;
                return;
            }
            pdf_obj* a = pdf_load_object(ctx, before.doc, num);
            pdf_obj* b = nullptr;
            fz_buffer* raw_a = nullptr;
            fz_buffer* raw_b = nullptr;
            fz_try(ctx)
            {
                b = pdf_load_object(ctx, _doc, num);
                const bool stream_a = pdf_obj_num_is_stream(ctx, before.doc, num) != 0;
                const bool stream_b = pdf_obj_num_is_stream(ctx, _doc, num) != 0;
                if (stream_a && stream_b) {
                    // A stream's /Length follows its data, compared below.
                    pdf_obj* copy_a = pdf_copy_dict(ctx, a);
                    pdf_drop_obj(ctx, a);
                    a = copy_a;
                    pdf_obj* copy_b = pdf_copy_dict(ctx, b);
                    pdf_drop_obj(ctx, b);
                    b = copy_b;
                    pdf_dict_del(ctx, a, PDF_NAME(Length));
                    pdf_dict_del(ctx, b, PDF_NAME(Length));
                }
                same = stream_a == stream_b && !pdf_objcmp(ctx, a, b);
                if (same && stream_a) {
                    raw_a = pdf_load_raw_stream_number(ctx, before.doc, num);
                    raw_b = pdf_load_raw_stream_number(ctx, _doc, num);
                    unsigned char* da = nullptr;
                    unsigned char* db = nullptr;
                    const std::size_t na = fz_buffer_storage(ctx, raw_a, &da);
                    const std::size_t nb = fz_buffer_storage(ctx, raw_b, &db);
                    same = na == nb && (na == 0 || std::memcmp(da, db, na) == 0);
                }
            }
            fz_always(ctx)
            {
                fz_drop_buffer(ctx, raw_a);
                fz_drop_buffer(ctx, raw_b);
                pdf_drop_obj(ctx, b);
                pdf_drop_obj(ctx, a);
            }
            fz_catch(ctx) { same = false; }
        });
        return same;
    };
    const int count = fz_guard(ctx, kAppendFunction, kPdfErrorWriteDocument, [&]() noexcept { return pdf_xref_len(ctx, _doc); });
    std::vector<AppendEntry> entries;
    for (int num = 1; num < count; ++num) {
        const bool changed = fz_guard(ctx, kAppendFunction, kPdfErrorWriteDocument,
                                      [&]() noexcept { return pdf_xref_is_incremental(ctx, _doc, num) != 0; });
        if (!changed)
            continue;
        pdf_xref_entry entry = *fz_guard(ctx, kAppendFunction, kPdfErrorWriteDocument,
                                         [&]() noexcept { return pdf_get_xref_entry_no_null(ctx, _doc, num); });
        if (unchanged(num, entry))
            continue;
        if (entry.type != 'n' && entry.type != 'o') {
            entries.push_back({num, std::min(entry.gen + 1, 65535), false, 0});
            continue;
        }
        pdf_obj* obj = nullptr;
        fz_buffer* raw = nullptr;
        bool stream = false;
        std::string body;
        std::string data;
        const bool loaded = fz_attempt(ctx, [&]() noexcept {
            obj = pdf_load_object(ctx, _doc, num);
            stream = pdf_obj_num_is_stream(ctx, _doc, num) != 0;
            if (stream) {
                raw = pdf_load_raw_stream_number(ctx, _doc, num);
                unsigned char* bytes = nullptr;
                const std::size_t size = fz_buffer_storage(ctx, raw, &bytes);
                pdf_obj* dict = pdf_copy_dict(ctx, obj);
                pdf_drop_obj(ctx, obj);
                obj = dict;
                pdf_dict_put_int(ctx, obj, PDF_NAME(Length), static_cast<std::int64_t>(size));
                data.assign(reinterpret_cast<const char*>(bytes), size);
            }
        });
        if (loaded) {
            try {
                body = append_print(ctx, obj);
            } catch (...) {
                fz_drop_buffer(ctx, raw);
                pdf_drop_obj(ctx, obj);
                throw;
            }
        }
        fz_drop_buffer(ctx, raw);
        pdf_drop_obj(ctx, obj);
        if (!loaded)
            KV_PDF_RAISE(kAppendFunction, kPdfErrorWriteDocument);
        const int gen = entry.type == 'o' ? 0 : entry.gen;
        entries.push_back({num, gen, true, offset_now()});
        update += append_decimal(num) + " " + append_decimal(gen) + " obj\n" + body;
        if (stream)
            update += "\nstream\n" + data + "\nendstream";
        update += "\nendobj\n";
    }

    // Nothing changed: the copy is the original.
    if (entries.empty())
        return;
    // The trailer names what the original's did, and the original's last
    // section as the one before.
    std::string trailer_entries;
    {
        std::string printed;
        pdf_obj* kept = nullptr;
        fz_guard(ctx, kAppendFunction, kPdfErrorWriteDocument, [&]() noexcept {
            pdf_obj* trailer = pdf_trailer(ctx, _doc);
            kept = pdf_new_dict(ctx, _doc, 4);
            for (pdf_obj* key : {PDF_NAME(Root), PDF_NAME(Info), PDF_NAME(ID)})
                if (pdf_obj* value = pdf_dict_get(ctx, trailer, key))
                    pdf_dict_put(ctx, kept, key, value);
            return true;
        });
        try {
            printed = append_print(ctx, kept);
        } catch (...) {
            pdf_drop_obj(ctx, kept);
            throw;
        }
        pdf_drop_obj(ctx, kept);
        // The printed dictionary without its brackets.
        const std::size_t open = printed.find("<<");
        const std::size_t close = printed.rfind(">>");
        trailer_entries = open != std::string::npos && close != std::string::npos && close > open
                              ? printed.substr(open + 2, close - open - 2)
                              : std::string();
    }

    // Subsections of consecutive numbers; object 0 opens the first.
    std::vector<std::pair<int, std::vector<const AppendEntry*>>> runs;
    for (const AppendEntry& entry : entries) {
        if (runs.empty() || runs.back().first + static_cast<int>(runs.back().second.size()) != entry.num)
            runs.push_back({entry.num, {}});
        runs.back().second.push_back(&entry);
    }
    const std::int64_t section = offset_now();
    int size = count;
    if (!found->stream_section) {
        update += "xref\n";
        for (const auto& [first, run] : runs) {
            update += append_decimal(first) + " " + append_decimal(static_cast<std::int64_t>(run.size())) + "\n";
            for (const AppendEntry* entry : run)
                update += append_padded(entry->in_use ? entry->offset : 0, 10) + " " + append_padded(entry->gen, 5) +
                          (entry->in_use ? " n\r\n" : " f\r\n");
        }
        update += "trailer\n<<" + trailer_entries + " /Size " + append_decimal(size) + " /Prev " +
                  append_decimal(found->startxref) + " >>\n";
    } else {
        // A stream section after a stream section: the update's own
        // entry is the last one.
        const int self = count;
        size = count + 1;
        std::string rows;
        const auto row = [&rows](int type, std::int64_t field, int gen) {
            rows += static_cast<char>(type);
            for (int shift = 24; shift >= 0; shift -= 8)
                rows += static_cast<char>((field >> shift) & 0xFF);
            rows += static_cast<char>((gen >> 8) & 0xFF);
            rows += static_cast<char>(gen & 0xFF);
        };
        std::string index;
        for (const auto& [first, run] : runs) {
            index += append_decimal(first) + " " + append_decimal(static_cast<std::int64_t>(run.size())) + " ";
            for (const AppendEntry* entry : run)
                row(entry->in_use ? 1 : 0, entry->in_use ? entry->offset : 0, entry->gen);
        }
        index += append_decimal(self) + " 1";
        row(1, section, 0);
        update += append_decimal(self) + " 0 obj\n<< /Type /XRef" + trailer_entries + " /Size " + append_decimal(size) +
                  " /Prev " + append_decimal(found->startxref) + " /W [1 4 2] /Index [" + index + "] /Length " +
                  append_decimal(static_cast<std::int64_t>(rows.size())) + " >>\nstream\n" + rows +
                  "\nendstream\nendobj\n";
    }
    update += "startxref\n" + append_decimal(section) + "\n%%EOF\n";
    if (section > 0xFFFFFFFFll)
        KV_PDF_RAISE(kAppendFunction, kPdfErrorCastPositiveOverflow);
    if (!target.write_at(original, reinterpret_cast<const std::uint8_t*>(update.data()), update.size()))
        KV_PDF_RAISE(kAppendFunction, kPdfErrorWriteDocument);
}
