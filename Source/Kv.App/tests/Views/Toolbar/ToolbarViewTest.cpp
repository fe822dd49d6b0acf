// The toolbar view in a window of its own over the real toolbar view model:
// orientation by dock state, the catalogue's search and double taps, and the
// tip's placement and hiding. Pictures go to build/test-artifacts.
#include "ToolbarTestFixture.h"

#include "Kv.App/Controls/Toolbar/ToolIcon.h"
#include "Kv.App/Controls/Toolbar/ToolbarItem.h"
#include "Kv.App/Controls/Toolbar/ToolbarScrollChevron.h"
#include "Kv.App/Controls/Toolbar/Toolbar.h"
#include "Kv.App/Controls/Toolbar/ToolDragRegistry.h"
#include "Kv.App/Converters/EnumLocalizeConverter.h"
#include "Kv.App/Views/Toolbar/ToolbarView.h"

#include "KvTesting/QuickWindow.h"

#include <QDir>
#include <QQmlComponent>
#include <QTest>

#include <algorithm>
#include <functional>

namespace toolbar_view_test {

using namespace ::Kestrova::Views::Toolbar;
using ::Kestrova::Enumerations::ToolbarDockState;
using ::Kestrova::Testing::QuickWindow;
using KvPdfToolType = ::Kestrova::Shared::Canvas::Tools::Model::KvPdfToolType;

// A Qt message handler is a plain function with no object behind it, so the messages it gathers
// need a global. SetUp empties the list for each test and TearDown fails the test if anything is
// left in it.
QStringList g_warnings;
void CollectWarnings(QtMsgType type, const QMessageLogContext&, const QString& message)
{
    // A message counts when it is a warning or worse and names a qrc:/ path, which is how trouble
    // in the QML files shows itself. Nothing is passed on to the previous handler, so other output
    // stays silent while this one is installed.
    if (type != QtDebugMsg && type != QtInfoMsg && message.contains(QLatin1String("qrc:/")))
        g_warnings.append(message);
}

// Each test calls Show once, after adding whatever favourites or settings it needs, and then works
// through the view, the toolbar model or real mouse and key events. A QML warning at any point up
// to the end of TearDown's deletions fails the test, even when its own checks pass.
class ToolbarViewTest : public Testing::ToolbarFixture
{
protected:
    void SetUp() override
    {
        ToolbarFixture::SetUp();
        g_warnings.clear();
        // The handler goes in before the types are registered and before any QML loads, so
        // warnings from those steps are caught too.
        previousHandler = qInstallMessageHandler(CollectWarnings);
        Kestrova::Controls::Toolbar::Toolbar::Register();
        Kestrova::Controls::Toolbar::ToolIcon::Register();
        // These two favourites are there before Show makes the toolbar. Later tests rely on them:
        // the highlighter is looked up by its type, and the reordering test needs at least two
        // slots.
        Favourite(KvPdfToolType::HighlightPen);
        Favourite(KvPdfToolType::ShapeRectangle);
    }
    void TearDown() override
    {
        // The view goes before the item it was built on, and both go before the window, whose
        // engine they use; the window is a member and so outlives TearDown. If Show failed, both
        // are null and these lines do nothing.
        view.reset();
        delete item;
        // The old handler returns only after the view and item are gone, so warnings raised while
        // they are destroyed still count in the check below.
        qInstallMessageHandler(previousHandler);
        EXPECT_TRUE(g_warnings.isEmpty()) << g_warnings.join(QLatin1Char('\n')).toStdString();
        ToolbarFixture::TearDown();
    }
    // The dock state is set before the toolbar and the view are made, so the view starts in it
    // rather than changing to it. An ASSERT in here only leaves this helper, which is why callers
    // wrap it in ASSERT_NO_FATAL_FAILURE.
    void Show(ToolbarDockState state)
    {
        ui->SetToolbarDockState(state);
        MakeToolbar();
        QQmlComponent component(&window.Engine, QUrl(QStringLiteral("qrc:/Kestrova/App/Views/Toolbar/ToolbarView.qml")));
        // The result is null both when the QML fails to load and when its root is not an Item.
        // create() hands ownership to the caller, and setParentItem gives only a visual parent, so
        // TearDown has to delete the item.
        item = qobject_cast<QQuickItem*>(component.create());
        ASSERT_NE(item, nullptr) << component.errorString().toStdString();
        item->setParentItem(window.Root());
        view = std::make_unique<ToolbarView>(toolbar, item, window.Engine);
        const bool top = state == ToolbarDockState::DockedTop || state == ToolbarDockState::FloatingTop;
        // The two top states sit near the left corner and every other state near the right edge:
        // in a root 900 wide, x is 900 - 80 = 820. The drags that pull a favourite to the left
        // rely on that free space.
        item->setPosition(top ? QPointF(20, 10) : QPointF(window.Root()->width() - 80, 40));
        QuickWindow::ProcessEvents();
    }
    // findChild follows QObject parents, so it finds the view's fixed parts but can miss rows made
    // by a list or grid. Those are reached by walking childItems instead. The result is null when
    // nothing has the name.
    QQuickItem* Named(const QString& name) const { return item->findChild<QQuickItem*>(name); }
    bool Showing(const QString& name) const
    {
        // isVisible is the effective state, so an item under a hidden parent counts as not
        // showing. A name that is not found also gives false, so a check that something is hidden
        // does not prove that it exists.
        auto* at = Named(name);
        return at && at->isVisible();
    }
    void Shot(const QString& name) const
    {
        const QString folder = QString::fromLatin1(KV_TEST_ARTIFACTS);
        // mkpath also succeeds when the folder is already there. The picture is saved for people
        // to look at; the test checks that it could be written, not what it shows.
        QDir().mkpath(folder);
        EXPECT_TRUE(window.Window->grabWindow().save(QDir(folder).filePath(name)));
    }

