#pragma once

#include "Kestrova.PDF.SDK.UWP/PdfCustomSecurityHandler.h"

#include <any>
#include <cstdint>
#include <mutex>

// The caller data box and entry points behind PdfCustomSecurityHandler,
// apart so tests can call them as the engine does. Internal to the binding.
namespace Kestrova::Sdk::CustomSecurityEntries {

// The caller data of one custom handler: its procedures and caller object.
struct SecurityProcs
{
    std::any client_data;
    std::mutex mutex;
    PdfSecurityDestroyProc destroy;
    PdfSecuritySetAuthorizationDataProc set_authorization_data;
    PdfSecurityOnInitProc on_init;
    PdfSecurityGetPermissionsProc get_permissions;
    PdfSecurityIsMetadataEncryptedProc is_metadata_encrypted;
    PdfSecurityUpdateEncryptDictProc update_encrypt_dict;
    PdfSecurityAuthorizeOwnerProc authorize_owner;
    PdfSecurityGetDecryptSizeProc get_decrypt_size;
    PdfSecurityDecryptContentProc decrypt_content;
    PdfSecurityGetEncryptSizeProc get_encrypt_size;
    PdfSecurityEncryptContentProc encrypt_content;
};

// The engine's procedures; client_data is a SecurityProcs box. Destroy
// runs the caller's destroy procedure and frees the box.
void DestroyEntry(void* client_data);
bool SetAuthorizationDataEntry(void* data, void* client_data);
bool OnInitEntry(::PdsDictionary* trailer, void* client_data);
int GetPermissionsEntry(void* client_data);
bool IsMetadataEncryptedEntry(void* client_data);
void UpdateEncryptDictEntry(::PdsDictionary* encrypt, ::PdsArray* file_id, void* client_data);
bool AuthorizeOwnerEntry(void* client_data);
int GetDecryptSizeEntry(const uint8_t* src, int src_size, void* client_data);
int DecryptContentEntry(int objnum, int gennum, const uint8_t* src, int src_size, uint8_t* dst, int dst_size,
                        void* client_data);
int GetEncryptSizeEntry(const uint8_t* src, int src_size, void* client_data);
int EncryptContentEntry(int objnum, int gennum, const uint8_t* src, int src_size, uint8_t* dst, int dst_size,
                        void* client_data);

} // namespace Kestrova::Sdk::CustomSecurityEntries
