/*
 * Drives one activation request per table row through a real AppActivationService and the real
 * AppActivationWindowedService behind it, with fakes for login, documents, dialogs, windows and
 * document lookup. The fakes defined here share one Road: they take their answers from it and log
 * the calls that matter into its Calls list. The parameterised test arranges the Road, waits for
 * the request to finish and compares that list with the row, so both the choice of calls and their
 * order are checked. Fakes hold the Road by reference, so it has to be declared before them and
 * outlive them. A separate test covers construction with null dependencies.
 */
#include "Kv.App/Services/AppLaunch/AppActivationService.h"
#include "Kv.App/Services/AppLaunch/AppActivationWindowedService.h"
#include "Kv.App/Services/AppLaunch/IActivationWindows.h"
#include "Kv.App/Services/ILoginService.h"
#include "Kv.DataModel.Win10/Services/FileSystemService/NullFileSystemService.h"
#include "Kv.DataModel/AppData/Window/AppModelWindows.h"
#include "Kv.DataModel/Services/Tabs/IDocumentHostQueryService.h"
#include "Services/RecordingDialogs.h"
#include "KvTesting/Cloud/CloudStateStub.h"
#include "KvTesting/Cloud/UnusedDocumentService.h"
#include "KvTesting/SharedTaskWait.h"

#include <QStringList>
#include <QUuid>

#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace app_activation_service_test {

