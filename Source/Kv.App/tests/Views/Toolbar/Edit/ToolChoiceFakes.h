/*
 * Provides scripted services, shared row tables and a fixture for tests of the toolbar's edit
 * panels. The logging fakes append to a QStringList they do not own, so the order of calls across
 * several services can be compared as one list. Loading is held back by a completion source in the
 * library and in the bank, and showing a modal by another one, until the test completes it.
 * Requests such as Add and Remove are only written down. A test changes the contents itself with
 * Fill and Drop, and Drop also raises the removal event.
 */
#pragma once

// Fake services of the signature and saved-markup editors: a library and a
// bank whose loads the test releases, a modal whose closing the test
// decides, sign-in, downloads and a cloud state, all recording what they were
// asked in one shared log.
#include "KvTesting/Cloud/CloudStateStub.h"
#include "Views/Toolbar/ToolbarTestFixture.h"

#include "Kv.App/Services/Contracts/IMarkupLibraryService.h"
#include "Kv.App/Services/ILoginService.h"
#include "Kv.App/Services/Modal/IModalService.h"
#include "Kv.App/Services/Signatures/ISignatureService.h"
#include "Kv.App/Views/Parts/Dialogs/Signature/CreateSignatureSelectionViewModel.h"

#include "Kv.Cloud/Services/IDownloadService.h"
#include "Kv.DataModel/AppData/User/AppUserState.h"

#include "Kv.Shared.Canvas/Services/Geometry/PainterPathConversion.h"
#include "Kv.Shared.Diagnostics/UIThreadRegistry.h"
#include "Kv.Shared.Types/Async/TaskCompletionSource.h"

#include "KvTesting/Artifacts.h"
#include "KvTesting/QuickWindow.h"
#include "KvTesting/ImageArtifacts.h"

#include <QColor>
#include <QDir>
#include <QImage>
#include <QPainterPath>
#include <QStringList>
#include <QTemporaryDir>

#include <optional>

namespace Kestrova::Views::Toolbar::Testing {

using Shared::Types::Async::SharedTask;
using Shared::Types::Async::TaskCompletionSource;

// One row of the restore rule, shared by both editors: the stored number over
// five items selects the item at Selected (from 0) and is then Stored.
struct RestoreRow
{
    // No value stands for a choice that was never stored.
    std::optional<QString> Number;
    int Selected;
    QString Stored;
};

// Stored numbers count from 1, so "3" selects index 2. A number outside 1 to 5, text that is no
// number and a missing value all fall back to index 0 and are stored as "1".
inline const RestoreRow kRestoreRows[] = {
    {QStringLiteral("3"), 2, QStringLiteral("3")},  {QStringLiteral("7"), 0, QStringLiteral("1")},
    {QStringLiteral("0"), 0, QStringLiteral("1")},  {QStringLiteral("-1"), 0, QStringLiteral("1")},
    {QStringLiteral("x"), 0, QStringLiteral("1")},  {std::nullopt, 0, QStringLiteral("1")},
};

// Removal of one of five items while the third is chosen ("3").
struct RemovalRow
{
    // Labels the row in test output.
    const char* Name;
    int Removed;          // from 0
    // Both selected columns index the original five items, not the four that remain. The stored
    // numbers, in contrast, count positions in the shortened list.
    int MarkupSelected;   // the original item chosen after, from 0
    int SignatureSelected;
    QString MarkupStored;
    QString SignatureStored;
};

// Worked through for "at": removing index 2 leaves the originals 0, 1, 3 and 4. The stored "3" now
// means the third of these, original 3, while the bank goes back to original 0 and stores "1". For
// "before", original 2 moves to second place, hence "2".
inline const RemovalRow kRemovalRows[] = {
    // Before: the same item stays chosen and its number moves up.
    {"before", 0, 2, 2, QStringLiteral("2"), QStringLiteral("2")},
    // At: the library re-reads the stored number, the bank takes the first.
    {"at", 2, 3, 0, QStringLiteral("3"), QStringLiteral("1")},
    {"after", 4, 2, 2, QStringLiteral("3"), QStringLiteral("3")},
};

// A markup library whose list is changed only by the test. The service calls for choosing and
// removing are logged, and thumbnails are real files in a temporary folder.
class FakeMarkupLibrary final : public Services::IMarkupLibraryService
{
public:
    explicit FakeMarkupLibrary(QStringList* log) : Log(log) {}

