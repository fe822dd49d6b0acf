#include "sdk/ps_walk_guard.h"

#include "api/pdf_exception.h"

bool CPsWalkGuard::first_visit(std::uint64_t node)
{
    if (_visited.size() >= _max_visits)
        return false;
    return _visited.insert(node).second;
}

CPsWalkGuard::Level CPsWalkGuard::descend()
{
    if (_depth >= _max_depth)
        KV_PDF_RAISE("CPsWalkGuard::descend", kPdfErrorUnknown);
    ++_depth;
    return Level(*this);
}
