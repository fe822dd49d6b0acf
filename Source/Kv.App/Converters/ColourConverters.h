#pragma once

#include "Kv.App/Converters/IValueConverter.h"
#include "Kv.Shared.Types/Color/ColorComponents.h"

#include <QColor>

#include <functional>

namespace Kestrova::Converters {

using Shared::Types::Color::ColorComponents;

// The application colour as the platform's, each channel kept.
class ColorConverter : public IValueConverter
{
public:
    static QColor ToColor(ColorComponents colour);
    // Transparent for anything but an application colour.
    QVariant Convert(const QVariant& value, const QVariant&) const override;
    QVariant Neutral() const override { return QColor(Qt::transparent); }
};

class ColorComponentsConverter : public IValueConverter
{
public:
    static ColorComponents FromColor(const QColor& colour);
    QVariant Convert(const QVariant& value, const QVariant&) const override;
    QVariant ConvertBack(const QVariant& value, const QVariant&) const override;
};

// The colour with the parameter's opacity: a byte stays an alpha, a number
// or text is a fraction clamped to 0..1; none is opaque.
class ColorTransparencyConverter : public IValueConverter
{
public:
    static int Alpha(const QVariant& parameter);
    QVariant Convert(const QVariant& value, const QVariant& parameter) const override;
    QVariant Neutral() const override { return QColor(Qt::transparent); }
};

class HexConverter : public IValueConverter
{
public:
    bool IncludeAlpha = false;
    // Throws InvalidCastException for a value that is no application colour.
    QVariant Convert(const QVariant& value, const QVariant&) const override;
    // Throws as ColorComponents::FromHex.
    QVariant ConvertBack(const QVariant& value, const QVariant&) const override;
    QVariant Neutral() const override { return QString(); }
};

// A builder source file's colour choice (any gadget with the properties
// "ColorTheme" and "IsShowingColors", as the builder's colours are) to the
// brush given for its theme. Colours switched off give NoneValue unless
// OverrideNoneValue; a theme outside the six gives grey, a value that is no
// colour choice dark grey.
class DocBuildColorThemeToColorConverter : public IValueConverter
{
public:
    QColor NoneValue;
    QColor YellowValue;
    QColor CarmineValue;
    QColor GreenValue;
    QColor OrangeValue;
    QColor AquaValue;
    QColor LavendarValue;
    bool OverrideNoneValue = false;

    QVariant Convert(const QVariant& value, const QVariant&) const override;
};

// A boolean to one of two theme colours, looked up when converting so that
// it follows the application's light or dark palette.
class PaletteBrushConverter : public IValueConverter
{
public:
    PaletteBrushConverter(QString trueKey, QString falseKey) : TrueKey(std::move(trueKey)), FalseKey(std::move(falseKey)) {}
    QString TrueKey;
    QString FalseKey;
    QVariant Convert(const QVariant& value, const QVariant&) const override;
};

// The three converters of a document operation's progress row.
class StatusTypeConverter : public IValueConverter
{
public:
    enum class Kind { ProgressBrush, CompletedBrush, Title };
    // Reads a resource by key; the theme's palette when none is given.
    using ResourceLookup = std::function<QVariant(const QString&)>;

    explicit StatusTypeConverter(Kind kind, ResourceLookup lookup = {});
    // Null for no operation type; throws InvalidCastException when the
    // brush resource is no colour.
    QVariant Convert(const QVariant& value, const QVariant&) const override;

private:
    Kind _kind;
    ResourceLookup _lookup;
};

} // namespace Kestrova::Converters
