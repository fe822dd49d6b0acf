// CPdfStandardSecurityHandler: the password handler ("Standard" filter).
// Made by the root, or read from an opened document's encryption; a
// document that holds one for saving writes the file encrypted with its
// passwords and parameters. Passwords are wiped from memory when replaced
// and when the handler goes.
#ifndef KESTROVA_PDFSDK_PDF_SECURITY_HANDLER_H
#define KESTROVA_PDFSDK_PDF_SECURITY_HANDLER_H

#include "api/pdf_interface_defaults.h"

#include <mupdf/pdf.h>

#include <string>

class CPdfStandardSecurityHandler final : public CPdfStandardSecurityHandlerBase {
public:
    enum : int { kParamsSet = 1, kUserSet = 2, kOwnerSet = 4 };
    // The eight permission bits of P, and the reserved bits set beside them.
    static constexpr int kPermissionBits = 0xF3C;
    static constexpr int kReservedBits = static_cast<int>(0xFFFFF0C0u);

    CPdfStandardSecurityHandler() = default;
    ~CPdfStandardSecurityHandler();
    CPdfStandardSecurityHandler(const CPdfStandardSecurityHandler&) = delete;
    CPdfStandardSecurityHandler& operator=(const CPdfStandardSecurityHandler&) = delete;

    // Parameters as the opened document's encryption holds them;
    // empty_user_fails: the file needed a password to open; owner_unlocked:
    // the password that opened it is the owner's.
    void init_from_crypt(fz_context* ctx, pdf_document* doc, bool empty_user_fails, bool owner_unlocked);
    // Owner rights were proven (a new handler has them: it has no dictionary).
    void set_owner_unlocked() noexcept { _owner_unlocked = true; }
    // The passwords set to open the document were accepted: they are wiped,
    // and the file's own encryption stays for saving.
    void settle_opened(bool owner_unlocked) noexcept;
    bool owner_unlocked() const noexcept { return _owner_unlocked; }
    void apply_params(const PdfStandardSecurityParams& params);

    int GetFilter(char16_t* buffer, int len) override;
    void Destroy() override;
    void SetPassword(const char16_t* password, int level) override;
    bool HasPassword(int level) override;
    bool GetParams(PdfStandardSecurityParams* params) override;

    int changed() const noexcept { return _changed; }
    const std::string& user_password() const noexcept { return _user; }
    const std::string& owner_password() const noexcept { return _owner; }
    // The MuPDF write options for a save with this handler: method,
    // permissions and passwords. Raises 15 when the handler was changed
    // without owner rights, 3 when a password does not fit.
    void fill_write_options(pdf_write_options& options) const;

private:
    static void wipe(std::string& secret) noexcept;

    std::string _user;
    std::string _owner;
    int _changed = 0;
    int _version = 0;
    int _revision = 0;
    int _permissions = -1;
    int _method = 0;
    bool _encrypt_metadata = true;
    bool _from_doc = false;
    bool _owner_unlocked = true;
    bool _empty_user_fails = false; // from a document: the empty password is no user password
};

#endif // KESTROVA_PDFSDK_PDF_SECURITY_HANDLER_H
