#pragma once

#include "Kv.Shared.Foundation/Qml/BindingTable.h"

#include <memory>

namespace Kestrova::Views::Workspace::Chrome {

class DocumentActionViewItem;
class ProfileViewItem;
class TitleBarViewItem;
class TitleBarViewModel;

// What the title bar's markup binds of its models, which keep no table of
// their own.
namespace TitleBarBindings {

Shared::Foundation::Qml::BoundViewModel Bind(std::shared_ptr<TitleBarViewModel> viewModel);
Shared::Foundation::Qml::BoundViewModel Bind(std::shared_ptr<TitleBarViewItem> tab);
Shared::Foundation::Qml::BoundViewModel Bind(std::shared_ptr<DocumentActionViewItem> actions);
Shared::Foundation::Qml::BoundViewModel Bind(std::shared_ptr<ProfileViewItem> profile);

} // namespace TitleBarBindings

} // namespace Kestrova::Views::Workspace::Chrome
