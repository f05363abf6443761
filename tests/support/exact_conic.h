// What a second-degree equation describes, decided in exact rational
// arithmetic (GMP) on the very values the program holds: the reference the
// scale tests hold the analysis to. Also the equation through five rational
// points, exactly. Link gmpxx and gmp.
#pragma once

#include <gmpxx.h>

#include <cmath>
#include <cstdint>

#include "common/real.h"
#include "curves/curve_list.h"

// The exact value of a finite Real: its 64-bit significand times a power of two.
inline mpq_class ExactRational(Real v) {
    if (v == 0.0L) return mpq_class(0);
    int exponent = 0;
    const Real fraction = std::frexp(v, &exponent); // v = fraction * 2^exponent
    const Real scaled = std::ldexp(std::fabs(fraction), 64);
    const auto mantissa = static_cast<std::uint64_t>(scaled);
    mpz_class m(static_cast<unsigned long>(mantissa >> 32));
    m <<= 32;
    m += static_cast<unsigned long>(mantissa & 0xffffffffu);
    if (fraction < 0) m = -m;
    mpq_class q(m);
    const int shift = exponent - 64;
    if (shift > 0)
        mpq_mul_2exp(q.get_mpq_t(), q.get_mpq_t(), static_cast<mp_bitcnt_t>(shift));
    else if (shift < 0)
        mpq_div_2exp(q.get_mpq_t(), q.get_mpq_t(), static_cast<mp_bitcnt_t>(-shift));
    return q;
}

// The kind of A x^2 + B xy + C y^2 + D x + E y + F = 0 by the invariants of
// its matrix [[A, B/2, D/2], [B/2, C, E/2], [D/2, E/2, F]]: delta = AC - B^2/4
// (the quadratic part), det (the whole), and for a degenerate parabolic one
// the sum of the cofactors of A and C. A circle needs A = C and B = 0 exactly.
inline CurveKind ExactKind(const mpq_class k[6]) {
    const mpq_class &A = k[0], &B = k[1], &C = k[2], &D = k[3], &E = k[4], &F = k[5];
    if (A == 0 && B == 0 && C == 0) {
        if (D != 0 || E != 0) return KindLine;
        return F != 0 ? KindEmpty : KindPlane;
    }
    const mpq_class b = B / 2, d = D / 2, e = E / 2;
    const mpq_class delta = A * C - b * b;
    const mpq_class det = A * (C * F - e * e) - b * (b * F - e * d) + d * (b * e - C * d);
    if (delta > 0) {
        if (det == 0) return KindPoint;
        if (det * (A + C) > 0) return KindEmpty;
        return A == C && B == 0 ? KindCircle : KindEllipse;
    }
    if (delta < 0) return det == 0 ? KindCrossingLines : KindHyperbola;
    if (det != 0) return KindParabola;
    const mpq_class cofactors = (A * F - d * d) + (C * F - e * e);
    if (cofactors < 0) return KindParallelLines;
    return cofactors == 0 ? KindLine : KindEmpty;
}

// The kind of the equation the program holds in coef[1..6].
inline CurveKind ExactKindOf(const Real coef[7]) {
    mpq_class k[6];
    for (int i = 0; i < 6; ++i) k[i] = ExactRational(coef[i + 1]);
    return ExactKind(k);
}

// The determinant of an n x n rational matrix (n <= 6) by exact elimination.
inline mpq_class ExactDeterminant(mpq_class m[6][6], int n) {
    mpq_class det = 1;
    for (int j = 0; j < n; ++j) {
        int r = j;
        while (r < n && m[r][j] == 0) ++r;
        if (r == n) return 0;
        if (r != j) {
            for (int c = 0; c < n; ++c) std::swap(m[r][c], m[j][c]);
            det = -det;
        }
        det *= m[j][j];
        for (int i = j + 1; i < n; ++i) {
            const mpq_class f = m[i][j] / m[j][j];
            for (int c = j; c < n; ++c) m[i][c] -= f * m[j][c];
        }
    }
    return det;
}

// The coefficients of the conic through five rational points (x[i], y[i]):
// the cofactors of the first row of the 6 x 6 determinant with rows
// (x^2, xy, y^2, x, y, 1), exactly.
inline void ExactConicThrough(const mpq_class x[5], const mpq_class y[5], mpq_class coef[6]) {
    for (int k = 0; k < 6; ++k) {
        mpq_class minor[6][6];
        for (int i = 0; i < 5; ++i) {
            const mpq_class row[6] = {x[i] * x[i], x[i] * y[i], y[i] * y[i], x[i], y[i], 1};
            for (int c = 0, col = 0; c < 6; ++c)
                if (c != k) minor[i][col++] = row[c];
        }
        const mpq_class det = ExactDeterminant(minor, 5);
        coef[k] = k % 2 == 0 ? det : mpq_class(-det);
    }
}
