#pragma once

#include "Kv.DataModel/Cloud/Data/CommandRecords.h"
#include "Kv.DataModel/Cloud/Data/UserSignatureDto.h"

#include "Kv.Shared.Types/Async/SharedTask.h"

#include <QList>
#include <QString>
#include <QStringList>

namespace Kestrova::Cloud::Services {

// The signed-in user's saved signatures in the cloud.
class IUserCloudService
{
public:
    virtual ~IUserCloudService() = default;

    // True also when the service already holds it.
    virtual Shared::Types::Async::SharedTask<bool> CreateSignature(Data::User::CreateUserSignatureDto signature) = 0;
    virtual Shared::Types::Async::SharedTask<QList<Data::User::UserSignatureDto>> GetSignatures() = 0;
    virtual Shared::Types::Async::SharedTask<Data::User::UserSignatureDto> GetSignature(QString id) = 0;
    virtual Shared::Types::Async::SharedTask<bool> MarkSignatureAsFavorite(QString id) = 0;
    // True also when the service no longer has it.
    virtual Shared::Types::Async::SharedTask<bool> DeleteSignature(QString id) = 0;
    // One command at a time, in order; each acknowledgement is stored before
    // the next request, so an interruption keeps what was done. Gives the
    // signature ids of the commands the service accepted.
    virtual Shared::Types::Async::SharedTask<QStringList>
    SendUserSignaturesCommands(QList<Data::UploadUserSignatureDto> commands) = 0;
};

} // namespace Kestrova::Cloud::Services
