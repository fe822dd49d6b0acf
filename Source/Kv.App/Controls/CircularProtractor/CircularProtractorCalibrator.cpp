/*
 * Works out how many PostScript points one ruler unit covers and writes lengths as label text.
 * Each constructor settles that scale once, from a plain unit or from a page's measure. Whether
 * _measurement is set then decides which way GetString formats. Point values are first made into a
 * Length, so both overloads share one path.
 */
#include "Kv.App/Controls/CircularProtractor/CircularProtractorCalibrator.h"

#include "Kv.Shared.Diagnostics/ArgumentOutOfRangeException.h"
#include "Kv.Shared.Diagnostics/Logging/Logger.h"
#include "Kv.Shared.Document/Data/Enums.h"
#include "Kv.Shared.Document/DocumentExtensions.h"
#include "Kv.Shared.Types/Numerics/LengthUnitExtensions.h"

#include <QLocale>

#include <cmath>

namespace Kestrova::Controls {

using Shared::Diagnostics::Logging::Logger;
using Shared::Types::Numerics::Length;
using Shared::Types::Numerics::LengthUnitExtensions;

namespace {

double PointsPerUnit(Shared::Types::Numerics::LengthUnit unit)
{
    const auto factor = Length::FactorOf(unit);
    if (!factor)
        throw Shared::Diagnostics::ArgumentOutOfRangeException(QStringLiteral("unit"), static_cast<int>(unit),
                                                               QStringLiteral("The unit has no length."));
    // Both figures are in metres, so an inch of 0.0254 m comes out as 72 points.
    return *factor / Length::MetersPerPostScriptPoint;
}

// "0.##" and "0.#": at most `decimals` decimals, no trailing zeros.
QString Format(double value, int decimals)
{
    QLocale locale;
    locale.setNumberOptions(QLocale::OmitGroupSeparator);
    QString text = locale.toString(value, 'f', decimals);
    const QString point = locale.decimalPoint();
    // Without this check a whole number such as "100" would lose its own zeros. "2.50" becomes
    // "2.5", and "3.00" becomes "3." and then "3".
    if (text.contains(point)) {
        while (text.endsWith(QLatin1Char('0')))
            text.chop(1);
        if (text.endsWith(point))
            text.chop(point.size());
    }
    // A tiny negative such as -0.001 rounds to "-0.00", which the trimming above cuts to "-0".
    if (text == QStringLiteral("-0"))
        text = QStringLiteral("0");
    return text;
}

} // namespace

CircularProtractorCalibrator::CircularProtractorCalibrator(LengthUnit unit)
    : _unit(unit), _postScriptPointsPerUnit(PointsPerUnit(unit))
{
}

CircularProtractorCalibrator::CircularProtractorCalibrator(const Shared::Document::Data::DataMeasure& measurement,
                                                           LengthUnit fallbackUnit)
    : _unit(fallbackUnit)
{
    const auto& scaleX = measurement.ScaleX();
    const auto& distance = measurement.Distance();
    const double multiplier = scaleX && !scaleX->isEmpty() ? scaleX->front().Multiplier() : 0.0;
    // Written as a negated comparison so that NaN is refused too.
    if (!(multiplier > 0) || !std::isfinite(multiplier) || !distance || distance->isEmpty()) {
        // The page points per unit would be infinite or nonsense.
        Logger::AsWarning(QStringLiteral("The protractor cannot use the page's measure; it shows plain units"))
            .WithProperty(QStringLiteral("Multiplier"), multiplier)
            .Write();
        _postScriptPointsPerUnit = PointsPerUnit(fallbackUnit);
        return;
    }
    _measurement = measurement;
    // The multiplier is units per point, so 0.5 gives 2 points per unit.
    _postScriptPointsPerUnit = 1.0 / multiplier;
}

QString CircularProtractorCalibrator::GetString(double postScriptPoints) const
{
    return GetString(Length(postScriptPoints * Length::MetersPerPostScriptPoint));
}

QString CircularProtractorCalibrator::GetString(Length length) const
{
    if (_measurement)
        return Shared::Document::DocumentExtensions::Convert(*_measurement, length,
                                                            Shared::Document::Data::MeasureType::Distance, 0);
    const double value = length.As(_unit);
    // The unrounded value picks the decimals: 9.996 still gets two and prints as "10", while 12.34
    // prints as "12.3".
    return Format(value, value < 10 ? 2 : 1) + LengthUnitExtensions::ToAbbreviation(_unit);
}

} // namespace Kestrova::Controls
