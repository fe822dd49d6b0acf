#pragma once

#include "Kv.Shared.Foundation/Qml/BindingTable.h"
#include "Kv.Shared.Types/Framework/EventConnection.h"

#include <QHash>
#include <QObject>
#include <QPointer>
#include <QQmlPropertyMap>
#include <QString>
#include <QVariant>

#include <memory>

namespace Kestrova::Shared::Foundation::Qml {

// Any view model as QML sees it: each entry of its binding table is a
// property of this object under the entry's name. The code-behind of a view
// creates one and hands it to the view:
//
//   auto* bridge = new ViewModelBridge(viewModel, view);
//   component.createWithInitialProperties({{"viewModel", QVariant::fromValue<QObject*>(bridge)}});
//
//   Text { text: viewModel.Title }
//   TextField { onEditingFinished: viewModel.Title = text }
//
// PropertyChanged of the view model refreshes the named entry (an empty name
// refreshes all of them); QML writes go through the setter and the property
// then holds what the getter answers. Commands are CommandBridge objects,
// child view models bridges of their own, lists ObservableListModels, each
// replaced when its getter answers another object. The bridge keeps its view
// model alive, and its child objects end before it lets the view model go.
// Errors of getters and setters are logged, never thrown into QML.
//
//   ListView { model: viewModel.Pages; delegate: Text { text: model.number } }
class ViewModelBridge : public QQmlPropertyMap
{
    Q_OBJECT

public:
    template <typename TViewModel>
    explicit ViewModelBridge(std::shared_ptr<TViewModel> viewModel, QObject* parent = nullptr)
        : ViewModelBridge(BoundViewModel::From(std::move(viewModel)), parent)
    {
    }

    // Throws ArgumentNullException ("viewModel") for an empty view model.
    explicit ViewModelBridge(BoundViewModel viewModel, QObject* parent = nullptr);
    ~ViewModelBridge() override;

    const BoundViewModel& ViewModel() const { return _viewModel; }

    // A bridge as its view model's shared_ptr; any other value as it is.
    static QVariant Unwrap(const QVariant& value);

protected:
    QVariant updateValue(const QString& key, const QVariant& input) override;

private:
    void OnPropertyChanged(const QString& name);
    void Refresh(const BindingEntry& entry);
    void RefreshCommand(const BindingEntry& entry);
    void RefreshViewModel(const BindingEntry& entry);
    void RefreshList(const BindingEntry& entry);
    void Replace(const QString& name, QObject* child);
    // Sets a key, or keeps it for the first batch while the bridge is made.
    void Put(const QString& name, const QVariant& value);

    BoundViewModel _viewModel;
    QHash<QString, const BindingEntry*> _entries;
    // The command or view model each child object stands for.
    QHash<QString, const void*> _childTargets;
    QHash<QString, QPointer<QObject>> _children;
    Types::Framework::EventConnection _propertyChanged;
    // The first values, while the constructor gathers them.
    QVariantHash* _initial = nullptr;
};

} // namespace Kestrova::Shared::Foundation::Qml
