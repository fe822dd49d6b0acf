// Page elements: the annotation array and the page's cache change together,
// so both keep the same annotations at the same indices.
#include "Kv.Shared.Document.PdfTron/PdfTronPage.h"

#include "Kv.Shared.Document.PdfTron/Annotations/PdfTronAnnotationBase.h"
#include "Kv.Shared.Document.PdfTron/Extensions/TronExtensions.h"
#include "Kv.Shared.Document.PdfTron/PdfTronDocument.h"
#include "Kv.Shared.Document.PdfTron/PdfTronPageAnnotationCache.h"

#include "Kv.Shared.Diagnostics/ArgumentNullException.h"
#include "Kv.Shared.Diagnostics/ArgumentOutOfRangeException.h"
#include "Kv.Shared.Diagnostics/InvalidOperationException.h"
#include "Kv.Shared.Diagnostics/Logging/Logger.h"
#include "Kv.Shared.Diagnostics/NotSupportedException.h"
#include "Kv.Shared.Document/Data/DataAnnotationBase.h"
#include "Kv.Shared.Document/Data/DataAppearance.h"

#include "kit_annotation_appearance.h"
#include "kit_flatten.h"

namespace Kestrova::Shared::Document::PdfTron {

using Diagnostics::Logging::Logger;
using Extensions::TronExtensions;
using Objects::DocumentObjectType;

namespace {

// Picks the error for an object type the callers do not handle: 5 or less is a known kind without
// support, 6 is out of range.
[[noreturn]] void Unsupported(DocumentObjectType type)
{
    if (static_cast<int>(type) > 5)
        throw Diagnostics::ArgumentOutOfRangeException(QStringLiteral("ObjectType"), static_cast<int>(type),
                                                       QStringLiteral("Specified argument was out of the range of valid values."));
    throw Diagnostics::NotSupportedException(
        QStringLiteral("Page elements of object type %1 are not supported.").arg(static_cast<int>(type)));
}

// The page's annotation array, made when the page has none.
kit::Obj AnnotationArray(kit::Document& document, const kit::Page& page)
{
    // Anything under Annots that is not an array counts as none and is replaced. The new array is
    // read back from the page, so the caller edits what the page holds.
    kit::Obj annots = page.object().get("Annots");
    if (annots.type() != kit::ObjType::Array) {
        annots = document.new_array();
        page.object().put("Annots", annots);
        annots = page.object().get("Annots");
    }
    return annots;
}

// ClearAnnotations applies this one test to the array entries and to the cached objects. Both
// sides must use the same rule, or the indices of what remains would no longer agree. Form fields
// are the Widget subtype.
bool IsCleared(const kit::Obj& entry)
{
    if (entry.type() != kit::ObjType::Dict)
        return false;
    const std::string subtype = entry.get("Subtype").to_name();
    return subtype != "Widget" && subtype != "Link";
}

} // namespace

QList<std::shared_ptr<PdfTronAnnotationBase>> PdfTronPage::ClearAnnotations()
{
    const std::optional<kit::Page> page = TronPage();
    const auto cache = AnnotationCache();
    if (!page || !cache)
        return {};
    // The cache is built from the array, so it has to be complete before entries are erased. Built
    // afterwards, it would lack the very annotations this method must answer.
    cache->EnsureCacheIsConstructedSynchronously();
    kit::Obj annots = page->object().get("Annots");
    if (annots.type() == kit::ObjType::Array)
        for (int i = 0; i < annots.size();) {
            // Erasing moves the next entry into place i, so i advances just past entries that
            // stay. With Square, Link, Ink: Square goes at 0, Link is then at 0 and stays, Ink is
            // at 1 and goes, leaving Link alone.
            if (IsCleared(annots.at(i)))
                annots.erase(i);
            else
                ++i;
        }
    QList<std::shared_ptr<PdfTronAnnotationBase>> taken;
    for (const auto& annotation : cache->Annotations())
        if (IsCleared(annotation->TronObject()))
            taken.append(annotation);
    cache->RemoveRange(taken);
    return taken;
}

// Works from the cached objects, not from the array, so the cache must be built first. The
// document is needed as well as the page, because the kit call takes both; if either is gone the
// answer is an empty list.
QList<std::shared_ptr<PdfTronAnnotationBase>> PdfTronPage::FlattenAnnotations(bool includeForms)
{
    const std::optional<kit::Page> page = TronPage();
    const auto document = _document.lock();
    const auto cache = AnnotationCache();
    if (!page || !cache || !document || !document->TronDocument())
        return {};
    cache->EnsureCacheIsConstructedSynchronously();
    QList<std::shared_ptr<PdfTronAnnotationBase>> flattened;
    for (const auto& annotation : cache->Annotations()) {
        const kit::Obj& annot = annotation->TronObject();
        if (annot.type() != kit::ObjType::Dict)
            continue;
        const kit::Obj subtype = annot.get("Subtype");
        // The type is checked before the name is read. An entry with no Subtype gets an empty
        // name, matches none of the kept kinds and is flattened like the rest.
        const std::string name = subtype.type() == kit::ObjType::Name ? subtype.to_name() : std::string();
        if (name == "Text" || name == "Link" || (name == "Widget" && !includeForms))
            continue;
        kit::flatten_annotation(*document->TronDocument(), *page, annot);
        flattened.append(annotation);
    }
    // Taken out of the cache in one step after the loop, so positions do not shift while the
    // annotations are being walked.
    cache->RemoveRange(flattened);
    return flattened;
}

// Unlike FlattenAnnotations this applies no filter by kind: a note, link or form field passed in
// is flattened too. A null annotation or a disposed page is ignored without an error.
void PdfTronPage::FlattenAnnotation(const std::shared_ptr<PdfTronAnnotationBase>& annotation)
{
    const std::optional<kit::Page> page = TronPage();
    const auto document = _document.lock();
    const auto cache = AnnotationCache();
    if (!annotation || !page || !cache || !document || !document->TronDocument())
        return;
    cache->EnsureCacheIsConstructedSynchronously();
    kit::flatten_annotation(*document->TronDocument(), *page, annotation->TronObject());
    cache->Remove(annotation);
}

QList<std::shared_ptr<PdfTronAnnotationBase>> PdfTronPage::GetMarkedEraseContents()
{
    const auto cache = AnnotationCache();
    if (!cache)
        return {};
    // The cache groups its annotations by type; a type with no group gives an empty list.
    return cache->AnnotationsByType().value(Annotations::AnnotationType::EraseContent);
}

void PdfTronPage::RemovedMarkedErasedContent()
{
    const std::optional<kit::Page> page = TronPage();
    if (!page)
        return;
    // This is a list of its own, so removing marks from the cache inside the loop does not disturb
    // the walk.
    const QList<std::shared_ptr<PdfTronAnnotationBase>> marks = GetMarkedEraseContents();
    kit::Obj annots = page->object().get("Annots");
    for (const auto& mark : marks) {
        // Marks are matched to array entries by object number, not by index, because each erase
        // shifts the entries behind it. Zero is excluded since in PDF it identifies no indirect
        // object in use.
        const int number = mark->TronObject().object_number();
        if (annots.type() == kit::ObjType::Array)
            for (int i = 0; i < annots.size(); ++i)
                if (number != 0 && annots.at(i).object_number() == number) {
                    annots.erase(i);
                    break;
                }
        if (const auto cache = AnnotationCache())
            cache->Remove(mark);
    }
}

// Places the annotation in the array first and then in the cache, at the same index. All checks
// that can refuse the record come before the array insert, and a failure after it is rolled back,
// so the two sides do not drift apart.
std::shared_ptr<Elements::IDocumentElement> PdfTronPage::Create(const Data::DataPageElementBase& record, bool renumber)
{
    if (record.ObjectType() == DocumentObjectType::Viewport)
        return CreateViewport(record);
    if (record.ObjectType() != DocumentObjectType::Annotation)
        Unsupported(record.ObjectType());
    const auto* data = dynamic_cast<const Data::DataAnnotationBase*>(&record);
    if (!data)
        throw Diagnostics::NotSupportedException(QStringLiteral("Only annotation records can be created."));
    const auto document = _document.lock();
    const std::optional<kit::Page> page = TronPage();
    const auto cache = AnnotationCache();
    if (!document || !document->TronDocument() || !page || !cache)
        throw Diagnostics::InvalidOperationException(QStringLiteral("The page is disposed."));
    kit::Document& tron = *document->TronDocument();
    cache->EnsureCacheIsConstructedSynchronously();

    // Complete (appearance included) before the page can reach it.
    kit::Obj annot = TronExtensions::CreateAnnotation(tron, *data);
    // The record's own drawing becomes the normal appearance, N. Only a note without one has the
    // kit build its look; other types are left without AP here. The kit call takes a page index
    // one below the page number, so page 3 is passed as 2.
    if (std::optional<kit::Obj> stream = TronExtensions::CreateAppearance(tron, data->Appearance().get())) {
        kit::Obj ap = tron.new_dict(1);
        ap.put("N", *stream);
        annot.put("AP", ap);
    } else if (data->Type() == Annotations::AnnotationType::Note) {
        // Without the record's own drawing a note shows the kit's icon.
        kit::build_appearance(tron, static_cast<int>(PageNumber()) - 1, annot);
    }
    // P is the annotation's reference back to its page dictionary.
    annot.put("P", page->object());

    // The index is clamped, not refused. With 4 cached annotations, -1 and 7 both become 4, which
    // appends, while 2 stays 2.
    const std::int32_t count = cache->Count();
    std::int32_t index = record.Index();
    if (index < 0 || index > count)
        index = count;
    kit::Obj annots = AnnotationArray(tron, *page);
    // An array shorter than the cache cannot take the entry at this index. The check runs before
    // the insert, so neither side has changed when it throws.
    if (index > annots.size())
        throw Diagnostics::InvalidOperationException(QStringLiteral("The annotation array and its cache differ."));
    annots.insert(index, annot);
    std::shared_ptr<PdfTronAnnotationBase> made;
    // Wrapping the dictionary or adding it to the cache may throw. The entry just inserted is then
    // erased, so the array does not keep an annotation the cache lacks, and the error goes on to
    // the caller.
    try {
        made = PdfTronAnnotationBase::CreateFrom(annot, shared_from_this(), index);
        if (renumber)
            cache->Add(made);
        else
            cache->Insert(made);
    } catch (...) {
        annots.erase(index);
        throw;
    }
    return made;
}

// Puts an existing object back, keeping its identity: the same kit dictionary and the same wrapper
// return to the page, where Create makes both anew.
void PdfTronPage::Attach(const std::shared_ptr<Elements::IDocumentElement>& element, bool renumber)
{
    if (!element)
        throw Diagnostics::ArgumentNullException(QStringLiteral("element"));
    if (element->ObjectType() == DocumentObjectType::Viewport)
        return AttachViewport(element);
    if (element->ObjectType() != DocumentObjectType::Annotation)
        Unsupported(element->ObjectType());
    const auto annotation = std::dynamic_pointer_cast<PdfTronAnnotationBase>(element);
    if (!annotation)
        throw Diagnostics::NotSupportedException(QStringLiteral("Only kit annotations can be attached."));
    const auto document = _document.lock();
    const std::optional<kit::Page> page = TronPage();
    const auto cache = AnnotationCache();
    if (!document || !document->TronDocument() || !page || !cache)
        throw Diagnostics::InvalidOperationException(QStringLiteral("The page is disposed."));
    cache->EnsureCacheIsConstructedSynchronously();
    const std::int32_t count = cache->Count();
    // A negative index means append: with 4 cached annotations it becomes 4. It is stored on the
    // annotation because the cache call below receives no separate index.
    if (annotation->Index() < 0)
        annotation->SetIndex(count);
    const std::int32_t index = annotation->Index();
    // An index equal to the count appends. A larger one is refused here, where Create would clamp
    // it: with 4 annotations, 4 passes and 5 throws.
    if (index > count)
        throw Diagnostics::ArgumentOutOfRangeException(QStringLiteral("index"), index,
                                                       QStringLiteral("Index must be within the bounds of the List."));
    kit::Obj annots = AnnotationArray(*document->TronDocument(), *page);
    annots.insert(index, annotation->TronObject());
    kit::Obj annot = annotation->TronObject();
    // Both links to the page are renewed, P in the dictionary and the page held by the wrapper, so
    // the annotation belongs to this page whichever one it was on before.
    annot.put("P", page->object());
    annotation->SetPage(shared_from_this());
    if (renumber)
        cache->Add(annotation);
    else
        cache->Insert(annotation);
}

// The array entry is found through the annotation's own Index, not by a search. That index must
// therefore be current: after placing records with renumber false, renumber the cache before
// removing anything.
void PdfTronPage::Remove(const std::shared_ptr<Elements::IDocumentElement>& element)
{
    if (!element)
        throw Diagnostics::ArgumentNullException(QStringLiteral("element"));
    if (element->ObjectType() == DocumentObjectType::Viewport)
        return RemoveViewport(element);
    if (element->ObjectType() != DocumentObjectType::Annotation)
        Unsupported(element->ObjectType());
    const auto annotation = std::dynamic_pointer_cast<PdfTronAnnotationBase>(element);
    if (!annotation)
        throw Diagnostics::NotSupportedException(QStringLiteral("Only kit annotations can be removed."));
    const std::optional<kit::Page> page = TronPage();
    const auto cache = AnnotationCache();
    if (!page || !cache)
        throw Diagnostics::InvalidOperationException(QStringLiteral("The page is disposed."));
    cache->EnsureCacheIsConstructedSynchronously();
    kit::Obj annots = page->object().get("Annots");
    const std::int32_t index = annotation->Index();
    // Checked against the array, the side erased first, so a bad index throws before either side
    // changes.
    if (annots.type() != kit::ObjType::Array || index < 0 || index >= annots.size())
        throw Diagnostics::ArgumentOutOfRangeException(QStringLiteral("index"), index,
                                                       QStringLiteral("Index must be within the bounds of the List."));
    annots.erase(index);
    cache->Remove(annotation);
}

// Does not throw for a bad index; callers must handle a null result.
std::shared_ptr<PdfTronAnnotationBase> PdfTronPage::Find(std::int32_t annotIndex)
{
    const auto cache = AnnotationCache();
    if (cache) {
        // The list is fetched once, so the bounds check and the access look at the same one.
        const auto all = cache->Annotations();
        if (annotIndex >= 0 && annotIndex < all.size())
            return all.at(annotIndex);
    }
    Logger::AsInformation(QStringLiteral("Unable to find annotation in page"))
        .WithProperty(QStringLiteral("Index"), annotIndex)
        .WithProperty(QStringLiteral("CacheLength"), cache ? cache->Count() : 0)
        .Write();
    return nullptr;
}

} // namespace Kestrova::Shared::Document::PdfTron
