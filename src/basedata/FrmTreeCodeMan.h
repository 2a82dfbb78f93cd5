#pragma once

#include <QDialog>
#include <QPointer>
#include <QString>

class QAction;
class QLabel;
class QPushButton;
class QTreeWidget;
class QTreeWidgetItem;
class QWidget;

// The goods category tree: the editor of the main menu (modes 1 and 3) and the category picker
// of every category box (modes 2 and 4). Changes are written at once; the tree shows them without
// reloading.
class TFrmTreeCodeMan : public QDialog {
    Q_OBJECT
public:
    explicit TFrmTreeCodeMan(QWidget *parent = nullptr);
    ~TFrmTreeCodeMan() override;

    // Loads the tree for a mode (1, 3 manage; 2, 4 pick); any other mode loads nothing.
    void InitCategoryTree(int mode);
    // Shows the tree as a picker; Path takes the chosen category's path on OK and keeps Initial
    // otherwise.
    void SelectCategory(const QString &initial, QString &path);

    int TreeMode = 0;
    QString TreeKind;
    QString InitialPath;

    // Whether the editing commands are offered: always when managing; when picking only to an
    // operator with the right of the category editor, so a picker cannot bypass that right.
    bool editingAllowed() const { return editing_; }

protected:
    void keyPressEvent(QKeyEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    bool picking() const { return TreeMode == 2 || TreeMode == 4; }
    QTreeWidgetItem *selectedNode() const;
    bool isRoot(const QTreeWidgetItem *node) const;
    void setEditing(bool on);
    void preselect();
    void applyImages(QTreeWidgetItem *node);
    void applyImagesBelow(QTreeWidgetItem *node);

    void acAddExecute();
    void acAddChildExecute();
    void acEditExecute();
    void acDeleteExecute();
    void addNode(QTreeWidgetItem *parent, const QString &code, const QString &name,
                 const QString &path);
    void treeDoubleClick(QTreeWidgetItem *node);
    void takeNode();

    QTreeWidget *tvTree;
    QLabel *lblHint;
    QPushButton *btnAdd, *btnAddChild, *btnDelete, *Button1;
    QAction *acAdd, *acAddChild, *acEdit, *acDelete;
    QWidget *Panel4;
    QPushButton *BitBtn1, *BitBtn2;
    bool editing_ = true;
};

// The main-menu action of the category editor; its right also lets a picker edit.
inline constexpr int CategoryEditorAction = 207;

// The form reference of the category tree.
extern QPointer<TFrmTreeCodeMan> FrmTreeCodeMan;

// What a category box's ellipsis does: the picker in mode 2 (4 for the BOM windows) at the box's
// text; the chosen path, or initial on cancel.
QString PickCategory(QWidget *owner, const QString &initial, int mode = 2);
