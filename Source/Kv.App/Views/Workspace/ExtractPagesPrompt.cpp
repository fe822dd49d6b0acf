/*
 * Turns the page menu's extract command into a prompt, a check and a dialog.
 * MakeExtractPagesPrompt resolves the window's services once and returns a function; each call
 * starts AskAndExtract, a coroutine that shows a text form and waits for its answer.
 * ParseExtractPageList then turns the typed text into page numbers, and either a message or the
 * extract view follows. The services are held weakly and locked when needed, so a call made after
 * they are gone ends quietly.
 */
#include "Kv.App/Views/Workspace/ExtractPagesPrompt.h"

#include "Kv.App/Services/IDialogService.h"
#include "Kv.App/Services/ILegacyModalService.h"
#include "Kv.App/Services/IPagesCombineExtractService.h"
#include "Kv.App/Framework/Dialogs/TextEntryViewModel.h"

#include "Kv.DataModel/AppData/UI/Display/DocumentHostDisplay.h"
#include "Kv.DataModel/Services/Tabs/IDocumentHost.h"
#include "Kv.Shared.Canvas.Model/Data/ContextDoc/ContextDoc.h"
#include "Kv.Shared.Diagnostics/Logging/Logger.h"
#include "Kv.Shared.Services/DependencyInjection/Container.h"
#include "Kv.Shared.Services/Localization/Localizer.h"
#include "Kv.Shared.Types/Async/FireAndForget.h"
#include "Kv.Shared.Types/Async/OperationCanceledException.h"

#include <QSet>

namespace Kestrova::Views::Workspace {

using Shared::Services::Localization::Localizer;
using Shared::Types::Async::SharedTask;

namespace {

// Digits only, at most nine of them: no sign, no overflow.
std::optional<std::uint32_t> ParsePageNumber(const QString& text)
{
    const QString digits = text.trimmed();
    // Nine digits give at most 999999999, which fits in 32 bits, so the conversion below cannot
    // overflow.
    if (digits.isEmpty() || digits.size() > 9)
        return std::nullopt;
    // Compared with ASCII digits, so digits of other scripts are refused, as are signs and inner
    // spaces.
    for (const QChar c : digits)
        if (c < u'0' || c > u'9')
            return std::nullopt;
    return digits.toUInt();
}

struct ExtractPrompt
{
    std::weak_ptr<Services::ILegacyModalService> Forms;
    std::weak_ptr<Services::IDialogService> Dialogs;
    std::weak_ptr<IPagesCombineExtractService> Extract;
    std::weak_ptr<AppData::UI::DocumentHostDisplay> Display;
};

// The prompt comes by value: the coroutine outlives the call that started it and needs its own
// copy across each wait.
SharedTask<void> AskAndExtract(ExtractPrompt prompt, int page)
{
    const auto forms = prompt.Forms.lock();
    const auto display = prompt.Display.lock();
    auto host = display ? std::dynamic_pointer_cast<Services::IDocumentHost>(display->DocumentHost()) : nullptr;
    const auto doc = host ? host->Doc() : nullptr;
    if (!forms || !doc)
        co_return;
    ViewModels::Dialogs::TextEntryViewModel::Options options;
    options.Title = Localizer::Localize(QStringLiteral("ExtractPagesTitle"));
    options.SubmitLabel = Localizer::Localize(QStringLiteral("ExtractPagesSubmit"));
    auto form = std::make_shared<ViewModels::Dialogs::TextEntryViewModel>(options);
    // A page below 1 is proposed as 1, so the form never opens with 0 or a negative number.
    form->SetText(QString::number(std::max(page, 1)));
    forms->Enqueue(form);
    try {
        auto answering = form->Task();
        co_await std::move(answering);
    } catch (const Shared::Types::Async::OperationCanceledException&) {
        // A cancelled form ends the prompt without a message.
        co_return;
    }
    // Read after the wait, so the list is checked against the count at the time of the answer.
    const std::uint32_t pageCount = doc->PageCount().Value();
    const auto pages = ParseExtractPageList(form->Text(), pageCount);
    if (!pages) {
        if (const auto dialogs = prompt.Dialogs.lock()) {
            auto telling = dialogs->ShowMessageOkOnly(Localizer::Localize(QStringLiteral("ExtractPagesOutsideTitle")),
                                                      Localizer::LocalizeUsing(QStringLiteral("ExtractPagesOutside"), pageCount));
            co_await std::move(telling);
        }
        co_return;
    }
    if (const auto extract = prompt.Extract.lock()) {
        // Uses the host found before the form opened; the display is not asked again after the
        // wait.
        auto showing = extract->ShowExtractView(host, *pages);
        co_await std::move(showing);
    }
}

} // namespace

// With ten pages, "5-3, 4" gives 5, 4, 3: the range runs downwards and the second 4 is dropped.
// "2,,3" gives 2, 3, while "3-" and "1-2-3" give nothing.
std::optional<QList<std::uint32_t>> ParseExtractPageList(const QString& text, std::uint32_t pageCount)
{
    QList<std::uint32_t> pages;
    QSet<std::uint32_t> seen;
    const auto add = [&](std::uint32_t page) {
        if (!seen.contains(page)) {
            seen.insert(page);
            pages.append(page);
        }
    };
    for (const QString& part : text.split(u',', Qt::SkipEmptyParts)) {
        if (part.trimmed().isEmpty())
            continue;
        const auto ends = part.split(u'-');
        if (ends.size() > 2)
            return std::nullopt;
        // A single number is both first and last here, so it is handled as a range of one page.
        const auto first = ParsePageNumber(ends.first());
        const auto last = ParsePageNumber(ends.last());
        if (!first || !last || *first < 1 || *last < 1 || *first > pageCount || *last > pageCount)
            return std::nullopt;
        const int step = *first <= *last ? 1 : -1;
        // The end test comes after the add, so both ends are included and one loop serves both
        // directions. The bounds check above keeps it to at most pageCount steps.
        for (std::int64_t n = *first;; n += step) {
            add(static_cast<std::uint32_t>(n));
            if (n == *last)
                break;
        }
    }
    if (pages.isEmpty())
        return std::nullopt;
    return pages;
}

std::function<void(int)> MakeExtractPagesPrompt(const std::shared_ptr<Shared::Services::DependencyInjection::Scope>& windowScope)
{
    ExtractPrompt prompt{windowScope->Resolve<Services::ILegacyModalService>(), windowScope->Resolve<Services::IDialogService>(),
                         windowScope->Resolve<IPagesCombineExtractService>(),
                         windowScope->Resolve<AppData::UI::DocumentHostDisplay>()};
    // Captures the weak pointers only, so the returned function does not keep the scope alive.
    return [prompt](int page) {
        Shared::Types::Async::FireAndForget(AskAndExtract(prompt, page), QStringLiteral("Unable to extract the pages"));
    };
}

} // namespace Kestrova::Views::Workspace
