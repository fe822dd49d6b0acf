/*
 * Declares the factory that turns an annotation into the edit argument type for its kind. The
 * overload is chosen at compile time from the static type of the reference, so a caller needs the
 * specific interface and not just a general annotation. Each call makes a new object, and with it
 * a new ChangeId: two calls for one annotation agree on page, index and id but remain distinct
 * changes.
 */
#pragma once

#include "Kv.Shared.Document/EditArgs/PdfEllipseEditArgs.h"
#include "Kv.Shared.Document/EditArgs/PdfFreeTextCalloutEditArgs.h"
#include "Kv.Shared.Document/EditArgs/PdfFreeTextEditArgs.h"
#include "Kv.Shared.Document/EditArgs/PdfLineEditArgs.h"
#include "Kv.Shared.Document/EditArgs/PdfLinkEditArgs.h"
#include "Kv.Shared.Document/EditArgs/PdfPathEditArgs.h"
#include "Kv.Shared.Document/EditArgs/PdfPolyLineEditArgs.h"
#include "Kv.Shared.Document/EditArgs/PdfPolygonEditArgs.h"
#include "Kv.Shared.Document/EditArgs/PdfRectangleEditArgs.h"
#include "Kv.Shared.Document/EditArgs/PdfRedactionPreviewEditArgs.h"

#include <memory>

namespace Kestrova::Shared::Document::Annotations {
// Forward declarations are enough here because the annotations are only taken by reference. The
// argument headers are included in full, so callers can set fields on the result at once.
class IDocumentLink;
}
namespace Kestrova::Shared::Document::Markup {
class IDocumentEllipse;
class IDocumentFreeText;
class IDocumentFreeTextCallout;
class IDocumentLine;
class IDocumentPath;
class IDocumentPolygon;
class IDocumentPolyline;
class IDocumentRectangle;
class IDocumentRedactionPreview;
}

namespace Kestrova::Shared::Document::EditArgs {

// An empty edit argument for a live annotation (its page number, index
// and id); rectangles and polygons carry their current border style. The
// documents build the inverse of an edit with it too.
class AnnotationEditArgsExtensions
{
public:
    // For a rectangle the result can report changes straight away, because a border style other
    // than Undefined counts as one.
    static std::shared_ptr<PdfRectangleEditArgs> CreateEditArgs(const Markup::IDocumentRectangle& annotation);
    static std::shared_ptr<PdfPolygonEditArgs> CreateEditArgs(const Markup::IDocumentPolygon& annotation);
    static std::shared_ptr<PdfEllipseEditArgs> CreateEditArgs(const Markup::IDocumentEllipse& annotation);
    static std::shared_ptr<PdfLineEditArgs> CreateEditArgs(const Markup::IDocumentLine& annotation);
    static std::shared_ptr<PdfPolyLineEditArgs> CreateEditArgs(const Markup::IDocumentPolyline& annotation);
    static std::shared_ptr<PdfPathEditArgs> CreateEditArgs(const Markup::IDocumentPath& annotation);
    static std::shared_ptr<PdfRedactionPreviewEditArgs> CreateEditArgs(const Markup::IDocumentRedactionPreview& annotation);
    static std::shared_ptr<PdfFreeTextEditArgs> CreateEditArgs(const Markup::IDocumentFreeText& annotation);
    static std::shared_ptr<PdfFreeTextCalloutEditArgs> CreateEditArgs(const Markup::IDocumentFreeTextCallout& annotation);
    static std::shared_ptr<PdfLinkEditArgs> CreateEditArgs(const Annotations::IDocumentLink& annotation);
};

} // namespace Kestrova::Shared::Document::EditArgs
