/*
 * Shows the goods categories as a tree and serves both as their editor and as a picker that
 * returns a category's stored path. InitCategoryTree must come first: it sets the mode, loads the
 * tree and decides whether editing is offered; SelectCategory then runs the dialog for a pick.
 * Each node carries its code, name and full path as node data. Adding and renaming write to the
 * database first and touch the tree only after success, so node data and stored rows stay in step.
 * Buttons, context menu, keys and double-click all lead to the same four actions.
 */
#include "basedata/FrmTreeCodeMan.h"

#include "basedata/CategoryStore.h"
#include "core/DLGenterCaption.h"
#include "core/DataModule.h"
#include "core/Session.h"
#include "core/WindowDispatch.h"
#include "platform/db/Connection.h"
#include "platform/ui/Services.h"

#include <QAction>
#include <QHBoxLayout>
#include <QIcon>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

// Refers to the dialog constructed last and turns null when that dialog is destroyed.
QPointer<TFrmTreeCodeMan> FrmTreeCodeMan;

namespace {

const QString RootCaption = QStringLiteral("商品类型");
const QString GoodsTreeKind = QStringLiteral("goodtype");
const QString AddFailed = QStringLiteral("数据连接失败，请与作者联系... ");

// Carries a renamed category's new path into its descendants' node data. With the old path \\Tools
// and the new path \\Gear, a child at \\Tools\Saws becomes \\Gear\Saws: the first 7 characters are
// replaced and the separator stays with the remainder.
void rewritePathsBelow(QTreeWidgetItem *node, const QString &oldPath, const QString &newPath) {
    for (int i = 0; i < node->childCount(); ++i) {
        QTreeWidgetItem *child = node->child(i);
        tNodeData data = TdmData::NodeData(child);
        // The added separator makes the match end at a whole path part, so \\Toolset is not taken
        // for something below \\Tools. Case is ignored, as in the rename's own comparison.
        if (data.likeCode.startsWith(oldPath + '\\', Qt::CaseInsensitive)) {
            data.likeCode = newPath + data.likeCode.mid(oldPath.length());
            TdmData::SetNodeData(child, data);
        }
        // The same two paths go down unchanged because every node stores its full path. The
        // descent goes on even below a child whose own path did not match.
        rewritePathsBelow(child, oldPath, newPath);
    }
}

// Counts the ancestors: the root is level 0, a top category level 1.
int levelOf(const QTreeWidgetItem *node) {
    int level = 0;
    for (const QTreeWidgetItem *p = node->parent(); p; p = p->parent())
        ++level;
    return level;
}

// Images of the tree: 0 the root, 1 a top category with children, 2 any other category, 3 a
// selected category that is not a top category with children.
QIcon treeImage(int index) {
    static const char *const names[] = {"user-home", "folder", "text-x-generic", "folder-open"};
    return QIcon::fromTheme(QString::fromLatin1(names[index]));
}

} // namespace

