/*
 * Holds a geometry's paths and cached texts and passes each operation on to the module that does
 * the work. Operations go through Run, which turns exceptions into null and gives a finished
 * result to the root. Paths come from this object's pools, with NewPath the one place that makes
 * them. Handing out a path that can be changed clears what was known of its contents, so a later
 * operation checks the coordinates again.
 */
#include "kv_geometry.h"

#include "kv_flattener.h"
#include "kv_ink.h"
#include "kv_ink_builder.h"
#include "kv_ink_updater.h"
#include "kv_outliner.h"
#include "kv_path_text.h"
#include "kv_simplifier.h"
#include "kv_smoother.h"
#include "kv_utils.h"

#include <limits>

namespace KvInkLib {

// Every operation that makes geometry runs here: the result joins the
// root's list only when the operation succeeded, and any failure inside
// (wrong shapes, out of memory, the polygon library) ends in null.
template <bool checkFirst, class Operation>
KvGeometry* CKvGeometry::Run(Operation&& operation) noexcept
{
    try {
        // The flag saves a walk over every coordinate; without it RequireFinite throws on a bad
        // one and the catch below makes that null.
        if constexpr (checkFirst)
            if (!m_knownFinite)
                RequireFinite(*this);
        std::unique_ptr<CKvGeometry> result = operation();
        if (!result)
            return nullptr;
        // Inside the try because growing the root's list can throw too; the result is then freed
        // and the caller gets null.
        return &m_root->Adopt(std::move(result));
    } catch (...) {
        return nullptr;
    }
}

KvPath* CKvGeometry::AddPath()
{
    Forget();
    return &NewPath();
}

KvGeometry* CKvGeometry::CreateInk(KvInkAttributes* attributes, double tolerance)
{
    if (!attributes)
        return nullptr;
    const int penShape = static_cast<CKvInkAttributes*>(attributes)->PenShape();
    return Run([&] { return InkBuilder::CreateInk(*this, penShape, tolerance); });
}

KvGeometry* CKvGeometry::UpdateInk(double tolerance)
{
    // A long stroke's ink is more than the cache holds: each path is checked
    // as it is read.
    return Run<false>([&] { return InkUpdater::UpdateInk(*this, tolerance); });
}

void CKvGeometry::Destroy()
{
    // The root deletes this object during the call when its list holds it, so no member may be
    // touched afterwards.
    m_root->DestroyGeometry(this);
}

KvGeometry* CKvGeometry::Flatten(double tolerance)
{
    return Run([&] { return Flattener::Flatten(*this, tolerance); });
}

const char* CKvGeometry::GetAnnot()
{
    try {
        std::string text = PathText::Pdf(*this);
        // Built anew at every call, unlike the SVG text; a pointer returned earlier is not to be
        // used once this swap is done.
        m_annot.swap(text);
        return m_annot.c_str();
    } catch (...) {
        return nullptr;
    }
}

int CKvGeometry::GetNumPaths()
{
    // Capped so that a count beyond int's range does not turn negative.
    return static_cast<int>(std::min<std::size_t>(m_paths.size(), std::numeric_limits<int>::max()));
}

KvPath* CKvGeometry::GetPath(int index)
{
    if (index < 0 || static_cast<std::size_t>(index) >= m_paths.size())
        return nullptr;
    Forget();
    return m_paths[index];
}

const char* CKvGeometry::GetSVG(bool force)
{
    // Changing paths does not clear m_svg, so force is how a caller gets the text of the paths as
    // they are now. An empty text counts as not cached.
    if (!force && !m_svg.empty())
        return m_svg.c_str();
    try {
        // Written aside so that a failure keeps the text cached before.
        std::string text = PathText::Svg(*this);
        m_svg.swap(text);
        return m_svg.c_str();
    } catch (...) {
        return nullptr;
    }
}

KvGeometry* CKvGeometry::Outline(double tolerance)
{
    return Run<false>([&] { return Outliner::Outline(*this, tolerance); });
}

KvGeometry* CKvGeometry::Simplify(int /*simplification*/, double tolerance)
{
    return Run([&] { return Simplifier::Simplify(*this, tolerance); });
}

KvGeometry* CKvGeometry::Smooth(double tolerance, double sharpness)
{
    return Run([&] { return Smoother::Smooth(*this, tolerance, sharpness); });
}

CKvPath& CKvGeometry::NewPath()
{
    Forget();
    CKvPath& path = m_pathPool.Create(m_segmentPool);
    // The pool owns the path; m_paths only points to it and keeps the order.
    m_paths.push_back(&path);
    return path;
}

CKvPath& CKvGeometry::AppendCopy(const CKvPath& source)
{
    // The path joins the list before it is filled, so a throw while copying leaves it there
    // incomplete; Copy is unaffected, as its whole result is dropped.
    CKvPath& path = NewPath();
    path.CopyFlags(source);
    path.AppendCopies(source);
    return path;
}

std::unique_ptr<CKvGeometry> CKvGeometry::MakeEmpty() const
{
    return std::make_unique<CKvGeometry>(*m_root);
}

std::unique_ptr<CKvGeometry> CKvGeometry::Copy() const
{
    return Copy(false);
}

std::unique_ptr<CKvGeometry> CKvGeometry::FiniteCopy() const
{
    return Copy(true);
}

void CKvGeometry::Reserve(std::size_t paths, std::size_t segments)
{
    // The vector's reserve takes a total, the pools take the extra alone: with 2 paths held,
    // Reserve(3, n) asks the vector for 5.
    m_paths.reserve(m_paths.size() + paths);
    m_pathPool.Reserve(paths);
    m_segmentPool.Reserve(segments);
}

std::unique_ptr<CKvGeometry> CKvGeometry::Copy(bool finite) const
{
    auto copy = MakeEmpty();
    copy->Reserve(m_paths.size(), SegmentCount());
    for (const CKvPath* path : m_paths) {
        if (finite)
            RequireFinite(*path);
        // The copy starts with neither flag set, even when every path was checked; whoever knows
        // better must set them.
        copy->AppendCopy(*path);
    }
    return copy;
}

std::size_t CKvGeometry::SegmentCount() const
{
    std::size_t count = 0;
    for (const CKvPath* path : m_paths)
        count += path->Size();
    return count;
}

} // namespace KvInkLib
