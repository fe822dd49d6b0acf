#pragma once

#include <QObject>
#include <QUrl>

namespace Kestrova {

// How an image and what lies below it combine; the numbers are the blend
// effect's (Dissolve, 4, has no counterpart).
enum class ImageBlendMode {
    Multiply = 0,
    Screen = 1,
    Darken = 2,
    Lighten = 3,
    ColorBurn = 5,
    LinearBurn = 6,
    DarkerColor = 7,
    LighterColor = 8,
    ColorDodge = 9,
    LinearDodge = 10,
    Overlay = 11,
    SoftLight = 12,
    HardLight = 13,
    VividLight = 14,
    LinearLight = 15,
    PinLight = 16,
    HardMix = 17,
    Difference = 18,
    Exclusion = 19,
    Hue = 20,
    Saturation = 21,
    Color = 22,
    Luminosity = 23,
    Subtract = 24,
    Division = 25,
};

// How an image fills the painted area.
enum class ImageStretch { None = 0, Fill = 1, Uniform = 2, UniformToFill = 3 };

// A brush that paints an image blended with what lies below it. It holds
// its three properties; the controls that paint with it draw the blend.
class ImageBlendBrushEx : public QObject
{
    Q_OBJECT
    Q_PROPERTY(QUrl source READ Source WRITE SetSource NOTIFY SourceChanged)
    Q_PROPERTY(int stretch READ StretchValue WRITE SetStretchValue NOTIFY StretchChanged)
    Q_PROPERTY(int mode READ ModeValue WRITE SetModeValue NOTIFY ModeChanged)

public:
    explicit ImageBlendBrushEx(QObject* parent = nullptr) : QObject(parent) {}

    // Empty: no image.
    const QUrl& Source() const { return _source; }
    void SetSource(const QUrl& value)
    {
        if (_source == value)
            return;
        _source = value;
        Q_EMIT SourceChanged();
    }
    ImageStretch Stretch() const { return _stretch; }
    void SetStretch(ImageStretch value)
    {
        if (_stretch == value)
            return;
        _stretch = value;
        Q_EMIT StretchChanged();
    }
    ImageBlendMode Mode() const { return _mode; }
    void SetMode(ImageBlendMode value)
    {
        if (_mode == value)
            return;
        _mode = value;
        Q_EMIT ModeChanged();
    }

Q_SIGNALS:
    void SourceChanged();
    void StretchChanged();
    void ModeChanged();

private:
    int StretchValue() const { return static_cast<int>(_stretch); }
    // Numbers without a value are ignored.
    void SetStretchValue(int value)
    {
        if (value >= 0 && value <= 3)
            SetStretch(static_cast<ImageStretch>(value));
    }
    int ModeValue() const { return static_cast<int>(_mode); }
    void SetModeValue(int value)
    {
        if (value >= 0 && value <= 25 && value != 4)
            SetMode(static_cast<ImageBlendMode>(value));
    }

    QUrl _source;
    ImageStretch _stretch = ImageStretch::None;
    ImageBlendMode _mode = ImageBlendMode::Multiply;
};

} // namespace Kestrova
