/*
 * Holds what a simple banner shows and counts down to its removal. The constructor and each update
 * restart a single timer; when it fires on the pool, the work moves to the UI thread, which asks
 * the stack to remove the banner by key. Colour changes take a second route: the model listens to
 * its own property changes and derives the brushes on the UI thread. Callbacks that may outlive
 * the model hold a weak reference to _alive and check it before touching any member.
 */
#include "Kv.App/Views/BannerStack/SimpleBannerViewModel.h"

#include "Kv.App/Services/Contracts/IUIBannerStackService.h"
#include "Kv.App/Services/IUIThreadService.h"

#include "Kv.Shared.Diagnostics/ArgumentNullException.h"
#include "Kv.Shared.Diagnostics/Guard.h"
#include "Kv.Shared.Diagnostics/Logging/Logger.h"
#include "Kv.Shared.Types/Async/TimeSource.h"

#include <QUuid>
#include <QVariantList>

namespace Kestrova::Views::BannerStack {

namespace {

// QColor::fromRgba reads the value as 0xAARRGGBB and keeps the alpha, so 0x80FF0000 becomes a
// half-transparent red.
QColor BrushOf(const Shared::Types::Color::ColorComponents& colour)
{
    return QColor::fromRgba(colour.Value());
}

} // namespace

SimpleBannerViewModel::SimpleBannerViewModel(std::weak_ptr<Services::IUIBannerStackService> uiBannerStackService,
                                             std::shared_ptr<Services::IUIThreadService> uiThreadService,
                                             QString bannerKey, std::chrono::milliseconds timeToLive)
    : _uiBannerStackService(std::move(uiBannerStackService))
    , _uiThreadService(std::move(uiThreadService))
    , _timeToLive(timeToLive)
    , _bannerKey(std::move(bannerKey))
{
    if (_uiBannerStackService.expired())
        throw Shared::Diagnostics::ArgumentNullException(QStringLiteral("uiBannerStackService"));
    Shared::Diagnostics::Guard::IsNotNull(_uiThreadService, "uiThreadService");
    // Only a null key is replaced; an empty but non-null one is kept as given.
    if (_bannerKey.isNull())
        _bannerKey = QUuid::createUuid().toString(QUuid::WithoutBraces);
    _ownPropertyChanged = PropertyChanged.Subscribe([this](const QString& name) { OnOwnPropertyChanged(name); });
    RestartTimer();
}

SimpleBannerViewModel::~SimpleBannerViewModel()
{
    // This is the only lasting strong reference, so dropping it makes callbacks still queued for
    // the UI thread see an expired flag and return.
    _alive.reset();
    StopTimer();
}

void SimpleBannerViewModel::StopTimer()
{
    // An id of 0 means no timer. The cancel goes to the source that issued the id, which is why
    // that source is kept rather than asking for the current one again.
    if (_timer != 0 && _timerSource)
        _timerSource->Cancel(_timer);
    _timer = 0;
    _timerSource.reset();
}

void SimpleBannerViewModel::RestartTimer()
{
    StopTimer();
    // Leaves the banner without a timer, so it stays until something else removes it.
    if (_timeToLive <= std::chrono::milliseconds::zero())
        return;
    _timerSource = Shared::Types::Async::TimeSource::Current();
    std::weak_ptr<bool> alive = _alive;
    // The callback gets its own copies of the service, stack and key, so on the pool it reads no
    // member of a model that may be gone.
    auto ui = _uiThreadService;
    auto stack = _uiBannerStackService;
    const QString key = _bannerKey;
    // Fires on the pool: the removal is the UI thread's, and the view model
    // may be gone by then.
    _timer = _timerSource->Schedule(_timeToLive, [this, alive, ui, stack, key] {
        ui->Invoke(
            [this, alive, stack, key] {
                // Must come before any use of this. It protects the lines below as long as the
                // model is destroyed on the UI thread, where this runs.
                if (alive.expired())
                    return;
                _timer = 0;
                _timerSource.reset();
                // The model holds the stack weakly and so doesn't prolong its life; with the stack
                // gone there is nothing to remove the banner from.
                auto service = stack.lock();
                if (!service)
                    return;
                // A failed removal is logged here so that the exception doesn't escape into the UI
                // thread's dispatch.
                try {
                    service->StartBannerRemovalByKey(key);
                } catch (...) {
                    Shared::Diagnostics::Logging::Logger::Write(std::current_exception(), true,
                                                                 QStringLiteral("Unable to remove an expired banner"));
                }
            },
            false);
    });
}

void SimpleBannerViewModel::UpdateFrom(const Services::SimpleBannerConfiguration& configuration)
{
    // Stopped first so that the old countdown isn't left running while the new values are set; the
    // restart at the end uses the time chosen here. A 5 second banner updated after 4 seconds
    // without a new time lives 5 more.
    StopTimer();
    if (configuration.TimeToLive)
        _timeToLive = *configuration.TimeToLive;
    if (configuration.Text)
        SetValue(_text, *configuration.Text, "Text");
    if (configuration.IsShowSpinner)
        SetValue(_isShowSpinner, *configuration.IsShowSpinner, "IsShowSpinner");
    // A given icon wins over IsClearIcon when a configuration carries both.
    if (configuration.IconSource)
        SetValue(_iconSource, configuration.IconSource, "IconSource");
    else if (configuration.IsClearIcon)
        SetValue(_iconSource, std::optional<QUrl>(), "IconSource");
    if (configuration.IconWidth)
        SetValue(_iconWidth, *configuration.IconWidth, "IconWidth");
    if (configuration.IconHeight)
        SetValue(_iconHeight, *configuration.IconHeight, "IconHeight");
    if (configuration.IconMargin)
        SetValue(_iconMargin, *configuration.IconMargin, "IconMargin");
    // Only the colour is set here; its change notification leads to OnOwnPropertyChanged, which
    // makes the brush.
    if (configuration.BackgroundOverride)
        SetValue(_backgroundOverload, configuration.BackgroundOverride, "BackgroundOverload");
    if (configuration.ForegroundOverride)
        SetValue(_foregroundOverload, configuration.ForegroundOverride, "ForegroundOverload");
    if (configuration.FontWeightOverride)
        SetValue(_fontWeightOverride, configuration.FontWeightOverride, "FontWeightOverride");
    // Derived after the icon is settled and on every update, so it agrees with _iconSource even
    // when this configuration left the icon alone.
    SetValue(_isShowIcon, _iconSource.has_value(), "IsShowIcon");
    RestartTimer();
}

// The brushes set here raise changes of their own, but their names match neither branch, so the
// handler doesn't feed itself.
void SimpleBannerViewModel::OnOwnPropertyChanged(const QString& name)
{
    std::weak_ptr<bool> alive = _alive;
    if (name == QLatin1String("BackgroundOverload") && _backgroundOverload) {
        // Converted now and captured by value, so the queued call doesn't read a colour that may
        // have changed since.
        const QColor brush = BrushOf(*_backgroundOverload);
        _uiThreadService->Invoke(
            [this, alive, brush] {
                if (!alive.expired())
                    SetValue(_backgroundOverloadBrush, std::optional(brush), "BackgroundOverloadBrush");
            },
            false);
    } else if (name == QLatin1String("ForegroundOverload") && _foregroundOverload) {
        const QColor brush = BrushOf(*_foregroundOverload);
        _uiThreadService->Invoke(
            [this, alive, brush] {
                if (!alive.expired())
                    SetValue(_foregroundOverloadBrush, std::optional(brush), "ForegroundOverloadBrush");
            },
            false);
    }
}

const Shared::Foundation::Qml::BindingTable<SimpleBannerViewModel>& SimpleBannerViewModel::Bindings()
{
    using VM = SimpleBannerViewModel;
    static const auto table = Shared::Foundation::Qml::BindingTable<VM>()
                                  .Property("BannerKey", &VM::BannerKey)
                                  .Property("BackgroundOverloadBrush", &VM::BackgroundOverloadBrush)
                                  .Property("ForegroundOverloadBrush", &VM::ForegroundOverloadBrush)
                                  .Property("FontWeightOverride", &VM::FontWeightOverride)
                                  .Property("IsShowSpinner", &VM::IsShowSpinner)
                                  .Property("IsShowIcon", &VM::IsShowIcon)
                                  .Property("IconSource", [](const VM& vm) { return vm.IconSource().value_or(QUrl()); })
                                  .Property("IconWidth", &VM::IconWidth)
                                  .Property("IconHeight", &VM::IconHeight)
                                  .Property("IconMargin",
                                            [](const VM& vm) {
                                                const auto& m = vm.IconMargin();
                                                // The order is left, top, right, bottom, so margins
                                                // of 1, 2, 3, 4 reach the markup as [1, 2, 3, 4].
                                                return QVariantList{m.left(), m.top(), m.right(), m.bottom()};
                                            })
                                  .Property("Text", &VM::Text);
    return table;
}

} // namespace Kestrova::Views::BannerStack
