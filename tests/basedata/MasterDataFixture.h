/*
 * Puts goods and partners straight into the tables and drives one window at a time by the object
 * names of its buttons, list and labels. A test adds its rows, keeps the window it opens in the
 * window member, and reaches its parts through child. The answer to a modal dialog has to be
 * queued before the click that opens it.
 */
#pragma once

#include "../core/CoreFixture.h"

#include "core/NumberBox.h"
#include "platform/db/DataSet.h"
#include "platform/grid/DataGrid.h"

#include <QDialog>
#include <QLabel>
#include <QPointer>
#include <QToolButton>
#include <QWidget>

#include <functional>

// The master-data windows on a fresh database: rows of goods and partners, a window shown as the
// main menu would show it, its buttons and status panels by name.
class MasterDataTest : public CoreTest {
protected:
    void TearDown() override {
        // QPointer turns null when its widget is deleted, so a window already gone does no harm
        // here. A living one goes before the base fixture takes down what it set up.
        delete window.data();
        CoreTest::TearDown();
    }

    static void addGoods(const QString &code, const QString &name, const db::Params &more = {}) {
        QStringList cols{"F_Code", "F_Name"}, binds{":F_Code", ":F_Name"};
        db::Params p{{"F_Code", code}, {"F_Name", name}};
        // Each extra field serves as column and as bind name: F_Depot adds F_Depot to the columns
        // and :F_Depot to the values. It enters the statement text as it is, so it must be a
        // column of the table.
        for (const auto &[field, value] : more) {
            cols << field;
            binds << ":" + field;
            p.push_back({field, value});
        }
        db::exec(QString("insert into t_goods(%1) values(%2)").arg(cols.join(','), binds.join(',')),
                 p);
    }
    static void addPartner(int kind, const QString &code, const QString &name,
                           const db::Params &more = {}) {
        QStringList cols{"F_operFlag", "F_Code", "F_Name"}, binds{":K", ":C", ":N"};
        db::Params p{{"K", kind}, {"C", code}, {"N", name}};
        for (const auto &[field, value] : more) {
            cols << field;
            binds << ":" + field;
            p.push_back({field, value});
        }
        db::exec(
            QString("insert into t_client(%1) values(%2)").arg(cols.join(','), binds.join(',')), p);
    }
    static QString scalarText(const QString &sql, const db::Params &p = {}) {
        return db::scalar(sql, p).toString();
    }
    static int count(const QString &sql, const db::Params &p = {}) {
        return db::scalar(sql, p).toInt();
    }

    template <class T> T *child(const char *name) const {
        // Null when no child has both this name and this type; click and statusPanel use the
        // result at once, so both must match.
        return window->findChild<T *>(QString::fromLatin1(name));
    }
    void click(const char *button) const { child<QToolButton>(button)->click(); }
    grid::DataGrid *grid() const { return child<grid::DataGrid>("DBGridEh1"); }
    db::DataSet *rows() const { return child<db::DataSet>("QryTable"); }
    // The codes of the list in its order.
    QStringList listedCodes() const {
        QStringList codes;
        db::DataSet *q = rows();
        for (int i = 0; i < q->recordCount(); ++i)
            codes << q->valueAt(i, "F_Code").toString();
        return codes;
    }
    QString statusPanel(int i) const {
        return child<QLabel>(QString("StatusPanel%1").arg(i).toLatin1().constData())->text();
    }
    // Answers the next modal dialog with a function of the dialog's own type.
    template <class D> void answerWith(std::function<void(D &)> act) {
        prompts.answerDialog([act](QDialog *dialog) {
            // The cast is unchecked, so D must be the class of the dialog that opens.
            act(*static_cast<D *>(dialog));
            return dialog->result();
        });
    }

    QPointer<QWidget> window;
};
