#pragma once

#include "Services/RecordingDialogs.h"

#include "Kv.App/Comparers/NaturalLanguageComparer.h"
#include "Kv.App/Services/AppLaunch/NullServices.h"
#include "Kv.App/Services/Contracts/IStartMenuTileOperations.h"
#include "Kv.App/Services/Contracts/IThumbnailDumpService.h"
#include "Kv.App/Services/UIThreadService.h"
#include "Kv.App/Views/Screens/Explorer/PinnedFolders/PinnedFolderServices.h"
#include "Kv.App/Views/Workspace/IMain.h"

#include "Kv.DataModel.Win10/Services/FileSystemService/FileExplorerFutureAccessOperations.h"
#include "Kv.DataModel.Win10/Services/FileSystemService/FutureAccessList.h"
#include "Kv.DataModel.Win10/Services/FileSystemService/FutureAccessListWrapper.h"
#include "Kv.DataModel/Services/Analytics/IAnalytics.h"

#include "Kv.Shared.Canvas.Model/Data/Storage/UserDirectory.h"
#include "Kv.Shared.Canvas.Model/Data/Storage/UserFile.h"
#include "Kv.Shared.Canvas.Model/Services/Settings/ICanvasSettings.h"
#include "Kv.Shared.Foundation/RelayCommand.h"
#include "Kv.Shared.Services.UI/Storage/DirectoryWrapper.h"
#include "Kv.Shared.Services.UI/Storage/FileWrapper.h"

#include <QBuffer>
#include <QDir>
#include <QImage>
#include <QThread>
#include <QFile>
#include <QObject>
#include <QSet>
#include <QTemporaryDir>

#include <mutex>
#include <stdexcept>

