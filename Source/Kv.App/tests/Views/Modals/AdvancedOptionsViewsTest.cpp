// The save-as and print options forms in a real offscreen window: their
// choices and buttons reach the form's answer.
#include "Kv.App/Views/Modals/AdvancedOptionsViewModels.h"
#include "Kv.App/Views/Modals/AdvancedOptionsViews.h"

#include "Kv.Shared.Types/Async/OperationCanceledException.h"

#include "KvTesting/QuickWindow.h"
#include "KvTesting/SharedTaskWait.h"

#include <QQuickItem>
#include <QQuickItemGrabResult>
#include <QTest>

#include <gtest/gtest.h>

namespace Kestrova::Views::Modals::Testing {
namespace advanced_options_views_test {

namespace {

using Kestrova::Testing::QuickWindow;
using Kestrova::Testing::WaitFor;

// Searches depth first, starting with the item itself, and returns the first match. Hidden items
// are found too, and null means that no item has the name.
QQuickItem* Find(QQuickItem* under, const QString& name)
{
    if (under->objectName() == name)
        return under;
    for (auto* child : under->childItems()) {
        if (auto* found = Find(child, name))
            return found;
    }
    return nullptr;
}

// Writing the property is not a user's click, so the toggled signal is raised by hand for the
// form's handlers to run.
void Toggle(QQuickItem* box)
{
    box->setProperty("checked", !box->property("checked").toBool());
    QMetaObject::invokeMethod(box, "toggled");
}

// Raises the signal directly. It passes by the mouse, the focus and the enabled state, so it would
// also fire on a disabled button.
void Click(QQuickItem* button) { QMetaObject::invokeMethod(button, "clicked"); }

// Fails the test if nothing was rendered; the result of saving the picture is not checked.
void SaveScreenshot(QuickWindow& window, const char* name)
{
    const QImage image = window.Window->grabWindow();
    EXPECT_FALSE(image.isNull());
    image.save(QString::fromStdString(::testing::TempDir()) + QString::fromLatin1(name));
}

TEST(AdvancedOptionsViewsTest, SaveAsOptionsReachTheForm)
{
    QuickWindow window;
    auto form = std::make_shared<SaveAdvancedViewModel>();
    // The view hangs under the window's root, and each test deletes it while the window, its
    // engine and the form are still alive.
    QQuickItem* view = CreateAdvancedOptionsView(window.Engine, form, window.Root());
    ASSERT_NE(view, nullptr);
    QuickWindow::ProcessEvents();
    auto* optimized = Find(view, QStringLiteral("OptimizedCheckBox"));
    auto* annotated = Find(view, QStringLiteral("AnnotatedPagesOnlyCheckBox"));
    ASSERT_NE(optimized, nullptr);
    ASSERT_NE(annotated, nullptr);
    EXPECT_TRUE(optimized->property("checked").toBool());
    EXPECT_FALSE(annotated->property("checked").toBool());

    // The defaults are optimized on and annotated pages off. Flipping both shows that each box
    // writes to its own property.
    Toggle(optimized);
    Toggle(annotated);
    EXPECT_FALSE(form->IsOptimized());
    EXPECT_TRUE(form->IsAnnotatedPagesOnly());
    SaveScreenshot(window, "/save-advanced-view.png");

    Click(Find(view, QStringLiteral("SaveAsButton")));
    // Saving answers true; the cancel test below gets false from the same kind of answer.
    EXPECT_TRUE(WaitFor(form->Answer()));
    QuickWindow::ProcessEvents();
    EXPECT_FALSE(Find(view, QStringLiteral("CancelButton"))->isEnabled()) << "answered once";
    // The form's task is awaited before the view is deleted, so the form has finished by then.
    WaitFor(form->Task());
    delete view;
}

TEST(AdvancedOptionsViewsTest, PrintOptionsCancelAnswersNo)
{
    QuickWindow window;
    auto form = std::make_shared<PrintAdvancedViewModel>();
    QQuickItem* view = CreateAdvancedOptionsView(window.Engine, form, window.Root());
    ASSERT_NE(view, nullptr);
    QuickWindow::ProcessEvents();
    // The print form has no such box, so here null from Find is the expected result.
    EXPECT_EQ(Find(view, QStringLiteral("OptimizedCheckBox")), nullptr);
    Toggle(Find(view, QStringLiteral("AnnotatedPagesOnlyCheckBox")));
    EXPECT_TRUE(form->IsAnnotatedPagesOnly());
    SaveScreenshot(window, "/print-advanced-view.png");
    Click(Find(view, QStringLiteral("CancelButton")));
    EXPECT_FALSE(WaitFor(form->Answer()));
    delete view;
}

// Enter on the window's keyboard prints without a click: the confirm button
// has the focus from the start, and either Enter key presses it.
TEST(AdvancedOptionsViewsTest, ThePrintFormOpensWithItsConfirmButtonFocusedSoEnterPrints)
{
    // Qt has separate codes for the main Return key and the keypad's Enter. A form answers once,
    // so each key gets a new form and window.
    for (const auto key : {Qt::Key_Return, Qt::Key_Enter}) {
        SCOPED_TRACE(key);
        QuickWindow window;
        auto form = std::make_shared<PrintAdvancedViewModel>();
        QQuickItem* view = CreateAdvancedOptionsView(window.Engine, form, window.Root());
        ASSERT_NE(view, nullptr);
        QuickWindow::ProcessEvents();
        auto* confirm = Find(view, QStringLiteral("PrintButton"));
        ASSERT_NE(confirm, nullptr);
        // The key goes to the window and not to the button, so the press below depends on this
        // focus.
        EXPECT_TRUE(confirm->hasActiveFocus());
        // The keypad modifier comes with Enter, as it does when the key is pressed on a real
        // keypad.
        QTest::keyClick(window.Window.get(), key, key == Qt::Key_Enter ? Qt::KeypadModifier : Qt::NoModifier);
        EXPECT_TRUE(WaitFor(form->Answer()));
        delete view;
    }
}

TEST(AdvancedOptionsViewsTest, AFormCancelledWithoutAnAnswerEndsItsTask)
{
    auto form = std::make_shared<SaveAdvancedViewModel>();
    form->Cancel();
    // Cancelling ends the two waits differently: the task completes normally, while whoever awaits
    // the answer gets the cancellation exception.
    EXPECT_NO_THROW(WaitFor(form->Task()));
    EXPECT_THROW(WaitFor(form->Answer()), Shared::Types::Async::OperationCanceledException);
    // Running the save command after the cancel must not throw, and the form still counts as
    // answered.
    form->CommandSaveAs.Execute({});
    EXPECT_TRUE(form->IsAnswered());
}

} // namespace

} // namespace advanced_options_views_test
} // namespace Kestrova::Views::Modals::Testing
