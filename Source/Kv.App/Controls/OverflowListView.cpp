/*
 * Fills a panel with elements for the first items of a list, plus one that tells how many more
 * there are. The list is either a plain copy or a shared change-notifying one, and ReplaceItems is
 * the single place where it is swapped. SetData clears the panel and builds it again from scratch;
 * it runs on a new list, a change in the followed list, a new total count and once the template
 * supplies the panel. InsertElement puts each element in front of the earlier ones, so the order
 * of insertion is the reverse of the order in the panel.
 */
#include "Kv.App/Controls/OverflowListView.h"

#include <QQmlContext>
#include <QQmlEngine>

namespace Kestrova::Controls {

OverflowListView::OverflowListView(QQuickItem* parent)
    : TemplatedControl(QUrl(QStringLiteral("qrc:/Kestrova/App/Themes/Generic/OverflowListView.qml")), parent)
{
}

void OverflowListView::SetItems(const QVariantList& value)
{
    ReplaceItems(value, nullptr);
}

void OverflowListView::SetItems(std::shared_ptr<ObservableList> value)
{
    ReplaceItems(std::nullopt, std::move(value));
}

void OverflowListView::ClearItems()
{
    ReplaceItems(std::nullopt, nullptr);
}

// At most one argument holds a list, and the other source is reset with it; both empty means no
// list at all.
void OverflowListView::ReplaceItems(std::optional<QVariantList> plain, std::shared_ptr<ObservableList> observable)
{
    // The old list's subscription goes whether or not the template exists,
    // and a new change-notifying list is followed from now on even before
    // there is a panel to show it in.
    _subscription.Disconnect();
    // SetData returns early when there is no list, so the old elements have to go here.
    ClearPanel();
    _plain = std::move(plain);
    _observable = std::move(observable);
    if (_observable)
        _subscription = _observable->CollectionChanged.Subscribe([this](const auto&) { SetData(); });
    Q_EMIT itemsChanged();
    SetData();
}

void OverflowListView::SetMaxElements(int value)
{
    _maxElements = value;
    Q_EMIT maxElementsChanged();
}

void OverflowListView::SetItemsCount(int value)
{
    if (_itemsCount == value)
        return;
    _itemsCount = value;
    Q_EMIT itemsCountChanged();
    SetData();
}

void OverflowListView::OnApplyTemplate()
{
    _panel = GetTemplateChild<QQuickItem>(QStringLiteral("PART_Panel"));
    SetData();
}

void OverflowListView::SetData()
{
    if (!_panel || (!_plain && !_observable))
        return;
    ClearPanel();
    const int count = _observable ? _observable->Count() : static_cast<int>(_plain->size());
    const int maxElements = MaxElements();
    // With a limit of 2, an ItemsCount of 5 and the list a, b, c, this inserts a, b and then "3+",
    // and the panel reads "3+", b, a. The overflow number comes from ItemsCount, not from the
    // length of the list.
    for (int i = 0; i < maxElements && i < count; ++i)
        InsertElement(_itemsTemplate, _observable ? _observable->At(i) : _plain->at(i));
    if (_itemsCount > maxElements)
        InsertElement(_overflowTemplate, QStringLiteral("%1+").arg(_itemsCount - maxElements));
}

void OverflowListView::ClearPanel()
{
    if (!_panel)
        return;
    const QList<QQuickItem*> children = _panel->childItems();
    for (QQuickItem* child : children) {
        // Deletion waits for the event loop, so the element is detached now; otherwise it would
        // still be among the panel's children when new ones are inserted.
        child->setParentItem(nullptr);
        child->deleteLater();
    }
}

void OverflowListView::InsertElement(QQmlComponent* component, const QVariant& dataContext)
{
    QQuickItem* element = nullptr;
    if (component && component->isReady()) {
        QQmlContext* context = qmlContext(this);
        if (!context)
            context = component->engine()->rootContext();
        QObject* created = component->beginCreate(context);
        element = qobject_cast<QQuickItem*>(created);
        if (element) {
            // Set between beginCreate and completeCreate, so the item's data is there before its
            // completion handlers run.
            element->setProperty("dataContext", dataContext);
            component->completeCreate();
        } else if (created) {
            // A creation that was begun has to be completed, even for an object that is no item
            // and is dropped at once.
            component->completeCreate();
            delete created;
        }
    }
    // A missing or unready component, or one that makes no item, still gives an empty element that
    // carries the data.
    if (!element) {
        element = new QQuickItem();
        element->setProperty("dataContext", dataContext);
    }
    // The QObject parent owns the element, while the parent item only places it in the scene; both
    // are needed.
    element->setParent(_panel);
    const QList<QQuickItem*> children = _panel->childItems();
    element->setParentItem(_panel);
    if (!children.isEmpty())
        element->stackBefore(children.first());
}

} // namespace Kestrova::Controls
