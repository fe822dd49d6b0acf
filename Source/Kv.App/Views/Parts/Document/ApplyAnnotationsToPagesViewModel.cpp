/*
 * Copies the selected elements of one page onto the pages the user picks. Applying first reads the
 * elements into templates, then clones these for each target page and notes a shift where a page's
 * copies stick out. The copies and shifts are then handed to a thread-pool coroutine, which adds
 * and moves them through the document's editor, while the modal closes at once. The template list
 * and the shift list are members that DoApplyElements and ApplyElementsPageNumber share during
 * that run, so both belong on the same thread. The preview is a separate background task, started
 * by the constructor, that finds its way back through a weak guard.
 */
#include "Kv.App/Views/Parts/Document/ApplyAnnotationsToPagesViewModel.h"

#include "Kv.Shared.Canvas.Model/Data/ContextDoc/GatedDataEditor.h"
#include "Kv.Shared.Canvas.Model/Data/ContextDoc/IContextDocForView.h"
#include "Kv.Shared.Canvas.Model/Data/ContextDoc/MultiCommandOperation.h"
#include "Kv.Shared.Document/Data/RecordIds.h"
#include "Kv.Shared.Canvas/KestrovaCanvas/Helpers/GroupHelper.h"
#include "Kv.Shared.Diagnostics/ArgumentException.h"
#include "Kv.Shared.Diagnostics/Logging/Logger.h"
#include "Kv.Shared.Document/Data/DataAnnotationBase.h"
#include "Kv.Shared.Document/Data/DataAppearance.h"
#include "Kv.Shared.Document/Data/DataMarkupBase.h"
#include "Kv.Shared.Document/Data/DataPageElementBase.h"
#include "Kv.Shared.Document/Elements/IDocumentElement.h"
#include "Kv.Shared.Document/IPage.h"
#include "Kv.Shared.Services/Localization/Localizer.h"
#include "Kv.Shared.Types/Async/FireAndForget.h"
#include "Kv.Shared.Types/Async/ResumeOnThreadPool.h"
#include "Kv.Shared.Types/Geometry/Matrix2D.h"

#include <QBuffer>
#include <QImageReader>

#include <charconv>

