/*
 * Checks bindings between properties of two QML objects: how values flow in each mode, when they
 * are written back, and what happens when a name can't be found. Each test starts with a fresh
 * source and target, binds them by property name, changes one side and reads the other. The values
 * arrive within the setProperty call itself, so no events are processed in between.
 */
#include "Kv.Shared.Services.UI/Extensions/UIFrameworkExtensions.h"

#include "KvTesting/QuickWindow.h"

#include <gtest/gtest.h>

namespace property_binding_test {

namespace {

using namespace Kestrova::Shared::Services::Extensions;
using Kestrova::Testing::QuickWindow;
using X = UIFrameworkExtensions;

class PropertyBindingTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        source = window.Load("import QtQuick\nQtObject { property int count: 3; property QtObject inner: QtObject { property string label: 'a' } }");
        target = window.Load("import QtQuick\nQtObject { property int number: 0; property string text: ''; property var object }");
        ASSERT_TRUE(source && target);
    }

    QuickWindow window;
    QObject* source = nullptr;
    QObject* target = nullptr;
};

TEST_F(PropertyBindingTest, OneWayFollowsTheSource)
{
    PropertyBinding* binding = X::SetBinding(target, "number", source, QString("count"));
    ASSERT_TRUE(binding && binding->IsResolved());
    EXPECT_EQ(target->property("number").toInt(), 3);
    source->setProperty("count", 7);
    EXPECT_EQ(target->property("number").toInt(), 7);
    // A one way binding does not carry a write on the target back: the source keeps its 7.
    target->setProperty("number", 1);
    EXPECT_EQ(source->property("count").toInt(), 7);
    // Deleting the binding object ends the link, and the target keeps the last value it was given.
    delete binding;
    source->setProperty("count", 9);
    EXPECT_EQ(target->property("number").toInt(), 1);
}

TEST_F(PropertyBindingTest, OneTimeCopiesOnce)
{
    X::SetBinding(target, "number", source, QString("count"), BindingMode::OneTime);
    source->setProperty("count", 7);
    EXPECT_EQ(target->property("number").toInt(), 3);
}

TEST_F(PropertyBindingTest, TwoWayWritesBackUnlessExplicit)
{
    // The first function serves the way to the target and the second the way back: 3 arrives as 6,
    // and a 10 written to the target returns as 5.
    BindingConverter twice{[](const QVariant& v) { return QVariant(v.toInt() * 2); }, [](const QVariant& v) { return QVariant(v.toInt() / 2); }};
    X::SetBinding(target, "number", source, QString("count"), BindingMode::TwoWay, twice);
    EXPECT_EQ(target->property("number").toInt(), 6);
    target->setProperty("number", 10);
    EXPECT_EQ(source->property("count").toInt(), 5);

    QObject* other = window.Load("import QtQuick\nQtObject { property int number: 0 }");
    PropertyBinding* manual = X::SetBinding(other, "number", source, QString("count"), BindingMode::TwoWay, std::nullopt,
                                            UpdateSourceTrigger::Explicit);
    // With the explicit trigger the source keeps its 5 until UpdateSource is called, which then
    // brings the 42 over.
    other->setProperty("number", 42);
    EXPECT_EQ(source->property("count").toInt(), 5);
    manual->UpdateSource();
    EXPECT_EQ(source->property("count").toInt(), 42);
}

TEST_F(PropertyBindingTest, PathsAndMissingProperties)
{
    X::SetBinding(target, "text", source, QString("inner.label"));
    EXPECT_EQ(target->property("text").toString(), "a");
    // The change is made on the inner object, so the binding has to listen to the last step of the
    // path and not just to the source.
    source->property("inner").value<QObject*>()->setProperty("label", "b");
    EXPECT_EQ(target->property("text").toString(), "b");
    // No path: the source itself.
    X::SetBinding(target, "object", source);
    EXPECT_EQ(target->property("object").value<QObject*>(), source);
    // A path that can't be followed still gives a binding object, marked as unresolved. A null
    // target gives no object at all.
    EXPECT_FALSE(X::SetBinding(target, "number", source, QString("missing"))->IsResolved());
    EXPECT_FALSE(X::SetBinding(target, "missing", source, QString("count"))->IsResolved());
    EXPECT_FALSE(X::SetBinding(target, "text", source, QString("nothing.label"))->IsResolved());
    EXPECT_EQ(X::SetBinding(nullptr, "number", source), nullptr);
}

} // namespace

} // namespace property_binding_test
