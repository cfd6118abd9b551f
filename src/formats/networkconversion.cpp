#include "formats/networkconversion.h"

#include <cmath>
#include <utility>
#include <vector>

namespace formats {

namespace {

using rf::Complex;

// A pivot this much smaller than the matrix's largest entry counts as zero.
constexpr double kSingular = 1e-14;

// m = a b^-1, in place of a; b is overwritten. Solved as b^T m^T = a^T by
// elimination with partial pivoting, on the transposes read in place.
bool divideOnTheRight(Complex *a, Complex *b, int n)
{
    const auto at = [n](Complex *x, int row, int col) -> Complex & { return x[row * n + col]; };
    double largest = 0.0;
    for (int i = 0; i < n * n; ++i)
        largest = std::fmax(largest, rf::cAbs(b[i]));
    if (!(largest > 0.0))
        return false;
    // c = b^T and r = a^T, both stored transposed: c(i, j) is at(b, j, i).
    for (int k = 0; k < n; ++k) {
        int pivot = k;
        for (int i = k + 1; i < n; ++i) {
            if (rf::cAbs(at(b, k, i)) > rf::cAbs(at(b, k, pivot)))
                pivot = i;
        }
        if (!(rf::cAbs(at(b, k, pivot)) > kSingular * largest))
            return false;
        if (pivot != k) {
            for (int j = 0; j < n; ++j) {
                std::swap(at(b, j, k), at(b, j, pivot));
                std::swap(at(a, j, k), at(a, j, pivot));
            }
        }
        for (int i = k + 1; i < n; ++i) {
            const Complex factor = rf::cDiv(at(b, k, i), at(b, k, k));
            for (int j = k; j < n; ++j)
                at(b, j, i) = rf::cSub(at(b, j, i), rf::cMul(factor, at(b, j, k)));
            for (int j = 0; j < n; ++j)
                at(a, j, i) = rf::cSub(at(a, j, i), rf::cMul(factor, at(a, j, k)));
        }
    }
    for (int k = n - 1; k >= 0; --k) {
        for (int j = 0; j < n; ++j) {
            Complex sum = at(a, j, k);
            for (int i = k + 1; i < n; ++i)
                sum = rf::cSub(sum, rf::cMul(at(b, i, k), at(a, j, i)));
            at(a, j, k) = rf::cDiv(sum, at(b, k, k));
        }
    }
    return true;
}

// S from M = (Z - G)(Z + G)^-1: S(i, j) = M(i, j) sqrt(R_j / R_i).
void scaleByReferences(Complex *m, int n, const double *references)
{
    for (int i = 0; i < n; ++i) {
        for (int j = 0; j < n; ++j) {
            if (references[i] != references[j]) {
                const double f = std::sqrt(references[j] / references[i]);
                m[i * n + j] = {m[i * n + j].re * f, m[i * n + j].im * f};
            }
        }
    }
}

// Room for the second matrix: on the stack for the common sizes, so a file
// of many frequencies does not allocate once for each.
class Scratch
{
public:
    explicit Scratch(int n)
    {
        if (n > 4)
            heap_.resize(std::size_t(n * n));
    }
    Complex *data() { return heap_.empty() ? small_ : heap_.data(); }

private:
    Complex small_[16];
    std::vector<Complex> heap_;
};

// The one-port case of both, written out: it is the common one.
bool oneToScattering(Complex *m, Complex numerator, Complex denominator)
{
    if (!(rf::cAbs(denominator) > kSingular * std::fmax(rf::cAbs(numerator), 1e-300)))
        return false;
    m[0] = rf::cDiv(numerator, denominator);
    return true;
}

} // namespace

bool impedanceToScattering(Complex *m, int n, const double *references)
{
    if (n == 1) {
        const Complex r{references[0], 0.0};
        return oneToScattering(m, rf::cSub(m[0], r), rf::cAdd(m[0], r));
    }
    Scratch scratch(n);
    Complex *b = scratch.data();
    for (int i = 0; i < n * n; ++i)
        b[i] = m[i];
    for (int i = 0; i < n; ++i) {
        m[i * n + i].re -= references[i];
        b[i * n + i].re += references[i];
    }
    if (!divideOnTheRight(m, b, n))
        return false;
    scaleByReferences(m, n, references);
    return true;
}

bool admittanceToScattering(Complex *m, int n, const double *references)
{
    if (n == 1) {
        const Complex gy{m[0].re * references[0], m[0].im * references[0]};
        return oneToScattering(m, {1.0 - gy.re, -gy.im}, {1.0 + gy.re, gy.im});
    }
    // G Y scales row i of Y by R_i.
    Scratch scratch(n);
    Complex *b = scratch.data();
    for (int i = 0; i < n; ++i) {
        for (int j = 0; j < n; ++j) {
            const Complex gy{m[i * n + j].re * references[i], m[i * n + j].im * references[i]};
            const double one = i == j ? 1.0 : 0.0;
            m[i * n + j] = {one - gy.re, -gy.im};
            b[i * n + j] = {one + gy.re, gy.im};
        }
    }
    if (!divideOnTheRight(m, b, n))
        return false;
    scaleByReferences(m, n, references);
    return true;
}

} // namespace formats
