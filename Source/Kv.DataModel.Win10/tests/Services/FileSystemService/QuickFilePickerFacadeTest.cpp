/*
 * Drives the file picker facade on a test window and plays the user's part by acting on the dialog
 * object it opens. Each test starts a pick, runs the event loop until the dialog exists, checks
 * the properties it was given, then accepts or rejects it and waits for the pending task. An
 * accepted dialog must give the chosen local path, a rejected one an empty string.
 */
#include "Kv.DataModel.Win10/Services/FileSystemService/QuickFilePickerFacade.h"

#include "KvTesting/QuickWindow.h"
#include "KvTesting/SharedTaskWait.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QFile>
#include <QTemporaryDir>
#include <QUrl>

namespace Kestrova::Services {
namespace quick_file_picker_facade_test {

namespace {

using ::Kestrova::Testing::WaitFor;

QObject* WaitForDialog(const QuickFilePickerFacade& picker)
{
    // Bounded at 200 rounds of event processing, so a dialog that never opens gives null, which
    // both callers assert on, instead of a hang.
    for (int i = 0; i < 200 && picker.OpenDialog() == nullptr; ++i)
        QCoreApplication::processEvents();
    return picker.OpenDialog();
}

TEST(QuickFilePickerFacadeTest, TheChosenFileIsTheAnswer)
{
    Kestrova::Testing::QuickWindow window;
    QTemporaryDir folder;
    QFile(folder.filePath("chosen.pdf")).open(QIODevice::WriteOnly);
    QuickFilePickerFacade picker([&] { return static_cast<QWindow*>(window.Window.get()); });
    // Kept as a pending task: it can finish only once the dialog has been answered further down,
    // so waiting for it here would never end.
    auto picking = picker.PickOpenFile({".pdf"}, folder.path());
    QObject* dialog = WaitForDialog(picker);
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->property("nameFilters").toStringList(), QStringList{"Files (*.pdf)"});
    EXPECT_EQ(dialog->property("currentFolder").toUrl(), QUrl::fromLocalFile(folder.path()));
    const QString chosen = folder.filePath("chosen.pdf");
    dialog->setProperty("selectedFile", QUrl::fromLocalFile(chosen));
    // As the dialog does when the user accepts: the selection is set, then the signal raised.
    QMetaObject::invokeMethod(dialog, "accepted");
    EXPECT_EQ(WaitFor(std::move(picking)), chosen);
}

TEST(QuickFilePickerFacadeTest, ARejectedDialogIsACancel)
{
    Kestrova::Testing::QuickWindow window;
    QuickFilePickerFacade picker([&] { return static_cast<QWindow*>(window.Window.get()); });
    auto picking = picker.PickSaveFile({{"PDF", {".pdf"}}}, QDir::tempPath(), QStringLiteral("name.pdf"));
    QObject* dialog = WaitForDialog(picker);
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->property("nameFilters").toStringList(), QStringList{"PDF (*.pdf)"});
    QMetaObject::invokeMethod(dialog, "reject");
    EXPECT_TRUE(WaitFor(std::move(picking)).isEmpty());
}

} // namespace

} // namespace quick_file_picker_facade_test
} // namespace Kestrova::Services
