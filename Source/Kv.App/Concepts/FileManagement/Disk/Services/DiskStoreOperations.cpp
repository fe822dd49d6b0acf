/*
 * Carries out file work in the application's local state folder and on user files known by an
 * access token. Relative paths go through LocalPath, which joins them to a root fixed at
 * construction; tokens go through the nested facade over the future access list. The coroutines
 * take the shared _lock first and hand much of the blocking work to StorageWork::Run. Writing text
 * and renaming a folder log and rethrow storage failures, while the other public coroutines end
 * with an empty or partial result. FinaliseConstruction supplies further services later, and two
 * methods behave differently until it has run.
 */
#include "Kv.App/Concepts/FileManagement/Disk/Services/DiskStoreOperations.h"

#include "Kv.App/Concepts/FileManagement/Disk/Documents/DiskPdfDocument.h"
#include "Kv.Shared.Document.PdfTron/Concepts/DocumentManagement/Disk/DiskPdfDocumentRenderer.h"

#include "Kv.App/Concepts/FileManagement/Disk/Services/IRecentFilesService.h"
#include "Kv.Shared.Diagnostics/ArgumentException.h"
#include "Kv.Shared.Diagnostics/ArgumentNullException.h"
#include "Kv.Shared.Diagnostics/FileNotFoundException.h"
#include "Kv.Shared.Diagnostics/Guard.h"
#include "Kv.Shared.Diagnostics/IOException.h"
#include "Kv.Shared.Diagnostics/Logging/Logger.h"
#include "Kv.Shared.Diagnostics/UnauthorizedAccessException.h"
#include "Kv.Shared.Services.UI/Storage/FileContent.h"
#include "Kv.Shared.Services.UI/Storage/FileWrapper.h"
#include "Kv.Shared.Services/Storage/StorageExtensions.h"
#include "Kv.Shared.Services/Storage/StoragePaths.h"
#include "Kv.Shared.Services/Storage/StorageWork.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace Kestrova::FileManagement {

using namespace Shared::Services::Storage;
using Shared::Diagnostics::ArgumentException;
using Shared::Diagnostics::ArgumentNullException;
using Shared::Diagnostics::Guard;
using Shared::Diagnostics::IOException;
using Shared::Diagnostics::Logging::Logger;

namespace {

// Handed together to Open, ReadAll and Replace, so reads and writes here share one set of limits.
constexpr int Attempts = 3;
constexpr int RetryDelay = 50;

bool IsBlank(const QString& text) { return text.trimmed().isEmpty(); }

void RequireNotBlank(const QString& text, const char* name)
{
    if (IsBlank(text))
        throw ArgumentNullException(QString::fromLatin1(name));
}

void RequirePlainName(const QString& name, const char* parameterName)
{
    RequireNotBlank(name, parameterName);
    // The backslash is tested on its own because it separates folders on Windows but is an
    // ordinary character elsewhere; "a\b" is refused on both.
    if (!StoragePaths::IsPlainName(name) || name.contains(QLatin1Char('\\')))
        throw ArgumentException(QStringLiteral("The name must be a single path component."), QString::fromLatin1(parameterName));
}

// Resolves links, so two spellings of one existing place compare equal. canonicalFilePath is empty
// for a path that does not exist, and the normalized absolute path then stands in, with any links
// in it unresolved.
QString Canonical(const QString& path)
{
    const QFileInfo info(path);
    const QString canonical = info.canonicalFilePath();
    return canonical.isEmpty() ? StoragePaths::Normalize(info.absoluteFilePath()) : canonical;
}

} // namespace

DiskStoreOperations::FutureAccessListFacade::FutureAccessListFacade(
    std::shared_ptr<Services::IFutureAccessListWrapper> futureAccessList)
    : _futureAccessList(std::move(futureAccessList))
{
}

QString DiskStoreOperations::FutureAccessListFacade::Add(const std::shared_ptr<IDirectoryItem>& item)
{
    return _futureAccessList->Add(item);
}

