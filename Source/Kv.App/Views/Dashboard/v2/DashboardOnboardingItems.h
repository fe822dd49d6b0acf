#pragma once

#include <QList>
#include <QString>
#include <QVariantList>

namespace Kestrova::Views::Dashboard::v2 {

enum class DashboardOnboardingType { Open, Blank, Notebook, MergeDocs, More };

// One start tile: its texts' keys and the home screen's command it runs, by
// that command's bound name.
struct DashboardOnboardingItem
{
    DashboardOnboardingType Type;
    QString TitleKey;
    QString SubtitleKey;
    QString Command;
};

// The five start tiles, in the order they show.
const QList<DashboardOnboardingItem>& DashboardOnboardingItems();
// The tiles as the view reads them: type, localised title and subtitle, command.
QVariantList DashboardOnboardingItemsForView();

} // namespace Kestrova::Views::Dashboard::v2
