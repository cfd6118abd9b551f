// Images of the chart's size whose pixels live in pages of their own.
//
// The C library keeps a freed block of a few megabytes for the next request
// once a block that size has come and gone (its threshold for asking the
// system moves up), so after a few resizes at a high device pixel ratio the
// old pictures stayed resident. The pixels of a paged image or copy go back
// to the system the moment it goes; the surface's picture keeps its pages
// through a resize (below).
#pragma once

#include <QImage>
#include <QSize>
#include <QTimer>

#include <cstddef>
#include <memory>

namespace chart {

// Pages mapped for pictures; each image on them holds them.
struct MappedPages;

// A new image of `size` in `format`, its pixels uninitialised (zero pages).
QImage pagedImage(QSize size, QImage::Format format);
// A deep copy of `image` into pages of its own, with its pixel ratio.
QImage pagedCopy(const QImage &image);

// The pages of the surface's picture, kept from one size to the next. A
// picture in new pages took a page fault for every 4 KB on its first
// redraw, a fifth of a resize to 1600 x 1000; a resize now draws into the
// pages the last picture had, grown (the old ones coming along) where it
// is larger. What a smaller picture leaves over goes back to the system
// once the sizes have stayed for a moment, so a resize burst keeps its
// pages and the resident set still follows the picture.
class PicturePages
{
public:
    PicturePages();
    ~PicturePages();
    PicturePages(const PicturePages &) = delete;
    PicturePages &operator=(const PicturePages &) = delete;

    // Replaces `image` with a new one of `size` and `format`, its pixels
    // undefined. Its pages are reused unless a copy of `image` is held
    // elsewhere (that copy keeps its pixels, and they go when it goes).
    void renew(QImage &image, QSize size, QImage::Format format);
    // Gives back at once what lies beyond the current picture; renew() has
    // it done after a quiet moment.
    void trim();

    // Bytes mapped, and bytes the current picture takes of them.
    std::size_t mappedBytes() const;
    std::size_t usedBytes() const { return used_; }

private:
    std::shared_ptr<MappedPages> pages_;
    std::size_t used_ = 0;
    QTimer trimLater_;
};

} // namespace chart
