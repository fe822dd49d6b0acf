#pragma once

#include "Kv.App/Framework/Views/Enums.h"
#include "Kv.App/Framework/Dialogs/DialogOperationBase.h"

#include "Kv.Shared.Services/Localization/Localizer.h"

#include <QString>

#include <cstdint>

namespace Kestrova::ViewModels::Dialogs {

// A form for a bookmark's title and the page it jumps to.
class BookmarkFormViewModel final : public DialogOperationBase
{
public:
    // The caller changes what it needs; the rest reads as a new bookmark.
    struct Options
    {
        QString Title = Shared::Services::Localization::Localizer::Localize(QStringLiteral("NewBookmark"));
        bool CanDelete = false;
        // The page shown when the form opened: what Set current page applies.
        std::uint32_t PageNumber = 1;
        QString SubmitLabel = Shared::Services::Localization::Localizer::Localize(QStringLiteral("Submit"));
        QString DeleteLabel = Shared::Services::Localization::Localizer::Localize(QStringLiteral("Delete"));
    };

    explicit BookmarkFormViewModel(Options options) : _options(std::move(options)) {}

    const Options& FormOptions() const { return _options; }
    int Id() const override { return static_cast<int>(Framework::Views::ViewType::BookmarkModal); }
    const QString& BookmarkTitle() const { return _bookmarkTitle; }
    void SetBookmarkTitle(QString value) { _bookmarkTitle = std::move(value); }
    std::uint32_t BookmarkPageNumber() const { return _bookmarkPageNumber; }
    void SetBookmarkPageNumber(std::uint32_t value) { _bookmarkPageNumber = value; }

    // Only a title with more than white space can be submitted.
    bool CanSubmit() const { return !IsClosed() && !_bookmarkTitle.trimmed().isEmpty(); }
    void Submit()
    {
        if (CanSubmit())
            Close();
    }
    void OnSetCurrentPage() { _bookmarkPageNumber = _options.PageNumber; }
    // True once the user chose delete.
    bool IsDeleted() const { return _isDeleted; }
    // Only when the form offers it; the caller removes the bookmark.
    void Delete()
    {
        if (!_options.CanDelete || IsClosed())
            return;
        _isDeleted = true;
        Close();
    }

private:
    Options _options;
    QString _bookmarkTitle;
    std::uint32_t _bookmarkPageNumber = 0;
    bool _isDeleted = false;
};

} // namespace Kestrova::ViewModels::Dialogs
