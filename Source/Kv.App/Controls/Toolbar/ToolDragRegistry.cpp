/*
 * Keeps the tools being dragged in a table and finds them again from a token or from drag data
 * carrying one. An entry shares ownership of its tool, so the tool lives at least until Unregister
 * is called for its token.
 */
#include "Kv.App/Controls/Toolbar/ToolDragRegistry.h"

#include <QMimeData>
#include <QUuid>

namespace Kestrova::Controls::Toolbar {

ToolDragRegistry& ToolDragRegistry::Instance()
{
    static ToolDragRegistry registry;
    return registry;
}

QByteArray ToolDragRegistry::Register(ToolItem tool)
{
    const QByteArray token = QUuid::createUuid().toByteArray(QUuid::WithoutBraces);
    _pending.insert(token, std::move(tool));
    return token;
}

void ToolDragRegistry::Unregister(const QByteArray& token)
{
    _pending.remove(token);
}

ToolDragRegistry::ToolItem ToolDragRegistry::Find(const QByteArray& token) const
{
    return token.isEmpty() ? nullptr : _pending.value(token);
}

ToolDragRegistry::ToolItem ToolDragRegistry::Find(const QMimeData* data) const
{
    if (!data || !data->hasFormat(QString::fromLatin1(MimeType)))
        return nullptr;
    return Find(data->data(QString::fromLatin1(MimeType)));
}

QMimeData* ToolDragRegistry::CreateMimeData(ToolItem tool)
{
    auto* data = new QMimeData();
    // Deleting the drag data leaves the entry in place; only Unregister removes it.
    data->setData(QString::fromLatin1(MimeType), Register(std::move(tool)));
    return data;
}

} // namespace Kestrova::Controls::Toolbar