    // A markup with a thumbnail of its own colour in the folder.
    MarkupPtr Make(const QString& id, QColor colour = QColor(0x1A73E8))
    {
        // The markup is returned without being put in the list. Its id is set before ImageFilename
        // is asked for, and the image is saved under that name so that GetThumbnailUrl can find
        // it.
        auto markup = std::make_shared<SavedMarkup>();
        markup->Id = id;
        QImage image(60, 40, QImage::Format_ARGB32);
        image.fill(colour);
        image.save(QDir(Folder.path()).filePath(markup->ImageFilename()));
        return markup;
    }
    void Fill(int count)
    {
        // Ids run from m1. The hue advances by 67 degrees and wraps at 360, so m1 has 67 and m6
        // has 42, which keeps neighbouring thumbnails apart by eye.
        for (int i = 1; i <= count; ++i)
            Markups.append(Make(QStringLiteral("m%1").arg(i), QColor::fromHsv((i * 67) % 360, 160, 220)));
    }

    const QList<MarkupPtr>& SavedMarkups() const override { return Markups; }
    MarkupPtr SelectedMarkup() const override { return Selected; }
    void SetSelectedMarkup(MarkupPtr value) override
    {
        // The value is moved in first, so the log line reads the stored pointer. A null markup
        // clears the choice and is logged as "none".
        Selected = std::move(value);
        Log->append(QStringLiteral("library choice %1").arg(Selected ? Selected->Id : QStringLiteral("none")));
    }
    void SetSelectedMarkup(const QString& markupId) override
    {
        // The request is logged even when no markup has this id; in that case the earlier choice
        // stays.
        Log->append(QStringLiteral("library choice ") + markupId);
        for (const auto& m : Markups)
            if (m->Id == markupId)
                Selected = m;
    }
    // Stays pending until the test completes Loaded, which lets it look at an editor before its
    // items have arrived.
    SharedTask<void> InitializationTask() const override { return Loaded.Task(); }
    SharedTask<void> Add(QList<ElementPtr>) override { co_return; }
    SharedTask<void> Remove(QString markupId) override
    {
        // Only notes the request. The markup stays in the list until the test calls Drop, so
        // asking for a removal and being told of one can be checked apart.
        Log->append(QStringLiteral("remove ") + markupId);
        co_return;
    }
    SharedTask<Services::MarkupThumbnailUrl> GetThumbnailUrl(QString imageFilename) override
    {
        // Counts every request, including those for files that do not exist. These get an empty
        // path, which lets a test cover a missing thumbnail.
        ++ThumbnailAsks;
        const QString path = QDir(Folder.path()).filePath(imageFilename);
        co_return Services::MarkupThumbnailUrl{QFile::exists(path) ? path : QString(), 2.0};
    }
    SharedTask<RecordPtr> ConvertToDataAnnotation(SavedMarkupElement, std::shared_ptr<Shared::Document::IPage>) override
    {
        co_return nullptr;
    }

    // As the library does: the list first, then the event.
    void Drop(const QString& id)
    {
        Markups.removeIf([&id](const MarkupPtr& m) { return m->Id == id; });
        // Raised after the list has shrunk, so a handler that reads SavedMarkups no longer finds
        // the removed item.
        MarkupRemoved.Raise(id);
    }

    // Not owned; the list must outlive the fake.
    QStringList* Log;
    // Deleted with its images when the fake is destroyed.
    QTemporaryDir Folder;
    QList<MarkupPtr> Markups;
    MarkupPtr Selected;
    int ThumbnailAsks = 0;
    TaskCompletionSource<void> Loaded;
};

// Builds a signature with a zigzag path as its ink, so an editor has a real shape to draw.
inline std::shared_ptr<const Services::Signatures::Signature> MakeInk(const QString& id, const QString& name, int wave)
{
    QPainterPath shape;
    shape.moveTo(0, 30);
    // Thirteen points alternate between y 10 and y 50. With wave 1 the line goes to 50 at x 0 and
    // to 10 at x 10; with wave 2 it is the other way round. Only whether wave is odd or even
    // matters.
    for (int x = 0; x <= 120; x += 10)
        shape.lineTo(x, 30 + ((x / 10 + wave) % 2 == 0 ? -20 : 20));
    auto path = std::make_shared<Shared::Document::Geometry::Elements::Path2D>();
    path->SetData(Shared::Canvas::Services::Geometry::PainterPathConversion::FromPainterPath(shape));
    path->SetStroke(Shared::Types::Color::ColorComponents(0xFF102080u));
    path->SetFill(Shared::Types::Color::ColorComponents(0u));
    path->SetStrokeThickness(Shared::Types::Numerics::UFloat(2.0f));
    auto signature = std::make_shared<Services::Signatures::Signature>();
    signature->Id = id;
    signature->Name = name;
    signature->Path = std::move(path);
    return signature;
}

// The signature counterpart of the fake library: the service calls are logged, and the list
// changes only through Fill and Drop.
class FakeSignatureBank final : public Services::Signatures::ISignatureService
{
public:
    explicit FakeSignatureBank(QStringList* log) : Log(log) {}

