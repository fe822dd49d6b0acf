#pragma once

#include <QVector2D>

namespace Kestrova::Controls {

// What a user's change of a NumericUpDown reports: the new value and where
// the control sat in its window's content at that moment.
class NumericUpDownUserInteractDeltaEventArgs
{
public:
    NumericUpDownUserInteractDeltaEventArgs(double value, QVector2D position) : _value(value), _position(position) {}

    double Value() const { return _value; }
    QVector2D Position() const { return _position; }

private:
    double _value;
    QVector2D _position;
};

} // namespace Kestrova::Controls
