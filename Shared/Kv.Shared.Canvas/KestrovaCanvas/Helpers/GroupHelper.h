#pragma once

#include "Kv.Shared.Document/Data/DataMarkupBase.h"
#include "Kv.Shared.Types/Collections/RangeOf.h"

#include <memory>
#include <vector>

namespace Kestrova::Shared::Canvas::KestrovaCanvas::Helpers {

// Repairs the group links of a batch of records made from others (copied,
// pasted, duplicated, transformed): in each group the first record of the
// batch becomes the primary member and every member points at it.
class GroupHelper
{
public:
    template <Types::Collections::RangeOf<std::shared_ptr<Document::Data::DataPageElementBase>> R>
    static void UpdateGroupMemberIds(R&& elements)
    {
        std::vector<std::shared_ptr<Document::Data::DataMarkupBase>> markups;
        for (const auto& element : elements) {
            if (auto markup = std::dynamic_pointer_cast<Document::Data::DataMarkupBase>(element))
                markups.push_back(std::move(markup));
        }
        UpdateMarkups(markups);
    }

private:
    static void UpdateMarkups(const std::vector<std::shared_ptr<Document::Data::DataMarkupBase>>& markups);
};

} // namespace Kestrova::Shared::Canvas::KestrovaCanvas::Helpers
