/*
 * Looks after the application's own local files: the open-documents list with its folders, the
 * recent-files list, the temporary store and the thumbnails. Disk work goes through the shared
 * disk store object with paths relative to the local root. At start-up the document list is
 * upgraded first, through a staged text that lets a later start pick up the work, and the recent
 * files follow only if that succeeded. A failed document upgrade ends in a fatal start-up
 * exception, while unreadable recent files are moved aside and start-up goes on. Thumbnail
 * cleansing also needs the start menu tiles, which arrive after construction through
 * FinaliseConstruction.
 */
#include "Kv.App/Concepts/FileManagement/Disk/Services/ApplicationFileStoreOperations.h"

#include "Kv.App/Concepts/FileManagement/Disk/Services/ApplicationFileStores/ActiveDocumentsUpgradeManager.h"
#include "Kv.App/Concepts/FileManagement/Disk/Services/ApplicationFileStores/RecentFilesUpgradeManager.h"
#include "Kv.App/FatalStartupException.h"
#include "Kv.App/Services/Contracts/IStartMenuTileOperations.h"
#include "Kv.App/Services/IProgressReporter.h"
#include "Kv.Shared.Diagnostics/FormatException.h"
#include "Kv.Shared.Diagnostics/Guard.h"
#include "Kv.Shared.Diagnostics/Logging/Logger.h"

#include <QRegularExpression>
#include <QStandardPaths>

#include <nlohmann/json.hpp>

