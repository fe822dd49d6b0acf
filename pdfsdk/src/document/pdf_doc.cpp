/*
 * Opens, creates and closes a PDF document on top of MuPDF, and serves its pages, objects,
 * security and descriptive metadata. A file under the standard filter goes from load through
 * settle_decrypted to settle_loaded; one whose filter MuPDF does not know goes through load_custom
 * and complete_custom instead. Either way can stop with _locked set, and Authorize then finishes
 * the opening with the caller's password. The registry in _objects must exist before a MuPDF
 * object can be wrapped, so it is made as soon as _doc is open, even for a locked document.
 * Changes that an incremental save cannot express set kDocNeedsFullSave.
 */
#include "document/pdf_doc.h"
#include "security/pdf_security_handler.h"
#include "security/pdf_custom_security_handler.h"
#include "streams/ps_memory_parser_stream.h"

#include "document/pdf_doc_navigation.h"
#include "document/pdf_page.h"
#include "document/pdf_page_tree.h"
#include "sdk/pdf_pdfsdk.h"
#include "sdk/pdf_text.h"
#include "objects/pds_change_tracking.h"
#include "objects/pds_dictionary.h"
#include "objects/pds_object_value.h"
#include "objects/pds_string.h"
#include "sdk/ps_event.h"
#include "sdk/ps_fz_context.h"

#include "pr_repaired_file.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <string>

namespace {

// MuPDF's message when the /Encrypt filter names no handler it has.
bool names_unknown_handler(const char* message) noexcept
{
    // The match is on MuPDF's message text, so load depends on this wording: with neither phrase
    // present an unknown filter counts as a plain failure and load_custom is not tried.
    return std::strstr(message, "encryption handler") || std::strstr(message, "unknown crypt");
}

} // namespace

// Only the shared context is set here; the object becomes usable after create_new or a load that
// returns kLoaded.
CPdfDoc::CPdfDoc()
    : _ctx(CPsFzContext::base())
{
}

CPdfDoc::~CPdfDoc()
{
    // The order of this teardown counts: whatever may hold MuPDF objects goes first, and the
    // document they belong to is dropped at the very end.
    destroy_undo_lists();
    release_page_list();
    // Forms and contents made by the document hold its objects and fonts.
    _forms.clear();
    _inter_form.reset();
    _conversions.clear();
    _alternates.clear();
    _struct_tree.reset();
    _fonts.reset();
    _navigation.reset();
    // The registry was built over _doc, so it has to go before the document does.
    _objects.reset();
    // _doc may be null after a failed load; MuPDF's drop functions accept that.
    pdf_drop_document(_ctx, _doc);
}

void CPdfDoc::make_registry()
{
    // Needs _doc to be open already, since the registry is constructed with it; load, load_custom
    // and create_new each call this right after MuPDF returns the document.
    _objects = std::make_unique<CPdsObjectRegistry>(_doc);
    _objects->set_pdf_doc(this);
}

CPdsObjectRegistry& CPdfDoc::objects()
{
    // There is no registry until the document has opened, so use after a failed load ends in an
    // error here and not in a null dereference.
    if (!_objects)
        KV_PDF_RAISE("CPdfDoc::objects", kPdfErrorInvalidDocument);
    return *_objects;
}

CPdsDictionary* CPdfDoc::wrap_dict(pdf_obj* obj)
{
    // Null passes through, so callers can hand over the result of a failed lookup and test just
    // the wrapper.
    return obj ? as_dictionary(objects().wrap(obj, nullptr)) : nullptr;
}

void CPdfDoc::create_new()
{
    // Stays empty when the local time cannot be had, and CreationDate is then written as an empty
    // string.
    char date[80] = "";
    const std::time_t now = std::time(nullptr);
    // tm_year counts from 1900 and tm_mon from 0, so 124 and 2 print as 2024 and 03. The time is
    // local, with no zone offset after it.
    std::tm local{};
    if (localtime_r(&now, &local))
        std::snprintf(date, sizeof date, "D:%04d%02d%02d%02d%02d%02d", local.tm_year + 1900, local.tm_mon + 1,
                      local.tm_mday, local.tm_hour, local.tm_min, local.tm_sec);
    _doc = fz_guard(_ctx, "CPdfSDK::create_doc", kPdfErrorCreateDocument, [&]() noexcept { return pdf_create_document(_ctx); });
    make_registry();
    // Lives to the end of the function, so the Info dictionary and its entries are all made within
    // this scope.
    CPdsChangeTracking::LoadScope building;
    fz_guard(_ctx, "CPdfSDK::create_doc", kPdfErrorCreateDocument, [&]() noexcept {
        pdf_obj* info = pdf_add_new_dict(_ctx, _doc, 2);
        // The trailer takes over the reference. info can still be used in the two lines below
        // because the trailer now keeps it alive.
        pdf_dict_put_drop(_ctx, pdf_trailer(_ctx, _doc), PDF_NAME(Info), info);
        pdf_dict_put_text_string(_ctx, info, PDF_NAME(CreationDate), date);
        pdf_dict_put_text_string(_ctx, info, PDF_NAME(Creator), "PdfSDK");
    });
}

