/*
 * Checks how the ticket form judges its input and announces changes, which values it starts from,
 * and which record TicketService passes to the modal service. The form tests build a TicketDto
 * over settings kept in a temporary directory. The service tests use the fakes instead and read
 * the recorded TicketData back. The single field flags follow the setters at once, while IsValid
 * stays false until Validate has run on good input.
 */
#include "Kv.App/Services/Ticket/TicketDto.h"
#include "Kv.App/Services/Ticket/TicketService.h"

#include "Kv.DataModel/AppData/App/Settings/AppSettings.h"
#include "Kv.Shared.Diagnostics/ArgumentNullException.h"

#include "TicketFakes.h"

#include <QCoreApplication>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace TicketModelTest_file {

using namespace Kestrova;
using namespace Kestrova::Services::Ticket;
using Enumerations::TicketDialogType;

// Both files lie inside dir, which removes its contents when destroyed. The tests therefore
// declare dir before the settings and the form, so that it goes last.
std::shared_ptr<AppData::Settings::AppSettings> TicketSettings(const QTemporaryDir& dir)
{
    return std::make_shared<AppData::Settings::AppSettings>(dir.filePath(QStringLiteral("local.json")),
                                                            dir.filePath(QStringLiteral("roaming.json")));
}

// One input pair with the flags expected after Validate. The expected IsValid is not stored,
// because it is the AND of the two.
struct ValidateCase
{
    const char* Email;
    const char* Comments;
    bool EmailValid;
    bool CommentValid;
};

TEST(TicketModelTest, ValidateJudgesTheAddressAndTheComments)
{
    QTemporaryDir dir;
    // The address rows describe a loose rule: one @ with text on both sides is enough, so "a b@c."
    // passes despite its space and final dot, while "@ab", "ab@" and "a@b@c" fail. An address left
    // blank is accepted, as it is optional. Comments need a character that is not white space, so
    // "  \t\n" fails and " y " passes.
    const ValidateCase cases[] = {
        {"", "x", true, true},
        {"a@b", "x", true, true},
        {"a b@c.", "x", true, true},
        {"@ab", "x", false, true},
        {"ab@", "x", false, true},
        {"a@b@c", "x", false, true},
        {"ab", "x", false, true},
        {"a@b", "", true, false},
        {"a@b", "  \t\n", true, false},
        {"a@b", " y ", true, true},
    };
    for (const auto& c : cases) {
        // A new form for each row keeps the flags of one row from leaking into the next.
        TicketDto ticket(TicketSettings(dir));
        ticket.SetEmailAddress(QString::fromUtf8(c.Email));
        ticket.SetComments(QString::fromUtf8(c.Comments));
        ticket.Validate();
        EXPECT_EQ(ticket.IsEmailValid(), c.EmailValid) << c.Email;
        EXPECT_EQ(ticket.IsCommentValid(), c.CommentValid) << c.Comments;
        EXPECT_EQ(ticket.IsValid(), c.EmailValid && c.CommentValid) << c.Email << " / " << c.Comments;
    }
}

TEST(TicketModelTest, TypingChecksAtOnceButIsValidWaitsForValidate)
{
    QTemporaryDir dir;
    TicketDto ticket(TicketSettings(dir));
    QStringList changes;
    // Subscribed after construction, so the list holds just the changes caused by the setters
    // below.
    auto watch = ticket.PropertyChanged.Subscribe([&](const QString& name) { changes.append(name); });
    ticket.SetComments(QStringLiteral("Broken"));
    // "nobody" has no @, so IsEmailValid turns from true to false and is announced. "Broken" left
    // IsCommentValid at true, which is why that flag is missing from the expected list.
    ticket.SetEmailAddress(QStringLiteral("nobody"));
    EXPECT_FALSE(ticket.IsEmailValid());
    EXPECT_TRUE(ticket.IsCommentValid());
    EXPECT_FALSE(ticket.IsValid());
    // The ticket's own check listens first, so its flag is announced before
    // the address reaches later listeners.
    EXPECT_EQ(changes, (QStringList{QStringLiteral("Comments"), QStringLiteral("IsEmailValid"), QStringLiteral("EmailAddress")}));

    // A good address restores its own flag at once, but IsValid keeps its earlier false until
    // Validate runs again.
    ticket.SetEmailAddress(QStringLiteral("a@b"));
    EXPECT_TRUE(ticket.IsEmailValid());
    EXPECT_FALSE(ticket.IsValid());
    ticket.Validate();
    EXPECT_TRUE(ticket.IsValid());
    // An equal value announces nothing.
    changes.clear();
    ticket.SetComments(QStringLiteral("Broken"));
    EXPECT_TRUE(changes.isEmpty());
}

