#pragma once

#include "Kv.App/Views/Measurement/MeasurementLabelBase.h"
#include "Kv.Shared.Types/Numerics/Length.h"

namespace Kestrova::Shared::Document::Elements {
class IDocumentElement;
}

namespace Kestrova::Views::Measurement {

class MeasurementInputValidator;

// The width and height of a rectangle or ellipse in its page's measure
// (ShapeMeasurementLabel.qml); one value for a circle or a line. On an
// editable label a press on a value opens its box; Enter or Tab hands the
// typed text to the handlers the selection registered.
class ShapeMeasurementLabel final : public MeasurementLabelBase
{
    Q_OBJECT
    Q_PROPERTY(QString heightText READ HeightText NOTIFY textsChanged)
    Q_PROPERTY(QString preciseHeightText READ PreciseHeightText NOTIFY textsChanged)
    Q_PROPERTY(bool isSymmetrical READ IsSymmetrical WRITE SetIsSymmetrical NOTIFY isSymmetricalChanged)
    Q_PROPERTY(QString toolTip READ ToolTip NOTIFY textsChanged)

public:
    static constexpr double DefaultWidth = 120;
    static constexpr double DefaultHeight = 25;
    static constexpr double DefaultCornerRadius = 4;

    explicit ShapeMeasurementLabel(bool isEditable = false, QQuickItem* parent = nullptr);

    const QString& HeightText() const { return _heightText; }
    const QString& PreciseHeightText() const { return _preciseHeightText; }
    bool IsSymmetrical() const { return _isSymmetrical; }
    void SetIsSymmetrical(bool value);
    QString ToolTip() const { return PreciseWidthText() + QStringLiteral(" x ") + _preciseHeightText; }

    // Without a measure nothing changes.
    void SetDimensions(Shared::Types::Numerics::Length width, Shared::Types::Numerics::Length height,
                       const std::optional<Shared::Document::Data::DataMeasure>& dataMeasure);
    // A line, or an ellipse whose sides differ by at most one step of the
    // number format, shows one value. Set the number format first.
    ShapeMeasurementLabel*
    ConfigureWidthHeightVisibility(const std::shared_ptr<Shared::Document::Elements::IDocumentElement>& shape);
    ShapeMeasurementLabel* WithEditingState(const std::shared_ptr<LabelService>& labelService);
    ShapeMeasurementLabel* WithDataNumberFormat(std::optional<Shared::Document::Data::DataNumberFormat> format);

    double LabelHeight() const override { return DefaultHeight; }
    double LabelWidth() const override { return DefaultWidth; }
    void ApplyPendingLengthInputChanges() override;
    void RegisterEditWidthHandler(Shared::Canvas::Model::Selection::UpdateShapeWidthDelegate updateWidth) override;
    void RegisterEditHeightHandler(Shared::Canvas::Model::Selection::UpdateShapeHeightDelegate updateHeight) override;
    void RegisterEditAngleHandler(Shared::Canvas::Model::Selection::UpdateShapeAngleDelegate) override {}
    void RegisterFocusInputElementOnLoaded(InputType type) override { _focusOnLoad = type; }
    void Focus(InputType input) override;

    // The face's handlers; box is Width or Height, key a Qt::Key.
    Q_INVOKABLE bool OnLengthKeyDown(int box, int key);
    Q_INVOKABLE void OnWidthPointerPressed();
    Q_INVOKABLE void OnHeightPointerPressed();
    Q_INVOKABLE void OnWidthTextBoxLoaded();
    Q_INVOKABLE void OnHeightTextBoxLoaded();
    // Puts the units back at the end of a box whose text lost them.
    Q_INVOKABLE void OnLengthTextEdited(QQuickItem* box);

    QQuickItem* WidthTextBox() const { return Part("_WidthLengthTextBox"); }
    QQuickItem* HeightTextBox() const { return Part("_HeightLengthTextBox"); }
    const MeasurementInputValidator* Validator() const { return _validator; }

Q_SIGNALS:
    void isSymmetricalChanged();

protected:
    void OnPageScaleChanged() override;
    void OnLoaded() override
    {
        OnWidthTextBoxLoaded();
        OnHeightTextBoxLoaded();
    }

private:
    void DoUpdateWidth();
    void DoUpdateHeight();
    void TryFocusLengthTextBox();
    void EditAndSelect(QQuickItem* box);

    Shared::Canvas::Model::Selection::UpdateShapeWidthDelegate _widthHandler;
    Shared::Canvas::Model::Selection::UpdateShapeHeightDelegate _heightHandler;
    QString _initialHeightText;
    QString _initialWidthText;
    InputType _focusOnLoad = InputType::None;
    QString _heightText;
    QString _preciseHeightText;
    bool _isSymmetrical = false;
    MeasurementInputValidator* _validator = nullptr;
};

} // namespace Kestrova::Views::Measurement
