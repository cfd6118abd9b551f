// The persistent picture of the chart. Everything drawn stays in one image
// until it is cleared; the widget repaints from that image and printing takes
// its picture from it. Coordinates are user units of the ChartFrame (the
// reflection-coefficient plane), colours palette indices.
//
// Drawing in white (index 15) erases: a white figure covers in full every
// pixel the same figure in colour touched, antialiased edge included, so a
// figure drawn again in white leaves no trace on the white background.
#pragma once

#include "chart/bands.h"
#include "chart/chartframe.h"
#include "chart/pagedimage.h"
#include "chart/palette.h"
#include "chart/raster.h"

#include <QFont>
#include <QImage>
#include <QPolygonF>
#include <QRect>
#include <QString>

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

class QObject;

class ChartSurface
{
public:
    ChartSurface();
    ~ChartSurface();
    ChartSurface(const ChartSurface &) = delete;
    ChartSurface &operator=(const ChartSurface &) = delete;

    // Sizes the image to the client area (logical pixels) at the device pixel
    // ratio and fits the frame; the picture is lost and the surface is white.
    // While the height is 0 or less nothing changes and it returns false.
    bool fit(QSize logicalClientPixels, qreal devicePixelRatio);

    const ChartFrame &frame() const { return frame_; }
    // The image's size and pixel ratio, without drawing what is pending.
    QSize devicePixels() const { return image_.size(); }
    qreal devicePixelRatio() const { return image_.devicePixelRatio(); }
    // The picture with every pending figure drawn into it.
    const QImage &image() const;
    // Draws pending figures and reports the changed area to the handler.
    void flush() const;
    // Told the changed area in logical pixels, once per batch of drawing: at
    // flush(), image(), or when control is back in the event loop.
    void setChangedHandler(std::function<void(const QRect &logicalPixelRect)> handler);

    void clear();
    void setPoint(float x, float y, PaletteIndex colour);
    void lineTo(float x, float y, PaletteIndex colour);
    // The same as lineTo through each of `count` points (x, y pairs) in turn.
    void linesTo(const float *xy, qsizetype count, PaletteIndex colour);
    // The same through the `count` points `fill` writes, the last of them
    // (lastX, lastY). In a full redraw (from a clear or a restore until the
    // picture is read) `fill` may run later, on another thread, so it must
    // own whatever it reads; the points are worked out there in parallel.
    using PointFill = std::function<void(float *xy)>;
    void linesTo(qsizetype count, float lastX, float lastY, PaletteIndex colour, PointFill fill);
    void line(float x1, float y1, float x2, float y2, PaletteIndex colour);
    void circle(float x, float y, float r, PaletteIndex colour);
    // Top left corner of the text at the current point; afterwards the
    // current point is at the end of the text or, with newLine, back at the
    // left edge (x = -1.05) one text line lower.
    void printText(const QString &text, bool newLine);
    void setFont(const QString &name, double size);
    const QFont &font() const { return font_; }
    // A full redraw (everything from clear() or restore() until the picture
    // is next read) is drawn in bands on this many threads: 0 chooses from
    // the amount of work, 1 keeps it on the calling thread. The picture is
    // the same either way. Drawing after that (a preview step, a marker)
    // goes straight into the picture on the calling thread: it is worth
    // less than waking a helper.
    void setBandThreads(int threads) { bandThreads_ = threads; }
    int bandThreads() const { return bandThreads_; }
    // How many threads drew the last full redraw at most (a snapshot taken
    // in it breaks it into several drawings): the picture's rows lie in
    // their caches, so as many copy it best.
    int drawnThreads() const { return drawnThreads_; }

    // Told every text drawn into the picture: its baseline start in logical
    // pixels, font and colour. A printed page lays the same words over the
    // picture as text a reader can search and copy.
    using TextHandler = std::function<void(const QPointF &baseline, const QString &text,
                                           const QFont &font, const QColor &colour)>;
    void setTextHandler(TextHandler handler) { textHandler_ = std::move(handler); }

    // Told every figure as it is drawn (a polyline still pending at the
    // latest when the picture is read), in logical pixels, after the same
    // simplification and clipping the picture gets: a drawing that takes
    // them in order (white over the same figure erasing it) is the picture
    // as vectors. Clear stands for the white that a clear or fit paints
    // over everything. While a handler is set the surface keeps no
    // sweep for later and takes no cached picture: every figure is reported.
    struct DrawnFigure
    {
        enum class Kind { Clear, Polyline, Ring, Rect };
        Kind kind = Kind::Clear;
        QPolygonF points;  // Polyline
        QPointF centre;    // Ring
        double radius = 0; // Ring
        QRectF rect;       // Rect, filled
        double width = 0;  // pen width of Polyline and Ring
        PaletteIndex colour = 0;
    };
    using FigureHandler = std::function<void(const DrawnFigure &)>;
    void setFigureHandler(FigureHandler handler) { figureHandler_ = std::move(handler); }
    bool reportsFigures() const { return bool(figureHandler_); }

