/*
 * Gives read access to an open document, passes page and appearance changes on to the thumbnail
 * cache and to listeners, and takes the whole context down. Reads work on the current document
 * pointer, some with _dataLock held for the call and others through their own shared pointer, and
 * several answer with an empty result once the document is gone. The invalidation flows update the
 * cache first and raise their event after it. Dispose takes effect once: it closes the editor to
 * new edits, empties the members under the lock, and leaves the freeing of what they held to a
 * callback that waits for running edits.
 */
#include "Kv.Shared.Canvas.Model/Data/ContextDoc/ContextDoc.h"

#include "Kv.Shared.Canvas.Model/Data/Scratch/DocumentScratch.h"
#include "Kv.Shared.Canvas.Model/Data/Storage/UserPdfFile.h"
#include "Kv.Shared.Canvas.Model/Services/Thumbnail/ThumbCache.h"

#include "Kv.Shared.Diagnostics/ArgumentOutOfRangeException.h"
#include "Kv.Shared.Diagnostics/Guard.h"
#include "Kv.Shared.Diagnostics/ObjectDisposedException.h"
#include "Kv.Shared.Document/Annotations/IDocumentAnnotation.h"
#include "Kv.Shared.Document/IDocument.h"
#include "Kv.Shared.Document/IPage.h"
#include "Kv.Shared.Document/PagesAddArgs.h"
#include "Kv.Shared.Document/PagesDeleteArgs.h"
#include "Kv.Shared.Document/PagesDuplicateArgs.h"
#include "Kv.Shared.Document/PagesImportArgs.h"
#include "Kv.Shared.Document/PagesReorderArgs.h"
#include "Kv.Shared.Document/PagesRotateArgs.h"
#include "Kv.Shared.Types/Async/BlockingWait.h"
#include "Kv.Shared.Types/Async/FireAndForget.h"
#include "Kv.Shared.Types/Async/OperationCanceledException.h"
#include "Kv.Shared.Types/Async/ResumeOnThreadPool.h"

#include <QRegularExpression>

