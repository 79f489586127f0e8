// Least-squares regression through the normal equations and a Gauss-Jordan elimination with full
// pivoting.
#include "input/regression.h"

#include <cmath>
#include <new>
#include <vector>

// Not reset: a hook that InstallHooks() sets; the test mains set it again before every test.
void (*RegressionMemoryError)() = nullptr;

namespace {

// The flag rule of the fit: a determinant below this marks the normal matrix as singular.
constexpr double kSingularDeterminant = 1e-7;

// Zero-filled buffer of `count` doubles, or empty (after the memory message) when it cannot be
// had.
bool Allocate(std::vector<double>& buffer, std::size_t count) {
    // A failed assign becomes an empty buffer instead of an exception, so callers only have to
    // test the returned bool.
    try {
        buffer.assign(count, 0.0);
    } catch (const std::bad_alloc&) {
        buffer.clear();
    }
    // An empty buffer goes to CheckAllocation as null, which raises the memory message and makes
    // this return false. A count of 0 takes the same path.
    return CheckAllocation(buffer.empty() ? nullptr : buffer.data()) == 0;
}

// Clears k + 1 coefficients with their errors and n fitted values with their residuals.
// FitLinearRegression calls it before any work, so that an early return leaves defined numbers,
// and again after a failed elimination. The singular flag is left to the caller.
void ZeroResults(int k, int n, double* coefficients, double* fitted, double* residuals,
                 double* standardError, double* coefficientErrors, double* rSquared, double* r) {
    for (int j = 0; j <= k; ++j) {
        coefficients[j] = 0.0;
        coefficientErrors[j] = 0.0;
    }
    for (int i = 0; i < n; ++i) {
        fitted[i] = 0.0;
        residuals[i] = 0.0;
    }
    *standardError = 0.0;
    *rSquared = 0.0;
    *r = 0.0;
}

} // namespace

void SwapDoubles(double& first, double& second) {
    const double t = first;
    first = second;
    second = t;
}

double ClampDeterminant(double value) {
    if (value > 1e20)
        value = 1e20;
    if (value < 1e-20)
        value = 1e-20;
    return value;
}

int CheckAllocation(const void* pointer) {
    if (pointer != nullptr)
        return 0;
    if (RegressionMemoryError != nullptr)
        RegressionMemoryError();
    return 1;
}

// Both triangles are summed, although the result is symmetric. The rows (1,1), (1,2), (1,3) give N
// = 3, 6, 6, 14.
void FormNormalMatrix(const double* A, int n, int p, double* N) {
    for (int i = 0; i < p; ++i)
        for (int j = 0; j < p; ++j) {
            double sum = 0.0;
            for (int row = 0; row < n; ++row)
                sum += A[row * p + j] * A[row * p + i];
            N[i * p + j] = sum;
        }
}

// Must use the same design matrix as FormNormalMatrix. With y = 3, 5, 7 and the x values 1, 2, 3
// it gives v = 15, 34.
void FormNormalVector(const double* y, const double* A, int n, int p, double* v) {
    for (int i = 0; i < p; ++i) {
        double sum = 0.0;
        for (int row = 0; row < n; ++row)
            sum += y[row] * A[row * p + i];
        v[i] = sum;
    }
}

// Works in place: each column that has been eliminated is reused to hold a column of the inverse.
// N = 3, 6, 6, 14 with v = 15, 34 pivots on 14, then on 0.42857, and ends with solution 1, 2,
// determinant 6 and inverse 7/3, -1, -1, 1/2. N and inverse must be separate arrays, because
// inverse is cleared before N is copied; the same holds for v and solution.
bool InvertMatrixGaussJordan(const double* N, double* v, int p, double* solution, double* inverse,
                             double* determinant) {
    // The outputs are cleared before anything can fail, so each false return below leaves them at
    // 0.
    for (int i = 0; i < p * p; ++i)
        inverse[i] = 0.0;
    for (int i = 0; i < p; ++i)
        solution[i] = 0.0;
    *determinant = 0.0;
    // The working matrix and, per step, the pivot's row and column and the used columns.
    std::vector<double> M, pivots, used;
    if (!Allocate(M, static_cast<std::size_t>(p * p)) ||
        !Allocate(pivots, static_cast<std::size_t>(2 * p)) ||
        !Allocate(used, static_cast<std::size_t>(p)))
        return false;
    for (int i = 0; i < p * p; ++i)
        M[i] = N[i];
    double det = 1.0;
    for (int i = 0; i < p; ++i) {
        // Full pivoting: the first largest element among the unused rows and columns.
        double big = 0.0;
        // Stays -1 unless an element beats big. The comparison is strict, so zeros are not picked,
        // nor is a NaN.
        int row = -1, col = -1;
        for (int j = 0; j < p; ++j) {
            if (used[j] != 0.0)
                continue;
            for (int c = 0; c < p; ++c)
                if (used[c] == 0.0 && std::fabs(M[j * p + c]) > big) {
                    big = std::fabs(M[j * p + c]);
                    row = j;
                    col = c;
                }
        }
        // No element above 0 left: the matrix is singular and the elimination stops here.
        if (row < 0)
            return false;
        // One mark covers both the row and the column of this index, because the swap below puts
        // the pivot on the diagonal.
        used[col] = 1.0;
        pivots[2 * i] = row;
        pivots[2 * i + 1] = col;
        // Moves the pivot row to row col. The right-hand side has to move with it, and each
        // exchange of rows flips the sign of the determinant.
        if (row != col) {
            det = -det;
            for (int c = 0; c < p; ++c)
                SwapDoubles(M[row * p + c], M[col * p + c]);
            SwapDoubles(v[row], v[col]);
        }
        const double pivot = M[col * p + col];
        // Clamped at every step, so the running product stays within 1e-20 to 1e20. A product that
        // turns negative continues as 1e-20, so the result is a bounded measure for the
        // singularity test and not always the exact determinant.
        det = ClampDeterminant(det * pivot);
        // Setting the cell to 1 before the division leaves 1/pivot in it, the entry the inverse
        // needs: a pivot of 14 leaves 1/14.
        M[col * p + col] = 1.0;
        for (int c = 0; c < p; ++c)
            M[col * p + c] /= pivot;
        v[col] /= pivot;
        for (int j = 0; j < p; ++j) {
            if (j == col)
                continue;
            // The factor is saved before its cell is cleared. The subtraction then leaves -f/pivot
            // there, again part of the inverse: f = 6 with pivot 14 gives -6/14.
            const double f = M[j * p + col];
            M[j * p + col] = 0.0;
            for (int c = 0; c < p; ++c)
                M[j * p + c] -= f * M[col * p + c];
            v[j] -= v[col] * f;
        }
    }
    // The row exchanges made above come back as column exchanges of the inverse, undone last to
    // first. The solution needs no such step, since v moved with the rows.
    for (int i = p - 1; i >= 0; --i) {
        const int row = static_cast<int>(pivots[2 * i]);
        const int col = static_cast<int>(pivots[2 * i + 1]);
        if (row != col)
            for (int j = 0; j < p; ++j)
                SwapDoubles(M[j * p + row], M[j * p + col]);
    }
    for (int i = 0; i < p * p; ++i)
        inverse[i] = M[i];
    for (int i = 0; i < p; ++i)
        solution[i] = v[i];
    *determinant = det;
    return true;
}

