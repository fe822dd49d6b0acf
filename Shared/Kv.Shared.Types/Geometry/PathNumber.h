#pragma once

#include <QString>
#include <QStringView>

#include <optional>
#include <string>

namespace Kestrova::Shared::Types::Geometry {

// Numbers of the path text: invariant digits with "." as decimal point.
class PathNumber {
public:
    // Fixed point with exactly two decimals, halves away from zero, no sign on
    // a value that rounds to zero. A non-finite value is written as 0.00: its
    // usual text ("NaN") holds a command letter and would not read back.
    static void Append(std::string& out, double value);
    static QString Format(double value);

    // Any invariant number form: white space, leading or trailing sign,
    // parentheses, exponent, the comma as group separator, the currency sign.
    static std::optional<double> TryRead(QStringView text);
};

} // namespace Kestrova::Shared::Types::Geometry
