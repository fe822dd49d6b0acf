// XFDF import and export, flatten and clear from the workspace: what is
// asked, what is refused, what is recorded, and a real document's round trip.
#include "Views/Workspace/WorkspaceCommandFakes.h"

#include "Kv.Shared.Canvas.Model/Data/Scratch/DocumentScratch.h"
#include "Kv.Shared.Document.PdfTron/Services/PdfFileService.h"
#include "Kv.Shared.Document/IDocument.h"
#include "Kv.Shared.Document/IPage.h"
#include "Kv.Shared.Services.UI/Storage/DirectoryWrapper.h"

#include "KvTesting/Pdf/PdfTestFiles.h"
#include "KvTesting/SharedTaskWait.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QProcess>

#include <gtest/gtest.h>

namespace Kestrova::Views::Workspace::Testing {
namespace {

using Kestrova::Testing::WaitFor;
using Shared::Services::Storage::FileWrapper;
using Shared::Services::Storage::StorageType;

// Spins the event loop a fixed five times, because handling one posted event can post another that
// a single pass may not deliver.
void Drain()
{
    for (int i = 0; i < 5; ++i)
        QCoreApplication::processEvents();
}

// Rethrows the stored exception to recover its type, then calls itself on each wrapper's inner
// exception until a wrapper has none or a plain std::exception is met. A wrapper "A" around a
// wrapper "B" with nothing inside gives "B". The pointer must not be null, since rethrowing a null
// one is undefined.
QString InnermostMessage(const std::exception_ptr& error)
{
    try {
        std::rethrow_exception(error);
    } catch (const Shared::Diagnostics::Exception& wrapped) {
        if (wrapped.InnerException())
            return InnermostMessage(wrapped.InnerException());
        return wrapped.Message();
    } catch (const std::exception& other) {
        return QString::fromUtf8(other.what());
    }
}

class WorkspaceAnnotationCommandsTest : public ::testing::Test
{
protected:
    // Commands get their services before Activate runs, and the window starts from the fakes'
    // defaults: no picked file and dialogs that answer yes. The folder name carries a fresh UUID,
    // so tests that run side by side or leave files behind never share a path.
    void SetUp() override
    {
        viewModel = w.MakeViewModel();
        viewModel->SetCommandServices(commands.Services());
        WaitFor(viewModel->Activate());
        folder = QString::fromStdString(::testing::TempDir()) + QStringLiteral("/workspace-annots-") +
                 QUuid::createUuid().toString(QUuid::WithoutBraces);
        QDir().mkpath(folder);
    }
    // The order matters: the view model goes first, then the events already queued are delivered,
    // and only then are the files removed that late work might still touch.
    void TearDown() override
    {
        viewModel.reset();
        Drain();
        QDir(folder).removeRecursively();
    }

    // Opens a tab on a fake document. The commands under test find it again through the host's
    // DocId.
    HostPtr Tab(const QString& name) { return w.hosts->CreateWithDocument(w.docs.Make(name)); }
    // Makes a wrapper for a path in the test's folder and creates the file on disk only when bytes
    // are passed. Save targets leave the bytes out, so a test can tell from the file's existence
    // whether a command wrote to it.
    std::shared_ptr<FileWrapper> FileAt(const QString& name, const QByteArray& bytes = {})
    {
        const QString path = folder + u'/' + name;
        // Null and empty differ here: the default argument is null and creates nothing, while an
        // empty but non-null array would still create an empty file. The QFile closes at the end
        // of this block, so the content is on disk before the wrapper is handed out.
        if (!bytes.isNull()) {
            QFile out(path);
            // EXPECT rather than ASSERT, because a fatal assertion returns void and this method
            // returns a value.
            EXPECT_TRUE(out.open(QIODevice::WriteOnly));
            out.write(bytes);
        }
        return std::make_shared<FileWrapper>(path, StorageType::External);
    }

