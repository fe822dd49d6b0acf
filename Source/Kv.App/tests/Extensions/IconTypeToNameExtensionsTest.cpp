/*
 * Checks the short names shown for tool icons, first against the app's English texts for each
 * icon, then against a small table that controls which keys exist. The lookup falls back in steps:
 * the short text, then the long text, then the long key itself. Both tests work on the shared
 * localizer, so its state matters between them.
 */
#include "Kv.App/Extensions/IconTypeToNameExtensions.h"

#include "AppStrings.h"

#include "Kv.Shared.Services/Localization/ILocalizationService.h"
#include "Kv.Shared.Services/Localization/Localizer.h"

#include <QHash>
#include <QMetaEnum>

#include <gtest/gtest.h>

#include <memory>

namespace Kestrova {
namespace icon_type_to_name_extensions_test {

namespace {

using Shared::Services::Localization::ILocalizationService;
using Shared::Services::Localization::Localizer;

// Texts from a table; a missing key comes back as the key.
class TableLocalization final : public ILocalizationService
{
public:
    explicit TableLocalization(QHash<QString, QString> texts) : _texts(std::move(texts)) {}
    // The key doubles as the default value, which is how a test can recognise a missing text.
    QString LocalizeByKeyOrDefault(const QString& key, const QVariantList&) override { return _texts.value(key, key); }
    QString LocalizeByKeyOrDefaultRaw(const QString& key, const QVariantList& args) override
    {
        return LocalizeByKeyOrDefault(key, args);
    }
    void SetLanguageOverride(const QString&) override {}
    QString GetLanguageOverride() override { return {}; }
    QStringList GetSupportedLanguageCodes() override { return {}; }

private:
    QHash<QString, QString> _texts;
};

TEST(IconTypeToNameExtensionsTest, EveryToolIconHasAShortNameInTheEnglishTexts)
{
    Testing::UseAppStrings();
    EXPECT_EQ(IconTypeToNameExtensions::GetShortDisplayName(IconType::Rectangle), QStringLiteral("Rect."));
    const QMetaEnum icons = QMetaEnum::fromType<IconType>();
    // Pins the number of icons, so adding one fails here until the count is changed.
    ASSERT_EQ(icons.keyCount(), 39);
    for (int i = 0; i < icons.keyCount(); ++i) {
        const auto icon = static_cast<IconType>(icons.value(i));
        const QString shortName = IconTypeToNameExtensions::GetShortDisplayName(icon);
        // A missing text would show up as its key, and keys end in "ToolShort" or "Tool". A real
        // text that is just "Tool" is let through below.
        EXPECT_FALSE(shortName.endsWith(QStringLiteral("ToolShort"))) << icons.key(i);
        EXPECT_FALSE(shortName.endsWith(QStringLiteral("Tool")) && shortName != QStringLiteral("Tool")) << icons.key(i);
    }
}

TEST(IconTypeToNameExtensionsTest, WithoutAShortTextTheLongNameIsShown)
{
    Testing::UseAppStrings();
    // The service is shared by the whole process, so it is kept and put back at the end. The
    // checks between are EXPECTs, which do not leave the test early.
    const auto previous = Localizer::Service();
    // Pen has both texts, Line only the long one and Arrow none, one icon for each step of the
    // fallback.
    Localizer::SetService(std::make_shared<TableLocalization>(QHash<QString, QString>{
        {QStringLiteral("PenTool"), QStringLiteral("Ballpoint pen")},
        {QStringLiteral("PenToolShort"), QStringLiteral("Pen")},
        {QStringLiteral("LineTool"), QStringLiteral("Straight line")},
    }));
    EXPECT_EQ(IconTypeToNameExtensions::GetShortDisplayName(IconType::Pen), QStringLiteral("Pen"));
    EXPECT_EQ(IconTypeToNameExtensions::GetShortDisplayName(IconType::Line), QStringLiteral("Straight line"));
    EXPECT_EQ(IconTypeToNameExtensions::GetShortDisplayName(IconType::Arrow), QStringLiteral("ArrowTool"))
        << "neither text: the long key, as the long name shows it";
    Localizer::SetService(previous);
}

} // namespace

} // namespace icon_type_to_name_extensions_test
} // namespace Kestrova
