/*
 * Maps an item to one of two templates and a template to its name; the null test comes first, so a
 * missing item takes the folder template and is not dereferenced.
 */
#include "Kv.App/Concepts/FileManagement/MonitoredFolderItemTemplateSelector.h"

#include "Kv.App/Concepts/FileManagement/MonitoredFolderItem.h"

namespace Kestrova::Concepts::FileManagement {

MonitoredFolderItemTemplateSelector::Template
MonitoredFolderItemTemplateSelector::SelectTemplateCore(const MonitoredFolderItem* item)
{
    return item && item->Type() == MonitoredFolderItemType::File ? Template::FileTemplate : Template::FolderTemplate;
}

QString MonitoredFolderItemTemplateSelector::TemplateName(Template chosen)
{
    return chosen == Template::FileTemplate ? QStringLiteral("FileTemplate") : QStringLiteral("FolderTemplate");
}

} // namespace Kestrova::Concepts::FileManagement
