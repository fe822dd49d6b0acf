/*
 * Checks which annotations and pages the search queries return, in what order, and when their
 * conditions run. The annotation tests walk one shared page of eight annotations whose ids are
 * their positions, so an expected list shows selection and order at once. The page tests narrow a
 * small document in memory, and the last test splits the text around a search hit.
 */
#include "Kv.Shared.Document/AnnotationQuery.h"
#include "Kv.Shared.Document/DocumentSearchResult.h"
#include "Kv.Shared.Document/PageSearchQuery.h"
#include "Kv.Shared.Document/PagesRotateArgs.h"

#include "KvTesting/Document/MemoryDocument.h"
#include "KvTesting/Document/MemoryKinds.h"

#include <gtest/gtest.h>

namespace Kestrova::Shared::Document {
namespace annotation_query_test {

namespace {

using Annotations::AnnotationType;
using Testing::Document::CreateMemoryAnnotation;
using Types::Geometry::Rectangle2D;
using AnnotationPtr = AnnotationQuery::AnnotationPtr;

// A page's annotations in index order and the same by type.
struct Page
{
    explicit Page(std::initializer_list<AnnotationType> types)
    {
        double x = 0;
        for (const auto type : types) {
            auto annotation = CreateMemoryAnnotation(type);
            // The id is taken before the append, so the first annotation is "0" and each id equals
            // its index in the list.
            annotation->SetId(QString::number(all.size()));
            annotation->SetBounds(Rectangle2D(x, 0, x + 10, 10));
            // Boxes are 10 wide on a pitch of 20, so annotation n covers x from 20n to 20n + 10
            // and none of them touch.
            x += 20;
            all.append(annotation);
            byType[type].append(annotation);
        }
    }
    QStringList Run(const AnnotationQuery& query, bool indexed) const
    {
        QStringList ids;
        for (const auto& annotation : query.Run(all, indexed ? std::optional(byType) : std::nullopt))
            ids.append(annotation->Id());
        return ids;
    }

