/*
 * Checks the values Design attaches to elements, set and read from C++ and from QML. One test uses
 * a bare QObject to show the defaults and that setting one value leaves others alone. The other
 * loads markup, reads its values from C++, then changes one from C++ and expects the QML binding
 * to follow.
 */
#include "Kv.Shared.Services.UI/Controls/Design.h"
#include "Kv.Shared.Services.UI/Controls/TemplatedControl.h"

#include "KvTesting/QuickWindow.h"

#include <gtest/gtest.h>

namespace design_test {

namespace {

using Kestrova::Shared::Services::Controls::Design;
using Kestrova::Shared::Services::Controls::TemplatedControl;
using Kestrova::Testing::QuickWindow;

class Plain : public TemplatedControl
{
public:
    Plain() : TemplatedControl(QUrl()) {}
};

TEST(DesignTest, AnElementThatNeverHadAValueAnswersTheDefaults)
{
    QObject element;
    EXPECT_DOUBLE_EQ(Design::GetInnerOpacity(&element), 1.0);
    EXPECT_DOUBLE_EQ(Design::GetRadiusX(&element), 0.0);
    EXPECT_FALSE(Design::GetAccentBrush(&element).isValid());
    EXPECT_EQ(Design::GetInnerTemplate(&element), nullptr);
    EXPECT_FALSE(Design::GetIsClearEnabled(&element));
    // Null is answered with the default as well, so callers need not test for it first.
    EXPECT_DOUBLE_EQ(Design::GetInnerOpacity(nullptr), 1.0);

    Design::SetInnerOpacity(&element, 0.4);
    Design::SetInnerPadding(&element, QMarginsF(1, 2, 3, 4));
    Design::SetIsClearEnabled(&element, true);
    EXPECT_DOUBLE_EQ(Design::GetInnerOpacity(&element), 0.4);
    EXPECT_EQ(Design::GetInnerPadding(&element), QMarginsF(1, 2, 3, 4));
    EXPECT_TRUE(Design::GetIsClearEnabled(&element));
    EXPECT_DOUBLE_EQ(Design::GetRadiusY(&element), 0.0) << "others keep their defaults";
}

TEST(DesignTest, ValuesSetInMarkupReachCodeAndTemplatesReadThem)
{
    QuickWindow window;
    // Must come before the load, or the import of Kestrova.Controls below could not be resolved.
    Plain made;  // registers the attached type, as every templated control does
    QObject* root = window.Load(R"(
        import QtQuick
        import Kestrova.Controls
        Item {
            property alias inner: inner
            property real unsetOpacity: inner.Design.innerOpacity
            Rectangle {
                id: inner
                Design.accentBrush: "#ff8000"
                Design.radiusX: 3
                color: Design.accentBrush
            }
        })");
    ASSERT_NE(root, nullptr);
    auto* inner = qvariant_cast<QObject*>(root->property("inner"));
    ASSERT_NE(inner, nullptr);
    EXPECT_EQ(Design::GetAccentBrush(inner), QColor("#ff8000"));
    EXPECT_DOUBLE_EQ(Design::GetRadiusX(inner), 3.0);
    // QML reads the same default of 1 that the C++ getter gives, though nothing set it.
    EXPECT_DOUBLE_EQ(root->property("unsetOpacity").toDouble(), 1.0);
    EXPECT_EQ(inner->property("color").value<QColor>(), QColor("#ff8000"));

    // Color is bound to the attached brush, so this passes only if the setter also signals the
    // change to QML.
    Design::SetAccentBrush(inner, Qt::blue);
    EXPECT_EQ(inner->property("color").value<QColor>(), QColor(Qt::blue)) << "bindings follow code";
}

} // namespace

} // namespace design_test
