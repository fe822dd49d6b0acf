#pragma once

#include "Kv.DataModel.Win10/Services/Network/INetworkWrappers.h"
#include "Kv.DataModel.Win10/Services/OperatingSystemInfo/IOperatingSystemInfo.h"
#include "Kv.DataModel.Win10/Services/OperatingSystemInfo/MimeAppsDefault.h"

#include "Kv.Shared.Types/Framework/EventConnection.h"

#include <atomic>
#include <functional>
#include <optional>

namespace Kestrova::Services {

// What creation reads from the device, gathered so tests can point it at a
// fixture folder and fixture MIME lists.
struct OperatingSystemInfoSources
{
    // The firmware's system description (sys_vendor, product_name, product_sku).
    QString DmiFolder = QStringLiteral("/sys/class/dmi/id");
    QString HostName;
    QString ProcessorArchitecture;
    // The application's own desktop id, compared with the default PDF application.
    QString DesktopId = QStringLiteral("org.kestrova.Kestrova.desktop");
    // Where the default application is looked up; unset, the folders the
    // environment names at each ask.
    std::optional<MimeAppsFolders> MimeApps;
    // The bundled sample document GetFileInfo describes.
    QString SampleFilePath;
    // The running package's id, and the package name of the build that comes
    // installed on devices (a deployment setting; empty: no such build).
    QString AppId;
    QString PreInstalledPackageFamilyName;
    // A set value replaces the network check (automated testing).
    std::function<std::optional<bool>()> InternetConnectionOverride;
};

// The model rule: the product name, else the SKU with spaces for
// underscores, else the plug-and-play model name, each valid when not empty
// and not naming a Surface device; else the model number, or "Surface"
// (with the model number when it is a non-zero integer) when a candidate
// named one.
QString ChooseDeviceModel(const QString& productName, const QString& sku, const QString& pnpModelName,
                          const std::function<QString()>& modelNumber);

class OperatingSystemInfo final : public IOperatingSystemInfo
{
public:
    // What plug-and-play properties read: the desktop has no such store.
    static constexpr auto UnknownPnpValue = "(Unknown)";

    // Throws ArgumentNullException for a null wrapper.
    static std::shared_ptr<OperatingSystemInfo> CreateInstance(
        OperatingSystemInfoSources sources, std::shared_ptr<INetworkInterfaceWrapper> networkInterface,
        std::shared_ptr<INetworkInformationWrapper> networkInformation);

    OperatingSystemInfo(QString manufacturer, QString model, QString name, OperatingSystemInfoSources sources,
                        std::shared_ptr<INetworkInterfaceWrapper> networkInterface,
                        std::shared_ptr<INetworkInformationWrapper> networkInformation);

    bool HasTouch() const override;
    bool HasMouse() const override;
    bool HasKeyboard() const override;
    bool HasPen() const override;

    bool HasInternetConnection() const override { return _hasInternetConnection.load(); }
    void SetHasInternetConnection(bool value) override;

    QString DeviceManufacturer() const override { return _manufacturer; }
    QString DeviceModel() const override { return _model; }
    QString DeviceName() const override { return _name; }
    QString DeviceFamily() const override { return QStringLiteral("Linux.Desktop"); }
    QVersionNumber OperatingSystemVersion() const override;
    QString UserAgent() const override;
    QString NetworkId() const override;
    float Dpi() const override;
    double DpiScaleFactor() const override;
    QString GeographicRegion() const override;
    // The build that comes installed on devices, by package name, or one of
    // the devices it comes installed on, by model.
    bool IsPreInstalledDeviceType() const override;

    QCoro::Task<QString> GetDefaultPDFApplicationName() override;
    QCoro::Task<bool> IsKestrovaDefaultApp() override;
    QCoro::Task<QString> GetFileInfo(QString property) override;

    // The user agent for a family, a version, touch and the device strings.
    static QString FormatUserAgent(const QString& deviceFamily, const QVersionNumber& version, bool touch,
                                   const QString& architecture, const QString& manufacturer,
                                   const QString& model);

private:
    bool GetHasInternetConnection() const;
    void OnNetworkStatusChanged();

    QString _manufacturer;
    QString _model;
    QString _name;
    OperatingSystemInfoSources _sources;
    std::shared_ptr<INetworkInterfaceWrapper> _networkInterface;
    std::shared_ptr<INetworkInformationWrapper> _networkInformation;
    std::atomic<bool> _hasInternetConnection = false;
    Shared::Types::Framework::EventConnection _statusConnection;
};

} // namespace Kestrova::Services
