// Page look-ups, the members the local PDF answers, and output: saves and
// prints carry the cloud annotations and bookmarks, written into the local
// PDF for the write only.
#include "Kv.Cloud/Model/OnlineDocument.h"

#include "Kv.Cloud/Data/AnnotationDtoExtensions.h"
#include "Kv.Cloud/Model/OnlinePage.h"

#include "Kv.Shared.Diagnostics/ArgumentOutOfRangeException.h"
#include "Kv.Shared.Diagnostics/Logging/Logger.h"
#include "Kv.Shared.Diagnostics/NotImplementedException.h"
#include "Kv.Shared.Document/AnnotationQuery.h"
#include "Kv.Shared.Document/Annotations/IDocumentAnnotation.h"
#include "Kv.Shared.Document/Data/DataAnnotationBase.h"
#include "Kv.Shared.Document/Data/DataAppearance.h"
#include "Kv.Shared.Document/Data/DataBookmark.h"
#include "Kv.Shared.Document/Data/DataImage.h"
#include "Kv.Shared.Document/Data/DataViewport.h"
#include "Kv.Shared.Document/Elements/IDocumentViewport.h"
#include "Kv.Shared.Document/Markup/IDocumentMarkup.h"

#include <QImage>

#include <algorithm>
#include <functional>
#include <mutex>
#include <stdexcept>

namespace Kestrova::Cloud::Model {

namespace online_document_output {

using Shared::Diagnostics::Logging::Logger;
using Shared::Document::IDocument;
using Shared::Document::Data::DataPageElementBase;
using Shared::Document::Elements::IDocumentElement;
using Shared::Document::Objects::IDocumentBookmark;

// What one merge added to the local PDF; Dispose takes it out, once.
class OnlineDataMerge final : public Shared::Types::IDisposable
{
public:
    explicit OnlineDataMerge(std::shared_ptr<IDocument> pdf) : _pdf(std::move(pdf)) {}

    // What AddElements returned, so removal works on the local PDF's own objects. Stays empty if
    // the merge fails before that call.
    QList<std::shared_ptr<IDocumentElement>> Elements;
    // In creation order, a parent before its children. Dispose depends on this: A, A1, B is taken
    // out as B, A1, A.
    QList<std::shared_ptr<IDocumentBookmark>> Bookmarks;

    void Dispose() override
    {
        // A removal that throws leaves the flag unset, so a later Dispose runs again instead of
        // being skipped.
        std::call_once(_disposed, [this] {
            if (!Elements.isEmpty())
                _pdf->RemoveElements(Elements);
            // Children before their parents, so each is still there.
            for (auto bookmark = Bookmarks.crbegin(); bookmark != Bookmarks.crend(); ++bookmark)
                _pdf->Remove(*bookmark);
            Elements.clear();
            Bookmarks.clear();
        });
    }

private:
    std::shared_ptr<IDocument> _pdf;
    std::once_flag _disposed;
};

// A print's hold on the merge and the gate until its job ends.
struct PrintWindow
{
    // Null until the merge has succeeded; End then has only the gate to release.
    std::shared_ptr<Shared::Types::IDisposable> Merge;
    // Kept here and not in the coroutine frame of Print, because the lock must last until the job
    // reports its end.
    Shared::Types::Async::AsyncReadWriteLock::Releaser Gate;
    std::once_flag Ended;

