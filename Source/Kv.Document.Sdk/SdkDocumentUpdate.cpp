// Changing elements already on the pages: records written over their
// annotations, moves between pages, transforms and property edits. Each
// call reports what it changed once the write scope is released.
#include "Kv.Document.Sdk/SdkDocument.h"

#include "Kv.Document.Sdk/SdkAnnotations/SdkAnnotationBase.h"
#include "Kv.Document.Sdk/SdkAnnotations/SdkLink.h"
#include "Kv.Document.Sdk/SdkAnnotations/SdkWidgets.h"
#include "Kv.Document.Sdk/SdkElements/SdkAppearance.h"
#include "Kv.Document.Sdk/SdkElements/SdkViewport.h"
#include "Kv.Document.Sdk/SdkExtensions/SdkExtensions.h"
#include "Kv.Document.Sdk/SdkMarkup/SdkLine.h"
#include "Kv.Document.Sdk/SdkPage.h"
#include "Kv.Document.Sdk/SdkPageAnnotationCache.h"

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
#include <functional>

namespace Kestrova::Sdk {

using namespace Shared::Document;
using Annotations::AnnotationType;
using Enumerations::PageElementAction;
using Objects::DocumentObjectType;
using Shared::Types::Geometry::Matrix2D;
using Shared::Types::Geometry::Rectangle2D;
namespace Diagnostics = Shared::Diagnostics;

namespace {

// Edits to elements on the pages run here in two phases: a change under the document's write
// scope, then reports to listeners after that scope has closed. Calls that take lists gather their
// reports in PageChanges, which holds an entry per touched page, and hand them to NotifyPages,
// while the single link, polygon and line edits go through NotifySingle. Widget edits tell their
// own page alone. When the scope is not granted or the engine document is gone, a call returns
// without changing or raising anything. MoveElements and EditAnnotations also return the requests
// that would undo them.
Elements::ElementChangeArgs& UpdateEntryOf(SdkDocument::PageChanges& changes, const std::shared_ptr<SdkPage>& page,
                                           PageElementAction action)
{
    // A page already in the list keeps its entry and the action that entry was created with; the
    // action passed in counts just for a new entry.
    for (auto& [known, args] : changes)
        if (known == page)
            return args;
    changes.append({page, Elements::ElementChangeArgs(action)});
    // The reference points into the list, so callers finish with it before they ask for another
    // page's entry, which may move the storage.
    return changes.last().second;
}

// The type a record states and the class it has are separate things. This checks the class, so a
// record whose Type() does not fit it throws before anything is written.
template <class Record>
const Record& RecordAs(const Data::DataAnnotationBase& data)
{
    const auto* typed = dynamic_cast<const Record*>(&data);
    if (!typed)
        throw Diagnostics::InvalidCastException(QStringLiteral("The record does not match its type."));
    return *typed;
}

void RequireSubtype(const SdkAnnotationBase& annotation, std::initializer_list<PdfAnnotSubtype> subtypes)
{
    const auto& annot = annotation.Annot();
    // A missing or dead annotation reads as kAnnotUnknown, which no caller lists, so it ends in
    // the same exception as a wrong subtype.
    const PdfAnnotSubtype subtype = annot && annot->IsLive() ? annot->GetSubtype() : kAnnotUnknown;
    for (const PdfAnnotSubtype expected : subtypes)
        if (subtype == expected)
            return;
    throw Diagnostics::InvalidCastException(
        QStringLiteral("The annotation is of subtype %1, not of the record's kind.").arg(static_cast<int>(subtype)));
}

// Writes the record's entries over the annotation of its kind.
void WriteRecord(SdkAnnotationBase& annotation, const Data::DataAnnotationBase& data)
{
    const auto type = data.Type();
    // This depends on the order of the enumeration: values after FreeTextCallout are reported as
    // out of range, while values up to it that have no case below end in NotSupportedException.
    if (static_cast<std::int32_t>(type) > static_cast<std::int32_t>(AnnotationType::FreeTextCallout))
        throw Diagnostics::ArgumentOutOfRangeException(QStringLiteral("data"), static_cast<int>(type),
                                                       QStringLiteral("Type is not available."));
    const PdsDictionary annot = annotation.Dictionary();
    // In each case the subtype check and the record cast both come before Write, so a mismatch
    // leaves the annotation's entries as they were.
    switch (type) {
    case AnnotationType::Rectangle:
        RequireSubtype(annotation, {kAnnotSquare});
        // The exact class is checked first; the cast to the base then picks the Write overload
        // that rectangles and ellipses share.
        SdkExtensions::Write(annot, static_cast<const Data::DataShapeBase&>(RecordAs<Data::DataRectangle>(data)));
        return;
    case AnnotationType::Ellipse:
        RequireSubtype(annotation, {kAnnotCircle});
        SdkExtensions::Write(annot, static_cast<const Data::DataShapeBase&>(RecordAs<Data::DataEllipse>(data)));
        return;
    case AnnotationType::Line:
        RequireSubtype(annotation, {kAnnotLine});
        SdkExtensions::Write(annot, RecordAs<Data::DataLine>(data));
        return;
    case AnnotationType::TextHighlight:
    case AnnotationType::TextUnderline:
    case AnnotationType::TextStrikeout:
        // These three types accept any of the four text markup subtypes, so a highlight record may
        // be written over an underline. A squiggly record below is stricter and needs a squiggly
        // annotation.
        RequireSubtype(annotation, {kAnnotHighlight, kAnnotUnderline, kAnnotStrikeOut, kAnnotSquiggly});
        SdkExtensions::Write(annot, RecordAs<Data::DataTextReviewBase>(data));
        return;
    case AnnotationType::TextSquiggly:
        RequireSubtype(annotation, {kAnnotSquiggly});
        SdkExtensions::Write(annot, static_cast<const Data::DataTextReviewBase&>(RecordAs<Data::DataTextSquiggly>(data)));
        return;
    case AnnotationType::Polygon:
        RequireSubtype(annotation, {kAnnotPolygon});
        SdkExtensions::Write(annot, RecordAs<Data::DataPolygon>(data));
        return;
    case AnnotationType::Path:
        RequireSubtype(annotation, {kAnnotInk});
        SdkExtensions::Write(annot, RecordAs<Data::DataPath>(data));
        return;
    case AnnotationType::PolyLine:
        RequireSubtype(annotation, {kAnnotPolyLine});
        SdkExtensions::Write(annot, RecordAs<Data::DataPolyLine>(data));
        return;
    case AnnotationType::FreeText:
        RequireSubtype(annotation, {kAnnotFreeText});
        SdkExtensions::Write(annot, RecordAs<Data::DataFreeText>(data));
        return;
    case AnnotationType::FreeTextCallout:
        // A callout has the same subtype as plain free text, so the subtype check cannot tell them
        // apart; the record's class decides which entries are written.
        RequireSubtype(annotation, {kAnnotFreeText});
        SdkExtensions::Write(annot, RecordAs<Data::DataFreeTextCallout>(data));
        return;
    case AnnotationType::Note:
        RequireSubtype(annotation, {kAnnotText});
        SdkExtensions::Write(annot, static_cast<const Data::DataMarkupBase&>(RecordAs<Data::DataNote>(data)));
        return;
    default:
        throw Diagnostics::NotSupportedException(QStringLiteral("The associated annotation is not supported."));
    }
}

// Reports an element in its page's map by kind: old bounds, then the
// element with its new ones.
void Report(SdkDocument::PageChanges& annotations, SdkDocument::PageChanges& viewports,
            const std::shared_ptr<SdkPage>& page, const std::shared_ptr<Elements::IDocumentElement>& element,
            const Rectangle2D& oldBounds)
{
    // An element that is neither annotation nor viewport finds no map and goes unreported, though
    // its change stands.
    SdkDocument::PageChanges* map = nullptr;
    if (element->ObjectType() == DocumentObjectType::Annotation)
        map = &annotations;
    else if (element->ObjectType() == DocumentObjectType::Viewport)
        map = &viewports;
    if (!map)
        return;
    auto& entry = UpdateEntryOf(*map, page, PageElementAction::Update);
    entry.AddRegion(oldBounds);
    entry.AddElement(element);
}

// One page's Update without elements or region, its document notification
// and DocModified.
void NotifySingle(SdkDocument& document, const std::shared_ptr<SdkPage>& page)
{
    // An element on no page has nobody to tell about a region, but the document still counts as
    // modified.
    if (page) {
        const Elements::ElementChangeArgs args(PageElementAction::Update);
        page->NotifyAnnotationsChanged(args);
        document.NotifyAnnotationsChanged({{page, args}});
    }
    document.DocModified.Raise();
}

} // namespace

// The cast comes before the write scope, so a link of another kind throws even when the document
// is closed. The inner braces end the scope before NotifySingle, which keeps listeners out of it.
void SdkDocument::Update(const Ptr<Annotations::IDocumentLink>& link, const Data::DataLink& data)
{
    const auto sdkLink = std::dynamic_pointer_cast<SdkLink>(link);
    if (!sdkLink)
        throw Diagnostics::InvalidCastException(QStringLiteral("The link is not an engine link."));
    {
        SdkLockScope scope = GetWriteLock("Update");
        if (!scope || !Doc())
            return;
        sdkLink->Update(data);
    }
    NotifySingle(*this, sdkLink->SdkPageRef());
}

namespace {

// The widget's page, then the write scope; the page reports the one
// widget as changed after it. No document AnnotationsChanged is raised.
template <class Wrapper, class Interface>
void UpdateWidget(SdkDocument& document, const std::shared_ptr<Interface>& widget,
                  const std::function<void(Wrapper&)>& apply)
{
    // A null widget fails this cast as well and throws like a widget of another class.
    const auto wrapper = std::dynamic_pointer_cast<Wrapper>(widget);
    if (!wrapper)
        throw Diagnostics::InvalidCastException(QStringLiteral("The widget is not an engine widget."));
    const auto page = wrapper->SdkPageRef();
    {
        SdkLockScope scope = document.GetWriteLock("Update");
        if (!scope || !document.Doc())
            return;
        // The setter and the refresh share one write scope, so no reader comes between the new
        // value and the refreshed wrapper, and the page's listeners hear of it after both.
        apply(*wrapper);
        wrapper->RefreshAnnotationWrapper();
    }
    if (page)
        page->NotifyAnnotationChanged(wrapper, PageElementAction::Update);
    document.DocModified.Raise();
}

// The annotation an edit was made for: the one at its index, unless the
// stacking order moved since and its id now names another.
std::shared_ptr<SdkAnnotationBase> FindEdited(SdkPage& page, const IAnnotationEditArgs& edit)
{
    // Example: an edit was made for id "a" at index 2 and another annotation has since taken that
    // place. Find returns the other one, its id differs, and the search below looks for "a" in the
    // page's cache. An edit without an id is matched by index alone.
    auto annotation = page.Find(edit.Index());
    if (edit.Id().isEmpty() || (annotation && annotation->Id() == edit.Id()))
        return annotation;
    const auto cache = page.AnnotationCache();
    if (!cache)
        return nullptr;
    for (const auto& candidate : cache->Annotations())
        if (candidate && candidate->Id() == edit.Id())
            return std::dynamic_pointer_cast<SdkAnnotationBase>(candidate);
    // The annotation has left the page. Returning null makes EditAnnotations skip the edit instead
    // of applying it to whatever now stands at the index.
    return nullptr;
}

} // namespace

void SdkDocument::Update(const Ptr<Annotations::IDocumentWidgetTextBox>& textBox, const QString& newValue)
{
    // Capturing by reference holds here and in the three overloads below because UpdateWidget
    // calls the lambda before it returns. The overloads differ just in wrapper class and setter.
    UpdateWidget<SdkTextBox>(*this, textBox, [&](SdkTextBox& box) { box.SetFieldValue(newValue); });
}

void SdkDocument::Update(const Ptr<Annotations::IDocumentWidgetComboBox>& comboBox, const QString& newValue)
{
    UpdateWidget<SdkComboBox>(*this, comboBox, [&](SdkComboBox& box) { box.SetFieldValue(newValue); });
}

void SdkDocument::Update(const Ptr<Annotations::IDocumentWidgetCheckbox>& checkBox, bool isChecked)
{
    UpdateWidget<SdkCheckBox>(*this, checkBox, [&](SdkCheckBox& box) { box.SetChecked(isChecked); });
}

void SdkDocument::Update(const Ptr<Annotations::IDocumentWidgetRadioButton>& radioButton, bool isSelected)
{
    UpdateWidget<SdkRadioButton>(*this, radioButton, [&](SdkRadioButton& button) { button.SetSelected(isSelected); });
}

void SdkDocument::ModifyShape(const Ptr<Markup::IDocumentPolygon>& markup, const Shared::Types::Geometry::Polygon2D& shape)
{
    const auto polygon = std::dynamic_pointer_cast<SdkPolygon>(markup);
    if (!polygon)
        throw Diagnostics::InvalidCastException(QStringLiteral("The polygon is not an engine polygon."));
    {
        SdkLockScope scope = GetWriteLock("ModifyShape");
        if (!scope || !Doc())
            return;
        // Listeners get no old bounds for this change, since NotifySingle sends an Update without
        // a region.
        polygon->ModifyShape(shape);
    }
    NotifySingle(*this, polygon->SdkPageRef());
}

void SdkDocument::ModifyLinePoints(const Ptr<Markup::IDocumentLine>& markup, const Shared::Types::Geometry::Line2D& line)
{
    const auto sdkLine = std::dynamic_pointer_cast<SdkLine>(markup);
    if (!sdkLine)
        throw Diagnostics::InvalidCastException(QStringLiteral("The line is not an engine line."));
    {
        SdkLockScope scope = GetWriteLock("ModifyLinePoints");
        if (!scope || !Doc())
            return;
        sdkLine->ModifyLine(line);
    }
    NotifySingle(*this, sdkLine->SdkPageRef());
}

// The records are written in order under one scope, and a failure does not roll back. If the third
// of three records has no engine annotation, the first two stay written and are reported, and then
// the exception reaches the caller.
void SdkDocument::Update(const QList<Ptr<Data::DataAnnotationBase>>& updates)
{
    PageChanges annotations;
    // Carries an exception out of the write scope, so that the notifications for finished records
    // can go out before it is thrown again.
    std::exception_ptr failure;
    {
        SdkLockScope scope = GetWriteLock("Update");
        if (!scope || !Doc())
            return;
        try {
            for (const auto& record : updates) {
                if (!record)
                    continue;
                // A null record is skipped, but a record whose annotation is null or of another
                // kind stops the whole call.
                const auto annotation = std::dynamic_pointer_cast<SdkAnnotationBase>(record->AssociatedAnnotation());
                if (!annotation)
                    throw Diagnostics::InvalidCastException(
                        QStringLiteral("The record's annotation is not an engine annotation."));
                const auto page = annotation->SdkPageRef();
                if (!page)
                    throw Diagnostics::InvalidOperationException(QStringLiteral("The annotation is on no page."));
                // Taken before WriteRecord, because afterwards the area the annotation used to
                // cover can no longer be read from it.
                const Rectangle2D oldBounds = annotation->Bounds();
                WriteRecord(*annotation, *record);
                const auto& appearance = record->Appearance();
                // There are three cases: no appearance passes a null on to ApplyAppearance, an
                // empty one changes the matrix of the current appearance, and a filled one
                // replaces it.
                if (!appearance) {
                    annotation->ApplyAppearance(static_cast<const Data::DataAppearance*>(nullptr), false);
                } else if (appearance->IsEmpty()) {
                    // Only the matrix changes; without a stream there is none to change.
                    if (const auto current = annotation->SdkAppearanceRef())
                        current->SetMatrix(appearance->Matrix());
                } else {
                    annotation->ApplyAppearance(appearance.get(), false);
                }
                // The refresh follows both the entries and the appearance, so the element added to
                // the report below reflects the finished state.
                annotation->RefreshAnnotationWrapper();
                auto& entry = UpdateEntryOf(annotations, page, PageElementAction::Update);
                // The region joins the place the annotation had, the element as it is now and the
                // bounds the record asked for, so the vacated area is covered too.
                entry.AddRegion(oldBounds);
                entry.AddElement(annotation);
                entry.AddRegion(record->Bounds());
            }
        } catch (...) {
            failure = std::current_exception();
        }
    }
    // What was written before a failure is reported too, then the failure.
    NotifyPages(annotations, {});
    // A failure on the first record leaves the list empty and raises nothing. An empty update list
    // has no failure either and does raise DocModified.
    if (!annotations.isEmpty() || !failure)
        DocModified.Raise();
    if (failure)
        std::rethrow_exception(failure);
}

// Records that lead nowhere (no page, no element at that index) are skipped here, unlike in the
// annotation Update above, which throws for them. DocModified is raised even if all were skipped.
void SdkDocument::UpdateElements(const QList<Ptr<Data::DataPageElementBase>>& elements)
{
    PageChanges annotations;
    PageChanges viewports;
    {
        SdkLockScope scope = GetWriteLock("UpdateElements");
        if (!scope || !Doc())
            return;
        for (const auto& record : elements) {
            if (!record || !record->Page())
                continue;
            // The write scope is already held, hence the lookup that takes no lock of its own.
            const auto page = GetPageWithoutLock(record->Page()->PageNumber());
            if (!page)
                continue;
            // Viewports are looked up among the viewports, by kind.
            std::shared_ptr<SdkElement> element;
            if (record->ObjectType() == DocumentObjectType::Viewport)
                element = std::dynamic_pointer_cast<SdkElement>(page->ViewportAt(record->Index()));
            else if (record->ObjectType() == DocumentObjectType::Annotation)
                element = page->Find(record->Index());
            // Also reached by records of any other kind, for which no lookup was made.
            if (!element)
                continue;
            const Rectangle2D oldBounds = element->Bounds();
            element->Update(*record);
            Report(annotations, viewports, page, element, oldBounds);
        }
    }
    NotifyPages(annotations, viewports);
    DocModified.Raise();
}

void SdkDocument::TransformElements(const QList<Ptr<Elements::IDocumentElement>>& elements, const Matrix2D& matrix)
{
    PageChanges annotations;
    PageChanges viewports;
    {
        SdkLockScope scope = GetWriteLock("TransformElements");
        if (!scope || !Doc())
            return;
        for (const auto& element : elements) {
            if (!element)
                continue;
            const auto base = std::dynamic_pointer_cast<SdkElement>(element);
            // Null entries are passed over, but an element of another implementation has no engine
            // object to transform and is refused.
            if (!base)
                throw Diagnostics::InvalidCastException(QStringLiteral("Only engine elements can be transformed."));
            const auto page = base->SdkPageRef();
            const Rectangle2D oldBounds = element->Bounds();
            base->Transform(matrix);
            // An element on no page is transformed all the same; there is just no page to report
            // it for.
            if (page)
                Report(annotations, viewports, page, element, oldBounds);
        }
    }
    NotifyPages(annotations, viewports);
    DocModified.Raise();
}

// Each accepted move yields one inverse request, in the order of the moves. Skipped items yield
// none, so the result cannot be matched to the input by position.
QList<Elements::ElementMoveRequest> SdkDocument::MoveElements(const QList<Elements::ElementMoveRequest>& items)
{
    QList<Elements::ElementMoveRequest> inverse;
    PageChanges annotations;
    PageChanges viewports;
    {
        SdkLockScope scope = GetWriteLock("MoveElements");
        if (!scope || !Doc())
            return {};
        const std::uint32_t count = PageCount();
        for (const auto& item : items) {
            // Page numbers start at 1, so with three pages the valid targets are 1 to 3.
            if (item.TargetPage() < 1 || item.TargetPage() > count || !item.Element())
                continue;
            const auto element = item.Element();
            const auto base = std::dynamic_pointer_cast<SdkElement>(element);
            const auto source = base ? base->SdkPageRef() : nullptr;
            if (!base || !source)
                continue;
            const DocumentObjectType type = element->ObjectType();
            if (type != DocumentObjectType::Annotation && type != DocumentObjectType::Viewport)
                continue;
            // The target is resolved before the element is detached, so a page that cannot be had
            // leaves the element where it was.
            const auto target = GetPageWithoutLock(item.TargetPage());
            if (!target)
                continue;
            // Built before Remove and SetIndex, while the element still knows its old page and
            // index. An element at index 2 of page 1 moved to page 3 by (10, -5) gives a request
            // for page 1, offset (-10, 5), index 2.
            inverse.append(Elements::ElementMoveRequest(
                element, source->PageNumber(),
                Shared::Types::Geometry::Point2D(-item.Offset().X(), -item.Offset().Y()),
                static_cast<float>(element->Index())));
            PageChanges& map = type == DocumentObjectType::Annotation ? annotations : viewports;
            const bool samePage = source == target;
            // An annotation moved within its page is reported as an Update, and both calls below
            // share that page's entry. A move between pages asks for Remove on the source and Add
            // on the target.
            const PageElementAction removal =
                samePage && type == DocumentObjectType::Annotation ? PageElementAction::Update : PageElementAction::Remove;
            const PageElementAction addition = samePage ? removal : PageElementAction::Add;
            // The element leaves its old page before it gets its new index and is attached, so it
            // does not stand on two pages at once.
            source->Remove(element);
            UpdateEntryOf(map, source, removal).AddElement(element);
            // A fractional target index is cut to its whole part.
            const float index = item.TargetIndex();
            // Converting NaN or infinity to an integer is undefined in C++, so such an index
            // becomes -1; 2.7 becomes 2.
            base->SetIndex(std::isfinite(index) ? static_cast<std::int32_t>(index) : -1);
            target->Attach(element);
            base->Transform(Matrix2D::CreateTranslation(item.Offset()));
            UpdateEntryOf(map, target, addition).AddElement(element);
        }
    }
    NotifyPages(annotations, viewports);
    DocModified.Raise();
    return inverse;
}

// Applies each edit to the annotation FindEdited returns and collects what Edit gives back as its
// inverse. Edits without changes, with a page out of range or with no annotation left are skipped
// and have no inverse.
QList<IDocument::Ptr<IAnnotationEditArgs>> SdkDocument::EditAnnotations(const QList<Ptr<IAnnotationEditArgs>>& args)
{
    QList<Ptr<IAnnotationEditArgs>> inverse;
    PageChanges annotations;
    {
        SdkLockScope scope = GetWriteLock("EditAnnotations");
        if (!scope || !Doc())
            return {};
        const std::uint32_t count = PageCount();
        for (const auto& edit : args) {
            if (!edit || !edit->HasChanges())
                continue;
            if (edit->PageNumber() < 1 || edit->PageNumber() > count)
                continue;
            const auto page = GetPageWithoutLock(edit->PageNumber());
            const auto annotation = page ? FindEdited(*page, *edit) : nullptr;
            if (!annotation)
                continue;
            // Read before Edit changes the annotation, so the report covers its former area.
            const Rectangle2D oldBounds = annotation->Bounds();
            inverse.append(annotation->Edit(*edit));
            // An entry is made for each inverse appended, so an empty change list below means the
            // inverse list is empty as well.
            auto& entry = UpdateEntryOf(annotations, page, PageElementAction::Update);
            entry.AddRegion(oldBounds);
            entry.AddElement(annotation);
        }
    }
    // Edits that found nothing to change leave the document unmodified.
    if (annotations.isEmpty())
        return inverse;
    NotifyPages(annotations, {});
    DocModified.Raise();
    return inverse;
}

} // namespace Kestrova::Sdk
