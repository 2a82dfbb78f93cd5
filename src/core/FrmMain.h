#pragma once

#include <QDateTime>
#include <QMainWindow>
#include <QPointer>

#include <functional>
#include <map>

class QAction;
class QLabel;
class QMdiArea;
class QMenu;
class QTimer;
class QToolBar;
class QToolButton;

// The MDI frame of the program: the eight business menus, the window and auxiliary menus, the
// tool bar, the group bar, the MDI area and the status bar with the operator and a clock. Every
// other window is opened from here through the action registry.
class TFrmMain : public QMainWindow {
    Q_OBJECT
public:
    explicit TFrmMain(QWidget *parent = nullptr);
    ~TFrmMain() override;

    QMdiArea *MdiClient = nullptr;
    QToolBar *ToolBar1 = nullptr;
    QWidget *RzGroupBar1 = nullptr;
    QTimer *Timer1 = nullptr;

    // Action101 … Action814.
    QAction *Action(int number) const;
    QMenu *Menu(const QString &objectName) const;
    QLabel *StatusPanel(int index) const;

    // The clock the status bar shows; tests set their own.
    std::function<QDateTime()> Clock = [] { return QDateTime::currentDateTime(); };
    QString ClockText() const;

    // The rights step applied to the actions, menus, groups and the super user's own items.
    void ApplyRights(bool superUser);
    // Status panels 1 and 3: the operator and the time.
    void ShowOperator();

    // Runs an action's handler: nothing while the action is hidden.
    void RunAction(int number);

    // Shows the window as the workstation last left it (maximised, or its size and place);
    // maximised the first time.
    void ShowAsLastLeft();

    // Handlers.
    void FormShow();
    bool FormCloseQuery();
    void FormClose();
    void Timer1Timer();
    void Action111Execute();
    void Action112Execute();
    void ReLoginClick();
    void CalculatorClick();
    void NotepadClick();
    void UpgradeClick();
    void HelpClick();
    void WebSiteClick();
    void TileHorizontal();
    void TileVertical();

    // Whether closing offers a backup today under the automatic backup mode.
    static bool BackupOffered(int autoBackupMode, const QDate &today);

protected:
    void showEvent(QShowEvent *event) override;
    void closeEvent(QCloseEvent *event) override;

private:
    void createActions();
    void createMenus();
    void createToolBar();
    void createGroupBar();
    void createStatusBar();
    void fillWindowList();
    bool closeOwnedWindows();
    void keepWindowState();

    std::map<int, QAction *> actions_;
    std::map<QString, QMenu *> menus_;
    std::map<QToolButton *, int> groupItems_;
    QAction *miSQL = nullptr;
    QMenu *vWindows = nullptr;
    QList<QAction *> windowListActions_;
    QLabel *panels_[5] = {};
    bool shown_ = false;
    // The exit question was answered before the close (the updater asks it first).
    bool exitConfirmed_ = false;
};

// The one main window of the process.
extern QPointer<TFrmMain> FrmMain;