    void End()
    {
        // Both the job's callback and the failure path of Print may call this; whichever comes
        // first does the work.
        std::call_once(Ended, [this] {
            try {
                if (Merge)
                    Merge->Dispose();
            } catch (...) {
                Logger::WithException(std::current_exception(), true)
                    .AsError(QStringLiteral("Unable to take the cloud data out of the printed PDF"))
                    .Write();
            }
            // Released last, and also after a failed removal, so the next writer waits until the
            // merge has been dealt with but is never locked out for good.
            Gate.Dispose();
        });
    }
};

[[noreturn]] void NotForCloud()
{
    throw Shared::Diagnostics::NotImplementedException(QStringLiteral("Not supported for cloud documents"));
}

// The merge is taken out on the way out, also when the write failed;
// a failure to take it out is logged so the write's own error goes on.
void EndMerge(const std::shared_ptr<Shared::Types::IDisposable>& merge, const QString& documentId)
{
    try {
        merge->Dispose();
    } catch (...) {
        Logger::WithException(std::current_exception(), true)
            .AsError(QStringLiteral("Unable to take the cloud data out of the local PDF"))
            .WithProperty(QStringLiteral("documentId"), documentId)
            .Write();
    }
}

} // namespace online_document_output

using namespace online_document_output;

std::shared_ptr<OnlinePage> OnlineDocument::GetPage(const QString& pageId)
{
    // An unknown id gives null, unlike the signed page number overload below, which throws.
    const auto index = IndexOfPage(pageId);
    return index ? PageAtIndex(*index) : nullptr;
}

std::shared_ptr<OnlinePage> OnlineDocument::GetPage(std::int32_t pageNumber)
{
    const auto count = PageSlots();
    // Page numbers start at 1 and indexes at 0: with three pages, 1 to 3 map to indexes 0 to 2,
    // while 0 and 4 throw.
    if (pageNumber < 1 || pageNumber > count)
        throw Shared::Diagnostics::ArgumentOutOfRangeException(
            QStringLiteral("pageNumber"),
            QStringLiteral("Page %1 is not within range [1, %2]").arg(pageNumber).arg(count));
    return PageAtIndex(pageNumber - 1);
}

std::shared_ptr<Shared::Document::IPage> OnlineDocument::GetPage(std::uint32_t pageNumber)
{
    // Compared as unsigned before the cast, so a number too large for int32 returns null here and
    // never turns negative.
    if (pageNumber > static_cast<std::uint32_t>(PageSlots()))
        return nullptr;
    // The cast selects the signed overload; without it this function would call itself without
    // end.
    return GetPage(static_cast<std::int32_t>(pageNumber));
}

QList<std::shared_ptr<Shared::Document::IPage>> OnlineDocument::GetPages()
{
    // A list of OnlinePage pointers does not convert to a list of IPage pointers, so the elements
    // are copied over one by one.
    QList<Ptr<Shared::Document::IPage>> pages;
    for (const auto& page : Pages())
        pages.append(page);
    return pages;
}

Shared::Types::LazySequence<Shared::Document::DocumentSearchResult>
OnlineDocument::SearchText(const QString& pattern, bool isCaseSensitive, bool matchWord)
{
    return _pdf->SearchText(pattern, isCaseSensitive, matchWord);
}

QList<std::shared_ptr<Shared::Document::IPage>> OnlineDocument::SearchPages(const Shared::Document::PageSearchQuery& query)
{
    // Passed through as is: the pages in the result come from the local PDF, not from Pages().
    return _pdf->SearchPages(query);
}

QList<std::shared_ptr<Shared::Document::Geometry::Elements::Path2D>>
OnlineDocument::GetPaths(const Ptr<Shared::Document::Elements::IDocumentAppearance>& appearance)
{
    return _pdf->GetPaths(appearance);
}

QList<std::shared_ptr<Shared::Document::Geometry::Elements::Text2D>>
OnlineDocument::GetText(const Ptr<Shared::Document::Elements::IDocumentAppearance>& appearance)
{
    return _pdf->GetText(appearance);
}

void OnlineDocument::SetTitle(const QString& title)
{
    _pdf->SetTitle(title);
}

void OnlineDocument::SetAuthor(const QString& author)
{
    _pdf->SetAuthor(author);
}

// This and the page and form edits below ignore their arguments and throw at once, so callers must
// not offer them for cloud documents.
void OnlineDocument::RotatePages(const Shared::Document::PagesRotateArgs&) { NotForCloud(); }
void OnlineDocument::DeletePages(const Shared::Document::PagesDeleteArgs&) { NotForCloud(); }
void OnlineDocument::DuplicatePages(const Shared::Document::PagesDuplicateArgs&) { NotForCloud(); }
void OnlineDocument::CreatePages(const Shared::Document::PagesAddArgs&) { NotForCloud(); }
void OnlineDocument::ImportPages(const Shared::Document::PagesImportArgs&) { NotForCloud(); }
void OnlineDocument::ReorderPages(const Shared::Document::PagesReorderArgs&) { NotForCloud(); }
void OnlineDocument::Update(const Ptr<Shared::Document::Annotations::IDocumentWidgetTextBox>&, const QString&) { NotForCloud(); }
void OnlineDocument::Update(const Ptr<Shared::Document::Annotations::IDocumentWidgetComboBox>&, const QString&) { NotForCloud(); }
void OnlineDocument::Update(const Ptr<Shared::Document::Annotations::IDocumentWidgetCheckbox>&, bool) { NotForCloud(); }
void OnlineDocument::Update(const Ptr<Shared::Document::Annotations::IDocumentWidgetRadioButton>&, bool) { NotForCloud(); }

std::shared_ptr<Shared::Document::Objects::IDocumentObject>
OnlineDocument::ExtractSnapshot(const Ptr<Shared::Document::IPage>&, const Shared::Types::Geometry::Polygon2D&)
{
    throw Shared::Diagnostics::NotImplementedException(QStringLiteral("Snapshot not supported for cloud"));
}

// Works in three stages: collect the page elements, load their image bytes, then write elements
// and bookmarks. Every wait comes before the first change to the PDF, so a failed load leaves it
// untouched. The callers here hold the write side of _outputGate and dispose the returned merge
// after their write.
Shared::Types::Async::SharedTask<std::shared_ptr<Shared::Types::IDisposable>> OnlineDocument::AddOnlineDataToPdf()
{
    // Keeps the document alive across the suspensions below, since members are used after them.
    auto self = shared_from_this();
    const auto documentId = Id();
    auto merge = std::make_shared<OnlineDataMerge>(_pdf);

    QList<std::shared_ptr<DataPageElementBase>> elements;
    for (const auto& page : Pages()) {
        auto records = page->GetRegularAnnotations();
        // Stable, so records with the same ZOrder keep the order in which the page gave them.
        std::stable_sort(records.begin(), records.end(), [](const auto& a, const auto& b) { return a.ZOrder < b.ZOrder; });
        // Only the page's first viewport is carried over, ahead of its annotations and without an
        // index.
        if (const auto viewports = page->SearchViewports(); !viewports.isEmpty() && viewports.first())
            elements.append(Shared::Document::Data::DataViewport::CreateFrom(*viewports.first()));
        std::int32_t index = 0;
        for (const auto& record : records) {
            auto data = Data::AnnotationDtoExtensions::ToData(record, page, documentId);
            if (!data)
                continue;
            // Counted only for records that convert, and restarted for each page: if the second of
            // three records gives no data, the others get 0 and 1, with no gap.
            data->SetIndex(index++);
            elements.append(data);
        }
    }

    for (const auto& element : elements) {
        const auto annotation = std::dynamic_pointer_cast<Shared::Document::Data::DataAnnotationBase>(element);
        // Only annotations that draw an image need bytes loaded; the other elements are written as
        // they are.
        if (!annotation || !annotation->Appearance() || annotation->Appearance()->Images().isEmpty())
            continue;
        QList<std::shared_ptr<Shared::Document::Data::DataImage>> named;
        for (const auto& image : annotation->Appearance()->Images())
            if (image && !image->Id().isEmpty())
                named.append(image);
        if (named.isEmpty())
            continue;
        // With several named images only the first is loaded; the rest keep the stream they had.
        if (named.size() > 1)
            Logger::AsWarning(QStringLiteral("Invalid Assumption. Image count should only ever be 1")).Write();
        const auto& image = named.first();
        auto reading = _services.DataRepository->GetResource(image->Id());
        const auto bytes = co_await reading;
        // One missing image fails the whole merge, so no file is written with an annotation
        // lacking its picture.
        if (!bytes)
            throw std::runtime_error("An image of a cloud annotation is not in the cache");
        // The pointer is shared with the appearance, so this also fills the element that
        // AddElements receives later.
        image->SetStream(*bytes);
        const QImage decoded = QImage::fromData(*bytes);
        // The bounds become the pixel size: a 200 by 100 image gives (0, 0, 200, 100). Bytes that
        // QImage cannot decode give a width and height of 0.
        annotation->Appearance()->SetBounds(Shared::Types::Geometry::Rectangle2D(0, 0, decoded.width(), decoded.height()));
    }

    try {
        if (!elements.isEmpty())
            merge->Elements = _pdf->AddElements(elements);

        // Depth first, a parent before its children, indexes 0, 1, ... among siblings.
        const std::function<void(const std::shared_ptr<IDocumentBookmark>&, const std::shared_ptr<IDocumentBookmark>&)> write =
            [&](const std::shared_ptr<IDocumentBookmark>& cloudParent, const std::shared_ptr<IDocumentBookmark>& localParent) {
                // Local to each call, so every group of siblings starts again at 0.
                std::int32_t position = 0;
                for (const auto& bookmark : SearchBookmarks(cloudParent)) {
                    Shared::Document::Data::DataBookmark data;
                    data.SetIndex(position++);
                    // The target must be a page of the document being written, so the cloud page
                    // is matched to the local one by number. A bookmark without a target is still
                    // written.
                    if (const auto target = bookmark->TargetPage())
                        data.SetTargetPage(_pdf->GetPage(target->PageNumber()));
                    data.SetFitMode(bookmark->FitMode());
                    data.SetScale(bookmark->Scale());
                    data.SetOffset(bookmark->Offset());
                    data.SetTitle(bookmark->Title());
                    data.SetParent(localParent);
                    auto created = _pdf->Add(data);
                    // Recorded at once, so that if a later bookmark fails, the catch below still
                    // removes this one.
                    merge->Bookmarks.append(created);
                    // The cloud bookmark selects the children to read, and its local copy becomes
                    // their parent.
                    write(bookmark, created);
                }
            };
        write(nullptr, nullptr);
    } catch (...) {
        // Nothing of a failed merge may stay in the local PDF.
        EndMerge(merge, documentId);
        // Still the original error, since EndMerge logs its own failures and does not throw them.
        throw;
    }
    co_return merge;
}

// Runs a write while the cloud data is in the local PDF. The gate admits one such output at a
// time, and its lock lasts until the coroutine ends, after the merge is out.
Shared::Types::Async::SharedTask<> OnlineDocument::WriteMerged(std::function<Shared::Types::Async::SharedTask<>()> write)
{
    auto self = shared_from_this();
    auto gate = co_await _outputGate.LockWrite();
    auto merging = AddOnlineDataToPdf();
    const auto merge = co_await merging;
    // Held back rather than thrown at once, so that EndMerge runs on a single path for success and
    // failure alike.
    std::exception_ptr failure;
    try {
        auto writing = write();
        co_await writing;
    } catch (...) {
        failure = std::current_exception();
    }
    EndMerge(merge, Id());
    if (failure)
        std::rethrow_exception(failure);
}

Shared::Types::Async::SharedTask<> OnlineDocument::Save(Shared::Document::SaveOptions saveOptions, bool, std::stop_token token)
{
    // The caller's second argument is ignored and the local save gets false. The bare this stays
    // valid during the write because WriteMerged holds a shared pointer to the document.
    return WriteMerged([this, saveOptions, token = std::move(token)] { return _pdf->Save(saveOptions, false, token); });
}

Shared::Types::Async::SharedTask<> OnlineDocument::SaveAs(Ptr<Shared::Services::Storage::IFile> target)
{
    return WriteMerged([this, target = std::move(target)] { return _pdf->SaveAs(target); });
}

// Unlike SaveAs, this merges nothing, so the copy does not receive the cloud annotations and
// bookmarks.
Shared::Types::Async::SharedTask<> OnlineDocument::CopyTo(Ptr<Shared::Services::Storage::IFile> target)
{
    auto self = shared_from_this();
    // Saved first: the file's last update then takes out what an earlier
    // merged save wrote, and the copy is of the file.
    auto saving = _pdf->Save(Shared::Document::SaveOptions::None, false, {});
    co_await saving;
    auto copying = _pdf->CopyTo(std::move(target));
    co_await copying;
}

// Does the same steps as WriteMerged, but the merge and the gate are let go when the job reports
// its end, which need not be when the local Print task finishes.
Shared::Types::Async::SharedTask<> OnlineDocument::Print(std::function<void()> printCompletedCallback)
{
    auto self = shared_from_this();
    // Shared with the job's callback, which may run after this coroutine has gone.
    auto window = std::make_shared<PrintWindow>();
    window->Gate = co_await _outputGate.LockWrite();
    std::exception_ptr failure;
    try {
        auto merging = AddOnlineDataToPdf();
        window->Merge = co_await merging;
        auto printing = _pdf->Print([window, printCompletedCallback] {
            // Ended before the caller's callback runs, so a save started from that callback does
            // not wait on this print's own lock.
            window->End();
            if (printCompletedCallback)
                printCompletedCallback();
        });
        co_await printing;
    } catch (...) {
        failure = std::current_exception();
    }
    // A print that failed before its job ended leaves nothing merged behind.
    if (failure) {
        // Does nothing if the job's callback has already ended the window.
        window->End();
        std::rethrow_exception(failure);
    }
}

Shared::Types::Async::SharedTask<QByteArray> OnlineDocument::RenderThumbnail(std::uint32_t pageNumber, std::uint32_t width,
                                                                           std::uint32_t height, std::stop_token token)
{
    // The cast selects the overload that throws, so a bad number raises an error instead of giving
    // a null page to dereference. A value beyond int32 turns negative and is rejected too. This is
    // no coroutine, so the error reaches the caller directly and not through the task.
    const auto page = GetPage(static_cast<std::int32_t>(pageNumber));
    return page->RenderThumbnail(width, height, std::move(token));
}

// Gives one entry for each page with matching markup: the page number, the number of matches and
// the most recently modified one. Pages without a match are left out.
Shared::Types::Async::SharedTask<Shared::Document::MarkupHistoryData>
OnlineDocument::GetMarkupHistory(Shared::Document::MarkupHistoryFilters filters, std::stop_token)
{
    auto self = shared_from_this();
    Shared::Document::MarkupHistoryData history;
    // An empty page list or author means no restriction.
    const bool byPages = !filters.Pages.isEmpty();
    const bool byAuthor = !filters.Author.isEmpty();
    // Dates restrict the result only when both ends are given; a start date alone has no effect.
    const bool byDate = filters.StartDate.has_value() && filters.EndDate.has_value();
    const auto pages = PagesWhere([&](const Data::DocumentPageDto& record) {
        return !byPages || filters.Pages.contains(static_cast<std::uint32_t>(record.PageNumber));
    });
    for (const auto& page : pages) {
        if (!page->HasAnnotations())
            continue;
        auto hydrating = page->HydrateAnnotations();
        // The annotations must be loaded before SearchAnnotations goes through them.
        co_await hydrating;
        Shared::Document::AnnotationQuery query([&](const Shared::Document::AnnotationQuery::AnnotationPtr& annotation) {
            const auto markup = std::dynamic_pointer_cast<Shared::Document::Markup::IDocumentMarkup>(annotation);
            if (!markup)
                return false;
            if (byAuthor && markup->Author() != filters.Author)
                return false;
            if (byDate) {
                const auto modified = annotation->DateModified();
                // Both ends are inclusive, and markup without a modification date is dropped while
                // a date range applies.
                if (!modified || *modified < *filters.StartDate || *modified > *filters.EndDate)
                    return false;
            }
            return true;
        });
        auto matches = page->SearchAnnotations(query);
        // Newest first, because the entry below takes the first match as the page's latest.
        std::stable_sort(matches.begin(), matches.end(), [](const auto& a, const auto& b) {
            return a->DateModified().value_or(QDateTime()) > b->DateModified().value_or(QDateTime());
        });
        if (matches.isEmpty())
            continue;
        // Three matches modified on the 1st, 5th and 3rd give a count of 3 and the markup of the
        // 5th. The cast succeeds because the query accepts nothing but markup.
        history.Pages().append(Shared::Document::MarkupHistoryData::PageData(
            page->PageNumber(), static_cast<std::uint32_t>(matches.size()),
            std::dynamic_pointer_cast<Shared::Document::Markup::IDocumentMarkup>(matches.first())));
    }
    co_return history;
}

QString OnlineDocument::GetAuthorFromUserId(const QString& userId) const
{
    // Held for the whole look-up, as nameOf reads _dto without locking by itself.
    std::lock_guard lock(_mutex);
    const auto nameOf = [this](const QString& id) -> std::optional<QString> {
        for (const auto& user : _dto.Users)
            if (user.Id == id)
                return user.FirstName + QLatin1Char(' ') + user.LastName;
        return std::nullopt;
    };
    if (const auto name = nameOf(userId))
        return *name;
    // A user not in the list is shown under the owner's name; if the owner is not listed either,
    // the result is an empty string.
    return nameOf(_dto.OwnerId).value_or(QString());
}

} // namespace Kestrova::Cloud::Model
