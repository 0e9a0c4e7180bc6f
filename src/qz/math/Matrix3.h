#pragma once

#include "qz/math/Quaternion.h"
#include "qz/math/Vec3.h"

namespace qz::math {

/// An affine transform of row vectors (v' = v·M): 16 floats by rows, element (r, c) at
/// 4r + c. Rows 0 to 2 are the linear part (fourth element 0), row 3 the translation
/// (fourth element 1).
class Matrix3
{
public:
    /// The identity.
    Matrix3();

    float get(int row, int column) const { return m_elements[4 * row + column]; }
    void set(int row, int column, float value) { m_elements[4 * row + column] = value; }

    /// u, v and w become columns 0, 1 and 2 of the linear part; no translation.
    void setFromColumns(const Vec3<float>& u, const Vec3<float>& v, const Vec3<float>& w);
    /// The affine inverse, in place; a singular linear part is not detected.
    void invert();
    /// out = this · other (affine); the fourth columns are not read and are written as
    /// (0, 0, 0, 1). Returns out.
    Matrix3& multiply(Matrix3& out, const Matrix3& other) const;
    /// The rotation of the linear part after rows of squared length at least 1e-5 are
    /// scaled to length 1.
    void toQuaternion(Quaternion<float>& out) const;
    /// The rotation of the linear part as it stands (trace method), normalised with the
    /// identity as fallback.
    void rotationToQuaternion(Quaternion<float>& out) const;

private:
    float m_elements[16];
};

} // namespace qz::math
