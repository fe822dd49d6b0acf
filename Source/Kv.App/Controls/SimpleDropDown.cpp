#include "Kv.App/Controls/SimpleDropDown.h"

#include "Kv.Shared.Services.UI/Controls/AccessibleItem.h"

#include <QKeyEvent>

namespace Kestrova::Controls {

SimpleDropDownViewItem::SimpleDropDownViewItem(QVariant item, QQmlComponent* dataTemplate, QObject* parent)
    : ISimpleDropDownViewItem(parent), _item(std::move(item)), _template(dataTemplate)
{
}

void SimpleDropDownViewItem::SetIsSelected(bool value)
{
    if (_isSelected == value)
        return;
    _isSelected = value;
    Q_EMIT isSelectedChanged();
}

SimpleDropDown::SimpleDropDown(QQuickItem* parent)
    : TemplatedControl(QUrl(QStringLiteral("qrc:/Kestrova/App/Themes/Generic/SimpleDropDown.qml")), parent)
{
    setActiveFocusOnTab(true);
    SetAccessibleRole(QAccessible::ComboBox);
}

void SimpleDropDown::keyPressEvent(QKeyEvent* event)
{
    if (!Shared::Services::Controls::AccessibleItem::IsActivationKey(*event)) {
        TemplatedControl::keyPressEvent(event);
        return;
    }
    event->accept();
    ShowFlyout();
}

int SimpleDropDown::Clamp(int value, int min, int max)
{
    if (value < min)
        return min;
    if (value > max)
        return max;
    return value;
}

void SimpleDropDown::SetItemsSource(const QVariantList& value)
{
    _itemsSource = value;
    Q_EMIT itemsSourceChanged();
    OnItemsSourceChanged();
}

QVariantList SimpleDropDown::ItemsAsVariants() const
{
    QVariantList rows;
    for (ISimpleDropDownViewItem* row : _items)
        rows.append(QVariant::fromValue(static_cast<QObject*>(row)));
    return rows;
}

void SimpleDropDown::SetSelectedItemIndex(int value)
{
    if (_selectedItemIndex != value) {
        _selectedItemIndex = value;
        Q_EMIT selectedItemIndexChanged();
    }
    SynchroniseSelectedIndexFromSelectedItemIndex();
}

int SimpleDropDown::ListSelectedIndex() const
{
    return _list ? _list->property("currentIndex").toInt() : -1;
}

void SimpleDropDown::ShowFlyout()
{
    if (_flyout)
        QMetaObject::invokeMethod(_flyout, "open");
}

void SimpleDropDown::OnApplyTemplate()
{
    _root = GetTemplateChild<QQuickItem>(QStringLiteral("PART_Root"));
    _flyout = GetTemplateChild(QStringLiteral("PART_Flyout"));
    if (_flyout && _flyout->metaObject()->indexOfSignal("aboutToShow()") < 0)
        _flyout = nullptr;
    if (_flyout) {
        connect(_flyout, SIGNAL(aboutToShow()), this, SLOT(OnFlyoutOpening()));
        connect(_flyout, SIGNAL(aboutToHide()), this, SLOT(OnFlyoutClosing()));
    }
    _list = GetTemplateChild<QQuickItem>(QStringLiteral("PART_FlyoutList"));
    if (_list && _list->metaObject()->indexOfProperty("currentIndex") < 0)
        _list = nullptr;
    if (_list) {
        connect(_list, SIGNAL(currentIndexChanged()), this, SLOT(OnListSelectionChanged()));
        connect(_list, SIGNAL(countChanged()), this, SLOT(DisableSeparatorRows()));
        DisableSeparatorRows();
    }
    if (_selectedItemIndex != DefaultSelectedItemIndex) {
        SynchroniseSelectedIndexFromSelectedItemIndex();
        SynchroniseIsSelectedOnViewItems();
    }
}

void SimpleDropDown::OnItemsSourceChanged()
{
    // The old rows and separator go only once the template has the new
    // list: its delegates still point at them until then.
    const QList<ISimpleDropDownViewItem*> old = _items;
    SimpleDropDownViewItemSeparator* const oldSeparator = _separator;
    _items.clear();
    _separator = new SimpleDropDownViewItemSeparator(this);
    for (qsizetype i = 0; i < _itemsSource.size(); ++i) {
        if (i > 0)
            _items.append(_separator);
        _items.append(new SimpleDropDownViewItem(_itemsSource.at(i), _flyoutTemplate, this));
    }
    // The template's list follows `items`; the row its reset picks is not a
    // choice, so the bound index survives new items.
    _synchronising = true;
    Q_EMIT itemsChanged();
    _synchronising = false;
    for (ISimpleDropDownViewItem* row : old)
        if (row != oldSeparator)
            row->deleteLater();
    if (oldSeparator)
        oldSeparator->deleteLater();
    SynchroniseSelectedIndexFromSelectedItemIndex();
    SynchroniseIsSelectedOnViewItems();
}

void SimpleDropDown::OnFlyoutOpening()
{
    GoToState(QStringLiteral("FlyoutOpen"), false);
    SynchroniseIsSelectedOnViewItems();
}

void SimpleDropDown::OnFlyoutClosing()
{
    GoToState(QStringLiteral("FlyoutClosed"), false);
}

void SimpleDropDown::DisableSeparatorRows()
{
    if (!_list)
        return;
    auto* content = qvariant_cast<QQuickItem*>(_list->property("contentItem"));
    if (!content)
        return;
    for (QQuickItem* row : content->childItems()) {
        auto* item = qvariant_cast<QObject*>(row->property("row"));
        if (auto* viewItem = qobject_cast<ISimpleDropDownViewItem*>(item); viewItem && viewItem->IsSeparator())
            row->setEnabled(false);
    }
}

void SimpleDropDown::OnListSelectionChanged()
{
    if (_synchronising)
        return;
    const int index = ListSelectedIndex();
    if (index == -1) {
        if (_currentSelectedIndex >= 0 && _currentSelectedIndex < _items.size())
            SetListSelectedIndex(_currentSelectedIndex);
        return;
    }
    // Rows alternate element, separator: row r shows element r / 2.
    const int itemIndex = index / 2;
    if (_selectedItemIndex != itemIndex) {
        _selectedItemIndex = itemIndex;
        Q_EMIT selectedItemIndexChanged();
    }
    SynchroniseSelectedIndexFromSelectedItemIndex();
    SynchroniseIsSelectedOnViewItems();
    _currentSelectedIndex = ListSelectedIndex();
    if (_flyout)
        QMetaObject::invokeMethod(_flyout, "close");
}

void SimpleDropDown::SynchroniseSelectedIndexFromSelectedItemIndex()
{
    if (!_list)
        return;
    const int count = static_cast<int>(_itemsSource.size());
    // An empty source has no row to select; the clamp to 0..-1 names none.
    if (count == 0) {
        _currentSelectedIndex = -1;
        SetListSelectedIndex(-1);
        return;
    }
    SetListSelectedIndex(Clamp(_selectedItemIndex, 0, count - 1) * 2);
}

void SimpleDropDown::SynchroniseIsSelectedOnViewItems()
{
    const int selected = ListSelectedIndex();
    for (int i = 0; i < _items.size(); ++i)
        if (auto* row = qobject_cast<SimpleDropDownViewItem*>(_items.at(i)))
            row->SetIsSelected(i == selected);
}

void SimpleDropDown::SetListSelectedIndex(int index)
{
    if (!_list)
        return;
    _synchronising = true;
    _list->setProperty("currentIndex", index);
    _synchronising = false;
}

} // namespace Kestrova::Controls
