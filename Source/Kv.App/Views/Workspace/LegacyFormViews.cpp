/*
 * Picks the view for a legacy form by the form's actual type and connects the two. Text entries
 * and bookmark forms share one markup file: CreateLegacyFormView fills a LegacyFormBridge::Form
 * with labels and functions, and the bridge built from it serves the view. Edits and button
 * presses go from the view through the bridge to the form, which keeps the values. A function left
 * unset turns its part of the bridge off.
 */
#include "Kv.App/Views/Workspace/LegacyFormViews.h"

#include "Kv.App/Services/SelectionService.h"
#include "Kv.App/Framework/Dialogs/BookmarkFormViewModel.h"
#include "Kv.App/Framework/Dialogs/TextEntryViewModel.h"
#include "Kv.App/Views/BoundFace.h"
#include "Kv.App/Views/Modals/AdvancedOptionsViews.h"

#include <QQmlEngine>
#include <QQuickItem>

#include <limits>

namespace Kestrova::Views::Workspace {

namespace {

QQuickItem* CreateLegacyTextForm(QQmlEngine& engine, LegacyFormBridge::Form form, QQuickItem* parent)
{
    return Views::CreatePlacedFace(engine, QUrl(QStringLiteral("qrc:/Kestrova/App/Views/Workspace/LegacyTextForm.qml")),
                                   QStringLiteral("form"), new LegacyFormBridge(std::move(form)), parent,
                                   QStringLiteral("text form"));
}

// The text entry's answers; it keeps its own text.
template <typename TForm>
LegacyFormBridge::Form TextForm(const std::shared_ptr<TForm>& form, QString cancelLabel)
{
    const auto& options = form->FormOptions();
    LegacyFormBridge::Form bound;
    bound.Title = options.Title;
    bound.SubmitLabel = options.SubmitLabel;
    bound.DeleteLabel = options.DeleteLabel;
    bound.CancelLabel = std::move(cancelLabel);
    bound.CanDelete = options.CanDelete;
    // The functions hold the form weakly, so an open view does not keep it alive. Once it is gone,
    // the text reads as empty and the other calls do nothing.
    std::weak_ptr<TForm> weak = form;
    bound.Text = [weak] {
        auto f = weak.lock();
        return f ? f->Text() : QString();
    };
    bound.SetText = [weak](QString value) {
        if (auto f = weak.lock())
            f->SetText(std::move(value));
    };
    bound.Submit = [weak] {
        if (auto f = weak.lock())
            f->Submit();
    };
    bound.Delete = [weak] {
        if (auto f = weak.lock(); f && f->FormOptions().CanDelete)
            f->Delete();
    };
    bound.Cancel = [weak] {
        if (auto f = weak.lock())
            f->Cancel();
    };
    return bound;
}

} // namespace

void LegacyFormBridge::SetText(const QString& value)
{
    // An unchanged value stops here, so a bound field that writes back what it has just read
    // causes no further signal.
    if (value == Text() || !_form.SetText)
        return;
    _form.SetText(value);
    Q_EMIT textChanged();
}

// Without a page function this is 0. Numbers too large for int are capped: 3000000000 reads as
// 2147483647.
int LegacyFormBridge::Page() const
{
    if (!_form.Page)
        return 0;
    const std::uint32_t page = _form.Page();
    return page > static_cast<std::uint32_t>(std::numeric_limits<int>::max()) ? std::numeric_limits<int>::max()
                                                                              : static_cast<int>(page);
}

void LegacyFormBridge::SetPage(int value)
{
    // Clamped before the comparison, so -4 becomes 0 and raises no signal when the form already
    // holds 0.
    const std::uint32_t page = value > 0 ? static_cast<std::uint32_t>(value) : 0u;
    if (!_form.SetPage || (_form.Page && _form.Page() == page))
        return;
    _form.SetPage(page);
    Q_EMIT pageChanged();
}

void LegacyFormBridge::setCurrentPage()
{
    if (!_form.SetCurrentPage)
        return;
    _form.SetCurrentPage();
    // The form chooses the page itself, so the signal is sent without comparing and the view reads
    // the number again.
    Q_EMIT pageChanged();
}

void LegacyFormBridge::submit()
{
    if (_form.Submit)
        _form.Submit();
}

void LegacyFormBridge::remove()
{
    // Checks CanDelete here as well, so a call from the markup cannot delete when the form's
    // options forbid it. The bookmark's own Delete function relies on this check.
    if (_form.CanDelete && _form.Delete)
        _form.Delete();
}

void LegacyFormBridge::cancel()
{
    if (_form.Cancel)
        _form.Cancel();
}

QQuickItem* CreateLegacyFormView(QQmlEngine& engine, const std::shared_ptr<Services::IDialogOperation>& form,
                                 QQuickItem* parent)
{
    if (!form)
        return nullptr;
    // Tried first; null means the form is not one of the advanced options, and the types below are
    // tried in turn.
    if (auto* advanced = Modals::CreateAdvancedOptionsView(engine, form, parent))
        return advanced;
    if (auto entry = std::dynamic_pointer_cast<ViewModels::Dialogs::TextEntryViewModel>(form)) {
        auto bound = TextForm(entry, entry->FormOptions().CancelLabel);
        // Set here because TextForm fills only the labels, CanDelete and the functions; a bookmark
        // form keeps the default, false.
        bound.AutoSelect = entry->FormOptions().AutoSelect;
        return CreateLegacyTextForm(engine, std::move(bound), parent);
    }
    if (auto bookmark = std::dynamic_pointer_cast<ViewModels::Dialogs::BookmarkFormViewModel>(form)) {
        const auto& options = bookmark->FormOptions();
        LegacyFormBridge::Form bound;
        bound.Title = options.Title;
        bound.SubmitLabel = options.SubmitLabel;
        bound.DeleteLabel = options.DeleteLabel;
        // CancelLabel is not set for a bookmark, so the bridge gives the view an empty string for
        // it.
        bound.CanDelete = options.CanDelete;
        std::weak_ptr weak = bookmark;
        bound.Text = [weak] {
            auto f = weak.lock();
            return f ? f->BookmarkTitle() : QString();
        };
        bound.SetText = [weak](QString value) {
            if (auto f = weak.lock())
                f->SetBookmarkTitle(std::move(value));
        };
        bound.Submit = [weak] {
            if (auto f = weak.lock())
                f->Submit();
        };
        bound.Delete = [weak] {
            if (auto f = weak.lock())
                f->Delete();
        };
        bound.Cancel = [weak] {
            if (auto f = weak.lock())
                f->Cancel();
        };
        // Setting this function is what makes HasPage true. It returns 0, the value for no page
        // typed, once the form is gone.
        bound.Page = [weak] {
            auto f = weak.lock();
            return f ? f->BookmarkPageNumber() : 0u;
        };
        bound.SetPage = [weak](std::uint32_t value) {
            if (auto f = weak.lock())
                f->SetBookmarkPageNumber(value);
        };
        // Bound to the bridge's setCurrentPage, which signals the change after the form has taken
        // the page.
        bound.SetCurrentPage = [weak] {
            if (auto f = weak.lock())
                f->OnSetCurrentPage();
        };
        return CreateLegacyTextForm(engine, std::move(bound), parent);
    }
    return nullptr;
}

} // namespace Kestrova::Views::Workspace
