/*
 * Checks how the length of a drawn line and a typed real length give a page its scale, at three
 * levels: the form alone, the form inside its dialog in a window, and the service that shows the
 * dialog as a modal. ToolBench supplies the page and counts its viewports, which is how the tests
 * see whether a scale was stored. Text and unit go into the form first, then applyScale or cancel
 * runs, and the close callback leads back to whoever showed the dialog.
 */
#include "Kv.App/Views/Measurement/CalibrationForm.h"
#include "Kv.App/Views/Measurement/CalibrationModal.h"
#include "Kv.App/Views/Measurement/CalibrationView.h"

#include "KvTesting/QuickWindow.h"
#include "KvTesting/Tools/ToolBench.h"

#include "Kv.Shared.Document/Elements/IDocumentViewport.h"
#include "Kv.Shared.Types/Async/TaskCompletionSource.h"

#include <QDir>
#include <QLocale>
#include <QImage>
#include <QQuickItem>

#include <gtest/gtest.h>

#include <memory>

namespace calibration_view_test {

namespace {

using Kestrova::Services::Modal::IModalContent;
using Kestrova::Shared::Types::Async::SharedTask;
using Kestrova::Shared::Types::Async::TaskCompletionSource;
using Kestrova::Shared::Types::Numerics::LengthUnit;
using Kestrova::Testing::QuickWindow;
using Kestrova::Testing::Tools::ToolBench;
using Kestrova::Views::Measurement::CalibrationForm;
using Kestrova::Views::Measurement::CalibrationModal;
using Kestrova::Views::Measurement::CalibrationView;

// Labels are in the user's number format.
QString Localised(const char* text)
{
    // Every full stop is replaced, so the text may use one only as the decimal point; under a
    // comma locale "50.80 mm" becomes "50,80 mm".
    return QString::fromUtf8(text).replace(QLatin1Char('.'), QLocale().decimalPoint());
}

// One modal at a time, shown until Close.
class FakeModalService final : public Kestrova::Services::Modal::IModalService
{
public:
    SharedTask<void> ShowModal(std::shared_ptr<IModalContent> userControl, bool) override
    {
        shown = std::move(userControl);
        // A fresh source gives each showing its own pending task, untouched by an earlier Close.
        done = TaskCompletionSource<void>();
        return done.Task();
    }
    void Close() override
    {
        ++closes;
        // The content goes before the task completes, so code resuming on the task already finds
        // nothing shown.
        shown.reset();
        done.TrySetResult();
    }
    void GoBack() override {}

