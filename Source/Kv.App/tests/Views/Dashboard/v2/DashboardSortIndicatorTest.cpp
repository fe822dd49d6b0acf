/*
 * Checks the sort arrows of a column header at three levels: the state computed from two options,
 * the same state as handed to the views, and the real component drawn in a window. The first two
 * need no window. The last one loads the component, sets the selected option on it, looks up its
 * parts by object name and clicks its button to see the view model sort.
 */
#include "Views/Dashboard/v2/DashboardHomeFakes.h"

#include "Kv.App/Views/Dashboard/v2/DashboardBindings.h"
#include "Kv.App/Views/Dashboard/v2/DashboardRules.h"
#include "Kv.App/Views/Dashboard/v2/DashboardSortIndicatorState.h"

#include "Kv.Shared.Foundation/Qml/ViewModelBridge.h"
#include "KvTesting/QuickWindow.h"

#include <QQmlComponent>
#include <QQmlProperty>
#include <QTest>

#include <gtest/gtest.h>

namespace dashboard_sort_indicator_test {

using Kestrova::Enumerations::DashboardDocumentSortOptions;
using Kestrova::Views::Dashboard::v2::DashboardSortIndicatorState;
using O = DashboardDocumentSortOptions;

// The arrow is relative to the column's own option, not to an absolute direction: own NameReversed
// with Name selected shows up, just as own Name with NameReversed does. The margins are left, top,
// right, bottom, and the top one changes with the arrows: 0 for down alone, 8 for up alone, 4 for
// both.
TEST(DashboardSortIndicatorTest, ArrowsColourAndMarginFollowTheSelectedOption)
{
    struct Case
    {
        std::optional<O> own;
        std::optional<O> selected;
        bool up, down, active;
        QMarginsF margin;
    };
    const Case cases[] = {
        // Sorted by this column, its own way: only the down arrow.
        {O::Name, O::Name, false, true, true, {3, 0, 0, 4}},
        // Reversed: only the up arrow.
        {O::Name, O::NameReversed, true, false, true, {3, 8, 0, 4}},
        {O::NameReversed, O::Name, true, false, true, {3, 8, 0, 4}},
        {O::Author, O::AuthorReversed, true, false, true, {3, 8, 0, 4}},
        {O::Location, O::Location, false, true, true, {3, 0, 0, 4}},
        // Another column: both arrows, inactive.
        {O::Name, O::LastModified, true, true, false, {3, 4, 0, 4}},
        {O::Author, O::LocationReversed, true, true, false, {3, 4, 0, 4}},
        // The pair of last modified and last modified by me.
        {O::LastModified, O::LastModifiedByMe, true, false, true, {3, 8, 0, 4}},
        // Without an option of its own, or nothing selected: inactive.
        {std::nullopt, O::Name, true, true, false, {3, 4, 0, 4}},
        {O::Name, std::nullopt, true, true, false, {3, 4, 0, 4}},
    };
    for (const auto& c : cases) {
        const auto state = DashboardSortIndicatorState::For(c.own, c.selected);
        // An empty option prints as -1 in the trace.
        SCOPED_TRACE(testing::Message() << (c.own ? static_cast<int>(*c.own) : -1) << " by "
                                        << (c.selected ? static_cast<int>(*c.selected) : -1));
        EXPECT_EQ(state.IsUpVisible, c.up);
        EXPECT_EQ(state.IsDownVisible, c.down);
        EXPECT_EQ(state.IsActive, c.active);
        EXPECT_EQ(state.Margin, c.margin);
    }
}

TEST(DashboardSortIndicatorTest, TheViewsReadTheSameStateAndIgnoreAMissingOption)
{
    Kestrova::Views::Dashboard::v2::DashboardRules rules;
    // The views pass options as plain integers and get a map back, with the margin as a list in
    // the order left, top, right, bottom.
    const auto own = rules.sortIndicator(static_cast<int>(O::Name), static_cast<int>(O::NameReversed));
    EXPECT_TRUE(own.value("up").toBool());
    EXPECT_FALSE(own.value("down").toBool());
    EXPECT_TRUE(own.value("active").toBool());
    EXPECT_EQ(own.value("margin").toList(), (QVariantList{3.0, 8.0, 0.0, 4.0}));
    // A negative number, no value at all and a number outside the options must each act like a
    // column without an option, rather than match something by accident.
    for (const QVariant& missing : {QVariant(-1), QVariant(), QVariant(42)}) {
        const auto none = rules.sortIndicator(missing, static_cast<int>(O::Name));
        EXPECT_TRUE(none.value("up").toBool());
        EXPECT_TRUE(none.value("down").toBool());
        EXPECT_FALSE(none.value("active").toBool());
    }
}

namespace view {

using namespace Kestrova::Testing::DashboardHome;
using Kestrova::Testing::QuickWindow;

// Searches the visual children depth first, going through one child's whole subtree before its
// next sibling, so the first match in that order wins. The starting item itself is not tested, and
// null means no match.
QQuickItem* Named(QQuickItem* under, const QString& name)
{
    for (auto* child : under->childItems()) {
        if (child->objectName() == name)
            return child;
        if (auto* found = Named(child, name))
            return found;
    }
    return nullptr;
}

TEST(DashboardSortIndicatorTest, TheHeaderShowsItsArrowsAndPressedSortsByItsOption)
{
    // Has to come before the component is created, so that its file can resolve the registered
    // type.
    Kestrova::Views::Dashboard::v2::DashboardRules::Register();
    HomeFixture home;
    home.AddFile(QStringLiteral("a.pdf"));
    auto viewModel = home.MakeLoaded();
    QuickWindow window(300, 80);
    QStringList warnings;
    // A failing binding in QML is reported as a warning and does not stop the component, so the
    // messages are collected and checked at the end.
    QObject::connect(&window.Engine, &QQmlEngine::warnings, [&](const QList<QQmlError>& errors) {
        for (const auto& e : errors)
            warnings << e.toString();
    });
    auto* bridge = new Kestrova::Shared::Foundation::Qml::ViewModelBridge(
        Kestrova::Views::Dashboard::v2::DashboardBindings::Bind(viewModel), window.Root());
    QQmlComponent component(&window.Engine,
                            QUrl(QStringLiteral("qrc:/Kestrova/App/Views/Dashboard/v2/DashboardSortIndicator.qml")));
    // These values are in place before creation completes. The selected option is written later
    // instead, so the arrows have to react to a change.
    auto* header = qobject_cast<QQuickItem*>(component.createWithInitialProperties(
        {{QStringLiteral("sortOption"), static_cast<int>(O::Name)},
         {QStringLiteral("title"), QStringLiteral("Name")},
         {QStringLiteral("sortCommand"), QVariant::fromValue(bridge->value(QStringLiteral("SortFileCommand")).value<QObject*>())}}));
    ASSERT_NE(header, nullptr) << component.errorString().toStdString();
    // A created item has no visual parent, and without one it is not drawn in the window. The test
    // still owns it and deletes it below.
    header->setParentItem(window.Root());
    header->setSize({200, 40});
    QQmlProperty::write(header, QStringLiteral("selectedSortOption"), static_cast<int>(O::NameReversed));
    // Renders a frame, so that layout is settled before visibility and geometry are read.
    window.Window->grabWindow();
    EXPECT_TRUE(Named(header, QStringLiteral("FilterUpViewBox"))->isVisible());
    EXPECT_FALSE(Named(header, QStringLiteral("FilterDownViewBox"))->isVisible());

    auto* button = Named(header, QStringLiteral("SortIndicatorButton"));
    // The click needs window coordinates, hence the button's centre is mapped to the scene.
    QTest::mouseClick(window.Window.get(), Qt::LeftButton, {},
                      button->mapToScene(QPointF(button->width() / 2, button->height() / 2)).toPoint());
    EXPECT_EQ(viewModel->SelectedSortOption(), O::Name) << "the header's own option";
    EXPECT_TRUE(warnings.isEmpty()) << warnings.join(QLatin1Char('\n')).toStdString();
    // Deleted while the view model behind its command is still alive.
    delete header;
    viewModel->Dispose();
}

} // namespace view

} // namespace dashboard_sort_indicator_test
