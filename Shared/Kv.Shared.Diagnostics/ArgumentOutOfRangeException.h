#pragma once

#include "Kv.Shared.Diagnostics/ArgumentException.h"

#include <QVariant>

namespace Kestrova::Shared::Diagnostics {

// An argument lies outside its allowed range. ActualValue() is the offending
// value where the raiser gave one, else an invalid QVariant.
class ArgumentOutOfRangeException : public ArgumentException
{
public:
    explicit ArgumentOutOfRangeException(QString paramName = {}, QString message = {});
    ArgumentOutOfRangeException(QString paramName, QVariant actualValue, QString message);

    const QVariant& ActualValue() const noexcept { return _actualValue; }

private:
    QVariant _actualValue;
};

} // namespace Kestrova::Shared::Diagnostics
