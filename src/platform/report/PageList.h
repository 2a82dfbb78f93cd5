#pragma once

#include "platform/report/ReportModel.h"

#include <QImage>
#include <QRectF>
#include <QSizeF>
#include <QString>
#include <QStringList>

#include <vector>

// The result of a layout: pages of placed items in millimetres from the paper's top left corner.
// The preview, the printer and every export read this, and so do tests.
namespace report {

struct PlacedLine {
    QString text;
    QRectF rect; // where the line stands, already broken to fit
};

struct PlacedItem {
    enum class Kind { Text, Line, Rect, Image };
    Kind kind = Kind::Text;
    QString name; // the template object it came from
    QString band; // the band it was printed in
    QRectF rect;  // mm; for a line the span from its start to its end

    // text
    std::vector<PlacedLine> lines;
    FontSpec font;
    QColor color = Qt::black;
    HAlign hAlign = HAlign::Left;
    QColor fill;
    int frame = 0;
    double frameWidth = 0.2; // also the pen of lines and rectangles
    QColor frameColor = Qt::black;

    QImage image;
    bool keepAspect = true;

    // The printed text, lines joined by "\n".
    QString text() const;
};

struct Page {
    QSizeF size; // mm
    std::vector<PlacedItem> items;

    // The printed texts of the text items, in the order they were placed.
    QStringList texts() const;
    const PlacedItem *find(const QString &objectName, int occurrence = 0) const;
};

struct PageList {
    std::vector<Page> pages;
    QStringList warnings;
    bool empty() const { return pages.empty(); }
    int count() const { return int(pages.size()); }
};

} // namespace report
