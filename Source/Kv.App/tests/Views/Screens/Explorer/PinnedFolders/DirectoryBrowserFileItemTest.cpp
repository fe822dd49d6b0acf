/*
 * Checks one file of a pinned folder from its creation through pinning, opening and thumbnails,
 * using files made under the fixture's root and fakes that record what they are asked. An item is
 * made by Create and becomes usable when WhenReady completes; before that, or when the access list
 * refuses the file, it has no commands. The key of its Data is the token that links it to the
 * access list, the pinned tiles and the open request, so the tests compare tokens across these
 * fakes. File size and date are read separately and need their own wait.
 */
#include "Views/Screens/Explorer/PinnedFolders/PinnedFolderFakes.h"

#include "Kv.App/Views/Screens/Explorer/PinnedFolders/DirectoryBrowserFileItem.h"
#include "Kv.Shared.Services/Localization/Localizer.h"

#include "Kv.Shared.Canvas.Model/Data/Storage/UserPdfFile.h"
#include "Kv.Shared.Canvas.Model/Services/Settings/Enums.h"
#include "Kv.Shared.Diagnostics/ArgumentException.h"
#include "Kv.Shared.Diagnostics/ArgumentNullException.h"

#include "KvTesting/QuickWindow.h"
#include "KvTesting/SharedTaskWait.h"

#include <gtest/gtest.h>

