#pragma once

#include "Kv.App/Framework/Views/Enums.h"
#include "Kv.DataModel/Enumerations/Enums.h"

#include <QString>
#include <QStringList>
#include <QUrl>

#include <cstdint>
#include <optional>

namespace Kestrova::Services::AppLaunch {

// The payload of a launch: the start-up options of an argument string
// ("Restarts=2 EnableFileLogging=True") or the request of an address of the
// application's own scheme ("kestrovapdf:documents/ID"). Malformed input never
// fails: tokens and values that match nothing are ignored.
class ActivationArguments
{
public:
    static constexpr const char* ArgPrefixEnableFileLogging = "EnableFileLogging=";
    static constexpr const char* ArgPrefixForceSaveAs = "ForceSaveAs=";
    static constexpr const char* ArgPrefixRestartCount = "Restarts=";
    static constexpr const char* ArgPrefixShowView = "ShowView=";
    static constexpr const char* ArgPrefixOpenCloudDocument = "OpenDocument=";

    ActivationArguments() = default;
    explicit ActivationArguments(const QString& arguments);
    explicit ActivationArguments(const QUrl& address);

    // Ids from outside go into cloud request paths: only a GUID may, in its
    // dashed form (braces allowed) or as 32 hex digits.
    static bool IsGuid(const QString& id);

    std::optional<Enumerations::FileLoggingMode> FileLogMode;
    std::optional<bool> IsForceSaveAs;
    std::uint32_t RestartCount = 0;
    Framework::Views::ViewType ViewToShow = Framework::Views::ViewType::Unknown;
    QString CloudDocumentIdToOpen;
    QString ShareLinkIdToConsume;
    QString InviteLinkIdToAccept;

private:
    void InitialiseFromArgs(const QString& arguments);
    void InitializeFromUri(const QUrl& address);
};

// What a command line asks of the application: an address of its scheme is a
// protocol activation, arguments naming files a file activation, anything
// else, joined by spaces, the launch string.
struct CommandLineActivation
{
    enum class Kind {
        Launch,
        Protocol,
        File,
    };

    Kind ActivationKind = Kind::Launch;
    QString LaunchString;
    QUrl ProtocolAddress;
    // Absolute, cleaned local paths.
    QStringList Files;

    // `arguments` excludes the program name; relative paths are resolved
    // against `workingDirectory`.
    static CommandLineActivation Classify(const QStringList& arguments, const QString& workingDirectory);
};

} // namespace Kestrova::Services::AppLaunch
