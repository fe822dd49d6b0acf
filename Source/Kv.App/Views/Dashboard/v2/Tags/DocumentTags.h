#pragma once

#include <QSet>
#include <QString>

namespace Kestrova::Views::Dashboard::v2::Tags {

// The tag names of one cloud document.
struct DocumentTags
{
    QString DocumentId;
    QSet<QString> Tags;
};

} // namespace Kestrova::Views::Dashboard::v2::Tags
