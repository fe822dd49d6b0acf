// The calibration in the whole application over real PDFs: drawn with the
// calibration tool, applied to all pages as the default, saved, and applied
// by itself to the next document opened.
#include "Views/Workspace/WholeAppRoad.h"

#include "Kv.App/Views/Measurement/CalibrationViewModel.h"
#include "Kv.Shared.Foundation/Qml/ViewModelBridge.h"

#include "Kv.DataModel/AppData/App/Settings/AppSettings.h"
#include "Kv.DataModel/AppData/UI/AppModelUI.h"
#include "Kv.Shared.Document/Elements/IDocumentViewport.h"
#include "KvTesting/Artifacts.h"

#include <QLocale>
#include <QMouseEvent>

namespace Kestrova::App {
namespace calibration_utility_view_road_test {

using Kestrova::Testing::QuickWindow;
using Kestrova::Testing::WaitFor;
using Services::AppLaunch::CommandLineActivation;
using Shared::Canvas::Tools::Model::KvPdfTool;
using Shared::Canvas::Tools::Model::KvPdfToolType;

// Adds to the whole-application fixture real mouse events on the main window, a reading of the
// scales on the active document's pages, and the opening of a further file through the launch
// path.
class CalibrationUtilityViewRoad : public whole_app_road::WholeAppRoad
{
protected:
    void Mouse(QEvent::Type type, QPointF at) const
    {
        // Qt keeps the button that caused an event apart from those held during it. A move has no
        // cause but the left button is held; a release is caused by the left button, which is then
        // no longer held. Without the held button the moves would be hovering, not a drag.
        const Qt::MouseButton button = type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton;
        const Qt::MouseButtons buttons = type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton;
        QMouseEvent event(type, at, at, app->MainWindow()->mapToGlobal(at), button, buttons, Qt::NoModifier,
                          QPointingDevice::primaryPointingDevice());
        // sendEvent delivers before it returns, and the processing after it lets queued reactions
        // run before the next mouse step.
        QCoreApplication::sendEvent(app->MainWindow(), &event);
        QuickWindow::ProcessEvents();
    }

    // The first viewport's ratio label of each page of the active document.
    QStringList PageScales() const
    {
        QStringList labels;
        const auto& doc = Workspace().ActiveContextDoc();
        const auto document = doc ? doc->Document() : nullptr;
        // With no document the list is empty, which lets the waiting loops call this while a file
        // is still loading.
        if (!document)
            return labels;
        // GetPage counts from 1 here, so the last page is PageCount itself.
        for (std::uint32_t page = 1; page <= document->PageCount(); ++page) {
            const auto viewports = document->GetPage(page)->SearchViewports();
            // A page without a scale adds an empty string, so the list keeps one entry per page
            // and an uncalibrated page shows up at its own place.
            labels.append(viewports.isEmpty() || !viewports.first()->Measurement()
                              ? QString()
                              : viewports.first()->Measurement()->RatioLabel());
        }
        return labels;
    }

