#pragma once

#include "Kv.Shared.Types/Framework/Event.h"

#include <QCoroTask>
#include <QString>
#include <QVersionNumber>

namespace Kestrova::Services {

// Facts about the device and operating system.
class IOperatingSystemInfo
{
public:
    virtual ~IOperatingSystemInfo() = default;

    // Whether a touch screen is present.
    virtual bool HasTouch() const = 0;
    virtual bool HasMouse() const = 0;
    virtual bool HasKeyboard() const = 0;
    virtual bool HasPen() const = 0;

    virtual bool HasInternetConnection() const = 0;
    virtual void SetHasInternetConnection(bool value) = 0;

    virtual QString DeviceManufacturer() const = 0;
    virtual QString DeviceModel() const = 0;
    virtual QString DeviceName() const = 0;
    virtual QString DeviceFamily() const = 0;
    virtual QVersionNumber OperatingSystemVersion() const = 0;
    // Computed on every read.
    virtual QString UserAgent() const = 0;
    // A stable identifier of the default network adapter, empty when there is none.
    virtual QString NetworkId() const = 0;
    // Read on a UI thread.
    virtual float Dpi() const = 0;
    virtual double DpiScaleFactor() const = 0;
    // The user's two-letter home region.
    virtual QString GeographicRegion() const = 0;
    virtual bool IsPreInstalledDeviceType() const = 0;

    // The desktop id of the application that opens PDF files, empty when unknown.
    virtual QCoro::Task<QString> GetDefaultPDFApplicationName() = 0;
    virtual QCoro::Task<bool> IsKestrovaDefaultApp() = 0;
    // "System.Size", "System.DateCreated" or "System.DateModified" of the
    // bundled sample document; empty for any other property.
    virtual QCoro::Task<QString> GetFileInfo(QString property) = 0;

    // Raised when the connectivity flips, on the thread that noticed it.
    Shared::Types::Framework::Event<IOperatingSystemInfo*> HasInternetConnectionChanged;
};

} // namespace Kestrova::Services
