/*
 * Supplies do-nothing implementations of service interfaces, so code that depends on those
 * interfaces can run without the real ones. Calls without a result finish immediately, while calls
 * that should yield something answer with a failed or not-found response, null, false or something
 * empty. A completed task therefore does not mean that a file was opened or a document made. No
 * call affects a later one: the only field, the banner collection, is never filled.
 */
#pragma once

#include "Kv.App/Services/Contracts/IAnalytics.h"
#include "Kv.App/Services/Contracts/IAppSettings.h"
#include "Kv.App/Services/Contracts/ICampaign.h"
#include "Kv.DataModel/Services/Campaign/NullCampaign.h"
#include "Kv.App/Services/Contracts/IDocumentsController.h"
#include "Kv.App/Services/Contracts/IFileSystemService.h"
#include "Kv.App/Services/Contracts/IFlyoutManager.h"
#include "Kv.App/Services/Contracts/IFiles.h"
#include "Kv.App/Services/Contracts/IMetricsService.h"
#include "Kv.App/Services/Contracts/ITimerControlMediator.h"
#include "Kv.App/Services/Contracts/IStartupMetricsDiskCache.h"
#include "Kv.App/Services/Contracts/IThumbnailDumpService.h"
#include "Kv.App/Services/Contracts/IUIBannerStackService.h"
#include "Kv.App/Services/ILoginService.h"
#include "Kv.DataModel/AppData/User/AppUserState.h"
#include "Kv.DataModel.Win10/Services/FileSystemService/NullFileSystemService.h"

#include "Kv.Shared.Services/Storage/IDirectory.h"

#include <QVariantMap>

#include <memory>

