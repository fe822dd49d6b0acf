#pragma once

#include "Kv.Shared.Canvas.Model/Data/Enums.h"

#include "Kv.Shared.Types/Async/AsyncLock.h"
#include "Kv.Shared.Types/Async/SharedTask.h"

#include <QString>

#include <memory>

namespace Kestrova::Shared::Canvas::Model::Data::Storage {
class UserPdfFile;
}

namespace Kestrova::Shared::Canvas::Model::Data::ContextDoc {

// What the documents controller drives of an open document's life.
class IContextDocControllerAccess
{
public:
    virtual ~IContextDocControllerAccess() = default;

    // Held by the controller while it unlocks the document.
    virtual Types::Async::AsyncLock<>& ActivationLocker() = 0;
    virtual void SetSourceFile(std::shared_ptr<Storage::UserPdfFile> value) = 0;
    virtual void SetLoadingState(DocLoadingState state) = 0;
    // False, changing nothing, when the document refuses the password.
    virtual Types::Async::SharedTask<bool> Unlock(QString password) = 0;
};

} // namespace Kestrova::Shared::Canvas::Model::Data::ContextDoc