// A blank or unknown token gives null without a fetch. A failing fetch is not caught here: it
// reaches the calling coroutine, which handles it. The detail comes back before any Refresh, so
// its size and modification time are not read yet.
IDiskStoreOperations::SharedTask<std::shared_ptr<DiskFileDetail>>
DiskStoreOperations::FutureAccessListFacade::GetFileDetails(QString accessToken)
{
    if (IsBlank(accessToken) || !_futureAccessList->ContainsItem(accessToken))
        co_return nullptr;
    auto fetching = _futureAccessList->GetFileAsync(accessToken);
    auto file = co_await std::move(fetching);
    co_return file ? std::make_shared<DiskFileDetail>(std::move(file)) : nullptr;
}

IDiskStoreOperations::SharedTask<std::shared_ptr<ByteStream>>
DiskStoreOperations::FutureAccessListFacade::GetFileAsReadOnlyStream(QString accessToken)
{
    if (IsBlank(accessToken) || !_futureAccessList->ContainsItem(accessToken))
        co_return nullptr;
    // Set only when the file is missing or access is denied. The token is then removed from the
    // list, so the next call stops at ContainsItem; after another error it stays and can be tried
    // again.
    bool forget = false;
    try {
        auto fetching = _futureAccessList->GetFileAsync(accessToken);
        auto file = co_await std::move(fetching);
        if (!file)
            co_return nullptr;
        // The path is copied into the lambda, so the work does not depend on the file object. An
        // error from opening surfaces at the co_await below, inside the try, where the handlers
        // sort it by type.
        auto opening = StorageWork::Run([path = file->Path()] {
            return std::make_shared<ByteStream>(StorageExtensions::Open(path, QIODevice::ReadOnly, Attempts, RetryDelay));
        });
        co_return co_await std::move(opening);
    } catch (const Shared::Diagnostics::FileNotFoundException&) {
        forget = true;
        Logger::Write(std::current_exception(), true, QStringLiteral("The file of a token is gone"));
    } catch (const Shared::Diagnostics::UnauthorizedAccessException&) {
        forget = true;
        Logger::Write(std::current_exception(), true, QStringLiteral("The file of a token cannot be read"));
    } catch (...) {
        Logger::Write(std::current_exception(), true, QStringLiteral("Unable to open the file of a token"));
    }
    if (forget)
        _futureAccessList->Remove(accessToken);
    co_return nullptr;
}

DiskStoreOperations::DiskStoreOperations(std::shared_ptr<Services::IFutureAccessListWrapper> futureAccessList,
                                         std::shared_ptr<IDirectory> localStateFolder,
                                         std::shared_ptr<Services::IPackageFacade> packageFacade)
    : _localStateFolder(std::move(localStateFolder))
    , _futureAccessListFacade(futureAccessList)
    , _futureAccessList(std::move(futureAccessList))
    , _packageFacade(std::move(packageFacade))
{
    // The guards look at the members because the parameters have been moved from by now.
    Guard::IsNotNull(_futureAccessList, "futureAccessList");
    Guard::IsNotNull(_localStateFolder, "localStateFolder");
    Guard::IsNotNull(_packageFacade, "packageFacade");
    // Resolved once and kept, so LocalPath results start from the same resolved root that
    // IsPathRootedAtLocal compares against.
    _localStateFolderPath = Canonical(_localStateFolder->Path());
}

// Checks all three services before storing the first, so a guard that throws leaves none of them
// set. GetFileAsDiskPdfDocument relies on this when it tests _oldCampaignService alone.
void DiskStoreOperations::FinaliseConstruction(
    std::shared_ptr<Services::IRecentFilesService> recentFilesService,
    std::shared_ptr<Services::IApplicationFileStoreOperations> applicationFileOperations,
    std::shared_ptr<Services::ICampaign> oldCampaignService)
{
    Guard::IsNotNull(recentFilesService, "recentFilesService");
    Guard::IsNotNull(applicationFileOperations, "applicationFileOperations");
    Guard::IsNotNull(oldCampaignService, "oldCampaignService");
    _recentFilesService = std::move(recentFilesService);
    _applicationFileOperations = std::move(applicationFileOperations);
    _oldCampaignService = std::move(oldCampaignService);
}

