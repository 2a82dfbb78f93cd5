/*
 * Fills the database with a known history and gives the query tests a short way to open a window,
 * set its controls, run it and read the result. SetUp adds its rows on top of those of the base
 * fixture, and the helpers then work on the window opened last. A case table stores its control
 * settings as functions, which checkFilters applies to a newly opened window before it collects
 * the listed numbers. Tests expect exact sets and counts, so each added row has to be weighed
 * against them.
 */
#pragma once

// A small history of every kind of document the query windows list: stock documents of the
// trade and inventory kinds (and one of an unknown kind without depot), purchase and sales
// orders, payments, receipts and invoices, of which some settle part of a stock document.
#include "OpenAtDocumentFixture.h"

#include "reports/FrmInDanjuDeptCX.h"
#include "reports/OrderQueries.h"
#include "reports/SettlementQueries.h"
#include "reports/TradeDocumentQueries.h"

#include <QButtonGroup>
#include <QFocusEvent>

#include <functional>
#include <set>

class DocumentQueryTest : public OpenAtDocumentTest {
protected:
    void SetUp() override {
        OpenAtDocumentTest::SetUp();
        db::exec("insert into t_client(F_Code,F_Name,F_Type,F_useFlag,F_operFlag) values"
                 "('C001','华联商场','客户',0,1)");
        // Beside the base's CGD20240105001 (audited, O'Brien-1), CGD20240210001 (分仓, " A1")
        // and XSD20240211001 ("A2").
        addDocument("CTD20240212001", -1, -1, "2024-02-12", "总仓", "宏达五金厂", "", "R1", 2, 0,
                    {{"G002", 2}});
        // The two numbers after the code are the kind and the stock direction. A sales return has
        // kind 2 and direction 1, since the goods come back in, while the purchase return above
        // has -1 for both.
        addDocument("XTD20240213001", 2, 1, "2024-02-13", "总仓", "华联商场", "张三", "A3", 3, 0,
                    {{"G001", 3}});
        addDocument("SCD20240214001", 3, 1, "2024-02-14", "总仓", "一车间", "", "", 1, 0, {});
        // Together with CGD20240210001 this is one of the two stock documents in 分仓, which the
        // tests of own depots expect to vanish for an operator of 总仓.
        addDocument("LCD20240215001", -3, -1, "2024-02-15", "分仓", "二车间", "", "", 1, 0, {});
        // For this kind the place of the partner holds a second depot, 分仓; the document still
        // counts as one of 总仓.
        addDocument("DBD20240216001", 10, 1, "2024-02-16", "总仓", "分仓", "", "", 1, 0, {});
        addDocument("PDD20240217001", 11, 1, "2024-02-17", "总仓", "", "", "", 1, 0, {});
        addDocument("WCD20240218001", -8, -1, "2024-02-18", "总仓", "宏达五金厂", "", "", 1, 0, {});
        addDocument("DRD20240219001", 9, 1, "2024-02-19", "总仓", "华联商场", "", "", 1, 0, {});
        // Without a depot, so it stays visible to an operator restricted to certain depots.
        addDocument("QTD20240220001", 7, 1, "2024-02-20", "", "", "", "", 1, 0, {});
        // The stored missing entry date shows blank in the trade queries.
        db::exec("update DepotM set F_Date = '1900-08-14' where F_Code = 'CGD20240210001'");

        // Purchase and sales orders share the table and differ in F_Flag, 1 and -2. The third
        // purchase order has no depot, and only the first order is audited, so each filter has
        // something to leave out.
        db::exec("insert into ddDepotM(F_Code,F_Flag,F_OperFlag,F_MakeDate,F_Date,F_Depot,"
                 "F_Client,F_EmpName,F_OldCode,F_CheckFlag,F_Amount,F_TotalPrice) values"
                 "('CDD20240105001',1,1,'2024-01-05','2024-01-05','总仓','宏达五金厂','张三',"
                 "'P1',1,10,100),"
                 "('CDD20240210001',1,1,'2024-02-10','2024-02-10','分仓','永信标准件','','P2',0,"
                 "5,10),"
                 "('CDD20240301001',1,1,'2024-03-01','2024-03-01','','宏达五金厂','','P3',0,1,1),"
                 "('XDD20240211001',-2,-1,'2024-02-11','2024-02-11','总仓','华联商场','张三',"
                 "'S1',0,4,40)");
        // CDD20240301001 gets no line on purpose, as the case of an order that goods filters
        // cannot find.
        db::exec("insert into ddDepotD(F_Code,F_GoodCode,F_GoodName,F_Type,F_Amount) values"
                 "('CDD20240105001','G001','六角螺栓','\\紧固件',10),"
                 "('CDD20240210001','G002','平垫圈','\\紧固件',5),"
                 "('XDD20240211001','G001','六角螺栓','\\紧固件',4)");

        // Payments carry -1 and receipts 1 in the same table, so each window has rows of the other
        // kind to leave out.
        db::exec("insert into cashPayM(F_Code,F_Flag,F_OperFlag,F_MakeDate,F_Date,F_Client,"
                 "F_Account,F_PayMode,F_ItemName,F_EmpName,F_OldCode,F_Mem,F_CheckFlag,"
                 "F_TotalPrice,F_SKprice) values"
                 "('FKD20240110001',-1,-1,'2024-01-10','1900-08-14','宏达五金厂','现金','现金',"
                 "'货款','张三','F-1','首付',1,30,30),"
                 "('FKD20240212001',-1,-1,'2024-02-12','2024-02-12','永信标准件','工行','支票',"
                 "'预付','','F-2','',0,5,5),"
                 "('SKD20240215001',1,1,'2024-02-15','2024-02-15','华联商场','现金','现金','货款',"
                 "'张三','S-1','',0,10,10)");
        // Part of the first receipt is paid; a line without settled number names nothing.
        db::exec("insert into cashPayD(F_Code,F_CGDCode,F_TotalPrice) values"
                 "('FKD20240110001','CGD20240105001',30),('FKD20240212001',NULL,5),"
                 "('SKD20240215001','XSD20240211001',10)");

        // Purchase invoices have F_flag -1 and the sales invoice 1. The supplier's name and the
        // invoice name differ, 宏达五金厂 and 宏达公司, so a filter on one can be told from a filter on the
        // other.
        db::exec("insert into KPdepotM(F_code,F_flag,F_MakeDate,F_date,F_cltName,F_KPtype,"
                 "F_KPcode,F_KPname,F_KPemp,F_memo1,F_checkFlag,F_totalprice,F_KPprice) values"
                 "('CKP20240120001',-1,'2024-01-20','2024-01-20','宏达五金厂','增值税',"
                 "'NO.8801','宏达公司','张三','一月',1,50,50),"
                 "('CKP20240220001',-1,'2024-02-20','2024-02-20','永信标准件','普通','NO.8802',"
                 "'永信','','',0,20,20),"
                 "('XKP20240221001',1,'2024-02-21','2024-02-21','华联商场','普通','NO.9901',"
                 "'华联','张三','',0,40,40)");
        // The lines link invoices to stock documents. CKP20240220001 has one line naming a
        // purchase return and one naming nothing, and must still be found by the number it does
        // name.
        db::exec("insert into KPdepotD(F_code,F_CGDcode,F_totalprice) values"
                 "('CKP20240120001','CGD20240105001',50),('CKP20240220001','CTD20240212001',20),"
                 "('CKP20240220001',NULL,0),('XKP20240221001','XSD20240211001',40)");
    }
    // The window goes first, while what the base fixture set up still exists. If no window is
    // open, deleting null does nothing.
    void TearDown() override {
        delete form.data();
        OpenAtDocumentTest::TearDown();
    }

