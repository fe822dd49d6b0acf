// The ticket's attachments: how many, how large, where they come from, the
// uploads and their cancelling, and the copies' folders afterwards.
#include "Kv.App/Services/Ticket/TicketDialog/TicketAttachmentFiles.h"
#include "Kv.App/Services/Ticket/TicketDialog/TicketAttachmentViewModel.h"
#include "Kv.App/Services/Ticket/TicketDialog/TicketDialogViewModel.h"

#include "Kv.DataModel/Services/Ticket/TicketData.h"

#include "KvTesting/TelemetryCollector.h"

#include "TicketDialogFakes.h"
#include "TicketFakes.h"
#include "TicketWaits.h"

#include <QFile>
#include <QFileInfo>

#include <gtest/gtest.h>

namespace TicketAttachmentsTest_file {

using namespace Kestrova;
using namespace Kestrova::Services;
using namespace Kestrova::Services::Ticket;
using namespace Kestrova::Services::Ticket::TicketDialog;
using namespace Kestrova::Services::Ticket::Testing;
using Kestrova::Testing::TelemetryCollector;

std::shared_ptr<Shared::Services::Storage::IFile> TicketFile(const QString& path)
{
    return std::make_shared<Shared::Services::Storage::FileWrapper>(path, Shared::Services::Storage::StorageType::External);
}

std::shared_ptr<TicketData> IssueData() { return std::make_shared<TicketData>(Enumerations::TicketDialogType::Issue); }

class TicketAttachmentsTest : public ::testing::Test
{
protected:
    QString HelpDesk() const { return collector.Address().chopped(1); }

