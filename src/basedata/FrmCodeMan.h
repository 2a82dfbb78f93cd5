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
    void Cancel();
    void Delete();
    void UpdateCount();

    QString listKind_;
};

// Opens the option lists (main menu); modal, freed when closed.
void ShowOptionLists(QWidget *parent);