    std::shared_ptr<IModalContent> shown;
    TaskCompletionSource<void> done;
    int closes = 0;

protected:
    std::shared_ptr<IModalContent> VisibleContent() const override { return shown; }
};

class Settings final : public Kestrova::Controls::IShapeToolSettings
{
public:
    bool IsMetric() const override { return metric; }
    bool AutoSelectNewShape() const override { return false; }
    bool metric = false;
};

int IndexOf(const CalibrationForm& form, LengthUnit unit)
{
    // Both iterators must come from the same list. A unit that is not offered yields the list's
    // size, one past the last valid index, rather than -1.
    const auto& units = form.UnitChoices();
    return static_cast<int>(std::find(units.begin(), units.end(), unit) - units.begin());
}

TEST(CalibrationFormTest, OnlyARealLengthAboveZeroCanBeApplied)
{
    ToolBench bench;
    struct Case
    {
        const char* text;
        bool canApply;
    };
    // Spaces around a number are accepted, but trailing letters are not. "nan" and "inf" have
    // their own rows because many number parsers accept them, and nan would also slip past a plain
    // "zero or less" test.
    const Case cases[] = {{"10", true},  {"2.5", true}, {" 3 ", true}, {"0", false},  {"-3", false},
                          {"", false},   {"abc", false}, {"4x", false}, {"nan", false}, {"inf", false}};
    // One form serves all rows, so the answer has to follow the latest text: "0" must switch off
    // what " 3 " had just allowed.
    CalibrationForm form(bench.Page()->DocumentPage(), 144, LengthUnit::PostScriptPoints, false, {});
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        form.SetToText(QString::fromUtf8(c.text));
        EXPECT_EQ(form.CanApplyScale(), c.canApply);
        EXPECT_EQ(form.CreateMeasure().has_value(), c.canApply);
    }
    // A line of no length, or no page, has nothing to calibrate.
    CalibrationForm empty(bench.Page()->DocumentPage(), 0, LengthUnit::PostScriptPoints, false, {});
    // The text is valid here, which leaves the zero line length as the only reason to refuse.
    empty.SetToText(QStringLiteral("10"));
    EXPECT_FALSE(empty.CanApplyScale());
    CalibrationForm pageless(nullptr, 144, LengthUnit::PostScriptPoints, false, {});
    pageless.SetToText(QStringLiteral("10"));
    EXPECT_FALSE(pageless.applyScale());
}

TEST(CalibrationFormTest, ApplyingGivesThePageOneViewportOverItsCropBoxWithTheStatedScale)
{
    for (const bool metric : {false, true}) {
        SCOPED_TRACE(metric ? "metric" : "imperial");
        ToolBench bench;
        int closes = 0;
        // 144 points at 72 to the inch are 2 inches, or 50.8 mm; the metric flag picks which of
        // the two the form shows.
        CalibrationForm form(bench.Page()->DocumentPage(), 144, LengthUnit::PostScriptPoints, metric,
                             [&] { ++closes; });
        EXPECT_EQ(form.FromText(), metric ? Localised("50.80 mm") : Localised("2.00 in"));
        // Applying before a length is typed must fail without leaving a viewport behind or calling
        // the close callback, since closes is still expected to be 1 after the later success.
        EXPECT_FALSE(form.applyScale());
        EXPECT_EQ(bench.ViewportCount(), 0);
        form.SetToText(QStringLiteral("10"));
        form.SetToUnitIndex(IndexOf(form, LengthUnit::Feet));
        ASSERT_TRUE(form.applyScale());
        EXPECT_EQ(closes, 1);
        const auto viewports = bench.Page()->DocumentPage()->SearchViewports();
        // A fatal check, because the lines below index the first element.
        ASSERT_EQ(viewports.size(), 1);
        EXPECT_EQ(viewports[0]->Bounds(), bench.Page()->DocumentPage()->CropBounds());
        ASSERT_TRUE(viewports[0]->Measurement());
        // The ratio drops trailing zeros that FromText keeps: "50.80 mm" turns into "50.8mm" and
        // "2.00 in" into "2in".
        EXPECT_EQ(viewports[0]->Measurement()->RatioLabel(),
                  metric ? Localised("50.8mm = 10ft") : QStringLiteral("2in = 10ft"));
    }
}

TEST(CalibrationFormTest, CancelClosesAndAddsNothing)
{
    ToolBench bench;
    int closes = 0;
    CalibrationForm form(bench.Page()->DocumentPage(), 144, LengthUnit::PostScriptPoints, false, [&] { ++closes; });
    // With a valid length typed, applying would have succeeded, so the empty page is due to cancel
    // alone.
    form.SetToText(QStringLiteral("10"));
    form.cancel();
    EXPECT_EQ(closes, 1);
    EXPECT_EQ(bench.ViewportCount(), 0);
}

TEST(CalibrationViewTest, TheDialogShowsTheLineAndEnablesApplyOnceALengthIsTyped)
{
    ToolBench bench;
    QuickWindow window(400, 240);
    // 216 points are 3 inches. The close callback is left empty, so the click at the end must also
    // work with nothing to call.
    auto view = std::make_shared<CalibrationView>(std::make_unique<CalibrationForm>(
        bench.Page()->DocumentPage(), 216, LengthUnit::PostScriptPoints, false, std::function<void()>()));
    ASSERT_NE(view->Item(), nullptr);
    // An item is drawn only as part of a window's scene. This sets the visual parent, not
    // ownership; the view is declared after the window and so is destroyed before it.
    view->Item()->setParentItem(window.Root());
    view->Item()->setPosition({20, 20});
    QuickWindow::ProcessEvents();
    auto* from = view->Item()->findChild<QQuickItem*>(QStringLiteral("FromText"));
    auto* apply = view->Item()->findChild<QQuickItem*>(QStringLiteral("Apply"));
    auto* field = view->Item()->findChild<QQuickItem*>(QStringLiteral("ToValue"));
    // findChild returns null for an unknown object name, so all three are checked before use.
    ASSERT_TRUE(from && apply && field);
    EXPECT_EQ(from->property("text").toString(), Localised("3.00 in"));
    EXPECT_FALSE(apply->isEnabled());
    // The text is set on the form, not in the field, so the field reading "12" shows that the
    // form's changes reach the dialog.
    view->Form().SetToText(QStringLiteral("12"));
    QuickWindow::ProcessEvents();
    EXPECT_TRUE(apply->isEnabled());
    EXPECT_EQ(field->property("text").toString(), QStringLiteral("12"));
    // The picture is only saved for a person to look at; its pixels are not compared.
    const QImage shot = window.Window->grabWindow();
    EXPECT_TRUE(
        shot.save(QDir(QString::fromStdString(::testing::TempDir())).filePath(QStringLiteral("CalibrationView.png"))));
    // This emits the signal directly, with no mouse event, and would do so on a disabled button
    // too; hence the separate check of isEnabled above.
    QMetaObject::invokeMethod(apply, "clicked");
    QuickWindow::ProcessEvents();
    EXPECT_EQ(bench.ViewportCount(), 1);
}

TEST(CalibrationModalTest, TheCalibrationViewIsModalUntilTheDialogCloses)
{
    ToolBench bench;
    auto modal = std::make_shared<FakeModalService>();
    auto settings = std::make_shared<Settings>();
    settings->metric = true;
    CalibrationModal service(modal, settings);
    auto task = service.ShowCalibrationView(bench.Page()->DocumentPage(), 72, LengthUnit::PostScriptPoints);
    // This pointer keeps the view and its form alive when Close resets shown during applyScale.
    auto view = std::dynamic_pointer_cast<CalibrationView>(modal->shown);
    ASSERT_TRUE(view);
    // 72 points are one inch, 25.4 mm, so the metric flag from the settings has reached the form.
    EXPECT_EQ(view->Form().FromText(), Localised("25.40 mm"));
    EXPECT_FALSE(task.IsCompleted());
    view->Form().SetToText(QStringLiteral("1"));
    ASSERT_TRUE(view->Form().applyScale());
    EXPECT_EQ(modal->closes, 1);
    // Applying calls the close callback, which closes the modal, which completes the task.
    EXPECT_TRUE(task.IsCompletedSuccessfully());
    EXPECT_THROW(CalibrationModal(nullptr, settings), std::exception);
}

} // namespace

} // namespace calibration_view_test
