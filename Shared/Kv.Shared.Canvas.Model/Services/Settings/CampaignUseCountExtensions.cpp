/*
 * Builds a counter's settings key from the enumerator's name in Qt's meta-object data, so renaming
 * an enumerator also changes the key its count uses.
 */
#include "Kv.Shared.Canvas.Model/Services/Settings/CampaignUseCountExtensions.h"

#include <QMetaEnum>

namespace Kestrova::Shared::Canvas::Model::Services::Settings {

QString CampaignUseCountExtensions::ToCampaignString(CampaignUseCountType type)
{
    const char* name = QMetaEnum::fromType<CampaignUseCountType>().valueToKey(static_cast<int>(type));
    return (name ? QString::fromLatin1(name) : QString::number(static_cast<int>(type))) + QStringLiteral("UseCount");
}

} // namespace Kestrova::Shared::Canvas::Model::Services::Settings
