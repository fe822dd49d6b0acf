#pragma once

namespace Kestrova::Shared::Foundation {
class ICommand;
}

namespace Kestrova::Views::Workspace::Chrome {

// The side bar's side-menu commands as the window's keys reach them.
class ILeftSideBarCommands
{
public:
    virtual ~ILeftSideBarCommands() = default;

    virtual Shared::Foundation::ICommand& ShowBookmarksCommand() = 0;
    virtual Shared::Foundation::ICommand& ShowMarkupCommand() = 0;
    virtual Shared::Foundation::ICommand& ShowSearchCommand() = 0;
};

} // namespace Kestrova::Views::Workspace::Chrome