namespace Kestrova::Services::AppLaunch {

// Stand-ins registered until the real services exist: each does nothing
// and succeeds at once.
namespace NullServices {

// Returns an already completed task. It is declared ahead of the classes because their inline
// overrides call it.
Shared::Types::Async::SharedTask<void> Completed();
using Shared::Types::Async::SharedTask;

// Initialize, Suspend and Reset have no state to set up or drop, so they can come in any order and
// any number of times.
class Files : public IFiles
{
public:
    SharedTask<void> Initialize() override { return Completed(); }
    SharedTask<void> Suspend() override { return Completed(); }
    SharedTask<void> Reset() override { return Completed(); }
    // Nothing opens: every open answers Failed.
    SharedTask<ContextDocResponse> Open(std::shared_ptr<UserFile>, bool) override;
    SharedTask<ContextDocResponse> Open(std::shared_ptr<UserFile>, QString, bool) override;
    SharedTask<Controllers::ContextResponseOf<std::shared_ptr<UserFile>>> Get(QString) override;
    // Unlike Open, this has no response type to carry a status: the task yields a null document.
    SharedTask<std::shared_ptr<IDocument>> OpenPdf(std::shared_ptr<IFile>, bool) override;
    SharedTask<std::shared_ptr<IFile>> PickFile() override;
    // Yields an empty vector, where the two single pickers yield a null file.
    SharedTask<std::vector<std::shared_ptr<IFile>>> PickFiles() override;
    SharedTask<std::shared_ptr<IFile>> PickSoundFile() override;
    // Completes without producing a document. The progress callback is never called and the stop
    // token never read, so a caller must not wait for a final progress value.
    SharedTask<void> BuildDocument(QString, std::shared_ptr<IFile>, Shared::Document::BuildDocumentsData,
                                   std::stop_token, std::function<void(double)>) override
    {
        return Completed();
    }
    SharedTask<void> ClearAccessToken(std::shared_ptr<UserItemBase>) override { return Completed(); }
    // Drops the failure silently, so a failed open shows the user nothing from here.
    void ShowOpenFailure(const QString&, OpenFailure) override {}
    // No folders are pinned.
    SharedTask<Controllers::ContextResponseOf<std::shared_ptr<const DirectoryCollection>>> GetDirectories() override;
    SharedTask<Controllers::ContextResponseOf<std::shared_ptr<UserDirectory>>> AddDirectory() override;
    // Answers NotFound, in keeping with GetDirectories, which lists none.
    SharedTask<Controllers::ContextResponse> RemoveDirectory(std::shared_ptr<UserDirectory>) override;
    // Yields no items for any directory, null included, as the argument is not read.
    Shared::Types::Collections::Generator<std::shared_ptr<UserItemBase>> GetItems(std::shared_ptr<UserDirectory>) override;
    SharedTask<Controllers::ContextResponseOf<QByteArray>> GetThumbnail(std::shared_ptr<UserFile>, std::uint32_t,
                                                                       std::uint32_t, std::uint32_t,
                                                                       std::stop_token) override;
};

// Creating, unlocking and cloning all answer Failed, so callers take their failure path and get no
// document or file to work with.
class DocumentsController : public IDocumentsController
{
public:
    SharedTask<void> Initialize() override { return Completed(); }
    SharedTask<void> Suspend() override { return Completed(); }
    SharedTask<void> Reset() override { return Completed(); }
    // Nothing is made: every request answers Failed.
    SharedTask<ContextDocResponse> CreateContextDoc(std::shared_ptr<UserPdfFile>, ContextDocStub) override;
    SharedTask<ContextDocResponse> CreateNewPdfAndContextDoc(QString, std::uint32_t, std::shared_ptr<IFile>) override;
    SharedTask<ContextDocResponse> CreateTemporaryDoc(std::shared_ptr<IFile>, QString) override;
    SharedTask<Controllers::ContextResponse> UnlockDocument(std::shared_ptr<ContextDoc>, QString) override;
    // A default QUuid is null, so each call returns the same value; KillContextDoc completes
    // whatever ids it is given.
    QUuid GetLicenseToKill(QUuid) override { return {}; }
    SharedTask<void> KillContextDoc(QUuid, QUuid) override { return Completed(); }
    SharedTask<Controllers::ContextResponseOf<std::shared_ptr<IFile>>> CloneDocScratchToTempFile(std::shared_ptr<ContextDoc>,
                                                                                                 QString) override;
};

// Writes are dropped, so a read that follows a write with the same arguments still returns an
// empty array. Callers have to take an empty array as no thumbnail.
class ThumbnailDumpService : public IThumbnailDumpService
{
public:
    SharedTask<QByteArray> CachedThumbnailRead(QString, std::uint32_t, std::uint32_t, std::uint32_t,
                                               std::stop_token) override;
    SharedTask<void> CachedThumbnailWrite(QByteArray, QString, std::uint32_t, std::uint32_t, std::uint32_t,
                                          std::stop_token) override
    {
        return Completed();
    }
    SharedTask<QByteArray> CreateThumbnail(std::shared_ptr<Shared::Services::Storage::IFile>, std::uint32_t,
                                           std::uint32_t, std::uint32_t, std::stop_token) override;
};



// Reports nothing: for documents made without the application's services.
using Campaign = ::Kestrova::Services::NullCampaign;

class FlyoutManager final : public IFlyoutManager
{
public:
    void CloseOpenFlyouts() override {}
};

class FileSystemService final : public NullFileSystemService
{
};

// A banner stack that shows nothing, for benchmarks and tests.
class UIBannerStackService final : public IUIBannerStackService
{
public:
    const Shared::Types::Collections::ObservableCollection<BannerElement>& AvailableBanners() const override
    {
        // The reference is to a member, so it is good only while this service lives. The
        // collection stays empty because both AddOrUpdateBanner overloads discard what they get.
        return _banners;
    }
    void AddOrUpdateBanner(const SimpleBannerConfiguration&) override {}
    void AddOrUpdateBanner(const BannerElement&) override {}
    // False even right after AddOrUpdateBanner was called for the same banner.
    bool IsBannerVisible(const QString&) const override { return false; }
    void StartBannerRemovalByKey(const QString&) override {}
    void StartBannerRemoval(const BannerElement&) override {}
    // False for every banner, since none was ever held that could be removed.
    bool FinaliseRemoval(const BannerElement&, const QUuid&) override { return false; }

private:
    // Exists so that AvailableBanners has an object to refer to; nothing in the class adds to it.
    Shared::Types::Collections::ObservableCollection<BannerElement> _banners;
};

} // namespace NullServices
} // namespace Kestrova::Services::AppLaunch
