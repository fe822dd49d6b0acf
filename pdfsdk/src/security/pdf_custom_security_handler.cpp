#include "security/pdf_custom_security_handler.h"

#include "api/pdf_exception.h"
#include "objects/pds_array.h"
#include "objects/pds_dictionary.h"
#include "objects/pds_object_registry.h"
#include "sdk/pdf_pdfsdk.h"
#include "sdk/pdf_text.h"
#include "sdk/ps_fz_context.h"

#include <algorithm>
#include <cstring>
#include <string_view>
#include <utility>

namespace {

constexpr const char* kCustomSecurityFunction = "CPdfCustomSecurityHandler";

template <class Proc>
void store(Proc& slot, Proc proc, const char* function)
{
    if (!proc)
        KV_PDF_RAISE(function, kPdfErrorMalformedInput);
    slot = proc;
}

bool is_pdf_space(std::uint8_t c) noexcept
{
    return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\f' || c == '\0';
}

bool is_pdf_delimiter(std::uint8_t c) noexcept
{
    return is_pdf_space(c) || std::strchr("()<>[]{}/%", c) != nullptr;
}

bool matches_at(const std::vector<std::uint8_t>& bytes, std::size_t at, std::string_view word) noexcept
{
    return at + word.size() <= bytes.size() && std::memcmp(bytes.data() + at, word.data(), word.size()) == 0;
}

// A value set aside by the walk: dictionary and key, or array and index.
struct SetAside {
    pdf_obj* container;
    pdf_obj* key; // null for an array item
    int index;
};

} // namespace

CPdfCustomSecurityHandler::CPdfCustomSecurityHandler(std::u16string filter, void* client_data)
    : _filter(std::move(filter)), _client_data(client_data)
{
}

CPdfCustomSecurityHandler::~CPdfCustomSecurityHandler()
{
    if (_destroy)
        _destroy(_client_data);
    _client_data = nullptr;
}

int CPdfCustomSecurityHandler::GetFilter(char16_t* buffer, int len)
{
    return copy_wstring_to_buffer(_filter, buffer, len);
}

void CPdfCustomSecurityHandler::Destroy()
{
    CPdfSDK::instance().destroy_security_handler(this);
}

bool CPdfCustomSecurityHandler::SetAuthorizationData(void* data)
{
    if (!data || !_set_authorization_data)
        KV_PDF_RAISE("CPdfCustomSecurityHandler::SetAuthorizationData", kPdfErrorMalformedInput);
    return _set_authorization_data(data, _client_data);
}

void CPdfCustomSecurityHandler::SetDestroyProc(PdfSecurityDestroyProc proc)
{
    store(_destroy, proc, "CPdfCustomSecurityHandler::SetDestroyProc");
}

void CPdfCustomSecurityHandler::SetSetAuthoziationDataProc(PdfSecuritySetAuthorizationDataProc proc)
{
    store(_set_authorization_data, proc, "CPdfCustomSecurityHandler::SetSetAuthoziationDataProc");
}

void CPdfCustomSecurityHandler::SetOnInitProc(PdfSecurityOnInitProc proc)
{
    store(_on_init, proc, "CPdfCustomSecurityHandler::SetOnInitProc");
}

void CPdfCustomSecurityHandler::SetGetPermissionsProc(PdfSecurityGetPermissionsProc proc)
{
    store(_get_permissions, proc, "CPdfCustomSecurityHandler::SetGetPermissionsProc");
}

void CPdfCustomSecurityHandler::SetIsMetadataEncryptedProc(PdfSecurityIsMetadataEncryptedProc proc)
{
    store(_is_metadata_encrypted, proc, "CPdfCustomSecurityHandler::SetIsMetadataEncryptedProc");
}

void CPdfCustomSecurityHandler::SetUpdateEncryptDictProc(PdfSecurityUpdateEncryptDictProc proc)
{
    store(_update_encrypt_dict, proc, "CPdfCustomSecurityHandler::SetUpdateEncryptDictProc");
}

void CPdfCustomSecurityHandler::SetAuthorizeOwnerProc(PdfSecurityAuthorizeOwnerProc proc)
{
    store(_authorize_owner, proc, "CPdfCustomSecurityHandler::SetAuthorizeOwnerProc");
}

