#include "Kv.App/UIContainer.h"

#include "Kv.App/Controls/IconConverter.h"
#include "Kv.App/Controls/StyledIcon.h"
#include "Kv.App/IconSet.h"

#include "Kv.Shared.Services.UI/Controls/TemplateEngine.h"

#include "Kv.Shared.Diagnostics/InvalidOperationException.h"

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
    std::unique_ptr<QObject> theme(component.isReady() ? component.create() : nullptr);
    if (!theme)
        throw Shared::Diagnostics::InvalidOperationException("The theme's resources could not be loaded.");
    auto loaded = std::make_unique<Resources>();
    loaded->Brushes.Load(*theme);
    loaded->Styles.Load(*theme);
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
        Controls::StyledIcon::Register();
        auto* created = new Controls::IconConverter();
        const std::pair<Controls::KestrovaIcon, const char*> artwork[] = {
            {Controls::KestrovaIcon::ArrowRight, "ArrowRight"},
        };
        for (const auto& [icon, file] : artwork) {
            auto* component = new QQmlComponent(Shared::Services::Controls::TemplateEngine::For(nullptr), created);
            component->setData(QByteArrayLiteral("import QtQuick\nimport Kestrova.Controls\n"
                                                 "StyledIcon { property Item control\n"
                                                 " color: control ? control.foreground : \"black\"\n"
                                                 " source: \"qrc:/Kestrova/App/Themes/Icons/")
                                   + file + QByteArrayLiteral(".svg\" }"),
                               QUrl(QStringLiteral("qrc:/Kestrova/App/Themes/Icons/IconTemplate.qml")));
            created->Map().append({icon, component});
        }
        return created;
    }();
    return *converter;
}

void UIContainer::ResetForTesting()
{
    Current().reset();
}

} // namespace Kestrova
