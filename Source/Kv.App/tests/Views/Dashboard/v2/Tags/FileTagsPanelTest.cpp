/*
 * Runs the tags panel in a real Quick window against a loaded dashboard view model and a tag
 * service that records its calls. The panel gets its data through the host bindings, so a test
 * changes the view model or sends keys and clicks, then waits for the panel's parts to follow.
 * What the panel asks for is read from the recorded calls, written as "add Home a" or "remove Work
 * a". Bindings settle over several turns of the event loop, so most checks come after a wait and
 * not straight after the action.
 */
#include "Views/Dashboard/v2/DashboardHomeFakes.h"
#include "Views/Dashboard/v2/DashboardPartTesting.h"

#include "Kv.App/Views/Dashboard/v2/DashboardBindings.h"
#include "Kv.App/Views/Dashboard/v2/Tags/FileTagsPanel.h"

#include <gtest/gtest.h>

namespace file_tags_panel_test {

using namespace Kestrova::Testing::DashboardHome;
using Kestrova::Testing::QuickWindow;
using Kestrova::Views::Dashboard::v2::Tags::FileTagsPanel;
namespace DashboardBindings = Kestrova::Views::Dashboard::v2::DashboardBindings;

// The host's bindings, as the home screen's markup holds them.
const QByteArray HostBindings = R"(
    property QtObject vm: null
    dashboard: vm
    isBusy: vm ? vm.IsAddingTag : false
    selectedFileTagDetail: vm ? vm.SelectedFileTagsDetail : null
    selectedFile1: vm ? vm.MultiSelectFile1 : null
    selectedFile2: vm ? vm.MultiSelectFile2 : null
    selectedFile3: vm ? vm.MultiSelectFile3 : null
    isMultiSelect: vm ? vm.IsMultiSelect : false
    width: 320
    height: 560
)";

class FileTagsPanelTest : public ::testing::Test
{
protected:
    // The order matters: the tags and documents must exist before the view model loads, and the
    // bridge wraps the loaded model before the panel binds to it. The last wait is needed because
    // the helpers look parts up under the template's root. A failed ASSERT here keeps the test
    // body from running.
    void SetUp() override
    {
        // The third name holds markup on purpose, to show that a chip prints it and doesn't format
        // it.
        home.Tags->Known = {QStringLiteral("Work"), QStringLiteral("Home"), QStringLiteral("<b>Urgent</b>")};
        a = home.AddCloud(QStringLiteral("a"), {QStringLiteral("Work")});
        b = home.AddCloud(QStringLiteral("b"), {QStringLiteral("Home")});
        viewModel = home.MakeLoaded();
        bridge = window.Bridge(DashboardBindings::Bind(viewModel));
        panel = window.Create<FileTagsPanel>("FileTagsPanel", {{"vm", QVariant::fromValue(bridge)}}, HostBindings);
        ASSERT_TRUE(panel);
        ASSERT_TRUE(window.Settle([&] { return panel->TemplateRoot() != nullptr; }));
    }
    QQuickItem* Part(const char* name) const { return PartWindow::Find(panel->TemplateRoot(), QLatin1String(name)); }
    bool Shows(const char* name) const { return PartWindow::Shows(panel->TemplateRoot(), name); }
    // The chips share one object name, so they are told apart by their tagName. Null means that no
    // such chip exists yet, which ShowTags uses as its signal to keep waiting.
    QQuickItem* Chip(const QString& name) const
    {
        for (QQuickItem* chip : PartWindow::FindAll(panel->TemplateRoot(), QStringLiteral("TagChip")))
            if (chip->property("tagName").toString() == name)
                return chip;
        return nullptr;
    }
    // A chip without a flyout counts as closed.
    bool FlyoutOpen(QQuickItem* chip) const
    {
        QObject* flyout = chip->property("flyout").value<QObject*>();
        return flyout && flyout->property("visible").toBool();
    }
    QQuickItem* Box() const { return Part("TagTextBox"); }
    // Keys go to the window and from there to the item with focus, so the box must take focus
    // first. Only Latin-1 text can be typed, since toLatin1 gives 0 for other characters.
    void Type(const QString& text)
    {
        Box()->forceActiveFocus();
        for (const QChar ch : text)
            QTest::keyClick(window.Window.Window.get(), ch.toLatin1());
    }
    // Work is a known tag, so its chip appears whichever document is shown. Once the chips are
    // there the wait ends at once, so it can't tell a switch to a second document. A failed ASSERT
    // in here leaves this helper only, not the calling test.
    void ShowTags(const std::shared_ptr<Kestrova::Views::Dashboard::v2::Files::DashboardOnlineFileModel>& document)
    {
        viewModel->ShowFileTagsDetail(document);
        ASSERT_TRUE(window.Settle([&] { return Chip(QStringLiteral("Work")) != nullptr; }));
    }
    // Belongs at the end of a test, since it sees only the warnings raised up to the call.
    void ExpectNoWarnings() const
    {
        EXPECT_TRUE(window.Warnings.isEmpty()) << window.Warnings.join(QLatin1Char('\n')).toStdString();
    }

