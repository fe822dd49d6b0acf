#include "document/pdf_creator.h"

#include "api/pdf_exception.h"
#include "sdk/ps_fz_context.h"

#include <algorithm>
#include <charconv>
#include <chrono>
#include <climits>

namespace {

constexpr const char* kWriting = "CPdfCreator::continue_writing";
constexpr const char* kXrefStream = "CPdfCreator::write_xref_stream";
constexpr std::int64_t kMaxOffset = std::int64_t(1) << 32;

// Only touched under the API lock.
int g_creator_counter = 0;

std::string decimal(std::int64_t value)
{
    char buffer[24];
    const auto end = std::to_chars(buffer, buffer + sizeof buffer, value).ptr;
    return std::string(buffer, end);
}

// The parts below run inside fz_try: plain C-style locals only.
void write_number(fz_context* ctx, fz_output* out, std::int64_t value)
{
    char buffer[24];
    const auto end = std::to_chars(buffer, buffer + sizeof buffer, value).ptr;
    fz_write_data(ctx, out, buffer, static_cast<std::size_t>(end - buffer));
}

void write_to_output(fz_context* ctx, void* out, const unsigned char* data, size_t size)
{
    fz_write_data(ctx, static_cast<fz_output*>(out), data, size);
}

// The stream data as given, or encrypted for object num when crypt is set.
void write_stream_data(fz_context* ctx, fz_output* out, pdf_crypt* crypt, int num, int gen, const unsigned char* data,
                       std::size_t size)
{
    if (crypt)
        pdf_encrypt_data(ctx, crypt, num, gen, write_to_output, out, data, size);
    else
        fz_write_data(ctx, out, data, size);
}

bool is_xml_metadata(fz_context* ctx, pdf_obj* dict)
{
    return pdf_name_eq(ctx, pdf_dict_get(ctx, dict, PDF_NAME(Type)), PDF_NAME(Metadata)) &&
           pdf_name_eq(ctx, pdf_dict_get(ctx, dict, PDF_NAME(Subtype)), PDF_NAME(XML));
}

bool has_filter(fz_context* ctx, pdf_obj* dict)
{
    pdf_obj* filter = pdf_dict_get(ctx, dict, PDF_NAME(Filter));
    return pdf_is_name(ctx, filter) || (pdf_is_array(ctx, filter) && pdf_array_len(ctx, filter) > 0);
}

// The stored bytes of a stream the file keeps unencrypted (XML metadata
// under /EncryptMetadata false), which MuPDF 1.21 would run through the
// decryption anyway and garble.
fz_buffer* load_clear_stream(fz_context* ctx, pdf_document* doc, int num, pdf_obj* dict)
{
    const pdf_xref_entry* entry = pdf_get_xref_entry_no_null(ctx, doc, num);
    const std::int64_t length = pdf_dict_get_int(ctx, dict, PDF_NAME(Length));
    if (entry->stm_buf || entry->stm_ofs <= 0 || length < 0 || !doc->file)
        return pdf_load_raw_stream_number(ctx, doc, num);
    fz_stream* stream = fz_open_null_filter(ctx, doc->file, static_cast<std::uint64_t>(length), entry->stm_ofs);
    fz_buffer* buffer = nullptr;
    fz_try(ctx) { buffer = fz_read_all(ctx, stream, static_cast<std::size_t>(std::min<std::int64_t>(length, 1 << 20))); }
    fz_always(ctx) { fz_drop_stream(ctx, stream); }
    fz_catch(ctx) { fz_rethrow(ctx); }
    return buffer;
}

// "<<" and every entry of dict whose key is not among skip; the caller
// adds what it replaces and ">>". Printed entry by entry, so the
// document's own dictionary is neither copied nor changed.
void print_dict_except(fz_context* ctx, fz_output* out, pdf_obj* dict, pdf_obj* const* skip, int skip_count,
                       pdf_crypt* crypt, int num, int gen)
{
    fz_write_string(ctx, out, "<<");
    const int n = pdf_dict_len(ctx, dict);
    for (int i = 0; i < n; ++i) {
        pdf_obj* key = pdf_dict_get_key(ctx, dict, i);
        bool skipped = false;
        for (int k = 0; k < skip_count && !skipped; ++k)
            skipped = pdf_name_eq(ctx, key, skip[k]);
        if (skipped)
            continue;
        pdf_print_obj(ctx, out, key, 1, 0);
        fz_write_byte(ctx, out, ' ');
        pdf_print_encrypted_obj(ctx, out, pdf_dict_get_val(ctx, dict, i), 1, 0, crypt, num, gen);
    }
}

// MuPDF objects held on a walk's stack, each with its own reference, so a
// repair of the file during the walk cannot free them underneath.
class KeptObjects {
public:
    explicit KeptObjects(fz_context* ctx) : _ctx(ctx) {}
    KeptObjects(const KeptObjects&) = delete;
    KeptObjects& operator=(const KeptObjects&) = delete;
    ~KeptObjects()
    {
        for (pdf_obj* obj : _objects)
            pdf_drop_obj(_ctx, obj);
    }
    std::vector<pdf_obj*>& items() noexcept { return _objects; }

private:
    fz_context* _ctx;
    std::vector<pdf_obj*> _objects;
};

// One object taken off such a stack, dropped when done with.
struct KeptObject {
    fz_context* ctx;
    pdf_obj* obj;
    KeptObject(fz_context* c, pdf_obj* o) noexcept : ctx(c), obj(o) {}
    KeptObject(const KeptObject&) = delete;
    KeptObject& operator=(const KeptObject&) = delete;
    ~KeptObject() { pdf_drop_obj(ctx, obj); }
};

} // namespace

