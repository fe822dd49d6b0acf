// The stored signature bank: its events, its file written whole and read
// back by a later run, a damaged file that leaves an empty bank and is kept
// aside, and the phone-signing address that keeps one id for the run.
#include "Kv.App/Services/Signatures/SignatureService.h"

#include "Kv.Cloud/Services/ApiVersionService.h"
#include "Kv.Cloud/Services/SignatureSocketOperations.h"
#include "Kv.DataModel.Win10/Services/FileSystemService/ICommonFolders.h"
#include "Kv.DataModel.Win10/Services/FileSystemService/NullFileSystemService.h"
#include "Kv.DataModel/Cloud/Extensions/UserSignatureExtensions.h"
#include "Kv.DataModel/Cloud/Signatures/Signature.h"
#include "Kv.DataModel/Services/NewCacheService/CacheService.h"
#include "Kv.Shared.Canvas/Services/Geometry/PainterPathConversion.h"
#include "Kv.Shared.Diagnostics/Logging/Logger.h"
#include "Kv.Shared.Services.UI/Storage/DirectoryWrapper.h"
#include "Kv.Shared.Types/Async/TaskCompletionSource.h"
#include "Kv.Shared.Types/Numerics/UFloat.h"

#include "KvTesting/RecordingLoggingService.h"
#include "KvTesting/SharedTaskWait.h"
#include "KvTesting/StorageTestFolder.h"

#include <QDir>
#include <QFile>
#include <QPainterPath>
#include <QRegularExpression>

#include <gtest/gtest.h>

