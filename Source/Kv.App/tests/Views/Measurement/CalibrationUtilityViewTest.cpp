/*
 * Shows the calibration form in a real Qt Quick window, once as modal content and once in the
 * flyout of the calibration bar, with the fakes behind it and a bench document underneath. Items
 * are found by object name, keys are sent to the window, and the outcome is read from the view
 * model, the page's viewports and the fake store. The workspace does not watch the page, so the
 * bar changes after an apply or an undo only once Refresh has been called.
 */
#include "Views/Measurement/CalibrationFakes.h"

#include "Kv.App/Views/Measurement/CalibrationModal.h"
#include "Kv.App/Views/Measurement/CalibrationUtilityView.h"
#include "Kv.App/Views/Measurement/CalibrationView.h"

#include "KvTesting/QuickWindow.h"
#include "KvTesting/SharedTaskWait.h"

#include <QDir>
#include <QImage>
#include <QLocale>
#include <QQuickItem>
#include <QTest>

#include <gtest/gtest.h>

namespace calibration_utility_view_test {

using Kestrova::Shared::Types::Numerics::LengthUnit;
using Kestrova::Testing::QuickWindow;
using Kestrova::Testing::WaitFor;
using Kestrova::Testing::Calibration::CalibrationRig;
using Kestrova::Testing::Tools::ToolBench;
using Kestrova::Views::Measurement::CalibrationModal;
using Kestrova::Views::Measurement::CalibrationUtilityView;
using Kestrova::Views::Measurement::CalibrationView;
using Kestrova::Views::Measurement::CalibrationViewModel;

// Searches depth first through the visual children, the item itself included. A null start gives
// null, so a failed lookup can be passed on.
QQuickItem* Named(QQuickItem* under, const char* name)
{
    if (!under)
        return nullptr;
    if (under->objectName() == QLatin1String(name))
        return under;
    for (auto* child : under->childItems()) {
        if (auto* found = Named(child, name))
            return found;
    }
    return nullptr;
}

// An item counts as shown only if it and all its ancestors are visible. The loop does not run for
// null and the result is true, so expecting false also demands that the item exists.
bool Shows(QQuickItem* item)
{
    for (; item; item = item->parentItem()) {
        if (!item->isVisible())
            return false;
    }
    return true;
}

void Save(QQuickWindow& window, const char* name)
{
    QDir().mkpath(QStringLiteral(KV_TEST_ARTIFACTS));
    EXPECT_TRUE(window.grabWindow().save(QDir(QStringLiteral(KV_TEST_ARTIFACTS)).filePath(QString::fromLatin1(name))));
}

TEST(CalibrationUtilityViewTest, TheModalFormOpensThroughTheToolsPortAndAppliesWhatIsTyped)
{
    ToolBench bench;
    CalibrationRig rig(bench);
    CalibrationModal port(rig.modal, [&rig](auto page, double value, LengthUnit unit) {
        return rig.Make(std::move(page), value, unit);
    });
    // The task completes when the fake modal's Close is called, which the applied form does at the
    // end.
    auto closed = port.ShowCalibrationView(bench.Page()->DocumentPage(), 72, LengthUnit::PostScriptPoints);
    const auto view = std::dynamic_pointer_cast<CalibrationView>(rig.modal->shown);
    ASSERT_TRUE(view);
    ASSERT_NE(view->Item(), nullptr);
    // The fields are filled during initialization, so reading them earlier could find them blank.
    WaitFor(view->ViewModel()->Initialised());
    QuickWindow window(420, 520);
    view->Item()->setParentItem(window.Root());
    view->Item()->setPosition({10, 10});
    QuickWindow::ProcessEvents();

    auto* from = Named(view->Item(), "FromValue");
    auto* to = Named(view->Item(), "ToValue");
    auto* apply = Named(view->Item(), "Apply");
    ASSERT_TRUE(from && to && apply);
    // 72 points are one inch, shown as 25.4 mm in the metric default.
    EXPECT_EQ(from->property("text").toString(), QStringLiteral("25") + QLocale().decimalPoint() + QStringLiteral("4"));
    EXPECT_FALSE(Shows(Named(view->Item(), "CloseButton"))) << "no flyout in the modal";
    EXPECT_FALSE(Shows(Named(view->Item(), "DefaultRow"))) << "no stored default";
    // The checkbox is not in the item tree at all yet; it appears once the form is told to keep
    // the scale as the default.
    EXPECT_FALSE(Named(view->Item(), "_AutoApplyToDocumentCheckbox"));
    // The page length is filled in but the real length is still empty, so there is nothing to
    // apply.
    EXPECT_FALSE(apply->isEnabled());

    // Each keystroke reaches the form.
    to->forceActiveFocus();
    // Keys sent to the window go to the item with focus, hence the forced focus before them.
    for (const char key : {'1', '0', '0'})
        QTest::keyClick(window.Window.get(), key);
    QuickWindow::ProcessEvents();
    EXPECT_EQ(view->ViewModel()->ToValue(), QStringLiteral("100"));
    EXPECT_TRUE(apply->isEnabled());
    view->ViewModel()->SetToUnitIndex(4);
    view->ViewModel()->SetIsSetAsDefault(true);
    QuickWindow::ProcessEvents();
    EXPECT_TRUE(Shows(Named(view->Item(), "_AutoApplyToDocumentCheckbox")));
    Save(*window.Window, "calibration-view.png");

    // Enter applies and closes the modal.
    QTest::keyClick(window.Window.get(), Qt::Key_Return);
    // Applying runs on after the key press returns, so events are pumped until the modal's task
    // has finished.
    ASSERT_TRUE(bench.RunUntil([&] { return closed.IsCompleted(); }));
    EXPECT_EQ(bench.ViewportCount(), 1);
    ASSERT_TRUE(rig.store->stored);
    EXPECT_EQ(rig.store->stored->ToValue, 100);
}

TEST(CalibrationUtilityViewTest, TheBarFollowsThePageAndItsFlyoutAppliesUnderItsOwnName)
{
    ToolBench bench;
    CalibrationRig rig(bench);
    const CalibrationUtilityView bar(rig.Make());
    WaitFor(bar.ViewModel()->Initialised());
    ASSERT_NE(bar.Item(), nullptr);
    EXPECT_EQ(bar.ViewModel()->ViewportName(), QStringLiteral("ultility viewport"));
    QuickWindow window(480, 560);
    bar.Item()->setParentItem(window.Root());
    bar.Item()->setPosition({10, 10});
    QuickWindow::ProcessEvents();

    // Through the flyout: it opens on the form and closes once applied.
    // The form is made on its first opening, not with the bar.
    auto* flyout = bar.Item()->findChild<QObject*>(QStringLiteral("Flyout"));
    ASSERT_TRUE(flyout);
    EXPECT_EQ(flyout->findChild<QObject*>(QStringLiteral("EmbeddedCalibrationView")), nullptr);
    // Opened by name through the meta-object, because the flyout is known here only as a QObject.
    QMetaObject::invokeMethod(flyout, "open");
    QuickWindow::ProcessEvents();
    auto* form = flyout->findChild<QQuickItem*>(QStringLiteral("EmbeddedCalibrationView"));
    ASSERT_NE(form, nullptr);
    EXPECT_TRUE(form->isVisible());
    // The margin of 1 leaves room for rounding in the layout.
    EXPECT_GT(flyout->property("height").toReal(), form->height() - 1) << "the flyout takes the form's size";
    // Opening makes the flyout known to the view model, and the apply below has to leave it
    // closed.
    EXPECT_EQ(bar.ViewModel()->ActiveFlyoutBase(), flyout);
    bar.ViewModel()->SetSelectedPreset(bar.ViewModel()->PresetsValues()[3]);
    WaitFor(bar.ViewModel()->DoApplyScale());
    QuickWindow::ProcessEvents();
    EXPECT_FALSE(flyout->property("visible").toBool());
    const auto viewports = bench.Page()->DocumentPage()->SearchViewports();
    ASSERT_EQ(viewports.size(), 1);
    EXPECT_EQ(viewports[0]->Name(), QStringLiteral("ultility viewport"));

    rig.workspace->Refresh();
    QuickWindow::ProcessEvents();
    EXPECT_EQ(Named(bar.Item(), "ScaleText")->property("text").toString(), QStringLiteral("2000mm"));
    EXPECT_EQ(Named(bar.Item(), "MeasurementLabel")->property("text").toString(), QStringLiteral("1 : 100"));
    // At 1 : 100, 50 points of page stand for 50 × 25.4 / 72 × 100 = 1763.89 mm. The width is 20 ×
    // 2000 / 1763.89 = 22.68.
    EXPECT_NEAR(Named(bar.Item(), "scale")->width(), 22.68, 0.01);
    Save(*window.Window, "calibration-bar.png");

    // An uncalibrated page clears the bar.
    bench.Undo();
    rig.workspace->Refresh();
    QuickWindow::ProcessEvents();
    EXPECT_EQ(Named(bar.Item(), "ScaleText")->property("text").toString(), QString());
    EXPECT_EQ(Named(bar.Item(), "MeasurementLabel")->property("text").toString(), QString());
    EXPECT_EQ(Named(bar.Item(), "scale")->width(), 0);
}

} // namespace calibration_utility_view_test
