#pragma once

#include "Kv.Shared.Services/Storage/IDirectory.h"

#include <QString>
#include <QVersionNumber>

#include <memory>

namespace Kestrova::Services {

// What the installed program says about itself.
class IPackageFacade
{
public:
    virtual ~IPackageFacade() = default;

    virtual QString ProcessorArchitecture() const = 0;
    virtual QString AppId() const = 0;
    // Major, minor, build and revision.
    virtual QVersionNumber AppVersion() const = 0;
    // The folder at relativePath below the installed resources;
    // FileNotFoundException when it does not exist.
    virtual std::shared_ptr<Shared::Services::Storage::IDirectory> GetInstallationFolder(const QString& relativePath) const = 0;
};

} // namespace Kestrova::Services
