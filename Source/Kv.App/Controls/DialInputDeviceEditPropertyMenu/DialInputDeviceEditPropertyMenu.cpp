/*
 * Keeps a dial's menu entries for thickness, opacity and grid overlay in step with the current
 * tool and document, and turns rotations into new values. OnToolChanged and ApplyDocumentRule add
 * or remove entries through Enable and Disable. The items' events come back through OnUiThread to
 * OnRotated and OnSelectionChanged. Selecting an entry builds its read-out, still invisible, and a
 * rotation updates and shows it. At most one read-out exists, described by _currentVisual,
 * _currentStoryboard and _selectedProperty together. Entries can be added only once a view model
 * is set.
 */
#include "Kv.App/Controls/DialInputDeviceEditPropertyMenu/DialInputDeviceEditPropertyMenu.h"

#include "Kv.App/Controls/DialInputDeviceEditPropertyMenu/DialInputDeviceEditPropertyMenuVisuals.h"

#include "Kv.Shared.Canvas.Tools.Model/KvPdfTool.h"
#include "Kv.Shared.Diagnostics/Logging/Logger.h"
#include "Kv.Shared.Services/Localization/Localizer.h"
#include "Kv.Shared.Types/Numerics/NumericExtensions.h"

#include <QEasingCurve>
#include <QPauseAnimation>
#include <QPropertyAnimation>
#include <QSequentialAnimationGroup>
#include <QThread>

#include <algorithm>
#include <cmath>

