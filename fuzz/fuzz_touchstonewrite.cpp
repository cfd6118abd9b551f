// The Touchstone writer on networks made of any bytes: one to four ports,
// every double a frequency, value or reference can be, as long as the
// network is one the reader could have made. Every written file reads back
// to the same numbers, and no line ends in a blank.
#include "check.h"
#include "formats/touchstonereader.h"
#include "formats/touchstonewriter.h"

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>

namespace {

class Bytes
{
public:
    Bytes(const std::uint8_t *data, std::size_t size) : data_(data), size_(size) {}
    bool empty() const { return size_ < sizeof(double); }
    std::uint8_t byte()
    {
        if (size_ == 0)
            return 0;
        --size_;
        return *data_++;
    }
    double number()
    {
        double value = 0.0;
        if (empty())
            return value;
        std::memcpy(&value, data_, sizeof value);
        data_ += sizeof value;
        size_ -= sizeof value;
        return value;
    }

private:
    const std::uint8_t *data_;
    std::size_t size_;
};

double finiteOr(double value, double fallback)
{
    return std::isfinite(value) ? value : fallback;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    Bytes in(data, size);
    formats::Network n;
    const std::uint8_t shape = in.byte();
    n.ports = shape % 4 + 1;
    n.references.resize(std::size_t(n.ports));
    for (double &reference : n.references) {
        const double r = std::fabs(finiteOr(in.number(), 50.0));
        reference = r > 0.0 ? r : 50.0;
    }
    if (shape & 0x10) // one reference for all ports: a version 1 file
        n.references.assign(n.references.size(), n.references[0]);
    double f = 0.0;
    while (!in.empty() && n.size() < 64) {
        const double step = std::fabs(finiteOr(in.number(), 1.0));
        f = n.size() == 0 ? step : f + step;
        if (!std::isfinite(f) || (n.size() > 0 && !(f > n.frequencies.back())))
            f = std::nextafter(n.size() > 0 ? n.frequencies.back() : 0.0, INFINITY);
        if (!std::isfinite(f))
            break;
        n.frequencies.push_back(f);
        for (std::size_t i = 0; i < n.matrixSize(); ++i)
            n.s.push_back({finiteOr(in.number(), 0.0), finiteOr(in.number(), -0.0)});
    }
    if (n.size() == 0)
        return 0;
    const std::string text = formats::writeTouchstone(n, "fuzz");
    for (std::size_t nl = text.find('\n'); nl != std::string::npos; nl = text.find('\n', nl + 1))
        FUZZ_CHECK(nl > 0 && text[nl - 1] != ' ', "a blank ends a line of:\n%s",
                   text.substr(0, 2000).c_str());
    const formats::ReadResult back =
        formats::readTouchstone(text, "back" + formats::touchstoneExtension(n.ports));
    FUZZ_CHECK(back, "the written file is refused: %s\n%s", back.error.text().c_str(),
               text.substr(0, 2000).c_str());
    FUZZ_CHECK(*back.network == n, "the written file reads back otherwise:\n%s",
               text.substr(0, 2000).c_str());
    return 0;
}