namespace {

bool is_zero(const unsigned char* data, std::size_t size)
{
    // An empty range counts as zero too. restore_security_strings uses this to recognise a value
    // the security handler holds no data for.
    return std::all_of(data, data + size, [](unsigned char byte) { return byte == 0; });
}

// /Perms of an AES-256 dictionary: the permissions encrypted with the file
// key, "adb" at bytes 9 to 11 once decrypted.
bool perms_match(fz_context* ctx, pdf_crypt* crypt, pdf_obj* stored)
{
    // A value that is no string, or is shorter than one 16-byte AES block, cannot match, and the
    // caller then replaces it.
    if (!pdf_is_string(ctx, stored) || pdf_to_str_len(ctx, stored) < 16)
        return false;
    fz_aes aes;
    unsigned char iv[16] = {};
    unsigned char plain[16];
    if (fz_aes_setkey_dec(&aes, pdf_crypt_key(ctx, crypt), 256) != 0)
        return true; // nothing to compare with: kept as it is
    // One block with a zero IV: CBC then gives the same result as decrypting the block by itself.
    // Bytes of the string after the sixteenth are not looked at.
    fz_aes_crypt_cbc(&aes, 0, 16, iv, reinterpret_cast<const unsigned char*>(pdf_to_str_buf(ctx, stored)), plain);
    return std::memcmp(plain + 9, "adb", 3) == 0;
}

// Builds the block that perms_match looks for and encrypts it with the file key, so the key must
// be known by now.
pdf_obj* new_perms(fz_context* ctx, pdf_crypt* crypt)
{
    // Unsigned, so that the shifts below work on plain bits. The lowest byte goes first:
    // 0xFFFFF0C4 is stored as C4 F0 FF FF, followed by four 0xff bytes, the T or F for the
    // metadata and the "adb" mark at 9 to 11.
    const auto p = static_cast<std::uint32_t>(pdf_crypt_permissions(ctx, crypt));
    unsigned char plain[16] = {static_cast<unsigned char>(p), static_cast<unsigned char>(p >> 8),
                               static_cast<unsigned char>(p >> 16), static_cast<unsigned char>(p >> 24),
                               0xff, 0xff, 0xff, 0xff,
                               static_cast<unsigned char>(pdf_crypt_encrypt_metadata(ctx, crypt) ? 'T' : 'F'),
                               'a', 'd', 'b', 0, 0, 0, 0};
    fz_aes aes;
    unsigned char iv[16] = {};
    unsigned char cipher[16];
    fz_aes_setkey_enc(&aes, pdf_crypt_key(ctx, crypt), 256);
    fz_aes_crypt_cbc(&aes, 1, 16, iv, plain, cipher);
    // MuPDF copies the 16 bytes, so the local buffer may go out of scope.
    return pdf_new_string(ctx, reinterpret_cast<const char*>(cipher), 16);
}

// The security strings of the /Encrypt dictionary as the security handler
// read them. When MuPDF repairs an encrypted file it can load that
// dictionary again after the handler is set up and "decrypt" its strings
// with the dictionary's own key; the handler keeps the stored values, so
// they are put back and every writer sees the file's own bytes. /Perms is
// not kept by the handler: a garbled one is made anew from the key.
void restore_security_strings(fz_context* ctx, pdf_document* doc)
{
    // Has no fz_try of its own: a MuPDF error leaves through the fz_attempt or fz_guard around the
    // caller.
    pdf_crypt* crypt = doc->crypt;
    pdf_obj* encrypt = pdf_dict_get(ctx, pdf_trailer(ctx, doc), PDF_NAME(Encrypt));
    if (!crypt || !pdf_is_dict(ctx, encrypt))
        return;
    // From revision 5 on, O and U hold 48 bytes (a 32-byte hash and two 8-byte salts) and OE and
    // UE exist; before that O and U have 32 bytes. The null value given to OE and UE in older
    // files makes the loop pass over them.
    const bool aes256 = pdf_crypt_revision(ctx, crypt) >= 5;
    struct Entry {
        pdf_obj* key;
        unsigned char* value;
        std::size_t size;
    };
    const Entry entries[] = {
        {PDF_NAME(O), pdf_crypt_owner_password(ctx, crypt), aes256 ? 48u : 32u},
        {PDF_NAME(U), pdf_crypt_user_password(ctx, crypt), aes256 ? 48u : 32u},
        {PDF_NAME(OE), aes256 ? pdf_crypt_owner_encryption(ctx, crypt) : nullptr, 32u},
        {PDF_NAME(UE), aes256 ? pdf_crypt_user_encryption(ctx, crypt) : nullptr, 32u},
    };
    for (const Entry& entry : entries) {
        pdf_obj* stored = pdf_dict_get(ctx, encrypt, entry.key);
        // Entries are repaired, not invented: one that the handler has no value for, or that the
        // dictionary lacks or holds as something other than a string, is left as it is.
        if (!entry.value || is_zero(entry.value, entry.size) || !pdf_is_string(ctx, stored))
            continue;
        const std::size_t size = pdf_to_str_len(ctx, stored);
        // Just the leading bytes have to agree. A U string padded to 127 bytes whose first 48
        // equal the handler's value stays in the file's own form, padding included.
        if (size >= entry.size && std::memcmp(pdf_to_str_buf(ctx, stored), entry.value, entry.size) == 0)
            continue;
        pdf_dict_put_drop(ctx, encrypt, entry.key,
                          pdf_new_string(ctx, reinterpret_cast<const char*>(entry.value), entry.size));
    }
    pdf_obj* perms = pdf_dict_get(ctx, encrypt, PDF_NAME(Perms));
    // A missing Perms stays missing, and one that still decrypts to the mark keeps its stored
    // bytes.
    if (aes256 && perms && !perms_match(ctx, crypt, perms))
        pdf_dict_put_drop(ctx, encrypt, PDF_NAME(Perms), new_perms(ctx, crypt));
}

// The dictionary of a stream as the file has it at its entry's offset,
// decrypted; null when that is not the entry's stream object.
pdf_obj* parse_stream_dict(fz_context* ctx, pdf_document* doc, int num, const pdf_xref_entry& entry)
{
    pdf_obj* fresh = nullptr;
    // fresh changes inside fz_try and is read in fz_catch; without fz_var its value after MuPDF's
    // longjmp would be undefined.
    fz_var(fresh);
    fz_try(ctx)
    {
        fz_seek(ctx, doc->file, entry.ofs, SEEK_SET);
        int parsed_num = 0, parsed_gen = 0;
        std::int64_t stm_ofs = 0;
        fresh = pdf_parse_ind_obj(ctx, doc, doc->file, &parsed_num, &parsed_gen, &stm_ofs, nullptr);
        // All four must hold before the dictionary is believed. If the entry for object 7 points
        // at bytes reading "9 0 obj", or the stream data starts elsewhere than the entry says, the
        // result is null and the cached dictionary stays.
        if (parsed_num != num || parsed_gen != entry.gen || stm_ofs != entry.stm_ofs || !pdf_is_dict(ctx, fresh)) {
            pdf_drop_obj(ctx, fresh);
            fresh = nullptr;
        } else if (doc->crypt) {
            // The cached dictionary is held decrypted, so this one must be too, or each string in
            // it would count as a difference. It comes after the identity check because the older
            // ciphers derive the key from object number and generation.
            pdf_crypt_obj(ctx, doc->crypt, fresh, num, parsed_gen);
        }
    }
    fz_catch(ctx)
    {
        // An unreadable object is no error for the caller: null means that there is nothing better
        // than what is cached.
        pdf_drop_obj(ctx, fresh);
        fresh = nullptr;
    }
    return fresh;
}

// Whether two stream dictionaries differ in more than /Length, which the
// repair measures again.
bool differ_beyond_length(fz_context* ctx, pdf_obj* a, pdf_obj* b)
{
    // Length is deleted from copies, since both dictionaries stay in use after the comparison. Two
    // that differ just in /Length 10 against /Length 12 come out as equal.
    pdf_obj* a_copy = pdf_copy_dict(ctx, a);
    pdf_obj* b_copy = nullptr;
    bool differ = true;
    fz_var(b_copy);
    fz_try(ctx)
    {
        b_copy = pdf_copy_dict(ctx, b);
        pdf_dict_del(ctx, a_copy, PDF_NAME(Length));
        pdf_dict_del(ctx, b_copy, PDF_NAME(Length));
        differ = pdf_objcmp(ctx, a_copy, b_copy) != 0;
    }
    fz_always(ctx)
    {
        // Runs on success and on error alike; b_copy is still null when its own copy failed.
        pdf_drop_obj(ctx, a_copy);
        pdf_drop_obj(ctx, b_copy);
    }
    fz_catch(ctx) { fz_rethrow(ctx); }
    return differ;
}

// A stream object defined twice in a damaged file: MuPDF's repair keeps
// the later definition's data but may have cached the earlier one's
// dictionary, whose filters then garble that data. The dictionary is read
// again where the data is.
void settle_repaired_streams(fz_context* ctx, pdf_document* doc)
{
    const int count = pdf_xref_len(ctx, doc);
    // Starts at 1 because object 0 is the head of the free list.
    for (int num = 1; num < count; ++num) {
        pdf_xref_entry* entry = pdf_get_xref_entry_no_null(ctx, doc, num);
        // Leaves the streams whose dictionary is cached while the data still comes from the file.
        // Members of object streams have type 'o', stm_buf means the data was replaced in memory,
        // and a stream offset not beyond the object's own means there is no stream.
        if (entry->type != 'n' || !entry->obj || entry->stm_buf || entry->ofs <= 0 || entry->stm_ofs <= entry->ofs ||
            !pdf_is_dict(ctx, entry->obj))
            continue;
        pdf_obj* fresh = parse_stream_dict(ctx, doc, num, *entry);
        if (!fresh)
            continue;
        if (!differ_beyond_length(ctx, entry->obj, fresh)) {
            // fresh belongs to this loop until it is stored in the entry, so the path that does
            // not store it has to drop it.
            pdf_drop_obj(ctx, fresh);
            continue;
        }
        pdf_obj* length = pdf_dict_get(ctx, entry->obj, PDF_NAME(Length));
        // The length in the file may be missing or may not resolve to an integer. The cached
        // dictionary's integer is then carried over; a usable length in the fresh one is left
        // alone.
        if (!pdf_is_int(ctx, pdf_dict_get(ctx, fresh, PDF_NAME(Length))) && pdf_is_int(ctx, length))
            pdf_dict_put(ctx, fresh, PDF_NAME(Length), length);
        // Ties the new dictionary to its object number, which MuPDF goes by when something inside
        // it is changed later.
        pdf_set_obj_parent(ctx, fresh, num);
        // The entry's reference to the old dictionary is given up and fresh moves in without an
        // extra keep, so it must not be dropped here afterwards.
        pdf_drop_obj(ctx, entry->obj);
        entry->obj = fresh;
    }
}

// What an opened file needs once its key is known: the security strings
// as stored, and a page tree MuPDF cannot reach through the cross-reference
// data (a looping /Prev chain) found again by scanning the file.
void settle_decrypted(fz_context* ctx, pdf_document* doc)
{
    restore_security_strings(ctx, doc);
    // A file already repaired is not scanned a second time; the scan is for one whose
    // cross-reference data looked fine but does not lead to a page tree.
    if (!pdf_was_repaired(ctx, doc) && !pdf_is_dict(ctx, pdf_dict_getp(ctx, pdf_trailer(ctx, doc), "Root/Pages"))) {
        pdf_repair_xref(ctx, doc);
        pdf_repair_trailer(ctx, doc);
    }
    // Asked anew, because the block above may have repaired the file just now.
    if (pdf_was_repaired(ctx, doc))
        settle_repaired_streams(ctx, doc);
}

} // namespace