namespace Kestrova::Views::Parts::Document {

using Shared::Diagnostics::Logging::Logger;
namespace Data = Shared::Document::Data;
using Shared::Types::Geometry::Rectangle2D;

namespace {

// Upper bound in megabytes for decoding the preview; a picture that needs more fails to read and
// leaves the dialog without a preview.
constexpr int PreviewAllocationLimitMb = 64;

// A whole number with optional surrounding white space and sign; none for
// anything else.
std::optional<int> ParseWhole(const QString& entry)
{
    const QByteArray text = entry.trimmed().toLatin1();
    const char* first = text.constData();
    const char* last = first + text.size();
    // std::from_chars takes a minus sign but no plus sign, so a leading plus is stepped over by
    // hand.
    if (first != last && *first == '+')
        ++first;
    // Nothing may be left empty, and a second sign after the skipped plus is refused: "+7" gives
    // 7, but "+" and "+-7" give none, although from_chars alone would read the latter as -7.
    if (first == last || *first == '+' || (first != text.constData() && *first == '-'))
        return std::nullopt;
    int value = 0;
    const auto [end, error] = std::from_chars(first, last, value);
    // Parsing must use up the whole text. "3-5" stops at the minus sign and gives none, so a span
    // of pages is not expanded; a number too large for int gives none as well.
    if (error != std::errc() || end != last)
        return std::nullopt;
    return value;
}

Rectangle2D UnionOf(const QList<ApplyAnnotationsToPagesViewModel::Record>& records)
{
    Rectangle2D united;
    for (const auto& record : records)
        united = united.Union(record->Bounds());
    return united;
}

} // namespace

ApplyAnnotationsToPagesViewModel::ApplyAnnotationsToPagesViewModel(std::function<void()> closeModal,
                                                                   DuplicateToPagesArgs args,
                                                                   MarkupPreviewRenderer renderer)
    : _closeModal(std::move(closeModal))
    , _renderer(std::move(renderer))
    , _contextDoc(args.ContextDoc())
    , _documentElements(args.DocumentElements())
    , _guard(std::make_shared<ApplyAnnotationsToPagesViewModel*>(this))
{
    // The first element has to exist because its page supplies the current page number below.
    if (_documentElements.isEmpty() || !_documentElements.front())
        throw Shared::Diagnostics::ArgumentException(QStringLiteral("At least one element is needed."),
                                                     QStringLiteral("args"));
    if (!_contextDoc)
        throw Shared::Diagnostics::ArgumentException(QStringLiteral("A document is needed."), QStringLiteral("args"));
    const auto page = _documentElements.front()->Page();
    // Zero stands for an element without a page. Page numbers start at 1, so GetPageNumbers then
    // leaves out no page.
    _currentPageNumber = page ? static_cast<int>(page->PageNumber()) : 0;
    // The count is read once; pages added or removed while the dialog is open do not change the
    // choice of target pages.
    _pageCount = static_cast<int>(_contextDoc->PageCount().Value());
    _propertyConnection = PropertyChanged.Subscribe([this](const QString& name) { OnPropertyChanged(name); });
    // The guard is already set in the initializer list, which this call relies on when it takes a
    // weak reference to it.
    auto preview = CreatePreviewImage();
    Shared::Types::Async::FireAndForget(std::move(preview), QStringLiteral("CreatePreviewImage"));
}

ApplyAnnotationsToPagesViewModel::~ApplyAnnotationsToPagesViewModel() { Dispose(); }

// Reached from the view's destructor and again from this class's own; the second call just
// replaces an empty connection.
void ApplyAnnotationsToPagesViewModel::Dispose() { _propertyConnection = {}; }

const QList<ApplyAnnotToPageOption>& ApplyAnnotationsToPagesViewModel::ApplyAnnotToPageOptions()
{
    // The position in this list must equal the enumeration's value: SelectedOptionIndex casts the
    // value to an index, and SetSelectedOptionIndex looks the index up here. Index 2 is Odd in
    // both directions.
    static const QList<ApplyAnnotToPageOption> options = {ApplyAnnotToPageOption::All, ApplyAnnotToPageOption::Even,
                                                          ApplyAnnotToPageOption::Odd, ApplyAnnotToPageOption::Custom};
    return options;
}

QStringList ApplyAnnotationsToPagesViewModel::OptionNames()
{
    return {QStringLiteral("All"), QStringLiteral("Even"), QStringLiteral("Odd"), QStringLiteral("Custom")};
}

QStringList ApplyAnnotationsToPagesViewModel::OptionTexts()
{
    // Keyed as the enumeration converter keys a value: type name, then value name.
    QStringList texts;
    for (const auto& name : OptionNames())
        texts.append(Shared::Services::Localization::Localizer::LocalizeByKeyOrDefault(
            QStringLiteral("ApplyAnnotToPageOption") + name));
    return texts;
}

void ApplyAnnotationsToPagesViewModel::SetSelectedOption(ApplyAnnotToPageOption value)
{
    // The two further names belong to values derived from this field, so their bindings have to be
    // told as well.
    SetProperty(_selectedOption, value, "SelectedOption", "SelectedOptionIndex", "IsCustomSelected");
}

void ApplyAnnotationsToPagesViewModel::SetSelectedOptionIndex(int value)
{
    // An index outside the list, such as the -1 of a control with no selection, is ignored and the
    // former option stays.
    if (value >= 0 && value < ApplyAnnotToPageOptions().size())
        SetSelectedOption(ApplyAnnotToPageOptions()[value]);
}

void ApplyAnnotationsToPagesViewModel::SetCustomPageRange(const QString& value)
{
    SetProperty(_customPageRange, value, "CustomPageRange");
}

void ApplyAnnotationsToPagesViewModel::OnPropertyChanged(const QString& name)
{
    // CanApply depends on just these two values; without the refresh the command would keep its
    // old enabled state while the user types a page list.
    if (name == u"SelectedOption" || name == u"CustomPageRange")
        ApplyCommand.Refresh();
}

bool ApplyAnnotationsToPagesViewModel::CanApply() const
{
    switch (_selectedOption) {
    case ApplyAnnotToPageOption::All:
    case ApplyAnnotToPageOption::Even:
    case ApplyAnnotToPageOption::Odd:
        return true;
    case ApplyAnnotToPageOption::Custom:
        // One whole number is enough here. Whether it lies inside the document is decided later,
        // in GetPageNumbers.
        return !GetCustomPageRange().isEmpty();
    }
    return false;
}

QList<int> ApplyAnnotationsToPagesViewModel::GetCustomPageRange() const
{
    QList<int> result;
    // For "1, x,,3" the empty part is skipped by the split and "x" by the parser, which leaves 1
    // and 3.
    for (const auto& entry : _customPageRange.split(QLatin1Char(','), Qt::SkipEmptyParts)) {
        if (const auto number = ParseWhole(entry))
            result.append(*number);
    }
    return result;
}

QList<std::uint32_t> ApplyAnnotationsToPagesViewModel::GetPageNumbers() const
{
    // Base for All, Even and Odd, which leave out the page the selection came from. With 5 pages
    // and current page 3, All gives 1, 2, 4, 5, Even gives 2, 4 and Odd gives 1, 5.
    QList<std::uint32_t> others;
    for (int page = 1; page <= _pageCount; ++page) {
        if (page != _currentPageNumber)
            others.append(static_cast<std::uint32_t>(page));
    }
    QList<std::uint32_t> result;
    switch (_selectedOption) {
    case ApplyAnnotToPageOption::All:
        return others;
    case ApplyAnnotToPageOption::Even:
        for (auto page : others)
            if (page % 2 == 0)
                result.append(page);
        return result;
    case ApplyAnnotToPageOption::Odd:
        for (auto page : others)
            if (page % 2 == 1)
                result.append(page);
        return result;
    case ApplyAnnotToPageOption::Custom:
        // A typed list is taken at its word, so it may name the current page too. Numbers outside
        // the document are dropped: with 5 pages, "2,9,4" gives 2 and 4.
        for (int page : GetCustomPageRange())
            if (page >= 1 && page <= _pageCount)
                result.append(static_cast<std::uint32_t>(page));
        return result;
    }
    return result;
}

QList<ApplyAnnotationsToPagesViewModel::Record> ApplyAnnotationsToPagesViewModel::ApplyElementsPageNumber(
    std::uint32_t pageNumber)
{
    // A page the document cannot supply gets no copies and no shift.
    const auto page = _contextDoc->GetPage(pageNumber);
    if (!page)
        return {};
    QList<Record> copies;
    // Templates exist only while DoApplyElements runs. A direct call without them copies from the
    // elements themselves.
    if (_copyTemplates) {
        copies.reserve(_copyTemplates->size());
        for (int i = 0; i < _copyTemplates->size(); ++i) {
            const auto& templ = (*_copyTemplates)[i];
            // A template that is missing or is not an annotation falls through to a new copy of
            // the element at the same index, so the template list must stay aligned with the
            // element list.
            auto annotation = std::dynamic_pointer_cast<Data::DataAnnotationBase>(templ ? templ->Clone() : nullptr);
            if (annotation) {
                // Each target page clones the same template, so a new id is what keeps the copies
                // apart.
                annotation->SetId(Data::RecordIds::NewId());
                copies.append(std::move(annotation));
            } else if (auto copy = Data::DataPageElementBase::CreateCopy(_documentElements[i], true)) {
                copies.append(std::move(copy));
            }
        }
    } else {
        for (const auto& element : _documentElements) {
            if (auto copy = Data::DataPageElementBase::CreateCopy(element, true))
                copies.append(std::move(copy));
        }
    }
    // Works on the page's whole set and needs the final ids, so it has to follow the loop that
    // assigns them.
    Shared::Canvas::KestrovaCanvas::Helpers::GroupHelper::UpdateGroupMemberIds(copies);
    for (const auto& copy : copies) {
        copy->SetIndex(-1);
        copy->SetPage(page);
        if (const auto annotation = std::dynamic_pointer_cast<Data::DataAnnotationBase>(copy)) {
            // The appearance keeps a page of its own; moving the annotation alone would leave it
            // on the former page.
            if (annotation->Appearance())
                annotation->Appearance()->SetPage(page);
        }
    }
    const auto united = UnionOf(copies);
    const auto bounds = page->Bounds();
    // Copies that fit keep their position. On a page from (0, 0) to (600, 800), copies whose
    // lower-left corner is (650, 100) get the offset (-650, -100). It is only noted here, since
    // AddAndShift applies it to the elements created later.
    if (!bounds.Contains(united)) {
        // The copies' lower-left corner goes to the page's, which need not
        // be the origin.
        _elementsToBeMovedToVisiblePageAreaList.append(
            {Point2D(bounds.MinX() - united.MinX(), bounds.MinY() - united.MinY()), pageNumber});
    }
    return copies;
}

void ApplyAnnotationsToPagesViewModel::StartApply()
{
    // A command has nobody to await the task, so it is passed on under a name and left to run.
    auto apply = DoApplyElements();
    Shared::Types::Async::FireAndForget(std::move(apply), QStringLiteral("DoApplyElements"));
}

void ApplyAnnotationsToPagesViewModel::Close()
{
    if (_closeModal)
        _closeModal();
}

Shared::Types::Async::SharedTask<void> ApplyAnnotationsToPagesViewModel::DoApplyElements()
{
    // The elements are read once; every page gets clones of that reading.
    QList<Record> templates;
    templates.reserve(_documentElements.size());
    // A null element still takes a slot, which keeps the indexes equal to those of the element
    // list.
    for (const auto& element : _documentElements)
        templates.append(element ? Data::DataPageElementBase::CreateCopy(element, true) : nullptr);
    _copyTemplates = std::move(templates);
    QList<Record> copies;
    for (auto pageNumber : GetPageNumbers())
        copies.append(ApplyElementsPageNumber(pageNumber));
    // Left in place, the templates would serve a later call with a stale reading of the elements.
    _copyTemplates.reset();
    // Taking the list out leaves the member empty, so a second apply does not repeat these shifts.
    auto shifts = std::exchange(_elementsToBeMovedToVisiblePageAreaList, {});
    // Closing may release this view model. The coroutine is static and owns its arguments, so it
    // does not depend on the object, and after Close only the local task is used.
    auto task = AddAndShift(_contextDoc, std::move(copies), std::move(shifts));
    Close();
    return task;
}

Shared::Types::Async::SharedTask<void> ApplyAnnotationsToPagesViewModel::AddAndShift(
    DuplicateToPagesArgs::ContextDocPtr contextDoc, QList<Record> copies, QList<PendingShift> shifts)
{
    // The editor work below runs off the UI thread.
    co_await Shared::Types::Async::ResumeOnThreadPool();
    if (copies.isEmpty())
        co_return;
    try {
        auto& editor = contextDoc->DataEditor();
        // The copies and their shifts are one undo step.
        Shared::Canvas::Model::Data::ContextDoc::MultiCommandOperation step(editor);
        // The shifts need the elements the editor returns, not the records passed in, so adding
        // comes first.
        const auto created = editor.AddElements(copies);
        // A shift knows just its page number, so the created elements standing on that page are
        // gathered and moved together by one offset, which keeps their arrangement.
        for (const auto& [offset, pageNumber] : shifts) {
            QList<std::shared_ptr<Shared::Document::Elements::IDocumentElement>> onPage;
            for (const auto& element : created) {
                const auto page = element ? element->Page() : nullptr;
                if (page && page->PageNumber() == pageNumber)
                    onPage.append(element);
            }
            if (!onPage.isEmpty())
                editor.TransformElements(onPage, Shared::Types::Geometry::Matrix2D::CreateTranslation(offset));
        }
    } catch (...) {
        Logger::WithException(std::current_exception(), true)
            .AsError(QStringLiteral("Failed to apply annotations to pages"))
            .Write();
    }
}

Shared::Types::Async::SharedTask<QByteArray> ApplyAnnotationsToPagesViewModel::RenderPreview(
    MarkupPreviewRenderer renderer, ElementList elements)
{
    // Copies are made before the thread switch, so the live elements are read on the calling
    // thread and the renderer sees records alone. Elements that yield no markup record are left
    // out of the picture and its bounds.
    QList<std::shared_ptr<Data::DataMarkupBase>> markups;
    Rectangle2D united;
    for (const auto& element : elements) {
        if (auto markup = std::dynamic_pointer_cast<Data::DataMarkupBase>(Data::DataPageElementBase::CreateCopy(element, true))) {
            united = united.Union(markup->Bounds());
            markups.append(std::move(markup));
        }
    }
    co_await Shared::Types::Async::ResumeOnThreadPool();
    co_return renderer(markups, united, ThumbnailScale);
}

Shared::Types::Async::SharedTask<void> ApplyAnnotationsToPagesViewModel::CreatePreviewImage()
{
    if (!_renderer)
        co_return;
    // The object holds the guard's strong reference, so the weak one expires with it. After the
    // await, members may be touched only once the lock succeeds.
    std::weak_ptr<ApplyAnnotationsToPagesViewModel*> guard = _guard;
    QByteArray bytes;
    try {
        auto render = RenderPreview(_renderer, _documentElements);
        bytes = co_await std::move(render);
    } catch (...) {
        // No preview then; nothing to report.
        co_return;
    }
    if (auto alive = guard.lock())
        (*alive)->SetPreview(bytes);
}

void ApplyAnnotationsToPagesViewModel::SetPreview(const QByteArray& bytes)
{
    // Empty or undecodable bytes change nothing and raise no notification.
    if (bytes.isEmpty())
        return;
    QBuffer buffer;
    buffer.setData(bytes);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer);
    reader.setAllocationLimit(PreviewAllocationLimitMb);
    QImage image = reader.read();
    if (image.isNull())
        return;
    _previewImage = std::move(image);
    // The encoded bytes go into the URL as received; decoding them first ensures that a broken
    // picture never reaches the face.
    _previewImageSource = QStringLiteral("data:image/png;base64,") + QString::fromLatin1(bytes.toBase64());
    NotifyPropertyChanged("PreviewImage", {"PreviewImageSource"});
}

const Shared::Foundation::Qml::BindingTable<ApplyAnnotationsToPagesViewModel>& ApplyAnnotationsToPagesViewModel::Bindings()
{
    using VM = ApplyAnnotationsToPagesViewModel;
    using Table = Shared::Foundation::Qml::BindingTable<VM>;
    // Built on first use and shared by all instances. The names are what the QML face binds to and
    // must match those passed to SetProperty and NotifyPropertyChanged, or the face would miss
    // changes.
    static const auto table = Table()
                                  .Property("OptionTexts", [](const VM&) { return OptionTexts(); })
                                  .Property("SelectedOptionIndex", &VM::SelectedOptionIndex, &VM::SetSelectedOptionIndex)
                                  .Property("IsCustomSelected",
                                            [](const VM& vm) { return vm.SelectedOption() == ApplyAnnotToPageOption::Custom; })
                                  .Property("CustomPageRange", &VM::CustomPageRange, &VM::SetCustomPageRange)
                                  .Property("PreviewImageSource", &VM::PreviewImageSource)
                                  .Command("ApplyCommand", &VM::ApplyCommand)
                                  .Command("CancelCommand", &VM::CancelCommand);
    return table;
}

} // namespace Kestrova::Views::Parts::Document
