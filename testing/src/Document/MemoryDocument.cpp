/*
 * Keeps pages with their annotations and viewports in memory and carries out the document contract
 * on them. Page and element edits go through Change: it takes the write lock, lets a lambda edit
 * and note its work in a ChangeSet, counts a revision, and passes the resulting events to Raise.
 * Raise queues them and runs them once the thread no longer holds the write lock. Readers take the
 * read lock and return an empty result when it is refused. Saves run one after another under a
 * lock of their own and compare revisions to skip needless work.
 */
#include "KvTesting/Document/MemoryDocument.h"

#include "KvTesting/Document/MemoryKinds.h"
#include "KvTesting/Document/MemoryMarkupKinds.h"
#include "KvTesting/Document/MemoryRecord.h"

#include "Kv.Shared.Document/Data/DataAnnotationBase.h"
#include "Kv.Shared.Document/Data/DataFreeText.h"
#include "Kv.Shared.Document/Data/DataFreeTextCallout.h"
#include "Kv.Shared.Document/Data/DataLine.h"
#include "Kv.Shared.Document/Data/DataMarkupBase.h"
#include "Kv.Shared.Document/Data/DataPath.h"
#include "Kv.Shared.Document/Data/DataPdfReference.h"
#include "Kv.Shared.Document/Data/DataPolyLine.h"
#include "Kv.Shared.Document/Data/DataPolygon.h"
#include "Kv.Shared.Document/Data/DataShapeBase.h"
#include "Kv.Shared.Document/Data/DataTextSquiggly.h"
#include "Kv.Shared.Document/Data/DataTextStrikeout.h"
#include "Kv.Shared.Document/Data/DataTextUnderline.h"
#include "Kv.Shared.Document/Data/DataViewport.h"
#include "Kv.Shared.Document/Data/RecordIds.h"
#include "Kv.Shared.Document/EditArgs/AnnotationEditArgsExtensions.h"
#include "Kv.Shared.Document/Elements/ElementChangeArgs.h"
#include "Kv.Shared.Document/PageSearchQuery.h"
#include "Kv.Shared.Document/PagesAddArgs.h"
#include "Kv.Shared.Document/PagesDeleteArgs.h"
#include "Kv.Shared.Document/PagesDuplicateArgs.h"
#include "Kv.Shared.Document/PagesImportArgs.h"
#include "Kv.Shared.Document/PagesReorderArgs.h"
#include "Kv.Shared.Document/PagesRotateArgs.h"

#include "Kv.Shared.Diagnostics/ArgumentException.h"
#include "Kv.Shared.Diagnostics/ArgumentOutOfRangeException.h"
#include "Kv.Shared.Diagnostics/Guard.h"
#include "Kv.Shared.Diagnostics/NotSupportedException.h"
#include "Kv.Shared.Types/Async/OperationCanceledException.h"
#include "Kv.Shared.Types/Geometry/Polygon2D.h"

#include <QTimeZone>

#include <algorithm>
#include <cmath>
#include <map>
#include <type_traits>

namespace Kestrova::Testing::Document {

namespace Doc = Shared::Document;
using Doc::Annotations::AnnotationType;
using Doc::Data::DataPageElementBase;
using Doc::Elements::ElementChangeArgs;
using Doc::Elements::IDocumentElement;
using Doc::Enumerations::PageElementAction;
using Shared::Diagnostics::ArgumentException;
using Shared::Diagnostics::ArgumentOutOfRangeException;
using Shared::Diagnostics::NotSupportedException;
using Shared::Types::Async::SharedTask;
using Shared::Types::Geometry::Rectangle2D;

template <typename T>
using Ptr = MemoryDocument::Ptr<T>;

// What one change did, turned into the contract's events in their order.
class MemoryDocument::ChangeSet
{
public:
    // Gives one shared args object per page, so several edits to a page end in one event. The
    // first action sticks: a later call for the same page returns the existing args and ignores
    // the action passed.
    ElementChangeArgs& Annotations(const Ptr<MemoryPage>& page, PageElementAction action)
    {
        auto& entry = _pages[page->PageNumber()];
        entry.page = page;
        if (!entry.annotations)
            entry.annotations.emplace(action);
        return *entry.annotations;
    }
    // Kept apart from the annotations, so one change can report both kinds for the same page.
    ElementChangeArgs& Viewports(const Ptr<MemoryPage>& page, PageElementAction action)
    {
        auto& entry = _pages[page->PageNumber()];
        entry.page = page;
        if (!entry.viewports)
            entry.viewports.emplace(action);
        return *entry.viewports;
    }
    // Pages are reported in the order of the calls, and a page passed twice is reported twice.
    void LayoutChanged(const Ptr<MemoryPage>& page) { _layoutPages.push_back(page); }
    // For changes that leave no page entry, such as grouping, where ModifiedIfChanged would find
    // nothing to report.
    void Modified() { _docModified = true; }
    // DocModified follows only a change that touched an element.
    void ModifiedIfChanged() { _docModified = _docModified || !_pages.empty(); }
    void LayoutModified() { _layoutModified = true; }
    void TextInvalidated() { _textInvalidated = true; }
    // Form-field values are reported by their page only.
    void PageOnly() { _documentAnnotations = false; }
    // Adds an event that runs after the page and layout events but before DocModified.
    void Then(std::function<void()> event) { _extra.push_back(std::move(event)); }
    // Tells Change whether to count a new revision. Events added through Then don't count by
    // themselves.
    bool Any() const
    {
        return _docModified || _layoutModified || _textInvalidated || !_pages.empty() || !_layoutPages.empty();
    }

    // Fixes the event order: pages by ascending number with annotations before viewports, then the
    // text cache, the document's annotations, page layouts, document layout, the extra events and
    // DocModified last. The lambdas capture copies and shared pointers, not this set, because they
    // may wait in the queue after the set is gone.
    std::vector<std::function<void()>> Events(const Ptr<MemoryDocument>& document) const
    {
        std::vector<std::function<void()>> events;
        QList<Doc::DocumentAnnotationChangesByPage> byPage;
        for (const auto& [number, entry] : _pages) {
            const Ptr<Doc::IPage> page = entry.page;
            if (entry.annotations) {
                events.push_back([page, args = *entry.annotations] { page->AnnotationsChanged.Raise(page, args); });
                byPage.append(Doc::DocumentAnnotationChangesByPage(page, *entry.annotations));
            }
            if (entry.viewports)
                events.push_back([page, args = *entry.viewports] { page->ViewportsChanged.Raise(page, args); });
        }
        if (_textInvalidated)
            events.push_back([document] { document->TextCacheInvalidated.Raise(); });
        // One document event sums up the annotation changes of the pages. It is left out when only
        // viewports changed or PageOnly was called.
        if (!byPage.isEmpty() && _documentAnnotations) {
            events.push_back([document, args = Doc::DocumentAnnotationsChangedByPageArgs(byPage)] {
                document->AnnotationsChanged.Raise(args);
            });
        }
        for (const auto& page : _layoutPages) {
            const Ptr<Doc::IPage> changed = page;
            events.push_back([changed] { changed->LayoutChanged.Raise(changed); });
        }
        if (_layoutModified)
            events.push_back([document] { document->DocLayoutModified.Raise(); });
        for (const auto& event : _extra)
            events.push_back(event);
        if (_docModified)
            events.push_back([document] { document->DocModified.Raise(); });
        return events;
    }

private:
    // An empty optional means that nothing of that kind was noted for the page, so no event is
    // built for it.
    struct PageEntry
    {
        Ptr<MemoryPage> page;
        std::optional<ElementChangeArgs> annotations;
        std::optional<ElementChangeArgs> viewports;
    };

