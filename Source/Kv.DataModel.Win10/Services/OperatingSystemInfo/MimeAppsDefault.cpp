/*
 * Finds which application opens a MIME type by reading the desktop's list files directly.
 * FromEnvironment gathers the folders and DefaultApplicationFor walks them in falling priority,
 * stopping at the first answer. Entries from the mimeapps.list files count only when their desktop
 * file is found under a data folder, while entries from the later lists are returned unchecked. An
 * empty result means no answer at each step, so an absent file, section or type just moves the
 * search on.
 */
#include "Kv.DataModel.Win10/Services/OperatingSystemInfo/MimeAppsDefault.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcessEnvironment>

namespace Kestrova::Services {

namespace {

// A list larger than this is not a desktop's list.
constexpr qint64 MaxListBytes = 4 * 1024 * 1024;

// Puts the home folder ahead of the colon-separated ones, so a user's own list wins. A variable
// that is set but empty counts as unset. Empty parts are dropped: "/a::/b" gives home, "/a", "/b".
QStringList Folders(const QProcessEnvironment& environment, const char* homeName, const QString& homeDefault,
                    const char* dirsName, const QString& dirsDefault)
{
    QString home = environment.value(QLatin1String(homeName));
    if (home.isEmpty())
        home = homeDefault;
    QString dirs = environment.value(QLatin1String(dirsName));
    if (dirs.isEmpty())
        dirs = dirsDefault;
    QStringList folders{home};
    folders += dirs.split(QLatin1Char(':'), Qt::SkipEmptyParts);
    return folders;
}

// The applications a list's section gives for the type, in their order.
QStringList ListedApplications(const QString& path, const QString& section, const QString& mimeType)
{
    QFile file(path);
    // An absent file reports size 0, passes the size test and is then turned away by the failed
    // open.
    if (file.size() > MaxListBytes || !file.open(QIODevice::ReadOnly | QIODevice::Text))
        return {};
    const QString header = QLatin1Char('[') + section + QLatin1Char(']');
    bool inSection = false;
    while (!file.atEnd()) {
        const QString line = QString::fromUtf8(file.readLine(64 * 1024)).trimmed();
        if (line.startsWith(QLatin1Char('['))) {
            // Any other header switches reading off again, so the same key in a neighbouring
            // section is not picked up.
            inSection = line == header;
            continue;
        }
        if (!inSection)
            continue;
        const qsizetype equals = line.indexOf(QLatin1Char('='));
        // Skips lines without "=" and lines with nothing before it. A commented-out entry fails
        // the comparison because its key still carries the "#".
        if (equals <= 0 || line.left(equals).trimmed() != mimeType)
            continue;
        QStringList ids;
        for (const QString& id : line.mid(equals + 1).split(QLatin1Char(';'), Qt::SkipEmptyParts))
            if (!id.trimmed().isEmpty())
                ids << id.trimmed();
        // The first line for the type decides, even if it lists nothing; a later duplicate is not
        // read.
        return ids;
    }
    return {};
}

// A desktop id names "applications/a/b.desktop" as "a-b.desktop".
bool IsInstalled(const QString& desktopId, const QStringList& dataFolders)
{
    if (desktopId.contains(QLatin1Char('/')) || desktopId.startsWith(QLatin1Char('.')))
        return false;
    for (const QString& folder : dataFolders) {
        const QString applications = QDir(folder).filePath(QStringLiteral("applications"));
        QString relative = desktopId;
        // Tries the id as it stands, then turns dashes into folder separators one at a time from
        // the left: "a-b-c.desktop", "a/b-c.desktop", "a/b/c.desktop". Each data folder starts
        // again from the unchanged id.
        for (;;) {
            if (QFileInfo(QDir(applications).filePath(relative)).isFile())
                return true;
            const qsizetype dash = relative.indexOf(QLatin1Char('-'));
            if (dash < 0)
                break;
            relative[dash] = QLatin1Char('/');
        }
    }
    return false;
}

// For the desktops "ubuntu" and "gnome" this reads ubuntu-mimeapps.list, gnome-mimeapps.list and
// then mimeapps.list. An id that is not installed gives way to the next id of its line, then to
// the next list.
QString FirstInstalled(const QString& folder, const MimeAppsFolders& folders, const QString& mimeType)
{
    QStringList names;
    for (const QString& desktop : folders.Desktops)
        names << desktop + QStringLiteral("-mimeapps.list");
    names << QStringLiteral("mimeapps.list");
    for (const QString& name : names)
        for (const QString& id : ListedApplications(QDir(folder).filePath(name), QStringLiteral("Default Applications"), mimeType))
            if (IsInstalled(id, folders.DataFolders))
                return id;
    return {};
}

} // namespace

MimeAppsFolders MimeAppsFolders::FromEnvironment()
{
    const auto environment = QProcessEnvironment::systemEnvironment();
    const QString home = QDir::homePath();
    MimeAppsFolders folders;
    // The names become parts of file names, which are case-sensitive here, hence the lower case:
    // "ubuntu:GNOME" gives "ubuntu" and "gnome".
    for (const QString& desktop :
         environment.value(QStringLiteral("XDG_CURRENT_DESKTOP")).split(QLatin1Char(':'), Qt::SkipEmptyParts))
        folders.Desktops << desktop.toLower();
    folders.MenuPrefix = environment.value(QStringLiteral("XDG_MENU_PREFIX"));
    folders.ConfigFolders = Folders(environment, "XDG_CONFIG_HOME", home + QStringLiteral("/.config"), "XDG_CONFIG_DIRS",
                                    QStringLiteral("/etc/xdg"));
    folders.DataFolders = Folders(environment, "XDG_DATA_HOME", home + QStringLiteral("/.local/share"), "XDG_DATA_DIRS",
                                  QStringLiteral("/usr/local/share/:/usr/share/"));
    return folders;
}

QString DefaultApplicationFor(const QString& mimeType, const MimeAppsFolders& folders)
{
    for (const QString& folder : folders.ConfigFolders)
        if (const QString id = FirstInstalled(folder, folders, mimeType); !id.isEmpty())
            return id;
    for (const QString& folder : folders.DataFolders)
        if (const QString id = FirstInstalled(QDir(folder).filePath(QStringLiteral("applications")), folders, mimeType);
            !id.isEmpty())
            return id;
    // The system's own lists, taken as they stand.
    QStringList prefixes;
    if (!folders.MenuPrefix.isEmpty())
        prefixes << folders.MenuPrefix;
    // The empty prefix comes last, so the plain file names are still read after the prefixed ones,
    // or alone when the session has no prefix.
    prefixes << QString();
    for (const QString& folder : folders.DataFolders) {
        const QDir applications(QDir(folder).filePath(QStringLiteral("applications")));
        // With the prefix "gnome-" the order in one folder is gnome-defaults.list,
        // gnome-mimeinfo.cache, defaults.list, mimeinfo.cache. A folder is finished before the
        // next begins, so an earlier folder's cache beats a later folder's defaults.
        for (const QString& prefix : prefixes) {
            for (const auto& [name, section] : {std::pair{QStringLiteral("defaults.list"), QStringLiteral("Default Applications")},
                                                std::pair{QStringLiteral("mimeinfo.cache"), QStringLiteral("MIME Cache")}}) {
                const QStringList ids = ListedApplications(applications.filePath(prefix + name), section, mimeType);
                if (!ids.isEmpty())
                    return ids.front();
            }
        }
    }
    return {};
}

} // namespace Kestrova::Services
