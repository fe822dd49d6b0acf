/*
 * Drives the markup library service through files on disk: a test puts a library file in place,
 * creates a service over it, waits for its tasks, then compares the service's list, the stored
 * files and the cache log. The file has to be there before the service is created, because loading
 * starts with construction. Cache, Clipboard and Pdf belong to the fixture, and tests change them
 * between calls to make loads, saves or document writes fail at a chosen moment. Several tests
 * create a second service over the same files to show that what was saved loads again.
 */
#include "Services/MarkupLibrary/MarkupLibraryFixture.h"

#include "Kv.Shared.Canvas/KestrovaCanvas/Helpers/SnapshotPreview.h"
#include "Kv.Shared.Diagnostics/ArgumentException.h"
#include "Kv.Shared.Document/Data/DataEllipse.h"
#include "Kv.Shared.Document/Data/DataRectangle.h"
#include "Kv.Shared.Document/Elements/IDocumentElement.h"

#include "Kv.App/Views/Parts/Document/ApplicationDocumentMarkupLibrary.h"
#include "Kv.Shared.Diagnostics/ArgumentNullException.h"
#include "Kv.Shared.Diagnostics/UIThreadRegistry.h"

#include "Kv.Shared.Types/Async/TaskCompletionSource.h"

#include "KvTesting/Document/MemoryDocument.h"

#include <QRegularExpression>

namespace Kestrova::Services::MarkupLibraryTests {
namespace markup_library_service_test {

namespace {

using Shared::Document::Data::DataEllipse;
using Shared::Document::Data::DataPageElementBase;
using Shared::Document::Data::DataRectangle;
using Shared::Document::Data::DataSnapshot;
using Shared::Types::Color::ColorComponents;
using Shared::Types::Geometry::Line2D;
using Shared::Types::Geometry::Rectangle2D;
using Shared::Types::Numerics::UFloat;
using ElementPtr = IMarkupLibraryService::ElementPtr;

// A folder whose subfolders open only when the test says so; everything
// else goes to the real folder.
class HeldFolder final : public Shared::Services::Storage::IDirectory
{
public:
    using IDirectory = Shared::Services::Storage::IDirectory;
    using IDirectoryItem = Shared::Services::Storage::IDirectoryItem;
    using IFile = Shared::Services::Storage::IFile;
    template <typename T>
    using Task = Shared::Types::Async::SharedTask<T>;

    // Shares ownership of the real folder. The pointer must not be null, since the forwarding
    // methods use it without a check.
    explicit HeldFolder(std::shared_ptr<IDirectory> inner) : _inner(std::move(inner)) {}

    // Releases the calls waiting in CreateOrOpenDirectory. The source stays completed, so
    // subfolder requests made afterwards no longer wait.
    void Open() { _opened.TrySetResult(); }

