// The ticket dialog's form: its texts, the category and acknowledgement
// rules, and the send: closed first, the tip after success, the question
// after a failure.
#include "Kv.App/Services/Ticket/TicketDialog/TicketDialogView.h"
#include "Kv.App/Services/Ticket/TicketDialog/TicketDialogViewModel.h"

#include "Kv.DataModel/Services/Ticket/TicketData.h"
#include "Kv.Shared.Diagnostics/ArgumentNullException.h"
#include "Kv.Shared.Services/Localization/Localizer.h"

#include "KvTesting/ImageArtifacts.h"
#include "KvTesting/QuickWindow.h"
#include "KvTesting/TelemetryCollector.h"

#include "TicketDialogFakes.h"
#include "TicketFakes.h"
#include "TicketWaits.h"

#include <QColor>
#include <QQmlProperty>
#include <QUrlQuery>
#include <QTest>

#include <nlohmann/json.hpp>

#include <gtest/gtest.h>

namespace TicketDialogViewModelTest_file {

using namespace Kestrova;
using namespace Kestrova::Services;
using namespace Kestrova::Services::Ticket;
using namespace Kestrova::Services::Ticket::TicketDialog;
using namespace Kestrova::Services::Ticket::Testing;
using Enumerations::TicketDialogType;
using Kestrova::Testing::TelemetryCollector;

// A modal with no content. Tests put it on the screen state so that closing the form has something
// to clear, and a form that stays open can be told from one that closed.
class ShownModal final : public AppData::UI::IModalView
{
public:
    bool HasKeyboardShortcuts() const override { return false; }
    AppData::UI::ModalViewProperties ViewProperties() const override { return {}; }
};

class TicketDialogViewModelTest : public ::testing::Test
{
protected:
    // The slash is dropped because the request paths bring their own, as in /api/v2/requests.json.
    QString Base() const { return collector.Address().chopped(1); }

    // A filled, acknowledged form over a shown modal.
    std::shared_ptr<TicketDialogViewModel> FilledDialog(TicketDialogWorld& world, TicketDialogType type)
    {
        // The modal is shown before the dialog exists, so a watch set up later by a test sees its
        // closing but not its opening.
        auto shown = world.Screen->SetActiveModalView(std::make_shared<ShownModal>());
        auto dialog = world.Dialog(std::make_shared<TicketData>(type));
        dialog->Ticket()->SetComments(QStringLiteral("It broke"));
        // A real category is needed, because the starting entry "Please select" blocks the send.
        // With comments, category and acknowledgement set, a test can spoil one value and know
        // that it alone made the difference.
        dialog->Ticket()->SetCategory(QStringLiteral("Documents"));
        dialog->SetIsTermAcknowledged(true);
        return dialog;
    }

