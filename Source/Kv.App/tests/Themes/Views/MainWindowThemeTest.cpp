// The main window over a small PDF in the light and the dark theme: every
// visible text stands out from the pixels behind it.
// First: its canvas headers name Document:: from inside their own namespaces.
#include "Kv.DataModel/AppData/UI/Display/DocumentHostDisplay.h"
#include "Kv.Shared.Canvas/KestrovaCanvas/DocumentViewer.h"
#include "Kv.App/App.h"
#include "Kv.App/Views/Workspace/WorkspaceView.h"
#include "Kv.App/Views/Workspace/WorkspaceViewModel.h"
#include "Kv.App/Presentation.h"
#include "Kv.App/Services/AppLaunch/ActivationArguments.h"
#include "Kv.App/Themes/Rebrand/ThemeSystem/Services/UI/ThemeApplicatorService.h"
#include "Kv.App/Themes/ThemeTypes.h"
#include "Kv.DataModel/AppData/App/Settings/AppSettings.h"
#include "Kv.Shared.Foundation/NotifyBase2.h"
#include "KvTesting/FirstStart.h"
#include "KvTesting/Pdf/PdfTestFiles.h"
#include "KvTesting/QuickWindow.h"
#include "KvTesting/SharedTaskWait.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QHash>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTemporaryDir>

#include <cmath>
#include <functional>

namespace main_window_theme_test {

using namespace Kestrova;
using namespace Kestrova::Themes::Rebrand::ThemeSystem::Services::UI;
using Kestrova::Testing::QuickWindow;
using Kestrova::Testing::WaitFor;

// A desktop that always reports light and no high contrast, and ignores writes. The machine's own
// mode therefore cannot leak into the run, and the dark theme has to come from the app's setting.
class FixedDesktop : public IOperatingSystemUISettingsFacade, public Shared::Foundation::NotifyBase2
{
public:
    QColor AccentColour() const override { return {}; }
    void SetAccentColour(QColor) override {}
    ApplicationTheme DefaultAppMode() const override { return ApplicationTheme::Light; }
    void SetDefaultAppMode(ApplicationTheme) override {}
    bool IsHighContrast() const override { return false; }
};

// The curve is far from linear: a middle grey of 128 gives about 0.22, not 0.5. Alpha is not read,
// so translucent colours must be blended before they come here.
double Luminance(QColor colour)
{
    const auto channel = [](double c) { return c <= 0.03928 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4); };
    return 0.2126 * channel(colour.redF()) + 0.7152 * channel(colour.greenF()) + 0.0722 * channel(colour.blueF());
}

