#pragma once

namespace qz::math {

/// The engine's transform matrix: 16 floats in four rows of four. A point is a row vector
/// (x, y, z, 1) times the matrix, so rows one to three are the images of the axes and row
/// four the translation.
struct Matrix
{
    float m[4][4] = {};

    bool operator==(const Matrix& other) const = default;
};

/// Writes the identity into matrix and returns it.
inline Matrix& setIdentityMatrix(Matrix& matrix)
{
    for (int row = 0; row < 4; ++row)
        for (int column = 0; column < 4; ++column)
            matrix.m[row][column] = row == column ? 1.0f : 0.0f;
    return matrix;
}

} // namespace qz::math