    TelemetryCollector collector;
};

TEST_F(TicketAttachmentsTest, FiveAtMostFromAnySource)
{
    TicketDialogWorld world(HelpDesk());
    auto dialog = world.Dialog(IssueData());
    for (int i = 0; i < 4; ++i)
        dialog->AddAttachment(TicketFile(world.WriteFile(QStringLiteral("f%1.txt").arg(i), 10)));
    const QString fifth = world.WriteFile(QStringLiteral("fifth.txt"), 10);
    const QString sixth = world.WriteFile(QStringLiteral("sixth.txt"), 10);
    WaitTicket(dialog->AddDroppedFiles({fifth, sixth}));
    world.Files->Picked = TicketFile(world.WriteFile(QStringLiteral("picked.txt"), 10));
    WaitTicket(dialog->DoPickFileAsync());
    dialog->AddAttachment(nullptr);
    ASSERT_EQ(dialog->AttachmentElement().Count(), 5);
    EXPECT_TRUE(dialog->AttachmentElement()[4]->FileName().startsWith(QStringLiteral("fifth.txt - .txt at ")));
}

TEST_F(TicketAttachmentsTest, TheSizeLimitAndFoldersForPickedAndDroppedFiles)
{
    struct Case
    {
        qint64 Size;
        bool Accepted;
    };
    for (const Case c : {Case{19'999'999, true}, Case{20'000'000, false}, Case{0, true}}) {
        TicketDialogWorld world(HelpDesk());
        auto dropped = world.Dialog(IssueData());
        const QString path = world.WriteFile(QStringLiteral("big.bin"), c.Size);
        WaitTicket(dropped->AddDroppedFiles({path}));
        EXPECT_EQ(dropped->AttachmentElement().Count(), c.Accepted ? 1 : 0) << "dropped " << c.Size;

        auto picked = world.Dialog(IssueData());
        world.Files->Picked = TicketFile(path);
        WaitTicket(picked->DoPickFileAsync());
        EXPECT_EQ(picked->AttachmentElement().Count(), c.Accepted ? 1 : 0) << "picked " << c.Size;
        EXPECT_EQ(world.Files->Browsed.value(0), QStringList{QStringLiteral("*")});
    }
    TicketDialogWorld world(HelpDesk());
    auto dialog = world.Dialog(IssueData());
    world.WriteFile(QStringLiteral("folder/inside.txt"), 3);
    WaitTicket(dialog->AddDroppedFiles({world.Folder.filePath(QStringLiteral("folder"))}));
    EXPECT_EQ(dialog->AttachmentElement().Count(), 0);
    WaitTicket(dialog->DoPickFileAsync());
    EXPECT_EQ(dialog->AttachmentElement().Count(), 0);
}

TEST_F(TicketAttachmentsTest, TheUploadQuestionsAnswerDecidesWhatIsAttached)
{
    struct Case
    {
        bool WithDocument;
        bool CloudDocument;
        ManagedDialogResult Button;
        bool LogsPresent;
        QStringList Expected;
    };
    const QStringList logs{QStringLiteral("Log20260101.dat"), QStringLiteral("Log20260102.dat")};
    const QStringList zip{QStringLiteral("CachedData.zip")};
    const Case cases[] = {
        {true, true, ManagedDialogResult::OptionButton1, true, logs + zip},
        {true, true, ManagedDialogResult::OptionButton2, true, logs},
        {true, true, ManagedDialogResult::OptionButton3, true, {}},
        {true, false, ManagedDialogResult::OptionButton1, true, logs},
        {false, false, ManagedDialogResult::OptionButton1, true, logs},
        {false, false, ManagedDialogResult::OptionButton1, false, {}},
        {false, false, ManagedDialogResult::OptionButton2, true, {}},
        {false, false, ManagedDialogResult::Error, true, {}},
        {true, true, ManagedDialogResult::Error, true, {}},
    };
    for (const auto& c : cases) {
        TicketDialogWorld world(HelpDesk());
        if (c.LogsPresent) {
            world.WriteFile(QStringLiteral("local/v2/Logs/Log20260102.dat"), 20);
            world.WriteFile(QStringLiteral("local/v2/Logs/Log20260101.dat"), 10);
        }
        world.Repository->Files = {{QStringLiteral("meta.json"), QByteArrayLiteral("{}")},
                                   {QStringLiteral("page-1.json"), QByteArrayLiteral("[1]")}};
        auto host = std::make_shared<TicketHost>(QStringLiteral("Report"), c.CloudDocument, QStringLiteral("cloud-42"));
        auto dialog = world.Dialog(c.WithDocument ? std::make_shared<TicketData>(host) : IssueData());
        world.Dialogs->Managed.Answers = {c.Button};
        WaitTicket(dialog->Initialize());

        ASSERT_EQ(world.Dialogs->Managed.Asked.size(), 1);
        const auto& asked = world.Dialogs->Managed.Asked[0];
        EXPECT_EQ(asked.Labels.size(), c.WithDocument ? 3 : 2);
        EXPECT_EQ(asked.Width, 400);
        EXPECT_EQ(asked.Theme, ManagedDialogTheme::Default);
        QStringList names;
        for (int i = 0; i < dialog->AttachmentElement().Count(); ++i)
            names.append(dialog->AttachmentElement()[i]->File()->Name());
        EXPECT_EQ(names, c.Expected) << c.WithDocument << c.CloudDocument << static_cast<int>(c.Button) << c.LogsPresent;
        if (c.Expected.contains(QStringLiteral("CachedData.zip"))) {
            EXPECT_EQ(world.Repository->CopiedFor, QStringList{QStringLiteral("cloud-42")});
            QFile archive(dialog->AttachmentElement()[2]->File()->Path());
            ASSERT_TRUE(archive.open(QIODevice::ReadOnly));
            const QByteArray bytes = archive.readAll();
            EXPECT_TRUE(bytes.startsWith("PK"));
            EXPECT_TRUE(bytes.contains("meta.json") && bytes.contains("page-1.json"));
        } else {
            EXPECT_TRUE(world.Repository->CopiedFor.isEmpty());
        }
    }
}

TEST_F(TicketAttachmentsTest, ASuggestionNeverAsks)
{
    TicketDialogWorld world(HelpDesk(), HelpDesk());
    world.WriteFile(QStringLiteral("local/v2/Logs/Log.dat"), 10);
    auto dialog = world.Dialog(std::make_shared<TicketData>(Enumerations::TicketDialogType::Suggestion));
    WaitTicket(dialog->Initialize());
    EXPECT_TRUE(world.Dialogs->Managed.Asked.isEmpty());
    EXPECT_EQ(dialog->AttachmentElement().Count(), 0);
}

TEST_F(TicketAttachmentsTest, CopiesKeepTheNewestBytesAndTheTabsName)
{
    TicketDialogWorld world;
    const QString log = world.WriteFile(QStringLiteral("logs/Log.dat"), 20'000'005, 'z');
    const QStringList copies = WaitTicket(TicketAttachmentFiles::CopyLogs(QFileInfo(log).absolutePath(), world.TempFolder()));
    ASSERT_EQ(copies.size(), 1);
    QFile copy(copies[0]);
    ASSERT_TRUE(copy.open(QIODevice::ReadOnly));
    EXPECT_EQ(copy.size(), 20'000'000);
    copy.seek(copy.size() - 1);
    EXPECT_EQ(copy.read(1), QByteArrayLiteral("z"));
    EXPECT_EQ(QFileInfo(copies[0]).dir().dirName().size(), 32);

    const QString working = world.WriteFile(QStringLiteral("scratch/working.pdf"), 7, 'p');
    struct Case
    {
        const char* Tab;
        const char* Expected;
    };
    for (const Case c : {Case{"Quarterly report", "Quarterly report.pdf"}, Case{"../../etc/x", ".._.._etc_x.pdf"},
                         Case{"  ", "Document.pdf"}, Case{"Report.PDF", "Report.PDF"}}) {
        const QString made = WaitTicket(TicketAttachmentFiles::CopyDocument(working, world.TempFolder(), QString::fromUtf8(c.Tab)));
        EXPECT_EQ(QFileInfo(made).fileName(), QString::fromUtf8(c.Expected));
        EXPECT_TRUE(QFileInfo(made).absoluteFilePath().startsWith(QFileInfo(world.TempFolder()).absoluteFilePath() + QLatin1Char('/')));
        EXPECT_EQ(QFileInfo(made).size(), 7);
    }
}

TEST_F(TicketAttachmentsTest, TheDisplayNameReadsTheHourOfTheDaysHalf)
{
    struct Case
    {
        int Hour;
        int Minute;
        const char* Expected;
    };
    for (const Case c : {Case{14, 5, "a.pdf - .pdf at 2:05 pm"}, Case{0, 5, "a.pdf - .pdf at 12:05 am"},
                         Case{12, 0, "a.pdf - .pdf at 12:00 pm"}, Case{9, 30, "a.pdf - .pdf at 9:30 am"}}) {
        EXPECT_EQ(TicketAttachmentViewModel::DisplayName(QStringLiteral("a.pdf"), QStringLiteral(".pdf"),
                                                         QDateTime(QDate(2026, 1, 2), QTime(c.Hour, c.Minute))),
                  QString::fromUtf8(c.Expected));
    }
}

TEST_F(TicketAttachmentsTest, AnUploadKeepsItsTokenOrFails)
{
    struct Case
    {
        TelemetryCollector::Reply Reply;
        AttachmentState State;
        QString Token;
    };
    const Case cases[] = {
        {{200, QByteArrayLiteral(R"({"upload":{"token":"tok-9"}})")}, AttachmentState::UploadCompleted, QStringLiteral("tok-9")},
        {{500, QByteArrayLiteral("no")}, AttachmentState::UploadFailed, QString()},
        {{200, QByteArrayLiteral("not json")}, AttachmentState::UploadFailed, QString()},
    };
    for (const auto& c : cases) {
        collector.Script({c.Reply});
        TicketDialogWorld world(HelpDesk());
        auto dialog = world.Dialog(IssueData());
        dialog->SetIsTermAcknowledged(true);
        dialog->AddAttachment(TicketFile(world.WriteFile(QStringLiteral("a b.txt"), 1000)));
        auto attachment = dialog->AttachmentElement()[0];
        QList<int> progress;
        auto watch = attachment->PropertyChanged.Subscribe([&](const QString& name) {
            if (name == QLatin1String("Progress"))
                progress.append(attachment->Progress());
        });
        attachment->DoFileUpload();
        EXPECT_EQ(attachment->State(), AttachmentState::Uploading);
        ASSERT_TRUE(TicketUntil([&] { return !attachment->IsUploadRunning(); }));
        EXPECT_EQ(attachment->State(), c.State);
        EXPECT_EQ(attachment->GetToken(), c.Token);
        if (c.State == AttachmentState::UploadCompleted) {
            EXPECT_TRUE(progress.contains(90));
        }
        EXPECT_EQ(dialog->AttachmentElement().Count(), 1);
    }
}

TEST_F(TicketAttachmentsTest, CancellingOrRemovingTakesItOutAtOnceAndStopsTheUpload)
{
    collector.SetDefault({200, {}, std::chrono::milliseconds(0), true});
    for (const bool cancel : {true, false}) {
        TicketDialogWorld world(HelpDesk());
        auto dialog = world.Dialog(IssueData());
        dialog->SetIsTermAcknowledged(true);
        dialog->AddAttachment(TicketFile(world.WriteFile(QStringLiteral("held.txt"), 100)));
        auto attachment = dialog->AttachmentElement()[0];
        const auto before = collector.Requests().size();
        attachment->DoFileUpload();
        ASSERT_TRUE(TicketUntil([&] { return collector.Requests().size() > before; }));
        if (cancel)
            attachment->CommandCancelUpload.Execute({});
        else
            attachment->CommandRemoveAttachment.Execute({});
        EXPECT_EQ(dialog->AttachmentElement().Count(), 0);
        ASSERT_TRUE(TicketUntil([&] { return !attachment->IsUploadRunning(); }));
        EXPECT_EQ(attachment->State(), AttachmentState::UploadFailed);
        EXPECT_TRUE(attachment->GetToken().isEmpty());
    }
}

TEST_F(TicketAttachmentsTest, TheCopiesAreDeletedOnceTheUploadsHaveEnded)
{
    collector.SetDefault({200, {}, std::chrono::milliseconds(0), true});
    TicketDialogWorld world(HelpDesk());
    world.WriteFile(QStringLiteral("local/v2/Logs/Log.dat"), 10);
    auto dialog = world.Dialog(IssueData());
    world.Dialogs->Managed.Answers = {ManagedDialogResult::OptionButton1};
    WaitTicket(dialog->Initialize());
    ASSERT_EQ(dialog->AttachmentElement().Count(), 1);
    ASSERT_EQ(world.TempEntries().size(), 1);
    auto attachment = dialog->AttachmentElement()[0];
    attachment->DoFileUpload();
    dialog->SetIsTermAcknowledged(true);
    ASSERT_TRUE(TicketUntil([&] { return collector.Requests().size() == 1; }));

    // Closing stops the held upload; the copy goes once it has ended.
    dialog->CommandClose.Execute({});
    ASSERT_TRUE(TicketUntil([&] { return !attachment->IsUploadRunning(); }));
    WaitTicket(dialog->CleanedUp());
    EXPECT_TRUE(world.TempEntries().isEmpty()) << world.TempEntries().join(QLatin1Char(' ')).toStdString();
    EXPECT_TRUE(dialog->TemporaryFolders().isEmpty());
}

TEST_F(TicketAttachmentsTest, NothingIsUploadedBeforeTheConsentBoxIsTicked)
{
    collector.SetDefault({200, QByteArrayLiteral(R"({"upload":{"token":"tok-c"}})")});
    struct Case
    {
        const char* What;
        bool Consent;
        bool CloseFirst;
        std::size_t Uploads;
    };
    const Case cases[] = {
        {"closed without consent", false, true, 0},
        {"consent after the file was listed", true, false, 1},
        {"consent, then a close", true, true, 0},
    };
    for (const auto& c : cases) {
        const auto before = collector.Requests().size();
        TicketDialogWorld world(HelpDesk());
        world.WriteFile(QStringLiteral("local/v2/Logs/Log.dat"), 10);
        auto dialog = world.Dialog(IssueData());
        world.Dialogs->Managed.Answers = {ManagedDialogResult::OptionButton1};
        WaitTicket(dialog->Initialize());
        ASSERT_EQ(dialog->AttachmentElement().Count(), 1) << c.What;
        auto attachment = dialog->AttachmentElement()[0];
        // What the attachment's control does once it is shown.
        attachment->DoFileUpload();
        EXPECT_EQ(attachment->State(), AttachmentState::WaitingForConsent) << c.What;
        EXPECT_FALSE(attachment->IsUploadRunning()) << c.What;
        if (c.CloseFirst)
            dialog->CommandClose.Execute({});
        if (c.Consent)
            dialog->SetIsTermAcknowledged(true);
        // An upload starts at once or not at all.
        EXPECT_EQ(attachment->IsUploadRunning(), c.Uploads > 0) << c.What;
        if (c.Uploads)
            ASSERT_TRUE(TicketUntil([&] { return !attachment->GetToken().isEmpty(); })) << c.What;
        else
            EXPECT_EQ(attachment->State(), AttachmentState::WaitingForConsent) << c.What;
        EXPECT_EQ(collector.Requests().size() - before, c.Uploads) << c.What;
    }
}

TEST_F(TicketAttachmentsTest, ASubmitRightAfterConsentWaitsForTheFilesTokens)
{
    collector.Script({{200, QByteArrayLiteral(R"({"upload":{"token":"tok-late"}})"), std::chrono::milliseconds(400), false},
                      {201, QByteArrayLiteral("{}")}});
    TicketDialogWorld world(HelpDesk());
    auto dialog = world.Dialog(IssueData());
    dialog->Ticket()->SetComments(QStringLiteral("It broke"));
    dialog->Ticket()->SetCategory(QStringLiteral("Documents"));
    dialog->AddAttachment(TicketFile(world.WriteFile(QStringLiteral("late.txt"), 100)));
    dialog->AttachmentElement()[0]->DoFileUpload();
    dialog->SetIsTermAcknowledged(true);
    WaitTicket(dialog->DoSubmit());
    ASSERT_EQ(collector.Requests().size(), 2u);
    EXPECT_EQ(collector.Requests()[0].Target.left(21), QByteArrayLiteral("/api/v2/uploads.json?"));
    EXPECT_EQ(collector.Requests()[1].Target, QByteArrayLiteral("/api/v2/requests.json"));
    EXPECT_TRUE(collector.Requests()[1].Body.contains("tok-late"));
}

} // namespace TicketAttachmentsTest_file