CPdfCreator::CPdfCreator(fz_context* ctx, pdf_document* doc, bool from_file, PdfSaveFlags flags, int version)
    : _ctx(ctx)
    , _doc(doc)
    , _from_file(from_file)
    , _version(version)
    , _save_flags(flags)
    , _creator_id(g_creator_counter == INT_MAX ? (g_creator_counter = 1) : ++g_creator_counter)
{
    _last_object_number = std::max(0, fz_guard(ctx, kWriting, kPdfErrorWriteDocument, [&]() noexcept { return pdf_xref_len(ctx, doc) - 1; }));
    const auto size = static_cast<std::size_t>(_last_object_number) + 1;
    _creator_mark.assign(size, 0);
    _object_stream_number.assign(size, 0);
    _offset.assign(size, -1);
}

void CPdfCreator::write(fz_output* out)
{
    _out = out;
    fz_context* c = _ctx;
    init_security();
    auto catalog_entry = [&](const char* name) {
        return fz_guard(c, kWriting, kPdfErrorWriteDocument, [&]() noexcept -> pdf_obj* {
            pdf_obj* entry = pdf_dict_gets(c, pdf_dict_get(c, pdf_trailer(c, _doc), PDF_NAME(Root)), name);
            return pdf_is_dict(c, entry) ? entry : nullptr;
        });
    };
    auto trailer_entry = [&](pdf_obj* name) {
        return fz_guard(c, kWriting, kPdfErrorWriteDocument,
                        [&]() noexcept { return pdf_dict_get(c, pdf_trailer(c, _doc), name); });
    };
    if (!(_save_flags & kSaveUncompressed)) {
        collect_objects(catalog_entry("StructTreeRoot"), true);
        build_object_streams();
        if (!(_save_flags & kSaveCompressedStructureOnly)) {
            collect_objects(catalog_entry("Outlines"), true);
            build_object_streams();
        }
    }
    collect_objects(trailer_entry(PDF_NAME(Info)), false);
    collect_objects(trailer_entry(PDF_NAME(Root)), false);
    if (_from_file)
        collect_objects(fz_guard(c, kWriting, kPdfErrorWriteDocument, [&]() noexcept { return pdf_trailer(c, _doc); }), false);

    write_header();
    write_objects();
    write_object_streams();
    write_xref_stream();
}

