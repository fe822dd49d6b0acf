#pragma once

#include "Kv.Shared.Services.UI/Keyboard/Enums.h"

#include <QList>

namespace Kestrova::Views::Parts::Settings {

// Virtual keys as a page shows them, None between two captions.
using KeyList = QList<Shared::Services::Keyboard::VirtualKey>;

} // namespace Kestrova::Views::Parts::Settings
