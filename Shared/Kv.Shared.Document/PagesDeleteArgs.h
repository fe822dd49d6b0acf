/*
 * Carries the page numbers to delete, with a new id for each construction; the list is kept as
 * given, neither sorted nor stripped of duplicates.
 */
#pragma once

#include <QList>
#include <QUuid>

#include <cstdint>

namespace Kestrova::Shared::Document {

class PagesDeleteArgs
{
public:
    explicit PagesDeleteArgs(QList<std::uint32_t> pages) : _id(QUuid::createUuid()), _pageNumbers(std::move(pages)) {}

    const QUuid& Id() const { return _id; }
    const QList<std::uint32_t>& PageNumbers() const { return _pageNumbers; }

private:
    QUuid _id;
    QList<std::uint32_t> _pageNumbers;
};

} // namespace Kestrova::Shared::Document
