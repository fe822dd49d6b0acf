/*
 * Turns a line measured on a page and a length typed by the user into a scale for that page. The
 * constructor brings the measured length into the paper unit once, and the setters only change the
 * text and the unit index, each announcing through the one Changed signal. CanApplyScale is worked
 * out afresh from that state on each call, and applyScale goes through CreateMeasure, which asks
 * it first. Success ends by calling the close callback; a failed attempt returns false and leaves
 * the dialog as it is.
 */
#include "Kv.App/Views/Measurement/CalibrationForm.h"

#include "Kv.Shared.Diagnostics/Logging/Logger.h"
#include "Kv.Shared.Document/Data/DataViewport.h"
#include "Kv.Shared.Document/IDocument.h"
#include "Kv.Shared.Document/IPage.h"
#include "Kv.Shared.Types/Numerics/Length.h"
#include "Kv.Shared.Types/Numerics/LengthUnitExtensions.h"

#include <QLocale>

#include <charconv>
#include <cmath>

namespace Kestrova::Views::Measurement {

using Shared::Diagnostics::Logging::Logger;
using Shared::Types::Numerics::Length;
using Shared::Types::Numerics::LengthUnit;
using Shared::Types::Numerics::LengthUnitExtensions;

namespace {

std::optional<double> Parse(const QString& text)
{
    // The user's locale is tried first and the whole text must be consumed: "1.5 m" gives nothing,
    // since from_chars stops before the space and ptr is not end.
    const QString trimmed = text.trimmed();
    if (trimmed.isEmpty())
        return std::nullopt;
    bool ok = false;
    double value = QLocale().toDouble(trimmed, &ok);
    if (!ok) {
        // The C notation as well, whatever the user's locale.
        const QByteArray bytes = trimmed.toUtf8();
        const auto end = bytes.constData() + bytes.size();
        const auto [ptr, ec] = std::from_chars(bytes.constData(), end, value);
        ok = ec == std::errc() && ptr == end;
    }
    // Both parsers can yield infinity or NaN, so the result is tested after them; !(value > 0)
    // also turns away 0 and negatives.
    if (!ok || !std::isfinite(value) || !(value > 0))
        return std::nullopt;
    return value;
}

} // namespace

CalibrationForm::CalibrationForm(std::shared_ptr<Shared::Document::IPage> targetPage, double fromValue,
                                 LengthUnit fromUnit, bool isMetric, std::function<void()> close, QObject* parent)
    : QObject(parent), _page(std::move(targetPage)), _close(std::move(close))
{
    // The line is stated in the user's paper unit.
    _fromUnit = isMetric ? LengthUnit::Millimeters : LengthUnit::Inches;
    // A unit without a factor or a length that is not finite becomes 0, which keeps CanApplyScale
    // false. One inch with isMetric set becomes 25.4.
    const auto factor = Length::FactorOf(fromUnit);
    const double converted = factor && std::isfinite(fromValue) ? Length::Convert(fromValue, fromUnit, _fromUnit) : 0;
    // Six decimals: the unit factors are not exact, and the page's ratio
    // label shows the value as it stands.
    const double rounded = std::round(converted * 1e6) / 1e6;
    _fromValue = std::isfinite(rounded) && rounded > 0 ? rounded : 0;
    // The paper unit comes first in each list, so the starting index 0 offers the same unit as the
    // measured line.
    _units = isMetric ? std::vector{LengthUnit::Millimeters, LengthUnit::Centimeters, LengthUnit::Meters,
                                    LengthUnit::Kilometers, LengthUnit::Inches, LengthUnit::Feet, LengthUnit::Yards,
                                    LengthUnit::Miles}
                      : std::vector{LengthUnit::Inches, LengthUnit::Feet, LengthUnit::Yards, LengthUnit::Miles,
                                    LengthUnit::Millimeters, LengthUnit::Centimeters, LengthUnit::Meters,
                                    LengthUnit::Kilometers};
}

QString CalibrationForm::FromText() const
{
    // Only the text is cut to two decimals: 12.345678 reads as 12.35, while CreateMeasure uses the
    // full value.
    return QLocale().toString(_fromValue, 'f', static_cast<int>(Precision)) + QLatin1Char(' ')
           + LengthUnitExtensions::ToAbbreviation(_fromUnit);
}

void CalibrationForm::SetToText(const QString& value)
{
    if (_toText == value)
        return;
    _toText = value;
    Q_EMIT Changed();
}

QStringList CalibrationForm::Units() const
{
    QStringList names;
    for (const auto unit : _units)
        names.append(LengthUnitExtensions::ToAbbreviation(unit));
    return names;
}

void CalibrationForm::SetToUnitIndex(int value)
{
    // Keeps _toUnitIndex within _units, which lets CreateMeasure index the list without a test.
    if (value < 0 || value >= static_cast<int>(_units.size()) || value == _toUnitIndex)
        return;
    _toUnitIndex = value;
    Q_EMIT Changed();
}

std::optional<double> CalibrationForm::ToValue() const
{
    return Parse(_toText);
}

bool CalibrationForm::CanApplyScale() const
{
    return _page && _fromValue > 0 && ToValue().has_value();
}

std::optional<Shared::Document::Data::DataMeasure> CalibrationForm::CreateMeasure() const
{
    if (!CanApplyScale())
        return std::nullopt;
    return Shared::Document::Data::DataMeasure::CreateNew(_fromValue, _fromUnit, *ToValue(),
                                                          _units[static_cast<size_t>(_toUnitIndex)], Precision,
                                                          LengthUnit::Millimeters, false, QString());
}

bool CalibrationForm::applyScale()
{
    // Comes before any use of _page: a measure exists only when CanApplyScale has found the page
    // not null.
    const auto measure = CreateMeasure();
    if (!measure)
        return false;
    try {
        auto document = _page->Document();
        // The exits in this block come before _close, so the dialog stays open when there is no
        // document, the element is refused or a call throws.
        if (!document)
            return false;
        auto viewport = Shared::Document::Data::DataViewport::CreateFrom(_page, *measure);
        viewport->SetBounds(_page->CropBounds());
        viewport->SetName(QStringLiteral("New Viewport"));
        if (document->AddElements({viewport}).isEmpty()) {
            Logger::AsWarning(QStringLiteral("The page's scale was not added")).Write();
            return false;
        }
    } catch (...) {
        Logger::Write(std::current_exception(), true, QStringLiteral("ApplyScale"));
        return false;
    }
    if (_close)
        _close();
    return true;
}

void CalibrationForm::cancel()
{
    if (_close)
        _close();
}

} // namespace Kestrova::Views::Measurement