namespace Kestrova::Testing::PinnedFolders {

template <typename T>
using SharedTask = Shared::Types::Async::SharedTask<T>;
using Controllers::ContextResponse;
using Controllers::ContextResponseOf;
using Controllers::ContextResponseType;

// An access table that knows nothing and refuses every registration.
class RefusingAccessList final : public Services::IFutureAccessListWrapper
{
public:
    using Item = std::shared_ptr<Shared::Services::Storage::IDirectoryItem>;
    int MaximumItemsAllowed() const override { return 0; }
    std::vector<Services::AccessListEntry> Entries() const override { return {}; }
    // Refusal is an exception rather than an empty token, so a caller sees it only by catching.
    QString Add(const Item&) override { throw std::runtime_error("the access table is full"); }
    QString Add(const Item&, const QString&) override { throw std::runtime_error("the access table is full"); }
    bool CheckAccess(const Item&) const override { return false; }
    bool ContainsItem(const QString&) const override { return false; }
    SharedTask<std::shared_ptr<Shared::Services::Storage::IFile>> GetFileAsync(QString) override { co_return nullptr; }
    SharedTask<std::shared_ptr<Shared::Services::Storage::IDirectory>> GetFolderAsync(QString) override { co_return nullptr; }
    SharedTask<Item> GetItemAsync(QString) override { co_return nullptr; }
    // Nothing can ever be added, so there is nothing for the removals to do.
    void Remove(const QString&) override {}
    void Remove(const QStringList&) override {}
    void Clear() override {}
};

// Unpins and thumbnails recorded; a thumbnail is Picture, or the file's
// name while Picture is empty.
class BrowserFiles final : public Services::AppLaunch::NullServices::Files
{
public:
    SharedTask<ContextResponse> RemoveDirectory(std::shared_ptr<UserDirectory> directory) override
    {
        // A null directory is noted as an empty name, so the call still shows up in the count.
        Removed.append(directory ? directory->Name() : QString());
        co_return ContextResponse::CreateSuccess();
    }
    SharedTask<ContextResponseOf<QByteArray>> GetThumbnail(std::shared_ptr<UserFile> file, std::uint32_t page,
                                                           std::uint32_t width, std::uint32_t height,
                                                           std::stop_token) override
    {
        // Page 1 of Plan.pdf at 200 by 300 is noted as "Plan.pdf 1 200x300". The file is used
        // without a check and must not be null.
        Thumbnails.append(QStringLiteral("%1 %2 %3x%4").arg(file->Name()).arg(page).arg(width).arg(height));
        // Picture is read at each request, so changing it affects later answers only. The name
        // sent in its place is not an image, which suits tests that look only at the request.
        co_return ContextResponseOf<QByteArray>::CreateSuccess(Picture.isEmpty() ? file->Name().toUtf8() : Picture);
    }
    QByteArray Picture;
    QStringList Removed;
    QStringList Thumbnails;
};

// Remembers each question; answers Answer.
class AskingDialogs final : public RecordingDialogs
{
public:
    SharedTask<bool> ShowYesNoConfirmation(QString title, QString message) override
    {
        // Title and message are joined with a bar so that one search covers both. The question is
        // noted before the answer is given, so a No is counted like a Yes. Answer itself is
        // inherited.
        Asked.append(title + u'|' + message);
        co_return Answer;
    }
    QStringList Asked;
};

// Launchers as a set of tokens; FailPin makes a pin throw.
class Tiles final : public Services::IStartMenuTileOperations
{
public:
    SharedTask<bool> IsFilePinnedToStartMenu(QString token) override { co_return Pinned.contains(token); }
    SharedTask<bool> PinFileToStartMenu(QString token, QString) override
    {
        // Thrown before the token is stored, so a failed pin leaves Pinned as it was.
        if (FailPin)
            throw std::runtime_error("no launcher folder");
        // Being a set, it holds a token once however often it is pinned, and the answer is true
        // each time.
        Pinned.insert(token);
        co_return true;
    }
    SharedTask<void> UnpinFilesFromStartMenu(QStringList tokens) override
    {
        // Tokens that are not pinned are passed over without an error.
        for (const auto& token : tokens)
            Pinned.remove(token);
        co_return;
    }
    SharedTask<void> RefreshApplicationTile() override { co_return; }
    QSet<QString> Pinned;
    bool FailPin = false;
};

// Keeps how each document was opened, in call order; the tool menu calls leave no trace.
class Analytics final : public Services::IAnalytics
{
public:
    void TrackDocumentOpen(Enumerations::FileOpenMethod method) override { Opens.append(method); }
    void TrackToolMenuStateChange(bool) override {}
    void TrackToolMenuState() override {}
    SharedTask<void> Suspend() override { co_return; }
    QList<Enumerations::FileOpenMethod> Opens;
};

// A type counted twice appears twice in Counted, so a test can check both the number and the
// order.
class Counts final : public Shared::Canvas::Model::Services::Settings::ICanvasSettings
{
public:
    QString CurrentAuthor() const override { return {}; }
    void IncrementUseCountByType(Shared::Canvas::Model::Services::Settings::CampaignUseCountType type) override
    {
        Counted.append(type);
    }
    QList<Shared::Canvas::Model::Services::Settings::CampaignUseCountType> Counted;
};

// Opens answer Response; each open and each showing of the open documents
// is recorded.
class BrowserMain final : public Views::Workspace::IMain
{
public:
    const Shared::Foundation::Observable<std::optional<Shared::Document::Enumerations::DocLayoutMode>>&
    DefaultPresentationMode() const override
    {
        // This getter and the next three return references to members, so callers must not outlive
        // this object. The fake never gives these members a value or an entry.
        return _layout;
    }
    const Shared::Foundation::Observable<std::optional<Shared::Document::Enumerations::PageFitMode>>&
    DefaultPageViewMode() const override
    {
        return _fit;
    }
    const std::vector<Shared::Document::PaperSize>& GetPageSizes() const override { return _sizes; }
    const std::vector<Data::ColorOption>& GetColorOptions() const override { return _colours; }
    // Only this command has an effect that can be observed: it raises OpenDocumentsShown. Help and
    // the files browser share one command that does nothing.
    Shared::Foundation::ICommand& GetCommandShowWorkspace() override { return ShowOpenDocuments; }
    Shared::Foundation::ICommand& GetCommandShowHelp() override { return _none; }
    Shared::Foundation::ICommand& GetCommandOpenFilesBrowser() override { return _none; }
    std::function<void()> GetShowHelp() const override { return {}; }
    SharedTask<OpenResponse> OpenFile(std::shared_ptr<UserFile> file, bool) override
    {
        // Noted before the Fail check, so a refused open is listed too. A file Plan.pdf with key
        // k1 gives "Plan.pdf k1".
        Opened.append(file->Name() + u' ' + file->Key());
        // Two kinds of failure can be played: Fail raises an exception inside the coroutine, while
        // another value in Response comes back as an ordinary answer.
        if (Fail)
            throw std::runtime_error("the workspace refused");
        co_return OpenResponse::Create(Response);
    }
    // Without a co_return this is a plain function, so it throws at the call itself and not when a
    // task is awaited.
    SharedTask<OpenResponse> OpenOnlineFile(std::shared_ptr<UserFile>, QString) override { throw std::logic_error("unused"); }
    SharedTask<bool> Save(QUuid) override { co_return false; }
    SharedTask<bool> SaveAs(QUuid) override { co_return false; }
    SharedTask<bool> SaveAsAdvanced(QUuid) override { co_return false; }
    SharedTask<void> SaveAndCloseDocument(QUuid) override { co_return; }
    SharedTask<bool> ShowPrintDialog(QUuid) override { co_return false; }
    SharedTask<void> ShareDoc(QUuid) override { co_return; }
    SharedTask<void> ExportUserMarkup(QUuid) override { co_return; }
    SharedTask<Shared::Foundation::LightweightBitmap> GetDocumentAsBitmap() override { throw std::logic_error("unused"); }
    SharedTask<void> Paste(Shared::Types::Geometry::Point2D, std::shared_ptr<Shared::Document::IPage>) override { co_return; }
    SharedTask<void> FlattenAnnots(QUuid) override { co_return; }
    SharedTask<void> ClearAnnots(QUuid) override { co_return; }
    SharedTask<void> ImportXfdf(QUuid) override { co_return; }
    SharedTask<void> ExportXfdf(QUuid) override { co_return; }