    HomeFixture home;
    PartWindow window{340, 580};
    std::shared_ptr<Kestrova::Views::Dashboard::v2::Files::DashboardOnlineFileModel> a;
    std::shared_ptr<Kestrova::Views::Dashboard::v2::Files::DashboardOnlineFileModel> b;
    std::shared_ptr<DashboardViewModel> viewModel;
    // Plain pointers, set in SetUp and never deleted by the fixture.
    QObject* bridge = nullptr;
    FileTagsPanel* panel = nullptr;
};

TEST_F(FileTagsPanelTest, EveryKnownTagIsAChipMarkedWhenTheDocumentCarriesIt)
{
    ShowTags(a);
    EXPECT_EQ(Part("TitleText")->property("text").toString(), QStringLiteral("Cloud a"));
    EXPECT_TRUE(Shows("TitleText"));
    EXPECT_FALSE(Shows("MultiSelectPanel"));
    EXPECT_TRUE(Chip(QStringLiteral("Work"))->property("marked").toBool());
    // Document a carries Work only. Home is known to the service and so still gets a chip, but an
    // unmarked one.
    EXPECT_FALSE(Chip(QStringLiteral("Home"))->property("marked").toBool());
    QQuickItem* urgent = PartWindow::Find(Chip(QStringLiteral("<b>Urgent</b>")), QStringLiteral("ChipText"));
    // With plain text the angle brackets show as typed. Another format could turn the name into
    // bold text.
    EXPECT_EQ(urgent->property("textFormat").toInt(), static_cast<int>(Qt::PlainText));
    EXPECT_EQ(Part("TagCharactersLimitIndicator")->property("text").toString(), QStringLiteral("0/50"));
    window.KeepPicture("dashboard-tags-panel.png");
    ExpectNoWarnings();
}

TEST_F(FileTagsPanelTest, TypingStopsAtFiftyAndTheCounterFollows)
{
    ShowTags(a);
    // Sixty keys, ten past the limit. The box must drop the extra ones, and NewTagText and the
    // counter must agree with it.
    Type(QString(60, u'x'));
    ASSERT_TRUE(window.Settle([&] { return Box()->property("text").toString().size() == 50; }));
    EXPECT_EQ(panel->NewTagText().size(), 50);
    EXPECT_EQ(Part("TagCharactersLimitIndicator")->property("text").toString(), QStringLiteral("50/50"));
    ExpectNoWarnings();
}

TEST_F(FileTagsPanelTest, EnterAddsTheTypedTagAndAnEmptyBoxAddsNothing)
{
    ShowTags(a);
    Box()->forceActiveFocus();
    QTest::keyClick(window.Window.Window.get(), Qt::Key_Return);
    // Nothing is expected to happen, so there is no state to wait for. Handling the pending events
    // gives a wrong call the chance to show up before the check.
    QuickWindow::ProcessEvents();
    EXPECT_TRUE(home.Tags->Calls.isEmpty());
    Type(QStringLiteral("Travel"));
    QTest::keyClick(window.Window.Window.get(), Qt::Key_Return);
    ASSERT_TRUE(window.Settle([&] { return home.Tags->Calls == QStringList{"add Travel a"}; }));
    // The add ran and ended: busy went on and off, and the box emptied.
    ASSERT_TRUE(window.Settle([&] { return Box()->property("text").toString().isEmpty(); }));
    EXPECT_EQ(Part("TagCharactersLimitIndicator")->property("text").toString(), QStringLiteral("0/50"));
    ExpectNoWarnings();
}

TEST_F(FileTagsPanelTest, WhileBusyTheBoxIsEmptyTheRingShowsAndAddIsOff)
{
    ShowTags(a);
    Type(QStringLiteral("Trav"));
    // Makes sure the text has reached the panel. Without this the empty box checked below could
    // just mean that the keys had not arrived.
    ASSERT_TRUE(window.Settle([&] { return panel->NewTagText() == QStringLiteral("Trav"); }));
    // Set by hand, so the busy state lasts until the test ends it and can be looked at in between.
    panel->SetIsBusy(true);
    ASSERT_TRUE(window.Settle([&] { return Shows("ProgressRing"); }));
    EXPECT_TRUE(Box()->property("text").toString().isEmpty());
    EXPECT_FALSE(Part("AddButton")->isEnabled());
    Type(QStringLiteral("el"));
    // Typing still works while busy. The text is "el" and not "Travel", because going busy had
    // already cleared "Trav".
    ASSERT_TRUE(window.Settle([&] { return panel->NewTagText() == QStringLiteral("el"); }));
    panel->SetIsBusy(false);
    ASSERT_TRUE(window.Settle([&] { return !Shows("ProgressRing"); }));
    EXPECT_TRUE(Box()->property("text").toString().isEmpty()) << "emptied again when busy ends";
    EXPECT_TRUE(Part("AddButton")->isEnabled());
    ExpectNoWarnings();
}

