#pragma once

#include "Kv.App/Views/Dashboard/v2/Tags/DocumentTags.h"
#include "Kv.App/Views/Dashboard/v2/Tags/Tag.h"

#include <QList>

namespace Kestrova::Views::Dashboard::v2::Tags {

class TagsExtension
{
public:
    // A source tag whose name the target holds gives that first target tag
    // its count; any other source tag itself joins the target.
    static void AddTags(QList<TagPtr>& target, const QList<TagPtr>& source);
    // One custom tag per name, counting the documents that carry it, in the
    // order the names are first met.
    static QList<TagPtr> CombineAllTagsWithCount(const QList<DocumentTags>& documents);
    // The first tag of that name; null for none.
    static TagPtr Find(const QList<TagPtr>& tags, const QString& name);
};

} // namespace Kestrova::Views::Dashboard::v2::Tags