    static QByteArray Bytes(const QString& path)
    {
        QFile file(path);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

    void Open(const QString& path)
    {
        // Taken before the launch because the old document is already ready: readiness alone would
        // end the wait at once, so the active document must also have changed.
        const auto before = Workspace().ActiveContextDoc();
        WaitFor(app->DoLaunch(CommandLineActivation::Classify({path}, root.path())));
        // A failed ASSERT leaves just this helper, which is why callers wrap Open in
        // ASSERT_NO_FATAL_FAILURE.
        ASSERT_TRUE(QuickWindow::WaitUntil(
            [&] { return Workspace().ActiveContextDoc() != before && Workspace().IsDocumentReady(); }, 15000));
    }
};

TEST_F(CalibrationUtilityViewRoad, ADrawnLineCalibratesAllPagesTheFileKeepsItAndTheNextDocumentGetsTheDefault)
{
    ASSERT_NO_FATAL_FAILURE(StartWithTheDocument());
    auto settings = app->Container()->Resolve<AppData::Settings::AppSettings>();
    // Metric units make the form state the drawn length in millimetres, as the expected 25.4
    // needs.
    settings->Set(AppData::Settings::Keys::IsMetric, true);
    ASSERT_TRUE(WaitForFirstRender());
    app->MainWindowScope()->Resolve<AppData::UI::AppModelUI>()->SetCurrentTool(KvPdfTool::Create(
        KvPdfToolType::MeasureCalibration, Shared::Types::Numerics::ProportionF(1.0f),
        Shared::Types::Numerics::UFloat(1.0f), Shared::Types::Color::ColorComponents(0xFFFFFF00u), nullptr,
        KvPdfTool::LineEndStyle::None, KvPdfTool::LineEndStyle::None, KvPdfTool::LinePatterns::None,
        Shared::Types::Color::ColorComponents(0u), Shared::Types::Numerics::ProportionF(0.0f)));
    QuickWindow::ProcessEvents();

    // A 72 pt line on page 1.
    Mouse(QEvent::MouseButtonPress, WindowAt(200, 400));
    // Six moves of 12 carry the pointer from 200 to 272, so the release happens where the last
    // move ended.
    for (int step = 1; step <= 6; ++step)
        Mouse(QEvent::MouseMove, WindowAt(200 + 12 * step, 400));
    Mouse(QEvent::MouseButtonRelease, WindowAt(272, 400));

    QQuickItem* from = nullptr;
    ASSERT_TRUE(QuickWindow::WaitUntil(
        [&] {
            // Looked up anew on each poll, since the form appears some time after the release.
            // Empty text and "1", the value of a form with nothing measured, do not count as the
            // drawn length.
            from = Shown(Content(), QStringLiteral("FromValue"));
            return from && !from->property("text").toString().isEmpty() && from->property("text").toString() != u"1";
        },
        10000))
        << "the calibration form opens over the page";
    // 72 points are one inch, or 25.4 mm, written with the locale's own decimal sign.
    const QString expected = QStringLiteral("25") + QLocale().decimalPoint() + QStringLiteral("4");
    ASSERT_TRUE(QuickWindow::WaitUntil([&] { return from->property("text").toString() == expected; }, 5000))
        << from->property("text").toString().toStdString();

    // The text field has no view model of its own, so the walk goes up to the nearest ancestor
    // that carries the property.
    QQuickItem* face = from;
    while (face && !face->property("viewModel").isValid())
        face = face->parentItem();
    ASSERT_TRUE(face);
    auto* bridge = qobject_cast<Shared::Foundation::Qml::ViewModelBridge*>(face->property("viewModel").value<QObject*>());
    ASSERT_TRUE(bridge);
    // The bridge hands out an untyped object and this cast is not checked at run time. It holds
    // because the ancestor found is the calibration form's.
    auto* form = static_cast<Views::Measurement::CalibrationViewModel*>(bridge->ViewModel().Object);
    // Entry 3 is the 1 : 100 preset. All the choices are made before the one click on Apply, which
    // has to scale both pages, keep the default and switch on automatic applying.
    form->SetSelectedPreset(form->PresetsValues()[3]);
    form->SetIsApplyToAllPages(true);
    form->SetIsSetAsDefault(true);
    form->SetIsAutoApplyToDocuments(true);
    QuickWindow::ProcessEvents();
    Shot(QStringLiteral("calibration-modal.png"));
    Click(Shown(Content(), QStringLiteral("Apply")));
    const QStringList calibrated{QStringLiteral("1 : 100"), QStringLiteral("1 : 100")};
    ASSERT_TRUE(QuickWindow::WaitUntil([&] { return PageScales() == calibrated; }, 10000)) << PageScales().join(u',').toStdString();
    EXPECT_TRUE(QuickWindow::WaitUntil([&] { return !Shown(Content(), QStringLiteral("FromValue")); }, 5000))
        << "the form closes";
    EXPECT_TRUE(settings->Get(AppData::Settings::Keys::EnableAutoApplyCalibration));

    // The content before the save is the reference: the wait ends when the file on disk differs
    // from it.
    const QByteArray before = Bytes(DocumentPath());
    QTest::keyClick(app->MainWindow(), Qt::Key_S, Qt::ControlModifier);
    ASSERT_TRUE(QuickWindow::WaitUntil([&] { return Bytes(DocumentPath()) != before; }, 10000)) << "Ctrl+S writes the file";
    const QString saved = root.filePath(QStringLiteral("Saved.pdf"));
    ASSERT_TRUE(QFile::copy(DocumentPath(), saved));
    EXPECT_TRUE(Kestrova::Testing::KeepArtifact(saved, QString::fromLatin1(KV_TEST_ARTIFACTS),
                                                QStringLiteral("calibrated.pdf")));

    // A second, uncalibrated document gets the default on every page.
    const QString second = root.filePath(QStringLiteral("Second.pdf"));
    Write(second, kit_test::text_pdf(3));
    ASSERT_NO_FATAL_FAILURE(Open(second));
    // The default reads "1mm = 100mm" and not "1 : 100", because the stored record holds units and
    // values but no preset title.
    const QStringList threePages{QStringLiteral("1mm = 100mm"), QStringLiteral("1mm = 100mm"),
                                 QStringLiteral("1mm = 100mm")};
    EXPECT_TRUE(QuickWindow::WaitUntil([&] { return PageScales() == threePages; }, 10000))
        << PageScales().join(u',').toStdString();

    // The saved file, opened again, keeps its scale (nothing applied to it).
    settings->Set(AppData::Settings::Keys::EnableAutoApplyCalibration, false);
    // With automatic applying off, a scale found now has to come from the file. The label confirms
    // it: "1 : 100" is the preset's, whereas the default would read "1mm = 100mm".
    const QString reopened = root.filePath(QStringLiteral("Reopened.pdf"));
    ASSERT_TRUE(QFile::copy(saved, reopened));
    ASSERT_NO_FATAL_FAILURE(Open(reopened));
    EXPECT_TRUE(QuickWindow::WaitUntil([&] { return PageScales() == calibrated; }, 10000))
        << PageScales().join(u',').toStdString();
}

} // namespace calibration_utility_view_road_test
} // namespace Kestrova::App