namespace {

using namespace Kestrova;
using Services::AppLaunch::AppActivationService;
using Services::AppLaunch::AppActivationWindowedService;
using Services::AppLaunch::IAppActivationService;
using Shared::Types::Async::SharedTask;

// The three ids are well-formed GUIDs and differ from one another, so a row fails if a link or
// invitation id is passed on where the granted document's id belongs.
const QString LinkId = QStringLiteral("4d7c3f0e-8a51-4b5e-9f0a-1b2c3d4e5f60");
const QString InviteId = QStringLiteral("0f1e2d3c-4b5a-4968-8776-a5b4c3d2e1f0");
const QString DocumentId = QStringLiteral("9a8b7c6d-5e4f-4a3b-9c2d-1e0f9a8b7c6d");

// Everything the road asks of the cloud, the dialogs, the sign-in and the
// window, one line per call.
struct Road
{
    // Compared as a whole at the end: an extra, missing or swapped entry fails the row.
    QStringList Calls;
    // The same stub goes to the windowed service and to Logins, so a sign-in made halfway through
    // a request is visible to the service when it carries on.
    std::shared_ptr<Testing::CloudStateStub> Cloud = std::make_shared<Testing::CloudStateStub>();
    // What the services answer.
    bool SignInAnswer = false;
    bool LoginSucceeds = true;
    // Answer to both ConsumeLink and AcceptInvite. A row clears it to play a link that grants no
    // document, and then neither an access check nor an open may follow.
    QString Granted = DocumentId;
    bool HasAccess = true;
    // Windows already showing the cloud document.
    std::vector<std::shared_ptr<AppData::Window::AppModelWindow>> Showing;
};

// Overrides the two dialogs the rows expect; the rest of the dialog interface is left to the base
// class.
class Dialogs final : public Testing::RecordingDialogs
{
public:
    explicit Dialogs(Road& road) : _road(road) {}
    SharedTask<bool> Show2ButtonConfirmation(QString title, QString, QString left, QString right) override
    {
        // The body text is left out of the entry, so rows do not depend on it. Title
        // EnsureSignInTitle with buttons SignIn and Cancel gives "confirm
        // EnsureSignInTitle|SignIn|Cancel", which is the Confirm constant below.
        _road.Calls << QStringLiteral("confirm %1|%2|%3").arg(title, left, right);
        co_return _road.SignInAnswer;
    }
    SharedTask<void> ShowMessageOkOnly(QString title, QString) override
    {
        _road.Calls << QStringLiteral("message %1").arg(title);
        co_return;
    }

private:
    Road& _road;
};

class Logins final : public Services::ILoginService
{
public:
    explicit Logins(Road& road) : _road(road) {}
    SharedTask<void> Login() override
    {
        // Logged before the outcome is decided, so a failed sign-in still leaves "login" in the
        // list.
        _road.Calls << QStringLiteral("login");
        // The task carries no result and a failure does not throw. The difference between success
        // and failure is therefore the user id in the cloud state, which is where the caller has
        // to look.
        if (_road.LoginSucceeds)
            _road.Cloud->SetUserId(QStringLiteral("user-b"));
        co_return;
    }
    SharedTask<void> CreateAccount() override { co_return; }
    SharedTask<void> Logout() override { co_return; }
    SharedTask<void> TryAutoLogin() override { co_return; }

private:
    Road& _road;
};

// Answers the three cloud calls an activation makes; the other members come from the base class.
class Documents final : public Cloud::Testing::UnusedDocumentService
{
public:
    explicit Documents(Road& road) : _road(road) {}
    Task<QString> ConsumeLink(QString linkId) override
    {
        _road.Calls << QStringLiteral("consume %1").arg(linkId);
        co_return _road.Granted;
    }
    Task<QString> AcceptInvite(QString inviteId) override
    {
        _road.Calls << QStringLiteral("accept %1").arg(inviteId);
        co_return _road.Granted;
    }
    Task<bool> HasAccess(QString documentId) override
    {
        // Logged with the id it was asked about, which shows that the check is made on the granted
        // document and not on the link: LinkId goes in, "access " plus DocumentId comes out.
        _road.Calls << QStringLiteral("access %1").arg(documentId);
        co_return _road.HasAccess;
    }

private:
    Road& _road;
};

class Windows final : public Services::AppLaunch::IActivationWindows
{
public:
    // The service may be null, as in the guard test, because it is merely stored and handed out on
    // request.
    explicit Windows(std::shared_ptr<Services::AppLaunch::IAppActivationWindowedService> service, Road& road)
        : _service(std::move(service)), _road(road)
    {
    }
    // Gives the same windowed service for whichever window is asked about, which is how a request
    // passes from the process-wide service to the one that does the work.
    std::shared_ptr<Services::AppLaunch::IAppActivationWindowedService>
    ActivationServiceOf(const AppData::Window::AppModelWindow&) const override
    {
        return _service;
    }
    SharedTask<void> Show(const AppData::Window::AppModelWindow& window) override
    {
        // A window with a non-negative id logs "show window". A negative id would log "show " with
        // nothing after it and so fail the row that expects the window to come forward.
        _road.Calls << QStringLiteral("show %1").arg(window.Id() >= 0 ? QStringLiteral("window") : QString());
        co_return;
    }
    void Display(const AppData::Window::AppModelWindow&, std::shared_ptr<Services::IDocumentHost>) override
    {
        // No row expects "display", so a call to either display method makes the comparison fail.
        _road.Calls << QStringLiteral("display");
    }
    void DisplayById(const AppData::Window::AppModelWindow&, QUuid) override { _road.Calls << QStringLiteral("display"); }
    SharedTask<void> ShowDocBuilder(const AppData::Window::AppModelWindow&) override { co_return; }

private:
    std::shared_ptr<Services::AppLaunch::IAppActivationWindowedService> _service;
    Road& _road;
};

// The list is produced by a callback, as LazySequence requires, and is empty for whatever element
// type is asked for.
template <typename T>
Services::LazySequence<T> None()
{
    return Services::LazySequence<T>([] { return QList<T>(); });
}

// Finds nothing by any key except the cloud id, so an already open document can be met in one way:
// through Road::Showing.
class Hosts final : public Services::IDocumentHostQueryService
{
public:
    explicit Hosts(Road& road) : _road(road) {}
    Services::LazySequence<HostPtr> GetLoadedDocuments() const override { return None<HostPtr>(); }
    HostPtr GetLoadedDocumentByDocumentId(QUuid) const override { return nullptr; }
    HostPtr GetLoadedDocumentBySourceFileAccessToken(const QString&) const override { return nullptr; }
    HostPtr GetLoadedDocumentBySourceFilePath(const QString&) const override { return nullptr; }
    HostPtr GetLoadedDocumentByCloudId(const QString&) const override { return nullptr; }
    bool Contains(const HostPtr&) const override { return false; }
    Services::LazySequence<WindowPtr> GetWindowsWithDocumentId(QUuid) const override { return None<WindowPtr>(); }
    Services::LazySequence<WindowPtr> GetWindowsWithCloudId(const QString&) const override
    {
        // The id is ignored: a row decides whether the document is showing. The list is read from
        // the Road when the callback runs, and the callback captures this, so the sequence must
        // not outlive the fake.
        return Services::LazySequence<WindowPtr>([this] { return QList<WindowPtr>(_road.Showing.begin(), _road.Showing.end()); });
    }
    Services::LazySequence<WindowPtr> GetWindowsWithSourceFileAccessToken(const QString&) const override
    {
        return None<WindowPtr>();
    }
    QList<HostPtr> GetPersistableDocuments() const override { return {}; }

private:
    Road& _road;
};

enum class Request { Link, Invite, CloudDocument, Login };

struct Case
{
    const char* Name;
    Request Asked;
    QString Id;
    bool SignedIn;
    bool AlreadyShown;
    // May be null, meaning the defaults of Road stand. It runs before the services are built.
    std::function<void(Road&)> Arrange;
    QStringList Expected;
};

const QString Confirm = QStringLiteral("confirm EnsureSignInTitle|SignIn|Cancel");
// Built from DocumentId during static initialisation, which follows the order of definition within
// a file, so this must stay below it. The second part is the name handed to the opener, here the
// resource key Loading.
const QString Open = QStringLiteral("open %1|Loading").arg(DocumentId);

class AppActivationServiceTest : public ::testing::TestWithParam<Case>
{
};

// For a signed-out link whose dialog is accepted, the log grows as confirm, login, consume,
// access, open. Declining stops it after confirm, and a failed login stops it after login.
TEST_P(AppActivationServiceTest, CarriesOutTheRequest)
{
    const Case& c = GetParam();
    Road road;
    if (c.SignedIn)
        road.Cloud->SetUserId(QStringLiteral("user-a"));
    const auto appWindows = std::make_shared<AppData::Window::AppModelWindows>();
    const auto main = AppData::Window::AppModelWindow::Create(appWindows);
    if (c.Arrange)
        c.Arrange(road);
    // Comes after Arrange and replaces the list, so AlreadyShown wins over anything Arrange put
    // there.
    if (c.AlreadyShown)
        road.Showing = {main};

    // The opener passed as second argument is where a successful request ends; it logs the id and
    // the name instead of opening a document.
    auto windowed = std::make_shared<AppActivationWindowedService>(
        std::make_shared<Logins>(road),
        [&road](QString id, QString name) -> SharedTask<void> {
            road.Calls << QStringLiteral("open %1|%2").arg(id, name);
            co_return;
        },
        std::make_shared<Documents>(road), std::make_shared<Dialogs>(road), road.Cloud);
    AppActivationService service(std::make_shared<Services::NullFileSystemService>(), std::make_shared<Hosts>(road),
                                 appWindows, std::make_shared<Windows>(windowed, road));
    // Document access is supplied in this second step, after the constructor, and before the first
    // request is made.
    service.FinalizeConstruction(std::make_shared<Documents>(road));

    // Each request is waited for, so the log is complete when it is compared. LaunchLogin takes no
    // id, and its row passes an empty one.
    switch (c.Asked) {
    case Request::Link: Testing::WaitFor(service.ConsumeLinkFromActivation(c.Id)); break;
    case Request::Invite: Testing::WaitFor(service.AcceptInviteFromActivation(c.Id)); break;
    case Request::CloudDocument: Testing::WaitFor(service.OpenCloudFileFromActivation(c.Id)); break;
    case Request::Login: Testing::WaitFor(service.LaunchLogin()); break;
    }
    // EXPECT and not ASSERT, so that the window is still disposed of after a mismatch.
    EXPECT_EQ(road.Calls, c.Expected);
    main->Dispose();
}

// Texts are their resource keys here: the tests load no strings.
INSTANTIATE_TEST_SUITE_P(
    Requests, AppActivationServiceTest,
    ::testing::Values(
        Case{"SignedInLinkOpensTheGrantedDocument", Request::Link, LinkId, true, false, nullptr,
             {"consume " + LinkId, "access " + DocumentId, Open}},
        Case{"SignedOutLinkDeclinedOpensNothing", Request::Link, LinkId, false, false, nullptr, {Confirm}},
        Case{"SignedOutLinkSignsInThenOpens", Request::Link, LinkId, false, false, [](Road& r) { r.SignInAnswer = true; },
             {Confirm, "login", "consume " + LinkId, "access " + DocumentId, Open}},
        Case{"FailedSignInOpensNothing", Request::Link, LinkId, false, false,
             [](Road& r) {
                 // The user agrees to sign in but the login leaves the cloud state unchanged, so
                 // the link must not be consumed.
                 r.SignInAnswer = true;
                 r.LoginSucceeds = false;
             },
             {Confirm, "login"}},
        Case{"LinkGrantingNothingOpensNothing", Request::Link, LinkId, true, false, [](Road& r) { r.Granted.clear(); },
             {"consume " + LinkId}},
        Case{"InvitationOpensTheGrantedDocument", Request::Invite, InviteId, true, false, nullptr,
             {"accept " + InviteId, "access " + DocumentId, Open}},
        Case{"SignedOutInvitationDeclinedAcceptsNothing", Request::Invite, InviteId, false, false, nullptr, {Confirm}},
        Case{"CloudDocumentOpens", Request::CloudDocument, DocumentId, true, false, nullptr, {"access " + DocumentId, Open}},
        Case{"CloudDocumentWithoutAccessTellsSo", Request::CloudDocument, DocumentId, true, false,
             [](Road& r) { r.HasAccess = false; }, {"access " + DocumentId, "message CantOpenDocumentTitle"}},
        Case{"IdThatIsNoGuidIsRefused", Request::CloudDocument, QStringLiteral("../users/me"), true, false, nullptr, {}},
        Case{"SignedOutCloudDocumentDeclinedOpensNothing", Request::CloudDocument, DocumentId, false, false, nullptr,
             {Confirm}},
        Case{"AlreadyShownComesForwardWithoutOpening", Request::CloudDocument, DocumentId, true, true, nullptr,
             {"show window"}},
        Case{"LoginShowsTheSignIn", Request::Login, QString(), false, false, nullptr, {"login"}}),
    [](const ::testing::TestParamInfo<Case>& info) { return std::string(info.param.Name); });

// Null dependencies have to be refused when they are handed over, not at the first request.
TEST(AppActivationServiceGuardTest, MissingDependenciesAreNamed)
{
    Road road;
    const auto appWindows = std::make_shared<AppData::Window::AppModelWindows>();
    EXPECT_THROW(AppActivationService(nullptr, std::make_shared<Hosts>(road), appWindows, nullptr), std::exception);
    EXPECT_THROW(AppActivationService(std::make_shared<Services::NullFileSystemService>(), nullptr, appWindows, nullptr),
                 std::exception);
    // Built outside EXPECT_THROW because this construction has to succeed; the refusal under test
    // is that of the null document service in the next step.
    AppActivationService service(std::make_shared<Services::NullFileSystemService>(), std::make_shared<Hosts>(road), appWindows,
                                 std::make_shared<Windows>(nullptr, road));
    EXPECT_THROW(service.FinalizeConstruction(nullptr), std::exception);
    // The opener is the one null argument here, so the exception can be put down to it.
    EXPECT_THROW(AppActivationWindowedService(std::make_shared<Logins>(road), nullptr, std::make_shared<Documents>(road),
                                              std::make_shared<Dialogs>(road), road.Cloud),
                 std::exception);
}

} // namespace

} // namespace app_activation_service_test
