/*
 * Turns a tool, its number and a few flags into visual states and accessibility data for one
 * templated toolbar button. Each setter returns early on an equal value; otherwise it stores the
 * value and signals, and those tied to a state group then choose its state. The tool and the
 * display number feed shared rules that decide which parts show. OnApplyTemplate runs those rules
 * too, since a default that was never changed has passed through no setter.
 */
#include "Kv.App/Controls/Toolbar/ToolbarItem.h"

#include "Kv.App/Controls/Toolbar/ToolIcon.h"
#include "Kv.App/Converters/EnumLocalizeConverter.h"
#include "Kv.Shared.Canvas.Tools.Model/KvPdfToolTypeExtensions.h"

#include <QtQml/qqml.h>

#include <mutex>

namespace Kestrova::Controls::Toolbar {

namespace {

using ItemToolType = Shared::Canvas::Tools::Model::KvPdfToolType;
using Shared::Canvas::Tools::Model::KvPdfToolTypeExtensions;

// Without a number the data is hidden for every tool. With one, the listed tools show it outright
// and the rest only if they have stroke properties, so an Eraser with the number 3 shows it and
// one with no number does not.
bool ShowsToolData(ItemToolType type, const QString& number)
{
    if (number.isEmpty())
        return false;
    switch (type) {
    case ItemToolType::Eraser:
    case ItemToolType::TextInsert:
    case ItemToolType::Callout:
    case ItemToolType::Signature:
    case ItemToolType::SoundInsert:
    case ItemToolType::MarkupLibrary: return true;
    default: return KvPdfToolTypeExtensions::HasStrokeProperties(type);
    }
}

} // namespace

ToolbarItem::ToolbarItem(QQuickItem* parent)
    : TemplatedControl(QUrl(QStringLiteral("qrc:/Kestrova/App/Themes/Generic/ToolbarItem.qml")), parent)
{
    Register();
    // The strip's tools take the keyboard focus.
    setActiveFocusOnTab(true);
    SetAccessibleRole(QAccessible::Button);
    SetAccessibleChecked(false);
    // SetTool ignores a value equal to the default Pan, so without this call an item left on Pan
    // would never be given its name.
    SetAccessibleDefaultName(Converters::EnumLocalizeConverter::Convert(_tool));
}

ToolbarItem::~ToolbarItem()
{
    // The destructor body runs before this class's members are destroyed, so template bindings can
    // still read them while the template is torn down.
    delete TemplateRoot();
}

void ToolbarItem::Register()
{
    static std::once_flag once;
    std::call_once(once, [] {
        ToolIcon::Register();
        qmlRegisterType<ToolbarItem>("Kestrova.Controls", 1, 0, "ToolbarItem");
    });
}

void ToolbarItem::SetIsSelected(bool value)
{
    if (_isSelected == value)
        return;
    _isSelected = value;
    Q_EMIT isSelectedChanged();
    SetAccessibleChecked(value);
    ApplySelectedState();
}

void ToolbarItem::SetIsHorizontal(bool value)
{
    if (_isHorizontal == value)
        return;
    _isHorizontal = value;
    Q_EMIT isHorizontalChanged();
    GoToGroupState(_orientationState, value ? QStringLiteral("Horizontal") : QStringLiteral("Vertical"));
}

void ToolbarItem::SetIsMoreSelected(bool value)
{
    if (_isMoreSelected == value)
        return;
    _isMoreSelected = value;
    Q_EMIT isMoreSelectedChanged();
    ApplyMoreState();
}

void ToolbarItem::SetIsDragging(bool value)
{
    if (_isDragging == value)
        return;
    _isDragging = value;
    Q_EMIT isDraggingChanged();
    GoToGroupState(_dragState, value ? QStringLiteral("Dragging") : QStringLiteral("NotDragging"));
}

void ToolbarItem::SetIsToolLocked(bool value)
{
    if (_isToolLocked == value)
        return;
    _isToolLocked = value;
    Q_EMIT isToolLockedChanged();
    GoToGroupState(_lockState, value ? QStringLiteral("ToolLocked") : QStringLiteral("ToolUnlocked"));
}

void ToolbarItem::SetTool(KvPdfToolType value)
{
    if (_tool == value)
        return;
    _tool = value;
    Q_EMIT toolChanged();
    SetAccessibleDefaultName(Converters::EnumLocalizeConverter::Convert(_tool));
    ApplyToolRule();
}

QString ToolbarItem::ToolName() const
{
    return Converters::EnumLocalizeConverter::Convert(_tool);
}

void ToolbarItem::SetFill(const QColor& value)
{
    if (_fill == value)
        return;
    _fill = value;
    Q_EMIT fillChanged();
}

void ToolbarItem::SetFillOpacity(double value)
{
    if (_fillOpacity == value)
        return;
    _fillOpacity = value;
    Q_EMIT fillOpacityChanged();
}

void ToolbarItem::SetStroke(const QColor& value)
{
    if (_stroke == value)
        return;
    _stroke = value;
    // Both stroke and strokeBrush notify through strokeChanged, so the brush must be worked out
    // before the signal. Only alpha 0 turns white: a red with alpha 0 gives white, a red with
    // alpha 1 stays as it is.
    _strokeBrush = value.alpha() == 0 ? QColor(Qt::white) : value;
    Q_EMIT strokeChanged();
}

// One signal serves both visibility flags. A value written from outside lasts only until the rules
// next run, for example on a new tool or number.
void ToolbarItem::SetToolDataVisible(bool value)
{
    if (_toolDataVisible == value)
        return;
    _toolDataVisible = value;
    Q_EMIT visibilitiesChanged();
}

void ToolbarItem::SetToolPropertiesVisible(bool value)
{
    if (_toolPropertiesVisible == value)
        return;
    _toolPropertiesVisible = value;
    Q_EMIT visibilitiesChanged();
    ApplySelectedState();
}

void ToolbarItem::SetDisplayNumber(const QString& value)
{
    if (_displayNumber == value)
        return;
    _displayNumber = value;
    Q_EMIT displayNumberChanged();
    ApplyNumberRule();
}

void ToolbarItem::OnApplyTemplate()
{
    ApplyToolRule();
    GoToGroupState(_orientationState, _isHorizontal ? QStringLiteral("Horizontal") : QStringLiteral("Vertical"));
    ApplyMoreState();
    GoToGroupState(_lockState, _isToolLocked ? QStringLiteral("ToolLocked") : QStringLiteral("ToolUnlocked"));
}

void ToolbarItem::ApplyToolRule()
{
    // Both flags start as true, so for an item with no number this is the call that first hides
    // the data.
    SetToolDataVisible(ShowsToolData(_tool, _displayNumber));
    SetToolPropertiesVisible(KvPdfToolTypeExtensions::HasEditableProperties(_tool));
}

// The number has no say in whether properties show, so only the data flag is worked out again.
void ToolbarItem::ApplyNumberRule()
{
    SetToolDataVisible(ShowsToolData(_tool, _displayNumber));
}

void ToolbarItem::ApplySelectedState()
{
    // The template binds the parts' visibility to isSelected and
    // toolPropertiesVisible; the state is for its transitions.
    GoToGroupState(_selectionState, _isSelected ? QStringLiteral("Selected") : QStringLiteral("Normal"));
}

void ToolbarItem::ApplyMoreState()
{
    QString state = QStringLiteral("PenSelected");
    // PenSelected is the resting state whatever the tool is. The selected states need both the
    // flag and a tool with editable properties, so setting the flag on a tool without them stays
    // at PenSelected.
    if (_isMoreSelected && KvPdfToolTypeExtensions::HasEditableProperties(_tool))
        state = _isHorizontal ? QStringLiteral("MoreSelectedHorizontal") : QStringLiteral("MoreSelectedVertical");
    GoToGroupState(_moreState, state);
}

void ToolbarItem::GoToGroupState(QString& field, const QString& state)
{
    // The field is written first, so SelectionState and MoreState report the rule's choice
    // whatever GoToState does with it. There is no equality check: a repeated choice is sent
    // again.
    field = state;
    GoToState(state, true);
}

} // namespace Kestrova::Controls::Toolbar
