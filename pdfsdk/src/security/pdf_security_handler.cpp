/*
 * Holds the passwords and parameters of password encryption and turns them into MuPDF's write
 * options. The state comes either from the caller, through apply_params and SetPassword, or from
 * an opened document, through init_from_crypt. The flags in _changed record what the caller set,
 * and fill_write_options uses them to choose between keeping the file's encryption and writing a
 * new one. settle_opened clears them once the document is open, so that the password used for
 * opening does not count as a change.
 */
#include "security/pdf_security_handler.h"

#include "api/pdf_exception.h"
#include "sdk/pdf_pdfsdk.h"
#include "sdk/pdf_text.h"

#include <cstring>

#include <strings.h>

namespace {

// Writes secret into a fixed MuPDF field; false when it does not fit.
bool put_password(char (&field)[128], const std::string& secret)
{
    // One byte is kept for the terminator: 127 bytes fit, 128 do not. A refused secret leaves the
    // field untouched.
    if (secret.size() >= sizeof field)
        return false;
    std::memcpy(field, secret.data(), secret.size());
    field[secret.size()] = '\0';
    return true;
}

} // namespace

CPdfStandardSecurityHandler::~CPdfStandardSecurityHandler()
{
    wipe(_user);
    wipe(_owner);
}

void CPdfStandardSecurityHandler::wipe(std::string& secret) noexcept
{
    // The bytes are zeroed before clear(), which would set the size to 0. explicit_bzero is used
    // because a plain memset on memory about to be released may be optimized away.
    if (!secret.empty())
        explicit_bzero(secret.data(), secret.size());
    secret.clear();
}

void CPdfStandardSecurityHandler::init_from_crypt(fz_context* ctx, pdf_document* doc, bool empty_user_fails, bool owner_unlocked)
{
    _from_doc = true;
    _owner_unlocked = owner_unlocked;
    _empty_user_fails = empty_user_fails;
    pdf_crypt* crypt = doc ? doc->crypt : nullptr;
    // Without encryption the default parameters stay, but the handler still counts as read from a
    // document.
    if (!crypt)
        return;
    fz_try(ctx)
    {
        _version = pdf_crypt_version(ctx, crypt);
        _revision = pdf_crypt_revision(ctx, crypt);
        _permissions = pdf_crypt_permissions(ctx, crypt);
        _encrypt_metadata = pdf_crypt_encrypt_metadata(ctx, crypt) != 0;
        // RC4 becomes 1, AES with a 128-bit key 2 and AES with a 256-bit key 3. Anything else,
        // including no method, becomes 0.
        const char* method = pdf_crypt_method(ctx, crypt);
        if (method && std::strcmp(method, "RC4") == 0)
            _method = 1;
        else if (method && std::strcmp(method, "AES") == 0)
            _method = pdf_crypt_length(ctx, crypt) >= 256 ? 3 : 2;
        else
            _method = 0;
    }
    fz_catch(ctx)
    {
        // The MuPDF frame is already popped in the catch block, so a C++ exception may leave from
        // here; it must not leave from inside fz_try.
        KV_PDF_RAISE("CPdfStandardSecurityHandler::init", kPdfErrorOpenDocument);
    }
}

void CPdfStandardSecurityHandler::settle_opened(bool owner_unlocked) noexcept
{
    wipe(_user);
    wipe(_owner);
    _changed = 0;
    _owner_unlocked = owner_unlocked;
}

void CPdfStandardSecurityHandler::apply_params(const PdfStandardSecurityParams& params)
{
    // The caller's revision does not survive the switch below: method 3 always ends with version 5
    // and revision 6. A method outside 1 to 3 is stored as 0, which means no encryption.
    _permissions = params.permissions;
    _revision = params.revision;
    _encrypt_metadata = params.encrypt_metadata != 0;
    _method = params.encrypt_method;
    // What MuPDF writes for each method.
    switch (_method) {
    case 1:
        _version = 2;
        _revision = 3;
        break;
    case 2:
        _version = 4;
        _revision = 4;
        break;
    case 3:
        _version = 5;
        _revision = 6;
        break;
    default:
        _method = 0;
        _version = 0;
        _revision = 0;
        break;
    }
    _changed |= kParamsSet;
}

int CPdfStandardSecurityHandler::GetFilter(char16_t* buffer, int len)
{
    return copy_wstring_to_buffer(u"Standard", buffer, len);
}

