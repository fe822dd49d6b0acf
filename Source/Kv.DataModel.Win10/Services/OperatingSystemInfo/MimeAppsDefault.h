#pragma once

#include <QString>
#include <QStringList>

namespace Kestrova::Services {

// Where the desktop keeps its MIME application lists, most important first.
struct MimeAppsFolders
{
    // The desktops the session names (XDG_CURRENT_DESKTOP), lower-cased.
    QStringList Desktops;
    // The menu prefix of the session (XDG_MENU_PREFIX), often empty.
    QString MenuPrefix;
    // XDG_CONFIG_HOME, then XDG_CONFIG_DIRS.
    QStringList ConfigFolders;
    // XDG_DATA_HOME, then XDG_DATA_DIRS; the applications are in their
    // "applications" folders.
    QStringList DataFolders;

    // The folders the process's environment names, with the standard's
    // defaults for what it leaves unset.
    static MimeAppsFolders FromEnvironment();
};

// The desktop id of the default application for a MIME type, read from the
// lists as xdg-mime's own query reads them: each "mimeapps.list" (the
// desktops' own first) of the configuration and then the data folders,
// the first listed application whose desktop file is installed; else the
// first one "defaults.list" or "mimeinfo.cache" gives. Empty when none.
// Read directly: running xdg-mime costs a shell and several processes,
// tens of milliseconds each time the start-up asks.
QString DefaultApplicationFor(const QString& mimeType, const MimeAppsFolders& folders);

} // namespace Kestrova::Services