    QList<AnnotationPtr> all;
    AnnotationQuery::ByType byType;
};

// Ids by position: 0 ellipse, 1 text box, 2 rectangle, 3 highlight, 4 line, 5 check box, 6
// rectangle, 7 link.
const Page Mixed{AnnotationType::Ellipse,        AnnotationType::WidgetTextBox, AnnotationType::Rectangle,
                 AnnotationType::TextHighlight,  AnnotationType::Line,          AnnotationType::WidgetCheckBox,
                 AnnotationType::Rectangle,      AnnotationType::Link};

TEST(AnnotationQueryTest, AnIndexGroupsByTheTypeListUnlessTheOrderIsKept)
{
    struct Case
    {
        const char* name;
        std::function<void(AnnotationQuery&)> configure;
        bool indexed;
        QStringList ids;
    };
    const Case cases[] = {
        {"markups by type", [](AnnotationQuery& q) { q.IsAppliedToMarkupAnnotations(); }, true, {"2", "6", "0", "4", "3"}},
        {"markups in page order", [](AnnotationQuery& q) { q.IsAppliedToMarkupAnnotations(); }, false, {"0", "2", "3", "4", "6"}},
        {"widgets in page order",
         [](AnnotationQuery& q) {
             q.IsAppliedToWidgetAnnotations();
             q.SetPreserveAnnotationsOrder(true);
         },
         true,
         {"1", "5"}},
        {"a type the index lacks", [](AnnotationQuery& q) { q.DoFilterForAnnotationTypes({AnnotationType::Path, AnnotationType::Link}); }, true, {"7"}},
        {"text review excluded", [](AnnotationQuery& q) { q.IsExcludesTextReviewAnnotations(); }, false, {"0", "1", "2", "4", "5", "6", "7"}},
        {"nothing at all",
         [](AnnotationQuery& q) {
             // Switching annotations off wins even though a type filter is set afterwards.
             q.SetIncludeAnnotations(false);
             q.IsAppliedToMarkupAnnotations();
         },
         true,
         {}},
        {"under a point", [](AnnotationQuery& q) { q.DoHitTest(Types::Geometry::Point2D(45, 5)); }, false, {"2"}},
        {"inside a rectangle", [](AnnotationQuery& q) { q.DoInsideRectangleTest(Rectangle2D(0, 0, 30, 10)); }, false, {"0", "1"}},
        {"meeting a rectangle", [](AnnotationQuery& q) { q.DoIntersectRectangleTest(Rectangle2D(25, 5, 41, 6)); }, false, {"1", "2"}},
        {"types then a predicate", [](AnnotationQuery& q) { q.DoFilterForAnnotationTypes({AnnotationType::Rectangle}); }, true, {"2", "6"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        AnnotationQuery query;
        c.configure(query);
        EXPECT_EQ(Mixed.Run(query, c.indexed), c.ids);
    }
}

TEST(AnnotationQueryTest, APredicateRunsAfterTheOtherConditionsOnlyForWhatPassedThem)
{
    int asked = 0;
    AnnotationQuery query([&](const AnnotationPtr& annotation) {
        ++asked;
        return annotation->Id() != QStringLiteral("6");
    });
    query.DoFilterForAnnotationTypes({AnnotationType::Rectangle});
    EXPECT_EQ(Mixed.Run(query, false), (QStringList{"2"}));
    // Only the two rectangles reach the predicate, which then turns down number 6. A count of 8
    // would mean that it ran ahead of the type filter.
    EXPECT_EQ(asked, 2);
}

TEST(AnnotationQueryTest, NothingRunsBeforeTheResultIsWalkedAndTheQueryMayGoFirst)
{
    int asked = 0;
    // The query is destroyed when this lambda returns, so the result has to hold its own hold on
    // the conditions. The counter lives in the test and outlasts both.
    auto results = [&] {
        AnnotationQuery query([&](const AnnotationPtr&) {
            ++asked;
            return true;
        });
        return query.Run(Mixed.all);
    }();
    // Run by itself must not call the predicate; the eight calls happen during the walk below.
    EXPECT_EQ(asked, 0);
    int count = 0;
    for (const auto& annotation : results) {
        EXPECT_TRUE(annotation);
        ++count;
    }
    EXPECT_EQ(count, 8);
    EXPECT_EQ(asked, 8);
}

TEST(PageSearchQueryTest, EachConditionNarrowsThePages)
{
    const auto document = Testing::Document::MemoryDocument::Create(
        {Rectangle2D(0, 0, 612, 792), Rectangle2D(0, 0, 792, 612), Rectangle2D(0, 0, 612, 792)});
    document->Seed(3, CreateMemoryAnnotation(AnnotationType::Rectangle));
    // Page 1 is turned so that size and rotation can be told apart: its own size stays 612 by 792.
    document->RotatePages({{1}, PageRotation::Clockwise90, Types::Geometry::Enumerations::RotationDirection::Clockwise});
    const auto numbers = [&](const PageSearchQuery& query) {
        QList<std::uint32_t> found;
        for (const auto& page : document->SearchPages(query))
            found.append(page->PageNumber());
        return found;
    };

    PageSearchQuery portrait;
    portrait.PaperSize(PaperSize(Types::Numerics::UDouble(612), Types::Numerics::UDouble(792)));
    // Page 1 still matches despite its rotation, and page 2, whose own size is 792 by 612, does
    // not. The size condition thus looks at the unrotated page.
    EXPECT_EQ(numbers(portrait), (QList<std::uint32_t>{1, 3}));
    // Added to the same query, so both conditions apply and the turned page 1 drops out.
    portrait.Rotation(PageRotation::None);
    EXPECT_EQ(numbers(portrait), (QList<std::uint32_t>{3}));
    PageSearchQuery annotated;
    annotated.HasAnnotations();
    EXPECT_EQ(numbers(annotated), (QList<std::uint32_t>{3}));
    // Replaces the earlier HasAnnotations; if both conditions applied, no page could match.
    annotated.HasNoAnnotations();
    EXPECT_FALSE(annotated.IsAnyAnnotations());
    EXPECT_EQ(numbers(annotated), (QList<std::uint32_t>{1, 2}));
    const PageSearchQuery even([](const PageSearchQuery::PagePtr& page) { return page->PageNumber() % 2 == 0; });
    EXPECT_EQ(numbers(even), (QList<std::uint32_t>{2}));
}

TEST(DocumentSearchResultTest, TheResultSetSplitsTheTextAroundTheFirstMatch)
{
    struct Case
    {
        const char* ambient;
        const char* result;
        std::array<QString, 3> parts;
    };
    // When the surrounding text is empty or lacks the result, the result stands alone in the
    // middle part. The search is case-sensitive: in "Quick quick" the match starts at index 6, and
    // the capitalised word goes to the part before it.
    const Case cases[] = {
        {"the quick fox", "quick", {"the ", "quick", " fox"}},
        {"", "quick", {"", "quick", ""}},
        {"a slow fox", "quick", {"", "quick", ""}},
        {"Quick quick", "quick", {"Quick ", "quick", ""}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.ambient);
        DocumentSearchResult result;
        result.AmbientContent = QString::fromUtf8(c.ambient);
        result.Result = QString::fromUtf8(c.result);
        EXPECT_EQ(result.ExtractResultSet(), c.parts);
    }
}

} // namespace

} // namespace annotation_query_test
} // namespace Kestrova::Shared::Document
