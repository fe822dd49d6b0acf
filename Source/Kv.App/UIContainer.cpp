/*
 * Loads the theme's resources on first use and hands out shared brushes, styles and icons. Brushes
 * and Styles read one Resources object, filled from a temporary QML object. The icon set, the icon
 * converter and the font are set up once in function-local statics, which ResetForTesting does not
 * touch.
 */
#include "Kv.App/UIContainer.h"

#include "Kv.App/Controls/IconConverter.h"
#include "Kv.App/Controls/StyledIcon.h"
#include "Kv.App/IconSet.h"

#include "Kv.Shared.Services.UI/Controls/TemplateEngine.h"

#include "Kv.Shared.Diagnostics/InvalidOperationException.h"
#include "Kv.Shared.Diagnostics/Logging/Logger.h"

#include <QFontDatabase>
#include <QMetaEnum>
#include <QQmlComponent>

#include <memory>

namespace Kestrova {

namespace {

struct Resources {
    BrushResources Brushes;
    StyleResources Styles;
};

std::unique_ptr<Resources>& Current()
{
    static std::unique_ptr<Resources> current;
    return current;
}

Resources& Load()
{
    auto& current = Current();
    if (current)
        return *current;
    QQmlComponent component(Shared::Services::Controls::TemplateEngine::For(nullptr),
                            QUrl(QStringLiteral("qrc:/Kestrova/App/Themes/Resources.qml")));
    // Needed only while the brushes and styles are read from it; it is destroyed when Load
    // returns.
    std::unique_ptr<QObject> theme(component.isReady() ? component.create() : nullptr);
    if (!theme)
        throw Shared::Diagnostics::InvalidOperationException("The theme's resources could not be loaded.");
    auto loaded = std::make_unique<Resources>();
    loaded->Brushes.Load(*theme);
    loaded->Styles.Load(*theme);
    // Stored only after both loads have returned, so an exception leaves Current empty and the
    // next call tries again.
    current = std::move(loaded);
    return *current;
}

} // namespace

BrushResources& UIContainer::Brushes()
{
    return Load().Brushes;
}

StyleResources& UIContainer::Styles()
{
    return Load().Styles;
}

const IIconSet& UIContainer::IconSet()
{
    static const Kestrova::IconSet iconSet;
    return iconSet;
}

Controls::IconConverter& UIContainer::Icons()
{
    static Controls::IconConverter* const converter = [] {
        using Shared::Diagnostics::Logging::Logger;
        using Shared::Diagnostics::Logging::SeverityLevel;
        Controls::StyledIcon::Register();
        LoadIconFont();
        auto* created = new Controls::IconConverter();
        QQmlComponent component(Shared::Services::Controls::TemplateEngine::For(nullptr),
                                QUrl(QStringLiteral("qrc:/Kestrova/App/Themes/Icons/IconArtwork.qml")));
        QObject* artwork = component.isReady() ? component.create() : nullptr;
        // The empty converter is still returned and kept by the static, so the failure is logged
        // once and loading is not tried again.
        if (!artwork) {
            Logger::Write(SeverityLevel::Error, QStringLiteral("The icon artwork could not be loaded: ") + component.errorString());
            return created;
        }
        // The drawings collected below come from the artwork's properties, so the artwork is tied
        // to the converter's lifetime.
        artwork->setParent(created);
        const QMetaEnum icons = QMetaEnum::fromType<Controls::KestrovaIcon>();
        for (int i = 0; i < icons.keyCount(); ++i) {
            // An enum key Foo is looked up as the property iconFoo; a key whose property holds no
            // component gets no entry.
            const QByteArray name = QByteArrayLiteral("icon") + icons.key(i);
            if (auto* drawing = artwork->property(name.constData()).value<QQmlComponent*>())
                created->Map().append({static_cast<Controls::KestrovaIcon>(icons.value(i)), drawing});
        }
        return created;
    }();
    return *converter;
}

void UIContainer::LoadIconFont()
{
    // The glyph artwork draws with this font; it is compiled into the resources.
    static const bool loaded = [] {
        // addApplicationFont returns -1 on failure. That result is kept too, so a later call does
        // not retry.
        if (QFontDatabase::addApplicationFont(QStringLiteral(":/Kestrova/App/Themes/Fonts/MaterialIcons-Regular.ttf")) >= 0)
            return true;
        Shared::Diagnostics::Logging::Logger::Write(Shared::Diagnostics::Logging::SeverityLevel::Error,
                                                     QStringLiteral("The icon font could not be loaded."));
        return false;
    }();
    (void)loaded;
}

void UIContainer::ResetForTesting()
{
    // References obtained earlier from Brushes or Styles dangle after this and must be fetched
    // again.
    Current().reset();
}

} // namespace Kestrova