void ComputeRegressionStats(const double* A, const double* y, const double* b,
                            const double* inverse, int n, int p, double* fitted, double* residuals,
                            double* standardError, double* coefficientErrors, double* rSquared,
                            double* r) {
    double sse = 0.0, sy = 0.0, syy = 0.0;
    for (int row = 0; row < n; ++row) {
        double f = 0.0;
        for (int j = 0; j < p; ++j)
            f += b[j] * A[row * p + j];
        fitted[row] = f;
        // Fitted minus observed, so a positive residual means the fit lies above the data.
        residuals[row] = f - y[row];
        sse += residuals[row] * residuals[row];
        sy += y[row];
        syy += y[row] * y[row];
    }
    // With as many observations as coefficients n - p would be 0, so 1 is used as the divisor.
    const int freedom = n == p ? 1 : n - p;
    *standardError = sse > 0.0 ? std::sqrt(sse / freedom) : 0.0;
    // Needs the inverse of the normal matrix, whose diagonal scales the standard error for each
    // coefficient. The fabs keeps a negative diagonal entry out of the square root.
    for (int j = 0; j < p; ++j)
        coefficientErrors[j] = std::sqrt(std::fabs(inverse[j * p + j])) * *standardError;
    // Sum of squares of y about its mean: y = 3, 5, 7 gives 83 - 225/3 = 8. When it is 0 there is
    // no variation to explain, and -99 marks both figures as undefined.
    const double spread = syy - sy * sy / n;
    if (spread == 0.0) {
        *rSquared = -99.0;
        *r = -99.0;
    } else {
        *rSquared = 1.0 - sse / spread;
        *r = std::sqrt(*rSquared);
    }
}

void FitLinearRegression(const double* X, const double* y, int k, int n, double* coefficients,
                         double* fitted, double* residuals, double* standardError,
                         double* coefficientErrors, double* rSquared, double* r,
                         std::int16_t* singular) {
    const int p = k + 1;
    ZeroResults(k, n, coefficients, fitted, residuals, standardError, coefficientErrors, rSquared,
                r);
    *singular = 1;
    // The singular flag is already 1 here, so a failed allocation can simply return.
    std::vector<double> A, inverse, N, v;
    if (!Allocate(A, static_cast<std::size_t>(n * p)) ||
        !Allocate(inverse, static_cast<std::size_t>(p * p)) ||
        !Allocate(N, static_cast<std::size_t>(p * p)) || !Allocate(v, static_cast<std::size_t>(p)))
        return;
    for (int row = 0; row < n; ++row) {
        // The column of ones makes coefficient 0 the intercept; variable j of X lands in column j
        // + 1.
        A[row * p] = 1.0;
        for (int j = 0; j < k; ++j)
            A[row * p + j + 1] = X[row * k + j];
    }
    FormNormalMatrix(A.data(), n, p, N.data());
    FormNormalVector(y, A.data(), n, p, v.data());
    double determinant = 0.0;
    if (!InvertMatrixGaussJordan(N.data(), v.data(), p, coefficients, inverse.data(),
                                 &determinant)) {
        ZeroResults(k, n, coefficients, fitted, residuals, standardError, coefficientErrors,
                    rSquared, r);
        return;
    }
    // The statistics are filled in before the determinant is judged. A nearly singular fit
    // therefore returns singular 1 together with its computed numbers, unlike the exactly singular
    // case, which returns zeros.
    ComputeRegressionStats(A.data(), y, coefficients, inverse.data(), n, p, fitted, residuals,
                           standardError, coefficientErrors, rSquared, r);
    *singular = determinant < kSingularDeterminant ? 1 : 0;
}