    ContextResponseType Response = ContextResponseType::Successful;
    bool Fail = false;
    QStringList Opened;
    int OpenDocumentsShown = 0;
    // The lambda keeps a pointer to this object, so a BrowserMain must stay where it was built.
    Shared::Foundation::RelayCommand<> ShowOpenDocuments{[this] { ++OpenDocumentsShown; }};

private:
    Shared::Foundation::Observable<std::optional<Shared::Document::Enumerations::DocLayoutMode>> _layout;
    Shared::Foundation::Observable<std::optional<Shared::Document::Enumerations::PageFitMode>> _fit;
    std::vector<Shared::Document::PaperSize> _sizes;
    std::vector<Data::ColorOption> _colours;
    Shared::Foundation::RelayCommand<> _none{[] {}};
};

// Pictures by key, made as a solid page the size asked, noting the thread
// each was made on.
class RowThumbnails final : public Services::IThumbnailDumpService
{
public:
    SharedTask<QByteArray> CachedThumbnailRead(QString key, std::uint32_t, std::uint32_t, std::uint32_t, std::stop_token) override
    {
        std::lock_guard lock(_mutex);
        // Misses are counted as well as hits. An unknown key gives an empty byte array, and page
        // and size play no part in the lookup.
        ++Reads;
        co_return Cache.value(key);
    }
    SharedTask<void> CachedThumbnailWrite(QByteArray stream, QString key, std::uint32_t, std::uint32_t, std::uint32_t, std::stop_token) override
    {
        std::lock_guard lock(_mutex);
        // A second write under the same key replaces the first.
        Cache.insert(key, stream);
        co_return;
    }
    SharedTask<QByteArray> CreateThumbnail(std::shared_ptr<Shared::Services::Storage::IFile> file, std::uint32_t page,
                                           std::uint32_t width, std::uint32_t height, std::stop_token) override
    {
        // Both sides are twice what was asked, so a request for 30 by 40 gives a page of 60 by 80.
        // A caller that needs the smaller size has to scale it down, which lets a test see whether
        // it did.
        QImage image(static_cast<int>(width) * 2, static_cast<int>(height) * 2, QImage::Format_RGB32);
        image.fill(Qt::darkBlue);
        QByteArray bytes;
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::WriteOnly);
        image.save(&buffer, "PNG");
        // Taken only after the page is drawn and encoded, so several threads can do that work side
        // by side and wait just for the shared lists.
        std::lock_guard lock(_mutex);
        Made.append(file->Name() + u' ' + QString::number(page));
        // Serves as an identity to compare with; the thread may have ended by the time a test
        // reads it.
        Threads.append(QThread::currentThread());
        co_return bytes;
    }

