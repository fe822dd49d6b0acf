/*
 * Checks that the list of file cards and the build behind it stay in step: removals and moves made
 * on the cards reach the runs, and an undo on the build reaches the cards. Each test fills a build
 * with runs from in-memory sources, puts a view over it and compares both sides as short strings.
 * Thumbnails are made asynchronously, so tests wait for a card's Initialized() before reading its
 * picture. A recording logger is attached around each test to count thumbnail failures.
 */
#include "Views/Screens/NewDocumentBuilder/PagesViewFixture.h"

#include "Kv.App/Views/Screens/NewDocumentBuilder/DocumentView/DocumentViewBuild.h"
#include "Kv.Shared.Diagnostics/ArgumentNullException.h"
#include "Kv.Shared.Diagnostics/Logging/Logger.h"

#include "KvTesting/RecordingLoggingService.h"

namespace Kestrova::Services::FileRoad::DocBuilderTesting {
namespace document_view_build_test {

namespace {

using DocumentBuilder::Views::DocumentViewBuild;
using DocumentBuilder::Views::DocumentViewDocument;
using Shared::Diagnostics::Logging::Logger;
using Shared::Diagnostics::Logging::Testing::RecordingLoggingService;

class DocumentViewBuildTest : public PagesViewFixture
{
public:
    void SetUp() override
    {
        PagesViewFixture::SetUp();
        Logger::Attach(logging);
    }
    void TearDown() override
    {
        // Detached in every case, so that one test's recorder does not collect the lines of the
        // next.
        Logger::Detach(logging);
        PagesViewFixture::TearDown();
    }

    // Gives one line in list order, such as "a.pdf (1 - 2) | b.pdf (1 - 3)"; the brackets come
    // from PageRange().
    static QString Cards(const DocumentViewBuild& view)
    {
        QStringList cards;
        for (int k = 0; k < view.Documents().Count(); ++k)
            cards.push_back(view.Documents().At(k)->FileName() + u' ' + view.Documents().At(k)->PageRange());
        return cards.join(QStringLiteral(" | "));
    }

    // The text is matched letter for letter as the log writes it, so the two have to be changed
    // together.
    int ThumbnailErrors() const
    {
        int count = 0;
        for (const auto& entry : logging->Entries)
            count += entry.Line().contains(QStringLiteral("Unable to intialize thumbnail")) ? 1 : 0;
        return count;
    }

