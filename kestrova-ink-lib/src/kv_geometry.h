#pragma once

#include "kv_object_pool.h"
#include "kv_path.h"
#include "kv_segment.h"

#include <cstddef>
#include <memory>
#include <string>
#include <vector>

namespace KvInkLib {

class CKvInk;
class KvInkAttributes;

class KvGeometry {
public:
    virtual KvPath* AddPath() = 0;
    virtual KvGeometry* CreateInk(KvInkAttributes* attributes, double tolerance) = 0;
    virtual KvGeometry* UpdateInk(double tolerance) = 0;
    virtual void Destroy() = 0;
    virtual KvGeometry* Flatten(double tolerance) = 0;
    virtual const char* GetAnnot() = 0;
    virtual int GetNumPaths() = 0;
    virtual KvPath* GetPath(int index) = 0;
    virtual const char* GetSVG(bool force) = 0;
    virtual KvGeometry* Outline(double tolerance) = 0;
    virtual KvGeometry* Simplify(int simplification, double tolerance) = 0;
    virtual KvGeometry* Smooth(double tolerance, double sharpness) = 0;

protected:
    ~KvGeometry() = default;
};

// An ordered list of paths with its cached path texts.  The operations that
// make geometry build their result aside and hand it to the root only when
// complete, so a failed operation leaves nothing behind.
class CKvGeometry final : public KvGeometry {
public:
    explicit CKvGeometry(CKvInk& root) : m_root(&root) {}
    CKvGeometry(const CKvGeometry&) = delete;
    CKvGeometry& operator=(const CKvGeometry&) = delete;

    KvPath* AddPath() override;
    KvGeometry* CreateInk(KvInkAttributes* attributes, double tolerance) override;
    KvGeometry* UpdateInk(double tolerance) override;
    void Destroy() override;
    KvGeometry* Flatten(double tolerance) override;
    const char* GetAnnot() override;
    int GetNumPaths() override;
    KvPath* GetPath(int index) override;
    const char* GetSVG(bool force) override;
    KvGeometry* Outline(double tolerance) override;
    KvGeometry* Simplify(int simplification, double tolerance) override;
    KvGeometry* Smooth(double tolerance, double sharpness) override;

    std::size_t Size() const { return m_paths.size(); }
    bool Empty() const { return m_paths.empty(); }
    const CKvPath& operator[](std::size_t index) const { return *m_paths[index]; }
    CKvPath& operator[](std::size_t index)
    {
        Forget();
        return *m_paths[index];
    }

    // Whether every coordinate is known to be finite, so that readers need
    // not check: told by the operation that made the geometry, forgotten
    // as soon as anyone is handed a path or segment to change.
    bool KnownFinite() const { return m_knownFinite; }
    void SetKnownFinite() { m_knownFinite = true; }
    // Whether every path is as ink creation drew it (circles of a move and
    // four quarter arcs, connectors of a move and three lines), so that
    // snapping need not measure its circles; forgotten the same way.
    bool InkLayout() const { return m_inkLayout; }
    void SetInkLayout() { m_inkLayout = true; }

    // A new empty path: closed, filled, fill mode 0.
    CKvPath& NewPath();
    // A deep copy of path, flags included, appended.
    CKvPath& AppendCopy(const CKvPath& path);
    // Makes room for that many more paths and segments.
    void Reserve(std::size_t paths, std::size_t segments);
    // A new empty geometry of the same root, not yet in its list.
    std::unique_ptr<CKvGeometry> MakeEmpty() const;
    // Deep copies of every path; the texts start empty.  The finite copy
    // refuses (throws) a path with a coordinate that is not finite.
    std::unique_ptr<CKvGeometry> Copy() const;
    std::unique_ptr<CKvGeometry> FiniteCopy() const;
    std::size_t SegmentCount() const;

private:
    // With checkFirst false the operation refuses coordinates that are not
    // finite itself, as it reads them.
    template <bool checkFirst = true, class Operation>
    KvGeometry* Run(Operation&& operation) noexcept;
    std::unique_ptr<CKvGeometry> Copy(bool finite) const;
    void Forget()
    {
        m_knownFinite = false;
        m_inkLayout = false;
    }

    CKvInk* m_root;
    KvObjectPool<CKvSegment> m_segmentPool;
    KvObjectPool<CKvPath> m_pathPool;
    std::vector<CKvPath*> m_paths;
    std::string m_svg;
    std::string m_annot;
    bool m_knownFinite = false;
    bool m_inkLayout = false;
};

} // namespace KvInkLib
