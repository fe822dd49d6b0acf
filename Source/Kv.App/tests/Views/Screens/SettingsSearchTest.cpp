// The settings search: the table of 58 settings, what a term finds and in
// which order, and what choosing a result opens.
#include "AppStrings.h"
#include "Views/Screens/SettingsExplorerFakes.h"

#include "Kv.App/Views/Screens/SearchField.h"
#include "Kv.App/Views/Screens/SettingsViewModel.h"

#include "Kv.DataModel/AppData/App/Settings/AppSettings.h"

#include "KvTesting/FixedOperatingSystemInfo.h"

#include <QCollator>
#include <QSet>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace Kestrova::Views::Screens {
namespace settings_search_test {

namespace {

using namespace ::Kestrova::Testing::SettingsExplorer;

// Keeps the order of the results, so comparing the list checks the sorting too. Ids are used
// because they stay the same when a title is reworded.
QStringList SearchIds(const QList<SearchField>& found)
{
    QStringList ids;
    for (const auto& field : found)
        ids.append(field.Id);
    return ids;
}

// Fixture whose screen opens on About with no section factories registered. The tests look at
// search results, the selection and whether the part stays the same object, so they need no real
// pages.
class SettingsSearchTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(root.isValid());
        ::Kestrova::Testing::UseAppStrings();
        settings = std::make_shared<AppData::Settings::AppSettings>(root.filePath(QStringLiteral("local.json")),
                                                                    root.filePath(QStringLiteral("roaming.json")));
        screen = std::make_shared<SettingsViewModel>(std::make_shared<FakeModals>(),
                                                     std::make_shared<::Kestrova::Testing::FixedOperatingSystemInfo>(),
                                                     settings, std::make_shared<SettingsSectionFactories>(),
                                                     SectionType::About);
    }

    QTemporaryDir root;
    std::shared_ptr<AppData::Settings::AppSettings> settings;
    std::shared_ptr<SettingsViewModel> screen;
};

TEST_F(SettingsSearchTest, TheTableHoldsFiftyEightLocalisedSettingsBySection)
{
    const auto fields = screen->SearchFields();
    // The counts in this test are fixed by hand. Adding or removing a setting means changing the
    // total, its section's count and, if it has a description, the count of those.
    ASSERT_EQ(fields.size(), 58);
    QHash<int, int> perSection;
    int described = 0;
    QSet<QString> ids;
    for (const auto& field : fields) {
        ++perSection[static_cast<int>(field.SectionType)];
        described += field.RelatedSearchTerms.isEmpty() ? 0 : 1;
        ids.insert(field.Id);
        // A text ending in "/Text" is taken as a string key that was never replaced by its
        // wording.
        EXPECT_FALSE(field.Title.endsWith(QStringLiteral("/Text"))) << field.Id.toStdString() << " has no text";
        EXPECT_FALSE(field.RelatedSearchTerms.endsWith(QStringLiteral("/Text"))) << field.Id.toStdString();
        EXPECT_EQ(field.ToString(), field.Title);
    }
    // A set drops duplicates, so 58 ids here mean that no two fields share one.
    EXPECT_EQ(ids.size(), 58);
    EXPECT_EQ(described, 22);
    // The five counts add up to the whole table, 17 + 5 + 26 + 5 + 5 = 58, so no field belongs to
    // a section outside these five.
    EXPECT_EQ(perSection.value(static_cast<int>(SectionType::Annotation)), 17);
    EXPECT_EQ(perSection.value(static_cast<int>(SectionType::Help)), 5);
    EXPECT_EQ(perSection.value(static_cast<int>(SectionType::Layout)), 26);
    EXPECT_EQ(perSection.value(static_cast<int>(SectionType::Misc)), 5);
    EXPECT_EQ(perSection.value(static_cast<int>(SectionType::Touch)), 5);
    EXPECT_EQ(fields.first().Id, QStringLiteral("_ToolsTextBlock"));
    EXPECT_EQ(fields.last().Id, QStringLiteral("_WhenIDoubleTapTextBlock"));
}

