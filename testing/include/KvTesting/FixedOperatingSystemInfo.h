/*
 * Answers questions about the device with constants, so a test's result does not depend on the
 * machine it runs on. Nothing is stored.
 */
#pragma once

#include "Kv.DataModel.Win10/Services/OperatingSystemInfo/IOperatingSystemInfo.h"

namespace Kestrova::Testing {

// A device for tests that need one but none of its facts: no input devices,
// offline, empty strings; derive and override what a test looks at.
class FixedOperatingSystemInfo : public Kestrova::Services::IOperatingSystemInfo
{
public:
    bool HasTouch() const override { return false; }
    bool HasMouse() const override { return false; }
    bool HasKeyboard() const override { return false; }
    bool HasPen() const override { return false; }
    bool HasInternetConnection() const override { return false; }
    // Ignores its value: HasInternetConnection() stays false even after a call with true.
    void SetHasInternetConnection(bool) override {}
    QString DeviceManufacturer() const override { return {}; }
    QString DeviceModel() const override { return {}; }
    QString DeviceName() const override { return {}; }
    QString DeviceFamily() const override { return {}; }
    // A null version, which compares lower than 10.0.
    QVersionNumber OperatingSystemVersion() const override { return {}; }
    QString UserAgent() const override { return {}; }
    QString NetworkId() const override { return {}; }
    // Matches the scale factor below, 96 / 96 = 1.0. A subclass that changes one should change
    // both, for instance 144 and 1.5.
    float Dpi() const override { return 96.0f; }
    double DpiScaleFactor() const override { return 1.0; }
    QString GeographicRegion() const override { return {}; }
    bool IsPreInstalledDeviceType() const override { return false; }
    // The co_return makes this a coroutine; it never suspends, so the task is already finished
    // when returned.
    QCoro::Task<QString> GetDefaultPDFApplicationName() override { co_return QString(); }
    QCoro::Task<bool> IsKestrovaDefaultApp() override { co_return false; }
    QCoro::Task<QString> GetFileInfo(QString) override { co_return QString(); }
};

} // namespace Kestrova::Testing
