/*
 * Tests the view model behind the document options menu: its lock, online and read-only flags, its
 * commands, its cached menu proxies and the way it follows the window's side menu. A test usually
 * opens a fake document, selects it in the owner, makes the view model and loads it, then compares
 * the calls recorded by the fakes. The selected document decides most results, so several tests
 * change or clear the selection to see when the view model reads it again.
 */
#include "Views/Parts/MainMenu/Options/DocumentOptionsFakes.h"

#include "Kv.App/Views/Parts/MainMenu/Options/AnnotationsProxy.h"
#include "Kv.App/Views/Parts/MainMenu/Options/DeletePageOptionsProxy.h"
#include "Kv.App/Views/Parts/MainMenu/Options/DocInfoProxy.h"
#include "Kv.App/Views/Parts/MainMenu/Options/DocOptionsModelAdapter.h"

#include "Kv.Shared.Services/Localization/Localizer.h"

#include <gtest/gtest.h>

namespace Kestrova::Views::Parts::MainMenu::Options {
namespace options_view_model_test {

namespace {

using Kestrova::Testing::WaitFor;
using Testing::OptionsFixture;

class OptionsViewModelTest : public OptionsFixture
{
protected:
    void TearDown() override
    {
        // Disposed before the base fixture is taken down. The pointer is null when a test never
        // made the view model or has already dropped it.
        if (vm)
            vm->Dispose();
        OptionsFixture::TearDown();
    }
    // The enabled state of the nine commands, in their order.
    QList<bool> Enabled() const
    {
        QList<bool> enabled;
        for (auto* command : {&vm->CommandSaveAndClose, &vm->CommandSaveAs, &vm->CommandSaveAsAdvanced,
                              &vm->CommandSaveAsTemplate, &vm->CommandPrint, &vm->CommandShare,
                              &vm->CommandExportUserMarkup, &vm->CommandReportIssue, &vm->CommandLaunchHelpCenter})
            enabled.append(command->IsEnabled());
        return enabled;
    }
    // Made by each test and not in SetUp, so settings, selection and window state can be prepared
    // first.
    std::shared_ptr<OptionsViewModel> vm;
};

// The situations a row can ask for. The first two differ in the loading steps; the others are
// loaded normally and differ in the document or the selection.
enum class Setup { BeforeLoading, AfterUnloading, NothingSelected, PasswordRequired, Corrupt, ReadOnlyLocal, Cloud, Ready };

// A situation and the three flags it should give. The enabled commands are worked out from the
// locked flag alone.
struct FlagRow
{
    const char* name;
    Setup setup;
    bool locked;
    bool online;
    bool readOnly;
};

class OptionsViewModelFlags : public OptionsViewModelTest, public ::testing::WithParamInterface<FlagRow>
{
};

// Builds the row's situation, refreshes once and compares the flags with the nine commands. Six of
// them must be the opposite of the lock; save as template, report issue and help stay on either
// way.
TEST_P(OptionsViewModelFlags, FollowTheDocumentAndTheLockSwitchesExactlySixCommands)
{
    const FlagRow row = GetParam();
    FakePdf pdf;
    pdf.pages = 2;
    if (row.setup == Setup::PasswordRequired)
        pdf.password = QStringLiteral("secret");
    if (row.setup == Setup::Corrupt)
        pdf.corrupt = true;
    const auto doc = OpenDoc(pdf, QStringLiteral("Report.pdf"), row.setup == Setup::Cloud);
    // Cloud documents are set to writable explicitly, so their row tests the online flag without
    // read-only mixed in. The other situations keep what OpenDoc gives them.
    if (row.setup == Setup::ReadOnlyLocal || row.setup == Setup::Cloud)
        doc->SetIsReadOnly(row.setup == Setup::ReadOnlyLocal);
    // For NothingSelected the document is still open and merely not chosen, which shows that an
    // open document alone does not unlock the menu.
    owner->Selected = row.setup == Setup::NothingSelected ? std::nullopt : std::optional<QUuid>(doc->DocId());
    vm = MakeViewModel();
    if (row.setup != Setup::BeforeLoading)
        WaitFor(vm->Load());
    if (row.setup == Setup::AfterUnloading)
        WaitFor(vm->Unload());
    // Runs in every row, also for a view model never loaded or already unloaded, so those rows
    // show that a refresh does not unlock it either.
    vm->RefreshState();

    EXPECT_EQ(vm->IsLocked(), row.locked);
    EXPECT_EQ(vm->IsOnline(), row.online);
    EXPECT_EQ(vm->IsReadOnly(), row.readOnly);
    const bool on = !row.locked;
    EXPECT_EQ(Enabled(), (QList<bool>{on, on, on, true, on, on, on, true, true}))
        << "save and close, save as, with options, print, share and markup export follow the lock";
}

// Only NothingSelected is both locked and read-only. A document that needs a password or is
// corrupt is locked but not reported as read-only, while a local read-only one stays unlocked.
INSTANTIATE_TEST_SUITE_P(
    Documents, OptionsViewModelFlags,
    ::testing::Values(FlagRow{"BeforeLoading", Setup::BeforeLoading, true, false, false},
                      FlagRow{"AfterUnloading", Setup::AfterUnloading, true, false, false},
                      FlagRow{"NothingSelected", Setup::NothingSelected, true, false, true},
                      FlagRow{"PasswordRequired", Setup::PasswordRequired, true, false, false},
                      FlagRow{"Corrupt", Setup::Corrupt, true, false, false},
                      FlagRow{"ReadOnlyLocal", Setup::ReadOnlyLocal, false, false, true},
                      FlagRow{"Cloud", Setup::Cloud, false, true, false},
                      FlagRow{"Ready", Setup::Ready, false, false, false}),
    [](const auto& info) { return std::string(info.param.name); });

// One view model sees the setting switched on and then off with no reload between, so the label
// has to follow the current value.
TEST_F(OptionsViewModelTest, TheSaveLabelFollowsTheForcedSaveAs)
{
    using Shared::Services::Localization::Localizer;
    vm = MakeViewModel();
    for (const bool forced : {true, false}) {
        appSettings->Set(AppData::Settings::Keys::IsForceSaveAs, forced);
        EXPECT_EQ(vm->SaveLabel(), Localizer::Localize(forced ? QStringLiteral("SaveAsAndClose")
                                                              : QStringLiteral("SaveAndClose")))
            << forced;
    }
    // Guards the loop above: if both keys gave the same text, it would pass whatever the label
    // did.
    EXPECT_NE(Localizer::Localize(QStringLiteral("SaveAsAndClose")), Localizer::Localize(QStringLiteral("SaveAndClose")));
}

// Runs the commands with a document selected and then again without one. The recorded calls carry
// the document's id, so a command aimed at the wrong document would fail as well.
TEST_F(OptionsViewModelTest, EachCommandReachesTheWorkspaceForTheSelectedDocument)
{
    appSettings->Set(AppData::Settings::Keys::HelpCentreAddress, QStringLiteral("https://help.example.org/centre"));
    const auto doc = OpenDoc(FakePdf{});
    owner->Selected = doc->DocId();
    vm = MakeViewModel();
    WaitFor(vm->Load());
    const QString id = doc->DocId().toString(QUuid::WithoutBraces);
    WaitFor(vm->OnCommandSaveAndClose());
    WaitFor(vm->OnCommandSaveAs());
    WaitFor(vm->OnCommandSaveAsAdvanced());
    WaitFor(vm->OnCommandPrint());
    WaitFor(vm->OnCommandShare());
    WaitFor(vm->OnCommandExportUserMarkup());
    // The comparison covers order and number, so a command that ran twice or called a neighbour's
    // method would show.
    EXPECT_EQ(main->Calls, (QStringList{"SaveAndCloseDocument:" + id, "SaveAs:" + id, "SaveAsAdvanced:" + id,
                                        "ShowPrintDialog:" + id, "ShareDoc:" + id, "ExportUserMarkup:" + id}));
    vm->OnCommandReportIssue();
    WaitFor(vm->OnCommandLaunchHelpCenter());
    EXPECT_EQ(tickets->Prompted, QList<int>{static_cast<int>(Enumerations::TicketDialogType::Issue)});
    EXPECT_EQ(navigation->Launched, QStringList{"https://help.example.org/centre"});
    // Eight commands have run by now, yet only two dismissals are counted.
    EXPECT_EQ(lightDismiss->Dismissed, 2) << "the chrome's menus close first";

    // Without a document selected nothing reaches the workspace, and the
    // buttons are on again; a help address that is no web page opens nothing
    // and the user is told there is no page.
    main->Calls.clear();
    // The view model stays loaded; only the selection goes. The commands must notice that when
    // they run.
    owner->Selected.reset();
    appSettings->Set(AppData::Settings::Keys::HelpCentreAddress, QStringLiteral("file:///etc/passwd"));
    WaitFor(vm->OnCommandSaveAndClose());
    WaitFor(vm->OnCommandSaveAs());
    WaitFor(vm->OnCommandPrint());
    WaitFor(vm->OnCommandShare());
    WaitFor(vm->OnCommandLaunchHelpCenter());
    EXPECT_TRUE(main->Calls.isEmpty()) << main->Calls.join(u',').toStdString();
    // Only the empty address, which the navigation answers with "not set up".
    EXPECT_EQ(navigation->Launched, (QStringList{"https://help.example.org/centre", ""}));
    // Checked because a command that returns early for want of a document must still be switched
    // on again.
    EXPECT_TRUE(vm->CommandSaveAs.IsEnabled() && vm->CommandPrint.IsEnabled() && vm->CommandShare.IsEnabled());
}

struct FailureRow
{
    const char* name;
    bool cancelled;
};

// Runs the same save twice, once ending in a failure and once in a cancel, as the row's flag
// selects.
class OptionsViewModelSaveAsFailure : public OptionsViewModelTest, public ::testing::WithParamInterface<FailureRow>
{
};

TEST_P(OptionsViewModelSaveAsFailure, IsLoggedRecomputedAndToldButACancelEndsQuietly)
{
    const FailureRow row = GetParam();
    const auto doc = OpenDoc(FakePdf{});
    owner->Selected = doc->DocId();
    vm = MakeViewModel();
    WaitFor(vm->Load());
    // The starting point has to be unlocked, otherwise the lock seen at the end could not be put
    // down to a reset.
    ASSERT_FALSE(vm->IsLocked());
    (row.cancelled ? main->Cancelling : main->Failing).append(QStringLiteral("SaveAs"));
    // Starts as true, so the check below also fails if the save never reached the workspace and
    // the callback did not run.
    bool enabledWhileRunning = true;
    // Called while the save is in progress. Clearing the selection here leaves a trace: only a
    // view model that reads the selection again afterwards becomes locked.
    main->OnRun = [&](const QString&) {
        enabledWhileRunning = vm->CommandSaveAs.IsEnabled();
        // The document goes while the save runs.
        owner->Selected.reset();
    };
    WaitFor(vm->OnCommandSaveAs());

    EXPECT_FALSE(enabledWhileRunning);
    EXPECT_TRUE(vm->CommandSaveAs.IsEnabled()) << "on again";
    const QString text = QStringLiteral("DocOptionsVM - OnCommandSaveAs() failed to execute.");
    if (row.cancelled) {
        EXPECT_EQ(Logged(text), 0);
        EXPECT_TRUE(dialogs->Shown.isEmpty());
        // Still unlocked although nothing is selected any more, because a cancel does not
        // recompute the state.
        EXPECT_FALSE(vm->IsLocked()) << "no reset";
    } else {
        EXPECT_EQ(Logged(text), 1);
        EXPECT_EQ(dialogs->Shown, QStringList{"SaveAsFailed / SaveAsFailedContactSupport"});
        EXPECT_TRUE(vm->IsLocked()) << "the reset read the selection again";
    }
}

INSTANTIATE_TEST_SUITE_P(Ends, OptionsViewModelSaveAsFailure,
                         ::testing::Values(FailureRow{"Failed", false}, FailureRow{"Cancelled", true}),
                         [](const auto& info) { return std::string(info.param.name); });

// The getters create their proxy on the first call and return the same one later. After a disposal
// the delete and information menus are made anew, while the annotations menu is kept.
TEST_F(OptionsViewModelTest, AProxyIsMadeOnceAndTheDisposalDropsThePageAndInformationOnes)
{
    vm = MakeViewModel();
    QStringList notified;
    auto connection = vm->PropertyChanged.Subscribe([&](const QString& name) { notified << name; });
    const auto deleteProxy = vm->GetDeletePageOptionsProxy();
    const auto infoProxy = vm->GetDocInfoProxy();
    const auto annotations = vm->GetAnnotationsProxy();
    EXPECT_EQ(vm->GetDeletePageOptionsProxy(), deleteProxy);
    EXPECT_EQ(vm->GetDocInfoProxy(), infoProxy);
    // Three names for five calls: the two repeated calls found a proxy and raised no notification.
    EXPECT_EQ(notified, (QStringList{"DeletePageOptionsProxy", "DocInfoProxy", "AnnotationsProxy"}));
    WaitFor(vm->DisposeAsync());
    EXPECT_NE(vm->GetDeletePageOptionsProxy(), deleteProxy);
    EXPECT_NE(vm->GetDocInfoProxy(), infoProxy);
    EXPECT_EQ(vm->GetAnnotationsProxy(), annotations) << "the annotations menu stays";
    // Dropped here so that TearDown finds null and does not dispose a second time.
    vm.reset();
}

TEST_F(OptionsViewModelTest, TheDockedFlagFollowsOnlyTheSideMenuState)
{
    using State = Enumerations::ChromeItemVisualState;
    // Set before the view model exists, so the first check proves that the state is read at
    // creation and not only on a change.
    chrome->SetLeftSideMenuState(State::Docked);
    vm = MakeViewModel();
    EXPECT_TRUE(vm->IsMenuDocked()) << "read when made";
    chrome->SetLeftSideMenuState(State::Overlayed);
    EXPECT_FALSE(vm->IsMenuDocked());
    // The side menu is overlaid at this point while two other parts become docked, so a view model
    // that mixed up the parts would wrongly turn true.
    chrome->SetTitleBarState(State::Docked);
    chrome->SetLeftSideBarState(State::Docked);
    EXPECT_FALSE(vm->IsMenuDocked()) << "other chrome changes leave it";
    chrome->SetLeftSideMenuState(State::Docked);
    EXPECT_TRUE(vm->IsMenuDocked());
}

// Sets the flag three times but expects two reports: the second true changes nothing and is left
// out.
TEST_F(OptionsViewModelTest, EachFlyoutChangeIsReportedAtTheSideMenu)
{
    vm = MakeViewModel();
    vm->SetIsFlyoutOpen(true);
    vm->SetIsFlyoutOpen(true);
    vm->SetIsFlyoutOpen(false);
    EXPECT_EQ(flyouts->Calls, (QStringList{"1@1", "0@1"}));
}

// The document is open and selected from the start, so the empty answers before Load come from the
// missing load and not from a missing document.
TEST_F(OptionsViewModelTest, ThePageMenusSeeNothingWhileUnloaded)
{
    FakePdf pdf;
    pdf.pages = 3;
    const auto doc = OpenDoc(pdf);
    owner->Selected = doc->DocId();
    // The page object fetched after the load must carry this number, so it follows the display and
    // is not simply the first page.
    display->Page = 2;
    vm = MakeViewModel();
    EXPECT_EQ(vm->GetPageCount(), 0u);
    EXPECT_EQ(vm->GetDataEditor(), nullptr);
    EXPECT_EQ(vm->GetActivePageObject(), nullptr);
    WaitFor(vm->Load());
    EXPECT_EQ(vm->GetPageCount(), 3u);
    EXPECT_NE(vm->GetDataEditor(), nullptr);
    // Fatal, because the next line dereferences the page.
    ASSERT_NE(vm->GetActivePageObject(), nullptr);
    EXPECT_EQ(vm->GetActivePageObject()->PageNumber(), 2u);
    EXPECT_EQ(vm->GetPaperSizes()->size(), 2);
}

} // namespace

} // namespace options_view_model_test
} // namespace Kestrova::Views::Parts::MainMenu::Options
