#pragma once

#include "Kv.App/Services/Modal/GroupKey.h"

#include <cstdint>

namespace Kestrova::Views::Dashboard::v2::BlankDocument::CreateTemplate {

// One page new pages can go before or after. Immutable.
class InsertPageTargetItem
{
public:
    InsertPageTargetItem(QString name, QString id, std::int32_t pageNumber)
        : _key{std::move(id), std::move(name)}, _pageNumber(pageNumber)
    {
    }

    // 1-based, within its document.
    std::int32_t PageNumber() const { return _pageNumber; }
    const PageTemplatePicker::GroupKey& Key() const { return _key; }

    bool operator==(const InsertPageTargetItem&) const = default;

private:
    PageTemplatePicker::GroupKey _key;
    std::int32_t _pageNumber;
};

} // namespace Kestrova::Views::Dashboard::v2::BlankDocument::CreateTemplate