void CPdfCustomSecurityHandler::SetGetDecryptSizeProc(PdfSecurityGetDecryptSizeProc proc)
{
    store(_get_decrypt_size, proc, "CPdfCustomSecurityHandler::SetGetDecryptSizeProc");
}

void CPdfCustomSecurityHandler::SetDecryptContentProc(PdfSecurityDecryptContentProc proc)
{
    store(_decrypt_content, proc, "CPdfCustomSecurityHandler::SetDecryptContentProc");
}

void CPdfCustomSecurityHandler::SetGetEncryptSizeProc(PdfSecurityGetEncryptSizeProc proc)
{
    store(_get_encrypt_size, proc, "CPdfCustomSecurityHandler::SetGetEncryptSizeProc");
}

void CPdfCustomSecurityHandler::SetEncryptContentProc(PdfSecurityEncryptContentProc proc)
{
    store(_encrypt_content, proc, "CPdfCustomSecurityHandler::SetEncryptContentProc");
}

void CPdfCustomSecurityHandler::reset()
{
    if (_set_authorization_data)
        _set_authorization_data(nullptr, _client_data);
}

bool CPdfCustomSecurityHandler::authorize_owner()
{
    if (!_authorize_owner)
        KV_PDF_RAISE("CPdfCustomSecurityHandler::authorize_owner", kPdfErrorMalformedInput);
    return _authorize_owner(_client_data);
}

int CPdfCustomSecurityHandler::permissions()
{
    if (!_get_permissions)
        KV_PDF_RAISE("CPdfCustomSecurityHandler::GetPermissions", kPdfErrorMalformedInput);
    return _get_permissions(_client_data);
}

bool CPdfCustomSecurityHandler::is_metadata_encrypted()
{
    return !_is_metadata_encrypted || _is_metadata_encrypted(_client_data);
}

void CPdfCustomSecurityHandler::require_decryption() const
{
    if (!_get_decrypt_size || !_decrypt_content)
        KV_PDF_RAISE("CPdfCustomSecurityHandler::DecryptObjectTree", kPdfErrorMalformedInput);
}

template <class SizeProc, class ContentProc>
bool CPdfCustomSecurityHandler::transform_bytes(SizeProc size_proc, ContentProc content_proc, int num, int gen,
                                                const std::uint8_t* src, std::size_t size, std::vector<std::uint8_t>& out)
{
    out.clear();
    if (size > static_cast<std::size_t>(kMaxDecryptedSize))
        return false;
    static const std::uint8_t kNothing = 0;
    const std::uint8_t* source = size ? src : &kNothing;
    const int source_size = static_cast<int>(size);
    const int bound = size_proc(source, source_size, _client_data);
    if (bound < 0 || bound > kMaxDecryptedSize)
        return false;
    // Zeroed: a string the procedure fills short keeps zero bytes.
    out.assign(static_cast<std::size_t>(bound) + 1, 0);
    const int written = content_proc(num, gen, source, source_size, out.data(), bound, _client_data);
    if (written < 0 || written > bound)
        return false;
    out.resize(static_cast<std::size_t>(written));
    return true;
}

bool CPdfCustomSecurityHandler::decrypt_bytes(int num, int gen, const std::uint8_t* src, std::size_t size,
                                              std::vector<std::uint8_t>& out)
{
    return transform_bytes(_get_decrypt_size, _decrypt_content, num, gen, src, size, out);
}

void CPdfCustomSecurityHandler::require_encryption() const
{
    if (!_get_encrypt_size || !_encrypt_content)
        KV_PDF_RAISE("CPdfCustomSecurityHandler::EncryptObjectTree", kPdfErrorMalformedInput);
}

bool CPdfCustomSecurityHandler::encrypt_bytes(int num, int gen, const std::uint8_t* src, std::size_t size,
                                              std::vector<std::uint8_t>& out)
{
    require_encryption();
    // Nothing written for something is a failed encryption: the file would
    // lose the data, not hold it encrypted.
    return transform_bytes(_get_encrypt_size, _encrypt_content, num, gen, src, size, out) && (out.size() || !size);
}

void CPdfCustomSecurityHandler::encrypt_strings(fz_context* ctx, pdf_obj* obj, int num, int gen)
{
    require_encryption();
    transform_strings(ctx, obj, num, gen, true);
}

