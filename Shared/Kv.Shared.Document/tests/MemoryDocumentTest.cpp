/*
 * Runs the shared conformance suite against the in-memory document, then tests behaviour of that
 * document itself: overlapping saves, id clean-up, clearing, flattening and check box updates.
 * Documents are opened from a seed that lists page rectangles and annotations. The save tests hold
 * a first save inside a hook with two gates, so that the order of the threads is fixed. Other
 * tests record events in a log and compare the exact sequence.
 */
#include "KvTesting/Document/DocumentConformance.h"
#include "KvTesting/Document/MemoryDocument.h"
#include "KvTesting/Document/MemoryKinds.h"
#include "KvTesting/Document/MemoryRecord.h"

#include "Kv.Shared.Document/Markup/IDocumentRectangle.h"
#include "Kv.Shared.Document/PagesAddArgs.h"

#include "Kv.Shared.Types/Async/BlockingWait.h"

#include <gtest/gtest.h>

#include <thread>

namespace Kestrova::Testing::Document {
namespace memory_document_test {

namespace {

namespace Doc = Shared::Document;
using Doc::Annotations::AnnotationType;
using Shared::Types::Geometry::Rectangle2D;

// Type, bounds and id are set before the annotation is seeded into its page, so the document
// receives it complete. Seeding follows the list, and tests rely on that order when they index
// GetAllAnnotations.
std::shared_ptr<MemoryDocument> OpenMemory(const DocumentSeed& seed)
{
    auto document = MemoryDocument::Create(seed.pages);
    for (const auto& annotation : seed.annotations) {
        auto live = CreateMemoryAnnotation(annotation.type);
        live->SetBounds(annotation.bounds);
        live->SetId(annotation.id);
        document->Seed(annotation.page, live);
    }
    return document;
}

// Gives the conformance suite what it needs to know about this implementation: a name, a way to
// open a seed and a way to run work while a write is held.
DocumentImplementation MemoryImplementation()
{
    return {"Memory",
            [](const DocumentSeed& seed) -> std::shared_ptr<Doc::IDocument> { return OpenMemory(seed); },
            [](Doc::IDocument& document, const std::function<void()>& work) {
                // The cast is to a reference, so a document of another kind throws std::bad_cast
                // here instead of being used wrongly.
                dynamic_cast<MemoryDocument&>(document).RunInsideWrite(work);
            }};
}

// The name becomes part of the test names, so it may hold letters, digits and underscores but no
// spaces.
INSTANTIATE_TEST_SUITE_P(Memory, DocumentConformance, ::testing::Values(MemoryImplementation()),
                         [](const auto& info) { return info.param.name; });

// The single page is 612 by 792 points. Page numbers start at 1, so annotations in the seeds use
// page 1.
DocumentSeed OnePage(QList<SeedAnnotation> annotations = {})
{
    return {{Rectangle2D(0, 0, 612, 792)}, std::move(annotations)};
}

// The pointer is held as a plain element, so the casts depend on the runtime type and reach
// interfaces the static type does not show. The ellipse cast must give null, which shows that a
// rectangle does not pass for every shape.
TEST(MemoryDocumentTest, ALiveRectangleIsEveryInterfaceItExtends)
{
    const std::shared_ptr<Doc::Elements::IDocumentElement> element = std::make_shared<MemoryRectangle>();
    EXPECT_TRUE(std::dynamic_pointer_cast<Doc::Objects::IDocumentObject>(element));
    EXPECT_TRUE(std::dynamic_pointer_cast<Doc::Annotations::IDocumentAnnotation>(element));
    EXPECT_TRUE(std::dynamic_pointer_cast<Doc::Markup::IDocumentMarkup>(element));
    EXPECT_TRUE(std::dynamic_pointer_cast<Doc::Markup::IDocumentShape>(element));
    EXPECT_TRUE(std::dynamic_pointer_cast<Doc::Markup::IDocumentRectangle>(element));
    EXPECT_FALSE(std::dynamic_pointer_cast<Doc::Markup::IDocumentEllipse>(element));
}

// The first save is stopped while writing, an edit is made, and a second save is requested. The
// second must stay pending until the first ends and then write again, because the edit has raised
// the revision.
TEST(MemoryDocumentTest, ASaveThatStartsDuringAnotherWaitsAndWritesTheLatestEdit)
{
    const auto document = OpenMemory(OnePage({{1, AnnotationType::Rectangle, Rectangle2D(10, 10, 20, 20), "a"}}));
    Conformance::Gate writing;
    Conformance::Gate release;
    bool first = true;
    document->SetSaveHook([&] {
        // The exchange returns true for the first call alone. Later saves pass straight through,
        // otherwise the hook would announce and block again.
        if (!std::exchange(first, false)) return;
        writing.Open();
        release.Wait();
    });
    // The first save blocks inside the hook, so it needs a thread of its own. The test thread
    // stays free to edit and to open the gate.
    std::thread saver([&] { Shared::Types::Async::BlockingWait(document->Save(Doc::SaveOptions::None, false, {})); });
    // Waits until the first save is inside the hook. Without this the edit could come before that
    // save and the second save would have nothing new to write.
    writing.Wait();
    document->TransformElements({document->GetPage(1)->GetAllAnnotations()[0]},
                                Shared::Types::Geometry::Matrix2D::CreateTranslation(1, 0));
    const auto latest = document->Revision();

    auto second = document->Save(Doc::SaveOptions::None, false, {});
    EXPECT_FALSE(second.IsCompleted());
    // Zero shows that the count rises after the hook has returned, so neither save has finished
    // yet.
    EXPECT_EQ(document->SaveCount(), 0);
    release.Open();
    saver.join();
    WaitForShared(second);

    EXPECT_EQ(document->SaveCount(), 2);
    EXPECT_EQ(document->SavedRevision(), latest);
}

// The same set-up without an edit in between. Once the first save ends, the second finds its
// revision already saved and completes without writing, so the count stays at 1.
TEST(MemoryDocumentTest, ASaveThatWaitedForNothingNewDoesNotWriteAgain)
{
    const auto document = OpenMemory(OnePage());
    Conformance::Gate writing;
    Conformance::Gate release;
    bool first = true;
    document->SetSaveHook([&] {
        if (!std::exchange(first, false)) return;
        writing.Open();
        release.Wait();
    });
    std::thread saver([&] { Shared::Types::Async::BlockingWait(document->Save(Doc::SaveOptions::None, false, {})); });
    writing.Wait();
    auto second = document->Save(Doc::SaveOptions::None, false, {});
    release.Open();
    saver.join();
    WaitForShared(second);

    EXPECT_EQ(document->SaveCount(), 1);
}

// Deleting content leaves a mark that turns a save requested with None into ReduceFileSize. That
// save uses the mark up, so the next one runs with None again.
TEST(MemoryDocumentTest, DeletedContentMakesOnlyTheNextDefaultSaveReduceTheFile)
{
    const auto document = OpenMemory(OnePage());
    Conformance::EventLog log(*document);
    document->DeleteContent(document->GetPage(1), Rectangle2D(0, 0, 10, 10), nullptr);
    // The order matters here: the page reports first, then the text cache is dropped, and the
    // document's own events follow.
    EXPECT_EQ(log.Entries(), (std::vector<std::string>{"page1.AnnotationsChanged(Remove)", "TextCacheInvalidated",
                                                       "AnnotationsChanged[1]", "DocModified"}));

    WaitForShared(document->Save(Doc::SaveOptions::None, false, {}));
    EXPECT_EQ(document->LastSaveOptions(), Doc::SaveOptions::ReduceFileSize);
    WaitForShared(document->Save(Doc::SaveOptions::None, false, {}));
    EXPECT_EQ(document->LastSaveOptions(), Doc::SaveOptions::None);
}

// New ids would break a group that refers to its members by id, so the clean-up must rewrite those
// references as well. The note is outside the group and still gets a new id.
TEST(MemoryDocumentTest, CleaningUpIdsFormsTheGroupsAgainAndRaisesOnceTheWriteIsReleased)
{
    const auto document = OpenMemory(OnePage({{1, AnnotationType::Rectangle, Rectangle2D(10, 10, 20, 20), "a"},
                                             {1, AnnotationType::Ellipse, Rectangle2D(30, 30, 40, 40), "b"},
                                             {1, AnnotationType::Note, Rectangle2D(50, 50, 60, 60), "c"}}));
    const auto page = document->GetPage(1);
    auto annotations = page->GetAllAnnotations();
    document->GroupElements({std::dynamic_pointer_cast<Doc::Markup::IDocumentMarkup>(annotations[0]),
                             std::dynamic_pointer_cast<Doc::Markup::IDocumentMarkup>(annotations[1])});
    // Starts as true so that the check below also fails if the handler never runs. Handlers may
    // want to use the document, so the event must come after the write lock is released.
    bool writeHeldInHandler = true;
    int raised = 0;
    const auto connection = document->DocModified.Subscribe([&] {
        ++raised;
        writeHeldInHandler = document->Lock().IsWriteInProgress();
    });

    document->CleanUpAnnotationIds();

    EXPECT_EQ(raised, 1);
    EXPECT_FALSE(writeHeldInHandler);
    QStringList ids;
    for (const auto& annotation : annotations) {
        // 36 is the length of a UUID in text form with hyphens and without braces.
        EXPECT_EQ(annotation->Id().size(), 36);
        ids.append(annotation->Id());
    }
    EXPECT_FALSE(ids.contains("a") || ids.contains("b") || ids.contains("c"));
    const auto primary = std::dynamic_pointer_cast<Doc::Markup::IDocumentMarkup>(annotations[0]);
    // The first annotation stays primary and lists itself first, now under the new ids. The second
    // points back to it.
    EXPECT_EQ(primary->GroupMemberIds(), (QStringList{ids[0], ids[1]}));
    EXPECT_EQ(std::dynamic_pointer_cast<Doc::Markup::IDocumentMarkup>(annotations[1])->PrimaryGroupMemberId(), ids[0]);
}

// Of the three seeded annotations just the path is removed. The returned record holds enough to
// add it again with the same id and type, and it returns at the end of the page, index 2.
TEST(MemoryDocumentTest, ClearingLeavesLinksAndFormFieldsAndReturnsRecordsThatRestoreTheRest)
{
    const auto document = OpenMemory(OnePage({{1, AnnotationType::Link, Rectangle2D(10, 10, 20, 20), "link"},
                                             {1, AnnotationType::WidgetCheckBox, Rectangle2D(30, 30, 40, 40), "field"},
                                             {1, AnnotationType::Path, Rectangle2D(50, 50, 60, 60), "ink"}}));
    const auto page = document->GetPage(1);

    const auto records = document->ClearAnnotations({1});

    ASSERT_EQ(records.size(), 1);
    EXPECT_EQ(std::dynamic_pointer_cast<Doc::Data::DataAnnotationBase>(records[0])->Id(), QStringLiteral("ink"));
    EXPECT_EQ(page->GetAnnotationCount(), 2);
    document->AddElements(records);
    EXPECT_EQ(page->GetAllAnnotations()[2]->Id(), QStringLiteral("ink"));
    EXPECT_EQ(page->GetAllAnnotations()[2]->Type(), AnnotationType::Path);
}

// The flag decides about form fields: with false both annotations stay, with true the check box
// goes. The note stays in both cases.
TEST(MemoryDocumentTest, FlatteningKeepsNotesAndFormFieldsUnlessFormsAreIncluded)
{
    const auto document = OpenMemory(OnePage({{1, AnnotationType::Note, Rectangle2D(10, 10, 20, 20), "note"},
                                             {1, AnnotationType::WidgetCheckBox, Rectangle2D(30, 30, 40, 40), "field"}}));
    const auto page = document->GetPage(1);
    document->FlattenAnnotations(QSet<std::uint32_t>{1}, false);
    EXPECT_EQ(page->GetAnnotationCount(), 2);
    document->FlattenAnnotations(QSet<std::uint32_t>{1}, true);
    ASSERT_EQ(page->GetAnnotationCount(), 1);
    EXPECT_EQ(page->GetAllAnnotations()[0]->Id(), QStringLiteral("note"));
}

// One update sets the state, raises the widget's own event once and is logged as an Update by the
// page, followed by the document. The text cache is not invalidated, unlike when content is
// deleted.
TEST(MemoryDocumentTest, ACheckBoxValueIsReportedByItsPageAndTheWidget)
{
    const auto document = OpenMemory(OnePage({{1, AnnotationType::WidgetCheckBox, Rectangle2D(30, 30, 40, 40), "field"}}));
    const auto box = std::dynamic_pointer_cast<Doc::Annotations::IDocumentWidgetCheckbox>(document->GetPage(1)->GetAllAnnotations()[0]);
    Conformance::EventLog log(*document);
    int modified = 0;
    const auto connection = box->Modified.Subscribe([&](const auto&) { ++modified; });

    document->Update(box, true);

    EXPECT_TRUE(box->IsChecked());
    EXPECT_EQ(modified, 1);
    EXPECT_EQ(log.Entries(), (std::vector<std::string>{"page1.AnnotationsChanged(Update)", "DocModified"}));
}

} // namespace

} // namespace memory_document_test
} // namespace Kestrova::Testing::Document
