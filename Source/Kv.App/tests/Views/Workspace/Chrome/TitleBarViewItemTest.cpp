/*
 * Checks the view model of a single title bar tab over a fake window and host, without any QML. A
 * test changes the host or raises an event, runs the work posted to the window's UIThread, and
 * then reads the tab. That step is needed because name, unsaved mark and document reach the tab
 * through posted work, while the recording state changes at once. The last test covers the end of
 * a tab, which must leave its host alone.
 */
#include "Views/Workspace/Chrome/ChromeItemFakes.h"

#include <gtest/gtest.h>

#include <QImage>

namespace Kestrova::Views::Workspace::Chrome {
namespace title_bar_view_item_test {

namespace {

using namespace Testing;

class TitleBarViewItemTest : public ::testing::Test
{
protected:
    ChromeWindow Window;
};

TEST_F(TitleBarViewItemTest, TheThumbnailToolTipTellsWhyThereIsNoPreview)
{
    struct Case
    {
        bool HasThumbnail;
        bool IsLocked;
        bool Unavailable;
        // No value means no tool tip at all.
        std::optional<QString> ToolTip;
    };
    // The lock decides before the thumbnail: a locked document gets the password text with or
    // without one, and does not count as unavailable. Only an unlocked document without a
    // thumbnail does.
    const Case cases[] = {
        {false, false, true, QStringLiteral("The preview is unavailable at this time")},
        {false, true, false, QStringLiteral("This document is locked by a password")},
        {true, false, false, std::nullopt},
        {true, true, false, QStringLiteral("This document is locked by a password")},
    };
    for (const auto& c : cases) {
        const auto state = TitleBarViewItem::ComputeThumbnailState(c.HasThumbnail, c.IsLocked);
        EXPECT_EQ(state.IsThumbnailUnavailable, c.Unavailable) << c.HasThumbnail << c.IsLocked;
        EXPECT_EQ(state.ToolTip, c.ToolTip) << c.HasThumbnail << c.IsLocked;
    }

    // A tab of an unlocked document follows its thumbnail.
    ::Kestrova::Services::ContextDocs docs;
    auto host = Window.AddHost(QStringLiteral("Plan.pdf"));
    host->SetDoc(docs.Make(QStringLiteral("Plan.pdf")));
    auto tab = Window.MakeTab(host);
    tab->SetIsContextMenuOpen(true);
    EXPECT_TRUE(tab->IsThumbnailUnavailable());
    EXPECT_EQ(tab->ThumbnailToolTip(), QStringLiteral("The preview is unavailable at this time"));
    QImage thumbnail(4, 4, QImage::Format_ARGB32);
    thumbnail.fill(Qt::blue);
    // The new image takes effect directly, with no posted work to run.
    tab->SetThumbnailImageDocumentsManager(thumbnail);
    EXPECT_FALSE(tab->IsThumbnailUnavailable());
    EXPECT_EQ(tab->ThumbnailToolTip(), std::nullopt);
    // Opening the menu and setting the thumbnail add up to one flyout call.
    ASSERT_EQ(Window.Flyouts->Calls.size(), 1);
    EXPECT_EQ(Window.Flyouts->Calls[0].second, ::Kestrova::Services::FlyoutLocation::TitleBar);
}

TEST_F(TitleBarViewItemTest, TheNameCarriesTheUnsavedMarkOnlyWithUnsavedChanges)
{
    auto host = Window.AddHost(QStringLiteral("Plan.pdf"));
    auto tab = Window.MakeTab(host);
    Window.UIThread->RunPosted();
    EXPECT_EQ(tab->DisplayNameWithUnsavedIndicator(), QStringLiteral("Plan.pdf"));
    host->SetUnsaved(true);
    // Without this the tab would still show the old name, as the change is only posted.
    Window.UIThread->RunPosted();
    EXPECT_EQ(tab->DisplayNameWithUnsavedIndicator(), QStringLiteral("Plan.pdf*"));
    host->SetUnsaved(false);
    Window.UIThread->RunPosted();
    EXPECT_EQ(tab->DisplayNameWithUnsavedIndicator(), QStringLiteral("Plan.pdf"));
}

TEST_F(TitleBarViewItemTest, RecordingIsShownOnlyForThisTabsDocument)
{
    auto host = Window.AddHost(QStringLiteral("Notes.pdf"));
    auto tab = Window.MakeTab(host);
    struct Case
    {
        QUuid Document;
        bool Recording;
        bool Started;
        bool Shown;
    };
    // The cases run in order on one tab, so each starts from the state the last one left. Started
    // follows the document alone: the tab's own id gives true even with recording false. Shown
    // needs both. The fourth case repeats the second to show that the tab recovers after another
    // document's event.
    const Case cases[] = {
        {host->DocId(), false, true, false},
        {host->DocId(), true, true, true},
        {QUuid::createUuid(), true, false, false},
        {host->DocId(), true, true, true},
        {QUuid(), false, false, false},
    };
    for (const auto& c : cases) {
        Window.Sound->DocumentRecordingStatusChanged.Raise(c.Document, c.Recording);
        EXPECT_EQ(tab->IsRecorderStarted(), c.Started);
        EXPECT_EQ(tab->IsRecordingSound(), c.Shown);
    }
}

TEST_F(TitleBarViewItemTest, ARenameIsAnnouncedOnceAndAnUnchangedNameNotAtAll)
{
    auto host = Window.AddHost(QStringLiteral("Draft.pdf"));
    auto tab = Window.MakeTab(host);
    EXPECT_EQ(tab->DisplayName(), QStringLiteral("Draft.pdf"));
    int renames = 0;
    // Only DisplayName is counted, since a rename may announce other properties too.
    auto connection = tab->PropertyChanged.Subscribe([&](const QString& name) {
        if (name == u"DisplayName")
            ++renames;
    });
    host->SetName(QStringLiteral("Final.pdf"));
    Window.UIThread->RunPosted();
    EXPECT_EQ(renames, 1);
    EXPECT_EQ(tab->DisplayName(), QStringLiteral("Final.pdf"));

    host->Touch(u"DisplayName");
    // Checked before RunPosted, which would empty the queue and hide a needless dispatch.
    EXPECT_EQ(Window.UIThread->Posted(), 0) << "nothing is dispatched for the same name";
    Window.UIThread->RunPosted();
    EXPECT_EQ(renames, 1);
}

TEST_F(TitleBarViewItemTest, TheTabFollowsItsHostsDocumentAndCloudState)
{
    ::Kestrova::Services::ContextDocs docs;
    auto host = Window.AddHost(QStringLiteral("Later.pdf"));
    auto tab = Window.MakeTab(host);
    // A tab can be made before its host has a document; it then answers null and not cloud.
    EXPECT_EQ(tab->Doc(), nullptr);
    EXPECT_EQ(tab->DocumentModel(), nullptr);
    EXPECT_FALSE(tab->IsCloud());
    auto doc = docs.Make(QStringLiteral("Later.pdf"));
    auto pages = std::make_shared<::Kestrova::Services::FakeDisplayedPages>();
    host->SetDoc(doc);
    host->SetModel(pages);
    host->SetCloudId(QStringLiteral("cloud-1"));
    // One run delivers all three changes made to the host above.
    Window.UIThread->RunPosted();
    EXPECT_EQ(tab->Doc(), doc);
    EXPECT_EQ(tab->DocumentModel(), pages);
    EXPECT_TRUE(tab->IsCloud());
    EXPECT_FALSE(tab->IsPasswordLocked());
}

TEST_F(TitleBarViewItemTest, DisposingNeverDisposesTheHostAndIgnoresItsLaterNotifications)
{
    ::Kestrova::Services::ContextDocs docs;
    auto host = Window.AddHost(QStringLiteral("Kept.pdf"));
    host->SetDoc(docs.Make(QStringLiteral("Kept.pdf")));
    auto tab = Window.MakeTab(host);
    // Kept by the test so that it can still be asked once the tab is disposed, when it must have
    // let go of the host as well.
    const auto actions = tab->DocumentActionViewItem();
    tab->Dispose();
    // A second Dispose must change nothing.
    tab->Dispose();
    EXPECT_EQ(host->Disposals, 0);
    EXPECT_EQ(tab->DocumentHost(), nullptr);
    EXPECT_EQ(tab->Doc(), nullptr);
    EXPECT_EQ(actions->DocumentHost(), nullptr);
    host->SetName(QStringLiteral("Renamed.pdf"));
    Window.UIThread->RunPosted();
    // The tab keeps the last name it had, although its host is gone and has since been renamed.
    EXPECT_EQ(tab->DisplayName(), QStringLiteral("Kept.pdf"));
    // A reference kept by the tab or its actions would make this three.
    EXPECT_EQ(host.use_count(), 2) << "only the test and the window hold the host";
}

} // namespace

} // namespace title_bar_view_item_test
} // namespace Kestrova::Views::Workspace::Chrome
