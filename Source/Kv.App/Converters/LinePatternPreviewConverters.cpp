/*
 * Draws line patterns as painter paths for previews and picks their fill colours. Both converters
 * read the value through LinePatternPreviewValue and throw when it is no pattern. The path
 * converter then takes its size from the parameter, looks in its cache if that is on, and on a
 * miss builds, counts and stores the path.
 */
#include "Kv.App/Converters/LinePatternPreviewConverters.h"

#include "Kv.App/Extensions/LinePatternXamlHelper.h"
#include "Kv.Shared.Canvas/Services/Geometry/PainterPathConversion.h"
#include "Kv.Shared.Diagnostics/ArgumentException.h"

#include <QColor>
#include <QHashFunctions>
#include <QLocale>
#include <QStringList>

#include <optional>

namespace Kestrova::Converters {

namespace {

using Shared::Document::Enumerations::LinePattern;

std::optional<LinePattern> LinePatternPreviewValue(const QVariant& value)
{
    if (value.metaType() == QMetaType::fromType<LinePattern>())
        return value.value<LinePattern>();
    bool ok = false;
    const int number = value.toInt(&ok);
    // A value already typed as the enumeration skips this range check, which takes None to
    // StarClosed as one unbroken run.
    if (!ok || number < static_cast<int>(LinePattern::None) || number > static_cast<int>(LinePattern::StarClosed))
        return std::nullopt;
    return static_cast<LinePattern>(number);
}

} // namespace

size_t LinePatternToPathConverter::PatternKeyHash::operator()(const PatternKey& key) const noexcept
{
    return qHashMulti(0, key.Pattern, key.Length, key.Thickness);
}

QVariant LinePatternToPathConverter::Convert(const QVariant& value, const QVariant& parameter) const
{
    const auto pattern = LinePatternPreviewValue(value);
    if (!pattern)
        throw Shared::Diagnostics::ArgumentException();
    double length = 98;
    double thickness = 2;
    const QStringList parts = parameter.toString().split(u',');
    if (parts.size() >= 2) {
        bool lengthOk = false, thicknessOk = false;
        const double l = QLocale::c().toDouble(parts[0].trimmed(), &lengthOk);
        const double t = QLocale::c().toDouble(parts[1].trimmed(), &thicknessOk);
        // Both numbers count or neither does: "120,4" gives length 120 and thickness 4, while
        // "120,x" keeps 98 and 2. The C locale makes the decimal sign a point whatever the user's
        // settings.
        if (lengthOk && thicknessOk) {
            length = l;
            thickness = t;
        }
    }
    const PatternKey key{static_cast<int>(*pattern), length, thickness};
    if (UseCache) {
        if (const auto found = _paths.find(key); found != _paths.end())
            return QVariant::fromValue(found->second);
    }
    // Throws for a negative length or thickness.
    const auto geometry = LinePatternXamlHelper::ToPathGeometry(*pattern, length, thickness);
    QPainterPath path = Shared::Canvas::Services::Geometry::PainterPathConversion::ToPainterPath(geometry);
    ++_built;
    if (UseCache) {
        // A full cache is emptied whole instead of dropping one entry, which bounds it without
        // tracking use. A throw while building comes earlier, so failed sizes are neither counted
        // nor stored.
        if (_paths.size() >= PatternCacheSize)
            _paths.clear();
        _paths.emplace(key, path);
    }
    return QVariant::fromValue(path);
}

QVariant LinePatternFilledColorConverter::Convert(const QVariant& value, const QVariant& parameter) const
{
    const auto pattern = LinePatternPreviewValue(value);
    if (!pattern)
        throw Shared::Diagnostics::ArgumentException();
    // A QColor is used as it is; another parameter is read as colour text, such as "#ff0000".
    const QColor colour = parameter.metaType() == QMetaType::fromType<QColor>() ? parameter.value<QColor>()
                                                                                : QColor(parameter.toString());
    return LinePatternXamlHelper::GetFilledColor(*pattern, colour);
}

QVariant LinePatternFilledColorConverter::Neutral() const { return QColor(Qt::transparent); }

} // namespace Kestrova::Converters
