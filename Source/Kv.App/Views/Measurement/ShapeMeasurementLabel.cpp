/*
 * Shows a shape's width and height and lets the user edit them in two text boxes of a QML face.
 * The label service, when there is one, holds which box is being edited, so a label that loads
 * later can take up the focus from it. On load each box's text is kept as a baseline; a commit
 * compares the current text with it and passes a changed text to the registered handler. The
 * number format feeds both the input validator and the test for showing a single value.
 */
#include "Kv.App/Views/Measurement/ShapeMeasurementLabel.h"

#include "Kv.App/Views/Measurement/MeasurementPreviewHelper.h"
#include "Kv.Shared.Canvas/Services/Selection/IMeasurementLabelService.h"
#include "Kv.Shared.Document/DocumentExtensions.h"
#include "Kv.Shared.Document/Markup/IDocumentEllipse.h"
#include "Kv.Shared.Document/Markup/IDocumentLine.h"

#include <cmath>

namespace Kestrova::Views::Measurement {

using ::Kestrova::Shared::Document::DocumentExtensions;
using ::Kestrova::Shared::Document::Data::MeasureType;
using ::Kestrova::Shared::Document::Data::NumberFormatType;

ShapeMeasurementLabel::ShapeMeasurementLabel(bool isEditable, QQuickItem* parent)
    : MeasurementLabelBase(DefaultWidth, DefaultHeight, DefaultCornerRadius)
{
    setParentItem(parent);
    SetIsEditable(isEditable);
    _faceMargin = QMarginsF(6, 2, 6, 2);
    // Parented to the label, so Qt deletes it along with the label.
    _validator = new MeasurementInputValidator(this);
    // The boxes are parts of the face, so it is loaded before they are looked up and given the
    // validator.
    LoadFace(QStringLiteral("ShapeMeasurementLabel.qml"));
    for (auto* box : {WidthTextBox(), HeightTextBox()})
        if (box)
            box->setProperty("validator", QVariant::fromValue(static_cast<QObject*>(_validator)));
}

void ShapeMeasurementLabel::OnPageScaleChanged()
{
    MeasurementLabelBase::OnPageScaleChanged();
    const double s = PageScale();
    _faceMargin = MeasurementPreviewHelper::MultiplyBy(_faceMargin, s);
    if (auto* container = Part("ContainerGrid"))
        container->setProperty("padding", _faceMargin.left());
}

void ShapeMeasurementLabel::SetIsSymmetrical(bool value)
{
    // Stops an unchanged value from raising the signal and waking its bindings.
    if (value == _isSymmetrical)
        return;
    _isSymmetrical = value;
    Q_EMIT isSymmetricalChanged();
}

void ShapeMeasurementLabel::SetDimensions(Shared::Types::Numerics::Length width, Shared::Types::Numerics::Length height,
                                          const std::optional<Shared::Document::Data::DataMeasure>& dataMeasure)
{
    if (!dataMeasure)
        return;
    try {
        const QString w = DocumentExtensions::Convert(*dataMeasure, width, MeasureType::Distance, 0);
        const QString pw = DocumentExtensions::Convert(*dataMeasure, width, MeasureType::Distance, 2);
        _heightText = DocumentExtensions::Convert(*dataMeasure, height, MeasureType::Distance, 0);
        _preciseHeightText = DocumentExtensions::Convert(*dataMeasure, height, MeasureType::Distance, 2);
        // The height properties notify through textsChanged, which this method does not emit
        // itself, so their texts are stored before the width call.
        SetWidthTexts(w, pw);
    } catch (...) {
        // A measure without its lists keeps the texts it had.
    }
}

ShapeMeasurementLabel*
ShapeMeasurementLabel::ConfigureWidthHeightVisibility(const std::shared_ptr<Shared::Document::Elements::IDocumentElement>& shape)
{
    const auto [width, height] = MeasurementPreviewHelper::GetDimensions(shape);
    const double w = width.AsPostScriptPoints();
    const double h = height.AsPostScriptPoints();
    // A line always shows one value. A shape that meets neither condition leaves the flag as it
    // was.
    if (std::dynamic_pointer_cast<Shared::Document::Markup::IDocumentLine>(shape)) {
        SetIsSymmetrical(true);
    } else if (std::dynamic_pointer_cast<Shared::Document::Markup::IDocumentEllipse>(shape) && NumberFormat()
               && NumberFormat()->Precision() > 0) {
        // Sides are compared in points. With a Precision of 100 the tolerance is 0.01, so 100 and
        // 100.005 count as equal; the check for a positive Precision above keeps the division
        // valid.
        if (std::abs(w - h) <= 1.0 / NumberFormat()->Precision())
            SetIsSymmetrical(true);
    }
    return this;
}

ShapeMeasurementLabel* ShapeMeasurementLabel::WithEditingState(const std::shared_ptr<LabelService>& labelService)
{
    StoreService(labelService);
    return this;
}

ShapeMeasurementLabel*
ShapeMeasurementLabel::WithDataNumberFormat(std::optional<Shared::Document::Data::DataNumberFormat> format)
{
    // The validator is served first, because the move below may leave format without its content.
    _validator->SetFormat(format);
    StoreFormat(std::move(format));
    return this;
}

// Commits the box that the service names as being edited. The state is cleared afterwards, so a
// second call does nothing until a box is marked again.
void ShapeMeasurementLabel::ApplyPendingLengthInputChanges()
{
    const auto service = Service();
    if (!service)
        return;
    if (service->EditingState() == InputType::Width)
        DoUpdateWidth();
    else if (service->EditingState() == InputType::Height)
        DoUpdateHeight();
    service->SetEditingState(InputType::None);
}

void ShapeMeasurementLabel::RegisterEditWidthHandler(Shared::Canvas::Model::Selection::UpdateShapeWidthDelegate updateWidth)
{
    _widthHandler = std::move(updateWidth);
}

void ShapeMeasurementLabel::RegisterEditHeightHandler(
    Shared::Canvas::Model::Selection::UpdateShapeHeightDelegate updateHeight)
{
    _heightHandler = std::move(updateHeight);
}

void ShapeMeasurementLabel::Focus(InputType input)
{
    // Edit mode is entered for any input, but the focus moves just for Width and Height.
    SetIsEditing(true);
    if (input == InputType::Width)
        MeasurementPreviewHelper::FocusAndSelectValue(WidthTextBox());
    else if (input == InputType::Height)
        MeasurementPreviewHelper::FocusAndSelectValue(HeightTextBox());
}

void ShapeMeasurementLabel::DoUpdateWidth()
{
    auto* box = WidthTextBox();
    if (!box)
        return;
    const QString text = box->property("text").toString();
    // The baseline is the text read at load, and a commit does not move it. Typing a value and
    // then restoring the loaded text calls no handler.
    if (text != _initialWidthText && _widthHandler)
        _widthHandler(text);
}

void ShapeMeasurementLabel::DoUpdateHeight()
{
    auto* box = HeightTextBox();
    if (!box)
        return;
    const QString text = box->property("text").toString();
    if (text != _initialHeightText && _heightHandler)
        _heightHandler(text);
}

void ShapeMeasurementLabel::EditAndSelect(QQuickItem* box)
{
    SetIsEditing(true);
    MeasurementPreviewHelper::FocusAndSelectValue(box);
}

void ShapeMeasurementLabel::OnWidthTextBoxLoaded()
{
    // The baseline is taken before the focus attempt, which may put the box into editing.
    if (auto* box = WidthTextBox())
        _initialWidthText = box->property("text").toString();
    TryFocusLengthTextBox();
}

void ShapeMeasurementLabel::OnHeightTextBoxLoaded()
{
    if (auto* box = HeightTextBox())
        _initialHeightText = box->property("text").toString();
    TryFocusLengthTextBox();
}

// Uses up a focus request left in the service or in _focusOnLoad. Both load handlers call this,
// and clearing the request keeps the second call from repeating it. Without a service even
// _focusOnLoad is not acted on.
void ShapeMeasurementLabel::TryFocusLengthTextBox()
{
    const auto service = Service();
    if (!service)
        return;
    if (service->EditingState() == InputType::Width)
        EditAndSelect(WidthTextBox());
    else if (service->EditingState() == InputType::Height)
        EditAndSelect(HeightTextBox());
    // The service's state takes precedence; _focusOnLoad is the fallback when that state is None,
    // and is spent once used.
    if (service->EditingState() == InputType::None) {
        if (_focusOnLoad == InputType::Width)
            EditAndSelect(WidthTextBox());
        else if (_focusOnLoad == InputType::Height)
            EditAndSelect(HeightTextBox());
        _focusOnLoad = InputType::None;
    }
    service->SetEditingState(InputType::None);
}

void ShapeMeasurementLabel::OnWidthPointerPressed()
{
    if (IsEditable())
        EditAndSelect(WidthTextBox());
}

void ShapeMeasurementLabel::OnHeightPointerPressed()
{
    if (IsEditable())
        EditAndSelect(HeightTextBox());
}

void ShapeMeasurementLabel::OnLengthTextEdited(QQuickItem* box)
{
    const auto& format = NumberFormat();
    if (!box || !format || format->Units().isNull() || format->Format() == NumberFormatType::Fraction)
        return;
    const QString text = box->property("text").toString();
    // With the units "mm", a text of "12" becomes "12mm". A text that already ends with them is
    // not written again, so a repeated call changes nothing.
    if (!text.endsWith(format->Units()))
        box->setProperty("text", text + format->Units());
}

bool ShapeMeasurementLabel::OnLengthKeyDown(int box, int key)
{
    // Any value other than Width is treated as the height box.
    const bool isWidth = static_cast<InputType>(box) == InputType::Width;
    const auto service = Service();
    const auto setState = [&service](InputType state) {
        if (service)
            service->SetEditingState(state);
    };
    if (key == Qt::Key_Escape) {
        // Clearing the state means a later ApplyPendingLengthInputChanges finds nothing to commit,
        // so the typed text is dropped. Escape is the one key that returns true.
        setState(InputType::None);
        SetIsEditing(false);
        return true;
    }
    // Any other key marks its box as being edited, which is how ApplyPendingLengthInputChanges
    // knows what to commit.
    setState(isWidth ? InputType::Width : InputType::Height);
    if (key == Qt::Key_Return || key == Qt::Key_Enter) {
        isWidth ? DoUpdateWidth() : DoUpdateHeight();
        setState(InputType::None);
    } else if (key == Qt::Key_Tab || key == Qt::Key_Backtab) {
        // Tab and Backtab act alike, since with two boxes the next and the previous are the same
        // one.
        isWidth ? DoUpdateWidth() : DoUpdateHeight();
        // The state names the other box before the focus moves, so a label loading meanwhile with
        // this service would focus that box. The lambda looks the box up when it runs, not now.
        setState(isWidth ? InputType::Height : InputType::Width);
        AfterTabWait([this, isWidth] { MeasurementPreviewHelper::FocusAndSelectValue(isWidth ? HeightTextBox() : WidthTextBox()); });
    }
    return false;
}

} // namespace Kestrova::Views::Measurement