// The 0.05 on both sides keeps the divisor above zero for black. Results run from 1 for equal
// colours to 21 for black and white.
double Contrast(QColor a, QColor b)
{
    const double la = Luminance(a);
    const double lb = Luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

// The commonest colour of the rectangle: the text's strokes are the few.
QColor Behind(const QImage& shot, QRect rect)
{
    QHash<QRgb, int> counts;
    // Clipping comes first because pixels outside the picture cannot be read; an empty remainder
    // gives black.
    rect = rect.intersected(shot.rect());
    for (int y = rect.top(); y <= rect.bottom(); ++y)
        for (int x = rect.left(); x <= rect.right(); ++x)
            ++counts[shot.pixel(x, y)];
    QRgb best = 0;
    int most = -1;
    for (auto it = counts.cbegin(); it != counts.cend(); ++it) {
        if (it.value() > most) {
            most = it.value();
            best = it.key();
        }
    }
    return QColor::fromRgb(best);
}

// Tells about visibility and opacity only. An item scrolled or clipped out of sight still counts
// as shown, and the caller deals with that by its rectangle.
bool ShownOnScreen(const QQuickItem* item)
{
    for (const QQuickItem* at = item; at; at = at->parentItem()) {
        if (!at->isVisible() || at->opacity() <= 0.0)
            return false;
    }
    return true;
}

// Runs the real application on a generated PDF, with its user folders moved to a temporary
// directory for the length of one test.
class MainWindowThemeTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(root.isValid());
        // This must come before anything that starts the app, so that settings, data and caches
        // under these folders are not the user's own. The old values are kept for TearDown.
        for (const char* name : {"XDG_DATA_HOME", "XDG_CONFIG_HOME", "XDG_CACHE_HOME"}) {
            saved.emplace_back(name, qgetenv(name));
            qputenv(name, root.filePath(QString::fromLatin1(name)).toUtf8());
        }
        ASSERT_TRUE(::Kestrova::Testing::PassFirstStart());
        QFile file(root.filePath(QStringLiteral("Report.pdf")));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        // The file object closes at the end of SetUp, so the bytes are on disk before a test
        // launches the app on them.
        const std::string pdf = kit_test::text_pdf(2);
        file.write(pdf.data(), static_cast<qint64>(pdf.size()));
    }

    // Runs after a failed ASSERT too, so the app may never have been made. The shutdown is waited
    // for while the engine is alive, then the app goes before the engine it was built on. The
    // environment is put back last, when nothing of the app is left to read it.
    void TearDown() override
    {
        ThemeApplicatorService::SetCurrent(nullptr);
        if (app) {
            WaitFor(app->Shutdown());
            app.reset();
            engine.reset();
            QuickWindow::ProcessEvents();
            Presentation::ResetForTesting();
        }
        for (const auto& [name, value] : saved)
            qputenv(name, value);
    }

    // Declared first and so destroyed last: the folder outlasts the app and the engine, even if
    // they are still there when the fixture goes.
    QTemporaryDir root;
    std::vector<std::pair<const char*, QByteArray>> saved;
    std::unique_ptr<QQmlEngine> engine;
    std::unique_ptr<Kestrova::App::App> app;

    void CheckEveryVisibleText(bool dark);
};

