/*
 * Runs the dashboard's status strip in a real Qt Quick window and checks what a user would see.
 * Operation managers are added to a view model, the view built on that same view model draws them,
 * and the tests find the drawn items by object name to read their visibility. Drawing follows a
 * change only after a while, so checks that depend on it poll first, grabbing the window on each
 * pass to force a frame.
 */
#include "AppStrings.h"
#include "Services/DocumentHosts/DocumentHostFakes.h"

#include "Kv.App/Views/Dashboard/v2/DocumentOperations/DashboardStatusView.h"
#include "Kv.App/Views/Dashboard/v2/DocumentOperations/DashboardStatusViewModel.h"

#include "KvTesting/Artifacts.h"
#include "KvTesting/QuickWindow.h"

#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

namespace dashboard_status_view_test {

using namespace Kestrova;
using Kestrova::Testing::QuickWindow;
using Services::DocumentOperationManager;
using Services::DocumentOperationType;
using Views::Dashboard::v2::DocumentOperations::DashboardStatusView;
using Views::Dashboard::v2::DocumentOperations::DashboardStatusViewModel;

// Searches the visual children depth first and returns the first match, or null when there is
// none. The starting item itself is not compared. Where several items share a name, as rows of a
// group may, only the first one met is returned.
QQuickItem* Find(QQuickItem* under, const QString& name)
{
    for (auto* child : under->childItems()) {
        if (child->objectName() == name)
            return child;
        if (auto* found = Find(child, name))
            return found;
    }
    return nullptr;
}

class DashboardStatusViewTest : public ::testing::Test
{
protected:
    // The caller and the strip get the same manager, so progress or completion set on the returned
    // pointer afterwards acts on the operation the strip was given.
    std::shared_ptr<DocumentOperationManager> Add(DocumentOperationType type, const QString& title)
    {
        auto m = std::make_shared<DocumentOperationManager>(ui, type, title);
        strip->AddOperationManager(m);
        return m;
    }
    QQuickItem* Item(const char* name) const { return Find(view->Item(), QLatin1String(name)); }
    // An item that does not exist counts as not shown, so a false result covers both a hidden item
    // and one that was never created.
    bool Shows(const char* name) const
    {
        auto* item = Item(name);
        return item && item->isVisible();
    }