    void Fill(int count)
    {
        // The running number is also the wave, so neighbouring signatures have mirrored zigzags.
        for (int i = 1; i <= count; ++i)
            List.append(MakeInk(QStringLiteral("s%1").arg(i), QStringLiteral("Signer %1").arg(i), i));
    }

    // Remains null even after SetDefault, which only logs the id.
    SignaturePtr DefaultSignature() const override { return nullptr; }
    // Returns the list by value, so a list handed out earlier does not change when Drop runs.
    QList<SignaturePtr> Signatures() const override { return List; }
    SharedTask<void> InitializationTask() const override { return Loaded.Task(); }
    void SetDefault(const QString& id) override { Log->append(QStringLiteral("default ") + id); }
    SharedTask<void> Add(SignaturePtr signature) override
    {
        // The signature is not added to List, and it must not be null because its id is read.
        Log->append(QStringLiteral("add ") + signature->Id);
        co_return;
    }
    SharedTask<void> Remove(QString id) override
    {
        Log->append(QStringLiteral("remove ") + id);
        co_return;
    }
    SharedTask<void> StartListenForWebSignature() override
    {
        // Logged together with the stop call below, so a test can check that listening is both
        // started and ended.
        Log->append(QStringLiteral("listen"));
        co_return;
    }
    void StopListenForWebSignature() override { Log->append(QStringLiteral("stop listening")); }

    void Drop(const QString& id)
    {
        // Takes the signature out before the event is raised, in the same order as the library's
        // Drop.
        List.removeIf([&id](const SignaturePtr& s) { return s->Id == id; });
        SignatureRemoved.Raise(id);
    }

    QStringList* Log;
    QList<SignaturePtr> List;
    TaskCompletionSource<void> Loaded;
};

// A modal service that shows nothing. It notes whether the edit panel was still open when the
// modal was asked for, and its task stays pending until the test completes Closed.
class FakeModal final : public Services::Modal::IModalService
{
public:
    FakeModal(QStringList* log, std::shared_ptr<AppData::UI::IToolbarState> toolbar) : Log(log), Toolbar(std::move(toolbar)) {}
    SharedTask<void> ShowModal(std::shared_ptr<Services::Modal::IModalContent>, bool) override
    {
        Log->append(Toolbar->IsEditToolOpen() ? QStringLiteral("modal over the open panel") : QStringLiteral("modal"));
        // A completed source cannot be used again, so each showing starts a new one. The test must
        // therefore complete Closed after ShowModal has been called, not before.
        Closed = TaskCompletionSource<void>();
        return Closed.Task();
    }
    // Does not complete the pending task; only the test does that through Closed.
    void Close() override {}
    void GoBack() override {}

