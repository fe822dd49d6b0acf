/*
 * Answers every request for a random tip with the same localized announcement, numbered -1 to mark
 * it as no tip.
 */
#include "Kv.App/Services/AnnouncementTipService.h"

#include "Kv.Shared.Services/Localization/Localizer.h"

namespace Kestrova::Services {

TipResult AnnouncementTipService::GetRandomTip()
{
    return {Shared::Services::Localization::Localizer::LocalizeByKeyOrDefault(QStringLiteral("KvPdfAnnouncementiOSWeb")),
            AnnouncementNumber};
}

} // namespace Kestrova::Services
