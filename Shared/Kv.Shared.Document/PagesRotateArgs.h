/*
 * Carries one page-rotation request as a plain value: the pages, the amount and the direction,
 * fixed at construction and read back through const accessors.
 */
#pragma once

#include "Kv.Shared.Document/Enums.h"

#include "Kv.Shared.Types/Geometry/Enumerations/Enums.h"

#include <QList>
#include <QUuid>

#include <cstdint>

namespace Kestrova::Shared::Document {

// Turn each listed page by ByRotation in Direction; undo turns the other way.
class PagesRotateArgs
{
public:
    // The list is taken by value and moved in, so a caller can hand over a temporary without a
    // copy. Each construction draws a new Id, while copying a record keeps it.
    PagesRotateArgs(QList<std::uint32_t> pageNumbers, PageRotation byRotation,
                    Types::Geometry::Enumerations::RotationDirection direction)
        : _id(QUuid::createUuid()), _pageNumbers(std::move(pageNumbers)), _byRotation(byRotation), _direction(direction)
    {
    }

    const QUuid& Id() const { return _id; }
    const QList<std::uint32_t>& PageNumbers() const { return _pageNumbers; }
    PageRotation ByRotation() const { return _byRotation; }
    Types::Geometry::Enumerations::RotationDirection Direction() const { return _direction; }

private:
    QUuid _id;
    QList<std::uint32_t> _pageNumbers;
    PageRotation _byRotation;
    Types::Geometry::Enumerations::RotationDirection _direction;
};

} // namespace Kestrova::Shared::Document
