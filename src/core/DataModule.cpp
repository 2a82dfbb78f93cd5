/*
 * Opens depot.db and runs other windows' statements, deletes, lookups, numbering, category trees
 * and backups over that one connection. connectTo or DataModuleCreate has to succeed first; both
 * open conn_, upgrade the stock movements and then publish it as the current connection. ExecSql,
 * OpenQuery and the Lookup functions turn a db::DbError into a message and a neutral result, while
 * the Read functions, the numbering and LoadTree let it through to the caller. Combo lists and
 * trees are rebuilt from their tables on demand, and what the user had selected is put back
 * afterwards.
 */
#include "core/DataModule.h"

#include "core/CategoryPath.h"
#include "core/DataMaintenance.h"
#include "core/DataModuleText.h"
#include "core/DocNumber.h"
#include "core/SaveFailure.h"
#include "core/Session.h"
#include "core/StockMoves.h"
#include "core/UniqueNames.h"
#include "core/WorkTables.h"
#include "platform/db/DataSet.h"
#include "platform/db/NumberFormat.h"
#include "platform/db/Statement.h"
#include "platform/ui/IniFile.h"
#include "platform/ui/Services.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QCoreApplication>
#include <QDate>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPointer>
#include <QProgressDialog>
#include <QTreeWidget>
#include <QTreeWidgetItemIterator>

// Set by the constructor and cleared by the destructor, so it is null before the first module
// exists and after the current one is gone.
TdmData *dmData = nullptr;

namespace {

using datamodule::kOperationFailed;
const QString kDeleteFailed = QStringLiteral("删除操作失败，请检查数据连接... ");
const QString kOpenFailed = QStringLiteral("打开操作失败，请检查数据连接... ");

// Item data roles of column 0 in which SetNodeData stores a tree node's data and NodeData finds it
// again. Both must use the same role for the same field.
enum NodeRole { RoleLength = Qt::UserRole + 1, RoleCode, RoleName, RoleLikeCode };

// An empty folder comes back as "/", the file system root, so DataModuleCreate tests for an empty
// folder before it calls this.
QString withSlash(QString folder) {
    folder = QDir::fromNativeSeparators(folder);
    if (!folder.endsWith('/'))
        folder += '/';
    return folder;
}

// Why the database did not open, in the operator's words.
QString openFailureReason(const QString &file, const db::DbError &e) {
    if (!QFileInfo::exists(file))
        return QStringLiteral("数据库文件不存在：%1").arg(QDir::toNativeSeparators(file));
    // An unencrypted SQLite file begins with this readable text. Finding it means the password is
    // not the problem, so this case is told apart before the error code is looked at.
    QFile f(file);
    if (f.open(QIODevice::ReadOnly) && f.read(16).startsWith("SQLite format 3"))
        return QStringLiteral("文件 %1 不是本系统的数据库。").arg(QDir::toNativeSeparators(file));
    if (e.code() == 26) // SQLITE_NOTADB: encrypted with another password, or no database at all
        return QStringLiteral("数据库密码不正确，或文件 %1 不是本系统的数据库。")
            .arg(QDir::toNativeSeparators(file));
    return QStringLiteral("无法打开数据库 %1：%2").arg(QDir::toNativeSeparators(file), e.message());
}

QString unwritableConfig(const QString &path) {
    return QStringLiteral("无法写入配置文件 %1，所选的数据库文件夹只在本次运行中使用，"
                          "下次启动时仍需重新选择。")
        .arg(QDir::toNativeSeparators(path));
}

// The lookup's result, or its neutral value after the failure message.
template <typename T, typename Read>
T orNeutral(Read read) {
    // T() is an empty string for QString and zero for the number types. After the message the
    // caller cannot tell a failed lookup from one that found nothing.
    try {
        return read();
    } catch (const db::DbError &) {
        ui::ShowMess(kOperationFailed, ui::mkError);
        return T();
    }
}

// A file made before the stock movements existed gets them now, once; the program shows a bar
// while they are derived from the documents.
void upgradeOpenedFile(db::Connection &conn, bool showProgress) {
    // Files that already have their movements leave here, so the bar is not built on an ordinary
    // start.
    if (!stock::movementsNeedUpgrade(conn))
        return;
    std::unique_ptr<QProgressDialog> bar;
    if (showProgress) {
        // The null button text leaves out the cancel button, since the upgrade has no way to be
        // interrupted. The range 0 to 0 shows a busy bar until the first callback brings the
        // number of steps.
        bar = std::make_unique<QProgressDialog>(QStringLiteral("正在整理库存数据，请稍候 ..."),
                                                QString(), 0, 0);
        bar->setWindowTitle(QStringLiteral("数据库升级"));
        bar->setWindowModality(Qt::ApplicationModal);
        bar->setMinimumDuration(0);
        bar->setValue(0);
    }
    stock::upgradeMovements(conn, [&](int step, int steps) {
        if (!bar)
            return;
        bar->setMaximum(steps);
        bar->setValue(step);
    });
}

} // namespace

