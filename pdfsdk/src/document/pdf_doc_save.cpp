// CPdfDoc's save routine into engine streams and files: full saves through
// the engine's own writer, incremental ones through MuPDF's.
#include "document/pdf_doc.h"
#include "security/pdf_dig_sig.h"
#include "security/pdf_dig_sig_widget.h"
#include "security/pdf_security_handler.h"
#include "security/pdf_custom_security_handler.h"

#include "document/pdf_creator.h"
#include "document/pdf_packed_streams.h"
#include "document/pdf_page.h"
#include "sdk/pdf_text.h"
#include "streams/ps_file_parser_stream.h"
#include "sdk/ps_fz_context.h"
#include "streams/ps_stream.h"
#include "sdk/ps_log.h"
#include "sdk/ps_walk_guard.h"

#include <array>
#include <cstdio>
#include <cstring>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace {

constexpr const char* kSaveFunction = "CPdfDoc::save_to_stream";
// Fewer, larger writes for the signed copy, which is digested on the way.
constexpr std::size_t kSignedWriteBuffer = std::size_t{1} << 20;

// Digests the signed copy as it is written, and sends each complete part of
// it on to the disk, so the sync before the rename finds little left.
struct SignedCopyTap final : CPsWriteTap {
    static constexpr std::int64_t kPart = std::int64_t{8} << 20;
    SignedCopyTap(CPdfSignDigestTap& digest, CPsFileParserStream& file) noexcept
        : digest(digest)
        , file(file)
    {
    }
    void written(std::int64_t offset, const std::uint8_t* data, std::size_t size) noexcept override
    {
        digest.written(offset, data, size);
        // The bytes before offset are in the file already.
        if (offset - started >= kPart) {
            file.start_writeback(started, offset - started);
            started = offset;
        }
    }
    CPdfSignDigestTap& digest;
    CPsFileParserStream& file;
    std::int64_t started = 0;
};

// Whether obj holds the empty name, indirect objects not followed.
bool holds_empty_name(fz_context* ctx, pdf_obj* obj, int depth = 0)
{
    if (!obj || pdf_is_indirect(ctx, obj) || depth > 200)
        return false;
    if (pdf_is_name(ctx, obj))
        return pdf_to_name(ctx, obj)[0] == '\0';
    if (pdf_is_array(ctx, obj)) {
        const int n = pdf_array_len(ctx, obj);
        for (int i = 0; i < n; ++i)
            if (holds_empty_name(ctx, pdf_array_get(ctx, obj, i), depth + 1))
                return true;
    } else if (pdf_is_dict(ctx, obj)) {
        const int n = pdf_dict_len(ctx, obj);
        for (int i = 0; i < n; ++i)
            if (holds_empty_name(ctx, pdf_dict_get_key(ctx, obj, i), depth + 1) ||
                holds_empty_name(ctx, pdf_dict_get_val(ctx, obj, i), depth + 1))
                return true;
    }
    return false;
}

// MuPDF's compact printer runs the empty name into the token after it
// ("/ 15 0 R" becomes "/15 0 R"); its spaced form keeps them apart.
bool update_holds_empty_name(fz_context* ctx, pdf_document* doc)
{
    const int count = pdf_xref_len(ctx, doc);
    for (int num = 1; num < count; ++num) {
        if (!pdf_xref_is_incremental(ctx, doc, num))
            continue;
        pdf_obj* obj = pdf_load_object(ctx, doc, num);
        const bool found = holds_empty_name(ctx, obj);
        pdf_drop_obj(ctx, obj);
        if (found)
            return true;
    }
    return false;
}

struct OutputHold {
    fz_context* ctx;
    fz_output* out;
    OutputHold(fz_context* c, fz_output* o) noexcept : ctx(c), out(o) {}
    OutputHold(const OutputHold&) = delete;
    OutputHold& operator=(const OutputHold&) = delete;
    ~OutputHold() { fz_drop_output(ctx, out); }
};