TEST_F(FileTagsPanelTest, AnUnmarkedChipAddsAndAMarkedOneAsksFirstThenRemovesAndCloses)
{
    ShowTags(a);
    // Document a doesn't carry Home, so one click adds it without asking.
    window.Click(Chip(QStringLiteral("Home")));
    ASSERT_TRUE(window.Settle([&] { return home.Tags->Calls == QStringList{"add Home a"}; }));

    QQuickItem* work = Chip(QStringLiteral("Work"));
    window.Click(work);
    ASSERT_TRUE(window.Settle([&] { return FlyoutOpen(work); }));
    EXPECT_EQ(home.Tags->Calls, QStringList{"add Home a"}) << "a marked chip only asks";
    QQuickItem* confirm = nullptr;
    // The search starts at the window's root and not at the panel's template, and more than one
    // chip can have such a button. Only a visible one with a width is taken, which is the one in
    // the open flyout.
    ASSERT_TRUE(window.Settle([&] {
        for (QQuickItem* button : PartWindow::FindAll(window.Window.Root(), QStringLiteral("ConfirmRemoveButton")))
            if (button->isVisible() && button->width() > 0)
                confirm = button;
        return confirm != nullptr;
    }));
    window.Click(confirm);
    ASSERT_TRUE(window.Settle([&] { return home.Tags->Calls.size() == 2; }));
    EXPECT_EQ(home.Tags->Calls.last(), QStringLiteral("remove Work a"));
    // The chip was fetched before the removal, so this follows the same flyout from open to
    // closed.
    ASSERT_TRUE(window.Settle([&] { return !FlyoutOpen(work); }));

    // A confirmation from elsewhere removes nothing, yet closes the chip.
    window.Click(Chip(QStringLiteral("Home")));
    // Only a marked chip opens its flyout, so the test waits for the mark before it clicks again.
    ASSERT_TRUE(window.Settle([&] { return Chip(QStringLiteral("Home"))->property("marked").toBool(); }));
    QQuickItem* home_ = Chip(QStringLiteral("Home"));
    window.Click(home_);
    ASSERT_TRUE(window.Settle([&] { return FlyoutOpen(home_); }));
    // Counted after the clicks above, so only a call caused by the confirmation can change the
    // number.
    const auto calls = home.Tags->Calls.size();
    // A plain object that is no chip. The tag name passed with it is a real one, so the sender
    // alone is what makes the panel refuse the removal.
    QObject stranger;
    panel->confirmDeleteTag(&stranger, QStringLiteral("Home"));
    ASSERT_TRUE(window.Settle([&] { return !FlyoutOpen(home_); }));
    EXPECT_EQ(home.Tags->Calls.size(), calls);
    ExpectNoWarnings();
}

TEST_F(FileTagsPanelTest, MultiSelectionHidesTheNameAndShowsTheChosenFiles)
{
    // Two files are chosen, so the third slot stays null and its group must stay hidden, while the
    // count reads "2 files".
    viewModel->StartMultiSelect(viewModel->Files()[0]);
    viewModel->StartMultiSelect(viewModel->Files()[1]);
    ShowTags(a);
    ASSERT_TRUE(window.Settle([&] { return Shows("MultiSelectPanel"); }));
    EXPECT_FALSE(Shows("TitleText"));
    EXPECT_TRUE(Shows("SelectedFile1Group"));
    EXPECT_TRUE(Shows("SelectedFile2Group"));
    EXPECT_FALSE(Shows("SelectedFile3Group"));
    EXPECT_EQ(Part("SelectedCountText")->property("text").toString(), QStringLiteral("2 files"));
    ExpectNoWarnings();
}

TEST_F(FileTagsPanelTest, ANewDocumentMovesTheFocusIntoTheBox)
{
    ShowTags(a);
    ASSERT_TRUE(window.Settle([&] { return Box()->hasActiveFocus(); }));
    // The first document already put the focus in the box. It is moved away, and the loss is
    // waited for, so that the later check can pass only on a new move.
    QuickWindow::FocusElsewhere(window.Window.Root());
    ASSERT_TRUE(window.Settle([&] { return !Box()->hasActiveFocus(); }));
    // Called directly and not through ShowTags, whose wait for the Work chip would be met by the
    // chips already there.
    viewModel->ShowFileTagsDetail(b);
    ASSERT_TRUE(window.Settle([&] { return Box()->hasActiveFocus(); }));
    EXPECT_EQ(Part("TitleText")->property("text").toString(), QStringLiteral("Cloud b"));
    ExpectNoWarnings();
}

} // namespace file_tags_panel_test
