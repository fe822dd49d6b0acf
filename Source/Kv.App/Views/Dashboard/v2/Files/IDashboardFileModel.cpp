#include "Kv.App/Views/Dashboard/v2/Files/IDashboardFileModel.h"

#include <QColor>
#include <QLocale>

namespace Kestrova::Views::Dashboard::v2::Files {

QString IDashboardFileModel::GetShortDateString(const QDateTime& date)
{
    if (!date.isValid())
        return {};
    // The date as written with its offset, not moved into the user's zone.
    const QDate own = date.toOffsetFromUtc(date.offsetFromUtc()).date();
    return QLocale().toString(own, QLocale::ShortFormat);
}

QVariant IDashboardFileModel::GetFill(const QImage& image)
{
    if (image.isNull())
        return QVariant::fromValue(QColor(Qt::white));
    return QVariant::fromValue(image);
}

} // namespace Kestrova::Views::Dashboard::v2::Files
