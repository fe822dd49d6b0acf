/*
 * Shows a line's length and angle, and turns what is typed into them into calls to the registered
 * width and angle handlers. SetDimensions writes the texts, and the face's tap, load and key
 * events come back through the invokable methods. The label service's EditingState is shared
 * between labels: it records which box is in use, so a label created later can reopen the same
 * one. Handlers and any focus request have to be registered before the input or load event that
 * uses them.
 */
#include "Kv.App/Views/Measurement/LineMeasurementLabel.h"

#include "Kv.App/Views/Measurement/MeasurementPreviewHelper.h"
#include "Kv.Shared.Canvas/Services/Selection/IMeasurementLabelService.h"
#include "Kv.Shared.Document/DocumentExtensions.h"

#include <QLocale>

#include <cmath>

namespace Kestrova::Views::Measurement {

using ::Kestrova::Shared::Document::DocumentExtensions;
using ::Kestrova::Shared::Document::Data::MeasureType;

LineMeasurementLabel::LineMeasurementLabel(QQuickItem* parent)
    : MeasurementLabelBase(DefaultWidth, DefaultHeight, DefaultCornerRadius)
{
    // The validator is a QObject child of the label and is freed with it. It exists before the
    // face loads because the width box receives it as a property right after.
    setParentItem(parent);
    _validator = new MeasurementInputValidator(this);
    LoadFace(QStringLiteral("LineMeasurementLabel.qml"));
    if (auto* box = WidthTextBox())
        box->setProperty("validator", QVariant::fromValue(static_cast<QObject*>(_validator)));
}

// LoadFace also calls this, so the view boxes get their margins as soon as the face exists. At
// scale 2 the margins are 4 above and 6 below.
void LineMeasurementLabel::OnPageScaleChanged()
{
    MeasurementLabelBase::OnPageScaleChanged();
    const double s = PageScale();
    for (const char* name : {"_LengthViewBox", "_AngleViewBox"}) {
        if (auto* box = Part(name)) {
            box->setProperty("topMargin", 2 * s);
            box->setProperty("bottomMargin", 3 * s);
        }
    }
}

void LineMeasurementLabel::SetAngleText(const QString& value)
{
    if (value == _angleText)
        return;
    _angleText = value;
    Q_EMIT angleTextChanged();
}

// The angle is shown without its sign and in whole degrees: -44.6° reads "45°". A non-finite angle
// reads as 0.
void LineMeasurementLabel::SetDimensions(Shared::Types::Numerics::Length width, Shared::Types::Numerics::Angle angle,
                                         const std::optional<Shared::Document::Data::DataMeasure>& dataMeasure)
{
    const double degrees = std::abs(angle.Radians() * 57.29577951308232);
    SetAngleText(QLocale().toString(std::isfinite(degrees) ? degrees : 0.0, 'f', 0) + QStringLiteral("°"));
    if (!dataMeasure)
        return;
    try {
        SetWidthTexts(DocumentExtensions::Convert(*dataMeasure, width, MeasureType::Distance, 0),
                      DocumentExtensions::Convert(*dataMeasure, width, MeasureType::Distance, 2));
    } catch (...) {
        // A measure without its lists keeps the texts it had.
    }
}

// A pending Width or Angle state makes the label editable at once; no pending state leaves the
// flag as it was. Focus itself waits for TryFocusLengthTextBox.
LineMeasurementLabel* LineMeasurementLabel::WithEditingState(const std::shared_ptr<LabelService>& labelService)
{
    StoreService(labelService);
    if (labelService) {
        const auto state = labelService->EditingState();
        if (state == InputType::Width || state == InputType::Angle)
            SetIsEditable(true);
    }
    return this;
}

LineMeasurementLabel*
LineMeasurementLabel::WithDataNumberFormat(std::optional<Shared::Document::Data::DataNumberFormat> format)
{
    // The validator takes its format first, because the next line moves the argument away.
    _validator->SetFormat(format);
    StoreFormat(std::move(format));
    return this;
}

// Both boxes are offered, length first. Each handler skips blank text and text equal to what its
// box held at load, so an untouched value is not sent.
void LineMeasurementLabel::ApplyPendingLengthInputChanges()
{
    HandleEditWidth();
    HandleEditAngle();
}

void LineMeasurementLabel::RegisterEditWidthHandler(Shared::Canvas::Model::Selection::UpdateShapeWidthDelegate updateWidth)
{
    _widthHandler = std::move(updateWidth);
}

void LineMeasurementLabel::RegisterEditAngleHandler(Shared::Canvas::Model::Selection::UpdateShapeAngleDelegate updateAngle)
{
    _angleHandler = std::move(updateAngle);
}

// The request is kept until the boxes load, and it counts only if the service has no editing state
// by then. None withdraws an earlier request but does not end editing.
void LineMeasurementLabel::RegisterFocusInputElementOnLoaded(InputType type)
{
    _focusOnLoad = type;
    if (type != InputType::None)
        SetIsEditing(true);
}

void LineMeasurementLabel::Focus(InputType input)
{
    SetIsEditing(true);
    if (input == InputType::Width)
        MeasurementPreviewHelper::FocusAndSelectValue(WidthTextBox());
    else if (input == InputType::Angle)
        MeasurementPreviewHelper::FocusAndSelectValue(AngleTextBox());
}

void LineMeasurementLabel::HandleEditWidth()
{
    const QString text = PreciseWidthText();
    if (text.trimmed().isEmpty() || text == _initialLengthText)
        return;
    const auto [number, units] = MeasurementPreviewHelper::ParseMeasurementText(text);
    if (_widthHandler)
        _widthHandler(number);
}

// The comparison matters because the shown angle is rounded: a line at 44.6° shows "45°", and
// sending that back untouched would turn the line.
void LineMeasurementLabel::HandleEditAngle()
{
    const QString text = _angleText;
    if (text.trimmed().isEmpty() || text == _initialAngleText)
        return;
    const QString t = MeasurementPreviewHelper::TrimChars(text, QStringLiteral("°"));
    // A lone sign or degree mark is a half-typed value and is dropped. "45°" is trimmed to "45"
    // and read by the user's locale; text that is not a finite number never reaches the handler.
    if (t.isEmpty() || t == QStringLiteral("-") || t == QStringLiteral("+"))
        return;
    bool ok = false;
    const double degrees = QLocale().toDouble(t, &ok);
    if (ok && std::isfinite(degrees) && _angleHandler)
        _angleHandler(degrees);
}

// Editing is switched on first, so that face bindings on isEditing have run before the box is
// asked to take focus.
void LineMeasurementLabel::EditAndSelect(QQuickItem* box)
{
    SetIsEditing(true);
    MeasurementPreviewHelper::FocusAndSelectValue(box);
}

void LineMeasurementLabel::OnWidthTextBoxLoaded()
{
    if (auto* box = WidthTextBox())
        _initialLengthText = box->property("text").toString();
    TryFocusLengthTextBox();
}

void LineMeasurementLabel::OnAngleTextBoxLoaded()
{
    if (auto* box = AngleTextBox())
        _initialAngleText = box->property("text").toString();
    TryFocusLengthTextBox();
}

// Runs once for each box at load. The service's state wins over the request stored by
// RegisterFocusInputElementOnLoaded, and without a living service nothing is focused.
void LineMeasurementLabel::TryFocusLengthTextBox()
{
    const auto service = Service();
    if (!service)
        return;
    if (service->EditingState() == InputType::Width)
        EditAndSelect(WidthTextBox());
    else if (service->EditingState() == InputType::Angle)
        EditAndSelect(AngleTextBox());
    if (service->EditingState() == InputType::None) {
        if (_focusOnLoad == InputType::Width)
            EditAndSelect(WidthTextBox());
        else if (_focusOnLoad == InputType::Angle)
            EditAndSelect(AngleTextBox());
        // The request is used up here, otherwise the second box's load would move the focus again.
        _focusOnLoad = InputType::None;
    }
    // Clearing the state makes it a one-time hand-over: if it was Width, the width box's load
    // opens that box and the angle box's load then finds None.
    service->SetEditingState(InputType::None);
}

void LineMeasurementLabel::OnWidthTextTapped()
{
    EditAndSelect(WidthTextBox());
}

void LineMeasurementLabel::OnAngleTextTapped()
{
    EditAndSelect(AngleTextBox());
}

void LineMeasurementLabel::OnWidthPointerPressed()
{
    if (IsEditable())
        OnWidthTextTapped();
}

bool LineMeasurementLabel::OnKeyDownEvent(int box, int key)
{
    // Any value other than Width is treated as the angle box.
    const bool isWidth = static_cast<InputType>(box) == InputType::Width;
    const auto service = Service();
    const auto setState = [&service](InputType state) {
        if (service)
            service->SetEditingState(state);
    };
    if (key == Qt::Key_Return || key == Qt::Key_Enter) {
        isWidth ? HandleEditWidth() : HandleEditAngle();
        setState(InputType::None);
        return false;
    }
    // The value is handed over before focus moves. The state names the box being entered, so a
    // label that replaces this one would open there too.
    if (key == Qt::Key_Tab || key == Qt::Key_Backtab) {
        isWidth ? HandleEditWidth() : HandleEditAngle();
        setState(isWidth ? InputType::Angle : InputType::Width);
        // The target box is looked up when the callback runs, not now. Capturing this is allowed
        // because AfterTabWait drops the callback once the label is gone.
        AfterTabWait([this, isWidth] { MeasurementPreviewHelper::FocusAndSelectValue(isWidth ? AngleTextBox() : WidthTextBox()); });
        return false;
    }
    if (key == Qt::Key_Escape) {
        setState(InputType::None);
        SetIsEditing(false);
        return true;
    }
    // Any other key marks this box as the one in use, which lets a replacement label carry on in
    // it.
    setState(isWidth ? InputType::Width : InputType::Angle);
    return false;
}

} // namespace Kestrova::Views::Measurement
