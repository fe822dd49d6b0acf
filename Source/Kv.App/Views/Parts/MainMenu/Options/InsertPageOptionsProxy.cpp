/*
 * Turns the choices of the insert-pages menu into one CreatePages call on the document's editor.
 * The constructor fills the size and colour lists from the delegate and picks the first of each;
 * OnCommandReset then fits position, size and orientation to the page on show. OnCommandInsert
 * checks the choices, works out start page, size, background and pattern from them, and runs the
 * edit on the thread pool while its command is disabled. Bindings offers the choices to QML as
 * indexes into the lists, so the order of a list is part of what the view relies on.
 */
#include "Kv.App/Views/Parts/MainMenu/Options/InsertPageOptionsProxy.h"

#include "Kv.App/Converters/EnumLocalizeConverter.h"
#include "Kv.App/Services/IAppContext.h"
#include "Kv.App/Services/IDialogService.h"

#include "Kv.Shared.Canvas.Model/Data/ContextDoc/IDataEditor.h"
#include "Kv.Shared.Canvas.Model/Services/Settings/ICanvasSettings.h"
#include "Kv.Shared.Diagnostics/ArgumentException.h"
#include "Kv.Shared.Diagnostics/ArgumentNullException.h"
#include "Kv.Shared.Diagnostics/Guard.h"
#include "Kv.Shared.Diagnostics/Logging/Logger.h"
#include "Kv.Shared.Document/IPage.h"
#include "Kv.Shared.Document/PagesAddArgs.h"
#include "Kv.Shared.Services/Localization/Localizer.h"
#include "Kv.Shared.Types/Async/FireAndForget.h"
#include "Kv.Shared.Types/Async/EditsInFlight.h"
#include "Kv.Shared.Types/Async/ResumeOnThreadPool.h"
#include "Kv.Shared.Types/EnumName.h"

#include <QColor>
#include <QVariantMap>

#include <algorithm>

