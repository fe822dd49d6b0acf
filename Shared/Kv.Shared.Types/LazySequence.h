#pragma once

#include <qcoro/qcorogenerator.h>

#include <functional>
#include <utility>
#include <vector>

namespace Kestrova::Shared::Types {

// A sequence computed while it is walked, again on every walk: calling the
// operation that returns it computes nothing; each Enumerate() starts a new
// walk from the first value, with its work and side effects happening as the
// caller advances.
//
//   for (CampaignUseCountType type : GetCampaignUseCountTypes(tool).Enumerate()) ...
//
// The factory must not capture references: give it a coroutine function that
// takes its arguments by value.
template <typename T>
class LazySequence
{
public:
    using Factory = std::function<QCoro::Generator<T>()>;

    explicit LazySequence(Factory factory) : _factory(std::move(factory)) {}

    QCoro::Generator<T> Enumerate() const { return _factory(); }

    std::vector<T> ToVector() const
    {
        std::vector<T> values;
        for (auto&& value : Enumerate())
            values.push_back(value);
        return values;
    }

private:
    Factory _factory;
};

} // namespace Kestrova::Shared::Types
