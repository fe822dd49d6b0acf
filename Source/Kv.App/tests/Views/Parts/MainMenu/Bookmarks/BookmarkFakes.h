/*
 * Lets tests drive the bookmarks menu without a real document, dialog or flyout and read back what
 * it asked for. The outline is a tree of marks in memory: the adapter finds the list under a
 * parent, edits it in place and logs each add, delete and update as text. Marks point at pages of
 * a memory document that the adapter's constructor builds. Other fakes note visited titles, queued
 * forms, dialog texts, flyout calls and dismissals in public fields. Setting the adapter's Fail
 * makes its three changing calls throw before they log or alter anything.
 */
#pragma once

#include "Kv.App/Services/Contracts/IFlyoutManager.h"
#include "Kv.App/Services/IDialogService.h"
#include "Kv.App/Services/ILegacyModalService.h"
#include "Kv.App/Services/IManagedLightDismissService.h"
#include "Kv.App/Views/Parts/MainMenu/Navigation/Bookmarks/BookmarksModelAdapter.h"
#include "Kv.App/Views/Parts/MainMenu/Navigation/Bookmarks/IBookmarksVM.h"

#include "Kv.DataModel/Controllers/IDocumentsReadOnly.h"
#include "Kv.Shared.Canvas.Model/Data/ContextDoc/ContextDoc.h"
#include "Kv.Shared.Diagnostics/ArgumentOutOfRangeException.h"
#include "Kv.Shared.Document/Data/DataBookmark.h"
#include "Kv.Shared.Document/IPage.h"
#include "Kv.Shared.Document/Objects/IDocumentBookmark.h"
#include "Kv.Shared.Foundation/Observable.h"

#include "KvTesting/Document/MemoryDocument.h"
#include "Services/RecordingDialogs.h"

#include <QString>
#include <QStringList>

#include <memory>
#include <stdexcept>
#include <vector>

namespace Kestrova::Views::Parts::MainMenu::Bookmarks::Testing {

// A bookmark of the fake outline; the adapter changes it in place.
class FakeBookmark final : public Shared::Document::Objects::IDocumentBookmark
{
public:
    // Without a page the mark has no target, and TargetPage returns null.
    explicit FakeBookmark(QString title, std::shared_ptr<Shared::Document::IPage> page = nullptr)
        : TitleText(std::move(title)), Page(std::move(page))
    {
    }
    Shared::Document::Objects::DocumentObjectType ObjectType() const override
    {
        return Shared::Document::Objects::DocumentObjectType::Bookmark;
    }
    // Null for a mark at the top level, and also once the parent no longer exists.
    std::shared_ptr<IDocumentBookmark> Parent() const override { return ParentMark.lock(); }
    // A constant: a mark's place is its position in the list that holds it.
    std::int32_t Index() const override { return 0; }
    std::shared_ptr<Shared::Document::IPage> TargetPage() const override { return Page; }
    Shared::Document::Enumerations::PageFitMode FitMode() const override
    {
        return Shared::Document::Enumerations::PageFitMode::FitPage;
    }
    double Scale() const override { return 0; }
    Shared::Types::Geometry::Point2D Offset() const override { return {}; }
    QString Title() const override { return TitleText; }

    QString TitleText;
    std::shared_ptr<Shared::Document::IPage> Page;
    // Weak because the parent owns its children through shared pointers; a strong pointer back
    // would form a cycle that is never freed.
    std::weak_ptr<FakeBookmark> ParentMark;
    std::vector<std::shared_ptr<FakeBookmark>> Children;
};
using TitleBookmark = FakeBookmark;

// Finds no document for any id. It fills the base adapter's constructor argument, while the fake
// adapter answers page questions from its own Doc.
class NoDocuments final : public Kestrova::Services::IDocumentsReadOnly
{
public:
    std::shared_ptr<Shared::Canvas::Model::Data::ContextDoc::ContextDoc> GetDocById(QUuid) const override
    {
        return nullptr;
    }
};

// An outline in memory over a memory document's pages; records the calls.
class FakeBookmarksAdapter final : public BookmarksModelAdapter
{
public:
    FakeBookmarksAdapter(IBookmarksModelAdapterClient* client, std::shared_ptr<Kestrova::Services::IUIThreadService> ui,
                         int pageCount)
        : BookmarksModelAdapter(client, std::move(ui), std::make_shared<NoDocuments>())
    {
        QList<Shared::Types::Geometry::Rectangle2D> bounds;
        for (int i = 0; i < pageCount; ++i)
            bounds.append(Shared::Types::Geometry::Rectangle2D(0, 0, 612, 792));
        Doc = Kestrova::Testing::Document::MemoryDocument::Create(bounds);
    }

