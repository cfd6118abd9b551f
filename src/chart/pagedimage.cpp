/*
 * Gives images pixel memory mapped straight from the system and unmapped when its last holder
 * goes. A one-off image or copy is the sole holder of its pages; renew() keeps a second hold, so
 * the next picture can be drawn into the same mapping, grown if needed. A smaller picture leaves
 * the surplus mapped and starts a timer, whose trim() cuts the mapping down to used_. Where no
 * pages can be mapped, images fall back to QImage's own allocation.
 */
#include "chart/pagedimage.h"

#include <QCoreApplication>

#include <sys/mman.h>
#include <unistd.h>

#include <cstring>

namespace chart {

struct MappedPages
{
    void *address = nullptr;
    std::size_t bytes = 0;
    ~MappedPages() { munmap(address, bytes); }
};

namespace {

std::shared_ptr<MappedPages> mapPages(std::size_t bytes)
{
    void *address =
        mmap(nullptr, bytes, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (address == MAP_FAILED)
        return nullptr;
    auto pages = std::make_shared<MappedPages>();
    pages->address = address;
    pages->bytes = bytes;
    return pages;
}

// Each image on the pages holds them, so a copy that outlives the picture
// (or its next size) keeps its pixels.
QImage imageOn(const std::shared_ptr<MappedPages> &pages, QSize size, qsizetype stride,
               QImage::Format format)
{
    // QImage's cleanup takes a single void pointer, so the hold travels as a shared_ptr on the
    // heap, deleted once the last image sharing these pixels goes.
    auto *hold = new std::shared_ptr<MappedPages>(pages);
    QImage image(
        static_cast<uchar *>(pages->address), size.width(), size.height(), stride, format,
        [](void *held) { delete static_cast<std::shared_ptr<MappedPages> *>(held); }, hold);
    if (image.isNull())
        delete hold; // a size QImage refuses: it keeps no cleanup to call
    return image;
}

qsizetype strideOf(QSize size, QImage::Format format)
{
    const QImage probe(1, 1, format); // the bytes of a pixel, as QImage reckons them
    return qsizetype(size.width()) * probe.depth() / 8;
}

std::size_t wholePages(std::size_t bytes)
{
    // Rounds up: with pages of 4096 bytes, 10000 becomes 14095 / 4096 * 4096 = 12288.
    const auto page = std::size_t(sysconf(_SC_PAGESIZE));
    return (bytes + page - 1) / page * page;
}

} // namespace

QImage pagedImage(QSize size, QImage::Format format)
{
    if (size.isEmpty())
        return QImage(size, format);
    const qsizetype stride = strideOf(size, format);
    const auto pages = mapPages(std::size_t(stride) * std::size_t(size.height()));
    return pages ? imageOn(pages, size, stride, format) : QImage(size, format);
}

QImage pagedCopy(const QImage &image)
{
    QImage copy = pagedImage(image.size(), image.format());
    // The single memcpy below needs equal strides; an image whose rows are padded differently goes
    // through QImage's own copy.
    if (copy.isNull() || copy.bytesPerLine() != image.bytesPerLine())
        return image.copy();
    std::memcpy(copy.bits(), image.constBits(), std::size_t(image.sizeInBytes()));
    copy.setDevicePixelRatio(image.devicePixelRatio());
    return copy;
}

PicturePages::PicturePages()
{
    trimLater_.setSingleShot(true);
    trimLater_.setInterval(1000);
    QObject::connect(&trimLater_, &QTimer::timeout, [this] { trim(); });
}

PicturePages::~PicturePages() = default;

std::size_t PicturePages::mappedBytes() const
{
    return pages_ ? pages_->bytes : 0;
}

void PicturePages::renew(QImage &image, QSize size, QImage::Format format)
{
    const bool ours = pages_ && !image.isNull() && image.constBits() == pages_->address;
    if (!ours || !image.isDetached())
        pages_.reset(); // a copy elsewhere still shows these pixels
    // The image lets go of its pages before mremap, which may move them and would leave it
    // pointing at the old address.
    image = QImage();
    used_ = 0;
    if (size.isEmpty()) {
        image = QImage(size, format);
        trim();
        return;
    }
    const qsizetype stride = strideOf(size, format);
    const std::size_t bytes = wholePages(std::size_t(stride) * std::size_t(size.height()));
    if (pages_ && pages_->bytes < bytes) {
        // The pages already there come along; only the rest is new.
        void *grown = mremap(pages_->address, pages_->bytes, bytes, MREMAP_MAYMOVE);
        if (grown == MAP_FAILED) {
            // A failed mremap leaves the old mapping as it was; this drops it, and a fresh one is
            // tried below.
            pages_.reset();
        } else {
            pages_->address = grown;
            pages_->bytes = bytes;
        }
    }
    if (!pages_)
        pages_ = mapPages(bytes);
    if (!pages_) {
        image = QImage(size, format);
        return;
    }
    image = imageOn(pages_, size, stride, format);
    if (image.isNull()) {
        pages_.reset();
        return;
    }
    used_ = bytes;
    // Each start() begins the second's wait anew, so a run of shrinking sizes keeps putting the
    // trim off.
    if (pages_->bytes > used_ && QCoreApplication::instance())
        trimLater_.start();
}

void PicturePages::trim()
{
    trimLater_.stop();
    if (!pages_ || pages_->bytes <= used_)
        return;
    if (used_ == 0) {
        pages_.reset();
        return;
    }
    // Shrinking in place always succeeds; the image on the pages keeps them.
    if (mremap(pages_->address, pages_->bytes, used_, 0) != MAP_FAILED)
        pages_->bytes = used_;
}

} // namespace chart