    // An ordered map, as its key order is the order of the page events.
    std::map<std::uint32_t, PageEntry> _pages;
    std::vector<Ptr<MemoryPage>> _layoutPages;
    std::vector<std::function<void()>> _extra;
    bool _docModified = false;
    bool _layoutModified = false;
    bool _textInvalidated = false;
    bool _documentAnnotations = true;
};

namespace {

// Relies on the widget values lying side by side in the enum, from WidgetCheckBox to
// WidgetSignature. A widget type added outside that range would be cleared and flattened like
// ordinary markup.
bool IsWidget(AnnotationType type)
{
    return type >= AnnotationType::WidgetCheckBox && type <= AnnotationType::WidgetSignature;
}

// Does nothing unless the annotation is a Live, so ApplyKind can call it for one class after
// another. Record is named just for kinds that have a stroke thickness; with void that block is
// dropped at compile time, and Live needs no SetStrokeThickness.
template <typename Live, typename Record = void>
void ApplyReview(MemoryAnnotation& annotation, const Doc::Data::DataTextReviewBase& record)
{
    auto* live = dynamic_cast<Live*>(&annotation);
    if (!live)
        return;
    // A record without regions clears those the annotation had.
    live->SetRegions(record.Regions().value_or(QList<Shared::Types::Geometry::TextQuad2D>()));
    live->SetColor(record.Color());
    if constexpr (!std::is_void_v<Record>) {
        if (const auto* data = dynamic_cast<const Record*>(&record))
            live->SetStrokeThickness(data->StrokeThickness());
    }
}

// The fields of the record's own kind.
void ApplyKind(MemoryAnnotation& annotation, const Doc::Data::DataAnnotationBase& record)
{
    // Both the annotation and the record must be of the matching kind; if the record is not, the
    // annotation keeps its own fields of that kind.
    if (auto* line = dynamic_cast<MemoryLine*>(&annotation)) {
        if (const auto* data = dynamic_cast<const Doc::Data::DataLine*>(&record)) {
            line->SetLine(data->Line());
            line->SetStyles(data->StartStyle(), data->EndStyle());
            line->SetLinePattern(data->LinePattern());
        }
    } else if (auto* polyLine = dynamic_cast<MemoryPolyLine*>(&annotation)) {
        if (const auto* data = dynamic_cast<const Doc::Data::DataPolyLine*>(&record)) {
            polyLine->SetVertices(data->Vertices());
            polyLine->SetShowLengths(data->ShowTotalLength(), data->ShowSegmentLengths());
            polyLine->SetLinePattern(data->LinePattern());
        }
    } else if (auto* polygon = dynamic_cast<MemoryPolygon*>(&annotation)) {
        if (const auto* data = dynamic_cast<const Doc::Data::DataPolygon*>(&record))
            polygon->SetShape(data->Shape());
    } else if (auto* path = dynamic_cast<MemoryPath*>(&annotation)) {
        if (const auto* data = dynamic_cast<const Doc::Data::DataPath*>(&record))
            path->SetInkPaths(data->InkPaths() ? data->InkPaths()->Clone() : nullptr);
    } else if (auto* freeText = dynamic_cast<MemoryFreeText*>(&annotation)) {
        // Free text and callout records share these text fields, so either cast sets the pointer
        // and one block below copies them.
        const Doc::Data::DataTextBoxFields* fields = nullptr;
        if (const auto* data = dynamic_cast<const Doc::Data::DataFreeText*>(&record))
            fields = data;
        if (const auto* data = dynamic_cast<const Doc::Data::DataFreeTextCallout*>(&record)) {
            fields = data;
            // A callout record applied to plain free text still passes on its text fields; the
            // leader and container are left out.
            if (auto* callout = dynamic_cast<MemoryFreeTextCallout*>(&annotation)) {
                callout->SetLeader(data->LineStart(), data->LineKnee(), data->LineEnd(), data->LineEndStyle());
                callout->SetTextContainer(data->TextContainer());
            }
        }
        if (fields) {
            freeText->SetFontFamily(fields->FontFamily());
            freeText->SetFontSize(fields->FontSize());
            freeText->SetColors(fields->Foreground(), fields->Background());
            freeText->SetLayout(fields->VerticalAlignment(), fields->HorizontalAlignment(), fields->FontWeight(),
                                fields->FontStyle(), fields->TextDecoration());
        }
    } else if (const auto* review = dynamic_cast<const Doc::Data::DataTextReviewBase*>(&record)) {
        ApplyReview<Testing::Document::MemoryTextHighlight>(annotation, *review);
        ApplyReview<Testing::Document::MemoryTextUnderline, Doc::Data::DataTextUnderline>(annotation, *review);
        ApplyReview<Testing::Document::MemoryTextStrikeout, Doc::Data::DataTextStrikeout>(annotation, *review);
        ApplyReview<Testing::Document::MemoryTextSquiggly, Doc::Data::DataTextSquiggly>(annotation, *review);
        ApplyReview<Testing::Document::MemoryTextRedactionPreview>(annotation, *review);
    }
}

// Copies from the general to the particular: common fields, markup, shape, then the kind. It
// leaves the id and index alone, so UpdateElements can use it on a live annotation, while
// AddElements sets the id itself.
void Apply(MemoryAnnotation& annotation, const Doc::Data::DataAnnotationBase& record)
{
    annotation.SetBounds(record.Bounds());
    annotation.SetContents(record.Contents());
    if (auto* markup = dynamic_cast<MemoryMarkup*>(&annotation)) {
        if (const auto* data = dynamic_cast<const Doc::Data::DataMarkupBase*>(&record)) {
            markup->SetAuthor(data->Author());
            markup->SetOpacity(data->Opacity());
            markup->SetGroup(data->IsInGroup(), data->PrimaryGroupMemberId(), data->GroupMemberIds().value_or(QStringList()));
        }
    }
    if (auto* shape = dynamic_cast<MemoryShape*>(&annotation)) {
        if (const auto* data = dynamic_cast<const Doc::Data::DataShapeBase*>(&record)) {
            shape->SetStrokeThickness(data->StrokeThickness());
            shape->SetStrokeColor(data->StrokeColor());
            shape->SetFillColor(data->FillColor());
            shape->SetIsCloudy(data->IsCloudy());
            shape->SetBorderEffectIntensity(data->BorderEffectIntensity());
            shape->SetDashedPattern(data->DashedPattern());
            shape->SetBorderStyle(data->BorderStyle());
            shape->SetMeasure(data->Measure());
        }
    }
    ApplyKind(annotation, record);
}

// 0 stands for no page. Pages count from 1, so PageAt turns it into null and the record is
// skipped.
std::uint32_t PageNumberOf(const DataPageElementBase& record)
{
    return record.Page() ? record.Page()->PageNumber() : 0;
}

// Applies the fields that are set and returns edit args holding the former values of just those
// fields. With thickness 2 and an edit to 5, the shape gets 5 and the inverse carries 2. Both
// callers pass the same object as shape and live: shape gives the setters, live selects the type
// of the inverse.
template <typename EditArgs, typename Live>
Ptr<Doc::IAnnotationEditArgs> EditShape(const EditArgs& edit, MemoryShape& shape, const Live& live)
{
    auto inverse = Doc::EditArgs::AnnotationEditArgsExtensions::CreateEditArgs(live);
    if (edit.Color) {
        // The old value has to be read before the setter runs, or the inverse would repeat the
        // edit. The same order holds for the fields below.
        inverse->Color = shape.StrokeColor();
        shape.SetStrokeColor(*edit.Color);
    }
    if (edit.Thickness) {
        inverse->Thickness = static_cast<double>(static_cast<float>(shape.StrokeThickness()));
        shape.SetStrokeThickness(Shared::Types::Numerics::UFloat(static_cast<float>(*edit.Thickness)));
    }
    if (edit.Fill) {
        inverse->Fill = shape.FillColor();
        shape.SetFillColor(*edit.Fill);
    }
    if (edit.DashedPattern) {
        inverse->DashedPattern = shape.DashedPattern();
        shape.SetDashedPattern(*edit.DashedPattern);
    }
    // This field has no optional around it, so Undefined is the mark for no change.
    if (edit.BorderStyle != Shared::Types::Geometry::Enumerations::BorderStyle::Undefined) {
        inverse->BorderStyle = shape.BorderStyle();
        shape.SetBorderStyle(edit.BorderStyle);
    }
    return inverse;
}

} // namespace

Ptr<MemoryDocument> MemoryDocument::Create(const QList<Rectangle2D>& pageBounds)
{
    return Create(pageBounds, [](const Ptr<MemoryDocument>& document, std::uint32_t number, const Rectangle2D& bounds) {
        return std::make_shared<MemoryPage>(document, number, bounds);
    });
}

// Pages are numbered from 1 in the order of the bounds: three rectangles become pages 1, 2 and 3.
// The document is already owned by a shared pointer when the factory gets it, so a page may keep a
// reference.
Ptr<MemoryDocument> MemoryDocument::Create(const QList<Rectangle2D>& pageBounds, const PageFactory& pageFactory)
{
    Ptr<MemoryDocument> document(new MemoryDocument());
    std::uint32_t number = 1;
    for (const auto& bounds : pageBounds)
        document->_pages.append(pageFactory(document, number++, bounds));
    document->Initialize();
    return document;
}

MemoryDocument::~MemoryDocument() = default;

// Puts an annotation in place without a ChangeSet, so no revision is counted and no event is
// raised. A page number outside the document fails at the guard. An id the annotation already has
// is kept.
void MemoryDocument::Seed(std::uint32_t pageNumber, const Ptr<MemoryAnnotation>& annotation)
{
    auto write = _lock.LockWrite();
    const auto page = PageAt(pageNumber);
    Shared::Diagnostics::Guard::IsNotNull(page, "pageNumber");
    if (annotation->Id().isEmpty())
        annotation->SetId(Doc::Data::RecordIds::NewId());
    page->Annotations().append(annotation);
    page->Renumber();
}

// Edits made by work leave their events in the queue, because Raise sees that this thread holds
// the write lock. This method does not raise them itself; a later RaisePending does.
void MemoryDocument::RunInsideWrite(const std::function<void()>& work)
{
    auto write = _lock.LockWrite();
    work();
}

void MemoryDocument::Dispose()
{
    {
        auto write = _lock.LockWrite();
        // The exchange lets one call through, so disposing twice does no harm.
        if (!write || _disposed.exchange(true))
            return;
        for (const auto& page : _pages)
            page->MarkDisposed();
    }
    // Comes after the block above, since the write lock has to be released before the lock itself
    // goes.
    _lock.Dispose();
}

// A refused lock gives 0 rather than an exception; the author and title getters likewise give an
// empty string.
std::uint32_t MemoryDocument::PageCount() const
{
    auto read = _lock.LockRead();
    return read ? static_cast<std::uint32_t>(_pages.size()) : 0;
}

QString MemoryDocument::Author() const
{
    auto read = _lock.LockRead();
    return read ? _author : QString();
}

QString MemoryDocument::Title() const
{
    auto read = _lock.LockRead();
    return read ? _title : QString();
}

void MemoryDocument::Initialize()
{
    _initialized = true;
}

// The password is ignored; the result tells whether the write lock could be taken.
bool MemoryDocument::SetPassword(const QString&)
{
    auto write = _lock.LockWrite();
    return static_cast<bool>(write);
}

// Goes around Change, so a new title counts no revision and raises no event. SetAuthor does the
// same.
void MemoryDocument::SetTitle(const QString& title)
{
    auto write = _lock.LockWrite();
    if (write)
        _title = title;
}

void MemoryDocument::SetAuthor(const QString& author)
{
    auto write = _lock.LockWrite();
    if (write)
        _author = author;
}

void MemoryDocument::SetIsCorrupt()
{
    _isCorrupt = true;
}

SharedTask<QByteArray> MemoryDocument::RenderThumbnail(std::uint32_t pageNumber, std::uint32_t width,
                                                       std::uint32_t height, std::stop_token token)
{
    if (!IsInitialized() || IsDisposed())
        co_return QByteArray();
    // A number above the count is refused here. Zero passes this check, and GetPage refuses it
    // with ArgumentOutOfRangeException.
    const auto count = PageCount();
    if (pageNumber > count)
        throw ArgumentException(QStringLiteral("pageNumber %1 > Pagecount %2").arg(pageNumber).arg(count),
                                QStringLiteral("pageNumber"));
    const auto page = GetPage(pageNumber);
    // The count and the page are read under separate locks, so the document may be disposed in
    // between; GetPage then returns null.
    if (!page)
        co_return QByteArray();
    auto rendering = page->RenderThumbnail(width, height, true, false, token);
    co_return co_await rendering;
}

// Takes a number from 1 up to the page count and throws for others, unlike PageAt, which returns
// null. Null from here means that the read lock was refused.
Ptr<Doc::IPage> MemoryDocument::GetPage(std::uint32_t pageNumber)
{
    auto read = _lock.LockRead();
    if (!read)
        return nullptr;
    const auto count = static_cast<std::uint32_t>(_pages.size());
    if (pageNumber < 1 || pageNumber > count)
        throw ArgumentOutOfRangeException(QStringLiteral("pageNumber"), pageNumber,
                                          QStringLiteral("Page %1 is not within range [%2, %3]")
                                              .arg(pageNumber)
                                              .arg(1)
                                              .arg(count));
    return _pages[pageNumber - 1];
}

// Returns a copy of the list. Pages added or removed later don't show in it, but the page objects
// are the live ones.
QList<Ptr<Doc::IPage>> MemoryDocument::GetPages()
{
    auto read = _lock.LockRead();
    QList<Ptr<Doc::IPage>> pages;
    if (read) {
        for (const auto& page : _pages)
            pages.append(page);
    }
    return pages;
}

// Counts the save before the coroutine starts. If the former count was above zero, another save is
// running or waiting, and SaveFlow may find its work already done.
SharedTask<> MemoryDocument::Save(Doc::SaveOptions saveOptions, bool, std::stop_token)
{
    const bool waited = _savesStarted.fetch_add(1) > 0;
    return SaveFlow(shared_from_this(), saveOptions, waited);
}

// The document is passed as a shared pointer so that it outlives the save. Suppose two saves start
// at revision 7: the first stores 7, and the second, having waited, sees 7 again and returns. An
// edit to 8 in between makes the second write too.
SharedTask<> MemoryDocument::SaveFlow(Ptr<MemoryDocument> self, Doc::SaveOptions options, bool waited)
{
    // Takes the save off the count however the coroutine ends, by an early return or by an
    // exception. Without it, later saves would believe that another is still under way.
    struct Finished
    {
        MemoryDocument* document;
        ~Finished() { document->_savesStarted.fetch_sub(1); }
    } finished{self.get()};
    // Held to the end of the coroutine, so the fields written below belong to one save at a time.
    auto releaser = co_await _saveLock.Lock();
    if (IsDisposed())
        co_return;
    // A save that waited for another writes only what that one missed.
    if (waited && _saveCount.load() > 0 && _revision.load() == _savedRevision.load())
        co_return;
    std::uint64_t revision = 0;
    {
        auto read = _lock.LockRead();
        if (!read)
            co_return;
        // Read under the read lock, so it can't fall in the middle of a change. An edit made by
        // the save hook raises the revision past this value and counts as unsaved.
        revision = _revision.load();
        // The pending wish for a smaller file replaces None but not an option the caller chose. It
        // is cleared in either case, so it lasts for one save.
        if (_nextSaveReducesFileSize && options == Doc::SaveOptions::None)
            options = Doc::SaveOptions::ReduceFileSize;
        _nextSaveReducesFileSize = false;
    }
    // Runs without the read lock, so the hook may edit the document. The save lock is still held,
    // so a save started from the hook waits for this one. If the hook throws, nothing is recorded
    // as saved.
    if (_saveHook)
        _saveHook();
    _lastSaveOptions = options;
    _savedRevision = revision;
    ++_saveCount;
}

SharedTask<> MemoryDocument::SaveAs(Ptr<Shared::Services::Storage::IFile>)
{
    throw NotSupportedException(QStringLiteral("A memory document has no file."));
    co_return;
}

SharedTask<> MemoryDocument::CopyTo(Ptr<Shared::Services::Storage::IFile>)
{
    throw NotSupportedException(QStringLiteral("A memory document has no file."));
    co_return;
}

// The one way to edit pages and elements so that listeners hear of it. On a disposed document the
// lambda doesn't run, so callers that collect results return empty lists. If the lambda throws, no
// revision and no event follows, though the edits it had made stay.
void MemoryDocument::Change(const std::function<void(ChangeSet&)>& change)
{
    // Declared outside the locked block, because its events are built after the lock is released.
    ChangeSet set;
    {
        auto write = _lock.LockWrite();
        if (!write || _disposed)
            return;
        change(set);
        // An edit that touched nothing leaves the revision as it was, so a waiting save can still
        // be skipped.
        if (set.Any())
            ++_revision;
    }
    Raise(set.Events(shared_from_this()));
}

// Queues first and decides afterwards. In a nested change the outer call still holds the write
// lock, so the events stay queued and no handler runs in the middle of the outer edit.
void MemoryDocument::Raise(std::vector<std::function<void()>> events)
{
    {
        std::lock_guard guard(_pendingMutex);
        for (auto& event : events)
            _pending.push_back(std::move(event));
    }
    if (!_lock.IsWriteHeldByCurrentThread())
        RaisePending();
}

// Moves the queue out under the mutex and runs it without. A handler may therefore edit the
// document and come back to Raise, which would otherwise block on the same mutex. The queue is
// shared, so one thread may run events another one queued. If a handler throws, the rest of the
// batch is lost.
void MemoryDocument::RaisePending()
{
    std::vector<std::function<void()>> events;
    {
        std::lock_guard guard(_pendingMutex);
        events.swap(_pending);
    }
    for (const auto& event : events)
        event();
}

// Takes no lock of its own, so the caller must hold one. Edits use the null for a missing page to
// skip an entry rather than fail as a whole.
Ptr<MemoryPage> MemoryDocument::PageAt(std::uint32_t pageNumber) const
{
    if (pageNumber < 1 || pageNumber > static_cast<std::uint32_t>(_pages.size()))
        return nullptr;
    return _pages[pageNumber - 1];
}

void MemoryDocument::Renumber()
{
    for (qsizetype i = 0; i < _pages.size(); ++i)
        _pages[i]->SetPageNumber(static_cast<std::uint32_t>(i + 1));
}

// Tries the stored index first and accepts it only if the id matches. With an edit made for index
// 3, and index 0 removed since, slot 3 holds another annotation or none, and the search by id
// finds it at 2.
Ptr<MemoryAnnotation> MemoryDocument::FindTarget(std::uint32_t pageNumber, std::int32_t index, const QString& id) const
{
    const auto page = PageAt(pageNumber);
    if (!page)
        return nullptr;
    const auto& annotations = page->Annotations();
    if (index >= 0 && index < annotations.size() && annotations[index]->Id() == id)
        return annotations[index];
    // The index moved since the edit was made: the id decides.
    return page->FindById(id);
}

// Kinds that CreateFrom refuses are wrapped in a MemoryRecord around the live annotation, so
// removing them still yields a record. For elements that are not annotations the exception goes
// through to the caller.
Ptr<DataPageElementBase> MemoryDocument::RecordOf(const Ptr<IDocumentElement>& element) const
{
    if (const auto annotation = std::dynamic_pointer_cast<MemoryAnnotation>(element)) {
        try {
            return DataPageElementBase::CreateFrom(element);
        } catch (const NotSupportedException&) {
            return std::make_shared<MemoryRecord>(annotation);
        }
    }
    return DataPageElementBase::CreateFrom(element);
}

void MemoryDocument::RotatePages(const Doc::PagesRotateArgs& pagesRotations)
{
    Change([&](ChangeSet& set) {
        const int sign =
            pagesRotations.Direction() == Shared::Types::Geometry::Enumerations::RotationDirection::Clockwise ? 1 : -1;
        for (const auto number : pagesRotations.PageNumbers()) {
            const auto page = PageAt(number);
            if (!page)
                continue;
            // The remainder of a negative number is negative in C++, so 360 is added before the
            // second one. From 0, a turn of 90 counterclockwise gives -90, then 270; from 270, a
            // turn of 90 clockwise gives 360, then 0.
            const int degrees =
                ((static_cast<int>(page->Rotation()) + sign * static_cast<int>(pagesRotations.ByRotation())) % 360 + 360)
                % 360;
            page->SetRotation(static_cast<Doc::PageRotation>(degrees));
            set.LayoutChanged(page);
        }
        // Set even if no page number matched, so the revision grows and DocLayoutModified is
        // raised regardless. The other page operations do likewise.
        set.LayoutModified();
    });
}

void MemoryDocument::DeletePages(const Doc::PagesDeleteArgs& pagesDeletions)
{
    Change([&](ChangeSet& set) {
        // The pages are looked up before one is removed, because numbers are positions. Deleting 2
        // and 3 of four pages one by one would take the former page 4 in the second step.
        QList<Ptr<MemoryPage>> removed;
        for (const auto number : pagesDeletions.PageNumbers()) {
            if (const auto page = PageAt(number))
                removed.append(page);
        }
        for (const auto& page : removed) {
            _pages.removeOne(page);
            page->MarkDisposed();
        }
        for (qsizetype i = 0; i < _pages.size(); ++i) {
            // Reports just the pages whose number changed. Deleting page 2 of 4 turns 3 and 4 into
            // 2 and 3, and page 1 gets no event.
            if (_pages[i]->PageNumber() != static_cast<std::uint32_t>(i + 1)) {
                _pages[i]->SetPageNumber(static_cast<std::uint32_t>(i + 1));
                set.LayoutChanged(_pages[i]);
            }
        }
        set.LayoutModified();
    });
}

// A copy takes over the bounds and the rotation of its page, not its annotations or viewports.
void MemoryDocument::DuplicatePages(const Doc::PagesDuplicateArgs& duplicateArgs)
{
    Change([&](ChangeSet& set) {
        QList<Ptr<MemoryPage>> copies;
        for (const auto number : duplicateArgs.PageNumbers()) {
            if (const auto page = PageAt(number)) {
                // Number 0 fits no position, so the loop below gives the copy a real number and
                // reports it as a layout change.
                auto copy = std::make_shared<MemoryPage>(shared_from_this(), 0, page->Bounds());
                copy->SetRotation(page->Rotation());
                copies.append(copy);
            }
        }
        // Turns a page number into a list index and keeps it inside the list. In a document of 5
        // pages, 3 becomes index 2, and 9 becomes 5, the end.
        auto at = std::clamp<qsizetype>(static_cast<qsizetype>(duplicateArgs.InsertBeforePage()) - 1, 0, _pages.size());
        for (const auto& copy : copies)
            _pages.insert(at++, copy);
        for (qsizetype i = 0; i < _pages.size(); ++i) {
            if (_pages[i]->PageNumber() != static_cast<std::uint32_t>(i + 1)) {
                _pages[i]->SetPageNumber(static_cast<std::uint32_t>(i + 1));
                set.LayoutChanged(_pages[i]);
            }
        }
        set.LayoutModified();
    });
}

// The arguments are checked before the lock is taken, so a refused call leaves no trace.
void MemoryDocument::CreatePages(const Doc::PagesAddArgs& args)
{
    Shared::Diagnostics::Guard::IsPositive(args.StartPage(), "startPage");
    Shared::Diagnostics::Guard::IsPositive(args.NewPageCount(), "pageCount");
    const auto size = args.Size().Dimensions();
    // Written as not greater than zero, so NaN, which fails the comparison, is refused along with
    // zero.
    if (!(size.Width() * size.Height() > 0))
        throw ArgumentException(QStringLiteral("Page size cannot be empty."), QStringLiteral("size"));
    Change([&](ChangeSet& set) {
        auto at = std::clamp<qsizetype>(static_cast<qsizetype>(args.StartPage()) - 1, 0, _pages.size());
        for (std::uint32_t i = 0; i < args.NewPageCount(); ++i)
            _pages.insert(at++, std::make_shared<MemoryPage>(shared_from_this(), 0,
                                                             Rectangle2D(0, 0, size.Width(), size.Height())));
        for (qsizetype i = 0; i < _pages.size(); ++i) {
            if (_pages[i]->PageNumber() != static_cast<std::uint32_t>(i + 1)) {
                _pages[i]->SetPageNumber(static_cast<std::uint32_t>(i + 1));
                set.LayoutChanged(_pages[i]);
            }
        }
        set.LayoutModified();
    });
}

// Brings in the page boxes alone, without annotations or rotation. A null source or a number
// outside the source adds no page.
void MemoryDocument::ImportPages(const Doc::PagesImportArgs& args)
{
    // Read before Change, so the source's lock is not taken while this document's write lock is
    // held. Two documents importing from each other can't block one another that way.
    QList<Rectangle2D> bounds;
    if (const auto& source = args.Source()) {
        for (const auto number : args.PagesToImport()) {
            if (number >= 1 && number <= source->PageCount())
                bounds.append(source->GetPage(number)->Bounds());
        }
    }
    Change([&](ChangeSet& set) {
        auto at = std::clamp<qsizetype>(static_cast<qsizetype>(args.StartPage()) - 1, 0, _pages.size());
        for (const auto& box : bounds)
            _pages.insert(at++, std::make_shared<MemoryPage>(shared_from_this(), 0, box));
        for (qsizetype i = 0; i < _pages.size(); ++i) {
            if (_pages[i]->PageNumber() != static_cast<std::uint32_t>(i + 1)) {
                _pages[i]->SetPageNumber(static_cast<std::uint32_t>(i + 1));
                set.LayoutChanged(_pages[i]);
            }
        }
        set.LayoutModified();
    });
}

// PagesBefore holds the position to fill and PagesAfter the page to put there. The pairs are
// expected to form a permutation, since a position that is not named keeps its page.
void MemoryDocument::ReorderPages(const Doc::PagesReorderArgs& args)
{
    Change([&](ChangeSet& set) {
        // Reading from a copy makes swaps work. For A, B, C with positions 1, 2 and pages 2, 1 the
        // result is B, A, C; reading the list being written would give B twice.
        const auto before = _pages;
        // Entries of the longer list that have no partner are ignored.
        const auto count = std::min(args.PagesBefore().size(), args.PagesAfter().size());
        for (qsizetype i = 0; i < count; ++i) {
            const auto position = args.PagesBefore()[i];
            const auto from = args.PagesAfter()[i];
            if (position < 1 || position > before.size() || from < 1 || from > before.size())
                continue;
            _pages[position - 1] = before[from - 1];
        }
        for (qsizetype i = 0; i < _pages.size(); ++i) {
            if (_pages[i]->PageNumber() != static_cast<std::uint32_t>(i + 1)) {
                _pages[i]->SetPageNumber(static_cast<std::uint32_t>(i + 1));
                set.LayoutChanged(_pages[i]);
            }
        }
        set.LayoutModified();
    });
}

Ptr<Doc::Objects::IDocumentBookmark> MemoryDocument::Add(const Doc::Data::DataBookmark&)
{
    throw NotSupportedException(QStringLiteral("A memory document has no bookmarks."));
}

// Refuses this direct way; a line's points change through UpdateElements with a DataLine record.
void MemoryDocument::ModifyLinePoints(const Ptr<Doc::Markup::IDocumentLine>&, const Shared::Types::Geometry::Line2D&)
{
    throw NotSupportedException(QStringLiteral("A memory document has no lines."));
}

// As with lines, the shape changes through UpdateElements, here with a DataPolygon record.
void MemoryDocument::ModifyShape(const Ptr<Doc::Markup::IDocumentPolygon>&, const Shared::Types::Geometry::Polygon2D&)
{
    throw NotSupportedException(QStringLiteral("A memory document has no polygons."));
}

void MemoryDocument::Remove(const Ptr<Doc::Objects::IDocumentBookmark>&)
{
    throw NotSupportedException(QStringLiteral("A memory document has no bookmarks."));
}

void MemoryDocument::Update(const Ptr<Doc::Objects::IDocumentBookmark>&, const Doc::Data::DataBookmark&)
{
    throw NotSupportedException(QStringLiteral("A memory document has no bookmarks."));
}

void MemoryDocument::Update(const Ptr<Doc::Annotations::IDocumentLink>&, const Doc::Data::DataLink&)
{
    throw NotSupportedException(QStringLiteral("Links of a memory document are read only."));
}

// A list of the derived record type doesn't convert to a list of the base type, so it is copied
// before being passed on.
void MemoryDocument::Update(const QList<Ptr<Doc::Data::DataAnnotationBase>>& updates)
{
    QList<Ptr<DataPageElementBase>> records;
    for (const auto& update : updates)
        records.append(update);
    UpdateElements(records);
}

void MemoryDocument::Update(const Ptr<Doc::Annotations::IDocumentWidgetTextBox>&, const QString&)
{
    throw NotSupportedException(QStringLiteral("A memory document has no text fields."));
}

void MemoryDocument::Update(const Ptr<Doc::Annotations::IDocumentWidgetComboBox>&, const QString&)
{
    throw NotSupportedException(QStringLiteral("A memory document has no combo boxes."));
}

// The events come in this order: the page's AnnotationsChanged, the box's own Modified, then
// DocModified. Setting the value the box already has raises them as well.
void MemoryDocument::Update(const Ptr<Doc::Annotations::IDocumentWidgetCheckbox>& checkBox, bool isChecked)
{
    const auto box = std::dynamic_pointer_cast<MemoryCheckBox>(checkBox);
    if (!box)
        return;
    Change([&](ChangeSet& set) {
        const auto page = std::dynamic_pointer_cast<MemoryPage>(box->Page());
        // The box may have been removed since the caller got it. Returning here leaves the set
        // empty, so no revision is counted and no event raised.
        if (!page || !page->Annotations().contains(box))
            return;
        box->SetIsChecked(isChecked);
        set.Annotations(page, PageElementAction::Update).AddElement(box);
        set.PageOnly();
        const Ptr<Doc::Annotations::IDocumentAnnotation> annotation = box;
        set.Then([annotation] { annotation->Modified.Raise(annotation); });
        set.ModifiedIfChanged();
    });
}

void MemoryDocument::Update(const Ptr<Doc::Annotations::IDocumentWidgetRadioButton>&, bool)
{
    throw NotSupportedException(QStringLiteral("A memory document has no radio buttons."));
}

// Empties the given pages except for widgets and links, and returns records of what was taken out,
// which AddElements accepts. The set has no fixed order, so neither has the sequence of pages in
// the result.
QList<Ptr<DataPageElementBase>> MemoryDocument::ClearAnnotations(const QSet<std::uint32_t>& pages)
{
    QList<Ptr<DataPageElementBase>> records;
    Change([&](ChangeSet& set) {
        for (const auto number : pages) {
            const auto page = PageAt(number);
            if (!page)
                continue;
            auto& annotations = page->Annotations();
            for (auto it = annotations.begin(); it != annotations.end();) {
                // A copy of the pointer, because the erase below drops the list's own reference.
                const auto annotation = *it;
                if (IsWidget(annotation->Type()) || annotation->Type() == AnnotationType::Link) {
                    ++it;
                    continue;
                }
                records.append(RecordOf(annotation));
                set.Annotations(page, PageElementAction::Remove).AddElement(annotation);
                it = annotations.erase(it);
            }
            // Waits until the loop is done, so the records are made while the annotations still
            // have their former indices.
            page->Renumber();
        }
        set.ModifiedIfChanged();
    });
    return records;
}

// Notes and links stay, and so do widgets unless includeForms is set. Unlike ClearAnnotations it
// returns no records.
void MemoryDocument::FlattenAnnotations(const QSet<std::uint32_t>& pages, bool includeForms)
{
    Change([&](ChangeSet& set) {
        for (const auto number : pages) {
            const auto page = PageAt(number);
            if (!page)
                continue;
            auto& annotations = page->Annotations();
            for (auto it = annotations.begin(); it != annotations.end();) {
                const auto type = (*it)->Type();
                if (type == AnnotationType::Note || type == AnnotationType::Link || (IsWidget(type) && !includeForms)) {
                    ++it;
                    continue;
                }
                set.Annotations(page, PageElementAction::Flatten).AddElement(*it);
                it = annotations.erase(it);
            }
            page->Renumber();
        }
        set.ModifiedIfChanged();
    });
}

// Takes the caller's choice without filtering by type, so notes and links go too if they are
// listed.
void MemoryDocument::FlattenAnnotations(const QList<Ptr<Doc::Annotations::IDocumentAnnotation>>& annotations)
{
    Change([&](ChangeSet& set) {
        for (const auto& live : annotations) {
            const auto annotation = std::dynamic_pointer_cast<MemoryAnnotation>(live);
            const auto page = annotation ? std::dynamic_pointer_cast<MemoryPage>(annotation->Page()) : nullptr;
            // Doubles as the membership test: an annotation already gone, or listed twice, returns
            // false and is skipped.
            if (!page || !page->Annotations().removeOne(annotation))
                continue;
            set.Annotations(page, PageElementAction::Flatten).AddElement(annotation);
            page->Renumber();
        }
        set.ModifiedIfChanged();
    });
}

Shared::Types::LazySequence<Doc::DocumentSearchResult> MemoryDocument::SearchText(const QString&, bool, bool)
{
    // The generator ends at once. Its co_return is what makes the lambda a coroutine and the
    // sequence an empty one.
    return Shared::Types::LazySequence<Doc::DocumentSearchResult>(
        []() -> QCoro::Generator<Doc::DocumentSearchResult> { co_return; });
}

QList<Ptr<Doc::Objects::IDocumentBookmark>> MemoryDocument::SearchBookmarks(const Ptr<Doc::Objects::IDocumentBookmark>&)
{
    return {};
}

// The query runs under the read lock, so the pages can't change while it looks at them.
QList<Ptr<Doc::IPage>> MemoryDocument::SearchPages(const Doc::PageSearchQuery& query)
{
    auto read = _lock.LockRead();
    if (!read)
        return {};
    QList<Ptr<Doc::IPage>> pages;
    for (const auto& page : _pages)
        pages.append(page);
    return query.Run(pages);
}

QString MemoryDocument::ExportXfdf()
{
    throw NotSupportedException(QStringLiteral("A memory document does not exchange XFDF."));
}

void MemoryDocument::ImportXfdf(const QString&)
{
    throw NotSupportedException(QStringLiteral("A memory document does not exchange XFDF."));
}

SharedTask<> MemoryDocument::Print(std::function<void()> printCompletedCallback)
{
    if (printCompletedCallback)
        printCompletedCallback();
    co_return;
}

// Lists for a page its most recent markup that passes the filters, beside the number of its
// markups before author and date filtering. With markups by A and B and the author filter set to
// A, the page reports a count of 2 and A's latest, and both authors are collected.
SharedTask<Doc::MarkupHistoryData> MemoryDocument::GetMarkupHistory(Doc::MarkupHistoryFilters filters,
                                                                    std::stop_token token)
{
    Doc::MarkupHistoryData data;
    // Held to the end. The body has no co_await, so the lock is released on the thread that took
    // it.
    auto read = _lock.LockRead();
    if (!read)
        co_return data;
    // The filter dates are widened to whole days in their own time zone: a start at 10:30 becomes
    // 00:00, and an end becomes 23:59:59.999 of its day.
    const auto startOfDay = filters.StartDate ? std::optional(QDateTime(filters.StartDate->date(), QTime(0, 0),
                                                                        filters.StartDate->timeZone()))
                                              : std::nullopt;
    const auto endOfDay = filters.EndDate ? std::optional(QDateTime(filters.EndDate->date(), QTime(23, 59, 59, 999),
                                                                    filters.EndDate->timeZone()))
                                          : std::nullopt;
    for (const auto& page : _pages) {
        // Cancelling throws, so a partly filled result is not returned.
        if (token.stop_requested())
            throw Shared::Types::Async::OperationCanceledException();
        if (!filters.Pages.isEmpty() && !filters.Pages.contains(page->PageNumber()))
            continue;
        std::uint32_t count = 0;
        Ptr<Doc::Markup::IDocumentMarkup> mostRecent;
        for (const auto& annotation : page->Annotations()) {
            if (token.stop_requested())
                throw Shared::Types::Async::OperationCanceledException();
            const auto markup = std::dynamic_pointer_cast<Doc::Markup::IDocumentMarkup>(annotation);
            if (!markup)
                continue;
            // Count and author are taken before the filters below, which narrow only the choice of
            // the most recent markup.
            ++count;
            const auto author = markup->Author();
            if (!author.isEmpty())
                data.Authors().insert(author);
            // Markup without an author passes the author filter.
            if (!filters.Author.isEmpty() && !author.isEmpty() && author != filters.Author)
                continue;
            const auto modified = markup->DateModified();
            // The date filter works when both ends are given; markup without a modified date then
            // drops out.
            if (startOfDay && endOfDay && (!modified || *modified < *startOfDay || *modified > *endOfDay))
                continue;
            // A dated markup displaces an undated one, and on equal dates the earlier in the list
            // stays.
            if (!mostRecent || (modified && (!mostRecent->DateModified() || *modified > *mostRecent->DateModified())))
                mostRecent = markup;
        }
        if (mostRecent)
            data.Pages().append(Doc::MarkupHistoryData::PageData(page->PageNumber(), count, mostRecent));
    }
    co_return data;
}

QList<Ptr<Doc::Geometry::Elements::Path2D>> MemoryDocument::GetPaths(const Ptr<Doc::Elements::IDocumentAppearance>&)
{
    return {};
}

QList<Ptr<Doc::Geometry::Elements::Text2D>> MemoryDocument::GetText(const Ptr<Doc::Elements::IDocumentAppearance>&)
{
    return {};
}

QList<Ptr<Doc::Objects::IDocumentImage>> MemoryDocument::GetImages(const Ptr<Doc::Elements::IDocumentAppearance>&)
{
    return {};
}

// Returns the elements that were added, in the order of insertion, which can differ from the order
// of the records. A record that is null, names no page here or is of an unknown kind is skipped.
QList<Ptr<IDocumentElement>> MemoryDocument::AddElements(const QList<Ptr<DataPageElementBase>>& elements)
{
    QList<Ptr<IDocumentElement>> created;
    // Lower indices go in first, so that each later one finds its place. With c on the page and
    // records a at 0 and b at 1, this gives a, b, c; taking b first would end in a, c, b.
    auto ordered = elements;
    std::stable_sort(ordered.begin(), ordered.end(),
                     [](const auto& a, const auto& b) { return a && b && a->Index() < b->Index(); });
    Change([&](ChangeSet& set) {
        for (const auto& record : ordered) {
            if (!record)
                continue;
            const auto page = PageAt(PageNumberOf(*record));
            if (!page)
                continue;
            // A viewport removed before goes back as the very object, as the
            // engine's pages put it back, so an earlier step still finds it.
            if (const auto reference = std::dynamic_pointer_cast<Doc::Data::DataPdfReference>(record)) {
                const auto viewport = std::dynamic_pointer_cast<MemoryViewport>(reference->Element());
                if (!viewport)
                    continue;
                auto& viewports = page->Viewports();
                // A negative index means the end, and one beyond the list is cut to it: 5 in a
                // list of two becomes 2. The two insertions further down follow the same rule.
                const auto at = record->Index() < 0 ? viewports.size() : std::min<qsizetype>(record->Index(), viewports.size());
                viewports.insert(at, viewport);
                page->Renumber();
                set.Viewports(page, PageElementAction::Add).AddElement(viewport);
                created.append(viewport);
                continue;
            }
            if (const auto viewportRecord = std::dynamic_pointer_cast<Doc::Data::DataViewport>(record)) {
                // A viewport record makes a new object, but it keeps the record's id, by which
                // UpdateElements finds it later.
                auto viewport = std::make_shared<MemoryViewport>();
                viewport->SetBounds(viewportRecord->Bounds());
                viewport->SetId(viewportRecord->Id());
                viewport->SetName(viewportRecord->Name());
                viewport->SetMeasurement(viewportRecord->Measurement());
                auto& viewports = page->Viewports();
                const auto at = record->Index() < 0 ? viewports.size() : std::min<qsizetype>(record->Index(), viewports.size());
                viewports.insert(at, viewport);
                page->Renumber();
                set.Viewports(page, PageElementAction::Add).AddElement(viewport);
                created.append(viewport);
                continue;
            }
            const auto annotationRecord = std::dynamic_pointer_cast<Doc::Data::DataAnnotationBase>(record);
            if (!annotationRecord)
                continue;
            auto annotation = CreateMemoryAnnotation(annotationRecord->Type());
            Apply(*annotation, *annotationRecord);
            // A given id is kept, so edits and groups that name it still fit after an annotation
            // was removed and added again. An empty one is replaced, since FindTarget depends on
            // ids.
            annotation->SetId(annotationRecord->Id().isEmpty() ? Doc::Data::RecordIds::NewId() : annotationRecord->Id());
            annotation->SetDateCreated(annotationRecord->DateCreated());
            // Follows Apply, so the time of adding is the date that stays, while the creation date
            // comes from the record.
            annotation->TouchDateModified();
            auto& annotations = page->Annotations();
            const auto at = record->Index() < 0 ? annotations.size()
                                                : std::min<qsizetype>(record->Index(), annotations.size());
            annotations.insert(at, annotation);
            page->Renumber();
            set.Annotations(page, PageElementAction::Add).AddElement(annotation);
            created.append(annotation);
        }
        set.ModifiedIfChanged();
    });
    return created;
}

// Takes elements out and returns records that AddElements can put back. An element that is no
// longer on its page gives no record, so the result can be shorter than the input.
QList<Ptr<DataPageElementBase>> MemoryDocument::RemoveElements(const QList<Ptr<IDocumentElement>>& elements)
{
    QList<Ptr<DataPageElementBase>> records;
    // Highest index first, so every record keeps the index it had before
    // the call and adding the records again restores the order.
    auto ordered = elements;
    std::stable_sort(ordered.begin(), ordered.end(),
                     [](const auto& a, const auto& b) { return a && b && a->Index() > b->Index(); });
    Change([&](ChangeSet& set) {
        for (const auto& element : ordered) {
            if (!element)
                continue;
            const auto page = std::dynamic_pointer_cast<MemoryPage>(element->Page());
            if (!page)
                continue;
            if (const auto viewport = std::dynamic_pointer_cast<MemoryViewport>(element)) {
                if (!page->Viewports().contains(viewport))
                    continue;
                // Refers to the live viewport instead of copying its fields, which lets
                // AddElements put the same object back.
                records.append(std::make_shared<Doc::Data::DataPdfReference>(element));
                page->Viewports().removeOne(viewport);
                set.Viewports(page, PageElementAction::Remove).AddElement(viewport);
            } else if (const auto annotation = std::dynamic_pointer_cast<MemoryAnnotation>(element)) {
                if (!page->Annotations().contains(annotation))
                    continue;
                // Made before the removal, while the annotation still has its page and index.
                records.append(RecordOf(element));
                page->Annotations().removeOne(annotation);
                set.Annotations(page, PageElementAction::Remove).AddElement(annotation);
            }
            page->Renumber();
        }
        set.ModifiedIfChanged();
    });
    return records;
}

// Moves annotations and returns the requests that lead back: former page, negated offset and
// former index. Viewports and annotations that have left their page are skipped.
QList<Doc::Elements::ElementMoveRequest> MemoryDocument::MoveElements(const QList<Doc::Elements::ElementMoveRequest>& items)
{
    QList<Doc::Elements::ElementMoveRequest> reverse;
    Change([&](ChangeSet& set) {
        for (const auto& item : items) {
            const auto annotation = std::dynamic_pointer_cast<MemoryAnnotation>(item.Element());
            const auto from = annotation ? std::dynamic_pointer_cast<MemoryPage>(annotation->Page()) : nullptr;
            const auto to = PageAt(item.TargetPage());
            if (!from || !to || !from->Annotations().contains(annotation))
                continue;
            // Bounds, page number and index are read first, because the steps below overwrite
            // them.
            const auto formerBounds = annotation->Bounds();
            const auto formerPage = from->PageNumber();
            const auto formerIndex = annotation->Index();
            from->Annotations().removeOne(annotation);
            from->Renumber();
            annotation->SetBounds(formerBounds.Translate(item.Offset()));
            // A fractional target is rounded up, so 1.5 becomes 2. The index counts after the
            // annotation was taken out: moving a in a, b, c to 2 gives b, c, a, and moving it back
            // to 0 restores the order.
            const auto at = std::clamp<qsizetype>(static_cast<qsizetype>(std::ceil(item.TargetIndex())), 0,
                                                  to->Annotations().size());
            to->Annotations().insert(at, annotation);
            to->Renumber();
            // Between pages the annotation leaves one and joins the other.
            const bool samePage = from == to;
            // Within one page both calls share the same args: the region is the place left, the
            // element the new one. Between pages the source reports a region alone, as the
            // annotation has gone.
            set.Annotations(from, samePage ? PageElementAction::Update : PageElementAction::Remove).AddRegion(formerBounds);
            set.Annotations(to, samePage ? PageElementAction::Update : PageElementAction::Add).AddElement(annotation);
            reverse.append(Doc::Elements::ElementMoveRequest(annotation, formerPage, -item.Offset(),
                                                             static_cast<float>(formerIndex)));
        }
        set.ModifiedIfChanged();
    });
    return reverse;
}

// Applies the matrix to the bounds and reports both the old area and the element, so a listener
// can refresh the place it left.
void MemoryDocument::TransformElements(const QList<Ptr<IDocumentElement>>& elements,
                                       const Shared::Types::Geometry::Matrix2D& matrix)
{
    Change([&](ChangeSet& set) {
        for (const auto& element : elements) {
            const auto page = element ? std::dynamic_pointer_cast<MemoryPage>(element->Page()) : nullptr;
            if (!page)
                continue;
            const auto former = element->Bounds();
            // The transformed box is enclosed in an upright one. A square of side 10 turned by 45
            // degrees becomes about 14.1 wide, so turning back doesn't restore the size.
            const auto moved = former.Transform(matrix).Bounds();
            if (const auto annotation = std::dynamic_pointer_cast<MemoryAnnotation>(element)) {
                annotation->SetBounds(moved);
                auto& args = set.Annotations(page, PageElementAction::Update);
                args.AddElement(annotation);
                args.AddRegion(former);
            } else if (const auto viewport = std::dynamic_pointer_cast<MemoryViewport>(element)) {
                viewport->SetBounds(moved);
                auto& args = set.Viewports(page, PageElementAction::Update);
                args.AddElement(viewport);
                args.AddRegion(former);
            }
        }
        set.ModifiedIfChanged();
    });
}

// Overwrites live elements with the fields of their records, keeping the objects, their ids and
// their order. Records without a page or a match are skipped.
void MemoryDocument::UpdateElements(const QList<Ptr<DataPageElementBase>>& elements)
{
    Change([&](ChangeSet& set) {
        for (const auto& record : elements) {
            if (!record)
                continue;
            const auto number = PageNumberOf(*record);
            const auto page = PageAt(number);
            if (!page)
                continue;
            if (const auto data = std::dynamic_pointer_cast<Doc::Data::DataAnnotationBase>(record)) {
                const auto annotation = FindTarget(number, data->Index(), data->Id());
                if (!annotation)
                    continue;
                // Read before Apply changes the bounds, since the event needs the area the
                // annotation used to cover.
                const auto former = annotation->Bounds();
                Apply(*annotation, *data);
                auto& args = set.Annotations(page, PageElementAction::Update);
                args.AddElement(annotation);
                args.AddRegion(former);
            } else if (const auto viewportRecord = std::dynamic_pointer_cast<Doc::Data::DataViewport>(record)) {
                // Viewports are matched by id alone; the index plays no part. The loop runs on
                // after a match, so viewports sharing an id are updated together.
                for (const auto& viewport : page->Viewports()) {
                    if (viewport->Id() != viewportRecord->Id())
                        continue;
                    const auto former = viewport->Bounds();
                    viewport->SetBounds(viewportRecord->Bounds());
                    viewport->SetName(viewportRecord->Name());
                    viewport->SetMeasurement(viewportRecord->Measurement());
                    auto& args = set.Viewports(page, PageElementAction::Update);
                    args.AddElement(viewport);
                    args.AddRegion(former);
                }
            }
        }
        set.ModifiedIfChanged();
    });
}

// Edits rectangles and ellipses and returns an inverse for every edit applied. To undo several
// edits of one shape, pass the inverses in reverse order: red to blue to green gives the inverses
// red and blue, and red must be applied last.
QList<Ptr<Doc::IAnnotationEditArgs>> MemoryDocument::EditAnnotations(const QList<Ptr<Doc::IAnnotationEditArgs>>& args)
{
    QList<Ptr<Doc::IAnnotationEditArgs>> applied;
    Change([&](ChangeSet& set) {
        for (const auto& edit : args) {
            if (!edit || !edit->HasChanges())
                continue;
            const auto annotation = FindTarget(edit->PageNumber(), edit->Index(), edit->Id());
            const auto shape = std::dynamic_pointer_cast<MemoryShape>(annotation);
            if (!shape)
                continue;
            // Stays null when the edit doesn't fit the shape, such as ellipse args for a
            // rectangle; the shape is then unchanged and no event mentions it.
            Ptr<Doc::IAnnotationEditArgs> inverse;
            if (const auto rectangle = std::dynamic_pointer_cast<Doc::EditArgs::PdfRectangleEditArgs>(edit)) {
                if (const auto* live = dynamic_cast<const Doc::Markup::IDocumentRectangle*>(shape.get()))
                    inverse = EditShape(*rectangle, *shape, *live);
            } else if (const auto ellipse = std::dynamic_pointer_cast<Doc::EditArgs::PdfEllipseEditArgs>(edit)) {
                if (const auto* live = dynamic_cast<const Doc::Markup::IDocumentEllipse*>(shape.get()))
                    inverse = EditShape(*ellipse, *shape, *live);
            }
            if (!inverse)
                continue;
            const auto page = std::dynamic_pointer_cast<MemoryPage>(shape->Page());
            auto& changes = set.Annotations(page, PageElementAction::Update);
            changes.AddElement(shape);
            applied.append(inverse);
        }
        set.ModifiedIfChanged();
    });
    return applied;
}

// The first markup becomes the primary and holds the ids of the whole group, its own included; the
// others hold just the primary's id. The ids must be final by now, because they are copied.
void MemoryDocument::GroupElements(const QList<Ptr<Doc::Markup::IDocumentMarkup>>& elements)
{
    Change([&](ChangeSet& set) {
        QList<Ptr<MemoryMarkup>> members;
        for (const auto& element : elements) {
            if (const auto markup = std::dynamic_pointer_cast<MemoryMarkup>(element))
                members.append(markup);
        }
        // Without a markup in the list the set stays empty, so neither a revision nor an event
        // follows.
        if (members.isEmpty())
            return;
        QStringList ids;
        for (const auto& member : members)
            ids.append(member->Id());
        const auto primary = members.first();
        primary->SetGroup(true, primary->Id(), ids);
        for (qsizetype i = 1; i < members.size(); ++i)
            members[i]->SetGroup(true, primary->Id(), {});
        // Grouping names no page in the set, so DocModified has to be asked for directly, and no
        // AnnotationsChanged is raised.
        set.Modified();
    });
}

// Clears the group data of the listed markups only; members left out of the list keep theirs.
// DocModified follows even for an empty list.
void MemoryDocument::UngroupElements(const QList<Ptr<Doc::Markup::IDocumentMarkup>>& elements)
{
    Change([&](ChangeSet& set) {
        for (const auto& element : elements) {
            if (const auto markup = std::dynamic_pointer_cast<MemoryMarkup>(element))
                markup->SetGroup(false, QString(), {});
        }
        set.Modified();
    });
}

QList<Doc::DocumentPageDetails> MemoryDocument::GetPageDetails()
{
    auto read = _lock.LockRead();
    QList<Doc::DocumentPageDetails> details;
    if (!read)
        return details;
    for (const auto& page : _pages)
        details.append({static_cast<std::int32_t>(page->PageNumber()), Shared::Types::Color::ColorComponents(0xFFFFFFFFu), {}});
    return details;
}

Doc::DocumentPageDetails MemoryDocument::GetPageDetails(std::int32_t pageNumber)
{
    auto read = _lock.LockRead();
    // Answers a number outside the document with default details, where GetPage would throw.
    if (!read || pageNumber < 1 || pageNumber > _pages.size())
        return {};
    return {pageNumber, Shared::Types::Color::ColorComponents(0xFFFFFFFFu), {}};
}

Ptr<Doc::Objects::IDocumentObject> MemoryDocument::ExtractSnapshot(const Ptr<Doc::IPage>&,
                                                                   const Shared::Types::Geometry::Polygon2D&)
{
    return nullptr;
}

// Notes a deletion without holding any content: it stamps the page's text time and reports the
// region. Annotations inside the region stay. The events are the page's AnnotationsChanged,
// TextCacheInvalidated, the document's AnnotationsChanged and DocModified.
void MemoryDocument::DeleteContent(const Ptr<Doc::IPage>& page, const Rectangle2D& content,
                                   const Ptr<Doc::Data::DataRedactionAppearance>&)
{
    const auto memoryPage = std::dynamic_pointer_cast<MemoryPage>(page);
    if (!memoryPage)
        return;
    Change([&](ChangeSet& set) {
        memoryPage->SetTextTimestamp(QDateTime::currentDateTime());
        // The action goes with a region and no element. It also fills the page entry, without
        // which ModifiedIfChanged would not ask for DocModified.
        set.Annotations(memoryPage, PageElementAction::Remove).AddRegion(content);
        set.TextInvalidated();
        // The removed content must not survive in an earlier revision.
        _nextSaveReducesFileSize = true;
        set.ModifiedIfChanged();
    });
}

// Gives the annotations new ids, then rebuilds the groups, whose members still name the old ones.
// The write lock is held throughout, so GroupElements enters it a second time on this thread and
// its events wait in the queue.
void MemoryDocument::CleanUpAnnotationIds()
{
    auto write = _lock.LockWrite();
    if (!write || _disposed)
        return;
    // A page is finished before the next begins, so a group is rebuilt from the members on one
    // page. The new ids come first, because GroupElements copies them.
    for (const auto& page : _pages) {
        for (const auto& annotation : page->Annotations())
            annotation->SetId(QUuid::createUuid().toString(QUuid::WithoutBraces));
        // Groups by their former primary, in order of first appearance.
        QStringList keys;
        QHash<QString, QList<Ptr<Doc::Markup::IDocumentMarkup>>> groups;
        for (const auto& annotation : page->Annotations()) {
            const auto markup = std::dynamic_pointer_cast<MemoryMarkup>(annotation);
            if (!markup || !markup->IsInGroup())
                continue;
            if (!groups.contains(markup->PrimaryGroupMemberId()))
                keys.append(markup->PrimaryGroupMemberId());
            // Members are added in page order, and the first of them becomes the primary in
            // GroupElements.
            groups[markup->PrimaryGroupMemberId()].append(markup);
        }
        for (const auto& key : keys)
            GroupElements(groups[key]);
    }
    // The new ids are noted in no ChangeSet, so they are counted here, on top of what
    // GroupElements counts for each group.
    ++_revision;
    // Released by hand, so the queued events below run without the write lock. Each rebuilt group
    // has left its own DocModified there.
    write.Dispose();
    RaisePending();
}

} // namespace Kestrova::Testing::Document
