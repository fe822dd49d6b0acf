/*
 * Pins files to the start menu by writing one desktop entry per file access token, and finds them
 * again by looking at the folder: the entry's existence is the only record of a pin. The token is
 * part of both the entry's and the thumbnail's file name, so methods that take one from outside
 * check it before building an entry path. Pinning renders the thumbnail, writes the entry and then
 * updates the recent files. Unpinning removes just the entry; its thumbnail stays until
 * CleanUnpinnedThumbnails runs.
 */
#include "Kv.App/Services/Tiles/StartMenuTileOperations.h"

#include "Kv.App/Concepts/FileManagement/Disk/Documents/DiskPdfDocument.h"
#include "Kv.Shared.Diagnostics/Guard.h"

#include "Kv.Shared.Diagnostics/ArgumentException.h"
#include "Kv.Shared.Diagnostics/IOException.h"
#include "Kv.Shared.Services/Storage/StoragePaths.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QSaveFile>

namespace Kestrova::Services {

using Shared::Services::Storage::StoragePaths;

namespace {

const QString EntrySuffix = QStringLiteral(".desktop");

// Desktop file ids allow letters, digits, '-', '_' and '.'; a token outside
// that could not be found again or could leave the folder.
void CheckToken(const QString& token)
{
    // The future-access list's tokens are braced GUIDs.
    static const QRegularExpression allowed(QStringLiteral("^\\{?[A-Za-z0-9_-]+\\}?$"));
    // "{1A-2B}" and "ab_1" pass; "a/b" and "a.b" do not. Leaving out the dot also lets
    // CleanUnpinnedThumbnails tell where the token ends in a thumbnail's name.
    if (!StoragePaths::IsPlainName(token) || !allowed.match(token).hasMatch())
        throw Shared::Diagnostics::ArgumentException(QStringLiteral("Not a pinnable access token"),
                                                     QStringLiteral("fileAccessToken"));
}

} // namespace

// Leaves the disk stores and the recent files unset, so PinFileToStartMenu skips the thumbnail and
// the recent files list.
StartMenuTileOperations::StartMenuTileOperations(QString applicationsFolder, QString program, QString thumbnailFolder)
    : _applicationsFolder(std::move(applicationsFolder)), _program(std::move(program)),
      _thumbnailFolder(std::move(thumbnailFolder))
{
}

StartMenuTileOperations::StartMenuTileOperations(QString applicationsFolder, QString program,
                                                 std::shared_ptr<::Kestrova::FileManagement::IDiskStoreOperations> diskStores,
                                                 std::shared_ptr<IRecentFilesService> recentFilesService,
                                                 QString thumbnailRelativeFolder)
    : _diskStores(std::move(diskStores)), _recentFilesService(std::move(recentFilesService)),
      _thumbnailRelativeFolder(std::move(thumbnailRelativeFolder)), _applicationsFolder(std::move(applicationsFolder)),
      _program(std::move(program))
{
    // Tests the members, since the parameters were moved from above. This has to happen before the
    // disk stores are used to find the thumbnail folder.
    Shared::Diagnostics::Guard::IsNotNull(_recentFilesService, "recentFilesService");
    Shared::Diagnostics::Guard::IsNotNull(_diskStores, "diskStores");
    _thumbnailFolder = QUrl(_diskStores->GetUriPathToLocal(_thumbnailRelativeFolder)).toLocalFile();
}

// Needs _diskStores; PinFileToStartMenu calls it only when they are set. False means that there
// was no document for the token or that no thumbnail came out.
Shared::Types::Async::SharedTask<bool> StartMenuTileOperations::RenderThumbnail(QString fileAccessToken, QString title)
{
    const auto document = _diskStores->GetFileAsDiskPdfDocument(fileAccessToken);
    if (!document)
        co_return false;
    // Maps a bare file name to its place in the thumbnail folder. It captures copies and not this,
    // so the renderer can keep it independently of this object.
    auto uriOfFile = [stores = _diskStores, folder = _thumbnailRelativeFolder](const QString& name) {
        return QUrl(stores->GetUriPathToLocal(folder + QLatin1Char('/') + name));
    };
    auto rendering = _diskStores->GenerateThumbnailsForStartMenuTilesInLocal(
        fileAccessToken, document->ThumbnailRenderer({QSize(ThumbnailSize, ThumbnailSize)}, uriOfFile, title),
        _thumbnailRelativeFolder);
    const auto tile = co_await std::move(rendering);
    co_return tile.has_value();
}

// Does not check the token; callers must have passed it through CheckToken.
QString StartMenuTileOperations::EntryPath(const QString& fileAccessToken) const
{
    return QDir(_applicationsFolder).filePath(QLatin1String(EntryPrefix) + fileAccessToken + EntrySuffix);
}

std::optional<QString> StartMenuTileOperations::LaunchedToken(const QStringList& arguments) const
{
    // The launcher's Exec line passes the token as its one argument, so any other count is a
    // different kind of start.
    if (arguments.size() != 1)
        return std::nullopt;
    // An ordinary argument such as a file path fails the check, which here means "no token" and is
    // not an error.
    try {
        CheckToken(arguments.front());
    } catch (const Shared::Diagnostics::ArgumentException&) {
        return std::nullopt;
    }
    // Only a launcher this program made speaks for a token.
    if (!QFile::exists(EntryPath(arguments.front())))
        return std::nullopt;
    return arguments.front();
}

QString StartMenuTileOperations::ThumbnailPath(const QString& fileAccessToken) const
{
    // Chained arg calls search the text again after each replacement; a checked token contains no
    // "%", so it cannot be taken for a placeholder. The pattern in CleanUnpinnedThumbnails must
    // fit this form.
    return QDir(_thumbnailFolder).filePath(QStringLiteral("%1.%2x%3.png").arg(fileAccessToken).arg(ThumbnailSize).arg(ThumbnailSize));
}

// Makes a value fit on one line of a desktop entry. A line break in a title becomes the two
// characters \n, so it cannot start a new key. Each character is handled once, so the backslashes
// added here are not escaped again.
QString StartMenuTileOperations::EscapeValue(const QString& value)
{
    QString escaped;
    for (const QChar c : value) {
        switch (c.unicode()) {
        case '\\':
            escaped += QStringLiteral("\\\\");
            break;
        case '\n':
            escaped += QStringLiteral("\\n");
            break;
        case '\r':
            escaped += QStringLiteral("\\r");
            break;
        case '\t':
            escaped += QStringLiteral("\\t");
            break;
        default:
            // Other control characters are not allowed in a value at all.
            if (c.category() != QChar::Other_Control)
                escaped += c;
        }
    }
    return escaped;
}

// Quotes one argument of an Exec line. Inside the quotes a backslash goes before ", `, $ and \,
// and "%" is doubled because a single one starts a field code: 5%$a becomes "5%%\$a".
QString StartMenuTileOperations::QuoteExecArgument(const QString& argument)
{
    QString quoted = QStringLiteral("\"");
    for (const QChar c : argument) {
        if (c == QLatin1Char('"') || c == QLatin1Char('`') || c == QLatin1Char('$') || c == QLatin1Char('\\'))
            quoted += QLatin1Char('\\');
        if (c == QLatin1Char('%'))
            quoted += QLatin1Char('%');
        quoted += c;
    }
    quoted += QLatin1Char('"');
    return quoted;
}

Shared::Types::Async::SharedTask<bool> StartMenuTileOperations::PinFileToStartMenu(QString fileAccessToken, QString title)
{
    // Throws for an unusable token, where IsFilePinnedToStartMenu just answers false.
    CheckToken(fileAccessToken);
    if (_diskStores) {
        auto rendering = RenderThumbnail(fileAccessToken, title);
        // Comes before the entry is written, so a file without a thumbnail is not pinned and false
        // is returned.
        if (!co_await std::move(rendering))
            co_return false;
    }
    // Also succeeds when the folder already exists.
    if (!QDir().mkpath(_applicationsFolder))
        throw Shared::Diagnostics::IOException(QStringLiteral("Unable to create the applications folder"));
    // The result is passed through EscapeValue below, so Exec has two layers: quoting first, then
    // escaping of the whole value. A "$" in the program path becomes \$ and then \\$ in the file.
    // Swapping the two would break the entry.
    const QString exec = QuoteExecArgument(_program) + QLatin1Char(' ') + QuoteExecArgument(fileAccessToken);
    QString entry = QStringLiteral("[Desktop Entry]\nType=Application\nVersion=1.4\n");
    // An untitled file is shown under its token, so Name is not left empty.
    entry += QStringLiteral("Name=") + EscapeValue(title.isEmpty() ? fileAccessToken : title) + QLatin1Char('\n');
    entry += QStringLiteral("Exec=") + EscapeValue(exec) + QLatin1Char('\n');
    entry += QStringLiteral("Icon=") + EscapeValue(ThumbnailPath(fileAccessToken)) + QLatin1Char('\n');
    entry += QStringLiteral("Terminal=false\nNoDisplay=false\n");

    // QSaveFile writes to a temporary file and puts it in place on commit. If opening, writing or
    // committing fails, an earlier entry for the token stays as it was; on success it is replaced,
    // so pinning twice leaves one entry.
    QSaveFile file(EntryPath(fileAccessToken));
    const QByteArray bytes = entry.toUtf8();
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.commit())
        throw Shared::Diagnostics::IOException(QStringLiteral("Unable to write the launcher"));
    // A pinned file is one the user works with; where it already is in the
    // list it keeps its place.
    if (_recentFilesService) {
        // Runs after the commit, so a file whose launcher could not be written is not added.
        auto adding = _recentFilesService->AddIfNew(fileAccessToken);
        co_await std::move(adding);
    }
    co_return true;
}

