#pragma once

#include "Kv.Shared.Document/Enumerations/Enums.h"
#include "Kv.Shared.Document/Geometry/Elements/IVectorElement2D.h"
#include "Kv.Shared.Document/PaperSize.h"

#include <QList>
#include <QStringList>

#include <map>
#include <memory>
#include <utility>
#include <vector>

namespace Kestrova::Services {

// The drawn elements of a page overlay; shared, never changed.
using RuledLinePattern = std::shared_ptr<const QList<std::shared_ptr<Shared::Document::Geometry::Elements::IVectorElement2D>>>;

class IPageRuledLinePatternCache
{
public:
    using PageOverlayMode = Shared::Document::Enumerations::PageOverlayMode;
    using PaperSize = Shared::Document::PaperSize;

    virtual ~IPageRuledLinePatternCache() = default;
    virtual RuledLinePattern GetPattern(const PaperSize& size, PageOverlayMode mode) = 0;
    // The overlay whose drawn paths match the texts one by one, each within
    // the tolerance (the share of differing characters must stay below it);
    // None and the empty pattern when no overlay matches.
    virtual std::pair<PageOverlayMode, RuledLinePattern> FindPatternByMiniLanguage(const PaperSize& size,
                                                                                   const QStringList& pathTexts,
                                                                                   double tolerance) = 0;
};

// Draws each overlay once per paper size and keeps it. Used on the UI thread.
class PageRuledLinePatternCache final : public IPageRuledLinePatternCache
{
public:
    static const RuledLinePattern& DefaultRuledLinePattern();

    RuledLinePattern GetPattern(const PaperSize& size, PageOverlayMode mode) override;
    std::pair<PageOverlayMode, RuledLinePattern> FindPatternByMiniLanguage(const PaperSize& size,
                                                                           const QStringList& pathTexts,
                                                                           double tolerance) override;

    // Equal lengths, not empty, and fewer differing characters than the
    // tolerance's share of the length.
    static bool MatchesWithin(const QString& a, const QString& b, double tolerance);

private:
    std::vector<std::pair<PaperSize, std::map<PageOverlayMode, RuledLinePattern>>> _patterns;
};

} // namespace Kestrova::Services