// kLoaded does not mean readable: an encrypted file opened without a password also returns it,
// with _locked set. A wrong password gives kBadPassword, and an unknown filter hands the result
// over to load_custom.
CPdfDoc::LoadResult CPdfDoc::load(std::shared_ptr<CPsParserStream> stream, const char* password)
{
    _source = std::move(stream);
    _base = _source;
    // This reference is the function's own. MuPDF keeps another for the document, so it is dropped
    // below whether or not the opening worked.
    fz_stream* file = _source->open_reader(_ctx);
    LoadResult result = LoadResult::kLoaded;
    bool waits = false; // the security set-up waits for the user's authorisation
    FzCaught caught;
    const bool opened = fz_attempt(
        _ctx,
        [&]() noexcept {
            _doc = pdf_open_document_with_stream(_ctx, file);
            // True when the empty password does not open the file. An encrypted file that needs no
            // password still has a crypt, and is authenticated below to learn which rights the
            // empty password brings.
            _needed_password = pdf_needs_password(_ctx, _doc) != 0;
            if (_needed_password) {
                if (!password)
                    waits = true;
                else if (!(_open_access = pdf_authenticate_password(_ctx, _doc, password)))
                    result = LoadResult::kBadPassword;
            } else if (_doc->crypt) {
                // Whether the empty password is also the owner's.
                _open_access = pdf_authenticate_password(_ctx, _doc, "");
            }
            // settle_decrypted works with the file key, so it is put off while the key is unknown;
            // complete_standard makes up for it later.
            if (result == LoadResult::kLoaded && !waits)
                settle_decrypted(_ctx, _doc);
        },
        &caught);
    fz_drop_stream(_ctx, file);
    if (!opened && names_unknown_handler(caught.message)) {
        // MuPDF knows only the standard filter: another one may be a
        // custom handler's.
        fz_attempt(_ctx, [&]() noexcept { pdf_drop_document(_ctx, _doc); });
        // Cleared so that the destructor does not drop the same document again if load_custom
        // returns before it opens another.
        _doc = nullptr;
        return load_custom();
    }
    if (!opened)
        result = LoadResult::kFailed;
    // Covers both a failed load and a document still waiting for its password.
    _locked = result != LoadResult::kLoaded || waits;
    if (result == LoadResult::kLoaded) {
        // Made for a locked document too, as objects() raises without it.
        make_registry();
        // A locked document opens; PdfDocAuthorize finishes it.
        if (!waits)
            settle_loaded();
    }
    return result;
}

// Finishes a file opened without its password: the callback puts passwords on a fresh handler,
// they are tried in turn, and what load had put off is done. An error on the way leaves _locked
// set, so the caller can authorise again.
void CPdfDoc::complete_standard(PdfGetAuthDataProc callback, void* client_data)
{
    constexpr const char* kFunction = "CPdfDoc::authorize_user";
    // A fresh handler for the file's filter takes the caller's password.
    auto handler = std::make_shared<CPdfStandardSecurityHandler>();
    handler->init_from_crypt(_ctx, _doc, true, false);
    if (callback && !callback(this, handler.get(), client_data))
        KV_PDF_RAISE(kFunction, kPdfErrorUnknownEncryption);
    // The user password the procedure set (none: the empty one), then its
    // owner password: either opens the file.
    std::vector<const std::string*> tried;
    // The pointers lead into handler, which lives until the tries are over.
    tried.push_back(&handler->user_password());
    if (handler->changed() & CPdfStandardSecurityHandler::kOwnerSet)
        tried.push_back(&handler->owner_password());
    int access = 0;
    for (const std::string* password : tried) {
        // A MuPDF error during a try leaves access at 0 and counts as a password that does not
        // fit.
        fz_attempt(_ctx, [&]() noexcept { access = pdf_authenticate_password(_ctx, _doc, password->c_str()); });
        // Stopping here matters: authenticating sets the document's key, and a further, wrong
        // password would spoil the one just found.
        if (access)
            break;
    }
    if (!access)
        KV_PDF_RAISE(kFunction, kPdfErrorInvalidPassword);
    // MuPDF's bits: 2 for the user password, 4 for the owner's. Authorize tests bit 4 later, so 2
    // gives no owner rights while 4 or 6 does.
    _open_access = access;
    // The key is known from here on.
    fz_guard(_ctx, kFunction, kPdfErrorOpenDocument, [&]() noexcept { settle_decrypted(_ctx, _doc); });
    // The passwords served the opening; the file keeps its own encryption.
    handler->settle_opened((access & 4) != 0);
    // A handler that the caller has chosen for the next save in the meantime is not overwritten.
    if (!_security_set)
        _security_handler = std::move(handler);
    _locked = false;
    settle_loaded();
}

// The last step of opening, run once strings and streams are readable: by load, or by
// complete_standard and complete_custom for a file that had to be decrypted first.
void CPdfDoc::settle_loaded()
{
    // Before anything reads the pages: an object a stream swallowed may be
    // one of them.
    settle_repaired_file(_ctx, _doc);
    // Page counts come from /Count: it must say what the tree holds.
    CPdfPageTree::settle_counts(_ctx, _doc);
    // A repaired file cannot take an update: an incremental save
    // writes it in full, which the flags tell before and after.
    if (!can_append() && !can_append_own())
        _direct_flags |= kDocNeedsFullSave;
}

CPdfStandardSecurityHandler* CPdfDoc::standard_handler() const noexcept
{
    // Null both without a handler and with one of the other kind, so a single test by the caller
    // covers the two.
    return dynamic_cast<CPdfStandardSecurityHandler*>(_security_handler.get());
}

