#pragma once

#include "Kv.App/Converters/IValueConverter.h"
#include "Kv.Shared.Services/Localization/Localizer.h"
#include "Kv.Shared.Types/EnumName.h"

#include <QMetaEnum>
#include <QString>

namespace Kestrova::Converters {

// The localized text of an enumeration value: the key is the type's name
// followed by the value's name ("KvPdfToolTypeShapeArrow"); a parameter
// that is not blank goes in front as "/parameter/". A value without a name
// gives its number ("KvPdfToolType6").
class EnumLocalizeConverter : public IValueConverter
{
public:
    // For bindings: the value must be an enumeration (InvalidCastException
    // otherwise); a parameter that is no text counts as blank.
    QVariant Convert(const QVariant& value, const QVariant& parameter) const override;
    QVariant ConvertBack(const QVariant& value, const QVariant& parameter) const override;
    QVariant Neutral() const override { return QString(); }

    template <Shared::Types::NamedEnum E>
    static QString Convert(E value, const QString& parameter = {})
    {
        return LocalizeKey(QString::fromLatin1(QMetaEnum::fromType<E>().enumName()), Shared::Types::EnumName(value),
                           parameter);
    }

private:
    static QString LocalizeKey(const QString& typeName, const QString& valueName, const QString& parameter)
    {
        QString key = typeName + valueName;
        if (!parameter.trimmed().isEmpty())
            key = u'/' + parameter + u'/' + key;
        return Shared::Services::Localization::Localizer::LocalizeByKeyOrDefault(key);
    }
};

} // namespace Kestrova::Converters
