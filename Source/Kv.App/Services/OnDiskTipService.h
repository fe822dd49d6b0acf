#pragma once

#include "Kv.App/Services/ITipService.h"

#include <functional>

namespace Kestrova::Services {

// Tips from the application's texts, "KVPDFTip1" and on; a missing text
// gives an empty tip with its number.
class OnDiskTipService final : public ITipService
{
public:
    static inline const QString TipWellFormedKey = QStringLiteral("KVPDFTip");
    static constexpr int NumberOfTips = 16;

    // Draws a number in [low, high); without one the system's generator.
    using Draw = std::function<int(int low, int high)>;
    explicit OnDiskTipService(Draw draw = {});

    QCoro::Task<void> Initialize() override;
    // The draw's upper bound is the tip count itself, so the last tip is never drawn.
    TipResult GetRandomTip() override;

private:
    int _numberOfTips = 0;
    Draw _random;
};

} // namespace Kestrova::Services
