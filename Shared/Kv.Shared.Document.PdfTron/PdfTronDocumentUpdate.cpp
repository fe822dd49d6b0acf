// Changing elements already on the pages: records written over their
// annotations, moves between pages, transforms, property edits and new
// geometry for one polygon or line. Each call reports what it changed once
// the write scope is released.
#include "Kv.Shared.Document.PdfTron/PdfTronDocument.h"

#include "Kv.Shared.Document.PdfTron/Annotations/PdfTronLink.h"
#include "Kv.Shared.Document.PdfTron/Elements/PdfTronAppearance.h"
#include "Kv.Shared.Document.PdfTron/Elements/PdfTronViewport.h"
#include "Kv.Shared.Document.PdfTron/Extensions/TronExtensions.h"
#include "Kv.Shared.Document.PdfTron/Markup/PdfTronLine.h"
#include "Kv.Shared.Document.PdfTron/PdfTronDocumentChanges.h"
#include "Kv.Shared.Document.PdfTron/PdfTronPage.h"
#include "Kv.Shared.Document.PdfTron/PdfTronPageAnnotationCache.h"

#include "Kv.Shared.Diagnostics/ArgumentOutOfRangeException.h"
#include "Kv.Shared.Diagnostics/InvalidCastException.h"
#include "Kv.Shared.Diagnostics/InvalidOperationException.h"
#include "Kv.Shared.Diagnostics/NotSupportedException.h"
#include "Kv.Shared.Document/Data/DataAppearance.h"
#include "Kv.Shared.Document/Data/DataEllipse.h"
#include "Kv.Shared.Document/Data/DataFreeText.h"
#include "Kv.Shared.Document/Data/DataFreeTextCallout.h"
#include "Kv.Shared.Document/Data/DataLine.h"
#include "Kv.Shared.Document/Data/DataLink.h"
#include "Kv.Shared.Document/Data/DataNote.h"
#include "Kv.Shared.Document/Data/DataPath.h"
#include "Kv.Shared.Document/Data/DataPolyLine.h"
#include "Kv.Shared.Document/Data/DataPolygon.h"
#include "Kv.Shared.Document/Data/DataRectangle.h"
#include "Kv.Shared.Document/Data/DataTextReviewBase.h"
#include "Kv.Shared.Document/Data/DataTextSquiggly.h"
#include "Kv.Shared.Document/IAnnotationEditArgs.h"

#include <cmath>

