// The template pictures tell the truth: each pattern's picture agrees with
// the page a new document gets, as an outside renderer draws it.
#include "Services/FileRoadFixture.h"

#include "Kv.App/Components/PageOverlayImageProvider.h"
#include "Kv.App/Services/DocumentHostQueryService.h"
#include "Kv.App/Views/Dashboard/v2/BlankDocument/OverlayHolder.h"
#include "Kv.DataModel/AppData/Window/AppModelWindows.h"
#include "Kv.DataModel/Controllers/DocumentsController.h"
#include "Kv.Shared.Document/IDocument.h"

#include "KvTesting/Artifacts.h"

#include <QImage>
#include <QPainter>
#include <QProcess>
#include <QStandardPaths>

#include <cstdlib>

namespace Kestrova::Services::FileRoad {
namespace page_pattern_pictures_test {

namespace {

using Controllers::ContextResponseType;
using Controllers::DocumentsController;
using Shared::Document::PaperSize;
using Shared::Document::Enumerations::PageOverlayMode;
using Shared::Types::Color::ColorComponents;
using Views::Dashboard::v2::BlankDocument::OverlayHolder;

// The share of pixels of a that no pixel of b within one pixel matches
// within tolerance on every channel.
double ShareUnmatched(const QImage& a, const QImage& b, int tolerance)
{
    // The measure has a direction. If a is blank and b has a line one pixel wide, each pixel of a
    // finds a blank neighbour in b and the share is 0; with the two swapped, the line's pixels
    // count as unmatched. A caller that wants agreement must ask both ways.
    qint64 unmatched = 0;
    for (int y = 0; y < a.height(); ++y) {
        for (int x = 0; x < a.width(); ++x) {
            const QRgb pixel = a.pixel(x, y);
            bool matched = false;
            // Both loops stop at the first match. The one pixel of slack allows for two renderers
            // that round a line to neighbouring rows or columns.
            for (int dy = -1; dy <= 1 && !matched; ++dy) {
                for (int dx = -1; dx <= 1 && !matched; ++dx) {
                    const int nx = x + dx, ny = y + dy;
                    // Neighbours outside b are skipped, so a corner pixel has four candidates
                    // instead of nine.
                    if (nx < 0 || ny < 0 || nx >= b.width() || ny >= b.height())
                        continue;
                    const QRgb other = b.pixel(nx, ny);
                    // Alpha is not compared. With a tolerance of 32, channel values 200 and 232
                    // match, 200 and 233 don't.
                    matched = std::abs(qRed(pixel) - qRed(other)) <= tolerance &&
                              std::abs(qGreen(pixel) - qGreen(other)) <= tolerance &&
                              std::abs(qBlue(pixel) - qBlue(other)) <= tolerance;
                }
            }
            if (!matched)
                ++unmatched;
        }
    }
    // Image a must have pixels, as an empty one would give 0 divided by 0.
    return static_cast<double>(unmatched) / (static_cast<double>(a.width()) * a.height());
}

// Runs the real documents controller over the services of the base fixture, so the page under test
// is made the way the controller makes a new document.
class PagePatternPicturesTest : public FileRoadFixture
{
public:
    void SetUp() override
    {
        // The base comes first because hosts, files and kit belong to it and the controller takes
        // them in its constructor.
        FileRoadFixture::SetUp();
        controller = std::make_shared<DocumentsController>(
            hosts, std::make_shared<DocumentHostQueryService>(std::make_shared<AppData::Window::AppModelWindows>()),
            std::make_shared<CountingTabPersistence>(), files, kit, std::make_shared<AuthorSettings>(),
            [this](std::shared_ptr<Shared::Canvas::Model::Data::Storage::UserPdfFile> file, const ContextDocStub& stub) {
                // The callback captures the fixture, so the controller must not create documents
                // after the fixture is gone.
                return MakeContext(std::move(file), stub);
            });
    }