    QuickWindow window{900, 640};
    QQuickItem* item = nullptr;
    std::unique_ptr<ToolbarView> view;
    QtMessageHandler previousHandler = nullptr;
};

TEST_F(ToolbarViewTest, DockedTopShowsTheHorizontalStripAndFloatingRightTheVerticalOne)
{
    ASSERT_NO_FATAL_FAILURE(Show(ToolbarDockState::FloatingRight));
    EXPECT_EQ(view->OrientationState(), QStringLiteral("Right"));
    EXPECT_TRUE(Showing(QStringLiteral("_verticalToolbar")));
    EXPECT_FALSE(Showing(QStringLiteral("_horizontalToolbar")));
    Shot(QStringLiteral("toolbar-floating-right.png"));

    ui->SetToolbarDockState(ToolbarDockState::DockedTop);
    QuickWindow::ProcessEvents();
    EXPECT_EQ(view->OrientationState(), QStringLiteral("Top"));
    // The orientation state is read straight after the events, but the strip's visibility is
    // waited for, as it may follow later than the state that drives it.
    EXPECT_TRUE(QuickWindow::WaitUntil([&] { return Showing(QStringLiteral("_horizontalToolbar")); }));
    EXPECT_FALSE(Showing(QStringLiteral("_verticalToolbar")));
    ui->SetToolbarDockState(ToolbarDockState::Dragging);
    QuickWindow::ProcessEvents();
    EXPECT_EQ(view->OrientationState(), QStringLiteral("Top")) << "dragging keeps the orientation";
}

TEST_F(ToolbarViewTest, SearchingHidesTheGroupsAndClearingBringsThemBack)
{
    ASSERT_NO_FATAL_FAILURE(Show(ToolbarDockState::FloatingRight));
    // A view's rows are items of its content, not children of its object.
    const auto shownEntries = [this] {
        // This counts entries through the item tree. It also walks into hidden items, which adds
        // nothing, because an item under a hidden parent reports itself as not visible.
        int shown = 0;
        std::function<void(QQuickItem*)> walk = [&](QQuickItem* at) {
            shown += at->objectName() == QLatin1String("catalogueEntry") && at->isVisible() ? 1 : 0;
            for (auto* child : at->childItems())
                walk(child);
        };
        walk(item);
        return shown;
    };
    // Before the panel opens no entry may show. Without this check, the wait for more than zero
    // below could pass on entries that were there from the start.
    EXPECT_EQ(shownEntries(), 0);
    toolbar->AddToolsCommand.Execute(QVariant());
    ASSERT_TRUE(QuickWindow::WaitUntil([&] { return Showing(QStringLiteral("addToolPanel")); }));
    EXPECT_TRUE(QuickWindow::WaitUntil([&] { return shownEntries() > 0; })) << "the pages fill when the panel opens";
    EXPECT_TRUE(Showing(QStringLiteral("NewToolFlipView")));
    EXPECT_TRUE(Showing(QStringLiteral("NewToolNavigationView")));
    EXPECT_FALSE(Showing(QStringLiteral("_addToolGridView")));

    auto* search = Named(QStringLiteral("addToolSearchBox"));
    ASSERT_NE(search, nullptr);
    // Key clicks are sent to the window, which hands them to the item with active focus, so the
    // search box must have it before the typing starts.
    search->forceActiveFocus();
    for (const char c : {'r', 'e', 'c', 't'})
        QTest::keyClick(window.Window.get(), c);
    QuickWindow::ProcessEvents();
    // Typing in the box has to reach the model as well as the view: the text is read from the
    // toolbar, and the entries that match it from the view further down.
    EXPECT_EQ(toolbar->SearchResults(), QStringLiteral("rect"));
    EXPECT_FALSE(Showing(QStringLiteral("NewToolFlipView")));
    EXPECT_FALSE(Showing(QStringLiteral("NewToolNavigationView")));
    EXPECT_TRUE(Showing(QStringLiteral("_addToolGridView")));
    EXPECT_FALSE(view->FilteredEntries().isEmpty());
    Shot(QStringLiteral("toolbar-add-panel.png"));

    // The search is cleared through the model and not by keys, so this half checks that the view
    // follows the model in the other direction.
    toolbar->SetSearchResults(QString());
    QuickWindow::ProcessEvents();
    EXPECT_TRUE(Showing(QStringLiteral("NewToolFlipView")));
    EXPECT_FALSE(Showing(QStringLiteral("_addToolGridView")));
}

TEST_F(ToolbarViewTest, ADoubleTapInChangeModeChangesTheCurrentToolsKindAndAnUnknownEntryAddsNothing)
{
    ASSERT_NO_FATAL_FAILURE(Show(ToolbarDockState::FloatingRight));
    const auto favourites = toolbar->Tools().Count();
    // An index of -1 stands for a tap that hit no entry, and the count must stay as it was.
    view->OnGridViewItemDoubleTapped(-1);
    EXPECT_EQ(toolbar->Tools().Count(), favourites);

    // The highlighter current, change mode on: the ellipse entry changes it.
    for (const auto& item : toolbar->Tools()) {
        if (item->Tool()->Type() == KvPdfToolType::HighlightPen)
            toolbar->SetSelectedTool(item);
    }
    // The selection is worked through before change mode goes on, so the mode starts with the
    // highlighter already current.
    Testing::DrainToolbarEvents();
    toolbar->SetIsChangeTool(true);
    Testing::DrainToolbarEvents();
    ASSERT_TRUE(toolbar->IsChangeTool());
    // The double tap takes an index into AllTools. It is looked up by type, so the test does not
    // depend on the catalogue's order.
    int ellipse = -1;
    for (int i = 0; i < static_cast<int>(toolbar->AllTools().size()); ++i) {
        if (toolbar->AllTools()[static_cast<size_t>(i)]->Tool()->Type() == KvPdfToolType::ShapeEllipse)
            ellipse = i;
    }
    // Had the ellipse not been found, -1 would be passed on and the tap would be the do-nothing
    // case tested above, so the test stops here instead.
    ASSERT_GE(ellipse, 0);
    view->OnGridViewItemDoubleTapped(ellipse);
    Advance(std::chrono::milliseconds(200));
    EXPECT_EQ(ui->CurrentTool()->Type(), KvPdfToolType::ShapeEllipse);
    EXPECT_EQ(toolbar->Tools().Count(), favourites) << "nothing was added";
}

TEST_F(ToolbarViewTest, ACatalogueDragCarriesADuplicateWithANewId)
{
    ASSERT_NO_FATAL_FAILURE(Show(ToolbarDockState::FloatingRight));
    int rectangle = -1;
    for (int i = 0; i < static_cast<int>(toolbar->AllTools().size()); ++i) {
        if (toolbar->AllTools()[static_cast<size_t>(i)]->Tool()->Type() == KvPdfToolType::ShapeRectangle)
            rectangle = i;
    }
    ASSERT_GE(rectangle, 0);
    // The drag carries a string token rather than the tool itself. The registry keeps the
    // duplicate under that token, and the strip gets only the token when the drop comes.
    const QString token = view->OnGridDragStarted(rectangle);
    ASSERT_FALSE(token.isEmpty());
    const auto carried = Kestrova::Controls::Toolbar::ToolDragRegistry::Instance().Find(token.toLatin1());
    ASSERT_TRUE(carried);
    // The catalogue's own tool is compared with the carried one: the type must be equal, but the
    // id must differ, so that the new favourite is not mistaken for its source.
    const auto& source = toolbar->AllTools()[static_cast<size_t>(rectangle)]->Tool();
    EXPECT_EQ(carried->Tool()->Type(), source->Type());
    EXPECT_NE(carried->Tool()->Id(), source->Id());
    // Dropped on the strip's list, it joins the favourites.
    const auto before = toolbar->Tools().Count();
    // The drop is called directly with the token and a point near the list's corner, so this test
    // covers the hand-over without any pointer events. The mouse tests below cover the full way.
    view->VerticalToolbar()->OnToolListDropToken(token, QPointF(10, 10));
    Testing::DrainToolbarEvents();
    EXPECT_EQ(toolbar->Tools().Count(), before + 1);
    // The drag is ended after the drop, as the drop still has to find the tool by its token.
    view->OnGridDragEnded(token);
    EXPECT_EQ(view->OnGridDragStarted(100000), QString()) << "no entry, no drag";
}

// The mouse takes a tool by its grip in the catalogue and lets it go on the
// strip: Qt Quick's own drag reaches the strip's drop area.
TEST_F(ToolbarViewTest, ACatalogueToolDraggedWithTheMouseOntoTheStripJoinsTheFavourites)
{
    ASSERT_NO_FATAL_FAILURE(Show(ToolbarDockState::DockedTop));
    toolbar->AddToolsCommand.Execute(QVariant());
    ASSERT_TRUE(QuickWindow::WaitUntil([&] { return Showing(QStringLiteral("addToolPanel")); }));
    QQuickItem* grip = nullptr;
    // The window's area in scene coordinates. A grip can be visible and still lie outside it,
    // where a mouse press could not reach it.
    const QRectF shown(QPointF(0, 0), window.Root()->size());
    ASSERT_TRUE(QuickWindow::WaitUntil([&] {
        std::function<void(QQuickItem*)> walk = [&](QQuickItem* at) {
            if (grip || !at->isVisible())
                return;
            // The grip's centre is tested because that is the point pressed later. The walk takes
            // the first match and then stops, and it is repeated by the wait until the panel has
            // laid itself out.
            if (at->objectName() == QLatin1String("catalogueDragHandle")
                && shown.contains(at->mapToScene(QPointF(at->width() / 2, at->height() / 2))))
                grip = at;
            for (auto* child : at->childItems())
                walk(child);
        };
        walk(item);
        return grip != nullptr;
    }));
    auto* strip = view->HorizontalToolbar();
    ASSERT_NE(strip, nullptr);
    auto* list = strip->findChild<QQuickItem*>(QStringLiteral("PART_ToolListView"));
    ASSERT_NE(list, nullptr);
    ASSERT_TRUE(list->isVisible());
    const auto before = toolbar->Tools().Count();

    auto* quick = window.Window.get();
    QPointF at = grip->mapToScene(QPointF(grip->width() / 2, grip->height() / 2));
    const QPointF to = list->mapToScene(QPointF(list->width() / 2, list->height() / 2));
    QTest::mousePress(quick, Qt::LeftButton, {}, at.toPoint());
    // The way is cut into twelve moves with events handled between them, since a drag begins only
    // after the pointer has passed a threshold, and the drop area has to see it arrive. Step 3 is
    // a quarter of the way and step 12 is exactly the target.
    for (int step = 1; step <= 12; ++step) {
        QTest::mouseMove(quick, (at + (to - at) * step / 12.0).toPoint());
        QuickWindow::ProcessEvents();
    }
    QTest::mouseRelease(quick, Qt::LeftButton, {}, to.toPoint());
    Testing::DrainToolbarEvents();

    EXPECT_EQ(toolbar->Tools().Count(), before + 1);
}

// Over the real host, a favourite let go on the bin takes its slot out of
// the strip in the middle of its own drop; the bin still hides after it.
TEST_F(ToolbarViewTest, AFavouriteDraggedWithTheMouseOntoTheBinLeavesTheStripAndTheBinHides)
{
    ASSERT_NO_FATAL_FAILURE(Show(ToolbarDockState::DockedTop));
    auto* strip = view->HorizontalToolbar();
    ASSERT_NE(strip, nullptr);
    ASSERT_TRUE(QuickWindow::WaitUntil([&] { return strip->isVisible() && toolbar->Tools().Count() > 1; }));
    // This is a copy and not a reference into the list, so the favourite can still be looked for
    // after it has left.
    const auto favourite = toolbar->Tools()[0];
    QQuickItem* slot = nullptr;
    // The slot is assigned inside the condition because the strip may not have made it yet; the
    // wait ends at the first pointer that is not null.
    ASSERT_TRUE(QuickWindow::WaitUntil([&] { return (slot = strip->GetToolbarItem(favourite)) != nullptr; }));
    auto* bin = strip->findChild<QQuickItem*>(QStringLiteral("PART_Bin"));
    ASSERT_NE(bin, nullptr);
    const auto before = toolbar->Tools().Count();

    auto* quick = window.Window.get();
    QPointF at = slot->mapToScene(QPointF(slot->width() / 2, slot->height() / 2));
    QTest::mousePress(quick, Qt::LeftButton, {}, at.toPoint());
    // Six moves of 8 pixels take the pointer 48 pixels straight down, off the horizontal strip,
    // which starts the drag and brings the bin out.
    for (int step = 0; step < 6; ++step) {
        at += QPointF(0, 8);
        QTest::mouseMove(quick, at.toPoint());
    }
    // The bin's target point is worked out only once it has a width. Before the layout has placed
    // it, its centre would map to the wrong spot.
    ASSERT_TRUE(QuickWindow::WaitUntil([&] { return bin->isVisible() && bin->width() > 0; }));
    QuickWindow::ProcessEvents();
    const QPointF to = bin->mapToScene(QPointF(bin->width() / 2, bin->height() / 2));
    // The variable at was moved along in the first leg, so this leg goes on from where the pointer
    // is, with the button still down.
    for (int step = 1; step <= 10; ++step) {
        QTest::mouseMove(quick, (at + (to - at) * step / 10.0).toPoint());
        QuickWindow::ProcessEvents();
    }
    QTest::mouseRelease(quick, Qt::LeftButton, {}, to.toPoint());
    Testing::DrainToolbarEvents();

    EXPECT_EQ(toolbar->Tools().Count(), before - 1);
    EXPECT_FALSE(toolbar->Tools().Contains(favourite));
    // The strip's own flag and the item on screen must both go back, so a bin that stays visible
    // after the flag has cleared also fails.
    EXPECT_TRUE(QuickWindow::WaitUntil([&] { return !strip->BinVisible() && !bin->isVisible(); }));
}

// Pressed, moved and released with the mouse, as a user drags: the window's
// own delivery decides who takes the pointer.
TEST_F(ToolbarViewTest, ACatalogueEntryDraggedOntoTheStripAndAFavouriteDraggedOntoTheBinWithTheMouse)
{
    ASSERT_NO_FATAL_FAILURE(Show(ToolbarDockState::FloatingRight));
    // A lambda cannot name itself, so it gets itself as the last argument in order to recurse. It
    // returns the first visible match, depth first, and also finds rows made by views, which Named
    // can miss.
    const auto find = [](QQuickItem* under, const QString& name, auto&& self) -> QQuickItem* {
        if (under->objectName() == name && under->isVisible())
            return under;
        for (auto* child : under->childItems())
            if (auto* found = self(child, name, self))
                return found;
        return nullptr;
    };
    const auto shown = [&](const QString& name) { return find(window.Root(), name, find); };
    // The ASSERTs here leave only this lambda. A drag that could not start is still recorded as a
    // failure, and the count check after the call then stops the test.
    const auto drag = [this](QQuickItem* from, QQuickItem* to) {
        ASSERT_NE(from, nullptr);
        ASSERT_NE(to, nullptr);
        // The layout has to come to rest before the two centres are read, or the press and the
        // release would aim at places the items have since left.
        ASSERT_TRUE(window.Settle());
        const QPointF start = from->mapToScene(QPointF(from->width() / 2, from->height() / 2));
        const QPointF end = to->mapToScene(QPointF(to->width() / 2, to->height() / 2));
        QTest::mousePress(window.Window.get(), Qt::LeftButton, Qt::NoModifier, start.toPoint());
        for (int step = 1; step <= 16; ++step) {
            QTest::mouseMove(window.Window.get(), (start + (end - start) * (step / 16.0)).toPoint(), 10);
            QuickWindow::ProcessEvents();
        }
        QTest::mouseRelease(window.Window.get(), Qt::LeftButton, Qt::NoModifier, end.toPoint(), 10);
        QuickWindow::ProcessEvents();
        Testing::DrainToolbarEvents();
        QuickWindow::ProcessEvents();
    };

    toolbar->AddToolsCommand.Execute(QVariant());
    ASSERT_TRUE(QuickWindow::WaitUntil([&] { return shown(QStringLiteral("catalogueDragHandle")) != nullptr; }));
    const auto before = toolbar->Tools().Count();
    drag(shown(QStringLiteral("catalogueDragHandle")), shown(QStringLiteral("PART_ToolListView")));
    ASSERT_EQ(toolbar->Tools().Count(), before + 1) << "the dragged entry joined the favourites";

    // A favourite dragged off the strip onto the bin leaves the favourites
    // (the app's strip finds the favourites through the app model).
    view->VerticalToolbar()->SetToolsState(tools);
    operations->ApplyDefaultState();
    QuickWindow::ProcessEvents();
    auto* strip = shown(QStringLiteral("PART_ToolListView"));
    ASSERT_NE(strip, nullptr);
    // A list view keeps its rows under its contentItem. value(0) gives null for an empty list,
    // which the next check catches, where an index operator would be out of range.
    auto* first = strip->property("contentItem").value<QQuickItem*>()->childItems().value(0);
    ASSERT_NE(first, nullptr);
    // The tool is kept so that the check after the drop can tell that this one left and not
    // another.
    const auto firstTool = toolbar->Tools()[0]->Tool();
    ASSERT_TRUE(window.Settle());
    const QPointF start = first->mapToScene(QPointF(first->width() / 2, first->height() / 2));
    QTest::mousePress(window.Window.get(), Qt::LeftButton, Qt::NoModifier, start.toPoint());
    QQuickItem* bin = nullptr;
    // The vertical strip stands near the right edge, so the pull goes left, 6 pixels a step and 48
    // at most. The loop ends as soon as the bin shows; if that is at step 3, the pointer has gone
    // 18 pixels.
    for (int step = 1; step <= 8 && !bin; ++step) {
        QTest::mouseMove(window.Window.get(), (start + QPointF(-6.0 * step, 0)).toPoint(), 10);
        QuickWindow::ProcessEvents();
        bin = shown(QStringLiteral("PART_Bin"));
    }
    ASSERT_NE(bin, nullptr) << "the bin shows once a favourite is dragged";
    // The bin takes its place in the strip's layout a frame later.
    ASSERT_TRUE(QuickWindow::WaitUntil([&] { return bin->width() > 0 && bin->height() > 0; }));
    // The second leg is measured from 48 pixels left of the start, the far end of the first one,
    // even when the bin showed earlier and the pointer stopped short of it.
    const QPointF at = start + QPointF(-48, 0);
    const QPointF end = bin->mapToScene(QPointF(bin->width() / 2, bin->height() / 2));
    for (int step = 1; step <= 16; ++step) {
        QTest::mouseMove(window.Window.get(), (at + (end - at) * (step / 16.0)).toPoint(), 10);
        QuickWindow::ProcessEvents();
    }
    QTest::mouseRelease(window.Window.get(), Qt::LeftButton, Qt::NoModifier, end.toPoint(), 10);
    QuickWindow::ProcessEvents();
    Testing::DrainToolbarEvents();
    QuickWindow::ProcessEvents();
    // One favourite was added by the first drag and one removed by this one, so the count is back
    // at its first value.
    EXPECT_EQ(toolbar->Tools().Count(), before) << "the binned favourite is gone";
    for (const auto& tool : toolbar->Tools())
        EXPECT_NE(tool->Tool(), firstTool);

    // Along the strip, the first favourite let go past the second's middle
    // goes after it.
    ASSERT_TRUE(QuickWindow::WaitUntil([&] { return shown(QStringLiteral("PART_Bin")) == nullptr; }));
    // Objects released with deleteLater are not removed by ordinary event processing here, so
    // their deletion is sent by hand. Otherwise the binned slot could still be around when the
    // slots are looked up below.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QuickWindow::ProcessEvents();
    // The order is taken as ids, which can be compared before and after the drag whatever the view
    // does with its items.
    const auto order = [this] {
        QList<QUuid> ids;
        for (const auto& tool : toolbar->Tools())
            ids.append(tool->Tool()->Id());
        return ids;
    };
    const auto was = order();
    ASSERT_GE(was.size(), 2);
    auto* list = shown(QStringLiteral("PART_ToolListView"));
    ASSERT_NE(list, nullptr);
    // itemAtIndex belongs to the QML list type and is called by name through the meta-object. It
    // gives null for an index that has no row at the moment, so both slots are checked before use.
    const auto slotAt = [list](int index) -> QQuickItem* {
        QQuickItem* found = nullptr;
        QMetaObject::invokeMethod(list, "itemAtIndex", Q_RETURN_ARG(QQuickItem*, found), Q_ARG(int, index));
        return found;
    };
    ASSERT_TRUE(window.Settle());
    ASSERT_NE(slotAt(0), nullptr);
    ASSERT_NE(slotAt(1), nullptr);
    const QPointF from = slotAt(0)->mapToScene(QPointF(slotAt(0)->width() / 2, slotAt(0)->height() / 2));
    // The release point is 0.8 of the way down the second slot. In a slot 40 high that is 32, past
    // the middle at 20, so the dragged favourite goes after it and not before.
    const QPointF to = slotAt(1)->mapToScene(QPointF(slotAt(1)->width() / 2, slotAt(1)->height() * 0.8));
    QTest::mousePress(window.Window.get(), Qt::LeftButton, Qt::NoModifier, from.toPoint());
    for (int step = 1; step <= 16; ++step) {
        QTest::mouseMove(window.Window.get(), (from + (to - from) * (step / 16.0)).toPoint(), 10);
        QuickWindow::ProcessEvents();
    }
    QTest::mouseRelease(window.Window.get(), Qt::LeftButton, Qt::NoModifier, to.toPoint(), 10);
    QuickWindow::ProcessEvents();
    Testing::DrainToolbarEvents();
    QuickWindow::ProcessEvents();
    const auto now = order();
    // Nothing may be lost or added by a move along the strip; the first two ids just change
    // places.
    ASSERT_EQ(now.size(), was.size());
    EXPECT_EQ(now[0], was[1]);
    EXPECT_EQ(now[1], was[0]);
}

TEST_F(ToolbarViewTest, ATipPointsAtItsToolOrClearsAndAHideDuringAShowWins)
{
    ASSERT_NO_FATAL_FAILURE(Show(ToolbarDockState::DockedTop));
    // The selected tool is on the strip: the tip shows beside it.
    toolbar->SetTooltip(ToolbarTooltipType::ToolLock);
    view->ShowTip();
    EXPECT_TRUE(view->BalloonVisible());
    // The balloon counts as visible at once, but the state changes only after the show's waits, so
    // it is waited for, up to two seconds.
    ASSERT_TRUE(QuickWindow::WaitUntil([&] { return view->TooltipState() == QStringLiteral("TooltipVisible"); }, 2000));
    // The arrow is on the balloon's side that faces the strip: top for a strip above it, and right
    // for the vertical strip in the next test.
    EXPECT_EQ(view->ArrowSide(), QStringLiteral("top"));
    EXPECT_GE(view->BalloonMargin().x(), ToolbarView::TipEdgeMargin);
    auto* balloon = Named(QStringLiteral("_toolTip"));
    ASSERT_NE(balloon, nullptr);
    // It fades in.
    EXPECT_TRUE(QuickWindow::WaitUntil([&] { return balloon->isVisible() && balloon->opacity() == 1.0; }, 2000));
    Shot(QStringLiteral("toolbar-docked-top-tip.png"));

    // A hide during a show's waits: the balloon ends collapsed.
    view->ShowTip();
    view->HideTip();
    // The condition is never true, so this is just a pause of 300 ms in which events keep running
    // and the interrupted show would have time to finish. The result is ignored for that reason.
    QuickWindow::WaitUntil([] { return false; }, 300);
    EXPECT_FALSE(view->BalloonVisible());
    EXPECT_EQ(view->TooltipState(), QStringLiteral("TooltipHidden"));

    // A tool that is not on the strip: the tip clears.
    toolbar->SetSelectedTool(toolbar->AllTools().back());
    // The tool selected here is the catalogue's own object and not a favourite, so the strip has
    // no slot for a tip to point at.
    Testing::DrainToolbarEvents();
    toolbar->SetTooltip(ToolbarTooltipType::ToolLock);
    view->ShowTip();
    EXPECT_TRUE(QuickWindow::WaitUntil([&] { return !toolbar->Tooltip().has_value(); }, 2000));
}

// Along a vertical strip the tip's arrow points a quarter of the way down
// its tool's slot.
TEST_F(ToolbarViewTest, AVerticalTipsArrowPointsAQuarterDownItsSlot)
{
    ASSERT_NO_FATAL_FAILURE(Show(ToolbarDockState::FloatingRight));
    toolbar->SetTooltip(ToolbarTooltipType::ToolLock);
    view->ShowTip();
    ASSERT_TRUE(QuickWindow::WaitUntil([&] { return view->TooltipState() == QStringLiteral("TooltipVisible"); }, 2000));
    EXPECT_EQ(view->ArrowSide(), QStringLiteral("right"));
    auto* slot = view->VerticalToolbar()->GetToolbarItem(toolbar->SelectedTool());
    auto* content = Named(QStringLiteral("_toolTipContent"));
    ASSERT_NE(slot, nullptr);
    ASSERT_NE(content, nullptr);
    // The slot's top is mapped into the tip content's coordinates, since the arrow's offset is
    // measured there. With a top of 100 and a height of 40, the arrow belongs at 100 + 10 = 110.
    const double top = slot->mapToItem(content, QPointF(0, 0)).y();
    EXPECT_NEAR(view->ArrowOffset(), top + slot->height() / 4, 1e-6);
}

// The catalogue's pages beside the chosen group were visible though clipped
// away, so a screen reader found their tools as showing.
TEST_F(ToolbarViewTest, OnlyTheChosenGroupsToolsOfTheCatalogueShow)
{
    ASSERT_NO_FATAL_FAILURE(Show(ToolbarDockState::FloatingRight));
    toolbar->AddToolsCommand.Execute(QVariant());
    ASSERT_TRUE(QuickWindow::WaitUntil([&] { return Showing(QStringLiteral("addToolPanel")); }));
    auto* pages = Named(QStringLiteral("NewToolFlipView"));
    ASSERT_NE(pages, nullptr);
    const auto shownEntries = [pages] {
        int shown = 0;
        std::function<void(QQuickItem*)> walk = [&](QQuickItem* at) {
            // Hidden pages are skipped whole, so the count holds just the entries that report
            // themselves as visible. Clipping does not change that flag, so a page that is merely
            // clipped away would still be counted.
            if (!at->isVisible())
                return;
            shown += at->objectName() == QLatin1String("catalogueEntry") ? 1 : 0;
            for (auto* child : at->childItems())
                walk(child);
        };
        walk(pages);
        return shown;
    };
    const auto groups = toolbar->GroupedTools();
    // The list of choices below has four entries and is indexed by group, so any other number of
    // groups must stop the test here.
    ASSERT_EQ(groups.size(), 4u);
    // The choices must stand in the order of GroupedTools: draw, insert, measure, select. In
    // another order each count would be compared with the wrong group.
    const std::vector<std::function<void()>> choose = {
        [&] { toolbar->SetIsDrawSelected(true); }, [&] { toolbar->SetIsInsertSelected(true); },
        [&] { toolbar->SetIsMeasureSelected(true); }, [&] { toolbar->SetIsSelectSelected(true); }};
    for (std::size_t group = 0; group < groups.size(); ++group) {
        SCOPED_TRACE(group);
        choose[group]();
        Testing::DrainToolbarEvents();
        const auto expected = static_cast<int>(groups[group].size());
        // An empty group would match a catalogue that shows nothing, so it may not pass as a
        // result.
        ASSERT_GT(expected, 0);
        // The count has to be exactly the group's size: fewer means that its page has not filled,
        // more means that another page is showing as well.
        EXPECT_TRUE(QuickWindow::WaitUntil([&] { return shownEntries() == expected; }))
            << shownEntries() << " shown, " << expected << " in the group; sizes " << groups[0].size() << groups[1].size()
            << groups[2].size() << groups[3].size() << " index " << pages->property("currentIndex").toInt();
    }
}

} // namespace toolbar_view_test

