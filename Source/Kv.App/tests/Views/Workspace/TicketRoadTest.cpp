// The whole application over a small PDF: the learning hub's "Report an
// issue" asks what to send, "logs and document" uploads the log copy and
// the PDF to a local help desk, and submitting posts one request carrying
// their tokens; "Make a suggestion" posts to the form and uploads nothing.
#include "Views/Workspace/WholeAppRoad.h"

#include "Kv.App/Services/ManagedDialogManager.h"
#include "Kv.App/Services/Modal/ModalViewManager.h"
#include "Kv.App/Services/Ticket/TicketDeploymentSettings.h"

#include "Kv.DataModel.Win10/Services/FileSystemService/ICommonFolders.h"
#include "Kv.DataModel.Win10/Services/FileSystemService/IFileSystemService.h"
#include "Kv.DataModel/AppData/App/Settings/AppSettings.h"
#include "Kv.DataModel/AppData/UI/Display/ActiveScreenState.h"
#include "Kv.Shared.Services/Storage/IDirectory.h"

#include "KvTesting/TelemetryCollector.h"

#include <QDir>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QMimeData>
#include <QUrlQuery>

#include <nlohmann/json.hpp>

namespace Kestrova::App::whole_app_road {
namespace ticket_road_test {

namespace {

using Services::Ticket::TicketDeploymentSettings;

// Adds to the whole-app fixture a local collector that plays both the help desk and the form
// service. What the app sent is judged from the requests recorded there, and what the user sees
// from the window's items.
class TicketRoadTest : public WholeAppRoad
{
protected:
    void SetUp() override
    {
        // Set before any test starts the application, so dialogs open and close without a fade
        // that the waits would have to sit through.
        Services::Modal::ModalViewManager::SetDefaultFadeDuration(0);
        Services::ManagedDialogManager::SetDefaultFadeDuration(0);
        WholeAppRoad::SetUp();
    }

    // The settings come from the running application's container, so they can only be written
    // after the start, and they must be in place before a dialog is opened.
    void StartOverTheDocument()
    {
        ASSERT_NO_FATAL_FAILURE(StartWithTheDocument());
        const auto settings = app->Container()->Resolve<AppData::Settings::AppSettings>();
        // Both services get the same base address, so uploads, tickets and form posts land in one
        // collector and are told apart by their target path.
        const QString base = collector.Address().chopped(1);
        settings->Set(TicketDeploymentSettings::HelpDeskAddress, base);
        settings->Set(TicketDeploymentSettings::FormsServiceAddress, base);
        settings->Set(TicketDeploymentSettings::SuggestionFormId, QStringLiteral("suggest-1"));
        const auto folders = app->Container()->Resolve<Services::IFileSystemService>()->AppData();
        const QString logs = QDir(folders->LocalVFolder()->Path()).filePath(QStringLiteral("Logs"));
        // Write does not create missing folders, so the log folder is made first. The file's name
        // and bytes are what the issue test expects to find uploaded.
        QDir().mkpath(logs);
        Write(QDir(logs).filePath(QStringLiteral("Log-road.dat")), QByteArrayLiteral("road log line\n"));
    }

    // Each wait stores the item it found, so the click goes to the one seen by the last poll. A
    // failed assertion leaves only this helper, which is why callers wrap it in
    // ASSERT_NO_FATAL_FAILURE.
    void OpenFromTheLearningHub(const char* button)
    {
        QQuickItem* hub = nullptr;
        ASSERT_TRUE(QuickWindow::WaitUntil([&] { return (hub = Shown(Content(), QStringLiteral("LearningHubButton"))) != nullptr; }));
        Click(hub);
        QQuickItem* entry = nullptr;
        ASSERT_TRUE(QuickWindow::WaitUntil([&] { return (entry = Shown(Content(), QString::fromLatin1(button))) != nullptr; }));
        Click(entry);
        ASSERT_TRUE(QuickWindow::WaitUntil([&] { return Shown(Content(), QStringLiteral("TicketDialogView")) != nullptr; }));
    }

    // The search starts at the dialog, so an item of the same name elsewhere in the window is not
    // matched. Null means the dialog is not showing, or the part is absent or hidden in it.
    QQuickItem* Part(const char* name) const
    {
        return Shown(Shown(Content(), QStringLiteral("TicketDialogView")), QString::fromLatin1(name));
    }

