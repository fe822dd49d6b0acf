/*
 * Runs a list entry whose setters store a value, update the accessible or visual state and signal
 * the change. The image handler takes a longer way: it is kept here and handed to the picture at
 * once or after the show delay. A delayed hand-over is a stop_source shared with a small
 * coroutine; a new handler, another item, pooling, unloading and destruction cancel it. Loading
 * starts the hand-over again while the picture has no handler.
 */
#include "Kv.App/Controls/ImageListItem.h"

#include "Kv.Shared.Types/Async/Delay.h"
#include "Kv.Shared.Types/Async/FireAndForget.h"
#include "Kv.Shared.Types/Async/OperationCanceledException.h"

#include <QCoro/QCoroTask>
#include <QQmlEngine>

#include <mutex>

namespace Kestrova::Controls {

ImageListItem::ImageListItem(QQuickItem* parent)
    : TemplatedControl(QUrl(QStringLiteral("qrc:/Kestrova/App/Controls/ImageListItem.qml")), parent)
{
    SetAccessibleRole(QAccessible::ListItem);
    SetAccessibleSelected(false);
}

ImageListItem::~ImageListItem()
{
    CancelPendingHandOver();
}

void ImageListItem::Register()
{
    static std::once_flag once;
    std::call_once(once, [] { qmlRegisterType<ImageListItem>("Kestrova.Controls", 1, 0, "ImageListItem"); });
}

void ImageListItem::SetTitle(const QString& value)
{
    if (_title == value)
        return;
    _title = value;
    // Both text setters work the name out again: an empty title with the description "Page 2" is
    // read as "Page 2", and a later title takes its place.
    SetAccessibleDefaultName(_title.isEmpty() ? _description : _title);
    Q_EMIT titleChanged();
}

void ImageListItem::SetDescription(const QString& value)
{
    if (_description == value)
        return;
    _description = value;
    SetAccessibleDefaultName(_title.isEmpty() ? _description : _title);
    Q_EMIT descriptionChanged();
}

void ImageListItem::SetIsIncluded(bool value)
{
    if (_isIncluded == value)
        return;
    _isIncluded = value;
    GoToIncludedState(true);
    Q_EMIT isIncludedChanged();
}

void ImageListItem::SetIsSelected(bool value)
{
    if (_isSelected == value)
        return;
    _isSelected = value;
    SetAccessibleSelected(value);
    GoToSelectionState(true);
    Q_EMIT isSelectedChanged();
}

void ImageListItem::SetImageRotation(double value)
{
    if (_imageRotation == value)
        return;
    _imageRotation = value;
    Q_EMIT imageRotationChanged();
}

void ImageListItem::SetImageSize(std::optional<Shared::Types::Geometry::Dimensions> value)
{
    // Two absent sizes count as equal, while a change between absent and present always goes
    // through; width and height are compared only when both are there.
    if (_imageSize.has_value() == value.has_value()
        && (!value || (_imageSize->Width() == value->Width() && _imageSize->Height() == value->Height())))
        return;
    _imageSize = value;
    Q_EMIT imageSizeChanged();
}

QSizeF ImageListItem::ImageSizeValue() const
{
    return _imageSize ? QSizeF(_imageSize->Width(), _imageSize->Height()) : QSizeF();
}

void ImageListItem::SetImageSizeValue(QSizeF value)
{
    using Shared::Types::Numerics::UDouble;
    // A negative side makes a QSizeF invalid and clears the size. The default QSizeF that the
    // getter answers for no size is invalid too, so it reads back as none; 0 by 0 stays a size.
    if (!value.isValid())
        SetImageSize(std::nullopt);
    else
        SetImageSize(Shared::Types::Geometry::Dimensions(UDouble(value.width()), UDouble(value.height())));
}

void ImageListItem::SetImageHandler(CreateImageHandler value)
{
    // There is no comparison with the old handler, so each write hands over again and signals.
    _imageHandler = std::move(value);
    HandOverHandler();
    Q_EMIT imageHandlerChanged();
}

void ImageListItem::HandOverHandler()
{
    // Before the template arrives there is no picture; OnApplyTemplate hands over the stored
    // handler then.
    if (!_picture)
        return;
    // Runs before the choice below, so an earlier wait cannot deliver after this hand-over.
    CancelPendingHandOver();
    // A picture already showing this entry refreshes at once; only one
    // that waits for its first picture waits for the entry to stay.
    if (_showDelay.count() <= 0 || !_imageHandler || _picture->ImageHandler()) {
        // With a show delay of 200, a first handler waits 200 ms, while a replacement for one the
        // picture already has, or an empty handler, goes over now.
        _picture->SetImageHandler(_imageHandler);
        return;
    }
    auto pending = std::make_shared<std::stop_source>();
    _pendingHandOver = pending;
    // The lambda captures nothing, because a coroutine keeps copies of its parameters but not of
    // captures, which would end with the lambda at this statement.
    Shared::Types::Async::FireAndForget(
        [](QPointer<ImageListItem> self, std::shared_ptr<std::stop_source> pending, std::chrono::milliseconds delay) -> QCoro::Task<void> {
            try {
                co_await Shared::Types::Async::Delay(delay, pending->get_token());
            } catch (const Shared::Types::Async::OperationCanceledException&) {
                co_return;
            }
            // The entry may be gone, or the wait cancelled or replaced just as the delay ran out.
            // Comparing the pointers tells this wait from a newer one.
            if (!self || pending->stop_requested() || self->_pendingHandOver != pending)
                co_return;
            self->_pendingHandOver.reset();
            if (self->_picture)
                self->_picture->SetImageHandler(self->_imageHandler);
        }(QPointer<ImageListItem>(this), pending, _showDelay));
}

void ImageListItem::CancelPendingHandOver()
{
    // The stop request ends the delay early; the reset makes the coroutine's pointer comparison
    // fail even if the delay is already over.
    if (_pendingHandOver)
        _pendingHandOver->request_stop();
    _pendingHandOver.reset();
}

void ImageListItem::OnDataContextChanged()
{
    // Only the wait and the picture are reset; _imageHandler keeps its value until it is set
    // again.
    CancelPendingHandOver();
    if (!_picture)
        return;
    _picture->Clear();
    _picture->OnDataContextChanged();
}

void ImageListItem::OnPooled()
{
    CancelPendingHandOver();
    // A pooled tile may show another entry in the same frame it comes back.
    if (_picture)
        _picture->Clear();
}

void ImageListItem::SetShowDelay(std::chrono::milliseconds value)
{
    if (_showDelay == value)
        return;
    // A wait already running keeps the delay it started with; the new value counts from the next
    // hand-over.
    _showDelay = value;
    Q_EMIT showDelayChanged();
}

QVariant ImageListItem::ImageHandlerValue() const
{
    return _imageHandler ? QVariant::fromValue(_imageHandler) : QVariant();
}

void ImageListItem::SetImageHandlerValue(const QVariant& value)
{
    // A value of another type clears the handler instead of being ignored.
    SetImageHandler(value.canConvert<CreateImageHandler>() ? value.value<CreateImageHandler>() : CreateImageHandler());
}

void ImageListItem::SetOptionsFlyout(QObject* value)
{
    if (_optionsFlyout == value)
        return;
    _optionsFlyout = value;
    Q_EMIT optionsFlyoutChanged();
}

void ImageListItem::SetAllowOptions(bool value)
{
    if (_allowOptions == value)
        return;
    _allowOptions = value;
    Q_EMIT allowOptionsChanged();
}

void ImageListItem::SetUpdateDelay(std::optional<std::chrono::milliseconds> value)
{
    if (_updateDelay == value)
        return;
    _updateDelay = value;
    if (_picture)
        _picture->SetUpdateDelay(_updateDelay.value_or(std::chrono::milliseconds(0)));
    Q_EMIT updateDelayChanged();
}

void ImageListItem::OnApplyTemplate()
{
    // The template shows the entry's state from its first frame.
    GoToSelectionState(false);
    GoToIncludedState(false);
    // A template without this part leaves _picture null, which is why the other methods test it
    // before use.
    if (auto* part = GetTemplateChild<QQuickItem>(PART_Picture)) {
        // The part owns the picture, so deleting the part deletes it as well and the QPointer
        // turns null.
        _picture = new ImageAsync(part);
        _picture->setParentItem(part);
        auto fill = [part, picture = _picture] {
            if (picture)
                picture->setSize(part->size());
        };
        // With the picture as context object, the connection ends when either the part or the
        // picture goes.
        connect(part, &QQuickItem::widthChanged, _picture, fill);
        connect(part, &QQuickItem::heightChanged, _picture, fill);
        // The signals tell only of later changes, so the first size is set by hand.
        fill();
        // Set ahead of the handler, so the delay is in place before the picture receives one.
        _picture->SetUpdateDelay(_updateDelay.value_or(std::chrono::milliseconds(0)));
        if (_imageHandler)
            HandOverHandler();
    }
}

void ImageListItem::OnLoaded()
{
    // Restarts a wait that OnUnloaded cancelled when the entry returns to a window; a picture that
    // has its handler is left alone.
    if (_picture && _imageHandler && !_picture->ImageHandler())
        HandOverHandler();
}

void ImageListItem::OnUnloaded()
{
    // A list lets go of an entry by taking it out of the window; it may be
    // deleted only later.
    CancelPendingHandOver();
}

void ImageListItem::GoToSelectionState(bool useTransitions)
{
    // Until the template arrives or the selection first changes, SelectionState() answers an empty
    // string.
    _selectionState = _isSelected ? STATE_Selected : STATE_Unselected;
    GoToState(_selectionState, useTransitions);
}

void ImageListItem::GoToIncludedState(bool useTransitions)
{
    _includedState = _isIncluded ? STATE_Included : STATE_Excluded;
    GoToState(_includedState, useTransitions);
}

} // namespace Kestrova::Controls
