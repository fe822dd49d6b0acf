#pragma once

#include <QHash>
#include <QString>

#include <cstddef>
#include <functional>

namespace Kestrova::Views::Dashboard::v2::BlankDocument::PageTemplatePicker {

// The document a listed page belongs to; lists are grouped by it. Keys are
// the same group when their Ids are (ordinal); the Name is only shown.
struct GroupKey
{
    QString Id;
    QString Name;

    friend bool operator==(const GroupKey& a, const GroupKey& b) { return a.Id == b.Id; }
};

inline std::size_t qHash(const GroupKey& key, std::size_t seed = 0) noexcept
{
    return ::qHash(key.Id, seed);
}

} // namespace Kestrova::Views::Dashboard::v2::BlankDocument::PageTemplatePicker

template <>
struct std::hash<Kestrova::Views::Dashboard::v2::BlankDocument::PageTemplatePicker::GroupKey>
{
    std::size_t operator()(const Kestrova::Views::Dashboard::v2::BlankDocument::PageTemplatePicker::GroupKey& key) const noexcept
    {
        return ::qHash(key.Id);
    }
};