// Whether the document has signature fields: the form says signatures
// exist, or a field (or one of its kids) is a signature field.
bool has_signature_fields(fz_context* ctx, pdf_document* doc)
{
    constexpr int kSignaturesExist = 1;
    pdf_obj* form = fz_guard(ctx, kSaveFunction, kPdfErrorWriteDocument, [&]() noexcept {
        return pdf_dict_getp(ctx, pdf_trailer(ctx, doc), "Root/AcroForm");
    });
    if (!form)
        return false;
    if (fz_guard(ctx, kSaveFunction, kPdfErrorWriteDocument,
                 [&]() noexcept { return pdf_dict_get_int(ctx, form, PDF_NAME(SigFlags)) & kSignaturesExist; }))
        return true;
    CPsWalkGuard guard;
    std::vector<pdf_obj*> pending{form};
    while (!pending.empty()) {
        pdf_obj* node = pending.back();
        pending.pop_back();
        if (!guard.first_visit(node))
            continue;
        const bool signature = fz_guard(ctx, kSaveFunction, kPdfErrorWriteDocument, [&]() noexcept {
            return pdf_name_eq(ctx, pdf_dict_get(ctx, node, PDF_NAME(FT)), PDF_NAME(Sig)) != 0;
        });
        if (signature)
            return true;
        const int count = fz_guard(ctx, kSaveFunction, kPdfErrorWriteDocument, [&]() noexcept {
            pdf_obj* kids = pdf_dict_get(ctx, node, node == form ? PDF_NAME(Fields) : PDF_NAME(Kids));
            return pdf_is_array(ctx, kids) ? pdf_array_len(ctx, kids) : 0;
        });
        for (int i = 0; i < count; ++i) {
            pdf_obj* kid = fz_guard(ctx, kSaveFunction, kPdfErrorWriteDocument, [&]() noexcept -> pdf_obj* {
                pdf_obj* k = pdf_array_get(ctx, pdf_dict_get(ctx, node, node == form ? PDF_NAME(Fields) : PDF_NAME(Kids)), i);
                k = pdf_resolve_indirect_chain(ctx, k);
                return pdf_is_dict(ctx, k) ? k : nullptr;
            });
            if (kid)
                pending.push_back(kid);
        }
    }
    return false;
}

// Drops a MuPDF object held across engine calls.
struct ObjectHold {
    fz_context* ctx;
    pdf_obj* obj = nullptr;
    explicit ObjectHold(fz_context* c) noexcept : ctx(c) {}
    ObjectHold(const ObjectHold&) = delete;
    ObjectHold& operator=(const ObjectHold&) = delete;
    ~ObjectHold() { pdf_drop_obj(ctx, obj); }
};

// A full save whose strings and streams go through a custom handler's
// procedures, under the dictionary its update procedure fills.
void write_custom_encrypted(CPdfDoc& owner, fz_context* ctx, pdf_document* doc, CPdfCustomSecurityHandler& handler,
                            bool from_file, PdfSaveFlags flags, int version, CPdfPackedStreams* packs, fz_output* out)
{
    ObjectHold id(ctx);
    pdf_obj* existing = nullptr;
    int replaced = 0;
    int metadata = 0;
    fz_guard(ctx, kSaveFunction, kPdfErrorWriteDocument, [&]() noexcept {
        pdf_obj* trailer = pdf_trailer(ctx, doc);
        existing = pdf_dict_get(ctx, trailer, PDF_NAME(Encrypt));
        replaced = pdf_is_indirect(ctx, existing) ? pdf_to_num(ctx, existing) : 0;
        pdf_obj* stream = pdf_dict_getp(ctx, trailer, "Root/Metadata");
        metadata = pdf_is_indirect(ctx, stream) ? pdf_to_num(ctx, stream) : 0;
        // The handler's keys may come from the identifier: it is fixed
        // before anything is written, a new random one for a file without.
        pdf_obj* own = pdf_dict_get(ctx, trailer, PDF_NAME(ID));
        if (pdf_is_array(ctx, own) && pdf_array_len(ctx, own) == 2) {
            id.obj = pdf_deep_copy_obj(ctx, own);
            return;
        }
        std::uint8_t bytes[16];
        fz_memrnd(ctx, bytes, sizeof bytes);
        id.obj = pdf_new_array(ctx, doc, 2);
        pdf_array_push_string(ctx, id.obj, reinterpret_cast<const char*>(bytes), sizeof bytes);
        pdf_array_push_string(ctx, id.obj, reinterpret_cast<const char*>(bytes), sizeof bytes);
    });
    if (metadata > 0 && handler.is_metadata_encrypted())
        metadata = 0;
    ObjectHold encrypt(ctx);
    encrypt.obj = handler.make_encrypt_dict(owner, ctx, doc, existing, id.obj);
    CPdfCreator creator(ctx, doc, from_file, flags, version);
    creator.set_packed_streams(packs);
    creator.set_custom_encryption({&handler, encrypt.obj, id.obj, metadata, replaced});
    creator.write(out);
}

