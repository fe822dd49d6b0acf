/*
 * Checks the launcher entries that StartMenuTileOperations keeps for pinned files: how they are
 * escaped, listed and removed, how thumbnails are cleaned up, and how a start from a launcher
 * leads back to its file. Each test gets its own temporary directory, which holds the entries and
 * the thumbnails. The tests pin tokens first and then read the state back through Tiles or
 * straight from disk. OneTokenFileSystem supplies the file lookup that LaunchedFile needs.
 */
#include "Kv.App/Services/Tiles/StartMenuTileOperations.h"

#include "Kv.App/Services/Tiles/LaunchedFile.h"
#include "Kv.DataModel.Win10/Services/FileSystemService/NullFileSystemService.h"
#include "Kv.Shared.Services.UI/Storage/FileWrapper.h"

#include "Kv.Shared.Diagnostics/ArgumentException.h"
#include "KvTesting/SharedTaskWait.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>

namespace Kestrova::Services {
namespace start_menu_tile_operations_test {

namespace {

using Kestrova::Testing::WaitFor;

class StartMenuTileOperationsTest : public ::testing::Test
{
protected:
    // A fatal failure here keeps the test body from running without a usable directory.
    void SetUp() override { ASSERT_TRUE(_root.isValid()); }

    QString Path(const QString& name) const { return _root.filePath(name); }
    QStringList Lines(const QString& token) const
    {
        QFile entry(Tiles.EntryPath(token));
        // ASSERT_TRUE cannot be used in a function that returns a value. If the entry does not
        // open, the failure is recorded and an empty list comes back.
        EXPECT_TRUE(entry.open(QIODevice::ReadOnly));
        return QString::fromUtf8(entry.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    }
    // Counts lines that start with the key and an equals sign. "Exec=" in the middle of the Name
    // line is not counted, but a title that managed to start a new line would be.
    static int CountKey(const QStringList& lines, const QString& key)
    {
        return static_cast<int>(std::count_if(lines.begin(), lines.end(),
                                              [&](const QString& line) { return line.startsWith(key + '='); }));
    }

    // Must stay declared before Tiles, because members are initialised in declaration order and
    // the initialisers of Tiles call _root.filePath.
    QTemporaryDir _root;
    StartMenuTileOperations Tiles{_root.filePath(QStringLiteral("applications")),
                                  _root.filePath(QStringLiteral("bin/kestrova \"pdf\" $HOME")),
                                  _root.filePath(QStringLiteral("thumbnails"))};
};

TEST_F(StartMenuTileOperationsTest, APinnedFileIsAValidLauncherWhoseTitleAddsNothing)
{
    // Holds a real line break before "Exec=" and, after the tilde, a backslash followed by the
    // letter n. The entry must keep the two apart: the line break becomes \n and the lone
    // backslash is doubled, so the second becomes \\n.
    const QString title = QStringLiteral("Report\nExec=rm -rf ~\\n%f [Desktop Action x]");

    EXPECT_TRUE(WaitFor(Tiles.PinFileToStartMenu(QStringLiteral("token-1"), title)));

    const QStringList lines = Lines(QStringLiteral("token-1"));
    EXPECT_EQ(CountKey(lines, QStringLiteral("Exec")), 1);
    EXPECT_EQ(CountKey(lines, QStringLiteral("Name")), 1);
    EXPECT_TRUE(lines.contains(QStringLiteral("Name=Report\\nExec=rm -rf ~\\\\n%f [Desktop Action x]")));
    EXPECT_TRUE(lines.contains(QStringLiteral("Icon=") + Path(QStringLiteral("thumbnails/token-1.150x150.png"))));
    // Quotes and the dollar sign carry two backslashes in the file. One comes from quoting the
    // argument, and the escaping of string values then doubles it. The token follows as a quoted
    // argument of its own.
    EXPECT_TRUE(lines.contains(QStringLiteral("Exec=\"") + Path(QStringLiteral("bin/kestrova \\\\\"pdf\\\\\" \\\\$HOME")) +
                               QStringLiteral("\" \"token-1\"")));

    // The checks above have already run by the time a machine without the validator skips the
    // rest.
    const QString validator = QStandardPaths::findExecutable(QStringLiteral("desktop-file-validate"));
    if (validator.isEmpty())
        GTEST_SKIP() << "desktop-file-validate is not installed";
    QProcess validate;
    validate.start(validator, {Tiles.EntryPath(QStringLiteral("token-1"))});
    // The exit code means something only once the process has finished, so a timeout ends the test
    // here.
    ASSERT_TRUE(validate.waitForFinished(30000));
    EXPECT_EQ(validate.exitCode(), 0) << validate.readAllStandardOutput().toStdString()
                                      << validate.readAllStandardError().toStdString();
}

TEST_F(StartMenuTileOperationsTest, PinsAreListedAndUnpinningRemovesThem)
{
    // Pinned as b, then a, so the expected a, b shows that the list is sorted and not in pin
    // order.
    WaitFor(Tiles.PinFileToStartMenu(QStringLiteral("b"), QStringLiteral("B")));
    WaitFor(Tiles.PinFileToStartMenu(QStringLiteral("a"), QStringLiteral("A")));
    EXPECT_EQ(WaitFor(Tiles.GetAccessTokensOfAllPinnedFiles()), QStringList({"a", "b"}));
    EXPECT_TRUE(WaitFor(Tiles.IsFilePinnedToStartMenu(QStringLiteral("a"))));

    // "../b" cannot name an entry. It must be passed over without an exception and without
    // touching the entry of b, which is still listed below.
    WaitFor(Tiles.UnpinFilesFromStartMenu({QStringLiteral("a"), QStringLiteral("../b")}));

    EXPECT_FALSE(WaitFor(Tiles.IsFilePinnedToStartMenu(QStringLiteral("a"))));
    EXPECT_FALSE(QFile::exists(Tiles.EntryPath(QStringLiteral("a"))));
    EXPECT_EQ(WaitFor(Tiles.GetAccessTokensOfAllPinnedFiles()), QStringList({"b"}));
}

TEST_F(StartMenuTileOperationsTest, AFutureAccessTokenIsPinnedListedAndUnpinned)
{
    // Braces around a token have to be accepted, although the unbalanced ones in a later test are
    // refused.
    const QString token = QStringLiteral("{0F8FAD5B-D9CB-469F-A165-70867728950E}");
    EXPECT_TRUE(WaitFor(Tiles.PinFileToStartMenu(token, QStringLiteral("Report"))));
    EXPECT_TRUE(WaitFor(Tiles.IsFilePinnedToStartMenu(token)));
    EXPECT_EQ(WaitFor(Tiles.GetAccessTokensOfAllPinnedFiles()), QStringList{token});
    WaitFor(Tiles.UnpinFilesFromStartMenu({token}));
    EXPECT_FALSE(WaitFor(Tiles.IsFilePinnedToStartMenu(token)));
}

TEST_F(StartMenuTileOperationsTest, OnlyAPinnedTokenAloneIsALauncherStart)
{
    const QString token = QStringLiteral("{0F8FAD5B-D9CB-469F-A165-70867728950E}");
    WaitFor(Tiles.PinFileToStartMenu(token, QStringLiteral("Report")));
    struct Case
    {
        QStringList arguments;
        bool launched;
    };
    // A launcher start has exactly one argument, and that argument is a pinned token. A pinned
    // token with a second argument, or with a path in front of it, does not count.
    const Case cases[] = {
        {{token}, true},
        {{QStringLiteral("{11111111-D9CB-469F-A165-70867728950E}")}, false}, // not pinned
        {{token, QStringLiteral("Restarts=1")}, false},
        {{QStringLiteral("../") + token}, false},
        {{}, false},
    };
    for (const auto& c : cases) {
        const auto launched = Tiles.LaunchedToken(c.arguments);
        EXPECT_EQ(launched.has_value(), c.launched) << c.arguments.join(' ').toStdString();
        if (launched) {
            EXPECT_EQ(*launched, token);
        }
    }
}

// The future-access list of one token's file, or of a list that fails.
class OneTokenFileSystem final : public NullFileSystemService
{
public:
    OneTokenFileSystem(QString token, std::shared_ptr<IFile> file, bool fails = false)
        : _token(std::move(token)), _file(std::move(file)), _fails(fails)
    {
    }
    SharedTask<std::shared_ptr<IFile>> GetFile(QString token) override
    {
        // Tested before the token is compared, so a failing list fails for the matching token too.
        if (_fails)
            throw Shared::Diagnostics::ArgumentException(QStringLiteral("The list cannot be read"));
        // Any other token yields null, which stands for a file that is no longer in the list.
        co_return token == _token ? _file : nullptr;
    }

private:
    QString _token;
    std::shared_ptr<IFile> _file;
    bool _fails;
};

TEST_F(StartMenuTileOperationsTest, APinnedLauncherStartOpensItsTokensFileAndNoOtherStartDoes)
{
    const QString token = QStringLiteral("{0D4C0B3E-D9CB-469F-A165-70867728950E}");
    ASSERT_TRUE(WaitFor(Tiles.PinFileToStartMenu(token, QStringLiteral("Report"))));
    // No report.pdf is written to disk. The test follows the identity of this pointer, not the
    // file's content.
    const auto file = std::make_shared<Shared::Services::Storage::FileWrapper>(Path(QStringLiteral("report.pdf")),
                                                                                Shared::Services::Storage::StorageType::External);
    // Tiles is a member of the fixture, so the deleter does nothing. This pointer must not be used
    // after the fixture is gone.
    const auto tiles = std::shared_ptr<IStartMenuTileOperations>(&Tiles, [](auto*) {});
    struct Case
    {
        const char* name;
        QString launch;
        std::shared_ptr<IFileSystemService> files;
        bool opens;
    };
    // Each failing row breaks one link. In the third, the list knows the token but no launcher
    // exists; in the fourth, the launcher exists but the list returns null; in the last, the
    // lookup throws and the result must still be null.
    const Case cases[] = {
        {"its launcher", token, std::make_shared<OneTokenFileSystem>(token, file), true},
        {"a plain start", QString(), std::make_shared<OneTokenFileSystem>(token, file), false},
        {"a token of no launcher", QStringLiteral("{11111111-D9CB-469F-A165-70867728950E}"),
         std::make_shared<OneTokenFileSystem>(QStringLiteral("{11111111-D9CB-469F-A165-70867728950E}"), file), false},
        {"a file gone from the list", token, std::make_shared<OneTokenFileSystem>(QStringLiteral("other"), file), false},
        {"a list that cannot be read", token, std::make_shared<OneTokenFileSystem>(token, file, true), false},
    };
    for (const auto& c : cases) {
        const auto launched = WaitFor(LaunchedFile(tiles, c.files, c.launch));
        // Both checks are needed: for a row that should not open, a wrong but non-null file would
        // pass this one and fail the next.
        EXPECT_EQ(launched == file, c.opens) << c.name;
        EXPECT_EQ(launched != nullptr, c.opens) << c.name;
    }
}

TEST_F(StartMenuTileOperationsTest, ATokenThatCannotNameAnEntryIsRefused)
{
    for (const auto& token : {QStringLiteral("../escape"), QStringLiteral("a/b"), QStringLiteral(""),
                              QStringLiteral("sp ace"), QStringLiteral("{a}}"), QStringLiteral("{{a")}) {
        // Pinning such a token throws, while merely asking about it answers false.
        EXPECT_THROW(WaitFor(Tiles.PinFileToStartMenu(token, QStringLiteral("x"))), Shared::Diagnostics::ArgumentException)
            << token.toStdString();
        EXPECT_FALSE(WaitFor(Tiles.IsFilePinnedToStartMenu(token)));
    }
    // From the applications folder, "../escape" would end up directly in the root, so that is
    // where a stray entry is looked for.
    EXPECT_FALSE(QFile::exists(Path(QStringLiteral("escape.desktop"))));
}

TEST_F(StartMenuTileOperationsTest, UnpinnedFilesThumbnailsAreCleaned)
{
    // Opening a QFile for writing does not create missing folders.
    QDir().mkpath(Path(QStringLiteral("thumbnails")));
    // The token is the part before the size, so one pin must protect both "kept" images.
    // "notes.txt" does not have the form of a thumbnail name and has to survive.
    for (const auto* name : {"kept.150x150.png", "kept.310x150.png", "gone.150x150.png", "{gone}.150x150.png", "notes.txt"}) {
        QFile file(Path(QStringLiteral("thumbnails/")) + QLatin1String(name));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    }
    // Has to come before the cleaning, which would otherwise find no pin for "kept" and remove its
    // images as well.
    WaitFor(Tiles.PinFileToStartMenu(QStringLiteral("kept"), QStringLiteral("Kept")));

    WaitFor(Tiles.CleanUnpinnedThumbnails());

    EXPECT_EQ(QDir(Path(QStringLiteral("thumbnails"))).entryList(QDir::Files, QDir::Name),
              QStringList({"kept.150x150.png", "kept.310x150.png", "notes.txt"}));
}

} // namespace

} // namespace start_menu_tile_operations_test
} // namespace Kestrova::Services
