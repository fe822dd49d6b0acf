#pragma once

#include "Kv.DataModel/Cloud/Enumerations/Enums.h"
#include "Kv.DataModel/Enumerations/Enums.h"
#include "Kv.Shared.Canvas.Model/Services/Settings/Enums.h"
#include "Kv.Shared.Canvas.Tools.Model/Enums.h"
#include "Kv.Shared.Diagnostics/Guard.h"
#include "Kv.Shared.Document/Enumerations/Enums.h"
#include "Kv.Shared.Document/Enums.h"
#include "Kv.Shared.Types/LazySequence.h"

#include <QString>

#include <ranges>
#include <vector>

namespace Kestrova::Enumerations {

// Usage counters of new documents and opened files, campaign names of tools,
// batching and role permissions. The counter sequences are lazy: an unmapped
// input logs its Warning when the walk reaches it, on every walk.
class EnumerationsExtensions
{
public:
    using CampaignUseCountType = Shared::Canvas::Model::Services::Settings::CampaignUseCountType;
    using CampaignUseCounts = Shared::Types::LazySequence<CampaignUseCountType>;

    // The page size of a new document.
    static CampaignUseCounts GetCampaignUseCountTypes(Shared::Document::PageType pageType);
    // The page template of a new document: the template's counter, then
    // CreateDocumentBlankPageTemplate (also for a template without one).
    static CampaignUseCounts GetCampaignCreateDocumentUseCountTypes(
        Shared::Document::Enumerations::PageOverlayMode pageOverlaymode);
    // A page overlay chosen in an open document: the overlay's counter, then
    // PageOverlay; nothing for an overlay without one.
    static CampaignUseCounts GetCampaignPageOverlayUseCountTypes(
        Shared::Document::Enumerations::PageOverlayMode pageOverlaymode);
    // A document converted from another format.
    static CampaignUseCounts GetCampaignUseCountTypes(SourceDocumentFormatType documentFileType);

    // The campaign name of a tool kind, or the empty text.
    static QString ToCampaignString(Shared::Canvas::Tools::Model::KvPdfToolType type);

    // Consecutive batches of batchSize elements (the last one may be
    // shorter), read from itemsource again on every walk. Throws
    // ArgumentOutOfRangeException ("batchSize") for a size below 1.
    template <std::ranges::input_range R>
    static auto Batch(R itemsource, int batchSize)
    {
        using T = std::ranges::range_value_t<R>;
        Shared::Diagnostics::Guard::IsPositive(batchSize, "batchSize");
        return Shared::Types::LazySequence<std::vector<T>>(
            [itemsource = std::move(itemsource), batchSize] { return Batches(itemsource, batchSize); });
    }

    // Whether role allows the action. An unknown role allows nothing; an
    // unknown action throws ArgumentOutOfRangeException ("permissions").
    static bool HasPermission(Cloud::Enumerations::UserRole role, Cloud::Enumerations::UserPermissions permissions);

private:
    template <typename R>
    static QCoro::Generator<std::vector<std::ranges::range_value_t<R>>> Batches(R source, int batchSize)
    {
        std::vector<std::ranges::range_value_t<R>> batch;
        for (auto&& item : source) {
            batch.push_back(item);
            if (static_cast<int>(batch.size()) == batchSize) {
                co_yield batch;
                batch.clear();
            }
        }
        if (!batch.empty())
            co_yield batch;
    }
};

} // namespace Kestrova::Enumerations
