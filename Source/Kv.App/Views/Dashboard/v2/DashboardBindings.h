#pragma once

#include "Kv.Shared.Foundation/Qml/BindingTable.h"

#include <QImage>
#include <QString>

#include <memory>

namespace Kestrova::Views::Dashboard::v2 {
class DashboardViewModel;
}
namespace Kestrova::Views::Dashboard::v2::Files {
class FileViewItem;
class IDashboardFileModel;
} // namespace Kestrova::Views::Dashboard::v2::Files
namespace Kestrova::Views::Dashboard::v2::Tags {
class Tag;
}

namespace Kestrova::Views::Dashboard::v2 {

// What the home screen's markup binds of its models, which keep no table of
// their own. Hand the result to a ViewModelBridge.
namespace DashboardBindings {

Shared::Foundation::Qml::BoundViewModel Bind(std::shared_ptr<DashboardViewModel> viewModel);
Shared::Foundation::Qml::BoundViewModel Bind(std::shared_ptr<Files::FileViewItem> item);
// What a grid tile shows of a file item, and nothing more.
Shared::Foundation::Qml::BoundViewModel BindTile(std::shared_ptr<Files::FileViewItem> item);
// What a row of the list layout shows of a file item, and nothing more.
Shared::Foundation::Qml::BoundViewModel BindListRow(std::shared_ptr<Files::FileViewItem> item);
Shared::Foundation::Qml::BoundViewModel Bind(std::shared_ptr<Files::IDashboardFileModel> file);
Shared::Foundation::Qml::BoundViewModel Bind(std::shared_ptr<Tags::Tag> tag);

} // namespace DashboardBindings

} // namespace Kestrova::Views::Dashboard::v2