void CPdfCreator::init_security()
{
    // The document keeps the security it was opened with: the same
    // dictionary, identifier and key.
    fz_context* c = _ctx;
    _crypt = _doc->crypt;
    if (!_crypt)
        return;
    pdf_obj* encrypt = fz_guard(c, kWriting, kPdfErrorWriteDocument, [&]() noexcept {
        pdf_obj* dict = pdf_dict_get(c, pdf_trailer(c, _doc), PDF_NAME(Encrypt));
        _encrypt_number = pdf_is_indirect(c, dict) ? pdf_to_num(c, dict) : 0;
        return dict;
    });
    collect_objects(encrypt, false);
}

int CPdfCreator::generation(int num)
{
    fz_context* c = _ctx;
    return fz_guard(c, kWriting, kPdfErrorWriteDocument, [&]() noexcept {
        const pdf_xref_entry* entry = pdf_get_xref_entry_no_null(c, _doc, num);
        // In an object stream the field holds the index, not a generation.
        return entry->type == 'n' ? static_cast<int>(entry->gen) : 0;
    });
}

void CPdfCreator::collect_objects(pdf_obj* start, bool grouping)
{
    fz_context* c = _ctx;
    // kMark: reached, nothing inside to follow.
    enum Step { kSkip, kMark, kDescend, kFollow };
    KeptObjects stack(c);
    std::vector<pdf_obj*>& items = stack.items();
    items.reserve(64);
    items.push_back(fz_guard(c, kWriting, kPdfErrorWriteDocument, [&]() noexcept { return pdf_keep_obj(c, start); }));
    while (!items.empty()) {
        const KeptObject current(c, items.back());
        items.pop_back();
        pdf_obj* obj = current.obj;
        int num = 0;
        bool pending = false;
        pdf_obj* target = nullptr;
        const int step = fz_guard(c, kWriting, kPdfErrorWriteDocument, [&]() noexcept -> int {
            if (!obj)
                return kSkip;
            if (!pdf_is_indirect(c, obj)) {
                target = obj;
                return pdf_is_dict(c, obj) || pdf_is_array(c, obj) ? kDescend : kSkip;
            }
            num = pdf_to_num(c, obj);
            if (num <= 0 || num > _last_object_number || is_marked(num))
                return kSkip;
            target = pdf_resolve_indirect(c, obj);
            if (!target || pdf_is_null(c, target))
                return kSkip;
            if (pdf_is_indirect(c, target))
                return kFollow;
            if (grouping && num != _encrypt_number && !pdf_obj_num_is_stream(c, _doc, num)) {
                // Pages stay top-level; the walk from the catalog reaches them.
                if (pdf_is_dict(c, target) &&
                    pdf_name_eq(c, pdf_dict_get(c, target, PDF_NAME(Type)), PDF_NAME(Page)))
                    return kSkip;
                // Members of object streams have generation 0.
                const pdf_xref_entry* entry = pdf_get_xref_entry_no_null(c, _doc, num);
                pending = entry->type != 'n' || entry->gen == 0;
            }
            return pdf_is_dict(c, target) || pdf_is_array(c, target) ? kDescend : kMark;
        });
        if (step == kSkip)
            continue;
        if (num > 0) {
            _object_stream_number[static_cast<std::size_t>(num)] = 0;
            if (pending)
                _pending_object_numbers.insert(num);
            _creator_mark[static_cast<std::size_t>(num)] = _creator_id;
        }
        if (step == kFollow) {
            items.push_back(fz_guard(c, kWriting, kPdfErrorWriteDocument, [&]() noexcept { return pdf_keep_obj(c, target); }));
            continue;
        }
        if (step != kDescend)
            continue;
        const int count = fz_guard(c, kWriting, kPdfErrorWriteDocument, [&]() noexcept {
            return pdf_is_dict(c, target) ? pdf_dict_len(c, target) : pdf_array_len(c, target);
        });
        if (count <= 0)
            continue;
        const std::size_t base = items.size();
        items.resize(base + static_cast<std::size_t>(count), nullptr);
        pdf_obj** slots = items.data() + base;
        // Only what can lead further goes on the stack.
        const int kept = fz_guard(c, kWriting, kPdfErrorWriteDocument, [&]() noexcept {
            const bool dict = pdf_is_dict(c, target);
            int k = 0;
            for (int i = 0; i < count; ++i) {
                pdf_obj* child = dict ? pdf_dict_get_val(c, target, i) : pdf_array_get(c, target, i);
                if (pdf_is_indirect(c, child) || pdf_is_dict(c, child) || pdf_is_array(c, child))
                    slots[k++] = pdf_keep_obj(c, child);
            }
            return k;
        });
        items.resize(base + static_cast<std::size_t>(kept));
    }
}

