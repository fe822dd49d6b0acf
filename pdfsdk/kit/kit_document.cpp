/*
 * Opens, edits and closes PDF documents through MuPDF. The open and create functions fill a shared
 * DocumentCore, and the pages and objects handed out hold that core too, so it outlives the
 * Document if they do. Calls that reach MuPDF take the core's mutex, fetch the calling thread's
 * context, then usually ask live() for the document, which raises once close() has run. Edits call
 * touch() before they change anything. A document behind a password stays locked until
 * authenticate() succeeds.
 */
#include "kit_document.h"

#include "kit_error.h"

#include "pr_repaired_file.h"

namespace kit {

namespace {

using Lock = std::lock_guard<std::recursive_mutex>;

} // namespace

// Takes the idle copies and loaded shared fonts out of their lists under the locks, then frees
// them with no lock held, so other threads do not wait on MuPDF's freeing. The two mutexes are
// taken one after the other, not nested. Being noexcept, it must catch whatever the vector or the
// context raises.
void DocumentCore::drop_idle_replicas() noexcept
{
    std::vector<pdf_document*> dropped;
    {
        std::lock_guard<std::mutex> hold(replicas.mutex);
        dropped.swap(replicas.idle);
    }
    // Each copy using a shared font holds a reference of its own; one still
    // loading adds its font back, dropped with the document.
    std::vector<pdf_font_desc*> fonts;
    {
        std::lock_guard<std::mutex> hold(replicas.fonts_mutex);
        for (auto it = replicas.fonts.begin(); it != replicas.fonts.end();) {
            // An entry with no font yet is still being loaded; it stays, so that the loader finds
            // it again.
            if (!it->second.desc) {
                ++it;
                continue;
            }
            // The push comes before the erase: if the vector cannot grow, the entry still owns its
            // font and nothing is lost.
            try {
                fonts.push_back(it->second.desc);
            } catch (...) {
                // Dropped with the document.
                ++it;
                continue;
            }
            it = replicas.fonts.erase(it);
        }
    }
    // With nothing to free, no context is asked for, which could itself fail.
    if (dropped.empty() && fonts.empty())
        return;
    try {
        fz_context* context = ctx();
        for (pdf_font_desc* font : fonts)
            pdf_drop_font(context, font);
        for (pdf_document* replica : dropped)
            pdf_drop_document(context, replica);
    } catch (...) {
        // No context for this thread; the copies cannot be freed.
    }
}

// Runs when the last holder of the core lets go, on whichever thread that is, so the context is
// that thread's own. After close() the document is already null and only the copies are looked at.
// Nothing may escape a destructor, hence the catch.
DocumentCore::~DocumentCore()
{
    drop_idle_replicas();
    if (!doc)
        return;
    try {
        pdf_drop_document(ctx(), doc);
    } catch (...) {
        // No context for this thread; nothing more can be freed.
    }
}

// The guard against use after close(). Callers hold the core's mutex, so the document cannot be
// closed between this check and their use of the pointer.
pdf_document* DocumentCore::live() const
{
    if (!doc)
        KIT_FAIL(Error::kState, "the document was closed");
    return doc;
}

unsigned long long mupdf_calls()
{
    // Relaxed is enough for a plain tally: no other data is read on the strength of it.
    return detail::call_count.load(std::memory_order_relaxed);
}

namespace {

// Called while an open's error is handled. MuPDF knows the standard
// (password) security handler alone and names any other one it meets;
// public-key security is no damage to report as such.
[[noreturn]] void rethrow_open_failure(const Error& error)
{
    // The handler is known only by the text of MuPDF's message, so a change in that wording would
    // make such files fail with the general error instead.
    if (error.message().find("unknown encryption handler: 'Adobe.PubSec'") != std::string::npos)
        KIT_FAIL(Error::kLockedToCertificate, "the file is locked to a certificate (public-key security)");
    // Raises the exception being handled again, unchanged. This needs an active catch block;
    // called outside one, it would end the program.
    throw;
}

} // namespace

Document Document::open(const std::string& path)
{
    // The core exists before the document does, so a failed open destroys a core whose document is
    // null.
    auto core = std::make_shared<DocumentCore>();
    fz_context* ctx = core->ctx();
    const char* name = path.c_str();
    try {
        core->doc = KIT_FZ(ctx, pdf_open_document(ctx, name));
    } catch (const Error& error) {
        rethrow_open_failure(error);
    }
    core->needs_password = KIT_FZ(ctx, pdf_needs_password(ctx, core->doc)) != 0;
    // A file that needs no password counts as unlocked at once. For a locked one the settling is
    // left to authenticate().
    core->unlocked = !core->needs_password;
    if (core->unlocked)
        settle_repaired_file(ctx, core->doc);
    core->file.path = path;
    core->file.size = core->doc->file_size;
    core->file.startxref = core->doc->startxref;
    core->replicas.path = path;
    core->replicas.size = core->file.size;
    core->replicas.startxref = core->file.startxref;
    // Copies are enabled only for a file that opened without a password; authenticate() does not
    // change this.
    core->replicas.enabled = !core->needs_password;
    return Document(std::move(core));
}

Document Document::open_bytes(std::vector<unsigned char> bytes)
{
    auto core = std::make_shared<DocumentCore>();
    // The bytes move into the core before the stream is opened, because fz_open_memory reads them
    // in place: they must stay put for as long as the document reads from them.
    core->source = std::move(bytes);
    fz_context* ctx = core->ctx();
    const unsigned char* data = core->source.data();
    const std::size_t size = core->source.size();
    fz_stream* stream = KIT_FZ(ctx, fz_open_memory(ctx, data, size));
    // Gives up this function's reference to the stream on success and failure alike; an opened
    // document keeps one of its own.
    struct Drop {
        fz_context* ctx;
        fz_stream* stream;
        ~Drop() { fz_drop_stream(ctx, stream); }
    } drop{ctx, stream};
    try {
        core->doc = KIT_FZ(ctx, pdf_open_document_with_stream(ctx, stream));
    } catch (const Error& error) {
        rethrow_open_failure(error);
    }
    core->needs_password = KIT_FZ(ctx, pdf_needs_password(ctx, core->doc)) != 0;
    core->unlocked = !core->needs_password;
    if (core->unlocked)
        settle_repaired_file(ctx, core->doc);
    core->file.size = core->doc->file_size;
    core->file.startxref = core->doc->startxref;
    core->replicas.from_bytes = true;
    core->replicas.size = core->file.size;
    core->replicas.startxref = core->file.startxref;
    core->replicas.enabled = !core->needs_password;
    return Document(std::move(core));
}

Document Document::create()
{
    auto core = std::make_shared<DocumentCore>();
    fz_context* ctx = core->ctx();
    core->doc = KIT_FZ(ctx, pdf_create_document(ctx));
    core->unlocked = true;
    // There is no earlier file to append changes to, so the first save must write everything.
    core->file.next_save_full = true;
    return Document(std::move(core));
}

// May be called twice: the second call finds no document and returns. Objects and pages still held
// keep the core alive, but not the document.
void Document::close()
{
    Lock hold(_core->mutex);
    _core->touch();
    _core->display_lists.clear();
    {
        // The index of lists has a mutex of its own, so holding the core's is not enough to clear
        // it.
        std::lock_guard<std::mutex> lists(_core->lists_mutex);
        _core->lists_by_index.clear();
    }
    _core->drop_idle_replicas();
    if (!_core->doc)
        return;
    fz_context* ctx = _core->ctx();
    pdf_drop_document(ctx, _core->doc);
    // The null is what marks the document closed: is_closed() reads it, live() raises on it, and
    // the destructor skips a second drop.
    _core->doc = nullptr;
}

bool Document::is_closed() const
{
    Lock hold(_core->mutex);
    return _core->doc == nullptr;
}

bool Document::was_repaired() const
{
    Lock hold(_core->mutex);
    fz_context* ctx = _core->ctx();
    pdf_document* doc = _core->live();
    return KIT_FZ(ctx, pdf_was_repaired(ctx, doc)) != 0;
}

bool Document::needs_password() const
{
    Lock hold(_core->mutex);
    _core->live();
    return _core->needs_password;
}

bool Document::authenticate(const std::string& password)
{
    Lock hold(_core->mutex);
    fz_context* ctx = _core->ctx();
    pdf_document* doc = _core->live();
    const char* pw = password.c_str();
    // MuPDF returns flags telling which password matched, so any nonzero value is a success.
    const bool opened = KIT_FZ(ctx, pdf_authenticate_password(ctx, doc, pw)) != 0;
    if (!opened && _core->unlocked) {
        // A failed try leaves MuPDF with its key: put the right one back.
        const char* good = _core->password.c_str();
        KIT_FZ(ctx, pdf_authenticate_password(ctx, doc, good));
    }
    // Only the first password that opens the file is stored. If "a" unlocked it and "b" then
    // fails, "a" is applied again above; if "b" also succeeds, "a" remains the stored one.
    if (opened && !_core->unlocked) {
        _core->unlocked = true;
        _core->password = password;
        // Only now do the objects it reads decrypt.
        settle_repaired_file(ctx, doc);
    }
    return opened;
}

bool Document::is_unlocked() const
{
    Lock hold(_core->mutex);
    _core->live();
    return _core->unlocked;
}

bool Document::has_info() const
{
    Lock hold(_core->mutex);
    fz_context* ctx = _core->ctx();
    pdf_document* doc = _core->live();
    return KIT_FZ(ctx, pdf_is_dict(ctx, pdf_dict_get(ctx, pdf_trailer(ctx, doc), PDF_NAME(Info)))) != 0;
}

std::optional<std::string> Document::info_text(std::string_view key) const
{
    // The view need not end in a zero byte, which MuPDF's C string calls rely on.
    const std::string name(key);
    Lock hold(_core->mutex);
    fz_context* ctx = _core->ctx();
    pdf_document* doc = _core->live();
    const char* k = name.c_str();
    pdf_obj* value = KIT_FZ(ctx, pdf_dict_gets(ctx, pdf_dict_get(ctx, pdf_trailer(ctx, doc), PDF_NAME(Info)), k));
    // A missing Info dictionary, a missing key and a value of another type, such as a number, all
    // end here with no text.
    if (!KIT_FZ(ctx, pdf_is_string(ctx, value)))
        return std::nullopt;
    // MuPDF's pointer belongs to the object, so the text is copied while the lock is still held.
    return std::string(KIT_FZ(ctx, pdf_to_text_string(ctx, value)));
}

void Document::set_info_text(std::string_view key, std::string_view utf8)
{
    const std::string name(key);
    const std::string text(utf8);
    Lock hold(_core->mutex);
    _core->touch();
    fz_context* ctx = _core->ctx();
    pdf_document* doc = _core->live();
    pdf_obj* trailer = KIT_FZ(ctx, pdf_trailer(ctx, doc));
    pdf_obj* info = KIT_FZ(ctx, pdf_dict_get(ctx, trailer, PDF_NAME(Info)));
    if (!KIT_FZ(ctx, pdf_is_dict(ctx, info))) {
        // add_object() takes the same mutex again, which works because it is recursive.
        Obj made = add_object(new_dict());
        // The first edit gives the document a trailer of its own, a copy.
        trailer = KIT_FZ(ctx, pdf_trailer(ctx, doc));
        KIT_FZ(ctx, pdf_dict_put(ctx, trailer, PDF_NAME(Info), made.handle()));
        // The handle stays valid after made is gone, since the trailer now holds a reference to
        // it.
        info = made.handle();
    }
    const char* k = name.c_str();
    const char* t = text.c_str();
    // The call takes over the new string, so there is nothing to drop here.
    KIT_FZ(ctx, pdf_dict_puts_drop(ctx, info, k, pdf_new_text_string(ctx, t)));
}

int Document::page_count() const
{
    Lock hold(_core->mutex);
    fz_context* ctx = _core->ctx();
    pdf_document* doc = _core->live();
    return KIT_FZ(ctx, pdf_count_pages(ctx, doc));
}

Page Document::page(int index) const
{
    Lock hold(_core->mutex);
    fz_context* ctx = _core->ctx();
    pdf_document* doc = _core->live();
    if (index < 0 || index >= page_count())
        KIT_FAIL(Error::kArgument, "page index out of range");
    // A walk of the page tree each time: MuPDF's page caches go stale
    // under edits made through objects.
    return Page(Obj(_core, KIT_FZ(ctx, pdf_keep_obj(ctx, pdf_lookup_page_obj(ctx, doc, index)))));
}

// MuPDF lends the trailer; the extra reference is what the returned object owns.
Obj Document::trailer() const
{
    Lock hold(_core->mutex);
    fz_context* ctx = _core->ctx();
    pdf_document* doc = _core->live();
    return Obj(_core, KIT_FZ(ctx, pdf_keep_obj(ctx, pdf_trailer(ctx, doc))));
}

Obj Document::catalog() const
{
    Lock hold(_core->mutex);
    fz_context* ctx = _core->ctx();
    pdf_document* doc = _core->live();
    return Obj(_core, KIT_FZ(ctx, pdf_keep_obj(ctx, pdf_dict_get(ctx, pdf_trailer(ctx, doc), PDF_NAME(Root)))));
}

int Document::object_count() const
{
    Lock hold(_core->mutex);
    fz_context* ctx = _core->ctx();
    pdf_document* doc = _core->live();
    return KIT_FZ(ctx, pdf_xref_len(ctx, doc));
}

Obj Document::object(int number) const
{
    Lock hold(_core->mutex);
    fz_context* ctx = _core->ctx();
    pdf_document* doc = _core->live();
    // Number 0 heads the free list and is no object. With a count of 6, numbers 1 to 5 are
    // accepted.
    if (number <= 0 || number >= object_count())
        KIT_FAIL(Error::kArgument, "object number out of range");
    // This makes a reference, not a lookup: a number in range whose entry is free still succeeds
    // and resolves to null.
    return Obj(_core, KIT_FZ(ctx, pdf_new_indirect(ctx, doc, number, 0)));
}

Obj Document::new_null() const
{
    // MuPDF's null, true and false are constants without a reference count, so neither lock nor
    // context is needed.
    return Obj(_core, PDF_NULL);
}

Obj Document::new_bool(bool value) const
{
    return Obj(_core, value ? PDF_TRUE : PDF_FALSE);
}

Obj Document::new_int(long long value) const
{
    Lock hold(_core->mutex);
    fz_context* ctx = _core->ctx();
    return Obj(_core, KIT_FZ(ctx, pdf_new_int(ctx, value)));
}

Obj Document::new_real(double value) const
{
    Lock hold(_core->mutex);
    fz_context* ctx = _core->ctx();
    // MuPDF's reals are single precision: 16777217 becomes 16777216.
    const float f = static_cast<float>(value);
    return Obj(_core, KIT_FZ(ctx, pdf_new_real(ctx, f)));
}

Obj Document::new_name(std::string_view name) const
{
    const std::string text(name);
    Lock hold(_core->mutex);
    fz_context* ctx = _core->ctx();
    const char* n = text.c_str();
    return Obj(_core, KIT_FZ(ctx, pdf_new_name(ctx, n)));
}

Obj Document::new_string(std::string_view bytes) const
{
    Lock hold(_core->mutex);
    fz_context* ctx = _core->ctx();
    const char* data = bytes.data();
    const std::size_t size = bytes.size();
    // Passed with its length, so zero bytes inside the string survive, unlike in new_text().
    return Obj(_core, KIT_FZ(ctx, pdf_new_string(ctx, data, size)));
}

Obj Document::new_text(std::string_view utf8) const
{
    const std::string text(utf8);
    Lock hold(_core->mutex);
    fz_context* ctx = _core->ctx();
    const char* t = text.c_str();
    return Obj(_core, KIT_FZ(ctx, pdf_new_text_string(ctx, t)));
}

Obj Document::new_array(int capacity) const
{
    Lock hold(_core->mutex);
    fz_context* ctx = _core->ctx();
    pdf_document* doc = _core->live();
    // The capacity is only a starting size; MuPDF grows the array as items are added.
    return Obj(_core, KIT_FZ(ctx, pdf_new_array(ctx, doc, capacity)));
}

Obj Document::new_dict(int capacity) const
{
    Lock hold(_core->mutex);
    fz_context* ctx = _core->ctx();
    pdf_document* doc = _core->live();
    return Obj(_core, KIT_FZ(ctx, pdf_new_dict(ctx, doc, capacity)));
}

Obj Document::add_object(const Obj& value)
{
    // Checked before touch(), so a bad argument leaves the document unmarked.
    if (!value.handle())
        KIT_FAIL(Error::kArgument, "no object to add");
    Lock hold(_core->mutex);
    _core->touch();
    fz_context* ctx = _core->ctx();
    pdf_document* doc = _core->live();
    pdf_obj* o = value.handle();
    // The result is an indirect reference to the newly numbered object, not the value itself.
    return Obj(_core, KIT_FZ(ctx, pdf_add_object(ctx, doc, o)));
}

Obj Document::add_stream(const Obj& dict, const std::vector<unsigned char>& bytes, bool compressed)
{
    Lock hold(_core->mutex);
    _core->touch();
    fz_context* ctx = _core->ctx();
    pdf_document* doc = _core->live();
    fz_buffer* buffer = KIT_FZ(ctx, fz_new_buffer_from_copied_data(ctx, bytes.data(), bytes.size()));
    struct Drop {
        fz_context* ctx;
        fz_buffer* buffer;
        ~Drop() { fz_drop_buffer(ctx, buffer); }
    } drop{ctx, buffer};
    pdf_obj* d = dict.handle();
    // Set when the bytes are already encoded as the dictionary's filter says; they are then stored
    // as they come.
    const int flag = compressed ? 1 : 0;
    return Obj(_core, KIT_FZ(ctx, pdf_add_stream(ctx, doc, buffer, d, flag)));
}

const std::string& Document::file_path() const
{
    // A reference into the core, valid only while the core lives.
    return _core->file.path;
}

bool Document::has_file() const
{
    Lock hold(_core->mutex);
    return !_core->file.path.empty();
}

} // namespace kit
