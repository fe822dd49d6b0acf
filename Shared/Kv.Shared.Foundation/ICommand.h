#pragma once

#include "Kv.Shared.Types/Framework/Event.h"

#include <QVariant>

namespace Kestrova::Shared::Foundation {

// What a button, menu entry or key binding runs. The parameter is untyped
// because QML passes it; commands turn it into their own type.
//
// CanExecute and Execute are the untyped entry points of the interface.
// Typed commands declare their own CanExecute and Execute over their
// parameter type, which hide these when the command is used by its class,
// so the untyped forms are reached through an ICommand reference.
class ICommand
{
public:
    virtual ~ICommand() = default;

    bool CanExecute(const QVariant& parameter) { return CanExecuteParameter(parameter); }
    void Execute(const QVariant& parameter) { ExecuteParameter(parameter); }

    // Bound controls ask CanExecute again when it is raised.
    Types::Framework::Event<> CanExecuteChanged;

protected:
    ICommand() = default;
    ICommand(const ICommand&) = delete;
    ICommand& operator=(const ICommand&) = delete;

    virtual bool CanExecuteParameter(const QVariant& parameter) = 0;
    virtual void ExecuteParameter(const QVariant& parameter) = 0;
};

} // namespace Kestrova::Shared::Foundation
