#pragma once

#include "Kv.App/Concepts/FileManagement/Disk/Services/IPackageFacade.h"

namespace Kestrova::Services {

// The running program: its processor, its desktop file id, the build's
// version and its resource folder (installed, or the source tree's when run
// from the build tree).
class PackageFacade final : public IPackageFacade
{
public:
    static constexpr const char* DesktopFileId = "org.kestrova.Kestrova";

    PackageFacade();
    // A facade over a given resource folder (tests, relocated installs).
    explicit PackageFacade(QString resourceFolder);

    QString ProcessorArchitecture() const override;
    QString AppId() const override { return QString::fromLatin1(DesktopFileId); }
    QVersionNumber AppVersion() const override;
    std::shared_ptr<Shared::Services::Storage::IDirectory> GetInstallationFolder(const QString& relativePath) const override;

    const QString& ResourceFolder() const { return _resourceFolder; }

private:
    static QString FindResourceFolder();

    QString _resourceFolder;
};

} // namespace Kestrova::Services
