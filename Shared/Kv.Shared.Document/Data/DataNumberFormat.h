#pragma once

#include "Kv.Shared.Document/Data/Enums.h"
#include "Kv.Shared.Document/Objects/Enums.h"

#include <QString>

#include <cstdint>
#include <functional>

namespace Kestrova::Shared::Document::Data {

// One number format of a measure (a PDF number-format dictionary).
class DataNumberFormat
{
public:
    DataNumberFormat() = default;

    static DataNumberFormat CreateCopy(const DataNumberFormat& format) { return format; }

    Objects::DocumentObjectType ObjectType() const { return Objects::DocumentObjectType::NumberFormat; }

    // Factor applied to the value in the previous unit (C).
    double Multiplier() const { return _multiplier; }
    void SetMultiplier(double value) { _multiplier = value; }
    // Unit label (U).
    const QString& Units() const { return _units; }
    void SetUnits(const QString& value) { _units = value; }
    // Text before the number (PS).
    const QString& Prefix() const { return _prefix; }
    void SetPrefix(const QString& value) { _prefix = value; }
    // Text after the number (SS).
    const QString& Suffix() const { return _suffix; }
    void SetSuffix(const QString& value) { _suffix = value; }
    // The unit label goes before the number (O).
    bool IsPrefix() const { return _isPrefix; }
    void SetIsPrefix(bool value) { _isPrefix = value; }
    NumberFormatType Format() const { return _format; }
    void SetFormat(NumberFormatType value) { _format = value; }
    // Decimal: a power of ten (100 is two decimals); Fraction: the denominator.
    std::int32_t Precision() const { return _precision; }
    void SetPrecision(std::int32_t value) { _precision = value; }

    // Multiplier exactly (not-a-number equal to itself), units ordinally,
    // prefix and suffix with null and empty alike.
    bool Equals(const DataNumberFormat& other) const;
    friend bool operator==(const DataNumberFormat& a, const DataNumberFormat& b) { return a.Equals(b); }
    std::int32_t GetHashCode() const;

private:
    double _multiplier = 1.0;
    QString _units;
    QString _prefix;
    QString _suffix;
    bool _isPrefix = false;
    NumberFormatType _format = NumberFormatType::Decimal;
    std::int32_t _precision = 100;
};

} // namespace Kestrova::Shared::Document::Data

template <>
struct std::hash<Kestrova::Shared::Document::Data::DataNumberFormat>
{
    std::size_t operator()(const Kestrova::Shared::Document::Data::DataNumberFormat& format) const noexcept
    {
        return static_cast<std::size_t>(static_cast<std::uint32_t>(format.GetHashCode()));
    }
};