CPdfCustomSecurityHandler* CPdfDoc::custom_handler() const noexcept
{
    return dynamic_cast<CPdfCustomSecurityHandler*>(_security_handler.get());
}

CPdfDoc::LoadResult CPdfDoc::load_custom()
{
    // The file's bytes with the trailer's Encrypt key renamed: MuPDF then
    // reads it as a plain file, and the handler decrypts what it read.
    const std::int64_t size = _source->get_size();
    // An empty file, or one too large for a byte vector, cannot be read whole and is refused
    // before anything is allocated.
    if (size <= 0 || static_cast<std::uint64_t>(size) > std::vector<std::uint8_t>().max_size())
        return LoadResult::kFailed;
    auto hidden = std::make_shared<CPsMemoryParserStream>();
    std::size_t last_key = 0;
    {
        // The block ends the life of this full copy of the file before MuPDF starts to read from
        // hidden.
        std::vector<std::uint8_t> bytes(static_cast<std::size_t>(size));
        if (!_source->read_at(0, bytes.data(), bytes.size()))
            return LoadResult::kFailed;
        // last_key receives the place after the key, which the recovery further down needs.
        // Without such a key there is nothing for a custom handler to work on.
        if (!CPdfCustomSecurityHandler::hide_encrypt_key(bytes, &last_key))
            return LoadResult::kUnknownFilter;
        if (!hidden->write_at(0, bytes.data(), bytes.size()))
            return LoadResult::kFailed;
    }
    fz_stream* file = hidden->open_reader(_ctx);
    // MuPDF reads the altered bytes in hidden; _source still stands for the file as it was given.
    const bool opened = fz_attempt(_ctx, [&]() noexcept { _doc = pdf_open_document_with_stream(_ctx, file); });
    fz_drop_stream(_ctx, file);
    if (!opened || !_doc)
        return LoadResult::kFailed;
    // The key gets its real name back in the parsed trailer, because is_secured and
    // complete_custom look it up as Encrypt.
    CPdfCustomSecurityHandler::restore_encrypt_key(_ctx, _doc);
    // After a repair the trailer may have lost the entry, so it is recovered from the bytes that
    // follow the key.
    if (fz_guard(_ctx, "CPdfDoc::load", kPdfErrorOpenDocument, [&]() noexcept { return pdf_was_repaired(_ctx, _doc) != 0; })) {
        // The value after the key: a reference or a dictionary, short.
        constexpr std::int64_t kMaxValue = 64 * 1024;
        // Ends at the file's end: with 1,000,000 bytes and the key's end at 999,900, only 100
        // bytes are read; far from the end it is the full 64 KiB.
        std::vector<std::uint8_t> value(static_cast<std::size_t>(std::min<std::int64_t>(kMaxValue, size - static_cast<std::int64_t>(last_key))));
        if (!value.empty() && hidden->read_at(static_cast<std::int64_t>(last_key), value.data(), value.size()))
            CPdfCustomSecurityHandler::recover_encrypt_entry(_ctx, _doc, value);
    }
    // Set before a handler is asked, so that a refusal leaves the document marked as custom and
    // locked, which is how Authorize knows to call complete_custom.
    _custom_encrypted = true;
    _locked = true;
    _needed_password = true;
    make_registry();
    pdf_obj* trailer = fz_guard(_ctx, "CPdfDoc::load", kPdfErrorOpenDocument, [&]() noexcept { return pdf_trailer(_ctx, _doc); });
    const std::string filter = fz_guard(_ctx, "CPdfDoc::load", kPdfErrorOpenDocument, [&]() noexcept {
        return pdf_dict_getp(_ctx, trailer, "Encrypt/Filter") ? pdf_to_name(_ctx, pdf_dict_getp(_ctx, trailer, "Encrypt/Filter")) : "";
    });
    // The first check, with the authorisation cleared.
    auto handler = CPdfSDK::instance().create_registered_handler(filter);
    if (!handler)
        return LoadResult::kUnknownFilter;
    // This handler serves just to find out whether access is given without asking the user. If so,
    // complete_custom creates a second one and decrypts with that.
    handler->reset();
    // Refused: the document opens locked, and PdfDocAuthorize finishes it.
    if (handler->on_init(*this, trailer))
        complete_custom(nullptr, nullptr);
    return LoadResult::kLoaded;
}

// Checks access, decrypts the objects in place and, if the cross-reference data changed on the
// way, rebuilds and starts over. The handler is installed at the end, so an error before that
// leaves the document locked.
void CPdfDoc::complete_custom(PdfGetAuthDataProc callback, void* client_data)
{
    constexpr const char* kFunction = "CPdfDoc::authorize_user";
    pdf_obj* trailer = fz_guard(_ctx, kFunction, kPdfErrorOpenDocument, [&]() noexcept { return pdf_trailer(_ctx, _doc); });
    if (!trailer)
        KV_PDF_RAISE(kFunction, kPdfErrorOpenDocument);
    // Kept: a rebuild of the cross-reference data makes a new trailer.
    struct Kept {
        fz_context* ctx;
        pdf_obj* obj = nullptr;
        // Releases the kept dictionary however the function is left, the error paths included.
        ~Kept() { pdf_drop_obj(ctx, obj); }
    } encrypt{_ctx};
    const char* filter_name = nullptr; // held by encrypt
    fz_guard(_ctx, kFunction, kPdfErrorOpenDocument, [&]() noexcept {
        encrypt.obj = pdf_keep_obj(_ctx, pdf_dict_get(_ctx, trailer, PDF_NAME(Encrypt)));
        filter_name = pdf_to_name(_ctx, pdf_dict_get(_ctx, encrypt.obj, PDF_NAME(Filter)));
    });
    // With no Encrypt entry there is nothing to decrypt: the lock is lifted and no handler is
    // installed.
    if (!encrypt.obj) {
        _locked = false;
        return;
    }
    // A new handler for each call, so nothing from an earlier, refused attempt is carried over.
    auto handler = CPdfSDK::instance().create_registered_handler(filter_name ? filter_name : "");
    if (!handler)
        KV_PDF_RAISE(kFunction, kPdfErrorUnknownEncryption);
    if (callback && !callback(this, handler.get(), client_data))
        KV_PDF_RAISE(kFunction, kPdfErrorUnknownEncryption);
    if (!handler->on_init(*this, trailer))
        KV_PDF_RAISE(kFunction, kPdfErrorInvalidPassword);
    handler->require_decryption();
    auto repaired = [&]() {
        return fz_guard(_ctx, kFunction, kPdfErrorOpenDocument, [&]() noexcept { return pdf_was_repaired(_ctx, _doc) != 0; });
    };
    // Read before decrypting, since decrypt_document may itself set off a repair; comparing the
    // two answers shows when it happened.
    const bool repaired_before = repaired();
    // After a repair at opening the members of object streams are found
    // once those are decrypted.
    handler->decrypt_document(_ctx, _doc, custom_clear_objects(*handler), repaired_before);
    // MuPDF rebuilds the data by itself when an object is not where the
    // table says: what was decrypted before that is gone.
    const bool repaired_during = !repaired_before && repaired();
    // Three cases. Repaired while decrypting: rebuild_custom reads the objects again without a
    // second scan. Not repaired, but no catalogue: it scans the file first. Repaired at opening
    // and still no catalogue: another scan would bring nothing new, so this is an error.
    if (repaired_during || !has_catalog()) {
        if (repaired_before)
            KV_PDF_RAISE(kFunction, kPdfErrorOpenDocument);
        rebuild_custom(*handler, encrypt.obj, !repaired_during);
    }
    _security_handler = std::move(handler);
    // Says that the handler is the file's own and not one chosen for the next save; Authorize and
    // GetUserPermissions ask a custom handler just in that state.
    _security_set = false;
    _locked = false;
    settle_loaded();
    // Every string and stream would have to be encrypted again.
    _direct_flags |= kDocNeedsFullSave;
}

