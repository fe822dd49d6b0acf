// The help desk and the suggestion form against a local collector: what each
// request carries, how answers are read, and the upload's progress.
#include "Kv.App/Services/Ticket/GoogleFormClientStrategy.h"
#include "Kv.App/Services/Ticket/TicketDeploymentSettings.h"
#include "Kv.App/Services/Ticket/TicketDto.h"
#include "Kv.App/Services/Ticket/ZenDeskClientStrategy.h"

#include "Kv.DataModel.Win10/Services/Network/HttpClientWrapper.h"
#include "Kv.DataModel/AppData/App/Settings/AppSettings.h"
#include "Kv.Shared.Diagnostics/InvalidOperationException.h"
#include "Kv.Shared.Services.UI/Storage/FileWrapper.h"

#include "KvTesting/TelemetryCollector.h"
#include "KvTesting/WaitFor.h"

#include <QFile>
#include <QTemporaryDir>
#include <QUrlQuery>

#include <gtest/gtest.h>

namespace TicketBackEndsTest_file {

using namespace Kestrova;
using namespace Kestrova::Services::Ticket;
using Kestrova::Testing::TelemetryCollector;
using Kestrova::Testing::WaitFor;

class TicketBackEndsTest : public ::testing::Test
{
protected:
    // Requester, category, versions and both user ids are set but comments aren't, so a test that
    // needs comments adds them itself. The settings files sit in the test's own folder, which
    // keeps them apart from other tests.
    std::shared_ptr<TicketDto> Ticket()
    {
        auto settings = std::make_shared<AppData::Settings::AppSettings>(dir.filePath(QStringLiteral("local.json")),
                                                                         dir.filePath(QStringLiteral("roaming.json")));
        auto ticket = std::make_shared<TicketDto>(settings);
        ticket->SetUserName(QStringLiteral("Ada B"));
        ticket->SetEmailAddress(QStringLiteral("ada@example.org"));
        ticket->SetCategory(QStringLiteral("Documents"));
        ticket->SetAppVersion(QStringLiteral("3.1.4"));
        ticket->SetOSVersion(QStringLiteral("Linux[6.1]"));
        ticket->SetUserId(QStringLiteral("anon-1"));
        ticket->SetCloudUserId(QStringLiteral("cloud-9"));
        return ticket;
    }

    // The collector's address without the trailing "/".
    QString Base() const { return collector.Address().chopped(1); }

