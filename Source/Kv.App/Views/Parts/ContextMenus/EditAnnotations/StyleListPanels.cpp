/*
 * Runs the list panels on plain ints, so that one base class serves several enumerations. The base
 * keeps the offered items, the value and the mixed flag, and derives the selected row from the
 * three after each change. A click is checked against the enumeration's members, stored, and then
 * handed to the subclass's RaiseUserInput, which casts the int back and raises the typed event.
 * Setting a value from code moves the selection but raises no user event.
 */
#include "Kv.App/Views/Parts/ContextMenus/EditAnnotations/StyleListPanels.h"

#include "Kv.App/Views/Parts/ContextMenus/EditAnnotations/StyleListOrder.h"

#include <QPainterPath>

#include <algorithm>

namespace Kestrova::Views::Parts::ContextMenus {

namespace {

// Keeps order and duplicates, so row n of the panel is entry n of the given list.
template <typename E>
QList<int> StyleListNumbers(const QList<E>& values)
{
    QList<int> numbers;
    numbers.reserve(values.size());
    for (const E value : values)
        numbers.append(static_cast<int>(value));
    return numbers;
}

} // namespace

// The members are fixed here and serve to check clicks; they are not the items offered. Until
// SetItems is called the list is empty and no row is selected, whatever the value.
StyleListPanel::StyleListPanel(QList<int> members, bool hasMixed, int value, QObject* parent)
    : QObject(parent), _members(std::move(members)), _hasMixed(hasMixed), _value(value)
{
}

QVariantList StyleListPanel::QmlItems() const
{
    QVariantList items;
    items.reserve(_items.size());
    for (const int item : _items)
        items.append(item);
    return items;
}

void StyleListPanel::SetItems(QList<int> value)
{
    if (value == _items)
        return;
    _items = std::move(value);
    emit itemsChanged();
    // The same value may now sit in another row or in none. This runs after itemsChanged, so
    // listeners can take the new rows before the new index.
    UpdateSelection();
}

void StyleListPanel::SetValue(int value)
{
    if (value == _value)
        return;
    // A value that is not among the items is kept and merely selects nothing; a later SetItems
    // that contains it selects its row.
    _value = value;
    emit valueChanged();
    UpdateSelection();
}

void StyleListPanel::SetIsMultiStyle(bool value)
{
    // Panels built without a mixed flag drop the call, so the flag stays false there.
    if (!_hasMixed || value == _isMultiStyle)
        return;
    _isMultiStyle = value;
    emit isMultiStyleChanged();
    UpdateSelection();
}

void StyleListPanel::UpdateSelection()
{
    // indexOf gives the first match, or -1 when the value is not offered: items 3, 1, 0 with value
    // 1 select row 1, with value 2 no row.
    const int index = _hasMixed && _isMultiStyle ? -1 : static_cast<int>(_items.indexOf(_value));
    if (index == _selectedIndex)
        return;
    _selectedIndex = index;
    emit selectedIndexChanged();
}

QVariant StyleListPanel::Translated(const QVariant& geometry, double dx, double dy) const
{
    if (geometry.metaType() != QMetaType::fromType<QPainterPath>())
        return geometry;
    return QVariant::fromValue(geometry.value<QPainterPath>().translated(dx, dy));
}

void StyleListPanel::OnListViewItemClick(const QVariant& item)
{
    bool isNumber = false;
    const int value = item.toInt(&isNumber);
    const auto type = item.metaType().id();
    // Markup numbers may arrive as doubles, so 2.0 passes as 2 while 2.5 equals no int and is
    // dropped. The text "2" would convert, but its type is refused.
    const bool whole = type == QMetaType::Int || type == QMetaType::LongLong || type == QMetaType::UInt
        || (type == QMetaType::Double && item.toDouble() == value);
    if (!isNumber || !whole || !_members.contains(value))
        return;
    // Clearing the flag brings the selection back even when the clicked value is the one already
    // held, in which case SetValue returns early.
    SetIsMultiStyle(false);
    SetValue(value);
    // Comes last, so subscribers find value and selection up to date.
    RaiseUserInput(_value);
}

StrokeStylePanel::StrokeStylePanel(QObject* parent)
    : StyleListPanel(StyleListOrder::StrokeStyleValues(), true, static_cast<int>(StrokeStyles::None), parent)
{
    // The unsigned order is 0, 1, 2, 3, 4, -1, since -1 reads as 4294967295; reversed it starts
    // with -1 and ends with 0, less the entry for Unknown.
    auto styles = StyleListOrder::Unsigned(StyleListOrder::StrokeStyleValues());
    styles.removeAll(static_cast<int>(StrokeStyles::Unknown));
    std::reverse(styles.begin(), styles.end());
    SetItems(std::move(styles));
}

void StrokeStylePanel::RaiseUserInput(int value)
{
    UserInputTriggeredStrokeStyleChange.Raise(*this, static_cast<::Kestrova::StrokeStyles>(value));
}

LineEndStartStylePanel::LineEndStartStylePanel(QObject* parent)
    : StyleListPanel(StyleListOrder::LineEndStyleValues(), true, 0, parent)
{
    // Value and row coincide for 0 to 9, so row 0 is selected from construction on.
    SetItems(StyleListOrder::Unsigned(StyleListOrder::LineEndStyleValues()));
}

void LineEndStartStylePanel::RaiseUserInput(int value)
{
    UserInputTriggeredLineEndStartStyleChange.Raise(*this, static_cast<LineEndStyle>(value));
}

LineEndEndStylePanel::LineEndEndStylePanel(QObject* parent)
    : StyleListPanel(StyleListOrder::LineEndStyleValues(), true, 0, parent)
{
    SetItems(StyleListOrder::Unsigned(StyleListOrder::LineEndStyleValues()));
}

void LineEndEndStylePanel::RaiseUserInput(int value)
{
    UserInputTriggeredLineEndEndStyleChange.Raise(*this, static_cast<LineEndStyle>(value));
}

// Has no items of its own: the selection stays at -1 until SetBorderStyleItems supplies a list
// holding the value.
BorderStylePanel::BorderStylePanel(QObject* parent)
    : StyleListPanel(StyleListOrder::BorderStyleValues(), false, static_cast<int>(BorderStyle::Undefined), parent)
{
}

void BorderStylePanel::SetBorderStyleItems(const QList<BorderStyle>& value)
{
    SetItems(StyleListNumbers(value));
}

void BorderStylePanel::RaiseUserInput(int value)
{
    UserInputTriggeredBorderStyleChange.Raise(*this, static_cast<BorderStyle>(value));
}

LinePatternStylePanel::LinePatternStylePanel(QObject* parent)
    : StyleListPanel(StyleListOrder::LinePatternValues(), false, 0, parent)
{
}

void LinePatternStylePanel::SetLinePatternItems(const QList<LinePattern>& value)
{
    SetItems(StyleListNumbers(value));
}

void LinePatternStylePanel::RaiseUserInput(int value)
{
    UserInputTriggeredLinePatternChange.Raise(*this, static_cast<LinePattern>(value));
}

HorizontalAlignmentPanel::HorizontalAlignmentPanel(QObject* parent)
    : StyleListPanel(StyleListOrder::ThreeValues(), false, 0, parent)
{
}

void HorizontalAlignmentPanel::SetAlignments(const QList<HorizontalAlignment>& value)
{
    SetItems(StyleListNumbers(value));
}

void HorizontalAlignmentPanel::RaiseUserInput(int value)
{
    UserInputTriggeredHorizontalAlignmentChange.Raise(*this, static_cast<HorizontalAlignment>(value));
}

VerticalAlignmentPanel::VerticalAlignmentPanel(QObject* parent)
    : StyleListPanel(StyleListOrder::ThreeValues(), false, 0, parent)
{
}

void VerticalAlignmentPanel::SetAlignments(const QList<VerticalAlignment>& value)
{
    SetItems(StyleListNumbers(value));
}

void VerticalAlignmentPanel::RaiseUserInput(int value)
{
    UserInputTriggeredVerticalAlignmentChange.Raise(*this, static_cast<VerticalAlignment>(value));
}

} // namespace Kestrova::Views::Parts::ContextMenus
