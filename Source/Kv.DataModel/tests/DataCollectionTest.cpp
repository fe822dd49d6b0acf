/*
 * Exercises DataCollection against a file in a test folder: what Load takes from the file, what
 * Save writes to it, and when. The fixture swaps in a virtual time source before a test runs,
 * because a save stays pending for a second and the tests move that second by hand. The load tests
 * start from a collection already holding two unsaved items, then check both the number Load
 * answers and the items left. Both checks are needed, since 0 is the answer for an untouched
 * collection and for an emptied one.
 */
#include "Kv.DataModel/DataCollection.h"

#include "Kv.Shared.Services.UI/Storage/DirectoryWrapper.h"
#include "Kv.Shared.Types/Async/TimeSource.h"
#include "Kv.Shared.Types/Async/VirtualTimeSource.h"

#include "Kv.Shared.Diagnostics/FormatException.h"
#include "Kv.Shared.Diagnostics/InvalidOperationException.h"

#include "KvTesting/SharedTaskWait.h"
#include "KvTesting/StorageTestFolder.h"

#include <QStringList>

#include <chrono>

namespace Kestrova {
namespace data_collection_test {

namespace {

using namespace std::chrono_literals;
using Kestrova::Testing::WaitFor;
using Shared::Diagnostics::FormatException;
using Shared::Diagnostics::InvalidOperationException;
using Shared::Services::Storage::DirectoryWrapper;
using Shared::Services::Storage::StorageType;
using Shared::Types::Async::SharedTask;
using Shared::Types::Async::TimeSource;
using Shared::Types::Async::VirtualTimeSource;

struct UserFolder
{
    QString Name;
    int Order = 0;
    // Compares Name and Order, so the list comparisons in the tests catch a wrong field as well as
    // a wrong sequence.
    bool operator==(const UserFolder&) const = default;
};

// nlohmann::json finds this function and from_json by argument-dependent lookup, so both must stay
// in the namespace of UserFolder.
void to_json(nlohmann::json& json, const UserFolder& folder)
{
    json = {{"Name", folder.Name.toStdString()}, {"Order", folder.Order}};
}

// at() throws for a missing key and get() for a value of another type.
// WrongShapesFailAndChangeNothing leans on both: {"Name":"a"} has no Order, and
// {"Name":5,"Order":2} has a number for Name.
void from_json(const nlohmann::json& json, UserFolder& folder)
{
    folder.Name = QString::fromStdString(json.at("Name").get<std::string>());
    folder.Order = json.at("Order").get<int>();
}

const QList<UserFolder> Stored = {{"alpha", 1}, {"beta", 2}, {"gamma", 3}};
// Must equal Stored byte for byte as a save writes it: no spaces, and the keys in alphabetical
// order, which is how nlohmann::json sorts an object.
const QByteArray StoredText = R"([{"Name":"alpha","Order":1},{"Name":"beta","Order":2},{"Name":"gamma","Order":3}])";

class DataCollectionTest : public Shared::Services::Storage::Testing::StorageTestFolder
{
protected:
    void SetUp() override
    {
        StorageTestFolder::SetUp();
        // SetCurrent answers the source it replaces, which TearDown needs to put back. Time is
        // already set here because its member initializer runs when the fixture is constructed.
        _previousTime = TimeSource::SetCurrent(Time);
        Directory = std::make_shared<DirectoryWrapper>(Work(), StorageType::LocalState);
    }

    void TearDown() override
    {
        // Without this the virtual clock would stay current for later tests. A previous source
        // that was the system one is handed back as null.
        TimeSource::SetCurrent(_previousTime == TimeSource::System() ? nullptr : _previousTime);
    }

    QString FilePath() const { return WorkPath("Directories.json"); }

    // A collection holding two items that were never stored.
    std::unique_ptr<DataCollection<UserFolder>> Filled()
    {
        auto collection = std::make_unique<DataCollection<UserFolder>>(Directory, "Directories.json");
        WaitFor(collection->Add(QList<UserFolder>{{"old", 7}, {"older", 8}}));
        return collection;
    }

