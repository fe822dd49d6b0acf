/*
 * Drives a ViewRegion inside a QuickWindow and checks which view it shows, which data context the
 * view gets and when the view model is activated. The fixture builds small QML views and a fixed
 * set of mappings. The tests hand the region view models that differ by id, let the window's
 * events run and then read the content back. The stub view model counts its activations, so a test
 * can tell a switch that activates from one that merely moves the data context. The last test also
 * takes the region out of the window and puts it back.
 */
#include "Kv.App/Controls/ViewRegion.h"

#include "KvTesting/QuickWindow.h"

#include <QQmlComponent>

#include <gtest/gtest.h>

#include <memory>

namespace view_region_test {

namespace {

using Kestrova::Controls::ViewMappingBase;
using Kestrova::Controls::ViewRegion;
using Kestrova::Shared::Types::Async::SharedTask;
using Kestrova::Testing::QuickWindow;

// Active gives the current state, while the two counters keep the history. Both are needed,
// because a view model activated twice looks the same as one activated once if only Active is
// read.
class RegionViewModel final : public QObject, public Kestrova::Shared::Foundation::IViewModel
{
public:
    explicit RegionViewModel(int id) : _id(id) {}
    int Id() const override { return _id; }
    bool IsActive() const override { return Active; }
    SharedTask<void> Activate() override
    {
        Active = true;
        ++Activations;
        co_return;
    }
    SharedTask<void> Deactivate() override
    {
        Active = false;
        ++Deactivations;
        co_return;
    }
    SharedTask<void> DisposeAsync() override { co_return; }
    void Dispose() override {}

    bool Active = false;
    int Activations = 0;
    int Deactivations = 0;

private:
    int _id;
};

class ViewRegionTest : public ::testing::Test
{
protected:
    // The name becomes both the item's objectName and the file name in the component's URL, so
    // View("One") yields an item that a test recognises by comparing objectName with "One". The
    // item declares a dataContext property, initially null, and a state group with the two states
    // whose names the tests expect from ActivationState.
    QQmlComponent* View(const QByteArray& name)
    {
        // The engine is also the QObject parent, so the component is deleted with it and callers
        // must not delete the returned pointer.
        auto* component = new QQmlComponent(&window.Engine, &window.Engine);
        component->setData("import QtQuick\nItem { objectName: \"" + name +
                               "\"; property QtObject dataContext: null\n"
                               "StateGroup { objectName: \"ActivationStates\"; states: [State { name: \"Activated\" },"
                               " State { name: \"Deactivated\" }] } }",
                           QUrl(QStringLiteral("qrc:/") + QString::fromLatin1(name) + QStringLiteral(".qml")));
        return component;
    }
    std::shared_ptr<ViewMappingBase> Mapping(int id, QQmlComponent* view, bool isDataBound)
    {
        auto mapping = std::make_shared<ViewMappingBase>();
        mapping->SetId(id);
        mapping->SetTemplate(view);
        mapping->SetIsDataBound(isDataBound);
        return mapping;
    }
    // The order of the mappings matters. Id 1 is mapped twice, and the tests expect "One", so the
    // earlier entry has to win. Id 2 has a mapping without a template, which is a different case
    // from an id that is not mapped, such as 9.
    void Configure(ViewRegion& region)
    {
        region.SetEmptyTemplate(View("Empty"));
        region.SetFallbackTemplate(View("Fallback"));
        region.Map().append(Mapping(1, View("One"), true));
        region.Map().append(Mapping(1, View("Second"), true));
        region.Map().append(Mapping(2, nullptr, false));
        region.Map().append(Mapping(3, View("Unbound"), false));
    }
    static QObject* DataContext(const ViewRegion& region)
    {
        // Null means either no content or content without a data context, so a test must check
        // Content() itself before it reads anything into a null result.
        return region.Content() ? region.Content()->property("dataContext").value<QObject*>() : nullptr;
    }

