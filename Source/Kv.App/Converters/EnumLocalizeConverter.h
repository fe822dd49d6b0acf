#pragma once

#include "Kv.Shared.Services/Localization/Localizer.h"
#include "Kv.Shared.Types/EnumName.h"

#include <QMetaEnum>
#include <QString>

namespace Kestrova::Converters {

// The localized text of an enumeration value: the key is the type's name
// followed by the value's name ("KvPdfToolTypeShapeArrow"); a parameter
// that is not blank goes in front as "/parameter/".
class EnumLocalizeConverter
{
public:
    template <Shared::Types::NamedEnum E>
    static QString Convert(E value, const QString& parameter = {})
    {
        QString key = QString::fromLatin1(QMetaEnum::fromType<E>().enumName()) + Shared::Types::EnumName(value);
        if (!parameter.trimmed().isEmpty())
            key = u'/' + parameter + u'/' + key;
        return Shared::Services::Localization::Localizer::LocalizeByKeyOrDefault(key);
    }
};

} // namespace Kestrova::Converters
