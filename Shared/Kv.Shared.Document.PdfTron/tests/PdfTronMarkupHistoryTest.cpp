// The markup history over small documents, one case per row.
#include "PdfTronAnnotationFixtures.h"

#include "Kv.Shared.Document/Markup/IDocumentMarkup.h"
#include "Kv.Shared.Types/Async/OperationCanceledException.h"

#include <gtest/gtest.h>

namespace pdf_tron_markup_history_test {

namespace {

using namespace PdfTronTest;
using Kestrova::Shared::Document::MarkupHistoryData;
using Kestrova::Shared::Document::MarkupHistoryFilters;

// An empty author or date leaves its key out completely, which is how the cases get anonymous and
// undated markups. The date may be a plain day such as 20260105 or run down to the second; the Z
// makes it UTC.
std::string Markup(const std::string& nm, const std::string& author, const std::string& date,
                   const std::string& subtype = "Square")
{
    std::string dict = "<< /Type /Annot /Subtype /" + subtype + " /NM (" + nm + ") /Rect [0 0 10 10]";
    if (!author.empty())
        dict += " /T (" + author + ")";
    if (!date.empty())
        dict += " /M (D:" + date + "Z)";
    return dict + " >>";
}

// Builds one page per inner list, each page object followed directly by its annotations. With
// three annotations on the first page, that page is object 3, they are 4 to 6, and the second page
// is 7.
std::string Pages(const std::vector<std::vector<std::string>>& pages)
{
    std::vector<std::string> objects = {"<< /Type /Catalog /Pages 2 0 R >>", ""};
    std::string kids;
    std::vector<std::string> pageObjects;
    for (const auto& annots : pages) {
        objects.emplace_back();
        // The place is remembered as an index because the pushes below may reallocate the vector
        // and would invalidate a reference. The object number is this index plus one.
        const std::size_t pageIndex = objects.size() - 1;
        kids += std::to_string(pageIndex + 1) + " 0 R ";
        std::string refs;
        for (const std::string& annot : annots) {
            objects.push_back(annot);
            refs += std::to_string(objects.size()) + " 0 R ";
        }
        objects[pageIndex] = "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 612 792] /Annots [" + refs + "] >>";
    }
    // The page tree root is filled in last, since /Kids and /Count are known only after the loop.
    objects[1] = "<< /Type /Pages /Kids [" + kids + "] /Count " + std::to_string(pages.size()) + " >>";
    return kit_test::pdf_of_objects(objects);
}

// Noon is deliberate for the date cases: a filter comparing exact times would drop a markup at
// midnight on the first day or late on the last, so those rows pass only if whole days are used.
QDateTime Day(int year, int month, int day)
{
    return QDateTime(QDate(year, month, day), QTime(12, 0), Qt::UTC);
}

struct Row {
    std::uint32_t page;
    // Counts the page's markups whether or not they pass the filter, apart from links and popups.
    std::uint32_t count;
    QString mostRecent;
};

struct HistoryCase {
    const char* name;
    std::vector<std::vector<std::string>> pages;
    MarkupHistoryFilters filters;
    std::vector<Row> rows;
    std::vector<QString> authors;
};

TEST(PdfTronMarkupHistory, FiltersCountsAndTheMostRecentMarkup)
{
    // Filters choose the most recent markup but do not lower the count: in the first row Bo's is
    // the oldest of three, yet it is reported with a count of 3. Authors are gathered before
    // filtering, so a page left out still contributes Cy and Dee. The filter values are author,
    // pages and two dates. With 3 and 1 January given in reverse, b at 23:59:59 on the 3rd is
    // inside, c just after midnight on the 4th is not, and the undated d still counts towards 4.
    const HistoryCase cases[] = {
        {"one of three passes the author filter",
         {{Markup("a", "Ana", "20260105"), Markup("b", "Bo", "20260101"), Markup("c", "Cy", "20260107")}},
         {QStringLiteral("Bo"), {}, {}, {}},
         {{1, 3, "b"}},
         {"Ana", "Bo", "Cy"}},
        {"a page whose markups all fail is left out, its authors kept",
         {{Markup("a", "Bo", "20260101")}, {Markup("b", "Cy", "20260101"), Markup("c", "Dee", "20260102")}},
         {QStringLiteral("Bo"), {}, {}, {}},
         {{1, 1, "a"}},
         {"Bo", "Cy", "Dee"}},
        {"a tie goes to the lower index",
         {{Markup("a", "", "20260101"), Markup("b", "", "20260103"), Markup("c", "", "20260103")}},
         {},
         {{1, 3, "b"}},
         {}},
        {"an undated first markup gives way to a later dated one",
         {{Markup("a", "", ""), Markup("b", "", "20260101")}},
         {},
         {{1, 2, "b"}},
         {}},
        {"an undated markup after a dated one does not replace it",
         {{Markup("a", "", "20260101"), Markup("b", "", "")}},
         {},
         {{1, 2, "a"}},
         {}},
        {"a start date alone does not filter",
         {{Markup("a", "", "20200101"), Markup("b", "", "")}},
         {{}, {}, Day(2026, 1, 1), {}},
         {{1, 2, "a"}},
         {}},
        {"dates in either order, both whole days included",
         {{Markup("a", "", "20260101000000"), Markup("b", "", "20260103235959"), Markup("c", "", "20260104000001"),
           Markup("d", "", "")}},
         {{}, {}, Day(2026, 1, 3), Day(2026, 1, 1)},
         {{1, 4, "b"}},
         {}},
        {"the page filter, links and popups not counted",
         {{Markup("a", "", "")},
          {Markup("l", "", "", "Link"), Markup("b", "", ""), Markup("p", "", "", "Popup")}},
         {{}, {2}, {}, {}},
         {{2, 1, "b"}},
         {}},
        {"a markup without author passes the author filter",
         {{Markup("a", "", "20260101"), Markup("b", "Ana", "20260102")}},
         {QStringLiteral("Bo"), {}, {}, {}},
         {{1, 2, "a"}},
         {"Ana"}},
    };
    for (const HistoryCase& c : cases) {
        SCOPED_TRACE(c.name);
        const auto document = DocumentOf(Pages(c.pages));
        const MarkupHistoryData history = Wait(document->GetMarkupHistory(c.filters, {}));
        // This has to be an ASSERT, because the loop indexes the result by row and would read past
        // its end if pages were missing.
        ASSERT_EQ(history.Pages().size(), static_cast<qsizetype>(c.rows.size()));
        for (std::size_t i = 0; i < c.rows.size(); ++i) {
            const auto& page = history.Pages()[static_cast<qsizetype>(i)];
            EXPECT_EQ(page.PageNumber(), c.rows[i].page);
            EXPECT_EQ(page.MarkupCount(), c.rows[i].count);
            // Checked before the Id is read through it; a listed page must always name a markup.
            ASSERT_TRUE(page.MostRecentMarkup());
            EXPECT_EQ(page.MostRecentMarkup()->Id(), c.rows[i].mostRecent);
        }
        // Comparing as vectors makes the order of the authors and any duplicates count, not just
        // which names occur.
        EXPECT_EQ(std::vector<QString>(history.Authors().begin(), history.Authors().end()), c.authors);
    }
}

TEST(PdfTronMarkupHistory, CancellationIsPassedOnUnlogged)
{
    const auto document = DocumentOf(Pages({{Markup("a", "Ana", "")}}));
    std::stop_source stop;
    // The stop is requested before the call, so the history is cancelled from the start and the
    // outcome does not depend on timing.
    stop.request_stop();
    // Opened before the call so that anything logged during it would be caught; cancellation must
    // reach the caller as an exception and leave no entry.
    ScopedLog log;
    EXPECT_THROW(Wait(document->GetMarkupHistory({}, stop.get_token())),
                 Kestrova::Shared::Types::Async::OperationCanceledException);
    EXPECT_TRUE(log->Entries().empty());
}

TEST(PdfTronMarkupHistory, ADisposedDocumentHasAnEmptyHistory)
{
    const auto document = DocumentOf(Pages({{Markup("a", "Ana", "")}}));
    // The document does contain a markup by Ana, so the empty result comes from disposing it. The
    // call still completes normally instead of throwing.
    document->Dispose();
    const MarkupHistoryData history = Wait(document->GetMarkupHistory({}, {}));
    EXPECT_TRUE(history.Pages().isEmpty());
    EXPECT_TRUE(history.Authors().empty());
}

} // namespace

} // namespace pdf_tron_markup_history_test
