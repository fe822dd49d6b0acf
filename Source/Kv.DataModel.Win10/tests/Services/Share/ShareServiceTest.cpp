/*
 * Exercises ShareService end to end against fake command-line tools instead of the desktop's own.
 * The fixture writes shell scripts named xdg-email and xdg-mime into a temporary directory and
 * puts that directory first on PATH, so a share started by a test runs them. The fake xdg-email
 * appends its arguments to a file that the tests read back through Calls(), while two event
 * subscriptions collect the texts the service raises. A test that needs another outcome rewrites a
 * script before it calls Share.
 */
#include "Kv.DataModel.Win10/Services/Share/ShareService.h"

#include "Kv.DataModel.Win10/Services/Clipboard/ClipboardFacade.h"
#include "Kv.DataModel.Win10/Services/Share/ClipboardShareTarget.h"

#include "Kv.Shared.Diagnostics/ArgumentNullException.h"
#include "Kv.Shared.Services.UI/Storage/FileWrapper.h"
#include "Kv.Shared.Services/Localization/ILocalizationService.h"
#include "KvTesting/WaitFor.h"

#include <gtest/gtest.h>

#include <QClipboard>
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QMimeData>
#include <QTemporaryDir>
#include <QUrl>

namespace Kestrova::Services {
namespace share_service_test {

namespace {

using Kestrova::Testing::WaitFor;
using Shared::Services::Storage::FileWrapper;
using Shared::Services::Storage::StorageType;

// Prefixes the key, so an expected "text of UnableToShareFile" proves both which key was looked up
// and that LocalizeByKeyOrDefault was used: the raw variant would give the bare key.
class Texts final : public Shared::Services::Localization::ILocalizationService
{
public:
    QString LocalizeByKeyOrDefault(const QString& key, const QVariantList&) override { return "text of " + key; }
    QString LocalizeByKeyOrDefaultRaw(const QString& key, const QVariantList&) override { return key; }
    void SetLanguageOverride(const QString&) override {}
    QString GetLanguageOverride() override { return {}; }
    QStringList GetSupportedLanguageCodes() override { return {}; }
};

class ShareServiceTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(_root.isValid());
        QDir(_root.path()).mkpath(QStringLiteral("bin"));
        _oldPath = qgetenv("PATH");
        // The fake directory goes in front so that its scripts win over installed ones; the old
        // path stays behind it so other programs are still found.
        qputenv("PATH", _root.filePath(QStringLiteral("bin")).toUtf8() + ':' + _oldPath);
        FakeXdgEmail(0);
        FakeMailProgram(QStringLiteral("mail-client.desktop"));
        _connection.emplace(Service.ShareFailed.Subscribe([this](const QString& text) { Failures.push_back(text); }));
        _told.emplace(Service.ShareSucceeded.Subscribe([this](const QString& text) { Told.push_back(text); }));
    }
    void TearDown() override { qputenv("PATH", _oldPath); }

