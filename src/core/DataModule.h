#pragma once

#include "platform/db/Connection.h"

#include <QObject>
#include <QString>

#include <functional>
#include <memory>

class QComboBox;
class QTreeWidget;
class QTreeWidgetItem;

namespace db {
class DataSet;
}
namespace ui {
class IniFile;
}

// Data of a category tree node: code length, code, name and the category path.
struct tNodeData {
    int codeLength = 0;
    QString code;
    QString name;
    QString likeCode;
};

// The data module: the one connection and the services every window calls. The statement and
// lookup services show the fixed message on a database error and return a neutral result; the
// numbering, tree, stock and cost services let errors through to the caller.
class TdmData : public QObject {
    Q_OBJECT
public:
    explicit TdmData(QObject *parent = nullptr);
    ~TdmData() override;

    // DataModuleCreate: opens config.ini and the connection, asking for the database file until
    // it opens or the operator cancels. False when cancelled.
    bool DataModuleCreate();
    bool ConnectOk() const { return connectOk_; }
    // Opens the database of a folder directly (tests, tools); throws db::DbError.
    void connectTo(const QString &folder);
    QString DatabaseFolder() const; // with a trailing "/"
    QString DatabaseFile() const;
    db::Connection &ADOcnn() { return *conn_; }

    // The splash label's progress texts go through this (null: none); the splash is hidden
    // while the recovery dialog asks for the database file.
    std::function<void(const QString &)> onProgress;
    std::function<void(bool visible)> onSplashVisible;

    // ---- statements and lookups --------------------------------------------------------------
    bool ExecSql(const QString &sql, const db::Params &params = {});
    bool DeleteById(const QString &tableName, qint64 id);
    QString LookupString(const QString &sql, const db::Params &params = {});
    double LookupFloat(const QString &sql, const db::Params &params = {});
    qint64 LookupInt(const QString &sql, const db::Params &params = {});
    bool OpenQuery(const QString &sql, db::DataSet &query, const db::Params &params = {});
    void FillCombo(const QString &sql, QComboBox *combo, const db::Params &params = {});
    bool HasRight(const QString &rightCode);

    // ---- numbering and the category tree (errors reach the caller) ---------------------------
    QString NextDocNumber(const QString &sql, const QString &prefix, int digits = 3,
                          const db::Params &params = {});
    QString NextPlainCode(const QString &sql, int digits, const db::Params &params = {});
    void LoadTree(QTreeWidget *tree, const QString &rootCaption, const QString &flag);
    static tNodeData NodeData(const QTreeWidgetItem *node);
    // Stores a node's data where NodeData reads it (the category editor's new and renamed nodes).
    static void SetNodeData(QTreeWidgetItem *node, const tNodeData &data);
    static QString TreePath(const QTreeWidgetItem *node, int mode);
    QString NextTreeCode(const QString &code, const QString &flag, int mode);

    // ---- stock, cost and last prices (errors reach the caller) -------------------------------
    double StockQty(const QString &depot, const QString &goodCode,
                    const QString &excludeDocCode = QString());
    double CostPrice(const QString &depot, const QString &goodCode,
                     const QString &excludeDocCode = QString());
    double LastPrice(const QString &goodCode, const QString &partnerName, int docFlag);
    double LastOrderPrice(const QString &goodCode, const QString &partnerName, int docFlag);

    // ---- backup --------------------------------------------------------------------------------
    void DailyBackup();
    // Compacts the connected database in place (closes and reopens the connection).
    bool CompactDatabase();

private:
    std::unique_ptr<db::Connection> conn_;
    bool connectOk_ = false;
};

// The one data module of the process.
extern TdmData *dmData;

// Counter step of the numbering services: the digits after "1"+tail, plus one. A tail of nines
// that would wrap to zeros throws db::DbError instead of handing out a number that exists.
QString NextCounter(const QString &tail);