struct CryptHold {
    fz_context* ctx;
    pdf_crypt* crypt = nullptr;
    explicit CryptHold(fz_context* c) noexcept : ctx(c) {}
    CryptHold(const CryptHold&) = delete;
    CryptHold& operator=(const CryptHold&) = delete;
    ~CryptHold() { pdf_drop_crypt(ctx, crypt); }
};

// A full save under a new AES-256 encryption through the engine's writer,
// whose stream encryption uses the processor's AES instructions. The
// dictionary holds what MuPDF's writer would write for the same options.
void write_new_aes256(fz_context* ctx, pdf_document* doc, const pdf_write_options& options, bool from_file,
                      PdfSaveFlags flags, int version, CPdfPackedStreams* packs, fz_output* out)
{
    ObjectHold id(ctx);
    ObjectHold encrypt(ctx);
    CryptHold crypt(ctx);
    int replaced = 0;
    fz_guard(ctx, kSaveFunction, kPdfErrorWriteDocument, [&]() noexcept {
        pdf_obj* trailer = pdf_trailer(ctx, doc);
        pdf_obj* existing = pdf_dict_get(ctx, trailer, PDF_NAME(Encrypt));
        replaced = pdf_is_indirect(ctx, existing) ? pdf_to_num(ctx, existing) : 0;
        pdf_obj* own = pdf_dict_get(ctx, trailer, PDF_NAME(ID));
        if (pdf_is_array(ctx, own) && pdf_array_len(ctx, own) == 2) {
            id.obj = pdf_deep_copy_obj(ctx, own);
        } else {
            std::uint8_t bytes[16];
            fz_memrnd(ctx, bytes, sizeof bytes);
            id.obj = pdf_new_array(ctx, doc, 2);
            pdf_array_push_string(ctx, id.obj, reinterpret_cast<const char*>(bytes), sizeof bytes);
            pdf_array_push_string(ctx, id.obj, reinterpret_cast<const char*>(bytes), sizeof bytes);
        }
        crypt.crypt = pdf_new_encrypt(ctx, options.opwd_utf8, options.upwd_utf8, id.obj, options.permissions,
                                      PDF_ENCRYPT_AES_256);
        pdf_crypt* k = crypt.crypt;
        pdf_obj* dict = encrypt.obj = pdf_new_dict(ctx, doc, 12);
        pdf_dict_put_name(ctx, dict, PDF_NAME(Filter), "Standard");
        pdf_dict_put_int(ctx, dict, PDF_NAME(R), pdf_crypt_revision(ctx, k));
        pdf_dict_put_int(ctx, dict, PDF_NAME(V), pdf_crypt_version(ctx, k));
        pdf_dict_put_int(ctx, dict, PDF_NAME(Length), pdf_crypt_length(ctx, k));
        pdf_dict_put_int(ctx, dict, PDF_NAME(P), pdf_crypt_permissions(ctx, k));
        pdf_obj* filters = pdf_dict_put_dict(ctx, dict, PDF_NAME(CF), 1);
        pdf_obj* standard = pdf_dict_put_dict(ctx, filters, PDF_NAME(StdCF), 3);
        pdf_dict_put_name(ctx, standard, PDF_NAME(AuthEvent), "DocOpen");
        pdf_dict_put(ctx, standard, PDF_NAME(CFM), PDF_NAME(AESV3));
        pdf_dict_put_int(ctx, standard, PDF_NAME(Length), 32);
        pdf_dict_put(ctx, dict, PDF_NAME(StmF), PDF_NAME(StdCF));
        pdf_dict_put(ctx, dict, PDF_NAME(StrF), PDF_NAME(StdCF));
        pdf_dict_put_string(ctx, dict, PDF_NAME(O), reinterpret_cast<const char*>(pdf_crypt_owner_password(ctx, k)), 48);
        pdf_dict_put_string(ctx, dict, PDF_NAME(U), reinterpret_cast<const char*>(pdf_crypt_user_password(ctx, k)), 48);
        pdf_dict_put_string(ctx, dict, PDF_NAME(OE), reinterpret_cast<const char*>(pdf_crypt_owner_encryption(ctx, k)), 32);
        pdf_dict_put_string(ctx, dict, PDF_NAME(UE), reinterpret_cast<const char*>(pdf_crypt_user_encryption(ctx, k)), 32);
        pdf_dict_put_string(ctx, dict, PDF_NAME(Perms),
                            reinterpret_cast<const char*>(pdf_crypt_permissions_encryption(ctx, k)), 16);
        if (!pdf_crypt_encrypt_metadata(ctx, k))
            pdf_dict_put_bool(ctx, dict, PDF_NAME(EncryptMetadata), 0);
    });
    CPdfCreator creator(ctx, doc, from_file, flags, version);
    creator.set_packed_streams(packs);
    creator.set_new_encryption({crypt.crypt, encrypt.obj, id.obj, replaced});
    creator.write(out);
}

