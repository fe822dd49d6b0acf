// The link colour panel's markup over its view model: what the picker shows
// and what goes back from it.
#include "Kv.App/Controls/HyperLinks/Panels/ColorPanelViewModel.h"
#include "Kv.App/Controls/HyperLinks/Panels/HyperLinksTemplateSelector.h"
#include "Kv.App/_Kestrova.UI-CleanMe/Container/Tool/ToolSection/ColorPicker.h"

#include "Kv.Shared.Foundation/Qml/ViewModelBridge.h"

#include "KvTesting/QuickWindow.h"

#include <gtest/gtest.h>

#include <QColor>
#include <QQuickItem>

namespace hyperlink_color_panel_test {

using Kestrova::Controls::HyperLinks::ColorPanelViewModel;
using Kestrova::Controls::HyperLinks::HyperLinksTemplateSelector;
using Kestrova::Testing::QuickWindow;

// A drag over the colour plane changes the picker's live colour only; the
// panel sent back the committed colour alone, so the link did not follow.
TEST(HyperLinkColorPanelTest, BothTheLiveAndTheCommittedColourReachTheViewModel)
{
    Kestrova::ColorPicker::Register();
    QuickWindow window(400, 420);
    const QString source = QStringLiteral("qrc:/Kestrova/App/Controls/HyperLinks/") +
                           HyperLinksTemplateSelector().ColourPanelDataTemplate;
    auto* loader = qobject_cast<QQuickItem*>(
        window.Load("import QtQuick\nLoader { source: \"" + source.toUtf8() + "\" }\n"));
    ASSERT_NE(loader, nullptr);
    auto* panel = loader->property("item").value<QQuickItem*>();
    ASSERT_NE(panel, nullptr) << source.toStdString();

    auto vm = std::make_shared<ColorPanelViewModel>();
    vm->SetSelectedColor(ColorPanelViewModel::Value(QColor(Qt::blue).rgba()));
    int reported = 0;
    const auto reports = vm->UserInputTriggeredStyleChange.Subscribe([&](const ColorPanelViewModel&, ColorPanelViewModel::Value) { ++reported; });
    auto* bridge = new Kestrova::Shared::Foundation::Qml::ViewModelBridge(
        Kestrova::Shared::Foundation::Qml::BoundViewModel::From(vm), panel);
    panel->setProperty("viewModel", QVariant::fromValue<QObject*>(bridge));
    QuickWindow::ProcessEvents();

    panel->setProperty("delayedColor", QColor(Qt::blue));
    QuickWindow::ProcessEvents();
    ASSERT_EQ(reported, 0) << "the link's own colour is no change";
    // A step over the plane: the live colour moves, the committed one stays.
    const QColor committed = panel->property("delayedColor").value<QColor>();
    panel->setProperty("s", 0.5);
    QuickWindow::ProcessEvents();
    const QColor live = panel->property("color").value<QColor>();
    ASSERT_EQ(panel->property("delayedColor").value<QColor>(), committed) << "a live change only";
    ASSERT_NE(live, committed);
    EXPECT_EQ(QColor::fromRgba(vm->SelectedColor().Value()), live);
    EXPECT_EQ(reported, 1);
    // The committed colour goes back too.
    panel->setProperty("delayedColor", QColor(20, 160, 40));
    QuickWindow::ProcessEvents();
    EXPECT_EQ(QColor::fromRgba(vm->SelectedColor().Value()), QColor(20, 160, 40));
    EXPECT_EQ(reported, 2);
    delete loader;
}

} // namespace hyperlink_color_panel_test
