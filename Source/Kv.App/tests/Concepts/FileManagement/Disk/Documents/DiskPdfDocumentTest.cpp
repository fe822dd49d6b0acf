#include "Kv.App/Concepts/FileManagement/Disk/Documents/DiskPdfDocument.h"
#include "Kv.App/Services/Tiles/StartMenuTileOperations.h"

#include "Concepts/FileManagement/Disk/Services/DiskStoreFixture.h"

#include "Kv.Shared.Diagnostics/ArgumentException.h"
#include "Kv.Shared.Diagnostics/ArgumentNullException.h"
#include "Kv.Shared.Document.PdfTron/Concepts/DocumentManagment/Disk/DiskPdfDocumentRenderer.h"
#include "KvTesting/Pdf/PdfTestFiles.h"

#include <gtest/gtest.h>

#include <QImage>

namespace Kestrova::FileManagement {
namespace {

using Kestrova::Testing::WaitFor;

class DiskPdfDocumentTest : public Testing::DiskStoreFixture
{
protected:
    std::optional<StartMenuTileDetails> RenderTile(const QString& token, QList<QSize> sizes)
    {
        const std::shared_ptr<IDiskDocument> document = Store->GetFileAsDiskPdfDocument(token);
        EXPECT_TRUE(document);
        EXPECT_EQ(document->SourceFileAccessToken(), token);
        auto render = document->ThumbnailRenderer(
            std::move(sizes), [](const QString& name) { return QUrl(QStringLiteral("file:///tiles/") + name); },
            QStringLiteral("Report.pdf"));
        return WaitFor(Store->GenerateThumbnailsForStartMenuTilesInLocal(token, render, QStringLiteral("v2/Tiles")));
    }
};

TEST_F(DiskPdfDocumentTest, RendersTheFirstPageAtEachSizeIntoTheTiles)
{
    const std::string pdf = kit_test::marked_pdf();
    const QString token = TokenOf(MakeFile(WorkPath("docs/Report.pdf"), QByteArray::fromStdString(pdf)));

    const auto tile = RenderTile(token, {QSize(150, 150), QSize(310, 150)});

    ASSERT_TRUE(tile.has_value());
    EXPECT_EQ(tile->Id, token);
    EXPECT_EQ(tile->Title, u"Report.pdf");
    EXPECT_EQ(tile->UriByDimensionsMap.size(), 2u);
    for (const QSize size : {QSize(150, 150), QSize(310, 150)}) {
        const QString name = QStringLiteral("%1.%2x%3.png").arg(token).arg(size.width()).arg(size.height());
        EXPECT_EQ(QImage(LocalPath("v2/Tiles/" + name), "PNG").size(), size) << name.toStdString();
        EXPECT_EQ(tile->UriByDimensionsMap.at(size), QUrl(QStringLiteral("file:///tiles/") + name));
    }
}

TEST_F(DiskPdfDocumentTest, AFileThatDoesNotRenderGivesNoThumbnails)
{
    const QString token = TokenOf(MakeFile(WorkPath("docs/Broken.pdf"), "not a pdf"));

    const auto tile = RenderTile(token, {QSize(150, 150)});

    ASSERT_TRUE(tile.has_value());
    EXPECT_TRUE(tile->UriByDimensionsMap.empty());
    EXPECT_FALSE(QFileInfo::exists(LocalPath("v2/Tiles/" + token + ".150x150.png")));
}

TEST_F(DiskPdfDocumentTest, RefusesBlankTokensAndMissingParts)
{
    for (const QString& token : {QString(), QString(""), QStringLiteral("  ")})
        EXPECT_THROW(Store->GetFileAsDiskPdfDocument(token), Shared::Diagnostics::ArgumentException);
    const auto renderer = std::make_shared<Shared::Document::PdfTron::Concepts::DocumentManagment::Disk::DiskPdfDocumentRenderer>();
    EXPECT_THROW(DiskPdfDocument(nullptr, QStringLiteral("{T}"), renderer), Shared::Diagnostics::ArgumentNullException);
    EXPECT_THROW(DiskPdfDocument(Store, QStringLiteral("{T}"), nullptr), Shared::Diagnostics::ArgumentNullException);
    EXPECT_THROW(DiskPdfDocument(Store, QStringLiteral(" "), renderer), Shared::Diagnostics::ArgumentException);
}

TEST_F(DiskPdfDocumentTest, APinDrawsTheLaunchersIconFromTheFile)
{
    const QString token = TokenOf(MakeFile(WorkPath("docs/Report.pdf"), QByteArray::fromStdString(kit_test::marked_pdf())));
    Services::StartMenuTileOperations tiles(WorkPath("applications"), WorkPath("bin/kestrova"), Store,
                                            QStringLiteral("v2/Tiles"));

    EXPECT_TRUE(WaitFor(tiles.PinFileToStartMenu(token, QStringLiteral("Report"))));

    EXPECT_EQ(tiles.ThumbnailPath(token), LocalPath("v2/Tiles/" + token + ".150x150.png"));
    EXPECT_EQ(QImage(tiles.ThumbnailPath(token), "PNG").size(), QSize(150, 150));
    QFile entry(tiles.EntryPath(token));
    ASSERT_TRUE(entry.open(QIODevice::ReadOnly));
    EXPECT_TRUE(QString::fromUtf8(entry.readAll()).contains(QStringLiteral("\nIcon=") + tiles.ThumbnailPath(token) + '\n'));
}

TEST_F(DiskPdfDocumentTest, AFileTheStoresCannotReadIsNotPinned)
{
    Services::StartMenuTileOperations tiles(WorkPath("applications"), WorkPath("bin/kestrova"), Store,
                                            QStringLiteral("v2/Tiles"));

    EXPECT_FALSE(WaitFor(tiles.PinFileToStartMenu(QStringLiteral("{unknown}"), QStringLiteral("Gone"))));

    EXPECT_FALSE(QFileInfo::exists(tiles.EntryPath(QStringLiteral("{unknown}"))));
}

} // namespace
} // namespace Kestrova::FileManagement
