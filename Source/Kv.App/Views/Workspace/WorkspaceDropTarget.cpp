/*
 * Answers the workspace's drop area, asking a callback about the document builder and leaving the
 * choice and opening of files to WorkspaceViewInteraction.
 */
#include "Kv.App/Views/Workspace/WorkspaceDropTarget.h"

#include "Kv.Shared.Services/Localization/Localizer.h"

namespace Kestrova::Views::Workspace {

WorkspaceDropTarget::WorkspaceDropTarget(std::function<bool()> isDocBuilderActive,
                                         WorkspaceViewInteraction::OpenFile openFile, QObject* parent)
    : QObject(parent), _isDocBuilderActive(std::move(isDocBuilderActive)), _openFile(std::move(openFile))
{
}

QString WorkspaceDropTarget::Caption() const
{
    return Shared::Services::Localization::Localizer::LocalizeByKeyOrDefault(QStringLiteral("OpenReadonly"));
}

bool WorkspaceDropTarget::acceptsDrag(const QList<QUrl>& urls) const
{
    // An empty callback counts as no active builder.
    if (_isDocBuilderActive && _isDocBuilderActive())
        return false;
    // One droppable file is enough: a drag holding a PDF and a picture is still accepted.
    return !WorkspaceViewInteraction::DroppablePdfs(urls).isEmpty();
}

int WorkspaceDropTarget::drop(const QList<QUrl>& urls)
{
    return WorkspaceViewInteraction::OnDrop(urls, _openFile);
}

} // namespace Kestrova::Views::Workspace