    // Builds the starting outline of a test without touching Calls, Reads or Fail. Pages count
    // from 1, and 0 or less makes a mark without a target. The returned mark is the very object in
    // the outline, so later updates show through it.
    std::shared_ptr<FakeBookmark> Mark(const QString& title, int page, const std::shared_ptr<FakeBookmark>& parent = nullptr)
    {
        auto mark = std::make_shared<FakeBookmark>(title, page > 0 ? Doc->GetPage(page) : nullptr);
        mark->ParentMark = parent;
        (parent ? parent->Children : Top).push_back(mark);
        return mark;
    }

    // Returns one level, not the whole tree, and counts each call: reading the top level and then
    // the children of two marks makes Reads 3. The list is a copy, but the marks in it are shared.
    QList<BookmarkPtr> SearchBookmarks(QUuid, const BookmarkPtr& parent) override
    {
        ++Reads;
        QList<BookmarkPtr> marks;
        for (const auto& mark : ChildrenOf(parent))
            marks.append(mark);
        return marks;
    }
    BookmarkPtr AddBookmark(QUuid, const DataBookmark& data, const BookmarkPtr& parent) override
    {
        if (Fail)
            throw std::runtime_error("The outline is damaged.");
        auto& list = ChildrenOf(parent);
        const auto* parentMark = dynamic_cast<FakeBookmark*>(parent.get());
        // Logs the index as requested, not the place used: an append asked for with -1 reads "at
        // -1". A null parent is written as a dash.
        Calls << QStringLiteral("add %1 under %2 at %3")
                     .arg(data.Title(), parentMark ? parentMark->TitleText : QStringLiteral("-"))
                     .arg(data.Index());
        auto mark = std::make_shared<FakeBookmark>(data.Title(), data.TargetPage());
        mark->ParentMark = std::dynamic_pointer_cast<FakeBookmark>(parent);
        // An index outside the list means append. With two children, 1 inserts between them, 2
        // goes to the end, and so do -1 and 5.
        const int at = data.Index() < 0 || data.Index() > static_cast<int>(list.size()) ? static_cast<int>(list.size())
                                                                                         : data.Index();
        list.insert(list.begin() + at, mark);
        return mark;
    }
    // Expects a FakeBookmark, since the result of the cast is used directly. The mark's children
    // leave the outline with it.
    void DeleteBookmark(QUuid, const BookmarkPtr& bookmark) override
    {
        if (Fail)
            throw std::runtime_error("The outline is damaged.");
        auto* mark = dynamic_cast<FakeBookmark*>(bookmark.get());
        Calls << QStringLiteral("delete %1").arg(mark->TitleText);
        // A top-level mark has no parent, and ChildrenOf turns that null into the top list.
        auto& list = ChildrenOf(mark->Parent());
        std::erase_if(list, [&](const auto& m) { return m.get() == mark; });
    }
    void UpdateBookmark(QUuid, const BookmarkPtr& bookmark, const DataBookmark& data) override
    {
        if (Fail)
            throw std::runtime_error("The outline is damaged.");
        auto* mark = dynamic_cast<FakeBookmark*>(bookmark.get());
        // Logged before the title is overwritten, so the entry shows old and new: "update Intro to
        // Start p3". A mark without a target page is written as p0.
        Calls << QStringLiteral("update %1 to %2 p%3")
                     .arg(mark->TitleText, data.Title())
                     .arg(data.TargetPage() ? data.TargetPage()->PageNumber() : 0);
        mark->TitleText = data.Title();
        mark->Page = data.TargetPage();
    }
    std::shared_ptr<Shared::Document::IPage> GetPage(QUuid, std::int32_t pageNumber) override
    {
        // Valid pages run from 1 to the page count: with three pages, 0 and 4 throw. The document
        // id plays no part, so an empty one is passed on.
        if (pageNumber < 1 || pageNumber > GetPageCount({}))
            throw Shared::Diagnostics::ArgumentOutOfRangeException(QStringLiteral("pageNumber"));
        return Doc->GetPage(static_cast<std::uint32_t>(pageNumber));
    }
    std::int32_t GetPageCount(QUuid) override { return static_cast<std::int32_t>(Doc->PageCount()); }
    void ListenTo(std::optional<QUuid> docId) override { ListenedTo = docId; }