// The leading "1" keeps the zeros of the tail through the arithmetic: "007" becomes 1007, then
// 1008, and without its first digit "008". The result has as many digits as the tail.
QString NextCounter(const QString &tail) {
    bool ok = false;
    // Conversion fails on letters and also on a tail of 19 or more digits, which no longer fits 64
    // bits with the "1" in front. Both end in the exception below.
    const qlonglong v = (QStringLiteral("1") + tail).toLongLong(&ok);
    if (!ok)
        throw db::DbError(QStringLiteral("编号“%1”不是数字，无法生成下一个编号").arg(tail));
    const QString next = QString::number(v + 1);
    // "1999" + 1 is "2000": the counter would start again at zeros and repeat a number in use.
    if (!next.startsWith('1'))
        throw db::DbError(QStringLiteral("编号已用到 %1，没有可用的下一个编号").arg(tail));
    return next.mid(1);
}

TdmData::TdmData(QObject *parent) : QObject(parent), conn_(std::make_unique<db::Connection>()) {
    dmData = this;
    // Category paths read as the clerk knows them wherever a value is shown.
    db::setTextPresentation(&categorypath::shown);
    // Every connection the data module opens gets its own work tables.
    registerWorkTables();
    // Registered in the constructor, ahead of connectTo and DataModuleCreate, so the hooks are in
    // place before either of them opens conn_.
    stock::registerMovementHook();
}

// Both globals are cleared only while they still point to this module, so destroying an old one
// does not disconnect its successor. The body runs before conn_ is destroyed, which keeps the
// current connection from dangling.
TdmData::~TdmData() {
    if (db::Connection::currentOrNull() == conn_.get())
        db::Connection::setCurrent(nullptr);
    if (dmData == this)
        dmData = nullptr;
}

QString TdmData::DatabaseFolder() const {
    return withSlash(QFileInfo(conn_->path()).absolutePath());
}

QString TdmData::DatabaseFile() const {
    return conn_->path();
}

// Shows no message or progress bar; errors go to the caller. The connection becomes current only
// after the upgrade, so if opening or upgrading throws, the current connection and connectOk_ stay
// as they were.
void TdmData::connectTo(const QString &folder) {
    conn_->open(withSlash(folder) + "depot.db", db::defaultPassword());
    upgradeOpenedFile(*conn_, false);
    db::Connection::setCurrent(conn_.get());
    connectOk_ = true;
}

