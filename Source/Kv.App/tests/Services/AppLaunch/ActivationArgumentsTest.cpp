/*
 * Checks how start-up text, protocol addresses and command lines become activation requests. Two
 * table-driven suites construct ActivationArguments, one from a string of tokens and one from a
 * QUrl, and compare the parsed fields with the row. A third suite creates real files in a
 * temporary folder and has CommandLineActivation::Classify sort argument lists into Launch,
 * Protocol or File. The tests end at the parsed values, so no window or application is needed.
 */
#include "Kv.App/Services/AppLaunch/ActivationArguments.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

namespace activation_arguments_test {

namespace {

using Kestrova::Enumerations::FileLoggingMode;
using Kestrova::Framework::Views::ViewType;
using Kestrova::Services::AppLaunch::ActivationArguments;
using Kestrova::Services::AppLaunch::CommandLineActivation;

// One input text with the fields it must yield. The optionals keep "not given or not understood"
// apart from an explicit false: ForceSaveAs=false expects false, while ForceSaveAs=yes expects
// nullopt.
struct ArgumentCase
{
    const char* Text;
    std::optional<FileLoggingMode> FileLogMode;
    std::optional<bool> IsForceSaveAs;
    // Has no separate state for bad input. The values abc, -1 and 99999999999, which is above the
    // 32-bit limit of 4294967295, expect 0, just like text without a Restarts token.
    std::uint32_t RestartCount;
    ViewType View;
    // An empty literal means no document id. QString compares null and empty strings as equal, so
    // the parser may leave either.
    const char* CloudDocument;
};

class ActivationArgumentsStringTest : public ::testing::TestWithParam<ArgumentCase>
{
};

TEST_P(ActivationArgumentsStringTest, ParsesTheArgumentGrammar)
{
    const ArgumentCase& c = GetParam();
    const ActivationArguments arguments(QString::fromUtf8(c.Text));
    EXPECT_EQ(arguments.FileLogMode, c.FileLogMode);
    EXPECT_EQ(arguments.IsForceSaveAs, c.IsForceSaveAs);
    EXPECT_EQ(arguments.RestartCount, c.RestartCount);
    EXPECT_EQ(arguments.ViewToShow, c.View);
    EXPECT_EQ(arguments.CloudDocumentIdToOpen, QString::fromUtf8(c.CloudDocument));
    // Link and invite ids are checked for every row because no token in this table may set them;
    // in these suites they come from addresses.
    EXPECT_TRUE(arguments.ShareLinkIdToConsume.isEmpty());
    EXPECT_TRUE(arguments.InviteLinkIdToAccept.isEmpty());
}

// Keys and values match in any letter case, and double quotes around a token are dropped. An
// unknown key or value is skipped without spoiling its neighbours. An empty value does not count
// as a later token: "OpenDocument=abc  OpenDocument=" keeps abc. ShowView=Dashboard expects
// Unknown, although the address suite does reach ViewType::Dashboard.
INSTANTIATE_TEST_SUITE_P(Grammar, ActivationArgumentsStringTest,
    ::testing::Values(
        ArgumentCase{"ShowView=DocBuilder Restarts=2 EnableFileLogging=detailed", FileLoggingMode::Detailed,
            std::nullopt, 2, ViewType::DocBuilder, ""},
        ArgumentCase{"Restarts=3 EnableFileLogging=True", FileLoggingMode::Enabled, std::nullopt, 3,
            ViewType::Unknown, ""},
        ArgumentCase{"Restarts=abc", std::nullopt, std::nullopt, 0, ViewType::Unknown, ""},
        ArgumentCase{"Restarts=-1", std::nullopt, std::nullopt, 0, ViewType::Unknown, ""},
        ArgumentCase{"Restarts=99999999999", std::nullopt, std::nullopt, 0, ViewType::Unknown, ""},
        ArgumentCase{"EnableFileLogging=maybe", std::nullopt, std::nullopt, 0, ViewType::Unknown, ""},
        ArgumentCase{"enablefilelogging=FALSE", FileLoggingMode::Disabled, std::nullopt, 0, ViewType::Unknown, ""},
        ArgumentCase{"\" \"  \"\"  ", std::nullopt, std::nullopt, 0, ViewType::Unknown, ""},
        ArgumentCase{"", std::nullopt, std::nullopt, 0, ViewType::Unknown, ""},
        ArgumentCase{"\"ForceSaveAs=true\"", std::nullopt, true, 0, ViewType::Unknown, ""},
        ArgumentCase{"ForceSaveAs=false", std::nullopt, false, 0, ViewType::Unknown, ""},
        ArgumentCase{"ForceSaveAs=yes", std::nullopt, std::nullopt, 0, ViewType::Unknown, ""},
        ArgumentCase{"ShowView=LOGIN", std::nullopt, std::nullopt, 0, ViewType::Login, ""},
        ArgumentCase{"ShowView=Dashboard", std::nullopt, std::nullopt, 0, ViewType::Unknown, ""},
        ArgumentCase{"OpenDocument=abc  OpenDocument=", std::nullopt, std::nullopt, 0, ViewType::Unknown, "abc"},
        // A later token overwrites what an earlier one set.
        ArgumentCase{"Restarts=1 Restarts=4 ShowView=login ShowView=DocBuilder", std::nullopt, std::nullopt, 4,
            ViewType::DocBuilder, ""},
        ArgumentCase{"report.pdf --help", std::nullopt, std::nullopt, 0, ViewType::Unknown, ""}));

// One address with the single request it must yield. A row names a view or one of the three ids,
// or nothing at all when the address is not understood.
struct AddressCase
{
    const char* Address;
    ViewType View;
    const char* CloudDocument;
    const char* ShareLink;
    const char* Invite;
};

class ActivationArgumentsAddressTest : public ::testing::TestWithParam<AddressCase>
{
};

TEST_P(ActivationArgumentsAddressTest, ParsesTheAddressPath)
{
    const AddressCase& c = GetParam();
    const ActivationArguments arguments{QUrl(QString::fromUtf8(c.Address))};
    EXPECT_EQ(arguments.ViewToShow, c.View);
    EXPECT_EQ(arguments.CloudDocumentIdToOpen, QString::fromUtf8(c.CloudDocument));
    EXPECT_EQ(arguments.ShareLinkIdToConsume, QString::fromUtf8(c.ShareLink));
    EXPECT_EQ(arguments.InviteLinkIdToAccept, QString::fromUtf8(c.Invite));
    // An address leaves the logging and restart settings at their defaults, whatever its path
    // says.
    EXPECT_FALSE(arguments.FileLogMode.has_value());
    EXPECT_EQ(arguments.RestartCount, 0u);
}

// The fixed words match in any letter case, and segments after the action word are ignored. The id
// is kept as written, braces included; 32 hex digits without dashes pass, 31 do not. The action
// word decides the shape first: links/abc/consume is a link with a bad id and yields nothing,
// whereas links/abc and invites/xyz/consume are no such shape, so their second segment is taken as
// a document id.
INSTANTIATE_TEST_SUITE_P(Paths, ActivationArgumentsAddressTest,
    ::testing::Values(
        AddressCase{"kestrovapdf:documents", ViewType::Dashboard, "", "", ""},
        AddressCase{"kestrovapdf://documents/", ViewType::Dashboard, "", "", ""},
        AddressCase{"kestrovapdf:documents/ID", ViewType::Unknown, "ID", "", ""},
        // The host is the first segment, so both forms agree.
        AddressCase{"kestrovapdf://documents/ID", ViewType::Unknown, "ID", "", ""},
        AddressCase{"kestrovapdf:DOCUMENTS/ID/", ViewType::Unknown, "ID", "", ""},
        AddressCase{"kestrovapdf:documents/links/3f2504e0-4f89-11d3-9a0c-0305e82c3301/consume", ViewType::Unknown, "", "3f2504e0-4f89-11d3-9a0c-0305e82c3301", ""},
        AddressCase{"kestrovapdf://documents/Links/{3f2504e0-4f89-11d3-9a0c-0305e82c3301}/Consume/more", ViewType::Unknown, "", "{3f2504e0-4f89-11d3-9a0c-0305e82c3301}", ""},
        // Ids that are no GUID never reach a cloud request.
        AddressCase{"kestrovapdf:documents/links/3f2504e04f8911d39a0c0305e82c3301/consume", ViewType::Unknown, "", "3f2504e04f8911d39a0c0305e82c3301", ""},
        AddressCase{"kestrovapdf:documents/links/3f2504e04f8911d39a0c0305e82c330/consume", ViewType::Unknown, "", "", ""},
        AddressCase{"kestrovapdf:documents/links/abc/consume", ViewType::Unknown, "", "", ""},
        AddressCase{"kestrovapdf:documents/links/..%2F..%2Fadmin/consume", ViewType::Unknown, "", "", ""},
        AddressCase{"kestrovapdf:documents/links/abc", ViewType::Unknown, "links", "", ""},
        AddressCase{"kestrovapdf:documents/invites/3f2504e0-4f89-11d3-9a0c-0305e82c3301/accept", ViewType::Unknown, "", "", "3f2504e0-4f89-11d3-9a0c-0305e82c3301"},
        AddressCase{"kestrovapdf:documents/invites/xyz/accept", ViewType::Unknown, "", "", ""},
        AddressCase{"kestrovapdf:documents/invites/xyz/consume", ViewType::Unknown, "invites", "", ""},
        AddressCase{"kestrovapdf:redirects/email-verification-complete", ViewType::Login, "", "", ""},
        AddressCase{"kestrovapdf:redirects", ViewType::Unknown, "", "", ""},
        AddressCase{"kestrovapdf:", ViewType::Unknown, "", "", ""},
        AddressCase{"kestrovapdf:elsewhere/ID", ViewType::Unknown, "", "", ""}));

// Gives each test a folder of its own holding two empty files, because the classification depends
// on what exists on disk.
class CommandLineActivationTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // A fatal failure in SetUp keeps the test body from running, so the body can rely on the
        // folder and both files.
        ASSERT_TRUE(_directory.isValid());
        for (const char* name : {"a.pdf", "b c.pdf"}) {
            // Opening for writing is enough to create the file; the destructor closes it at the
            // end of each turn. The space in "b c.pdf" makes the file URL differ from the plain
            // path.
            QFile file(_directory.filePath(QString::fromUtf8(name)));
            ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        }
    }

