/*
 * Builds edit arguments from live annotations, one overload per annotation kind. Each overload
 * reads the page number through a shared helper, adds the annotation's index and id, and passes
 * them to the matching argument type. The result holds copies of these values at the time of the
 * call, and the caller then fills in the values to change.
 */
#include "Kv.Shared.Document/EditArgs/AnnotationEditArgsExtensions.h"

#include "Kv.Shared.Document/Annotations/IDocumentLink.h"
#include "Kv.Shared.Document/IPage.h"
#include "Kv.Shared.Document/Markup/IDocumentEllipse.h"
#include "Kv.Shared.Document/Markup/IDocumentFreeTextCallout.h"
#include "Kv.Shared.Document/Markup/IDocumentLine.h"
#include "Kv.Shared.Document/Markup/IDocumentPath.h"
#include "Kv.Shared.Document/Markup/IDocumentPolygon.h"
#include "Kv.Shared.Document/Markup/IDocumentPolyline.h"
#include "Kv.Shared.Document/Markup/IDocumentRectangle.h"
#include "Kv.Shared.Document/Markup/IDocumentRedactionPreview.h"

namespace Kestrova::Shared::Document::EditArgs {

namespace {

// An annotation without a page yields 0 instead of dereferencing a null page, so an argument with
// page number 0 can come from a detached annotation.
std::uint32_t PageNumberOf(const Annotations::IDocumentAnnotation& annotation)
{
    const auto page = annotation.Page();
    return page ? page->PageNumber() : 0;
}

} // namespace

// The border style passed here lands in the argument's BorderStyle, so HasChanges is already true
// for a rectangle whose style is not Undefined, before the caller sets anything.
std::shared_ptr<PdfRectangleEditArgs> AnnotationEditArgsExtensions::CreateEditArgs(const Markup::IDocumentRectangle& annotation)
{
    return std::make_shared<PdfRectangleEditArgs>(PageNumberOf(annotation), annotation.Index(), annotation.Id(), annotation.BorderStyle());
}

std::shared_ptr<PdfPolygonEditArgs> AnnotationEditArgsExtensions::CreateEditArgs(const Markup::IDocumentPolygon& annotation)
{
    return std::make_shared<PdfPolygonEditArgs>(PageNumberOf(annotation), annotation.Index(), annotation.Id(), annotation.BorderStyle());
}

// Unlike the rectangle and polygon overloads, this one and those below pass no border style; a
// caller that needs the current style must read it from the annotation.
std::shared_ptr<PdfEllipseEditArgs> AnnotationEditArgsExtensions::CreateEditArgs(const Markup::IDocumentEllipse& annotation)
{
    return std::make_shared<PdfEllipseEditArgs>(PageNumberOf(annotation), annotation.Index(), annotation.Id());
}

std::shared_ptr<PdfLineEditArgs> AnnotationEditArgsExtensions::CreateEditArgs(const Markup::IDocumentLine& annotation)
{
    return std::make_shared<PdfLineEditArgs>(PageNumberOf(annotation), annotation.Index(), annotation.Id());
}

std::shared_ptr<PdfPolyLineEditArgs> AnnotationEditArgsExtensions::CreateEditArgs(const Markup::IDocumentPolyline& annotation)
{
    return std::make_shared<PdfPolyLineEditArgs>(PageNumberOf(annotation), annotation.Index(), annotation.Id());
}

std::shared_ptr<PdfPathEditArgs> AnnotationEditArgsExtensions::CreateEditArgs(const Markup::IDocumentPath& annotation)
{
    return std::make_shared<PdfPathEditArgs>(PageNumberOf(annotation), annotation.Index(), annotation.Id());
}

std::shared_ptr<PdfRedactionPreviewEditArgs> AnnotationEditArgsExtensions::CreateEditArgs(const Markup::IDocumentRedactionPreview& annotation)
{
    return std::make_shared<PdfRedactionPreviewEditArgs>(PageNumberOf(annotation), annotation.Index(), annotation.Id());
}

std::shared_ptr<PdfFreeTextEditArgs> AnnotationEditArgsExtensions::CreateEditArgs(const Markup::IDocumentFreeText& annotation)
{
    return std::make_shared<PdfFreeTextEditArgs>(PageNumberOf(annotation), annotation.Index(), annotation.Id());
}

// Callout vertices are not copied from the annotation; Vertices stays absent until the caller sets
// it, and so do the text values.
std::shared_ptr<PdfFreeTextCalloutEditArgs> AnnotationEditArgsExtensions::CreateEditArgs(const Markup::IDocumentFreeTextCallout& annotation)
{
    return std::make_shared<PdfFreeTextCalloutEditArgs>(PageNumberOf(annotation), annotation.Index(), annotation.Id());
}

std::shared_ptr<PdfLinkEditArgs> AnnotationEditArgsExtensions::CreateEditArgs(const Annotations::IDocumentLink& annotation)
{
    return std::make_shared<PdfLinkEditArgs>(PageNumberOf(annotation), annotation.Index(), annotation.Id());
}

} // namespace Kestrova::Shared::Document::EditArgs