// After a signed update was written to signed (whose first bytes are the
// file MuPDF read), the document goes on from that file: the update's
// objects become the file's newest revision, so the next update, another
// signature among them, goes after the first signature's bytes and leaves
// them as they are. The signature's value object takes the range and
// signature written into the file. False, nothing changed, when the update
// cannot be read back.
bool continue_from_signed(fz_context* ctx, pdf_document* doc, CPsParserStream& signed_file, int value_num,
                          const std::array<std::int64_t, 4>& byte_range, const std::vector<std::uint8_t>& contents)
{
    if (doc->num_incremental_sections != 1 || doc->num_xref_sections < 2)
        return false;
    fz_stream* reader = nullptr;
    try {
        reader = signed_file.open_reader(ctx);
    } catch (...) {
        return false;
    }
    pdf_document* written = nullptr;
    const bool read = fz_attempt(ctx, [&]() noexcept {
        written = pdf_open_document_with_stream(ctx, reader);
        if (pdf_was_repaired(ctx, written))
            fz_throw(ctx, FZ_ERROR_GENERIC, "the signed update does not read back");
        // Where the update put each of its objects, for readers of the
        // file's bytes (the engine's writer copies some verbatim).
        for (pdf_xref_subsec* sub = doc->xref_sections[0].subsec; sub; sub = sub->next)
            for (int i = 0; i < sub->len; ++i) {
                pdf_xref_entry& entry = sub->table[i];
                if (entry.type != 'n')
                    continue;
                const pdf_xref_entry* placed = pdf_get_xref_entry_no_null(ctx, written, sub->start + i);
                if (placed->type != 'n' || placed->ofs <= 0)
                    fz_throw(ctx, FZ_ERROR_GENERIC, "an updated object is not in the signed update");
            }
    });
    if (!read) {
        fz_attempt(ctx, [&]() noexcept { pdf_drop_document(ctx, written); });
        fz_drop_stream(ctx, reader);
        return false;
    }
    const bool patched = fz_attempt(ctx, [&]() noexcept {
        pdf_obj* value = pdf_load_object(ctx, doc, value_num);
        fz_try(ctx)
        {
            pdf_obj* range = pdf_dict_put_array(ctx, value, PDF_NAME(ByteRange), 4);
            for (const std::int64_t number : byte_range)
                pdf_array_push_int(ctx, range, number);
            pdf_dict_put_drop(ctx, value, PDF_NAME(Contents),
                              pdf_new_string(ctx, reinterpret_cast<const char*>(contents.data()), contents.size()));
        }
        fz_always(ctx) { pdf_drop_obj(ctx, value); }
        fz_catch(ctx) { fz_rethrow(ctx); }
        for (pdf_xref_subsec* sub = doc->xref_sections[0].subsec; sub; sub = sub->next)
            for (int i = 0; i < sub->len; ++i) {
                pdf_xref_entry& entry = sub->table[i];
                if (entry.type != 'n')
                    continue;
                // Parsing a stream object finds where its data starts.
                const bool stream = pdf_obj_num_is_stream(ctx, written, sub->start + i) != 0;
                const pdf_xref_entry* placed = pdf_get_xref_entry_no_null(ctx, written, sub->start + i);
                entry.ofs = placed->ofs;
                entry.gen = placed->gen;
                if (stream)
                    entry.stm_ofs = placed->stm_ofs;
            }
        doc->file_size = written->file_size;
        doc->startxref = written->startxref;
        pdf_drop_document(ctx, written);
    });
    if (!patched) {
        fz_attempt(ctx, [&]() noexcept { pdf_drop_document(ctx, written); });
        fz_drop_stream(ctx, reader);
        return false;
    }
    // The update is now the file's: changes from here open a new one.
    fz_drop_stream(ctx, doc->file);
    doc->file = reader;
    doc->num_incremental_sections = 0;
    return true;
}

} // namespace