void CPdfCustomSecurityHandler::transform_strings(fz_context* ctx, pdf_obj* obj, int num, int gen, bool encrypt)
{
    constexpr const char* kDecrypt = "CPdfCustomSecurityHandler::DecryptObjectTree";
    std::vector<std::uint8_t> done;

    // A new string in place of a direct one held by container.
    auto replace_string = [&](pdf_obj* container, pdf_obj* key, int index, pdf_obj* string) {
        const auto* bytes = reinterpret_cast<const std::uint8_t*>(pdf_to_str_buf(ctx, string));
        const std::size_t size = pdf_to_str_len(ctx, string);
        if (!(encrypt ? encrypt_bytes(num, gen, bytes, size, done) : decrypt_bytes(num, gen, bytes, size, done)))
            KV_PDF_RAISE(kDecrypt, kPdfErrorMalformedInput);
        fz_guard(ctx, kDecrypt, kPdfErrorOpenDocument, [&]() noexcept {
            pdf_obj* fresh = pdf_new_string(ctx, reinterpret_cast<const char*>(done.data()), done.size());
            if (key)
                pdf_dict_put_drop(ctx, container, key, fresh);
            else
                pdf_array_put_drop(ctx, container, index, fresh);
        });
    };

    // Walks one direct container; references are walked as their own objects.
    std::vector<SetAside> aside;
    auto walk = [&](auto& self, pdf_obj* container, bool set_aside) -> void {
        if (pdf_is_indirect(ctx, container))
            return;
        if (pdf_is_dict(ctx, container)) {
            const bool typed = pdf_dict_get(ctx, container, PDF_NAME(Type)) || pdf_dict_get(ctx, container, PDF_NAME(FT));
            const int n = pdf_dict_len(ctx, container);
            for (int i = 0; i < n; ++i) {
                pdf_obj* key = pdf_dict_get_key(ctx, container, i);
                pdf_obj* value = pdf_dict_get_val(ctx, container, i);
                if (!value || pdf_is_indirect(ctx, value))
                    continue;
                // Perhaps a signature's contents, which are not encrypted.
                if (set_aside && typed && pdf_name_eq(ctx, key, PDF_NAME(Contents))) {
                    aside.push_back({container, key, i});
                    continue;
                }
                if (pdf_is_string(ctx, value))
                    replace_string(container, key, 0, value);
                else
                    self(self, value, set_aside);
            }
        } else if (pdf_is_array(ctx, container)) {
            const int n = pdf_array_len(ctx, container);
            for (int i = 0; i < n; ++i) {
                pdf_obj* value = pdf_array_get(ctx, container, i);
                if (!value || pdf_is_indirect(ctx, value))
                    continue;
                if (pdf_is_string(ctx, value))
                    replace_string(container, nullptr, i, value);
                else
                    self(self, value, set_aside);
            }
        }
    };

    auto is_signature = [&](pdf_obj* dict) {
        return fz_guard(ctx, kDecrypt, kPdfErrorOpenDocument, [&]() noexcept {
            pdf_obj* type = pdf_dict_get(ctx, dict, PDF_NAME(Type));
            if (!type)
                type = pdf_dict_get(ctx, dict, PDF_NAME(FT));
            return pdf_name_eq(ctx, type, PDF_NAME(Sig)) != 0;
        });
    };

    walk(walk, obj, true);
    // What was set aside: transformed unless a signature's.
    for (std::size_t i = 0; i < aside.size(); ++i) {
        const SetAside held = aside[i];
        if (is_signature(held.container))
            continue;
        pdf_obj* value = pdf_dict_get(ctx, held.container, held.key);
        if (!value || pdf_is_indirect(ctx, value))
            continue;
        if (pdf_is_string(ctx, value))
            replace_string(held.container, held.key, 0, value);
        else
            walk(walk, value, true);
    }
}

