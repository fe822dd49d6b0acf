// The whole application against the reference cloud service on 127.0.0.1,
// on a cloud document the user owns, opened from the home screen: the title
// bar's share button invites an address with the role picked, and once the
// invited person takes the invitation up the collaborators button lists them.
#include "Views/Workspace/CloudRoad.h"

#include "Kv.App/Concepts/FileManagement/Disk/Services/IRecentFilesService.h"
#include "Kv.App/Services/IWorkspaceService.h"
#include "Kv.App/Views/Dashboard/v2/Collaborators/CollaboratorsView.h"
#include "Kv.App/Views/Dashboard/v2/Share/ShareLinkSettingsView.h"
#include "Kv.App/Views/Dashboard/v2/Share/ShareView.h"
#include "Kv.App/Views/Dashboard/v2/Share/ShareViewModel.h"
#include "Kv.DataModel/AppData/App/Settings/AppSettings.h"
#include "Kv.DataModel/AppData/App/Settings/AppSettingsKeys.h"
#include "Kv.DataModel/Services/IPackageService.h"

#include <QClipboard>
#include <QEventLoop>
#include <QGuiApplication>
#include <QJsonArray>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>

namespace Kestrova::App::whole_app_road {
namespace share_cloud_document_road_test {

namespace {

// The seeded account, the text typed into the dialog and the checks on the invitation and the row
// all use this one address, so they cannot drift apart.
const QString kShareRoadInvitee = QStringLiteral("bob@example.test");

// The tests start the same way: SeedTheDocument, then OpenFromTheHomeScreen with the id it
// returned, then clicks on the title bar's buttons. The finder methods search the live scene again
// on each call and give null while an item is not shown, which is why the waits call them inside
// their conditions. What the service keeps is read back through Stored.
class ShareCloudDocumentRoadTest : public CloudRoad
{
protected:
    // The service keeps the document and the person to invite before the
    // app signs in, whose listing the home screen shows.
    QString SeedTheDocument()
    {
        // The id is kept because Accept later asks the service for a token in this user's name.
        bobId = cloud.AddUser(kShareRoadInvitee, QStringLiteral("bob's password"), QStringLiteral("Bob"),
                              QStringLiteral("Stone"))
                    .value(QStringLiteral("id"))
                    .toString();
        EXPECT_FALSE(bobId.isEmpty());
        // The PDF travels as Base64 because JSON cannot carry raw bytes. The title "Survey" is
        // what OpenFromTheHomeScreen looks for among the tiles, so the two must change together.
        const auto seeded = cloud.Send("POST", QStringLiteral("/__test__/documents"),
                                       QJsonDocument(QJsonObject{{QStringLiteral("ownerId"), adaId},
                                                                 {QStringLiteral("title"), QStringLiteral("Survey")},
                                                                 {QStringLiteral("pages"), QJsonArray{QStringLiteral("p1")}},
                                                                 {QStringLiteral("pdfBase64"),
                                                                  QString::fromLatin1(QByteArray::fromStdString(kit_test::text_pdf(1)).toBase64())}})
                                           .toJson(QJsonDocument::Compact));
        EXPECT_EQ(seeded.Status, 200) << seeded.Body.toStdString();
        // An answer without an id gives an empty string here, and the tests stop on that before
        // they launch the app.
        return QJsonDocument::fromJson(seeded.Body).object().value(QStringLiteral("id")).toString();
    }

