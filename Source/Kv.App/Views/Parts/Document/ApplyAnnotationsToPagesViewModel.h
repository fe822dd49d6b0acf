#pragma once

#include "Kv.Shared.Foundation/NotifyBase.h"
#include "Kv.Shared.Foundation/Qml/BindingTable.h"
#include "Kv.Shared.Foundation/RelayCommand.h"
#include "Kv.Shared.Types/Async/SharedTask.h"
#include "Kv.Shared.Types/Framework/EventConnection.h"
#include "Kv.Shared.Types/Geometry/Point2D.h"
#include "Kv.Shared.Types/Geometry/Rectangle2D.h"

#include <QByteArray>
#include <QImage>
#include <QList>
#include <QString>
#include <QStringList>

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <utility>

namespace Kestrova::Shared::Canvas::Model::Data::ContextDoc {
class IContextDocForView;
}
namespace Kestrova::Shared::Document::Data {
class DataMarkupBase;
class DataPageElementBase;
}
namespace Kestrova::Shared::Document::Elements {
class IDocumentElement;
}

namespace Kestrova::Views::Parts::Document {

enum class ApplyAnnotToPageOption : std::int32_t { All = 0, Even = 1, Odd = 2, Custom = 3 };

// The selection of one page handed to the apply-to-pages modal.
class DuplicateToPagesArgs
{
public:
    using ContextDocPtr = std::shared_ptr<::Kestrova::Shared::Canvas::Model::Data::ContextDoc::IContextDocForView>;
    using ElementList = QList<std::shared_ptr<::Kestrova::Shared::Document::Elements::IDocumentElement>>;

    DuplicateToPagesArgs(ContextDocPtr contextDoc, ElementList documentElements)
        : _contextDoc(std::move(contextDoc)), _documentElements(std::move(documentElements))
    {
    }
    const ContextDocPtr& ContextDoc() const { return _contextDoc; }
    const ElementList& DocumentElements() const { return _documentElements; }

private:
    ContextDocPtr _contextDoc;
    ElementList _documentElements;
};

// Encoded picture of markup records drawn over bounds at a scale; empty
// when nothing could be drawn.
using MarkupPreviewRenderer = std::function<QByteArray(
    const QList<std::shared_ptr<::Kestrova::Shared::Document::Data::DataMarkupBase>>& markups,
    const ::Kestrova::Shared::Types::Geometry::Rectangle2D& bounds, double scale)>;

// The apply-to-pages modal: copies the selected annotations of one page
// onto other pages of the document, shifting a page's copies into it when
// they would stick out. Lives on the UI thread.
class ApplyAnnotationsToPagesViewModel final : public ::Kestrova::Shared::Foundation::NotifyBase
{
public:
    using ElementList = DuplicateToPagesArgs::ElementList;
    using Record = std::shared_ptr<::Kestrova::Shared::Document::Data::DataPageElementBase>;
    using Point2D = ::Kestrova::Shared::Types::Geometry::Point2D;

    static constexpr double ThumbnailScale = 2.0;

    // Throws ArgumentException for arguments without elements.
    // closeModal closes the modal; the renderer may be empty (no preview).
    ApplyAnnotationsToPagesViewModel(std::function<void()> closeModal, DuplicateToPagesArgs args,
                                     MarkupPreviewRenderer renderer = {});
    ~ApplyAnnotationsToPagesViewModel() override;
    void Dispose();

    const ElementList& DocumentElements() const { return _documentElements; }
    const DuplicateToPagesArgs::ContextDocPtr& ContextDoc() const { return _contextDoc; }
    int CurrentPageNumber() const { return _currentPageNumber; }
    int PageCount() const { return _pageCount; }
    static const QList<ApplyAnnotToPageOption>& ApplyAnnotToPageOptions();
    ApplyAnnotToPageOption SelectedOption() const { return _selectedOption; }
    void SetSelectedOption(ApplyAnnotToPageOption value);
    const QString& CustomPageRange() const { return _customPageRange; }
    void SetCustomPageRange(const QString& value);
    const QImage& PreviewImage() const { return _previewImage; }
    // The preview as a data URL for an image element; empty without one.
    const QString& PreviewImageSource() const { return _previewImageSource; }

    bool CanApply() const;
    // Comma-separated whole numbers, order and duplicates kept; entries
    // that are not whole numbers are skipped. Independent of the locale.
    QList<int> GetCustomPageRange() const;
    QList<std::uint32_t> GetPageNumbers() const;
    // The copies for one page; records the page's shift when they stick out.
    QList<Record> ApplyElementsPageNumber(std::uint32_t pageNumber);
    // Adds every copy and shifts them in one undo step on a thread-pool
    // thread (failures are logged), and closes the modal at once. The task
    // is the background work.
    ::Kestrova::Shared::Types::Async::SharedTask<void> DoApplyElements();
    ::Kestrova::Shared::Types::Async::SharedTask<void> CreatePreviewImage();

    using PendingShift = std::pair<Point2D, std::uint32_t>;
    const QList<PendingShift>& PendingShifts() const { return _elementsToBeMovedToVisiblePageAreaList; }

    ::Kestrova::Shared::Foundation::RelayCommand<> ApplyCommand{[this] { StartApply(); }, [this] { return CanApply(); }};
    ::Kestrova::Shared::Foundation::RelayCommand<> CancelCommand{[this] { Close(); }};

    static const ::Kestrova::Shared::Foundation::Qml::BindingTable<ApplyAnnotationsToPagesViewModel>& Bindings();
    // The options' names (the keys of their texts), in option order.
    static QStringList OptionNames();
    // The options' names in the user's language, in the options' order.
    static QStringList OptionTexts();
    int SelectedOptionIndex() const { return static_cast<int>(_selectedOption); }
    void SetSelectedOptionIndex(int value);

private:
    void StartApply();
    void Close();
    void OnPropertyChanged(const QString& name);
    void SetPreview(const QByteArray& bytes);
    static ::Kestrova::Shared::Types::Async::SharedTask<void> AddAndShift(
        DuplicateToPagesArgs::ContextDocPtr contextDoc, QList<Record> copies, QList<PendingShift> shifts);
    static ::Kestrova::Shared::Types::Async::SharedTask<QByteArray> RenderPreview(MarkupPreviewRenderer renderer,
                                                                                 ElementList elements);

    std::function<void()> _closeModal;
    MarkupPreviewRenderer _renderer;
    DuplicateToPagesArgs::ContextDocPtr _contextDoc;
    ElementList _documentElements;
    // Read once per apply: each page's copies are clones with new ids.
    std::optional<QList<Record>> _copyTemplates;
    int _currentPageNumber = 0;
    int _pageCount = 0;
    ApplyAnnotToPageOption _selectedOption = ApplyAnnotToPageOption::All;
    QString _customPageRange;
    QImage _previewImage;
    QString _previewImageSource;
    QList<PendingShift> _elementsToBeMovedToVisiblePageAreaList;
    ::Kestrova::Shared::Types::Framework::EventConnection _propertyConnection;
    std::shared_ptr<ApplyAnnotationsToPagesViewModel*> _guard;
};

} // namespace Kestrova::Views::Parts::Document