// Lists the objects that decrypt_document has to leave as they are. With Encrypt at object 12 and
// clear metadata at object 5 this is 12 and 5; decrypting either would garble what is already
// plain.
std::vector<int> CPdfDoc::custom_clear_objects(CPdfCustomSecurityHandler& handler)
{
    int encrypt_num = 0, metadata_num = 0;
    fz_guard(_ctx, "CPdfDoc::authorize_user", kPdfErrorOpenDocument, [&]() noexcept {
        pdf_obj* trailer = pdf_trailer(_ctx, _doc);
        pdf_obj* encrypt = pdf_dict_get(_ctx, trailer, PDF_NAME(Encrypt));
        // A dictionary written directly in the trailer has no number of its own and gives 0.
        encrypt_num = pdf_is_indirect(_ctx, encrypt) ? pdf_to_num(_ctx, encrypt) : 0;
        pdf_obj* metadata = pdf_dict_getp(_ctx, trailer, "Root/Metadata");
        metadata_num = pdf_is_indirect(_ctx, metadata) ? pdf_to_num(_ctx, metadata) : 0;
    });
    // A 0 does no harm in the list, because object 0 is the free list's head and holds no content.
    std::vector<int> skip{encrypt_num};
    if (metadata_num > 0 && !handler.is_metadata_encrypted())
        skip.push_back(metadata_num);
    return skip;
}

// The second attempt at decrypting, on fresh objects. encrypt must be held by the caller, as the
// trailer it came from may be gone after the repair.
void CPdfDoc::rebuild_custom(CPdfCustomSecurityHandler& handler, pdf_obj* encrypt, bool repair)
{
    constexpr const char* kFunction = "CPdfDoc::authorize_user";
    fz_guard(_ctx, kFunction, kPdfErrorOpenDocument, [&]() noexcept {
        if (repair) {
            pdf_repair_xref(_ctx, _doc);
            return;
        }
        // Already rebuilt on the way: every object is read again from the
        // file, none decrypted twice.
        const int count = pdf_xref_len(_ctx, _doc);
        // Drops each cached object and stream buffer, so that the next access parses the file's
        // encrypted bytes again. What was decrypted before would otherwise go through the cipher
        // twice.
        for (int num = 1; num < count; ++num) {
            pdf_xref_entry* entry = pdf_get_xref_entry_no_null(_ctx, _doc, num);
            pdf_drop_obj(_ctx, entry->obj);
            entry->obj = nullptr;
            fz_drop_buffer(_ctx, entry->stm_buf);
            entry->stm_buf = nullptr;
        }
    });
    CPdfCustomSecurityHandler::restore_encrypt_key(_ctx, _doc);
    // A rebuilt trailer takes only the keys MuPDF knows.
    pdf_obj* trailer = fz_guard(_ctx, kFunction, kPdfErrorOpenDocument, [&]() noexcept {
        pdf_obj* rebuilt = pdf_trailer(_ctx, _doc);
        if (!pdf_dict_get(_ctx, rebuilt, PDF_NAME(Encrypt))) {
            const int parent = pdf_obj_parent_num(_ctx, rebuilt);
            // While the trailer has no parent number, MuPDF does not take the put for an edit of a
            // numbered object. The number is set back right after it.
            pdf_set_obj_parent(_ctx, rebuilt, 0);
            pdf_dict_put(_ctx, rebuilt, PDF_NAME(Encrypt), encrypt);
            pdf_set_obj_parent(_ctx, rebuilt, parent);
        }
        return rebuilt;
    });
    // The trailer may be a new object, so the handler is set up again from it before it decrypts.
    if (!trailer || !handler.on_init(*this, trailer))
        KV_PDF_RAISE(kFunction, kPdfErrorUnknownEncryption);
    // The last argument is true here because the cross-reference data has been rebuilt on either
    // way into this point.
    handler.decrypt_document(_ctx, _doc, custom_clear_objects(handler), true);
    if (has_catalog())
        return;
    // No catalogue named: found by its type among the decrypted objects.
    fz_guard(_ctx, kFunction, kPdfErrorOpenDocument, [&]() noexcept { pdf_repair_trailer(_ctx, _doc); });
    if (!has_catalog())
        KV_PDF_RAISE(kFunction, kPdfErrorOpenDocument);
    // Fetched again, and the handler set up once more, since the trailer was worked on after the
    // last on_init.
    trailer = fz_guard(_ctx, kFunction, kPdfErrorOpenDocument, [&]() noexcept { return pdf_trailer(_ctx, _doc); });
    if (!handler.on_init(*this, trailer))
        KV_PDF_RAISE(kFunction, kPdfErrorUnknownEncryption);
}

// Tests no more than that Root leads to a dictionary; its Type and its Pages are not looked at.
bool CPdfDoc::has_catalog()
{
    return fz_guard(_ctx, "CPdfDoc::has_catalog", kPdfErrorInvalidDocument, [&]() noexcept {
        return pdf_is_dict(_ctx, pdf_dict_get(_ctx, pdf_trailer(_ctx, _doc), PDF_NAME(Root)));
    });
}

void CPdfDoc::emit_doc_event(PdfEventType type)
{
    auto event = std::make_unique<CPsEvent>(type);
    event->set_doc(this);
    CPdfSDK::instance().emit_event(std::move(event));
}

// Afterwards the registry alone holds the requested flags, as _direct_flags is cleared on both
// ways. Setting the value that is already there sends no events.
void CPdfDoc::set_flags(int flags)
{
    if (flags == this->flags())
        return;
    if (objects().flags() != flags) {
        _direct_flags = 0;
        objects().set_flags(flags); // with the two flag events
        return;
    }
    // Only bits set without events change: the events still go out.
    emit_doc_event(kEventDocWillChangeFlags);
    _direct_flags = 0;
    emit_doc_event(kEventDocDidChangeFlags);
}

// Returns the references left. The last one first sets the closing flag and sends the event, while
// the document is still whole.
int CPdfDoc::release()
{
    if (_refs == 0)
        return 0;
    if (_refs > 1)
        return --_refs;
    set_flags(flags() | kDocIsClosing);
    emit_doc_event(kEventDocWillClose);
    // Nothing after this line may touch a member: the object is gone.
    CPdfSDK::instance().remove_doc(this); // the list's reference: destroys this
    return 0;
}

// With three references the first release returns 2 and the loop runs twice, the second time
// destroying the document. Both n and i are locals, so finishing the loop needs nothing of the
// object.
int CPdfDoc::Close()
{
    const int n = release();
    // Every further reference goes too; the last release destroys this.
    for (int i = 0; i < n; ++i)
        release();
    return n;
}

bool CPdfDoc::ClearFlags()
{
    set_flags(0);
    return true;
}

int CPdfDoc::get_version()
{
    // 0 stands for not read yet. Versions are ten times the number, so 17 is PDF 1.7, which is
    // also what a document without a source file gets.
    if (_version == 0)
        _version = _source ? fz_guard(_ctx, "CPdfDoc::GetVersion", kPdfErrorInvalidDocument, [&]() noexcept { return pdf_version(_ctx, _doc); })
                           : 17;
    return _version;
}

