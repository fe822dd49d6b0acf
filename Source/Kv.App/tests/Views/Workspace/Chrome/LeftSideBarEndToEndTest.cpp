// The whole application over a five-page PDF, met as a user does through
// the window's left side bar and utility bar: an ink stroke, then the bar's
// save button writes the file; the menu keys choose the side menu; the
// utility bar's page input moves the document to the typed page.
#include "Views/Toolbar/ToolbarRoadFixture.h"

#include "Kv.DataModel/AppData/App/Settings/AppSettings.h"

#include "KvTesting/Artifacts.h"

#include <QProcess>
#include <QTabletEvent>

namespace Kestrova::App {
namespace left_side_bar_end_to_end_test {

namespace {

using Kestrova::Testing::QuickWindow;
using Shared::Canvas::Tools::Model::KvPdfToolType;
using Enumerations::ChromeItemVisualState;
using Enumerations::LeftSideMenuType;

// Adds a pen to the toolbar fixture, along with helpers that read the saved file and run outside
// tools on it, so the test can judge the save by the file itself and not by the application's own
// word.
class LeftSideBarEndToEndTest : public whole_app_road::ToolbarWholeAppRoad
{
protected:
    // The five-page file is written after the base set-up and before the test starts the
    // application. The jump at the end needs at least three pages.
    void SetUp() override
    {
        ToolbarWholeAppRoad::SetUp();
        Write(DocumentPath(), kit_test::text_pdf(5));
    }

    void Tablet(QEvent::Type type, QPointF at, qreal pressure)
    {
        // Follows Qt's convention for pointer events: a press reports the left button as both
        // changed and held, a move reports no change but still held, and a release reports it
        // changed and no longer held.
        const Qt::MouseButton button = type == QEvent::TabletMove ? Qt::NoButton : Qt::LeftButton;
        const Qt::MouseButtons buttons = type == QEvent::TabletRelease ? Qt::NoButton : Qt::LeftButton;
        // The event carries the window position and the matching global one. It can live on the
        // stack because sendEvent delivers it before returning.
        QTabletEvent event(type, &pen, at, app->MainWindow()->mapToGlobal(at), pressure, 0, 0, 0, 0, 0, Qt::NoModifier,
                           button, buttons);
        QCoreApplication::sendEvent(app->MainWindow(), &event);
    }
    AppData::Chrome::AppChromeState& Chrome() const { return *app->MainWindowScope()->Resolve<AppData::Chrome::AppChromeState>(); }
    AppData::UI::DocumentHostDisplay& Display() const
    {
        return *app->MainWindowScope()->Resolve<AppData::UI::DocumentHostDisplay>();
    }
    // Gives an empty array when the file cannot be opened.
    static QByteArray Bytes(const QString& path)
    {
        QFile file(path);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }
    // Error output is merged into the returned text, so a failing check can print the tool's own
    // words. A crashed process sets code to -1, which no test here accepts.
    static QString Run(const QString& program, const QStringList& arguments, int* code)
    {
        QProcess process;
        process.setProcessChannelMode(QProcess::MergedChannels);
        process.start(program, arguments);
        process.waitForFinished(30000);
        *code = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
        return QString::fromLocal8Bit(process.readAll());
    }