    CommandLineActivation Classify(const QStringList& arguments) const
    {
        // The second argument is the folder relative names are resolved against, so "a.pdf" and
        // "./a.pdf" both become the file in the temporary folder, whatever the working directory
        // of the test run.
        return CommandLineActivation::Classify(arguments, _directory.path());
    }

    // cleanPath brings the expected paths to one spelling, without a trailing slash, so Path("")
    // is the folder itself.
    QString Path(const char* name) const { return QDir::cleanPath(_directory.filePath(QString::fromUtf8(name))); }

    QTemporaryDir _directory;
};

TEST_F(CommandLineActivationTest, ClassifiesTheCommandLine)
{
    using Kind = CommandLineActivation::Kind;
    // Full encoding writes the space as %20, so the row using this URL passes only if the
    // classifier decodes it back to "b c.pdf".
    const QString fileUrl = QUrl::fromLocalFile(Path("b c.pdf")).toString(QUrl::FullyEncoded);
    struct Case
    {
        QStringList Arguments;
        Kind Expected;
        QStringList Files;
        // The arguments joined by single spaces when the kind is Launch; empty for the other two
        // kinds.
        QString LaunchString;
    };
    // The kind holds for the whole list. Protocol needs the address to be the only argument, and
    // File needs every argument to name a file; one stranger, as in "a.pdf ShowView=login", turns
    // everything into launch text. A bare name such as missing.pdf must exist to count as a file,
    // while ./gone.pdf or an absolute path counts even when nothing is there.
    const std::vector<Case> cases{
        {{}, Kind::Launch, {}, {}},
        {{QStringLiteral("kestrovapdf:documents/ID")}, Kind::Protocol, {}, {}},
        {{QStringLiteral("KestrovaPdf://documents/ID")}, Kind::Protocol, {}, {}},
        {{QStringLiteral("a.pdf")}, Kind::File, {Path("a.pdf")}, {}},
        {{QStringLiteral("./a.pdf"), fileUrl}, Kind::File, {Path("a.pdf"), Path("b c.pdf")}, {}},
        {{Path("a.pdf")}, Kind::File, {Path("a.pdf")}, {}},
        // Restart options and launcher tokens are the launch string.
        {{QStringLiteral("Restarts=3"), QStringLiteral("EnableFileLogging=True")}, Kind::Launch, {},
            QStringLiteral("Restarts=3 EnableFileLogging=True")},
        {{QStringLiteral("missing.pdf")}, Kind::Launch, {}, QStringLiteral("missing.pdf")},
        {{QStringLiteral("a.pdf"), QStringLiteral("ShowView=login")}, Kind::Launch, {},
            QStringLiteral("a.pdf ShowView=login")},
        // A folder or a missing file named by its path is for the open to
        // refuse; a remote address is no local file.
        {{_directory.path()}, Kind::File, {Path("")}, {}},
        {{Path("gone.pdf")}, Kind::File, {Path("gone.pdf")}, {}},
        {{QStringLiteral("./gone.pdf"), QStringLiteral("a.pdf")}, Kind::File, {Path("gone.pdf"), Path("a.pdf")}, {}},
        {{QStringLiteral("file://example.org/a.pdf")}, Kind::Launch, {}, QStringLiteral("file://example.org/a.pdf")},
        {{QStringLiteral("kestrovapdf:documents"), QStringLiteral("a.pdf")}, Kind::Launch, {},
            QStringLiteral("kestrovapdf:documents a.pdf")},
        {{QStringLiteral("kestrovapdf://documents/ID"), QStringLiteral("a.pdf")}, Kind::Launch, {},
            QStringLiteral("kestrovapdf://documents/ID a.pdf")},
    };
    for (const Case& c : cases) {
        // The rows share one test, so the trace is what tells which argument list failed.
        SCOPED_TRACE(c.Arguments.join(QLatin1Char('|')).toStdString());
        const CommandLineActivation activation = Classify(c.Arguments);
        EXPECT_EQ(activation.ActivationKind, c.Expected);
        EXPECT_EQ(activation.Files, c.Files);
        EXPECT_EQ(activation.LaunchString, c.LaunchString);
        // Tests only that an address is present exactly when the kind is Protocol; its text is not
        // compared.
        EXPECT_EQ(activation.ProtocolAddress.isEmpty(), c.Expected != Kind::Protocol);
    }
}

} // namespace

} // namespace activation_arguments_test
