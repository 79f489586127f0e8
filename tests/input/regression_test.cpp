// Least-squares regression: exact lines, n equal to p, no spread, a singular normal matrix, full
// pivoting off the diagonal and the determinant clamp.
#include "input/regression.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace {

struct Fit {
    double b[2] = {};
    std::vector<double> fitted, residuals;
    double se = -1, errors[2] = {}, r2 = 0, r = 0;
    std::int16_t singular = -1;
};

Fit FitLine(const std::vector<double>& x, const std::vector<double>& y) {
    Fit f;
    const int n = static_cast<int>(x.size());
    f.fitted.assign(n, -1.0);
    f.residuals.assign(n, -1.0);
    FitLinearRegression(x.data(), y.data(), 1, n, f.b, f.fitted.data(), f.residuals.data(), &f.se,
                        f.errors, &f.r2, &f.r, &f.singular);
    return f;
}

TEST(Regression, ExactLineThroughThreePoints) {
    const Fit f = FitLine({1, 2, 3}, {7, 8, 9});
    EXPECT_NEAR(f.b[0], 6.0, 1e-12);
    EXPECT_NEAR(f.b[1], 1.0, 1e-12);
    for (int i = 0; i < 3; ++i) {
        EXPECT_NEAR(f.fitted[i], 7.0 + i, 1e-12);
        EXPECT_NEAR(f.residuals[i], 0.0, 1e-12);
    }
    EXPECT_NEAR(f.se, 0.0, 1e-7);
    EXPECT_NEAR(f.r2, 1.0, 1e-12);
    EXPECT_NEAR(f.r, 1.0, 1e-12);
    EXPECT_EQ(f.singular, 0);
}

TEST(Regression, ScatteredPointsGiveTheTextbookStatistics) {
    // x 1..4, y 2, 4, 5, 4: Sxy 3.5, Sxx 5, so slope 0.7 and intercept 3.75 - 1.75 = 2; fitted
    // 2.7, 3.4, 4.1, 4.8, SSE 2.3, Syy - Sy^2/n = 61 - 56.25 = 4.75, dof 2.
    const Fit f = FitLine({1, 2, 3, 4}, {2, 4, 5, 4});
    EXPECT_NEAR(f.b[0], 2.0, 1e-12);
    EXPECT_NEAR(f.b[1], 0.7, 1e-12);
    EXPECT_NEAR(f.residuals[0], 0.7, 1e-12);
    EXPECT_NEAR(f.residuals[2], -0.9, 1e-12);
    EXPECT_NEAR(f.se, std::sqrt(2.3 / 2.0), 1e-12);
    EXPECT_NEAR(f.r2, 1.0 - 2.3 / 4.75, 1e-12);
    EXPECT_NEAR(f.r, std::sqrt(1.0 - 2.3 / 4.75), 1e-12);
    // Slope error: sqrt(inverse[1][1]) x se, inverse[1][1] = n / (n sum(x^2) - Sx^2) = 4 / 20.
    EXPECT_NEAR(f.errors[1], std::sqrt(0.2) * std::sqrt(1.15), 1e-12);
    EXPECT_EQ(f.singular, 0);
}

TEST(Regression, TwoPointsGiveTheLineThroughBoth) {
    const Fit f = FitLine({1, 3}, {7, 11});
    EXPECT_NEAR(f.b[1], 2.0, 1e-12);
    EXPECT_NEAR(f.fitted[0], 7.0, 1e-12);
    EXPECT_NEAR(f.fitted[1], 11.0, 1e-12);
    EXPECT_NEAR(f.r2, 1.0, 1e-12);
}

TEST(Regression, NoSpreadGivesMinus99) {
    const Fit f = FitLine({1, 2, 3}, {8, 8, 8});
    EXPECT_EQ(f.r2, -99.0);
    EXPECT_EQ(f.r, -99.0);
    EXPECT_NEAR(f.b[0], 8.0, 1e-12);
}

