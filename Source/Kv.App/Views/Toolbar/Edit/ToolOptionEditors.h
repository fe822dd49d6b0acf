#pragma once

#include "Kv.App/Views/Toolbar/ToolbarEditViewModel.h"

#include <memory>

namespace Kestrova {
class TextBoxUIContainer;
}
namespace Kestrova::AppData {
class IAppModelApp;
class IToolsState;
}
namespace Kestrova::AppData::UI {
class DocumentHostDisplay;
}
namespace Kestrova::Services {
class IFontService;
class IUIThreadService;
}

namespace Kestrova::Views::Toolbar::Edit {

// What the text, pen, link, sound and eraser editors take from the window.
struct ToolOptionEditorServices
{
    std::shared_ptr<AppData::IToolsState> ToolsState;
    std::shared_ptr<AppData::IAppModelApp> AppModelApp;
    std::shared_ptr<TextBoxUIContainer> TextInputUiContainer;
    std::shared_ptr<Services::IUIThreadService> UIThreadService;
    std::shared_ptr<Services::IFontService> FontService;
    std::shared_ptr<AppData::UI::DocumentHostDisplay> DocumentHostDisplay;
};

// Puts the text, pen style, ink pressure, ink-to-line, link, sound and
// partial-erase editors into the panel's factories and their views into
// the panel's slots. A pen whose pen type is none of the four gets no ink
// pressure editor: that is logged, and the rest of the panel is built.
void AddToolOptionEditors(ToolEditorFactories& factories, ToolOptionEditorServices services);

} // namespace Kestrova::Views::Toolbar::Edit
