#pragma once

#include "Kv.App/Views/Measurement/MeasurementLabelBase.h"
#include "Kv.Shared.Types/Numerics/Angle.h"
#include "Kv.Shared.Types/Numerics/Length.h"

namespace Kestrova::Views::Measurement {

class MeasurementInputValidator;

// The length and angle of a line in its page's measure
// (LineMeasurementLabel.qml). A tap on either opens its box; Enter or Tab
// hands the typed value to the handlers the selection registered.
class LineMeasurementLabel final : public MeasurementLabelBase
{
    Q_OBJECT
    Q_PROPERTY(QString angleText READ AngleText WRITE SetAngleText NOTIFY angleTextChanged)

public:
    static constexpr double DefaultWidth = 110;
    static constexpr double DefaultHeight = 28;
    static constexpr double DefaultCornerRadius = 4;

    explicit LineMeasurementLabel(QQuickItem* parent = nullptr);

    const QString& AngleText() const { return _angleText; }
    void SetAngleText(const QString& value);

    // Without a measure only the angle changes.
    void SetDimensions(Shared::Types::Numerics::Length width, Shared::Types::Numerics::Angle angle,
                       const std::optional<Shared::Document::Data::DataMeasure>& dataMeasure);
    LineMeasurementLabel* WithEditingState(const std::shared_ptr<LabelService>& labelService);
    LineMeasurementLabel* WithDataNumberFormat(std::optional<Shared::Document::Data::DataNumberFormat> format);

    double LabelHeight() const override { return DefaultHeight; }
    double LabelWidth() const override { return DefaultWidth; }
    void ApplyPendingLengthInputChanges() override;
    void RegisterEditWidthHandler(Shared::Canvas::Model::Selection::UpdateShapeWidthDelegate updateWidth) override;
    void RegisterEditHeightHandler(Shared::Canvas::Model::Selection::UpdateShapeHeightDelegate) override {}
    void RegisterEditAngleHandler(Shared::Canvas::Model::Selection::UpdateShapeAngleDelegate updateAngle) override;
    void RegisterFocusInputElementOnLoaded(InputType type) override;
    void Focus(InputType input) override;

    // The face's handlers. box is Width or Angle; the key is a Qt::Key; true
    // when the key is handled.
    Q_INVOKABLE bool OnKeyDownEvent(int box, int key);
    Q_INVOKABLE void OnWidthTextTapped();
    Q_INVOKABLE void OnAngleTextTapped();
    Q_INVOKABLE void OnWidthPointerPressed();
    Q_INVOKABLE void OnWidthTextBoxLoaded();
    Q_INVOKABLE void OnAngleTextBoxLoaded();

    QQuickItem* WidthTextBox() const { return Part("_WidthTextBox"); }
    QQuickItem* AngleTextBox() const { return Part("_AngleTextBox"); }
    const MeasurementInputValidator* Validator() const { return _validator; }

Q_SIGNALS:
    void angleTextChanged();

protected:
    void OnPageScaleChanged() override;
    void OnLoaded() override
    {
        OnWidthTextBoxLoaded();
        OnAngleTextBoxLoaded();
    }

private:
    void HandleEditWidth();
    void HandleEditAngle();
    void TryFocusLengthTextBox();
    void EditAndSelect(QQuickItem* box);

    Shared::Canvas::Model::Selection::UpdateShapeWidthDelegate _widthHandler;
    Shared::Canvas::Model::Selection::UpdateShapeAngleDelegate _angleHandler;
    QString _initialAngleText;
    QString _initialLengthText;
    InputType _focusOnLoad = InputType::None;
    QString _angleText;
    MeasurementInputValidator* _validator = nullptr;
};

} // namespace Kestrova::Views::Measurement
