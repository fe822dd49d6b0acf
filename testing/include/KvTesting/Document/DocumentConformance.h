/*
 * Checks one contract against any document implementation passed as the test parameter. A test
 * seeds a document through the parameter's open function, acts on it, and compares state, returned
 * values and often the log of raised events as text. EventLog subscribes in its constructor, so it
 * is made after the setup and before the change under test, and it watches the pages that exist at
 * that moment. Gate serves the threading test, which holds a write open while another thread
 * searches. Without an instantiation of the suite the cases have no parameter and do not run.
 */
#pragma once

// The document contract as tests: include this header in exactly one source
// of a test binary and instantiate the suite with the implementation:
//
//   INSTANTIATE_TEST_SUITE_P(Memory, DocumentConformance, testing::Values(MemoryImplementation()));

#include "KvTesting/Document/DocumentImplementation.h"
#include "KvTesting/Document/SharedTaskWait.h"

#include "Kv.Shared.Document/AnnotationQuery.h"
#include "Kv.Shared.Document/Annotations/IDocumentAnnotation.h"
#include "Kv.Shared.Document/Data/DataViewport.h"
#include "Kv.Shared.Document/EditArgs/AnnotationEditArgsExtensions.h"
#include "Kv.Shared.Document/Elements/ElementChangeArgs.h"
#include "Kv.Shared.Document/Elements/IDocumentViewport.h"
#include "Kv.Shared.Document/IPage.h"
#include "Kv.Shared.Document/Markup/IDocumentRectangle.h"
#include "Kv.Shared.Document/PagesAddArgs.h"
#include "Kv.Shared.Document/PagesDeleteArgs.h"
#include "Kv.Shared.Document/PagesDuplicateArgs.h"
#include "Kv.Shared.Document/PagesReorderArgs.h"
#include "Kv.Shared.Document/PagesRotateArgs.h"

#include "Kv.Shared.Diagnostics/ArgumentException.h"
#include "Kv.Shared.Diagnostics/ArgumentOutOfRangeException.h"
#include "Kv.Shared.Diagnostics/ObjectDisposedException.h"
#include "Kv.Shared.Types/Framework/EventConnection.h"

#include <QImage>
#include <QMetaEnum>

#include <gtest/gtest.h>

#include <algorithm>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace Kestrova::Testing::Document {

namespace Conformance {

namespace Doc = Shared::Document;
using Shared::Types::Geometry::Rectangle2D;

// Takes the enumerator's name from Qt's meta-object data, so the expected strings in the tests
// repeat the spelling of the enumerators, such as Add or Flatten. The value must be a declared
// one: valueToKey answers null for others, and a std::string cannot be made from null.
inline std::string ActionName(Doc::Enumerations::PageElementAction action)
{
    return QMetaEnum::fromType<Doc::Enumerations::PageElementAction>().valueToKey(static_cast<int>(action));
}

// Every event of a document and its pages, as text, in the order raised.
class EventLog
{
public:
    // The handlers capture this. The mutex member makes the log neither copyable nor movable, so
    // that pointer stays right for as long as the log lives.
    explicit EventLog(Doc::IDocument& document)
    {
        Watch(document.DocModified, "DocModified");
        Watch(document.DocLayoutModified, "DocLayoutModified");
        Watch(document.TextCacheInvalidated, "TextCacheInvalidated");
        // Page numbers are joined in the order the args list them, with a comma before each one
        // after the first: changes on pages 1 and 2 give "AnnotationsChanged[1,2]".
        _connections.push_back(document.AnnotationsChanged.Subscribe([this](const Doc::DocumentAnnotationsChangedByPageArgs& args) {
            std::string pages;
            for (const auto& entry : args.AnnotationChangesByPage())
                pages += (pages.empty() ? "" : ",") + std::to_string(entry.Page()->PageNumber());
            Add("AnnotationsChanged[" + pages + "]");
        }));
        for (const auto& page : document.GetPages()) {
            // The label is fixed when subscribing and does not follow later renumbering. After
            // page 1 is deleted, the former page 2 still logs as "page2.", and a page created
            // later is not logged at all.
            const auto number = "page" + std::to_string(page->PageNumber()) + ".";
            _connections.push_back(page->AnnotationsChanged.Subscribe(
                [this, number](const std::shared_ptr<Doc::IPage>&, const Doc::Elements::ElementChangeArgs& args) {
                    Add(number + "AnnotationsChanged(" + ActionName(args.Action()) + ")");
                    // emplace replaces the former value, so just the args of the latest change are
                    // kept.
                    _lastArgs.emplace(args);
                }));
            _connections.push_back(page->ViewportsChanged.Subscribe(
                [this, number](const std::shared_ptr<Doc::IPage>&, const Doc::Elements::ElementChangeArgs& args) {
                    Add(number + "ViewportsChanged(" + ActionName(args.Action()) + ")");
                    _lastArgs.emplace(args);
                }));
            _connections.push_back(page->LayoutChanged.Subscribe(
                [this, number](const std::shared_ptr<Doc::IPage>&) { Add(number + "LayoutChanged"); }));
        }
    }

