#pragma once

#include "Kv.Shared.Diagnostics/ArgumentNullException.h"

#include <QString>

#include <cstdint>
#include <memory>

namespace Kestrova {

// Marks every adapter of a selected annotation to the property editor.
class IDataMap
{
public:
    virtual ~IDataMap() = default;
};

// A colour as the property editor exchanges it; opacity travels apart.
struct ColorBytes
{
    std::uint8_t Red = 0;
    std::uint8_t Green = 0;
    std::uint8_t Blue = 0;

    friend bool operator==(const ColorBytes&, const ColorBytes&) = default;
};

// Adapts one annotation of kind T to the property editor. Maps keep no
// state of their own: every read asks Source at the moment of the call.
template <typename T>
class DataMapBase : public virtual IDataMap
{
protected:
    explicit DataMapBase(std::shared_ptr<T> source) : Source(std::move(source))
    {
        if (!Source)
            throw Shared::Diagnostics::ArgumentNullException(QStringLiteral("source"),
                                                             QStringLiteral("DataMap source must not be null"));
    }

    const std::shared_ptr<T> Source;
};

} // namespace Kestrova
