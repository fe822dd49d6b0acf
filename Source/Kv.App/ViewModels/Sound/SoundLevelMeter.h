#pragma once

#include <QByteArrayView>

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <optional>

namespace Kestrova::ViewModels::Sound {

// The recorder's input level: each chunk of 16-bit little-endian PCM gives
// one reading, and the readings move a bar between the quietest and the
// loudest level heard so far. One chunk at a time (the capture writes them
// one after another).
class SoundLevelMeter
{
public:
    // The bar's full-scale height.
    static constexpr double MaxBarHeight = 21;

    // The mean of the absolute sample values; none for a chunk without a
    // whole sample (a final odd byte is no sample).
    static std::optional<double> Reading(QByteArrayView chunk);

    // The bar height for a reading, 0 to 20; 0 until two levels differ.
    double BarHeight(double reading);

    double Lowest() const { return _lowest; }
    double Highest() const { return _highest; }

private:
    // 0 until a level was seen.
    double _lowest = 0;
    double _highest = 0;
};

inline std::optional<double> SoundLevelMeter::Reading(QByteArrayView chunk)
{
    const auto count = chunk.size() / 2;
    if (count <= 0)
        return std::nullopt;
    const auto* bytes = reinterpret_cast<const unsigned char*>(chunk.data());
    double sum = 0;
    for (qsizetype i = 0; i < count; ++i) {
        const auto sample = static_cast<std::int16_t>(static_cast<std::uint16_t>(bytes[2 * i] | (bytes[2 * i + 1] << 8)));
        sum += std::abs(static_cast<int>(sample));
    }
    return sum / static_cast<double>(count);
}

inline double SoundLevelMeter::BarHeight(double reading)
{
    // Halves go to the even neighbour in the default rounding mode.
    const double decibels = 20 * std::log10(std::sqrt(2 * reading));
    const double level = std::nearbyint(std::pow(10.0, decibels / 10));
    if (_lowest == 0 || _lowest > level)
        _lowest = level;
    if (_highest == 0 || _highest < level)
        _highest = level;
    const double ratio = (level - _lowest) * 100 / (_highest - _lowest);
    const double height = std::nearbyint(ratio * MaxBarHeight / 100) - 1;
    if (std::isnan(height) || height <= 0)
        return 0;
    return height;
}

} // namespace Kestrova::ViewModels::Sound