    // Gives a copy made under the lock, so a test compares a snapshot while handlers may still add
    // entries.
    std::vector<std::string> Entries() const
    {
        std::lock_guard guard(_mutex);
        return _entries;
    }
    const std::optional<Doc::Elements::ElementChangeArgs>& LastArgs() const { return _lastArgs; }

private:
    // For events without arguments. The name is copied into the handler because the parameter is
    // gone by the time the event is raised.
    void Watch(const Shared::Types::Framework::Event<>& event, std::string name)
    {
        _connections.push_back(event.Subscribe([this, name] { Add(name); }));
    }
    void Add(std::string entry)
    {
        std::lock_guard guard(_mutex);
        _entries.push_back(std::move(entry));
    }

    mutable std::mutex _mutex;
    std::vector<std::string> _entries;
    // Set by annotation and viewport changes of a page. Layout and document events leave it as it
    // was, and it is empty until the first such change.
    std::optional<Doc::Elements::ElementChangeArgs> _lastArgs;
    // Declared last and so destroyed first, while the entries and the mutex used by the handlers
    // still exist.
    std::vector<Shared::Types::Framework::EventConnection> _connections;
};

// A latch for handing a held lock between two threads.
class Gate
{
public:
    // Opens for good: there is no way to close the gate again, so a test needs one gate for each
    // handover.
    void Open()
    {
        {
            // The inner scope ends the lock before the notify, so a woken thread does not run
            // straight into a mutex that is still held.
            std::lock_guard guard(_mutex);
            _open = true;
        }
        _changed.notify_all();
    }
    void Wait()
    {
        std::unique_lock guard(_mutex);
        // The predicate covers both orders. If Open came first, the wait returns at once; a wakeup
        // without Open goes back to waiting.
        _changed.wait(guard, [this] { return _open; });
    }

private:
    std::mutex _mutex;
    std::condition_variable _changed;
    bool _open = false;
};

} // namespace Conformance

// The parameter carries the implementation's functions: open builds a document from a seed, and
// runInsideWrite runs a callback while a write is held.
class DocumentConformance : public ::testing::TestWithParam<DocumentImplementation>
{
protected:
    using AnnotationType = Shared::Document::Annotations::AnnotationType;
    using Rectangle2D = Shared::Types::Geometry::Rectangle2D;

    // Two upright pages of 612 by 792 and a third of 792 by 612, numbered from 1. The tests rely
    // on the count of three, for example when they use 4 as the first page number outside.
    static DocumentSeed ThreePages(QList<SeedAnnotation> annotations = {})
    {
        return {{Rectangle2D(0, 0, 612, 792), Rectangle2D(0, 0, 612, 792), Rectangle2D(0, 0, 792, 612)},
                std::move(annotations)};
    }
    std::shared_ptr<Shared::Document::IDocument> Open(const DocumentSeed& seed) const { return GetParam().open(seed); }
    // Walks the full list and not a search, so it also finds annotations without area. Null when
    // no annotation has the id; callers that go on to use the result must know that it exists.
    static std::shared_ptr<Shared::Document::Annotations::IDocumentAnnotation>
    AnnotationById(Shared::Document::IPage& page, const QString& id)
    {
        for (const auto& annotation : page.GetAllAnnotations()) {
            if (annotation->Id() == id)
                return annotation;
        }
        return nullptr;
    }
};

