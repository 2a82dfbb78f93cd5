#pragma once

#include "platform/excel/Workbook.h"

#include <QObject>

#include <atomic>
#include <functional>

class QProgressBar;
class QPushButton;

// Runs a long piece of work (reading a workbook, building a preview) on a thread of its own while
// the window stays responsive: the bar shows how far the work has come and the stop button ends
// it. The work must touch nothing of the screen thread: no widget, no connection, no data set it
// did not make.
class TBackgroundWork : public QObject {
    Q_OBJECT
public:
    TBackgroundWork(QProgressBar *bar, QPushButton *stop, QObject *parent = nullptr);

    // Runs work and waits for it with the events flowing; work reports through the progress it
    // is given, which answers false once the stop button is pressed. Returns false when the work
    // was stopped (what it made is then to be dropped); rethrows what the work threw otherwise.
    bool run(const std::function<void(const excel::ReadProgress &progress)> &work);
    bool running() const { return running_; }
    // What the stop button does.
    void stop() { stopped_ = true; }

Q_SIGNALS:
    // The work has begun (the bar is shown).
    void started();

private:
    QProgressBar *bar_;
    QPushButton *stop_;
    bool running_ = false;
    std::atomic<bool> stopped_{false};
    std::atomic<qint64> done_{0}, total_{0};
};
