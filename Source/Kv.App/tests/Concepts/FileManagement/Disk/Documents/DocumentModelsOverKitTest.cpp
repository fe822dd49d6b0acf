/*
 * Runs page edits through disk models over a real five-page PDF and compares the model's page
 * records with the document's pages after each change. A test opens a context, attaches it to a
 * model with SetContextDoc, then edits through the model's editor or one built directly. An edit's
 * task finishing is not enough where page records are examined: those tests also wait for
 * PageStructureChanged, using ChangeArrived to keep the event loop turning. CountingCampaign
 * stands at the analytics end, to show which edits are reported.
 */
#include "Concepts/FileManagement/Disk/Documents/DocumentModelsFixture.h"

#include "Kv.DataModel/Services/Campaign/NullCampaign.h"
#include "Kv.Shared.Document/IDocument.h"
#include "Kv.Shared.Document/IPage.h"
#include "KvTesting/Pdf/PdfTestFiles.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QFile>

#include <atomic>

namespace document_models_over_kit_test {

using namespace Kestrova;
using namespace Kestrova::FileManagement;
using DocumentManagement::DocumentEditorExtensions;
using DocumentManagement::DocumentPageStructureChangedType;
using Shared::Document::PageRotation;
using Shared::Types::Geometry::Enumerations::RotationDirection;
using Kestrova::Testing::WaitFor;

// Five pages 100 to 500 wide, the second turned a quarter, labelled i, ii,
// iii, then.
QByteArray FivePagePdf()
{
    std::vector<std::string> objects;
    // References count the objects from 1 in the order they are pushed: the catalog is 1, the page
    // tree 2 and the pages 3 to 7. Label ranges start at page indexes 0 and 3, so pages 4 and 5
    // read A-1 and A-2.
    objects.push_back("<< /Type /Catalog /Pages 2 0 R /PageLabels << /Nums [0 << /S /r >> 3 << /S /D /P (A-) >>] >> >>");
    objects.push_back("<< /Type /Pages /Kids [3 0 R 4 0 R 5 0 R 6 0 R 7 0 R] /Count 5 >>");
    for (int i = 1; i <= 5; ++i) {
        // Each page gets a width of its own, so a size identifies a page after a move: page 3 is
        // 300 by 700. Only page 2 has a rotation, which lets the comparison notice a rotation left
        // behind.
        objects.push_back("<< /Type /Page /Parent 2 0 R /MediaBox [0 0 " + std::to_string(i * 100) + " 700]"
                          + (i == 2 ? std::string(" /Rotate 90") : std::string()) + " >>");
    }
    return QByteArray::fromStdString(kit_test::pdf_of_objects(objects));
}

// Structure changes reach the model from the pool once the thumbnails have
// them: the event loop runs until the record is there.
bool ChangeArrived(const std::function<bool()>& done)
{
    QDeadlineTimer deadline(10000);
    // The condition is tested before the deadline, so a change that has already arrived returns
    // true without running the loop. After ten seconds without it the result is false, which
    // callers turn into a failure with ASSERT_TRUE.
    while (!done()) {
        if (deadline.hasExpired())
            return false;
        // Returns early when no events are pending, so 10 ms is the upper limit for starting
        // further events, not a fixed pause.
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    }
    return true;
}

// Adds the comparison that the editing tests repeat. A failed ASSERT inside it leaves only the
// helper, and the calling test goes on with its next line.
class DocumentModelsOverKitTest : public FileManagement::Testing::DocumentModelsFixture
{
protected:
    // The model's records against the document's pages.
    void ExpectModelMatchesDocument(const DiskPdfDocument& model, ContextDoc& context)
    {
        const auto pages = context.GetPages();
        ASSERT_TRUE(pages);
        const auto records = model.Pages();
        // The loop indexes the document's pages by the model's record count, so the sizes must
        // agree before it starts.
        ASSERT_EQ(records.size(), pages->size());
        EXPECT_EQ(model.PageCount(), pages->size());
        for (qsizetype i = 0; i < records.size(); ++i) {
            SCOPED_TRACE(i);
            const auto& page = *(*pages)[i];
            // Page numbers start at 1 and indexes at 0, so the record at index 0 must say 1. After
            // a move or delete this catches records that kept their old numbers.
            EXPECT_EQ(records[i]->PageNumber(), i + 1);
            EXPECT_TRUE(records[i]->Size() == page.PaperSize());
            EXPECT_TRUE(records[i]->CropSize() == page.CropPaperSize());
            EXPECT_EQ(records[i]->Rotation(), page.Rotation());
            EXPECT_TRUE(records[i]->PageLabelValue() == page.PageLabel());
        }
    }
};

TEST_F(DocumentModelsOverKitTest, EveryPageEditLeavesThePagesAsTheDocumentHasThem)
{
    const auto context = Opened(QStringLiteral("Five.pdf"), FivePagePdf());
    const auto model = Model(QStringLiteral("{T}"));
    WaitFor(model->SetContextDoc(context));
    ASSERT_EQ(model->Pages().size(), 5);
    ExpectModelMatchesDocument(*model, *context);

    // Atomic because the subscriber may run on another thread than the one that polls the count.
    std::atomic<int> records = 0;
    std::vector<DocumentPageStructureChangedType> kinds;
    std::mutex kindsLock;
    auto token = model->PageStructureChanged.Subscribe([&](const auto&, const DocumentManagement::DocumentPageStructureChangedArgs& r) {
        std::lock_guard lock(kindsLock);
        kinds.push_back(r.ChangeType());
        // The count rises after the kind is stored, so a waiter that sees the new count finds the
        // matching kind at the back of the list.
        ++records;
    });
    const auto editor = DocumentEditorExtensions::AsDiskPdfEditor(model->Editor());
    ASSERT_TRUE(editor);
    const auto source = PdfService->Open(QByteArray::fromStdString(kit_test::simple_pdf(2)));
    ASSERT_TRUE(source);

    struct Step
    {
        const char* Name;
        // A function rather than a task, so the edit starts only when the loop reaches its step,
        // after the count before it has been read.
        std::function<Shared::Types::Async::SharedTask<>()> Run;
        DocumentPageStructureChangedType Kind;
        int ExpectedPages;
    };
    const Shared::Document::PaperSize inserted(Shared::Types::Numerics::UDouble(300), Shared::Types::Numerics::UDouble(400));
    // The steps share one document, so order matters and each expected count follows from the
    // last: 5 + 2 = 7, still 7 after turning and reordering, 8 after duplicating, 7 after one
    // delete. Deleting 2, 2 and 6 removes two pages, not three, as the repeated number counts
    // once, giving 5; importing two gives 7.
    const std::vector<Step> steps = {
        {"two inserted before 3", [&] { return editor->InsertPagesBefore(3, 2, inserted, {}, {}); },
         DocumentPageStructureChangedType::PagesInserted, 7},
        {"page 4 turned", [&] { return editor->RotatePage(4, PageRotation::Clockwise90, RotationDirection::CounterClockwise); },
         DocumentPageStructureChangedType::PagesRotated, 7},
        {"3 to 5 reordered", [&] { return editor->ReorderPages({5, 3, 4}); },
         DocumentPageStructureChangedType::PagesRearranged, 7},
        {"page 2 duplicated", [&] { return editor->DuplicatePage(2); }, DocumentPageStructureChangedType::PagesDuplicated, 8},
        {"page 1 deleted", [&] { return editor->DeletePage(1); }, DocumentPageStructureChangedType::PagesDeleted, 7},
        {"2, 2 and 6 deleted", [&] { return editor->DeletePages({2, 2, 6}); },
         DocumentPageStructureChangedType::PagesDeleted, 5},
        {"two imported at 1", [&] { return editor->ImportPages(1, {2, 1}, source); },
         DocumentPageStructureChangedType::PagesImported, 7},
    };
    for (const auto& step : steps) {
        SCOPED_TRACE(step.Name);
        // Read before the edit starts, since the change may arrive while WaitFor is still running.
        const int before = records;
        WaitFor(step.Run());
        ASSERT_TRUE(ChangeArrived([&] { return records.load() > before; }));
        // The wait accepts any higher count; this requires exactly one notification for the
        // command, even when it touches several pages.
        EXPECT_EQ(records.load(), before + 1);
        {
            std::lock_guard lock(kindsLock);
            EXPECT_EQ(kinds.back(), step.Kind);
        }
        EXPECT_EQ(model->PageCount(), step.ExpectedPages);
        ExpectModelMatchesDocument(*model, *context);
    }
}

// Counts page inserts and deletes in atomics and ignores the other three calls it overrides.
class CountingCampaign final : public Services::NullCampaign
{
public:
    void TrackChromeRevealStrategyChanged(Enumerations::ChromeRevealStrategy) override {}
    void TrackHasAddedToolToToolbar() override {}
    void TrackHasCustomizedTool() override {}
    void TrackPageInsert() override { ++Inserts; }
    void TrackPageDelete() override { ++Deletes; }
    std::atomic<int> Inserts = 0;
    std::atomic<int> Deletes = 0;
};

TEST_F(DocumentModelsOverKitTest, AFailedCommandSkipsTheCountAndTheAnalytics)
{
    const auto context = Opened(QStringLiteral("Kept.pdf"), FivePagePdf());
    const auto model = Model(QStringLiteral("{T}"));
    WaitFor(model->SetContextDoc(context));
    const auto campaign = std::make_shared<CountingCampaign>();
    // Built directly rather than taken from the model, so that the test chooses the campaign it
    // reports to.
    DiskPdfDocumentEditor editor(campaign, model, context);

    // The document keeps at least one page.
    EXPECT_ANY_THROW(WaitFor(editor.DeletePages({1, 2, 3, 4, 5})));
    // The refused delete must leave both the model's count and the analytics as they were, so
    // neither may be updated ahead of the document.
    EXPECT_EQ(model->PageCount(), 5);
    EXPECT_EQ(campaign->Deletes.load(), 0);

    // A read-only document ignores the command: the count stays the document's.
    const Shared::Document::PaperSize size(Shared::Types::Numerics::UDouble(300), Shared::Types::Numerics::UDouble(400));
    context->SetIsReadOnly(true);
    // Here the command is ignored without an exception: WaitFor returns normally, and only the
    // unchanged count shows that nothing was inserted.
    WaitFor(editor.InsertPagesBefore(1, 2, size, {}, {}));
    EXPECT_EQ(model->PageCount(), 5);
    context->SetIsReadOnly(false);
    WaitFor(editor.InsertPagesBefore(1, 2, size, {}, {}));
    EXPECT_EQ(model->PageCount(), 7);
    // The tally covers both attempts: none for the ignored one and two for the second, so inserts
    // are reported per page, not per command.
    EXPECT_EQ(campaign->Inserts.load(), 2);
}

// The model the stores make for an opened file edits pages for the user: its
// editor reports them to the campaign the stores were finalised with.
TEST_F(DocumentModelsOverKitTest, AModelTheStoresMakeReportsItsPageEditsToTheCampaign)
{
    const auto campaign = std::make_shared<CountingCampaign>();
    // The campaign is given to the stores before they are asked for a model, so the model's editor
    // can be made with it.
    Store->FinaliseConstruction(std::make_shared<FileManagement::Testing::RecordingRecentFiles>(),
                                std::make_shared<FileManagement::Testing::UnusedApplicationFiles>(), campaign);
    const auto context = Opened(QStringLiteral("Edited.pdf"), FivePagePdf());
    // The cast gives null if the store answers with another kind of document, which the assertion
    // below catches.
    const auto model = std::dynamic_pointer_cast<DiskPdfDocument>(Store->GetFileAsDiskPdfDocument(context->SourceFileAccessToken()));
    ASSERT_TRUE(model);
    WaitFor(model->SetContextDoc(context));
    const auto editor = DocumentEditorExtensions::AsDiskPdfEditor(model->Editor());
    ASSERT_TRUE(editor);
    const Shared::Document::PaperSize size(Shared::Types::Numerics::UDouble(300), Shared::Types::Numerics::UDouble(400));
    WaitFor(editor->InsertPagesBefore(1, 1, size, {}, {}));
    // Page 1 is now the page just inserted, so this removes it again and the original five remain.
    WaitFor(editor->DeletePage(1));
    EXPECT_EQ(campaign->Inserts.load(), 1);
    EXPECT_EQ(campaign->Deletes.load(), 1);
}

TEST_F(DocumentModelsOverKitTest, AMeasuredPageKeepsItsRatioLabelWhenItMoves)
{
    const auto context = Opened(QStringLiteral("Measured.pdf"), FivePagePdf());
    const auto model = Model(QStringLiteral("{T}"));
    WaitFor(model->SetContextDoc(context));
    std::atomic<int> records = 0;
    auto token = model->PageStructureChanged.Subscribe([&](const auto&, const auto&) { ++records; });
    // The label is set on the model's record, not through the document, so it survives an edit
    // only if the model carries it over when pages change.
    model->Pages()[0]->SetMeasureRatioLabel(QStringLiteral("1 in = 10 ft"));
    const auto editor = DocumentEditorExtensions::AsDiskPdfEditor(model->Editor());

    // The list names old page numbers in their new order: old page 2 comes first, 3 second and 1
    // third, while pages 4 and 5 stay where they are.
    WaitFor(editor->ReorderPages({2, 3, 1}));
    ASSERT_TRUE(ChangeArrived([&] { return records.load() == 1; }));
    // The list is fetched again after the change, so the checks see the pages in their new order.
    const auto pages = model->Pages();
    EXPECT_TRUE(pages[0]->MeasureRatioLabel().isEmpty());
    EXPECT_TRUE(pages[1]->MeasureRatioLabel().isEmpty());
    EXPECT_EQ(pages[2]->MeasureRatioLabel(), QStringLiteral("1 in = 10 ft"));
    // Page 1 (100 wide) is now the third.
    EXPECT_EQ(static_cast<double>(pages[2]->Size().Dimensions().Width()), 100.0);
    ExpectModelMatchesDocument(*model, *context);

    // This removes old page 2, now in front, so the labelled page moves from third to second,
    // index 1.
    WaitFor(editor->DeletePage(1));
    ASSERT_TRUE(ChangeArrived([&] { return records.load() == 2; }));
    EXPECT_EQ(model->Pages()[1]->MeasureRatioLabel(), QStringLiteral("1 in = 10 ft"));
}

TEST_F(DocumentModelsOverKitTest, ADiskModelWhoseFileIsGoneIsAnOrphan)
{
    const auto context = Opened(QStringLiteral("Gone.pdf"), FivePagePdf());
    // Removed only after Opened has made the PDF ready, so the context still has its pages while
    // the path behind the token leads nowhere.
    ASSERT_TRUE(QFile::remove(WorkPath("docs/Gone.pdf")));
    const auto model = Model(context->SourceFileAccessToken());
    WaitFor(model->SetContextDoc(context));
    EXPECT_EQ(model->DisplayName(), QStringLiteral("(orphan) ") + context->SourceName().Value());
    EXPECT_TRUE(model->IsFileTemporary());
    // The pages come from the open document, so losing the file changes the name and the temporary
    // state but not the page list.
    EXPECT_EQ(model->Pages().size(), 5);
}

} // namespace document_models_over_kit_test
