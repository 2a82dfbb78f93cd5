#pragma once

#include <QRect>
#include <QSize>

class QWidget;

namespace ui {

// Where windows open: centred on what they were opened from and never beyond the screen, so that
// a small office screen (1366 x 768) shows every window whole.

// The part of the screen a window may take: the available area of the screen the widget is on
// (the primary screen for none).
QRect screenArea(const QWidget *widget);

// The size a window takes when it would like `wanted`: no larger than the screen's available area
// leaves room for, less a margin.
QSize sizeOnScreen(const QWidget *widget, const QSize &wanted);

// The area a window opened from `anchor` centres on: a main window's window area (its MDI area,
// else its central widget), else the anchor's frame, in global coordinates.
QRect openingArea(const QWidget *anchor);

// Gives a top-level window a size within the screen and moves it so that it is centred on
// `around` (global coordinates), shifted back into the screen where it would leave it.
void centreOn(QWidget *window, const QRect &around);

} // namespace ui
