/*
 * Builds QML file and folder dialogs at run time and turns the user's choice into an awaitable
 * task. Each picker fills a Request and hands it to Show, which moves to the application's thread,
 * creates the dialog and completes a shared TaskCompletionSource on accept, on reject or when the
 * dialog is destroyed. A cancelled dialog and one that could not be created both end as an empty
 * list, so callers get an empty result, not an exception. The pickers that return one path take
 * the first element of that list.
 */
#include "Kv.DataModel.Win10/Services/FileSystemService/QuickFilePickerFacade.h"

#include "Kv.DataModel.Win10/Services/FileSystemService/DialogAnswer.h"

#include "Kv.Shared.Diagnostics/Logging/Logger.h"
#include "Kv.Shared.Types/Async/TaskCompletionSource.h"

#include <QDir>
#include <QGuiApplication>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QUrl>

#include <memory>

namespace Kestrova::Services {

using Shared::Diagnostics::Logging::Logger;
using Shared::Types::Async::SharedTask;
using Shared::Types::Async::TaskCompletionSource;

namespace {

// FileDialog.fileMode values.
constexpr int OpenFile = 0;
constexpr int OpenFiles = 1;
constexpr int SaveFile = 2;

// Built on the first call and shared by later ones. Show reaches it only inside the call it runs
// on the application's thread, so the engine is created on the thread its parent lives on.
QQmlEngine& DialogEngine()
{
    static QQmlEngine* engine = new QQmlEngine(QCoreApplication::instance());
    return *engine;
}

// URLs that are not local files are dropped, so the result can be shorter than the selection, and
// a selection of only such URLs looks the same as a cancelled dialog. A variant holding no URL
// list gives an empty result.
QStringList LocalPaths(const QVariant& urls)
{
    QStringList paths;
    for (const QUrl& url : urls.value<QList<QUrl>>())
        if (url.isLocalFile())
            paths.append(url.toLocalFile());
    return paths;
}

} // namespace

QuickFilePickerFacade::QuickFilePickerFacade(std::function<QWindow*()> parentWindow)
    : _parentWindow(std::move(parentWindow))
{
}

QString QuickFilePickerFacade::NameFilter(const QString& label, const QStringList& extensions)
{
    QStringList patterns;
    for (const QString& extension : extensions)
        patterns.append(QLatin1Char('*') + extension);
    return label + QStringLiteral(" (") + patterns.join(QLatin1Char(' ')) + QLatin1Char(')');
}

SharedTask<QStringList> QuickFilePickerFacade::Show(Request request)
{
    auto answer = std::make_shared<TaskCompletionSource<QStringList>>();
    auto* application = QCoreApplication::instance();
    if (application == nullptr) {
        answer->TrySetResult(QStringList());
        return answer->Task();
    }
    // Runs at once when Show is called on the application's thread and is queued there otherwise.
    // The handlers hold the answer by shared pointer, so it outlives this call.
    QMetaObject::invokeMethod(application, [this, request, answer, application] {
        const QByteArray source = request.IsFolder ? "import QtQuick\nimport QtQuick.Dialogs\nFolderDialog {}\n"
                                                   : "import QtQuick\nimport QtQuick.Dialogs\nFileDialog {}\n";
        QQmlComponent component(&DialogEngine());
        component.setData(source, QUrl());
        QObject* dialog = component.create();
        if (dialog == nullptr) {
            Logger::AsError(QStringLiteral("Unable to create the file dialog"))
                .WithProperty(QStringLiteral("errors"), component.errorString())
                .Write();
            answer->TrySetResult(QStringList());
            return;
        }
        QWindow* parent = _parentWindow ? _parentWindow() : QGuiApplication::focusWindow();
        if (parent != nullptr)
            dialog->setProperty("parentWindow", QVariant::fromValue(parent));
        const QUrl startFolder = QUrl::fromLocalFile(request.StartFolder);
        if (request.IsFolder) {
            dialog->setProperty("currentFolder", startFolder);
        } else {
            dialog->setProperty("fileMode", request.FileMode);
            dialog->setProperty("nameFilters", request.NameFilters);
            dialog->setProperty("currentFolder", startFolder);
            // The suggestion is resolved against the start folder: "a.pdf" with "/docs" preselects
            // "/docs/a.pdf". An empty one leaves the selection alone.
            if (!request.SuggestedFile.isEmpty())
                dialog->setProperty("selectedFile",
                                    QUrl::fromLocalFile(QDir(request.StartFolder).absoluteFilePath(request.SuggestedFile)));
        }
        const bool isFolder = request.IsFolder;
        auto* receiver = new DialogAnswer(
            [answer, dialog, isFolder] {
                // A folder dialog has one URL and a file dialog a list, so the folder is wrapped
                // in a list of one. The answer is given before the dialog is deleted; the
                // destroyed handler's later empty list must not replace it.
                answer->TrySetResult(isFolder ? LocalPaths(QVariant::fromValue(QList<QUrl>{dialog->property("selectedFolder").toUrl()}))
                                              : LocalPaths(dialog->property("selectedFiles")));
                dialog->deleteLater();
            },
            [answer, dialog] {
                answer->TrySetResult(QStringList());
                dialog->deleteLater();
            },
            dialog);
        // The dialog's type is known only to QML, so its signals are connected by name at run
        // time; a wrong name would fail there, not at compile time.
        QObject::connect(dialog, SIGNAL(accepted()), receiver, SLOT(Accept()));
        QObject::connect(dialog, SIGNAL(rejected()), receiver, SLOT(Reject()));
        // A dialog that goes away unanswered counts as cancelled.
        QObject::connect(dialog, &QObject::destroyed, application, [answer] { answer->TrySetResult(QStringList()); });
        _openDialog = dialog;
        QMetaObject::invokeMethod(dialog, "open");
    });
    return answer->Task();
}

SharedTask<QString> QuickFilePickerFacade::PickOpenFile(QStringList fileTypes, QString startFolder)
{
    auto showing = Show({false, OpenFile, {NameFilter(QStringLiteral("Files"), fileTypes)}, startFolder, {}});
    // value(0) gives an empty string for an empty list, so a cancelled dialog needs no check of
    // its own.
    co_return (co_await std::move(showing)).value(0);
}

SharedTask<QStringList> QuickFilePickerFacade::PickOpenFiles(QStringList fileTypes, QString startFolder)
{
    return Show({false, OpenFiles, {NameFilter(QStringLiteral("Files"), fileTypes)}, startFolder, {}});
}

SharedTask<QString> QuickFilePickerFacade::PickSaveFile(FileTypeChoices choices, QString startFolder, QString suggestedFile)
{
    QStringList filters;
    for (const auto& [label, extensions] : choices)
        filters.append(NameFilter(label, extensions));
    auto showing = Show({false, SaveFile, filters, startFolder, suggestedFile});
    co_return (co_await std::move(showing)).value(0);
}

SharedTask<QString> QuickFilePickerFacade::PickFolder(QString startFolder)
{
    // Show reads neither the file mode nor the filters for a folder, so both are left blank.
    auto showing = Show({true, 0, {}, startFolder, {}});
    co_return (co_await std::move(showing)).value(0);
}

} // namespace Kestrova::Services
