#pragma once

#include <QAbstractItemModel>
#include <QItemSelectionModel>
#include <QObject>
#include <QPointer>
#include <QQuickItem>
#include <QVariant>
#include <QtQml/qqml.h>

namespace Kestrova::Behaviors {

// Keeps a list view's selection model and a view model's list of items in
// step, both ways, without echo. An item is a row's first role. The list
// offers its selection as `selectionModel` (an ItemSelectionModel over its
// model); the bound list is a model that can `append` and `remove`. One per
// selector: it lives and ends with it.
class SelectorSelectedItemsHelper : public QObject
{
    Q_OBJECT

public:
    static constexpr int MultipleSelectionMode = 2;
    // Throws ArgumentException when the selector is neither kind of list.
    explicit SelectorSelectedItemsHelper(QQuickItem* selector);

    QAbstractItemModel* TargetCollection() const { return _targetCollection; }
    void SetTargetCollection(QAbstractItemModel* value);
    void ResetSource(QAbstractItemModel* list);
    void AddToSource(const QVariant& item);
    void RemoveFromSource(const QVariant& item);

    static QVariant ItemOf(const QAbstractItemModel* model, int row);

private Q_SLOTS:
    void OnSelectionModelChanged();

private:
    void Subscribe();
    QItemSelectionModel* Selection() const;
    int SourceRowOf(const QVariant& item) const;
    void OnTargetInserted(int first, int last);
    void OnTargetRemoved(int first, int last);
    void OnTargetChanged(int first, int last);
    void OnSourceSelectionChanged(const QItemSelection& selected, const QItemSelection& deselected);
    void SnapshotTarget();

    QPointer<QQuickItem> _sourceListView;
    QPointer<QAbstractItemModel> _targetCollection;
    QVariantList _targetItems; // what the target held before its latest change
    QList<QMetaObject::Connection> _targetConnections;
    QMetaObject::Connection _sourceConnection;
    QMetaObject::Connection _sourceModelConnection;
    bool _ignoreTarget = false;
    bool _ignoreSource = false;
};

// `BindingHelper.selectedItems: model.selection` on a list view.
class BindingHelperAttached : public QObject
{
    Q_OBJECT
    Q_PROPERTY(QObject* selectedItems READ SelectedItems WRITE SetSelectedItems NOTIFY selectedItemsChanged)

public:
    explicit BindingHelperAttached(QObject* element) : QObject(element) {}
    QObject* SelectedItems() const { return _selectedItems; }
    void SetSelectedItems(QObject* value);

Q_SIGNALS:
    void selectedItemsChanged();

private:
    QPointer<QObject> _selectedItems;
};

class BindingHelper : public QObject
{
    Q_OBJECT
    QML_ATTACHED(BindingHelperAttached)

public:
    static BindingHelperAttached* qmlAttachedProperties(QObject* element);
    static QObject* GetSelectedItems(QObject* element);
    // Throws ArgumentException with the selection messages; from markup
    // they arrive as QML errors.
    static void SetSelectedItems(QObject* element, QObject* value);
    static SelectorSelectedItemsHelper* HelperOf(QObject* element);
};

} // namespace Kestrova::Behaviors
