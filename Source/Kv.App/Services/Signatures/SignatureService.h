#pragma once

#include "Kv.App/Services/Signatures/ISignatureService.h"

#include "Kv.Shared.Types/Async/AsyncLock.h"

#include <QByteArray>

#include <memory>
#include <mutex>

namespace Kestrova {
class Signature;
}
namespace Kestrova::Cloud::Services {
class IApiVersionService;
class ISignatureSocketOperations;
}
namespace Kestrova::Services {
class ICacheService;
class IFileSystemService;
}
namespace Kestrova::Shared::Services::Storage {
class IDirectory;
}

namespace Kestrova::Services::Signatures {

// The user's signature bank, kept in "Signatures.json" of the local data
// folder through the cache service. One for the process; loading starts in
// the constructor. Writes run one at a time, each a whole new file. Safe to
// call from any thread.
class SignatureService final : public ISignatureService
{
public:
    using IDirectory = ::Kestrova::Shared::Services::Storage::IDirectory;

    static constexpr const char* SignaturesFile = "Signatures.json";
    // Where an unreadable bank is kept aside, once, when it is first read.
    static constexpr const char* UnreadableSignaturesFile = "Signatures.json.bad";
    // A bank file larger than this is not read.
    static constexpr qsizetype MaximumFileSize = 64 * 1024 * 1024;

    // Throws ArgumentNullException naming the first missing argument.
    SignatureService(std::shared_ptr<ICacheService> cacheService, std::shared_ptr<IFileSystemService> fileSystemService,
                     std::shared_ptr<::Kestrova::Cloud::Services::IApiVersionService> apiVersionService,
                     std::shared_ptr<::Kestrova::Cloud::Services::ISignatureSocketOperations> socketOperations);
    // A load still running ends without touching the service.
    ~SignatureService() override;

    SignaturePtr DefaultSignature() const override;
    QList<SignaturePtr> Signatures() const override;
    ::Kestrova::Shared::Types::Async::SharedTask<void> InitializationTask() const override { return _initializationTask; }
    void SetDefault(const QString& id) override;
    // A signature without id or ink is refused with ArgumentException.
    ::Kestrova::Shared::Types::Async::SharedTask<void> Add(SignaturePtr signature) override;
    ::Kestrova::Shared::Types::Async::SharedTask<void> Remove(QString id) override;
    QString GetWebSignatureUrl() override;
    // Joins the signing hub's group of this run's id: what a phone submits
    // there arrives through OnReceivedSignature. A failed join is the
    // task's; stopping leaves the group without waiting.
    ::Kestrova::Shared::Types::Async::SharedTask<void> StartListenForWebSignature() override;
    void StopListenForWebSignature() override;

    WebSignaturePtr WebSignature() const override;
    // A drawing from the phone: kept as WebSignature and announced; one
    // that is no drawing is logged and dropped.
    void OnReceivedSignature(const ::Kestrova::Cloud::Data::SignatureAnnotationDto& signature);

    // The id a phone joins to hand over a signature: 32 hexadecimal digits,
    // made on first use and kept for the life of the service.
    QString GroupId();

    // The bank's file content, and the bank it holds; a malformed file
    // throws, one unreadable entry among sound ones is dropped and reported
    // through damaged.
    static QByteArray Write(const QList<SignaturePtr>& signatures);
    // A shared signature record as the bank keeps it.
    static SignaturePtr FromRecord(const ::Kestrova::Signature& record);
    static QList<SignaturePtr> Read(const QByteArray& bytes, bool* damaged = nullptr);

private:
    ::Kestrova::Shared::Types::Async::SharedTask<void> Initialize();
    ::Kestrova::Shared::Types::Async::SharedTask<void> SaveBank();

    std::shared_ptr<ICacheService> _cacheService;
    std::shared_ptr<::Kestrova::Cloud::Services::IApiVersionService> _apiVersionService;
    std::shared_ptr<::Kestrova::Cloud::Services::ISignatureSocketOperations> _socketOperations;
    std::shared_ptr<IDirectory> _folder;
    mutable std::mutex _mutex;
    QList<SignaturePtr> _signatures;
    SignaturePtr _default;
    QString _groupId;
    WebSignaturePtr _webSignature;
    // The last stop of the listening, until the next start has waited for it.
    ::Kestrova::Shared::Types::Async::SharedTask<void> _stopping;
    ::Kestrova::Shared::Types::Async::AsyncLock<> _saveLock;
    std::shared_ptr<bool> _alive = std::make_shared<bool>(true);
    ::Kestrova::Shared::Types::Async::SharedTask<void> _initializationTask;
};

} // namespace Kestrova::Services::Signatures
