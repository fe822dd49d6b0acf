/*
 * Checks how the default application for a MIME type is found in the desktop's list files. One
 * table of cases lays out small folder trees in a temporary folder; the first test compares the
 * lookup with the expected id, the second with the answer xdg-mime gives for the same tree. Each
 * case wipes and rebuilds the folder, so Lay has to run before either lookup. The last test covers
 * how the folders and desktop names are taken from the environment.
 */
#include "Kv.DataModel.Win10/Services/OperatingSystemInfo/MimeAppsDefault.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <vector>

namespace Kestrova::Services {
namespace mime_apps_default_test {

namespace {

constexpr auto Pdf = "application/pdf";

// The text is written byte for byte, so a case can also hold a malformed list.
struct ListFile
{
    const char* path;  // under the fixture's root
    const char* text;
};

// One folder tree with the desktop file id the lookup must give for it. The files come on top of
// the installed applications, which are the same for every case.
struct Case
{
    const char* name;
    const char* desktop;  // the session's XDG_CURRENT_DESKTOP
    std::vector<ListFile> files;
    const char* expected;
    // xdg-mime tries only the first application of a list's line; the
    // standard, and the desktops' own lookups, try the next one installed.
    bool asXdgMime = true;
};

// Installed in the data home: ours, a viewer, and one in a vendor folder.
const std::vector<ListFile> Installed = {
    {"data/applications/org.kestrova.Kestrova.desktop", "[Desktop Entry]\nType=Application\nExec=true %f\n"},
    {"data/applications/viewer.desktop", "[Desktop Entry]\nType=Application\nExec=true %f\n"},
    {"system/applications/kde4/okular.desktop", "[Desktop Entry]\nType=Application\nExec=true %f\n"},
};

// Each case isolates one rule of precedence. The id "kde4-okular.desktop" stands for the file
// kde4/okular.desktop, since the folder below "applications" becomes a prefix joined by a dash.
// "application/pdfx" is there to catch a lookup that matches only the beginning of a type. Where a
// case has two lists, they name different applications, so the answer shows which list was used.
const Case Cases[] = {
    {"the user's list", "X-Generic",
     {{"config/mimeapps.list", "[Default Applications]\napplication/pdf=org.kestrova.Kestrova.desktop\n"}},
     "org.kestrova.Kestrova.desktop"},
    {"the desktop's own list first", "X-Generic",
     {{"config/mimeapps.list", "[Default Applications]\napplication/pdf=org.kestrova.Kestrova.desktop\n"},
      {"config/x-generic-mimeapps.list", "[Default Applications]\napplication/pdf=viewer.desktop\n"}},
     "viewer.desktop"},
    {"an application not installed is passed over", "X-Generic",
     {{"config/mimeapps.list", "[Default Applications]\napplication/pdf=gone.desktop;viewer.desktop;\n"}},
     "viewer.desktop", false},
    {"the configuration before the data folders", "X-Generic",
     {{"config/mimeapps.list", "[Default Applications]\napplication/pdf=viewer.desktop\n"},
      {"data/applications/mimeapps.list", "[Default Applications]\napplication/pdf=org.kestrova.Kestrova.desktop\n"}},
     "viewer.desktop"},
    {"the system configuration after the user's", "X-Generic",
     {{"config/mimeapps.list", "[Default Applications]\ntext/plain=viewer.desktop\n"},
      {"sysconfig/mimeapps.list", "[Default Applications]\napplication/pdf=kde4-okular.desktop\n"}},
     "kde4-okular.desktop"},
    {"other sections and types are not defaults", "X-Generic",
     {{"config/mimeapps.list",
       "[Added Associations]\napplication/pdf=viewer.desktop\n[Default Applications]\napplication/pdfx=viewer.desktop\n"},
      {"system/applications/mimeinfo.cache", "[MIME Cache]\napplication/pdf=org.kestrova.Kestrova.desktop;viewer.desktop;\n"}},
     "org.kestrova.Kestrova.desktop"},
    {"the defaults list before the cache", "X-Generic",
     {{"system/applications/defaults.list", "[Default Applications]\napplication/pdf=viewer.desktop\n"},
      {"system/applications/mimeinfo.cache", "[MIME Cache]\napplication/pdf=org.kestrova.Kestrova.desktop;\n"}},
     "viewer.desktop"},
    {"no list names one", "X-Generic", {{"config/mimeapps.list", "not a list\n\x01\x02\n[Default Applications\n"}}, ""},
};

class MimeAppsDefaultTest : public ::testing::Test
{
protected:
    // The assertion leaves only this helper when it fails, not the calling test, which goes on
    // with the file missing.
    void Write(const ListFile& file) const
    {
        const QString path = _root.filePath(QLatin1String(file.path));
        // Opening a file for writing does not create its parent folders, so they are made first.
        QDir().mkpath(QFileInfo(path).path());
        QFile out(path);
        ASSERT_TRUE(out.open(QIODevice::WriteOnly));
        out.write(file.text);
    }

    void Lay(const Case& c)
    {
        // Without this, a list from the previous case could answer for the next one. The root
        // folder itself goes too; Write creates it again along with the subfolders.
        ASSERT_TRUE(QDir(_root.path()).removeRecursively());
        for (const auto& file : Installed)
            Write(file);
        for (const auto& file : c.files)
            Write(file);
    }

