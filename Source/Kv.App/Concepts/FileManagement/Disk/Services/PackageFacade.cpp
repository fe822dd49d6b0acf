/*
 * Answers questions about the running program from the system, the build's version macros and a
 * resource folder fixed at construction. The default constructor looks for that folder beside the
 * executable and falls back to the source tree, while the other takes it as given.
 * GetInstallationFolder then resolves relative paths against it.
 */
#include "Kv.App/Concepts/FileManagement/Disk/Services/PackageFacade.h"

#include "Kv.App/BuildConfiguration.h"

#include "Kv.Shared.Diagnostics/ArgumentException.h"
#include "Kv.Shared.Diagnostics/FileNotFoundException.h"
#include "Kv.Shared.Services.UI/Storage/DirectoryWrapper.h"
#include "Kv.Shared.Services/Storage/StoragePaths.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QSysInfo>

namespace Kestrova::Services {

using Shared::Services::Storage::DirectoryWrapper;
using Shared::Services::Storage::StoragePaths;
using Shared::Services::Storage::StorageType;

// QCoreApplication has to exist by now, since the search starts from the executable's directory.
PackageFacade::PackageFacade() : _resourceFolder(FindResourceFolder()) {}

PackageFacade::PackageFacade(QString resourceFolder) : _resourceFolder(std::move(resourceFolder)) {}

QString PackageFacade::FindResourceFolder()
{
    // Installed: <prefix>/share/kestrova beside <prefix>/bin. From the build
    // tree the program reads the resources of the source tree.
    const QString installed = QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("../share/kestrova"));
    // For a program in /usr/bin this tests /usr/bin/../share/kestrova and returns
    // /usr/share/kestrova.
    if (QFileInfo(installed).isDir())
        return QDir::cleanPath(installed);
    return QStringLiteral(KV_APP_SOURCE_RESOURCES);
}

QString PackageFacade::ProcessorArchitecture() const { return QSysInfo::currentCpuArchitecture(); }

QVersionNumber PackageFacade::AppVersion() const
{
    return QVersionNumber({KV_VERSION_MAJOR, KV_VERSION_MINOR, KV_VERSION_PATCH, KV_VERSION_TWEAK});
}

std::shared_ptr<Shared::Services::Storage::IDirectory> PackageFacade::GetInstallationFolder(const QString& relativePath) const
{
    // Checked before joining, because QDir::filePath returns an absolute path unchanged and would
    // leave the resource folder.
    if (!StoragePaths::IsContainedName(relativePath))
        throw Shared::Diagnostics::ArgumentException(QStringLiteral("The path must stay inside the installation folder."),
                                                     QStringLiteral("relativePath"));
    const QString path = QDir(_resourceFolder).filePath(relativePath);
    // A path that names a regular file is refused as well as one that does not exist.
    if (!QFileInfo(path).isDir())
        throw Shared::Diagnostics::FileNotFoundException(QStringLiteral("The installation folder does not exist."), path);
    return std::make_shared<DirectoryWrapper>(path, StorageType::External);
}

} // namespace Kestrova::Services