    // The events refer to the device by pointer, so it is a member that outlives each of them. It
    // declares pressure because the stroke varies it.
    QPointingDevice pen{QStringLiteral("side bar road pen"), 7309, QInputDevice::DeviceType::Stylus,
                        QPointingDevice::PointerType::Pen,
                        QInputDevice::Capability::Position | QInputDevice::Capability::Pressure, 1, 3};
};

// The order matters: the save stage needs the ink's unsaved change, and the utility bar stage
// comes after the menu keys have been tried on the same window.
TEST_F(LeftSideBarEndToEndTest, TheBarSavesTheInkTheKeysChooseTheMenuAndTheUtilityBarJumpsToTheTypedPage)
{
    ASSERT_NO_FATAL_FAILURE(StartWithTheDocument());
    ASSERT_TRUE(WaitForFirstRender());
    // The side bar pinned beside the document, as its context menu leaves it.
    auto settings = app->MainWindowScope()->Resolve<AppData::Settings::AppSettings>();
    settings->Set(AppData::Settings::Keys::ChromeRevealStrategy, static_cast<int32_t>(Enumerations::ChromeRevealStrategy::Compact));
    settings->Set(AppData::Settings::Keys::IsLeftSideBarDockedInCompactSystem, true);
    ASSERT_TRUE(QuickWindow::WaitUntil([this] { return Shown(Content(), QStringLiteral("SaveButton")) != nullptr; }, 10000))
        << "the bar shows its save button";
    auto* save = Shown(Content(), QStringLiteral("SaveButton"));
    // The disabled state is checked before any ink, so that its becoming enabled later can be put
    // down to the stroke.
    EXPECT_FALSE(save->isEnabled()) << "nothing to save yet";

    // The highlighter draws one stroke with the pen.
    ASSERT_TRUE(QuickWindow::WaitUntil([this] { return !Slots(KvPdfToolType::HighlightPen).isEmpty(); }, 10000));
    ASSERT_NO_FATAL_FAILURE(Click(Slots(KvPdfToolType::HighlightPen).first()));
    // The pen may only come down once the tool has changed, or the stroke would go to the previous
    // tool.
    ASSERT_TRUE(QuickWindow::WaitUntil([this] { return CurrentTool()->Type() == KvPdfToolType::HighlightPen; }, 5000));
    Tablet(QEvent::TabletPress, WindowAt(150, 250), 0.4);
    // Forty moves of 5 units run from x 155 to x 350, where the release follows, waving up to 10
    // units about y 250. Pressure climbs from 0.41 to 0.8.
    for (int i = 1; i <= 40; ++i)
        Tablet(QEvent::TabletMove, WindowAt(150 + 5 * i, 250 + 10 * std::sin(i / 6.0)), 0.4 + 0.01 * i);
    Tablet(QEvent::TabletRelease, WindowAt(350, 250), 0.0);
    ASSERT_TRUE(QuickWindow::WaitUntil(
        [this] { return Workspace().ActiveContextDoc() && Workspace().ActiveContextDoc()->HasUnsavedChanges(); }, 10000));
    ASSERT_TRUE(QuickWindow::WaitUntil([save] { return save->isEnabled(); }, 10000)) << "the bar knows of the change";

    // The bar's save button writes the file.
    const QByteArray before = Bytes(DocumentPath());
    ASSERT_NO_FATAL_FAILURE(Click(save));
    // Compares content, not the time stamp, with the bytes read just before the click.
    ASSERT_TRUE(QuickWindow::WaitUntil([&] { return Bytes(DocumentPath()) != before; }, 15000)) << "saved by the bar";
    // The tools below read the file only after the button is disabled again, when the bar too sees
    // nothing left to save.
    ASSERT_TRUE(QuickWindow::WaitUntil([save] { return !save->isEnabled(); }, 15000));
    int code = 0;
    // qpdf ends with 0 only when it finds neither errors nor warnings in the file.
    const QString check = Run(QStringLiteral("qpdf"), {QStringLiteral("--check"), DocumentPath()}, &code);
    EXPECT_EQ(code, 0) << check.toStdString();
    // In this mode mutool prints each object on one line, so counting the subtype counts the ink
    // annotations: one stroke, one annotation.
    const QString objects = Run(QStringLiteral("mutool"), {QStringLiteral("show"), DocumentPath(), QStringLiteral("grep")}, &code);
    EXPECT_EQ(objects.count(QLatin1String("/Subtype/Ink")), 1) << objects.left(2000).toStdString();
    EXPECT_TRUE(Kestrova::Testing::KeepArtifact(DocumentPath(), QString::fromLatin1(KV_TEST_ARTIFACTS),
                                                QStringLiteral("left-side-bar-road.pdf")));

    // The menu keys choose the side menu.
    const std::pair<Qt::Key, LeftSideMenuType> keys[] = {
        {Qt::Key_B, LeftSideMenuType::Bookmarks}, {Qt::Key_M, LeftSideMenuType::Markup}, {Qt::Key_F, LeftSideMenuType::Search}};
    // Each key's menu is awaited before the next key is pressed. The three types differ, so a key
    // that does nothing cannot pass on the result of the one before.
    for (const auto& [key, type] : keys) {
        QTest::keyClick(app->MainWindow(), key, Qt::ControlModifier);
        // The capture names type anew because a structured binding cannot be captured directly
        // before C++20.
        EXPECT_TRUE(QuickWindow::WaitUntil([this, type = type] { return Chrome().LeftSideMenuType() == type; }, 10000))
            << "key " << key;
    }
    QTest::keyClick(app->MainWindow(), Qt::Key_Escape);

    // The utility bar's page input moves the document to the typed page.
    // Without touch the utilities start on the bar and the floating ones
    // are collapsed; the bar floats them, their button brings them back.
    ASSERT_TRUE(QuickWindow::WaitUntil([this] { return Shown(Content(), QStringLiteral("UtilityBarView")) != nullptr; }, 10000));
    EXPECT_EQ(Shown(Content(), QStringLiteral("UndoRedo")), nullptr);
    EXPECT_EQ(Shown(Content(), QStringLiteral("btnUtilityBar")), nullptr);
    // The inner lookup confines the search for the button to the utility bar.
    ASSERT_NO_FATAL_FAILURE(Click(Shown(Shown(Content(), QStringLiteral("UtilityBarView")), QStringLiteral("FloatUtilitiesButton"))));
    ASSERT_TRUE(QuickWindow::WaitUntil([this] { return Shown(Content(), QStringLiteral("btnUtilityBar")) != nullptr; }, 10000));
    // Floating is a swap: the floating utilities appear and the bar goes. Both sides are checked,
    // and the next click must reverse both.
    EXPECT_NE(Shown(Content(), QStringLiteral("UndoRedo")), nullptr);
    EXPECT_EQ(Shown(Content(), QStringLiteral("UtilityBarView")), nullptr);
    ASSERT_NO_FATAL_FAILURE(Click(Shown(Content(), QStringLiteral("btnUtilityBar"))));
    ASSERT_TRUE(QuickWindow::WaitUntil([this] { return Shown(Content(), QStringLiteral("UndoRedo")) == nullptr; }, 10000));
    EXPECT_EQ(Chrome().UtilityDisplayLocation(), Enumerations::UtilityFeaturesDisplayLocation::UtilityBar);
    ASSERT_TRUE(QuickWindow::WaitUntil([this] { return Shown(Content(), QStringLiteral("UtilityBarView")) != nullptr; }, 10000));
    // The bar was hidden and shown again in between, so it is looked up anew here.
    auto* utilityBar = Shown(Content(), QStringLiteral("UtilityBarView"));
    auto* indicator = Shown(utilityBar, QStringLiteral("PageIndicator"));
    ASSERT_NE(indicator, nullptr);
    ASSERT_NO_FATAL_FAILURE(Click(indicator));
    auto* input = FindItem(utilityBar, QStringLiteral("PageNumberInput"));
    ASSERT_NE(input, nullptr);
    // Typing waits for edit mode, since keys sent earlier would go to whatever held the focus.
    ASSERT_TRUE(QuickWindow::WaitUntil([input] { return input->property("isEditMode").toBool(); }, 10000));
    Type(QStringLiteral("3"));
    QTest::keyClick(app->MainWindow(), Qt::Key_Return);
    EXPECT_TRUE(QuickWindow::WaitUntil([this] { return Display().ActivePageNumber() == 3; }, 10000))
        << "page " << Display().ActivePageNumber();
    Shot(QStringLiteral("left-side-bar-road.png"));
}

} // namespace
} // namespace left_side_bar_end_to_end_test
} // namespace Kestrova::App
