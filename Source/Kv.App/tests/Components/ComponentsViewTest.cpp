// The workspace components in a real offscreen window, without a QML
// warning: the zoom field and popup, the drawers, search, the annotation
// toggle, the virtual key and the page popups.
#include "Kv.App/Components/ComponentTypes.h"
#include "Kv.App/Components/ZoomControls.h"
#include "Kv.App/Controls/RangeInput.h"

#include "KvTesting/QuickWindow.h"

#include <QDir>
#include <QQuickItem>
#include <QSignalSpy>
#include <QTest>

#include <functional>

#include <gtest/gtest.h>

namespace Kestrova::Components {
namespace components_view_test {

namespace {

using Kestrova::Testing::QuickWindow;
using Shared::Document::Enumerations::PageFitMode;

// A Qt message handler is a plain function without user data, so it reaches the running test's
// list through this pointer. Null means that nothing is collected.
QStringList* g_warnings = nullptr;
QtMessageHandler g_previous = nullptr;

// Keeps warnings and anything graver, and hands every message on to the earlier handler so that it
// still reaches the normal log.
void Collect(QtMsgType type, const QMessageLogContext& context, const QString& message)
{
    if (g_warnings && type != QtDebugMsg && type != QtInfoMsg)
        g_warnings->append(message);
    if (g_previous)
        g_previous(type, context, message);
}

// Notes each call as text, in order and with its argument, so a test can compare what the controls
// asked for without a real document.
class RecordingZoomable final : public IZoomable
{
public:
    void ZoomIn() override { Calls << QStringLiteral("ZoomIn"); }
    void ZoomOut() override { Calls << QStringLiteral("ZoomOut"); }
    void SetZoom(int percent) override { Calls << QStringLiteral("SetZoom %1").arg(percent); }
    void ZoomToFit(PageFitMode fitMode) override { Calls << QStringLiteral("ZoomToFit %1").arg(static_cast<int>(fitMode)); }
    void LockZoom() override { Calls << QStringLiteral("LockZoom"); }
    void UnlockZoom() override { Calls << QStringLiteral("UnlockZoom"); }

    QStringList Calls;
};

// Holds one window and one loaded scene per test and fails the test if Qt logged a warning between
// SetUp and the end of TearDown. What the constructor does comes before that span and isn't
// watched.
class ComponentsViewTest : public ::testing::Test
{
protected:
    ComponentsViewTest()
    {
        // The types and the image provider have to be in place before Load compiles QML that uses
        // them.
        RegisterComponentTypes();
        InstallPageOverlayImages(window.Engine);
    }
    void SetUp() override
    {
        // Set before the handler is installed, so the first message it gets already has a list to
        // go to.
        g_warnings = &warnings;
        g_previous = qInstallMessageHandler(Collect);
    }
    void TearDown() override
    {
        // The scene is destroyed and pending events are run while the handler still collects, so a
        // binding that warns during destruction counts as well. After a failed Load root is null,
        // and deleting that does nothing.
        delete root;
        QuickWindow::ProcessEvents();
        qInstallMessageHandler(g_previous);
        g_warnings = nullptr;
        EXPECT_TRUE(warnings.isEmpty()) << warnings.join('\n').toStdString();
    }

    QQuickItem* Load(const char* body)
    {
        const QByteArray qml = QByteArray("import QtQuick\nimport QtQuick.Layouts\n"
                                          "import \"qrc:/Kestrova/App/Components\"\n"
                                          "import \"qrc:/Kestrova/App/Components/Drawers\"\n"
                                          "import \"qrc:/Kestrova/App/Components/SingleElement\"\n") +
                               body;
        root = qobject_cast<QQuickItem*>(window.Load(qml));
        QuickWindow::ProcessEvents();
        return root;
    }
    // Searches the QObject tree by objectName, through all levels, and gives null when nothing
    // matches or no scene is loaded. Popups and transforms aren't items, so those are looked up
    // with T as QObject.
    template <typename T = QQuickItem>
    T* Find(const char* name) const
    {
        return root ? root->findChild<T*>(QString::fromLatin1(name)) : nullptr;
    }
    void Click(QQuickItem* item)
    {
        // A fatal assertion leaves only this helper: the test itself goes on after a missing item,
        // already marked as failed.
        ASSERT_NE(item, nullptr);
        // Rendering a frame runs the pending layout first, so the centre worked out below is where
        // the item really is.
        window.Window->grabWindow();
        const QPointF centre = item->mapToScene(QPointF(item->width() / 2, item->height() / 2));
        QTest::mouseClick(window.Window.get(), Qt::LeftButton, {}, centre.toPoint());
        QuickWindow::ProcessEvents();
    }
    // Saves a picture to the test's temporary directory. Only the saving is checked, not what the
    // picture shows.
    void Shot(const char* name)
    {
        const QString shot = QDir(QString::fromStdString(::testing::TempDir())).filePath(QString::fromLatin1(name));
        EXPECT_TRUE(window.Window->grabWindow().save(shot));
    }
    // Waits in real time with events running. Checks made after it expect final values, so an
    // animation has to end within 500 ms.
    static void WaitAnimations() { QTest::qWait(500); }

