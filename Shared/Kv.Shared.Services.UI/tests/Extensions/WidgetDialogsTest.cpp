/*
 * Checks that a dialog's result can be awaited as a task: the dialog opens over its owner without
 * blocking, and its result code arrives after the finished signal has been delivered. A dialog
 * destroyed before anyone answers counts as rejected.
 */
#include "Kv.Shared.Services.UI/Extensions/WidgetDialogs.h"

#include "KvTesting/QuickWindow.h"
#include "KvTesting/SharedTaskWait.h"

#include <gtest/gtest.h>

#include <QDialog>
#include <QWindow>

#include <memory>

namespace Kestrova::Shared::Services::Extensions {
namespace widget_dialogs_test {

namespace {

using ::Kestrova::Testing::QuickWindow;
using ::Kestrova::Testing::WaitFor;

TEST(WidgetDialogsTest, TheAnswerComesAfterTheDialogFinishedOverItsOwnerWithoutANestedLoop)
{
    QuickWindow owner;
    owner.Window->show();
    for (const int code : {int(QDialog::Accepted), int(QDialog::Rejected)}) {
        SCOPED_TRACE(code);
        QDialog dialog;
        bool inSignal = false;
        QObject::connect(&dialog, &QDialog::finished, &dialog, [&inSignal] { inSignal = true; });
        auto answering = WidgetDialogs::Answer(dialog, owner.Window.get());
        // open() returned at once: the dialog shows and nothing waits in it.
        EXPECT_TRUE(dialog.isVisible());
        ASSERT_NE(dialog.windowHandle(), nullptr);
        EXPECT_EQ(dialog.windowHandle()->transientParent(), owner.Window.get());
        EXPECT_EQ(dialog.windowModality(), Qt::WindowModal);
        // done() emits finished before it returns, so inSignal is already set below while the task
        // is still open; WaitFor then lets it complete.
        dialog.done(code);
        EXPECT_FALSE(answering.IsCompleted()) << "the awaiting flow never runs inside the dialog's signal";
        EXPECT_TRUE(inSignal);
        EXPECT_EQ(WaitFor(std::move(answering)), code);
    }
}

TEST(WidgetDialogsTest, ADialogDestroyedUnansweredIsRejected)
{
    // On the heap so that it can be destroyed while its answer is still pending.
    auto dialog = std::make_unique<QDialog>();
    auto answering = WidgetDialogs::Answer(*dialog);
    dialog.reset();
    EXPECT_EQ(WaitFor(std::move(answering)), int(QDialog::Rejected));
}

} // namespace

} // namespace widget_dialogs_test
} // namespace Kestrova::Shared::Services::Extensions