    // Signed in on the home screen, the document opened from its tile.
    void OpenFromTheHomeScreen(const QString& id)
    {
        // A fatal assertion inside a helper returns from that helper alone. The
        // ASSERT_NO_FATAL_FAILURE wrapper is what makes the caller stop too, instead of going on
        // with a half-prepared window.
        ASSERT_NO_FATAL_FAILURE(Launch({}));
        app->MainWindow()->resize(1300, 860);
        // The stored readme version is made equal to the package's latest before the startup tasks
        // are waited for, so the two do not differ.
        app->MainWindowScope()->Resolve<AppData::Settings::AppSettings>()->Set(
            AppData::Settings::Keys::LatestReadmeVersion,
            app->MainWindowScope()->Resolve<Services::IPackageService>()->LatestReadmeVersion());
        // The clearing is waited for, so the recent files list is empty before a tile is searched
        // by name.
        WaitFor(app->MainWindowScope()->Resolve<Services::IRecentFilesService>()->Clear());
        auto workspace = app->MainWindowScope()->Resolve<Services::IWorkspaceService>();
        // The workspace's own state and a DashboardView that is really shown are both required,
        // since the clicks that follow need drawn items.
        ASSERT_TRUE(QuickWindow::WaitUntil([&] { return workspace->IsDashboardActive() && Home() != nullptr; }, 30000));
        ASSERT_TRUE(WaitForStartupTasks());
        ASSERT_NO_FATAL_FAILURE(ClickWhenShown([this] { return Shown(TitleBar(), QStringLiteral("AccountWidget")); },
                                               QStringLiteral("SignInButton")));
        ASSERT_TRUE(QuickWindow::WaitUntil([&] { return SignedIn(); }, 30000))
            << "the browser came back with " << agent.CallbackStatus();
        // Filled by the condition below, so the item found in the successful round is the one that
        // gets both clicks.
        QQuickItem* tile = nullptr;
        ASSERT_TRUE(QuickWindow::WaitUntil(
            [&] {
                // Grabbing the window renders a frame, so in each round new tiles are laid out
                // before they are searched.
                app->MainWindow()->grabWindow();
                return (tile = TileNamed(QStringLiteral("Survey"))) != nullptr;
            },
            30000))
            << "the cloud's document is listed";
        // The first tap selects, the second opens.
        ASSERT_NO_FATAL_FAILURE(Click(tile));
        ASSERT_NO_FATAL_FAILURE(Click(tile));
        ASSERT_TRUE(QuickWindow::WaitUntil(
            [&] {
                // Comparing the cloud id rules out some other online document in the active tab,
                // and IsDocumentReady holds the test back until the content can be used. This wait
                // allows 60 s, where the ones before it allow 30 s.
                const auto doc = Workspace().ActiveContextDoc();
                return doc && doc->IsOnline() && doc->CloudId() == id && Workspace().IsDocumentReady();
            },
            60000))
            << "the document opens in its tab";
    }

    QQuickItem* TitleBar() const { return Shown(Content(), QStringLiteral("TitleBarView")); }
    // Searched below the title bar, so the panel is found only while the title bar itself is
    // shown.
    QQuickItem* Actions() const { return Shown(TitleBar(), QStringLiteral("DocumentActionsPanel")); }
    QQuickItem* Home() const { return Shown(Content(), QStringLiteral("DashboardView")); }
    // Found by the type of the open modal's view rather than by object name. The result is null
    // once another view or none is open, and the first test uses that to see the dialog close.
    QQuickItem* ShareDialog() const { return ModalOf<Views::Dashboard::v2::Share::ShareView>(); }
    QQuickItem* CollaboratorsDialog() const { return ModalOf<Views::Dashboard::v2::Collaborators::CollaboratorsView>(); }

    // Walks the home screen's items depth first and returns the first visible tile whose FileName
    // text equals the name, or null if there is none. The text must match exactly.
    QQuickItem* TileNamed(const QString& name) const
    {
        QQuickItem* found = nullptr;
        // A lambda cannot call itself by name, so it is held in a std::function that it captures
        // by reference.
        std::function<void(QQuickItem*)> walk = [&](QQuickItem* item) {
            // An invisible item cuts off its whole subtree, and a match already found ends the
            // remaining calls. The null test also covers a home screen that is not shown yet.
            if (!item || !item->isVisible() || found)
                return;
            if (item->objectName() == u"DashboardGridTile" && Text(item, QStringLiteral("FileName")) == name)
                found = item;
            // The visual children are followed, not the QObject children, because they are what is
            // drawn and can be clicked.
            for (auto* child : item->childItems())
                walk(child);
        };
        walk(Home());
        return found;
    }