    // Members are initialised in declaration order, so this comes first to have the strings in
    // place before the view below is built. The value itself carries no meaning.
    const bool strings = [] {
        Kestrova::Testing::UseAppStrings();
        return true;
    }();
    std::shared_ptr<Services::InlineUIThreadService> ui = std::make_shared<Services::InlineUIThreadService>();
    std::shared_ptr<DashboardStatusViewModel> strip = std::make_shared<DashboardStatusViewModel>(ui);
    QuickWindow window{420, 640};
    // Declared last, so it is destroyed first, while the window's engine and root item that it was
    // built with still exist.
    std::unique_ptr<DashboardStatusView> view = std::make_unique<DashboardStatusView>(window.Engine, strip, window.Root());
};

TEST_F(DashboardStatusViewTest, AnUploadAndTwoFinishedDownloadsShowInTheirGroupsWithTheCloseButton)
{
    QList<QString> warnings;
    QObject::connect(&window.Engine, &QQmlEngine::warnings, [&](const QList<QQmlError>& errors) {
        for (const auto& e : errors)
            warnings << e.toString();
    });
    view->Item()->setPosition({24, 24});
    EXPECT_FALSE(view->Item()->isVisible()) << "nothing to show yet";

    // One unfinished upload beside two finished downloads gives the close button something to
    // clear and something it must leave alone.
    auto upload = Add(DocumentOperationType::Uploading, QStringLiteral("Quarterly plan.pdf"));
    upload->SetProgress(40);
    upload->SetProgressText(QStringLiteral("Uploading pages"));
    auto one = Add(DocumentOperationType::Retrieving, QStringLiteral("Site survey.pdf"));
    auto two = Add(DocumentOperationType::Retrieving, QStringLiteral("Invoice 114.pdf"));
    one->SetOperationCompletedSuccessfully();
    two->SetOperationCompletedSuccessfully();
    ASSERT_TRUE(QuickWindow::WaitUntil([&] {
        window.Window->grabWindow();
        return view->Item()->isVisible() && Shows("UploadsGroup") && Shows("DownloadsGroup") && Shows("CloseButton");
    }, 15000));
    EXPECT_TRUE(Shows("DownloadsDivider"));
    EXPECT_FALSE(Shows("ExportsGroup"));
    EXPECT_FALSE(Shows("ExportsDivider"));
    EXPECT_FALSE(Shows("SendToDocBuilderGroup"));
    EXPECT_FALSE(Shows("SendToDocBuilderDivider"));
    EXPECT_TRUE(Item("CloseButton")->isEnabled());

    const QImage shot = window.Window->grabWindow();
    ASSERT_FALSE(shot.isNull());
    QTemporaryDir scratch;
    ASSERT_TRUE(scratch.isValid());
    const QString drawn = scratch.filePath(QStringLiteral("dashboard-status.png"));
    ASSERT_TRUE(shot.save(drawn));
    EXPECT_TRUE(Kestrova::Testing::KeepArtifact(drawn, QStringLiteral(KV_TEST_ARTIFACTS),
                                                QStringLiteral("dashboard-status.png")));

    // Close: the downloads leave, the upload stays.
    auto* close = Item("CloseButton");
    // The click needs window coordinates, so the button's own centre is mapped to the scene: a 20
    // by 20 button at scene position (300, 40) is clicked at (310, 50).
    const QPointF centre = close->mapToScene(QPointF(close->width() / 2, close->height() / 2));
    QTest::mouseClick(window.Window.get(), Qt::LeftButton, {}, centre.toPoint());
    ASSERT_TRUE(QuickWindow::WaitUntil([&] {
        window.Window->grabWindow();
        return !Shows("DownloadsGroup") && !Shows("CloseButton");
    }, 15000));
    EXPECT_FALSE(Shows("DownloadsDivider"));
    EXPECT_TRUE(Shows("UploadsGroup"));
    EXPECT_TRUE(view->Item()->isVisible());
    EXPECT_TRUE(warnings.isEmpty()) << warnings.join(QLatin1Char('\n')).toStdString();
}

TEST_F(DashboardStatusViewTest, AFileNameShowsAsPlainText)
{
    Add(DocumentOperationType::Uploading, QStringLiteral("<b>bold</b>.pdf"));
    ASSERT_TRUE(QuickWindow::WaitUntil([&] {
        window.Window->grabWindow();
        return Shows("UploadsGroup") && Item("OperationTitle") != nullptr;
    }, 15000));
    // The text property returns the source string even when it is rendered as markup, so the
    // format is checked as well.
    EXPECT_EQ(Item("OperationTitle")->property("text").toString(), "<b>bold</b>.pdf");
    EXPECT_EQ(Item("OperationTitle")->property("textFormat").toInt(), static_cast<int>(Qt::PlainText));
}

TEST_F(DashboardStatusViewTest, ADownloadAloneShowsWithItsDivider)
{
    Add(DocumentOperationType::Retrieving, QStringLiteral("Only.pdf"));
    ASSERT_TRUE(QuickWindow::WaitUntil([&] {
        window.Window->grabWindow();
        return Shows("DownloadsGroup");
    }, 15000));
    EXPECT_TRUE(Shows("DownloadsDivider"));
    EXPECT_FALSE(Shows("UploadsGroup"));
    EXPECT_FALSE(Shows("ExportsGroup"));
    // This download was never completed, unlike those in the first test, so there is nothing to
    // close.
    EXPECT_FALSE(Shows("CloseButton"));
}

} // namespace dashboard_status_view_test
