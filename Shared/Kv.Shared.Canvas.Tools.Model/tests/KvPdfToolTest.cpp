/*
 * Exercises KvPdfTool, the record that holds a canvas tool's kind and style, and the static tables
 * that tell what a tool kind or pen type can do. Tools come from Make, which fills the long
 * argument list of Create from an Args value, so a test names just the fields it is about.
 * Recorded runs a change and returns the property names it raised, in order, which lets a test
 * check notifications next to final values. A localization stub is installed once for the suite,
 * so that localized texts have a predictable form.
 */
#include "Kv.Shared.Canvas.Tools.Model/KvPdfTool.h"
#include "Kv.Shared.Canvas.Tools.Model/KvPdfToolTypeExtensions.h"
#include "Kv.Shared.Canvas.Tools.Model/PenTypeExtensions.h"
#include "Kv.Shared.Diagnostics/ArgumentOutOfRangeException.h"
#include "Kv.Shared.Services/Localization/Localizer.h"

#include <gtest/gtest.h>

#include <QLocale>

#include <vector>

namespace Kestrova::Shared::Canvas::Tools::Model {
namespace kv_pdf_tool_test {

namespace {

using Types::Color::ColorComponents;
using Types::Numerics::ProportionF;
using Types::Numerics::UFloat;
using T = KvPdfToolType;

// Both lookups return the key in brackets and drop the arguments, so RedactedArea comes back as
// [RedactedArea] and a test can tell that a text went through localization.
class MarkingLocalization : public Services::Localization::ILocalizationService
{
public:
    QString LocalizeByKeyOrDefault(const QString& key, const QVariantList&) override { return "[" + key + "]"; }
    QString LocalizeByKeyOrDefaultRaw(const QString& key, const QVariantList&) override { return "[" + key + "]"; }
    void SetLanguageOverride(const QString&) override {}
    QString GetLanguageOverride() override { return {}; }
    QStringList GetSupportedLanguageCodes() override { return {}; }
};

DashList Dashes(QList<double> values)
{
    return std::make_shared<const QList<double>>(std::move(values));
}

// Designated initializers must name these fields in the order of declaration. Left alone, they
// give a Pen1 of thickness 1 and full opacity with no dash list, no display number and a null id.
struct Args
{
    T type = T::Pen1;
    float thickness = 1;
    float opacity = 1;
    DashList dashes;
    QUuid id;
    std::optional<QString> displayNumber;
    float inkPressure = 1;
};

std::shared_ptr<KvPdfTool> Make(const Args& a)
{
    return KvPdfTool::Create(a.type, ProportionF(a.opacity), UFloat(a.thickness), ColorComponents(0xFF112233u),
                             a.dashes, KvPdfTool::LineEndStyle::None, KvPdfTool::LineEndStyle::Circle,
                             KvPdfTool::LinePatterns::None, ColorComponents(0x80FFFFFFu), ProportionF(0.5f), false,
                             a.id, KvPdfTool::LinkAnnotationBorderStyle::Solid, LinkBorderThickness::Thin, true,
                             false, false, PenType::Standard, a.inkPressure, a.displayNumber);
}

class KvPdfToolTest : public ::testing::Test
{
protected:
    static void SetUpTestSuite() { Services::Localization::Localizer::SetService(std::make_shared<MarkingLocalization>()); }

