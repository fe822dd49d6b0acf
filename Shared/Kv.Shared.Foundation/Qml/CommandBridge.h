#pragma once

#include "Kv.Shared.Foundation/Qml/BindingTable.h"
#include "Kv.Shared.Types/Framework/EventConnection.h"

#include <QObject>
#include <QVariant>

namespace Kestrova::Shared::Foundation::Qml {

// A command as QML sees it:
//
//   Button { enabled: viewModel.SaveCommand.enabled; onClicked: viewModel.SaveCommand.execute() }
//
// enabled is canExecute without a parameter and follows CanExecuteChanged;
// a binding on canExecute(parameter) re-reads it when it also reads enabled.
// A view-model bridge passed as the parameter arrives as its view model.
// Errors of the command are logged, never thrown into QML.
class CommandBridge : public QObject
{
    Q_OBJECT
    Q_PROPERTY(bool enabled READ enabled NOTIFY canExecuteChanged)

public:
    explicit CommandBridge(BoundCommand command, QObject* parent = nullptr);
    ~CommandBridge() override;

    Q_INVOKABLE bool canExecute(const QVariant& parameter = QVariant());
    Q_INVOKABLE void execute(const QVariant& parameter = QVariant());

    bool enabled() { return canExecute(); }
    ICommand* Command() const { return _command.Command; }

signals:
    void canExecuteChanged();

private:
    BoundCommand _command;
    Types::Framework::EventConnection _canExecuteChanged;
};

} // namespace Kestrova::Shared::Foundation::Qml