    std::shared_ptr<DocumentsController> controller;
};

TEST_F(PagePatternPicturesTest, EachPatternsPictureAgreesWithTheNewPage)
{
    const QString mutool = QStandardPaths::findExecutable(QStringLiteral("mutool"));
    // A machine without the renderer reports a skip, not a failure.
    if (mutool.isEmpty())
        GTEST_SKIP() << "no outside renderer";
    // Letter at 72 dpi.
    const QSize size(612, 792);
    // Six columns and four rows give room for 24 patterns; more would need another row. A cell
    // holds the picture and the page side by side: 2 * 612 + 12 = 1236 pixels wide.
    constexpr int kColumns = 6;
    const int cell = size.width() * 2 + 12;
    QImage sheet(kColumns * cell, 4 * (size.height() + 12), QImage::Format_RGB32);
    sheet.fill(Qt::darkGray);
    // Declared after the sheet, so an assertion that leaves the test early destroys the painter
    // before the image it paints on.
    QPainter sheetPainter(&sheet);
    Components::PageOverlayImageProvider provider;
    // Starts at 1, which leaves out the mode with value 0. The loop relies on consecutive values
    // with BlankStaveSheet as the last; a mode added after it would not be tested.
    for (int value = 1; value <= static_cast<int>(PageOverlayMode::BlankStaveSheet); ++value) {
        const auto mode = static_cast<PageOverlayMode>(value);
        auto response = WaitFor(controller->CreateNewPdfAndContextDoc(QStringLiteral("Pattern %1").arg(value), 1,
                                                                      PaperSize::USLetter(), mode,
                                                                      ColorComponents(255, 255, 255)));
        ASSERT_EQ(response.Status(), ContextResponseType::Successful) << value;
        const QString pdf = WorkPath(QStringLiteral("pattern-%1.pdf").arg(value));
        // The file must be on disk before the document is disposed, since the renderer is another
        // process and sees only the file.
        WaitFor(response.Result()->Document()->SaveAs(std::make_shared<FileWrapper>(pdf, StorageType::External)));
        response.Result()->Dispose();

        const QString png = WorkPath(QStringLiteral("pattern-%1.png").arg(value));
        QProcess draw;
        // At 72 dpi one point is one pixel, so a Letter page comes out as 612 by 792, the size
        // asked of the picture.
        draw.start(mutool, {QStringLiteral("draw"), QStringLiteral("-q"), QStringLiteral("-r"), QStringLiteral("72"),
                            QStringLiteral("-o"), png, pdf, QStringLiteral("1")});
        // The exit code means something only once the process has ended, so the wait is asserted
        // first.
        ASSERT_TRUE(draw.waitForFinished(30000)) << value;
        ASSERT_EQ(draw.exitCode(), 0) << draw.readAllStandardError().toStdString();
        // A PNG that can't be read gives a null image, which the size check below catches.
        const QImage page = QImage(png).convertToFormat(QImage::Format_RGB32);
        ASSERT_EQ(page.size(), size) << value;

        const auto holder = OverlayHolder::Standard(mode);
        QSize given;
        // The path of the image URL starts with a slash that is not part of the provider's id;
        // mid(1) drops it.
        const QImage picture =
            provider.requestImage(holder->PreviewImage().path().mid(1), &given, size).convertToFormat(QImage::Format_RGB32);
        ASSERT_EQ(picture.size(), size) << value;
        // One hundredth of 484704 pixels allows about 4847 without a match in either direction.
        const double pictureOff = ShareUnmatched(picture, page, 32);
        const double pageOff = ShareUnmatched(page, picture, 32);
        EXPECT_LE(pictureOff, 0.01) << holder->OverlayName().toStdString() << " picture against page";
        EXPECT_LE(pageOff, 0.01) << holder->OverlayName().toStdString() << " page against picture";

        // Value 8 has index 7, so it goes to column 1, row 1, at (1236, 804).
        const int index = value - 1;
        const QPoint at((index % kColumns) * cell, (index / kColumns) * (size.height() + 12));
        sheetPainter.drawImage(at, picture);
        sheetPainter.drawImage(at + QPoint(size.width() + 2, 0), page);
    }
    // The painter has to let go of the sheet before it is saved. A pattern that fails the
    // comparison is still drawn, because those checks don't end the test.
    sheetPainter.end();
    const QString kept = WorkPath(QStringLiteral("page-patterns.png"));
    ASSERT_TRUE(sheet.save(kept));
    EXPECT_TRUE(Testing::KeepArtifact(kept, QStringLiteral(KV_TEST_ARTIFACTS), QStringLiteral("page-patterns.png")));
}

} // namespace
} // namespace page_pattern_pictures_test
} // namespace Kestrova::Services::FileRoad