// Repeats until a database opens or the operator cancels the file dialog. An error while opening,
// upgrading or looking for duplicate names leads to the same dialog and another round.
bool TdmData::DataModuleCreate() {
    Session &s = session();
    if (s.ProgramFolder.isEmpty())
        s.ProgramFolder = withSlash(QCoreApplication::applicationDirPath());
    // Static because the session keeps a pointer to it, which has to stay valid after this
    // function returns.
    static ui::IniFile ini;
    // The folder picked in this run, used even when config.ini could not keep it.
    QString picked;
    for (;;) {
        ini.load(s.ProgramFolder + "config.ini");
        s.ConfigIni = &ini;
        // The folder picked in this run comes first, then the ds entry of config.ini, then "data/"
        // under the program folder. A failed write of config.ini therefore cannot send the next
        // round back to the old folder.
        QString folder = picked.isEmpty() ? ini.readString("config", "ds").trimmed() : picked;
        folder = folder.isEmpty() ? s.ProgramFolder + "data/" : withSlash(folder);
        if (onProgress)
            onProgress(QStringLiteral("正在连接数据库 ....."));
        const QString file = folder + "depot.db";
        try {
            conn_->open(file, db::defaultPassword());
            upgradeOpenedFile(*conn_, true);
            db::Connection::setCurrent(conn_.get());
            connectOk_ = true;
            // Duplicate names bring a warning but do not stop the start; the function still
            // returns true. The splash is hidden while the message is open.
            if (const QStringList twice = uniquenames::duplicates(*conn_); !twice.isEmpty()) {
                if (onSplashVisible)
                    onSplashVisible(false);
                ui::ShowMess(uniquenames::message(twice), ui::mkWarning);
                if (onSplashVisible)
                    onSplashVisible(true);
            }
            if (onProgress)
                onProgress(QStringLiteral("连接成功，正在登录 ..."));
            return true;
        } catch (const db::DbError &e) {
            // The failure may come after connectOk_ was set, as when the search for duplicates
            // throws, so the flag is taken back here.
            connectOk_ = false;
            if (onSplashVisible)
                onSplashVisible(false);
            ui::ShowMess(openFailureReason(file, e) + QStringLiteral("\n请选择数据库文件。"),
                         ui::mkWarning);
            const QString chosen = ui::services().openFileName(
                nullptr, QStringLiteral("连接网络数据库"), s.ProgramFolder,
                QStringLiteral("数据库文件 (*.db);;所有文件 (*)"));
            // Cancelling is the one way out without a database. The splash stays hidden then.
            if (chosen.isEmpty())
                return false;
            // The file is always depot.db; only the folder of the pick is kept.
            picked = withSlash(QFileInfo(chosen).absolutePath());
            if (!ini.writeString("config", "ds", picked))
                ui::ShowMess(unwritableConfig(ini.path()), ui::mkWarning);
            if (onSplashVisible)
                onSplashVisible(true);
        }
    }
}

// ---- statements and lookups ------------------------------------------------------------------

bool TdmData::ExecSql(const QString &sql, const db::Params &params) {
    try {
        db::exec(sql, params, *conn_);
        return true;
    } catch (const db::DbError &) {
        ui::ShowMess(kOperationFailed, ui::mkError);
        return false;
    }
}

// Runs through DeleteInUseCheck without a use check or a question, which gives it the same
// transaction and error message. The table name is put into the text because a bound parameter can
// stand for a value but not for a table. True means the statement ran, even if no row had this id.
bool TdmData::DeleteById(const QString &tableName, qint64 id) {
    return DeleteInUseCheck(
               {}, {},
               [&] {
                   db::exec(QStringLiteral("delete from %1 where F_ID = :id").arg(tableName),
                            {{"id", id}}, *conn_);
                   return true;
               })
        .deleted;
}

// The result has three readings: deleted is true after the commit; use is filled when a use kept
// the record; both are empty when the operator declined, remove refused or an error was already
// shown.
TdmData::DeleteOutcome TdmData::DeleteInUseCheck(const std::function<QString()> &inUse,
                                                 const std::function<bool()> &confirm,
                                                 const std::function<bool()> &remove) {
    // Asked outside the transaction first, so the operator is not asked to confirm a delete that
    // cannot happen, and no transaction stays open while the question is on screen.
    if (inUse) {
        try {
            if (QString use = inUse(); !use.isEmpty())
                return {false, use};
        } catch (const db::DbError &) {
            ui::ShowMess(kOperationFailed, ui::mkError);
            return {};
        }
    }
    if (confirm && !confirm())
        return {};
    try {
        // Leaving this block before commit, by a return or an exception, rolls back whatever
        // remove has done. The second inUse runs inside the transaction, so its answer still holds
        // when remove starts.
        db::Transaction tx(*conn_);
        if (inUse)
            if (QString use = inUse(); !use.isEmpty())
                return {false, use};
        if (!remove())
            return {};
        tx.commit();
        return {true, {}};
    } catch (const db::DbError &e) {
        ui::ShowMess(failureText(e, kDeleteFailed), ui::mkError);
        return {};
    }
}