    // Opens the drop-down under the dialog and clicks its entry at index.
    void PickRole(const QString& dropDown, int index)
    {
        ASSERT_NO_FATAL_FAILURE(ClickWhenShown([this] { return ShareDialog(); }, dropDown));
        QQuickItem* entry = nullptr;
        // Starts as an empty rectangle. An accepted entry is higher than 1, so its first
        // measurement differs from this one and at least two rounds pass before the entry counts
        // as settled.
        QRectF drawnAt;
        ASSERT_TRUE(QuickWindow::WaitUntil(
            [&] {
                // The list is searched from the window's content, although the drop-down that
                // opens it was searched inside the dialog.
                auto* list = Shown(Content(), QStringLiteral("PART_FlyoutList"));
                // Cleared in each round, so a round that fails leaves no pointer to a row the list
                // may have destroyed since. Index 0 then asks for position 0 and index 1 for
                // position 2.
                entry = nullptr;
                // The roles sit at the even positions, a separator between two.
                if (!list || !QMetaObject::invokeMethod(list, "itemAtIndex", Q_RETURN_ARG(QQuickItem*, entry),
                                                        Q_ARG(int, 2 * index)))
                    return false;
                // A list view gives null for a row it has not created, and a height of 1 or less
                // means the row has no real size to click on yet.
                if (!entry || !entry->isVisible() || entry->height() <= 1)
                    return false;
                // The rows grow as their faces load: click where the entry
                // stays between two frames.
                app->MainWindow()->grabWindow();
                // Measured in scene coordinates, so a move of the whole list counts as unsettled
                // just as a growing row does.
                const QRectF at = entry->mapRectToScene(entry->boundingRect());
                const bool settled = at == drawnAt;
                drawnAt = at;
                return settled;
            },
            30000))
            << "the drop-down lists the roles";
        ASSERT_NO_FATAL_FAILURE(Click(entry));
    }

    // Turns the stored object, keyed by invitation id, into a list and copies each key into its
    // invitation as "id", so a caller can check the fields and also hand the id to Accept. The
    // state is read again on each call, which lets a wait poll it. The order is that of the keys,
    // not of sending.
    QList<QJsonObject> Invitations()
    {
        QList<QJsonObject> kept;
        const auto invitations = Stored().value(QStringLiteral("invitations")).toObject();
        for (auto it = invitations.begin(); it != invitations.end(); ++it) {
            auto invitation = it.value().toObject();
            invitation.insert(QStringLiteral("id"), it.key());
            kept << invitation;
        }
        return kept;
    }

    // The invited person takes the invitation up from their own account.
    void Accept(const QString& invitationId)
    {
        // The app is signed in as the owner, so the invited person needs a token of their own. The
        // service's test route issues one for bobId, which SeedTheDocument must have filled in
        // before.
        const auto issued = cloud.Send("POST", QStringLiteral("/__test__/tokens"),
                                       QJsonDocument(QJsonObject{{QStringLiteral("userId"), bobId}}).toJson(QJsonDocument::Compact));
        ASSERT_EQ(issued.Status, 200) << issued.Body.toStdString();
        const QString token = QJsonDocument::fromJson(issued.Body).object().value(QStringLiteral("accessToken")).toString();
        ASSERT_FALSE(token.isEmpty());
        // A separate manager keeps Bob's request apart from the signed-in app's own traffic.
        QNetworkAccessManager network;
        QNetworkRequest request(QUrl(cloud.Url() + QStringLiteral("/api/v1/documents/consumeinvitation/") + invitationId));
        request.setRawHeader("Authorization", "Bearer " + token.toUtf8());
        request.setHeader(QNetworkRequest::ContentTypeHeader, QStringLiteral("application/json"));
        // Aborts a stalled transfer after 20 s. The abort also emits finished, so the event loop
        // below cannot wait forever.
        request.setTransferTimeout(20000);
        // The manager is the reply's parent as well. The reply is declared later and so destroyed
        // first, which removes it from the parent's children and avoids a double delete.
        std::unique_ptr<QNetworkReply> reply(network.post(request, QByteArrayLiteral("{}")));
        QEventLoop loop;
        QObject::connect(reply.get(), &QNetworkReply::finished, &loop, &QEventLoop::quit);
        // A reply that has already finished does not emit the signal again, and a loop entered
        // then would have nothing left to quit it.
        if (!reply->isFinished())
            loop.exec();
        // Without an HTTP answer, as after a timeout, the attribute is invalid and toInt gives 0,
        // so the check fails in that case too.
        EXPECT_EQ(reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt(), 200) << reply->readAll().toStdString();
    }

    // The collaborators dialog's row showing that address.
    QQuickItem* RowOf(const QString& email) const
    {
        auto* dialog = CollaboratorsDialog();
        // Tries the names UserRow0 to UserRow15. A row that is not shown is passed over rather
        // than ending the search, and a null dialog skips the loop, so the method can be polled
        // while the dialog is still opening.
        for (int i = 0; dialog && i < 16; ++i) {
            auto* row = Shown(dialog, QStringLiteral("UserRow%1").arg(i));
            if (row && Text(row, QStringLiteral("EmailText")) == email)
                return row;
        }
        return nullptr;
    }

