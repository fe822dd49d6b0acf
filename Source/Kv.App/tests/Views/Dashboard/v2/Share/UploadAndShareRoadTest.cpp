// The whole application against the reference cloud service on 127.0.0.1,
// on a local PDF: signed in from the title bar, its upload button asks for
// the addresses and the role, and sending uploads the document and invites
// each address with that role.
#include "Views/Workspace/CloudRoad.h"

#include "Kv.App/Views/Dashboard/v2/NewDocument/NewDocumentView.h"
#include "Kv.App/Views/Dashboard/v2/Share/UploadAndShareView.h"

#include <QJsonArray>

namespace Kestrova::App::whole_app_road {
namespace upload_and_share_road_test {

namespace {

// Answers the open dialog with one file.
class OpenPicker final : public Services::IFilePickerFacade
{
public:
    explicit OpenPicker(QString path) : Path(std::move(path)) {}
    Shared::Types::Async::SharedTask<QString> PickOpenFile(QStringList, QString) override { co_return Path; }
    Shared::Types::Async::SharedTask<QStringList> PickOpenFiles(QStringList, QString) override { co_return QStringList{Path}; }
    Shared::Types::Async::SharedTask<QString> PickSaveFile(FileTypeChoices, QString, QString) override { co_return QString(); }
    Shared::Types::Async::SharedTask<QString> PickFolder(QString) override { co_return QString(); }
    QString Path;
};

class UploadAndShareRoadTest : public CloudRoad
{
protected:
    // The application on the fixture's PDF, signed in from the title bar.
    void StartSignedInOnTheDocument()
    {
        ASSERT_NO_FATAL_FAILURE(Launch({DocumentPath()}));
        app->MainWindow()->resize(1300, 860);
        ASSERT_TRUE(QuickWindow::WaitUntil([this] { return Workspace().IsDocumentReady(); }, 30000));
        ASSERT_TRUE(WaitForStartupTasks());
        ASSERT_NO_FATAL_FAILURE(ClickWhenShown([this] { return Shown(TitleBar(), QStringLiteral("AccountWidget")); },
                                               QStringLiteral("SignInButton")));
        ASSERT_TRUE(QuickWindow::WaitUntil([&] { return SignedIn(); }, 30000))
            << "the browser came back with " << agent.CallbackStatus();
    }

    QQuickItem* TitleBar() const { return Shown(Content(), QStringLiteral("TitleBarView")); }
    QQuickItem* Page() const { return ModalOf<Views::Dashboard::v2::Share::UploadAndShareView>(); }

    void OpenThePage()
    {
        ASSERT_NO_FATAL_FAILURE(ClickWhenShown([this] { return Shown(TitleBar(), QStringLiteral("DocumentActionsPanel")); },
                                               QStringLiteral("UploadButton")));
        // The upload button's panel offers a plain or a shared upload.
        ASSERT_NO_FATAL_FAILURE(ClickWhenShown([this] { return Content(); }, QStringLiteral("UploadAndShareButton")));
        ASSERT_TRUE(QuickWindow::WaitUntil([&] { return Shown(Page(), QStringLiteral("AddressBox")) != nullptr; }, 30000))
            << "the panel's shared upload opens the page";
    }

    // Opens the role drop-down and clicks the entry at index among its roles.
    void PickRole(int index)
    {
        ASSERT_NO_FATAL_FAILURE(ClickWhenShown([this] { return Page(); }, QStringLiteral("RoleDropDown")));
        QQuickItem* entry = nullptr;
        QRectF drawnAt;
        ASSERT_TRUE(QuickWindow::WaitUntil(
            [&] {
                auto* list = Shown(Content(), QStringLiteral("PART_FlyoutList"));
                entry = nullptr;
                // The roles sit at the even positions, a separator between two;
                // rows of an earlier list may linger until deleted, so the
                // list names its own.
                if (!list || !QMetaObject::invokeMethod(list, "itemAtIndex", Q_RETURN_ARG(QQuickItem*, entry),
                                                        Q_ARG(int, 2 * index)))
                    return false;
                if (!entry || !entry->isVisible() || entry->height() <= 1)
                    return false;
                // The rows grow as their faces load: click where the entry
                // stays between two frames.
                app->MainWindow()->grabWindow();
                const QRectF at = entry->mapRectToScene(entry->boundingRect());
                const bool settled = at == drawnAt;
                drawnAt = at;
                return settled;
            },
            30000))
            << "the drop-down lists the roles";
        ASSERT_NO_FATAL_FAILURE(Click(entry));
    }

