/*
 * Mirrors a view model into a QQmlPropertyMap, one key per entry name. The constructor reads the
 * entries into a batch and subscribes to PropertyChanged only afterwards; from then on a
 * notification runs through OnPropertyChanged and Refresh, which puts plain values straight into
 * the map and swaps a child object through Replace only when its target's address has changed.
 * Writes from QML come in through updateValue, whose result the map stores. _children and
 * _childTargets share the entry names as keys and have to stay in step.
 */
#include "Kv.Shared.Foundation/Qml/ViewModelBridge.h"

#include "Kv.Shared.Diagnostics/ArgumentNullException.h"
#include "Kv.Shared.Diagnostics/Logging/Logger.h"
#include "Kv.Shared.Foundation/Qml/CommandBridge.h"
#include "Kv.Shared.Foundation/Qml/ObservableListModel.h"

#include <QThread>

namespace Kestrova::Shared::Foundation::Qml {

using Diagnostics::Logging::Logger;
using Diagnostics::Logging::SeverityLevel;

ViewModelBridge::ViewModelBridge(BoundViewModel viewModel, QObject* parent)
    : QQmlPropertyMap(this, parent), _viewModel(std::move(viewModel))
{
    if (!_viewModel)
        throw Diagnostics::ArgumentNullException(QStringLiteral("viewModel"));
    // The entries' first values go in as one batch: each key added on its
    // own rebuilds the map's meta-object, which makes a large view model's
    // bridge cost the square of its entries.
    QVariantHash initial;
    // Put writes to this local while the pointer is set. Refresh catches a getter's exception, so
    // one failing entry is merely absent from the batch; the pointer has to be cleared before the
    // local goes out of scope.
    _initial = &initial;
    for (const BindingEntry& entry : *_viewModel.Entries) {
        // These pointers reach into the table's vector, so the table must outlive the bridge and
        // stay unchanged, as a static one does.
        _entries.insert(entry.Name, &entry);
        Refresh(entry);
    }
    _initial = nullptr;
    insert(initial);
    // A name the map refuses stops the batch: the rest go in one by one, as
    // they would have.
    if (count() < initial.size()) {
        for (auto it = initial.cbegin(); it != initial.cend(); ++it) {
            if (!contains(it.key()))
                insert(it.key(), it.value());
        }
    }
    _propertyChanged = _viewModel.Notifier->PropertyChanged.Subscribe([this](const QString& name) {
        // Views live on their own thread; a change raised elsewhere is passed there.
        if (QThread::currentThread() == thread())
            OnPropertyChanged(name);
        else
            QMetaObject::invokeMethod(this, [this, name] { OnPropertyChanged(name); }, Qt::QueuedConnection);
    });
}

ViewModelBridge::~ViewModelBridge()
{
    // Commands, child bridges and list models point into the view model:
    // they end while it still lives, replaced ones included.
    _propertyChanged.Disconnect();
    // Iterates over a copy, because each delete takes the child out of children(). Left to the
    // QObject destructor, the children would go only after _viewModel had been released.
    const QObjectList owned = children();
    for (QObject* child : owned) {
        if (qobject_cast<CommandBridge*>(child) || qobject_cast<ViewModelBridge*>(child)
            || qobject_cast<ObservableListModel*>(child))
            delete child;
    }
}

QVariant ViewModelBridge::Unwrap(const QVariant& value)
{
    // A null pointer or another QObject, such as a CommandBridge, fails the cast and is returned
    // unchanged.
    if (value.metaType().flags().testFlag(QMetaType::PointerToQObject)) {
        if (const auto* bridge = qobject_cast<const ViewModelBridge*>(value.value<QObject*>()))
            return bridge->_viewModel.Self;
    }
    return value;
}

QVariant ViewModelBridge::updateValue(const QString& key, const QVariant& input)
{
    const BindingEntry* entry = _entries.value(key);
    if (entry == nullptr || entry->Kind != BindingEntry::Kinds::Property || !entry->Write) {
        Logger::Write(SeverityLevel::Warning, QStringLiteral("Property '%1' cannot be set from a view").arg(key));
        // The map stores whatever is returned, so answering the present value makes the refused
        // write leave no trace.
        return value(key);
    }
    try {
        entry->Write(_viewModel.Object, Unwrap(input));
    } catch (...) {
        Logger::Write(std::current_exception(), true, QStringLiteral("Unable to set property '%1'").arg(key));
    }
    try {
        // Read back even after a failed write, so the map shows what the view model really holds:
        // if a setter limits 150 to 100, the key ends up as 100.
        return entry->Read(_viewModel.Object);
    } catch (...) {
        Logger::Write(std::current_exception(), true, QStringLiteral("Unable to read property '%1'").arg(key));
        return value(key);
    }
}

void ViewModelBridge::OnPropertyChanged(const QString& name)
{
    if (name.isEmpty()) {
        for (const BindingEntry& entry : *_viewModel.Entries)
            Refresh(entry);
    } else if (const BindingEntry* entry = _entries.value(name)) {
        Refresh(*entry);
    }
}

void ViewModelBridge::Refresh(const BindingEntry& entry)
{
    try {
        switch (entry.Kind) {
        case BindingEntry::Kinds::Property:
            Put(entry.Name, entry.Read(_viewModel.Object));
            break;
        case BindingEntry::Kinds::Command:
            RefreshCommand(entry);
            break;
        case BindingEntry::Kinds::ViewModel:
            RefreshViewModel(entry);
            break;
        case BindingEntry::Kinds::List:
            RefreshList(entry);
            break;
        }
    } catch (...) {
        Logger::Write(std::current_exception(), true, QStringLiteral("Unable to read property '%1'").arg(entry.Name));
    }
}

void ViewModelBridge::RefreshCommand(const BindingEntry& entry)
{
    BoundCommand command = entry.ReadCommand(_viewModel.Object);
    // A missing key in _childTargets also answers null, so without the contains test a command
    // that is null on first read would look unchanged and its name would never reach the map.
    if (_children.contains(entry.Name) && _childTargets.value(entry.Name) == command.Command)
        return;
    _childTargets.insert(entry.Name, command.Command);
    Replace(entry.Name, command.Command ? new CommandBridge(std::move(command), this) : nullptr);
}

void ViewModelBridge::RefreshViewModel(const BindingEntry& entry)
{
    BoundViewModel child = entry.ReadViewModel(_viewModel.Object);
    if (_children.contains(entry.Name) && _childTargets.value(entry.Name) == child.Object)
        return;
    _childTargets.insert(entry.Name, child.Object);
    // The new bridge reads its own entries at once, so this walks the whole tree of child view
    // models, which must not lead back to a parent.
    Replace(entry.Name, child ? new ViewModelBridge(std::move(child), this) : nullptr);
}

void ViewModelBridge::RefreshList(const BindingEntry& entry)
{
    // Only the address is compared, since changes inside the same list reach views through the
    // model itself. CreateList calls the getter again, so it must keep answering the same list.
    const void* list = entry.ReadList(_viewModel.Object);
    if (_children.contains(entry.Name) && _childTargets.value(entry.Name) == list)
        return;
    _childTargets.insert(entry.Name, list);
    Replace(entry.Name, list ? entry.CreateList(_viewModel.Object, this) : nullptr);
}

void ViewModelBridge::Put(const QString& name, const QVariant& value)
{
    if (_initial)
        _initial->insert(name, value);
    else
        insert(name, value);
}

void ViewModelBridge::Replace(const QString& name, QObject* child)
{
    // QML may still hold the old object until its bindings re-evaluate.
    if (QObject* old = _children.value(name))
        old->deleteLater();
    _children.insert(name, child);
    // A null child is stored as a null QObject pointer, which keeps the key present for QML
    // bindings.
    Put(name, QVariant::fromValue(child));
}

} // namespace Kestrova::Shared::Foundation::Qml
