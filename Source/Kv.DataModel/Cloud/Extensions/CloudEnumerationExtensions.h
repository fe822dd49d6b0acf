#pragma once

#include "Kv.DataModel/Cloud/Data/Matrix3x2Dto.h"
#include "Kv.DataModel/Cloud/Enumerations/Enums.h"

#include "Kv.Shared.Document/Annotations/Enums.h"
#include "Kv.Shared.Document/Enumerations/Enums.h"
#include "Kv.Shared.Types/Geometry/Enumerations/Enums.h"
#include "Kv.Shared.Types/Geometry/Matrix2D.h"

// The cloud service's enumerations and matrix read back into the
// application's own.
namespace Kestrova {

class Matrix3x2DtoExtensions
{
public:
    static Shared::Types::Geometry::Matrix2D ToMatrix2D(const Cloud::Data::Matrix3x2Dto& matrix);
};

class CloudAnnotationTypeExtensions
{
public:
    // Kinds the application does not model are Unknown.
    static Shared::Document::Annotations::AnnotationType ToAnnotationType(Cloud::Enumerations::CloudAnnotationType type);
};

class CloudLineCapStyleExtensions
{
public:
    // Throws ArgumentOutOfRangeException ("style") for a value outside the caps.
    static Shared::Types::Geometry::Enumerations::LineEndStyle ToKestrovaLineEndStyle(Cloud::Enumerations::CloudLineCapStyle style);
};

class CloudLinePatternExtensions
{
public:
    // The same number for the patterns 1 to 22, None otherwise.
    static Shared::Document::Enumerations::LinePattern ToLinePattern(Cloud::Enumerations::CloudLinePattern pattern);
};

class CloudLineJoinStyleExtensions
{
public:
    // Miter for anything unknown.
    static Shared::Types::Geometry::Enumerations::LineJoin ToKestrovaLineJoinStyle(Cloud::Enumerations::CloudLineJoinStyle join);
};

class CloudBorderStyleExtensions
{
public:
    // None and Cloud as they are, anything else Undefined.
    static Shared::Types::Geometry::Enumerations::BorderStyle ToBorderStyle(Cloud::Enumerations::CloudBorderStyle style);
};

class BorderStyleExtensions
{
public:
    // Cloud stays Cloud; everything else is None.
    static Cloud::Enumerations::CloudBorderStyle ToCloudBorderStyle(Shared::Types::Geometry::Enumerations::BorderStyle style);
};

} // namespace Kestrova