    // The id of the link the service made for the document, once it has one.
    QString AwaitLinkOf(const QString& documentId)
    {
        // Stays empty if no link turns up within 30 s. The wait's own result is dropped, so
        // callers have to check the id for emptiness.
        QString linkId;
        QuickWindow::WaitUntil(
            [&] {
                const auto links = Stored().value(QStringLiteral("links")).toObject();
                // Links are matched by document, so one that belongs to another document is
                // ignored. If several belonged to this one, the last in key order would be
                // returned.
                for (auto it = links.begin(); it != links.end(); ++it)
                    if (it.value().toObject().value(QStringLiteral("documentId")).toString() == documentId)
                        linkId = it.key();
                return !linkId.isEmpty();
            },
            30000);
        return linkId;
    }

    // Written by SeedTheDocument and read by Accept, so seeding has to come first.
    QString bobId;
};

// Follows one invitation from the click to the service's record, then to the collaborators list.
// The role is checked at both ends: "Reader" in the stored invitation and index 0 in the invited
// person's row.
TEST_F(ShareCloudDocumentRoadTest, TheShareButtonInvitesWithThePickedRoleAndTheCollaboratorsButtonListsWhoTookItUp)
{
    const QString id = SeedTheDocument();
    ASSERT_FALSE(id.isEmpty());
    ASSERT_NO_FATAL_FAILURE(OpenFromTheHomeScreen(id));

    ASSERT_NO_FATAL_FAILURE(ClickWhenShown([this] { return Actions(); }, QStringLiteral("ShareButton")));
    ASSERT_TRUE(QuickWindow::WaitUntil([&] { return Shown(ShareDialog(), QStringLiteral("AddressBox")) != nullptr; }, 30000))
        << "the share button opens the share dialog";
    // This pointer is used while the share dialog stays open and not after it is closed further
    // down.
    auto* send = Shown(ShareDialog(), QStringLiteral("SendButton"));
    ASSERT_NE(send, nullptr);
    EXPECT_FALSE(send->isEnabled()) << "nothing to send yet";
    ASSERT_NO_FATAL_FAILURE(ClickWhenShown([this] { return ShareDialog(); }, QStringLiteral("AddressBox")));
    Type(kShareRoadInvitee);
    ASSERT_TRUE(QuickWindow::WaitUntil([&] { return send->isEnabled(); }, 30000)) << "the address enables sending";
    // Collaborator is offered first; the user picks Reader.
    ASSERT_NO_FATAL_FAILURE(PickRole(QStringLiteral("InviteRoleDropDown"), 0));
    // The picked index is awaited before anything is sent. Sending earlier could still use the
    // role offered first, and the stored invitation would then not say Reader.
    auto* roles = Shown(ShareDialog(), QStringLiteral("InviteRoleDropDown"));
    ASSERT_NE(roles, nullptr);
    ASSERT_TRUE(QuickWindow::WaitUntil([&] { return roles->property("selectedItemIndex").toInt() == 0; }, 30000))
        << "Reader picked: " << roles->property("selectedItemIndex").toInt();
    // The service keeps no thumbnail of the document: the dialog still has its record.
    const auto share = std::dynamic_pointer_cast<Views::Dashboard::v2::Share::ShareView>(Modal());
    // The cast gives null if the open modal is not a share view, so both pointers are checked
    // before the view model is used in the waits.
    ASSERT_TRUE(share && share->ViewModel());
    ASSERT_TRUE(QuickWindow::WaitUntil([&] { return share->ViewModel()->Document().has_value(); }, 30000))
        << share->ViewModel()->ErrorText().toStdString();
    EXPECT_EQ(Text(ShareDialog(), QStringLiteral("ErrorText")), QString());
    ASSERT_NO_FATAL_FAILURE(Keep(QStringLiteral("share-road.png")));
    // Typing an address and picking a role must leave the service untouched, which also means the
    // invitation found below comes from the click on the send button.
    EXPECT_TRUE(Invitations().isEmpty()) << "nothing leaves before sending";

    // The role was picked and the record loaded since the button was last checked, and a click on
    // a disabled button would do nothing.
    ASSERT_TRUE(QuickWindow::WaitUntil([&] { return send->isEnabled(); }, 30000));
    ASSERT_NO_FATAL_FAILURE(Click(send));
    // The click returns before the service has stored anything, so the stored state is polled. A
    // timeout prints that whole state.
    ASSERT_TRUE(QuickWindow::WaitUntil([&] { return !Invitations().isEmpty(); }, 30000))
        << QJsonDocument(Stored()).toJson().toStdString();
    const auto invitations = Invitations();
    ASSERT_EQ(invitations.size(), 1);
    EXPECT_EQ(invitations[0].value(QStringLiteral("documentId")).toString(), id);
    EXPECT_EQ(invitations[0].value(QStringLiteral("invitee")).toString(), kShareRoadInvitee);
    EXPECT_EQ(invitations[0].value(QStringLiteral("role")).toString(), QStringLiteral("Reader"));
    // The box may empty a little after the service has stored the invitation, so this is waited
    // for and not read once.
    ASSERT_TRUE(QuickWindow::WaitUntil([&] { return Text(ShareDialog(), QStringLiteral("AddressBox")).isEmpty(); }, 30000))
        << "the sent address leaves the box";
    EXPECT_EQ(Text(ShareDialog(), QStringLiteral("ErrorText")), QString());

    // The close button is searched from the window's content, not inside the dialog. The dialog
    // has to be gone before the title bar is used again.
    ASSERT_NO_FATAL_FAILURE(ClickWhenShown([this] { return Content(); }, QStringLiteral("ModalCloseButton")));
    ASSERT_TRUE(QuickWindow::WaitUntil([&] { return ShareDialog() == nullptr; }, 30000)) << "the dialog closes";
    ASSERT_NO_FATAL_FAILURE(Accept(invitations[0].value(QStringLiteral("id")).toString()));

    // The test does nothing to refresh the tab, so the button has to appear through the app's own
    // traffic with the service. The request log in the message shows which requests were made if
    // it does not.
    ASSERT_TRUE(QuickWindow::WaitUntil([&] { return Shown(Actions(), QStringLiteral("ManageCollaboratorsButton")) != nullptr; }, 30000))
        << "the tab learns of its collaborator: " << QJsonDocument(cloud.RequestLog()).toJson().toStdString();
    ASSERT_NO_FATAL_FAILURE(ClickWhenShown([this] { return Actions(); }, QStringLiteral("ManageCollaboratorsButton")));
    QQuickItem* row = nullptr;
    // The dialog can open before its rows are filled, so the row is searched again until the
    // address turns up.
    ASSERT_TRUE(QuickWindow::WaitUntil([&] { return (row = RowOf(kShareRoadInvitee)) != nullptr; }, 30000))
        << "the collaborators dialog lists the invited person";
    // The seeded first name "Bob" and last name "Stone" are shown joined. Trimming keeps blanks at
    // the ends out of the comparison.
    EXPECT_EQ(Text(row, QStringLiteral("NameText")).trimmed(), QStringLiteral("Bob Stone"));
    auto* owner = RowOf(agent.Email);
    ASSERT_NE(owner, nullptr) << "and the owner";
    // The signed-in user's own row carries the "(You)" suffix, and the invited person's row above
    // does not.
    EXPECT_EQ(Text(owner, QStringLiteral("NameText")).trimmed(), QStringLiteral("Ada Byron (You)"));
    auto* role = Shown(row, QStringLiteral("RoleDropDown"));
    ASSERT_NE(role, nullptr) << "the owner may change the invited person's role";
    // Index 0 stands for Reader here, just as it did in the invite drop-down.
    EXPECT_EQ(role->property("selectedItemIndex").toInt(), 0) << "as a reader";
    ASSERT_NO_FATAL_FAILURE(Keep(QStringLiteral("collaborators-road.png")));
}

// The copied link reaches the system clipboard through the clipboard the
// window wires, and it is the link the service keeps for the reader role.
TEST_F(ShareCloudDocumentRoadTest, CopyLinkPutsTheServicesReaderLinkOnTheClipboard)
{
    const QString id = SeedTheDocument();
    ASSERT_FALSE(id.isEmpty());
    ASSERT_NO_FATAL_FAILURE(OpenFromTheHomeScreen(id));
    // Known text goes onto the clipboard first, so the match below can only come from the copy and
    // not from something left by an earlier test.
    QGuiApplication::clipboard()->setText(QStringLiteral("what was there before"));

    ASSERT_NO_FATAL_FAILURE(ClickWhenShown([this] { return Actions(); }, QStringLiteral("ShareButton")));
    ASSERT_TRUE(QuickWindow::WaitUntil([&] { return Shown(ShareDialog(), QStringLiteral("CopyLinkButton")) != nullptr; }, 30000))
        << "the share button opens the share dialog";
    auto* copy = Shown(ShareDialog(), QStringLiteral("CopyLinkButton"));
    // The button can be visible before it is enabled, and a click made too early would be lost.
    ASSERT_TRUE(QuickWindow::WaitUntil([&] { return copy->isEnabled(); }, 30000));
    ASSERT_NO_FATAL_FAILURE(Click(copy));

    // The service chooses the id, so the expected address can be built only after the link has
    // been read back from its state.
    const QString linkId = AwaitLinkOf(id);
    ASSERT_FALSE(linkId.isEmpty()) << QJsonDocument(Stored()).toJson().toStdString();
    // No link role was picked in this test, so this also shows that Reader is the role used by
    // default.
    EXPECT_EQ(Stored().value(QStringLiteral("links")).toObject().value(linkId).toObject().value(QStringLiteral("role")).toString(),
              QStringLiteral("Reader"));
    const QString expected = cloud.Url() + QStringLiteral("/share/") + linkId;
    ASSERT_TRUE(QuickWindow::WaitUntil([&] { return QGuiApplication::clipboard()->text() == expected; }, 30000))
        << "the clipboard holds " << QGuiApplication::clipboard()->text().toStdString();
    // The notice must be seen before its disappearance is awaited. Without this step the later
    // wait for null could succeed at once, before the notice had even come up.
    ASSERT_TRUE(QuickWindow::WaitUntil([&] { return Shown(ShareDialog(), QStringLiteral("LinkCopiedNotice")) != nullptr; }, 30000))
        << "the copy is confirmed";
    ASSERT_NO_FATAL_FAILURE(Keep(QStringLiteral("share-road-link-copied.png")));
    EXPECT_TRUE(QuickWindow::WaitUntil([&] { return Shown(ShareDialog(), QStringLiteral("LinkCopiedNotice")) == nullptr; }, 30000))
        << "the confirmation goes by itself";
    EXPECT_EQ(Text(ShareDialog(), QStringLiteral("ErrorText")), QString());

}

// A link made in the share dialog is the one its settings page shows at once,
// though the service keeps the document's version as it was.
TEST_F(ShareCloudDocumentRoadTest, ALinkJustMadeIsShownByTheLinkSettingsPage)
{
    const QString id = SeedTheDocument();
    ASSERT_FALSE(id.isEmpty());
    ASSERT_NO_FATAL_FAILURE(OpenFromTheHomeScreen(id));

    ASSERT_NO_FATAL_FAILURE(ClickWhenShown([this] { return Actions(); }, QStringLiteral("ShareButton")));
    ASSERT_TRUE(QuickWindow::WaitUntil([&] { return Shown(ShareDialog(), QStringLiteral("CopyLinkButton")) != nullptr; }, 30000));
    // Shows that the settings button is absent at the start, so its presence further down is due
    // to the link just made.
    EXPECT_EQ(Shown(ShareDialog(), QStringLiteral("LinkSettingsButton")), nullptr) << "no link yet, so no settings";
    auto* copy = Shown(ShareDialog(), QStringLiteral("CopyLinkButton"));
    ASSERT_TRUE(QuickWindow::WaitUntil([&] { return copy->isEnabled(); }, 30000));
    ASSERT_NO_FATAL_FAILURE(Click(copy));
    // The link has to exist at the service before the settings page is opened, because the page is
    // then compared with this very id.
    const QString linkId = AwaitLinkOf(id);
    ASSERT_FALSE(linkId.isEmpty()) << QJsonDocument(Stored()).toJson().toStdString();
    const QString expected = cloud.Url() + QStringLiteral("/share/") + linkId;

    // The button appears once the dialog knows of the new link, so this click waits for it to be
    // shown.
    ASSERT_NO_FATAL_FAILURE(ClickWhenShown([this] { return ShareDialog(); }, QStringLiteral("LinkSettingsButton")));
    // Looked up again on each call, since the settings view becomes the open modal some time after
    // the click.
    const auto settings = [this] { return ModalOf<Views::Dashboard::v2::Share::ShareLinkSettingsView>(); };
    ASSERT_TRUE(QuickWindow::WaitUntil([&] { return Shown(settings(), QStringLiteral("UserPanel")) != nullptr; }, 30000))
        << "the link settings page opens";
    // The panel can be shown before the link text is filled in, so the text gets a wait of its
    // own. On failure the message adds the page's error text.
    EXPECT_TRUE(QuickWindow::WaitUntil([&] { return Text(settings(), QStringLiteral("ReaderLinkText")) == expected; }, 30000))
        << "the page shows \"" << Text(settings(), QStringLiteral("ReaderLinkText")).toStdString() << "\" and "
        << Text(settings(), QStringLiteral("ErrorText")).toStdString();
    // A reader link alone was made, so the collaborator side has to stay empty.
    EXPECT_EQ(Text(settings(), QStringLiteral("CollaboratorLinkText")), QString());
    ASSERT_NO_FATAL_FAILURE(Keep(QStringLiteral("share-road-new-link-settings.png")));
}

// A document that already has a reader link: the share dialog offers its
// settings, whose page shows that link and copies it to the system
// clipboard, though the service keeps no picture of the document or of the
// user.
TEST_F(ShareCloudDocumentRoadTest, TheLinkSettingsPageShowsTheDocumentsLinkAndCopiesIt)
{
    const QString id = SeedTheDocument();
    ASSERT_FALSE(id.isEmpty());
    // Seeded before the app launches, so the document already has its link when the app first
    // loads it. The fixed id gives the address ending in "/share/readers-link" without asking the
    // service for it.
    const auto seeded = cloud.Send("POST", QStringLiteral("/__test__/links"),
                                   QJsonDocument(QJsonObject{{QStringLiteral("id"), QStringLiteral("readers-link")},
                                                             {QStringLiteral("documentId"), id},
                                                             {QStringLiteral("role"), QStringLiteral("Reader")}})
                                       .toJson(QJsonDocument::Compact));
    ASSERT_EQ(seeded.Status, 200) << seeded.Body.toStdString();
    const QString expected = cloud.Url() + QStringLiteral("/share/readers-link");
    ASSERT_NO_FATAL_FAILURE(OpenFromTheHomeScreen(id));
    QGuiApplication::clipboard()->setText(QStringLiteral("what was there before"));

    ASSERT_NO_FATAL_FAILURE(ClickWhenShown([this] { return Actions(); }, QStringLiteral("ShareButton")));
    // Nothing is copied first, so the settings button has to be offered on the strength of the
    // loaded record alone.
    ASSERT_NO_FATAL_FAILURE(ClickWhenShown([this] { return ShareDialog(); }, QStringLiteral("LinkSettingsButton")));
    const auto settings = [this] { return ModalOf<Views::Dashboard::v2::Share::ShareLinkSettingsView>(); };
    ASSERT_TRUE(QuickWindow::WaitUntil([&] { return Text(settings(), QStringLiteral("ReaderLinkText")) == expected; }, 30000))
        << "the page shows " << Text(settings(), QStringLiteral("ReaderLinkText")).toStdString() << " and "
        << Text(settings(), QStringLiteral("ErrorText")).toStdString();
    EXPECT_EQ(Text(settings(), QStringLiteral("ErrorText")), QString());
    EXPECT_EQ(Text(settings(), QStringLiteral("CollaboratorLinkText")), QString());
    ASSERT_NO_FATAL_FAILURE(Keep(QStringLiteral("share-road-link-settings.png")));
    // The finder itself is passed, not its result, so the page is looked up again until the button
    // is shown.
    ASSERT_NO_FATAL_FAILURE(ClickWhenShown(settings, QStringLiteral("ReaderCopyButton")));
    EXPECT_TRUE(QuickWindow::WaitUntil([&] { return QGuiApplication::clipboard()->text() == expected; }, 30000))
        << "the clipboard holds " << QGuiApplication::clipboard()->text().toStdString();
    EXPECT_TRUE(QuickWindow::WaitUntil([&] { return Shown(settings(), QStringLiteral("ReaderCopiedNotice")) != nullptr; }, 30000))
        << "the copy is confirmed";
}

} // namespace

} // namespace share_cloud_document_road_test
} // namespace Kestrova::App::whole_app_road
