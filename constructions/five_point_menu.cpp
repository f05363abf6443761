// The five-point construction; see five_point_menu.h.
#include "constructions/five_point_menu.h"

#include <cmath>
#include <utility>

#include "curves/analysis.h"

FivePointMenuState FivePoint;

void FivePointMenuStartUp() {
    FivePoint.SelectedPoint = 1;
}

Real Determinant5(Real n[5][5]) {
    for (int j = 0; j < 4; ++j) {
        int r = j;
        while (r < 5 && !(std::fabs(n[r][j]) > ZeroTolerance)) ++r;
        if (r == 5) continue; // nothing to eliminate with in this column
        const bool exchanged = r > j;
        if (exchanged)
            for (int col = j; col < 5; ++col) std::swap(n[r][col], n[j][col]);
        for (int i = j + 1; i < 5; ++i) {
            const Real factor = n[i][j] / n[j][j];
            for (int col = j; col < 5; ++col) n[i][col] -= factor * n[j][col];
        }
        // The diagonal's product keeps the determinant's sign.
        if (exchanged) n[j][j] = -n[j][j];
    }
    Real det = 1.0L;
    for (int i = 0; i < 5; ++i) det *= n[i][i];
    return det;
}

bool SolveFivePoints(const WorldPoint points[6], Real coef[7]) {
    Real m[5][6];
    for (int i = 0; i < 5; ++i) {
        const Real x = points[i + 1].x;
        const Real y = points[i + 1].y;
        const Real row[6] = {x * x, x * y, y * y, x, y, 1.0L};
        for (int k = 0; k < 6; ++k) m[i][k] = row[k];
    }
    Real solved[6];
    for (int k = 0; k < 6; ++k) {
        Real minor[5][5];
        for (int i = 0; i < 5; ++i)
            for (int col = 0, c = 0; col < 6; ++col)
                if (col != k) minor[i][c++] = m[i][col];
        const Real det = Determinant5(minor);
        solved[k] = k % 2 == 0 ? det : -det;
        if (!std::isfinite(solved[k])) return false;
    }
    for (int k = 0; k < 6; ++k) coef[k + 1] = solved[k];
    return true;
}
