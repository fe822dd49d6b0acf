// The root's security handlers, encryption filters and signatures.
#include "sdk/pdf_pdfsdk.h"

#include "api/pdf_exception.h"
#include "sdk/pdf_text.h"
#include "security/pdf_custom_security_handler.h"
#include "security/pdf_dig_sig.h"
#include "security/pdf_security_handler.h"

#include <algorithm>

PdfStandardSecurityHandler* CPdfSDK::CreateStandardSecurityHandler(const char16_t* user_password, const char16_t* owner_password,
                                                                    const PdfStandardSecurityParams* params)
{
    if (!params)
        KV_PDF_RAISE("CPdfSDK::CreateStandardSecurityHandler", kPdfErrorMalformedInput);
    // The list shares ownership and the caller gets a plain pointer, which must not be used once
    // the handler is destroyed. Both passwords are set even when null, so all three change flags
    // end up set: 1 + 2 + 4 = 7.
    auto handler = std::make_shared<CPdfStandardSecurityHandler>();
    handler->apply_params(*params);
    handler->SetPassword(user_password, kPermissionLevelUser);
    handler->SetPassword(owner_password, kPermissionLevelOwner);
    _security_handlers.push_back(handler);
    return handler.get();
}

PdfCustomSecurityHandler* CPdfSDK::CreateCustomSecurityHandler(const char16_t* name, void* client_data)
{
    if (!name)
        KV_PDF_RAISE("CPdfSDK::CreateCustomSecurityHandler", kPdfErrorMalformedInput);
    auto handler = std::make_shared<CPdfCustomSecurityHandler>(std::u16string(name), client_data);
    _security_handlers.push_back(handler);
    return handler.get();
}

bool CPdfSDK::RegisterSecurityHandler(PdfSecurityCreateHandlerProc proc, const char16_t* name, void* client_data)
{
    if (!proc || !name)
        KV_PDF_RAISE("CPdfSDK::RegisterSecurityHandler", kPdfErrorMalformedInput);
    // Registering a name again replaces its earlier callback and client data.
    _security_filters[to_utf8_bytestring(name)] = {proc, client_data};
    return true;
}

std::shared_ptr<CPdfCustomSecurityHandler> CPdfSDK::create_registered_handler(const std::string& filter)
{
    const auto found = _security_filters.find(filter);
    if (found == _security_filters.end())
        return nullptr;
    // The callback returns a plain pointer, which counts only if it is in the root's list, as
    // CreateCustomSecurityHandler leaves it. A null, unlisted or standard handler gives nullptr.
    PdfSecurityHandler* made = found->second.first(found->second.second);
    return std::dynamic_pointer_cast<CPdfCustomSecurityHandler>(find_security_handler(made));
}

std::shared_ptr<PdfSecurityHandler> CPdfSDK::find_security_handler(const PdfSecurityHandler* handle) const
{
    if (!handle)
        return nullptr;
    // Compares addresses without dereferencing handle, so a pointer to a destroyed handler is
    // simply not found.
    for (const auto& handler : _security_handlers)
        if (handler.get() == handle)
            return handler;
    return nullptr;
}

void CPdfSDK::destroy_security_handler(PdfSecurityHandler* handler)
{
    const auto found = std::find_if(_security_handlers.begin(), _security_handlers.end(),
                                    [&](const auto& listed) { return listed.get() == handler; });
    if (found == _security_handlers.end())
        return;
    // The handler is moved out so that its destructor, if this was the last owner, runs after the
    // list is consistent again. Destroy ends up here for its own object, so it must not touch its
    // members afterwards.
    auto held = std::move(*found);
    _security_handlers.erase(found);
}

PdfDigSig* CPdfSDK::CreateDigSig()
{
    return _dig_sigs.add(new CPdfDigSig());
}

PdfCustomDigSig* CPdfSDK::CreateCustomDigSig()
{
    return _dig_sigs.add(new CPdfCustomDigSig());
}

void CPdfSDK::destroy_dig_sig(CPdfBaseDigSigCore* signature)
{
    _dig_sigs.free(signature);
}

void CPsLayerDelete::operator()(CPdfBaseDigSigCore* object) const noexcept
{
    delete object;
}
