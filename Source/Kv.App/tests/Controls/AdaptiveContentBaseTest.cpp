// Content made from templates replaces the old content and reports both.
#include "Kv.App/Controls/AdaptiveContentBase.h"

#include "KvTesting/QuickWindow.h"

#include <QQmlComponent>

#include <gtest/gtest.h>

namespace Kestrova::Controls {
namespace adaptive_content_base_test {

namespace {

using Kestrova::Testing::QuickWindow;

// A component whose root is an Item becomes the content and is sized to the control. One whose
// root is a plain QtObject leaves the content null. Each Apply or SetContent call adds one old and
// new pair to changes, even when nothing differs, so the count at the end covers the whole
// sequence.
TEST(AdaptiveContentBaseTest, ApplyReplacesTheContentAndReportsOldAndNew)
{
    QuickWindow window;
    AdaptiveContentBase control;
    control.setParentItem(window.Root());
    control.setSize(QSizeF(200, 100));
    QQmlComponent withContext(&window.Engine);
    withContext.setData("import QtQuick\nItem { property QtObject dataContext }", QUrl(QStringLiteral("qrc:/a.qml")));
    // This QML is valid and loads, but its root is no QQuickItem, so it gives Apply nothing that
    // could be shown.
    QQmlComponent broken(&window.Engine);
    broken.setData("import QtQuick\nQtObject {}", QUrl(QStringLiteral("qrc:/b.qml")));

    std::vector<std::pair<QQuickItem*, QQuickItem*>> changes;
    auto connection = control.ContentChanged.Subscribe(
        [&changes](AdaptiveContentBase*, QQuickItem* old, QQuickItem* now) { changes.emplace_back(old, now); });
    QObject context;
    control.Apply(&withContext, &context);
    QQuickItem* first = control.Content();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->property("dataContext").value<QObject*>(), &context);
    EXPECT_EQ(first->size(), QSizeF(200, 100)) << "the content fills the control";
    // Resizing after Apply shows that the content follows the control, rather than taking its size
    // once.
    control.setWidth(300);
    EXPECT_EQ(first->width(), 300);

    control.Apply(&broken, nullptr);
    EXPECT_EQ(control.Content(), nullptr) << "a template that makes no item clears the content";
    control.Apply(&withContext, nullptr);
    control.Apply(nullptr, nullptr);
    control.SetContent(nullptr);
    // The five are null to first, first to null, null to a second item, that item to null, and
    // null to null from SetContent.
    ASSERT_EQ(changes.size(), 5u) << "the same content set again is reported too";
    EXPECT_EQ(changes[0], std::make_pair(static_cast<QQuickItem*>(nullptr), first));
    // Only the address in first is compared from here on, so the check holds whether or not the
    // old item still exists.
    EXPECT_EQ(changes[1].first, first);
    EXPECT_EQ(changes[1].second, nullptr);
    EXPECT_EQ(changes[3].second, nullptr);
}

// Records what the base tells it, with the loaded flag seen at each call.
class RecordingContent final : public AdaptiveContentBase
{
public:
    using AdaptiveContentBase::AdaptiveContentBase;
    std::vector<std::pair<QString, bool>> Calls;

protected:
    // The flag is read inside the hook, which pins the order: IsLoaded is already true when
    // OnActivate runs and already false when OnDeactivate runs.
    void OnActivate() override { Calls.emplace_back(QStringLiteral("activate"), IsLoaded()); }
    void OnDeactivate() override { Calls.emplace_back(QStringLiteral("deactivate"), IsLoaded()); }
};

TEST(AdaptiveContentBaseTest, ActivationFollowsBeingInAWindow)
{
    QuickWindow window;
    RecordingContent control;
    EXPECT_FALSE(control.IsLoaded());
    QQmlComponent plain(&window.Engine);
    plain.setData("import QtQuick\nItem {}", QUrl(QStringLiteral("qrc:/c.qml")));
    control.Apply(&plain, nullptr);
    EXPECT_TRUE(control.Calls.empty()) << "content alone does not activate";

    control.setParentItem(window.Root());
    // Taking the parent away also takes the control out of the window, which deactivates it.
    // Parenting it again activates it a second time.
    control.setParentItem(nullptr);
    control.setParentItem(window.Root());
    using Call = std::pair<QString, bool>;
    EXPECT_EQ(control.Calls, (std::vector<Call>{{"activate", true}, {"deactivate", false}, {"activate", true}}));

    control.Calls.clear();
    control.Apply(&plain, nullptr);
    EXPECT_TRUE(control.Calls.empty()) << "new content in a loaded control changes no activation";

    // A virtual call made from the base constructor would not reach the overrides of
    // RecordingContent, so only the flag is checked here and not Calls.
    RecordingContent child(window.Root());
    EXPECT_TRUE(child.IsLoaded()) << "made with a parent in a window";
}

} // namespace

} // namespace adaptive_content_base_test
} // namespace Kestrova::Controls
