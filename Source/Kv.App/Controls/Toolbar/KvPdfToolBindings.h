#pragma once

#include "Kv.Shared.Canvas.Tools.Model/KvPdfTool.h"
#include "Kv.Shared.Foundation/Qml/BindingTable.h"

#include <memory>

namespace Kestrova::Views::Toolbar {

// What the toolbar's views read of a tool record: its kind, colours (as
// QML colours), fill opacity, thickness, display number (undefined for
// none) and the lock, which QML writes.
class KvPdfToolBindings
{
public:
    using KvPdfTool = Shared::Canvas::Tools::Model::KvPdfTool;

    static const Shared::Foundation::Qml::BindingTable<KvPdfTool>& Table();
    // An empty binding for no tool.
    static Shared::Foundation::Qml::BoundViewModel Bind(const std::shared_ptr<KvPdfTool>& tool);
};

} // namespace Kestrova::Views::Toolbar