Shared::Types::Async::SharedTask<bool> StartMenuTileOperations::IsFilePinnedToStartMenu(QString fileAccessToken)
{
    try {
        CheckToken(fileAccessToken);
    } catch (const Shared::Diagnostics::ArgumentException&) {
        co_return false;
    }
    // Looks at the folder afresh, so an entry deleted by other means counts as unpinned.
    co_return QFile::exists(EntryPath(fileAccessToken));
}

Shared::Types::Async::SharedTask<void> StartMenuTileOperations::UnpinFilesFromStartMenu(QStringList fileAccessTokens)
{
    for (const auto& token : fileAccessTokens) {
        try {
            CheckToken(token);
        } catch (const Shared::Diagnostics::ArgumentException&) {
            // One unusable token does not keep the others from being unpinned.
            continue;
        }
        // The result is ignored: removing an entry that does not exist changes nothing.
        QFile::remove(EntryPath(token));
    }
    co_return;
}

Shared::Types::Async::SharedTask<QStringList> StartMenuTileOperations::GetAccessTokensOfAllPinnedFiles()
{
    QStringList tokens;
    const QString prefix = QLatin1String(EntryPrefix);
    // The reverse of EntryPath: cuts the prefix and the suffix off. With a prefix of 5 characters
    // and the suffix's 8, a name of 16 gives the 3 characters from position 5. The tokens follow
    // the order of the file names; a missing folder gives an empty list.
    for (const QString& name : QDir(_applicationsFolder).entryList({prefix + QLatin1Char('*') + EntrySuffix}, QDir::Files, QDir::Name))
        tokens.push_back(name.mid(prefix.size(), name.size() - prefix.size() - EntrySuffix.size()));
    co_return tokens;
}

Shared::Types::Async::SharedTask<void> StartMenuTileOperations::CleanUnpinnedThumbnails()
{
    const QStringList pinned = co_await GetAccessTokensOfAllPinnedFiles();
    // Captures the token in front of the size: "{ab}.64x64.png" gives "{ab}". It must accept the
    // same tokens as CheckToken, or some thumbnails would never be removed.
    static const QRegularExpression thumbnail(QStringLiteral("^(\\{?[A-Za-z0-9_-]+\\}?)\\.\\d+x\\d+\\.png$"));
    // The list is taken once before the loop, so removing files does not disturb it.
    for (const QString& name : QDir(_thumbnailFolder).entryList(QDir::Files)) {
        const auto match = thumbnail.match(name);
        // Files whose names do not have the thumbnail form are left alone, even if they lie in the
        // same folder.
        if (match.hasMatch() && !pinned.contains(match.captured(1)))
            QFile::remove(QDir(_thumbnailFolder).filePath(name));
    }
}

} // namespace Kestrova::Services
