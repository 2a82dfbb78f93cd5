#pragma once

#include <QCloseEvent>
#include <QSize>
#include <QWidget>

// Stand-ins for windows of later layers: one MDI child, one that refuses to close while it
// holds unsaved work, and the depot window, which opens as a window of its own.
class TFrmProbeGl : public QWidget {
    Q_OBJECT
public:
    explicit TFrmProbeGl(QWidget *parent = nullptr) : QWidget(parent) { setWindowTitle("探针"); }
};

class TFrmDirtyGl : public QWidget {
    Q_OBJECT
public:
    explicit TFrmDirtyGl(QWidget *parent = nullptr) : QWidget(parent) {}
    bool dirty = true;

protected:
    void closeEvent(QCloseEvent *event) override {
        if (dirty)
            event->ignore();
    }
};

// A document window as the action table names it, and a list sized by its content.
class TFrmInCaiGouDeptGl : public QWidget {
    Q_OBJECT
public:
    explicit TFrmInCaiGouDeptGl(QWidget *parent = nullptr) : QWidget(parent) {}
};

class TFrmListProbeGl : public QWidget {
    Q_OBJECT
public:
    explicit TFrmListProbeGl(QWidget *parent = nullptr) : QWidget(parent) { resize(420, 260); }
};

class TfrmDepotGL : public QWidget {
    Q_OBJECT
public:
    explicit TfrmDepotGL(QWidget *parent = nullptr) : QWidget(parent) { resize(startSize); }
    bool dirty = false;
    static inline QSize startSize{320, 200};

protected:
    void closeEvent(QCloseEvent *event) override {
        if (dirty)
            event->ignore();
    }
};
