#pragma once

#include "Kv.App/Controls/DocumentViewer/Utilities/EyeDropper/EyeDropper.h"
#include "Kv.Shared.Canvas.Model/Services/Settings/Enums.h"
#include "Kv.Shared.Services.UI/Controls/TemplatedControl.h"
#include "Kv.Shared.Types/Collections/ObservableCollectionX.h"
#include "Kv.Shared.Types/Color/ColorComponents.h"
#include "Kv.Shared.Types/Framework/Event.h"

#include <QColor>
#include <QVariantList>

#include <array>
#include <functional>

namespace Kestrova {

// How the colour was last chosen by other means than a swatch.
enum class LastChangedMethod { None = 0, EyeDropper = 1, Hsv = 2 };

// The one core of the two colour pickers: the live colour (`Color`, every
// step of a gesture) and the committed one (`DelayedColor`, end of a
// gesture), the spectrum's hue, saturation and value kept in step with
// them, the hex text, the swatch list and the counting of how the colour
// was chosen. ColorPicker and ColorPickerPopup differ only in their
// template and the swatch selection. UI thread only.
class ColorPickerBase : public Shared::Services::Controls::TemplatedControl
{
    Q_OBJECT
    Q_PROPERTY(QColor color READ QmlColor WRITE SetQmlColor NOTIFY colorChanged)
    Q_PROPERTY(QColor delayedColor READ QmlDelayedColor WRITE SetQmlDelayedColor NOTIFY delayedColorChanged)
    Q_PROPERTY(double h READ H WRITE SetH NOTIFY hChanged)
    Q_PROPERTY(double s READ S WRITE SetS NOTIFY sChanged)
    Q_PROPERTY(double v READ V WRITE SetV NOTIFY vChanged)
    Q_PROPERTY(bool isPaletteView READ IsPaletteView WRITE SetIsPaletteView NOTIFY isPaletteViewChanged)
    Q_PROPERTY(bool isHighlightMode READ IsHighlightMode WRITE SetIsHighlightMode NOTIFY isHighlightModeChanged)
    Q_PROPERTY(QVariantList availableColors READ QmlAvailableColors NOTIFY availableColorsChanged)
    Q_PROPERTY(QColor hueColor READ HueColor NOTIFY hueColorChanged)

public:
    using ColorComponents = Shared::Types::Color::ColorComponents;
    using CampaignUseCountType = Shared::Canvas::Model::Services::Settings::CampaignUseCountType;
    using UseCounter = std::function<void(CampaignUseCountType)>;

    static const std::array<const char*, 40> _colorStrings;
    static const std::array<const char*, 6> _highlightColorStrings;

    ColorComponents Color() const { return _color; }
    // Writes only on a real change.
    void SetColor(ColorComponents value);
    ColorComponents DelayedColor() const { return _delayedColor; }
    // Writes only on a real change: DelayedColor first, then Color.
    void SetDelayedColor(ColorComponents value);
    double H() const { return _h; }
    void SetH(double value);
    double S() const { return _s; }
    void SetS(double value);
    double V() const { return _v; }
    void SetV(double value);
    bool IsPaletteView() const { return _isPaletteView; }
    void SetIsPaletteView(bool value);
    bool IsHighlightMode() const { return _isHighlightMode; }
    void SetIsHighlightMode(bool value);
    const Shared::Types::Collections::ObservableCollectionX<ColorComponents>& AvailableColors() const
    {
        return _availableColors;
    }
    // The pure hue of the slider's foreground.
    QColor HueColor() const { return _hueColor; }
    // What the hex box shows for the current colour.
    QString HexText() const { return _hexText; }
    LastChangedMethod LastChanged() const { return _lastChangedMethod; }

    // Raised after every change of Color.
    Shared::Types::Framework::Event<ColorPickerBase*> ColorChanged;