TEST_P(DocumentConformance, APageOutsideTheDocumentIsRefusedWithTheDocumentsRange)
{
    const auto document = Open(ThreePages());
    struct Case
    {
        std::uint32_t pageNumber;
        const char* message;
    };
    // The two numbers that just miss the range on either side, 0 below 1 and 4 above 3. The
    // message must name both the number and the range.
    for (const auto& [pageNumber, message] : {Case{0, "Page 0 is not within range [1, 3]"},
                                              Case{4, "Page 4 is not within range [1, 3]"}}) {
        try {
            document->GetPage(pageNumber);
            // Reached just when GetPage did not throw. It records the failure without leaving the
            // test, so the second case still runs.
            ADD_FAILURE() << "page " << pageNumber << " was not refused";
        } catch (const Shared::Diagnostics::ArgumentOutOfRangeException& error) {
            EXPECT_EQ(error.Message(), QString::fromLatin1(message));
            EXPECT_EQ(error.ParamName(), QStringLiteral("pageNumber"));
        }
    }
    const auto last = document->GetPage(3);
    ASSERT_TRUE(last);
    EXPECT_EQ(last->PageNumber(), 3u);
    // Shared pointers compare by address: asking twice must give the same page object, not an
    // equal one.
    EXPECT_EQ(document->GetPage(3), last);
    EXPECT_EQ(document->GetPages().size(), 3);
}

TEST_P(DocumentConformance, ThumbnailsRefuseEmptySizesAndPagesPastTheEnd)
{
    const auto document = Open(ThreePages());
    try {
        // The call and the wait are both inside the try, so an implementation may throw at once or
        // through its task.
        WaitForShared(document->RenderThumbnail(4, 10, 10, {}));
        ADD_FAILURE() << "page 4 was not refused";
    } catch (const Shared::Diagnostics::ArgumentException& error) {
        EXPECT_EQ(error.Message(), QStringLiteral("pageNumber 4 > Pagecount 3"));
    }
    const auto page = document->GetPage(1);
    struct Case
    {
        std::uint32_t width;
        std::uint32_t height;
        const char* parameter;
    };
    // One dimension is zero at a time, so the parameter name in the error shows which of the two
    // was refused.
    for (const auto& [width, height, parameter] : {Case{0, 10, "width"}, Case{10, 0, "height"}}) {
        try {
            WaitForShared(page->RenderThumbnail(width, height, true, false, {}));
            ADD_FAILURE() << parameter << " 0 was not refused";
        } catch (const Shared::Diagnostics::ArgumentException& error) {
            EXPECT_EQ(error.Message(), QStringLiteral("Must be greater than zero."));
            EXPECT_EQ(error.ParamName(), QString::fromLatin1(parameter));
        }
    }
    // A 612 by 792 page fitted into 20 by 10 would come out about 8 by 10. The decoded image must
    // instead have exactly the size asked for.
    const auto image = QImage::fromData(WaitForShared(page->RenderThumbnail(20, 10, true, false, {})));
    EXPECT_EQ(image.size(), QSize(20, 10));
}

// Viewports are reported by their pages only: the document's AnnotationsChanged
// names annotation changes.
TEST_P(DocumentConformance, AddingAViewportRaisesThePageBeforeTheDocument)
{
    const auto document = Open(ThreePages());
    const auto page = document->GetPage(2);
    // Made from page 2 and passed to AddElements without naming a page again, so the record has to
    // carry its page. The log starts after this line and covers the adding alone.
    const auto record = Shared::Document::Data::DataViewport::CreateFrom(page, true);
    Conformance::EventLog log(*document);

    const auto created = document->AddElements({record});

    ASSERT_EQ(created.size(), 1);
    // AddElements returns general elements. The cast shows that a viewport record produced a
    // viewport, which then has the record's id.
    const auto viewport = std::dynamic_pointer_cast<Shared::Document::Elements::IDocumentViewport>(created[0]);
    ASSERT_TRUE(viewport);
    EXPECT_EQ(viewport->Id(), record->Id());
    EXPECT_EQ(viewport->Page()->PageNumber(), 2u);
    EXPECT_EQ(page->SearchViewports().size(), 1);
    EXPECT_EQ(log.Entries(), (std::vector<std::string>{"page2.ViewportsChanged(Add)", "DocModified"}));
}

