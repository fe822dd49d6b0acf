// When the signed-in user signs out or another signs in, the window keeps
// nothing of the previous user's cloud documents.
#include "Views/Workspace/Chrome/ChromeItemFakes.h"
#include "Views/Workspace/WorkspaceFakes.h"

#include <QCoreApplication>

#include "Kv.App/Views/Workspace/WorkspaceViewModel.h"

#include <gtest/gtest.h>

#include <optional>

namespace Kestrova::Views::Workspace {
namespace workspace_signed_in_user_test {

namespace {

using Chrome::Testing::ChromeCloudState;
using Cloud::Data::AuthenticatedUser;

// Builds a user from one string, used for the first two arguments; the rest are the same for
// everybody. Two calls with "ada" therefore give separate objects with equal contents, which the
// row for the same user relies on.
AuthenticatedUser User(const QString& id)
{
    return AuthenticatedUser(id, id, QStringLiteral("L"), QString(), QString(), QString(), QString());
}

// Each row starts with ada signed in, two tabs and two closed records, then sets the next user and
// compares what is left.
TEST(WorkspaceSignedInUserTest, AChangeOfUserClosesThePreviousUsersCloudTabsAndForgetsThemAsClosed)
{
    struct Row
    {
        const char* Name;
        // No value means signed out; otherwise it is the id of the user set next.
        std::optional<QString> Next;
        QStringList Tabs;
        // Of the two closed records, a change of user drops the "cloud-3" one and leaves 1, while
        // setting ada again leaves both.
        int ClosedKept;
    };
    const Row rows[] = {
        {"signed out", std::nullopt, {QStringLiteral("Notes.pdf")}, 1},
        {"another user signed in", QStringLiteral("bob"), {QStringLiteral("Notes.pdf")}, 1},
        {"the same user set again", QStringLiteral("ada"), {QStringLiteral("Plans"), QStringLiteral("Notes.pdf")}, 2},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.Name);
        // A fresh window per row keeps tabs and closed records from leaking into the next one.
        Testing::WorkspaceWindow window;
        auto workspace = window.MakeViewModel();
        auto cloud = std::make_shared<ChromeCloudState>();
        // Ada is in place before the workspace receives the cloud state, so she is its starting
        // user and not a change.
        cloud->SignedIn = User(QStringLiteral("ada"));
        WorkspaceWindowServices services;
        services.CloudState = cloud;
        workspace->SetWindowServices(services);
        // A cloud tab waiting to load counts as much as a shown one.
        window.hosts->AddDocumentHostIfUnique(
            window.hosts->CreateWithoutDocument(QStringLiteral("Plans"), QStringLiteral("cloud-7"), nullptr));
        window.hosts->AddDocumentHostIfUnique(window.hosts->CreateWithoutDocument(QStringLiteral("Notes.pdf"), {}, nullptr));
        window.closed->Records = {Services::ClosedDocumentHostData(QStringLiteral("cloud-3"), {}, QStringLiteral("Old"), {}),
                                  Services::ClosedDocumentHostData({}, QUuid::createUuid(), QStringLiteral("Local.pdf"),
                                                                   QStringLiteral("token"))};

        // The user is wrapped in an optional so that both branches of the conditional share a type
        // with std::nullopt.
        cloud->SetSignedIn(row.Next ? std::optional(User(*row.Next)) : std::nullopt);
        // Lets work queued by the change run before the tabs and records are compared.
        QCoreApplication::processEvents();

        EXPECT_EQ(window.TabNames(), row.Tabs);
        EXPECT_EQ(window.closed->Records.size(), row.ClosedKept);
    }
}

} // namespace

} // namespace workspace_signed_in_user_test
} // namespace Kestrova::Views::Workspace
