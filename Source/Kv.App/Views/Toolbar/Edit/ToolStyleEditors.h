#pragma once

#include "Kv.App/Views/Toolbar/ToolbarEditViewModel.h"

#include <memory>

namespace Kestrova::AppData {
class IToolsState;
}

namespace Kestrova::Views::Toolbar::Edit {

// Puts the style editors (colour, fill, stroke, thickness, line style,
// line ends, border) into the panel's factories and their views into the
// panel's slots. The colour editors read their favourites from toolsState.
void AddToolStyleEditors(ToolEditorFactories& factories, std::shared_ptr<AppData::IToolsState> toolsState);

} // namespace Kestrova::Views::Toolbar::Edit
