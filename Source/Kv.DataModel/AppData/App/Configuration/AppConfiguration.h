#pragma once

#include <QString>

#include <cstdint>

namespace Kestrova::AppData::Configuration {

// Asset addresses and tile colours, made once. The icons are resources of
// the application; each address is used exactly as written.
struct AppConfigurationAssetsIcons
{
    QString Grid = QStringLiteral("qrc:/Kv.Assets/Icons/Grid.png");
    QString Opacity = QStringLiteral("qrc:/Kv.Assets/Icons/Opacity.png");
    QString Protractor = QStringLiteral("qrc:/Kv.Assets/Icons/Protractor.png");
    QString Rotate = QStringLiteral("qrc:/Kv.Assets/Icons/Rotate.png");
    QString Thickness = QStringLiteral("qrc:/Kv.Assets/Icons/Thickness.png");
};

// The small and normal logos have no "Logos" folder, the wide and large ones do.
struct AppConfigurationAssetsLogos
{
    QString Small = QStringLiteral("qrc:/Assets/Brand/ManifestVisualAssets/SmallTile/Logo.png");
    QString Normal = QStringLiteral("qrc:/Assets/Brand/ManifestVisualAssets/MediumTile/Logo.png");
    QString Wide = QStringLiteral("qrc:/Assets/Logos/Brand/ManifestVisualAssets/WideTile/Logo.png");
    QString Large = QStringLiteral("qrc:/Assets/Logos/Brand/ManifestVisualAssets/LargeTile/Logo.png");
};

struct AppConfigurationAssets
{
    AppConfigurationAssetsIcons Icons;
    AppConfigurationAssetsLogos Logos;
};

struct AppConfigurationColours
{
    std::uint32_t StartMenuTileBackground = 0xFF608B8B; // ARGB
    bool IsLightThemeStartMenuTileForeground = true;
};

class IAppConfiguration
{
public:
    virtual ~IAppConfiguration() = default;
    virtual const AppConfigurationAssets& Assets() const = 0;
    virtual const AppConfigurationColours& Colours() const = 0;
};

class AppConfiguration final : public IAppConfiguration
{
public:
    const AppConfigurationAssets& Assets() const override { return _assets; }
    const AppConfigurationColours& Colours() const override { return _colours; }

private:
    const AppConfigurationAssets _assets;
    const AppConfigurationColours _colours;
};

} // namespace Kestrova::AppData::Configuration