void CPdfStandardSecurityHandler::Destroy()
{
    CPdfSDK::instance().destroy_security_handler(this);
}

void CPdfStandardSecurityHandler::SetPassword(const char16_t* password, int level)
{
    if (level != kPermissionLevelUser && level != kPermissionLevelOwner)
        KV_PDF_RAISE("CPdfStandardSecurityHandler::SetPassword", kPdfErrorNotImplemented);
    std::string& target = level == kPermissionLevelUser ? _user : _owner;
    wipe(target);
    if (password) {
        std::string utf8 = to_utf8_bytestring(password);
        target.swap(utf8);
        wipe(utf8);
    }
    // The flag is set for a null password as well, so that "set to nothing" differs from "never
    // set" in HasPassword.
    _changed |= level == kPermissionLevelUser ? kUserSet : kOwnerSet;
}

bool CPdfStandardSecurityHandler::HasPassword(int level)
{
    if (level == kPermissionLevelUser) {
        if (_changed & kUserSet)
            return !_user.empty();
        return _from_doc && _empty_user_fails;
    }
    if (level == kPermissionLevelOwner) {
        if (_changed & kOwnerSet)
            return !_owner.empty();
        // With no owner password set here, one is inferred from restricted permissions. P = -1
        // leaves all of 0xF3C and gives false; with bit value 4 cleared, 0xF38 remains and gives
        // true.
        return _from_doc && (_permissions & kPermissionBits) != kPermissionBits;
    }
    KV_PDF_RAISE("CPdfStandardSecurityHandler::HasPassword", kPdfErrorNotImplemented);
}

bool CPdfStandardSecurityHandler::GetParams(PdfStandardSecurityParams* params)
{
    if (!params)
        KV_PDF_RAISE("CPdfStandardSecurityHandler::GetParams", kPdfErrorMalformedInput);
    params->permissions = _permissions;
    params->revision = _revision;
    params->encrypt_method = _method;
    params->encrypt_metadata = _encrypt_metadata ? 1 : 0;
    return true;
}

// The order of the checks matters: an untouched document handler returns before the owner check,
// so it can be saved without owner rights. For new encryption, permissions of -1 become 0xF3C |
// 0xFFFFF0C0 = 0xFFFFFFFC, which is -4.
void CPdfStandardSecurityHandler::fill_write_options(pdf_write_options& options) const
{
    static constexpr const char* kFunction = "CPdfStandardSecurityHandler::UpdateEncryptionDictionary";
    std::memset(options.opwd_utf8, 0, sizeof options.opwd_utf8);
    std::memset(options.upwd_utf8, 0, sizeof options.upwd_utf8);
    // Read from the document and left as it was: its encryption stays.
    if (_from_doc && _changed == 0) {
        options.do_encrypt = PDF_ENCRYPT_KEEP;
        return;
    }
    // New passwords or parameters need the owner's rights.
    if (!_owner_unlocked)
        KV_PDF_RAISE(kFunction, kPdfErrorPermissionDenied);
    // No method or no password at all: the file is written unencrypted (an
    // empty Encrypt dictionary opens nowhere).
    if (_method == 0 || (_user.empty() && _owner.empty())) {
        options.do_encrypt = PDF_ENCRYPT_NONE;
        return;
    }
    // Method 0 has already returned, so the last branch is method 3.
    options.do_encrypt = _method == 1 ? PDF_ENCRYPT_RC4_128 : _method == 2 ? PDF_ENCRYPT_AES_128 : PDF_ENCRYPT_AES_256;
    // The permission bits as given; the reserved ones as the standard has
    // them (bits 1 and 2 clear, the rest set).
    options.permissions = (_permissions & kPermissionBits) | kReservedBits;
    // MuPDF turns the UTF-8 into PDFDocEncoding for revisions 2 to 4 (and
    // SASLprep for 6) itself.
    const bool fits = put_password(options.opwd_utf8, _owner) && put_password(options.upwd_utf8, _user);
    // The owner password may already be copied when the user password turns out too long, so both
    // fields are wiped before raising.
    if (!fits) {
        explicit_bzero(options.opwd_utf8, sizeof options.opwd_utf8);
        explicit_bzero(options.upwd_utf8, sizeof options.upwd_utf8);
        KV_PDF_RAISE(kFunction, kPdfErrorMalformedInput);
    }
}
