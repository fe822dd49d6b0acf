#pragma once

#include "Kv.Shared.Types/Async/SharedTask.h"

#include <QList>
#include <QString>

#include <cstdint>

namespace Kestrova::Views::Parts::MainMenu::Options {

// The delete-pages menu's owner.
class IDeletePageOptionsDelegate
{
public:
    virtual ~IDeletePageOptionsDelegate() = default;

    // 0 without a document.
    virtual std::uint32_t GetPageCount() = 0;
    // Removes the 1-based pages as one edit that cannot be undone; throws
    // when it fails. Called off the UI thread.
    virtual void DeletePages(QList<std::uint32_t> pageNumbers) = 0;
    // A yes/no question; true for yes.
    virtual Shared::Types::Async::SharedTask<bool> NotificationsConfirm(QString title, QString message) = 0;
};

// Marks the delete-pages menu's view model.
class IDeletePageOptionsProxy
{
public:
    virtual ~IDeletePageOptionsProxy() = default;
};

} // namespace Kestrova::Views::Parts::MainMenu::Options