    // Records its arguments one a line, then exits with the code.
    void FakeXdgEmail(int exitCode) const
    {
        QFile script(_root.filePath(QStringLiteral("bin/xdg-email")));
        ASSERT_TRUE(script.open(QIODevice::WriteOnly | QIODevice::Truncate));
        // Appending with >> lets the calls of several shares in one test add up. Quoting "$@"
        // keeps an argument with spaces on one line, so "Quarterly report" is recorded as one
        // entry, not two.
        script.write("#!/bin/sh\nfor a in \"$@\"; do printf '%s\\n' \"$a\" >> \"" +
                     _root.filePath(QStringLiteral("calls")).toUtf8() + "\"; done\nexit " +
                     QByteArray::number(exitCode) + "\n");
        // Closing flushes the buffered text, which has to be on disk before the script is run.
        script.close();
        script.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    }
    // xdg-mime answering the query for "mailto:" with that program, or
    // with nothing when the desktop names none.
    void FakeMailProgram(const QString& desktopFile) const
    {
        QFile script(_root.filePath(QStringLiteral("bin/xdg-mime")));
        ASSERT_TRUE(script.open(QIODevice::WriteOnly | QIODevice::Truncate));
        // "$*" joins the arguments with spaces, so the three words of the expected query match
        // this one string. A different query prints nothing and exits with 1.
        script.write("#!/bin/sh\n[ \"$*\" = \"query default x-scheme-handler/mailto\" ] || exit 1\n");
        if (!desktopFile.isEmpty())
            script.write("echo " + desktopFile.toUtf8() + "\n");
        script.close();
        script.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    }
    QStringList Calls() const
    {
        QFile calls(_root.filePath(QStringLiteral("calls")));
        // The file first appears when the fake xdg-email runs with an argument, so failing to open
        // it means that nothing was sent.
        if (!calls.open(QIODevice::ReadOnly))
            return {};
        return QString::fromUtf8(calls.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    }
    std::shared_ptr<FileWrapper> Pdf(const QString& name) const
    {
        const QString path = _root.filePath(name);
        QFile file(path);
        // EXPECT rather than ASSERT, because ASSERT contains a plain return and does not compile
        // in a function that returns a value.
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("%PDF-1.7\n");
        // The file is still open here; leaving the function closes it and flushes the header line
        // before the caller can share it.
        return std::make_shared<FileWrapper>(path, StorageType::TempState);
    }

    // Mail is the sole target, so there is nothing to fall back on when xdg-email fails.
    ShareService Service{std::make_shared<Texts>(), {std::make_shared<XdgEmailShareTarget>()}};
    QStringList Failures;
    QStringList Told;

private:
    QTemporaryDir _root;
    QByteArray _oldPath;
    // Declared after Service and the two lists, so both connections are destroyed before the
    // events and the lists their handlers append to.
    std::optional<Shared::Types::Framework::EventConnection> _connection;
    std::optional<Shared::Types::Framework::EventConnection> _told;
};

TEST_F(ShareServiceTest, TheFileGoesToXdgEmailAsAnAttachment)
{
    const auto file = Pdf(QStringLiteral("Quarterly report.pdf"));

    WaitFor(Service.Share(file));

    // The subject is the file name without ".pdf", and the path arrives whole in spite of its
    // space.
    EXPECT_EQ(Calls(), QStringList({"--subject", "Quarterly report", "--attach", file->Path()}));
    EXPECT_TRUE(Failures.isEmpty());
    EXPECT_TRUE(Told.isEmpty()) << "the composer shows what became of the file";
}

TEST_F(ShareServiceTest, WithoutAMailProgramTheFileGoesOnTheClipboardAndTheUserIsTold)
{
    // xdg-email would open a web browser, which cannot take the file.
    FakeMailProgram(QString());
    ShareService service(std::make_shared<Texts>(),
                         {std::make_shared<XdgEmailShareTarget>(),
                          std::make_shared<ClipboardShareTarget>(std::make_shared<ClipboardFacade>())});
    QStringList told;
    auto connection = service.ShareSucceeded.Subscribe([&told](const QString& text) { told.push_back(text); });
    const auto file = Pdf(QStringLiteral("Minutes.pdf"));

    WaitFor(service.Share(file));

    EXPECT_TRUE(Calls().isEmpty());
    EXPECT_EQ(told, QStringList({"text of DocumentCopiedToClipboard"}));
    const QMimeData* copied = QGuiApplication::clipboard()->mimeData();
    ASSERT_NE(copied, nullptr);
    EXPECT_EQ(copied->urls(), QList<QUrl>({QUrl::fromLocalFile(file->Path())}));
}

TEST_F(ShareServiceTest, ASecondRequestFailsWithTheLocalizedText)
{
    WaitFor(Service.Share(Pdf(QStringLiteral("a.pdf"))));

    // The first share has finished by now, so its file is no longer handed out and this request
    // gets failure data.
    const ShareData again = Service.OnShareDataRequested();

    EXPECT_FALSE(again.Succeeded());
    EXPECT_EQ(again.FailureText, "text of UnableToShareFile");
    EXPECT_TRUE(again.FilePath.isEmpty());
}

TEST_F(ShareServiceTest, ATitleCannotBecomeAnOptionOrACommand)
{
    const auto file = Pdf(QStringLiteral("--utf8; touch owned.pdf"));

    WaitFor(Service.Share(file));

    // The leading dashes and the semicolon arrive inside a single entry after --subject. A shell
    // in between would have split the title at the semicolon.
    EXPECT_EQ(Calls(), QStringList({"--subject", "--utf8; touch owned", "--attach", file->Path()}));
}

TEST_F(ShareServiceTest, WhenNoComposerTakesTheFileTheUserIsTold)
{
    FakeXdgEmail(3);

    WaitFor(Service.Share(Pdf(QStringLiteral("a.pdf"))));

    EXPECT_EQ(Failures, QStringList({"text of UnableToShareFile"}));
    // The failed share leaves no file waiting for a later request either.
    EXPECT_FALSE(Service.OnShareDataRequested().Succeeded());
}

TEST_F(ShareServiceTest, SomethingThatIsNotAFileOnDiskIsIgnored)
{
    WaitFor(Service.Share(nullptr));

    EXPECT_TRUE(Calls().isEmpty());
    EXPECT_TRUE(Failures.isEmpty());
}

TEST(ShareService, NeedsTheLocalizationService)
{
    EXPECT_THROW(ShareService(nullptr, {}), Shared::Diagnostics::ArgumentNullException);
}

} // namespace

} // namespace share_service_test
} // namespace Kestrova::Services