    TelemetryCollector collector;
};

TEST_F(TicketDialogViewModelTest, TheTextsByKind)
{
    struct Case
    {
        TicketDialogType Type;
        const char16_t* Title;
        const char16_t* Details;
        const char16_t* Placeholder;
        const char16_t* Where;
        // One expectation for two things that must agree: whether the attachment area is shown and
        // whether the chosen strategy can upload. An area shown over a strategy that refuses files
        // would end in an exception.
        bool Attachments;
    };
    // The comparison is exact: the issue title mixes a curly apostrophe with a straight one, and
    // the last suggestion text ends in a space. Tidying either one in the texts breaks this test.
    const Case cases[] = {
        {TicketDialogType::Issue, u"We\u2019re sorry you've encountered a problem!", u"Description of the issue",
         u"Describe the issue and the steps to reproduce the issue. Example:\nStep 1 - Annotated on document\n"
         u"Step 2 - Saved the file via Ctrl +S on the keyboard",
         u"Where did you experience this issue", true},
        {TicketDialogType::Suggestion, u"Let us know your suggestions", u"Tell us more about your suggestion",
         u"Describe where you would like to make suggestions", u"What does this feedback relate to ", false},
    };
    for (const auto& c : cases) {
        // Both addresses are set because the kinds go to different places, an issue to the help
        // desk and a suggestion to the forms service.
        TicketDialogWorld world(Base(), Base());
        auto dialog = world.Dialog(std::make_shared<TicketData>(c.Type));
        EXPECT_EQ(dialog->Title(), QString::fromUtf16(c.Title));
        EXPECT_EQ(dialog->Description(), QStringLiteral("Tell us about it and we'll get right on it."));
        EXPECT_EQ(dialog->DetailsDescription(), QString::fromUtf16(c.Details));
        EXPECT_EQ(dialog->DetailsPlaceholder(), QString::fromUtf16(c.Placeholder));
        EXPECT_EQ(dialog->WhereDescription(), QString::fromUtf16(c.Where));
        EXPECT_EQ(dialog->IsAttachmentVisible(), c.Attachments);
        EXPECT_EQ(dialog->Strategy()->CanUploadFiles(), c.Attachments);
        // Nine entries include the prompt "Please select" at the front, so eight of them can
        // really be chosen.
        EXPECT_EQ(dialog->Categories().size(), 9);
        EXPECT_EQ(dialog->Categories().constFirst(), QStringLiteral("Please select"));
        EXPECT_EQ(dialog->Categories().constLast(), QStringLiteral("Other"));
    }
}

TEST_F(TicketDialogViewModelTest, PleaseSelectKeepsTheFormOpenUntilAnotherCategory)
{
    TicketDialogWorld world(Base());
    auto shown = world.Screen->SetActiveModalView(std::make_shared<ShownModal>());
    auto dialog = world.Dialog(std::make_shared<TicketData>(TicketDialogType::Issue));
    dialog->Ticket()->SetComments(QStringLiteral("It broke"));
    dialog->SetIsTermAcknowledged(true);
    // Comments and acknowledgement are in place, so the category left at its starting entry is
    // what holds the form back. The modal must still be there and nothing may have been sent.
    WaitTicket(dialog->DoSubmit());
    EXPECT_FALSE(dialog->IsCategoryValid());
    EXPECT_NE(world.Screen->ActiveModalView(), nullptr);
    EXPECT_TRUE(collector.Requests().empty());

    // Choosing a category clears the error at once, without another submit, and going back to the
    // prompt brings it back the same way.
    dialog->Ticket()->SetCategory(QStringLiteral("Dashboard"));
    EXPECT_TRUE(dialog->IsCategoryValid());
    dialog->Ticket()->SetCategory(QStringLiteral("Please select"));
    EXPECT_FALSE(dialog->IsCategoryValid());
}

TEST_F(TicketDialogViewModelTest, AnInvalidTicketIsNotSent)
{
    TicketDialogWorld world(Base());
    auto dialog = FilledDialog(world, TicketDialogType::Issue);
    // There is nothing before the @, so the address is rejected although the rest of the form is
    // complete. The form stays open for the user to correct it.
    dialog->Ticket()->SetEmailAddress(QStringLiteral("@nowhere"));
    WaitTicket(dialog->DoSubmit());
    EXPECT_FALSE(dialog->Ticket()->IsValid());
    EXPECT_NE(world.Screen->ActiveModalView(), nullptr);
    EXPECT_TRUE(collector.Requests().empty());
}

TEST_F(TicketDialogViewModelTest, SubmitRunsOnlyWhileAcknowledged)
{
    TicketDialogWorld world(Base());
    auto dialog = world.Dialog(std::make_shared<TicketData>(TicketDialogType::Issue));
    int raised = 0;
    // Counts how often the command announces that its state may have changed. Without that notice
    // a bound button would keep its old enabled state after the box is ticked.
    auto watch = dialog->CommandSubmit.CanExecuteChanged.Subscribe([&] { ++raised; });
    EXPECT_FALSE(dialog->CommandSubmit.CanExecute({}));
    dialog->SetIsTermAcknowledged(true);
    EXPECT_EQ(raised, 1);
    EXPECT_TRUE(dialog->CommandSubmit.CanExecute({}));
    dialog->SetIsTermAcknowledged(false);
    EXPECT_FALSE(dialog->CommandSubmit.CanExecute({}));
    // Executing while unticked does nothing.
    dialog->Ticket()->SetComments(QStringLiteral("x"));
    dialog->Ticket()->SetCategory(QStringLiteral("Other"));
    dialog->CommandSubmit.Execute({});
    // Comments and category are filled in, yet the ticket isn't valid: it becomes so through the
    // check made on submit, so this shows that Execute never got that far.
    EXPECT_FALSE(dialog->Ticket()->IsValid());
}

TEST_F(TicketDialogViewModelTest, ItClosesBeforeSendingAndShowsTheTipOnlyAfterSuccess)
{
    collector.Script({{201, QByteArrayLiteral("{}"), std::chrono::milliseconds(0), false}});
    TicketDialogWorld world(Base());
    auto dialog = FilledDialog(world, TicketDialogType::Issue);
    // The attachment is added but never uploaded in this test, which lets the request show what a
    // file without a token leaves behind.
    dialog->AddAttachment(std::make_shared<Shared::Services::Storage::FileWrapper>(
        world.WriteFile(QStringLiteral("a.txt"), 3), Shared::Services::Storage::StorageType::External));
    QStringList order;
    // Notes each change of the screen state with the number of requests received by then.
    // "ActiveModalView@0" means the form closed while nothing had arrived yet, and
    // "ActiveContextTip@1" that the tip came after the request. It subscribes after FilledDialog,
    // so opening the modal isn't in the list.
    auto screenWatch = world.Screen->PropertyChanged.Subscribe([&](const QString& name) {
        order.append(name + QStringLiteral("@") + QString::number(collector.Requests().size()));
    });
    auto sending = dialog->DoSubmit();
    WaitTicket(sending);
    // Asserted and not just expected, because the next lines index into the list.
    ASSERT_EQ(order.size(), 2);
    EXPECT_EQ(order[0], QStringLiteral("ActiveModalView@0"));
    EXPECT_EQ(order[1], QStringLiteral("ActiveContextTip@1"));
    EXPECT_EQ(world.Screen->ActiveContextTip(), AppData::UI::ContextTipType::TicketSubmitted);
    EXPECT_TRUE(world.Dialogs->Titles.isEmpty());

    const auto request = collector.Requests().back();
    EXPECT_EQ(request.Target, QByteArrayLiteral("/api/v2/requests.json"));
    const auto body = nlohmann::json::parse(request.Body.toStdString());
    // The attachment never uploaded: its place holds an empty token.
    EXPECT_EQ(body["request"]["comment"]["uploads"], nlohmann::json::array({""}));
    const std::string text = body["request"]["comment"]["body"].get<std::string>();
    // rfind with start position 0 can match at the very beginning alone, so this is a starts-with
    // check: the user's text comes first, then the software information.
    EXPECT_EQ(text.rfind("It broke\r\n------------------\r\n", 0), 0u) << text;
    EXPECT_NE(text.find("OS Version: Linux[6.1]\r\n"), std::string::npos);
    EXPECT_NE(text.find("App Version: 3.1.4"), std::string::npos);
    // The user id was given to the world's user state in its constructor. The cloud stub supplies
    // no cloud user, so that id must be absent and not merely empty.
    EXPECT_EQ(dialog->Ticket()->UserId(), QStringLiteral("anon-7"));
    EXPECT_FALSE(dialog->Ticket()->CloudUserId().has_value());
}

TEST_F(TicketDialogViewModelTest, AFailedSendAsksAndTryAgainSendsOnceMore)
{
    struct Case
    {
        std::vector<TelemetryCollector::Reply> Replies;
        std::deque<bool> Answers;
        std::size_t Requests;
        bool Tip;
        int Questions;
    };
    // In the first row 500 raises the question, true sends again, and 201 brings the tip: two
    // requests, one question. In the second, false ends it after one request. In the third both
    // sends fail, with 422 and 503, so the question comes twice and the second answer gives up
    // without a tip.
    const Case cases[] = {
        {{{500, {}}, {201, {}}}, {true}, 2, true, 1},
        {{{500, {}}}, {false}, 1, false, 1},
        {{{422, {}}, {503, {}}}, {true, false}, 2, false, 2},
    };
    for (const auto& c : cases) {
        // A collector of its own for each case, so the request counts start at zero. It is
        // declared before the world and therefore outlives it.
        TelemetryCollector local;
        local.Script(c.Replies);
        TicketDialogWorld world(local.Address().chopped(1));
        world.Dialogs->SendFailedAnswers = c.Answers;
        auto dialog = FilledDialog(world, TicketDialogType::Issue);
        WaitTicket(dialog->DoSubmit());
        EXPECT_EQ(local.Requests().size(), c.Requests);
        EXPECT_EQ(world.Screen->ActiveContextTip() == AppData::UI::ContextTipType::TicketSubmitted, c.Tip);
        // Asserted first because the title at index 0 is read next. Each failed send asks once, so
        // the number of questions equals the number of failures.
        ASSERT_EQ(world.Dialogs->Titles.size(), c.Questions);
        EXPECT_EQ(world.Dialogs->Titles[0], Shared::Services::Localization::Localizer::LocalizeByKeyOrDefault(QStringLiteral("TicketSendFailedTitle")));
        // Trying again repeats the message as it was, with its time lines, so both bodies must be
        // equal.
        if (c.Requests == 2) {
            EXPECT_EQ(local.Requests()[0].Body, local.Requests()[1].Body);
        }
    }
}

TEST_F(TicketDialogViewModelTest, ASuggestionGoesToTheFormWithItsFiveKeys)
{
    collector.Script({{200, {}}});
    // The second argument is the forms service; a suggestion goes there, and its path comes from
    // the form id the world puts in the settings.
    TicketDialogWorld world(Base(), Base());
    auto dialog = FilledDialog(world, TicketDialogType::Suggestion);
    WaitTicket(dialog->DoSubmit());
    ASSERT_EQ(collector.Requests().size(), 1u);
    const auto request = collector.Requests().back();
    EXPECT_EQ(request.Target, QByteArrayLiteral("/forms/d/e/suggest-1/formResponse"));
    QUrlQuery sent(QString::fromUtf8(request.Body).replace(QLatin1Char('+'), QLatin1Char(' ')));
    EXPECT_EQ(sent.queryItemValue(QStringLiteral("entry.62175536")), QStringLiteral("Documents"));
    EXPECT_EQ(sent.queryItemValue(QStringLiteral("entry.1648981861")), QStringLiteral("3.1.4"));
    // This key belongs to the nine of the issue form and must not slip into a suggestion.
    EXPECT_FALSE(sent.hasQueryItem(QStringLiteral("entry.1541016819")));
    EXPECT_EQ(world.Screen->ActiveContextTip(), AppData::UI::ContextTipType::TicketSubmitted);
}

TEST_F(TicketDialogViewModelTest, RecordingThemeAndCloseReactions)
{
    TicketDialogWorld world(Base());
    auto shown = world.Screen->SetActiveModalView(std::make_shared<ShownModal>());
    auto dialog = world.Dialog(std::make_shared<TicketData>(TicketDialogType::Issue));
    int started = 0;
    int stopped = 0;
    auto a = dialog->OnRecordStarted.Subscribe([&](auto*) { ++started; });
    auto b = dialog->OnRecordingStopped.Subscribe([&](auto*) { ++stopped; });
    // The command sets the shared recording state, and the dialog's own event follows from that
    // change. Stopping is done on the state directly below, as another part of the program would
    // do it, and the dialog must notice that too.
    dialog->CommandCapture.Execute({});
    EXPECT_EQ(world.Recording->RecordingState(), Enumerations::RecordingState::Recording);
    world.Recording->SetRecordingState(Enumerations::RecordingState::StopRecording);
    EXPECT_EQ(started, 1);
    EXPECT_EQ(stopped, 1);

    QStringList changes;
    // Subscribed just before the theme change, so the list holds what that change causes and
    // nothing from the recording steps.
    auto watch = dialog->PropertyChanged.Subscribe([&](const QString& name) { changes.append(name); });
    // The whole list is compared: a finished theme change announces IsCategoryValid once and no
    // other property.
    world.Theme->ThemeChangeCompleted.Raise(world.Theme.get(), {});
    EXPECT_EQ(changes, QStringList{QStringLiteral("IsCategoryValid")});

    dialog->Ticket()->SetHasScreenRecording(true);
    dialog->CommandRemoveVideo.Execute({});
    EXPECT_FALSE(dialog->Ticket()->HasScreenRecording());

    // Closing clears the modal and also ends the dialog's interest in the recording state: the new
    // recording started below leaves the count at 1. A dialog that kept listening would react
    // after it was gone from the screen.
    dialog->CommandClose.Execute({});
    EXPECT_EQ(world.Screen->ActiveModalView(), nullptr);
    world.Recording->SetRecordingState(Enumerations::RecordingState::Recording);
    EXPECT_EQ(started, 1);
    EXPECT_TRUE(collector.Requests().empty());
}

TEST_F(TicketDialogViewModelTest, TheSoftwareInformationBlock)
{
    TicketDialogWorld world(Base());
    auto dialog = world.Dialog(std::make_shared<TicketData>(TicketDialogType::Issue));
    dialog->Ticket()->SetOSVersion(QStringLiteral("Linux[6.1]"));
    dialog->Ticket()->SetAppVersion(QStringLiteral("3.1.4"));
    // Eight lines that each end in a line break split into nine pieces, the last one empty. That
    // final break belongs to the format, so lines[8] is checked as well.
    const QStringList lines = dialog->GetSoftwareInformation().split(QStringLiteral("\r\n"));
    ASSERT_EQ(lines.size(), 9);
    EXPECT_EQ(lines[0], QStringLiteral("------------------"));
    EXPECT_EQ(lines[1], QStringLiteral("\U0001F551 Time \U0001F551"));
    // Just the label is checked for the two times, since the value depends on when the test runs.
    EXPECT_TRUE(lines[2].startsWith(QStringLiteral("UTC: ")));
    EXPECT_TRUE(lines[3].startsWith(QStringLiteral("Device Time: ")));
    EXPECT_EQ(lines[4], QStringLiteral("\U0001F4BB System information \U0001F4BB"));
    EXPECT_EQ(lines[5], QStringLiteral("OS Version: Linux[6.1]"));
    EXPECT_EQ(lines[6], QStringLiteral("App Version: 3.1.4"));
    EXPECT_EQ(lines[7], QStringLiteral("------------------"));
    EXPECT_EQ(lines[8], QString());
}

TEST_F(TicketDialogViewModelTest, RefusesMissingServicesByName)
{
    TicketDialogWorld world(Base());
    // A separate copy of the service set, so removing one entry leaves the world complete for the
    // second half of the test.
    auto services = world.Services();
    services.DialogService = nullptr;
    try {
        TicketDialogViewModel dialog(services, std::make_shared<TicketData>(TicketDialogType::Issue));
        // Reached when the constructor accepts the null; without it such a run would pass
        // unnoticed.
        FAIL();
    } catch (const Shared::Diagnostics::ArgumentNullException& e) {
        // The exception carries the parameter's spelling with a small first letter, not the field
        // name DialogService.
        EXPECT_EQ(e.ParamName(), QStringLiteral("dialogService"));
    }
    try {
        TicketDialogViewModel dialog(world.Services(), nullptr);
        FAIL();
    } catch (const Shared::Diagnostics::ArgumentNullException& e) {
        EXPECT_EQ(e.ParamName(), QStringLiteral("ticketData"));
    }
}

// Looks through the whole tree of children by object name, so the names in the QML files are part
// of what these tests rely on. A null face or an unknown name gives null, which ShownInWindow
// accepts.
QQuickItem* TicketPart(QQuickItem* face, const char* name)
{
    return face ? face->findChild<QQuickItem*>(QString::fromLatin1(name)) : nullptr;
}

// Climbs from the item to the top, and one hidden ancestor is enough for false. For null the loop
// doesn't run and the last line gives false.
bool ShownInWindow(QQuickItem* item)
{
    for (QQuickItem* at = item; at; at = at->parentItem())
        if (!at->isVisible())
            return false;
    return item != nullptr;
}

TEST_F(TicketDialogViewModelTest, TheIssueViewInAWindowAttachesUploadsAndTurnsTheDropZoneGreen)
{
    // A default reply answers uploads whenever they come, so the test needn't know how many
    // requests will be made.
    collector.SetDefault({200, QByteArrayLiteral(R"({"upload":{"token":"tok-v"}})")});
    TicketDialogWorld world(Base());
    // Placed in the logs folder before the view exists, because the logs are looked for when the
    // view loads.
    world.WriteFile(QStringLiteral("local/v2/Logs/Log20260102.dat"), 2048);
    // Queued ahead for the question asked on loading. The first button agrees to attach the log;
    // with an empty queue the question would count as dismissed.
    world.Dialogs->Managed.Answers = {ManagedDialogResult::OptionButton1};
    auto viewModel = world.Dialog(std::make_shared<TicketData>(TicketDialogType::Issue));
    TicketDialogView view(viewModel, world.Theme);
    ASSERT_NE(view.Item(), nullptr);
    Kestrova::Testing::QuickWindow window(620, 980);
    // setParentItem places the item in the window's scene but gives the window no ownership of it.
    // Events must run afterwards before bindings and the loading step can be relied on.
    view.Item()->setParentItem(window.Root());
    Kestrova::Testing::QuickWindow::ProcessEvents();

    EXPECT_EQ(TicketPart(view.Item(), "TitleText")->property("text").toString(), viewModel->Title());
    EXPECT_EQ(TicketPart(view.Item(), "WhereDescriptionText")->property("text").toString(),
              QStringLiteral("Where did you experience this issue"));
    EXPECT_EQ(TicketPart(view.Item(), "CommentsBox")->property("placeholderText").toString(), viewModel->DetailsPlaceholder());
    EXPECT_TRUE(ShownInWindow(TicketPart(view.Item(), "AttachmentArea")));
    EXPECT_FALSE(TicketPart(view.Item(), "SubmitButton")->isEnabled());

    // Loaded: the question, then the log copy, listed but held back until
    // the consent box is ticked.
    ASSERT_TRUE(Kestrova::Testing::QuickWindow::WaitUntil([&] { return view.AttachmentItems().size() == 1; }));
    EXPECT_EQ(world.Dialogs->Managed.Asked.size(), 1);
    auto attachment = viewModel->AttachmentElement()[0];
    Kestrova::Testing::QuickWindow::ProcessEvents();
    // The entry exists and shows its waiting state, but no bytes may leave before consent: no
    // upload is running and the collector has seen no request.
    EXPECT_EQ(view.AttachmentItems()[0]->state(), QStringLiteral("WaitingForConsent"));
    EXPECT_TRUE(ShownInWindow(TicketPart(view.AttachmentItems()[0], "WaitingForConsentControl")));
    EXPECT_FALSE(attachment->IsUploadRunning());
    EXPECT_TRUE(collector.Requests().empty());
    auto* consent = TicketPart(view.Item(), "AcknowledgeBox");
    ASSERT_NE(consent, nullptr);
    // A real click is used so that the path from the check box to the view model is covered.
    // mouseClick takes window coordinates, hence mapToScene; the point lies 12 pixels from the
    // left edge at half the height.
    QTest::mouseClick(window.Window.get(), Qt::LeftButton, {},
                      consent->mapToScene(QPointF(12, consent->height() / 2)).toPoint());
    Kestrova::Testing::QuickWindow::ProcessEvents();
    EXPECT_TRUE(viewModel->IsTermAcknowledged());
    // Consent starts the held upload, which finishes through the event loop, so the test has to
    // keep events running until it is over.
    ASSERT_TRUE(Kestrova::Testing::QuickWindow::WaitUntil([&] { return !attachment->IsUploadRunning(); }));
    EXPECT_EQ(attachment->GetToken(), QStringLiteral("tok-v"));
    Kestrova::Testing::QuickWindow::ProcessEvents();
    QQuickItem* shown = view.AttachmentItems()[0];
    EXPECT_EQ(shown->state(), QStringLiteral("UploadCompleted"));
    EXPECT_TRUE(ShownInWindow(TicketPart(shown, "UploadCompletedControl")));
    EXPECT_FALSE(ShownInWindow(TicketPart(shown, "UploadControl")));
    // The name is followed by its extension and a time; the text is compared up to "at" because
    // the time varies.
    EXPECT_TRUE(TicketPart(shown, "CompletedFileName")->property("text").toString().startsWith(QStringLiteral("Log20260102.dat - .dat at ")));

    // The e-mail box shows its error state as the address is typed.
    viewModel->Ticket()->SetEmailAddress(QStringLiteral("ada@"));
    // Read without processing events in between, so the error state must follow the address
    // directly. "ada@" has nothing after the @; the full address below brings the box back to
    // Normal.
    EXPECT_EQ(TicketPart(view.Item(), "EmailBox")->state(), QStringLiteral("Error"));
    EXPECT_TRUE(ShownInWindow(TicketPart(view.Item(), "EmailError")));
    viewModel->Ticket()->SetEmailAddress(QStringLiteral("ada@example.org"));
    EXPECT_EQ(TicketPart(view.Item(), "EmailBox")->state(), QStringLiteral("Normal"));
    viewModel->Ticket()->SetComments(QStringLiteral("The page went blank after saving."));
    viewModel->SetIsTermAcknowledged(true);
    Kestrova::Testing::QuickWindow::ProcessEvents();
    EXPECT_TRUE(TicketPart(view.Item(), "SubmitButton")->isEnabled());

    // A drag over the drop area turns its stroke green.
    QQuickItem* zone = TicketPart(view.Item(), "DropZone");
    ASSERT_NE(zone, nullptr);
    // A 4 by 4 item whose hot spot is its middle, with the drag switched by a property the test
    // can set. Drag.Internal keeps it inside the scene, so no drag of the operating system is
    // started.
    auto* dragged = qobject_cast<QQuickItem*>(window.Load(QByteArrayLiteral(
        "import QtQuick\nItem { property bool dragging: false; width: 4; height: 4; Drag.dragType: Drag.Internal; "
        "Drag.hotSpot.x: 2; Drag.hotSpot.y: 2; Drag.active: dragging }")));
    ASSERT_NE(dragged, nullptr);
    const QPointF centre = zone->mapToScene(QPointF(zone->width() / 2, zone->height() / 2));
    // Moving the item back by its hot spot puts that point on the zone's centre: for a centre at
    // (310, 500) the item goes to (308, 498).
    dragged->setPosition(centre - QPointF(2, 2));
    // Switched on after positioning, so the drag is already over the zone when it becomes active.
    dragged->setProperty("dragging", true);
    Kestrova::Testing::QuickWindow::ProcessEvents();
    // The border is an object with its own colour property, so it's fetched as a QObject first and
    // asked for the colour after that.
    EXPECT_EQ(zone->property("border").value<QObject*>()->property("color").value<QColor>(), QColor(0, 255, 0));
    // The picture is taken while the drag is active, so it shows the green stroke.
    EXPECT_TRUE(Kestrova::Testing::KeepImage(window.Window->grabWindow(), QStringLiteral(KV_TEST_ARTIFACTS),
                                             QStringLiteral("ticket-issue.png")));
    // The drag ends before the item is deleted, so the drop zone isn't left with a drag whose
    // source is gone.
    dragged->setProperty("dragging", false);
    delete dragged;
}

TEST_F(TicketDialogViewModelTest, TheSuggestionViewShowsItsTextsAndNoAttachments)
{
    TicketDialogWorld world(Base(), Base());
    auto viewModel = world.Dialog(std::make_shared<TicketData>(TicketDialogType::Suggestion));
    TicketDialogView view(viewModel, world.Theme);
    ASSERT_NE(view.Item(), nullptr);
    Kestrova::Testing::QuickWindow window(620, 760);
    view.Item()->setParentItem(window.Root());
    Kestrova::Testing::QuickWindow::ProcessEvents();
    EXPECT_EQ(TicketPart(view.Item(), "TitleText")->property("text").toString(), QStringLiteral("Let us know your suggestions"));
    EXPECT_EQ(TicketPart(view.Item(), "DetailsDescriptionText")->property("text").toString(),
              QStringLiteral("Tell us more about your suggestion"));
    EXPECT_EQ(TicketPart(view.Item(), "WhereDescriptionText")->property("text").toString(),
              QStringLiteral("What does this feedback relate to "));
    EXPECT_EQ(TicketPart(view.Item(), "CommentsBox")->property("placeholderText").toString(),
              QStringLiteral("Describe where you would like to make suggestions"));
    EXPECT_FALSE(ShownInWindow(TicketPart(view.Item(), "AttachmentArea")));
    // The category is still the prompt here, but its error stays hidden until a submit has been
    // tried.
    EXPECT_FALSE(ShownInWindow(TicketPart(view.Item(), "CategoryError")));

    // Submitting with no category chosen shows the category's error.
    viewModel->Ticket()->SetComments(QStringLiteral("Dark pages"));
    // Acknowledged and with comments, so the missing category is the one thing that can stop the
    // send.
    viewModel->SetIsTermAcknowledged(true);
    WaitTicket(viewModel->DoSubmit());
    Kestrova::Testing::QuickWindow::ProcessEvents();
    EXPECT_TRUE(ShownInWindow(TicketPart(view.Item(), "CategoryError")));
    EXPECT_TRUE(Kestrova::Testing::KeepImage(window.Window->grabWindow(), QStringLiteral(KV_TEST_ARTIFACTS),
                                             QStringLiteral("ticket-suggestion.png")));
    // A suggestion takes no files, so the question about attaching logs, which the issue view asks
    // on loading, must not appear.
    EXPECT_TRUE(world.Dialogs->Managed.Asked.isEmpty());
    EXPECT_TRUE(collector.Requests().empty());
}

} // namespace TicketDialogViewModelTest_file
