// The usage counters a page colour or pattern choice stands for, when a
// document is created and when blank pages are inserted.
#include "Kv.Shared.Canvas.Model/Services/Settings/Enums.h"
#include "Kv.Shared.Document/ColorOption.h"
#include "Kv.Shared.Document/PageOptionsStatics.h"

#include "KvTesting/RecordingLoggingService.h"

#include <gtest/gtest.h>

#include <vector>

namespace color_option_counters_test {

using Kestrova::Data::ColorOption;
using Kestrova::Data::PageOptionsStatics;
using Kestrova::Shared::Canvas::Model::Services::Settings::CampaignUseCountType;
using Kestrova::Shared::Diagnostics::Logging::SeverityLevel;
using Kestrova::Shared::Diagnostics::Logging::Testing::LoggerFixture;
using Kestrova::Shared::Document::Enumerations::PageOverlayMode;
using Kestrova::Shared::Types::Color::ColorComponents;

// Walks the counts to the end and turns each type into its number, so that a whole sequence, order
// included, can be compared with a plain list. Every call is a new walk, with whatever side
// effects a walk has.
std::vector<int> Numbers(const ColorOption::CampaignUseCounts& counts)
{
    std::vector<int> numbers;
    for (const CampaignUseCountType type : counts.ToVector())
        numbers.push_back(static_cast<int>(type));
    return numbers;
}

// The table entry of that key.
ColorOption TableOption(const char* key)
{
    for (const auto& option : PageOptionsStatics::ColorOptions()) {
        if (option.Key() == QLatin1String(key))
            return option;
    }
    // Reports the failure without leaving the function, which has to return a value. The option
    // below has no key and merely lets the caller go on; the test has failed by then.
    ADD_FAILURE() << "no table entry " << key;
    return ColorOption({}, ColorComponents(), ColorOption::Type::Color);
}

// Adds nothing to the logger fixture; it gives these tests its AttachSink under a name of their
// own.
class ColorOptionCounters : public LoggerFixture
{
};

TEST_F(ColorOptionCounters, EachColourOfTheTableCountsItselfAfterTheGeneralCounter)
{
    struct Case
    {
        // Looked up in the table and also printed on failure, since the loop runs all rows inside
        // one test.
        const char* key;
        std::vector<int> created;
        std::vector<int> inserted;
    };
    // A colour gives the general counter first and its own second: LightGray gives 53, 54 on
    // creation. On insertion 105 comes first for every row, then 117 and the colour's own number.
    // White and GridPaper add no colour counters, so their creation list is empty and their
    // insertion list stops at 105.
    const Case cases[] = {
        {"White", {}, {105}},
        {"LightGray", {53, 54}, {105, 117, 118}},
        {"DarkGray", {53, 55}, {105, 117, 119}},
        {"Charcoal", {53, 56}, {105, 117, 120}},
        {"Black", {53, 57}, {105, 117, 121}},
        {"Beige", {53, 58}, {105, 117, 122}},
        {"VintagePaper", {53, 59}, {105, 117, 123}},
        {"ButterPaper", {53, 60}, {105, 117, 124}},
        {"BrownBag", {53, 61}, {105, 117, 125}},
        {"CustomColor", {53, 62}, {105, 117, 126}},
        {"GridPaper", {}, {105}},
    };
    for (const auto& c : cases) {
        const ColorOption option = TableOption(c.key);
        EXPECT_EQ(Numbers(option.GetCampaignCreateDocumentUseCountTypes()), c.created) << c.key;
        // With no overlay pattern, the numbers after 105 can come only from the colour.
        EXPECT_EQ(Numbers(option.GetCampaignInsertPageUseCountTypes(PageOverlayMode::None)), c.inserted) << c.key;
    }
}

TEST_F(ColorOptionCounters, AUserColourCountsOnlyAsAColour)
{
    // Without a table key there is no counter of its own, so the lists stop at the general ones,
    // 53 and 105, 117.
    const ColorOption mine(QString(), ColorComponents(0xFF112233u), ColorOption::Type::Color);
    EXPECT_EQ(Numbers(mine.GetCampaignCreateDocumentUseCountTypes()), (std::vector<int>{53}));
    // The overlay has no effect on an option of type Color: Notebook adds neither 107 nor 106, as
    // it does for a pattern option in the test further down.
    EXPECT_EQ(Numbers(mine.GetCampaignInsertPageUseCountTypes(PageOverlayMode::Notebook)), (std::vector<int>{105, 117}));
    // The Camera type gets no colour counters at all, so creation gives an empty list and
    // insertion just 105.
    const ColorOption camera(QStringLiteral("Camera"), ColorComponents(), ColorOption::Type::Camera);
    EXPECT_TRUE(Numbers(camera.GetCampaignCreateDocumentUseCountTypes()).empty());
    EXPECT_EQ(Numbers(camera.GetCampaignInsertPageUseCountTypes(PageOverlayMode::Notebook)), (std::vector<int>{105}));
}

TEST_F(ColorOptionCounters, TheTableKeyDecidesNotTheShownName)
{
    // A translation that names two entries alike, or a user colour named
    // like a table entry, must not borrow that entry's counter.
    const ColorOption gray(QStringLiteral("Grau"), ColorComponents(0xFFE0E0E0u), ColorOption::Type::Color,
                           QStringLiteral("LightGray"));
    const ColorOption darker(QStringLiteral("Grau"), ColorComponents(0xFFAAAAAAu), ColorOption::Type::Color,
                             QStringLiteral("DarkGray"));
    // The shown name is White but there is no key, so it counts as a colour with 53. The entry
    // with the key White and an empty name, further down, counts nothing. Matching by name would
    // swap the two results.
    const ColorOption namedWhite(QStringLiteral("White"), ColorComponents(0xFFFEFEFEu), ColorOption::Type::Color);
    EXPECT_EQ(Numbers(gray.GetCampaignCreateDocumentUseCountTypes()), (std::vector<int>{53, 54}));
    EXPECT_EQ(Numbers(darker.GetCampaignCreateDocumentUseCountTypes()), (std::vector<int>{53, 55}));
    EXPECT_EQ(Numbers(namedWhite.GetCampaignCreateDocumentUseCountTypes()), (std::vector<int>{53}));
    const ColorOption untranslated(QString(), ColorComponents(0xFFFFFFFFu), ColorOption::Type::Color,
                                   QStringLiteral("White"));
    EXPECT_TRUE(Numbers(untranslated.GetCampaignCreateDocumentUseCountTypes()).empty());
}

TEST_F(ColorOptionCounters, AnInsertedPatternCountsItselfBeforeTheTemplateCounter)
{
    // Attached before the first walk so that a warning from any row is caught.
    auto sink = AttachSink(SeverityLevel::Warning);
    const ColorOption pattern = TableOption("GridPaper");
    struct Case
    {
        PageOverlayMode pattern;
        std::vector<int> inserted;
        bool warns;
    };
    // The pattern's own number stands between 105 and 106: Notebook gives 105, 107, 106. The last
    // three patterns have no number of their own; they leave the middle out, keep 106 and log one
    // warning.
    const Case cases[] = {
        {PageOverlayMode::None, {105}, false},
        {PageOverlayMode::Notebook, {105, 107, 106}, false},
        {PageOverlayMode::GreggRuled, {105, 108, 106}, false},
        {PageOverlayMode::PitmanRuled, {105, 109, 106}, false},
        {PageOverlayMode::GridLightBlueOneEighthInch, {105, 110, 106}, false},
        {PageOverlayMode::GridLightBlueOneQuarterInch, {105, 111, 106}, false},
        {PageOverlayMode::GridLightBlueOneHalfCentimeter, {105, 112, 106}, false},
        {PageOverlayMode::GridLightBlueOneCentimeter, {105, 113, 106}, false},
        {PageOverlayMode::GridEngineering, {105, 114, 106}, false},
        {PageOverlayMode::IsometricLightBlueOneHalfInch, {105, 115, 106}, false},
        {PageOverlayMode::IsometricLightBlueOneCentimeter, {105, 116, 106}, false},
        {PageOverlayMode::CornellNotes, {105, 106}, true},
        {PageOverlayMode::HexagonalGridOneInch, {105, 106}, true},
        {PageOverlayMode::BlankStaveSheet, {105, 106}, true},
    };
    for (const auto& c : cases) {
        // The sink is shared by all rows. Without this, the warning of one row would be counted
        // again in the next.
        sink->Entries.clear();
        EXPECT_EQ(Numbers(pattern.GetCampaignInsertPageUseCountTypes(c.pattern)), c.inserted)
            << static_cast<int>(c.pattern);
        // Ends the test on a wrong count, because front() below must not be called on an empty
        // list.
        ASSERT_EQ(sink->Entries.size(), c.warns ? 1u : 0u) << static_cast<int>(c.pattern);
        if (c.warns) {
            const auto& entry = sink->Entries.front();
            EXPECT_EQ(entry.Message, QStringLiteral("Can't find metric to record for page maniupation insert"));
            ASSERT_TRUE(entry.Properties.has_value());
            EXPECT_TRUE(entry.Properties->Contains(QStringLiteral("pattern")));
        }
    }
}

TEST_F(ColorOptionCounters, EachWalkStartsAfresh)
{
    auto sink = AttachSink(SeverityLevel::Warning);
    // The option is a temporary that is gone after this statement, while the walks come later. The
    // counts must therefore hold what they need themselves.
    const auto counts = TableOption("GridPaper").GetCampaignInsertPageUseCountTypes(PageOverlayMode::CornellNotes);
    EXPECT_TRUE(sink->Entries.empty()) << "nothing runs before the walk";
    EXPECT_EQ(Numbers(counts), (std::vector<int>{105, 106}));
    EXPECT_EQ(Numbers(counts), (std::vector<int>{105, 106}));
    // Two walks give two warnings. The sequence is worked out anew each time, not stored after the
    // first walk, so a caller that walks twice also logs twice.
    EXPECT_EQ(sink->Entries.size(), 2u);
}

} // namespace color_option_counters_test
