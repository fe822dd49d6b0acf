// The page's viewports: the VP array of the page dictionary and a list of
// objects mirroring it entry for entry.
#include "Kv.Shared.Document.PdfTron/PdfTronPage.h"

#include "Kv.Shared.Document.PdfTron/Elements/PdfTronViewport.h"
#include "Kv.Shared.Document.PdfTron/Markup/PdfTronShapeBase.h"
#include "Kv.Shared.Document.PdfTron/PdfTronDocument.h"
#include "Kv.Shared.Document.PdfTron/PdfTronPageAnnotationCache.h"

#include "Kv.Shared.Diagnostics/ArgumentOutOfRangeException.h"
#include "Kv.Shared.Diagnostics/InvalidOperationException.h"
#include "Kv.Shared.Diagnostics/NotSupportedException.h"
#include "Kv.Shared.Document/Data/DataViewport.h"

namespace Kestrova::Shared::Document::PdfTron {

namespace {

[[noreturn]] void OutOfRange(std::int32_t index)
{
    throw Diagnostics::ArgumentOutOfRangeException(QStringLiteral("index"), index,
                                                   QStringLiteral("Index must be within the bounds of the List."));
}

} // namespace

// Anything under the key that is not an array is replaced by an empty one. Callers that only read
// look at the page directly, so reading does not add an array to the document.
kit::Obj PdfTronPage::GetOrCreateViewportArray()
{
    const auto document = _document.lock();
    const std::optional<kit::Page> page = TronPage();
    if (!document || !document->TronDocument() || !page)
        throw Diagnostics::InvalidOperationException(QStringLiteral("The page is disposed."));
    kit::Obj array = page->object().get(KeyViewports);
    if (array.type() != kit::ObjType::Array) {
        page->object().put(KeyViewports, document->TronDocument()->new_array());
        array = page->object().get(KeyViewports);
    }
    return array;
}

void PdfTronPage::PopulateViewports()
{
    // An unset list means not read yet; a set but empty one means read and nothing found. This
    // keeps a page without viewports from being read again each time.
    if (_viewports)
        return;
    // Set before the page is checked, so callers may use the list after this call even when the
    // page is disposed; it is then empty.
    _viewports.emplace();
    const std::optional<kit::Page> page = TronPage();
    if (!page)
        return;
    const kit::Obj array = page->object().get(KeyViewports);
    if (array.type() != kit::ObjType::Array)
        return;
    for (int i = 0; i < array.size(); ++i)
        _viewports->append(std::make_shared<PdfTronViewport>(array.at(i), shared_from_this(), i));
}

// Needed after each insert or removal in the middle. Inserting at 1 into viewports 0, 1, 2 moves
// the last two to places 2 and 3, and their stored indices must follow, since Find and
// RemoveViewport go by them.
void PdfTronPage::UpdateViewportIndices()
{
    if (!_viewports)
        return;
    for (int i = 0; i < _viewports->size(); ++i)
        _viewports->at(i)->SetIndex(i);
}

void PdfTronPage::ClearAllViewports()
{
    if (const std::optional<kit::Page> page = TronPage()) {
        kit::Obj array = page->object().get(KeyViewports);
        // The count is taken once at the start because the size shrinks with each erase; three
        // entries mean three erases at the front.
        if (array.type() == kit::ObjType::Array)
            for (int n = array.size(); n > 0; --n)
                array.erase(0);
    }
    // An already populated list is emptied but stays set; one not yet read stays unset and is
    // later filled from the emptied array.
    if (_viewports)
        _viewports->clear();
}

std::shared_ptr<Elements::IDocumentElement> PdfTronPage::CreateViewport(const Data::DataPageElementBase& record)
{
    const auto* data = dynamic_cast<const Data::DataViewport*>(&record);
    if (!data)
        throw Diagnostics::NotSupportedException(QStringLiteral("Only viewport records make viewports."));
    // Checked before anything is cleared, so a failure here leaves the existing viewports in
    // place.
    const auto document = _document.lock();
    if (!document || !document->TronDocument())
        throw Diagnostics::InvalidOperationException(QStringLiteral("The page is disposed."));
    std::shared_ptr<PdfTronViewport> viewport;
    {
        // The lock covers the array and the list together and ends with this block. ApplyViewport
        // runs after it because it can notify listeners, and one that calls SearchViewports on the
        // same thread would block on this non-recursive mutex.
        std::lock_guard hold(_viewportMutex);
        // A page holds one viewport made this way.
        ClearAllViewports();
        // After the clearing this yields an empty list that is set, so the append below is valid
        // and the new viewport gets index 0.
        PopulateViewports();
        kit::Obj array = GetOrCreateViewportArray();
        kit::Obj dictionary = document->TronDocument()->new_dict(6);
        PdfTronViewport::Write(*document->TronDocument(), dictionary, *data);
        array.push(dictionary);
        viewport = std::make_shared<PdfTronViewport>(array.at(array.size() - 1), shared_from_this(),
                                                     static_cast<std::int32_t>(_viewports->size()));
        _viewports->append(viewport);
    }
    ApplyViewport(*viewport);
    return viewport;
}

void PdfTronPage::AttachViewport(const std::shared_ptr<Elements::IDocumentElement>& element)
{
    const auto viewport = std::dynamic_pointer_cast<PdfTronViewport>(element);
    if (!viewport)
        throw Diagnostics::NotSupportedException(QStringLiteral("Only kit viewports can be attached."));
    const auto document = _document.lock();
    if (!document || !document->TronDocument())
        throw Diagnostics::InvalidOperationException(QStringLiteral("The page is disposed."));
    {
        std::lock_guard hold(_viewportMutex);
        PopulateViewports();
        // A negative index appends: with 2 viewports it becomes 2. An index above the size is
        // refused before the array is touched.
        if (viewport->Index() < 0)
            viewport->SetIndex(static_cast<std::int32_t>(_viewports->size()));
        const std::int32_t index = viewport->Index();
        if (index > _viewports->size())
            OutOfRange(index);
        kit::Obj array = GetOrCreateViewportArray();
        // The viewport is written into a fresh dictionary instead of putting its old one back. Its
        // values have to be written before SetTronObject points it at the new entry.
        kit::Obj dictionary = document->TronDocument()->new_dict(6);
        PdfTronViewport::Write(*document->TronDocument(), dictionary, *viewport);
        array.insert(index, dictionary);
        _viewports->insert(index, viewport);
        viewport->SetTronObject(array.at(index));
        viewport->SetPage(shared_from_this());
        UpdateViewportIndices();
    }
    ApplyViewport(*viewport);
}

// Takes no viewport lock, and its callers here have released theirs. A viewport without a
// measurement changes nothing.
void PdfTronPage::ApplyViewport(const PdfTronViewport& viewport)
{
    const std::optional<Data::DataMeasure> measure = viewport.Measurement();
    const auto cache = AnnotationCache();
    if (!measure || !cache)
        return;
    cache->EnsureCacheIsConstructedSynchronously();
    Elements::ElementChangeArgs args(Enumerations::PageElementAction::Update);
    for (const auto& annotation : cache->Annotations()) {
        const auto shape = std::dynamic_pointer_cast<PdfTronShapeBase>(annotation);
        // Shapes that carry no measure of their own are skipped even when they lie inside the
        // viewport; it replaces measures but does not add them.
        if (!shape || !shape->Measure() || !shape->HitTest(static_cast<const Elements::IDocumentViewport&>(viewport)))
            continue;
        shape->ModifyMeasurement(*measure);
        args.AddElement(shape);
    }
    if (!args.Elements().isEmpty())
        NotifyAnnotationsChanged(args);
}

// Shapes that took this viewport's measure keep it; removal does not touch annotations.
void PdfTronPage::RemoveViewport(const std::shared_ptr<Elements::IDocumentElement>& element)
{
    const auto viewport = std::dynamic_pointer_cast<PdfTronViewport>(element);
    if (!viewport)
        throw Diagnostics::NotSupportedException(QStringLiteral("Only kit viewports can be removed."));
    std::lock_guard hold(_viewportMutex);
    PopulateViewports();
    const std::int32_t index = viewport->Index();
    if (index < 0 || index >= _viewports->size())
        OutOfRange(index);
    kit::Obj array = GetOrCreateViewportArray();
    // The array may be shorter than the list; the list entry is removed in either case.
    if (index < array.size())
        array.erase(index);
    _viewports->removeAt(index);
    UpdateViewportIndices();
}

// Looks up by Index alone, so the result can be a different object from the argument, which serves
// just as a carrier of the position.
std::shared_ptr<PdfTronViewport> PdfTronPage::Find(const PdfTronViewport& viewport)
{
    std::lock_guard hold(_viewportMutex);
    PopulateViewports();
    const std::int32_t index = viewport.Index();
    if (index < 0 || index >= _viewports->size())
        OutOfRange(index);
    return _viewports->at(index);
}

QList<std::shared_ptr<Elements::IDocumentViewport>> PdfTronPage::SearchViewports()
{
    // The document scope is taken before the viewport mutex. The editing methods run inside the
    // write scope and lock the mutex within it, so the reverse order here could deadlock with
    // them.
    PdfTronLockScope scope = GetReadLock();
    if (!scope)
        return {};
    std::lock_guard hold(_viewportMutex);
    PopulateViewports();
    // The caller gets its own list, so later inserts and removals do not alter it, but the
    // viewport objects in it are shared with the page.
    QList<std::shared_ptr<Elements::IDocumentViewport>> copy;
    for (const auto& viewport : *_viewports)
        copy.append(viewport);
    return copy;
}

} // namespace Kestrova::Shared::Document::PdfTron
