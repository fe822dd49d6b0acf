// Content made from templates replaces the old content and reports both.
#include "Kv.App/Controls/AdaptiveContentBase.h"

#include "KvTesting/QuickWindow.h"

#include <QQmlComponent>

#include <gtest/gtest.h>

namespace Kestrova::Controls {
namespace adaptive_content_base_test {

namespace {

using Kestrova::Testing::QuickWindow;

TEST(AdaptiveContentBaseTest, ApplyReplacesTheContentAndReportsOldAndNew)
{
    QuickWindow window;
    AdaptiveContentBase control;
    control.setParentItem(window.Root());
    control.setSize(QSizeF(200, 100));
    QQmlComponent withContext(&window.Engine);
    withContext.setData("import QtQuick\nItem { property QtObject dataContext }", QUrl(QStringLiteral("qrc:/a.qml")));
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
    control.setWidth(300);
    EXPECT_EQ(first->width(), 300);

    control.Apply(&broken, nullptr);
    EXPECT_EQ(control.Content(), nullptr) << "a template that makes no item clears the content";
    control.Apply(&withContext, nullptr);
    control.Apply(nullptr, nullptr);
    control.SetContent(nullptr);
    ASSERT_EQ(changes.size(), 5u) << "the same content set again is reported too";
    EXPECT_EQ(changes[0], std::make_pair(static_cast<QQuickItem*>(nullptr), first));
    EXPECT_EQ(changes[1].first, first);
    EXPECT_EQ(changes[1].second, nullptr);
    EXPECT_EQ(changes[3].second, nullptr);
}

} // namespace

} // namespace adaptive_content_base_test
} // namespace Kestrova::Controls