TEST_P(DocumentConformance, RemovingAViewportReturnsARecordThatAddsItAgain)
{
    const auto document = Open(ThreePages());
    const auto page = document->GetPage(1);
    const auto record = Shared::Document::Data::DataViewport::CreateFrom(page, false);
    const auto created = document->AddElements({record});
    ASSERT_EQ(page->SearchViewports().size(), 1);
    // As the document reads it back, which may spell out defaults.
    const auto measurement = page->SearchViewports()[0]->Measurement();
    // Created after the first add, so that add does not appear among the expected entries.
    Conformance::EventLog log(*document);

    const auto removed = document->RemoveElements(created);

    ASSERT_EQ(removed.size(), 1);
    EXPECT_TRUE(page->SearchViewports().isEmpty());
    EXPECT_EQ(log.Entries(), (std::vector<std::string>{"page1.ViewportsChanged(Remove)", "DocModified"}));
    // The record may be a copy or a reference to the removed object: either
    // brings the same viewport back.
    ASSERT_EQ(document->AddElements(removed).size(), 1);
    const auto back = page->SearchViewports();
    ASSERT_EQ(back.size(), 1);
    EXPECT_EQ(back[0]->Id(), record->Id());
    EXPECT_EQ(back[0]->Measurement(), measurement);
}

TEST_P(DocumentConformance, ATransformReportsTheFormerBoundsAsARegion)
{
    const auto document = Open(ThreePages({{1, AnnotationType::Rectangle, Rectangle2D(10, 10, 20, 20), "a"}}));
    const auto page = document->GetPage(1);
    const auto annotation = AnnotationById(*page, "a");
    ASSERT_TRUE(annotation);
    Conformance::EventLog log(*document);

    // The rectangle values are two corners and not a corner with a size: moving 10, 10, 20, 20 by
    // 100 gives 110, 110, 120, 120.
    document->TransformElements({annotation}, Shared::Types::Geometry::Matrix2D::CreateTranslation(100, 100));

    EXPECT_EQ(AnnotationById(*page, "a")->Bounds(), Rectangle2D(110, 110, 120, 120));
    EXPECT_EQ(log.Entries(), (std::vector<std::string>{"page1.AnnotationsChanged(Update)", "AnnotationsChanged[1]", "DocModified"}));
    ASSERT_TRUE(log.LastArgs());
    // The region spans the former and the new bounds: 10, 10, 20, 20 joined with 110, 110, 120,
    // 120 gives 10, 10, 120, 120. A listener that redraws it covers the place left and the place
    // taken.
    EXPECT_EQ(log.LastArgs()->Region(), Rectangle2D(10, 10, 120, 120));
}

TEST_P(DocumentConformance, AMoveReturnsTheRequestThatMovesTheAnnotationBack)
{
    const auto document = Open(ThreePages({{1, AnnotationType::Rectangle, Rectangle2D(10, 10, 20, 20), "a"},
                                           {1, AnnotationType::Ellipse, Rectangle2D(30, 30, 40, 40), "b"}}));
    const auto first = document->GetPage(1);
    const auto a = AnnotationById(*first, "a");
    Conformance::EventLog log(*document);

    // The request reads element, target page, offset, target index: a goes to the bottom of page
    // 2, shifted by 5 both ways, so 10, 10, 20, 20 becomes 15, 15, 25, 25.
    const auto reverse = document->MoveElements({{a, 2, {5, 5}, 0}});

    ASSERT_EQ(reverse.size(), 1);
    // The same object travels between the pages, so a pointer held by a caller stays usable after
    // the move.
    EXPECT_EQ(reverse[0].Element(), a);
    EXPECT_EQ(reverse[0].TargetPage(), 1u);
    // The reverse request names the former page and index and the negated offset, which brings 15
    // back to 10.
    EXPECT_EQ(reverse[0].Offset(), Shared::Types::Geometry::Point2D(-5, -5));
    EXPECT_EQ(reverse[0].TargetIndex(), 0.0f);
    EXPECT_EQ(a->Page()->PageNumber(), 2u);
    EXPECT_EQ(a->Bounds(), Rectangle2D(15, 15, 25, 25));
    EXPECT_EQ(first->GetAnnotationCount(), 1);
    // b had index 1 behind a. Once a has left, the indexes on page 1 close up and b is at 0.
    EXPECT_EQ(AnnotationById(*first, "b")->Index(), 0);
    // Between pages the annotation leaves one page and joins the other.
    EXPECT_EQ(log.Entries(), (std::vector<std::string>{"page1.AnnotationsChanged(Remove)", "page2.AnnotationsChanged(Add)",
                                                       "AnnotationsChanged[1,2]", "DocModified"}));

    // The returned list is itself valid input, which makes a move its own undo.
    document->MoveElements(reverse);
    EXPECT_EQ(a->Page()->PageNumber(), 1u);
    EXPECT_EQ(a->Index(), 0);
    EXPECT_EQ(a->Bounds(), Rectangle2D(10, 10, 20, 20));
}

