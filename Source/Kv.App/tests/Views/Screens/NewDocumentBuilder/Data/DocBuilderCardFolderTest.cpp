/*
 * Checks that a card's folder is made on disk late, when something is first written into it, and
 * that a failed attempt can be repeated. The fixture gives each test its own temporary root and a
 * folder object for a directory beneath it. Tests write through that object, then look at the disk
 * with Qt's file classes.
 */
#include "Kv.App/Views/Screens/NewDocumentBuilder/Data/DocBuilderCardFolder.h"

#include "Kv.Shared.Canvas.Model/Services/Thumbnail/ThumbCache.h"
#include "Kv.Shared.Diagnostics/InvalidOperationException.h"
#include "Kv.Shared.Services.UI/Storage/DirectoryWrapper.h"

#include "KvTesting/SharedTaskWait.h"

#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace doc_builder_card_folder_test {

using Kestrova::DocumentBuilder::Data::DocBuilderCardFolder;
using Kestrova::Shared::Canvas::Model::Services::Thumbnail::ThumbCache;
using Kestrova::Shared::Services::Storage::CollisionOption;
using Kestrova::Shared::Services::Storage::DirectoryWrapper;
using Kestrova::Shared::Services::Storage::StorageType;
using Kestrova::Shared::Types::Async::SharedTask;
using Kestrova::Testing::WaitFor;

class DocBuilderCardFolderTest : public ::testing::Test
{
protected:
    // Declared before card, whose initialiser reads its path. It is also destroyed after card, and
    // removes the directory then.
    QTemporaryDir root;
    std::shared_ptr<DocBuilderCardFolder> card = std::make_shared<DocBuilderCardFolder>(
        std::make_shared<DirectoryWrapper>(root.path(), StorageType::LocalState), QStringLiteral("run"));
};

TEST_F(DocBuilderCardFolderTest, TheFolderIsMadeByTheFirstThumbnailCachedInIt)
{
    EXPECT_EQ(card->Path(), root.filePath(QStringLiteral("run")));
    EXPECT_FALSE(QFileInfo::exists(card->Path()));
    // There is no folder to watch yet, so subscribing is refused. The same call goes through at
    // the end of the test, once the thumbnail has been written.
    EXPECT_THROW(card->AddChanged([] {}), Kestrova::Shared::Diagnostics::InvalidOperationException);

    const auto cache = std::make_shared<ThumbCache>(
        [](std::uint32_t, std::uint32_t, std::uint32_t, std::stop_token) -> SharedTask<QByteArray> {
            co_return QByteArray("jpeg");
        },
        card);
    // The arguments 2, 40 and 52 make up the file name 2.40x52.jpg.
    EXPECT_EQ(WaitFor(cache->GetThumb(2, 40, 52)), QByteArray("jpeg"));
    EXPECT_TRUE(QFileInfo(root.filePath(QStringLiteral("run/2.40x52.jpg"))).isFile());
    card->RemoveChanged(card->AddChanged([] {}));
}

TEST_F(DocBuilderCardFolderTest, AFolderThatCouldNotBeMadeIsTriedAgainOnTheNextUse)
{
    // A file where the folder goes.
    QFile blocker(card->Path());
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    // The plain file occupies the path, so the folder cannot be made. Once the file is gone, the
    // same card object succeeds, so the failure is not remembered.
    EXPECT_ANY_THROW(WaitFor(card->CreateFile(QStringLiteral("one"), CollisionOption::ReplaceExisting)));

    ASSERT_TRUE(QFile::remove(card->Path()));
    WaitFor(card->CreateFile(QStringLiteral("one"), CollisionOption::ReplaceExisting));
    EXPECT_TRUE(QFileInfo(root.filePath(QStringLiteral("run/one"))).isFile());
}

} // namespace doc_builder_card_folder_test