    QStringList* Log;
    std::shared_ptr<AppData::UI::IToolbarState> Toolbar;
    TaskCompletionSource<void> Closed;

protected:
    std::shared_ptr<Services::Modal::IModalContent> VisibleContent() const override { return nullptr; }
};

// A login that finishes at once without changing any cloud state. A test that needs a signed-in
// user calls SignIn on the fake cloud state.
class FakeLogin final : public Services::ILoginService
{
public:
    FakeLogin(QStringList* log, std::shared_ptr<AppData::UI::IToolbarState> toolbar) : Log(log), Toolbar(std::move(toolbar)) {}
    SharedTask<void> Login() override
    {
        // The panel's state is read at the moment of the call, so the text shows whether the panel
        // was closed before the login was asked for.
        Log->append(Toolbar->IsEditToolOpen() ? QStringLiteral("login over the open panel") : QStringLiteral("login"));
        co_return;
    }
    SharedTask<void> CreateAccount() override { co_return; }
    SharedTask<void> Logout() override { co_return; }
    SharedTask<void> TryAutoLogin() override { co_return; }
    QStringList* Log;
    std::shared_ptr<AppData::UI::IToolbarState> Toolbar;
};

class FakeDownloads final : public Cloud::Services::IDownloadService
{
public:
    explicit FakeDownloads(QStringList* log) : Log(log) {}
    SharedTask<std::shared_ptr<Cloud::Services::DownloadRegistration>> Register(Cloud::Services::CloudResource resource) override
    {
        Log->append(QStringLiteral("register %1").arg(static_cast<int>(resource.Type)));
        // The callback captures this copy of the pointer instead of the fake itself, so it needs
        // only the log to be alive when it runs.
        QStringList* log = Log;
        co_return std::make_shared<Cloud::Services::DownloadRegistration>([log] { log->append(QStringLiteral("unregister")); });
    }
    QStringList* Log;
};

class FakeCloudState final : public Kestrova::Testing::CloudStateStub
{
public:
    void SignIn(const QString& id)
    {
        // The id is set before the event is raised, so handlers that read the user see the new
        // one.
        SetUserId(id);
        PropertyChanged.Raise(QStringLiteral("User"));
    }
};

// Logs how the signature dialog's view model is driven. Init is replaced altogether, while a
// received signature is logged and then handled by the real base class.
class RecordingCreateSignature final : public Parts::Dialogs::CreateSignatureSelectionViewModel
{
public:
    explicit RecordingCreateSignature(QStringList* log) : Log(log) {}
    SharedTask<void> Init() override
    {
        Log->append(QStringLiteral("init"));
        co_return;
    }
    void OnReceivedSignature(SignaturePtr signature) override
    {
        // The id has to be read before the pointer is moved into the base call.
        Log->append(QStringLiteral("received ") + signature->Id);
        CreateSignatureSelectionViewModel::OnReceivedSignature(std::move(signature));
    }
    QStringList* Log;
};

// A content the modal shows.
class BlankModalContent final : public Services::Modal::IModalContent
{
};

// Adds the shared log to the toolbar fixture and registers the UI thread for the length of each
// test.
class ToolChoiceFixture : public ToolbarFixture
{
protected:
    void SetUp() override
    {
        ToolbarFixture::SetUp();
        Shared::Diagnostics::UIThreadRegistry::Register();
    }
    void TearDown() override
    {
        // The base is torn down first, so whatever it still runs finds the UI thread registered.
        ToolbarFixture::TearDown();
        Shared::Diagnostics::UIThreadRegistry::Unregister();
    }

    // Runs posted work until done holds.
    static bool Settle(const std::function<bool()>& done) { return Kestrova::Testing::QuickWindow::WaitUntil(done); }

    // Tests pass its address to the fakes. Members of a derived test class are destroyed before
    // it, so fakes kept there can still write to it.
    QStringList log;
};

// The item of that name in the visual tree under root, delegates included.
inline QQuickItem* FindToolChoiceItem(QQuickItem* root, const QString& name)
{
    // Accepts null, so the result of an earlier lookup can be passed without a check.
    if (!root)
        return nullptr;
    if (root->objectName() == name)
        return root;
    // Follows visual children, which also reaches items whose QObject parent lies elsewhere. The
    // first match in depth-first order wins.
    for (QQuickItem* child : root->childItems())
        if (QQuickItem* found = FindToolChoiceItem(child, name))
            return found;
    return nullptr;
}

// Keeps the shot in build/test-artifacts under name, whole even when the
// plain and the locale run write it at once.
inline bool KeepToolChoiceShot(const QImage& shot, const QString& name)
{
#ifdef KV_TEST_ARTIFACTS
    return Kestrova::Testing::KeepImage(shot, QStringLiteral(KV_TEST_ARTIFACTS), name);
#else
    // Without an artifact folder nothing is written, and the result only says whether the shot has
    // an image at all.
    return !shot.isNull();
#endif
}

} // namespace Kestrova::Views::Toolbar::Testing