    Shared::Services::Storage::StorageType StorageType() const override { return _inner->StorageType(); }
    Shared::Services::Storage::DirectoryItemType ItemType() const override { return _inner->ItemType(); }
    QString Name() const override { return _inner->Name(); }
    QString Path() const override { return _inner->Path(); }
    QDateTime DateCreated() const override { return _inner->DateCreated(); }
    uint64_t AddChanged(std::function<void()> callback) override { return _inner->AddChanged(std::move(callback)); }
    void RemoveChanged(uint64_t cookie) override { _inner->RemoveChanged(cookie); }
    // Files are not held back: this forwards at once, even before Open().
    Task<std::shared_ptr<IFile>> GetFile(QString name) override { return _inner->GetFile(std::move(name)); }
    Task<std::shared_ptr<IFile>> CreateFile(QString name, Shared::Services::Storage::CollisionOption option) override
    {
        return _inner->CreateFile(std::move(name), option);
    }
    Task<bool> Delete(QString name) override { return _inner->Delete(std::move(name)); }
    Task<int32_t> DeleteAny(QString regexPattern) override { return _inner->DeleteAny(std::move(regexPattern)); }
    Task<bool> Exists(QString name) override { return _inner->Exists(std::move(name)); }
    // Runs as a coroutine, unlike the forwarding methods around it. The name is taken by value so
    // that it lives in the coroutine's frame during the wait; a reference could dangle once the
    // caller has moved on.
    Task<std::shared_ptr<IDirectory>> CreateOrOpenDirectory(QString name) override
    {
        auto opened = _opened.Task();
        co_await std::move(opened);
        // The real folder is asked after the wait, so until Open() is called no subfolder is
        // created or opened on disk through this object.
        auto opening = _inner->CreateOrOpenDirectory(std::move(name));
        co_return co_await std::move(opening);
    }
    Task<void> Rename(QString newName) override { return _inner->Rename(std::move(newName)); }
    Task<std::vector<std::shared_ptr<IDirectoryItem>>> GetItems() override { return _inner->GetItems(); }

private:
    std::shared_ptr<IDirectory> _inner;
    // Starts incomplete and is shared by all waiting calls, so a single Open() lets every one of
    // them continue.
    Shared::Types::Async::TaskCompletionSource<> _opened;
};

// Adds a one-page document held in memory, so that tests can hand the service elements that sit on
// a page.
class MarkupLibraryServiceTest : public MarkupLibraryFixture
{
protected:
    // Puts one record into the document and hands back the element that stands for it. front()
    // relies on AddElements returning an element for the one record given.
    ElementPtr Place(std::shared_ptr<DataPageElementBase> record)
    {
        return Document->AddElements({std::move(record)}).front();
    }
    // Pages are counted from 1, so this is the document's sole page. Elements pile up on it for
    // the length of a test, and the order of calls sets their z-order.
    ElementPtr Rectangle(const Rectangle2D& bounds)
    {
        return Place(DataRectangle::CreateNew(Document->GetPage(1), bounds, UFloat(2), ColorComponents(0xFF0000FFu),
                                              ColorComponents(0u), {}, Shared::Types::Geometry::Enumerations::BorderStyle::None));
    }
    // The dragged line is the diagonal of the given rectangle. The element's final bounds are what
    // the factory makes of it, so a test that needs them should read them from the element.
    ElementPtr Ellipse(const Rectangle2D& bounds)
    {
        return Place(DataEllipse::CreateFromLineDrag(Document->GetPage(1), Line2D(bounds.BottomLeft(), bounds.TopRight()),
                                                     UFloat(1), ColorComponents(0xFF00FF00u), ColorComponents(0u), {}));
    }

