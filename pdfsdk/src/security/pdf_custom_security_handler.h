// CPdfCustomSecurityHandler: an encryption filter of the caller's own. Every
// decision and every byte of decryption goes to the caller's procedures,
// each called with the user data the handler was made with. MuPDF knows no
// foreign filters: a document encrypted with one is read with its trailer's
// Encrypt key hidden from MuPDF, and every object is then decrypted here
// through the procedures before anything else reads it.
#ifndef KESTROVA_PDFSDK_PDF_CUSTOM_SECURITY_HANDLER_H
#define KESTROVA_PDFSDK_PDF_CUSTOM_SECURITY_HANDLER_H

#include "api/pdf_interface_defaults.h"

#include <mupdf/pdf.h>

#include <cstdint>
#include <string>
#include <vector>

class CPdfDoc;

class CPdfCustomSecurityHandler final : public CPdfCustomSecurityHandlerBase {
public:
    // The largest decrypted or encrypted string or stream a procedure may
    // ask for.
    static constexpr int kMaxDecryptedSize = 256 * 1024 * 1024;

    CPdfCustomSecurityHandler(std::u16string filter, void* client_data);
    // Runs the destroy procedure once: the last reference is gone.
    ~CPdfCustomSecurityHandler();
    CPdfCustomSecurityHandler(const CPdfCustomSecurityHandler&) = delete;
    CPdfCustomSecurityHandler& operator=(const CPdfCustomSecurityHandler&) = delete;

    int GetFilter(char16_t* buffer, int len) override;
    void Destroy() override;
    bool SetAuthorizationData(void* data) override;
    void SetDestroyProc(PdfSecurityDestroyProc proc) override;
    void SetSetAuthoziationDataProc(PdfSecuritySetAuthorizationDataProc proc) override;
    void SetOnInitProc(PdfSecurityOnInitProc proc) override;
    void SetGetPermissionsProc(PdfSecurityGetPermissionsProc proc) override;
    void SetIsMetadataEncryptedProc(PdfSecurityIsMetadataEncryptedProc proc) override;
    void SetUpdateEncryptDictProc(PdfSecurityUpdateEncryptDictProc proc) override;
    void SetAuthorizeOwnerProc(PdfSecurityAuthorizeOwnerProc proc) override;
    void SetGetDecryptSizeProc(PdfSecurityGetDecryptSizeProc proc) override;
    void SetDecryptContentProc(PdfSecurityDecryptContentProc proc) override;
    void SetGetEncryptSizeProc(PdfSecurityGetEncryptSizeProc proc) override;
    void SetEncryptContentProc(PdfSecurityEncryptContentProc proc) override;

    // Before a first check: the authorisation is cleared (the procedure,
    // when set, is called with null).
    void reset();
    // Whether the document can be opened with the current authorisation;
    // raises 3 without an on-init procedure.
    bool on_init(CPdfDoc& doc, pdf_obj* trailer);
    // Owner rights; raises 3 without the procedure.
    bool authorize_owner();
    // The permission bits as in P; raises 3 without the procedure.
    int permissions();
    // True unless the procedure says metadata stays in the clear.
    bool is_metadata_encrypted();
    // Raises 3 without both decrypt procedures.
    void require_decryption() const;
    // Decrypts every object of doc in place (object streams first), except
    // the objects listed in skip (the encryption dictionary, metadata in the
    // clear). Signature contents stay as they are. Raises 3 when a
    // procedure reports a size outside its buffer, 31 when MuPDF fails.
    // index_object_streams: the cross-reference data was rebuilt, and the
    // members of the decrypted object streams are found again before the
    // other objects are walked.
    void decrypt_document(fz_context* ctx, pdf_document* doc, const std::vector<int>& skip,
                          bool index_object_streams = false);

    // Raises 3 without both encrypt procedures.
    void require_encryption() const;
    // The encryption of src for object num through the procedures; false
    // when a procedure answers a size outside its buffer, or nothing for a
    // source of some bytes.
    bool encrypt_bytes(int num, int gen, const std::uint8_t* src, std::size_t size, std::vector<std::uint8_t>& out);
    // Encrypts every string of obj, a direct object tree the writer holds
    // for object num, in place; signature contents stay as they are.
    // Raises 3 when a procedure answers outside its buffer.
    void encrypt_strings(fz_context* ctx, pdf_obj* obj, int num, int gen);
    // The Encrypt dictionary a save writes: a copy of existing when it
    // names this filter, else a new one naming it; the update procedure,
    // when set, then fills it for the file identifier id. The caller owns
    // the result.
    pdf_obj* make_encrypt_dict(CPdfDoc& doc, fz_context* ctx, pdf_document* pdf, pdf_obj* existing, pdf_obj* id);

    // Same-length rename of the trailer's "/Encrypt" key in the bytes of a
    // file (stream data skipped), so that MuPDF reads it as unencrypted;
    // false when the file has no such key.
    // last: set to the offset just past the last key renamed.
    static bool hide_encrypt_key(std::vector<std::uint8_t>& bytes, std::size_t* last = nullptr);
    // The trailer's entry under the hidden name, back under Encrypt.
    static void restore_encrypt_key(fz_context* ctx, pdf_document* doc);
    // A trailer MuPDF rebuilt while opening takes only the keys it knows:
    // the value written after the last hidden key (value, the file's bytes
    // from there) goes under Encrypt when the trailer has none.
    static void recover_encrypt_entry(fz_context* ctx, pdf_document* doc, const std::vector<std::uint8_t>& value);
    // The hidden key as a MuPDF name.
    static constexpr const char* kHiddenEncryptKey = "KvCrypt";

private:
    // The decryption of src, or false when a procedure answers outside its
    // buffer. Every procedure call happens outside MuPDF's try blocks.
    bool decrypt_bytes(int num, int gen, const std::uint8_t* src, std::size_t size, std::vector<std::uint8_t>& out);
    // Either direction: the size procedure's bound, then the content
    // procedure's bytes, both checked against the buffer.
    template <class SizeProc, class ContentProc>
    bool transform_bytes(SizeProc size_proc, ContentProc content_proc, int num, int gen, const std::uint8_t* src,
                         std::size_t size, std::vector<std::uint8_t>& out);
    // Replaces every string of the direct tree obj (object num) by its
    // transform; values under "Contents" of a signature dictionary stay.
    void transform_strings(fz_context* ctx, pdf_obj* obj, int num, int gen, bool encrypt);

    std::u16string _filter;
    void* _client_data = nullptr;
    PdfSecurityDestroyProc _destroy = nullptr;
    PdfSecuritySetAuthorizationDataProc _set_authorization_data = nullptr;
    PdfSecurityOnInitProc _on_init = nullptr;
    PdfSecurityGetPermissionsProc _get_permissions = nullptr;
    PdfSecurityIsMetadataEncryptedProc _is_metadata_encrypted = nullptr;
    PdfSecurityUpdateEncryptDictProc _update_encrypt_dict = nullptr;
    PdfSecurityAuthorizeOwnerProc _authorize_owner = nullptr;
    PdfSecurityGetDecryptSizeProc _get_decrypt_size = nullptr;
    PdfSecurityDecryptContentProc _decrypt_content = nullptr;
    PdfSecurityGetEncryptSizeProc _get_encrypt_size = nullptr;
    PdfSecurityEncryptContentProc _encrypt_content = nullptr;
};

#endif // KESTROVA_PDFSDK_PDF_CUSTOM_SECURITY_HANDLER_H
