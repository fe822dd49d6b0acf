#pragma once

#include "Kestrova.PDF.SDK.UWP/PdsElement.h"

namespace Kestrova::Sdk {

// An extracted element of the line kind: its box and quadrilateral only.
// No operation hands one out; a caller may wrap an element handle as one.
class PdsLine : public PdsElement
{
public:
    using PdsElement::PdsElement;
};

} // namespace Kestrova::Sdk