TFrmTreeCodeMan::TFrmTreeCodeMan(QWidget *parent) : QDialog(parent) {
    FrmTreeCodeMan = this;
    setObjectName("FrmTreeCodeMan");
    setWindowTitle(QStringLiteral("商品类型资料"));

    tvTree = new QTreeWidget(this);
    tvTree->setObjectName("tvTree");
    tvTree->setHeaderHidden(true);
    tvTree->setColumnCount(1);
    tvTree->setEditTriggers(QAbstractItemView::NoEditTriggers);
    tvTree->setDragDropMode(QAbstractItemView::NoDragDrop);
    tvTree->setContextMenuPolicy(Qt::ActionsContextMenu);
    // The filter sees the tree's key presses before the tree does, which lets Enter be handled
    // here.
    tvTree->installEventFilter(this);

    auto action = [this](const char *name, const QString &text, void (TFrmTreeCodeMan::*slot)()) {
        auto *a = new QAction(text, this);
        a->setObjectName(QString::fromLatin1(name));
        connect(a, &QAction::triggered, this, slot);
        return a;
    };
    acAdd = action("acAdd", QStringLiteral("添加同类"), &TFrmTreeCodeMan::acAddExecute);
    acAddChild =
        action("acAddChild", QStringLiteral("添加子类"), &TFrmTreeCodeMan::acAddChildExecute);
    acEdit = action("acEdit", QStringLiteral("修改"), &TFrmTreeCodeMan::acEditExecute);
    acDelete = action("acDelete", QStringLiteral("删除"), &TFrmTreeCodeMan::acDeleteExecute);
    tvTree->addActions({acAdd, acAddChild, acEdit, acDelete});

    // A button with an action only triggers it, and a disabled action ignores the trigger, so the
    // rights set on the actions hold for the buttons too. Passing null leaves the click to be
    // connected separately.
    auto button = [this](const char *name, const QString &text, QAction *runs) {
        auto *b = new QPushButton(text, this);
        b->setObjectName(QString::fromLatin1(name));
        if (runs)
            connect(b, &QPushButton::clicked, runs, &QAction::trigger);
        return b;
    };
    btnAdd = button("btnAdd", QStringLiteral("添加同类(&A)"), acAdd);
    btnAddChild = button("btnAddChild", QStringLiteral("添加子类(&C)"), acAddChild);
    btnDelete = button("btnDelete", QStringLiteral("删除(包含子类)"), acDelete);
    Button1 = button("Button1", QStringLiteral("修    改(&E)"), acEdit);
    lblHint = new QLabel(
        QStringLiteral(
            "    增加节点，需先选中左边框里的节点成灰色，然后才能选择增加同级节点或子节点"),
        this);
    lblHint->setObjectName("lblHint");
    lblHint->setWordWrap(true);

    Panel4 = new QWidget(this);
    Panel4->setObjectName("Panel4");
    BitBtn1 = button("BitBtn1", QStringLiteral("确定"), nullptr);
    BitBtn2 = button("BitBtn2", QStringLiteral("取消"), nullptr);
    auto *pickRow = new QHBoxLayout(Panel4);
    pickRow->addStretch();
    pickRow->addWidget(BitBtn1);
    pickRow->addWidget(BitBtn2);
    // The OK and Cancel row stays hidden until SelectCategory shows it, so plain editing has no
    // pick buttons.
    Panel4->setVisible(false);

    auto *side = new QVBoxLayout;
    side->addWidget(lblHint);
    side->addWidget(btnAdd);
    side->addWidget(btnAddChild);
    side->addWidget(Button1);
    side->addWidget(btnDelete);
    side->addStretch();
    auto *body = new QHBoxLayout;
    body->addWidget(tvTree, 1);
    body->addLayout(side);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(body, 1);
    layout->addWidget(Panel4);
    resize(520, 460);

    // The dialog accepts only a real category. With nothing selected the click does nothing, and
    // the root is refused with a message while the dialog stays open.
    connect(BitBtn1, &QPushButton::clicked, this, [this] {
        QTreeWidgetItem *node = selectedNode();
        if (!node)
            return;
        if (isRoot(node)) {
            ui::ShowMess(QStringLiteral("不能选择根节点！"), ui::mkInformation);
            return;
        }
        accept();
    });
    connect(BitBtn2, &QPushButton::clicked, this, &QDialog::reject);
    connect(tvTree, &QTreeWidget::itemDoubleClicked, this,
            [this](QTreeWidgetItem *node) { treeDoubleClick(node); });
    // By the time of this signal the tree already reports the new current item, so redrawing the
    // previous node takes away its open folder and redrawing the new one gives it.
    connect(tvTree, &QTreeWidget::currentItemChanged, this,
            [this](QTreeWidgetItem *current, QTreeWidgetItem *previous) {
                if (previous)
                    applyImages(previous);
                if (current)
                    applyImages(current);
            });
}

TFrmTreeCodeMan::~TFrmTreeCodeMan() = default;

