#pragma once

#include <QString>
#include <QStringList>
#include <QVersionNumber>

namespace Kestrova::Services {

// What the installed package says about itself, and the program's own fixed
// facts about it.
class IPackageService
{
public:
    virtual ~IPackageService() = default;

    virtual QString ProcessorArchitecture() const = 0;
    virtual QString AppId() const = 0;
    virtual QVersionNumber AppVersion() const = 0;
    virtual bool IsAppBetaRelease() const = 0;
    virtual QString RuntimeEnvironmentName() const = 0;
    // The read-me first; a new list every call.
    virtual QStringList GettingStartedFileNames() const = 0;
    virtual int LatestReadmeVersion() const = 0;
};

} // namespace Kestrova::Services
