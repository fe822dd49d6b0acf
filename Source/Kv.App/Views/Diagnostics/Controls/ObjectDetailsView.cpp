/*
 * Shows an object's described properties and enumeration setters as rows in a QML item. SetData
 * swaps the object, rebuilds the rows and subscribes to its notifications. From then on a change
 * notice is posted to the UI thread and refreshes one row, while a choice made in QML comes back
 * by row number and calls the matching setter. Row numbers therefore have to agree between the
 * item and the lists kept here.
 */
#include "Kv.App/Views/Diagnostics/Controls/ObjectDetailsView.h"

#include "Kv.Shared.Diagnostics/Guard.h"
#include "Kv.Shared.Diagnostics/InvalidOperationException.h"
#include "Kv.Shared.Services/Threading/IThreadDispatcher.h"
#include "Kv.Shared.Services.UI/Controls/RetiredItem.h"

#include <QQmlComponent>

namespace Kestrova::Views::Diagnostics::Controls {

ObjectDetailsView::ObjectDetailsView(QQmlEngine& engine,
                                     std::shared_ptr<Shared::Services::Threading::IThreadDispatcher> threadDispatcher,
                                     QQuickItem* parentItem)
    : _threadDispatcher(std::move(threadDispatcher)), _alive(std::make_shared<ObjectDetailsView*>(this))
{
    Shared::Diagnostics::Guard::IsNotNull(_threadDispatcher, "threadDispatcher");
    QQmlComponent component(&engine,
                            QUrl(QStringLiteral("qrc:/Kestrova/App/Views/Diagnostics/Controls/ObjectDetailsView.qml")));
    QObject* created = component.create();
    // Null both when loading failed and when the root isn't a QQuickItem; in the second case the
    // object exists and has to be deleted.
    _item = qobject_cast<QQuickItem*>(created);
    if (!_item) {
        delete created;
        throw Shared::Diagnostics::InvalidOperationException(QStringLiteral("The object inspector did not load: ") +
                                                             component.errorString());
    }
    // Keeps the QML engine's garbage collector from deleting the item while this class still uses
    // it.
    QQmlEngine::setObjectOwnership(_item, QQmlEngine::CppOwnership);
    if (parentItem) {
        // The visual parent puts the item in the scene; the QObject parent below governs its
        // lifetime.
        _item->setParentItem(parentItem);
        _item->setParent(parentItem);
    }
    // The signal is declared in QML, so there is no C++ member to point to and the string form is
    // needed. A mismatch shows up only at run time.
    connect(_item, SIGNAL(choiceMade(int, int)), this, SLOT(OnChoiceMade(int, int)));
}

ObjectDetailsView::~ObjectDetailsView()
{
    *_alive = nullptr;
    _propertyChanged = {};
    Shared::Services::Controls::RetireItem(_item);
}

void ObjectDetailsView::SetData(InspectedObject data)
{
    // Setting the same object again keeps the rows and the remembered choices.
    if (data.Object == _data.Object && data.Descriptor == _data.Descriptor)
        return;
    // The old object is held until OnDataChanged returns, so its subscription is dropped while it
    // still exists.
    const InspectedObject old = std::exchange(_data, std::move(data));
    OnDataChanged(old);
}

void ObjectDetailsView::OnDataChanged(const InspectedObject&)
{
    _propertyChanged = {};
    CreateDynamicContent();
    if (_data && _data.Descriptor->Notifier) {
        // A null notifier is allowed: the rows are shown but don't update by themselves.
        if (auto* notifier = _data.Descriptor->Notifier(_data.Object.get())) {
            _propertyChanged = notifier->PropertyChanged.Subscribe([this](const QString& name) { OnPropertyChanged(name); });
        }
    }
}

void ObjectDetailsView::CreateDynamicContent()
{
    // Without an object the rows stay as they were.
    if (!_data)
        return;
    QMetaObject::invokeMethod(_item, "clear");
    _rows.clear();
    _setters.clear();
    // One count runs through both kinds of row. Three properties and two setters give rows 0 to 2
    // and 3 to 4, so the first setter answers to row 3.
    int row = 0;
    for (const auto& property : _data.Descriptor->Properties) {
        const QString text = ObjectDescriptor::ReadText(property, _data.Object.get());
        QMetaObject::invokeMethod(_item, "addTextRow", Q_ARG(QVariant, row), Q_ARG(QVariant, property.Name),
                                  Q_ARG(QVariant, text));
        _rows.push_back({row, property.Name, property.Name, text, {}});
        ++row;
    }
    for (const auto& setter : _data.Descriptor->Setters) {
        QMetaObject::invokeMethod(_item, "addChoiceRow", Q_ARG(QVariant, row), Q_ARG(QVariant, setter.Name),
                                  Q_ARG(QVariant, setter.Choices));
        _rows.push_back({row, setter.Name, {}, {}, setter.Choices});
        // -1 stands for no choice made yet, so a first pick of choice 0 still counts as a change.
        _setters.push_back({row, &setter, -1});
        ++row;
    }
}

std::vector<ObjectDetailsView::Row> ObjectDetailsView::Rows() const
{
    return _rows;
}

void ObjectDetailsView::OnChoiceMade(int row, int choice)
{
    OnSelectionChanged(row, choice);
}

void ObjectDetailsView::OnSelectionChanged(int row, int choice)
{
    for (auto& setter : _setters) {
        if (setter.Row != row)
            continue;
        if (setter.Current == choice || choice < 0 || choice >= setter.Setter->Choices.size() || !_data)
            return;
        // Recorded before the call, so the same choice arriving again while the setter runs is
        // dropped.
        setter.Current = choice;
        setter.Setter->Invoke(_data.Object.get(), choice);
        return;
    }
}

void ObjectDetailsView::OnPropertyChanged(const QString& name)
{
    // Any thread: the row is refreshed later, on the UI thread.
    _threadDispatcher->FireOnUIAndForget(
        std::function<void()>([alive = std::weak_ptr(_alive), name] {
            // Two tests: the lock fails once the view is gone, and the pointer inside is null from
            // the start of its destructor.
            if (auto view = alive.lock(); view && *view)
                (*view)->Refresh(name);
        }),
        Shared::Services::Threading::UIPriority::Normal, false);
}

void ObjectDetailsView::Refresh(const QString& name)
{
    if (!_data || name.isEmpty())
        return;
    for (auto& row : _rows) {
        // Setter rows have an empty ValueName and never match, since an empty name was turned away
        // above.
        if (row.ValueName != name)
            continue;
        for (const auto& property : _data.Descriptor->Properties) {
            if (property.Name != name)
                continue;
            // Goes through ReadText again, so masking and the handling of failing getters apply to
            // updates as well.
            row.ValueText = ObjectDescriptor::ReadText(property, _data.Object.get());
            QMetaObject::invokeMethod(_item, "setValueText", Q_ARG(QVariant, name), Q_ARG(QVariant, row.ValueText));
            return;
        }
    }
}

} // namespace Kestrova::Views::Diagnostics::Controls
