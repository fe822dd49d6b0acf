/*
 * Drives the picker facade through live Qt dialogs. A dialog test starts a pick and keeps its
 * task, finds the dialog that appears, types or clicks as a user would, and only then waits for
 * the task's answer. Waiting any earlier would stall, because the answer depends on those clicks.
 * The closing test needs no dialog and checks the static helpers that build filters and complete
 * names.
 */
#include "Kv.DataModel.Win10/Services/FileSystemService/FileDialogPickerFacade.h"

#include "KvTesting/FileDialogs.h"
#include "KvTesting/QuickWindow.h"
#include "KvTesting/SharedTaskWait.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

namespace Kestrova::Services {
namespace file_dialog_picker_facade_test {

namespace {

using ::Kestrova::Testing::AcceptButton;
using ::Kestrova::Testing::QuickWindow;
using ::Kestrova::Testing::ShownFileDialog;
using ::Kestrova::Testing::ShownMessageBox;
using ::Kestrova::Testing::TypeAndAccept;
using ::Kestrova::Testing::WaitFor;

const IFilePickerFacade::FileTypeChoices Documents{{QStringLiteral("Documents"), {QStringLiteral(".pdf")}}};

// Gives null when no dialog appears in time, because the result of the wait is dropped. Callers
// therefore assert on the pointer before they use it.
QFileDialog* WaitForDialog()
{
    QFileDialog* dialog = nullptr;
    // The condition stores what it finds in the outer variable, so the pointer that ended the wait
    // is the one returned.
    QuickWindow::WaitUntil([&] { return (dialog = ShownFileDialog()) != nullptr; }, 10000);
    return dialog;
}

// A failed ASSERT leaves only this helper, so callers wrap it in ASSERT_NO_FATAL_FAILURE to stop
// the test as well. The file is closed when the function returns, so its content is on disk before
// a dialog looks at it.
void Touch(const QString& path)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("%PDF-1.4\n");
}

// GoogleTest builds a new fixture for each test, so files made in one test's folder cannot trigger
// a replace question in another.
class FileDialogPickerFacadeTest : public ::testing::Test
{
protected:
    QTemporaryDir folder;
    FileDialogPickerFacade picker;
};

// An extension that is already there is kept as typed, whatever its case. In "Minutes v2.1" the
// part after the dot is not an offered extension, so .pdf is added behind it.
TEST_F(FileDialogPickerFacadeTest, SaveAsTakesTheTypedNameInTheChosenFolderWithItsExtension)
{
    struct Case
    {
        const char* typed;
        const char* saved;
    };
    const Case cases[] = {
        {"Minutes", "Minutes.pdf"},
        {"Minutes.pdf", "Minutes.pdf"},
        {"MINUTES.PDF", "MINUTES.PDF"},
        {"Minutes v2.1", "Minutes v2.1.pdf"},
    };
    // A second folder proves that the answer follows the folder chosen in the dialog and not the
    // start folder.
    QTemporaryDir chosen;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        auto picking = picker.PickSaveFile(Documents, folder.path(), QStringLiteral("Untitled"));
        QFileDialog* dialog = WaitForDialog();
        ASSERT_NE(dialog, nullptr);
        EXPECT_EQ(dialog->acceptMode(), QFileDialog::AcceptSave);
        // Canonical paths are compared because a temporary folder may be reached through a
        // symbolic link.
        EXPECT_EQ(QDir(dialog->directory()).canonicalPath(), QDir(folder.path()).canonicalPath());
        EXPECT_EQ(dialog->nameFilters(), QStringList{QStringLiteral("Documents (*.pdf)")});
        ASSERT_NE(AcceptButton(*dialog), nullptr);
        // Qt marks a button's shortcut letter with an ampersand, which is removed before the texts
        // are compared.
        EXPECT_EQ(AcceptButton(*dialog)->text().remove(QLatin1Char('&')), QStringLiteral("Save"));
        // Another folder than the one it opened in, and a typed name.
        ASSERT_TRUE(TypeAndAccept(*dialog, chosen.path(), QString::fromUtf8(c.typed)));
        const QString saved = WaitFor(std::move(picking));
        EXPECT_EQ(QFileInfo(saved).fileName(), QString::fromUtf8(c.saved));
        EXPECT_EQ(QFileInfo(saved).dir().canonicalPath(), QDir(chosen.path()).canonicalPath());
    }
}

TEST_F(FileDialogPickerFacadeTest, TheSuggestedNameIsOfferedWithItsExtension)
{
    auto picking = picker.PickSaveFile(Documents, folder.path(), QStringLiteral("Quarterly"));
    QFileDialog* dialog = WaitForDialog();
    ASSERT_NE(dialog, nullptr);
    // This is the object name of the line edit inside Qt's own widget dialog; a native system
    // dialog has no such child.
    auto* field = dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
    ASSERT_NE(field, nullptr);
    EXPECT_EQ(field->text(), QStringLiteral("Quarterly.pdf"));
    AcceptButton(*dialog)->click();
    EXPECT_EQ(WaitFor(std::move(picking)), QDir(folder.path()).filePath(QStringLiteral("Quarterly.pdf")));
}

TEST_F(FileDialogPickerFacadeTest, AMissingStartFolderOpensTheHomeFolder)
{
    // The subfolder is never created, so the start path names nothing on disk.
    auto picking = picker.PickSaveFile(Documents, folder.filePath(QStringLiteral("Documents")), QString());
    QFileDialog* dialog = WaitForDialog();
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(QDir(dialog->directory()).canonicalPath(), QDir::home().canonicalPath());
    dialog->reject();
    EXPECT_TRUE(WaitFor(std::move(picking)).isEmpty());
}

TEST_F(FileDialogPickerFacadeTest, AnExistingFileIsReplacedOnlyWhenTheUserAgrees)
{
    // "Notes v2.1" becomes "Notes v2.1.pdf" after the dialog closed: the
    // picker asks itself, and a refusal shows the dialog again.
    const QString existing = folder.filePath(QStringLiteral("Notes v2.1.pdf"));
    ASSERT_NO_FATAL_FAILURE(Touch(existing));
    auto picking = picker.PickSaveFile(Documents, folder.path(), QString());
    QFileDialog* dialog = WaitForDialog();
    ASSERT_NE(dialog, nullptr);
    ASSERT_TRUE(TypeAndAccept(*dialog, folder.path(), QStringLiteral("Notes v2.1")));
    QMessageBox* box = nullptr;
    ASSERT_TRUE(QuickWindow::WaitUntil([&] { return (box = ShownMessageBox()) != nullptr; }, 10000));
    EXPECT_TRUE(box->text().contains(QStringLiteral("Notes v2.1.pdf"))) << box->text().toStdString();
    box->button(QMessageBox::No)->click();
    // The pick is still pending after the refusal. The dialog is looked up afresh rather than
    // through the old pointer.
    dialog = WaitForDialog();
    ASSERT_NE(dialog, nullptr) << "refused, the dialog shows again";
    ASSERT_TRUE(TypeAndAccept(*dialog, folder.path(), QStringLiteral("Notes v2.1")));
    ASSERT_TRUE(QuickWindow::WaitUntil([&] { return (box = ShownMessageBox()) != nullptr; }, 10000));
    box->button(QMessageBox::Yes)->click();
    EXPECT_EQ(WaitFor(std::move(picking)), existing);
}

// "Notes" has no dot, so the dialog adds the suffix itself, sees that Notes.pdf exists and asks
// before it closes. "Notes v2.1" in the test above already looks complete to the dialog, which is
// why the picker has to ask there.
TEST_F(FileDialogPickerFacadeTest, ANameTheDialogCompletesItselfIsAskedAboutByTheDialog)
{
    const QString existing = folder.filePath(QStringLiteral("Notes.pdf"));
    ASSERT_NO_FATAL_FAILURE(Touch(existing));
    auto picking = picker.PickSaveFile(Documents, folder.path(), QString());
    QFileDialog* dialog = WaitForDialog();
    ASSERT_NE(dialog, nullptr);
    // The dialog's own question runs in its own loop: the answer is queued first.
    QString asked;
    // The question blocks inside TypeAndAccept, so nothing after that call could answer it. The
    // queued call runs once the question's loop handles events. If no box is up by then, the text
    // stays empty and the last check fails.
    QMetaObject::invokeMethod(
        qApp,
        [&asked] {
            if (QMessageBox* box = ShownMessageBox()) {
                asked = box->text();
                box->button(QMessageBox::Yes)->click();
            }
        },
        Qt::QueuedConnection);
    ASSERT_TRUE(TypeAndAccept(*dialog, folder.path(), QStringLiteral("Notes")));
    EXPECT_EQ(WaitFor(std::move(picking)), existing);
    EXPECT_TRUE(asked.contains(QStringLiteral("Notes.pdf"))) << asked.toStdString();
}

TEST_F(FileDialogPickerFacadeTest, OpenAndFolderPickersAnswerWhatWasChosenAndNothingWhenCancelled)
{
    const QString chosen = folder.filePath(QStringLiteral("chosen.pdf"));
    ASSERT_NO_FATAL_FAILURE(Touch(chosen));
    auto opening = picker.PickOpenFile({QStringLiteral(".pdf")}, folder.path());
    QFileDialog* dialog = WaitForDialog();
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->acceptMode(), QFileDialog::AcceptOpen);
    // Opening takes bare extensions without a label, and the filter is then labelled "Files".
    EXPECT_EQ(dialog->nameFilters(), QStringList{QStringLiteral("Files (*.pdf)")});
    ASSERT_TRUE(TypeAndAccept(*dialog, folder.path(), QStringLiteral("chosen.pdf")));
    EXPECT_EQ(WaitFor(std::move(opening)), chosen);

