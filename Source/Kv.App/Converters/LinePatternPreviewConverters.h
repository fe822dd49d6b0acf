#pragma once

#include "Kv.App/Converters/IValueConverter.h"

#include <QPainterPath>

#include <unordered_map>

namespace Kestrova::Converters {

// A line pattern's preview (a QPainterPath): a horizontal line of the
// parameter's length and thickness ("length,thickness", 98 and 2 when
// absent) carrying the pattern. The few previews a list shows are kept by
// pattern, length and thickness. Used on the UI thread.
class LinePatternToPathConverter : public IValueConverter
{
public:
    QVariant Convert(const QVariant& value, const QVariant& parameter) const override;
    // The previews built so far; the others came from the cache.
    int PathsBuilt() const { return _built; }
    bool UseCache = true;

private:
    struct PatternKey
    {
        int Pattern;
        double Length;
        double Thickness;
        bool operator==(const PatternKey&) const = default;
    };
    struct PatternKeyHash
    {
        size_t operator()(const PatternKey& key) const noexcept;
    };
    static constexpr size_t PatternCacheSize = 128;

    mutable std::unordered_map<PatternKey, QPainterPath, PatternKeyHash> _paths;
    mutable int _built = 0;
};

// A line pattern's fill: the parameter's colour for a pattern with filled
// parts, transparent for the others.
class LinePatternFilledColorConverter : public IValueConverter
{
public:
    QVariant Convert(const QVariant& value, const QVariant& parameter) const override;
    QVariant Neutral() const override;
};

} // namespace Kestrova::Converters
