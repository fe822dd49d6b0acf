/*
 * Turns page lengths into measurement labels and rounded lengths, using the scale and number
 * formats of a measure. Lengths are brought to PostScript points and multiplied by the first
 * ScaleX multiplier to get measured units. Labels then run through the format list for the measure
 * type, while rounding uses only the first distance format and divides by the scale to return to
 * points. Each call reads the measure afresh and changes nothing in it.
 */
#include "Kv.Shared.Document/Data/DataMeasure.h"
#include "Kv.Shared.Document/DocumentExtensions.h"

#include "Kv.Shared.Diagnostics/ArgumentException.h"
#include "Kv.Shared.Diagnostics/ArgumentOutOfRangeException.h"
#include "Kv.Shared.Diagnostics/NumberFormatter.h"
#include "Kv.Shared.Types/Numerics/LengthUnitExtensions.h"

#include <cmath>

namespace Kestrova::Shared::Document {

using Data::DataMeasure;
using Data::DataNumberFormat;
using Data::MeasureType;
using Data::NumberFormatType;
using Types::Numerics::Length;
using Types::Numerics::LengthUnitExtensions;

namespace {

// A measure left open in a file may lack the entries a label needs.
const DataNumberFormat& FirstOf(const std::optional<QList<DataNumberFormat>>& list, const char* name)
{
    // An absent list and an empty one are treated alike, so front() below is reached only when an
    // entry exists.
    if (!list || list->isEmpty())
        throw Diagnostics::ArgumentException(QStringLiteral("The measure has no %1 number format.").arg(QLatin1StringView(name)),
                                             QStringLiteral("measure"));
    return list->front();
}

double ScaleOf(const DataMeasure& measure)
{
    return FirstOf(measure.ScaleX(), "ScaleX").Multiplier();
}

int DecimalsOf(std::int32_t precision)
{
    // Precision is a power of ten, not a digit count: 100 gives 2 and 1 gives 0. Zero and negative
    // values give 0 without reaching the logarithm.
    return precision > 0 ? static_cast<int>(std::lround(std::log10(static_cast<double>(precision)))) : 0;
}

double RoundTo(double value, int decimals)
{
    // 3.14159 with two decimals becomes 314.159, then 314, then 3.14. Halves round away from zero.
    const double factor = std::pow(10.0, decimals);
    return std::round(value * factor) / factor;
}

QString Grouped(double value, int decimals)
{
    return Diagnostics::NumberFormatter::Format(value, QStringLiteral("N%1").arg(decimals));
}

} // namespace

const QList<DataNumberFormat>& DocumentExtensions::GetRelevantList(const DataMeasure& measure, MeasureType type)
{
    // Static, so the reference returned for an absent list stays valid after the call. Otherwise
    // the result refers into the measure, which must outlive it.
    static const QList<DataNumberFormat> none;
    const std::optional<QList<DataNumberFormat>>* list = nullptr;
    switch (type) {
    case MeasureType::Distance:
        list = &measure.Distance();
        break;
    case MeasureType::Area:
        list = &measure.Area();
        break;
    case MeasureType::Volume:
        list = &measure.Volume();
        break;
    default:
        throw Diagnostics::ArgumentOutOfRangeException(QStringLiteral("type"), static_cast<int>(type),
                                                       QStringLiteral("Specified argument was out of the range of valid values."));
    }
    return *list ? **list : none;
}

double DocumentExtensions::PostScriptPointsPerUnit(const DataMeasure& measure)
{
    // The scale is measured units per point, so its inverse is points per unit: a scale of 0.5
    // gives 2.
    return 1 / ScaleOf(measure);
}

Length DocumentExtensions::LengthPerUnit(const DataMeasure& measure)
{
    return Length::FromMeters(PostScriptPointsPerUnit(measure) * Length::MetersPerPostScriptPoint);
}

// Each format takes the whole part and passes the remainder to the next. With feet followed by
// inches at multiplier 12, 5.5 feet gives 5, and the remaining 0.5 becomes 6 inches. An empty
// format list gives an empty label, but a missing ScaleX entry still throws.
QString DocumentExtensions::Convert(const DataMeasure& measure, Length length, MeasureType type, std::int32_t extraDigits)
{
    const auto& formats = GetRelevantList(measure, type);
    const double scale = ScaleOf(measure);
    double value = length.AsMeters() / Length::MetersPerPostScriptPoint;
    const int powers = type == MeasureType::Distance ? 1 : type == MeasureType::Area ? 2 : 3;
    // The scale applies once per dimension: at 0.5 an area is multiplied by 0.25 and a volume by
    // 0.125.
    for (int i = 0; i < powers; ++i)
        value *= scale;
    QString result;
    for (qsizetype i = 0; i < formats.size(); ++i) {
        const auto& format = formats[i];
        value *= format.Multiplier();
        QString number;
        const bool isFraction = i == formats.size() - 1 && format.Format() == NumberFormatType::Fraction;
        // Entries before the last are cut to whole numbers whatever their own format says; only
        // the last one shows a rounded or fractional rest.
        if (i < formats.size() - 1) {
            const double whole = std::trunc(value);
            number = QString::number(static_cast<long long>(whole));
            value -= whole;
        } else {
            switch (format.Format()) {
            case NumberFormatType::Decimal: {
                // Precision 100 with one extra digit shows three decimals.
                const int digits = extraDigits + DecimalsOf(format.Precision());
                number = Grouped(RoundTo(value, digits), digits);
                break;
            }
            case NumberFormatType::Fraction:
                // Each extra digit doubles the precision, so 8 becomes 16 with one. The units go
                // to the formatter, which is why they are not appended below.
                number = LengthUnitExtensions::FormatToFractionalFeetAndInches(
                    value, LengthUnitExtensions::ToLengthUnit(format.Units()),
                    static_cast<std::int32_t>(format.Precision() * std::pow(2.0, extraDigits)));
                break;
            case NumberFormatType::Round:
                number = Grouped(std::round(value), 0);
                break;
            case NumberFormatType::Truncate:
                number = Grouped(std::trunc(value), 0);
                break;
            default:
                throw Diagnostics::ArgumentOutOfRangeException(QStringLiteral("Format"), static_cast<int>(format.Format()),
                                                               QStringLiteral("Specified argument was out of the range of valid values."));
            }
        }
        result += format.Prefix();
        if (isFraction)
            result += number;
        else if (format.IsPrefix())
            result += format.Units() + number;
        else
            result += number + format.Units();
        result += format.Suffix();
    }
    return result;
}

double DocumentExtensions::GetRoundedValueInPostScriptPoints(const DataMeasure& measure, double length)
{
    const auto& format = FirstOf(measure.Distance(), "Distance");
    const double scale = ScaleOf(measure);
    const double value = scale * length;
    switch (format.Format()) {
    case NumberFormatType::Decimal:
        // With scale 0.1 and precision 10, 12.34 points become 1.234 units, round to 1.2 and
        // return as 12 points.
        return RoundTo(value, DecimalsOf(format.Precision())) / scale;
    case NumberFormatType::Fraction: {
        const auto unit = LengthUnitExtensions::ToLengthUnit(format.Units());
        const double inches = LengthUnitExtensions::RoundToFractionalInches(value, unit, format.Precision());
        // The rounded value comes back in inches, so it is converted to the format's unit before
        // the scale is divided out.
        return Length::Convert(inches, Types::Numerics::LengthUnit::Inches, unit) / scale;
    }
    default:
        return length;
    }
}

} // namespace Kestrova::Shared::Document