    MimeAppsFolders Folders(const Case& c) const
    {
        MimeAppsFolders folders;
        // Lower case, because the desktop's own list is named after it that way: "X-Generic" reads
        // x-generic-mimeapps.list. AskXdgMime passes the name on in its original spelling.
        folders.Desktops = {QString::fromLatin1(c.desktop).toLower()};
        // The order is the precedence: the user's folder comes before the system's, here and for
        // the data folders.
        folders.ConfigFolders = {_root.filePath(QStringLiteral("config")), _root.filePath(QStringLiteral("sysconfig"))};
        folders.DataFolders = {_root.filePath(QStringLiteral("data")), _root.filePath(QStringLiteral("system"))};
        return folders;
    }

    // What xdg-mime answers for the same folders.
    QString AskXdgMime(const QString& program, const Case& c) const
    {
        // Starts out empty instead of copying the current environment, so the session's own
        // desktop settings cannot affect the answer. PATH is passed on because xdg-mime is a shell
        // script that calls other programs, and HOME points into the test folder to keep the
        // user's real lists out.
        QProcessEnvironment environment;
        environment.insert(QStringLiteral("PATH"), qEnvironmentVariable("PATH"));
        environment.insert(QStringLiteral("HOME"), _root.path());
        environment.insert(QStringLiteral("XDG_CURRENT_DESKTOP"), QLatin1String(c.desktop));
        environment.insert(QStringLiteral("XDG_CONFIG_HOME"), _root.filePath(QStringLiteral("config")));
        environment.insert(QStringLiteral("XDG_CONFIG_DIRS"), _root.filePath(QStringLiteral("sysconfig")));
        environment.insert(QStringLiteral("XDG_DATA_HOME"), _root.filePath(QStringLiteral("data")));
        environment.insert(QStringLiteral("XDG_DATA_DIRS"), _root.filePath(QStringLiteral("system")));
        QProcess process;
        process.setProcessEnvironment(environment);
        process.start(program, {QStringLiteral("query"), QStringLiteral("default"), QLatin1String(Pdf)});
        // Also false when the program could not be started. The text returned is no desktop file
        // id, so the comparison fails visibly instead of passing for a case that expects no
        // application.
        if (!process.waitForFinished(30000))
            return QStringLiteral("<no answer>");
        return QString::fromUtf8(process.readAllStandardOutput()).trimmed();
    }

    QTemporaryDir _root;
};

} // namespace

TEST_F(MimeAppsDefaultTest, ReadsTheListsInTheDesktopsOrder)
{
    for (const Case& c : Cases) {
        Lay(c);
        EXPECT_EQ(DefaultApplicationFor(QLatin1String(Pdf), Folders(c)), QLatin1String(c.expected)) << c.name;
    }
}

// The start-up used to ask xdg-mime; reading the lists must give its answers.
TEST_F(MimeAppsDefaultTest, AnswersAsXdgMimeDoes)
{
    const QString program = QStandardPaths::findExecutable(QStringLiteral("xdg-mime"));
    if (program.isEmpty())
        GTEST_SKIP() << "xdg-mime is not installed";
    for (const Case& c : Cases) {
        if (!c.asXdgMime)
            continue;
        Lay(c);
        EXPECT_EQ(AskXdgMime(program, c), DefaultApplicationFor(QLatin1String(Pdf), Folders(c))) << c.name;
    }
}

TEST(MimeAppsFolders, FollowTheEnvironmentWithTheStandardsDefaults)
{
    const QByteArray names[] = {"XDG_CURRENT_DESKTOP", "XDG_CONFIG_HOME", "XDG_CONFIG_DIRS", "XDG_DATA_HOME", "XDG_DATA_DIRS"};
    // A null value marks a variable that was not set, so the loop below unsets it again instead of
    // leaving it empty.
    std::vector<std::pair<QByteArray, QByteArray>> saved;
    for (const auto& name : names)
        saved.emplace_back(name, qgetenv(name.constData()));
    qputenv("XDG_CURRENT_DESKTOP", "ubuntu:GNOME");
    qputenv("XDG_CONFIG_HOME", "/c");
    qunsetenv("XDG_CONFIG_DIRS");
    qunsetenv("XDG_DATA_HOME");
    // The empty entry between the two colons must be dropped, leaving /d1 and /d2.
    qputenv("XDG_DATA_DIRS", "/d1::/d2");
    const auto folders = MimeAppsFolders::FromEnvironment();
    // Restored before the checks, so the later tests in this process see the original environment
    // whatever the outcome.
    for (const auto& [name, value] : saved)
        value.isNull() ? qunsetenv(name.constData()) : qputenv(name.constData(), value);

    // Split at the colon with the order kept, each name in lower case.
    EXPECT_EQ(folders.Desktops, (QStringList{"ubuntu", "gnome"}));
    // The unset XDG_CONFIG_DIRS falls back to /etc/xdg, and the unset XDG_DATA_HOME below to
    // .local/share in the home folder. The user's folder stays in front in both lists.
    EXPECT_EQ(folders.ConfigFolders, (QStringList{"/c", "/etc/xdg"}));
    EXPECT_EQ(folders.DataFolders, (QStringList{QDir::homePath() + "/.local/share", "/d1", "/d2"}));
}

} // namespace mime_apps_default_test
} // namespace Kestrova::Services
