/*
 * Puts one ICommand behind a QObject that QML can query and run. Parameters pass through
 * ViewModelBridge::Unwrap first, so a command receives the view model and not its bridge, and
 * exceptions of the command end in the log here. CanExecuteChanged comes out again as a Qt signal
 * on the bridge's own thread.
 */
#include "Kv.Shared.Foundation/Qml/CommandBridge.h"

#include "Kv.Shared.Diagnostics/Guard.h"
#include "Kv.Shared.Diagnostics/Logging/Logger.h"
#include "Kv.Shared.Foundation/Qml/ViewModelBridge.h"

#include <QThread>

namespace Kestrova::Shared::Foundation::Qml {

using Diagnostics::Logging::Logger;

CommandBridge::CommandBridge(BoundCommand command, QObject* parent) : QObject(parent), _command(std::move(command))
{
    Diagnostics::Guard::IsNotNull(_command.Command, "command");
    _canExecuteChanged = _command.Command->CanExecuteChanged.Subscribe([this] {
        // Views live on their own thread; a change raised elsewhere is passed there.
        if (QThread::currentThread() == thread())
            emit canExecuteChanged();
        else
            QMetaObject::invokeMethod(this, &CommandBridge::canExecuteChanged, Qt::QueuedConnection);
    });
}

// _canExecuteChanged is destroyed before _command, whose Owner may hold the last reference to the
// command.
CommandBridge::~CommandBridge() = default;

bool CommandBridge::canExecute(const QVariant& parameter)
{
    try {
        return _command.Command->CanExecute(ViewModelBridge::Unwrap(parameter));
    } catch (...) {
        // A failing query counts as a refusal, so enabled reads false too.
        Logger::Write(std::current_exception(), false, QStringLiteral("Command can-execute query failed"));
        return false;
    }
}

void CommandBridge::execute(const QVariant& parameter)
{
    try {
        _command.Command->Execute(ViewModelBridge::Unwrap(parameter));
    } catch (...) {
        Logger::Write(std::current_exception(), false, QStringLiteral("Command failed"));
    }
}

} // namespace Kestrova::Shared::Foundation::Qml
