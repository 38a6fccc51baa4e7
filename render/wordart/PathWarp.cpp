#include "render/wordart/PathWarp.h"

#include <cmath>
#include <utility>

namespace {
// Gaussian elimination with partial pivoting on an n x n matrix augmented by
// `rhs` right-hand sides (columns n .. n + rhs - 1); the solutions of each
// right-hand side follow one another in `out`.
template <size_t N, size_t W>
bool SolveLinearSystem(std::array<std::array<double, W>, N>& m, size_t rhs, double* out) {
    for (size_t k = 0; k < N; ++k) {
        // The largest value of the column wins; of equal ones the first.
        size_t pivot = k;
        for (size_t r = k + 1; r < N; ++r)
            if (std::fabs(m[r][k]) > std::fabs(m[pivot][k])) pivot = r;
        if (m[pivot][k] == 0) return false;
        std::swap(m[pivot], m[k]);
        const double div = m[k][k];
        for (size_t c = k; c < N + rhs; ++c) m[k][c] /= div;
        for (size_t r = k + 1; r < N; ++r) {
            const double f = m[r][k];
            for (size_t c = k; c < N + rhs; ++c) m[r][c] -= f * m[k][c];
        }
    }
    for (size_t h = 0; h < rhs; ++h) {
        double* x = out + h * N;
        for (size_t r = N; r-- > 0;) {
            double v = m[r][N + h];
            for (size_t c = r + 1; c < N; ++c) v -= m[r][c] * x[c];
            x[r] = v;
        }
    }
    return true;
}
}  // namespace

PathPoint FourPointWarp::Map(PathPoint p) const {
    const double x = p.x, y = p.y;
    if (perspective) {
        const double w = 1 + a[6] * x + a[7] * y;
        return {static_cast<float>((a[0] + a[1] * x + a[2] * y) / w), static_cast<float>((a[3] + a[4] * x + a[5] * y) / w)};
    }
    return {static_cast<float>(a[0] + a[1] * x * y + a[2] * x + a[3] * y),
            static_cast<float>(a[4] + a[5] * x * y + a[6] * x + a[7] * y)};
}

std::optional<FourPointWarp> SolveFourPointWarp(const std::array<PathPoint, 4>& source,
                                                const std::array<PathPoint, 4>& dest, bool perspective) {
    FourPointWarp w;
    w.perspective = perspective;
    if (perspective) {
        std::array<std::array<double, 9>, 8> m{};
        for (size_t i = 0; i < 4; ++i) {
            const double u = source[i].x, v = source[i].y, x = dest[i].x, y = dest[i].y;
            m[2 * i] = {1, u, v, 0, 0, 0, -u * x, -v * x, x};
            m[2 * i + 1] = {0, 0, 0, 1, u, v, -u * y, -v * y, y};
        }
        if (!SolveLinearSystem(m, 1, w.a.data())) return std::nullopt;
    } else {
        std::array<std::array<double, 6>, 4> m{};
        for (size_t i = 0; i < 4; ++i) {
            const double u = source[i].x, v = source[i].y;
            m[i] = {1, u * v, u, v, dest[i].x, dest[i].y};
        }
        if (!SolveLinearSystem(m, 2, w.a.data())) return std::nullopt;
    }
    return w;
}