bool CPdfDoc::SetVersion(int version)
{
    // Goes through get_version so that the file's own version is known before it is replaced. From
    // 14 to 17 asks for a full save; 17 to 17 leaves the flags alone.
    const int old = get_version();
    if (old != 0 && old != version)
        _direct_flags |= kDocNeedsFullSave; // directly: no flag events
    _version = version;
    return true;
}

bool CPdfDoc::is_secured()
{
    // A document made by create_new has no file to ask about, so the question is an error and not
    // a plain no.
    if (!_source)
        KV_PDF_RAISE("CPdfDoc::is_secured", kPdfErrorInvalidDocument);
    return fz_guard(_ctx, "CPdfDoc::is_secured", kPdfErrorInvalidDocument, [&]() noexcept {
        // Answers from the trailer and not from _security_handler, so a handler chosen for the
        // next save does not change the result.
        return pdf_dict_get(_ctx, pdf_trailer(_ctx, _doc), PDF_NAME(Encrypt)) != nullptr;
    });
}

bool CPdfDoc::IsSecured()
{
    return is_secured();
}

// For the owner level it returns whether owner rights are there; for the user level it unlocks the
// document or raises. Levels other than these two raise.
bool CPdfDoc::Authorize(PdfPermissionLevel perm, PdfGetAuthDataProc callback, void* client_data)
{
    if (!callback)
        KV_PDF_RAISE("CPdfDoc::Authorize", kPdfErrorMalformedInput);
    if (perm == kPermissionLevelOwner) {
        // An unencrypted file grants owner access at once, without calling the procedure.
        if (!is_secured())
            return true;
        PdfSecurityHandler* handler = GetSecurityHandler();
        if (!callback(this, handler, client_data))
            KV_PDF_RAISE("CPdfDoc::authorize_owner", kPdfErrorMalformedInput);
        if (CPdfCustomSecurityHandler* custom = custom_handler(); custom && !_security_set)
            return custom->authorize_owner();
        // Owner access comes from a password: the one the procedure set on
        // the handler, else the one that opened the file.
        if (CPdfStandardSecurityHandler* standard = standard_handler(); standard && !_security_set) {
            const auto& set = *standard;
            // The password set as the owner's is tried first, then the one set as the user's,
            // which also counts if it opens the file with owner rights.
            if ((set.changed() & CPdfStandardSecurityHandler::kOwnerSet) && owner_password_opens(set.owner_password())) {
                standard->set_owner_unlocked();
                return true;
            }
            if ((set.changed() & CPdfStandardSecurityHandler::kUserSet) && owner_password_opens(set.user_password())) {
                standard->set_owner_unlocked();
                return true;
            }
        }
        // No password set on the handler brought owner access, so what counts is how the file was
        // opened.
        return (_open_access & 4) != 0;
    }
    if (perm == kPermissionLevelUser) {
        // When the document is not locked neither branch runs: the procedure is not called, and
        // just the catalogue is checked.
        if (_locked && _custom_encrypted)
            complete_custom(callback, client_data);
        else if (_locked)
            complete_standard(callback, client_data);
        if (_locked)
            KV_PDF_RAISE("CPdfDoc::authorize_user", kPdfErrorInvalidPassword);
        if (!has_catalog())
            KV_PDF_RAISE("CPdfDoc::authorize_user", kPdfErrorInvalidDocument);
        return true;
    }
    KV_PDF_RAISE("CPdfDoc::authorize", kPdfErrorNotImplemented);
}

bool CPdfDoc::owner_password_opens(const std::string& password)
{
    if (!_source)
        return false;
    // Checked on a second reading of the file: a wrong password would spoil
    // this document's key.
    fz_stream* file = _source->open_reader(_ctx);
    int access = 0;
    fz_attempt(_ctx, [&]() noexcept {
        pdf_document* probe = pdf_open_document_with_stream(_ctx, file);
        // An error while authenticating counts as no access, and the probe document is dropped
        // either way.
        fz_try(_ctx) access = pdf_authenticate_password(_ctx, probe, password.c_str());
        fz_always(_ctx) pdf_drop_document(_ctx, probe);
        fz_catch(_ctx) access = 0;
    });
    fz_drop_stream(_ctx, file);
    // Access 2 means the password is merely the user's and gives false; 4 or 6 gives true.
    return (access & 4) != 0;
}

// Null is valid and asks for a save without encryption. Other handlers must be the current one or
// one the SDK knows; the check comes before any member is changed, so a refused handler leaves the
// document as it was.
bool CPdfDoc::SetSecurityHandler(PdfSecurityHandler* handler)
{
    std::shared_ptr<PdfSecurityHandler> found;
    if (handler && handler == _security_handler.get()) {
        found = _security_handler; // the one read from the file
    } else if (handler) {
        found = CPdfSDK::instance().find_security_handler(handler);
        if (!found)
            KV_PDF_RAISE("CPdfDoc::SetSecurityHandler", kPdfErrorMalformedInput);
    }
    _security_handler = std::move(found);
    _security_set = true;
    // A new encryption changes every string and stream: no update will do.
    require_full_save();
    return true;
}

PdfSecurityHandler* CPdfDoc::GetSecurityHandler()
{
    // Made on first use from the file's encryption. _security_set keeps it from coming back after
    // the caller has set the handler to null.
    if (!_security_handler && !_security_set && _doc && _doc->crypt) {
        auto read = std::make_shared<CPdfStandardSecurityHandler>();
        read->init_from_crypt(_ctx, _doc, _needed_password, (_open_access & 4) != 0);
        _security_handler = std::move(read);
    }
    return _security_handler.get();
}

int CPdfDoc::GetUserPermissions()
{
    if (!_source)
        return 0;
    if (CPdfCustomSecurityHandler* custom = custom_handler(); custom && !_security_set)
        return custom->permissions();
    return fz_guard(_ctx, "CPdfDoc::GetUserPermissions", kPdfErrorUnknown, [&]() noexcept {
        // An unencrypted file gives -1, which has each permission bit set.
        return _doc->crypt ? pdf_document_permissions(_ctx, _doc) : -1;
    });
}

int CPdfDoc::page_count()
{
    return fz_guard(_ctx, "CPdfDoc::GetNumPages", kPdfErrorInvalidDocument, [&]() noexcept { return pdf_count_pages(_ctx, _doc); });
}

int CPdfDoc::GetNumPages()
{
    return page_count();
}

pdf_obj* CPdfDoc::lookup_page(int index)
{
    // A broken page tree is no page: the caller reports 120.
    pdf_obj* found = nullptr;
    if (!fz_attempt(_ctx, [&]() noexcept { found = pdf_lookup_page_obj(_ctx, _doc, index); }))
        return nullptr;
    return found;
}

PdfPage* CPdfDoc::AcquirePage(int page_num)
{
    if (page_num < 0 || page_num >= page_count())
        KV_PDF_RAISE("CPdfDoc::AcquirePage", kPdfErrorIndexOutOfBounds);
    // The list grows on demand: asking for page 4 of an empty list makes five slots, four of them
    // null. Page objects are thus made just for pages that were asked for.
    if (_pages.size() <= static_cast<std::size_t>(page_num))
        _pages.resize(static_cast<std::size_t>(page_num) + 1, nullptr);
    CPdfPage*& slot = _pages[static_cast<std::size_t>(page_num)];
    // A later call for the same page finds the slot filled, returns the same object and adds a
    // reference.
    if (!slot)
        slot = new CPdfPage(*this, page_num);
    slot->retain();
    return slot;
}

