#pragma once

#include <QUuid>

#include <optional>

namespace Kestrova::Views::Parts::MainMenu::Search {

// The search sub-menu as its owner, the navigation menu, drives it.
class IDocSearchVM
{
public:
    virtual ~IDocSearchVM() = default;
    virtual void SetSelectedDoc(std::optional<QUuid> docId) = 0;
    virtual bool IsFocused() const = 0;
    virtual void SetIsFocused(bool value) = 0;
};

// What the search sub-menu asks of its owner.
class IDocSearchUIDelegate
{
public:
    virtual ~IDocSearchUIDelegate() = default;
    // The document selected in the workspace, if any.
    virtual std::optional<QUuid> TryGetSelectedDocument() = 0;
};

// Marks a client of the search adapter.
class IDocSearchAdapterClient
{
public:
    virtual ~IDocSearchAdapterClient() = default;
};

} // namespace Kestrova::Views::Parts::MainMenu::Search