    WorkspaceWindow w;
    CommandServiceFakes commands;
    std::shared_ptr<WorkspaceViewModel> viewModel;
    QString folder;
};

TEST_F(WorkspaceAnnotationCommandsTest, RefusalsChangeNothingAndRecordNothing)
{
    auto host = Tab(QStringLiteral("Refused"));
    const QUuid id = host->DocId();

    // Pickers left without a file.
    WaitFor(viewModel->ImportXfdf(id));
    WaitFor(viewModel->ExportXfdf(id));
    // Size is asserted before each index below, so a command that never reached its picker fails
    // the test instead of reading past the end of the list.
    ASSERT_EQ(w.fileSystem->FileFilters.size(), 1);
    EXPECT_EQ(w.fileSystem->FileFilters[0], QStringList{".xfdf"});
    ASSERT_EQ(w.fileSystem->SaveChoices.size(), 1);
    ASSERT_EQ(w.fileSystem->SaveChoices[0].size(), 1);
    EXPECT_EQ(w.fileSystem->SaveChoices[0][0].first, "XFDF Document");
    EXPECT_EQ(w.fileSystem->SaveChoices[0][0].second, QStringList{".xfdf"});

    // Confirmations answered no, with the texts they ask.
    commands.dialogs->Answer = false;
    WaitFor(viewModel->FlattenAnnots(id));
    WaitFor(viewModel->ClearAnnots(id));
    // The texts are localization keys, because KeyLocalization returns each key unchanged. Flatten
    // asks through the yes/no dialog and leaves two strings; clear uses the two-button dialog and
    // leaves four, the button captions last.
    const QList<QStringList> asked{
        {"DoYouWantToFlattenAllAnnotations", "FlattenAnnotationsWarning"},
        {"AreYouSureYouWantToClearAllAnnotations", "AnnotationsWillNoLongerExistOnThisDocument", "ClearAll", "Cancel"},
    };
    EXPECT_EQ(commands.dialogs->Asked, asked);
    EXPECT_TRUE(commands.analytics->Events.isEmpty());
}

// Flatten checks the read-only flag before it opens its dialog, while clear asks first. The fake
// document has no pages, so this test covers only the questions; that the annotations survive a
// confirmed clear is checked on a real document in the round-trip tests.
TEST_F(WorkspaceAnnotationCommandsTest, AReadOnlyDocumentIsNotAskedAboutFlattenButIsAboutClear)
{
    auto host = Tab(QStringLiteral("Read only"));
    host->Doc()->SetIsReadOnly(true);
    WaitFor(viewModel->FlattenAnnots(host->DocId()));
    EXPECT_TRUE(commands.dialogs->Asked.isEmpty()) << "flatten asks nothing";
    // The clear leaves the refusal to the document's gated editor.
    WaitFor(viewModel->ClearAnnots(host->DocId()));
    // One entry in total, so the flatten above added none.
    ASSERT_EQ(commands.dialogs->Asked.size(), 1);
    EXPECT_EQ(commands.dialogs->Asked[0].value(0), QStringLiteral("AreYouSureYouWantToClearAllAnnotations"));
}

TEST_F(WorkspaceAnnotationCommandsTest, ADocumentWithoutPagesIsNotCleared)
{
    // The fake documents have no PDF behind them: no pages.
    auto host = Tab(QStringLiteral("Empty"));
    // Guards the premise: if the fakes ever gained pages, the test would no longer reach the case
    // it is named for.
    ASSERT_EQ(host->Doc()->PageCount().Value(), 0u);
    WaitFor(viewModel->ClearAnnots(host->DocId()));
    // The dialog answers yes by default, so the clear was confirmed and stopped only afterwards,
    // at the missing pages.
    EXPECT_EQ(commands.dialogs->Asked.size(), 1);
    EXPECT_TRUE(commands.analytics->Events.isEmpty()) << "nothing was cleared";
}

// Holds each command at its question, closes the document under it, then lets the answer through.
// The command must look the document up again after the wait and end without an exception, a file
// or an event.
TEST_F(WorkspaceAnnotationCommandsTest, ADocumentClosedWhileAskedEndsQuietly)
{
    const struct
    {
        const char* name;
        // Selects the gate that holds the command: the file picker's for import and export, the
        // dialog's for flatten and clear.
        bool picker;
        std::function<SharedTask<void>(WorkspaceViewModel&, QUuid)> run;
    } cases[] = {
        {"import", true, [](auto& vm, QUuid id) { return vm.ImportXfdf(id); }},
        {"export", true, [](auto& vm, QUuid id) { return vm.ExportXfdf(id); }},
        {"flatten", false, [](auto& vm, QUuid id) { return vm.FlattenAnnots(id); }},
        {"clear", false, [](auto& vm, QUuid id) { return vm.ClearAnnots(id); }},
    };
    for (const auto& row : cases) {
        SCOPED_TRACE(row.name);
        auto host = Tab(QString::fromLatin1(row.name));
        // Both pickers get a usable file, so once the gate opens the command cannot stop for lack
        // of a choice and has to notice the closed document.
        w.fileSystem->PickedFile = FileAt(QStringLiteral("in.xfdf"), "<xfdf/>");
        w.fileSystem->SaveTarget = FileAt(QStringLiteral("out.xfdf"));
        // The gate must exist before the command starts, since the fakes look for it when they are
        // called. Each row gets a new one because a completion source can be completed only once.
        if (row.picker)
            w.fileSystem->PickerGate.emplace();
        else
            commands.dialogs->Gate.emplace();
        // Returns while the command is still waiting at the gate, which leaves room to close the
        // host before the answer arrives.
        auto running = row.run(*viewModel, host->DocId());
        WaitFor(viewModel->DoCloseDocumentHostWithoutSavePromptTask(host));
        if (row.picker)
            w.fileSystem->PickerGate->TrySetResult();
        else
            commands.dialogs->Gate->TrySetResult();
        EXPECT_NO_THROW(WaitFor(running));
        // Cleared only after the command has finished, because until then its coroutine may still
        // be using the gate's task. An empty gate also lets the next row's other service answer at
        // once.
        w.fileSystem->PickerGate.reset();
        commands.dialogs->Gate.reset();
    }
    EXPECT_FALSE(QFile::exists(folder + QStringLiteral("/out.xfdf")));
    // The closes report themselves; the commands report nothing.
    auto events = commands.analytics->Events;
    events.removeAll(QStringLiteral("Save and Close Document"));
    EXPECT_TRUE(events.isEmpty()) << events.join(u',').toStdString();
}

// An id that belongs to no host makes each command fail at its lookup. The outer exception carries
// the command's own message and the inner one keeps the cause, so both layers are checked.
TEST_F(WorkspaceAnnotationCommandsTest, FailuresAreWrappedWithTheirMessages)
{
    const QUuid unknown = QUuid::createUuid();
    const struct
    {
        const char* message;
        std::function<SharedTask<void>()> run;
    } cases[] = {
        {"Failed to ImportXfdf into the current document", [&] { return viewModel->ImportXfdf(unknown); }},
        {"Failed to ExportXfdf from the current document", [&] { return viewModel->ExportXfdf(unknown); }},
        {"Failed to flatten annotations on the current document", [&] { return viewModel->FlattenAnnots(unknown); }},
        {"Failed to clear annotations on the current document", [&] { return viewModel->ClearAnnots(unknown); }},
    };
    for (const auto& row : cases) {
        try {
            WaitFor(row.run());
            // Reached only if the command did not throw. It records a failure and the loop goes
            // on, so the remaining rows still run.
            ADD_FAILURE() << row.message;
        } catch (const Shared::Diagnostics::Exception& error) {
            EXPECT_EQ(error.Message(), QString::fromLatin1(row.message));
            // Rethrowing is the way to test the type behind an exception_ptr; it cannot be
            // inspected directly.
            EXPECT_THROW(std::rethrow_exception(error.InnerException()), DocumentHostNotFoundException);
        }
    }
    EXPECT_TRUE(w.fileSystem->FileFilters.isEmpty()) << "no picker for a document that is not there";
    EXPECT_TRUE(commands.dialogs->Asked.isEmpty());
}

TEST_F(WorkspaceAnnotationCommandsTest, AnXfdfFileAboveTheCapIsRefusedUnread)
{
    auto host = Tab(QStringLiteral("Big"));
    auto big = FileAt(QStringLiteral("big.xfdf"), "<xfdf/>");
    // Grows the small file to one byte over the limit, the smallest size that must be refused,
    // without building the content in memory.
    ASSERT_TRUE(QFile::resize(big->Path(), static_cast<qint64>(WorkspaceViewModel::MaxXfdfFileBytes) + 1));
    w.fileSystem->PickedFile = big;
    try {
        WaitFor(viewModel->ImportXfdf(host->DocId()));
        ADD_FAILURE() << "imported";
    } catch (const Shared::Diagnostics::Exception& error) {
        // Import wraps its errors, so the reason for the refusal has to be dug out from under the
        // general import message.
        EXPECT_EQ(InnermostMessage(error.InnerException()), "The XFDF file is too large.");
    }
    EXPECT_TRUE(commands.analytics->Events.isEmpty());
}

// A real document with annotations over text.
class WorkspaceAnnotationRoundTripTest : public WorkspaceAnnotationCommandsTest
{
protected:
    // Builds a ContextDoc over a private copy of the corpus file, so the tests can edit and save
    // without touching the original. The user file and the scratch directory sit in separate
    // subfolders of the test's folder, which the base TearDown removes.
    void SetUp() override
    {
        WorkspaceAnnotationCommandsTest::SetUp();
        const auto corpus = kit_test::corpus_dir();
        const QString source =
            QString::fromStdString((corpus / "annots" / "pdfjs__annotation-strikeout.pdf").string());
        // Skipping here returns from SetUp with doc and host still null. The test body is then not
        // run, but TearDown is.
        if (corpus.empty() || !QFile::exists(source))
            GTEST_SKIP() << "corpus not found";
        QDir().mkpath(folder + QStringLiteral("/user"));
        QDir().mkpath(folder + QStringLiteral("/scratch"));
        ASSERT_TRUE(QFile::copy(source, folder + QStringLiteral("/user/Struck.pdf")));
        auto stub = Services::ContextDocs::Stub(QStringLiteral("Struck"));
        auto userFile = Shared::Canvas::Model::Data::Storage::UserPdfFile::Create(
            std::make_shared<FileWrapper>(folder + QStringLiteral("/user/Struck.pdf"), StorageType::External),
            stub.SourceFileAccessToken);
        auto pdf = std::make_shared<Kestrova::Services::PdfTron::PdfFileService>();
        // The document receives factories rather than finished objects. The scratch factory holds
        // the PDF service by shared pointer, while the editor factory captures the fixture itself
        // to reach author, so the fixture has to outlive the document.
        doc = std::make_shared<ContextDoc>(
            stub, userFile, std::make_shared<Services::NoOnlineDocuments>(),
            [pdf](std::shared_ptr<Shared::Services::Storage::IDirectory> directory) {
                return std::make_shared<Shared::Canvas::Model::Data::Scratch::DocumentScratch>(directory, pdf);
            },
            [this](Shared::Canvas::Model::Data::ContextDoc::IDataEditorDelegate& editorDelegate, bool unsaved) {
                return std::make_unique<Shared::Canvas::Model::Data::ContextDoc::DataEditor>(editorDelegate, unsaved,
                                                                                             author);
            });
        // The scratch directory has to be in place before the PDF is made ready, and the host is
        // created last, so the workspace first sees the document fully loaded.
        WaitFor(doc->InitializeScratchDirectoryAsync(std::make_shared<Shared::Services::Storage::DirectoryWrapper>(
            folder + QStringLiteral("/scratch"), StorageType::LocalState)));
        WaitFor(doc->EnsurePdfDocIsReady());
        ASSERT_NE(doc->Document(), nullptr);
        doc->SetDisplayName(stub.DisplayName);
        host = w.hosts->CreateWithDocument(doc);
    }
    void TearDown() override
    {
        // Null after a skipped or failed SetUp. Otherwise pending saves must end first, because
        // the base TearDown deletes the folder they write to.
        if (doc)
            WaitFor(doc->WaitForOutstandingSaves());
        host.reset();
        doc.reset();
        WorkspaceAnnotationCommandsTest::TearDown();
    }

