#pragma once

#include <atomic>
#include <memory>

namespace Kestrova::Sdk {

// Liveness token shared by a document (or the engine root) and every
// borrowed wrapper handed out below it. Ending a token ends its children;
// an empty token is always alive.
class Lifetime
{
public:
    Lifetime() = default;

    // The engine root's current token; EndRoot ends it (the root was
    // destroyed) and the next Root() starts a new one.
    static Lifetime Root();
    static void EndRoot();

    Lifetime Child() const;
    // The token of an engine page, shared by every wrapper of that page:
    // what the page owns (its content and page objects, views, word and
    // line lists) is freed with its last reference, while the document
    // lives on. A child of owner; EndPage ends it when the page is freed.
    static Lifetime Page(const void* page, const Lifetime& owner);
    static void EndPage(const void* page) noexcept;
    void End() const noexcept;
    // Inline: every handle check of every wrapper asks it.
    bool IsAlive() const noexcept
    {
        for (const Node* node = _node.get(); node; node = node->parent.get()) {
            if (!node->alive.load(std::memory_order_acquire))
                return false;
        }
        return true;
    }
    bool IsEmpty() const noexcept { return !_node; }

private:
    struct Node
    {
        std::atomic<bool> alive{true};
        std::shared_ptr<Node> parent;
    };
    explicit Lifetime(std::shared_ptr<Node> node) : _node(std::move(node)) {}

    std::shared_ptr<Node> _node;
};

} // namespace Kestrova::Sdk