// Turns a caller's relative path into an absolute one below the local root. With the root
// /data/local, "a\b.json" becomes /data/local/a/b.json. A blank path is refused, so the root
// itself cannot be asked for with an empty string.
QString DiskStoreOperations::LocalPath(const QString& relativePath, const char* parameterName) const
{
    RequireNotBlank(relativePath, parameterName);
    QString relative = relativePath;
    // Must come before the containment check, so that "a\..\b" is judged by its separate parts and
    // not as one odd name.
    relative.replace(QLatin1Char('\\'), QLatin1Char('/'));
    if (!StoragePaths::IsContainedName(relative))
        throw ArgumentException(QStringLiteral("The path must stay inside the local folder."), QString::fromLatin1(parameterName));
    return QDir::cleanPath(_localStateFolderPath + QLatin1Char('/') + relative);
}

bool DiskStoreOperations::IsPathRootedAtLocal(const QString& relativePath, const QString& path) const
{
    RequireNotBlank(path, "path");
    // Both sides go through Canonical; comparing a resolved path with an unresolved one would fail
    // for a folder reached through a link. The folder itself counts as rooted, not just what lies
    // in it.
    const QString root = Canonical(LocalPath(relativePath, "relativePath"));
    const QString candidate = Canonical(path);
    return candidate == root || StoragePaths::IsInside(root, candidate);
}

QUrl DiskStoreOperations::CreateUriToLocal(const QString& relativePath, const QString& fileName) const
{
    // The name is joined after LocalPath has made its check, so it needs a check of its own.
    RequirePlainName(fileName, "fileName");
    return QUrl::fromLocalFile(QDir(LocalPath(relativePath, "relativePath")).filePath(fileName));
}

QString DiskStoreOperations::GetUriPathToLocal(const QString& relativeFilePath) const
{
    return QUrl::fromLocalFile(LocalPath(relativeFilePath, "relativeFilePath")).toString();
}

IDiskStoreOperations::SharedTask<std::shared_ptr<IDiskMediumFileDetail>>
DiskStoreOperations::GetFileDetailFromLocal(QString relativeFilePath)
{
    // Resolved outside the try, so a bad argument reaches the caller even though storage failures
    // below do not.
    const QString path = LocalPath(relativeFilePath, "relativeFilePath");
    try {
        auto held = co_await _lock->LockRead();
        // isFile is false for a folder too, so a folder gives null just as a missing file does.
        // The exception only leads to the handler below.
        if (!QFileInfo(path).isFile())
            throw Shared::Diagnostics::FileNotFoundException(QStringLiteral("No such local file."), path);
        co_return std::make_shared<DiskFileDetail>(std::make_shared<FileWrapper>(path, StorageType::LocalState));
    } catch (...) {
        // Swallowed: the empty result is the whole answer.
    }
    co_return nullptr;
}

IDiskStoreOperations::SharedTask<QString> DiskStoreOperations::GetFileTextFromLocal(QString relativeFilePath)
{
    const QString path = LocalPath(relativeFilePath, "relativeFilePath");
    // The holder is a local of the coroutine, so the lock lasts through the suspension while the
    // text is read.
    auto held = co_await _lock->LockRead();
    // A missing file is an ordinary answer and is not logged. The test runs under the lock, so a
    // write made through this class cannot fall between it and the reading.
    if (!QFileInfo::exists(path))
        co_return QString();
    try {
        auto reading = StorageWork::Run([path] { return QString::fromUtf8(FileContent::ReadAll(path, Attempts, RetryDelay)); });
        co_return co_await std::move(reading);
    } catch (...) {
        // Logged, unlike the other swallowed failures: a caller takes the
        // empty text for an empty file and may write over what it holds.
        Logger::Write(std::current_exception(), true, QStringLiteral("Unable to read a local file"));
    }
    co_return QString();
}