    // Hands out a copy taken under the lock, so a test can go through it while workers still add
    // entries.
    QStringList MadeNow() const
    {
        std::lock_guard lock(_mutex);
        return Made;
    }
    QList<QThread*> ThreadsNow() const
    {
        std::lock_guard lock(_mutex);
        return Threads;
    }

    // These fields are public but shared with the worker threads. While thumbnails may still be in
    // the making, Made and Threads are to be read through MadeNow and ThreadsNow.
    QHash<QString, QByteArray> Cache;
    QStringList Made;
    QList<QThread*> Threads;
    int Reads = 0;

private:
    // Mutable so that the const readers can lock it.
    mutable std::mutex _mutex;
};

// A real folder on disk, a real access list and the fakes above.
class BrowserFixture
{
public:
    Views::Screens::Explorer::PinnedFolders::PinnedFolderServices Services()
    {
        // The values are matched by position, so their order must follow the fields of
        // PinnedFolderServices. Main is passed as a bare pointer, so the fixture has to outlive
        // whatever uses these services.
        return {Files, Dialogs, Ui, FutureAccess, TileOperations, Names, &Main, Tracking, UseCounts, Thumbnails};
    }
    QString MakeFolder(const QString& relative) const
    {
        // Missing parents are made too, so "Site/Drawings" alone creates both folders.
        QDir().mkpath(Root.filePath(relative));
        return Root.filePath(relative);
    }
    QString MakeFile(const QString& relative) const
    {
        // Parents are not made here, so MakeFolder has to come first. The file is closed when this
        // function returns, so its bytes are written before the caller goes on.
        QFile file(Root.filePath(relative));
        file.open(QIODevice::WriteOnly);
        file.write("%PDF-1.4\n%%EOF\n");
        return Root.filePath(relative);
    }
    // The folder pinned as the files controller pins it: with a token.
    std::shared_ptr<Shared::Canvas::Model::Data::Storage::UserDirectory> Pin(const QString& path)
    {
        auto folder = std::make_shared<Shared::Services::Storage::DirectoryWrapper>(path,
                                                                                   Shared::Services::Storage::StorageType::External);
        auto record = Shared::Canvas::Model::Data::Storage::UserItemBase::Create(
            std::static_pointer_cast<Shared::Services::Storage::IDirectory>(folder));
        // The token from the access list becomes the record's key, which ties the record to its
        // entry in that list.
        record->SetKey(List->Add(folder));
        return record;
    }

    // Members are built in this order and destroyed in reverse: Ui needs Context, List needs
    // State, and FutureAccess needs List. Root and State are separate folders so that what the
    // access list stores cannot turn up among the browsed files.
    QTemporaryDir Root;
    QTemporaryDir State;
    QObject Context;
    std::shared_ptr<Services::UIThreadService> Ui = std::make_shared<Services::UIThreadService>(&Context);
    std::shared_ptr<BrowserFiles> Files = std::make_shared<BrowserFiles>();
    std::shared_ptr<AskingDialogs> Dialogs = std::make_shared<AskingDialogs>();
    std::shared_ptr<Services::FutureAccessListWrapper> List = Services::FutureAccessListWrapper::InFolder(State.path());
    std::shared_ptr<Services::FileExplorerFutureAccessOperations> FutureAccess =
        std::make_shared<Services::FileExplorerFutureAccessOperations>(List);
    std::shared_ptr<Tiles> TileOperations = std::make_shared<Tiles>();
    // Ignores case, so a.pdf and A.pdf compare as equal. The test of arrival order depends on
    // that.
    Concepts::FileManagement::FolderItemNameComparer Names = [](const QString& a, const QString& b) {
        return QString::compare(a, b, Qt::CaseInsensitive);
    };
    BrowserMain Main;
    std::shared_ptr<Analytics> Tracking = std::make_shared<Analytics>();
    std::shared_ptr<Counts> UseCounts = std::make_shared<Counts>();
    std::shared_ptr<RowThumbnails> Thumbnails = std::make_shared<RowThumbnails>();
};

} // namespace Kestrova::Testing::PinnedFolders
