#pragma once

#include "Kv.Shared.Foundation/ICommand.h"
#include "Kv.Shared.Foundation/INotifyPropertyChanged.h"
#include "Kv.Shared.Foundation/Qml/ObservableListModel.h"
#include "Kv.Shared.Foundation/ValueConversion.h"

#include <QList>
#include <QObject>
#include <QString>
#include <QVariant>

#include <concepts>
#include <functional>
#include <memory>
#include <optional>
#include <type_traits>
#include <utility>
#include <vector>

namespace Kestrova::Shared::Foundation::Qml {

struct BindingEntry;

// A command as the bridge holds it; Owner keeps a shared command alive.
struct BoundCommand
{
    std::shared_ptr<void> Owner;
    ICommand* Command = nullptr;
};

// A view model as the bridge holds it, without its type.
struct BoundViewModel
{
    std::shared_ptr<void> Owner;
    void* Object = nullptr;
    INotifyPropertyChanged* Notifier = nullptr;
    const std::vector<BindingEntry>* Entries = nullptr;
    // The view model's shared_ptr in a QVariant: what QML hands to command
    // parameters and property writes in place of the bridge.
    QVariant Self;

    explicit operator bool() const { return Object != nullptr; }

    // Finds the table through TViewModel::Bindings(); a null view model gives
    // an empty BoundViewModel.
    template <typename TViewModel>
    static BoundViewModel From(std::shared_ptr<TViewModel> viewModel);

    // A view model that answers its own binding (a table kept elsewhere, or
    // a derived class behind its base).
    static BoundViewModel From(BoundViewModel viewModel) { return viewModel; }

    // A view model that its owner keeps alive, such as a member of the parent
    // view model; QML hands it on as a plain pointer.
    template <typename TViewModel>
        requires std::derived_from<std::remove_const_t<TViewModel>, INotifyPropertyChanged>
    static BoundViewModel From(TViewModel& viewModel);
};

// One bindable member of a view model.
struct BindingEntry
{
    enum class Kinds { Property, Command, ViewModel, List };

    QString Name;
    Kinds Kind = Kinds::Property;
    std::function<QVariant(void*)> Read;
    // Empty for a read-only property.
    std::function<void(void*, const QVariant&)> Write;
    std::function<BoundCommand(void*)> ReadCommand;
    std::function<BoundViewModel(void*)> ReadViewModel;
    // The list's address, which tells whether the model must be built anew,
    // and the list model over it.
    std::function<const void*(void*)> ReadList;
    std::function<QObject*(void*, QObject* parent)> CreateList;
};

// The members a view model shows to QML, by name. A view model declares its
// table once, in a static Bindings():
//
//   const BindingTable<DocumentViewModel>& DocumentViewModel::Bindings()
//   {
//       static const auto table = BindingTable<DocumentViewModel>()
//           .Property("Title", &DocumentViewModel::Title, &DocumentViewModel::SetTitle)
//           .Property("PageCount", &DocumentViewModel::PageCount)
//           .Command("SaveCommand", &DocumentViewModel::SaveCommand)
//           .ViewModel("Toolbar", &DocumentViewModel::Toolbar)
//           .List("Pages", &DocumentViewModel::Pages, {{"number", [](const Page& p) { return p.Number(); }}});
//       return table;
//   }
//
// Getters and setters are member pointers or callables taking the view
// model. A property's value type is the getter's; QML writes are converted
// to it as command parameters are. Commands are ICommand references or
// shared pointers; child view models are shared pointers to types with their
// own Bindings(), or references to members. Lists are observable lists or
// sets (by reference or shared pointer) shown as an ObservableListModel with
// the given roles ("item", the item itself, when none are given). The view
// model raises PropertyChanged with the same names.
namespace Detail {

// The list a List getter answers, through a shared pointer or not.
template <typename R>
struct ListOf
{
    using Type = R;
};

template <typename L>
struct ListOf<std::shared_ptr<L>>
{
    using Type = std::remove_const_t<L>;
};

} // namespace Detail

template <typename TViewModel>
class BindingTable
{
    template <typename Getter>
    using ListSource =
        typename Detail::ListOf<std::remove_cvref_t<std::invoke_result_t<Getter&, TViewModel&>>>::Type;

public:
    template <typename Getter>
    BindingTable&& Property(QString name, Getter getter) &&
    {
        _entries.push_back({std::move(name), BindingEntry::Kinds::Property, Reader(std::move(getter)), {}, {}, {}});
        return std::move(*this);
    }