void TFrmTreeCodeMan::InitCategoryTree(int mode) {
    TreeMode = mode;
    // Only modes 1 to 4 load the tree; for any other value the mode is stored and the tree and the
    // editing state stay as they were.
    if (mode < 1 || mode > 4)
        return;
    setWindowTitle(QStringLiteral("商品类型资料"));
    TreeKind = GoodsTreeKind;
    dmData->LoadTree(tvTree, RootCaption, TreeKind);
    if (QTreeWidgetItem *root = tvTree->topLevelItem(0)) {
        root->setExpanded(true);
        // Has to follow the load, since the images depend on each node's level and children.
        applyImagesBelow(root);
    }
    // Outside picking, editing is always on; while picking it needs a super user or the right to
    // the category editor.
    setEditing(!picking() || session().isSuperUser() || ActionRight(CategoryEditorAction));
}

// Switches the actions as well as the widgets: hiding the buttons alone would leave double-click
// and the shortcut keys able to trigger a change.
void TFrmTreeCodeMan::setEditing(bool on) {
    editing_ = on;
    for (QAction *a : {acAdd, acAddChild, acEdit, acDelete})
        a->setEnabled(on);
    for (QWidget *w :
         std::initializer_list<QWidget *>{btnAdd, btnAddChild, btnDelete, Button1, lblHint})
        w->setVisible(on);
    tvTree->setContextMenuPolicy(on ? Qt::ActionsContextMenu : Qt::NoContextMenu);
}

void TFrmTreeCodeMan::SelectCategory(const QString &initial, QString &path) {
    // Set before the dialog runs, so cancelling hands the caller's initial path back unchanged.
    path = initial;
    InitialPath = initial;
    Panel4->setVisible(true);
    // Looks through the nodes already loaded, so InitCategoryTree must have run before.
    preselect();
    tvTree->setFocus();
    if (ui::services().execDialog(this) != QDialog::Accepted)
        return;
    if (QTreeWidgetItem *node = selectedNode())
        path = TdmData::NodeData(node).likeCode;
}

// Every node holding the initial path is selected in turn, so the last one in tree order stays.
void TFrmTreeCodeMan::preselect() {
    if (!picking())
        return;
    for (QTreeWidgetItemIterator it(tvTree); *it; ++it) {
        QTreeWidgetItem *node = *it;
        // The paths must be equal to the letter, case included; without a match the current item
        // is left alone.
        if (TdmData::NodeData(node).likeCode != InitialPath)
            continue;
        // Opens every ancestor, because a node under a collapsed parent would be current but out
        // of sight.
        for (QTreeWidgetItem *p = node->parent(); p; p = p->parent())
            p->setExpanded(true);
        node->setExpanded(true);
        tvTree->setCurrentItem(node);
    }
}

QTreeWidgetItem *TFrmTreeCodeMan::selectedNode() const {
    return tvTree->currentItem();
}

// The root is the item without a parent. The node must not be null, so callers test that first.
bool TFrmTreeCodeMan::isRoot(const QTreeWidgetItem *node) const {
    return !node->parent();
}

// Picks the image from level, children and selection. A selected level 1 node without children
// goes from 2 to 3, while one with children keeps 1 whether selected or not; the root keeps 0.
void TFrmTreeCodeMan::applyImages(QTreeWidgetItem *node) {
    const int level = levelOf(node);
    const bool topWithChildren = level == 1 && node->childCount() > 0;
    int image = level == 0 ? 0 : topWithChildren ? 1 : 2;
    if (node == tvTree->currentItem() && level > 0 && !topWithChildren)
        image = 3;
    node->setIcon(0, treeImage(image));
}

void TFrmTreeCodeMan::applyImagesBelow(QTreeWidgetItem *node) {
    applyImages(node);
    for (int i = 0; i < node->childCount(); ++i)
        applyImagesBelow(node->child(i));
}

// Adds the node as the parent's last child; the callers do so only once the row is stored. The
// node data starts with the code's length, followed by code, name and path.
void TFrmTreeCodeMan::addNode(QTreeWidgetItem *parent, const QString &code, const QString &name,
                              const QString &path) {
    auto *node = new QTreeWidgetItem(parent, QStringList{name});
    TdmData::SetNodeData(node, tNodeData{int(code.length()), code, name, path});
    parent->setExpanded(true);
    applyImages(node);
    // The parent's image can change too: a top category that gets its first child turns from a
    // plain category into a folder.
    applyImages(parent);
}

