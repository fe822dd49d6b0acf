#include "Kestrova.PDF.SDK.UWP/PdfCustomSecurityHandler.h"

#include "Kestrova.PDF.SDK.UWP/CallbackGuard.h"
#include "Kestrova.PDF.SDK.UWP/PdfCustomSecurityEntries.h"
#include "Kv.Shared.Diagnostics/InvalidOperationException.h"
#include "kestrovapdfsdk.h"

#include <atomic>
#include <mutex>
#include <unordered_map>

namespace Kestrova::Sdk {

using CustomSecurityEntries::SecurityProcs;

namespace {

std::atomic<std::size_t> g_live{0};

struct Registry
{
    std::mutex mutex;
    std::unordered_map<void*, SecurityProcs*> boxes;
};

Registry& Boxes()
{
    static Registry registry;
    return registry;
}

SecurityProcs* Find(void* handle)
{
    auto& r = Boxes();
    std::lock_guard lock(r.mutex);
    const auto it = r.boxes.find(handle);
    if (it == r.boxes.end())
        throw Kestrova::Shared::Diagnostics::InvalidOperationException(
            QStringLiteral("The security handler was not created by this binding."));
    return it->second;
}

// A copy of one procedure, taken under the box's lock so a setter on
// another thread cannot change it while it runs.
template <typename F>
F Copy(void* client_data, F SecurityProcs::*member)
{
    auto* box = static_cast<SecurityProcs*>(client_data);
    std::lock_guard lock(box->mutex);
    return box->*member;
}

const std::any& Data(void* client_data) { return static_cast<SecurityProcs*>(client_data)->client_data; }

} // namespace

namespace CustomSecurityEntries {

void DestroyEntry(void* client_data)
{
    // The engine's last call with this caller data.
    GuardedCallback("security destroy", [&] {
        if (auto proc = Copy(client_data, &SecurityProcs::destroy))
            proc(Data(client_data));
    });
    PdfCustomSecurityHandler::DeleteProcs(client_data);
}

bool SetAuthorizationDataEntry(void* data, void* client_data)
{
    return GuardedCallback("security set-authorisation-data", false, [&] {
        auto proc = Copy(client_data, &SecurityProcs::set_authorization_data);
        return proc && proc(data, Data(client_data));
    });
}

bool OnInitEntry(::PdsDictionary* trailer, void* client_data)
{
    return GuardedCallback("security on-init", false, [&] {
        auto proc = Copy(client_data, &SecurityProcs::on_init);
        return proc && proc(trailer, Data(client_data));
    });
}

int GetPermissionsEntry(void* client_data)
{
    return GuardedCallback("security get-permissions", 0, [&] {
        auto proc = Copy(client_data, &SecurityProcs::get_permissions);
        return proc ? static_cast<int>(proc(Data(client_data))) : 0;
    });
}

bool IsMetadataEncryptedEntry(void* client_data)
{
    return GuardedCallback("security is-metadata-encrypted", false, [&] {
        auto proc = Copy(client_data, &SecurityProcs::is_metadata_encrypted);
        return proc && proc(Data(client_data));
    });
}

void UpdateEncryptDictEntry(::PdsDictionary* encrypt, ::PdsArray* file_id, void* client_data)
{
    GuardedCallback("security update-encrypt-dict", [&] {
        if (auto proc = Copy(client_data, &SecurityProcs::update_encrypt_dict))
            proc(encrypt, file_id, Data(client_data));
    });
}

bool AuthorizeOwnerEntry(void* client_data)
{
    return GuardedCallback("security authorise-owner", false, [&] {
        auto proc = Copy(client_data, &SecurityProcs::authorize_owner);
        return proc && proc(Data(client_data));
    });
}

int GetDecryptSizeEntry(const uint8_t* src, int src_size, void* client_data)
{
    return GuardedCallback("security get-decrypt-size", 0, [&] {
        auto proc = Copy(client_data, &SecurityProcs::get_decrypt_size);
        return proc ? static_cast<int>(proc(src, src_size, Data(client_data))) : 0;
    });
}

int DecryptContentEntry(int objnum, int gennum, const uint8_t* src, int src_size, uint8_t* dst, int dst_size,
                                   void* client_data)
{
    return GuardedCallback("security decrypt-content", 0, [&] {
        auto proc = Copy(client_data, &SecurityProcs::decrypt_content);
        return proc ? static_cast<int>(proc(objnum, gennum, src, src_size, dst, dst_size, Data(client_data))) : 0;
    });
}

int GetEncryptSizeEntry(const uint8_t* src, int src_size, void* client_data)
{
    return GuardedCallback("security get-encrypt-size", 0, [&] {
        auto proc = Copy(client_data, &SecurityProcs::get_encrypt_size);
        return proc ? static_cast<int>(proc(src, src_size, Data(client_data))) : 0;
    });
}

int EncryptContentEntry(int objnum, int gennum, const uint8_t* src, int src_size, uint8_t* dst, int dst_size,
                                   void* client_data)
{
    return GuardedCallback("security encrypt-content", 0, [&] {
        auto proc = Copy(client_data, &SecurityProcs::encrypt_content);
        return proc ? static_cast<int>(proc(objnum, gennum, src, src_size, dst, dst_size, Data(client_data))) : 0;
    });
}

} // namespace CustomSecurityEntries

namespace {

// Stores a procedure in the handler's box and installs its trampoline; an
// empty procedure is passed as null, which the engine refuses, keeping the
// one installed before.
template <typename F, typename Entry, typename Setter>
void Install(::PdfCustomSecurityHandler* handler, F SecurityProcs::*member, F proc, Entry entry, Setter setter)
{
    if (!proc) {
        setter(handler, nullptr);
        return;
    }
    SecurityProcs* box = Find(handler);
    {
        std::lock_guard lock(box->mutex);
        box->*member = std::move(proc);
    }
    setter(handler, entry);
}

} // namespace

void* PdfCustomSecurityHandler::NewProcs(std::any _client_data)
{
    auto* box = new SecurityProcs;
    box->client_data = std::move(_client_data);
    ++g_live;
    return box;
}

void PdfCustomSecurityHandler::Adopt(void* procs, ::PdfCustomSecurityHandler* handle)
{
    {
        auto& r = Boxes();
        std::lock_guard lock(r.mutex);
        r.boxes[handle] = static_cast<SecurityProcs*>(procs);
    }
    // Without the engine's destroy step the box is kept for the process:
    // the engine may still call the other procedures with it.
    PdfCustomSecurityHandlerSetDestroyProc(handle, &CustomSecurityEntries::DestroyEntry);
}

void PdfCustomSecurityHandler::DeleteProcs(void* procs) noexcept
{
    if (!procs)
        return;
    {
        auto& r = Boxes();
        std::lock_guard lock(r.mutex);
        for (auto it = r.boxes.begin(); it != r.boxes.end();) {
            if (it->second == procs)
                it = r.boxes.erase(it);
            else
                ++it;
        }
    }
    delete static_cast<SecurityProcs*>(procs);
    --g_live;
}

std::size_t PdfCustomSecurityHandler::LiveProcs() { return g_live.load(); }

bool PdfCustomSecurityHandler::SetAuthorizationData(void* _data) const
{
    return PdfCustomSecurityHandlerSetAuthorizationData(Custom(), _data);
}

void PdfCustomSecurityHandler::SetDestroyProc(PdfSecurityDestroyProc _proc) const
{
    Install(Custom(), &SecurityProcs::destroy, std::move(_proc), &CustomSecurityEntries::DestroyEntry,
            &PdfCustomSecurityHandlerSetDestroyProc);
}

void PdfCustomSecurityHandler::SetSetAuthoziationDataProc(PdfSecuritySetAuthorizationDataProc _proc) const
{
    Install(Custom(), &SecurityProcs::set_authorization_data, std::move(_proc),
            &CustomSecurityEntries::SetAuthorizationDataEntry, &PdfCustomSecurityHandlerSetSetAuthoziationDataProc);
}

void PdfCustomSecurityHandler::SetOnInitProc(PdfSecurityOnInitProc _proc) const
{
    Install(Custom(), &SecurityProcs::on_init, std::move(_proc), &CustomSecurityEntries::OnInitEntry,
            &PdfCustomSecurityHandlerSetOnInitProc);
}

void PdfCustomSecurityHandler::SetGetPermissionsProc(PdfSecurityGetPermissionsProc _proc) const
{
    Install(Custom(), &SecurityProcs::get_permissions, std::move(_proc), &CustomSecurityEntries::GetPermissionsEntry,
            &PdfCustomSecurityHandlerSetGetPermissionsProc);
}

void PdfCustomSecurityHandler::SetIsMetadataEncryptedProc(PdfSecurityIsMetadataEncryptedProc _proc) const
{
    Install(Custom(), &SecurityProcs::is_metadata_encrypted, std::move(_proc),
            &CustomSecurityEntries::IsMetadataEncryptedEntry, &PdfCustomSecurityHandlerSetIsMetadataEncryptedProc);
}

void PdfCustomSecurityHandler::SetUpdateEncryptDictProc(PdfSecurityUpdateEncryptDictProc _proc) const
{
    Install(Custom(), &SecurityProcs::update_encrypt_dict, std::move(_proc),
            &CustomSecurityEntries::UpdateEncryptDictEntry, &PdfCustomSecurityHandlerSetUpdateEncryptDictProc);
}

void PdfCustomSecurityHandler::SetAuthorizeOwnerProc(PdfSecurityAuthorizeOwnerProc _proc) const
{
    Install(Custom(), &SecurityProcs::authorize_owner, std::move(_proc), &CustomSecurityEntries::AuthorizeOwnerEntry,
            &PdfCustomSecurityHandlerSetAuthorizeOwnerProc);
}

void PdfCustomSecurityHandler::SetGetDecryptSizeProc(PdfSecurityGetDecryptSizeProc _proc) const
{
    Install(Custom(), &SecurityProcs::get_decrypt_size, std::move(_proc), &CustomSecurityEntries::GetDecryptSizeEntry,
            &PdfCustomSecurityHandlerSetGetDecryptSizeProc);
}

void PdfCustomSecurityHandler::SetDecryptContentProc(PdfSecurityDecryptContentProc _proc) const
{
    Install(Custom(), &SecurityProcs::decrypt_content, std::move(_proc), &CustomSecurityEntries::DecryptContentEntry,
            &PdfCustomSecurityHandlerSetDecryptContentProc);
}

void PdfCustomSecurityHandler::SetGetEncryptSizeProc(PdfSecurityGetEncryptSizeProc _proc) const
{
    Install(Custom(), &SecurityProcs::get_encrypt_size, std::move(_proc), &CustomSecurityEntries::GetEncryptSizeEntry,
            &PdfCustomSecurityHandlerSetGetEncryptSizeProc);
}

void PdfCustomSecurityHandler::SetEncryptContentProc(PdfSecurityEncryptContentProc _proc) const
{
    Install(Custom(), &SecurityProcs::encrypt_content, std::move(_proc), &CustomSecurityEntries::EncryptContentEntry,
            &PdfCustomSecurityHandlerSetEncryptContentProc);
}

} // namespace Kestrova::Sdk
