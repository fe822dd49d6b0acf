#pragma once

#include <QString>

class QQuickItem;

namespace Kestrova::Views::Diagnostics::Xaml {

// Writes the item tree under a root as indented JSON: one object per item,
// its type first, then the properties it has a value for, then its
// children in stacking order. Scroll-bar parts are left out with everything
// below them, and a password field's text is masked. UI thread.
class VisualTreeDumper
{
public:
    static constexpr auto MaskedText = u"\u2022\u2022\u2022\u2022";

    // Empty for no root.
    static QString Dump(const QQuickItem* root);
};

} // namespace Kestrova::Views::Diagnostics::Xaml
