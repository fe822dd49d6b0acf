/*
 * Builds the bytes of an incremental PDF update and keeps the record of what the file on disk
 * already holds. build_update picks the changed objects, adds those they reach that the file
 * lacks, leaves out those whose digest matches the last written one, and prints the rest with a
 * cross-reference section and trailer. It only reads FileState; apply_update moves that record
 * forward once the bytes are part of the file, and record_full_save starts it anew after a
 * complete rewrite. Offsets in an update count from FileState::size, so the bytes must be appended
 * exactly there.
 */
#include "kit_update_writer.h"

#include "kit_error.h"

#include <algorithm>
#include <charconv>
#include <string>

namespace kit {

namespace {

// Object states during a walk.
constexpr unsigned char kUnseen = 0;
constexpr unsigned char kHeld = 1;   // in the file as it is: not descended
constexpr unsigned char kQueued = 2; // written anyway: descended as a root
constexpr unsigned char kFound = 3;  // reached from a root, the file lacks it

// Adapter for pdf_encrypt_data, which hands over its output in pieces; out is the fz_output given
// along with it.
void write_to_output(fz_context* ctx, void* out, const unsigned char* data, size_t size)
{
    fz_write_data(ctx, static_cast<fz_output*>(out), data, size);
}

// Prints "num gen obj ... endobj" with the stored (still filtered) stream
// bytes; strings and streams encrypted when crypt is given. MuPDF style:
// leaves by fz_throw, holds no C++ objects.
void print_object(fz_context* ctx, pdf_document* doc, int num, int gen, pdf_crypt* crypt, fz_output* out)
{
    // Returns a reference owned here. It is taken before fz_try, so a failure leaves nothing to
    // release.
    pdf_obj* obj = pdf_load_object(ctx, doc, num);
    pdf_obj* copy = nullptr;
    fz_buffer* raw = nullptr;
    fz_var(copy);
    fz_var(raw);
    fz_try(ctx)
    {
        fz_write_printf(ctx, out, "%d %d obj\n", num, gen);
        if (pdf_obj_num_is_stream(ctx, doc, num)) {
            raw = pdf_load_raw_stream_number(ctx, doc, num);
            unsigned char* data = nullptr;
            const size_t length = fz_buffer_storage(ctx, raw, &data);
            // Encryption can lengthen the data, as AES does with its initial vector and padding,
            // and /Length must give the size as stored.
            const size_t stored = crypt ? pdf_encrypted_len(ctx, crypt, num, gen, length) : length;
            // /Length is changed on a copy, so that printing never alters the document's own
            // object.
            copy = pdf_copy_dict(ctx, obj);
            pdf_dict_put_int(ctx, copy, PDF_NAME(Length), static_cast<int64_t>(stored));
            pdf_print_encrypted_obj(ctx, out, copy, 1, 0, crypt, num, gen);
            fz_write_string(ctx, out, "\nstream\n");
            if (crypt)
                pdf_encrypt_data(ctx, crypt, num, gen, write_to_output, out, data, length);
            else
                fz_write_data(ctx, out, data, length);
            fz_write_string(ctx, out, "\nendstream");
        } else {
            pdf_print_encrypted_obj(ctx, out, obj, 1, 0, crypt, num, gen);
        }
        fz_write_string(ctx, out, "\nendobj\n");
    }
    fz_always(ctx)
    {
        pdf_drop_obj(ctx, copy);
        fz_drop_buffer(ctx, raw);
        pdf_drop_obj(ctx, obj);
    }
    fz_catch(ctx) fz_rethrow(ctx);
}

// Walks from the trailer (roots == nullptr) or from the given objects,
// descending into references whose state is kUnseen and giving them mark.
// With skip_missing, references to objects that do not exist stay unseen.
void mark_from(fz_context* ctx, pdf_document* doc, const int* roots, int root_count, unsigned char* state, int len,
               unsigned char mark, int skip_missing)
{
    // An explicit heap stack instead of recursion, so deeply nested objects cannot use up the call
    // stack. It holds borrowed pointers; only the array itself is freed.
    pdf_obj** stack = nullptr;
    fz_var(stack);
    fz_try(ctx)
    {
        int cap = 256;
        int top = 0;
        stack = fz_malloc_array(ctx, cap, pdf_obj*);
        if (!roots) {
            stack[top++] = pdf_trailer(ctx, doc);
        } else {
            // Roots go in as loaded objects, not as references, so they are descended although
            // their own state is already set.
            for (int i = 0; i < root_count; ++i) {
                // The document's table keeps the object after the drop.
                pdf_obj* root = pdf_load_object(ctx, doc, roots[i]);
                pdf_drop_obj(ctx, root);
                if (top == cap) {
                    // cap grows only after the larger array exists; if this throws, stack still
                    // points to the old one and fz_always frees it.
                    stack = fz_realloc_array(ctx, stack, cap * 2, pdf_obj*);
                    cap *= 2;
                }
                stack[top++] = root;
            }
        }
        while (top > 0) {
            pdf_obj* o = stack[--top];
            if (pdf_is_indirect(ctx, o)) {
                const int num = pdf_to_num(ctx, o);
                // Also ends cycles: a page and its parent refer to each other, and the second
                // visit finds the state already set. Numbers outside the table are ignored, as
                // state has no slot for them. Objects marked kHeld or kQueued keep their mark.
                if (num <= 0 || num >= len || state[num] != kUnseen)
                    continue;
                pdf_obj* target = pdf_resolve_indirect(ctx, o);
                if (skip_missing && (!target || pdf_is_null(ctx, target)))
                    continue;
                // Marked before its children are pushed, so a reference back to it stops at the
                // check above.
                state[num] = mark;
                if (!target)
                    continue;
                o = target;
            }
            // A stream counts as its dictionary here. For anything that is neither dictionary nor
            // array the length is 0, so nothing is pushed.
            const int is_dict = pdf_is_dict(ctx, o);
            const int n = is_dict ? pdf_dict_len(ctx, o) : pdf_array_len(ctx, o);
            for (int i = 0; i < n; ++i) {
                pdf_obj* child = is_dict ? pdf_dict_get_val(ctx, o, i) : pdf_array_get(ctx, o, i);
                if (!pdf_is_indirect(ctx, child) && !pdf_is_array(ctx, child) && !pdf_is_dict(ctx, child))
                    continue;
                if (top == cap) {
                    stack = fz_realloc_array(ctx, stack, cap * 2, pdf_obj*);
                    cap *= 2;
                }
                stack[top++] = child;
            }
        }
    }
    fz_always(ctx) fz_free(ctx, stack);
    fz_catch(ctx) fz_rethrow(ctx);
}

// A growing memory buffer with an output writing into it, both released with the object. Copying
// is off because two copies would drop the same pointers.
struct BufferOut {
    fz_context* ctx;
    fz_buffer* buffer = nullptr;
    fz_output* out = nullptr;