void TFrmTreeCodeMan::acAddExecute() {
    QTreeWidgetItem *node = selectedNode();
    if (!node)
        return;
    if (isRoot(node)) {
        ui::ShowMess(QStringLiteral("不能增加根节点的同类节点，该节点只能增加子节点！"),
                     ui::mkInformation);
        return;
    }
    const tNodeData data = TdmData::NodeData(node);
    // addNode is the last step inside the try, so a database error in working out the code or
    // inserting the row leaves the tree unchanged and ends in the message.
    try {
        // The last argument tells the two kinds of addition apart: 1 asks for a code beside this
        // one, 2 in acAddChildExecute for a code below it.
        const QString code = dmData->NextTreeCode(data.code, TreeKind, 1);
        TDLGenterCaption dialog(this);
        const QString name = dialog.EnterCaption(QStringLiteral("添加 ") + data.code + ' ' +
                                                 data.name + QStringLiteral(" 同类"))
                                 .trimmed();
        if (name.isEmpty())
            return;
        // Beside a top category the new path starts from the root's two backslashes. Deeper down
        // the base is taken from the tree, so that the new node lands under the same parent as the
        // selected one.
        const QString path = levelOf(node) == 1
                                 ? category::childPath(QStringLiteral("\\\\"), name)
                                 : category::childPath(TdmData::TreePath(node, 2), name);
        // A refused insert ends here, before the tree shows a category that was not stored.
        if (!category::insertRow(code, name, path, TreeKind))
            return;
        addNode(node->parent(), code, name, path);
    } catch (const db::DbError &) {
        ui::ShowMess(AddFailed, ui::mkError);
    }
}

void TFrmTreeCodeMan::acAddChildExecute() {
    QTreeWidgetItem *node = selectedNode();
    if (!node)
        return;
    const tNodeData data = TdmData::NodeData(node);
    try {
        // The root passes an empty code, so the new category is numbered at the top level; any
        // other node passes its own code as the prefix to number below.
        const QString code =
            dmData->NextTreeCode(isRoot(node) ? QString() : data.code, TreeKind, 2);
        TDLGenterCaption dialog(this);
        const QString name = dialog.EnterCaption(QStringLiteral("添加 ") + data.code + ' ' +
                                                 data.name + QStringLiteral(" 子类"))
                                 .trimmed();
        if (name.isEmpty())
            return;
        // The selected node is itself the parent here, so its stored path is the base; for the
        // root the two backslashes are used instead.
        const QString path =
            category::childPath(isRoot(node) ? QStringLiteral("\\\\") : data.likeCode, name);
        if (!category::insertRow(code, name, path, TreeKind))
            return;
        addNode(node, code, name, path);
    } catch (const db::DbError &) {
        ui::ShowMess(AddFailed, ui::mkError);
    }
}

void TFrmTreeCodeMan::acEditExecute() {
    QTreeWidgetItem *node = selectedNode();
    if (!node || isRoot(node))
        return;
    // A copy, so the old code and name stay at hand for the prompt and the update while the node
    // itself is still unchanged.
    const tNodeData data = TdmData::NodeData(node);
    const QString oldPath = TdmData::TreePath(node, 1);
    TDLGenterCaption dialog(this);
    // A name with blanks around it would stand beside the same name without them.
    const QString name = dialog.EnterCaption(QStringLiteral("修改类别 ") + data.code + ' ' +
                                                 data.name + QStringLiteral(" 子类"),
                                             data.name)
                             .trimmed();
    if (name.isEmpty())
        return;
    // The parent's path may carry blanks around the root's two backslashes; it is reduced to the
    // bare form so that childPath starts from the same base as when a category is added.
    const QString parentPath = TdmData::NodeData(node->parent()).likeCode;
    const QString newPath = category::childPath(
        parentPath.trimmed() == QLatin1String("\\\\") ? QStringLiteral("\\\\") : parentPath, name);
    // Paths that differ only in case or outer blanks count as the same, so entering tools for
    // Tools writes nothing.
    if (oldPath.trimmed().compare(newPath.trimmed(), Qt::CaseInsensitive) == 0)
        return;
    // The database goes first; when the rename is refused, the node keeps its old name and path.
    if (!category::rename(data.code, TreeKind, name, oldPath, newPath))
        return;

    tNodeData d = data;
    // Only name and path change. The code stays, so the category keeps its place in the numbering.
    d.name = name;
    d.likeCode = newPath;
    TdmData::SetNodeData(node, d);
    node->setText(0, name);
    // The descendants' paths change as in the database, so a pick in this dialog returns them.
    rewritePathsBelow(node, oldPath, newPath);
}

