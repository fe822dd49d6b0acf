// The page grid over a real document: every tile's picture comes from the
// open document's thumbnail cache.
#include "Services/FileRoadFixture.h"

#include "Kv.App/Controls/ImageListItem.h"
#include "Kv.App/Controls/ThumbView/ThumbView.h"
#include "Kv.Shared.Canvas.Model/Services/Thumbnail/ThumbCache.h"
#include "Kv.Shared.Diagnostics/UIThreadRegistry.h"
#include "Kv.Shared.Foundation/NotifyBase.h"

#include "KvTesting/QuickWindow.h"

#include <QBuffer>
#include <QDir>

#include <cmath>

namespace Kestrova::Services::FileRoad {
namespace thumb_view_document_test {

namespace {

using Controls::IThumbVM;
using Controls::ThumbView;
using Shared::Canvas::Model::Services::Thumbnail::ThumbCache;
using Shared::Types::Geometry::Dimensions;
using Shared::Types::Numerics::UDouble;
using Testing::QuickWindow;

// A page item as the page manager makes it, its picture from the cache.
class CachedThumb final : public Shared::Foundation::NotifyBase, public IThumbVM
{
public:
    // The counter is shared by all the items of a test, so it gives the number of requests, not of
    // pages: a page asked for twice counts twice.
    CachedThumb(std::shared_ptr<ThumbCache> cache, std::uint32_t number, std::shared_ptr<std::atomic<int>> calls)
        : _cache(std::move(cache)), _number(number), _calls(std::move(calls))
    {
    }

    std::uint32_t PageNumber() const override { return _number; }
    void SetPageNumber(std::uint32_t value) override { SetProperty(_number, value, "PageNumber"); }
    CreateImageHandler CreateThumbnailHandler() const override
    {
        // The handler captures copies and not the item itself, so it can outlive the item. The
        // number is the one at the time of the call: a later SetPageNumber does not reach handlers
        // already handed out.
        return [cache = _cache, number = _number, calls = _calls](Dimensions size, std::stop_token token) {
            return Render(cache, number, size, std::move(token), calls);
        };
    }
    QString Description() const override { return QStringLiteral("Report"); }
    Shared::Document::PaperSize PaperSize() const override { return {UDouble(612), UDouble(792)}; }
    bool IsHero() const override { return _isHero; }
    void SetIsHero(bool value) override { SetProperty(_isHero, value, "IsHero"); }
    std::shared_ptr<Shared::Foundation::Observable<bool>> IsSelected() const override { return _isSelected; }
    Shared::Document::PageRotation Rotation() const override { return Shared::Document::PageRotation::None; }
    // Rotation and image size are fixed here: the setters drop their value, and the getters go on
    // answering None, 0 and 160 by 160.
    void SetRotation(Shared::Document::PageRotation) override {}
    double RotationInDegrees() const override { return 0; }
    void SetRotationInDegrees(double) override {}
    Dimensions ImageSize() const override { return {UDouble(160), UDouble(160)}; }
    void SetImageSize(Dimensions) override {}
    // Nothing stored changes; the notice alone tells listeners to ask for a handler again.
    void RefreshThumbnail() override { NotifyPropertyChanged("CreateThumbnailHandler"); }

private:
    // A static coroutine that takes its arguments by value: they are kept in its frame across the
    // co_await, when the lambda that started it may be gone.
    static Shared::Types::Async::SharedTask<std::shared_ptr<QIODevice>> Render(std::shared_ptr<ThumbCache> cache, std::uint32_t number,
                                                                              Dimensions size, std::stop_token token,
                                                                              std::shared_ptr<std::atomic<int>> calls)
    {
        // Counted before the cache is asked, so requests that end without a picture count too.
        ++*calls;
        // Rounded to the nearest whole number, where a plain cast would cut 159.6 down to 159.
        const auto width = static_cast<std::uint32_t>(std::lround(size.Width()));
        const auto height = static_cast<std::uint32_t>(std::lround(size.Height()));
        const auto thumb = cache->GetThumb(number, width, height, token);
        QByteArray bytes = co_await thumb;
        // No bytes means no picture: the result is a null device, not an empty one.
        if (bytes.isEmpty())
            co_return nullptr;
        auto buffer = std::make_shared<QBuffer>();
        // The data must be set before opening, as QBuffer ignores setData while it is open.
        buffer->setData(bytes);
        buffer->open(QIODevice::ReadOnly);
        co_return buffer;
    }