bool CPdfCustomSecurityHandler::hide_encrypt_key(std::vector<std::uint8_t>& bytes, std::size_t* last)
{
    static constexpr std::string_view kKey = "/Encrypt";
    static_assert(std::char_traits<char>::length(kHiddenEncryptKey) + 1 == kKey.size(), "same length");
    bool found = false;
    std::size_t at = 0;
    while (at < bytes.size()) {
        // Stream data is the handler's ciphertext: never touched.
        if (matches_at(bytes, at, "stream") && (at == 0 || is_pdf_delimiter(bytes[at - 1])) &&
            at + 6 < bytes.size() && (bytes[at + 6] == '\r' || bytes[at + 6] == '\n') &&
            !(at >= 3 && matches_at(bytes, at - 3, "endstream"))) {
            static constexpr std::string_view kEnd = "endstream";
            const auto end = std::search(bytes.begin() + static_cast<std::ptrdiff_t>(at + 6), bytes.end(), kEnd.begin(), kEnd.end());
            at = static_cast<std::size_t>(end - bytes.begin()) + 9;
            continue;
        }
        if (bytes[at] == '/' && matches_at(bytes, at, kKey) &&
            (at + kKey.size() == bytes.size() || is_pdf_delimiter(bytes[at + kKey.size()]))) {
            bytes[at] = '/';
            std::memcpy(bytes.data() + at + 1, kHiddenEncryptKey, kKey.size() - 1);
            found = true;
            at += kKey.size();
            if (last)
                *last = at;
            continue;
        }
        ++at;
    }
    return found;
}

void CPdfCustomSecurityHandler::restore_encrypt_key(fz_context* ctx, pdf_document* doc)
{
    fz_guard(ctx, "CPdfCustomSecurityHandler::restore_encrypt_key", kPdfErrorOpenDocument, [&]() noexcept {
        pdf_obj* trailer = pdf_trailer(ctx, doc);
        pdf_obj* hidden = pdf_dict_gets(ctx, trailer, kHiddenEncryptKey);
        if (!hidden)
            return;
        // A cross-reference stream's dictionary belongs to its object: under
        // parent 0 the rename is no change of the document.
        const int parent = pdf_obj_parent_num(ctx, trailer);
        pdf_set_obj_parent(ctx, trailer, 0);
        pdf_dict_put(ctx, trailer, PDF_NAME(Encrypt), hidden);
        pdf_dict_dels(ctx, trailer, kHiddenEncryptKey);
        pdf_set_obj_parent(ctx, trailer, parent);
    });
}

void CPdfCustomSecurityHandler::recover_encrypt_entry(fz_context* ctx, pdf_document* doc,
                                                      const std::vector<std::uint8_t>& value)
{
    if (value.empty())
        return;
    fz_stream* stream = nullptr;
    pdf_obj* found = nullptr;
    pdf_lexbuf lexbuf;
    fz_attempt(ctx, [&]() noexcept { pdf_lexbuf_init(ctx, &lexbuf, PDF_LEXBUF_SMALL); });
    // A damaged value is no Encrypt entry: the open then names no filter.
    fz_attempt(ctx, [&]() noexcept {
        pdf_obj* trailer = pdf_trailer(ctx, doc);
        if (pdf_dict_get(ctx, trailer, PDF_NAME(Encrypt)) || pdf_dict_gets(ctx, trailer, kHiddenEncryptKey))
            return;
        stream = fz_open_memory(ctx, value.data(), value.size());
        pdf_token token = pdf_lex(ctx, stream, &lexbuf);
        if (token == PDF_TOK_OPEN_DICT) {
            found = pdf_parse_dict(ctx, doc, stream, &lexbuf);
        } else if (token == PDF_TOK_INT) {
            const int num = static_cast<int>(lexbuf.i);
            if (pdf_lex(ctx, stream, &lexbuf) != PDF_TOK_INT)
                return;
            const int gen = static_cast<int>(lexbuf.i);
            if (pdf_lex(ctx, stream, &lexbuf) != PDF_TOK_R)
                return;
            found = pdf_new_indirect(ctx, doc, num, gen);
        }
        if (!found)
            return;
        const int parent = pdf_obj_parent_num(ctx, trailer);
        pdf_set_obj_parent(ctx, trailer, 0);
        pdf_dict_put(ctx, trailer, PDF_NAME(Encrypt), found);
        pdf_set_obj_parent(ctx, trailer, parent);
    });
    fz_attempt(ctx, [&]() noexcept {
        pdf_drop_obj(ctx, found);
        fz_drop_stream(ctx, stream);
        pdf_lexbuf_fin(ctx, &lexbuf);
    });
}

