/*
 * Implements IMenuItem as an entry that can be changed after it is made. Its setters hand the
 * field, the new value and the property's name to the inherited SetProperty, so a new property
 * should follow the same route and pass its own name exactly. The mode is fixed, and sub-entries
 * have no setter.
 */
#pragma once

#include "Kv.DataModel/IMenuItem.h"
#include "Kv.Shared.Foundation/NotifyBase.h"

#include <QString>
#include <QVariant>

namespace Kestrova {

// A context-menu entry: an already localized label, a command kind (its
// icon), the command and its parameter, and sub-entries.
class MenuItem : public Shared::Foundation::NotifyBase, public IMenuItem
{
public:
    MenuItem() = default;

    Enumerations::MenuMode Mode() const override { return Enumerations::MenuMode::Trigger; }

    Enumerations::CommandType Type() const override { return _type; }
    void SetType(Enumerations::CommandType value) { SetProperty(_type, value, "Type"); }

    const QString& Label() const { return _label; }
    void SetLabel(const QString& value) { SetProperty(_label, value, "Label"); }

    std::shared_ptr<Shared::Foundation::ICommand> Command() const override { return _command; }
    void SetCommand(std::shared_ptr<Shared::Foundation::ICommand> value) { SetProperty(_command, std::move(value), "Command"); }

    const QVariant& CommandParameter() const { return _commandParameter; }
    void SetCommandParameter(const QVariant& value) { SetProperty(_commandParameter, value, "CommandParameter"); }

    // Gives out the live list: callers add or remove sub-entries directly in it, without passing
    // through SetProperty. The list holds shared pointers, so one sub-entry can belong to several
    // menus.
    Shared::Types::Collections::ObservableCollectionX<std::shared_ptr<IMenuItem>>& Children() override
    {
        return _children;
    }

private:
    Enumerations::CommandType _type = Enumerations::CommandType::None;
    QString _label;
    std::shared_ptr<Shared::Foundation::ICommand> _command;
    QVariant _commandParameter;
    Shared::Types::Collections::ObservableCollectionX<std::shared_ptr<IMenuItem>> _children;
};

} // namespace Kestrova