// Empties the slot instead of erasing it, so that the other pages keep their place as index. A
// page found in neither list is not deleted.
void CPdfDoc::remove_page_entry(CPdfPage* page) noexcept
{
    for (CPdfPage*& slot : _pages) {
        if (slot == page) {
            slot = nullptr;
            delete page;
            return;
        }
    }
    if (_parked_pages.erase(page))
        delete page;
}

void CPdfDoc::release_page_list() noexcept
{
    std::vector<CPdfPage*> pages;
    // Both lists are emptied before the first delete, so a call back to remove_page_entry from
    // there would find nothing and delete nothing twice.
    pages.swap(_pages);
    pages.insert(pages.end(), _parked_pages.begin(), _parked_pages.end());
    _parked_pages.clear();
    for (CPdfPage* page : pages)
        delete page;
}

PdsObject* CPdfDoc::CreatePdsObject(PdfObjectType type, bool indirect)
{
    kv_unused(type, indirect);
    return nullptr;
}

pdf_obj* CPdfDoc::info_dict()
{
    return fz_guard(_ctx, "CPdfDoc::get_info", kPdfErrorInvalidDocument, [&]() noexcept -> pdf_obj* {
        pdf_obj* info = pdf_dict_get(_ctx, pdf_trailer(_ctx, _doc), PDF_NAME(Info));
        // Null for a missing entry and for one that is no dictionary, so callers need a single
        // test.
        return pdf_is_dict(_ctx, info) ? info : nullptr;
    });
}

int CPdfDoc::GetInfo(const char16_t* key, char16_t* buffer, int len)
{
    if (!key)
        KV_PDF_RAISE("CPdfDoc::GetInfo", kPdfErrorMalformedInput);
    const std::string name = to_utf8_bytestring(key);
    // From 2.0 on the Info dictionary is not consulted.
    pdf_obj* info = get_version() < 20 ? info_dict() : nullptr;
    std::u16string value;
    if (info)
        value = pds_value_text(_ctx, fz_guard(_ctx, "CPdfDoc::get_info", kPdfErrorUnknown,
                                              [&]() noexcept { return pdf_dict_gets(_ctx, info, name.c_str()); }));
    const std::string path = xmp_path_for_info(name);
    // From 1.4 on a non-empty XMP value wins. In a 1.7 file with "A" in Info and "B" in XMP the
    // result is "B"; with the XMP value empty, or in a 1.3 file, it is "A". Keys without an XMP
    // path come from Info alone.
    if (get_version() > 13 && !path.empty()) {
        const std::string xmp = get_metadata().get_text(path);
        if (!xmp.empty())
            value = utf8_to_utf16(xmp_value_to_info(name, xmp));
    }
    return copy_wstring_to_buffer(value, buffer, len);
}

int CPdfDoc::GetLang(char16_t* buffer, int len)
{
    const char* text = nullptr;
    std::size_t size = 0;
    fz_guard(_ctx, "CPdfDoc::GetLang", kPdfErrorInvalidDocument, [&]() noexcept {
        // MuPDF's lookup on a missing Root yields null, so an incomplete document ends in an empty
        // language and not in an error.
        pdf_obj* lang = pdf_dict_get(_ctx, pdf_dict_get(_ctx, pdf_trailer(_ctx, _doc), PDF_NAME(Root)), PDF_NAME(Lang));
        if (pdf_is_string(_ctx, lang)) {
            text = pdf_to_str_buf(_ctx, lang);
            size = pdf_to_str_len(_ctx, lang);
        }
    });
    return copy_pdf_text_to_buffer(text ? std::string_view(text, size) : std::string_view(), buffer, len);
}

PdsDictionary* CPdfDoc::GetTrailerObject()
{
    if (!_source)
        return nullptr;
    CPdsDictionary* trailer =
        wrap_dict(fz_guard(_ctx, "CPdfDoc::GetTrailerObject", kPdfErrorInvalidDocument, [&]() noexcept { return pdf_trailer(_ctx, _doc); }));
    return trailer;
}

PdsDictionary* CPdfDoc::GetRootObject()
{
    return wrap_dict(fz_guard(_ctx, "CPdfDoc::GetRootObject", kPdfErrorInvalidDocument, [&]() noexcept -> pdf_obj* {
        pdf_obj* root = pdf_dict_get(_ctx, pdf_trailer(_ctx, _doc), PDF_NAME(Root));
        // A Root of another type gives null; SetLang and update_metadata turn that into an error.
        return pdf_is_dict(_ctx, root) ? root : nullptr;
    }));
}

PdsDictionary* CPdfDoc::GetInfoObject()
{
    return wrap_dict(info_dict());
}

PdsDictionary* CPdfDoc::CreateDictObject(bool indirect)
{
    return as_dictionary(objects().create_object(pds_new_dict(_ctx, _doc), indirect));
}

PdsArray* CPdfDoc::CreateArrayObject(bool indirect)
{
    // The cast holds because the value was made as an array in the same expression; the creators
    // below rely on the same.
    return static_cast<PdsArray*>(objects().create_object(pds_new_array(_ctx, _doc), indirect)->handle());
}

PdsBoolean* CPdfDoc::CreateBooleanObject(bool indirect, bool value)
{
    return static_cast<PdsBoolean*>(objects().create_object(pds_new_bool(_ctx, value), indirect)->handle());
}

PdsName* CPdfDoc::CreateNameObject(bool indirect, const char16_t* value)
{
    if (!value)
        KV_PDF_RAISE("CPdfDoc::CreateNameObject", kPdfErrorMalformedInput);
    return static_cast<PdsName*>(
        objects().create_object(pds_new_name(_ctx, to_utf8_bytestring(value)), indirect)->handle());
}

PdsString* CPdfDoc::CreateStringObject(bool indirect, const char16_t* value, bool hex)
{
    if (!value)
        KV_PDF_RAISE("CPdfDoc::CreateStringObject", kPdfErrorMalformedInput);
    CPdsObject* made = objects().create_object(pds_new_text_string(_ctx, wide_view(value)), indirect);
    // Hex is a matter of how the string is written, so it is set on the wrapper once that exists
    // and the text stays the same.
    static_cast<CPdsString*>(made)->set_hex(hex);
    return static_cast<PdsString*>(made->handle());
}

PdsNumber* CPdfDoc::CreateIntObject(bool indirect, int value)
{
    return static_cast<PdsNumber*>(objects().create_object(pds_new_int(_ctx, value), indirect)->handle());
}

PdsNumber* CPdfDoc::CreateNumberObject(bool indirect, float value)
{
    return static_cast<PdsNumber*>(objects().create_object(pds_new_real(_ctx, value), indirect)->handle());
}

PdsStream* CPdfDoc::CreateStreamObject(bool indirect, PdsDictionary* dict, const uint8_t* buffer, int size)
{
    // In PDF a stream has to be an indirect object, so a direct one is refused. A size of 0
    // passes, but the buffer must still be given.
    if (!indirect || !buffer || size < 0)
        KV_PDF_RAISE("CPdfDoc::CreateStreamObject", kPdfErrorMalformedInput);
    // No dictionary is fine; a handle that leads to no object is an error.
    CPdsObject* given = dict ? pds_object_from_handle(dict) : nullptr;
    if (dict && !given)
        KV_PDF_RAISE("CPdfSDK::get_ptr_for_object", kPdfErrorInvalidObject);
    CPdsObject* made = objects().create_stream(given, buffer, static_cast<std::size_t>(size));
    return static_cast<PdsStream*>(made->handle());
}

PdsObject* CPdfDoc::GetObjectById(int obj_id)
{
    if (obj_id <= 0)
        return nullptr;
    CPdsObject* object = objects().wrap_indirect(obj_id);
    return object ? object->handle() : nullptr;
}

