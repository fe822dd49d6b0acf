// CPsWalkGuard: every walk over file data (outline chains, action chains,
// popups, structure trees, object copies) goes through one of these, so a
// cycle or a very deep chain in a hostile file ends the walk instead of the
// process.
//
//   CPsWalkGuard guard;
//   for (node = first; node && guard.first_visit(id(node)); node = next(node)) ...
//
//   void walk(node, CPsWalkGuard& guard) {
//       if (!guard.first_visit(id(node))) return;
//       auto level = guard.descend();   // raises past the depth limit
//       for (child : children(node)) walk(child, guard);
//   }
#ifndef KESTROVA_PDFSDK_PS_WALK_GUARD_H
#define KESTROVA_PDFSDK_PS_WALK_GUARD_H

#include <cstddef>
#include <cstdint>
#include <unordered_set>

class CPsWalkGuard {
public:
    static constexpr int kDefaultMaxDepth = 256;
    static constexpr std::size_t kDefaultMaxVisits = 1'000'000;

    explicit CPsWalkGuard(int max_depth = kDefaultMaxDepth, std::size_t max_visits = kDefaultMaxVisits)
        : _max_depth(max_depth)
        , _max_visits(max_visits)
    {
    }

    // True the first time a node is seen; false for a node met before and
    // once the walk has visited max_visits nodes.
    bool first_visit(std::uint64_t node);
    bool first_visit(const void* node) { return first_visit(reinterpret_cast<std::uintptr_t>(node)); }

    class Level {
    public:
        explicit Level(CPsWalkGuard& guard) noexcept : _guard(&guard) {}
        Level(const Level&) = delete;
        Level& operator=(const Level&) = delete;
        ~Level() { --_guard->_depth; }

    private:
        CPsWalkGuard* _guard;
    };

    // One level deeper for the life of the result; past max_depth raises
    // code 1 from "CPsWalkGuard::descend" (the calling operation's failure).
    [[nodiscard]] Level descend();
    int depth() const noexcept { return _depth; }

private:
    std::unordered_set<std::uint64_t> _visited;
    int _max_depth;
    std::size_t _max_visits;
    int _depth = 0;
};

#endif // KESTROVA_PDFSDK_PS_WALK_GUARD_H
