#pragma once
// The texts a widget draws, as drawn: a paint device that keeps every text
// handed to its engine and draws nothing else. A text the view cut to its
// cell arrives cut ("00000…"), since the style elides it before drawing.
#include <QPaintDevice>
#include <QPaintEngine>
#include <QPointF>
#include <QSize>
#include <QStringList>
#include <QWidget>

namespace lum::test {

class DrawnTexts : public QPaintDevice {
public:
    // The widget drawn at the logical dpi of its screen, so its texts are
    // laid out as on that screen.
    explicit DrawnTexts(const QWidget& widget)
        : size_(widget.size()), dpiX_(widget.logicalDpiX()), dpiY_(widget.logicalDpiY()), engine_(texts_) {}
    ~DrawnTexts() override = default;

    const QStringList& texts() const { return texts_; }
    QPaintEngine* paintEngine() const override { return &engine_; }

protected:
    int metric(PaintDeviceMetric m) const override {
        switch (m) {
        case PdmWidth: return size_.width();
        case PdmHeight: return size_.height();
        case PdmWidthMM: return size_.width() * 254 / (10 * dpiX_);
        case PdmHeightMM: return size_.height() * 254 / (10 * dpiY_);
        case PdmNumColors: return 1 << 24;
        case PdmDepth: return 32;
        case PdmDpiX:
        case PdmPhysicalDpiX: return dpiX_;
        case PdmDpiY:
        case PdmPhysicalDpiY: return dpiY_;
        case PdmDevicePixelRatio: return 1;
        case PdmDevicePixelRatioScaled: return static_cast<int>(devicePixelRatioFScale());
        }
        return 0;
    }

private:
    class Engine : public QPaintEngine {
    public:
        explicit Engine(QStringList& texts) : QPaintEngine(AllFeatures), texts_(texts) {}
        bool begin(QPaintDevice*) override { return true; }
        bool end() override { return true; }
        void updateState(const QPaintEngineState&) override {}
        void drawPixmap(const QRectF&, const QPixmap&, const QRectF&) override {}
        void drawPolygon(const QPointF*, int, PolygonDrawMode) override {}
        void drawPath(const QPainterPath&) override {}
        // A text drawn in runs (a run per font where a fallback font draws
        // some characters) is kept whole: a run that starts on the line
        // where the last one ended goes on with it.
        void drawTextItem(const QPointF& at, const QTextItem& item) override {
            const QPointF start = state->transform().map(at);
            if (!texts_.isEmpty() && qAbs(start.y() - end_.y()) < 0.5 && qAbs(start.x() - end_.x()) < 0.5) {
                texts_.last() += item.text();
            } else {
                texts_ << item.text();
            }
            end_ = start + QPointF(item.width(), 0);
        }
        Type type() const override { return User; }

    private:
        QStringList& texts_;
        QPointF end_;
    };

    QSize size_;
    int dpiX_;
    int dpiY_;
    QStringList texts_;
    mutable Engine engine_;
};

}  // namespace lum::test