    // The window opened with every date and the shown numbers after a run.
    template <class Form> Form *openAllDates() {
        Form *f = open<Form>();
        // The pickers are looked up in the current form, so the window must be open already.
        // Unticked, they put no limit on the dates.
        for (const char *picker : {"dtpFromDate", "dtpToDate"})
            w<TCheckDatePicker>(picker)->setChecked(false);
        return f;
    }
    // Runs the query each time it is called. Being a set, the answer says nothing about the order
    // of the rows or about a document listed twice.
    std::set<QString> codes() {
        run();
        std::set<QString> out;
        db::DataSet *q = result();
        for (int i = 0; i < q->recordCount(); ++i)
            out.insert(q->valueAt(i, "F_Code").toString());
        return out;
    }

public: // the helpers are also used by the tables of cases
    // Serves line edits and combo boxes alike; a control of another type is left as it is, without
    // a failure.
    void setText(const QString &control, const QString &text) {
        QWidget *c = w(control);
        if (auto *edit = qobject_cast<QLineEdit *>(c))
            edit->setText(text);
        else if (auto *combo = qobject_cast<QComboBox *>(c))
            combo->setEditText(text);
    }
    // A combo box takes the number as its index. Otherwise the number is appended to the name, so
    // "rgKP" and 2 click the button rgKP2; a click, unlike setting the state, also sends the
    // clicked signal.
    void setItem(const QString &control, int item) {
        if (auto *combo = form->findChild<QComboBox *>(control))
            combo->setCurrentIndex(item);
        else
            w<QRadioButton>(control + QString::number(item))->click();
    }

protected:
    // The text a cell of the result shows.
    QString shownText(const QString &code, const QString &field) {
        db::DataSet *q = result();
        for (int i = 0; i < q->recordCount(); ++i)
            if (q->valueAt(i, "F_Code").toString() == code)
                return q->displayTextAt(i, q->fieldIndex(field));
        // Differs from the empty text of a blank cell, so a missing document cannot pass for a
        // blank date.
        return "<none>";
    }
    // Sends the event straight to the control, so its handler has run on return and the test
    // window need not have the real focus.
    void focus(const QString &control) {
        QFocusEvent in(QEvent::FocusIn);
        QApplication::sendEvent(w(control), &in);
    }
    QStringList items(const QString &control) {
        QStringList out;
        auto *combo = w<QComboBox>(control);
        for (int i = 0; i < combo->count(); ++i)
            out << combo->itemText(i);
        return out;
    }

    // A control setting and the documents listed with it.
    struct FilterCase {
        const char *what;
        std::function<void(DocumentQueryTest &)> set;
        std::set<QString> expected;
    };
    // Each case opens the window anew, so a setting from one case cannot reach the next, and
    // unticks the dates before the case's own setting is applied.
    template <class Form> void checkFilters(const std::vector<FilterCase> &cases) {
        for (const FilterCase &c : cases) {
            SCOPED_TRACE(c.what);
            openAllDates<Form>();
            c.set(*this);
            EXPECT_EQ(codes(), c.expected);
        }
    }
    // The name and the value are captured by copy, because the returned function runs later, when
    // the arguments it was made from are gone.
    static auto text(const QString &control, const QString &value) {
        return [control, value](DocumentQueryTest &t) { t.setText(control, value); };
    }
    static auto item(const QString &control, int i) {
        return [control, i](DocumentQueryTest &t) { t.setItem(control, i); };
    }
};
