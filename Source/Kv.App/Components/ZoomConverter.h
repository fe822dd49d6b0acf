#pragma once

#include <QObject>

#include <optional>

namespace Kestrova::Components {

// Scale to the whole number the zoom field shows and back. Shown values are
// scale x factor rounded to nearest with halves to the even neighbour; a
// number typed back is divided by the factor and kept inside the viewer's
// scale range, since the viewer takes whatever it is given.
class ZoomConverter : public QObject
{
    Q_OBJECT
    Q_PROPERTY(double scalingFactor READ ScalingFactor WRITE SetScalingFactor NOTIFY scalingFactorChanged)
    Q_PROPERTY(int minimum READ Minimum NOTIFY scalingFactorChanged)
    Q_PROPERTY(int maximum READ Maximum NOTIFY scalingFactorChanged)

public:
    static constexpr double DefaultScalingFactor = 50.0;
    static constexpr double MinScale = 0.25;
    static constexpr double MaxScale = 25.0;

    explicit ZoomConverter(QObject* parent = nullptr);

    // A non-finite value shows as 0.
    static int ToDisplay(double scale, double factor);
    // None for a number that cannot be a scale (0 or below, NaN); otherwise
    // the scale clamped into [MinScale, MaxScale].
    static std::optional<double> ToScale(double value, double factor);
    static std::optional<double> ClampTypedScale(double scale);
    // The whole numbers whose scale lies inside the range.
    static int MinimumDisplay(double factor);
    static int MaximumDisplay(double factor);

    double ScalingFactor() const { return _factor; }
    // A factor that is not a positive finite number is ignored.
    void SetScalingFactor(double value);
    int Minimum() const { return MinimumDisplay(_factor); }
    int Maximum() const { return MaximumDisplay(_factor); }

    Q_INVOKABLE int convert(double scale) const { return ToDisplay(scale, _factor); }
    // NaN when the value is refused.
    Q_INVOKABLE double convertBack(int value) const;

Q_SIGNALS:
    void scalingFactorChanged();

private:
    double _factor = DefaultScalingFactor;
};

} // namespace Kestrova::Components