// Creates missing parent folders, then replaces the whole file with the text as UTF-8. Failures
// are rethrown after logging, so a caller that awaits this learns that the text was not saved.
IDiskStoreOperations::SharedTask<void> DiskStoreOperations::WriteFileTextToLocal(QString relativeFilePath, QString content)
{
    const QString path = LocalPath(relativeFilePath, "relativeFilePath");
    auto held = co_await _lock->LockWrite();
    try {
        // The text is encoded while the lambda is built, and the work then owns its own path and
        // bytes.
        auto writing = StorageWork::Run([path, bytes = content.toUtf8()] {
            if (!QDir().mkpath(QFileInfo(path).absolutePath()))
                throw IOException(QStringLiteral("Unable to create the folder of '%1'.").arg(path));
            FileContent::Replace(path, bytes, Attempts, RetryDelay);
        });
        co_await std::move(writing);
    } catch (...) {
        Logger::Write(std::current_exception(), true, QStringLiteral("Unable to write a local file"));
        throw;
    }
}

// Copies the named files one at a time, and registers each one as soon as it is copied. The first
// failure ends the loop without telling the caller: with names a, b, c and b unreadable, a stays
// copied and registered, and c is not tried.
IDiskStoreOperations::SharedTask<void> DiskStoreOperations::CopyFilesFromPackageToLocal(QStringList fileNames,
                                                                                       QString packageFolderPath,
                                                                                       QString relativeFolderPath)
{
    const QString target = LocalPath(relativeFolderPath, "relativeFolderPath");
    auto held = co_await _lock->LockRead();
    try {
        const auto source = _packageFacade->GetInstallationFolder(packageFolderPath);
        for (const QString& name : fileNames) {
            // Checked inside the try, so a bad name ends the copying quietly, whereas a bad
            // relativeFolderPath throws.
            RequirePlainName(name, "fileNames");
            const QString to = QDir(target).filePath(name);
            auto copying = StorageWork::Run([from = QDir(source->Path()).filePath(name), to, target] {
                QDir().mkpath(target);
                FileContent::Replace(to, FileContent::ReadAll(from, Attempts, RetryDelay), Attempts, RetryDelay);
            });
            co_await std::move(copying);
            const QString token = _futureAccessListFacade.Add(std::make_shared<FileWrapper>(to, StorageType::LocalState));
            // Null until FinaliseConstruction has run; files copied earlier get a token but no
            // recent files entry. Awaiting each call before the next file keeps the entries in the
            // order of fileNames.
            if (_recentFilesService) {
                auto adding = _recentFilesService->AddOrMove(token);
                co_await std::move(adding);
            }
        }
    } catch (...) {
        // Swallowed: the empty result is the whole answer.
    }
}

IDiskStoreOperations::SharedTask<void> DiskStoreOperations::CreateFolderLocal(QString relativePath)
{
    const QString path = LocalPath(relativePath, "relativePath");
    auto held = co_await _lock->LockWrite();
    try {
        auto creating = StorageWork::Run([path] {
            // mkpath also creates missing parents and succeeds when the folder already exists, so
            // repeating the call is harmless.
            if (!QDir().mkpath(path))
                throw IOException(QStringLiteral("Unable to create the folder '%1'.").arg(path));
        });
        co_await std::move(creating);
    } catch (...) {
        // Swallowed: the empty result is the whole answer.
    }
}

// Leaves a folder called toName, by rename if fromName exists and by creation if not. For "a" to
// "b": a alone is renamed; neither present creates b; b alone as a folder is left as it is, so a
// repeated call succeeds; both present throws and leaves both untouched. The parent must exist
// already, as it is not created here.
IDiskStoreOperations::SharedTask<void> DiskStoreOperations::RenameOrCreateFolderLocal(QString fromName, QString toName,
                                                                                     QString relativePath)
{
    RequirePlainName(fromName, "fromName");
    RequirePlainName(toName, "toName");
    const QString parent = LocalPath(relativePath, "relativePath");
    auto held = co_await _lock->LockWrite();
    try {
        auto renaming = StorageWork::Run([parent, fromName, toName] {
            QDir folder(parent);
            if (!folder.exists())
                throw Shared::Diagnostics::FileNotFoundException(QStringLiteral("The folder does not exist."), parent);
            const QFileInfo from(folder.filePath(fromName));
            const QString to = folder.filePath(toName);
            // exists() is false for a link whose target is gone, so isSymLink is asked as well;
            // otherwise such a link would count as an absent folder.
            if (!from.exists() && !from.isSymLink()) {
                // A folder already under the new name is a rename done before.
                if (QFileInfo(to).isDir() && !QFileInfo(to).isSymLink())
                    return;
                if (QFileInfo::exists(to) || !folder.mkdir(toName))
                    throw IOException(QStringLiteral("Unable to create the folder '%1'.").arg(to));
            } else if (from.isDir()) {
                // The target is tested first so that an existing entry under the new name is
                // reported and not merged or replaced.
                if (QFileInfo::exists(to) || !folder.rename(fromName, toName))
                    throw IOException(QStringLiteral("Unable to rename '%1' to '%2'.").arg(from.filePath(), toName));
            }
        });
        co_await std::move(renaming);
    } catch (...) {
        Logger::Write(std::current_exception(), true, QStringLiteral("Unable to rename or create a local folder"));
        throw;
    }
}