void CPdfCustomSecurityHandler::decrypt_document(fz_context* ctx, pdf_document* doc, const std::vector<int>& skip,
                                                 bool index_object_streams)
{
    require_decryption();
    constexpr const char* kDecrypt = "CPdfCustomSecurityHandler::DecryptObjectTree";
    std::vector<std::uint8_t> plain;

    const int count = fz_guard(ctx, kDecrypt, kPdfErrorOpenDocument, [&]() noexcept { return pdf_xref_len(ctx, doc); });
    // Object streams first: the objects inside them are parsed from the
    // decrypted data, and are not encrypted on their own.
    for (int pass = 0; pass < 2; ++pass) {
        // A repair could not read the members of encrypted object streams.
        if (pass == 1 && index_object_streams)
            fz_guard(ctx, kDecrypt, kPdfErrorOpenDocument, [&]() noexcept { pdf_repair_obj_stms(ctx, doc); });
        for (int num = 1; num < count; ++num) {
            if (std::find(skip.begin(), skip.end(), num) != skip.end())
                continue;
            pdf_obj* obj = nullptr;
            pdf_xref_entry* entry = nullptr;
            bool object_stream = false, xref_stream = false, stream = false;
            fz_attempt(ctx, [&]() noexcept {
                entry = pdf_get_xref_entry_no_null(ctx, doc, num);
                if (entry->type != 'n')
                    return;
                obj = pdf_load_object(ctx, doc, num);
                stream = pdf_obj_num_is_stream(ctx, doc, num) != 0;
                object_stream = pdf_name_eq(ctx, pdf_dict_get(ctx, obj, PDF_NAME(Type)), PDF_NAME(ObjStm)) != 0;
                xref_stream = pdf_name_eq(ctx, pdf_dict_get(ctx, obj, PDF_NAME(Type)), PDF_NAME(XRef)) != 0;
            });
            // A broken object stays as MuPDF finds it.
            if (!obj || xref_stream || object_stream != (pass == 0)) {
                fz_attempt(ctx, [&]() noexcept { pdf_drop_obj(ctx, obj); });
                continue;
            }
            const int gen = entry->gen;
            // Edits under parent 0 do not count as changes of the document.
            fz_attempt(ctx, [&]() noexcept { pdf_set_obj_parent(ctx, obj, 0); });
            try {
                if (stream) {
                    fz_buffer* raw = fz_guard(ctx, kDecrypt, kPdfErrorOpenDocument,
                                              [&]() noexcept { return pdf_load_raw_stream_number(ctx, doc, num); });
                    unsigned char* data = nullptr;
                    const std::size_t size = fz_buffer_storage(ctx, raw, &data);
                    const bool ok = decrypt_bytes(num, gen, data, size, plain);
                    fz_drop_buffer(ctx, raw);
                    if (!ok)
                        KV_PDF_RAISE(kDecrypt, kPdfErrorMalformedInput);
                    fz_guard(ctx, kDecrypt, kPdfErrorOpenDocument, [&]() noexcept {
                        fz_buffer* fresh = fz_new_buffer_from_copied_data(ctx, plain.data(), plain.size());
                        fz_drop_buffer(ctx, entry->stm_buf);
                        entry->stm_buf = fresh;
                        pdf_dict_put_int(ctx, obj, PDF_NAME(Length), static_cast<int64_t>(plain.size()));
                    });
                }
                if (pdf_is_string(ctx, obj)) {
                    const auto* bytes = reinterpret_cast<const std::uint8_t*>(pdf_to_str_buf(ctx, obj));
                    if (!decrypt_bytes(num, gen, bytes, pdf_to_str_len(ctx, obj), plain))
                        KV_PDF_RAISE(kDecrypt, kPdfErrorMalformedInput);
                    fz_guard(ctx, kDecrypt, kPdfErrorOpenDocument, [&]() noexcept {
                        pdf_obj* fresh = pdf_new_string(ctx, reinterpret_cast<const char*>(plain.data()), plain.size());
                        pdf_drop_obj(ctx, entry->obj);
                        entry->obj = fresh;
                    });
                } else {
                    transform_strings(ctx, obj, num, gen, false);
                }
            } catch (...) {
                fz_attempt(ctx, [&]() noexcept {
                    pdf_set_obj_parent(ctx, entry->obj ? entry->obj : obj, num);
                    pdf_drop_obj(ctx, obj);
                });
                throw;
            }
            fz_attempt(ctx, [&]() noexcept {
                pdf_set_obj_parent(ctx, entry->obj ? entry->obj : obj, num);
                pdf_drop_obj(ctx, obj);
            });
        }
    }
}
