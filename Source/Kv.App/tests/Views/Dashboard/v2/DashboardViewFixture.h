// The home screen's view in a real offscreen window over a view model of
// thirty entries (local, cloud, encrypted, with and without a thumbnail),
// collecting every QML warning.
#pragma once

#include "Views/Dashboard/v2/DashboardHomeFakes.h"

#include "Kv.App/Views/Dashboard/v2/DashboardView.h"

#include "KvTesting/Artifacts.h"
#include "KvTesting/QuickWindow.h"

#include <QQmlEngine>
#include <QQuickItem>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

namespace Kestrova::Testing::DashboardHome {

class DashboardViewFixture : public ::testing::Test
{
public:
    void SetUp() override
    {
        QObject::connect(&window.Engine, &QQmlEngine::warnings, [this](const QList<QQmlError>& errors) {
            for (const auto& e : errors)
                Warnings << e.toString();
        });
    }

    void TearDown() override
    {
        view.reset();
        if (viewModel)
            viewModel->Dispose();
        EXPECT_TRUE(Warnings.isEmpty()) << Warnings.join(QLatin1Char('\n')).toStdString();
    }

    // Thirty entries: every fifth a cloud document (downloaded or not, with
    // users), two encrypted, every third without a thumbnail.
    void AddThirty()
    {
        for (int i = 0; i < 30; ++i) {
            const bool cloud = i % 5 == 4;
            auto file = home.AddFile(QStringLiteral("File %1").arg(i, 2, 10, QLatin1Char('0')), cloud);
            file->Accessed = QDateTime(QDate(2026, 1, 1), QTime(9, 0), Qt::UTC).addSecs(60 * (30 - i));
            file->Encrypted = i == 7 || i == 13;
            file->Downloaded = cloud && i % 10 == 4;
            file->Users = cloud ? 2 : 0;
            if (cloud)
                file->DocumentId = QStringLiteral("cloud-%1").arg(i);
            if (i % 3 != 2) {
                QImage page(60, 80, QImage::Format_ARGB32_Premultiplied);
                page.fill(QColor::fromHsv((i * 37) % 360, 90, 230));
                file->Thumbnail = page;
            }
            Files.append(file);
        }
    }

    // The view model loaded and shown, the view over it filling the window.
    void Show()
    {
        viewModel = home.MakeLoaded();
        view = std::make_unique<Views::Dashboard::v2::DashboardView>(window.Engine, viewModel, window.Root());
        view->Item()->setSize(window.Root()->size());
        ASSERT_TRUE(QuickWindow::WaitUntil([this] { return viewModel->IsInitialized(); }, 15000));
        Settle();
    }

    void Settle() const
    {
        window.Window->grabWindow();
        QuickWindow::ProcessEvents();
    }

    // The first item of that name within the view, shown or not.
    QQuickItem* Find(const QString& name, QQuickItem* under = nullptr) const
    {
        under = under ? under : view->Item();
        for (auto* child : under->childItems()) {
            if (child->objectName() == name)
                return child;
            if (auto* found = Find(name, child))
                return found;
        }
        return nullptr;
    }
    // Shown: the item and every item above it up to the view visible.
    bool Shows(const QString& name) const
    {
        auto* item = Find(name);
        return item && item->isVisible();
    }
    QList<QQuickItem*> Tiles() const
    {
        QList<QQuickItem*> tiles;
        std::function<void(QQuickItem*)> walk = [&](QQuickItem* item) {
            for (auto* child : item->childItems()) {
                if (child->objectName() == u"DashboardGridTile" && child->isVisible())
                    tiles.append(child);
                walk(child);
            }
        };
        walk(view->Item());
        // In reading order on the screen: tiles sit in rows of their own.
        std::sort(tiles.begin(), tiles.end(), [](QQuickItem* a, QQuickItem* b) {
            const QPointF at = a->mapToScene({}), bt = b->mapToScene({});
            return std::pair(at.y(), at.x()) < std::pair(bt.y(), bt.x());
        });
        return tiles;
    }
    // The names of the tiles within the grid's view, in reading order.
    QStringList ShownNames() const
    {
        QStringList names;
        auto* grid = Find(QStringLiteral("DocumentGridView"));
        const QRectF view = grid ? grid->mapRectToScene(QRectF(0, 0, grid->width(), grid->height())) : QRectF();
        for (auto* tile : Tiles()) {
            auto* label = Find(QStringLiteral("FileName"), tile);
            if (label && view.intersects(tile->mapRectToScene(QRectF(0, 0, tile->width(), tile->height()))))
                names << label->property("text").toString();
        }
        return names;
    }
    QQuickItem* TileNamed(const QString& name) const
    {
        for (auto* tile : Tiles()) {
            auto* label = Find(QStringLiteral("FileName"), tile);
            if (label && label->property("text").toString() == name)
                return tile;
        }
        return nullptr;
    }
    void Click(QQuickItem* item, Qt::KeyboardModifiers modifiers = {}) const
    {
        ASSERT_NE(item, nullptr);
        QTest::mouseClick(window.Window.get(), Qt::LeftButton, modifiers,
                          item->mapToScene(QPointF(item->width() / 2, item->height() / 2)).toPoint());
        Settle();
    }
    // The grey of the window's pixel at a point of the item.
    int GreyAt(const QImage& shot, QQuickItem* item, QPointF at) const
    {
        return qGray(shot.pixel(item->mapToScene(at).toPoint()));
    }
    void KeepShot(const QString& name) const
    {
        const QImage shot = window.Window->grabWindow();
        ASSERT_FALSE(shot.isNull());
        QTemporaryDir scratch;
        ASSERT_TRUE(scratch.isValid());
        const QString drawn = scratch.filePath(name);
        ASSERT_TRUE(shot.save(drawn));
        EXPECT_TRUE(KeepArtifact(drawn, QStringLiteral(KV_TEST_ARTIFACTS), name));
    }

    HomeFixture home;
    // Tall enough for two rows of files below the start tiles, which wrap
    // onto a second line at this width.
    QuickWindow window{1280, 1040};
    std::shared_ptr<DashboardViewModel> viewModel;
    std::unique_ptr<Views::Dashboard::v2::DashboardView> view;
    QList<std::shared_ptr<FakeFile>> Files;
    QStringList Warnings;
};

} // namespace Kestrova::Testing::DashboardHome
