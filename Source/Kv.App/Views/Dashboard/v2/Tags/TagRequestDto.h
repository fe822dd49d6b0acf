#pragma once

#include <QByteArray>
#include <QList>
#include <QString>

namespace Kestrova::Views::Dashboard::v2::Tags {

// The body of a tag change: both arrays are always written.
struct TagRequestDto
{
    QList<QString> AddTags;
    QList<QString> RemoveTags;

    // {"addTags":[...],"removeTags":[...]}
    QByteArray ToJson() const;
};

} // namespace Kestrova::Views::Dashboard::v2::Tags