void CPdfCreator::build_object_streams()
{
    // Each pass starts groups of its own, numbered on after the document's
    // last object and the groups before.
    ObjectStreamGroup* current = nullptr;
    for (const int num : _pending_object_numbers) {
        if (!current || current->members.size() >= kMaxObjectStreamMembers) {
            ObjectStreamGroup group;
            group.number = static_cast<std::uint32_t>(_object_stream_groups.size()) +
                           static_cast<std::uint32_t>(_last_object_number) + 1;
            _object_stream_groups.push_back(std::move(group));
            current = &_object_stream_groups.back();
        }
        current->members.push_back(num);
        _object_stream_number[static_cast<std::size_t>(num)] = current->number;
    }
    _pending_object_numbers.clear();
}

std::int64_t CPdfCreator::tell()
{
    fz_context* c = _ctx;
    return fz_guard(c, kWriting, kPdfErrorWriteDocument, [&]() noexcept { return fz_tell_output(c, _out); });
}

void CPdfCreator::write_text(const std::string& text)
{
    fz_context* c = _ctx;
    fz_guard(c, kWriting, kPdfErrorWriteDocument, [&]() noexcept { fz_write_data(c, _out, text.data(), text.size()); });
}

void CPdfCreator::write_header()
{
    const int major = _version / 10;
    const int minor = _version % 10;
    write_text("%PDF-" + decimal(major) + "." + decimal(minor) + "\r\n%\xA1\xB3\xC5\xD7\r\n");
}

void CPdfCreator::write_objects()
{
    for (int num = 1; num <= _last_object_number; ++num)
        if (is_marked(num) && _object_stream_number[static_cast<std::size_t>(num)] == 0)
            write_indirect_object(num);
}

