#pragma once

#include "Kv.DataModel/Cloud/Data/AnnotationDto.h"
#include "Kv.DataModel/Cloud/Data/BookmarkDto.h"

#include "Kv.Shared.Canvas.Tools.Model/Enums.h"
#include "Kv.Shared.Document/Annotations/Enums.h"
#include "Kv.Shared.Document/Enumerations/Enums.h"
#include "Kv.Shared.Types/Geometry/Enumerations/Enums.h"
#include "Kv.Shared.Types/Geometry/Matrix2D.h"
#include "Kv.Shared.Types/Geometry/Point2D.h"

#include <QString>

#include <optional>

namespace Kestrova::Shared::Document::Cloud {
class IOnlinePage;
}
namespace Kestrova::Shared::Document::Data {
class DataBookmark;
class DataPageElementBase;
}

// The document model's records turned into the cloud service's records.
namespace Kestrova {

class DataPageElementBaseExtensions
{
public:
    // None for a record that is no annotation (reported as a failed
    // translation). Records without an appearance that need one for their
    // corners get one built and stored. A link to a page the cloud document
    // lacks throws ArgumentOutOfRangeException ("TargetPage"); a path record
    // without a usable appearance path falls back to its own ink paths.
    static std::optional<Cloud::Data::AnnotationDto> ToCloudDto(Shared::Document::Data::DataPageElementBase& element,
                                                                  const Shared::Document::Cloud::IOnlinePage& onlinePage,
                                                                  const QString& userId);
};

class DataBookmarkExtensions
{
public:
    // A new id and the current time; pages and parents by their cloud ids.
    static Cloud::Data::BookmarkDto ToCloudDto(const Shared::Document::Data::DataBookmark& data);
};

class Matrix2DExtensions
{
public:
    static Cloud::Data::Matrix3x2Dto ToCloudDto(const Shared::Types::Geometry::Matrix2D& matrix);
};

class AnnotationTypeExtensions
{
public:
    static Cloud::Enumerations::CloudAnnotationType ToCloudAnnotationType(Shared::Document::Annotations::AnnotationType type);
};

class LineJoinExtensions
{
public:
    static Cloud::Enumerations::CloudLineJoinStyle ToCloudLineJoinStyle(Shared::Types::Geometry::Enumerations::LineJoin join);
};

class BlendMode2DExtensions
{
public:
    // Multiply is the cloud value 2, every other mode 1; the reverse
    // below reads them back so. (Annotation records carry their blend by
    // the cloud enumeration's own names instead.)
    static Cloud::Enumerations::CloudBlendMode ToCloudBlendMode(Shared::Types::Geometry::Enumerations::BlendMode2D mode);
    static Shared::Types::Geometry::Enumerations::BlendMode2D FromCloudBlendMode(Cloud::Enumerations::CloudBlendMode value);
};

class Point2DExtensions
{
public:
    // Each coordinate to that many decimals, halfway cases to even, then
    // single precision.
    static Shared::Types::Geometry::Point2D Round(Shared::Types::Geometry::Point2D point, int digits);
};

class LinePatternExtensions
{
public:
    // The same number for the patterns 1 to 22, None otherwise.
    static Cloud::Enumerations::CloudLinePattern ToCloudLinePattern(Shared::Document::Enumerations::LinePattern pattern);
};

class LineEndStyleExtensions
{
public:
    // Throws ArgumentOutOfRangeException for a value outside the styles.
    static Cloud::Enumerations::CloudLineCapStyle ToCloudLineCapStyle(Shared::Types::Geometry::Enumerations::LineEndStyle style);
};

class KestrovaExtensions
{
public:
    // Tools of which a toolbar holds at most one.
    static bool IsUnique(Shared::Canvas::Tools::Model::KvPdfToolType type);
    static bool IsTextReview(Shared::Canvas::Tools::Model::KvPdfToolType type);
};

} // namespace Kestrova
