#pragma once

#include "ReportTest.h"

#include "core/DataModule.h"
#include "platform/report/Report.h"

#include <QFileDialog>
#include <QFileInfo>

#include <functional>

// Purchase, sales and processing documents of one line each, invoice and settlement lines that
// name them, and reading the shown result back.
class TradeStatsTest : public ReportTest {
protected:
    void SetUp() override {
        ReportTest::SetUp();
        db::exec("delete from depotD");
        db::exec("delete from DepotM");
        db::exec("insert into t_goods(F_Code,F_Name,F_Type,F_Unit,F_Flag) values"
                 "('G0011','长螺栓','\\紧固件\\螺栓','个',0)");
        db::exec("insert into t_employee(F_Code,F_Name,F_Flag) values('E02','李四',0)");
    }

    // One line of goods; quantity and money entered positive, the line price money / quantity.
    void doc(const QString &code, int flag, const QString &day, const QString &client,
             const QString &emp, double qty, double money, const QString &goods = "G001",
             const QString &depot = "总仓") {
        header(code, flag, flag > 0 ? 1 : -1, day, depot, client);
        db::exec(
            "update DepotM set F_EmpName = :e, F_OldCode = :o where F_Code = :c",
            {{"e", emp.isNull() ? QVariant() : QVariant(emp)}, {"o", "P" + code}, {"c", code}});
        line(code, goods, qty, money, 0, 0, {}, qty != 0 ? money / qty : 0);
    }
    // An invoice line or a payment or receipt line naming a document (NULL: naming none).
    void invoiced(const QVariant &code, double money = 1) {
        db::exec("insert into KPdepotD (F_code, F_CGDcode, F_totalprice) values ('KP1', :c, :m)",
                 {{"c", code}, {"m", money}});
    }
    void paid(const QVariant &code, double money = 1) {
        db::exec("insert into cashPayD (F_Code, F_CGDCode, F_TotalPrice) values ('SK1', :c, :m)",
                 {{"c", code}, {"m", money}});
    }

    QStringList texts(const QString &field, db::DataSet *q = nullptr) {
        QStringList out;
        q = q ? q : result();
        for (int i = 0; q->active() && i < q->recordCount(); ++i)
            out << q->valueAt(i, field).toString();
        return out;
    }
    bool red(int row, const QString &gridName = "DBGridEh1") {
        auto *g = w<grid::DataGrid>(gridName);
        return g->model()->index(row, 0).data(Qt::ForegroundRole).value<QColor>() ==
               QColor(Qt::red);
    }
    void setText(const QString &control, const QString &text) {
        if (auto *combo = form->findChild<QComboBox *>(control))
            combo->setEditText(text);
        else
            w<QLineEdit>(control)->setText(text);
    }
    void radio(const QString &group, int item) {
        w<QRadioButton>(group + QString::number(item))->click();
    }

    // Prints the shown result with the window's template from the sources and answers the
    // preview; the texts of the first page.
    QStringList printedTexts(const QString &templateFile) {
        EXPECT_TRUE(installTemplates({templateFile})) << templateFile.toStdString();
        prompts.answerDialog([](QDialog *) { return int(QDialog::Rejected); });
        click("tbPrint");
        const report::Report &r = TdmData::frxReport1();
        EXPECT_TRUE(r.pages().warnings.isEmpty()) << r.pages().warnings.join("\n").toStdString();
        return r.pages().count() ? r.pages().pages[0].texts() : QStringList();
    }
    // The file name the export proposes (the dialog is cancelled).
    QString proposedExport() {
        QString proposed;
        prompts.answerDialog([&](QDialog *d) {
            if (auto *fd = qobject_cast<QFileDialog *>(d))
                proposed = QFileInfo(fd->selectedFiles().value(0)).completeBaseName();
            return int(QDialog::Rejected);
        });
        click("tbExport");
        return proposed;
    }

    struct Window {
        std::function<TReportForm *()> open;
        QString templateName, caption;
        QString exportName = QString(); // empty: the caption
    };
    // For each window, with the price right and without: its caption, the template it prints
    // (with "1" without the right) showing the money or not, the grid with or without money
    // columns, and the export named after the caption.
    void expectTemplatesAndExport(const std::vector<Window> &windows, const QString &money) {
        for (bool right : {true, false}) {
            if (!right)
                dropPriceRight();
            for (const Window &c : windows) {
                TReportForm *f = c.open();
                EXPECT_EQ(f->windowTitle(), c.caption);
                run();
                const QString name = c.templateName + (right ? "" : "1");
                EXPECT_EQ(f->templateFile(), name);
                const QStringList printed = printedTexts(name);
                EXPECT_TRUE(printed.contains(c.caption)) << name.toStdString();
                EXPECT_EQ(printed.contains(money), right) << name.toStdString();
                EXPECT_EQ(visibleFields().join(',').contains("rice", Qt::CaseInsensitive), right)
                    << name.toStdString();
                EXPECT_EQ(proposedExport(), c.exportName.isEmpty() ? c.caption : c.exportName);
            }
        }
    }
};