    std::shared_ptr<ThumbCache> _cache;
    std::uint32_t _number;
    std::shared_ptr<std::atomic<int>> _calls;
    bool _isHero = false;
    std::shared_ptr<Shared::Foundation::Observable<bool>> _isSelected = std::make_shared<Shared::Foundation::Observable<bool>>(false);
};

// The tiles in the visual tree (the grid's delegates have no QObject parent).
void CollectTiles(QQuickItem* item, QList<Controls::ImageListItem*>& tiles)
{
    // A tile is added before its children are searched, so the list follows the order of the
    // visual tree, and its front is the first tile met, whichever page that shows.
    if (auto* tile = qobject_cast<Controls::ImageListItem*>(item))
        tiles.append(tile);
    for (auto* child : item->childItems())
        CollectTiles(child, tiles);
}

class ThumbViewTestOnADocument : public FileRoadFixture
{
protected:
    void SetUp() override
    {
        FileRoadFixture::SetUp();
        Shared::Diagnostics::UIThreadRegistry::Register();
    }
    void TearDown() override
    {
        // Pending events run while the registration and the base fixture's state are still in
        // place; the steps after that undo SetUp in reverse order.
        QuickWindow::ProcessEvents();
        Shared::Diagnostics::UIThreadRegistry::Unregister();
        FileRoadFixture::TearDown();
    }
};

TEST_F(ThumbViewTestOnADocument, ShowsThirtyPagesFromTheThumbnailCacheWithASelectionAndAHeroPage)
{
    auto host = Open(QStringLiteral("Thirty"), false, false, kit_test::text_pdf(30));
    auto cache = host->Doc()->ThumbCache();
    ASSERT_TRUE(cache);
    auto calls = std::make_shared<std::atomic<int>>(0);
    auto pages = std::make_shared<ThumbView::PageCollection>();
    for (std::uint32_t number = 1; number <= 30; ++number)
        pages->Add(std::make_shared<CachedThumb>(cache, number, calls));

    QuickWindow window(700, 640);
    auto* view = new ThumbView();
    view->SetPages(pages);
    view->SetCurrentTheme(ThumbView::Theme::PageManager);
    view->setSize({700, 640});
    view->setParentItem(window.Root());
    // Indexes start at 0 and page numbers at 1, so pages 2, 3 and 6 are selected and page 1
    // becomes the hero.
    for (const int index : {1, 2, 5})
        view->SelectedPages().Add(pages->At(index));
    view->SetHeroPages({pages->At(0)});
    QuickWindow::ProcessEvents();

    // Every shown tile gets its page; the rows out of sight are not asked for.
    QList<Controls::ImageListItem*> tiles;
    const bool drawn = QuickWindow::WaitUntil(
        [&] {
            // Collected anew on each pass, since the grid may make or drop tiles in between. When
            // the wait ends, the list holds the tiles of the last pass, which the checks below
            // use.
            tiles.clear();
            CollectTiles(view, tiles);
            int shown = 0;
            for (auto* tile : tiles)
                if (tile->isVisible() && tile->Picture() && !tile->Picture()->BitmapImageSource().isNull())
                    ++shown;
            return shown >= 12;
        },
        20000);
    ASSERT_TRUE(drawn) << "thumbnails fetched: " << calls->load() << ", tiles " << tiles.size();
    // One request for each page would already make 30. Repeats count as well, so 12 tiles asked
    // for twice give 24 and still pass.
    EXPECT_LT(calls->load(), 30) << "only the tiles in view ask the cache";
    // The condition is never true, so this is a plain pause with events still running, which gives
    // the pictures time to settle before the window is grabbed.
    QuickWindow::WaitUntil([] { return false; }, 300);

    const QImage shot = window.Window->grabWindow();
    // Saving an image does not create folders, so the path is made first; mkpath also succeeds
    // when it is already there.
    QDir().mkpath(QStringLiteral(KV_TEST_ARTIFACTS));
    ASSERT_TRUE(shot.save(QStringLiteral(KV_TEST_ARTIFACTS "/thumb-view.png")));
    // The first tile shows a page: its text is dark ink on white.
    auto* first = tiles.isEmpty() ? nullptr : tiles.front();
    ASSERT_NE(first, nullptr);
    // The tile's own image is examined and not the screenshot, so selection marks and scaling on
    // screen play no part.
    const QImage page = first->Picture()->BitmapImageSource();
    int dark = 0;
    for (int y = 0; y < page.height(); ++y)
        for (int x = 0; x < page.width(); ++x)
            dark += qGray(page.pixel(x, y)) < 180;
    EXPECT_GT(dark, 10) << "the page's text is drawn";
    EXPECT_EQ(view->SelectedCount(), 3);
    // The items start with IsHero false and the test never sets it itself, so a true value shows
    // that SetHeroPages wrote it to the page.
    EXPECT_TRUE(pages->At(0)->IsHero());
    // The window does not own the view. It is deleted here, before TearDown processes the last
    // events.
    delete view;
}

} // namespace

} // namespace thumb_view_document_test
} // namespace Kestrova::Services::FileRoad
