#pragma once

#include "Kv.Document.Sdk/SdkMarkup/SdkShapeBase.h"

#include "Kv.Shared.Document.Portable/Markup/PortableShapes.h"

namespace Kestrova::Sdk {

// An engine Square.
using SdkRectangle = Shared::Document::Portable::RectangleOf<SdkShapeBase>;

// An engine Circle.
using SdkEllipse = Shared::Document::Portable::EllipseOf<SdkShapeBase>;

// An engine Square marked as a redaction preview.
using SdkRedactionPreview = Shared::Document::Portable::RedactionPreviewOf<SdkShapeBase>;

} // namespace Kestrova::Sdk
