#pragma once

#include "Kv.Shared.Types/Async/SharedTask.h"

#include <QDateTime>
#include <QString>

#include <memory>

namespace Kestrova::Shared::Services::Storage {
class IDirectory;
class IFile;
}

namespace Kestrova::Shared::Canvas::Model::Data::Scratch {

// The private working copy of one open document, as its context shows it.
class IDocScratch
{
public:
    virtual ~IDocScratch() = default;

    virtual QString Key() const = 0;
    // Null until initialised and after disposal.
    virtual std::shared_ptr<Shared::Services::Storage::IFile> ScratchFile() const = 0;
    virtual QDateTime DateCreated() const = 0;
    virtual Types::Async::SharedTask<void> Rename(QString newKey) = 0;
    // Null after disposal.
    virtual std::shared_ptr<Shared::Services::Storage::IDirectory> Directory() const = 0;
};

} // namespace Kestrova::Shared::Canvas::Model::Data::Scratch
