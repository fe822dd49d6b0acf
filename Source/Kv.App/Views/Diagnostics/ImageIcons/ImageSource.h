#pragma once

namespace Kestrova::Views::Diagnostics::ImageIcons {

// Where the gallery's icons come from.
enum class ImageSource { ResourceDictionary = 0, InstallFolder = 1 };

} // namespace Kestrova::Views::Diagnostics::ImageIcons
