// The form post against a local collector: what the body and the address
// carry, the refusals, and what the log keeps of a post.
#include "Kv.App/Services/Ticket/GoogleFormsSubmissionService.h"

#include "Kv.Shared.Diagnostics/ArgumentException.h"
#include "Kv.Shared.Diagnostics/ArgumentNullException.h"
#include "Kv.Shared.Diagnostics/InvalidOperationException.h"
#include "Kv.Shared.Diagnostics/Logging/ILoggingService.h"
#include "Kv.Shared.Diagnostics/Logging/Logger.h"

#include "KvTesting/TelemetryCollector.h"
#include "KvTesting/WaitFor.h"

#include <QMutex>
#include <QStringList>

#include <gtest/gtest.h>

namespace google_forms_submission_service_test {

using Kestrova::Services::Ticket::GoogleFormsSubmissionService;
using Kestrova::Shared::Diagnostics::ArgumentException;
using Kestrova::Shared::Diagnostics::ArgumentNullException;
using Kestrova::Shared::Diagnostics::InvalidOperationException;
using Kestrova::Shared::Diagnostics::Logging::Logger;
using Kestrova::Shared::Diagnostics::Logging::LogProperties;
using Kestrova::Shared::Diagnostics::Logging::SeverityLevel;
using Kestrova::Testing::TelemetryCollector;
using Kestrova::Testing::WaitFor;

class FormLog final : public Kestrova::Shared::Diagnostics::Logging::ILoggingService
{
public:
    SeverityLevel MinimumLevel() const override { return SeverityLevel::Verbose; }
    void Write(SeverityLevel level, const QString& message, const LogProperties*, const QString&, const QString& member,
               int) override
    {
        QMutexLocker lock(&_mutex);
        Lines.append(QStringLiteral("%1|%2|%3").arg(static_cast<int>(level)).arg(member, message));
    }
    void Write(const std::exception_ptr&, bool, const QString& otherInfo, const LogProperties*, const QString&,
               const QString&, int) override
    {
        QMutexLocker lock(&_mutex);
        Lines.append(QStringLiteral("exception|") + otherInfo);
    }
    void SetContext(const QString&, const QVariant&) override {}
    QStringList Taken()
    {
        QMutexLocker lock(&_mutex);
        return Lines;
    }

private:
    QMutex _mutex;
    QStringList Lines;
};

class GoogleFormsSubmissionServiceTest : public ::testing::Test
{
protected:
    void SetUp() override { Logger::Attach(log); }
    void TearDown() override { Logger::Detach(log); }

    QString FormUrl() const { return collector.Address() + QStringLiteral("forms/d/e/abc/formResponse"); }

    TelemetryCollector::Request Post(GoogleFormsSubmissionService& service, int expectedStatus = 200)
    {
        const auto before = collector.Requests().size();
        const auto response = WaitFor(service.SubmitAsync());
        EXPECT_EQ(response.StatusCode, expectedStatus);
        EXPECT_TRUE(collector.WaitForRequests(before + 1));
        return collector.Requests().back();
    }

