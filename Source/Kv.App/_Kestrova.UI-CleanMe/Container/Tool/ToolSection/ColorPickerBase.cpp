/*
 * Keeps one colour in step in several forms: live colour, committed colour, hue, saturation and
 * value, and hex text. A write to either colour goes through SetColor to OnColorChanged, which
 * refreshes the rest; a write to H, S or V goes through SyncFromHSV back into SetColor.
 * _isSpectrumLocked stops the two directions from feeding each other, and the setters' equality
 * checks end the remaining recursion. The hex box and eye dropper also enter through SetColor.
 * OnLoaded and OnUnloaded bracket one use and count how the colour was chosen.
 */
#include "Kv.App/_Kestrova.UI-CleanMe/Container/Tool/ToolSection/ColorPickerBase.h"

#include "Kv.DataModel/AppData/App/AppModelApp.h"
#include "Kv.DataModel/AppData/App/Settings/AppSettings.h"
#include "Kv.DataModel/AppData/AppModel.h"
#include "Kv.Shared.Diagnostics/ArgumentOutOfRangeException.h"

#include <QMetaEnum>
#include <QRegularExpression>

#include <algorithm>
#include <cmath>

namespace Kestrova {

namespace {

using ColorComponents = Shared::Types::Color::ColorComponents;

// The counter's key is the enum value's name, or its number as text when the meta-enum has no name
// for it. Without an app model, app or settings nothing is counted.
void CountColourUseInSettings(Shared::Canvas::Model::Services::Settings::CampaignUseCountType type)
{
    const auto instance = AppData::AppModel::Instance();
    if (!instance || !instance->App() || !instance->App()->Settings())
        return;
    using Type = Shared::Canvas::Model::Services::Settings::CampaignUseCountType;
    const char* name = QMetaEnum::fromType<Type>().valueToKey(static_cast<int>(type));
    instance->App()->Settings()->IncrementUseCountByName(name ? QString::fromLatin1(name)
                                                              : QString::number(static_cast<int>(type)));
}

} // namespace

// The order matters: ColorPicker's selected index is a position in this list. The array size is
// also declared in the header, so both must change together.
const std::array<const char*, 40> ColorPickerBase::_colorStrings = {
    "#FFff0000", "#FFc00000", "#FFffc7ce", "#FFf6a2a4", "#FFff00ff", "#FFe8158d", "#FF630231", "#FF800000",
    "#FFffff00", "#FFffc000", "#FFffd55f", "#FFf6901e", "#FFeb7c23", "#FFd16227", "#FFac4d25", "#FF964221",
    "#FF00ff00", "#FF92d050", "#FFc6efce", "#FF00b050", "#FF008000", "#FF1d5a2d", "#FF1d421e", "#FF0a3317",
    "#FF0000ff", "#FF0070c0", "#FFc5f7ff", "#FF00b0f0", "#FF00ffff", "#FF7030a0", "#FF800080", "#FF002060",
    "#FF000000", "#FF323232", "#FF646464", "#FF747474", "#FF969696", "#FFb9b9b9", "#FFd7d7d7", "#FFFFFFFF",
};

const std::array<const char*, 6> ColorPickerBase::_highlightColorStrings = {
    "#FFFFFF00", "#FFFF0000", "#FFFF00FF", "#FF0000FF", "#FF00FFFF", "#FF00FF00",
};

ColorPickerBase::ColorPickerBase(QUrl defaultTemplate, QQuickItem* parent)
    : TemplatedControl(std::move(defaultTemplate), parent), _countUse(&CountColourUseInSettings)
{
    _hexText = HexTextOf(_color);
    UpdateColorPalette(false);
}

ColorPickerBase::~ColorPickerBase()
{
    // Done here because the base destructor runs only after this class's members are gone.
    delete TemplateRoot();
}

void ColorPickerBase::SetColor(ColorComponents value)
{
    // Ends the recursion: when OnColorChanged commits the value, SetDelayedColor calls back here
    // with the same colour.
    if (_color == value)
        return;
    _color = value;
    Q_EMIT colorChanged();
    OnColorAssigned();
    OnColorChanged(value);
}

void ColorPickerBase::SetDelayedColor(ColorComponents value)
{
    if (_delayedColor == value)
        return;
    _delayedColor = value;
    Q_EMIT delayedColorChanged();
    SetColor(value);
}

void ColorPickerBase::SetH(double value)
{
    if (_h == value)
        return;
    _h = value;
    Q_EMIT hChanged();
    SyncFromHSV();
}

void ColorPickerBase::SetS(double value)
{
    if (_s == value)
        return;
    _s = value;
    Q_EMIT sChanged();
    SyncFromHSV();
}

void ColorPickerBase::SetV(double value)
{
    if (_v == value)
        return;
    _v = value;
    Q_EMIT vChanged();
    SyncFromHSV();
}

void ColorPickerBase::SetIsPaletteView(bool value)
{
    if (_isPaletteView == value)
        return;
    _isPaletteView = value;
    Q_EMIT isPaletteViewChanged();
}

void ColorPickerBase::SetIsHighlightMode(bool value)
{
    if (_isHighlightMode == value)
        return;
    _isHighlightMode = value;
    Q_EMIT isHighlightModeChanged();
}

void ColorPickerBase::OnColorChanged(ColorComponents value)
{
    SetHexText(HexTextOf(value));
    // During SyncFromHSV the lock is set, so the committed colour and the HSV values stay as they
    // are. Dragging value to 0 gives black, and deriving HSV from black would reset a hue of 200
    // to 0.
    if (_isSpectrumLocked) {
        ColorChanged.Raise(this);
        return;
    }
    SetDelayedColor(value);
    // SetH, SetS and SetV each call SyncFromHSV; under the lock it returns at once, so
    // half-updated HSV values never become a colour.
    _isSpectrumLocked = true;
    try {
        const Hsv hsv = ToHsv(value);
        HueSliderValueChanged(hsv.Hue);
        SetH(hsv.Hue);
        SetS(hsv.Saturation);
        SetV(hsv.Value);
    } catch (...) {
        // Left set, the lock would make later H, S or V writes leave the colour alone.
        _isSpectrumLocked = false;
        ColorChanged.Raise(this);
        throw;
    }
    _isSpectrumLocked = false;
    ColorChanged.Raise(this);
}

void ColorPickerBase::SyncFromHSV()
{
    if (_isSpectrumLocked)
        return;
    _lastChangedMethod = LastChangedMethod::Hsv;
    _isSpectrumLocked = true;
    try {
        SetColor(ColorComponents::FromHSV(_h, std::clamp(_s, 0.0, 1.0), std::clamp(_v, 0.0, 1.0)));
        _lastSetColor = _color;
    } catch (...) {
        _isSpectrumLocked = false;
        throw;
    }
    _isSpectrumLocked = false;
    // Runs even if the colour did not change, as when saturation moves while value is 0.
    OnSpectrumChanged();
}

void ColorPickerBase::SetDelayedColour()
{
    // A drag moves only Color, so the committed colour is built here from the current HSV values.
    SetDelayedColor(FromHsvTruncating(std::clamp(_h, 0.0, 360.0), _s, _v, 1.0));
}

void ColorPickerBase::HueSliderValueChanged(double value)
{
    // The slider's range keeps the hue inside; a host's stray value must
    // not throw out of a binding.
    const QColor hue = ToQColor(FromHsvTruncating(std::clamp(value, 0.0, 360.0), 1, 1, 1));
    if (hue == _hueColor)
        return;
    _hueColor = hue;
    Q_EMIT hueColorChanged();
}

void ColorPickerBase::UpdateColorPalette(bool isHighlightMode)
{
    // The list is empty while isHighlightModeChanged is emitted; the new swatches are announced by
    // availableColorsChanged. Leaving highlighter mode does not change which view is shown.
    _availableColors.Clear();
    SetIsHighlightMode(isHighlightMode);
    QList<ColorComponents> colours;
    if (isHighlightMode) {
        for (const char* text : _highlightColorStrings)
            colours.append(ColorComponents::FromHex(QString::fromLatin1(text)));
        _availableColors.AddRange(colours);
        SetIsPaletteView(true);
    } else {
        for (const char* text : _colorStrings)
            colours.append(ColorComponents::FromHex(QString::fromLatin1(text)));
        _availableColors.AddRange(colours);
    }
    Q_EMIT availableColorsChanged();
    // Positions in the old list no longer hold, so the selection is looked up again. When called
    // from the base constructor this reaches only the empty base version.
    OnColorAssigned();
}

bool ColorPickerBase::HexInput_OnKeyDown(int key)
{
    auto* input = GetTemplateChild("HexInput");
    if (!input || (key != Qt::Key_Return && key != Qt::Key_Enter))
        return false;
    if (!IsValidHexString(input->property("text").toString()))
        return false;
    auto* sink = GetTemplateChild<QQuickItem>("FocusSink");
    if (!sink)
        return false;
    // No colour is set here: HexInput_OnLostFocus takes the text once the box has lost the focus.
    sink->forceActiveFocus(Qt::OtherFocusReason);
    return true;
}

void ColorPickerBase::HexInput_OnLostFocus()
{
    auto* input = GetTemplateChild("HexInput");
    const QString text = input ? input->property("text").toString() : QString();
    if (IsValidHexString(text))
        SetColor(FromHexText(text));
}

void ColorPickerBase::EyeDropper_OnColorSelected(ColorComponents color)
{
    SetColor(color);
    SetIsPaletteView(false);
    // Recorded after SetColor, so that without a later change OnUnloaded finds the colour equal to
    // _lastSetColor and credits the eye dropper.
    _lastChangedMethod = LastChangedMethod::EyeDropper;
    _lastSetColor = _color;
}

void ColorPickerBase::EyeDropper_OnColorSelected(const QColor& color)
{
    EyeDropper_OnColorSelected(FromQColor(color));
}

void ColorPickerBase::OnApplyTemplate()
{
    // Text set before the template existed was only stored; this puts it into the box.
    SetHexText(_hexText);
    if (auto* host = GetTemplateChild<QQuickItem>("EyeDropperHost"); host && !_eyeDropper) {
        _eyeDropper =
            new Controls::EyeDropper(_eyeDropperSource, Controls::EyeDropper::HandPreference::RightHanded, host);
        _eyeDropper->setSize(host->size());
        _eyeDropperPicked =
            _eyeDropper->ColorSelected.Subscribe([this](QColor colour) { EyeDropper_OnColorSelected(colour); });
    }
}

void ColorPickerBase::OnLoaded()
{
    _lastChangedMethod = LastChangedMethod::None;
    _lastSetColor = _color;
}

void ColorPickerBase::OnUnloaded()
{
    // Nothing is counted if no method was recorded and the colour is still the one seen at load.
    if (_color == _lastSetColor && _lastChangedMethod == LastChangedMethod::None)
        return;
    // A spectrum drag to X followed by a click on swatch Y leaves _lastSetColor at X, so the use
    // counts as FromGrid. A new colour typed as hex lands there too, since it records no method.
    // Without the click, X still matches and Hsv stands.
    if (_color != _lastSetColor)
        _lastChangedMethod = LastChangedMethod::None;
    if (!_countUse)
        return;
    _countUse(CampaignUseCountType::CustomColourPicker);
    switch (_lastChangedMethod) {
    case LastChangedMethod::None: _countUse(CampaignUseCountType::CustomColourPickerFromGrid); break;
    case LastChangedMethod::Hsv: _countUse(CampaignUseCountType::CustomColourPickerFromAdvancedGradient); break;
    case LastChangedMethod::EyeDropper: _countUse(CampaignUseCountType::CustomColourPickerFromPdfColourSelector); break;
    }
}

void ColorPickerBase::SetHexText(const QString& text)
{
    _hexText = text;
    if (auto* input = GetTemplateChild("HexInput"))
        input->setProperty("text", text);
}

QVariantList ColorPickerBase::QmlAvailableColors() const
{
    QVariantList colours;
    colours.reserve(_availableColors.Count());
    for (const ColorComponents& colour : _availableColors)
        colours.append(ToQColor(colour));
    return colours;
}

bool ColorPickerBase::IsValidHexString(const QString& text)
{
    // Three or six digits without "#". The eight-digit text that HexTextOf gives for a translucent
    // colour is therefore not accepted back.
    static const QRegularExpression pattern(QStringLiteral("^(?:[0-9a-fA-F]{3}){1,2}$"));
    return pattern.match(text).hasMatch();
}

QString ColorPickerBase::HexTextOf(ColorComponents color)
{
    // Upper case comes first because the search for "#FF" is case-sensitive. 0xFFFF0000 becomes
    // "FF0000", while 0x80FF0000 stays "#80FF0000".
    QString text = QStringLiteral("#%1").arg(color.Value(), 8, 16, QLatin1Char('0')).toUpper();
    return text.replace(QStringLiteral("#FF"), QString());
}

ColorPickerBase::Hsv ColorPickerBase::ToHsv(ColorComponents color)
{
    const double r = color.Red() / 255.0, g = color.Green() / 255.0, b = color.Blue() / 255.0;
    const double max = std::max({r, g, b}), min = std::min({r, g, b});
    const double chroma = max - min;
    double hue = 0;
    if (chroma != 0) {
        // Adding 6 before fmod keeps the hue from going negative when blue exceeds green: (255, 0,
        // 128) gives about 5.5, so 330 degrees.
        if (max == r)
            hue = std::fmod((g - b) / chroma + 6, 6);
        else if (max == g)
            hue = (b - r) / chroma + 2;
        else
            hue = (r - g) / chroma + 4;
    }
    // Greys report hue 0 and saturation 0, and black avoids dividing 0 by 0.
    return {hue * 60, chroma == 0 ? 0 : chroma / max, max};
}

ColorComponents ColorPickerBase::FromHsvTruncating(double hue, double saturation, double value, double alpha)
{
    // The negated form also rejects NaN.
    if (!(hue >= 0 && hue <= 360))
        throw Shared::Diagnostics::ArgumentOutOfRangeException(QStringLiteral("hue"), hue,
                                                               QStringLiteral("Hue must be between 0 and 360."));
    // For hue 210, saturation 1 and value 0.5, chroma is 0.5, sector 3.5, x 0.25 and m 0. Green
    // takes x and blue takes chroma, so 63.75 and 127.5 are cut to give (0, 63, 127). Hue 360
    // lands in the last branch with x 0, giving the same colour as hue 0.
    const double chroma = value * saturation;
    const double sector = hue / 60;
    const double x = chroma * (1 - std::abs(std::fmod(sector, 2) - 1));
    const double m = value - chroma;
    double r = 0, g = 0, b = 0;
    if (sector < 1)
        r = chroma, g = x;
    else if (sector < 2)
        r = x, g = chroma;
    else if (sector < 3)
        g = chroma, b = x;
    else if (sector < 4)
        g = x, b = chroma;
    else if (sector < 5)
        r = x, b = chroma;
    else
        r = chroma, b = x;
    const auto channel = [](double c) { return static_cast<uint8_t>(std::clamp(std::trunc(255 * c), 0.0, 255.0)); };
    return ColorComponents(channel(r + m), channel(g + m), channel(b + m), channel(alpha));
}

ColorComponents ColorPickerBase::FromHexText(const QString& text)
{
    // "f80" becomes "ff8800"; text that does not parse gives opaque black.
    QString digits = text;
    if (digits.size() == 3)
        digits = QString(2, text[0]) + QString(2, text[1]) + QString(2, text[2]);
    bool ok = false;
    const uint rgb = digits.toUInt(&ok, 16);
    return ColorComponents(0xFF000000u | (ok ? rgb : 0u));
}

QColor ColorPickerBase::ToQColor(ColorComponents color)
{
    return QColor(color.Red(), color.Green(), color.Blue(), color.Alpha());
}

ColorComponents ColorPickerBase::FromQColor(const QColor& color)
{
    const QColor rgb = color.toRgb();
    return ColorComponents(static_cast<uint8_t>(rgb.red()), static_cast<uint8_t>(rgb.green()),
                           static_cast<uint8_t>(rgb.blue()), static_cast<uint8_t>(rgb.alpha()));
}

} // namespace Kestrova
