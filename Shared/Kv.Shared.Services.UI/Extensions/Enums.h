#pragma once

#include <QObject>

namespace Kestrova::Shared::Services::Extensions {
Q_NAMESPACE

// Whether an element takes part in layout and shows.
enum class Visibility { Visible = 0, Collapsed = 1 };
Q_ENUM_NS(Visibility)

} // namespace Kestrova::Shared::Services::Extensions