namespace Kestrova::Shared::Document::PdfTron {

using Annotations::AnnotationType;
using Enumerations::PageElementAction;
using Extensions::TronExtensions;
using Objects::DocumentObjectType;
using Types::Geometry::Matrix2D;
using Types::Geometry::Rectangle2D;

namespace {

// Checks by dynamic_cast that the record really has the class its Type() promises, so a mismatch
// ends in an InvalidCastException rather than in a reference to the wrong class. The result is the
// caller's own record, not a copy, and lives no longer than it.
template <class Record>
const Record& RecordAs(const Data::DataAnnotationBase& data)
{
    const auto* typed = dynamic_cast<const Record*>(&data);
    if (!typed)
        throw Diagnostics::InvalidCastException(QStringLiteral("The record does not match its type."));
    return *typed;
}

// Passes when the annotation's Subtype equals one of the names. A Subtype that is absent or no
// name object reads as an empty string, matches nothing and ends in the exception; so does a
// Rectangle record aimed at a Circle annotation, since only Square is accepted for it.
void RequireSubtype(const kit::Obj& annotation, std::initializer_list<const char*> subtypes)
{
    const kit::Obj subtype = annotation.get("Subtype");
    const std::string name = subtype.type() == kit::ObjType::Name ? subtype.to_name() : std::string();
    for (const char* expected : subtypes)
        if (name == expected)
            return;
    throw Diagnostics::InvalidCastException(
        QStringLiteral("The annotation is a %1, not of the record's kind.").arg(QString::fromStdString(name)));
}

// Reports an element in its page's map by kind: old bounds, then the
// element with its new ones.
void Report(PdfTronDocument::PageChanges& annotations, PdfTronDocument::PageChanges& viewports,
            const std::shared_ptr<PdfTronPage>& page, const std::shared_ptr<Elements::IDocumentElement>& element,
            const Rectangle2D& oldBounds)
{
    PdfTronDocument::PageChanges* map = nullptr;
    if (element->ObjectType() == DocumentObjectType::Annotation)
        map = &annotations;
    else if (element->ObjectType() == DocumentObjectType::Viewport)
        map = &viewports;
    if (!map)
        return;
    auto& entry = Changes::EntryOf(*map, page, PageElementAction::Update);
    entry.AddRegion(oldBounds);
    entry.AddElement(element);
}

void Transform(Elements::IDocumentElement& element, const Matrix2D& matrix)
{
    if (auto* base = dynamic_cast<PdfTronElementBase*>(&element))
        base->Transform(matrix);
    else
        throw Diagnostics::InvalidCastException(QStringLiteral("Only kit elements can be transformed."));
}

// One page's Update without elements or region, its document notification
// and DocModified.
void NotifySingle(PdfTronDocument& document, const std::shared_ptr<IPage>& page)
{
    // A page that is null or no kit page gets no annotation message, yet DocModified is still
    // raised. Callers come here after their write scope has closed, so listeners do not run under
    // that lock.
    if (const auto tronPage = std::dynamic_pointer_cast<PdfTronPage>(page)) {
        const Elements::ElementChangeArgs args(PageElementAction::Update);
        tronPage->NotifyAnnotationsChanged(args);
        document.NotifyAnnotationsChanged({{page, args}});
    }
    document.DocModified.Raise();
}

} // namespace

// Picks the Write overload by the record's type. In each case the annotation's Subtype and then
// the record's class are checked before Write is entered, so a mismatch throws with the annotation
// unchanged. The caller must hold the write scope; none is taken here.
void PdfTronDocument::UpdateAnnotation(kit::Document& document, PdfTronAnnotationBase& annotation,
                                       const Data::DataAnnotationBase& data)
{
    const kit::Obj& annot = annotation.TronObject();
    const auto type = data.Type();
    // Two different refusals: a value above FreeTextCallout counts as out of range, while one at
    // or below it without a case reaches the default and throws NotSupportedException. A new type
    // numbered higher needs this bound raised as well as a case of its own.
    if (static_cast<std::int32_t>(type) > static_cast<std::int32_t>(AnnotationType::FreeTextCallout))
        throw Diagnostics::ArgumentOutOfRangeException(QStringLiteral("data"), static_cast<int>(type),
                                                       QStringLiteral("Type is not available."));
    switch (type) {
    case AnnotationType::Rectangle:
        RequireSubtype(annot, {"Square"});
        TronExtensions::Write(document, annot, static_cast<const Data::DataShapeBase&>(RecordAs<Data::DataRectangle>(data)));
        return;
    case AnnotationType::Ellipse:
        RequireSubtype(annot, {"Circle"});
        TronExtensions::Write(document, annot, static_cast<const Data::DataShapeBase&>(RecordAs<Data::DataEllipse>(data)));
        return;
    case AnnotationType::Line:
        RequireSubtype(annot, {"Line"});
        TronExtensions::Write(document, annot, RecordAs<Data::DataLine>(data));
        return;
    case AnnotationType::TextHighlight:
    case AnnotationType::TextUnderline:
    case AnnotationType::TextStrikeout:
        // Any of the four text markups may take a highlight, underline or strikeout record, so a
        // highlight record can be written over an Underline annotation. A squiggly record is
        // stricter and needs a Squiggly annotation.
        RequireSubtype(annot, {"Highlight", "Underline", "StrikeOut", "Squiggly"});
        TronExtensions::Write(document, annot, RecordAs<Data::DataTextReviewBase>(data));
        return;
    case AnnotationType::TextSquiggly:
        RequireSubtype(annot, {"Squiggly"});
        TronExtensions::Write(document, annot,
                              static_cast<const Data::DataTextReviewBase&>(RecordAs<Data::DataTextSquiggly>(data)));
        return;
    case AnnotationType::Polygon:
        RequireSubtype(annot, {"Polygon"});
        TronExtensions::Write(document, annot, RecordAs<Data::DataPolygon>(data));
        return;
    case AnnotationType::Path:
        RequireSubtype(annot, {"Ink"});
        TronExtensions::Write(document, annot, RecordAs<Data::DataPath>(data));
        return;
    case AnnotationType::PolyLine:
        RequireSubtype(annot, {"PolyLine"});
        TronExtensions::Write(document, annot, RecordAs<Data::DataPolyLine>(data));
        return;
    case AnnotationType::FreeText:
        RequireSubtype(annot, {"FreeText"});
        TronExtensions::Write(document, annot, RecordAs<Data::DataFreeText>(data));
        return;
    case AnnotationType::FreeTextCallout:
        // A callout has no subtype of its own in PDF: it is a FreeText too, so this check cannot
        // tell it from plain free text and only the record's class selects the callout's Write.
        RequireSubtype(annot, {"FreeText"});
        TronExtensions::Write(document, annot, RecordAs<Data::DataFreeTextCallout>(data));
        return;
    case AnnotationType::Note:
        RequireSubtype(annot, {"Text"});
        TronExtensions::Write(document, annot, static_cast<const Data::DataMarkupBase&>(RecordAs<Data::DataNote>(data)));
        return;
    default:
        throw Diagnostics::NotSupportedException(QStringLiteral("The associated annotation is not supported."));
    }
}

// Writes the whole batch under one write scope, in list order, and stops at the first record that
// fails. Changes are gathered per page in the map and sent only after the scope is gone, so
// listeners may take scopes of their own.
void PdfTronDocument::Update(const QList<Ptr<Data::DataAnnotationBase>>& updates)
{
    PageChanges annotations;
    // Holds an exception past the end of the write scope, so that the pages already changed can be
    // reported before it is thrown on.
    std::exception_ptr failure;
    {
        PdfTronLockScope scope = GetWriteLock("Update");
        if (!scope || !TronDocument())
            return;
        kit::Document& document = *TronDocument();
        try {
            for (const auto& record : updates) {
                if (!record)
                    continue;
                const auto annotation = std::dynamic_pointer_cast<PdfTronAnnotationBase>(record->AssociatedAnnotation());
                if (!annotation)
                    throw Diagnostics::InvalidCastException(QStringLiteral("The record's annotation is not a kit annotation."));
                const auto page = std::dynamic_pointer_cast<PdfTronPage>(annotation->Page());
                if (!page)
                    throw Diagnostics::InvalidOperationException(QStringLiteral("The annotation is on no page."));
                // Must be read before the write: afterwards the annotation may report its new
                // place, and the old one would not be redrawn.
                const Rectangle2D oldBounds = annotation->Bounds();
                UpdateAnnotation(document, *annotation, *record);
                // Three cases. No appearance on the record passes null on to ApplyAppearance; an
                // empty one changes just the matrix of the stream already there; any other is
                // handed over as it is.
                const auto& appearance = record->Appearance();
                if (!appearance) {
                    annotation->ApplyAppearance(static_cast<const Data::DataAppearance*>(nullptr), false);
                } else if (appearance->IsEmpty()) {
                    // Only the matrix changes; without a stream there is none to change.
                    if (const auto current = annotation->TronAppearance())
                        current->SetMatrix(appearance->Matrix());
                } else {
                    annotation->ApplyAppearance(appearance.get(), false);
                }
                annotation->RefreshAnnotationWrapper();
                auto& entry = Changes::EntryOf(annotations, page, PageElementAction::Update);
                entry.AddRegion(oldBounds);
                entry.AddElement(annotation);
                // Old and new bounds both go in: for a shape moved from x 10..50 to 100..140, the
                // first region covers the place it left and this one the place it now takes.
                entry.AddRegion(record->Bounds());
            }
        } catch (...) {
            // With five records and a failure in the third, the first two are still reported
            // below, the fourth and fifth are never tried, and the caller then gets the exception.
            failure = std::current_exception();
        }
    }
    // What was written before a failure is reported too, then the failure.
    Changes::NotifyPages(*this, annotations, {});
    // Silent only when a failure came before any record was entered in the map. A batch without
    // failure raises it even if the list was empty.
    if (!annotations.isEmpty() || !failure)
        DocModified.Raise();
    if (failure)
        std::rethrow_exception(failure);
}

void PdfTronDocument::Update(const Ptr<Annotations::IDocumentLink>& link, const Data::DataLink& data)
{
    const auto tronLink = std::dynamic_pointer_cast<PdfTronLink>(link);
    if (!tronLink)
        throw Diagnostics::InvalidCastException(QStringLiteral("The link is not a kit link."));
    {
        PdfTronLockScope scope = GetWriteLock("Update");
        if (!scope || !TronDocument())
            return;
        tronLink->Update(data);
    }
    NotifySingle(*this, tronLink->Page());
}

// Finds each element by the record's page number and index and not by an object reference, so the
// records must have been made against the present order of elements. Viewports and other elements
// are looked up in different places.
void PdfTronDocument::UpdateElements(const QList<Ptr<Data::DataPageElementBase>>& elements)
{
    PageChanges annotations;
    PageChanges viewports;
    {
        PdfTronLockScope scope = GetWriteLock("UpdateElements");
        if (!scope || !TronDocument())
            return;
        for (const auto& record : elements) {
            if (!record || !record->Page())
                continue;
            const auto page = GetPageWithoutLock(record->Page()->PageNumber());
            std::shared_ptr<PdfTronElementBase> element;
            if (record->ObjectType() == DocumentObjectType::Viewport) {
                const auto all = page->SearchViewports();
                // The index comes from the caller: one below zero or past the last viewport leaves
                // element null, and the record is skipped below.
                if (record->Index() >= 0 && record->Index() < all.size())
                    element = std::dynamic_pointer_cast<PdfTronElementBase>(all.at(record->Index()));
            } else {
                element = page->Find(record->Index());
            }
            if (!element)
                continue;
            const Rectangle2D oldBounds = element->Bounds();
            element->Update(*record);
            Report(annotations, viewports, page, element, oldBounds);
        }
    }
    Changes::NotifyPages(*this, annotations, viewports);
    DocModified.Raise();
}

void PdfTronDocument::TransformElements(const QList<Ptr<Elements::IDocumentElement>>& elements, const Matrix2D& matrix)
{
    PageChanges annotations;
    PageChanges viewports;
    {
        PdfTronLockScope scope = GetWriteLock("TransformElements");
        if (!scope || !TronDocument())
            return;
        for (const auto& element : elements) {
            if (!element)
                continue;
            const auto page = std::dynamic_pointer_cast<PdfTronPage>(element->Page());
            const Rectangle2D oldBounds = element->Bounds();
            Transform(*element, matrix);
            if (page)
                Report(annotations, viewports, page, element, oldBounds);
        }
    }
    Changes::NotifyPages(*this, annotations, viewports);
    DocModified.Raise();
}

// Moves elements between pages or within one, and returns the requests that lead back. For an
// element at index 4 of page 1 sent to page 3 with offset (10, -5), the inverse names page 1,
// offset (-10, 5) and index 4. Skipped items leave no inverse, so the result can be shorter than
// the input.
QList<Elements::ElementMoveRequest> PdfTronDocument::MoveElements(const QList<Elements::ElementMoveRequest>& items)
{
    QList<Elements::ElementMoveRequest> inverse;
    PageChanges annotations;
    PageChanges viewports;
    {
        PdfTronLockScope scope = GetWriteLock("MoveElements");
        if (!scope || !TronDocument())
            return {};
        const std::uint32_t count = PageCount();
        for (const auto& item : items) {
            if (item.TargetPage() < 1 || item.TargetPage() > count || !item.Element())
                continue;
            const auto element = item.Element();
            auto* base = dynamic_cast<PdfTronElementBase*>(element.get());
            const auto source = std::dynamic_pointer_cast<PdfTronPage>(element->Page());
            if (!base || !source)
                continue;
            const DocumentObjectType type = element->ObjectType();
            if (type != DocumentObjectType::Annotation && type != DocumentObjectType::Viewport)
                continue;
            const auto target = GetPageWithoutLock(item.TargetPage());
            // Has to be built before Remove and SetIndex: it stores the page and index the element
            // has now, which the steps below overwrite.
            inverse.append(Elements::ElementMoveRequest(element, source->PageNumber(),
                                                        Types::Geometry::Point2D(-item.Offset().X(), -item.Offset().Y()),
                                                        static_cast<float>(element->Index())));
            PageChanges& map = type == DocumentObjectType::Annotation ? annotations : viewports;
            const bool samePage = source == target;
            // An annotation moved within its page is one Update of that page; moved to another
            // page, it is a Remove on the source and an Add on the target.
            const PageElementAction removal =
                samePage && type == DocumentObjectType::Annotation ? PageElementAction::Update : PageElementAction::Remove;
            const PageElementAction addition = samePage ? removal : PageElementAction::Add;
            // The order matters: the element leaves its old page before it joins the new one,
            // which may be the same, and its index is set before Attach so that the target sees
            // the position asked for. The translation follows once it is attached.
            source->Remove(element);
            Changes::EntryOf(map, source, removal).AddElement(element);
            const float index = item.TargetIndex();
            // The index is a float: 2.7 is cut to 2. NaN and the infinities have no integer value
            // and converting them is undefined in C++, so they become -1.
            base->SetIndex(std::isfinite(index) ? static_cast<std::int32_t>(index) : -1);
            target->Attach(element);
            base->Transform(Matrix2D::CreateTranslation(item.Offset()));
            Changes::EntryOf(map, target, addition).AddElement(element);
        }
    }
    Changes::NotifyPages(*this, annotations, viewports);
    DocModified.Raise();
    return inverse;
}

// Applies property edits and collects what Edit hands back for each one, which undoes it when
// passed in here again. Edits that are null, empty, off the page range or without a matching
// annotation are dropped from the result.
QList<IDocument::Ptr<IAnnotationEditArgs>> PdfTronDocument::EditAnnotations(const QList<Ptr<IAnnotationEditArgs>>& args)
{
    QList<Ptr<IAnnotationEditArgs>> inverse;
    PageChanges annotations;
    {
        PdfTronLockScope scope = GetWriteLock("EditAnnotations");
        if (!scope || !TronDocument())
            return {};
        for (const auto& edit : args) {
            if (!edit || !edit->HasChanges())
                continue;
            if (edit->PageNumber() < 1 || edit->PageNumber() > PageCount())
                continue;
            const auto page = GetPageWithoutLock(edit->PageNumber());
            // First try by position, which is enough when the edit has no id. Suppose the edit
            // says index 2 and id A, but a move has put B at 2: the id differs, and A is fetched
            // from the cache instead.
            auto annotation = page->Find(edit->Index());
            // The index may name another annotation once the stacking
            // changed (an undo after a move): the id decides.
            if (!edit->Id().isEmpty() && (!annotation || annotation->Id() != edit->Id())) {
                const auto cache = page->AnnotationCache();
                annotation = cache ? cache->GetById(edit->Id()) : nullptr;
            }
            if (!annotation)
                continue;
            const Rectangle2D oldBounds = annotation->Bounds();
            inverse.append(annotation->Edit(*edit));
            auto& entry = Changes::EntryOf(annotations, page, PageElementAction::Update);
            entry.AddRegion(oldBounds);
            entry.AddElement(annotation);
        }
    }
    // Edits that found nothing to change leave the document unmodified.
    if (annotations.empty())
        return inverse;
    Changes::NotifyPages(*this, annotations, {});
    DocModified.Raise();
    return inverse;
}

// Replaces the polygon's geometry under the write scope and tells its page afterwards; a markup of
// another implementation, or null, throws before the lock.
void PdfTronDocument::ModifyShape(const Ptr<Markup::IDocumentPolygon>& markup, const Types::Geometry::Polygon2D& shape)
{
    const auto polygon = std::dynamic_pointer_cast<PdfTronPolygon>(markup);
    if (!polygon)
        throw Diagnostics::InvalidCastException(QStringLiteral("The polygon is not a kit polygon."));
    {
        PdfTronLockScope scope = GetWriteLock("ModifyShape");
        if (!scope || !TronDocument())
            return;
        polygon->ModifyShape(shape);
    }
    NotifySingle(*this, polygon->Page());
}

// The counterpart of ModifyShape for a line, with the same order: cast, write scope, change, then
// notification outside the scope.
void PdfTronDocument::ModifyLinePoints(const Ptr<Markup::IDocumentLine>& markup, const Types::Geometry::Line2D& line)
{
    const auto tronLine = std::dynamic_pointer_cast<PdfTronLine>(markup);
    if (!tronLine)
        throw Diagnostics::InvalidCastException(QStringLiteral("The line is not a kit line."));
    {
        PdfTronLockScope scope = GetWriteLock("ModifyLinePoints");
        if (!scope || !TronDocument())
            return;
        tronLine->ModifyLine(line);
    }
    NotifySingle(*this, tronLine->Page());
}

} // namespace Kestrova::Shared::Document::PdfTron