namespace toolbar_view_test {

TEST_F(ToolbarViewTest, TheStylePanelIsMadeWhenFirstOpenedAndKept)
{
    ASSERT_NO_FATAL_FAILURE(Show(ToolbarDockState::FloatingRight));
    // No panel exists after Show alone; the first edit command makes it.
    EXPECT_EQ(view->EditView(), nullptr);
    for (const auto& item : toolbar->Tools()) {
        if (item->Tool()->Type() == KvPdfToolType::HighlightPen)
            toolbar->SetSelectedTool(item);
    }
    Testing::DrainToolbarEvents();
    toolbar->EditToolCommand.Execute(QVariant());
    Testing::DrainToolbarEvents();
    ASSERT_TRUE(QuickWindow::WaitUntil([&] { return toolbar->IsEditToolOpen(); }, 2000));
    ASSERT_NE(view->EditView(), nullptr);
    // The address is kept so that the second opening can be shown to use the same object and not
    // an equal new one.
    auto* const made = view->EditView();
    EXPECT_TRUE(QuickWindow::WaitUntil([&] { return Showing(QStringLiteral("_editToolContainer")); }));
    toolbar->CloseCommand.Execute(QVariant());
    Testing::DrainToolbarEvents();
    toolbar->EditToolCommand.Execute(QVariant());
    Testing::DrainToolbarEvents();
    EXPECT_EQ(view->EditView(), made) << "kept";
}

} // namespace toolbar_view_test

