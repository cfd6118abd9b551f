#include "chart/pagedimage.h"

#include <sys/mman.h>

#include <cstring>

namespace chart {
namespace {

struct Mapping
{
    void *address;
    std::size_t bytes;
};

void unmap(void *info)
{
    const auto *mapping = static_cast<Mapping *>(info);
    munmap(mapping->address, mapping->bytes);
    delete mapping;
}

} // namespace

QImage pagedImage(QSize size, QImage::Format format)
{
    if (size.isEmpty())
        return QImage(size, format);
    const QImage probe(1, 1, format); // the bytes of a pixel, as QImage reckons them
    const auto stride = qsizetype(size.width()) * probe.depth() / 8;
    const std::size_t bytes = std::size_t(stride) * std::size_t(size.height());
    void *address =
        mmap(nullptr, bytes, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (address == MAP_FAILED)
        return QImage(size, format);
    QImage image(static_cast<uchar *>(address), size.width(), size.height(), stride, format, unmap,
                 new Mapping{address, bytes});
    return image;
}

QImage pagedCopy(const QImage &image)
{
    QImage copy = pagedImage(image.size(), image.format());
    if (copy.isNull() || copy.bytesPerLine() != image.bytesPerLine())
        return image.copy();
    std::memcpy(copy.bits(), image.constBits(), std::size_t(image.sizeInBytes()));
    copy.setDevicePixelRatio(image.devicePixelRatio());
    return copy;
}

} // namespace chart