namespace signature_service_test {

using namespace Kestrova;
using Services::Signatures::Signature;
using Services::Signatures::SignatureService;
using Shared::Services::Storage::DirectoryWrapper;
using Shared::Services::Storage::StorageType;

// Answers each folder request with the same directory, so the bank's files land in the test's work
// folder whichever of them it asks for.
class Folders final : public Services::ICommonFolders
{
public:
    explicit Folders(const QString& path) : _folder(std::make_shared<DirectoryWrapper>(path, StorageType::LocalState)) {}
    uint32_t CurrentVersionVFolder() const override { return 2; }
    std::shared_ptr<Shared::Services::Storage::IDirectory> LocalState() const override { return _folder; }
    std::shared_ptr<Shared::Services::Storage::IDirectory> RoamingState() const override { return _folder; }
    std::shared_ptr<Shared::Services::Storage::IDirectory> TempState() const override { return _folder; }
    std::shared_ptr<Shared::Services::Storage::IDirectory> LocalVFolder() const override { return _folder; }
    std::shared_ptr<Shared::Services::Storage::IDirectory> RoamingVFolder() const override { return _folder; }
    std::shared_ptr<Shared::Services::Storage::IDirectory> ScratchFolder() const override { return _folder; }

private:
    std::shared_ptr<DirectoryWrapper> _folder;
};

// Replaces just the app data folders; the rest of the file system service keeps the null behaviour
// of its base.
class Files final : public Services::NullFileSystemService
{
public:
    explicit Files(const QString& path) : _folders(std::make_shared<Folders>(path)) {}
    std::shared_ptr<Services::ICommonFolders> AppData() const override { return _folders; }

private:
    std::shared_ptr<Folders> _folders;
};

// Gives a real answer for the web address alone, which the phone-signing address is built on; the
// other addresses come back empty.
class WebAddress final : public Cloud::Services::IApiVersionService
{
public:
    explicit WebAddress(QString web) : _web(std::move(web)) {}
    QString GetFullUrl() const override { return {}; }
    QUrl GetSocketUri() const override { return {}; }
    QUrl GetNoAuthSocketUri() const override { return {}; }
    QString GetWebUrl() const override { return _web; }
    QString GetIdentityServerAuthority() const override { return {}; }
    QString GetSsoUrl() const override { return {}; }
    QString GetIdentityServerClientId() const override { return {}; }

private:
    QString _web;
};

// The signing hub as the bank sees it: the group it joins, the stops, and
// what a phone hands to the callback.
class PhoneHub final : public Cloud::Services::ISignatureSocketOperations
{
public:
    // Notes the group and keeps the callback, then ends without suspending, so a start is over as
    // soon as the hub is reached. The test later plays the phone by calling Callback itself.
    Shared::Types::Async::SharedTask<void> Start(QString groupId, SignatureCallback onReceivedSignature) override
    {
        Calls.append(QStringLiteral("start ") + groupId);
        Callback = std::move(onReceivedSignature);
        co_return;
    }
    // Writes one entry on entering and another on leaving, so a test can tell a stop that has
    // begun from one that has ended. With HoldStops set, the second entry waits until the test
    // completes Held.
    Shared::Types::Async::SharedTask<void> Stop() override
    {
        Calls.append(QStringLiteral("stop"));
        if (HoldStops)
            co_await Held.Task();
        Calls.append(QStringLiteral("stopped"));
    }
    QStringList Calls;
    SignatureCallback Callback;
    // Read when a stop begins, so it must be set before the bank is told to stop; changing it
    // later does not affect a stop already waiting.
    bool HoldStops = false;
    // Completed once by the test; after that, a stop of the same hub is no longer held back, even
    // with HoldStops still set.
    Shared::Types::Async::TaskCompletionSource<void> Held;
};

// Builds a signature whose values depend on the arguments alone, so a second call with the same
// arguments gives the expected value for one read from disk. The triangle spans x 10 to 110 and y
// top to top + 25: a top of 10 gives bounds at (10, 10), 100 wide and 25 high.
std::shared_ptr<const Signature> Ink(const QString& id, const QString& name, const QString& company, double top)
{
    QPainterPath shape;
    shape.moveTo(10, top);
    shape.lineTo(60, top + 25);
    shape.lineTo(110, top);
    // Returns to the starting point, so the outline is closed.
    shape.lineTo(10, top);
    auto path = std::make_shared<Shared::Document::Geometry::Elements::Path2D>();
    path->SetData(Shared::Canvas::Services::Geometry::PainterPathConversion::FromPainterPath(shape));
    path->SetFill(Shared::Types::Color::ColorComponents(0xFF3054B4u));
    // The stroke has no colour and no thickness, which leaves the fill as the visible ink.
    path->SetStroke(Shared::Types::Color::ColorComponents(0u));
    path->SetStrokeThickness(Shared::Types::Numerics::UFloat(0.0f));
    auto signature = std::make_shared<Signature>();
    signature->Id = id;
    signature->Name = name;
    signature->Company = company;
    signature->Path = std::move(path);
    // A fixed UTC time in whole seconds, so the date read back can be compared for equality, free
    // of the local time zone and of lost milliseconds.
    signature->CreatedDate = QDateTime(QDate(2026, 3, 4), QTime(5, 6, 7), Qt::UTC);
    return signature;
}

// Holds what the banks of one test share: the work folder, the phone hub and the log. Opening a
// second bank on them stands for a later run of the app.
class SignatureServiceTest : public Shared::Services::Storage::Testing::StorageTestFolder
{
protected:
    void SetUp() override
    {
        StorageTestFolder::SetUp();
        Shared::Diagnostics::Logging::Logger::Attach(Logging);
    }
    // Takes this test's recorder out of the static logger, so that it does not stay attached after
    // the test.
    void TearDown() override { Shared::Diagnostics::Logging::Logger::Detach(Logging); }

    // Each bank gets a new cache over the same folder, so signatures it starts with were read from
    // the file and not remembered from an earlier bank. The wait makes sure loading has ended
    // before the caller looks at the list.
    std::shared_ptr<SignatureService> Open(const QString& web = QStringLiteral("https://sign.example.test"))
    {
        auto bank = std::make_shared<SignatureService>(std::make_shared<Services::CacheService>(),
                                                       std::make_shared<Files>(Work()), std::make_shared<WebAddress>(web),
                                                       Hub);
        Testing::WaitFor(bank->InitializationTask());
        return bank;
    }
    // Names the bank's own file by default; pass UnreadableSignaturesFile for the copy kept aside.
    QString BankPath(const char* name = SignatureService::SignaturesFile) const
    {
        return WorkPath(QString::fromLatin1(name));
    }

