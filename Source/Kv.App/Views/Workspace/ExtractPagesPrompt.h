#pragma once

#include <QList>
#include <QString>

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>

namespace Kestrova::Shared::Services::DependencyInjection {
class Scope;
}

namespace Kestrova::Views::Workspace {

// A list of pages as typed, "2, 4-6": numbers and ranges (either way
// round) joined by commas, in the order typed, each page once. Nothing for
// an empty list, a part that is no page or range, or a page outside
// 1 ... pageCount.
std::optional<QList<std::uint32_t>> ParseExtractPageList(const QString& text, std::uint32_t pageCount);

// The page menu's "Extract pages…" of a window: asks for the pages,
// proposing the menu's page, refuses pages outside the shown document with
// a message, and opens the page-grid dialog over the rest.
std::function<void(int)> MakeExtractPagesPrompt(
    const std::shared_ptr<Shared::Services::DependencyInjection::Scope>& windowScope);

} // namespace Kestrova::Views::Workspace