    template <typename Getter, typename Setter>
    BindingTable&& Property(QString name, Getter getter, Setter setter) &&
    {
        using Value = std::remove_cvref_t<std::invoke_result_t<Getter&, TViewModel&>>;
        auto write = [setter = std::move(setter)](void* object, const QVariant& input) {
            std::invoke(setter, Of(object), ValueConversion::ConvertType<Value>(input));
        };
        _entries.push_back(
            {std::move(name), BindingEntry::Kinds::Property, Reader(std::move(getter)), std::move(write), {}, {}});
        return std::move(*this);
    }

    template <typename Getter>
    BindingTable&& Command(QString name, Getter getter) &&
    {
        auto read = [getter = std::move(getter)](void* object) -> BoundCommand {
            decltype(auto) command = std::invoke(getter, Of(object));
            if constexpr (requires { command.get(); command.use_count(); })
                return {command, command.get()};
            else
                return {nullptr, &static_cast<ICommand&>(command)};
        };
        _entries.push_back({std::move(name), BindingEntry::Kinds::Command, {}, {}, std::move(read), {}});
        return std::move(*this);
    }

    template <typename Getter>
    BindingTable&& ViewModel(QString name, Getter getter) &&
    {
        auto read = [getter = std::move(getter)](void* object) {
            return BoundViewModel::From(std::invoke(getter, Of(object)));
        };
        _entries.push_back({std::move(name), BindingEntry::Kinds::ViewModel, {}, {}, {}, std::move(read)});
        return std::move(*this);
    }

    template <typename Getter>
    BindingTable&& List(QString name, Getter getter,
                        QList<ListModelRole<ListModelItem<ListSource<Getter>>>> roles = {}) &&
    {
        auto source = [getter](void* object) -> const ListSource<Getter>* {
            decltype(auto) list = std::invoke(getter, Of(object));
            if constexpr (requires { list.get(); list.use_count(); })
                return list.get();
            else
                return &list;
        };
        auto read = [source](void* object) -> const void* { return source(object); };
        auto create = [source, roles = std::move(roles)](void* object, QObject* parent) -> QObject* {
            const auto* list = source(object);
            return list ? new ObservableListModel(*list, roles, parent) : nullptr;
        };
        BindingEntry entry{std::move(name), BindingEntry::Kinds::List, {}, {}, {}, {}, std::move(read), std::move(create)};
        _entries.push_back(std::move(entry));
        return std::move(*this);
    }

    const std::vector<BindingEntry>& Entries() const { return _entries; }

private:
    static TViewModel& Of(void* object) { return *static_cast<TViewModel*>(object); }

    template <typename Getter>
    static std::function<QVariant(void*)> Reader(Getter getter)
    {
        return [getter = std::move(getter)](void* object) { return ToVariant(std::invoke(getter, Of(object))); };
    }

    // Enums as their numbers, which is what QML compares them with.
    template <typename T>
    static QVariant ToVariant(const T& value)
    {
        using V = std::remove_cvref_t<T>;
        if constexpr (std::is_same_v<V, QVariant>)
            return value;
        else if constexpr (std::is_enum_v<V>)
            return QVariant::fromValue(static_cast<int>(value));
        else if constexpr (requires { value.has_value(); *value; typename V::value_type; })
            return value.has_value() ? ToVariant(*value) : QVariant();
        else
            return QVariant::fromValue(value);
    }

    std::vector<BindingEntry> _entries;
};

namespace Detail {

// The view model as its table's type, then without a type: a derived view
// model with its base's table is cast before its type is dropped.
template <typename TTable, typename TViewModel>
void* TableObject(TViewModel* object, const BindingTable<TTable>&)
{
    return static_cast<void*>(static_cast<TTable*>(object));
}

} // namespace Detail

template <typename TViewModel>
BoundViewModel BoundViewModel::From(std::shared_ptr<TViewModel> viewModel)
{
    if (!viewModel)
        return {};
    const auto& table = TViewModel::Bindings();
    void* object = Detail::TableObject(viewModel.get(), table);
    auto* notifier = static_cast<INotifyPropertyChanged*>(viewModel.get());
    QVariant self = QVariant::fromValue(viewModel);
    return {std::move(viewModel), object, notifier, &table.Entries(), std::move(self)};
}

template <typename TViewModel>
    requires std::derived_from<std::remove_const_t<TViewModel>, INotifyPropertyChanged>
BoundViewModel BoundViewModel::From(TViewModel& viewModel)
{
    // Bound members may be reached through const getters; QML writes them all the same.
    auto* object = const_cast<std::remove_const_t<TViewModel>*>(&viewModel);
    const auto& table = TViewModel::Bindings();
    return {nullptr, Detail::TableObject(object, table), static_cast<INotifyPropertyChanged*>(object),
            &table.Entries(), QVariant::fromValue(object)};
}

} // namespace Kestrova::Shared::Foundation::Qml