    // Types into the box, chooses the second category by keyboard, ticks
    // the box and submits.
    void FillAndSubmit(const QString& comments)
    {
        // The click gives the box the focus, since Type sends its keys to whichever item has it.
        Click(Part("CommentsBox"));
        Type(comments);
        QQuickItem* category = Part("CategoryBox");
        ASSERT_NE(category, nullptr);
        // The Down key also goes to the focused item. One step gives the category that the issue
        // test later reads in the subject, "Annotations and tools".
        category->forceActiveFocus();
        QTest::keyClick(app->MainWindow(), Qt::Key_Down);
        QuickWindow::ProcessEvents();
        // A click toggles the box. The issue test has already ticked it to release the uploads, so
        // a second click would withdraw the consent; the suggestion test arrives with it unticked.
        if (!Part("AcknowledgeBox")->property("checked").toBool())
            Click(Part("AcknowledgeBox"));
        QuickWindow::ProcessEvents();
        ASSERT_TRUE(QuickWindow::WaitUntil([&] { return Part("SubmitButton") && Part("SubmitButton")->isEnabled(); }));
        Click(Part("SubmitButton"));
    }

    // The target includes the query, so "/api/v2/uploads.json" finds all uploads, while adding
    // "?filename=Log-road.dat" narrows them to one file.
    std::vector<Kestrova::Testing::TelemetryCollector::Request> RequestsTo(const QByteArray& prefix) const
    {
        std::vector<Kestrova::Testing::TelemetryCollector::Request> found;
        for (const auto& request : collector.Requests())
            if (request.Target.startsWith(prefix))
                found.push_back(request);
        return found;
    }

    AppData::UI::ContextTipType Tip() const
    {
        return app->MainWindowScope()->Resolve<AppData::UI::ActiveScreenState>()->ActiveContextTip();
    }