    explicit BufferOut(fz_context* c) : ctx(c)
    {
        buffer = KIT_FZ(ctx, fz_new_buffer(ctx, 1024));
        out = KIT_FZ(ctx, fz_new_output_with_buffer(ctx, buffer));
    }
    ~BufferOut()
    {
        fz_drop_output(ctx, out);
        fz_drop_buffer(ctx, buffer);
    }
    BufferOut(const BufferOut&) = delete;
    BufferOut& operator=(const BufferOut&) = delete;

    std::size_t size() const
    {
        unsigned char* data = nullptr;
        return fz_buffer_storage(ctx, buffer, &data);
    }
    // The pointer holds only until the next write or clear, either of which may change the buffer.
    const unsigned char* data() const
    {
        unsigned char* data = nullptr;
        fz_buffer_storage(ctx, buffer, &data);
        return data;
    }
    void clear() { KIT_FZ(ctx, fz_clear_buffer(ctx, buffer)); }
};

// MD5 serves here to tell whether an object's printed form has changed since it was last written.
Digest digest_of(const unsigned char* data, std::size_t size)
{
    fz_md5 state;
    fz_md5_init(&state);
    fz_md5_update(&state, data, size);
    Digest digest{};
    fz_md5_final(&state, digest.data());
    return digest;
}

// For a member of an object stream MuPDF keeps its index within that stream in gen, so that field
// must not be printed as a generation.
int generation_of(fz_context* ctx, pdf_document* doc, int num)
{
    pdf_xref_entry* entry = KIT_FZ(ctx, pdf_get_xref_entry_no_null(ctx, doc, num));
    // Members of object streams have generation 0 once written at top level.
    return entry->type == 'o' ? 0 : entry->gen;
}

// Pads with zeros on the left up to width: 1234 with width 10 gives 0000001234, and width 0 adds
// none. Expects a value that is not negative, since the zeros would go before the sign.
void append_number(std::string& text, long long value, int width)
{
    char digits[24];
    const auto [end, ec] = std::to_chars(digits, digits + sizeof digits, value);
    (void)ec;
    const int count = static_cast<int>(end - digits);
    for (int i = count; i < width; ++i)
        text.push_back('0');
    text.append(digits, end);
}

// Digests of the changed objects the document holds now, in plain form.
std::vector<std::pair<int, Digest>> digests_of_changed(fz_context* ctx, pdf_document* doc, const unsigned char* only,
                                                       int len)
{
    std::vector<std::pair<int, Digest>> digests;
    if (doc->num_incremental_sections <= 0)
        return digests;
    BufferOut plain(ctx);
    for (int num = 1; num < len; ++num) {
        // only is indexed by object number and a zero skips the object; null takes all changed
        // ones.
        if (only && !only[num])
            continue;
        if (!KIT_FZ(ctx, pdf_xref_is_incremental(ctx, doc, num)))
            continue;
        const char type = KIT_FZ(ctx, pdf_get_xref_entry_no_null(ctx, doc, num))->type;
        // Freed entries have no object to print.
        if (type != 'n' && type != 'o')
            continue;
        plain.clear();
        const int gen = generation_of(ctx, doc, num);
        KIT_FZ(ctx, print_object(ctx, doc, num, gen, nullptr, plain.out));
        digests.emplace_back(num, digest_of(plain.data(), plain.size()));
    }
    return digests;
}

// Whether the file holds object num (always, as far as the kit knows,
// before its first full save).
bool file_holds(const FileState& file, int num)
{
    if (!file.objects_known)
        return true;
    // Numbers past the end of reachable were created after it was last sized, so the file lacks
    // them.
    const auto index = static_cast<std::size_t>(num);
    return index < file.reachable.size() && file.reachable[index];
}

} // namespace

// Changes nothing in core.file, so a failed write can be followed by another call that finds the
// same changes. Call apply_update only when the bytes have reached the file.
Update build_update(DocumentCore& core)
{
    std::lock_guard<std::recursive_mutex> hold(core.mutex);
    fz_context* ctx = core.ctx();
    pdf_document* doc = core.live();
    FileState& file = core.file;
    const int len = KIT_FZ(ctx, pdf_xref_len(ctx, doc));
    Update update;
    update.startxref = file.size;
    if (doc->num_incremental_sections <= 0)
        return update;

    // One state per object number; slot 0 is not used, as the loops start at 1.
    std::vector<unsigned char> state(static_cast<std::size_t>(len), kUnseen);
    std::vector<int> queued;
    std::vector<int> freed;
    for (int num = 1; num < len; ++num) {
        const bool held = file_holds(file, num);
        if (held)
            state[static_cast<std::size_t>(num)] = kHeld;
        if (!KIT_FZ(ctx, pdf_xref_is_incremental(ctx, doc, num)))
            continue;
        const char type = KIT_FZ(ctx, pdf_get_xref_entry_no_null(ctx, doc, num))->type;
        // Deleted in the document. The file needs a free entry only if it holds the object; one
        // created and deleted between saves leaves no trace.
        if (type != 'n' && type != 'o') {
            if (held)
                freed.push_back(num);
            continue;
        }
        state[static_cast<std::size_t>(num)] = kQueued;
        queued.push_back(num);
    }

    pdf_crypt* crypt = doc->crypt;
    // 0 when /Encrypt is absent or a direct dictionary, which matches no queued number.
    const int encrypt_num = KIT_FZ(ctx, pdf_to_num(ctx, pdf_dict_get(ctx, pdf_trailer(ctx, doc), PDF_NAME(Encrypt))));

    // Objects the file lacks that the changed ones reach (an annotation a
    // full save dropped and undo put back).
    if (file.objects_known && !queued.empty()) {
        const int* roots = queued.data();
        const int count = static_cast<int>(queued.size());
        unsigned char* marks = state.data();
        // Missing targets are skipped, since there would be nothing to print for them. Objects
        // marked kHeld stop the walk, so it covers only what the file lacks.
        KIT_FZ(ctx, mark_from(ctx, doc, roots, count, marks, len, kFound, 1));
        for (int num = 1; num < len; ++num)
            if (state[static_cast<std::size_t>(num)] == kFound)
                queued.push_back(num);
        // The found numbers were appended at the end; sorting writes all objects in rising order.
        std::sort(queued.begin(), queued.end());
    }

    BufferOut out(ctx);
    BufferOut plain(ctx);
    // The update starts on a line of its own.
    std::int64_t base = file.size;
    KIT_FZ(ctx, fz_write_byte(ctx, out.out, '\n'));
    std::vector<std::pair<int, std::int64_t>> offsets;
    for (int num : queued) {
        const int gen = generation_of(ctx, doc, num);
        plain.clear();
        KIT_FZ(ctx, print_object(ctx, doc, num, gen, nullptr, plain.out));
        // Taken from the plain form, so encryption plays no part in the comparison.
        const Digest digest = digest_of(plain.data(), plain.size());
        const auto known = file.written.find(num);
        // Skipped only if the file has this very content. An object marked kFound is written
        // whatever its digest, because the file lacks it even if an earlier save once wrote the
        // same bytes.
        if (state[static_cast<std::size_t>(num)] == kQueued && known != file.written.end() && known->second == digest &&
            file_holds(file, num))
            continue;
        offsets.emplace_back(num, base + static_cast<std::int64_t>(out.size()));
        update.written.emplace_back(num, digest);
        // The encryption dictionary must stay readable, as a reader needs it before it can decrypt
        // anything.
        pdf_crypt* object_crypt = num == encrypt_num ? nullptr : crypt;
        // Without encryption the bytes printed for the digest are the ones to write, so the object
        // is not printed twice.
        if (!object_crypt) {
            const unsigned char* data = plain.data();
            const std::size_t size = plain.size();
            KIT_FZ(ctx, fz_write_data(ctx, out.out, data, size));
        } else {
            KIT_FZ(ctx, print_object(ctx, doc, num, gen, object_crypt, out.out));
        }
    }
    // Freed objects alone still need an update. With neither, the newline in out is dropped and no
    // bytes are handed back.
    if (offsets.empty() && freed.empty())
        return update;

    // Cross-reference section: one subsection per run of numbers.
    std::vector<std::pair<int, std::int64_t>> entries = offsets;
    // An offset of -1 marks a free entry; real offsets are never negative.
    for (int num : freed)
        entries.emplace_back(num, -1);
    std::sort(entries.begin(), entries.end());
    // Read before the table is appended, so it points at the word xref.
    update.startxref = base + static_cast<std::int64_t>(out.size());
    std::string xref = "xref\n";
    for (std::size_t i = 0; i < entries.size();) {
        std::size_t j = i + 1;
        // Extends the run while numbers follow one another: objects 3, 4 and 7 give the headers "3
        // 2" and "7 1".
        while (j < entries.size() && entries[j].first == entries[j - 1].first + 1)
            ++j;
        append_number(xref, entries[i].first, 0);
        xref.push_back(' ');
        append_number(xref, static_cast<long long>(j - i), 0);
        xref.push_back('\n');
        for (std::size_t k = i; k < j; ++k) {
            const int num = entries[k].first;
            if (entries[k].second < 0) {
                // Entries must be exactly 20 bytes, line end included: 10 digits, a space, 5
                // digits, a space, the letter and two end bytes. Readers find an entry by
                // multiplying.
                xref += "0000000000 00001 f\r\n";
            } else {
                append_number(xref, entries[k].second, 10);
                xref.push_back(' ');
                append_number(xref, generation_of(ctx, doc, num), 5);
                xref += " n\r\n";
            }
        }
        i = j;
    }
    xref += "trailer\n";
    {
        const char* text = xref.c_str();
        KIT_FZ(ctx, fz_write_string(ctx, out.out, text));
    }

    // The trailer: the document's, with this update's size and /Prev.
    pdf_obj* trailer = KIT_FZ(ctx, pdf_new_dict(ctx, doc, 8));
    // Releases the dictionary also when one of the calls below throws.
    struct Drop {
        fz_context* ctx;
        pdf_obj* obj;
        ~Drop() { pdf_drop_obj(ctx, obj); }
    } drop{ctx, trailer};
    pdf_obj* source = KIT_FZ(ctx, pdf_trailer(ctx, doc));
    // The table length is the highest object number plus one, which is what /Size asks for.
    KIT_FZ(ctx, pdf_dict_put_int(ctx, trailer, PDF_NAME(Size), len));
    // The other keys of the document's trailer are not carried over, as some describe its own
    // cross-reference data. The values stay shared; the new dictionary takes its own references.
    for (pdf_obj* key : {PDF_NAME(Root), PDF_NAME(Info), PDF_NAME(ID), PDF_NAME(Encrypt)}) {
        pdf_obj* value = KIT_FZ(ctx, pdf_dict_get(ctx, source, key));
        if (value)
            KIT_FZ(ctx, pdf_dict_put(ctx, trailer, key, value));
    }
    // Links to the previous cross-reference section, where a reader finds the objects this update
    // does not list.
    const std::int64_t prev = file.startxref;
    KIT_FZ(ctx, pdf_dict_put_int(ctx, trailer, PDF_NAME(Prev), prev));
    // Printed without the crypt, since strings in a trailer are not encrypted.
    KIT_FZ(ctx, pdf_print_obj(ctx, out.out, trailer, 1, 1));
    std::string tail = "\nstartxref\n";
    append_number(tail, update.startxref, 0);
    tail += "\n%%EOF\n";
    {
        const char* text = tail.c_str();
        KIT_FZ(ctx, fz_write_string(ctx, out.out, text));
    }
    update.bytes.assign(out.data(), out.data() + out.size());
    update.empty = false;
    return update;
}

// Makes the appended update the new base: the next one starts at the grown size and its /Prev
// points to this startxref. An empty update changes nothing, so its startxref is not taken over.
void apply_update(FileState& file, const Update& update)
{
    if (update.empty)
        return;
    file.size += static_cast<std::int64_t>(update.bytes.size());
    file.startxref = update.startxref;
    for (const auto& [num, digest] : update.written) {
        file.written[num] = digest;
        // Until a full save has recorded the objects, file_holds answers true for all of them and
        // reachable is not kept.
        if (file.objects_known) {
            if (file.reachable.size() <= static_cast<std::size_t>(num))
                file.reachable.resize(static_cast<std::size_t>(num) + 1, false);
            file.reachable[static_cast<std::size_t>(num)] = true;
        }
    }
}

// Call after the whole document has been rewritten, with the new file's length and the offset of
// its cross-reference section. Later updates build on these values.
void record_full_save(DocumentCore& core, std::int64_t size, std::int64_t startxref)
{
    std::lock_guard<std::recursive_mutex> hold(core.mutex);
    fz_context* ctx = core.ctx();
    pdf_document* doc = core.live();
    const int len = KIT_FZ(ctx, pdf_xref_len(ctx, doc));
    std::vector<unsigned char> reach(static_cast<std::size_t>(len), kUnseen);
    unsigned char* marks = reach.data();
    // Marks what the trailer reaches; the rest counts as absent from the file. The walk comes
    // before any change to FileState, so a failure in it leaves the old record whole.
    KIT_FZ(ctx, mark_from(ctx, doc, nullptr, 0, marks, len, kHeld, 0));

    FileState& file = core.file;
    file.size = size;
    file.startxref = startxref;
    file.objects_known = true;
    file.next_save_full = false;
    file.reachable.assign(static_cast<std::size_t>(len), false);
    for (int num = 1; num < len; ++num)
        file.reachable[static_cast<std::size_t>(num)] = reach[static_cast<std::size_t>(num)] != kUnseen;
    // The old digests describe the replaced file. The document still lists its earlier edits as
    // changed after the save, so their present digests are recorded; otherwise the next update
    // would write them all again.
    file.written.clear();
    for (const auto& [num, digest] : digests_of_changed(ctx, doc, reach.data(), len))
        file.written[num] = digest;
}

} // namespace kit
