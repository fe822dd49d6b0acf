#pragma once

#include "Kv.App/Services/ITipService.h"

namespace Kestrova::Services {

// One announcement in place of the tips; it has no number.
class AnnouncementTipService final : public ITipService
{
public:
    static constexpr int AnnouncementNumber = -1;

    QCoro::Task<void> Initialize() override { co_return; }
    TipResult GetRandomTip() override;
};

} // namespace Kestrova::Services
