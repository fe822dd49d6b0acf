#pragma once

#include "Kv.Shared.Diagnostics/NotSupportedException.h"

#include <QVariant>

namespace Kestrova::Converters {

// A binding converter: one-way unless it says otherwise. Failures throw; the
// QML registry logs them and answers Neutral().
class IValueConverter
{
public:
    virtual ~IValueConverter() = default;
    virtual QVariant Convert(const QVariant& value, const QVariant& parameter) const = 0;
    virtual QVariant ConvertBack(const QVariant& /*value*/, const QVariant& /*parameter*/) const
    {
        throw Shared::Diagnostics::NotSupportedException();
    }
    // What a failing binding shows.
    virtual QVariant Neutral() const { return {}; }
};

// Collapsed hides an element and frees its space; in QML a visibility is
// the `visible` flag.
enum class Visibility { Visible = 0, Collapsed = 1 };

} // namespace Kestrova::Converters
