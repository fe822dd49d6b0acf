#pragma once

#include "Kv.App/Views/Workspace/WorkspaceViewInteraction.h"

#include <QList>
#include <QObject>
#include <QUrl>

#include <functional>

namespace Kestrova::Views::Workspace {

// What the workspace's drop area asks about files dragged from other
// programs: only PDF files are taken, as links, and not while the document
// builder shows. UI thread only.
class WorkspaceDropTarget final : public QObject
{
    Q_OBJECT
    Q_PROPERTY(QString caption READ Caption CONSTANT)

public:
    // Either function may be empty: no builder, nothing to open with.
    WorkspaceDropTarget(std::function<bool()> isDocBuilderActive, WorkspaceViewInteraction::OpenFile openFile,
                        QObject* parent = nullptr);

    // The drag's caption: the localised "OpenReadonly".
    QString Caption() const;

    Q_INVOKABLE bool acceptsDrag(const QList<QUrl>& urls) const;
    // Opens the droppable files; answers how many started.
    Q_INVOKABLE int drop(const QList<QUrl>& urls);

private:
    std::function<bool()> _isDocBuilderActive;
    WorkspaceViewInteraction::OpenFile _openFile;
};

} // namespace Kestrova::Views::Workspace