void CPdfCreator::write_indirect_object(int num)
{
    fz_context* c = _ctx;
    _offset[static_cast<std::size_t>(num)] = tell();
    const int gen = generation(num);
    // The encryption dictionary itself is never encrypted.
    pdf_crypt* crypt = num == _encrypt_number ? nullptr : _crypt;
    const bool compress = !(_save_flags & kSaveUncompressed);
    write_text(decimal(num) + " " + decimal(gen) + " obj\r\n");
    fz_output* out = _out;
    fz_guard(c, kWriting, kPdfErrorWriteDocument, [&]() noexcept {
        pdf_obj* obj = nullptr;
        fz_buffer* raw = nullptr;
        unsigned char* packed = nullptr;
        fz_var(obj);
        fz_var(raw);
        fz_var(packed);
        fz_try(c)
        {
            obj = pdf_load_object(c, _doc, num);
            if (!pdf_obj_num_is_stream(c, _doc, num)) {
                pdf_print_encrypted_obj(c, out, obj, 1, 0, crypt, num, gen);
            } else {
                // The stored bytes as they are (decrypted, still encoded);
                // unfiltered data is deflated, the XML metadata excepted.
                const bool metadata = is_xml_metadata(c, obj);
                raw = metadata && _crypt && !pdf_crypt_encrypt_metadata(c, _crypt)
                          ? load_clear_stream(c, _doc, num, obj)
                          : pdf_load_raw_stream_number(c, _doc, num);
                unsigned char* data = nullptr;
                std::size_t size = fz_buffer_storage(c, raw, &data);
                const bool deflate = compress && !metadata && !has_filter(c, obj);
                if (deflate) {
                    std::size_t packed_size = 0;
                    packed = fz_new_deflated_data(c, &packed_size, data, size, FZ_DEFLATE_DEFAULT);
                    data = packed;
                    size = packed_size;
                }
                pdf_crypt* data_crypt = metadata && crypt && !pdf_crypt_encrypt_metadata(c, crypt) ? nullptr : crypt;
                const std::size_t length = data_crypt ? pdf_encrypted_len(c, data_crypt, num, gen, size) : size;
                pdf_obj* const skip[] = {PDF_NAME(Length), PDF_NAME(Filter), PDF_NAME(DecodeParms)};
                print_dict_except(c, out, obj, skip, deflate ? 3 : 1, crypt, num, gen);
                fz_write_string(c, out, deflate ? "/Filter/FlateDecode/Length " : "/Length ");
                write_number(c, out, static_cast<std::int64_t>(length));
                fz_write_string(c, out, ">>\r\nstream\r\n");
                write_stream_data(c, out, data_crypt, num, gen, data, size);
                fz_write_string(c, out, "\r\nendstream");
            }
            fz_write_string(c, out, "\r\nendobj\r\n");
        }
        fz_always(c)
        {
            fz_free(c, packed);
            fz_drop_buffer(c, raw);
            pdf_drop_obj(c, obj);
        }
        fz_catch(c) { fz_rethrow(c); }
    });
}

void CPdfCreator::write_object_streams()
{
    for (ObjectStreamGroup& group : _object_stream_groups)
        write_object_stream(group);
}

void CPdfCreator::write_object_stream(ObjectStreamGroup& group)
{
    fz_context* c = _ctx;
    const std::int64_t offset = tell();
    if (offset >= kMaxOffset)
        KV_PDF_RAISE(kWriting, kPdfErrorCastPositiveOverflow);
    group.offset = static_cast<std::uint32_t>(offset);
    write_text(decimal(group.number) + " 0 obj\r\n");
    fz_output* out = _out;
    const int number = static_cast<int>(group.number);
    const int* members = group.members.data();
    const int count = static_cast<int>(group.members.size());
    fz_guard(c, kWriting, kPdfErrorWriteDocument, [&]() noexcept {
        fz_buffer* header = nullptr;
        fz_buffer* data = nullptr;
        fz_output* data_out = nullptr;
        unsigned char* packed = nullptr;
        fz_var(header);
        fz_var(data);
        fz_var(data_out);
        fz_var(packed);
        fz_try(c)
        {
            header = fz_new_buffer(c, 16 * static_cast<std::size_t>(count) + 16);
            data = fz_new_buffer(c, 4096);
            data_out = fz_new_output_with_buffer(c, data);
            for (int i = 0; i < count; ++i) {
                fz_flush_output(c, data_out);
                const std::int64_t at = static_cast<std::int64_t>(fz_buffer_storage(c, data, nullptr));
                char pair[48];
                char* end = std::to_chars(pair, pair + 20, members[i]).ptr;
                *end++ = ' ';
                end = std::to_chars(end, end + 20, at).ptr;
                *end++ = ' ';
                fz_append_data(c, header, pair, static_cast<std::size_t>(end - pair));
                // Inside an object stream nothing is encrypted on its own:
                // the stream as a whole is.
                pdf_print_obj(c, data_out, pdf_get_xref_entry_no_null(c, _doc, members[i])->obj, 1, 0);
                fz_write_byte(c, data_out, '\n');
            }
            fz_close_output(c, data_out);
            const std::size_t first = fz_buffer_storage(c, header, nullptr);
            fz_append_buffer(c, header, data);
            std::size_t size = 0;
            packed = fz_new_deflated_data_from_buffer(c, &size, header, FZ_DEFLATE_DEFAULT);
            const std::size_t length = _crypt ? pdf_encrypted_len(c, _crypt, number, 0, size) : size;
            fz_write_string(c, out, "<</Type/ObjStm/N ");
            write_number(c, out, count);
            fz_write_string(c, out, "/First ");
            write_number(c, out, static_cast<std::int64_t>(first));
            fz_write_string(c, out, "/Filter/FlateDecode/Length ");
            write_number(c, out, static_cast<std::int64_t>(length));
            fz_write_string(c, out, ">>stream\r\n");
            write_stream_data(c, out, _crypt, number, 0, packed, size);
            fz_write_string(c, out, "\r\nendstream\r\nendobj\r\n");
        }
        fz_always(c)
        {
            fz_drop_output(c, data_out);
            fz_drop_buffer(c, data);
            fz_drop_buffer(c, header);
            fz_free(c, packed);
        }
        fz_catch(c) { fz_rethrow(c); }
    });
}

