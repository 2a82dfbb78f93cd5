#include "platform/db/Connection.h"
#include "platform/db/DataSet.h"
#include "platform/db/Statement.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QSignalSpy>
#include <QTemporaryDir>

namespace {

// A small table of its own, so the data layer is tested apart from the shipped schema.
class DataSetTest : public ::testing::Test {
protected:
    void SetUp() override {
        conn.open(dir.path() + "/t.db", "pw", true);
        db::Connection::setCurrent(&conn);
        conn.execScript("CREATE TABLE lines (F_ID INTEGER PRIMARY KEY AUTOINCREMENT,"
                        " F_Code TEXT COLLATE NOCASE, F_Amount REAL, F_Price CURRENCY REAL,"
                        " F_Total CURRENCY REAL, F_Flag BOOLEAN INTEGER, F_Date DATE TEXT)");
        conn.execScript("INSERT INTO lines (F_Code, F_Amount, F_Price) VALUES"
                        " ('A', 1, 2.5), ('B', 2, 3), ('C', 3, 4)");
    }
    void TearDown() override { db::Connection::setCurrent(nullptr); }

    QStringList codesInTable() {
        QStringList out;
        db::Statement st("SELECT F_Code FROM lines ORDER BY F_ID");
        while (st.next())
            out << st.value(0).toString();
        return out;
    }
    qint64 count() { return db::scalar("SELECT count(*) FROM lines").toLongLong(); }

