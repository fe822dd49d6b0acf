#include "Kv.App/Services/NavigationService.h"

#include "Kv.Shared.Diagnostics/FormatException.h"

#include "KvTesting/AsyncTestSupport.h"
#include "KvTesting/RecordingLoggingService.h"

#include <gtest/gtest.h>

namespace Kestrova::Services {
namespace navigation_service_test {

namespace {

class NavigationServiceTest : public Shared::Types::Async::Testing::AsyncTest
{
protected:
    QList<QUrl> launched;
    // The opener returns true, meaning the address was taken. Tests that need a refusal build a
    // service of their own.
    NavigationService service{QStringLiteral("help.example.org"), [this](const QUrl& uri) {
                                  launched.append(uri);
                                  return true;
                              }};
};

// Opened is the expected outcome of a row; the second test that uses this type gives it another
// meaning.
struct SchemeCase
{
    const char* Address;
    bool Opened;
};

TEST_F(NavigationServiceTest, OnlyWebPagesAndMailAddressesAreOpened)
{
    const SchemeCase cases[] = {
        {"https://example.org/page?x=1", true},
        {"http://example.org", true},
        {"HTTPS://EXAMPLE.ORG/", true},
        {"mailto:someone@example.org", true},
        {"file:///etc/passwd", false},
        {"javascript:alert(1)", false},
        {"smb://server/share", false},
        {"ftp://example.org/file", false},
        {"data:text/html,<b>x</b>", false},
        {"vbscript:msgbox", false},
        {"x-custom-handler:run", false},
        {"http:///no-host", false},
        {"mailto:", false},
    };
    auto log = std::make_shared<Shared::Diagnostics::Logging::Testing::RecordingLoggingService>();
    Shared::Diagnostics::Logging::Logger::Attach(log);
    for (const auto& c : cases) {
        launched.clear();
        log->Entries.clear();
        Wait(service.LaunchUri(QUrl(QString::fromLatin1(c.Address))));
        EXPECT_EQ(launched.size(), c.Opened ? 1 : 0) << c.Address;
        // A refusal leaves exactly one log entry and a launch leaves none, so a blocked address
        // does not vanish silently.
        EXPECT_EQ(log->Entries.size(), c.Opened ? 0u : 1u) << c.Address;
    }
    // Ends the recording, so that messages from later tests do not go to this log.
    Shared::Diagnostics::Logging::Logger::Detach(log);
}

TEST_F(NavigationServiceTest, AnAddressTheDeploymentLeftUnsetIsSaidSo)
{
    // Opened here means told that there is no page.
    const SchemeCase cases[] = {
        {"", true},
        {"http:///no-host", true},
        {"https:/hc/en-us/requests/new", true},
        {"https://example.org/page", false},
        {"file:///etc/passwd", false},
        {"mailto:", false},
    };
    int told = 0;
    service.SetNotSetNotice([&told] { ++told; });
    for (const auto& c : cases) {
        told = 0;
        launched.clear();
        Wait(service.LaunchUri(QUrl(QString::fromLatin1(c.Address))));
        EXPECT_EQ(told, c.Opened ? 1 : 0) << c.Address;
        // Opened cannot be used here, as it stands for the notice. One row is a complete web
        // address, and that one alone is launched.
        EXPECT_EQ(launched.size(), qstrcmp(c.Address, "https://example.org/page") == 0 ? 1 : 0) << c.Address;
    }
    // The help page of a build without a help host.
    NavigationService unset{QString(), [this](const QUrl& uri) {
                                launched.append(uri);
                                return true;
                            }};
    unset.SetNotSetNotice([&told] { ++told; });
    told = 0;
    launched.clear();
    Wait(unset.ShowHelp());
    EXPECT_EQ(told, 1);
    EXPECT_TRUE(launched.isEmpty());
}

TEST_F(NavigationServiceTest, ATextThatIsNoAbsoluteAddressFailsTheTask)
{
    // These go in as text, not as a QUrl. The empty string therefore fails to parse here, whereas
    // an empty QUrl in the test above brings the notice.
    for (const char* text : {"not an address", "/relative/path", ""}) {
        auto task = service.LaunchUri(QString::fromLatin1(text));
        // The call itself returns a task; the exception comes out when the task is waited on.
        EXPECT_THROW(Wait(task), Shared::Diagnostics::FormatException) << text;
    }
    EXPECT_TRUE(launched.isEmpty());
}

TEST_F(NavigationServiceTest, FoldersOpenAsFileAddressesAndHelpUsesTheConfiguredHost)
{
    Wait(service.OpenFileExplorer(QStringLiteral("/home/user/Documents")));
    Wait(service.ShowHelp());
    ASSERT_EQ(launched.size(), 2);
    // A file address is launched here although LaunchUri refuses that scheme: the service made it
    // itself from a local path.
    EXPECT_EQ(launched[0], QUrl::fromLocalFile(QStringLiteral("/home/user/Documents")));
    EXPECT_EQ(launched[1].toString(), "https://help.example.org/hc/en-us/requests/new");
}

// Regression: "Open the log folder" did nothing, in silence, where no file
// manager took the folder.
TEST(NavigationServiceFileManagerTest, AFolderNoFileManagerOpensIsToldWithItsPlace)
{
    for (const bool taken : {true, false}) {
        SCOPED_TRACE(taken);
        // Declared before the service, whose notice refers to it, so it outlives the service on
        // each pass.
        QStringList told;
        NavigationService service(QStringLiteral("help.example.org"), [taken](const QUrl&) { return taken; });
        service.SetFolderNotOpenedNotice([&told](const QString& folder) { told << folder; });
        auto opening = service.OpenFileExplorer(QStringLiteral("/home/user/.local/share/Kestrova/v2/Logs"));
        (void)opening;
        // Checked without waiting on the task, so the notice has to arrive during the call. It
        // carries the folder's path, which lets the user find the place by hand.
        EXPECT_EQ(told, taken ? QStringList{} : QStringList{QStringLiteral("/home/user/.local/share/Kestrova/v2/Logs")});
    }
}

TEST(NavigationServiceFileManagerTest, AFileIsShownByTheFileManagerElseItsFolderOpens)
{
    for (const bool taken : {true, false}) {
        SCOPED_TRACE(taken);
        QList<QUrl> opened;
        QStringList shown;
        NavigationService service(
            QStringLiteral("help.example.org"),
            [&opened](const QUrl& uri) {
                opened.append(uri);
                return true;
            },
            [&shown, taken](const QString& filePath, std::function<void()> refused) {
                shown << filePath;
                if (!taken)
                    refused();
            });
        auto showing = service.ShowFileInFileExplorer(QStringLiteral("/home/user/Papers/Report.pdf"));
        (void)showing;
        EXPECT_EQ(shown, QStringList{"/home/user/Papers/Report.pdf"});
        // The fallback address is the parent folder, without Report.pdf. If the file manager took
        // the file, nothing else is opened.
        EXPECT_EQ(opened, taken ? QList<QUrl>{} : QList<QUrl>{QUrl::fromLocalFile(QStringLiteral("/home/user/Papers"))});
    }
}

} // namespace

} // namespace navigation_service_test
} // namespace Kestrova::Services