TEST(TicketModelTest, StartsFromTheUsersSettings)
{
    QTemporaryDir dir;
    auto settings = TicketSettings(dir);
    TicketDto blank(settings);
    // First and last name are joined by a space, so two unset names leave just that space, and
    // "Ada" with "Byron" gives "Ada Byron".
    EXPECT_EQ(blank.UserName(), QStringLiteral(" "));
    EXPECT_EQ(blank.Category(), QStringLiteral("Please select"));
    EXPECT_TRUE(blank.UploadFileToken().isEmpty());
    // An untouched form flags neither field, yet does not count as valid before Validate.
    EXPECT_TRUE(blank.IsEmailValid());
    EXPECT_TRUE(blank.IsCommentValid());
    EXPECT_FALSE(blank.IsValid());
    EXPECT_FALSE(blank.CloudUserId().has_value());
    EXPECT_TRUE(blank.AppVersion().isNull());

    // Written before the second form is constructed, because the test looks at what a new form
    // starts with.
    settings->Set(AppData::Settings::Keys::UserFirstName, QStringLiteral("Ada"));
    settings->Set(AppData::Settings::Keys::UserLastName, QStringLiteral("Byron"));
    settings->Set(AppData::Settings::Keys::UserEmail, QStringLiteral("ada@example.org"));
    TicketDto named(settings);
    EXPECT_EQ(named.UserName(), QStringLiteral("Ada Byron"));
    EXPECT_EQ(named.EmailAddress(), QStringLiteral("ada@example.org"));
}

TEST(TicketModelTest, PromptDialogTakesTheShownDocumentForIssuesOnly)
{
    struct Case
    {
        TicketDialogType Type;
        bool Shown;
        bool ExpectHost;
    };
    // The host is expected in just one row: an issue raised while a tab is shown. A suggestion
    // leaves the tab out even when there is one.
    const Case cases[] = {
        {TicketDialogType::Issue, true, true},
        {TicketDialogType::Issue, false, false},
        {TicketDialogType::Suggestion, true, false},
        {TicketDialogType::Suggestion, false, false},
    };
    for (const auto& c : cases) {
        auto modals = std::make_shared<Testing::TicketModals>();
        auto display = std::make_shared<Testing::TicketHostDisplay>();
        auto host = std::make_shared<Testing::TicketHost>(QStringLiteral("Tab"), false);
        if (c.Shown)
            display->Host = host;
        TicketService service(modals, display);
        service.PromptDialog(c.Type);
        // Nothing is awaited, so PromptDialog must hand over its record before it returns. The
        // assertion also guards the indexing below against an empty list.
        ASSERT_EQ(modals->Shown.size(), 1);
        EXPECT_EQ(modals->Shown[0]->Type(), c.Type);
        EXPECT_EQ(modals->Shown[0]->DocumentHost().get(), c.ExpectHost ? host.get() : nullptr);
    }
}

TEST(TicketModelTest, ADocumentHostIssueIsAlwaysAnIssueEvenWithoutHost)
{
    auto modals = std::make_shared<Testing::TicketModals>();
    // This display shows no tab, so a host found in the first record must have come from the
    // argument.
    TicketService service(modals, std::make_shared<Testing::TicketHostDisplay>());
    auto host = std::make_shared<Testing::TicketHost>(QStringLiteral("Tab"), false);
    auto first = service.RaiseDocumentHostIssue(host);
    auto second = service.RaiseDocumentHostIssue(nullptr);
    ASSERT_EQ(modals->Shown.size(), 2);
    EXPECT_EQ(modals->Shown[0]->Type(), TicketDialogType::Issue);
    EXPECT_EQ(modals->Shown[0]->DocumentHost().get(), host.get());
    EXPECT_EQ(modals->Shown[1]->Type(), TicketDialogType::Issue);
    EXPECT_EQ(modals->Shown[1]->DocumentHost(), nullptr);
}

TEST(TicketModelTest, RefusesMissingServicesByName)
{
    auto modals = std::make_shared<Testing::TicketModals>();
    auto display = std::make_shared<Testing::TicketHostDisplay>();
    // A try block is used because the test needs the exception's ParamName, which tells which
    // argument was refused. FAIL ends the test if the constructor does not throw.
    try {
        TicketService service(nullptr, display);
        FAIL();
    } catch (const Shared::Diagnostics::ArgumentNullException& e) {
        EXPECT_EQ(e.ParamName(), QStringLiteral("modalService"));
    }
    try {
        TicketService service(modals, nullptr);
        FAIL();
    } catch (const Shared::Diagnostics::ArgumentNullException& e) {
        EXPECT_EQ(e.ParamName(), QStringLiteral("documentHostDisplay"));
    }
}

} // namespace TicketModelTest_file
