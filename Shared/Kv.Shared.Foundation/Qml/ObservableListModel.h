#pragma once

#include "Kv.Shared.Types/Collections/CollectionChangedEventArgs.h"
#include "Kv.Shared.Types/Framework/EventConnection.h"

#include <QAbstractListModel>
#include <QByteArray>
#include <QList>
#include <QVariant>

#include <functional>
#include <memory>
#include <ranges>
#include <type_traits>

namespace Kestrova::Shared::Foundation::Qml {

// One named value a row shows for its item.
template <typename T>
struct ListModelRole
{
    QByteArray Name;
    std::function<QVariant(const T&)> Value;
};

template <typename Source>
using ListModelItem = std::remove_cvref_t<std::ranges::range_reference_t<const Source&>>;

// Shows an observable list (or set) to QML as a list model:
//
//   ObservableListModel model(viewModel.Items(), {{"title", [](const Item& i) { return i.Title(); }}});
//
// Without roles there is one, "item", holding the item itself. Qt::DisplayRole
// shows the first role. The model keeps its own copy of the items and
// applies each change of the source to it between the matching begin and
// end signals, so views always see a consistent model. A change without a
// usable position (-1, lists of unequal length, indexes outside the rows)
// becomes a reset to the source's content.
//
// The source must change on the model's thread (the UI thread); a change
// from another thread throws InvalidOperationException to the changer. The
// source may be destroyed before the model.
class ObservableListModel : public QAbstractListModel
{
    Q_OBJECT

public:
    template <typename Source>
    explicit ObservableListModel(const Source& source, QList<ListModelRole<ListModelItem<Source>>> roles = {},
                                 QObject* parent = nullptr);
    ~ObservableListModel() override;

    // What every row shows is read again: for values of the items that
    // change without a change of the list.
    void Refresh();

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QHash<int, QByteArray> roleNames() const override;

private:
    class Rows
    {
    public:
        virtual ~Rows() = default;
        virtual int Count() const = 0;
        virtual QVariant Data(int row, int roleIndex) const = 0;
    };
    template <typename T>
    class TypedRows;

    void CheckThread() const;

    std::unique_ptr<Rows> _rows;
    QList<QByteArray> _roleNames;
};

template <typename T>
class ObservableListModel::TypedRows final : public Rows
{
    using Args = Types::Collections::CollectionChangedEventArgs<T>;
    using Action = Types::Collections::NotifyCollectionChangedAction;

public:
    template <typename Source>
    TypedRows(ObservableListModel& model, const Source& source, QList<ListModelRole<T>> roles)
        : _model(model)
        , _roles(std::move(roles))
        , _snapshot([&source] {
            if constexpr (requires { { source.ToList() } -> std::convertible_to<QList<T>>; })
                return QList<T>(source.ToList());
            else
                return QList<T>(source.begin(), source.end());
        })
        , _items(_snapshot())
        , _connection(source.CollectionChanged.Subscribe([this](const Args& e) { Apply(e); }))
    {
    }

    int Count() const override { return static_cast<int>(_items.size()); }
    QVariant Data(int row, int roleIndex) const override { return _roles[roleIndex].Value(_items[row]); }

private:
    void Apply(const Args& e)
    {
        _model.CheckThread();
        const int count = Count();
        switch (e.Action()) {
        case Action::Add: {
            const int first = e.NewStartingIndex();
            const int n = static_cast<int>(e.NewItems().size());
            if (first < 0 || first > count)
                break;
            if (n > 0) {
                _model.beginInsertRows(QModelIndex(), first, first + n - 1);
                for (int i = 0; i < n; ++i)
                    _items.insert(first + i, e.NewItems()[i]);
                _model.endInsertRows();
            }
            return;
        }
        case Action::Remove: {
            const int first = e.OldStartingIndex();
            const int n = static_cast<int>(e.OldItems().size());
            if (first < 0 || first + n > count)
                break;
            if (n > 0) {
                _model.beginRemoveRows(QModelIndex(), first, first + n - 1);
                _items.remove(first, n);
                _model.endRemoveRows();
            }
            return;
        }
        case Action::Replace: {
            const int first = e.NewStartingIndex();
            const int n = static_cast<int>(e.NewItems().size());
            if (first < 0 || n != e.OldItems().size() || first + n > count)
                break;
            if (n > 0) {
                for (int i = 0; i < n; ++i)
                    _items[first + i] = e.NewItems()[i];
                emit _model.dataChanged(_model.index(first), _model.index(first + n - 1));
            }
            return;
        }
        case Action::Move: {
            const int from = e.OldStartingIndex();
            const int to = e.NewStartingIndex();
            const int n = static_cast<int>(e.NewItems().size());
            if (from < 0 || to < 0 || n == 0 || from + n > count || to + n > count)
                break;
            if (from == to)
                return;
            // Qt counts the destination in rows before the move.
            if (!_model.beginMoveRows(QModelIndex(), from, from + n - 1, QModelIndex(), to > from ? to + n : to))
                break;
            const QList<T> moved = _items.mid(from, n);
            _items.remove(from, n);
            for (int i = 0; i < n; ++i)
                _items.insert(to + i, moved[i]);
            _model.endMoveRows();
            return;
        }
        case Action::Reset:
            break;
        }
        _model.beginResetModel();
        _items = _snapshot();
        _model.endResetModel();
    }

    ObservableListModel& _model;
    QList<ListModelRole<T>> _roles;
    std::function<QList<T>()> _snapshot;
    QList<T> _items;
    Types::Framework::EventConnection _connection;
};

template <typename Source>
ObservableListModel::ObservableListModel(const Source& source, QList<ListModelRole<ListModelItem<Source>>> roles,
                                         QObject* parent)
    : QAbstractListModel(parent)
{
    using T = ListModelItem<Source>;
    if (roles.isEmpty())
        roles.append({QByteArrayLiteral("item"), [](const T& item) { return QVariant::fromValue(item); }});
    for (const auto& role : roles)
        _roleNames.append(role.Name);
    _rows = std::make_unique<TypedRows<T>>(*this, source, std::move(roles));
}

} // namespace Kestrova::Shared::Foundation::Qml