// No row, a NULL and a stored empty text all give an empty string here.
QString TdmData::ReadString(const QString &sql, const db::Params &params) {
    const QVariant v = db::scalar(sql, params, *conn_);
    return v.isNull() ? QString() : db::displayText(v);
}

double TdmData::ReadFloat(const QString &sql, const db::Params &params) {
    const QVariant v = db::scalar(sql, params, *conn_);
    return v.isNull() ? 0.0 : v.toDouble();
}

qint64 TdmData::ReadInt(const QString &sql, const db::Params &params) {
    const QVariant v = db::scalar(sql, params, *conn_);
    if (v.isNull())
        return 0;
    // A real number is cut toward zero, so 12.9 gives 12; QVariant's own conversion would round it
    // to 13.
    return v.typeId() == QMetaType::Double ? qint64(v.toDouble()) : v.toLongLong();
}

QString TdmData::LookupString(const QString &sql, const db::Params &params) {
    return orNeutral<QString>([&] { return ReadString(sql, params); });
}

double TdmData::LookupFloat(const QString &sql, const db::Params &params) {
    return orNeutral<double>([&] { return ReadFloat(sql, params); });
}

qint64 TdmData::LookupInt(const QString &sql, const db::Params &params) {
    return orNeutral<qint64>([&] { return ReadInt(sql, params); });
}

QString TdmData::OpenFailedText() {
    return kOpenFailed;
}

// The old result is closed before the connection is changed and the new statement opened, so after
// a failure the query no longer holds its former rows.
bool TdmData::OpenQuery(const QString &sql, db::DataSet &query, const db::Params &params) {
    try {
        query.close();
        query.setConnection(conn_.get());
        query.open(sql, params);
        return true;
    } catch (const db::DbError &) {
        ui::ShowMess(kOpenFailed, ui::mkError);
        return false;
    }
}

