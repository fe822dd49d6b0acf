#pragma once

#include <QString>

#include <memory>

namespace Kestrova::Concepts::FileManagement {

class MonitoredFolderItem;

// Which face a folder listing's row takes: the file face for a file item,
// the folder face for anything else (folders, or no item at all). The row
// names it in its "template" role.
class MonitoredFolderItemTemplateSelector
{
public:
    enum class Template { FolderTemplate, FileTemplate };

    static Template SelectTemplateCore(const MonitoredFolderItem* item);
    static Template SelectTemplateCore(const std::shared_ptr<MonitoredFolderItem>& item)
    {
        return SelectTemplateCore(item.get());
    }
    static QString TemplateName(Template chosen);
};

} // namespace Kestrova::Concepts::FileManagement