void CPdfCreator::write_xref_stream()
{
    fz_context* c = _ctx;
    const std::int64_t offset = tell();
    if (offset < 0)
        KV_PDF_RAISE(kXrefStream, kPdfErrorCastNegativeOverflow);
    if (offset >= kMaxOffset)
        KV_PDF_RAISE(kXrefStream, kPdfErrorCastPositiveOverflow);
    const int x = _last_object_number + static_cast<int>(_object_stream_groups.size()) + 1;

    struct Entry {
        int number;
        std::uint8_t type;
        std::uint32_t field2;
        std::uint32_t field3;
    };
    std::vector<Entry> entries;
    entries.push_back({0, 0, 0, 255});
    std::uint32_t widest = 255;
    for (int num = 1; num <= _last_object_number; ++num) {
        const auto at = static_cast<std::size_t>(num);
        if (!is_marked(num))
            continue;
        if (const std::uint32_t group = _object_stream_number[at]; group != 0) {
            const auto& members =
                _object_stream_groups[group - static_cast<std::uint32_t>(_last_object_number) - 1].members;
            const auto found = std::lower_bound(members.begin(), members.end(), num);
            const auto index = found != members.end() && *found == num ? found - members.begin() : 255;
            entries.push_back({num, 2, group, static_cast<std::uint32_t>(index)});
        } else if (_offset[at] >= 0) {
            const auto gen = static_cast<std::uint32_t>(generation(num));
            widest = std::max(widest, gen);
            entries.push_back({num, 1, static_cast<std::uint32_t>(_offset[at]), gen});
        }
    }
    for (const ObjectStreamGroup& group : _object_stream_groups)
        entries.push_back({static_cast<int>(group.number), 1, group.offset, 0});
    entries.push_back({x, 1, static_cast<std::uint32_t>(offset), 0});

    // Generations past 255 (rare, but kept) need a wider last field.
    const int third = widest > 255 ? 2 : 1;
    std::string bytes;
    std::string index = "[";
    int run_first = -1;
    int run_count = 0;
    auto end_run = [&]() {
        if (run_count == 0)
            return;
        index += (index.size() > 1 ? " " : "") + decimal(run_first) + " " + decimal(run_count);
    };
    for (const Entry& entry : entries) {
        if (run_count > 0 && entry.number == run_first + run_count) {
            ++run_count;
        } else {
            end_run();
            run_first = entry.number;
            run_count = 1;
        }
        bytes += static_cast<char>(entry.type);
        for (int shift = 24; shift >= 0; shift -= 8)
            bytes += static_cast<char>((entry.field2 >> shift) & 0xff);
        for (int shift = 8 * (third - 1); shift >= 0; shift -= 8)
            bytes += static_cast<char>((entry.field3 >> shift) & 0xff);
    }
    end_run();
    index += "]";

    write_text(decimal(x) + " 0 obj\r\n<<");
    fz_output* out = _out;
    const bool from_file = _from_file;
    const bool encrypted = _crypt != nullptr;
    const int creator = _creator_id;
    fz_guard(c, kXrefStream, kPdfErrorWriteDocument, [&]() noexcept {
        pdf_obj* trailer = pdf_trailer(c, _doc);
        if (from_file) {
            pdf_obj* const skip[] = {PDF_NAME(Encrypt), PDF_NAME(Size),    PDF_NAME(Filter), PDF_NAME(Index),
                                     PDF_NAME(Length),  PDF_NAME(Prev),    PDF_NAME(W),      PDF_NAME(XRefStm),
                                     PDF_NAME(ID),      PDF_NAME(Type),    PDF_NAME(DecodeParms)};
            const int n = pdf_dict_len(c, trailer);
            for (int i = 0; i < n; ++i) {
                pdf_obj* key = pdf_dict_get_key(c, trailer, i);
                bool skipped = false;
                for (pdf_obj* name : skip)
                    skipped = skipped || pdf_name_eq(c, key, name);
                if (skipped)
                    continue;
                pdf_obj* value = pdf_dict_get_val(c, trailer, i);
                pdf_print_obj(c, out, key, 1, 0);
                fz_write_byte(c, out, ' ');
                pdf_print_obj(c, out, value, 1, 0);
                fz_write_byte(c, out, ' ');
            }
        } else {
            pdf_obj* root = pdf_dict_get(c, trailer, PDF_NAME(Root));
            fz_write_string(c, out, "\r\n/Root ");
            pdf_print_obj(c, out, root, 1, 0);
            fz_write_string(c, out, "\r\n");
            pdf_obj* info = pdf_dict_get(c, trailer, PDF_NAME(Info));
            if (pdf_is_indirect(c, info)) {
                fz_write_string(c, out, "/Info ");
                pdf_print_obj(c, out, info, 1, 0);
                fz_write_string(c, out, "\r\n");
            }
        }
        pdf_obj* encrypt = pdf_dict_get(c, trailer, PDF_NAME(Encrypt));
        if (encrypted && encrypt) {
            fz_write_string(c, out, "/Encrypt ");
            pdf_print_obj(c, out, encrypt, 1, 0);
            fz_write_byte(c, out, ' ');
        }
        pdf_obj* id = pdf_dict_get(c, trailer, PDF_NAME(ID));
        if (pdf_is_array(c, id) && pdf_array_len(c, id) == 2) {
            fz_write_string(c, out, "/ID");
            pdf_print_obj(c, out, id, 1, 0);
        } else if (!encrypted) {
            // A file without an identifier gets one (two equal halves).
            fz_md5 md5;
            unsigned char digest[16];
            fz_md5_init(&md5);
            fz_md5_update_int64(&md5, std::chrono::system_clock::now().time_since_epoch().count());
            fz_md5_update_int64(&md5, creator);
            fz_md5_update_int64(&md5, offset);
            fz_md5_update_int64(&md5, x);
            fz_md5_final(&md5, digest);
            static const char kHex[] = "0123456789ABCDEF";
            char text[33];
            for (int i = 0; i < 16; ++i) {
                text[2 * i] = kHex[digest[i] >> 4];
                text[2 * i + 1] = kHex[digest[i] & 15];
            }
            text[32] = '\0';
            fz_write_string(c, out, "/ID[<");
            fz_write_string(c, out, text);
            fz_write_string(c, out, "><");
            fz_write_string(c, out, text);
            fz_write_string(c, out, ">]");
        }
    });
    write_text("\r\n/Size " + decimal(x + 1) + "\r\n/Type /XRef\r\n/W[1 4 " + decimal(third) + "]\r\n/Index" + index +
               "\r\n/Length " + decimal(static_cast<std::int64_t>(bytes.size())) + ">>stream\r\n");
    write_text(bytes);
    write_text("\r\nendstream\r\nendobj\r\nstartxref\r\n" + decimal(offset) + "\r\n%%EOF\r\n");
}
