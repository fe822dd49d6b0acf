#pragma once

#include "Kv.DataModel.Win10/Controls/ImageAsync.h"
#include "Kv.Shared.Services.UI/Controls/TemplatedControl.h"
#include "Kv.Shared.Types/Geometry/Dimensions.h"

#include <QPointer>
#include <QString>
#include <QVariant>

#include <algorithm>
#include <chrono>
#include <memory>
#include <optional>
#include <stop_token>

namespace Kestrova::Controls {

// A list entry with a picture fetched through ImageHandler, a title, a
// description, and the selection and inclusion state groups. The template
// holds "PART_Picture", the place where the entry puts its ImageAsync,
// which gets the handler and the update delay. Screen readers hear a list
// entry named by its title, else its description.
class ImageListItem : public Shared::Services::Controls::TemplatedControl
{
    Q_OBJECT
    Q_PROPERTY(QString title READ Title WRITE SetTitle NOTIFY titleChanged)
    Q_PROPERTY(QString description READ Description WRITE SetDescription NOTIFY descriptionChanged)
    Q_PROPERTY(bool isIncluded READ IsIncluded WRITE SetIsIncluded NOTIFY isIncludedChanged)
    Q_PROPERTY(bool isSelected READ IsSelected WRITE SetIsSelected NOTIFY isSelectedChanged)
    Q_PROPERTY(double imageRotation READ ImageRotation WRITE SetImageRotation NOTIFY imageRotationChanged)
    Q_PROPERTY(QSizeF imageSize READ ImageSizeValue WRITE SetImageSizeValue NOTIFY imageSizeChanged)
    // A CreateImageHandler in a QVariant, as a list model hands it over.
    Q_PROPERTY(QVariant imageHandler READ ImageHandlerValue WRITE SetImageHandlerValue NOTIFY imageHandlerChanged)
    Q_PROPERTY(QObject* optionsFlyout READ OptionsFlyout WRITE SetOptionsFlyout NOTIFY optionsFlyoutChanged)
    Q_PROPERTY(bool allowOptions READ AllowOptions WRITE SetAllowOptions NOTIFY allowOptionsChanged)
    Q_PROPERTY(int updateDelay READ UpdateDelayValue WRITE SetUpdateDelayValue NOTIFY updateDelayChanged)
    // Milliseconds an entry of a scrolled list keeps a handler before its
    // picture asks for anything (0: at once).
    Q_PROPERTY(int showDelay READ ShowDelayValue WRITE SetShowDelayValue NOTIFY showDelayChanged)

public:
    static inline const QString GROUP_SelectionStates = QStringLiteral("SelectionStates");
    static inline const QString STATE_Selected = QStringLiteral("Selected");
    static inline const QString STATE_Unselected = QStringLiteral("Unselected");
    static inline const QString GROUP_IncludedStates = QStringLiteral("IncludedStates");
    static inline const QString STATE_Included = QStringLiteral("Included");
    static inline const QString STATE_Excluded = QStringLiteral("Excluded");
    static inline const QString PART_Picture = QStringLiteral("PART_Picture");

    explicit ImageListItem(QQuickItem* parent = nullptr);
    ~ImageListItem() override;
    static void Register();

    QString Title() const { return _title; }
    void SetTitle(const QString& value);
    QString Description() const { return _description; }
    void SetDescription(const QString& value);
    bool IsIncluded() const { return _isIncluded; }
    void SetIsIncluded(bool value);
    bool IsSelected() const { return _isSelected; }
    void SetIsSelected(bool value);
    double ImageRotation() const { return _imageRotation; }
    void SetImageRotation(double value);
    std::optional<Shared::Types::Geometry::Dimensions> ImageSize() const { return _imageSize; }
    void SetImageSize(std::optional<Shared::Types::Geometry::Dimensions> value);
    const CreateImageHandler& ImageHandler() const { return _imageHandler; }
    void SetImageHandler(CreateImageHandler value);
    QObject* OptionsFlyout() const { return _optionsFlyout; }
    void SetOptionsFlyout(QObject* value);
    bool AllowOptions() const { return _allowOptions; }
    void SetAllowOptions(bool value);
    std::optional<std::chrono::milliseconds> UpdateDelay() const { return _updateDelay; }
    void SetUpdateDelay(std::optional<std::chrono::milliseconds> value);
    // A picture without a handler gets a new one only after this long with
    // the same handler: tiles a fast scroll carries past never fetch.
    std::chrono::milliseconds ShowDelay() const { return _showDelay; }
    void SetShowDelay(std::chrono::milliseconds value);

    // The entry now shows another item (a reused list entry, or a tile a
    // move gave another page): nothing of the last item shows, and its
    // next picture shows "Loading" again and is not delayed.
    Q_INVOKABLE void OnDataContextChanged();

    // The entry left the view (a list keeps it for reuse): a fetch not yet
    // asked for is dropped, one under way is cancelled, the picture empties.
    Q_INVOKABLE void OnPooled();

    // The picture's control, made when the template arrives.
    ImageAsync* Picture() const { return _picture; }
    // The states last entered, for the views that look at them.
    QString SelectionState() const { return _selectionState; }
    QString IncludedState() const { return _includedState; }

Q_SIGNALS:
    void titleChanged();
    void descriptionChanged();
    void isIncludedChanged();
    void isSelectedChanged();
    void imageRotationChanged();
    void imageSizeChanged();
    void imageHandlerChanged();
    void optionsFlyoutChanged();
    void allowOptionsChanged();
    void updateDelayChanged();
    void showDelayChanged();

protected:
    void OnApplyTemplate() override;
    void OnLoaded() override;
    void OnUnloaded() override;

private:
    QSizeF ImageSizeValue() const;
    void SetImageSizeValue(QSizeF value);
    QVariant ImageHandlerValue() const;
    void SetImageHandlerValue(const QVariant& value);
    int UpdateDelayValue() const { return _updateDelay ? static_cast<int>(_updateDelay->count()) : 0; }
    void SetUpdateDelayValue(int value) { SetUpdateDelay(std::chrono::milliseconds(value)); }
    int ShowDelayValue() const { return static_cast<int>(_showDelay.count()); }
    void SetShowDelayValue(int value) { SetShowDelay(std::chrono::milliseconds(std::max(0, value))); }
    void HandOverHandler();
    void CancelPendingHandOver();
    void GoToSelectionState(bool useTransitions);
    void GoToIncludedState(bool useTransitions);

    QString _title;
    QString _description;
    bool _isIncluded = true;
    bool _isSelected = false;
    double _imageRotation = 0.0;
    std::optional<Shared::Types::Geometry::Dimensions> _imageSize;
    CreateImageHandler _imageHandler;
    QPointer<QObject> _optionsFlyout;
    bool _allowOptions = true;
    std::optional<std::chrono::milliseconds> _updateDelay;
    std::chrono::milliseconds _showDelay{0};
    std::shared_ptr<std::stop_source> _pendingHandOver;
    QPointer<ImageAsync> _picture;
    QString _selectionState;
    QString _includedState;
};

} // namespace Kestrova::Controls
