#pragma once

#include "Kestrova.PDF.SDK.UWP/PdfSecurityHandler.h"

#include <any>
#include <cstdint>
#include <functional>

namespace Kestrova::Sdk {

// The eleven procedures of a custom handler; each gets the caller object
// given at creation last. Dictionary and array handles are the engine's.
using PdfSecurityDestroyProc = std::function<void(const std::any& _client_data)>;
using PdfSecuritySetAuthorizationDataProc = std::function<bool(void* _data, const std::any& _client_data)>;
using PdfSecurityOnInitProc = std::function<bool(::PdsDictionary* _trailer, const std::any& _client_data)>;
using PdfSecurityGetPermissionsProc = std::function<int32_t(const std::any& _client_data)>;
using PdfSecurityIsMetadataEncryptedProc = std::function<bool(const std::any& _client_data)>;
using PdfSecurityUpdateEncryptDictProc =
    std::function<void(::PdsDictionary* _encrypt_dict, ::PdsArray* _id_array, const std::any& _client_data)>;
using PdfSecurityAuthorizeOwnerProc = std::function<bool(const std::any& _client_data)>;
using PdfSecurityGetDecryptSizeProc =
    std::function<int32_t(const uint8_t* _data, int32_t _size, const std::any& _client_data)>;
using PdfSecurityDecryptContentProc =
    std::function<int32_t(int32_t _objnum, int32_t _gennum, const uint8_t* _data, int32_t _data_size, uint8_t* _dest,
                          int32_t _dest_size, const std::any& _client_data)>;
using PdfSecurityGetEncryptSizeProc = PdfSecurityGetDecryptSizeProc;
using PdfSecurityEncryptContentProc = PdfSecurityDecryptContentProc;

// A handler whose scheme is the caller's procedures. They, and the caller
// object, live until the engine's own destroy step for the handler has
// run, which a document still using it delays past the wrapper's Destroy.
class PdfCustomSecurityHandler : public PdfSecurityHandler
{
public:
    using PdfSecurityHandler::PdfSecurityHandler;

    // What CreateCustomSecurityHandler uses: a procedure box for a new
    // handle, installed as its caller data and freed by the engine's
    // destroy step. Internal to the binding.
    static void* NewProcs(std::any _client_data);
    static void Adopt(void* procs, ::PdfCustomSecurityHandler* handle);
    static void DeleteProcs(void* procs) noexcept;
    // Boxes alive now, for tests.
    static std::size_t LiveProcs();

    bool SetAuthorizationData(void* _data) const;
    void SetDestroyProc(PdfSecurityDestroyProc _proc) const;
    void SetSetAuthoziationDataProc(PdfSecuritySetAuthorizationDataProc _proc) const;
    void SetOnInitProc(PdfSecurityOnInitProc _proc) const;
    void SetGetPermissionsProc(PdfSecurityGetPermissionsProc _proc) const;
    void SetIsMetadataEncryptedProc(PdfSecurityIsMetadataEncryptedProc _proc) const;
    void SetUpdateEncryptDictProc(PdfSecurityUpdateEncryptDictProc _proc) const;
    void SetAuthorizeOwnerProc(PdfSecurityAuthorizeOwnerProc _proc) const;
    void SetGetDecryptSizeProc(PdfSecurityGetDecryptSizeProc _proc) const;
    void SetDecryptContentProc(PdfSecurityDecryptContentProc _proc) const;
    void SetGetEncryptSizeProc(PdfSecurityGetEncryptSizeProc _proc) const;
    void SetEncryptContentProc(PdfSecurityEncryptContentProc _proc) const;

private:
    ::PdfCustomSecurityHandler* Custom() const { return Checked<::PdfCustomSecurityHandler>(); }
};

} // namespace Kestrova::Sdk