TEST_P(DocumentConformance, GroupingRaisesOnlyDocModifiedAndEitherMemberFindsTheGroup)
{
    const auto document = Open(ThreePages({{1, AnnotationType::Rectangle, Rectangle2D(10, 10, 20, 20), "a"},
                                           {1, AnnotationType::Ellipse, Rectangle2D(30, 30, 40, 40), "b"}}));
    const auto page = document->GetPage(1);
    const auto a = std::dynamic_pointer_cast<Shared::Document::Markup::IDocumentMarkup>(AnnotationById(*page, "a"));
    const auto b = std::dynamic_pointer_cast<Shared::Document::Markup::IDocumentMarkup>(AnnotationById(*page, "b"));
    ASSERT_TRUE(a && b);
    // An annotation outside a group has no members, not even itself.
    EXPECT_TRUE(page->GetGroupMembers(b).isEmpty());
    Conformance::EventLog log(*document);

    // The order of the list matters: the first element becomes the primary one.
    document->GroupElements({a, b});

    EXPECT_EQ(log.Entries(), (std::vector<std::string>{"DocModified"}));
    EXPECT_TRUE(a->IsInGroup() && b->IsInGroup());
    // The primary holds the ids of the whole group, its own included. The other member has an
    // empty list and points to the primary by id.
    EXPECT_EQ(a->GroupMemberIds(), (QStringList{"a", "b"}));
    EXPECT_TRUE(b->GroupMemberIds().isEmpty());
    EXPECT_EQ(b->PrimaryGroupMemberId(), QStringLiteral("a"));
    // Starting from either member gives the same two annotations in the same order, primary first.
    for (const auto& member : {a, b}) {
        const auto members = page->GetGroupMembers(member);
        ASSERT_EQ(members.size(), 2);
        EXPECT_EQ(members[0]->Id(), QStringLiteral("a"));
        EXPECT_EQ(members[1]->Id(), QStringLiteral("b"));
    }
}

TEST_P(DocumentConformance, RotationsAddUpModulo360AndSkipPagesOutsideTheDocument)
{
    const auto document = Open(ThreePages());
    Conformance::EventLog log(*document);
    // Page 9 does not exist. It must be passed over without an exception, while page 1 in the same
    // request is still turned.
    const Shared::Document::PagesRotateArgs rotate({1, 9}, Shared::Document::PageRotation::Clockwise270,
                                                   Shared::Types::Geometry::Enumerations::RotationDirection::Clockwise);

    document->RotatePages(rotate);
    document->RotatePages(rotate);

    // Two turns of 270 make 540, and 540 modulo 360 is 180.
    EXPECT_EQ(document->GetPage(1)->Rotation(), Shared::Document::PageRotation::Clockwise180);
    // Two entries for each call, none for page 9: a page that was passed over raises nothing.
    EXPECT_EQ(log.Entries(), (std::vector<std::string>{"page1.LayoutChanged", "DocLayoutModified", "page1.LayoutChanged",
                                                       "DocLayoutModified"}));
    document->RotatePages({{1}, Shared::Document::PageRotation::Clockwise90,
                           Shared::Types::Geometry::Enumerations::RotationDirection::CounterClockwise});
    // A counterclockwise turn is subtracted: 180 less 90 leaves 90.
    EXPECT_EQ(document->GetPage(1)->Rotation(), Shared::Document::PageRotation::Clockwise90);
}

