#pragma once

#include "Kv.App/_Kestrova.UI-CleanMe/Container/Tool/ToolSection/SaturationValueControl.h"

#include "Kv.Shared.Services.UI/Controls/TemplatedControl.h"
#include "Kv.Shared.Types/Color/ColorComponents.h"

#include <QColor>
#include <QPointF>
#include <QPointer>

namespace Kestrova::Controls {

// A handle over the saturation/value plane: pointer input on the selection
// area moves it and sets S and V as it goes; the release commits
// DelayedColor. The handle's translation stays inside the area, while the
// input's desired point is not clamped, so a drag that leaves the area
// holds the handle on the edge until the pointer comes back. UI thread only.
class SaturationValuePicker : public Shared::Services::Controls::TemplatedControl
{
    Q_OBJECT
    Q_PROPERTY(double h READ H WRITE SetH NOTIFY hChanged)
    Q_PROPERTY(double s READ S WRITE SetS NOTIFY sChanged)
    Q_PROPERTY(double v READ V WRITE SetV NOTIFY vChanged)
    Q_PROPERTY(QColor delayedColor READ QmlDelayedColor WRITE SetQmlDelayedColor NOTIFY delayedColorChanged)
    Q_PROPERTY(QVariant thumbStyle READ ThumbStyle WRITE SetThumbStyle NOTIFY thumbStyleChanged)
    Q_PROPERTY(QPointF handleTranslation READ HandleTranslation NOTIFY handleTranslationChanged)

public:
    using ColorComponents = Shared::Types::Color::ColorComponents;

    static constexpr const char* PartSelectionArea = "PART_SelectionArea";
    static constexpr const char* PartSelectionHandle = "PART_SelectionHandle";
    static constexpr const char* PartSaturationValueControl = "PART_SaturationValueControl";

    explicit SaturationValuePicker(QQuickItem* parent = nullptr);
    // The template goes first, so its bindings never see a missing control.
    ~SaturationValuePicker() override;

    static void Register();

    double H() const { return _h; }
    void SetH(double value);
    double S() const { return _s; }
    void SetS(double value);
    double V() const { return _v; }
    void SetV(double value);
    ColorComponents DelayedColor() const { return _delayedColor; }
    // Writes only on a real change.
    void SetDelayedColor(ColorComponents value);
    QVariant ThumbStyle() const { return _thumbStyle; }
    void SetThumbStyle(const QVariant& value);

    // The handle's render translation in the selection area.
    QPointF HandleTranslation() const { return _translation; }
    QQuickItem* SelectionArea() const { return _selectionArea; }
    SaturationValueControl* Plane() const { return _saturationValueControl; }

    // DelayedColor from H, S and V to the nearest step.
    void SetDelayedColour();

    // Input on the selection area, in its coordinates (the steps a press,
    // a drag and a release make).
    void OnPointerPressed(QPointF position);
    void OnManipulationStarted(QPointF position);
    void OnManipulationDelta(QPointF translation);
    void OnPointerReleased();

Q_SIGNALS:
    void hChanged();
    void sChanged();
    void vChanged();
    void delayedColorChanged();
    void thumbStyleChanged();
    void handleTranslationChanged();

protected:
    void OnApplyTemplate() override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QColor QmlDelayedColor() const;
    void SetQmlDelayedColor(const QColor& value);

    void MoveSelector(QPointF point);
    void UpdateColorFromSelection();
    void SyncFromSaturationValue();
    void SyncHue();
    void SetTranslation(QPointF value);

    double _h = 0, _s = 0, _v = 0;
    ColorComponents _delayedColor;
    QVariant _thumbStyle;
    QPointF _translation;
    QPointF _desiredTranslation;
    QPointF _lastGlobal;
    bool _transformLock = false;
    bool _pressed = false;

    QPointer<QQuickItem> _selectionArea;
    QPointer<QQuickItem> _selectionHandle;
    QPointer<SaturationValueControl> _saturationValueControl;
};

} // namespace Kestrova::Controls
