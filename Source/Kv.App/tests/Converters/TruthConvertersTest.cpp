/*
 * Pins down which values count as true, how they turn into visibility and other results, and how
 * enum values are compared with a parameter. The first tests call the converters directly, where a
 * wrong kind of input may throw. The later ones go by key through ConverterRegistry and through
 * the Converters object in QML, where a failing conversion is logged and the binding gets a
 * neutral value instead. ConverterRegistry::Register has to run before an engine loads QML that
 * imports Kestrova.Converters.
 */
#include "Kv.App/Converters/ConverterRegistry.h"
#include "Kv.App/Converters/TruthConverters.h"
#include "Kv.App/Enums.h"
#include "Kv.Shared.Diagnostics/ArgumentException.h"
#include "Kv.Shared.Diagnostics/InvalidCastException.h"
#include "Kv.Shared.Diagnostics/InvalidOperationException.h"
#include "Kv.Shared.Diagnostics/NotSupportedException.h"

#include <gtest/gtest.h>

#include <QDateTime>
#include <QQmlComponent>
#include <QQmlEngine>

#include <memory>

namespace truth_converters_test {

using namespace Kestrova;
using namespace Kestrova::Converters;

// One input with two expected answers, since truth and visibility do not always agree: an unsigned
// 0 is false and yet visible.
struct TruthCase
{
    const char* Name;
    QVariant Value;
    bool Truth;
    Visibility Default;
};

TEST(TruthConvertersTest, TruthAndCollapseOfEveryKind)
{
    // Only its address matters, as an example of a pointer that is not null. It is declared before
    // the table because the variant does not own it.
    QObject other;
    // Zero is judged by the exact type: int, double and float 0 are false, but a 64-bit 0 is true.
    // NaN is not equal to zero and so counts as true. Text is not trimmed, so a single space is
    // true, and the first day of year 1 counts as no date. Converting all numbers to one type
    // first would change these answers.
    const TruthCase cases[] = {
        {"null", QVariant(), false, Visibility::Collapsed},
        {"false", false, false, Visibility::Collapsed},
        {"true", true, true, Visibility::Visible},
        {"int 0", 0, false, Visibility::Collapsed},
        {"int 5", 5, true, Visibility::Visible},
        {"uint 0", 0u, false, Visibility::Visible},
        {"double 0", 0.0, false, Visibility::Collapsed},
        {"double NaN", std::nan(""), true, Visibility::Visible},
        {"float 0", 0.0f, false, Visibility::Collapsed},
        {"empty text", QString(""), false, Visibility::Collapsed},
        {"a space", QString(" "), true, Visibility::Visible},
        {"empty list", QVariantList(), false, Visibility::Collapsed},
        {"a list", QVariantList{1}, true, Visibility::Visible},
        {"default date", QDateTime(QDate(1, 1, 1), QTime(0, 0)), false, Visibility::Collapsed},
        {"a date", QDateTime(QDate(2024, 5, 1), QTime(9, 0)), true, Visibility::Visible},
        {"an object", QVariant::fromValue(&other), true, Visibility::Visible},
        {"64-bit 0", QVariant::fromValue<qint64>(0), true, Visibility::Visible},
    };
    const VisibilityConverter visibility;
    for (const TruthCase& c : cases) {
        SCOPED_TRACE(c.Name);
        EXPECT_EQ(BooleanConverter::Truth(c.Value), c.Truth);
        EXPECT_EQ(visibility.ToVisibility(c.Value), c.Default);
    }
}

TEST(TruthConvertersTest, VisibilityOptions)
{
    VisibilityConverter zeroVisible;
    // One option governs both int and double zero.
    zeroVisible.ZeroIsCollapsed = false;
    EXPECT_EQ(zeroVisible.ToVisibility(0), Visibility::Visible);
    EXPECT_EQ(zeroVisible.ToVisibility(0.0), Visibility::Visible);
    VisibilityConverter inverted;
    inverted.Invert = true;
    EXPECT_EQ(inverted.ToVisibility(true), Visibility::Collapsed);
    // Inversion comes after the null rule: null would collapse, so inverted it shows. ConvertBack
    // is inverted as well, and Visible reads back as false.
    EXPECT_EQ(inverted.ToVisibility(QVariant()), Visibility::Visible);
    EXPECT_EQ(inverted.ConvertBack(QVariant::fromValue(Visibility::Visible), {}), QVariant(false));
    VisibilityConverter nullVisible;
    nullVisible.NullIsCollapsed = false;
    EXPECT_EQ(nullVisible.ToVisibility(QVariant()), Visibility::Visible);
    EXPECT_EQ(VisibilityConverter().ConvertBack(QVariant::fromValue(Visibility::Visible), {}), QVariant(true));
}

TEST(TruthConvertersTest, BooleanToAnythingNullCheck)
{
    BooleanToAnythingConverter converter;
    converter.TrueValue = QStringLiteral("yes");
    converter.FalseValue = QStringLiteral("no");
    // Without the null check, null is simply not true and takes FalseValue.
    EXPECT_EQ(converter.Convert(QVariant(), {}), QVariant(QStringLiteral("no")));
    EXPECT_EQ(converter.Convert(true, {}), QVariant(QStringLiteral("yes")));
    // No truth test is made here: only a real bool true gives TrueValue, and the number 1 gives
    // "no".
    EXPECT_EQ(converter.Convert(1, {}), QVariant(QStringLiteral("no")));
    // Setting the null value, even to none, asks for the check.
    converter.SetNullValue(QVariant());
    EXPECT_TRUE(converter.IsNullValueCheckRequired);
    // With the check on, null gives the null value itself, here an invalid variant, where it gave
    // "no" before.
    EXPECT_FALSE(converter.Convert(QVariant(), {}).isValid());
    converter.SetNullValue(QStringLiteral("none"));
    EXPECT_EQ(converter.ConvertBack(QStringLiteral("none"), {}), QVariant());
    EXPECT_EQ(converter.ConvertBack(QStringLiteral("yes"), {}), QVariant(true));
    EXPECT_EQ(converter.ConvertBack(QStringLiteral("no"), {}), QVariant(false));
    // A value that matches none of the three configured ones comes back as it is.
    EXPECT_EQ(converter.ConvertBack(7, {}), QVariant(7));
}

TEST(TruthConvertersTest, SelectorsAndInverter)
{
    EXPECT_EQ(BooleanInverter().Convert(true, {}), QVariant(false));
    // Only a bool can be inverted. A number throws and is not read as true or false.
    EXPECT_THROW(BooleanInverter().Convert(1, {}), Shared::Diagnostics::InvalidCastException);
    EXPECT_EQ(SelectionModeConverter().Convert(true, {}).value<ListSelectionMode>(), ListSelectionMode::None);
    // Anything but a true bool, even a text that is not empty, leads to single selection.
    EXPECT_EQ(SelectionModeConverter().Convert(QStringLiteral("x"), {}).value<ListSelectionMode>(), ListSelectionMode::Single);
    BooleanToBrushConverter brush;
    brush.TrueValue = QColor(Qt::red);
    brush.FalseValue = QColor(Qt::blue);
    EXPECT_EQ(brush.Convert(QVariant(), {}), QVariant(QColor(Qt::blue)));
    // The way back compares with the configured colours, so red reads as true because it is
    // TrueValue.
    EXPECT_EQ(brush.ConvertBack(QColor(Qt::red), {}), QVariant(true));
    EXPECT_THROW(EnumToBooleanConverter().ConvertBack(true, {}), Shared::Diagnostics::NotSupportedException);
}

TEST(TruthConvertersTest, EnumComparisonsByNameNumberAndMember)
{
    const QVariant aqua = QVariant::fromValue(DocBuilderColorTheme::Aqua);
    EnumComparingConverter comparing;
    EXPECT_EQ(comparing.Convert(aqua, QStringLiteral("Aqua")), QVariant(true));
    // A parameter may be the member's name, its number written as text, or a member of the enum.
    EXPECT_EQ(comparing.Convert(aqua, QStringLiteral("1")), QVariant(true));
    EXPECT_EQ(comparing.Convert(aqua, QVariant::fromValue(DocBuilderColorTheme::Green)), QVariant(false));
    // A null value equals nothing, and the unknown name "Nothing" raises no error, as there is no
    // enum to look it up in.
    EXPECT_EQ(comparing.Convert(QVariant(), QStringLiteral("Nothing")), QVariant(false));
    // This comparison respects case, so "aqua" is an unknown name and an error, not just unequal.
    // EnumToBooleanConverter below ignores case and accepts "aQUA".
    try {
        comparing.Convert(aqua, QStringLiteral("aqua"));
        // Without this the test would pass if nothing were thrown.
        ADD_FAILURE() << "no error";
    } catch (const Shared::Diagnostics::ArgumentException& e) {
        EXPECT_EQ(e.Message(), QStringLiteral("Expected parameter \"aqua\" to be a value of Enum DocBuilderColorTheme"));
    }
    EXPECT_THROW(comparing.ConvertBack(true, {}), Shared::Diagnostics::InvalidOperationException);
    EXPECT_EQ(EnumToBooleanConverter().Convert(aqua, QStringLiteral("aQUA")), QVariant(true));
    EXPECT_EQ(EnumToBooleanConverter().Convert(aqua, QVariant()), QVariant(false));
}

TEST(TruthConvertersTest, EqualToValueComparesLocalisedTexts)
{
    EqualToValueConverter equal;
    EXPECT_EQ(equal.Convert(QStringLiteral("Draft"), QStringLiteral("Draft")), QVariant(true));
    // The ending ", not" turns the answer round: "Draft" against "Draft, not" is false, and
    // "Final" against it is true.
    EXPECT_EQ(equal.Convert(QStringLiteral("Draft"), QStringLiteral("Draft, not")), QVariant(false));
    EXPECT_EQ(equal.Convert(QStringLiteral("Final"), QStringLiteral("Draft, not")), QVariant(true));
}

// A global, because Qt takes the message handler as a plain function pointer that cannot carry
// state.
int g_truthErrors = 0;
void CountTruthErrors(QtMsgType type, const QMessageLogContext& context, const QString&)
{
    // Counts critical messages of the converters' own category and leaves out other QML output.
    // Wrapping the category in QByteArray compares the characters; two plain pointers would
    // compare addresses.
    if (type == QtCriticalMsg && QByteArray(context.category) == "kv.converters")
        ++g_truthErrors;
}

TEST(TruthConvertersTest, QmlBindingsReachConfiguredKeysAndAFailureShowsTheNeutralValue)
{
    ConverterRegistry::Register();
    QQmlEngine engine;
    QQmlComponent component(&engine);
    component.setData(R"(
        import QtQuick
        import Kestrova.Converters
        Item {
            property var source: 0
            property bool shown: Converters.convert("Converters.Visibility", source)
            property bool hidden: Converters.convert("Theme.Converter.VisibleWhenFalse", true)
            property bool whenNull: Converters.convert("Theme.Converter.VisibleWhenNull", null)
            property bool failed: Converters.convert("Converters.Boolean.Invert", 3)
            property bool landed: Converters.functions.stringToVisible("x")
        })", QUrl());
    g_truthErrors = 0;
    // The counter is installed only around create(), where the bindings are first evaluated, and
    // is removed before the checks so that a failing ASSERT cannot leave it behind.
    const QtMessageHandler previous = qInstallMessageHandler(CountTruthErrors);
    std::unique_ptr<QObject> item(component.create());
    qInstallMessageHandler(previous);
    ASSERT_TRUE(item) << component.errorString().toStdString();
    // A QML number is a double: its 0 collapses too.
    EXPECT_FALSE(item->property("shown").toBool());
    // The binding of "shown" reads "source", so this change alone makes the engine convert again.
    item->setProperty("source", 2.5);
    EXPECT_TRUE(item->property("shown").toBool());
    EXPECT_FALSE(item->property("hidden").toBool());
    EXPECT_TRUE(item->property("whenNull").toBool());
    // The same conversion throws when called directly with a number; in a binding it reads as
    // false.
    EXPECT_FALSE(item->property("failed").toBool());
    EXPECT_TRUE(item->property("landed").toBool());
    // One of the five bindings fails, so exactly one error is expected; more would mean that a
    // configured key or function failed too.
    EXPECT_EQ(g_truthErrors, 1);
}

TEST(TruthConvertersTest, ThePassThroughConvertersGiveTheValueItselfBothWays)
{
    ConverterRegistry::Register();
    const auto& registry = ConverterRegistry::Instance();
    for (const QString& key : {QStringLiteral("Converters.Noop"), QStringLiteral("Converters.Debug")}) {
        SCOPED_TRACE(key.toStdString());
        // Null and false are included because a converter that put a default in place of an
        // empty-looking value would show up there.
        for (const QVariant& value : {QVariant(), QVariant(7), QVariant(QStringLiteral("seven")), QVariant(false)}) {
            EXPECT_EQ(registry.convert(key, value), value);
            EXPECT_EQ(registry.convertBack(key, value), value);
        }
    }
}

// The application's windows and the tests each make engines of their own,
// several alive at once and others after some are gone.
TEST(TruthConvertersTest, EveryEngineReachesTheSameConverters)
{
    ConverterRegistry::Register();
    // Inverted, known, the landed function, converted back.
    const auto read = [](QQmlEngine& engine) -> std::string {
        QQmlComponent component(&engine);
        component.setData(R"(
            import QtQml
            import Kestrova.Converters
            QtObject {
                property bool inverted: Converters.convert("Converters.Boolean.Invert", true)
                property bool known: Converters.has("Converters.Visibility")
                property bool landed: Converters.functions.toInvertedBool(false)
                property bool back: Converters.convertBack("Converters.Boolean.Invert", false)
            })", QUrl());
        std::unique_ptr<QObject> object(component.create());
        if (!object)
            return component.errorString().toStdString();
        QStringList values;
        for (const char* name : {"inverted", "known", "landed", "back"})
            values << object->property(name).toString();
        return values.join(u' ').toStdString();
    };
    // In order: true inverted, the key found, false inverted by the landed function, and false
    // converted back by the inverter.
    const std::string expected = "false true true true";
    // Held by pointer so that it can be destroyed in the middle of the test while the second
    // engine lives on.
    auto first = std::make_unique<QQmlEngine>();
    QQmlEngine second;
    EXPECT_EQ(read(*first), expected) << "the first engine";
    EXPECT_EQ(read(second), expected) << "a second engine alive beside it";
    EXPECT_EQ(read(*first), expected) << "the first engine again";
    // Destroying one engine must not take the shared converters with it. The third engine then
    // tests a fresh start, and the second one an engine that was already using them.
    first.reset();
    QQmlEngine third;
    EXPECT_EQ(read(third), expected) << "an engine made after one was destroyed";
    EXPECT_EQ(read(second), expected) << "the second engine after the first was destroyed";
}

} // namespace truth_converters_test
