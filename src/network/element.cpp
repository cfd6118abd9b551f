/*
 * Sorts element kinds into series and parallel, converts typed line lengths to metres, and checks
 * an element's numbers before evaluation.
 */
#include "network/element.h"

#include "rf/conversions.h"

#include <cmath>

namespace network {

namespace {

bool finite(rf::Complex z)
{
    return std::isfinite(z.re) && std::isfinite(z.im);
}

} // namespace

bool isParallel(ElementKind kind)
{
    switch (kind) {
    case ElementKind::ParallelR:
    case ElementKind::ParallelL:
    case ElementKind::ParallelC:
    case ElementKind::ParallelB:
    case ElementKind::ParallelZ:
        return true;
    // The series kinds and Line end up here.
    default:
        return false;
    }
}

double metresFromWavelengths(double wavelengths, double designHz)
{
    return wavelengths * rf::wavelengthOf(designHz);
}

double metresFromDegrees(double degrees, double designHz)
{
    // For example, 90 degrees gives a quarter of the wavelength at designHz.
    return rf::wavelengthOf(designHz) * degrees / 360.0;
}

bool isUsable(const Element &element)
{
    if (!std::isfinite(element.value) || !finite(element.complexValue))
        return false;
    // Other kinds leave designHz at 0, so testing it for them would reject every one built by its
    // factory.
    if (element.kind == ElementKind::SeriesX || element.kind == ElementKind::ParallelB)
        return element.designHz > 0.0 && std::isfinite(element.designHz);
    if (element.kind == ElementKind::Line)
        return rf::cAbs(element.complexValue) <= kLargestLineOhms;
    return true;
}

} // namespace network