namespace Kestrova::Services {

using Shared::Diagnostics::Guard;
using Shared::Diagnostics::Logging::Logger;
using Shared::Diagnostics::Logging::SeverityLevel;
template <typename T>
using SharedTask = Shared::Types::Async::SharedTask<T>;

namespace {

const QString ActiveDocumentsName = QStringLiteral("Active Documents");
const QString RecentFilesName = QStringLiteral("Recent Files");

QString Path(const char* relative) { return QString::fromLatin1(relative); }

// Throws on malformed text, and on null or empty text too, because an empty input is not a JSON
// value. Callers therefore test for blank text first and call this inside a try block.
nlohmann::ordered_json ParseJson(const QString& text)
{
    const QByteArray bytes = text.toUtf8();
    return nlohmann::ordered_json::parse(bytes.constData(), bytes.constData() + bytes.size());
}

// Builds the text that UpgradeActiveDocuments reads back after an interruption. The new list is
// stored as one JSON string, not as nested JSON, so that it comes back character for character and
// can be compared with the file on disk. A null source name becomes JSON null, which keeps it
// distinct from an empty name: the pairs (null, "b") and ("a", "c") give [[null, "b"], ["a",
// "c"]].
QString StageText(const QList<QPair<QString, QString>>& renames, const QString& newJson)
{
    nlohmann::ordered_json pairs = nlohmann::ordered_json::array();
    for (const auto& [from, to] : renames)
        pairs.push_back(nlohmann::ordered_json::array(
            {from.isNull() ? nlohmann::ordered_json() : nlohmann::ordered_json(from.toStdString()), to.toStdString()}));
    nlohmann::ordered_json stage = nlohmann::ordered_json::object();
    stage["NewJson"] = newJson.toStdString();
    stage["Renames"] = std::move(pairs);
    return QString::fromStdString(stage.dump(2));
}

} // namespace

ApplicationFileStoreOperations::ApplicationFileStoreOperations(
    std::shared_ptr<::Kestrova::FileManagement::IDiskStoreOperations> diskStores, std::shared_ptr<IPackageService> packageService,
    std::shared_ptr<IFileSystemService> fileSystemService)
    : _diskStores(std::move(diskStores))
    , _packageService(std::move(packageService))
    , _fileSystemService(std::move(fileSystemService))
{
    // The members are checked, not the parameters, because the parameters have already been moved
    // from.
    Guard::IsNotNull(_diskStores, "diskStores");
    Guard::IsNotNull(_packageService, "packageService");
    Guard::IsNotNull(_fileSystemService, "fileSystemService");
}

SharedTask<void> ApplicationFileStoreOperations::Initialise() { return _diskStores->CreateFolderLocal(Path(TempStoreRelativePath)); }

// Must run before CleanseThumbnailStore if that is to remove anything: without tile operations
// CanRemove answers false for every name.
void ApplicationFileStoreOperations::FinaliseConstruction(std::shared_ptr<IStartMenuTileOperations> startMenuTileOperations)
{
    Guard::IsNotNull(startMenuTileOperations, "startMenuTileOperations");
    _startMenuTileOperations = std::move(startMenuTileOperations);
}

// Used for the text shown to the user after a failed upgrade. If the folder service has no
// application data or no local state folder, Qt's standard location stands in, so the message can
// still name a folder.
QString ApplicationFileStoreOperations::LocalFolderPath() const
{
    const auto folders = _fileSystemService->AppData();
    if (folders && folders->LocalState())
        return folders->LocalState()->Path();
    return QStandardPaths::writableLocation(QStandardPaths::AppLocalDataLocation);
}

QString ApplicationFileStoreOperations::FatalUpgradeMessage(const QString& localFolderPath)
{
    return QStringLiteral("We've encountered a problem and could not restore your work.") + QStringLiteral("\n\n") +
           QStringLiteral("To recover your documents please immediately copy the contents of the below folder to a safe "
                          "location:") +
           QStringLiteral("\n\n") + localFolderPath + QStringLiteral("\n\n") +
           QStringLiteral("Within this folder you will find your pdf documents along with any unsaved changes you may "
                          "have made. Saved documents are unaffected.") +
           QStringLiteral("\n") +
           QStringLiteral("You can then open those documents back into Kestrova PDF and save them to a new location to "
                          "continue working normally.") +
           QStringLiteral("\n\n") + QStringLiteral("If you need assistance with this process please contact Kestrova support.");
}

// The reporter is kept in a member because ReportProgress reads it at each step. It may be null,
// in which case progress only goes to the log.
SharedTask<void> ApplicationFileStoreOperations::UpgradeApplicationFiles(std::shared_ptr<IProgressReporter> progressReporter)
{
    _progressReporter = std::move(progressReporter);
    auto documents = UpgradeActiveDocuments();
    bool succeeded = co_await std::move(documents);
    if (succeeded) {
        auto recent = UpgradeRecentFiles();
        // UpgradeRecentFiles returns true even when the recent files could not be upgraded, so a
        // false result here stems from the active documents.
        succeeded = co_await std::move(recent);
    }
    if (!succeeded) {
        FatalStartupException failure(QStringLiteral("Unable to upgrade the application files"));
        failure.SetCustomUserFacingMessage(FatalUpgradeMessage(LocalFolderPath()));
        throw failure;
    }
}

// Takes its strings by value so that the coroutine owns them across the suspension. "Recent Files"
// with "Upgrading file" gives "Upgrading Recent Files - Upgrading file".
SharedTask<void> ApplicationFileStoreOperations::ReportProgress(QString fileDisplayName, QString message)
{
    const QString text = QStringLiteral("Upgrading ") + fileDisplayName + QStringLiteral(" - ") + message;
    if (_progressReporter) {
        auto reporting = _progressReporter->Report(text);
        co_await std::move(reporting);
    }
    Logger::Write(SeverityLevel::Information, text);
}

// Decides what has to be done, from the staged text if there is one and otherwise from the upgrade
// manager, and leaves the folder and file changes to ApplyActiveDocumentsUpgrade. Returns true
// when no upgrade was needed.
SharedTask<bool> ApplicationFileStoreOperations::UpgradeActiveDocuments()
{
    // C++ does not allow co_await inside a catch handler, so the handler only sets this flag and
    // the awaited reporting follows after it. The other methods here use the same pattern.
    bool failed = false;
    QList<QPair<QString, QString>> renames;
    QString newJson;
    try {
        auto stageReading = _diskStores->GetFileTextFromLocal(Path(ActiveDocumentsUpgradeStageRelativePath));
        const QString stage = co_await std::move(stageReading);
        auto reading = _diskStores->GetFileTextFromLocal(Path(ActiveDocumentsFileRelativePath));
        const QString current = co_await std::move(reading);
        // A null, empty or blank stage text means that no upgrade is pending.
        if (!stage.trimmed().isEmpty()) {
            // An upgrade was interrupted: finish it from what it had staged.
            const auto staged = ParseJson(stage);
            newJson = QString::fromStdString(staged.at("NewJson").get<std::string>());
            for (const auto& pair : staged.at("Renames"))
                renames.append({pair.at(0).is_null() ? QString() : QString::fromStdString(pair.at(0).get<std::string>()),
                                QString::fromStdString(pair.at(1).get<std::string>())});
            // The list is written only after the last rename, so finding the new text on disk
            // proves that the folders are already done. Clearing the renames stops them from being
            // repeated; what remains is to write the same text again and clear the stage.
            if (current == newJson)
                renames.clear();
        } else {
            const auto result = ActiveDocumentsUpgradeManager::Upgrade(current);
            if (!result.IsUpgradeOccurred)
                co_return true;
            renames = result.ScratchRepoFolderRenamesOrCreate;
            newJson = result.NewJson;
            // This write has to finish before ApplyActiveDocumentsUpgrade touches a folder,
            // otherwise an interruption between two renames would leave no record of the rest.
            auto staging = _diskStores->WriteFileTextToLocal(Path(ActiveDocumentsUpgradeStageRelativePath),
                                                             StageText(renames, newJson));
            co_await std::move(staging);
        }
    } catch (...) {
        Logger::Write(std::current_exception(), true, QStringLiteral("Unable to upgrade the active documents"));
        failed = true;
    }
    // No folder has been renamed at this point, so there is nothing to undo and the method can
    // simply report and return false.
    if (failed) {
        auto reporting = ReportProgress(ActiveDocumentsName, QStringLiteral("Failed; rolling back and aborting"));
        co_await std::move(reporting);
        co_return false;
    }
    auto applying = ApplyActiveDocumentsUpgrade(std::move(renames), std::move(newJson));
    co_return co_await std::move(applying);
}

// Renames the folders, then writes the list that refers to them, and undoes the finished renames
// if either step throws. The arguments are taken by value because the loops hold references into
// them across suspensions. With no renames it just writes the list and clears the stage.
SharedTask<bool> ApplicationFileStoreOperations::ApplyActiveDocumentsUpgrade(QList<QPair<QString, QString>> renames,
                                                                             QString newJson)
{
    const QString scratch = Path(ScratchStoreRelativePath);
    QList<QPair<QString, QString>> completed;
    bool failed = false;
    try {
        for (const auto& [from, to] : renames) {
            auto reporting = ReportProgress(ActiveDocumentsName, QStringLiteral("Upgrading folder ") + from + QStringLiteral(" -> ") + to);
            co_await std::move(reporting);
            auto renaming = _diskStores->RenameOrCreateFolderLocal(from, to, scratch);
            co_await std::move(renaming);
            // Recorded only after the rename has completed, so the rollback leaves out the one
            // that failed. If the second of three renames throws, the list holds just the first
            // pair.
            completed.append({from, to});
        }
        auto reporting = ReportProgress(ActiveDocumentsName, QStringLiteral("Upgrading file"));
        co_await std::move(reporting);
        // Keep this after the loop: UpgradeActiveDocuments takes the new text on disk as proof
        // that all renames were made.
        auto writing = _diskStores->WriteFileTextToLocal(Path(ActiveDocumentsFileRelativePath), newJson);
        co_await std::move(writing);
    } catch (...) {
        Logger::Write(std::current_exception(), true, QStringLiteral("Unable to upgrade the active documents"));
        failed = true;
    }
    if (failed) {
        auto reporting = ReportProgress(ActiveDocumentsName, QStringLiteral("Failed; rolling back and aborting"));
        co_await std::move(reporting);
        for (const auto& [from, to] : completed) {
            auto recovering = ReportProgress(ActiveDocumentsName, QStringLiteral("Attempting recovery of folder ") + to +
                                                                      QStringLiteral(" -> ") + from);
            co_await std::move(recovering);
            auto renaming = _diskStores->RenameOrCreateFolderLocal(to, from, scratch);
            co_await std::move(renaming);
        }
    }
    // Done or rolled back: nothing is left to finish at the next start.
    auto clearing = _diskStores->WriteFileTextToLocal(Path(ActiveDocumentsUpgradeStageRelativePath), QString());
    co_await std::move(clearing);
    co_return !failed;
}

SharedTask<bool> ApplicationFileStoreOperations::UpgradeRecentFiles()
{
    bool failed = false;
    try {
        auto reading = _diskStores->GetFileTextFromLocal(Path(RecentFilesFileRelativePath));
        const QString text = co_await std::move(reading);
        const auto result = RecentFilesUpgradeManager::Upgrade(text);
        // The text is compared as well, so a file whose content would not change is not rewritten.
        if (result.IsUpgradeOccurred && result.NewJson != text) {
            auto reporting = ReportProgress(RecentFilesName, QStringLiteral("Upgrading file"));
            co_await std::move(reporting);
            auto writing = _diskStores->WriteFileTextToLocal(Path(RecentFilesFileRelativePath), result.NewJson);
            co_await std::move(writing);
        }
    } catch (...) {
        failed = true;
    }
    if (failed) {
        // The recent files are no reason to stop start-up: the list starts
        // empty and the old text is kept aside.
        auto reporting = ReportProgress(RecentFilesName, QStringLiteral("Failed; aborting"));
        co_await std::move(reporting);
        auto setting = SetRecentFilesAside();
        co_await std::move(setting);
    }
    co_return true;
}

// Copies the recent files to the aside path and then empties the original. An exception is logged
// and goes no further, so callers can carry on with an empty list.
SharedTask<void> ApplicationFileStoreOperations::SetRecentFilesAside()
{
    try {
        auto reading = _diskStores->GetFileTextFromLocal(Path(RecentFilesFileRelativePath));
        const QString text = co_await std::move(reading);
        // Null text means there is nothing to keep. Text that is empty but not null still goes
        // through both writes.
        if (text.isNull())
            co_return;
        auto writing = _diskStores->WriteFileTextToLocal(Path(RecentFilesAsideRelativePath), text);
        co_await std::move(writing);
        // The original is cleared only once the copy has been written; if the copy throws, the
        // original text stays where it was.
        auto clearing = _diskStores->WriteFileTextToLocal(Path(RecentFilesFileRelativePath), QString());
        co_await std::move(clearing);
    } catch (...) {
        Logger::Write(std::current_exception(), true, QStringLiteral("Unable to keep the recent files aside"));
    }
}

SharedTask<bool> ApplicationFileStoreOperations::IsFileStoredInTemporaryStore(QString accessToken)
{
    auto getting = _diskStores->GetFileDetailFromSystem(accessToken);
    const auto detail = co_await std::move(getting);
    // A token for which no file detail is found counts as not being in the temporary store.
    co_return detail != nullptr && _diskStores->IsPathRootedAtLocal(Path(TempStoreRelativePath), detail->Path());
}

SharedTask<void> ApplicationFileStoreOperations::CreateGettingStartedDocuments(bool readmeOnly)
{
    QStringList names = _packageService->GettingStartedFileNames();
    // Relies on the package service listing the readme first. An empty list stays empty, since mid
    // tolerates a range beyond the end.
    if (readmeOnly)
        names = names.mid(0, 1);
    return _diskStores->CopyFilesFromPackageToLocal(names, Path(GettingStartedPackageFolder), Path(TempStoreRelativePath));
}

// Returns null both for blank text and for text that cannot be understood; in the second case the
// file is also set aside. The read itself is outside the try block, so a read failure reaches the
// caller and leaves the file alone.
SharedTask<std::shared_ptr<const RecentFilesModel>> ApplicationFileStoreOperations::ReadRecentFiles()
{
    auto reading = _diskStores->GetFileTextFromLocal(Path(RecentFilesFileRelativePath));
    const QString text = co_await std::move(reading);
    if (text.trimmed().isEmpty())
        co_return nullptr;
    bool failed = false;
    try {
        const auto document = ParseJson(text);
        if (!document.is_object())
            throw Shared::Diagnostics::FormatException(QStringLiteral("The recent files must be a JSON object."));
        auto model = std::make_shared<RecentFilesModel>();
        const auto version = document.find("Version");
        // A missing or non-integer version is read as 0 rather than rejected; 2 gives 2, while "2"
        // in quotes gives 0.
        model->Version = version != document.end() && version->is_number_integer() ? version->get<int32_t>() : 0;
        const auto tokens = document.find("SourceFileAccessTokens");
        // A missing or null list yields no tokens. A null entry is kept as a null string, so
        // positions survive a round trip through SerializeRecentFiles. A value of another type,
        // such as a number among the tokens, throws and makes the whole file count as unreadable.
        if (tokens != document.end() && !tokens->is_null()) {
            for (const auto& token : tokens->get<std::vector<nlohmann::ordered_json>>())
                model->SourceFileAccessTokens.append(token.is_null() ? QString() : QString::fromStdString(token.get<std::string>()));
        }
        co_return model;
    } catch (...) {
        Logger::AsError(QStringLiteral("Unabled to read recent files"))
            .WithProperty(QStringLiteral("json"), text)
            .WithException(std::current_exception())
            .Write();
        failed = true;
    }
    if (failed) {
        auto setting = SetRecentFilesAside();
        co_await std::move(setting);
    }
    co_return nullptr;
}

// The ordered JSON type keeps the keys in the order of insertion, Version first.
QString ApplicationFileStoreOperations::SerializeRecentFiles(const RecentFilesModel& model)
{
    nlohmann::ordered_json tokens = nlohmann::ordered_json::array();
    for (const QString& token : model.SourceFileAccessTokens)
        tokens.push_back(token.isNull() ? nlohmann::ordered_json() : nlohmann::ordered_json(token.toStdString()));
    nlohmann::ordered_json document = nlohmann::ordered_json::object();
    document["Version"] = model.Version;
    document["SourceFileAccessTokens"] = std::move(tokens);
    // Only real line ends are changed here, because dump writes a line feed inside a token as an
    // escape sequence. Version 2 with no tokens gives four lines joined by three CR LF pairs, with
    // none after the closing brace.
    return QString::fromStdString(document.dump(2)).replace(QLatin1Char('\n'), QStringLiteral("\r\n"));
}

SharedTask<void> ApplicationFileStoreOperations::WriteRecentFiles(RecentFilesModel model)
{
    return _diskStores->WriteFileTextToLocal(Path(RecentFilesFileRelativePath), SerializeRecentFiles(model));
}

QUrl ApplicationFileStoreOperations::CreateUriToThumbnailStore(const QString& fileName) const
{
    return _diskStores->CreateUriToLocal(Path(ThumbnailStoreRelativePath), fileName);
}

SharedTask<std::optional<::Kestrova::FileManagement::StartMenuTileDetails>>
ApplicationFileStoreOperations::GenerateThumbnailsForStartMenuTiles(QString accessToken,
                                                                    ::Kestrova::FileManagement::IDiskStoreOperations::RenderAction renderAction)
{
    return _diskStores->GenerateThumbnailsForStartMenuTilesInLocal(std::move(accessToken), std::move(renderAction),
                                                                   Path(ThumbnailStoreRelativePath));
}

namespace {

// State shared by the calls of one predicate: the last token asked about and the answer for it.
// Only one token is remembered, so the saving depends on names with the same token following each
// other.
struct RemovalMemory
{
    // The match is greedy, running from the first opening brace to the last closing one:
    // "x{a}y{b}.png" yields "{a}y{b}".
    QRegularExpression regex{QStringLiteral("({.*})")};
    QString lastAccessToken;
    bool isRemovableLastAccessToken = false;
};

// For "{A}1.png", "{A}2.png" and "{B}1.png" in that order the tiles are asked twice: the second
// name reuses the answer for {A}, and the third replaces it. Without tile operations the answer is
// false, so thumbnails are kept when pinning cannot be checked.
Shared::Types::Async::SharedTask<bool> CanRemove(std::shared_ptr<RemovalMemory> memory,
                                                 std::shared_ptr<IStartMenuTileOperations> tiles, QString fileName)
{
    const auto match = memory->regex.match(fileName);
    if (!match.hasMatch() || tiles == nullptr)
        co_return false;
    const QString token = match.captured(1);
    // A captured token contains at least its two braces, so it cannot equal the initial null token
    // and the first name with a token leads to a question.
    if (token == memory->lastAccessToken)
        co_return memory->isRemovableLastAccessToken;
    memory->lastAccessToken = token;
    auto asking = tiles->IsFilePinnedToStartMenu(token);
    memory->isRemovableLastAccessToken = !co_await std::move(asking);
    co_return memory->isRemovableLastAccessToken;
}

} // namespace

std::function<SharedTask<bool>(QString)> ApplicationFileStoreOperations::CanRemoveFile()
{
    auto memory = std::make_shared<RemovalMemory>();
    // The lambda is not a coroutine itself; it passes its captures by value to CanRemove, whose
    // frame then owns them. A coroutine lambda would read its captures from the closure object,
    // which might be gone when it resumes. The tile operations are captured as they are at this
    // moment, so a later FinaliseConstruction does not affect an existing predicate.
    return [memory, tiles = _startMenuTileOperations](QString fileName) { return CanRemove(memory, tiles, std::move(fileName)); };
}

SharedTask<void> ApplicationFileStoreOperations::CleanseThumbnailStore()
{
    // A new predicate is made for each run, so pin states remembered in an earlier run are not
    // reused.
    return _diskStores->CleanseFolderLocal(Path(ThumbnailStoreRelativePath), CanRemoveFile());
}

} // namespace Kestrova::Services