    // TearDown shuts the application down before the fixture's members are destroyed, so the
    // collector outlives everything that may still send to it.
    Kestrova::Testing::TelemetryCollector collector;
};

TEST_F(TicketRoadTest, AnIssueUploadsTheLogsAndTheDocumentAndSendsTheirTokens)
{
    // The same reply answers uploads and the ticket alike, so each upload yields the same token
    // and the ticket's tokens are checked by their number and this one value.
    collector.SetDefault({200, QByteArrayLiteral(R"({"upload":{"token":"tok-road"}})")});
    ASSERT_NO_FATAL_FAILURE(StartOverTheDocument());
    ASSERT_NO_FATAL_FAILURE(OpenFromTheLearningHub("ReportIssueButton"));

    // Three answers with a document shown; the first sends logs and document.
    QQuickItem* logsAndDocument = nullptr;
    ASSERT_TRUE(QuickWindow::WaitUntil([&] { return (logsAndDocument = Shown(Content(), QStringLiteral("OptionButton1"))) != nullptr; }));
    EXPECT_NE(Shown(Content(), QStringLiteral("OptionButton3")), nullptr);
    EXPECT_NE(Shown(Content(), QStringLiteral("LearnMoreAboutPrivacy")), nullptr);
    Click(logsAndDocument);

    // Listed at once, sent only once the consent box is ticked.
    ASSERT_TRUE(QuickWindow::WaitUntil([&] {
        return CountShown(Content(), QStringLiteral("WaitingForConsentControl")) >= 3;
    }));
    // Checked only after the attachments are listed as waiting; before that, an empty list would
    // prove nothing about consent.
    EXPECT_TRUE(RequestsTo("/api/v2/uploads.json").empty());
    Click(Part("AcknowledgeBox"));

    // These serve as prefixes in the wait, which a longer name such as "Report.pdf.pdf" would also
    // satisfy; the equality check on the target rules that out.
    const QByteArray pdfName = QByteArrayLiteral("/api/v2/uploads.json?filename=Report.pdf");
    const QByteArray logName = QByteArrayLiteral("/api/v2/uploads.json?filename=Log-road.dat");
    ASSERT_TRUE(QuickWindow::WaitUntil([&] { return !RequestsTo(pdfName).empty() && !RequestsTo(logName).empty(); }));
    // Named after the tab, "Report.pdf", whole.
    EXPECT_EQ(RequestsTo(pdfName).front().Target, pdfName);
    QFile pdf(DocumentPath());
    ASSERT_TRUE(pdf.open(QIODevice::ReadOnly));
    EXPECT_TRUE(RequestsTo(pdfName).front().Body.startsWith("%PDF"));
    EXPECT_EQ(RequestsTo(logName).front().Body, QByteArrayLiteral("road log line\n"));
    // The app's own log goes too, as a third attachment; its request may
    // come last. Every attachment shows its finished upload before the
    // send, each after one request.
    int attachments = 0;
    std::size_t uploads = 0;
    // Both counts are taken afresh on each poll and kept outside the lambda for the failure
    // message. With 3 attachments and 2 uploads the wait goes on; 0 of each cannot pass, because
    // two uploads were already seen.
    ASSERT_TRUE(QuickWindow::WaitUntil([&] {
        attachments = CountShown(Content(), QStringLiteral("TicketAttachment"));
        uploads = RequestsTo("/api/v2/uploads.json").size();
        return CountShown(Content(), QStringLiteral("UploadCompletedControl")) == attachments &&
               uploads == static_cast<std::size_t>(attachments);
    })) << attachments << " attachments, " << uploads << " uploads, "
        << CountShown(Content(), QStringLiteral("UploadCompletedControl")) << " shown finished";
    EXPECT_GE(attachments, 3) << "the app's log, the road's log and the document";
    Shot(QStringLiteral("ticket-road-issue.png"));

    ASSERT_NO_FATAL_FAILURE(FillAndSubmit(QStringLiteral("Pages vanish")));
    ASSERT_TRUE(QuickWindow::WaitUntil([&] { return RequestsTo("/api/v2/requests.json").size() == 1; }));
    // A request seen at the collector does not mean the application has handled the reply, so the
    // tip is awaited before the dialog is expected to be gone.
    ASSERT_TRUE(QuickWindow::WaitUntil([&] { return Tip() == AppData::UI::ContextTipType::TicketSubmitted; }));
    EXPECT_EQ(Shown(Content(), QStringLiteral("TicketDialogView")), nullptr);
    const auto body = nlohmann::json::parse(RequestsTo("/api/v2/requests.json").front().Body.toStdString());
    // Uses the count from the last poll: three uploads must give three tokens in the ticket.
    EXPECT_EQ(body["request"]["comment"]["uploads"].size(), uploads);
    for (const auto& token : body["request"]["comment"]["uploads"])
        EXPECT_EQ(token, "tok-road");
    EXPECT_EQ(body["request"]["subject"], "In-app report: Annotations and tools");
    // Searching backwards from position 0 can match only at the start, so this tests the beginning
    // of the body and lets other text follow the comment's line.
    EXPECT_EQ(body["request"]["comment"]["body"].get<std::string>().rfind("Pages vanish\r\n", 0), 0u);
}

// Files dropped on the dialog's drop zone through the window's real drag
// events: the file is attached under its name, the folder beside it is not.
TEST_F(TicketRoadTest, AFileDroppedOnTheIssueDialogIsAttachedAndAFolderIsNot)
{
    collector.SetDefault({200, QByteArrayLiteral(R"({"upload":{"token":"tok-drop"}})")});
    ASSERT_NO_FATAL_FAILURE(StartOverTheDocument());
    ASSERT_NO_FATAL_FAILURE(OpenFromTheLearningHub("ReportIssueButton"));
    // The answer that attaches nothing of the app's own.
    QQuickItem* nothing = nullptr;
    ASSERT_TRUE(QuickWindow::WaitUntil([&] { return (nothing = Shown(Content(), QStringLiteral("OptionButton3"))) != nullptr; }));
    Click(nothing);
    ASSERT_TRUE(QuickWindow::WaitUntil([&] { return Shown(Content(), QStringLiteral("OptionButton3")) == nullptr; }));
    QuickWindow::ProcessEvents();
    // Starting from zero, the single attachment counted later can only come from the drop.
    ASSERT_EQ(CountShown(Content(), QStringLiteral("TicketAttachment")), 0);

    const QString shot = root.filePath(QStringLiteral("screen shot.png"));
    Write(shot, QByteArrayLiteral("not much of a picture"));
    const QString folder = root.filePath(QStringLiteral("a folder"));
    ASSERT_TRUE(QDir().mkpath(folder));
    QQuickItem* zone = Part("DropZone");
    ASSERT_NE(zone, nullptr);
    // The events are sent to the window, so the zone's centre is converted to scene coordinates.
    const QPoint at = zone->mapToScene(QPointF(zone->width() / 2, zone->height() / 2)).toPoint();
    QMimeData data;
    // The folder comes first, so the test also shows that meeting it does not stop the file after
    // it from being attached.
    data.setUrls({QUrl::fromLocalFile(folder), QUrl::fromLocalFile(shot)});
    // Qt Quick passes the move and the drop on to the item that accepted the enter, so the three
    // events must be sent in this order.
    QDragEnterEvent enter(at, Qt::CopyAction, &data, Qt::LeftButton, {});
    QCoreApplication::sendEvent(app->MainWindow(), &enter);
    ASSERT_TRUE(enter.isAccepted()) << "the drop zone takes files";
    QDragMoveEvent move(at, Qt::CopyAction, &data, Qt::LeftButton, {});
    QCoreApplication::sendEvent(app->MainWindow(), &move);
    QDropEvent drop(QPointF(at), Qt::CopyAction, &data, Qt::LeftButton, {});
    QCoreApplication::sendEvent(app->MainWindow(), &drop);
    EXPECT_TRUE(drop.isAccepted());

    ASSERT_TRUE(QuickWindow::WaitUntil([&] { return CountShown(Content(), QStringLiteral("TicketAttachment")) == 1; }))
        << CountShown(Content(), QStringLiteral("TicketAttachment")) << " attachments";
    QQuickItem* name = Shown(Content(), QStringLiteral("WaitingFileName"));
    ASSERT_NE(name, nullptr);
    EXPECT_TRUE(name->property("text").toString().startsWith(QStringLiteral("screen shot.png - .png at ")))
        << name->property("text").toString().toStdString();
    // The wait ends as soon as one attachment shows. Pending events are run before counting again,
    // so that a second one made slightly later would be noticed.
    QuickWindow::ProcessEvents();
    EXPECT_EQ(CountShown(Content(), QStringLiteral("TicketAttachment")), 1) << "the folder is not attached";
}

TEST_F(TicketRoadTest, ASuggestionPostsToTheFormAndUploadsNothing)
{
    collector.SetDefault({200, {}});
    ASSERT_NO_FATAL_FAILURE(StartOverTheDocument());
    ASSERT_NO_FATAL_FAILURE(OpenFromTheLearningHub("SuggestionButton"));
    // The dialog is already showing here, so null means that it has no visible attachment area.
    EXPECT_EQ(Part("AttachmentArea"), nullptr);
    EXPECT_EQ(Shown(Content(), QStringLiteral("OptionButton1")), nullptr);
    ASSERT_NO_FATAL_FAILURE(FillAndSubmit(QStringLiteral("Dark pages")));
    // Counts everything the collector received, not just form posts, so any additional request
    // seen by then would keep this from passing.
    ASSERT_TRUE(QuickWindow::WaitUntil([&] { return collector.Requests().size() == 1; }));
    const auto request = collector.Requests().front();
    EXPECT_EQ(request.Target, QByteArrayLiteral("/forms/d/e/suggest-1/formResponse"));
    // Form encoding writes a space as a plus sign, which QUrlQuery leaves alone, so "Dark+pages"
    // is turned into "Dark pages" before parsing.
    QUrlQuery sent(QString::fromUtf8(request.Body).replace(QLatin1Char('+'), QLatin1Char(' ')));
    EXPECT_EQ(sent.queryItemValue(QStringLiteral("entry.1698132839")), QStringLiteral("Dark pages"));
    ASSERT_TRUE(QuickWindow::WaitUntil([&] { return Tip() == AppData::UI::ContextTipType::TicketSubmitted; }));
    // Checked after the tip, once the submission is over, so an upload made along the way would
    // already be recorded.
    EXPECT_TRUE(RequestsTo("/api/v2/").empty());
}

} // namespace

} // namespace ticket_road_test
} // namespace Kestrova::App::whole_app_road
