#pragma once

#include "Kv.Shared.Types/Framework/Event.h"

#include <QCoroTask>
#include <QString>

#include <chrono>
#include <memory>
#include <optional>
#include <vector>

namespace Kestrova::Shared::Services::Localization {
class ILocalizationService;
}
namespace Kestrova::Shared::Services::Storage {
class IFile;
}

namespace Kestrova::Services {

// One way of handing a file to the user's mail program.
class IShareTarget
{
public:
    virtual ~IShareTarget() = default;

    // Whether the file reached a composer.
    virtual QCoro::Task<bool> Send(QString title, QString filePath) = 0;
};

// The desktop portal's e-mail composer, with the file passed as a descriptor.
class PortalEmailShareTarget final : public IShareTarget
{
public:
    QCoro::Task<bool> Send(QString title, QString filePath) override;
};

// xdg-email with the file attached; the program is found on PATH.
class XdgEmailShareTarget final : public IShareTarget
{
public:
    explicit XdgEmailShareTarget(QString program = QStringLiteral("xdg-email"),
                                 std::chrono::milliseconds timeout = std::chrono::seconds(30));
    QCoro::Task<bool> Send(QString title, QString filePath) override;

private:
    QString _program;
    std::chrono::milliseconds _timeout;
};

// What a share request carries: the file and its title, or why it failed.
struct ShareData
{
    QString Title;
    QString FilePath;
    QString FailureText;

    bool Succeeded() const { return FailureText.isEmpty(); }
};

// Hands one file to the desktop for sending: the file waits until the share
// asks for it, answers that one request, and is forgotten.
class ShareService
{
public:
    // Targets are tried in order. Throws ArgumentNullException for a null
    // localization service.
    ShareService(std::shared_ptr<Shared::Services::Localization::ILocalizationService> localization,
                 std::vector<std::shared_ptr<IShareTarget>> targets);

    // Only a file on disk is shared; anything else is ignored.
    QCoro::Task<void> Share(std::shared_ptr<Shared::Services::Storage::IFile> file);

    // The pending file, once; after that the localized "UnableToShareFile".
    ShareData OnShareDataRequested();

    // A share that could not be made, with the text for the user.
    Shared::Types::Framework::Event<const QString&> ShareFailed;

private:
    QCoro::Task<void> ShowShareUI();

    std::shared_ptr<Shared::Services::Localization::ILocalizationService> _localization;
    std::vector<std::shared_ptr<IShareTarget>> _targets;
    std::optional<QString> _scratchFile;
};

} // namespace Kestrova::Services