    // The service's documents with that title, and its invitations to them.
    QStringList DocumentsTitled(const QString& title)
    {
        QStringList ids;
        for (const auto value : Stored().value(QStringLiteral("documents")).toArray()) {
            if (value.toObject().value(QStringLiteral("title")).toString() == title)
                ids << value.toObject().value(QStringLiteral("id")).toString();
        }
        return ids;
    }
    QList<QJsonObject> Invitations()
    {
        QList<QJsonObject> kept;
        for (const auto value : Stored().value(QStringLiteral("invitations")).toObject())
            kept << value.toObject();
        return kept;
    }
};

TEST_F(UploadAndShareRoadTest, SendingUploadsTheDocumentAndInvitesEachAddressWithTheChosenRole)
{
    ASSERT_NO_FATAL_FAILURE(StartSignedInOnTheDocument());
    ASSERT_NO_FATAL_FAILURE(OpenThePage());
    auto* send = Shown(Page(), QStringLiteral("SendButton"));
    ASSERT_NE(send, nullptr);
    EXPECT_FALSE(send->isEnabled()) << "nothing to send yet";

    // One address made a chip with Enter, the next left typed in the box.
    ASSERT_NO_FATAL_FAILURE(ClickWhenShown([this] { return Page(); }, QStringLiteral("AddressBox")));
    Type(QStringLiteral("dana@example.test"));
    QTest::keyClick(app->MainWindow(), Qt::Key_Return);
    ASSERT_TRUE(QuickWindow::WaitUntil([&] { return CountShown(Page(), QStringLiteral("chip")) == 1; }, 30000))
        << "Enter makes the address a chip";
    Type(QStringLiteral("eli@example.test"));
    ASSERT_TRUE(QuickWindow::WaitUntil([&] { return send->isEnabled(); }, 30000)) << "the addresses enable sending";

    ASSERT_NO_FATAL_FAILURE(PickRole(0));
    auto* roles = Shown(Page(), QStringLiteral("RoleDropDown"));
    ASSERT_NE(roles, nullptr);
    ASSERT_TRUE(QuickWindow::WaitUntil([&] { return roles->property("selectedItemIndex").toInt() == 0; }, 30000))
        << "Reader picked: " << roles->property("selectedItemIndex").toInt();
    ASSERT_NO_FATAL_FAILURE(Keep(QStringLiteral("upload-and-share.png")));
    EXPECT_TRUE(DocumentsTitled(QStringLiteral("Report")).isEmpty()) << "nothing leaves before sending";

    ASSERT_NO_FATAL_FAILURE(Click(send));
    ASSERT_TRUE(QuickWindow::WaitUntil([&] { return Page() == nullptr; }, 30000)) << "sending closes the page";
    QString id;
    ASSERT_TRUE(QuickWindow::WaitUntil(
        [&] {
            const auto ids = DocumentsTitled(QStringLiteral("Report"));
            id = ids.size() == 1 ? ids.first() : QString();
            return !id.isEmpty() && Invitations().size() >= 2;
        },
        30000))
        << QJsonDocument(Stored()).toJson().toStdString();
    for (const auto value : Stored().value(QStringLiteral("documents")).toArray()) {
        const auto document = value.toObject();
        if (document.value(QStringLiteral("id")).toString() != id)
            continue;
        EXPECT_EQ(document.value(QStringLiteral("ownerId")).toString(), adaId);
        EXPECT_FALSE(document.value(QStringLiteral("pdf")).isNull()) << "the file itself was uploaded";
    }
    // The service keeps its invitations by id, so their order is not its to tell.
    QStringList invited;
    for (const auto& invitation : Invitations()) {
        EXPECT_EQ(invitation.value(QStringLiteral("documentId")).toString(), id);
        EXPECT_EQ(invitation.value(QStringLiteral("role")).toString(), QStringLiteral("Reader"));
        invited << invitation.value(QStringLiteral("invitee")).toString();
    }
    invited.sort();
    EXPECT_EQ(invited, (QStringList{QStringLiteral("dana@example.test"), QStringLiteral("eli@example.test")}))
        << "each address once";
    ASSERT_TRUE(QuickWindow::WaitUntil([&] { return Workspace().DocumentHost() && Workspace().DocumentHost()->IsCloud(); }, 30000))
        << "the tab is the cloud document now";
    ASSERT_NO_FATAL_FAILURE(Keep(QStringLiteral("upload-and-share-sent.png")));
}

// The new-document menu's upload entry: the picked PDF opens in a tab and
// goes to the user's cloud account.
TEST_F(UploadAndShareRoadTest, TheNewDocumentMenusUploadEntryUploadsThePickedPdf)
{
    const QString minutes = root.filePath(QStringLiteral("Minutes.pdf"));
    {
        QFile file(minutes);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(QByteArray::fromStdString(kit_test::text_pdf(1)));
    }
    picker = std::make_shared<OpenPicker>(minutes);
    ASSERT_NO_FATAL_FAILURE(StartSignedInOnTheDocument());
    QTest::keyClick(app->MainWindow(), Qt::Key_T, Qt::ControlModifier);
    const auto menu = [this] { return ModalOf<Views::Dashboard::v2::NewDocument::NewDocumentView>(); };
    ASSERT_NO_FATAL_FAILURE(ClickWhenShown(menu, QStringLiteral("UploadButton")));
    QStringList ids;
    ASSERT_TRUE(QuickWindow::WaitUntil([&] { return (ids = DocumentsTitled(QStringLiteral("Minutes"))).size() == 1; }, 60000))
        << QJsonDocument(Stored()).toJson().toStdString();
    for (const auto value : Stored().value(QStringLiteral("documents")).toArray()) {
        const auto document = value.toObject();
        if (document.value(QStringLiteral("id")).toString() != ids.first())
            continue;
        EXPECT_EQ(document.value(QStringLiteral("ownerId")).toString(), adaId);
        EXPECT_FALSE(document.value(QStringLiteral("pdf")).isNull()) << "the file itself was uploaded";
    }
    ASSERT_NO_FATAL_FAILURE(Keep(QStringLiteral("new-document-upload.png")));
}

} // namespace

} // namespace upload_and_share_road_test
} // namespace Kestrova::App::whole_app_road
