#pragma once

#include <memory>

namespace Kestrova::Views::Dashboard::v2::Files {

class DashboardOnlineFileModel;
class FileViewItem;

// The screen that shows a cloud document's tag panel: the item selects
// itself there, then asks for the panel.
class ITagPanelHost
{
public:
    virtual ~ITagPanelHost() = default;
    virtual void SelectFileForTags(const std::shared_ptr<FileViewItem>& item) = 0;
    virtual void ShowFileTagsDetail(const std::shared_ptr<DashboardOnlineFileModel>& document) = 0;
};

} // namespace Kestrova::Views::Dashboard::v2::Files