    // Figures that no stored value brings back (the constant curves and
    // their erasures), kept in the order drawn since the surface was last
    // cleared: a page drawn anew at a printer's resolution carries them too.
    // A figure only draws; keeping it is the caller's.
    using Figure = std::function<void(ChartSurface &)>;
    void keepFigure(Figure figure) { kept_.push_back(std::move(figure)); }
    const std::vector<Figure> &keptFigures() const { return kept_; }
    // How many times the picture has been started anew (fitted, cleared or
    // restored): each start drops the kept figures.
    std::uint64_t starts() const { return starts_; }
    // How many drawings have changed the picture: one that still gives what
    // it gave after a flush has had nothing drawn on it since.
    std::uint64_t changes() const { return changes_; }
    // After a redraw through the window begun when starts() was `before`:
    // where the picture was started anew since, draws each figure again, in
    // order, and keeps it; where it was not (a window too small to draw in
    // skips its redraw), keeps the figures as they are, without drawing.
    void keepFiguresAfterRedraw(std::uint64_t before, const std::vector<Figure> &figures);

    float currentX = 0.0f;
    float currentY = 0.0f;
    int drawWidth = 1;

private:
    struct Pen
    {
        PaletteIndex colour = -1;
        int width = 0;
        friend bool operator==(const Pen &, const Pen &) = default;
    };

public:
    // The whole drawing state, to be put back exactly: the picture, the
    // polyline still pending (so a figure that continues it joins as it
    // would have), the current point and the pen width.
    struct Snapshot
    {
        QImage image;
        QSizeF logicalSize;
        QPolygonF pending; // device pixels
        Pen pendingPen;
        float pendingEndX = 0.0f;
        float pendingEndY = 0.0f;
        float currentX = 0.0f;
        float currentY = 0.0f;
        int drawWidth = 1;
    };
    Snapshot snapshot() const;
    // Only into a surface of the size and pixel ratio it was taken at;
    // otherwise nothing changes and it gives false.
    bool restore(const Snapshot &snapshot);
    // Counts the times fit() gave the surface a new picture (another size or
    // pixel ratio): what was kept of the old one is of no use to the new.
    std::uint64_t pictureGeneration() const { return pictureGeneration_; }

private:
    bool canDraw() const { return drawable_; }
    Pen currentPen(PaletteIndex colour) const;
    QRectF guardRect(double margin) const;
    struct Deferred
    {
        PointFill fill;
        qsizetype count;
        QPointF start; // device pixels
        Pen pen;
        float lastX;
        float lastY;
    };
    chart::DeviceMapping deviceMapping() const;
    QPointF toDevice(float x, float y) const;
    QRectF deviceGuard() const;
    double reachOf(Pen pen) const;
    // A deferred polyline meets a figure that may continue it.
    void settleDeferred(Pen pen) const;
    void materializeDeferred() const;
    void strokeSegments(const QPointF *devicePoints, qsizetype count, Pen pen) const;
    void strokeCircle(QPointF centre, double radius, Pen pen) const;
    void drawPending() const;
    void reportClear() const;
    void reportSegments(const QPointF *devicePoints, qsizetype count, Pen pen) const;
    void drawGathered() const;
    // After a fit, clear or restore: the whole picture is to be shown again
    // and drawn anew, by as many threads as the work is worth.
    void beginWholePicture();
    // A full redraw begins: the helpers it may share its drawing with are
    // woken now, while its figures are gathered, rather than when it is
    // drawn.
    void wakeHelpersAhead() const;
    void markDirty(const QRectF &logicalRect) const;
    void markDirtyDevice(const QRect &deviceRect) const;
    void scheduleReport() const;

    // Drawing state; mutable because reading the image draws what is pending.
    mutable QImage image_;
    chart::PicturePages pictures_; // image_'s pixels, from one size to the next
    ChartFrame frame_;
    QString fontName_ = QStringLiteral("System");
    double fontSize_ = 13.5;
    QFont font_;

    // A valid frame over an image: fit() is the only place either changes,
    // and lineTo asks for every point.
    bool drawable_ = false;
    // Device pixels of consecutive lineTo calls. A plain vector: appending
    // runs once per step of every sweep.
    mutable std::vector<QPointF> pending_;
    mutable Pen pendingPen_;
    // The last polyline of a full redraw, kept as the means to work out its
    // points until what follows shows whether it continues.
    mutable std::optional<Deferred> deferred_;
    mutable std::vector<float> fillScratch_;
    // From a clear, restore or fit until the picture is read the whole of it
    // is reported changed: figures need no bounds of their own.
    mutable bool wholeDirty_ = false;
    mutable float pendingEndX_ = 0.0f;
    mutable float pendingEndY_ = 0.0f;

    mutable chart::raster::CoverageMask mask_; // of the polyline being drawn
    // Figures of a full redraw, gathered while `gathering_` until the
    // picture is read, then drawn in bands.
    mutable chart::BandedDrawing gathered_;
    mutable bool gathering_ = false;
    int bandThreads_ = 0;
    mutable int drawnThreads_ = 1;
    // Offered a part of the last full redraw drawn in bands.
    mutable int threadsAhead_ = 1;

    mutable QRectF dirty_;
    mutable bool reportScheduled_ = false;
    std::function<void(const QRect &)> changed_;
    TextHandler textHandler_;
    FigureHandler figureHandler_;
    std::vector<Figure> kept_;
    std::unique_ptr<QObject> timerContext_;
    std::uint64_t pictureGeneration_ = 0;
    std::uint64_t starts_ = 0;
    mutable std::uint64_t changes_ = 0;
};
