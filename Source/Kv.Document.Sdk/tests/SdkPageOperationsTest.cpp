// Page structure changes of engine documents, checked in the saved file.
#include "SdkTestSupport.h"

#include "Kv.Shared.Diagnostics/ArgumentException.h"
#include "Kv.Shared.Document/PagesAddArgs.h"
#include "Kv.Shared.Document/PagesDeleteArgs.h"
#include "Kv.Shared.Document/PagesDuplicateArgs.h"
#include "Kv.Shared.Document/PagesImportArgs.h"
#include "Kv.Shared.Document/PagesReorderArgs.h"
#include "Kv.Shared.Document/PagesRotateArgs.h"
#include "Kv.Shared.Types/Framework/EventConnection.h"

#include "KvTesting/Document/MemoryDocument.h"

#include <functional>

namespace sdk_page_operations_test {

namespace {

using namespace SdkTest;
using Kestrova::Sdk::SdkDocument;
using namespace Kestrova::Shared::Document;
using Kestrova::Shared::Types::Color::ColorComponents;
using Kestrova::Shared::Types::Numerics::UDouble;
using Direction = Kestrova::Shared::Types::Geometry::Enumerations::RotationDirection;

// Pages in these tests show their number as text. Saved returns those texts in file order, so
// "3142" tells which old page stands where, whatever the page objects say about themselves.
class SdkPageOperationsTest : public SdkFileTest
{
protected:
    // Tests that open two documents at once must pass a name, or the second would be written over
    // the first.
    std::shared_ptr<SdkDocument> Numbered(int pages, const std::string& name = "numbered.pdf")
    {
        auto document = OpenFile(Write(name, NumberedPdf(pages)));
        document->Initialize();
        return document;
    }
    // The page texts after writing the document out.
    std::string Saved(SdkDocument& document)
    {
        // The counter is raised before use, so the first save of a test is saved-1.pdf. The
        // reorder test opens that file by name.
        const QString path = PathOf("saved-" + std::to_string(++_saves) + ".pdf");
        Wait(document.SaveAs(FileAt(path)));
        ExpectQpdfClean(path);
        // Compares the count in memory with the one in the file. This also covers pages without
        // text, which leave no trace in the returned string.
        EXPECT_EQ(QpdfPageCount(path), static_cast<int>(document.PageCount()));
        return PageNumbersOf(path);
    }
    // Asks the page objects for their numbers, while Saved reads the file. A change has to keep
    // both right.
    static std::vector<std::uint32_t> Numbers(SdkDocument& document)
    {
        std::vector<std::uint32_t> numbers;
        for (const auto& page : document.GetPages())
            numbers.push_back(page->PageNumber());
        return numbers;
    }

private:
    int _saves = 0;
};

// The cases share one document and run one after another. A call that changed something before it
// threw would therefore spoil the text checked at the end.
TEST_F(SdkPageOperationsTest, BadArgumentsAreRefusedBeforeAnythingChanges)
{
    auto document = Numbered(4);
    // A document of another kind, which SdkDocument cannot import from.
    auto other = Kestrova::Testing::Document::MemoryDocument::Create({Kestrova::Shared::Types::Geometry::Rectangle2D(0, 0, 10, 10)});
    struct Case
    {
        const char* what;
        std::function<void()> run;
        QString message;
    };
    // One side of zero is enough for a size to count as empty, even though the height is 842.
    const PaperSize flat(UDouble(0), UDouble(842));
    // The reorder cases pass one check more each time: the first differs in length, the second has
    // equal length but a lowest page of 2 instead of 1, the third has both right but lists 1
    // twice. In "delete past the end" page 2 is valid and must still not be deleted, because 9 is
    // refused.
    const Case cases[] = {
        {"empty size", [&] { document->CreatePages(PagesAddArgs(1, 1, flat, ColorComponents(0u), {}, std::nullopt)); },
         QStringLiteral("Page size cannot be empty.")},
        {"no pages", [&] { document->CreatePages(PagesAddArgs(1, 0, PaperSize(UDouble(10), UDouble(10)), ColorComponents(0u), {}, std::nullopt)); },
         QStringLiteral("Must be greater than zero.")},
        {"other source", [&] { document->ImportPages(PagesImportArgs(1, 1, {1}, other)); },
         QStringLiteral("source must be of type SdkDocument - raise an alarm if you ever see this :)")},
        {"lengths differ", [&] { document->ReorderPages(PagesReorderArgs({1, 2}, {2, 1, 3})); },
         QStringLiteral("Invalid PagesReorderArgs")},
        {"minimum differs", [&] { document->ReorderPages(PagesReorderArgs({1, 2}, {2, 3})); },
         QStringLiteral("Invalid PagesReorderArgs")},
        {"not a permutation", [&] { document->ReorderPages(PagesReorderArgs({1, 2, 3}, {1, 1, 3})); },
         QStringLiteral("Invalid PagesReorderArgs")},
        {"delete past the end", [&] { document->DeletePages(PagesDeleteArgs({2, 9})); },
         QStringLiteral("Page 9 is not within range [1, 4]")},
        {"delete twice", [&] { document->DeletePages(PagesDeleteArgs({2, 2})); },
         QStringLiteral("Page 2 is listed twice.")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        try {
            c.run();
            ADD_FAILURE() << "accepted";
        } catch (const Kestrova::Shared::Diagnostics::ArgumentException& error) {
            // Compares just the beginning, so the exception may add more after the expected text.
            EXPECT_TRUE(error.Message().startsWith(c.message)) << error.Message().toStdString();
        }
    }
    EXPECT_EQ(Saved(*document), "1234");
}

TEST_F(SdkPageOperationsTest, CreatingAtTheStartRenumbersTheOldPagesAfterTheScope)
{
    auto document = Numbered(3);
    auto old = document->GetPages();
    std::vector<std::string> events;
    std::vector<Kestrova::Shared::Types::Framework::EventConnection> connections;
    // The handler reads the number when the event comes, not when it subscribes. It therefore
    // shows whether a page already has its new number by the time it is told.
    for (const auto& page : old)
        connections.push_back(page->LayoutChanged.Subscribe([&events, page](const std::shared_ptr<IPage>&) {
            events.push_back("page" + std::to_string(page->PageNumber()));
        }));
    connections.push_back(document->DocLayoutModified.Subscribe([&] { events.push_back("doc"); }));
    document->CreatePages(PagesAddArgs(1, 1, PaperSize(UDouble(300), UDouble(400)), ColorComponents(0x80FF0000u), {},
                                       std::nullopt));
    // Old pages 1 to 3 report as 2 to 4, in page order, and the document follows last. The new
    // page was not there to subscribe to, so no page1 appears.
    EXPECT_EQ(events, (std::vector<std::string>{"page2", "page3", "page4", "doc"}));
    EXPECT_EQ(Numbers(*document), (std::vector<std::uint32_t>{1, 2, 3, 4}));
    EXPECT_EQ(document->GetPage(1)->Bounds(), Kestrova::Shared::Types::Geometry::Rectangle2D(0, 0, 300, 400));
    // The old first page keeps its object and just gets a new number, so references held by
    // callers stay valid.
    EXPECT_EQ(document->GetPage(2), old[0]);
    // Three digits for four pages: the new page comes first and has no text.
    EXPECT_EQ(Saved(*document), "123");
}

TEST_F(SdkPageOperationsTest, DeletingKeepsTheOtherPagesInOrder)
{
    auto document = Numbered(5);
    auto pages = document->GetPages();
    // Both numbers refer to the order before the call. Deleting 2 and then counting again to 4
    // would remove old page 5 and leave 134 instead of 135.
    document->DeletePages(PagesDeleteArgs({2, 4}));
    EXPECT_EQ(Numbers(*document), (std::vector<std::uint32_t>{1, 2, 3}));
    EXPECT_EQ(pages[4]->PageNumber(), 3u);
    EXPECT_EQ(Saved(*document), "135");
    // Subscribed after the first deletion, so just the empty request that follows could set the
    // flag.
    bool raised = false;
    auto connection = document->DocLayoutModified.Subscribe([&] { raised = true; });
    document->DeletePages(PagesDeleteArgs({}));
    EXPECT_FALSE(raised);
}

TEST_F(SdkPageOperationsTest, ReorderedPagesKeepTheirObjectsWhichFollowTheirEnginePages)
{
    auto document = Numbered(4);
    // Pages 2 and 4 were never asked for: they are made afresh.
    const auto first = document->GetPage(1);
    const auto third = document->GetPage(3);
    std::vector<std::uint32_t> told;
    const auto connection = third->LayoutChanged.Subscribe([&](const auto& page) { told.push_back(page->PageNumber()); });
    // The second list names the old page for each position: old 3 comes first, then 1, 4 and 2.
    // Objects obtained earlier must move along with their pages.
    document->ReorderPages(PagesReorderArgs({1, 2, 3, 4}, {3, 1, 4, 2}));
    EXPECT_EQ(document->GetPage(1), third);
    EXPECT_EQ(document->GetPage(2), first);
    // Told a single time, and already with its new number 1.
    EXPECT_EQ(told, (std::vector<std::uint32_t>{1}));
    EXPECT_EQ(Numbers(*document), (std::vector<std::uint32_t>{1, 2, 3, 4}));
    // Turning a kept object turns the page it now stands for.
    {
        // The lock is taken here because Rotate is called on the page itself and not through the
        // document. The block ends before the document is saved.
        auto scope = document->GetWriteLock();
        std::dynamic_pointer_cast<Kestrova::Sdk::SdkPage>(third)->Rotate(PageRotation::Clockwise90, Direction::Clockwise,
                                                                        false);
    }
    EXPECT_EQ(Saved(*document), "3142");
    auto saved = OpenFile(PathOf("saved-1.pdf"), true);
    ASSERT_TRUE(saved);
    // The turn was made through the object that used to be page 3. Finding it on page 1 of the
    // file proves that the object follows its page and not its old position.
    EXPECT_EQ(saved->GetPage(1)->Rotation(), PageRotation::Clockwise90);
    EXPECT_EQ(saved->GetPage(2)->Rotation(), PageRotation::None);
}

TEST_F(SdkPageOperationsTest, DeletingTellsThePagesThatTookALowerNumber)
{
    auto document = Numbered(4);
    std::vector<std::string> told;
    std::vector<Kestrova::Shared::Types::Framework::EventConnection> connections;
    // The old number is copied when subscribing and the new one is read when the event comes, so
    // an entry shows both.
    for (const auto& page : document->GetPages())
        connections.push_back(page->LayoutChanged.Subscribe(
            [&told, was = page->PageNumber()](const auto& now) {
                told.push_back(std::to_string(was) + "->" + std::to_string(now->PageNumber()));
            }));
    document->DeletePages(PagesDeleteArgs({2}));
    // Page 1 keeps its number and hears nothing, and neither does the deleted page 2.
    EXPECT_EQ(told, (std::vector<std::string>{"3->2", "4->3"}));
    EXPECT_EQ(Saved(*document), "134");
}

TEST_F(SdkPageOperationsTest, DuplicatesAndImportsKeepTheListedOrder)
{
    auto document = Numbered(5);
    // The copies go in front of page 1. The saved text begins with 35, so they stand in ascending
    // order although the list says 5, 3.
    document->DuplicatePages(PagesDuplicateArgs({5, 3}, 1));
    EXPECT_EQ(Saved(*document), "3512345");
    auto source = Numbered(4, "source.pdf");
    auto target = Numbered(2, "target.pdf");
    // Inserts three pages at position 2. The saved text reads 1, then 1, 3, 4 from the source,
    // then the target's own 2, so here too the pages arrive in ascending order.
    target->ImportPages(PagesImportArgs(2, 3, {4, 1, 3}, source));
    EXPECT_EQ(Saved(*target), "11342");
    EXPECT_EQ(Numbers(*target), (std::vector<std::uint32_t>{1, 2, 3, 4, 5}));
}

// The numbers 0 and 7 lie outside the two pages and are passed over without an exception, unlike
// in DeletePages, which refuses a page past the end.
TEST_F(SdkPageOperationsTest, RotationsSkipPagesOutsideTheDocument)
{
    auto document = Numbered(2);
    int raised = 0;
    auto connection = document->DocLayoutModified.Subscribe([&] { ++raised; });
    document->RotatePages(PagesRotateArgs({0, 2, 7}, PageRotation::Clockwise90, Direction::CounterClockwise));
    EXPECT_EQ(raised, 1);
    // A quarter turn counterclockwise from none is stored as 270 degrees clockwise.
    EXPECT_EQ(document->GetPage(2)->Rotation(), PageRotation::Clockwise270);
    EXPECT_EQ(document->GetPage(1)->Rotation(), PageRotation::None);
}

} // namespace

} // namespace sdk_page_operations_test
