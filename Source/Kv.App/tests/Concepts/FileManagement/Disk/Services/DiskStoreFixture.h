#pragma once

#include "Kv.App/Concepts/FileManagement/Disk/Services/DiskStoreOperations.h"
#include "Kv.App/Concepts/FileManagement/Disk/Services/IApplicationFileStoreOperations.h"
#include "Kv.App/Concepts/FileManagement/Disk/Services/IRecentFilesService.h"
#include "Kv.App/Concepts/FileManagement/Disk/Services/PackageFacade.h"
#include "Kv.App/Services/Contracts/IStartMenuTileOperations.h"
#include "Kv.App/Services/IProgressReporter.h"
#include "Kv.DataModel.Win10/Services/FileSystemService/FutureAccessListWrapper.h"
#include "Kv.Shared.Services.UI/Storage/DirectoryWrapper.h"
#include "Kv.Shared.Services.UI/Storage/FileWrapper.h"
#include "KvTesting/RecordingLoggingService.h"
#include "KvTesting/SharedTaskWait.h"
#include "KvTesting/StorageTestFolder.h"

#include <QDir>
#include <QFileInfo>
#include <QSet>

namespace Kestrova::FileManagement::Testing {

// Records what the store asks of the recent files.
class RecordingRecentFiles final : public Services::IRecentFilesService
{
public:
    template <typename T>
    using SharedTask = Shared::Types::Async::SharedTask<T>;
    // The answers are fixed and do not follow the recorded calls: a token passed to AddOrMove is
    // still reported as absent here.
    SharedTask<bool> IsAny() override { co_return false; }
    SharedTask<bool> IsAllFromTemporaryStore() override { co_return true; }
    SharedTask<bool> IsExists(QString) override { co_return false; }
    // Tokens are appended without removing repeats, so moving one token twice gives two entries.
    // Tests can therefore count calls by the size of the list.
    SharedTask<void> AddOrMove(QString token) override
    {
        Moved.append(token);
        co_return;
    }
    // Kept apart from Moved, so a test can tell which of the two ways of adding the store chose.
    SharedTask<void> AddIfNew(QString token) override
    {
        Added.append(token);
        co_return;
    }
    SharedTask<void> Remove(QString) override { co_return; }
    SharedTask<void> Remove(QStringList) override { co_return; }
    SharedTask<void> Clear() override { co_return; }
    SharedTask<QStringList> GetFileAccessTokensAll() override { co_return QStringList(); }
    SharedTask<QStringList> GetFileAccessTokensTakeMostRecent(int) override { co_return QStringList(); }
    QStringList Moved;
    QStringList Added;
};

// Tiles pinned for a set of tokens; counts the questions.
class FakeTiles final : public Services::IStartMenuTileOperations
{
public:
    Shared::Types::Async::SharedTask<bool> IsFilePinnedToStartMenu(QString token) override
    {
        Asked.append(token);
        co_return Pinned.contains(token);
    }
    // The tokens of several calls run together in one flat list, so UnpinCalls is what tells one
    // call with two tokens from two calls with one each. Pinned is left as it was: an unpinned
    // token is still answered as pinned until the test removes it.
    Shared::Types::Async::SharedTask<void> UnpinFilesFromStartMenu(QStringList tokens) override
    {
        Unpinned.append(tokens);
        ++UnpinCalls;
        co_return;
    }
    Shared::Types::Async::SharedTask<void> RefreshApplicationTile() override
    {
        ++Refreshed;
        co_return;
    }
    int Refreshed = 0;
    QSet<QString> Pinned;
    QStringList Asked;
    QStringList Unpinned;
    int UnpinCalls = 0;
};

// Application files the store is finalised with; the store only hands them on.
class UnusedApplicationFiles final : public Services::IApplicationFileStoreOperations
{
public:
    SharedTask<void> Initialise() override { co_return; }
    void FinaliseConstruction(std::shared_ptr<Services::IStartMenuTileOperations>) override {}
    SharedTask<void> UpgradeApplicationFiles(std::shared_ptr<Services::IProgressReporter>) override { co_return; }
    SharedTask<bool> IsFileStoredInTemporaryStore(QString) override { co_return false; }
    SharedTask<void> CreateGettingStartedDocuments(bool) override { co_return; }
    SharedTask<std::shared_ptr<const Services::RecentFilesModel>> ReadRecentFiles() override { co_return nullptr; }
    SharedTask<void> WriteRecentFiles(Services::RecentFilesModel) override { co_return; }
    SharedTask<void> SetRecentFilesAside() override { co_return; }
    QUrl CreateUriToThumbnailStore(const QString&) const override { return {}; }
    SharedTask<std::optional<StartMenuTileDetails>> GenerateThumbnailsForStartMenuTiles(QString, IDiskStoreOperations::RenderAction) override
    {
        co_return std::nullopt;
    }
    SharedTask<void> CleanseThumbnailStore() override { co_return; }
};

// Keeps the descriptions in the order they were reported, repeats included.
class RecordingProgress final : public Services::IProgressReporter
{
public:
    Shared::Types::Async::SharedTask<void> Report(QString description) override
    {
        Reports.append(description);
        co_return;
    }
    QStringList Reports;
};

// A local folder, a token table and a package folder inside the test's folder.
class DiskStoreFixture : public Shared::Services::Storage::Testing::StorageTestFolder
{
protected:
    // The two folders have to exist before the services are built on them, and LocalPath also
    // relies on the local one being there.
    void SetUp() override
    {
        StorageTestFolder::SetUp();
        QDir().mkpath(WorkPath("local"));
        QDir().mkpath(WorkPath("package"));
        Sink = std::make_shared<Shared::Diagnostics::Logging::Testing::RecordingLoggingService>();
        // Attached before the services are made, so that entries written while they are being
        // constructed are caught too.
        Shared::Diagnostics::Logging::Logger::Attach(Sink);
        // The table's file lies in the test's folder, so tokens handed out in one test do not mix
        // with those of a list kept elsewhere.
        List = std::make_shared<Services::FutureAccessListWrapper>(
            std::make_shared<Services::FutureAccessList>(WorkPath("FutureAccessList.json")));
        Local = std::make_shared<Shared::Services::Storage::DirectoryWrapper>(
            WorkPath("local"), Shared::Services::Storage::StorageType::LocalState);
        Package = std::make_shared<Services::PackageFacade>(WorkPath("package"));
        Store = std::make_shared<DiskStoreOperations>(List, Local, Package);
    }
    // The logger is reached through static calls and outlives the test, so the sink has to be
    // taken off again or it would stay attached during the next one.
    void TearDown() override { Shared::Diagnostics::Logging::Logger::Detach(Sink); }