bool CPdfDoc::can_append()
{
    // MuPDF writes an update only over the bytes it read, once; a repaired
    // file, changed encryption or an earlier save need everything written.
    return _base && fz_guard(_ctx, kSaveFunction, kPdfErrorWriteDocument,
                             [&]() noexcept { return pdf_can_be_saved_incrementally(_ctx, _doc) != 0; });
}

void CPdfDoc::require_full_save()
{
    _base.reset();
    set_flags(flags() | kDocNeedsFullSave);
}

void CPdfDoc::save_to_stream(CPsParserStream& target, PdfSaveFlags flags)
{
    if (page_count() <= 0)
        KV_PDF_RAISE(kSaveFunction, kPdfErrorInvalidDocument);
    // A locked document's strings and streams are still ciphertext.
    if (_locked)
        KV_PDF_RAISE(kSaveFunction, kPdfErrorInvalidPassword);
    CPdfCustomSecurityHandler* custom = custom_handler();
    if (custom)
        custom->require_encryption();
    // Page objects changed since their last write-back go into the file.
    flush_page_contents();
    // Only the engine's writer encrypts through a custom handler's
    // procedures, and only whole files: MuPDF's would write an update in
    // plain text under the filter's dictionary.
    const bool incremental = !(flags & kSaveFull) && !custom && can_append();
    // A file MuPDF read by repairing it still takes an update when its
    // original bytes end in an intact section.
    const bool own_append = !(flags & kSaveFull) && !incremental && can_append_own();
    // Rewriting a signed file would break its signatures: only an update
    // may be added to it.
    if (!(flags & kSaveFull) && !incremental && !own_append && _source && has_signature_fields(_ctx, _doc))
        KV_PDF_RAISE(kSaveFunction, kPdfErrorWriteDocument);
    const bool onto_base = (incremental || own_append) && &target == _base.get();
    // The document reads its unloaded objects from its source: those bytes
    // must stay as they are.
    if (&target == _source.get() && !onto_base)
        KV_PDF_RAISE(kSaveFunction, kPdfErrorWriteDocument);
    emit_doc_event(kEventDocWillSave);
    const bool needed_save = (this->flags() & kDocNeedsSave) != 0;
    // Into an empty target MuPDF's incremental writer copies the source
    // itself; one it finds filled it reads back whole to compare first.
    if (!onto_base && !own_append && !target.truncate(0))
        KV_PDF_RAISE(kSaveFunction, kPdfErrorWriteDocument);
    if (own_append) {
        append_update(target, onto_base);
        if (!target.flush())
            KV_PDF_RAISE(kSaveFunction, kPdfErrorWriteDocument);
        // As after MuPDF's update: the next save writes everything.
        _base.reset();
        _direct_flags |= kDocNeedsFullSave;
        if (!needed_save)
            set_flags(this->flags() & ~kDocNeedsSave);
        emit_doc_event(kEventDocDidSave);
        return;
    }

    const int version = get_version();
    if ((version >= 10 && version <= 17) || version == 20)
        _doc->version = version;
    const int writer_version = fz_guard(_ctx, kSaveFunction, kPdfErrorWriteDocument, [&]() noexcept { return pdf_version(_ctx, _doc); });

    fz_output* out = target.open_writer(_ctx);
    OutputHold hold(_ctx, out);
    bool written = false;
    if (custom) {
        write_custom_encrypted(*this, _ctx, _doc, *custom, _source != nullptr, flags, writer_version, &_packed_streams, out);
        written = fz_guard(_ctx, kSaveFunction, kPdfErrorWriteDocument, [&]() noexcept {
            fz_close_output(_ctx, out);
            return true;
        });
    } else if (_security_set) {
        // A new encryption, or none: MuPDF's writer encrypts every string
        // and stream with the handler's method and passwords.
        pdf_write_options options = pdf_default_write_options;
        struct Cleansed {
            pdf_write_options& options;
            ~Cleansed()
            {
                explicit_bzero(options.opwd_utf8, sizeof options.opwd_utf8);
                explicit_bzero(options.upwd_utf8, sizeof options.upwd_utf8);
            }
        } cleansed{options};
        if (CPdfStandardSecurityHandler* standard = standard_handler())
            standard->fill_write_options(options);
        else
            options.do_encrypt = PDF_ENCRYPT_NONE;
        if (options.do_encrypt == PDF_ENCRYPT_AES_256) {
            write_new_aes256(_ctx, _doc, options, _source != nullptr, flags, writer_version, &_packed_streams, out);
            written = fz_attempt(_ctx, [&]() noexcept { fz_close_output(_ctx, out); });
        } else {
            written = fz_attempt(_ctx, [&]() noexcept {
                pdf_write_document(_ctx, _doc, out, &options);
                fz_close_output(_ctx, out);
            });
        }
    } else if (!incremental) {
        CPdfCreator creator(_ctx, _doc, _source != nullptr, flags, writer_version);
        creator.set_packed_streams(&_packed_streams);
        creator.write(out);
        written = fz_guard(_ctx, kSaveFunction, kPdfErrorWriteDocument, [&]() noexcept {
            fz_close_output(_ctx, out);
            return true;
        });
    } else {
        pdf_write_options options = pdf_default_write_options;
        options.do_incremental = 1;
        written = fz_attempt(_ctx, [&]() noexcept {
            options.do_pretty = update_holds_empty_name(_ctx, _doc);
            pdf_write_document(_ctx, _doc, out, &options);
            fz_close_output(_ctx, out);
        });
    }
    _packed_streams.end_save();
    if (!written || !target.flush())
        KV_PDF_RAISE(kSaveFunction, kPdfErrorWriteDocument);
    // MuPDF places a second update at the end of the bytes it read, over
    // the first one: after any save the next one is full, and the flags
    // say so.
    _base.reset();
    _direct_flags |= kDocNeedsFullSave;

    if (!needed_save)
        set_flags(this->flags() & ~kDocNeedsSave);
    emit_doc_event(kEventDocDidSave);
}

