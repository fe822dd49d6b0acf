// The window's overlays in the whole application: the splash before the
// workspace, a context tip that a press elsewhere closes (but not one on
// the text box being edited, which is the text's and not the view's), the
// unavailable-tool panel, the make-default offer whose Yes goes through
// xdg-mime, and what's new in its frame.
#include "Views/Workspace/WholeAppRoad.h"

#include "Kv.Shared.Canvas/KestrovaCanvas/DocumentViewerPage.h"
#include "Kv.Shared.Canvas/KestrovaCanvas/DocumentViewerServices.h"
#include "Kv.Shared.Canvas/KestrovaCanvas/Helpers/TextInput.h"

#include "Kv.App/Services/Contracts/IPackageService.h"
#include "Kv.App/Views/Screens/Explorer/ExplorerViewModel.h"
#include "Kv.App/Views/Screens/PopOverMessageFromRightViewModel.h"
#include "Kv.App/Views/Screens/TermsAndConditionsView.h"
#include "Kv.DataModel/AppData/App/AppModelApp.h"
#include "Kv.DataModel/AppData/App/Settings/AppSettings.h"
#include "Kv.DataModel/AppData/UI/Display/ActiveScreenState.h"
#include "Kv.DataModel/AppData/Window/IAppModelWindowRegistrar.h"
#include "Kv.Shared.Types/Async/TimeSource.h"
#include "Kv.Shared.Types/Async/VirtualTimeSource.h"

#include <QPointer>
#include <QProcess>
#include <QStandardPaths>

#include <chrono>
#include <memory>

