/*
 * Draws a tip number and looks up its localized text, using the count that Initialize sets.
 */
#include "Kv.App/Services/OnDiskTipService.h"

#include "Kv.Shared.Services/Localization/Localizer.h"

#include <QRandomGenerator>

#include <algorithm>

namespace Kestrova::Services {

OnDiskTipService::OnDiskTipService(Draw draw) : _random(std::move(draw))
{
    if (!_random)
        _random = [](int low, int high) { return static_cast<int>(QRandomGenerator::global()->bounded(low, high)); };
}

QCoro::Task<void> OnDiskTipService::Initialize()
{
    _numberOfTips = NumberOfTips;
    co_return;
}

TipResult OnDiskTipService::GetRandomTip()
{
    // With 16 tips the bounds give 1 to 15. Before Initialize the count is 0, the bound becomes 2
    // and the number is 1. The clamp holds a supplied draw to the same range.
    const int high = std::max(_numberOfTips, 2);
    const int number = std::clamp(_random(1, high), 1, high - 1);
    const QString key = QStringLiteral("%1%2").arg(TipWellFormedKey).arg(number);
    QString text = Shared::Services::Localization::Localizer::LocalizeByKeyOrDefault(key);
    if (text == key)
        text.clear();
    return {text, number};
}

} // namespace Kestrova::Services
