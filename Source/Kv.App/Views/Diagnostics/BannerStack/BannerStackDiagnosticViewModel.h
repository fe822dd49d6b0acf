/*
 * Keeps the choices of a diagnostics page for sample banners and offers two commands that act on
 * them. The page writes the text and the switches through setters, which all go through SetValue
 * with the field and its property name. The list of keys is shared state between adding and
 * removing, and readers get it by const reference only. The banner service is held for as long as
 * the model lives.
 */
#pragma once

#include "Kv.Shared.Foundation/Qml/BindingTable.h"
#include "Kv.Shared.Foundation/RelayCommand.h"
#include "Kv.Shared.Foundation/ViewModelBase2.h"

#include <QString>
#include <QStringList>

#include <chrono>
#include <memory>

namespace Kestrova::Services {
// Declared only, since the class holds no more than a shared_ptr to the service; code that calls
// the service needs its full header.
class IUIBannerStackService;
}

namespace Kestrova::Views::Diagnostics {

// Pushes sample banners onto the window's stack, each option of a simple
// banner on or off, and takes the remembered ones off again, oldest first.
// UI thread.
class BannerStackDiagnosticViewModel final : public Shared::Foundation::ViewModelBase2
{
public:
    // 1500 ms is a second and a half. Turning it into whole seconds takes an explicit
    // duration_cast and would cut it to 1.
    static constexpr std::chrono::milliseconds TimeToLive{1500};

    // Throws ArgumentNullException ("uiBannerStackService").
    explicit BannerStackDiagnosticViewModel(std::shared_ptr<Services::IUIBannerStackService> uiBannerStackService);

    const QString& SampleText() const { return _sampleText; }
    // The property name is a plain string that the compiler can't check against the getter, so
    // renaming a property means changing it here as well.
    void SetSampleText(const QString& value) { SetValue(_sampleText, value, "SampleText"); }
    bool IsShowSpinner() const { return _isShowSpinner; }
    void SetIsShowSpinner(bool value) { SetValue(_isShowSpinner, value, "IsShowSpinner"); }
    bool IsShowIcon() const { return _isShowIcon; }
    void SetIsShowIcon(bool value) { SetValue(_isShowIcon, value, "IsShowIcon"); }
    bool IsUseBackgroundSampleColour() const { return _isUseBackgroundSampleColour; }
    void SetIsUseBackgroundSampleColour(bool value)
    {
        SetValue(_isUseBackgroundSampleColour, value, "IsUseBackgroundSampleColour");
    }
    bool IsUseForegroundSampleColour() const { return _isUseForegroundSampleColour; }
    void SetIsUseForegroundSampleColour(bool value)
    {
        SetValue(_isUseForegroundSampleColour, value, "IsUseForegroundSampleColour");
    }
    bool IsUseFontWeight() const { return _isUseFontWeight; }
    void SetIsUseFontWeight(bool value) { SetValue(_isUseFontWeight, value, "IsUseFontWeight"); }
    bool IsUseCustomBanner() const { return _isUseCustomBanner; }
    void SetIsUseCustomBanner(bool value) { SetValue(_isUseCustomBanner, value, "IsUseCustomBanner"); }
    bool IsUseTimer() const { return _isUseTimer; }
    void SetIsUseTimer(bool value) { SetValue(_isUseTimer, value, "IsUseTimer"); }
    bool IsReuseBanner() const { return _isReuseBanner; }
    void SetIsReuseBanner(bool value) { SetValue(_isReuseBanner, value, "IsReuseBanner"); }

    // The command is a member, so the reference is good only while this object lives.
    Shared::Foundation::RelayCommand<>& AddSampleBannerCommand() { return _addSampleBannerCommand; }
    Shared::Foundation::RelayCommand<>& RemoveSampleBannerCommand() { return _removeSampleBannerCommand; }

    // The keys this page can still remove, oldest first.
    const QStringList& BannerKeys() const { return _bannerKeys; }

    static const Shared::Foundation::Qml::BindingTable<BannerStackDiagnosticViewModel>& Bindings();

private:
    void DoAddSampleBanner();
    void DoRemoveSampleBanner();

    std::shared_ptr<Services::IUIBannerStackService> _uiBannerStackService;
    QString _sampleText;
    // The initialisers matter: a bool member without one would hold an indeterminate value until
    // it was first set.
    bool _isShowSpinner = false;
    bool _isShowIcon = false;
    bool _isUseBackgroundSampleColour = false;
    bool _isUseForegroundSampleColour = false;
    bool _isUseFontWeight = false;
    bool _isUseCustomBanner = false;
    bool _isUseTimer = false;
    bool _isReuseBanner = false;
    // Declared before the commands, and members are destroyed in reverse order, so the commands go
    // while the keys and the service still exist.
    QStringList _bannerKeys;
    Shared::Foundation::RelayCommand<> _addSampleBannerCommand;
    Shared::Foundation::RelayCommand<> _removeSampleBannerCommand;
};

} // namespace Kestrova::Views::Diagnostics
