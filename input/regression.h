// Least-squares regression: a multiple linear fit with an intercept through the normal
// equations, solved and inverted in one Gauss-Jordan elimination with full pivoting, with the
// fit statistics. Standard C++ only; everything in double precision.
//
// Arrays are stored row by row: X holds n observations of k variables, A is the n x p design
// matrix (p = k + 1, a leading column of ones), N = A'A and v = A'y.
#pragma once

#include <cstdint>

// Fits y = b[0] + b[1] x1 + ... + b[k] xk through n observations (n >= k + 1). coefficients and
// coefficientErrors take k + 1 values, fitted and residuals n (residual = fitted - observed).
// An exactly singular normal matrix (a step with no element above 0, as when every observation
// shares one x) or a failed allocation gives singular 1 and zeros everywhere else.
void FitLinearRegression(const double* X, const double* y, int k, int n, double* coefficients,
                         double* fitted, double* residuals, double* standardError,
                         double* coefficientErrors, double* rSquared, double* r,
                         std::int16_t* singular);

// N[i][j] = sum over rows of A[r][j] x A[r][i].
void FormNormalMatrix(const double* A, int n, int p, double* N);
// v[i] = sum over rows of y[r] x A[r][i].
void FormNormalVector(const double* y, const double* A, int n, int p, double* v);
// Solves N b = v and inverts N (N unchanged, v reduced in place). False, with the determinant 0
// and solution and inverse left at 0, when a step finds no element above 0.
bool InvertMatrixGaussJordan(const double* N, double* v, int p, double* solution, double* inverse,
                             double* determinant);
void ComputeRegressionStats(const double* A, const double* y, const double* b,
                            const double* inverse, int n, int p, double* fitted, double* residuals,
                            double* standardError, double* coefficientErrors, double* rSquared,
                            double* r);
void SwapDoubles(double& first, double& second);
// Above 1e20 becomes 1e20; then below 1e-20 (a negative value too) becomes 1e-20.
double ClampDeterminant(double value);
// 0 for a valid pointer; 1 for null, after calling RegressionMemoryError when it is set.
int CheckAllocation(const void* pointer);
// Shows "A MEMORY ERROR HAS OCCURRED - CONTACT TECH SUPPORT"; set by the program's windows.
extern void (*RegressionMemoryError)();
