#pragma once

#include <QDialog>

class QLabel;
class QTabBar;
class QToolButton;

namespace db {
class DataSet;
}
namespace grid {
class DataGrid;
}

// "选项设置": the simple option lists of t_code, one tab per list kind. Changes are held as a
// batch until 保存 writes them.
class TFrmCodeMan : public QDialog {
    Q_OBJECT
public:
    explicit TFrmCodeMan(QWidget *parent = nullptr);
    ~TFrmCodeMan() override;

    // The list kinds in tab order, and their captions.
    static const QStringList &ListKinds();
    static const QStringList &ListCaptions();

    void ShowCodeLists();
    void SelectList(int tab);
    const QString &ListKind() const { return listKind_; }
    bool Browsing() const;
    // Closing the window while the list is edited gives the edits up as 取消 does.
    void reject() override;

    QTabBar *PageControl1;
    QToolButton *tbNew, *tbEdit, *tbDel, *tbSave, *tbCancel, *tbPrint, *tbRefresh, *tbExit;
    grid::DataGrid *DBGridEh1;
    db::DataSet *QryTable;
    QLabel *StatusPanel3;

private:
    void OpenList();
    void SetEditState(bool browse);
    void New();
    void Edit();
    void Save();
    // Gives the list's edits up, after asking when there are any; false when they are kept.
    bool Cancel();
    void Delete();
    void UpdateCount();
    QStringList rowsState() const;

    QString listKind_;
    QStringList unchanged_; // the list's names as 新增 or 修改 found them
};

// Opens the option lists (main menu); modal, freed when closed.
void ShowOptionLists(QWidget *parent);
