#pragma once

#include <QByteArray>
#include <QHash>

#include <memory>

class QMimeData;

namespace Kestrova::Views::Toolbar {
class ToolViewModel;
}

namespace Kestrova::Controls::Toolbar {

// The tool drags under way in this process, under the key "tool": drag
// data carries only a random token under a private type, the tool stays
// here until the drag ends, and a token not given out here finds nothing.
// UI thread only.
class ToolDragRegistry final
{
public:
    using ToolItem = std::shared_ptr<Views::Toolbar::ToolViewModel>;

    static constexpr const char* Key = "tool";
    static constexpr const char* MimeType = "application/x-kestrova-tool";

    static ToolDragRegistry& Instance();

    QByteArray Register(ToolItem tool);
    void Unregister(const QByteArray& token);
    // Null for an unknown token or data without the type.
    ToolItem Find(const QByteArray& token) const;
    ToolItem Find(const QMimeData* data) const;
    // New drag data holding a registered token for the tool.
    QMimeData* CreateMimeData(ToolItem tool);
    int Count() const { return static_cast<int>(_pending.size()); }

private:
    QHash<QByteArray, ToolItem> _pending;
};

} // namespace Kestrova::Controls::Toolbar