    // GoogleTest makes a new fixture for each test, so folder and collector start empty. Within
    // one test the collector's request list keeps growing, which is why the loops count from the
    // size they find.
    QTemporaryDir dir;
    TelemetryCollector collector;
};

// The JSON is compared as bytes, so key order, spacing and escapes all count. The submit test
// relies on this one, because it compares with the same builder.
TEST_F(TicketBackEndsTest, TheHelpDeskRequestIsWrittenExactly)
{
    auto ticket = Ticket();
    // No comments are set yet, so the body is just the line break and the information text.
    const QByteArray empty = ZenDeskClientStrategy::RequestJson(*ticket, QStringLiteral("info"));
    EXPECT_EQ(empty, QByteArrayLiteral(
                         R"({"request":{"requester":{"email":"ada@example.org","name":"Ada B"},"custom_fields":[)"
                         R"({"id":40895808,"value":"kestrova_pdf"},{"id":360000549375,"value":"issue"},)"
                         R"({"id":360024791535,"value":"windows_"}],"subject":"In-app report: Documents",)"
                         R"("comment":{"body":"\r\ninfo","uploads":[]}}})"));

    ticket->SetComments(QStringLiteral("It broke"));
    // A null token and an empty one are written differently, as null and as "". Neither is
    // dropped: four tokens in give four entries out, so each keeps its place in the list.
    ticket->SetUploadFileToken({QStringLiteral("t1"), QString(), QStringLiteral(""), QStringLiteral("t4")});
    const QByteArray filled = ZenDeskClientStrategy::RequestJson(*ticket, QStringLiteral("info"));
    EXPECT_TRUE(filled.contains(R"("comment":{"body":"It broke\r\ninfo","uploads":["t1",null,"","t4"]})")) << filled.constData();
}

TEST_F(TicketBackEndsTest, SubmittingPostsTheRequestAndReadsTheStatus)
{
    struct Case
    {
        int Status;
        bool Accepted;
    };
    // Both 200 and 201 count as accepted, while 422 and 500 come back as false and not as an
    // exception. A base address that isn't allowed throws instead, as the last test shows.
    for (const Case c : {Case{201, true}, Case{200, true}, Case{422, false}, Case{500, false}}) {
        collector.Script({{c.Status, QByteArrayLiteral("{}")}});
        // The list still holds the requests of earlier rounds. With two rounds done, before is 2
        // and the wait is for a third request, so back() can't return an older one.
        const auto before = collector.Requests().size();
        auto ticket = Ticket();
        ZenDeskClientStrategy helpDesk(Base());
        EXPECT_EQ(WaitFor(helpDesk.SubmitTicket(ticket, QStringLiteral("info"))), c.Accepted) << c.Status;
        ASSERT_TRUE(collector.WaitForRequests(before + 1));
        const auto request = collector.Requests().back();
        EXPECT_EQ(request.Method, QByteArrayLiteral("POST"));
        EXPECT_EQ(request.Target, QByteArrayLiteral("/api/v2/requests.json"));
        EXPECT_EQ(request.Headers.at("content-type"), QByteArrayLiteral("application/json"));
        EXPECT_EQ(request.Body, ZenDeskClientStrategy::RequestJson(*ticket, QStringLiteral("info")));
    }
}

TEST_F(TicketBackEndsTest, AnUploadArrivesWholeUnderItsEncodedNameAndItsTokenIsRead)
{
    // The space, & and # would each damage a query string if sent raw: & would start a new
    // parameter and # would cut the rest off as a fragment. They must arrive as %20, %26 and %23.
    const QString path = dir.filePath(QStringLiteral("a b&#.log"));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    // 300000 bytes of x and the three of "end" make 300003; the different tail makes a cut-off
    // last block visible in the comparison.
    const QByteArray content = QByteArray(300000, 'x') + "end";
    file.write(content);
    file.close();
    collector.Script({{200, QByteArrayLiteral(R"({"upload":{"token":"tok-1","attachment":{}}})")}});

    ZenDeskClientStrategy helpDesk(Base());
    QList<int> reported;
    const auto result = WaitFor(helpDesk.UploadFile(
        std::make_shared<Shared::Services::Storage::FileWrapper>(path, Shared::Services::Storage::StorageType::TempState),
        [&](int value) { reported.append(value); }, {}));
    // Ends the test if there is no token, since reading an empty optional on the next line is
    // undefined.
    ASSERT_TRUE(result.Token.has_value());
    EXPECT_EQ(*result.Token, QStringLiteral("tok-1"));
    ASSERT_TRUE(collector.WaitForRequests(1));
    const auto request = collector.Requests().back();
    EXPECT_EQ(request.Target, QByteArrayLiteral("/api/v2/uploads.json?filename=a%20b%26%23.log"));
    EXPECT_EQ(request.Headers.at("content-type"), QByteArrayLiteral("application/binary"));
    EXPECT_EQ(request.Body, content);

    // Sending within 0 to 50, then the wait at 90, then receiving up to 100.
    ASSERT_FALSE(reported.isEmpty());
    // indexOf gives -1 when 90 was never reported, and the assert ends the test before the loops
    // would start at that index. Reports before the first 90 belong to sending, the rest to
    // waiting and receiving.
    const qsizetype waiting = reported.indexOf(90);
    ASSERT_GE(waiting, 0) << "no waiting step";
    for (qsizetype i = 0; i < waiting; ++i)
        EXPECT_TRUE(reported[i] >= 0 && reported[i] <= 50) << reported[i];
    for (qsizetype i = waiting; i < reported.size(); ++i)
        EXPECT_TRUE(reported[i] >= 90 && reported[i] <= 100) << reported[i];
    EXPECT_EQ(reported.count(90) >= 1, true);
}

TEST_F(TicketBackEndsTest, UploadAnswersOtherThanATokenFail)
{
    const QString path = dir.filePath(QStringLiteral("small.log"));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("abc");
    file.close();
    auto wrapper = std::make_shared<Shared::Services::Storage::FileWrapper>(path, Shared::Services::Storage::StorageType::TempState);

    // An error status is a normal result: no token, and Error set to "Status". The progress
    // function is left empty here, so the upload has to work without one.
    collector.Script({{413, QByteArrayLiteral("too big")}});
    const auto refused = WaitFor(ZenDeskClientStrategy(Base()).UploadFile(wrapper, {}, {}));
    EXPECT_FALSE(refused.Token.has_value());
    EXPECT_EQ(refused.Error, QStringLiteral("Status"));

    // With status 200 the reader expects a token, so text that isn't JSON and JSON without a token
    // both throw. A caller has to handle a result without a token as well as an exception.
    for (const QByteArray& body : {QByteArrayLiteral("<html>ok</html>"), QByteArrayLiteral(R"({"upload":{}})")}) {
        collector.Script({{200, body}});
        EXPECT_ANY_THROW(WaitFor(ZenDeskClientStrategy(Base()).UploadFile(wrapper, {}, {}))) << body.constData();
    }
}

TEST_F(TicketBackEndsTest, ProgressByStageAndNothingForAnUnknownTotal)
{
    using Services::HttpProgressRecord;
    using Services::HttpProgressStage;
    struct Case
    {
        HttpProgressRecord Record;
        std::optional<int> Expected;
    };
    // Sending fills the first half: 99 of 200 bytes is 99 * 50 / 200 = 24.75, cut to 24, and 199
    // gives 49. Once all bytes are sent the value jumps to 90. Receiving fills the last ten: 20 of
    // 40 bytes is 90 + 5 = 95. When the stage's total isn't known there is no value.
    const Case cases[] = {
        {{HttpProgressStage::SendingContent, 0, 200, 0, std::nullopt}, 0},
        {{HttpProgressStage::SendingContent, 99, 200, 0, std::nullopt}, 24},
        {{HttpProgressStage::SendingContent, 199, 200, 0, std::nullopt}, 49},
        {{HttpProgressStage::SendingContent, 50, std::nullopt, 0, std::nullopt}, std::nullopt},
        {{HttpProgressStage::SendingContent, 200, 200, 0, std::nullopt}, 90},
        {{HttpProgressStage::ReceivingContent, 200, 200, 0, 40}, 90},
        {{HttpProgressStage::ReceivingContent, 200, 200, 20, 40}, 95},
        {{HttpProgressStage::ReceivingContent, 200, 200, 40, 40}, 100},
        {{HttpProgressStage::ReceivingContent, 200, 200, 10, std::nullopt}, std::nullopt},
    };
    for (const auto& c : cases) {
        bool waiting = false;
        EXPECT_EQ(ZenDeskClientStrategy::ProgressPercent(c.Record, waiting), c.Expected)
            << c.Record.BytesSent << " " << c.Record.BytesReceived;
    }
    // The flag carries over between these two calls: the first yields 90 and the second nothing,
    // so a repeated end of sending is reported once. The loop above uses a new flag per case for
    // that reason.
    bool waiting = false;
    const HttpProgressRecord done{HttpProgressStage::SendingContent, 200, 200, 0, std::nullopt};
    EXPECT_EQ(ZenDeskClientStrategy::ProgressPercent(done, waiting), 90);
    EXPECT_EQ(ZenDeskClientStrategy::ProgressPercent(done, waiting), std::nullopt);
}

TEST_F(TicketBackEndsTest, TheSuggestionFormCarriesOnlyItsFiveKeys)
{
    const QString address = TicketDeploymentSettings::FormResponseAddress(Base(), QStringLiteral("form-1"));
    ASSERT_EQ(address, Base() + QStringLiteral("/forms/d/e/form-1/formResponse"));
    struct Case
    {
        int Status;
        bool Accepted;
    };
    for (const Case c : {Case{200, true}, Case{204, true}, Case{400, false}, Case{503, false}}) {
        collector.Script({{c.Status, {}}});
        const auto before = collector.Requests().size();
        auto ticket = Ticket();
        ticket->SetComments(QStringLiteral("More colours"));
        // Spaces alone count as blank: the key for the address must then be missing, not sent with
        // an empty value, which leaves four of the five keys.
        ticket->SetEmailAddress(QStringLiteral("   "));
        GoogleFormClientStrategy form(false, address);
        EXPECT_FALSE(form.CanUploadFiles());
        EXPECT_EQ(WaitFor(form.SubmitTicket(ticket, QStringLiteral("info"))), c.Accepted) << c.Status;
        ASSERT_TRUE(collector.WaitForRequests(before + 1));
        const auto request = collector.Requests().back();
        EXPECT_EQ(request.Target, QByteArrayLiteral("/forms/d/e/form-1/formResponse"));
        // Form encoding writes a space as +, and QUrlQuery leaves + alone, so it's turned back
        // before parsing. A real plus in a value travels as %2B and isn't touched by this.
        QUrlQuery sent(QString::fromUtf8(request.Body).replace(QLatin1Char('+'), QLatin1Char(' ')));
        QStringList keys;
        for (const auto& [key, value] : sent.queryItems(QUrl::FullyDecoded))
            keys.append(key);
        // The blank e-mail address is left out; nothing beyond the five keys.
        EXPECT_EQ(keys, (QStringList{QStringLiteral("entry.2049610646"), QStringLiteral("entry.1698132839"),
                                     QStringLiteral("entry.62175536"), QStringLiteral("entry.1648981861")}));
        EXPECT_EQ(sent.queryItemValue(QStringLiteral("entry.1648981861")), QStringLiteral("3.1.4"));
        EXPECT_EQ(sent.queryItemValue(QStringLiteral("entry.1698132839")), QStringLiteral("More colours"));
    }
}

TEST_F(TicketBackEndsTest, TheIssueFormKeysAndTheRefusedUpload)
{
    // The .invalid domain never resolves, and the test needs no server: Fields builds the pairs
    // without sending them.
    GoogleFormClientStrategy form(true, QStringLiteral("https://forms.invalid/forms/d/e/x/formResponse"));
    auto ticket = Ticket();
    ticket->SetComments(QStringLiteral("c"));
    const auto fields = form.Fields(*ticket, QStringLiteral("info"));
    QStringList keys;
    for (const auto& [key, value] : fields)
        keys.append(key);
    EXPECT_EQ(keys, (QStringList{QStringLiteral("entry.2049610646"), QStringLiteral("entry.1897553628"),
                                 QStringLiteral("entry.1698132839"), QStringLiteral("entry.62175536"),
                                 QStringLiteral("entry.136404370"), QStringLiteral("entry.915748107"),
                                 QStringLiteral("entry.1541016819"), QStringLiteral("entry.922259622"),
                                 QStringLiteral("entry.1940852697")}));
    // The refusal is an exception and not a result with Error set, unlike a help desk answer with
    // a bad status.
    EXPECT_ANY_THROW(WaitFor(form.UploadFile(nullptr, {}, {})));
}

TEST_F(TicketBackEndsTest, AddressesOtherThanHttpsOrThisMachineSendNothing)
{
    // One reason each: no address, plain http to another host, a scheme other than http or https
    // even though the host is local, a path after the host, and a name and password in the
    // address.
    const char* refused[] = {"", "http://example.org", "ftp://127.0.0.1", "https://host/path", "https://u:p@host"};
    for (const char* address : refused) {
        EXPECT_TRUE(TicketDeploymentSettings::AllowedBase(QString::fromLatin1(address)).isEmpty()) << address;
        // The send throws for such an address where a refused ticket gives false, so a wrong
        // setting isn't mistaken for a server's answer.
        EXPECT_THROW(WaitFor(ZenDeskClientStrategy(QString::fromLatin1(address)).SubmitTicket(Ticket(), {})),
                     Shared::Diagnostics::InvalidOperationException)
            << address;
    }
    // The trailing slash is removed so that paths beginning with / can be appended directly.
    EXPECT_EQ(TicketDeploymentSettings::AllowedBase(QStringLiteral("https://desk.example.org/")),
              QStringLiteral("https://desk.example.org"));
    EXPECT_TRUE(TicketDeploymentSettings::FormResponseAddress(QStringLiteral("https://forms.example.org"),
                                                              QStringLiteral("../x"))
                    .isEmpty());
    EXPECT_EQ(collector.Requests().size(), 0u);
}

} // namespace TicketBackEndsTest_file