TEST_P(DocumentConformance, EachChangingMemberRaisesItsEventsInOrder)
{
    using Doc = std::shared_ptr<Shared::Document::IDocument>;
    const Shared::Document::PaperSize letter(Shared::Types::Numerics::UDouble(612), Shared::Types::Numerics::UDouble(792));
    struct Case
    {
        const char* name;
        std::function<void(const Doc&)> change;
        std::vector<std::string> events;
    };
    // Expected page labels are the numbers from before the change, and they are listed in sorted
    // order because the loop below sorts what was logged. Duplicating the last page expects no
    // page entry: the copy goes behind page 3, no existing page moves, and the copy itself was not
    // there to be watched.
    const Case cases[] = {
        {"flatten pages", [](const Doc& d) { d->FlattenAnnotations(QSet<std::uint32_t>{1}, false); },
         {"page1.AnnotationsChanged(Flatten)", "AnnotationsChanged[1]", "DocModified"}},
        {"flatten annotations", [](const Doc& d) { d->FlattenAnnotations(d->GetPage(1)->GetAllAnnotations()); },
         {"page1.AnnotationsChanged(Flatten)", "AnnotationsChanged[1]", "DocModified"}},
        {"clear", [](const Doc& d) { d->ClearAnnotations({1}); },
         {"page1.AnnotationsChanged(Remove)", "AnnotationsChanged[1]", "DocModified"}},
        {"ungroup",
         [](const Doc& d) {
             // Nothing has grouped the seeded rectangle before, yet the call still has to raise
             // DocModified.
             d->UngroupElements({std::dynamic_pointer_cast<Shared::Document::Markup::IDocumentMarkup>(
                 d->GetPage(1)->GetAllAnnotations()[0])});
         },
         {"DocModified"}},
        {"delete a page", [](const Doc& d) { d->DeletePages(Shared::Document::PagesDeleteArgs({1})); },
         {"page2.LayoutChanged", "page3.LayoutChanged", "DocLayoutModified"}},
        {"insert a page",
         [&](const Doc& d) {
             // The new page takes place 2, so the former pages 2 and 3 move back by one and report
             // a layout change, while page 1 stays silent.
             d->CreatePages(Shared::Document::PagesAddArgs(2, 1, letter, {}, Shared::Document::Enumerations::PageOverlayMode::None,
                                                           std::nullopt));
         },
         {"page2.LayoutChanged", "page3.LayoutChanged", "DocLayoutModified"}},
        {"duplicate the last page",
         [](const Doc& d) { d->DuplicatePages(Shared::Document::PagesDuplicateArgs({3}, 4)); }, {"DocLayoutModified"}},
        {"reorder", [](const Doc& d) { d->ReorderPages(Shared::Document::PagesReorderArgs({2, 3}, {3, 2})); },
         {"page2.LayoutChanged", "page3.LayoutChanged", "DocLayoutModified"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // A new document and log for each case, so a deleted page or a cleared annotation does not
        // reach the next one.
        const auto document = Open(ThreePages({{1, AnnotationType::Rectangle, Rectangle2D(10, 10, 20, 20), "a"}}));
        Conformance::EventLog log(*document);
        c.change(document);
        // The sort leaves out the last entry and runs just when that entry is the document's. A
        // page that reports after the document leaves the list unsorted with the document in the
        // wrong place, and the comparison fails.
        auto entries = log.Entries();
        // Pages report their layout in no particular order, all before the document.
        if (!entries.empty() && entries.back() == "DocLayoutModified")
            std::sort(entries.begin(), entries.end() - 1);
        EXPECT_EQ(entries, c.events);
    }
}

TEST_P(DocumentConformance, AnAnnotationWithoutAreaIsListedButNeverFound)
{
    // The first rectangle runs from 10 to 10 across, so its width is zero although its height is
    // 40.
    const auto document = Open(ThreePages({{1, AnnotationType::Rectangle, Rectangle2D(10, 10, 10, 50), "flat"},
                                           {1, AnnotationType::Rectangle, Rectangle2D(10, 10, 50, 50), "box"}}));
    const auto page = document->GetPage(1);

    EXPECT_EQ(page->GetAllAnnotations().size(), 2);
    // A query without conditions still leaves out the annotation without area, so its result can
    // be shorter than GetAllAnnotations: one against two here.
    const auto found = page->SearchAnnotations(Shared::Document::AnnotationQuery());
    ASSERT_EQ(found.size(), 1);
    EXPECT_EQ(found[0]->Id(), QStringLiteral("box"));
    Shared::Document::AnnotationQuery atPoint;
    // The point 10, 20 lies on the left edge of both rectangles, yet just the one with an area is
    // hit.
    atPoint.DoHitTest(Shared::Types::Geometry::Point2D(10, 20));
    EXPECT_EQ(page->SearchAnnotations(atPoint).size(), 1);
}

TEST_P(DocumentConformance, ACallerMayEditTheDocumentWhileWalkingASearch)
{
    const auto document = Open(ThreePages({{1, AnnotationType::Rectangle, Rectangle2D(10, 10, 20, 20), "a"},
                                           {1, AnnotationType::Ellipse, Rectangle2D(30, 30, 40, 40), "b"}}));
    const auto page = document->GetPage(1);
    int moved = 0;
    // The loop edits what it walks over. The search result must be independent of the page's own
    // lists and index, or the first transform could upset the second step.
    for (const auto& annotation : page->SearchAnnotations(Shared::Document::AnnotationQuery())) {
        document->TransformElements({annotation}, Shared::Types::Geometry::Matrix2D::CreateTranslation(1, 0));
        ++moved;
    }
    EXPECT_EQ(moved, 2);
    // b is reached second and moves from 30 to 31, which shows that the walk went on after the
    // first edit.
    EXPECT_EQ(AnnotationById(*page, "b")->Bounds(), Rectangle2D(31, 30, 41, 40));
}

TEST_P(DocumentConformance, TheFastLookupFindsNothingUntilTheIndexIsBuilt)
{
    const auto document = Open(ThreePages({{1, AnnotationType::Rectangle, Rectangle2D(10, 10, 20, 20), "a"}}));
    const auto page = document->GetPage(1);
    Shared::Document::AnnotationQuery fast;
    fast.SetIsFastLookupOnly(true);

    // With no index yet the fast lookup answers empty instead of building one, so empty here does
    // not mean that the page has no annotations.
    EXPECT_TRUE(page->SearchAnnotations(fast).isEmpty());
    // The ordinary search builds the index as it goes. After it the same fast query finds the
    // annotation.
    EXPECT_EQ(page->SearchAnnotations(Shared::Document::AnnotationQuery()).size(), 1);
    EXPECT_TRUE(page->IsFastSearchAnnotationsAvailable());
    EXPECT_EQ(page->SearchAnnotations(fast).size(), 1);
}

TEST_P(DocumentConformance, TheFastLookupNeitherWaitsForNorSeesAnotherThreadsWrite)
{
    const auto document = Open(ThreePages({{1, AnnotationType::Rectangle, Rectangle2D(10, 10, 20, 20), "a"}}));
    const auto page = document->GetPage(1);
    // Reads the annotations before the write begins. With no index built the fast lookup would be
    // empty anyway, and the check during the write would show nothing.
    ASSERT_EQ(page->GetAllAnnotations().size(), 1);
    Shared::Document::AnnotationQuery fast;
    fast.SetIsFastLookupOnly(true);
    Conformance::Gate writing;
    Conformance::Gate release;
    std::thread writer([&] {
        // The callback does not return until release opens, so the write stays held by the writer
        // thread for as long as the main thread needs it.
        GetParam().runInsideWrite(*document, [&] {
            writing.Open();
            release.Wait();
        });
    });
    // Waits until the write is really held; otherwise the search could run before the writer has
    // started.
    writing.Wait();

    // release is opened after this line, so a lookup that waited for the write would hang here. It
    // has to give up and answer empty.
    const auto duringWrite = page->SearchAnnotations(fast);

    release.Open();
    // Joined before the last search, so the write has ended and the annotation can be found again.
    writer.join();
    EXPECT_TRUE(duringWrite.isEmpty());
    EXPECT_EQ(page->SearchAnnotations(fast).size(), 1);
}

TEST_P(DocumentConformance, HandlersMayReadTheDocumentFromAnyThread)
{
    const auto document = Open(ThreePages({{1, AnnotationType::Rectangle, Rectangle2D(10, 10, 20, 20), "a"}}));
    const auto page = document->GetPage(1);
    ASSERT_EQ(page->GetAllAnnotations().size(), 1);
    Shared::Document::AnnotationQuery fast;
    fast.SetIsFastLookupOnly(true);
    // No search can return -1, so a value left at -1 shows that the handler or its reader thread
    // did not run.
    qsizetype seenHere = -1;
    qsizetype seenElsewhere = -1;
    std::uint32_t pageCount = 0;
    const auto connection = document->DocModified.Subscribe([&] {
        // Reads the document from inside its own event, on the thread that raised it; a lock still
        // held against this thread would block it.
        seenHere = page->GetAllAnnotations().size();
        pageCount = document->PageCount();
        // Another thread sees the change only once the write is released.
        std::thread reader([&] { seenElsewhere = page->SearchAnnotations(fast).size(); });
        // The handler waits for the reader. The fast lookup finds nothing during another thread's
        // write, so a count of 1 means that the write had ended before DocModified was raised.
        reader.join();
    });

    document->TransformElements({AnnotationById(*page, "a")}, Shared::Types::Geometry::Matrix2D::CreateTranslation(1, 1));

    EXPECT_EQ(seenHere, 1);
    EXPECT_EQ(seenElsewhere, 1);
    EXPECT_EQ(pageCount, 3u);
}

TEST_P(DocumentConformance, AnEditFollowsItsAnnotationsIdWhenTheIndexMoved)
{
    const auto document = Open(ThreePages({{1, AnnotationType::Rectangle, Rectangle2D(10, 10, 20, 20), "a"},
                                           {1, AnnotationType::Rectangle, Rectangle2D(30, 30, 40, 40), "b"}}));
    const auto page = document->GetPage(1);
    const auto a = std::dynamic_pointer_cast<Shared::Document::Markup::IDocumentRectangle>(AnnotationById(*page, "a"));
    const auto b = std::dynamic_pointer_cast<Shared::Document::Markup::IDocumentRectangle>(AnnotationById(*page, "b"));
    ASSERT_TRUE(a && b);
    // The edit notes b's id and its index at this moment, 1. The move below makes that index out
    // of date.
    const auto edit = Shared::Document::EditArgs::AnnotationEditArgsExtensions::CreateEditArgs(*b);
    ASSERT_EQ(edit->Index(), 1);
    // Both rectangles are seeded alike except for their bounds, so this colour also stands for b's
    // colour before the edit.
    const auto before = a->StrokeColor();
    // b goes to the bottom: index 1 now names a.
    document->MoveElements({{b, 1, {0, 0}, 0}});
    ASSERT_EQ(a->Index(), 1);
    edit->Color = Shared::Types::Color::ColorComponents(0xFFFF0000u);

    // By index the edit would now reach a. By id it must reach b, and a has to keep its colour.
    const auto applied = document->EditAnnotations({edit});

    EXPECT_EQ(b->StrokeColor(), Shared::Types::Color::ColorComponents(0xFFFF0000u));
    EXPECT_EQ(a->StrokeColor(), before);
    ASSERT_EQ(applied.size(), 1);
    const auto inverse = std::dynamic_pointer_cast<Shared::Document::EditArgs::PdfRectangleEditArgs>(applied[0]);
    ASSERT_TRUE(inverse);
    EXPECT_EQ(inverse->Id(), QStringLiteral("b"));
    // What comes back is the edit that undoes this one: the same id with the former colour, ready
    // to be passed to EditAnnotations again.
    EXPECT_EQ(inverse->Color, before);
}

TEST_P(DocumentConformance, EditsWithoutChangesAreSkipped)
{
    const auto document = Open(ThreePages({{1, AnnotationType::Ellipse, Rectangle2D(10, 10, 20, 20), "e"}}));
    Conformance::EventLog log(*document);

    // Names page 1, index 0 and the id, but sets no property. The edit finds its annotation and
    // has nothing to apply, so there is no inverse and no event, not even DocModified.
    const auto applied = document->EditAnnotations({std::make_shared<Shared::Document::EditArgs::PdfEllipseEditArgs>(1, 0, "e")});

    EXPECT_TRUE(applied.isEmpty());
    EXPECT_TRUE(log.Entries().empty());
}

TEST_P(DocumentConformance, ADisposedDocumentAnswersEmptyAndRaisesNothing)
{
    const auto document = Open(ThreePages({{1, AnnotationType::Rectangle, Rectangle2D(10, 10, 20, 20), "a"}}));
    // Page and annotation are fetched while the document is open, since the checks below need
    // objects that outlive its disposal.
    const auto page = document->GetPage(1);
    const auto annotation = AnnotationById(*page, "a");
    Conformance::EventLog log(*document);

    document->Dispose();
    // A second call must be accepted and do nothing more; the empty log at the end covers both
    // calls.
    document->Dispose();

    EXPECT_TRUE(document->IsDisposed());
    EXPECT_TRUE(page->IsDisposed());
    EXPECT_EQ(document->PageCount(), 0u);
    EXPECT_TRUE(document->GetPages().isEmpty());
    // A page of a disposed document is none or refused as disposed.
    try {
        // Both outcomes are allowed. A page object or an exception of another type fails the test.
        EXPECT_FALSE(document->GetPage(1));
    } catch (const Shared::Diagnostics::ObjectDisposedException&) {
    }
    // Objects held from before answer with empty lists and do not throw, so a view that still has
    // the page can go on reading.
    EXPECT_TRUE(page->GetAllAnnotations().isEmpty());
    EXPECT_TRUE(page->SearchAnnotations(Shared::Document::AnnotationQuery()).isEmpty());
    // An edit with an old annotation must return quietly: an exception would fail the test, and an
    // event would show in the log.
    document->TransformElements({annotation}, Shared::Types::Geometry::Matrix2D::CreateTranslation(1, 1));
    EXPECT_TRUE(log.Entries().empty());
}

} // namespace Kestrova::Testing::Document