IDiskStoreOperations::SharedTask<void> DiskStoreOperations::DeleteFolderLocal(QString folderName, QString relativePath)
{
    RequirePlainName(folderName, "folderName");
    // LocalPath covers only the parent; folderName is joined afterwards, which is why it had to
    // pass RequirePlainName first.
    const QString path = QDir(LocalPath(relativePath, "relativePath")).filePath(folderName);
    auto held = co_await _lock->LockWrite();
    try {
        auto deleting = StorageWork::Run([path] {
            // A folder that does not exist counts as removed. When one entry cannot be deleted, Qt
            // goes on with the others before returning false, so a failure can leave the folder
            // partly emptied.
            if (!QDir(path).removeRecursively())
                throw IOException(QStringLiteral("Unable to delete the folder '%1'.").arg(path));
        });
        co_await std::move(deleting);
    } catch (...) {
        // Swallowed: the empty result is the whole answer.
    }
}

// Asks canRemoveAction about each file directly in the folder, hidden ones included, and deletes
// those it agrees to; subfolders are not entered. The write lock is held while each answer is
// awaited, so a slow action holds up other users of the lock.
IDiskStoreOperations::SharedTask<void> DiskStoreOperations::CleanseFolderLocal(QString relativeFolderPath,
                                                                              CanRemoveAction canRemoveAction)
{
    if (!canRemoveAction)
        throw ArgumentNullException(QStringLiteral("canRemoveAction"));
    const QString path = LocalPath(relativeFolderPath, "relativeFolderPath");
    auto held = co_await _lock->LockWrite();
    try {
        const QDir folder(path);
        if (!folder.exists())
            co_return;
        // The names are listed once, before the first question, so files that appear while an
        // answer is awaited are not visited.
        for (const QString& name : folder.entryList(QDir::Files | QDir::Hidden, QDir::Name)) {
            auto asking = canRemoveAction(name);
            if (!co_await std::move(asking))
                continue;
            // A failed deletion ends the pass: files already deleted stay deleted, and later names
            // are not asked about.
            if (!QFile::remove(folder.filePath(name)))
                throw IOException(QStringLiteral("Unable to delete '%1'.").arg(folder.filePath(name)));
        }
    } catch (...) {
        // Swallowed: the empty result is the whole answer.
    }
}

IDiskStoreOperations::SharedTask<std::shared_ptr<IDiskMediumFileDetail>>
DiskStoreOperations::GetFileDetailFromSystem(QString accessToken)
{
    RequireNotBlank(accessToken, "accessToken");
    try {
        auto held = co_await _lock->LockRead();
        auto getting = _futureAccessListFacade.GetFileDetails(accessToken);
        // Awaited inside the try; returning the task unawaited would let its failure slip past the
        // handler.
        co_return co_await std::move(getting);
    } catch (...) {
        // Swallowed: the empty result is the whole answer.
    }
    co_return nullptr;
}

