#pragma once

#include "support/TestDb.h"

#include "core/DataModule.h"
#include "core/Session.h"
#include "platform/db/DataSet.h"
#include "platform/db/Statement.h"
#include "platform/grid/DataGrid.h"

#include <QAction>
#include <QComboBox>
#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QTest>
#include <QToolButton>

#include <memory>

// A fresh database with two depots, a supplier, an employee and three goods, the data module,
// and a session of the built-in operator "000" with every right.
class TradeTest : public DbTest {
protected:
    void SetUp() override {
        DbTest::SetUp();
        session() = Session();
        Session &s = session();
        s.ProgramFolder = dataFolder();
        s.CurOperatorCode = "000";
        s.CurOperName = "系统管理员";
        s.CanNew = s.CanEdit = s.CanDelete = s.CanCheck = s.CanSet = true;
        s.CanSeePrices = true;
        s.DepotNameFilter.clear();
        s.DepotFilter.clear();
        s.PriceRecallMode = pmDefaultPrice;
        s.AllowNegativeStock = false;
        s.CostMode = cmMovingAverage;
        s.QtyFormat = "0.##";
        s.BarcodeInput = false;
        s.CompanyName = "华东五金贸易有限公司";
        BuildDisplayFormats();
        module = std::make_unique<TdmData>();
        module->connectTo(dataFolder());
        db::exec("insert into T_depot(F_code,F_name,F_flag) values('001','总仓',0),"
                 "('002','分仓',0)");
        db::exec("insert into t_client(F_Code,F_Name,F_Type,F_LinkMan,F_Phone,F_useFlag,"
                 "F_operFlag) values('S001','宏达五金厂','供应商','李明','0571-8888',0,0),"
                 "('S002','永信标准件','供应商','王芳','0571-6666',0,0)");
        db::exec("insert into t_employee(F_Code,F_Name,F_Flag) values('E01','张三',0)");
        db::exec("insert into t_goods(F_Code,F_Name,F_Type,F_Spec,F_Unit,F_Barcode,"
                 "F_EnterPrice,F_SalePrice,F_Address,F_Flag) values"
                 "('G001','六角螺栓','\\紧固件','M6×30','个','6901001',2.5,3.5,'温州',0),"
                 "('G002','平垫圈','\\紧固件','Φ6','个','6901002',0.2,0.35,'宁波',0),"
                 "('G003','停用货品','','','件','6901003',9,9,'',1)");
    }
    void TearDown() override {
        module.reset();
        session() = Session();
        DbTest::TearDown();
    }

    static QString today() { return QDate::currentDate().toString("yyyy-MM-dd"); }
    // Today's n-th number of a prefix; todayNumber: of the purchase receipt.
    static QString numberOf(const QString &prefix, int n) {
        return prefix + QDate::currentDate().toString("yyyyMMdd") +
               QString("%1").arg(n, 3, 10, QChar('0'));
    }
    static QString todayNumber(int n) { return numberOf("CGD", n); }
    // One field of every row of a data set, in its order.
    static QStringList column(db::DataSet *set, const QString &field) {
        QStringList out;
        for (int i = 0; i < set->recordCount(); ++i)
            out << set->valueAt(i, field).toString();
        return out;
    }
    static int count(const QString &sql, const db::Params &p = {}) {
        return db::scalar(sql, p).toInt();
    }

    // The data module's connection: the one every window and service uses.
    db::Connection &connection() { return module->ADOcnn(); }

    std::unique_ptr<TdmData> module;
};
