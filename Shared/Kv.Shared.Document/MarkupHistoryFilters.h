/*
 * Carries the conditions that narrow a markup history: an author, a set of pages and two
 * separately optional dates.
 */
#pragma once

#include <QDateTime>
#include <QSet>
#include <QString>

#include <cstdint>
#include <optional>

namespace Kestrova::Shared::Document {

struct MarkupHistoryFilters
{
    QString Author;
    // Empty for every page.
    QSet<std::uint32_t> Pages;
    std::optional<QDateTime> StartDate;
    std::optional<QDateTime> EndDate;
};

} // namespace Kestrova::Shared::Document