namespace Kestrova::App::whole_app_road {
namespace overlays_road_test {

namespace {

using AppData::UI::ContextTipType;
using ToolType = Shared::Canvas::Tools::Model::KvPdfToolType;

// The tests drive the running application from outside: they set a state or send a mouse or key
// event to the main window, then look items up by object name. Opening and closing take time to
// fade, so most checks wait for a condition instead of reading once. The helpers resolve from the
// main window's scope and work only after the application has started.
class OverlaysRoad : public WholeAppRoad
{
protected:
    AppData::UI::ActiveScreenState& Screen() const
    {
        // The shared pointer is gone when this returns, so the reference relies on the scope
        // keeping the object. Use it at once and do not store it beyond the application's life.
        return *app->MainWindowScope()->Resolve<AppData::UI::ActiveScreenState>();
    }
    Services::Modal::IModalService& Modals() const { return *app->MainWindowScope()->Resolve<Services::Modal::IModalService>(); }
    QQuickItem* Named(const QString& name) const { return FindItem(Content(), name); }
    // Takes null, so a lookup that has found nothing yet can be passed straight in from a wait.
    // The small margin spares an exact comparison at the end of a fade.
    static bool IsOpaque(QQuickItem* item) { return item && item->opacity() > 0.999; }
    // A press in the document, away from every tip and bar.
    void PressOnTheDocument() const
    {
        auto* document = Named(QStringLiteral("DocumentArea"));
        ASSERT_TRUE(document);
        // Halfway across and three quarters down: in an area of 1000 by 800 that is 500, 600,
        // which is then mapped from the area to the window.
        QTest::mouseClick(app->MainWindow(), Qt::LeftButton, Qt::NoModifier,
                          document->mapToScene(QPointF(document->width() * 0.5, document->height() * 0.75)).toPoint());
    }
    // A text box open on page 1 as the canvas makes one: on the page's
    // overlay, held by the window's text box holder.
    std::shared_ptr<Shared::Canvas::KestrovaCanvas::ITextInputUIContainer> TextBoxes() const
    {
        return app->MainWindowScope()->Resolve<Shared::Canvas::KestrovaCanvas::ITextInputUIContainer>();
    }
    // The box comes back through a parameter because the assertions need a function that returns
    // void. The QPointer turns null by itself if the box is deleted elsewhere.
    void OpenATextBox(QPointer<QQuickItem>& box) const
    {
        ASSERT_TRUE(TextBoxes());
        // The page and its overlay must already exist, so callers wait for the first render before
        // opening a box.
        auto page = Viewer()->GetPage(1);
        ASSERT_TRUE(page && page->Overlay());
        box = Shared::Canvas::KestrovaCanvas::Helpers::TextInput::CreateTextBox(*engine);
        ASSERT_TRUE(box);
        // The minimum size gives the box a body to press on, whatever its text needs.
        box->setProperty("minimumWidth", 240.0);
        box->setProperty("minimumHeight", 60.0);
        box->setProperty("text", QStringLiteral("Being typed"));
        page->Attach(box, Shared::Types::Geometry::Point2D(150, 450));
        // From here on the box counts as the one being edited. A test has to clear the holder
        // before it deletes the box.
        TextBoxes()->SetTextInputEditTextBox(box);
        // The tests aim at the middle of the box. Before layout its size is zero and the middle
        // would be its corner.
        ASSERT_TRUE(QuickWindow::WaitUntil([&] { return box->isVisible() && box->width() > 0 && box->height() > 0; }, 10000));
    }
    QString QueryDefaultPdfApplication() const
    {
        // The child process inherits this one's environment, so it answers from the same XDG
        // directories as the application sees.
        QProcess query;
        query.start(QStandardPaths::findExecutable(QStringLiteral("xdg-mime")),
                    {QStringLiteral("query"), QStringLiteral("default"), QStringLiteral("application/pdf")});
        // Covers a program that does not start as well as one that takes too long. The empty
        // answer equals no desktop id, so the comparisons fail plainly.
        if (!query.waitForFinished(10000))
            return {};
        // The tool ends its answer with a line break, which would spoil an exact comparison.
        return QString::fromUtf8(query.readAllStandardOutput()).trimmed();
    }
};

// The pop-over message beside the explorer, with the campaign running
// (its end is shared by every message: put back after each case).
class PopOverRoad : public OverlaysRoad
{
protected:
    void SetUp() override
    {
        // Read before anything else runs, so the value kept is the one from before this test.
        savedEnd = Views::Screens::PopOverMessageFromRightViewModel::CampaignEndDate();
        OverlaysRoad::SetUp();
    }
    void TearDown() override
    {
        OverlaysRoad::TearDown();
        Views::Screens::PopOverMessageFromRightViewModel::SetCampaignEndDate(savedEnd);
    }
    int MessagesShown() const
    {
        // A missing slot gives -1 and an empty one 0, so a test that expects 0 also proves that
        // the slot is there.
        auto* slot = Named(QStringLiteral("PopOverMessageSlot"));
        return slot ? static_cast<int>(slot->childItems().size()) : -1;
    }
    void ShowTheExplorer() const
    {
        // The folders are asked for through the registrar, and the overlay's view model tells when
        // they are up.
        app->MainWindowScope()->Resolve<AppData::Window::IAppModelWindowRegistrar>()->ShowPinnedFolders();
        ASSERT_TRUE(QuickWindow::WaitUntil([this] { return Workspace().OverlayVM() != nullptr; }, 10000));
    }
    QDateTime savedEnd;
};

TEST_F(PopOverRoad, TheMessageShowsBesideTheExplorerAndGoesWhenTheOverlayChanges)
{
    // Set before the application starts, so the campaign is running from the first moment the
    // message could be considered.
    Views::Screens::PopOverMessageFromRightViewModel::SetCampaignEndDate(QDateTime::currentDateTime().addDays(30));
    ASSERT_NO_FATAL_FAILURE(StartWithTheDocument());
    EXPECT_EQ(MessagesShown(), 0) << "nothing before the explorer";
    ASSERT_NO_FATAL_FAILURE(ShowTheExplorer());
    EXPECT_EQ(MessagesShown(), 1) << "first opportunity while the campaign runs";

    // Leaving the explorer clears the overlay's view model, and it is that change which must take
    // the message away.
    Workspace().ExplorerVM()->CommandExit.Execute();
    ASSERT_TRUE(QuickWindow::WaitUntil([this] { return Workspace().OverlayVM() == nullptr; }, 10000));
    EXPECT_EQ(MessagesShown(), 0) << "the overlay changed to something else";
}

TEST_F(PopOverRoad, AfterTheCampaignsEndTheExplorerComesWithoutTheMessage)
{
    Views::Screens::PopOverMessageFromRightViewModel::SetCampaignEndDate(QDateTime::currentDateTime().addDays(-1));
    ASSERT_NO_FATAL_FAILURE(StartWithTheDocument());
    ASSERT_NO_FATAL_FAILURE(ShowTheExplorer());
    // The explorer is up at this point, so the end date of a day ago is what keeps the slot empty.
    EXPECT_EQ(MessagesShown(), 0);
}

TEST_F(OverlaysRoad, TheSplashShowsATipBeforeTheWorkspace)
{
    // Started by hand and not through StartWithTheDocument, so that the test can look at the
    // window while the launch is still under way.
    engine = std::make_unique<QQmlEngine>();
    app = std::make_unique<App>(*engine);
    // The task is held and not waited for yet; waiting here would carry the test past the splash.
    auto launching = app->DoLaunch(CommandLineActivation::Classify({DocumentPath()}, root.path()));
    QQuickItem* tip = nullptr;
    ASSERT_TRUE(QuickWindow::WaitUntil(
        [&] {
            // There may be no main window on the first tries, and its content cannot be searched
            // until there is one.
            tip = app->MainWindow() ? FindItem(Content(), QStringLiteral("TipsTextBlock")) : nullptr;
            return tip && !tip->property("text").toString().isEmpty() && tip->isVisible();
        },
        15000));
    EXPECT_TRUE(Shown(Content(), QStringLiteral("Splash")));
    app->MainWindow()->resize(1000, 800);
    QuickWindow::ProcessEvents();
    Shot(QStringLiteral("splash.png"));

    // Only now is the launch allowed to finish. The document may become ready later than that, so
    // it has a wait of its own.
    WaitFor(std::move(launching));
    ASSERT_TRUE(app->IsLaunched());
    ASSERT_TRUE(QuickWindow::WaitUntil([this] { return Workspace().IsDocumentReady(); }, 15000));
    EXPECT_FALSE(FindItem(Content(), QStringLiteral("Splash")));
    EXPECT_TRUE(Shown(Content(), QStringLiteral("WorkspaceView")));
}

TEST_F(OverlaysRoad, ATipStaysForPressesOnItAndClosesForAPressElsewhere)
{
    ASSERT_NO_FATAL_FAILURE(StartWithTheDocument());
    ASSERT_TRUE(WaitForFirstRender());
    Screen().SetActiveContextTip(ContextTipType::HyperLinkArea);
    QQuickItem* tip = nullptr;
    // Waiting for full opacity lets the fade in end, so the presses below meet a settled tip. The
    // lookup also stores the item for later use.
    ASSERT_TRUE(QuickWindow::WaitUntil([&] { return IsOpaque(tip = Shown(Content(), QStringLiteral("HyperlinkAreaView"))); }, 10000));
    EXPECT_TRUE(IsWithin(tip, QStringLiteral("_ContextTipPlaceholder")));
    Shot(QStringLiteral("context-tip.png"));

    // A press on the tip's panel keeps it.
    auto* panel = FindItem(tip, QStringLiteral("tip"));
    ASSERT_TRUE(panel);
    // Eight units in from the panel's right and top edges: inside the panel, but near its corner.
    QTest::mouseClick(app->MainWindow(), Qt::LeftButton, Qt::NoModifier,
                      panel->mapToScene(QPointF(panel->width() - 8, 8)).toPoint());
    QuickWindow::ProcessEvents();
    EXPECT_TRUE(Shown(Content(), QStringLiteral("HyperlinkAreaView")));

    PressOnTheDocument();
    // The tip fades before it is removed, so its going is waited for, while its staying above is
    // checked right after the press.
    EXPECT_TRUE(QuickWindow::WaitUntil([&] { return !FindItem(Content(), QStringLiteral("HyperlinkAreaView")); }, 10000));
}

// While a context tip shows, the window's keys rest; the press that closes
// it gives them back.
TEST_F(OverlaysRoad, TheWindowsKeysRestWhileATipShowsAndComeBackWhenItCloses)
{
    ASSERT_NO_FATAL_FAILURE(StartWithTheDocument());
    ASSERT_TRUE(WaitForFirstRender());
    const auto settingsShown = [&] { return Shown(Content(), QStringLiteral("SettingsMenuListView")) != nullptr; };
    Screen().SetActiveContextTip(ContextTipType::HyperLinkArea);
    ASSERT_TRUE(QuickWindow::WaitUntil([&] { return IsOpaque(Shown(Content(), QStringLiteral("HyperlinkAreaView"))); }, 10000));
    // The settings key asks for its modal as it is pressed: nothing asked
    // for one while the tip shows.
    QTest::keyClick(app->MainWindow(), Qt::Key_K, Qt::ControlModifier);
    QuickWindow::ProcessEvents();
    // The state is asked, not the view: a view may take a while to appear, so not seeing it yet
    // would prove little.
    EXPECT_EQ(Screen().ActiveModalView(), nullptr) << "the settings key rests while the tip shows";

    PressOnTheDocument();
    ASSERT_TRUE(QuickWindow::WaitUntil([&] { return !FindItem(Content(), QStringLiteral("HyperlinkAreaView")); }, 10000));
    // Neither the closing press nor the earlier key brought up a modal: the key was dropped, not
    // saved for later.
    EXPECT_EQ(Screen().ActiveModalView(), nullptr);
    QTest::keyClick(app->MainWindow(), Qt::Key_K, Qt::ControlModifier);
    QuickWindow::ProcessEvents();
    // The state changes with the key press itself; the menu's view comes later and is waited for.
    EXPECT_NE(Screen().ActiveModalView(), nullptr) << "the keys are back";
    EXPECT_TRUE(QuickWindow::WaitUntil(settingsShown, 10000));
}

TEST_F(OverlaysRoad, ATipStaysForAPressOnTheTextBoxBeingEdited)
{
    ASSERT_NO_FATAL_FAILURE(StartWithTheDocument());
    ASSERT_TRUE(WaitForFirstRender());
    QPointer<QQuickItem> box;
    ASSERT_NO_FATAL_FAILURE(OpenATextBox(box));
    auto textBoxes = TextBoxes();
    Screen().SetActiveContextTip(ContextTipType::HyperLinkArea);
    QQuickItem* tip = nullptr;
    ASSERT_TRUE(QuickWindow::WaitUntil([&] { return IsOpaque(tip = Shown(Content(), QStringLiteral("HyperlinkAreaView"))); }, 10000));
    auto* panel = FindItem(tip, QStringLiteral("tip"));
    ASSERT_TRUE(panel);
    // Worked out once and used for both presses, so the point cannot differ between them.
    const QPointF inBox = box->mapToScene(QPointF(box->width() / 2, box->height() / 2));
    // If the panel covered this point, the tip would stay because the press hit the tip, and the
    // test would pass for the wrong reason.
    ASSERT_FALSE(panel->contains(panel->mapFromScene(inBox))) << "the press is on the box, not on the tip";

    // The presses are made on a time of the test's own, so a tip's fade
    // (a close) ends only when that time is moved past it.
    const auto time = std::make_shared<Shared::Types::Async::VirtualTimeSource>();
    // Swapped only after the tip has faded in on the normal time. The source is shared by the
    // whole process, so until it is put back nothing may leave the test early: the results are
    // kept in variables and no assertion is made in between.
    const auto previous = Shared::Types::Async::TimeSource::SetCurrent(time);
    // The first round of events lets the press start a close, the second of virtual time carries
    // it past the fade, and the last round lets it finish. A tip still there afterwards was never
    // being closed.
    const auto pressOnTheBox = [&] {
        QTest::mouseClick(app->MainWindow(), Qt::LeftButton, Qt::NoModifier, inBox.toPoint());
        QuickWindow::ProcessEvents();
        time->Advance(std::chrono::seconds(1));
        QuickWindow::ProcessEvents();
    };

    pressOnTheBox();
    // Comparing with the first item rules out a tip that closed and opened again, and full opacity
    // rules out one that is on its way out.
    const bool keptForTheBox = Shown(Content(), QStringLiteral("HyperlinkAreaView")) == tip && IsOpaque(tip);

    // The same box once it is no longer the one being edited is just the page.
    textBoxes->SetTextInputEditTextBox(nullptr);
    pressOnTheBox();
    const bool closedForThePage =
        QuickWindow::WaitUntil([&] { return !FindItem(Content(), QStringLiteral("HyperlinkAreaView")); }, 10000);
    // Put back before the expectations, so the teardown runs on the normal time whatever the
    // results.
    Shared::Types::Async::TimeSource::SetCurrent(previous);
    EXPECT_TRUE(keptForTheBox) << "a press on the box being edited keeps the tip";
    EXPECT_TRUE(closedForThePage);
    // By now the holder no longer points to the box. If something else has deleted it, the
    // QPointer is null and the delete does nothing.
    delete box.data();
}

TEST_F(OverlaysRoad, APressOnTheTextBoxBeingEditedLeavesTheTextsEditMode)
{
    using Shared::Canvas::Model::UI::State::EditMode;
    ASSERT_NO_FATAL_FAILURE(StartWithTheDocument());
    ASSERT_TRUE(WaitForFirstRender());
    QPointer<QQuickItem> box;
    ASSERT_NO_FATAL_FAILURE(OpenATextBox(box));
    auto ui = app->MainWindowScope()->Resolve<AppData::UI::AppModelUI>();
    // Set by hand, because the box was opened by the test and not through a text tool.
    ui->SetActiveEditMode(EditMode::TextAnnotationOnPage);

    QTest::mouseClick(app->MainWindow(), Qt::LeftButton, Qt::NoModifier,
                      box->mapToScene(QPointF(box->width() / 2, box->height() / 2)).toPoint());
    QuickWindow::ProcessEvents();
    EXPECT_EQ(ui->ActiveEditMode(), EditMode::TextAnnotationOnPage) << "the press is the text's, not the view's";

    // Beside the box the press is the view's: an interaction ends the mode.
    PressOnTheDocument();
    QuickWindow::ProcessEvents();
    // This second press shows that the first could have ended the mode, so it was the box that
    // kept it.
    EXPECT_EQ(ui->ActiveEditMode(), EditMode::None);
    // The holder lets go first, so it does not point to a deleted item.
    TextBoxes()->SetTextInputEditTextBox(nullptr);
    delete box.data();
}

TEST_F(OverlaysRoad, TheUnavailableToolPanelFadesInWithAFlagAndOutWithAPress)
{
    ASSERT_NO_FATAL_FAILURE(StartWithTheDocument());
    ASSERT_TRUE(WaitForFirstRender());
    // The panel is part of the window from the start, only fully transparent, so one lookup serves
    // the whole test.
    auto* panel = Named(QStringLiteral("UnavailableToolNotification"));
    ASSERT_TRUE(panel);
    EXPECT_EQ(panel->opacity(), 0.0);

    Screen().SetUnavailableToolUsed(ToolType::Snapshot);
    ASSERT_TRUE(QuickWindow::WaitUntil([&] { return IsOpaque(panel); }, 10000));
    auto* body = FindItem(panel, QStringLiteral("BodyText"));
    ASSERT_TRUE(body);
    EXPECT_FALSE(body->property("text").toString().isEmpty());
    Shot(QStringLiteral("unavailable-tool.png"));

    PressOnTheDocument();
    // The press clears the flag at once, while the panel needs its fade to get back to zero.
    EXPECT_FALSE(Screen().UnavailableToolUsed());
    EXPECT_TRUE(QuickWindow::WaitUntil([&] { return panel->opacity() == 0.0; }, 10000));
}

TEST_F(OverlaysRoad, YesMakesTheApplicationTheDefaultAndTheOfferClosesOnReturn)
{
    ASSERT_NO_FATAL_FAILURE(StartWithTheDocument());
    ASSERT_TRUE(WaitForFirstRender());
    // The application's desktop file, where the desktop looks for it (a
    // default counts only when its program exists).
    const QString desktopId = app->Container()->Resolve<Services::IPackageService>()->AppId() + QStringLiteral(".desktop");
    const QString applications = root.filePath(QStringLiteral("XDG_DATA_HOME/applications"));
    ASSERT_TRUE(QDir().mkpath(applications));
    // The command true is an ordinary program that does nothing, so the entry counts as having one
    // without starting anything.
    Write(QDir(applications).filePath(desktopId),
          QByteArray("[Desktop Entry]\nType=Application\nName=Kestrova\nExec=true %f\nMimeType=application/pdf;\n"));
    // Another viewer is the default so far.
    Write(QDir(applications).filePath(QStringLiteral("org.other.Viewer.desktop")),
          QByteArray("[Desktop Entry]\nType=Application\nName=Other\nExec=true %f\nMimeType=application/pdf;\n"));
    ASSERT_TRUE(QDir().mkpath(root.filePath(QStringLiteral("XDG_CONFIG_HOME"))));
    Write(root.filePath(QStringLiteral("XDG_CONFIG_HOME/mimeapps.list")),
          QByteArray("[Default Applications]\napplication/pdf=org.other.Viewer.desktop\n"));
    // Proves that the tool reads the files written above. Without this, a default already in place
    // could pass for the work of the Yes button.
    ASSERT_EQ(QueryDefaultPdfApplication(), QStringLiteral("org.other.Viewer.desktop"));

    auto showing = Modals().ShowMakeDefaultAppViewWin11(false, QStringLiteral(".pdf"));
    QQuickItem* yes = nullptr;
    ASSERT_TRUE(QuickWindow::WaitUntil([&] { return (yes = Shown(Content(), QStringLiteral("_YesButton"))) != nullptr; }, 10000));
    EXPECT_TRUE(IsWithin(yes, QStringLiteral("ModalViewContainer")));
    // The button can be found while the container is still fading in, so the click waits until the
    // container is fully opaque.
    ASSERT_TRUE(QuickWindow::WaitUntil([&] { return IsOpaque(Shown(Content(), QStringLiteral("ModalViewContainer"))); }, 10000));
    QuickWindow::ProcessEvents();
    Shot(QStringLiteral("make-default-app.png"));

    Click(yes);
    // The change is made outside the window, so it is watched by asking the tool again until the
    // answer is the application's id.
    ASSERT_TRUE(QuickWindow::WaitUntil([&] { return QueryDefaultPdfApplication() == desktopId; }, 15000));
    // Still open until the user comes back to the window.
    EXPECT_FALSE(showing.IsCompleted());
    // Stands for the user coming back to the window. sendEvent delivers it before returning and
    // takes no ownership, so an event on the stack is enough.
    QEvent activate(QEvent::WindowActivate);
    QCoreApplication::sendEvent(app->MainWindow(), &activate);
    EXPECT_TRUE(QuickWindow::WaitUntil([&] { return showing.IsCompleted(); }, 15000));
    EXPECT_TRUE(QuickWindow::WaitUntil([&] { return !Shown(Content(), QStringLiteral("_YesButton")); }, 10000));
}

TEST_F(OverlaysRoad, WhatsNewIsStretchedToAThousandInItsFrame)
{
    ASSERT_NO_FATAL_FAILURE(StartWithTheDocument());
    ASSERT_TRUE(WaitForFirstRender());
    // The window is made wider than the frame's 1000, so that width cannot come from the window's
    // own size.
    app->MainWindow()->resize(1400, 900);
    // The workspace must have followed the resize before the modal opens, or the frame would be
    // laid out for the old width. Half a unit is allowed for rounding.
    ASSERT_TRUE(QuickWindow::WaitUntil([&] { return std::abs(Named(QStringLiteral("WorkspaceView"))->width() - 1400) < 0.5; }, 10000));
    auto showing = Modals().ShowWhatsNewScreen();
    QQuickItem* screen = nullptr;
    ASSERT_TRUE(QuickWindow::WaitUntil([&] { return (screen = Shown(Content(), QStringLiteral("WhatsNewScreen"))) != nullptr; }, 10000));
    QQuickItem* frame = nullptr;
    ASSERT_TRUE(QuickWindow::WaitUntil([&] {
        frame = Shown(Content(), QStringLiteral("modalContainer"));
        return frame && std::abs(frame->width() - 1000) < 0.5;
    }, 10000));
    ASSERT_TRUE(QuickWindow::WaitUntil([&] { return IsOpaque(Shown(Content(), QStringLiteral("ModalViewContainer"))); }, 10000));
    QuickWindow::ProcessEvents();
    Shot(QStringLiteral("whats-new.png"));
    Modals().Close();
    EXPECT_TRUE(QuickWindow::WaitUntil([&] { return showing.IsCompleted(); }, 10000));
}

// New terms found at start-up (their page's address set) bring the terms
// modal over the workspace; the window's keys rest while it shows, Accept
// waits for the box, keeps the time and closes it, and the keys come back.
TEST_F(OverlaysRoad, NewTermsShowTheirModalWhichKeepsTheKeysUntilAccepted)
{
    ASSERT_NO_FATAL_FAILURE(StartWithTheDocument());
    ASSERT_TRUE(WaitForFirstRender());
    const auto settingsShown = [&] { return Shown(Content(), QStringLiteral("SettingsMenuListView")) != nullptr; };
    const auto settings = app->Container()->Resolve<AppData::Settings::AppSettings>();
    // Kept for the end, where a later date shows that Accept has stored a new one.
    const QDateTime before = settings->Get(AppData::Settings::Keys::LatestApprovedTermsAndConditionsDate);
    app->Container()->Resolve<AppData::IAppModelApp>()->SetTermsAndConditionsUrl(QStringLiteral("https://terms.example.org/v8"));
    QQuickItem* terms = nullptr;
    ASSERT_TRUE(QuickWindow::WaitUntil([&] { return (terms = Shown(Content(), QStringLiteral("TermsAndConditionsView"))) != nullptr; }, 10000));
    ASSERT_TRUE(QuickWindow::WaitUntil([&] { return IsOpaque(Shown(Content(), QStringLiteral("ModalViewContainer"))); }, 10000));
    Shot(QStringLiteral("terms-and-conditions.png"));

    // The settings key would ask for its modal as it is pressed, replacing
    // nothing: the terms stay the active modal and no settings show.
    QTest::keyClick(app->MainWindow(), Qt::Key_K, Qt::ControlModifier);
    QuickWindow::ProcessEvents();
    EXPECT_FALSE(settingsShown()) << "the settings key rests while the terms show";
    // Here the active modal is the terms view itself, not a ClosableModalView around it. The cast
    // shows that the key left it in place.
    EXPECT_NE(std::dynamic_pointer_cast<Views::Screens::TermsAndConditionsView>(Screen().ActiveModalView()), nullptr);
    auto* accept = Shown(terms, QStringLiteral("AcceptButton"));
    auto* box = Shown(terms, QStringLiteral("_acceptCheckBox"));
    ASSERT_TRUE(accept && box);
    EXPECT_FALSE(accept->isEnabled());
    Click(box);
    // Ticking the box is what enables Accept; a click before that would meet a disabled button.
    ASSERT_TRUE(QuickWindow::WaitUntil([&] { return accept->isEnabled(); }, 5000));
    Click(accept);
    ASSERT_TRUE(QuickWindow::WaitUntil([&] { return Shown(Content(), QStringLiteral("TermsAndConditionsView")) == nullptr; }, 10000));
    EXPECT_EQ(Screen().ActiveModalView(), nullptr);
    // Strictly later, so a date left as it was does not pass.
    EXPECT_GT(settings->Get(AppData::Settings::Keys::LatestApprovedTermsAndConditionsDate), before);

    // The same key as before, now with no modal in the way, so its silence earlier was due to the
    // terms.
    QTest::keyClick(app->MainWindow(), Qt::Key_K, Qt::ControlModifier);
    EXPECT_TRUE(QuickWindow::WaitUntil(settingsShown, 10000)) << "the keys are back";
}

} // namespace

} // namespace overlays_road_test
} // namespace Kestrova::App::whole_app_road
