#pragma once

#include "Kv.Shared.Document/Data/DataNumberFormat.h"
#include "Kv.Shared.Document/Objects/Enums.h"

#include "Kv.Shared.Types/Numerics/Enums.h"

#include <QList>
#include <QString>

#include <cstdint>
#include <optional>

namespace Kestrova::Shared::Document::Data {

// The scale of a measurement: how many real-world units one page unit
// stands for and how results are shown (a rectilinear PDF measure). A
// value: copies never share their formats.
class DataMeasure
{
public:
    using Formats = QList<DataNumberFormat>;

    static constexpr Types::Numerics::LengthUnit DefaultFromUnit = Types::Numerics::LengthUnit::Millimeters;
    static constexpr Types::Numerics::LengthUnit DefaultToUnit = Types::Numerics::LengthUnit::Millimeters;
    static constexpr double DefaultFromValue = 1;
    static constexpr double DefaultToValue = 1;
    static constexpr std::uint32_t DefaultPrecision = 0;

    DataMeasure() = default;

    // fromValue fromUnit on the page stand for toValue toUnit in reality.
    static DataMeasure CreateNew(double fromValue, Types::Numerics::LengthUnit fromUnit, double toValue,
                                 Types::Numerics::LengthUnit toUnit, std::uint32_t precision,
                                 Types::Numerics::LengthUnit defaultUnit = Types::Numerics::LengthUnit::Millimeters,
                                 bool isFractionalFeetInches = false, const QString& customRatioLabel = QString());
    // A 1 mm = 1 mm scale.
    static DataMeasure CreateDefault();
    static DataMeasure CreateCopy(const DataMeasure& measure) { return measure; }

    Objects::DocumentObjectType ObjectType() const { return Objects::DocumentObjectType::Measure; }

    // Absent lists are absent in the file; ScaleY absent means as ScaleX.
    const std::optional<Formats>& Distance() const { return _distance; }
    void SetDistance(std::optional<Formats> value) { _distance = std::move(value); }
    const std::optional<Formats>& Area() const { return _area; }
    void SetArea(std::optional<Formats> value) { _area = std::move(value); }
    const std::optional<Formats>& Volume() const { return _volume; }
    void SetVolume(std::optional<Formats> value) { _volume = std::move(value); }
    const std::optional<Formats>& ScaleX() const { return _scaleX; }
    void SetScaleX(std::optional<Formats> value) { _scaleX = std::move(value); }
    const std::optional<Formats>& ScaleY() const { return _scaleY; }
    void SetScaleY(std::optional<Formats> value) { _scaleY = std::move(value); }
    // The scale as text, for example 1mm = 100mm.
    const QString& RatioLabel() const { return _ratioLabel; }
    void SetRatioLabel(const QString& value) { _ratioLabel = value; }
    // RatioLabel, or "" for a scale whose two sides read the same.
    const QString& RatioEmptyIfEqualsLabel() const { return _ratioEmptyIfEqualsLabel; }
    void SetRatioEmptyIfEqualsLabel(const QString& value) { _ratioEmptyIfEqualsLabel = value; }

    friend bool operator==(const DataMeasure& a, const DataMeasure& b);
    std::int32_t GetHashCode() const;

private:
    std::optional<Formats> _distance;
    std::optional<Formats> _area;
    std::optional<Formats> _volume;
    std::optional<Formats> _scaleX;
    std::optional<Formats> _scaleY;
    QString _ratioLabel;
    QString _ratioEmptyIfEqualsLabel;
};

} // namespace Kestrova::Shared::Document::Data
