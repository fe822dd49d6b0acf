/*
 * Loads the selection visual's QML and checks when its inner bounds copy the size of the outer
 * item: on loading, on a call to update, and on being placed in a window, but not on a plain
 * resize. Each test makes its own window and component and finds the inner items by object name.
 */
#include "KvTesting/QuickWindow.h"

#include <gtest/gtest.h>

#include <QImage>
#include <QQmlComponent>
#include <QQuickItem>

namespace Kestrova::Views::Selection::Testing {
namespace text_review_selection_visual_test {

namespace {

using Kestrova::Testing::QuickWindow;

QQuickItem* Part(QQuickItem* root, const char* name)
{
    return root->findChild<QQuickItem*>(QString::fromLatin1(name));
}

TEST(TextReviewSelectionVisualTest, TheBoundsTakeTheSizeAtLoadingAndOnEachUpdateOnly)
{
    QuickWindow window(300, 200);
    QQmlComponent component(&window.Engine,
                            QUrl(QStringLiteral("qrc:/Kestrova/App/Views/Selection/TextReviewSelectionVisual.qml")));
    std::unique_ptr<QObject> object(component.createWithInitialProperties(
        {{QStringLiteral("x"), 40}, {QStringLiteral("y"), 30}, {QStringLiteral("width"), 120},
         {QStringLiteral("height"), 24}}));
    ASSERT_TRUE(object) << component.errorString().toStdString();
    auto* visual = qobject_cast<QQuickItem*>(object.get());
    ASSERT_TRUE(visual);
    visual->setParentItem(window.Root());
    QuickWindow::ProcessEvents();

    auto* bounds = Part(visual, "_SourceBounds");
    auto* overlay = Part(visual, "_SourceOverlay");
    ASSERT_TRUE(Part(visual, "_Canvas"));
    ASSERT_TRUE(bounds);
    ASSERT_TRUE(overlay);
    EXPECT_DOUBLE_EQ(bounds->width(), 120);
    EXPECT_DOUBLE_EQ(bounds->height(), 24);
    EXPECT_DOUBLE_EQ(overlay->width(), 120);

    // A resize alone leaves the bounds at 120; they reach 200 only through update.
    visual->setWidth(200);
    QuickWindow::ProcessEvents();
    EXPECT_DOUBLE_EQ(bounds->width(), 120);
    // Called by name through the meta-object. On the same thread the call runs at once, so the
    // width can be checked without processing events.
    QMetaObject::invokeMethod(visual, "update");
    EXPECT_DOUBLE_EQ(bounds->width(), 200);

    // The condition never holds, so this just runs events for 30 ms to let a frame be drawn.
    QuickWindow::WaitUntil([] { return false; }, 30);
    // After the update the visual covers x 40 to 240 and y 30 to 54, so (140, 40) lies inside it
    // and (280, 180) outside.
    QImage shot = window.Window->grabWindow();
    shot.save(QString::fromStdString(::testing::TempDir()) + QStringLiteral("text-review-selection-visual.png"));
    // The translucent overlay tints the white window inside the bounds only.
    EXPECT_NE(shot.pixelColor(140, 40), shot.pixelColor(280, 180));
}

TEST(TextReviewSelectionVisualTest, AVisualSizedAfterItWasMadeTakesThatSizeWhenPlacedOnItsPage)
{
    // The selection service makes the visual first; the page sizes it and
    // then takes it in.
    QuickWindow window(300, 200);
    QQmlComponent component(&window.Engine,
                            QUrl(QStringLiteral("qrc:/Kestrova/App/Views/Selection/TextReviewSelectionVisual.qml")));
    std::unique_ptr<QObject> object(component.create());
    ASSERT_TRUE(object) << component.errorString().toStdString();
    auto* visual = qobject_cast<QQuickItem*>(object.get());
    ASSERT_TRUE(visual);
    visual->setSize({90, 16});
    visual->setParentItem(window.Root());
    // Neither update nor event processing comes before these checks: taking a parent has to bring
    // the size over by itself.
    auto* bounds = Part(visual, "_SourceBounds");
    ASSERT_TRUE(bounds);
    EXPECT_DOUBLE_EQ(bounds->width(), 90);
    EXPECT_DOUBLE_EQ(bounds->height(), 16);
    visual->setParentItem(nullptr);
}

} // namespace

} // namespace text_review_selection_visual_test
} // namespace Kestrova::Views::Selection::Testing
