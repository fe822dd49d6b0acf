#pragma once

#include <QList>

#include <functional>

namespace Kestrova::Services {

// A sequence computed when it is enumerated, afresh on every enumeration:
// a range-for over it walks its source at that moment. One enumeration at
// a time per object.
template <typename T>
class LazySequence
{
public:
    using const_iterator = typename QList<T>::const_iterator;

    explicit LazySequence(std::function<QList<T>()> walk) : _walk(std::move(walk)) {}

    const_iterator begin() const
    {
        _items = _walk();
        return _items.cbegin();
    }
    const_iterator end() const { return _items.cend(); }
    // The items at this moment.
    QList<T> ToList() const { return _walk(); }

private:
    std::function<QList<T>()> _walk;
    mutable QList<T> _items;
};

} // namespace Kestrova::Services