    std::shared_ptr<Shared::Diagnostics::Logging::Testing::RecordingLoggingService> Logging =
        std::make_shared<Shared::Diagnostics::Logging::Testing::RecordingLoggingService>();
    std::shared_ptr<PhoneHub> Hub = std::make_shared<PhoneHub>();
};

TEST_F(SignatureServiceTest, AddRemoveAndDefaultRaiseTheirEventsAndTheFileFollows)
{
    auto bank = Open();
    EXPECT_TRUE(bank->Signatures().isEmpty());
    QStringList events;
    // The select flag is formatted as a number, so true shows up as the 1 in "added s1 1".
    auto a = bank->SignatureAdded.Subscribe(
        [&](const auto& s, bool select) { events.append(QStringLiteral("added %1 %2").arg(s->Id).arg(select)); });
    auto r = bank->SignatureRemoved.Subscribe([&](const QString& id) { events.append(QStringLiteral("removed ") + id); });
    // Looks up the default while the event is being raised, so the entry also proves that the bank
    // had changed its default before telling anyone.
    auto d = bank->DefaultSignatureChanged.Subscribe([&] {
        events.append(QStringLiteral("default ") + (bank->DefaultSignature() ? bank->DefaultSignature()->Id : QStringLiteral("none")));
    });

    // The comma, ampersand and quotes in the company check that the file's text format escapes
    // what it stores. The tops of 10, 50 and 90 let the drawings be told apart after reading.
    Testing::WaitFor(bank->Add(Ink(QStringLiteral("s1"), QStringLiteral("Ada Quill"), QStringLiteral("Quill & Co, \"Ltd\""), 10)));
    Testing::WaitFor(bank->Add(Ink(QStringLiteral("s2"), QStringLiteral("Bo"), QString(), 50)));
    Testing::WaitFor(bank->Add(Ink(QStringLiteral("s3"), QString(), QString(), 90)));
    bank->SetDefault(QStringLiteral("s2"));
    bank->SetDefault(QStringLiteral("S2")); // ids are ordinal: nothing
    bank->SetDefault(QStringLiteral("s2")); // already the default: nothing
    Testing::WaitFor(bank->Remove(QStringLiteral("s2")));
    // Removing an unknown id still returns a task that ends; it just raises no event.
    Testing::WaitFor(bank->Remove(QStringLiteral("nobody")));
    // Eight calls give six events: S2, the repeated s2 and nobody add nothing, while removing the
    // default s2 gives two. The default is cleared first, so a listener to the removal no longer
    // finds the removed signature as default.
    EXPECT_EQ(events, (QStringList{QStringLiteral("added s1 1"), QStringLiteral("added s2 1"), QStringLiteral("added s3 1"),
                                   QStringLiteral("default s2"), QStringLiteral("default none"),
                                   QStringLiteral("removed s2")}));

    // A later run reads what this one wrote, in bank order, ink included.
    bank.reset();
    auto reopened = Open();
    const auto read = reopened->Signatures();
    ASSERT_EQ(read.size(), 2);
    // s2 was removed before the first bank closed, so index 0 is s1 and index 1 is s3.
    const auto expected = QList{Ink(QStringLiteral("s1"), QStringLiteral("Ada Quill"), QStringLiteral("Quill & Co, \"Ltd\""), 10),
                                Ink(QStringLiteral("s3"), QString(), QString(), 90)};
    for (int i = 0; i < 2; ++i) {
        EXPECT_EQ(read[i]->Id, expected[i]->Id);
        EXPECT_EQ(read[i]->Name, expected[i]->Name);
        EXPECT_EQ(read[i]->Company, expected[i]->Company);
        EXPECT_EQ(read[i]->CreatedDate, expected[i]->CreatedDate);
        // Stops the test here when ink is missing, since the lines below dereference both the path
        // and its data.
        ASSERT_TRUE(read[i]->Path && read[i]->Path->Data());
        EXPECT_EQ(read[i]->Path->Fill(), expected[i]->Path->Fill());
        const auto bounds = Shared::Canvas::Services::Geometry::PainterPathConversion::ToPainterPath(*read[i]->Path->Data()).boundingRect();
        // The top is 10 for i = 0 and 10 + 40 * 2 = 90 for i = 1: the tops were 40 apart, and the
        // one between them is gone.
        EXPECT_EQ(bounds, QRectF(10, 10 + 40 * 2 * i, 100, 25)) << "the drawing comes back upright, where it was";
    }
    // The only default ever set was s2, and its removal left none; adding a signature with select
    // does not set one.
    EXPECT_FALSE(reopened->DefaultSignature());
    EXPECT_FALSE(QFile::exists(BankPath(SignatureService::UnreadableSignaturesFile)));
    // Hidden files are listed too, so a leftover with a dot name would also fail the comparison.
    const QStringList left = QDir(Work()).entryList(QDir::Files | QDir::Hidden);
    EXPECT_EQ(left, QStringList{QString::fromLatin1(SignatureService::SignaturesFile)}) << "no temporary file stays";
}

// Each row puts its bytes in place of the bank file, opens a bank on them, then adds a signature
// to show that the bank can still be written.
TEST_F(SignatureServiceTest, ADamagedFileGivesWhatCanBeReadAndIsKeptAside)
{
    // Write is static and returns the bytes, so a sound file can be made without opening a bank.
    const QByteArray sound = SignatureService::Write({Ink(QStringLiteral("ok"), QStringLiteral("Ok"), QString(), 10)});
    QByteArray oneBad = sound;
    // Puts two unusable entries ahead of the sound one: an object without annotations and a bare
    // number. The search text must match the spacing Write produces; if that changes, nothing is
    // replaced, the file stays sound and the row fails on keptAside.
    oneBad.replace("\"signatures\": [", "\"signatures\": [ {\"id\": \"bad\", \"annotations\": []}, 7,");
    // An empty file counts as an empty bank, not as damage, so no copy is kept. The noise row
    // passes its length of 11 because its first byte is zero, which would otherwise end the string
    // at once.
    const struct { const char* name; QByteArray bytes; QStringList ids; bool keptAside; } rows[] = {
        {"not JSON", "{\"signatures\": [ {\"id\"", {}, true},
        {"the wrong kind", "[1, 2, 3]", {}, true},
        {"a list that is no list", "{\"signatures\": {\"id\": \"x\"}}", {}, true},
        {"binary noise", QByteArray("\x00\xff\xfe\x01garbage", 11), {}, true},
        {"one bad entry among sound ones", oneBad, {QStringLiteral("ok")}, true},
        {"an empty file", "", {}, false},
        {"a sound file", sound, {QStringLiteral("ok")}, false},
    };
    for (const auto& row : rows) {
        // The rows share one folder, so the copy from the row before must go first, or the
        // existence check would see that one.
        QFile::remove(BankPath(SignatureService::UnreadableSignaturesFile));
        // The file must be in place before Open, which loads it while initializing.
        Put(BankPath(), row.bytes);
        auto bank = Open();
        QStringList ids;
        for (const auto& s : bank->Signatures())
            ids.append(s->Id);
        EXPECT_EQ(ids, row.ids) << row.name;
        EXPECT_EQ(QFile::exists(BankPath(SignatureService::UnreadableSignaturesFile)), row.keptAside) << row.name;
        if (row.keptAside) {
            // The copy holds the original bytes in full, including the parts that could not be
            // read.
            EXPECT_EQ(Content(BankPath(SignatureService::UnreadableSignaturesFile)), row.bytes) << row.name;
        }

        // The next write replaces the damaged file with a sound one.
        Testing::WaitFor(bank->Add(Ink(QStringLiteral("new"), QStringLiteral("New"), QString(), 30)));
        // Reads the file straight from disk, so the check covers what was written and not what the
        // bank holds in memory.
        QStringList reread;
        for (const auto& s : SignatureService::Read(Content(BankPath())))
            reread.append(s->Id);
        // The signatures that could be read come first and the new one last; in the row with bad
        // entries that gives ok, new.
        EXPECT_EQ(reread, ids + QStringList{QStringLiteral("new")}) << row.name;
    }
}

TEST_F(SignatureServiceTest, ThePhoneAddressKeepsOneGroupIdForTheRun)
{
    auto bank = Open();
    const QString first = bank->GetWebSignatureUrl();
    // The pattern is anchored at both ends and escapes the dots, so nothing may follow the 32
    // lowercase hex digits of the id.
    EXPECT_TRUE(QRegularExpression(QStringLiteral("^https://sign\\.example\\.test/signature\\?groupId=[0-9a-f]{32}$"))
                    .match(first)
                    .hasMatch())
        << first.toStdString();
    EXPECT_EQ(bank->GetWebSignatureUrl(), first);
    // Listening comes before the next check, to show that starting does not replace the id already
    // shown in the address.
    Testing::WaitFor(bank->StartListenForWebSignature());
    EXPECT_TRUE(first.endsWith(bank->GroupId())) << "the listener joins the group the code shows";
    // The first bank is still alive here, so the id belongs to each bank object and is not shared
    // by the process.
    EXPECT_NE(Open()->GetWebSignatureUrl(), first) << "another run, another group";
    // Checked after listening has started, so what the bank logged while joining the group is
    // covered as well.
    for (const auto& entry : Logging->Entries)
        EXPECT_FALSE(entry.Line().contains(bank->GroupId())) << "the group id is not logged";
    EXPECT_TRUE(Open(QString())->GetWebSignatureUrl().isEmpty()) << "no web address, no phone signing";
}

} // namespace signature_service_test

