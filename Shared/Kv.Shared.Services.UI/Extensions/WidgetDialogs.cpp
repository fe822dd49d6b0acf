#include "Kv.Shared.Services.UI/Extensions/WidgetDialogs.h"

#include "Kv.Shared.Types/Async/TaskCompletionSource.h"

#include <QCoreApplication>
#include <QDialog>
#include <QGuiApplication>
#include <QPointer>
#include <QWindow>

#include <memory>
#include <optional>

namespace Kestrova::Shared::Services::Extensions {

QWindow* WidgetDialogs::OwnerWindow()
{
    if (QWindow* focused = QGuiApplication::focusWindow())
        return focused;
    for (QWindow* window : QGuiApplication::topLevelWindows())
        if (window->isVisible() && window->transientParent() == nullptr && window->type() == Qt::Window)
            return window;
    return nullptr;
}

Types::Async::SharedTask<int> WidgetDialogs::Answer(QDialog& dialog, QWindow* over)
{
    Types::Async::TaskCompletionSource<int> answer;
    QWindow* owner = over ? over : OwnerWindow();
    // The native window exists from here on, so it can belong to the owner
    // (the window manager keeps it above and centred on it).
    dialog.winId();
    QWindow* own = dialog.windowHandle();
    if (owner && own && owner != own) {
        own->setTransientParent(owner);
        dialog.setWindowModality(Qt::WindowModal);
    } else {
        dialog.setWindowModality(Qt::ApplicationModal);
    }
    // The result is handed on from the event queue: the awaiting flow then
    // never runs inside the dialog's own signal.
    auto result = std::make_shared<std::optional<int>>();
    QObject::connect(&dialog, &QDialog::finished, &dialog, [answer, result](int code) {
        *result = code;
        QMetaObject::invokeMethod(
            QCoreApplication::instance(), [answer, code] { answer.TrySetResult(code); }, Qt::QueuedConnection);
    });
    QObject::connect(&dialog, &QObject::destroyed, QCoreApplication::instance(), [answer, result] {
        if (!result->has_value())
            answer.TrySetResult(static_cast<int>(QDialog::Rejected));
    });
    dialog.open();
    return answer.Task();
}

} // namespace Kestrova::Shared::Services::Extensions
