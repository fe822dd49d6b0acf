#pragma once

#include "Kv.App/Concepts/FileManagement/Disk/Services/IDiskStoreOperations.h"
#include "Kv.App/Concepts/FileManagement/Disk/Services/IRecentFilesService.h"
#include "Kv.App/Services/Contracts/IStartMenuTileOperations.h"

#include <QStringList>

#include <optional>

namespace Kestrova::Services {

// Pinned files as desktop launchers: one desktop entry per file in the
// user's applications folder, named from the file's access token, with the
// document's title, the program opening the token and the file's thumbnail.
// Nothing updates a launcher's name or icon after it is made, so there is no
// live content.
class StartMenuTileOperations final : public IStartMenuTileOperations
{
public:
    static constexpr auto EntryPrefix = "org.kestrova.Kestrova.pinned-";
    static constexpr int ThumbnailSize = 150;

    // The applications folder is created on the first pin. Thumbnails are
    // "{token}.{width}x{height}.png" in thumbnailFolder.
    StartMenuTileOperations(QString applicationsFolder, QString program, QString thumbnailFolder);
    // Pins also render the file's first page as the launcher's icon, through
    // the disk document the stores make of the file, into
    // thumbnailRelativeFolder of the stores' local folder, and add the file
    // to the recent files when it is not there yet.
    StartMenuTileOperations(QString applicationsFolder, QString program,
                            std::shared_ptr<::Kestrova::FileManagement::IDiskStoreOperations> diskStores,
                            std::shared_ptr<IRecentFilesService> recentFilesService, QString thumbnailRelativeFolder);

    // The user's command is the confirmation, so a pin answers true; false
    // when the stores cannot read the file for its icon. Throws
    // ArgumentException for a token that cannot name a desktop entry, and
    // IOException when the entry cannot be written.
    Shared::Types::Async::SharedTask<bool> PinFileToStartMenu(QString fileAccessToken, QString title) override;
    Shared::Types::Async::SharedTask<bool> IsFilePinnedToStartMenu(QString fileAccessToken) override;
    Shared::Types::Async::SharedTask<void> UnpinFilesFromStartMenu(QStringList fileAccessTokens) override;
    // The application's launcher has no live content to show recent files on.
    Shared::Types::Async::SharedTask<void> RefreshApplicationTile() override { co_return; }
    Shared::Types::Async::SharedTask<QStringList> GetAccessTokensOfAllPinnedFiles();
    // Removes the thumbnails of files that are no longer pinned.
    Shared::Types::Async::SharedTask<void> CleanUnpinnedThumbnails();

    QString EntryPath(const QString& fileAccessToken) const;
    QString ThumbnailPath(const QString& fileAccessToken) const;

    // The access token a launcher started the program with: its arguments
    // are exactly one pinnable token that names a launcher in the folder.
    // None for any other launch.
    std::optional<QString> LaunchedToken(const QStringList& arguments) const override;

    // A desktop-entry string value: no line break or backslash survives raw.
    static QString EscapeValue(const QString& value);
    // One Exec argument, quoted, with field codes and quoting characters escaped.
    static QString QuoteExecArgument(const QString& argument);

private:
    Shared::Types::Async::SharedTask<bool> RenderThumbnail(QString fileAccessToken, QString title);

    std::shared_ptr<::Kestrova::FileManagement::IDiskStoreOperations> _diskStores;
    std::shared_ptr<IRecentFilesService> _recentFilesService;
    QString _thumbnailRelativeFolder;
    QString _applicationsFolder;
    QString _program;
    QString _thumbnailFolder;
};

} // namespace Kestrova::Services