    // The 40 palette colours or, in highlighter mode, the six highlighter
    // colours (which also shows the palette view).
    Q_INVOKABLE void UpdateColorPalette(bool isHighlightMode);
    // Commits the spectrum: the hue slider was tapped or let go.
    Q_INVOKABLE void SetDelayedColour();
    Q_INVOKABLE void HueSliderValueChanged(double value);
    // Enter with valid text moves the focus to "FocusSink"; true when it did.
    Q_INVOKABLE bool HexInput_OnKeyDown(int key);
    // Valid text becomes the colour; anything else changes nothing.
    Q_INVOKABLE void HexInput_OnLostFocus();
    void EyeDropper_OnColorSelected(ColorComponents color);
    Q_INVOKABLE void EyeDropper_OnColorSelected(const QColor& color);
    Q_INVOKABLE void PaletteButton_OnClick() { SetIsPaletteView(true); }
    Q_INVOKABLE void SpectrumButton_OnClick() { SetIsPaletteView(false); }

    // The picture the eye dropper picks from (the host window's document
    // view); without one the dropper opens on nothing. Read when the
    // template is applied.
    void SetEyeDropperSource(Controls::EyeDropper::BitmapSource source) { _eyeDropperSource = std::move(source); }
    Controls::EyeDropper* EyeDropper() const { return _eyeDropper; }

    // The settings' use counters by default; tests and hosts may replace it.
    void SetUseCounter(UseCounter counter) { _countUse = std::move(counter); }

    static bool IsValidHexString(const QString& text);
    // "#AARRGGBB" in upper case with every "#FF" removed.
    static QString HexTextOf(ColorComponents color);
    struct Hsv {
        double Hue = 0, Saturation = 0, Value = 0;
    };
    static Hsv ToHsv(ColorComponents color);
    // Each channel cut to its integer part; throws ArgumentOutOfRangeException
    // ("hue") for a hue outside 0 to 360.
    static ColorComponents FromHsvTruncating(double hue, double saturation, double value, double alpha);
    // Three digits doubled or six, opaque.
    static ColorComponents FromHexText(const QString& text);

    // Write-backs of the template's parts: a call, not an assignment, so
    // a host's binding of the property stays.
    Q_INVOKABLE void WriteColor(const QColor& value) { SetColor(FromQColor(value)); }
    Q_INVOKABLE void WriteDelayedColor(const QColor& value) { SetDelayedColor(FromQColor(value)); }
    Q_INVOKABLE void WriteH(double value) { SetH(value); }
    Q_INVOKABLE void WriteS(double value) { SetS(value); }
    Q_INVOKABLE void WriteV(double value) { SetV(value); }

    static QColor ToQColor(ColorComponents color);
    static ColorComponents FromQColor(const QColor& color);

Q_SIGNALS:
    void colorChanged();
    void delayedColorChanged();
    void hChanged();
    void sChanged();
    void vChanged();
    void isPaletteViewChanged();
    void isHighlightModeChanged();
    void availableColorsChanged();
    void hueColorChanged();

protected:
    ColorPickerBase(QUrl defaultTemplate, QQuickItem* parent);
    // The template goes first, so its bindings never see a missing control.
    ~ColorPickerBase() override;

    void OnApplyTemplate() override;
    void OnLoaded() override;
    void OnUnloaded() override;

    // After a spectrum change.
    virtual void OnSpectrumChanged() {}
    // After every change of Color.
    virtual void OnColorAssigned() {}

private:
    QColor QmlColor() const { return ToQColor(_color); }
    void SetQmlColor(const QColor& value) { SetColor(FromQColor(value)); }
    QColor QmlDelayedColor() const { return ToQColor(_delayedColor); }
    void SetQmlDelayedColor(const QColor& value) { SetDelayedColor(FromQColor(value)); }
    QVariantList QmlAvailableColors() const;

    void OnColorChanged(ColorComponents value);
    void SyncFromHSV();
    void SetHexText(const QString& text);

    ColorComponents _color{0, 0, 0, 255};
    ColorComponents _delayedColor;
    double _h = 0, _s = 0, _v = 0;
    bool _isPaletteView = true;
    bool _isHighlightMode = false;
    QColor _hueColor = Qt::red;
    QString _hexText;
    Shared::Types::Collections::ObservableCollectionX<ColorComponents> _availableColors;

    bool _isSpectrumLocked = false;
    LastChangedMethod _lastChangedMethod = LastChangedMethod::None;
    ColorComponents _lastSetColor;
    UseCounter _countUse;
    Controls::EyeDropper::BitmapSource _eyeDropperSource;
    QPointer<Controls::EyeDropper> _eyeDropper;
    Shared::Types::Framework::EventConnection _eyeDropperPicked;
};

} // namespace Kestrova
