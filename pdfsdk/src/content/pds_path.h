// CPdsPath: a vector shape in its own space, placed by its matrix and
// painted by stroking, filling, both or neither. CPdsPathPoint is the
// handle of one of its points.
#ifndef KESTROVA_PDFSDK_PDS_PATH_H
#define KESTROVA_PDFSDK_PDS_PATH_H

#include "content/pds_page_object.h"

#include <memory>
#include <vector>

struct PdsPathPointData {
    float x;
    float y;
    PdfPathPointType type;
    bool close;
};

// Shared by copies and clips until one of them changes it.
struct PdsPathData {
    // A subpath the content drew with re: renderers fill it differently
    // from the same four lines, so it is written back as re.
    struct Rect {
        std::size_t first;
        float w;
        float h;
    };
    std::vector<PdsPathPointData> points;
    std::vector<Rect> rects;
    // Parsed from content: its operators are as the content wrote them.
    bool from_content = false;
};

class CPdsPath;

class CPdsPathPoint final : public CPdsPathPointBase {
public:
    CPdsPathPoint(const CPdsPath& path, int index) noexcept : _path(path), _index(index) {}

    PdfPathPointType GetType() override;
    bool GetPoint(PdfPoint* point) override;
    bool IsClosed() override;

private:
    const PdsPathPointData& data() const;

    const CPdsPath& _path;
    int _index;
};

class CPdsPath final : public CPdsPageObjectOf<CPdsPathBase> {
public:
    CPdsPath(CPdfDoc& doc, std::shared_ptr<const PdsPathData> path, const fz_matrix& matrix, bool stroke,
             PdfFillRule fill);
    ~CPdsPath();

    const PdsPathData& path() const noexcept { return *_path; }
    const std::shared_ptr<const PdsPathData>& shared_path() const noexcept { return _path; }
    bool stroke() const noexcept { return _stroke; }
    PdfFillRule fill_rule() const noexcept { return _fill; }

    fz_rect local_box() const override;
    fz_matrix object_matrix() const override { return _matrix; }
    void transform(const fz_matrix& m) override { _matrix = fz_concat(_matrix, m); }
    void get_gstate(PdfGraphicState& out) const override;
    void set_gstate(const PdfGraphicState& in) override;

    int GetNumPathPoints() override;
    PdsPathPoint* GetPathPoint(int index) override;
    bool SetStroke(bool stroke) override;
    bool SetFillType(PdfFillRule fill) override;
    bool MoveTo(const PdfPoint* point) override;
    bool LineTo(const PdfPoint* point) override;
    bool CurveTo(const PdfPoint* control_p_1, const PdfPoint* control_p_2, const PdfPoint* point) override;
    bool ArcTo(const PdfPoint* end_p, const PdfPoint* radius_p, float angle, bool is_large, bool sweep) override;
    bool ClosePath() override;

    // Replaces the points and the paint between the object's change events.
    void replace_path(std::vector<PdsPathPointData> points, bool stroke, PdfFillRule fill);

private:
    // The points to change: a private copy when others share them; point
    // handles handed out so far go.
    std::vector<PdsPathPointData>& edit_points();
    void append(float x, float y, PdfPathPointType type);

    std::shared_ptr<const PdsPathData> _path;
    fz_matrix _matrix;
    bool _stroke;
    PdfFillRule _fill;
    std::vector<std::unique_ptr<CPdsPathPoint>> _handles;
};

#endif // KESTROVA_PDFSDK_PDS_PATH_H
