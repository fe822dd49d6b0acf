/*
 * Holds the favourite tools, the favourite colours and the radial tools, and hands out the first
 * two only as read-only views of its own collections. Changes to the favourites therefore go
 * through the add, insert, remove and set methods, while the radial list is replaced as a whole.
 * The views are members, so a reference to one must not outlive this object.
 */
#pragma once

#include "Kv.DataModel/AppData/AppModel.h"

#include "Kv.Shared.Foundation/NotifyBase2.h"
#include "Kv.Shared.Types/Collections/ObservableCollection.h"
#include "Kv.Shared.Types/Framework/EventConnection.h"

namespace Kestrova::AppData::Settings {
class AppSettings;
}

namespace Kestrova::Services::Tools {

// The favourites start empty and are filled by the tool service. Favourite
// pens follow the pressure-sensitive ink setting.
class ToolsState final : public AppData::IToolsState, public Shared::Foundation::NotifyBase2
{
public:
    // Throws ArgumentNullException ("appSettings").
    explicit ToolsState(std::shared_ptr<AppData::Settings::AppSettings> appSettings);
    ~ToolsState() override;

    const Shared::Types::Collections::ReadOnlyObservableCollection<ToolPointer>& FavouriteTools() const override
    {
        return _favouriteToolsView;
    }
    // Null until SetRadialTools has supplied a list, so callers have to test the pointer before
    // using it.
    const std::shared_ptr<const ToolList>& RadialTools() const override { return _radialTools; }
    const Shared::Types::Collections::ReadOnlyObservableCollection<ColorComponents>& FavouriteColours() const override
    {
        return _favouriteColoursView;
    }
    const ToolList& AllTools() const override;
    const ToolList& StaticTools() const override;
    // The tool type is ignored: each type gets the same view that FavouriteColours returns.
    const Shared::Types::Collections::ReadOnlyObservableCollection<ColorComponents>&
    GetFavouriteColours(KvPdfToolType) const override
    {
        return _favouriteColoursView;
    }
    void AddFavouriteTool(ToolPointer tool) override;
    void InsertFavouriteTool(int index, ToolPointer tool) override;
    void RemoveFavoriteTool(const ToolPointer& tool) override;
    void SetFavouriteTools(const ToolList& tools) override;
    // Replaces the pointer and leaves the earlier list unmodified, so a caller that copied the
    // earlier pointer still has a valid list.
    void SetRadialTools(std::shared_ptr<const ToolList> tools) override { _radialTools = std::move(tools); }

    // Stops following the pressure setting; a second call does nothing.
    void Dispose();

private:
    // Throws InvalidOperationException when an equal tool is already among the favourites.
    void ThrowIfFavourite(const ToolPointer& tool) const;
    void OnPressureSensitiveInkChanged(bool isOn);

    std::shared_ptr<AppData::Settings::AppSettings> _appSettings;
    Shared::Types::Collections::ObservableCollection<ToolPointer> _favouriteTools;
    // Must stay below the collection it is built from, because members are initialised in the
    // order of their declaration. The colour pair below follows the same rule.
    Shared::Types::Collections::ReadOnlyObservableCollection<ToolPointer> _favouriteToolsView{_favouriteTools};
    Shared::Types::Collections::ObservableCollection<ColorComponents> _favouriteColours;
    Shared::Types::Collections::ReadOnlyObservableCollection<ColorComponents> _favouriteColoursView{_favouriteColours};
    std::shared_ptr<const ToolList> _radialTools;
    Shared::Types::Framework::EventConnection _pressureConnection;
};

} // namespace Kestrova::Services::Tools
