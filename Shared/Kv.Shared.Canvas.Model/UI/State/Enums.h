#pragma once

namespace Kestrova::Shared::Canvas::Model::UI::State {

// What the canvas is editing outside the tools.
enum class EditMode {
    None = 0,
    PageIndicator = 1,
    ZoomLevel = 2,
    TextAnnotationOnPage = 3,
    MicrosoftInkCanvasInUse = 4,
    PageSelection = 5,
    AreaSelection = 6,
    ScreenRecording = 7,
};

enum class SelectionMode {
    None = 0,
    Normal = 1,
    Vertex = 2,
    Text = 3,
};

} // namespace Kestrova::Shared::Canvas::Model::UI::State