    QStringList warnings;
    QuickWindow window{640, 480};
    QQuickItem* root = nullptr;
};

TEST_F(ComponentsViewTest, TheZoomFieldShowsTheScaleAndATypedValueGoesBack)
{
    ASSERT_NE(Load("Item { width: 640; height: 480\n"
                   "  ZoomControlsComponent { objectName: 'zoom'; x: 20; y: 400; zoomScale: 2.0 } }"),
              nullptr);
    auto* controls = Find<ZoomControls>("ZoomControls");
    auto* field = Find<Controls::RangeInput>("ZoomRangeInput");
    ASSERT_NE(controls, nullptr);
    ASSERT_NE(field, nullptr);
    // Scale 2.0 shows as 100, so the field holds 50 times the scale.
    EXPECT_EQ(field->Value(), 100);
    auto document = std::make_shared<RecordingZoomable>();
    controls->SetDocument(document);
    QSignalSpy interacted(controls, &ZoomControls::interacted);

    Click(Find("ZoomInButton"));
    EXPECT_EQ(document->Calls, QStringList{"ZoomIn"});
    EXPECT_EQ(interacted.count(), 1);

    // The popup's choices are made on its first opening.
    EXPECT_EQ(Find<QObject>("ZoomToPageButton"), nullptr);
    // One tap both opens the popup and puts the field in edit mode.
    controls->percentSymbolTapped();
    QuickWindow::ProcessEvents();
    EXPECT_NE(Find<QObject>("ZoomToPageButton"), nullptr);
    // A popup counts as opened only once its enter transition is over, so being visible is
    // accepted as well.
    EXPECT_TRUE(Find<QObject>("ZoomLevelPopup")->property("opened").toBool() ||
                Find<QObject>("ZoomLevelPopup")->property("visible").toBool());
    EXPECT_TRUE(field->IsEditMode());
    Shot("ZoomControls-editing.png");
    // The digits replace the 100 in the field rather than add to it: 150 divided by 50 gives the
    // scale 3.0 expected below.
    for (const char key : {'1', '5', '0'})
        QTest::keyClick(window.Window.get(), key);
    QTest::keyClick(window.Window.get(), Qt::Key_Return);
    QuickWindow::ProcessEvents();
    EXPECT_DOUBLE_EQ(controls->ZoomScale(), 3.0);
    EXPECT_FALSE(controls->IsEditingZoomLevel()) << "leaving the field ends editing";

    // Opens the popup a second time, now to see that locking ends the editing and closes the popup
    // without a key being pressed.
    controls->percentSymbolTapped();
    controls->lockZoom();
    QuickWindow::ProcessEvents();
    EXPECT_FALSE(controls->IsEditingZoomLevel());
    EXPECT_FALSE(Find<QObject>("ZoomLevelPopup")->property("visible").toBool());
    // The locked look follows this property. The button that then shows asks the document to
    // unlock, so UnlockZoom is the last call noted whatever was noted before it.
    controls->SetIsZoomLocked(true);
    QuickWindow::ProcessEvents();
    EXPECT_EQ(Find<QObject>("ZoomChangeable")->property("state").toString(), "Unchangeable");
    EXPECT_TRUE(Find("ToggleLockedButton")->isVisible());
    Click(Find("ToggleLockedButton"));
    EXPECT_EQ(document->Calls.last(), "UnlockZoom");
}

TEST_F(ComponentsViewTest, DrawersOpenToTheirContentsAndASecondClickReverses)
{
    // Each element asks for 40 plus a margin of 4 on both sides, 48 in all. The third drawer has
    // no contents and shows what a drawer measures by itself.
    ASSERT_NE(Load("Item { width: 640; height: 480\n"
                   "  OpenLeftDrawerComponent { objectName: 'left'; x: 10; y: 10\n"
                   "    drawerContents: [ Rectangle { implicitWidth: 40; implicitHeight: 40; color: 'red'; Layout.margins: 4 },\n"
                   "                      Rectangle { implicitWidth: 40; implicitHeight: 40; color: 'blue'; Layout.margins: 4 } ] }\n"
                   "  OpenDownDrawerComponent { objectName: 'down'; x: 10; y: 80; width: 60\n"
                   "    drawerContents: [ Rectangle { implicitWidth: 40; implicitHeight: 40; color: 'green'; Layout.margins: 4 },\n"
                   "                      Rectangle { implicitWidth: 40; implicitHeight: 40; color: 'yellow'; Layout.margins: 4 } ] }\n"
                   "  OpenLeftDrawerComponent { objectName: 'empty'; x: 300; y: 10 } }"),
              nullptr);
    auto* left = Find("left");
    auto* down = Find("down");
    auto* empty = Find("empty");
    ASSERT_TRUE(left && down && empty);
    // The drawer is known here only as a QQuickItem, so the spy has to name the signal by text.
    QSignalSpy interacted(left, SIGNAL(interacted()));
    // Shut, neither drawer's contents show: not drawn, not reached by Tab.
    const std::function<bool(QQuickItem*)> anyShownBelow = [&](QQuickItem* at) {
        // Walks the visual children, as the contents may have another QObject parent than the item
        // that shows them. isVisible also takes the ancestors into account, so a rectangle inside
        // a hidden container doesn't count. The lambda calls itself by name, hence the
        // std::function.
        for (QQuickItem* item : at->childItems())
            if ((item->inherits("QQuickRectangle") && item->isVisible()) || anyShownBelow(item))
                return true;
        return false;
    };
    const auto anyShown = [&](QQuickItem* drawer) {
        return anyShownBelow(drawer->findChild<QQuickItem*>("ViewDrawerContainerContainer"));
    };
    EXPECT_FALSE(anyShown(left));
    EXPECT_FALSE(anyShown(down));
    left->setProperty("isDrawerOpen", true);
    down->setProperty("isDrawerOpen", true);
    empty->setProperty("isDrawerOpen", true);
    WaitAnimations();
    // Two elements of 48 make 96, and a left drawer adds 16 of its own: 112. The down drawer adds
    // nothing, so its height is 96.
    EXPECT_DOUBLE_EQ(left->property("containerWidth").toDouble(), 112);
    EXPECT_DOUBLE_EQ(down->property("containerHeight").toDouble(), 96);
    EXPECT_TRUE(anyShown(left));
    EXPECT_TRUE(anyShown(down));
    // Only the drawer's own 16 is left when there is nothing to show.
    EXPECT_DOUBLE_EQ(empty->property("containerWidth").toDouble(), 16);
    EXPECT_DOUBLE_EQ(left->findChild<QObject*>("DrawerExpandIconRotation")->property("angle").toDouble(), 180);
    EXPECT_DOUBLE_EQ(empty->findChild<QObject*>("ViewDrawerDivider")->property("opacity").toDouble(), 1);
    Shot("Drawers-open.png");

    left->setProperty("isDrawerOpen", true);
    EXPECT_EQ(interacted.count(), 1) << "the same value starts nothing";

    // Closing, then opening again before the close ends.
    auto* expander = left->findChild<QQuickItem*>("ExpanderButton");
    Click(expander);
    QTest::qWait(100);
    // Read 100 ms into the closing, when the width has to lie strictly between shut and open;
    // otherwise the next click would test a plain opening and not a reversal.
    const double midway = left->property("containerWidth").toDouble();
    EXPECT_GT(midway, 0);
    EXPECT_LT(midway, 112);
    Click(expander);
    WaitAnimations();
    EXPECT_DOUBLE_EQ(left->property("containerWidth").toDouble(), 112);
    // One for the opening by property and one for each of the two clicks. Setting the value it
    // already had added none.
    EXPECT_EQ(interacted.count(), 3);
}

TEST_F(ComponentsViewTest, AReplacedDrawerListShowsAloneInTheDrawer)
{
    // The property few drives both drawers: the left one goes from two elements to one, the down
    // one from two to none. The left drawer's elements are declared outside it and the down
    // drawer's inside, so both ways of owning them are covered.
    ASSERT_NE(Load("Item { id: top; objectName: 'top'; width: 640; height: 480; property bool few: false\n"
                   "  Rectangle { id: kept; objectName: 'kept'; implicitWidth: 40; implicitHeight: 40; Layout.margins: 4 }\n"
                   "  Rectangle { id: dropped; objectName: 'dropped'; implicitWidth: 40; implicitHeight: 40; Layout.margins: 4 }\n"
                   "  OpenLeftDrawerComponent { objectName: 'left'; x: 10; y: 10; drawerContents: top.few ? [kept] : [kept, dropped] }\n"
                   "  OpenDownDrawerComponent { objectName: 'down'; x: 10; y: 80; width: 60;\n"
                   "    drawerContents: top.few ? [] : [kept2, dropped2]\n"
                   "    Rectangle { id: kept2; implicitWidth: 40; implicitHeight: 40 }\n"
                   "    Rectangle { id: dropped2; objectName: 'dropped2'; implicitWidth: 40; implicitHeight: 40 } } }"),
              nullptr);
    auto* left = Find("left");
    auto* down = Find("down");
    auto* dropped = Find("dropped");
    auto* dropped2 = Find("dropped2");
    ASSERT_TRUE(left && down && dropped && dropped2);
    // isAncestorOf follows the visual parent, so it tells whether the drawer has taken the element
    // in. Find goes by the QObject tree and finds the element wherever it is shown.
    EXPECT_TRUE(left->isAncestorOf(dropped));
    EXPECT_TRUE(down->isAncestorOf(dropped2));
    root->setProperty("few", true);
    QuickWindow::ProcessEvents();
    EXPECT_FALSE(left->isAncestorOf(dropped)) << "the old list's element left the drawer";
    EXPECT_FALSE(down->isAncestorOf(dropped2));
    EXPECT_TRUE(left->isAncestorOf(Find("kept")));
    left->setProperty("isDrawerOpen", true);
    WaitAnimations();
    // 16 plus a single 48. A width of 112 would mean that the dropped element is still measured.
    EXPECT_DOUBLE_EQ(left->property("containerWidth").toDouble(), 64);
}

TEST_F(ComponentsViewTest, SearchPublishesOnEnterAndEscapeMovesFocusBack)
{
    // The delay of 100 seconds can't run out during the test, so only Enter can publish the query.
    ASSERT_NE(Load("Item { width: 640; height: 480\n"
                   "  TextInput { objectName: 'before'; width: 100; height: 20; activeFocusOnTab: true }\n"
                   "  SearchComponent { objectName: 'search'; y: 40; delayBeforeSearchInMilliSeconds: 100000 } }"),
              nullptr);
    auto* search = Find("search");
    auto* box = Find("SearchBox");
    ASSERT_TRUE(search && box);
    Click(Find("HitTarget"));
    EXPECT_TRUE(box->hasActiveFocus()) << "the hit target focuses the box";
    for (const char key : {'i', 'n', 'k'})
        QTest::keyClick(window.Window.get(), key);
    EXPECT_EQ(search->property("query").toString(), "") << "still typing";
    QTest::keyClick(window.Window.get(), Qt::Key_Return);
    EXPECT_EQ(search->property("query").toString(), "ink");
    EXPECT_FALSE(box->hasActiveFocus());
    // The test never focused this field, so it gets the focus for its place before the search box
    // and not because it had it earlier.
    EXPECT_TRUE(Find("before")->hasActiveFocus());

    // Setting the query from outside has to reach the box too, or the next Enter would publish the
    // old text.
    search->setProperty("query", "pen");
    EXPECT_EQ(box->property("text").toString(), "pen") << "the host's query replaces the text";
    Click(Find("HitTarget"));
    // Escape leaves the box as Enter does, but the query keeps its value.
    QTest::keyClick(window.Window.get(), Qt::Key_Escape);
    EXPECT_FALSE(box->hasActiveFocus());
    EXPECT_EQ(search->property("query").toString(), "pen");
    Shot("Search.png");
}

TEST_F(ComponentsViewTest, TheAnnotationToggleAndTheVirtualKey)
{
    // Starts with the annotations hidden, which shows that the icons follow the first value and
    // not just later changes.
    ASSERT_NE(Load("Item { width: 640; height: 480\n"
                   "  ToggleAnnotationsComponent { objectName: 'toggle'; annotationsVisible: false }\n"
                   "  VirtualKeyButtonComponent { objectName: 'key'; x: 100; text: 'Shift' }\n"
                   "  UndoRedoComponent { objectName: 'undo'; x: 250 } }"),
              nullptr);
    auto* toggle = Find("toggle");
    ASSERT_NE(toggle, nullptr);
    EXPECT_FALSE(Find("AnnotationIconsVisible")->isVisible());
    EXPECT_TRUE(Find("AnnotationIconsHidden")->isVisible()) << "hidden at load already";
    QSignalSpy interacted(toggle, SIGNAL(interacted()));
    Click(Find("ToggleAnnotationsButton"));
    EXPECT_TRUE(toggle->property("annotationsVisible").toBool());
    EXPECT_TRUE(Find("AnnotationIconsVisible")->isVisible());
    toggle->setProperty("annotationsVisible", false);
    // The one signal comes from the click. Setting the property back from the host changes the
    // icons without counting as an interaction.
    EXPECT_EQ(interacted.count(), 1) << "a host change raises nothing";

    auto* key = Find("key");
    EXPECT_EQ(Find("VirtualKeyText")->property("text").toString(), "Shift");
    QSignalSpy pressed(key, SIGNAL(keyPressedChanged(bool)));
    // A frame is rendered first so that the key has its final place. Press and release are sent
    // apart, as the state in between is what matters here.
    window.Window->grabWindow();
    const QPoint centre = key->mapToScene(QPointF(key->width() / 2, key->height() / 2)).toPoint();
    QTest::mousePress(window.Window.get(), Qt::LeftButton, {}, centre);
    EXPECT_TRUE(key->property("isKeyDown").toBool());
    QTest::mouseRelease(window.Window.get(), Qt::LeftButton, {}, centre);
    EXPECT_FALSE(key->property("isKeyDown").toBool());
    // Fatal, because first and last need a list that isn't empty. More than two signals are
    // allowed as long as they begin with down and end with up.
    ASSERT_GE(pressed.count(), 2);
    EXPECT_TRUE(pressed.first().at(0).toBool());
    EXPECT_FALSE(pressed.last().at(0).toBool());
    EXPECT_FALSE(Find("UndoButton")->isEnabled()) << "no command, nothing to run";
    Shot("ToggleAndKey.png");
}

TEST_F(ComponentsViewTest, ThePagePopupsShowTheirChoices)
{
    // Layout 5 is cover without continuous and fit 1 is width, as the checks after the opening
    // show. The settings get both before their popup has made any button.
    ASSERT_NE(Load("Item { width: 640; height: 480\n"
                   "  ConfigurePageSettingsComponent { objectName: 'settings'; x: 10; y: 10; documentLayout: 5; pageFitMode: 1 }\n"
                   "  ChoosePageBackgroundComponent { objectName: 'background'; x: 300; y: 10 } }"),
              nullptr);
    auto* settings = Find("settings");
    ASSERT_NE(settings, nullptr);
    // Its choices are made on its first opening, not with the button.
    EXPECT_EQ(Find<QObject>("LayoutCoverPageRadioButton"), nullptr);
    Click(Find("PageSettingsButton"));
    EXPECT_TRUE(settings->property("isPopupOpen").toBool());
    EXPECT_TRUE(Find<QObject>("LayoutCoverPageRadioButton")->property("checked").toBool());
    EXPECT_FALSE(Find<QObject>("ContinuousSwitch")->property("checked").toBool());
    EXPECT_TRUE(Find<QObject>("ZoomWidthRadioButton")->property("checked").toBool());
    Click(Find("ContinuousSwitch"));
    // The switch changes only the continuity, 5 to 6, and keeps the cover.
    EXPECT_EQ(settings->property("documentLayout").toInt(), 6) << "cover, continuous";
    Click(Find("LayoutSinglePageRadioButton"));
    // Choosing a page layout keeps the continuity in turn: from 6 it gives 2, the continuous
    // single page.
    EXPECT_EQ(settings->property("documentLayout").toInt(), 2);

    // The lock disables the fits and, bound one way too, the switch.
    settings->setProperty("isZoomLocked", true);
    QuickWindow::ProcessEvents();
    EXPECT_FALSE(Find("ZoomHeightRadioButton")->isEnabled());
    EXPECT_FALSE(Find("ContinuousSwitch")->isEnabled());
    Shot("PageSettings.png");
    settings->setProperty("isZoomLocked", false);
    QuickWindow::ProcessEvents();
    EXPECT_TRUE(Find("ContinuousSwitch")->isEnabled()) << "unlocking gives the switch back";
    // Closed before the other button is clicked, so that only one popup is open at a time from
    // here on.
    settings->setProperty("isPopupOpen", false);

    auto* background = Find("background");
    Click(Find("PageBackgroundButton"));
    EXPECT_TRUE(background->property("isPopupOpen").toBool());
    // Renders the opened popup once so that its grid is built before the count is read.
    window.Window->grabWindow();
    auto* grid = Find("PageBackgroundGrid");
    ASSERT_NE(grid, nullptr);
    // The same number as PageBackgrounds::Available gives; a background added there changes this
    // too.
    EXPECT_EQ(grid->property("count").toInt(), 11);
    Shot("PageBackgrounds.png");
    // A click on the button while its popup is open must leave it shut, not close it and open it
    // again.
    Click(Find("PageBackgroundButton"));
    EXPECT_FALSE(background->property("isPopupOpen").toBool());
}

} // namespace

} // namespace components_view_test
} // namespace Kestrova::Components
