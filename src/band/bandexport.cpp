/*
 * Turns band samples into CSV or Touchstone text, pairing frequencies and samples by index up to
 * the shorter list. The CSV keeps a row for an invalid sample, while the Touchstone path drops it
 * and hands the rest to the shared writer.
 */
#include "band/bandexport.h"

#include "formats/network.h"
#include "formats/touchstonewriter.h"
#include "rf/complex.h"

#include <charconv>
#include <cmath>

namespace band {

namespace {

void append(std::string &out, double v)
{
    // The longest shortest-form double takes 24 characters, so the buffer suffices and the error
    // code is not needed.
    char buffer[32];
    const auto end = std::to_chars(buffer, buffer + sizeof buffer, v);
    out.append(buffer, end.ptr);
}

} // namespace

std::string bandCsv(std::span<const double> frequenciesHz, std::span<const network::Sample> samples)
{
    std::string out = "frequency_hz,z_re_ohm,z_im_ohm,gamma_re,gamma_im,swr,return_loss_db\n";
    const std::size_t n = std::min(frequenciesHz.size(), samples.size());
    for (std::size_t i = 0; i < n; ++i) {
        const network::Sample &s = samples[i];
        append(out, frequenciesHz[i]);
        if (s.valid) {
            for (const double v :
                 {s.impedance.re, s.impedance.im, s.gamma.re, s.gamma.im, s.swr, s.returnLossDb}) {
                out += ',';
                append(out, v);
            }
        } else {
            // Six commas keep the row at the header's seven columns.
            out += ",,,,,,";
        }
        out += '\n';
    }
    return out;
}

std::string bandTouchstone(std::span<const double> frequenciesHz,
                           std::span<const network::Sample> samples, rf::Complex zo)
{
    // A Zo of 75 + j0 gives 75; 75 + j5 gives 50.
    const double reference = zo.im == 0.0 && zo.re > 0.0 ? zo.re : 50.0;
    formats::Network network;
    network.ports = 1;
    network.references = {reference};
    const std::size_t n = std::min(frequenciesHz.size(), samples.size());
    for (std::size_t i = 0; i < n; ++i) {
        const network::Sample &s = samples[i];
        if (!s.valid)
            continue;
        // Computed afresh from the impedance, since the reference may differ from Zo: 100 Ω
        // against 50 Ω gives 50/150, or 1/3.
        const rf::Complex s11 = rf::cDiv({s.impedance.re - reference, s.impedance.im},
                                         {s.impedance.re + reference, s.impedance.im});
        if (!std::isfinite(s11.re) || !std::isfinite(s11.im))
            continue;
        // Both lists grow together, so a skipped sample cannot shift later values against their
        // frequencies.
        network.frequencies.push_back(frequenciesHz[i]);
        network.s.push_back(s11);
    }
    return formats::writeTouchstone(network, "Tarquil band response: the network's input");
}

} // namespace band