TEST(Regression, SharedXIsSingularWithZeroResults) {
    // N = [[3, 6], [6, 12]]: after the first step no element is above 0.
    const Fit f = FitLine({2, 2, 2}, {7, 8, 9});
    EXPECT_EQ(f.singular, 1);
    EXPECT_EQ(f.b[0], 0.0);
    EXPECT_EQ(f.b[1], 0.0);
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(f.fitted[i], 0.0);
        EXPECT_EQ(f.residuals[i], 0.0);
    }
    EXPECT_EQ(f.se, 0.0);
    EXPECT_EQ(f.r2, 0.0);
    EXPECT_EQ(f.errors[0], 0.0);
}

TEST(Regression, GaussJordanPivotsOffTheDiagonal) {
    // [[1, 5], [5, 1]]: the first pivot is 5 at (0, 1), so rows are exchanged; the inverse is
    // [[-1, 5], [5, -1]] / 24. The determinant is clamped after every step: -1 x 5 becomes
    // 1e-20, then the second pivot 5 - 1 x 0.2 = 4.8 makes it 4.8e-20.
    const double N[4] = {1, 5, 5, 1};
    double v[2] = {11, 7}; // solution x = 1, y = 2
    double solution[2], inverse[4], determinant = 0;
    ASSERT_TRUE(InvertMatrixGaussJordan(N, v, 2, solution, inverse, &determinant));
    EXPECT_NEAR(solution[0], 1.0, 1e-12);
    EXPECT_NEAR(solution[1], 2.0, 1e-12);
    EXPECT_NEAR(inverse[0], -1.0 / 24, 1e-12);
    EXPECT_NEAR(inverse[1], 5.0 / 24, 1e-12);
    EXPECT_NEAR(inverse[2], 5.0 / 24, 1e-12);
    EXPECT_NEAR(inverse[3], -1.0 / 24, 1e-12);
    EXPECT_NEAR(determinant, 4.8e-20, 1e-32);
    EXPECT_EQ(N[1], 5.0); // N is left as it was
}

TEST(Regression, DeterminantOfTheNormalMatrix) {
    // x 1, 2, 3: n sum(x^2) - (sum x)^2 = 3 x 14 - 36 = 6.
    const double A[6] = {1, 1, 1, 2, 1, 3};
    double N[4], v[2];
    const double y[3] = {7, 8, 9};
    FormNormalMatrix(A, 3, 2, N);
    FormNormalVector(y, A, 3, 2, v);
    EXPECT_EQ(N[0], 3.0);
    EXPECT_EQ(N[1], 6.0);
    EXPECT_EQ(N[3], 14.0);
    EXPECT_EQ(v[1], 7.0 + 16.0 + 27.0);
    double solution[2], inverse[4], determinant = 0;
    ASSERT_TRUE(InvertMatrixGaussJordan(N, v, 2, solution, inverse, &determinant));
    EXPECT_NEAR(determinant, 6.0, 1e-12);
}

TEST(Regression, ClampAndAllocationCheck) {
    EXPECT_EQ(ClampDeterminant(5e20), 1e20);
    EXPECT_EQ(ClampDeterminant(-3.0), 1e-20);
    EXPECT_EQ(ClampDeterminant(1e-30), 1e-20);
    EXPECT_EQ(ClampDeterminant(42.0), 42.0);
    static int reported = 0;
    RegressionMemoryError = [] { ++reported; };
    int value = 0;
    EXPECT_EQ(CheckAllocation(&value), 0);
    EXPECT_EQ(reported, 0);
    EXPECT_EQ(CheckAllocation(nullptr), 1);
    EXPECT_EQ(reported, 1);
    RegressionMemoryError = nullptr;
    double a = 1, b = 2;
    SwapDoubles(a, b);
    EXPECT_EQ(a, 2.0);
    EXPECT_EQ(b, 1.0);
}

} // namespace
