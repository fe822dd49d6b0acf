/*
 * Stores the pen shape that ink creation reads, kCircle until set; any int is kept as given.
 */
#pragma once

#include "kestrova-ink-lib.h"

namespace KvInkLib {

class KvInkAttributes {
public:
    virtual void SetPenShape(int shape) = 0;

protected:
    // Protected, so callers cannot delete through the interface; the root owns the object.
    ~KvInkAttributes() = default;
};

class CKvInkAttributes final : public KvInkAttributes {
public:
    void SetPenShape(int shape) override { m_penShape = shape; }
    int PenShape() const { return m_penShape; }

private:
    int m_penShape = kCircle;
};

} // namespace KvInkLib