namespace signature_service_test {

TEST_F(SignatureServiceTest, ListeningJoinsTheCodesGroupAndHandsOnWhatAPhoneDraws)
{
    auto bank = Open();
    const QString address = bank->GetWebSignatureUrl();
    QStringList received;
    auto arrived = bank->WebSignatureReceived.Subscribe([&](const auto& signature) {
        // Tests the signature, its path and the path data in turn, so an incomplete one is
        // recorded as nothing instead of crashing the handler.
        received.append(signature && signature->Path && signature->Path->Data() ? QStringLiteral("drawing")
                                                                                : QStringLiteral("nothing"));
    });
    Testing::WaitFor(bank->StartListenForWebSignature());
    ASSERT_EQ(Hub->Calls, QStringList{QStringLiteral("start ") + bank->GroupId()});
    EXPECT_TRUE(address.endsWith(QStringLiteral("groupId=") + bank->GroupId()));
    // Calling an empty function would throw, so the test ends here if the bank passed no callback.
    ASSERT_TRUE(Hub->Callback);

    // The phone's "ok" carries nothing; its drawing is the bank's web signature.
    Hub->Callback(std::nullopt);
    EXPECT_TRUE(received.isEmpty());
    EXPECT_EQ(bank->WebSignature(), nullptr);
    // Makes the phone's message with the app's own conversion to the cloud form. The full name
    // ::Kestrova::Signature is needed because the plain name means the bank's signature type in
    // this file.
    const auto drawn = UserSignatureExtensions::ToCloudDto(
        ::Kestrova::Signature(QStringLiteral("p"), QStringLiteral("Phone"),
                              std::make_shared<Shared::Document::Geometry::Elements::Path2D>(
                                  *Ink(QStringLiteral("p"), {}, {}, 10)->Path),
                              QDateTime::currentDateTime()));
    Hub->Callback(drawn.Annotations.first());
    EXPECT_EQ(received, QStringList{QStringLiteral("drawing")});
    ASSERT_NE(bank->WebSignature(), nullptr);

    bank->StopListenForWebSignature();
    // Skips the start entry. Both entries are there without a wait, because the hub's stop does
    // not suspend unless it is held.
    EXPECT_EQ(Hub->Calls.mid(1), (QStringList{QStringLiteral("stop"), QStringLiteral("stopped")}));
}

// Holds a stop open, asks for a new start meanwhile, and follows the order in which the hub hears
// of them.
TEST_F(SignatureServiceTest, AStartWaitsForTheStopBeforeIt)
{
    auto bank = Open();
    Testing::WaitFor(bank->StartListenForWebSignature());
    Hub->HoldStops = true;
    bank->StopListenForWebSignature();
    // Not waited for yet: the start cannot finish until Held is completed below, so a wait here
    // would block the test.
    auto starting = bank->StartListenForWebSignature();
    // The hub has heard no second start, so the bank is holding it back itself.
    EXPECT_EQ(Hub->Calls.mid(1), QStringList{QStringLiteral("stop")}) << "the stop still runs";
    Hub->Held.TrySetResult();
    Testing::WaitFor(std::move(starting));
    // The new start comes after "stopped" and uses the same group id, so an address already shown
    // stays valid.
    EXPECT_EQ(Hub->Calls.mid(1),
              (QStringList{QStringLiteral("stop"), QStringLiteral("stopped"), QStringLiteral("start ") + bank->GroupId()}));
}

} // namespace signature_service_test
