#pragma once

#include <QHashFunctions>

#include <cstddef>
#include <functional>

namespace Kestrova::Shared::Types::Collections {

// The hash of a value the way the collections take it by default: qHash
// where Qt knows the type, std::hash otherwise.
template <typename T>
struct DefaultHash
{
    std::size_t operator()(const T& value) const
    {
        if constexpr (requires { qHash(value); })
            return static_cast<std::size_t>(qHash(value));
        else
            return std::hash<T>{}(value);
    }
};

// Hash and equality of T chosen at run time, as a set takes them:
//
//   EqualityComparer<QString> ignoringCase(
//       [](const QString& s) { return qHash(s.toCaseFolded()); },
//       [](const QString& a, const QString& b) { return a.compare(b, Qt::CaseInsensitive) == 0; });
//
// Values that are equal must hash alike.
template <typename T>
class EqualityComparer
{
public:
    using HashFunction = std::function<std::size_t(const T&)>;
    using EqualsFunction = std::function<bool(const T&, const T&)>;

    // T's own hash and ==.
    EqualityComparer() : _hash(DefaultHash<T>{}), _equals(std::equal_to<T>{}) {}
    EqualityComparer(HashFunction hash, EqualsFunction equals) : _hash(std::move(hash)), _equals(std::move(equals))
    {
        if (!_hash)
            _hash = DefaultHash<T>{};
        if (!_equals)
            _equals = std::equal_to<T>{};
    }

    static EqualityComparer Default() { return {}; }

    std::size_t Hash(const T& value) const { return _hash(value); }
    bool Equals(const T& a, const T& b) const { return _equals(a, b); }

private:
    HashFunction _hash;
    EqualsFunction _equals;
};

} // namespace Kestrova::Shared::Types::Collections
