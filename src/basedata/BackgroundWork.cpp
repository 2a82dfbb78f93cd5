/*
 * Moves a long job to a worker thread while a nested event loop keeps the window responsive until
 * run returns. Progress and the stop request cross the threads through atomics, and a timer
 * redraws the bar from them. Stopping is cooperative: it takes effect when the work next reports
 * progress and heeds the false answer.
 */
#include "basedata/BackgroundWork.h"

#include <QApplication>
#include <QEventLoop>
#include <QProgressBar>
#include <QPushButton>
#include <QThread>
#include <QTimer>

#include <exception>

TBackgroundWork::TBackgroundWork(QProgressBar *bar, QPushButton *stop, QObject *parent)
    : QObject(parent), bar_(bar), stop_(stop) {
    connect(stop_, &QPushButton::clicked, this, &TBackgroundWork::stop);
}

bool TBackgroundWork::run(const std::function<void(const excel::ReadProgress &)> &work) {
    stopped_ = false;
    done_ = 0;
    total_ = 0;
    std::exception_ptr failure;
    const excel::ReadProgress progress = [this](qint64 done, qint64 total) {
        done_ = done;
        total_ = total;
        return !stopped_;
    };
    QThread *thread = QThread::create([&] {
        try {
            work(progress);
        } catch (...) {
            failure = std::current_exception();
        }
    });
    QEventLoop loop;
    connect(thread, &QThread::finished, &loop, &QEventLoop::quit);
    QTimer tick;
    tick.setInterval(100);
    auto show = [this] {
        const qint64 total = total_, done = done_;
        if (total <= 0) {
            bar_->setRange(0, 0); // how far is not known: the bar runs to and fro
        } else {
            bar_->setRange(0, 1000);
            bar_->setValue(int(std::min<qint64>(1000, done * 1000 / total)));
        }
    };
    connect(&tick, &QTimer::timeout, this, show);
    running_ = true;
    show();
    bar_->show();
    stop_->show();
    stop_->setEnabled(true);
    QApplication::setOverrideCursor(Qt::BusyCursor);
    thread->start();
    tick.start();
    Q_EMIT started();
    // A slot of started() may run events itself and use up the queued quit; entering the loop
    // after that would wait forever.
    if (!thread->isFinished())
        loop.exec();
    thread->wait();
    delete thread;
    QApplication::restoreOverrideCursor();
    bar_->hide();
    stop_->hide();
    running_ = false;
    // A stop wins over an exception, so whatever the work threw while being stopped is dropped.
    if (stopped_)
        return false;
    if (failure)
        std::rethrow_exception(failure);
    return true;
}