namespace Kestrova::Views::Parts::MainMenu::Options {

using Shared::Diagnostics::Logging::Logger;
using Shared::Services::Localization::Localizer;
using Shared::Types::Async::SharedTask;
using Shared::Types::Numerics::UDouble;

namespace {

// The pattern's drawing is built on the pool too: a large page of fine grid
// is many elements.
SharedTask<void> CreatePagesOnPool(std::shared_ptr<Shared::Canvas::Model::Data::ContextDoc::IDataEditor> editor,
                                   std::uint32_t startPage, std::uint32_t count, Shared::Document::PaperSize size,
                                   Shared::Types::Color::ColorComponents background,
                                   Shared::Document::Enumerations::PageOverlayMode pattern)
{
    // A save waits for the edit from here on, not from when a worker took it.
    auto inFlight = Shared::Types::Async::EditsInFlight::Instance().Begin();
    // The coroutine holds its parameters by value, so the worker needs nothing from the view
    // model, and the shared pointer keeps the editor alive until the pages are made.
    co_await Shared::Types::Async::ResumeOnThreadPool();
    const Shared::Document::PagesAddArgs args(startPage, count, size, background, pattern);
    editor->CreatePages(args);
}

// Takes the list out of the optional, or throws: one exception for a missing list, another for an
// empty one. Thanks to this the constructor can read entry 0 of both lists without a check.
template <typename T>
QList<T> Required(std::optional<QList<T>> items)
{
    if (!items)
        throw Shared::Diagnostics::ArgumentNullException(QStringLiteral("collection"));
    if (items->isEmpty())
        throw Shared::Diagnostics::ArgumentException(QStringLiteral("The menu needs at least one choice."),
                                                     QStringLiteral("collection"));
    return std::move(*items);
}

QString PaperSizeText(const Shared::Document::PaperSize& size)
{
    // Rounding is for the text alone; comparisons elsewhere use the exact dimensions. A custom
    // size of 612.4 by 791.6 reads "612 × 792".
    const auto& d = size.Dimensions();
    const QString extent = QStringLiteral("%1 × %2").arg(qRound(d.Width())).arg(qRound(d.Height()));
    if (size.Type() == Shared::Document::PageType::Custom)
        return extent;
    // Both texts go into one arg call, which fills the places in a single pass, so a percent sign
    // in the first cannot be taken for a place of the second.
    return QStringLiteral("%1 (%2)").arg(Shared::Types::EnumName(size.Type()), extent);
}

} // namespace

InsertPageOptionsProxy::InsertPageOptionsProxy(
    IInsertPageOptionsDelegate* insertDelegate,
    std::shared_ptr<Shared::Canvas::Model::Services::Settings::ICanvasSettings> settings,
    std::shared_ptr<Services::IDialogService> dialogs, std::shared_ptr<Services::IAppContext> appContext)
    : CommandInsert([this] {
        // A command cannot wait for a task, so it is let go here with a text for its failure.
        // OnCommandInsert keeps the object alive by itself while it runs.
        Shared::Types::Async::FireAndForget(OnCommandInsert(), QStringLiteral("Unable to insert the pages"));
    })
    , CommandReset([this] { OnCommandReset(); })
    , _delegate(insertDelegate)
    , _settings(std::move(settings))
    , _dialogs(std::move(dialogs))
    , _appContext(std::move(appContext))
{
    // This check has to come before the delegate's first use just below. The delegate is held as a
    // plain pointer, so its owner has to keep it alive as long as this object may call it.
    Shared::Diagnostics::Guard::IsNotNull(insertDelegate, "insertDelegate");
    for (auto& size : Required(_delegate->GetPaperSizes()))
        _pageSizeOptions.Add(std::move(size));
    for (auto& color : Required(_delegate->GetColorOptions()))
        _colorOptions.Add(std::move(color));
    // The first entries are the defaults. The insert position is not set here; it comes from
    // OnCommandReset or from the view.
    SetSelectedColor(_colorOptions.At(0));
    SetSelectedPageSize(_pageSizeOptions.At(0));
    SetPagesToAdd(1);
}

const QList<InsertPageOptionsProxy::PageOrientation>& InsertPageOptionsProxy::PageOrientionOptions()
{
    // QML sees these as indexes, 0 for portrait and 1 for landscape, so a change of order changes
    // what a stored or bound index means.
    static const QList<PageOrientation> options = {PageOrientation::Portrait, PageOrientation::Landscape};
    return options;
}

const QList<InsertPageOptionsProxy::BeforeOrAfter>& InsertPageOptionsProxy::PlacementOptions()
{
    static const QList<BeforeOrAfter> options = {BeforeOrAfter::Before, BeforeOrAfter::After};
    return options;
}

const QList<InsertPageOptionsProxy::PageOverlayMode>& InsertPageOptionsProxy::BackgroundPattern()
{
    // Built once by counting from None to BlankStaveSheet. This needs the enum's values to run
    // without gaps, and a mode placed after BlankStaveSheet would not be offered until the end of
    // the loop is moved.
    static const QList<PageOverlayMode> patterns = [] {
        QList<PageOverlayMode> all;
        for (int mode = static_cast<int>(PageOverlayMode::None); mode <= static_cast<int>(PageOverlayMode::BlankStaveSheet);
             ++mode)
            all.append(static_cast<PageOverlayMode>(mode));
        return all;
    }();
    return patterns;
}

// Fits the menu to the page on show; also run after a failed insert. Placement, colour, custom
// colour and pattern keep what the user chose.
void InsertPageOptionsProxy::OnCommandReset()
{
    SetSelectedPageSize(_pageSizeOptions.At(0));
    SetPagesToAdd(1);
    const std::uint32_t count = _delegate->GetPageCount();
    // A count of 0 means there is no document, and the last known count is then kept.
    if (count != 0)
        SetPageCount(count);
    const auto page = _delegate->GetActivePageObject();
    // Without an active page the first size and one page to add stay chosen, while position and
    // orientation keep their earlier values.
    if (!page)
        return;
    SetInsertPagePosition(page->PageNumber());
    const auto extent = page->PaperSize().Dimensions();
    const double width = extent.Width();
    const double height = extent.Height();
    // Written as a negation so that a NaN extent is turned away too, as well as one with no area.
    if (!(width * height > 0))
        return;
    // A square page counts as portrait, since only a greater width makes it landscape.
    SetSelectedOrientation(width > height ? PageOrientation::Landscape : PageOrientation::Portrait);
    for (int i = 0; i < _pageSizeOptions.Count(); ++i) {
        const auto& option = _pageSizeOptions.At(i).Dimensions();
        // A size matches either way up, because orientation is a separate choice. A page of 842 by
        // 595 selects the option of 595 by 842, and Landscape, set above, turns it back on insert.
        if ((option.Width() == width && option.Height() == height) || (option.Height() == width && option.Width() == height)) {
            SetSelectedPageSize(_pageSizeOptions.At(i));
            return;
        }
    }
    // A size not in the list is added in its upright form: a page of 1000 by 700 becomes an option
    // of 700 by 1000. Without this, the swap for Landscape in OnCommandInsert would turn it the
    // wrong way.
    PaperSize upright(UDouble(std::min(width, height)), UDouble(std::max(width, height)));
    // Goes to the front, so the indexes of the other sizes rise by one. A later reset on the same
    // size finds this entry and adds no second one.
    _pageSizeOptions.Insert(0, upright);
    SetSelectedPageSize(upright);
}

SharedTask<void> InsertPageOptionsProxy::Tell(QString title, QString message)
{
    // Without a dialog service the task simply completes, so callers can await it either way.
    if (!_dialogs)
        co_return;
    auto telling = _dialogs->ShowMessageOkOnly(std::move(title), std::move(message));
    co_await std::move(telling);
}

SharedTask<void> InsertPageOptionsProxy::OnCommandInsert()
{
    // Keeps the view model alive across the awaits, even if the menu lets go of it meanwhile. The
    // object therefore has to be owned by a shared_ptr, or this throws.
    auto self = shared_from_this();
    // Stops a second insert from starting while this one runs. The returns below each enable the
    // command again first, and a new early return has to do the same.
    CommandInsert.SetIsEnabled(false);
    // A copy, because Landscape swaps its sides further down; the selected size itself has to stay
    // upright to be found in the list.
    PaperSize size = _selectedPageSize;
    if (_pagesToAdd == 0 || size.Dimensions().IsAreaEmpty()) {
        CommandInsert.SetIsEnabled(true);
        co_return;
    }
    // Read before the edit, as the position is to be checked against the document as it stands
    // now.
    const std::uint32_t priorCount = _delegate->GetPageCount();
    auto editor = _delegate->GetDataEditor();
    if (!editor) {
        CommandInsert.SetIsEnabled(true);
        co_return;
    }
    // A reference from before the first reset, or from before pages went,
    // would land the pages somewhere the user did not choose.
    if (_insertPagePosition < 1 || _insertPagePosition > priorCount) {
        // Enabled before the message is awaited, so an open dialog does not keep the command
        // disabled.
        CommandInsert.SetIsEnabled(true);
        auto refusing = Tell(Localizer::Localize(QStringLiteral("InsertionFailed")),
                             Localizer::LocalizeByKeyOrDefaultRaw(QStringLiteral("ReferencePageOutOfDocument"),
                                                                  _insertPagePosition, priorCount));
        co_await std::move(refusing);
        co_return;
    }
    // The new pages begin at this number. In a document of 5 pages, Before page 1 gives 1, and
    // After page 5 gives 6, which appends; the range check above keeps the result between 1 and
    // the count plus one.
    const std::uint32_t startPage =
        _selectedPlacement == BeforeOrAfter::After ? _insertPagePosition + 1 : _insertPagePosition;
    const std::uint32_t count = _pagesToAdd;
    // The options are held upright, so Landscape turns 595 by 842 into 842 by 595.
    if (_selectedOrientation == PageOrientation::Landscape)
        size = size.WithSwappedWidthAndHeight();
    // Opaque white with no pattern is the starting point, and a kind replaces just its own part: a
    // pattern lies on white, and a plain colour ignores a pattern chosen earlier.
    ColorComponents background(0xFFFFFFFFu);
    PageOverlayMode pattern = PageOverlayMode::None;
    switch (_selectedColor.Kind()) {
    case ColorOption::Type::Color:
        background = _selectedColor.Color();
        break;
    case ColorOption::Type::CustomColor:
        background = _customColor;
        break;
    case ColorOption::Type::Pattern:
        pattern = _selectedBackgroundPattern;
        break;
    case ColorOption::Type::Camera:
        // A photographed page is no blank page: there is nothing to insert.
        Logger::AsWarning(QStringLiteral("Pages cannot be inserted with a camera background."))
            .WithProperty(QStringLiteral("Color"), _selectedColor.Name())
            .Write();
        CommandInsert.SetIsEnabled(true);
        co_return;
    }
    bool failed = false;
    try {
        // An exception thrown on the worker comes out of the await below and lands in the handler
        // of this try block.
        auto creating = CreatePagesOnPool(editor, startPage, count, size, background, pattern);
        co_await std::move(creating);
        // Reached only once the pages were created, so a failed creation is not counted as an
        // insert.
        if (_appContext) {
            if (auto campaign = _appContext->Campaign())
                campaign->TrackPageInsert();
        }
        if (_settings) {
            // One choice can raise several use counters; the resolved pattern is passed along, and
            // it is None unless the colour kind is Pattern.
            for (const auto counter : _selectedColor.GetCampaignInsertPageUseCountTypes(pattern).Enumerate())
                _settings->IncrementUseCountByType(counter);
        }
    } catch (...) {
        Logger::Write(std::current_exception(), true, QStringLiteral("OnCommandInsert"));
        // C++ does not allow co_await inside a handler, so the failure is only noted here and the
        // message is shown after the block.
        failed = true;
    }
    if (failed)
        OnCommandReset();
    SetPageCount(priorCount);
    // Also enabled before the failure message, so the user can try again as soon as the edit has
    // ended.
    CommandInsert.SetIsEnabled(true);
    if (failed) {
        auto telling = Tell(Localizer::Localize(QStringLiteral("InsertionFailed")),
                            Localizer::Localize(QStringLiteral("InsertionFailedContactSupport")));
        co_await std::move(telling);
    }
}

// Finds the selection by equality, so the first of two equal entries wins; -1 tells the view that
// the selected size is not in the list.
int InsertPageOptionsProxy::IndexOfSelectedPageSize() const
{
    for (int i = 0; i < _pageSizeOptions.Count(); ++i)
        if (_pageSizeOptions.At(i) == _selectedPageSize)
            return i;
    return -1;
}

int InsertPageOptionsProxy::IndexOfSelectedColor() const
{
    for (int i = 0; i < _colorOptions.Count(); ++i)
        if (_colorOptions.At(i) == _selectedColor)
            return i;
    return -1;
}

const Shared::Foundation::Qml::BindingTable<InsertPageOptionsProxy>& InsertPageOptionsProxy::Bindings()
{
    using Proxy = InsertPageOptionsProxy;
    using Shared::Foundation::Qml::ListModelRole;
    // Indexes into the lists stand for the choices; a write outside a list is
    // ignored.
    const auto indexIn = [](const auto& list, int index) { return index >= 0 && index < static_cast<int>(list.size()); };
    // Built once and shared by all instances, so the entries take the proxy as an argument and
    // must not capture one. The index check is captured by copy, since the table outlives this
    // call.
    static const auto table =
        Shared::Foundation::Qml::BindingTable<Proxy>()
            .Property("PagesToAdd", &Proxy::PagesToAdd, &Proxy::SetPagesToAdd)
            .Property("InsertPagePosition", &Proxy::InsertPagePosition, &Proxy::SetInsertPagePosition)
            .Property("PageCount", &Proxy::PageCount)
            .Property("MaximumPagesToAdd", [](Proxy&) { return MaximumPagesToAdd; })
            .Property("SelectedPlacement",
                      [](Proxy& p) { return static_cast<int>(PlacementOptions().indexOf(p.SelectedPlacement())); },
                      [indexIn](Proxy& p, int v) {
                          if (indexIn(PlacementOptions(), v))
                              p.SetSelectedPlacement(PlacementOptions().at(v));
                      })
            .Property("PlacementOptions",
                      [](Proxy&) {
                          // Put together anew on each read, in the order of PlacementOptions, so
                          // that the text at an index names the choice that a write of this index
                          // selects.
                          QStringList texts;
                          for (const auto option : PlacementOptions())
                              texts.append(Localizer::Localize(Shared::Types::EnumName(option)));
                          return texts;
                      })
            .Property("SelectedOrientation",
                      [](Proxy& p) { return static_cast<int>(PageOrientionOptions().indexOf(p.SelectedOrientation())); },
                      [indexIn](Proxy& p, int v) {
                          if (indexIn(PageOrientionOptions(), v))
                              p.SetSelectedOrientation(PageOrientionOptions().at(v));
                      })
            .Property("PageOrientionOptions",
                      [](Proxy&) {
                          QStringList texts;
                          for (const auto option : PageOrientionOptions())
                              texts.append(Localizer::Localize(Shared::Types::EnumName(option)));
                          return texts;
                      })
            .Property("SelectedPageSize", [](Proxy& p) { return p.IndexOfSelectedPageSize(); },
                      [](Proxy& p, int v) {
                          // Checked against the live list, which can grow when a reset adds a
                          // custom size.
                          if (v >= 0 && v < p._pageSizeOptions.Count())
                              p.SetSelectedPageSize(p._pageSizeOptions.At(v));
                      })
            .List("PageSizeOptions", &Proxy::PageSizeOptions,
                  {{"text", [](const PaperSize& size) { return QVariant(PaperSizeText(size)); }}})
            // The selection with the kind the view shows its panels by.
            .Property("SelectedColor",
                      [](Proxy& p) {
                          // Reading gives a map, while writing takes a plain index. Index is -1
                          // when the selected colour is not in the list.
                          const ColorOption& option = p.SelectedColor();
                          return QVariant(QVariantMap{{QStringLiteral("Index"), p.IndexOfSelectedColor()},
                                                      {QStringLiteral("Name"), option.Name()},
                                                      {QStringLiteral("Color"), QVariant::fromValue(option.Color())},
                                                      {QStringLiteral("IsColor"), option.IsColor()},
                                                      {QStringLiteral("IsCustomColor"), option.IsCustomColor()},
                                                      {QStringLiteral("IsCamera"), option.IsCamera()},
                                                      {QStringLiteral("IsPattern"), option.IsPattern()}});
                      },
                      [](Proxy& p, const QVariant& v) {
                          bool ok = false;
                          const int index = v.toInt(&ok);
                          // The ok flag matters: text that is no number converts to 0, which would
                          // otherwise select the first colour.
                          if (ok && index >= 0 && index < p._colorOptions.Count())
                              p.SetSelectedColor(p._colorOptions.At(index));
                      })
            .List("ColorOptions", &Proxy::ColorOptions,
                  {{"Name", [](const ColorOption& o) { return QVariant(o.Name()); }},
                   {"Color", [](const ColorOption& o) { return QVariant::fromValue(o.Color()); }},
                   {"IsColor", [](const ColorOption& o) { return QVariant(o.IsColor()); }},
                   {"IsCustomColor", [](const ColorOption& o) { return QVariant(o.IsCustomColor()); }},
                   {"IsCamera", [](const ColorOption& o) { return QVariant(o.IsCamera()); }},
                   {"IsPattern", [](const ColorOption& o) { return QVariant(o.IsPattern()); }}})
            .Property("CustomColor", [](Proxy& p) { return QVariant::fromValue(p.CustomColor()); },
                      // A colour or its "#RRGGBB" text, as the panel's field has it.
                      [](Proxy& p, const QVariant& v) {
                          // Taken over as it is, with no detour through QColor.
                          if (v.metaType() == QMetaType::fromType<ColorComponents>()) {
                              p.SetCustomColor(v.value<ColorComponents>());
                              return;
                          }
                          const QColor colour = v.metaType() == QMetaType::fromType<QColor>() ? v.value<QColor>()
                                                                                              : QColor(v.toString());
                          // Text that names no colour, such as a half-typed "#FF80", leaves the
                          // custom colour unchanged. "#FF8000" has no alpha part and becomes the
                          // opaque 0xFFFF8000.
                          if (colour.isValid())
                              p.SetCustomColor(ColorComponents(colour.rgba()));
                      })
            .Property("SelectedBackgroundPattern",
                      [](Proxy& p) { return static_cast<int>(BackgroundPattern().indexOf(p.SelectedBackgroundPattern())); },
                      [indexIn](Proxy& p, int v) {
                          // The index is a place in BackgroundPattern, not the enum's own number,
                          // so it goes through the list both ways.
                          if (indexIn(BackgroundPattern(), v))
                              p.SetSelectedBackgroundPattern(BackgroundPattern().at(v));
                      })
            .Property("BackgroundPattern",
                      [](Proxy&) {
                          QStringList texts;
                          // These names come from the enum converter, unlike the placement and
                          // orientation texts, which look up the enum name directly.
                          for (const auto mode : BackgroundPattern())
                              texts.append(Converters::EnumLocalizeConverter::Convert(mode));
                          return texts;
                      })
            .Command("CommandInsert", &Proxy::CommandInsert)
            .Command("CommandReset", &Proxy::CommandReset);
    return table;
}

} // namespace Kestrova::Views::Parts::MainMenu::Options