namespace Kestrova::Controls {

namespace {

using Shared::Canvas::Tools::Model::KvPdfToolType;
using Shared::Types::Numerics::NumericExtensions;
using Shared::Types::Numerics::ProportionF;
using Shared::Types::Numerics::UFloat;
namespace Visuals = DialInputDeviceEditPropertyMenuVisuals;

// Halves go to the even neighbour, as the platform's rounding does.
double RoundDialValueToEven(double value, int decimals)
{
    // With one decimal, 2.25 scales to 22.5, goes to the even 22 and comes back as 2.2.
    const double scale = std::pow(10.0, decimals);
    return std::nearbyint(value * scale) / scale;
}

// What the dial can change for a tool. Nothing stands for a listed tool without such a value,
// Unknown for a type the switch below does not list.
enum class DialToolAction { ThicknessAndOpacity, Thickness, Opacity, Nothing, Unknown };

DialToolAction DialActionFor(KvPdfToolType type)
{
    // There is no default label, so a compiler that checks switches can point out a newly added
    // tool type.
    switch (type) {
    case KvPdfToolType::Pen1:
    case KvPdfToolType::Pen2:
    case KvPdfToolType::ShapeArrow:
    case KvPdfToolType::ShapeEllipse:
    case KvPdfToolType::ShapeLine:
    case KvPdfToolType::ShapeRectangle:
    case KvPdfToolType::LaserPen:
    case KvPdfToolType::ShapePolygon:
    case KvPdfToolType::ShapeRectangleCloud:
    case KvPdfToolType::MeasureLinear:
    case KvPdfToolType::MeasureAreaRectangle:
    case KvPdfToolType::MeasureAreaPolygon:
    case KvPdfToolType::ShapePolyLine:
    case KvPdfToolType::MeasureLinearPolyLine:
    case KvPdfToolType::HighlightPen:
        return DialToolAction::ThicknessAndOpacity;
    case KvPdfToolType::Eraser:
        return DialToolAction::Thickness;
    case KvPdfToolType::TextHighlight:
    case KvPdfToolType::TextSquiggly:
    case KvPdfToolType::TextUnderline:
    case KvPdfToolType::TextStrikeout:
        return DialToolAction::Opacity;
    case KvPdfToolType::Signature:
    case KvPdfToolType::TextInsert:
    case KvPdfToolType::Pan:
    case KvPdfToolType::ImageInsertFromCamera:
    case KvPdfToolType::ImageInsertFromFile:
    case KvPdfToolType::TextSelect:
    case KvPdfToolType::RectangleSelect:
    case KvPdfToolType::NoteInsert:
    case KvPdfToolType::SoundInsert:
    case KvPdfToolType::Bookmark:
    case KvPdfToolType::TextReviewEraser:
    case KvPdfToolType::Link:
    case KvPdfToolType::MeasureCalibration:
    case KvPdfToolType::LassoSelect:
    case KvPdfToolType::Callout:
    case KvPdfToolType::PageSelection:
    case KvPdfToolType::AreaSelection:
    case KvPdfToolType::Snapshot:
    case KvPdfToolType::MarkupLibrary:
    case KvPdfToolType::Redaction:
    case KvPdfToolType::TextRedaction:
        return DialToolAction::Nothing;
    }
    return DialToolAction::Unknown;
}

} // namespace

DialInputDeviceEditPropertyMenu::DialInputDeviceEditPropertyMenu(QQuickItem* parent) : QQuickItem(parent)
{
    // The item lies over the canvas only to show read-outs, so it takes no mouse or touch input
    // from what is below.
    setEnabled(false);
    setAcceptedMouseButtons(Qt::NoButton);
    setAcceptTouchEvents(false);
}

DialInputDeviceEditPropertyMenu::~DialInputDeviceEditPropertyMenu()
{
    // Cut first, so that no tool change can add entries while they are being removed.
    _toolsChanged.Disconnect();
    // The dial's menu keeps no entries of a menu that is gone.
    DisableThickness();
    DisableOpacity();
    DisableGridOverlay();
    RemoveCurrentVisual();
}

void DialInputDeviceEditPropertyMenu::SetDelegate(std::shared_ptr<IDialInputDeviceEditPropertyMenuDelegate> value)
{
    if (_delegate == value)
        return;
    _delegate = std::move(value);
    // Having a delegate counts as having a document here; OnDocumentChanged applies the same rule
    // later.
    ApplyDocumentRule(_delegate != nullptr);
}

void DialInputDeviceEditPropertyMenu::SetViewModel(std::shared_ptr<DialInputDeviceEditPropertyMenuViewModel> value)
{
    // The old model's tool changes must not reach this menu any more. Setting a model adds no
    // entries by itself; they come with the next tool change, document or delegate.
    _toolsChanged.Disconnect();
    _viewModel = std::move(value);
    if (!_viewModel)
        return;
    // The pointer turns null when the item is destroyed, so a late notification is dropped.
    QPointer<DialInputDeviceEditPropertyMenu> self(this);
    _toolsChanged = _viewModel->CanvasModelUI()->PropertyChanged.Subscribe([self](const QString& name) {
        if (self && name == QLatin1String("CurrentTool"))
            self->OnToolChanged();
    });
}

// Runs the work at once on the item's own thread and queues it there from any other, so callers
// must capture the values they need rather than count on reading them later.
void DialInputDeviceEditPropertyMenu::OnUiThread(std::function<void()> work)
{
    if (QThread::currentThread() == thread())
        work();
    else
        QMetaObject::invokeMethod(this, std::move(work), Qt::QueuedConnection);
}

void DialInputDeviceEditPropertyMenu::OnToolChanged()
{
    // Posts the whole method again instead of passing the tool along, so the tool is read when the
    // queued call runs and is the current one by then.
    if (QThread::currentThread() != thread()) {
        QMetaObject::invokeMethod(this, [this] { OnToolChanged(); }, Qt::QueuedConnection);
        return;
    }
    if (!_viewModel)
        return;
    const auto tool = _viewModel->CanvasModelUI()->CurrentTool();
    if (!tool) {
        // The grid overlay entry stays, as it does not depend on a tool.
        DisableThickness();
        DisableOpacity();
        return;
    }
    switch (DialActionFor(tool->Type())) {
    case DialToolAction::ThicknessAndOpacity:
        // Both entries are offered, but only thickness is selected.
        EnableThickness(true);
        EnableOpacity(false);
        break;
    case DialToolAction::Thickness:
        EnableThickness(true);
        break;
    case DialToolAction::Opacity:
        EnableOpacity(true);
        break;
    case DialToolAction::Nothing:
        // A tool without thickness or opacity: entries left behind would
        // write both into it.
        DisableThickness();
        DisableOpacity();
        break;
    case DialToolAction::Unknown:
        Shared::Diagnostics::Logging::Logger::Write(
            Shared::Diagnostics::Logging::SeverityLevel::Error,
            QStringLiteral("Unhandled tool type %1").arg(static_cast<int>(tool->Type())));
        break;
    }
}

// Only whether the pointer is null matters; the document itself is not read.
void DialInputDeviceEditPropertyMenu::OnDocumentChanged(const void* document)
{
    ApplyDocumentRule(document != nullptr);
}

void DialInputDeviceEditPropertyMenu::ApplyDocumentRule(bool hasDocument)
{
    if (!hasDocument) {
        DisableOpacity();
        DisableThickness();
        DisableGridOverlay();
        return;
    }
    OnToolChanged();
    // Added without selecting it, so the selection OnToolChanged has just made stands.
    EnableGridOverlay(false);
}

// Every type other than opacity and thickness leads to the grid overlay entry,
// PropertyType::Unknown included.
DialInputDeviceEditPropertyMenu::Entry& DialInputDeviceEditPropertyMenu::EntryOf(PropertyType type)
{
    switch (type) {
    case PropertyType::Opacity:
        return _opacity;
    case PropertyType::Thickness:
        return _thickness;
    default:
        return _gridOverlay;
    }
}

bool DialInputDeviceEditPropertyMenu::HasEntry(PropertyType type) const
{
    // EntryOf returns a writable entry for the other callers; the cast is only used for reading
    // here.
    return const_cast<DialInputDeviceEditPropertyMenu*>(this)->EntryOf(type).item != nullptr;
}

void DialInputDeviceEditPropertyMenu::EnableThickness(bool select)
{
    Enable(PropertyType::Thickness, QStringLiteral("Thickness"), select);
}

void DialInputDeviceEditPropertyMenu::EnableOpacity(bool select)
{
    Enable(PropertyType::Opacity, QStringLiteral("Opacity"), select);
}

void DialInputDeviceEditPropertyMenu::EnableGridOverlay(bool select)
{
    Enable(PropertyType::GridOverlay, QStringLiteral("GridOverlay"), select);
}

void DialInputDeviceEditPropertyMenu::DisableThickness()
{
    Disable(PropertyType::Thickness);
}

void DialInputDeviceEditPropertyMenu::DisableOpacity()
{
    Disable(PropertyType::Opacity);
}

void DialInputDeviceEditPropertyMenu::DisableGridOverlay()
{
    Disable(PropertyType::GridOverlay);
}

// Can be called again for an entry that exists: the item and its subscriptions are kept and only
// the selection is applied, so repeated tool changes add no duplicates.
void DialInputDeviceEditPropertyMenu::Enable(PropertyType type, const QString& key, bool select)
{
    if (!_viewModel)
        return;
    const auto& dial = _viewModel->DialInputDeviceService();
    Entry& entry = EntryOf(type);
    if (!entry.item) {
        auto item = dial->AddMenuItem(static_cast<int>(type),
                                      Shared::Services::Localization::Localizer::LocalizeByKeyOrDefault(key));
        // The entry stays empty, so the next call tries to add the item again.
        if (!item)
            return;
        QPointer<DialInputDeviceEditPropertyMenu> self(this);
        entry.rotated = item->Rotated.Subscribe([self, type](IMenuItem&, Angle rotation) {
            // Checked here and again inside the queued work, because the menu may be destroyed
            // between the two.
            if (self)
                self->OnUiThread([self, type, rotation] {
                    if (self)
                        self->OnRotated(type, rotation);
                });
        });
        // The handler is stored in the item's own event, so a shared pointer in it would keep the
        // item alive for good.
        std::weak_ptr<IMenuItem> weak = item;
        entry.selected = item->IsSelectedChanged.Subscribe([self, type, weak] {
            const auto held = weak.lock();
            if (!self || !held)
                return;
            // Read before the change of thread, so the queued work handles the state that belonged
            // to this event.
            const bool isSelected = held->IsSelected();
            self->OnUiThread([self, type, isSelected] {
                if (self)
                    self->OnSelectionChanged(type, isSelected);
            });
        });
        entry.item = std::move(item);
    }
    // Selecting comes last, so a selection event raised by this call finds the handlers connected
    // and the entry filled.
    if (select)
        dial->TrySelectMenuItem(entry.item);
}

void DialInputDeviceEditPropertyMenu::Disable(PropertyType type)
{
    Entry& entry = EntryOf(type);
    if (!entry.item)
        return;
    // Disconnected before the item is removed, so that its removal cannot call back into this
    // menu.
    entry.rotated.Disconnect();
    entry.selected.Disconnect();
    // The entry is emptied before the service is called, so a nested Disable for the same type
    // returns at its first check.
    auto item = std::move(entry.item);
    entry.item.reset();
    // Its read-out goes with it.
    if (_selectedProperty == type)
        RemoveCurrentVisual();
    if (_viewModel)
        _viewModel->DialInputDeviceService()->RemoveMenuItem(item);
}

void DialInputDeviceEditPropertyMenu::OnRotated(PropertyType type, Angle rotation)
{
    const Entry& entry = EntryOf(type);
    // A rotation queued before the entry was disabled can still arrive here and is dropped.
    if (!entry.item)
        return;
    switch (type) {
    case PropertyType::Thickness:
        OnThicknessRotated(entry.item->Resolution(), rotation);
        break;
    case PropertyType::Opacity:
        OnOpacityRotated(entry.item->Resolution(), rotation);
        break;
    default:
        OnGridOverlayRotated(rotation);
        break;
    }
}

void DialInputDeviceEditPropertyMenu::OnThicknessRotated(Angle resolution, Angle rotation)
{
    const auto tool = _viewModel ? _viewModel->CanvasModelUI()->CurrentTool() : nullptr;
    if (!tool) {
        DisableThickness();
        return;
    }
    // One degree stands for 0.1 of thickness, so a resolution of 5 degrees gives a step of 0.5.
    const float step = static_cast<float>(resolution.Degrees() * 0.1);
    const double delta = rotation.Degrees() * 0.1;
    double value = NumericExtensions::SnapTo(tool->Thickness(), UFloat(step)).Value();
    // A positive rotation lowers the value: from a snapped 2.5, a turn of 5 degrees gives 2 and
    // one of -5 gives 3. Rounding removes the floating-point remainder.
    value = RoundDialValueToEven(value - delta, 1);
    // Clamped after rounding, so the thickness never reaches zero or passes 20.
    value = std::clamp(value, 0.1, 20.0);
    const UFloat thickness(static_cast<float>(value));
    tool->SetThickness(thickness);
    // The cast gives null when there is no read-out or it belongs to another property, so only a
    // matching one is updated.
    if (auto* visual = qobject_cast<Visuals::ThicknessVisual*>(_currentVisual.data()))
        visual->SetThicknessValue(thickness);
    ShowVisual();
}

void DialInputDeviceEditPropertyMenu::OnOpacityRotated(Angle resolution, Angle rotation)
{
    const auto tool = _viewModel ? _viewModel->CanvasModelUI()->CurrentTool() : nullptr;
    if (!tool) {
        DisableOpacity();
        return;
    }
    const float step = static_cast<float>(resolution.Degrees() * 0.01);
    const double delta = rotation.Degrees() * 0.01;
    // One degree stands for 0.01 here, and a resolution above 100 degrees would make a step over
    // 1, hence the clamp. From a snapped 0.5, a turn of -10 degrees gives 0.6.
    double value = NumericExtensions::SnapTo(tool->Opacity(), ProportionF(std::clamp(step, 0.0f, 1.0f))).Value();
    value = RoundDialValueToEven(value - delta, 2);
    // The lower bound keeps the tool from becoming fully transparent.
    value = std::clamp(value, 0.05, 1.0);
    const ProportionF opacity(static_cast<float>(value));
    tool->SetOpacity(opacity);
    if (auto* visual = qobject_cast<Visuals::OpacityVisual*>(_currentVisual.data()))
        visual->SetOpacityValue(opacity);
    ShowVisual();
}

void DialInputDeviceEditPropertyMenu::OnGridOverlayRotated(Angle rotation)
{
    if (!_delegate) {
        DisableGridOverlay();
        return;
    }
    // Shown before the range check, so the read-out also appears when the list's end stops the
    // change.
    ShowVisual();
    const auto modes = _delegate->GetPageOverlayModes();
    const auto index = modes.indexOf(_delegate->GetSelectedOverlayMode());
    const double radians = rotation.Radians();
    // Only the direction counts: an event moves by one mode at most, however far the dial turned.
    // A positive rotation goes to the earlier mode.
    const int sign = radians < 0 ? -1 : (radians > 0 ? 1 : 0);
    const auto next = index - sign;
    // The list does not wrap around. If the selected mode is not in it, index is -1, and only a
    // negative rotation leads on, to the first mode.
    if (next < 0 || next >= modes.size())
        return;
    _delegate->SelectOverlayMode(modes[next]);
    if (auto* visual = qobject_cast<Visuals::GridOverlayVisual*>(_currentVisual.data()))
        visual->SetSelectedMode(modes[next]);
}

void DialInputDeviceEditPropertyMenu::OnSelectionChanged(PropertyType type, bool isSelected)
{
    if (!isSelected) {
        // When another entry was selected in the meantime, its read-out must survive this late
        // deselection.
        if (_selectedProperty == type)
            RemoveCurrentVisual();
        return;
    }
    QQuickItem* visual = nullptr;
    switch (type) {
    case PropertyType::Thickness:
        visual = new Visuals::ThicknessVisual();
        break;
    case PropertyType::Opacity:
        visual = new Visuals::OpacityVisual();
        break;
    default:
        visual = new Visuals::GridOverlayVisual();
        break;
    }
    UpdateSelection(type, visual);
}

void DialInputDeviceEditPropertyMenu::UpdateSelection(PropertyType type, QQuickItem* visual)
{
    RemoveCurrentVisual();
    // Stays invisible until the first rotation calls ShowVisual.
    visual->setOpacity(0);
    // The first parent owns the object, while the parent item places it in the scene; both are
    // needed.
    visual->setParent(this);
    visual->setParentItem(this);
    // Centred over the canvas.
    visual->setPosition({(width() - visual->width()) / 2, (height() - visual->height()) / 2});
    _currentVisual = visual;
    _selectedProperty = type;

    // Full for the hold, then eased out; the visual stays transparent after.
    auto* storyboard = new QSequentialAnimationGroup(visual);
    auto* show = new QPropertyAnimation(visual, "opacity");
    show->setDuration(0);
    show->setStartValue(1.0);
    show->setEndValue(1.0);
    storyboard->addAnimation(show);
    storyboard->addPause(HoldMilliseconds);
    auto* fade = new QPropertyAnimation(visual, "opacity");
    fade->setDuration(FadeMilliseconds);
    fade->setStartValue(1.0);
    fade->setEndValue(0.0);
    fade->setEasingCurve(QEasingCurve::OutCubic);
    storyboard->addAnimation(fade);
    // The animation is a child of the visual and is deleted with it. It is not started here.
    _currentStoryboard = storyboard;
}

void DialInputDeviceEditPropertyMenu::ShowVisual()
{
    if (!_currentStoryboard)
        return;
    // Each rotation rewinds the animation, so the read-out stays full while the dial keeps turning
    // and fades only after the hold has passed without another turn.
    _currentStoryboard->stop();
    _currentStoryboard->setCurrentTime(0);
    _currentStoryboard->start();
    _currentVisual->setOpacity(1.0);
}

void DialInputDeviceEditPropertyMenu::RemoveCurrentVisual()
{
    if (_currentVisual) {
        // The animation is stopped before its target is deleted.
        if (_currentStoryboard)
            _currentStoryboard->stop();
        _currentVisual->setParentItem(nullptr);
        delete _currentVisual.data();
    }
    // Reset even when nothing was shown, so the three fields always describe the same state.
    _currentVisual = nullptr;
    _currentStoryboard = nullptr;
    _selectedProperty = PropertyType::Unknown;
}

} // namespace Kestrova::Controls