void CPdfDoc::save_to_file(const std::string& path, PdfSaveFlags flags)
{
    // Written beside the target and renamed over it only when complete, so
    // a failed save leaves the old file as it was.
    std::string temp = path + ".XXXXXX";
    const int fd = mkstemp(temp.data());
    if (fd < 0)
        KV_PDF_RAISE("CPdfDoc::save_to_file", kPdfErrorFileNotFound);
    struct stat existing {};
    fchmod(fd, ::stat(path.c_str(), &existing) == 0 ? (existing.st_mode & 07777) : 0644);
    auto file = std::make_shared<CPsFileParserStream>(fd);
    try {
        save_to_stream(*file, flags);
    } catch (...) {
        file.reset();
        ::unlink(temp.c_str());
        throw;
    }
    file.reset();
    if (std::rename(temp.c_str(), path.c_str()) != 0) {
        ::unlink(temp.c_str());
        KV_PDF_RAISE("CPdfDoc::save_to_file", kPdfErrorWriteDocument);
    }
}

bool CPdfDoc::Save(const char16_t* path, PdfSaveFlags save_flags)
{
    if (!path)
        KV_PDF_RAISE("CPdfDoc::Save", kPdfErrorMalformedInput);
    save_to_file(to_utf8_bytestring(path), save_flags);
    return true;
}