    // Saves and lets the save's second pass.
    void Save(DataCollection<UserFolder>& collection)
    {
        // The order matters: the save must be started before the clock moves, and the clock must
        // move before the wait, or nothing would end the second that the save is waiting for.
        auto saving = collection.Save();
        Time->Advance(1s);
        WaitFor(std::move(saving));
    }

    std::shared_ptr<VirtualTimeSource> Time = std::make_shared<VirtualTimeSource>();
    std::shared_ptr<DirectoryWrapper> Directory;

private:
    std::shared_ptr<Shared::Types::Async::ITimeSource> _previousTime;
};

// Must repeat the two items that Filled adds, in the same order; equality with it means that a
// load left the collection alone.
const QList<UserFolder> Untouched = {{"old", 7}, {"older", 8}};

TEST_F(DataCollectionTest, MissingFileAnswersZeroAndTheNextSaveCreatesIt)
{
    auto collection = Filled();
    EXPECT_EQ(WaitFor(collection->Load()), 0);
    EXPECT_EQ(collection->ToList(), Untouched);

    Save(*collection);
    EXPECT_EQ(Content(FilePath()), R"([{"Name":"old","Order":7},{"Name":"older","Order":8}])");
}

TEST_F(DataCollectionTest, TextsWithoutItemsAnswerZeroAndChangeNothing)
{
    // Empty, malformed (the unterminated array too), blank and null.
    for (const QByteArray& text : {QByteArray(), QByteArray("[{\"Name\":\"a\",\"Order\":1}"), QByteArray("  \n"),
                                  QByteArray("{,}"), QByteArray("null")}) {
        // Each round overwrites the file and takes a fresh collection, so one text cannot
        // influence the result of the next.
        Put(FilePath(), text);
        auto collection = Filled();
        EXPECT_EQ(WaitFor(collection->Load()), 0) << text.constData();
        EXPECT_EQ(collection->ToList(), Untouched) << text.constData();
    }
}

TEST_F(DataCollectionTest, WrongShapesFailAndChangeNothing)
{
    // Valid JSON throughout, but not an array of complete items. In the last text the first item
    // is good and only the second fails, so it also shows that no item is taken over before all of
    // them have been read.
    for (const QByteArray& text : {QByteArray("{\"Name\":\"a\",\"Order\":1}"), QByteArray("\"text\""),
                                  QByteArray("[1,2]"), QByteArray("[{\"Name\":\"a\"}]"),
                                  QByteArray("[{\"Name\":\"a\",\"Order\":1},{\"Name\":5,\"Order\":2}]")}) {
        Put(FilePath(), text);
        auto collection = Filled();
        EXPECT_THROW(WaitFor(collection->Load()), FormatException) << text.constData();
        EXPECT_EQ(collection->ToList(), Untouched) << text.constData();
    }
}

TEST_F(DataCollectionTest, EmptyArrayEmptiesTheCollection)
{
    Put(FilePath(), "[]");
    auto collection = Filled();
    // The same answer as for a missing or malformed file, but here the old items must go: an empty
    // array is a valid list of no items.
    EXPECT_EQ(WaitFor(collection->Load()), 0);
    EXPECT_EQ(collection->Count(), 0);
}

TEST_F(DataCollectionTest, SaveThenLoadGivesTheItemsBackInOrder)
{
    DataCollection<UserFolder> saved(Directory, "Directories.json");
    WaitFor(saved.Add(Stored));
    Save(saved);
    EXPECT_EQ(Content(FilePath()), StoredText);

    // Starts with "old" and "older", so finding exactly the three stored items already shows that
    // they replaced the earlier ones.
    auto loaded = Filled();
    EXPECT_EQ(WaitFor(loaded->Load()), 3);
    EXPECT_EQ(loaded->ToList(), Stored);

    // Loading again replaces rather than appends.
    EXPECT_EQ(WaitFor(loaded->Load()), 3);
    EXPECT_EQ(loaded->ToList(), Stored);
}

TEST_F(DataCollectionTest, SavingAnEmptyCollectionWritesAnEmptyArray)
{
    // The file begins with three items, so "[]" afterwards can only come from the save.
    Put(FilePath(), StoredText);
    DataCollection<UserFolder> collection(Directory, "Directories.json");
    Save(collection);
    EXPECT_EQ(Content(FilePath()), "[]");
}

TEST_F(DataCollectionTest, OnCreatedChoosesTheItemsInFileOrder)
{
    Put(FilePath(), StoredText);
    auto collection = Filled();
    QStringList asked;
    // Answering false drops the item. The capture lives in the lambda object and not in the
    // coroutine frame, so the lambda is a named variable that outlasts the wait.
    auto onCreated = [&asked](UserFolder folder) -> SharedTask<bool> {
        asked.append(folder.Name);
        co_return folder.Name != "beta";
    };
    // Counts the items kept, not those read: three are asked about, "beta" is refused, 2 remain.
    EXPECT_EQ(WaitFor(collection->Load(onCreated)), 2);
    EXPECT_EQ(asked, QStringList({"alpha", "beta", "gamma"}));
    EXPECT_EQ(collection->ToList(), QList<UserFolder>({{"alpha", 1}, {"gamma", 3}}));
}

TEST_F(DataCollectionTest, FailingOnCreatedLeavesTheOldItemsForTheNextSave)
{
    Put(FilePath(), StoredText);
    auto collection = Filled();
    // "alpha" is accepted before "beta" throws, yet it must not turn up in the collection either.
    auto onCreated = [](UserFolder folder) -> SharedTask<bool> {
        if (folder.Name == "beta")
            throw InvalidOperationException(QStringLiteral("refused"));
        co_return true;
    };
    EXPECT_THROW(WaitFor(collection->Load(onCreated)), InvalidOperationException);
    EXPECT_EQ(collection->ToList(), Untouched);

    // The lock was released: the collection still changes and saves.
    WaitFor(collection->Add(UserFolder{"new", 9}));
    Save(*collection);
    EXPECT_EQ(Content(FilePath()),
              R"([{"Name":"old","Order":7},{"Name":"older","Order":8},{"Name":"new","Order":9}])");
}

TEST_F(DataCollectionTest, ABurstOfSavesWritesOnceWithTheLastState)
{
    DataCollection<UserFolder> collection(Directory, "Directories.json");
    WaitFor(collection.Add(Stored[0]));
    // The second runs from this first save and later ones do not extend it: 200 + 200 + 599 = 999
    // ms leaves it pending, and one more millisecond completes it.
    auto first = collection.Save();
    Time->Advance(200ms);
    WaitFor(collection.Add(Stored[1]));
    auto second = collection.Save();
    Time->Advance(200ms);
    WaitFor(collection.Add(Stored[2]));
    auto third = collection.Save();

    // Saves made while one is pending complete at once, before anything is on disk. Only the first
    // task tells when the write is done, and that write includes the items added after it was
    // requested.
    EXPECT_TRUE(second.IsCompletedSuccessfully());
    EXPECT_TRUE(third.IsCompletedSuccessfully());
    Time->Advance(599ms);
    EXPECT_FALSE(first.IsCompleted());
    EXPECT_FALSE(QFile::exists(FilePath()));

    Time->Advance(1ms);
    WaitFor(std::move(first));
    EXPECT_EQ(Content(FilePath()), StoredText);

    // After the write a save starts a new second.
    Put(FilePath(), "[]");
    // The file was just set to "[]" behind the collection's back, so the stored text can return
    // only through a second write.
    auto later = collection.Save();
    EXPECT_FALSE(later.IsCompleted());
    Time->Advance(1s);
    WaitFor(std::move(later));
    EXPECT_EQ(Content(FilePath()), StoredText);
}

TEST_F(DataCollectionTest, AFolderInTheFilesPlaceLoadsNothingAndFailsTheSave)
{
    // Asserted, because without the folder the rest would merely repeat the case of a missing
    // file.
    ASSERT_TRUE(QDir(Work()).mkdir("Directories.json"));
    auto collection = Filled();
    EXPECT_EQ(WaitFor(collection->Load()), 0);

    auto saving = collection->Save();
    Time->Advance(1s);
    EXPECT_ANY_THROW(WaitFor(std::move(saving)));
    EXPECT_EQ(collection->ToList(), Untouched);
    EXPECT_TRUE(QFileInfo(FilePath()).isDir());
}

} // namespace

} // namespace data_collection_test
} // namespace Kestrova
