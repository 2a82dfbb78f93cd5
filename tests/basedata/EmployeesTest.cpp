/*
 * These tests drive the employee list and its edit dialog through their widgets, then check the
 * t_employee rows, the prompts and the list that result. Each test opens the list with openList
 * and clicks its buttons. Handlers for the dialogs a click will open are queued with answerWith
 * before that click, and they copy what they see into locals that the test checks afterwards. For
 * photos the handlers nest: the editor's handler calls LoadPicture, which opens the viewer that
 * has its own queued handler.
 */
#include "MasterDataFixture.h"

#include "basedata/FrmEmpEdit.h"
#include "basedata/FrmEmpMan.h"
#include "basedata/RegisterActions.h"
#include "core/ActionRegistry.h"
#include "core/FrmImageDisp.h"
#include "platform/image/Jpeg.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include <algorithm>
#include <cstdlib>

namespace {

class Employees : public MasterDataTest {
protected:
    void openList() {
        registerBasedataActions();
        // The action is switched visible just for the open call and hidden again straight after,
        // so the setting does not outlast this method.
        actions::setVisible(201, true);
        actions::open(201, nullptr);
        actions::setVisible(201, false);
        window = frmEmpMan.data();
    }
    // left goes into F_Flag: 1 marks an employee who has left, whom the list hides until CheckBox2
    // is ticked.
    static void addEmployee(const QString &code, const QString &name, const QString &sex,
                            const QString &dept, const QString &duty, int left = 0,
                            const QString &mem = QString()) {
        db::exec("insert into t_employee(F_Code,F_Name,F_Sex,F_dept,F_duty,F_Flag,F_Mem) "
                 "values(:c,:n,:s,:d,:u,:f,:m)",
                 {{"c", code},
                  {"n", name},
                  {"s", sex},
                  {"d", dept},
                  {"u", duty},
                  {"f", left},
                  {"m", mem}});
    }
    // The factors keep each channel within a byte: x * 5 reaches 235 at x = 47 and y * 6 reaches
    // 234 at y = 39. The smooth slope also keeps JPEG loss small, which the tolerance in the photo
    // test relies on.
    static QImage gradient() {
        QImage img(48, 40, QImage::Format_RGB32);
        for (int y = 0; y < img.height(); ++y)
            for (int x = 0; x < img.width(); ++x)
                img.setPixel(x, y, qRgb(x * 5, y * 6, 128));
        return img;
    }
    // The largest difference of one colour channel between two pictures of one size.
    static int largestDifference(const QImage &a, const QImage &b) {
        // Channels differ by at most 255, so 256 exceeds every possible tolerance and a picture of
        // the wrong size cannot pass.
        if (a.size() != b.size())
            return 256;
        int worst = 0;
        for (int y = 0; y < a.height(); ++y)
            for (int x = 0; x < a.width(); ++x) {
                const QRgb p = a.pixel(x, y), q = b.pixel(x, y);
                worst = std::max({worst, std::abs(qRed(p) - qRed(q)),
                                  std::abs(qGreen(p) - qGreen(q)), std::abs(qBlue(p) - qBlue(q))});
            }
        return worst;
    }
    // A .jpg goes through the program's own encoder; for other names QImage picks the format from
    // the suffix.
    QString pictureFile(const QString &name) const {
        const QString path = dataFolder() + name;
        if (name.endsWith(".jpg")) {
            QFile f(path);
            f.open(QIODevice::WriteOnly);
            f.write(image::encodeJpeg(gradient()));
        } else {
            gradient().save(path);
        }
        return path;
    }
    // The next picture viewer loads the file and closes with OK.
    void viewerLoads(const QString &file) {
        // The path is captured by value because the handler runs only when a later click opens the
        // viewer, after this method has returned.
        answerWith<TfrmImageDisp>([file](TfrmImageDisp &viewer) {
            viewer.LoadPicture(file);
            viewer.accept();
        });
    }
    QByteArray storedPhoto(const QString &code) const {
        return db::scalar("select F_EmpImage from t_employee where F_Code = :c", {{"c", code}})
            .toByteArray();
    }
};

TEST_F(Employees, ListShowsEveryoneOnOpeningAndSearchesFromValueLists) {
    addEmployee("01", "张三", "男", "销售部", "经理");
    addEmployee("02", "李四", "女", "财务部", "会计", 0, "老员工");
    addEmployee("03", "王五", "男", "销售部", "业务员", 1);
    openList();
    EXPECT_EQ(window->windowTitle(), "员工资料管理");
    // 03 is flagged as having left, so it is missing on opening although it is stored.
    EXPECT_EQ(listedCodes(), QStringList({"01", "02"}));
    EXPECT_EQ(statusPanel(2), "记录数：2");
    EXPECT_EQ(child<QCheckBox>("CheckBox2")->text(), "包含已离职");
    EXPECT_TRUE(
        QFile::exists(QString(DEPOT_SOURCE_DIR) + "/Qr/" + frmEmpMan->templateFile() + ".fr3"));

    struct Case {
        int column;
        QString text;
        bool left;
        QStringList codes;
        QStringList values; // the value list offered; empty: a typed text
    };
    // Typed text matches part of a value: "0" finds both 01 and 02. The duty list offers 业务员, held
    // only by 03, even with CheckBox2 off, so the offered values include those of people who have
    // left.
    const Case cases[] = {
        {0, "0", false, {"01", "02"}, {}},
        {1, "三", false, {"01"}, {}},
        {2, "男", true, {"01", "03"}, {"女", "男"}},
        {3, "销售部", false, {"01"}, {"财务部", "销售部"}},
        {4, "会计", false, {"02"}, {"会计", "业务员", "经理"}},
        {5, "老", false, {"02"}, {}},
    };
    auto *column = child<QComboBox>("ComboBox1");
    auto *edit = child<QLineEdit>("Edit1");
    auto *values = child<QComboBox>("ComboBox2");
    for (const Case &c : cases) {
        // The column comes first, because choosing it decides which of the two inputs shows and
        // what the value list offers.
        column->setCurrentIndex(c.column);
        EXPECT_EQ(values->isVisibleTo(window), !c.values.isEmpty()) << c.column;
        EXPECT_EQ(edit->isVisibleTo(window), c.values.isEmpty()) << c.column;
        if (c.values.isEmpty()) {
            edit->setText(c.text);
        } else {
            QStringList offered;
            for (int i = 0; i < values->count(); ++i)
                offered << values->itemText(i);
            // Both sides are sorted, so the order in which the values are offered is not checked.
            offered.sort();
            QStringList expected = c.values;
            expected.sort();
            EXPECT_EQ(offered, expected) << c.column;
            values->setCurrentIndex(values->findText(c.text));
        }
        child<QCheckBox>("CheckBox2")->setChecked(c.left);
        click("SpeedButton1");
        EXPECT_EQ(listedCodes(), c.codes) << c.column;
    }
}

TEST_F(Employees, PhotoIsStoredInTheKindItsFileNamesAndReadsBack) {
    struct Case {
        QString file, storedName;
        bool jpeg;
        int tolerance;
    };
    // JPEG is lossy, so a channel may be off by up to 24; the bitmap must come back exactly.
    const Case cases[] = {
        {"photo.jpg", "photo.jpg", true, 24},
        {"photo.bmp", "photo.bmp", false, 0},
        // A kind the table does not keep is stored as JPEG, not dropped.
        {"photo.png", "photo.jpg", true, 24},
    };
    for (const Case &c : cases) {
        sql("delete from t_employee");
        // The old list goes before the next one opens, so no case starts with a window still
        // showing the previous case's row.
        delete window.data();
        openList();
        const QString file = pictureFile(c.file);
        answerWith<TfrmEmpEdit>([](TfrmEmpEdit &e) {
            e.edtcode->setText("E1");
            e.edtName->setText("张三");
            e.LoadPicture();
            e.Button1->click();
        });
        viewerLoads(file);
        click("tbNew");
        EXPECT_TRUE(prompts.messages().isEmpty()) << c.file.toStdString();
        EXPECT_EQ(scalarText("select F_imagePath from t_employee"), c.storedName);
        const QByteArray bytes = storedPhoto("E1");
        EXPECT_EQ(image::isJpeg(bytes), c.jpeg) << c.file.toStdString();
        // "BM" is the signature at the start of a bitmap file, so the content is checked as well
        // as the stored name.
        EXPECT_EQ(bytes.startsWith("BM"), !c.jpeg) << c.file.toStdString();

        // Opened again: the photo and its file; saved again unchanged, the bytes stay as they are.
        QImage shown;
        QString shownFile;
        answerWith<TfrmEmpEdit>([&](TfrmEmpEdit &e) {
            shown = e.Photo();
            shownFile = e.PhotoFile;
            e.edtphone->setText("123");
            e.Button1->click();
        });
        click("tbEdit");
        EXPECT_EQ(shownFile, c.storedName);
        EXPECT_LE(largestDifference(shown, gradient()), c.tolerance) << c.file.toStdString();
        // Encoding a JPEG afresh on every save could change its bytes and add loss. The phone
        // number checked next proves that this second save really wrote the record.
        EXPECT_EQ(storedPhoto("E1"), bytes);
        EXPECT_EQ(scalarText("select F_phone from t_employee"), "123");
    }

    // Cleared, the photo leaves the record, also in change mode.
    answerWith<TfrmEmpEdit>([](TfrmEmpEdit &e) {
        e.ClearPicture();
        e.Button1->click();
    });
    click("tbEdit");
    EXPECT_TRUE(db::scalar("select F_EmpImage from t_employee").isNull());
    // coalesce lets the file name be either null or empty after clearing.
    EXPECT_EQ(scalarText("select coalesce(F_imagePath, '') from t_employee"), "");
}

TEST_F(Employees, PhotoChangesOnlyWhenTheViewerClosesOnANewFile) {
    openList();
    const QString file = pictureFile("a.bmp");
    const QString broken = dataFolder() + "broken.jpg";
    {
        // The inner block closes the file, so its content is written out before the viewer reads
        // it.
        QFile f(broken);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("not a picture");
    }
    QStringList files;
    answerWith<TfrmEmpEdit>([&](TfrmEmpEdit &e) {
        e.LoadPicture(); // loads a.bmp
        files << e.PhotoFile;
        e.LoadPicture(); // cancelled
        files << e.PhotoFile;
        e.LoadPicture(); // a file that does not load, then OK
        files << e.PhotoFile << (e.Photo().isNull() ? "no photo" : "photo");
        e.LoadPicture(); // 清空 in the viewer, then OK
        files << e.PhotoFile << (e.Photo().isNull() ? "no photo" : "photo");
    });
    // The viewer handlers are queued in the order of the four LoadPicture calls above: load,
    // cancel, broken file, clear.
    viewerLoads(file);
    answerWith<TfrmImageDisp>([](TfrmImageDisp &viewer) { viewer.reject(); });
    viewerLoads(broken);
    answerWith<TfrmImageDisp>([](TfrmImageDisp &viewer) {
        viewer.ActClear->trigger();
        viewer.accept();
    });
    click("tbNew");
    // Cancelling and the broken file both leave a.bmp in place, hence the path three times and
    // "photo"; clearing empties both. Before saving, PhotoFile holds the full path, while a
    // reopened record gives only the stored name.
    EXPECT_EQ(files, QStringList({file, file, file, "photo", "", "no photo"}));
    EXPECT_EQ(prompts.messages(),
              QStringList({"读取文件：" + broken + "时发生错误！\n" +
                           "该文件不是标准格式的文件，或者该文件已经被损坏！"}));
}

TEST_F(Employees, SaveNeedsAUniqueCodeButNoName) {
    addEmployee("01", "张三", "男", "", "");
    openList();
    struct Case {
        QString code, message;
    };
    // Blanks around the code do not count: two spaces are refused as empty and " 01 " as a
    // duplicate of 01. "02" is accepted without a name.
    const Case cases[] = {
        {"  ", "当前员工编号不能为空！"},
        {" 01 ", "员工编号重复，请重新输入！"},
        {"02", ""},
    };
    for (const Case &c : cases) {
        prompts.clear();
        // -1 is neither Accepted nor Rejected, so a handler that never ran fails the check below.
        int result = -1;
        answerWith<TfrmEmpEdit>([&](TfrmEmpEdit &e) {
            EXPECT_EQ(e.windowTitle(), "员工档案信息 - 新增");
            e.edtcode->setText(c.code);
            e.Button1->click();
            result = e.result();
        });
        click("tbNew");
        EXPECT_EQ(prompts.messages().join(""), c.message);
        EXPECT_EQ(result, c.message.isEmpty() ? QDialog::Accepted : QDialog::Rejected);
    }
    // Without coalesce a null name would make the whole concatenation null, and group_concat would
    // skip that row. The ordered subquery puts 01 before 02.
    EXPECT_EQ(scalarText("select group_concat(F_Code || ':' || coalesce(F_Name, '')) from "
                         "(select * from t_employee order by F_Code)"),
              "01:张三,02:");
}

TEST_F(Employees, EditorTakesEnterOnly) {
    openList();
    QString afterEnter;
    int afterCtrlS = -1;
    answerWith<TfrmEmpEdit>([&](TfrmEmpEdit &e) {
        e.show();
        e.activateWindow();
        // Key focus needs an active window. A failed ASSERT leaves only this lambda, but
        // afterCtrlS then stays -1 and the test still fails.
        ASSERT_TRUE(QTest::qWaitForWindowActive(&e));
        e.edtcode->setFocus();
        QTest::keyClick(e.edtcode, Qt::Key_Return);
        afterEnter = QApplication::focusWidget() ? QApplication::focusWidget()->objectName() : "";
        // A code is all a save needs, so with "01" filled in a working Ctrl+S would add a row; the
        // count of 0 shows that it does not.
        e.edtcode->setText("01");
        QTest::keyClick(e.edtName, Qt::Key_S, Qt::ControlModifier);
        afterCtrlS = count("select count(*) from t_employee");
        e.hide();
    });
    click("tbNew");
    EXPECT_EQ(afterEnter, "edtName");
    EXPECT_EQ(afterCtrlS, 0);
}

TEST_F(Employees, DeleteAsksByNameAndLeavesDocumentsTheirName) {
    addEmployee("01", "张三", "男", "", "");
    // The document holds the employee's name as its own text, which must survive the deletion.
    sql("insert into DepotM(F_Code, F_Flag, F_EmpName) values('D1', 1, '张三')");
    openList();
    prompts.answerConfirm(true);
    click("tbDel");
    // This has to stop the test, since back() on an empty container is undefined.
    ASSERT_FALSE(prompts.shown.empty());
    EXPECT_EQ(prompts.shown.back().text, "真的要删除员工 \"张三\" 的资料吗？");
    EXPECT_EQ(count("select count(*) from t_employee"), 0);
    EXPECT_EQ(scalarText("select F_EmpName from DepotM"), "张三");
}

} // namespace