    const QString sub = folder.filePath(QStringLiteral("Pinned"));
    ASSERT_TRUE(QDir().mkpath(sub));
    auto pinning = picker.PickFolder(folder.path());
    dialog = WaitForDialog();
    ASSERT_NE(dialog, nullptr);
    // No name is typed: the folder the dialog stands in is itself the choice.
    ASSERT_TRUE(TypeAndAccept(*dialog, sub, QString()));
    EXPECT_EQ(QDir(WaitFor(std::move(pinning))).canonicalPath(), QDir(sub).canonicalPath());

    auto cancelled = picker.PickOpenFiles({QStringLiteral(".pdf")}, folder.path());
    dialog = WaitForDialog();
    ASSERT_NE(dialog, nullptr);
    dialog->reject();
    EXPECT_TRUE(WaitFor(std::move(cancelled)).isEmpty());
}

// The first extension is added when none of the offered ones fits, so "/a/b" becomes "/a/b.csv".
// "/a/b.TXT" already matches the second one regardless of case and stays as it is. An empty path
// stays empty, so a cancelled dialog does not turn into a file called ".pdf".
TEST(FileDialogPickerFacadeNames, ExtensionsAndFilters)
{
    EXPECT_EQ(FileDialogPickerFacade::NameFilter(QStringLiteral("Text"), {QStringLiteral(".csv"), QStringLiteral(".txt")}),
              QStringLiteral("Text (*.csv *.txt)"));
    EXPECT_EQ(FileDialogPickerFacade::NameFilter(QStringLiteral("Files"), {QStringLiteral("*")}),
              QStringLiteral("Files (*)"));
    EXPECT_EQ(FileDialogPickerFacade::WithExtension(QStringLiteral("/a/b"), {QStringLiteral(".csv"), QStringLiteral(".txt")}),
              QStringLiteral("/a/b.csv"));
    EXPECT_EQ(FileDialogPickerFacade::WithExtension(QStringLiteral("/a/b.TXT"), {QStringLiteral(".csv"), QStringLiteral(".txt")}),
              QStringLiteral("/a/b.TXT"));
    EXPECT_EQ(FileDialogPickerFacade::WithExtension(QString(), {QStringLiteral(".pdf")}), QString());
}

} // namespace

} // namespace file_dialog_picker_facade_test
} // namespace Kestrova::Services
