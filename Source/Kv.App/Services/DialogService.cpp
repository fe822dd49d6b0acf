/*
 * Shows confirmations by forwarding them to the managed dialog service, and draws the
 * selectable-content dialog itself from a QML component. For the latter, the arguments are packed
 * into one request, a process-wide lock is taken, and the dialog is built on the UI thread in the
 * window found from the service's context. Its task completes when the dialog object is destroyed,
 * not when a button is pressed. Button commands run from the dialog's signals, and their
 * exceptions are logged instead of reaching the caller.
 */
#include "Kv.App/Services/DialogService.h"

#include "Kv.App/Services/Detail/QmlSignalRelay.h"

#include "Kv.Shared.Services.UI/Controls/TemplateEngine.h"
#include "Kv.Shared.Services/Localization/Localizer.h"

#include "Kv.Shared.Diagnostics/Guard.h"
#include "Kv.Shared.Diagnostics/InvalidOperationException.h"
#include "Kv.Shared.Diagnostics/Logging/Logger.h"
#include "Kv.Shared.Types/Async/AsyncLock.h"
#include "Kv.Shared.Types/Async/TaskCompletionSource.h"

#include <QGuiApplication>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>

namespace Kestrova::Services {

using Shared::Diagnostics::Guard;
using Shared::Diagnostics::Logging::Logger;
using Shared::Services::Localization::Localizer;
using Shared::Types::Async::AsyncLock;
using Shared::Types::Async::SharedTask;
using Shared::Types::Async::TaskCompletionSource;

namespace {

// Given to the one- and two-button confirmations; the three-button call passes no width.
constexpr double ContentWidth = 400;

const QUrl SelectableDialogSource(QStringLiteral("qrc:/Kestrova/App/Services/SelectableContentDialog.qml"));

// One selectable-content dialog at a time in the whole process.
AsyncLock<>& SelectableContentLock()
{
    // A function-local static is built on first use, with thread-safe initialisation, and is
    // shared by all DialogService objects, so dialogs of different windows queue behind one
    // another too.
    static AsyncLock<> lock;
    return lock;
}

// Called from signal handlers, where an exception must not travel back through Qt's signal
// delivery, so a failing command is logged and dropped here.
void Run(const IDialogService::Command& command)
{
    // The close button is wired without checking its command, so an empty one has to be accepted.
    if (!command)
        return;
    try {
        command->Execute(QVariant());
    } catch (...) {
        Logger::Write(std::current_exception(), true, QStringLiteral("A dialog command failed"));
    }
}

// The texts and commands of one dialog, owned by value so that they outlive the caller's arguments
// while the call waits for the lock and the UI thread.
struct SelectableDialogRequest
{
    QString Title;
    QString Content;
    QString CloseLabel;
    IDialogService::Command CloseCommand;
    QString PrimaryLabel;
    IDialogService::Command PrimaryCommand;
    QString SecondaryLabel;
    IDialogService::Command SecondaryCommand;
};

// Opens the dialog in window; the task ends when it has closed.
SharedTask<void> OpenSelectableDialog(QQuickWindow* window, const SelectableDialogRequest& request)
{
    // WindowOf gives null when it finds no window; without this check the next line would
    // dereference it.
    if (!window)
        throw Shared::Diagnostics::InvalidOperationException(QStringLiteral("There is no window to show the dialog in."));
    QQmlEngine* engine = Shared::Services::Controls::TemplateEngine::For(window->contentItem());
    QQmlComponent component(engine, SelectableDialogSource);
    // A button needs both a label and a command. A label "Copy" with no command is passed to the
    // dialog as an empty primaryLabel.
    const bool primary = !request.PrimaryLabel.isEmpty() && request.PrimaryCommand;
    const bool secondary = !request.SecondaryLabel.isEmpty() && request.SecondaryCommand;
    // Initial properties are set before the component completes, so its bindings start with these
    // texts.
    QObject* dialog = component.createWithInitialProperties({
        {QStringLiteral("parent"), QVariant::fromValue(window->contentItem())},
        {QStringLiteral("title"), request.Title},
        {QStringLiteral("content"), request.Content},
        {QStringLiteral("closeLabel"), request.CloseLabel},
        {QStringLiteral("primaryLabel"), primary ? request.PrimaryLabel : QString()},
        {QStringLiteral("secondaryLabel"), secondary ? request.SecondaryLabel : QString()},
    });
    // Creation gives null when the QML fails to load or build; errorString then holds the reason.
    if (!dialog)
        throw Shared::Diagnostics::InvalidOperationException(QStringLiteral("Unable to create the dialog: ")
                                                             + component.errorString());
    // Gives the dialog an owner: when the window's content goes, the dialog is deleted with it,
    // which also ends the task below.
    dialog->setParent(window->contentItem());

    TaskCompletionSource<void> closed;
    // Both ways out, dismissal and deletion by the owner, pass through destroyed, so the waiting
    // caller is released in either case.
    QObject::connect(dialog, &QObject::destroyed, [closed] { closed.TrySetResult(); });
    const auto connect = [dialog](const char* signal, std::function<void()> handler) {
        Detail::QmlSignalRelay::Connect(dialog, signal, std::move(handler));
    };
    // The handlers copy the commands, because request is a reference that need not last as long as
    // the dialog.
    connect("closeChosen()", [command = request.CloseCommand] { Run(command); });
    connect("primaryChosen()", [command = request.PrimaryCommand] { Run(command); });
    connect("secondaryChosen()", [command = request.SecondaryCommand] { Run(command); });
    // The dialog is still emitting this signal, so it must be deleted from the event loop and not
    // inside its own handler.
    connect("dismissed()", [dialog] { dialog->deleteLater(); });
    // Opened last, when every handler is connected, so no signal of the open dialog is missed.
    QMetaObject::invokeMethod(dialog, "open");
    return closed.Task();
}

} // namespace

DialogService::DialogService(std::shared_ptr<IUIThreadService> uiThreadService,
                             std::shared_ptr<IManagedDialogService> managedDialogService)
    : _uiThreadService(std::move(uiThreadService)), _managedDialogService(std::move(managedDialogService))
{
    // The members are checked, not the parameters, which have been moved from by now.
    Guard::IsNotNull(_uiThreadService, "uiThreadService");
    Guard::IsNotNull(_managedDialogService, "managedDialogService");
}

SharedTask<void> DialogService::ShowMessageOkOnly(QString title, QString message)
{
    return _managedDialogService->Show1ButtonConfirmation(std::move(title), std::move(message),
                                                          Localizer::Localize(QStringLiteral("Ok")), ContentWidth,
                                                          ManagedDialogTheme::Default, {});
}

SharedTask<bool> DialogService::ShowYesNoConfirmation(QString title, QString message)
{
    // Yes takes the left button's place and No the right one's, as in Show2ButtonConfirmation.
    return _managedDialogService->Show2ButtonConfirmation(
        std::move(title), std::move(message), Localizer::Localize(QStringLiteral("Yes")),
        Localizer::Localize(QStringLiteral("No")), ContentWidth, ManagedDialogTheme::Default, {});
}

SharedTask<bool> DialogService::Show2ButtonConfirmation(QString title, QString message, QString leftButtonLabel,
                                                        QString rightButtonLabel)
{
    return _managedDialogService->Show2ButtonConfirmation(std::move(title), std::move(message),
                                                          std::move(leftButtonLabel), std::move(rightButtonLabel),
                                                          ContentWidth, ManagedDialogTheme::Default, {});
}

SharedTask<std::optional<bool>> DialogService::Show3ButtonConfirmation(QString title, QString message,
                                                                      QString leftButtonLabel,
                                                                      QString middleButtonLabel,
                                                                      QString rightButtonLabel)
{
    // The explicit template argument picks the base class's template over this method. Left gives
    // true, middle gives false and right gives nullopt, so a caller must tell an optional holding
    // false from an empty one.
    return Show3ButtonConfirmation<std::optional<bool>>(std::move(title), std::move(message),
                                                        std::move(leftButtonLabel), std::move(middleButtonLabel),
                                                        std::move(rightButtonLabel), true, false, std::nullopt);
}

SharedTask<void> DialogService::ShowDialogWithSelectableContent(QString title, QString content, QString closeLabel,
                                                                Command closeCommand, QString primaryLabel,
                                                                Command primaryCommand, QString secondaryLabel,
                                                                Command secondaryCommand)
{
    auto request = std::make_shared<SelectableDialogRequest>(SelectableDialogRequest{
        std::move(title), std::move(content), std::move(closeLabel), std::move(closeCommand), std::move(primaryLabel),
        std::move(primaryCommand), std::move(secondaryLabel), std::move(secondaryCommand)});
    // Held in the coroutine until it ends, by an exception as well, so a second caller waits here
    // in the meantime.
    auto releaser = co_await SelectableContentLock().Lock();
    // Read after the wait, so the context is current. It may still be destroyed before the UI
    // thread runs the action; the QPointer then turns null and WindowOf searches the open windows.
    QPointer<QObject> context = _uiThreadService->SynchronizationContext();
    auto showing = _uiThreadService->InvokeAsync(
        IUIThreadService::AsyncAction([request, context] { return OpenSelectableDialog(WindowOf(context), *request); }),
        true);
    co_await std::move(showing);
}

QQuickWindow* DialogService::WindowOf(QObject* context)
{
    // qobject_cast accepts null, so a missing context falls through to the search below.
    if (auto* window = qobject_cast<QQuickWindow*>(context))
        return window;
    // An item that is in no window gives null here, and the search is not tried.
    if (auto* item = qobject_cast<QQuickItem*>(context))
        return item->window();
    for (QWindow* window : QGuiApplication::topLevelWindows()) {
        if (auto* quick = qobject_cast<QQuickWindow*>(window); quick && quick->isVisible())
            return quick;
    }
    return nullptr;
}

} // namespace Kestrova::Services