    QTemporaryDir dir;
    db::Connection conn;
};

TEST_F(DataSetTest, FieldTypesComeFromDeclaredColumnTypes) {
    db::DataSet ds;
    ds.open("SELECT F_ID, F_Code, F_Amount, F_Price, F_Flag, F_Date, F_Amount * 2 AS twice "
            "FROM lines");
    EXPECT_EQ(ds.field(0).type, db::FieldType::AutoInc);
    EXPECT_EQ(ds.field(1).type, db::FieldType::Text);
    EXPECT_EQ(ds.field(2).type, db::FieldType::Double);
    EXPECT_EQ(ds.field(3).type, db::FieldType::Currency);
    EXPECT_EQ(ds.field(4).type, db::FieldType::Boolean);
    EXPECT_EQ(ds.field(5).type, db::FieldType::Date);
    EXPECT_EQ(ds.field(6).type, db::FieldType::Double);
    EXPECT_EQ(ds.fieldIndex("f_code"), 1);
    EXPECT_EQ(ds.asString("F_CODE"), "A");
}

TEST_F(DataSetTest, BatchOfEditsAppendsAndDeletesIsWrittenInOneTransaction) {
    db::DataSet ds;
    ds.setTableName("lines");
    ds.setBatchMode(true);
    ds.open("SELECT * FROM lines ORDER BY F_ID");
    ds.first();
    ds.setValue("F_Code", "A2"); // edit
    ds.next();
    ds.remove(); // delete B
    ds.append();
    ds.setValue("F_Code", "D");
    ds.setValue("F_Amount", 4);
    ds.post();
    EXPECT_EQ(codesInTable(), QStringList({"A", "B", "C"})) << "nothing written before apply";
    EXPECT_TRUE(ds.hasPendingUpdates());

    {
        db::Transaction t(conn);
        ds.applyUpdates();
        t.commit();
    }
    EXPECT_EQ(codesInTable(), QStringList({"A2", "C", "D"}));
    EXPECT_FALSE(ds.hasPendingUpdates());
    ds.last();
    EXPECT_GT(ds.asInt("F_ID"), 3) << "the new row learns its key";
}

TEST_F(DataSetTest, RolledBackTransactionKeepsTheCacheAndARetryWritesOnce) {
    db::DataSet ds;
    ds.setTableName("lines");
    ds.setBatchMode(true);
    ds.open("SELECT * FROM lines ORDER BY F_ID");
    ds.append();
    ds.setValue("F_Code", "N1");
    ds.append();
    ds.setValue("F_Code", "N2");
    ds.post();
    ds.first();
    ds.setValue("F_Amount", 10);
    ds.post();

    conn.failNextStatementContaining("UPDATE lines");
    try {
        db::Transaction t(conn);
        ds.applyUpdates();
        t.commit();
        FAIL() << "the injected failure should stop the save";
    } catch (const db::DbError &) {
    }
    EXPECT_EQ(count(), 3);
    EXPECT_TRUE(ds.hasPendingUpdates());

    // A failure after the lines were written, when the transaction rolls back.
    try {
        db::Transaction t(conn);
        ds.applyUpdates();
        throw db::DbError("header insert failed");
    } catch (const db::DbError &) {
    }
    EXPECT_EQ(count(), 3);
    EXPECT_TRUE(ds.hasPendingUpdates());

    {
        db::Transaction t(conn);
        ds.applyUpdates();
        t.commit();
    }
    EXPECT_EQ(codesInTable(), QStringList({"A", "B", "C", "N1", "N2"}));
    EXPECT_EQ(db::scalar("SELECT F_Amount FROM lines WHERE F_Code = 'A'").toDouble(), 10.0);
    ds.applyUpdates();
    EXPECT_EQ(count(), 5) << "a second apply writes nothing again";
}

TEST_F(DataSetTest, SecondApplyInOneTransactionWritesEveryChangeOnce) {
    db::DataSet ds;
    ds.setTableName("lines");
    ds.setBatchMode(true);
    ds.open("SELECT * FROM lines ORDER BY F_ID");
    {
        db::Transaction t(conn);
        ds.append();
        ds.setValue("F_Code", "N");
        ds.first();
        ds.setValue("F_Amount", 5);
        ds.post();
        ds.applyUpdates();
        // Changes between two applies of one save: edit a row just inserted, edit and delete
        // rows written by the first apply, add another.
        ds.last();
        ds.setValue("F_Amount", 7);
        ds.first();
        ds.setValue("F_Amount", 6);
        ds.next();
        ds.remove(); // B
        ds.append();
        ds.setValue("F_Code", "M");
        ds.post();
        ds.applyUpdates();
        t.commit();
    }
    EXPECT_EQ(codesInTable(), QStringList({"A", "C", "N", "M"}));
    EXPECT_EQ(db::scalar("SELECT F_Amount FROM lines WHERE F_Code = 'A'").toDouble(), 6.0);
    EXPECT_EQ(db::scalar("SELECT F_Amount FROM lines WHERE F_Code = 'N'").toDouble(), 7.0);
    EXPECT_FALSE(ds.hasPendingUpdates());

    // Removing a row that an earlier apply of the same transaction inserted deletes it again.
    {
        db::Transaction t(conn);
        ds.append();
        ds.setValue("F_Code", "X");
        ds.post();
        ds.applyUpdates();
        ds.remove();
        ds.applyUpdates();
        t.commit();
    }
    EXPECT_EQ(codesInTable(), QStringList({"A", "C", "N", "M"}));

    // Both applies of a transaction that rolls back are pending again, and a retry writes each
    // change once.
    try {
        db::Transaction t(conn);
        ds.append();
        ds.setValue("F_Code", "Y");
        ds.post();
        ds.applyUpdates();
        ds.setValue("F_Amount", 3);
        ds.post();
        ds.first();
        ds.remove(); // A
        ds.applyUpdates();
        throw db::DbError("header failed");
    } catch (const db::DbError &) {
    }
    EXPECT_EQ(codesInTable(), QStringList({"A", "C", "N", "M"}));
    ds.applyUpdates();
    EXPECT_EQ(codesInTable(), QStringList({"C", "N", "M", "Y"}));
    EXPECT_EQ(db::scalar("SELECT F_Amount FROM lines WHERE F_Code = 'Y'").toDouble(), 3.0);
}

TEST_F(DataSetTest, RolledBackSavepointMakesItsWritesPendingAgain) {
    db::DataSet outer, inner;
    for (db::DataSet *ds : {&outer, &inner}) {
        ds->setTableName("lines");
        ds->setBatchMode(true);
        ds->open("SELECT * FROM lines ORDER BY F_ID");
    }
    outer.appendRecord({{"F_Code", "O"}});
    inner.appendRecord({{"F_Code", "I"}});
    inner.first();
    inner.setValue("F_Amount", 9);
    inner.next();
    inner.remove(); // B
    {
        db::Transaction t(conn);
        outer.applyUpdates();
        try {
            db::Transaction sp(conn);
            inner.applyUpdates();
            throw db::DbError("step failed");
        } catch (const db::DbError &) {
        }
        EXPECT_TRUE(inner.hasPendingUpdates());
        EXPECT_FALSE(outer.hasPendingUpdates());
        t.commit();
    }
    EXPECT_EQ(codesInTable(), QStringList({"A", "B", "C", "O"}));
    EXPECT_FALSE(outer.hasPendingUpdates());
    ASSERT_TRUE(inner.hasPendingUpdates()) << "the rolled-back savepoint wrote nothing";
    inner.last();
    EXPECT_TRUE(inner.isNull("F_ID")) << "the key from the undone insert is void";

    inner.applyUpdates();
    EXPECT_EQ(codesInTable(), QStringList({"A", "C", "O", "I"}));
    EXPECT_EQ(db::scalar("SELECT F_Amount FROM lines WHERE F_Code = 'A'").toDouble(), 9.0);

    // A savepoint that is released belongs to the transaction around it: its rollback undoes it.
    inner.appendRecord({{"F_Code", "J"}});
    try {
        db::Transaction t(conn);
        {
            db::Transaction sp(conn);
            inner.applyUpdates();
            sp.commit();
        }
        throw db::DbError("later step failed");
    } catch (const db::DbError &) {
    }
    EXPECT_TRUE(inner.hasPendingUpdates());
    inner.applyUpdates();
    EXPECT_EQ(codesInTable(), QStringList({"A", "C", "O", "I", "J"}));
}

TEST_F(DataSetTest, FieldChangeFiresOnEveryAssignmentInOrder) {
    db::DataSet ds;
    ds.open("SELECT * FROM lines");
    QStringList seen;
    ds.onFieldChange = [&](db::DataSet &d, const QString &f) {
        seen << f;
        // A rule that assigns another field fires that field's event inside this one.
        if (f == "F_Amount")
            d.setValue("F_Total", d.asFloat("F_Amount") * d.asFloat("F_Price"));
    };
    ds.append();
    ds.setValue("F_Price", 2.5);
    ds.setValue("F_Amount", 3);
    ds.setValue("F_Amount", 3);
    ds.setValue("F_Code", "X");
    EXPECT_EQ(seen,
              QStringList({"F_Price", "F_Amount", "F_Total", "F_Amount", "F_Total", "F_Code"}));
    EXPECT_EQ(ds.asFloat("F_Total"), 7.5);
}

TEST_F(DataSetTest, PostWritesAtOnceOutsideBatchModeAndCancelRestores) {
    db::DataSet ds;
    ds.setTableName("lines");
    ds.open("SELECT * FROM lines ORDER BY F_ID");
    ds.setValue("F_Code", "AA");
    ds.cancel();
    EXPECT_EQ(ds.asString("F_Code"), "A");
    ds.setValue("F_Code", "AA");
    ds.post();
    EXPECT_EQ(codesInTable().first(), "AA");
    ds.append();
    ds.setValue("F_Code", "Z");
    ds.cancel();
    EXPECT_EQ(ds.recordCount(), 3);
    ds.last();
    ds.remove();
    EXPECT_EQ(codesInTable(), QStringList({"AA", "B"}));
}

TEST_F(DataSetTest, MoneyIsRoundedToFourDecimalsHalfEven) {
    db::DataSet ds;
    ds.open("SELECT * FROM lines");
    ds.setValue("F_Price", 1.00005);
    EXPECT_DOUBLE_EQ(ds.asFloat("F_Price"), 1.0);
    ds.setValue("F_Price", 1.00015);
    EXPECT_DOUBLE_EQ(ds.asFloat("F_Price"), 1.0002);
    ds.setValue("F_Amount", "1,234.5");
    EXPECT_DOUBLE_EQ(ds.asFloat("F_Amount"), 1234.5);
    ds.setValue("F_Flag", 1);
    EXPECT_TRUE(ds.asBool("F_Flag"));
}

TEST_F(DataSetTest, CursorSortFilterAndLocate) {
    db::DataSet ds;
    ds.open("SELECT * FROM lines");
    ds.setSort("F_Amount DESC");
    ds.first();
    EXPECT_EQ(ds.asString("F_Code"), "C");
    EXPECT_TRUE(ds.bof());
    QStringList seen;
    for (ds.first(); !ds.eof(); ds.next())
        seen << ds.asString("F_Code");
    EXPECT_EQ(seen, QStringList({"C", "B", "A"}));
    const int code = ds.fieldIndex("F_Code");
    ds.setFilter([code](const db::DataSet &d, int row) {
        return d.storedValue(row, code).toString() != "B";
    });
    EXPECT_EQ(ds.recordCount(), 2);
    EXPECT_TRUE(ds.locate("F_Code", "a", true));
    EXPECT_EQ(ds.recNo(), 1);
    EXPECT_FALSE(ds.locate("F_Code", "B"));
    ds.clearFilter();
    EXPECT_EQ(ds.recordCount(), 3);
    auto copy = ds.clone();
    EXPECT_EQ(copy->recordCount(), 3);
}

TEST_F(DataSetTest, ModelNotificationsAndDisabledControls) {
    db::DataSet ds;
    ds.open("SELECT * FROM lines");
    QSignalSpy inserted(&ds, &db::DataSet::rowsInserted);
    QSignalSpy changed(&ds, &db::DataSet::rowChanged);
    QSignalSpy reset(&ds, &db::DataSet::resetDone);
    ds.append();
    ds.setValue("F_Code", "Q");
    EXPECT_EQ(inserted.count(), 1);
    EXPECT_GE(changed.count(), 1);
    ds.post();
    ds.disableControls();
    ds.append();
    ds.setValue("F_Code", "R");
    ds.post();
    EXPECT_EQ(inserted.count(), 1) << "nothing while disabled";
    ds.enableControls();
    EXPECT_EQ(reset.count(), 1);
}

// SQLite keeps whatever storage class a value came with, whatever its column declares; the data
// set hands out values of the field's type all the same, and a column without a declared type
// takes the type of its first value that is not null.
TEST_F(DataSetTest, ValuesAreReadIntoTheirFieldsTypes) {
    conn.execScript("CREATE TABLE mixed (F_ID INTEGER PRIMARY KEY, F_Text TEXT, F_Int INTEGER,"
                    " F_Real REAL, F_Money CURRENCY, F_Bool BOOLEAN, F_Date DATE,"
                    " F_Blob BLOB, F_Any)");
    // Typeless columns keep what they are given: the storage classes below stay as written.
    conn.execScript("INSERT INTO mixed VALUES"
                    " (1, 'b', 7, 2.5, 1.25, 1, '2024-01-31', x'00ff', NULL),"
                    " (2, 'b', 7, 3, 2, 0, '2024-01-31', NULL, NULL),"
                    " (3, 12, '8', '1,234.5', 1.00015, '否', '2024-02-01', NULL, 5),"
                    " (4, 1.5, 2.6, ' ', '3.5', 'x', NULL, NULL, 'w'),"
                    " (5, '', '', 'abc', 12345.5, 2, '', NULL, 6.5)");
    db::DataSet ds;
    ds.open("SELECT F_Text, F_Int, F_Real, F_Money, F_Bool, F_Date, F_Blob, F_Any,"
            " F_Real * 2 AS F_Twice FROM mixed ORDER BY F_ID");
    EXPECT_EQ(ds.field(7).type, db::FieldType::Integer) << "from its first value, in row 3";
    EXPECT_EQ(ds.field(8).type, db::FieldType::Double);
    const QVariant null;
    const std::vector<std::vector<QVariant>> expected = {
        {"b", 7LL, 2.5, 1.25, true, "2024-01-31", QByteArray("\x00\xff", 2), null, 5.0},
        {"b", 7LL, 3.0, 2.0, false, "2024-01-31", null, null, 6.0},
        {"12", 8LL, 1234.5, 1.0002, false, "2024-02-01", null, 5LL, 2.0},
        {"1.5", 3LL, null, 3.5, true, null, null, null, 0.0},
        {"", null, null, 12345.5, true, "", null, 7LL, 0.0},
    };
    ASSERT_EQ(ds.recordCount(), int(expected.size()));
    for (int row = 0; row < ds.recordCount(); ++row) {
        for (int col = 0; col < int(expected[size_t(row)].size()); ++col) {
            const QVariant want = expected[size_t(row)][size_t(col)];
            const QVariant got = ds.valueAt(row, col);
            const std::string where =
                "row " + std::to_string(row) + " column " + ds.field(col).name.toStdString();
            EXPECT_EQ(got.isValid(), want.isValid()) << where;
            if (!want.isValid())
                continue;
            EXPECT_EQ(got.typeId(), want.typeId()) << where;
            EXPECT_EQ(got, want) << where;
        }
    }
    // An empty text is an empty string, never taken for a NULL.
    EXPECT_FALSE(ds.valueAt(4, 0).toString().isNull());
    EXPECT_FALSE(ds.valueAt(4, 5).toString().isNull());
}

// Rows worked out by the caller become values of their fields' types as read values do (money
// half even to four decimals), a type given before wins, calculated fields follow empty, and the
// rows of the statement opened before are gone, the views told once.
TEST_F(DataSetTest, RowsWorkedOutByTheCallerAreTypedAsReadRows) {
    db::DataSet ds;
    ds.setFieldType("F_Twice", db::FieldType::Currency);
    ds.addCalculatedField("F_Note", db::FieldType::Text);
    ds.open("SELECT * FROM lines");
    QSignalSpy resets(&ds, &db::DataSet::resetDone);
    std::vector<db::Field> fields(3);
    fields[0].name = "F_Code";
    fields[1].name = "F_Money";
    fields[1].type = db::FieldType::Currency;
    fields[2].name = "F_Twice";
    fields[2].type = db::FieldType::Double;
    const std::vector<std::vector<QVariant>> given = {
        {12, 1.00015, 2.00005}, {QString("b"), QVariant(), 3}, {QVariant(), "1,234.5", 1.5}};
    size_t next = 0;
    ds.openRows(fields, [&](std::vector<QVariant> &values) {
        if (next == given.size())
            return false;
        values = given[next++];
        return true;
    });
    const QVariant null;
    const std::vector<std::vector<QVariant>> expected = {
        {"12", 1.0002, 2.0, null}, {"b", null, 3.0, null}, {null, 1234.5, 1.5, null}};
    ASSERT_EQ(ds.fieldCount(), 4);
    EXPECT_EQ(ds.field(3).name, "F_Note");
    ASSERT_EQ(ds.recordCount(), int(expected.size()));
    for (int row = 0; row < ds.recordCount(); ++row) {
        for (int col = 0; col < ds.fieldCount(); ++col) {
            const QVariant want = expected[size_t(row)][size_t(col)];
            const QVariant got = ds.valueAt(row, col);
            const std::string where =
                "row " + std::to_string(row) + " column " + ds.field(col).name.toStdString();
            EXPECT_EQ(got.isValid(), want.isValid()) << where;
            if (want.isValid()) {
                EXPECT_EQ(got.typeId(), want.typeId()) << where;
                EXPECT_EQ(got, want) << where;
            }
        }
    }
    EXPECT_GE(resets.count(), 1);
    EXPECT_EQ(ds.recNo(), 0);
    ds.setSort("F_Twice DESC");
    EXPECT_EQ(ds.valueAt(0, "F_Code").toString(), "b");
}

// Texts read are ordinary strings: decoded as QString::fromUtf8 decodes them (broken sequences
// included), ending in a 0, and still whole after the data set is gone, where changing one of them
// leaves the others as they were. Names repeat the row before in pairs; keys never do.
TEST_F(DataSetTest, TextsReadStayWholeAfterTheDataSetIsGone) {
    conn.execScript("CREATE TABLE texts (F_ID INTEGER PRIMARY KEY, F_Name TEXT)");
    const std::vector<QByteArray> special = {
        "\xe5\x95\x86\xe5\x93\x81 A-01", // Chinese
        "ab\xff"
        "cd",        // a byte that is no UTF-8
        "x\xe5\x95", // a sequence cut off at the end
        "\xef\xbb\xbf"
        "bom", // a byte order mark in front
        "ab\xef\xbb\xbf"
        "cd",                  // one after plain ASCII: kept as a character
        QByteArray(5000, 'L'), // longer than fits beside others
    };
    const int rows = 3000;
    const auto nameBytes = [&](int i) {
        return i % 500 < int(special.size()) ? special[size_t(i % 500)]
                                             : QByteArray("name ") + QByteArray::number(i / 2);
    };
    {
        db::Transaction t(conn);
        for (int i = 0; i < rows; ++i)
            db::exec("INSERT INTO texts (F_ID, F_Name) VALUES (:id, CAST(:b AS TEXT))",
                     {{"id", i}, {"b", nameBytes(i)}});
        t.commit();
    }
    std::vector<QString> names, keys;
    {
        db::DataSet ds;
        ds.open("SELECT F_Name, 'k' || F_ID AS F_Key FROM texts ORDER BY F_ID");
        ASSERT_EQ(ds.recordCount(), rows);
        for (int i = 0; i < ds.recordCount(); ++i) {
            names.push_back(ds.valueAt(i, 0).toString());
            keys.push_back(ds.valueAt(i, 1).toString());
        }
    }
    names[1].append(QStringLiteral("+")); // beside names[2] in memory
    names[rows - 1].append(QString(3000, 'z'));
    for (int i = 0; i < rows; ++i) {
        QString want = QString::fromUtf8(nameBytes(i));
        if (i == 1)
            want += QStringLiteral("+");
        if (i == rows - 1)
            want += QString(3000, 'z');
        ASSERT_EQ(names[size_t(i)], want) << "row " << i;
        ASSERT_EQ(names[size_t(i)].utf16()[names[size_t(i)].size()], u'\0') << "row " << i;
        ASSERT_EQ(keys[size_t(i)], QStringLiteral("k%1").arg(i)) << "row " << i;
    }
}

// A load in slices hands over its first rows at once and the rest between events, told to the
// views as rows added at the end; a filter set meanwhile holds for the rows still to come, a sort
// reads the rest first, and the read never outlives the data set.
TEST_F(DataSetTest, ALoadInSlicesShowsItsFirstRowsAndTheRestBetweenEvents) {
    const int rows = 5 * db::DataSet::FirstSliceRows;
    {
        db::Transaction t(conn);
        for (int i = 0; i < rows; ++i)
            db::exec("INSERT INTO lines (F_Code, F_Amount) VALUES (:c, :a)",
                     {{"c", QStringLiteral("N%1").arg(i, 4, 10, QChar('0'))}, {"a", i % 7}});
        t.commit();
    }
    const int all = rows + 3;
    db::DataSet ds;
    ds.setLoadInSlices(true);
    QSignalSpy added(&ds, &db::DataSet::rowsInserted);
    QSignalSpy finished(&ds, &db::DataSet::loadFinished);
    ds.open("SELECT F_Code, F_Amount FROM lines ORDER BY F_ID");
    EXPECT_TRUE(ds.loading());
    EXPECT_EQ(ds.recordCount(), db::DataSet::FirstSliceRows);
    EXPECT_EQ(ds.valueAt(0, 0).toString(), "A");
    ds.setFilter([](const db::DataSet &d, int row) { return d.storedValue(row, 1).toInt() != 3; });
    ASSERT_TRUE(finished.wait(5000));
    EXPECT_FALSE(ds.loading());
    EXPECT_GE(added.count(), 1);
    int threes = 0;
    for (int i = 0; i < rows; ++i)
        threes += i % 7 == 3;
    EXPECT_EQ(ds.recordCount(), all - threes - 1); // 'C' holds 3 too

    // A sort asked for while rows are still coming reads them first.
    ds.clearFilter();
    ds.open();
    ASSERT_TRUE(ds.loading());
    ds.setSort("F_Code DESC");
    EXPECT_FALSE(ds.loading());
    ASSERT_EQ(ds.recordCount(), all);
    EXPECT_EQ(ds.valueAt(0, 0).toString(), QStringLiteral("N%1").arg(rows - 1, 4, 10, QChar('0')));

    // next() past the rows read reads on, so a walk sees every row.
    ds.setSort(QString());
    ds.open();
    int walked = 0;
    for (ds.first(); !ds.eof(); ds.next())
        ++walked;
    EXPECT_EQ(walked, all);

    // Closed or reopened while loading: the rest is never read and no timer comes back to it.
    ds.open();
    ASSERT_TRUE(ds.loading());
    ds.close();
    EXPECT_FALSE(ds.loading());
    QCoreApplication::processEvents();
    EXPECT_FALSE(ds.active());
}

// Worked-out rows come in as a statement's do, under its columns and their types: the first
// slice at once, the rest between events, a text handed again as the row before's kept as the
// same value; what gives them lives until the load ends, and a close mid-load lets it go without
// asking for more.
TEST_F(DataSetTest, WorkedOutRowsLoadInSlicesAsAStatementsDo) {
    db::exec("CREATE TEMP TABLE workedOut (n INTEGER, t TEXT, d DATE)");
    const int rows = 3 * db::DataSet::FirstSliceRows + 7;
    const auto open = [&](db::DataSet &ds, std::weak_ptr<int> &alive) {
        auto next = std::make_shared<int>(0);
        alive = next;
        const QString same = QStringLiteral("同一单据");
        ds.openProduced(
            "SELECT n, t, d FROM workedOut", {},
            [next, same, rows](std::vector<QVariant> &v) {
                if (*next == rows)
                    return false;
                v[0] = qlonglong(*next);
                v[1] = *next % 3 == 0 ? QVariant() : QVariant(same);
                v[2] = QStringLiteral("2024-03-%1").arg(1 + *next / 100, 2, 10, QChar('0'));
                ++*next;
                return true;
            });
    };
    db::DataSet ds;
    ds.setLoadInSlices(true);
    QSignalSpy finished(&ds, &db::DataSet::loadFinished);
    std::weak_ptr<int> alive;
    open(ds, alive);
    EXPECT_TRUE(ds.loading());
    EXPECT_EQ(ds.recordCount(), db::DataSet::FirstSliceRows);
    ASSERT_TRUE(finished.wait(5000));
    EXPECT_FALSE(ds.loading());
    EXPECT_TRUE(alive.expired());
    ASSERT_EQ(ds.recordCount(), rows);
    EXPECT_EQ(ds.field(0).type, db::FieldType::Integer);
    EXPECT_EQ(ds.field(2).type, db::FieldType::Date);
    for (int i = 0; i < rows; ++i) {
        ASSERT_EQ(ds.valueAt(i, 0).toLongLong(), i);
        ASSERT_EQ(ds.valueAt(i, 1).isNull(), i % 3 == 0) << i;
        if (i % 3 != 0) {
            ASSERT_EQ(ds.valueAt(i, 1).toString(), QStringLiteral("同一单据")) << i;
        }
        ASSERT_EQ(ds.valueAt(i, 2).toString(),
                  QStringLiteral("2024-03-%1").arg(1 + i / 100, 2, 10, QChar('0')));
    }

    open(ds, alive);
    ASSERT_TRUE(ds.loading());
    ds.close();
    EXPECT_TRUE(alive.expired());
    QCoreApplication::processEvents();
    EXPECT_FALSE(ds.active());
}

// A write through the connection, a transaction or a close lets a load in progress read its
// rest first: the rows are those from before the write, and the write is not refused for a read
// still open. A slice due while a transaction is open waits for its end.
TEST_F(DataSetTest, AWriteFinishesALoadInProgressFirst) {
    {
        db::Transaction t(conn);
        for (int i = 0; i < 3 * db::DataSet::FirstSliceRows; ++i)
            db::exec("INSERT INTO lines (F_Code) VALUES ('x')");
        t.commit();
    }
    const qint64 before = count();
    auto loading = [&](db::DataSet &ds) {
        ds.setLoadInSlices(true);
        ds.open("SELECT * FROM lines");
        EXPECT_TRUE(ds.loading());
    };
    {
        db::DataSet ds;
        loading(ds);
        db::exec("INSERT INTO lines (F_Code) VALUES ('y')");
        EXPECT_FALSE(ds.loading());
        EXPECT_EQ(ds.recordCount(), before);
        EXPECT_EQ(count(), before + 1);
    }
    {
        db::DataSet ds;
        loading(ds);
        db::Transaction t(conn);
        EXPECT_FALSE(ds.loading());
        t.commit();
    }
    {
        db::DataSet ds;
        loading(ds);
        conn.close();
        EXPECT_FALSE(ds.loading());
        EXPECT_EQ(ds.recordCount(), before + 1);
    }
}

// An edit writes only the columns it changed, so a change another workstation made meanwhile to
// the other columns of the row survives; in batch mode too, and after a cancelled edit.
TEST_F(DataSetTest, AnEditWritesOnlyTheColumnsItChanged) {
    db::Connection other;
    other.open(dir.path() + "/t.db", "pw");
    for (const bool batch : {false, true}) {
        SCOPED_TRACE(batch ? "batch" : "at post");
        db::DataSet ds;
        ds.setTableName("lines");
        ds.setBatchMode(batch);
        ds.open("SELECT * FROM lines ORDER BY F_ID");
        db::exec("UPDATE lines SET F_Amount = 40 WHERE F_Code = 'A'", {}, other);
        ds.setValue("F_Code", "Q");
        ds.cancel();
        ds.setValue("F_Price", 9);
        ds.post();
        if (batch)
            ds.applyUpdates();
        EXPECT_EQ(db::scalar("SELECT F_Amount || '/' || F_Price FROM lines WHERE F_Code = 'A'")
                      .toString(),
                  "40.0/9.0");
        db::exec("UPDATE lines SET F_Amount = 1, F_Price = 2.5");
    }
}

// Pending changes taken back: modified rows get their values as read, deleted ones return, and
// a later edit of such a row writes only what it then changes.
TEST_F(DataSetTest, CancelledUpdatesRestoreTheRowsAsRead) {
    db::DataSet ds;
    ds.setTableName("lines");
    ds.setBatchMode(true);
    ds.open("SELECT * FROM lines ORDER BY F_ID");
    ds.setValue("F_Code", "A2");
    ds.post();
    ds.setValue("F_Code", "A3");
    ds.post();
    ds.next();
    ds.setValue("F_Amount", 20);
    ds.remove();
    ds.append();
    ds.setValue("F_Code", "N");
    ds.post();
    ds.cancelUpdates();
    ds.setSort("F_ID");
    QStringList seen;
    for (ds.first(); !ds.eof(); ds.next())
        seen << ds.asString("F_Code") + "/" + ds.asString("F_Amount");
    EXPECT_EQ(seen, QStringList({"A/1", "B/2", "C/3"}));
    EXPECT_FALSE(ds.hasPendingUpdates());
    ds.first();
    ds.setValue("F_Price", 7);
    db::exec("UPDATE lines SET F_Code = 'Z' WHERE F_ID = 1");
    ds.applyUpdates();
    EXPECT_EQ(codesInTable(), QStringList({"Z", "B", "C"}));
}

TEST_F(DataSetTest, StatementErrorsCarryTheEngineMessage) {
    try {
        db::exec("SELECT nope FROM lines");
        FAIL();
    } catch (const db::DbError &e) {
        EXPECT_TRUE(e.message().contains("no such column")) << e.message().toStdString();
    }
    EXPECT_EQ(db::scalar("SELECT F_Code FROM lines WHERE F_Code = :c", {{"C", "b"}}).toString(),
              "B")
        << "parameter names and NOCASE text";
    EXPECT_FALSE(db::scalar("SELECT F_Code FROM lines WHERE F_ID = -1").isValid());
}

TEST(ConnectionTest, WrongPasswordMissingFileAndNotADatabaseFail) {
    QTemporaryDir dir;
    {
        db::Connection c;
        c.open(dir.path() + "/a.db", "right", true);
        c.execScript("CREATE TABLE t (x)");
    }
    db::Connection c;
    EXPECT_THROW(c.open(dir.path() + "/a.db", "wrong"), db::DbError);
    EXPECT_THROW(c.open(dir.path() + "/missing.db", "right"), db::DbError);
    QFile junk(dir.path() + "/junk.db");
    ASSERT_TRUE(junk.open(QIODevice::WriteOnly));
    junk.write(QByteArray(8192, 'x'));
    junk.close();
    EXPECT_THROW(c.open(dir.path() + "/junk.db", "right"), db::DbError);
    c.open(dir.path() + "/a.db", "right");
    c.close();
    EXPECT_EQ(db::scalar("SELECT count(*) FROM t", {}, c).toInt(), 0) << "reopens on next use";
}

} // namespace
