/*
 * Carries out the application's file picking, its remembered access to files and folders, and its
 * folder listing. Browse methods open the picker at the documents folder and wrap the returned
 * paths as external files or folders, with null for a cancelled single pick. The future access
 * methods work on tokens of the shared list, and GetFile and GetDirectory also drop tokens that no
 * longer lead anywhere. GetItems stands apart: it reads a folder in batches while its caller walks
 * through the results.
 */
#include "Kv.DataModel.Win10/Services/FileSystemService/FileSystemService.h"

#include "Kv.Shared.Diagnostics/FileNotFoundException.h"
#include "Kv.Shared.Diagnostics/Guard.h"
#include "Kv.Shared.Diagnostics/IOException.h"
#include "Kv.Shared.Diagnostics/Logging/Logger.h"
#include "Kv.Shared.Diagnostics/UnauthorizedAccessException.h"
#include "Kv.Shared.Services.UI/Storage/DirectoryWrapper.h"
#include "Kv.Shared.Services.UI/Storage/FileWrapper.h"

#include <QDir>
#include <QDirIterator>
#include <QFileInfo>
#include <QSet>
#include <QStandardPaths>

#include <deque>
#include <limits>

namespace Kestrova::Services {

using namespace Shared::Services::Storage;
using Shared::Diagnostics::Guard;
using Shared::Diagnostics::Logging::Logger;
using Shared::Diagnostics::Logging::SeverityLevel;
template <typename T>
using SharedTask = Shared::Types::Async::SharedTask<T>;

namespace {

// The one place where an empty path, the picker's sign for a cancelled pick, becomes a null file.
std::shared_ptr<IFile> ExternalFile(const QString& path)
{
    return path.isEmpty() ? nullptr : std::make_shared<FileWrapper>(path, StorageType::External);
}

// Types carry their dot and are compared without regard to case: "scan.PDF" matches ".pdf". An
// empty list or a "*" lets every file through.
bool MatchesType(const QFileInfo& info, const QStringList& fileTypes)
{
    if (fileTypes.isEmpty() || fileTypes.contains(QStringLiteral("*")))
        return true;
    // Only the part after the last dot counts, so "a.tar.gz" is tested as ".gz".
    const QString suffix = QLatin1Char('.') + info.suffix();
    return std::any_of(fileTypes.begin(), fileTypes.end(),
                       [&](const QString& type) { return type.compare(suffix, Qt::CaseInsensitive) == 0; });
}

} // namespace

FileSystemService::FileSystemService(std::shared_ptr<IFutureAccessListWrapper> futureAccessList,
                                     std::shared_ptr<IFilePickerFacade> filePicker)
    : _supportedImageFileTypes{".jpg", ".jpeg", ".png", ".tiff", ".tif"}
    , _supportedOfficeFileTypes{".doc", ".docx", ".xlsx", ".pptx"}
    , _pdfFileTypes{".pdf"}
    , _appData(std::make_shared<CommonFolders>())
    , _futureAccessList(std::move(futureAccessList))
    , _filePicker(std::move(filePicker))
{
    // The members are checked rather than the parameters, which have been moved from by now.
    Guard::IsNotNull(_futureAccessList, "futureAccessList");
    Guard::IsNotNull(_filePicker, "filePicker");
}

SharedTask<void> FileSystemService::Initialise() { return _appData->Initialise(); }

bool FileSystemService::GetIsFutureAccessListCorrupted() const
{
    // Reading the entries is the test itself: the list throws when its table could not be read,
    // and the entries are thrown away.
    try {
        (void)_futureAccessList->Entries();
        return false;
    } catch (...) {
        return true;
    }
}

QStringList FileSystemService::AllFilesTypes() const
{
    return _supportedImageFileTypes + _supportedOfficeFileTypes + _pdfFileTypes;
}

QString FileSystemService::DocumentsFolder()
{
    return QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
}

SharedTask<std::shared_ptr<IFile>> FileSystemService::BrowseForFile(QStringList fileTypes)
{
    auto picking = _filePicker->PickOpenFile(std::move(fileTypes), DocumentsFolder());
    co_return ExternalFile(co_await std::move(picking));
}

SharedTask<std::vector<std::shared_ptr<IFile>>> FileSystemService::BrowseForFiles(QStringList fileTypes)
{
    auto picking = _filePicker->PickOpenFiles(std::move(fileTypes), DocumentsFolder());
    const QStringList paths = co_await std::move(picking);
    std::vector<std::shared_ptr<IFile>> files;
    // Skips empty paths so that the result holds no null files; a cancelled pick gives an empty
    // vector.
    for (const QString& path : paths)
        if (!path.isEmpty())
            files.push_back(ExternalFile(path));
    co_return files;
}

// Shared end of the BrowseForSave overloads. The suggestion may be empty, a bare name or a full
// path.
SharedTask<std::shared_ptr<IFile>> FileSystemService::Save(IFilePickerFacade::FileTypeChoices fileTypes,
                                                           QString suggestedFile)
{
    auto picking = _filePicker->PickSaveFile(std::move(fileTypes), DocumentsFolder(), std::move(suggestedFile));
    co_return ExternalFile(co_await std::move(picking));
}

SharedTask<std::shared_ptr<IFile>> FileSystemService::BrowseForSave(IFilePickerFacade::FileTypeChoices fileTypes)
{
    return Save(std::move(fileTypes), {});
}

SharedTask<std::shared_ptr<IFile>> FileSystemService::BrowseForSave(IFilePickerFacade::FileTypeChoices fileTypes,
                                                                    std::shared_ptr<IFile> suggestedTarget)
{
    Guard::IsNotNull(suggestedTarget, "suggestedTarget");
    // Passes the full path, not just the name, so that FileDialogPickerFacade opens in the
    // target's own folder instead of the documents folder.
    return Save(std::move(fileTypes), suggestedTarget->Path());
}

SharedTask<std::shared_ptr<IFile>> FileSystemService::BrowseForSave(IFilePickerFacade::FileTypeChoices fileTypes,
                                                                    QString suggestedName)
{
    // A blank name is refused here; callers without a suggestion use the overload that takes none.
    Guard::IsNotNullOrWhiteSpace(suggestedName, "suggestedName");
    return Save(std::move(fileTypes), std::move(suggestedName));
}

SharedTask<std::shared_ptr<IDirectory>> FileSystemService::BrowseForDirectory()
{
    auto picking = _filePicker->PickFolder(DocumentsFolder());
    const QString path = co_await std::move(picking);
    co_return path.isEmpty() ? nullptr : std::make_shared<DirectoryWrapper>(path, StorageType::External);
}

SharedTask<QString> FileSystemService::AddFutureAccess(std::shared_ptr<IDirectoryItem> item)
{
    Guard::IsNotNull(item, "item");
    // A full table makes room itself, dropping its least recently used entry.
    co_return _futureAccessList->Add(item, item->Name());
}

SharedTask<void> FileSystemService::RemoveFutureAccess(QString token)
{
    // An unknown token is not an error, so removing the same one twice does no harm.
    if (_futureAccessList->ContainsItem(token))
        _futureAccessList->Remove(token);
    co_return;
}

SharedTask<void> FileSystemService::ClearFutureAccess()
{
    _futureAccessList->Clear();
    co_return;
}

SharedTask<QStringList> FileSystemService::ReplaceFutureAccess(QList<std::shared_ptr<IDirectoryItem>> items)
{
    const auto tokens = _futureAccessList->ReplaceAll({items.begin(), items.end()});
    co_return QStringList(tokens.begin(), tokens.end());
}

SharedTask<QString> FileSystemService::CheckFutureAccess(std::shared_ptr<IDirectoryItem> item)
{
    if (item == nullptr || !_futureAccessList->CheckAccess(item))
        co_return QString();
    // A local copy of the entries, which keeps the iterator found below valid across the await.
    const auto entries = _futureAccessList->Entries();
    auto first = std::find_if(entries.begin(), entries.end(),
                              [&](const AccessListEntry& e) { return e.Metadata == item->Name(); });
    if (first == entries.end() || first->Token.isEmpty())
        co_return QString();
    auto fetching = _futureAccessList->GetItemAsync(first->Token);
    const auto found = co_await std::move(fetching);
    // A name can belong to items in different folders, so the token is returned only when the path
    // agrees too.
    if (found == nullptr || found->Path() != item->Path())
        co_return QString();
    co_return first->Token;
}

SharedTask<QStringList> FileSystemService::CleanseFutureAccessList(QStringList tokensToKeep)
{
    // No use count can lie above the largest int64_t, so this mark spares no entry and
    // tokensToKeep alone decides.
    return CleanseFutureAccessListAsOf(std::move(tokensToKeep), std::numeric_limits<int64_t>::max());
}

int64_t FileSystemService::FutureAccessUseMark() const { return _futureAccessList->UseMark(); }

// Removes the entries that are neither in tokensToKeep nor used after useMark. Take the mark with
// FutureAccessUseMark before collecting the tokens to keep: an entry added while they are
// collected then survives, though its token is missing from them.
SharedTask<QStringList> FileSystemService::CleanseFutureAccessListAsOf(QStringList tokensToKeep, int64_t useMark)
{
    const auto count = static_cast<qsizetype>(_futureAccessList->Entries().size());
    Logger::Write(SeverityLevel::Verbose, QStringLiteral("Future Access has %1 at start").arg(count));
    // One pass under the table's lock, one write of the table.
    const QStringList removed = _futureAccessList->RemoveUnkept(tokensToKeep, useMark);
    // Worked out rather than counted again: 12 at the start and 3 removed logs 9.
    Logger::Write(SeverityLevel::Verbose, QStringLiteral("Future Access has %1 at end").arg(count - removed.size()));
    co_return removed;
}

SharedTask<std::shared_ptr<IFile>> FileSystemService::GetFile(QString token)
{
    // An unknown token ends here with null, before anything is fetched or removed.
    if (token.isEmpty() || !_futureAccessList->ContainsItem(token))
        co_return nullptr;
    // Only a missing file or denied access leads on to the removal below. Another exception
    // reaches the caller and leaves the token in place.
    try {
        auto fetching = _futureAccessList->GetFileAsync(token);
        co_return co_await std::move(fetching);
    } catch (const Shared::Diagnostics::FileNotFoundException&) {
    } catch (const Shared::Diagnostics::UnauthorizedAccessException&) {
    }
    // Gone or unreachable: forget it, so callers drop their own entry.
    _futureAccessList->Remove(token);
    co_return nullptr;
}

SharedTask<std::shared_ptr<IDirectory>> FileSystemService::GetDirectory(QString token)
{
    if (token.isEmpty() || !_futureAccessList->ContainsItem(token))
        co_return nullptr;
    // Wider than in GetFile: whatever the failure, it is logged, the token is forgotten and the
    // caller gets null.
    try {
        auto fetching = _futureAccessList->GetFolderAsync(token);
        co_return co_await std::move(fetching);
    } catch (...) {
        Logger::Write(std::current_exception(), true, QStringLiteral("Unable to get the folder of a token"));
    }
    _futureAccessList->Remove(token);
    co_return nullptr;
}

SharedTask<std::shared_ptr<IDirectoryItem>> FileSystemService::GetItem(QString token)
{
    if (token.isEmpty() || !_futureAccessList->ContainsItem(token))
        co_return nullptr;
    // Nothing is caught here, so a failure goes to the caller and the token stays in the list.
    auto fetching = _futureAccessList->GetItemAsync(token);
    co_return co_await std::move(fetching);
}

Shared::Types::Collections::Generator<std::shared_ptr<IDirectoryItem>>
FileSystemService::GetItems(std::shared_ptr<IDirectory> directory, QStringList fileTypes)
{
    Guard::IsNotNull(directory, "directory");
    // The items inherit the storage type of the folder they were found in.
    const StorageType storageType = directory->StorageType();
    // Lists the folder's direct children, hidden ones included, without going into subfolders.
    QDirIterator query(directory->Path(), QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden);
    std::deque<QFileInfo> queue;
    for (;;) {
        // Refills while one item is still queued, so the next batch is read before the queue runs
        // dry. A folder of 25 items is read as 10, 10 and 5.
        if (queue.size() <= 1) {
            int fetched = 0;
            while (fetched < ItemBatchSize && query.hasNext()) {
                query.next();
                queue.push_back(query.fileInfo());
                ++fetched;
            }
            // The observer hears only of batches that hold something, not of the empty read at the
            // end.
            if (fetched > 0 && _batchObserver)
                _batchObserver(fetched);
        }
        // Still empty after a refill means that the folder has been read to its end.
        if (queue.empty())
            co_return;
        const QFileInfo info = queue.front();
        queue.pop_front();
        // Folders are handed out whatever fileTypes says; the filter applies to files alone.
        if (info.isDir())
            co_yield std::make_shared<DirectoryWrapper>(info.absoluteFilePath(), storageType);
        else if (info.isFile() && MatchesType(info, fileTypes))
            co_yield std::make_shared<FileWrapper>(info.absoluteFilePath(), storageType);
    }
}

} // namespace Kestrova::Services
