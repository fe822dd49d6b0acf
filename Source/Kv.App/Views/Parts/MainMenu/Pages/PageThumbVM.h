#pragma once

#include "Kv.App/Controls/IThumbVM.h"
#include "Kv.App/Views/Parts/MainMenu/Pages/IPageThumbVmDelegate.h"

#include "Kv.Shared.Foundation/NotifyBase.h"

#include <memory>

namespace Kestrova::Services {
class IUIThreadService;
}

namespace Kestrova::Views::Parts::Menus::Pages {

// One page tile of the page manager. Holds no image and no paper size: both
// are asked of the delegate at every read, so a renumbered item shows its
// new page at the next request.
class PageThumbVM final : public Shared::Foundation::NotifyBase,
                          public Controls::IThumbVM,
                          public std::enable_shared_from_this<PageThumbVM>
{
public:
    // The largest side asked of the renderer; the viewer's own bitmap limit.
    static constexpr double MaxThumbnailSide = 8192;

    // Throws ArgumentNullException ("uiThreadService"). Make it with
    // std::make_shared: its handlers hold it weakly, and the delegate too,
    // since tiles may keep an item after its page manager is gone.
    PageThumbVM(std::shared_ptr<Services::IUIThreadService> uiThreadService,
                std::weak_ptr<IPageThumbVmDelegate> thumbDelegate);

    std::uint32_t PageNumber() const override { return _pageNumber; }
    void SetPageNumber(std::uint32_t value) override { SetProperty(_pageNumber, value, "PageNumber"); }
    CreateImageHandler CreateThumbnailHandler() const override;
    QString Description() const override { return _description; }
    void SetDescription(const QString& value) { _description = value; }
    Shared::Document::PaperSize PaperSize() const override;
    bool IsHero() const override { return _isHeroPage; }
    void SetIsHero(bool value) override { SetProperty(_isHeroPage, value, "IsHero"); }
    std::shared_ptr<Shared::Foundation::Observable<bool>> IsSelected() const override { return _isSelected; }
    void SetIsSelected(std::shared_ptr<Shared::Foundation::Observable<bool>> value);
    Shared::Document::PageRotation Rotation() const override { return _rotation; }
    void SetRotation(Shared::Document::PageRotation value) override { _rotation = value; }
    double RotationInDegrees() const override { return _rotationInDegrees; }
    void SetRotationInDegrees(double value) override { SetProperty(_rotationInDegrees, value, "RotationInDegrees"); }
    Shared::Types::Geometry::Dimensions ImageSize() const override { return _imageSize; }
    void SetImageSize(Shared::Types::Geometry::Dimensions value) override { SetProperty(_imageSize, value, "ImageSize"); }
    // Queued even on the UI thread: "CreateThumbnailHandler" follows after
    // the call has returned.
    void RefreshThumbnail() override;

    // The page at size, each side cut to a whole number; a side not finite
    // or below 1 asks nothing (null), one above the limit is clamped.
    Shared::Types::Async::SharedTask<std::shared_ptr<QIODevice>> CreateThumbnail(Shared::Types::Geometry::Dimensions size,
                                                                                 std::stop_token token) const;

    // Takes other's delegate, texts and values; the selection cell is
    // other's very cell, so both items share one selection from then on.
    void UpdateDetailsFrom(const PageThumbVM& other);

private:
    std::weak_ptr<IPageThumbVmDelegate> _thumbDelegate;
    std::shared_ptr<Services::IUIThreadService> _uiThreadService;
    double _rotationInDegrees = 0;
    std::uint32_t _pageNumber = 0;
    std::shared_ptr<Shared::Foundation::Observable<bool>> _isSelected;
    bool _isHeroPage = false;
    Shared::Types::Geometry::Dimensions _imageSize{Shared::Types::Numerics::UDouble(160.0), Shared::Types::Numerics::UDouble(160.0)};
    QString _description;
    Shared::Document::PageRotation _rotation = Shared::Document::PageRotation::None;
};

} // namespace Kestrova::Views::Parts::Menus::Pages