namespace {

// Dynamic property on the combo that carries the statement of its list from FillCombo to
// ComboListSql.
const char *const kListSqlProperty = "depotListSql";

// The list is emptied before the statement runs, so an error leaves it empty or with the rows read
// so far. Blank values are skipped, but the others are added untrimmed, just as stored.
void readComboList(db::Connection &c, const QString &sql, QComboBox *combo,
                   const db::Params &params) {
    combo->clear();
    try {
        db::Statement st(sql, params, c);
        while (st.next()) {
            const QString v = st.value(0).toString();
            if (!v.trimmed().isEmpty())
                combo->addItem(v);
        }
    } catch (const db::DbError &) {
        ui::ShowMess(kOperationFailed, ui::mkError);
    }
}

// Reads a filled list again before it drops down (by the mouse, F4 or Alt+arrow) and when master
// data is saved in this program: another window or workstation may have added to its table. What
// the box shows stays, and the window hears of no change.
class ComboListFollower : public QObject {
public:
    // The combo is the parent, so the follower dies with it and combo_ can be a plain pointer. The
    // module may go before its windows do, hence the QPointer.
    ComboListFollower(TdmData *module, QComboBox *combo, QString sql, db::Params params)
        : QObject(combo), module_(module), combo_(combo), sql_(std::move(sql)),
          params_(std::move(params)) {
        setObjectName(kFollowerName);
        combo->installEventFilter(this);
        // With the follower as context object, the connection ends by itself when the combo and
        // its follower are destroyed.
        QObject::connect(module, &TdmData::MasterDataChanged, this, [this] { refresh(); });
    }
    static inline const QString kFollowerName = QStringLiteral("ComboListFollower");
    void set(const QString &sql, const db::Params &params) {
        sql_ = sql;
        params_ = params;
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override {
        if (watched != combo_ || !combo_->isEnabled())
            return false;
        bool dropsDown = false;
        if (event->type() == QEvent::MouseButtonPress)
            dropsDown = static_cast<QMouseEvent *>(event)->button() == Qt::LeftButton;
        else if (event->type() == QEvent::KeyPress) {
            const auto *k = static_cast<QKeyEvent *>(event);
            dropsDown =
                k->key() == Qt::Key_F4 || ((k->key() == Qt::Key_Down || k->key() == Qt::Key_Up) &&
                                           (k->modifiers() & Qt::AltModifier));
        }
        if (dropsDown)
            refresh();
        // The filter sees the event before the combo does. Returning false passes it on, so the
        // combo then opens with the list just read.
        return false;
    }

private:
    void refresh() {
        // An open list is left alone, since rebuilding it would change the rows under the
        // operator's pointer.
        if (!module_ || combo_->view()->isVisible())
            return;
        // Must be taken before readComboList clears the combo and its text with it.
        const QString text = combo_->currentText();
        // Clearing and refilling would otherwise report index and text changes, and the window
        // would react as if the operator had chosen something.
        const QSignalBlocker quiet(combo_);
        readComboList(module_->ADOcnn(), sql_, combo_, params_);
        // An editable box gets its text back even when the list no longer holds it. In a fixed
        // list findText then gives -1, which leaves nothing selected.
        if (combo_->isEditable())
            combo_->setEditText(text);
        else
            combo_->setCurrentIndex(combo_->findText(text));
    }

    QPointer<TdmData> module_;
    QComboBox *combo_;
    QString sql_;
    db::Params params_;
};

} // namespace

void TdmData::FillCombo(const QString &sql, QComboBox *combo, const db::Params &params) {
    // Unlike a later refresh, this first fill does not block signals, so the window hears of the
    // changes it causes.
    readComboList(*conn_, sql, combo, params);
    combo->setProperty(kListSqlProperty, sql);
    // A combo keeps a single follower: filling it again changes that one's statement, where a
    // second follower would read the list twice per drop-down. It is found by object name because
    // the class has no Q_OBJECT, which findChild needs to search for a type.
    if (auto *follower = combo->findChild<QObject *>(ComboListFollower::kFollowerName,
                                                     Qt::FindDirectChildrenOnly))
        static_cast<ComboListFollower *>(follower)->set(sql, params);
    else
        new ComboListFollower(this, combo, sql, params);
}

QString TdmData::ComboListSql(const QComboBox *combo) {
    return combo ? combo->property(kListSqlProperty).toString() : QString();
}

// A failed lookup gives 0 after its message, so an error counts as not having the right.
bool TdmData::HasRight(const QString &rightCode) {
    return LookupInt(QStringLiteral("Select F_ID from PartLimit Where (F_PartCode = :role) "
                                    "And (F_LmtCode = :code)"),
                     {{"role", session().CurRoleCode}, {"code", rightCode}}) > 0;
}

// ---- numbering -------------------------------------------------------------------------------

QString TdmData::NextDocNumber(const TNumberSequence &sequence) {
    return TDocNumber::next(sequence, *conn_);
}

// The statement has to return the highest code in use. With four digits, "KH0099" splits into "KH"
// and "0099" and gives "KH0100"; without any code the tail starts as "0000" and gives "0001". A
// code shorter than digits is counted up whole and not padded, so "12" becomes "13".
QString TdmData::NextPlainCode(const QString &sql, int digits, const db::Params &params) {
    const QVariant v = db::scalar(sql, params, *conn_);
    const QString m = v.isNull() ? QString() : v.toString();
    QString head, tail;
    if (!m.isEmpty()) {
        head = m.left(std::max(0, int(m.size()) - digits));
        tail = m.right(digits);
    } else {
        tail = QString(digits, '0');
    }
    return head + NextCounter(tail);
}

// ---- category tree ---------------------------------------------------------------------------

namespace {

QTreeWidgetItem *makeNode(const tNodeData &d) {
    auto *item = new QTreeWidgetItem(QStringList{d.name});
    TdmData::SetNodeData(item, d);
    return item;
}

// Counts the parents: the root is level 0 and top categories are level 1. The item must already be
// attached.
int level(const QTreeWidgetItem *node) {
    int l = 0;
    for (const QTreeWidgetItem *p = node->parent(); p; p = p->parent())
        ++l;
    return l;
}

} // namespace

// Relies on rows sorted by code, where a parent comes just before the codes that extend it. For
// 001, 001001, 002 the second is longer and goes under the first; for the third the climb leads
// from 001001 back to 001, and 002 becomes its sibling. A database error reaches the caller with
// the tree already emptied.
void TdmData::LoadTree(QTreeWidget *tree, const QString &rootCaption, const QString &flag) {
    tree->clear();
    // The root's code length is 0 although its code has three digits, so a first row with a code
    // is longer and lands below it.
    QTreeWidgetItem *root =
        makeNode({0, QStringLiteral("000"), rootCaption, QStringLiteral("\\\\")});
    tree->addTopLevelItem(root);
    root->setExpanded(true);
    QTreeWidgetItem *current = root;
    int curLen = 0;
    db::Statement st(QStringLiteral("select F_code,F_name,F_likecode from t_treecode "
                                    "where F_flag = :flag order by F_code"),
                     {{"flag", flag}}, *conn_);
    while (st.next()) {
        tNodeData d;
        d.code = st.value(0).toString();
        d.name = st.value(1).toString();
        d.likeCode = st.value(2).toString();
        d.codeLength = int(d.code.size());
        QTreeWidgetItem *node = makeNode(d);
        if (d.codeLength > curLen) {
            current->addChild(node);
        } else {
            // Climb to the node of the same code length; a code of no known length stops at
            // the root, where it becomes a top-level category.
            while (current != root && NodeData(current).codeLength != d.codeLength &&
                   current->parent())
                current = current->parent();
            if (current == root)
                root->addChild(node);
            else
                (current->parent() ? current->parent() : root)->addChild(node);
        }
        // Done after the node is attached, because an item outside a tree has no view in which to
        // expand.
        if (level(node) == 1)
            node->setExpanded(true);
        current = node;
        curLen = d.codeLength;
    }
}

// Nodes are matched by code, since LoadTree deletes the old items and a category may return under
// another name.
void TdmData::ReloadTree(QTreeWidget *tree, const QString &rootCaption, const QString &flag) {
    const QTreeWidgetItem *current = tree->currentItem();
    const bool hadCurrent = current != nullptr;
    // Copied now, because current points to a deleted item once LoadTree has cleared the tree.
    // Without a current node this is an empty string, and hadCurrent records the difference.
    const QString code = NodeData(current).code;
    QStringList known, expanded;
    for (QTreeWidgetItemIterator it(tree); *it; ++it) {
        known << NodeData(*it).code;
        if ((*it)->isExpanded())
            expanded << known.last();
    }
    LoadTree(tree, rootCaption, flag);
    // Starts at the root, which stays the choice when the loop below does not find the former
    // code.
    QTreeWidgetItem *again = hadCurrent ? tree->topLevelItem(0) : nullptr;
    for (QTreeWidgetItemIterator it(tree); *it; ++it) {
        const QString nodeCode = NodeData(*it).code;
        if (expanded.contains(nodeCode))
            (*it)->setExpanded(true);
        // A node that was not there before is shown: its parents open.
        if (!known.contains(nodeCode))
            for (QTreeWidgetItem *p = (*it)->parent(); p; p = p->parent())
                p->setExpanded(true);
        if (hadCurrent && nodeCode == code)
            again = *it;
    }
    if (again)
        tree->setCurrentItem(again);
}

// Does not touch the caption on screen; a caller that renames a node has to set the item's text as
// well.
void TdmData::SetNodeData(QTreeWidgetItem *node, const tNodeData &d) {
    node->setData(0, RoleLength, d.codeLength);
    node->setData(0, RoleCode, d.code);
    node->setData(0, RoleName, d.name);
    node->setData(0, RoleLikeCode, d.likeCode);
}

// A null node gives empty data with length 0, which ReloadTree relies on when the tree has no
// current node.
tNodeData TdmData::NodeData(const QTreeWidgetItem *node) {
    tNodeData d;
    if (!node)
        return d;
    d.codeLength = node->data(0, RoleLength).toInt();
    d.code = node->data(0, RoleCode).toString();
    d.name = node->data(0, RoleName).toString();
    d.likeCode = node->data(0, RoleLikeCode).toString();
    return d;
}

// Mode 1 gives the path of the node itself, other modes that of its parent. For B under A under
// the root, mode 1 gives \\A\B and mode 0 gives \\A; where the path would be the root's or there
// is none, it is the two backslashes alone.
QString TdmData::TreePath(const QTreeWidgetItem *node, int mode) {
    if (!node)
        return QString();
    if (mode != 1)
        node = node->parent();
    if (!node || level(node) < 1)
        return QStringLiteral("\\\\");
    QString path = '\\' + NodeData(node).name;
    while (level(node) > 1) {
        node = node->parent();
        path = '\\' + NodeData(node).name + path;
    }
    return '\\' + path;
}

// Mode 1 numbers a new sibling of code, other modes a new child. With 001001 and 001005 in the
// table, a sibling of 001001 becomes 001006. A child of 001 without children finds 001 itself as
// the maximum, which is extended to 001000 and counted up to 001001.
QString TdmData::NextTreeCode(const QString &code, const QString &flag, int mode) {
    const QString base = mode == 1 ? code.left(std::max(0, int(code.size()) - 3)) : code;
    // The length limit keeps deeper levels out: 001005001 sorts after 001005 and would otherwise
    // be taken as the highest code beside it. Text order equals number order here as long as
    // levels have three digits.
    const QVariant v = db::scalar(
        QStringLiteral("select Max(F_code) from t_treecode where F_code like :base || '%' "
                       "and f_flag = :flag and length(F_code) <= :len"),
        {{"base", base}, {"flag", flag}, {"len", base.size() + 3}}, *conn_);
    QString m = v.isNull() ? QString() : v.toString();
    if (mode == 1) {
        if (m.size() != code.size())
            m = m.left(code.size());
    } else if (m.size() == code.size()) {
        m += QStringLiteral("000");
    }
    QString head, tail;
    if (m.size() >= 3) {
        head = m.left(m.size() - 3);
        tail = m.right(3);
    }
    // With no code found the numbering starts at 001. After 999 NextCounter throws, so a category
    // holds at most 999 children.
    return head + (tail.isEmpty() ? QStringLiteral("001") : NextCounter(tail));
}

// ---- backup and compaction -------------------------------------------------------------------

void TdmData::DailyBackup() {
    // If the lookup fails, its message is shown and the folder is empty; EnsureFolder then decides
    // whether to go on.
    const QString folder = LookupString(QStringLiteral("select f_BakPath from sysInfo")).trimmed();
    if (!EnsureFolder(folder, QStringLiteral(" 创建失败,请检测路径是否合法!")))
        return;
    const QString target = BackupFileName(folder, QDate::currentDate());
    // The file name carries the date, so an existing file means today's backup was already made,
    // and later calls on the same day end here.
    if (QFileInfo::exists(target))
        return;
    try {
        WriteBackup(target);
    } catch (const db::DbError &) {
        ui::ShowMess(QStringLiteral("数据备份失败！"), ui::mkError);
    }
}

// SQLite refuses VACUUM inside an open transaction, so no transaction may be running on conn_. A
// failure shows no message; the caller has to act on false.
bool TdmData::CompactDatabase() {
    try {
        conn_->execScript(QStringLiteral("VACUUM"));
        return true;
    } catch (const db::DbError &) {
        return false;
    }
}
