#pragma once

#include "Kv.Shared.Types/Collections/RangeOf.h"

#include "Kv.Shared.Diagnostics/Guard.h"

#include <QList>
#include <QSet>

#include <memory>

namespace Kestrova::Shared::Types::Collections {

// A read-only view of a set. Over a shared source set it shows the source's
// later changes; over a sequence it holds the distinct items of its own.
template <typename T>
class ReadOnlySet
{
public:
    using value_type = T;
    using const_iterator = typename QSet<T>::const_iterator;

    // Throws ArgumentNullException ("source") for a null source.
    explicit ReadOnlySet(std::shared_ptr<const QSet<T>> source) : _source(std::move(source))
    {
        Diagnostics::Guard::IsNotNull(_source, "source");
    }
    template <RangeOf<T> R>
    explicit ReadOnlySet(R&& items) : _source(std::make_shared<const QSet<T>>(std::begin(items), std::end(items)))
    {
    }
    ReadOnlySet(std::initializer_list<T> items) : _source(std::make_shared<const QSet<T>>(items)) {}

    int Count() const { return static_cast<int>(_source->size()); }
    bool Contains(const T& item) const { return _source->contains(item); }
    bool SetEquals(const QList<T>& other) const
    {
        const QSet<T> others(other.begin(), other.end());
        return others == *_source;
    }

    const_iterator begin() const { return _source->cbegin(); }
    const_iterator end() const { return _source->cend(); }

private:
    std::shared_ptr<const QSet<T>> _source;
};

} // namespace Kestrova::Shared::Types::Collections
