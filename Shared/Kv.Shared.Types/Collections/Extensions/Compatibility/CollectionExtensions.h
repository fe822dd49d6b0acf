#pragma once

#include "Kv.Shared.Types/Collections/Extensions/CollectionAccess.h"
#include "Kv.Shared.Types/Collections/Generator.h"

#include "Kv.Shared.Diagnostics/Guard.h"

#include <deque>
#include <ranges>

namespace Kestrova::Shared::Types::Collections::Extensions::Compatibility {

class CollectionExtensions
{
public:
    // All items but the last n; lazy, holding n items back while it reads.
    // Enumerating it with a negative n throws ArgumentOutOfRangeException ("n").
    template <std::ranges::input_range R>
    static auto SkipLast(R&& source, int n)
    {
        return SkipLastImpl<Detail::Stored<R>>(std::forward<R>(source), n);
    }

private:
    template <typename Stored>
    static Generator<std::remove_cvref_t<std::ranges::range_value_t<Stored>>> SkipLastImpl(Stored source, int n)
    {
        Diagnostics::Guard::IsGreaterThanOrEqualTo(n, 0, "n");
        std::deque<std::remove_cvref_t<std::ranges::range_value_t<Stored>>> held;
        for (auto&& item : source) {
            held.push_back(item);
            if (held.size() > static_cast<std::size_t>(n)) {
                auto oldest = std::move(held.front());
                held.pop_front();
                co_yield oldest;
            }
        }
    }
};

} // namespace Kestrova::Shared::Types::Collections::Extensions::Compatibility
