#pragma once

#include "Kv.Document.Sdk/SdkMarkup/SdkShapeBase.h"

#include "Kv.Shared.Document.Portable/Markup/PortableLines.h"

namespace Kestrova::Sdk {

// An engine Line.
using SdkLine = Shared::Document::Portable::LineOf<SdkShapeBase>;

// An engine PolyLine.
using SdkPolyLine = Shared::Document::Portable::PolyLineOf<SdkShapeBase>;

// An engine Polygon.
using SdkPolygon = Shared::Document::Portable::PolygonOf<SdkShapeBase>;

} // namespace Kestrova::Sdk
