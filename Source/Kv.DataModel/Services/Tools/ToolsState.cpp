/*
 * Manages the favourite tools, refusing an equal entry when a tool is added or inserted singly,
 * and switches the pen type of favourite pens when the pressure-sensitive ink setting changes. The
 * constructor fills the colour palette and subscribes to the setting, and Dispose ends that
 * subscription. The full and static tool lists come straight from DefaultTools.
 */
#include "Kv.DataModel/Services/Tools/ToolsState.h"

#include "Kv.DataModel/AppData/App/Settings/AppSettings.h"
#include "Kv.DataModel/Services/Tools/DefaultTools.h"

#include "Kv.Shared.Diagnostics/ArgumentNullException.h"
#include "Kv.Shared.Diagnostics/InvalidOperationException.h"

namespace Kestrova::Services::Tools {

using Shared::Canvas::Tools::Model::PenType;
using Shared::Diagnostics::ArgumentNullException;
using Shared::Diagnostics::InvalidOperationException;

ToolsState::ToolsState(std::shared_ptr<AppData::Settings::AppSettings> appSettings)
    : _appSettings(std::move(appSettings))
{
    if (!_appSettings)
        throw ArgumentNullException("appSettings");
    for (ColorComponents colour : DefaultTools::FavouriteColourPalette())
        _favouriteColours.Add(colour);
    // Without an observable value there is no subscription, and pens keep the type they have. The
    // handler holds a raw this, so the connection must end before the object does.
    if (auto pressure = _appSettings->ObservableBool("EnablePressureSensitiveInk")) {
        _pressureConnection = pressure->Changed.Subscribe(
            [this](AppData::Settings::AppSettings*, const auto& e) { OnPressureSensitiveInkChanged(e.NewValue()); });
    }
}

ToolsState::~ToolsState() { Dispose(); }

void ToolsState::Dispose() { _pressureConnection = {}; }

const ToolsState::ToolList& ToolsState::AllTools() const { return DefaultTools::AllTools(); }

const ToolsState::ToolList& ToolsState::StaticTools() const { return DefaultTools::StaticTools(); }

// Equality is decided by the favourite's own Equals, and null entries are skipped. Callers run
// this before they touch the list, so a throw leaves it unchanged.
void ToolsState::ThrowIfFavourite(const ToolPointer& tool) const
{
    for (const auto& favourite : _favouriteTools) {
        if (favourite && favourite->Equals(tool.get()))
            throw InvalidOperationException(QStringLiteral("Tool already exists in the favorites"));
    }
}

void ToolsState::AddFavouriteTool(ToolPointer tool)
{
    ThrowIfFavourite(tool);
    _favouriteTools.Add(std::move(tool));
}

void ToolsState::InsertFavouriteTool(int index, ToolPointer tool)
{
    ThrowIfFavourite(tool);
    // An index at or past the end appends: with three favourites, 3 and 9 both put the tool at
    // position 3.
    if (index >= _favouriteTools.Count())
        _favouriteTools.Add(std::move(tool));
    else
        _favouriteTools.Insert(index, std::move(tool));
}

void ToolsState::RemoveFavoriteTool(const ToolPointer& tool)
{
    for (int i = 0; i < _favouriteTools.Count(); ++i) {
        if (_favouriteTools[i] && _favouriteTools[i]->Equals(tool.get())) {
            // Only the first equal entry goes, and the loop stops because the later positions have
            // shifted.
            _favouriteTools.RemoveAt(i);
            return;
        }
    }
}

void ToolsState::SetFavouriteTools(const ToolList& tools)
{
    // Appends to what is already there, without the equality test: two favourites and a list of
    // three give five.
    for (const auto& tool : tools)
        _favouriteTools.Add(tool);
}

void ToolsState::OnPressureSensitiveInkChanged(bool isOn)
{
    const PenType penType = isOn ? PenType::Pressure : PenType::Standard;
    for (const auto& tool : _favouriteTools.ToList()) {
        if (tool && (tool->Type() == KvPdfToolType::Pen1 || tool->Type() == KvPdfToolType::Pen2))
            tool->SetPenType(penType);
    }
}

} // namespace Kestrova::Services::Tools
