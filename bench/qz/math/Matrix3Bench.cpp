#include "qz/BenchRatio.h"
#include "qz/math/Matrix3.h"

#include <benchmark/benchmark.h>

#include <array>
#include <vector>

// The affine product of 256 pairs of matrices through Matrix3::multiply, timed beside the
// same arithmetic on plain arrays of 16 floats (x_plain).

namespace {

constexpr int PAIRS = 256;

using Plain = std::array<float, 16>;

float element(int matrix, int index)
{
    return static_cast<float>((matrix * 7 + index * 3) % 11) * 0.25f - 1.0f;
}

void multiplyPlain(const Plain& a, const Plain& b, Plain& out)
{
    for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 3; ++c)
            out[4 * r + c] =
                    a[4 * r] * b[c] + a[4 * r + 1] * b[4 + c] + a[4 * r + 2] * b[8 + c] + (r == 3 ? b[12 + c] : 0.0f);
    out[3] = out[7] = out[11] = 0.0f;
    out[15] = 1.0f;
}

void BM_Matrix3MultiplyVsPlainArrays(benchmark::State& state)
{
    std::vector<qz::math::Matrix3> matrices(PAIRS + 1);
    std::vector<Plain> plain(PAIRS + 1);
    for (int m = 0; m <= PAIRS; ++m)
    {
        for (int i = 0; i < 16; ++i)
        {
            matrices[m].set(i / 4, i % 4, element(m, i));
            plain[m][i] = element(m, i);
        }
    }
    qz::math::Matrix3 out;
    Plain plainOut{};
    qz::bench::measureAgainst(
            state, "x_plain",
            [&] {
                for (int m = 0; m < PAIRS; ++m)
                {
                    matrices[m].multiply(out, matrices[m + 1]);
                    benchmark::DoNotOptimize(out);
                }
            },
            [&] {
                for (int m = 0; m < PAIRS; ++m)
                {
                    multiplyPlain(plain[m], plain[m + 1], plainOut);
                    benchmark::DoNotOptimize(plainOut);
                }
            });
    state.SetItemsProcessed(state.iterations() * PAIRS);
}
BENCHMARK(BM_Matrix3MultiplyVsPlainArrays)->UseManualTime();

} // namespace