    // Returns the list itself, not a copy, so that adding and deleting change the outline. A null
    // parent, or one that is not a FakeBookmark, stands for the top level.
    std::vector<std::shared_ptr<FakeBookmark>>& ChildrenOf(const BookmarkPtr& parent)
    {
        auto* mark = dynamic_cast<FakeBookmark*>(parent.get());
        return mark ? mark->Children : Top;
    }

    std::shared_ptr<Kestrova::Testing::Document::MemoryDocument> Doc;
    std::vector<std::shared_ptr<FakeBookmark>> Top;
    QStringList Calls;
    int Reads = 0;
    // Affects adding, deleting and updating; reading the outline and its pages goes on working.
    bool Fail = false;
    std::optional<QUuid> ListenedTo;
};

class FakeBookmarksOwner final : public IBookmarksDelegate
{
public:
    void GotoBookmark(const std::shared_ptr<Shared::Document::Objects::IDocumentBookmark>& bookmark) override
    {
        Visited << bookmark->Title();
    }
    std::optional<QUuid> TryGetSelectedDocId() override { return Selected; }
    // A random id, so a document counts as selected from the start; a test resets this to act as
    // if none were.
    std::optional<QUuid> Selected = QUuid::createUuid();
    QStringList Visited;
};

// Keeps the forms; the test answers them.
class FakeBookmarkModals final : public Kestrova::Services::ILegacyModalService
{
public:
    CurrentObservable& Current() override { return _currentView; }
    // Only stores the form. Nothing is shown and Current does not change, so the test has to take
    // the operation from Queued and answer it.
    void Enqueue(std::shared_ptr<Kestrova::Services::IDialogOperation> operation) override
    {
        Queued.push_back(std::move(operation));
    }
    std::vector<std::shared_ptr<Kestrova::Services::IDialogOperation>> Queued;

private:
    std::shared_ptr<Shared::Foundation::Observable<ILegacyModalService*,
                                                   std::shared_ptr<Kestrova::Services::IDialogOperation>>>
        _current;
    // Declared after _current because its initialiser uses that member, and members are
    // initialised in order of declaration.
    CurrentObservable _currentView{this, _current, nullptr};
};

class FakeBookmarkDialogs final : public ::Kestrova::Testing::RecordingDialogs
{
public:
    // Confirmations are answered with yes unless a test sets Answer to false.
    FakeBookmarkDialogs() { Answer = true; }

    SharedTask<void> ShowMessageOkOnly(QString, QString message) override
    {
        Asked << QStringLiteral("Ok:") + message;
        co_return;
    }
    SharedTask<bool> ShowYesNoConfirmation(QString title, QString message) override
    {
        // The prefix tells the two dialogs apart in one list. A title "Delete" with the message
        // "Sure?" is kept as "YesNo:Delete/Sure?", while the plain message drops its title.
        Asked << QStringLiteral("YesNo:") + title + u'/' + message;
        co_return Answer;
    }

    QStringList Asked;
};

class FakeFlyouts final : public Kestrova::Services::IFlyoutManager
{
public:
    void DoFlyoutOpenClose(QObject* flyout, bool isOpen, Kestrova::Services::FlyoutLocation location, bool) override
    {
        // Opening is written as 1 and closing as 0, then the location's number: "1@2" opens at
        // location 2. Calls and Flyouts grow together, so equal positions belong to the same call.
        Calls << QStringLiteral("%1@%2").arg(isOpen).arg(static_cast<int>(location));
        Flyouts << flyout;
    }
    void CloseOpenFlyouts() override {}
    QStringList Calls;
    QList<QObject*> Flyouts;
};

class FakeLightDismiss final : public Kestrova::Services::IManagedLightDismissService
{
public:
    void DoLightDismiss() override { ++Dismissed; }
    int Dismissed = 0;
};

} // namespace Kestrova::Views::Parts::MainMenu::Bookmarks::Testing
