#pragma once

#include "Kv.Shared.Types/Async/SharedTask.h"

#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>

namespace Kestrova::Services {

// The platform's file dialogs. Paths are absolute; an empty answer (or list)
// means the user cancelled. Extensions are written with the dot (".pdf").
class IFilePickerFacade
{
public:
    using FileTypeChoices = QList<QPair<QString, QStringList>>;

    virtual ~IFilePickerFacade() = default;

    virtual Shared::Types::Async::SharedTask<QString> PickOpenFile(QStringList fileTypes, QString startFolder) = 0;
    virtual Shared::Types::Async::SharedTask<QStringList> PickOpenFiles(QStringList fileTypes, QString startFolder) = 0;
    // suggestedFile: a full path or a bare name proposed in startFolder.
    virtual Shared::Types::Async::SharedTask<QString> PickSaveFile(FileTypeChoices choices, QString startFolder,
                                                                   QString suggestedFile) = 0;
    virtual Shared::Types::Async::SharedTask<QString> PickFolder(QString startFolder) = 0;
};

} // namespace Kestrova::Services
