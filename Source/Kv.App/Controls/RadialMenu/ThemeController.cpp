/*
 * Picks between two colour sets for the radial menu by asking the package service whether this is
 * a beta release. Both sets are function-local statics, so the references handed out stay valid
 * and repeated calls build nothing new. When the service cannot be had, the original set is the
 * answer.
 */
#include "Kv.App/Controls/RadialMenu/ThemeController.h"

#include "Kv.App/Services/ServiceLocator.h"

#include "Kv.Shared.Diagnostics/InvalidOperationException.h"

namespace Kestrova::Controls::RadialMenu {

namespace {

ColorComponents RadialHex(const char* hex) { return ColorComponents::FromHex(QString::fromLatin1(hex)); }
constexpr ColorComponents RadialArgb(uint32_t argb) { return ColorComponents(argb); }

} // namespace

const RadialMenuTheme& ThemeController::Original()
{
    // The twelve colours go in by position, so their order must match the constructor's, here and
    // in Beta.
    static const RadialMenuTheme theme(RadialHex("#212730"), RadialHex("#65707E"), RadialHex("#466666"),
                                       RadialHex("#2A313B"), RadialHex("#212730"), RadialHex("#15191F"),
                                       RadialArgb(0xFFFFFFFF), RadialArgb(0xFFFFFFFF), RadialHex("#608B8B"),
                                       RadialArgb(0xFF0000FF), RadialArgb(0xFF000000), RadialHex("#5AE284"));
    return theme;
}

const RadialMenuTheme& ThemeController::Beta()
{
    static const RadialMenuTheme theme(RadialHex("#f2f2f2"), RadialHex("#c2c2c2"), RadialHex("#466666"),
                                       RadialHex("#c2c2c2"), RadialArgb(0x00000000), RadialArgb(0xFFFFFFFF),
                                       RadialHex("#505a6b"), RadialArgb(0xFF000000), RadialHex("#505a6b"),
                                       RadialArgb(0xFFFFFFFF), RadialArgb(0xFFFFFFFF), RadialHex("#5AE284"));
    return theme;
}

const RadialMenuTheme& ThemeController::Current()
{
    // The original colours until the package is known (no services yet).
    std::shared_ptr<Services::IPackageService> package;
    try {
        package = Services::ServiceLocator::PackageService();
    } catch (const Shared::Diagnostics::InvalidOperationException&) {
        // Nothing is remembered here: a later call asks again and can return Beta once the service
        // is there.
        return Original();
    }
    // A null package also gives Original.
    return package && package->IsAppBetaRelease() ? Beta() : Original();
}

} // namespace Kestrova::Controls::RadialMenu
