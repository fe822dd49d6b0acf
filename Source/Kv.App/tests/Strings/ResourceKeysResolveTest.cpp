// Every resource key the app looks up has an English text: a key without
// one reaches the user as the key itself ("UnableToShareFile").
#include "Strings/ResourceKeyScanner.h"

#include "AppStrings.h"

#include "Kv.App/Converters/EnumLocalizeConverter.h"
#include "Kv.App/Views/Dashboard/v2/DashboardOnboardingItems.h"
#include "Kv.App/Views/Dashboard/v2/DashboardViewModel.h"
#include "Kv.Shared.Canvas.Tools.Model/Enums.h"
#include "Kv.Shared.Document/Enumerations/Enums.h"
#include "Kv.Shared.Types/Geometry/Enumerations/Enums.h"

#include <gtest/gtest.h>

#include <QDirIterator>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QMetaEnum>

namespace Kestrova::Testing {
namespace resource_keys_resolve_test {

namespace {

// KV_SOURCE_DIR has to be a string literal, and the paths appended to it bring their own leading
// slash.
QString SourceRoot()
{
    return QStringLiteral(KV_SOURCE_DIR);
}

// A file that cannot be opened or parsed gives an empty object, which is why the tests assert that
// it is not empty before they trust a look-up in it.
QJsonObject EnglishTexts()
{
    QFile file(SourceRoot() + QStringLiteral("/Source/Kv.App/Strings/en-US/Resources.json"));
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return QJsonDocument::fromJson(file.readAll()).object();
}

// An absent key, a value that is not a string and an empty text all come out as an empty string,
// and so as no text.
bool HasText(const QJsonObject& texts, const QString& key)
{
    return !texts.value(key).toString().isEmpty();
}

// Sorted and without duplicates, so a comparison does not depend on the order in which the scanner
// finds things or on how often a key is used.
QStringList Keys(const QList<ResourceKeyScanner::Use>& uses)
{
    QStringList keys;
    for (const auto& use : uses)
        keys.append(use.Key);
    keys.sort();
    keys.removeDuplicates();
    return keys;
}

TEST(ResourceKeysResolveTest, TheScannerFindsEachWayTheSourcesHandOverAKey)
{
    // The folder part of each path matters, since it limits the reach of helpers. The expected
    // keys must be written in sorted order, as Keys returns them.
    struct Case
    {
        const char* name;
        QList<std::pair<QString, QString>> files;
        QStringList keys;
    };
    // Several cases also plant a literal that must not be found. "ElsewhereIsNoKey" goes to Text
    // from folder B, while the helper belongs to A. "NotAText" is held by SettingKey, which is not
    // among the names for shown texts. The sentence fails the key shape, and SendGroupMessage
    // starts with a capital, so it is not taken for a local.
    const Case cases[] = {
        {"a look-up with a literal, in each spelling",
         {{"A/a.cpp", "x = Localizer::Localize(QStringLiteral(\"One\"));\n"
                      "y = _localization->LocalizeByKeyOrDefault(u\"Two\", {});\n"
                      "z = Localise(\"Three\", count);\n"}},
         {"One", "Three", "Two"}},
        {"comments are not read",
         {{"A/a.cpp", "// Localizer::Localize(\"Commented\");\n/* Localize(\"Blocked\") */ f(\"NoKey\");\n"}},
         {}},
        {"a helper of the folder that passes its key on, and a helper of that helper",
         {{"A/a.cpp", "QString Text(const char* key, QVariantList args = {}) { return Localizer::Localize(QString::fromLatin1(key)); }\n"
                      "void Tell(QString titleKey, int n) { Show(Text(titleKey)); }\n"},
          {"A/b.cpp", "Tell(QStringLiteral(\"Told\"), 2); Text(\"Said\");\n"},
          {"B/c.cpp", "Text(\"ElsewhereIsNoKey\");\n"}},
         {"Said", "Told"}},
        {"a lambda that localises its key",
         {{"A/a.cpp", "const auto localize = [this](const char* key) { return Localize(QString::fromLatin1(key)); };\n"
                      "ask(localize(\"Asked\"));\n"}},
         {"Asked"}},
        {"a value passed for another parameter is no key",
         {{"A/a.cpp", "void Show(int severity, const QString& messageKey) { Localize(messageKey); }\n"
                      "Show(QStringLiteral(\"Severe\"), QStringLiteral(\"Shown\"));\n"}},
         {"Shown"}},
        {"an interface whose parameters are named as keys, called from anywhere",
         {{"B/i.h", "virtual SharedTask<void> ShowMessageOkOnly(QString titleKey, QString messageKey) = 0;\n"},
          {"C/c.cpp", "dialogs->ShowMessageOkOnly(QStringLiteral(\"Declared\"), QStringLiteral(\"AlsoDeclared\"));\n"}},
         {"AlsoDeclared", "Declared"}},
        {"names that hold or give a key",
         {{"A/a.h", "static constexpr auto TitleKey = \"Titled\";\n"
                    "QString SentTextKey() const override { return QStringLiteral(\"Sent\"); }\n"
                    "QString SettingKey = \"NotAText\";\n"
                    "failureMessage = QStringLiteral(\"PasteFailedMessage\");\n"
                    "const QString message = QStringLiteral(\"Unable to read the list\");\n"
                    "static constexpr auto SendGroupMessage = \"SendGroupMessage\";\n"}},
         {"PasteFailedMessage", "Sent", "Titled"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A scanner of its own for each case, or the helpers of one would be known in the next.
        ResourceKeyScanner scanner;
        for (const auto& [path, text] : c.files)
            scanner.Add(path, text);
        EXPECT_EQ(Keys(scanner.Uses()), c.keys);
    }
}

// Runs the scanner over the real tree and reports each place that uses a key without a text,
// naming file, line and the function or name it went through.
TEST(ResourceKeysResolveTest, EveryKeyTheSourcesLookUpHasAText)
{
    const QJsonObject texts = EnglishTexts();
    ASSERT_FALSE(texts.isEmpty()) << "Resources.json could not be read";
    ResourceKeyScanner scanner;
    int files = 0;
    for (const QString& top : {QStringLiteral("/Source"), QStringLiteral("/Shared")}) {
        QDirIterator walk(SourceRoot() + top, {QStringLiteral("*.cpp"), QStringLiteral("*.h"), QStringLiteral("*.qml")},
                          QDir::Files, QDirIterator::Subdirectories);
        while (walk.hasNext()) {
            // Drops the root and the slash after it: with the root "/r", "/r/Source/x.h" becomes
            // "Source/x.h". The scanner then sees paths relative to the tree.
            const QString path = walk.next().mid(SourceRoot().size() + 1);
            // Tests hand made-up keys to look-ups, as the cases above do, and these have no text.
            if (path.contains(QLatin1String("/tests/")) || path.contains(QLatin1String("/bench/")))
                continue;
            QFile file(walk.filePath());
            ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << path.toStdString();
            scanner.Add(path, QString::fromUtf8(file.readAll()));
            ++files;
        }
    }
    // Walking a folder that does not exist yields no files and no error, so without a lower bound
    // a wrong root would pass with nothing checked.
    ASSERT_GT(files, 100);
    const auto uses = scanner.Uses();
    // What this very change relies on is seen, so the walk is no empty one.
    const QStringList found = Keys(uses);
    // Finding files is not enough if the scanner reads nothing from them; these keys show that it
    // does. They have to be replaced if the app stops using them.
    for (const char* known : {"UnableToShareFile", "DocumentCopiedToClipboard", "ShareDocumentTitle"})
        EXPECT_TRUE(found.contains(QString::fromLatin1(known))) << known;
    QStringList missing;
    // Goes through the uses and not the merged keys, so a key missing in three places is listed
    // three times. Only identical entries, from the same line and name, are merged below.
    for (const auto& use : uses)
        if (!HasText(texts, use.Key))
            missing.append(QStringLiteral("%1 (%2:%3, through %4)").arg(use.Key, use.File).arg(use.Line).arg(use.Through));
    missing.removeDuplicates();
    EXPECT_TRUE(missing.isEmpty()) << "keys without an English text:\n" << missing.join(u'\n').toStdString();
}

// Compares what the converter shows with the enumeration's name joined to the value's name. For an
// enumeration Shape with a value Round, a result of "ShapeRound" means that the key itself came
// back, so it counts as missing. E must be known to Qt's meta-object system for its names to be
// read.
template <typename E>
QStringList EnumerationKeysWithoutText()
{
    QStringList missing;
    const QMetaEnum meta = QMetaEnum::fromType<E>();
    for (int i = 0; i < meta.keyCount(); ++i) {
        const QString shown = Converters::EnumLocalizeConverter::Convert(static_cast<E>(meta.value(i)));
        const QString key = QString::fromLatin1(meta.enumName()) + QString::fromLatin1(meta.key(i));
        if (shown == key)
            missing.append(key);
    }
    return missing;
}

// Covers keys that never stand as a literal in a look-up call and so escape the scanner: those in
// tables, those passed as converter parameters and those built from enumeration names. They are
// gathered in one list, so a single failure shows them all.
TEST(ResourceKeysResolveTest, EveryKeyOfTheViewsTablesHasAText)
{
    UseAppStrings();
    const QJsonObject texts = EnglishTexts();
    ASSERT_FALSE(texts.isEmpty());
    QStringList missing;
    // The home screen's first-use tiles.
    for (const auto& item : Views::Dashboard::v2::DashboardOnboardingItems())
        for (const QString& key : {item.TitleKey, item.SubtitleKey})
            if (!HasText(texts, key))
                missing.append(key);
    // Keys the views hand to a converter as its parameter.
    for (const char* key : {"LastOpenedShort"})
        if (!HasText(texts, QString::fromLatin1(key)))
            missing.append(QString::fromLatin1(key));
    // Enumerations whose values the views name through the enumeration converter.
    missing += EnumerationKeysWithoutText<Shared::Canvas::Tools::Model::KvPdfToolType>();
    // Enumerations are not discovered by themselves; one newly shown through the converter needs
    // its own line here.
    missing += EnumerationKeysWithoutText<Shared::Document::Enumerations::PageOverlayMode>();
    missing += EnumerationKeysWithoutText<Views::Dashboard::v2::DashboardViewModel::SortOptions>();
    missing += EnumerationKeysWithoutText<Shared::Types::Geometry::Enumerations::LineEndStyle>();
    EXPECT_TRUE(missing.isEmpty()) << "keys without an English text:\n" << missing.join(u'\n').toStdString();
}

} // namespace

} // namespace resource_keys_resolve_test
} // namespace Kestrova::Testing
