/*
 * Checks the helper functions for Qt Quick items: walks through the item tree, visual states,
 * focus, scrolling, colours, animations, event handlers and geometry. Most tests build a small
 * tree by hand and call a helper directly; those that need focus, popups or shared coordinates
 * open a window first. Asynchronous helpers are run to their end with WaitFor, so their effects
 * can be read on the next line. Tables of cases cover the sibling search and the scroll positions,
 * where the choice between several candidates matters.
 */
#include "Kv.Shared.Services.UI/Extensions/UIFrameworkExtensions.h"

#include "Kv.Shared.Diagnostics/ArgumentNullException.h"
#include "Kv.Shared.Diagnostics/ArgumentOutOfRangeException.h"

#include "KvTesting/QuickWindow.h"
#include "KvTesting/WaitFor.h"

#include <gtest/gtest.h>

#include <QKeyEvent>

#include <cmath>
#include <memory>
#include <vector>

namespace ui_framework_extensions_test {

namespace {

using namespace Kestrova::Shared::Services::Extensions;
using Kestrova::Shared::Services::Controls::ScrollViewer;
using Kestrova::Shared::Types::Color::ColorComponents;
using Kestrova::Testing::QuickWindow;
using Kestrova::Testing::WaitFor;
using X = UIFrameworkExtensions;

// Makes an item with the given name and place, owned by the parent and shown inside it. With a
// null parent it starts in no tree and has no owner, as with the contents handed to a scroll
// viewer.
QQuickItem* Child(QQuickItem* parent, const char* name, QRectF geometry = {0, 0, 10, 10})
{
    auto* item = new QQuickItem(parent);
    item->setParentItem(parent);
    item->setObjectName(QString::fromLatin1(name));
    item->setPosition(geometry.topLeft());
    item->setSize(geometry.size());
    return item;
}

// Turns items into their names in the same order, so a failed comparison prints something
// readable.
QStringList Names(const std::vector<QQuickItem*>& items)
{
    QStringList names;
    for (QQuickItem* item : items)
        names.append(item->objectName());
    return names;
}

TEST(UIFrameworkExtensionsTest, TraverseChildrenIsBreadthFirstWithoutTheStart)
{
    QQuickItem root;
    root.setObjectName("root");
    QQuickItem* a = Child(&root, "A");
    Child(&root, "B");
    Child(a, "A1");
    // B comes before A1: a level is finished before the next one starts. Going depth first would
    // give A, A1, B.
    EXPECT_EQ(Names(X::TraverseChildren(&root).ToVector()), QStringList({"A", "B", "A1"}));
    EXPECT_TRUE(X::TraverseChildren(a->childItems().front()).ToVector().empty());
}

TEST(UIFrameworkExtensionsTest, ParentWalksNeverYieldTheStart)
{
    QQuickItem root;
    root.setObjectName("root");
    auto* viewer = new ScrollViewer(&root);
    viewer->setParentItem(&root);
    viewer->setObjectName("viewer");
    QQuickItem* inner = Child(viewer, "inner");
    auto* leaf = new ScrollViewer(inner);
    leaf->setParentItem(inner);
    leaf->setObjectName("leaf");

    EXPECT_EQ(Names(X::TraverseParents(leaf).ToVector()), QStringList({"inner", "viewer", "root"}));
    // The leaf is a scroll viewer too, so this fails if the search counts the item it starts from.
    EXPECT_EQ(X::TryFindParent<ScrollViewer>(leaf), viewer);
    EXPECT_EQ(X::TryFindParent<ScrollViewer>(viewer), nullptr);
    EXPECT_TRUE(X::IsDescendentOf(leaf, &root));
    EXPECT_FALSE(X::IsDescendentOf(leaf, leaf));
    // A null ancestor gives false, not an error.
    EXPECT_FALSE(X::IsDescendentOf(leaf, nullptr));
}

TEST(UIFrameworkExtensionsTest, LogicalParentWinsOverTheVisualOne)
{
    QQuickItem logical;
    QQuickItem visual;
    auto* item = new QQuickItem(&logical);
    // This changes the visual parent alone; the object parent set by the constructor stays, and it
    // is the one the helper has to prefer.
    item->setParentItem(&visual);
    EXPECT_EQ(X::GetParentObject(item), &logical);
    EXPECT_EQ(X::GetParentObject(nullptr), nullptr);
}

TEST(UIFrameworkExtensionsTest, WalksGoThroughAPopupToItsOwner)
{
    QuickWindow window;
    QObject* outer = window.Load(R"(
        import QtQuick
        import QtQuick.Controls
        Item {
            objectName: "outer"
            width: 200; height: 200
            Popup {
                objectName: "popup"
                visible: true
                Item { objectName: "inPopup"; width: 10; height: 10 }
            }
        })");
    ASSERT_NE(outer, nullptr);
    // Lets the popup open, which puts its content into the window.
    QuickWindow::ProcessEvents();
    auto* inPopup = outer->findChild<QQuickItem*>("inPopup");
    ASSERT_NE(inPopup, nullptr);
    ASSERT_NE(inPopup->window(), nullptr);
    // Qt Quick shows a popup's content in an overlay of the window, so the chain of visual parents
    // does not pass the outer item. The walk has to step from the popup to its owner to get there.
    EXPECT_TRUE(X::IsDescendentOf(inPopup, qobject_cast<QQuickItem*>(outer)));
}

// One search: a row of children, where it starts, and which item it has to find.
struct SiblingCase {
    const char* name;
    std::vector<bool> viewers;  // which children of the parent are scroll viewers
    // Index of the child the search starts from.
    int origin;
    bool includeAncestors;
    int expected;  // index among the children, -1 none, -2 the uncle
};

class UIFrameworkExtensionsSiblingTest : public ::testing::TestWithParam<SiblingCase> {};

TEST_P(UIFrameworkExtensionsSiblingTest, FindsTheNearestSiblingFollowingFirst)
{
    const SiblingCase& c = GetParam();
    QQuickItem grand;
    // A scroll viewer one level up. It may be found when ancestors are included, and must not be
    // otherwise.
    auto* uncle = new ScrollViewer(&grand);
    uncle->setParentItem(&grand);
    QQuickItem* parent = Child(&grand, "parent");
    std::vector<QQuickItem*> children;
    for (bool viewer : c.viewers) {
        QQuickItem* item = viewer ? new ScrollViewer(parent) : new QQuickItem(parent);
        item->setParentItem(parent);
        children.push_back(item);
    }
    // Turns the index into an item: -2 stands for the uncle and -1 for no result.
    QQuickItem* expected = c.expected >= 0 ? children[static_cast<size_t>(c.expected)] : c.expected == -2 ? uncle : nullptr;
    EXPECT_EQ(X::TryFindSibling<ScrollViewer>(children[static_cast<size_t>(c.origin)], c.includeAncestors), expected) << c.name;
}

// In the first case the viewers at 0 and 4 are both two places from 2, and the following one wins.
// In the second, 1 wins over 0 because it is nearer to 2. The last two cases have no viewer in the
// row, so the result depends on whether ancestors are included.
INSTANTIATE_TEST_SUITE_P(Cases, UIFrameworkExtensionsSiblingTest,
                         ::testing::Values(SiblingCase{"following before preceding", {true, false, false, false, true}, 2, false, 4},
                                           SiblingCase{"nearest preceding", {true, true, false, false}, 2, false, 1},
                                           SiblingCase{"nearest following", {false, true, true}, 0, false, 1},
                                           SiblingCase{"none in the parent", {false, false}, 0, false, -1},
                                           SiblingCase{"the parent's sibling", {false, false}, 1, true, -2}));

// One group with two states and no transitions, so a change of state has nothing to animate.
constexpr auto StatesQml = R"(
    import QtQuick
    Item {
        width: 10; height: 10
        StateGroup {
            objectName: "CommonStates"
            states: [ State { name: "Normal" }, State { name: "Pressed" } ]
        }
    })";

TEST(UIFrameworkExtensionsTest, GotoStateAsyncAnswersForKnownAndUnknownNames)
{
    QuickWindow window;
    auto* item = qobject_cast<QQuickItem*>(window.Load(StatesQml));
    ASSERT_NE(item, nullptr);
    QObject* group = X::GetVisualStateGroups(item).value(0);
    ASSERT_NE(group, nullptr);

    // Here the group exists but the state doesn't; in the next call it is the other way round.
    // Both answer false and leave the group as it was.
    EXPECT_FALSE(WaitFor(X::GotoStateAsync(item, "CommonStates", "Hovered")));
    EXPECT_FALSE(WaitFor(X::GotoStateAsync(item, "Other", "Pressed")));
    EXPECT_EQ(group->property("state").toString(), QString());

    EXPECT_TRUE(WaitFor(X::GotoStateAsync(item, "CommonStates", "Pressed")));
    EXPECT_EQ(group->property("state").toString(), "Pressed");
    // Already current: no event comes, so no wait.
    EXPECT_FALSE(WaitFor(X::GotoStateAsync(item, "CommonStates", "Pressed")));
    // The state is looked up by its name alone, across the item's groups.
    EXPECT_NE(X::TryFindVisualState(item, "Normal"), nullptr);
    EXPECT_EQ(X::TryFindVisualState(item, "Hovered"), nullptr);
}

TEST(UIFrameworkExtensionsTest, TryFocusCallsAttemptsPlusOneTimes)
{
    struct Case {
        uint32_t attempts;
        int succeedAt;  // 0: never
        int calls;
        bool result;
    };
    // The number counts the tries after the first: 2 allows 3 calls, and 0 still makes one. A
    // success ends the series early, so with 5 allowed and a success on the second, 2 calls are
    // made.
    for (const Case& c : {Case{0, 0, 1, false}, Case{2, 0, 3, false}, Case{5, 2, 2, true}, Case{0, 1, 1, true}}) {
        int calls = 0;
        // The counter is raised before it is compared, so it starts at 1 and a succeedAt of 0 is
        // never met.
        const bool result = WaitFor(X::TryFocusWith([&] { return ++calls == c.succeedAt; }, c.attempts, 1));
        EXPECT_EQ(calls, c.calls) << c.attempts;
        EXPECT_EQ(result, c.result) << c.attempts;
    }
}

TEST(UIFrameworkExtensionsTest, TryFocusGivesAWindowItemFocus)
{
    QuickWindow window;
    QQuickItem* item = Child(window.Root(), "focusable");
    EXPECT_TRUE(WaitFor(X::TryFocus(item)));
    // Active focus means that the item really gets the window's keys, which its focus flag alone
    // does not show.
    EXPECT_TRUE(item->hasActiveFocus());
}

// One scroll: the element's place in the content, the offset before, the margin to keep around it
// and the offset expected after.
struct ScrollCase {
    const char* name;
    QRectF element;
    double startOffset;
    QMarginsF padding;
    double expectedOffset;
};

class UIFrameworkExtensionsScrollTest : public ::testing::TestWithParam<ScrollCase> {};

TEST_P(UIFrameworkExtensionsScrollTest, ScrollIntoViewScrollsTheLeast)
{
    const ScrollCase& c = GetParam();
    QuickWindow window(100, 100);
    auto* viewer = new ScrollViewer(window.Root());
    viewer->setParentItem(window.Root());
    viewer->setSize({100, 100});
    QuickWindow::ProcessEvents();
    // As wide as the viewport and 2000 high, so the view can move down by up to 1900 and not
    // sideways at all.
    QQuickItem* content = Child(nullptr, "content", {0, 0, 100, 2000});
    viewer->SetContent(content);
    QQuickItem* element = Child(content, "element", c.element);
    // Sets the starting offset without animation, so the call under test begins from a settled
    // view.
    viewer->ChangeView(std::nullopt, c.startOffset, std::nullopt, true);

    X::ScrollIntoView(viewer, element, c.padding, false);
    // Read without waiting, so the call has to have moved the view by the time it returns.
    EXPECT_DOUBLE_EQ(viewer->VerticalOffset(), c.expectedOffset) << c.name;
    EXPECT_DOUBLE_EQ(viewer->HorizontalOffset(), 0.0) << c.name;
}

// The viewport is 100 high. An element of 200 doesn't fit, so its top is aligned at 300. One from
// 250 to 270 needs an offset of 270 - 100 = 170, and a bottom padding of 10 makes that 180. One
// from 220 to 240 lies within 200 to 300 and moves nothing, while one at 100, above the view,
// brings the offset back to 100.
INSTANTIATE_TEST_SUITE_P(Cases, UIFrameworkExtensionsScrollTest,
                         ::testing::Values(ScrollCase{"tall element aligns its top", {0, 300, 50, 200}, 0, {}, 300},
                                           ScrollCase{"inside changes nothing", {0, 220, 50, 20}, 200, {}, 200},
                                           ScrollCase{"below scrolls to its bottom", {0, 250, 50, 20}, 0, {}, 170},
                                           ScrollCase{"above scrolls to its top", {0, 100, 50, 20}, 500, {}, 100},
                                           ScrollCase{"padding counts", {0, 250, 50, 20}, 0, {0, 0, 0, 10}, 180}));

TEST(UIFrameworkExtensionsTest, ScrollIntoViewNeedsViewerAndElement)
{
    QQuickItem item;
    ScrollViewer viewer;
    EXPECT_ANY_THROW(X::ScrollIntoView(nullptr, &item));
    EXPECT_ANY_THROW(X::ScrollIntoView(&viewer, nullptr));
}

TEST(UIFrameworkExtensionsTest, IsFullyVisibileIsExact)
{
    QQuickItem parent;
    parent.setSize({100, 100});
    struct Case {
        QRectF geometry;
        bool visible;
        bool expected;
    };
    // There is no tolerance: a child that fills the parent exactly counts, and 0.1 too much on the
    // left, right or bottom does not. The hidden child lies well inside and still fails, so
    // visibility counts as well as geometry.
    for (const Case& c : {Case{{0, 0, 100, 100}, true, true}, Case{{0, 0, 100.1, 100}, true, false},
                          Case{{-0.1, 0, 50, 50}, true, false}, Case{{10, 10, 50, 50}, false, false},
                          Case{{0, 0, 100, 100.1}, true, false}}) {
        QQuickItem* child = Child(&parent, "child", c.geometry);
        child->setVisible(c.visible);
        EXPECT_EQ(X::IsFullyVisibile(child, &parent), c.expected) << c.geometry.width() << " " << c.geometry.x();
        // Removed in each round, so a child does not share the parent with those of earlier cases.
        delete child;
    }
    EXPECT_FALSE(X::IsFullyVisibile(nullptr, &parent));
}

TEST(UIFrameworkExtensionsTest, ColourConversions)
{
    // As a signed number, -1 means no colour and gives full transparency, although the same bits
    // read as unsigned would be opaque white. The integer type passed in therefore picks the
    // meaning.
    EXPECT_EQ(X::ToColor(int32_t{-1}), QColor(0, 0, 0, 0));
    // The bytes are alpha, red, green and blue from the top down: 0xFF, 0x10 = 16, 0x20 = 32 and
    // 0x30 = 48.
    const QColor c = X::ToColor(uint32_t{0xFF102030});
    EXPECT_EQ(c.alpha(), 255);
    EXPECT_EQ(c.red(), 16);
    EXPECT_EQ(c.green(), 32);
    EXPECT_EQ(c.blue(), 48);
    EXPECT_EQ(X::ToNumericValue(c), 0xFF102030u);
    EXPECT_EQ(X::ToComponents(c).Value(), 0xFF102030u);
    EXPECT_EQ(X::ToColor(ColorComponents(0x80FF0000u)), QColor(255, 0, 0, 128));
    // Half of 255 is 127.5, which is rounded up to 128.
    EXPECT_EQ(X::WithOpacity(c, 0.5f).alpha(), 128);
    EXPECT_EQ(X::WithOpacity(c, 0.0f).alpha(), 0);
    EXPECT_EQ(X::Invert(QColor(255, 255, 255)), QColor(0, 0, 0));
    // Each colour channel becomes 255 less its value, so 16 turns into 239. The alpha of 7 is
    // kept.
    EXPECT_EQ(X::Invert(QColor(16, 32, 48, 7)), QColor(239, 223, 207, 7));
}

TEST(UIFrameworkExtensionsTest, BrushOpacityFoldsIntoAlpha)
{
    // Without a colour the result is zero in all four channels, whatever the opacity.
    EXPECT_EQ(X::ToComponents(std::nullopt, 1.0f).Value(), 0u);
    // The opacity ends up in the alpha byte: 255 * 0.5 is rounded to 128, which is 0x80.
    EXPECT_EQ(X::ToComponents(QColor(16, 32, 48), 0.5f).Value(), 0x80102030u);
    // An opacity above 1 is an error and is not clamped. The exception is caught by hand because
    // its message and parameter name are checked too.
    try {
        X::ToComponents(QColor(16, 32, 48), 1.5f);
        FAIL() << "no error";
    } catch (const Kestrova::Shared::Diagnostics::ArgumentOutOfRangeException& e) {
        EXPECT_EQ(e.Message(), "Value must be between 0 and 1.");
        EXPECT_EQ(e.ParamName(), "value");
    }
}

TEST(UIFrameworkExtensionsTest, Versions)
{
    EXPECT_EQ(X::GetVersion().segmentCount(), 4);
    // Four fields of 16 bits are packed into one number, the major one on top: 10 from bit 48, 2
    // from bit 32, 19041 from bit 16 and 508 at the bottom.
    EXPECT_EQ(X::ToVersion((uint64_t{10} << 48) | (uint64_t{2} << 32) | (uint64_t{19041} << 16) | 508u),
              QVersionNumber({10, 2, 19041, 508}));
}

TEST(UIFrameworkExtensionsTest, FadeInWithoutDurationSetsTheOpacity)
{
    QQuickItem item;
    item.setOpacity(0.2);
    WaitFor(X::FadeIn(&item, 0, std::nullopt, 0.8));
    EXPECT_DOUBLE_EQ(item.opacity(), 0.8);
    // The value was set directly, with no animation object left behind on the item.
    EXPECT_TRUE(item.findChildren<QAbstractAnimation*>().isEmpty());
}

TEST(UIFrameworkExtensionsTest, BeginAsyncCompletesWithTheAnimation)
{
    QQuickItem item;
    QPropertyAnimation animation(&item, "opacity");
    // No start value is set, so the animation runs from the item's current opacity, which is 1 by
    // default.
    animation.setEndValue(0.0);
    animation.setDuration(20);
    EXPECT_TRUE(WaitFor(X::BeginAsync(&animation)));
    EXPECT_DOUBLE_EQ(item.opacity(), 0.0);
    EXPECT_FALSE(WaitFor(X::BeginAsync(nullptr)));
    // An animation that loops forever has no end to wait for, so the answer is false at once and
    // the caller is not kept waiting.
    animation.setLoopCount(-1);
    EXPECT_FALSE(WaitFor(X::BeginAsync(&animation)));
}

TEST(UIFrameworkExtensionsTest, HandlersSeeEventsTheItemHandles)
{
    QuickWindow window;
    struct Handling : QObject {
        // Marks the key as accepted but returns false, so the event goes on to the filters
        // installed before this one.
        bool eventFilter(QObject*, QEvent* event) override
        {
            if (event->type() == QEvent::KeyPress)
                event->accept();
            return false;
        }
    };
    QQuickItem* item = Child(window.Root(), "keys");
    // The key is sent to the window, which passes it to the item with active focus.
    item->forceActiveFocus();
    int seen = 0;
    // The returned object stands for this registration and is what RemoveHandler takes to end it.
    QObject* handler = X::AddHandlerKeyDown(item, [&](QEvent*) { ++seen; });
    Handling handling;
    item->installEventFilter(&handling);  // installed last: runs first and handles the key
    QKeyEvent key(QEvent::KeyPress, Qt::Key_A, Qt::NoModifier, "a");
    QCoreApplication::sendEvent(window.Window.get(), &key);
    EXPECT_EQ(seen, 1);
    X::RemoveHandler(handler);
    // The same key again, after the removal: the count has to stay at 1.
    QCoreApplication::sendEvent(window.Window.get(), &key);
    EXPECT_EQ(seen, 1);
}

TEST(UIFrameworkExtensionsTest, AnimateToAnswersFalseAtOnceWhenRefused)
{
    ScrollViewer viewer;
    // NaN is refused by the viewer, so no movement starts and no end would ever be reported. The
    // helper has to answer false itself.
    EXPECT_FALSE(WaitFor(X::AnimateTo(&viewer, std::nan(""), std::nullopt)));
    EXPECT_FALSE(WaitFor(X::AnimateTo(nullptr, 1, 1)));
}

TEST(UIFrameworkExtensionsTest, CanvasChildrenArePlaced)
{
    QQuickItem canvas;
    QQuickItem a;
    QQuickItem b;
    X::AddChild(&canvas, &a, 3, 4);
    // Inserted at index 0, so b comes before a in the child list although it was added later.
    X::InsertChild(&canvas, 0, &b, 5, 6);
    EXPECT_EQ(a.position(), QPointF(3, 4));
    EXPECT_EQ(canvas.childItems(), QList<QQuickItem*>({&b, &a}));
    a.setParentItem(nullptr);
    b.setParentItem(nullptr);
}

TEST(UIFrameworkExtensionsTest, ThePointFormsPlaceAndMeasureAtThePointsXAndY)
{
    QQuickItem canvas;
    QQuickItem a;
    QQuickItem b;
    X::AddChild(&canvas, &a, QPointF(3, 4));
    X::InsertChild(&canvas, 0, &b, QPointF(5, 6));
    EXPECT_EQ(a.position(), QPointF(3, 4));
    EXPECT_EQ(b.position(), QPointF(5, 6));
    EXPECT_EQ(canvas.childItems(), QList<QQuickItem*>({&b, &a}));
    X::SetCanvasOffset(&a, QPointF(7, 8));
    EXPECT_EQ(a.position(), QPointF(7, 8));
    a.setParentItem(nullptr);
    b.setParentItem(nullptr);

    ScrollViewer viewer;
    viewer.setSize({40, 30});
    // The position is the caller's point and the size is the viewer's own viewport.
    const QRectF viewport = X::GetViewport(&viewer, QPointF(2, 9));
    EXPECT_EQ(viewport.topLeft(), QPointF(2, 9));
    EXPECT_EQ(viewport.size(), QSizeF(viewer.ViewportWidth(), viewer.ViewportHeight()));
}

TEST(UIFrameworkExtensionsTest, BoundsRelativeToAnotherItemOfTheSameTreeOnly)
{
    QuickWindow window(200, 200);
    QQuickItem* panel = Child(window.Root(), "panel", {5, 5, 150, 150});
    QQuickItem* element = Child(panel, "element", {10, 20, 30, 40});
    QQuickItem* sibling = Child(panel, "sibling", {50, 50, 10, 10});
    element->setScale(2);
    // Items scale around their centre by default, which would shift the corner too. From the top
    // left, the element stays at 10, 20 and grows from 30 by 40 to 60 by 80.
    element->setTransformOrigin(QQuickItem::TopLeft);
    EXPECT_EQ(X::GetBoundsRelativeTo(element, panel), QRectF(10, 20, 60, 80));
    // Both items sit in the panel, so the sibling's position is taken off: 10 - 50 = -40 and 20 -
    // 50 = -30.
    EXPECT_EQ(X::GetBoundsRelativeTo(element, sibling), QRectF(-40, -30, 60, 80));
    // The panel's 5, 5 is added to the element's 10, 20. The scale of 2 does not enter into this
    // size.
    EXPECT_EQ(X::GetElementRect(element), QRectF(15, 25, 30, 40)) << "the window's frame, the element's own size";

    // Another window, or a tree of no window: no bounds rather than a
    // mapping through two unrelated scenes.
    QuickWindow other(100, 100);
    QQuickItem* elsewhere = Child(other.Root(), "elsewhere", {1, 1, 5, 5});
    EXPECT_EQ(X::GetBoundsRelativeTo(element, elsewhere), std::nullopt);
    QQuickItem loneRoot;
    QQuickItem* lone = Child(&loneRoot, "lone", {3, 3, 5, 5});
    QQuickItem otherRoot;
    QQuickItem* otherLone = Child(&otherRoot, "otherLone", {7, 7, 5, 5});
    EXPECT_EQ(X::GetBoundsRelativeTo(lone, otherLone), std::nullopt);
    // A window is not required: items of one tree can be measured even when that tree is in none.
    EXPECT_EQ(X::GetBoundsRelativeTo(lone, &loneRoot), QRectF(3, 3, 5, 5));

    // A missing argument is an error, unlike an unrelated item, which gives no value. The
    // parameter name tells which of the two was null.
    try {
        (void)X::GetBoundsRelativeTo(nullptr, panel);
        ADD_FAILURE() << "no error for a missing element";
    } catch (const Kestrova::Shared::Diagnostics::ArgumentNullException& e) {
        EXPECT_EQ(e.ParamName(), QStringLiteral("element"));
    }
    try {
        (void)X::GetBoundsRelativeTo(element, nullptr);
        ADD_FAILURE() << "no error for a missing other element";
    } catch (const Kestrova::Shared::Diagnostics::ArgumentNullException& e) {
        EXPECT_EQ(e.ParamName(), QStringLiteral("otherElement"));
    }
}

TEST(UIFrameworkExtensionsTest, ScrollToElementAsyncBringsTheElementToTheTopUnlessAskedToKeepAVisibleOne)
{
    QuickWindow window(100, 100);
    auto* viewer = new ScrollViewer(window.Root());
    viewer->setParentItem(window.Root());
    viewer->setSize({100, 100});
    QuickWindow::ProcessEvents();
    QQuickItem* content = Child(nullptr, "content", {0, 0, 100, 2000});
    viewer->SetContent(content);
    QQuickItem* shown = Child(content, "shown", {0, 40, 50, 20});
    QQuickItem* below = Child(content, "below", {0, 700, 50, 20});

    // The element spans 40 to 60 and the view 0 to 100, so it is fully visible. The last argument
    // asks to leave such an element alone.
    WaitFor(X::ScrollToElementAsync(viewer, shown, true, false, std::nullopt, false));
    EXPECT_DOUBLE_EQ(viewer->VerticalOffset(), 0.0) << "a fully visible element stays where it is";
    WaitFor(X::ScrollToElementAsync(viewer, below, true, false));
    // The element's top edge is brought to the top of the view, so the offset equals its y of 700,
    // well within the range of 1900.
    EXPECT_DOUBLE_EQ(viewer->VerticalOffset(), 700.0);
    WaitFor(X::ScrollToElementAsync(viewer, shown, true, false));
    EXPECT_DOUBLE_EQ(viewer->VerticalOffset(), 40.0) << "to the top even when it was in view";
}

TEST(UIFrameworkExtensionsTest, AnimateStartsAfterItsDelayEasesOutAndCallsBackAtTheEnd)
{
    QQuickItem item;
    item.setOpacity(1);
    bool completed = false;
    // Runs from 0.2 to 0.8 over 40 milliseconds after a delay of 30. No easing is given, so the
    // cubic ease out is expected as the default.
    QPropertyAnimation* animation = X::Animate(&item, 0.2, 0.8, "opacity", 40, 30, std::nullopt, [&] { completed = true; });
    ASSERT_NE(animation, nullptr);
    EXPECT_EQ(animation->easingCurve().type(), QEasingCurve::OutCubic);
    EXPECT_EQ(animation->duration(), 40);
    EXPECT_EQ(animation->state(), QAbstractAnimation::Stopped) << "waits for its delay";
    EXPECT_TRUE(QuickWindow::WaitUntil([&] { return completed; }, 2000));
    // The callback ended the wait, so the last value must have been written by the time it is
    // called.
    EXPECT_DOUBLE_EQ(item.opacity(), 0.8);
}

TEST(UIFrameworkExtensionsTest, SetCursorChangesTheItemsCursorOnlyWhenItDiffers)
{
    QQuickItem item;
    X::SetCursor(&item, Qt::PointingHandCursor);
    EXPECT_EQ(item.cursor().shape(), Qt::PointingHandCursor);
    // Asking for the shape the item already has must leave it as it is.
    X::SetCursor(&item, Qt::PointingHandCursor);
    EXPECT_EQ(item.cursor().shape(), Qt::PointingHandCursor);
    X::SetCursor(&item, Qt::IBeamCursor);
    EXPECT_EQ(item.cursor().shape(), Qt::IBeamCursor);
    // A missing item is passed over without an error, unlike in the geometry helpers.
    EXPECT_NO_THROW(X::SetCursor(nullptr, Qt::ArrowCursor));
}

} // namespace

} // namespace ui_framework_extensions_test
