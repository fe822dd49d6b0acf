#pragma once

#include "Kestrova.PDF.SDK.UWP/PdsPageObject.h"

namespace Kestrova::Sdk {

// A shading painted with sh: no operations beyond those of every page
// object.
class PdsShading : public PdsPageObject
{
public:
    using PdsPageObject::PdsPageObject;
};

} // namespace Kestrova::Sdk