namespace toolbar_view_test {

namespace {

// Every shown item of that name under root (a view's rows are items of its
// content, not children of its object).
QList<QQuickItem*> ShownNamed(QQuickItem* root, const QString& name)
{
    QList<QQuickItem*> found;
    std::function<void(QQuickItem*)> walk = [&](QQuickItem* at) {
        // Leaving at a hidden item loses nothing, as nothing under it can be visible. The matches
        // come in tree order, and the list is empty when there are none.
        if (!at->isVisible())
            return;
        if (at->objectName() == name)
            found.append(at);
        for (auto* child : at->childItems())
            walk(child);
    };
    walk(root);
    return found;
}

} // namespace

TEST_F(ToolbarViewTest, ASlotShowsItsToolsColourAndLockAsTheyChange)
{
    ASSERT_NO_FATAL_FAILURE(Show(ToolbarDockState::FloatingRight));
    std::shared_ptr<ToolViewModel> highlighter;
    for (const auto& item : toolbar->Tools()) {
        if (item->Tool()->Type() == KvPdfToolType::HighlightPen)
            highlighter = item;
    }
    ASSERT_TRUE(highlighter);
    QuickWindow::ProcessEvents();
    auto* slot = view->VerticalToolbar()->GetToolbarItem(highlighter);
    ASSERT_NE(slot, nullptr);
    // The colour is changed after the slot exists, so the slot has to follow the tool and not just
    // read it once. 0xFF123456 is alpha FF, red 12, green 34 and blue 56, which is the QColor
    // expected below.
    highlighter->Tool()->SetColor(Kestrova::Shared::Types::Color::ColorComponents(0xFF123456u));
    EXPECT_TRUE(QuickWindow::WaitUntil([&] { return slot->Stroke() == QColor(0x12, 0x34, 0x56); }, 2000))
        << slot->Stroke().name().toStdString();
    // The lock is flipped from whatever it was, so the test sees a change without knowing the
    // starting value.
    const bool locked = highlighter->Tool()->IsToolLocked();
    highlighter->Tool()->SetIsToolLocked(!locked);
    EXPECT_TRUE(QuickWindow::WaitUntil([&] { return slot->IsToolLocked() == !locked; }, 2000));
}

TEST_F(ToolbarViewTest, ChangeModeShowsTheCatalogueInTheColoursOfTheToolBeingChanged)
{
    ASSERT_NO_FATAL_FAILURE(Show(ToolbarDockState::FloatingRight));
    for (const auto& item : toolbar->Tools()) {
        if (item->Tool()->Type() == KvPdfToolType::HighlightPen) {
            // The highlighter gets a colour of the test's own choosing, so that icons showing it
            // can be told from icons in their usual colours.
            item->Tool()->SetColor(Kestrova::Shared::Types::Color::ColorComponents(0xFF123456u));
            toolbar->SetSelectedTool(item);
        }
    }
    Testing::DrainToolbarEvents();
    const auto icons = [this] {
        QList<Kestrova::Controls::Toolbar::ToolIcon*> found;
        for (auto* at : ShownNamed(item, QStringLiteral("catalogueEntryIcon")))
            if (auto* icon = qobject_cast<Kestrova::Controls::Toolbar::ToolIcon*>(at))
                found.append(icon);
        return found;
    };
    const auto allIn = [&](const QColor& colour) {
        const auto shown = icons();
        // all_of is true for an empty range, so without the first condition a catalogue that has
        // not filled yet would count as being all in the right colour.
        return !shown.isEmpty() && std::all_of(shown.begin(), shown.end(),
                                               [&](auto* icon) { return icon->Stroke() == colour; });
    };
    toolbar->SetIsAddToolOpen(true);
    toolbar->SetIsChangeTool(true);
    Testing::DrainToolbarEvents();
    EXPECT_TRUE(QuickWindow::WaitUntil([&] { return allIn(QColor(0x12, 0x34, 0x56)); }, 2000))
        << "every kind in the highlighter's colours";
    Shot(QStringLiteral("toolbar-change-mode.png"));

    toolbar->SetIsChangeTool(false);
    Testing::DrainToolbarEvents();
    // It is enough that one icon differs from the highlighter's colour. The list is checked for
    // being empty because allIn is false then too, and its negation would pass with nothing shown.
    EXPECT_TRUE(QuickWindow::WaitUntil([&] { return !icons().isEmpty() && !allIn(QColor(0x12, 0x34, 0x56)); }, 2000))
        << "out of change mode each kind has its own colours";
}

TEST_F(ToolbarViewTest, TheDisabledToolTipShowsTheToolsIconAndName)
{
    auto sound = Favourite(KvPdfToolType::SoundInsert);
    // The setting is stored before Show makes the toolbar, so the sound tool's own tip is already
    // acknowledged and the one expected below is the disabled tool's.
    settings->Set(Kestrova::AppData::Settings::Keys::IsSoundTooltipAcknowledged, true);
    ASSERT_NO_FATAL_FAILURE(Show(ToolbarDockState::FloatingRight));
    ShowDocument(true);
    for (const auto& item : toolbar->Tools()) {
        // The tool is matched by identity with the one Favourite returned, not by its type.
        if (item->Tool() == sound)
            toolbar->SetSelectedTool(item);
    }
    Testing::DrainToolbarEvents();
    // The tip comes from selecting the tool: this test neither sets a tooltip nor calls ShowTip,
    // so it covers the way from the model to the balloon.
    ASSERT_EQ(toolbar->Tooltip(), ToolbarTooltipType::DisabledTool);
    ASSERT_TRUE(QuickWindow::WaitUntil([&] { return view->TooltipState() == QStringLiteral("TooltipVisible"); }, 2000));
    const auto iconsShown = ShownNamed(item, QStringLiteral("disabledToolIcon"));
    ASSERT_EQ(iconsShown.size(), 1);
    auto* icon = qobject_cast<Kestrova::Controls::Toolbar::ToolIcon*>(iconsShown.first());
    ASSERT_NE(icon, nullptr);
    EXPECT_EQ(icon->Tool(), KvPdfToolType::SoundInsert);
    const auto names = ShownNamed(item, QStringLiteral("disabledToolName"));
    ASSERT_EQ(names.size(), 1);
    // The name is compared with the converter's text and not with a fixed word, so the test holds
    // in whatever language it runs. The check below is needed because two empty texts would also
    // be equal.
    EXPECT_EQ(names.first()->property("text").toString(),
              Kestrova::Converters::EnumLocalizeConverter::Convert(KvPdfToolType::SoundInsert));
    EXPECT_FALSE(names.first()->property("text").toString().isEmpty());
    auto* balloon = Named(QStringLiteral("_toolTip"));
    ASSERT_NE(balloon, nullptr);
    // The balloon fades in, so the picture waits for full opacity.
    EXPECT_TRUE(QuickWindow::WaitUntil([&] { return balloon->opacity() == 1.0; }, 2000));
    Shot(QStringLiteral("toolbar-disabled-tool-tip.png"));
}

TEST_F(ToolbarViewTest, TheCataloguePageShownIsTheChosenGroup)
{
    ASSERT_NO_FATAL_FAILURE(Show(ToolbarDockState::FloatingRight));
    ASSERT_EQ(toolbar->GroupedTools().size(), 4u);
    EXPECT_EQ(toolbar->SelectedTools(), toolbar->GroupedTools()[0]) << "the Draw page first";
    // Measure is chosen before Insert, so the index goes from 0 to 2 and back to 1. The page must
    // follow the choice itself and cannot pass by just stepping forward.
    toolbar->SetIsMeasureSelected(true);
    Testing::DrainToolbarEvents();
    EXPECT_EQ(toolbar->SelectedTools(), toolbar->GroupedTools()[2]);
    toolbar->SetIsInsertSelected(true);
    Testing::DrainToolbarEvents();
    EXPECT_EQ(toolbar->SelectedTools(), toolbar->GroupedTools()[1]);
}

} // namespace toolbar_view_test