    // The canonical form resolves symbolic links, which matters where the temporary folder is
    // itself reached through one. It is empty for a folder that does not exist, so this is of use
    // only after SetUp. The relative part is appended as it stands, with ".." left in.
    QString LocalPath(const QString& relative) const { return QFileInfo(WorkPath("local")).canonicalFilePath() + '/' + relative; }
    // Makes the parent folders first and returns the path, so that the call can be nested, as in
    // TokenOf(MakeFile(...)).
    QString MakeFile(const QString& path, const QByteArray& bytes = "x")
    {
        QDir().mkpath(QFileInfo(path).absolutePath());
        Put(path, bytes);
        return path;
    }
    // The token comes from the same list the store was given, which is why the store can find the
    // file by it.
    QString TokenOf(const QString& path)
    {
        return List->Add(std::make_shared<Shared::Services::Storage::FileWrapper>(
            path, Shared::Services::Storage::StorageType::External));
    }
    // Looks at both text fields of each entry, over the whole log since SetUp and not just the
    // last call. A test that needs to know what one call added compares the number of entries
    // instead.
    bool LoggedContaining(const QString& text) const
    {
        for (const auto& entry : Sink->Entries)
            if (entry.Message.contains(text) || entry.OtherInfo.contains(text))
                return true;
        return false;
    }

    std::shared_ptr<Shared::Diagnostics::Logging::Testing::RecordingLoggingService> Sink;
    std::shared_ptr<Services::FutureAccessListWrapper> List;
    std::shared_ptr<Shared::Services::Storage::DirectoryWrapper> Local;
    std::shared_ptr<Services::PackageFacade> Package;
    std::shared_ptr<DiskStoreOperations> Store;
};

} // namespace Kestrova::FileManagement::Testing