// The result follows the order of the tokens but can be shorter, since blank and unknown tokens
// leave no gap: for "x", "" and "b" with x unknown, it holds only b's detail. Callers must not
// match the two lists by index. An exception ends the loop, and what was gathered before it is
// returned.
IDiskStoreOperations::SharedTask<std::vector<std::shared_ptr<IDiskMediumFileDetail>>>
DiskStoreOperations::GetFileDetailsFromSystem(QStringList accessTokens)
{
    if (accessTokens.isEmpty())
        throw ArgumentNullException(QStringLiteral("accessTokens"));
    std::vector<std::shared_ptr<IDiskMediumFileDetail>> details;
    try {
        auto held = co_await _lock->LockRead();
        for (const QString& token : accessTokens) {
            if (IsBlank(token))
                continue;
            auto getting = _futureAccessListFacade.GetFileDetails(token);
            if (auto detail = co_await std::move(getting))
                details.push_back(std::move(detail));
        }
    } catch (...) {
        // Swallowed: the empty result is the whole answer.
    }
    co_return details;
}

// Runs inside the work started by GenerateThumbnailsForStartMenuTilesInLocal, under the write lock
// held there. Names come from the batch, so each is checked before it is joined to the folder. A
// bad name or a failed write throws and leaves the thumbnails written before it in place.
void DiskStoreOperations::CreateThumbnailFilesSeriallyInLocal(const QString& folderPath, const ThumbnailStreamBatch& batch)
{
    QDir().mkpath(folderPath);
    for (const auto& [stream, name] : batch.StreamDetails()) {
        RequirePlainName(name, "batch");
        FileContent::Replace(QDir(folderPath).filePath(name), stream, Attempts, RetryDelay);
    }
}

// Opens the token's file, has renderAction make the images, writes them to the folder and returns
// their details. Beyond the argument checks, nullopt is the one sign of failure, whether opening,
// rendering or writing went wrong. The write lock spans all the steps.
IDiskStoreOperations::SharedTask<std::optional<StartMenuTileDetails>>
DiskStoreOperations::GenerateThumbnailsForStartMenuTilesInLocal(QString accessToken, RenderAction renderAction,
                                                                QString relativePath)
{
    RequireNotBlank(accessToken, "accessToken");
    if (!renderAction)
        throw ArgumentNullException(QStringLiteral("renderAction"));
    const QString folder = LocalPath(relativePath, "relativePath");
    auto held = co_await _lock->LockWrite();
    try {
        auto opening = _futureAccessListFacade.GetFileAsReadOnlyStream(accessToken);
        auto stream = co_await std::move(opening);
        // Null covers an unknown token and a file that could not be opened; in the latter case the
        // facade has logged the error and may have removed the token.
        if (!stream)
            co_return std::nullopt;
        auto rendering = renderAction(stream);
        const ThumbnailStreamBatch batch = co_await std::move(rendering);
        // renderAction must be finished with the stream when its task completes, because it is
        // closed here before the files are written.
        stream->Close();
        // Capturing batch by reference is sound only because it lives in the coroutine frame and
        // the work is awaited before the frame goes away.
        auto writing = StorageWork::Run([folder, &batch] { CreateThumbnailFilesSeriallyInLocal(folder, batch); });
        co_await std::move(writing);
        co_return StartMenuTileDetails{accessToken, batch.FileName(), batch.UriByDimensionsMap()};
    } catch (...) {
        // Swallowed: the empty result is the whole answer.
    }
    co_return std::nullopt;
}

// Opens nothing: only a blank token is refused here, and an unknown one goes into the document
// unnoticed. Each call makes a new renderer. The document receives shared_from_this, so this
// object must be owned by a shared_ptr.
std::shared_ptr<IDiskDocument> DiskStoreOperations::GetFileAsDiskPdfDocument(QString sourceFileAccessToken)
{
    RequireNotBlank(sourceFileAccessToken, "sourceFileAccessToken");
    auto renderer = std::make_shared<Shared::Document::PdfTron::Concepts::DocumentManagement::Disk::DiskPdfDocumentRenderer>();
    // Set only by FinaliseConstruction, together with _applicationFileOperations, so one test
    // covers both. Before that call, the document is built without either service.
    if (_oldCampaignService)
        return std::make_shared<DiskPdfDocument>(shared_from_this(), _applicationFileOperations, _oldCampaignService,
                                                 std::move(sourceFileAccessToken), std::move(renderer));
    return std::make_shared<DiskPdfDocument>(shared_from_this(), std::move(sourceFileAccessToken), std::move(renderer));
}

} // namespace Kestrova::FileManagement
