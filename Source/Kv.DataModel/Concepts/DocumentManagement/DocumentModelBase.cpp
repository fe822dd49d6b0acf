/*
 * Keeps a list of page entries, a page count and an availability status in step with a bound
 * document. SetContextDoc binds the document, reads its state in full through
 * SynchroniseDocumentDetails and then subscribes to its events. From then on a structure change is
 * applied to the list step by step, and the list is read again from the document only when the
 * change names a page the list lacks. The shared state is guarded by _pagesLock, and events are
 * raised after that lock is released, so handlers can call the getters.
 */
#include "Kv.DataModel/Concepts/DocumentManagement/DocumentModelBase.h"

#include "Kv.Shared.Canvas.Model/Data/ContextDoc/ContextDoc.h"
#include "Kv.Shared.Canvas.Model/Data/ContextDoc/ITestableContextDoc.h"
#include "Kv.Shared.Diagnostics/ArgumentOutOfRangeException.h"
#include "Kv.Shared.Diagnostics/InvalidOperationException.h"
#include "Kv.Shared.Diagnostics/Logging/Logger.h"
#include "Kv.Shared.Diagnostics/NotSupportedException.h"
#include "Kv.Shared.Document/Cloud/IOnlineDocument.h"
#include "Kv.Shared.Document/Cloud/IOnlinePage.h"
#include "Kv.Shared.Document/Elements/IDocumentViewport.h"
#include "Kv.Shared.Document/IPage.h"
#include "Kv.Shared.Document/StructureChangedArgs.h"

#include <algorithm>