    static std::vector<QString> Recorded(KvPdfTool& tool, const std::function<void()>& change)
    {
        std::vector<QString> names;
        // The handler holds names by reference, so the token is a local declared after names and
        // is destroyed before it.
        auto token = tool.PropertyChanged.Subscribe([&](const QString& name) { names.push_back(name); });
        change();
        return names;
    }
};

TEST_F(KvPdfToolTest, CreateKeepsAGivenIdAndMakesAFreshOneForTheEmptyId)
{
    const QUuid id = QUuid::fromString(QStringLiteral("{6f1d7a52-1c1e-4b4e-9d7a-2a1b3c4d5e6f}"));
    EXPECT_EQ(Make({.id = id})->Id(), id);
    const auto first = Make({});
    const auto second = Make({});
    EXPECT_FALSE(first->Id().isNull());
    EXPECT_NE(first->Id(), second->Id());
}

TEST_F(KvPdfToolTest, DisplayNumberFollowsThicknessOnlyForKindsThatShowIt)
{
    struct Case
    {
        T type;
        float thickness;
        QString expected;
    };
    // Whole thicknesses appear without a fraction, so 2 gives 2, while 1.5 uses the decimal point
    // of the current locale and may read 1,5. Signature and Link do not show their thickness and
    // keep the A that was passed.
    const Case cases[] = {
        {T::Pen1, 2, "2"}, {T::Eraser, 1.5f, "1" + QLocale().decimalPoint() + "5"}, {T::Callout, 3, "3"}, {T::Signature, 2, "A"}, {T::Link, 2, "A"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Make({.type = c.type, .thickness = c.thickness, .displayNumber = "A"})->DisplayNumber(), c.expected)
            << static_cast<int>(c.type);
}

TEST_F(KvPdfToolTest, RedactionGetsItsFixedValuesWhateverWasPassed)
{
    // The thickness of 4 and the empty dash list passed here are replaced by 1.5 and the pattern
    // 3, 3, while the display number 7 is kept because these kinds do not derive it from the
    // thickness.
    for (T type : {T::Redaction, T::TextRedaction}) {
        const auto tool = Make({.type = type, .thickness = 4, .dashes = Dashes({}), .displayNumber = "7"});
        EXPECT_FLOAT_EQ(tool->Thickness(), 1.5f);
        ASSERT_NE(tool->DashStyle(), nullptr);
        EXPECT_EQ(*tool->DashStyle(), (QList<double>{3, 3}));
        EXPECT_TRUE(tool->IsSuppressFillOpacity());
        EXPECT_EQ(tool->FillColourDescriptionText(), QStringLiteral("[RedactedArea]"));
        EXPECT_EQ(tool->DisplayNumber(), QStringLiteral("7"));
    }
    const auto pen = Make({.type = T::Pen1});
    EXPECT_FALSE(pen->IsSuppressFillOpacity());
    EXPECT_FALSE(pen->FillColourDescriptionText().has_value());
}

TEST_F(KvPdfToolTest, InkPressureMustLieBetweenZeroAndOne)
{
    EXPECT_FLOAT_EQ(Make({.inkPressure = 1.0f})->InkPressure(), 1.0f);
    EXPECT_FLOAT_EQ(Make({.inkPressure = 0.0f})->InkPressure(), 0.0f);
    // Both bounds are included, so 1.0001 is the near miss. NaN is listed because it fails both
    // value < 0 and value > 1, and a check written that way would accept it.
    for (float bad : {1.0001f, -0.01f, std::numeric_limits<float>::quiet_NaN()}) {
        try {
            Make({.inkPressure = bad});
            ADD_FAILURE() << bad;
        } catch (const Diagnostics::ArgumentOutOfRangeException& error) {
            EXPECT_EQ(error.ParamName(), QStringLiteral("value"));
            EXPECT_EQ(error.Message(), QStringLiteral("Value must be between 0 and 1."));
        }
    }
}

// SetToolType adjusts thickness and opacity while the old kind still stands. A Pen1 turned into
// TextUnderline first drops to thickness 0, its display number follows to 0, and the kind changes
// last, which is also the order of the three notifications.
TEST_F(KvPdfToolTest, SetToolTypeRepairsStyleBeforeTheKindChanges)
{
    const auto pen = Make({.type = T::Pen1, .thickness = 3});
    const auto names = Recorded(*pen, [&] { pen->SetToolType(T::TextUnderline); });
    EXPECT_FLOAT_EQ(pen->Thickness(), 0.0f);
    EXPECT_EQ(pen->DisplayNumber(), QStringLiteral("0")); // the pen's rule, still in force
    EXPECT_EQ(pen->Type(), T::TextUnderline);
    EXPECT_EQ(names, (std::vector<QString>{"Thickness", "DisplayNumber", "Type"}));

    // A highlight may have zero opacity and thickness, but a line with them would be invisible, so
    // they become 1 and 0.5.
    const auto empty = Make({.type = T::TextHighlight, .thickness = 0, .opacity = 0});
    empty->SetToolType(T::ShapeLine);
    EXPECT_FLOAT_EQ(empty->Opacity(), 1.0f);
    EXPECT_FLOAT_EQ(empty->Thickness(), 0.5f);

    // Values that already suit the new kind stay as they are, so Type is the one name raised.
    const auto line = Make({.type = T::Pen1, .thickness = 2, .opacity = 0.3f});
    const auto lineNames = Recorded(*line, [&] { line->SetToolType(T::ShapeLine); });
    EXPECT_FLOAT_EQ(line->Opacity(), 0.3f);
    EXPECT_FLOAT_EQ(line->Thickness(), 2.0f);
    EXPECT_EQ(lineNames, (std::vector<QString>{"Type"}));
}

TEST_F(KvPdfToolTest, DuplicateHasANewIdAndDefaultsButSharesTheDashList)
{
    const auto source = Make({.type = T::ShapeLine, .dashes = Dashes({2, 2})});
    source->SetFontFamily(QStringLiteral("Serif"));
    source->SetLinkBorderStyle(KvPdfTool::LinkAnnotationBorderStyle::Dashed);
    source->SetPenType(PenType::Calligraphy);
    // The pen type is carried over, while the font family and the link border style set above fall
    // back to their defaults.
    const auto copy = source->Duplicate(true);
    EXPECT_NE(copy->Id(), source->Id());
    EXPECT_FALSE(copy->Equals(*source));
    EXPECT_FALSE(copy->FontFamily().has_value());
    EXPECT_EQ(copy->LinkBorderStyle(), KvPdfTool::LinkAnnotationBorderStyle::Solid);
    EXPECT_EQ(copy->PenType(), PenType::Calligraphy);
    EXPECT_TRUE(copy->IsToolLocked());
    // Compares the pointers, so it checks that both tools hold the same list and not just equal
    // numbers.
    EXPECT_EQ(copy->DashStyle(), source->DashStyle());

    // An edit replaces the source's list; the copy keeps its own pattern.
    source->SetDashStyle(Dashes({5, 1}));
    EXPECT_EQ(*copy->DashStyle(), (QList<double>{2, 2}));
}

TEST_F(KvPdfToolTest, EqualityAndHashOverTheComparedFieldsOnly)
{
    const QUuid id = QUuid::createUuid();
    // Equals compares dash lists by pointer, so a and its counterparts have to be built from this
    // one list. The first entry of compared shows that a new list with the same 1, 2 counts as
    // different.
    const DashList dashes = Dashes({1, 2});
    const auto a = Make({.dashes = dashes, .id = id});
    const std::function<void(KvPdfTool&)> ignored[] = {
        [](KvPdfTool& t) { t.SetIsToolLocked(true); },
        [](KvPdfTool& t) { t.SetPenType(PenType::Pressure); },
        [](KvPdfTool& t) { t.SetFontFamily(QStringLiteral("Sans")); },
        [](KvPdfTool& t) { t.SetInkPressure(ProportionF(0.2f)); },
        [](KvPdfTool& t) { t.SetDisplayNumber(QStringLiteral("9")); },
        [](KvPdfTool& t) { t.SetBorderStyle(KvPdfTool::BorderStyles::Cloud); },
    };
    for (const auto& change : ignored) {
        const auto b = Make({.dashes = dashes, .id = id});
        change(*b);
        EXPECT_TRUE(a->Equals(*b));
        EXPECT_EQ(a->GetHashCode(), b->GetHashCode());
    }
    const std::function<void(KvPdfTool&)> compared[] = {
        [](KvPdfTool& t) { t.SetDashStyle(Dashes({1, 2})); }, // equal values, another list
        [](KvPdfTool& t) { t.SetColor(ColorComponents(0xFF000000u)); },
        [](KvPdfTool& t) { t.SetIsInkToShape(true); },
        [](KvPdfTool& t) { t.SetLinkBorderThickness(LinkBorderThickness::Thick); },
    };
    for (const auto& change : compared) {
        const auto b = Make({.dashes = dashes, .id = id});
        change(*b);
        EXPECT_FALSE(a->Equals(*b));
    }
    // The link border takes no part in the hash.
    const auto c = Make({.dashes = dashes, .id = id});
    c->SetLinkBorderStyle(KvPdfTool::LinkAnnotationBorderStyle::Underline);
    EXPECT_EQ(a->GetHashCode(), c->GetHashCode());
    EXPECT_FALSE(a->Equals(nullptr));
    EXPECT_TRUE(a->Equals(*a));
}

TEST_F(KvPdfToolTest, AnUnchangedValueRaisesNothingAndFillEditorValuesNeverDo)
{
    const auto tool = Make({.thickness = 2, .opacity = 0.5f});
    const DashList same = tool->DashStyle();
    const auto names = Recorded(*tool, [&] {
        tool->SetOpacity(ProportionF(0.5f));
        tool->SetThickness(UFloat(2.0f));
        tool->SetDashStyle(same);
        tool->SetIsPartialErase(true);
        tool->SetIsSuppressFillOpacity(true);
        tool->SetFillColourDescriptionText(QStringLiteral("x"));
    });
    EXPECT_TRUE(names.empty());
    // The lock does raise its name, which shows that the empty list above is not the result of a
    // subscription that hears nothing.
    EXPECT_EQ(Recorded(*tool, [&] { tool->SetIsToolLocked(true); }), (std::vector<QString>{"IsToolLocked"}));
}

TEST_F(KvPdfToolTest, CapabilityAndPenTables)
{
    using E = KvPdfToolTypeExtensions;
    EXPECT_TRUE(E::HasInkToLineProperties(T::HighlightPen));
    EXPECT_FALSE(E::HasInkToLineProperties(T::ShapeLine));
    EXPECT_TRUE(E::HasThicknessProperties(T::Eraser));
    EXPECT_FALSE(E::HasThicknessProperties(T::Pen1));
    EXPECT_TRUE(E::HasNumberDisplay(T::MarkupLibrary));
    EXPECT_TRUE(E::HasNumberDisplay(T::LaserPen)); // through its stroke
    EXPECT_FALSE(E::HasThicknessAsDisplayNumber(T::Signature));
    EXPECT_FALSE(E::IsShowToolLockTooltip(T::Signature));
    // A number cast straight to the enum must still get an answer: the tooltip is shown and there
    // is nothing to edit.
    EXPECT_TRUE(E::IsShowToolLockTooltip(static_cast<T>(6)));
    EXPECT_FALSE(E::HasEditableProperties(static_cast<T>(6)));

    EXPECT_FALSE(PenTypeExtensions::HasPressureProperties(PenType::Standard));
    EXPECT_TRUE(PenTypeExtensions::HasPressureProperties(PenType::Precision));
    EXPECT_TRUE(PenTypeExtensions::IsFitToCurve(PenType::Calligraphy));
    EXPECT_FALSE(PenTypeExtensions::IsFitToCurve(PenType::Precision));
    const auto nib = PenTypeExtensions::GetPenTipTransform(PenType::Calligraphy);
    // The calligraphy nib is turned by 45 degrees, whose cosine and sine are both the square root
    // of 0.5, about 0.7071. The tolerance allows for rounding.
    EXPECT_NEAR(nib.M11(), std::sqrt(0.5), 1e-12);
    EXPECT_NEAR(nib.M12(), -std::sqrt(0.5), 1e-12);
    EXPECT_EQ(PenTypeExtensions::GetPenTipTransform(PenType::Pressure).M11(), 1.0);
    EXPECT_THROW(PenTypeExtensions::IsFitToCurve(static_cast<PenType>(9)), Diagnostics::ArgumentOutOfRangeException);
}

} // namespace

} // namespace kv_pdf_tool_test
} // namespace Kestrova::Shared::Canvas::Tools::Model