    // A test's region is a local of the test body, so it is destroyed before this window and the
    // engine that owns the view components.
    QuickWindow window;
};

TEST_F(ViewRegionTest, TheViewFollowsTheViewModel)
{
    struct Row
    {
        int id;  // 0: cleared
        bool fallbackDataBound;
        const char* view;
        bool dataBound;
    };
    // The rows run in order on one region, so each starts from the state the previous one left. Id
    // 9 has no mapping and takes the fallback view, with the data context following the region's
    // flag. Id 2 also ends on the fallback view, but its own mapping says not data bound, and so
    // the context stays null although the flag is true.
    const Row rows[] = {
        {1, true, "One", true},         {0, true, "Empty", false},    {9, true, "Fallback", true},
        {9, false, "Fallback", false},  {2, true, "Fallback", false}, {3, true, "Unbound", false},
    };
    ViewRegion region(window.Root());
    Configure(region);
    // No view model has been set yet, so applying the template has to bring up the empty view.
    region.OnApplyTemplate();
    ASSERT_NE(region.Content(), nullptr);
    EXPECT_EQ(region.Content()->objectName(), QStringLiteral("Empty"));
    for (const auto& row : rows) {
        // The flag is set ahead of the view model, so that it already holds when the row's view is
        // chosen.
        region.SetIsFallbackDataBound(row.fallbackDataBound);
        auto vm = row.id ? std::make_shared<RegionViewModel>(row.id) : nullptr;
        region.SetViewModel(vm);
        QuickWindow::ProcessEvents();
        ASSERT_NE(region.Content(), nullptr) << row.id;
        EXPECT_EQ(region.Content()->objectName(), QString::fromLatin1(row.view)) << row.id;
        EXPECT_EQ(DataContext(region), row.dataBound ? vm.get() : nullptr) << row.id;
        // This condition also guards the dereference of vm, which is null in the cleared row.
        if (row.dataBound) {
            EXPECT_EQ(ViewRegion::ActivationState(region.Content()), QStringLiteral("Activated")) << row.id;
            EXPECT_TRUE(vm->Active);
        }
    }
}

TEST_F(ViewRegionTest, RecyclingWithoutAMapOnlyMovesTheDataContext)
{
    ViewRegion region(window.Root());
    region.SetFallbackTemplate(View("Fallback"));
    region.SetIsRecyclingEnabled(true);
    auto first = std::make_shared<RegionViewModel>(1);
    auto second = std::make_shared<RegionViewModel>(2);
    region.SetViewModel(first);
    QuickWindow::ProcessEvents();
    // The item's address is kept because a new view from the same template would have the same
    // objectName. Only the pointer shows that the view was reused.
    QQuickItem* view = region.Content();
    ASSERT_NE(view, nullptr);
    region.SetViewModel(second);
    QuickWindow::ProcessEvents();
    EXPECT_EQ(region.Content(), view);
    EXPECT_EQ(DataContext(region), second.get());
    EXPECT_EQ(first->Deactivations, 0);
    EXPECT_EQ(second->Activations, 0);
}

TEST_F(ViewRegionTest, TheOldViewModelIsDeactivatedAndAnUnloadedRegionStaysDeactivated)
{
    // The region starts without a parent item. It already creates content for its view model in
    // that state, but activation waits until it is placed in the window.
    auto region = std::make_unique<ViewRegion>();
    Configure(*region);
    auto first = std::make_shared<RegionViewModel>(1);
    region->SetViewModel(first);
    QuickWindow::ProcessEvents();
    ASSERT_NE(region->Content(), nullptr);
    EXPECT_EQ(ViewRegion::ActivationState(region->Content()), QStringLiteral("Deactivated")) << "not loaded";
    EXPECT_EQ(first->Activations, 0);

    region->setParentItem(window.Root());
    QuickWindow::ProcessEvents();
    EXPECT_EQ(ViewRegion::ActivationState(region->Content()), QStringLiteral("Activated"));
    EXPECT_TRUE(first->Active);

    // Id 9 leads to the fallback view, so this step changes view model and template together. The
    // leaving view model must be deactivated exactly once and the arriving one not at all.
    auto next = std::make_shared<RegionViewModel>(9);
    region->SetViewModel(next);
    QuickWindow::ProcessEvents();
    EXPECT_EQ(first->Deactivations, 1) << "the leaving view model";
    EXPECT_FALSE(first->Active);
    EXPECT_EQ(next->Deactivations, 0);
    EXPECT_TRUE(next->Active);

    // A parent item is only the visual parent in Qt Quick, so the unique_ptr still owns the
    // region, and its content can be read after the removal.
    region->setParentItem(nullptr);
    QuickWindow::ProcessEvents();
    EXPECT_FALSE(next->Active) << "unloaded";
    EXPECT_FALSE(region->IsLoaded());
    EXPECT_EQ(ViewRegion::ActivationState(region->Content()), QStringLiteral("Deactivated"));

    // Added again, the region activates again.
    region->setParentItem(window.Root());
    QuickWindow::ProcessEvents();
    EXPECT_TRUE(region->IsLoaded());
    EXPECT_TRUE(next->Active);
    // One activation came from being shown and one from the return to the window, with the
    // deactivation at removal between them.
    EXPECT_EQ(next->Activations, 2);
    EXPECT_EQ(ViewRegion::ActivationState(region->Content()), QStringLiteral("Activated"));
}

} // namespace

} // namespace view_region_test
