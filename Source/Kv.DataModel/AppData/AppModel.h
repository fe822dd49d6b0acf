#pragma once

#include "Kv.Shared.Canvas.Tools.Model/KvPdfTool.h"
#include "Kv.Shared.Types/Collections/ReadOnlyObservableCollection.h"

#include <memory>
#include <vector>

namespace Kestrova::AppData::User {
class AppUserState;
}
namespace Kestrova::AppData::Window {
class AppModelWindows;
}

namespace Kestrova::AppData {

class IAppModelApp;

// The tools part of the state model: the favourite and radial tools, the
// favourite colours and the built-in tool lists. Used on the UI thread.
class IToolsState
{
public:
    using KvPdfTool = Shared::Canvas::Tools::Model::KvPdfTool;
    using KvPdfToolType = Shared::Canvas::Tools::Model::KvPdfToolType;
    using ColorComponents = Shared::Types::Color::ColorComponents;
    using ToolPointer = std::shared_ptr<KvPdfTool>;
    using ToolList = std::vector<ToolPointer>;

    virtual ~IToolsState() = default;
    virtual const Shared::Types::Collections::ReadOnlyObservableCollection<ToolPointer>& FavouriteTools() const = 0;
    // Null before the first SetRadialTools.
    virtual const std::shared_ptr<const ToolList>& RadialTools() const = 0;
    virtual const Shared::Types::Collections::ReadOnlyObservableCollection<ColorComponents>& FavouriteColours() const = 0;
    virtual const ToolList& AllTools() const = 0;
    virtual const ToolList& StaticTools() const = 0;
    // The same colours for every kind.
    virtual const Shared::Types::Collections::ReadOnlyObservableCollection<ColorComponents>&
    GetFavouriteColours(KvPdfToolType type) const = 0;
    // Throws InvalidOperationException ("Tool already exists in the
    // favorites") for a tool equal to a favourite.
    virtual void AddFavouriteTool(ToolPointer tool) = 0;
    // As AddFavouriteTool; an index at or past the end appends.
    virtual void InsertFavouriteTool(int index, ToolPointer tool) = 0;
    // Removes the first equal favourite; nothing when there is none.
    virtual void RemoveFavoriteTool(const ToolPointer& tool) = 0;
    // Appends each tool, without a duplicate check.
    virtual void SetFavouriteTools(const ToolList& tools) = 0;
    virtual void SetRadialTools(std::shared_ptr<const ToolList> tools) = 0;
};

// The root of the application state model.
class AppModelInstance
{
public:
    // Throws ArgumentNullException naming "appModelApp", "tools",
    // "userState" or "windows".
    AppModelInstance(std::shared_ptr<IAppModelApp> appModelApp, std::shared_ptr<IToolsState> tools,
                     std::shared_ptr<User::AppUserState> userState, std::shared_ptr<Window::AppModelWindows> windows);

    const std::shared_ptr<IAppModelApp>& App() const { return _app; }
    const std::shared_ptr<IToolsState>& Tools() const { return _tools; }
    const std::shared_ptr<User::AppUserState>& User() const { return _user; }
    const std::shared_ptr<Window::AppModelWindows>& Windows() const { return _windows; }

private:
    std::shared_ptr<IAppModelApp> _app;
    std::shared_ptr<IToolsState> _tools;
    std::shared_ptr<User::AppUserState> _user;
    std::shared_ptr<Window::AppModelWindows> _windows;
};

// The root for code without the container; set once at launch.
class AppModel
{
public:
    // Throws ArgumentNullException ("appModelInstance").
    static void Initialise(std::shared_ptr<AppModelInstance> appModelInstance);
    // None before Initialise.
    static std::shared_ptr<AppModelInstance> Instance();
};

} // namespace Kestrova::AppData
