/*
 * Converts colours between QColor, packed components and hex text, and picks colours or titles for
 * themes, flags and operation states. Most converters test the exact meta type of the value and do
 * not coerce it. Input of another type gets a neutral result from some, such as transparent, grey
 * or an empty variant, while HexConverter::Convert throws. Palette colours are looked up on each
 * call with the current dark setting, so a result already handed out does not follow a theme
 * change.
 */
#include "Kv.App/Converters/ColourConverters.h"

#include "Kv.App/Services/DocumentOperationManager.h"
#include "Kv.App/Themes/KvTheme.h"
#include "Kv.App/Themes/ThemePalette.h"
#include "Kv.Shared.Diagnostics/InvalidCastException.h"
#include "Kv.Shared.Services/Localization/Localizer.h"

#include <QLocale>

#include <algorithm>
#include <array>
#include <cmath>

namespace Kestrova::Converters {

using Shared::Diagnostics::InvalidCastException;

QColor ColorConverter::ToColor(ColorComponents colour)
{
    // fromRgba keeps the alpha in the top byte; fromRgb would ignore it and make the colour
    // opaque.
    return QColor::fromRgba(colour.Value());
}

QVariant ColorConverter::Convert(const QVariant& value, const QVariant&) const
{
    if (value.metaType() == QMetaType::fromType<ColorComponents>())
        return ToColor(value.value<ColorComponents>());
    return QColor(Qt::transparent);
}

// rgba() packs eight bits per channel, so finer precision in the QColor is lost.
ColorComponents ColorComponentsConverter::FromColor(const QColor& colour) { return ColorComponents(colour.rgba()); }

QVariant ColorComponentsConverter::Convert(const QVariant& value, const QVariant&) const
{
    if (value.metaType() == QMetaType::fromType<QColor>())
        return QVariant::fromValue(FromColor(value.value<QColor>()));
    return QVariant::fromValue(ColorComponents(0u));
}

QVariant ColorComponentsConverter::ConvertBack(const QVariant& value, const QVariant&) const
{
    if (value.metaType() == QMetaType::fromType<ColorComponents>())
        return ColorConverter::ToColor(value.value<ColorComponents>());
    return QColor(Qt::transparent);
}

int ColorTransparencyConverter::Alpha(const QVariant& parameter)
{
    const int type = parameter.metaType().id();
    // A byte type is the alpha itself, while a floating-point number or text is a fraction: 0.5
    // gives 127.5, cut to 127. An int is neither, so even 1 falls through to 255.
    if (type == QMetaType::UChar || type == QMetaType::Char || type == QMetaType::SChar)
        return parameter.value<uchar>();
    std::optional<double> fraction;
    if (type == QMetaType::Double || type == QMetaType::Float) {
        fraction = parameter.toDouble();
    } else if (type == QMetaType::QString) {
        bool ok = false;
        const QString text = parameter.toString().trimmed();
        // The user's locale is tried first, so "0,5" reads where the comma is the decimal sign;
        // the C locale is the second try for text the first rejects.
        double parsed = QLocale().toDouble(text, &ok);
        if (!ok)
            parsed = QLocale::c().toDouble(text, &ok);
        if (ok)
            fraction = parsed;
    }
    // NaN has to be caught here because clamp would pass it on, and converting it to int is
    // undefined.
    if (!fraction || std::isnan(*fraction))
        return 255;
    // A fraction beyond 0..1 would wrap round as a byte.
    return static_cast<int>(std::clamp(*fraction, 0.0, 1.0) * 255.0);
}

QVariant ColorTransparencyConverter::Convert(const QVariant& value, const QVariant& parameter) const
{
    if (value.metaType() != QMetaType::fromType<QColor>())
        return QColor(Qt::transparent);
    QColor colour = value.value<QColor>();
    // Replaces the colour's own alpha instead of scaling it.
    colour.setAlpha(Alpha(parameter));
    return colour;
}

QVariant HexConverter::Convert(const QVariant& value, const QVariant&) const
{
    if (value.metaType() != QMetaType::fromType<ColorComponents>())
        throw InvalidCastException(QStringLiteral("Specified cast is not valid."));
    // Padding to eight digits keeps alpha in the first two places even when it is small:
    // 0x0012AB34 becomes "0012AB34", and without alpha "12AB34".
    const QString hex = QStringLiteral("%1").arg(value.value<ColorComponents>().Value(), 8, 16, QLatin1Char('0')).toUpper();
    return IncludeAlpha ? hex : hex.mid(2);
}

QVariant HexConverter::ConvertBack(const QVariant& value, const QVariant&) const
{
    return QVariant::fromValue(ColorComponents::FromHex(value.toString()));
}

QVariant DocBuildColorThemeToColorConverter::Convert(const QVariant& value, const QVariant&) const
{
    // The properties are found by name, so any gadget type that declares both will do. Pointers to
    // QObject also have a meta-object but are excluded, because readOnGadget needs the address of
    // a gadget.
    const QMetaObject* meta = value.metaType().metaObject();
    const int themeIndex = meta && !(value.metaType().flags() & QMetaType::PointerToQObject)
                               ? meta->indexOfProperty("ColorTheme")
                               : -1;
    const int showingIndex = themeIndex >= 0 ? meta->indexOfProperty("IsShowingColors") : -1;
    if (showingIndex < 0)
        return QColor(Qt::darkGray);
    const bool isShowingColors = meta->property(showingIndex).readOnGadget(value.constData()).toBool();
    // With OverrideNoneValue set, the theme's colour is used even when colours are not being
    // shown.
    if (!isShowingColors && !OverrideNoneValue)
        return NoneValue;
    bool ok = false;
    const int theme = meta->property(themeIndex).readOnGadget(value.constData()).toInt(&ok);
    // The position is the theme's number, so 2 picks OrangeValue; reordering this list would
    // change which colour each theme gets.
    const std::array<const QColor*, 6> byTheme{&LavendarValue, &AquaValue,   &OrangeValue,
                                               &CarmineValue,  &YellowValue, &GreenValue};
    if (!ok || theme < 0 || theme >= static_cast<int>(byTheme.size()))
        return QColor(0x80, 0x80, 0x80); // the named grey, not Qt's lighter one
    return *byTheme[static_cast<std::size_t>(theme)];
}

QVariant PaletteBrushConverter::Convert(const QVariant& value, const QVariant&) const
{
    // Only a real bool can be true here; an int of 1 selects FalseKey.
    const bool truth = value.metaType() == QMetaType::fromType<bool>() && value.toBool();
    return Themes::ThemePalette::Colour(Themes::KvTheme::ApplicationDark(), truth ? TrueKey : FalseKey);
}

StatusTypeConverter::StatusTypeConverter(Kind kind, ResourceLookup lookup) : _kind(kind), _lookup(std::move(lookup))
{
    if (!_lookup) {
        _lookup = [](const QString& key) -> QVariant {
            return Themes::ThemePalette::Colour(Themes::KvTheme::ApplicationDark(), key);
        };
    }
}

QVariant StatusTypeConverter::Convert(const QVariant& value, const QVariant&) const
{
    struct Row
    {
        const char* Progress;
        const char* Completed;
        const char* Title;
    };
    // Indexed by the numeric value of DocumentOperationType, so the rows must stay in the enum's
    // order.
    static constexpr std::array<Row, 4> rows{{
        {"Theme.Colour.Cloud", "Theme.Colour.Cloud", "UploadingStatusTitle"},
        {"v2.Colors.Progress.Export", "v2.Colors.Completed.Export", "ExportingStatusTitle"},
        {"v2.Colors.Progress.Download", "v2.Colors.Completed.Download", "RetrievingStatusTitle"},
        {"Theme.Colour.Ink", "Theme.Colour.Ink", "SendToDocBuilderTitle"},
    }};
    int index = -1;
    if (value.metaType() == QMetaType::fromType<Services::DocumentOperationType>()) {
        index = static_cast<int>(value.value<Services::DocumentOperationType>());
    } else if (value.metaType().id() == QMetaType::Int || value.metaType().id() == QMetaType::Double) {
        const double number = value.toDouble();
        // Only whole numbers pass: 2.0 picks row 2, while 2.5 and NaN leave the index at -1.
        // Clamping before the cast keeps huge values within int, and 4 is already one past the
        // last row, so 1000 ends with no result.
        if (number == std::floor(number))
            index = static_cast<int>(std::clamp(number, -1.0, 4.0));
    }
    if (index < 0 || index >= static_cast<int>(rows.size()))
        return {};
    const Row& row = rows[static_cast<size_t>(index)];
    // Titles come from the localizer and return before the colour lookup is used.
    if (_kind == Kind::Title)
        return Shared::Services::Localization::Localizer::LocalizeByKeyOrDefault(QString::fromLatin1(row.Title));
    const QVariant resource = _lookup(QString::fromLatin1(_kind == Kind::ProgressBrush ? row.Progress : row.Completed));
    // A lookup passed to the constructor must therefore return a variant holding a QColor; a
    // colour name as text would throw.
    if (resource.metaType() != QMetaType::fromType<QColor>())
        throw InvalidCastException(QStringLiteral("Specified cast is not valid."));
    return resource;
}

} // namespace Kestrova::Converters
