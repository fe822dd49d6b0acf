/*
 * Presents a bookmark view model to QML as properties and invokable calls. The properties share
 * one change signal, so the face refreshes them together whichever value moved.
 */
#pragma once

#include "Kv.Shared.Types/Framework/EventConnection.h"

#include <QObject>
#include <QString>

#include <memory>

namespace Kestrova::ViewModels::Dialogs {
class BookmarkFormV2ViewModel;
}

namespace Kestrova::Views::Parts::Dialogs {

// What the bookmark form's face binds.
class BookmarkFormV2Bridge final : public QObject
{
    Q_OBJECT
    Q_PROPERTY(QString bookmarkTitle READ BookmarkTitle WRITE SetBookmarkTitle NOTIFY Changed)
    Q_PROPERTY(int bookmarkPageNumber READ BookmarkPageNumber WRITE SetBookmarkPageNumber NOTIFY Changed)
    Q_PROPERTY(int maxDocumentPageNumber READ MaxDocumentPageNumber NOTIFY Changed)
    Q_PROPERTY(QString saveButtonText READ SaveButtonText NOTIFY Changed)
    Q_PROPERTY(bool canSubmit READ CanSubmit NOTIFY Changed)

public:
    explicit BookmarkFormV2Bridge(std::shared_ptr<ViewModels::Dialogs::BookmarkFormV2ViewModel> viewModel,
                                  QObject* parent = nullptr);

    ~BookmarkFormV2Bridge() override;

    QString BookmarkTitle() const;
    void SetBookmarkTitle(const QString& value);
    int BookmarkPageNumber() const;
    // QML hands over a signed int while the view model stores an unsigned page, so values below
    // zero are stored as 0.
    void SetBookmarkPageNumber(int value);
    int MaxDocumentPageNumber() const;
    QString SaveButtonText() const;
    bool CanSubmit() const;

    Q_INVOKABLE void submit();
    Q_INVOKABLE void cancel();
    Q_INVOKABLE void setCurrentPage();

Q_SIGNALS:
    void Changed();

private:
    // Shared ownership keeps the view model alive for as long as the bridge can be called.
    std::shared_ptr<ViewModels::Dialogs::BookmarkFormV2ViewModel> _viewModel;
    // Declared after _viewModel so that it is destroyed first, while the event's owner still
    // exists.
    Shared::Types::Framework::EventConnection _changed;
};

} // namespace Kestrova::Views::Parts::Dialogs
