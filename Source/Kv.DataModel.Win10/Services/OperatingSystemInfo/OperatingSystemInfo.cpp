/*
 * Answers questions about the machine from firmware files, Qt and the network wrappers.
 * CreateInstance settles manufacturer, model and name once, and they stay fixed for the object's
 * life, while input devices, screen and version are asked for on each call. The connection state
 * is cached in an atomic flag: the constructor fills it, then network status events recompute it,
 * and HasInternetConnectionChanged is raised only when it flips. Network failures are logged and
 * turned into "offline" or an empty id instead of reaching the caller.
 */
#include "Kv.DataModel.Win10/Services/OperatingSystemInfo/OperatingSystemInfo.h"

#include "Kv.DataModel.Win10/Services/OperatingSystemInfo/MimeAppsDefault.h"

#include "Kv.Shared.Diagnostics/FileNotFoundException.h"
#include "Kv.Shared.Diagnostics/Guard.h"
#include "Kv.Shared.Diagnostics/Logging/Logger.h"

#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QInputDevice>
#include <QLocale>
#include <QPointingDevice>
#include <QScreen>
#include <QSysInfo>

namespace Kestrova::Services {

using Shared::Diagnostics::Guard;
using Shared::Diagnostics::Logging::Logger;
using Shared::Diagnostics::Logging::SeverityLevel;

namespace {

// A firmware field, trimmed; a missing or unreadable one is empty (the SKU
// file needs no root, the serial files do and are never read).
QString ReadDmiField(const QString& folder, const QString& name)
{
    QFile file(folder + QLatin1Char('/') + name);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    // The fields are a line each; nothing longer is a name.
    return QString::fromUtf8(file.read(256)).trimmed();
}

// The word is looked for anywhere and in any case, so "Microsoft Surface Go" is refused as well as
// "SURFACE".
bool IsValidModel(const QString& model)
{
    return !model.isEmpty() && !model.contains(QLatin1String("surface"), Qt::CaseInsensitive);
}

// Qt's device list is read afresh on each call, so the answer can change while the program runs.
bool AnyDevice(QInputDevice::DeviceType type)
{
    for (const auto* device : QInputDevice::devices()) {
        if (device->type() == type)
            return true;
    }
    return false;
}

} // namespace

// With "Surface Pro" as product name and the SKU "Acme_One", the result is "Acme One". When all
// three candidates name a Surface, the number "7" gives "Surface 7", while "0" or "x" gives plain
// "Surface".
QString ChooseDeviceModel(const QString& productName, const QString& sku, const QString& pnpModelName,
                          const std::function<QString()>& modelNumber)
{
    const QString candidates[] = {productName.trimmed(), QString(sku).replace(QLatin1Char('_'), QLatin1Char(' ')).trimmed(),
                                  pnpModelName};
    bool anyNamed = false;
    for (const auto& candidate : candidates) {
        if (IsValidModel(candidate))
            return candidate;
        // Only a refused candidate gets this far, so a non-empty one must have named a Surface.
        anyNamed = anyNamed || !candidate.isEmpty();
    }
    // Asked for only after every candidate has failed, which spares the caller the lookup in the
    // usual case.
    const QString number = modelNumber();
    if (!anyNamed)
        return number;
    bool ok = false;
    const int parsed = number.toInt(&ok);
    return ok && parsed != 0 ? QStringLiteral("Surface %1").arg(parsed) : QStringLiteral("Surface");
}

std::shared_ptr<OperatingSystemInfo> OperatingSystemInfo::CreateInstance(
    OperatingSystemInfoSources sources, std::shared_ptr<INetworkInterfaceWrapper> networkInterface,
    std::shared_ptr<INetworkInformationWrapper> networkInformation)
{
    // Checked before any firmware file is read. The constructor checks again because it is public
    // and can be called without this method.
    Guard::IsNotNull(networkInterface, "networkInterface");
    Guard::IsNotNull(networkInformation, "networkInformation");

    const QString unknown = QString::fromLatin1(UnknownPnpValue);
    QString manufacturer = ReadDmiField(sources.DmiFolder, QStringLiteral("sys_vendor"));
    if (manufacturer.isEmpty())
        manufacturer = unknown;
    const QString model = ChooseDeviceModel(ReadDmiField(sources.DmiFolder, QStringLiteral("product_name")),
                                            ReadDmiField(sources.DmiFolder, QStringLiteral("product_sku")), unknown,
                                            [&] { return unknown; });
    QString name = sources.HostName.isEmpty() ? QSysInfo::machineHostName() : sources.HostName;
    // The sources are moved away here, so everything taken from them, the firmware folder and the
    // host name, has to be read above.
    return std::make_shared<OperatingSystemInfo>(std::move(manufacturer), model, std::move(name), std::move(sources),
                                                 std::move(networkInterface), std::move(networkInformation));
}

OperatingSystemInfo::OperatingSystemInfo(QString manufacturer, QString model, QString name,
                                         OperatingSystemInfoSources sources,
                                         std::shared_ptr<INetworkInterfaceWrapper> networkInterface,
                                         std::shared_ptr<INetworkInformationWrapper> networkInformation)
    : _manufacturer(std::move(manufacturer)), _model(std::move(model)), _name(std::move(name)),
      _sources(std::move(sources)), _networkInterface(std::move(networkInterface)),
      _networkInformation(std::move(networkInformation))
{
    // The guards test the members, because the parameters have already been moved from.
    Guard::IsNotNull(_networkInterface, "networkInterface");
    Guard::IsNotNull(_networkInformation, "networkInformation");
    // Stored directly, without raising the event, and before subscribing, so that the first status
    // change has a real value to be compared with.
    _hasInternetConnection = GetHasInternetConnection();
    // The handler holds a bare pointer to this object, so the subscription must not outlive it.
    // The member that keeps it is declared last and is therefore destroyed before the others.
    _statusConnection = _networkInformation->NetworkStatusChanged.Subscribe([this] { OnNetworkStatusChanged(); });
}

bool OperatingSystemInfo::HasTouch() const { return AnyDevice(QInputDevice::DeviceType::TouchScreen); }
bool OperatingSystemInfo::HasMouse() const
{
    return AnyDevice(QInputDevice::DeviceType::Mouse) || AnyDevice(QInputDevice::DeviceType::TouchPad);
}
bool OperatingSystemInfo::HasKeyboard() const { return AnyDevice(QInputDevice::DeviceType::Keyboard); }
bool OperatingSystemInfo::HasPen() const { return AnyDevice(QInputDevice::DeviceType::Stylus); }

void OperatingSystemInfo::SetHasInternetConnection(bool value)
{
    // Swapping and comparing in one atomic step lets a single caller see each flip: if two threads
    // set true over false, one gets false back and raises, the other gets true and stays silent.
    if (_hasInternetConnection.exchange(value) != value)
        HasInternetConnectionChanged.Raise(this);
}

bool OperatingSystemInfo::GetHasInternetConnection() const
{
    if (_sources.InternetConnectionOverride) {
        // An override that returns no value leaves the decision to the real check below.
        if (const auto value = _sources.InternetConnectionOverride())
            return *value;
    }
    try {
        if (!_networkInterface->GetIsNetworkAvailable())
            return false;
        const auto profile = _networkInformation->GetInternetConnectionProfile();
        if (!profile) {
            // Without a default profile, one profile with full access is enough. Constrained
            // access does not count here, though it does for the default profile below.
            for (const auto& candidate : _networkInformation->GetConnectionProfiles()) {
                if (candidate && candidate->GetNetworkConnectivityLevel() == NetworkConnectivityLevel::InternetAccess)
                    return true;
            }
            return false;
        }
        const auto level = profile->GetNetworkConnectivityLevel();
        return level == NetworkConnectivityLevel::ConstrainedInternetAccess ||
               level == NetworkConnectivityLevel::InternetAccess;
    } catch (...) {
        // A failed check reads as offline. The constructor and the status handler both run this,
        // so letting the exception out would make creation fail.
        Logger::Write(std::current_exception(), true, QStringLiteral("Unable to check internet connection"));
        return false;
    }
}

// The notification brings no state with it, so the whole check is run again; going through the
// setter keeps repeated notifications with the same outcome silent.
void OperatingSystemInfo::OnNetworkStatusChanged() { SetHasInternetConnection(GetHasInternetConnection()); }

QVersionNumber OperatingSystemInfo::OperatingSystemVersion() const
{
    // The kernel's release, e.g. "6.1.0-18-amd64": its leading numbers.
    return QVersionNumber::fromString(QSysInfo::kernelVersion());
}

// "Linux.Desktop", version 6.1.0, touch, "x86_64", "Acme" and "One" give "Mozilla/5.0 (Linux 6.1;
// Touch; x86_64; Acme; One)". Without touch that part vanishes together with its semicolon.
QString OperatingSystemInfo::FormatUserAgent(const QString& deviceFamily, const QVersionNumber& version, bool touch,
                                             const QString& architecture, const QString& manufacturer,
                                             const QString& model)
{
    const QString system = deviceFamily.startsWith(QLatin1String("Linux")) ? QStringLiteral("Linux")
                                                                           : QStringLiteral("Unknown");
    // All values go into one arg call, so a "%1" inside a manufacturer or model name is not taken
    // for a placeholder.
    return QStringLiteral("Mozilla/5.0 (%1 %2.%3%4; %5; %6; %7)")
        .arg(system, QString::number(version.majorVersion()), QString::number(version.minorVersion()),
             touch ? QStringLiteral("; Touch") : QString(), architecture, manufacturer, model);
}

QString OperatingSystemInfo::UserAgent() const
{
    return FormatUserAgent(DeviceFamily(), OperatingSystemVersion(), HasTouch(), _sources.ProcessorArchitecture,
                           _manufacturer, _model);
}

QString OperatingSystemInfo::NetworkId() const
{
    try {
        const auto profiles = _networkInformation->GetConnectionProfiles();
        if (profiles.empty()) {
            Logger::Write(SeverityLevel::Warning, QStringLiteral("No network adapters found"));
            return {};
        }
        // The first profile stands for the default adapter. A null entry is handled like a profile
        // without an adapter.
        const auto adapter = profiles.front() ? profiles.front()->NetworkAdapter() : nullptr;
        if (!adapter) {
            Logger::Write(SeverityLevel::Warning, QStringLiteral("Network adapter is not found in default profile."));
            return {};
        }
        return adapter->NetworkAdapterId();
    } catch (...) {
        Logger::Write(std::current_exception(), true, QStringLiteral("Unable to retrieve list of network adapters."));
        return {};
    }
}

bool OperatingSystemInfo::IsPreInstalledDeviceType() const
{
    // The emptiness test matters: without it an unset package name would match an unset
    // application id.
    if (!_sources.PreInstalledPackageFamilyName.isEmpty() && _sources.AppId == _sources.PreInstalledPackageFamilyName)
        return true;
    // The whole name must match, in any case: "Surface Book" does, "Surface Book 2" does not.
    const QString model = _model.toUpper();
    return model == QLatin1String("SURFACE 3") || model == QLatin1String("SURFACE PRO 4") ||
           model == QLatin1String("SURFACE BOOK");
}

// Without a screen this gives 96 and the scale factor below gives 1.0, so callers can calculate
// with either.
float OperatingSystemInfo::Dpi() const
{
    const auto* screen = QGuiApplication::primaryScreen();
    return screen ? static_cast<float>(screen->logicalDotsPerInch()) : 96.0f;
}

double OperatingSystemInfo::DpiScaleFactor() const
{
    const auto* screen = QGuiApplication::primaryScreen();
    return screen ? screen->devicePixelRatio() : 1.0;
}

QString OperatingSystemInfo::GeographicRegion() const
{
    return QLocale::territoryToCode(QLocale::system().territory());
}

QCoro::Task<QString> OperatingSystemInfo::GetDefaultPDFApplicationName()
{
    // The desktop's MIME application lists name it; nothing is written.
    co_return DefaultApplicationFor(QStringLiteral("application/pdf"),
                                    _sources.MimeApps ? *_sources.MimeApps : MimeAppsFolders::FromEnvironment());
}

QCoro::Task<bool> OperatingSystemInfo::IsKestrovaDefaultApp()
{
    const QString name = co_await GetDefaultPDFApplicationName();
    // An unknown default is empty and must not count as a match, even if the configured desktop id
    // is empty too.
    co_return !name.isEmpty() && name == _sources.DesktopId;
}

QCoro::Task<QString> OperatingSystemInfo::GetFileInfo(QString property)
{
    const QFileInfo info(_sources.SampleFilePath);
    // Tested before the property is looked at, so a missing sample throws even for an unsupported
    // property. As this is a coroutine, the exception reaches whoever awaits the task.
    if (!info.exists())
        throw Shared::Diagnostics::FileNotFoundException(QStringLiteral("The sample document is missing"),
                                                         _sources.SampleFilePath);
    if (property == QLatin1String("System.Size"))
        co_return QString::number(info.size());
    if (property == QLatin1String("System.DateCreated")) {
        const auto born = info.birthTime();
        // Not every file system records a creation time; the time of the last metadata change
        // stands in for it then.
        co_return (born.isValid() ? born : info.metadataChangeTime()).toUTC().toString(Qt::ISODate);
    }
    if (property == QLatin1String("System.DateModified"))
        co_return info.lastModified().toUTC().toString(Qt::ISODate);
    co_return QString();
}

} // namespace Kestrova::Services
