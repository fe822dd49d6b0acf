#pragma once

class QQmlEngine;

namespace Kestrova::Components {

// Makes the workspace components' helpers known to QML under
// "Kestrova.Components 1.0" (with the range input they use). Once per
// process, before the first component loads; later calls do nothing.
void RegisterComponentTypes();

// Gives engine the page background pictures ("image://pageoverlay/..."),
// unless it has them already.
void InstallPageOverlayImages(QQmlEngine& engine);

// Where the components' markup lies.
inline constexpr const char* ComponentsUrl = "qrc:/Kestrova/App/Components/";

} // namespace Kestrova::Components
