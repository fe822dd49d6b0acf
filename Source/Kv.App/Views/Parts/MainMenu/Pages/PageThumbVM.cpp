/*
 * Backs one page tile: it hands out a callable that fetches the page's picture, and it announces
 * changes to the tile's details. A request runs from the handler through CreateThumbnail, which
 * turns the size into whole sides, to the delegate with the page number held at that moment. Item
 * and delegate are both reached through weak pointers, so a request that finds either gone ends in
 * null.
 */
#include "Kv.App/Views/Parts/MainMenu/Pages/PageThumbVM.h"

#include "Kv.App/Services/IUIThreadService.h"

#include "Kv.Shared.Diagnostics/Guard.h"

#include <QIODevice>

#include <cmath>

namespace Kestrova::Views::Parts::Menus::Pages {

using Shared::Types::Async::SharedTask;
using Shared::Types::Geometry::Dimensions;

namespace {

// A side the renderer can take, or 0 for none.
std::uint32_t PageThumbSide(double value)
{
    if (!std::isfinite(value) || value < 1)
        return 0;
    // The clamp comes before the cast, so the value fits the integer: 200.7 gives 200 and 10000
    // gives 8192.
    return static_cast<std::uint32_t>(std::trunc(std::min(value, PageThumbVM::MaxThumbnailSide)));
}

} // namespace

PageThumbVM::PageThumbVM(std::shared_ptr<Services::IUIThreadService> uiThreadService,
                         std::weak_ptr<IPageThumbVmDelegate> thumbDelegate)
{
    Shared::Diagnostics::Guard::IsNotNull(uiThreadService, "uiThreadService");
    _uiThreadService = std::move(uiThreadService);
    _thumbDelegate = std::move(thumbDelegate);
    _isSelected = std::make_shared<Shared::Foundation::Observable<bool>>(false);
}

CreateImageHandler PageThumbVM::CreateThumbnailHandler() const
{
    return [self = weak_from_this()](Dimensions size, std::stop_token token) -> SharedTask<std::shared_ptr<QIODevice>> {
        // The locked pointer is a local of the coroutine, so the item stays alive until the
        // awaited picture has arrived.
        if (auto item = self.lock()) {
            auto creating = item->CreateThumbnail(size, std::move(token));
            co_return co_await std::move(creating);
        }
        co_return nullptr;
    };
}

SharedTask<std::shared_ptr<QIODevice>> PageThumbVM::CreateThumbnail(Dimensions size, std::stop_token token) const
{
    const auto width = PageThumbSide(size.Width());
    const auto height = PageThumbSide(size.Height());
    auto thumbDelegate = _thumbDelegate.lock();
    // One unusable side is enough to refuse: 0.5 by 300 gives sides 0 and 300, and the delegate is
    // not asked.
    if (width == 0 || height == 0 || !thumbDelegate)
        co_return nullptr;
    auto getting = thumbDelegate->GetThumb(_pageNumber, width, height, std::move(token));
    co_return co_await std::move(getting);
}

Shared::Document::PaperSize PageThumbVM::PaperSize() const
{
    if (auto thumbDelegate = _thumbDelegate.lock())
        return thumbDelegate->GetPaperSize(_pageNumber);
    return {};
}

void PageThumbVM::SetIsSelected(std::shared_ptr<Shared::Foundation::Observable<bool>> value)
{
    // Compares the cells, not the booleans in them: another cell is taken and announced even if it
    // holds the same value.
    if (value == _isSelected)
        return;
    _isSelected = std::move(value);
    NotifyPropertyChanged("IsSelected");
}

void PageThumbVM::RefreshThumbnail()
{
    // The queued call captures the item weakly, as it may run after the tile has been dropped.
    _uiThreadService->Invoke(
        [self = weak_from_this()] {
            // No stored value changes here; the notification tells listeners to fetch the handler
            // again and so request a new picture.
            if (auto item = self.lock())
                item->NotifyPropertyChanged("CreateThumbnailHandler");
        },
        true);
}

void PageThumbVM::UpdateDetailsFrom(const PageThumbVM& other)
{
    // These three are assigned without a notification, ahead of the setters, so a listener that
    // reacts to the new page number already reaches the new delegate, description and rotation.
    _thumbDelegate = other._thumbDelegate;
    _description = other._description;
    _rotation = other._rotation;
    SetPageNumber(other.PageNumber());
    SetRotationInDegrees(other.RotationInDegrees());
    SetIsSelected(other.IsSelected());
    SetIsHero(other.IsHero());
    SetImageSize(other.ImageSize());
}

} // namespace Kestrova::Views::Parts::Menus::Pages
