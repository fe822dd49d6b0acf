/*
 * Shows one file dialog for a pick and turns the user's answer into paths. The Pick methods pack
 * their arguments into a Request for Show, which moves to the application's thread when needed and
 * hands over to Run. Run builds the dialog and awaits its answer; a save goes round again until a
 * path is accepted or the user cancels. A cancelled pick travels back as an empty list, which the
 * single-path methods turn into a null string.
 */
#include "Kv.DataModel.Win10/Services/FileSystemService/FileDialogPickerFacade.h"

#include "Kv.Shared.Diagnostics/Logging/Logger.h"
#include "Kv.Shared.Services.UI/Extensions/WidgetDialogs.h"
#include "Kv.Shared.Types/Async/FireAndForget.h"
#include "Kv.Shared.Types/Async/TaskCompletionSource.h"

#include <QApplication>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QMessageBox>
#include <QThread>
#include <QWindow>

#include <memory>

namespace Kestrova::Services {

using Shared::Diagnostics::Logging::Logger;
using Shared::Services::Extensions::WidgetDialogs;
using Shared::Types::Async::SharedTask;
using Shared::Types::Async::TaskCompletionSource;

namespace {

// Takes the first extension without its dot, ".jpg" giving "jpg". A "*" or an empty list gives a
// null string, so no default suffix is set for them.
QString FilePickerSuffixOf(const QStringList& extensions)
{
    const QString first = extensions.value(0);
    return first.startsWith(QLatin1Char('.')) ? first.mid(1) : QString();
}

} // namespace

FileDialogPickerFacade::FileDialogPickerFacade(std::function<QWindow*()> parentWindow)
    : _parentWindow(std::move(parentWindow))
{
}

QFileDialog* FileDialogPickerFacade::OpenDialog() const
{
    return _openDialog;
}

QString FileDialogPickerFacade::NameFilter(const QString& label, const QStringList& extensions)
{
    // "Images" with ".jpg" and ".png" becomes "Images (*.jpg *.png)". A "*" goes in unchanged,
    // since another star before it would make "**".
    QStringList patterns;
    for (const QString& extension : extensions)
        patterns.append(extension == QLatin1String("*") ? extension : QLatin1Char('*') + extension);
    return label + QStringLiteral(" (") + patterns.join(QLatin1Char(' ')) + QLatin1Char(')');
}

QString FileDialogPickerFacade::WithExtension(const QString& path, const QStringList& extensions)
{
    // An empty path must stay empty, or a missing name would turn into a file called just ".pdf".
    if (path.isEmpty() || extensions.isEmpty())
        return path;
    for (const QString& extension : extensions)
        if (extension == QLatin1String("*") || path.endsWith(extension, Qt::CaseInsensitive))
            return path;
    // With ".pdf" and ".docx", "report.v2" becomes "report.v2.pdf", while "report.DOCX" has
    // already returned unchanged.
    return path + extensions.first();
}

QString FileDialogPickerFacade::StartFolderOf(const QString& folder)
{
    return !folder.isEmpty() && QFileInfo(folder).isDir() ? folder : QDir::homePath();
}

SharedTask<QStringList> FileDialogPickerFacade::Show(Request request)
{
    auto* application = QCoreApplication::instance();
    // The cast also fails on a null application, so the thread check below can use the pointer.
    if (!qobject_cast<QApplication*>(application)) {
        Logger::AsError(QStringLiteral("The file dialogs need the widgets application")).Write();
        co_return QStringList();
    }
    // Already on the right thread, so the dialog runs here without a trip through the event loop.
    if (QThread::currentThread() == application->thread()) {
        auto running = Run(std::move(request));
        co_return co_await std::move(running);
    }
    // Dialogs live on the application's thread.
    TaskCompletionSource<QStringList> answer;
    // From another thread the call is queued to the application's event loop. The lambda holds
    // copies of request and answer but only a pointer to this facade, which must therefore live
    // until the pick ends.
    QMetaObject::invokeMethod(application, [this, request, answer] {
        auto running = Run(request);
        // The inner coroutine captures nothing and takes the task and the source as parameters,
        // which live in its own frame after the queued lambda has returned.
        Shared::Types::Async::FireAndForget(
            [](SharedTask<QStringList> shown, TaskCompletionSource<QStringList> done) -> SharedTask<void> {
                try {
                    done.TrySetResult(co_await std::move(shown));
                } catch (...) {
                    // Hands a failure to the waiting caller, who would otherwise wait for an
                    // answer that never comes.
                    done.TrySetException(std::current_exception());
                }
            }(std::move(running), answer),
            QStringLiteral("Unable to show the file dialog"));
    });
    auto answering = answer.Task();
    co_return co_await std::move(answering);
}

SharedTask<QStringList> FileDialogPickerFacade::Run(Request request)
{
    QWindow* owner = _parentWindow ? _parentWindow() : nullptr;
    if (owner == nullptr)
        owner = WidgetDialogs::OwnerWindow();
    // Owned by the coroutine's frame, so the dialog survives each await and is destroyed when Run
    // ends.
    auto dialog = std::make_unique<QFileDialog>();
    QString folder = request.StartFolder;
    QString suggested = request.SuggestedFile;
    // A suggested full path names its own folder.
    if (!suggested.isEmpty() && QFileInfo(suggested).isAbsolute()) {
        // "/docs/a.pdf" opens "/docs" with "a.pdf" as the name, overriding StartFolder; a bare
        // "a.pdf" leaves the folder alone.
        folder = QFileInfo(suggested).absolutePath();
        suggested = QFileInfo(suggested).fileName();
    }
    dialog->setDirectory(StartFolderOf(folder));
    // Built in the order of Choices, as choiceOf uses a filter's position here as an index into
    // them.
    QStringList filters;
    for (const auto& [label, extensions] : request.Choices)
        filters.append(NameFilter(label, extensions));
    switch (request.Mode) {
    case Kind::OpenFile:
        dialog->setAcceptMode(QFileDialog::AcceptOpen);
        dialog->setFileMode(QFileDialog::ExistingFile);
        break;
    case Kind::OpenFiles:
        dialog->setAcceptMode(QFileDialog::AcceptOpen);
        dialog->setFileMode(QFileDialog::ExistingFiles);
        break;
    case Kind::SaveFile:
        dialog->setAcceptMode(QFileDialog::AcceptSave);
        dialog->setFileMode(QFileDialog::AnyFile);
        break;
    case Kind::Folder:
        dialog->setAcceptMode(QFileDialog::AcceptOpen);
        dialog->setFileMode(QFileDialog::Directory);
        dialog->setOption(QFileDialog::ShowDirsOnly, true);
        break;
    }
    if (!filters.isEmpty())
        dialog->setNameFilters(filters);
    // The extension of the chosen type goes on a name typed without one.
    const auto choiceOf = [&request, filters](const QString& filter) {
        // An unknown filter gives an empty list, and WithExtension then leaves the path as it is.
        // The reference to request stays valid in the connection below because the dialog is
        // destroyed before the coroutine's parameters.
        const qsizetype index = filters.indexOf(filter);
        return index >= 0 ? request.Choices[index].second : QStringList();
    };
    if (request.Mode == Kind::SaveFile) {
        dialog->setDefaultSuffix(FilePickerSuffixOf(request.Choices.value(0).second));
        QFileDialog* shown = dialog.get();
        // Keeps the default suffix in step when the user switches the file type.
        QObject::connect(shown, &QFileDialog::filterSelected, shown, [shown, choiceOf](const QString& filter) {
            shown->setDefaultSuffix(FilePickerSuffixOf(choiceOf(filter)));
        });
        if (!suggested.isEmpty())
            dialog->selectFile(WithExtension(suggested, request.Choices.value(0).second));
    }
    // Kept up to date for OpenDialog; each way out of the loop clears it before returning.
    _openDialog = dialog.get();
    for (;;) {
        auto answering = WidgetDialogs::Answer(*dialog, owner);
        const int code = co_await std::move(answering);
        if (code != QDialog::Accepted || !dialog) {
            _openDialog = nullptr;
            co_return QStringList();
        }
        QStringList chosen = dialog->selectedFiles();
        // Opening and folder picks end here, since only a save can need an extension or a question
        // about replacing.
        if (request.Mode != Kind::SaveFile || chosen.isEmpty()) {
            _openDialog = nullptr;
            co_return chosen;
        }
        const QString typed = chosen.first();
        // The default suffix only helps a name without one. "a.v2" saved as ".pdf" arrives
        // unchanged and becomes "a.v2.pdf" here, a file the dialog has not asked about.
        const QString path = WithExtension(typed, choiceOf(dialog->selectedNameFilter()));
        // The dialog asked about the name it saw; one the extension changed
        // is asked about here.
        bool writable = true;
        if (path != typed) {
            auto confirming = ConfirmReplace(path, owner);
            writable = co_await std::move(confirming);
        }
        if (writable) {
            _openDialog = nullptr;
            co_return QStringList{path};
        }
        // The user declined to replace the file: the dialog is shown again with the completed name
        // filled in.
        dialog->selectFile(QFileInfo(path).fileName());
    }
}

SharedTask<bool> FileDialogPickerFacade::ConfirmReplace(QString path, QWindow* owner)
{
    const QFileInfo info(path);
    if (!info.exists())
        co_return true;
    // The texts are looked up in the QFileDialog context, so Qt's own translations apply when they
    // are loaded.
    auto box = std::make_unique<QMessageBox>(
        QMessageBox::Warning, QCoreApplication::translate("QFileDialog", "Save As"),
        QCoreApplication::translate("QFileDialog", "%1 already exists.\nDo you want to replace it?").arg(info.fileName()),
        QMessageBox::Yes | QMessageBox::No);
    // Pressing Enter at once must not replace a file.
    box->setDefaultButton(QMessageBox::No);
    auto answering = WidgetDialogs::Answer(*box, owner);
    co_return co_await std::move(answering) == QMessageBox::Yes;
}

SharedTask<QString> FileDialogPickerFacade::PickOpenFile(QStringList fileTypes, QString startFolder)
{
    auto showing = Show({Kind::OpenFile, {{QStringLiteral("Files"), fileTypes}}, startFolder, {}});
    co_return (co_await std::move(showing)).value(0);
}

SharedTask<QStringList> FileDialogPickerFacade::PickOpenFiles(QStringList fileTypes, QString startFolder)
{
    // Passes the task on directly, as the whole list is the answer.
    return Show({Kind::OpenFiles, {{QStringLiteral("Files"), fileTypes}}, startFolder, {}});
}

SharedTask<QString> FileDialogPickerFacade::PickSaveFile(FileTypeChoices choices, QString startFolder,
                                                         QString suggestedFile)
{
    auto showing = Show({Kind::SaveFile, std::move(choices), std::move(startFolder), std::move(suggestedFile)});
    co_return (co_await std::move(showing)).value(0);
}

SharedTask<QString> FileDialogPickerFacade::PickFolder(QString startFolder)
{
    // No choices are given, so Run sets no name filters.
    auto showing = Show({Kind::Folder, {}, std::move(startFolder), {}});
    co_return (co_await std::move(showing)).value(0);
}

} // namespace Kestrova::Services