// Launches the app on the PDF, sets the theme, waits until the page is drawn and the picture is
// still, then measures the texts in that one picture. Grabbing earlier would measure half-faded
// colours.
void MainWindowThemeTest::CheckEveryVisibleText(bool dark)
{
    Themes::RegisterThemeTypes();
    engine = std::make_unique<QQmlEngine>();
    app = std::make_unique<Kestrova::App::App>(*engine);
    WaitFor(app->DoLaunch(Services::AppLaunch::CommandLineActivation::Classify(
        {root.filePath(QStringLiteral("Report.pdf"))}, root.path())));
    ASSERT_TRUE(app->IsLaunched());
    QQuickWindow* window = app->MainWindow();
    window->resize(1000, 700);
    auto settings = app->Container()->Resolve<AppData::Settings::AppSettings>();
    // The service works on the app's own settings object, so the value written below is the one it
    // reads.
    auto service = std::make_shared<ThemeApplicatorService>(std::make_shared<FixedDesktop>(), settings);
    ThemeApplicatorService::SetCurrent(service);
    settings->Set(AppData::Settings::Keys::CurrentTheme,
                  static_cast<int32_t>(dark ? ThemeSystemTheme::DarkMode : ThemeSystemTheme::LightMode));
    // Light is passed in both runs; what differs between them is the CurrentTheme setting written
    // above.
    service->Register(window->contentItem(), ThemeSystemElementThemePalette::Light);
    ASSERT_TRUE(QuickWindow::WaitUntil([this] { return app->Workspace()->ViewModel()->IsDocumentReady(); }, 10000));
    auto display = app->MainWindowScope()->Resolve<AppData::UI::DocumentHostDisplay>();
    bool rendered = false;
    auto firstRender = display->FirstRenderOccurred.Subscribe([&rendered] { rendered = true; });
    // The page is drawn: white paper shows in the middle of the window.
    ASSERT_TRUE(QuickWindow::WaitUntil([&] {
        // No window is grabbed until the first render has been reported.
        if (!rendered)
            return false;
        const QImage now = window->grabWindow();
        // White has a grey value of 255, so anything over 250 is taken as paper. The dark run
        // waits for the same white, as the page keeps its paper colour.
        return qGray(now.pixel(now.width() / 2, now.height() / 2)) > 250;
    }, 15000)) << "the page shows";

    // The drawers' and the page's fades have come to rest: two grabs a
    // moment apart agree (back to back, an animation has not stepped).
    QImage shot = window->grabWindow();
    ASSERT_TRUE(QuickWindow::WaitUntil([&] {
        // A condition that is never true turns the wait into a pause of 150 between the two grabs.
        QuickWindow::WaitUntil([] { return false; }, 150);
        const QImage next = window->grabWindow();
        const bool still = next == shot;
        // Kept before returning, so the next round compares with the latest grab, and the settled
        // picture is the one measured afterwards.
        shot = next;
        return still;
    }, 15000));
    const QString folder = QString::fromLatin1(KV_TEST_ARTIFACTS);
    QDir().mkpath(folder);
    EXPECT_TRUE(shot.save(QDir(folder).filePath(dark ? QStringLiteral("main-window-dark.png") : QStringLiteral("main-window-light.png"))));

    int checked = 0;
    const qreal scale = shot.width() / std::max(1.0, static_cast<double>(window->width()));
    std::function<void(QQuickItem*)> visit = [&](QQuickItem* item) {
        const bool isText = item->inherits("QQuickText") || item->inherits("QQuickTextInput") || item->inherits("QQuickTextEdit");
        if (isText && ShownOnScreen(item) && !item->property("text").toString().trimmed().isEmpty()) {
            QRectF scene = item->mapRectToScene(QRectF(0, 0, item->width(), item->height()));
            // What a clipping ancestor cuts away is not seen.
            for (const QQuickItem* at = item->parentItem(); at; at = at->parentItem()) {
                // A text from 0 to 100 in a clip from 0 to 60 is measured over 60 units; beyond
                // that the pixels belong to something else. Cut away entirely, it has no width
                // left and is skipped below.
                if (at->clip())
                    scene &= at->mapRectToScene(QRectF(0, 0, at->width(), at->height()));
            }
            const QRect pixels(QPoint(int(scene.left() * scale), int(scene.top() * scale)),
                               QPoint(int(scene.right() * scale) - 1, int(scene.bottom() * scale) - 1));
            if (pixels.width() > 2 && pixels.height() > 2 && shot.rect().intersects(pixels)) {
                const QColor behind = Behind(shot, pixels);
                QColor text = item->property("color").value<QColor>();
                // A translucent text is seen blended over what is behind it.
                const double a = text.alphaF();
                // Black at half opacity over white becomes a middle grey with a contrast of about
                // 4, which fails; unblended it would pass with 21.
                text = QColor::fromRgbF(text.redF() * a + behind.redF() * (1 - a), text.greenF() * a + behind.greenF() * (1 - a),
                                        text.blueF() * a + behind.blueF() * (1 - a));
                ++checked;
                EXPECT_GE(Contrast(text, behind), 4.5)
                    << item->property("text").toString().toStdString() << " " << text.name().toStdString() << " over "
                    << behind.name().toStdString();
            }
        }
        for (QQuickItem* child : item->childItems())
            visit(child);
    };
    visit(window->contentItem());
    // A walk that met no visible text would otherwise pass.
    EXPECT_GT(checked, 0);
}

// The two themes are separate tests, so each launches a fresh app with fresh folders and takes no
// setting over from the other.
TEST_F(MainWindowThemeTest, LightKeepsEveryVisibleTextReadable) { CheckEveryVisibleText(false); }

TEST_F(MainWindowThemeTest, DarkKeepsEveryVisibleTextReadable) { CheckEveryVisibleText(true); }

} // namespace main_window_theme_test