    std::shared_ptr<RecordingLoggingService> logging = std::make_shared<RecordingLoggingService>();
};

TEST_F(DocumentViewBuildTest, AnUndoBringsARemovedRunsCardBackAtItsPlaceWithANewThumbnail)
{
    const auto a = MemorySource(5);
    auto build = std::make_shared<DocBuilderBuildModel>();
    const QString aId = DocBuilderIds::NewId();
    build->AddDocument(CachedRun(a, "a.pdf", 1, 2, {}, aId));
    build->AddDocument(CachedRun(MemorySource(3), "b.pdf", 1, 3));
    // Shares its source and its id with the first run. Removing the first card must therefore take
    // away pages 1 and 2 only, not everything from a.pdf.
    build->AddDocument(CachedRun(a, "a.pdf", 4, 5, {}, aId));
    DocumentViewBuild view(build);
    ASSERT_EQ(Cards(view), "a.pdf (1 - 2) | b.pdf (1 - 3) | a.pdf (4 - 5)");

    view.RemoveDocument(view.Documents().At(0));
    EXPECT_EQ(Cards(view), "b.pdf (1 - 3) | a.pdf (4 - 5)");
    EXPECT_EQ(Runs(*build), "b.pdf:1,2,3 | a.pdf:4,5");

    int resets = 0;
    // Counts full resets: the undo has to put one card back in its place, not rebuild the list, so
    // the count must stay 0.
    auto counting = view.Documents().CollectionChanged.Subscribe([&resets](const auto& e) {
        resets += e.Action() == NotifyCollectionChangedAction::Reset ? 1 : 0;
    });
    build->Undo();
    ASSERT_EQ(Cards(view), "a.pdf (1 - 2) | b.pdf (1 - 3) | a.pdf (4 - 5)");
    EXPECT_EQ(resets, 0);
    const auto card = view.Documents().At(0);
    EXPECT_EQ(card->Model()->Id(), build->Documents().first()->Id());
    // The thumbnail is still being made when the undo returns.
    WaitFor(card->Initialized());
    ASSERT_FALSE(card->Thumbnail().isNull());
    EXPECT_EQ(card->Thumbnail().size(), QSize(25, 35));
    // Half of the 25 by 35 picture with the remainder dropped: 12 and 17. The page itself was
    // asked for at 50 by 70, twice the picture's size.
    EXPECT_EQ(card->ThumbnailWidth(), 12);
    EXPECT_EQ(card->ThumbnailHeight(), 17);
    EXPECT_TRUE(std::dynamic_pointer_cast<SizedPage>(a->GetPage(1))->Asked->contains("50x70"));
    EXPECT_EQ(card->PageCount(), 2);
    EXPECT_EQ(card->FilePath(), "/files/a.pdf");
    EXPECT_EQ(ThumbnailErrors(), 0);
}

TEST_F(DocumentViewBuildTest, RemovingACardNoLongerListedLeavesTheBuild)
{
    auto build = std::make_shared<DocBuilderBuildModel>();
    build->AddDocument(CachedRun(MemorySource(2), "a.pdf", 1, 2));
    build->AddDocument(CachedRun(MemorySource(2), "b.pdf", 1, 2));
    DocumentViewBuild view(build);
    const auto card = view.Documents().At(1);
    view.RemoveDocument(card);
    // Taken after the one real removal; the three calls that follow must add no undo step.
    const auto steps = build->UndoCount();
    view.RemoveDocument(card);
    // This card stands for a run that is in the build, but it is not the card the list holds, so
    // it must remove nothing.
    view.RemoveDocument(DocumentViewDocument::Create(build->Documents().first()));
    view.RemoveDocument(nullptr);
    EXPECT_EQ(Runs(*build), "a.pdf:1,2");
    EXPECT_EQ(build->UndoCount(), steps);
    EXPECT_THROW(DocumentViewBuild(nullptr), Shared::Diagnostics::ArgumentNullException);
}

TEST_F(DocumentViewBuildTest, ACardMovedInTheListMovesItsRun)
{
    auto build = std::make_shared<DocBuilderBuildModel>();
    for (const char* name : {"a.pdf", "b.pdf", "c.pdf"})
        build->AddDocument(CachedRun(MemorySource(1), name, 1, 1));
    DocumentViewBuild view(build);
    view.Documents().Move(2, 0);
    // Move() rearranges the cards; this call, given the card at its new place, carries the order
    // to the build. Index 2 to 0 turns a, b, c into c, a, b.
    view.CompleteMoveDocument(view.Documents().At(0));
    EXPECT_EQ(Runs(*build), "c.pdf:1 | a.pdf:1 | b.pdf:1");
    EXPECT_EQ(Cards(view), "c.pdf (1 - 1) | a.pdf (1 - 1) | b.pdf (1 - 1)");
}

TEST_F(DocumentViewBuildTest, AThumbnailThatCannotBeMadeLogsOnceAndLeavesTheCardWithout)
{
    // The page is marked broken before the view exists, so the thumbnail meets the failure
    // whenever it is started.
    const auto source = MemorySource(1);
    *std::dynamic_pointer_cast<SizedPage>(source->GetPage(1))->Broken = true;
    auto build = std::make_shared<DocBuilderBuildModel>();
    build->AddDocument(CachedRun(source, "a.pdf", 1, 1));
    DocumentViewBuild view(build);
    const auto card = view.Documents().At(0);
    // The wait ends normally although the picture failed: the error goes to the log, not to
    // whoever awaits the card.
    WaitFor(card->Initialized());
    EXPECT_TRUE(card->Thumbnail().isNull());
    EXPECT_EQ(card->ThumbnailWidth(), 0);
    EXPECT_EQ(ThumbnailErrors(), 1);

}

} // namespace

} // namespace document_view_build_test
} // namespace Kestrova::Services::FileRoad::DocBuilderTesting
