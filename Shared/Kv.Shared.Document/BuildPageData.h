#pragma once

#include "Kv.Shared.Document/Enums.h"

#include <cstdint>

namespace Kestrova::Shared::Document {

// A page of a source document; Rotation is combined with the page's own.
class BuildPageData
{
public:
    BuildPageData(std::int32_t pageNumber, PageRotation rotation) : _pageNumber(pageNumber), _rotation(rotation) {}

    std::int32_t PageNumber() const { return _pageNumber; }
    PageRotation Rotation() const { return _rotation; }

private:
    std::int32_t _pageNumber;
    PageRotation _rotation;
};

} // namespace Kestrova::Shared::Document