void TFrmTreeCodeMan::acDeleteExecute() {
    QTreeWidgetItem *node = selectedNode();
    if (!node || isRoot(node))
        return;
    const tNodeData data = TdmData::NodeData(node);
    // The question depends on the children: a leaf is named by code and name, while a branch warns
    // that everything below it goes too.
    const QString question = node->childCount() == 0
                                 ? QStringLiteral("真的要删除当前节点 “") + data.code + data.name +
                                       QStringLiteral("” 吗？")
                                 : QStringLiteral("此节点包含有子节点，真的要删除所有的子节点吗？");
    // Answer 2 declines, and neither the database nor the tree is touched.
    if (ui::ShowMess(question, ui::mkQuestion) == 2)
        return;
    category::removeWithChildren(data.code, TreeKind);
    takeNode();
}

// The node and its descendants leave the tree even when the delete failed: the next load shows
// what the database holds.
void TFrmTreeCodeMan::takeNode() {
    // Reads the current item again instead of taking it as an argument, so the caller must have
    // ruled out null and the root and must not move the selection in between.
    QTreeWidgetItem *node = selectedNode();
    // Fetched before the delete, after which the node can no longer be asked. Deleting a tree item
    // also frees its children and detaches it from the tree.
    QTreeWidgetItem *parent = node->parent();
    delete node;
    // A top category that loses its last child must drop the folder image.
    if (parent)
        applyImages(parent);
}

void TFrmTreeCodeMan::treeDoubleClick(QTreeWidgetItem *node) {
    if (!node || isRoot(node))
        return;
    // A double-click picks any category while picking. Otherwise it edits only a leaf, since on a
    // branch the tree uses the double-click to expand or collapse.
    if (picking())
        accept();
    else if (node->childCount() == 0)
        acEdit->trigger();
}

// Enter picks in the tree itself, so that it never reaches a default button.
bool TFrmTreeCodeMan::eventFilter(QObject *watched, QEvent *event) {
    if (watched == tvTree && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent *>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            QTreeWidgetItem *node = selectedNode();
            // With no node or only the root selected, Enter picks nothing but is still swallowed
            // by the return below.
            if (picking() && node && !isRoot(node))
                accept();
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

void TFrmTreeCodeMan::keyPressEvent(QKeyEvent *event) {
    const int key = event->key();
    // Ctrl+S starts a rename of the selected category. The key is consumed even while editing is
    // off, so it goes no further.
    if (key == Qt::Key_S && event->modifiers() == Qt::ControlModifier) {
        if (Button1->isEnabled() && acEdit->isEnabled())
            acEdit->trigger();
        return;
    }
    // The modifiers must match exactly: Shift+Delete, for one, falls through to the dialog's own
    // handling.
    if (key == Qt::Key_Delete && event->modifiers() == Qt::NoModifier) {
        if (btnDelete->isEnabled() && acDelete->isEnabled())
            acDelete->trigger();
        return;
    }
    QDialog::keyPressEvent(event);
}

// Runs the dialog as a picker and returns the chosen category's path, or the initial path when
// cancelled. The form lives only for this call, and the tree is loaded before SelectCategory looks
// for the initial path in it.
QString PickCategory(QWidget *owner, const QString &initial, int mode) {
    TFrmTreeCodeMan form(owner);
    form.InitCategoryTree(mode);
    ui::DispFormPos(&form, 1);
    QString path;
    form.SelectCategory(initial, path);
    return path;
}
