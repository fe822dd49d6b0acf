/*
 * Formats a value as text through a composite format, with anything that does not convert to a
 * double shown as zero.
 */
#include "Kv.App/SliderValueConverter.h"

#include "Kv.Shared.Types/Numerics/CompositeFormatter.h"

namespace Kestrova {

QVariant SliderValueConverter::Convert(const QVariant& value, const QVariant&) const
{
    bool ok = false;
    const double number = value.toDouble(&ok);
    return Shared::Types::Numerics::CompositeFormatter::Format(u"{0:0.#}", ok ? number : 0.0);
}

} // namespace Kestrova