bool CPdfDoc::SaveToStream(PsStream* stream, PdfSaveFlags flags)
{
    if (!stream)
        KV_PDF_RAISE("CPdfDoc::SaveToStream", kPdfErrorMalformedInput);
    CPsParserStream* bytes = CPsStream::cast_to_basic(stream)->get_stream();
    if (!bytes)
        KV_PDF_RAISE("CPdfDoc::SaveToStream", kPdfErrorWriteDocument);
    save_to_stream(*bytes, flags);
    return true;
}

void CPdfDoc::sign_to_file(const std::string& path, CPdfBaseDigSigCore& signature)
{
    constexpr const char* kFunction = "CPdfDoc::sign_to_file";
    // MuPDF's writer would encrypt the signature's Contents along with the
    // other strings, which no reader accepts.
    if (_security_set || (_doc && _doc->crypt) || custom_handler())
        KV_PDF_RAISE(kFunction, kPdfErrorNotImplemented);
    if (page_count() <= 0)
        KV_PDF_RAISE(kFunction, kPdfErrorInvalidDocument);
    flush_page_contents();
    const bool incremental = can_append();
    // Writing a signed document whole would leave its earlier signatures
    // over bytes that are gone.
    if (!incremental && has_signature_fields(_ctx, _doc))
        KV_PDF_RAISE(kFunction, kPdfErrorWriteDocument);
    CPdfDigSigWidget widget(_ctx, _doc);
    const int value_num = widget.init(signature);
    if (value_num <= 0)
        KV_PDF_RAISE(kFunction, kPdfErrorInvalidDigSig);

    // Written beside the target and renamed over it only once signed.
    std::string temp = path + ".XXXXXX";
    const int fd = mkstemp(temp.data());
    if (fd < 0)
        KV_PDF_RAISE(kFunction, kPdfErrorFileNotFound);
    fchmod(fd, 0644);
    auto file = std::make_shared<CPsFileParserStream>(fd);
    std::array<std::int64_t, 4> byte_range{};
    std::vector<std::uint8_t> contents;
    const int full_save_before = _direct_flags & kDocNeedsFullSave;
    // MuPDF moves it to the update it writes.
    const std::int64_t startxref_before = _doc->startxref;
    try {
        std::int64_t update_start = 0;
        if (incremental) {
            // MuPDF's writer copies the original bytes into the empty file
            // itself before the update; their blocks are taken in one go
            // rather than page by page as the copy grows the file.
            update_start = _base->get_size();
            file->reserve(update_start);
        } else {
            ps_log(PsLogLevel::Warning, "the document takes no update: the signed copy is written whole");
        }
        // Digested as it is written: the copy is read once, for writing.
        CPdfSignDigestTap digest(signature.stream_digest());
        SignedCopyTap tap{digest, *file};
        fz_output* out = file->open_writer(_ctx, &tap, kSignedWriteBuffer);
        OutputHold hold(_ctx, out);
        pdf_write_options options = pdf_default_write_options;
        options.do_incremental = incremental ? 1 : 0;
        const bool written = fz_attempt(_ctx, [&]() noexcept {
            options.do_pretty = update_holds_empty_name(_ctx, _doc);
            pdf_write_document(_ctx, _doc, out, &options);
            fz_close_output(_ctx, out);
        });
        // Reads below see the written bytes; the one sync to disk comes
        // once the file is signed.
        if (!written)
            KV_PDF_RAISE(kFunction, kPdfErrorWriteDocument);

        const std::int64_t value_at = find_object_offset(*file, update_start, value_num);
        if (value_at < 0)
            KV_PDF_RAISE(kFunction, kPdfErrorSignatureByteRange);
        const CPdfSignaturePlaces places = find_signature_places(*file, value_at);
        const std::int64_t size = file->get_size();
        const std::int64_t tail = size - places.contents_end;

        std::array<char, 96> numbers{};
        const int length = std::snprintf(numbers.data(), numbers.size(), "0 %lld %lld %lld",
                                         static_cast<long long>(places.contents_start),
                                         static_cast<long long>(places.contents_end), static_cast<long long>(tail));
        if (length <= 0 || length > places.byte_range_width)
            KV_PDF_RAISE(kFunction, kPdfErrorSignatureByteRange);
        // Padded with spaces to the placeholder's width.
        std::vector<std::uint8_t> range_text(static_cast<std::size_t>(places.byte_range_width), ' ');
        std::memcpy(range_text.data(), numbers.data(), static_cast<std::size_t>(length));
        if (!file->write_at(places.byte_range_start, range_text.data(), range_text.size()))
            KV_PDF_RAISE(kFunction, kPdfErrorReadSignature);

        const std::int64_t digits = places.contents_end - places.contents_start - 2;
        CPdfSignInput input;
        input.ranges.push_back({file.get(), 0, static_cast<std::size_t>(places.contents_start), nullptr});
        input.ranges.push_back({file.get(), places.contents_end, static_cast<std::size_t>(tail), nullptr});
        // Only bytes before the first patched one are as they were written.
        input.digest_state = digest.state_before(std::min(places.byte_range_start, places.contents_start), input.digested);
        const std::vector<std::uint8_t> der = signature.sign_stamped(input, static_cast<std::size_t>(digits / 2));
        if (der.empty() || static_cast<std::int64_t>(der.size()) * 2 > digits)
            KV_PDF_RAISE(kFunction, kPdfErrorOutOfMemory);
        std::vector<std::uint8_t> hex(static_cast<std::size_t>(digits), '0');
        static constexpr char kHex[] = "0123456789ABCDEF";
        for (std::size_t i = 0; i < der.size(); ++i) {
            hex[2 * i] = static_cast<std::uint8_t>(kHex[der[i] >> 4]);
            hex[2 * i + 1] = static_cast<std::uint8_t>(kHex[der[i] & 15]);
        }
        if (!file->write_at(places.contents_start + 1, hex.data(), hex.size()) || !file->flush())
            KV_PDF_RAISE(kFunction, kPdfErrorReadSignature);
        byte_range = {0, places.contents_start, places.contents_end, tail};
        contents = der;
        contents.resize(static_cast<std::size_t>(digits / 2), 0);
    } catch (...) {
        // No file, so no field: the document takes the next update over
        // the same bytes as before.
        file.reset();
        ::unlink(temp.c_str());
        _doc->startxref = startxref_before;
        widget.remove();
        throw;
    }
    if (std::rename(temp.c_str(), path.c_str()) != 0) {
        file.reset();
        ::unlink(temp.c_str());
        _doc->startxref = startxref_before;
        widget.remove();
        KV_PDF_RAISE(kFunction, kPdfErrorFileNotFound);
    }
    // The next signature goes on top of this one.
    if (incremental && continue_from_signed(_ctx, _doc, *file, value_num, byte_range, contents)) {
        _source = file;
        _base = std::move(file);
        _direct_flags = (_direct_flags & ~kDocNeedsFullSave) | full_save_before;
    } else {
        // MuPDF would put a second update over the first one's bytes.
        _base.reset();
        _direct_flags |= kDocNeedsFullSave;
        ps_log(PsLogLevel::Warning, "the signed document takes no further update");
    }
}
