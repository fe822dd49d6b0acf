/*
 * Checks a cache that draws ruled-line patterns per paper size and overlay mode, and its reverse
 * search, which finds the mode from the path texts of a page. The search tests feed the texts of a
 * cached pattern back in, exact or with one spoiled. The tolerance is the share of characters that
 * may differ.
 */
#include "Kv.DataModel/Services/PagePatterns/PageRuledLinePatternCache.h"

#include "Kv.Shared.Document/Geometry/Elements/Path2D.h"

#include <gtest/gtest.h>

namespace Kestrova::Services {
namespace page_ruled_line_pattern_cache_test {

namespace {

using Shared::Document::PaperSize;
using Shared::Document::Enumerations::PageOverlayMode;
using Shared::Document::Geometry::Elements::Path2D;

// Gives one text per element, in order. An element that is no path, or has no data, adds a null
// string instead of being skipped, so positions stay aligned with the pattern.
QStringList PathTexts(const RuledLinePattern& pattern)
{
    QStringList texts;
    for (const auto& element : *pattern) {
        const auto path = std::dynamic_pointer_cast<Path2D>(element);
        texts.append(path && path->Data() ? path->Data()->Abbreviation() : QString());
    }
    return texts;
}

TEST(PageRuledLinePatternCacheTest, PatternsAreDrawnOncePerSizeAndMode)
{
    PageRuledLinePatternCache cache;
    const auto first = cache.GetPattern(PaperSize::A4(), PageOverlayMode::Notebook);
    ASSERT_FALSE(first->isEmpty());
    EXPECT_EQ(cache.GetPattern(PaperSize::A4(), PageOverlayMode::Notebook), first);
    EXPECT_NE(cache.GetPattern(PaperSize::USLetter(), PageOverlayMode::Notebook), first);
    EXPECT_EQ(cache.GetPattern(PaperSize::A4(), PageOverlayMode::None), PageRuledLinePatternCache::DefaultRuledLinePattern());
}

TEST(PageRuledLinePatternCacheTest, RecognisesAnOverlayByItsPathTexts)
{
    PageRuledLinePatternCache cache;
    const auto notebook = cache.GetPattern(PaperSize::A4(), PageOverlayMode::Notebook);
    const QStringList texts = PathTexts(notebook);
    ASSERT_FALSE(texts.isEmpty());

    const auto found = cache.FindPatternByMiniLanguage(PaperSize::A4(), texts, 0.05);
    EXPECT_EQ(found.first, PageOverlayMode::Notebook);
    EXPECT_EQ(found.second, notebook);

    // Even identical texts fail at zero tolerance, because the share of differences must lie
    // strictly below it and 0 is not below 0.
    const auto none = cache.FindPatternByMiniLanguage(PaperSize::A4(), texts, 0.0);
    EXPECT_EQ(none.first, PageOverlayMode::None);
    EXPECT_EQ(none.second, PageRuledLinePatternCache::DefaultRuledLinePattern());
    EXPECT_EQ(cache.FindPatternByMiniLanguage(PaperSize::A4(), {}, 0.05).first, PageOverlayMode::None);
    QStringList withEmpty = texts;
    // One empty text is enough to spoil the match, although all the others are still exact.
    withEmpty[0] = QString();
    EXPECT_EQ(cache.FindPatternByMiniLanguage(PaperSize::A4(), withEmpty, 0.05).first, PageOverlayMode::None);
}

TEST(PageRuledLinePatternCacheTest, TextsMatchBelowTheToleranceShare)
{
    const QString a(100, QLatin1Char('M'));
    QString b = a;
    // Four of 100 characters differ, a share of 0.04: below 0.05, so it matches, but not below
    // 0.04.
    for (int i : {3, 30, 60, 90})
        b[i] = QLatin1Char('L');
    EXPECT_TRUE(PageRuledLinePatternCache::MatchesWithin(a, b, 0.05));
    EXPECT_FALSE(PageRuledLinePatternCache::MatchesWithin(a, b, 0.04));
    // Texts of different length do not match even at a tolerance of 0.5, and neither do two empty
    // ones.
    EXPECT_FALSE(PageRuledLinePatternCache::MatchesWithin(a, a.left(99), 0.5));
    EXPECT_FALSE(PageRuledLinePatternCache::MatchesWithin(QString(), QString(), 0.5));
}

} // namespace

} // namespace page_ruled_line_pattern_cache_test
} // namespace Kestrova::Services