namespace directory_browser_file_item_test {

using namespace Kestrova;
using Concepts::FileManagement::MonitoredFolderItem;
using Controllers::ContextResponseType;
using Enumerations::FileOpenMethod;
using Kestrova::Testing::QuickWindow;
using Kestrova::Testing::WaitFor;
using Kestrova::Testing::PinnedFolders::BrowserFixture;
using Shared::Canvas::Model::Data::LoadingState;
using Shared::Canvas::Model::Services::Settings::CampaignUseCountType;
using Views::Screens::Explorer::PinnedFolders::DirectoryBrowserFileItem;
using Views::Screens::Explorer::PinnedFolders::PinnedFolderServices;

class DirectoryBrowserFileItemTest : public ::testing::Test, public BrowserFixture
{
protected:
    std::shared_ptr<MonitoredFolderItem> Entry(const QString& relative)
    {
        return std::make_shared<MonitoredFolderItem>(Names, QFileInfo(Root.filePath(relative)));
    }
    // Makes the folder, then the file in it, then the item, and waits until it is ready. Calling
    // it again for the same path gives a new item with the token already on record. It uses EXPECT
    // because the fatal ASSERT macros cannot be used in a function that returns a value.
    std::shared_ptr<DirectoryBrowserFileItem> Ready(const QString& relative = QStringLiteral("Plans/site.pdf"))
    {
        MakeFolder(QFileInfo(relative).path());
        MakeFile(relative);
        auto item = DirectoryBrowserFileItem::Create(Services(), Entry(relative));
        WaitFor(item->WhenReady());
        EXPECT_TRUE(item->IsReady());
        return item;
    }
    // A missing command counts as not enabled, so a false result does not tell the two apart.
    // Tests that care whether the command exists compare it with nullptr.
    static bool Enabled(const std::shared_ptr<DirectoryBrowserFileItem::Command>& command)
    {
        return command && command->IsEnabled();
    }
    // Empty while the item has no file record, so a test may call it on an item that did not
    // become ready.
    QString Token(const DirectoryBrowserFileItem& item) const { return item.Data ? item.Data->Key() : QString(); }
};

TEST_F(DirectoryBrowserFileItemTest, AReadyItemHasATokenItsFactsAndItsFileRecord)
{
    auto item = Ready();
    EXPECT_EQ(item->Name(), "site.pdf");
    // Compared as directories and not as strings, so a difference such as a trailing slash does
    // not matter.
    EXPECT_EQ(QDir(item->ParentFolderPath()), QDir(Root.filePath(QStringLiteral("Plans"))));
    EXPECT_FALSE(item->DefaultAppName().isEmpty());
    ASSERT_NE(std::dynamic_pointer_cast<Shared::Canvas::Model::Data::Storage::UserPdfFile>(item->Data), nullptr);
    EXPECT_FALSE(Token(*item).trimmed().isEmpty());
    EXPECT_TRUE(List->ContainsItem(Token(*item))) << "registered for later";
    // Readiness does not cover size and date, so they are waited for before they are read.
    WaitFor(item->WhenPropertiesRead());
    EXPECT_TRUE(item->IsPropertiesPopulated());
    EXPECT_EQ(item->Size(), static_cast<std::uint64_t>(QFileInfo(Root.filePath(QStringLiteral("Plans/site.pdf"))).size()));
    EXPECT_TRUE(item->DateModified().isValid());

    // A second item for the same file looks up the access list and finds the first one's entry. A
    // new token here would cut it off from a tile pinned under the old one.
    auto again = DirectoryBrowserFileItem::Create(Services(), Entry(QStringLiteral("Plans/site.pdf")));
    WaitFor(again->WhenReady());
    EXPECT_EQ(Token(*again), Token(*item)) << "the token found, not a second one";
}

TEST_F(DirectoryBrowserFileItemTest, PinAndUnpinFollowTheLauncher)
{
    auto item = Ready();
    EXPECT_TRUE(Enabled(item->CommandPin()));
    EXPECT_FALSE(Enabled(item->CommandUnpin()));
    EXPECT_EQ(item->PinningState(), LoadingState::Idle);

    // Collects the state as seen from inside each notification, so the new value has to be in
    // place before the change is announced. One pin gives exactly Loading, then Idle.
    QList<LoadingState> states;
    auto watching = item->PropertyChanged.Subscribe([&](const QString& name) {
        if (name == QLatin1String("PinningState"))
            states.append(item->PinningState());
    });
    WaitFor(item->OnPin());
    EXPECT_TRUE(TileOperations->Pinned.contains(Token(*item)));
    EXPECT_FALSE(Enabled(item->CommandPin()));
    EXPECT_TRUE(Enabled(item->CommandUnpin()));
    // Compared before OnUnpin, which could add further states to the same list.
    EXPECT_EQ(states, (QList<LoadingState>{LoadingState::Loading, LoadingState::Idle}));

    WaitFor(item->OnUnpin());
    EXPECT_FALSE(TileOperations->Pinned.contains(Token(*item)));
    EXPECT_TRUE(Enabled(item->CommandPin()));
    EXPECT_FALSE(Enabled(item->CommandUnpin()));
}

// A pin that failed was only logged: the user saw nothing happen.
TEST_F(DirectoryBrowserFileItemTest, AFailedPinSaysSoAndLeavesPinOn)
{
    auto item = Ready();
    TileOperations->FailPin = true;
    WaitFor(item->OnPin());
    // Fatal, because the next check reads the first entry of the list.
    ASSERT_EQ(Dialogs->Shown.size(), 1);
    using Shared::Services::Localization::Localizer;
    // The fake dialog records title and message joined by " / ". The expected text goes through
    // the same Localizer, so the check holds in whatever language the tests run.
    EXPECT_EQ(Dialogs->Shown[0],
              Localizer::LocalizeByKeyOrDefault(QStringLiteral("KestrovaCannotOpenYourFile"), {}) + QStringLiteral(" / ") +
                  Localizer::LocalizeByKeyOrDefault(QStringLiteral("KestrovaCannotAccessTheSelectedFile"), {}));
    EXPECT_TRUE(TileOperations->Pinned.isEmpty());
    EXPECT_TRUE(Enabled(item->CommandPin()));
    EXPECT_FALSE(Enabled(item->CommandUnpin()));
    EXPECT_EQ(item->PinningState(), LoadingState::Idle);
}

TEST_F(DirectoryBrowserFileItemTest, AFileAlreadyPinnedShowsUnpin)
{
    MakeFolder(QStringLiteral("Plans"));
    MakeFile(QStringLiteral("Plans/site.pdf"));
    const auto file = std::make_shared<Shared::Services::Storage::FileWrapper>(Root.filePath(QStringLiteral("Plans/site.pdf")),
                                                                              Shared::Services::Storage::StorageType::External);
    // Add returns the token, which is put among the pinned tiles before the item exists. Ready
    // then finds that same token for the file, so the item starts out offering Unpin.
    TileOperations->Pinned.insert(List->Add(file));
    auto item = Ready();
    EXPECT_FALSE(Enabled(item->CommandPin()));
    EXPECT_TRUE(Enabled(item->CommandUnpin()));
}

TEST_F(DirectoryBrowserFileItemTest, OpeningCountsTheUseAndShowsTheOpenDocumentsForAnOpenFile)
{
    // A use is counted whenever the request gives an answer, even a refusal; it is the failing
    // call that counts nothing. Tracking is narrower: a file that is open already brings up the
    // open documents once and counts 1, but is not tracked as an open.
    const struct
    {
        const char* Why;
        ContextResponseType Response;
        bool Fail;
        int OpenDocumentsShown;
        QList<FileOpenMethod> Tracked;
        int Counted;
    } cases[] = {
        {"opened", ContextResponseType::Successful, false, 0, {FileOpenMethod::PinnedFolder}, 1},
        {"open already", ContextResponseType::AlreadyExists, false, 1, {}, 1},
        {"refused", ContextResponseType::Failed, false, 0, {}, 1},
        {"failed", ContextResponseType::Successful, true, 0, {}, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Why);
        Main.Response = c.Response;
        Main.Fail = c.Fail;
        // The fakes outlast the loop, so their records are emptied before each case; otherwise the
        // opens of earlier cases would be compared too.
        Main.Opened.clear();
        Main.OpenDocumentsShown = 0;
        Tracking->Opens.clear();
        UseCounts->Counted.clear();
        auto item = Ready();
        WaitFor(item->OnOpen());
        // The request reaches the main fake in all four cases, also in the failing one, and
        // carries the file name and the item's token.
        EXPECT_EQ(Main.Opened, QStringList{"site.pdf " + Token(*item)});
        EXPECT_EQ(Main.OpenDocumentsShown, c.OpenDocumentsShown);
        EXPECT_EQ(Tracking->Opens, c.Tracked);
        // This constructor repeats the value Counted times, so 0 gives the empty list expected
        // after a failure.
        EXPECT_EQ(UseCounts->Counted, QList<CampaignUseCountType>(c.Counted, CampaignUseCountType::PinnedFolderOpenDocument));
        EXPECT_TRUE(Enabled(item->CommandOpen())) << "open again after";
    }
}

TEST_F(DirectoryBrowserFileItemTest, AThumbnailAskedBeforeReadinessGivesNone)
{
    MakeFolder(QStringLiteral("Plans"));
    MakeFile(QStringLiteral("Plans/site.pdf"));
    // Made without its readying: it never becomes ready.
    auto early = std::make_shared<DirectoryBrowserFileItem>(Services(), Entry(QStringLiteral("Plans/site.pdf")));
    // The call completes with an empty result instead of waiting for a readiness that will not
    // come, and the file controller is not asked.
    EXPECT_TRUE(WaitFor(early->CreateThumbnail(QSize(80, 106))).isEmpty());
    EXPECT_TRUE(Files->Thumbnails.isEmpty());
    EXPECT_EQ(early->CommandOpen(), nullptr);

    auto item = Ready();
    EXPECT_EQ(WaitFor(item->CreateThumbnail(QSize(80, 106))), QByteArray("site.pdf"));
    // One entry after two calls: the early one left no trace, and the size 80x106 is passed on
    // unchanged.
    EXPECT_EQ(Files->Thumbnails, QStringList{"site.pdf 1 80x106"});
}

TEST_F(DirectoryBrowserFileItemTest, AFileThatCannotBeRememberedSaysSoAndOffersNothing)
{
    auto refusing = std::make_shared<Services::FileExplorerFutureAccessOperations>(
        std::make_shared<Kestrova::Testing::PinnedFolders::RefusingAccessList>());
    MakeFolder(QStringLiteral("Plans"));
    MakeFile(QStringLiteral("Plans/site.pdf"));
    // Services() hands back a set of its own, so swapping one member here leaves the fixture's
    // other users as they were.
    auto services = Services();
    services.fileExplorerFutureAccessOperations = refusing;
    auto item = DirectoryBrowserFileItem::Create(services, Entry(QStringLiteral("Plans/site.pdf")));
    // The wait ends on refusal too. Readiness is therefore told by IsReady or IsUnavailable, not
    // by the task having completed.
    WaitFor(item->WhenReady());
    EXPECT_TRUE(item->IsUnavailable());
    EXPECT_FALSE(item->IsReady());
    EXPECT_EQ(item->CommandOpen(), nullptr);
    EXPECT_EQ(item->CommandPin(), nullptr);
    EXPECT_EQ(item->Data, nullptr);
    EXPECT_TRUE(WaitFor(item->CreateThumbnail(QSize(80, 106))).isEmpty());
}

TEST_F(DirectoryBrowserFileItemTest, ArgumentsAreChecked)
{
    MakeFolder(QStringLiteral("Plans"));
    MakeFile(QStringLiteral("Plans/site.pdf"));
    // Each case takes a fresh set of services and clears one member, and the name it expects is
    // that of the cleared parameter.
    const struct
    {
        const char* Name;
        std::function<void(PinnedFolderServices&)> Clear;
    } cases[] = {
        {"fileExplorerFutureAccessOperations", [](PinnedFolderServices& s) { s.fileExplorerFutureAccessOperations = nullptr; }},
        {"tileOperations", [](PinnedFolderServices& s) { s.tileOperations = nullptr; }},
        {"fileController", [](PinnedFolderServices& s) { s.fileController = nullptr; }},
        {"main", [](PinnedFolderServices& s) { s.main = nullptr; }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        auto services = Services();
        c.Clear(services);
        try {
            // Create checks its arguments before it returns, so the exception arrives here
            // directly and nothing is awaited. Reaching the next line means the missing service
            // was accepted.
            DirectoryBrowserFileItem::Create(services, Entry(QStringLiteral("Plans/site.pdf")));
            ADD_FAILURE() << "made without " << c.Name;
        } catch (const Shared::Diagnostics::ArgumentNullException& e) {
            EXPECT_EQ(e.ParamName(), QString::fromLatin1(c.Name));
        }
    }
    try {
        DirectoryBrowserFileItem::Create(Services(), nullptr);
        ADD_FAILURE() << "made without an entry";
    } catch (const Shared::Diagnostics::ArgumentNullException& e) {
        EXPECT_EQ(e.ParamName(), "fileItem");
    }
    try {
        // The folder exists on disk, so the entry itself is valid and is turned down for what it
        // points to. That gives the general argument exception under the same parameter name as a
        // null entry.
        DirectoryBrowserFileItem::Create(Services(), Entry(QStringLiteral("Plans")));
        ADD_FAILURE() << "made of a folder";
    } catch (const Shared::Diagnostics::ArgumentNullException&) {
        // The more specific exception has to be caught first: it would also match the handler
        // below, and a folder reported as a null argument would then pass unnoticed.
        ADD_FAILURE() << "a folder is no missing entry";
    } catch (const Shared::Diagnostics::ArgumentException& e) {
        EXPECT_EQ(e.ParamName(), "fileItem");
    }
}

} // namespace directory_browser_file_item_test
