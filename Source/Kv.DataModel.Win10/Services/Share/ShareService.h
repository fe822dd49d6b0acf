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

// One way of handing a file to the user.
class IShareTarget
{
public:
    virtual ~IShareTarget() = default;

    // Whether the file was handed on.
    virtual QCoro::Task<bool> Send(QString title, QString filePath) = 0;
    // The resource key of what the user is told once this target took the
    // file; none when what it opened shows that by itself.
    virtual QString SentTextKey() const { return {}; }
};

// xdg-email with the file attached, when the desktop names a mail program
// for "mailto:" (xdg-mime); without one xdg-email would open a web browser,
// which cannot take the file. The programs are found on PATH.
class XdgEmailShareTarget final : public IShareTarget
{
public:
    explicit XdgEmailShareTarget(QString program = QStringLiteral("xdg-email"),
                                 std::chrono::milliseconds timeout = std::chrono::seconds(30),
                                 QString mimeQueryProgram = QStringLiteral("xdg-mime"));
    QCoro::Task<bool> Send(QString title, QString filePath) override;

    // Whether the desktop names a program for "mailto:" addresses.
    QCoro::Task<bool> HasMailProgram();

private:
    QString _program;
    std::chrono::milliseconds _timeout;
    QString _mimeQueryProgram;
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
// asks for it, answers that one request, and is forgotten. The first target
// that takes the file ends the share.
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
    // A share made by a target that tells the user what it did, with that text.
    Shared::Types::Framework::Event<const QString&> ShareSucceeded;

private:
    QCoro::Task<void> ShowShareUI();

    std::shared_ptr<Shared::Services::Localization::ILocalizationService> _localization;
    std::vector<std::shared_ptr<IShareTarget>> _targets;
    std::optional<QString> _scratchFile;
};

} // namespace Kestrova::Services
