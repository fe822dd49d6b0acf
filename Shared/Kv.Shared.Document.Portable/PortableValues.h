#pragma once

#include "Kv.Shared.Document/Elements/ElementChangeArgs.h"
#include "Kv.Shared.Document/IPage.h"

#include "pc_date.h"

#include <QDateTime>
#include <QList>
#include <QString>

#include <memory>
#include <mutex>
#include <optional>
#include <string_view>
#include <utility>

class pc_dictionary;

namespace Kestrova::Shared::Document::Portable {

// A date of the conventions as a date and time; none for an offset beyond
// 14 hours or a day or time that does not exist.
std::optional<QDateTime> ToDateTime(const std::optional<pc_date>& date);

// Only web addresses: http and https, a scheme-less address taken as http;
// any other scheme ("ftp:", "mailto:", "javascript:", "file:") is refused,
// while "host:8080" is a host with a port.
std::optional<QString> WebAddressOf(const pc_dictionary& dict, std::string_view key);

// Page notifications, one document notification when annotations changed,
// then the viewport notifications.
template <class Document, class Changes>
void NotifyPages(Document& document, const Changes& annotations, const Changes& viewports)
{
    for (const auto& [page, args] : annotations)
        page->NotifyAnnotationsChanged(args);
    if (!annotations.isEmpty()) {
        QList<std::pair<std::shared_ptr<IPage>, Elements::ElementChangeArgs>> all;
        for (const auto& [page, args] : annotations)
            all.append({page, args});
        document.NotifyAnnotationsChanged(all);
    }
    for (const auto& [page, args] : viewports)
        page->NotifyViewportsChanged(args);
}

// The slot takes next under the mutex; what it held is disposed after.
template <class Cache>
void ReplaceAndDispose(std::mutex& mutex, std::shared_ptr<Cache>& slot, std::shared_ptr<Cache> next)
{
    std::shared_ptr<Cache> previous;
    {
        std::lock_guard hold(mutex);
        previous = std::exchange(slot, std::move(next));
    }
    if (previous)
        previous->Dispose();
}

} // namespace Kestrova::Shared::Document::Portable