TEST_F(SettingsSearchTest, AnEmptyTermListsEverySettingSortedByTitle)
{
    const auto found = screen->DoSearch(QString());
    ASSERT_EQ(found.size(), 58);
    // Compares by the rules of the default locale and not by character codes, so the expected
    // order is the one a reader of that language would use.
    QCollator collator{QLocale()};
    // Starts at 1 to compare each title with the one before it. Equal titles are allowed next to
    // each other.
    for (qsizetype i = 1; i < found.size(); ++i)
        EXPECT_LE(collator.compare(found[i - 1].Title, found[i].Title), 0) << found[i].Title.toStdString();
}

TEST_F(SettingsSearchTest, TermsFindTitlesAndDescriptionsIgnoringCase)
{
    // Terms match the title or the description, not the id: "Theme" finds a field whose id speaks
    // of interface style. The order follows titles as well, which is why an id starting with
    // "_When" can stand before one starting with "_Double".
    const struct
    {
        QString Term;
        QStringList Ids;
    } cases[] = {
        // Only in the description of always-save-as.
        {QStringLiteral("original file"), {QStringLiteral("_AlwaysSaveAsTextBlock")}},
        {QStringLiteral("ORIGINAL File"), {QStringLiteral("_AlwaysSaveAsTextBlock")}},
        // A title and a description, ordered by title.
        {QStringLiteral("zoom"), {QStringLiteral("_UtilityBarSettingTextBlock"), QStringLiteral("_ShowZoomControlsTextBlock")}},
        {QStringLiteral("ZOOM"), {QStringLiteral("_UtilityBarSettingTextBlock"), QStringLiteral("_ShowZoomControlsTextBlock")}},
        {QStringLiteral("double tap"),
         {QStringLiteral("_WhenIDoubleTapTextBlock"), QStringLiteral("_DoubleTapSelectsTextTextBlock")}},
        // The page's own name of the setting.
        {QStringLiteral("Theme"), {QStringLiteral("_InterfaceStyleTextBlock")}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(SearchIds(screen->DoSearch(c.Term)), c.Ids) << c.Term.toStdString();
}

TEST_F(SettingsSearchTest, NothingFoundIsOneNoResultsEntryThatOpensViewAndLayout)
{
    const auto found = screen->DoSearch(QStringLiteral("qqzzxx"));
    // A miss gives a list of one placeholder, not an empty list, so code that wants to know
    // whether something was found cannot go by the size. The empty id marks the placeholder.
    ASSERT_EQ(found.size(), 1);
    EXPECT_EQ(found[0].Title, QStringLiteral("No results"));
    EXPECT_TRUE(found[0].Id.isEmpty());
    EXPECT_TRUE(found[0].RelatedSearchTerms.isEmpty());
    EXPECT_EQ(found[0].SectionType, SectionType::Layout);

    // SearchTyped fills the suggestions that ChooseSuggestion then picks from by index, so it has
    // to come first. The placeholder can be chosen like a real result and moves the screen from
    // About to Layout.
    screen->SearchTyped(QStringLiteral("qqzzxx"));
    screen->ChooseSuggestion(0);
    EXPECT_EQ(screen->SelectedSetting()->SettingType(), SectionType::Layout);
}

TEST_F(SettingsSearchTest, ChoosingAResultOpensItsSectionAndOneOfTheShownSectionKeepsThePage)
{
    screen->SearchTyped(QStringLiteral("original file"));
    ASSERT_EQ(screen->Suggestions().size(), 1);
    screen->ChooseSuggestion(0);
    EXPECT_EQ(screen->SelectedSetting()->SettingType(), SectionType::Misc);
    EXPECT_TRUE(screen->SelectedSetting()->IsSelected());
    // Kept for comparison: the next result lies in Misc too, so choosing it must leave this same
    // object in place and not build another.
    const auto page = screen->SelectedPart().Value();
    screen->SearchTyped(QStringLiteral("file logging"));
    ASSERT_EQ(screen->Suggestions().size(), 1);
    screen->ChooseSuggestion(0);
    EXPECT_EQ(screen->SelectedPart().Value(), page);
    // A place outside the suggestions opens nothing.
    screen->ChooseSuggestion(5);
    // With one suggestion listed, index 5 is out of range. The call is ignored and the selection
    // stays on Misc.
    EXPECT_EQ(screen->SelectedSetting()->SettingType(), SectionType::Misc);
}

} // namespace

} // namespace settings_search_test
} // namespace Kestrova::Views::Screens