    // GoogleTest builds a new fixture object for each test, so elements placed by one test are not
    // on the page in the next.
    std::shared_ptr<::Kestrova::Testing::Document::MemoryDocument> Document =
        ::Kestrova::Testing::Document::MemoryDocument::Create({Rectangle2D(0, 0, 612, 792)});
};

TEST_F(MarkupLibraryServiceTest, EmptyAndBlankFilesLoadAsAnEmptyLibraryWithoutAnError)
{
    // Neither input is valid JSON, yet both must load without an error, unlike the malformed file
    // in a later test. Each round overwrites the file and builds a new service over it.
    for (const QByteArray& bytes : {QByteArray(), QByteArray(" \r\n\t ")}) {
        PutLibrary(bytes);
        const auto service = Create();
        EXPECT_TRUE(service->SavedMarkups().isEmpty());
        EXPECT_TRUE(Errors().empty());
    }
}

// Holds the load at its first folder, drops the service, then lets the load go on. The load's task
// must still complete, without an error and without touching the cache.
TEST_F(MarkupLibraryServiceTest, ALibraryGoneWhileItLoadsLetsTheLoadEndWithoutIt)
{
    // The load resumes on this thread, as on the UI thread: not on the
    // pool, where it could read the file before the service is gone.
    Shared::Diagnostics::UIThreadRegistry::Register();
    // The file exists, so a missing file cannot be the reason why nothing is read.
    PutLibrary(QByteArray());
    // Its folder opens only once the service is gone: a folder ready before
    // the first wait would let the load run on inside the constructor.
    auto folder = std::make_shared<HeldFolder>(std::make_shared<DirectoryWrapper>(Work(), StorageType::LocalState));
    // Built by hand instead of through Create(), because the service has to get the held folder.
    // The clipboard callback returns an empty optional, which stands for no clipboard content.
    auto service = std::make_shared<MarkupLibraryService>(Cache, std::make_shared<Author>(), std::make_shared<Files>(folder),
                                                          Pdf,
                                                          [] { return std::optional<MarkupLibraryService::ClipboardElementList>(); });
    // The task has to be taken while the service is still there; after the reset there is no
    // object left to ask for it.
    const auto loading = service->InitializationTask();
    // Drops the test's reference before the folder opens. In the opposite order the load could
    // resume with a live service and read the file.
    service.reset();
    folder->Open();
    Kestrova::Testing::WaitFor(loading);
    EXPECT_TRUE(Cache->Log.isEmpty()) << "the file is not read for a library that is gone";
    EXPECT_TRUE(Errors().empty());
}

TEST_F(MarkupLibraryServiceTest, ABoundsArrayOfThreeNumbersLoadsAllZeroAndOtherMembersStay)
{
    // Covers several rules at once: member names match whatever their case ("id" fills Id,
    // "bounds" fills the element's Bounds), the member "Unknown" is skipped, and an array one
    // number short of four gives a zero rectangle instead of a partly filled one or a failed load.
    PutLibrary(R"([{"id":"a","BOUNDS":[1,2,3],"Elements":[{"Type":1,"bounds":[1,2,3,4],"Unknown":{"x":1}}]}])");
    const auto service = Create();
    ASSERT_EQ(service->SavedMarkups().size(), 1);
    const auto& markup = *service->SavedMarkups().first();
    EXPECT_EQ(markup.Id, QStringLiteral("a"));
    EXPECT_EQ(markup.Bounds, Rectangle2D());
    ASSERT_EQ(markup.Elements.size(), 1);
    EXPECT_EQ(markup.Elements.first().Type, Shared::Document::Annotations::AnnotationType::Rectangle);
    // [MinX, MaxY, MaxX, MinY] read as two corners.
    EXPECT_EQ(markup.Elements.first().Bounds, Rectangle2D(1, 2, 3, 4));
    // The file names no font, so this is the default an element gets when the member is absent.
    EXPECT_EQ(markup.Elements.first().FontFamily, QStringLiteral("Liberation Sans"));
}

TEST_F(MarkupLibraryServiceTest, SelectingAnUnknownIdSelectsTheFirstMarkupAndAnEmptyLibraryNone)
{
    const auto empty = Create();
    int raised = 0;
    auto connection = empty->SelectedMarkupChanged.Subscribe([&] { ++raised; });
    // There is nothing to select, so the selection stays null, but the event is still raised once.
    empty->SetSelectedMarkup(QStringLiteral("x"));
    EXPECT_EQ(empty->SelectedMarkup(), nullptr);
    EXPECT_EQ(raised, 1);

    PutLibrary(R"([{"Id":"a","Elements":[]},{"Id":"b","Elements":[]}])");
    const auto service = Create();
    // Moves the selection to the second markup first. Otherwise "a" could already be selected and
    // the fallback to the first markup would not show.
    service->SetSelectedMarkup(QStringLiteral("b"));
    EXPECT_EQ(service->SelectedMarkup()->Id, QStringLiteral("b"));
    service->SetSelectedMarkup(QStringLiteral("nothing"));
    EXPECT_EQ(service->SelectedMarkup()->Id, QStringLiteral("a"));
}

// Follows two adds through everything they leave behind: the ids, the events, the bounds, the
// thumbnail files and the library file that a second service then reads.
TEST_F(MarkupLibraryServiceTest, TwoAddsGiveTwoIdsWithOneThumbnailEach)
{
    const auto service = Create();
    QStringList added;
    auto connection = service->MarkupAdded.Subscribe([&](const IMarkupLibraryService::MarkupPtr& m) { added.append(m->Id); });
    // A braced list is evaluated from left to right, so the ellipse reaches the page before the
    // rectangle. The z-order check below depends on this.
    Kestrova::Testing::WaitFor(service->Add({Ellipse(Rectangle2D(10, 10, 60, 40)), Rectangle(Rectangle2D(0, 0, 20, 20))}));
    // Starts after the first add has finished, so the saved list and the events have a fixed
    // order.
    Kestrova::Testing::WaitFor(service->Add({Rectangle(Rectangle2D(100, 100, 150, 120))}));

    ASSERT_EQ(service->SavedMarkups().size(), 2);
    const auto& first = *service->SavedMarkups()[0];
    const auto& second = *service->SavedMarkups()[1];
    EXPECT_NE(first.Id, second.Id);
    // The id has the form of a GUID without braces: 36 characters, all lower-case hex digits or
    // hyphens.
    EXPECT_TRUE(QRegularExpression(QStringLiteral("^[0-9a-f-]{36}$")).match(first.Id).hasMatch()) << first.Id.toStdString();
    EXPECT_EQ(added, (QStringList{first.Id, second.Id}));
    // Ascending z-order: the rectangle was placed after the ellipse.
    ASSERT_EQ(first.Elements.size(), 2);
    EXPECT_EQ(first.Elements[0].Type, Shared::Document::Annotations::AnnotationType::Ellipse);
    // The markup's bounds are the union of its two elements. The rectangle of the second add comes
    // third on the page, at index 2, and must not widen them.
    EXPECT_EQ(first.Bounds, Document->GetPage(1)->GetAllAnnotations()[0]->Bounds().Union(
                                Document->GetPage(1)->GetAllAnnotations()[1]->Bounds()));
    // The ids are not known in advance, so the names are sorted before the comparison. Equality
    // also shows that the adds left no other resource file.
    QStringList thumbnails{first.ImageFilename(), second.ImageFilename()};
    thumbnails.sort();
    EXPECT_EQ(Resources(), thumbnails);
    const QImage thumbnail = MarkupRenderService::DecodeImage(Content(ResourcePath(first.ImageFilename())));
    // Thumbnails are drawn at twice the page size, so bounds 50 units wide give a picture 100
    // pixels wide. Rounding covers bounds that are not whole numbers.
    EXPECT_EQ(thumbnail.width(), static_cast<int>(std::lround(static_cast<double>(first.Bounds.Width()) * 2)));

    const auto thumbnailUrl = Kestrova::Testing::WaitFor(service->GetThumbnailUrl(first.ImageFilename()));
    EXPECT_EQ(thumbnailUrl.Path, ResourcePath(first.ImageFilename()));
    // Reports the same factor of 2 that the pixel width above shows.
    EXPECT_EQ(thumbnailUrl.Scale, 2.0);

    // A new service has nothing but the files to go by, so this proves that both markups were
    // written, and in the order they were added.
    const auto reloaded = Create();
    ASSERT_EQ(reloaded->SavedMarkups().size(), 2);
    EXPECT_EQ(reloaded->SavedMarkups()[1]->Id, second.Id);
}

TEST_F(MarkupLibraryServiceTest, AMissingThumbnailHasNoPathAndScaleZero)
{
    const auto service = Create();
    // The second name leads out of the resource folder. Here it gives the same empty answer as a
    // missing file, whereas LoadResource throws for that very name.
    for (const QString& name : {QStringLiteral("bitmap-none.png"), QStringLiteral("../MarkupLibrary.json")}) {
        const auto url = Kestrova::Testing::WaitFor(service->GetThumbnailUrl(name));
        EXPECT_TRUE(url.Path.isEmpty());
        EXPECT_EQ(url.Scale, 0.0);
    }
}

TEST_F(MarkupLibraryServiceTest, RemovingAnUnknownIdTouchesNothing)
{
    const auto service = Create();
    Kestrova::Testing::WaitFor(service->Add({Rectangle(Rectangle2D(0, 0, 20, 20))}));
    const QByteArray file = Content(LibraryPath());
    // Drops the entries of the add above, so that whatever is logged from here on comes from
    // Remove.
    Cache->Log.clear();
    int removed = 0;
    auto connection = service->MarkupRemoved.Subscribe([&](const QString&) { ++removed; });
    Kestrova::Testing::WaitFor(service->Remove(QStringLiteral("unknown")));
    EXPECT_TRUE(Cache->Log.isEmpty()) << Cache->Log.join(", ").toStdString();
    EXPECT_EQ(removed, 0);
    EXPECT_EQ(Content(LibraryPath()), file);

    // Copied rather than referenced, because Remove takes the markup that owns the id off the
    // list.
    const QString id = service->SavedMarkups().first()->Id;
    Kestrova::Testing::WaitFor(service->Remove(id));
    EXPECT_EQ(removed, 1);
    EXPECT_TRUE(Resources().isEmpty());
    // Removing the last markup leaves the file in place with an empty array in it.
    EXPECT_EQ(Content(LibraryPath()), QByteArray("[]"));
}

TEST_F(MarkupLibraryServiceTest, ASnapshotPreviewTakesTheClipboardsSnapshotOrIsLeftOut)
{
    using Shared::Canvas::KestrovaCanvas::Helpers::SnapshotPreview;
    const auto preview = std::make_shared<SnapshotPreview>(
        Shared::Types::Geometry::Polygon2D(Rectangle2D(10, 10, 50, 40)), Document->GetPage(1));
    const auto service = Create();
    // The clipboard is still empty, so the preview has no snapshot to be saved with. It is dropped
    // without an error and one of the two elements is stored.
    Kestrova::Testing::WaitFor(service->Add({preview, Rectangle(Rectangle2D(0, 0, 5, 5))}));
    ASSERT_EQ(service->SavedMarkups().first()->Elements.size(), 1);

    // Its bounds of 0, 0, 1, 1 differ from the preview's, so the checks below can tell the sources
    // apart: the bounds come from the preview, the content from the clipboard.
    auto copied = DataSnapshot::CreateNew(nullptr, Rectangle2D(0, 0, 1, 1), QString(), std::make_shared<SnapshotContent>(QStringLiteral("copied")));
    // Filled after the service was created, so the add works only if the service asks for the
    // clipboard when it needs it, not once at construction.
    Clipboard.emplace(QList<std::shared_ptr<DataPageElementBase>>{copied}, QList<ElementPtr>{}, nullptr);
    Kestrova::Testing::WaitFor(service->Add({preview}));
    const auto& saved = service->SavedMarkups()[1]->Elements;
    ASSERT_EQ(saved.size(), 1);
    EXPECT_EQ(saved.first().Type, Shared::Document::Annotations::AnnotationType::Snapshot);
    EXPECT_EQ(saved.first().Bounds, Rectangle2D(10, 10, 50, 40));
    EXPECT_EQ(Content(ResourcePath(saved.first().ResourceId)), QByteArray("copied"));
}

TEST_F(MarkupLibraryServiceTest, AnUnreadableFileIsKeptAsideBeforeItIsFirstRewritten)
{
    // Valid JSON, but the type is text where a number belongs. This one bad element makes the
    // whole load fail: the markup "a" is not kept without it.
    const QByteArray unreadable = R"([{"Id":"a","Elements":[{"Type":"not a number"}]}])";
    PutLibrary(unreadable);
    const auto service = Create();
    EXPECT_TRUE(service->SavedMarkups().isEmpty());
    EXPECT_EQ(Errors(), std::vector<QString>{QStringLiteral("Failed to deserialize Markups.")});
    // Loading alone must not alter the file. The old bytes are set aside when an add is about to
    // replace them.
    EXPECT_EQ(Content(LibraryPath()), unreadable);

    Kestrova::Testing::WaitFor(service->Add({Rectangle(Rectangle2D(0, 0, 20, 20))}));
    EXPECT_EQ(Content(LibraryPath(QStringLiteral("MarkupLibrary.json.bad"))), unreadable);
    // The rewritten file is readable again and holds just the new markup.
    EXPECT_EQ(Create()->SavedMarkups().size(), 1);

    // Once only: a later add keeps the first copy.
    Put(LibraryPath(QStringLiteral("MarkupLibrary.json.bad")), "kept");
    // The bytes "kept" differ from both the unreadable file and the current library, so a second
    // copy made by this add would show.
    Kestrova::Testing::WaitFor(service->Add({Rectangle(Rectangle2D(0, 0, 20, 20))}));
    EXPECT_EQ(Content(LibraryPath(QStringLiteral("MarkupLibrary.json.bad"))), QByteArray("kept"));
}

TEST_F(MarkupLibraryServiceTest, AFileThatCouldNotBeReadIsKeptAsideOnceItCanBe)
{
    const QByteArray saved = R"([{"Id":"a","Elements":[]}])";
    PutLibrary(saved);
    // Has to be set before Create(), since the service loads as it is built. One load fails, and
    // later ones work unless the test sets this again.
    Cache->FailLoads = 1;
    const auto service = Create();
    EXPECT_TRUE(service->SavedMarkups().isEmpty());
    // The message differs from the one for malformed content, so the log tells a failed read from
    // a failed parse.
    EXPECT_EQ(Errors(), std::vector<QString>{QStringLiteral("Failed to load markups from local storage.")});

    // Still unreadable at the add: the file is not replaced.
    Cache->FailLoads = 1;
    // The old file must be read before it can be set aside. As that read fails too, the add throws
    // and leaves the file, the list and the resources as they were.
    EXPECT_THROW(Kestrova::Testing::WaitFor(service->Add({Rectangle(Rectangle2D(0, 0, 20, 20))})),
                 Shared::Diagnostics::InvalidOperationException);
    EXPECT_EQ(Content(LibraryPath()), saved);
    EXPECT_TRUE(service->SavedMarkups().isEmpty());
    EXPECT_TRUE(Resources().isEmpty());

    // The read now works, so the old file goes aside and the add succeeds. Its content is valid,
    // yet the markup "a" is not merged in: the list holds the new markup alone.
    Kestrova::Testing::WaitFor(service->Add({Rectangle(Rectangle2D(0, 0, 20, 20))}));
    EXPECT_EQ(Content(LibraryPath(QStringLiteral("MarkupLibrary.json.bad"))), saved);
    EXPECT_EQ(service->SavedMarkups().size(), 1);
}

TEST_F(MarkupLibraryServiceTest, AnAddAndARemoveStartedTogetherRunOneAfterTheOther)
{
    const auto service = Create();
    Kestrova::Testing::WaitFor(service->Add({Rectangle(Rectangle2D(0, 0, 20, 20))}));
    const QString first = service->SavedMarkups().first()->Id;
    // Without this, the search below would find the library save of the first add and say nothing
    // about the two calls under test.
    Cache->Log.clear();

    // Neither task is awaited before the other starts, so the service itself has to keep the
    // remove from running in the middle of the add.
    auto adding = service->Add({Rectangle(Rectangle2D(30, 30, 40, 40))});
    auto removing = service->Remove(first);
    Kestrova::Testing::WaitFor(std::move(adding));
    Kestrova::Testing::WaitFor(std::move(removing));

    // The add's writes all come before the remove's first deletion.
    const qsizetype firstDeletion = Cache->Log.indexOf(QRegularExpression(QStringLiteral("delete .*")));
    const qsizetype addSaved = Cache->Log.indexOf(QStringLiteral("save MarkupLibrary.json"));
    // indexOf gives -1 when no deletion was logged, which would make the comparison of positions
    // meaningless, so the test stops here in that case.
    ASSERT_GE(firstDeletion, 0) << Cache->Log.join(", ").toStdString();
    EXPECT_LT(addSaved, firstDeletion) << Cache->Log.join(", ").toStdString();
    ASSERT_EQ(service->SavedMarkups().size(), 1);
    // The file must agree with the list in memory. If the two calls had saved over each other, the
    // reloaded markup could be the removed one.
    const auto reloaded = Create();
    ASSERT_EQ(reloaded->SavedMarkups().size(), 1);
    EXPECT_EQ(reloaded->SavedMarkups().first()->Id, service->SavedMarkups().first()->Id);
}

// Makes an add fail at two different stages and checks after each that the list, the events, the
// library file and the resource folder are as before.
TEST_F(MarkupLibraryServiceTest, AFailedAddLeavesNothingBehind)
{
    auto copied = DataSnapshot::CreateNew(nullptr, Rectangle2D(0, 0, 1, 1), QString(), std::make_shared<SnapshotContent>(QStringLiteral("copied")));
    Clipboard.emplace(QList<std::shared_ptr<DataPageElementBase>>{copied}, QList<ElementPtr>{}, nullptr);
    const auto preview = std::make_shared<Shared::Canvas::KestrovaCanvas::Helpers::SnapshotPreview>(
        Shared::Types::Geometry::Polygon2D(Rectangle2D(10, 10, 50, 40)), Document->GetPage(1));
    const auto service = Create();
    Kestrova::Testing::WaitFor(service->Add({Rectangle(Rectangle2D(0, 0, 20, 20))}));
    // Taken after one successful add, so the comparison is with a real library and a real
    // thumbnail, not with empty folders.
    const QByteArray file = Content(LibraryPath());
    const QStringList resources = Resources();

    struct Case
    {
        const char* name;
        std::function<void()> arrange;
    };
    // The cases run in this order and share the fixture. The second switches the document failure
    // off again, so that its own failure is the one that stops the add. Its filter matches just
    // the library file, so resource files can still be written and have to be cleaned up.
    const Case cases[] = {
        {"the snapshot's document cannot be written", [&] { Pdf->FailSaving = true; }},
        {"the library file cannot be written",
         [&] {
             Pdf->FailSaving = false;
             Cache->FailKey = [](const QString& key) { return key == QStringLiteral("MarkupLibrary.json"); };
         }},
    };
    for (const auto& c : cases) {
        c.arrange();
        int added = 0;
        auto connection = service->MarkupAdded.Subscribe([&](const IMarkupLibraryService::MarkupPtr&) { ++added; });
        // The rectangle and the snapshot go in together, so the failure of one element must also
        // undo whatever was stored for the rest.
        EXPECT_THROW(Kestrova::Testing::WaitFor(service->Add({Rectangle(Rectangle2D(5, 5, 9, 9)), preview})),
                     Shared::Diagnostics::InvalidOperationException)
            << c.name;
        EXPECT_EQ(service->SavedMarkups().size(), 1) << c.name;
        EXPECT_EQ(added, 0) << c.name;
        EXPECT_EQ(Content(LibraryPath()), file) << c.name;
        EXPECT_EQ(Resources(), resources) << c.name;
    }
}

TEST_F(MarkupLibraryServiceTest, RemovingAMarkupKeepsAnImageAnotherMarkupStillNames)
{
    // Both markups name the same image. Removing "a" must leave it, because "b" still needs it;
    // removing "b" takes away the last use, and the file goes too.
    PutLibrary(R"([{"Id":"a","Elements":[{"Type":1,"ResourceId":"img"}]},{"Id":"b","Elements":[{"Type":1,"ResourceId":"img"}]}])");
    Put(ResourcePath(QStringLiteral("img")), "picture");
    const auto service = Create();
    Kestrova::Testing::WaitFor(service->Remove(QStringLiteral("a")));
    EXPECT_EQ(Content(ResourcePath(QStringLiteral("img"))), QByteArray("picture"));
    Kestrova::Testing::WaitFor(service->Remove(QStringLiteral("b")));
    EXPECT_FALSE(QFile::exists(ResourcePath(QStringLiteral("img"))));
}

TEST_F(MarkupLibraryServiceTest, ResourceIdsThatAreNoPlainNamesAreRefused)
{
    for (const QString& id : {QString(), QStringLiteral(" "), QStringLiteral("../x"), QStringLiteral("a/b"),
                             QStringLiteral("a\\b"), QStringLiteral("..")})
        EXPECT_FALSE(MarkupLibraryService::IsSafeResourceId(id)) << id.toStdString();
    // A dot inside a name is allowed. What is refused is a blank name, a separator of either kind,
    // or the parent folder.
    EXPECT_TRUE(MarkupLibraryService::IsSafeResourceId(QStringLiteral("0f3a-b.png")));
    const auto service = Create();
    // LoadResource applies the same rule itself, so a caller that skips the check cannot read the
    // library file through a resource id.
    EXPECT_THROW(Kestrova::Testing::WaitFor(service->LoadResource(QStringLiteral("../MarkupLibrary.json"))),
                 Shared::Diagnostics::ArgumentException);
}

TEST_F(MarkupLibraryServiceTest, TheDocumentViewSavesThroughTheLibrary)
{
    using Views::Parts::Document::ApplicationDocumentMarkupLibrary;
    // A null service is refused at construction, not at the first Add.
    EXPECT_THROW(ApplicationDocumentMarkupLibrary(nullptr), Shared::Diagnostics::ArgumentNullException);
    const auto service = Create();
    ApplicationDocumentMarkupLibrary library(service);
    // Goes through the document view's adapter, then looks at the service behind it: the markup
    // must arrive there with its one element.
    Kestrova::Testing::WaitFor(library.Add({Rectangle(Rectangle2D(0, 0, 20, 20))}));
    ASSERT_EQ(service->SavedMarkups().size(), 1);
    EXPECT_EQ(service->SavedMarkups().first()->Elements.size(), 1);
}

} // namespace

} // namespace markup_library_service_test
} // namespace Kestrova::Services::MarkupLibraryTests
