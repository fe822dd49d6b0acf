/*
 * Tests how DocOptionsModelAdapter passes a document's values to its client and its commands to
 * the workspace. The adapter looks up contexts in the fixture's docs and reports into a list of
 * strings, so one comparison covers both the values and their order. SetTargetDocument reports two
 * values during the call and leaves seven on the UI thread's queue, so a test calls Settle()
 * before it looks for those. Page deletions are counted by a campaign fake behind the app context,
 * and the workspace fake lists the operations that reach it.
 */
#include "Views/Parts/MainMenu/Options/DocumentOptionsFakes.h"

#include "Kv.App/Services/IAppContext.h"
#include "Kv.App/Views/Parts/MainMenu/Options/DocOptionsModelAdapter.h"

#include "Kv.DataModel/Services/Campaign/NullCampaign.h"
#include "Kv.Shared.Document/IPage.h"

#include <gtest/gtest.h>

#include <QDir>

namespace Kestrova::Views::Parts::MainMenu::Options {
namespace doc_options_model_adapter_test {

namespace {

using Kestrova::Testing::WaitFor;
using Testing::OptionsFixture;

// Every value the adapter reports, in order.
class Reports final : public IDocOptionsModelAdapterClient
{
public:
    void SetPageCount(std::int32_t v) override { Seen << QStringLiteral("pages %1").arg(v); }
    // Null and empty are kept apart: a null string becomes "no folder", an empty one "folder "
    // with nothing after it.
    void SetFileFolder(QString v) override { Seen << (v.isNull() ? QStringLiteral("no folder") : QStringLiteral("folder ") + v); }
    void SetFileSize(std::uint64_t v) override { Seen << QStringLiteral("size %1").arg(v); }
    void SetDocumentTitle(QString v) override { Seen << QStringLiteral("title ") + v; }
    void SetDateModified(QDateTime v) override { Seen << QStringLiteral("modified ") + v.toString(Qt::ISODate); }
    void SetDateCreated(QDateTime v) override { Seen << QStringLiteral("created ") + v.toString(Qt::ISODate); }
    void SetName(QString v) override { Seen << QStringLiteral("name ") + v; }
    void SetAuthor(QString v) override { Seen << QStringLiteral("author ") + v; }
    // The bool is formatted as a number, so an unprotected document reads "protected 0".
    void SetIsPasswordProtected(bool v) override { Seen << QStringLiteral("protected %1").arg(v); }
    QStringList Seen;
};

// Counts page deletions; the other tracking calls overridden here do nothing.
class DeleteCampaign final : public Services::NullCampaign
{
public:
    void TrackChromeRevealStrategyChanged(Enumerations::ChromeRevealStrategy) override {}
    void TrackHasAddedToolToToolbar() override {}
    void TrackHasCustomizedTool() override {}
    void TrackPageDelete() override { ++Deletes; }
    int Deletes = 0;
};

// The least app context the adapter can be built on: only the campaign is real enough to observe,
// files and analytics are null, and the async calls finish without doing anything.
class CampaignContext final : public Services::IAppContext
{
public:
    Shared::Types::Async::SharedTask<void> InitializeControllers(std::shared_ptr<Services::IProgressReporter>) override
    {
        co_return;
    }
    std::shared_ptr<Services::IFiles> Files() const override { return nullptr; }
    std::shared_ptr<Services::IAnalytics> Analytics() const override { return nullptr; }
    std::shared_ptr<Services::ICampaign> Campaign() const override { return Tracker; }
    const Shared::Types::Framework::Event<>& ResetRequested() const override { return _reset; }
    Shared::Types::Async::SharedTask<void> Suspend() override { co_return; }
    Shared::Types::Async::SharedTask<void> Reset() override { co_return; }
    // Held by its concrete type so that a test can read Deletes without a cast.
    std::shared_ptr<DeleteCampaign> Tracker = std::make_shared<DeleteCampaign>();

private:
    Shared::Types::Framework::Event<> _reset;
};

class DocOptionsModelAdapterTest : public OptionsFixture
{
protected:
    void SetUp() override
    {
        // The base goes first because it creates ui, which is still null before that and is passed
        // to the adapter on the next line.
        OptionsFixture::SetUp();
        adapter = std::make_shared<DocOptionsModelAdapter>(&reports, main, ui, docs, appContext);
    }
    void TearDown() override
    {
        // Disposed while the documents and the UI thread service are still there. One test has
        // disposed the adapter by then, so a second Dispose() has to be harmless.
        adapter->Dispose();
        OptionsFixture::TearDown();
    }
    std::shared_ptr<CampaignContext> appContext = std::make_shared<CampaignContext>();
    // The adapter gets a plain pointer to this member. It is declared before the adapter, so it is
    // destroyed after the fixture's reference to the adapter is gone.
    Reports reports;
    std::shared_ptr<DocOptionsModelAdapter> adapter;
};

TEST_F(DocOptionsModelAdapterTest, AttachingSendsAuthorAtOnceAndTheSevenValuesAfterTheQueueInTableOrder)
{
    FakePdf pdf;
    pdf.pages = 3;
    pdf.title = QStringLiteral("Quarterly");
    const auto doc = OpenDoc(pdf, QStringLiteral("Quarterly.pdf"));
    doc->Document()->SetAuthor(QStringLiteral("Grace"));
    adapter->SetTargetDocument(doc->DocId());
    // Nothing has run the queue yet, so these two can only have come from inside
    // SetTargetDocument.
    EXPECT_EQ(reports.Seen, (QStringList{"author Grace", "protected 0"})) << "during the call";
    Settle();
    const QString folder = QDir::cleanPath(WorkPath("user"));
    // Two values from the call and seven from the queue make nine. The assertion stops the test on
    // any other count, and mid(2) below then skips the first two.
    ASSERT_EQ(reports.Seen.size(), 9);
    EXPECT_EQ(reports.Seen.mid(2),
              (QStringList{"title " + doc->Title().Value(), "folder " + folder,
                           QStringLiteral("size %1").arg(doc->FileSize().Value()), "pages 3",
                           "modified " + doc->DateFileModified().Value().toString(Qt::ISODate),
                           "created " + doc->DateCreated().Value().toString(Qt::ISODate), "name Quarterly.pdf"}));
    EXPECT_GT(doc->FileSize().Value(), 0u);
    EXPECT_EQ(adapter->GetPageCount(), 3u);
    EXPECT_FALSE(adapter->IsDocLocked());
    EXPECT_FALSE(adapter->IsDocCorrupt());
}

TEST_F(DocOptionsModelAdapterTest, ADocumentWithoutAPathHasNoFolder)
{
    // The null stands where a source file would be, so the context has no path to take a folder
    // from.
    const auto doc = Make(Stub(), nullptr);
    docs->Add(doc);
    adapter->SetTargetDocument(doc->DocId());
    Settle();
    EXPECT_TRUE(reports.Seen.contains(QStringLiteral("no folder"))) << reports.Seen.join(u',').toStdString();
}

TEST_F(DocOptionsModelAdapterTest, AnUnknownIdLeavesItDetachedWithTheSafeAnswers)
{
    // One document is present, so the lookup fails because of the id and not because docs is
    // empty.
    OpenDoc(FakePdf{});
    adapter->SetTargetDocument(QUuid::createUuid());
    Settle();
    EXPECT_TRUE(reports.Seen.isEmpty());
    EXPECT_EQ(adapter->ContextDoc(), nullptr);
    // Without a document the answers are the restrictive ones: locked, read-only and corrupt are
    // true, online is false, and the lookups give zero or null.
    EXPECT_TRUE(adapter->IsDocLocked());
    EXPECT_TRUE(adapter->IsDocReadOnly());
    EXPECT_TRUE(adapter->IsDocCorrupt());
    EXPECT_FALSE(adapter->IsOnline());
    EXPECT_EQ(adapter->GetPageCount(), 0u);
    EXPECT_EQ(adapter->GetDataEditor(), nullptr);
    EXPECT_EQ(adapter->GetPageData(1), nullptr);
}

TEST_F(DocOptionsModelAdapterTest, OnlyPagesOfTheDocumentAreFound)
{
    FakePdf pdf;
    pdf.pages = 3;
    adapter->SetTargetDocument(OpenDoc(pdf)->DocId());
    // Page numbers start at 1, so with three pages 0 and 4 are the nearest numbers outside the
    // range on either side.
    for (const std::uint32_t page : {0u, 4u})
        EXPECT_EQ(adapter->GetPageData(page), nullptr) << page;
    ASSERT_NE(adapter->GetPageData(1), nullptr);
    EXPECT_EQ(adapter->GetPageData(3)->PageNumber(), 3u);
}

TEST_F(DocOptionsModelAdapterTest, ValuesPostedBeforeTheDisposalOrALaterDocumentReachNoClient)
{
    const auto first = OpenDoc(FakePdf{}, QStringLiteral("First.pdf"));
    const auto second = OpenDoc(FakePdf{}, QStringLiteral("Second.pdf"));
    adapter->SetTargetDocument(first->DocId());
    // The target changes before Settle(), so the first document's values are still queued at this
    // moment and must be dropped when the queue runs.
    adapter->SetTargetDocument(second->DocId());
    Settle();
    EXPECT_FALSE(reports.Seen.contains(QStringLiteral("name First.pdf"))) << "the first document's posts are dropped";
    EXPECT_TRUE(reports.Seen.contains(QStringLiteral("name Second.pdf")));

    reports.Seen.clear();
    adapter->SetTargetDocument(first->DocId());
    adapter->Dispose();
    Settle();
    // The author was not set here, hence "author " with nothing after it. The seven queued values
    // are missing because Dispose() came before the queue ran.
    EXPECT_EQ(reports.Seen, (QStringList{"author ", "protected 0"})) << "only what came during the call";
}

TEST_F(DocOptionsModelAdapterTest, APageDeletionIsRecordedOnlyWhenItHappened)
{
    adapter->DeletePages({1});
    EXPECT_EQ(appContext->Tracker->Deletes, 0) << "no document";
    FakePdf pdf;
    pdf.pages = 3;
    const auto doc = OpenDoc(pdf);
    adapter->SetTargetDocument(doc->DocId());
    // Deleting all three pages would leave none, so the call throws. The count of pages stays at 3
    // and the campaign hears nothing.
    EXPECT_ANY_THROW(adapter->DeletePages({1, 2, 3})) << "no document without pages";
    EXPECT_EQ(appContext->Tracker->Deletes, 0) << "a failed deletion";
    EXPECT_EQ(doc->Document()->PageCount(), 3u);
    // Two pages go in one call: 3 - 2 leaves one page, and Deletes rises by one for the call, not
    // by one for each page.
    adapter->DeletePages({1, 3});
    EXPECT_EQ(doc->Document()->PageCount(), 1u);
    EXPECT_EQ(appContext->Tracker->Deletes, 1);
}

TEST_F(DocOptionsModelAdapterTest, TheSevenOperationsReachTheWorkspaceOnlyWithADocument)
{
    using Operation = Shared::Types::Async::SharedTask<void> (DocOptionsModelAdapter::*)();
    // Each name must equal the one OptionsMain passes to Run(), since the expected calls below are
    // built from it.
    const std::pair<const char*, Operation> operations[] = {
        {"SaveAs", &DocOptionsModelAdapter::SaveAs},
        {"SaveAsAdvanced", &DocOptionsModelAdapter::SaveAsAdvanced},
        {"ExportUserMarkup", &DocOptionsModelAdapter::ExportUserMarkup},
        {"FlattenAnnots", &DocOptionsModelAdapter::FlattenAnnots},
        {"ClearAnnots", &DocOptionsModelAdapter::ClearAnnots},
        {"ImportXfdf", &DocOptionsModelAdapter::ImportXfdf},
        {"ExportXfdf", &DocOptionsModelAdapter::ExportXfdf},
    };
    for (const auto& [name, operation] : operations) {
        // With no document attached the task is already complete when the call returns, and
        // main->Calls stays empty.
        auto task = (adapter.get()->*operation)();
        EXPECT_TRUE(task.IsCompleted()) << name;
        WaitFor(std::move(task));
    }
    EXPECT_TRUE(main->Calls.isEmpty());

    const auto doc = OpenDoc(FakePdf{});
    adapter->SetTargetDocument(doc->DocId());
    QStringList expected;
    for (const auto& [name, operation] : operations) {
        WaitFor((adapter.get()->*operation)());
        expected << QString::fromLatin1(name) + u':' + doc->DocId().toString(QUuid::WithoutBraces);
    }
    EXPECT_EQ(main->Calls, expected);
    // Set only after the loop, so the same operation has first been seen to succeed.
    main->Failing << QStringLiteral("ExportXfdf");
    EXPECT_ANY_THROW(WaitFor(adapter->ExportXfdf())) << "failures reach the caller";
}

} // namespace

} // namespace doc_options_model_adapter_test
} // namespace Kestrova::Views::Parts::MainMenu::Options