namespace Kestrova::Shared::Canvas::Model::Data::ContextDoc {

namespace Doc = Shared::Document;
using Doc::Enumerations::DocStructureAction;
using Types::Async::SharedTask;

namespace {

// The engine names the file it reads, the scratch copy; an export names the
// user's document, whose annotations it holds.
QString XfdfNamingTheDocument(QString xfdf, const QString& name)
{
    // Matches up to the closing quote of the attribute, so whatever follows it in the tag is kept.
    // Being static, the pattern is built on the first call and reused.
    static const QRegularExpression href(QStringLiteral("<f\\s+href=\"[^\"]*\""));
    const QRegularExpressionMatch found = href.match(xfdf);
    // Without a name, as when the context has no source file, or without a matching tag, the text
    // goes back as the engine wrote it.
    if (name.isEmpty() || !found.hasMatch())
        return xfdf;
    // The name is escaped because it lands inside a quoted attribute: the ampersand in R&D.pdf
    // becomes an entity, and a quote in a name cannot end the attribute early. Only the first
    // match is replaced.
    xfdf.replace(found.capturedStart(), found.capturedLength(),
                 QStringLiteral("<f href=\"") + name.toHtmlEscaped() + QStringLiteral("\""));
    return xfdf;
}

} // namespace

// Null stands for both a closed and a corrupt document, so callers must test the result before
// using it.
std::shared_ptr<ContextDoc::IPage> ContextDoc::GetPage(std::uint32_t pageNumber)
{
    std::lock_guard lock(_dataLock);
    if (!_pdf || _pdf->IsCorrupt())
        return nullptr;
    return _pdf->GetPage(pageNumber);
}

// No value means that there is no document, which is different from a list that is empty.
std::optional<QList<std::shared_ptr<ContextDoc::IPage>>> ContextDoc::GetPages()
{
    std::lock_guard lock(_dataLock);
    if (!_pdf)
        return std::nullopt;
    return _pdf->GetPages();
}

QList<std::shared_ptr<Doc::Annotations::IDocumentAnnotation>> ContextDoc::GetAllAnnotationsForPage(std::int32_t pageNumber)
{
    // The test for less than 1 comes first, so a negative number is refused before the cast: -1
    // would otherwise turn into 4294967295. The upper bound is the published _pageCount, not a
    // count read from the document here.
    if (pageNumber < 1 || static_cast<std::uint32_t>(pageNumber) > _pageCount->Value())
        throw Diagnostics::ArgumentOutOfRangeException(QStringLiteral("pageNumber"), pageNumber,
                                                       QStringLiteral("Page number is outside the document."));
    // A view may still ask once its document has closed: it has none.
    const auto pdf = Document();
    const auto page = pdf ? pdf->GetPage(static_cast<std::uint32_t>(pageNumber)) : nullptr;
    return page ? page->GetAllAnnotations() : QList<std::shared_ptr<Doc::Annotations::IDocumentAnnotation>>();
}

// Unlike in GetAllAnnotationsForPage, a closed document is an error here: without a page there is
// no size to give back, so a missing document, a number out of range and a page that is not found
// all end in the same exception.
Doc::PaperSize ContextDoc::GetPaperSize(std::uint32_t pageNumber)
{
    // Asked by views that may still hold a page number of a document now
    // shorter, or gone.
    const auto pdf = Document();
    const auto page = pdf && pageNumber >= 1 && pageNumber <= _pageCount->Value() ? pdf->GetPage(pageNumber) : nullptr;
    if (!page)
        throw Diagnostics::ArgumentOutOfRangeException(QStringLiteral("pageNumber"), pageNumber,
                                                       QStringLiteral("Page number is outside the document."));
    return page->PaperSize();
}

QList<Doc::DocumentPageDetails> ContextDoc::GetScratchPageDetails()
{
    const auto pdf = Document();
    return pdf ? pdf->GetPageDetails() : QList<Doc::DocumentPageDetails>();
}

// Throws on a closed document, where the list overload returns an empty list.
Doc::DocumentPageDetails ContextDoc::GetScratchPageDetails(std::int32_t pageNumber)
{
    const auto pdf = Document();
    if (!pdf)
        throw Diagnostics::ObjectDisposedException(QStringLiteral("ContextDoc"), QStringLiteral("The document is closed."));
    return pdf->GetPageDetails(pageNumber);
}

namespace {

// Keeps the document alive for the walk; a context without a document
// yields nothing.
QCoro::Generator<Doc::DocumentSearchResult> WalkContextDocSearch(std::shared_ptr<Doc::IDocument> pdf, QString pattern,
                                                                 bool isCaseSensitive, bool matchWord)
{
    if (!pdf) {
        // Checks the pattern even with nothing to search, so an empty one is still refused when no
        // document is open. As part of a generator's body, this runs when the walk first advances,
        // not when it is created.
        Shared::Diagnostics::Guard::IsNotNullOrEmpty(pattern, u"pattern");
        co_return;
    }
    for (auto&& result : pdf->SearchText(pattern, isCaseSensitive, matchWord).Enumerate())
        co_yield result;
}

} // namespace

Shared::Types::LazySequence<Doc::DocumentSearchResult> ContextDoc::SearchText(const QString& pattern,
                                                                              bool isCaseSensitive, bool matchWord)
{
    // The document is taken under the data lock when each walk starts; the
    // walk itself reads it under the document's own scopes.
    return Shared::Types::LazySequence<Doc::DocumentSearchResult>(
        [weak = weak_from_this(), pattern, isCaseSensitive, matchWord] {
            std::shared_ptr<Doc::IDocument> pdf;
            // The weak pointer keeps a stored sequence from holding the context alive. Each walk
            // looks the document up again, so one started after Dispose finds null and yields
            // nothing. The lock guard is destroyed before self, so the context cannot go away
            // while its own lock is held.
            if (const auto self = weak.lock()) {
                std::lock_guard lock(self->_dataLock);
                pdf = self->_pdf;
            }
            return WalkContextDocSearch(std::move(pdf), pattern, isCaseSensitive, matchWord);
        });
}

QList<std::shared_ptr<ContextDoc::IDocumentBookmark>> ContextDoc::SearchBookmarks(const std::shared_ptr<IDocumentBookmark>& parent)
{
    std::lock_guard lock(_dataLock);
    // A context without a document has no outline.
    return _pdf ? _pdf->SearchBookmarks(parent) : QList<std::shared_ptr<IDocumentBookmark>>();
}

// An empty list is also the answer for a closed document, so it does not prove that the query
// matched nothing.
QList<std::shared_ptr<ContextDoc::IPage>> ContextDoc::SearchPages(const Doc::PageSearchQuery& query)
{
    std::lock_guard lock(_dataLock);
    return _pdf ? _pdf->SearchPages(query) : QList<std::shared_ptr<IPage>>();
}

QString ContextDoc::ExportXfdf()
{
    // The lock is held through the export, so Dispose cannot detach the document until the text is
    // complete.
    std::lock_guard lock(_dataLock);
    return XfdfNamingTheDocument(_pdf->ExportXfdf(), _sourceFile ? _sourceFile->Name() : QString());
}

SharedTask<void> ContextDoc::Print(std::function<void()> printCompletedCallback)
{
    // The lock covers the call that starts printing; it is released on return, while the task may
    // still be running.
    std::lock_guard lock(_dataLock);
    return _pdf->Print(std::move(printCompletedCallback));
}

SharedTask<Doc::MarkupHistoryData> ContextDoc::GetMarkupHistory(Doc::MarkupHistoryFilters filters, std::stop_token token)
{
    std::lock_guard lock(_dataLock);
    return _pdf->GetMarkupHistory(std::move(filters), std::move(token));
}

QString ContextDoc::Author() const
{
    std::lock_guard lock(_dataLock);
    return _pdf ? _pdf->Author() : QString();
}

// Yields an empty array when there is no document, a side is zero, the page lies past the end, the
// render fails, or a stop is asked for after work began. A token already stopped on entry throws
// instead, so callers must expect both.
SharedTask<QByteArray> ContextDoc::RenderThumbnail(std::uint32_t pageId, std::uint32_t width, std::uint32_t height,
                                                  std::stop_token token)
{
    // Held in the coroutine's frame so that the context outlives the suspensions below.
    auto self = shared_from_this();
    auto pdf = Document();
    if (!pdf || width == 0 || height == 0 || pageId > pdf->PageCount())
        co_return QByteArray();
    if (token.stop_requested())
        throw Types::Async::OperationCanceledException();
    co_await Types::Async::ResumeOnThreadPool();
    QByteArray stream;
    try {
        auto preparing = EnsurePdfDocIsReady();
        co_await std::move(preparing);
        // Disposal may have released the document meanwhile.
        if (auto current = Document()) {
            auto rendering = current->RenderThumbnail(pageId, width, height, token);
            stream = co_await std::move(rendering);
        }
    } catch (...) {
        stream.clear();
    }
    // A stop during the render discards even a finished picture, so a cancelled request gives no
    // late result.
    if (token.stop_requested())
        stream.clear();
    co_return stream;
}

// Returns without waiting for the flow to end. The shared pointer passed along keeps the context
// alive until then, and the flow takes the pages by value because the caller's list may be gone by
// that time.
void ContextDoc::InvalidatePageAppearance(const QList<std::uint32_t>& pages)
{
    Types::Async::FireAndForget(InvalidatePageAppearanceFlow(shared_from_this(), pages),
                                QStringLiteral("Unable to invalidate page thumbnails"));
}

SharedTask<void> ContextDoc::InvalidatePageAppearanceFlow(std::shared_ptr<ContextDoc> self, QList<std::uint32_t> pages)
{
    // Repeats are dropped and the first occurrence keeps its place: 3, 1, 3 becomes 3, 1. The
    // cache and the listeners then get each page once.
    QList<std::uint32_t> unique;
    for (const auto page : pages) {
        if (!unique.contains(page))
            unique.append(page);
    }
    if (auto cache = ThumbCache()) {
        auto invalidating = cache->InvalidateThumbs(unique, true);
        co_await std::move(invalidating);
    }
    // Raised after the cache has finished invalidating, so a listener that asks for a thumbnail at
    // once does not get ahead of it.
    PageAppearanceChanged.Raise(self, unique);
}

void ContextDoc::InvalidateDocStructure(const Doc::StructureChangedArgs& args)
{
    Types::Async::FireAndForget(InvalidateDocStructureFlow(shared_from_this(), args),
                                QStringLiteral("Unable to update the thumbnails after a page change"));
}

SharedTask<void> ContextDoc::InvalidateDocStructureFlow(std::shared_ptr<ContextDoc> self, Doc::StructureChangedArgs args)
{
    auto pdf = Document();
    // Zero when the document is already closed; the event below is raised all the same.
    const std::uint32_t n = pdf ? pdf->PageCount() : 0;
    if (auto cache = ThumbCache()) {
        // Mirrors the page change in the cache. Deletion and rotation are awaited, so the event
        // waits for them, while the other cases are plain calls. An action without a case leaves
        // the cache alone and still reaches the listeners.
        switch (args.Action()) {
        case DocStructureAction::Add:
            cache->Insert(args.PagesAddArgs()->StartPage(), n);
            break;
        case DocStructureAction::Import:
            cache->Insert(args.PagesImportArgs()->StartPage(), n);
            break;
        case DocStructureAction::Delete: {
            auto removing = cache->Remove(args.PagesDeleteArgs()->PageNumbers(), n);
            co_await std::move(removing);
            break;
        }
        case DocStructureAction::Duplicate:
            cache->Duplicate(args.PagesDuplicateArgs()->PageNumbers(), args.PagesDuplicateArgs()->InsertBeforePage(), n);
            break;
        case DocStructureAction::Reorder:
            // Takes the orders before and after instead of a count, as moving pages leaves their
            // number unchanged.
            cache->Reorder(args.PagesReorderArgs()->PagesBefore(), args.PagesReorderArgs()->PagesAfter());
            break;
        case DocStructureAction::Rotate: {
            auto invalidating = cache->InvalidateThumbs(args.PagesRotateArgs()->PageNumbers(), false);
            co_await std::move(invalidating);
            break;
        }
        }
    }
    DocStructureChanged.Raise(self, args);
}

void ContextDoc::DataEditorCommandFailed()
{
    EditorCommandFailed.Raise(shared_from_this());
}

void ContextDoc::Dispose()
{
    // The exchange lets a single caller through. A repeated or concurrent call returns at once,
    // possibly before the first one has finished.
    if (_disposed.exchange(true))
        return;
    _lifetime.request_stop();
    // An edit still running on the pool (an undo, a tool's new mark) keeps
    // the document it began on, handed over before the context lets go of
    // it; no edit begins from now on.
    _dataEditor->Close(Document());
    // The members are moved into locals: other threads find the context empty as soon as the lock
    // is released, while the objects live on until the callback below lets them go.
    std::shared_ptr<ThumbnailCache> cache;
    std::shared_ptr<Scratch::DocumentScratch> scratch;
    std::shared_ptr<IDocument> pdf;
    {
        // GetPage and the forwarding calls hold this lock while they use the
        // document; renders stop at the cancelled cache.
        std::lock_guard lock(_dataLock);
        cache = std::exchange(_thumbCache, nullptr);
        if (cache)
            cache->CancelWork();
        // Cut before the document is released, so its later signals no longer reach this context.
        for (auto& connection : _documentConnections)
            connection.Disconnect();
        _documentConnections.clear();
        pdf = std::exchange(_pdf, nullptr);
        scratch = std::exchange(_scratch, nullptr);
        _sourceFile = nullptr;
    }
    // The document and its scratch copy go once the last running edit has
    // ended: at once when none runs. A write of the scratch copy already
    // under way lands first (none begins now), so it cannot bring the
    // deleted copy back for a later start to find.
    auto writes = WaitForScratchWrites();
    // Frees in a fixed order: the pending write ends, then the document is disposed, then its
    // scratch copy. The thumbnails are cleared without waiting for the result.
    _dataEditor->ReleaseAfterEdits([pdf = std::move(pdf), scratch = std::move(scratch), cache = std::move(cache),
                                    writes = std::move(writes)] {
        Types::Async::BlockingWait(writes);
        if (pdf)
            pdf->Dispose();
        if (scratch)
            scratch->Dispose();
        if (cache)
            Types::Async::FireAndForget(cache->ClearCache(), QStringLiteral("Unable to clear the thumbnails"));
    });
    // Published after the members have been emptied, so a listener told of the closed state does
    // not find the old document here.
    _loadingState->UpdateValue(DocLoadingState::Closed);
}

Types::Async::SharedTask<void> ContextDoc::DisposeAndRemoveFolder()
{
    auto self = shared_from_this();
    std::shared_ptr<IDirectory> parent;
    {
        std::lock_guard lock(_dataLock);
        parent = _scratchParent;
    }
    // Comes before the folder is deleted, so the context has stopped taking new edits and scratch
    // writes by then. A context with no scratch parent is disposed and nothing more.
    Dispose();
    if (!parent)
        co_return;
    auto removing = parent->Delete(_uniqueDocId.toString(QUuid::WithoutBraces));
    co_await std::move(removing);
}

} // namespace Kestrova::Shared::Canvas::Model::Data::ContextDoc
