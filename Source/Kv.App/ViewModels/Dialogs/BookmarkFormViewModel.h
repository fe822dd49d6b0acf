/*
 * Keeps the title and page of a bookmark form and ends the form's task on submit. The setters only
 * store their values: they check no range and announce no change.
 */
#pragma once

#include "Kv.App/Framework/Views/Enums.h"
#include "Kv.App/ViewModels/Dialogs/DialogOperationBase.h"

#include <QString>

#include <cstdint>

namespace Kestrova::ViewModels::Dialogs {

// A form for a bookmark's title and the page it jumps to.
class BookmarkFormViewModel final : public DialogOperationBase
{
public:
    struct Options
    {
        QString Title;
        bool CanDelete = false;
        // The page shown when the form opened.
        std::uint32_t PageNumber = 0;
        QString SubmitLabel;
    };

    // Copies nothing from the options into the editable fields, so the title reads empty and the
    // page 0 until a setter runs, even with Options.PageNumber at 7.
    explicit BookmarkFormViewModel(Options options) : _options(std::move(options)) {}

    const Options& FormOptions() const { return _options; }
    int Id() const override { return static_cast<int>(Framework::Views::ViewType::BookmarkModal); }
    const QString& BookmarkTitle() const { return _bookmarkTitle; }
    void SetBookmarkTitle(QString value) { _bookmarkTitle = std::move(value); }
    std::uint32_t BookmarkPageNumber() const { return _bookmarkPageNumber; }
    void SetBookmarkPageNumber(std::uint32_t value) { _bookmarkPageNumber = value; }

    // The result of Close is dropped, so submitting a closed form does nothing.
    void Submit() { Close(); }

private:
    Options _options;
    QString _bookmarkTitle;
    std::uint32_t _bookmarkPageNumber = 0;
};

} // namespace Kestrova::ViewModels::Dialogs
