/*
 * Draws the ruled lines of page overlays on demand, keeps them per paper size and mode, and
 * recognises an overlay from the texts of its paths. Recognition walks the modes and gets each
 * pattern through the same cache, so the first search for a size may draw many overlays and later
 * ones reuse them. The empty pattern stands for nothing drawn, so callers get a list and not a
 * null pointer.
 */
#include "Kv.DataModel/Services/PagePatterns/PageRuledLinePatternCache.h"

#include "Kv.Shared.Document/DocumentExtensions.h"
#include "Kv.Shared.Document/Geometry/Elements/Path2D.h"
#include "Kv.Shared.Document/Geometry/Graphics/IVectorGraphic.h"

namespace Kestrova::Services {

using Shared::Document::Enumerations::PageOverlayMode;
using Shared::Document::Geometry::Elements::Path2D;

namespace {

// The recogniser tries the modes in this order.
constexpr int LastMode = static_cast<int>(PageOverlayMode::BlankStaveSheet);

} // namespace

const RuledLinePattern& PageRuledLinePatternCache::DefaultRuledLinePattern()
{
    static const RuledLinePattern empty = std::make_shared<const RuledLinePattern::element_type>();
    return empty;
}

RuledLinePattern PageRuledLinePatternCache::GetPattern(const PaperSize& size, PageOverlayMode mode)
{
    auto bySize = std::find_if(_patterns.begin(), _patterns.end(), [&](const auto& entry) { return entry.first == size; });
    if (bySize == _patterns.end()) {
        // Adding an entry may move the vector's storage, so the iterator is taken again
        // afterwards.
        _patterns.emplace_back(size, std::map<PageOverlayMode, RuledLinePattern>{});
        bySize = std::prev(_patterns.end());
    }
    auto& byMode = bySize->second;
    if (const auto found = byMode.find(mode); found != byMode.end())
        return found->second;

    RuledLinePattern pattern = DefaultRuledLinePattern();
    if (const auto graphic = Shared::Document::DocumentExtensions::CreateGraphic(mode, size)) {
        auto drawn = graphic->Draw();
        if (!drawn.isEmpty())
            pattern = std::make_shared<const RuledLinePattern::element_type>(std::move(drawn));
    }
    // An overlay without a graphic or with an empty drawing is stored too, as the empty pattern,
    // so it is not tried again.
    byMode.emplace(mode, pattern);
    return pattern;
}

std::pair<PageOverlayMode, RuledLinePattern> PageRuledLinePatternCache::FindPatternByMiniLanguage(
    const PaperSize& size, const QStringList& pathTexts, double tolerance)
{
    const std::pair<PageOverlayMode, RuledLinePattern> none{PageOverlayMode::None, DefaultRuledLinePattern()};
    // Written as a negation so that a NaN tolerance is refused along with zero and negative ones.
    if (pathTexts.isEmpty() || !(tolerance > 0))
        return none;
    for (const QString& text : pathTexts) {
        if (text.trimmed().isEmpty())
            return none;
    }
    // The first matching mode wins, so the numeric order of the enumeration decides between
    // similar overlays. A mode numbered above LastMode is not tried.
    for (int value = 0; value <= LastMode; ++value) {
        const auto mode = static_cast<PageOverlayMode>(value);
        const RuledLinePattern pattern = GetPattern(size, mode);
        if (pattern->isEmpty() || pattern->size() != pathTexts.size())
            continue;
        bool matches = true;
        for (qsizetype i = 0; matches && i < pattern->size(); ++i) {
            const auto path = std::dynamic_pointer_cast<Path2D>(pattern->at(i));
            // An element that is no path, or has no data, gives an empty text and rules the
            // overlay out.
            const QString drawn = path && path->Data() ? path->Data()->Abbreviation() : QString();
            matches = !drawn.isEmpty() && MatchesWithin(drawn, pathTexts[i], tolerance);
        }
        if (matches)
            return {mode, pattern};
    }
    return none;
}

bool PageRuledLinePatternCache::MatchesWithin(const QString& a, const QString& b, double tolerance)
{
    if (a.size() != b.size() || a.isEmpty())
        return false;
    qsizetype differing = 0;
    for (qsizetype i = 0; i < a.size(); ++i)
        differing += a[i] != b[i] ? 1 : 0;
    // With a tolerance of 0.05, 3 differing characters in 100 match (0.03), while 5 in 100 do not,
    // as the limit itself is excluded.
    return static_cast<double>(differing) / static_cast<double>(a.size()) < tolerance;
}

} // namespace Kestrova::Services