    // Adds up the annotations of every page. Page numbers start at 1 and include PageCount itself,
    // so a two-page document reads pages 1 and 2.
    int Annotations() const
    {
        int count = 0;
        for (std::uint32_t page = 1; page <= doc->Document()->PageCount(); ++page)
            count += static_cast<int>(doc->Document()->GetPage(page)->GetAllAnnotations().size());
        return count;
    }

    // Declared before doc, whose editor factory reads it. Members are destroyed in reverse order,
    // so it is still alive when doc goes.
    Services::AuthorSettings author;
    std::shared_ptr<ContextDoc> doc;
    HostPtr host;
};

// Follows one count through the whole cycle: the original number, 0 after the clear, the original
// after undo, 0 after redo, and the original again once the exported file is imported.
TEST_F(WorkspaceAnnotationRoundTripTest, ExportClearImportGivesTheAnnotationsBack)
{
    const int original = Annotations();
    // With no annotations at the start, every later comparison would hold trivially.
    ASSERT_GT(original, 0);

    w.fileSystem->SaveTarget = FileAt(QStringLiteral("Struck.xfdf"));
    WaitFor(viewModel->ExportXfdf(host->DocId()));
    const QString exported = WaitFor(w.fileSystem->SaveTarget->ReadText());
    EXPECT_TRUE(exported.contains(QStringLiteral("<xfdf"))) << exported.left(200).toStdString();

    WaitFor(viewModel->ClearAnnots(host->DocId()));
    EXPECT_EQ(Annotations(), 0);
    EXPECT_TRUE(doc->DataEditor().CanUndo()) << "clearing is one undoable command";

    // The import goes to the document; the history keeps only the clear.
    doc->DataEditor().Undo();
    EXPECT_EQ(Annotations(), original);
    // Clears again through the history, so the import starts from an empty document and the
    // restored count can come only from the file.
    doc->DataEditor().Redo();
    EXPECT_EQ(Annotations(), 0);
    // Taken just before the import, to show that the import leaves the redo side of the history as
    // it was.
    const bool couldRedo = doc->DataEditor().CanRedo();
    w.fileSystem->PickedFile = w.fileSystem->SaveTarget;
    WaitFor(viewModel->ImportXfdf(host->DocId()));
    EXPECT_EQ(Annotations(), original);
    EXPECT_TRUE(doc->DataEditor().CanUndo()) << "the clear is still there to undo";
    EXPECT_EQ(doc->DataEditor().CanRedo(), couldRedo);

    // Undo and redo add no events; only the three workspace commands report, in the order they
    // ran.
    EXPECT_EQ(commands.analytics->Events,
              (QStringList{"Export XFDF", "Clear Document Annotations", "Import XFDF"}));
}

// The dialog says yes here, so the refusal happens after the confirmation. The empty undo history
// shows that no command was recorded, not merely that its effect was reversed.
TEST_F(WorkspaceAnnotationRoundTripTest, AClearConfirmedOnAReadOnlyDocumentIsRefusedByItsEditor)
{
    const int original = Annotations();
    ASSERT_GT(original, 0);
    doc->SetIsReadOnly(true);
    WaitFor(viewModel->ClearAnnots(host->DocId()));
    EXPECT_EQ(commands.dialogs->Asked.size(), 1);
    EXPECT_EQ(Annotations(), original) << "the gated editor kept every annotation";
    EXPECT_FALSE(doc->DataEditor().CanUndo());
}

TEST_F(WorkspaceAnnotationRoundTripTest, MalformedXfdfFailsAndChangesNothing)
{
    const int original = Annotations();
    // The text breaks off inside an attribute, so the file is well under the size limit and fails
    // in parsing instead.
    w.fileSystem->PickedFile = FileAt(QStringLiteral("bad.xfdf"), "<xfdf><annots><strikeout page=");
    try {
        WaitFor(viewModel->ImportXfdf(host->DocId()));
        ADD_FAILURE() << "imported";
    } catch (const Shared::Diagnostics::Exception& error) {
        EXPECT_EQ(error.Message(), "Failed to ImportXfdf into the current document");
        EXPECT_EQ(InnermostMessage(error.InnerException()), "Invalid XFDF.");
    }
    EXPECT_EQ(Annotations(), original);
    EXPECT_TRUE(commands.analytics->Events.isEmpty());
}

// Counting annotations alone would also pass if the page content were lost, so the flattened
// document is saved and its text is extracted by a separate program.
TEST_F(WorkspaceAnnotationRoundTripTest, FlattenLeavesNoAnnotationAndKeepsTheText)
{
    ASSERT_GT(Annotations(), 0);
    WaitFor(viewModel->FlattenAnnots(host->DocId()));
    EXPECT_EQ(Annotations(), 0);
    EXPECT_EQ(commands.analytics->Events, QStringList{"Flatten Document Annotations"});

    // Only a path so far; the save below creates the file.
    auto copy = FileAt(QStringLiteral("Flat.pdf"));
    WaitFor(doc->SaveScratchAndCopyTo(copy));
    QProcess text;
    // The dash makes pdftotext write to standard output, where the test can read it.
    text.start(QStringLiteral("pdftotext"), {copy->Path(), QStringLiteral("-")});
    // Allows 30 seconds. It is also false when the program could not be started, so pdftotext must
    // be installed for this test to pass.
    ASSERT_TRUE(text.waitForFinished(30000));
    EXPECT_TRUE(QString::fromUtf8(text.readAllStandardOutput()).contains(QStringLiteral("Lorem ipsum")));
}

} // namespace
} // namespace Kestrova::Views::Workspace::Testing
