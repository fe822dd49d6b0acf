/*
 * Checks the font catalogue, the lookup of a font by name and the resolving of a name to an
 * installed family. Each test makes its own FontService, but the default text styles that lookup
 * depends on are static and outlast a test. Lookup works on the catalogue alone, while resolving
 * asks the machine's font system, so only the last test depends on which fonts are installed.
 */
#include "Kv.App/Services/Fonts/FontService.h"

#include "Kv.Shared.Diagnostics/InvalidOperationException.h"
#include "Kv.Shared.Document/TextStyle.h"

#include <gtest/gtest.h>

#include <QFontDatabase>

namespace Kestrova::Services {
namespace font_service_test {

namespace {

TEST(FontServiceTest, CatalogueAndFlags)
{
    FontService service;
    const auto& fonts = service.GetAllFonts();
    ASSERT_EQ(fonts.size(), 218u);
    // Compares addresses, not contents: a second call must hand back the same list, not a rebuilt
    // one.
    EXPECT_EQ(&fonts, &service.GetAllFonts());
    EXPECT_EQ(fonts.front().FontName, QStringLiteral("Agency FB"));
    EXPECT_EQ(fonts.back().FontName, QStringLiteral("Yu Gothic UI"));
    int cloud = 0, symbols = 0;
    for (const Font& font : fonts) {
        cloud += font.IsCloudCompatible ? 1 : 0;
        symbols += font.IsSymbolBased ? 1 : 0;
    }
    EXPECT_EQ(cloud, 1);
    EXPECT_EQ(symbols, 13);
}

TEST(FontServiceTest, LooksUpThePdfFamilyExactly)
{
    FontService service;
    // An earlier test in the process may have set these static defaults, so they are blanked first
    // to make the lookup throw.
    Shared::Document::TextStyle::SetDefaultTextStyles(QString(), QString());
    try {
        service.GetFontByName(QStringLiteral("Arial"));
        FAIL();
    } catch (const Shared::Diagnostics::InvalidOperationException& e) {
        EXPECT_EQ(e.Message(), QStringLiteral("TextStyle.SetDefaultTextStyles has not been called yet"));
    }
    // Must come before the table: without defaults even the lookup of Arial throws.
    Shared::Document::TextStyle::SetDefaultTextStyles(QStringLiteral("Kestrova Sans"), QStringLiteral("Arial"));
    struct Case
    {
        const char* Name;
        bool Found;
    };
    // The misses are near ones: "arial" differs in case, "Modern No 20" lacks the dot and
    // "HYGothic Extra" has a space for the hyphen.
    const Case cases[] = {
        {"Arial", true},           {"arial", false},         {"Wingdings 2", true}, {"Modern No. 20", true},
        {"Modern No 20", false},   {"MingLiU_HKSCS-ExtB", true}, {"HYGothic-Extra", true}, {"HYGothic Extra", false},
        {"Kestrova Sans", true}, // the default family maps to its PDF family
        {"Liberation Sans", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        EXPECT_EQ(service.GetFontByName(QString::fromLatin1(c.Name)).has_value(), c.Found);
    }
    EXPECT_TRUE(service.GetFontByName(QStringLiteral("Arial"))->IsCloudCompatible);
    EXPECT_TRUE(service.GetFontByName(QStringLiteral("Wingdings 2"))->IsSymbolBased);
    EXPECT_EQ(service.GetFontByName(QStringLiteral("Kestrova Sans"))->FontName, QStringLiteral("Arial"));
}

TEST(FontServiceTest, NamesResolveToWhatTheFontSystemDraws)
{
    FontService service;
    const QString arial = service.ResolvedFamily(QStringLiteral("Arial"));
    if (!QFontDatabase::families().contains(QStringLiteral("Liberation Sans")))
        GTEST_SKIP() << "Liberation Sans is not installed";
    EXPECT_EQ(arial, QStringLiteral("Liberation Sans"));
    const QString missing = service.ResolvedFamily(QStringLiteral("Kunstler Script"));
    EXPECT_FALSE(missing.isEmpty());
    EXPECT_NE(missing, QStringLiteral("Kunstler Script"));
    EXPECT_TRUE(QFontDatabase::families().contains(missing));
    // Asking again must give the same substitute.
    EXPECT_EQ(service.ResolvedFamily(QStringLiteral("Kunstler Script")), missing);
}

} // namespace

} // namespace font_service_test
} // namespace Kestrova::Services
