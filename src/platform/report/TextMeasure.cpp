/*
 * Turns font specs into fonts and measures text in millimetres, always against one in-memory 1200
 * dpi device, so results don't depend on the screen or printer. The measuring functions all build
 * their font through font(), work in device pixels and convert at the edges: toMm on the way out,
 * the inverse in breakLines on the way in.
 */
#include "platform/report/TextMeasure.h"

#include <QFontMetricsF>
#include <QImage>
#include <QTextLayout>

namespace report::measure {

namespace {

constexpr double DeviceDpi = 1200;

// A fixed device whose resolution alone decides how text measures.
QPaintDevice *device() {
    static QImage image = [] {
        QImage img(1, 1, QImage::Format_ARGB32);
        // Dots per metre, rounded to nearest: 1200 / 0.0254 + 0.5 is cut to 47244.
        const int dpm = int(DeviceDpi / 0.0254 + 0.5);
        img.setDotsPerMeterX(dpm);
        img.setDotsPerMeterY(dpm);
        return img;
    }();
    return &image;
}

double toMm(double px) {
    return px * 25.4 / DeviceDpi;
}

} // namespace

QFont font(const FontSpec &spec) {
    QFont f(spec.family);
    // A size of zero or less falls back to 10 points, as setPointSizeF needs a positive value.
    f.setPointSizeF(spec.size > 0 ? spec.size : 10);
    f.setBold(spec.bold);
    f.setItalic(spec.italic);
    f.setUnderline(spec.underline);
    // Hinting would snap glyphs to the device's pixels and make widths depend on resolution.
    f.setHintingPreference(QFont::PreferNoHinting);
    f.setStyleStrategy(QFont::ForceOutline);
    return f;
}

double lineHeight(const FontSpec &spec) {
    return toMm(QFontMetricsF(font(spec), device()).lineSpacing());
}

double textWidth(const QString &text, const FontSpec &spec) {
    return toMm(QFontMetricsF(font(spec), device()).horizontalAdvance(text));
}

QStringList breakLines(const QString &text, const FontSpec &spec, double width, bool wordWrap) {
    QStringList out;
    const QStringList paragraphs = text.split(QLatin1Char('\n'));
    const QFont f = font(spec);
    const double widthPx = width * DeviceDpi / 25.4;
    for (QString para : paragraphs) {
        if (para.endsWith(QLatin1Char('\r')))
            para.chop(1);
        // An empty paragraph stays as an empty line, so blank lines keep their height and empty
        // text gives one line.
        if (!wordWrap || para.isEmpty() || widthPx <= 0) {
            out << para;
            continue;
        }
        QTextLayout layout(para, f, device());
        QTextOption opt;
        opt.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
        layout.setTextOption(opt);
        layout.beginLayout();
        for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
            // The width must be set first: it decides how many characters textLength() reports and
            // where the next line starts.
            line.setLineWidth(widthPx);
            QString piece = para.mid(line.textStart(), line.textLength());
            // A blank where a line broke is not printed at the line's end.
            while (piece.endsWith(QLatin1Char(' ')))
                piece.chop(1);
            out << piece;
        }
        layout.endLayout();
    }
    return out;
}

} // namespace report::measure
