/*
 * Runs a document model over pages in memory and compares its page list, count, availability and
 * change records with hand-written expectations. In the structure test a case builds a document,
 * lets the model load it through SetContextDoc, announces a change with Raise and reads the model
 * again; widths act as the identity of pages, so their order tells which page went where. The
 * availability test sets the document's flags before the load and reads the outcome after it. The
 * last test covers a model with no document or no pages.
 */
#include "Concepts/DocumentManagement/DocumentModelTestDoc.h"

#include "Kv.Shared.Diagnostics/ArgumentOutOfRangeException.h"
#include "Kv.Shared.Diagnostics/NotSupportedException.h"
#include "Kv.Shared.Document/StructureChangedArgs.h"
#include "KvTesting/Document/MemoryPage.h"
#include "KvTesting/SharedTaskWait.h"

#include <gtest/gtest.h>

#include <functional>

namespace document_model_base_test {

using namespace Kestrova::DocumentManagement;
using Kestrova::DocumentManagement::Testing::TestableDoc;
using Kestrova::DocumentManagement::Testing::TestModel;
using Kestrova::Shared::Document::PageRotation;
using Kestrova::Shared::Document::PaperSize;
using Kestrova::Shared::Document::StructureChangedArgs;
using Kestrova::Shared::Types::Geometry::Enumerations::RotationDirection;
namespace Doc = Kestrova::Shared::Document;

struct Snapshot
{
    QList<double> Widths;
    QList<std::int32_t> Numbers;
    QList<int> Rotations;
};

Snapshot SnapshotOf(const IDocumentModel& model)
{
    Snapshot s;
    for (const auto& page : model.Pages()) {
        s.Widths.append(static_cast<double>(page->Size().Dimensions().Width()));
        s.Numbers.append(page->PageNumber());
        s.Rotations.append(static_cast<int>(page->Rotation()));
    }
    return s;
}

struct StructureCase
{
    const char* Name;
    QList<double> Widths;
    // Applied to the document (when given), then announced.
    std::function<std::optional<StructureChangedArgs>(TestableDoc&)> Change;
    QList<double> ExpectedWidths;
    QList<int> ExpectedRotations;  // empty: all None
    // None means that no record may arrive. PagesRotated also changes the order of steps: the test
    // then calls Change before the model loads the document.
    DocumentPageStructureChangedType ExpectedRecord;
    // May be nullptr; the kind and number of records are still checked, but not their contents.
    std::function<void(const DocumentPageStructureChangedArgs&)> CheckRecord;
};

// Gives the document's arguments their unsigned page numbers. The model's records carry signed
// std::int32_t ones, so expected record lists are written without it.
QList<std::uint32_t> U(std::initializer_list<std::uint32_t> v)
{
    return QList<std::uint32_t>(v);
}

TEST(DocumentModelBaseTest, StructureChangesKeepThePagesEqualToTheDocument)
{
    // Width 50 occurs in no starting document, so an inserted page cannot be mistaken for a loaded
    // one.
    const PaperSize inserted(Kestrova::Shared::Types::Numerics::UDouble(50), Kestrova::Shared::Types::Numerics::UDouble(60));
    // Where Change ignores its document, memory still holds the old pages, so a changed list can
    // come only from the announcement. Page numbers count from 1 and refer to the list before the
    // change: reordering 2, 3, 4 as 4, 2, 3 turns widths 1 2 3 4 5 into 1 4 2 3 5. Naming page 2
    // twice deletes it once, and an empty deletion changes nothing and sends no record.
    const std::vector<StructureCase> cases = {
        {"two inserted before 3 of 5", {1, 2, 3, 4, 5},
         [&](TestableDoc&) {
             return StructureChangedArgs::Create(Doc::PagesAddArgs(3, 2, inserted, {}, {}, std::nullopt));
         },
         {1, 2, 50, 50, 3, 4, 5}, {}, DocumentPageStructureChangedType::PagesInserted,
         [](const DocumentPageStructureChangedArgs& r) {
             const auto* a = DocumentStructureChangedExtensions::AsPagesInsertedArgs(&r);
             // ASSERT_TRUE leaves just this lambda when the conversion gives null, which spares
             // the lines below a null dereference; the test body carries on.
             ASSERT_TRUE(a);
             EXPECT_EQ(a->PageNumber(), 3);
             EXPECT_EQ(a->Count(), 2);
         }},
        {"three imported at 1", {1, 2},
         [](TestableDoc& doc) {
             auto source = Kestrova::Testing::Document::MemoryDocument::Create(
                 {{0, 0, 7, 1000}, {0, 0, 8, 1000}, {0, 0, 9, 1000}});
             Doc::PagesImportArgs args(1, 1, U({1, 2, 3}), source);
             // Unlike the insertion above, the import is carried out in memory before it is
             // announced, so document and announcement agree when the model handles it.
             doc.Memory->ImportPages(args);
             return StructureChangedArgs::Create(args);
         },
         {7, 8, 9, 1, 2}, {}, DocumentPageStructureChangedType::PagesImported,
         [](const DocumentPageStructureChangedArgs& r) {
             const auto* a = DocumentStructureChangedExtensions::AsPagesImportedArgs(&r);
             ASSERT_TRUE(a);
             EXPECT_EQ(a->PageNumber(), 1);
             EXPECT_EQ(a->Count(), 3);
         }},
        {"an empty deletion", {1, 2, 3},
         [](TestableDoc&) { return StructureChangedArgs::Create(Doc::PagesDeleteArgs({})); }, {1, 2, 3}, {},
         DocumentPageStructureChangedType::None, nullptr},
        {"1 and 2 of 3 deleted", {1, 2, 3},
         [](TestableDoc&) { return StructureChangedArgs::Create(Doc::PagesDeleteArgs(U({1, 2}))); }, {3}, {},
         DocumentPageStructureChangedType::PagesDeleted,
         [](const DocumentPageStructureChangedArgs& r) {
             EXPECT_EQ(DocumentStructureChangedExtensions::AsPagesDeletedArgs(&r)->PageNumbers(),
                       QList<std::int32_t>({1, 2}));
         }},
        {"page 2 deleted twice", {1, 2, 3},
         [](TestableDoc&) { return StructureChangedArgs::Create(Doc::PagesDeleteArgs(U({2, 2}))); }, {1, 3}, {},
         DocumentPageStructureChangedType::PagesDeleted, nullptr},
        {"2 duplicated before 1", {1, 2, 3},
         [](TestableDoc&) { return StructureChangedArgs::Create(Doc::PagesDuplicateArgs(U({2}), 1)); },
         {2, 1, 2, 3}, {}, DocumentPageStructureChangedType::PagesDuplicated,
         [](const DocumentPageStructureChangedArgs& r) {
             const auto* a = DocumentStructureChangedExtensions::AsPagesDuplicatedArgs(&r);
             ASSERT_TRUE(a);
             EXPECT_EQ(a->PageNumberToInsertBefore(), 1);
         }},
        {"2 to 4 reordered", {1, 2, 3, 4, 5},
         [](TestableDoc&) { return StructureChangedArgs::Create(Doc::PagesReorderArgs(U({2, 3, 4}), U({4, 2, 3}))); },
         {1, 4, 2, 3, 5}, {}, DocumentPageStructureChangedType::PagesRearranged, nullptr},
        {"90 turned back by 180", {1, 2},
         [](TestableDoc& doc) {
             // The model must work out 270 itself: it loads page 1 at 90, and 90 - 180 = -90,
             // which one full turn brings to 270. Memory stays at 90 throughout. The cast is
             // unchecked and relies on the memory document holding MemoryPage objects.
             std::static_pointer_cast<Kestrova::Testing::Document::MemoryPage>(doc.Memory->GetPages()[0])
                 ->SetRotation(PageRotation::Clockwise90);
             return StructureChangedArgs::Create(
                 Doc::PagesRotateArgs(U({1}), PageRotation::Clockwise180, RotationDirection::CounterClockwise));
         },
         {1, 2}, {270, 0}, DocumentPageStructureChangedType::PagesRotated, nullptr},
        {"a page the model lacks", {1, 2, 3, 4, 5},
         [](TestableDoc& doc) {
             // Memory loses page 5 while the announcement names page 9, which a model of five
             // pages does not have. The expected 1 2 3 4 matches the document, so the list has to
             // come from there; the deletion is still recorded.
             doc.Memory->DeletePages(Doc::PagesDeleteArgs(U({5})));
             return StructureChangedArgs::Create(Doc::PagesDeleteArgs(U({9})));
         },
         {1, 2, 3, 4}, {}, DocumentPageStructureChangedType::PagesDeleted, nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        auto doc = std::make_shared<TestableDoc>(c.Widths);
        // The rotation case turns page 1 before the model reads it.
        std::optional<StructureChangedArgs> args;
        // Turning the page after the load would leave the model with the 0 it had already read,
        // and the half turn would start from there.
        const bool rotateFirst = c.ExpectedRecord == DocumentPageStructureChangedType::PagesRotated;
        if (rotateFirst)
            args = c.Change(*doc);
        auto model = std::make_shared<TestModel>();
        Kestrova::Testing::WaitFor(model->SetContextDoc(doc));
        if (!rotateFirst)
            args = c.Change(*doc);
        const auto before = model->Pages();

        std::vector<DocumentPageStructureChangedType> records;
        std::int32_t countAtRecord = -1;
        auto token = model->PageStructureChanged.Subscribe([&](const auto&, const DocumentPageStructureChangedArgs& r) {
            records.push_back(r.ChangeType());
            countAtRecord = model->PageCount();
            if (c.CheckRecord)
                c.CheckRecord(r);
        });
        // Each Change returns a value, so args is set on both paths above. The model is read
        // straight afterwards, so it must have handled the change before Raise returns.
        doc->Raise(*args);

        const auto after = SnapshotOf(*model);
        EXPECT_EQ(after.Widths, c.ExpectedWidths);
        QList<std::int32_t> numbers;
        for (qsizetype i = 0; i < c.ExpectedWidths.size(); ++i)
            numbers.append(static_cast<std::int32_t>(i + 1));
        EXPECT_EQ(after.Numbers, numbers);
        if (!c.ExpectedRotations.isEmpty())
            EXPECT_EQ(after.Rotations, c.ExpectedRotations);
        else
            EXPECT_EQ(after.Rotations, QList<int>(c.ExpectedWidths.size(), 0));
        for (const auto& page : model->Pages())
            EXPECT_TRUE(page->CropSize() == page->Size());
        EXPECT_EQ(model->PageCount(), c.ExpectedWidths.size());
        if (c.ExpectedRecord == DocumentPageStructureChangedType::None) {
            EXPECT_TRUE(records.empty());
        } else {
            // Stops the test before records[0] is read from an empty vector; the cases that are
            // left are then skipped too.
            ASSERT_EQ(records.size(), 1u);
            EXPECT_EQ(records[0], c.ExpectedRecord);
            // The record follows a consistent list.
            EXPECT_EQ(countAtRecord, c.ExpectedWidths.size());
        }
        // An earlier snapshot keeps its length.
        EXPECT_EQ(before.size(), c.Widths.size());
    }
}

TEST(DocumentModelBaseTest, AvailabilityFollowsTheDocumentsFlags)
{
    struct Case
    {
        bool HasDoc, Corrupt, Protected, Access, FailPages;
        DocumentAvailabilityStatus Expected;
        std::int32_t ExpectedCount;
    };
    // A document that is both corrupt and protected reports Corrupt, so corruption outranks the
    // password. The document has two pages, yet the count is 1 when it cannot be used, and 0 when
    // there is no document or reading the pages throws.
    const std::vector<Case> cases = {
        {false, false, false, true, false, DocumentAvailabilityStatus::EngineUnavailable, 0},
        {true, false, false, true, false, DocumentAvailabilityStatus::Available, 2},
        // The pages of a document that cannot be used are not read.
        {true, true, true, true, false, DocumentAvailabilityStatus::Corrupt, 1},
        {true, false, true, true, false, DocumentAvailabilityStatus::LockedByPassword, 1},
        {true, false, false, false, false, DocumentAvailabilityStatus::DeletedFromKestrovaCloud, 1},
        // A failed page read is logged; the availability is set all the same.
        {true, false, false, true, true, DocumentAvailabilityStatus::Available, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.Expected));
        auto doc = std::make_shared<TestableDoc>(QList<double>{1, 2});
        doc->Corrupt = c.Corrupt;
        doc->Protected = c.Protected;
        doc->Access = c.Access;
        doc->FailPages = c.FailPages;
        auto model = std::make_shared<TestModel>();
        QStringList names;
        auto token = model->PropertyChanged.Subscribe([&](const QString& name) { names.append(name); });
        Kestrova::Testing::WaitFor(model->SetContextDoc(c.HasDoc ? doc : nullptr));
        EXPECT_EQ(model->Availability(), c.Expected);
        EXPECT_EQ(model->IsAvailable(), c.Expected == DocumentAvailabilityStatus::Available);
        EXPECT_EQ(model->PageCount(), c.ExpectedCount);
        // A new model starts out as EngineUnavailable, so IsAvailable changes just in the cases
        // that end Available; in the others a notification would announce a change that did not
        // happen.
        EXPECT_EQ(names.contains(QStringLiteral("IsAvailable")), model->IsAvailable());
    }
}

TEST(DocumentModelBaseTest, BeforeAnyDocumentThereAreNoPagesAndTheGuardsSpeak)
{
    TestModel model;
    EXPECT_TRUE(model.Pages().isEmpty());
    EXPECT_EQ(model.PageCount(), 0);
    EXPECT_EQ(model.Availability(), DocumentAvailabilityStatus::EngineUnavailable);
    // TestModel is built as a PDF on disk, so this guard lets it through.
    EXPECT_NO_THROW(model.ThrowWhenNotDiskPdf());
    try {
        model.SetPageCount(0);
        FAIL();
    } catch (const Kestrova::Shared::Diagnostics::ArgumentOutOfRangeException& e) {
        EXPECT_TRUE(e.Message().contains(QStringLiteral("(count must be greater than zero")));
    }
    // A document without pages still counts one.
    auto empty = std::make_shared<TestableDoc>(QList<double>{});
    Kestrova::Testing::WaitFor(model.SetContextDoc(empty));
    EXPECT_EQ(model.PageCount(), 1);
    // PageCount is therefore no bound for indexing Pages(): here it is 1 while the list is empty.
    EXPECT_TRUE(model.Pages().isEmpty());
    // Pages without viewports carry no ratio label.
    Kestrova::Testing::WaitFor(model.SetContextDoc(std::make_shared<TestableDoc>(QList<double>{3})));
    EXPECT_TRUE(model.Pages()[0]->MeasureRatioLabel().isNull());
    // A document that is not in the cloud has no calibrations to bring in.
    EXPECT_TRUE(Kestrova::Testing::WaitFor(model.SynchronisePagesCalibrations()).isEmpty());
}

} // namespace document_model_base_test