namespace Kestrova::DocumentManagement {

using Shared::Diagnostics::Logging::Logger;
using Shared::Diagnostics::Logging::SeverityLevel;
using Shared::Document::Enumerations::DocStructureAction;

QString StorageMediaTypeName(StorageMediaType value)
{
    switch (value) {
    case StorageMediaType::None:
        return QStringLiteral("None");
    case StorageMediaType::Disk:
        return QStringLiteral("Disk");
    case StorageMediaType::KestrovaCloud:
        return QStringLiteral("KestrovaCloud");
    }
    // A value outside the enumeration comes out as its number, so an error message can still show
    // it.
    return QString::number(static_cast<int>(value));
}

QString DocumentFormatTypeName(DocumentFormatType value)
{
    switch (value) {
    case DocumentFormatType::None:
        return QStringLiteral("None");
    case DocumentFormatType::Pdf:
        return QStringLiteral("Pdf");
    }
    return QString::number(static_cast<int>(value));
}

namespace {

// A page number the record names that the list does not hold.
struct ModelPageOutOfRange
{
};

// Turns a page number counted from 1 into a list index counted from 0. With 5 pages, 1 gives 0 and
// 5 gives 4, while 0 and 6 throw; with no pages every number throws.
std::int32_t ModelPageIndex(std::uint32_t number, qsizetype count)
{
    if (number < 1 || number > static_cast<std::uint32_t>(count))
        throw ModelPageOutOfRange{};
    return static_cast<std::int32_t>(number) - 1;
}

QList<std::int32_t> SignedModelPageNumbers(const QList<std::uint32_t>& numbers)
{
    QList<std::int32_t> result;
    result.reserve(numbers.size());
    // Numbers too large for a signed 32-bit value are capped at INT32_MAX, since a plain cast
    // would turn them negative.
    for (const auto number : numbers)
        result.append(static_cast<std::int32_t>(std::min<std::uint32_t>(number, INT32_MAX)));
    return result;
}

// Reads the label from the page's first viewport alone. A page with no viewport, a null first
// viewport or no measurement gives an empty string.
QString FirstViewportRatioLabel(Shared::Document::IPage& page)
{
    const auto viewports = page.SearchViewports();
    if (viewports.isEmpty() || !viewports.first())
        return {};
    const auto measure = viewports.first()->Measurement();
    return measure ? measure->RatioEmptyIfEqualsLabel() : QString();
}

// Translates the document's change into the record passed to followers of PageStructureChanged.
// The details that match the action must be present, as they are dereferenced unchecked. An action
// without a case here gives null, and the caller then raises nothing.
std::unique_ptr<DocumentPageStructureChangedArgs> MakeModelStructureRecord(const Shared::Document::StructureChangedArgs& args)
{
    switch (args.Action()) {
    case DocStructureAction::Add: {
        const auto& add = *args.PagesAddArgs();
        return std::make_unique<PagesInsertedArgs>(static_cast<std::int32_t>(add.StartPage()),
                                                   static_cast<std::int32_t>(add.NewPageCount()), add.Size(),
                                                   add.BackgroundColor(), add.BackgroundPattern());
    }
    case DocStructureAction::Import: {
        const auto& import = *args.PagesImportArgs();
        // The count is the number of listed pages times the copies of each: 3 pages with a
        // NewPageCount of 2 are recorded as 6. ApplyStructureChange uses the same product, so the
        // record and the list agree.
        return std::make_unique<PagesImportedArgs>(
            static_cast<std::int32_t>(import.StartPage()),
            static_cast<std::int32_t>(import.PagesToImport().size() * import.NewPageCount()));
    }
    case DocStructureAction::Delete:
        return std::make_unique<PagesDeletedArgs>(SignedModelPageNumbers(args.PagesDeleteArgs()->PageNumbers()));
    case DocStructureAction::Duplicate: {
        const auto& duplicate = *args.PagesDuplicateArgs();
        // ApplyStructureChange refuses position 0, but a record is still made after the pages are
        // read again, so the position is held to at least 1 here.
        return std::make_unique<PagesDuplicatedArgs>(
            SignedModelPageNumbers(duplicate.PageNumbers()),
            static_cast<std::int32_t>(std::clamp<std::uint32_t>(duplicate.InsertBeforePage(), 1, INT32_MAX)));
    }
    case DocStructureAction::Reorder:
        return std::make_unique<PagesRearrangedArgs>(SignedModelPageNumbers(args.PagesReorderArgs()->PagesAfter()));
    case DocStructureAction::Rotate: {
        const auto& rotate = *args.PagesRotateArgs();
        return std::make_unique<PagesRotatedArgs>(SignedModelPageNumbers(rotate.PageNumbers()), rotate.ByRotation(),
                                                  rotate.Direction());
    }
    }
    return nullptr;
}

void RenumberModelPages(const IDocumentModel::PageList& pages)
{
    for (qsizetype i = 0; i < pages.size(); ++i)
        pages[i]->SetPageNumber(static_cast<std::int32_t>(i + 1));
}

} // namespace

DocumentModelBase::DocumentModelBase(StorageMediaType storageMedia, DocumentFormatType documentFormat)
    : _storageMedia(storageMedia), _documentFormat(documentFormat)
{
}

DocumentModelBase::~DocumentModelBase() = default;

// Returns a copy of the pointer taken under the lock, so the document stays alive for the caller
// even if another one is bound meanwhile.
std::shared_ptr<DocumentModelBase::ITestableContextDoc> DocumentModelBase::TestableContextDoc() const
{
    std::lock_guard lock(_pagesLock);
    return _testableContextDoc;
}

const std::shared_ptr<DocumentModelBase::ContextDoc>& DocumentModelBase::ContextDocument() const
{
    // Set only by SetContextDoc, on the thread that binds the model.
    return _contextDoc;
}

bool DocumentModelBase::IsAvailable() const
{
    std::lock_guard lock(_pagesLock);
    return _isAvailable;
}

std::int32_t DocumentModelBase::PageCount() const
{
    std::lock_guard lock(_pagesLock);
    return _pageCount;
}

DocumentAvailabilityStatus DocumentModelBase::Availability() const
{
    std::lock_guard lock(_pagesLock);
    return _availability;
}

// The returned list is a snapshot and later insertions don't show in it, but its entries are the
// model's own DocumentPage objects, so changes to a page do.
IDocumentModel::PageList DocumentModelBase::Pages() const
{
    std::lock_guard lock(_pagesLock);
    return _pages;
}

void DocumentModelBase::ThrowWhenNotPdf() const
{
    if (DocumentFormat() != DocumentFormatType::Pdf)
        throw Shared::Diagnostics::NotSupportedException(
            QStringLiteral("Document Format of %1 is not supported").arg(DocumentFormatTypeName(DocumentFormat())));
}

void DocumentModelBase::ThrowWhenNotDiskPdf() const
{
    // The format is tested first, so a document that fails both tests is reported by its format.
    ThrowWhenNotPdf();
    if (StorageMedia() != StorageMediaType::Disk)
        throw Shared::Diagnostics::NotSupportedException(
            QStringLiteral("Storage media of %1 is not supported").arg(StorageMediaTypeName(StorageMedia())));
}

// The checked way in for callers, refusing zero and negative counts before handing over to
// SetPageCountValue.
void DocumentModelBase::SetPageCount(std::int32_t value)
{
    if (value <= 0)
        throw Shared::Diagnostics::ArgumentOutOfRangeException(QStringLiteral("count"), value,
                                                               QStringLiteral("(count must be greater than zero"));
    SetPageCountValue(value);
}

void DocumentModelBase::SetPageCountValue(std::int32_t value)
{
    {
        // The comparison and the write share one lock, so two threads setting the same new count
        // raise one event between them. The inner block ends before the event, because a handler
        // may read PageCount, which takes the lock again.
        std::lock_guard lock(_pagesLock);
        if (_pageCount == value)
            return;
        _pageCount = value;
    }
    RaisePropertyChanged("PageCount");
}

// Stores the status and the flag derived from it under one lock, so the two always match. Going
// from Corrupt to LockedByPassword raises Availability alone; going from there to Available raises
// IsAvailable as well.
void DocumentModelBase::SetAvailabilityStatus(DocumentAvailabilityStatus value)
{
    bool statusChanged = false;
    bool availableChanged = false;
    {
        std::lock_guard lock(_pagesLock);
        const bool available = value == DocumentAvailabilityStatus::Available;
        statusChanged = _availability != value;
        availableChanged = _isAvailable != available;
        _availability = value;
        _isAvailable = available;
    }
    if (statusChanged)
        RaisePropertyChanged("Availability");
    if (availableChanged)
        RaisePropertyChanged("IsAvailable");
}

// Binds a document, or unbinds the current one when given null. The order matters: the old
// subscriptions go first, then the pointers are swapped, the pages are read, and only then are the
// new events followed, so that changes are applied to a list that has already been filled.
Shared::Types::Async::SharedTask<> DocumentModelBase::SetContextDoc(std::shared_ptr<ITestableContextDoc> contextDoc)
{
    _structureConnection.Disconnect();
    _appearanceConnection.Disconnect();
    _propertyConnection.Disconnect();
    {
        std::lock_guard lock(_pagesLock);
        _testableContextDoc = contextDoc;
        // Stays null when the object is not a ContextDoc. Structure changes are then still
        // followed, but appearance and property changes are not.
        _contextDoc = std::dynamic_pointer_cast<ContextDoc>(contextDoc);
    }
    SynchroniseDocumentDetails();
    if (contextDoc) {
        _structureConnection = contextDoc->DocStructureChanged.Subscribe(
            [this](const std::shared_ptr<ContextDoc>& sender, const Shared::Document::StructureChangedArgs& args) {
                OnDocStructureChanged(sender, args);
            });
    }
    if (_contextDoc) {
        _appearanceConnection = _contextDoc->PageAppearanceChanged.Subscribe(
            [this](const std::shared_ptr<ContextDoc>& sender, const QList<std::uint32_t>& pages) {
                // An empty page list is not passed on, so followers of PageRenderInvalidated
                // always get at least one page.
                if (!pages.isEmpty())
                    PageRenderInvalidated.Raise(sender, SignedModelPageNumbers(pages));
            });
        _propertyConnection = _contextDoc->PropertyChanged.Subscribe(
            [this](const QString& name) { OnContextDocPropertyChanged(name); });
    }
    co_return;
}

void DocumentModelBase::OnContextDocPropertyChanged(const QString& name)
{
    // These are the three properties from which the availability is worked out. A change to one
    // also reads the pages again, as a document that has just been unlocked has none in the model
    // yet.
    if (name == QLatin1String("IsCorrupt") || name == QLatin1String("HasAccess")
        || name == QLatin1String("IsPasswordProtected"))
        SynchroniseDocumentDetails();
}

// Builds new entries from the document without touching _pages; the caller stores the result. No
// document, or no page list, gives an empty list.
IDocumentModel::PageList DocumentModelBase::ReadPagesFromDocument() const
{
    PageList pages;
    const auto contextDoc = TestableContextDoc();
    if (!contextDoc)
        return pages;
    const auto documentPages = contextDoc->GetPages();
    if (!documentPages)
        return pages;
    pages.reserve(documentPages->size());
    for (const auto& page : *documentPages) {
        if (!page)
            continue;
        // Numbered by entries added so far and not by position in the document, so a skipped null
        // page leaves no gap: with the second of three pages null, the entries are 1 and 2.
        pages.append(std::make_shared<DocumentPage>(static_cast<std::int32_t>(pages.size() + 1), page->PaperSize(),
                                                    page->Rotation(), page->CropPaperSize(), page->PageLabel(),
                                                    FirstViewportRatioLabel(*page)));
    }
    return pages;
}

// Works out the availability, replaces the page list and updates the count. Exceptions are logged
// and go no further, so binding a document that fails to answer still completes.
void DocumentModelBase::SynchroniseDocumentDetails()
{
    // Holds if a status query below throws, so a document that can't be asked is not shown as
    // available.
    auto availability = DocumentAvailabilityStatus::EngineUnavailable;
    try {
        const auto contextDoc = TestableContextDoc();
        if (!contextDoc)
            availability = DocumentAvailabilityStatus::EngineUnavailable;
        else if (contextDoc->IsCorrupt())
            availability = DocumentAvailabilityStatus::Corrupt;
        else if (contextDoc->IsPasswordProtected())
            availability = DocumentAvailabilityStatus::LockedByPassword;
        else if (!contextDoc->HasAccess())
            availability = DocumentAvailabilityStatus::DeletedFromKestrovaCloud;
        else
            availability = DocumentAvailabilityStatus::Available;

        std::int32_t count = 0;
        // A corrupt or locked document's pages are not read. They are read
        // before the model's lock is taken: the document takes its own lock.
        PageList pages = availability == DocumentAvailabilityStatus::Available ? ReadPagesFromDocument() : PageList();
        {
            std::lock_guard lock(_pagesLock);
            _pages = std::move(pages);
            // A document whose pages are not read still counts as one page, in line with
            // SetPageCount, which refuses zero.
            count = static_cast<std::int32_t>(std::max<qsizetype>(_pages.size(), 1));
        }
        // Without a document the list is emptied but the last count is left as it was.
        if (contextDoc)
            SetPageCountValue(count);
    } catch (...) {
        Logger::Write(std::current_exception(), true, QStringLiteral("Unable to synchronise document details"));
    }
    // Comes last, so that a handler reacting to Available finds the new pages and count already in
    // place.
    SetAvailabilityStatus(availability);
}

// Applies one change from the document, then tells followers. The list, the record and the labels
// are dealt with under one lock, so other threads don't see a half-applied change. The count and
// the events follow once the lock is free.
void DocumentModelBase::OnDocStructureChanged(const std::shared_ptr<ContextDoc>& sender,
                                              const Shared::Document::StructureChangedArgs& args)
{
    std::unique_ptr<DocumentPageStructureChangedArgs> record;
    std::int32_t count = 0;
    {
        std::lock_guard lock(_pagesLock);
        bool applied = false;
        try {
            applied = ApplyStructureChange(args);
        } catch (const ModelPageOutOfRange&) {
            Logger::Write(SeverityLevel::Warning,
                          QStringLiteral("A page-structure change names a page the model does not hold; the pages "
                                         "are read again from the document"));
            _pages = ReadPagesFromDocument();
            // The record still tells followers what the document did.
            applied = true;
        }
        if (applied) {
            record = MakeModelStructureRecord(args);
            RefreshPageLabels();
        }
        count = static_cast<std::int32_t>(std::max<qsizetype>(_pages.size(), 1));
    }
    // No record means nothing was applied, as with a delete that lists no pages, so neither the
    // count nor the followers are touched.
    if (!record)
        return;
    // The count is set before the structure event, so handlers of that event read the new value.
    SetPageCountValue(count);
    PageStructureChanged.Raise(sender, *record);
}

// Reads the labels of all pages, because a change in one place can shift the labels elsewhere. It
// uses the members directly, so the caller must hold _pagesLock. A failure is logged and doesn't
// stop the change from being reported.
void DocumentModelBase::RefreshPageLabels()
{
    if (!_testableContextDoc)
        return;
    try {
        const auto documentPages = _testableContextDoc->GetPages();
        // Labels are matched by index, so lists of different length can't be paired and the old
        // labels stay.
        if (!documentPages || documentPages->size() != _pages.size())
            return;
        for (qsizetype i = 0; i < _pages.size(); ++i) {
            if (const auto& page = (*documentPages)[i])
                _pages[i]->SetPageLabel(page->PageLabel());
        }
    } catch (...) {
        Logger::Write(std::current_exception(), true, QStringLiteral("Unable to read the page labels"));
    }
}

// Edits _pages to mirror one change; the caller must hold _pagesLock. Returns false when there is
// nothing to apply, and throws ModelPageOutOfRange when the change doesn't fit the list, upon
// which the caller reads the pages again.
bool DocumentModelBase::ApplyStructureChange(const Shared::Document::StructureChangedArgs& args)
{
    // Checks come first, so that a record naming a missing page changes
    // nothing before the list is read again.
    const auto count = _pages.size();
    switch (args.Action()) {
    case DocStructureAction::Add: {
        const auto& add = *args.PagesAddArgs();
        const auto start = add.StartPage();
        const auto n = static_cast<qsizetype>(add.NewPageCount());
        // A start of count + 1 is allowed and appends. With 3 pages, 4 adds at the end and 5
        // throws.
        if (start < 1 || start > static_cast<std::uint32_t>(count + 1))
            throw ModelPageOutOfRange{};
        PageList inserted;
        inserted.reserve(n);
        for (qsizetype i = 0; i < n; ++i)
            inserted.append(std::make_shared<DocumentPage>(static_cast<std::int32_t>(start + i), add.Size(),
                                                           Shared::Document::PageRotation::None, add.Size(),
                                                           std::nullopt, QString()));
        // Opens the whole gap at once, so the later entries shift once and not once per page. With
        // 3 pages, a start of 2 and 2 new pages, indices 1 and 2 are filled and the old pages 2
        // and 3 are renumbered 4 and 5.
        _pages.insert(start - 1, n, nullptr);
        std::copy(inserted.begin(), inserted.end(), _pages.begin() + (start - 1));
        RenumberModelPages(_pages);
        return true;
    }
    case DocStructureAction::Import: {
        const auto& import = *args.PagesImportArgs();
        const auto start = import.StartPage();
        const auto n = import.PagesToImport().size() * static_cast<qsizetype>(import.NewPageCount());
        if (start < 1 || start > static_cast<std::uint32_t>(count + 1))
            throw ModelPageOutOfRange{};
        // Puts in entries that hold just a number; their details are filled in from the document
        // below.
        for (qsizetype i = 0; i < n; ++i)
            _pages.insert(start - 1 + i, std::make_shared<DocumentPage>(static_cast<std::int32_t>(start + i)));
        RenumberModelPages(_pages);
        // Imported pages keep the source's sizes: read them once applied.
        if (n > 0 && _testableContextDoc) {
            if (const auto documentPages = _testableContextDoc->GetPages()) {
                // The second limit guards against a document that reports fewer pages than the
                // model now holds; entries beyond it keep their initial details.
                for (qsizetype i = start - 1; i < start - 1 + n && i < documentPages->size(); ++i) {
                    if (const auto& page = (*documentPages)[i])
                        _pages[i]->UpdateDetailsFrom(*page);
                }
            }
        }
        return true;
    }
    case DocStructureAction::Delete: {
        const auto& numbers = args.PagesDeleteArgs()->PageNumbers();
        if (numbers.isEmpty())
            return false;
        // A number given twice deletes its page once.
        QList<std::int32_t> deleted;
        for (const auto number : numbers) {
            const auto signedNumber = ModelPageIndex(number, count) + 1;
            if (!deleted.contains(signedNumber))
                deleted.append(signedNumber);
        }
        // Deleting every page is treated like a bad page number, so the list is read again and
        // never emptied here.
        const auto remaining = static_cast<std::int32_t>(count - deleted.size());
        if (remaining <= 0)
            throw ModelPageOutOfRange{};
        const auto map = DocumentStructureChangedExtensions::CalculateIndexMapOfNonDeletedPages(deleted, remaining);
        // map[i] is the old index of the page that ends up at index i. Entries keep their place
        // and take over another page's content, and the surplus ones at the end are then cut off.
        for (qsizetype i = 0; i < map.size(); ++i) {
            if (map[i] != i)
                _pages[i]->TakePageFrom(*_pages[map[i]]);
        }
        _pages.resize(remaining);
        return true;
    }
    case DocStructureAction::Duplicate: {
        const auto& duplicate = *args.PagesDuplicateArgs();
        const auto before = duplicate.InsertBeforePage();
        if (before < 1 || before > static_cast<std::uint32_t>(count + 1))
            throw ModelPageOutOfRange{};
        // The copies are made before the insertion, while the numbers still match the old indices.
        // With pages 1 to 4, duplicating 2 and 3 before page 4 gives 1, 2, 3, 2, 3, 4, which is
        // then numbered 1 to 6.
        PageList copies;
        for (const auto number : duplicate.PageNumbers()) {
            const auto& source = _pages[ModelPageIndex(number, count)];
            auto copy = std::make_shared<DocumentPage>(static_cast<std::int32_t>(number), *source);
            copy->SetMeasureRatioLabel(source->MeasureRatioLabel());
            copies.append(std::move(copy));
        }
        _pages.insert(before - 1, copies.size(), nullptr);
        std::copy(copies.begin(), copies.end(), _pages.begin() + (before - 1));
        // Entries ahead of the insertion point keep their numbers, so renumbering starts at the
        // first copy.
        for (qsizetype i = before - 1; i < _pages.size(); ++i)
            _pages[i]->SetPageNumber(static_cast<std::int32_t>(i + 1));
        return true;
    }
    case DocStructureAction::Reorder: {
        const auto& reorder = *args.PagesReorderArgs();
        const auto& after = reorder.PagesAfter();
        // PagesAfter covers just the changed range, which starts at this page number, so the range
        // must fit inside the list.
        const auto first = static_cast<qsizetype>(reorder.ChangedRange().Min());
        if (first < 1 || first - 1 + after.size() > count)
            throw ModelPageOutOfRange{};
        // Entries are overwritten in place, so the sources are copied first; otherwise a page
        // already replaced could be read as a source. With a first page of 2 and an order of 4, 2,
        // 3, positions 2 to 4 take the old pages 4, 2 and 3.
        PageList copies;
        copies.reserve(after.size());
        for (const auto number : after) {
            const auto& source = _pages[ModelPageIndex(number, count)];
            auto copy = std::make_shared<DocumentPage>(source->PageNumber(), *source);
            copy->SetMeasureRatioLabel(source->MeasureRatioLabel());
            copies.append(std::move(copy));
        }
        for (qsizetype i = 0; i < copies.size(); ++i)
            _pages[first - 1 + i]->TakePageFrom(*copies[i]);
        return true;
    }
    case DocStructureAction::Rotate: {
        const auto& rotate = *args.PagesRotateArgs();
        // All numbers are resolved before the first rotation, so a bad one throws with no page
        // turned.
        QList<qsizetype> indices;
        for (const auto number : rotate.PageNumbers())
            indices.append(ModelPageIndex(number, count));
        for (const auto index : indices)
            _pages[index]->Rotate(static_cast<std::int16_t>(rotate.ByRotation()), rotate.Direction());
        return true;
    }
    default:
        return false;
    }
}

// Fetches the calibrations of an online document page by page and returns the numbers of the pages
// whose ratio label changed. A document that is not online gives an empty list.
Shared::Types::Async::SharedTask<QList<std::uint32_t>> DocumentModelBase::SynchronisePagesCalibrations()
{
    QList<std::uint32_t> changed;
    const auto contextDoc = std::dynamic_pointer_cast<ContextDoc>(TestableContextDoc());
    if (!contextDoc || !std::dynamic_pointer_cast<Shared::Document::Cloud::IOnlineDocument>(contextDoc->Document()))
        co_return changed;
    const auto pages = contextDoc->GetPages();
    if (!pages)
        co_return changed;
    for (const auto& page : *pages) {
        const auto online = std::dynamic_pointer_cast<Shared::Document::Cloud::IOnlinePage>(page);
        if (!online)
            continue;
        auto hydrating = online->HydrateCalibrations();
        co_await std::move(hydrating);
        const auto number = static_cast<std::int32_t>(page->PageNumber());
        std::shared_ptr<DocumentPage> entry;
        // Takes a new snapshot after each wait, since the list may have changed in the meantime,
        // and finds the entry by page number for the same reason.
        for (const auto& candidate : Pages()) {
            if (candidate->PageNumber() == number) {
                entry = candidate;
                break;
            }
        }
        if (!entry)
            throw Shared::Diagnostics::InvalidOperationException(
                QStringLiteral("No page %1 in the document model").arg(number));
        const auto measure = online->DataMeasure();
        // A page without a measurement keeps its present label and is not reported as changed.
        if (measure && measure->RatioEmptyIfEqualsLabel() != entry->MeasureRatioLabel()) {
            entry->SetMeasureRatioLabel(measure->RatioEmptyIfEqualsLabel());
            changed.append(static_cast<std::uint32_t>(number));
        }
    }
    co_return changed;
}

} // namespace Kestrova::DocumentManagement