bool CPdfDoc::SetInfo(const char16_t* key, const char16_t* info)
{
    if (!key || !info)
        KV_PDF_RAISE("CPdfDoc::SetInfo", kPdfErrorMalformedInput);
    const int version = get_version();
    if (version >= 14) {
        const std::string path = xmp_path_for_info(to_utf8_bytestring(key));
        const std::string value = info_value_to_xmp(to_utf8_bytestring(key), to_utf8_bytestring(info));
        // Compared first, because each update_metadata adds a new stream object to the document.
        if (!path.empty() && get_metadata().get_text(path) != value) {
            get_metadata().set_text(path, value);
            update_metadata();
        }
    }
    if (version >= 20)
        return true; // from 2.0 the information lives in XMP only
    CPdsDictionary* dict = wrap_dict(info_dict());
    // The dictionary is made at the first entry, as an indirect object that the trailer refers to
    // by number.
    if (!dict) {
        dict = as_dictionary(objects().create_object(pds_new_dict(_ctx, _doc), true));
        CPdsDictionary* trailer = wrap_dict(
            fz_guard(_ctx, "CPdfDoc::set_info", kPdfErrorInvalidDocument, [&]() noexcept { return pdf_trailer(_ctx, _doc); }));
        PdfObjPtr reference = pds_new_reference(_ctx, _doc, dict->id(), 0);
        trailer->set_element("Info", reference.get());
    }
    // An equal value is not written again, so the dictionary remains untouched.
    if (pds_value_text(_ctx, dict->raw_element(to_utf8_bytestring(key))) != wide_view(info))
        dict->PutString(key, info);
    return true;
}

bool CPdfDoc::SetLang(const char16_t* lang)
{
    if (!lang)
        KV_PDF_RAISE("CPdfDoc::SetLang", kPdfErrorMalformedInput);
    CPdsDictionary* root = static_cast<CPdsDictionary*>(GetRootObject());
    if (!root)
        KV_PDF_RAISE("CPdfDoc::set_lang", kPdfErrorInvalidDocument);
    return root->PutString(u"Lang", lang);
}

CPsMetadata& CPdfDoc::get_metadata()
{
    if (_metadata_loaded)
        return _metadata;
    // Set before reading, so the stream is read at most once: if that raises, later calls return
    // _metadata as it stands.
    _metadata_loaded = true;
    fz_buffer* buffer = fz_guard(_ctx, "CPdfDoc::get_metadata", kPdfErrorUnknown, [&]() noexcept -> fz_buffer* {
        pdf_obj* stream = pdf_dict_getp(_ctx, pdf_trailer(_ctx, _doc), "Root/Metadata");
        // No metadata stream gives a null buffer, and _metadata stays as constructed.
        return pdf_is_stream(_ctx, stream) ? pdf_load_stream(_ctx, stream) : nullptr;
    });
    if (buffer) {
        unsigned char* data = nullptr;
        const std::size_t size = fz_buffer_storage(_ctx, buffer, &data);
        std::string xml(reinterpret_cast<const char*>(data), size);
        // The text has been copied into xml, so the buffer can go before the size check, which may
        // raise.
        fz_drop_buffer(_ctx, buffer);
        if (size > 0x7fffffff)
            KV_PDF_RAISE("CPdfDoc::get_metadata", kPdfErrorCastPositiveOverflow);
        _metadata.load(xml);
    }
    return _metadata;
}

// Completes the XMP packet with the namespaces and attributes it needs, writes it as a new stream
// object and points the catalogue's Metadata at that. Changes made through get_metadata reach the
// document only by this call.
void CPdfDoc::update_metadata()
{
    constexpr const char* kDescription = "x:xmpmeta.rdf:RDF.rdf:Description";
    static const std::pair<const char*, const char*> kNamespaces[] = {
        {"xmlns:xmp", "http://ns.adobe.com/xap/1.0/"},
        {"xmlns:dc", "http://purl.org/dc/elements/1.1/"},
        {"xmlns:xmpMM", "http://ns.adobe.com/xap/1.0/mm/"},
        {"xmlns:pdf", "http://ns.adobe.com/pdf/1.3/"},
        {"xmlns:pdfuaid", "http://www.aiim.org/pdfua/ns/id/"},
    };
    CPsMetadata& xmp = get_metadata();
    // Writes an attribute just when its value differs.
    auto put = [&](const std::string& path, const char* name, const char* value) {
        if (xmp.get_attr(path, name) != value)
            xmp.set_attr(path, name, value);
    };
    put("x:xmpmeta", "xmlns:x", "adobe:ns:meta/");
    put("x:xmpmeta.rdf:RDF", "xmlns:rdf", "http://www.w3.org/1999/02/22-rdf-syntax-ns#");
    put(kDescription, "rdf:about", "");
    for (const auto& [name, value] : kNamespaces)
        put(kDescription, name, value);
    const std::string title = xmp_path_for_info("Title");
    // The language is marked only where there is a text to mark; the same goes for the subject
    // below.
    if (!xmp.get_text(title).empty())
        put(title, "xml:lang", "x-default");
    const std::string subject = xmp_path_for_info("Subject");
    if (!xmp.get_text(subject).empty())
        put(subject, "xml:lang", "x-default");
    // A packet already naming a toolkit with this prefix keeps its own name and version.
    if (!xmp.get_attr("x:xmpmeta", "x:xmptk").starts_with("Adobe XMP Core"))
        xmp.set_attr("x:xmpmeta", "x:xmptk", "Adobe XMP Core 5.4-c006 80.159825, 2016/09/16-03:31:08");

    const std::string packet = xmp.save();
    const int num = fz_guard(_ctx, "CPdfDoc::update_metadata", kPdfErrorUnknown, [&]() noexcept {
        // The buffer has its own copy of the bytes, so the stream does not depend on packet.
        fz_buffer* data = fz_new_buffer_from_copied_data(
            _ctx, reinterpret_cast<const unsigned char*>(packet.data()), packet.size());
        pdf_obj* dict = pdf_new_dict(_ctx, _doc, 2);
        pdf_dict_put(_ctx, dict, PDF_NAME(Subtype), PDF_NAME(XML));
        pdf_dict_put(_ctx, dict, PDF_NAME(Type), PDF_NAME(Metadata));
        // The 0 says that the data is not compressed, matching a dictionary without a Filter.
        pdf_obj* reference = pdf_add_stream(_ctx, _doc, data, dict, 0);
        // The number is taken before the reference is dropped. The object stays in the document,
        // and the number is enough to make a new reference below.
        const int n = pdf_to_num(_ctx, reference);
        pdf_drop_obj(_ctx, reference);
        pdf_drop_obj(_ctx, dict);
        fz_drop_buffer(_ctx, data);
        return n;
    });
    CPdsDictionary* root = static_cast<CPdsDictionary*>(GetRootObject());
    if (!root)
        KV_PDF_RAISE("CPdfDoc::update_metadata", kPdfErrorInvalidDocument);
    PdfObjPtr reference = pds_new_reference(_ctx, _doc, num, 0);
    root->set_element("Metadata", reference.get());
}

bool CPdfDoc::SetPdfStandard(int flags)
{
    // The pdfuaid prefix used in this path is declared by the update_metadata call that follows.
    // Without this flag the call just refreshes the packet.
    if (flags & kPdfStandardPDFUA)
        get_metadata().set_text(std::string("x:xmpmeta.rdf:RDF.rdf:Description") + ".pdfuaid:part", "1");
    update_metadata();
    return true;
}