    TelemetryCollector collector;
    std::shared_ptr<FormLog> log = std::make_shared<FormLog>();
};

TEST_F(GoogleFormsSubmissionServiceTest, TheBodyAndTheQueryCarryEveryAnswerWhole)
{
    struct Case
    {
        const char* Name;
        std::function<void(GoogleFormsSubmissionService&)> Set;
        QByteArray Body;
        QByteArray Target;
    };
    const Case cases[] = {
        {"a blank as plus and an ampersand encoded in the body",
         [](auto& s) { s.SetFieldValues({{"entry.1", "fast & light"}, {"entry.2", "x=y"}}); },
         "entry.1=fast+%26+light&entry.2=x%3Dy", "/forms/d/e/abc/formResponse"},
        {"check-box answers in the query, two under one key",
         [](auto& s) {
             s.SetFieldValues({{"entry.9", "note"}});
             s.SetCheckboxValues("entry.5", {"Speed and Performance", "A&B=C"});
         },
         "entry.9=note", "/forms/d/e/abc/formResponse?entry.5=Speed+and+Performance&entry.5=A%26B%3DC"},
        {"blank values dropped",
         [](auto& s) {
             s.SetFieldValues({{"entry.1", "   "}, {"entry.2", ""}, {"entry.3", "kept"}});
             s.SetCheckboxValues("entry.4", {"", " ", "Yes"});
         },
         "entry.3=kept", "/forms/d/e/abc/formResponse?entry.4=Yes"},
        {"a second set for a key replaces the first",
         [](auto& s) {
             s.SetCheckboxValues("entry.4", {"No"});
             s.SetCheckboxValues("entry.6", {"Other"});
             s.SetCheckboxValues("entry.4", {"Yes"});
         },
         "", "/forms/d/e/abc/formResponse?entry.4=Yes&entry.6=Other"},
        {"only check boxes: an empty body",
         [](auto& s) { s.SetCheckboxValues("entry.4", {"Yes"}); }, "", "/forms/d/e/abc/formResponse?entry.4=Yes"},
        {"an empty array still ends the address in a question mark",
         [](auto& s) { s.SetCheckboxValues("entry.4", {}); }, "", "/forms/d/e/abc/formResponse?"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        GoogleFormsSubmissionService service(FormUrl());
        c.Set(service);
        const auto request = Post(service);
        EXPECT_EQ(request.Method, "POST");
        EXPECT_EQ(request.Target, c.Target);
        EXPECT_EQ(request.Body, c.Body);
        EXPECT_EQ(request.Headers.at("content-type"), "application/x-www-form-urlencoded");
    }
}

TEST_F(GoogleFormsSubmissionServiceTest, RefusalsLeaveWhatWasSetAndNothingIsSentWithoutAnswers)
{
    EXPECT_THROW(GoogleFormsSubmissionService{QString()}, ArgumentNullException);

    GoogleFormsSubmissionService service(FormUrl());
    EXPECT_THROW(WaitFor(service.SubmitAsync()), InvalidOperationException);
    EXPECT_EQ(collector.Connections(), 0) << "no answers fails before any request";

    // One empty key refuses the whole call: not even the valid keys are added.
    try {
        service.SetFieldValues({{"entry.1", "first"}, {" ", "blank key"}});
        ADD_FAILURE() << "an empty key is refused";
    } catch (const ArgumentException& e) {
        EXPECT_EQ(e.ParamName(), QStringLiteral("data"));
        EXPECT_TRUE(e.Message().startsWith(QStringLiteral("Empty keys are invalid")));
    }
    EXPECT_THROW(service.SetCheckboxValues(QStringLiteral("  "), {QStringLiteral("Yes")}), ArgumentNullException);
    EXPECT_TRUE(service.Body().isEmpty());
    EXPECT_THROW(WaitFor(service.SubmitAsync()), InvalidOperationException);

    // A key set twice fails, keeping the pairs before it.
    service.SetFieldValues({{"entry.1", "first"}});
    EXPECT_THROW(service.SetFieldValues({{"entry.2", "second"}, {"entry.1", "again"}}), InvalidOperationException);
    EXPECT_EQ(service.Body(), "entry.1=first&entry.2=second");
    EXPECT_EQ(collector.Connections(), 0);
}

TEST_F(GoogleFormsSubmissionServiceTest, SuccessAndFailureAreLoggedAndAFailureShowsNoAnswerText)
{
    {
        GoogleFormsSubmissionService service(FormUrl());
        service.SetFieldValues({{"entry.1", "Ada Lovelace"}});
        Post(service);
        const QStringList lines = log->Taken();
        ASSERT_EQ(lines.size(), 1) << lines.join(u'\n').toStdString();
        EXPECT_TRUE(lines[0].startsWith(QStringLiteral("%1|").arg(static_cast<int>(SeverityLevel::Information))));
        EXPECT_TRUE(lines[0].contains(QStringLiteral("SubmitAsync")));
        EXPECT_TRUE(lines[0].endsWith(QStringLiteral("|Google form data was submitted sucessfully")));
    }

    collector.Script({{404, "gone"}});
    GoogleFormsSubmissionService service(FormUrl());
    service.SetFieldValues({{"entry.71093589", "my comment"}, {"entry.2091699070", "ada@example.org"}});
    service.SetCheckboxValues("entry.4939966", {"Yes"});
    Post(service, 404);
    const QStringList lines = log->Taken();
    ASSERT_EQ(lines.size(), 2);
    const QString error = lines[1];
    EXPECT_TRUE(error.startsWith(QStringLiteral("%1|").arg(static_cast<int>(SeverityLevel::Error))));
    EXPECT_TRUE(error.contains(QStringLiteral("SubmitAsync")));
    EXPECT_TRUE(error.contains(QStringLiteral("|Failed to submit Google form\nNotFound: ")));
    EXPECT_TRUE(error.contains(QStringLiteral("/forms/d/e/abc/formResponse")));
    EXPECT_TRUE(error.endsWith(QStringLiteral("\nentry.71093589=(10 characters)\nentry.2091699070=(15 characters)")))
        << error.toStdString();
    for (const char* secret : {"my comment", "ada@example.org", "Yes"})
        EXPECT_FALSE(error.contains(QString::fromLatin1(secret))) << secret;
}

} // namespace google_forms_submission_service_test
